// The copy-fill engine's set-up, working memory and its four entries. The
// entries share one walk over the copies; they differ in the working copy
// of the motif they make and in what they emit for each copy.
#include "engines/dupfill.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/numeric.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/run.h"
#include "foundation/records_header.h"
#include "foundation/units.h"

namespace {

// Shortest step and interval in millimetres.
constexpr double kMinLengthMM = 0.1;
// An entry needs a step or an interval of at least one design unit.
constexpr double kMinRunLength = 1.0;
constexpr int kReadyState = 2;
// Block size of the frame list.
constexpr int kFrameListBlock = 10;
// Window estimate: bytes per design unit of guide (flattened points, their
// copy and the scratch of the divisions), the factor that covers curves
// and arcs longer than their control polygon, and bytes per emitted point
// (output, working copies and the stitch-length pass).
constexpr double kBytesPerGuideUnit = 48.0;
constexpr double kCurveLengthFactor = 2.0;
constexpr double kBytesPerCopyPoint = 64.0;

POINT RefStart(const RECT& r) { return POINT{r.left, r.top}; }
POINT RefEnd(const RECT& r) { return POINT{r.right, r.bottom}; }

void DeleteMotifCopy(CMotif* motif) {
    if (!motif) return;
    while (!motif->m_objects.IsEmpty()) delete motif->m_objects.RemoveHead();
    delete motif;
}

// A motif holding one run whose stitches the caller fills.
CMotif* NewRunMotif(CRun*& run) {
    auto* motif = new CMotif;
    run = new CRun;
    motif->m_objects.AddTail(run);
    return motif;
}

void TransformXY(EnginePoint& p, const AffineMatrix& m) { CDupFillEngine::TransformEnginePoint(p, m); }

void TransformXY(StitchRecord& r, const AffineMatrix& m) {
    int xy[2] = {r.x, r.y};
    CDupFillEngine::TransformPoint(xy, m);
    r.x = xy[0];
    r.y = xy[1];
}

// The motif's points (or stitch records) gathered at the low start of the
// scratch arena and transformed in place.
template <class T>
T* ExtractTransformed(CMemArena& scratch, const CMotif* source, const AffineMatrix& m, int& n) {
    T* out = nullptr;
    if constexpr (std::is_same_v<T, EnginePoint>)
        out = source->CollectEnginePoints(scratch, n);
    else
        out = source->CollectStitchRecords(scratch, n);
    for (int i = 0; i < n; ++i) TransformXY(out[i], m);
    return out;
}

}  // namespace

CDupFillEngine::~CDupFillEngine() {
    ReleaseCopies();
    delete m_pFrameCurve;
}

void CDupFillEngine::Setup(CDupFill& fill, CMemArena& arena) {
    const DupFillParams& p = fill.m_params;
    m_nState = kReadyState;
    m_nRemainderMode = p.remainderDivision;
    m_bKeepCodes = p.keepCodes;
    m_pOwner = &fill;
    m_bOwnsMotif = 0;
    m_pUnmirrored = nullptr;
    m_dUnitFactor = m_dUnitPower = 1.0;

    m_pOutline = nullptr;
    m_nOutlineCount = m_nOutlineCount2 = 0;
    CObject* first = fill.m_guides.IsEmpty() ? nullptr : fill.m_guides.GetHead();
    const ObjectStyle* role = first ? GetObjectRoleField(first) : nullptr;
    if (role && role->role == kRoleOutline) {
        BOOL closed = FALSE;
        m_pOutline = GetObjectOutlinePoints(first, &arena, &m_nOutlineCount, nullptr, 1.0, &closed);
        m_nOutlineCount2 = closed;
        if (!m_pOutline) m_nOutlineCount = 0;
    }
    m_pMotif = fill.GetMotifPattern();

    m_dStep = p.step;
    m_dInterval = p.spacing;
    m_dMaxStep = p.maxStep;
    m_dMinStep = p.minStep;
    m_nDivisionMode = p.baseDivision + 1;
    if (m_pMotif)
        m_reference = {m_pMotif->m_refStart.x, m_pMotif->m_refStart.y, m_pMotif->m_refEnd.x, m_pMotif->m_refEnd.y};
    else
        m_reference = {p.words[0], p.words[1], p.words[2], p.words[3]};
    m_referenceRead = m_reference;
    m_dScale = p.scale;
    m_dRotation = p.rotation != 0.0 ? g_twoPi - p.rotation : 0.0;
    m_nMirror = p.mirror;
    // A damaged record's zero interval would divide the guide by zero (by
    // length) or never move on (by chord): both lengths have one floor.
    if (m_dStep < kMinLengthMM) m_dStep = kMinLengthMM;
    if (m_dInterval < kMinLengthMM) m_dInterval = kMinLengthMM;

    RECT& r = m_reference;
    if (r.left == r.right && r.top == r.bottom) {
        RECT bounds;
        if (m_pMotif && m_pMotif->GetBoundRect(bounds)) {
            // The bottom edge, or the left edge of a motif without width.
            r.left = bounds.left;
            r.right = bounds.right;
            r.bottom = bounds.bottom;
            r.top = bounds.right - bounds.left > 0 ? bounds.bottom : bounds.top;
        }
        if (PointToPointDistance(r.left, r.top, r.right, r.bottom) < kMinLengthMM / g_dDesignUnitMM) {
            r.right = r.left + RoundToInt(m_dStep / g_dDesignUnitMM);
            r.bottom = r.top;
        }
    }
    SetArena(arena.GetTop(), arena.GetFreeSize());
}

