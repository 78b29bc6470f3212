// The stitch simulation. Every stitch is a ribbon of the arched
// thread model; since the normalised shading of such a ribbon depends only
// on its section count and on which way it runs against the light, the
// shades along a ribbon come from tables made once per palette, and each
// ribbon is filled row by row straight into the image's pixels.
#include "view/shaded/c3dstitch.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/docview.h"
#include "stitch/stitchrecord.h"
#include "view/shaded/shaderenderer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = 32;         // shade samples along a ribbon
constexpr int kMaxSections = 64;     // longer ribbons share the 64-section profile
constexpr int kProfiles = kMaxSections / 2 + 1;
constexpr int kLineGroups = 14;      // colours the shaded-thread display holds at once
constexpr int kMaxPictureSide = 8192;

int ClampSetting(int percent) {
    return std::clamp((percent - C3DStitch::kPercentMiddle) / C3DStitch::kPercentPerStep, -10, 10);
}

// Which profile a ribbon of that length and width uses.
int ProfileRow(double length, double width) {
    const int n = std::min(CStitchSegmentShader::SectionCount(length, width), kMaxSections);
    return n <= 1 ? 0 : n / 2;
}

// The pixels of the samples along a ribbon for one colour group and shade
// table. Runs of stitches share colour, profile and the two directions of
// a zigzag, so two of them are kept and made again only on a change.
struct SampleRuns {
    struct Run {
        const DWORD* shades = nullptr;
        const int* table = nullptr;
        DWORD pixels[kSamples] = {};
    };
    Run runs[2];
    int next = 0;

    void Clear() { runs[0].shades = runs[1].shades = nullptr; }
    const DWORD* Pixels(const DWORD* shades, const int* table) {
        for (const Run& r : runs)
            if (r.shades == shades && r.table == table) return r.pixels;
        Run& r = runs[next];
        next ^= 1;
        r.shades = shades;
        r.table = table;
        for (int k = 0; k < kSamples; ++k) r.pixels[k] = shades[table[k]];
        return r.pixels;
    }
};

// The pixels of a ribbon of whole-pixel ends drawn from the origin, not
// clipped: its rows' spans and the sample along the ribbon at each pixel.
// Such a ribbon anywhere is these pixels moved by its start, so runs of
// stitches of the same step and direction (a zigzag's two) are worked out
// once and copied.
struct RibbonShape {
    static constexpr int kMaxSpans = 24;
    static constexpr int kMaxPixels = 192;
    struct Span {
        int y, xa, count, first;  // row, first pixel, pixels, their first sample in index
    };
    // The key.
    int ex = INT_MIN, ey = 0, row = 0;
    double width = 0.0, extend = 0.0;
    // What it holds.
    bool usable = false;  // false: too large, drawn the long way
    double dx = 0.0, dy = 0.0;  // its direction
    int resolvedRow = 0;
    int top = 0, bottom = 0, left = 0, right = 0;  // rows top..bottom, pixels left..right - 1
    bool anyPixel = false;
    int spans = 0;
    Span span[kMaxSpans];
    unsigned char index[kMaxPixels];
};

struct RibbonShapes {
    static constexpr unsigned kSlots = 64;
    RibbonShape slot[kSlots];
    RibbonShape& SlotOf(int ex, int ey, int row) {
        const unsigned h = static_cast<unsigned>(ex) * 73856093u ^ static_cast<unsigned>(ey) * 19349663u ^
                           static_cast<unsigned>(row) * 83492791u;
        return slot[(h ^ (h >> 11)) & (kSlots - 1)];
    }
};

}  // namespace

// Shade tables and palettes.
struct C3DStitch::Work {
    // Intensity (0..1) at each sample along a ribbon lit from its end, per
    // profile (section count 1, 2, 4, ... 64).
    double profile[kProfiles][kSamples] = {};
    bool profilesMade = false;

