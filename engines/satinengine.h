// CSatinEngine: the context of the satin engine, which lays stitches between
// two rails. Declared here with the arena, the embedded run engine, the rung
// pairs and the settings that the geometry helpers and the rail division
// read; the stitch-building steps complete it elsewhere.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engines/enginearena.h"
#include "engines/runengine.h"
#include "engines/satinparams.h"
#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

class CObject;
class CObList;
class CMemArena;
class CSatin;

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

// Codes of the working stitch points.
enum : BYTE {
    kSatinInner = 0,
    kSatinRowEndHeld = 'B',  // a row end kept only for the underlay placement
    kSatinRailPoint = 'b',
    kSatinUnderlayPoint = 'U',
    kSatinDeleted = 255,
    kSatinDivision = '0',  // a division point of a twill texture
    // Points of the fill path's rows.
    kFillTwillPoint = 'S',
    kFillLinePoint = 'V',
    kFillPatternPoint = 'M',
};

// Markers ending each line of a line list (texture lines, pattern outlines):
// any code with the high bit set ends a line.
enum : BYTE {
    kLineMarkerBit = 0x80,
    kLineMarkerClosed = 254,
    kLineMarkerOpen = 255,
};
// The corner angle lies between these (degrees).
constexpr double kMinCornerDegrees = 5.0;
constexpr double kMaxCornerDegrees = 180.0;
// A pass whose output has fewer points than this leaves the column alone.
constexpr int kLeastPassPoints = 2;

// Density profile types beside 0 (gradient by width).
enum : int {
    kProfileBuiltinTable = 1,
    kProfileGradientTable = 2,
    kProfileUserTable = 3,
    kProfileLinearUp = 11,
    kProfileLinearDown = 12,
    kProfileHump = 13,
    kProfileDip = 14,
    kProfileGrowth = 15,
    kProfileDecay = 16,
    kProfileSineUp = 17,
    kProfileSineDown = 18,
    kProfileCosine = 19,
};
// Exit code of an entry whose density profile gave a density too small.
constexpr int kDensityExitCode = 10;
constexpr int kBuiltinProfilePairs = 10;

class CSatinEngine : public EngineArena {
public:
    // An empty context (ownership 1), given its inputs by SetInputs.
    CSatinEngine();
    // Set up straight from a satin object (ownership 3): its record, its
    // patterns and, unless guideSource is given, its guides; guideSource
    // (a font stroke's guides) gives the rails, ends and cross lines
    // instead. Guides, tables and the output buffer come from the arena.
    CSatinEngine(CSatin* satin, CMemArena* arena, const CObList* guideSource);
    // Frees nothing of the caller's: points, parts, record and buffer stay his.
    virtual ~CSatinEngine() = default;
    CSatinEngine(const CSatinEngine&) = delete;
    CSatinEngine& operator=(const CSatinEngine&) = delete;

    // ---- set-up ----
    void SetInputs(const EnginePoint* points, const SatinPart* parts, int partCount, const SatinEngineInput& input,
                   void* buffer, int bufferSize);
    void SetDefaults();
    void LoadParams(const SatinEngineInput& input);
    void SetLockParams(const TieRequest& lock);
    // Lengths times factor × 10^decimals (callers pass 1 and 10.0: mm to design units).
    void SetUnitScale(int decimals, double factor);
    void SetSplitLen(double length) { m_dCornerLength = length; }
    void SetEnds(int x1, int y1, int x2, int y2);
    void SetStaggered(int on);
    // Types 0 and 11..19 take the densities a and b; 1 writes the built-in
    // table into table (count ≥ 10 pairs); 3 sorts the count pairs of table.
    void SetDensityProfile(int type, double a, double b, double* table, int count);
    // The density of a rung of the width at pos past m_dProfilePos; below
    // 0.01 the entry ends with kDensityExitCode.
    double DensityAt(double width, double pos);
    void MeasureRungWidths(const POINT* pairs1, const POINT* pairs2, int n);
    int ResampleRailsByProfile(int& count);
    POINT* PairRailsByProfile(const POINT* master, int nMaster, double masterLen, const POINT* slave, int nSlave,
                              double slaveLen, int& count, int& lastMaster, int& lastSlave, int& status);
    int SetRungGrouping(int on);
    int SetRepeatCount(int n);
    void SetStereoMode(int mode) { m_nStereoMode = mode; }
    int SetJumpSatMode(int mode);
    int SetHelicalMode(int mode);
    int GetRungMode() const { return m_nRungMode; }
    int GetSpacingTolerance() const { return m_bSpacingTolerance; }
    int GetStaggered() const { return m_bStaggered; }
    int GetFixedCount() const { return m_bFixedCount; }
    int HasDensityProfile() const { return m_bDensityProfile; }
    int GetCrossLineCount() const { return m_nCrossLines; }
    int GetCarryOver() const { return m_bCarryOver; }
    int GetRail1Reference() const { return m_bRail1Reference; }

