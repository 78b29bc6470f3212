#include "ui/grouppage.h"

#include <cmath>
#include <cstdio>

#include "foundation/units.h"
#include "objects/group.h"
#include "platform/win/ddx.h"

namespace {
enum { kHeightMm, kHeightPercent, kWidthPercent, kWidthMm, kX, kY, kRotation, kEditCount };
constexpr int kEditIds[kEditCount] = {1105, 1106, 1104, 1103, 1107, 1108, 1109};
constexpr int kIdKeepRatio = 1257;
constexpr int kIdMirrorH = 1000;
constexpr int kIdMirrorV = 1001;
constexpr int kIdOutlineLength = 1402;
constexpr int kIdGuideLength = 1111;
constexpr double kSizeMinimum = 0.1;
constexpr double kRotationLimit = 3600000.0;
constexpr double kPercent = 100.0;
constexpr double kPi = 3.14159265358979323846;

// Millimetres per design unit.
double UnitScale() { return UnitRatio(kUnitDesign, kUnitMM); }
}  // namespace

IMPLEMENT_DYNCREATE(CGroupPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CGroupPage, CPropertyPage)
ON_EN_CHANGE(1103, &CGroupPage::OnWidthMmChange)
ON_EN_CHANGE(1104, &CGroupPage::OnWidthPercentChange)
ON_EN_CHANGE(1105, &CGroupPage::OnHeightMmChange)
ON_EN_CHANGE(1106, &CGroupPage::OnHeightPercentChange)
ON_EN_CHANGE(1109, &CGroupPage::OnRotationChange)
ON_EN_CHANGE(1107, &CGroupPage::OnPositionChange)
ON_EN_CHANGE(1108, &CGroupPage::OnPositionChange)
ON_BN_CLICKED(kIdKeepRatio, &CGroupPage::OnKeepRatioClicked)
END_MESSAGE_MAP()

CGroupPage::CGroupPage() : CPropertyPage(IDD) {
    m_header.centreX = 50.0;
    m_header.centreY = 50.0;
    m_header.bounds = {0, 0, 100, 100};
    MatrixIdentity(m_result);
}

void CGroupPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdOutlineLength, m_outlineLength);
    DDX_Control(pDX, kIdGuideLength, m_guideLength);
    double* values[kEditCount] = {&m_dHeightMm, &m_dHeightPercent, &m_dWidthPercent, &m_dWidthMm,
                                  &m_dX,        &m_dY,             &m_dRotation};
    for (int i = 0; i < kEditCount; ++i) DDX_Text(pDX, kEditIds[i], *values[i]);
    DDX_Check(pDX, kIdKeepRatio, m_bKeepRatio);
    DDX_Check(pDX, kIdMirrorH, m_bMirrorH);
    DDX_Check(pDX, kIdMirrorV, m_bMirrorV);
}

BOOL CGroupPage::OnInitDialog() {
    if (m_pGroup) m_header = m_pGroup->m_header;
    m_bReady = 0;
    for (int i = 0; i < kEditCount; ++i) ReplaceDlgItemWithEdit(this, kEditIds[i], m_edits[i]);
    for (int i : {kHeightMm, kHeightPercent, kWidthPercent, kWidthMm}) m_edits[i].SetMinimum(kSizeMinimum);
    m_edits[kRotation].SetLimits(-kRotationLimit, kRotationLimit, CDoubleEdit::kDefaultDecimals);
    const double scale = UnitScale();
    const RECT& b = m_header.bounds;
    m_dWidthMm = (b.right - b.left) * scale;
    m_dHeightMm = (b.bottom - b.top) * scale;
    m_dX = m_header.centreX * scale;
    m_dY = m_header.centreY * scale;
    m_dRefWidth = m_dWidthMm;
    m_dRefHeight = m_dHeightMm;
    CPropertyPage::OnInitDialog();
    EnablePositionSizeEdits(this, m_nEditMode);
    CheckDlgButton(kIdMirrorH, m_bMirrorH);
    CheckDlgButton(kIdMirrorV, m_bMirrorV);
    if (m_pGroup) {
        double outlines = 0.0, guides = 0.0;
        m_pGroup->GetLength(&outlines, &guides);
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", outlines * UnitRatio(kUnitDesign, kUnitMM));
        SetDlgItemText(kIdOutlineLength, text);
        std::snprintf(text, sizeof text, "%.2f", guides * UnitRatio(kUnitDesign, kUnitMM));
        SetDlgItemText(kIdGuideLength, text);
    }
    m_bReady = 1;
    return TRUE;
}

