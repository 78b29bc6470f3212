// The satin engine's context: construction, parameter loading, setters and
// the entries with the pipeline they share.
#include "engines/satinengine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/linkline.h"
#include "geometry/angles.h"

namespace {
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
constexpr int kSmallestBuffer = 9;          // a buffer of this size or less is refused
constexpr double kDefaultMergeRatio = 0.15;
// Lies inside the range from kMinMergeRatio to kMaxMergeRatio, so CheckRatios leaves it alone. A
// value below 0.0001 would be turned back into the default 0.15.
constexpr double kStaggeredMergeRatio = 0.001;
constexpr double kMaxMergeRatio = 0.6;
constexpr double kMinMergeRatio = 0.0001;
constexpr double kDefaultTolerance = 0.2;
constexpr double kMaxTolerance = 0.5;
constexpr double kMinTolerance = 0.001;
constexpr double kDefaultCornerDegrees = 18.0;
constexpr double kDefaultCornerLength = 0.8;
constexpr int kMaxCornerMode = 3;
constexpr double kStereoSplitCoefficient = 0.3;
constexpr int kMaxTieOff = 3, kMaxTieIn = 2, kMinLockCount = 1, kMaxLockCount = 100;
constexpr double kMinLockLength = 0.1, kMaxLockLength = 10000.0;
constexpr int kRailCopyUnderlays[] = {4, 6, 7};
}  // namespace

void ClearLockStitch(SatinEngineInput& input) { input.lockStitch = TieRequest{0, 0, 0.0, 0}; }

void InitUnderlayParams(UnderlayParams& underlay) {
    underlay.type = 0;
    underlay.inset = 10.0;
    underlay.step = 10.0;
    underlay.density = 10.0;
}

void ClearEdgeParams(SatinEdgeParams& edge) {
    edge.chainEnds = 0;
    edge.shortRailOnly = 0;
    edge.modeA = 0;
    edge.modeB = 0;
}

CSatinEngine::CSatinEngine() {
    m_nOwnership = 1;
    SetDefaults();
}

// Covers the scales, the lock request and the rung pointers. Spacing, step limits and ends come
// from LoadParams, so a context needs SetInputs before an entry runs.
void CSatinEngine::SetDefaults() {
    m_dScale = 1.0;
    m_dUnitFactor = 1.0;
    m_lockParams = TieRequest{0, 0, 0.0, 0};
    m_nRepeatMode = 0;
    m_pPairs1 = m_pPairs2 = nullptr;
    m_pSavedPairs1 = m_pSavedPairs2 = nullptr;
}

// Keeps the pointers without copying what they point to, so the points, parts and buffer must stay
// valid until the entry has finished and its result has been read.
void CSatinEngine::SetInputs(const EnginePoint* points, const SatinPart* parts, int partCount,
                             const SatinEngineInput& input, void* buffer, int bufferSize) {
    m_pGuidePoints = points;
    m_pGuideDescs = parts;
    m_nGuideDescs = partCount;
    LoadParams(input);
    m_pOutBuf = buffer;
    m_nOutBufSize = bufferSize;
}

