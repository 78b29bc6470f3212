// The star tool 50 and the special-shape tools 54 and 55.
//
// Star: the first press fixes the centre of a circle, the mouse drags its
// radius and the second press fixes it; the circle becomes the outline of a
// new star stitch, inserted at once. Esc drops the circle.
//
// Special shapes: every press fixes one point of a special shape (a copy of
// the tool's default in the parameters in force); between presses a rubber
// point follows the mouse. The press that gives the shape's kind all its
// points finishes it: the figure goes into the design, or, when the default
// carries a stitch type, the stitch objects made around it. Enter finishes
// early, Esc and an early right press cancel, Backspace takes points back.
#include <memory>
#include <vector>

#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/circle.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

// Runs two point-by-point inputs as handlers of CDrawingView, wired to their tools by the rows at
// the end. The unfinished object lives in m_shapeTool and its anchor and current point in m_track,
// while mouse capture marks an input in progress. A move that finds the capture lost takes it back
// and leaves the preview alone. Previews are drawn in XOR, so a shape has to be erased with its
// old geometry before that changes. EndStarInput and SpecialShapeFinish detach the object from the
// state, hide the overlay and hand the result on for insertion.
constexpr int kStarTool = 50;
constexpr int kSpecialStitchTool = 55;

constexpr int kKeyResultCancelled = 13;
constexpr int kKeyResultFinished = 14;
constexpr int kKeyResultBackspace = 9;
constexpr int kKeyResultCtrl = 20;

constexpr UINT kIdCentreLabel = 3881;  // "圆心"
constexpr UINT kIdRadiusLabel = 3883;  // "半径"
constexpr UINT kIdCentreShort = 4147;
constexpr UINT kIdRadiusShort = 4149;
constexpr UINT kSpecialShapeCursor = 184;

bool HoldsCapture(CDrawingView& view) { return CWnd::GetCapture() == &view; }

void SuppressContextMenu() {
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

// Draws the circle once more into the window (XOR: shows or erases it).
void DrawCircle(CDrawingView& view, CCircle* circle) {
    if (!circle || !view.GetSafeHwnd()) return;
    CClientDC dc(&view);
    DrawContext ctx;
    view.PrepareDrawContext(ctx, &dc, 1, 0);
    circle->Draw(&ctx);
}

// Each call toggles the preview: one shows it, and a second with the same points erases it.
// Callers must therefore draw before they change the shape and again afterwards, or stale lines
// stay in the window.
void DrawSpecialShape(CDrawingView& view, CSpecialShape* shape) {
    if (!shape || !view.GetSafeHwnd()) return;
    CClientDC dc(&view);
    DrawContext ctx;
    view.PrepareDrawContext(ctx, &dc, 1, 0);
    shape->Draw(&ctx);
}

// The event point: the snapped one when the snap found one.
void EventPoint(CDrawingView& view, UINT flags, int x, int y, POINT& window, POINT& design) {
    // Both forms are taken from the snap state together, so they match; without a snap the design
    // point is computed from the mouse position.
    if (view.IsSnapped()) {
        window = view.m_snap.window;
        design = view.m_snap.design;
        return;
    }
    window = POINT{x, y};
    view.InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
}

// Sets the track's current point and scrolls at the window's edge; the
// anchor keeps its design point.
void TrackTo(CDrawingView& view, POINT window, POINT design) {
    TrackState& t = view.m_track;
    t.currentWindow = window;
    t.currentDesign = design;
    SIZE scrolled = {0, 0};
    // After a scroll the anchor's design point lies elsewhere in the window, so its window point
    // is shifted back by the scrolled amount. An anchor at x 200 with a scroll of 20 moves to 180.
    if (view.AutoScrollAtEdge(window.x, window.y, &scrolled)) {
        t.anchorWindow.x -= scrolled.cx;
        t.anchorWindow.y -= scrolled.cy;
    }
}

CString Length(double v) { return FormatDisplayLength(v, true); }

// Builds the text as label, centre in brackets, label and radius; the unit name stands once, at
// the end. Without a main frame the long labels are used.
CString CentreRadiusPrompt(const CCircle& c) {
    CMainFrame* frame = GetMainFrame();
    const bool abbreviated = frame && frame->IsStatusAbbreviation();
    return LoadResString(abbreviated ? kIdCentreShort : kIdCentreLabel, 0) + "(" + Length(c.m_cx) + "," +
           Length(c.m_cy) + ")," + LoadResString(abbreviated ? kIdRadiusShort : kIdRadiusLabel, 0) +
           Length(c.m_radius) + GetCurrentUnitName();
}

}  // namespace

