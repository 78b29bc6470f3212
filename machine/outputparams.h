// Output parameters of a document and of the machine toolbar: for which
// machine a design is output and how. A plain value record of four parts in a
// fixed order: the machine part (kind, data format, precision, start point
// and the working lengths the compilation reads), then one part for each
// machine kind. Each part has its own profile section and its own versioned
// block in the design file.
#pragma once
#include "foundation/restext.h"
#include "machine/needlepattern.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;
class CProfileAccess;

// Machine kind of a data-format code: 0 embroidery, 1 schiffli, 2 quilting
// and NC, -1 for any other code.
int GetFormatMachineKind(int code);

struct OutputMachinePart {
    int nType = kMachineQuilting;
    int nDataFormat = kFilePEX;
    double dPrecision = 0.1;  // mm per machine unit
    int bStartPoint = 0;
    int nStartAlign = 0;
    POINT ptStart = {0, 0};   // design units
    int nFormatCategory = 0;
    void* pReserved = nullptr;
    // Working values, derived from the format's part by ApplyDefaults.
    double dMaxStepWork = 6.0;   // mm
    double dMinStepWork = 2.0;   // mm
    double dJumpStepWork = 6.0;  // mm
    int nMaxStepUnits = 60;
    int nMinStepUnits = 20;
    int nJumpStepUnits = 60;
    int bTailAutoLink = 0;
    int nTailAutoLinkType = 1;
    int nTailCenterType = 5;
    int bDelRepeatRun = 1;
    int bDelEmpty = 0;
    int bDelTinyStitch = 0;
    int bRawOutput = 0;

    int SetDefaults();
    // Kind 0 or 2, a format of that kind and the format's precision. 1.
    int ValidateFormat();
    // The three working lengths in machine units, each at least 1.
    void ComputeUnitCounts();
};

// The square of the longest step in whole units of unitMM mm: a move whose
// squared length in units is larger needs more than one record. Lengths are
// compared in whole units, so that a move of exactly the longest step (121
// units of 0.1 mm along one axis) stays one record.
long long MaxStepSquaredUnits(const OutputMachinePart& m, double unitMM);

struct OutputEmbroideryPart {
    int nType = kFileDST;
    int bPaperTape = 0;
    double MinStep = 0.5;
    double MaxStep = 12.1;
    double JumpStep = 6.0;
    double BorerJmpX = 0.0;
    double BorerJmpY = 12.0;
    int nJumpNumForCut = 3;
    int bLockForeJmp = 0;
    int bLockBehindJmp = 0;
    int bLockForeTrim = 0;
    int bTailAutoLink = 0;
    int nTailAutoLinkType = 1;
    int nTailCenterType = 5;
    int bDelRepeatRun = 1;
    int bDelEmpty = 0;
    int bDelTinyStitch = 0;
    int bAddChgColorAtTail = 1;
    int bAddCutAtTail = 0;
    int bAutoSequinOff = 1;  // in memory only
    int nRatio = 1;
    double NeedleSpace = 200.0;
    int nDisplayRepNum = 3;
    int nVerDisplayRepNum = 1;
    double dVetRepSpace = 0.0;
    int bStartAutoLink = 0;
};

struct OutputSchiffliPart {
    static constexpr int kReservedWords = 10;

    int nType = 2104;
    int bPaperCard = 0;
    double MinStep = 0.18;
    double MaxStep = 16.5;
    double JumpStep = 16.5;
    int StartBorer = 7;
    int nRatio = 1;
    NeedlePatternList npList;
    int StartNeedleNum = 0;
    double NeedleSpace = 27.1;
    int Loose = 1;
    double dLooseStepI = 3.0;
    double dTightStepI = 1.8;
    int bAutoThread = 4;
    double dLooseStep = 3.0;
    double dTightStep = 1.8;
    double BorerJmpX = 0.0;
    double BorerJmpY = 18.0;
    int bStartLooseThread = 1;
    int bDelRepeatRun = 1;
    int bDelEmpty = 1;
    int bDelTinyStitch = 0;
    int bAddChgColorAtTail = 0;
    int nDisplayRepNum = 3;
    int nVerDisplayRepNum = 1;
    double dVetRepSpace = 0.0;
    int nReserved[kReservedWords] = {0, 0, 0, 0, 0, 0, 0, 6, 0, 80};
    // Machine state at the stitch cursor, written by the stitch drawing;
    // neither in the profile nor in the design file.
    int nBorerNum = 0;
    int nBorerIn = 0;
};

