// The satin engine set up straight from a satin object: the guide walk that
// every satin-family set-up shares, the translation of the satin record and
// the constructor that reads a CSatin (or a font stroke's guides with the
// satin's parameters).
#include <algorithm>
#include <climits>
#include <cstring>

#include "engines/satinengine.h"
#include "engines/satinguideset.h"
#include "foundation/memarena.h"
#include "foundation/objectlist.h"
#include "geometry/angles.h"
#include "objects/curves/altercurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/fillobjects.h"

namespace {

// The role, profile and merge values here are compared with, or written into, fields that other
// code also interprets, so a changed number alters meaning on both sides.
constexpr int kRoleTextureLine = 16;
constexpr int kRoleVectorPattern = 700;
constexpr int kRoleBitmapPattern = 701;
constexpr int kRoleSlantTexture = 703;
constexpr int kProfileUserTableType = 3;
constexpr int kGradientTypeBase = 10;
constexpr int kMaxLaneWeights = 5;
constexpr int kMaxEdgeValues = 10;
constexpr double kMergeRatio = 0.3;
constexpr double kCornerDegrees = 18.0;
constexpr double kDefaultInset = 0.2, kDefaultStep = 1.0, kDefaultDensity = 3.0;

// Edge-variation states of the insertion record.
enum : int { kEdgeShortRail = 1, kEdgeRailA = 2, kEdgeRailB = 3, kEdgeBoth = 4 };
// Table kinds of one side.
enum : int { kSideTable = 1, kSideRandomRuns = 2, kSideRandomAll = 3 };

// Points and part records grow from opposite ends of one arena, so the points of all guides stay
// contiguous while a record is made for each part. Call AllocCrossLines once, then Walk for each
// list, then Finish; the result is written straight into the SatinGuideSet passed to the
// constructor.
class GuideWalk {
public:
    GuideWalk(CMemArena& arena, const CObList* patterns, SatinGuideSet& out)
        : m_arena(arena), m_patterns(patterns), m_out(out) {
        m_out = SatinGuideSet{};
        m_out.points = static_cast<EnginePoint*>(arena.GetTop());
    }

    // Must run before the first Walk: the cross-line table is claimed at the low top, where the
    // guide points are to be collected. The size is an upper bound, the cross-line guides plus the
    // node pairs of an AlterCurve when it is the one and only outline.
    void AllocCrossLines(const CObList& rails) {
        int count = CountObjectsByRole(rails, kRoleCrossLine);
        if (CountObjectsByRole(rails, kRoleOutline) == 1) {
            CObject* rail = FindNthObjectByRole(rails, kRoleOutline, 0);
            if (ObjectTypeOf(rail) == ObjectType::AlterCurve) {
                m_alter = static_cast<const CAlterCurve*>(rail);
                count += m_alter->CountNodePairs();
            }
        }
        m_singleRail = CountObjectsByRole(rails, kRoleOutline) == 1;
        // The room limits both sources that fill the table, WalkRailRole and GetNodePairs. Cross
        // lines that are rejected later simply leave slots unused.
        m_room = count;
        if (count > 0) m_out.crossLines = static_cast<NodePair*>(m_arena.Alloc(std::size_t(count), sizeof(NodePair)));
        // Read again because the allocation above moved the top; the address taken in the
        // constructor would now point at the cross-line table.
        m_out.points = static_cast<EnginePoint*>(m_arena.GetTop());
    }

    // The two flags choose which roles of the list count. Objects are visited in list order, and
    // that order fixes the order of the points and of the parts.
    void Walk(const CObList& list, bool railRoles, bool ownRoles) {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            const CObject* guide = list.GetNext(pos);
            const ObjectStyle* style = GetObjectRoleField(guide);
            if (!style) continue;
            const int role = style->role;
            if (railRoles) WalkRailRole(guide, role);
            if (ownRoles) WalkOwnRole(guide, *style);
        }
    }

    void Finish() {
        // The parts were taken downwards: the first made lies highest.
        std::reverse(m_out.parts, m_out.parts + m_out.partCount);
        // Guards the reads of points[0] and points[m_total - 1] below, which are the last resort
        // when neither an explicit nor a default position was found. With no points at all both
        // ends become 0, 0.
        const bool anyPoint = m_total > 0;
        // An entry point guide wins over the default set by a rail, and that wins over the first
        // point kept.
        m_out.start = m_hasStart ? m_start : m_hasDefaultStart ? m_defaultStart
                                          : anyPoint         ? Xy(m_out.points[0])
                                                             : POINT{0, 0};
        m_out.end = m_hasEnd ? m_end : m_hasDefaultEnd ? m_defaultEnd
                                      : anyPoint       ? Xy(m_out.points[m_total - 1])
                                                       : POINT{0, 0};
    }

private:
    static POINT Xy(const EnginePoint& p) { return POINT{p.x, p.y}; }

