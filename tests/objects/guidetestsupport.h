// Stitch objects built from rails and outlines for the guide, drawing and
// conversion tests.
#pragma once
#include <initializer_list>

#include "foundation/linkline.h"
#include "foundation/settings.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "stitch/stitchrecord.h"

namespace guidetest {

// A curve of corner nodes (the class given), bounds from its nodes.
template <class Curve = CCurve>
Curve* Outline(std::initializer_list<POINT> points, bool closed = false, int role = kRoleOutline) {
    auto* c = new Curve;
    for (const POINT& p : points) c->m_nodes.AddTail(CurveNode(p.x, p.y, 0, 0));
    c->m_bClosed = closed ? 1 : 0;
    c->RecalcBoundsFromNodes(TRUE);
    SetObjectRole(c, role);
    return c;
}

// Adds the guides with their roles and recomputes the object's bounds.
template <class Obj>
Obj& WithGuides(Obj& obj, std::initializer_list<std::pair<CObject*, int>> guides) {
    for (const auto& [g, role] : guides) obj.AddGuide(g, role);
    obj.RecalcBounds(1);
    return obj;
}

// Plain stitch points from (x, y) pairs.
inline void AddStitches(CStitchRun& obj, std::initializer_list<POINT> points) {
    for (const POINT& p : points) {
        StitchRecord r;
        StitchRecord::Init(r, 0, 255, 1);
        r.x = p.x;
        r.y = p.y;
        obj.m_stitch.AppendFromStitchRecords(&r, 1);
    }
    obj.RecalcBounds(1);
}

// Saves and restores the global options the tests switch.
struct OptionGuard {
    EmbroiderySysParams params = g_embroiderySysParams;
    int inByOutline = g_bHitRunObjInByOutline;
    int byStitch = g_bHitRunObjOutlineByStitch;
    ~OptionGuard() {
        g_embroiderySysParams = params;
        g_bHitRunObjInByOutline = inByOutline;
        g_bHitRunObjOutlineByStitch = byStitch;
    }
};

}  // namespace guidetest
