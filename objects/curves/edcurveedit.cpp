// Editing of the offset curve: hits that name the part hit, node drags and
// width drags, node commands, transforms that keep sides and widths right,
// cross lines between its rails, and its parts, counts and width changes.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "document/designinfo.h"
#include "foundation/memarena.h"
#include "foundation/objectlist.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "geometry/outline.h"
#include "objects/curves/crosslines.h"
#include "objects/curves/curvebuffer.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "view/drawcontext.h"

namespace {

// The hit record's word that names the part hit (0 first result, 1 second
// result, 2 source).
constexpr int kHitPartWord = 4;
// This and the next value belong to the hit record's hitKind, the two after them to the search
// mode in its tolerance, and the last to node command codes. Equal numbers among them are
// unrelated.
constexpr int kHitWhole = 3;
constexpr int kHitNode = 2;
constexpr int kNearestSearch = 2;
constexpr int kSourceOnlySearch = 3;
constexpr int kBreakCommand = 2;

// No hit record counts as a hit on the source.
int HitPart(const HitTestInfo* hit) { return hit ? hit->resultWords[kHitPartWord] : CEdCurve::kPartSource; }

// Converted to double before subtracting, so coordinates far apart cannot overflow an int.
double Distance(const POINT& a, const POINT& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// Works on a copy of the point, which lets Transform measure new widths while the nodes still have
// their old places.
POINT Transformed(const CurveNode& n, const AffineMatrix& m) {
    POINT p{n.x, n.y};
    TransformPoint(p, m);
    return p;
}

}  // namespace

// ---- hits ---------------------------------------------------------------------------

int CEdCurve::HitTest(int x, int y, int* hitKind, int reserved, HitTestInfo* info, int typeMask) {
    if (hitKind) *hitKind = 0;
    // The return value is 0 for a hit and -1 for a miss.
    if (!info) return -1;
    const int mode = info->tolerance.mode;
    if (mode == kNearestSearch) return HitTestNearest(x, y, hitKind, info, typeMask);
    // The source is tried before the results, so it wins where curves lie on top of each other.
    if (CCurve::HitTest(x, y, hitKind, reserved, info, typeMask) == 0) {
        info->resultWords[kHitPartWord] = kPartSource;
        return 0;
    }
    if (mode == kSourceOnlySearch) return -1;
    CCurve* sides[2] = {UsesFirst() ? &m_Side1 : nullptr, UsesSecond() ? &m_Side2 : nullptr};
    for (int part = 0; part < 2; ++part) {
        if (!sides[part]) continue;
        // The side fills a record of its own, because its hit would name the side curve as owner.
        // The caller's record is then set up afresh with this object.
        HitTestInfo probe;
        probe.tolerance = info->tolerance;
        int kind = 0;
        if (sides[part]->HitTest(x, y, &kind, reserved, &probe, typeMask) != 0) continue;
        info->Init(this);
        info->tolerance = probe.tolerance;
        // A result counts as hit as a whole even where a node lies, since its nodes are computed
        // and cannot be edited.
        info->hitKind = kHitWhole;
        info->tolerance.foundX = x;
        info->tolerance.foundY = y;
        info->tolerance.ResetFoundCode();
        info->resultWords[kHitPartWord] = part;
        if (hitKind) *hitKind = 2;
        return 0;
    }
    return -1;
}

// The nearest of the source and the results in use: the one under the
// pointer that lies closest wins, so snapping lands on the curve the pointer
// is over. The source is tried as a plain curve so that only its own outline
// counts.
int CEdCurve::HitTestNearest(int x, int y, int* hitKind, HitTestInfo* info, int typeMask) {
    CCurve source;
    source.CCurve::CopyFrom(this);
    source.CCurve::ClearEndNodeKinds(nullptr);
    CObArray candidates;
    candidates.Add(&source);
    // The source sits at index 0, but a side's index depends on the mode: in mode 2, index 1 is
    // side 2. That is why the part is found by comparing pointers further down.
    if (UsesFirst()) candidates.Add(&m_Side1);
    if (UsesSecond()) candidates.Add(&m_Side2);
    info->Init(this);
    int index = -1;
    const int result = HitTestObjectArray(candidates, x, y, hitKind, nullptr, *info, &index, typeMask);
    if (result < 0 || index < 0) return -1;
    // The record names this object, never the temporary copy.
    info->owner = this;
    info->hitItem = nullptr;
    if (index == 0) {
        info->resultWords[kHitPartWord] = kPartSource;
    } else {
        info->hitKind = kHitWhole;
        info->resultWords[kHitPartWord] = candidates.GetAt(index) == &m_Side1 ? kPartSide1 : kPartSide2;
    }
    return result;
}

// ---- dragging --------------------------------------------------------------------------

int CEdCurve::MoveWholeObject(DrawContext* ctx, int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    XorDraw(ctx);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) m_nodes.GetNext(pos).Offset(dx, dy);
    DrawObjectHeader::Offset(&m_header, dx, dy);
    // A shift changes no distance, so the results move along without a rebuild.
    if (UsesFirst()) m_Side1.Offset(dx, dy);
    if (UsesSecond()) m_Side2.Offset(dx, dy);
    // Bounds are emptied rather than shifted; EndNodeDrag computes them when the drag is over.
    InvalidateBounds(TRUE);
    XorDraw(ctx);
    return 1;
}