// Optional features go back to their off state before the record is read, so nothing set for one
// column leaks into the next. This also clears the rung grouping, jump satin and helical modes, so
// their setters must be called after loading.
void CSatinEngine::LoadParams(const SatinEngineInput& in) {
    m_input = in;
    m_bStaggered = 0;
    m_bSpacingTolerance = 0;
    m_dSpacingTolerance = 0.0;
    m_dEndMergeRatio = kDefaultMergeRatio;
    m_nRungMode = 1;
    m_bDensityProfile = 0;
    m_pCrossLines = nullptr;
    m_nCrossLines = 0;
    m_bCarryOver = 0;
    m_bRail1Reference = 0;
    m_nRepeat = 1;
    m_nStereoMode = m_bFixedCount = m_nJumpSatMode = m_nHelicalMode = 0;
    m_nCountMultiple = 1;
    m_nCornerMode = 0;
    m_dCornerAngle = kDefaultCornerDegrees * g_piBy180;
    m_dCornerLength = kDefaultCornerLength;

    SetRepeatCount(in.repeatCount);
    // Corner settings count for alternating rows and fill paths; other columns keep mode 0 and 18
    // degrees. The angle is in radians, hence the conversion of the limits.
    if (in.alternateRows || in.useFillPath) {
        m_nCornerMode = std::clamp(in.cornerMode, 0, kMaxCornerMode);
        m_dCornerAngle =
            std::clamp(in.cornerAngle, kMinCornerDegrees * g_piBy180, kMaxCornerDegrees * g_piBy180);
    }
    m_bRail1Reference = in.rail1Reference;
    m_dMinStep = in.minStitchLength;
    m_dMaxStep = in.maxStitchLength;
    // At least 0.8, but kept within the step limits, with the maximum winning. Steps of 1.0 to 7.0
    // give 1.0, steps of 0.3 to 7.0 give 0.8, and a maximum of 0.5 gives 0.5.
    m_dCornerLength = std::min(std::max(kDefaultCornerLength, m_dMinStep), m_dMaxStep);

    auto takeEnds = [&] {
        SetLockParams(in.lockStitch);
        m_underlay = in.underlay;
        m_ends.entry = in.startPoint;
        m_ends.exit = in.endPoint;
    };
    m_bUseFillPath = in.useFillPath ? 1 : 0;
    // A fill path leaves here, so lanes, edge, cross lines, profile and carry-over are not read
    // from the record. Its spacing is half the row pair: 8.0 between pairs gives 4.0.
    if (m_bUseFillPath) {
        m_nPairs = 0;
        m_dSpacing = in.rowPairSpacing / 2.0;
        takeEnds();
        return;
    }
    m_nPairs = in.requestedRungCount;
    m_dSpacing = in.spacing;
    m_lanes = in.lanes;
    m_bAlternateRows = in.alternateRows ? 1 : 0;
    // Replaces the plain spacing taken above; LoadDensityProfile may replace it once more, so
    // these steps must stay in this order.
    if (m_bAlternateRows) m_dSpacing = in.rowPairSpacing / 2.0;
    m_edge = in.edge;
    m_pCrossLines = in.crossLines;
    // A null list or a negative count both end as zero cross lines, which the carry-over test
    // below relies on.
    m_nCrossLines = in.crossLines ? std::max(in.crossLineCount, 0) : 0;
    m_dEndMergeRatio = in.endMergeRatio;
    m_nRungMode = in.rungMode;
    m_bSpacingTolerance = in.spacingTolerance;
    if (m_bSpacingTolerance && in.toleranceValue > -1.0 && in.toleranceValue < 1.0)
        m_dSpacingTolerance = kDefaultTolerance;
    // Must come before the carry-over test, which reads m_bStaggered.
    if (in.staggered) SetStaggered(1);
    if (in.densityProfile) LoadDensityProfile(in);
    // Carry-over needs the point storage and both counters, and gives way to cross lines and
    // staggering. The counters stay the caller's: negative values are raised to 0 in place, and
    // the kept pointers must outlive the generation.
    if (in.carryOver && m_nCrossLines == 0 && !m_bStaggered && in.carryPoints && in.carryCount1 &&
        in.carryCount2) {
        m_pCarryPoints = in.carryPoints;
        m_pCarryCount1 = in.carryCount1;
        m_pCarryCount2 = in.carryCount2;
        *m_pCarryCount1 = std::max(*m_pCarryCount1, 0);
        *m_pCarryCount2 = std::max(*m_pCarryCount2, 0);
        m_bCarryOver = 1;
    }
    takeEnds();
    // Done last so that it wins over the record's own merge ratio. SetStaggered alone does not
    // change that ratio.
    if (m_bStaggered) {
        m_dEndMergeRatio = kStaggeredMergeRatio;
        m_bSpacingTolerance = 0;
    }
}

