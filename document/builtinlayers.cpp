// The document's services on its built-in layers: finding them, the grid
// set-up of a view, the grid parameters, editing and deleting guide lines,
// and snapping a point to the grid and the guide lines.
#include <limits>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/drawingview.h"
#include "view/grid.h"

namespace {

// The page's size converted to the unit, which becomes the page's unit.
void ConvertPageUnit(PageSize& page, int unit) {
    // Without this return an unchanged unit would still go through the scaling. Since the unit is
    // stored along with the new size, a second call with the same unit changes nothing.
    if (page.unit == unit) return;
    const double ratio = UnitRatio(page.unit, unit);
    page.width *= ratio;
    page.height *= ratio;
    page.unit = static_cast<signed char>(unit);
}

// A snap candidate counts without a limit, or when it lies strictly closer
// than the limit in window pixels.
bool WithinLimit(double designDistance, int limitOn, int limitPixels, const ViewMapping& mapping) {
    // With the limit on, the comparison is strict: for a limit of 10 pixels, 9.9 counts and 10
    // does not, and a limit of 0 lets nothing through. Because the limit is in pixels, the design
    // distance it allows depends on the view's mapping.
    if (!limitOn) return true;
    double pixels = designDistance;
    MapDocToClientLength(pixels, mapping);
    return pixels < limitPixels;
}

}  // namespace

CLayer* CDrawingDoc::FindGridLayer() const {
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (layer->IsGridLayer()) return layer;
    }
    return nullptr;
}

CLayer* CDrawingDoc::FindGuideLineLayer(POSITION* posOut) const {
    if (posOut) *posOut = nullptr;
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        // GetNext moves pos on to the following layer, so the position of the layer being tested
        // is kept beforehand.
        const POSITION at = pos;
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (!layer->IsGuideLineLayer()) continue;
        if (posOut) *posOut = at;
        return layer;
    }
    return nullptr;
}

POSITION CDrawingDoc::FindGuideLineLayerPos() const {
    POSITION pos = nullptr;
    FindGuideLineLayer(&pos);
    return pos;
}

int CDrawingDoc::CountNonGridLayers() const {
    int n = 0;
    for (POSITION pos = m_layers.GetHeadPosition(); pos;)
        if (static_cast<CLayer*>(m_layers.GetNext(pos))->IsNotGridLayer()) ++n;
    return n;
}

// Moves the snap switch from the grid object to the first view and clears it in the grid. A second
// call would therefore copy the cleared switch and turn the view's snapping off, unless the grid's
// switch has been set again in between.
void CDrawingDoc::InitGridForView() {
    CLayer* layer = FindGridLayer();
    CGrid* grid = layer ? layer->GetGridObject() : nullptr;
    if (!grid) return;
    if (CDrawingView* view = GetFirstDrawingView()) view->m_bGridSnap = grid->m_bSnap;
    grid->m_bSnap = 0;
    ConvertPageUnit(m_header.m_page, grid->m_nUnitH);
}

// Splits the new values between three holders: snapping goes to the first view, visibility to the
// grid layer, and the rest to the grid. With show 0 and snap 1 in newGrid, the view snaps, the
// layer is hidden, and the grid itself ends with show 1 and snap 0. The result is 0 on every path,
// so it tells the caller nothing.
int CDrawingDoc::SetGridParameters(CGrid* grid, const CGrid* newGrid) {
    if (!grid || !newGrid) return 0;
    grid->CopyParams(*newGrid);
    if (CDrawingView* view = GetFirstDrawingView()) view->m_bGridSnap = newGrid->m_bSnap;
    if (CLayer* layer = FindGridLayer()) layer->m_flags[CLayer::kVisible] = newGrid->m_bShow ? 1 : 0;
    // The layer's flag now decides whether the grid is seen, so the grid's own switch stays on;
    // otherwise making the layer visible again would not be enough to show it.
    grid->m_bShow = 1;
    grid->m_bSnap = 0;
    grid->m_nLineStyle = newGrid->m_nLineStyle;
    ConvertPageUnit(m_header.m_page, grid->m_nUnitH);
    // The display unit is global, so it is set before the views repaint, and the property bar of
    // every drawing view is refreshed afterwards, not just the first one's.
    g_nDisplayUnit = grid->m_nUnitH;
    UpdateAllViews(nullptr);
    for (CView* v : Views())
        if (auto* dv = DYNAMIC_DOWNCAST(CDrawingView, v)) dv->Status().UpdatePropertyBar();
    return 0;
}

namespace {

// The guide-line layer, when it can be edited and the document has a view,
// with the layer's index and the line's index and position.
struct GuideLineSite {
    // The indices go into undo records, while the position serves to remove the line from the
    // list. The site is complete only when FindEditableGuideLine returns true; after false some
    // fields may already be filled.
    CLayer* layer = nullptr;
    int layerIndex = -1;
    int objectIndex = -1;
    POSITION objectPos = nullptr;
};

bool FindEditableGuideLine(const CDrawingDoc& doc, const CGuideLine* line, GuideLineSite& site) {
    POSITION layerPos = nullptr;
    site.layer = doc.FindGuideLineLayer(&layerPos);
    if (!site.layer || !site.layer->IsVisibleAndEditable() || site.layer->m_objects.IsEmpty()) return false;
    if (!doc.GetFirstDrawingView() || !line) return false;
    site.layerIndex = doc.GetLayerIndex(layerPos);
    int index = 0;
    // The index counts every object in the layer, and the loop header advances it on continue as
    // well: the third object gets index 2.
    for (POSITION pos = site.layer->m_objects.GetHeadPosition(); pos; ++index) {
        const POSITION at = pos;
        if (site.layer->m_objects.GetNext(pos) != line) continue;
        site.objectIndex = index;
        site.objectPos = at;
        return true;
    }
    return false;
}

}  // namespace