struct NeedlePeriodRecord {
    static constexpr int kLetters = 96;
    int NeedlePeriodNum = 0;
    char NeedlePeriodID[kLetters] = {};  // 'L', 'R', 'T', 'O'; 0xFF past the period
};

struct OutputQuiltingPart {
    static constexpr int kMaxRows = 10;
    static constexpr int kRowSpaces = 9;
    static constexpr int kMaxPeriod = NeedlePeriodRecord::kLetters;
    static constexpr int kReservedWords = 4;

    OutputQuiltingPart();

    int nType = kFilePEX;
    signed char MacType = 0;
    int L2K = 0;
    double MinStep = 0.04;
    double MaxStep = 6.0;
    double JumpStep = 6.0;
    int MaxNeedlePairNum = 12;
    int nRowNum = 1;
    double RowSpace[kRowSpaces];
    double NeedleLLSpace = 25.4;
    double NeedleLRSpace = 5.08;
    int nDisplayRowPeriodNum = 2;
    NeedlePeriodRecord NeedlePeriod[kMaxRows];
    int bDelRepeatRun = 1;
    int bDelEmpty = 1;
    int bDelTinyStitch = 1;
    int bOutStitchObjOutline = 1;
    int nReserved[kReservedWords] = {};
    // The quilting range (design units); only the y values, the period top
    // and bottom, are used. Not stored.
    POINT rangeA = {0, 0};
    POINT rangeB = {0, 0};

    // Row i: the default period of nRowNum rows ("L" over a period of 1), or
    // an empty row.
    void ResetPeriod(int row, bool inUse);
};


struct OutputParams {
    OutputMachinePart machine;
    OutputEmbroideryPart embroidery;
    OutputSchiffliPart schiffli;
    OutputQuiltingPart quilting;

    // Every part back to its built-in defaults (not to the profile); then the
    // preparation step's answer.
    int SetDefaults();
    // The preparation step run before every compilation: working lengths and
    // options of the machine part from the format's part. 0 when the format
    // has no category or belongs to another machine kind.
    int ApplyDefaults();
    int SelectPexFormat();
    int ApplyMacTypePrecision();

    void SaveProfile(CProfileAccess& app) const;
    // Every key defaults to the field's current value.
    void LoadProfile(CProfileAccess& app);
    // The design-file form; loading fails with a clear archive error and
    // leaves the record unchanged when a block is cut short or of a version
    // the loader does not know.
    static void Serialize(CArchive& ar, OutputParams& params);
};

// Number of repeat-display copies on each side of a design: the display
// count of the machine kind's part (embroidery or schiffli) made odd, an even
// count above 2 losing one and a count of 2 or less becoming 3; the copies
// sit at k = 1 .. count / 2 on each side. 0 for quilting, whose copies follow
// its needle layout. At most kMaxRepeatHalfCount, so that a count read from a
// file cannot make a paint loop for hours.
constexpr int kMaxRepeatHalfCount = 100;
int RepeatHalfCount(const OutputParams& params);

// A list of 24-byte records of the design header and the design exchange.
struct Record24 {
    int a = 0;
    int b = 0;
    BYTE c[8] = {};
    int d = 0;
    void* e = nullptr;  // not stored
};
using CRecordList24 = std::vector<Record24>;
void SerializeRecordList24(CArchive& ar, CRecordList24& list);