    // A palette: pixels of its entries and the group of each colour index.
    struct Palette {
        ShadePalette entries;
        DWORD pixels[ShadePalette::kMaxEntries] = {};
        int shades = 0;
        int groupOf[kColours] = {};
        int groups = 0;
        // Shade index per sample, lit from the end; and the middle shade.
        int table[kProfiles][kSamples] = {};
        int reversed[kProfiles][kSamples] = {};  // lit from the start
        int middle = 0;
        SampleRuns runs;  // made from pixels and table: cleared when they change
    };
    Palette picture;
    Palette line;
    // The pixels held by a run of segments (BeginSegments) and what its
    // segments changed so far.
    CDC* runDC = nullptr;
    const void* runImage = nullptr;
    PixelSurface runSurface;
    RECT runChanged = {0, 0, 0, 0};
    int lineThreads[kLineGroups] = {};
    bool lineValid = false;
    // Shapes of the short ribbons of whole-pixel ends drawn lately.
    RibbonShapes shapes;

    void MakeProfiles(int lightWidth) {
        if (profilesMade) return;
        CStitchSegmentShader shader;
        shader.m_dThreadWidth = std::max(1, lightWidth);
        double at[kMaxSections + 1], level[kMaxSections + 1];
        for (int row = 0; row < kProfiles; ++row) {
            const int n = shader.Profile(row == 0 ? 1 : 2 * row, at, level);
            for (int k = 0; k < kSamples; ++k) {
                const double t = (k + 0.5) / kSamples;
                int i = 0;
                while (i < n - 1 && at[i + 1] < t) ++i;
                const double span = at[i + 1] - at[i];
                const double f = span > 0.0 ? std::clamp((t - at[i]) / span, 0.0, 1.0) : 0.0;
                profile[row][k] = level[i] + (level[i + 1] - level[i]) * f;
            }
        }
        profilesMade = true;
    }

    void Finish(Palette& p) {
        for (int i = 0; i < p.entries.palNumEntries; ++i) {
            const PALETTEENTRY& e = p.entries.palPalEntry[i];
            p.pixels[i] = PixelSurface::PixelOf(RGB(e.peRed, e.peGreen, e.peBlue));
        }
        for (int row = 0; row < kProfiles; ++row)
            for (int k = 0; k < kSamples; ++k)
                p.table[row][k] = std::clamp(static_cast<int>(profile[row][k] * (p.shades - 1)), 0, p.shades - 1);
        // The arch is symmetric: lit from the start, the shades run backwards.
        for (int row = 0; row < kProfiles; ++row)
            for (int k = 0; k < kSamples; ++k) p.reversed[row][k] = p.table[row][kSamples - 1 - k];
        p.middle = std::max(0, static_cast<int>(0.5 * (p.shades - 1)));
        p.runs.Clear();
    }
};

namespace {

C3DStitch*& Slot() {
    static C3DStitch s_default;
    static C3DStitch* s_current = &s_default;
    return s_current;
}

// Ceiling and floor of values already inside the int range.
inline int Ceil(double v) {
    const int c = static_cast<int>(v);
    return c < v ? c + 1 : c;
}
inline int Floor(double v) {
    const int f = static_cast<int>(v);
    return f > v ? f - 1 : f;
}

// One ribbon from (x0, y0) to (x1, y1) (continuous pixel coordinates, pixel
// centres at whole numbers), width pixels wide, reaching extend pixels past
// both ends, in the shades of one palette group.
struct Ribbon {
    const PixelSurface& s;
    const DWORD* shades;                 // the group's pixels, dark to light
    const int (*tables)[kSamples];       // shade per sample per profile, lit from the end
    const int (*reversedTables)[kSamples];  // the same, lit from the start
    SampleRuns& runs;
    int middle;
    double lx, ly;  // light direction
    RECT& changed;
    RibbonShapes* shapes = nullptr;  // where ribbons of whole-pixel ends are kept

