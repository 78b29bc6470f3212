/*
 * Builds the whole drawing in memory and saves it only once the curves have been converted.
 * WriteDxfFile goes through the list twice: the first pass unites the rectangles of the exportable
 * curves, which fixes the origin, and the second flattens each curve into a POLYLINE measured from
 * that origin. DxfText turns each group code and value into two text lines and collects them.
 * Header and body grow in separate buffers because the header must name the first free handle,
 * known only after the last entity.
 */
#include "exchange/dxfwriter.h"

#include <charconv>
#include <iterator>
#include <cstdio>
#include <string>

#include "exchange/exportfile.h"
#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"

namespace {

constexpr int kFirstHandle = 0x20;

// The viewport table every file carries, pair by pair.
constexpr const char* kTables[] = {
    "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "VPORT", " 70", "     2", "  0", "VPORT", "  2",
    "*ACTIVE", " 70", "     0", " 10", "0.0", " 20", "0.0", " 11", "1.0", " 21", "1.0", " 12",
    "273.48997995991982", " 22", "156.19641636213589", " 13", "0.0", " 23", "0.0", " 14", "10.0", " 24", "10.0",
    " 15", "10.0", " 25", "10.0", " 16", "0.0", " 26", "0.0", " 36", "1.0", " 17", "0.0", " 27", "0.0", " 37",
    "0.0", " 40", "312.39283272427178", " 41", "1.7509363295880149", " 42", "50.0", " 43", "0.0", " 44", "0.0",
    " 50", "0.0", " 51", "0.0", " 71", "     0", " 72", "   100", " 73", "     1", " 74", "     3", " 75",
    "     0", " 76", "     0", " 77", "     0", " 78", "     0", "  0", "ENDTAB", "  0", "ENDSEC"};

// The file's text, line by line, each ended by CR LF; numbers are written
// the same way whatever the locale.
class DxfText {
public:
    void Line(const char* text) {
        m_text += text;
        m_text += "\r\n";
    }
    // A group code right-aligned in three characters.
    void Code(int code) { Padded(code, 3); }
    void Pair(int code, const char* value) {
        Code(code);
        Line(value);
    }
    // An integer right-aligned in six characters.
    void IntPair(int code, int value) {
        Code(code);
        Padded(value, 6);
    }
    void Real(int code, double value, int decimals) {
        Code(code);
        char buffer[64];
        // The number of decimals is fixed, so a value of 0.0 with one decimal is written as "0.0";
        // unlike the integers it is not padded.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        m_text.append(buffer, r.ptr);
        m_text += "\r\n";
    }
    // Upper-case hexadecimal, at least width characters (blank-padded).
    void Hex(int code, int value, int width) {
        Code(code);
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
        std::string digits(buffer, r.ptr);
        // to_chars gives lower-case digits, so the letters are raised afterwards: 42 becomes 2a
        // and then 2A.
        for (char& c : digits)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        if (static_cast<int>(digits.size()) < width) m_text.append(width - digits.size(), ' ');
        m_text += digits;
        m_text += "\r\n";
    }
    // Without padding, unlike IntPair; group 8 takes a layer name, which is text and not a number.
    void Decimal(int code, int value) {
        Code(code);
        Line(std::to_string(value).c_str());
    }
    const std::string& Text() const { return m_text; }

private:
    void Padded(int value, int width) {
        const std::string digits = std::to_string(value);
        // A number wider than the field is written in full, and the test also keeps the unsigned
        // subtraction from wrapping round. Code 0 becomes two blanks and a 0.
        if (static_cast<int>(digits.size()) < width) m_text.append(width - digits.size(), ' ');
        m_text += digits;
        m_text += "\r\n";
    }
    std::string m_text;
};


}  // namespace

