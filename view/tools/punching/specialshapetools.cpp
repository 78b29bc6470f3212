// The star tool and the special-shape tools: their presses, moves and keys.
#include "view/tools/punching/specialshapetools.h"

#include <vector>

#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "view/tools/punching/punchinput.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

constexpr int kStarTool = 50;
constexpr int kSpecialStitchTool = 55;

constexpr int kShapeKeyCancelled = 13;
constexpr int kShapeKeyFinished = 14;
constexpr int kShapeKeyBackspace = 9;
constexpr int kShapeKeyCtrl = 20;

constexpr UINT kIdCentreLabel = 3881;  // "圆心"
constexpr UINT kIdRadiusLabel = 3883;  // "半径"
constexpr UINT kIdCentreShort = 4147;
constexpr UINT kIdRadiusShort = 4149;
constexpr int kSpecialShapeCursor = 184;

// The start of a drag: the snapped point of the press, else the snap
// point near it, else the press's own point.
ShapeToolBand StartShapeBand(CToolContext& ctx, UINT flags, POINT client) {
    ShapeToolBand band;
    POINT window = client;
    POINT design = ctx.ToDesign(flags, client);
    // Without a document there is nothing to snap to, and the press's own point stands.
    if (ctx.Document()) {
        POINT snappedDesign{}, snappedWindow{};
        POINT found{};
        if (ctx.Snapped(snappedDesign, snappedWindow)) {
            window = snappedWindow;
            design = snappedDesign;
        } else if (ctx.FindSnap(flags, client, found)) {
            design = found;
            // The window point is recomputed from the found design point, so that both still name
            // the same place.
            window = ctx.ToClient(found);
        }
    }
    // Anchor and current point start out equal, and released starts as false, since the button is
    // still down.
    band.anchorWindow = band.currentWindow = window;
    band.anchorDesign = band.currentDesign = design;
    return band;
}

// The event point: the snapped one when the snap found one.
void ShapeEventPoint(CToolContext& ctx, UINT flags, POINT client, POINT& window, POINT& design) {
    POINT snappedWindow{};
    // Snapped writes straight into the caller's design point; if it fails, the point is set again
    // from the event below.
    if (ctx.Snapped(design, snappedWindow)) {
        window = snappedWindow;
        return;
    }
    window = client;
    design = ctx.ToDesign(flags, client);
}

// The band's current point; the window scrolls at its edge and the anchor
// keeps its design point.
void TrackShapeBand(CToolContext& ctx, ShapeToolBand& band, POINT window, POINT design) {
    band.currentWindow = window;
    band.currentDesign = design;
    const SIZE scrolled = ctx.AutoScroll(window);
    // Scrolling moves the picture under a fixed window position. If the window scrolls by cx = 10,
    // an anchor at x = 200 is now seen at 190, while anchorDesign stays as it is.
    band.anchorWindow.x -= scrolled.cx;
    band.anchorWindow.y -= scrolled.cy;
}

CString ShapeLength(double v) { return FormatDisplayLength(v, true); }

// Gives label(x,y),label and radius, with the unit name once at the end for all three lengths.
CString CentreRadiusPrompt(const CCircle& c, bool abbreviated) {
    return LoadResString(abbreviated ? kIdCentreShort : kIdCentreLabel, 0) + "(" + ShapeLength(c.m_cx) + "," +
           ShapeLength(c.m_cy) + ")," + LoadResString(abbreviated ? kIdRadiusShort : kIdRadiusLabel, 0) +
           ShapeLength(c.m_radius) + GetCurrentUnitName();
}

}  // namespace

// ---- star ---------------------------------------------------------------------

CStarTool::CStarTool(CToolContext& context) : CTool(context) {}

CStarTool::~CStarTool() = default;

// Draws the circle once more into the window (inverted: shows or erases it).
void CStarTool::DrawCircle() {
    CCircle* circle = m_circle.get();
    if (circle) m_ctx.DrawOverlay([circle](DrawContext* dc) { circle->Draw(dc); });
}