void CDupFillEngine::SetUnitScale(int n, double f) {
    const double power = n <= 0 ? 1.0 : std::pow(10.0, n);
    m_dUnitFactor = f;
    m_dUnitPower = n;
    if (power == 1.0 && f == 1.0) return;
    for (double* v : {&m_dStep, &m_dInterval, &m_dMaxStep, &m_dMinStep}) *v *= power * f;
}

std::size_t CDupFillEngine::EstimateWindowNeed() const {
    double length = 0.0;
    for (int i = 1; i < m_nOutlineCount; ++i)
        length += PointToPointDistance(m_pOutline[i - 1].x, m_pOutline[i - 1].y, m_pOutline[i].x, m_pOutline[i].y);
    length *= kCurveLengthFactor;
    double points = 0.0;
    if (m_pMotif) {
        for (POSITION pos = m_pMotif->m_objects.GetHeadPosition(); pos;) {
            const CStitch* stitch = GetObjectStitch(m_pMotif->m_objects.GetNext(pos));
            if (stitch) points += stitch->GetPointCount();
        }
    }
    const double interval = m_dInterval >= kMinRunLength ? m_dInterval : kMinRunLength;
    const double copies = length / interval + 2.0;
    return static_cast<std::size_t>(length * kBytesPerGuideUnit + copies * points * kBytesPerCopyPoint);
}

void CDupFillEngine::SetArena(void* base, std::size_t size) {
    m_pBase = base;
    m_nWindowSize = size;
    m_window.Init(base, size);
}

void CDupFillEngine::ReleaseCopies() {
    if (m_bOwnsMotif) {
        DeleteMotifCopy(m_pMotif);
        m_pMotif = nullptr;
        m_bOwnsMotif = 0;
    }
    DeleteMotifCopy(m_pUnmirrored);
    m_pUnmirrored = nullptr;
}

// ---- the common start --------------------------------------------------

bool CDupFillEngine::CanRun() const {
    return m_pMotif && m_nState == kReadyState && (m_dStep >= kMinRunLength || m_dInterval >= kMinRunLength) &&
           m_pOutline && m_nOutlineCount > 0;
}

void CDupFillEngine::Divide() {
    m_nPlacementCount = 0;
    m_pPlacement = static_cast<POINT*>(m_pBase);
    if (m_nDivisionMode == kByLength)
        PlaceByArcLength(m_pOutline, m_nOutlineCount, m_nOutlineCount2, &m_dStep, &m_dInterval);
    else
        PlaceByChord(m_pOutline, m_nOutlineCount, m_nOutlineCount2, &m_dStep, &m_dInterval);
}

// ---- the entries ----------------------------------------------------------

EnginePoint* CDupFillEngine::GenerateStitchPoints(int* count) {
    void* start = nullptr;
    int n = 0;
    const bool done = RunEntry(EntryKind::kPoints, nullptr, &start, &n);
    if (count) *count = done ? n : 0;
    return done ? static_cast<EnginePoint*>(start) : nullptr;
}

StitchRecord* CDupFillEngine::GenerateStitchRecords(int* count) {
    void* start = nullptr;
    int n = 0;
    const bool done = RunEntry(EntryKind::kRecords, nullptr, &start, &n);
    if (count) *count = done ? n : 0;
    return done ? static_cast<StitchRecord*>(start) : nullptr;
}