    // ---- entries ----
    // Plain points of the column (the fill path when switched on), or null
    // with count 0.
    POINT* Generate(int& count);
    // The column path: 0 or more and the plain points in m_pResult (count
    // through count), or -1.
    int GenerateColumn(const EnginePoint* points, const SatinPart* parts, int partCount, void* buffer, int bufferSize,
                       int& count, double spacing);
    // Raised satin: engine points, code 0 on needle points, 1 on jumps.
    EnginePoint* GenerateStereo(int& count);
    // Jump-line satin: thinned and split at the jump step, coded as raised satin.
    EnginePoint* GenerateJumpSatin(int& count, double jumpStep);
    // E-stitch: the rungs combed from rail A, thinned and split at splitLength,
    // repeated; plain points. The rungs come in groups of `repeat`.
    POINT* GenerateEChar(int& count, double unused, int repeat, double splitLength);
    // Helical shape: plain points, repeated.
    POINT* GenerateHelical(int& count);
    // The fill path: rows along the rails, laid back and forth from rail A
    // to rail B; plain points at the start of the buffer (count through
    // count). Returns the rung builder's result, or -1.
    int GenerateFillPath(const EnginePoint* points, const SatinPart* parts, int partCount, void* buffer,
                         int bufferSize, int& count, double spacing);

    // ---- fill path (satinfillpath.cpp, satinfillfinish.cpp) ----
    // Point count of the first rail part of kind 2 or 3 with the indices of
    // its first and last point (0 and -1, -1 when there is none).
    static int FindRailPart(const EnginePoint* points, const SatinPart* parts, int partCount, int kind, int& first,
                            int& last);
    void BuildFillRungs(const EnginePoint* points, const SatinPart* parts, int partCount, int& rungCount,
                        int& result);
    // The band as the quadrilateral between the rails' end points, rows
    // coded 'b' at the low top; flag is set to 1.
    int FillBetweenRailEnds(const EnginePoint* points, const SatinPart* parts, int partCount, double spacing,
                            int& flag);
    // One row's needle points at the low top: the row ends coded 'b', the
    // texture's points between them.
    EnginePoint* FillRowAtFraction(const FillTexture& texture, int row, double fraction, int& count);
    EnginePoint* FillRowAlong(const POINT* rowPoints, int n, const FillTexture& texture, int row, int& count);
    // Generators: from the row's first vertex, every vertex coded 0 and the
    // generated points between them, the last vertex twice; at the low top.
    int TwillRowPoints(const POINT* rowPoints, int n, const TwillParams& twill, int row);
    int TextureLineRowPoints(const POINT* rowPoints, int n, const EnginePoint* lines, int lineCount);
    int VectorPatternRowPoints(const POINT* rowPoints, int n, const EnginePoint* outlines, int outlineCount,
                               const PatternTiling& tiling);
    int MaskPatternRowPoints(const POINT* rowPoints, int n, const PatternMask& mask);
    // Merges other into list by the anchors (code 0) they share; the result
    // is written over list and its count returned.
    int MergeRowPoints(EnginePoint* list, int count, const EnginePoint* other, int otherCount);
    // The rows of a textured band from rail A to rail B, back and forth,
    // at the low top (m_pStitches); their point count.
    int LayFillRows(const FillTexture& texture, double spacing);
    // Trims or drops the rows between every other row where they fold back
    // sharper than 45 degrees; the new count.
    int FinishFillRows(int count, double minLength, double maxLength);
    // The tie-off points after the path's last point (the lock-point list).
    void AddFillLockStitches(const EnginePoint* points, int count);