    // The ribbon's rows and, on each, its pixels xa..xb with the sample
    // position a at xa and its step per pixel: emit(y, xa, xb, a, step,
    // clamp), clamp true where the samples may stray past the ends. Answers
    // false for a ribbon of no length; row is set to the profile used.
    template <class Emit>
    static bool Trace(double x0, double y0, double x1, double y1, double width, double extend, int& row,
                      const RECT& clip, double& dirX, double& dirY, int& top, int& bottom, Emit emit) {
        const double ex = x1 - x0, ey = y1 - y0;
        const double length = std::sqrt(ex * ex + ey * ey);
        if (!(length > 0.0) || !std::isfinite(length)) return false;
        if (row < 0) row = ProfileRow(length, width);
        const double dx = ex / length, dy = ey / length;
        dirX = dx;
        dirY = dy;
        const double hw = width * 0.5;
        // The rows of the (extended) rectangle, in doubles first: a point
        // far outside the view must not overflow an int.
        const double reachY = extend * std::abs(dy) + hw * std::abs(dx);
        const double first = std::max<double>(clip.top, std::ceil(std::min(y0, y1) - reachY));
        const double last = std::min<double>(clip.bottom - 1, std::floor(std::max(y0, y1) + reachY));
        if (!(first <= last)) {
            top = 0;
            bottom = -1;
            return true;
        }
        top = static_cast<int>(first);
        bottom = static_cast<int>(last);
        const double aMin = -extend, aMax = length + extend;
        const double toSample = kSamples / length;
        const double step = dx * toSample;
        const bool alongX = std::abs(dx) > 1e-12, alongY = std::abs(dy) > 1e-12;
        const double invDx = alongX ? 1.0 / dx : 0.0, invDy = alongY ? 1.0 / dy : 0.0;
        const double clipLeft = clip.left, clipRight = clip.right - 1;

        // Inlined into both row loops: a call per row costs as much as the
        // few pixels of a row.
        auto span = [&emit, x0, dx, dy, toSample, step](int y, double ry, double lo, double hi)
                        __attribute__((always_inline)) {
            if (lo > hi) return;
            const int xa = Ceil(lo - 1e-7), xb = Floor(hi + 1e-7);
            if (xa > xb) return;
            // The sample at each pixel, stepping along the ribbon. Rows well
            // inside the ribbon's ends need no clamping of the sample index
            // (stepping strays by far less than the margin).
            const double a = ((xa - x0) * dx + ry * dy) * toSample;
            const double aLast = a + (xb - xa) * step;
            emit(y, xa, xb, a, step, !(std::min(a, aLast) > -0.5 && std::max(a, aLast) < kSamples - 0.5));
        };

        // The four edges cross each row at x values that move by a fixed
        // amount from row to row. Along: a(x) = (x - x0) dx + ry dy; across:
        // b(x) = ry dx - (x - x0) dy, -hw <= b < hw.
        const double ry0 = top - y0;
        double pa = x0 + (aMin - ry0 * dy) * invDx, qa = x0 + (aMax - ry0 * dy) * invDx;
        const double stepA = -dy * invDx;
        double pb = x0 + (ry0 * dx - hw) * invDy, qb = x0 + (ry0 * dx + hw) * invDy;
        const double stepB = dx * invDy;
        if (alongX && alongY) {
            // A slanted ribbon, the usual one: which of each pair of edges is
            // on the left is the same on every row.
            double la = invDx > 0.0 ? pa : qa, ra = invDx > 0.0 ? qa : pa;
            double lb = invDy > 0.0 ? pb : qb, rb = invDy > 0.0 ? qb : pb;
            for (int y = top; y <= bottom; ++y, la += stepA, ra += stepA, lb += stepB, rb += stepB)
                span(y, y - y0, std::max(std::max(clipLeft, la), lb), std::min(std::min(clipRight, ra), rb - 1e-7));
        } else {
            for (int y = top; y <= bottom; ++y, pa += stepA, qa += stepA, pb += stepB, qb += stepB) {
                const double ry = y - y0;
                double lo = clipLeft, hi = clipRight;
                if (alongX) {
                    lo = std::max(lo, std::min(pa, qa));
                    hi = std::min(hi, std::max(pa, qa));
                } else if (ry * dy < aMin || ry * dy > aMax) {
                    continue;
                }
                if (alongY) {
                    lo = std::max(lo, std::min(pb, qb));
                    hi = std::min(hi, std::max(pb, qb) - 1e-7);
                } else if (ry * dx < -hw || ry * dx >= hw) {
                    continue;
                }
                span(y, ry, lo, hi);
            }
        }
        return true;
    }