int CDupFillEngine::GenerateObjectCopies(CGroup* group) {
    void* start = nullptr;
    int n = 0;
    return group && RunEntry(EntryKind::kObjects, group, &start, &n) ? 1 : 0;
}

CObList* CDupFillEngine::GenerateCopyFrames() {
    void* start = nullptr;
    int n = 0;
    const bool done = RunEntry(EntryKind::kFrames, nullptr, &start, &n);
    delete m_pFrameCurve;
    m_pFrameCurve = nullptr;
    CObList* list = m_pFrameList;
    m_pFrameList = nullptr;
    if (!done && list) {
        // The caller never sees a failed list: its curves go with it.
        while (!list->IsEmpty()) delete list->RemoveHead();
        delete list;
        list = nullptr;
    }
    return list;
}

bool CDupFillEngine::RunEntry(EntryKind kind, CGroup* group, void** outStart, int* count) {
    *outStart = nullptr;
    *count = 0;
    if (!CanRun()) return false;
    if (kind == EntryKind::kFrames) m_nState = 0;
    m_nExitCode = 0;
    CCurve unmirroredFrame;
    try {
        Divide();
        // The frames show the reference as the motif stores it.
        const RECT& ref = kind == EntryKind::kFrames ? m_referenceRead : m_reference;
        AffineMatrix plain;
        BuildMotifTransform(plain, ref.left, ref.top, ref.right, ref.bottom, m_dScale, m_dRotation, kMirrorNone);
        const bool alternate = m_nMirror == kMirrorOdd || m_nMirror == kMirrorEven;
        if (kind == EntryKind::kFrames) {
            m_pFrameList = new CObList(kFrameListBlock);
            m_pFrameCurve = BuildFrameCurve(m_pMotif);
            if (alternate && m_pFrameCurve) {
                unmirroredFrame.CopyFrom(m_pFrameCurve);
                unmirroredFrame.TransformNodes(&plain);
            }
        } else if (alternate) {
            m_pUnmirrored = MakeWorkingCopy(kind, m_pMotif, plain);
        }
        BuildMotifTransform(m_motifMatrix, ref.left, ref.top, ref.right, ref.bottom, m_dScale, m_dRotation, m_nMirror);
        if (kind == EntryKind::kFrames) {
            if (m_pFrameCurve) m_pFrameCurve->TransformNodes(&m_motifMatrix);
        } else if (m_dScale != 1.0 || m_dRotation != 0.0 || m_nMirror != kMirrorNone) {
            m_pMotif = MakeWorkingCopy(kind, m_pMotif, m_motifMatrix);
            m_bOwnsMotif = 1;
        }
        void* start = Alloc(0, sizeof(EnginePoint));
        if (kind != EntryKind::kFrames) FitSingleCopy();
        int emitted = 0;
        for (int k = 0; 2 * k < m_nPlacementCount; ++k) {
            CopyMatrixFor(k);
            emitted += EmitCopy(kind, k, group, &unmirroredFrame);
        }
        WriteBackFirstCopy();
        *outStart = start;
        *count = emitted;
        return true;
    } catch (const CMemArenaJump& jump) {
        m_nExitCode = jump.Code();
        return false;
    }
}

CMotif* CDupFillEngine::MakeWorkingCopy(EntryKind kind, const CMotif* source, const AffineMatrix& m) {
    switch (kind) {
    case EntryKind::kPoints: return MakePointMotifCopy(source, m);
    case EntryKind::kRecords: return MakeRecordMotifCopy(source, m);
    case EntryKind::kObjects: return MakeObjectMotifCopy(source, m);
    case EntryKind::kFrames: break;
    }
    return nullptr;
}

CMotif* CDupFillEngine::MakePointMotifCopy(const CMotif* source, const AffineMatrix& m) {
    // Gathered in the free space without keeping it.
    CMemArena scratch;
    scratch.Init(GetTop(), GetFreeSize());
    int n = 0;
    const EnginePoint* points = ExtractTransformed<EnginePoint>(scratch, source, m, n);
    CRun* run = nullptr;
    CMotif* copy = NewRunMotif(run);
    // Each point keeps its kind: a jump of the motif stays a jump.
    if (n > 0) run->m_stitch.Blocks().AddTail(new CNeedleStitch(points, n, 0));
    return copy;
}