int WriteDxfFile(const char* path, CObList& objects) {
    if (!path || !*path) return 0;
    const bool close = g_graphSettings.rwPara_bClose != 0;
    RECT e = {0, 0, 0, 0};
    for (POSITION p = objects.GetHeadPosition(); p;) {
        CObject* obj = objects.GetNext(p);
        if (!IsExportableCurve(obj)) continue;
        // Closing changes the caller's own curve and comes before the rectangle is taken, so that
        // the bounds are those of the closed curve.
        if (close) static_cast<CCurve*>(obj)->Close(nullptr);
        RECT r = {0, 0, 0, 0};
        if (GetObjectRect(obj, r)) UnionBoundsRect(e, r);
    }
    // One usable extent is enough: a rectangle of 500 by 0 units goes on, one of 0 by 0 ends here
    // before the plot origin is changed.
    if (e.right - e.left < 1 && e.bottom - e.top < 1) return 0;
    g_graphSettings.plotOriginX = e.left;
    g_graphSettings.plotOriginY = e.bottom;
    const auto xMm = [&](int x) { return (static_cast<double>(x) - e.left) * g_dDesignUnitMM; };
    // Design y grows downwards and DXF y upwards, so the distance is taken from the bottom edge
    // and negated: with bottom 500, y 300 lies 200 units up.
    const auto yMm = [&](int y) { return -((static_cast<double>(y) - e.bottom) * g_dDesignUnitMM); };

    SavingStatus status(path);
    DxfText header, body;
    header.Pair(0, "SECTION");
    header.Pair(2, "HEADER");
    header.Pair(9, "$ACADVER");
    header.Pair(1, "AC1009");
    header.Pair(9, "$EXTMIN");
    header.Real(10, xMm(e.left), 13);
    header.Real(20, yMm(e.bottom), 13);
    header.Real(30, 0.0, 13);
    header.Pair(9, "$EXTMAX");
    header.Real(10, xMm(e.right), 13);
    header.Real(20, yMm(e.top), 13);
    header.Real(30, 0.0, 13);
    header.Pair(9, "$CLAYER");
    header.Decimal(8, 0);
    header.Pair(9, "$LUNITS");
    header.IntPair(70, 2);
    header.Pair(9, "$AUNITS");
    header.IntPair(70, 0);

    int handle = kFirstHandle;
    int polylines = 0;
    const int total = static_cast<int>(objects.GetCount());
    int done = 0;
    body.Pair(0, "SECTION");
    body.Pair(2, "ENTITIES");
    for (POSITION p = objects.GetHeadPosition(); p;) {
        CObject* obj = objects.GetNext(p);
        // Counts the passed-over objects too, so that the progress reaches total.
        ShowProgressRatio(++done, total);
        if (!IsExportableCurve(obj)) continue;
        auto* curve = static_cast<CCurve*>(obj);
        if (close) curve->Close(nullptr);
        int count = 0;
        const CurvePoint* points = curve->Flatten(&count, m_nCurveDispTol);
        // Tested before the first pair is written, so a curve that yields no points leaves neither
        // an empty POLYLINE nor a gap in the handles.
        if (!points || count <= 0) continue;
        body.Pair(0, "POLYLINE");
        body.Hex(5, handle++, 0);
        body.Decimal(8, 0);
        body.IntPair(66, 1);
        body.Real(10, 0.0, 1);
        body.Real(20, 0.0, 1);
        body.Real(30, 0.0, 1);
        for (int i = 0; i < count; ++i) {
            body.Pair(0, "VERTEX");
            body.Hex(5, handle++, 0);
            body.Decimal(8, 0);
            body.Real(10, xMm(points[i].x), 13);
            body.Real(20, yMm(points[i].y), 13);
            body.Real(30, 0.0, 13);
        }
        body.Pair(0, "SEQEND");
        body.Hex(5, handle++, 0);
        body.Decimal(8, 0);
        ++polylines;
    }
    body.Pair(0, "ENDSEC");
    body.Pair(0, "EOF");
    // Nothing to draw: an earlier file of that name stays as it was.
    if (polylines == 0) return 0;

    // handle is now one past the last used. A single curve of three points takes 20 to 24 in
    // hexadecimal (POLYLINE, three VERTEX, SEQEND), so the seed is 25.
    header.Pair(9, "$HANDSEED");
    header.Hex(5, handle, 6);
    header.Pair(9, "$UNITMODE");
    header.IntPair(70, 0);
    header.Pair(9, "$MEASUREMENT");
    header.IntPair(70, 1);
    header.Pair(0, "ENDSEC");
    DxfText tables;
    for (size_t i = 0; i < std::size(kTables); ++i) tables.Line(kTables[i]);

    return SaveExportText(path, {header.Text(), tables.Text(), body.Text()});
}
