// Line and point input: the line tool 36 and the point tool 37 of the view,
// and the same inputs where a line or point becomes a guide of the stitch
// object being punched (modes 2-4) or the reference line of a new motif
// (modes 5 and 6). A line is made by press, release, press, release; a
// point by one click.
#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/shapes/crossshape.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/nodeinput.h"
#include "view/tooltable.h"

// The tools' cursor resources (navigationtools.cpp).
int ShowToolCursorResource(int id);

namespace {

// Runs line and point input for the view's own tools and for guides and motif reference lines, the
// mode deciding colour, role and who gets the result. The object under input sits in m_linePoint,
// m_track.released tells the first press from the next, and m_bRubberNode says that the last point
// still follows the pointer. Drawing is by inversion, so each change is framed by two equal
// drawing calls. LineFinish and PointFinish end the input and settle who owns the object.
constexpr int kModeOwnTool = 1;
constexpr int kModeStitchInput = 2;
constexpr int kModeAnyCapture = 3;
constexpr int kModeGuideInput = 4;
constexpr int kModeMotifFirst = 5;
constexpr int kModeMotifLast = 6;

// None means no input was under way or begun, ended that it closed without an object, done that
// the object was accepted, and goes on that more events are expected.
constexpr int kResultNone = 0;
constexpr int kResultEnded = 1;
constexpr int kResultDone = 2;
constexpr int kResultGoesOn = 3;

// Stored in m_nKeyResult and not key codes: 13 stands for Esc here, although VK_RETURN has the
// same value.
constexpr int kKeyEsc = 13;
constexpr int kKeyEnter = 14;
constexpr int kKeySnap45 = 20;


constexpr int kCursorLine = 183;
constexpr int kCursorPoint = 184;


// The ranges do not overlap: 2, 3 and 4 are guides, 5 and 6 motif lines, and 1 is in neither.
bool IsGuideMode(int mode) { return mode >= kModeStitchInput && mode <= kModeGuideInput; }
bool IsMotifMode(int mode) { return mode >= kModeMotifFirst && mode <= kModeMotifLast; }

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Colour and palette index of a new line or point for the mode.
void ColourForMode(CObject* obj, int mode, CDrawingDoc* doc) {
    int index = 0;
    GetCurrentColorIndex(index);
    COLORREF colour = 0;
    if (IsGuideMode(mode)) {
        colour = m_StitchObjOutlineCol;
    } else if (IsMotifMode(mode)) {
        // Without a document the inverse of 0 is used.
        colour = InvertColor(doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : 0);
    } else if (!GetCurrentThreadColor(colour)) {
        return;  // no current colour: the object keeps its own
    }
    SetObjectColor(obj, colour, index);
}

// Draws (or, drawn again, erases) the line's rubber band with its marks.
void XorLineInput(CDrawingView& v, CLine* line) {
    if (!line || !v.GetSafeHwnd()) return;
    CClientDC dc(&v);
    DrawContext ctx;
    v.PrepareDrawContext(ctx, &dc, 1, 0);
    line->DrawInput(&ctx, TRUE);
}

void XorPointMarks(CDrawingView& v, CPOINT* point) {
    if (!point || !v.GetSafeHwnd()) return;
    CClientDC dc(&v);
    DrawContext ctx;
    v.PrepareDrawContext(ctx, &dc, 1, 0);
    point->DrawAllNodeMarks(&ctx);
}


}  // namespace

// ---------------------------------------------------------------- line

