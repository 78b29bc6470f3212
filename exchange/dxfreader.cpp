/*
 * Reads a DXF file as pairs of lines, a code and a value, and builds the program's objects from
 * them, sorted into layers. Read tracks the section and passes pairs to the header or to the
 * pending entity; a pair with code 0 ends that entity, and FinishEntity then turns the gathered
 * fields into an object. AddObject puts objects into the open block or into the layer of their
 * number. Once the file is read, block references are replaced by groups and the layers are
 * placed. Coordinates keep the file's upward y until an object is made, where y changes sign.
 */
#include "exchange/dxfreader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <numbers>

#include "document/layer.h"
#include "exchange/dxfblock.h"
#include "exchange/exchangetext.h"
#include "exchange/importplacement.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "lettering/text.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/curves/spline.h"
#include "platform/base/gbk.h"
#include "shell/appfiles.h"

namespace {

// Sections, entities and header variables by their index in these tables.
enum Section { kHeader = 0, kClasses = 1, kTables = 2, kBlocks = 3, kEntities = 4, kObjects = 5 };
enum Entity {
    kLine = 0, kLwPolyline = 1, kPoint = 2, kArc = 3, kCircle = 4, kPolyline = 5, kVertex = 6, kSpline = 7,
    kMLine = 8, kEllipse = 9, kText = 10, kMText = 11, kInsert = 12, kBlock = 13, kEndBlk = 14
};
enum HeaderVariable { kMeasurement = 0, kAngBase = 1, kAngDir = 2 };

// The entries stand in the order of the enums above, whose values are indexes into these tables.
// The empty string ends a table for FindKeyword, so an empty value is never found.
constexpr const char* kSectionNames[] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS", ""};
constexpr const char* kEntityNames[] = {"LINE",   "LWPOLYLINE", "POINT", "ARC",  "CIRCLE", "POLYLINE",
                                        "VERTEX", "SPLINE",     "MLINE", "ELLIPSE", "TEXT", "MTEXT",
                                        "INSERT", "BLOCK",      "ENDBLK", ""};
constexpr const char* kHeaderNames[] = {"$MEASUREMENT", "$ANGBASE", "$ANGDIR", ""};

// Inches as the drawing unit: 305/12 millimetres, the program's inch.
constexpr double kMmPerDrawingInch = 25.416666666666668;
// Millimetres per drawing unit when bOriginDxf is set, whatever the header says.
constexpr double kMmPerOneToOneUnit = 10.0;
// Coordinates are kept within a kilometre of the origin, so that sums and
// differences of them never leave the int range.
// Scales of a block reference beyond this are taken as this.
constexpr double kMaxScale = 1000.0;
// The offset curve of a multi-line: its width in millimetres.
constexpr double kMultiLineWidthMm = 20.0;
constexpr const char* kMultiLineStyle = "STANDARD";
// The face of letters that stand before the first font code of an MTEXT.
constexpr const char* kDefaultMTextFace = "AvantGarde Bk BT";
constexpr int kMTextRunGap = 4;

// Colour number n is entry n - 1, so 1 gives RGB(255, 0, 0). Numbers outside 1 to 255 do not reach
// the table; AddObject uses the foreground colour for them.
constexpr COLORREF kDxfColorTable[255] = {
RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 255, 255), RGB(0, 0, 255), RGB(255, 0, 255), 
RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 0, 0), RGB(255, 128, 128), RGB(208, 0, 0), 
RGB(208, 104, 104), RGB(152, 0, 0), RGB(152, 76, 76), RGB(128, 0, 0), RGB(128, 64, 64), RGB(80, 0, 0), 
RGB(80, 40, 40), RGB(255, 64, 0), RGB(255, 160, 128), RGB(208, 52, 0), RGB(208, 128, 104), RGB(152, 40, 0), 
RGB(152, 96, 80), RGB(128, 28, 0), RGB(128, 80, 64), RGB(80, 16, 0), RGB(80, 48, 40), RGB(255, 124, 0), 
RGB(255, 188, 128), RGB(208, 104, 0), RGB(208, 152, 96), RGB(152, 76, 0), RGB(152, 116, 80), RGB(128, 64, 0), 
RGB(128, 96, 64), RGB(80, 40, 0), RGB(80, 60, 40), RGB(255, 192, 0), RGB(255, 224, 128), RGB(200, 152, 0), 
RGB(200, 176, 104), RGB(152, 116, 0), RGB(152, 132, 80), RGB(128, 92, 0), RGB(128, 108, 64), RGB(80, 56, 0), 
RGB(80, 68, 40), RGB(255, 255, 0), RGB(255, 255, 128), RGB(200, 204, 0), RGB(200, 204, 104), RGB(152, 152, 0), 
RGB(152, 152, 72), RGB(128, 128, 0), RGB(128, 128, 64), RGB(80, 80, 0), RGB(80, 80, 40), RGB(192, 255, 0), 
RGB(224, 255, 128), RGB(152, 204, 0), RGB(176, 204, 104), RGB(112, 152, 0), RGB(136, 152, 80), RGB(96, 128, 0), 
RGB(112, 128, 64), RGB(64, 76, 0), RGB(72, 76, 40), RGB(128, 255, 0), RGB(192, 255, 128), RGB(104, 204, 0), 
RGB(152, 204, 104), RGB(72, 152, 0), RGB(112, 152, 72), RGB(64, 128, 0), RGB(96, 128, 64), RGB(76, 32, 0), 
RGB(56, 76, 32), RGB(64, 255, 0), RGB(160, 255, 128), RGB(52, 204, 0), RGB(128, 204, 104), RGB(40, 152, 0), 
RGB(96, 152, 80), RGB(32, 128, 0), RGB(80, 128, 64), RGB(20, 76, 0), RGB(48, 76, 40), RGB(0, 255, 0), 
RGB(128, 255, 128), RGB(0, 204, 0), RGB(104, 204, 104), RGB(0, 152, 0), RGB(80, 152, 80), RGB(0, 128, 0), 
RGB(64, 128, 64), RGB(0, 76, 0), RGB(40, 76, 40), RGB(0, 255, 64), RGB(128, 255, 160), RGB(0, 204, 52), 
RGB(104, 204, 128), RGB(0, 152, 40), RGB(80, 152, 96), RGB(0, 128, 32), RGB(64, 128, 80), RGB(0, 76, 16), 
RGB(32, 76, 48), RGB(0, 255, 128), RGB(128, 255, 192), RGB(0, 204, 96), RGB(96, 204, 152), RGB(0, 156, 80), 
RGB(80, 156, 120), RGB(0, 128, 64), RGB(64, 128, 96), RGB(0, 76, 40), RGB(40, 76, 56), RGB(0, 255, 192), 
RGB(128, 255, 224), RGB(0, 204, 152), RGB(104, 204, 176), RGB(0, 152, 112), RGB(80, 152, 136), RGB(0, 128, 96), 
RGB(64, 128, 112), RGB(0, 76, 64), RGB(40, 76, 72), RGB(0, 255, 255), RGB(128, 255, 255), RGB(0, 204, 204), 
RGB(104, 204, 204), RGB(0, 152, 152), RGB(80, 152, 152), RGB(0, 128, 128), RGB(64, 128, 128), RGB(0, 80, 80), 
RGB(40, 80, 80), RGB(0, 192, 255), RGB(128, 224, 255), RGB(0, 156, 208), RGB(104, 180, 208), RGB(0, 112, 152), 
RGB(72, 132, 152), RGB(0, 96, 128), RGB(64, 112, 128), RGB(0, 60, 80), RGB(40, 68, 80), RGB(0, 128, 255), 
RGB(128, 192, 255), RGB(0, 104, 208), RGB(104, 152, 208), RGB(0, 80, 152), RGB(80, 116, 152), RGB(0, 64, 128), 
RGB(64, 96, 128), RGB(0, 40, 80), RGB(40, 60, 80), RGB(0, 64, 255), RGB(128, 156, 255), RGB(0, 52, 208), 
RGB(104, 128, 208), RGB(0, 40, 152), RGB(72, 92, 152), RGB(0, 28, 128), RGB(64, 80, 128), RGB(0, 16, 72), 
RGB(40, 48, 72), RGB(0, 0, 255), RGB(128, 128, 255), RGB(0, 0, 208), RGB(104, 104, 208), RGB(0, 0, 152), 
RGB(76, 76, 152), RGB(0, 0, 128), RGB(64, 64, 128), RGB(0, 0, 80), RGB(40, 40, 80), RGB(64, 0, 255), 
RGB(160, 128, 255), RGB(48, 0, 208), RGB(128, 104, 208), RGB(40, 0, 152), RGB(96, 76, 152), RGB(32, 0, 128), 
RGB(80, 64, 128), RGB(24, 0, 80), RGB(48, 40, 80), RGB(128, 0, 255), RGB(192, 128, 255), RGB(104, 0, 208), 
RGB(152, 104, 208), RGB(76, 0, 152), RGB(112, 76, 152), RGB(64, 0, 128), RGB(96, 64, 128), RGB(36, 0, 72), 
RGB(56, 36, 72), RGB(192, 0, 255), RGB(224, 128, 255), RGB(152, 0, 208), RGB(176, 104, 208), RGB(112, 0, 152), 
RGB(128, 76, 152), RGB(96, 0, 128), RGB(112, 64, 128), RGB(56, 0, 72), RGB(64, 36, 72), RGB(255, 0, 255), 
RGB(255, 128, 255), RGB(208, 0, 208), RGB(208, 104, 208), RGB(152, 0, 152), RGB(152, 76, 152), RGB(128, 0, 128), 
RGB(128, 64, 128), RGB(72, 0, 72), RGB(72, 36, 72), RGB(255, 0, 192), RGB(255, 128, 224), RGB(208, 0, 152), 
RGB(208, 104, 184), RGB(152, 0, 112), RGB(152, 76, 136), RGB(128, 0, 96), RGB(128, 64, 112), RGB(72, 0, 56), 
RGB(72, 36, 64), RGB(255, 0, 128), RGB(255, 128, 184), RGB(208, 0, 104), RGB(208, 104, 152), RGB(152, 0, 76), 
RGB(152, 76, 120), RGB(128, 0, 64), RGB(128, 64, 96), RGB(72, 0, 36), RGB(72, 36, 56), RGB(255, 0, 64), 
RGB(255, 124, 152), RGB(208, 0, 48), RGB(208, 104, 128), RGB(152, 0, 40), RGB(152, 76, 96), RGB(128, 0, 32), 
RGB(128, 60, 80), RGB(80, 0, 24), RGB(80, 40, 48), RGB(48, 48, 48), RGB(88, 88, 88), RGB(128, 128, 128), 
RGB(176, 176, 176), RGB(216, 216, 216), RGB(255, 255, 255), 
};

