/*
 * Draws a ruler whose ticks and labels follow the view's zoom, scroll position and origin. The
 * setters store a changed value and invalidate the window, and OnPaint then rebuilds the whole
 * ruler from the stored values. PixelToDesign and DesignToPixel are inverse mappings apart from
 * rounding, so a new term in one must go into the other. The mouse mark is separate: TrackMouse
 * inverts it directly on the window, and m_nTrackPos records where it stands so that it can be
 * erased or restored.
 */
#include "view/rulerbar.h"

#include <cmath>
#include <algorithm>
#include <climits>
#include <cstdio>

#include "foundation/units.h"
#include "foundation/viewhelpers.h"
#include "platform/gdi/dc.h"
#include "platform/win/docview.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"

IMPLEMENT_DYNAMIC(CRulerBar, CControlBar)

namespace {
constexpr int kFontHeightPx = 8;
constexpr double kMinTickPitchPx = 5.0;
constexpr int kTicksPerLabel = 10;
constexpr int kShortTickPx = 4;
constexpr int kMidTickPx = 7;
constexpr int kLongTickPx = 12;
constexpr int kTicksPerMidTick = 5;
constexpr int kLabelGapPx = 2;
constexpr double kMmPerInch = 25.4;
constexpr double kMmPerMetricStep = 10.0;
// Tick steps from a thousandth of the unit length upwards.
constexpr int kSmallestTickPower = -3;
constexpr int kLargestTickPower = 9;
// Design units per window pixel at zoom 1 (window = design × zoom / 10).
constexpr double kZoomDivisor = 10.0;
constexpr int kMaxUnit = kUnitInch;

int ClampUnit(int kind) { return kind >= kUnitTenthMM && kind <= kMaxUnit ? kind : kUnitMM; }
}  // namespace

CRulerBar::CRulerBar() { m_tickPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)); }

CRulerBar::~CRulerBar() {
    m_tickPen.DeleteObject();
    m_font.DeleteObject();
}

BOOL CRulerBar::Create() {
    if (!m_pOwnerFrame) return FALSE;
    int unit = kUnitCM;
    double origin = 0.0;
    GetRulerOrigin(m_bVertical ? 1 : 0, unit, origin);
    m_nUnit = ClampUnit(unit);
    // Every unit except the inch uses 10 mm here. Rulers in such units therefore share their tick
    // positions and differ only in the label text.
    m_dUnitLength = m_nUnit == kUnitInch ? kMmPerInch : kMmPerMetricStep;
    m_font.CreateFont(kFontHeightPx, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    m_pOwner = m_pOwnerFrame;
    // The length of 1 along the axis is provisional; the frame's layout sets the real one from
    // CalcFixedLayout.
    const CRect rc = m_bVertical ? CRect(0, 0, kThickness, 1) : CRect(0, 0, 1, kThickness);
    // The side goes with the window style: the frame's layout reads it there.
    const DWORD side = m_bVertical ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | side, rc, m_pOwnerFrame, kControlId)) return FALSE;
    m_pOwnerFrame->RecalcLayout();
    return TRUE;
}

CSize CRulerBar::CalcFixedLayout(BOOL, BOOL) {
    // SHRT_MAX asks the layout for all the length it has along the ruler's edge.
    return m_bVertical ? CSize(kThickness, SHRT_MAX) : CSize(SHRT_MAX, kThickness);
}

void CRulerBar::Repaint(int now) {
    if (!GetSafeHwnd()) return;
    // No background erase is needed, because OnPaint fills the whole client area first.
    Invalidate(FALSE);
    if (now) UpdateWindow();
}

void CRulerBar::SetScrollPos(int pos, int update) {
    // Clamped before the comparison, so -5 at position 0 counts as unchanged and causes no
    // repaint.
    pos = std::max(pos, 0);
    if (pos == m_nScrollPos) return;
    m_nScrollPos = pos;
    Repaint(update);
}

void CRulerBar::SetZoom(double zoom) {
    // The negated comparison also rejects NaN. A zoom of 0 would make PixelToDesign divide by
    // zero.
    if (zoom == m_dZoom || !(zoom > 0.0) || !std::isfinite(zoom)) return;
    m_dZoom = zoom;
    Repaint(0);
}

void CRulerBar::SetUnit(int kind) {
    if (kind == m_nUnit) return;
    m_nUnit = ClampUnit(kind);
    m_dUnitLength = m_nUnit == kUnitInch ? kMmPerInch : kMmPerMetricStep;
    Repaint(0);
}

