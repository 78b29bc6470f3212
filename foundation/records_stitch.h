// Parameter records of the stitch kinds: what each stitch object's property
// pages edit, its generator reads and its Serialize stores. Lengths are mm,
// angles radians. Each record's stored form is written field by field; the
// readers take the older forms listed with each serialiser and fail with
// CArchiveException::badVersion on any other version.
#pragma once
#include "foundation/linkline.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;

// 2*asin(1), evaluated where it is used so that records built during static
// initialisation get the right value.
double RecordPi();
// Radians in one degree, worked out once from RecordPi().
double RecordRadiansPerDegree();

// ---- shared sub-records of the satin family ----

struct DensityRow {
    double width;
    double spacing;
};

struct DensityParams {
    static constexpr int kMaxRows = 12;

    int mode = 0;     // 0 one density, 1 table by column width, 2 gradient
    int measure = 1;  // 1 point spacing, 2 line spacing
    int fineTune = 0;
    double fineTuneFactor = 0.15;
    double spacing = 0.5;  // of mode 0
    int rowCount = kMaxRows;
    DensityRow rows[kMaxRows] = {{0.1, 0.54}, {0.5, 0.52}, {1.0, 0.49}, {1.5, 0.48},
                                 {2.0, 0.46}, {3.0, 0.43}, {4.0, 0.40}, {5.0, 0.38},
                                 {6.0, 0.36}, {7.0, 0.35}, {8.0, 0.34}, {9.0, 0.33}};
    int wordD = 0;
    double gradientSpacing1 = 2.0;
    double gradientSpacing2 = 0.4;

    static void Init(DensityParams& params);
    // Multiplies the spacings in use, keeping each within [0.05, 12.7].
    static void Scale(DensityParams& params, double factor);
};

struct SatinSplitParams {
    int type = 0;   // 0 none, 1 equal, 2 by ratios, 3 fixed length at both edges
    int count = 2;  // 2 to 5
    int ratios[5] = {1, 1, 1, 1, 1};
    double fixedLength1 = 3.0;
    double fixedLength2 = 3.0;
    int staggered = 0;
    int staggering = 1;  // 0 every other row, 1 alternating

    static void Init(SatinSplitParams& params);
};

struct EdgeInsertParams {
    int type = 1;
    int count = 2;
    double ratios[10] = {-0.2, -0.33, -0.28, -0.24, -0.2, -0.23, -0.27, -0.33, -0.29, -0.25};
};

struct SatinInsertParams {
    int state = 1;   // 0 none, 1 automatic, 2 first edge, 3 second edge, 4 both
    int method = 0;  // 0 general, 1 TAJIMA, 2 short stitch
    double threshold = 0.4;
    double valueB = 0.25;
    EdgeInsertParams edge1;
    EdgeInsertParams edge2;

    // State 0 for the tatami records, else 1.
    static void Init(SatinInsertParams& params, int tatami);
};

struct UnderlayParams {
    int type = 0;
    double inset = 0.2;
    double step = 1.0;
    double density = 3.0;

    static void Init(UnderlayParams& params);
};

struct SatinAuxParamsA {
    int word = 0;
    double value = 0.33;
};

struct SatinAuxParamsB {
    int word1 = 0;
    int word2 = 0;
    double angleA = 75.0;
    double value1 = 0.5;
    int word3 = 0;
    double angleB = 45.0;
    int word4 = 1;
    double value2 = 8.0;
};

// ---- kind records of the manual, run and satin family ----

struct ManualParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    int jump = 0;

    static void Init(ManualParams& params);
};

struct RunParams {
    double step = 2.0;
    double maxStep = 12.1;
    double minStep = 0.5;
    int wordA = 0;
    int repeat = 1;
    int wholeRepeat = 0;
    int insertJump = 0;
    int division = 1;  // 1 大等分, 2 等距分, 3 小等分
    int keepVertices = 1;
    int variableLength = 0;
    double fidelityAngle = RecordPi() / 36.0;

    static void Init(RunParams& params);
};

