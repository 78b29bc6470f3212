/*
 * Fills, converts, copies and stores the print settings record together with its process sheets
 * and per-colour stitch list. SetDefaults builds a fresh record from string resources and the
 * installed font families; GetItemText then turns one item, or one entry of the colour list, into
 * a printable line. Binary storage goes through Serialize, where one sequence of field calls
 * serves both reading and writing and the version word decides which fields are present. Profile
 * and set-file storage goes through lists that pair a key with a pointer to the field, so reading
 * and writing share one table. The profile and set-file loads recompute the font indices and the
 * selection count, which have no keys, and then bound the template, column count and scale.
 */
#include "print/printparams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/recordio.h"
#include "foundation/units.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "view/drawingview.h"
#include "foundation/restext.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"

namespace {

constexpr UINT kIdFaceTitle = 2037;  // then content, page head, page foot
constexpr UINT kIdAll = 134;
constexpr UINT kIdColourChanges = 4130;
constexpr UINT kIdColours = 4069;
constexpr UINT kIdSequins = 4380;
constexpr UINT kIdUserDefined = 4084;
// Items 22 to 28 are the sequin lines: 22 stands for all of them and 23 to 28 are numbered 1 to 6.
// Items 29 to 34 are the user-defined ones, also numbered 1 to 6. LoadItemLabels and SetDefaults
// depend on the two groups being adjacent.
constexpr int kFirstSequinItem = 22;
constexpr int kFirstUserItem = 29;
constexpr int kDateItem = 21;
constexpr int kColourItem = 14;
constexpr int kPictureItem = 0;
constexpr int kPictureOrder = 10;
constexpr int kPlainHeadItems = 4;  // picture, title, page head, page foot
constexpr int kOrderGap = 10;       // order number 10 is the picture's
constexpr int kTemplateProcessSheet = 2;

// Label ids of items 0 to 21 and default-text ids of items 0 to 20.
constexpr UINT kLabelIds[kDateItem + 1] = {4062, 4063, 4064, 4065, 4082, 4078, 4080, 4067, 4066, 4070, 4073,
                                           4074, 4075, 4068, 4069, 4071, 4072, 4081, 4077, 4079, 4083, 4076};
// One entry shorter than the labels, because the text of item 21 is composed from the current date
// in SetDefaults rather than loaded.
constexpr UINT kTextIds[kDateItem] = {4150, 4151, 4152, 4153, 4170, 4166, 4168, 4155, 4154, 4158, 4161,
                                      4162, 4163, 4156, 4157, 4159, 4160, 4169, 4165, 4167, 4171};

CString Numbered(UINT id, const char* suffix) { return LoadResString(id, 0) + suffix; }

// Turns a set of entries into text joined by "/". Bit k stands for names[k - 1], so bit 0 has no
// name of its own: alone it means the custom entry, and together with other bits it is ignored.
// With the first name table, 6 (bits 1 and 2) gives "上/下", 7 gives the same, and 0 gives an empty
// text. The names array must hold count entries.
void FormatMask(int mask, CString& text, const char* const* names, int count) {
    text.Empty();
    if (mask == 1) {
        text = "自定义";
        return;
    }
    for (int k = 1; k <= count; ++k) {
        if (!(mask & (1 << k))) continue;
        if (!text.IsEmpty()) text += "/";
        text += names[k - 1];
    }
}

}  // namespace

const char* const kProcessPos1Names[kProcessPos1Count] = {"上", "下", "左", "右", "已滚边"};
const char* const kProcessPos2Names[kProcessPos2Count] = {"前", "侧", "后", "眉", "调", "沿", "墙"};

void FormatPos1Mask(int mask, CString& text) { FormatMask(mask, text, kProcessPos1Names, kProcessPos1Count); }
void FormatPos2Mask(int mask, CString& text) { FormatMask(mask, text, kProcessPos2Names, kProcessPos2Count); }

// Formats the current local time with one of four patterns, two with the time of day and two
// without. An index outside 0 to 3 gives an empty text, which also keeps the pattern table from
// being read out of range.
CString FormatDateByIndex(int index) {
    static const char* const kFormats[] = {"%m/%d", "%m/%d,%H:%M", "%y/%m/%d", "%y/%m/%d,%H:%M"};
    if (index < 0 || index > 3) return CString();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, kFormats[index], &local);
    return CString(buf);
}

// Looks the face up in the main frame's families. Without a main frame the face is left as it is
// and the result is 0, the same outcome as for an empty family list below.
int CPrintParams::ResolveFontFace(CString& face) {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return 0;
    return ResolveFontFace(face, frame->m_arrFontFamilies);
}

// Returns the index of the face and rewrites the face when it has to be replaced, so afterwards
// name and index agree. A name beginning with '@' is a vertical face and is replaced even when it
// is installed. With the families "A", "@B", "C", asking for "@B" gives "C" and 2. With an empty
// list the face is untouched and 0 does not refer to a family.
int CPrintParams::ResolveFontFace(CString& face, const std::vector<CString>& families) {
    const int n = static_cast<int>(families.size());
    if (n == 0) return 0;
    const auto vertical = [](const CString& f) { return !f.IsEmpty() && f.c_str()[0] == '@'; };
    for (int i = 0; i < n; ++i)
        if (families[i] == face && !vertical(face)) return i;
    // Not installed, or a vertical face: the first horizontal family after
    // entry 0, else entry 0 itself.
    face = families[0];
    for (int i = 1; i < n; ++i) {
        if (vertical(families[i])) continue;
        face = families[i];
        return i;
    }
    return 0;
}

// Counts items with a positive order number, which differs from the selection count: after
// SetDefaults 29 items are selected, but items 1 to 3 have order 0, leaving 26. The second loop
// bound keeps an oversized nItemCount from running past the arrays.
int CPrintParams::CountOrderedItems() const {
    int n = 0;
    for (int i = 0; i < nItemCount && i < kItems; ++i) n += tp0_nOrder[i] > 0;
    return n;
}

