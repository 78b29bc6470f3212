// Moves and searches of the stitch cursor, the path helpers that walk the
// design without moving the cursor, the current-stitch marker, the repaint
// of a move and scrolling to the cursor. Inside one stitch container the
// container walks; across objects the cursor steps object by object, group
// members included, so that the numbers follow the design's numbering.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"
#include "view/drawingview.h"
#include "view/stitchcursor/stitchcursor.h"

namespace {

constexpr unsigned kIdsAtFirst = 3884;    // "已查到第一针"
constexpr unsigned kIdsAtLast = 3885;     // "已查到末尾一针"
constexpr unsigned kIdsAtCurrent = 3886;  // "已为当前针"
constexpr int kDefaultMarkerReach = 4;     // px, without a view to ask

// Compares the top-level position alone, so two paths into different members of one group count as
// the same object.
bool SameObject(const ObjectPath& a, const ObjectPath& b) {
    return a.layerPos == b.layerPos && a.objectPos == b.objectPos;
}

// The twelve corners of a plus centred on (x, y): arms of half-width a
// reaching b from the centre.
void PlusCorners(int x, int y, int a, int b, POINT out[12]) {
    // The corners run once round the outline, beginning at the top arm's left corner.
    // CreatePolygonRgn joins neighbours in the array, so reordering them would fold the shape.
    // With a = 1 and b = 4 at (0, 0) the walk starts (-1, -4), (1, -4), (1, -1), (4, -1).
    const POINT pts[12] = {{x - a, y - b}, {x + a, y - b}, {x + a, y - a}, {x + b, y - a},
                           {x + b, y + a}, {x + a, y + a}, {x + a, y + b}, {x - a, y + b},
                           {x - a, y + a}, {x - b, y + a}, {x - b, y - a}, {x - a, y - a}};
    std::copy(pts, pts + 12, out);
}

// A rectangle is skipped when it has neither width nor height. One that is flat in a single
// direction still widens the result, as for a purely vertical move.
void UnionRect(RECT& into, const RECT& r) {
    if (r.right <= r.left && r.bottom <= r.top) return;
    if (into.right <= into.left && into.bottom <= into.top) {
        into = r;
        return;
    }
    into.left = std::min(into.left, r.left);
    into.top = std::min(into.top, r.top);
    into.right = std::max(into.right, r.right);
    into.bottom = std::max(into.bottom, r.bottom);
}

// Here right < left marks "nothing collected yet", the {0, 0, -1, -1} that GetTraversedRect starts
// with. The first point then gives a rectangle of size zero, which already counts as filled.
void ExtendByPoint(RECT& r, POINT p) {
    if (r.right < r.left) {
        r = {p.x, p.y, p.x, p.y};
        return;
    }
    r.left = std::min<LONG>(r.left, p.x);
    r.top = std::min<LONG>(r.top, p.y);
    r.right = std::max<LONG>(r.right, p.x);
    r.bottom = std::max<LONG>(r.bottom, p.y);
}

}  // namespace

// ---------------------------------------------------------------- walking

int CStitchCursor::StepToNeighbourObject(ObjectPath& path, bool forward) const {
    // Puts path on the entry point of the neighbour: its first point going forward, its last going
    // backward. The work is done on copies, so path is unchanged when 0 is returned. Callers count
    // the entry as one stitch of their walk.
    CDrawingDoc* doc = GetDocument();
    if (!doc || !PathHasPoint(path)) return 0;
    CObject* top = doc->GetObjectAtPos(ObjectPos{path.layerPos, path.objectPos});
    if (!top) return 0;
    // Inside a group the next member with points comes first.
    if (ObjectTypeOf(top) == ObjectType::Group && path.count > 2) {
        // A failed member step must not disturb path, because the step to the next top-level
        // object below starts from it.
        ObjectPath probe = path;
        if (static_cast<CGroup*>(top)->StepMemberPath(probe, 0, forward)) {
            path = probe;
            return 1;
        }
    }
    // The remaining step goes by layer and object position. Clear drops the point part of the path
    // but leaves these two, which are read again right after it.
    ObjectPath work = path;
    work.Clear();
    if (!doc->StepToStitchObject(work, forward ? 1 : 0)) return 0;
    work.Clear();
    CObject* next = doc->GetObjectAtPos(ObjectPos{work.layerPos, work.objectPos});
    if (!next || !(forward ? AppendGroupOrStitchFirstPath(next, work) : AppendGroupOrStitchLastPath(next, work)))
        return 0;
    path = work;
    return 1;
}

