// Glyph outlines through FreeType, faces through fontconfig.
#include "platform/gdi/glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "platform/base/gbk.h"
#include "platform/gdi/dc.h"

namespace {

// Largest pixel size served; far beyond any design.
constexpr double kMaxPixelSize = 1e5;
constexpr long kPixels26_6 = 64;
// Flatness of the cubic-to-quadratic conversion, in 26.6 units (1/8 pixel).
constexpr double kCubicTolerance = 8.0;
constexpr int kMaxCubicSplits = 64;

std::mutex& FontMutex() {
    static std::mutex m;
    return m;
}

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
        return l;
    }();
    return lib;
}

FcConfig* Config() {
    static FcConfig* config = [] {
        FcInit();
        return FcConfigGetCurrent();
    }();
    return config;
}

// A loaded face file, kept for the life of the program.
struct FaceFile {
    FT_Face face = nullptr;
};

FT_Face OpenFace(const std::string& file, int index) {
    static std::map<std::pair<std::string, int>, FaceFile> cache;
    auto key = std::make_pair(file, index);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.face;
    FaceFile f;
    if (!Library() || FT_New_Face(Library(), file.c_str(), index, &f.face) != 0) f.face = nullptr;
    if (f.face && !FT_IS_SCALABLE(f.face)) {
        FT_Done_Face(f.face);
        f.face = nullptr;
    }
    cache.emplace(key, f);
    return f.face;
}

// What fontconfig chose for a request: the face and its synthetic styles.
struct MatchedFace {
    FT_Face face = nullptr;
    bool embolden = false;
    FT_Matrix shear = {0x10000, 0, 0, 0x10000};
};

int FcWeightOf(LONG lfWeight) {
    const int w = lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lfWeight, 1, 1000);
    return FcWeightFromOpenType(w);
}

// The font fontconfig offers for the LOGFONT (any family when it names
// none), one that holds the characters when needed is given and one for
// the language when lang is; null when nothing matches. The caller
// destroys it.
FcPattern* MatchPattern(const LOGFONT& lf, const FcCharSet* needed, const char* lang = nullptr) {
    FcPattern* pat = FcPatternCreate();
    if (!pat) return nullptr;
    if (lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    if (lf.lfFaceName[0]) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(lf.lfFaceName));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightOf(lf.lfWeight));
    FcPatternAddInteger(pat, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcPatternAddBool(pat, FC_OUTLINE, FcTrue);
    if (needed) FcPatternAddCharSet(pat, FC_CHARSET, needed);
    FcConfigSubstitute(Config(), pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config(), pat, &result);
    FcPatternDestroy(pat);
    return match;
}

// The face fontconfig offers for the LOGFONT, the one that holds the
// character when charSource is given; none when nothing matches.
MatchedFace MatchFace(const LOGFONT& lf, const FcCharSet* needed) {
    MatchedFace out;
    FcPattern* match = MatchPattern(lf, needed);
    if (!match) return out;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out.face = OpenFace(reinterpret_cast<const char*>(file), index);
        FcBool bold = FcFalse;
        if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &bold) == FcResultMatch) out.embolden = bold != FcFalse;
        FcMatrix* m = nullptr;
        if (FcPatternGetMatrix(match, FC_MATRIX, 0, &m) == FcResultMatch && m) {
            out.shear.xx = static_cast<FT_Fixed>(m->xx * 0x10000);
            out.shear.xy = static_cast<FT_Fixed>(m->xy * 0x10000);
            out.shear.yx = static_cast<FT_Fixed>(m->yx * 0x10000);
            out.shear.yy = static_cast<FT_Fixed>(m->yy * 0x10000);
        }
        // An italic asked of a face without one is slanted here.
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        if (lf.lfItalic && slant == FC_SLANT_ROMAN && !m) out.shear.xy = 0x3333;  // 0.2
    }
    FcPatternDestroy(match);
    return out;
}

// What fontconfig chose for a face name, weight and slant, and for one
// character the named face lacks (0: the face itself). Matching asks
// fontconfig to rank every installed font, far more work than drawing the
// glyph, and a text asks it for each of its characters; the answers do not
// change while the program runs (the configuration is read once), and the
// faces they name are kept for the life of the program. Held under the font
// lock; emptied when it grows large.
MatchedFace CachedMatchFace(const LOGFONT& lf, char32_t ch) {
    using Key = std::tuple<std::string, int, bool, char32_t>;
    static std::map<Key, MatchedFace> cache;
    constexpr size_t kMaxEntries = 1 << 16;
    const size_t nameLength = strnlen(lf.lfFaceName, sizeof lf.lfFaceName);
    Key key(std::string(lf.lfFaceName, nameLength), FcWeightOf(lf.lfWeight), lf.lfItalic != 0, ch);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MatchedFace out;
    if (!ch) {
        out = MatchFace(lf, nullptr);
    } else if (FcCharSet* set = FcCharSetCreate()) {
        if (FcCharSetAddChar(set, ch)) out = MatchFace(lf, set);
        FcCharSetDestroy(set);
    }
    if (cache.size() >= kMaxEntries) cache.clear();
    cache.emplace(std::move(key), out);
    return out;
}