    // ---- rails and rungs ----
    void PrepareRails(const EnginePoint* points, const SatinPart* parts, int partCount);
    void CarryIn(int x, int y, int rail);
    void CarryOut(const POINT* rail, int n, int from, int rail2);
    int FindSections(const POINT* rail1, int n1, const POINT* rail2, int n2);
    int TraceLineToRail(int x1, int y1, int x2, int y2, const POINT* rail, int n) const;
    int ResampleRails(int& count, double spacing);
    POINT* PairRails(const POINT* master, int nMaster, double masterLen, const POINT* slave, int nSlave,
                     double slaveLen, int& count, double spacing, int& lastMaster, int& lastSlave, int& status);
    static double DivideLength(double length, double step, int& count);
    static double PolylineLength(const POINT* points, int n);
    void ShrinkCompensate(POINT* rail1, POINT* rail2, int n, double width) const;
    static void WidenRung(POINT& p1, POINT& p2, double widen);
    double MaxPairSegment() const;
    void CountGuideParts(const SatinPart* parts, int n);

    // ---- passes over the working stitch points ----
    int BuildLaneGrid(int n);
    int BuildAlternatingLaneGrid(int n);
    double* EdgeLaneWeights(const POINT& a, const POINT& b, int lanes, double widthA, double widthB);
    int PlaceUnderlay(const SatinUnderlayRuns& runs, EnginePoint* points, int count);
    static void CopyWithCodes(const POINT* src, EnginePoint* dst, int n, BYTE endCode, BYTE innerCode);
    static int NextRowEnd(const EnginePoint* points, int count, int index);
    static int PrevRowEnd(const EnginePoint* points, int count, int index);
    static int RungPosFromStart(const EnginePoint* points, int count, int rung, int side);
    static int RungPosFromEnd(const EnginePoint* points, int count, int rung, int side, int flipped);
    int CopyColumnPiece(const EnginePoint* points, int count, int from, int to, int rowWise);
    int CopyRowPiece(const EnginePoint* points, int count, int from, int to, int rowWise);
    static void SnapPieceEnds(int end1, int start1, int& end2, int& start2);
    int ApplyStitchLengths(int count, double minLength, double maxLength, int randomSplit, double coefficient);
    int RepeatPath(POINT* points, int count, int n);
    static void ToPlainPoints(const EnginePoint* points, POINT* out, int n);
    // E-stitch passes over the working stitch points; both return the new count.
    int OrderRepeats(int n, int repeat);
    int ThinAndSplit(int n, double minLength, double maxLength, double splitLength);

    // ---- entry and exit plan, ties, travel runs (satinends.cpp) ----
    // Fills the plan from its entry and exit points; may swap the rails so
    // that the column is entered on rail A.
    void PlanColumnEntryExit(ColumnPlan& plan);
    static int FindNearestRailPoint(int x, int y, const POINT* rail, int n, double& distance);
    void SwapRails();
    static double ProjectToSegment(int px, int py, int x1, int y1, int x2, int y2, int& footX, int& footY);
    // The runs of a column without underlay (start, travel and end run).
    void BuildColumnEnds(const ColumnPlan& plan, const TieRequest& lock);
    // Each appends its points at the low top and returns their number.
    int TieInAlongColumn(const ColumnPlan& plan, const TieRequest& lock, POINT& a, POINT& b, POINT& c, double f,
                         int& outRung, int r0, int backward);
    int TieInShortColumn(const ColumnPlan& plan, const TieRequest& lock);
    int TieAcrossRung(const ColumnPlan& plan, const TieRequest& lock);
    int TieOff(const ColumnPlan& plan, const TieRequest& lock);
    int ZigzagTie(const POINT& b, const POINT& d, const POINT& e, const POINT& f, double step, int count);
    // Where the two rays at ±angle from A's direction towards B cross the
    // segment M–R: 0, 1 or 2 points in out.
    static int FindRungSidePoints(const POINT& a, const POINT& b, const POINT& m, const POINT& r, double angle,
                                  POINT out[2]);
    static double OffsetAngle(const POINT& p, const POINT& r, const POINT& a, double factor);
    static POINT PolarPoint(int x, int y, double angle, double r);
    int NextDistinctRailIndex(int backward, int railB, int count, int index) const;

