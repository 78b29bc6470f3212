// How a stitch object draws itself and answers the view's selection tests
// by point, rectangle and lasso, and whether a point lies on its sewn area.
#include <cstdlib>
#include <memory>

#include "foundation/headcopygrid.h"
#include "foundation/linkline.h"
#include "foundation/objectholder.h"
#include "foundation/settings.h"
#include "foundation/tiedecision.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "geometry/rectvisible.h"
#include "lettering/text.h"
#include "machine/outputparams.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "view/drawcontext.h"

namespace {

constexpr int kGuidePickMode = 257;  // guide pick of the selection tests
// These three values are matched against the answer of GetStitchGuideKind, which decides how the
// hit tests read the outline guides: as one path, as a pair of rails, or as a region bounded by
// one or more outlines.
constexpr int kSinglePath = 2;
constexpr int kTwoRails = 3;
constexpr int kRegion = 4;

// A guide without a style record answers 0, so the role comparisons below pass over it without a
// null check of their own.
int RoleOf(const CObject* g) {
    const ObjectStyle* s = GetObjectRoleField(g);
    return s ? s->role : 0;
}

// The polygon of the needle points, made for one test.
std::unique_ptr<CPolyLine> HitPolygon(const CStitch& stitch) { return std::unique_ptr<CPolyLine>(stitch.BuildHitRegion()); }

// The polygon's outline hit test: 0 or more on a hit.
int PolygonHit(CPolyLine* polygon, int x, int y, HitTestInfo& info) {
    // The kind written by HitTest is dropped. Callers test the result with >= 0, because 0 is
    // itself a hit and only a negative answer is a miss.
    int kind = 0;
    return polygon->HitTest(x, y, &kind, 0, &info, -1);
}

// A rail as a curve: curves themselves, other outlines through a closed
// outline made for the test (owned by holder).
CCurve* RailCurve(CObject* g, std::unique_ptr<CCurve>& holder) {
    // A node curve is returned as it is and stays the guide's, with holder left empty. For other
    // outlines the result belongs to holder, so the caller must keep holder alive as long as it
    // uses the pointer. The result is null when no closed outline could be made.
    if (IsNodeCurveType(ObjectTypeOf(g))) return static_cast<CCurve*>(g);
    holder.reset(GetClosedOutline(g));
    return holder.get();
}

}  // namespace

// ---- drawing ------------------------------------------------------------------------

void CStitchRun::DrawGuides(DrawContext* ctx) {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) DrawObjectGuides(m_guides.GetNext(pos), ctx);
}

void CStitchRun::DrawRoleMarks(DrawContext* ctx) {
    if (!m_bEditing) return;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* g = m_guides.GetNext(pos);
        const int role = RoleOf(g);
        if ((role == kRoleEntryPoint || role == kRoleExitPoint) && ObjectTypeOf(g) == ObjectType::Point)
            static_cast<CPOINT*>(g)->DrawAllNodeMarks(ctx);
    }
}

// Only cross lines that really are line objects are drawn, and only while editing. Draw calls this
// without marks for an object that failed its visibility test, so its direction lines still appear
// during editing.
void CStitchRun::DrawLineGuides(DrawContext* ctx, int withMarks) {
    if (!m_bEditing) return;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* g = m_guides.GetNext(pos);
        if (RoleOf(g) != kRoleCrossLine || ObjectTypeOf(g) != ObjectType::Line) continue;
        auto* line = static_cast<CLine*>(g);
        if (withMarks) line->DrawAllNodeMarks(ctx);
        line->Draw(ctx);
    }
}