// The container takes the steps it makes off *n, and callers derive the distance walked from that
// difference. Without a container *n stays as it was and the result is 0, so the caller tries the
// neighbouring object.
int CStitchCursor::StepInContainer(ObjectPath& path, int* n, bool forward) const {
    const CStitch* stitch = GetStitchContainerAt(path);
    return stitch ? stitch->Step(path, n, forward) : 0;
}

// Takes a stitch number counted from 1. Path and number are set together and only after the lookup
// succeeded, so a failed call leaves the cursor where it was. There is no scrolling, message or
// ShowCurrent here; that is up to the caller.
int CStitchCursor::GoToStitch(int n) {
    CDrawingDoc* doc = GetDocument();
    ObjectPath path;
    if (!doc || n <= 0 || !doc->PathToStitchNumber(path, n)) return 0;
    m_state.path = path;
    m_state.current = n;
    MarkCurrent(1);
    return 1;
}

// When there is nowhere to go, the number is still brought in line, to 1 or to 0 for an empty
// design, before the message is given.
void CStitchCursor::GoToStart(int show) {
    if (CanGoToStart()) {
        MarkCurrent(0);
        PlaceOnFirst();
        if (show) ShowCurrent(nullptr);
        return;
    }
    m_state.current = m_state.total > 0 ? 1 : 0;
    ShowMessage(kIdsAtFirst, show);
}

// Mirror of GoToStart: if the cursor is at the end already, the number is set to the total and the
// message replaces the move.
void CStitchCursor::GoToEnd(int show) {
    if (CanGoToEnd()) {
        MarkCurrent(0);
        PlaceOnLast();
        if (show) ShowCurrent(nullptr);
        return;
    }
    m_state.current = m_state.total > 0 ? m_state.total : 0;
    ShowMessage(kIdsAtLast, show);
}

int CStitchCursor::CanGoToStart() const {
    // The last test compares point pointers, so a cursor standing on the first point counts as
    // being there even if its number says otherwise.
    return m_state.current > 1 && m_state.total > 1 && GetPointAt(m_state.path) != GetPointAt(m_state.first) ? 1 : 0;
}

int CStitchCursor::CanGoToEnd() const {
    return m_state.total > 1 && m_state.current < m_state.total &&
                   GetPointAt(m_state.path) != GetPointAt(m_state.last)
               ? 1
               : 0;
}

// Not possible from anywhere inside the first top-level object, even from a later member of a
// group, since SameObject ignores members.
int CStitchCursor::CanFindElementBackward() const {
    return m_state.current > 1 && m_state.total > 1 && !SameObject(m_state.path, m_state.first) ? 1 : 0;
}

int CStitchCursor::CanFindElementForward() const {
    return m_state.total > 1 && m_state.current < m_state.total && !SameObject(m_state.path, m_state.last) ? 1 : 0;
}

// Walks n stitches, crossing objects as needed. Example: at stitch 10 with n = 5 and three
// stitches left in the container, the container walk gives 13 with 2 left, entering the neighbour
// gives 14 with 1 left, and the next container walk ends on 15.
void CStitchCursor::Step(int n, int show, bool forward) {
    const int total = m_state.total;
    if (!(forward ? CanStepForward(n) : CanStepBack(n))) {
        ShowMessage(forward ? kIdsAtLast : kIdsAtFirst, show);
        return;
    }
    if (n < 0) {
        // A negative count becomes a positive one in the other direction, and the guard above runs
        // again for that direction.
        Step(-n, show, !forward);
        return;
    }
    const ObjectPath oldPath = m_state.path;
    const int oldNumber = m_state.current;
    const NeedlePoint* real = GetRealStitchPointAt(oldPath);
    // The old position is copied before the cursor moves, because ShowMove repaints both the place
    // left and the place reached. After this, real serves merely as a flag that oldReal is filled.
    const POINT oldReal = real ? POINT{real->x, real->y} : POINT{0, 0};
    if (!GetStitchContainerAt(oldPath) || !GetPointAt(oldPath)) return;
    // MarkCurrent is given no path, so the old mark has to go while m_state still describes the
    // old stitch.
    MarkCurrent(0);
    ObjectPath work = oldPath;
    int current = oldNumber;
    int left = n;
    bool reached = false;
    while (left > 0 && (forward ? current < total : current > 1)) {
        const int before = left;
        const int done = StepInContainer(work, &left, forward);
        // left shrinks by the stitches walked, so going from 5 to 2 adds 3 forward and adds 2 - 5
        // = -3 backward.
        current += forward ? before - left : left - before;
        if (done || left <= 0) {
            reached = true;
            break;
        }
        // At the end of the design with steps still to go: leaving here keeps reached false, so
        // the cursor is put on the end below.
        if (forward ? current >= total : current < 2) break;
        if (!StepToNeighbourObject(work, forward)) break;
        // Entering the neighbour's first or last point is itself one stitch of the walk, so both
        // counters move.
        --left;
        current += forward ? 1 : -1;
        if (left == 0) reached = true;
    }
    m_state.path = work;
    m_state.current = current;
    // A walk that hits the end or runs out of objects settles on the last or first stitch instead
    // of failing. PlaceOnLast and PlaceOnFirst replace whatever path and number the walk left.
    if (forward && (current >= total || !reached)) PlaceOnLast();
    else if (!forward && (current < 2 || !reached)) PlaceOnFirst();
    else MarkCurrent(1);
    if (show) ShowMove(oldPath, oldNumber, real ? &oldReal : nullptr);
}

