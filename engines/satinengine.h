// CSatinEngine: the context of the satin engine, which lays stitches between
// two rails. Declared here with the arena, the embedded run engine, the rung
// pairs and the settings that the geometry helpers and the rail division
// read; the stitch-building steps complete it elsewhere.
#pragma once
#include <cstddef>

#include "engines/enginearena.h"
#include "engines/runengine.h"
#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

// How the rail dividers measure the way from one chain point to the next:
// along the rail, as the angle swept around a pivot, or projected on a
// direction.
struct RailMeasure {
    enum Kind { kAlong, kPivot, kDirection } kind = kAlong;
    double u = 0.0;  // pivot x, or the direction's cos
    double v = 0.0;  // pivot y, or the direction's sin
    int sense = 1;   // pivot: the sense in which the rail turns around it
    double Of(const POINT& a, const POINT& b) const;
};

// Shared arguments and results of one rail division.
struct RailDivision {
    double length = -1.0;  // negative: measured first
    int count = 0;         // in: requested (0: the step decides); out: produced
    double step = 0.0;
    int halfStart = 0;     // the first pick falls half a step in
    int tolerance = 0;
    double toleranceRatio = 0.0;
    int lastIndex = 0;     // out: chain index of the second-to-last pick
    int status = 1;        // out: 1 ok, -1 failed
};

// A pick list growing at the low top, with what was left of the last step.
struct RailPicks {
    int* picks;
    int count;
    double rest;
};

class CSatinEngine : public EngineArena {
public:
    CSatinEngine() = default;
    virtual ~CSatinEngine() = default;
    CSatinEngine(const CSatinEngine&) = delete;
    CSatinEngine& operator=(const CSatinEngine&) = delete;

    // ---- points along segments and rungs (results in the low area) ----
    // k + 1 points: A, the inner points i (B − A) / k, then B exactly.
    POINT* DivideSegment(const POINT& a, const POINT& b, int k, POINT* out);
    // k + 1 points at the running sums of parts[0..k−1] over parts[k].
    POINT* DivideSegmentByParts(const POINT& a, const POINT& b, const double* parts, int k, POINT* out);
    POINT* SegmentAtStep(const POINT& a, const POINT& b, double step, int& count);
    static POINT SegmentPointAtDistance(const POINT& a, const POINT& b, double d, int bShort);
    POINT* RungPointsAtFraction(int first, int last, double t, int bReverse, int& count);
    POINT* RungPointsAtInset(int first, int last, double d, int bReverse, int bFromRail2, int bShort, int& count);
    // The points run along by the embedded run engine; returns the count.
    int RunAlongChain(const POINT* points, int n, double step, int value, POINT*& out);

    // ---- crossings (results in the low area) ----
    // 0 none, 1 one point in out, 2 the segments overlap on one line.
    int SegmentIntersect(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& out);
    POINT* SegmentCrossings(const POINT& a, const POINT& b, const POINT& c, const POINT& d, int& count);
    static int LineCircleIntersect(const POINT& a, const POINT& b, double cx, double cy, double radius,
                                   double out[4]);
    POINT* ArcCrossings(const POINT& a, const POINT& b, const POINT& s, const POINT& m, const POINT& e, int& count);
    static int ChainCrossingTest(const POINT& next, const POINT* chain, int n, const POINT& current);
    POINT* LineChainCrossings(const POINT& a, const POINT& b, const POINT* chain, int n, int& count);
    POINT* LineLoopCrossings(const POINT& a, const POINT& b, const EnginePoint* loop, int n, int bClosed, int& count);
    POINT* LineOutlineCrossings(const POINT& a, const POINT& b, const EnginePoint* outline, int n, int& count,
                                int bAlternate, int nParity);

    // ---- flattening (appends to the array growing at the low top) ----
    // The raster path of a coded outline: every point a grid neighbour of
    // the one before; a closed outline does not repeat its first point.
    POINT* FlattenCodedPath(const EnginePoint* points, int count, int closed, int& outCount);
    // The same, writing for each input point its position in the output:
    // the first point the position where the path starts, a piece's end
    // the last position of the piece, an inner point the first following
    // position that equals it (a smooth run's last point: the last one).
    // Entries of inner points that no output point equals are not written.
    POINT* FlattenCodedPathIndexed(const EnginePoint* points, int count, int closed, int* index, int& outCount);

    // ---- rail division ----
    POINT* DivideRailEven(const POINT* chain, int n, RailDivision& division);
    POINT* DivideRailByPivot(const POINT* chain, int n, double px, double py, RailDivision& division);
    POINT* DivideRailByDirection(const POINT* chain, int n, double cx, double cy, RailDivision& division);
    // One plain walk with the given step: the picks at the low top, their
    // count and what was left of the last step.
    int* RedivideRail(const POINT* chain, int n, const RailDivision& division, double step, int& picks,
                      double& rest, const RailMeasure& measure);
    int RelaxPicks(const POINT* chain, int* picks, int first, int end, double tolerance, const RailMeasure& measure,
                   double searchStart);

    CRunEngine m_runEngine;
    POINT* m_pPairs1 = nullptr;  // rail-1 end of every rung
    POINT* m_pPairs2 = nullptr;  // rail-2 end of every rung
    int m_nPairs = 0;
    double m_dMinStep = 0.0;
    double m_dMaxStep = 0.0;
    int m_bStaggered = 0;
    double m_dEndMergeRatio = 0.0;

private:
    POINT* AppendPoint(const POINT& p);
    POINT* DivideRail(const POINT* chain, int n, RailDivision& division, RailMeasure measure);
    double RailStep(const POINT* chain, int n, double length, const RailDivision& division, RailMeasure& measure,
                    bool& tolerance, int& target);
    void AppendPick(RailPicks& list, int index);
    void AdoptPicks(RailPicks& list, const int* other, int otherCount, double otherRest);
    void SettleRailEnd(const POINT* chain, int n, const RailDivision& division, const RailMeasure& measure, double s,
                       bool tolerance, int target, RailPicks& list);
    void MeetRailCount(const POINT* chain, int n, const RailDivision& division, const RailMeasure& measure, double s,
                       int target, int requested, RailPicks& list);
    int WalkRail(const POINT* chain, int n, int halfStart, double step, double tolerance, const RailMeasure& measure,
                 int* picks, double& rest);
};
