#include "lettering/subnodes.h"

#include "foundation/hittest.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"

namespace subnodes {
namespace {

// The hit kind of an outline (segment) hit: it drags the object even
// without picked nodes.
constexpr int kHitOutline = 3;
constexpr int kBreakCommand = 2;

}  // namespace

int CanEdit(CObject* obj, const HitTestInfo* hit) {
    if (HasSelectedNodes(obj, 1, nullptr)) return 1;
    return hit && hit->owner == obj && hit->hitKind == kHitOutline ? 1 : 0;
}

int DeletePicked(CObject* obj, DrawContext* ctx) {
    if (!HasSelectedNodes(obj, 1, nullptr)) return -1;
    return DeleteSelectedNodes(ctx, obj, nullptr) == 1 ? 1 : 0;
}

CObject* Command(CObject* obj, HitTestInfo* hit, const NodeCommand* command) {
    void* r = DoObjectNodeCommand(obj, hit, command);
    // A break answers the split-off piece; other commands the object or a node.
    if (command && command->code == kBreakCommand && r && r != obj) return static_cast<CObject*>(r);
    return nullptr;
}

}  // namespace subnodes
