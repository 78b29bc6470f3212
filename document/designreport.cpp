/*
 * Turns a document and its design information record into seven lists of display rows. Build
 * prepares the output parameters, has the document fill a record and passes both to BuildFrom,
 * where a short-lived builder walks the sections in order. Each section method appends its rows
 * through Out(), so the list it writes to depends on the builder's current section number. The
 * record is read throughout and written once, when the last section stores the sequin total back
 * into it. InfoLine::Text flattens a finished row into one string with a fixed-width prefix.
 */
#include "document/designreport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "lettering/facelist.h"
#include "machine/outputparams.h"
#include "stitch/needlepoint.h"

namespace {

// Section titles, in section order.
constexpr UINT kSectionTitles[CDesignReport::kSectionCount] = {3891, 3583, 4123, 4124, 4126, 3916, 3918};

constexpr UINT kIdFileName = 3892;
constexpr UINT kIdFileSize = 3893;
constexpr UINT kIdCreated = 3894;
constexpr UINT kIdAccessed = 3895;
constexpr UINT kIdModified = 3896;
constexpr UINT kIdLayers = 3897;
constexpr UINT kIdPage = 3899;
constexpr UINT kIdLandscape = 3900;
constexpr UINT kIdPortrait = 3901;
constexpr UINT kIdOrientation = 3902;
constexpr UINT kIdDrawing = 3903;
constexpr UINT kIdSize = 3864;
constexpr UINT kIdNoGraphics = 4120;
constexpr UINT kIdObjectCount = 4121;
constexpr UINT kIdControlPoints = 4122;
constexpr UINT kIdMostControlPoints = 3908;
constexpr UINT kIdSubPaths = 3909;
constexpr UINT kIdOutlineLength = 4399;
constexpr UINT kIdPlainTexts = 3910;
constexpr UINT kIdArtTexts = 3911;
constexpr UINT kIdTextLines = 3912;
constexpr UINT kIdCharacters = 3913;
constexpr UINT kIdFontCount = 3914;
constexpr UINT kIdFontsUsed = 3915;
constexpr UINT kIdNoTexts = 4125;
constexpr UINT kIdNoImages = 4127;
constexpr UINT kIdImage = 3608;
constexpr UINT kIdNoStitchObjects = 4128;
constexpr UINT kIdStitches = 3917;  // "针"
constexpr UINT kIdMachine = 4297;
constexpr UINT kIdDataFormat = 4299;
constexpr UINT kIdPatternSize = 3919;
constexpr UINT kIdEndPosition = 3921;
constexpr UINT kIdThreadTotal = 3922;
constexpr UINT kIdTopThread = 3923;
constexpr UINT kIdBobbinThread = 3924;
constexpr UINT kIdStopOrder = 3925;
constexpr UINT kIdColours = 4129;
constexpr UINT kIdColourChanges = 4130;
constexpr UINT kIdRecords = 3926;
constexpr UINT kIdNeedlePoints = 4381;
constexpr UINT kIdJumps = 4131;
constexpr UINT kIdTrims = 4132;
constexpr UINT kIdCutHoles = 4379;
constexpr UINT kIdSequins = 4380;
constexpr UINT kIdAll = 134;

// Selects millimetres both for the number of decimals and for the factor that scales the object
// lengths.
constexpr int kUnitMM = 1;
// Equal to the next constant but with another role: this one is the kind given to NeedlePoint to
// look up a function's name, the next marks a stop that has no function to name.
constexpr int kFunctionKind = 255;
constexpr int kNoFunctionCode = 255;
constexpr int kMaxFieldLength = 1000;  // lengths from here on are not written

// The stitch kinds as the statistics pair them; 0: a pair not shown.
constexpr UINT kStitchKindNames[24] = {3611, 3612, 3613, 3623, 3614, 3615, 3616, 3617, 3618, 3619, 3620, 3621,
                                       3622, 3631, 3624, 3625, 3626, 3627, 3628, 0,    3629, 3630, 4369, 4370};

CString Str(UINT id) { return LoadResString(id, 1); }
CString Label(UINT id) { return Str(id) + ":"; }
// The parameter is long long so that int and INT_PTR counts widen before they reach "%lld".
CString Num(long long n) {
    CString s;
    s.Format("%lld", n);
    return s;
}

// "%y-%m-%d %H:%M:%S" in local time.
CString LocalTime(time_t t) {
    struct tm local = {};
    // A time whose year does not fit the tm structure gives an empty text instead of a row with a
    // false date.
    if (!localtime_r(&t, &local)) return "";
    // The format yields 17 characters, as in "24-03-05 14:07:09", so the text and its terminator
    // fit.
    char text[32] = {};
    std::strftime(text, sizeof text, "%y-%m-%d %H:%M:%S", &local);
    return text;
}

// Works for a single run. It holds references to the document and the record and a pointer to the
// caller's array of kSectionCount lists, so all three must outlive it.
class ReportBuilder {
public:
    ReportBuilder(CDrawingDoc& doc, DesignInfo& info, std::vector<InfoLine>* sections)
        : m_doc(doc), m_info(info), m_sections(sections), m_decimals(GetUnitDecimals(kUnitMM)) {}