// CSatin and CTASatin.
struct SatinParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    int repeat = 1;
    int wordB = 0;  // CSatin only
    DensityParams density;
    SatinSplitParams split;
    SatinInsertParams insert;
    UnderlayParams underlay;
    SatinAuxParamsA auxA;
    SatinAuxParamsB auxB;
    CompensationParams compensation;

    static void Init(SatinParams& params);
    // CTASatin's: word B is left as it is.
    static void InitTA(SatinParams& params);
};

struct JumpSatinParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double jumpStep = 6.0;
    DensityParams density;
    SatinInsertParams insert;
    UnderlayParams underlay;
    SatinAuxParamsA auxA;
    SatinAuxParamsB auxB;
    CompensationParams compensation;

    static void Init(JumpSatinParams& params);
};

// CTurnCeed.
struct SatinTatamiParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    DensityParams density;
    SatinSplitParams split;
    SatinInsertParams insert;
    int boundaryType = 0;
    int wordB = 0;
    double boundaryMaxAngle = RecordPi() / 10.0;
    double boundaryMinStep = 0.8;
    UnderlayParams underlay;
    SatinAuxParamsA auxA;
    SatinAuxParamsB auxB;
    CompensationParams compensation;

    static void Init(SatinTatamiParams& params);
};
using TurnTatamiParams = SatinTatamiParams;

struct StereoParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double density = 0.5;
    int segments = 3;
    SatinAuxParamsA auxA;
    CompensationParams compensation;

    static void Init(StereoParams& params);
};

struct EStitchParams {
    double density = 0.6;
    int singleCount = 1;
    double step = 2.0;
    double maxStep = 12.1;
    double minStep = 0.5;
    int repeat = 1;
    SatinAuxParamsA auxA;
    CompensationParams compensation;

    static void Init(EStitchParams& params);
};

// ---- fills, helical stitch and tape ----

// The fills start without short-stitch insertion.
SatinInsertParams TatamiInsertDefaults();
// Density of the helical stitch: mode 0 with spacing 2.0.
DensityParams HelicalDensityDefaults();

struct CurveTatamiParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double density = 0.6;
    SatinInsertParams insert = TatamiInsertDefaults();
    UnderlayParams underlay;
    CompensationParams compensation;

    static void Init(CurveTatamiParams& params);
};

struct TatamiParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double density = 0.4;
    int refX = 0;  // design units
    int refY = 0;
    int boundaryType = 0;
    int wordA = 0;
    double angle = RecordPi() / 10.0;
    double valueB = 0.8;
    int wordC = 1;
    double underlayInset = 0.3;
    double underlayStep = 0.6;
    SatinInsertParams insert = TatamiInsertDefaults();
    UnderlayParams underlay;  // tatami underlay types
    CompensationParams compensation;

    static void Init(TatamiParams& params);
};

struct DupFillParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double step = 2.0;
    double spacing = 2.0;
    int baseDivision = 1;       // 0 arc length, 1 chord length
    int remainderDivision = 0;  // 0 automatic, 1 remainder, 2 adjust both
    int words[4] = {0, 0, 0, 0};
    double scale = 1.0;
    double rotation = 0.0;
    int mirror = 0;
    int keepCodes = 1;

    static void Init(DupFillParams& params);
};

struct MotifFillParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double underlayInset = 0.3;
    double underlayStep = 0.6;
    int clip = 1;
    int stopRotation = 0;

    static void Init(MotifFillParams& params);
};

struct HelicalParams {
    double step = 2.0;
    double maxStep = 12.1;
    double minStep = 0.5;
    int clockwise = 1;
    DensityParams density = HelicalDensityDefaults();

    static void Init(HelicalParams& params);
};

// ---- special shapes, slant textures and pattern headers ----

struct MaltShapeParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double step = 2.0;
    double densityA = 1.0;
    double densityB = 0.4;
    int repeat = 1;

    static void Init(MaltShapeParams& params);
};

struct WaveShapeParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double step = 1.0;
    int backAndForth = 3;
    int stitchesBetween = 2;
    int repeat = 1;

    static void Init(WaveShapeParams& params);
};

struct BirdShapeParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double step = 2.0;
    int kind = 0;   // 0 single, 1 double
    int drops = 3;  // 0 none, 1 way out, 2 way back, 3 both
    int repeat = 1;

    static void Init(BirdShapeParams& params);
};

