// Selection criteria of find, replace, batch modify and the view's object
// filter, and the request that view commands hand to document-wide object
// operations.
#pragma once
#include "platform/base/wintypes.h"
#include "platform/base/rect.h"
#include "view/drawcontext.h"

class CObject;
class CPen;

// One flag per object type (positions 0 to 46), plus switch words A to G.
struct TypeSwitches {
    static constexpr int kCount = 47;
    // Switch word positions.
    enum { kWordA = 0, kWordB = 1, kWordC = 2, kWordE = 17, kWordF = 19, kWordG = 20,
           kGroups = 44, kWordD = 46 };
    // The same positions as the selection filter reads them.
    enum { kIgnoreLocks = 0, kLocksOnly = 1, kAllVectorShapes = 2, kPicturesAllowed = 18,
           kPicturesLocked = 19, kAllStitchObjects = 20, kOleAllowed = 45, kOleLocked = 46 };
    // The same positions as the view's display switches name them.
    enum { kShowAll = 1, kShowAllVector = 2, kShowPictures = 18, kShowAllStitch = 20, kShowGroups = 44,
           kShowOle = 45 };
    int flags[kCount] = {};

    // The flag position of a type code, or -1 for a code without a flag.
    static int PositionOfType(int typeCode);
};

struct ObjectCriteria {
    int mode = 0;  // never negative
    CObject* reference = nullptr;
    int kind = -1;
    int type = -1;
    DisplaySwitches* pDisplay = nullptr;
    TypeSwitches* pTypes = nullptr;

    static void Set(ObjectCriteria& criteria, int mode, CObject* reference, int kind, int type,
                    const int* colourTable, CPen* const* penTable);
    static void InitTypeFlags(TypeSwitches& switches, int mode, CObject* reference, int kind,
                              int category);
    static void InitAttrFlags(DisplaySwitches& switches, const int* colourTable,
                              CPen* const* penTable);
};

struct DocOpRequest {
    // Operation codes read by the objects' request handlers.
    enum { kOpTransform = 0, kOpCopyParams = 200, kOpCopy = 300, kOpMatchAny = 400, kOpUniteBounds = 402,
           kOpMatchType = 404 };
    int op = -1;
    int count = 1;
    int word = 0;
    void* pointers[2] = {nullptr, nullptr};
    CRect rect;
    int word2 = 0;
    ObjectPath path;
    // The handlers' data is pointers[0] (a matrix or a source object); the
    // type code of kOpMatchType is word.
    const PickRequest* pFilter = nullptr;  // applied through IsObjectSelectable
    CObject* pResult = nullptr;            // set by kOpMatchAny and kOpMatchType

    // The operand of the stitch-count operation (code 1): the target count
    // until the ready flag (count) is set, then the ratio written over it.
    union StitchCountOperand {
        int target;
        double ratio;
    };

    static void Reset(DocOpRequest& request);
    // How a document operation walks the design for an operation code:
    // 0 no walk, 1 next match from the current position, 2 first matching
    // layer, 3 every layer, 4 and 5 all matching objects as one undo step.
    static int WalkKind(int code);
};
