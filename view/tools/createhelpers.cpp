// Creation helpers the drawing tools share: handing a finished object to the
// document as one undo step, and the 45-degree reduction of drag offsets.
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/stitchcontainer.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/tools/createhelpers.h"

namespace {

// Hands finished tool objects to the document and keeps the outline copies shown while objects are
// dragged. InsertNewObject takes the object out of the caller's slot, inserts it under its own
// undo context and draws it at once. For a drag, BeginOutlinePreview fills the source array,
// MoveOutlinePreview or TransformOutlinePreview rebuilds the preview array from it, and
// DrawOutlinePreview draws what the last rebuild left. Both arrays live in the view's ToolChoice()
// state, and DeleteTemporaryObjects frees their objects.
constexpr int kCreateStep = 1000;
constexpr UINT kIdCreateName = 3938;  // "创建"

const double kPi = 2.0 * std::asin(1.0);

}  // namespace

int CCreateHelpers::InsertNewObject(CObject*& slot, int checkEmpty) {
    CObject* obj = slot;
    // The slot is emptied first, so the caller keeps no pointer to an object that a later branch
    // deletes or the document takes over.
    slot = nullptr;
    bool insert = obj != nullptr;
    if (insert && checkEmpty) {
        RECT r;
        // Only an object thin in both directions counts as empty: a
        // horizontal or vertical line is kept.
        if (GetObjectRect(obj, r) && r.right - r.left < 1 && r.bottom - r.top < 1) insert = false;
    }
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    int result = 0;
    if (insert && doc) {
        int index = 0;
        COLORREF colour = 0;
        // The thread colour is applied only when both index and colour can be read; otherwise the
        // object keeps the colour it came with.
        if (GetCurrentColorIndex(index) && GetCurrentThreadColor(colour)) SetObjectColor(obj, colour, index);
        // The undo context in force is saved, replaced for this one insertion and put back whether
        // or not the insertion succeeds.
        UndoContext outer;
        doc->GetUndoContext(outer);
        doc->SetUndoContext(1, kCreateStep, 0);
        doc->SetUndoName(LoadResString(kIdCreateName, 0));
        ObjectPos pos;
        const int inserted = doc->InsertObject(obj, pos, 0, 1);
        doc->SetUndoContext(0, 0, 0);
        doc->RestoreUndoContext(outer);
        if (inserted) {
            result = 1;
            if (m_view.GetSafeHwnd()) {
                CClientDC dc(&m_view);
                DrawContext ctx;
                m_view.Renderer().PrepareDrawContext(ctx, &dc, 0, 0);
                CLayer* layer = doc->GetCurrentLayer();
                if (layer && layer->m_flags[CLayer::kMonochrome]) {
                    ctx.pFixedPen = &layer->m_pen;
                    ctx.bFixedPen = 1;
                }
                m_view.Xor().EraseCrossHair();
                DrawObject(obj, &ctx);
                m_view.Xor().EraseCrossHair();
            }
        } else {
            delete obj;
        }
    } else {
        delete obj;
    }
    // Every path ends here, a null slot included: a cancelled curve input passes null and still
    // gets this call, with 0 as the result.
    m_view.Renderer().SetToolOverlayHidden(1);
    return result;
}

POINT CCreateHelpers::SnapOffsetTo45Degrees(int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    // atan2 yields -pi to pi; the shift makes the angle run from 0 to 2 pi, so it can be compared
    // with rising multiples of s (22.5 degrees). An offset of (100, 60) lies at about 31 degrees,
    // between s and 3s, and becomes (100, 100). An offset of (-100, 60) lies at about 149 degrees,
    // between 5s and 7s, passes none of the tests and becomes (-100, 100).
    if (a < 0.0) a += 2.0 * kPi;
    const double s = kPi / 8.0;
    // Each boundary belongs to the lower sector.
    if (a <= s || a > 15 * s || (a > 7 * s && a <= 9 * s)) return {dx, 0};
    if ((a > s && a <= 3 * s) || (a > 9 * s && a <= 11 * s)) return {dx, dx};
    if ((a > 3 * s && a <= 5 * s) || (a > 11 * s && a <= 13 * s)) return {0, dy};
    return {dx, -dx};
}

// ---- outline preview ---------------------------------------------------------

namespace {

void DeleteArrayObjects(CObArray& array) {
    // CObArray does not delete what its pointers refer to, so the objects go first and the
    // pointers after them.
    for (INT_PTR i = 0; i < array.GetSize(); ++i) delete array.GetAt(i);
    array.RemoveAll();
}

}  // namespace

