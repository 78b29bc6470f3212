// The profile sections of the output parameters: one list of keys per part,
// walked in the same order for writing and reading.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/profileaccess.h"
#include "machine/outputparams.h"

namespace {
constexpr char kMachineSection[] = "OTPD_NCMACHINE";
constexpr char kEmbroiderySection[] = "OTPD_EMBROIDERY";
constexpr char kOldEmbroiderySection[] = "OUTPUTTAPE_PARA_DEFAULT";
constexpr char kSchiffliSection[] = "OTPD_SCHIFFLI";
constexpr char kQuiltingSection[] = "OTPD_QUILTING";
constexpr double kDefaultRowSpace = 76.2;

bool IsPeriodLetter(int c) { return c == 'L' || c == 'O' || c == 'R' || c == 'T'; }

ProfileItems MachineItems(OutputMachinePart& m) {
    const char* s = kMachineSection;
    return {{s, "nType", &m.nType}, {s, "nDataFormat", &m.nDataFormat}, {s, "dPrecision", &m.dPrecision}};
}

// The keys of the embroidery part; the older section lacks bStartAutoLink
// and everything from nRatio on.
ProfileItems EmbroideryItems(OutputEmbroideryPart& e, const char* s, bool older) {
    ProfileItems items = {
        {s, "nType", &e.nType},           {s, "bPaperTape", &e.bPaperTape},
        {s, "MinStep", &e.MinStep},       {s, "MaxStep", &e.MaxStep},
        {s, "JumpStep", &e.JumpStep},     {s, "BorerJmpX", &e.BorerJmpX},
        {s, "BorerJmpY", &e.BorerJmpY},   {s, "nJumpNumForCut", &e.nJumpNumForCut},
        {s, "bLockForeJmp", &e.bLockForeJmp}, {s, "bLockBehindJmp", &e.bLockBehindJmp},
        {s, "bLockForeTrim", &e.bLockForeTrim}, {s, "bTailAutoLink", &e.bTailAutoLink},
        {s, "nTailAutoLinkType", &e.nTailAutoLinkType}, {s, "nTailCenterType", &e.nTailCenterType},
    };
    if (!older) items.push_back({s, "bStartAutoLink", &e.bStartAutoLink});
    ProfileItems tail = {
        {s, "bDelRepeatRun", &e.bDelRepeatRun}, {s, "bDelEmpty", &e.bDelEmpty},
        {s, "bDelTinyStitch", &e.bDelTinyStitch}, {s, "bAddChgColorAtTail", &e.bAddChgColorAtTail},
        {s, "bAddCutAtTail", &e.bAddCutAtTail},
    };
    items.insert(items.end(), tail.begin(), tail.end());
    if (older) return items;
    ProfileItems display = {
        {s, "nRatio", &e.nRatio},
        {s, "NeedleSpace", &e.NeedleSpace},
        {s, "nDisplayRepNum", &e.nDisplayRepNum},
        {s, "nVerDisplayRepNum", &e.nVerDisplayRepNum},
        {s, "dVetRepSpace", &e.dVetRepSpace},
    };
    items.insert(items.end(), display.begin(), display.end());
    return items;
}

ProfileItems SchiffliHeadItems(OutputSchiffliPart& p) {
    const char* s = kSchiffliSection;
    return {{s, "nType", &p.nType},       {s, "bPaperCard", &p.bPaperCard}, {s, "MinStep", &p.MinStep},
            {s, "MaxStep", &p.MaxStep},   {s, "JumpStep", &p.JumpStep},     {s, "StartBorer", &p.StartBorer},
            {s, "nRatio", &p.nRatio}};
}

// The two smart-mode steps are written with six decimals like every other
// double, so that 1.8 comes back as 1.8 (an integer text reads the same).
ProfileItems SchiffliTailItems(OutputSchiffliPart& p) {
    const char* s = kSchiffliSection;
    return {{s, "StartNeedleNum", &p.StartNeedleNum},
            {s, "NeedleSpace", &p.NeedleSpace},
            {s, "bAutoThread", &p.bAutoThread},
            {s, "dLooseStep", &p.dLooseStep},
            {s, "dTightStep", &p.dTightStep},
            {s, "Loose", &p.Loose},
            {s, "dLooseStepI", &p.dLooseStepI},
            {s, "dTightStepI", &p.dTightStepI},
            {s, "BorerJmpX", &p.BorerJmpX},
            {s, "BorerJmpY", &p.BorerJmpY},
            {s, "bStartLooseThread", &p.bStartLooseThread},
            {s, "bDelRepeatRun", &p.bDelRepeatRun},
            {s, "bDelEmpty", &p.bDelEmpty},
            {s, "bDelTinyStitch", &p.bDelTinyStitch},
            {s, "bAddChgColorAtTail", &p.bAddChgColorAtTail}};
}

ProfileItems QuiltingHeadItems(OutputQuiltingPart& q, int& macType) {
    const char* s = kQuiltingSection;
    return {{s, "nType", &q.nType},       {s, "MacType", &macType},
            {s, "L2K", &q.L2K},           {s, "MinStep", &q.MinStep},
            {s, "MaxStep", &q.MaxStep},   {s, "JumpStep", &q.JumpStep},
            {s, "MaxNeedlePairNum", &q.MaxNeedlePairNum}, {s, "nRowNum", &q.nRowNum}};
}

ProfileItems QuiltingMiddleItems(OutputQuiltingPart& q) {
    const char* s = kQuiltingSection;
    return {{s, "NeedleLLSpace", &q.NeedleLLSpace},
            {s, "NeedleLRSpace", &q.NeedleLRSpace},
            {s, "nDisplayRowPeriodNum", &q.nDisplayRowPeriodNum}};
}

ProfileItems QuiltingTailItems(OutputQuiltingPart& q) {
    const char* s = kQuiltingSection;
    return {{s, "bDelRepeatRun", &q.bDelRepeatRun},
            {s, "bDelEmpty", &q.bDelEmpty},
            {s, "bDelTinyStitch", &q.bDelTinyStitch},
            {s, "bOutStitchObjOutline", &q.bOutStitchObjOutline}};
}

int RowSpaceCount(int rows) { return std::clamp(std::min(rows - 1, OutputQuiltingPart::kRowSpaces), 0, OutputQuiltingPart::kRowSpaces); }
int PeriodRowCount(int rows) { return std::clamp(rows, 0, OutputQuiltingPart::kMaxRows); }

CString PeriodLetterKey(int i, int j) {
    CString key;
    key.Format("NeedlePeriodID[%d][%d]", i, j);
    return key;
}

void WriteQuilting(CProfileAccess& app, OutputQuiltingPart q) {
    int macType = q.MacType;
    WriteProfileItems(app, QuiltingHeadItems(q, macType));
    for (int i = 0; i < RowSpaceCount(q.nRowNum); ++i)
        app.WriteProfileDouble(kQuiltingSection, IndexedKey("RowSpace[%d]", i), q.RowSpace[i], 6);
    WriteProfileItems(app, QuiltingMiddleItems(q));
    for (int i = 0; i < PeriodRowCount(q.nRowNum); ++i) {
        const NeedlePeriodRecord& r = q.NeedlePeriod[i];
        app.WriteProfileIntText(kQuiltingSection, IndexedKey("NeedlePeriodNum[%d]", i), r.NeedlePeriodNum);
        for (int j = 0; j < std::min(r.NeedlePeriodNum, NeedlePeriodRecord::kLetters); ++j) {
            const int c = static_cast<unsigned char>(r.NeedlePeriodID[j]);
            app.WriteProfileIntText(kQuiltingSection, PeriodLetterKey(i, j), IsPeriodLetter(c) ? c : 'O');
        }
    }
    WriteProfileItems(app, QuiltingTailItems(q));
}

void ReadQuilting(CProfileAccess& app, OutputQuiltingPart& q) {
    int macType = q.MacType;
    ReadProfileItems(app, QuiltingHeadItems(q, macType));
    q.MacType = static_cast<signed char>(macType);
    const int spaces = RowSpaceCount(q.nRowNum);
    for (int i = 0; i < OutputQuiltingPart::kRowSpaces; ++i) {
        if (i < spaces)
            q.RowSpace[i] = app.GetProfileDouble(kQuiltingSection, IndexedKey("RowSpace[%d]", i), q.RowSpace[i], 6);
        else
            q.RowSpace[i] = kDefaultRowSpace;
    }
    ReadProfileItems(app, QuiltingMiddleItems(q));
    const int rows = PeriodRowCount(q.nRowNum);
    for (int i = 0; i < OutputQuiltingPart::kMaxRows; ++i) {
        NeedlePeriodRecord& r = q.NeedlePeriod[i];
        if (i >= rows) {
            q.ResetPeriod(i, false);
            continue;
        }
        r.NeedlePeriodNum = app.GetProfileIntText(kQuiltingSection, IndexedKey("NeedlePeriodNum[%d]", i), r.NeedlePeriodNum);
        r.NeedlePeriodNum = std::clamp(r.NeedlePeriodNum, 0, NeedlePeriodRecord::kLetters);
        for (int j = 0; j < NeedlePeriodRecord::kLetters; ++j) {
            if (j >= r.NeedlePeriodNum) {
                r.NeedlePeriodID[j] = static_cast<char>(0xFF);
                continue;
            }
            const int c = app.GetProfileIntText(kQuiltingSection, PeriodLetterKey(i, j),
                                                static_cast<unsigned char>(r.NeedlePeriodID[j]));
            r.NeedlePeriodID[j] = static_cast<char>(IsPeriodLetter(c) ? c : 'O');
        }
    }
    ReadProfileItems(app, QuiltingTailItems(q));
}

// Jumps are divided into steps of JumpStep, and jump runs are counted in
// groups of nJumpNumForCut: a profile value that is not positive would divide
// by zero or never end, so it falls back to the built-in default.
void KeepDivisorsPositive(OutputEmbroideryPart& e) {
    const OutputEmbroideryPart defaults;
    if (!(e.JumpStep > 0.0) || !std::isfinite(e.JumpStep)) e.JumpStep = defaults.JumpStep;
    if (e.nJumpNumForCut <= 0) e.nJumpNumForCut = defaults.nJumpNumForCut;
}
}  // namespace

void OutputParams::SaveProfile(CProfileAccess& app) const {
    OutputParams copy = *this;
    WriteProfileItems(app, MachineItems(copy.machine));
    WriteProfileItems(app, EmbroideryItems(copy.embroidery, kEmbroiderySection, false));
    WriteProfileItems(app, SchiffliHeadItems(copy.schiffli));
    copy.schiffli.npList.WriteProfile(app);
    WriteProfileItems(app, SchiffliTailItems(copy.schiffli));
    WriteQuilting(app, copy.quilting);
}

void OutputParams::LoadProfile(CProfileAccess& app) {
    ReadProfileItems(app, MachineItems(machine));
    machine.ValidateFormat();
    if (app.HasProfileString(kEmbroiderySection, "nType"))
        ReadProfileItems(app, EmbroideryItems(embroidery, kEmbroiderySection, false));
    else
        ReadProfileItems(app, EmbroideryItems(embroidery, kOldEmbroiderySection, true));
    KeepDivisorsPositive(embroidery);
    ReadProfileItems(app, SchiffliHeadItems(schiffli));
    schiffli.npList.ReadProfile(app);
    ReadProfileItems(app, SchiffliTailItems(schiffli));
    ReadQuilting(app, quilting);
}