// Rebuilds the colour list from another record's list. src must not be this record's own list,
// since that is emptied before src is walked.
void CPrintParams::CopyPrintColors(const std::list<PrintColorEntry>& src, BOOL bMerge) {
    lstPrintColor.clear();
    for (const PrintColorEntry& e : src) {
        // The negated comparison also drops a length that is not a number. Dropped entries do not
        // separate their neighbours: with merging on, colour 3, an empty entry and colour 3 again
        // become one entry.
        if (e.nStitches <= 0 || !(e.dLength > 0.0)) continue;
        // Merging joins neighbouring entries of one colour and leaves a later return to that
        // colour separate: 3 with 100 stitches, 3 with 50, 5, 3 becomes 3 with 150, 5, 3. The
        // joined entry takes the function code of the last one merged.
        if (bMerge && !lstPrintColor.empty() && lstPrintColor.back().nColor == e.nColor) {
            PrintColorEntry& last = lstPrintColor.back();
            last.nStitches += e.nStitches;
            last.dLength += e.dLength;
            last.nFuncCode = e.nFuncCode;
            continue;
        }
        lstPrintColor.push_back(e);
    }
    nPrintColorCount = static_cast<int>(lstPrintColor.size());
}

// Builds one entry per used colour slot, in slot order, from two arrays that must each hold 100
// values. A slot needs both stitches and length to be listed. A null array leaves the list empty
// with its count at 0. The 255 given to each entry is the function code that GetItemText prints
// nothing for.
void CPrintParams::BuildPrintColors(const double* lengths, const int* stitchCounts) {
    lstPrintColor.clear();
    nPrintColorCount = 0;
    if (!lengths || !stitchCounts) return;
    for (int i = 0; i < 100; ++i)
        if (stitchCounts[i] > 0 && lengths[i] > 0.0) lstPrintColor.push_back({i, stitchCounts[i], lengths[i], 255, 0});
    nPrintColorCount = static_cast<int>(lstPrintColor.size());
}

// Fetches entry n. The outputs are preset before the range check, so on FALSE the caller still has
// defined values: colour n, no length, no stitches, function code 255.
BOOL CPrintParams::GetPrintColor(int n, int& colour, double& length, int& stitches, int& functionCode) const {
    colour = n;
    length = 0.0;
    stitches = 0;
    functionCode = 255;
    if (n < 0 || n >= static_cast<int>(lstPrintColor.size()) || nPrintColorCount < 1) return FALSE;
    // The list has no random access, so the entry is reached by stepping from the front; the check
    // above guarantees that n steps stay inside it.
    const PrintColorEntry& e = *std::next(lstPrintColor.begin(), n);
    colour = e.nColor;
    length = e.dLength;
    stitches = e.nStitches;
    functionCode = e.nFuncCode;
    return TRUE;
}

// Composes the printed line of one item. Items 1 to 3 and the user-defined ones print their bare
// text, item 9 prints the scale with two decimals, and item 16 prints the colour entry at
// colourPos; the others print "label: text". Item 0, the picture, and numbers out of range give an
// empty text. The range and colour pointers may be null, and colourOut is written just when a
// colour line is produced.
CString CPrintParams::GetItemText(int item, int colourPos, int* colourRange, int* colourOut) const {
    if (colourRange) colourRange[0] = colourRange[1] = 0;
    if (item <= 0 || item >= kItems) return CString();
    if (item <= 3 || item >= kFirstUserItem) return strItemText[item];
    if (item == 9) return strItemLabel[item] + ": " + FormatDecimal(tp0_fScale, 2);
    if (item != 16) return strItemLabel[item] + ": " + strItemText[item];
    // Checked against both the stored count and the list, so that a record without colours yields
    // an empty line instead of the preset values of GetPrintColor.
    if (nPrintColorCount <= 0 || lstPrintColor.empty() || colourPos < 0 || colourPos >= nPrintColorCount)
        return CString();
    // Unit choices other than 1, 2 and 3 print in millimetres.
    int unit = kUnitMM;
    switch (tp0_nUnit) {
    case 1: unit = kUnitCM; break;
    case 2: unit = kUnitM; break;
    case 3: unit = kUnitInch; break;
    default: break;
    }
    int c = 0, s = 0, f = 255;
    double length = 0.0;
    GetPrintColor(colourPos, c, length, s, f);
    if (colourOut) *colourOut = c;
    std::string line = "#";
    // The range marks the digits of the colour number by the first and last character position,
    // both inclusive and without the "#". Slot 4 prints as "#05" with range 1 to 2; slot 99 prints
    // as "#100" with range 1 to 3.
    if (colourRange) colourRange[0] = static_cast<int>(line.size());
    // Slots count from 0 and are printed from 1, padded to two digits.
    std::string digits = std::to_string(c + 1);
    if (digits.size() < 2) digits = "0" + digits;
    line += digits;
    if (colourRange) colourRange[1] = std::max(0, static_cast<int>(line.size()) - 1);
    CString text(line);
    // The thread description comes from the document of the active view, not from this record.
    // Without an active view or document that part of the line is left out.
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (doc && c >= 0 && c < 100) text += CString("(") + doc->m_threads.slots[c].explain + ")";
    // Stored lengths are in tenths of a millimetre: 12345 is 1234.5 mm, or 123.45 cm, before
    // rounding to the decimals of the unit. With 320 stitches the line then ends in "(320s)",
    // followed by the function name if there is one.
    text += ": " + FormatDecimal(length * UnitRatio(kUnitTenthMM, unit), GetUnitDecimals(unit));
    text += CString("(" + std::to_string(s) + "s)");
    if (f != 255) text += "(" + GetFunctionCodeName(f, 0) + ")";
    return text;
}

// Fills the labels of items 0 to 34 from the string resources. The label of item 14 depends on
// bChgColorSequence, so the labels have to be loaded again after that switch changes.
void CPrintParams::LoadItemLabels() {
    for (int i = 0; i <= kDateItem; ++i) strItemLabel[i] = LoadResString(kLabelIds[i], 0);
    strItemLabel[kColourItem] = LoadResString(bChgColorSequence ? kIdColourChanges : kIdColours, 0);
    strItemLabel[kFirstSequinItem] = LoadResString(kIdSequins, 0) + "(" + LoadResString(kIdAll, 0) + ")";
    // One pass labels both numbered groups: k = 1 sets item 23 with the suffix "(1)" and item 29
    // with the suffix "1".
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        strItemLabel[kFirstSequinItem + k] = Numbered(kIdSequins, ("(" + n + ")").c_str());
        strItemLabel[kFirstUserItem + k - 1] = Numbered(kIdUserDefined, n.c_str());
    }
}

