/*
 * Measures a list of objects and lets the user place two points on it by button, click or typing.
 * Points live in millimetres relative to the extent, and every input takes the same path: the
 * edits are read into the bound fields, the new point overwrites one of them, and UpdateControls
 * shows the result and redraws. Markers join the caller's list only while a preview is drawn or a
 * click is mapped. m_bReady is 0 during such updates, so that notifications caused by the dialog
 * itself are ignored.
 */
#include "ui/dialogs/refpointpreview.h"

#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/dispatch/needlepointquery.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/collections.h"
#include "platform/win/controls/controls.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "stitch/needlepoint.h"
#include "ui/dialogs/basedialog.h"
#include "view/objectlistview.h"

namespace {
constexpr COLORREF kPreviewObjects = RGB(0, 255, 0);
constexpr COLORREF kPreviewLastMarker = RGB(255, 255, 255);
constexpr int kIdPreview = 1081;
constexpr int kIdWidth = 1233;
constexpr int kIdHeight = 1234;
constexpr int kIdSelectPoint1 = 1324;
constexpr int kIdSelectPoint2 = 1325;
constexpr int kIdPoint1X = 1235;
constexpr int kIdPoint1Y = 1236;
constexpr int kIdLastPositionButton = kIdFirstPositionButton + kPositionButtonCount - 1;
constexpr double kLengthLimit = 100000.0;
constexpr double kPointStep = 0.01;  // mm a spin step
}  // namespace

// An empty list gives a zero extent and no stitch. With needle runs (10, 20) to (30, 40) and (50,
// 60) to (70, 80) in two objects, the first needle is (10, 20) and the last (70, 80).
ObjectListMeasure MeasureObjectList(const CObList& list) {
    ObjectListMeasure m;
    bool taken = false;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        RECT r = {0, 0, 0, 0};
        if (GetObjectRect(obj, r)) UnionBoundsRect(m.extent, r);
        if (const NeedlePoint* p = GetFirstNeedlePoint(obj); p && !taken) {
            m.firstNeedle = POINT{p->x, p->y};
            m.lastNeedle = m.firstNeedle;
            m.hasStitch = 1;
            taken = true;
        }
        // Overwritten by each later object that has a needle point, so the last one in list order
        // wins.
        if (const NeedlePoint* p = GetLastNeedlePoint(obj)) m.lastNeedle = POINT{p->x, p->y};
    }
    m.widthMM = (m.extent.right - m.extent.left) * g_dDesignUnitMM;
    m.heightMM = (m.extent.bottom - m.extent.top) * g_dDesignUnitMM;
    return m;
}

// Indexes 0 to 7 run round the edge row by row, leaving out the middle: on 80 x 40 mm, index 4 is
// the middle of the right edge, (80, 20). When the result is false, x and y are unchanged.
bool PositionButtonTarget(int index, const ObjectListMeasure& m, double& x, double& y) {
    const double w = m.widthMM;
    const double h = m.heightMM;
    switch (index) {
    case 0: x = 0; y = 0; return true;
    case 1: x = w / 2; y = 0; return true;
    case 2: x = w; y = 0; return true;
    case 3: x = 0; y = h / 2; return true;
    case 4: x = w; y = h / 2; return true;
    case 5: x = 0; y = h; return true;
    case 6: x = w / 2; y = h; return true;
    case 7: x = w; y = h; return true;
    case kPositionCentre: x = w / 2; y = h / 2; return true;
    case kPositionFirstNeedle:
    case kPositionLastNeedle: {
        if (!m.hasStitch) return false;
        const POINT p = index == kPositionFirstNeedle ? m.firstNeedle : m.lastNeedle;
        // Needle points are absolute design units, so the extent's corner is taken off before
        // scaling. DesignPointOf goes the opposite way.
        x = (p.x - m.extent.left) * g_dDesignUnitMM;
        y = (p.y - m.extent.top) * g_dDesignUnitMM;
        return true;
    }
    default: return false;
    }
}

