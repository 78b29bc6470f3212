// Schiffli needle patterns: which needles of the machine's long needle row
// take part, as a repeat of n neighbouring needles whose chosen needles are
// active in every group, and the list of patterns a design refers to by index.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CArchive;
class CProfileAccess;

struct NeedlePattern {
    static constexpr int kNeedles = 1008;     // needles 0..1007 in bytes 0..125
    static constexpr int kIdBytes = 128;
    static constexpr int kCodeByte = 126;     // the pattern's code ("ATC" number)
    static constexpr int kSpareByte = 127;    // carried along
    static constexpr int kMaxRatio = 24;

    CString sName;
    int nRatio = 0;  // repeat in needles; 0: no needle active
    BYTE ID[kIdBytes] = {};
};

void MakeDefaultPattern(NeedlePattern& p);
void MakeEmptyPattern(NeedlePattern& p);
void MakeFormatDefault(NeedlePattern& p, int format);
void MakePatternFromCode(NeedlePattern& p, int code);
// 1, or 0 (the default pattern left) for a preset outside 0..9.
int MakePresetPattern(NeedlePattern& p, int preset);
int GetPresetNeedle(int preset);
int GetPresetRepeat(int preset);

int GetNeedleCount(int shortTable);
int SetNeedle(NeedlePattern& p, int needle, int on);
int TestNeedle(const NeedlePattern& p, int needle);
int FirstActiveNeedle(const NeedlePattern& p);
int CountActiveNeedles(const NeedlePattern& p);
// The 1-based active needles of the first group joined by ","; its length.
int FormatActiveNeedles(const NeedlePattern& p, CString& text);
int RepeatPattern(NeedlePattern& p);
void RepeatFrom(NeedlePattern& p, int start);

// Code c = n(n-1)/2 + k names repeat n with active needle k (1..n).
int DecodeCode(int code, int& n, int& k0);
CString CodeName(int code);
CString PatternCodeName(const NeedlePattern& p);

class NeedlePatternList {
public:
    static constexpr int kMaxProfileCount = 255;  // rows of the needle table

    int bRegular = 1;
    int i0 = 0;
    std::vector<NeedlePattern> patterns;

    int GetCount() const { return static_cast<int>(patterns.size()); }
    // Null outside 0..count-1.
    const NeedlePattern* GetPattern(int i) const;

    void Reset();
    void RemoveAll() { patterns.clear(); }
    void Assign(const NeedlePatternList& other);
    // The design-file block; loading fails with a clear archive error (and
    // leaves the list as it was) on an unknown version or a count larger
    // than the bytes left.
    void Serialize(CArchive& ar);
    void WriteProfile(CProfileAccess& app) const;
    void ReadProfile(CProfileAccess& app);

    int RepeatAll();
    // answers[i] for every pattern; 0 for an empty list.
    int ComputeCodes(int start, std::vector<int>& answers) const;
    int AssignMissingCodes();
    void LoadNeedleFileRecords(const BYTE (*records)[NeedlePattern::kIdBytes], int count);
    // rows: 99 texts of 946 characters; words: 99 words (negative: no row).
    void LoadNeedleTextTable(const char* const* rows, const int* words);
    int EnsureEmptyHead(int fix, int insert);
};

// The drawing side's working copy: a head pattern, then the stored ones.
// Answers the largest repeat, at least 1.
int BuildWorkingCopy(const NeedlePatternList& source, NeedlePatternList& target, int format);