    void Run();

private:
    void File();
    void Document();
    void Graphics();
    void Texts();
    void Images();
    void StitchObjects();
    void MachinePattern();
    void MachineDetails();
    void StopOrder();
    void Counts();

    // Valid only while m_section is below kSectionCount, which holds inside the loop of Run; once
    // that loop ends the index is one past the last list.
    std::vector<InfoLine>& Out() { return m_sections[m_section]; }
    // Set marked when the content carries a "#n" thread colour, as the rows built from ColourLabel
    // do.
    void Value(const CString& label, const CString& value, bool marked = false) {
        Out().push_back(CDesignReport::MakeValueLine(label, value, marked));
    }
    void Text(const CString& text, bool marked = false) {
        Out().push_back(CDesignReport::MakeTextLine(text, marked));
    }
    // Adding 0.0 turns a negated zero into 0, so no "-0.00" is shown.
    CString MM(double mm) const { return FormatDecimal(mm + 0.0, m_decimals); }
    // A length of the compiled records: whole machine units in millimetres.
    CString MachineLength(double units) const { return MM(RoundToNearest(units) * m_info.precision) + "mm"; }
    // "    #07(name),120 针" of a thread colour index and a record count.
    CString ColourLabel(int colour, int count) const;

    CDrawingDoc& m_doc;
    DesignInfo& m_info;
    std::vector<InfoLine>* m_sections;
    int m_section = 0;
    int m_decimals;
    // Both lengths stay zero until Run has summed and scaled them; the section methods print them
    // as they are.
    double m_graphicLength = 0.0;  // mm
    double m_stitchLength = 0.0;   // mm
};

void ReportBuilder::Run() {
    // The sums must be taken and scaled before the loop, because Graphics and StitchObjects print
    // them without converting.
    m_doc.SumObjectLengths(m_graphicLength, m_stitchLength);
    const double toMM = UnitRatio(5, kUnitMM);
    m_graphicLength *= toMM;
    m_stitchLength *= toMM;
    // The member itself is the loop variable, so Out() and every helper follow the section being
    // built.
    for (m_section = 0; m_section < CDesignReport::kSectionCount; ++m_section) {
        Out().push_back(CDesignReport::MakeHeadingLine("[" + Str(kSectionTitles[m_section]) + "]"));
        switch (m_section) {
        case CDesignReport::kFile: File(); break;
        case CDesignReport::kDocument: Document(); break;
        case CDesignReport::kGraphics: Graphics(); break;
        case CDesignReport::kTexts: Texts(); break;
        case CDesignReport::kImages: Images(); break;
        case CDesignReport::kStitchObjects: StitchObjects(); break;
        default: MachinePattern(); break;
        }
        // Added here and not in the section methods, so a section that returns early still ends
        // with a blank row. Even the shortest list therefore has a heading, a content row and this
        // separator.
        Out().push_back(InfoLine());
    }
}

// Without a path, or with one that cannot be opened, the section shows only the document title.
void ReportBuilder::File() {
    const CString& path = m_info.fileName;
    // The file is opened first so that statx can work on the descriptor: AT_EMPTY_PATH with an
    // empty name means the open file itself, even if the path is renamed meanwhile.
    const int fd = path.IsEmpty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Value(Label(kIdFileName), m_doc.GetTitle());
        return;
    }
    Value(Label(kIdFileName), path);
    struct statx st = {};
    // The result is kept in a flag so that the descriptor is closed before either outcome is
    // handled.
    const bool known = ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) == 0;
    ::close(fd);
    if (!known) {
        Value(Label(kIdFileName), m_doc.GetTitle());
        return;
    }
    const long long size = static_cast<long long>(st.stx_size);
    CString sizeText;
    // The division drops the remainder: 1535 bytes show as "1KB (1535 bytes)", and anything below
    // 1024 bytes as "0KB".
    sizeText.Format("%lldKB (%lld bytes)", size / 1024, size);
    Value(Label(kIdFileSize), sizeText);
    // The file system's birth time where it keeps one, else the status change.
    const statx_timestamp& born = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime;
    Value(Label(kIdCreated), LocalTime(static_cast<time_t>(born.tv_sec)));
    Value(Label(kIdAccessed), LocalTime(static_cast<time_t>(st.stx_atime.tv_sec)));
    Value(Label(kIdModified), LocalTime(static_cast<time_t>(st.stx_mtime.tv_sec)));
}

