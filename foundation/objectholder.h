// A small owning list of outline objects with their common bounds, through
// which the run and fill engines and the stitch hit tests ask about a set of
// closed outlines: is a point inside, which outline is hit, and where the
// first outline comes closest to each of the others.
#pragma once
#include "platform/base/cobject.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

struct HitTestInfo;
struct ViewMapping;

class CObjectHolder : public CObject {
public:
    CObjectHolder() = default;
    // Deletes every held object.
    ~CObjectHolder() override;
    CObjectHolder(const CObjectHolder&) = delete;
    CObjectHolder& operator=(const CObjectHolder&) = delete;

    // Deletes every held object; the bounds stay as they were.
    void RemoveAll();
    // The union of the held objects' bounds (all-zero bounds count as none).
    void RecalcBounds();
    // False when the list is empty or pos is already the head.
    bool MoveToHead(POSITION pos);
    // Hit test over the held objects with the arguments of an object's own
    // test. Search modes 0 and 1 take the first hit, 2 and 3 the nearest
    // (the earlier object on equal distances); info then describes the
    // winner, with its list position. -1 for no hit.
    int HitTest(int x, int y, const ViewMapping* mapping, int* hitKind, HitTestInfo& info, int extra);
    // For n >= 2 objects: n - 1 pairs of points, the closest point on the
    // first object and on object k (k = 2..n), in list order; count = 2n - 2.
    // Null and count 0 for fewer than two objects or when a pair cannot be
    // found. The caller frees the array with delete[].
    POINT* GetClosestPointTable(int& count) const;
    bool PtInside(int x, int y) const;

    RECT m_rcBounds = {0, 0, 0, 0};
    CObList m_objects{10};
};

// Whether (x, y) lies inside the region formed by the outlines of all the
// curves with the even-odd rule: an outline inside another is a hole.
bool PtInsideOutlines(const CObList& curves, int x, int y);