// The Unicode character of a GBK code; 0 when the code is none.
char32_t UnicodeOfCode(UINT code) {
    std::string gbk;
    if (code <= 0xFF) gbk.push_back(static_cast<char>(code));
    else if (code <= 0xFFFF) {
        gbk.push_back(static_cast<char>(code >> 8));
        gbk.push_back(static_cast<char>(code & 0xFF));
    } else {
        return 0;
    }
    if (code < 0x80) return code;
    std::string utf8;
    if (!stitchora::GbkToUtf8(gbk, utf8) || utf8.empty()) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    char32_t c = 0;
    int more = 0;
    if (s[0] < 0x80) return s[0];
    if ((s[0] & 0xE0) == 0xC0) c = s[0] & 0x1F, more = 1;
    else if ((s[0] & 0xF0) == 0xE0) c = s[0] & 0x0F, more = 2;
    else if ((s[0] & 0xF8) == 0xF0) c = s[0] & 0x07, more = 3;
    else return 0;
    if (utf8.size() != static_cast<size_t>(more + 1)) return 0;
    for (int i = 1; i <= more; ++i) c = (c << 6) | (s[i] & 0x3F);
    return c;
}

// The face for the character: the named face when it holds the character,
// else the one fontconfig offers for it, else the named face's default glyph.
MatchedFace FaceForCharacter(const LOGFONT& lf, char32_t ch, FT_UInt& glyph) {
    MatchedFace face = CachedMatchFace(lf, 0);
    glyph = face.face && ch ? FT_Get_Char_Index(face.face, ch) : 0;
    if (glyph || !ch) return face;
    MatchedFace other = CachedMatchFace(lf, ch);
    const FT_UInt g = other.face ? FT_Get_Char_Index(other.face, ch) : 0;
    if (g) {
        face = other;
        glyph = g;
    }
    return face;
}

// The pixels per em of a LOGFONT height on face.
double PixelsPerEm(const LOGFONT& lf, FT_Face face) {
    if (lf.lfHeight < 0) return -static_cast<double>(lf.lfHeight);
    if (lf.lfHeight == 0) return 12.0;
    // A positive height is the cell height: ascent plus descent.
    double cell = 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
        cell = static_cast<double>(os2->usWinAscent) + os2->usWinDescent;
    if (cell <= 0) cell = static_cast<double>(face->ascender) - face->descender;
    if (cell <= 0) cell = face->units_per_EM;
    return lf.lfHeight * static_cast<double>(face->units_per_EM) / cell;
}

// The face's average character width at ppem pixels.
double AverageWidth(FT_Face face, double ppem) {
    double avg = 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
        avg = os2->xAvgCharWidth;
    if (avg <= 0) avg = face->units_per_EM / 2.0;
    return avg * ppem / face->units_per_EM;
}

FT_Fixed ToFT(const FIXED& f) { return static_cast<FT_Fixed>(static_cast<int>(f.value) * 65536 + f.fract); }

// ---- the native outline writer --------------------------------------------------

// 26.6 point of FreeType.
struct P26 {
    double x;
    double y;
};