void ReportBuilder::Document() {
    // The layers as the record counts them: all but the grid layer.
    Value(Label(kIdLayers), Num(m_info.layerCount));
    // Local copies, because the unit conversion changes its argument in place and the page size in
    // the record must stay as it was. The second factor then takes design units to millimetres.
    double w = m_info.page.width, h = m_info.page.height;
    DisplayToDesignUnits(w);
    DisplayToDesignUnits(h);
    Value(Label(kIdPage), GetPaperSizeName(m_info.page.preset) + "(" + MM(w * g_dDesignUnitMM) + "x" +
                              MM(h * g_dDesignUnitMM) + ")" + "mm");
    Value(Label(kIdOrientation), Str(m_info.windowFlags[2] ? kIdLandscape : kIdPortrait));
    // The edges are widened to double before subtracting, so a very large extent cannot overflow
    // the integer type, and the absolute value makes the order of the edges irrelevant.
    const RECT& e = m_info.extent;
    Value(Str(kIdDrawing) + Str(kIdSize) + ":",
          MM(std::abs(double(e.right) - e.left) * g_dDesignUnitMM) + "x" +
              MM(std::abs(double(e.bottom) - e.top) * g_dDesignUnitMM) + "mm");
}

void ReportBuilder::Graphics() {
    const DesignStatistics& s = m_info.stats;
    // Every later row describes objects, so an empty design gets one text line instead of a column
    // of zeros.
    if (s.nObjects == 0) {
        Text(Str(kIdNoGraphics));
        return;
    }
    Value(Label(kIdObjectCount), Num(s.nObjects));
    Value(Label(kIdControlPoints), Num(s.nNodeTotal));
    Value(Label(kIdMostControlPoints), Num(s.nMaxNodes));
    Value(Label(kIdSubPaths), Num(s.nOutlines));
    CString length;
    // Always two decimals, unlike the lengths that go through MM and follow the unit's setting.
    length.Format("%.2f mm", m_graphicLength);
    Value(Label(kIdOutlineLength), length);
    // Pairs each name's resource id with its counter. The order here is the order of the rows, and
    // kinds with a zero count are left out.
    const struct {
        UINT name;
        int count;
    } kinds[] = {{3632, s.nGroups},    {3592, s.nCurves},   {3593, s.nEdCurves},   {3594, s.nRectangles},
                 {3595, s.nEllipses},  {3596, s.nPolygons}, {3597, s.nSpirals},    {3598, s.nMeshes},
                 {3599, s.nPolyLines}, {3600, s.nSplines},  {3601, s.nBeziers},    {3602, s.nArcs3},
                 {3603, s.nCircles},   {3591, s.nLines},    {3590, s.nPoints}};
    for (const auto& k : kinds)
        if (k.count >= 1) Value(Label(k.name), Num(k.count));
}

