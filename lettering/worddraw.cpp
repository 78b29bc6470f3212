// Display and picking of character cells: drawing through the
// sub-objects, the marker below the box's lower-left corner, selection and
// hit tests.
#include <cmath>
#include <vector>

#include "foundation/colors.h"
#include "foundation/hittest.h"
#include "foundation/objectcriteria.h"
#include "foundation/outlineinside.h"
#include "foundation/settings.h"
#include "foundation/viewmapping.h"
#include "geometry/distance.h"
#include "geometry/rectvisible.h"
#include "lettering/stroke.h"
#include "lettering/textguide.h"
#include "lettering/word.h"
#include "foundation/objectholder.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/polyline.h"
#include "stitch/compile.h"
#include "objects/curves/curve.h"
#include "objects/drawpenbrush.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/shapecommon.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

namespace {

// Draws a character cell, shows its editing marks and decides whether a point, rectangle or region
// picks it, handing the work to outline curves in mode 0 and to strokes otherwise. The pick
// routines work out a hit and pass it to UpdateSelection, which settles m_bSelected and spreads it
// to the sub-objects and link points. GetMarkerPoint gives the marker position to both drawing and
// hit testing, so the two agree. CollectOutlines supplies copies of the contours to the region
// pick and to the outline export. Draw and the pick routines turn away break characters and empty
// boxes, so the header box must be current before they run.
bool InRect(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// The marker triangle and its base line at window point (x, y).
void DrawTriangle(CDC* dc, int x, int y, int w, bool filled) {
    // The first corner is repeated because Polyline does not close its figure; Polygon does, and
    // so takes three points. With w = 3 at (10, 20) the corners are (7, 17), (13, 17) and (10,
    // 23), and the base line runs at y = 23.
    const POINT tri[4] = {{x - w, y - w}, {x + w, y - w}, {x, y + w}, {x - w, y - w}};
    if (filled) dc->Polygon(tri, 3);
    else dc->Polyline(tri, 4);
    dc->MoveTo(x - w, y + w);
    dc->LineTo(x + w, y + w);
}

}  // namespace

// While a drag is on, the stored position replaces the one derived from the box, so the marker can
// move independently of the bounds. Otherwise, with w = 3, left = 100 and bottom = 200, the centre
// is (95, 205), and the triangle's extent ends 2 units clear of the box on both axes.
POINT CWord::GetMarkerPoint() const {
    if (m_bDragging) return POINT{m_nMarkerX, m_nMarkerY};
    const int w = m_nShapeHandW2;
    return POINT{m_header.bounds.left - w - 2, m_header.bounds.bottom + w + 2};
}

// Returns 1 when the cell went through drawing and 0 when a test turned it away. The owner matters
// in mode 0, where a text lends its own style and header to the pens and brushes.
int CWord::Draw(DrawContext* ctx, CObject* owner) {
    if (!ctx || !ctx->pDC || IsBreakChar() || HasEmptyBox()) return 0;
    if (ctx->nOutlineOnly == 1) return 0;
    // A cell in node editing is skipped unless the context asks for edited objects.
    if (m_nEditing && !ctx->drawEditing) return 0;
    if (!IsObjectDrawable(&m_header, nullptr, ctx) || !IsRectVisibleInContext(*ctx, m_header.bounds, 1)) return 0;
    // The sub-objects and the pen guard work on the same context, so the pen flag is saved here
    // and put back at the end for the next object drawn.
    const int savedFixed = ctx->bFixedPen;
    // The cast below relies on this type test of the owner.
    if (m_nMode == kOutlineMode && IsTextOwner(owner)) {
        auto* text = static_cast<CText*>(owner);
        CDrawPenBrush guard(owner, &text->m_style, &text->m_header, m_nEditing != 0, TRUE, ctx);
        // Runs up to three times: once to build the path to fill, then once for each pen that the
        // guard manages to select.
        auto strokeAll = [&] {
            for (POSITION pos = m_outlines.GetHeadPosition(); pos;) {
                CCurve* c = CurveOf(m_outlines.GetNext(pos));
                // A curve without nodes has no head or tail position to draw between.
                if (!c->m_nodes.IsEmpty()) c->DrawRubberBand(ctx, c->m_nodes.GetHeadPosition(), c->m_nodes.GetTailPosition());
            }
        };
        // All the contours go in between Prepare and FillPath, so that they are filled together as
        // one shape. Filling them one by one would paint over the counters of a letter such as O.
        guard.Prepare(TRUE);
        strokeAll();
        guard.FillPath();
        if (guard.SelectWidePen()) strokeAll();
        if (guard.SelectStandardPen()) strokeAll();
        guard.Restore();
    } else if (m_nMode == kOutlineMode) {
        for (POSITION pos = m_outlines.GetHeadPosition(); pos;) CurveOf(m_outlines.GetNext(pos))->Draw(ctx, FALSE);
    } else {
        for (POSITION pos = m_strokes.GetHeadPosition(); pos;) StrokeOf(m_strokes.GetNext(pos))->Draw(ctx);
    }
    if (m_bLinkPoints && m_nEditing) {
        m_entry.Draw(ctx);
        m_exit.Draw(ctx);
    }
    ctx->bFixedPen = savedFixed;
    return 1;
}

// The node marks come from the sub-objects in use; link points get theirs when the cell has them,
// whether or not it is being edited.
int CWord::DrawMarks(DrawContext* ctx) {
    if (!ctx || IsBreakChar() || HasEmptyBox()) return 0;
    if (m_nMode == kOutlineMode)
        for (POSITION pos = m_outlines.GetHeadPosition(); pos;) CurveOf(m_outlines.GetNext(pos))->DrawAllNodeMarks(ctx);
    else
        for (POSITION pos = m_strokes.GetHeadPosition(); pos;) StrokeOf(m_strokes.GetNext(pos))->DrawMarks(ctx);
    DrawMarker(ctx);
    if (m_bLinkPoints) {
        m_entry.DrawAllNodeMarks(ctx);
        m_exit.DrawAllNodeMarks(ctx);
    }
    return 1;
}

// Drawn in XOR mode, so a second call with the same position and picked state takes the marker off
// again. Erase it before changing either m_bMarkerPicked or the position, or a ghost stays on
// screen.
int CWord::DrawMarker(DrawContext* ctx) {
    if (!ctx || !ctx->pDC || IsBreakChar()) return 0;
    // During a drag the position does not come from the box, so an empty box is no obstacle.
    if (HasEmptyBox() && !m_bDragging) return 0;
    CDC* dc = ctx->pDC;
    POINT p = GetMarkerPoint();
    // The centre is mapped to the window but the half width is not, so the marker keeps its pixel
    // size at any zoom.
    MapDocToClientEx(p, ctx->bMapWithScroll != 0, ctx->mapping);
    CROP2Guard rop(dc, R2_XORPEN);
    CPenBrushGuard pens(dc, &g_penShapeHand, m_bMarkerPicked ? &g_brushNodeSel : &g_brushNode);
    DrawTriangle(dc, p.x, p.y, m_nShapeHandW2, m_bMarkerPicked != 0);
    return 1;
}

// Both lists are updated whatever the mode, so the flag also reaches sub-objects in the list that
// is not in use.
int CWord::SetSelected(int flag) {
    m_bSelected = flag ? 1 : 0;
    for (POSITION pos = m_outlines.GetHeadPosition(); pos;) CurveOf(m_outlines.GetNext(pos))->SetSelected(flag);
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;) StrokeOf(m_strokes.GetNext(pos))->SetSelected(flag);
    if (m_bLinkPoints) {
        m_entry.SetSelected(flag);
        m_exit.SetSelected(flag);
    }
    return m_bSelected;
}

