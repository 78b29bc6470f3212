// One stitch of the built-in shaded picture: the arched ribbon, its facet
// and vertex normals, the intensities of its cross-sections, and the
// scan conversion of its facets straight into the bitmap's pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/memarena.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "view/shaded/shaderenderer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Grows a rectangle around the pixels touched, with right and bottom exclusive. An empty rectangle
// is replaced, not joined, or the origin would be counted in: (5, 7) gives 5, 7, 6, 8, and adding
// (3, 9) gives 3, 7, 6, 10.
struct Touch {
    RECT& r;
    void Add(int x, int y) {
        if (r.right <= r.left) {
            r = RECT{x, y, x + 1, y + 1};
            return;
        }
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
    }
};

// Every pixel written here passes through this clip test, so neither the memory access nor the
// reported rectangle leaves the surface.
inline void Put(const PixelSurface& s, int x, int y, DWORD pixel, RECT& changed) {
    if (!s.Contains(x, y)) return;
    s.Row(y)[x] = pixel;
    Touch{changed}.Add(x, y);
}

}  // namespace

int CStitchSegmentShader::SectionCount(double length, double width) {
    const int l = static_cast<int>(length);
    const int w = static_cast<int>(width);
    if (w < 1) return 1;
    // An even count puts a cross-section exactly at the middle, where the arch is highest. Length
    // 17.9 and width 2 give 8 sections, length 7 gives 2, and length 3 falls to 0 and is drawn as
    // 1.
    const int n = 2 * ((l / w) / 2);
    return n == 0 ? 1 : n;
}