int CEdCurve::DragWidth(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    // The rebuild runs in the context's scratch memory, so without it no width can be dragged.
    if (!ctx || !ctx->pScratch || ctx->scratchSize == 0) return 0;
    const int side = HitPart(hit) == kPartSide2 ? 1 : 0;
    // The display tolerance is converted to document length, the unit of the coordinates it is
    // used with.
    double tolerance = m_nCurveDispTol;
    MapClientToDocLength(tolerance, ctx->mapping);
    double width = 0.0;
    // The new width is the pointer's distance from the source: a pointer 350 units away gives
    // width 350. If no distance can be found, nothing changes.
    if (!GetPointDistance(x, y, tolerance, &width, nullptr)) return 0;
    width = std::max(width, 0.0);
    double& current = side == 0 ? m_dWidth1 : m_dWidth2;
    if (width == current) return 0;
    CCurve& result = side == 0 ? m_Side1 : m_Side2;
    // Drawn once before the rebuild and once after. If the rebuild fails, the second pass brings
    // the old result back.
    result.Draw(ctx, FALSE);
    // RebuildSide takes the size as an int, so a larger buffer is used up to the greatest int
    // value.
    const int size = static_cast<int>(std::min<size_t>(ctx->scratchSize, 0x7fffffff));
    // An overflow keeps the old result and width and ends the step quietly.
    if (RebuildSide(side, width, ctx->pScratch, size)) current = width;
    result.Draw(ctx, FALSE);
    return 1;
}

int CEdCurve::MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!CanEditNodes(hit) || (x0 == x1 && y0 == y1)) return 0;
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const bool onThis = hit && hit->owner == this;
    // A source hit moves the whole object by the step. A result hit passes the pointer position
    // itself, since the width is measured from there and not summed up from steps.
    if (onThis && hit->hitKind == kHitWhole)
        return HitPart(hit) == kPartSource ? MoveWholeObject(ctx, dx, dy) : DragWidth(ctx, hit, x1, y1);
    if (onThis && hit->hitKind != kHitNode) return 0;
    POSITION one = nullptr;
    const int selected = GetSelectedNode(nullptr, &one);
    if (selected == 0) return 0;
    const int total = GetNodeCount();
    // A closed curve stores its start point twice, so a square has five nodes, and four selected
    // ones can already mean the complete shape.
    if (selected == total || (m_bClosed && selected == total - 1)) return MoveWholeObject(ctx, dx, dy);
    XorDraw(ctx);
    if (selected == 1) {
        CurveNode& n = m_nodes.GetAt(one);
        // The object under the pointer puts its node exactly at the pointer, so no offset builds
        // up. Another object taking part in the drag moves its node by the step.
        n.SetXY(onThis ? x1 : n.x + dx, onThis ? y1 : n.y + dy);
        // Head and tail of a closed curve are the same point and must move together, or the
        // outline would open.
        if (m_bClosed && (one == m_nodes.GetHeadPosition() || one == m_nodes.GetTailPosition())) {
            CurveNode& other = one == m_nodes.GetHeadPosition() ? m_nodes.GetTail() : m_nodes.GetHead();
            other.SetXY(n.x, n.y);
        }
    } else {
        MoveSelectedNodesBy(dx, dy);
    }
    // Only the results are rebuilt here; the bounds wait for EndNodeDrag.
    Regenerate();
    XorDraw(ctx);
    return 1;
}