// Takes both presses. The first, with no circle and no capture, fixes the centre; the second,
// accepted once the button has been released, fixes the radius and ends the input. Any other press
// just holds the snap.
void CStarTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.CanCreateObjects()) return;
    if (!m_circle) {
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            m_band = StartShapeBand(m_ctx, flags, client);
            m_shown = false;
            const auto* model =
                dynamic_cast<const CCircle*>(m_ctx.ObjectParams().GetDefaultObject(CCircle::kTypeCode));
            m_circle = std::make_unique<CCircle>(model);
            int index = 0;
            COLORREF colour = 0;
            m_ctx.CurrentColour(index, colour);
            CCurve::SetStyleColor(m_circle->m_style, m_StitchObjOutlineCol, index);
            m_circle->m_style.role = kRoleOutline;
            m_circle->SetNodeEditMode(1);
            m_ctx.ShowOverlay(true);
        }
    } else if (m_band.released) {
        // If the capture was lost in between, this press merely takes it back; the radius is fixed
        // by the next one.
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
        } else {
            // Runs the move step for the press point first, so currentDesign is where the button
            // went down and not where the last move was.
            OnMove(flags, client);
            m_ctx.ReleaseCapture();
            // The circle must be erased with the geometry it was drawn with, so this comes before
            // the final values are set.
            if (m_shown) DrawCircle();
            m_shown = false;
            const POINT c = m_band.anchorDesign;
            const POINT p = m_band.currentDesign;
            m_circle->SetFromCentreAndPoint(c.x, c.y, p.x, p.y);
            m_circle->SetStartAngleFromPoint(p.x, p.y);
            End();
        }
    }
    m_ctx.HoldSnap();
}

void CStarTool::OnRelease(UINT, POINT) {
    if (!m_circle) return;
    // Without the capture the release does not count: released stays false, and a further click is
    // needed before a press can fix the radius.
    if (m_ctx.HasCapture()) m_band.released = true;
    else m_ctx.Capture();
}

// A right click neither ends nor drops the circle. While the capture is held it is swallowed with
// 1; otherwise the capture is taken back and 0 returned.
int CStarTool::OnRightRelease(UINT, POINT) {
    if (!m_circle) return 0;
    if (m_ctx.HasCapture()) {
        m_ctx.KeepContextMenuAway();
        return 1;
    }
    m_ctx.Capture();
    return 0;
}

void CStarTool::OnMove(UINT flags, POINT client) {
    m_ctx.HoldSnap();
    if (!m_circle) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    POINT window{}, design{};
    ShapeEventPoint(m_ctx, flags, client, window, design);
    TrackShapeBand(m_ctx, m_band, window, design);
    // Drawing is inverted, so a second pass over the same circle removes it. The old circle goes
    // before its geometry changes, then the new one is drawn. On the first move nothing is on the
    // screen yet, and m_shown prevents a stray draw.
    if (m_shown) DrawCircle();
    m_shown = true;
    const POINT a = m_band.anchorDesign;
    const POINT p = m_band.currentDesign;
    m_circle->SetCentreAndRadius(a.x, a.y, p.x, p.y);
    m_circle->SetStartAngleFromPoint(p.x, p.y);
    DrawCircle();
    m_ctx.SetPromptAt(CentreRadiusPrompt(*m_circle, m_ctx.AbbreviatedPrompts()), p);
}

void CStarTool::OnKeyDown(UINT key, UINT, UINT) {
    if (!m_circle) return;
    // A key that arrives without the capture only restores it. Even Esc has to be pressed again
    // then.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    if (key != VK_ESCAPE) return;
    m_ctx.SetKeyResult(kShapeKeyCancelled);
    Cancel();
}

void CStarTool::Cancel() {
    m_ctx.ReleaseCapture();
    if (!m_circle) return;
    // Erased while the circle still exists and the overlay is still on; after the reset DrawCircle
    // would do nothing and the inverted circle would remain in the window.
    if (m_shown) DrawCircle();
    m_circle.reset();
    m_ctx.ShowOverlay(false);
    m_band = ShapeToolBand{};
    m_shown = false;
}

