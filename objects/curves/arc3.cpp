/*
 * Stores, copies and shapes a chain of three-point arcs. A shape mode and its parameter record
 * wait on the object until RebuildNodes runs; it completes a half-entered arc, lets ApplyMode bend
 * the nodes, drops back to plain and then recomputes the bounds. The arch puts one apex between
 * two nodes, while the S-line and the wave first sample the chain through a temporary run stitch
 * and then replace the nodes with bulges between the samples. Each shaped mode has its record at
 * index mode - 1, so code that picks a record by mode checks the range first.
 */
#include "objects/curves/arc3.h"

#include <algorithm>
#include <cmath>

#include "document/designinfo.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "stitch/needlepoint.h"
#include "stitchobjects/run.h"

IMPLEMENT_SERIAL(CArc3, CCurve, 0)

namespace {
constexpr ArcModeParams kDefaultParams[CArc3::kShapedModes] = {
    {10.0, 0.2, 1},   // S-line
    {5.0, 0.33, 1},   // wave line
    {10.0, 0.33, 1},  // arch line
};
constexpr double kMinLength = 0.1;
// At these limits a bulge is a half circle. An S-line bulge spans half a step, so 0.25 of the step
// is half of its chord; wave and arch bulges span the whole chord, hence 0.5.
constexpr double kMaxHeightRatio[CArc3::kShapedModes] = {0.25, 0.5, 0.5};

void SerializeParams(CArchive& ar, ArcModeParams& p) {
    if (ar.IsStoring()) ar << p.length << p.heightRatio << p.forward;
    else ar >> p.length >> p.heightRatio >> p.forward;
}

// The point at distance h from m on the side phi (angle as displayed).
POINT Displaced(const POINT& m, double h, double phi) {
    // y is subtracted because it grows downwards as displayed: from (100, 100) with h = 10 and phi
    // = pi/2 the result is (100, 90).
    return POINT{RoundToNearest(m.x + h * std::cos(phi)), RoundToNearest(m.y - h * std::sin(phi))};
}
}  // namespace

CArc3::CArc3() { ResetArcParams(); }

// The new arc starts plain, so a shaped template differs in mode and brings over all three records
// in the one call.
CArc3::CArc3(const CArc3& templ) : CArc3() { CopyParamsChanged(&templ, 0); }

void CArc3::ResetArcParams() {
    m_header.type = kTypeCode;
    m_nArcMode = kModePlain;
    std::copy(std::begin(kDefaultParams), std::end(kDefaultParams), m_params);
}

// ---- storage -------------------------------------------------------------------

void CArc3::Serialize(CArchive& ar) {
    if (CCurve::SerializeBody(ar) != CCurve::kCurrentVersion) return;
    int version = kCurrentVersion;
    if (ar.IsStoring()) {
        ar << version << m_nArcMode;
    } else {
        ar >> version;
        // Fields of another version would be read out of step.
        if (version != kCurrentVersion) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CArc3");
        // The mode is taken as read; a value outside 1 to 3 acts as plain, because the getters,
        // CopyParamsChanged and ApplyMode test the range.
        ar >> m_nArcMode;
    }
    for (ArcModeParams& p : m_params) SerializeParams(ar, p);
    ReportSerializeProgress(ar, m_header.type);
}

// ---- copying and parameters ---------------------------------------------------------

void CArc3::CopyFrom(const CArc3* source) {
    if (!source || source == this) return;
    CCurve::CopyFrom(source);
    m_nArcMode = source->m_nArcMode;
    std::copy(std::begin(source->m_params), std::end(source->m_params), m_params);
}

CArc3* CArc3::Clone() const {
    auto* copy = new CArc3;
    copy->CopyFrom(this);
    return copy;
}

