/*
 * Keeps a curve's total offset width, its left and right widths, the side buttons and the
 * percentage in step while the user types. Start-up copies the target's parameters into a working
 * curve, turns them into millimetres and fills the edits. From then on the handlers read and write
 * the window texts, and OK carries them back through the data exchange. Writing an edit raises its
 * change notification at once, so handlers re-enter one another; m_bReady, m_bInitialised and
 * m_bLinked decide which of those calls act.
 */
#include "ui/sheets/middlepage.h"

#include <cmath>
#include <cstdlib>

#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/controls/editex.h"

IMPLEMENT_DYNAMIC(CMiddlePage, CPropertyPage)

namespace {

constexpr UINT kCaption = 3067;
constexpr UINT kIdWidth = 1233, kIdLeft = 1257, kIdRight = 1247, kIdCorner = 1007;
constexpr UINT kIdLeftSide = 1248, kIdRightSide = 1249, kIdCentre = 1250;
constexpr UINT kIdPercent = 1253, kIdPercentSign = 1258;
constexpr int kSideLeft = 0, kSideRight = 1, kSideCentre = 2;
constexpr double kDesignUnit = 0.01;  // mm per design unit
constexpr double kWidthSpin = 10.0;

// Half up, a half that decimal fractions leave a hair short counted whole
// (50 % of 3.3 mm is 1.65 mm, which goes to 1.7).
int HalfUp(double v) { return static_cast<int>(std::floor(v + 0.5 + 1e-9)); }

}  // namespace

CString CentreWidthText(double millimetres) { return FormatValue(millimetres, 2, 8); }

CMiddlePage::CMiddlePage() : CBasePage(IDD) {}

void CMiddlePage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, kIdCorner, m_dCorner);
    DDX_Text(pDX, kIdWidth, m_dWidth);
    DDX_Text(pDX, kIdLeft, m_dLeft);
    DDX_Text(pDX, kIdRight, m_dRight);
    DDX_Radio(pDX, kIdLeftSide, m_nSide);
    DDX_Text(pDX, kIdPercent, m_nPercent);
}

BOOL CMiddlePage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    // Both start-up flags stay down while the edits are created and filled, so OnCommand swallows
    // their notifications and half-filled widths are not balanced against each other.
    m_bReady = 0;
    m_bInitialised = 0;
    m_bLinked = 1;
    for (auto [id, edit] : {std::pair{kIdWidth, &m_editWidth}, {kIdLeft, &m_editLeft}, {kIdRight, &m_editRight}}) {
        ReplaceDlgItemWithEdit(this, id, *edit);
        SetEditLimits(*edit, 0.0, CDoubleEdit::kDefaultMaximum, kWidthSpin);
    }
    ReplaceDlgItemWithEdit(this, kIdCorner, m_editCorner);
    SetEditLimits(m_editCorner, CDoubleEdit::kDefaultMinimum, CDoubleEdit::kDefaultMaximum, 100.0);
    if (m_pTarget) m_curve.CopyOffsetParams(m_pTarget, FALSE);
    m_dCorner = m_curve.m_dRatio;
    // Stored widths of 150 and 250 units show as 1.5 and 2.5 mm, 4.0 mm in total.
    m_dWidth = (m_curve.m_dWidth1 + m_curve.m_dWidth2) * kDesignUnit;
    m_dLeft = m_curve.m_dWidth1 * kDesignUnit;
    m_dRight = m_curve.m_dWidth2 * kDesignUnit;
    for (double* v : {&m_dWidth, &m_dLeft, &m_dRight}) RoundToUnitDecimals(*v, kUnitMM);
    // The curve counts side modes from 1, the radio group from 0: mode 3 becomes kSideCentre, and
    // a stored 0 or 4 lands on the nearest button.
    m_nSide = std::clamp(static_cast<int>(m_curve.m_nSideMode) - 1, kSideLeft, kSideCentre);
    m_nPercent = 50;
    if (m_curve.m_nSideMode == CEdCurve::kBothSides && m_dWidth != 0.0)
        m_nPercent = static_cast<int>(m_dLeft / m_dWidth * 100.0);
    CBasePage::OnInitDialog();
    GetDlgItem(kIdPercentSign)->EnableWindow(m_nSide == kSideCentre);
    // The percentage box is never typed into; the handlers write it and read it back as the split
    // to keep when the width changes.
    GetDlgItem(kIdPercent)->EnableWindow(FALSE);
    m_bReady = 1;
    m_bInitialised = 1;
    return TRUE;
}

