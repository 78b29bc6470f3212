/*
 * Turns string-table ids and file-type codes into the texts shown in menus and file dialogs, and
 * turns such texts and paths back into codes. The table kFileTypes is the centre: extension,
 * display name and category are looked up there by code, and filter entries are put together from
 * the first two. The reverse lookups build the same texts again and compare them, so they work
 * only while the string table's language and g_bDesignFilterWithSibling are as they were when the
 * text was made.
 */
#include "foundation/restext.h"

#include <cstring>
#include <initializer_list>
#include "machine/outputparams.h"
#include "platform/base/collections.h"
#include "platform/base/langid.h"
#include "platform/base/stringtable.h"

int g_bDesignFilterWithSibling = 0;

CString LoadResString(UINT id, int part) {
    const char* s = FindResourceString(id);
    CString text(s ? s : "");
    if (part == 1 || part == 2) {
        // With "A\nB" the break is at 1, so part 1 is Left(1) = "A" and part 2 is Mid(2) = "B".
        // Without a break both fall through to the whole text.
        int nl = text.Find('\n');
        if (nl >= 0) return part == 1 ? text.Left(nl) : text.Mid(nl + 1);
    }
    return text;
}

bool FormatResString1(CString& text, UINT id) {
    const char* s = FindResourceString(id);
    // An empty resource text counts as missing too. The result is built in a copy because text is
    // both the value to insert and the output, and must survive a failure.
    if (!s || !*s) return false;
    CString result(s);
    result.Replace("%1", text.c_str());
    text = result;
    return true;
}

void StripAccelerator(CString& text) {
    int tab = text.Find('\t');
    if (tab >= 0) text = text.Left(tab);
}

// Removes the first "&", together with the brackets around it if there are some. In "Save(&S)" the
// "&" is at 5, "(" at 4 and ")" at 7, so 4 characters go and "Save" stays; in "&Open" start and
// last are both 0 and one character goes.
void RemoveMnemonic(CString& text) {
    int amp = text.Find('&');
    if (amp < 0) return;
    int start = text.Left(amp).ReverseFind('(');
    if (start < 0) start = amp;
    int close = text.Find(')', amp + 1);
    int last = close >= 0 ? close : amp;
    text.Delete(start, last - start + 1);
}