// Turns the circle into a star stitch. The band is left as it is, since the next first press
// replaces it completely.
void CStarTool::End() {
    m_ctx.ReleaseCapture();
    if (!m_circle) return;
    m_ctx.ShowOverlay(false);
    m_shown = false;
    m_circle->FinishInput();
    const auto* model = dynamic_cast<const CAstroidShape*>(m_ctx.ObjectParams().GetDefaultObject(CAstroidShape::kType));
    auto* star = model ? new CAstroidShape(*model) : new CAstroidShape;
    // The slot belongs to the shared punch state, so an object left there from before is deleted
    // first. The reference lets the code below clear the slot itself.
    CObject*& slot = m_ctx.Punch().Slot(CAstroidShape::kType);
    delete slot;
    slot = star;
    // Ownership of the circle passes to the star here. m_circle is null from now on, which puts
    // the tool back to idle.
    star->AddGuide(m_circle.release(), kRoleOutline);
    if (star->CountGuidesOfRole(kRoleOutline) > 0) {
        m_ctx.FinishStitchObject(slot, true);
    } else {
        // If the star kept no outline it is deleted, and the slot is cleared before the finishing
        // call so that it does not point to a deleted object.
        delete slot;
        slot = nullptr;
        m_ctx.FinishStitchObject(slot, false);
    }
}

void CStarTool::PaintOverlay(CDC* dc) {
    CCircle* circle = m_circle.get();
    // Paints the circle again only if it counts as drawn. A repaint thus agrees with m_shown, and
    // the next inverted draw erases it as expected.
    if (!dc || !circle || !m_shown) return;
    m_ctx.DrawOverlay([circle](DrawContext* ctx) { circle->Draw(ctx); }, dc);
}

// ---- special shapes -------------------------------------------------------------

CSpecialShapeTool::CSpecialShapeTool(CToolContext& context, bool stitchTool)
    : CTool(context), m_stitchTool(stitchTool) {}

CSpecialShapeTool::~CSpecialShapeTool() = default;

// Inverted like the star's circle, but with no shown flag: from the first press to Finish the
// shape counts as drawn. Every change to its points therefore needs one call before and one after
// it.
void CSpecialShapeTool::DrawShape() {
    CSpecialShape* shape = m_shape.get();
    if (shape) m_ctx.DrawOverlay([shape](DrawContext* dc) { shape->Draw(dc); });
}

void CSpecialShapeTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.CanCreateObjects()) return;
    // The first point: typed, else the snapped point, else the snap point
    // near the press, else the press's own; a later one: typed, else
    // snapped, else the press's. A cancelled dialog leaves the press a click.
    const bool starts = !m_shape && !m_ctx.HasCapture();
    CToolContext::PressedPoint pressed;
    const int dialog = m_ctx.PressPoint(flags, client, nullptr, pressed, starts ? CToolContext::kPressFindNear : 0u);
    if (!m_shape) {
        // No shape, yet the capture is held: the press starts nothing.
        if (!starts) {
            m_ctx.HoldSnap();
            return;
        }
        m_ctx.Capture();
        m_band = ShapeToolBand{};
        m_band.anchorWindow = m_band.currentWindow = pressed.client;
        m_band.anchorDesign = m_band.currentDesign = pressed.design;
        const CSpecialShape* model = m_ctx.ObjectParams().GetSpecialShapeDefault(m_stitchTool ? 1 : 0);
        if (model) {
            // The default holds the kind its commands and the bar chose.
            m_shape = std::make_unique<CSpecialShape>(*model);
        } else {
            m_shape = std::make_unique<CSpecialShape>();
            // Without a default the mode follows from the tool. The arc tool also takes its kind
            // from the context; the stitch tool keeps the kind the new shape was constructed with.
            m_shape->m_nMode = m_stitchTool ? CSpecialShape::kStitchMode : CSpecialShape::kVectorMode;
            if (!m_stitchTool) m_shape->m_nKind = m_ctx.SpecialArcKind();
        }
        int index = 0;
        COLORREF colour = 0;
        if (m_ctx.CurrentColour(index, colour)) {
            m_shape->m_color = colour;
            m_shape->m_nColorIndex = index;
        } else {
            m_shape->m_nColorIndex = 0;
        }
        // One fixed point and no rubber point: the first Follow will append the second point
        // instead of moving this one.
        m_shape->m_points[0] = m_band.anchorDesign;
        m_shape->m_nPointCount = 1;
        m_rubber = false;
        // Shown first: the preview does not draw itself while the overlays
        // are hidden, and the inverted pairs that follow must find it drawn.
        m_ctx.ShowOverlay(true);
        DrawShape();
        // A point given in the coordinates dialog counts as pressed and
        // released.
        if (dialog != 0) {
            if (m_ctx.HasCapture()) m_band.released = true;
            else m_ctx.Capture();
        }
    } else if (m_band.released) {
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return;
        }
        m_ctx.HoldSnap();
        // Follow puts the rubber point on the press, or appends a point if there was no move in
        // between. Clearing m_rubber then fixes it. Example: one point, a move makes two, the
        // press fixes the second, the next move appends a third.
        Follow(pressed.client, pressed.design);
        m_rubber = false;
        // Finish empties m_shape, so nothing below may use the shape.
        if (m_shape && m_shape->IsComplete(0)) Finish(false);
    }
    m_ctx.HoldSnap();
}