    // The guide's points appended behind those kept so far.
    EnginePoint* Append(const EnginePoint* points, int count) {
        // The target is computed from the count and not from the arena's top, because the outline
        // call has usually moved the top already.
        EnginePoint* at = m_out.points + m_total;
        if (!points || count <= 0) {
            // Setting the top back to the end of the kept points returns whatever the outline call
            // claimed, so an empty guide leaves no gap. The null result tells the caller to add no
            // part.
            m_arena.SetTop(at);
            return nullptr;
        }
        // The outline may already lie exactly at the target, and then nothing moves. Otherwise
        // source and target can overlap within the arena, which is why this is memmove.
        if (points != at) std::memmove(at, points, std::size_t(count) * sizeof(EnginePoint));
        m_arena.SetTop(at + count);
        m_total += count;
        return at;
    }

    // A part records how many points it has but not where they begin, so a reader has to add up
    // the counts of the parts before it. Each part must therefore be added in the same order as
    // its points.
    void AddPart(int count, BOOL closed, int kind, int value = 0, const void* pattern = nullptr) {
        // Taken from the temporary end so the record does not land between the points. Finish
        // treats the records as one array, so nothing else may stay allocated at that end between
        // two parts.
        auto* part = static_cast<SatinPart*>(m_arena.AllocTemp(1, sizeof(SatinPart)));
        *part = SatinPart{};
        part->count = count;
        part->closed = closed ? 1 : 0;
        part->kind = kind;
        part->value = value;
        part->pattern = pattern;
        m_out.parts = part;
        ++m_out.partCount;
    }

    // The points of a guide that are only looked at, then given back.
    int PeekPoints(const CObject* guide, POINT* first, POINT* second) {
        // Both points are copied out by value before the top is restored, since the outline's
        // memory is free for reuse after that. The count returned is the full one, even though at
        // most two points are copied.
        void* top = m_arena.GetTop();
        int count = 0;
        const EnginePoint* p = GetObjectOutlinePoints(guide, &m_arena, &count, nullptr, 1.0);
        if (!p) count = 0;
        if (count >= 1) *first = Xy(p[0]);
        if (count >= 2) *second = Xy(p[1]);
        m_arena.SetTop(top);
        return count;
    }

    void WalkRailRole(const CObject* guide, int role) {
        POINT a{0, 0}, b{0, 0};
        switch (role) {
        case kRoleOutline: AddRail(guide); break;
        case kRoleEntryPoint:
        case kRoleExitPoint:
            // A guide with any number of points other than one is ignored. If several valid ones
            // exist, the last in the list replaces the earlier ones.
            if (PeekPoints(guide, &a, &b) != 1) break;
            (role == kRoleEntryPoint ? m_start : m_end) = a;
            (role == kRoleEntryPoint ? m_hasStart : m_hasEnd) = true;
            break;
        case kRoleCrossLine:
            // A line of any other number of points is left out and not counted.
            if (PeekPoints(guide, &a, &b) != 2 || m_out.crossLineCount >= m_room) break;
            m_out.crossLines[m_out.crossLineCount++] = NodePair{a.x, a.y, b.x, b.y, -1, -1, -1, -1};
            break;
        default: break;
        }
    }

