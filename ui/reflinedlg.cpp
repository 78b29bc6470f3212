#include "ui/reflinedlg.h"

#include <algorithm>

#include "objects/objectdispatch.h"
#include "objects/polyline.h"
#include "platform/base/collections.h"
#include "view/objectlistview.h"

namespace {
constexpr int kIdPreview = 1081;
constexpr int kIdWidth = 1233;
constexpr int kIdHeight = 1234;
constexpr int kIdSelectP1 = 1324;
constexpr int kIdSelectP2 = 1325;
constexpr int kIdP1X = 1235;
constexpr int kIdP1Y = 1236;
constexpr int kIdP2X = 1237;
constexpr int kIdP2Y = 1238;
constexpr int kIdLastPositionButton = kIdFirstPositionButton + kPositionButtonCount - 1;
constexpr double kLengthLimit = 100000.0;
constexpr COLORREF kSecondMarkerColour = RGB(255, 255, 255);
}  // namespace

BEGIN_MESSAGE_MAP(CRefLineDlg, CBaseDialog)
ON_COMMAND_RANGE(kIdFirstPositionButton, kIdLastPositionButton, &CRefLineDlg::OnPositionButton)
ON_EN_CHANGE(kIdP1X, &CRefLineDlg::OnPointChanged)
ON_EN_CHANGE(kIdP1Y, &CRefLineDlg::OnPointChanged)
ON_EN_CHANGE(kIdP2X, &CRefLineDlg::OnPointChanged)
ON_EN_CHANGE(kIdP2Y, &CRefLineDlg::OnPointChanged)
ON_COMMAND_RANGE(kIdSelectP1, kIdSelectP2, &CRefLineDlg::OnPointSelector)
END_MESSAGE_MAP()

CRefLineDlg::CRefLineDlg(CWnd* pParent) : CBaseDialog(IDD, pParent) {}

BOOL CRefLineDlg::OnInitDialog() {
    m_bReady = 0;
    if (m_pObjects) {
        m_measure = MeasureObjectList(*m_pObjects);
        m_rcExtent = m_measure.extent;
        m_bHasStitch = m_measure.hasStitch;
        m_ptFirstNeedle = m_measure.firstNeedle;
        m_ptLastNeedle = m_measure.lastNeedle;
        m_nPosition = kPositionCentre;
        m_dWidth = m_measure.widthMM;
        m_dHeight = m_measure.heightMM;
        if (!m_bPointsGiven) {
            if (m_bHasStitch) {
                PositionButtonTarget(kPositionFirstNeedle, m_measure, m_dP1X, m_dP1Y);
                PositionButtonTarget(kPositionLastNeedle, m_measure, m_dP2X, m_dP2Y);
            } else {
                m_dP1X = 0.0;
                m_dP1Y = m_dHeight;
                m_dP2X = m_dWidth;
                m_dP2Y = m_dHeight;
            }
        }
    }
    const struct {
        int id;
        CGeneralEditDlg* edit;
        double minimum;
    } edits[] = {{kIdWidth, &m_edWidth, 0.0},      {kIdHeight, &m_edHeight, 0.0},
                 {kIdP1X, &m_edP1X, -kLengthLimit}, {kIdP1Y, &m_edP1Y, -kLengthLimit},
                 {kIdP2X, &m_edP2X, -kLengthLimit}, {kIdP2Y, &m_edP2Y, -kLengthLimit}};
    for (const auto& e : edits) {
        ReplaceDlgItemWithEdit(this, e.id, *e.edit);
        e.edit->SetLimits(e.minimum, kLengthLimit, 2);
        e.edit->SetSpinDivisor(100.0);  // steps of 0.01 mm
    }
    CBaseDialog::OnInitDialog();
    m_stPreview.SubclassDlgItem(kIdPreview, this);
    m_edWidth.SetValue(m_dWidth);
    m_edHeight.SetValue(m_dHeight);
    m_edWidth.EnableWindow(FALSE);
    m_edHeight.EnableWindow(FALSE);
    CheckRadioButton(kIdSelectP1, kIdSelectP2, kIdSelectP1 + m_nPointSelector);
    if (!m_bHasStitch) {
        GetDlgItem(kIdFirstPositionButton + kPositionFirstNeedle)->EnableWindow(FALSE);
        GetDlgItem(kIdFirstPositionButton + kPositionLastNeedle)->EnableWindow(FALSE);
    }
    UpdateControls();
    m_bReady = 1;
    return TRUE;
}