// Out-of-range values are pulled to the nearest limit. An all-zero request, as ClearLockStitch
// leaves it, becomes types 0 and 0, length 0.1 and count 1; the zero types remain the sign that no
// lock is wanted.
void CSatinEngine::SetLockParams(const TieRequest& lock) {
    m_lockParams.tieOffType = std::clamp(lock.tieOffType, 0, kMaxTieOff);
    m_lockParams.tieInType = std::clamp(lock.tieInType, 0, kMaxTieIn);
    m_lockParams.length = std::clamp(lock.length, kMinLockLength, kMaxLockLength);
    m_lockParams.count = std::clamp(lock.count, kMinLockCount, kMaxLockCount);
}

// Multiplies the loaded lengths in place by ten to the power of decimals, times factor. With
// decimals 1 and factor 2.0 a spacing of 0.4 becomes 8.0. Call it once after each load: LoadParams
// would overwrite scaled values, and a second call would scale them again.
void CSatinEngine::SetUnitScale(int decimals, double factor) {
    double f = 1.0;
    for (int i = 0; i < decimals; ++i) f *= 10.0;
    m_dScale = factor;
    m_dUnitFactor = f;
    if (f == 1.0 && factor == 1.0) return;
    const double s = f * factor;
    m_dSpacing *= s;
    m_dMinStep *= s;
    m_dMaxStep *= s;
    m_dCornerLength *= s;
    // The limits are scaled for the gradient types and the values themselves for a user table; the
    // remaining profile types are left as loaded.
    if (m_bDensityProfile && (m_nProfileType == 0 || m_nProfileType >= kProfileLinearUp)) {
        m_dProfileMin *= s;
        m_dProfileMax *= s;
    } else if (m_bDensityProfile && m_nProfileType == kProfileUserTable) {
        for (double& v : m_profileTable) v *= s;
    }
    if (m_lanes.laneMode == 3) {
        m_lanes.edgeLaneWidthA *= s;
        m_lanes.edgeLaneWidthB *= s;
    }
    m_underlay.inset *= s;
    m_underlay.step *= s;
    m_underlay.density *= s;
    // Without a lock the length stays at its clamped value, since nothing is to be sewn with it.
    if (m_lockParams.tieOffType != 0 || m_lockParams.tieInType != 0) m_lockParams.length *= s;
}

// Replaces the ends taken from the record. RunPipeline overwrites them for the stereo, E-stitch
// and helical entries, so they matter for the column and jump satin entries.
void CSatinEngine::SetEnds(int x1, int y1, int x2, int y2) {
    m_ends.entry = POINT{x1, y1};
    m_ends.exit = POINT{x2, y2};
}

// Turning it on drops spacing tolerance and carry-over; turning it off again does not bring them
// back.
void CSatinEngine::SetStaggered(int on) {
    m_bStaggered = on;
    if (on) {
        m_bSpacingTolerance = 0;
        m_bCarryOver = 0;
    }
}

// The profile asked for by the record, when its data suffice; the spacing
// then starts at the profile's end density.
void CSatinEngine::LoadDensityProfile(const SatinEngineInput& in) {
    // A missing table counts as zero pairs, whatever count the record gives, so a gradient or user
    // table without data is not taken up.
    const int type = in.profileType, pairs = in.profileData ? in.profileCount : 0;
    const double a = pairs >= 1 ? in.profileData[0] : 0.0, b = pairs >= 1 ? in.profileData[1] : 0.0;
    const bool gradient = type == 0 || (type >= kProfileLinearUp && type <= kProfileCosine);
    if ((gradient && pairs >= 1) || (type == kProfileBuiltinTable && pairs >= kBuiltinProfilePairs) ||
        (type == kProfileGradientTable && in.profileCount >= 2) || (type == kProfileUserTable && pairs >= 2))
        SetDensityProfile(type, a, b, in.profileData, pairs);
    // With too little data the profile stays off and the spacing chosen by LoadParams remains.
    if (!m_bDensityProfile) return;
    // Alternating rows use half the density, just as they use half of the row pair spacing.
    m_dSpacing = m_bAlternateRows ? m_dProfileEndDensity / 2.0 : m_dProfileEndDensity;
}

