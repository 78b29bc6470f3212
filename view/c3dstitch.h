// The shaded-thread renderer that the block drawing calls while the
// shaded-thread display is on: one global instance, configured by the view
// before painting with the 100 thread colours. Until the simulated display
// brings its own renderer, a segment is drawn as a plain line in the colour
// of the current thread. Header only and without Qt, so that the core
// library can call it.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "stitch/stitchrecord.h"

#include <algorithm>

class C3DStitch {
public:
    static constexpr int kColours = 100;

    virtual ~C3DStitch() = default;

    // The thread colours by colour index (the view's 100-colour list).
    void SetColours(const COLORREF* colours) {
        for (int i = 0; i < kColours; ++i) m_colours[i] = colours ? colours[i] : 0;
    }
    COLORREF GetColour(int index) const {
        return index >= 0 && index < kColours ? m_colours[index] : RGB(0, 0, 0);
    }

    // Makes a colour index current for the following segments; indexes
    // outside the table fall back to index 0.
    virtual void SetCurNeedle(int needle) { m_nNeedle = needle >= 0 && needle < kColours ? needle : 0; }
    int GetCurNeedle() const { return m_nNeedle; }

    // One thread segment from the device context's current position to
    // point (device coordinates); point becomes the current position.
    virtual void LineTo(CDC* dc, CPoint point) {
        if (!dc) return;
        CPen pen(PS_SOLID, 1, m_colours[m_nNeedle]);
        CPenGuard guard(dc, &pen);
        dc->LineTo(point.x, point.y);
    }

    // ---- the simulated picture of a whole design ----
    // Settings, called in this order before GetBitmap.
    virtual void SetBkColor(COLORREF colour) { m_background = colour; }
    virtual void SetBright(int percent) { m_nBright = percent; }
    virtual void SetContrast(int percent) { m_nContrast = percent; }
    virtual void SetLightAngle(int degrees) { m_nLightAngle = degrees; }
    virtual void SetThreadWidth(int pixels) { m_nThreadWidth = pixels; }
    virtual void SetExtraPixel(int pixels) { m_nExtraPixel = pixels; }
    virtual void SetColorList(const COLORREF* colours, int count) {
        for (int i = 0; i < kColours; ++i) m_colours[i] = colours && i < count ? colours[i] : 0;
    }
    virtual void SetMaxStep(int step) { m_nMaxStep = step; }
    virtual void SetProgressCtrl(void* control) { m_pProgress = control; }
    // The positions (12-byte stitch records in design units) drawn as thread
    // lines in their colours on the background, one pixel per tenth of a
    // millimetre at most; colours whose switch is 0 are left out. extent
    // receives the positions' extent, area the picture's rectangle. Null
    // without two positions. The caller owns the bitmap.
    virtual CBitmap* GetBitmap(const StitchRecord* positions, int count, const BYTE* switches, int switchCount,
                               RECT* extent, RECT* area);
    // Forgets the last picture's data (the bitmap stays the caller's).
    virtual void DeleteContent() {}

    int Bright() const { return m_nBright; }
    int Contrast() const { return m_nContrast; }

private:
    static constexpr int kLargestSide = 4096;
    static constexpr double kDesignUnitsPerPixel = 10.0;

    COLORREF m_colours[kColours] = {};
    int m_nNeedle = 0;
    COLORREF m_background = RGB(255, 255, 255);
    int m_nBright = 50;
    int m_nContrast = 50;
    int m_nLightAngle = 0;
    int m_nThreadWidth = 1;
    int m_nExtraPixel = 1;
    int m_nMaxStep = 0;
    void* m_pProgress = nullptr;
};

inline CBitmap* C3DStitch::GetBitmap(const StitchRecord* positions, int count, const BYTE* switches, int switchCount,
                                     RECT* extent, RECT* area) {
    if (extent) *extent = {0, 0, 0, 0};
    if (area) *area = {0, 0, 0, 0};
    if (!positions || count < 2) return nullptr;
    RECT e = {0, 0, 0, 0};
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = positions[i];
        if (!StitchRecord::IsStitch(r) && !StitchRecord::IsJump(r)) continue;
        if (!any) e = {r.x, r.y, r.x, r.y};
        any = true;
        e.left = std::min<LONG>(e.left, r.x);
        e.top = std::min<LONG>(e.top, r.y);
        e.right = std::max<LONG>(e.right, r.x);
        e.bottom = std::max<LONG>(e.bottom, r.y);
    }
    if (!any) return nullptr;
    const double w = double(e.right) - e.left, h = double(e.bottom) - e.top;
    double unitsPerPixel = kDesignUnitsPerPixel;
    if (std::max(w, h) / unitsPerPixel > kLargestSide) unitsPerPixel = std::max(w, h) / kLargestSide;
    const int margin = std::max(1, m_nThreadWidth + m_nExtraPixel);
    const int bw = static_cast<int>(w / unitsPerPixel) + 2 * margin + 1;
    const int bh = static_cast<int>(h / unitsPerPixel) + 2 * margin + 1;
    CDC screen;
    CDC dc;
    if (!screen.CreateCompatibleDC(nullptr) || !dc.CreateCompatibleDC(&screen)) return nullptr;
    auto* bitmap = new CBitmap;
    if (!bitmap->CreateCompatibleBitmap(&screen, bw, bh)) {
        delete bitmap;
        return nullptr;
    }
    CBitmap* old = dc.SelectObject(bitmap);
    dc.FillSolidRect(0, 0, bw, bh, m_background);
    auto at = [&](const StitchRecord& r) {
        return CPoint(margin + static_cast<int>((r.x - e.left) / unitsPerPixel),
                      margin + static_cast<int>((r.y - e.top) / unitsPerPixel));
    };
    bool placed = false;
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = positions[i];
        const bool stitch = StitchRecord::IsStitch(r);
        if (!stitch && !StitchRecord::IsJump(r)) continue;
        const CPoint p = at(r);
        const bool shown = !switches || (r.value < switchCount && switches[r.value]);
        if (stitch && placed && shown) {
            CPen pen(PS_SOLID, std::max(1, m_nThreadWidth), GetColour(r.value));
            CPenGuard guard(&dc, &pen);
            dc.LineTo(p.x, p.y);
        } else {
            dc.MoveTo(p.x, p.y);
        }
        placed = true;
    }
    if (old) dc.SelectObject(old);
    if (extent) *extent = e;
    if (area) *area = {0, 0, bw, bh};
    return bitmap;
}

// The global instance; a test or the simulated display may install another.
inline C3DStitch*& C3DStitchInstanceSlot() {
    static C3DStitch s_default;
    static C3DStitch* s_current = &s_default;
    return s_current;
}
inline C3DStitch& Get3DStitch() { return *C3DStitchInstanceSlot(); }
// Null puts the plain-line renderer back.
inline void Set3DStitch(C3DStitch* renderer) {
    static C3DStitch s_plain;
    C3DStitchInstanceSlot() = renderer ? renderer : &s_plain;
}
