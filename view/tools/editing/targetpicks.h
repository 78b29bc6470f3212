// Target picks of the pick and node-edit tools, sub-states 10002, 10003
// and 10005: after "置前于", "置后于" or copy attributes the tool waits for
// one click on the object the command acts against.
#pragma once
#include "platform/base/wintypes.h"

class CDrawingView;
class CObject;
struct ObjectPos;

class CTargetPicks {
public:
    explicit CTargetPicks(CDrawingView& view) : m_view(view) {}

    // The object under the window point, without changing the current
    // position; 0 when there is none.
    int PickTargetAt(UINT flags, int x, int y, ObjectPos& target);
    // 1 when the user answers Yes to going on after a click on nothing.
    int AskToContinueTargetPick();
    // Capture released, the tool's own cursor, no sub-state.
    void EndTargetPick();
    void PlaceSelectionAtTarget(UINT flags, int x, int y);
    void CopyAttributesToTarget(UINT flags, int x, int y);
    // The source's parameters onto the target of the same type (not a
    // group) as one recorded change of the target; non-zero when copied.
    int CopyObjectProperties(CObject* source, CObject* target, const ObjectPos& sourcePos, const ObjectPos& targetPos);

private:
    CDrawingView& m_view;
};