// Resets the whole record, process sheets included, and then fills in what depends on the
// resources, the fonts and the clock. The assignment has to come first because it overwrites
// everything set before it.
void CPrintParams::SetDefaults() {
    *this = CPrintParams(0);
    // Both arrays and the four resource ids starting at kIdFaceTitle follow the same order: title,
    // content, page head, page foot.
    CString* faces[] = {&strTitleType, &strContentType, &strPageHeadType, &strPageFootType};
    int* indices[] = {&nTitleTypeIndex, &nContentTypeIndex, &nPageHeadTypeIndex, &nPageFootTypeIndex};
    // The installed font families are the main frame's; without that list a
    // face keeps its name and index 0.
    for (int i = 0; i < 4; ++i) {
        *faces[i] = LoadResString(kIdFaceTitle + i, 0);
        *indices[i] = ResolveFontFace(*faces[i]);
    }
    // Set before the selection loop below, which runs up to this count.
    nItemCount = kItems;
    LoadItemLabels();
    for (int i = 0; i < kDateItem; ++i) strItemText[i] = LoadResString(kTextIds[i], 0);
    const std::time_t now = std::time(nullptr);
    // The local date, as the process sheet's: a UTC date is the day before
    // in the morning east of Greenwich.
    std::tm local{};
    localtime_r(&now, &local);
    strItemText[kDateItem] = CString(std::to_string(local.tm_year + 1900) + "." +
                                     std::to_string(local.tm_mon + 1) + "." + std::to_string(local.tm_mday));
    // The sequin items use their own label as default text, so this must run after LoadItemLabels.
    for (int i = kFirstSequinItem; i < kFirstUserItem; ++i) strItemText[i] = strItemLabel[i];
    nSelectCount = 0;
    // Selects items 0 to 28 and leaves the user-defined ones off. The picture takes order 10, so
    // the numbering of the others skips it: item 4 gets 1, item 12 gets 9, item 13 gets 11 and
    // item 28 gets 26. Items 1 to 3 are selected but keep order 0, and CountOrderedItems leaves
    // them out.
    for (int k = 0; k < nItemCount; ++k) {
        const bool selected = k < kFirstUserItem;
        tp0_bSelect[k] = selected ? 1 : 0;
        int order = 0;
        if (k == kPictureItem) order = kPictureOrder;
        else if (k >= kPlainHeadItems && selected) order = k - 3 < kOrderGap ? k - 3 : k - 2;
        tp0_nOrder[k] = order;
        nSelectCount += tp0_bSelect[k];
    }
}

// Maps a sheet of version 0 or 1 onto the current layout. Fields the old layout did not have, such
// as the bottom-distance switch and the position notes B and C, are not touched and keep the
// values dst came with.
void CPrintParams::ConvertOldSheet(ProcessSheetRecord& dst, const OldProcessSheetRecord& src) {
    dst.tp2_sOrderSampleNum = src.sOrderSampleNum;
    dst.tp2_sMode = src.sMode;
    dst.tp2_sPos1 = src.sPos1;
    dst.tp2_sPos2 = src.sPos2;
    dst.tp2_sPosImageFilePath = src.sPosImageFilePath;
    // The old forms kept one chosen entry; the new ones a set of them.
    dst.tp2_iPos1 = src.iPos1 == -1 ? 0 : 1 << std::clamp(src.iPos1, 0, 30);
    // Entry 3 becomes 8, the bit FormatMask reads as its third name; entry 0 becomes 1, the custom
    // entry; -1, nothing chosen, becomes an empty set. The clamp keeps the shift within the
    // positive range of an int when the stored number is damaged.
    dst.tp2_iPos2 = src.iPos2 == -1 ? 0 : 1 << std::clamp(src.iPos2, 0, 30);
    dst.tp2_dBottomDist = src.dBottomDist;
    dst.tp2_bPosNoteA = src.bPosNoteA;
    dst.tp2_sNameExt = src.sNameExt;
    dst.tp2_iNeedleIndex = src.iNeedleIndex;
    dst.tp2_iNeedle = src.iNeedle;
    dst.tp2_iSpeedIndex = src.iSpeedIndex;
    dst.tp2_iSpeed = src.iSpeed;
    dst.tp2_iSwingIndex = src.iSwingIndex;
    dst.tp2_iSwing = src.iSwing;
    dst.tp2_iEVAThicknessIndex = src.iEVAThicknessIndex;
    dst.tp2_dEVAThickness = src.dEVAThickness;
    dst.tp2_iChenilleHeightIndex = src.iChenilleHeightIndex;
    dst.tp2_dChenilleHeight = src.dChenilleHeight;
    dst.tp2_bThreadA = src.bThread[0];
    dst.tp2_bThreadB = src.bThread[1];
    dst.tp2_bThreadC = src.bThread[2];
    dst.tp2_bThreadD = src.bThread[3];
    dst.tp2_sThreadD = src.sThreadD;
    dst.tp2_sPatternNoteD = src.sPatternNoteD;
    for (int i = 0; i < ProcessSheetRecord::kClothRows; ++i) {
        dst.tp2_sClothColor[i] = src.sClothColor[i];
        // Quantities became texts: 12 turns into "12", while zero and negative numbers turn into
        // an empty text instead of a printed 0.
        dst.tp2_sClothNum[i] = src.iClothNum[i] > 0 ? CString(std::to_string(src.iClothNum[i])) : CString();
    }
    for (int r = 0; r < ProcessSheetRecord::kColourRows; ++r)
        for (int c = 0; c < ProcessSheetRecord::kColourColumns; ++c) dst.tp2_sChgColor[r][c] = src.sChgColor[r][c];
    dst.tp2_sOperatorName = src.sOperatorName;
    dst.tp2_iDateIndex = src.iDateIndex;
    dst.tp2_sDate = src.sDate;
}