namespace {

// Dispatcher categories of the machine files.
constexpr int kCategoryEmbroidery = 0;
constexpr int kCategoryQuilting = 10;
constexpr int kCategorySchiffli = 11;

struct FileType {
    int code;
    const char* ext;
    UINT nameId;       // 0: the literal name below
    const char* name;  // literal display name
    int category;
};

// Order matters where an extension occurs more than once, because GetFileTypeFromPath takes the
// first matching row. A row with neither nameId nor name needs its own branch in GetFileTypeName,
// as PEX has, or a null name would reach CString.
constexpr FileType kFileTypes[] = {
    {kFileDesign, "HVD", 4085, nullptr, 1},
    {kFileDXF, "DXF", 4092, nullptr, 4},
    {kFileWMF, "WMF", 4093, nullptr, 5},
    {kFileEMF, "EMF", 4094, nullptr, 5},
    {kFilePLT, "PLT", 4397, nullptr, 4},
    // The older designs have no extension; the merge dialog and the
    // requests of other programs name them by code. The segment design
    // (201) is read by the readers of category 2, the segment archive (200)
    // and the five-byte stream (205) by those of category 3.
    {200, "", 4416, nullptr, 3},
    {201, "", 4415, nullptr, 2},
    {205, "", 4417, nullptr, 3},
    {kFileBMP, "BMP", 0, "Windows Bitmap (BMP)", 6},
    {kFileGIF, "GIF", 0, "CompuServe (GIF)", 6},
    {kFilePCX, "PCX", 0, "PaintBrush (PCX)", 6},
    {kFileTGA, "TGA", 0, "Targa Bitmap (TGA)", 6},
    {kFileTIF, "TIF", 0, "TIFF Bitmap (TIF)", 6},
    {kFileJPG, "JPG", 0, "JPEG Bitmap (JPG)", 6},
    {kFileNC, "NC", 4292, nullptr, kCategoryQuilting},
    {kFileDAT, "DAT", 4293, nullptr, kCategoryQuilting},
    {kFilePEX, "PEX", 0, nullptr, kCategoryQuilting},  // name joined from two texts
    {kFileZRT, "ZRT", 4364, nullptr, kCategoryQuilting},
    {kFilePLD, "PLD", 4398, nullptr, kCategoryQuilting},
    {kFileDST, "DST", 4087, nullptr, kCategoryEmbroidery},
    // Further machine formats, named by their extension. The schiffli
    // formats 2104, 2106 and 2111 are DAT files too; the path gives 2001.
    {2201, "DSB", 0, "DSB", kCategoryEmbroidery},
    {2202, "DSZ", 0, "DSZ", kCategoryEmbroidery},
    {2206, "EXP", 0, "EXP", kCategoryEmbroidery},
    {2207, "REC", 0, "REC", kCategoryEmbroidery},
    {2208, "ARC", 0, "ARC", kCategoryEmbroidery},
    {2209, "E80", 0, "E80", kCategoryEmbroidery},
    {2210, "E00", 0, "E00", kCategoryEmbroidery},
    {2100, "PAT", 0, "PAT", kCategorySchiffli},
    {2101, "SAS", 0, "SAS", kCategorySchiffli},
    {2102, "DP", 0, "DP", kCategorySchiffli},
    {2103, "F1", 0, "F1", kCategorySchiffli},
    {2104, "DAT", 0, "DAT", kCategorySchiffli},
    {2105, "MST", 0, "MST", kCategorySchiffli},
    {2106, "DAT", 0, "DAT", kCategorySchiffli},
    {2107, "CAP", 0, "CAP", kCategorySchiffli},
    {2109, "MIC", 0, "MIC", kCategorySchiffli},
    {2110, "MIG", 0, "MIG", kCategorySchiffli},
    {2111, "DAT", 0, "DAT", kCategorySchiffli},
    {2112, "PLS", 0, "PLS", kCategorySchiffli},
};

// The result points into the constant table, so it stays valid and is not to be freed; null means
// an unknown code.
const FileType* FindType(int code) {
    for (const auto& t : kFileTypes)
        if (t.code == code) return &t;
    return nullptr;
}

// Unknown types and those with an empty extension both get "*.*".
CString Pattern(int type) {
    CString ext = GetFileTypeFilter(type);
    return ext.IsEmpty() ? CString("*.*") : "*." + ext;
}

}  // namespace

CString GetFileTypeFilter(int type) {
    // Callers put "*." in front, which is why the first extension lacks it: the finished pattern
    // reads "*.HVD; *.KVD".
    if (type == kFileDesign && g_bDesignFilterWithSibling) return "HVD; *.KVD";
    const FileType* t = FindType(type);
    return t ? t->ext : "";
}

// Only the text after the last dot counts, in either case. A dot in a folder name does no harm:
// "a.b\file" yields "B\FILE", which matches no row, and the result is -1.
int GetFileTypeFromPath(const char* path) {
    if (!path) return -1;
    const char* dot = std::strrchr(path, '.');
    if (!dot) return -1;
    CString ext(dot + 1);
    ext.MakeUpper();
    static constexpr struct {
        const char* ext;
        int code;
    } kByExt[] = {{"HVD", 0},     {"KVD", 0},     {"DST", 2200},  {"DXF", 202},   {"WMF", 203},
                  {"EMF", 204},   {"PLT", 206},   {"BMP", 1000},  {"GIF", 1001},  {"PCX", 1002},
                  {"TGA", 1003},  {"TIF", 1004},  {"JPG", 1005},  {"PEX", 2002}};
    // This table goes first and also holds KVD, which has no row of its own in kFileTypes and
    // shares code 0 with HVD.
    for (const auto& e : kByExt)
        if (ext == e.ext) return e.code;
    // Machine formats of the file-type table; the first code of an extension
    // wins (DAT gives 2001).
    for (const auto& t : kFileTypes)
        if (GetFormatMachineKind(t.code) >= 0 && ext == t.ext) return t.code;
    return -1;
}

