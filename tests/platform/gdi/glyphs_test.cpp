/*
 * Tests glyph outlines and metrics, the listing of installed faces and the FIXED conversions.
 * Native fetches an outline as raw bytes, which Walk checks for structure and vertical extent,
 * while NativeOnCurvePoints reduces them to the points the curve passes through. FaceOnCurvePoints
 * gets the same kind of points straight from fontconfig and FreeType, so that one test can compare
 * the two paths. The expected numbers depend on the fonts installed where the tests run.
 */
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/glyphs.h"

namespace test_file_platform_gdi_glyphs_test {

namespace {

// Passes height through with its sign, so callers give -100 for a 100-pixel em. The memset matters
// for the name too: strncpy fills at most LF_FACESIZE - 1 characters, and the zeroed last one ends
// the string.
LOGFONT Font(const char* face, int height) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

MAT2 Identity() {
    MAT2 m;
    m.eM11 = FixedFromDouble(1.0);
    m.eM12 = FixedFromDouble(0.0);
    m.eM21 = FixedFromDouble(0.0);
    m.eM22 = FixedFromDouble(1.0);
    return m;
}

// What Walk found in one outline. points counts those inside records and leaves out the start
// point in each polygon header, though minY and maxY include it. The extremes start reversed so
// that the first point replaces both; with no points they keep those values.
struct Outline {
    int polygons = 0;
    int records = 0;
    int points = 0;
    bool wellFormed = true;
    double minY = 1e9;
    double maxY = -1e9;
};

// Walks the native outline records.
Outline Walk(const std::vector<BYTE>& b) {
    Outline o;
    size_t at = 0;
    auto y = [&](const POINTFX& p) {
        const double v = FixedToDouble(p.y);
        o.minY = std::min(o.minY, v);
        o.maxY = std::max(o.maxY, v);
    };
    while (at < b.size()) {
        TTPOLYGONHEADER h;
        if (b.size() - at < sizeof h) return o.wellFormed = false, o;
        std::memcpy(&h, &b[at], sizeof h);
        // cb covers the header and its records, so it can't be smaller than the header nor larger
        // than the bytes left. The lower bound also makes every pass advance, where a cb of 0
        // would loop forever.
        if (h.dwType != TT_POLYGON_TYPE || h.cb < sizeof h || h.cb > b.size() - at) return o.wellFormed = false, o;
        ++o.polygons;
        y(h.pfxStart);
        size_t rec = at + sizeof h;
        while (rec < at + h.cb) {
            WORD type = 0, count = 0;
            std::memcpy(&type, &b[rec], 2);
            std::memcpy(&count, &b[rec + 2], 2);
            if (type != TT_PRIM_LINE && type != TT_PRIM_QSPLINE) o.wellFormed = false;
            ++o.records;
            o.points += count;
            for (WORD i = 0; i < count; ++i) {
                POINTFX p;
                std::memcpy(&p, &b[rec + 4 + i * sizeof p], sizeof p);
                y(p);
            }
            // A record is two WORDs, type and count, followed by its points. With 8-byte POINTFX
            // values, a record of 3 points takes 4 + 3 * 8 = 28 bytes.
            rec += 4 + count * sizeof(POINTFX);
        }
        // The records must end exactly where cb says the polygon ends; overshooting marks the
        // outline as malformed.
        if (rec != at + h.cb) o.wellFormed = false;
        at += h.cb;
    }
    return o;
}

using Point = std::pair<double, double>;

// The points a native outline passes through: each contour's start, the
// points of line records, and in a spline record its last point and the
// midpoint between each two of its controls (every other point is one).
std::vector<Point> NativeOnCurvePoints(const std::vector<BYTE>& b) {
    std::vector<Point> out;
    auto pt = [](const POINTFX& p) { return Point(FixedToDouble(p.x), FixedToDouble(p.y)); };
    size_t at = 0;
    // The subtraction is unsigned and can't wrap, because the check on cb below keeps at from
    // passing b.size().
    while (b.size() - at >= sizeof(TTPOLYGONHEADER)) {
        TTPOLYGONHEADER h;
        std::memcpy(&h, &b[at], sizeof h);
        if (h.cb < sizeof h || h.cb > b.size() - at) break;
        out.push_back(pt(h.pfxStart));
        for (size_t rec = at + sizeof h; rec + 4 <= at + h.cb;) {
            WORD type = 0, count = 0;
            std::memcpy(&type, &b[rec], 2);
            std::memcpy(&count, &b[rec + 2], 2);
            std::vector<Point> points;
            for (WORD i = 0; i < count; ++i) {
                POINTFX p;
                std::memcpy(&p, &b[rec + 4 + i * sizeof p], sizeof p);
                points.push_back(pt(p));
            }
            for (size_t i = 0; i < points.size(); ++i) {
                // For a spline record with points A, B, C, where A and B are controls, i = 0 adds
                // the midpoint of A and B, i = 1 adds nothing because C already ends that curve,
                // and i = 2 adds C itself.
                const bool last = i + 1 == points.size();
                if (type == TT_PRIM_LINE || last) out.push_back(points[i]);
                else if (i + 2 < points.size())
                    out.emplace_back((points[i].first + points[i + 1].first) / 2,
                                     (points[i].second + points[i + 1].second) / 2);
            }
            rec += 4 + count * sizeof(POINTFX);
        }
        at += h.cb;
    }
    return out;
}

// The on-curve points FreeType gives for the character in the face
// fontconfig offers for family (one holding the character), unhinted at
// ppem pixels, y upward, in pixels.
std::vector<Point> FaceOnCurvePoints(const char* family, char32_t ch, int ppem) {
    std::vector<Point> out;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, ch);
    FcPatternAddCharSet(pat, FC_CHARSET, set);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // with the configured rules and the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    // The pattern keeps its own reference to the set, and the match is a separate pattern, so both
    // inputs can be released here.
    FcCharSetDestroy(set);
    FcPatternDestroy(pat);
    FcChar8* file = nullptr;
    int index = 0;
    FT_Library lib = nullptr;
    // file points into match and isn't a copy, so match is destroyed only at the end, after the
    // face has been opened. If any step fails the result stays empty, which the caller asserts
    // against.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && FT_Init_FreeType(&lib) == 0) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FT_Face face = nullptr;
        if (FT_New_Face(lib, reinterpret_cast<const char*>(file), index, &face) == 0) {
            // The size is in 1/64 points, and at 72 dpi a point is a pixel: ppem 100 gives 6400,
            // an em of 100 pixels. A width of 0 means the same as the height.
            if (FT_Set_Char_Size(face, 0, ppem * 64, 72, 72) == 0 &&
                FT_Load_Char(face, ch, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
                // The empty braces leave shift and delta at 0, so coordinates arrive unscaled in
                // 1/64 pixel. Each callback stores just the end point of its segment and drops the
                // controls; returning 0 lets the decomposition go on.
                FT_Outline_Funcs funcs{};
                funcs.move_to = [](const FT_Vector* v, void* u) {
                    static_cast<std::vector<Point>*>(u)->emplace_back(v->x / 64.0, v->y / 64.0);
                    return 0;
                };
                funcs.line_to = funcs.move_to;
                funcs.conic_to = [](const FT_Vector*, const FT_Vector* v, void* u) {
                    static_cast<std::vector<Point>*>(u)->emplace_back(v->x / 64.0, v->y / 64.0);
                    return 0;
                };
                funcs.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector* v, void* u) {
                    static_cast<std::vector<Point>*>(u)->emplace_back(v->x / 64.0, v->y / 64.0);
                    return 0;
                };
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &out);
            }
            FT_Done_Face(face);
        }
        FT_Done_FreeType(lib);
    }
    if (match) FcPatternDestroy(match);
    return out;
}