// Strokes receive the value itself, while curves and link points learn just whether it is nonzero.
int CWord::SetEditing(intptr_t value) {
    m_nEditing = value;
    for (POSITION pos = m_outlines.GetHeadPosition(); pos;) CurveOf(m_outlines.GetNext(pos))->SetNodeEditMode(value != 0);
    for (POSITION pos = m_strokes.GetHeadPosition(); pos;) StrokeOf(m_strokes.GetNext(pos))->SetEditing(value);
    if (m_bLinkPoints) {
        m_entry.SetNodeEditMode(value != 0);
        m_exit.SetNodeEditMode(value != 0);
    }
    return 1;
}

// A nonzero flag leaves the cell with an all-zero box; zero has the box computed again. The box
// comes last, after the sub-objects and link points have taken their new state.
int CWord::SetVisibleState(int flag) {
    if (m_nMode == kOutlineMode)
        for (POSITION pos = m_outlines.GetHeadPosition(); pos;) SetObjectVisibleState(m_outlines.GetNext(pos), flag);
    else
        for (POSITION pos = m_strokes.GetHeadPosition(); pos;) StrokeOf(m_strokes.GetNext(pos))->SetVisibleState(flag);
    if (m_bLinkPoints) {
        m_entry.SetVisibleState(flag);
        m_exit.SetVisibleState(flag);
    }
    if (flag) m_header.bounds = RECT{0, 0, 0, 0};
    else RecalcBounds(1);
    return 1;
}