// Like the other setters that return an int, it hands back the old value so that a caller can
// restore it.
int CSatinEngine::SetRungGrouping(int on) {
    const int old = m_bFixedCount;
    m_bFixedCount = on;
    return old;
}

int CSatinEngine::SetRepeatCount(int n) {
    const int old = m_nRepeat;
    m_nRepeat = n;
    return old;
}

int CSatinEngine::SetJumpSatMode(int mode) {
    const int old = m_nJumpSatMode;
    m_nJumpSatMode = mode;
    return old;
}

int CSatinEngine::SetHelicalMode(int mode) {
    const int old = m_nHelicalMode;
    m_nHelicalMode = mode;
    return old;
}

// ---- entries ----

bool CSatinEngine::CheckInputs(const EnginePoint* points, const SatinPart* parts, int partCount, const void* buffer,
                               int bufferSize) const {
    // The smallest size accepted is 10 bytes, which ArenaSize then rounds down to 8.
    return points && parts && partCount > 0 && buffer && bufferSize > kSmallestBuffer;
}

void CSatinEngine::CheckRatios() {
    if (m_dEndMergeRatio > kMaxMergeRatio || m_dEndMergeRatio < kMinMergeRatio) m_dEndMergeRatio = kDefaultMergeRatio;
    if (m_bSpacingTolerance && (m_dSpacingTolerance > kMaxTolerance || m_dSpacingTolerance < kMinTolerance))
        m_dSpacingTolerance = kDefaultTolerance;
}

namespace {
// Asks for one more than a positive count, so 10 gives 11. Zero and negative counts give 0, and
// INT_MAX is kept because adding one would overflow.
int RequestedCount(int count) { return count > 0 ? (count < INT_MAX ? count + 1 : INT_MAX) : 0; }

// The temporary area grows down from the end: an end on an 8-byte boundary
// keeps every block there aligned.
std::size_t ArenaSize(int bufferSize) { return static_cast<std::size_t>(bufferSize) & ~std::size_t{7}; }
}  // namespace

POINT* CSatinEngine::Generate(int& count) {
    int result;
    if (m_bUseFillPath) {
        count = 0;
        result = GenerateFillPath(m_pGuidePoints, m_pGuideDescs, m_nGuideDescs, m_pOutBuf, m_nOutBufSize, count,
                                  m_dSpacing);
    } else {
        count = m_nPairs;
        result = GenerateColumn(m_pGuidePoints, m_pGuideDescs, m_nGuideDescs, m_pOutBuf, m_nOutBufSize, count,
                                m_dSpacing);
    }
    // The entry's result must be positive. A status of 0 is treated like a failure here, even if
    // points were produced.
    if (result > 0) return m_pResult;
    count = 0;
    return nullptr;
}

int CSatinEngine::GenerateFillPath(const EnginePoint* points, const SatinPart* parts, int partCount, void* buffer,
                                   int bufferSize, int& count, double spacing) {
    if (!CheckInputs(points, parts, partCount, buffer, bufferSize)) return -1;
    m_pResult = nullptr;
    m_pOutBuf = buffer;
    m_nOutBufSize = bufferSize;
    int result = -1, n = 0;
    // The body writes to the locals result and n, which reach the caller only when RunEntry
    // succeeds; a run broken off midway reports -1 and no points.
    if (!RunEntry(buffer, ArenaSize(bufferSize), [&] { RunFillPath(points, parts, partCount, spacing, result, n); })) {
        m_pResult = nullptr;
        count = 0;
        return -1;
    }
    count = n;
    return result;
}