    // ---- underlays (satinunderlay.cpp, satinunderlay_nested.cpp) ----
    void GenerateUnderlay(ColumnPlan& plan, const UnderlayParams& underlay);
    void ResetUnderlayRuns();
    void FinishUnderlayRuns(ColumnPlan& plan, const UnderlayParams& underlay, int reverse);
    // The point beside the middle of PQ, 10 degrees off the line on the
    // side the corner chooses.
    static POINT Hook(const POINT& p, const POINT& q, double corner);
    int ZigzagBetween(const POINT* line1, int count1, const POINT* line2, int count2, const UnderlayParams& underlay);
    int CrossBetween(const POINT* line1, int count1, const POINT* line2, int count2, const UnderlayParams& underlay,
                     double shiftA, double shiftB);
    NodePair* SlantedCrossLines(double shiftA, double shiftB, int& count);
    static int RailIndexAtDistance(const POINT* polyline, int count, int start, double distance);
    POINT FindInsetCrossing(double t, int fromEnd, int sideB, double angle, double r, int& index);
    double InsetLineLength(const POINT& p, int fromEnd, int sideB, double r, int index) const;
    // The inset of the inner legs of the combined underlays: deeper than the
    // edge runs by an eighth of the last rung, at most two minimum stitches.
    double DeeperInset(double inset) const;

    // ---- rung-end variation (satinvary.cpp) ----
    // Moves the inner rung ends along their rungs; sets m_bEdgeApplied.
    void VaryRungEnds(POINT* a, POINT* b, int n, double lengthA, double lengthB);
    // The short-rail form per section (sectionRungs: the rungs of each).
    void VaryRungEndsBySection(POINT* a, POINT* b, int n, const int* sectionRungs, int sectionCount);
    // The varied ends of one side (0 A, 1 B) as a new low array of n points.
    POINT* VaryByTable(const POINT* a, const POINT* b, int n, int side, const double* table, int count,
                       int chainEnds);
    POINT* VaryAtRandom(const POINT* a, const POINT* b, int n, int side, double low, double high, int chainEnds);
    POINT* VaryAtRandomInRuns(const POINT* a, const POINT* b, int n, int side, double low, double high, int run,
                              int chainEnds);

    // ---- corner pass of alternating rows (satincorners.cpp) ----
    int ApplyCorners(int count, double minLength, double maxLength);
    int DropNearRowEnds(int count, double h);
    // Trims the rows of one parity (1: odd rows, cornerMode 0; 0: even rows,
    // cornerMode 1) at the turns.
    int TrimRows(int count, int parity, double h, double alpha);
    int MergeTurns(int count, double h, double alpha);

    // ---- guide passes and merge (satinguides.cpp) ----
    int ApplyGuidePasses(const EnginePoint* points, const SatinPart* parts, int partCount, int count);
    int MergeStitchSequences(EnginePoint* lhs, int lhsCount, EnginePoint* rhs, int rhsCount);
    // A pass output of m points at rhs joins the column output of count
    // points; minimum: the least m that counts; plainShortcut: a plain
    // column (2n points) is replaced.
    int MergePassOutput(EnginePoint* rhs, int m, int count, int minimum, bool plainShortcut);
    static const CObject* IsVectorPatternGuide(const SatinPart& guide);
    static const CObject* IsBitmapPatternGuide(const SatinPart& guide);
    int ApplyVectorTextureLines(const EnginePoint* points, const SatinPart* parts, int partCount, int count);
    EnginePoint* CollectTextureLines(const EnginePoint* points, const SatinPart* parts, int partCount, int expandMode,
                                     int& lineCount);
    int SplitStitchesAtLines(const EnginePoint* lines, int lineCount);
    // keepEnds: crossings on P or Q stay (the fill path's row vertices are
    // not needle points themselves).
    int SplitStitchAtLines(const POINT& p, const POINT& q, const EnginePoint* lines, int lineCount, int alternate,
                           int stitchNumber, bool keepEnds = false);

    // ---- twill textures (satintwill.cpp) ----
    int LoadTwillTexture(TwillParams& params, const SatinPart& guide) const;
    int ApplyTwillTextures(const EnginePoint* points, const SatinPart* parts, int partCount, int count);
    int GenerateTwillZigzag(const TwillParams& params);
    int GenerateTwillParallel(const TwillParams& params);
    int DivideStitch(const POINT& p, const POINT& q, double phase, int fromEnd, int step, double* saved = nullptr,
                     int* savedFlag = nullptr);
    double TwillPhaseAtRung(int i, int fromEnd, const double* saved) const;