// Frees only an input still unfinished when the state goes away. The finishing methods set these
// pointers to null first, so an object already handed on is not deleted here.
CDrawingView::ShapeToolState::~ShapeToolState() {
    delete starCircle;
    delete special;
}

// ---- star ---------------------------------------------------------------------

void CDrawingView::StarLButtonDown(UINT nFlags, int x, int y) {
    if (!CheckToolObjectTypeShown()) return;
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    // A reference to the state's pointer, so the assignment below stores the new circle for the
    // later messages. A null pointer means this is the first press.
    CCircle*& circle = m_shapeTool.starCircle;
    if (!circle) {
        // While the capture is already held without a circle, the press starts nothing.
        if (!HoldsCapture(*this)) {
            SetCapture();
            BeginRubberBand(static_cast<int>(nFlags), x, y, 1);
            const auto* model =
                dynamic_cast<const CCircle*>(GetObjectParamsIf(this).GetDefaultObject(CCircle::kTypeCode));
            circle = new CCircle(model);
            int index = 0;
            GetCurrentColorIndex(index);
            CCurve::SetStyleColor(circle->m_style, m_StitchObjOutlineCol, index);
            circle->m_style.role = kRoleOutline;
            circle->SetNodeEditMode(1);
            SetToolOverlayHidden(0);
        }
    } else if (m_track.released) {
        // This branch needs the button to have gone up since the first press, which StarLButtonUp
        // records. If the capture was lost meanwhile, the press only takes it back and the circle
        // stays open.
        if (!HoldsCapture(*this)) {
            SetCapture();
        } else {
            // This must run before the capture is released, since StarTrack without capture would
            // take it again and return. It moves the current point to the press, so the final
            // circle passes through that place and not the last mouse move.
            StarTrack(nFlags, x, y);
            ReleaseCapture();
            // Erases the preview while the circle still has the geometry it was drawn with; the
            // final geometry is set only after that.
            if (m_track.shown) DrawCircle(*this, circle);
            m_track.shown = 0;
            const POINT c = m_track.anchorDesign;
            const POINT p = m_track.currentDesign;
            circle->SetFromCentreAndPoint(c.x, c.y, p.x, p.y);
            circle->SetStartAngleFromPoint(p.x, p.y);
            EndStarInput();
        }
    }
    SetSnapHold(1);
}

void CDrawingView::StarLButtonUp(UINT, int, int) {
    if (!m_shapeTool.starCircle) return;
    // Until this flag is set, further left presses are ignored, so the press that placed the
    // centre cannot also fix the radius.
    if (HoldsCapture(*this)) m_track.released = 1;
    else SetCapture();
}

// Returns 1 when the release was used up by a running input. The circle is kept: the right button
// does not end a star.
int CDrawingView::StarRButtonUp(UINT, int, int) {
    if (!m_shapeTool.starCircle) return 0;
    if (HoldsCapture(*this)) {
        SuppressContextMenu();
        return 1;
    }
    SetCapture();
    return 0;
}

