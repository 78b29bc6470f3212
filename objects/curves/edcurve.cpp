// CEdCurve: construction, parameters, storage, bounds, drawing and the rails
// the offset curve hands out.
#include "objects/curves/edcurve.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/memarena.h"
#include "geometry/distance.h"
#include "objects/curves/curvebuffer.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "view/drawcontext.h"

// Holds a source curve, whose nodes are the object's own list, together with up to two result
// curves computed from it at a distance. The parameter setters store a side mode or width, have
// the results rebuilt from the source nodes, then unite the bounds. Moving, drawing, colouring and
// storing run the plain curve's operation on the source and then turn to the results. The outline
// functions pick two of the three curves as rails by side mode, and the swap flag exchanges them.
// Code that changes source nodes must rebuild the results before recomputing bounds, because the
// bounds take the results as they stand.
IMPLEMENT_SERIAL(CEdCurve, CCurve, 0)

namespace {

// Below this width a side switched on takes the other side's width.
constexpr double kMinimumWidth = 1.0;

// Alignment 1 packs the fields back to back without padding, so ReadBytes can take them off one
// after another.
void PutBytes(CMemArena& arena, const void* p, std::size_t n) { std::memcpy(arena.Alloc(n, 1), p, n); }

// A short read counts as failure, so a truncated file is noticed at the field where it ends.
bool ReadBytes(CFile& file, void* p, UINT n) { return file.Read(p, n) == n; }

// Unites the curve's bounds into r (first: r taken as they are).
void UniteBounds(RECT& r, const RECT& b, bool& first) {
    // While first is set, whatever r held is discarded. Callers that preset r with a real
    // rectangle pass false, so that r takes part in the union.
    if (first) {
        r = b;
        first = false;
        return;
    }
    // For example, {0, 0, 100, 50} united with {-20, 10, 80, 90} gives {-20, 0, 100, 90}.
    r.left = std::min(r.left, b.left);
    r.top = std::min(r.top, b.top);
    r.right = std::max(r.right, b.right);
    r.bottom = std::max(r.bottom, b.bottom);
}

}  // namespace

// ---- construction and copying ------------------------------------------------

CEdCurve::CEdCurve() { m_header.type = kTypeCode; }

// Delegating first sets the type code and the defaults, which stand when params is null. There are
// no nodes yet, so the parameters are stored without a rebuild.
CEdCurve::CEdCurve(const CEdCurve* params) : CEdCurve() {
    if (params) CopyOffsetParams(params, FALSE);
}

CEdCurve::CEdCurve(const CCurve& source, const CEdCurve& params) : CEdCurve() {
    m_nSideMode = params.m_nSideMode;
    m_dWidth1 = params.m_dWidth1;
    m_dWidth2 = params.m_dWidth2;
    m_dRatio = params.m_dRatio;
    m_bSwapSides = params.m_bSwapSides;
    m_header = source.m_header;
    // The header just copied carries the source's type code, so this object's own code has to be
    // put back after it.
    m_header.type = kTypeCode;
    m_style = source.m_style;
    m_bClosed = source.m_bClosed;
    m_nEndCode = source.m_nEndCode;
    for (POSITION pos = source.m_nodes.GetHeadPosition(); pos;) m_nodes.AddTail(source.m_nodes.GetNext(pos));
    // When nothing could be computed, the bounds copied with the source's header stay in force.
    if (Regenerate()) RecalcBounds(TRUE);
    // The style copy above reaches the source alone; this override passes the colour on to both
    // results.
    SetColor(source.m_style.colour, source.m_style.paletteIndex);
}

CEdCurve::~CEdCurve() = default;

// Takes the computed results over as they are, so a copy costs no rebuild and needs no work
// buffer.
void CEdCurve::CopyParamsAndResults(const CEdCurve& other) {
    m_nSideMode = other.m_nSideMode;
    m_dWidth1 = other.m_dWidth1;
    m_dWidth2 = other.m_dWidth2;
    m_dRatio = other.m_dRatio;
    m_bSwapSides = other.m_bSwapSides;
    m_Side1.CopyFrom(&other.m_Side1);
    m_Side2.CopyFrom(&other.m_Side2);
    // Makes sure a result that is empty in other ends up empty here too, with no nodes left from
    // this object's earlier state.
    if (other.m_Side1.m_nodes.IsEmpty()) m_Side1.m_nodes.RemoveAll();
    if (other.m_Side2.m_nodes.IsEmpty()) m_Side2.m_nodes.RemoveAll();
}

