// CPunchInput: what the stitch-punching tools share while an object is
// being punched. The tool host keeps one for the view; the punching tools
// (their classes and the view's handlers of the tools not yet classes),
// the offset-curve and two-sided inputs of an outline and the temporary
// node editing all work on that one.
#pragma once
#include "platform/base/wintypes.h"

class CAlterCurve;
class CEdCurve;
class CObject;

class CPunchInput {
public:
    static constexpr int kFirstType = 200;
    static constexpr int kLastType = 223;

    CPunchInput() = default;
    ~CPunchInput();
    CPunchInput(const CPunchInput&) = delete;
    CPunchInput& operator=(const CPunchInput&) = delete;

    // The slot of the object under input of a stitch type 200..223; a
    // scratch slot, always empty, for any other type.
    CObject*& Slot(int type);
    // The two inputs change places, objects and all (a new tool host takes
    // over the input under way).
    void Swap(CPunchInput& other);

    CObject* objects[kLastType - kFirstType + 1] = {};  // the object under input per type (owned)
    int stepMask = 0;  // 0x01 entry/exit, 0x02 direction, 0x04 texture, 0x08-0x20 boundaries, 0x40 outline done
    CObject* nodeEditObject = nullptr;  // sub-state 6 (not owned)
    BYTE savedNodeKind = 0;             // the curve node kind before the switch to tool 23
    CEdCurve* offsetCurve = nullptr;    // the offset curve being entered (owned)
    int offsetResultsShown = 0;         // its result curves are drawn
    CAlterCurve* alterCurve = nullptr;  // the two-sided curve being entered (owned)
    // The offset or two-sided curve under input: its last node follows the
    // pointer, not yet fixed by a press; its trailing run of non-line nodes.
    int curveRubberNode = 0;
    int curveTrailingNodes = 0;

private:
    CObject* m_none = nullptr;
};
