// Drawing a picture: only its visible part is stretched onto the device,
// a turned picture is clipped to its corner quadrilateral, and the device
// bitmap is made once per device context.
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include <QImage>

#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/angles.h"
#include "geometry/intersect.h"
#include "geometry/rectvisible.h"
#include "image/dibhelpers.h"
#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "view/selection.h"

namespace {

constexpr int kMaxClipPoints = 16;

// Sums and scaled lengths of drawing coordinates, held to the int range: a
// far-off or hugely zoomed frame is clipped by the device, never wrapped.
LONG ClampedLong(double v) {
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // at INT_MIN. The cast below therefore sees values that fit, and truncates them: 12.9 becomes
    // 12.
    if (!(v > static_cast<double>(INT_MIN))) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<LONG>(v);
}
// Both operands are 64-bit, so the sum of two int-sized values cannot wrap before it is clamped.
LONG ClampedSum(long long a, long long b) { return ClampToInt(a + b); }

// Points on the right and bottom edges count as inside, unlike PtInRect, which leaves them out.
bool InRectInclusive(const RECT& r, POINT p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Corners must come in outline order. The comparison is exact, so one edge with equal x or y at
// both ends is enough; (0,0), (100,2), (98,102), (-2,100) has none, while (0,0), (100,0) has one.
// Draw sets no clip when this returns true.
bool HasAxisParallelEdge(const POINT c[4]) {
    for (int i = 0; i < 4; ++i) {
        const POINT& a = c[i];
        const POINT& b = c[(i + 1) % 4];
        if (a.x == b.x || a.y == b.y) return true;
    }
    return false;
}

}  // namespace

// The cache is tied to the device context's pointer and knows nothing of pixel changes, so code
// that alters the pixels has to call DeleteCachedBitmap. Calls that alternate between two contexts
// rebuild the bitmap each time.
bool CImage::MakeCachedBitmap(CDC* dc) {
    if (!dc) return false;
    if (m_pCached && m_pCachedFor == dc) return true;
    m_pCachedFor = dc;
    if (!m_pPalette && !m_dib.empty()) m_pPalette = CreatePaletteObject();
    CPalette* old = m_pPalette ? dc->SelectPalette(m_pPalette.get(), TRUE) : nullptr;
    if (m_pPalette) dc->RealizePalette();
    m_pCached.reset();
    const std::vector<BYTE>* dib = &m_dib;
    if (m_bRotated) {
        // If the resampled copy still cannot be made, dib becomes null and the call fails; caching
        // the unturned bitmap would show the picture in the wrong position.
        if (m_rotDib.empty()) BuildRotatedDib();
        dib = m_rotDib.empty() ? nullptr : &m_rotDib;
    }
    if (dib) {
        // Run-length rows and core headers are drawn from their plain form.
        std::vector<BYTE> scratch;
        // plain can refer to scratch, so scratch has to live until the image has been made from
        // it.
        const std::vector<BYTE>& plain = PlainDib(*dib, scratch);
        QImage image;
        auto bitmap = std::make_unique<CBitmap>();
        if (PackedDibToImage(plain.data(), plain.size(), image) && bitmap->CreateFromImage(image))
            m_pCached = std::move(bitmap);
    }
    if (old) dc->SelectPalette(old, TRUE);
    // After a failure the context and palette are forgotten too, so the next call starts afresh
    // instead of relying on half-made state.
    if (!m_pCached) {
        m_pCachedFor = nullptr;
        m_pPalette.reset();
    }
    return m_pCached != nullptr;
}

bool CImage::TransformedCorners(POINT out[4]) const {
    int wu = 0, hu = 0;
    const bool known = NaturalExtent(wu, hu);
    // The corners run round the outline, so neighbours in the array share an edge.
    // HasAxisParallelEdge and ClipQuadToRect depend on this order.
    const POINT natural[4] = {{0, 0}, {wu, 0}, {wu, hu}, {0, hu}};
    for (int i = 0; i < 4; ++i) {
        out[i] = natural[i];
        TransformPoint(out[i], m_transform);
    }
    return known;
}

void CImage::GetCorners(POINT out[4], const ViewMapping* mapping, bool withScroll) {
    // The natural extent needs a resolution, so this has to come before the corners are computed.
    // It can modify the picture, which is why this method is not const while TransformedCorners
    // is.
    FixResolution(0);
    TransformedCorners(out);
    if (mapping)
        for (int i = 0; i < 4; ++i) MapDocToClientEx(out[i], withScroll, *mapping);
}

// count and out are filled for result 2 alone; for result 1 the caller copies the corners itself.
// Example: rect 0..100 in both directions is grown to -1..101, and the diamond (50,-50), (150,50),
// (50,150), (-50,50) cuts each side twice, at x = 1 and 99 on the top one. No corner of either
// shape lies in the other, so the result is 2 with 8 points.
int CImage::ClipQuadToRect(const RECT& rect, const POINT corners[4], POINT out[16], int& count) {
    count = 0;
    // Has to be tested before growing: an empty rectangle at 0,0 would become two pixels wide and
    // pass as a real one.
    if (IsRectEmpty(&rect)) return 0;
    RECT r = rect;
    InflateRect(&r, 1, 1);
    SelectionQuad quad;
    for (int i = 0; i < 4; ++i) quad.corners[i] = corners[i];
    const POINT rc[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    // The whole rectangle lies within the picture, so no picture edge is visible and a clip would
    // cut nothing.
    if (std::all_of(rc, rc + 4, [&](POINT p) { return SelectionQuad::Contains(quad, p); })) return 0;
    if (std::all_of(corners, corners + 4, [&](POINT p) { return InRectInclusive(r, p); })) return 1;

    POINT points[kMaxClipPoints + 8];
    int n = 0;
    // Duplicates are expected: a rectangle corner inside the quadrilateral is offered by both
    // edges that meet there, and a picture corner lying on an edge can be found as a crossing and
    // as a corner.
    const auto add = [&](POINT p) {
        for (int k = 0; k < n; ++k)
            if (points[k].x == p.x && points[k].y == p.y) return;
        if (n < kMaxClipPoints) points[n++] = p;
    };
    // Rectangle edges top, right, bottom, left: their crossings with the
    // quadrilateral and their corners inside it; then its corners inside
    // the rectangle.
    for (int e = 0; e < 4; ++e) {
        const POINT& a = rc[e];
        const POINT& b = rc[(e + 1) % 4];
        for (int q = 0; q < 4; ++q) {
            POINT x;
            if (SegmentIntersect(a, b, corners[q], corners[(q + 1) % 4], x)) add(x);
        }
        if (SelectionQuad::Contains(quad, a)) add(a);
        if (SelectionQuad::Contains(quad, b)) add(b);
    }
    for (int q = 0; q < 4; ++q)
        if (InRectInclusive(r, corners[q])) add(corners[q]);
    // Fewer than three distinct points enclose no area, for example when the shapes touch at a
    // single corner.
    if (n < 3) return -1;

    // The points are found edge by edge, not in outline order. The overlap of two convex shapes is
    // convex, so sorting by angle about a point within it gives an outline that does not cross
    // itself. The mean is truncated to whole pixels, as just the order around it matters.
    long long sx = 0, sy = 0;
    for (int k = 0; k < n; ++k) {
        sx += points[k].x;
        sy += points[k].y;
    }
    const int cx = static_cast<int>(sx / n), cy = static_cast<int>(sy / n);
    const auto angle = [&](POINT p) {
        // y counted upwards; an angle of exactly 0 sorts last.
        const double a = AngleOfVectorY(p.x - cx, p.y - cy, 1);
        return a <= 0 ? g_twoPi : a;
    };
    std::stable_sort(points, points + n, [&](POINT a, POINT b) { return angle(a) < angle(b); });
    std::copy(points, points + n, out);
    count = n;
    return 2;
}

// Chooses the visible part in design units, maps it to device pixels, sets a clip for a turned
// picture, then stretches the cached bitmap or falls back to painting the packed bitmap. Drawing
// can change the picture: it may drop or build the resampled copy and replace the cached bitmap.
void CImage::Draw(DrawContext* ctx) {
    if (!ctx || !ctx->pDC || m_dib.empty()) return;
    if (ctx->pSwitches && ctx->pSwitches->shadedPicture) return;
    if (!IsObjectDrawable(&m_header, nullptr, ctx) || !IsRectVisibleInContext(*ctx, m_header.bounds, 0)) return;
    const RECT frame = m_header.bounds;
    // Taken in 64 bits because the difference of two far-apart coordinates can exceed an int. The
    // check below also protects the divisions by fw and fh further on.
    const long long fw = static_cast<long long>(frame.right) - frame.left;
    const long long fh = static_cast<long long>(frame.bottom) - frame.top;
    if (fw <= 0 || fh <= 0) return;
    CDC* dc = ctx->pDC;
    // The context the cached bitmap is made for, which need not be the one drawn on. Keeping the
    // choice stable from paint to paint is what lets the cache be reused.
    CDC* makeDC = ctx->bUseOffscreen && ctx->pOffscreenDC ? ctx->pOffscreenDC : (ctx->pTargetDC ? ctx->pTargetDC : dc);

    // A transform that came back to an upright placement needs no
    // resampled copy any more.
    if (m_bRotated && MatrixIsAxisAligned(m_transform, 0)) RestoreInitialState(0);
    // A turned picture whose copy cannot be made is not drawn.
    if (m_bRotated && m_rotDib.empty() && !BuildRotatedDib()) return;

    // The frame's size at the picture's origin.
    const RECT placed = {m_nOriginX, m_nOriginY, ClampedSum(m_nOriginX, fw), ClampedSum(m_nOriginY, fh)};
    RECT dest = placed;
    RECT src = {0, 0, m_nWidth, m_nHeight};  // left, top, width, height
    const bool printing = ctx->bPrinting != 0;
    const RECT& clip = ctx->paintRect;
    // Printing, or a context without a client or paint rectangle, takes the whole picture.
    const bool partial = !printing && !IsRectEmpty(&ctx->clientRect) && !IsRectEmpty(&clip);
    if (partial) {
        RECT visible;
        // Without an overlap the result is empty, so fx and fy are 0 and the else branch below
        // leaves an empty source.
        IntersectRect(&visible, &clip, &frame);
        const double fx = (static_cast<double>(visible.right) - visible.left) / fw;
        const double fy = (static_cast<double>(visible.bottom) - visible.top) / fh;
        const double ox = (static_cast<double>(visible.left) - frame.left) / fw;
        const double oy = (static_cast<double>(visible.top) - frame.top) / fh;
        dest = visible;
        if (fx > 0 && fy > 0) {
            // Whole source pixels, and the destination widened to match
            // them: cut pixels would shift the picture by up to a pixel at
            // a high zoom. What lies outside the window is clipped.
            constexpr double kEps = 1e-9;
            // Example: 100 pixels over a frame 0..1000, visible 255..505. The pixel range
            // 25.5..50.5 widens to 25..51, so the source starts at 25 with width 26 and the
            // destination becomes 250..510. kEps absorbs rounding errors: 100 * 0.29 gives
            // slightly less than 29 and would otherwise floor to 28.
            const double x0 = std::floor(m_nWidth * ox + kEps), y0 = std::floor(m_nHeight * oy + kEps);
            const double x1 = std::ceil(m_nWidth * (ox + fx) - kEps), y1 = std::ceil(m_nHeight * (oy + fy) - kEps);
            src = {static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1 - x0), static_cast<LONG>(y1 - y0)};
            dest = {ClampedSum(frame.left, RoundToNearest(x0 * fw / m_nWidth)),
                    ClampedSum(frame.top, RoundToNearest(y0 * fh / m_nHeight)),
                    ClampedSum(frame.left, RoundToNearest(x1 * fw / m_nWidth)),
                    ClampedSum(frame.top, RoundToNearest(y1 * fh / m_nHeight))};
        } else {
            src = {0, 0, 0, 0};
        }
    }
    POINT at = {dest.left, dest.top};
    MapDocToClientEx(at, ctx->bMapWithScroll != 0, ctx->mapping);
    const double zoom = ctx->mapping.zoomNum / ctx->mapping.zoomDen;
    // The size is scaled on its own instead of being taken from two mapped corners, so it does not
    // vary with the scroll position. Truncation can lose part of a pixel: 101 units at zoom 1.5
    // give 151.
    LONG dw = ClampedLong((static_cast<double>(dest.right) - dest.left) * zoom);
    LONG dh = ClampedLong((static_cast<double>(dest.bottom) - dest.top) * zoom);
    if (partial) {
        // Rounding must not leave a gap at the window's edges.
        RECT client = ctx->clientRect;
        // Puts the client rectangle into the same coordinates as at, which was mapped without the
        // scroll offset in this case.
        if (!ctx->bMapWithScroll) OffsetRect(&client, ctx->mapping.scrollX, ctx->mapping.scrollY);
        // The start moves to the window edge and the width grows by the same amount, so the far
        // edge stays put: at.x 1 with width 200 becomes 0 with width 201.
        if (frame.left <= clip.left && at.x > client.left) {
            dw = ClampedSum(dw, static_cast<long long>(at.x) - client.left);
            at.x = client.left;
        }
        if (frame.top <= clip.top && at.y > client.top) {
            dh = ClampedSum(dh, static_cast<long long>(at.y) - client.top);
            at.y = client.top;
        }
        // Runs after the left and top corrections because it uses the final at and dw. It can
        // widen the destination but not narrow it.
        if (frame.right >= clip.right && static_cast<long long>(at.x) + dw < client.right)
            dw = ClampedSum(client.right, -static_cast<long long>(at.x));
        if (frame.bottom >= clip.bottom && static_cast<long long>(at.y) + dh < client.bottom)
            dh = ClampedSum(client.bottom, -static_cast<long long>(at.y));
    }

    // A turned picture is clipped to its corner quadrilateral.
    // The device context's state is kept only while a clip is set.
    std::optional<CSaveDCGuard> saved;
    if (m_bRotated && !MatrixIsAxisAligned(m_transform, 1)) {
        POINT corners[4];
        GetCorners(corners, &ctx->mapping, ctx->bMapWithScroll != 0);
        if (!HasAxisParallelEdge(corners)) {
            POINT polygon[kMaxClipPoints];
            // These defaults serve printing, where the full quadrilateral is the clip and the
            // window plays no part.
            int count = 4;
            int kind = 1;
            if (!printing) kind = ClipQuadToRect(ctx->clientRect, corners, polygon, count);
            if (kind == -1) return;
            if (kind == 1) {
                std::copy(corners, corners + 4, polygon);
                count = 4;
            }
            if (kind != 0) {
                saved.emplace(dc);
                CRgn region;
                region.CreatePolygonRgn(polygon, count, ALTERNATE);
                if (ctx->bClipValid) {
                    // Only what lies outside the picture is cut from the
                    // clip already there.
                    RECT box = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
                    for (const POINT& c : corners) {
                        box.left = std::min(box.left, c.x);
                        box.top = std::min(box.top, c.y);
                        box.right = std::max(box.right, c.x);
                        box.bottom = std::max(box.bottom, c.y);
                    }
                    // The margin lets the area to be cut reach a little beyond the outermost
                    // corners. Subtracting the polygon then leaves just the surroundings of the
                    // picture.
                    InflateRect(&box, 2, 2);
                    CRgn outside, current, combined;
                    outside.CreateRectRgnIndirect(&box);
                    outside.CombineRgn(&outside, &region, RGN_DIFF);
                    RECT clipBox;
                    dc->GetClipBox(&clipBox);
                    // GetClipBox answers in logical coordinates, while clip regions are in device
                    // coordinates.
                    dc->LPtoDP(&clipBox);
                    current.CreateRectRgnIndirect(&clipBox);
                    // CombineRgn needs an existing region as its destination, hence the empty one.
                    combined.CreateRectRgn(0, 0, 0, 0);
                    combined.CombineRgn(&current, &outside, RGN_XOR);
                    dc->SelectClipRgn(&combined);
                } else {
                    dc->SelectClipRgn(&region);
                }
            }
        }
    }

    if (dw < 1) dw = 1;  // a picture smaller than a pixel still shows as one
    if (dh < 1) dh = 1;
    if (MakeCachedBitmap(makeDC)) {
        CDC mem;
        mem.CreateCompatibleDC(makeDC);
        // Declared after mem, so it is destroyed first and releases the bitmap while mem still
        // exists. The bitmap stays owned by m_pCached.
        CBitmapGuard selected(&mem, m_pCached.get());
        const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
        // SRCPAINT combines by OR: black picture pixels leave the background as it is and white
        // ones cover it. plainCopy overrides the switch.
        const bool merge = ctx->pSwitches && ctx->pSwitches->pictureMerge && !ctx->plainCopy;
        dc->StretchBlt(at.x, at.y, dw, dh, &mem, src.left, src.top, src.right, src.bottom, merge ? SRCPAINT : SRCCOPY);
        dc->SetStretchBltMode(oldMode);
        return;
    }
    // No device bitmap: the bitmap is drawn directly, resampled to the
    // destination, else whole into the mapped frame, else in tiles.
    const std::vector<BYTE>& dib = DrawnDib();
    // DrawnDib falls back to the stored bitmap when the copy is missing, which would paint a
    // turned picture unturned.
    if (m_bRotated && m_rotDib.empty()) return;
    auto palette = CreatePaletteObject();
    const RECT device = {at.x, at.y, ClampedSum(at.x, dw), ClampedSum(at.y, dh)};
    // src holds a width and height as StretchBlt wants them; the painting helpers take right and
    // bottom edges.
    const RECT source = {src.left, src.top, ClampedSum(src.left, src.right), ClampedSum(src.top, src.bottom)};
    const auto paint = [&](const RECT& d, const std::vector<BYTE>& bits, const RECT& s) {
        return printing ? PaintDibViaBitmap(dc, d, bits, s, palette.get()) : PaintDib(dc, d, bits, s, palette.get());
    };
    BITMAPINFOHEADER h{};
    ReadDibHeader(dib.data(), dib.size(), h);
    if (dw > 0 && dh > 0) {
        // Both rectangles are passed with inclusive ends, so a width of 200 is 0..199. The part
        // already has the destination's size and is painted one to one.
        const std::vector<BYTE> part = ExtractDibRect(dib, {0, 0, dw - 1, dh - 1},
                                                      {source.left, source.top, source.right - 1, source.bottom - 1});
        if (!part.empty() && paint(device, part, {0, 0, dw, dh})) return;
    }
    // Starts from the full frame, not dest, because the whole bitmap is painted and the device
    // cuts off the excess.
    RECT whole = placed;
    if (ctx->bMapWithScroll) MapDocToClientRect(whole, ctx->mapping);
    else MapDocToClientRectNoScroll(whole, ctx->mapping);
    if (paint(whole, dib, {0, 0, h.biWidth, h.biHeight})) return;
    PaintDibTiled(dc, device, dib, source, palette.get(), printing);
}

int CImage::GetDeviceBitmap(CBitmap& out, CDC* dc) {
    if (m_dib.empty() || m_nWidth <= 0 || m_nHeight <= 0 || !dc) return 0;
    // A call refused above leaves out as it was; from here its old bitmap is gone even if the call
    // later fails.
    out.DeleteObject();
    if (MakeCachedBitmap(dc)) {
        const QImage* image = m_pCached->Image();
        // image points into m_pCached, so out has to be filled before the cache is deleted. The
        // next Draw then builds a new cached bitmap.
        const BOOL ok = image && out.CreateFromImage(*image);
        DeleteCachedBitmap(1);
        return ok ? 1 : 0;
    }
    if (!out.CreateCompatibleBitmap(dc, m_nWidth, m_nHeight)) return 0;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmapGuard selected(&mem, &out);
    auto palette = CreatePaletteObject();
    return PaintDibTiled(&mem, {0, 0, m_nWidth, m_nHeight}, DrawnDib(), {0, 0, m_nWidth, m_nHeight}, palette.get(),
                         false);
}

// Sets no quadrilateral clip, so a turned picture is drawn as the full rectangle of its resampled
// copy. A width or height of 0 is passed on unchanged.
int CImage::DrawAt(CDC* dc, int x, int y, int width, int height) {
    if (m_dib.empty() || m_nWidth <= 0 || m_nHeight <= 0 || !dc) return 0;
    // Has to precede the size defaults, since m_nWidth and m_nHeight describe the drawn bitmap and
    // may change here.
    if (m_bRotated && MatrixIsAxisAligned(m_transform, 0)) RestoreInitialState(0);
    if (width < 0) width = m_nWidth;
    if (height < 0) height = m_nHeight;
    if (MakeCachedBitmap(dc)) {
        CDC mem;
        mem.CreateCompatibleDC(dc);
        CBitmapGuard selected(&mem, m_pCached.get());
        return dc->StretchBlt(x, y, width, height, &mem, 0, 0, m_nWidth, m_nHeight, SRCCOPY) ? 1 : 0;
    }
    auto palette = CreatePaletteObject();
    return PaintDib(dc, {x, y, x + width, y + height}, DrawnDib(), {0, 0, m_nWidth, m_nHeight}, palette.get()) ? 1 : 0;
}