    // The samples of a ribbon running along (dx, dy); null across the light.
    const DWORD* SamplesFor(double dx, double dy, int row) const {
        const double facing = lx * dx + ly * dy;
        if (std::abs(facing) < 1e-9) return nullptr;
        return runs.Pixels(shades, facing < 0.0 ? reversedTables[row] : tables[row]);
    }

    void Grow(int rowLeft, int rowRight, int top, int bottom) {
        if (rowLeft > rowRight) return;
        if (changed.right <= changed.left) changed = RECT{rowLeft, top, rowRight, bottom + 1};
        changed.left = std::min<LONG>(changed.left, rowLeft);
        changed.right = std::max<LONG>(changed.right, rowRight);
        changed.top = std::min<LONG>(changed.top, top);
        changed.bottom = std::max<LONG>(changed.bottom, bottom + 1);
    }

    // row: the profile of the ribbon, or -1 to take it from its length here.
    void Draw(double x0, double y0, double x1, double y1, double width, double extend, int row) {
        // Whole-pixel ends of a short ribbon: its shape moved to its start.
        constexpr double kNear = 1 << 20;
        if (shapes && x0 == std::floor(x0) && y0 == std::floor(y0) && x1 == std::floor(x1) &&
            y1 == std::floor(y1) && std::abs(x0) < kNear && std::abs(y0) < kNear && std::abs(x1) < kNear &&
            std::abs(y1) < kNear) {
            const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
            const int ex = static_cast<int>(x1) - ix, ey = static_cast<int>(y1) - iy;
            if (ex == 0 && ey == 0) return;
            RibbonShape& shape = shapes->SlotOf(ex, ey, row);
            if (shape.ex != ex || shape.ey != ey || shape.row != row || shape.width != width ||
                shape.extend != extend)
                Make(shape, ex, ey, width, extend, row);
            if (shape.usable) {
                if (!shape.anyPixel) return;
                if (ix + shape.left >= s.clip.left && ix + shape.right <= s.clip.right &&
                    iy + shape.top >= s.clip.top && iy + shape.bottom < s.clip.bottom) {
                    Copy(shape, ix, iy);
                    return;
                }
            }
        }
        Direct(x0, y0, x1, y1, width, extend, row);
    }

private:
    // Works out the shape of a ribbon from the origin to (ex, ey).
    static void Make(RibbonShape& shape, int ex, int ey, double width, double extend, int row) {
        shape.ex = ex;
        shape.ey = ey;
        shape.row = row;
        shape.width = width;
        shape.extend = extend;
        shape.usable = true;
        shape.anyPixel = false;
        shape.spans = 0;
        constexpr LONG kFar = 1 << 28;
        const RECT open = {-kFar, -kFar, kFar, kFar};
        int resolved = row, used = 0;
        int left = INT_MAX, right = INT_MIN;
        int top = 0, bottom = -1;
        auto record = [&](int y, int xa, int xb, double a, double step, bool clamp) {
            const int n = xb - xa + 1;
            if (!shape.usable || shape.spans == RibbonShape::kMaxSpans || used + n > RibbonShape::kMaxPixels) {
                shape.usable = false;
                return;
            }
            shape.span[shape.spans++] = RibbonShape::Span{y, xa, n, used};
            for (int x = xa; x <= xb; ++x, a += step)
                shape.index[used++] = static_cast<unsigned char>(
                    clamp ? std::clamp(static_cast<int>(a), 0, kSamples - 1) : static_cast<int>(a));
            left = std::min(left, xa);
            right = std::max(right, xb + 1);
        };
        if (!Trace(0.0, 0.0, ex, ey, width, extend, resolved, open, shape.dx, shape.dy, top, bottom, record)) {
            shape.usable = false;
            return;
        }
        shape.resolvedRow = resolved;
        shape.top = top;
        shape.bottom = bottom;
        shape.anyPixel = shape.spans > 0;
        shape.left = shape.anyPixel ? left : 0;
        shape.right = shape.anyPixel ? right : 0;
    }