POINT DesignPointOf(const ObjectListMeasure& m, double x, double y) {
    return POINT{RoundToNearest(x / g_dDesignUnitMM) + m.extent.left, RoundToNearest(y / g_dDesignUnitMM) + m.extent.top};
}

std::unique_ptr<CPolyLine> NewMarkerSquare(const ObjectListMeasure& m, double x, double y, double s) {
    // The first corner is repeated as the fifth point to close the outline.
    const POINT corners[5] = {DesignPointOf(m, x - s, y - s), DesignPointOf(m, x + s, y - s),
                              DesignPointOf(m, x + s, y + s), DesignPointOf(m, x - s, y + s),
                              DesignPointOf(m, x - s, y - s)};
    return std::make_unique<CPolyLine>(corners, 5);
}

std::unique_ptr<CPolyLine> NewMarkerLine(const ObjectListMeasure& m, double x1, double y1, double x2, double y2) {
    const POINT ends[2] = {DesignPointOf(m, x1, y1), DesignPointOf(m, x2, y2)};
    return std::make_unique<CPolyLine>(ends, 2);
}

TemporaryListTail::~TemporaryListTail() {
    if (!m_list) return;
    // Elements are found by pointer from the tail, so the caller's own entries stay even if others
    // were added behind the markers. The objects are freed only after this body, when m_objects is
    // destroyed, so the list never holds a dangling pointer.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        for (POSITION pos = m_list->GetTailPosition(); pos;) {
            // GetPrev moves pos on, so the position of the element being tested is kept for
            // RemoveAt.
            const POSITION at = pos;
            if (m_list->GetPrev(pos) == it->get()) {
                m_list->RemoveAt(at);
                break;
            }
        }
    }
}

void TemporaryListTail::Append(std::unique_ptr<CPolyLine> object) {
    if (!m_list || !object) return;
    // The vector owns the object and the list gets a plain pointer. Taking ownership first means
    // the object is freed even if AddTail throws.
    m_objects.push_back(std::move(object));
    m_list->AddTail(m_objects.back().get());
}

void ShowReferencePreview(const CObList& list, CStatic* preview, CBitmap* bitmap, CWnd* dialog,
                          unsigned long highlight) {
    if (!preview || !preview->GetSafeHwnd()) return;
    ThumbnailStyle style;
    style.colourMode = 0;
    // The tail is the marker appended last, so the order in AppendMarkers decides which one stands
    // out.
    style.highlighted = list.GetTailPosition();
    style.background = RGB(0, 0, 0);
    style.highlight = static_cast<COLORREF>(highlight);
    style.normal = kPreviewObjects;
    CClientDC dc(dialog);
    ShowObjectListThumbnail(list, preview, bitmap, &dc, style);
}

// Both sides are compared in screen coordinates: with the preview at (300, 200), a click at screen
// (310, 225) gives (10, 25). PtInRect leaves out the right and bottom edges.
bool ClickInPreview(CWnd* dialog, CWnd* preview, POINT click, POINT& inPreview) {
    if (!dialog || !preview || !preview->GetSafeHwnd()) return false;
    CRect r;
    preview->GetWindowRect(&r);
    CPoint p(click);
    dialog->ClientToScreen(&p);
    if (!r.PtInRect(p)) return false;
    inPreview = POINT{p.x - r.left, p.y - r.top};
    return true;
}

// GetKeyState sets the high bit of its short result for a key that is down, which makes it
// negative.
bool IsCtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

void ShowEditValue(CGeneralEditDlg& edit, double value) {
    if (!edit.GetSafeHwnd()) return;
    // The edit being typed into keeps its text, also a half-typed one.
    if (CWnd::GetFocus() == &edit) {
        double shown = 0.0;
        if (edit.ReadText(shown)) edit.m_dValue = shown;
        return;
    }
    edit.SetValue(value);
}

// ------------------------------------------------------------ CRefPointDlg

BEGIN_MESSAGE_MAP(CRefPointDlg, CBaseDialog)
ON_COMMAND_RANGE(kIdFirstPositionButton, kIdLastPositionButton, &CRefPointDlg::OnPositionButton)
ON_COMMAND_RANGE(kIdSelectPoint1, kIdSelectPoint2, &CRefPointDlg::OnPointSelector)
END_MESSAGE_MAP()