class NativeWriter {
public:
    void MoveTo(P26 p) {
        EndContour();
        m_start = m_last = p;
        m_open = true;
        m_headerAt = m_bytes.size();
        m_bytes.resize(m_bytes.size() + sizeof(TTPOLYGONHEADER));
        m_recordAt = 0;
        m_recordType = 0;
    }
    void LineTo(P26 p) {
        if (!m_open) return;
        Record(TT_PRIM_LINE);
        PutPoint(p);
        m_last = p;
    }
    void ConicTo(P26 c, P26 p) {
        if (!m_open) return;
        // A spline run carries implied on-curve points between controls.
        if (m_recordType == TT_PRIM_QSPLINE && m_lastControlValid) {
            const P26 mid{(m_lastControl.x + c.x) / 2, (m_lastControl.y + c.y) / 2};
            if (std::fabs(mid.x - m_last.x) <= 1.0 && std::fabs(mid.y - m_last.y) <= 1.0 && Count() < 0xFFFF) {
                // Replace the run's last (on-curve) point by the new control.
                m_bytes.resize(m_bytes.size() - sizeof(POINTFX));
                --Count();
                PutPoint(c);
                PutPoint(p);
                m_lastControl = c;
                m_last = p;
                return;
            }
        }
        // Every point of a spline record but its last is a control: an
        // on-curve point the run does not pass through as a midpoint ends
        // the record, and the next conic opens one of its own.
        NewRecord(TT_PRIM_QSPLINE);
        PutPoint(c);
        PutPoint(p);
        m_lastControl = c;
        m_lastControlValid = true;
        m_last = p;
    }
    void CubicTo(P26 c1, P26 c2, P26 p) { CubicPiece(m_last, c1, c2, p, 0); }

    // Ends the outline; its bytes.
    std::vector<BYTE>& Finish() {
        EndContour();
        return m_bytes;
    }

private:
    void CubicPiece(P26 p0, P26 c1, P26 c2, P26 p3, int depth) {
        // Error of the one-quadratic approximation: sqrt(3)/36 |p3 - 3c2 + 3c1 - p0|.
        const double dx = p3.x - 3 * c2.x + 3 * c1.x - p0.x;
        const double dy = p3.y - 3 * c2.y + 3 * c1.y - p0.y;
        const double err = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
        if (err <= kCubicTolerance || depth >= kMaxCubicSplits / 8) {
            const P26 q{(3 * (c1.x + c2.x) - p0.x - p3.x) / 4, (3 * (c1.y + c2.y) - p0.y - p3.y) / 4};
            // Pieces join at real on-curve points: each is a record of its own.
            NewRecord(TT_PRIM_QSPLINE);
            PutPoint(q);
            PutPoint(p3);
            m_last = p3;
            return;
        }
        const P26 a{(p0.x + c1.x) / 2, (p0.y + c1.y) / 2}, b{(c1.x + c2.x) / 2, (c1.y + c2.y) / 2},
            c{(c2.x + p3.x) / 2, (c2.y + p3.y) / 2};
        const P26 d{(a.x + b.x) / 2, (a.y + b.y) / 2}, e{(b.x + c.x) / 2, (b.y + c.y) / 2};
        const P26 m{(d.x + e.x) / 2, (d.y + e.y) / 2};
        CubicPiece(p0, a, d, m, depth + 1);
        CubicPiece(m, e, c, p3, depth + 1);
    }
    WORD& Count() { return *reinterpret_cast<WORD*>(m_bytes.data() + m_recordAt + 2); }
    // Carries on the current record when it is of the type, else opens one.
    void Record(WORD type) {
        if (m_recordType == type && m_recordAt && Count() < 0xFFFF) return;
        NewRecord(type);
    }
    void NewRecord(WORD type) {
        m_recordAt = m_bytes.size();
        m_recordType = type;
        m_lastControlValid = false;
        m_bytes.resize(m_bytes.size() + kPolyCurveHeaderBytes);
        std::memcpy(m_bytes.data() + m_recordAt, &type, 2);
        const WORD zero = 0;
        std::memcpy(m_bytes.data() + m_recordAt + 2, &zero, 2);
    }
    static FIXED Fixed(double v26_6) {
        // 26.6 to 16.16.
        const double v = std::clamp(v26_6 / 64.0, -32767.0, 32767.0);
        const long long raw = std::llround(v * 65536.0);
        FIXED f;
        f.value = static_cast<short>(raw >> 16);
        f.fract = static_cast<WORD>(raw & 0xFFFF);
        return f;
    }
    void PutPoint(P26 p) {
        POINTFX pt{Fixed(p.x), Fixed(p.y)};
        const size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof pt);
        std::memcpy(m_bytes.data() + at, &pt, sizeof pt);
        ++Count();
    }
    void EndContour() {
        if (!m_open) return;
        m_open = false;
        // A closing line back to the start is implied by the polygon.
        if (m_recordType == TT_PRIM_LINE && m_last.x == m_start.x && m_last.y == m_start.y && Count() > 0) {
            m_bytes.resize(m_bytes.size() - sizeof(POINTFX));
            if (--Count() == 0) m_bytes.resize(m_recordAt);
        }
        TTPOLYGONHEADER h;
        h.cb = static_cast<DWORD>(m_bytes.size() - m_headerAt);
        h.dwType = TT_POLYGON_TYPE;
        h.pfxStart = POINTFX{Fixed(m_start.x), Fixed(m_start.y)};
        if (h.cb == sizeof(TTPOLYGONHEADER)) {
            // A contour of one point has no outline.
            m_bytes.resize(m_headerAt);
            return;
        }
        std::memcpy(m_bytes.data() + m_headerAt, &h, sizeof h);
    }

    std::vector<BYTE> m_bytes;
    size_t m_headerAt = 0;
    size_t m_recordAt = 0;
    WORD m_recordType = 0;
    bool m_open = false;
    P26 m_start{0, 0}, m_last{0, 0}, m_lastControl{0, 0};
    bool m_lastControlValid = false;
};

