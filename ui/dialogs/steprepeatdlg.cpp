#include "ui/dialogs/steprepeatdlg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/angles.h"
#include "objects/curves/polyline.h"
#include "platform/base/collections.h"
#include "view/objectlistview.h"

namespace {
constexpr int kIdFree = 1296;
constexpr int kIdPolar = 1298;
constexpr int kIdGoToRef2 = 1366;
constexpr int kIdRows = 1177;
constexpr int kIdColumns = 1179;
constexpr int kIdRowSpacingOn = 1336;
constexpr int kIdRowSpacing = 1337;
constexpr int kIdColumnSpacingOn = 1338;
constexpr int kIdColumnSpacing = 1219;
constexpr int kIdCount = 1178;
constexpr int kIdStartAngle = 1027;
constexpr int kIdEndAngle = 1028;
constexpr int kIdClockwise = 1030;
constexpr int kIdCounterClockwise = 1031;
constexpr int kIdRef1X = 1235;
constexpr int kIdRef1Y = 1236;
constexpr int kIdRef2X = 1238;
constexpr int kIdRef2Y = 1237;
constexpr int kIdRefAngle = 1218;

constexpr double kLengthLimit = 100000.0;
constexpr double kAngleLimit = 360.0;
constexpr double kCountLimit = 10000.0;

void SetUpEdit(CWnd* dlg, int id, CGeneralEditDlg& edit, double minimum, double maximum, int decimals, double step) {
    ReplaceDlgItemWithEdit(dlg, id, edit);
    edit.SetLimits(minimum, maximum, decimals);
    if (step > 0.0) edit.m_dSpinStep = step;
}

// The angle of the direction from a to b (y downward) in [0, 360).
double DirectionDegrees(double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    if (dx == 0.0 && dy == 0.0) return 0.0;
    double degrees = -AngleOfVectorD(dx, dy, 1) * 180.0 / std::numbers::pi;
    NormalizeDegrees(degrees);
    return degrees;
}
}  // namespace

BEGIN_MESSAGE_MAP(CStepRepeatDlg, CRefPointDlg)
ON_EN_CHANGE(kIdRef1X, &CStepRepeatDlg::OnRef1Changed)
ON_EN_CHANGE(kIdRef1Y, &CStepRepeatDlg::OnRef1Changed)
ON_EN_CHANGE(kIdRef2X, &CStepRepeatDlg::OnRef2Changed)
ON_EN_CHANGE(kIdRef2Y, &CStepRepeatDlg::OnRef2Changed)
ON_EN_CHANGE(kIdRefAngle, &CStepRepeatDlg::OnRefAngleChanged)
ON_EN_CHANGE(kIdRows, &CStepRepeatDlg::OnLayoutChanged)
ON_EN_CHANGE(kIdColumns, &CStepRepeatDlg::OnLayoutChanged)
ON_BN_CLICKED(kIdRowSpacingOn, &CStepRepeatDlg::OnLayoutChanged)
ON_BN_CLICKED(kIdColumnSpacingOn, &CStepRepeatDlg::OnLayoutChanged)
ON_COMMAND_RANGE(kIdFree, kIdPolar, &CStepRepeatDlg::OnArrangement)
ON_COMMAND_RANGE(kIdClockwise, kIdCounterClockwise, &CStepRepeatDlg::OnRotation)
END_MESSAGE_MAP()

CStepRepeatDlg::CStepRepeatDlg(CWnd* pParent) : CRefPointDlg(IDD, pParent, kIdRef2X, kIdRef2Y) {
    BindPoints(&m_dRef1X, &m_dRef1Y, &m_dRef2X, &m_dRef2Y);
}

BOOL CStepRepeatDlg::OnInitDialog() {
    m_bReady = 0;
    if (m_pObjects) {
        MeasureObjects();
        m_dRef1X = m_dWidth / 2;
        m_dRef1Y = m_dHeight / 2;
        m_dRef2X = m_dWidth;
        m_dRef2Y = m_dHeight / 2;
        m_dRefAngle = 0.0;
    }
    SetUpEdit(this, kIdRows, m_edRows, 1, kCountLimit, 0, 1);
    SetUpEdit(this, kIdColumns, m_edColumns, 1, kCountLimit, 0, 1);
    SetUpEdit(this, kIdCount, m_edCount, 1, kCountLimit, 0, 1);
    SetUpEdit(this, kIdRowSpacing, m_edRowSpacing, -kLengthLimit, kLengthLimit, 2, 0.01);
    SetUpEdit(this, kIdColumnSpacing, m_edColumnSpacing, -kLengthLimit, kLengthLimit, 2, 0.01);
    SetUpEdit(this, kIdStartAngle, m_edStartAngle, -kAngleLimit, kAngleLimit, 2, 5);
    SetUpEdit(this, kIdEndAngle, m_edEndAngle, -kAngleLimit, kAngleLimit, 2, 5);
    SetUpPointEdits();
    SetUpEdit(this, kIdRefAngle, m_edRefAngle, -kAngleLimit, kAngleLimit, 2, 5);
    CBaseDialog::OnInitDialog();
    InitPointControls();

    m_edRows.SetValue(m_dRows);
    m_edColumns.SetValue(m_dColumns);
    m_edCount.SetValue(m_dCount);
    m_edRowSpacing.SetValue(m_dRowSpacing);
    m_edColumnSpacing.SetValue(m_dColumnSpacing);
    m_edStartAngle.SetValue(m_dStartAngle);
    m_edEndAngle.SetValue(m_dEndAngle);
    CheckRadioButton(kIdFree, kIdPolar, kIdFree + m_nArrangement);
    CheckRadioButton(kIdClockwise, kIdCounterClockwise, kIdClockwise + m_nRotation);
    CheckDlgButton(kIdGoToRef2, m_bGoToRef2 ? 1 : 0);
    CheckDlgButton(kIdRowSpacingOn, m_bRowSpacing ? 1 : 0);
    CheckDlgButton(kIdColumnSpacingOn, m_bColumnSpacing ? 1 : 0);
    UpdateControls(TRUE);
    m_bReady = 1;
    return TRUE;
}

