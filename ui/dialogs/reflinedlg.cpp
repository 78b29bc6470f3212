/*
 * Sets the starting ends of the line, follows typing in the four edits and draws a square at each
 * end. The base class does the rest through the addresses bound in the constructor: it reads the
 * edits into these fields, places points and converts them on OK.
 */
#include "ui/dialogs/reflinedlg.h"

#include <algorithm>

#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "foundation/units.h"
#include "platform/base/collections.h"

namespace {
constexpr int kIdP1X = 1235;
constexpr int kIdP1Y = 1236;
constexpr int kIdP2X = 1237;
constexpr int kIdP2Y = 1238;
}  // namespace

BEGIN_MESSAGE_MAP(CRefLineDlg, CRefPointDlg)
ON_EN_CHANGE(kIdP1X, &CRefLineDlg::OnPointChanged)
ON_EN_CHANGE(kIdP1Y, &CRefLineDlg::OnPointChanged)
ON_EN_CHANGE(kIdP2X, &CRefLineDlg::OnPointChanged)
ON_EN_CHANGE(kIdP2Y, &CRefLineDlg::OnPointChanged)
END_MESSAGE_MAP()

CRefLineDlg::CRefLineDlg(CWnd* pParent) : CRefPointDlg(IDD, pParent, kIdP2X, kIdP2Y) {
    BindPoints(&m_dP1X, &m_dP1Y, &m_dP2X, &m_dP2Y);
}

BOOL CRefLineDlg::OnInitDialog() {
    // Keeps OnPointChanged quiet while the edits are created and filled.
    m_bReady = 0;
    if (m_pObjects) {
        MeasureObjects();
        if (!m_bPointsGiven) {
            if (m_bHasStitch) {
                PositionButtonTarget(kPositionFirstNeedle, m_measure, m_dP1X, m_dP1Y);
                PositionButtonTarget(kPositionLastNeedle, m_measure, m_dP2X, m_dP2Y);
            } else {
                // The bottom edge of the extent, left to right.
                m_dP1X = 0.0;
                m_dP1Y = m_dHeight;
                m_dP2X = m_dWidth;
                m_dP2Y = m_dHeight;
            }
        }
    }
    SetUpPointEdits();
    CBaseDialog::OnInitDialog();
    InitPointControls();
    UpdateControls();
    m_bReady = 1;
    return TRUE;
}

void CRefLineDlg::OnPointChanged() {
    if (!m_bReady) return;
    m_bReady = 0;
    TakeValues();
    // Must follow TakeValues, which reads the position back from the still checked button. A typed
    // point no longer belongs to a button.
    m_nPosition = -1;
    UpdateControls();
    m_bReady = 1;
}

void CRefLineDlg::AppendMarkers(TemporaryListTail& markers) const {
    // Half the side: an extent of 80 x 40 mm gives 5, so squares of 10 mm.
    const double s = std::min(m_dWidth, m_dHeight) * 0.125;
    auto first = NewMarkerSquare(m_measure, m_dP1X, m_dP1Y, s);
    auto second = std::make_unique<CPolyLine>();
    second->CopyFrom(first.get());
    // Moving a copy by whole units keeps both squares the same size, as the corners are rounded
    // only once.
    OffsetObject(second.get(), RoundToNearest((m_dP2X - m_dP1X) / g_dDesignUnitMM),
                 RoundToNearest((m_dP2Y - m_dP1Y) / g_dDesignUnitMM));
    markers.Append(std::move(first));
    markers.Append(std::move(second));
}