// The early exits are ordered: stitches-only drawing comes before the outline-only and visibility
// tests, so neither can suppress it. After that, outlines are drawn first and stitches second,
// which puts the stitches on top.
void CStitchRun::Draw(DrawContext* ctx) {
    if (!ctx) return;
    const DisplaySwitches* sw = ctx->pSwitches;
    if (sw && sw->stitchesOnly) {
        m_stitch.Draw(*ctx, m_bSelected, m_bEditing);
        return;
    }
    if (ctx->nOutlineOnly == 1) return;
    // The schiffli test runs only when the object is drawable but its own bounds miss the painted
    // area, so the walk over its needle points is avoided in the ordinary case.
    const bool visible = IsObjectDrawable(&m_header, nullptr, ctx) &&
                         (IsRectVisibleInContext(*ctx, m_header.bounds, 1) || VisibleInSchiffliPreview(*ctx));
    if (!visible) {
        if (m_bEditing) DrawLineGuides(ctx, 0);
        // Failing the visibility test does not end the stitch side of the drawing: the stitch
        // container still gets its pass-through call unless only guides were asked for.
        if (!ctx->guidesOnly) m_stitch.DrawPassThrough(*ctx, m_bSelected, m_bEditing);
        return;
    }
    const int showOutlines = sw ? sw->showOutlines : 0;
    // Outside editing, showOutlines alone decides. While editing, guideSwitch alone decides: with
    // showOutlines 0 and guideSwitch 1 the guides are still drawn, and with showOutlines 1 and
    // guideSwitch 0 they are not.
    if ((!m_bEditing || ctx->guideSwitch) && (showOutlines || m_bEditing)) {
        const int savedMark = ctx->hitMark.drawing;
        ctx->hitMark.drawing = 1;
        // The primary outline is singled out either because this call wants it, for a two-rail
        // object being edited, or because the caller had already set the switch. The two cases are
        // kept apart so that the switch can be left as the caller expects after the loop.
        const bool mark = m_bEditing && IsTwoRailStitchType(ObjectTypeOf(this)) && !ctx->primaryOutline;
        const bool marking = mark || ctx->primaryOutline;
        CObject* primary = marking ? GetPrimaryOutline(m_guides) : nullptr;
        for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
            CObject* g = m_guides.GetNext(pos);
            // The context switch is rewritten for each guide, so DrawObject sees 1 for the primary
            // outline and 0 for the others.
            if (marking) ctx->primaryOutline = g == primary ? 1 : 0;
            DrawObject(g, ctx);
        }
        // A switch set for this call is cleared; one the caller set stays set.
        if (marking) ctx->primaryOutline = mark ? 0 : 1;
        ctx->hitMark.drawing = savedMark;
    }
    if (ctx->guidesOnly) return;
    m_stitch.DrawWithPointMarks(*ctx, m_bSelected, m_bEditing);
}

// A schiffli design with needle arrangements is previewed at the copies of
// each arrangement's pattern entry, which can reach into the painted area
// when the object's own place does not.
bool CStitchRun::VisibleInSchiffliPreview(DrawContext& ctx) {
    // Each condition here rules out a preview with arrangement copies, and the null checks come
    // first because the switches and the output parameters may both be missing.
    const OutputParams* out = ctx.pSwitches ? ctx.pSwitches->outputParams : nullptr;
    if (!ctx.outputPreview || !out || out->machine.nType != kMachineSchiffli || out->schiffli.npList.bRegular ||
        !ctx.grid.InUse() || !m_stitch.HasArrangement())
        return false;
    // SetupSchiffliContext works on the caller's context, so grid and position are copied first
    // and put back after each tried point. Every attempt thus starts from the same state, and the
    // caller gets its context back whether or not a copy was visible.
    const auto saved = std::make_unique<HeadCopyGrid>(ctx.grid);
    const POINT savedPos = ctx.gridPos;
    bool visible = false;
    const CObList& blocks = m_stitch.Blocks();
    for (POSITION pos = blocks.GetHeadPosition(); pos && !visible;) {
        // The block is read before GetNext moves the position on.
        const CNeedleStitch* block = CStitch::BlockAt(blocks, pos);
        blocks.GetNext(pos);
        if (!m_stitch.BlockHasPoints(*block)) continue;
        for (POSITION at = block->Points().GetHeadPosition(); at && !visible;) {
            const NeedlePoint& p = block->Points().GetNext(at);
            if (!p.IsArrangementPoint()) continue;
            if (SetupSchiffliContext(ctx, p.code, 0)) visible = IsRectVisibleInContext(ctx, m_header.bounds, 1) != 0;
            ctx.grid = *saved;
            ctx.gridPos = savedPos;
        }
    }
    return visible;
}

// ---- selection tests -------------------------------------------------------------------