int CArc3::CopyParamsChanged(const CArc3* source, int) {
    if (!source) return 0;
    const int styleChanged = CopyStyleFrom(source);
    if (m_nArcMode != source->m_nArcMode) {
        m_nArcMode = source->m_nArcMode;
        std::copy(std::begin(source->m_params), std::end(source->m_params), m_params);
        return 1;
    }
    if (m_nArcMode < kModeSLine || m_nArcMode > kModeArch) return styleChanged;
    // One field at a time: the property bar applies a single edited value.
    ArcModeParams& mine = m_params[m_nArcMode - 1];
    const ArcModeParams& theirs = source->m_params[m_nArcMode - 1];
    // If both length and heightRatio differ, this call takes length alone and a second call would
    // take heightRatio.
    if (mine.length != theirs.length) mine.length = theirs.length;
    else if (mine.heightRatio != theirs.heightRatio) mine.heightRatio = theirs.heightRatio;
    else if (mine.forward != theirs.forward) mine.forward = theirs.forward;
    else return styleChanged;
    return 1;
}

double CArc3::GetModeParam1() const {
    return m_nArcMode >= kModeSLine && m_nArcMode <= kModeArch ? m_params[m_nArcMode - 1].length : 0.0;
}

double CArc3::GetModeParam2() const {
    return m_nArcMode >= kModeSLine && m_nArcMode <= kModeArch ? m_params[m_nArcMode - 1].heightRatio : 0.0;
}

int CArc3::GetModeForward() const {
    return m_nArcMode >= kModeSLine && m_nArcMode <= kModeArch ? m_params[m_nArcMode - 1].forward : 0;
}

// ---- shaping --------------------------------------------------------------------------

void CArc3::RebuildNodes() {
    if (m_nodes.IsEmpty()) return;
    const INT_PTR n = m_nodes.GetCount();
    // An even count means the last arc lacks a point: four nodes become five, while two nodes are
    // left as they are. The copy is made before the code changes, so the added node keeps the
    // tail's former kind.
    if (n > 2 && n % 2 == 0) {
        // The unfinished arc ends at its own last point.
        const CurveNode last = m_nodes.GetTail();
        m_nodes.GetTail().code = kNodeArcMiddle;
        m_nodes.AddTail(last);
    }
    ClearNodeFlag();
    ApplyMode();
    // Shaping is a one-time step: with the mode still set, the next RebuildNodes would bend the
    // finished bulges again.
    m_nArcMode = kModePlain;
    SetNodeEditMode(FALSE);
    RecalcBoundsFromNodes(TRUE);
}

void CArc3::ApplyMode() {
    if (m_nArcMode < kModeSLine || m_nArcMode > kModeArch) return;
    ArcModeParams& p = m_params[m_nArcMode - 1];
    // p refers to the stored record, so the getters and Serialize see the limited values
    // afterwards.
    p.length = std::max(p.length, kMinLength);
    p.heightRatio = std::clamp(p.heightRatio, 0.0, kMaxHeightRatio[m_nArcMode - 1]);
    if (m_nArcMode == kModeArch) {
        if (m_nodes.GetCount() != 2) return;
        CurveNode& a = m_nodes.GetHead();
        CurveNode& b = m_nodes.GetTail();
        // AppendNode gives a second node the arc-middle kind, so both ends are made corners before
        // the apex goes between them.
        a.code = kNodeCorner;
        b.code = kNodeCorner;
        const double h = PointToPointDistance(a.x, a.y, b.x, b.y) * p.heightRatio;
        const POINT apex = ChordMidOffsetPoint(a.x, a.y, b.x, b.y, h, p.forward);
        m_nodes.InsertAfter(m_nodes.GetHeadPosition(), CurveNode(apex.x, apex.y, kNodeArcMiddle, 0));
        return;
    }
    CCurveNodeList samples;
    if (SampleByRunStitch(samples, p.length)) RebuildFromSamples(m_nArcMode, samples);
}