void ReportBuilder::Texts() {
    const DesignStatistics& s = m_info.stats;
    if (s.nPlainTexts == 0 && s.nArtTexts == 0) {
        Text(Str(kIdNoTexts));
        return;
    }
    if (s.nPlainTexts > 0) Value(Label(kIdPlainTexts), Num(s.nPlainTexts));
    if (s.nArtTexts >= 1) Value(Label(kIdArtTexts), Num(s.nArtTexts));
    Value(Label(kIdTextLines), Num(s.nTextLines));
    Value(Label(kIdCharacters), Num(s.nTextChars));
    // The list holds positions in the installed face list, not names, so it must be read against
    // the same list that the positions were taken from.
    const INT_PTR fonts = m_info.intList.GetSize();
    if (fonts < 1) return;
    Value(Label(kIdFontCount), Num(fonts));
    Text(Str(kIdFontsUsed));
    const std::vector<CString>& faces = InstalledFaces();
    for (INT_PTR i = 0; i < fonts; ++i) {
        const int at = m_info.intList[i];
        // A position outside the face list still gives a row, with an empty name, so the number of
        // rows agrees with the font count above.
        const CString name = at >= 0 && at < static_cast<int>(faces.size()) ? faces[static_cast<size_t>(at)] : CString();
        Text(CDesignReport::MakeIndent(4) + name);
    }
}

void ReportBuilder::Images() {
    const INT_PTR n = m_info.pictures.GetSize();
    if (n == 0) {
        Text(Str(kIdNoImages));
        return;
    }
    Value(Label(kIdObjectCount), Num(n));
    for (INT_PTR i = 0; i < n; ++i) Value(Label(kIdImage), m_info.pictures[i]);
}

void ReportBuilder::StitchObjects() {
    const DesignStatistics& s = m_info.stats;
    if (s.nStitchObjects == 0) {
        Text(Str(kIdNoStitchObjects));
        return;
    }
    Value(Label(kIdObjectCount), Num(s.nStitchObjects));
    CString length;
    length.Format("%.2f mm", m_stitchLength);
    Value(Label(kIdOutlineLength), length);
    // The index runs through kStitchKindNames and the statistics pairs together, so both tables
    // must keep the same order and the same 24 entries.
    for (int i = 0; i < 24; ++i) {
        if (!kStitchKindNames[i] || s.pairs[i][0] < 1) continue;
        CString value;
        // The first number of a pair is the object count, the second their stitches. Three objects
        // with 120 stitches give "3 (120 针)"; the bracket opened here is closed on the next line.
        value.Format("%d (%d", s.pairs[i][0], s.pairs[i][1]);
        Value(Label(kStitchKindNames[i]), value + " " + Str(kIdStitches) + ")");
    }
}

CString ReportBuilder::ColourLabel(int colour, int count) const {
    CString name;
    // A colour outside the thread table gets empty brackets instead of a read past the slots.
    if (colour >= 0 && colour < DesignThreadTable::kSlots) {
        name = m_doc.m_threads.slots[colour].code;
    }
    CString number;
    // Colours are stored from zero and shown from one, so index 6 becomes "07".
    number.Format("%02d", colour + 1);
    return CDesignReport::MakeIndent(4) + "#" + number + "(" + name + ")" + "," + Num(count) + " " + Str(kIdStitches);
}

