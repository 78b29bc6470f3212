#include "ui/dialogs/cursorcoorddlg.h"

#include <cmath>

#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "platform/win/dialogs/ddx.h"
#include "view/drawingview.h"

namespace {
constexpr int kListedUnits = 5;  // 0.1 mm, mm, cm, m, inch
constexpr double kLimitTenthsMM = 32760.0;

int ListedUnitOrMM(int unit) { return unit >= 0 && unit < kListedUnits ? unit : kUnitMM; }
}  // namespace

BEGIN_MESSAGE_MAP(CCursorCoordDlg, CBaseDialog)
ON_CBN_SELCHANGE(CCursorCoordDlg::kIdUnit, &CCursorCoordDlg::OnUnitChanged)
ON_EN_CHANGE(CCursorCoordDlg::kIdX, &CCursorCoordDlg::OnCoordChanged)
ON_EN_CHANGE(CCursorCoordDlg::kIdY, &CCursorCoordDlg::OnCoordChanged)
ON_BN_CLICKED(CCursorCoordDlg::kIdRelative, &CCursorCoordDlg::OnCoordChanged)
END_MESSAGE_MAP()

CCursorCoordDlg::CCursorCoordDlg(CWnd* pParent, CWnd* owner, double x, double y, int unitCode,
                                 const POINT* reference)
    : CBaseDialog(IDD, pParent), m_pOwner(owner), m_pReference(reference) {
    if (unitCode >= 0) {
        m_x = x;
        m_y = y;
    } else if (auto* view = dynamic_cast<CDrawingView*>(owner)) {
        ViewMapping vm;
        view->Viewport().GetViewTransform(vm);
        MapClientToDocD(x, y, m_x, m_y, vm);
        m_nUnit = kUnitDesign;
    }
}

void CCursorCoordDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdUnit, m_cbUnit);
    DDX_Check(pDX, kIdRelative, m_bRelative);
}

BOOL CCursorCoordDlg::OnInitDialog() {
    m_bReady = 0;
    // The values go into the display unit by the same ratio OK takes them
    // back with, so that the design unit as display unit keeps them as they
    // are (a code without a size counts as millimetres).
    m_nUnit = g_nDisplayUnit >= kUnitTenthMM && g_nDisplayUnit <= kUnitDesign ? g_nDisplayUnit : kUnitMM;
    const double toUnit = UnitRatio(kUnitDesign, m_nUnit);
    m_x *= toUnit;
    m_y *= toUnit;
    ReplaceDlgItemWithEdit(this, kIdX, m_editX);
    ReplaceDlgItemWithEdit(this, kIdY, m_editY);
    CBaseDialog::OnInitDialog();
    for (int u = 0; u < kListedUnits; ++u) m_cbUnit.AddString(GetUnitName(u));
    // Another display unit selects no entry; its values stay in that unit.
    m_cbUnit.SetCurSel(m_nUnit >= 0 && m_nUnit < kListedUnits ? m_nUnit : -1);
    SetUnitLimits(m_nUnit);
    ShowValues();
    if (CWnd* relative = GetDlgItem(kIdRelative)) relative->EnableWindow(m_pReference ? TRUE : FALSE);
    if (!m_pReference) {
        m_bRelative = 0;
        CheckDlgButton(kIdRelative, 0);
    }
    m_bReady = 1;
    return TRUE;
}

void CCursorCoordDlg::SetUnitLimits(int unit) {
    const int u = ListedUnitOrMM(unit);
    const double limit = kLimitTenthsMM * UnitRatio(kUnitTenthMM, u);
    const int decimals = GetUnitDecimals(u);
    // One notch: 10 mm in the metric units, 0.1 inch.
    const double step = 1000.0 * std::pow(0.1, decimals);
    for (CGeneralEditDlg* e : {&m_editX, &m_editY}) {
        e->SetLimits(-limit, limit, decimals);
        e->m_dSpinStep = step;
    }
}

void CCursorCoordDlg::ShowValues() {
    const int ready = m_bReady;
    m_bReady = 0;
    m_editX.SetValue(m_x);
    m_editY.SetValue(m_y);
    // What the dialog shows is clamped to the limits; so is what it keeps.
    m_x = m_editX.GetValue();
    m_y = m_editY.GetValue();
    m_bReady = ready;
}

void CCursorCoordDlg::OnUnitChanged() {
    if (!m_bReady) return;
    int sel = m_cbUnit.GetCurSel();
    if (sel < 0) {
        m_cbUnit.SetCurSel(0);
        sel = 0;
    }
    if (sel == m_nUnit) return;
    const double factor = UnitRatio(m_nUnit, sel);
    m_nUnit = sel;
    SetUnitLimits(sel);
    m_x *= factor;
    m_y *= factor;
    ShowValues();
}

void CCursorCoordDlg::OnCoordChanged() {
    if (!m_bReady) return;
    // Half-typed or out-of-range text keeps the last good value; the edit
    // itself refuses it when the user leaves it.
    double v = 0.0;
    if (m_editX.ReadText(v)) m_x = v;
    if (m_editY.ReadText(v)) m_y = v;
    m_bRelative = m_pReference && IsDlgButtonChecked(kIdRelative) ? 1 : 0;
}

void CCursorCoordDlg::OnOK() {
    // The plain data exchange and close: the coordinates are those the edits
    // last accepted, so a refused value never reaches them.
    CDialog::OnOK();
    if (!m_pReference) m_bRelative = 0;
    const double toDesign = UnitRatio(m_nUnit, kUnitDesign);
    m_x *= toDesign;
    m_y *= toDesign;
}