int FindKeyword(const char* const* table, const std::string& value) {
    for (int i = 0; table[i][0]; ++i)
        if (value == table[i]) return i;
    return -1;
}

// atof in the C locale: the longest number at the start, 0 for none.
double DxfReal(std::string_view s) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are taken off first.
    s = Trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-') && s.size() > 1 && s[1] == '-') return 0.0;
    double v = 0.0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) return std::signbit(v) ? -HUGE_VAL : HUGE_VAL;
    if (result.ec != std::errc()) return 0.0;
    return v;
}

// Whole degrees from radians, half away from zero.
int DegreesFromRadians(double radians) {
    if (!std::isfinite(radians)) return 0;
    // The clamp keeps a huge angle inside the int range when it is rounded; pi / 2 gives 90.
    return RoundToNearest(std::clamp(radians * 180.0 / std::numbers::pi, -1e9, 1e9));
}

// The text of the file (GBK) as the program keeps it; bytes that are not
// GBK are taken one by one as Latin-1 characters.
CString TextFromFile(const std::string& bytes) {
    std::string utf8;
    if (stitchora::GbkToUtf8(bytes, utf8)) return CString(utf8.c_str());
    utf8.clear();
    for (unsigned char c : bytes) {
        // A zero byte would end the string early in the CString made below.
        if (c == 0) continue;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // The two-byte UTF-8 form: 0xE9 becomes 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return CString(utf8.c_str());
}

// The lines of the file, each without its line feed and the carriage
// return before it.
class LineSource {
public:
    explicit LineSource(std::FILE* file) : m_file(file) {}
    // False at the end of the file, and for a line longer than the reader
    // takes (which ends the reading as the end would).
    bool Next(std::string& line, size_t& consumed) {
        // A line may span several fills of the buffer, so it is gathered piece by piece until a
        // line feed turns up. consumed also counts the line feed and the carriage return, so that
        // the sums match the file length the progress is measured against.
        line.clear();
        consumed = 0;
        if (m_ended) return false;
        bool any = false;
        for (;;) {
            if (m_at == m_end) {
                const size_t n = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
                m_at = 0;
                m_end = n;
                if (n == 0) {
                    m_ended = true;
                    // A last line without a line feed is still returned; after a final line feed
                    // there is nothing left and the answer is false.
                    if (!any) return false;
                    break;
                }
            }
            any = true;
            const char* start = m_buffer + m_at;
            const void* feed = std::memchr(start, '\n', m_end - m_at);
            const size_t take = feed ? static_cast<size_t>(static_cast<const char*>(feed) - start) : m_end - m_at;
            // Checked before appending, so a file without line feeds cannot make the string grow
            // past the limit.
            if (line.size() + take > CDxfReader::kMaxLineLength) {
                m_ended = true;
                return false;
            }
            line.append(start, take);
            consumed += take;
            m_at += take;
            if (feed) {
                ++m_at;
                ++consumed;
                break;
            }
        }
        // Taken off only when the line is whole, as the carriage return and the line feed can fall
        // into different fills of the buffer.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

private:
    std::FILE* m_file;
    char m_buffer[1 << 16];
    size_t m_at = 0;
    size_t m_end = 0;
    bool m_ended = false;
};

// Closes the file on each way out of Read, an exception included.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The progress bar follows the characters read, in whole percent.
class ReadProgress {
public:
    explicit ReadProgress(long long length) : m_length(std::max(0LL, length)) {}
    void Advance(size_t chars) {
        m_done += static_cast<long long>(chars);
        // An unknown or zero length shows 100 at once.
        const int percent = m_length > 0 ? static_cast<int>(std::min(100LL, m_done * 100 / m_length)) : 100;
        if (percent == m_percent) return;
        m_percent = percent;
        ShowProgressRatio(percent, 100);
    }
    void Finish() { ShowProgressRatio(100, 100); }

private:
    long long m_length;
    long long m_done = 0;
    int m_percent = -1;
};

// The rectangle starts as zeros, which HasNoArea treats as nothing to show, in case GetObjectRect
// leaves it untouched.
RECT RectOf(const CObject* obj) {
    RECT r = {0, 0, 0, 0};
    GetObjectRect(obj, r);
    return r;
}

bool HasNoArea(const RECT& r) { return r.right - r.left <= 0 || r.bottom - r.top <= 0; }

}  // namespace

CDxfReader::CDxfReader(const char* path) : m_strPath(path ? path : "") {}

// m_pBlock is a definition whose ENDBLK has not been handled yet; finished ones belong to
// m_blocks.
CDxfReader::~CDxfReader() {
    delete m_pBlock;
    while (!m_blocks.IsEmpty()) delete m_blocks.RemoveHead();
}

// ---------------------------------------------------------------- the pairs

BOOL CDxfReader::Read(CObList& layers, RECT& extent) {
    extent = RECT{0, 0, 0, 0};
    const long long length = std::max(0LL, GetFileLength(m_strPath));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_strPath, "rb"));
    if (!file) return FALSE;
    m_nSection = m_nKind = m_nKindBefore = m_nHeaderVariable = -1;
    m_nMeasurement = m_nAngleDirection = m_nLayer = 0;
    m_entity = Pending();
    // The map points at layers that a former call has handed to its caller, so it starts empty.
    m_layerByNumber.clear();
    m_nDroppedEntities = 0;
    // Layers are made into a list of their own, so that a failure on the
    // way leaves the caller's list as it was.
    CObList made;
    try {
        LineSource lines(file.get());
        ReadProgress progress(length);
        std::string codeLine, value;
        size_t used = 0, usedValue = 0;
        while (lines.Next(codeLine, used)) {
            // A code line without its value line ends the reading; the objects made so far are
            // kept.
            if (!lines.Next(value, usedValue)) break;
            progress.Advance(used + usedValue);
            const int code = TextInt(codeLine);
            // A section is recognised by its name in the value, whatever the code, and the pair
            // goes no further. The ENDSEC before it came with code 0 and so has already closed the
            // last entity of the section being left.
            const int section = FindKeyword(kSectionNames, value);
            if (section >= 0) {
                m_nSection = section;
                continue;
            }
            // Names missing from the table give -1, which still finishes the entity before; the
            // pairs that follow are then ignored by ApplyEntityPair. The boundary comes first so
            // that later pairs go to the new entity.
            if (code == 0) EntityBoundary(FindKeyword(kEntityNames, value), made);
            if (m_nSection == kHeader) ApplyHeaderPair(value, TextInt(value));
            else if (m_nSection == kBlocks || m_nSection == kEntities)
                ApplyEntityPair(code, value, TextInt(value), DxfReal(value));
        }
        progress.Finish();
        if (!made.IsEmpty()) {
            // References are expanded before the placement, which then works with real objects and
            // their sizes instead of CBlocks.
            ResolveReferences(made);
            extent = PlaceImportedLayers(made);
        }
    } catch (...) {
        while (!made.IsEmpty()) delete made.RemoveHead();
        extent = RECT{0, 0, 0, 0};
        throw;
    }
    while (!made.IsEmpty()) layers.AddTail(made.RemoveHead());
    // TRUE also when the file could be opened but gave no objects; layers then gains nothing.
    return TRUE;
}