    // Writes the shape at (ix, iy), wholly inside the clip.
    void Copy(const RibbonShape& shape, int ix, int iy) {
        const DWORD* samples = SamplesFor(shape.dx, shape.dy, shape.resolvedRow);
        DWORD* const bits = s.bits;
        const long long stride = s.stride;
        if (!samples) {
            const DWORD middlePixel = shades[middle];
            for (int k = 0; k < shape.spans; ++k) {
                const RibbonShape::Span& sp = shape.span[k];
                DWORD* out = bits + (iy + sp.y) * stride + ix + sp.xa;
                std::fill(out, out + sp.count, middlePixel);
            }
        } else {
            for (int k = 0; k < shape.spans; ++k) {
                const RibbonShape::Span& sp = shape.span[k];
                DWORD* out = bits + (iy + sp.y) * stride + ix + sp.xa;
                const unsigned char* index = shape.index + sp.first;
                for (int n = 0; n < sp.count; ++n) out[n] = samples[index[n]];
            }
        }
        Grow(ix + shape.left, ix + shape.right, iy + shape.top, iy + shape.bottom);
    }

    void Direct(double x0, double y0, double x1, double y1, double width, double extend, int row) {
        double dx = 0.0, dy = 0.0;
        int top = 0, bottom = -1;
        int rowLeft = INT_MAX, rowRight = INT_MIN;
        // Locals only: a store into the image must not make the compiler
        // fetch the tables again.
        DWORD* const bits = s.bits;
        const long long stride = s.stride;
        const DWORD middlePixel = shades[middle];
        const DWORD* samples = nullptr;
        bool samplesKnown = false;
        auto write = [&](int y, int xa, int xb, double a, double step, bool clamp) {
            if (!samplesKnown) {
                samples = SamplesFor(dx, dy, row);
                samplesKnown = true;
            }
            DWORD* const out = bits + y * stride;
            if (!samples) {
                std::fill(out + xa, out + xb + 1, middlePixel);
            } else if (!clamp) {
                for (int x = xa; x <= xb; ++x, a += step) out[x] = samples[static_cast<int>(a)];
            } else {
                for (int x = xa; x <= xb; ++x, a += step)
                    out[x] = samples[std::clamp(static_cast<int>(a), 0, kSamples - 1)];
            }
            rowLeft = std::min(rowLeft, xa);
            rowRight = std::max(rowRight, xb + 1);
        };
        if (!Trace(x0, y0, x1, y1, width, extend, row, s.clip, dx, dy, top, bottom, write)) return;
        if (top > bottom) return;
        Grow(rowLeft, rowRight, top, bottom);
    }
};

}  // namespace

int g_bUseSimulateLibrary = 1;

C3DStitch& Get3DStitch() { return *Slot(); }

void Set3DStitch(C3DStitch* renderer) {
    static C3DStitch* s_default = Slot();
    Slot() = renderer ? renderer : s_default;
}

C3DStitch::C3DStitch() = default;
C3DStitch::~C3DStitch() = default;

void C3DStitch::SetBright(int percent) {
    const int v = ClampSetting(percent);
    if (v != m_nBright && m_pWork) m_pWork->lineValid = false;
    m_nBright = v;
}

void C3DStitch::SetContrast(int percent) {
    const int v = ClampSetting(percent);
    if (v != m_nContrast && m_pWork) m_pWork->lineValid = false;
    m_nContrast = v;
}

void C3DStitch::SetLightAngle(int degrees) {
    m_nLightAngle = std::clamp(degrees, 0, 360);
    const double theta = m_nLightAngle * kPi / 180.0;
    m_light[0] = -std::cos(theta);
    m_light[1] = -std::sin(theta);
}
void C3DStitch::SetThreadWidth(int pixels) { m_nThreadWidth = std::clamp(pixels, 1, 3); }
void C3DStitch::SetExtraPixel(int pixels) { m_nExtraPixel = std::clamp(pixels, 1, 3); }
void C3DStitch::SetThreadWidthDC(int pixels) { m_nThreadWidthDC = std::clamp(pixels, 1, 64); }

void C3DStitch::SetColorList(const COLORREF* colours, int count) {
    bool changed = false;
    for (int i = 0; i < kColours; ++i) {
        const COLORREF c = colours && i < count ? colours[i] : 0;
        changed |= c != m_colours[i];
        m_colours[i] = c;
    }
    if (changed && m_pWork) m_pWork->lineValid = false;
}

