// The run along a lettering text guide: the outlines of one character are
// followed from its entry point round to its exit point, several outlines
// being joined where they come closest.
#include <cmath>
#include <memory>
#include <vector>

#include "engines/runengine.h"
#include "lettering/textguide.h"
#include "objects/curves/curveservices.h"
#include "foundation/objectlist.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"

namespace {
// Returns -1 for an outline without nodes. Of several nodes at the same distance the first one
// wins.
int NearestNode(const CObject* curve, const POINT& p) {
    const std::vector<CurveNode> nodes = GetOutlineObjectNodes(curve);
    const int count = static_cast<int>(nodes.size());
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
        const double d = std::hypot(double(nodes[i].x) - p.x, double(nodes[i].y) - p.y);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Appends the points of piece to block; a first point that repeats the
// block's last one is not doubled.
void AppendBlock(CNeedleStitch& block, const CNeedleStitch& piece, bool dropLast) {
    auto& to = block.Points();
    const auto& from = piece.Points();
    // With dropLast the loop stops before the tail, so a piece of one point adds nothing.
    POSITION last = dropLast ? from.GetTailPosition() : nullptr;
    bool first = true;
    for (POSITION pos = from.GetHeadPosition(); pos && pos != last;) {
        const NeedlePoint& p = from.GetNext(pos);
        // Only the first point is compared, which closes the seam between pieces that share a
        // node. Equal neighbours further inside the piece are kept.
        if (first && !to.IsEmpty() && to.GetTail().x == p.x && to.GetTail().y == p.y) {
            first = false;
            continue;
        }
        first = false;
        to.AddTail(p);
    }
}
}  // namespace

// Without a run object the guide holder stays empty and RunAlongGuide returns null. The lock is
// off here until SetLockParams is called.
CRunEngine::CRunEngine(CRun* run, int charIndex) : m_nSetupMode(kSetupFromText), m_pStitchObject(run) {
    if (!run) return;
    LoadRunParams(run->m_params, true);
    CollectGuide(run->m_guides, charIndex);
}

void CRunEngine::CollectGuide(const CObList& guides, int charIndex) {
    // Without a text, or without a cell at this index, the text object adds no outline. Other
    // outline objects in the guide are still followed.
    const CText* text = FindFirstTextOfRole1(guides);
    const CWord* cell = text ? text->GetChar(charIndex, 1) : nullptr;
    bool cellAdded = false, haveStart = false, haveEnd = false;
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        const CObject* obj = guides.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(obj);
        if (!style) continue;
        if (style->role == kRoleOutline) {
            if (obj != text) {
                AddObjectOutlineToList(obj, m_guideHolder);
            } else if (cell && !cellAdded) {
                AddObjectOutlineToList(cell, m_guideHolder);
                cellAdded = true;
            }
            continue;
        }
        // The pattern link word of an entry or exit point says it is placed.
        const bool entry = style->role == kRoleEntryPoint, exit = style->role == kRoleExitPoint;
        if ((entry || exit) && style->patternIndex == 1) {
            RECT r;
            if (!GetOutlineObjectRect(obj, r)) continue;
            // The middle of the marker's rectangle is taken as the point; if several markers of a
            // kind are placed, the last one counts.
            const POINT at{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
            (entry ? m_ptStart : m_ptEnd) = at;
            (entry ? haveStart : haveEnd) = true;
        }
        // Cross lines, holes and pattern guides are not followed.
    }
    // Must come before the fallback below, which reads the corners of these bounds.
    m_guideHolder.RecalcBounds();
    // The character's own entry and exit points take precedence over any markers found in the
    // loop.
    if (cell) {
        m_ptStart = cell->GetEntryPoint();
        m_ptEnd = cell->GetExitPoint();
        return;
    }
    if (!haveStart) m_ptStart = POINT{m_guideHolder.m_rcBounds.left, m_guideHolder.m_rcBounds.top};
    if (!haveEnd) m_ptEnd = POINT{m_guideHolder.m_rcBounds.right, m_guideHolder.m_rcBounds.bottom};
}

CRunEngine::Block CRunEngine::RunGuideSegment(const CObject* curve, int fromNode, int toNode) {
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData || !m_pStitchObject) return nullptr;
    const std::vector<CurveNode> nodes = GetOutlineObjectNodes(curve);
    const int count = static_cast<int>(nodes.size());
    if (count == 0 || fromNode < 0 || toNode < 0 || fromNode >= count || toNode >= count) return nullptr;
    // The nodes from one node round to the other; the same node twice is
    // the whole outline.
    const int span = (toNode - fromNode + count) % count;
    // For 8 nodes, going from 6 to 2 gives span 4 and n = 5: nodes 6, 7, 0, 1, 2. From 6 to 6
    // gives n = 9, with node 6 at both ends, so the outline closes although the piece is run as an
    // open path.
    const int n = (span == 0 ? count : span) + 1;
    CMemArena arena;
    // The shared work buffer is used from its front at each call, so points left there by an
    // earlier run are overwritten.
    arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
    try {
        auto* pts = static_cast<EnginePoint*>(arena.Alloc(static_cast<std::size_t>(n), sizeof(EnginePoint)));
        for (int i = 0; i < n; ++i) pts[i] = nodes[(fromNode + i) % count];
        // The start node may carry the code of a curve whose earlier points are not in this piece,
        // so it is made a plain line point.
        pts[0].code = kPointLine;
        CRunEngine sub;
        // The nodes stay in the lower part of the buffer while the sub-run works in the room
        // behind them. It gets m_savedLock, which SetLockParams does not change, so the object's
        // lock does not end up on each piece.
        sub.SetInput(pts, n, 0, m_params, m_savedLock, arena.GetTop(), arena.GetFreeSize());
        int outCount = 0;
        const GridPoint* out = sub.GetPoints(outCount);
        if (!out || outCount <= 0) return nullptr;
        return std::make_unique<CNeedleStitch>(reinterpret_cast<const POINT*>(out), outCount, m_pStitchObject->m_nAttr);
    } catch (const CMemArenaJump&) {
        return nullptr;
    }
}