// The comparison is exact: ext must come in capitals and without its dot.
bool IsIconFileExt(const char* ext) {
    if (!ext) return false;
    return std::strcmp(ext, "DIB") == 0 || std::strcmp(ext, "ICO") == 0 || std::strcmp(ext, "CUR") == 0;
}

CString GetFileTypeName(int type) {
    if (type == kFilePEX) {
        CString name = LoadResString(4371, 0);
        // The two parts are joined without a space on a Chinese system. The system's default
        // language decides this, not the language of the loaded texts.
        if (!IsChineseLangID(GetSystemDefaultLangID())) name += " ";
        return name + LoadResString(4294, 0);
    }
    const FileType* t = FindType(type);
    if (!t) return "";
    return t->nameId ? LoadResString(t->nameId, 0) : CString(t->name);
}

CString GetFileTypeFilterEntry(int type, bool withoutPattern) {
    CString pattern = Pattern(type);
    CString entry = "(" + pattern + ")" + " " + GetFileTypeName(type);
    if (!withoutPattern) entry += "|" + pattern;
    return entry;
}

CString GetFileTypeFilterText(int type) {
    CString ext = GetFileTypeFilter(type);
    // A type without an extension shows its bare name here, whereas GetFileTypeFilterEntry would
    // give it "(*.*)".
    if (ext.IsEmpty()) return GetFileTypeName(type);
    return "(*." + ext + ")" + " " + GetFileTypeName(type);
}

int FilterEntryToTypeCode(const char* entry) {
    if (!entry || !*entry) return -1;
    static constexpr int kOrder[] = {0, 2002, 2200, 202, 203, 204, 206, 1000, 1001, 1002, 1003, 1004, 1005};
    for (int code : kOrder)
        if (GetFileTypeFilterEntry(code, false) == entry) return code;
    return -1;
}

// Steps over two bars per entry. For index 1 of "A|*.a|B|*.b||" the first round moves p to "B" and
// the second returns "B|*.b". An entry whose pattern has no closing bar is not returned, and an
// index past the end gives an empty text.
CString GetFilterEntry(const char* filter, int index) {
    if (!filter || index < 0) return "";
    const char* p = filter;
    for (int i = 0;; ++i) {
        if (!*p) return "";
        const char* bar1 = std::strchr(p, '|');
        if (!bar1) return "";
        const char* bar2 = std::strchr(bar1 + 1, '|');
        if (!bar2) return "";
        if (i == index) return CString(p, static_cast<int>(bar2 - p));
        p = bar2 + 1;
        if (*p == '|') return "";  // "||" ends the filter
    }
}

CString GetFilterExtension(const char* filter, int index) {
    CString entry = GetFilterEntry(filter, index);
    // The last dot lies in the pattern part, so of several patterns the last one counts: "*.HVD;
    // *.KVD" gives "KVD".
    int dot = entry.ReverseFind('.');
    return dot >= 0 ? entry.Mid(dot + 1) : CString();
}

// The schiffli kind adds nothing. MachineFilterToTypeCode knows the same two texts, so a new kind
// has to be added in both.
void AddMachineFileFilter(int machineKind, CStringArray& filters) {
    if (machineKind == kMachineEmbroidery) filters.Add(GetFileTypeFilterText(kFileDST));
    else if (machineKind == kMachineQuilting) filters.Add(GetFileTypeFilterText(kFilePEX));
}