void CSpecialShapeTool::OnRelease(UINT, POINT) {
    if (!m_shape) return;
    if (m_ctx.HasCapture()) m_band.released = true;
    else m_ctx.Capture();
}

void CSpecialShapeTool::OnMove(UINT flags, POINT client) {
    m_ctx.HoldSnap();
    CSpecialShape* shape = m_shape.get();
    if (!shape) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    POINT window{}, design{};
    ShapeEventPoint(m_ctx, flags, client, window, design);
    Follow(window, design);
}

// Needs a shape; both callers check for one. The band is updated even when the point turns out
// unchanged or the shape is full.
void CSpecialShapeTool::Follow(POINT window, POINT design) {
    CSpecialShape* shape = m_shape.get();
    m_moved = true;
    int& count = shape->m_nPointCount;
    if (GetKeyState(VK_CONTROL) < 0 && m_rubber && count > 1) {
        // Ctrl keeps the rubber segment on a multiple of 45 degrees.
        const POINT from = shape->m_points[count - 2];
        const POINT off = m_ctx.SnapOffsetTo45(from, design);
        design = POINT{from.x + off.x, from.y + off.y};
    }
    TrackShapeBand(m_ctx, m_band, window, design);
    const POINT p = m_band.currentDesign;
    const bool hasRubber = m_rubber && count > 0;
    // An unchanged point needs no redraw, and returning here avoids flicker from a useless
    // inverted pair.
    if (hasRubber && shape->m_points[count - 1].x == p.x && shape->m_points[count - 1].y == p.y) return;
    // Appending would write past the point array; a rubber point may still move when the shape is
    // full.
    if (!hasRubber && count >= CSpecialShape::kMaxPoints) return;
    DrawShape();
    if (hasRubber) {
        shape->m_points[count - 1] = p;
    } else {
        shape->m_points[count++] = p;
        m_rubber = true;
    }
    DrawShape();
}

void CSpecialShapeTool::MoveAtPointer() { OnMove(0, m_ctx.ToClient(m_ctx.PointerDesign())); }