// Asks for the size with no buffer, then fetches exactly that many bytes and expects the same size
// back. An empty result means either an error or a glyph without an outline.
std::vector<BYTE> Native(const LOGFONT& lf, UINT code, const MAT2& m) {
    const DWORD size = GetFontGlyphOutline(lf, code, GGO_NATIVE, nullptr, 0, nullptr, &m);
    if (size == GDI_ERROR) return {};
    std::vector<BYTE> b(size);
    if (size) { EXPECT_EQ(size, GetFontGlyphOutline(lf, code, GGO_NATIVE, nullptr, size, b.data(), &m)); }
    return b;
}

TEST(GlyphOutline, CapitalHIsOneClosedPolygonOfLines) {
    const std::vector<BYTE> b = Native(Font("Arial", -100), 'H', Identity());
    ASSERT_FALSE(b.empty());
    const Outline o = Walk(b);
    EXPECT_TRUE(o.wellFormed);
    EXPECT_EQ(1, o.polygons);
    // An H has 12 corners. The first is the start point in the polygon header, so the records hold
    // at least the other 11.
    EXPECT_GE(o.points, 11);
    EXPECT_NEAR(0.0, o.minY, 0.5) << "on the baseline, y upward";
    EXPECT_NEAR(68.8, o.maxY, 1.0) << "the capital height of the face standing in for Arial";
}