void CRulerBar::SetOriginX(int x) {
    // Each ruler ignores the origin of the other axis.
    if (m_bVertical || x == m_nOrigin) return;
    m_nOrigin = x;
    Repaint(0);
}

void CRulerBar::SetOriginY(int y) {
    if (!m_bVertical || y == m_nOrigin) return;
    m_nOrigin = y;
    Repaint(0);
}

double CRulerBar::PixelToDesign(int pixel) const {
    // With scroll 10, origin 20, zoom 1 and scale 1, pixel 30 gives (30 + 10 - 20) × 10 = 200
    // design units, and DesignToPixel takes 200 back to 30.
    return (pixel + m_nScrollPos - m_nOrigin) * kZoomDivisor / (m_dZoom * m_dScale);
}

int CRulerBar::DesignToPixel(double design) const {
    return RoundToNearest(design * m_dZoom * m_dScale / kZoomDivisor - m_nScrollPos + m_nOrigin);
}

void CRulerBar::PaintWidget(const RECT& rcDirty) { CWnd::PaintWidget(rcDirty); }

void CRulerBar::OnPaint() {
    CPaintDC dc(this);
    ++m_nPaints;
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    const int length = m_bVertical ? rc.Height() : rc.Width();
    const double pxPerMm = m_dZoom * m_dScale / kZoomDivisor / g_dDesignUnitMM;
    if (pxPerMm > 0.0 && std::isfinite(pxPerMm)) {
        // The tick step: u × 10^k mm, the smallest k that keeps ticks apart.
        double stepMm = m_dUnitLength * std::pow(10.0, kSmallestTickPower);
        // At 4 px per mm and a unit length of 10 mm, the steps 0.01, 0.1 and 1 mm give 0.04, 0.4
        // and 4 px, all too close. The loop stops at 10 mm, or 40 px, with a label every 100 mm.
        for (int k = kSmallestTickPower; k < kLargestTickPower && stepMm * pxPerMm < kMinTickPitchPx; ++k) stepMm *= 10.0;
        const double stepDesign = stepMm / g_dDesignUnitMM;
        CPenGuard pen(&dc, &m_tickPen);
        CFontGuard font(&dc, &m_font);
        dc.SetBkMode(TRANSPARENT);
        const long long first = static_cast<long long>(std::ceil(PixelToDesign(0) / stepDesign));
        for (long long n = first;; ++n) {
            // Multiplying the tick number avoids the rounding error that repeated adding would
            // build up.
            const double design = n * stepDesign;
            const int p = DesignToPixel(design);
            if (p > length) break;
            // Ticks are numbered from design 0, not from the window edge, so labels keep their
            // values while scrolling: 20 is long and labelled, 25 medium, 23 short. Negative
            // numbers work too, as only a remainder of 0 is tested.
            const bool label = n % kTicksPerLabel == 0;
            const int tick = label ? kLongTickPx : (n % kTicksPerMidTick == 0 ? kMidTickPx : kShortTickPx);
            if (m_bVertical) {
                dc.MoveTo(kThickness - tick, p);
                dc.LineTo(kThickness, p);
            } else {
                dc.MoveTo(p, kThickness - tick);
                dc.LineTo(p, kThickness);
            }
            if (!label) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%g", design * UnitRatio(kUnitDesign, m_nUnit));
            if (m_bVertical) dc.TextOut(kLabelGapPx, p + kLabelGapPx, text);
            else dc.TextOut(p + kLabelGapPx, kLabelGapPx, text);
        }
    }
    // The fill above has wiped the mark. Without redrawing it, the next TrackMouse would invert a
    // line that is no longer there and leave a stray one behind.
    if (m_nTrackPos >= 0) DrawTrackMark(dc, m_nTrackPos);
}

void CRulerBar::DrawTrackMark(CDC& dc, int pos) const {
    CROP2Guard rop(&dc, R2_NOT);
    if (m_bVertical) {
        dc.MoveTo(0, pos);
        dc.LineTo(kThickness, pos);
    } else {
        dc.MoveTo(pos, 0);
        dc.LineTo(pos, kThickness);
    }
}

void CRulerBar::TrackMouse(int x, int y) {
    if (!GetSafeHwnd()) return;
    const int pos = m_bVertical ? y : x;
    CClientDC dc(this);
    // Inverting the old line a second time restores the pixels under it. This must happen before
    // m_nTrackPos changes; a negative position then leaves no mark.
    if (m_nTrackPos >= 0) DrawTrackMark(dc, m_nTrackPos);
    m_nTrackPos = pos;
    if (pos >= 0) DrawTrackMark(dc, pos);
}