void CDrawingView::StarTrack(UINT nFlags, int x, int y) {
    SetSnapHold(1);
    CCircle* circle = m_shapeTool.starCircle;
    if (!circle) return;
    if (!HoldsCapture(*this)) {
        SetCapture();
        return;
    }
    POINT window{}, design{};
    EventPoint(*this, nFlags, x, y, window, design);
    TrackTo(*this, window, design);
    TrackState& t = m_track;
    // The old circle is erased before its radius changes. On the first move nothing has been drawn
    // yet, shown is 0 and the erasing call is skipped.
    if (t.shown) DrawCircle(*this, circle);
    t.shown = 1;
    t.previousWindow = t.currentWindow;
    t.previousDesign = t.currentDesign;
    circle->SetCentreAndRadius(t.anchorDesign.x, t.anchorDesign.y, t.currentDesign.x, t.currentDesign.y);
    circle->SetStartAngleFromPoint(t.currentDesign.x, t.currentDesign.y);
    DrawCircle(*this, circle);
    SetToolPromptAt(CentreRadiusPrompt(*circle), t.currentDesign.x, t.currentDesign.y);
}

void CDrawingView::StarKeyDown(UINT nChar, UINT, UINT) {
    CCircle*& circle = m_shapeTool.starCircle;
    if (!circle) return;
    if (!HoldsCapture(*this)) {
        SetCapture();
        return;
    }
    // Esc is the only key acted on. The preview has to be erased before the circle is deleted,
    // because erasing draws the circle itself.
    if (nChar != VK_ESCAPE) return;
    m_nKeyResult = kKeyResultCancelled;
    ReleaseCapture();
    if (m_track.shown) DrawCircle(*this, circle);
    delete circle;
    circle = nullptr;
    SetToolOverlayHidden(1);
    BeginRubberBand(0, 0, 0, 0);
    // The circle is already gone, so this call finds null and returns 0 without building a star.
    EndStarInput();
}

// Returns 1 when there was a circle to finish, even if the star made from it was dropped, and 0
// when there was none.
int CDrawingView::EndStarInput() {
    if (GetSafeHwnd() && HoldsCapture(*this)) ReleaseCapture();
    CCircle* circle = m_shapeTool.starCircle;
    if (!circle) return 0;
    // The state lets go of the circle before it is passed to the star, so neither a nested call
    // nor the state's destructor can reach it again.
    m_shapeTool.starCircle = nullptr;
    SetToolOverlayHidden(1);
    circle->FinishInput();
    const auto* model = dynamic_cast<const CAstroidShape*>(GetObjectParamsIf(this).GetDefaultObject(CAstroidShape::kType));
    auto* star = model ? new CAstroidShape(*model) : new CAstroidShape;
    // The slot is taken by reference: whatever object it held is deleted, and the new star takes
    // its place.
    CObject*& slot = PunchSlot(CAstroidShape::kType);
    delete slot;
    slot = star;
    star->AddGuide(circle, kRoleOutline);
    // A star that ended up without an outline guide is deleted, and the input is closed with a
    // null object and 0 instead of inserting an empty star.
    if (star->CountGuidesOfRole(kRoleOutline) > 0) {
        FinishStitchInput(slot, 1);
    } else {
        delete slot;
        slot = nullptr;
        FinishStitchInput(slot, 0);
    }
    m_track.shown = 0;
    return 1;
}

// ---- special shapes -------------------------------------------------------------