    // ---- vector and bitmap patterns (satinpatterns.cpp) ----
    static int LoadPatternTiling(PatternTiling& tiling, const SatinPart& guide);
    static void NormalizePatternTiling(PatternTiling& tiling);
    EnginePoint* GetVectorPatternOutlines(const CObject* pattern, double scale, int expandMode, int& count);
    int ApplyVectorPatterns(const EnginePoint* points, const SatinPart* parts, int partCount, int count);
    int ApplyBitmapPatterns(const EnginePoint* points, const SatinPart* parts, int partCount, int count,
                            int vectorAllowed);
    int SplitStitchesAtTiles(const EnginePoint* lines, int lineCount, const PatternTiling& tiling);
    int SplitStitchAtTiles(const POINT& p, const POINT& q, const EnginePoint* lines, int lineCount,
                           const PatternTiling& tiling, bool keepEnds = false);
    int BuildPatternMask(PatternMask& mask, const SatinPart* guide);
    int MaskStitches(const PatternMask& mask);
    int MaskStitch(const POINT& p, const POINT& q, const PatternMask& mask, bool keepEnds = false);
    static int IsMaskPixel(int x, int y, const PatternMask& mask);
    void SetPatternList(const CObList* list);

    // ---- points along segments and rungs (results in the low area) ----
    // P + t (Q − P), each coordinate rounded half away from zero.
    static POINT LerpPoint(const POINT& a, const POINT& b, double t);
    // The point at fraction t across rung i, from rail 1 to rail 2.
    POINT RungAt(int i, double t) const;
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
    template <RailMeasure::Kind K>
    int RelaxPicksBy(const POINT* chain, int* picks, int first, int end, double tolerance, const RailMeasure& measure,
                     double searchStart);