int CDrawingView::LineLButtonDown(UINT flags, int x, int y, int mode) {
    if (mode == kModeOwnTool && !CheckToolObjectTypeShown()) return kResultNone;
    CLine*& line = m_linePoint.line;
    POINT press;
    InputPointFromDigitizer(static_cast<int>(flags), x, y, press);
    // The rubber point is not counted, as it is no place to measure from. With a start and a
    // rubber end, 2 - 1 = 1, so the reference is m_pt[0]; with no line there is none.
    const int fixed = line ? line->m_nCount - (m_bRubberNode ? 1 : 0) : 0;
    const POINT* reference = fixed > 0 ? &line->m_pt[fixed - 1] : nullptr;
    const POINT referencePoint = reference ? *reference : POINT{0, 0};
    const int dialog = EnterPointByDialog(x, y, reference ? &referencePoint : nullptr);
    if (dialog < 0) return line ? kResultGoesOn : kResultNone;  // the dialog was cancelled: no point
    // Only x and y take the snapped place; press keeps the pointer's own point and is compared
    // with the final one further down.
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    if (!line) {
        // A capture held by this view refuses a new line, except in mode 3, which starts under it.
        if (mode != kModeAnyCapture && GetCapture() == this) return kResultNone;
        if (GetCapture() != this) SetCapture();
        // Has to come before the next line, which reads the anchor set here when nothing is
        // snapped.
        InitTrackState(m_track, static_cast<int>(flags), x, y, 1);
        const POINT first = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        line = IsGuideMode(mode) ? new CLine(CLine::kCrossLineRole) : new CLine();
        ColourForMode(line, mode, GetDrawingDoc());
        line->AddPoint(first.x, first.y);
        line->SetNodeEditMode(1);
        XorLineInput(*this, line);
        SetToolOverlayHidden(0);
        // Only the start exists so far and it is fixed; the first move to another place adds the
        // rubber end.
        m_bRubberNode = 0;
        if (dialog == 1) {
            // The point came from the dialog: the next press fixes the end.
            if (GetCapture() == this)
                m_track.released = 1;
            else
                SetCapture();
        }
    } else if (m_track.released) {
        // A press that finds the capture lost takes it back and fixes nothing.
        if (GetCapture() != this) {
            SetCapture();
            return kResultGoesOn;
        }
        POINT p = IsSnapped() ? m_snap.design : press;
        if ((flags & MK_CONTROL) && m_bRubberNode && line->m_nCount == CLine::kMaxPoints) line->SnapPointTo45(&p);
        // A snapped, typed or 45-degree point differs from the pointer's, so the band is moved
        // there first. LineTrack also sets the rubber flag, which the branch below goes by.
        if (!SamePoint(p, press)) LineTrack(p);
        if (m_bRubberNode) {
            XorLineInput(*this, line);
            line->SetLastPoint(p.x, p.y);
            XorLineInput(*this, line);
        } else {
            // A second press without a move in between has no rubber end yet, so the point is
            // added instead of replaced.
            XorLineInput(*this, line);
            line->AddPoint(p.x, p.y);
            XorLineInput(*this, line);
        }
        m_bRubberNode = 0;
    }
    m_linePoint.moved = 1;
    SetSnapHold(1);
    return kResultGoesOn;
}

int CDrawingView::LineLButtonUp(UINT, int, int, int mode, CObject* stitchObject) {
    if (!m_linePoint.line) return kResultNone;
    if (GetCapture() != this) {
        SetCapture();
        return kResultGoesOn;
    }
    // The first release only notes that the start is done; the second one, after the end was
    // fixed, finishes.
    if (m_track.released) return LineFinish(mode, stitchObject, 0);
    m_track.released = 1;
    return kResultGoesOn;
}

int CDrawingView::LineMouseMove(UINT flags, int x, int y, int) {
    SetSnapHold(1);
    CLine* line = m_linePoint.line;
    if (!line) return kResultNone;
    if (GetCapture() != this) SetCapture();
    // Once the second press has fixed the end, movement before the release must not shift it.
    if (line->m_nCount == CLine::kMaxPoints && !m_bRubberNode) return kResultGoesOn;
    // Any scrolling comes before the conversion of the pointer, so that the design point fits the
    // view as it then stands.
    AutoScrollAtEdge(x, y, nullptr);
    POINT p;
    if (IsSnapped())
        p = m_snap.design;
    else
        InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    if ((flags & MK_CONTROL) && m_bRubberNode && line->m_nCount == CLine::kMaxPoints) line->SnapPointTo45(&p);
    LineTrack(p);
    // The prompt needs both ends, so it is set after LineTrack, which may just have added the
    // second.
    if (line->m_nCount == CLine::kMaxPoints) {
        const CString text = FormatSegmentPrompt(line->m_pt[0], line->m_pt[1]);
        SetToolPromptAt(text, line->m_pt[1].x, line->m_pt[1].y);
    }
    return kResultGoesOn;
}