int CSatinEngine::GenerateColumn(const EnginePoint* points, const SatinPart* parts, int partCount, void* buffer,
                                 int bufferSize, int& count, double spacing) {
    m_pResult = nullptr;
    if (!CheckInputs(points, parts, partCount, buffer, bufferSize)) {
        count = 0;
        return -1;
    }
    m_pGuidePoints = points;
    m_pGuideDescs = parts;
    m_nGuideDescs = partCount;
    m_pOutBuf = buffer;
    m_nOutBufSize = bufferSize;
    // On entry count is the wanted number of rungs, on return the number of points.
    int requested = RequestedCount(count);
    CheckRatios();
    int status = -1, n = 0;
    const bool ok = RunEntry(buffer, ArenaSize(bufferSize), [&] {
        n = RunPipeline(Entry::kColumn, requested, spacing);
        status = m_nDivisionStatus;
        auto* base = static_cast<EnginePoint*>(buffer);
        // Source and target share one buffer and may overlap, hence memmove. The rungs also begin
        // at the buffer's start, so this overwrites them.
        std::memmove(base, m_pStitches, static_cast<std::size_t>(n) * kEngineBytes);
        m_pStitches = base;
        // Gives the space behind the moved stitches back, so that the length pass has room to add
        // points.
        SetTop(base + n);
        n = ApplyStitchLengths(n, m_dMinStep, m_dMaxStep, g_embroiderySysParams.nMaxStepDivMode,
                               g_embroiderySysParams.dMSDRandFactor);
        n = FinishPlain(n);
    });
    if (!ok) {
        m_pResult = nullptr;
        count = 0;
        return -1;
    }
    count = n;
    return status;
}

// Rail and underlay points get code 0, all others 1. The engine's own codes are lost, so this must
// follow every step that reads them.
EnginePoint* CSatinEngine::RecodeForMachine(int n) {
    for (int i = 0; i < n; ++i) {
        EnginePoint& p = m_pStitches[i];
        p.code = p.code == kSatinRailPoint || p.code == kSatinUnderlayPoint ? 0 : 1;
    }
    auto* result = static_cast<EnginePoint*>(m_pOutBuf);
    std::memmove(result, m_pStitches, static_cast<std::size_t>(n) * kEngineBytes);
    m_pStitches = result;
    SetTop(result + n);
    return result;
}

// The frame of the entries that take their inputs from the context: the
// checks, the pipeline and the entry's own ending under one jump point.
template <class Ending>
bool CSatinEngine::RunContextEntry(Entry entry, int& count, Ending&& ending) {
    if (!CheckInputs(m_pGuidePoints, m_pGuideDescs, m_nGuideDescs, m_pOutBuf, m_nOutBufSize)) {
        count = 0;
        return false;
    }
    const int requested = RequestedCount(m_nPairs);
    CheckRatios();
    int n = 0;
    const bool ok = RunEntry(m_pOutBuf, ArenaSize(m_nOutBufSize),
                             [&] { n = ending(RunPipeline(entry, requested, m_dSpacing)); });
    count = ok && n > 0 ? n : 0;
    return count > 0;
}

EnginePoint* CSatinEngine::GenerateStereo(int& count) {
    EnginePoint* result = nullptr;
    const bool ok = RunContextEntry(Entry::kStereo, count, [&](int n) {
        // Passes a fixed division mode and coefficient instead of the global system settings that
        // GenerateColumn uses.
        n = ApplyStitchLengths(n, m_dMinStep, m_dMaxStep, 0, kStereoSplitCoefficient);
        result = RecodeForMachine(n);
        return n;
    });
    return ok ? result : nullptr;
}

EnginePoint* CSatinEngine::GenerateJumpSatin(int& count, double jumpStep) {
    EnginePoint* result = nullptr;
    const bool ok = RunContextEntry(Entry::kJumpSatin, count, [&](int n) {
        n = ThinAndSplit(n, m_dMinStep, m_dMaxStep, jumpStep);
        result = RecodeForMachine(n);
        return n;
    });
    return ok ? result : nullptr;
}