namespace {

// Versions 0 and 1 kept one chosen entry per position and the fabric
// quantities as numbers; version 0 only three colour-conversion columns.
void ReadOldSheet(RecordIO& io, OldProcessSheetRecord& o, int version) {
    io.String(o.sOrderSampleNum);
    io.String(o.sMode);
    io.Int(o.iPos1);
    io.String(o.sPos1);
    io.Int(o.iPos2);
    io.String(o.sPos2);
    io.String(o.sPosImageFilePath);
    io.Double(o.dBottomDist);
    io.Int(o.bPosNoteA);
    io.String(o.sNameExt);
    for (int* v : {&o.iNeedleIndex, &o.iNeedle, &o.iSpeedIndex, &o.iSpeed, &o.iSwingIndex, &o.iSwing,
                   &o.iEVAThicknessIndex})
        io.Int(*v);
    io.Double(o.dEVAThickness);
    io.Int(o.iChenilleHeightIndex);
    io.Double(o.dChenilleHeight);
    for (int& v : o.bThread) io.Int(v);
    io.String(o.sThreadD);
    io.String(o.sPatternNoteD);
    for (CString& s : o.sClothColor) io.String(s);
    for (int& v : o.iClothNum) io.Int(v);
    // Columns absent from a version 0 sheet keep the initial values of the old record and are
    // copied over by ConvertOldSheet like the rest.
    const int columns = version == 0 ? 3 : ProcessSheetRecord::kColourColumns;
    for (auto& row : o.sChgColor)
        for (int c = 0; c < columns; ++c) io.String(row[c]);
    io.String(o.sOperatorName);
    io.Int(o.iDateIndex);
    io.String(o.sDate);
}

}  // namespace

// Reads or writes one sheet under its own version word. Versions 0 and 1 go through the old record
// and the conversion; from version 2 the fields are handled directly, with later additions placed
// in the middle of the sequence. The order of the calls is therefore the stored layout, and a new
// field needs a new version and a condition at its place. Fields an older sheet lacks keep their
// current values.
void CPrintParams::SerializeSheet(CArchive& ar, ProcessSheetRecord& rec) {
    SerializeRecord(ar, rec, "ProcessSheetRecord", [](RecordIO& io, ProcessSheetRecord& r) {
        const int version = io.Version(ProcessSheetRecord::kVersion, {0, 1, 2, 3, 4});
        if (version <= 1) {
            OldProcessSheetRecord old;
            ReadOldSheet(io, old, version);
            ConvertOldSheet(r, old);
            return;
        }
        io.String(r.tp2_sOrderSampleNum);
        io.String(r.tp2_sMode);
        io.Int(r.tp2_iPos1);
        io.String(r.tp2_sPos1);
        io.Int(r.tp2_iPos2);
        io.String(r.tp2_sPos2);
        io.String(r.tp2_sPosImageFilePath);
        // Version 4 added the bottom-distance switch and the position
        // distances with their note.
        if (version >= 4) io.Int(r.tp2_bBottomDist);
        io.Double(r.tp2_dBottomDist);
        if (version >= 4) {
            for (int i = 0; i < ProcessSheetRecord::kPositions; ++i) {
                io.Int(r.tp2_bPosDist[i]);
                io.Double(r.tp2_dPosDist[i]);
            }
            io.Int(r.tp2_bPosDistNote);
            io.String(r.tp2_sPosDistNote);
        }
        io.Int(r.tp2_bPosNoteA);
        // Version 3 added the position notes B and C.
        if (version >= 3) {
            io.Int(r.tp2_bPosNoteB);
            io.Int(r.tp2_bPosNoteC);
            io.String(r.tp2_sPosNoteC);
        }
        io.String(r.tp2_sNameExt);
        for (int* v : {&r.tp2_iNeedleIndex, &r.tp2_iNeedle, &r.tp2_iSpeedIndex, &r.tp2_iSpeed, &r.tp2_iSwingIndex,
                       &r.tp2_iSwing, &r.tp2_iEVAThicknessIndex})
            io.Int(*v);
        io.Double(r.tp2_dEVAThickness);
        io.Int(r.tp2_iChenilleHeightIndex);
        io.Double(r.tp2_dChenilleHeight);
        for (int* v : {&r.tp2_bThreadA, &r.tp2_bThreadB, &r.tp2_bThreadC, &r.tp2_bThreadD}) io.Int(*v);
        io.String(r.tp2_sThreadD);
        for (int* v : {&r.tp2_bPatternNoteA, &r.tp2_bPatternNoteB, &r.tp2_bPatternNoteC}) io.Int(*v);
        io.String(r.tp2_sPatternNoteD);
        for (CString& s : r.tp2_sClothColor) io.String(s);
        for (CString& s : r.tp2_sClothNum) io.String(s);
        for (auto& row : r.tp2_sChgColor)
            for (CString& s : row) io.String(s);
        io.String(r.tp2_sOperatorName);
        io.Int(r.tp2_iDateIndex);
        io.String(r.tp2_sDate);
    });
}

// Stores the current sheet, the list index, the count and then the listed sheets; loading follows
// the same order. The count is an int in both directions because its size is part of the layout.
void CPrintParams::SerializeSheets(CArchive& ar) {
    SerializeSheet(ar, curSheet);
    int count = static_cast<int>(lstSheets.size());
    if (ar.IsStoring()) {
        ar << nSheetIndex << count;
        for (ProcessSheetRecord& r : lstSheets) SerializeSheet(ar, r);
        return;
    }
    ar >> nSheetIndex >> count;
    // Each stored sheet holds at least its version word: a count the bytes
    // left cannot hold is a damaged block, not a reason to read on.
    if (count > 0) ar.CheckCount(static_cast<ULONGLONG>(count), sizeof(int));
    // Cleared after the count was accepted, so the loaded sheets replace the earlier list. A count
    // of zero or below leaves it empty.
    lstSheets.clear();
    for (int i = 0; i < count; ++i) {
        // A fresh record for each sheet, so fields missing from an older version hold their
        // initial values and not those of the sheet read before it.
        ProcessSheetRecord scratch;
        SerializeSheet(ar, scratch);
        lstSheets.push_back(std::move(scratch));
    }
}

