// The stitch simulation: one global instance that draws single stitches as
// shaded thread on a device context (the shaded-thread display) and renders
// whole designs as shaded pictures. A stitch is a ribbon of thread that
// arches over its middle and is lit from the light angle, in the shades of
// a palette of at most 236 colours. Without Qt.
#pragma once
#include <memory>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CBitmap;
class CDC;
class CProgressCtrl;
struct StitchRecord;
struct PixelSurface;

class C3DStitch {
public:
    static constexpr int kColours = 100;

    C3DStitch();
    virtual ~C3DStitch();
    C3DStitch(const C3DStitch&) = delete;
    C3DStitch& operator=(const C3DStitch&) = delete;

    // The thread colours by colour index (the view's 100-colour list).
    void SetColours(const COLORREF* colours) { SetColorList(colours, colours ? kColours : 0); }
    COLORREF GetColour(int index) const {
        return index >= 0 && index < kColours ? m_colours[index] : RGB(0, 0, 0);
    }

    // ---- settings ----
    // Brightness and contrast (-10..10) travel as setting × 5 + 50.
    static constexpr int kPercentPerStep = 5;
    static constexpr int kPercentMiddle = 50;
    static int SettingPercent(int setting) { return setting * kPercentPerStep + kPercentMiddle; }

    virtual void SetBkColor(COLORREF colour) { m_background = colour; }
    // Brightness and contrast arrive as setting × 5 + 50 (0..100).
    virtual void SetBright(int percent);
    virtual void SetContrast(int percent);
    virtual void SetLightAngle(int degrees);
    // Thread width of the picture in pixels (1..3).
    virtual void SetThreadWidth(int pixels);
    // Pixels that each stitch of the picture reaches past its ends (1..3),
    // so that consecutive stitches join.
    virtual void SetExtraPixel(int pixels);
    // Ribbon width of LineTo in device pixels (at least 1).
    virtual void SetThreadWidthDC(int pixels);
    virtual void SetColorList(const COLORREF* colours, int count);
    // A stitch record longer than this (design units) is drawn as a move;
    // 0 or less: no limit.
    virtual void SetMaxStep(int step) { m_nMaxStep = step; }
    // Stepped from 0 to 100 while GetBitmap runs; null for none.
    virtual void SetProgressCtrl(CProgressCtrl* control) { m_pProgress = control; }

    int GetBright() const { return m_nBright; }
    int GetContrast() const { return m_nContrast; }
    int GetLightAngle() const { return m_nLightAngle; }
    int GetThreadWidth() const { return m_nThreadWidth; }
    int GetThreadWidthDC() const { return m_nThreadWidthDC; }

    // ---- the shaded-thread display ----
    // Makes a colour index current for the following segments; indexes
    // outside the table fall back to index 0.
    virtual void SetCurNeedle(int needle) { m_nNeedle = needle >= 0 && needle < kColours ? needle : 0; }
    int GetCurNeedle() const { return m_nNeedle; }
    // One shaded segment from the device context's current position to the
    // point (logical coordinates); the point becomes the current position.
    virtual void LineTo(CDC* dc, CPoint point);
    // A run of segments on one context (the stitches of a block): LineTo on
    // dc takes the context's pixels once for the whole run instead of once
    // per segment, and the changed rectangle is reported when the run ends.
    // The context's target, clip and mapping must stay as they are until
    // EndSegments; a LineTo on another context draws as outside a run.
    void BeginSegments(CDC* dc);
    void EndSegments();

    // ---- the simulated picture of a whole design ----
    // The 12-byte stitch records in design units, coloured by their colour
    // changes; with switches only colours whose switch is 2 are drawn.
    // design receives the design rectangle drawn, area the bitmap's pixel
    // rectangle. The picture is at real screen size, at most 8192 pixels a
    // side. Null for fewer than two records or when no bitmap can be made.
    // The caller owns the bitmap.
    virtual CBitmap* GetBitmap(const StitchRecord* records, int count, const BYTE* switches, int switchCount,
                               RECT* design, RECT* area);
    // Frees the working data of the last picture; harmless when repeated.
    virtual void DeleteContent();

    struct Work;

private:
    COLORREF m_colours[kColours] = {};
    int m_nNeedle = 0;
    COLORREF m_background = RGB(255, 255, 255);
    int m_nBright = 0;    // -10..10
    int m_nContrast = 0;  // -10..10
    int m_nLightAngle = 45;
    double m_light[2] = {-0.70710678118654757, -0.70710678118654746};  // towards the light, in the image plane
    int m_nThreadWidth = 2;
    int m_nExtraPixel = 1;
    int m_nThreadWidthDC = 2;
    int m_nMaxStep = 0;
    CProgressCtrl* m_pProgress = nullptr;
    std::unique_ptr<Work> m_pWork;  // palettes and shade tables, made on demand
};

// Which renderer makes the simulated pictures: 1 this simulation, 0 the
// built-in shaded renderer. Nothing in the program changes it.
extern int g_bUseSimulateLibrary;

// The global instance; a test may install another (null puts it back).
C3DStitch& Get3DStitch();
void Set3DStitch(C3DStitch* renderer);