// Plain points at the start of the buffer, then the repeat pass.
int CSatinEngine::FinishPlain(int n) {
    auto* result = static_cast<POINT*>(m_pOutBuf);
    ToPlainPoints(m_pStitches, result, n);
    // The top must sit right behind the plain points before RepeatPath runs, because the stitches
    // they came from are no longer needed.
    SetTop(result + n);
    m_pResult = result;
    return RepeatPath(result, n, m_nRepeat);
}

POINT* CSatinEngine::GenerateEChar(int& count, double, int repeat, double splitLength) {
    m_nCountMultiple = repeat;
    const bool ok = RunContextEntry(Entry::kEChar, count, [&](int n) {
        // The pipeline returns the E-stitch without its underlay, so the repeats are ordered first
        // and the underlay is placed here.
        n = OrderRepeats(n, m_nCountMultiple);
        n = PlaceUnderlay(m_runs, m_pStitches, n);
        n = ThinAndSplit(n, m_dMinStep, m_dMaxStep, splitLength);
        return FinishPlain(n);
    });
    return ok ? m_pResult : nullptr;
}

POINT* CSatinEngine::GenerateHelical(int& count) {
    // Goes straight to plain points: no pass for the minimum and maximum step is made here.
    const bool ok = RunContextEntry(Entry::kHelical, count, [&](int n) { return FinishPlain(n); });
    return ok ? m_pResult : nullptr;
}

void CSatinEngine::MoveRungsToBufferStart(int count) {
    // Over the flattened rails, which are not needed once the rungs exist.
    auto* base = static_cast<POINT*>(m_pOutBuf);
    // One move takes both rails, so the second must directly follow the first. With count 5, ten
    // points move and m_pPairs2 becomes base + 5.
    std::memmove(base, m_pPairs1, static_cast<std::size_t>(count) * 2 * kPointBytes);
    SetTop(base + 2 * static_cast<std::size_t>(count));
    m_pPairs1 = base;
    m_pPairs2 = base + count;
    m_nPairs = count;
    m_ends.rungCount = count;
}

