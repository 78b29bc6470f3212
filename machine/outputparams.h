// Output parameters of a document and of the machine toolbar: the machine
// part (kind and data format) and the embroidery, schiffli and quilting parts,
// with the schiffli needle-pattern list. Only the fields that the stitch data
// model, the copy grid and the visibility test read are declared so far.
#pragma once
#include <vector>

#include "foundation/restext.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CProfileAccess;

// Machine kinds of the machine part: MachineKind of foundation/restext.h.

// One schiffli needle pattern: which of up to 1008 needles stitch.
struct NeedlePatternEntry {
    static constexpr int kMaxNeedles = 1008;

    CString name;
    int nRatio = 1;        // repeat length in needles
    int nNeedleNum = 1;    // needles in use
    BYTE mask[kMaxNeedles / 8] = {};
    int words[2] = {-1, -1};

    // 1 when needle d is marked active (bit d mod 8 of byte d / 8); 0 for d
    // outside 0..1007.
    int IsNeedleActive(int d) const;
    // The lowest needle below the needle count that is active, or -1.
    int FirstActiveNeedle() const;
};

// The schiffli needle-pattern list (entries in order).
class NeedlePatternList {
public:
    NeedlePatternList() = default;
    ~NeedlePatternList() = default;

    int GetCount() const { return static_cast<int>(entries.size()); }
    // Null outside 0..count-1.
    const NeedlePatternEntry* GetEntry(int i) const;

    std::vector<NeedlePatternEntry> entries;
};

// "4/4", one needle, every needle active, two words -1.
void DefaultNeedlePatternEntry(const NeedlePatternList& list, NeedlePatternEntry& entry);

struct MachinePart {
    int nType = kMachineEmbroidery;
    int nDataFormat = 2200;
    double dPrecision = 0.1;      // mm per machine unit
    double dMaxStitchLen = 12.1;  // mm
    double dMinStitchLen = 0.1;   // mm
    double dSplitStep = 6.0;      // mm
    int bDropShortStitches = 0;
    int bRawOutput = 0;
};

struct EmbroideryPart {
    double MaxStep = 12.1;
    double JumpStep = 6.0;
    int nJumpNumForCut = 3;
    int nRatio = 1;
    double NeedleSpace = 200.0;  // mm
    int nDisplayRepNum = 3;      // copies per row
    int nVerDisplayRepNum = 1;   // rows
    double dVetRepSpace = 0.0;   // mm
};

struct SchiffliPart {
    int nType = 1;  // 0 irregular needle arrangement, any other value regular
    int nRatio = 1;
    double NeedleSpace = 200.0;  // mm
    int nDisplayRepNum = 3;      // display repeat count; not kept in the profile
    // Machine state at the stitch cursor, written by the stitch drawing.
    int nBorerNum = 0;
    int nBorerIn = 0;
    int npList_bRegular = 1;
    int npList_i0 = 0;
    NeedlePatternList npList;
};

struct QuiltingPart {
    static constexpr int kMaxRows = 10;
    static constexpr int kMaxPeriod = 32;

    int MaxNeedlePairNum = 1;
    int nRowNum = 1;
    double RowSpace[kMaxRows] = {};  // mm
    double NeedleLLSpace = 0.0;      // mm
    double NeedleLRSpace = 0.0;      // mm
    int nDisplayRowPeriodNum = 1;
    int NeedlePeriodNum[kMaxRows] = {};
    // Letters "L", "R", "T" or "O" per row and needle of the period.
    char NeedlePeriodID[kMaxRows][kMaxPeriod] = {};
    // The quilting range; only the y values (period top and bottom) are used.
    POINT rangeA = {0, 0};
    POINT rangeB = {0, 0};
};

// Copies of the repeat display on each side of a design: the head count made
// odd (an even count above 2 less one, 2 or less becomes 3), halved.
int RepeatHalfCount(int count);

struct OutputParams {
    MachinePart machine;
    EmbroideryPart embroidery;
    SchiffliPart schiffli;
    QuiltingPart quilting;

    // Every part back to its built-in defaults (not to the profile). 1.
    int SetDefaults();
    // Reads the parts' profile sections ("OTPD_NCMACHINE", "OTPD_EMBROIDERY",
    // "OTPD_SCHIFFLI", "OTPD_QUILTING"); a missing key keeps the field.
    void LoadProfile(CProfileAccess& app);
};
