/*
 * Keeps a set of outline objects that it owns and answers geometric questions about them. HitTest
 * consults the stored m_rcBounds, which the list operations here leave alone, so RecalcBounds has
 * to run after the list changes and before a hit test. PtInside does not depend on that rectangle:
 * it flattens the curves and gathers their bounds afresh on each call.
 */
#include "foundation/objectholder.h"

#include <vector>

#include "foundation/hittest.h"
#include "foundation/outlineinside.h"
#include "geometry/distance.h"
#include "objects/curves/curveservices.h"
#include "objects/dispatch/objectdispatch.h"

CObjectHolder::~CObjectHolder() { RemoveAll(); }

void CObjectHolder::RemoveAll() {
    while (!m_objects.IsEmpty()) delete m_objects.RemoveHead();
}

void CObjectHolder::RecalcBounds() {
    RECT united = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        RECT r;
        if (GetOutlineObjectRect(m_objects.GetNext(pos), r)) UnionBoundsRect(united, r);
    }
    m_rcBounds = united;
}

bool CObjectHolder::MoveToHead(POSITION pos) {
    if (m_objects.IsEmpty() || !pos || pos == m_objects.GetHeadPosition()) return false;
    CObject* obj = m_objects.GetAt(pos);
    // The pointer is fetched first because RemoveAt invalidates pos. The object gets a new
    // POSITION at the head, so a saved one must not be used again.
    m_objects.RemoveAt(pos);
    m_objects.AddHead(obj);
    return true;
}

int CObjectHolder::HitTest(int x, int y, const ViewMapping* mapping, int* hitKind, HitTestInfo& info, int extra) {
    info.Init(this);
    // Bounds still at their initial zeros end the test here, even when the list holds objects.
    if (m_objects.IsEmpty() || IsRectEmpty(&m_rcBounds)) return -1;
    const int mode = info.tolerance.mode;
    const bool nearest = mode == 2 || mode == 3;
    bool haveBest = false;
    HitTestInfo best;
    int bestResult = -1;
    int bestKind = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        // The kind goes into a local first, so the caller's hitKind changes only when a winner is
        // settled.
        int kind = 0;
        const int result = HitTestObjectNode(obj, x, y, mapping, &kind, info, extra);
        if (result < 0) continue;
        // The holder answers for the outline it holds.
        info.owner = this;
        if (mode == 0 || mode == 1) {
            info.hitObject = at;
            if (hitKind) *hitKind = kind;
            return result;
        }
        // A mode outside 0 to 3 still asks each object but ends with -1.
        if (!nearest) continue;
        if (!haveBest || info.tolerance.foundDistance < best.tolerance.foundDistance) {
            info.hitObject = at;
            best = info;
            bestResult = result;
            bestKind = kind;
            haveBest = true;
        }
    }
    if (!haveBest) return -1;
    // Later objects overwrote the record; the nearest one's result stands.
    info = best;
    if (hitKind) *hitKind = bestKind;
    return bestResult;
}

POINT* CObjectHolder::GetClosestPointTable(int& count) const {
    count = 0;
    const INT_PTR n = m_objects.GetCount();
    if (n < 2) return nullptr;
    std::vector<POINT> table;
    table.reserve(static_cast<size_t>(2 * (n - 1)));
    POSITION pos = m_objects.GetHeadPosition();
    const CObject* first = m_objects.GetNext(pos);
    while (pos) {
        POINT onFirst, onOther;
        // One failed pair drops the whole table; the vector frees the pairs gathered so far and
        // count is still 0.
        if (!FindClosestCurvePoints(first, m_objects.GetNext(pos), onFirst, onOther)) return nullptr;
        table.push_back(onFirst);
        table.push_back(onOther);
    }
    auto* result = new POINT[table.size()];
    std::copy(table.begin(), table.end(), result);
    count = static_cast<int>(table.size());
    return result;
}

bool CObjectHolder::PtInside(int x, int y) const { return PtInsideOutlines(m_objects, x, y); }

bool PtInsideOutlines(const CObList& curves, int x, int y) {
    std::vector<POINT> points;
    std::vector<int> counts;
    RECT bounds = {0, 0, 0, 0};
    std::vector<POINT> flat;
    for (POSITION pos = curves.GetHeadPosition(); pos;) {
        const CObject* curve = curves.GetNext(pos);
        // A curve that cannot be flattened adds neither points nor a count, so the counts still
        // add up to points.size().
        if (!FlattenObjectOutline(curve, 1.0, flat)) continue;
        points.insert(points.end(), flat.begin(), flat.end());
        counts.push_back(static_cast<int>(flat.size()));
        RECT r;
        if (GetOutlineObjectRect(curve, r)) UnionBoundsRect(bounds, r);
    }
    if (points.size() < 3) return false;
    // A cheap rejection before the polygon test. PtInRect leaves out the right and bottom edges:
    // with bounds from 0 to 100, x = 100 is already outside.
    if (!PtInRect(&bounds, POINT{x, y})) return false;
    return PtInsideOutlinePoints(points.data(), counts.data(), static_cast<int>(counts.size()), x, y);
}