void CGroupPage::WriteEdit(CDoubleEdit& edit, double value) {
    const int ready = m_bReady;
    m_bReady = 0;
    edit.SetValue(value);
    m_bReady = ready;
}

void CGroupPage::SizeChanged(bool width, bool percent) {
    if (!m_bReady) return;
    CDoubleEdit& mm = m_edits[width ? kWidthMm : kHeightMm];
    CDoubleEdit& pc = m_edits[width ? kWidthPercent : kHeightPercent];
    const double ref = width ? m_dRefWidth : m_dRefHeight;
    double p = 0.0;
    if (percent) {
        p = pc.ParseValue();
        WriteEdit(mm, p * ref * 0.01);
    } else {
        p = ref > 0.0 ? kPercent * (mm.ParseValue() / ref) : kPercent;
        WriteEdit(pc, p);
    }
    m_bSizeChanged = 1;
    if (!m_bKeepRatio) return;
    const double otherRef = width ? m_dRefHeight : m_dRefWidth;
    WriteEdit(m_edits[width ? kHeightPercent : kWidthPercent], p);
    WriteEdit(m_edits[width ? kHeightMm : kWidthMm], p * otherRef * 0.01);
}

void CGroupPage::OnWidthMmChange() { SizeChanged(true, false); }
void CGroupPage::OnWidthPercentChange() { SizeChanged(true, true); }
void CGroupPage::OnHeightMmChange() { SizeChanged(false, false); }
void CGroupPage::OnHeightPercentChange() { SizeChanged(false, true); }

void CGroupPage::OnRotationChange() {
    if (m_bReady) m_bRotationChanged = 1;
}

void CGroupPage::OnPositionChange() {
    if (m_bReady) m_bPositionChanged = 1;
}

void CGroupPage::OnKeepRatioClicked() { m_bKeepRatio = !m_bKeepRatio; }

void CGroupPage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pGroup) return;
    const double scale = UnitScale();
    AffineMatrix t, step;
    MatrixIdentity(t);
    const DrawObjectHeader& h = m_pGroup->m_header;
    double cx = h.centreX, cy = h.centreY;
    if (m_bPositionChanged) {
        const double nx = m_edits[kX].ParseValue() / scale;
        const double ny = m_edits[kY].ParseValue() / scale;
        MatrixMultiply(t, MatrixTranslateD(step, nx - cx, ny - cy));
        cx = nx;
        cy = ny;
        m_bPositionChanged = 0;
    }
    if (m_bSizeChanged) {
        const double w = h.bounds.right - h.bounds.left;
        const double ht = h.bounds.bottom - h.bounds.top;
        const double sx = w > 0 ? m_dWidthMm / scale / w : 1.0;
        const double sy = ht > 0 ? m_dHeightMm / scale / ht : 1.0;
        MatrixMultiply(t, MatrixScaleAboutD(step, sx, sy, cx, cy));
        m_bSizeChanged = 0;
    }
    if (m_bRotationChanged) {
        MatrixMultiply(t, MatrixRotateAboutD(step, -m_dRotation * kPi / 180.0, cx, cy));
        m_bRotationChanged = 0;
    }
    if (m_bMirrorH) {
        MatrixMultiply(t, MatrixFlipHorizontal(step, cx));
        m_bMirrorH = 0;
    }
    if (m_bMirrorV) {
        MatrixMultiply(t, MatrixFlipVertical(step, cy));
        m_bMirrorV = 0;
    }
    MatrixCopy(m_result, t);
    if (m_bApplyOnOK)
        m_pGroup->Transform(&t, static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)), 0);
}

CGroupSheet::CGroupSheet(CWnd* pParent, CGroup* group, int editMode, int omitPage)
    : CPropertySheet(kCaption, pParent), m_pGroup(group) {
    m_page.m_pGroup = group;
    m_page.m_nEditMode = editMode;
    if (!omitPage) AddPage(&m_page);
}

CGroupSheet::~CGroupSheet() = default;
