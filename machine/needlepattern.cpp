/*
 * Builds, names, stores and converts needle patterns. A pattern is a bitmap over the needle row,
 * made by repeating a first group of nRatio needles, followed by a code byte and a spare byte.
 * Codes 1 to 99 number the pairs of group size and active needle, and DecodeCode, CodeName and
 * ComputeCodes share that numbering. Code that changes a group sets nRatio and the group's bits
 * first and then calls RepeatPattern to fill the row. The lists add archive and profile storage,
 * loading from needle tables and the empty pattern at the head.
 */
#include "machine/needlepattern.h"

#include <algorithm>
#include <cstring>

#include "foundation/profileaccess.h"
#include "foundation/recordio.h"
#include "platform/base/archive.h"

namespace {
constexpr int kBitmapBytes = NeedlePattern::kNeedles / 8;  // 126
constexpr int kMaxCode = 99;
constexpr int kNoCode = 100;  // codes from 100 on: none assigned
constexpr int kPresetCount = 10;
constexpr int kTableRows = 99;
constexpr int kTableNeedles = 896;
constexpr int kTableRowLength = 946;
constexpr int kShortTableNeedles = 512;
constexpr char kSection[] = "OTPD_SCHIFFLI";
// A stored pattern takes at least a length byte, the repeat and the ID bytes.
constexpr UINT kMinStoredPattern = 1 + 4 + NeedlePattern::kIdBytes;

struct Preset {
    const char* name;
    int repeat;
    int needle;  // 1-based active needle of the group
};
constexpr Preset kPresets[kPresetCount] = {
    {"4/4", 1, 1},  {"8/4", 2, 1},  {"8/4", 2, 2},  {"12/4", 3, 1}, {"12/4", 3, 2},
    {"12/4", 3, 3}, {"16/4", 4, 1}, {"16/4", 4, 2}, {"16/4", 4, 3}, {"16/4", 4, 4},
};

void ClearBitmap(NeedlePattern& p) { std::memset(p.ID, 0, kBitmapBytes); }

// The archive and profile readers store nRatio as they find it, so it is limited here before it
// serves as a step width.
void ClampRatio(NeedlePattern& p) { p.nRatio = std::clamp(p.nRatio, 0, NeedlePattern::kMaxRatio); }

// The pattern of a decoded code: its name, repeat and one active needle,
// repeated over the row.
void BuildFromCode(NeedlePattern& p, int code, int n, int k0) {
    p.sName = CodeName(code);
    p.nRatio = n;
    ClearBitmap(p);
    SetNeedle(p, k0, 1);
    RepeatPattern(p);
}

CString PatternKey(int i, const char* field) {
    CString key;
    key.Format("npList[%d].%s", i, field);
    return key;
}

CString IdKey(int i, int j) {
    CString key;
    key.Format("npList[%d].ID[%d]", i, j);
    return key;
}
}  // namespace

void MakeDefaultPattern(NeedlePattern& p) {
    p.sName = "4/4";
    p.nRatio = 1;
    // This fills the code byte as well; 0xFF is above 99 and so counts as no code, which
    // AssignMissingCodes can fill in later.
    std::memset(p.ID, 0xFF, sizeof p.ID);
}

void MakeEmptyPattern(NeedlePattern& p) {
    p.sName = "Null";
    p.nRatio = 0;
    std::memset(p.ID, 0, sizeof p.ID);
}

void MakeFormatDefault(NeedlePattern& p, int format) {
    if (format == 2100 || format == 2105) MakeEmptyPattern(p);
    else MakeDefaultPattern(p);
}

void MakePatternFromCode(NeedlePattern& p, int code) {
    if (code < 1 || code > kMaxCode) MakeDefaultPattern(p);
    int n = 0, k0 = 0;
    if (!DecodeCode(code, n, k0)) {
        MakeDefaultPattern(p);
        return;
    }
    std::memset(p.ID, 0, sizeof p.ID);
    p.ID[NeedlePattern::kCodeByte] = static_cast<BYTE>(code);
    BuildFromCode(p, code, n, k0);
}