// Takes no account of the box or of visibility; callers test those first.
int CWord::PtInside(int x, int y) const {
    if (m_nMode != kOutlineMode) {
        for (POSITION pos = m_strokes.GetHeadPosition(); pos;)
            if (StrokeOf(m_strokes.GetNext(pos))->PtInside(x, y)) return 1;
        return 0;
    }
    // All curves together, counters as holes.
    std::vector<POINT> points;
    // Holds the length of each contour in the joined point array: contours of 40 and 24 points
    // give 64 points and the counts 40, 24.
    std::vector<int> counts;
    for (POSITION pos = m_outlines.GetHeadPosition(); pos;) {
        int n = 0;
        const CurvePoint* p = CurveOf(m_outlines.GetNext(pos))->Flatten(&n, 1.0);
        // Fewer than three points enclose no area, so such a contour is left out of both arrays.
        if (!p || n < 3) continue;
        for (int i = 0; i < n; ++i) points.push_back(POINT{p[i].x, p[i].y});
        counts.push_back(n);
    }
    if (counts.empty()) return 0;
    return PtInsideOutlinePoints(points.data(), counts.data(), static_cast<int>(counts.size()), x, y) ? 1 : 0;
}

// A miss comes through here as well as a hit, because the mode decides what either does to the
// current selection. SetSelected then carries the resulting flag down to the sub-objects.
int CWord::UpdateSelection(int hit, RECT* out, int mode) {
    shape::SelectByMode(m_bSelected, m_header.bounds, hit, out, mode);
    SetSelected(m_bSelected);
    return m_bSelected;
}

// Without a request, or with search mode 0, the plain box decides. Other search modes look at the
// nodes or the inside of the glyph. Returns the selection state afterwards, or the bare hit for
// mode -1.
int CWord::SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    if (!IsHeaderVisible(&m_header) || IsBreakChar() || HasEmptyBox()) return 0;
    // In mode 1 a cell already selected stays so and reports its box without being tested.
    if (mode == 1 && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    int hit = 0;
    const int search = request ? request->searchMode : 0;
    if (request && search != 0) {
        // The tolerance is rounded up so that no node within reach is lost to the box test: a hit
        // width of 2.3 grows the box by 3 on each side.
        const int d = static_cast<int>(std::ceil(ZoomedHitWidth(request->mapping)));
        RECT r = m_header.bounds;
        InflateRect(&r, d, d);
        if (InRect(r, x, y)) {
            // Search mode 100 asks about the inside alone and skips the nodes.
            if (search == 100) {
                hit = PtInside(x, y);
            } else {
                // A copy is searched, so the caller's hit record stays as it was.
                HitTestInfo info = request->hit;
                // The search mode is nonzero here, so the marker and link points, which
                // HitTestNode tries in mode 0, do not take part.
                hit = HitTestNode(x, y, &request->mapping, info, search) >= 0;
                // Search mode 1 is satisfied by nodes alone; the others fall back to the inside of
                // the glyph.
                if (!hit && search != 1) hit = PtInside(x, y);
            }
        }
    } else {
        hit = InRect(m_header.bounds, x, y) ? 1 : 0;
    }
    // Mode -1 is a pure query and leaves the selection alone.
    if (mode == -1) return hit;
    return UpdateSelection(hit, out, mode);
}