// ---- node commands --------------------------------------------------------------------

void* CEdCurve::DoNodeCommand(DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command) {
    if (!command) return nullptr;
    const int code = command->code;
    // These two codes go straight to the plain curve, and no rebuild follows them.
    if (code == 13 || code == 14) return CCurve::DoNodeCommand(ctx, hit, command);
    // Commands on a result are refused: its nodes come from the source and would be overwritten by
    // the next rebuild.
    if (hit && hit->owner == this && HitPart(hit) != kPartSource) return nullptr;
    void* result = nullptr;
    if (code == 0) {
        if (!CanClose()) return nullptr;
        Close(nullptr);
        result = this;
    } else {
        result = CCurve::DoNodeCommand(ctx, hit, command);
    }
    if (!result) return nullptr;
    // The plain curve has changed source nodes without touching the results, so they are rebuilt
    // before the bounds are taken.
    Regenerate();
    RecalcBounds(FALSE);
    if (code != kBreakCommand || result == this) return result;
    // The split-off part becomes an offset curve of its own.
    std::unique_ptr<CCurve> piece(static_cast<CCurve*>(result));
    auto* split = new CEdCurve(*piece, *this);
    // The constructor takes nodes and offset parameters but neither selection nor editing state,
    // and its style came from the piece.
    split->m_bSelected = m_bSelected;
    split->m_style = m_style;
    split->SetNodeEditMode(m_bNodeEditing);
    return split;
}

// ---- transforms -----------------------------------------------------------------------

void CEdCurve::Transform(const AffineMatrix* m, int handleX, int handleY, BOOL useHandle) {
    if (!m) return;
    // An exact comparison is wanted here: a pure shift can move the results along and leave the
    // widths alone, without rebuilding.
    const bool linearIdentity = m->m[0][0] == 1.0 && m->m[0][1] == 0.0 && m->m[1][0] == 0.0 && m->m[1][1] == 1.0;
    if (linearIdentity) {
        TranslateBy(RoundToNearest(m->m[2][0]), RoundToNearest(m->m[2][1]));
        return;
    }
    if (m_nodes.IsEmpty()) return;
    const CurveNode& head = m_nodes.GetHead();
    if (MatrixIsAxisAligned(*m, 0)) {
        // Scaled along the axes: each width is measured anew.
        const POINT s = Transformed(head, *m);
        // With the source head at (0,0), the side 1 head at (0,200) and a vertical scale of 1.5,
        // the distance becomes 300, the new width. This has to happen before TransformNodes, while
        // both heads still belong to the same state.
        if (UsesFirst() && !m_Side1.m_nodes.IsEmpty()) m_dWidth1 = Distance(s, Transformed(m_Side1.m_nodes.GetHead(), *m));
        if (UsesSecond() && !m_Side2.m_nodes.IsEmpty())
            m_dWidth2 = Distance(s, Transformed(m_Side2.m_nodes.GetHead(), *m));
    }
    // A transform that reverses orientation puts each result on the other
    // side of the source's direction.
    const double det = m->m[0][0] * m->m[1][1] - m->m[0][1] * m->m[1][0];
    // Mirroring has a negative determinant. Widths measured above are swapped after measuring, so
    // they go over to the other side with their new values.
    if (m_nodes.GetCount() >= 2 && det < 0.0) {
        std::swap(m_dWidth1, m_dWidth2);
        // Flipping the flag keeps the rail order in place: what was side 1 is now side 2, and the
        // swapped order still names it first.
        m_bSwapSides = m_bSwapSides ? 0 : 1;
        if (m_nSideMode == kFirstSide) m_nSideMode = kSecondSide;
        else if (m_nSideMode == kSecondSide) m_nSideMode = kFirstSide;
    }
    TransformNodes(m);
    Regenerate();
    RecalcBounds(FALSE);
    // RecalcBounds was told to leave the handle alone, so it is set or carried along here as the
    // last step.
    SetOrCarryHandle(*m, handleX, handleY, useHandle);
}