// From a plain curve only the source part is taken: side mode, widths and result nodes stay as
// they were, so the caller has to run Regenerate before the results match the new nodes.
void CEdCurve::CopyFrom(const CCurve* source) {
    if (!source || source == this) return;
    CCurve::CopyFrom(source);
    if (const auto* ed = dynamic_cast<const CEdCurve*>(source)) CopyParamsAndResults(*ed);
}

// The caller owns the copy, which includes the results as already computed.
CEdCurve* CEdCurve::Clone() const {
    auto* copy = new CEdCurve;
    copy->CopyFrom(this);
    return copy;
}

// Returns TRUE when a style or parameter differed. With regenerate FALSE the values are merely
// stored, which suits an object without nodes or a caller that rebuilds later.
BOOL CEdCurve::CopyOffsetParams(const CEdCurve* other, BOOL regenerate) {
    if (!other) return FALSE;
    BOOL changed = ObjectStyle::CopyChanged(&m_style, &other->m_style) ? TRUE : FALSE;
    if (!regenerate) {
        // The comparison has to come before the assignments, after which nothing would differ any
        // more.
        changed |= m_nSideMode != other->m_nSideMode || m_dWidth1 != other->m_dWidth1 ||
                   m_dWidth2 != other->m_dWidth2;
        m_nSideMode = other->m_nSideMode;
        m_dWidth1 = other->m_dWidth1;
        m_dWidth2 = other->m_dWidth2;
    } else {
        // The mode goes first because SetSideMode may itself swap or fill in the widths. With mode
        // 1 and widths 200/50 here and mode 2 with 50/200 in other, it swaps to 50/200 and both
        // width steps below find nothing left to do.
        if (m_nSideMode != other->m_nSideMode) {
            SetSideMode(other->m_nSideMode);
            changed = TRUE;
        }
        if (m_dWidth1 != other->m_dWidth1) {
            // A side that is out of use just stores its width; there is no visible result to
            // rebuild for it.
            if (UsesFirst()) SetWidth1(other->m_dWidth1);
            else m_dWidth1 = other->m_dWidth1;
            changed = TRUE;
        }
        if (m_dWidth2 != other->m_dWidth2) {
            if (UsesSecond()) SetWidth2(other->m_dWidth2);
            else m_dWidth2 = other->m_dWidth2;
            changed = TRUE;
        }
    }
    changed |= m_dRatio != other->m_dRatio || m_bSwapSides != other->m_bSwapSides;
    m_dRatio = other->m_dRatio;
    m_bSwapSides = other->m_bSwapSides;
    return changed;
}

// ---- parameters ------------------------------------------------------------------

RECT CEdCurve::SetSideMode(int mode) {
    // Mode 0 is refused, and the current mode returns early without the cost of a rebuild.
    if (mode == 0 || mode == m_nSideMode) return m_header.bounds;
    const int old = m_nSideMode;
    // The width follows the visible side. Going from first to second with widths 200/50 gives
    // 50/200, so the new side shows at 200. Going from first to both with widths 200/0 gives
    // 200/200, while a second width of 1 or more is kept.
    if ((old == kSecondSide && mode == kFirstSide) || (old == kFirstSide && mode == kSecondSide))
        std::swap(m_dWidth1, m_dWidth2);
    else if (old == kFirstSide && mode == kBothSides && m_dWidth2 < kMinimumWidth)
        m_dWidth2 = m_dWidth1;
    else if (old == kSecondSide && mode == kBothSides && m_dWidth1 < kMinimumWidth)
        m_dWidth1 = m_dWidth2;
    m_nSideMode = static_cast<BYTE>(mode);
    Regenerate();
    RecalcBounds(FALSE);
    // SetNodeEditMode reaches just the sides in use, so one that was switched on here has not been
    // given the source's editing state yet.
    SetNodeEditMode(m_bNodeEditing);
    return m_header.bounds;
}

RECT CEdCurve::SetWidth1(double width) { return StoreSideWidth(0, width); }

RECT CEdCurve::SetWidth2(double width) { return StoreSideWidth(1, width); }