void CDrawingView::SpecialShapeLButtonDown(UINT nFlags, int x, int y) {
    if (!CheckToolObjectTypeShown()) return;
    // The dialog has to come before the snap test, because a confirmed dialog stores its point in
    // the snap state. The test then picks up the typed point in place of the mouse position.
    const int dialog = EnterPointByDialog(x, y, nullptr);
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    CSpecialShape*& shape = m_shapeTool.special;
    if (!shape) {
        // With the capture already held and no shape, the press begins nothing.
        if (HoldsCapture(*this)) {
            SetSnapHold(1);
            return;
        }
        SetCapture();
        BeginRubberBand(static_cast<int>(nFlags), x, y, 1);
        const bool stitchTool = m_nTool == kSpecialStitchTool;
        // Tool 55 asks for default 1 and tool 54 for default 0. The shape is a copy, so the input
        // does not alter the stored default; without one, a fresh shape is given the mode that
        // fits the tool.
        const CSpecialShape* model = GetObjectParamsIf(this).GetSpecialShapeDefault(stitchTool ? 1 : 0);
        if (model) {
            shape = new CSpecialShape(*model);
        } else {
            shape = new CSpecialShape;
            shape->m_nMode = stitchTool ? CSpecialShape::kStitchMode : CSpecialShape::kVectorMode;
        }
        // The special-arc commands choose tool 54's kind.
        if (!stitchTool) shape->m_nKind = m_nSpecialArcKind;
        int index = 0;
        COLORREF colour = 0;
        // Colour and index are set together, and only when both lookups succeed. Otherwise the
        // index becomes 0 and the colour stays as the copied or new shape had it.
        if (GetCurrentColorIndex(index) && GetCurrentThreadColor(colour)) {
            shape->m_color = colour;
            shape->m_nColorIndex = index;
        } else {
            shape->m_nColorIndex = 0;
        }
        // The anchor set by BeginRubberBand is the first fixed point. The count is 1 with no
        // rubber point, so the next move appends one.
        shape->m_points[0] = m_track.anchorDesign;
        shape->m_nPointCount = 1;
        m_shapeTool.rubber = 0;
        // Shown first: the preview does not draw itself while the overlays
        // are hidden, and the XOR pairs that follow must find it drawn.
        SetToolOverlayHidden(0);
        DrawSpecialShape(*this, shape);
        // A point given in the coordinates dialog counts as pressed and
        // released.
        if (dialog != 0) {
            if (HoldsCapture(*this)) m_track.released = 1;
            else SetCapture();
        }
    } else if (m_track.released) {
        if (!HoldsCapture(*this)) {
            SetCapture();
            return;
        }
        // The move step places a point exactly at the press, and clearing rubber then makes it
        // fixed. With A fixed and a rubber point, the count is 2; the press sets the second point
        // and the count stays 2. The next move appends a third.
        SpecialShapeMouseMove(nFlags, x, y);
        m_shapeTool.rubber = 0;
        // Completeness is asked only after rubber is cleared, so the point just pressed counts as
        // fixed. Finishing deletes the shape and sets this pointer to null; it must not be used
        // afterwards.
        if (shape && shape->IsComplete(0)) SpecialShapeFinish(0);
    }
    SetSnapHold(1);
}

void CDrawingView::SpecialShapeLButtonUp(UINT, int, int) {
    if (!m_shapeTool.special) return;
    if (HoldsCapture(*this)) m_track.released = 1;
    else SetCapture();
}

// The count includes the rubber point, which is always the last one. A move overwrites that point
// when there is one and appends it otherwise.
void CDrawingView::SpecialShapeMouseMove(UINT nFlags, int x, int y) {
    SetSnapHold(1);
    CSpecialShape* shape = m_shapeTool.special;
    if (!shape) return;
    if (!HoldsCapture(*this)) {
        SetCapture();
        return;
    }
    // Tells the Ctrl handling that the mouse step has run since the key went down.
    m_shapeTool.moved = 1;
    POINT window{}, design{};
    EventPoint(*this, nFlags, x, y, window, design);
    int& count = shape->m_nPointCount;
    int& rubber = m_shapeTool.rubber;
    // With a rubber point, index count - 1 is the moving point and count - 2 the last fixed one:
    // at a count of 3 those are points 2 and 1. A move that only now appends the rubber point is
    // not aligned.
    if (GetKeyState(VK_CONTROL) < 0 && rubber && count > 1) {
        // Ctrl keeps the rubber segment on a multiple of 45 degrees.
        const POINT from = shape->m_points[count - 2];
        const POINT off = SnapOffsetTo45Degrees(from.x, from.y, design.x, design.y);
        design = POINT{from.x + off.x, from.y + off.y};
    }
    TrackTo(*this, window, design);
    m_track.previousWindow = m_track.currentWindow;
    m_track.previousDesign = m_track.currentDesign;
    const POINT p = m_track.currentDesign;
    const bool hasRubber = rubber && count > 0;
    // An unchanged point returns before any drawing, which spares a needless erase and redraw.
    if (hasRubber && shape->m_points[count - 1].x == p.x && shape->m_points[count - 1].y == p.y) return;
    // Guards the append below against writing beyond the last allowed point. A rubber point
    // already in the list can still be moved at the maximum count.
    if (!hasRubber && count >= CSpecialShape::kMaxPoints) return;
    DrawSpecialShape(*this, shape);
    if (hasRubber) {
        shape->m_points[count - 1] = p;
    } else {
        shape->m_points[count++] = p;
        rubber = 1;
    }
    DrawSpecialShape(*this, shape);
}

