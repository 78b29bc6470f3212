// Built-in defaults of the output parameters and their profile sections.
#include <algorithm>
#include <cmath>

#include "foundation/profileaccess.h"
#include "machine/outputparams.h"

namespace {
constexpr int kDecimals = 6;
constexpr int kProfileRowSpaces = 9;
constexpr double kDefaultRowSpace = 76.2;

void ReadInt(CProfileAccess& app, LPCSTR section, LPCSTR key, int& value) {
    value = app.GetProfileIntText(section, key, value);
}

void ReadDouble(CProfileAccess& app, LPCSTR section, LPCSTR key, double& value) {
    value = app.GetProfileDouble(section, key, value, kDecimals);
}

bool IsPeriodLetter(int c) { return c == 'L' || c == 'O' || c == 'R' || c == 'T'; }

// Jumps are divided into steps of JumpStep, and jump runs are counted in
// groups of nJumpNumForCut: a profile value that is not positive would divide
// by zero or never end, so it falls back to the built-in default.
void KeepDivisorsPositive(EmbroideryPart& e) {
    const EmbroideryPart defaults;
    if (!(e.JumpStep > 0.0) || !std::isfinite(e.JumpStep)) e.JumpStep = defaults.JumpStep;
    if (e.nJumpNumForCut <= 0) e.nJumpNumForCut = defaults.nJumpNumForCut;
}

void ReadEmbroideryKeys(CProfileAccess& app, EmbroideryPart& e) {
    constexpr LPCSTR s = "OTPD_EMBROIDERY";
    if (!app.HasProfileString(s, "nType")) {
        // Profiles of older versions keep the part in the paper-tape section,
        // without the display fields.
        constexpr LPCSTR old = "OUTPUTTAPE_PARA_DEFAULT";
        ReadDouble(app, old, "MaxStep", e.MaxStep);
        ReadDouble(app, old, "JumpStep", e.JumpStep);
        ReadInt(app, old, "nJumpNumForCut", e.nJumpNumForCut);
        return;
    }
    ReadDouble(app, s, "MaxStep", e.MaxStep);
    ReadDouble(app, s, "JumpStep", e.JumpStep);
    ReadInt(app, s, "nJumpNumForCut", e.nJumpNumForCut);
    ReadInt(app, s, "nRatio", e.nRatio);
    ReadDouble(app, s, "NeedleSpace", e.NeedleSpace);
    ReadInt(app, s, "nDisplayRepNum", e.nDisplayRepNum);
    ReadInt(app, s, "nVerDisplayRepNum", e.nVerDisplayRepNum);
    ReadDouble(app, s, "dVetRepSpace", e.dVetRepSpace);
}

void ReadEmbroidery(CProfileAccess& app, EmbroideryPart& e) {
    ReadEmbroideryKeys(app, e);
    KeepDivisorsPositive(e);
}

void ReadQuilting(CProfileAccess& app, QuiltingPart& q) {
    constexpr LPCSTR s = "OTPD_QUILTING";
    ReadInt(app, s, "MaxNeedlePairNum", q.MaxNeedlePairNum);
    ReadInt(app, s, "nRowNum", q.nRowNum);
    const int spaces = std::clamp(std::min(q.nRowNum - 1, kProfileRowSpaces), 0, QuiltingPart::kMaxRows);
    for (int i = 0; i < kProfileRowSpaces && i < QuiltingPart::kMaxRows; ++i) {
        if (i < spaces) ReadDouble(app, s, IndexedKey("RowSpace[%d]", i), q.RowSpace[i]);
        else q.RowSpace[i] = kDefaultRowSpace;
    }
    ReadDouble(app, s, "NeedleLLSpace", q.NeedleLLSpace);
    ReadDouble(app, s, "NeedleLRSpace", q.NeedleLRSpace);
    ReadInt(app, s, "nDisplayRowPeriodNum", q.nDisplayRowPeriodNum);
    const int rows = std::clamp(q.nRowNum, 0, QuiltingPart::kMaxRows);
    for (int i = 0; i < QuiltingPart::kMaxRows; ++i) {
        char* id = q.NeedlePeriodID[i];
        int& n = q.NeedlePeriodNum[i];
        if (i >= rows) {
            n = 0;
            std::fill(id, id + QuiltingPart::kMaxPeriod, static_cast<char>(0xFF));
            continue;
        }
        ReadInt(app, s, IndexedKey("NeedlePeriodNum[%d]", i), n);
        // The record holds kMaxPeriod letters; a longer period is cut there.
        n = std::clamp(n, 0, QuiltingPart::kMaxPeriod);
        for (int j = 0; j < QuiltingPart::kMaxPeriod; ++j) {
            if (j >= n) {
                id[j] = static_cast<char>(0xFF);
                continue;
            }
            CString key;
            key.Format("NeedlePeriodID[%d][%d]", i, j);
            int c = app.GetProfileIntText(s, key, static_cast<unsigned char>(id[j]));
            id[j] = static_cast<char>(IsPeriodLetter(c) ? c : 'O');
        }
    }
}
}  // namespace

int OutputParams::SetDefaults() {
    machine = MachinePart{};
    embroidery = EmbroideryPart{};
    schiffli = SchiffliPart{};
    quilting = QuiltingPart{};
    return 1;
}

void OutputParams::LoadProfile(CProfileAccess& app) {
    ReadInt(app, "OTPD_NCMACHINE", "nType", machine.nType);
    ReadInt(app, "OTPD_NCMACHINE", "nDataFormat", machine.nDataFormat);
    ReadDouble(app, "OTPD_NCMACHINE", "dPrecision", machine.dPrecision);
    ReadEmbroidery(app, embroidery);
    ReadInt(app, "OTPD_SCHIFFLI", "nType", schiffli.nType);
    ReadInt(app, "OTPD_SCHIFFLI", "nRatio", schiffli.nRatio);
    ReadDouble(app, "OTPD_SCHIFFLI", "NeedleSpace", schiffli.NeedleSpace);
    ReadQuilting(app, quilting);
}