// Walks the first outline node by node from fromNode to toNode and goes once round another outline
// wherever a join is met. With 8 nodes, a way from 6 to 2 and a join at 0, the pieces are 6 to 0,
// the whole other outline, then 0 to 2. Any piece that fails makes the whole chain null.
CRunEngine::Block CRunEngine::RunGuideChain(int fromNode, int toNode, const int* joinFirst, const int* joinOther,
                                            int joinCount, std::vector<char>& used, CNeedleStitch& copy) {
    CObList& outlines = m_guideHolder.m_objects;
    if (!joinFirst || !joinOther || outlines.GetCount() != joinCount + 1) return nullptr;
    const CObject* first = outlines.GetHead();
    const int nodeCount = static_cast<int>(GetOutlineObjectNodes(first).size());
    if (nodeCount <= 0) return nullptr;
    Block block = std::make_unique<CNeedleStitch>(m_pStitchObject->m_nAttr);
    auto take = [&](Block piece) {
        if (!piece) return false;
        AppendBlock(*block, *piece, false);
        AppendBlock(copy, *piece, false);
        return true;
    };
    int pieceStart = fromNode, node = fromNode;
    for (int visited = 0;;) {
        for (int k = 0; k < joinCount; ++k) {
            // The used marks are shared by the way out and the way back, so an outline visited on
            // one is not visited again on the other.
            if (used[k] || joinFirst[k] != node) continue;
            used[k] = 1;
            // Two joins at the same node leave nothing to run between them. The test is needed
            // because RunGuideSegment takes equal nodes to mean the whole outline.
            if (node != pieceStart && !take(RunGuideSegment(first, pieceStart, node))) return nullptr;
            // Join k belongs to list entry k + 1, since the head is the outline being walked.
            const CObject* other = outlines.GetAt(outlines.FindIndex(k + 1));
            if (!take(RunGuideSegment(other, joinOther[k], joinOther[k]))) return nullptr;
            pieceStart = node;
        }
        // Tested after the joins, so outlines joined at the end node are still taken on this way.
        if (node == toNode && visited > 0) break;
        if (++visited >= nodeCount) break;
        node = (node + 1) % nodeCount;
    }
    if (node != pieceStart && !take(RunGuideSegment(first, pieceStart, node))) return nullptr;
    return block;
}

