// Built-in defaults, format validation and the preparation step of the
// output parameters.
#include "machine/outputparams.h"

#include <climits>
#include <cmath>

#include <algorithm>
#include <cstring>

#include "foundation/units.h"
#include "geometry/matrix.h"

namespace {
// Precisions of the formats, in mm per machine unit.
constexpr double kPrecisionThousandth = 0.001;
constexpr double kPrecisionTenth = 0.1;
constexpr double kPrecisionHundredth = 0.01;
constexpr double kPrecisionPexFine = 0.04;

// The working lengths before a format's part is consulted.
constexpr double kWorkMaxDefault = 12.1;
constexpr double kWorkMinDefault = 0.1;
constexpr double kWorkJumpDefault = 6.0;

constexpr int kJumpNumForCutMin = 1;
constexpr int kJumpNumForCutMax = 127;
constexpr int kJumpNumForCutDefault = 3;
constexpr double kEmbroideryBorerJmpY = 12.0;
constexpr double kDefaultRowSpace = 76.2;

// One thousandth of an inch in millimetres.
double ThousandthInch() { return kPrecisionThousandth * UnitRatio(kUnitInch, kUnitMM); }

// Bit-for-bit comparison: the two PEX precisions are kept only when they are
// exactly the values the dialogs set.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct FormatBounds {
    int format;
    double lower;
    double upper;
};

bool FindBounds(int format, double& lower, double& upper) {
    static const FormatBounds kBounds[] = {
        {kFileNC, 0.04, 10.0},  {kFileDAT, 0.04, 10.0},   {kFilePEX, 0.0, 10.0},
        {kFileZRT, 0.001, 10.0}, {kFilePLD, 0.01, 10.0}, {kFileDST, 0.1, 12.1},
    };
    for (const auto& b : kBounds) {
        if (b.format != format) continue;
        lower = format == kFilePEX ? ThousandthInch() : b.lower;
        upper = b.upper;
        return true;
    }
    return false;
}
}  // namespace

int GetFormatMachineKind(int code) {
    if (code >= 2000 && code <= 2004) return kMachineQuilting;
    if (code >= 2100 && code <= 2112) return kMachineSchiffli;
    if ((code >= 2200 && code <= 2210) || code == 2220 || code == 2221) return kMachineEmbroidery;
    return -1;
}

long long MaxStepSquaredUnits(const OutputMachinePart& m, double unitMM) {
    if (!(unitMM > 0.0) || !(m.dMaxStepWork >= 0.0)) return 0;
    const double limit = m.dMaxStepWork / unitMM;
    // The tolerance absorbs the rounding of lengths such as 12.1 / 0.1.
    const double squared = std::floor(limit * limit + 1e-6);
    return squared >= 9.0e18 ? LLONG_MAX : static_cast<long long>(squared);
}

void OutputMachinePart::ComputeUnitCounts() {
    auto units = [this](double length) { return std::max(1, RoundToNearest(length / dPrecision)); };
    nMaxStepUnits = units(dMaxStepWork);
    nMinStepUnits = units(dMinStepWork);
    nJumpStepUnits = units(dJumpStepWork);
}

int OutputMachinePart::SetDefaults() {
    *this = OutputMachinePart{};
    ComputeUnitCounts();
    return ValidateFormat();
}

int OutputMachinePart::ValidateFormat() {
    if (nType != kMachineEmbroidery && nType != kMachineQuilting) nType = kMachineQuilting;
    if (nType == kMachineQuilting) {
        if (nDataFormat < kFileNC || nDataFormat > kFilePLD) nDataFormat = kFilePEX;
    } else {
        nDataFormat = kFileDST;
    }
    switch (nDataFormat) {
    case kFileNC:
    case kFileZRT: dPrecision = kPrecisionThousandth; break;
    case kFileDAT:
    case kFileDST: dPrecision = kPrecisionTenth; break;
    case kFilePLD: dPrecision = kPrecisionHundredth; break;
    case kFilePEX:
        if (!SameDouble(dPrecision, kPrecisionTenth) && !SameDouble(dPrecision, kPrecisionPexFine))
            dPrecision = ThousandthInch();
        break;
    default: return 0;
    }
    return 1;
}

OutputQuiltingPart::OutputQuiltingPart() {
    std::fill(RowSpace, RowSpace + kRowSpaces, kDefaultRowSpace);
    for (int i = 0; i < kMaxRows; ++i) ResetPeriod(i, i < nRowNum);
}

void OutputQuiltingPart::ResetPeriod(int row, bool inUse) {
    NeedlePeriodRecord& r = NeedlePeriod[row];
    r.NeedlePeriodNum = inUse ? 1 : 0;
    std::memset(r.NeedlePeriodID, inUse ? 'L' : 0xFF, sizeof r.NeedlePeriodID);
}