RECT CEdCurve::StoreSideWidth(int side, double width) {
    // Without the work buffer nothing can be computed, and the width is not
    // taken either.
    if (!CurveWorkBuffer().Ok()) return m_header.bounds;
    // A curve without nodes (a default object) keeps the width for the
    // curves drawn from it; there is nothing to rebuild yet.
    (side == 0 ? m_dWidth1 : m_dWidth2) = width;
    // Bounds are refreshed only after a rebuild that computed something. Otherwise RebuildSide
    // leaves the old result in place, and the old bounds still fit it.
    if (!m_nodes.IsEmpty() && RebuildSide(side, width, nullptr, 0)) RecalcBounds(FALSE);
    return m_header.bounds;
}

RECT CEdCurve::SetSideModeRedraw(DrawContext* ctx, int mode) {
    // Drawn with the old geometry before the change and with the new one after it; in an inverting
    // context the first pass takes the old outline off the screen. A null context changes the mode
    // without drawing.
    XorDraw(ctx);
    const RECT r = SetSideMode(mode);
    XorDraw(ctx);
    return r;
}

RECT CEdCurve::SetWidth1Redraw(DrawContext* ctx, double width) {
    // A width change moves this one result and neither the source nor the other side, so nothing
    // else is redrawn.
    if (ctx) m_Side1.Draw(ctx, FALSE);
    const RECT r = SetWidth1(width);
    if (ctx) m_Side1.Draw(ctx, FALSE);
    return r;
}

RECT CEdCurve::SetWidth2Redraw(DrawContext* ctx, double width) {
    if (ctx) m_Side2.Draw(ctx, FALSE);
    const RECT r = SetWidth2(width);
    if (ctx) m_Side2.Draw(ctx, FALSE);
    return r;
}

// Turns the direction round while the shape stays put: each result keeps its place but changes its
// name, because first and second side are meant relative to the source's direction.
void CEdCurve::ReverseDirection() {
    Reverse();
    m_Side1.Reverse();
    m_Side2.Reverse();
    // Reversed, the first side lies where the second was.
    CCurveNodeList swapped;
    // AddTail with a list appends to what is there, so each list is emptied before it takes the
    // other's nodes. Without the temporary, side 1's nodes would be lost.
    swapped.AddTail(&m_Side1.m_nodes);
    m_Side1.m_nodes.RemoveAll();
    m_Side1.m_nodes.AddTail(&m_Side2.m_nodes);
    m_Side2.m_nodes.RemoveAll();
    m_Side2.m_nodes.AddTail(&swapped);
    if (m_bNodeEditing) SetNodeEditMode(TRUE);
    // Widths and mode follow the exchanged nodes: mode 1 with widths 200/50 becomes mode 2 with
    // 50/200, which describes the same picture. Mode 3 needs no change.
    std::swap(m_dWidth1, m_dWidth2);
    if (m_nSideMode == kFirstSide) m_nSideMode = kSecondSide;
    else if (m_nSideMode == kSecondSide) m_nSideMode = kFirstSide;
}

void CEdCurve::SetRole(int role) {
    m_style.role = role;
    m_Side1.m_style.role = role;
    m_Side2.m_style.role = role;
}

// With useOwn the arguments are ignored and the results take the source's colour. The source
// itself is not recoloured here.
void CEdCurve::SetResultColor(COLORREF colour, int paletteIndex, BOOL useOwn) {
    if (useOwn) {
        colour = m_style.colour;
        paletteIndex = m_style.paletteIndex;
    }
    m_Side1.SetColor(colour, paletteIndex);
    m_Side2.SetColor(colour, paletteIndex);
}

CCurve* CEdCurve::GetPrincipalCurve() {
    // Has to agree with Rails. In mode 1 that gives side 1 and then the source, so the source is
    // principal; with the swap flag set, side 1 is.
    switch (m_nSideMode) {
    case kFirstSide: return m_bSwapSides ? &m_Side1 : static_cast<CCurve*>(this);
    case kSecondSide: return m_bSwapSides ? static_cast<CCurve*>(this) : &m_Side2;
    case kBothSides: return m_bSwapSides ? &m_Side1 : &m_Side2;
    default: return nullptr;
    }
}

// ---- bounds and moves ----------------------------------------------------------------