// On an unknown preset the answer is 0, but p still holds the default pattern.
int MakePresetPattern(NeedlePattern& p, int preset) {
    MakeDefaultPattern(p);
    if (preset < 0 || preset >= kPresetCount) return 0;
    const Preset& t = kPresets[preset];
    p.sName = t.name;
    p.nRatio = t.repeat;
    // The default has all needles on, so the group's other needles must be switched off
    // explicitly. Preset 4 has group size 3 and needle 2, which leaves the middle needle of each
    // group on.
    for (int i = 0; i < t.repeat; ++i) SetNeedle(p, i, i == t.needle - 1);
    RepeatPattern(p);
    return 1;
}

int GetPresetNeedle(int preset) { return preset >= 0 && preset < kPresetCount ? kPresets[preset].needle : -1; }

int GetPresetRepeat(int preset) { return preset >= 1 && preset < kPresetCount ? kPresets[preset].repeat : 1; }

int GetNeedleCount(int shortTable) { return shortTable ? kShortTableNeedles : NeedlePattern::kNeedles; }

// The lowest bit of a byte is its first needle: needle 10 is bit 2 of byte 1. The range check also
// keeps writes off the code and spare bytes behind the bitmap.
int SetNeedle(NeedlePattern& p, int needle, int on) {
    if (needle < 0 || needle >= NeedlePattern::kNeedles) return 0;
    const BYTE bit = static_cast<BYTE>(1u << (needle % 8));
    BYTE& b = p.ID[needle / 8];
    b = on ? static_cast<BYTE>(b | bit) : static_cast<BYTE>(b & ~bit);
    return 1;
}

// A needle outside the row reads as off; RepeatFrom relies on this when it looks back past the
// start of the row.
int TestNeedle(const NeedlePattern& p, int needle) {
    if (needle < 0 || needle >= NeedlePattern::kNeedles) return 0;
    return (p.ID[needle / 8] >> (needle % 8)) & 1;
}

int FirstActiveNeedle(const NeedlePattern& p) {
    // The first group is enough because the others repeat it. The second bound is needed as nRatio
    // may not have been limited yet.
    for (int d = 0; d < p.nRatio && d < NeedlePattern::kNeedles; ++d)
        if (TestNeedle(p, d)) return d;
    return -1;
}

int CountActiveNeedles(const NeedlePattern& p) {
    int n = 0;
    for (int d = 0; d < p.nRatio && d < NeedlePattern::kNeedles; ++d) n += TestNeedle(p, d);
    return n;
}

// Lists the first group with needles counted from 1: bits 0 and 2 give "1,3". The answer is the
// text length, so 0 means no active needle.
int FormatActiveNeedles(const NeedlePattern& p, CString& text) {
    text.Empty();
    for (int d = 0; d < p.nRatio && d < NeedlePattern::kNeedles; ++d) {
        if (!TestNeedle(p, d)) continue;
        CString n;
        n.Format("%d", d + 1);
        if (!text.IsEmpty()) text += ",";
        text += n;
    }
    return text.GetLength();
}

int RepeatPattern(NeedlePattern& p) {
    ClampRatio(p);
    // A step of 0 would keep the loop below from ending.
    if (p.nRatio == 0) {
        ClearBitmap(p);
        return 1;
    }
    // Each group is copied from the one before it, which was itself just written, so the groups
    // must be filled in ascending order. The last group is cut off at the end of the row.
    for (int b = p.nRatio; b < NeedlePattern::kNeedles; b += p.nRatio)
        for (int i = 0; i < p.nRatio && b + i < NeedlePattern::kNeedles; ++i)
            SetNeedle(p, b + i, TestNeedle(p, b + i - p.nRatio));
    return 1;
}

// Replaces the needles from start on and leaves those below as they are. The source is a fully
// repeated copy, so irregular needles past the first group do not spread.
void RepeatFrom(NeedlePattern& p, int start) {
    ClampRatio(p);
    NeedlePattern copy = p;
    RepeatPattern(copy);
    for (int d = std::max(start, 0); d < NeedlePattern::kNeedles; ++d)
        SetNeedle(p, d, TestNeedle(copy, d - p.nRatio));
}