int CStitchRun::HitTestPoint(int x, int y, RECT* rectOut, int mode, PickRequest* settings) {
    if (!IsHeaderVisible(&m_header)) return 0;
    // In mode 1 an object that is already selected answers with its present selection value and
    // bounds. No geometry is tested and Select is not called.
    if (mode == 1 && m_bSelected) {
        if (rectOut) *rectOut = m_header.bounds;
        return m_bSelected;
    }
    const int kind = settings ? settings->searchMode : 0;
    int hit = 0;
    // Without settings, or with search mode 0, the bounding rectangle is the whole test, with its
    // edges counted as inside.
    if (kind == 0) {
        const RECT& b = m_header.bounds;
        hit = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom ? 1 : 0;
    } else {
        RECT b = m_header.bounds;
        // The bounds grow by the pick distance so that a click just outside them still reaches the
        // finer test. With left at 100 and a distance of 4, x from 96 passes. The absolute value
        // keeps a negative distance from shrinking the rectangle.
        const int grow = std::abs(RoundToNearest(settings->hit.tolerance.curvePickDistance));
        InflateRect(&b, grow, grow);
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) hit = PointHit(x, y, mode, *settings);
    }
    // Mode -1 only asks: the raw hit goes back without passing through Select.
    if (mode == -1) return hit;
    return Select(hit, rectOut, mode);
}

// The outline is tried first, and a hit there ends the test. After a miss, search mode 1 gives up,
// mode 2 tries the inside and mode 3 tries the needle-point polygon. Mode 100 skips all this and
// goes straight to HitTestStitches. The caller has already checked the grown bounds.
int CStitchRun::PointHit(int x, int y, int mode, PickRequest& settings) {
    const int kind = settings.searchMode;
    if (kind == 100) return HitTestStitches(x, y);
    HitTestInfo& info = settings.hit;
    const ViewMapping* mapping = settings.hasMapping ? &settings.mapping : nullptr;
    const bool byStitch = g_bHitRunObjOutlineByStitch != 0;
    std::unique_ptr<CPolyLine> polygon;
    // The polygon is built on first use and then reused. The argument is the answer when there are
    // no needle points to build it from: in search mode 3 that is a miss for a single path, but a
    // hit for other kinds, whose point is already known to be within the grown bounds.
    auto polygonHit = [&](int noPolygon) {
        if (!polygon) polygon = HitPolygon(m_stitch);
        return polygon ? (PolygonHit(polygon.get(), x, y, info) >= 0 ? 1 : 0) : noPolygon;
    };
    int k = 0;
    if (GetStitchGuideKind(ObjectTypeOf(this)) == kSinglePath) {
        bool found;
        if (byStitch) {
            polygon = HitPolygon(m_stitch);
            // With no polygon to test, modes 0 to 2 accept the point on the strength of the bounds
            // check alone, and other modes, such as -1, reject it.
            found = polygon ? PolygonHit(polygon.get(), x, y, info) >= 0 : (mode >= 0 && mode <= 2);
        } else {
            found = PickGuideNode(x, y, &k, mapping, info, kGuidePickMode) >= 0;
        }
        if (found) return 1;
        if (kind == 1) return 0;
        if (kind == 2) {
            if (g_bHitRunObjInByOutline) return byStitch ? polygonHit(0) : 0;
            // With both globals off, HitTestStitches reaches its loop over the outline guides, so
            // the inside is judged by the guides and not by needle points.
            if (!byStitch) return HitTestStitches(x, y);
            if (!polygon) polygon = HitPolygon(m_stitch);
            return polygon && polygon->PtInside(x, y) ? 1 : 0;
        }
        return kind == 3 ? polygonHit(0) : 0;
    }
    if (PickGuideNode(x, y, &k, mapping, info, kGuidePickMode) >= 0) return 1;
    if (kind == 2) return HitTestStitches(x, y);
    if (kind == 3) return polygonHit(1);
    return 0;
}

int CStitchRun::HitTestBounds(const RECT* rect, RECT* rectOut, int mode) {
    if (!IsHeaderVisible(&m_header) || !rect) return 0;
    if (mode == 1 && m_bSelected) {
        if (rectOut) *rectOut = m_header.bounds;
        return m_bSelected;
    }
    const RECT& b = m_header.bounds;
    // The object is represented by the diagonal of its bounds, from left/top to right/bottom.
    // Neither outlines nor stitches are consulted.
    const int hit = SegmentInRect(POINT{b.left, b.top}, POINT{b.right, b.bottom}, *rect) ? 1 : 0;
    return Select(hit, rectOut, mode);
}