void C3DStitch::DeleteContent() {
    EndSegments();
    m_pWork.reset();
}

void C3DStitch::BeginSegments(CDC* dc) {
    EndSegments();
    if (!dc) return;
    if (!m_pWork) m_pWork = std::make_unique<Work>();
    Work& w = *m_pWork;
    if (!dc->BeginDirectPixels(w.runSurface)) return;
    w.runDC = dc;
    w.runImage = dc->GetImage();
    w.runChanged = RECT{0, 0, 0, 0};
}

void C3DStitch::EndSegments() {
    if (!m_pWork || !m_pWork->runDC) return;
    Work& w = *m_pWork;
    CDC* dc = w.runDC;
    w.runDC = nullptr;
    w.runImage = nullptr;
    dc->EndDirectPixels(w.runChanged);
}

void C3DStitch::LineTo(CDC* dc, CPoint point) {
    if (!dc) return;
    // Inside a run the context's pixels are already held; a context that has
    // since been given another bitmap ends the run.
    Work* held = m_pWork && m_pWork->runDC == dc ? m_pWork.get() : nullptr;
    if (held && held->runImage != dc->GetImage()) {
        EndSegments();
        held = nullptr;
    }
    PixelSurface own;
    if (!held && !dc->BeginDirectPixels(own)) {
        // A printer or another device without pixels of its own: a line.
        CPen pen(PS_SOLID, m_nThreadWidthDC, m_colours[m_nNeedle]);
        CPenGuard guard(dc, &pen);
        dc->LineTo(point.x, point.y);
        return;
    }
    POINT ends[2] = {dc->GetCurrentPosition(), point};
    dc->MoveTo(point.x, point.y);
    dc->LPtoDP(ends, 2);
    if (!m_pWork) m_pWork = std::make_unique<Work>();
    Work& w = *m_pWork;
    w.MakeProfiles(1);
    Work::Palette& p = w.line;
    if (!w.lineValid) {
        std::fill(p.groupOf, p.groupOf + kColours, -1);
        p.groups = 0;
        w.lineValid = true;
    }
    int group = p.groupOf[m_nNeedle];
    if (group < 0) {
        if (p.groups == kLineGroups) {
            std::fill(p.groupOf, p.groupOf + kColours, -1);
            p.groups = 0;
        }
        group = p.groups++;
        w.lineThreads[group] = m_nNeedle;
        p.groupOf[m_nNeedle] = group;
        for (int g = p.groups; g < kLineGroups; ++g) w.lineThreads[g] = m_nNeedle;
        p.shades = CStitchShadeRenderer::FillShades(w.lineThreads, kLineGroups, m_colours, m_nBright, m_nContrast,
                                                    p.entries);
        w.Finish(p);
    }
    RECT changed = {0, 0, 0, 0};
    const double width = m_nThreadWidthDC;
    Ribbon r{held ? held->runSurface : own, p.pixels + group * p.shades, p.table, p.reversed, p.runs, p.middle,
             m_light[0], m_light[1], held ? held->runChanged : changed};
    r.shapes = &w.shapes;
    r.Draw(ends[0].x, ends[0].y, ends[1].x, ends[1].y, width, 0.0, -1);
    if (!held) dc->EndDirectPixels(changed);
}