void CStitchCursor::WalkToStitch(int n, int show) {
    const int total = m_state.total;
    if (total <= 1) {
        ShowMessage(kIdsAtFirst, show);
        return;
    }
    // Numbers out of range go to the nearer end. The check for total <= 1 above makes sure that
    // the lower bound does not exceed the upper one.
    n = std::clamp(n, 1, total);
    const int current = m_state.current;
    if (n == current) {
        ShowMessage(kIdsAtCurrent, show);
        return;
    }
    if (n == 1) {
        if (current > 1 && GetPointAt(m_state.path) != GetPointAt(m_state.first)) {
            MarkCurrent(0);
            PlaceOnFirst();
            if (show) ShowCurrent(nullptr);
        } else {
            // The cursor is on the first point already, so just the number is corrected.
            m_state.current = 1;
            ShowMessage(kIdsAtFirst, show);
        }
        return;
    }
    if (n == total) {
        GoToEnd(show);
        return;
    }
    // The shortest of three walks: from the start, from the cursor, from
    // the end. Ties prefer the cursor over the start, the end over both.
    const int fromStart = n - 1;
    // Example with total 100 and the cursor on 40: for n = 60 the costs are 59, 20 and 40, so it
    // walks from the cursor; for n = 90 they are 89, 50 and 10, so it walks back from the end.
    // With the cursor on 80 and n = 10 they are 9, 70 and 90, so it walks from the start.
    const int fromCursor = std::abs(n - current);
    const int fromEnd = total - n;
    if (fromCursor <= fromStart && fromCursor < fromEnd) {
        if (n > current) StepForward(fromCursor, show);
        else StepBack(fromCursor, show);
    } else if ((fromCursor <= fromStart && fromCursor >= fromEnd) || (fromCursor > fromStart && fromStart >= fromEnd)) {
        // GoToEnd(0) moves silently and StepBack then repaints just the stretch between the end
        // and the target. The marker at the old place must be invalidated now, while m_state.path
        // still leads to it.
        if (show) InvalidateMarker(GetRealStitchPointAt(m_state.path));
        GoToEnd(0);
        StepBack(fromEnd, show);
    } else {
        // The marker left behind is repainted with the walk's area.
        if (show) InvalidateMarker(GetRealStitchPointAt(m_state.path));
        if (current != 1 || GetPointAt(m_state.path) != GetPointAt(m_state.first)) {
            MarkCurrent(0);
            PlaceOnFirst();
        }
        // Set also when PlaceOnFirst was skipped, since StepForward counts on from this number.
        m_state.current = 1;
        StepForward(fromStart, show);
    }
}

// ---------------------------------------------------------------- searches