// The machine and data format come from the document's current output parameters, the measurements
// from the record, whose rectangle is in machine units of precision millimetres each.
void ReportBuilder::MachinePattern() {
    const OutputMachinePart& m = m_doc.m_output.machine;
    const RECT& r = m_info.stitchRect;
    const double p = m_info.precision;
    Value(Str(kIdMachine), GetMachineKindName(m.nType));
    Value(Str(kIdDataFormat), GetFileTypeFilterText(m.nDataFormat));
    Value(Label(kIdPatternSize),
          MM((double(r.right) - r.left) * p) + "x" + MM((double(r.bottom) - r.top) * p) + "mm");
    // The details are dropped only when both sides are below one machine unit. A straight run of
    // 200 by 0 units still gets them.
    if (double(r.right) - r.left < 1 && double(r.bottom) - r.top < 1) return;
    MachineDetails();
    StopOrder();
    Counts();
}

void ReportBuilder::MachineDetails() {
    const RECT& r = m_info.stitchRect;
    const double p = m_info.precision;
    // The first stitch is the origin of the distances and the end position below, wherever the
    // pattern lies in the record's coordinates.
    const double sx = m_info.firstStitch.x, sy = m_info.firstStitch.y;
    Value("-X,+X:", MM((r.left - sx) * p) + "mm" + " , " + MM((r.right - sx) * p) + "mm");
    // Vertical distances change sign, since upward is shown as positive while the record counts
    // the other way. With top at -50 and the first stitch at 10, the difference of -60 units is
    // shown as +60 times the precision.
    Value("+Y,-Y:", MM(-(r.top - sy) * p) + "mm" + " , " + MM(-(r.bottom - sy) * p) + "mm");
    // Uses the same origin and signs, so a pattern that ends where it began shows zero for both
    // coordinates.
    Value(Label(kIdEndPosition), "(" + MM((m_info.lastStitch.x - sx) * p) + "," +
                                     MM(-(m_info.lastStitch.y - sy) * p) + ")" + "mm");
    Value(Label(kIdThreadTotal), MachineLength(m_info.threadLength));
    Value(Label(kIdTopThread), MachineLength(m_info.upperThreadLength));
    // One row per colour with its total over the whole pattern, in index order; colours without
    // records are skipped.
    for (int i = 0; i < DesignInfo::kThreads; ++i)
        if (m_info.colourCount[i] >= 1)
            Value(ColourLabel(i, m_info.colourCount[i]), MachineLength(m_info.colourLength[i]), true);
    Value(Label(kIdBobbinThread), MachineLength(m_info.bobbinThreadLength));
}

// Lists the blocks in the order they occur, so a colour used in two blocks appears twice here but
// once among the thread totals.
void ReportBuilder::StopOrder() {
    if (m_info.colourBlocks.empty()) return;
    // A blank row inside a section: a reader of the list must not take the first blank row as the
    // section's end.
    Out().push_back(InfoLine());
    Text(Str(kIdStopOrder) + ":");
    for (const ColorBlockRecord& stop : m_info.colourBlocks) {
        // Blocks without stitches give no row, so fewer stops than blocks may be listed.
        if (stop.stitches < 1) continue;
        CString label = ColourLabel(stop.colour, stop.stitches);
        // A temporary needle point is built only to turn the function code into its name, which
        // follows the colour label in brackets.
        if (stop.endKind != kNoFunctionCode) label += "(" + NeedlePoint(kFunctionKind, stop.endKind).GetName(0) + ")";
        Value(label, MachineLength(stop.length), true);
    }
}