namespace {

// Re-runs the move step where the pointer stands.
void MoveAtCursor(CDrawingView& view) {
    // A key message carries no mouse position, so the pointer is read and converted to client
    // coordinates. Passing 0 as flags does not hide Ctrl, because the move step asks GetKeyState
    // for it.
    POINT at{};
    GetCursorPos(&at);
    view.ScreenToClient(&at);
    view.SpecialShapeMouseMove(0, at.x, at.y);
}

}  // namespace

void CDrawingView::SpecialShapeKeyDown(UINT nChar, UINT, UINT) {
    CSpecialShape* shape = m_shapeTool.special;
    if (!shape) return;
    // A key that finds the capture lost only restores it; even Esc then has to be pressed again.
    if (!HoldsCapture(*this)) {
        SetCapture();
        return;
    }
    int& count = shape->m_nPointCount;
    const int rubber = m_shapeTool.rubber;
    switch (nChar) {
    case VK_ESCAPE:
        m_nKeyResult = kKeyResultCancelled;
        SpecialShapeFinish(1);
        break;
    case VK_RETURN:
        m_nKeyResult = kKeyResultFinished;
        SpecialShapeFinish(0);
        break;
    case VK_BACK:
        m_nKeyResult = kKeyResultBackspace;
        // With a single fixed point left, that is a count of 1, or 2 with the rubber point,
        // nothing would remain to continue from, so Backspace cancels the input.
        if (count < 2 || (count == 2 && rubber)) {
            SpecialShapeFinish(1);
            break;
        }
        DrawSpecialShape(*this, shape);
        // The last fixed point goes; the rubber point takes its number.
        if (rubber) shape->m_points[count - 2] = shape->m_points[count - 1];
        // With A and B fixed and rubber point R, the count is 3; R has moved to index 1 and the
        // count drops to 2, leaving A and R. Without a rubber point the last fixed point simply
        // falls off the end.
        --count;
        DrawSpecialShape(*this, shape);
        break;
    case VK_CONTROL:
        if (!rubber || count <= 1) break;
        m_nKeyResult = kKeyResultCtrl;
        // Aligns the segment at once, without waiting for the mouse to move.
        MoveAtCursor(*this);
        // Must follow the step above, which sets moved to 1 itself. Cleared here, it shows at key
        // release whether a real move came in between.
        m_shapeTool.moved = 0;
        break;
    default: break;
    }
}

void CDrawingView::SpecialShapeKeyUp(UINT nChar, UINT, UINT) {
    const CSpecialShape* shape = m_shapeTool.special;
    // Re-runs the step only if the mouse stood still while Ctrl was down, so the segment returns
    // to the pointer. After a move nothing happens here, and the next move places the point
    // freely.
    if (nChar != VK_CONTROL || !shape || !m_shapeTool.rubber || shape->m_nPointCount < 2 || m_shapeTool.moved) return;
    MoveAtCursor(*this);
}

void CDrawingView::SpecialShapeRButtonDown(UINT, int, int) {
    const CSpecialShape* shape = m_shapeTool.special;
    if (!shape) return;
    // A shape that has enough points is finished, any other is cancelled. The shape is deleted in
    // this call either way, so it must not be read afterwards.
    SpecialShapeFinish(shape->IsComplete(1) ? 0 : 1);
    SuppressContextMenu();
}

int CDrawingView::SpecialShapeRButtonUp(UINT, int, int) {
    // When the right press has already ended the input there is no shape left and this returns 0;
    // the press itself has suppressed the menu.
    if (!m_shapeTool.special) return 0;
    if (HoldsCapture(*this)) {
        SuppressContextMenu();
        return 1;
    }
    SetCapture();
    return 0;
}

