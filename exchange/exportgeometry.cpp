/*
 * Turns drawing objects into a flat list of new curves, leaving the choice of what each object
 * yields to the export settings. The document overload walks the layers and passes each object to
 * the object overload, which opens groups by calling itself and then branches on type and
 * category. Shapes give their outlines, while stitch objects give guides, needle points or both.
 * Curves are held by unique_ptr while they are built and released only when complete, so an early
 * return frees them.
 */
#include "exchange/exportgeometry.h"

#include <memory>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/memarena.h"
#include "objects/curves/curve.h"
#include "objects/curves/curvebuffer.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/base/collections.h"
#include "stitch/needlestitch.h"

namespace {

// Satin-like stitch types whose two rails may make one closed figure.
bool IsRailFigureType(int type) {
    // Type 205 passes, for example, while 210 falls between the ranges and does not.
    return (type >= 202 && type <= 208) || (type >= 213 && type <= 218) || type == 221 || type == 223;
}

// Every needle point of the object's stitches as one polyline; null when it
// has fewer than two.
CCurve* StitchPolyline(const CStitchRun& run) {
    auto curve = std::make_unique<CCurve>();
    const CObList& blocks = run.m_stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        // The block is read before GetNext moves b on; the other way round the first block would
        // be missed and the last step would read at a null position.
        const CNeedleStitch* block = CStitch::BlockAt(blocks, b);
        blocks.GetNext(b);
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& n = block->Points().GetNext(p);
            curve->AppendNode(n.x, n.y, kNodeCorner, 0);
        }
    }
    if (curve->GetNodeCount() < 2) return nullptr;
    curve->RecalcBoundsFromNodes(TRUE);
    return curve.release();
}

// One closed figure: the first outline forward, the second backward.
CCurve* ClosedFigure(CObject* a, CObject* b) {
    // Running the second outline backwards makes its end meet the end of the first: A1 A2 A3 and
    // B1 B2 B3 become A1 A2 A3 B3 B2 B1, and Close then joins B1 to A1. In forward order the
    // joining lines would run from end to start. The node codes are copied unchanged, and both
    // source lists are only read.
    CCurveNodeList* first = GetCurvePointList(a);
    CCurveNodeList* second = GetCurvePointList(b);
    if (!first || !second || first->IsEmpty() || second->IsEmpty()) return nullptr;
    auto curve = std::make_unique<CCurve>();
    for (POSITION p = first->GetHeadPosition(); p;) {
        const CurveNode& n = first->GetNext(p);
        curve->AppendNode(n.x, n.y, n.code, 0);
    }
    for (POSITION p = second->GetTailPosition(); p;) {
        const CurveNode& n = second->GetPrev(p);
        curve->AppendNode(n.x, n.y, n.code, 0);
    }
    curve->RecalcBoundsFromNodes(TRUE);
    curve->Close(nullptr);
    return curve.release();
}

// The two sides of an offset curve as curves; false when they cannot be
// worked out (the curve is then copied as it is).
bool CollectOffsetSides(const CObject* obj, CObList& out, const GraphSettings& options) {
    CurveWorkBuffer wb;
    if (!wb.Ok()) return false;
    // The arena is handed the memory of wb, so wb is declared first and outlives it.
    CMemArena arena;
    arena.Init(wb.Data(), static_cast<std::size_t>(wb.Size()));
    std::unique_ptr<CCurve> first, second;
    try {
        int n1 = 0, n2 = 0;
        const EnginePoint* points = GetObjectOffsetOutlinePoints(obj, &arena, &n1, &n2, nullptr, nullptr, 1.0);
        if (!points || n1 < 2 || n2 < 2) return false;
        first = std::make_unique<CCurve>(points, n1, FALSE);
        // Both sides lie in one array, the second right after the first: with n1 = 40 it begins at
        // points[40].
        second = std::make_unique<CCurve>(points + n1, n2, FALSE);
    } catch (const CMemArenaJump&) {
        // Nothing has been added to out up to here, so after any false result the caller can still
        // add the plain outline without duplicates.
        return false;
    }
    // When no figure can be made, control goes on to add the two sides separately.
    if (options.rwPara_bClose)
        if (CCurve* figure = ClosedFigure(first.get(), second.get())) {
            out.AddTail(figure);
            return true;
        }
    out.AddTail(first.release());
    out.AddTail(second.release());
    return true;
}