// Moves the rubber end, or adds it when the last point is fixed. A point equal to the last one is
// skipped, leaving the rubber flag as it was. It must not be called with both points fixed, which
// LineMouseMove checks beforehand.
void CDrawingView::LineTrack(POINT design) {
    CLine* line = m_linePoint.line;
    if (!line || line->m_nCount < 1 || SamePoint(line->m_pt[line->m_nCount - 1], design)) return;
    XorLineInput(*this, line);
    if (m_bRubberNode)
        line->SetLastPoint(design.x, design.y);
    else
        line->AddPoint(design.x, design.y);
    XorLineInput(*this, line);
    m_bRubberNode = 1;
}

int CDrawingView::LineKeyDown(UINT key, int mode, CObject* stitchObject) {
    CLine* line = m_linePoint.line;
    if (!line) return kResultNone;
    if (GetCapture() != this) {
        SetCapture();
        return kResultGoesOn;
    }
    switch (key) {
    // Enter keeps the line only when its end is fixed. While the end still follows the pointer,
    // LineFinish counts the line as incomplete. Backspace below goes the same way.
    case VK_RETURN: m_nKeyResult = kKeyEnter; return LineFinish(mode, stitchObject, 0);
    case VK_BACK: return LineFinish(mode, stitchObject, 0);
    case VK_ESCAPE: m_nKeyResult = kKeyEsc; return LineFinish(mode, stitchObject, 1);
    case VK_CONTROL:
        // Works on a copy of the end, so that LineTrack still finds the old point in the line and
        // can erase it. Clearing moved tells LineKeyUp to undo the snap.
        if (m_bRubberNode && line->m_nCount == CLine::kMaxPoints) {
            m_nKeyResult = kKeySnap45;
            POINT end = line->m_pt[1];
            line->SnapEndTo45(&end);
            LineTrack(end);
            m_linePoint.moved = 0;
        }
        return kResultGoesOn;
    default: return kResultGoesOn;
    }
}

int CDrawingView::LineKeyUp(UINT key, int) {
    CLine* line = m_linePoint.line;
    if (!line) return kResultNone;
    if (GetCapture() != this) {
        SetCapture();
        return kResultGoesOn;
    }
    if (key == VK_CONTROL && m_bRubberNode && line->m_nCount == CLine::kMaxPoints && !m_linePoint.moved) {
        // The end goes back under the pointer.
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(&p);
        // The pointer comes in screen coordinates and takes two steps, to the window and then to
        // the design.
        DeviceToDesign(p);
        LineTrack(p);
    }
    return kResultGoesOn;
}

int CDrawingView::LineRButtonUp(UINT, int, int, int mode, CObject* stitchObject) {
    if (!m_linePoint.line) return kResultNone;
    if (GetCapture() != this) {
        SetCapture();
        return kResultGoesOn;
    }
    // Finishes as Enter does. LineFinish may delete the line, so only the result is used
    // afterwards.
    const int result = LineFinish(mode, stitchObject, 0);
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return result;
}