int CStitchCursor::FindElement(int show, bool forward) {
    CDrawingDoc* doc = GetDocument();
    if (!(forward ? CanFindElementForward() : CanFindElementBackward())) {
        ShowMessage(forward ? kIdsAtLast : kIdsAtFirst, show);
        return 0;
    }
    if (!doc || !GetPointAt(m_state.path)) return 0;
    // Nothing in m_state changes until the target path and its number are both known, so the
    // failure branch needs no more than switching the mark on again.
    const ObjectPath oldPath = m_state.path;
    const int oldNumber = m_state.current;
    const NeedlePoint* real = GetRealStitchPointAt(oldPath);
    const POINT oldReal = real ? POINT{real->x, real->y} : POINT{0, 0};
    MarkCurrent(0);
    // The element is the top-level object: a group counts as one.
    ObjectPath work = oldPath;
    work.Clear();
    CObject* element = nullptr;
    // Starting from the cleared path makes this a step between top-level objects, wherever inside
    // a group the cursor was.
    if (doc->StepToElement(work, forward ? 1 : 0)) {
        work.Clear();
        element = doc->GetObjectAtPos(ObjectPos{work.layerPos, work.objectPos});
    }
    int number = 0;
    // Both directions enter the element by its first point, so a backward search lands on the
    // start of the previous element, not on its end. The stitches jumped over are not counted; the
    // number is looked up from the path instead.
    if (!element || !AppendGroupOrStitchFirstPath(element, work) || !doc->StitchNumberAtPath(work, number)) {
        MarkCurrent(1);
        return 0;
    }
    m_state.path = work;
    m_state.current = number;
    if (!forward && number < 2) PlaceOnFirst();
    else MarkCurrent(1);
    if (show) ShowMove(oldPath, oldNumber, real ? &oldReal : nullptr);
    return 1;
}

int CStitchCursor::FindColor(int show, int otherEnd, bool forward) {
    const int total = m_state.total;
    if (!(forward ? CanFindColorForward() : CanFindColorBackward())) {
        ShowMessage(forward ? kIdsAtLast : kIdsAtFirst, show);
        return 0;
    }
    const ObjectPath oldPath = m_state.path;
    const int oldNumber = m_state.current;
    const NeedlePoint* real = GetRealStitchPointAt(oldPath);
    const POINT oldReal = real ? POINT{real->x, real->y} : POINT{0, 0};
    if (!GetStitchContainerAt(oldPath) || !GetPointAt(oldPath)) return 0;
    // The colour of the starting stitch stays the reference for the whole walk, across objects
    // too, so a border between two objects of the same colour is not a change by itself.
    const int colour = GetAttributeAt(oldPath);
    MarkCurrent(0);
    ObjectPath work = oldPath;
    int current = oldNumber;
    bool found = false;
    while (forward ? current < total : current > 1) {
        const CStitch* stitch = GetStitchContainerAt(work);
        int passed = 0;
        const int hit = stitch ? stitch->StepToColourChange(work, colour, &passed, forward) : 0;
        // passed holds the stitches walked in this container whether or not there was a hit, so
        // the number stays in step with work either way.
        current += forward ? passed : -passed;
        if (hit) {
            found = true;
            break;
        }
        if (forward ? current >= total : current < 2) break;
        if (!StepToNeighbourObject(work, forward)) break;
        current += forward ? 1 : -1;
    }
    m_state.path = work;
    m_state.current = current;
    // Without a change of colour the cursor still moves, to the end of the design, and the result
    // is 0. FindKind differs: it puts the cursor back.
    if (forward && (!found || current >= total)) PlaceOnLast();
    else if (!forward && (!found || current < 2)) PlaceOnFirst();
    else MarkCurrent(1);
    if (show) ShowMove(oldPath, oldNumber, real ? &oldReal : nullptr);
    // The other end of the run found: the next change, then one stitch back
    // (forward: the run's last stitch; backward: its first).
    const bool inside = forward ? m_state.current < total : m_state.current > 1;
    // Example: stitches 1-2 have colour A, 3-5 B and 6 onwards C. From 1 the first search lands on
    // 3, the second on 6, and one step back gives 5. If the second search finds no change it has
    // already left the cursor on the design's end, which is the run's end, so no step back
    // follows. Passing 0 for otherEnd stops the recursion after one level.
    if (otherEnd && found && inside && FindColor(show, 0, forward)) {
        if (forward) StepBack(1, show);
        else StepForward(1, show);
    }
    return found ? 1 : 0;
}

