// Art-text shapes on a text: mapping the cells through an envelope or a
// per-character layout, redoing the shape from the upright glyphs after the
// frame, the shape or the font changed, and the XOR guides while editing.
//
// The shape is always built over the straight, upright text: the text is
// turned back by its frame angle, its glyphs are regenerated (removing the
// earlier deformation), the shape is applied and the text turned forward.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/viewmapping.h"
#include "lettering/artshape.h"
#include "lettering/text.h"
#include "platform/gdi/dc.h"
#include "stitch/blockdraw.h"
#include "view/drawcontext.h"
#include "view/selection.h"

namespace {

constexpr int kLineBreak = 13;
constexpr int kDashPeriod = 9;
constexpr int kDashLength = 4;
// Drawn with R2_XORPEN, white inverts the pixels beneath it, so drawing the same guide a second
// time restores them.
constexpr COLORREF kGuideColour = 0xFFFFFF;
const double kPi = 2.0 * std::asin(1.0);

// Stricter than IsRectEmpty: a rectangle of zero height at (10, 10) is empty but not null.
bool IsNullRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

bool IsCharLayoutShape(int shape) { return shape >= 8 && shape <= 11; }

}  // namespace

int ArtTextBandOfLine(int shape, int lines, int line) {
    int k1 = lines + 1, k2 = lines + 1;  // the last line of bands 1 and 2
    if (shape == 30) {
        k1 = std::max(lines / 2, 1);
        k2 = lines;
    } else if (shape == 31) {
        k1 = lines / 3 > 1 ? lines / 3 : 1;
        k2 = 2 * lines / 3 > k1 ? 2 * lines / 3 : k1;
    }
    return line <= k1 ? 1 : (line <= k2 ? 2 : 3);
}

// The centre is written before the early returns, so callers get it even when the angle falls back
// to 0. Bounds without width count as a quarter turn, since a single vertical line gives no usable
// first edge.
double CText::GetFrameAngle(double* centreX, double* centreY) const {
    SelectionQuad quad;
    quad.SetFromRect(m_rcRef, m_mxFrame);
    const DPoint c = quad.CentreD();
    if (centreX) *centreX = c.x;
    if (centreY) *centreY = c.y;
    const RECT& b = m_header.bounds;
    if (IsNullRect(b)) return 0.0;
    if (b.right == b.left) return kPi / 2;
    if (b.bottom != b.top) return quad.FirstEdgeAngle();
    return 0.0;
}

// Deforms the visible cells within the current bounds, which must still be those of the upright
// text. Pass null for m to leave the result upright; otherwise the cells take m along with the
// shape.
void CText::ApplyArtText(const AffineMatrix* m) {
    if (!m_bArtText || m_chars.IsEmpty() || IsRectEmpty(&m_header.bounds)) return;
    const RECT box = m_header.bounds;
    if (!IsCharLayoutShape(m_nArtShape)) {
        CArtTextEnvelope envelope;
        envelope.Build(m_nArtShape, box, &m_ptAdjust, 0);
        const int lines = GetLineCount();
        int line = 1;
        ForEachCell([&](CWord* cell) {
            if (cell->m_nCode == kLineBreak) {
                ++line;
                return;
            }
            if (!cell->IsVisibleChar()) return;
            cell->ApplyEnvelope(&envelope, ArtTextBandOfLine(m_nArtShape, lines, line), m);
        });
        envelope.Clear();
    } else {
        std::vector<RECT> boxes;
        VisibleBoxes(boxes);
        if (boxes.empty()) return;
        CArtTextCharLayout layout(m_nArtShape, box, &m_ptAdjust, boxes.data(), static_cast<int>(boxes.size()), 0, 1,
                                  0);
        // Counts visible cells only, in the order VisibleBoxes collected them, so j stays the
        // index of the cell's own box.
        int j = 0;
        ForEachCell([&](CWord* cell) {
            if (cell->IsVisibleChar()) cell->ApplyCharLayout(&layout, j++, m);
        });
        layout.Clear();
    }
    UpdateBounds(1);
    // The cells already carry m at this point; the adjust point and the frame have to follow, or
    // the next reapplication would start from a stale angle.
    if (!m) return;
    TransformPoint(m_ptAdjust, *m);
    MatrixMultiply(m_mxFrame, *m);
}

// Returns 1 only for a plain text without cells. A plain text just has its glyphs rebuilt.
int CText::ReapplyArtText() {
    if (!m_bArtText) {
        if (m_chars.IsEmpty()) return 1;
        ForEachCell([&](CWord* cell) { cell->Rebuild(nullptr); });
        UpdateBounds(1);
        return 0;
    }
    SelectionQuad quad;
    quad.SetFromRect(m_rcRef, m_mxFrame);
    // Centre and angle are read before Unrotate turns the cells, because the way back needs the
    // original values.
    const DPoint c0 = quad.CentreD();
    const double a0 = quad.FirstEdgeAngle();
    AffineMatrix upright;
    Unrotate(&upright);
    AffineMatrix back;
    MatrixRotateAboutD(back, a0, c0.x, c0.y);
    ApplyArtText(&back);
    return 0;
}

