// Records of a hit test: the pick distances (window pixels turned into design
// units through the zoom), the result of the piece that was hit, and the
// filters that decide which guide objects may be picked.
#pragma once
#include <functional>
#include "platform/base/wintypes.h"

struct ViewMapping;
class CObject;

// Pick sizes in window pixels, read from the user's hit settings.
int HitNodeWidthPx();       // shape-node marker size and node pick distance
int HitCurveWidthPx();      // outline pick distance
double HitCurveTolPx();     // curve flattening tolerance during hit tests

struct HitTolerance {
    int mode = 0;                  // 0, 1: first hit; 2, 3: nearest hit
    double foundDistance = -1.0;   // negative: nothing found yet
    double nodePickDistance = -1.0;
    double curvePickDistance = -1.0;
    double curveTolerance = -1.0;
    int firstIndex = -1;
    int secondIndex = -1;
    BYTE foundCode = 255;
    int foundX = 0;
    int foundY = 0;
    double foundPosition = 0.0;    // 0 at the piece's start, 1 at its end

    // Keeps a mode of 0 to 3 (any other becomes 0); distances come from the
    // settings through the mapping, or -1.0 without one.
    void Init(const ViewMapping* vm);
    void ResetResult();
    void ResetFoundCode() { foundCode = 255; }
};

struct HitTestInfo {
    CObject* owner = nullptr;
    int hitKind = 0;               // 2: a node was hit
    POSITION hitItem = nullptr;
    int counter = 0;
    HitTolerance tolerance;
    POSITION hitObject = nullptr;  // winning object in its list
    int resultWords[5] = {0, 0, 0, 0, 0};
    int searchWord = 2;
    // What a simple shape names: its node index (kind 1) or the picked point
    // on its outline (kind 3).
    int nodeIndex = -1;
    int pickedX = 0;
    int pickedY = 0;

    // Resets everything but the tolerance's mode and distances.
    void Init(CObject* ownerObject);
};

struct PickRecord {
    int index = -1;
    int words[3] = {0, 0, 0};
    void Reset() { index = -1; words[0] = words[1] = words[2] = 0; }
};

double ZoomedHitWidth(const ViewMapping& vm);
bool IsNotSpecialPointCode(BYTE code);
bool RoleInPickMask(int role, int mask);
// Fills mask from the letter keys held now (asked through isKeyDown with the
// upper-case letter); false when none is held, and the caller then uses -1.
bool GetPickMaskFromKeys(int& mask, const std::function<bool(int)>& isKeyDown);