CRefPointDlg::CRefPointDlg(UINT idd, CWnd* pParent, int idPoint2X, int idPoint2Y)
    : CBaseDialog(idd, pParent), m_idPoint2X(idPoint2X), m_idPoint2Y(idPoint2Y) {}

// Must be called before the dialog runs: TakeValues, UpdateControls and PlacePoint use these
// pointers without a null check.
void CRefPointDlg::BindPoints(double* x1, double* y1, double* x2, double* y2) {
    m_pX[0] = x1;
    m_pY[0] = y1;
    m_pX[1] = x2;
    m_pY[1] = y2;
}

void CRefPointDlg::MeasureObjects() {
    if (!m_pObjects) return;
    m_measure = MeasureObjectList(*m_pObjects);
    m_rcExtent = m_measure.extent;
    m_bHasStitch = m_measure.hasStitch;
    m_ptFirstNeedle = m_measure.firstNeedle;
    m_ptLastNeedle = m_measure.lastNeedle;
    // Also resets the selected button, so a position set before this call is lost.
    m_nPosition = kPositionCentre;
    m_dWidth = m_measure.widthMM;
    m_dHeight = m_measure.heightMM;
}

void CRefPointDlg::SetUpPointEdits() {
    const struct {
        int id;
        CGeneralEditDlg* edit;
        // Points may be negative because they may lie left of or above the extent.
        double minimum;
        bool spin;
    } edits[] = {{kIdWidth, &m_edWidth, 0.0, false},
                 {kIdHeight, &m_edHeight, 0.0, false},
                 {kIdPoint1X, &m_edPoint1X, -kLengthLimit, true},
                 {kIdPoint1Y, &m_edPoint1Y, -kLengthLimit, true},
                 {m_idPoint2X, &m_edPoint2X, -kLengthLimit, true},
                 {m_idPoint2Y, &m_edPoint2Y, -kLengthLimit, true}};
    for (const auto& e : edits) {
        ReplaceDlgItemWithEdit(this, e.id, *e.edit);
        e.edit->SetLimits(e.minimum, kLengthLimit, 2);
        if (e.spin) e.edit->m_dSpinStep = kPointStep;
    }
}

void CRefPointDlg::InitPointControls() {
    m_stPreview.SubclassDlgItem(kIdPreview, this);
    m_edWidth.SetValue(m_dWidth);
    m_edHeight.SetValue(m_dHeight);
    m_edWidth.EnableWindow(FALSE);
    m_edHeight.EnableWindow(FALSE);
    CheckRadioButton(kIdSelectPoint1, kIdSelectPoint2, kIdSelectPoint1 + m_nPointSelector);
    if (!m_bHasStitch) {
        for (int i : {kPositionFirstNeedle, kPositionLastNeedle})
            if (CWnd* button = GetDlgItem(kIdFirstPositionButton + i)) button->EnableWindow(FALSE);
    }
}

void CRefPointDlg::TakeValues() {
    double v = 0.0;
    CGeneralEditDlg* edits[2][2] = {{&m_edPoint1X, &m_edPoint1Y}, {&m_edPoint2X, &m_edPoint2Y}};
    for (int k = 0; k < 2; ++k) {
        // Text that does not read as a number leaves the point at its previous value.
        if (edits[k][0]->ReadText(v)) *m_pX[k] = v;
        if (edits[k][1]->ReadText(v)) *m_pY[k] = v;
    }
    const int position = GetCheckedRadioButton(kIdFirstPositionButton, kIdLastPositionButton);
    // GetCheckedRadioButton returns 0 when none is checked, which becomes -1. Button 1024 gives 8,
    // the centre.
    m_nPosition = position ? position - kIdFirstPositionButton : -1;
}

