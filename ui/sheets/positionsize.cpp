/*
 * Runs the position and size controls that a page hosts: size, percentages, centre, angle and
 * mirror boxes. Load takes an object's header, Exchange and Show bring the values to the controls,
 * and OnCommand marks what the user has changed. The marks are used up either by TakeMatrix, which
 * joins the changes into one matrix, or by the Apply methods, which carry them out on an object
 * one at a time. Both read the edits' present texts, not the loaded members.
 */
#include "ui/sheets/positionsize.h"

#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/dialog.h"

namespace {
constexpr double kSizeMinimum = 0.1;
constexpr double kSizeSpin = 10.0;
constexpr double kRotationLimit = 3600000.0;
constexpr double kRotationSpin = 1.0;
constexpr double kPercent = 100.0;
constexpr double kPi = 3.14159265358979323846;

// Typed degrees reach the transforms with the sign reversed, in radians.
double MatrixAngle(double degrees) { return -degrees * kPi / 180.0; }
}  // namespace

void CPositionSizeBlock::ReplaceEdits(CWnd* page) {
    m_pPage = page;
    // Changes are swallowed from here until Show raises the flag, so filling the edits marks
    // nothing as changed.
    m_bReady = 0;
    for (int i : {kWidth, kHeight, kWidthPercent, kHeightPercent, kCenterX, kCenterY, kAngle}) {
        ReplaceDlgItemWithEdit(page, kEditIds[i], m_edits[i]);
        m_edits[i].SetSpinDivisor(i == kAngle ? kRotationSpin : kSizeSpin);
    }
    // A positive minimum keeps typed sizes and percentages from asking for a zero or negative
    // scale.
    for (int i : {kWidth, kHeight, kWidthPercent, kHeightPercent}) m_edits[i].SetMinimum(kSizeMinimum);
    // 3600000 degrees is 10000 full turns either way.
    m_edits[kAngle].SetMinimum(-kRotationLimit);
    m_edits[kAngle].SetMaximum(kRotationLimit);
}

void CPositionSizeBlock::Load(const DrawObjectHeader& header) {
    const RECT& b = header.bounds;
    m_dWidth = (b.right - b.left) * g_dDesignUnitMM;
    m_dHeight = (b.bottom - b.top) * g_dDesignUnitMM;
    m_dCenterX = header.centreX * g_dDesignUnitMM;
    m_dCenterY = header.centreY * g_dDesignUnitMM;
    // The size that counts as 100 %; it stays put while the user types, until the next Load or
    // Rebase.
    m_dBaseWidth = m_dWidth;
    m_dBaseHeight = m_dHeight;
    m_dWidthPercent = m_dHeightPercent = kPercent;
    m_dAngle = 0.0;
}

void CPositionSizeBlock::Exchange(CDataExchange* pDX) {
    // Paired with kEditIds by index, so both must keep the same order.
    double* values[kEditCount] = {&m_dHeight, &m_dHeightPercent, &m_dWidthPercent, &m_dWidth,
                                  &m_dCenterX, &m_dCenterY,      &m_dAngle};
    for (int i = 0; i < kEditCount; ++i) DDX_Text(pDX, static_cast<int>(kEditIds[i]), *values[i]);
    DDX_Check(pDX, kIdMirrorH, m_bMirrorH);
    DDX_Check(pDX, kIdMirrorV, m_bMirrorV);
    DDX_Check(pDX, kIdKeepRatio, m_bKeepRatio);
}

void CPositionSizeBlock::Show(CWnd* page, int enable) {
    m_pPage = page;
    EnablePositionSizeEdits(page, enable);
    if (auto* dlg = dynamic_cast<CDialog*>(page)) {
        dlg->CheckDlgButton(kIdMirrorH, m_bMirrorH);
        dlg->CheckDlgButton(kIdMirrorV, m_bMirrorV);
    }
    m_bReady = 1;
}

double CPositionSizeBlock::Shown(int edit) const { return m_edits[edit].ParseValue(); }

void CPositionSizeBlock::Write(int edit, double value) {
    // The former state is put back instead of a plain 1, so a write made before Show does not arm
    // the block early.
    const int ready = m_bReady;
    m_bReady = 0;
    m_edits[edit].SetValue(value);
    m_bReady = ready;
}

void CPositionSizeBlock::SizeChanged(bool width, bool percent) {
    const int sizeEdit = width ? kWidth : kHeight;
    const int percentEdit = width ? kWidthPercent : kHeightPercent;
    const double base = width ? m_dBaseWidth : m_dBaseHeight;
    double p = 0.0;
    if (percent) {
        p = Shown(percentEdit);
        Write(sizeEdit, p * base * 0.01);
    } else {
        // With a base of 40 mm, typing 50 gives 125 %, and typing 125 % gives 50 mm. An object
        // without extent has no ratio and stays at 100 %.
        p = base > 0.0 ? Shown(sizeEdit) / base * kPercent : kPercent;
        Write(percentEdit, p);
    }
    m_bSizeChanged = 1;
    if (!m_bKeepRatio) return;
    const double otherBase = width ? m_dBaseHeight : m_dBaseWidth;
    // The partner side takes the same percentage of its own base: at 125 % a base height of 20 mm
    // becomes 25. Write is silent, so this does not start SizeChanged for that side.
    Write(width ? kHeightPercent : kWidthPercent, p);
    Write(width ? kHeight : kWidth, p * otherBase * 0.01);
}

