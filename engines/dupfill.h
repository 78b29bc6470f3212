// CDupFillEngine: lays copies of a motif one after another along the
// outline guide of a copy fill. Each copy is the motif (scaled, turned and
// mirrored once by the motif matrix) carried by a copy matrix so that the
// motif's reference segment lands on one pair of placement points of the
// guide. The guide is divided by length along it or by chord stepping.
//
// The engine lives on the stack of one copy-fill operation. Its working
// memory is a window over the free space of the caller's arena; running out
// of room ends the entry with no result. Working copies of the motif are
// heap objects released by ReleaseCopies (also run by the destructor).
#pragma once
#include <cstddef>

#include "foundation/enginepoint.h"
#include "foundation/memarena.h"
#include "geometry/matrix.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CCurve;
class CDupFill;
class CGroup;
class CMotif;
struct StitchRecord;

class CDupFillEngine {
public:
    // Division modes (the record's value plus 1).
    static constexpr int kByLength = 1;
    static constexpr int kByChord = 2;
    // Remainder modes.
    static constexpr int kRemainderAuto = 0;
    static constexpr int kRemainderKeep = 1;
    static constexpr int kRemainderAdjustBoth = 2;
    // Mirror modes: none, every copy, alternate from the second, alternate
    // from the first.
    static constexpr int kMirrorNone = 0;
    static constexpr int kMirrorAll = 1;
    static constexpr int kMirrorOdd = 2;
    static constexpr int kMirrorEven = 3;

    CDupFillEngine() = default;
    ~CDupFillEngine();
    CDupFillEngine(const CDupFillEngine&) = delete;
    CDupFillEngine& operator=(const CDupFillEngine&) = delete;

    // Fills the context from the copy fill (lengths in millimetres) and
    // opens the window on the arena's free space; the outline is taken from
    // the arena first.
    void Setup(CDupFill& fill, CMemArena& arena);
    // Lengths times 10^n (n <= 0 counts as 1) times f.
    void SetUnitScale(int n, double f);
    // Bytes the window should hold for this guide and motif: the flattened
    // guide keeps a point per design unit and every copy the motif's points.
    std::size_t EstimateWindowNeed() const;

    // The four entries. Points and records lie in the window; null and a
    // count of 0 when there is no result.
    EnginePoint* GenerateStitchPoints(int* count);
    StitchRecord* GenerateStitchRecords(int* count);
    int GenerateObjectCopies(CGroup* group);
    // A new list of frame curves owned by the caller; null when no result.
    CObList* GenerateCopyFrames();
    void ReleaseCopies();

    // Working memory.
    void SetArena(void* base, std::size_t size);
    // Overflow throws CMemArenaJump (1 low area, 2 temporary area), caught
    // at the entry.
    void* Alloc(std::size_t count, std::size_t size) { return m_window.Alloc(count, size); }
    void Free(std::size_t bytes) { m_window.Free(bytes); }
    void SetTop(void* p) { m_window.SetTop(p); }
    void* GetTop() const { return m_window.GetTop(); }
    std::size_t GetFreeSize() const { return m_window.GetFreeSize(); }
    void* AllocTemp(std::size_t count, std::size_t size) { return m_window.AllocTemp(count, size); }
    void FreeTemp(std::size_t bytes) { m_window.FreeTemp(bytes); }
    void* MoveToTemp(const void* src, std::size_t bytes) { return m_window.MoveToTemp(src, bytes); }

    // Transforms. Points are rounded half away from zero with 0.50001.
    static void TransformPoint(int pt[2], const AffineMatrix& m);
    static void TransformEnginePoint(EnginePoint& p, const AffineMatrix& m);
    // The matrix that carries the reference segment S-E onto P0-P1: moved,
    // turned and scaled uniformly.
    static void MapReferenceToSegment(AffineMatrix& m, int x0, int y0, int x1, int y1, int sx, int sy, int ex,
                                      int ey);
    // Scale about S, rotation about S, then (mirror != 0) the mirror across
    // the line S-E.
    static void BuildMotifTransform(AffineMatrix& m, int sx, int sy, int ex, int ey, double scale, double rotation,
                                    int mirror);
    // The motif's bounding rectangle as a closed curve of four line nodes;
    // null for a motif without objects.
    static CCurve* BuildFrameCurve(const CMotif* motif);
    // Clones of the source's objects transformed by m, added to the group.
    static void AddTransformedClones(CGroup* group, const AffineMatrix& m, const CMotif* source);

