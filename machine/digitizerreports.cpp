/*
 * Decodes the byte stream of a digitizer tablet into reports and converts tablet positions into
 * screen pixels. CDigitizerReportDecoder keeps the unfinished report between calls to Feed, so the
 * stream may be cut at any byte. The mapping functions below it hold no state: they work from
 * their arguments alone and clamp computed positions to the screen.
 */
#include "machine/digitizerreports.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/records_header.h"
#include "foundation/units.h"

namespace {

// Parses "x,y,button" in decimal; false for anything else.
bool ParseDigitizerLine(const std::vector<BYTE>& line, DigitizerReport& r) {
    long v[3] = {0, 0, 0};
    int field = 0;
    int digits = 0;
    for (BYTE c : line) {
        if (c >= '0' && c <= '9') {
            // Six digits at most keep each value below 1000000, so the sum cannot overflow a long.
            // Leading zeros count as digits too.
            if (++digits > 6) return false;
            v[field] = v[field] * 10 + (c - '0');
        } else if (c == ',') {
            // A comma needs a number before it, and a third comma is refused, which keeps field a
            // valid index into v.
            if (digits == 0 || field == 2) return false;
            ++field;
            digits = 0;
        } else if (c == ' ' && digits == 0) {
            // Blanks may stand only before a number: "12, 7,1" is accepted, "1 2,7,1" is not.
            continue;
        } else {
            return false;
        }
    }
    if (field != 2 || digits == 0 || v[2] > 16) return false;
    r.x = static_cast<int>(v[0]);
    r.y = static_cast<int>(v[1]);
    r.button = static_cast<int>(v[2]);
    return true;
}

// Takes a 64-bit value so that a product is clamped before it is narrowed to int. The result lies
// in 0..extent - 1, or is 0 when the extent is below 1.
int ClampDigitizerPixel(long long v, int extent) {
    if (v < 0) return 0;
    if (v > extent - 1) return std::max(0, extent - 1);
    return static_cast<int>(v);
}

}  // namespace

void CDigitizerReportDecoder::SetFormat(int format) {
    // Bytes kept under one format mean nothing under the other, so a change drops them. Setting
    // the same format again keeps a report in progress.
    if (format != m_format) Reset();
    m_format = format;
}

void CDigitizerReportDecoder::Reset() {
    m_pending.clear();
    m_overlong = false;
}

void CDigitizerReportDecoder::Feed(const BYTE* data, int count, std::vector<DigitizerReport>& out) {
    for (int i = 0; i < count; ++i) {
        if (m_format == kDigitizerFormatAscii)
            FeedAscii(data[i], out);
        else
            FeedBinary(data[i], out);
    }
}

void CDigitizerReportDecoder::FeedAscii(BYTE c, std::vector<DigitizerReport>& out) {
    if (c == '\n' || c == '\r') {
        // A line ends at CR or LF; the other half of CR LF ends an empty line.
        DigitizerReport r;
        if (!m_overlong && !m_pending.empty() && ParseDigitizerLine(m_pending, r)) out.push_back(r);
        m_pending.clear();
        m_overlong = false;
        return;
    }
    if (m_overlong) return;
    // A line of exactly 64 bytes still fits. The 65th byte drops the line and sets m_overlong,
    // which swallows the rest up to the next CR or LF.
    if (static_cast<int>(m_pending.size()) >= kMaxLine) {
        m_pending.clear();
        m_overlong = true;
        return;
    }
    m_pending.push_back(c);
}

void CDigitizerReportDecoder::FeedBinary(BYTE c, std::vector<DigitizerReport>& out) {
    if (c & 0x80) {
        // A lead byte starts a report, abandoning one left unfinished.
        m_pending.assign(1, c);
        return;
    }
    if (m_pending.empty()) return;  // a data byte with no lead: skipped
    m_pending.push_back(c);
    if (m_pending.size() < 5) return;
    DigitizerReport r;
    // The bytes 0x81 0x05 0x02 0x10 0x00 give button 1, x = 5 + 2 * 128 = 261 and y = 16. The last
    // four bytes have bit 7 clear, so neither coordinate can exceed 16383.
    r.button = m_pending[0] & 0x1F;
    r.x = m_pending[1] | (m_pending[2] << 7);
    r.y = m_pending[3] | (m_pending[4] << 7);
    m_pending.clear();
    // Five bits can hold up to 31; a report with button 17 to 31 is dropped.
    if (r.button <= 16) out.push_back(r);
}

CSize DigitizerTabletCounts(int preset, int xResolution, int yResolution) {
    // A page width of 2970 at 1000 lines per inch gives 2970 * 1000 / 254, rounded to 11693
    // counts.
    PageSize page;
    PageSize::SetPreset(&page, preset, 0);
    // page sizes are in 0.1 mm; 254 of them make an inch
    return CSize(RoundToNearest(page.width * xResolution / 254.0),
                 RoundToNearest(page.height * yResolution / 254.0));
}