void CEdCurve::RecalcBounds(BOOL updateHandle) {
    // Without nodes the header keeps the bounds it had.
    if (m_nodes.IsEmpty()) return;
    // The qualified call measures the source alone and leaves its rectangle in the header, where
    // the union below starts.
    CCurve::RecalcGeometry(updateHandle);
    RECT r = m_header.bounds;
    bool first = false;
    // An empty result is passed over, so its rectangle cannot stretch the union.
    if (UsesFirst() && !m_Side1.m_nodes.IsEmpty()) UniteBounds(r, m_Side1.RecalcGeometry(FALSE), first);
    if (UsesSecond() && !m_Side2.m_nodes.IsEmpty()) UniteBounds(r, m_Side2.RecalcGeometry(FALSE), first);
    m_header.bounds = r;
    GetRectCenter(m_header.centreX, m_header.centreY, r);
    if (updateHandle) {
        // Summed in 64 bits, because two edges at 1500000000 add up to 3000000000, which a 32-bit
        // int cannot hold.
        m_header.refX = static_cast<int>((static_cast<long long>(r.left) + r.right) / 2);
        m_header.refY = static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2);
    }
}

// A plain shift keeps the distances, so the results are moved along instead of being rebuilt.
void CEdCurve::TranslateBy(int dx, int dy) {
    CCurve::Offset(dx, dy);
    if (UsesFirst()) m_Side1.Offset(dx, dy);
    if (UsesSecond()) m_Side2.Offset(dx, dy);
}

int CEdCurve::InvalidateBounds(BOOL emptyOnly) {
    if (!emptyOnly) {
        RecalcBounds(TRUE);
        return 1;
    }
    // Clears just the rectangles; nodes, centre and handle stay. RecalcBounds fills the rectangles
    // in again.
    m_header.bounds = RECT{0, 0, 0, 0};
    m_Side1.m_header.bounds = RECT{0, 0, 0, 0};
    m_Side2.m_header.bounds = RECT{0, 0, 0, 0};
    return 1;
}

int CEdCurve::BeginNodeDrag(DrawContext*, const HitTestInfo* hit, int, int, int, int) {
    if (!CanEditNodes(hit)) return 0;
    // The bounds stay empty for the length of the drag, during which nodes keep moving;
    // EndNodeDrag computes them once at the end.
    InvalidateBounds(TRUE);
    return 1;
}

int CEdCurve::EndNodeDrag(DrawContext*, const HitTestInfo* hit, int, int, int, int) {
    if (!CanEditNodes(hit)) return 0;
    RecalcBounds(TRUE);
    return 1;
}

// ---- curve overrides ----------------------------------------------------------------

RECT CEdCurve::Close(RECT* outBounds) {
    // With fewer than three nodes the curve stays open, and the unchanged bounds are still
    // returned.
    if (!m_bClosed && m_nodes.GetCount() >= 3) {
        const CurveNode h = m_nodes.GetHead();
        const CurveNode& t = m_nodes.GetTail();
        // A closed curve holds its start point twice. Nodes (0,0), (100,0), (100,100) get a fourth
        // at (0,0), while a list already ending on its start, with corners at both ends, gets
        // none. MoveNodes relies on this doubled point.
        const bool onFirst = h.x == t.x && h.y == t.y && h.code == kNodeCorner && t.code == kNodeCorner;
        if (!onFirst) m_nodes.AddTail(h);
        m_bClosed = 1;
        Regenerate();
        RecalcBounds(FALSE);
    }
    if (outBounds) *outBounds = m_header.bounds;
    return m_header.bounds;
}

RECT CEdCurve::CloseAndRedraw(RECT* outBounds, DrawContext* ctx) {
    if (!m_bClosed) {
        XorDraw(ctx);
        Close(nullptr);
        XorDraw(ctx);
    }
    if (outBounds) *outBounds = m_header.bounds;
    return m_header.bounds;
}

void CEdCurve::SetNodeEditMode(BOOL on) {
    if (UsesFirst()) m_Side1.SetNodeEditMode(on);
    if (UsesSecond()) m_Side2.SetNodeEditMode(on);
    CCurve::SetNodeEditMode(on);
}