int CStitchCursor::FindKind(int kind, int show, bool forward) {
    const int total = m_state.total;
    const unsigned endMessage = forward ? kIdsAtLast : kIdsAtFirst;
    if (!(forward ? CanFindKindForward() : CanFindKindBackward())) {
        ShowMessage(endMessage, show);
        return 0;
    }
    // The whole state is kept, not just the path, because an unsuccessful search restores it.
    const StitchCursorState saved = m_state;
    const NeedlePoint* real = GetRealStitchPointAt(saved.path);
    const POINT oldReal = real ? POINT{real->x, real->y} : POINT{0, 0};
    if (!GetStitchContainerAt(saved.path) || !GetPointAt(saved.path)) return 0;
    MarkCurrent(0);
    ObjectPath work = saved.path;
    int current = saved.current;
    bool found = false;
    while (forward ? current < total : current > 1) {
        const CStitch* stitch = GetStitchContainerAt(work);
        int passed = 0;
        // An object without a container gives no hit and no stitches passed; the walk goes on to
        // its neighbour.
        const int hit = !stitch ? 0
                        : forward ? stitch->FindKindForward(kind, work, &passed)
                                  : stitch->FindKindBackward(kind, work, &passed);
        current += forward ? passed : -passed;
        if (hit) {
            found = true;
            break;
        }
        if (forward ? current >= total : current < 2) break;
        if (!StepToNeighbourObject(work, forward)) break;
        current += forward ? 1 : -1;
        // The point on which a neighbour is entered gets its own test here, before the next
        // container search sets out from it.
        const NeedlePoint* entered = GetPointAt(work);
        if (entered && entered->MatchesKind(kind)) {
            found = true;
            break;
        }
    }
    if (!found) {
        // work and current are local and m_state.path was not touched, but the mark was switched
        // off above, so the saved state is put back before the message.
        RestoreState(saved);
        ShowMessage(endMessage, show);
        return 0;
    }
    m_state.path = work;
    m_state.current = current;
    if (!forward && current <= 1) PlaceOnFirst();
    else if (forward && current >= total) PlaceOnLast();
    else MarkCurrent(1);
    if (show) ShowMove(saved.path, saved.current, real ? &oldReal : nullptr);
    return 1;
}

int CStitchCursor::FindFunctionCode(int code, int show, bool forward) {
    if (!(forward ? CanFindKindForward() : CanFindKindBackward())) {
        ShowMessage(forward ? kIdsAtLast : kIdsAtFirst, show);
        return 0;
    }
    const StitchCursorState saved = m_state;
    const NeedlePoint* real = GetRealStitchPointAt(saved.path);
    const POINT oldReal = real ? POINT{real->x, real->y} : POINT{0, 0};
    bool found = false;
    for (;;) {
        // Kept to notice a search that reports success without moving; the loop would otherwise
        // repeat the same hit forever.
        const int before = m_state.current;
        // The inner searches really move the cursor, but silently. The one ShowMove at the end
        // covers the whole distance from the saved position.
        if (!FindKind(kPointFunctionCode, 0, forward) || m_state.current == before) break;
        const NeedlePoint* p = GetCurrentPoint();
        // The kind search stops at function codes of whatever value, so the value is compared
        // here. A point of kind kPointStitch is accepted as well if the code is a sequin code.
        if (p && p->code == code &&
            (p->kind == kPointFunctionCode || (p->kind == kPointStitch && IsSequinCode(code)))) {
            found = true;
            break;
        }
        if (forward ? m_state.current >= m_state.total : m_state.current <= 1) break;
    }
    if (!found) {
        // Earlier hits with another code have moved the mark along, so it is cleared at the last
        // of them before the old state returns.
        MarkCurrent(0);
        RestoreState(saved);
        ShowMessage(forward ? kIdsAtLast : kIdsAtFirst, show);
        return 0;
    }
    if (show) ShowMove(saved.path, saved.current, real ? &oldReal : nullptr);
    return 1;
}

// Ends on a hit or, without one, where the walk runs out, and returns 1 in both cases. The result
// is 0 when the cursor stands on no container or point.
int CStitchCursor::FindDuplicateSequin(int codeA, int codeB, int show, bool forward) {
    const int total = m_state.total;
    const ObjectPath oldPath = m_state.path;
    const int oldNumber = m_state.current;
    const NeedlePoint* real = GetRealStitchPointAt(oldPath);
    const POINT oldReal = real ? POINT{real->x, real->y} : POINT{0, 0};
    if (!GetStitchContainerAt(oldPath) || !GetPointAt(oldPath)) return 0;
    MarkCurrent(0);
    ObjectPath work = oldPath;
    int current = oldNumber;
    while (forward ? current < total : current > 1) {
        const CStitch* stitch = GetStitchContainerAt(work);
        int passed = 0;
        const int hit = !stitch ? 0
                        : forward ? stitch->FindDuplicateSequinForward(codeA, codeB, work, &passed)
                                  : stitch->FindDuplicateSequinBackward(codeA, codeB, work, &passed, 0);
        current += forward ? passed : -passed;
        if (hit || (forward ? current >= total : current <= 1)) break;
        // The point entered in the next object is not tested itself.
        if (!StepToNeighbourObject(work, forward)) break;
        current += forward ? 1 : -1;
    }
    m_state.path = work;
    m_state.current = current;
    if (!forward && current <= 1) PlaceOnFirst();
    else if (forward && current >= total) PlaceOnLast();
    else MarkCurrent(1);
    if (show) ShowMove(oldPath, oldNumber, real ? &oldReal : nullptr);
    return 1;
}