// The outline an object shows, as the curves the writers take: a line as
// its two points, every other shape, text or offset curve as its outline
// curves (a closed shape stays closed, an open one open).
void AddOutlineCurves(const CObject* obj, CObList& out) {
    if (ObjectTypeOf(obj) == ObjectType::Line) {
        POINT a{}, b{};
        if (!static_cast<const CLine*>(obj)->GetEndPoints(&a, &b)) return;
        auto curve = std::make_unique<CCurve>();
        curve->AppendNode(a.x, a.y, kNodeCorner, 0);
        curve->AppendNode(b.x, b.y, kNodeCorner, 0);
        curve->RecalcBoundsFromNodes(TRUE);
        out.AddTail(curve.release());
        return;
    }
    CollectOutlineCurves(obj, out, OutlineOptions{});
}

void CollectStitchObject(const CStitchRun& run, int type, CObList& out, const GraphSettings& options) {
    if (options.rwPara_bSObjOutline) {
        // For these two types the needle positions can stand in for the guides. If there are fewer
        // than two positions, this branch adds nothing and does not fall back on the guides.
        const bool single = type == CStitchRun::kManualType || type == CStitchRun::kRunType;
        if (single && options.rwPara_bRunSP) {
            if (CCurve* positions = StitchPolyline(run)) out.AddTail(positions);
        } else {
            CObject* a = nullptr;
            CObject* b = nullptr;
            // Needs exactly two guides of role 1, at least one of them open; two closed outlines
            // are kept as separate curves. The tests run from left to right, so a and b are set
            // before IsObjectClosed sees them.
            const bool pair = options.rwPara_bClose && IsRailFigureType(type) && run.CountGuidesOfRole(1) == 2 &&
                              (a = run.GetNthGuideOfRole(1, 0)) && (b = run.GetNthGuideOfRole(1, 1)) &&
                              (!IsObjectClosed(a) || !IsObjectClosed(b));
            CCurve* figure = pair ? ClosedFigure(a, b) : nullptr;
            if (figure) {
                out.AddTail(figure);
            } else {
                for (POSITION p = run.m_guides.GetHeadPosition(); p;) {
                    const CObject* guide = run.m_guides.GetNext(p);
                    // Guides with another role or without a style are left out.
                    const ObjectStyle* style = GetObjectRoleField(guide);
                    if (style && style->role == 1) AddOutlineCurves(guide, out);
                }
            }
        }
    }
    // Independent of the outline option, so one object may add both its outline and its stitches.
    if (options.rwPara_bStitch)
        if (CCurve* stitches = StitchPolyline(run)) out.AddTail(stitches);
}

}  // namespace

void CollectExportGeometry(const CObject* obj, CObList& out, const GraphSettings& options) {
    const int type = GetObjectType(obj);
    if (type < 0) return;
    if (type == CGroup::kTypeCode) {
        const auto* group = static_cast<const CGroup*>(obj);
        for (POSITION p = group->m_members.GetHeadPosition(); p;)
            CollectExportGeometry(group->m_members.GetNext(p), out, options);
        return;
    }
    // If the sides cannot be worked out, the object goes on to the switch and is treated by its
    // category like any other.
    if (type == CCurve::kOffsetCurveType && options.rwPara_iEdCurveMode && CollectOffsetSides(obj, out, options))
        return;
    switch (GetObjectCategory(type)) {
    case 0: AddOutlineCurves(obj, out); break;
    case 1:
        // The category alone does not prove the class, so an object that is no CStitchRun adds
        // nothing.
        if (const auto* run = dynamic_cast<const CStitchRun*>(obj)) CollectStitchObject(*run, type, out, options);
        break;
    default: break;
    }
}

void CollectExportGeometry(CDrawingDoc& doc, CObList& out) {
    for (POSITION l = doc.m_layers.GetHeadPosition(); l;) {
        const auto* layer = static_cast<const CLayer*>(doc.m_layers.GetNext(l));
        if (layer->IsGridLayer() || layer->IsGuideLineLayer()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
            CollectExportGeometry(layer->m_objects.GetNext(p), out, g_graphSettings);
    }
}
