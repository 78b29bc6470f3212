// One-pixel solid lines written straight into a device context's image: the
// stitch lines and needle-point crosses of a paint, a million of each in a
// large design, at the cost of their pixels instead of a call, a point
// buffer and a clip set-up per batch. Every pixel is the one the context's
// own LineTo would set in the same pen: lines leave out their end point, a
// line steps along its major axis rounding its minor coordinate half up,
// and a line that crosses the clip's edge is handed to the context itself.
#pragma once
#include <algorithm>
#include <climits>
#include <cstddef>

#include "platform/gdi/dc.h"

class SolidSpans {
public:
    SolidSpans() = default;
    SolidSpans(const SolidSpans&) = delete;
    SolidSpans& operator=(const SolidSpans&) = delete;
    ~SolidSpans() { End(); }

    // Takes dc's image for its selected pen; false, with nothing taken, when
    // the pen, raster operation, mapping or target asks for the context's
    // own drawing (the caller then draws through dc).
    bool Begin(CDC* dc) {
        End();
        if (!dc || !dc->BeginSolidPenPixels(m_surface)) return false;
        m_dc = dc;
        m_bits = m_surface.pixels.bits;
        m_stride = m_surface.pixels.stride;
        const RECT& c = m_surface.pixels.clip;
        // The clip in logical coordinates: the lines are given in them.
        m_left = c.left - m_surface.shiftX;
        m_top = c.top - m_surface.shiftY;
        m_right = c.right - m_surface.shiftX;
        m_bottom = c.bottom - m_surface.shiftY;
        m_pen = m_surface.pen;
        m_minX = m_minY = INT_MAX;
        m_maxX = m_maxY = INT_MIN;
        m_recent[0] = m_recent[1] = m_recent[2] = POINT{INT_MIN, INT_MIN};
        m_recentH = -1;
        // Nothing can be drawn: the context's own calls draw nothing either.
        if (m_left >= m_right || m_top >= m_bottom) m_dc = nullptr;
        return m_dc != nullptr;
    }
    // Reports the pixels written to the context.
    void End() {
        if (!m_dc) return;
        if (m_minX <= m_maxX)
            m_dc->EndDirectPixels(RECT{m_minX + m_surface.shiftX, m_minY + m_surface.shiftY,
                                       m_maxX + 1 + m_surface.shiftX, m_maxY + 1 + m_surface.shiftY});
        m_dc = nullptr;
    }
    bool Active() const { return m_dc != nullptr; }