void CDxfReader::ApplyHeaderPair(const std::string& value, int intValue) {
    // A variable's name and its value come in successive pairs. $MEASUREMENT sets
    // m_nHeaderVariable; the next pair, 1, is stored in m_nMeasurement, and looking up 1 as a name
    // sets the variable back to -1. The value must therefore be stored before the lookup.
    if (m_nHeaderVariable == kMeasurement) m_nMeasurement = intValue;
    else if (m_nHeaderVariable == kAngDir) m_nAngleDirection = intValue;
    m_nHeaderVariable = FindKeyword(kHeaderNames, value);
}

int CDxfReader::ToUnits(double v) const {
    double mm = v;
    // The setting wins over the header: a value of 2 is 20 mm with bOriginDxf, else 50.83 mm when
    // m_nMeasurement is 0 and 2 mm otherwise.
    if (g_graphSettings.bOriginDxf) mm = v * kMmPerOneToOneUnit;
    else if (m_nMeasurement == 0) mm = v * kMmPerDrawingInch;
    double units = mm / g_dDesignUnitMM;
    // NaN would pass through the clamp and has no defined conversion to int; infinities are caught
    // by the clamp.
    if (std::isnan(units)) return 0;
    units = std::clamp(units, -kMaxImportCoordinate, kMaxImportCoordinate);
    // Half away from zero with an exact half.
    return static_cast<int>(units >= 0 ? units + 0.5 : units - 0.5);
}