int CCreateHelpers::DeleteTemporaryObjects() {
    DeleteArrayObjects(m_view.ToolChoice().m_outlineSources);
    DeleteArrayObjects(m_view.ToolChoice().m_outlinePreview);
    return 0;
}

namespace {

void AppendGroupStitchOutlines(CObject* obj, CObArray& out) {
    if (!obj) return;
    if (auto* group = DYNAMIC_DOWNCAST(CGroup, obj)) {
        for (POSITION p = group->m_members.GetHeadPosition(); p;) AppendGroupStitchOutlines(group->m_members.GetNext(p), out);
        return;
    }
    AppendStitchOutlines(GetObjectStitch(obj), out);
}

}  // namespace

void CCreateHelpers::BeginOutlinePreview(int mode) {
    // Clearing comes before the mode is looked at, so a repeated call never adds to old outlines,
    // and an unusable mode leaves both arrays empty. The preview array stays empty until the first
    // move or transform.
    DeleteTemporaryObjects();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (mode == 1) {
        // The stitch-editing tool's group of marked stitches: the needle
        // blocks of every member, nested groups included.
        AppendGroupStitchOutlines(m_view.Editing().m_pRangeGroup, m_view.ToolChoice().m_outlineSources);
        return;
    }
    // Mode 2: the unit of a step-and-repeat in the main frame's object
    // clipboard.
    CObArray objects;
    if (mode == 2) {
        CMainFrame* frame = GetMainFrame();
        if (!frame) return;
        // These pointers are only borrowed: the local array goes away without deleting the
        // clipboard's objects.
        for (POSITION pos = frame->m_clipObjects.GetHeadPosition(); pos;) objects.Add(frame->m_clipObjects.GetNext(pos));
    } else {
        if (mode != 0 || !doc) return;
        CObjectPosArray positions;
        doc->CollectSelectedPositions(positions);
        doc->PositionsToObjects(positions, objects);
    }
    OutlineOptions options;
    options.useGuides = 1;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        CObList outlines;
        CollectOutlineCurves(objects.GetAt(i), outlines, options);
        while (!outlines.IsEmpty()) m_view.ToolChoice().m_outlineSources.Add(outlines.RemoveHead());
    }
    for (INT_PTR i = 0; i < m_view.ToolChoice().m_outlineSources.GetSize(); ++i) SetObjectRole(m_view.ToolChoice().m_outlineSources.GetAt(i), 1);
}

namespace {

// The preview anew: a changed clone of every source, marked as being edited.
template <class Change>
void RebuildOutlinePreview(const CObArray& sources, CObArray& preview, Change change) {
    // Each rebuild starts from the unchanged sources, so the change is measured from the start of
    // the drag, not from the last call: a move by (10, 0) followed by one by (15, 0) leaves the
    // clones at 15, not 25.
    DeleteArrayObjects(preview);
    for (INT_PTR i = 0; i < sources.GetSize(); ++i) {
        CObject* clone = CloneObject(sources.GetAt(i));
        if (!clone) continue;  // a clone that cannot be made is left out
        change(clone);
        SetObjectSelectEdit(clone, 0, 0, 1, 1, nullptr);
        preview.Add(clone);
    }
}

}  // namespace

void CCreateHelpers::MoveOutlinePreview(int dx, int dy) {
    RebuildOutlinePreview(m_view.ToolChoice().m_outlineSources, m_view.ToolChoice().m_outlinePreview, [dx, dy](CObject* obj) { OffsetObject(obj, dx, dy); });
}

void CCreateHelpers::TransformOutlinePreview(const AffineMatrix& matrix) {
    RebuildOutlinePreview(m_view.ToolChoice().m_outlineSources, m_view.ToolChoice().m_outlinePreview,
                          [&matrix](CObject* obj) { TransformObject(obj, &matrix, nullptr, 0, 0, 0, 0); });
}

int CCreateHelpers::DrawOutlinePreview(DrawContext& ctx) {
    for (INT_PTR i = 0; i < m_view.ToolChoice().m_outlinePreview.GetSize(); ++i) DrawObject(m_view.ToolChoice().m_outlinePreview.GetAt(i), &ctx);
    return static_cast<int>(m_view.ToolChoice().m_outlinePreview.GetSize()) - 1;
}