// Group size r owns r codes, starting at r(r-1)/2+1: size 1 has code 1, size 2 has 2 and 3, size 3
// has 4 to 6. Code 8 falls in size 4, which starts at 7, so n is 4 and k0 is 1. Code 0 succeeds
// with n 0; a code out of range gives k0 -1.
int DecodeCode(int code, int& n, int& k0) {
    n = 0;
    k0 = 0;
    if (code == 0) return 1;
    if (code < 1 || code > kMaxCode) {
        k0 = -1;
        return 0;
    }
    for (int r = 1; r <= kMaxCode; ++r) {
        const int first = r * (r - 1) / 2 + 1;
        const int next = r * (r + 1) / 2 + 1;
        if (next > code) {
            n = r;
            k0 = code - first;
            return 1;
        }
    }
    k0 = -1;
    return 0;
}

// Code 8 gives "16/4_2"; a code outside 0 to 99 gives an empty name.
CString CodeName(int code) {
    int n = 0, k0 = 0;
    if (!DecodeCode(code, n, k0)) return "";
    CString name;
    name.Format("%d/4_%d", 4 * n, n > 0 ? k0 + 1 : k0);
    return name;
}

CString PatternCodeName(const NeedlePattern& p) { return CodeName(p.ID[NeedlePattern::kCodeByte]); }

// The pointer goes into the vector, so adding, removing or reloading patterns can invalidate it.
const NeedlePattern* NeedlePatternList::GetPattern(int i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return &patterns[static_cast<size_t>(i)];
}

void NeedlePatternList::Reset() {
    bRegular = 1;
    i0 = 0;
    patterns.clear();
}

void NeedlePatternList::Assign(const NeedlePatternList& other) {
    if (&other == this) return;
    bRegular = other.bRegular;
    i0 = other.i0;
    patterns = other.patterns;
}

void NeedlePatternList::Serialize(CArchive& ar) {
    RecordIO io(ar, "NeedlePatternList");
    io.Version0();
    if (ar.IsStoring()) {
        ar << bRegular << i0 << GetCount();
        for (NeedlePattern& p : patterns) {
            ar << p.sName << p.nRatio;
            ar.Write(p.ID, sizeof p.ID);
        }
        return;
    }
    int regular = 0, start = 0, count = 0;
    ar >> regular >> start >> count;
    // Loading fills a local list first; an exception on a short archive leaves the present
    // patterns and settings untouched.
    std::vector<NeedlePattern> loaded;
    if (count > 0) {
        ar.CheckCount(static_cast<ULONGLONG>(count), kMinStoredPattern);
        loaded.resize(static_cast<size_t>(count));
        for (NeedlePattern& p : loaded) {
            ar >> p.sName >> p.nRatio;
            if (ar.Read(p.ID, sizeof p.ID) != sizeof p.ID)
                AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, "NeedlePatternList");
        }
    }
    bRegular = regular;
    i0 = start;
    patterns = std::move(loaded);
}

void NeedlePatternList::WriteProfile(CProfileAccess& app) const {
    app.WriteProfileIntText(kSection, "npList_bRegular", bRegular);
    app.WriteProfileIntText(kSection, "npList_i0", i0);
    // The limited count is what gets stored, so the reader does not ask for entries that were not
    // written.
    const int count = std::min(GetCount(), kMaxProfileCount);
    app.WriteProfileIntText(kSection, "npList_Count", count);
    for (int i = 0; i < count; ++i) {
        const NeedlePattern& p = patterns[static_cast<size_t>(i)];
        app.WriteProfileText(kSection, PatternKey(i, "sName"), p.sName);
        app.WriteProfileIntText(kSection, PatternKey(i, "nRatio"), p.nRatio);
        for (int j = 0; j < NeedlePattern::kIdBytes; ++j) app.WriteProfileIntText(kSection, IdKey(i, j), p.ID[j]);
    }
}