TEST(GlyphOutline, CurvedGlyphsUseQuadraticSplinesAndCffFacesAreConverted) {
    const std::vector<BYTE> o = Native(Font("Arial", -100), 'O', Identity());
    const Outline round = Walk(o);
    EXPECT_TRUE(round.wellFormed);
    // The outer contour and the counter inside it are separate polygons.
    EXPECT_EQ(2, round.polygons);
    // 中 from a face without Chinese comes from the face fontconfig offers
    // (a CFF face here): its cubic outlines arrive as quadratic splines.
    const std::vector<BYTE> zhong = Native(Font("Arial", -100), 0xD6D0, Identity());
    const Outline z = Walk(zhong);
    EXPECT_TRUE(z.wellFormed);
    EXPECT_GE(z.polygons, 2);
}

// Every point the face's outline passes through, the on-curve points between
// two splines among them, is one the native outline passes through too: an
// on-curve point is never stored where a reader takes it for a control.
// Rows: TrueType splines, and the cubic curves of a CFF face (心).
TEST(GlyphOutline, TheOutlinePassesThroughEveryOnCurvePointOfTheFace) {
    // code is the character as the glyph call takes it, ch the same character in Unicode for
    // FreeType. They differ for the last row, whose code is the double-byte GBK value.
    const struct {
        UINT code;
        char32_t ch;
    } rows[] = {{'O', U'O'}, {'S', U'S'}, {'a', U'a'}, {'3', U'3'}, {'&', U'&'}, {0xD0C4, U'\u5FC3'}};
    for (const auto& r : rows) {
        const std::vector<Point> face = FaceOnCurvePoints("Liberation Sans", r.ch, 100);
        ASSERT_FALSE(face.empty()) << r.code;
        const std::vector<Point> native = NativeOnCurvePoints(Native(Font("Liberation Sans", -100), r.code, Identity()));
        // Counts face points with no native point within 1.5/64 pixel, about 0.023, on both axes.
        // That margin allows for coordinates rounded to 1/64 pixel. Extra native points don't
        // count, since a converted cubic may be split into more pieces.
        int missing = 0;
        for (const Point& p : face) {
            bool found = false;
            for (const Point& q : native)
                found |= std::fabs(p.first - q.first) <= 1.5 / 64 && std::fabs(p.second - q.second) <= 1.5 / 64;
            missing += !found;
        }
        EXPECT_EQ(0, missing) << "character " << r.code << " of " << face.size() << " points";
    }
}