// The whole box must lie in the rectangle, touching edges included. The rectangle must be
// normalised, with left not above right and top not above bottom.
int CWord::SelectInRect(const RECT& rect, RECT* out, int mode) {
    if (!IsHeaderVisible(&m_header) || IsBreakChar() || HasEmptyBox()) return 0;
    const RECT& b = m_header.bounds;
    const int hit = b.left >= rect.left && b.right <= rect.right && b.top >= rect.top && b.bottom <= rect.bottom;
    return UpdateSelection(hit, out, mode);
}

// Tests each contour as a polygon and keeps two results at once: for contours inside, inside and
// outside, all ends at 0 and any at 1. A two-sided curve counts as two contours, and objects that
// are not curves are ignored.
int OutlineListInRegion(const CObList& outlines, const CPolyLine* region, int touching) {
    if (!region) return 0;
    int all = 1, any = 0, tested = 0;
    const auto test = [&](CCurve* contour) {
        CPolyLine poly;
        // A contour that gives no polygon is not counted and so cannot spoil the result.
        if (!contour->ToPolyLine(&poly)) return;
        const int in = CPolyLine::IsInsidePolygon(&poly, region, touching) ? 1 : 0;
        all &= in;
        any |= in;
        ++tested;
    };
    for (POSITION pos = outlines.GetHeadPosition(); pos;) {
        CObject* obj = outlines.GetNext(pos);
        if (auto* twoSided = dynamic_cast<CAlterCurve*>(obj)) {
            for (CCurve& side : twoSided->m_side) test(&side);
        } else if (auto* curve = dynamic_cast<CCurve*>(obj)) {
            test(curve);
        }
    }
    // Without this, an empty list would pass as all inside, since all starts at 1.
    if (!tested) return 0;
    return touching ? any : all;
}

int CWord::OutlinesInRegion(const CPolyLine* region, int touching) const {
    if (!region || IsBreakChar() || HasEmptyBox()) return 0;
    // A cheap box test that saves copying the outlines of cells far from the region.
    if (!RectsIntersect(m_header.bounds, region->m_header.bounds)) return 0;
    CObjectHolder holder;
    // The result can be ignored: with nothing collected, the list test returns 0.
    CollectOutlines(holder.m_objects);
    return OutlineListInRegion(holder.m_objects, region, touching);
}