// ---------------------------------------------------------------- path helpers

int CStitchCursor::PathStep(ObjectPath& path, int n, bool forward) const {
    if (m_state.total <= 1 || n <= 0 || !GetPointAt(path)) return 0;
    ObjectPath work = path;
    int left = n;
    for (;;) {
        if (StepInContainer(work, &left, forward) || left <= 0) break;
        if (!StepToNeighbourObject(work, forward)) return 0;
        if (--left == 0) break;
    }
    path = work;
    return 1;
}

int CStitchCursor::PathStepFrom(POSITION layer, POSITION object, int n, ObjectPath& out, bool forward) const {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 1 || n <= 0) return 0;
    ObjectPath work;
    work.layerPos = layer;
    work.objectPos = object;
    // The walk begins beside the given object, so entering the neighbour is the first step: n = 1
    // ends on its entry point, and n = 4 leaves three steps to PathStep.
    if (!doc->StepToStitchObject(work, forward ? 1 : 0)) return 0;
    work.Clear();
    CObject* obj = doc->GetObjectAtPos(ObjectPos{work.layerPos, work.objectPos});
    if (!obj || !(forward ? AppendGroupOrStitchFirstPath(obj, work) : AppendGroupOrStitchLastPath(obj, work))) return 0;
    if (n > 1) {
        // PathStep needs total > 1, which holds here.
        if (!PathStep(work, n - 1, forward)) return 0;
    }
    out = work;
    return 1;
}

int CStitchCursor::PathToRealStitch(ObjectPath& path, bool forward) const {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 1 || !path.layerPos) return 0;
    // Searching on a copy keeps the caller's path intact if no real stitch is found.
    ObjectPath work = path;
    if (!doc->FindRealStitch(work, forward ? 1 : 0)) return 0;
    path = work;
    return 1;
}

int CStitchCursor::PathToRealStitchFrom(POSITION layer, POSITION object, ObjectPath& out, bool forward) const {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 1) return 0;
    ObjectPath work;
    work.layerPos = layer;
    work.objectPos = object;
    if (!doc->StepToStitchObject(work, forward ? 1 : 0)) return 0;
    work.Clear();
    CObject* obj = doc->GetObjectAtPos(ObjectPos{work.layerPos, work.objectPos});
    if (!obj || !(forward ? AppendGroupOrStitchFirstPath(obj, work) : AppendGroupOrStitchLastPath(obj, work))) return 0;
    const NeedlePoint* p = GetPointAt(work);
    // The entry point is tested first, because a search starting from it could pass over a point
    // that already qualifies.
    if (!(p && p->IsStitchOrJump()) && !doc->FindRealStitch(work, forward ? 1 : 0)) return 0;
    out = work;
    return 1;
}

int CStitchCursor::PathToUnpicked(ObjectPath& path, bool forward) const {
    if (m_state.total <= 1 || !GetPointAt(path)) return 0;
    ObjectPath work = path;
    for (;;) {
        const CStitch* stitch = GetStitchContainerAt(work);
        // Looks for an unpicked stitch in the rest of this container first. If there is none, the
        // neighbour's entry point is tested below, and when that is picked too the loop searches
        // on from it.
        if (stitch && (forward ? stitch->StepToNextUnpicked(work) : stitch->StepToPrevUnpicked(work))) break;
        if (!StepToNeighbourObject(work, forward)) return 0;
        const NeedlePoint* p = GetPointAt(work);
        if (p && !p->IsPicked()) break;
    }
    path = work;
    return 1;
}

// count is a number of points, the one at path included, and the walk goes forward, so the caller
// passes the earlier end of the range. On failure out is {0, 0, 0, 0}.
void CStitchCursor::GetTraversedRect(const ObjectPath& path, int count, RECT& out) const {
    out = {0, 0, 0, 0};
    if (count <= 0 || !GetPointAt(path)) return;
    RECT bounds = {0, 0, -1, -1};
    ObjectPath work = path;
    // One budget is shared by the containers crossed. Entering a neighbour takes nothing off it,
    // as the entry point is counted with the next container's range.
    int budget = count;
    for (;;) {
        const CStitch* stitch = GetStitchContainerAt(work);
        if (!stitch || !stitch->GetRangeBoundsFromPath(work, &budget, bounds) || budget <= 0) break;
        if (!StepToNeighbourObject(work, true)) break;
    }
    // The marker is drawn at the real stitch position, which can differ from the point at path, so
    // that position has to be inside too.
    if (const NeedlePoint* real = GetRealStitchPointAt(path)) ExtendByPoint(bounds, POINT{real->x, real->y});
    if (bounds.right < bounds.left || bounds.bottom < bounds.top) return;
    out = bounds;
}