    // The line from (x0, y0) to (x1, y1) without its end point.
    void Line(int x0, int y0, int x1, int y1) {
        if (Inside(x0, y0) && Inside(x1, y1)) {
            InsideLine(x0, y0, x1, y1);
            return;
        }
        // A line's pixels lie within its ends' box: wholly to one side of
        // the clip, it has none to draw.
        if ((x0 < m_left && x1 < m_left) || (x0 >= m_right && x1 >= m_right) || (y0 < m_top && y1 < m_top) ||
            (y0 >= m_bottom && y1 >= m_bottom))
            return;
        m_dc->MoveTo(x0, y0);
        m_dc->LineTo(x1, y1);
    }
    // The level line of pixels x0..x1 (inclusive) on row y, clipped.
    void Level(int x0, int x1, int y) {
        if (y < m_top || y >= m_bottom) return;
        x0 = std::max(x0, m_left);
        x1 = std::min(x1, m_right - 1);
        if (x0 > x1) return;
        // Read into locals: a pixel store could alias the members.
        DWORD* p = At(x0, y);
        const DWORD pen = m_pen;
        for (int n = x1 - x0; n >= 0; --n) *p++ = pen;
        Grow(x0, y, x1, y);
    }
    // The upright line of pixels y0..y1 (inclusive) in column x, clipped.
    void Upright(int x, int y0, int y1) {
        if (x < m_left || x >= m_right) return;
        y0 = std::max(y0, m_top);
        y1 = std::min(y1, m_bottom - 1);
        if (y0 > y1) return;
        DWORD* p = At(x, y0);
        const DWORD pen = m_pen;
        const long long stride = m_stride;
        for (int n = y1 - y0; n >= 0; --n, p += stride) *p = pen;
        Grow(x, y0, x, y1);
    }
    // Crosses of half-length h (0 or more) at each of n centres, as Cross
    // draws them one by one.
    void Crosses(const CPoint* centres, size_t n, int h, bool level, bool upright) {
        // The crosses wholly inside the clip are written here with the box
        // of their pixels kept in locals (a pixel store could alias the
        // members); the others go through Cross.
        const int left = m_left + h, right = m_right - h, top = m_top + h, bottom = m_bottom - h;
        DWORD* const bits = m_bits;
        const long long stride = m_stride;
        const long long origin = static_cast<long long>(m_surface.shiftY) * stride + m_surface.shiftX;
        const DWORD pen = m_pen;
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        // The centres written since the box was last handed over.
        auto handOver = [&]() {
            if (minX > maxX) return;
            Grow(level ? minX - h : minX, upright ? minY - h : minY, level ? maxX + h : maxX,
                 upright ? maxY + h : maxY);
            minX = minY = INT_MAX;
            maxX = maxY = INT_MIN;
            // As after Cross of a whole cross: the history is forgotten.
            m_recentH = -1;
        };
        for (const CPoint *c = centres, *end = centres + n; c != end; ++c) {
            const int x = c->x, y = c->y;
            if (x < left || x >= right || y < top || y >= bottom) {
                handOver();
                Cross(x, y, h, level, upright);
                continue;
            }
            DWORD* const centre = bits + origin + static_cast<long long>(y) * stride + x;
            if (level)
                for (DWORD *p = centre - h, *e = centre + h; p <= e; ++p) *p = pen;
            if (upright) {
                DWORD* p = centre - h * stride;
                for (int k = 2 * h; k >= 0; --k, p += stride) *p = pen;
            }
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        handOver();
    }
    // A cross of half-length h (0 or more) at (x, y): its level line of
    // pixels x - h..x + h when level, its upright one y - h..y + h when
    // upright. A cross wholly inside the clip is written whole; of one the
    // clip cuts, the part of a line that the same line of one of the last
    // such crosses, of the same shape, already covers is left out (every
    // pixel written since Begin is the pen's).
    void Cross(int x, int y, int h, bool level, bool upright) {
        if (x - h >= m_left && x + h < m_right && y - h >= m_top && y + h < m_bottom) {
            // Wholly inside: every line goes out whole. Its pixels are in
            // the cache lines the crosses before it have just written, where
            // a pixel costs less than asking whether it is covered.
            DWORD* const centre = At(x, y);
            const DWORD pen = m_pen;
            if (level)
                for (DWORD *p = centre - h, *end = centre + h; p <= end; ++p) *p = pen;
            if (upright) {
                const long long stride = m_stride;
                DWORD* p = centre - h * stride;
                for (int n = 2 * h; n >= 0; --n, p += stride) *p = pen;
            }
            Grow(level ? x - h : x, upright ? y - h : y, level ? x + h : x, upright ? y + h : y);
            m_recentH = -1;
            return;
        }
        if (m_recentH != h || level != m_recentLevel || upright != m_recentUpright) Forget(h, level, upright);
        if (level) {
            int from = x - h, to = x + h;
            for (const POINT& c : m_recent)
                if (c.y == y && c.x != INT_MIN) Uncovered(from, to, c.x - h, c.x + h);
            if (from <= to) Level(from, to, y);
        }
        if (upright) {
            int from = y - h, to = y + h;
            for (const POINT& c : m_recent)
                if (c.x == x && c.y != INT_MIN) Uncovered(from, to, c.y - h, c.y + h);
            if (from <= to) Upright(x, from, to);
        }
        m_recent[m_next] = POINT{x, y};
        m_next = m_next == 2 ? 0 : m_next + 1;
    }

private:
    // The history belongs to one shape of cross, and only to crosses the
    // clip cut: whole ones are drawn without it.
    void Forget(int h, bool level, bool upright) {
        m_recent[0] = m_recent[1] = m_recent[2] = POINT{INT_MIN, INT_MIN};
        m_recentH = h;
        m_recentLevel = level;
        m_recentUpright = upright;
    }
    // The pixel of logical (x, y), which lies inside the clip.
    DWORD* At(int x, int y) const {
        return m_bits + static_cast<long long>(y + m_surface.shiftY) * m_stride + (x + m_surface.shiftX);
    }
    // Narrows from..to to its part outside lo..hi where that is one piece
    // (an interval as long, overlapping it from one side); to < from: none.
    static void Uncovered(int& from, int& to, int lo, int hi) {
        if (from > to || hi < from || lo > to) return;
        if (lo <= from && hi >= to) {
            to = from - 1;
        } else if (lo <= from) {
            from = hi + 1;
        } else if (hi >= to) {
            to = lo - 1;
        }
    }
    bool Inside(int x, int y) const { return x >= m_left && x < m_right && y >= m_top && y < m_bottom; }
    void Grow(int x0, int y0, int x1, int y1) {
        m_minX = std::min(m_minX, x0);
        m_maxX = std::max(m_maxX, x1);
        m_minY = std::min(m_minY, y0);
        m_maxY = std::max(m_maxY, y1);
    }
    // Both ends inside the clip: no pixel can leave it.
    void InsideLine(int x0, int y0, int x1, int y1) {
        const int dx = x1 - x0, dy = y1 - y0;
        if (dx == 0 && dy == 0) return;
        const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        const bool xMajor = adx >= ady;
        const int steps = xMajor ? adx : ady;
        const long long xInc = dx < 0 ? -1 : 1, yInc = dy < 0 ? -m_stride : m_stride;
        const long long majorInc = xMajor ? xInc : yInc, minorInc = xMajor ? yInc : xInc;
        const int den = 2 * steps, inc = 2 * (xMajor ? ady : adx);
        int rem = steps;
        DWORD* p = At(x0, y0);
        const DWORD pen = m_pen;
        for (int count = steps;;) {
            *p = pen;
            if (--count == 0) break;
            p += majorInc;
            rem += inc;
            if (rem >= den) {
                rem -= den;
                p += minorInc;
            }
        }
        // Both ends bound the pixels (the end itself one step beyond them).
        Grow(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    }

    CDC* m_dc = nullptr;
    SolidPenSurface m_surface;
    DWORD* m_bits = nullptr;
    long long m_stride = 0;
    DWORD m_pen = 0;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    int m_minX = INT_MAX, m_minY = INT_MAX, m_maxX = INT_MIN, m_maxY = INT_MIN;
    // The centres of the last three crosses, all of half-length m_recentH
    // and the same lines.
    POINT m_recent[3] = {{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}};
    int m_next = 0;
    int m_recentH = -1;
    bool m_recentLevel = false, m_recentUpright = false;
};