int CWord::HitTestInRect(const CPolyLine* region, const int* switches, RECT* out, int mode) {
    if (!IsHeaderVisible(&m_header) || IsBreakChar() || HasEmptyBox() || !region) return 0;
    if (mode == 1 && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    // The first switch asks for touching; without switches the contours must lie wholly inside.
    return UpdateSelection(OutlinesInRegion(region, switches ? switches[0] : 0), out, mode);
}

// Returns -1 for no hit, 0 for the marker or a link point, and otherwise the sub-object's own
// result. Without a mapping the tolerance is the plain marker half width.
int CWord::HitTestNode(int x, int y, const ViewMapping* mapping, HitTestInfo& hit, int searchMode) {
    if (IsBreakChar() || HasEmptyBox()) return -1;
    const double width = mapping ? ZoomedHitWidth(*mapping) : m_nShapeHandW2;
    // The marker and link points are tried first and end the search, so they win over a node at
    // the same place.
    if (searchMode == 0) {
        const POINT m = GetMarkerPoint();
        if (std::abs(m.x - x) <= width && std::abs(m.y - y) <= width) {
            hit.Init(this);
            hit.resultWords[CWord::kHitKindWord] = kHitMarker;
            return 0;
        }
        if (m_bLinkPoints) {
            const CPOINT* points[2] = {&m_entry, &m_exit};
            for (int i = 0; i < 2; ++i) {
                // A link point that has not been set holds no node and cannot be hit.
                if (points[i]->m_nCount < 1) continue;
                if (std::abs(points[i]->m_x - x) <= width && std::abs(points[i]->m_y - y) <= width) {
                    hit.Init(this);
                    hit.resultWords[CWord::kHitKindWord] = kHitLinkPoint;
                    hit.resultWords[CWord::kHitSubKindWord] = i + 1;
                    return 0;
                }
            }
        }
    }
    // Must be set before the trial copies are made: curves get the search mode through this
    // record, not as an argument.
    hit.tolerance.mode = searchMode;
    int result = -1;
    HitTestInfo best;
    const CObList& list = SubObjects();
    int index = -1;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        ++index;
        CObject* obj = list.GetNext(pos);
        const RECT& box = m_nMode == kOutlineMode ? CurveOf(obj)->m_header.bounds : StrokeOf(obj)->m_header.bounds;
        if (result >= 0) {
            // In modes 2 and 3 the nearest object wins; in the others the first one hit does.
            if (searchMode != 2 && searchMode != 3) break;
            // A later object only when it may be nearer.
            RECT r = box;
            const double d = best.tolerance.foundDistance;
            // With 3.4 found so far the box grows by 4, so for a left edge at 100 a point at x =
            // 95 skips the object and one at 96 has it tested. A negative distance gives no bound,
            // and the object is tested anyway.
            if (!InRect(r, x, y) && d >= 0) {
                InflateRect(&r, static_cast<int>(std::ceil(d)), static_cast<int>(std::ceil(d)));
                if (!InRect(r, x, y)) continue;
            }
        }
        // Each object starts from the caller's record, so a failed or beaten trial leaves no
        // traces in the result.
        HitTestInfo trial = hit;
        int kind = 0;
        const int r = m_nMode == kOutlineMode ? CurveOf(obj)->HitTest(x, y, &kind, 0, &trial, -1)
                                              : StrokeOf(obj)->HitTest(x, y, mapping, trial, searchMode);
        if (r < 0) continue;
        const double nd = trial.tolerance.foundDistance;
        const double cd = best.tolerance.foundDistance;
        // On equal distances the earlier object stays; a best hit with a negative distance gives
        // way to any later hit.
        if (result < 0 || cd < 0 || cd > nd) {
            best = trial;
            // Written after the sub-object's test, so the cell's kind and index stand over
            // whatever was in these two words.
            best.resultWords[CWord::kHitKindWord] = kHitSubObject;
            best.resultWords[kHitItemWord] = index;
            result = r;
        }
    }
    if (result >= 0) hit = best;
    return result;
}

// ---- outlines for art text and export ---------------------------------------------------------

EnginePoint* CWord::GetOutlinePoints(CMemArena& arena, int* count) const {
    if (count) *count = 0;
    if (IsBreakChar() || HasEmptyBox()) return nullptr;
    EnginePoint* first = nullptr;
    int total = 0;
    auto add = [&](const CObject* obj) {
        int n = 0, second = 0;
        // The result is one run described by its first point and a total, which holds as long as
        // the arena places successive allocations side by side. Nothing else may be allocated from
        // it during the walk.
        EnginePoint* p = GetObjectOutlinePoints(obj, &arena, &n, &second, 1.0);
        if (!p || n <= 0) return;
        if (!first) first = p;
        total += n;
        // The separator: a copy of the last point.
        auto* sep = static_cast<EnginePoint*>(arena.Alloc(1, sizeof(EnginePoint)));
        *sep = p[n - 1];
        sep->code = kPointSeparator;
        // Separators count towards the total, and the run ends with one: contours of 5 and 4
        // points give 11 entries, with separators at indexes 5 and 10.
        ++total;
    };
    if (m_nMode == kOutlineMode) {
        for (POSITION pos = m_outlines.GetHeadPosition(); pos;) add(m_outlines.GetNext(pos));
    } else {
        for (POSITION pos = m_strokes.GetHeadPosition(); pos;) {
            const CStroke* s = StrokeOf(m_strokes.GetNext(pos));
            for (POSITION o = s->m_objects.GetHeadPosition(); o;) add(s->m_objects.GetNext(o));
        }
    }
    if (count) *count = total;
    return first;
}