COLORREF CStitchSegmentShader::ShadeOf(double intensity) const {
    // Scaling by one less than the shade count keeps intensity 1 inside the group. With 78 shades
    // and group 2, intensity 0.5 gives 38 + 156 = 194 and intensity 1 gives 233.
    const int entry = static_cast<int>(intensity * (m_nShades - 1)) + m_nShades * m_nGroup;
    if (!m_pPalette || entry < 0 || entry >= m_pPalette->palNumEntries) return RGB(0, 0, 0);
    const PALETTEENTRY& e = m_pPalette->palPalEntry[entry];
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

// Hands out a work array from the arena, or from the given vector when there is none. Arrays in
// use at the same time need a vector each, because a second Take on the same vector would reuse
// the first one's memory.
template <class T>
T* CStitchSegmentShader::Take(std::size_t count, std::vector<T>& heap) {
    if (!m_pArena) {
        heap.resize(count);
        return heap.data();
    }
    // The arena keeps no alignment of its own: pad up to the element's.
    const auto top = reinterpret_cast<std::uintptr_t>(m_pArena->GetTop());
    // For 8-byte alignment a top of 1003 needs 5 bytes; the outer remainder turns a full 8 into 0
    // when the top is already aligned. The padding is counted in m_nTaken so that ReleaseTo gives
    // it back too.
    const std::size_t pad = (alignof(T) - top % alignof(T)) % alignof(T);
    if (pad) m_pArena->Alloc(pad, 1);
    m_nTaken += pad;
    T* block = static_cast<T*>(m_pArena->Alloc(count, sizeof(T)));
    m_nTaken += count * sizeof(T);
    return block;
}

void CStitchSegmentShader::ReleaseTo(std::size_t mark) {
    // Frees everything since the mark as one amount, so releases must run in the reverse order of
    // the takes. With the heap the count stays 0 and nothing is freed.
    if (m_pArena && m_nTaken > mark) m_pArena->Free(m_nTaken - mark);
    m_nTaken = mark;
}

// Relies on m_dLength being the distance between the two points and on an arch ratio above 0, as
// both are used as divisors. The arrays returned stay valid until the caller releases them or the
// next stitch is computed.
int CStitchSegmentShader::ComputeRibbon(int x1, int y1, int x2, int y2, Vec3*& ribbon, double*& shade) {
    const double L = m_dLength;
    const double w = m_dThreadWidth;
    const double theta = m_nLightAngle * kPi / 180.0;
    // The light lies in the image plane. As y runs down, 0 degrees lights from the left, 90 from
    // the top and 45 from the upper left.
    m_light[0] = -std::cos(theta);
    m_light[1] = -std::sin(theta);
    m_light[2] = 0.0;
    const double hw = w * 0.5;
    const double t = m_dArchRatio * L;
    // Radius of the circle through both ends that rises to t over the middle. Length 10 and ratio
    // 0.5 give t 5 and R 5, a half circle, with alpha 0 and beta pi.
    const double R = L * L / t * 0.125 + t * 0.5;
    const double alpha = std::asin(1.0 - t / R);
    const double beta = kPi - alpha;
    const int n = SectionCount(L, w);
    const double mx = (x1 + x2) * 0.5, my = (y1 + y2) * 0.5;
    const double dx = (x2 - x1) / L, dy = (y2 - y1) / L;

    const std::size_t sections = static_cast<std::size_t>(n) + 1;
    ribbon = Take(2 * sections, m_heapPoints);  // rail A then rail B of each cross-section
    Vec3* facets = Take(static_cast<std::size_t>(n), m_heapFacets);
    Vec3* normals = Take(sections, m_heapNormals);
    shade = Take(sections, m_heapIntensities);

    // Ribbon points: centres along the arch, rails either side.
    const double ox = hw * dy, oy = -(hw * dx);
    auto place = [&](int i, double cx, double cy, double cz) {
        ribbon[2 * i] = Vec3{cx + ox, cy + oy, cz};
        ribbon[2 * i + 1] = Vec3{cx - ox, cy - oy, cz};
    };
    place(0, x1, y1, 0.0);
    place(n, x2, y2, 0.0);
    if (n > 1) {
        // Works outwards from the top in equal angles, placing two mirrored cross-sections per
        // step. For length 10 and width 2 there are 4 sections: at i = 1 phi is 45 degrees, so s
        // and z are both about 3.54 and the centres lie 1.46 and 8.54 along the stitch.
        const int h = n / 2;
        place(h, mx, my, t);
        for (int i = 1; i <= h - 1; ++i) {
            const double phi = ((beta - alpha) / n) * i;
            const double s = R * std::sin(phi);
            const double z = t + R * (std::cos(phi) - 1.0);
            place(h - i, mx - s * dx, my - s * dy, z);
            place(h + i, mx + s * dx, my + s * dy, z);
        }
    }

    auto sub = [](const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; };
    auto cross = [](const Vec3& u, const Vec3& v) {
        return Vec3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    };
    auto unit = [](Vec3 v) {
        const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (len > 0.0) v = Vec3{v.x / len, v.y / len, v.z / len};
        return v;
    };
    // Turns a normal towards the viewer whatever the order of the corners; otherwise opposite
    // normals could cancel in the sums below.
    auto facing = [&](Vec3 v) {
        v = unit(v);
        if (v.x * m_view[0] + v.y * m_view[1] + v.z * m_view[2] < 0.0) v = Vec3{-v.x, -v.y, -v.z};
        return v;
    };
    for (int i = 0; i < n; ++i) {
        const Vec3 &a0 = ribbon[2 * i], &b0 = ribbon[2 * i + 1];
        const Vec3 &a1 = ribbon[2 * i + 2], &b1 = ribbon[2 * i + 3];
        const Vec3 n1 = facing(cross(sub(b0, a0), sub(a1, a0)));
        const Vec3 n2 = facing(cross(sub(b0, b1), sub(a1, b1)));
        facets[i] = unit(Vec3{n1.x + n2.x, n1.y + n2.y, n1.z + n2.z});
    }
    // An end has only one facet to take its normal from; the inner cross-sections average their
    // two neighbours, which makes the shading run smoothly across the facet joints.
    normals[0] = facets[0];
    normals[n] = facets[n - 1];
    for (int i = 1; i < n; ++i)
        normals[i] = unit(Vec3{facets[i - 1].x + facets[i].x, facets[i - 1].y + facets[i].y,
                               facets[i - 1].z + facets[i].z});

    double lo = 0.0, hi = 0.0;
    for (int i = 0; i <= n; ++i) {
        const Vec3& v = normals[i];
        shade[i] = (m_light[0] * v.x + m_light[1] * v.y + m_light[2] * v.z) * m_dDiffuse + m_dAmbient;
        lo = i == 0 ? shade[i] : std::min(lo, shade[i]);
        hi = i == 0 ? shade[i] : std::max(hi, shade[i]);
    }
    // Stretches the values so that each stitch runs from the darkest to the lightest shade of its
    // group. A stitch of a single section has the same normal at both ends, hence no range to
    // divide by, and takes the middle value 0.5.
    for (int i = 0; i <= n; ++i) shade[i] = hi > lo ? Clamp01((shade[i] - lo) / (hi - lo)) : 0.5;

    return n;
}

void CStitchSegmentShader::DrawStitch(CDC& target, int x1, int y1, int x2, int y2) {
    // The negated comparisons refuse NaN as well as values that are too small.
    if (!(m_dLength > 0.0) || !(m_dThreadWidth >= 1.0) || !std::isfinite(m_dLength)) return;
    const std::size_t mark = m_nTaken;
    Vec3* ribbon = nullptr;
    double* shade = nullptr;
    const int n = ComputeRibbon(x1, y1, x2, y2, ribbon, shade);
    PixelSurface surface;
    // The pixels are taken once for the whole stitch, and all facets add to one changed rectangle
    // that is reported at the end. If they can't be had, nothing is drawn, but the work memory is
    // still released below.
    if (target.BeginDirectPixels(surface)) {
        RECT changed = {0, 0, 0, 0};
        for (int i = 0; i < n; ++i) {
            const Vec3 &a0 = ribbon[2 * i], &b0 = ribbon[2 * i + 1];
            const Vec3 &a1 = ribbon[2 * i + 2], &b1 = ribbon[2 * i + 3];
            // The corners run round the facet, as FillPolygon expects, and levels follows the same
            // order. Neighbouring facets round the same ribbon points and so share their corner
            // pixels.
            const POINT quad[4] = {{RoundToNearest(a0.x), RoundToNearest(a0.y)},
                                   {RoundToNearest(b0.x), RoundToNearest(b0.y)},
                                   {RoundToNearest(b1.x), RoundToNearest(b1.y)},
                                   {RoundToNearest(a1.x), RoundToNearest(a1.y)}};
            const double levels[4] = {shade[i], shade[i], shade[i + 1], shade[i + 1]};
            FillPolygon(4, quad, levels, surface, changed);
            // The rails are drawn after the fill because they replace its edge pixels, each in a
            // single shade. The end pixel DrawLine omits is where the next facet's rail begins.
            DrawLine(quad[0].x, quad[0].y, quad[3].x, quad[3].y, surface,
                     PixelSurface::PixelOf(ShadeOf(shade[i + 1])), changed);
            DrawLine(quad[1].x, quad[1].y, quad[2].x, quad[2].y, surface, PixelSurface::PixelOf(ShadeOf(shade[i])),
                     changed);
        }
        target.EndDirectPixels(changed);
    }

    ReleaseTo(mark);
}

void CStitchSegmentShader::DrawLine(int x1, int y1, int x2, int y2, CDC& dc, COLORREF colour) {
    PixelSurface surface;
    if (!dc.BeginDirectPixels(surface)) return;
    RECT changed = {0, 0, 0, 0};
    DrawLine(x1, y1, x2, y2, surface, PixelSurface::PixelOf(colour), changed);
    dc.EndDirectPixels(changed);
}

void CStitchSegmentShader::DrawLine(int x1, int y1, int x2, int y2, const PixelSurface& s, DWORD pixel,
                                    RECT& changed) {
    // Integer line stepping along the longer axis, with err deciding when the other axis moves.
    // From (0, 0) to (4, 2) it sets (0, 0), (1, 0), (2, 1) and (3, 1). A line of no length sets
    // nothing.
    const int ax = std::abs(x2 - x1), ay = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    int x = x1, y = y1;
    if (ax >= ay) {
        int err = 2 * ay - ax;
        for (int k = 0; k < ax; ++k) {
            Put(s, x, y, pixel, changed);
            if (err > 0) {
                y += sy;
                err -= 2 * ax;
            }
            err += 2 * ay;
            x += sx;
        }
    } else {
        int err = 2 * ax - ay;
        for (int k = 0; k < ay; ++k) {
            Put(s, x, y, pixel, changed);
            if (err > 0) {
                x += sx;
                err -= 2 * ay;
            }
            err += 2 * ax;
            y += sy;
        }
    }
}

void CStitchSegmentShader::FillPolygon(int count, const POINT* points, const double* intensities, CDC& dc) {
    PixelSurface surface;
    if (!dc.BeginDirectPixels(surface)) return;
    RECT changed = {0, 0, 0, 0};
    FillPolygon(count, points, intensities, surface, changed);
    dc.EndDirectPixels(changed);
}

void CStitchSegmentShader::FillPolygon(int count, const POINT* p, const double* level, const PixelSurface& s,
                                       RECT& changed) {
    // The polygon must be convex: only one pixel per row is kept for each of the two sides, and
    // the space between them is filled.
    if (count < 1 || !p || !level) return;
    int top = 0, bottom = 0;
    for (int i = 1; i < count; ++i) {
        if (p[i].y < p[top].y) top = i;
        if (p[i].y > p[bottom].y) bottom = i;
    }
    const int y0 = p[top].y;
    const long long rowsLong = static_cast<long long>(p[bottom].y) - y0 + 1;
    // A facet is a few pixels tall; a wild one is refused rather than
    // allocating rows for it.
    if (rowsLong > 1 << 20) return;
    const std::size_t rows = static_cast<std::size_t>(rowsLong);
    const std::size_t mark = m_nTaken;
    int* xs = Take(2 * rows, m_heapRows);                  // walk 0, then walk 1
    double* shades = Take(2 * rows, m_heapRowShades);
    std::fill(xs, xs + 2 * rows, 0);
    std::fill(shades, shades + 2 * rows, 0.0);

    // Draws one edge and notes its x and intensity for each row. A shallow edge has several pixels
    // in a row, of which the last is kept; the others are already painted.
    auto edge = [&](int walk, const POINT& a, double ia, const POINT& b, double ib) {
        int* tx = xs + walk * rows;
        double* ts = shades + walk * rows;
        auto record = [&](int x, int y, double in) {
            Put(s, x, y, PixelSurface::PixelOf(ShadeOf(in)), changed);
            const long long r = static_cast<long long>(y) - y0;
            if (r >= 0 && r < rowsLong) {
                tx[r] = x;
                ts[r] = in;
            }
        };
        const int ax = std::abs(b.x - a.x), ay = std::abs(b.y - a.y);
        const int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
        const int major = std::max(ax, ay);
        // Intensity change per pixel along the longer axis; an edge whose ends coincide has
        // nothing to divide by and only records its end.
        const double step = major > 0 ? (ib - ia) / major : 0.0;
        int x = a.x, y = a.y;
        double in = ia;
        int err = ax >= ay ? 2 * ay - ax : 2 * ax - ay;
        for (int k = 0; k < major; ++k) {
            record(x, y, in);
            if (ax >= ay) {
                if (err > 0) {
                    y += sy;
                    err -= 2 * ax;
                }
                err += 2 * ay;
                x += sx;
            } else {
                if (err > 0) {
                    x += sx;
                    err -= 2 * ay;
                }
                err += 2 * ax;
                y += sy;
            }
            in = Clamp01(in + step);
        }
        // The loop stops one pixel short, so the end is set here with its exact intensity, free of
        // the rounding gathered on the way.
        record(b.x, b.y, ib);
    };
    for (int walk = 0; walk < 2; ++walk) {
        // One walk goes forwards through the corners and the other backwards, both from top to
        // bottom. Adding count keeps the index from going negative: from corner 0 of 4, backwards
        // gives 3. If all corners share one row, top equals bottom and neither walk draws.
        const int dir = walk == 0 ? 1 : -1;
        int i = top;
        for (int guard = 0; i != bottom && guard < count; ++guard) {
            const int j = (i + dir + count) % count;
            edge(walk, p[i], level[i], p[j], level[j]);
            i = j;
        }
    }
    // The first and last rows are left out because the edges have already painted them.
    for (std::size_t r = 1; r + 1 < rows; ++r) {
        int xl = xs[r], xr = xs[rows + r];
        double il = shades[r], ir = shades[rows + r];
        if (xl > xr) {
            std::swap(xl, xr);
            std::swap(il, ir);
        }
        // With less than 2 between the sides there is no pixel left to fill, and the division
        // below never meets zero.
        if (xr - xl < 2) continue;
        const int y = y0 + static_cast<int>(r);
        const double step = (ir - il) / (xr - xl);
        double in = il;
        // Fills strictly between the edge pixels. From x 10 at 0.2 to x 14 at 0.6 the step is 0.1,
        // so pixels 11, 12 and 13 get 0.3, 0.4 and 0.5.
        for (int x = xl + 1; x < xr; ++x) {
            in = Clamp01(in + step);
            Put(s, x, y, PixelSurface::PixelOf(ShadeOf(in)), changed);
        }
    }
    // Gives back only the row arrays; the ribbon of the stitch was taken before the mark and is
    // still needed for its next facets.
    ReleaseTo(mark);
}

int CStitchSegmentShader::Profile(int sections, double* positions, double* intensities) {
    // Rounds down to the even counts SectionCount can return: 7 becomes 6, and anything up to 1
    // becomes 1. With the whole width below, 6 sections of width 2 make length 12, which
    // SectionCount turns back into 6.
    const int n = sections <= 1 ? 1 : sections - sections % 2;
    const double w = std::max(1.0, std::trunc(m_dThreadWidth));
    // A stitch along +x whose length gives that section count, lit from its end.
    const double length = n * w;
    // A separate shader leaves this one's stitch settings alone. It has no arena, so the arrays
    // live in its own vectors and must be read before it goes out of scope.
    CStitchSegmentShader probe;
    probe.m_dThreadWidth = w;
    probe.m_dArchRatio = m_dArchRatio;
    probe.m_dDiffuse = m_dDiffuse;
    probe.m_dAmbient = m_dAmbient;
    // 180 degrees puts the light on the +x side, so with more than one section the intensities
    // climb from 0 at the start to 1 at the end.
    probe.m_nLightAngle = 180;
    probe.m_dLength = length;
    Vec3* ribbon = nullptr;
    double* shade = nullptr;
    const int got = probe.ComputeRibbon(0, 0, static_cast<int>(length), 0, ribbon, shade);
    for (int i = 0; i <= got; ++i) {
        // The mean of the two rails is the centre line, and dividing by the length gives the place
        // from 0 to 1.
        positions[i] = (ribbon[2 * i].x + ribbon[2 * i + 1].x) * 0.5 / length;
        intensities[i] = shade[i];
    }
    return got;
}