void CRefPointDlg::UpdateControls(BOOL redraw) {
    // The old state is put back at the end rather than set to 1, so a handler that has switched
    // notifications off keeps them off after this call.
    const int ready = m_bReady;
    m_bReady = 0;
    for (int i = 0; i < kPositionButtonCount; ++i) CheckDlgButton(kIdFirstPositionButton + i, i == m_nPosition ? 1 : 0);
    ShowEditValue(m_edPoint1X, *m_pX[0]);
    ShowEditValue(m_edPoint1Y, *m_pY[0]);
    ShowEditValue(m_edPoint2X, *m_pX[1]);
    ShowEditValue(m_edPoint2Y, *m_pY[1]);
    UpdateOwnControls();
    if (redraw) DrawPreview();
    m_bReady = ready;
}

void CRefPointDlg::DrawPreview() {
    if (!m_pObjects) return;
    // Lives to the end of the function, so the markers are in the list while it is drawn and gone
    // on return.
    TemporaryListTail markers(m_pObjects);
    AppendMarkers(markers);
    ShowReferencePreview(*m_pObjects, &m_stPreview, &m_bmpPreview, this, kPreviewLastMarker);
}

void CRefPointDlg::PlacePoint(double x, double y, bool byClick) {
    // Ctrl always means point 2. It does not swap the points when the selector is already on point
    // 2.
    const int k = !IsCtrlHeld() && m_nPointSelector == 0 ? 0 : 1;
    *m_pX[k] = x;
    *m_pY[k] = y;
    if (k == 1) OnPoint2Placed();
    // A button keeps its mark after placing a point, while a click in the preview matches no
    // button and clears it.
    if (byClick && (k == 0 || ClickOnPoint2ClearsPosition())) m_nPosition = -1;
}

void CRefPointDlg::OnPositionButton(UINT id) {
    if (!m_bReady) return;
    m_bReady = 0;
    double x = 0.0, y = 0.0;
    // For a needle button without needle points nothing is taken, and UpdateControls checks the
    // previous button again.
    if (PositionButtonTarget(static_cast<int>(id) - kIdFirstPositionButton, m_measure, x, y)) {
        // Taking the values also records the clicked button.
        TakeValues();
        PlacePoint(x, y, false);
    }
    UpdateControls(TRUE);
    m_bReady = 1;
}

void CRefPointDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    POINT inPreview{};
    if (m_bReady && m_pObjects && ClickInPreview(this, &m_stPreview, point, inPreview)) {
        m_bReady = 0;
        POINT design{};
        {
            // Mapped with the markers in the list, as the preview was drawn.
            TemporaryListTail markers(m_pObjects);
            AppendMarkers(markers);
            ThumbnailPointFromWindow(inPreview, design, *m_pObjects, &m_stPreview, 0, 0);
        }
        // Has to come before PlacePoint: the edits still show the old coordinates and would
        // overwrite the new ones. The block above has already removed its markers, so
        // UpdateControls can append those of the new position.
        TakeValues();
        PlacePoint((design.x - m_rcExtent.left) * g_dDesignUnitMM, (design.y - m_rcExtent.top) * g_dDesignUnitMM, true);
        UpdateControls(TRUE);
        m_bReady = 1;
    }
    CBaseDialog::OnLButtonDown(nFlags, point);
}

// Converts the bound fields in place, without rounding: a point 30 units right of an extent
// starting at 500 becomes 530. From here on they must not be shown as millimetres again.
void CRefPointDlg::OnDataAccepted() {
    TakeValues();
    for (int k = 0; k < 2; ++k) {
        *m_pX[k] = m_rcExtent.left + *m_pX[k] / g_dDesignUnitMM;
        *m_pY[k] = m_rcExtent.top + *m_pY[k] / g_dDesignUnitMM;
    }
}

void CRefPointDlg::OnPointSelector(UINT id) {
    // Button 1324 gives 0 for point 1, and 1325 gives 1 for point 2. No point moves until the next
    // button or click.
    m_nPointSelector = static_cast<int>(id) - kIdSelectPoint1;
    CheckRadioButton(kIdSelectPoint1, kIdSelectPoint2, static_cast<int>(id));
}
