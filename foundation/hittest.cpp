/*
 * Prepares and resets the records of a hit test and decides which roles a pick may take. Pick
 * sizes come from the settings in pixels and are divided by the zoom, so they keep their size on
 * the screen. The key mask built from held letters is what the role filter tests.
 */
#include "foundation/hittest.h"

#include "foundation/settings.h"
#include "foundation/viewmapping.h"

int HitNodeWidthPx() { return m_nShapeHandW2; }
int HitCurveWidthPx() { return m_nCurveHitW2; }
double HitCurveTolPx() { return m_nCurveDispTol; }

namespace {
// At zoomNum 2 and zoomDen 1, 6 pixels become 3 design units. The double px comes first, so no
// integer division loses the fraction; zoomNum must not be 0.
double PixelsToDesign(double px, const ViewMapping& vm) { return px / vm.zoomNum * vm.zoomDen; }
}  // namespace

void HitTolerance::Init(const ViewMapping* vm) {
    if (mode < 0 || mode > 3) mode = 0;
    foundDistance = -1.0;
    if (vm) {
        nodePickDistance = PixelsToDesign(HitNodeWidthPx(), *vm);
        curvePickDistance = PixelsToDesign(HitCurveWidthPx(), *vm);
        curveTolerance = PixelsToDesign(HitCurveTolPx(), *vm);
    } else {
        nodePickDistance = curvePickDistance = curveTolerance = -1.0;
    }
    ResetResult();
}

// Leaves foundDistance alone; Init sets that back to -1.
void HitTolerance::ResetResult() {
    firstIndex = secondIndex = -1;
    foundCode = 255;
    foundX = foundY = 0;
    foundPosition = 0.0;
}

void HitTestInfo::Init(CObject* ownerObject) {
    owner = ownerObject;
    hitKind = 0;
    hitItem = nullptr;
    counter = 0;
    tolerance.ResetResult();
    hitObject = nullptr;
    for (int& w : resultWords) w = 0;
    searchWord = 2;
    nodeIndex = -1;
    pickedX = pickedY = 0;
}

double ZoomedHitWidth(const ViewMapping& vm) { return PixelsToDesign(HitNodeWidthPx(), vm); }

bool IsNotSpecialPointCode(BYTE code) { return code <= 2; }

bool RoleInPickMask(int role, int mask) {
    // Bit 0x200 admits every role, even those the switch does not list.
    if (mask == -1 || (mask & 0x200)) return true;
    int bit = 0;
    switch (role) {
    case 0: bit = 0x1; break;
    case 1: case 2: case 3: case 12: bit = 0x100; break;
    case 13: bit = 0x2; break;
    case 14: bit = 0x4; break;
    case 15: bit = 0x8; break;
    case 16: bit = 0x10; break;
    case 17: bit = 0x20; break;
    case 703: bit = 0x40; break;
    case 700: case 701: case 702: case 704: bit = 0x80; break;
    default: return false;
    }
    return (mask & bit) != 0;
}

bool GetPickMaskFromKeys(int& mask, const std::function<bool(int)>& isKeyDown) {
    static const struct { char key; int bits; } kKeys[] = {
        {'N', 0x200}, {'G', 0x1}, {'E', 0x100}, {'I', 0x2}, {'O', 0x4},
        {'D', 0x8}, {'V', 0x10}, {'S', 0x20}, {'P', 0x80}, {'L', 0x40},
    };
    // With no key held, or no isKeyDown, mask stays 0, which would refuse every role; hence the
    // separate result. G and E together give 0x101, admitting roles 0, 1, 2, 3 and 12.
    mask = 0;
    bool any = false;
    for (const auto& k : kKeys) {
        if (isKeyDown && isKeyDown(k.key)) {
            mask |= k.bits;
            any = true;
        }
    }
    return any;
}