    CRunEngine m_runEngine;
    SatinEngineInput m_input;
    double m_dProfileEndDensity = 0.3;
    double m_dEndMergeRatio = 0.15;
    int m_bStaggered = 0;
    int m_bSpacingTolerance = 0;
    double m_dSpacingTolerance = 0.0;
    int m_nRungMode = 1;
    // Density profile.
    int m_bDensityProfile = 0;
    int m_nProfileType = 0;
    double m_dProfileMin = 0.0;
    double m_dProfileMax = 0.0;
    double m_dProfileWidthAtMax = 0.0;
    double m_dProfileWidthAtMin = 0.0;
    double* m_pProfileTable = nullptr;
    int m_nProfileCount = 0;
    double m_dProfilePos = 0.0;
    double m_dProfileLen = 0.0;
    std::vector<double> m_profileTable;  // the context's (width, density) pairs of types 1 to 3
    // Cross lines and the carry-over store of successive columns.
    const NodePair* m_pCrossLines = nullptr;
    int m_nCrossLines = 0;
    POINT* m_pCarryPoints = nullptr;
    int* m_pCarryCount1 = nullptr;
    int* m_pCarryCount2 = nullptr;
    int m_bCarryOver = 0;
    int m_bRail1Reference = 0;
    // Stitch building.
    SatinLaneParams m_lanes;
    int m_bAlternateRows = 0;
    int m_nCornerMode = 0;
    double m_dCornerAngle = 0.0;   // radians
    double m_dCornerLength = 0.8;
    SatinEdgeParams m_edge;
    int m_bEdgeApplied = 0;
    int m_bPostPassLines = 0;  // the guide passes build the stitch lines themselves
    int m_nDivisionStatus = -1;
    int m_bUseFillPath = 0;
    POINT* m_pLockPoints = nullptr;  // the fill path's tie-off points (temporary area)
    int m_nLockPoints = 0;
    TieRequest m_lockParams{0, 0, 0.0, 0};
    UnderlayParams m_underlay;
    ColumnPlan m_ends;
    SatinUnderlayRuns m_runs;
    // Inputs.
    const EnginePoint* m_pGuidePoints = nullptr;
    const SatinPart* m_pGuideDescs = nullptr;
    int m_nGuideDescs = 0;
    int m_nRail1Points = 0, m_nRail2Points = 0;
    int m_iRail1Start = 0, m_iRail2Start = 0;
    int m_bRail1Closed = 0, m_bRail2Closed = 0;
    // Flattened rails, their vertex maps and sections.
    POINT* m_pRail1 = nullptr;
    POINT* m_pRail2 = nullptr;
    int* m_pRail1Map = nullptr;
    int* m_pRail2Map = nullptr;
    int m_nRail1 = 0, m_nRail2 = 0;
    double m_dRail1Len = 0.0, m_dRail2Len = 0.0;
    int* m_pSection1 = nullptr;
    int* m_pSection2 = nullptr;
    int m_nSections = 0;
    int m_nFlatCount = 0;  // running count while a rail is flattened
    // Rungs.
    POINT* m_pPairs1 = nullptr;  // rail-1 end of every rung
    POINT* m_pPairs2 = nullptr;  // rail-2 end of every rung
    POINT* m_pSavedPairs1 = nullptr;
    POINT* m_pSavedPairs2 = nullptr;
    int m_nPairs = 0;
    int* m_pSectionPairs = nullptr;
    EnginePoint* m_pStitches = nullptr;
    // Guide parts counted by CountGuideParts.
    int m_bHasGuidePasses = 0;
    int m_nTextureLines = 0, m_nTwills = 0, m_nVectorPatterns = 0, m_nBitmapPatterns = 0;
    POINT* m_pResult = nullptr;
    void* m_pOutBuf = nullptr;
    int m_nOutBufSize = 0;
    double m_dSpacing = 0.0;
    double m_dMinStep = 0.0;
    double m_dMaxStep = 0.0;
    double m_dMaxSegment = 0.0;
    int m_nRepeat = 1;
    int m_nRepeatMode = 0;  // 1: every other stitch sewn back and forth
    double m_dScale = 1.0, m_dUnitFactor = 1.0;
    int m_bWiden = 0;
    double m_dWiden = 0.0;  // millimetres
    int m_nOwnership = 1;
    const CObList* m_pPatternList = nullptr;  // the column's fill patterns (masks fall back without)
    int m_bRailsSwapped = 0;  // the rung arrays were exchanged by SwapRails
    double m_dEdgeRandom = 0.0;  // generator state of the rung-end variation
    int m_nTwillStitches = 0;    // stitches made by the twill pass
    int m_nStereoMode = 0, m_bFixedCount = 0, m_nCountMultiple = 1, m_nJumpSatMode = 0, m_nHelicalMode = 0;

private:
    // The underlay leg being built: runs along chains built at the low top.
    POINT* m_pRunBase = nullptr;
    int RunChainFrom(POINT* chain, double step, int flag = 0);
    void DropLastPoint(POINT* base);
    struct UnderlayStart {
        POINT c{0, 0};
        int k = 1;
        POINT footA{0, 0}, footB{0, 0};
        bool fromTravel = false;
        bool planned = false;
    };
    // t: fraction of the entry travel; kStep: how a planned start rung moves
    // (+1 on when forward, −1 back when backward); feetT: fraction of C
    // across the start rung; naturalC: C of a natural column without travel.
    UnderlayStart BeginUnderlay(ColumnPlan& plan, double t, int kStep, double feetT, const POINT& naturalC);
    // Run(C, Frac(k..n−2, t) when 0 < k < n − 1, end).
    void FirstLeg(const UnderlayStart& start, double t, const POINT& end, double step);
    // One side of a nested leg: first, the inset points of rungs from..to
    // (only when `when`) on rail B's side with fromB, then last.
    struct InsetLine {
        POINT first;
        int from, to;
        bool when;
        int fromB;
        POINT last;
    };
    int NestedBetween(const InsetLine& line1, const InsetLine& line2, double r, const UnderlayParams& u, bool cross,
                      double shiftA = 0.0, double shiftB = 0.0);
    void EndUnderlay(ColumnPlan& plan, const UnderlayParams& underlay, const UnderlayStart& start, int reverse);
    int NestedColumn(const POINT* line1, int count1, const POINT* line2, int count2, const UnderlayParams& underlay,
                     int staggered, const NodePair* crossLines, int crossCount, bool dropLast);
    double CornerAtStart() const;
    double CornerAtEnd() const;
    void SingleEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u);
    void DoubleEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u);
    void ZigzagUnderlay(ColumnPlan& plan, const UnderlayParams& u);
    void CrossUnderlay(ColumnPlan& plan, const UnderlayParams& u);
    void ZigzagEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u);
    void CrossEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u);
    void MeshUnderlay(ColumnPlan& plan, const UnderlayParams& u);
    void EdgePair(const POINT& ieB, const POINT& isB, const POINT& isA, const POINT& ieA, double d, double step,
                  const POINT& hook);
    void SlantShifts(double& shiftA, double& shiftB);

    int RunTravel(const POINT& from, int first, int last, double t, const POINT& to, double step);
    // A chain at the low top: its first point, rows of fraction or inset
    // points of rungs first..last (only when `when`), run by RunChainFrom.
    POINT* ChainStart(const POINT& p);
    void ChainFrac(int first, int last, double t, bool when);
    void ChainInset(int first, int last, double r, int fromB, bool when);

    // The rung ends (count of each) to the start of the buffer; the low top
    // behind them.
    void MoveRungsToBufferStart(int count);
    // The fill path inside its entry: textures, rungs, rows and the finish.
    void RunFillPath(const EnginePoint* points, const SatinPart* parts, int partCount, double spacing, int& result,
                     int& count);
    // Lock, row trimming, underlay, stitch lengths and plain points.
    int FinishFillPath(int n);

    enum class Entry { kColumn, kStereo, kJumpSatin, kEChar, kHelical };
    // The pipeline every entry shares: the working stitch points and their
    // count, or the failure (jumps back).
    int RunPipeline(Entry entry, int requested, double spacing);
    bool CheckInputs(const EnginePoint* points, const SatinPart* parts, int partCount, const void* buffer,
                     int bufferSize) const;
    void CheckRatios();
    // Codes 'b' and 'U' become needle points (0), all others jumps (1); the
    // points move to the start of the buffer.
    EnginePoint* RecodeForMachine(int n);
    int FinishPlain(int n);
    template <class Ending>
    bool RunContextEntry(Entry entry, int& count, Ending&& ending);
    // The sectioned division, with the plain spacing or by the profile.
    int ResampleSections(int& count, double spacing, bool byProfile);
    void AdoptRungs(POINT* block, int n, bool master1, int last1, int last2, int& count);
    int JoinSectionRungs(POINT* blocks, int sections, long long total);
    // The rungs a section keeps when the sections are joined.
    int SectionRungsKept(int section, int sections, const int* sectionRungs) const;
    POINT* DivideRailsByProfile(const POINT* master, int nMaster, double masterLen, const POINT* slave, int nSlave,
                                double slaveLen, const RailMeasure& masterMeasure, const RailMeasure& slaveMeasure,
                                int& count, int& lastMaster, int& lastSlave);
    double ProfileStep(const RailMeasure& measure, const POINT& a, const POINT& b, double density) const;
    // The stitch walk of the guide passes: every satin stitch given to
    // divide(p, q, stitchNumber), which appends its points at the low top;
    // zigzag columns keep the shared point once.
    int WalkSatinStitches(const std::function<int(const POINT&, const POINT&, int)>& divide);
    void LoadDensityProfile(const SatinEngineInput& in);
    struct EdgeRule;
    bool VaryEnds(POINT* ends, const POINT* other, int from, int to, EdgeRule& rule);
    bool ShortRailRule(double ratio, EdgeRule& rule, double* table) const;
    EnginePoint* CollectPatternOutlines(CMemArena& arena, const CObject* pattern, double scale, int expandMode,
                                        int& count, int& outlines);
    // The column has a plan and an underlay run: corners keep placeholders.
    bool HasUnderlayRuns() const;
    void StaggerLanePoints(EnginePoint* points, int count, int variant, bool alternating, int& kept);
    void LaneCut(const POINT& a, const POINT& b, int lanes, int mode, const double* weights, double widthA,
                 double widthB, POINT* out);
    double* LaneWeights(int lanes, bool mirrored);
    struct LaneSetup {
        int variant = -1;  // staggering: -1 none, else the variant
        int mode = 0;
        int lanes = 0;
        bool nothing = false;  // a negative mode with lanes: no points at all
        bool useLanes = false;
        double* weights = nullptr;
        double* mirrored = nullptr;
    };
    LaneSetup BeginLanes(bool alternating);
    // The settings and generator state of one stitch-length pass.
    struct StitchSplit {
        double maxLength = 0.0;
        double minLength = 0.0;
        double low = 0.0, high = 0.0;  // random lengths lie between them
        bool random = false;
        double coefficient = 0.0;
        double state = 0.0;
    };
    int DropShortStitches(EnginePoint* points, int count, double g);
    int SplitLongStitches(EnginePoint* points, int n, StitchSplit& split);
    int PlainRungs(int n, bool alternating);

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
    template <RailMeasure::Kind K>
    int WalkRailBy(const POINT* chain, int n, int halfStart, double step, double tolerance,
                   const RailMeasure& measure, int* picks, double& rest);
};
