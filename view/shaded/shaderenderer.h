// The built-in shaded picture of a design: every stitch drawn as a lit,
// arched ribbon of thread into a memory bitmap three times finer than the
// screen, in the shades of a palette of at most 236 colours built from the
// thread colours in use. One global instance that also holds the four
// settings of the simulated display, which the simulation facade uses as
// well. Without Qt, so that the core library can call it.
#pragma once
#include <memory>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdiobj.h"

class CBitmap;
class CDC;
class CMemArena;
class CPalette;
class CProfileAccess;
struct ColourUsage;
struct DrawContext;
struct EnginePoint;
struct PixelSurface;

// The palette buffer: laid out as a LOGPALETTE with room for 257 entries.
struct ShadePalette {
    static constexpr int kMaxEntries = 236;
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[257] = {};
};

// Draws one stitch as a ribbon of the thread width that rises from its start
// to an arch over its middle and falls back to its end, cut into facets
// along its length and Gouraud-shaded from a horizontal light, in bitmap
// pixels (x right, y down, z towards the viewer).
class CStitchSegmentShader {
public:
    // Parameters, set by the renderer.
    CMemArena* m_pArena = nullptr;  // work arrays; null: the heap
    int m_nGroup = 0;               // palette group of the block's colour
    int m_nShades = 0;              // palette entries per group
    const ShadePalette* m_pPalette = nullptr;
    int m_nLightAngle = 45;
    double m_view[3] = {0.0, 0.0, 1.0};
    double m_light[3] = {0.0, 0.0, 0.0};  // computed per stitch
    double m_dArchRatio = 0.5;
    double m_dThreadWidth = 2.0;
    double m_dDiffuse = 0.7;
    double m_dAmbient = 0.4;
    // Work memory of the block in hand (null: the heap).
    void SetArena(CMemArena* arena) {
        m_pArena = arena;
        m_nTaken = 0;
    }
    // Length of the next stitch in pixels; the caller sets it (above 0).
    double m_dLength = 0.0;

    // Sections of a stitch: 2 × ((whole L / whole w) / 2), at least 1.
    static int SectionCount(double length, double width);

    // The stitch from (x1, y1) to (x2, y2); nothing for a width below 1 or
    // a length that is not above 0.
    void DrawStitch(CDC& target, int x1, int y1, int x2, int y2);
    // A line in one colour; the end pixel is left out.
    void DrawLine(int x1, int y1, int x2, int y2, CDC& dc, COLORREF colour);
    // Gouraud fill of a convex polygon with an intensity (0..1) per vertex.
    void FillPolygon(int count, const POINT* points, const double* intensities, CDC& dc);

    // The cross-sections of a stitch of about that many sections, lit from
    // its end: their places along the stitch (0 start, 1 end) and their
    // intensities; both arrays hold sections + 1 values. Returns the count
    // of sections used.
    int Profile(int sections, double* positions, double* intensities);

    // The palette colour of an intensity: black outside the palette.
    COLORREF ShadeOf(double intensity) const;

private:
    struct Vec3 {
        double x, y, z;
    };
    // Ribbon points (rails A and B of each cross-section) and intensities
    // of the stitch, taken from the work memory; returns the section count.
    int ComputeRibbon(int x1, int y1, int x2, int y2, Vec3*& ribbon, double*& shade);
    template <class T>
    T* Take(std::size_t count, std::vector<T>& heap);
    // Gives back what Take took from the arena since the mark.
    void ReleaseTo(std::size_t mark);
    void FillPolygon(int count, const POINT* points, const double* intensities, const PixelSurface& s,
                     RECT& changed);
    void DrawLine(int x1, int y1, int x2, int y2, const PixelSurface& s, DWORD pixel, RECT& changed);

    std::size_t m_nTaken = 0;  // arena bytes taken by the stitch in hand
    std::vector<Vec3> m_heapPoints, m_heapFacets, m_heapNormals;
    std::vector<double> m_heapIntensities;
    std::vector<int> m_heapRows;
    std::vector<double> m_heapRowShades;
};

class CStitchShadeRenderer {
public:
    static constexpr double kSupersampling = 3.0;

    CStitchShadeRenderer();
    virtual ~CStitchShadeRenderer();
    CStitchShadeRenderer(const CStitchShadeRenderer&) = delete;
    CStitchShadeRenderer& operator=(const CStitchShadeRenderer&) = delete;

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