void CDxfReader::AddPoint(int x, int y) {
    // Past the limit the entity is only marked, and the whole of it is dropped and counted when it
    // ends, rather than drawn in part.
    if (m_entity.points.size() >= kMaxEntityPoints) {
        m_entity.tooManyPoints = true;
        return;
    }
    m_entity.points.push_back(POINT{x, y});
}

void CDxfReader::ApplyEntityPair(int code, const std::string& value, int intValue, double realValue) {
    Pending& e = m_entity;
    // Layer and colour live in the reader, not in the pending entity. Vertices take over a colour
    // but no layer, so a polyline stays in the layer its own pairs named.
    const auto layerOrColour = [&]() {
        if (code == 8) m_nLayer = intValue;
        else if (code == 62) m_nColor = intValue;
    };
    switch (m_nKind) {
    case kLine:
        layerOrColour();
        if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        else if (code == 11) e.x2 = ToUnits(realValue);
        else if (code == 21) e.y2 = ToUnits(realValue);
        break;
    case kLwPolyline:
        layerOrColour();
        // The x coordinate waits in nextX until its y arrives. Only the y completes a point, so
        // the file must give x first.
        if (code == 10) e.nextX = ToUnits(realValue);
        else if (code == 20) AddPoint(e.nextX, ToUnits(realValue));
        else if (code == 70) e.flags = intValue;
        break;
    case kPoint:
        layerOrColour();
        if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        break;
    case kArc:
    case kCircle:
        layerOrColour();
        if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        else if (code == 40) e.radius = ToUnits(realValue);
        else if (m_nKind == kArc && code == 50) e.start = intValue;
        else if (m_nKind == kArc && code == 51) e.end = intValue;
        break;
    case kPolyline:
        layerOrColour();
        if (code == 70) e.flags = intValue;
        break;
    case kVertex:
        if (m_nKindBefore != kPolyline) break;
        if (code == 62) m_nColor = intValue;
        else if (code == 10) e.nextX = ToUnits(realValue);
        else if (code == 20) AddPoint(e.nextX, ToUnits(realValue));
        break;
    case kSpline:
        layerOrColour();
        if (code == 70) e.flags = intValue;
        else if (code == 71) e.degree = intValue;
        else if (code == 10 || code == 20 || code == 11 || code == 21) {
            // Control points (10, 20) are kind 1 and fit points (11, 21) kind 0. The first kind
            // met is kept and the other ignored, so the two do not mix in points.
            const int kind = code == 10 || code == 20 ? 1 : 0;
            if (e.splineKind == -1) e.splineKind = kind;
            if (e.splineKind != kind) break;
            if (code == 10 || code == 11) e.nextX = ToUnits(realValue);
            else AddPoint(e.nextX, ToUnits(realValue));
        }
        break;
    case kMLine:
        layerOrColour();
        if (code == 2 && value != kMultiLineStyle) e.wrongStyle = true;
        else if (code == 11) e.nextX = ToUnits(realValue);
        else if (code == 21) AddPoint(e.nextX, ToUnits(realValue));
        else if (code == 71) e.flags = intValue;
        break;
    case kEllipse:
        layerOrColour();
        // 11 and 21 give the end of the main axis relative to the centre; the ratio is a plain
        // factor and is not converted to units.
        if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        else if (code == 11) e.x2 = ToUnits(realValue);
        else if (code == 21) e.y2 = ToUnits(realValue);
        else if (code == 40) e.ratio = realValue;
        else if (code == 41) e.start = DegreesFromRadians(realValue);
        else if (code == 42) e.end = DegreesFromRadians(realValue);
        break;
    case kText:
        layerOrColour();
        if (code == 1) e.text = value;
        else if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        else if (code == 40) e.height = ToUnits(realValue);
        break;
    case kMText:
        layerOrColour();
        // A long text comes in several pieces, appended in file order; a piece that would pass
        // kMaxEntityText is left out.
        if (code == 1 || code == 3) {
            if (e.text.size() + value.size() <= kMaxEntityText) e.text += value;
        } else if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        else if (code == 11) e.dirX = realValue;
        else if (code == 21) e.dirY = realValue;
        else if (code == 40) e.height = ToUnits(realValue);
        else if (code == 41) e.x2 = ToUnits(realValue);
        else if (code == 50) {
            // The angle is taken in radians and kept as a direction: pi / 2 gives (0, 1), or (0,
            // -1) when angles run clockwise.
            e.dirX = std::cos(realValue);
            e.dirY = m_nAngleDirection == 1 ? -std::sin(realValue) : std::sin(realValue);
        } else if (code == 71) e.attachment = intValue;
        break;
    case kInsert:
        layerOrColour();
        if (code == 2) e.blockName = value;
        else if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        else if (code == 41) e.xScale = realValue;
        else if (code == 42) e.yScale = realValue;
        else if (code == 50) e.rotation = intValue;
        break;
    case kBlock:
        layerOrColour();
        if (code == 2 || code == 3) e.blockName = value;
        else if (code == 10) e.x1 = ToUnits(realValue);
        else if (code == 20) e.y1 = ToUnits(realValue);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- entity boundaries

void CDxfReader::EntityBoundary(int newKind, CObList& layers) {
    // The pending data still belong to m_nKind here, so the old entity must be finished before the
    // kind changes and the fields are reset. A BLOCK is thus opened once its own pairs are in and
    // before its first member is finished.
    if (m_nSection == kBlocks || m_nSection == kEntities) FinishEntity(layers);
    // A POLYLINE is made when its run of vertices ends. For POLYLINE, VERTEX, VERTEX, SEQEND the
    // kind before stays kPolyline at the second VERTEX, and SEQEND, which has kind -1, triggers
    // AddPolyline with both points.
    if (m_nKindBefore == kPolyline && m_nKind == kVertex && newKind != kVertex) {
        if (m_entity.tooManyPoints) ++m_nDroppedEntities;
        else AddPolyline(layers, m_nLayer, m_entity.points, m_entity.flags & 1);
    }
    if (!(m_nKind == kVertex && newKind == kVertex)) m_nKindBefore = m_nKind;
    m_nKind = newKind;
    Pending& e = m_entity;
    // Lists and texts that are built by appending must start empty, and values a file may leave
    // out get their defaults, such as scale 1 and rotation 0 for an INSERT.
    switch (newKind) {
    case kLwPolyline:
    case kPolyline:
    case kMLine:
        e.points.clear();
        e.tooManyPoints = false;
        e.flags = 0;
        e.wrongStyle = false;
        break;
    case kSpline:
        e.points.clear();
        e.tooManyPoints = false;
        e.flags = 0;
        e.splineKind = -1;
        break;
    case kMText:
        e.text.clear();
        e.dirX = e.dirY = 0.0;
        break;
    case kText: e.text.clear(); break;
    case kInsert:
        e.xScale = e.yScale = 1.0;
        e.rotation = 0;
        break;
    default: break;
    }
}

void CDxfReader::FinishEntity(CObList& layers) {
    Pending& e = m_entity;
    const int layer = m_nLayer;
    // POLYLINE is missing here because its points are complete only after the last vertex;
    // EntityBoundary handles it.
    const bool pointEntity = m_nKind == kLwPolyline || m_nKind == kSpline || m_nKind == kMLine;
    if (pointEntity && e.tooManyPoints) {
        ++m_nDroppedEntities;
        return;
    }
    switch (m_nKind) {
    case kLine: {
        auto* line = new CLine(e.x1, -e.y1, e.x2, -e.y2);
        AddObject(layers, layer, line);
        break;
    }
    case kLwPolyline: AddPolyline(layers, layer, e.points, e.flags & 1); break;
    case kPoint: AddObject(layers, layer, new CPOINT(e.x1, -e.y1)); break;
    case kArc: AddArc(layers, layer, e.x1, e.y1, e.radius, e.start, e.end, m_nAngleDirection); break;
    case kCircle: AddArc(layers, layer, e.x1, e.y1, e.radius, 0, 360, m_nAngleDirection); break;
    case kSpline:
        // Only cubic splines are taken. Fit points become a CSpline if bit 8 of the flags is set;
        // control points are joined as a polyline.
        if (e.degree != 3) break;
        if (e.splineKind == 0 && (e.flags & 8)) AddFitSpline(layers, layer, e.points, e.flags & 1);
        else if (e.splineKind == 1) AddPolyline(layers, layer, e.points, e.flags & 1);
        break;
    case kMLine: {
        if (e.wrongStyle) break;
        // The width is 20 mm, or one inch in an inch drawing, cut to whole design units. Closing
        // is bit 2 here, not bit 1 as for the other entities.
        const double mm = m_nMeasurement != 0 ? kMultiLineWidthMm : kMmPerDrawingInch;
        AddMultiLine(layers, layer, e.points, e.flags & 2, static_cast<int>(mm / g_dDesignUnitMM));
        break;
    }
    case kEllipse:
        AddEllipse(layers, layer, e.x1, e.y1, e.x2, e.y2, e.ratio, e.start, e.end, m_nAngleDirection);
        break;
    case kText: AddText(layers, layer, e.x1, e.y1, e.height, e.text); break;
    case kMText:
        AddMText(layers, layer, e.x1, e.y1, e.height, e.x2, e.attachment, e.dirX, e.dirY, e.text);
        break;
    case kInsert:
        AddInsert(layers, layer, e.blockName, e.x1, e.y1, e.xScale, e.yScale, e.rotation, m_nAngleDirection);
        break;
    case kBlock:
        // These two begin no definition of their own, so their members are not held back for an
        // INSERT.
        if (e.blockName == "*PAPER_SPACE" || e.blockName == "*MODEL_SPACE") break;
        BeginBlock(layers, layer, e.blockName, e.x1, e.y1);
        break;
    case kEndBlk:
        // Reached at the boundary after ENDBLK, when the last member is already in the group. From
        // here on m_blocks owns the definition.
        if (m_bInBlock && m_pBlock) {
            m_blocks.AddTail(m_pBlock);
            m_pBlock = nullptr;
        }
        m_bInBlock = 0;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- objects

void CDxfReader::AddObject(CObList& layers, int layer, CObject* obj) {
    // Owns obj until a group or layer takes it, so an exception in between does not leak it.
    std::unique_ptr<CObject> owned(obj);
    COLORREF colour = m_nColor >= 1 && m_nColor <= 255 ? kDxfColorTable[m_nColor - 1] : m_sysForeColor;
    // An object in the background colour could not be seen.
    if (colour == m_sysBackColor) colour = m_sysForeColor;
    SetObjectColor(obj, colour, 0);
    // Inside a block the layer number plays no part: the member goes to the group and later lands
    // in the layer of the reference that is expanded. A reference inside a block comes this way
    // too.
    if (m_bInBlock && m_pBlock && m_pBlock->m_pGroup) {
        m_pBlock->m_pGroup->AddObject(owned.release());
        return;
    }
    if (ObjectStyle* style = GetObjectRoleField(obj))
        if (style->colour == m_sysBackColor) style->colour = m_sysForeColor;
    // operator[] enters a null pointer for a new number, so a layer is made with its first object
    // and the layers appear in the order of first use.
    CLayer*& target = m_layerByNumber[layer];
    if (!target) {
        CString name;
        name.Format("%d", layer);
        FormatResString1(name, kIdImportedLayerName);
        auto made = std::make_unique<CLayer>(name);
        layers.AddTail(made.get());
        target = made.release();
    }
    target->AddObject(owned.release());
}

void CDxfReader::AddPolyline(CObList& layers, int layer, const std::vector<POINT>& points, int closed) {
    if (points.empty()) return;
    auto line = std::make_unique<CPolyLine>();
    for (const POINT& p : points) line->AppendNode(p.x, -p.y, 0, 0);
    line->ResetNodes();
    if (closed) line->Close(nullptr);
    AddObject(layers, layer, line.release());
}

void CDxfReader::AddArc(CObList& layers, int layer, int cx, int cy, int r, int start, int end, int direction) {
    // Computed in long long because two angles from the file may differ by more than an int holds.
    // Only a difference of exactly 360 makes a circle; equal angles go on to the arc.
    if (static_cast<long long>(end) - start == 360 || static_cast<long long>(start) - end == 360) {
        auto circle = std::make_unique<CCircle>();
        circle->SetFromCentreAndPoint(cx, -cy, cx + r, -cy);
        AddObject(layers, layer, circle.release());
        return;
    }
    auto ellipse = std::make_unique<CEllipse>();
    ellipse->m_nDirection = direction;
    // Turning y over mirrors the angles: 30 becomes 330 and 90 becomes 270.
    ellipse->m_dStartAngle = 360.0 - start;
    ellipse->m_dEndAngle = 360.0 - end;
    ellipse->m_bClosed = 0;
    // The box is that of the whole ellipse, not of the arc alone: centre (100, 50) and radius 20
    // give (80, -70) to (120, -30).
    ellipse->SetBoundingRect(cx - r, -cy - r, cx + r, -cy + r, FALSE);
    AddObject(layers, layer, ellipse.release());
}

void CDxfReader::AddFitSpline(CObList& layers, int layer, const std::vector<POINT>& points, int closed) {
    if (points.empty()) return;
    auto spline = std::make_unique<CSpline>();
    const size_t last = points.size() - 1;
    // The first and last points become corner nodes, the ones between them curve nodes.
    for (size_t i = 0; i < points.size(); ++i)
        spline->AppendNode(points[i].x, -points[i].y, i == 0 || i == last ? kNodeCorner : kNodeCurve, 0);
    spline->SetNodeEditMode(FALSE);
    spline->RecalcGeometry(TRUE);
    if (closed) spline->Close(nullptr);
    AddObject(layers, layer, spline.release());
}

void CDxfReader::AddMultiLine(CObList& layers, int layer, const std::vector<POINT>& points, int closed, int width) {
    // The multi-line becomes one curve with width on both sides of its points, not a set of
    // separate parallel lines.
    auto curve = std::make_unique<CEdCurve>();
    curve->m_nSideMode = CEdCurve::kBothSides;
    curve->m_dWidth2 = width;
    for (const POINT& p : points) curve->AppendNode(p.x, -p.y, kNodeCorner, 0);
    curve->Regenerate();
    curve->ClearEndNodeKinds(nullptr);
    if (closed) curve->Close(nullptr);
    AddObject(layers, layer, curve.release());
}

void CDxfReader::AddEllipse(CObList& layers, int layer, int cx, int cy, int dx, int dy, double ratio, int start,
                            int end, int direction) {
    // The ellipse is first built upright, its main axis along x, and then turned about its centre.
    // For a main axis end of (30, 40) and ratio 0.5 the half axes are 50 and 25.
    auto ellipse = std::make_unique<CEllipse>();
    ellipse->m_nDirection = direction;
    ellipse->m_dStartAngle = 360.0 - start;
    ellipse->m_dEndAngle = 360.0 - end;
    ellipse->m_bClosed = 1;
    const double axis = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const int a = RoundToNearest(axis);
    // The ratio comes straight from the file and may be huge, so the product is clamped before it
    // is rounded to int.
    const int b = RoundToNearest(std::clamp(axis * ratio, -kMaxImportCoordinate, kMaxImportCoordinate));
    ellipse->SetBoundingRect(cx - a, -cy - b, cx + a, -cy + b, FALSE);
    AffineMatrix m;
    MatrixRotateAbout(m, AngleOfVectorY(dx, -dy, 2), cx, -cy);
    ellipse->TransformBy(&m, cx, -cy, FALSE);
    AddObject(layers, layer, ellipse.release());
}

// TEXT entities make nothing: their height and placement say too little
// about the lettering they would need.
void CDxfReader::AddText(CObList&, int, int, int, int, const std::string&) {}

// Splits the text into runs at its font codes, makes one CText per run and lays the runs out
// beside or under each other. The finished layout is then moved, scaled and turned as one.
void CDxfReader::AddMText(CObList& layers, int layer, int x, int y, int height, int, int attachment, double dirX,
                          double dirY, const std::string& bytes) {
    // Converted before the search for codes: the second byte of a GBK character can have the value
    // of a backslash, whereas in UTF-8 a byte below 0x80 is always a character of its own.
    const std::string text(static_cast<const char*>(TextFromFile(bytes)));
    const size_t n = text.size();
    const auto fontCodeAt = [&](size_t i) {
        return i + 1 < n && text[i] == '\\' && (text[i + 1] == 'f' || text[i + 1] == 'F');
    };
    struct Run {
        std::unique_ptr<CText> text;
        bool hasBreak = false;
    };
    std::vector<Run> runs;
    std::string face = kDefaultMTextFace;
    size_t i = 0;
    while (i < n) {
        if (fontCodeAt(i)) {
            // For \fArial|b0;Hello the face is Arial, ended by the bar, and the run starts after
            // the semicolon. Without a semicolon the rest of the text is dropped; an empty name
            // keeps the former face.
            size_t end = i + 2;
            while (end + 1 < n && text[end] != '|' && text[end] != ';') ++end;
            const std::string name = text.substr(i + 2, end - (i + 2));
            if (!name.empty()) face = name;
            const size_t semicolon = text.find(';', i + 2);
            i = semicolon == std::string::npos ? n : semicolon + 1;
        }
        std::string run;
        bool hasBreak = false;
        while (i < n && !fontCodeAt(i)) {
            // \P is a line break and becomes a carriage return in the run. hasBreak tells the
            // layout below to put the following run under this one.
            if (text[i] == '\\' && i + 1 < n && text[i + 1] == 'P') {
                run += '\r';
                hasBreak = true;
                i += 2;
                continue;
            }
            run += text[i++];
        }
        if (run.empty() || face.empty()) continue;
        const CString runText(run.c_str());
        const CString runFace(face.c_str());
        auto made = std::make_unique<CText>(&runText, &runFace, 0);
        // A run without extent is left out because the layout works from the runs' rectangles.
        if (HasNoArea(RectOf(made.get()))) continue;
        runs.push_back(Run{std::move(made), hasBreak});
    }
    if (runs.empty()) return;
    RECT u = RectOf(runs.front().text.get());
    int lines = runs.front().text->GetLineCount();
    // A run that goes on the same line takes the vertical move of the run
    // before it, so both keep one baseline whatever their letters' tops.
    int previousDy = 0;
    for (size_t k = 1; k < runs.size(); ++k) {
        const RECT first = RectOf(runs.front().text.get());
        // The run before has already been moved, so its rectangle gives the edge to go on from.
        const RECT previous = RectOf(runs[k - 1].text.get());
        const RECT r = RectOf(runs[k].text.get());
        int dx = 0, dy = 0;
        if (runs[k - 1].hasBreak) {
            // A new line starts at the left edge of the first run. With the previous bottom at 50
            // and this run's top at -10, dy is 50 + 10 + 4 = 64.
            dx = first.left - r.left;
            dy = previous.bottom - r.top + kMTextRunGap;
        } else {
            dx = previous.right - r.left + kMTextRunGap;
            dy = previousDy;
        }
        previousDy = dy;
        AffineMatrix move;
        MatrixTranslate(move, dx, dy);
        runs[k].text->Transform(&move, POINT{0, 0}, 0, 0);
        UnionBoundsRect(u, RectOf(runs[k].text.get()));
        lines += runs[k].text->GetLineCount();
    }
    lines = std::max(lines, 1);
    if (HasNoArea(u)) return;
    const int px = x, py = -y;
    int tx = 0, ty = 0;
    const int midX = static_cast<int>((static_cast<long long>(u.left) + u.right) / 2);
    const int midY = static_cast<int>((static_cast<long long>(u.top) + u.bottom) / 2);
    // 1 to 3 put the top of the text on the insertion point, 4 to 6 the middle and 7 to 9 the
    // bottom, each in the order left, centre, right. 5 and unknown values centre it both ways.
    switch (attachment) {
    case 1: tx = px - u.left; ty = py - u.top; break;
    case 2: tx = px - midX; ty = py - u.top; break;
    case 3: tx = px - u.right; ty = py - u.top; break;
    case 4: tx = px - u.left; ty = py - midY; break;
    case 6: tx = px - u.right; ty = py - midY; break;
    case 7: tx = px - u.left; ty = py - u.bottom; break;
    case 8: tx = px - midX; ty = py - u.bottom; break;
    case 9: tx = px - u.right; ty = py - u.bottom; break;
    default: tx = px - midX; ty = py - midY; break;
    }
    AffineMatrix m, step;
    // The move comes first; scaling and turning about the insertion point then leave the attached
    // point where it is.
    MatrixTranslate(m, tx, ty);
    const double uHeight = static_cast<double>(u.bottom) - u.top;
    // The layout's whole height becomes line count times entity height: 2 lines of 100 in a layout
    // 400 high give 0.5.
    const double scale = uHeight > 0 ? static_cast<double>(lines) * height / uHeight : 1.0;
    MatrixScaleAbout(step, scale, scale, px, py);
    MatrixMultiply(m, step);
    // (0, 0) means that the entity gave no direction, as EntityBoundary resets it for each MTEXT.
    if (dirX != 0.0 || dirY != 0.0) {
        MatrixRotateAbout(step, AngleOfVectorD(dirX, dirY, 3), px, py);
        MatrixMultiply(m, step);
    }
    for (Run& run : runs) {
        run.text->Transform(&m, POINT{px, py}, 0, 0);
        AddObject(layers, layer, run.text.release());
    }
}

void CDxfReader::AddInsert(CObList& layers, int layer, const std::string& name, int x, int y, double xScale,
                           double yScale, int rotation, int direction) {
    // NaN becomes 1 and other scales are cut to the range -1000 to 1000; a negative, mirroring
    // scale keeps its sign.
    const auto bounded = [](double s) { return std::isnan(s) ? 1.0 : std::clamp(s, -kMaxScale, kMaxScale); };
    // Names stay in the file's bytes here and in BeginBlock, so that Resolve can compare them
    // directly. The reference may precede its definition, since it is resolved only after reading.
    auto reference = std::make_unique<CBlock>(CString(name.c_str()), x, -y, bounded(xScale), bounded(yScale),
                                              rotation % 360, direction);
    AddObject(layers, layer, reference.release());
}

void CDxfReader::BeginBlock(CObList&, int, const std::string& name, int x, int y) {
    // A block begun before the last one ended closes that one.
    if (m_pBlock) m_blocks.AddTail(m_pBlock);
    // The base point's y is turned over like the insertion point's, as ApplyInsertTransform
    // subtracts one from the other.
    m_pBlock = new CBlock(CString(name.c_str()), x, -y);
    m_bInBlock = 1;
}

void CDxfReader::ResolveReferences(CObList& layers) {
    // One Expansion for the drawing, so that its layers share the copy budget.
    CBlock::Expansion expansion;
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        auto* layer = dynamic_cast<CLayer*>(layers.GetNext(lp));
        if (!layer) continue;
        CObList& objects = layer->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;) {
            const POSITION at = p;
            CObject* obj = objects.GetNext(p);
            if (!IsBlockObject(obj)) continue;
            std::unique_ptr<CBlock> reference(static_cast<CBlock*>(obj));
            reference->Resolve(m_blocks, expansion);
            if (CGroup* group = reference->TakeGroup()) {
                // SetAt puts the group where the reference stood, which keeps the order of objects
                // in the layer.
                objects.SetAt(at, group);
                layer->UniteRect(RectOf(group));
            } else {
                // Nothing came back, for example because no definition has the name or the budget
                // is used up. The reference leaves the list so that no CBlock stays in the layer.
                objects.RemoveAt(at);
            }
        }
    }
}
