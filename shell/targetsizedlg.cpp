/*
 * Measures the line between two design points, lets the user type a new length and angle, and
 * turns the difference into one matrix about the base point. The caller sets both points before
 * the dialog runs, since OnInitDialog measures them. After that, members and edit fields mirror
 * each other: OnUnitChange rewrites both lengths in the chosen unit, and OnOK reads all four
 * fields back through DoDataExchange before it computes.
 */
#include "shell/targetsizedlg.h"

#include <cmath>

#include "document/drawingdoc.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

namespace {

constexpr double kLengthLimit = 99999.0;
constexpr double kAngleLimit = 360.0;
constexpr int kDecimals = 2;
constexpr double kLengthSpin = 10.0;
constexpr double kAngleSpin = 1.0;
constexpr int kUnitCount = 5;
// The list position doubles as the unit code given to UnitRatio, so this order must match the
// codes.
constexpr const char* kUnitNames[kUnitCount] = {"0.1mm", "mm", "cm", "m", "inch"};
constexpr double kPi = 3.14159265358979323846;

void SetUpEdit(CDlgEditEx& edit, double limit, double spin, double value) {
    edit.SetMinimum(-limit);
    edit.SetMaximum(limit);
    edit.SetDecimals(kDecimals);
    edit.SetSpinDivisor(spin);
    edit.SetValue(value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTargetSizeDlg, CDialog)
ON_CBN_SELCHANGE(CTargetSizeDlg::kIdUnit, &CTargetSizeDlg::OnUnitChange)
END_MESSAGE_MAP()

CTargetSizeDlg::CTargetSizeDlg(CWnd* pParent) : CDialog(IDD, pParent) { MatrixIdentity(m_matrix); }

CTargetSizeDlg::~CTargetSizeDlg() {
    // The controls are members and end before the base destructor runs, so windows still attached
    // are destroyed here.
    if (m_comboUnit.GetSafeHwnd()) m_comboUnit.DestroyWindow();
    for (CDlgEditEx* edit : {&m_editLength, &m_editAngle, &m_editTargetLength, &m_editTargetAngle})
        if (edit->GetSafeHwnd()) edit->DestroyWindow();
}

double CTargetSizeDlg::DesignLength() const { return PointToPointDistance(m_ptBase, m_ptSecond); }

void CTargetSizeDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kIdLength, m_dMeasuredLength);
    DDX_Text(pDX, kIdTargetLength, m_dTargetLength);
    // A DDV check belongs to the field exchanged just before it and must stay directly behind its
    // DDX_Text.
    DDV_MinMaxDouble(pDX, m_dTargetLength, -kLengthLimit, kLengthLimit);
    DDX_Text(pDX, kIdAngle, m_dMeasuredAngle);
    DDX_Text(pDX, kIdTargetAngle, m_dTargetAngle);
    DDV_MinMaxDouble(pDX, m_dTargetAngle, -kAngleLimit, kAngleLimit);
}

BOOL CTargetSizeDlg::OnInitDialog() {
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    if (view) m_nUnit = g_nDisplayUnit;
    if (m_nUnit < 0 || m_nUnit >= kUnitCount) m_nUnit = kUnitMM;
    m_dMeasuredLength = DesignLength() * UnitRatio(kUnitDesign, m_nUnit);
    const double a = AngleOfVectorY(m_ptSecond.x - m_ptBase.x, m_ptSecond.y - m_ptBase.y, 2);
    // Reverses the sense of rotation: pi/2 from AngleOfVectorY becomes 270 degrees.
    m_dMeasuredAngle = (2.0 * kPi - a) * 180.0 / kPi;
    NormalizeDegrees(m_dMeasuredAngle);
    m_dTargetLength = m_dMeasuredLength;
    m_dTargetAngle = m_dMeasuredAngle;
    ReplaceDlgItem(&m_editLength, kIdLength, this);
    ReplaceDlgItem(&m_editAngle, kIdAngle, this);
    ReplaceDlgItem(&m_editTargetLength, kIdTargetLength, this);
    ReplaceDlgItem(&m_editTargetAngle, kIdTargetAngle, this);
    m_comboUnit.SubclassDlgItem(kIdUnit, this);
    CDialog::OnInitDialog();
    SetUpEdit(m_editLength, kLengthLimit, kLengthSpin, m_dMeasuredLength);
    SetUpEdit(m_editTargetLength, kLengthLimit, kLengthSpin, m_dTargetLength);
    SetUpEdit(m_editAngle, kAngleLimit, kAngleSpin, m_dMeasuredAngle);
    SetUpEdit(m_editTargetAngle, kAngleLimit, kAngleSpin, m_dTargetAngle);
    for (const char* name : kUnitNames) m_comboUnit.AddString(name);
    m_comboUnit.SetCurSel(m_nUnit);
    // An embedded object keeps its orientation: only its size can be set.
    if (view && view->m_nSelCount > 0) {
        CDrawingDoc* doc = view->GetDrawingDoc();
        CObject* current = doc ? doc->GetCurrentObject() : nullptr;
        // The disabled field still holds the measured angle, so the turn computed in OnOK comes
        // out as 0.
        if (current && ObjectTypeOf(current) == ObjectType::Ole) m_editTargetAngle.EnableWindow(FALSE);
    }
    // The measured values are only shown: the target length takes the typing.
    m_editTargetLength.SetFocus();
    m_editTargetLength.SetSel(0, -1);
    return FALSE;
}

void CTargetSizeDlg::OnUnitChange() {
    const int unit = m_comboUnit.GetCurSel();
    if (unit < 0 || unit >= kUnitCount || unit == m_nUnit) return;
    double target = m_dTargetLength;
    CString text;
    // Typing does not update m_dTargetLength, so the current text is fetched before converting.
    m_editTargetLength.GetWindowText(text);
    stitchora::win::ParseDouble(text.c_str(), target);
    m_dMeasuredLength = DesignLength() * UnitRatio(kUnitDesign, unit);
    // The target converts from the old unit, 10 mm becoming 1 cm, so m_nUnit may change only
    // afterwards.
    m_dTargetLength = target * UnitRatio(m_nUnit, unit);
    m_editLength.SetValue(m_dMeasuredLength);
    m_editTargetLength.SetValue(m_dTargetLength);
    m_nUnit = unit;
}

void CTargetSizeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Measured 30 and target 90 degrees give -60 degrees, passed as -pi/3.
    MatrixRotateAbout(m_matrix, (m_dMeasuredAngle - m_dTargetAngle) * kPi / 180.0, m_ptBase.x, m_ptBase.y);
    // Measured 50 and target 75 give 1.5; a line of almost no length keeps its size instead of
    // dividing by zero.
    const double factor = IsNearZero(std::fabs(m_dMeasuredLength)) ? 1.0 : m_dTargetLength / m_dMeasuredLength;
    AffineMatrix scale;
    MatrixScaleAbout(scale, factor, factor, m_ptBase.x, m_ptBase.y);
    // Turning and uniform scaling about the same point commute, so the order of the product does
    // not matter.
    MatrixMultiply(m_matrix, scale);
    EndDialog(IDOK);
}