TEST(GlyphOutline, MetricsSpacesMatricesAndBuffers) {
    const LOGFONT lf = Font("Courier New", -100);
    GLYPHMETRICS gm{};
    MAT2 id = Identity();
    ASSERT_NE(GDI_ERROR, GetFontGlyphOutline(lf, 'H', GGO_METRICS, &gm, 0, nullptr, &id));
    EXPECT_NEAR(66, static_cast<int>(gm.gmBlackBoxY), 2);
    EXPECT_EQ(60, gm.gmCellIncX) << "a monospaced face of 0.6 em";
    EXPECT_EQ(0u, GetFontGlyphOutline(lf, ' ', GGO_NATIVE, nullptr, 0, nullptr, &id)) << "a space has no outline";
    MAT2 flat = Identity();
    // With eM22 at 0 the matrix squashes the glyph to no height, and the call has to refuse it.
    flat.eM22 = FixedFromDouble(0.0);
    EXPECT_EQ(GDI_ERROR, GetFontGlyphOutline(lf, 'H', GGO_NATIVE, nullptr, 0, nullptr, &flat));
    const DWORD size = GetFontGlyphOutline(lf, 'H', GGO_NATIVE, nullptr, 0, nullptr, &id);
    // One byte too few must give an error, not a truncated outline.
    std::vector<BYTE> small(size - 1);
    EXPECT_EQ(GDI_ERROR, GetFontGlyphOutline(lf, 'H', GGO_NATIVE, nullptr, size - 1, small.data(), &id));
    EXPECT_EQ(GDI_ERROR, GetFontGlyphOutline(lf, 'H', 1, nullptr, 0, nullptr, &id)) << "GGO_BITMAP is not served";
    // A flipped matrix turns the glyph over.
    MAT2 flip = Identity();
    flip.eM22 = FixedFromDouble(-1.0);
    const Outline o = Walk(Native(lf, 'H', flip));
    // The upright H reaches from the baseline to about 66, so negating y puts it between about -66
    // and 0.
    EXPECT_LT(o.minY, -50.0);
    EXPECT_LE(o.maxY, 0.5);
}

TEST(GlyphOutline, TheSelectedFontOfADcIsUsed) {
    CDC dc;
    CFont font;
    LOGFONT lf = Font("Arial", -50);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFontGuard guard(&dc, &font);
    MAT2 id = Identity();
    GLYPHMETRICS gm{};
    ASSERT_NE(GDI_ERROR, GetGlyphOutline(&dc, 'H', GGO_METRICS, &gm, 0, nullptr, &id));
    // This call takes no LOGFONT, so the 50-pixel font selected into dc has to decide the height;
    // 34 to 38 is accepted.
    EXPECT_NEAR(36, static_cast<int>(gm.gmBlackBoxY), 2);
}

TEST(GlyphOutline, InstalledFacesAreListedOnce) {
    const std::vector<CString> faces = EnumInstalledScalableFaces();
    ASSERT_FALSE(faces.empty());
    bool mono = false;
    for (size_t i = 0; i < faces.size(); ++i) {
        mono |= faces[i] == CString("Liberation Mono");
        if (i) { EXPECT_TRUE(faces[i - 1] != faces[i]); }
    }
    EXPECT_TRUE(mono);
}

TEST(GlyphOutline, FixedPointConversions) {
    FIXED f = FixedFromDouble(-0.5);
    EXPECT_EQ(-1, f.value);
    EXPECT_EQ(32767, f.fract);
    // value is the floor and fract is added to it, also for negative numbers: -1 + 0x8000 / 65536
    // = -0.5.
    f.value = -1;
    f.fract = 0x8000;
    EXPECT_DOUBLE_EQ(-0.5, FixedToDouble(f));
    EXPECT_EQ(2, FixedFromDouble(2.0).value);
    EXPECT_EQ(0, FixedFromDouble(2.0).fract);
}

}  // namespace

}  // namespace test_file_platform_gdi_glyphs_test