CMotif* CDupFillEngine::MakeRecordMotifCopy(const CMotif* source, const AffineMatrix& m) {
    CMemArena scratch;
    scratch.Init(GetTop(), GetFreeSize());
    int n = 0;
    const StitchRecord* records = ExtractTransformed<StitchRecord>(scratch, source, m, n);
    CRun* run = nullptr;
    CMotif* copy = NewRunMotif(run);
    run->m_stitch.AppendFromStitchRecords(records, n);
    return copy;
}

CMotif* CDupFillEngine::MakeObjectMotifCopy(const CMotif* source, const AffineMatrix& m) {
    CMotif* copy = source->Clone();
    POINT reference = {0, 0};
    for (POSITION pos = copy->m_objects.GetHeadPosition(); pos;) {
        CObject* object = copy->m_objects.GetNext(pos);
        RECT bounds = {0, 0, 0, 0};
        TransformObject(object, &m, &bounds, reference.x, reference.y, 0, 0);
        reference = POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        SetObjectHandlePoint(object, reference.x, reference.y);
    }
    return copy;
}

void CDupFillEngine::FitSingleCopy() {
    if (m_dStep == 0.0 || m_nPlacementCount != 2) return;
    // A single copy keeps the motif's own length along its placement.
    const double reference = PointToPointDistance(RefStart(m_reference), RefEnd(m_reference));
    const double placement = PointToPointDistance(m_pPlacement[0], m_pPlacement[1]);
    if (reference > 0.0 && placement > 0.0)
        m_pPlacement[1] = InterpolatePoint(m_pPlacement[0], m_pPlacement[1], reference / placement);
}

void CDupFillEngine::CopyMatrixFor(int k) {
    const POINT& a = m_pPlacement[2 * k];
    const POINT& b = m_pPlacement[2 * k + 1];
    const RECT& r = m_reference;
    if (m_dStep != 0.0)
        MapReferenceToSegment(m_copyMatrix, a.x, a.y, b.x, b.y, r.left, r.top, r.right, r.bottom);
    else
        MatrixTranslateD(m_copyMatrix, double(a.x) - r.left, double(a.y) - r.top);
}

int CDupFillEngine::EmitCopy(EntryKind kind, int k, CGroup* group, const CCurve* unmirroredFrame) {
    const bool haveUnmirrored =
        kind == EntryKind::kFrames ? unmirroredFrame->GetNodeCount() > 0 : m_pUnmirrored != nullptr;
    bool unmirrored = false;
    if (haveUnmirrored && m_nMirror == kMirrorOdd) unmirrored = k % 2 == 0;
    if (haveUnmirrored && m_nMirror == kMirrorEven) unmirrored = k % 2 == 1;
    const CMotif* source = unmirrored ? m_pUnmirrored : m_pMotif;
    // The motif's points are gathered at the top and kept there as output.
    CMemArena scratch;
    scratch.Init(GetTop(), GetFreeSize());
    int n = 0;
    switch (kind) {
    case EntryKind::kPoints:
        ExtractTransformed<EnginePoint>(scratch, source, m_copyMatrix, n);
        Alloc(static_cast<std::size_t>(n), sizeof(EnginePoint));
        return n;
    case EntryKind::kRecords:
        ExtractTransformed<StitchRecord>(scratch, source, m_copyMatrix, n);
        Alloc(static_cast<std::size_t>(n), sizeof(StitchRecord));
        return n;
    case EntryKind::kObjects: AddTransformedClones(group, m_copyMatrix, source); return 0;
    case EntryKind::kFrames: {
        const CCurve* frame = unmirrored ? unmirroredFrame : m_pFrameCurve;
        if (!frame) return 0;
        CCurve* copy = CCurve::CreateCopy(frame);
        copy->Transform(&m_copyMatrix, 0, 0, FALSE);
        m_pFrameList->AddTail(copy);
        return 0;
    }
    }
    return 0;
}

void CDupFillEngine::WriteBackFirstCopy() {
    if (m_nPlacementCount <= 1 || !m_pOwner) return;
    const POINT end = m_nDivisionMode == kByLength ? m_firstCopyEnd : m_pPlacement[1];
    int* words = m_pOwner->m_params.words;
    words[0] = m_pPlacement[0].x;
    words[1] = m_pPlacement[0].y;
    words[2] = end.x;
    words[3] = end.y;
}