POINT DigitizerReportToScreen(const DigitizerReport& r, CSize counts, int screenW, int screenH,
                              int originLocation) {
    POINT p = {0, 0};
    if (counts.cx < 1 || counts.cy < 1 || screenW < 1 || screenH < 1) return p;
    long long y = r.y;
    // The flip turns a count of 0 at the bottom into counts.cy, one step past the last row; the
    // clamp below brings it back to screenH - 1.
    if (originLocation == 1) y = static_cast<long long>(counts.cy) - y;
    p.x = ClampDigitizerPixel(static_cast<long long>(r.x) * screenW / counts.cx, screenW);
    p.y = ClampDigitizerPixel(y * screenH / counts.cy, screenH);
    return p;
}

// Tries three mappings in a fixed order: the screen region, then the tablet area with a view
// point, then a plain scale of the tablet size. out is written only when the result is true.
bool MapDigitizerToScreen(const DigitizerPointerMapping& m, int x, int y, POINT& out) {
    const int W = m.screenW, H = m.screenH;
    if (W < 1 || H < 1) return false;
    double X = 0, Y = 0;
    if (m.screenRegion) {
        CRect r0(m.regionTopLeft.x, m.regionTopLeft.y, m.regionBottomRight.x, m.regionBottomRight.y);
        r0.NormalizeRect();
        const int L = m.regionTopLeft.x, T = m.regionTopLeft.y;
        const int dw = std::abs(L - m.regionBottomRight.x), dh = std::abs(T - m.regionBottomRight.y);
        if (x >= r0.left && x <= r0.right && y >= r0.top && y <= r0.bottom && dw > 0 && dh > 0) {
            // With a region 2000 units wide and a screen of 1920 pixels, a position 1000 units
            // right of the corner lands on pixel 960. The test on dw and dh above keeps these
            // divisions from meeting a zero.
            X = RoundToNearest(static_cast<double>(W) / dw * (x - L));
            Y = RoundToNearest(static_cast<double>(H) / dh * (y - T));
        } else if (m.hasViewPoint) {
            X = m.viewPoint.x;
            Y = m.viewPoint.y;
        } else {
            return false;
        }
        out.x = ClampDigitizerPixel(static_cast<long long>(X), W);
        out.y = ClampDigitizerPixel(static_cast<long long>(Y), H);
        return true;
    }
    if (m.tabletArea && m.hasViewPoint) {
        const POINT S = m.viewPoint;
        if (m.insideArea) {
            out.x = ClampDigitizerPixel(S.x, W);
            out.y = ClampDigitizerPixel(S.y, H);
            return true;
        }
        const RECT& Ts = m.wholeTablet;
        RECT Vs = m.visibleArea;
        // Cutting the visible area to the tablet keeps each band measured below between a visible
        // edge and the tablet edge outside it.
        Vs.left = std::max(Vs.left, Ts.left);
        Vs.top = std::max(Vs.top, Ts.top);
        Vs.right = std::min(Vs.right, Ts.right);
        Vs.bottom = std::min(Vs.bottom, Ts.bottom);
        // The tablet band beyond the visible area is stretched over the
        // screen band beyond it, never shrunk.
        auto axis = [](int s, int vlo, int vhi, int tlo, int thi, int extent) {
            // With the visible edge at 100 and the tablet edge at 80, the 20 pixels between are
            // stretched by 5 to cover 100: s = 90 gives 50 and s = 80 gives 0. A band of no width
            // takes the factor 1 instead of dividing by zero.
            if (s < vlo) {
                const double d = std::abs(vlo - tlo);
                const double f = d > 0 ? std::max(1.0, std::abs(vlo) / d) : 1.0;
                return ClampDigitizerPixel(RoundToNearest(vlo + f * (s - vlo)), extent);
            }
            if (s > vhi) {
                const double d = std::abs(vhi - thi);
                const double f = d > 0 ? std::max(1.0, std::abs(extent - vhi) / d) : 1.0;
                return ClampDigitizerPixel(RoundToNearest(vhi + f * (s - vhi)), extent);
            }
            return s;
        };
        out.x = axis(S.x, Vs.left, Vs.right, Ts.left, Ts.right, W);
        out.y = axis(S.y, Vs.top, Vs.bottom, Ts.top, Ts.bottom, H);
        return true;
    }
    if (m.tabletWidth < 1 || m.tabletHeight < 1) return false;
    // The scale never falls below 1. A tablet of 960 units on a 1920-pixel screen doubles
    // positions; one with more units than pixels maps them one to one, and the clamp holds those
    // past the edge.
    X = RoundToNearest(std::max(1.0, static_cast<double>(W) / m.tabletWidth) * x);
    Y = RoundToNearest(std::max(1.0, static_cast<double>(H) / m.tabletHeight) * y);
    out.x = ClampDigitizerPixel(static_cast<long long>(X), W);
    out.y = ClampDigitizerPixel(static_cast<long long>(Y), H);
    return true;
}

POINT NormaliseInjectionPoint(POINT screen, int screenW, int screenH) {
    POINT p = {0, 0};
    if (screenW < 1 || screenH < 1) return p;
    // Pixel 1919 of 1920 gives 65500, as the division is by the width and not by the last pixel.
    // The 64-bit product keeps large coordinates from overflowing.
    p.x = static_cast<int>(static_cast<long long>(screen.x) * 65535 / screenW);
    p.y = static_cast<int>(static_cast<long long>(screen.y) * 65535 / screenH);
    return p;
}