// Appends copies to the target without clearing it, and the target's holder must free them.
// Returns true when something was added.
bool CWord::CollectOutlines(CObList& target) const {
    bool any = false;
    if (m_nMode == kOutlineMode) {
        for (POSITION pos = m_outlines.GetHeadPosition(); pos;)
            if (CObject* c = CloneObject(m_outlines.GetNext(pos))) {
                target.AddTail(c);
                any = true;
            }
    } else {
        // The combined assignment does not short-circuit, so every stroke is collected even after
        // one has succeeded.
        for (POSITION pos = m_strokes.GetHeadPosition(); pos;) any |= StrokeOf(m_strokes.GetNext(pos))->CollectOutlines(target);
    }
    return any;
}

CompiledSection* CWord::ExportOutline(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                     CompiledSection* last, int convert, CObject* owner) const {
    CObjectHolder holder;
    // Null here, as at the end, means that nothing was written; the caller's own last section is
    // then still the latest.
    if (!CollectOutlines(holder.m_objects)) return nullptr;
    CompiledSection* result = nullptr;
    // Each contour chains on the section written before it: a colour change
    // is appended to that section, which must be the one just below in the
    // arena.
    auto write = [&](CObject* contour) {
        CompiledSection* written = AppendObjectOutlineRecords(contour, arena, out, objects, records, last, convert);
        // A contour that writes nothing leaves the chain as it was, so the next one still follows
        // the last section written.
        if (!written) return;
        // The copies die with the holder; the stream keeps naming the owner.
        written->SetOwner(owner);
        last = result = written;
    };
    for (POSITION pos = holder.m_objects.GetHeadPosition(); pos;) {
        CObject* obj = holder.m_objects.GetNext(pos);
        // Its sides one at a time, so that every section written is re-owned.
        if (auto* twoSided = dynamic_cast<CAlterCurve*>(obj)) {
            for (CCurve& side : twoSided->m_side) write(&side);
        } else {
            write(obj);
        }
    }
    return result;
}

// Returns the cell when the operation applies and null when it does not. With testOnly set, the
// changing operations 0, 200 and 300 give the same answer but leave the cell alone; the reports
// below them ignore that flag.
CObject* CWord::ApplyObjectChange(DocOpRequest* request, int testOnly) {
    if (!request) return nullptr;
    // Only cells that pass the selection filter are changed.
    if (request->pFilter && !IsObjectSelectable(this, request->pFilter)) return nullptr;
    void* data = request->pointers[0];
    switch (request->op) {
    case 0:
        if (!data) return nullptr;
        if (!testOnly) Transform(*static_cast<const AffineMatrix*>(data), 0, 0, 0);
        return this;
    case 200: {
        auto* other = dynamic_cast<CWord*>(static_cast<CObject*>(data));
        // Checks the condition that CopyStyle sets, so that a test run gives the right answer
        // without copying anything.
        if (!other || other->m_bLinkPoints != m_bLinkPoints || other->m_nMode != m_nMode) return nullptr;
        if (!testOnly) CopyStyle(other, 1);
        return this;
    }
    case 300: {
        auto* other = dynamic_cast<CWord*>(static_cast<CObject*>(data));
        // A full copy has no such condition: any cell will do as the source.
        if (!other) return nullptr;
        if (!testOnly) CopyFrom(other);
        return this;
    }
    // The reports answer in the request's own fields, as every other object
    // does: the rectangle to grow and the object found.
    case DocOpRequest::kOpUniteBounds: {
        RECT r = request->rect;
        UnionBoundsRect(r, m_header.bounds);
        request->rect = r;
        return this;
    }
    case DocOpRequest::kOpMatchType:
        if (request->word != kTypeCode) return nullptr;
        request->pResult = this;
        return this;
    case DocOpRequest::kOpMatchAny: request->pResult = this; return this;
    default: return nullptr;
    }
}
