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

private:
    COLORREF m_colours[kColours] = {};
    int m_nNeedle = 0;
};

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