void CRefLineDlg::TakeValues() {
    double v = 0.0;
    if (m_edP1X.ReadText(v)) m_dP1X = v;
    if (m_edP1Y.ReadText(v)) m_dP1Y = v;
    if (m_edP2X.ReadText(v)) m_dP2X = v;
    if (m_edP2Y.ReadText(v)) m_dP2Y = v;
    const int position = GetCheckedRadioButton(kIdFirstPositionButton, kIdLastPositionButton);
    m_nPosition = position ? position - kIdFirstPositionButton : -1;
}

void CRefLineDlg::OnPositionButton(UINT id) {
    if (!m_bReady) return;
    m_bReady = 0;
    double x = 0.0, y = 0.0;
    if (PositionButtonTarget(static_cast<int>(id) - kIdFirstPositionButton, m_measure, x, y)) {
        TakeValues();
        if (!IsCtrlHeld() && m_nPointSelector == 0) {
            m_dP1X = x;
            m_dP1Y = y;
        } else {
            m_dP2X = x;
            m_dP2Y = y;
        }
    }
    UpdateControls();
    m_bReady = 1;
}

void CRefLineDlg::OnPointChanged() {
    if (!m_bReady) return;
    m_bReady = 0;
    TakeValues();
    m_nPosition = -1;
    UpdateControls();
    m_bReady = 1;
}

void CRefLineDlg::UpdateControls() {
    const int ready = m_bReady;
    m_bReady = 0;
    for (int i = 0; i < kPositionButtonCount; ++i) CheckDlgButton(kIdFirstPositionButton + i, i == m_nPosition ? 1 : 0);
    ShowEditValue(m_edP1X, m_dP1X);
    ShowEditValue(m_edP1Y, m_dP1Y);
    ShowEditValue(m_edP2X, m_dP2X);
    ShowEditValue(m_edP2Y, m_dP2Y);
    DrawPreview();
    m_bReady = ready;
}

void CRefLineDlg::AppendMarkers(TemporaryListTail& markers) const {
    const double s = std::min(m_dWidth, m_dHeight) * 0.125;
    auto first = NewMarkerSquare(m_measure, m_dP1X, m_dP1Y, s);
    auto second = std::make_unique<CPolyLine>();
    second->CopyFrom(first.get());
    OffsetObject(second.get(), RoundToNearest((m_dP2X - m_dP1X) / g_dDesignUnitMM),
                 RoundToNearest((m_dP2Y - m_dP1Y) / g_dDesignUnitMM));
    markers.Append(std::move(first));
    markers.Append(std::move(second));
}

void CRefLineDlg::DrawPreview() {
    if (!m_pObjects) return;
    TemporaryListTail markers(m_pObjects);
    AppendMarkers(markers);
    ShowReferencePreview(*m_pObjects, &m_stPreview, &m_bmpPreview, this, kSecondMarkerColour);
}

void CRefLineDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    POINT inPreview{};
    if (m_bReady && m_pObjects && ClickInPreview(this, &m_stPreview, point, inPreview)) {
        m_bReady = 0;
        POINT design{};
        {
            TemporaryListTail markers(m_pObjects);
            AppendMarkers(markers);
            ThumbnailPointFromWindow(inPreview, design, *m_pObjects, &m_stPreview, 0, 0);
        }
        TakeValues();
        const double x = (design.x - m_rcExtent.left) * g_dDesignUnitMM;
        const double y = (design.y - m_rcExtent.top) * g_dDesignUnitMM;
        if (!IsCtrlHeld() && m_nPointSelector == 0) {
            m_dP1X = x;
            m_dP1Y = y;
        } else {
            m_dP2X = x;
            m_dP2Y = y;
        }
        m_nPosition = -1;
        UpdateControls();
        m_bReady = 1;
    }
    CBaseDialog::OnLButtonDown(nFlags, point);
}

void CRefLineDlg::OnDataAccepted() {
    TakeValues();
    m_dP1X = m_rcExtent.left + m_dP1X / g_dDesignUnitMM;
    m_dP1Y = m_rcExtent.top + m_dP1Y / g_dDesignUnitMM;
    m_dP2X = m_rcExtent.left + m_dP2X / g_dDesignUnitMM;
    m_dP2Y = m_rcExtent.top + m_dP2Y / g_dDesignUnitMM;
}

void CRefLineDlg::OnPointSelector(UINT id) {
    m_nPointSelector = static_cast<int>(id) - kIdSelectP1;
    CheckRadioButton(kIdSelectP1, kIdSelectP2, static_cast<int>(id));
}