RECT CEdCurve::ClearEndNodeKinds(DrawContext* ctx) {
    CCurve::ClearEndNodeKinds(ctx);
    // Recomputed over source and results, since the plain curve's version knows nothing of the
    // sides. ReadFromStream relies on this step for its bounds.
    RecalcBounds(TRUE);
    return m_header.bounds;
}

COLORREF CEdCurve::SetColor(COLORREF colour, int paletteIndex) {
    const COLORREF old = CCurve::SetColor(colour, paletteIndex);
    // A side out of use is coloured as well, so it has the right colour when it is switched on
    // later.
    m_Side1.SetColor(colour, paletteIndex);
    m_Side2.SetColor(colour, paletteIndex);
    return old;
}

CCurve* CEdCurve::ConvertToCurve() {
    if (m_nodes.IsEmpty()) return nullptr;
    auto* curve = new CCurve;
    // Copies the source part into a new plain curve that the caller owns; the results and
    // parameters are left behind. The header comes along, hence the type code set next.
    curve->CCurve::CopyFrom(this);
    curve->m_header.type = CCurve::kTypeCode;
    curve->ClearEndNodeKinds(nullptr);
    return curve;
}

// ---- storage ----------------------------------------------------------------------------

void CEdCurve::Serialize(CArchive& ar) {
    CCurve::SerializeBody(ar);
    const int version = ExchangeVersion(ar, kCurrentVersion, "CEdCurve");
    if (ar.IsStoring()) {
        ar << m_nSideMode << m_dWidth1 << m_dWidth2 << m_dRatio << m_bSwapSides;
    } else {
        // The read order must match the store order above. Records of another version lack ratio
        // and swap flag, and both then keep the values the object already has.
        ar >> m_nSideMode >> m_dWidth1 >> m_dWidth2;
        if (version == kCurrentVersion) ar >> m_dRatio >> m_bSwapSides;
    }
    // Both sides are stored whatever the mode, so the layout does not depend on it and loading
    // needs no rebuild.
    m_Side1.Serialize(ar);
    m_Side2.Serialize(ar);
    ReportSerializeProgress(ar, kTypeCode);
}

int CEdCurve::WriteToBuffer(CMemArena* arena) {
    if (!arena || m_nodes.IsEmpty()) return 0;
    // Tested before the first byte is written, so a missing result leaves the arena untouched.
    if ((UsesFirst() && m_Side1.m_nodes.IsEmpty()) || (UsesSecond() && m_Side2.m_nodes.IsEmpty())) return 0;
    if (!CCurve::WriteToBuffer(arena)) return 0;
    // Unlike Serialize, this form holds neither ratio nor swap flag, and of the sides only those
    // in use.
    PutBytes(*arena, &m_nSideMode, 1);
    PutBytes(*arena, &m_dWidth1, sizeof(double));
    PutBytes(*arena, &m_dWidth2, sizeof(double));
    if (UsesFirst() && !m_Side1.WriteToBuffer(arena)) return 0;
    if (UsesSecond() && !m_Side2.WriteToBuffer(arena)) return 0;
    return 1;
}

int CEdCurve::ReadFromStream(CFile* file) {
    if (!file || !CCurve::ReadFromStream(file)) return 0;
    // The mode has to be read before the sides, because it decides how many side records follow.
    if (!ReadBytes(*file, &m_nSideMode, 1) || !ReadBytes(*file, &m_dWidth1, sizeof(double)) ||
        !ReadBytes(*file, &m_dWidth2, sizeof(double)))
        return 0;
    for (int side = 0; side < 2; ++side) {
        if ((side == 0 && !UsesFirst()) || (side == 1 && !UsesSecond())) continue;
        int type = 0;
        // A side's record begins with its type code, which must be taken off before the curve
        // reads its own part. Anything but a plain curve ends the reading.
        if (!shape::ReadInt(*file, type) || type != CCurve::kTypeCode) return 0;
        if (!(side == 0 ? m_Side1 : m_Side2).ReadFromStream(file)) return 0;
    }
    ClearEndNodeKinds(nullptr);
    return 1;
}

// ---- drawing ----------------------------------------------------------------------------

