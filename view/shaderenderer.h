// The built-in shade renderer of the shaded picture: one global instance that
// draws 12-byte (x, y, code) records as shaded thread. Until the simulated
// display installs its own renderer, the records are drawn as plain lines in
// the device context's current pen. Header only and without Qt, so that the
// core library can call it.
#pragma once
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

class CMemArena;
class CProfileAccess;

// Codes 0 and 1 are segment points; 15 and 51 a sequin at the previous
// position; other codes are skipped.
struct ShadeRecord {
    int x;
    int y;
    int code;
};
static_assert(sizeof(ShadeRecord) == 12, "shade records are 12 bytes");

class CStitchShadeRenderer {
public:
    virtual ~CStitchShadeRenderer() = default;
    virtual void SetArena(CMemArena* arena) { m_pArena = arena; }
    virtual void SetColour(int colourIndex) { m_nColour = colourIndex; }
    virtual void DrawRecords(DrawContext& context, const ShadeRecord* records, int count) {
        if (!context.pDC || !records || count < 1) return;
        bool first = true;
        for (int i = 0; i < count; ++i) {
            if (records[i].code != 0 && records[i].code != 1) continue;
            const CPoint d = context.bMapWithScroll
                                 ? MapDocToClientXY(records[i].x, records[i].y, context.mapping)
                                 : MapDocToClientNoScrollXY(records[i].x, records[i].y, context.mapping);
            if (first) context.pDC->MoveTo(d.x, d.y);
            else context.pDC->LineTo(d.x, d.y);
            first = false;
        }
    }
    int GetColour() const { return m_nColour; }

    // The four parameters in the profile section "3DSIMULATOR": read with
    // the current values as defaults; written as whole numbers in the order
    // contrast, brightness, light angle, thread width.
    void LoadSettings(CProfileAccess& app);
    void SaveSettings(CProfileAccess& app) const;

    // Parameters of the shaded picture (section "3DSIMULATOR"): light angle
    // in degrees, contrast and brightness -10..10, thread width 1.0 thin,
    // 2.0 medium, 3.0 thick.
    int m_LightAngle = 45;
    int m_nContrast = 0;
    int m_Brightness = 0;
    double m_ThreadWidth = 2.0;

protected:
    CMemArena* m_pArena = nullptr;
    int m_nColour = 0;
};

inline CStitchShadeRenderer*& StitchShadeRendererSlot() {
    static CStitchShadeRenderer s_default;
    static CStitchShadeRenderer* s_current = &s_default;
    return s_current;
}
inline CStitchShadeRenderer& GetStitchShadeRenderer() { return *StitchShadeRendererSlot(); }
// Null puts the plain-line renderer back.
inline void SetStitchShadeRenderer(CStitchShadeRenderer* renderer) {
    static CStitchShadeRenderer s_plain;
    StitchShadeRendererSlot() = renderer ? renderer : &s_plain;
}