// Reads or writes the whole record in one sequence; the order and width of the calls are the
// stored layout. Fields that came with a later version are skipped when an older record is read
// and keep the values the object had, so those come from whatever the object was set up with
// beforehand. A new field needs a higher kVersion, an entry in the accepted versions and a
// condition at its place.
void CPrintParams::Serialize(CArchive& ar) {
    SerializeRecord(ar, *this, "CPrintParams", [](RecordIO& io, CPrintParams& p) {
        const int version = io.Version(kVersion, {0, 1, 2, 3, 4, 5, 6, 7});
        for (double* d : {&p.nTop, &p.nBottom, &p.nLeft, &p.nRight, &p.nPageHead, &p.nPageFoot, &p.nTitleSize,
                          &p.nContentSize, &p.nPageHeadSize, &p.nPageFootSize, &p.nTitleSpace, &p.nContentSpace,
                          &p.nPageHeadSpace, &p.nPageFootSpace, &p.nLineSpace})
            io.Double(*d);
        // The frame line width came with version 7.
        if (version >= 7) io.Double(p.dLineWidth);
        for (int* v : {&p.nTitleTypeIndex, &p.nContentTypeIndex, &p.nPageHeadTypeIndex, &p.nPageFootTypeIndex})
            io.Int(*v);
        for (CString* s : {&p.strTitleType, &p.strContentType, &p.strPageHeadType, &p.strPageFootType}) io.String(*s);
        for (int* v : {&p.nTitleAlign, &p.nPageHeadAlign, &p.nPageFootAlign}) io.Int(*v);
        // The page-head picture came with version 1.
        if (version >= 1) {
            io.Int(p.bPageHeadImageFile);
            io.String(p.sPHImageFilePath);
        }
        // The switches arrived one version at a time before the template.
        if (version >= 4) {
            for (int* v : {&p.bNameSameAsFile, &p.bChgColorSequence, &p.bEmbStartCross, &p.bEmbBoundRect}) io.Int(*v);
        } else {
            if (version >= 2) io.Int(p.bNameSameAsFile);
            if (version >= 3) io.Int(p.bChgColorSequence);
        }
        io.Int(p.nTemplate);
        // The column count and the scale are read as stored, damaged or
        // not: BoundLoaded makes a value that is not a number 1, not the
        // value the record had.
        for (double* d : {&p.tp0_fColumn, &p.tp0_fScale}) {
            if (io.IsLoading()) io.Archive() >> *d;
            else io.Double(*d);
        }
        for (double* d : {&p.tp0_fDraftXPos, &p.tp0_fDraftYPos, &p.tp0_fXPos, &p.tp0_fYPos}) io.Double(*d);
        // The rectangle is one block of 16 bytes, four 4-byte numbers at fixed offsets, so its
        // layout does not depend on the declaration of the rectangle type.
        io.Raw(16, [&](RecordBlock& b) {
            b.Int(0, p.rcDraft.left);
            b.Int(4, p.rcDraft.top);
            b.Int(8, p.rcDraft.right);
            b.Int(12, p.rcDraft.bottom);
        });
        for (int* v : {&p.tp0_nScaleSelect, &p.tp0_nXPosSelect, &p.tp0_nYPosSelect, &p.tp0_nRuler, &p.tp0_nUnit,
                       &p.nItemCount})
            io.Int(*v);
        // The item arrays hold 35 entries; another count would write past
        // them or read the items out of step.
        if (p.nItemCount < 0 || p.nItemCount > kItems)
            AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CPrintParams");
        // The selection count is not stored. It is counted again from the flags while loading, and
        // left alone while storing.
        if (io.IsLoading()) p.nSelectCount = 0;
        for (int i = 0; i < p.nItemCount; ++i) {
            io.Int(p.tp0_bSelect[i]);
            io.String(p.strItemLabel[i]);
            io.String(p.strItemText[i]);
            io.Int(p.tp0_nOrder[i]);
            if (io.IsLoading() && p.tp0_bSelect[i]) ++p.nSelectCount;
        }
        for (int* v : {&p.tp0_nImgEdge, &p.tp0_bSimulate, &p.tp0_bStitchPoint, &p.tp0_nRsType, &p.tp0_bEmbStart})
            io.Int(*v);
        // Before version 4 one switch marked the start point both ways.
        if (version < 4) p.bEmbStartCross = p.tp0_bEmbStart;
        // Version 5 stored the current process sheet, version 6 the list.
        if (version >= 6) p.SerializeSheets(io.Archive());
        else if (version == 5) SerializeSheet(io.Archive(), p.curSheet);
    });
}

// Brings loaded values into the range the rest of the program can work with. Templates 0 and 1 are
// kept and others become 0. A scale of 0, a negative one or one that is not finite becomes 1, and
// a column count that is not finite becomes the minimum, since clamping cannot bring a value that
// is not a number into range.
void CPrintParams::BoundLoaded() {
    // A stored process-sheet template never comes back from a file.
    if (nTemplate < 0 || nTemplate >= kTemplateProcessSheet) nTemplate = 0;
    // The item table has at most 10 columns; a scale that is not a positive
    // number would never end the ruler walk.
    tp0_fColumn = std::isfinite(tp0_fColumn) ? std::clamp(tp0_fColumn, double(kMinColumns), double(kMaxColumns))
                                             : double(kMinColumns);
    if (!std::isfinite(tp0_fScale) || tp0_fScale <= 0.0) tp0_fScale = 1.0;
}

template <>
void BoundLoadedRecord(CPrintParams& p) {
    // Connects the generic hook for loaded records to the same bounds that the profile and
    // set-file loads apply through TakeLoadedKeys.
    p.BoundLoaded();
}

namespace {
// 20 characters and the terminating zero. All 21 bytes are written and compared, so the array size
// is part of the file format.
constexpr char kSheetFileTag[21] = "TovaroGongYiDangFile";
constexpr int kSheetFileVersion = 0;
}  // namespace

// Reads a sheet file: tag, version number, then the block of SerializeSheets. The result is FALSE
// for a null path, a file that cannot be opened, a wrong tag or version, and an archive exception.
// On success the current sheet, the index and the list are replaced, and the page and item
// settings stay as they are.
BOOL CPrintParams::LoadSheetFile(const char* path) {
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead)) return FALSE;
    // Read into a copy: a file that ends inside the block or holds an
    // unknown sheet version leaves this record as it was.
    CPrintParams read = *this;
    try {
        CArchive ar(&file, CArchive::load);
        char tag[sizeof kSheetFileTag] = {};
        // A short read is tested before the comparison, so a file smaller than the tag is refused
        // without an exception.
        if (ar.Read(tag, sizeof tag) != sizeof tag) return FALSE;
        if (std::strncmp(tag, kSheetFileTag, sizeof tag) != 0) return FALSE;
        int version = -1;
        if (ar.Read(&version, sizeof version) != sizeof version || version != kSheetFileVersion) return FALSE;
        read.SerializeSheets(ar);
    } catch (const CException&) {
        return FALSE;
    }
    // Reached once the whole block has been read. Up to here this record has not been changed.
    curSheet = read.curSheet;
    nSheetIndex = read.nSheetIndex;
    lstSheets = std::move(read.lstSheets);
    return TRUE;
}