bool CArc3::SampleByRunStitch(CCurveNodeList& list, double length) const {
    list.RemoveAll();
    if (m_nodes.GetCount() < 2) return false;
    // The samples are the needle points of a run of that stitch length
    // along the chain.
    auto* path = new CCurve;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) path->m_nodes.AddTail(m_nodes.GetNext(pos));
    path->ClearEndNodeKinds(nullptr);
    CRun run;
    run.AddGuide(path, kRoleOutline);
    run.m_params.step = length;
    run.m_params.maxStep = 2.0 * length;
    run.m_params.minStep = 0.1;
    if (run.GenerateStitches()) {
        POSITION block = nullptr, node = nullptr;
        run.m_stitch.BeginPointWalk(&block, &node);
        while (const NeedlePoint* p = run.m_stitch.NextPointInWalk(&block, &node))
            if (p->IsStitchOrJump() && !p->IsIgnored()) list.AddTail(CurveNode(p->x, p->y, 0, 0));
    }
    if (list.GetCount() > 1) {
        // A closed chain comes back to its start: that point is taken once.
        const CurveNode first = list.GetHead();
        POSITION pos = list.GetHeadPosition();
        list.GetNext(pos);
        while (pos) {
            const POSITION here = pos;
            const CurveNode& n = list.GetNext(pos);
            // A later point on the first one's coordinates goes wherever it falls in the list; pos
            // has already moved on, so removing here does not break the walk.
            if (n.x == first.x && n.y == first.y) list.RemoveAt(here);
        }
    }
    if (list.GetCount() < 2) list.RemoveAll();
    return list.GetCount() >= 2;
}

bool CArc3::RebuildFromSamples(int mode, const CCurveNodeList& samples) {
    if (samples.GetCount() < 2 || (mode != kModeSLine && mode != kModeWave)) return false;
    const ArcModeParams& p = m_params[mode - 1];
    // samples must be a list other than m_nodes, which is emptied here once the checks have
    // passed.
    m_nodes.RemoveAll();
    POSITION pos = samples.GetHeadPosition();
    CurveNode a = samples.GetNext(pos);
    m_nodes.AddTail(a);
    while (pos) {
        const CurveNode& b = samples.GetNext(pos);
        const POINT pa{a.x, a.y}, pb{b.x, b.y};
        // The height follows the real gap, not the nominal step, so a shorter gap gets a
        // proportionally lower bulge.
        const double h = PointToPointDistance(pa, pb) * p.heightRatio;
        if (mode == kModeSLine) {
            const double theta = AngleOfVectorY(b.x - a.x, b.y - a.y, 2);
            const double quarter = g_pi / 2.0;
            const double phi1 = p.forward ? theta + quarter : theta - quarter;
            const double phi2 = p.forward ? theta - quarter : theta + quarter;
            // From (0, 0) to (100, 0) with ratio 0.2 and forward 1, h is 20: the added nodes are
            // (25, -20), (50, 0) and (75, 20), one bulge on each side.
            const POINT m1 = Displaced(InterpolatePoint(pa, pb, 0.25), h, phi1);
            const POINT mid = InterpolatePoint(pa, pb, 0.5);
            const POINT m3 = Displaced(InterpolatePoint(pa, pb, 0.75), h, phi2);
            m_nodes.AddTail(CurveNode(m1.x, m1.y, kNodeArcMiddle, 0));
            m_nodes.AddTail(CurveNode(mid.x, mid.y, kNodeCorner, 0));
            m_nodes.AddTail(CurveNode(m3.x, m3.y, kNodeArcMiddle, 0));
        } else {
            const POINT apex = ChordMidOffsetPoint(a.x, a.y, b.x, b.y, h, p.forward);
            m_nodes.AddTail(CurveNode(apex.x, apex.y, kNodeArcMiddle, 0));
        }
        // b closes this step and opens the next, so three samples give nine nodes for an S-line
        // and five for a wave.
        m_nodes.AddTail(b);
        a = b;
    }
    return true;
}

DesignStatistics* CArc3::AddToStatistics(DesignStatistics* stats) const {
    if (stats) stats->AddOutline(stats->nArcs3, GetNodeCount());
    return stats;
}