P26 ToP(const FT_Vector* v) { return P26{static_cast<double>(v->x), static_cast<double>(v->y)}; }

int OnMove(const FT_Vector* to, void* user) {
    static_cast<NativeWriter*>(user)->MoveTo(ToP(to));
    return 0;
}
int OnLine(const FT_Vector* to, void* user) {
    static_cast<NativeWriter*>(user)->LineTo(ToP(to));
    return 0;
}
int OnConic(const FT_Vector* c, const FT_Vector* to, void* user) {
    static_cast<NativeWriter*>(user)->ConicTo(ToP(c), ToP(to));
    return 0;
}
int OnCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<NativeWriter*>(user)->CubicTo(ToP(c1), ToP(c2), ToP(to));
    return 0;
}

}  // namespace

double FixedToDouble(const FIXED& f) { return f.value + f.fract / 65536.0; }

FIXED FixedFromDouble(double x) {
    FIXED f;
    const double fl = std::floor(x);
    f.value = static_cast<short>(std::clamp(fl, -32768.0, 32767.0));
    f.fract = static_cast<WORD>((x - fl) * 65535.0);
    return f;
}

DWORD GetFontGlyphOutline(const LOGFONT& lf, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                          void* buffer, const MAT2* matrix) {
    if (format != GGO_NATIVE && format != GGO_METRICS) return GDI_ERROR;
    std::lock_guard<std::mutex> lock(FontMutex());
    FT_UInt glyph = 0;
    const char32_t ch = UnicodeOfCode(code);
    MatchedFace mf = FaceForCharacter(lf, ch, glyph);
    if (!mf.face) return GDI_ERROR;
    FT_Face face = mf.face;
    const double ppem = PixelsPerEm(lf, face);
    if (!(ppem > 0) || ppem > kMaxPixelSize) return GDI_ERROR;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * kPixels26_6)), 72, 72) != 0)
        return GDI_ERROR;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return GDI_ERROR;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return GDI_ERROR;
    FT_Outline& outline = face->glyph->outline;
    FT_Vector advance = face->glyph->advance;

    // Width, slant and boldness of the font first, then the caller's matrix.
    FT_Matrix style = mf.shear;
    if (lf.lfWidth != 0) {
        const double avg = AverageWidth(face, ppem);
        if (avg > 0) {
            const double sx = std::min(std::fabs(static_cast<double>(lf.lfWidth)) / avg, 1000.0);
            style.xx = static_cast<FT_Fixed>(std::lround(style.xx * sx));
            style.xy = static_cast<FT_Fixed>(std::lround(style.xy * sx));
            advance.x = static_cast<FT_Pos>(std::lround(advance.x * sx));
        }
    }
    FT_Outline_Transform(&outline, &style);
    if (mf.embolden || lf.lfWeight >= FW_BOLD) {
        FT_Long weight = 0;
        if (mf.embolden) weight = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
        if (weight) FT_Outline_Embolden(&outline, weight);
    }
    if (matrix) {
        FT_Matrix m;
        m.xx = ToFT(matrix->eM11);
        m.xy = ToFT(matrix->eM21);
        m.yx = ToFT(matrix->eM12);
        m.yy = ToFT(matrix->eM22);
        const double det = FixedToDouble(matrix->eM11) * FixedToDouble(matrix->eM22) -
                           FixedToDouble(matrix->eM12) * FixedToDouble(matrix->eM21);
        if (std::fabs(det) < 1e-9) return GDI_ERROR;
        FT_Outline_Transform(&outline, &m);
        FT_Vector_Transform(&advance, &m);
    }

    if (format == GGO_METRICS) {
        if (!metrics) return GDI_ERROR;
        FT_BBox box;
        FT_Outline_Get_CBox(&outline, &box);
        GLYPHMETRICS gm{};
        if (outline.n_points == 0) {
            gm.gmBlackBoxX = gm.gmBlackBoxY = 1;
            gm.gmptGlyphOrigin = POINT{0, 0};
        } else {
            const long left = static_cast<long>(std::floor(box.xMin / 64.0));
            const long right = static_cast<long>(std::ceil(box.xMax / 64.0));
            const long bottom = static_cast<long>(std::floor(box.yMin / 64.0));
            const long top = static_cast<long>(std::ceil(box.yMax / 64.0));
            gm.gmBlackBoxX = static_cast<UINT>(std::max(1L, right - left));
            gm.gmBlackBoxY = static_cast<UINT>(std::max(1L, top - bottom));
            gm.gmptGlyphOrigin = POINT{static_cast<LONG>(left), static_cast<LONG>(top)};
        }
        gm.gmCellIncX = static_cast<short>(std::clamp<long>(std::lround(advance.x / 64.0), -32768, 32767));
        gm.gmCellIncY = static_cast<short>(std::clamp<long>(std::lround(advance.y / 64.0), -32768, 32767));
        *metrics = gm;
        return 1;
    }

    NativeWriter writer;
    FT_Outline_Funcs funcs{OnMove, OnLine, OnConic, OnCubic, 0, 0};
    if (FT_Outline_Decompose(&outline, &funcs, &writer) != 0) return GDI_ERROR;
    std::vector<BYTE>& bytes = writer.Finish();
    if (metrics) {
        GLYPHMETRICS gm{};
        gm.gmCellIncX = static_cast<short>(std::clamp<long>(std::lround(advance.x / 64.0), -32768, 32767));
        *metrics = gm;
    }
    const DWORD size = static_cast<DWORD>(bytes.size());
    if (!buffer || bufferSize == 0) return size;
    if (bufferSize < size) return GDI_ERROR;
    std::memcpy(buffer, bytes.data(), size);
    return size;
}