void NeedlePatternList::ReadProfile(CProfileAccess& app) {
    // A missing entry keeps the present value of the two settings, whereas the patterns are
    // replaced in full, with none when the count is missing.
    bRegular = app.GetProfileIntText(kSection, "npList_bRegular", bRegular);
    i0 = app.GetProfileIntText(kSection, "npList_i0", i0);
    patterns.clear();
    const int count = std::clamp(app.GetProfileIntText(kSection, "npList_Count", 0), 0, kMaxProfileCount);
    patterns.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        NeedlePattern& p = patterns[static_cast<size_t>(i)];
        p.sName = app.GetProfileText(kSection, PatternKey(i, "sName"), "");
        p.nRatio = app.GetProfileIntText(kSection, PatternKey(i, "nRatio"), 1);
        for (int j = 0; j < NeedlePattern::kIdBytes; ++j)
            p.ID[j] = static_cast<BYTE>(app.GetProfileIntText(kSection, IdKey(i, j), 0));
    }
}

int NeedlePatternList::RepeatAll() {
    if (patterns.empty()) return 0;
    for (NeedlePattern& p : patterns) RepeatPattern(p);
    return 1;
}

// Proposes a code for each pattern from start on, from its group size and first active needle; the
// patterns are not changed. Earlier entries and empty groups get 0.
int NeedlePatternList::ComputeCodes(int start, std::vector<int>& answers) const {
    answers.assign(patterns.size(), 0);
    if (patterns.empty()) return 0;
    for (int i = 0; i < GetCount(); ++i) {
        const NeedlePattern& p = patterns[static_cast<size_t>(i)];
        if (i < start || p.nRatio < 1) continue;
        const int k0 = std::max(FirstActiveNeedle(p), 0);
        int code = 0;
        // Here first runs through the starting codes 1, 2, 4, 7 and so on. Size 3 with its second
        // needle active gives 4 + 1 = 5. Size 15 would start at 106, so from there on the answer
        // stays 0.
        for (int j = 1, first = 1;; first += j, ++j) {
            if (first > kMaxCode) break;
            if (j == p.nRatio) {
                code = first + k0;
                break;
            }
        }
        if (code > 0) {
            for (int m = std::max(start, 0); m < i;) {
                if (answers[static_cast<size_t>(m)] == code) {
                    ++code;
                    // The raised code may equal an answer already passed, so the scan starts over.
                    // Three patterns that all come to 5 get 5, 6 and 7.
                    m = std::max(start, 0);
                } else {
                    ++m;
                }
            }
        }
        answers[static_cast<size_t>(i)] = code;
    }
    return 1;
}

int NeedlePatternList::AssignMissingCodes() {
    std::vector<int> answers;
    ComputeCodes(0, answers);
    // Codes below 100 are kept; just the patterns without one take the computed answer.
    for (size_t i = 0; i < patterns.size(); ++i)
        if (patterns[i].ID[NeedlePattern::kCodeByte] >= kNoCode)
            patterns[i].ID[NeedlePattern::kCodeByte] = static_cast<BYTE>(answers[i]);
    return 1;
}

void NeedlePatternList::LoadNeedleFileRecords(const BYTE (*records)[NeedlePattern::kIdBytes], int count) {
    patterns.clear();
    for (int r = 0; r < count; ++r) {
        const BYTE* rec = records[r];
        NeedlePattern p;
        p.sName.Format("%d/4", 4 * (rec[0] * 256 + rec[1]));
        p.nRatio = rec[1];
        std::memcpy(p.ID, rec + 2, kBitmapBytes);
        p.ID[NeedlePattern::kCodeByte] = 0xFF;
        p.ID[NeedlePattern::kSpareByte] = 0xFF;
        // No needle lies beyond this start, so the call changes no bits and just limits nRatio.
        RepeatFrom(p, NeedlePattern::kNeedles);
        // Code 0 marks an empty first record as the head; the other records keep 0xFF until codes
        // are assigned.
        if (r == 0 && p.nRatio == 0) p.ID[NeedlePattern::kCodeByte] = 0;
        CString active;
        if (p.nRatio > 1 && FormatActiveNeedles(p, active) > 0) p.sName += "_" + active;
        patterns.push_back(p);
    }
}