// Takes the shape out of the state into a local owner, so it is freed on return whether the input
// was finished or cancelled. A call without a shape returns 0 and does no further work.
int CDrawingView::SpecialShapeFinish(int cancel) {
    if (GetSafeHwnd() && HoldsCapture(*this)) ReleaseCapture();
    std::unique_ptr<CSpecialShape> shape(m_shapeTool.special);
    if (!shape) return 0;
    m_shapeTool.special = nullptr;
    // Erases the preview while the rubber point is still counted, since the erasing draw must
    // match what is on the window.
    DrawSpecialShape(*this, shape.get());
    int result = 0;
    if (!cancel) {
        // The rubber point was never pressed and is left out of the figure: a count of 3 with a
        // rubber point becomes 2.
        if (m_shapeTool.rubber && shape->m_nPointCount > 1) --shape->m_nPointCount;
        m_shapeTool.rubber = 0;
        std::vector<CObject*> made = shape->BuildInsertion(GetObjectParamsIf(this));
        // In vector mode the results of the insertions are combined into the return value. In
        // stitch mode the objects go through FinishStitchInput and the return value stays 0.
        if (shape->m_nMode == CSpecialShape::kVectorMode) {
            for (CObject* obj : made) result |= InsertNewObject(obj, 1);
        } else {
            for (CObject* obj : made) FinishStitchInput(obj, 1);
        }
    }
    m_shapeTool.rubber = 0;
    SetToolOverlayHidden(1);
    InitTrackState(m_track, 0, 0, 0, 0);
    return result;
}

// ---- the rows -------------------------------------------------------------------

namespace {

void DrawOverlay(CDrawingView& view, CDC* dc) {
    if (!dc) return;
    DrawContext ctx;
    view.PrepareDrawContext(ctx, dc, 1, 0);
    // Draws the preview of the running input into the given device context. The star is drawn only
    // while shown is set, so the erase in the next StarTrack finds it there; a special shape is
    // drawn whenever one exists.
    if (view.m_nTool == kStarTool) {
        if (view.m_shapeTool.starCircle && view.m_track.shown) view.m_shapeTool.starCircle->Draw(&ctx);
    } else if (view.m_shapeTool.special) {
        view.m_shapeTool.special->Draw(&ctx);
    }
}

// There is no right-press or key-release handler in this row; a running star ends by the second
// left press or Esc.
ToolRow StarRow() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.StarLButtonDown(f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.StarLButtonUp(f, p.x, p.y); };
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.StarRButtonUp(f, p.x, p.y); };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.StarTrack(f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.StarKeyDown(k, r, f); };
    row.drawOverlay = &DrawOverlay;
    return row;
}

ToolRow SpecialShapeRow() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.SpecialShapeLButtonDown(f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.SpecialShapeLButtonUp(f, p.x, p.y); };
    row.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.SpecialShapeRButtonDown(f, p.x, p.y); };
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.SpecialShapeRButtonUp(f, p.x, p.y); };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.SpecialShapeMouseMove(f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.SpecialShapeKeyDown(k, r, f); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.SpecialShapeKeyUp(k, r, f); };
    row.setCursor = [](CDrawingView&, UINT) {
        HCURSOR c = LoadCursorResource(kSpecialShapeCursor);
        // Returning 0 reports that no cursor was set, which happens when the resource cannot be
        // loaded.
        if (!c) return 0;
        ::SetCursor(c);
        return 1;
    };
    row.drawOverlay = &DrawOverlay;
    return row;
}

}  // namespace

// The special arc and tool 55 get the same handlers. What sets them apart is read from m_nTool at
// the first press, when the shape's default is chosen.
void RegisterSpecialShapeToolRows() {
    RegisterToolRow(kStarTool, StarRow());
    RegisterToolRow(toolid::kSpecialArc, SpecialShapeRow());
    RegisterToolRow(kSpecialStitchTool, SpecialShapeRow());
}