// ---------------------------------------------------------------- marker and repaint

void CStitchCursor::GetMarkerRegion(POINT device, int reach, CRgn& rgn) const {
    POINT corners[12];
    // Same measures as the outer plus in DrawCurrentMarker. The two must stay equal, or parts of
    // the old marker's frame would remain on the screen.
    PlusCorners(device.x, device.y, m_CurStitchPointW2 + m_CurStitchPointFW, reach + m_CurStitchPointFW, corners);
    rgn.CreatePolygonRgn(corners, 12, ALTERNATE);
}

int CStitchCursor::GetStepRegion(POINT from, POINT to, int reach, CRgn& rgn) const {
    // Both ends on one pixel: there is nothing to repaint, and the division by the length below
    // would be by zero.
    if (from.x == to.x && from.y == to.y) return 0;
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double len = std::hypot(dx, dy);
    // One pixel to each side of the segment.
    const int nx = static_cast<int>(std::lround(-dy / len)), ny = static_cast<int>(std::lround(dx / len));
    const POINT band[4] = {{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny},
                           {from.x - nx, from.y - ny}};
    rgn.CreatePolygonRgn(band, 4, ALTERNATE);
    CRgn a, b;
    GetMarkerRegion(from, reach, a);
    GetMarkerRegion(to, reach, b);
    // CombineRgn needs a destination region that exists already, so the band is created first and
    // then serves as both source and destination.
    rgn.CombineRgn(&rgn, &a, RGN_OR);
    rgn.CombineRgn(&rgn, &b, RGN_OR);
    return 1;
}

void CStitchCursor::InvalidateMarker(const NeedlePoint* real) const {
    if (!real || !m_pView || !m_pView->GetSafeHwnd()) return;
    POINT at = {real->x, real->y};
    m_pView->Viewport().DesignToDevice(at);
    CRgn rgn;
    RECT box;
    GetMarkerRegion(at, m_pView->Viewport().GetMarkerHalfSize(), rgn);
    rgn.GetRgnBox(&box);
    // FALSE leaves the background unerased when the area is painted again.
    m_pView->InvalidateRect(&box, FALSE);
}

void CStitchCursor::ShowMove(const ObjectPath& oldPath, int oldNumber, const POINT* oldReal) {
    if (!m_pView) return;
    const NeedlePoint* real = GetRealStitchPointAt(m_state.path);
    const int moved = std::abs(m_state.current - oldNumber);
    // Scrolling comes before the conversions below, since DesignToDevice must use the view
    // position in which the repaint will happen.
    ScrollToCurrent(nullptr);
    if (m_pView->GetSafeHwnd() && real && oldReal) {
        POINT from = *oldReal, to = {real->x, real->y};
        m_pView->Viewport().DesignToDevice(from);
        m_pView->Viewport().DesignToDevice(to);
        const int reach = m_pView->Viewport().GetMarkerHalfSize();
        CRgn area;
        RECT box = {0, 0, 0, 0};
        if (moved == 1) {
            // For a single stitch the narrow band and the two markers are enough. If both ends
            // fall on one pixel, box stays empty and nothing is invalidated.
            if (GetStepRegion(from, to, reach, area)) area.GetRgnBox(&box);
        } else if (moved > 1) {
            RECT traversed;
            // GetTraversedRect walks forward, so it starts at whichever end has the lower number.
            // Going back from 12 to 7 gives moved = 5 and a walk from 7 over 6 points, 7 to 12.
            GetTraversedRect(m_state.current > oldNumber ? oldPath : m_state.path, moved + 1, traversed);
            ExtendByPoint(traversed, *oldReal);
            ExtendByPoint(traversed, POINT{real->x, real->y});
            m_pView->Viewport().DesignRectToDevice(traversed);
            // The conversion to device coordinates can swap the edges, and the margin, the unions
            // and the final test need left < right and top < bottom.
            box = NormalizedRect(traversed);
            InflateRect(&box, 2, 2);
            CRgn a, b;
            RECT ra, rb;
            GetMarkerRegion(from, reach, a);
            GetMarkerRegion(to, reach, b);
            a.GetRgnBox(&ra);
            b.GetRgnBox(&rb);
            // The markers may stick out beyond the stitches, so their boxes are added on top of
            // the margin.
            UnionRect(box, ra);
            UnionRect(box, rb);
        }
        if (box.right > box.left && box.bottom > box.top) m_pView->InvalidateRect(&box, FALSE);
    }
    m_pView->Status().UpdateLayerInfoPane();
    m_pView->Status().UpdateObjectInfoPane();
    m_pView->Status().UpdateStitchInfoPane();
}