// CSquareShape and CTriangleShape.
struct SpecialShapeParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double step = 2.0;
    int variant = 0;
    int repeat = 1;

    static void Init(SpecialShapeParams& params);
};

// CLinksShape and CTwoLinksShape.
struct LinksShapeParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double step = 2.0;
    int repeat = 1;

    static void Init(LinksShapeParams& params);
};

struct AstroidShapeParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    int jump = 0;
    double density = 2.0;
    int repeat = 1;
    int wholeRepeat = 0;

    static void Init(AstroidShapeParams& params);
};

struct CrossShapeParams {
    double maxStep = 12.1;
    double minStep = 0.5;
    double refX = 0.0;
    double refY = 0.0;
    double angle = 0.0;
    double size = 4.0;
    int type = 0;

    static void Init(CrossShapeParams& params);
};

struct SlantTextureParams {
    double step = 2.0;
    double offsetA = 0.2;
    double offsetB = 0.2;
    int repeat = 1;
    int refX = 0;
    int refY = 0;

    static void Init(SlantTextureParams& params);
};

// The tile record that CVectorPattern, CBitmapPattern and CMotif store first.
// Each owner sets its own initial values.
struct PatternHeader {
    CString name;
    CString name2;
    CString name3;
    int word = 0;
    double width = 0.0;
    double height = 0.0;
    double rowSpacing = 0.0;
    double rowOffset = 0.0;
    double columnSpacing = 0.0;
    double columnOffset = 0.0;
    double reserved = 0.0;
    POINT refPoint = {0, 0};
    POINT p1 = {0, 0};
    POINT p2 = {0, 0};
};
using PatternTileParams = PatternHeader;

// ---- stored forms ----

void SerializeDensityParams(CArchive& ar, DensityParams& params);
void SerializeSatinSplitParams(CArchive& ar, SatinSplitParams& params);   // versions 2, 1, 0
void SerializeSatinInsertParams(CArchive& ar, SatinInsertParams& params);
void SerializeUnderlayParams(CArchive& ar, UnderlayParams& params);

void SerializeManualParams(CArchive& ar, ManualParams& params);
void SerializeRunParams(CArchive& ar, RunParams& params);                 // versions 3 to 0
void SerializeSatinParams(CArchive& ar, SatinParams& params);             // CSatin: 2 to 0
void SerializeTASatinParams(CArchive& ar, SatinParams& params);           // CTASatin: 1, 0
void SerializeJumpSatinParams(CArchive& ar, JumpSatinParams& params);     // 1, 0
void SerializeSatinTatamiParams(CArchive& ar, SatinTatamiParams& params); // 2 to 0
void SerializeStereoParams(CArchive& ar, StereoParams& params);           // 1, 0
void SerializeEStitchParams(CArchive& ar, EStitchParams& params);         // 1, 0

void SerializeCurveTatamiParams(CArchive& ar, CurveTatamiParams& params); // 1, 0
void SerializeTatamiParams(CArchive& ar, TatamiParams& params);           // 2 to 0
void SerializeDupFillParams(CArchive& ar, DupFillParams& params);         // 1, 0
void SerializeMotifFillParams(CArchive& ar, MotifFillParams& params);
void SerializeHelicalParams(CArchive& ar, HelicalParams& params);
void SerializeTapeFlag(CArchive& ar, BYTE& flag);

void SerializeMaltShapeParams(CArchive& ar, MaltShapeParams& params);
void SerializeWaveShapeParams(CArchive& ar, WaveShapeParams& params);
void SerializeWaveShapeParams(CArchive& ar, BirdShapeParams& params);
void SerializeSpecialShapeParams(CArchive& ar, SpecialShapeParams& params);
void SerializeLinksShapeParams(CArchive& ar, LinksShapeParams& params);
void SerializeAstroidShapeParams(CArchive& ar, AstroidShapeParams& params); // 1, 0
void SerializeCrossShapeParams(CArchive& ar, CrossShapeParams& params);
void SerializeSlantTextureParams(CArchive& ar, SlantTextureParams& params);
void SerializePatternHeader(CArchive& ar, PatternHeader& header);
inline void SerializePatternTileParams(CArchive& ar, PatternTileParams& params) {
    SerializePatternHeader(ar, params);
}