// Returns 0 and changes nothing when the line is not in an editable guide-line layer or the
// document has no view. The new values are copied into the existing object, so pointers to the
// line stay valid.
int CDrawingDoc::ModifyGuideLine(CGuideLine* line, const CGuideLine* newValues) {
    GuideLineSite site;
    if (!newValues || !FindEditableGuideLine(*this, line, site)) return 0;
    CDrawingView* view = GetFirstDrawingView();
    if (m_bUndoRecording) {
        auto* record = new CUndoRecord(view->Editing().m_nUndoDone);
        // The line's old state has to be saved before CopyFrom overwrites it. If that step fails,
        // the record is deleted and the edit goes ahead without an undo entry.
        if (ObjectHistoryStep(line, kHistorySave, view->Editing().m_nUndoDone, m_nUndoType)) {
            record->m_nCursorStitch = view->m_cursor.m_state.current;
            record->m_posAfter.AddTail({site.layerIndex, site.objectIndex});
            PushUndo(record);
        } else {
            delete record;
        }
    }
    line->CopyFrom(*newValues);
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    return 1;
}

// On success the caller's pointer is set to null, since the line now belongs to the undo record or
// has been deleted. On 0 the line and the pointer are left alone.
int CDrawingDoc::DeleteGuideLine(CGuideLine*& line) {
    GuideLineSite site;
    if (!FindEditableGuideLine(*this, line, site)) return 0;
    CDrawingView* view = GetFirstDrawingView();
    site.layer->m_objects.RemoveAt(site.objectPos);
    if (m_bUndoRecording) {
        auto* record = new CUndoRecord(view->Editing().m_nUndoDone);
        // The indices were found before the line was removed, so they give the place it had in the
        // layer.
        record->AddObject(site.layerIndex, site.objectIndex, line);
        StitchCursorState cursor;
        view->m_cursor.SaveState(cursor);
        PushDeleteRecord(record, cursor);
    } else {
        delete line;
    }
    line = nullptr;
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    return 1;
}

// On 0 the line has not been added and is still the caller's to free. A view is required even when
// updateViews is 0, because the undo entry needs its stitch cursor.
int CDrawingDoc::AddGuideLine(CGuideLine* line, int updateViews) {
    POSITION layerPos = nullptr;
    CLayer* layer = FindGuideLineLayer(&layerPos);
    CDrawingView* view = GetFirstDrawingView();
    if (!layer || !line || !view) return 0;
    StitchCursorState cursor;
    // The cursor state is saved before the line joins the layer, so the undo entry holds the state
    // from before the insertion.
    view->m_cursor.SaveState(cursor);
    const ObjectPos pos{layerPos, layer->AddObject(line)};
    constexpr int kPlainInsertion = 0;
    RecordUndoForObject(line, pos, cursor, kPlainInsertion, nullptr);
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    if (updateViews) UpdateAllViews(nullptr);
    return 1;
}

int CDrawingDoc::FindNearestGuideLinePoint(POINT& pt, double* distanceOut) const {
    const CLayer* layer = FindGuideLineLayer(nullptr);
    if (!layer) return 0;
    bool found = false;
    POINT best = pt;
    double bestDistance = std::numeric_limits<double>::max();
    for (POSITION pos = layer->m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = layer->m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) != ObjectType::GuideLine) continue;
        // Each projection starts from the caller's original point, not from the best foot so far;
        // pt is written only after the loop, and stays unchanged when no line gives a point.
        POINT foot = pt;
        double d = 0.0;
        // An equal distance does not replace the best one: with lines at 40, 25 and 25, the second
        // is kept.
        if (!static_cast<const CGuideLine*>(obj)->ProjectPoint(foot, d) || d >= bestDistance) continue;
        best = foot;
        bestDistance = d;
        found = true;
    }
    if (!found) return 0;
    pt = best;
    if (distanceOut) *distanceOut = bestDistance;
    return 1;
}

// Both candidates are worked out from the original pt, each is checked against its own limit, and
// only then is one chosen. A return of 0 leaves pt as it was.
int CDrawingDoc::SnapPoint(POINT& pt, int toGrid, int toGuideLines) const {
    const CDrawingView* view = GetFirstDrawingView();
    if (!view) return 0;
    POINT gridPt = pt;
    double gridDistance = 0.0;
    bool gridCounts = false;
    if (toGrid) {
        const CLayer* layer = FindGridLayer();
        if (const CGrid* grid = layer ? layer->GetGridObject() : nullptr) gridDistance = grid->SnapPoint(gridPt);
        gridCounts = WithinLimit(gridDistance, m_bMaxLenSnapToGrid, m_MaxLenSnapToGrid, view->m_mapping);
    }
    POINT guidePt = pt;
    double guideDistance = 0.0;
    bool guideCounts = false;
    if (toGuideLines && FindNearestGuideLinePoint(guidePt, &guideDistance))
        guideCounts =
            WithinLimit(guideDistance, m_bMaxLenSnapToGuideLine, m_MaxLenSnapToGuideLine, view->m_mapping);
    // Both distances are compared in design units, whichever limits are on;
    // the grid wins ties.
    if (gridCounts && guideCounts) {
        // With the grid point 30 away and the guide point 20 away, the guide point is taken. Had
        // the guide's limit ruled it out, the grid point would be used despite being farther.
        pt = gridDistance > guideDistance ? guidePt : gridPt;
    } else if (gridCounts) {
        pt = gridPt;
    } else if (guideCounts) {
        pt = guidePt;
    } else {
        return 0;
    }
    return 1;
}