// Several outlines: the hit one first, the others joined to it where they
// come closest; copy receives the pieces of the way from start to end.
CRunEngine::Block CRunEngine::RunJoinedOutlines(POSITION hitPos, int startNode, int endNode, Block& copy) {
    CObList& outlines = m_guideHolder.m_objects;
    Block block;
    // Has to come before the table is made: the start and end nodes are indices into the hit
    // outline, and the chain walks the list's head.
    m_guideHolder.MoveToHead(hitPos);
    int tableCount = 0;
    std::unique_ptr<POINT[]> table(m_guideHolder.GetClosestPointTable(tableCount));
    const int joins = static_cast<int>(outlines.GetCount()) - 1;
    // The table holds two points per join, the first on the head outline and the second on the
    // other one. Three outlines need 2 joins and 4 points; any other count leaves the block null.
    if (table && tableCount == 2 * joins) {
        std::vector<int> joinFirst(static_cast<std::size_t>(joins)), joinOther(joinFirst.size());
        bool found = true;
        POSITION pos = outlines.GetHeadPosition();
        const CObject* first = outlines.GetNext(pos);
        for (int k = 0; k < joins && found; ++k) {
            joinFirst[k] = NearestNode(first, table[2 * k]);
            joinOther[k] = NearestNode(outlines.GetNext(pos), table[2 * k + 1]);
            found = joinFirst[k] >= 0 && joinOther[k] >= 0;
        }
        if (found) {
            std::vector<char> used(static_cast<std::size_t>(joins), 0);
            copy = std::make_unique<CNeedleStitch>(m_pStitchObject->m_nAttr);
            block = RunGuideChain(startNode, endNode, joinFirst.data(), joinOther.data(), joins, used, *copy);
            // The way back is not part of the copy.
            CNeedleStitch backCopy(m_pStitchObject->m_nAttr);
            Block back;
            // Both ways are needed for a closed circuit, so if either fails the block is given up
            // and RunAlongGuide returns null.
            if (block)
                back = RunGuideChain(endNode, startNode, joinFirst.data(), joinOther.data(), joins, used, backCopy);
            if (back)
                AppendBlock(*block, *back, false);
            else
                block.reset();
        }
    }
    return block;
}

CNeedleStitch* CRunEngine::RunAlongGuide() {
    CObList& outlines = m_guideHolder.m_objects;
    if (m_nSetupMode != kSetupFromText || !m_pStitchObject || outlines.IsEmpty()) return nullptr;
    // The outline hit at the end point: the one with the node nearest to it.
    POSITION hitPos = nullptr;
    int endNode = -1;
    double best = 0.0;
    for (POSITION pos = outlines.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the current outline is saved first.
        const POSITION at = pos;
        const CObject* curve = outlines.GetNext(pos);
        const int node = NearestNode(curve, m_ptEnd);
        if (node < 0) continue;
        const std::vector<CurveNode> nodes = GetOutlineObjectNodes(curve);
        const double d = std::hypot(double(nodes[node].x) - m_ptEnd.x, double(nodes[node].y) - m_ptEnd.y);
        if (!hitPos || d < best) {
            hitPos = at;
            endNode = node;
            best = d;
        }
    }
    if (!hitPos) return nullptr;
    const int startNode = NearestNode(outlines.GetAt(hitPos), m_ptStart);
    // With one node for both ends there is no way out and back, and RunGuideSegment would run the
    // whole outline instead.
    if (startNode < 0 || startNode == endNode) return nullptr;

    // The pieces run once and without locks; the object's own are applied
    // to the whole block.
    const int repeat = m_params.repeatCount;
    const TieRequest lock = m_lock;
    // The sub-runs take their settings from m_params, so the count is set to 1 for them and put
    // back before the returns below.
    m_params.repeatCount = 1;
    Block block, copy;
    // The block receives the way from start to end and then the way back to the start, while the
    // copy keeps only the way out.
    if (outlines.GetCount() == 1) {
        block = RunGuideSegment(outlines.GetHead(), startNode, endNode);
        if (block) {
            copy = std::make_unique<CNeedleStitch>(m_pStitchObject->m_nAttr);
            AppendBlock(*copy, *block, false);
            Block back = RunGuideSegment(outlines.GetHead(), endNode, startNode);
            if (back)
                AppendBlock(*block, *back, false);
            else
                block.reset();
        }
    } else {
        block = RunJoinedOutlines(hitPos, startNode, endNode, copy);
    }
    m_params.repeatCount = repeat;
    if (!block || !copy) return nullptr;
    // The repeat applies to the closed circuit alone. The copy follows afterwards, so the last way
    // from start to end is laid once and the run finishes at the exit side.
    block->RepeatRun(repeat);
    // The copy's last point is left out; the extension to m_ptEnd below completes the way.
    AppendBlock(*block, *copy, true);
    TieRecord tie;
    tie.enabledAtStart = lock.tieInType != 0;
    tie.enabledAtEnd = lock.tieOffType != 0;
    // Taken from the clamped lock, so the count is at least 1 once SetLockParams has been called.
    // The two flags decide whether a tie is wanted at each end.
    tie.length = lock.length;
    tie.count = lock.count;
    block->AddTiePoints(tie, m_params.minLength, true);
    block->AddTiePoints(tie, m_params.minLength, false);
    if (block->GetFirstPoint(1)) {
        block->ExtendToPoint(m_ptStart.x, m_ptStart.y, m_params.stitchLength, true);
        block->ExtendToPoint(m_ptEnd.x, m_ptEnd.y, m_params.stitchLength, false);
    }
    // The block is handed to the run object's list, and the returned pointer refers to that same
    // block, so the caller must not delete it separately.
    CNeedleStitch* result = block.release();
    m_pStitchObject->m_stitch.Blocks().AddTail(result);
    return result;
}