void NeedlePatternList::LoadNeedleTextTable(const char* const* rows, const int* words) {
    patterns.clear();
    for (int r = 0; r < kTableRows; ++r) {
        // Skipped rows leave no gap in the list, yet the code still follows the row number, so a
        // pattern's position and its code can differ.
        if (words[r] < 0 || !rows[r]) continue;
        const char* row = rows[r];
        // The length is bounded because a full row need not end in a zero byte.
        const int len = static_cast<int>(strnlen(row, kTableRowLength));
        NeedlePattern p;
        MakeDefaultPattern(p);
        ClearBitmap(p);
        p.ID[NeedlePattern::kCodeByte] = static_cast<BYTE>(r + 1);
        p.ID[NeedlePattern::kSpareByte] = 0xFF;
        for (int j = 0; j < kTableNeedles && j < len; ++j)
            if (row[j] == '|') SetNeedle(p, j, 1);
        RepeatFrom(p, kTableNeedles);
        // The characters behind the 896 needle marks, up to 50 of them, hold the name.
        CString name = len > kTableNeedles ? CString(row + kTableNeedles, len - kTableNeedles) : CString();
        name.Trim();
        p.sName = name;
        // Finds the group size that DecodeCode would give for code r + 1: for code 5 the sums 1
        // and 3 are too small and 6 is enough, so n is 3.
        int n = 1;
        while (n * (n + 1) / 2 < r + 1) ++n;
        p.nRatio = n;
        patterns.push_back(p);
    }
}

// Answers 1 when the list already began with an empty pattern and 0 when it did not, even if one
// has just been inserted.
int NeedlePatternList::EnsureEmptyHead(int fix, int insert) {
    if (!patterns.empty()) {
        NeedlePattern& first = patterns.front();
        if (first.nRatio == 0) {
            if (fix) std::memset(first.ID, 0, NeedlePattern::kCodeByte + 1);
            return 1;
        }
        const bool bitmapEmpty = std::all_of(first.ID, first.ID + kBitmapBytes, [](BYTE b) { return b == 0; });
        // A pattern with a group size still counts as the empty head when no needle is on and its
        // code is 0.
        if (bitmapEmpty && first.ID[NeedlePattern::kCodeByte] == 0) {
            if (fix) {
                first.sName = "Null";
                first.nRatio = 0;
            }
            return 1;
        }
    }
    if (insert) {
        NeedlePattern head;
        MakeEmptyPattern(head);
        patterns.insert(patterns.begin(), head);
    }
    return 0;
}

int BuildWorkingCopy(const NeedlePatternList& source, NeedlePatternList& target, int format) {
    target.Assign(source);
    NeedlePattern head;
    MakeFormatDefault(head, format);
    // The added head moves the copied patterns up by one: source pattern 0 is target pattern 1.
    target.patterns.insert(target.patterns.begin(), head);
    if (format == 2105) {
        for (NeedlePattern& p : target.patterns) {
            // The code is saved first because the code byte is overwritten before the pattern is
            // rebuilt from it. Patterns with a code of 100 or more keep their own bitmap.
            const int code = p.ID[NeedlePattern::kCodeByte];
            int n = 0, k0 = 0;
            if (code >= 1 && code <= kMaxCode && DecodeCode(code, n, k0)) {
                p.ID[NeedlePattern::kCodeByte] = 0xFF;
                p.ID[NeedlePattern::kSpareByte] = 0xFF;
                BuildFromCode(p, code, n, k0);
            } else if (code == 0) {
                p.sName = "4/4_1";
                p.nRatio = 1;
                std::memset(p.ID, 0xFF, kBitmapBytes);
                p.ID[NeedlePattern::kCodeByte] = 0;
                p.ID[NeedlePattern::kSpareByte] = 0xFF;
            }
        }
    }
    int widest = 1;
    for (NeedlePattern& p : target.patterns) {
        // Raises empty groups in the copy to 1, so group sizes and the returned widest one are at
        // least 1; the source keeps its values.
        if (p.nRatio < 1) p.nRatio = 1;
        widest = std::max(widest, p.nRatio);
    }
    return widest;
}