void CStitchCursor::ShowCurrent(const RECT* area) {
    if (m_state.total <= 0) return;
    // A number outside 1 to total, for instance after the total has shrunk, is brought back to the
    // nearer end before anything is shown.
    if (m_state.current > m_state.total) {
        MarkCurrent(0);
        PlaceOnLast();
    } else if (m_state.current < 1) {
        MarkCurrent(0);
        PlaceOnFirst();
    }
    const NeedlePoint* real = GetRealStitchPointAt(m_state.path);
    ScrollToCurrent(real);
    // No area, or no real stitch, repaints everything; an area that is given but empty repaints
    // nothing. The panes are updated in each case.
    if (!real || !area) Invalidate();
    else if (area->right > area->left && area->bottom > area->top && m_pView && m_pView->GetSafeHwnd())
        m_pView->InvalidateRect(area, FALSE);
    if (!m_pView) return;
    m_pView->Status().UpdateLayerInfoPane();
    m_pView->Status().UpdateObjectInfoPane();
    m_pView->Status().UpdateStitchInfoPane();
}

// Works once per request: the flag is taken back before the point is looked up, so later calls do
// nothing until it is set again, even if no point was found this time.
void CStitchCursor::ScrollToCurrent(const NeedlePoint* point) {
    if (!m_bScrollPending || !m_pView) return;
    m_bScrollPending = 0;
    if (!point) point = GetRealStitchPointAt(m_state.path);
    if (!point) return;
    // Modes 0 and 1 bring the stitch itself into view; the other modes use the rectangle of the
    // whole current object.
    if (m_nScrollMode == 0 || m_nScrollMode == 1) {
        m_pView->Viewport().EnsurePointVisible(point->x, point->y, m_nScrollMode == 0 ? 1 : 0);
        return;
    }
    CObject* obj = GetCurrentStitchObject();
    RECT rect;
    if (!obj || !GetObjectRect(obj, rect)) return;
    if (m_nScrollMode == 2) m_pView->Viewport().EnsureRectVisible(rect, 1, 0);
    else if (m_nScrollMode == 3) m_pView->Viewport().EnsureRectVisible(rect, 1, 1);
    else m_pView->Viewport().EnsureRectVisible(rect, 0, 0);
}

void CStitchCursor::DrawCurrentMarker(DrawContext& ctx) {
    CDC* dc = ctx.pDC;
    const NeedlePoint* real = m_state.total > 0 ? GetRealStitchPointAt(m_state.path) : nullptr;
    if (!dc || !real) return;
    const CPoint at = MapDocToClientXY(real->x, real->y, ctx.mapping);
    // Drawing without a view, so with no viewport to ask, falls back to the fixed reach.
    const int reach = m_pView ? m_pView->Viewport().GetMarkerHalfSize() : kDefaultMarkerReach;
    POINT inner[12], outer[12];
    PlusCorners(at.x, at.y, m_CurStitchPointW2, reach, inner);
    PlusCorners(at.x, at.y, m_CurStitchPointW2 + m_CurStitchPointFW, reach + m_CurStitchPointFW, outer);
    CRgn plus, ring;
    plus.CreatePolygonRgn(inner, 12, ALTERNATE);
    ring.CreatePolygonRgn(outer, 12, ALTERNATE);
    // Cutting the plus out of the outer shape leaves a frame around it, so the two fills below do
    // not overlap and their order does not matter.
    ring.CombineRgn(&ring, &plus, RGN_DIFF);
    const CDrawingDoc* doc = GetDocument();
    const COLORREF background = doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : ctx.background;
    // The frame takes the inverse of the design's window colour, or of the context's background
    // without a document, so that the marker stands out from what lies behind it.
    CBrush ringBrush(InvertColor(background));
    CBrush plusBrush(m_CurStitchPtColor);
    dc->FillRgn(&ring, &ringBrush);
    dc->FillRgn(&plus, &plusBrush);
}