// ---- cross lines -------------------------------------------------------------------------

int CEdCurve::BuildCrossLines(CObList* list, BOOL nodeEdit) {
    if (!list || m_nSideMode < kFirstSide || m_nSideMode > kBothSides) return 0;
    // The arena's points lie in this buffer, so it must stay in scope for as long as they are
    // used. The pairs are kept in a vector of their own.
    CurveWorkBuffer wb;
    if (!wb.Ok()) return 0;
    CMemArena arena;
    arena.Init(wb.Data(), static_cast<std::size_t>(wb.Size()));
    std::vector<POINT> pairs;
    try {
        const bool firstOnly = m_nSideMode == kFirstSide;
        int n1 = 0, n2 = 0;
        BOOL c1 = FALSE, c2 = FALSE;
        // In mode 1 both curves are read backwards, so that side 1 lies on the same hand of the
        // source as side 2 does in the other modes.
        CurveNode* source = GetSidePoints(2, &arena, &n1, &c1, firstOnly ? TRUE : FALSE);
        CurveNode* partner = GetSidePoints(firstOnly ? 0 : 1, &arena, &n2, &c2, firstOnly ? TRUE : FALSE);
        if (!GenerateCrossLinesBetweenRails(source, n1, partner, n2, pairs)) return 0;
    } catch (const CMemArenaJump&) {
        // Lines are added to the list after the pairs are complete, so an overflow leaves the list
        // as it was.
        return 0;
    }
    const int count = static_cast<int>(pairs.size() / 2);
    int added = 0;
    for (int i = 0; i < count; ++i) {
        // Mode 1 was generated backwards, so its pairs are taken from the end: with three pairs, k
        // runs 2, 1, 0.
        const int k = m_nSideMode == kFirstSide ? count - 1 - i : i;
        POINT a = pairs[static_cast<size_t>(2 * k)];
        POINT b = pairs[static_cast<size_t>(2 * k + 1)];
        // A pair that meets in one point would give a line without length; it is skipped and not
        // counted.
        if (a.x == b.x && a.y == b.y) continue;
        // The line then starts on side 1 and ends on the source, the same order as the unswapped
        // rails.
        if (m_nSideMode == kFirstSide) std::swap(a, b);
        // In mode 3 the pairs join the source and side 2. The source end is lengthened by the
        // first width so that the line reaches side 1.
        if (m_nSideMode == kBothSides) ExtendSegmentEnds(a, b, m_dWidth1, 0.0);
        auto* line = new CLine(CLine::kCrossLineRole);
        line->Reset(a.x, a.y, b.x, b.y, CLine::kCrossLineRole);
        if (nodeEdit) line->SetNodeEditMode(1);
        AddObjectWithRole(*list, line, CLine::kCrossLineRole);
        ++added;
    }
    return added;
}

// ---- parts, counts and widths ----------------------------------------------------------------

CCurve* CEdCurve::MakePlainSideCopy(const CCurve& side) const {
    // The nodes come from the side but the look comes from the source, so a separated curve
    // matches the object it came from.
    CCurve* copy = CCurve::CreateCopy(&side);
    copy->m_header.type = CCurve::kTypeCode;
    copy->m_style.lineWidth = m_style.lineWidth;
    copy->m_style.colour = m_style.colour;
    copy->m_style.paletteIndex = m_style.paletteIndex;
    copy->m_style.styleB = m_style.styleB;
    copy->m_style.styleC = m_style.styleC;
    copy->m_style.styleD = m_style.styleD;
    return copy;
}