    // Rails arise in two ways. A lone outline yields both rails from its offset outline; with
    // several outlines, the first two that have points become rail A and rail B in list order.
    void AddRail(const CObject* rail) {
        if (m_singleRail) {
            int countA = 0, countB = 0, closedA = 0, closedB = 0;
            const EnginePoint* p =
                GetObjectOffsetOutlinePoints(rail, &m_arena, &countA, &countB, &closedA, &closedB, 1.0);
            if (!p || countA + countB <= 0) {
                // Adds nothing, but gives back the memory the outline call may have claimed.
                Append(nullptr, 0);
                return;
            }
            // Both rails arrive as one block, A's points first. With countA 4 and countB 3, seven
            // points are appended and the two parts below divide them into 4 and 3.
            Append(p, countA + countB);
            AddPart(countA, closedA, kSatinRailA);
            AddPart(countB, closedB, kSatinRailB);
            if (countA > 0) SetDefaultStart();
            if (countB > 0) SetDefaultEnd();
            // Adds the curve's own node pairs to the table. It gets the running count and the
            // room, the same pair of values that WalkRailRole uses for separate cross-line guides.
            if (m_alter && m_out.crossLines)
                m_alter->GetNodePairs(m_out.crossLines, &m_out.crossLineCount, m_room);
            return;
        }
        // Tested before the outline is fetched, so a third outline costs neither points nor arena
        // space.
        if (m_rails >= 2) return;
        int count = 0;
        BOOL closed = FALSE;
        const EnginePoint* p = GetObjectOutlinePoints(rail, &m_arena, &count, nullptr, 1.0, &closed);
        if (!Append(p, count)) return;  // a rail without points does not count
        const bool first = m_rails++ == 0;
        AddPart(count, closed, first ? kSatinRailA : kSatinRailB);
        if (first) SetDefaultStart();
        else SetDefaultEnd();
    }

    void SetDefaultStart() {
        m_defaultStart = Xy(m_out.points[0]);
        m_hasDefaultStart = true;
    }
    void SetDefaultEnd() {
        m_defaultEnd = Xy(m_out.points[m_total - 1]);
        m_hasDefaultEnd = true;
    }

    // Texture lines bring points of their own. Pattern and slant guides only add a part with a
    // count of 0, so they do not shift the position of any later part's points.
    void WalkOwnRole(const CObject* guide, const ObjectStyle& style) {
        if (style.role == kRoleTextureLine) {
            int count = 0;
            BOOL closed = FALSE;
            const EnginePoint* p = GetObjectOutlinePoints(guide, &m_arena, &count, nullptr, 1.0, &closed);
            if (Append(p, count)) AddPart(count, closed, kSatinTextureLine);
            return;
        }
        const bool pattern = style.role == kRoleVectorPattern || style.role == kRoleBitmapPattern;
        if (!pattern && style.role != kRoleSlantTexture) return;
        // A local copy, because PatternOf may overwrite it with the index it found; the style
        // itself stays unchanged.
        int value = style.patternIndex;
        const CObject* object = PatternOf(style, value);
        AddPart(0, FALSE, pattern ? kSatinPatternGuide : kSatinTwillGuide, value, object);
    }

    // The linked entry of the pattern list (its index becomes the value), or
    // the entry at the stored index; null when neither leads anywhere.
    const CObject* PatternOf(const ObjectStyle& style, int& value) const {
        if (!m_patterns) return nullptr;
        int index = 0;
        for (POSITION pos = m_patterns->GetHeadPosition(); pos; ++index) {
            const POSITION at = pos;
            const CObject* entry = m_patterns->GetNext(pos);
            // With a link set only the position is compared, and the stored index is not used as a
            // fallback. A link to the third entry turns the value into 2; a link not found in the
            // list returns null and leaves the value as it was.
            if (style.patternLink ? at == style.patternLink : index == value) {
                value = index;
                return entry;
            }
        }
        return nullptr;
    }

    CMemArena& m_arena;
    const CObList* m_patterns;
    SatinGuideSet& m_out;
    const CAlterCurve* m_alter = nullptr;
    bool m_singleRail = false;
    int m_room = 0;
    // Number of points kept so far, and so also the index at which the next guide's points go.
    int m_total = 0;
    // Counts only rails made from separate outlines; the single-outline path does not touch it.
    int m_rails = 0;
    POINT m_start{0, 0}, m_end{0, 0}, m_defaultStart{0, 0}, m_defaultEnd{0, 0};
    bool m_hasStart = false, m_hasEnd = false, m_hasDefaultStart = false, m_hasDefaultEnd = false;
};

// The sign lets one routine store a table as it is or negated; the edge tables are stored with -1,
// the density pair with 1.
double* CopyToArena(CMemArena& arena, const double* values, int count, double sign) {
    // The arena packs records of any size back to back: pad its top to a
    // double's alignment before the table goes in.
    const auto top = reinterpret_cast<std::uintptr_t>(arena.GetTop());
    // With an alignment of 8, a top at address 20 leaves a remainder of 4 and gets 4 bytes of
    // padding. At 24 the outer remainder turns 8 into 0, and nothing is allocated.
    if (const std::size_t pad = (alignof(double) - top % alignof(double)) % alignof(double)) arena.Alloc(pad, 1);
    auto* out = static_cast<double*>(arena.Alloc(std::size_t(count), sizeof(double)));
    for (int i = 0; i < count; ++i) out[i] = sign * values[i];
    return out;
}

