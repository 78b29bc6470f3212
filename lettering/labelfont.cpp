// The stroke label font: the program's own CHR-format font data, built from
// a table of polylines, and the label drawing.
#include "lettering/labelfont.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/units.h"
#include "platform/gdi/dc.h"

namespace {

// Header fields of the CHR data (byte offsets).
constexpr int kSignOffset = 128;
// Two bytes, low byte first, filling 129 and 130. Byte 131 is left at zero.
constexpr int kCountOffset = 129;
constexpr int kFirstOffset = 132;
// BuildData fills this word, but Draw does not read it: Draw works out the start of the strokes as
// 144 + 3n. A change to the table layout has to be made in both places.
constexpr int kStrokeStartOffset = 133;
constexpr int kTopOffset = 136;
constexpr int kBaseOffset = 137;
constexpr int kDescenderOffset = 138;
constexpr int kTableOffset = 144;
// The smallest data holding the fields read before the tables.
constexpr int kMinDataBytes = 139;
// The letter whose advance stands for the width a caller asks for. Draw refuses font data whose
// character range leaves it out.
constexpr int kProbeCode = 'H';
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
// Glyph grid units to font units.
constexpr int kGridScale = 2;

// One glyph of the table: advance and polylines in grid units (x 0..4,
// baseline 0, capitals 6, descender -2). Polylines are separated by '|',
// points by blanks.
struct GlyphDef {
    // Matched against kFirstCode + i in BuildData, so the order of the table does not matter.
    char code;
    int advance;
    const char* path;
};

// Our own design: a plain monoline face on a 4 × 8 grid.
constexpr GlyphDef kGlyphs[] = {
    {' ', 4, ""},
    {'!', 2, "1,6 1,2|1,0 1,0.5"},
    {'"', 4, "1,6 1,4.5|3,6 3,4.5"},
    {'#', 6, "1,0 2,6|3,0 4,6|0,2 5,2|0,4 5,4"},
    {'$', 6, "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1|2,7 2,-1"},
    {'%', 6, "0,0 4,6|0,6 1,6 1,5 0,5 0,6|3,1 4,1 4,0 3,0 3,1"},
    {'&', 6, "4,0 1,4 1,5 2,6 3,5 3,4 0,2 0,1 1,0 2,0 4,2"},
    {'\'', 2, "1,6 1,4.5"},
    {'(', 3, "2,7 1,6 0.5,4 0.5,2 1,0 2,-1"},
    {')', 3, "0,7 1,6 1.5,4 1.5,2 1,0 0,-1"},
    {'*', 6, "2,5 2,1|0,4 4,2|0,2 4,4"},
    {'+', 6, "2,5 2,1|0,3 4,3"},
    {',', 2, "1,0.5 1,0 0.5,-1"},
    {'-', 6, "0,3 4,3"},
    {'.', 2, "1,0 1,0.5"},
    {'/', 6, "0,0 4,6"},
    {'0', 6, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|0,1 4,5"},
    {'1', 6, "1,5 2,6 2,0|1,0 3,0"},
    {'2', 6, "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
    {'3', 6, "0,5 1,6 3,6 4,5 4,4 3,3 1,3|3,3 4,2 4,1 3,0 1,0 0,1"},
    {'4', 6, "3,0 3,6 0,2 4,2"},
    {'5', 6, "4,6 0,6 0,3 3,3 4,2 4,1 3,0 1,0 0,1"},
    {'6', 6, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 0,3"},
    {'7', 6, "0,6 4,6 1,0"},
    {'8', 6, "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
    {'9', 6, "4,3 1,3 0,4 0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1"},
    {':', 2, "1,4 1,3.5|1,0 1,0.5"},
    {';', 2, "1,4 1,3.5|1,0.5 1,0 0.5,-1"},
    {'<', 6, "4,5 0,3 4,1"},
    {'=', 6, "0,4 4,4|0,2 4,2"},
    {'>', 6, "0,5 4,3 0,1"},
    {'?', 6, "0,5 1,6 3,6 4,5 4,4 2,3 2,2|2,0 2,0.5"},
    {'@', 6, "3,2 3,4 1,4 1,2 3,2 4,3 4,5 3,6 1,6 0,5 0,1 1,0 4,0"},
    {'A', 6, "0,0 0,4 2,6 4,4 4,0|0,3 4,3"},
    {'B', 6, "0,0 0,6 3,6 4,5 4,4 3,3 0,3|3,3 4,2 4,1 3,0 0,0"},
    {'C', 6, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1"},
    {'D', 6, "0,0 0,6 2,6 4,4 4,2 2,0 0,0"},
    {'E', 6, "4,6 0,6 0,0 4,0|0,3 3,3"},
    {'F', 6, "4,6 0,6 0,0|0,3 3,3"},
    {'G', 6, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,3 2,3"},
    {'H', 6, "0,0 0,6|4,0 4,6|0,3 4,3"},
    {'I', 4, "0,6 2,6|1,6 1,0|0,0 2,0"},
    {'J', 6, "4,6 4,1 3,0 1,0 0,1"},
    {'K', 6, "0,0 0,6|4,6 0,2|1,3 4,0"},
    {'L', 6, "0,6 0,0 4,0"},
    {'M', 6, "0,0 0,6 2,3 4,6 4,0"},
    {'N', 6, "0,0 0,6 4,0 4,6"},
    {'O', 6, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {'P', 6, "0,0 0,6 3,6 4,5 4,4 3,3 0,3"},
    {'Q', 6, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2,2 4,0"},
    {'R', 6, "0,0 0,6 3,6 4,5 4,4 3,3 0,3|2,3 4,0"},
    {'S', 6, "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1"},
    {'T', 6, "0,6 4,6|2,6 2,0"},
    {'U', 6, "0,6 0,1 1,0 3,0 4,1 4,6"},
    {'V', 6, "0,6 2,0 4,6"},
    {'W', 6, "0,6 1,0 2,3 3,0 4,6"},
    {'X', 6, "0,0 4,6|0,6 4,0"},
    {'Y', 6, "0,6 2,3 4,6|2,3 2,0"},
    {'Z', 6, "0,6 4,6 0,0 4,0"},
    {'[', 3, "2,7 0.5,7 0.5,-1 2,-1"},
    {'\\', 6, "0,6 4,0"},
    {']', 3, "0,7 1.5,7 1.5,-1 0,-1"},
    {'^', 6, "0,4 2,6 4,4"},
    {'_', 6, "0,-1 4,-1"},
    {'`', 3, "0,6 1,5"},
    {'a', 6, "0,4 3,4 4,3 4,0|4,2 1,2 0,1 1,0 4,0"},
    {'b', 6, "0,6 0,0 3,0 4,1 4,3 3,4 0,4"},
    {'c', 6, "4,4 1,4 0,3 0,1 1,0 4,0"},
    {'d', 6, "4,6 4,0 1,0 0,1 0,3 1,4 4,4"},
    {'e', 6, "0,2 4,2 4,3 3,4 1,4 0,3 0,1 1,0 4,0"},
    {'f', 5, "3,6 2,6 1,5 1,0|0,4 3,4"},
    {'g', 6, "4,4 4,-1 3,-2 0,-2|4,0 1,0 0,1 0,3 1,4 4,4"},
    {'h', 6, "0,6 0,0|0,4 3,4 4,3 4,0"},
    {'i', 2, "1,4 1,0|1,5.5 1,6"},
    {'j', 4, "2,4 2,-1 1,-2 0,-2|2,5.5 2,6"},
    {'k', 5, "0,6 0,0|3,4 0,1|1,2 3,0"},
    {'l', 2, "1,6 1,0"},
    {'m', 6, "0,0 0,4 1,4 2,3 3,4 4,3 4,0|2,3 2,0"},
    {'n', 6, "0,0 0,4 3,4 4,3 4,0"},
    {'o', 6, "1,0 3,0 4,1 4,3 3,4 1,4 0,3 0,1 1,0"},
    {'p', 6, "0,-2 0,4 3,4 4,3 4,1 3,0 0,0"},
    {'q', 6, "4,-2 4,4 1,4 0,3 0,1 1,0 4,0"},
    {'r', 5, "0,0 0,4|0,3 1,4 3,4"},
    {'s', 6, "4,4 1,4 0,3 1,2 3,2 4,1 3,0 0,0"},
    {'t', 5, "1,6 1,1 2,0 3,0|0,4 3,4"},
    {'u', 6, "0,4 0,1 1,0 4,0 4,4"},
    {'v', 6, "0,4 2,0 4,4"},
    {'w', 6, "0,4 1,0 2,2 3,0 4,4"},
    {'x', 6, "0,0 4,4|0,4 4,0"},
    {'y', 6, "0,4 0,1 1,0 4,0|4,4 4,-1 3,-2 0,-2"},
    {'z', 6, "0,4 4,4 0,0 4,0"},
    {'{', 4, "3,7 2,6 2,4 1,3 2,2 2,0 3,-1"},
    {'|', 2, "1,7 1,-2"},
    {'}', 4, "1,7 2,6 2,4 3,3 2,2 2,0 1,-1"},
    {'~', 6, "0,3 1,4 3,3 4,4"},
};

// Halves in the table land on whole font units (4.5 becomes 9, 0.5 becomes 1). A finer fraction
// would be rounded, with halves going away from zero.
int ToFont(double grid) { return static_cast<int>(std::lround(grid * kGridScale)); }

// The first byte has bit 7 set for moves and lines alike, so no step can look like the two zero
// bytes that end a glyph. Seven bits remain for each coordinate: a y of -2 is stored as 126, which
// Draw turns back into -2 because it is not below 128 + descender.
void PutStep(std::vector<BYTE>& out, int x, int y, bool draw) {
    const auto bx = static_cast<BYTE>(x & 0x7F);
    const auto by = static_cast<BYTE>(y & 0x7F);  // negative y as y + 128
    out.push_back(static_cast<BYTE>(bx | 0x80));
    out.push_back(static_cast<BYTE>(draw ? (by | 0x80) : by));
}

// Splits the path at the bars, then each polyline at the blanks. "1,6 1,4.5" gives 82 0C (move to
// 2,12), 82 89 (line to 2,9), 00 00. An empty path, as for the blank, gives just the two closing
// bytes.
std::vector<BYTE> BuildStrokes(const char* path) {
    std::vector<BYTE> out;
    std::string s(path);
    size_t at = 0;
    while (at < s.size()) {
        size_t bar = s.find('|', at);
        if (bar == std::string::npos) bar = s.size();
        const std::string line = s.substr(at, bar - at);
        // Reset for each polyline, so its first point is a move. Otherwise a line would join it to
        // the end of the previous one.
        bool first = true;
        size_t p = 0;
        while (p < line.size()) {
            size_t blank = line.find(' ', p);
            if (blank == std::string::npos) blank = line.size();
            const std::string pt = line.substr(p, blank - p);
            const size_t comma = pt.find(',');
            if (comma != std::string::npos) {
                PutStep(out, ToFont(std::stod(pt.substr(0, comma))), ToFont(std::stod(pt.substr(comma + 1))), !first);
                first = false;
            }
            p = blank + 1;
        }
        at = bar + 1;
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// Lays out header, offsets, widths and strokes in the order Draw expects. With 95 characters the
// offsets start at 144, the widths at 144 + 190 = 334 and the strokes at 144 + 285 = 429.
std::vector<BYTE> BuildData() {
    const int n = kLastCode - kFirstCode + 1;
    std::vector<BYTE> data(kTableOffset + 3 * n, 0);
    // The literal is split because a hex escape takes in all hex digits that follow, and the B of
    // BGI is one. The text and the byte after it must end before kSignOffset.
    const char title[] = "PK\x08\x08" "BGI Stitchora label font\r\n";
    std::memcpy(data.data(), title, sizeof title - 1);
    data[sizeof title - 1] = 0x1A;
    data[kSignOffset] = '+';
    data[kCountOffset] = static_cast<BYTE>(n & 0xFF);
    data[kCountOffset + 1] = static_cast<BYTE>(n >> 8);
    data[kFirstOffset] = kFirstCode;
    const int strokesAt = kTableOffset + 3 * n;
    data[kStrokeStartOffset] = static_cast<BYTE>(strokesAt & 0xFF);
    data[kStrokeStartOffset + 1] = static_cast<BYTE>(strokesAt >> 8);
    data[kTopOffset] = static_cast<BYTE>(ToFont(6));
    data[kBaseOffset] = 0;
    // -2 grid units become -4, stored as 0xFC. Draw reads it back through signed char.
    data[kDescenderOffset] = static_cast<BYTE>(static_cast<signed char>(ToFont(-2)));
    std::vector<BYTE> strokes;
    for (int i = 0; i < n; ++i) {
        const GlyphDef* def = nullptr;
        for (const GlyphDef& g : kGlyphs)
            if (g.code == kFirstCode + i) def = &g;
        // Counted from the start of the strokes, not of the data. The blank takes two bytes at 0,
        // so '!' starts at 2 and, with four steps and its end mark, '"' starts at 12. All offsets
        // have to fit in 16 bits.
        const int offset = static_cast<int>(strokes.size());
        data[kTableOffset + 2 * i] = static_cast<BYTE>(offset & 0xFF);
        data[kTableOffset + 2 * i + 1] = static_cast<BYTE>(offset >> 8);
        // A code with no table entry would get a blank's advance and no strokes, which keeps the
        // index of the codes after it right.
        data[kTableOffset + 2 * n + i] = static_cast<BYTE>(ToFont(def ? def->advance : 4));
        const std::vector<BYTE> s = BuildStrokes(def ? def->path : "");
        strokes.insert(strokes.end(), s.begin(), s.end());
    }
    // The vector so far ends exactly at strokesAt, so appending puts the strokes where the offsets
    // count from.
    data.insert(data.end(), strokes.begin(), strokes.end());
    return data;
}

// Sign-extends, so a count above 32767 comes out negative and is refused in Draw. Offsets are cast
// back to unsigned there.
int Int16At(const BYTE* p) { return static_cast<short>(static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8); }

}  // namespace

const std::vector<BYTE>& StrokeLabelFont::BuiltinData() {
    static const std::vector<BYTE> data = BuildData();
    return data;
}

// The font keeps a bare pointer into the static vector, which stays unchanged until the program
// ends.
const StrokeLabelFont& StrokeLabelFont::Builtin() {
    static const StrokeLabelFont font(BuiltinData().data(), static_cast<int>(BuiltinData().size()));
    return font;
}

// The width is that of one 'H' advance, not of the whole label. All refusals happen before the
// first stroke. Data that ends early stops the drawing but still returns 1, and a second identical
// call stops at the same step, so it still erases what was drawn.
int StrokeLabelFont::Draw(CDC* dc, int x, int y, const char* text, int width, int height) const {
    if (!dc || !text || !*text) return 0;
    if (!m_pData || m_nSize < kMinDataBytes || m_nSize <= kDescenderOffset) return 0;
    // A negative width matters only with a positive height, since a negative height takes its
    // horizontal scale from the vertical one.
    if (height == 0 || (height > 0 && width < 0)) return 0;
    const BYTE* d = m_pData;
    const int n = Int16At(d + kCountOffset);
    const int first = d[kFirstOffset];
    const int top = static_cast<signed char>(d[kTopOffset]);
    const int descender = static_cast<signed char>(d[kDescenderOffset]);
    // Keeps the index of 'H' inside the width table and the divisor of the vertical scale above
    // zero.
    if (first > kProbeCode || n <= 0 || kProbeCode - first >= n || top <= descender) return 0;
    const long long strokesAt = kTableOffset + 3LL * n;
    const long long probeWidthAt = kTableOffset + 2LL * n + (kProbeCode - first);
    if (probeWidthAt >= m_nSize) return 0;
    // The height spans capitals and descender: 12 + 4 = 16 units in the built-in font, so height
    // 32 gives a scale of 2. As the divisor is positive, the sign of sy is that of the height.
    double sy = static_cast<double>(height) / (top - descender);
    double sx = 0;
    if (sy >= 0) {
        const int probe = d[probeWidthAt];
        if (probe == 0) return 0;
        // In the built-in font 'H' advances 12 units, so width 24 gives a scale of 2.
        sx = static_cast<double>(width) / probe;
    } else {
        sy = -sy;
        sx = sy;
    }
    // Moves the baseline down so that the tops of the capitals fall on y. Brackets reach one grid
    // unit higher and so start above y.
    const double topOffset = top * sy;
    CROP2Guard rop(dc, R2_NOT);
    CBrushGuard brush(dc, static_cast<CBrush*>(GetStockObject(NULL_BRUSH)));
    double penX = x;
    for (const char* p = text; *p; ++p) {
        // Without the cast, bytes above 127 could turn negative. In the built-in font they lie
        // past the last character and are skipped without moving the pen, as control characters
        // are.
        const int c = static_cast<unsigned char>(*p);
        if (c < first || c - first >= n) continue;
        const int index = c - first;
        const long long offsetAt = kTableOffset + 2LL * index;
        const long long widthAt = kTableOffset + 2LL * n + index;
        if (offsetAt + 1 >= m_nSize || widthAt >= m_nSize) return 1;
        // Undoes the sign extension: an offset of 40000 comes back from Int16At as -25536 and is
        // 40000 again after the cast.
        long long at = strokesAt + static_cast<unsigned short>(Int16At(d + offsetAt));
        for (;;) {
            if (at + 1 >= m_nSize) return 1;
            const BYTE b0 = d[at], b1 = d[at + 1];
            at += 2;
            const bool op0 = (b0 & 0x80) != 0, op1 = (b1 & 0x80) != 0;
            if (!op0 && !op1) break;
            const int px = b0 & 0x7F;
            int py = b1 & 0x7F;
            // With a descender of -4 the limit is 124, so 124 to 127 mean -4 to -1 and smaller
            // values stay positive.
            if (py >= 128 + descender) py -= 128;
            const int dx = RoundToNearest(penX + sx * px);
            // Font y runs upward and device y downward, hence the minus. At scale 2, a y of 12
            // lands on y and a y of -4 on y + 32.
            const int dy = RoundToNearest(y - sy * py + topOffset);
            if (op0 && op1) dc->LineTo(dx, dy);
            else dc->MoveTo(dx, dy);
        }
        // Rounded after each character, so each glyph starts on a whole pixel and a letter has the
        // same shape wherever it stands. At scale 1.3 an advance of 12 moves the pen from 0 to 16,
        // not 15.6.
        penX = RoundToNearest(d[widthAt] * sx + penX);
    }
    return 1;
}