void CEdCurve::DrawOffsets(DrawContext* ctx) {
    if (!ctx || m_bHideOffsets || !IsObjectDrawable(&m_header, nullptr, ctx)) return;
    // The context is shared with whatever is drawn next, so both flags are saved here and put back
    // at the end.
    const int primary = ctx->primaryOutline;
    const int guides = ctx->guideDrawing;
    const CCurve* principal = GetPrincipalCurve();
    ctx->guideDrawing = 1;
    if (UsesFirst()) {
        // The caller's primary flag is passed on to the principal curve alone. In mode 3 without
        // swap that is side 2, and side 1 is drawn with 0.
        ctx->primaryOutline = principal == &m_Side1 ? primary : 0;
        m_Side1.Draw(ctx, FALSE);
    }
    if (UsesSecond()) {
        ctx->primaryOutline = principal == &m_Side2 ? primary : 0;
        m_Side2.Draw(ctx, FALSE);
    }
    ctx->primaryOutline = primary;
    ctx->guideDrawing = guides;
}

void CEdCurve::DrawRangeWithOffsets(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx || !IsObjectDrawable(&m_header, nullptr, ctx)) return;
    if (m_bNodeEditing && !ctx->drawEditing) return;
    const int primary = ctx->primaryOutline;
    ctx->primaryOutline = GetPrincipalCurve() == this ? primary : 0;
    CCurve::DrawRange(ctx, first, last, FALSE);
    // Must be restored before DrawOffsets, which reads the flag again to give it to a principal
    // result.
    ctx->primaryOutline = primary;
    DrawOffsets(ctx);
}

void CEdCurve::DrawAll(DrawContext* ctx) {
    if (!m_nodes.IsEmpty()) DrawRangeWithOffsets(ctx, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition());
}

void CEdCurve::Draw(DrawContext* ctx, BOOL) { DrawAll(ctx); }

void CEdCurve::XorDraw(DrawContext* ctx) {
    if (ctx) DrawAll(ctx);
}

// ---- rails and outlines ---------------------------------------------------------------

bool CEdCurve::Rails(const CCurve*& first, const CCurve*& second) const {
    // The unswapped order runs across the band from side 1 through the source to side 2. For an
    // unknown mode the outputs are left unset.
    switch (m_nSideMode) {
    case kFirstSide: first = &m_Side1; second = this; break;
    case kSecondSide: first = this; second = &m_Side2; break;
    case kBothSides: first = &m_Side1; second = &m_Side2; break;
    default: return false;
    }
    if (m_bSwapSides) std::swap(first, second);
    return true;
}

namespace {
// The rail flattened into a polyline; the source goes through the plain
// curve's own conversion.
int RailToPolyLine(const CEdCurve* self, const CCurve* rail, CPolyLine& out) {
    auto* r = const_cast<CCurve*>(rail);
    // The virtual call on the source would land in CEdCurve::ToPolyLine again and never end, so it
    // is made with a qualified name.
    return rail == self ? r->CCurve::ToPolyLine(&out) : r->ToPolyLine(&out);
}
}  // namespace

int CEdCurve::ToPolyLine(CPolyLine* target) {
    const CCurve* first = nullptr;
    const CCurve* second = nullptr;
    if (!target || !Rails(first, second)) return 0;
    // Undoes the exchange made by Rails, so the ring starts on the same rail whatever the swap
    // flag says.
    if (m_bSwapSides) std::swap(first, second);
    CPolyLine a, b;
    if (!RailToPolyLine(this, first, a) || !RailToPolyLine(this, second, b)) return 0;
    for (POSITION pos = a.m_nodes.GetHeadPosition(); pos;) target->m_nodes.AddTail(a.m_nodes.GetNext(pos));
    // The second rail is added backwards to make a ring. Rails (0,0)-(100,0) and (0,50)-(100,50)
    // give (0,0), (100,0), (100,50), (0,50); forwards, the outline would cross itself.
    for (POSITION pos = b.m_nodes.GetTailPosition(); pos;) target->m_nodes.AddTail(b.m_nodes.GetPrev(pos));
    RECT r = a.m_header.bounds;
    bool firstRect = false;
    UniteBounds(r, b.m_header.bounds, firstRect);
    target->m_header.bounds = r;
    return 1;
}

int CEdCurve::PtInside(int x, int y) {
    CPolyLine band;
    // Tests the area between the rails; fewer than three nodes enclose none.
    if (!ToPolyLine(&band) || band.GetNodeCount() < 3) return 0;
    return band.PtInPolygon(x, y) ? 1 : 0;
}