double CMiddlePage::Value(UINT id) const { return GetWindowDouble(GetDlgItem(static_cast<int>(id))); }

void CMiddlePage::SetText(UINT id, const CString& text) { SetDlgItemText(static_cast<int>(id), text); }

void CMiddlePage::ChooseSide(int side) {
    const UINT ids[] = {kIdLeftSide, kIdRightSide, kIdCentre};
    // CheckDlgButton sends no BN_CLICKED, so moving the mark here does not start the click
    // handlers, which would rewrite the widths.
    if (!IsDlgButtonChecked(static_cast<int>(ids[side])))
        for (int s = 0; s < 3; ++s) CheckDlgButton(static_cast<int>(ids[s]), s == side ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(kIdPercentSign)->EnableWindow(side == kSideCentre);
}

void CMiddlePage::RefreshPercentage() {
    const double width = Value(kIdWidth);
    if (width <= 0.0) return;
    const int p = HalfUp(Value(kIdLeft) / width * 100.0);
    if (p != std::atoi(GetDlgItem(kIdPercent)->GetWindowText().c_str())) {
        CString text;
        text.Format("%d", p);
        SetText(kIdPercent, text);
    }
}

double CMiddlePage::LeftOfPercentage(double width) const {
    const int p = std::atoi(GetDlgItem(kIdPercent)->GetWindowText().c_str());
    // Rounded in tenths: 25 % of 4.25 mm is 10.625 tenths, so the left gets 1.1 mm and the callers
    // leave the other 3.15 mm to the right.
    return HalfUp(p * width * 0.01 * 10.0) * 0.1;
}

void CMiddlePage::OnWidthChanged() {
    CString text = GetDlgItem(kIdWidth)->GetWindowText();
    if (text.Trim().IsEmpty()) return;
    const double width = Value(kIdWidth);
    // The link is cut before the zeros are written; otherwise their notifications would find a
    // side equal to the width and move the radio mark. The chosen side so outlives a 0 typed on
    // the way to another width.
    if (std::fabs(width) < 0.001) {
        // Without a column the side widths go their own ways.
        m_bLinked = 0;
        SetText(kIdLeft, "0.00");
        SetText(kIdRight, "0.00");
        return;
    }
    m_bLinked = 1;
    const double left = Value(kIdLeft), right = Value(kIdRight);
    if (IsDlgButtonChecked(kIdRightSide)) {
        if (std::fabs(right - width) > 0.00001) {
            SetText(kIdLeft, "0");
            SetText(kIdRight, CentreWidthText(width));
        }
    } else if (IsDlgButtonChecked(kIdCentre)) {
        // Taken before the first write, because that write re-enters OnSideWidthChanged, which may
        // change the percentage this is worked out from.
        const double l = LeftOfPercentage(width);
        if (std::fabs(l - left) > 0.0001) SetText(kIdLeft, CentreWidthText(l));
        // The right width is read afresh: writing the left one has usually filled it in already.
        if (std::fabs((width - l) - Value(kIdRight)) > 0.0001) SetText(kIdRight, CentreWidthText(width - l));
    } else if (std::fabs(left - width) > 0.0001) {
        SetText(kIdLeft, CentreWidthText(width));
        SetText(kIdRight, "0");
    }
}

void CMiddlePage::OnSideWidthChanged(bool left) {
    const UINT own = left ? kIdLeft : kIdRight, other = left ? kIdRight : kIdLeft;
    CString text = GetDlgItem(own)->GetWindowText();
    if (text.Trim().IsEmpty()) return;
    const double value = Value(own), rest = Value(other), width = Value(kIdWidth);
    // A side cannot be wider than the whole. Writing the width back raises this handler again with
    // the two equal, and that second pass settles the other side.
    if (value > width) {
        SetText(own, CentreWidthText(width));
        return;
    }
    if (!m_bLinked) return;
    const double r = width - value;
    if (std::fabs(r - rest) > 0.0001) {
        // With m_bReady down the write to the other edit does not come back here and recompute the
        // side being typed. At width 4, a left of 1.5 writes 2.50 to the right.
        m_bReady = 0;
        SetText(other, CentreWidthText(r));
        m_bReady = 1;
    }
    // The side follows from the split: the full width on one edge selects that edge, zero selects
    // the opposite one, anything between is centred. 1.5 of 4 is 37.5 %, shown as 38.
    if (std::fabs(value - width) < 0.0000001) {
        ChooseSide(left ? kSideLeft : kSideRight);
    } else if (std::fabs(value) < (left ? 0.0000001 : 0.00000001)) {
        ChooseSide(left ? kSideRight : kSideLeft);
    } else {
        ChooseSide(kSideCentre);
        RefreshPercentage();
    }
}

void CMiddlePage::OnCentreClicked() {
    GetDlgItem(kIdPercentSign)->EnableWindow(TRUE);
    const double width = Value(kIdWidth), left = Value(kIdLeft), right = Value(kIdRight);
    // The edge cases leave the percentage alone, so the last split returns: 38 % of 4 mm is 15.2
    // tenths, again 1.5 mm. A percentage of 0 would put the line on an edge, hence the half.
    double l = LeftOfPercentage(width);
    if (l == 0.0) l = width * 0.5;
    if (std::fabs(l - left) > 0.00001) SetText(kIdLeft, CentreWidthText(l));
    if (std::fabs((width - l) - right) > 0.00001 && std::fabs((width - l) - Value(kIdRight)) > 0.00001)
        SetText(kIdRight, CentreWidthText(width - l));
    RefreshPercentage();
}

void CMiddlePage::OnEdgeClicked(bool left) {
    GetDlgItem(kIdPercentSign)->EnableWindow(FALSE);
    const double width = Value(kIdWidth);
    const CString widthText = GetDlgItem(kIdWidth)->GetWindowText();
    const UINT full = left ? kIdLeft : kIdRight, empty = left ? kIdRight : kIdLeft;
    // The left edit is written first for either edge. While the widths are linked, its
    // notification already balances the right one, and the second test then finds nothing to
    // write.
    if (left) {
        if (std::fabs(width - Value(full)) > 0.000001) SetText(full, widthText);
        if (std::fabs(Value(empty)) > 0.000001) SetText(empty, "0");
    } else {
        if (std::fabs(Value(empty)) > 0.000001) SetText(empty, "0");
        if (std::fabs(width - Value(full)) > 0.000001) SetText(full, widthText);
    }
}

BOOL CMiddlePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == EN_CHANGE && (id == kIdWidth || id == kIdLeft || id == kIdRight)) {
        if (id == kIdWidth && m_bInitialised) OnWidthChanged();
        else if (id != kIdWidth && m_bReady) OnSideWidthChanged(id == kIdLeft);
        return TRUE;
    }
    if (code == BN_CLICKED && m_bInitialised) {
        if (id == kIdCentre) {
            OnCentreClicked();
            return TRUE;
        }
        if (id == kIdLeftSide || id == kIdRightSide) {
            OnEdgeClicked(id == kIdLeftSide);
            return TRUE;
        }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CMiddlePage::OnOK() {
    auto* sheet = dynamic_cast<CMiddleSheet*>(m_pSheet);
    CEdCurve* destination = sheet ? &sheet->m_curve : m_pTarget;
    CBasePage::OnOK();
    // Input that fails the exchange leaves both the working curve and the destination as they
    // were.
    if (!UpdateData(TRUE)) return;
    m_curve.m_dRatio = m_dCorner;
    m_curve.m_dWidth1 = m_dLeft / kDesignUnit;
    m_curve.m_dWidth2 = m_dRight / kDesignUnit;
    // DDX_Radio yields -1 when no button is checked; the old mode then stays.
    if (m_nSide >= kSideLeft && m_nSide <= kSideCentre) m_curve.m_nSideMode = static_cast<BYTE>(m_nSide + 1);
    if (destination) destination->CopyOffsetParams(&m_curve, FALSE);
}

void CMiddlePage::OnReset() {
    for (CDoubleEdit* e : {&m_editWidth, &m_editLeft, &m_editRight, &m_editCorner}) e->m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CMiddleSheet::CMiddleSheet(CWnd* parent, CEdCurve* curve) : CObjectSheet({kCaption, nullptr, true}, parent, {curve, 1, 0}) {
    // Filled at construction, so the sheet's copy already holds the curve's parameters if the page
    // is never confirmed.
    if (curve) m_curve.CopyOffsetParams(curve, FALSE);
    AddPages<CMiddleSheet>(*this, {{PageWhen::Always, [](CMiddleSheet& s) -> CPropertyPage& { return s.m_page; },
                                    [](CMiddleSheet& s, const SheetContext& c) {
                                        s.m_page.m_pTarget = static_cast<CEdCurve*>(c.object);
                                    }}});
}