int MachineFilterToTypeCode(const char* text) {
    if (!text) return -1;
    if (GetFileTypeFilterText(kFilePEX) == text) return kFilePEX;
    if (GetFileTypeFilterText(kFileDST) == text) return kFileDST;
    return -1;
}

int GetFileTypeCategory(int type, void** outPointer, int* machineKind) {
    if (outPointer) *outPointer = nullptr;
    const FileType* t = FindType(type);
    // Both outputs are written for unknown types as well, so callers never read stale values.
    if (machineKind) *machineKind = t ? GetFormatMachineKind(type) : -1;
    return t ? t->category : -1;
}

// The flag matters for format 2200 alone, where any value but 0 rejects every code. Code 51 passes
// for 2100 but not for 2103.
bool IsCodeSupportedByFormat(int format, BYTE code, int flag) {
    auto in = [code](std::initializer_list<int> codes) {
        for (int c : codes)
            if (c == code) return true;
        return false;
    };
    switch (format) {
    case 2100: return in({15, 51, 255});
    case 2103:
    case 2109:
    case 2110:
    case 2111: return in({15, 255});
    case 2200: return flag == 0 && in({15, 51, 54, 55, 56, 57, 83, 255});
    default: return false;
    }
}

bool IsSelectedOutputFormat(int format) {
    switch (format) {
    case 2105:
    case 2106:
    case 2107:
    case 2202:
    case 2205:
    case 2206: return true;
    default: return false;
    }
}

CString GetMachineKindName(int machineKind) {
    switch (machineKind) {
    case kMachineEmbroidery: return LoadResString(4284, 1);
    case kMachineSchiffli: return LoadResString(4285, 1);
    case kMachineQuilting: return LoadResString(4286, 1);
    default: return LoadResString(4283, 1);
    }
}

// The order must match the numbers in GetQuiltMachineTypeName: position 0 is type 0 and position 1
// is type 1.
void GetQuiltMachineTypeNames(CStringArray& names) {
    names.Add(LoadResString(4414, 0));
    names.Add(LoadResString(4412, 0));
}

CString GetQuiltMachineTypeName(int type) {
    switch (type) {
    case 0: return LoadResString(4414, 0);
    case 1: return LoadResString(4412, 0);
    default: return LoadResString(4283, 0);
    }
}

CString GetPaperSizeName(int paperSize) {
    static constexpr const char* kNames[] = {"A00", "A0", "A1", "A2", "A3", "A4"};
    // The list starts with A00, so the number is one above the A size: 5 is "A4".
    if (paperSize >= 0 && paperSize < 6) return kNames[paperSize];
    if (paperSize == 6) return LoadResString(2041, 1);
    return "";
}

namespace {
// Code page 936 (GBK): lead bytes 0x81-0xFE; trail bytes 0x40-0x7E, 0x80-0xFE.
bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsGbkTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }
}  // namespace

// On success index rests on the character's last byte, so a loop's own ++index reaches the next
// one. The bytes B4 F2 give 0xB4 × 256 + 0xF2 = 0xB4F2. On failure index and ch keep their values.
bool GetMbcsCharAt(const CString& text, int& index, UINT& ch) {
    // An index outside the text would read beyond it; it fails like an empty text.
    if (text.IsEmpty() || index < 0 || index >= text.GetLength()) return false;
    // Where char is signed, bytes from 0x80 up would be negative and miss the lead range without
    // this cast.
    auto lead = static_cast<unsigned char>(text[index]);
    if (!IsGbkLead(lead)) {
        ch = lead;
        return true;
    }
    if (index + 1 >= text.GetLength()) return false;
    auto trail = static_cast<unsigned char>(text[index + 1]);
    if (!IsGbkTrail(trail) && !IsGbkLead(trail)) return false;
    ch = lead * 256u + trail;
    ++index;
    return true;
}