int CStitchRun::HitTestRect(const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode) {
    if (!IsHeaderVisible(&m_header) || !lasso) return 0;
    if (mode == 1 && m_bSelected) {
        if (rectOut) *rectOut = m_header.bounds;
        return m_bSelected;
    }
    // The first entry asks for a touch rather than full coverage, the second for a test by
    // stitches. Without the array both are 0, so every outline has to pass.
    const int touch = lassoData ? lassoData[0] : 0;
    const int byStitches = lassoData ? lassoData[1] : 0;
    int hit = 0;
    if (touch && byStitches) {
        if (RectsIntersect(lasso->m_header.bounds, m_header.bounds)) {
            std::unique_ptr<CPolyLine> polygon = HitPolygon(m_stitch);
            hit = polygon && CPolyLine::IsInsidePolygon(polygon.get(), lasso, touch) ? 1 : 0;
        }
        return Select(hit, rectOut, mode);
    }
    // A single path picked by its stitches is replaced by its needle-point polygon, which then
    // goes through the same lasso test as an outline guide would.
    if (GetStitchGuideKind(ObjectTypeOf(this)) == kSinglePath && g_bHitRunObjOutlineByStitch) {
        std::unique_ptr<CPolyLine> polygon = HitPolygon(m_stitch);
        if (polygon && RectsIntersect(lasso->m_header.bounds, polygon->m_header.bounds))
            hit = SelectObjectInLasso(polygon.get(), lasso, lassoData, nullptr, 0, nullptr) ? 1 : 0;
        return Select(hit, rectOut, mode);
    }
    RECT testBounds = {0, 0, 0, 0};
    int shapes = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        const CObject* g = m_guides.GetNext(pos);
        if (RoleOf(g) != kRoleOutline) continue;
        RECT r;
        if (GetObjectRect(g, r)) UnionBoundsRect(testBounds, r);
        ++shapes;
    }
    // The check on shapes matters: with no outlines, passed == shapes would compare 0 with 0 and
    // report a hit.
    if (shapes && RectsIntersect(lasso->m_header.bounds, testBounds)) {
        int passed = 0;
        for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
            CObject* g = m_guides.GetNext(pos);
            if (RoleOf(g) == kRoleOutline && SelectObjectInLasso(g, lasso, lassoData, nullptr, 0, nullptr)) ++passed;
        }
        // For two rails of which one passes, touch gives a hit as 1 > 0, while full coverage fails
        // as 1 is not 2.
        hit = touch ? passed > 0 : passed == shapes;
    }
    return Select(hit, rectOut, mode);
}

// Apart from a single path picked by its stitches, the answer comes from the outline guides, not
// the needle points. Combinations not handled below, such as a two-rail object with no outline or
// with three, answer 0.
int CStitchRun::HitTestStitches(int x, int y) {
    if (m_guides.IsEmpty()) return 0;
    const int kind = GetStitchGuideKind(ObjectTypeOf(this));
    const int rails = CountGuidesOfRole(kRoleOutline);
    if (kind == kSinglePath) {
        if (g_bHitRunObjInByOutline) return 0;
        if (g_bHitRunObjOutlineByStitch) {
            std::unique_ptr<CPolyLine> polygon = HitPolygon(m_stitch);
            return polygon && polygon->PtInside(x, y) ? 1 : 0;
        }
        for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
            CObject* g = m_guides.GetNext(pos);
            if (RoleOf(g) == kRoleOutline && IsPointOnObject(g, x, y)) return 1;
        }
        return 0;
    }
    if ((kind == kTwoRails || kind == kRegion) && rails == 1) return IsPointOnObject(GetGuideOfRole(kRoleOutline), x, y);
    if (kind == kTwoRails && rails == 2) {
        // The holders live in this block because the polygon is built from a and b, which may
        // point into them.
        std::unique_ptr<CCurve> h1, h2;
        CCurve* a = RailCurve(GetNthGuideOfRole(kRoleOutline, 0), h1);
        CCurve* b = RailCurve(GetNthGuideOfRole(kRoleOutline, 1), h2);
        if (!a || !b) return 0;
        CPolyLine polygon;
        return BuildOutlinePolygon(a, b, &polygon) && polygon.PtInPolygon(x, y) ? 1 : 0;
    }
    if (kind == kRegion && rails > 1) {
        // Several outlines are gathered and tested as one set, not one by one. The holder is given
        // copies of curve guides and new closed outlines of other shapes, so the object's own
        // guides never enter its list.
        CObjectHolder holder;
        for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
            CObject* g = m_guides.GetNext(pos);
            if (RoleOf(g) != kRoleOutline) continue;
            if (ObjectTypeOf(g) == ObjectType::Text) {
                static_cast<CText*>(g)->CollectCellObjects(holder);  // its own contours or strokes
                continue;
            }
            CCurve* copy = IsNodeCurveType(ObjectTypeOf(g)) ? static_cast<CCurve*>(CloneObject(g)) : GetClosedOutline(g);
            if (copy) holder.m_objects.AddTail(copy);
        }
        return holder.PtInside(x, y) ? 1 : 0;
    }
    return 0;
}