BOOL MeasureFaceGlyph(const LOGFONT& lf, UINT ch, GlyphMeasure& out) {
    std::lock_guard<std::mutex> lock(FontMutex());
    MatchedFace mf = CachedMatchFace(lf, 0);
    if (!mf.face) return FALSE;
    FT_Face face = mf.face;
    const double ppem = PixelsPerEm(lf, face);
    if (!(ppem > 0) || ppem > kMaxPixelSize) return FALSE;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * kPixels26_6)), 72, 72) != 0) return FALSE;
    out = GlyphMeasure();
    out.emHeight = static_cast<int>(std::lround(ppem));
    out.averageWidth = static_cast<int>(std::lround(AverageWidth(face, ppem)));
    const FT_UInt glyph = FT_Get_Char_Index(face, ch);
    // A character the face has no glyph of its own for has an empty box.
    if (!glyph || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return TRUE;
    FT_Outline_Transform(&face->glyph->outline, &mf.shear);
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    // y downward, relative to the origin on the baseline.
    out.blackBox = RECT{static_cast<LONG>(std::floor(box.xMin / 64.0)), static_cast<LONG>(-std::ceil(box.yMax / 64.0)),
                        static_cast<LONG>(std::ceil(box.xMax / 64.0)), static_cast<LONG>(-std::floor(box.yMin / 64.0))};
    return TRUE;
}

const char* DefaultFaceName() {
    // The face fontconfig offers when no family is named, for the program's
    // own language: the system font of this platform, the face a text
    // drawn without a face of its own shows in.
    static const std::string name = [] {
        std::lock_guard<std::mutex> lock(FontMutex());
        std::string out;
        LOGFONT plain{};
        FcPattern* match = MatchPattern(plain, nullptr, "zh-cn");
        if (!match) return out;
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
            out = reinterpret_cast<const char*>(family);
        FcPatternDestroy(match);
        return out;
    }();
    return name.c_str();
}

std::vector<CString> EnumInstalledScalableFaces() {
    std::lock_guard<std::mutex> lock(FontMutex());
    std::set<std::string> names;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(Config(), pat, os);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
                if (family && *family) names.insert(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    std::vector<CString> out;
    for (const std::string& n : names) out.emplace_back(n.c_str());
    return out;
}

DWORD GetGlyphOutline(const CDC* dc, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer,
                      const MAT2* matrix) {
    const CFont* font = dc ? dc->GetCurrentFont() : nullptr;
    LOGFONT lf{};
    if (font) lf = font->LogFont();
    else {
        lf.lfHeight = -12;
        lf.lfWeight = FW_NORMAL;
    }
    return GetFontGlyphOutline(lf, code, format, metrics, bufferSize, buffer, matrix);
}