void LoadEdgeSide(int& mode, int& count, const double*& table, double& variation, const EdgeInsertParams& side,
                  double valueB, CMemArena& arena) {
    // These values stand when the side's type matches no case: table mode with a count of 0 and no
    // table.
    mode = kSideTable;
    count = 0;
    table = nullptr;
    switch (side.type) {
    case kSideTable:
        // The clamp bounds the copy below to ten values, whatever count was stored.
        count = std::clamp(side.count, 0, kMaxEdgeValues);
        table = CopyToArena(arena, side.ratios, count, -1.0);
        break;
    case kSideRandomRuns:
    case kSideRandomAll: {
        mode = 2;
        // Both random kinds share mode 2, and the count tells them apart: the stored count for
        // runs, 0 for all.
        count = side.type == kSideRandomRuns ? side.count : 0;
        // Larger ratio first, so that after the change of sign the pair runs upwards: ratios 0.2
        // and 0.5 are stored as -0.5 and -0.2, in whichever order they were entered.
        const double pair[2] = {std::max(side.ratios[0], side.ratios[1]), std::min(side.ratios[0], side.ratios[1])};
        table = CopyToArena(arena, pair, 2, -1.0);
        variation = valueB;
        break;
    }
    default: break;  // nothing is varied
    }
}

}  // namespace

void BuildSatinGuides(const CObList& railSource, const CObList& own, const CObList* patterns, CMemArena& arena,
                      SatinGuideSet& out) {
    GuideWalk walk(arena, patterns, out);
    walk.AllocCrossLines(railSource);
    // Compares addresses, not contents. One shared list is walked once for both kinds of role,
    // which keeps list order; two lists are walked rails first, and then outlines, cross lines and
    // entry or exit points in the own list are ignored.
    const bool same = &railSource == &own;
    walk.Walk(railSource, true, same);
    if (!same) walk.Walk(own, false, true);
    walk.Finish();
}

// Returns true when a profile replaces the plain spacing; the constructor uses that to choose
// rowPairSpacing. The profile fields are cleared first, so the plain case leaves no earlier table
// behind.
bool LoadSatinDensity(SatinEngineInput& input, const DensityParams& density, CMemArena& arena) {
    input.densityProfile = 0;
    input.profileType = 0;
    input.profileData = nullptr;
    input.profileCount = 0;
    if (density.mode == 1) {
        const int rows = std::clamp(density.rowCount, 0, DensityParams::kMaxRows);
        auto* table = static_cast<double*>(arena.Alloc(std::size_t(rows) * 2, sizeof(double)));
        for (int i = 0; i < rows; ++i) {
            // Width and spacing alternate, so row 2 occupies entries 4 and 5, and the count stored
            // below is in rows, not in doubles.
            table[2 * i] = density.rows[i].width;
            table[2 * i + 1] = density.rows[i].spacing;
        }
        input.profileType = kProfileUserTableType;
        input.profileData = table;
        input.profileCount = rows;
    } else if (density.mode == 2) {
        // The second spacing goes first, the reverse of the field numbering.
        const double pair[2] = {density.gradientSpacing2, density.gradientSpacing1};
        // A wordD of 3 becomes profile type 13, which keeps gradient types apart from the table
        // type 3; a wordD of 0 stays 0.
        input.profileType = density.wordD ? density.wordD + kGradientTypeBase : 0;
        input.profileData = CopyToArena(arena, pair, 2, 1.0);
        // One row of two doubles, counted in the same way as the user table.
        input.profileCount = 1;
    } else {
        input.spacing = density.spacing;
        return false;
    }
    input.densityProfile = 1;
    input.spacing = 0.0;
    return true;
}

void LoadSatinLanes(SatinLaneParams& lanes, const SatinSplitParams& split) {
    lanes = SatinLaneParams{};
    lanes.laneMode = split.type;
    // Without a split only the mode is carried over, and the other lane fields keep their
    // defaults.
    if (split.type <= 0) return;
    lanes.laneCount = std::clamp(split.count, 0, kMaxLaneWeights);
    lanes.laneWeights = split.ratios;
    lanes.stagger = split.staggered;
    lanes.staggerVariant = split.staggering;
    // The fixed lengths are passed on for type 3 alone; for other types the edge widths stay at
    // their defaults.
    if (split.type == 3) {
        lanes.edgeLaneWidthA = split.fixedLength1;
        lanes.edgeLaneWidthB = split.fixedLength2;
    }
}