void CSpecialShapeTool::OnKeyDown(UINT key, UINT, UINT) {
    CSpecialShape* shape = m_shape.get();
    if (!shape) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    // A reference into the shape: after Finish has destroyed the shape it must not be touched, so
    // those cases leave the switch at once.
    int& count = shape->m_nPointCount;
    switch (key) {
    case VK_ESCAPE:
        m_ctx.SetKeyResult(kShapeKeyCancelled);
        Finish(true);
        break;
    case VK_RETURN:
        m_ctx.SetKeyResult(kShapeKeyFinished);
        Finish(false);
        break;
    case VK_BACK:
        m_ctx.SetKeyResult(kShapeKeyBackspace);
        // With one fixed point, with or without a rubber point, taking it back would leave
        // nothing, so Backspace drops the whole shape.
        if (count < 2 || (count == 2 && m_rubber)) {
            Finish(true);
            break;
        }
        // Erased with the old points, drawn again with the new ones. Example: fixed A and B with
        // rubber R become A and R; without a rubber point A and B become A.
        DrawShape();
        // The last fixed point goes; the rubber point takes its number.
        if (m_rubber) shape->m_points[count - 2] = shape->m_points[count - 1];
        --count;
        DrawShape();
        break;
    case VK_CONTROL:
        if (!m_rubber || count <= 1) break;
        m_ctx.SetKeyResult(kShapeKeyCtrl);
        MoveAtPointer();
        // MoveAtPointer ends in Follow, which sets m_moved, so the flag has to be cleared after it
        // and not before.
        m_moved = false;
        break;
    default: break;
    }
}

void CSpecialShapeTool::OnKeyUp(UINT key, UINT, UINT) {
    // Letting go of Ctrl without having moved repeats the move at the pointer, now unconstrained.
    // If the pointer moved while Ctrl was down, the point stays where it is until the next move.
    if (key != VK_CONTROL || !m_shape || !m_rubber || m_shape->m_nPointCount < 2 || m_moved) return;
    MoveAtPointer();
}

void CSpecialShapeTool::OnRightPress(UINT, POINT) {
    if (!m_shape) return;
    // The right press ends the shape in either case: inserted if IsComplete(1) accepts it, dropped
    // if not. The release that follows finds no shape and returns 0, so the menu is kept away
    // here.
    Finish(!m_shape->IsComplete(1));
    m_ctx.KeepContextMenuAway();
}

int CSpecialShapeTool::OnRightRelease(UINT, POINT) {
    if (!m_shape) return 0;
    if (m_ctx.HasCapture()) {
        m_ctx.KeepContextMenuAway();
        return 1;
    }
    m_ctx.Capture();
    return 0;
}

void CSpecialShapeTool::Cancel() { Finish(true); }

// Common end of all paths. Without a shape it does no more than release the capture, so a second
// call changes nothing else.
void CSpecialShapeTool::Finish(bool cancel) {
    m_ctx.ReleaseCapture();
    if (!m_shape) return;
    // Last half of the inverted pair; it has to come while m_shape still holds the shape.
    DrawShape();
    // Moved into a local so that the tool is already idle while the objects are inserted. The
    // shape itself is destroyed when this function returns.
    std::unique_ptr<CSpecialShape> shape = std::move(m_shape);
    if (!cancel) {
        // A rubber point was never fixed by a press and does not go into the result: Enter with
        // two fixed points and a rubber point builds from two.
        if (m_rubber && shape->m_nPointCount > 1) --shape->m_nPointCount;
        m_rubber = false;
        std::vector<CObject*> made = shape->BuildInsertion(m_ctx.ObjectParams());
        if (shape->m_nMode == CSpecialShape::kVectorMode) {
            for (CObject* obj : made) m_ctx.InsertObject(obj, true);
        } else {
            for (CObject* obj : made) m_ctx.FinishStitchObject(obj, true);
        }
    }
    m_rubber = false;
    m_ctx.ShowOverlay(false);
    m_band = ShapeToolBand{};
}

void CSpecialShapeTool::PaintOverlay(CDC* dc) {
    CSpecialShape* shape = m_shape.get();
    // No shown flag to test here: as long as there is a shape, it belongs on the screen.
    if (!dc || !shape) return;
    m_ctx.DrawOverlay([shape](DrawContext* ctx) { shape->Draw(ctx); }, dc);
}

int CSpecialShapeTool::SetCursor() { return m_ctx.ShowCursor(kSpecialShapeCursor); }

void RegisterSpecialShapeTools() {
    RegisterToolClass(kStarTool, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CStarTool>(context);
    });
    // Tools 54 and 55 share one class; the flag alone tells them apart.
    RegisterToolClass(toolid::kSpecialArc, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CSpecialShapeTool>(context, false);
    });
    RegisterToolClass(kSpecialStitchTool, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CSpecialShapeTool>(context, true);
    });
}