int RepeatHalfCount(const OutputParams& params) {
    int count;
    switch (params.machine.nType) {
    case kMachineEmbroidery: count = params.embroidery.nDisplayRepNum; break;
    case kMachineSchiffli: count = params.schiffli.nDisplayRepNum; break;
    default: return 0;
    }
    if (count % 2 == 0) count = count > 2 ? count - 1 : 3;
    return std::clamp(count / 2, 0, kMaxRepeatHalfCount);
}

int OutputParams::SetDefaults() {
    machine.SetDefaults();
    embroidery = OutputEmbroideryPart{};
    schiffli = OutputSchiffliPart{};
    quilting = OutputQuiltingPart{};
    return ApplyDefaults();
}

int OutputParams::ApplyDefaults() {
    OutputMachinePart& m = machine;
    m.nFormatCategory = 0;
    m.pReserved = nullptr;
    m.dMaxStepWork = kWorkMaxDefault;
    m.dMinStepWork = kWorkMinDefault;
    m.dJumpStepWork = kWorkJumpDefault;
    auto checkPrecisionAndUnits = [&m] {
        if (IsNearZero(m.dPrecision)) {
            m.ValidateFormat();
            if (IsNearZero(m.dPrecision)) m.dPrecision = kPrecisionTenth;
        }
        m.ComputeUnitCounts();
    };
    checkPrecisionAndUnits();
    m.bTailAutoLink = 0;
    m.nTailAutoLinkType = 1;
    m.nTailCenterType = 5;
    m.bDelRepeatRun = 1;
    m.bDelEmpty = 0;
    m.bDelTinyStitch = 0;
    m.bRawOutput = 0;
    m.ValidateFormat();

    int kind = -1;
    const int category = GetFileTypeCategory(m.nDataFormat, nullptr, &kind);
    if (category == -1 || kind == -1 || kind != m.nType) return 0;

    double lower = 0.0, upper = 0.0;
    if (!FindBounds(m.nDataFormat, lower, upper)) return 0;
    const bool embroidery = m.nDataFormat == kFileDST;
    const double maxStep = embroidery ? this->embroidery.MaxStep : quilting.MaxStep;
    const double minStep = embroidery ? this->embroidery.MinStep : quilting.MinStep;
    const double jumpStep = embroidery ? this->embroidery.JumpStep : quilting.JumpStep;
    if (m.nDataFormat == kFilePEX) {
        if (SameDouble(m.dPrecision, kPrecisionPexFine)) quilting.MacType = 0;
        else if (SameDouble(m.dPrecision, kPrecisionTenth)) quilting.MacType = 1;
        quilting.L2K = 0;
    }
    if (embroidery) {
        this->embroidery.BorerJmpX = 0.0;
        this->embroidery.BorerJmpY = kEmbroideryBorerJmpY;
        int& jumps = this->embroidery.nJumpNumForCut;
        if (jumps < kJumpNumForCutMin || jumps > kJumpNumForCutMax) jumps = kJumpNumForCutDefault;
        m.bTailAutoLink = this->embroidery.bTailAutoLink;
        m.nTailAutoLinkType = this->embroidery.nTailAutoLinkType;
        m.nTailCenterType = this->embroidery.nTailCenterType;
        m.bDelRepeatRun = this->embroidery.bDelRepeatRun;
        m.bDelEmpty = this->embroidery.bDelEmpty;
        m.bDelTinyStitch = this->embroidery.bDelTinyStitch;
    } else {
        m.bTailAutoLink = 0;
        m.nTailAutoLinkType = 1;
        m.nTailCenterType = 5;
        m.bDelRepeatRun = quilting.bDelRepeatRun;
        m.bDelEmpty = quilting.bDelEmpty;
        m.bDelTinyStitch = quilting.bDelTinyStitch;
    }
    // The maximum falls back to the upper bound, never to the lower one.
    m.dMaxStepWork = (maxStep > upper || maxStep < lower) ? upper : maxStep;
    m.dMinStepWork = std::clamp(minStep, lower, upper);
    m.dJumpStepWork = std::clamp(jumpStep, lower, upper);
    m.nFormatCategory = category;
    m.pReserved = nullptr;
    checkPrecisionAndUnits();
    if (m.nType == kMachineEmbroidery) this->embroidery.nType = m.nDataFormat;
    else if (m.nType == kMachineQuilting) quilting.nType = m.nDataFormat;
    if (m.nDataFormat == kFileNC) quilting.bOutStitchObjOutline = 0;
    return 1;
}

int OutputParams::SelectPexFormat() {
    machine.nType = kMachineQuilting;
    machine.nDataFormat = kFilePEX;
    if (quilting.MacType < 0 || quilting.MacType > 1) return 0;
    if (SameDouble(machine.dPrecision, kPrecisionPexFine) || SameDouble(machine.dPrecision, kPrecisionTenth))
        return 1;
    machine.dPrecision = kPrecisionTenth;
    return 1;
}

int OutputParams::ApplyMacTypePrecision() {
    switch (quilting.MacType) {
    case 0: machine.dPrecision = kPrecisionPexFine; return 0;
    case 1: machine.dPrecision = kPrecisionTenth; return 0;
    default: return quilting.MacType - 1;
    }
}