// Writes the layout LoadSheetFile expects. Failures are reported by exception, the one for a
// failed open included, so a caller has to catch them: the return value is TRUE whenever the
// method returns.
BOOL CPrintParams::SaveSheetFile(const char* path) {
    // Written beside the target and renamed over it when whole: a failed
    // save leaves an existing file as it was.
    CSafeSaveFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) throw error;
    CArchive ar(&file, CArchive::store);
    ar.Write(kSheetFileTag, sizeof kSheetFileTag);
    ar << kSheetFileVersion;
    SerializeSheets(ar);
    // The archive is closed before the file because it may still hold buffered bytes that have to
    // reach the file first.
    ar.Close();
    file.Close();
    return TRUE;
}

// ---- copies ----

CPrintParams& CPrintParams::CopyFrom(const CPrintParams& src) {
    if (&src == this) return *this;
    // Only the source's items are copied: the entries above its count keep
    // this record's values.
    struct Item {
        int select, order;
        CString label, text;
    };
    // Clamped so that a count outside 0 to 35 can neither start the loops below zero nor make the
    // index into the saved items wrong.
    const int from = std::clamp(src.nItemCount, 0, int(kItems));
    std::vector<Item> above;
    for (int i = from; i < kItems; ++i) above.push_back({tp0_bSelect[i], tp0_nOrder[i], strItemLabel[i], strItemText[i]});
    *this = src;
    for (int i = from; i < kItems; ++i) {
        const Item& it = above[static_cast<size_t>(i - from)];
        tp0_bSelect[i] = it.select;
        tp0_nOrder[i] = it.order;
        strItemLabel[i] = it.label;
        strItemText[i] = it.text;
    }
    // The assignment has already copied the colour list; this builds it again without empty
    // entries and, when the colour sequence setting is above 1, with neighbouring entries of one
    // colour joined. The check for self-copying at the top matters here too, since the source list
    // must not be the one being cleared.
    CopyPrintColors(src.lstPrintColor, src.bChgColorSequence > 1);
    return *this;
}

// Takes over the process sheets and leaves the page, font and item settings alone, the counterpart
// of what LoadSheetFile replaces.
void CPrintParams::CopySheetsFrom(const CPrintParams& src) {
    if (&src == this) return;
    SetCurrentSheet(src.curSheet);
    nSheetIndex = src.nSheetIndex;
    lstSheets = src.lstSheets;
}

// Gives the file title for a document that has a path, and the document's own title for one
// without. A null document gives an empty name.
CString GetDesignName(const CDrawingDoc* doc) {
    if (!doc) return CString();
    const CString& path = doc->GetPathName();
    if (path.IsEmpty()) return doc->GetTitle();
    CString title;
    SplitFilePath(path, &title, nullptr, nullptr, nullptr, nullptr, nullptr);
    return title;
}

// ---- profile and set files ----