EnginePoint* CEdCurve::GetSidePoints(int which, CMemArena* arena, int* count, BOOL* closed, BOOL reverse) const {
    if (count) *count = 0;
    const CCurve* c = nullptr;
    // A side that is out of use gives null and count 0, even if it still holds nodes.
    if (which == 0 && UsesFirst()) c = &m_Side1;
    else if (which == 1 && UsesSecond()) c = &m_Side2;
    else if (which == 2) c = this;
    if (!c || !arena) return nullptr;
    int n = 0;
    EnginePoint* p = c->GetPoints(arena, &n, closed);
    if (!p) return nullptr;
    if (reverse) std::reverse(p, p + n);
    if (count) *count = n;
    return p;
}

EnginePoint* CEdCurve::GetOutlinePoints(CMemArena* arena, int* count, BOOL* closed) const {
    if (count) *count = 0;
    const CCurve* first = nullptr;
    const CCurve* second = nullptr;
    if (!arena || !Rails(first, second)) return nullptr;
    int n1 = 0, n2 = 0;
    BOOL c1 = FALSE, c2 = FALSE;
    EnginePoint* a = first->GetPoints(arena, &n1, &c1);
    // The result is handed out as one run of n1 + n2 points starting at the first rail, so nothing
    // else may be allocated from the arena between these two calls.
    EnginePoint* b = second->GetPoints(arena, &n2, &c2);
    if (b) std::reverse(b, b + n2);
    if (closed) *closed = TRUE;
    EnginePoint* result = a ? a : b;
    const int total = (a ? n1 : 0) + (b ? n2 : 0);
    // At least four points are needed, such as two rails of two points.
    if (!result || total <= 3) return nullptr;
    if (count) *count = total;
    return result;
}

int CEdCurve::GetRailPoints(CMemArena* arena, EnginePoint** first, int* count1, EnginePoint** second, int* count2,
                            BOOL* closed1, BOOL* closed2) const {
    const CCurve* r1 = nullptr;
    const CCurve* r2 = nullptr;
    if (!arena || !first || !second || !count1 || !count2 || !Rails(r1, r2)) return 0;
    // When side 1 has shrunk to fewer than two nodes, the source stands in for it, so the band
    // still has two edges.
    if (m_nSideMode == kBothSides && m_Side1.GetNodeCount() < 2 && m_Side2.GetNodeCount() >= 2) {
        r1 = this;
        r2 = &m_Side2;
        if (m_bSwapSides) std::swap(r1, r2);
    }
    *first = r1->GetPoints(arena, count1, closed1);
    *second = r2->GetPoints(arena, count2, closed2);
    if (!*first || !*second || *count1 + *count2 < 4) return 0;
    return 1;
}

int CEdCurve::GetRailEnds(POINT* p, POINT* q) const {
    const CCurve* r1 = nullptr;
    const CCurve* r2 = nullptr;
    if (!p || !q || !Rails(r1, r2)) return 0;
    if (r1->m_nodes.IsEmpty() && r2->m_nodes.IsEmpty()) return 0;
    // An empty rail is replaced by the other one, whose own head and tail are then returned. With
    // rails (0,0)-(100,0) and (0,50)-(100,50) the answer is (0,0) and (100,50), the diagonal
    // corners.
    if (r1->m_nodes.IsEmpty()) r1 = r2;
    if (r2->m_nodes.IsEmpty()) r2 = r1;
    const CurveNode& a = r1->m_nodes.GetHead();
    const CurveNode& b = r2->m_nodes.GetTail();
    *p = POINT{a.x, a.y};
    *q = POINT{b.x, b.y};
    return 1;
}

int CEdCurve::GetRailEndPoints(POINT* a0, POINT* a1, POINT* b0, POINT* b1) const {
    const CCurve* r1 = nullptr;
    const CCurve* r2 = nullptr;
    if (!a0 || !a1 || !b0 || !b1 || !Rails(r1, r2)) return 0;
    // Here no rail stands in for another: both need two nodes to have distinct ends.
    if (r1->GetNodeCount() < 2 || r2->GetNodeCount() < 2) return 0;
    r1->GetEnds(a0, a1);
    r2->GetEnds(b0, b1);
    return 1;
}