// ---- drag feedback and transforms -----------------------------------------------------------

void CStitchRun::CollectOutlineGuides(CObArray& out) {
    const ObjectType type = ObjectTypeOf(this);
    const EmbroiderySysParams& p = g_embroiderySysParams;
    // The stitches are left out only for Manual and Run objects whose outline is being shown as
    // well. With both options on, a Run gives just its outline and a fill gives both; with only
    // the stitch option on, both kinds give their stitches.
    if (p.bShowTempDragHandObjStitch && !(p.bShowTempDragHandObjOutline && (type == ObjectType::Manual || type == ObjectType::Run)))
        m_stitch.AddOutlinePolyline(out);
    CollectOutlineGuidesTo(out);
}

void CStitchRun::CollectOutlineGuidesTo(CObArray& out) {
    if (!g_embroiderySysParams.bShowTempDragHandObjOutline) return;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        const CObject* g = m_guides.GetNext(pos);
        if (RoleOf(g) == kRoleOutline) CollectObjectOutlines(g, out);
    }
}

// Guides are transformed first, since regenerated stitches depend on them. If no guide reports
// success, the method returns 0 before it touches the stitches or the header.
int CStitchRun::Transform(const AffineMatrix* m, int x, int y, int keepHandle) {
    if (!m) return 0;
    int any = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;)
        if (TransformObject(m_guides.GetNext(pos), m, nullptr, x, y, 0, keepHandle) == 1) any = 1;
    if (!any) return 0;
    // The reference point is read before the steps below, which may update the header, so that the
    // transform is applied to its former position.
    const POINT oldHandle = {m_header.refX, m_header.refY};
    // The comparison is exact, so only a pure move takes the short way. A matrix with rows (1, 0),
    // (0, 1) and (30, -5) becomes Offset(30, -5) and no stitches are regenerated here.
    const bool linearIdentity = m->m[0][0] == 1.0 && m->m[0][1] == 0.0 && m->m[1][0] == 0.0 && m->m[1][1] == 1.0;
    if (linearIdentity) {
        Offset(m->m[2][0], m->m[2][1]);
    } else {
        int applyToRotation = 0, applyToMirror = 0;
        TransformKeepsStitches(*m, &m_stitch, applyToRotation, applyToMirror);
        // If either flag is set, the existing stitches are carried through the matrix. If neither
        // is, they are generated anew from the guides that were just transformed.
        if (applyToRotation || applyToMirror) {
            m_stitch.Transform(*m);
            RecalcBounds(keepHandle ? 0 : 1);
        } else {
            GenerateStitches();
            RecalcBounds(0);
        }
    }
    DrawObjectHeader::UpdateCentre(&m_header, 0);
    // The reference point is written last, so it overrides whatever the earlier steps left there.
    // With keepHandle it becomes the given x and y; otherwise it is the old point moved by the
    // matrix.
    POINT h = {x, y};
    if (!keepHandle) {
        h = oldHandle;
        TransformPoint(h, *m);
    }
    m_header.refX = h.x;
    m_header.refY = h.y;
    return 1;
}