bool CPositionSizeBlock::OnCommand(WPARAM wParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kIdKeepRatio) {
        // Flipped, not read from the box, so flag and box have to agree when the page opens.
        m_bKeepRatio = !m_bKeepRatio;
        return true;
    }
    if (code != EN_CHANGE) return false;
    int edit = -1;
    for (int i = 0; i < kEditCount; ++i)
        if (kEditIds[i] == id) edit = i;
    if (edit < 0) return false;
    // The notification belongs to this block even when it is not armed, so it is reported as
    // handled but leaves no mark.
    if (m_bReady != 1) return true;
    switch (edit) {
    case kWidth: SizeChanged(true, false); break;
    case kWidthPercent: SizeChanged(true, true); break;
    case kHeight: SizeChanged(false, false); break;
    case kHeightPercent: SizeChanged(false, true); break;
    case kCenterX:
    case kCenterY: m_bMoveChanged = 1; break;
    case kAngle: m_bAngleChanged = 1; break;
    default: break;
    }
    return true;
}

AffineMatrix CPositionSizeBlock::TakeMatrix(const DrawObjectHeader& header) {
    AffineMatrix m, step;
    MatrixIdentity(m);
    double x = header.centreX, y = header.centreY;
    if (m_bMoveChanged) {
        const double nx = Shown(kCenterX) / g_dDesignUnitMM, ny = Shown(kCenterY) / g_dDesignUnitMM;
        MatrixMultiply(m, MatrixTranslateD(step, nx - x, ny - y));
        // Later steps turn about the new centre. Moved from 100 to 300 and doubled, the object
        // stays centred at 300; about the old centre it would end at 500.
        x = nx;
        y = ny;
        m_bMoveChanged = 0;
    }
    if (m_bSizeChanged) {
        const RECT& b = header.bounds;
        const double w = b.right - b.left, h = b.bottom - b.top;
        // The factor is the typed size over the header's bounds, both in design units: 3000 over
        // 2000 is 1.5. A flat object has no extent to divide by and keeps 1.
        const double sx = w > 0 ? Shown(kWidth) / g_dDesignUnitMM / w : 1.0;
        const double sy = h > 0 ? Shown(kHeight) / g_dDesignUnitMM / h : 1.0;
        MatrixMultiply(m, MatrixScaleAboutD(step, sx, sy, x, y));
        m_bSizeChanged = 0;
    }
    if (m_bAngleChanged) {
        MatrixMultiply(m, MatrixRotateAboutD(step, MatrixAngle(Shown(kAngle)), x, y));
        m_bAngleChanged = 0;
    }
    if (m_bMirrorH) {
        MatrixMultiply(m, MatrixFlipHorizontal(step, x));
        m_bMirrorH = 0;
    }
    if (m_bMirrorV) {
        MatrixMultiply(m, MatrixFlipVertical(step, y));
        m_bMirrorV = 0;
    }
    return m;
}

bool CPositionSizeBlock::ApplySize(CObject* object) {
    if (!m_bSizeChanged) return false;
    // The mark goes even when there is no object, so a request is used once and does not reach a
    // later object. The result tells whether an object was changed; the move, rotation and mirror
    // methods work alike.
    m_bSizeChanged = 0;
    if (!object) return false;
    ResizeObject(object, Shown(kWidth) / g_dDesignUnitMM, Shown(kHeight) / g_dDesignUnitMM);
    return true;
}

bool CPositionSizeBlock::ApplyMove(CObject* object) {
    if (!m_bMoveChanged) return false;
    m_bMoveChanged = 0;
    if (!object) return false;
    MoveObjectTo(object, Shown(kCenterX) / g_dDesignUnitMM, Shown(kCenterY) / g_dDesignUnitMM);
    return true;
}

bool CPositionSizeBlock::ApplyRotation(CObject* object) {
    if (!m_bAngleChanged) return false;
    m_bAngleChanged = 0;
    if (!object) return false;
    RotateObject(object, MatrixAngle(Shown(kAngle)));
    return true;
}

bool CPositionSizeBlock::ApplyMirror(CObject* object, bool horizontal) {
    int& mark = horizontal ? m_bMirrorH : m_bMirrorV;
    if (!mark) return false;
    mark = 0;
    // The box is cleared along with its mark, otherwise the next exchange would read it as checked
    // and mirror again.
    if (auto* dlg = dynamic_cast<CDialog*>(m_pPage))
        dlg->CheckDlgButton(horizontal ? kIdMirrorH : kIdMirrorV, 0);
    if (!object) return false;
    if (horizontal) MirrorObjectHorizontally(object, nullptr);
    else MirrorObjectVertically(object, nullptr);
    return true;
}

void CPositionSizeBlock::Rebase() {
    // The size now shown becomes 100 %: after 40 mm was changed to 50, typing 60 gives 120 %. The
    // percentages and angle are reset in the members alone; their edits follow at the next
    // exchange.
    m_dBaseWidth = Shown(kWidth);
    m_dBaseHeight = Shown(kHeight);
    m_dAngle = 0.0;
    m_dWidthPercent = m_dHeightPercent = kPercent;
}