// Shared path of the entries: rails, rungs, underlay, rung ends, then the stitch grid. Permanent
// results grow from the buffer's start and temporary ones from its end. Returns the stitch count
// and leaves the stitches at m_pStitches.
int CSatinEngine::RunPipeline(Entry entry, int requested, double spacing) {
    void* const tempStart = GetTempTop();
    PrepareRails(m_pGuidePoints, m_pGuideDescs, m_nGuideDescs);
    // Only the entries that stitch a column on its own start at the rail ends.
    if (entry == Entry::kStereo || entry == Entry::kEChar || entry == Entry::kHelical) {
        m_ends.entry = m_pRail1[0];
        m_ends.exit = m_pRail2[m_nRail2 - 1];
    }
    int count = requested;
    if (m_bDensityProfile && m_nProfileType == 0) {
        // The gradient by width needs the column's narrowest and widest rung.
        void* const low = GetTop();
        void* const temp = GetTempTop();
        int plain = requested;
        // A trial division on its own copy of the count, so the real one below still starts from
        // the request. Both tops are set back afterwards, and only the measured widths remain.
        if (ResampleRails(plain, spacing) < 0 || plain <= 0) Fail(1);
        MeasureRungWidths(m_pPairs1, m_pPairs2, plain);
        SetTop(low);
        SetTempTop(temp);
    }
    m_nDivisionStatus = m_bDensityProfile ? ResampleRailsByProfile(count) : ResampleRails(count, spacing);
    if (m_nDivisionStatus < 0 || count <= 0) Fail(1);

    // Underlays that need the whole rails after the division get a copy.
    std::size_t railCopy = 0;
    // The copy goes to the temporary area at the other end of the buffer, out of reach of
    // MoveRungsToBufferStart, which overwrites the original rails.
    const bool copyRails = m_nSections > 2 && std::find(std::begin(kRailCopyUnderlays), std::end(kRailCopyUnderlays),
                                                        m_underlay.type) != std::end(kRailCopyUnderlays);
    if (copyRails) {
        railCopy = (static_cast<std::size_t>(m_nRail1) + m_nRail2) * kPointBytes;
        auto* copy = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(m_nRail1 + m_nRail2), kPointBytes));
        std::memcpy(copy, m_pRail1, static_cast<std::size_t>(m_nRail1) * kPointBytes);
        std::memcpy(copy + m_nRail1, m_pRail2, static_cast<std::size_t>(m_nRail2) * kPointBytes);
        m_pRail1 = copy;
        m_pRail2 = copy + m_nRail1;
    }
    MoveRungsToBufferStart(count);
    // Without a copy these pointers would now lead into the rungs, so they are cleared before
    // anything can read them as rails.
    if (!copyRails) m_pRail1 = m_pRail2 = nullptr;
    PlanColumnEntryExit(m_ends);
    GenerateUnderlay(m_ends, m_underlay);
    if (copyRails) {
        // FreeTemp is given a size and no pointer, so whatever was taken from the temporary area
        // after the copy must have been returned by now.
        FreeTemp(railCopy);
        m_pRail1 = m_pRail2 = nullptr;
    }
    // Measured before widening and edge variation move the rung ends.
    if (m_bAlternateRows) m_dMaxSegment = MaxPairSegment();
    if (entry == Entry::kColumn) {
        m_pSavedPairs1 = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(count) * 2, kPointBytes));
        m_pSavedPairs2 = m_pSavedPairs1 + count;
        // The plan may have exchanged the rails: keep them as they are now.
        std::memcpy(m_pSavedPairs1, m_pPairs1, static_cast<std::size_t>(count) * kPointBytes);
        std::memcpy(m_pSavedPairs2, m_pPairs2, static_cast<std::size_t>(count) * kPointBytes);
    }
    if (m_bWiden && entry != Entry::kHelical)
        for (int i = 0; i < count; ++i) WidenRung(m_pPairs1[i], m_pPairs2[i], m_dWiden);
    // Variation by section needs more than two section marks and their rung table; four marks make
    // three sections. Otherwise the whole column is varied by its two rail lengths.
    if (m_nSections > 2 && m_edge.shortRailOnly && m_pSectionPairs)
        VaryRungEndsBySection(m_pPairs1, m_pPairs2, count, m_pSectionPairs, m_nSections - 1);
    else
        VaryRungEnds(m_pPairs1, m_pPairs2, count, m_dRail1Len, m_dRail2Len);
    // Releases all the pipeline's temporary blocks at once. The pointers cleared next led into
    // this area, so the edge variation that uses the section table has to come first.
    SetTempTop(tempStart);
    m_pRail1Map = m_pRail2Map = nullptr;
    m_pSection1 = m_pSection2 = nullptr;
    m_pSectionPairs = nullptr;

    CountGuideParts(m_pGuideDescs, m_nGuideDescs);
    int n = m_bAlternateRows ? BuildAlternatingLaneGrid(count) : BuildLaneGrid(count);
    if (m_bHasGuidePasses) n = ApplyGuidePasses(m_pGuidePoints, m_pGuideDescs, m_nGuideDescs, n);
    if (m_bAlternateRows) {
        // When the edge was applied, corners are skipped and the minimum step is raised above the
        // longest pair segment: a minimum of 10 and a segment of 24 give 25.
        if (m_bEdgeApplied)
            m_dMinStep = std::max(m_dMinStep, m_dMaxSegment) + 1.0;
        else
            n = ApplyCorners(n, m_dMinStep, m_dMaxStep);
    }
    // A grid without stitches may leave no block; an empty one gives the underlay and the later
    // moves a valid start.
    if (!m_pStitches) m_pStitches = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    // The E-stitch orders its rungs before the underlay joins them.
    return entry == Entry::kEChar ? n : PlaceUnderlay(m_runs, m_pStitches, n);
}