namespace {

constexpr const char* kPrintSection = "PRINT_PARA_DEFAULT";
constexpr const char* kIoSection = "SYSPARA_IO";
constexpr int kDecimals = 6;

// The items whose texts the user types, with their keys, in key order.
struct ItemKey {
    const char* key;
    int item;
};
// The item number is the index into strItemText, and the keys do not follow its order: the fourth
// key fills item 7. Texts of items not listed here, such as the date or the sequin lines, are not
// kept in the profile or in set files.
constexpr ItemKey kItemKeys[] = {
    {"PRINT_ITEM_TITLE", 1},     {"PRINT_ITEM_PAGEHEAD", 2},  {"PRINT_ITEM_PAGEFOOT", 3},
    {"PRINT_ITEM_POSNAME", 7},   {"PRINT_ITEM_TEL", 18},      {"PRINT_ITEM_NAME", 5},
    {"PRINT_ITEM_ADDRESS", 19},  {"PRINT_ITEM_DISK", 6},      {"PRINT_ITEM_DESIGNER", 17},
    {"PRINT_ITEM_CLIENT", 4},    {"PRINT_ITEM_COMPANY", 20},  {"PRINT_ITEM_USERDEF_1", 29},
    {"PRINT_ITEM_USERDEF_2", 30}, {"PRINT_ITEM_USERDEF_3", 31}, {"PRINT_ITEM_USERDEF_4", 32},
    {"PRINT_ITEM_USERDEF_5", 33}, {"PRINT_ITEM_USERDEF_6", 34},
};

// The keys of section "PRINT_PARA_DEFAULT" that a named set file holds too,
// in the order they are written.
ProfileItems PrintItems(CPrintParams& p) {
    const char* s = kPrintSection;
    ProfileItems items = {
        {s, "nTop", &p.nTop},
        {s, "nBottom", &p.nBottom},
        {s, "nLeft", &p.nLeft},
        {s, "nRight", &p.nRight},
        {s, "nPageHead", &p.nPageHead},
        {s, "nPageFoot", &p.nPageFoot},
        {s, "nTitleSize", &p.nTitleSize},
        {s, "nContentSize", &p.nContentSize},
        {s, "nPageHeadSize", &p.nPageHeadSize},
        {s, "nPageFootSize", &p.nPageFootSize},
        {s, "nTitleSpace", &p.nTitleSpace},
        {s, "nContentSpace", &p.nContentSpace},
        {s, "nPageHeadSpace", &p.nPageHeadSpace},
        {s, "nPageFootSpace", &p.nPageFootSpace},
        {s, "nLineSpace", &p.nLineSpace},
        {s, "dLineWidth", &p.dLineWidth},
        {s, "strTitleType", &p.strTitleType},
        {s, "strContentType", &p.strContentType},
        {s, "strPageHeadType", &p.strPageHeadType},
        {s, "strPageFootType", &p.strPageFootType},
        {s, "nTitleAlign", &p.nTitleAlign},
        {s, "nPageHeadAlign", &p.nPageHeadAlign},
        {s, "nPageFootAlign", &p.nPageFootAlign},
        {s, "bPageHeadImageFile", &p.bPageHeadImageFile},
        {s, "sPHImageFilePath", &p.sPHImageFilePath},
        {s, "bNameSameAsFile", &p.bNameSameAsFile},
        {s, "bChgColorSequence", &p.bChgColorSequence},
        {s, "bEmbStartCross", &p.bEmbStartCross},
        {s, "bEmbBoundRect", &p.bEmbBoundRect},
        {s, "nTemplate", &p.nTemplate},
        {s, "tp0_fColumn", &p.tp0_fColumn},
        {s, "tp0_fScale", &p.tp0_fScale},
        {s, "tp0_fDraftXPos", &p.tp0_fDraftXPos},
        {s, "tp0_fDraftYPos", &p.tp0_fDraftYPos},
        {s, "tp0_fXPos", &p.tp0_fXPos},
        {s, "tp0_fYPos", &p.tp0_fYPos},
        {s, "tp0_nScaleSelect", &p.tp0_nScaleSelect},
        {s, "tp0_nXPosSelect", &p.tp0_nXPosSelect},
        {s, "tp0_nYPosSelect", &p.tp0_nYPosSelect},
        {s, "tp0_nRuler", &p.tp0_nRuler},
        {s, "tp0_nUnit", &p.tp0_nUnit},
    };
    for (const ItemKey& k : kItemKeys) items.push_back({s, k.key, &p.strItemText[k.item]});
    // The number of selection and order keys follows the record's current nItemCount, which has no
    // key itself. It must be set before a load: with a count of 0 no selection is read, and with
    // 35 the keys 0 to 34 are.
    const int count = std::clamp(p.nItemCount, 0, int(CPrintParams::kItems));
    for (int i = 0; i < count; ++i) {
        items.push_back({s, IndexedKey("tp0_bSelect[%d]", i), &p.tp0_bSelect[i]});
        items.push_back({s, IndexedKey("tp0_nOrder[%d]", i), &p.tp0_nOrder[i]});
    }
    // Added after the indexed keys, not in the table above, to keep the written order of the keys.
    for (auto [key, v] : {std::pair{"tp0_nImgEdge", &p.tp0_nImgEdge}, std::pair{"tp0_bSimulate", &p.tp0_bSimulate},
                          std::pair{"tp0_bStitchPoint", &p.tp0_bStitchPoint}, std::pair{"tp0_nRsType", &p.tp0_nRsType},
                          std::pair{"tp0_bEmbStart", &p.tp0_bEmbStart}})
        items.push_back({s, key, v});
    return items;
}

// The process-sheet keys, kept in the program profile only.
ProfileItems SheetItems(ProcessSheetRecord& r) {
    const char* s = kPrintSection;
    ProfileItems items = {
        {s, "tp2_sOrderSampleNum", &r.tp2_sOrderSampleNum},
        {s, "tp2_sMode", &r.tp2_sMode},
        {s, "tp2_iPos1", &r.tp2_iPos1},
        {s, "tp2_sPos1", &r.tp2_sPos1},
        {s, "tp2_iPos2", &r.tp2_iPos2},
        {s, "tp2_sPos2", &r.tp2_sPos2},
        {s, "tp2_sPosImageFilePath", &r.tp2_sPosImageFilePath},
        {s, "tp2_bBottomDist", &r.tp2_bBottomDist},
        {s, "tp2_dBottomDist", &r.tp2_dBottomDist},
    };
    for (int i = 0; i < ProcessSheetRecord::kPositions; ++i) {
        items.push_back({s, IndexedKey("tp2_bPosDist[%d]", i), &r.tp2_bPosDist[i]});
        items.push_back({s, IndexedKey("tp2_dPosDist[%d]", i), &r.tp2_dPosDist[i]});
    }
    ProfileItems middle = {
        {s, "tp2_bPosDistNote", &r.tp2_bPosDistNote},
        {s, "tp2_sPosDistNote", &r.tp2_sPosDistNote},
        {s, "tp2_bPosNoteA", &r.tp2_bPosNoteA},
        {s, "tp2_bPosNoteB", &r.tp2_bPosNoteB},
        {s, "tp2_bPosNoteC", &r.tp2_bPosNoteC},
        {s, "tp2_sPosNoteC", &r.tp2_sPosNoteC},
        {s, "tp2_sNameExt", &r.tp2_sNameExt},
        {s, "tp2_iNeedleIndex", &r.tp2_iNeedleIndex},
        {s, "tp2_iNeedle", &r.tp2_iNeedle},
        {s, "tp2_iSpeedIndex", &r.tp2_iSpeedIndex},
        {s, "tp2_iSpeed", &r.tp2_iSpeed},
        {s, "tp2_iSwingIndex", &r.tp2_iSwingIndex},
        {s, "tp2_iSwing", &r.tp2_iSwing},
        {s, "tp2_iEVAThicknessIndex", &r.tp2_iEVAThicknessIndex},
        {s, "tp2_dEVAThickness", &r.tp2_dEVAThickness},
        {s, "tp2_iChenilleHeightIndex", &r.tp2_iChenilleHeightIndex},
        {s, "tp2_dChenilleHeight", &r.tp2_dChenilleHeight},
        {s, "tp2_bThreadA", &r.tp2_bThreadA},
        {s, "tp2_bThreadB", &r.tp2_bThreadB},
        {s, "tp2_bThreadC", &r.tp2_bThreadC},
        {s, "tp2_bThreadD", &r.tp2_bThreadD},
        {s, "tp2_sThreadD", &r.tp2_sThreadD},
        {s, "tp2_bPatternNoteA", &r.tp2_bPatternNoteA},
        {s, "tp2_bPatternNoteB", &r.tp2_bPatternNoteB},
        {s, "tp2_bPatternNoteC", &r.tp2_bPatternNoteC},
        {s, "tp2_sPatternNoteD", &r.tp2_sPatternNoteD},
    };
    items.insert(items.end(), middle.begin(), middle.end());
    for (int i = 0; i < ProcessSheetRecord::kClothRows; ++i)
        items.push_back({s, IndexedKey("tp2_sClothColor[%d]", i), &r.tp2_sClothColor[i]});
    for (int i = 0; i < ProcessSheetRecord::kClothRows; ++i)
        items.push_back({s, IndexedKey("tp2_sClothNum[%d]", i), &r.tp2_sClothNum[i]});
    // Row by row, with the row as the first index in the key.
    for (int row = 0; row < ProcessSheetRecord::kColourRows; ++row)
        for (int c = 0; c < ProcessSheetRecord::kColourColumns; ++c) {
            CString key;
            key.Format("tp2_sChgColor[%d][%d]", row, c);
            items.push_back({s, key, &r.tp2_sChgColor[row][c]});
        }
    items.push_back({s, "tp2_sOperatorName", &r.tp2_sOperatorName});
    items.push_back({s, "tp2_iDateIndex", &r.tp2_iDateIndex});
    items.push_back({s, "tp2_sDate", &r.tp2_sDate});
    return items;
}

// Reads a list from the program profile: a missing number keeps its value,
// a text replaces its field only when it is not empty.
void ReadFromProfile(CProfileAccess& app, const ProfileItems& items) {
    for (const ProfileItem& item : items) {
        if (auto t = std::get_if<CString*>(&item.value)) app.GetProfileStringIfSet(item.section, item.key, **t);
        else ReadProfileItems(app, {item});
    }
}

// The set files: every number is read (a missing one as 0), a text only when
// it is not empty.
void ReadFromIniFile(const ProfileItems& items, const char* path) {
    for (const ProfileItem& item : items) {
        const char* s = item.section;
        const char* k = item.key;
        if (auto i = std::get_if<int*>(&item.value)) **i = ReadIniInt(s, k, path);
        else if (auto d = std::get_if<double*>(&item.value)) **d = ReadIniDouble(s, k, path, kDecimals);
        else if (auto t = std::get_if<CString*>(&item.value)) {
            CString text = ReadIniString(s, k, path);
            if (!text.IsEmpty()) **t = text;
        }
    }
}

// The writes are gathered in one batch, and the result is that of committing it. Numbers of type
// double are written with the same kDecimals that ReadFromIniFile passes when reading.
BOOL WriteToIniFile(const ProfileItems& items, const char* path) {
    CProfileBatch batch(path);
    for (const ProfileItem& item : items) {
        const char* s = item.section;
        const char* k = item.key;
        if (auto i = std::get_if<int*>(&item.value)) WriteIniInt(s, k, **i, path);
        else if (auto d = std::get_if<double*>(&item.value)) WriteIniDouble(s, k, **d, kDecimals, path);
        else if (auto t = std::get_if<CString*>(&item.value)) WriteIniString(s, k, **t, path);
    }
    return batch.Commit();
}

// Each face is looked up in the installed families; a face not installed
// takes its default face, and when that is not installed either the first
// family. Without a family list the faces are kept, with index 0.
void LoadFaces(CPrintParams& p) {
    CString* faces[] = {&p.strTitleType, &p.strContentType, &p.strPageHeadType, &p.strPageFootType};
    int* indices[] = {&p.nTitleTypeIndex, &p.nContentTypeIndex, &p.nPageHeadTypeIndex, &p.nPageFootTypeIndex};
    const CMainFrame* frame = GetMainFrame();
    for (int i = 0; i < 4; ++i) {
        if (!frame || frame->m_arrFontFamilies.empty()) {
            *indices[i] = 0;
            continue;
        }
        int index = frame->FindFontFamily(*faces[i]);
        if (index < 0) {
            *faces[i] = LoadResString(kIdFaceTitle + static_cast<UINT>(i), 0);
            index = frame->FindFontFamily(*faces[i]);
        }
        if (index < 0) {
            index = 0;
            *faces[i] = frame->m_arrFontFamilies.front();
        }
        *indices[i] = index;
    }
}

// After the keys were read: the faces, the selection count and the ranges
// the print engine relies on.
void TakeLoadedKeys(CPrintParams& p) {
    LoadFaces(p);
    p.nSelectCount = 0;
    // Counts nonzero flags rather than adding them up, since a flag read from a file may hold a
    // value other than 1.
    for (int i = 0; i < p.nItemCount && i < CPrintParams::kItems; ++i) p.nSelectCount += p.tp0_bSelect[i] != 0;
    p.BoundLoaded();
}

}  // namespace