void CStepRepeatDlg::TakeValues() {
    CRefPointDlg::TakeValues();
    double v = 0.0;
    const auto take = [&v](CGeneralEditDlg& e, double& field) {
        if (e.ReadText(v)) field = v;
    };
    take(m_edRows, m_dRows);
    take(m_edColumns, m_dColumns);
    take(m_edCount, m_dCount);
    take(m_edRowSpacing, m_dRowSpacing);
    take(m_edColumnSpacing, m_dColumnSpacing);
    take(m_edStartAngle, m_dStartAngle);
    take(m_edEndAngle, m_dEndAngle);
    take(m_edRefAngle, m_dRefAngle);
    const int arrangement = GetCheckedRadioButton(kIdFree, kIdPolar);
    if (arrangement) m_nArrangement = arrangement - kIdFree;
    m_nRotation = GetCheckedRadioButton(kIdClockwise, kIdCounterClockwise) == kIdCounterClockwise ? 1 : 0;
    m_bGoToRef2 = IsDlgButtonChecked(kIdGoToRef2) ? 1 : 0;
    m_bRowSpacing = IsDlgButtonChecked(kIdRowSpacingOn) ? 1 : 0;
    m_bColumnSpacing = IsDlgButtonChecked(kIdColumnSpacingOn) ? 1 : 0;
}

void CStepRepeatDlg::RecomputeAngle() { m_dRefAngle = DirectionDegrees(m_dRef1X, m_dRef1Y, m_dRef2X, m_dRef2Y); }

void CStepRepeatDlg::OnRef1Changed() {
    if (!m_bReady) return;
    m_bReady = 0;
    TakeValues();
    m_nPosition = -1;
    UpdateControls(TRUE);
    m_bReady = 1;
}

void CStepRepeatDlg::OnRef2Changed() {
    if (!m_bReady) return;
    m_bReady = 0;
    double v = 0.0;
    if (m_edPoint2X.ReadText(v)) m_dRef2X = v;
    if (m_edPoint2Y.ReadText(v)) m_dRef2Y = v;
    RecomputeAngle();
    UpdateControls(TRUE);
    m_bReady = 1;
}

void CStepRepeatDlg::OnRefAngleChanged() {
    if (!m_bReady) return;
    m_bReady = 0;
    double degrees = 0.0;
    if (m_edRefAngle.ReadText(degrees)) {
        m_dRefAngle = degrees;
        const double length = std::hypot(m_dRef2X - m_dRef1X, m_dRef2Y - m_dRef1Y);
        const double a = degrees * std::numbers::pi / 180.0;
        m_dRef2X = m_dRef1X + length * std::cos(a);
        m_dRef2Y = m_dRef1Y + length * std::sin(a);
    }
    UpdateControls(TRUE);
    m_bReady = 1;
}

void CStepRepeatDlg::OnLayoutChanged() {
    if (!m_bReady) return;
    m_bReady = 0;
    TakeValues();
    UpdateControls(FALSE);
    m_bReady = 1;
}

void CStepRepeatDlg::OnArrangement(UINT id) {
    m_nArrangement = static_cast<int>(id) - kIdFree;
    UpdateControls(TRUE);
}

void CStepRepeatDlg::OnRotation(UINT id) {
    m_nRotation = static_cast<int>(id) - kIdClockwise;
    UpdateControls(FALSE);
}

void CStepRepeatDlg::UpdateOwnControls() {
    ShowEditValue(m_edRefAngle, m_dRefAngle);
    const bool rectangular = m_nArrangement == 1;
    const bool polar = m_nArrangement == 2;
    const auto enable = [this](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kIdRows, rectangular);
    enable(kIdColumns, rectangular);
    enable(kIdRowSpacingOn, rectangular && m_dRows > 1);
    enable(kIdColumnSpacingOn, rectangular && m_dColumns > 1);
    enable(kIdRowSpacing, rectangular && m_dRows != 0 && m_bRowSpacing);
    enable(kIdColumnSpacing, rectangular && m_dColumns != 0 && m_bColumnSpacing);
    for (int id : {kIdCount, kIdStartAngle, kIdEndAngle, kIdClockwise, kIdCounterClockwise}) enable(id, polar);
}

void CStepRepeatDlg::AppendMarkers(TemporaryListTail& markers) const {
    const double s = std::min(m_dWidth, m_dHeight) * 0.125;
    markers.Append(NewMarkerSquare(m_measure, m_dRef1X, m_dRef1Y, s));
    markers.Append(NewMarkerLine(m_measure, m_dRef1X, m_dRef1Y, m_dRef2X, m_dRef2Y));
}