int CDrawingView::LineFinish(int mode, CObject* stitchObject, int cancel) {
    CLine* line = m_linePoint.line;
    if (!line) return kResultNone;
    if (GetCapture() == this) ReleaseCapture();
    // A line is complete with both points present and the last one fixed: start alone or start
    // with a rubber end gives false, and so does a cancel.
    const bool ok = !cancel && line->m_nCount == CLine::kMaxPoints && !m_bRubberNode;
    int result = ok ? kResultDone : kResultEnded;
    m_bRubberNode = 0;
    if (mode == kModeOwnTool) {
        // Erased before FinishInput changes the line, and taken out of m_linePoint before it is
        // inserted, since the overlay draws whatever is held there.
        XorLineInput(*this, line);
        line->FinishInput();
        m_linePoint.line = nullptr;
        CObject* slot = line;
        if (!ok) {
            delete line;
            slot = nullptr;
        }
        // An incomplete line goes in as a null slot, and the answer replaces the result set above.
        // The 1 asks for the empty check that points go without.
        result = InsertNewObject(slot, 1) ? kResultDone : kResultEnded;
    } else if (IsGuideMode(mode)) {
        if (ok) {
            if (!m_navParking.parked) {
                line->FinishInput();
                line->SetNodeEditMode(1);
            }
            // On success the line belongs to the taker and must not be deleted here.
            if (!HandOverGuide(*this, stitchObject, line)) {
                // Nothing took the line: it is not left behind.
                XorLineInput(*this, line);
                delete line;
                result = kResultEnded;
            }
        } else {
            XorLineInput(*this, line);
            delete line;
            DropPendingPattern(*this);
        }
    } else if (IsMotifMode(mode)) {
        // The reference line stays with the view for the motif.
        line->FinishInput();
        line->SetNodeEditMode(1);
        InitTrackState(m_track, 0, 0, 0, 0);
        // Leaves before the pointer is cleared below; m_linePoint goes on holding the line.
        return result;
    } else {
        delete line;
    }
    m_linePoint.line = nullptr;
    if (mode == kModeOwnTool) SetToolOverlayHidden(1);
    // Clears the released flag as well, so that the next press is again a first one.
    InitTrackState(m_track, 0, 0, 0, 0);
    return result;
}

// ---------------------------------------------------------------- point

int CDrawingView::PointLButtonDown(UINT flags, int x, int y, int mode, int stitchType, CObject* stitchObject) {
    if (!CheckToolObjectTypeShown()) return kResultNone;
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    CPOINT*& point = m_linePoint.point;
    // Outside the guide modes the point has role 0, whatever guide role the view has set.
    const int role = IsGuideMode(mode) ? m_nGuideRole : 0;
    if (!point) {
        if (mode != kModeAnyCapture && GetCapture() == this) return kResultNone;
        if (GetCapture() != this) SetCapture();
        InitTrackState(m_track, static_cast<int>(flags), x, y, 1);
        // The anchor was set by InitTrackState just above, so the order of the two lines matters.
        POINT p = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        // The entry and exit points of a cross shape lie on its outline.
        if (mode == kModeStitchInput && (role == CPOINT::kEntryRole || role == CPOINT::kExitRole) &&
            stitchType == kTypeCrossShape && stitchObject && ObjectTypeOf(stitchObject) == ObjectType::CrossShape)
            p = static_cast<CCrossShape*>(stitchObject)->SnapRolePoint(p, role);
        point = new CPOINT(p.x, p.y, role);
        ColourForMode(point, mode, GetDrawingDoc());
        point->SetNodeEditMode(1);
        XorPointMarks(*this, point);
        SetToolOverlayHidden(0);
        m_bRubberNode = 0;
    } else if (m_track.released) {
        if (GetCapture() != this) {
            SetCapture();
            return kResultGoesOn;
        }
        POINT p;
        if (IsSnapped())
            p = m_snap.design;
        else
            InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
        XorPointMarks(*this, point);
        point->Set(p.x, p.y, role);
        XorPointMarks(*this, point);
        m_bRubberNode = 0;
    }
    SetSnapHold(1);
    return kResultGoesOn;
}