// Loads the current sheet's keys and moves the pattern note from its older key if the new one
// yielded no text. If writing the moved text fails, the field still has it for this session, and
// the older key stays for the next load to try again.
void ProcessSheetRecord::LoadFromProfile(CProfileAccess& app) {
    // One look at the file for all the keys (and one rewrite for the move).
    CProfileBatch batch(GetProfilePath());
    ReadFromProfile(app, SheetItems(*this));
    // The pattern note once had a key of its own: move its text over.
    if (!tp2_sPatternNoteD.IsEmpty()) return;
    CString old;
    if (!app.GetProfileStringIfSet(kPrintSection, "tp2_sPatternNote", old)) return;
    tp2_sPatternNoteD = old;
    // The older key goes only once the text is kept under the new one.
    if (app.WriteProfileTextUngated(kPrintSection, "tp2_sPatternNoteD", old))
        app.DeleteProfileKey(kPrintSection, "tp2_sPatternNote");
}

// Besides the sheet this writes two values of the global input and output settings into their own
// section. LoadFromProfile above does not read them back.
void ProcessSheetRecord::SaveToProfile(CProfileAccess& app) {
    ProfileItems items = SheetItems(*this);
    items.push_back({kIoSection, "iLoadTVGYD", &g_ioSettings.iLoadTVGYD});
    items.push_back({kIoSection, "iSaveTVGYD", &g_ioSettings.iSaveTVGYD});
    WriteProfileItems(app, items);
}

// Page and item settings first, then their derived values, then the current sheet. The list of
// sheets and its index have no keys and are not changed here.
void CPrintParams::LoadFromProfile(CProfileAccess& app) {
    CProfileBatch batch(GetProfilePath());
    ReadFromProfile(app, PrintItems(*this));
    TakeLoadedKeys(*this);
    curSheet.LoadFromProfile(app);
}

// The batch opened here spans both steps, so the print settings and the current sheet are written
// within one batch on the profile.
void CPrintParams::SaveToProfile(CProfileAccess& app) {
    CProfileBatch batch(GetProfilePath());
    WriteProfileItems(app, PrintItems(*this));
    curSheet.SaveToProfile(app);
}

// A set file holds the print settings alone; the current sheet comes from the program profile in
// either case. With a null path the print settings stay as they are and just the sheet is loaded.
void CPrintParams::LoadFromIniFile(CProfileAccess& app, const char* path) {
    if (path) {
        // The inner scope ends the batch on the set file before the sheet is read from the other
        // file.
        CProfileBatch batch(path);
        ReadFromIniFile(PrintItems(*this), path);
        TakeLoadedKeys(*this);
    }
    curSheet.LoadFromProfile(app);
}

// The result speaks for the set file alone: it is FALSE for a null path or a failed commit, and
// the current sheet is saved to the program profile even then.
BOOL CPrintParams::SaveToIniFile(CProfileAccess& app, const char* path) {
    const BOOL written = path ? WriteToIniFile(PrintItems(*this), path) : FALSE;
    curSheet.SaveToProfile(app);
    return written;
}