// The state decides which side is loaded: edge1 feeds side A for the short rail, rail A and both,
// and edge2 feeds side B for rail B and both. For any other state both sides keep the defaults set
// here.
void LoadSatinEdge(SatinEdgeParams& edge, const SatinInsertParams& insert, CMemArena& arena) {
    edge = SatinEdgeParams{};
    edge.chainEnds = insert.method != 0 ? 1 : 0;
    edge.shortRailOnly = insert.state == kEdgeShortRail ? 1 : 0;
    if (edge.shortRailOnly) edge.ratioLimit = insert.threshold;
    edge.variation = insert.valueB;
    const int s = insert.state;
    if (s == kEdgeShortRail || s == kEdgeRailA || s == kEdgeBoth)
        LoadEdgeSide(edge.modeA, edge.countA, edge.tableA, edge.variation, insert.edge1, insert.valueB, arena);
    if (s == kEdgeRailB || s == kEdgeBoth)
        LoadEdgeSide(edge.modeB, edge.countB, edge.tableB, edge.variation, insert.edge2, insert.valueB, arena);
}

void LoadSatinUnderlay(UnderlayParams& underlay, const UnderlayParams& stored) {
    underlay.type = stored.type;
    // Zero and negative values count as not set and take the default, so a stored inset of 0
    // becomes 0.2. The type is passed on unchecked.
    underlay.inset = stored.inset > 0.0 ? stored.inset : kDefaultInset;
    underlay.step = stored.step > 0.0 ? stored.step : kDefaultStep;
    underlay.density = stored.density > 0.0 ? stored.density : kDefaultDensity;
}

CSatinEngine::CSatinEngine(CSatin* satin, CMemArena* arena, const CObList* guideSource) : CSatinEngine() {
    m_input = SatinEngineInput{};
    // Points into the satin, so the satin has to outlive any use of this list.
    m_pPatternList = &satin->m_patterns;
    m_nOwnership = 3;
    SetDefaults();

    SatinGuideSet guides;
    // A separate guide source replaces only the rails, cross lines and entry or exit points;
    // texture lines and patterns still come from the satin.
    BuildSatinGuides(guideSource ? *guideSource : satin->m_guides, satin->m_guides, &satin->m_patterns, *arena,
                     guides);
    // The points and parts stay in the arena and the engine only refers to them, so the arena must
    // not be rewound below them while the engine is in use.
    m_pGuidePoints = guides.points;
    m_pGuideDescs = guides.parts;
    m_nGuideDescs = guides.partCount;

    const SatinParams& rec = satin->m_params;
    SatinEngineInput& in = m_input;
    in.crossLines = guides.crossLines;
    in.crossLineCount = guides.crossLineCount;
    in.startPoint = guides.start;
    in.endPoint = guides.end;
    in.staggered = 0;
    in.rungMode = rec.density.measure;
    in.spacingTolerance = rec.density.fineTune;
    in.toleranceValue = rec.density.fineTuneFactor;
    in.endMergeRatio = kMergeRatio;
    // Must come before rowPairSpacing is set, which depends on the result: a plain spacing of 0.4
    // gives 0.8, a profile gives 0.
    const bool profile = LoadSatinDensity(in, rec.density, *arena);
    in.minStitchLength = rec.minStep;
    in.maxStitchLength = rec.maxStep;
    in.repeatCount = rec.repeat;
    LoadSatinLanes(in.lanes, rec.split);
    in.alternateRows = 0;
    in.useFillPath = 0;
    in.rowPairSpacing = profile ? 0.0 : 2.0 * rec.density.spacing;
    in.cornerMode = 0;
    in.cornerAngle = kCornerDegrees * g_piBy180;
    LoadSatinEdge(in.edge, rec.insert, *arena);
    LoadSatinUnderlay(in.underlay, rec.underlay);
    in.lockStitch = m_lockParams;
    // Called once all fields of the input have been filled; a value assigned to m_input after this
    // would not be seen by the call.
    LoadParams(m_input);

    m_bWiden = rec.compensation.bOn;
    m_dWiden = rec.compensation.dLen;
    m_nRepeatMode = rec.wordB;
    // Taken last, behind every table and point claimed above. If it were read earlier, the output
    // would overwrite them.
    m_pOutBuf = arena->GetTop();
    // The free size can exceed what an int holds, so it is capped before the cast instead of
    // turning negative.
    m_nOutBufSize = static_cast<int>(std::min<std::size_t>(arena->GetFreeSize(), INT_MAX));
}