// One click makes a point: the release may still move it to a typed or snapped place and then
// finishes at once.
int CDrawingView::PointLButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject) {
    CPOINT* point = m_linePoint.point;
    if (!point) return kResultNone;
    if (GetCapture() != this) {
        SetCapture();
        return kResultGoesOn;
    }
    m_track.released = 1;
    int snapped = EnterPointByDialog(x, y, nullptr) == 1;
    if (!snapped) {
        POINT found;
        // What is found is stored in m_snap in both coordinate kinds, design and window, so that
        // the code below treats it like a typed point.
        if (FindSnapPoint(static_cast<int>(flags), x, y, 1, found, GetToolCategory())) {
            m_snap.design = found;
            POINT w = found;
            DesignToDevice(w);
            m_snap.window = w;
            m_snap.snapped = 1;
            snapped = 1;
        }
    }
    if (snapped) {
        XorPointMarks(*this, point);
        // The role given at the press is kept; only the place changes. The marks are inverted
        // before and after, as with a line.
        point->Set(m_snap.design.x, m_snap.design.y, point->m_style.role);
        XorPointMarks(*this, point);
        SetSnapHold(1);
        // The pointer goes onto the snapped point as after a press.
        ApplySnapOnClick(WM_LBUTTONDOWN, static_cast<int>(flags), x, y);
    }
    return PointFinish(mode, stitchObject, 0);
}

// The point does not follow the pointer: it stays where the press put it until the release.
int CDrawingView::PointMouseMove(UINT, int, int, int) {
    SetSnapHold(1);
    return m_linePoint.point ? kResultGoesOn : kResultNone;
}

int CDrawingView::PointKeyDown(UINT key, int mode, CObject* stitchObject) {
    if (!m_linePoint.point) return kResultNone;
    if (GetCapture() != this) {
        SetCapture();
        return kResultGoesOn;
    }
    // Only Enter and Esc act on a point; other keys are taken up without effect.
    if (key == VK_RETURN) {
        m_nKeyResult = kKeyEnter;
        return PointFinish(mode, stitchObject, 0);
    }
    if (key == VK_ESCAPE) {
        m_nKeyResult = kKeyEsc;
        return PointFinish(mode, stitchObject, 1);
    }
    return kResultGoesOn;
}

int CDrawingView::PointKeyUp(UINT, int) {
    if (!m_linePoint.point) return kResultNone;
    if (GetCapture() != this) SetCapture();
    return kResultGoesOn;
}

int CDrawingView::PointRButtonUp(UINT, int, int, int mode, CObject* stitchObject) {
    if (!m_linePoint.point) return kResultNone;
    if (GetCapture() != this) {
        SetCapture();
        return kResultGoesOn;
    }
    const int result = PointFinish(mode, stitchObject, 0);
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return result;
}

int CDrawingView::PointFinish(int mode, CObject* stitchObject, int cancel) {
    CPOINT* point = m_linePoint.point;
    if (!point) return kResultNone;
    if (GetCapture() == this) ReleaseCapture();
    // Unlike a line, a point is complete from its first press, so Enter and the right button keep
    // it too.
    const bool ok = !cancel && point->m_nCount == 1 && !m_bRubberNode;
    int result = ok ? kResultDone : kResultEnded;
    m_bRubberNode = 0;
    // Cleared in every mode, so the overlay has nothing left to draw; the local pointer now
    // carries the ownership.
    m_linePoint.point = nullptr;
    if (mode == kModeOwnTool) {
        // The marks are erased before node editing is switched off, while the point is still as it
        // was drawn.
        XorPointMarks(*this, point);
        point->SetNodeEditMode(0);
        CObject* slot = point;
        if (!ok) {
            delete point;
            slot = nullptr;
        }
        // A point has no extent: the empty check of other objects would
        // refuse every one.
        result = InsertNewObject(slot, 0) ? kResultDone : kResultEnded;
    } else if (IsGuideMode(mode)) {
        if (ok) {
            point->SetNodeEditMode(1);
            // A point that is taken belongs to the taker; a refused one is erased and deleted
            // here.
            if (!HandOverGuide(*this, stitchObject, point)) {
                XorPointMarks(*this, point);
                delete point;
                result = kResultEnded;
            }
        } else {
            XorPointMarks(*this, point);
            point->SetNodeEditMode(0);
            delete point;
            DropPendingPattern(*this);
        }
    } else {
        // Reached by the motif modes too, which keep a line but not a point.
        delete point;
    }
    if (mode == kModeOwnTool) SetToolOverlayHidden(1);
    InitTrackState(m_track, 0, 0, 0, 0);
    return result;
}