CBitmap* C3DStitch::GetBitmap(const StitchRecord* records, int count, const BYTE* switches, int switchCount,
                              RECT* design, RECT* area) {
    if (design) *design = RECT{0, 0, 0, 0};
    if (area) *area = RECT{0, 0, 0, 0};
    if (!records || count < 2) return nullptr;
    auto shown = [&](int colour) {
        return !switches || (colour >= 0 && colour < switchCount && switches[colour] == 2);
    };
    // Extent and the colours drawn.
    RECT e = {0, 0, 0, 0};
    bool any = false;
    bool used[kColours] = {};
    int colour = records[0].value;
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = records[i];
        if (StitchRecord::IsColorChange(r)) colour = r.value;
        const bool stitch = StitchRecord::IsStitch(r);
        if (!stitch && !StitchRecord::IsJump(r)) continue;
        if (!any) e = RECT{r.x, r.y, r.x, r.y};
        any = true;
        e.left = std::min<LONG>(e.left, r.x);
        e.top = std::min<LONG>(e.top, r.y);
        e.right = std::max<LONG>(e.right, r.x);
        e.bottom = std::max<LONG>(e.bottom, r.y);
        if (stitch && colour < kColours && shown(colour)) used[colour] = true;
    }
    if (!any) return nullptr;
    int threads[kColours];
    int n = 0;
    for (int c = 0; c < kColours; ++c)
        if (used[c]) threads[n++] = c;

    // Real screen size, lowered when a side would pass the largest bitmap.
    const double mmPerPixel = g_dScreenMMPerPixel > 0.0 ? g_dScreenMMPerPixel : 0.25;
    double scale = g_dDesignUnitMM / mmPerPixel;
    const double w = double(e.right) - e.left, h = double(e.bottom) - e.top;
    const double largest = std::max(w, h);
    if (largest * scale > kMaxPictureSide - 1) scale = (kMaxPictureSide - 1) / largest;
    const int bw = static_cast<int>(w * scale) + 1, bh = static_cast<int>(h * scale) + 1;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateCompatibleBitmap(nullptr, bw, bh)) return nullptr;
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(bitmap.get());
    mem.FillSolidRect(0, 0, bw, bh, m_background);
    if (m_pProgress) m_pProgress->SetPos(0);

    if (!m_pWork) m_pWork = std::make_unique<Work>();
    Work& work = *m_pWork;
    work.MakeProfiles(1);
    Work::Palette& p = work.picture;
    std::fill(p.groupOf, p.groupOf + kColours, -1);
    p.groups = n;
    p.shades = CStitchShadeRenderer::FillShades(threads, n, m_colours, m_nBright, m_nContrast, p.entries);
    for (int g = 0; g < n; ++g) p.groupOf[threads[g]] = g;
    work.Finish(p);

    PixelSurface surface;
    if (n > 0 && p.shades > 0 && mem.BeginDirectPixels(surface)) {
        const double lx = m_light[0], ly = m_light[1];
        RECT changed = {0, 0, 0, 0};
        const double width = m_nThreadWidth;
        const double extend = m_nExtraPixel * 0.5;
        const long long maxStep2 = static_cast<long long>(m_nMaxStep) * m_nMaxStep;
        const int stride = std::max(1, count / 100);
        colour = records[0].value;
        bool placed = false;
        int px = 0, py = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pProgress && i % stride == 0) m_pProgress->SetPos(static_cast<int>(i * 100LL / count));
            const StitchRecord& r = records[i];
            if (StitchRecord::IsColorChange(r)) colour = r.value;
            const bool stitch = StitchRecord::IsStitch(r);
            if (!stitch && !StitchRecord::IsJump(r)) continue;
            const long long ddx = static_cast<long long>(r.x) - px, ddy = static_cast<long long>(r.y) - py;
            const bool tooLong = m_nMaxStep > 0 && ddx * ddx + ddy * ddy > maxStep2;
            if (stitch && placed && !tooLong && colour < kColours && p.groupOf[colour] >= 0) {
                const int group = p.groupOf[colour];
                const double length = std::sqrt(double(ddx * ddx + ddy * ddy)) * scale;
                const int row = ProfileRow(length, width);
                Ribbon rb{surface, p.pixels + group * p.shades, p.table, p.reversed, p.runs, p.middle, lx, ly, changed};
                rb.shapes = &work.shapes;
                rb.Draw((double(px) - e.left) * scale, (double(py) - e.top) * scale, (double(r.x) - e.left) * scale,
                        (double(r.y) - e.top) * scale, width, extend, row);
            }
            px = r.x;
            py = r.y;
            placed = true;
        }
        mem.EndDirectPixels(changed);
    }
    if (m_pProgress) m_pProgress->SetPos(100);
    mem.SelectObject(old);
    if (design) *design = e;
    if (area) *area = RECT{0, 0, bw, bh};
    return bitmap.release();
}