    // The guide divided by the context's mode (the placement at the window
    // base); overflow throws as the working memory does.
    void Divide();
    // The divisions: the placement points at the window base, the low top
    // behind them. Either may change *interval (by length mode 2 *step too).
    void PlaceByArcLength(const EnginePoint* outline, int count, int count2, double* step, double* interval);
    void PlaceByChord(const EnginePoint* outline, int count, int count2, double* step, double* interval);

    // Read by the copy fill and its tests.
    const POINT* PlacementPoints() const { return m_pPlacement; }
    int PlacementCount() const { return m_nPlacementCount; }
    double Step() const { return m_dStep; }
    double Interval() const { return m_dInterval; }
    double Rotation() const { return m_dRotation; }
    const RECT& Reference() const { return m_reference; }
    int KeepFunctionCodes() const { return m_bKeepCodes; }
    int ExitCode() const { return m_nExitCode; }
    int State() const { return m_nState; }
    const EnginePoint* Outline() const { return m_pOutline; }

    // The context as the divisions and their tests set it.
    void SetDivision(int divisionMode, int remainderMode) {
        m_nDivisionMode = divisionMode;
        m_nRemainderMode = remainderMode;
    }

private:
    enum class EntryKind { kPoints, kRecords, kObjects, kFrames };
    struct Walk;

    bool CanRun() const;
    // The checks, the division and the walk over the copies; false when
    // there is no result, else the output start and the emitted count.
    bool RunEntry(EntryKind kind, CGroup* group, void** outStart, int* count);
    CMotif* MakeWorkingCopy(EntryKind kind, const CMotif* source, const AffineMatrix& m);
    CMotif* MakePointMotifCopy(const CMotif* source, const AffineMatrix& m);
    CMotif* MakeRecordMotifCopy(const CMotif* source, const AffineMatrix& m);
    CMotif* MakeObjectMotifCopy(const CMotif* source, const AffineMatrix& m);
    void FitSingleCopy();
    void CopyMatrixFor(int k);
    int EmitCopy(EntryKind kind, int k, CGroup* group, const CCurve* unmirroredFrame);
    void WriteBackFirstCopy();

    // By length.
    int ForwardWalk(const POINT* v, int n, int s, double length) const;
    int BackwardWalk(const POINT* v, int n, double length) const;
    int* SplitByLength(const POINT* v, int c, double period, double step, int* outCount, int mode);
    void PlaceAtBase(const POINT* pairs, int count);

    // By chord.
    POINT* StepAlongPath(EnginePoint* path, int n, double step, double interval, Walk& walk);
    int FindChordPoint(const EnginePoint* path, int from, int last, int cx, int cy, POINT& out, int& i1, int& i2,
                       double radius) const;
    int PlaceFromEnd(EnginePoint* path, int n, double interval, POINT*& accepted, int& count);
    void ChordSearch(EnginePoint* path, int n, double step, double* interval, Walk& first);

    int m_nState = 0;
    int m_nRemainderMode = 0;
    int m_bKeepCodes = 0;
    CDupFill* m_pOwner = nullptr;
    CMotif* m_pMotif = nullptr;
    int m_bOwnsMotif = 0;
    CMotif* m_pUnmirrored = nullptr;
    CObList* m_pFrameList = nullptr;
    CCurve* m_pFrameCurve = nullptr;
    int m_nExitCode = 0;
    CMemArena m_window;
    void* m_pBase = nullptr;
    std::size_t m_nWindowSize = 0;
    EnginePoint* m_pOutline = nullptr;
    int m_nOutlineCount = 0;
    int m_nOutlineCount2 = 0;
    double m_dStep = 0.0;
    double m_dInterval = 0.0;
    double m_dMaxStep = 0.0;
    double m_dMinStep = 0.0;
    RECT m_reference = {0, 0, 0, 0};    // start (left, top), end (right, bottom)
    RECT m_referenceRead = {0, 0, 0, 0};  // before the zero-length repair
    double m_dScale = 1.0;
    double m_dRotation = 0.0;
    int m_nMirror = 0;
    AffineMatrix m_copyMatrix{};
    AffineMatrix m_motifMatrix{};
    int m_nDivisionMode = kByChord;
    POINT m_firstCopyEnd = {0, 0};
    POINT* m_pPlacement = nullptr;
    int m_nPlacementCount = 0;
    double m_dUnitFactor = 1.0;
    double m_dUnitPower = 1.0;
};
