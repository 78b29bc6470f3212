// CRunEngine: the needle points of a running stitch along a guide path. The
// path's curves are expanded into a dense polyline, needle points are placed
// along it at a spacing chosen by the division mode, lock stitches are added
// at the ends, steps that are too short are dropped and steps that are too
// long split, and the path or its segments are repeated. Everything happens
// inside the region lent at each run (EngineArena); the result stays there
// until the caller's next allocation.
#pragma once
#include <cstddef>

#include <memory>
#include <vector>

#include "engines/enginearena.h"
#include "foundation/enginepoint.h"
#include "foundation/objectholder.h"
#include "foundation/tiedecision.h"
#include "geometry/polyline_engine.h"

struct RunParams;
class CNeedleStitch;
class CObList;
class CRun;

// The run engine's settings; a plain record, copied whole between engines.
struct RunEngineParams {
    int divisionMode = 1;  // 1 large equal division, 2 equal distance, 3 small equal division
    double stitchLength = 0.0;
    double minLength = 0.0;
    double maxLength = 0.0;
    int keepVertices = 0;  // each section of the expanded path divided by itself
    int fixedCount = 0;    // > 1: the stitch length becomes path length / (count − 1)
    int repeatCount = 1;
};

enum : int {
    kRunDivideLarge = 1,
    kRunDivideEqualDistance = 2,
    kRunDivideSmall = 3,
};

class CRunEngine : public EngineArena {
public:
    // Empty engine (fill engines and sub-runs), filled through SetInput.
    CRunEngine() = default;
    // From a guide path with the run record of a run object.
    CRunEngine(const EnginePoint* points, int count, int closed, const RunParams& params, void* buffer,
               std::size_t size);
    // Along the outlines of one character of the run object's text guide
    // (charIndex counts visible cells).
    CRunEngine(CRun* run, int charIndex);
    // Destroys the guide holder with its outline copies.
    virtual ~CRunEngine();
    CRunEngine(const CRunEngine&) = delete;
    CRunEngine& operator=(const CRunEngine&) = delete;

    void SetInput(const EnginePoint* points, int count, int closed, const RunEngineParams& params,
                  const TieRequest& lock, void* buffer, std::size_t size);
    // Copies the lock block and clamps it into the lock in force.
    void SetLockParams(const TieRequest& lock);
    // Multiplies the lengths by factor × 10^exponent (the lock step only with
    // a lock on); callers pass 1 and 10.0 for millimetres to design units.
    void ScaleLengths(int exponent, double factor);
    // Takes the settings and flags of a run record; a text guide always
    // uses the step and leaves the three flags off.
    void LoadRunParams(const RunParams& params, bool textGuide);

    // 8-byte points, or null with count 0.
    GridPoint* GetPoints(int& count);
    // Points whose first code byte is 1 for a jump, or null with count 0.
    EnginePoint* GetEnginePoints(int& count);

    // Text guide: a new block with the run along the character, appended to
    // the run object's stitches, or null.
    CNeedleStitch* RunAlongGuide();

    // Steps of a run, public for the engines that share them.
    static double DivideLengthByMode(double length, double step, int mode);
    static double PathLength(const EnginePoint* points, int count);
    // Appends to the array growing at the low top; returns how many points.
    int PlacePointsAlongPath(const EnginePoint* points, int count, double step);
    // Lock points from R towards P into out (room for 2 × lock count − 1).
    int MakeLockStitches(const EnginePoint& from, const EnginePoint& towards, EnginePoint* out) const;

    const RunEngineParams& Params() const { return m_params; }
    const TieRequest& Lock() const { return m_lock; }
    const TieRequest& SavedLock() const { return m_savedLock; }

    enum : int { kSetupFromPoints = 1, kSetupFromText = 3 };

    int m_bInsertJumps = 0;
    int m_bWholeRepeat = 0;
    int m_bAlternateRepeat = 0;
    double m_dPathLength = -1.0;

protected:
    // The run behind both entries: 1 and the result at the region's start
    // (count through count), or -1.
    int Run(bool coded, EnginePoint*& result, int& count);
    void RunSteps(bool coded, EnginePoint*& result, int& count);
    EnginePoint* Expand(int& count);
    int DistributePoints(EnginePoint* expanded, int count);
    int AddLocks(EnginePoint* base, int count);
    int FilterAndSplit(EnginePoint* base, int count, bool coded);
    int ApplyRepeat(EnginePoint* base, int count, bool coded);

    // Text guide.
    using Block = std::unique_ptr<CNeedleStitch>;
    void CollectGuide(const CObList& guides, int charIndex);
    Block RunGuideChain(int fromNode, int toNode, const int* joinFirst, const int* joinOther, int joinCount,
                        std::vector<char>& used, CNeedleStitch& copy);
    Block RunGuideSegment(const CObject* curve, int fromNode, int toNode);
    Block RunJoinedOutlines(POSITION hitPos, int startNode, int endNode, Block& copy);

    const EnginePoint* m_pInput = nullptr;
    int m_nInput = 0;
    int m_bClosed = 0;
    int m_bKeepVertices = 0;
    void* m_pBuffer = nullptr;
    std::size_t m_nBufferSize = 0;
    RunEngineParams m_params;
    TieRequest m_savedLock{0, 0, 0.0, 0};
    TieRequest m_lock{0, 0, 0.0, 0};
    int m_nSetupMode = kSetupFromPoints;
    CRun* m_pStitchObject = nullptr;
    CObjectHolder m_guideHolder;
    POINT m_ptStart = {0, 0};
    POINT m_ptEnd = {0, 0};
};