    // ---- one image ----
    // The shades of n thread colours (indices into the 100-colour table),
    // 236 / n entries per colour from dark to light, into the buffer;
    // returns the shades per colour (0 without a colour).
    static int FillShades(const int* threads, int n, const COLORREF* table, int brightness, int contrast,
                          ShadePalette& out);
    // Shades of the colours in use; null when the list holds no colour.
    CPalette* BuildPalette(const ColourUsage* colours);
    void SetColourTable(const COLORREF* colours) { m_pColourTable = colours; }
    void SetBackground(COLORREF colour) { m_background = colour; }
    // 1 when the image is ready; 0 without a palette or when no bitmap can
    // be made. A design too large for 8192 pixels a side is drawn at a
    // lower resolution.
    int BeginImage(int left, int top, int right, int bottom, CDC* reference, double mmPerPixel);
    void SetArena(CMemArena* arena);
    virtual void SetBlockColor(int colourIndex);
    // One needle-stitch block: 12-byte points in design units, code 0
    // stitch, 1 jump, 15 and 51 a sequin at the pen point.
    virtual void DrawBlock(DrawContext& context, const EnginePoint* points, int count);
    // The image bitmap, which the renderer keeps until ReleaseImage.
    CBitmap* EndImage();
    void ReleaseImage();

    // ---- colours (hue in degrees, lightness and saturation 0..1) ----
    static void RgbToHls(int red, int green, int blue, double& hue, double& lightness, double& saturation);
    static void HlsToRgb(double hue, double lightness, double saturation, int& red, int& green, int& blue);
    // Factor ≥ 0 scales the lightness; -2 darkens by 0.3; any other
    // negative factor lightens by 0.3.
    static COLORREF ShadeColor(COLORREF colour, double factor);

    // ---- inspection ----
    int GetBlockColor() const { return m_nBlockColour; }
    const ShadePalette* GetPaletteBuffer() const { return m_pPaletteBuffer.get(); }
    int GetShadesPerColour() const { return m_nShades; }
    double GetPixelScale() const { return m_dPixelScale; }
    void GetImageSize(int& width, int& height) const {
        width = m_nImageWidth;
        height = m_nImageHeight;
    }
    void GetBitmapSize(int& width, int& height) const {
        width = m_nBitmapWidth;
        height = m_nBitmapHeight;
    }
    CPoint GetPenPoint() const { return m_penPoint; }
    CDC* GetMemoryDC() const { return m_pMemDC.get(); }

private:
    CPoint PixelOf(const EnginePoint& p) const;
    void DrawSequinMark(int x, int y, int code, DrawContext& context);
    void DrawSequinRings(int x, int y, int outer, int inner, COLORREF fill, int kind);
    void SelectBack();

    CMemArena* m_pArena = nullptr;
    int m_nBlockColour = -1;
    RECT m_design = {0, 0, 0, 0};
    CPoint m_penPoint;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    const ColourUsage* m_pColours = nullptr;
    const COLORREF* m_pColourTable = nullptr;
    COLORREF m_background = 0;
    std::unique_ptr<ShadePalette> m_pPaletteBuffer;
    std::unique_ptr<CPalette> m_pPalette;
    int m_nBitmapWidth = 0;
    int m_nBitmapHeight = 0;
    double m_dSupersampling = kSupersampling;
    int m_nBorder = 2;
    double m_dArchRatio = 0.5;
    std::unique_ptr<CBitmap> m_pBitmap;
    CBitmap* m_pOldBitmap = nullptr;
    std::unique_ptr<CDC> m_pMemDC;
    double m_dAmbient = 0.4;
    double m_dDiffuse = 0.7;
    double m_view[3] = {0.0, 0.0, 1.0};
    CStitchSegmentShader m_shader;
    int m_nShades = 0;
    double m_dPixelScale = 0.0;
    CPalette* m_pOldPalette = nullptr;
};

inline CStitchShadeRenderer*& StitchShadeRendererSlot() {
    static CStitchShadeRenderer s_default;
    static CStitchShadeRenderer* s_current = &s_default;
    return s_current;
}
// The global renderer; a test may install another (null puts it back).
inline CStitchShadeRenderer& GetStitchShadeRenderer() { return *StitchShadeRendererSlot(); }
void SetStitchShadeRenderer(CStitchShadeRenderer* renderer);