// Turns the text by minus its frame angle about the frame centre. The rebuild flag regenerates the
// glyphs, which removes the earlier deformation; out may be null.
void CText::Unrotate(AffineMatrix* out) {
    double cx = 0.0, cy = 0.0;
    const double a = GetFrameAngle(&cx, &cy);
    AffineMatrix turn;
    MatrixRotateAboutD(turn, -a, cx, cy);
    if (out) *out = turn;
    TransformCells(&turn, 1);
}

// Leaves the identity in out when the bounds are null, when they have width but no height, or when
// the angle is zero or a full turn.
void CText::GetRotationMatrix(AffineMatrix* out) const {
    if (!out) return;
    MatrixIdentity(*out);
    const RECT& b = m_header.bounds;
    if (IsNullRect(b) || (b.right != b.left && b.bottom - b.top < 1)) return;
    double cx = 0.0, cy = 0.0;
    const double a = GetFrameAngle(&cx, &cy);
    if (a == 0.0 || a == 2.0 * kPi) return;
    MatrixRotateAboutD(*out, a, cx, cy);
}

// Anything but a pure shift lays the text out again from a copy, so the shape is built from fresh
// glyphs and deformations do not pile up. The copy's frame collects m on top of the earlier turns
// and scales and is then applied in one go.
void CText::TransformArtText(const AffineMatrix* m) {
    if (!m || !m_bArtText || m_chars.IsEmpty()) return;
    if (MatrixIsTranslation(*m)) {
        Offset(m->m[2][0], m->m[2][1]);
        return;
    }
    const std::unique_ptr<CText> copy(new CText);
    copy->CopyFrom(this);
    MatrixMultiply(copy->m_mxFrame, *m);
    // EndLayout resets the editing state, so it is kept here for RestoreAfterLayout.
    const intptr_t editing = m_nEditing;
    DeleteCells();
    m_rcRef = RECT{0, 0, 0, 0};
    m_header.bounds = RECT{0, 0, 0, 0};
    MatrixIdentity(m_mxFrame);
    int pen[2] = {copy->m_rcRef.left, copy->m_rcRef.bottom};
    copy->ForEachCell([&](CWord* cell) {
        AddChar(cell->m_nCode, &cell->m_font, cell->GetMode() == CWord::kLibraryMode, pen, copy->m_rcRef.left,
                copy->m_rcRef.bottom, cell->m_style.colour, cell->m_style.paletteIndex);
    });
    EndLayout();
    ApplyArtText(nullptr);
    Transform(&copy->m_mxFrame, GetHandlePoint(), 0, 0);
    RestoreAfterLayout(editing);
    // The new cells take the mode and stroke template of the copy's first visible cell.
    if (const CWord* first = copy->GetChar(0, 1)) SetStitchMode(first->GetMode(), 1, first->GetStrokeTemplate());
}

void CText::DrawArtTextGuides(DrawContext* ctx, const AffineMatrix* m) {
    if (!ctx || !m_bArtText || m_chars.IsEmpty() || IsRectEmpty(&m_header.bounds)) return;
    POINT adjust = m_ptAdjust;  // drawing never moves the adjust point
    if (!IsCharLayoutShape(m_nArtShape)) {
        CArtTextEnvelope envelope;
        envelope.Build(m_nArtShape, m_header.bounds, &adjust, 0);
        // Two guides per band: shape 30 has two bands and shape 31 three, matching
        // ArtTextBandOfLine.
        const int guides = m_nArtShape == 30 ? 4 : (m_nArtShape == 31 ? 6 : 2);
        for (int n = 1; n <= guides; ++n) {
            POINT* points = nullptr;
            const int count = envelope.GetGuide(n, &points);
            DrawXorPolyline(ctx, points, count, m);
        }
        envelope.Clear();
        return;
    }
    std::vector<RECT> boxes;
    VisibleBoxes(boxes);
    CArtTextCharLayout layout(m_nArtShape, m_header.bounds, &adjust, boxes.data(), static_cast<int>(boxes.size()), 0,
                              1, 0);
    POINT* points = nullptr;
    const int count = layout.GetPath(&points);
    DrawXorPolyline(ctx, points, count, m);
    layout.Clear();
}

// Returns count even when nothing was drawn.
int CText::DrawXorPolyline(DrawContext* ctx, const POINT* points, int count, const AffineMatrix* m) {
    if (!ctx || !ctx->pDC || !points || count < 2) return count;
    CDC* dc = ctx->pDC;
    CPen pen(PS_SOLID, 1, kGuideColour);
    // Declared after the pen, so it is destroyed first and the pen is no longer selected when it
    // is deleted.
    const CPenGuard penGuard(dc, &pen);
    const CROP2Guard ropGuard(dc, R2_XORPEN);
    std::vector<POINT> window(points, points + count);
    for (POINT& p : window) {
        // The matrix works in design units and must come before the mapping to window coordinates.
        if (m) TransformPoint(p, *m);
        MapDocToClientEx(p, ctx->bMapWithScroll != 0, ctx->mapping);
    }
    for (int i = 0; i + 1 < count; ++i)
        DrawDashedLine(dc, window[i].x, window[i].y, window[i + 1].x, window[i + 1].y, kDashPeriod, kDashLength);
    return count;
}