// ---------------------------------------------------------------- rows

void RegisterLinePointToolRows() {
    ToolRow line;
    line.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.LineLButtonDown(f, p.x, p.y, kModeOwnTool); };
    line.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.LineLButtonUp(f, p.x, p.y, kModeOwnTool, nullptr); };
    line.rButtonDown = [](CDrawingView&, UINT, POINT) {};
    // The row answers 1 for any result but none, so a click that only took the capture back counts
    // as used.
    line.rButtonUp = [](CDrawingView& v, UINT f, POINT p) {
        return v.LineRButtonUp(f, p.x, p.y, kModeOwnTool, nullptr) != kResultNone ? 1 : 0;
    };
    line.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.LineMouseMove(f, p.x, p.y, kModeOwnTool); };
    line.keyDown = [](CDrawingView& v, UINT k, UINT, UINT) { v.LineKeyDown(k, kModeOwnTool, nullptr); };
    line.keyUp = [](CDrawingView& v, UINT k, UINT, UINT) { v.LineKeyUp(k, kModeOwnTool); };
    line.setCursor = [](CDrawingView&, UINT) { return ShowToolCursorResource(kCursorLine); };
    // A repaint wipes the inverted band, so it is drawn again with the same context settings as
    // XorLineInput. Otherwise the next erasing call would draw it instead.
    line.drawOverlay = [](CDrawingView& v, CDC* dc) {
        if (!v.m_linePoint.line || !dc) return;
        DrawContext ctx;
        v.PrepareDrawContext(ctx, dc, 1, 0);
        v.m_linePoint.line->DrawInput(&ctx, TRUE);
    };
    RegisterToolRow(toolid::kLine, line);

    ToolRow point;
    point.lButtonDown = [](CDrawingView& v, UINT f, POINT p) {
        // The tool's own point has no stitch object, hence type -1 and null.
        v.PointLButtonDown(f, p.x, p.y, kModeOwnTool, -1, nullptr);
    };
    point.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.PointLButtonUp(f, p.x, p.y, kModeOwnTool, nullptr); };
    point.rButtonDown = [](CDrawingView&, UINT, POINT) {};
    point.rButtonUp = [](CDrawingView& v, UINT f, POINT p) {
        return v.PointRButtonUp(f, p.x, p.y, kModeOwnTool, nullptr) != kResultNone ? 1 : 0;
    };
    point.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.PointMouseMove(f, p.x, p.y, kModeOwnTool); };
    point.keyDown = [](CDrawingView& v, UINT k, UINT, UINT) { v.PointKeyDown(k, kModeOwnTool, nullptr); };
    point.keyUp = [](CDrawingView& v, UINT k, UINT, UINT) { v.PointKeyUp(k, kModeOwnTool); };
    point.setCursor = [](CDrawingView&, UINT) { return ShowToolCursorResource(kCursorPoint); };
    // Puts the marks back after a repaint, so that the next XorPointMarks call erases them.
    point.drawOverlay = [](CDrawingView& v, CDC* dc) {
        if (!v.m_linePoint.point || !dc) return;
        DrawContext ctx;
        v.PrepareDrawContext(ctx, dc, 1, 0);
        v.m_linePoint.point->DrawAllNodeMarks(&ctx);
    };
    RegisterToolRow(toolid::kPoint, point);
}