CGroup* CEdCurve::MakeSeparateCurves(BOOL all, BOOL side1, BOOL source, BOOL side2) const {
    auto* group = new CGroup;
    // A side out of use is left out even when all is set. The caller owns the group.
    if (UsesFirst() && (all || side1)) group->AddObject(MakePlainSideCopy(m_Side1));
    if (all || source) {
        CCurve* copy = CCurve::CreateCopy(this);
        copy->m_header.type = CCurve::kTypeCode;
        copy->RecalcGeometry(FALSE);
        group->AddObject(copy);
    }
    if (UsesSecond() && (all || side2)) group->AddObject(MakePlainSideCopy(m_Side2));
    group->RecalcBounds();
    // Members were added as side 1, source, side 2; with the swap flag the group runs the other
    // way, as the rails do.
    if (m_bSwapSides && group->m_members.GetCount() > 1) group->ReverseOrder();
    return group;
}

BOOL CEdCurve::GetSideCurves(CCurve** first, CCurve** second) const {
    if (!first || !second) return FALSE;
    *first = *second = nullptr;
    // Succeeds just in mode 3. In the other modes the one copy that may have been made is freed on
    // return, and both outputs stay null.
    std::unique_ptr<CCurve> a(UsesFirst() ? MakePlainSideCopy(m_Side1) : nullptr);
    std::unique_ptr<CCurve> b(UsesSecond() ? MakePlainSideCopy(m_Side2) : nullptr);
    if (!a || !b) return FALSE;
    if (m_bSwapSides) std::swap(a, b);
    *first = a.release();
    *second = b.release();
    return TRUE;
}

DesignStatistics* CEdCurve::AddToStatistics(DesignStatistics* stats) const {
    if (stats) stats->AddOutlines(stats->nEdCurves, GetCurveCount(), GetNodeCount());
    return stats;
}

int CEdCurve::GetCurveCount() const {
    // The source is counted too, so one side in use makes two curves and both sides make three.
    switch (m_nSideMode) {
    case kFirstSide:
    case kSecondSide: return 2;
    case kBothSides: return 3;
    default: return 1;
    }
}

BOOL CEdCurve::AdjustWidths(const double delta[2]) {
    if (!delta) return FALSE;
    // The first value changes side 1 and the second side 2; positive values widen.
    const double dx = delta[0];
    const double dy = delta[1];
    if ((dx == 0.0 && dy == 0.0) || GetNodeCount() < 2 || m_nSideMode == 0) return FALSE;
    if (m_nSideMode == kFirstSide) {
        m_dWidth1 = std::max(m_dWidth1 + dx, 0.0);
        // Growth on the unused side switches it on: mode 1 with width 200 and delta {0, 50}
        // becomes mode 3 with widths 200/50.
        if (dy > 0.0) {
            m_nSideMode = kBothSides;
            m_dWidth2 = dy;
        } else if (dy < 0.0 && -dy < m_dWidth1) {
            // Shrinking on the unused side moves the source towards side 1. Width 200 and delta
            // {0, -50} give width 150 and a source shifted by 50, so side 1 stays where it was. A
            // step as large as the width leaves the source alone.
            m_dWidth1 += dy;
            ShiftAlongNormals(-dy, nullptr, nullptr);
        }
    } else if (m_nSideMode == kSecondSide) {
        m_dWidth2 = std::max(m_dWidth2 + dy, 0.0);
        if (dx > 0.0) {
            m_nSideMode = kBothSides;
            m_dWidth1 = dx;
        } else if (dx < 0.0 && -dx < m_dWidth2) {
            m_dWidth2 += dx;
            // Side 2 lies on the other hand of the source, so the shift is negative here where the
            // branch for side 1 uses a positive one.
            ShiftAlongNormals(dx, nullptr, nullptr);
        }
    } else {
        m_dWidth1 = std::max(m_dWidth1 + dx, 0.0);
        m_dWidth2 = std::max(m_dWidth2 + dy, 0.0);
    }
    // Mode, widths and source may have changed together, so they are set directly above and
    // rebuilt once instead of going through the setters.
    Regenerate();
    RecalcBounds(FALSE);
    return TRUE;
}
