// Glyphs of character cells from system fonts:
// the font of the cell's record, the native glyph outline through the
// cell's glyph matrix, and its contours as closed curves.
#include <cstring>
#include <vector>

#include "foundation/units.h"
#include "foundation/viewhelpers.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/glyphs.h"

namespace {

// Design units per device unit of the cell's font (algorithm 2 makes the H
// size × 10 device units high).
constexpr double kDesignUnitsPerDevice = 10.0;

MAT2 Mat2Of(const AffineMatrix& m) {
    MAT2 mat;
    mat.eM11 = FixedFromDouble(m.m[0][0]);
    mat.eM12 = FixedFromDouble(m.m[0][1]);
    mat.eM21 = FixedFromDouble(m.m[1][0]);
    mat.eM22 = FixedFromDouble(m.m[1][1]);
    return mat;
}

MAT2 IdentityMat2() {
    AffineMatrix id;
    MatrixIdentity(id);
    return Mat2Of(id);
}

// The native outline of the code in lf through mat; false when it cannot be
// had or exceeds limit bytes (0: no limit).
bool FetchOutline(const LOGFONT& lf, int code, const MAT2& mat, unsigned limit, std::vector<BYTE>& out) {
    const DWORD size = GetFontGlyphOutline(lf, static_cast<UINT>(code), GGO_NATIVE, nullptr, 0, nullptr, &mat);
    if (size == GDI_ERROR || (limit && size > limit)) return false;
    out.assign(size, 0);
    if (size == 0) return true;
    return GetFontGlyphOutline(lf, static_cast<UINT>(code), GGO_NATIVE, nullptr, size, out.data(), &mat) == size;
}

}  // namespace

void CWord::AddGlyphOutline(const BYTE* buffer, unsigned size, int x, int y, int place) {
    if (IsBreakChar() || !buffer) return;
    auto point = [&](const POINTFX& p, int kind, CCurve& curve) {
        double px = FixedToDouble(p.x) * kDesignUnitsPerDevice;
        double py = FixedToDouble(p.y) * kDesignUnitsPerDevice;
        if (place) {
            px = x + px;
            py = y - py;
        }
        curve.m_nodes.AddTail(CurveNode(RoundToNearest(px), RoundToNearest(py), static_cast<BYTE>(kind), 0));
    };
    unsigned at = 0;
    while (size - at >= sizeof(TTPOLYGONHEADER)) {
        TTPOLYGONHEADER h;
        std::memcpy(&h, buffer + at, sizeof h);
        // A contour that claims more than the buffer holds ends the outline.
        if (h.dwType != TT_POLYGON_TYPE || h.cb < sizeof h || h.cb > size - at) break;
        auto* curve = new CCurve;
        point(h.pfxStart, kNodeCorner, *curve);
        unsigned rec = at + sizeof h;
        const unsigned end = at + h.cb;
        while (end - rec >= kPolyCurveHeaderBytes) {
            WORD type = 0, count = 0;
            std::memcpy(&type, buffer + rec, 2);
            std::memcpy(&count, buffer + rec + 2, 2);
            rec += kPolyCurveHeaderBytes;
            if (static_cast<unsigned long>(count) * sizeof(POINTFX) > end - rec) {
                rec = end;
                break;
            }
            for (WORD i = 0; i < count; ++i) {
                POINTFX p;
                std::memcpy(&p, buffer + rec + i * sizeof(POINTFX), sizeof p);
                const bool last = i + 1 == count;
                int kind = kNodeCorner;
                if (type == TT_PRIM_QSPLINE && !last) kind = kNodeQuadControl;
                else if (type == TT_PRIM_CSPLINE && !last) kind = kNodeCubicControl;
                point(p, kind, *curve);
            }
            rec += count * sizeof(POINTFX);
        }
        curve->Close(nullptr);
        curve->RecalcGeometry(TRUE, nullptr, 0);
        m_outlines.AddTail(curve);
        at = end;
    }
    if (place) {
        m_bPlaced = 1;
        m_nOriginX = x;
        m_nOriginY = y;
        MatrixIdentity(m_mxGlyph);
    }
}

// The cell's font, with the outlines deleted and the box emptied first; 0
// when the font cannot be made, -1 for a break character (nothing to build).
int CWord::PrepareGlyphBuild(LOGFONT& lf) {
    const bool font = BuildTextLogFont(m_font, lf);
    DeleteOutlines();
    m_header.bounds = RECT{0, 0, 0, 0};
    if (!font) return 0;
    return IsBreakChar() ? -1 : 1;
}

int CWord::BuildFromSystemFont() {
    if (m_bPlaced) return BuildPlacedFromSystemFont();
    if (m_nCode == 13) return 0;
    LOGFONT lf;
    const int prepared = PrepareGlyphBuild(lf);
    if (prepared <= 0) return prepared < 0 ? 1 : 0;
    std::vector<BYTE> outline;
    if (!FetchOutline(lf, m_nCode, Mat2Of(m_mxGlyph), kMaxGlyphBytes, outline)) {
        AffineMatrix flipped;
        MatrixIdentity(flipped);
        flipped.m[1][1] = -1.0;
        if (!FetchOutline(lf, m_nCode, Mat2Of(flipped), kMaxGlyphBytes, outline)) return 0;
    }
    AddGlyphOutline(outline.data(), static_cast<unsigned>(outline.size()), 0, 0, 0);
    const int dx = RoundToNearest(m_mxGlyph.m[2][0]);
    const int dy = RoundToNearest(m_mxGlyph.m[2][1]);
    if (dx || dy)
        for (POSITION pos = m_outlines.GetHeadPosition(); pos;) OffsetObject(m_outlines.GetNext(pos), dx, dy);
    return 1;
}

int CWord::BuildPlacedFromSystemFont() {
    if (m_nCode == 13) return 0;
    LOGFONT lf;
    const int prepared = PrepareGlyphBuild(lf);
    if (prepared <= 0) return prepared < 0 ? 1 : 0;
    const AffineMatrix saved = m_mxGlyph;
    std::vector<BYTE> outline;
    if (!FetchOutline(lf, m_nCode, IdentityMat2(), 0, outline)) return 0;
    AddGlyphOutline(outline.data(), static_cast<unsigned>(outline.size()), m_nOriginX, m_nOriginY, 1);
    for (POSITION pos = m_outlines.GetHeadPosition(); pos;)
        TransformObject(m_outlines.GetNext(pos), &saved, nullptr, 0, 0, 0, 0);
    m_mxGlyph = saved;
    return 1;
}