void ReportBuilder::Counts() {
    const DesignInfo& f = m_info;
    const struct {
        UINT id;
        int count;
    } counts[] = {{kIdColours, f.statWords[DesignInfo::kColoursUsed]},
                  {kIdColourChanges, f.statWords[DesignInfo::kColourChanges]},
                  {kIdRecords, f.recordCount},
                  {kIdNeedlePoints, f.statWords[DesignInfo::kStitches]},
                  {kIdJumps, f.statWords[DesignInfo::kJumps]},
                  {kIdTrims, f.statWords[DesignInfo::kTrims]},
                  {kIdCutHoles, f.cutStitchCount},
                  {kIdSequins, f.sequinCounts[0]}};
    for (const auto& c : counts) Value(Label(c.id), Num(c.count));
    // The first device already has its row from the table above, so the sum starts with it and the
    // loop begins at device 2. Counts of 5, 3, 0, 0, 0 and 2 give a total of 10.
    long long all = f.sequinCounts[0];
    for (int device = 2; device <= DesignInfo::kSequinKinds; ++device) {
        CString label;
        label.Format("(%d):", device);
        // Device numbers start at one and the array at zero, hence the minus one.
        Value(Str(kIdSequins) + label, Num(f.sequinCounts[device - 1]));
        all += f.sequinCounts[device - 1];
    }
    // The only write into the record, and the reason why the builder takes it as non-const.
    m_info.sequinTotal = static_cast<int>(all);
    Value(Str(kIdSequins) + "(" + Str(kIdAll) + "):", Num(all));
}

// The three-digit length field; "000" for 1000 characters or more.
CString LengthField(const CString& text) {
    const int n = CountTextCharacters(text);
    CString field;
    // The field must stay three digits wide: a fourth would shift everything after it in the row
    // text.
    field.Format("%03d", n < kMaxFieldLength ? n : 0);
    return field;
}

}  // namespace

// Counts the bytes that do not have the continuation pattern 10xxxxxx. "针a" has four bytes, E9 92
// 88 61, of which E9 and 61 count, giving 2. A continuation byte counts only at the very start,
// where no lead byte can precede it.
int CountTextCharacters(const CString& text) {
    int n = 0;
    const char* s = text.c_str();
    for (int i = 0; i < text.GetLength(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 || i == 0) ++n;
    return n;
}

CString InfoLine::Text() const {
    if (IsBlank()) return CString();
    // Headings and text lines fill both length fields with zeros, so the content starts at the
    // ninth character for every kind of row.
    if (kind != kValue) return CString(kind) + mark + "000000" + label;
    // An unmarked row with label "Size:" and value "12mm" becomes "20005004Size:12mm": kind 2,
    // mark 0, lengths 5 and 4.
    return CString(kind) + mark + LengthField(label) + LengthField(value) + label + value;
}

InfoLine CDesignReport::MakeHeadingLine(const CString& text) {
    InfoLine line;
    line.kind = InfoLine::kHeading;
    line.label = text;
    return line;
}

InfoLine CDesignReport::MakeTextLine(const CString& text, bool marked) {
    InfoLine line;
    line.kind = InfoLine::kText;
    line.mark = marked ? '1' : '0';
    line.label = text;
    return line;
}

InfoLine CDesignReport::MakeValueLine(const CString& label, const CString& value, bool marked) {
    InfoLine line = MakeTextLine(label, marked);
    line.kind = InfoLine::kValue;
    line.value = value;
    return line;
}

void CDesignReport::Build(CDrawingDoc* doc) {
    // Cleared before the null check, so a call without a document also removes the rows of an
    // earlier one.
    for (std::vector<InfoLine>& s : m_sections) s.clear();
    if (!doc) return;
    doc->m_output.ApplyDefaults();
    // The record is large (per-colour tables): keep it off the stack.
    auto info = std::make_unique<DesignInfo>();
    // Must come after ApplyDefaults, because the record describes the pattern that the current
    // output parameters give.
    doc->CollectDesignInfo(*info);
    BuildFrom(*doc, *info);
}

void CDesignReport::BuildFrom(CDrawingDoc& doc, DesignInfo& info) {
    // Repeated here because callers may come with their own record and not through Build; without
    // it the rows would pile up.
    for (std::vector<InfoLine>& s : m_sections) s.clear();
    ReportBuilder(doc, info, m_sections).Run();
}
