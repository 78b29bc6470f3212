/*
 * Draws the marks of needle points: crosses for stitches, circles for jumps, line figures for
 * function codes and shapes for sequins. DrawMarker draws a point by itself at its own
 * coordinates, while DrawMark is made for a pass over the stitches in order: it stores stitch and
 * jump positions in the shared DisplaySwitches and places the codes that follow there. The
 * copy-grid methods repeat the drawing at the offset of each grid cell and restore repeatCopy
 * where they change it. Crosses may be collected in a batch or drawn from a recorded list, both
 * leaving the device position as direct drawing would.
 */
#include "stitch/needledraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "exchange/dropsequin.h"
#include "foundation/colors.h"
#include "foundation/helpers.h"
#include "foundation/objectcriteria.h"
#include "foundation/restext.h"
#include "foundation/sequin.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/distance.h"
#include "geometry/rectvisible.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"
#include "view/drawcontext.h"

namespace {

// ---- function-code figures ------------------------------------------------
// Header xmin, ymin, xmax, ymax, start x, start y; then pairs: a line to the
// pair, (-1, -1) makes the next pair a move, (-2, -2) ends.
constexpr int M = -1;
constexpr int E = -2;

constexpr int kCircleRim[] = {15, 0, 17, 1, 22, 6, 23, 8, 23, 15, 22, 17, 17, 22, 15, 23, 8, 23,
                              6, 22, 1, 17, 0, 15, 0, 8, 1, 6, 6, 1, 8, 0};

constexpr int kFig3[] = {0, 0, 23, 23, 8, 0, 15, 0, 17, 1, 22, 6, 23, 8, 23, 15, 22, 17, 16, 22,
                         15, 23, 8, 23, 6, 22, 1, 17, 0, 15, 0, 8, 1, 6, 6, 1, 8, 0, M, M, 6, 2,
                         17, 21, E, E};
constexpr int kFig4[] = {3, 0, 21, 22, 6, 2, 6, 0, 8, 0, 8, 2, M, M, 5, 2, 9, 2, 11, 11, 10, 12,
                         4, 12, 3, 11, 5, 2, M, M, 5, 12, 5, 13, 6, 14, 8, 14, 9, 13, 9, 12, M, M,
                         7, 16, 7, 20, 12, 20, M, M, 10, 18, 12, 20, 10, 22, M, M, 16, 8, 16, 6,
                         18, 6, 18, 8, M, M, 15, 8, 19, 8, 21, 17, 13, 18, 15, 8, M, M, 15, 18,
                         15, 19, 16, 20, 18, 20, 19, 19, 19, 18, E, E};
constexpr int kFig9[] = {0, 0, 23, 23, 8, 0, 15, 0, 17, 1, 22, 6, 23, 8, 23, 15, 22, 17, 17, 22,
                         15, 23, 8, 23, 6, 22, 1, 17, 0, 15, 0, 8, 1, 6, 6, 1, 8, 0, M, M, 8, 0,
                         8, 23, M, M, 15, 0, 15, 23, E, E};
constexpr int kFig10[] = {8, 5, 16, 18, 10, 5, 10, 8, 11, 10, 13, 10, 14, 8, 14, 5, M, M, 12, 10,
                          12, 12, M, M, 13, 13, 15, 13, 16, 14, 16, 16, 15, 17, 14, 17, 13, 16,
                          13, 12, 11, 12, 11, 17, 10, 18, 9, 18, 8, 17, 8, 15, 9, 14, 11, 14, E,
                          E};
constexpr int kFig11[] = {1, 5, 21, 15, 14, 7, 1, 7, 1, 13, 14, 13, M, M, 16, 5, 21, 10, 16, 15,
                          E, E};
constexpr int kFig12[] = {1, 5, 21, 15, 9, 7, 1, 7, 1, 13, 9, 13, M, M, 10, 15, 15, 10, 10, 5,
                          M, M, 16, 5, 21, 10, 16, 15, E, E};
constexpr int kFig13[] = {3, 0, 20, 23, 3, 0, 13, 0, M, M, 4, 0, 8, 18, 12, 0, M, M, 17, 0, 17,
                          17, M, M, 14, 11, 17, 17, 20, 11, M, M, 4, 20, 12, 20, 13, 21, 13, 22,
                          12, 23, 4, 23, 3, 22, 3, 21, 4, 20, E, E};
constexpr int kFig14[] = {3, 0, 20, 23, 3, 0, 13, 0, M, M, 4, 0, 8, 18, 12, 0, M, M, 17, 0, 17,
                          17, M, M, 14, 6, 17, 0, 20, 6, M, M, 4, 20, 12, 20, 13, 21, 13, 22, 12,
                          23, 4, 23, 3, 22, 3, 21, 4, 20, E, E};
constexpr int kFig16[] = {0, 0, 23, 23, 8, 0, 15, 0, 17, 1, 22, 6, 23, 8, 23, 15, 22, 17, 17, 22,
                          15, 23, 8, 23, 6, 22, 1, 17, 0, 15, 0, 8, 1, 6, 6, 1, 8, 0, M, M, 7, 10,
                          10, 7, 13, 7, 16, 10, 16, 13, 13, 16, 10, 16, 7, 13, 7, 10, M, M, 11, 0,
                          11, 12, 0, 19, M, M, 11, 12, 23, 19, E, E};
constexpr int kFig17[] = {6, 6, 20, 22, 6, 22, 20, 22, M, M, 6, 17, 8, 17, M, M, 16, 17, 20, 17,
                          M, M, 10, 19, 10, 16, 11, 14, 13, 14, 13, 16, 14, 19, M, M, 12, 12, 12,
                          14, M, M, 11, 10, 9, 10, 8, 9, 8, 7, 9, 6, 10, 6, 11, 7, 11, 12, 13, 12,
                          13, 8, 14, 7, 15, 7, 16, 8, 16, 12, 15, 11, 13, 11, E, E};
constexpr int kFig32[] = {2, 0, 23, 23, 2, 5, 11, 5, 7, 9, 6, 9, 2, 5, M, M, 2, 13, 11, 13, 7,
                          17, 6, 17, 2, 13, M, M, 15, 0, 15, 12, 19, 23, 23, 12, 23, 0, M, M, 19,
                          5, 18, 6, 18, 10, 19, 11, 20, 10, 20, 6, 19, 5, E, E};
constexpr int kFig33[] = {1, 0, 23, 23, 4, 4, 9, 4, 9, 6, 4, 6, 4, 4, M, M, 4, 9, 9, 9, 9, 11,
                          4, 11, 4, 9, M, M, 2, 14, 11, 14, 7, 18, 6, 18, 2, 14, M, M, 15, 0, 15,
                          12, 19, 23, 23, 12, 23, 0, M, M, 19, 5, 18, 6, 18, 10, 19, 11, 20, 10,
                          20, 6, 19, 5, E, E};
constexpr int kFig34[] = {0, 0, 23, 23, 2, 0, 5, 0, 7, 2, 7, 5, 5, 7, 2, 7, 0, 5, 0, 2, 2, 0, M,
                          M, 5, 0, 7, 0, 17, 10, 19, 10, M, M, 17, 0, 17, 15, 20, 23, 23, 15, 23,
                          0, M, M, 20, 5, 19, 6, 19, 10, 20, 11, 21, 10, 21, 6, 20, 5, E, E};
constexpr int kFig35[] = {0, 0, 23, 23, 2, 0, 5, 0, 7, 2, 7, 5, 5, 7, 2, 7, 0, 5, 0, 2, 2, 0, M,
                          M, 6, 1, 8, 1, 10, 3, 10, 4, 11, 5, 11, 9, 12, 10, 12, 11, 14, 13, 17,
                          13, 19, 10, M, M, 17, 0, 17, 15, 20, 23, 23, 15, 23, 0, M, M, 20, 5,
                          19, 6, 19, 10, 20, 11, 21, 10, 21, 6, 20, 5, E, E};
constexpr int kFig36[] = {0, 0, 23, 23, 0, 20, 23, 20, M, M, 7, 0, 7, 12, 12, 23, 17, 12, 17, 0,
                          M, M, 12, 13, 12, 23, M, M, 8, 6, 16, 6, M, M, 12, 3, 12, 10, E, E};
constexpr int kFig37[] = {0, 0, 23, 23, 0, 20, 23, 20, M, M, 7, 0, 7, 12, 12, 23, 17, 12, 17, 0,
                          M, M, 12, 13, 12, 23, M, M, 8, 6, 16, 6, E, E};
constexpr int kFig38[] = {0, 0, 23, 23, 3, 4, 3, 12, 1, 12, 5, 16, 9, 12, 7, 12, 7, 4, 3, 4, M,
                          M, 0, 19, 23, 19, M, M, 12, 0, 12, 11, 17, 23, 22, 11, 22, 0, M, M, 17,
                          0, 17, 23, E, E};
constexpr int kFig39[] = {0, 0, 23, 20, 5, 4, 1, 8, 3, 8, 3, 16, 7, 16, 7, 8, 9, 8, 5, 4, M, M,
                          0, 20, 23, 20, M, M, 12, 0, 12, 6, 17, 18, 22, 6, 22, 0, M, M, 17, 0,
                          17, 18, E, E};
constexpr int kFig45[] = {0, 1, 23, 23, 4, 4, 4, 2, 8, 2, 8, 4, M, M, 3, 4, 0, 12, 0, 14, 2, 16,
                          10, 16, 12, 14, 12, 12, 9, 4, 3, 4, M, M, 3, 16, 3, 18, 9, 18, 9, 16,
                          M, M, 10, 6, 12, 4, 15, 1, 20, 1, 21, 2, 22, 4, 22, 7, 21, 11, 20, 13,
                          19, 14, 18, 15, 18, 17, 23, 22, M, M, 10, 7, 15, 4, 20, 4, 20, 7, 19,
                          8, 19, 11, 15, 15, 15, 18, 16, 20, 17, 22, 18, 23, E, E};
constexpr int kFig46[] = {0, 2, 22, 23, 4, 4, 4, 2, 8, 2, 8, 4, M, M, 3, 4, 0, 12, 0, 14, 2, 16,
                          10, 16, 12, 14, 12, 12, 9, 4, 3, 4, M, M, 3, 16, 3, 18, 9, 18, 9, 16,
                          M, M, 10, 7, 11, 7, 16, 2, 19, 2, 20, 3, 21, 4, 21, 6, 22, 7, 22, 9,
                          21, 10, 21, 11, 16, 16, 16, 20, 20, 23, E, E};
constexpr int kFig52[] = {0, 1, 23, 23, 4, 1, 9, 1, 9, 22, 4, 22, 4, 1, M, M, 12, 2, 1, 7, 12,
                          11, 1, 15, 19, 22, M, M, 19, 20, 19, 2, M, M, 16, 9, 19, 2, M, M, 22,
                          9, 19, 2, E, E};
constexpr int kFig53[] = {0, 1, 23, 23, 4, 1, 9, 1, 9, 22, 4, 22, 4, 1, M, M, 12, 2, 1, 7, 12,
                          11, 1, 15, 19, 22, M, M, 19, 2, 19, 20, M, M, 16, 13, 19, 20, M, M, 22,
                          13, 19, 20, E, E};
constexpr int kFigSequin[] = {0, 0, 23, 23, 8, 0, 15, 0, 17, 1, 22, 6, 23, 8, 23, 15, 22, 17, 17,
                              22, 15, 23, 8, 23, 6, 22, 1, 17, 0, 15, 0, 8, 1, 6, 6, 1, 8, 0, M,
                              M, 7, 10, 10, 7, 13, 7, 16, 10, 16, 13, 13, 16, 10, 16, 7, 13, 7,
                              10, E, E};

// -1 is no code of a point but asks for the general sequin figure. Codes 47 to 50 share the figure
// of 35 and are told apart by their labels; null means the code has no figure.
const int* FigureOfCode(int code) {
    switch (code) {
    case -1: return kFigSequin;
    case 3: return kFig3;
    case 4: return kFig4;
    case 9: return kFig9;
    case 10: return kFig10;
    case 11: return kFig11;
    case 12: return kFig12;
    case 13: return kFig13;
    case 14: return kFig14;
    case 16: return kFig16;
    case 17: return kFig17;
    case 32: return kFig32;
    case 33: return kFig33;
    case 34: return kFig34;
    case 35: case 47: case 48: case 49: case 50: return kFig35;
    case 36: return kFig36;
    case 37: return kFig37;
    case 38: return kFig38;
    case 39: return kFig39;
    case 45: return kFig45;
    case 46: return kFig46;
    case 52: return kFig52;
    case 53: return kFig53;
    default: return nullptr;
    }
}

// In format 2102 the labels number six codes: 34, 47, 48, 35, 49 and 50 read 1 to 6. In other
// formats 34 and 35 go without a label.
const char* LabelOfCode(int code, int format) {
    switch (code) {
    case 34: return format == 2102 ? "1" : nullptr;
    case 35: return format == 2102 ? "4" : nullptr;
    case 47: return "2";
    case 48: return "3";
    case 49: return "5";
    case 50: return "6";
    default: return nullptr;
    }
}

CPen* SequinPen(int kind) {
    static CPen* const pens[6] = {&g_penSequin1, &g_penSequin2, &g_penSequin3,
                                  &g_penSequin4, &g_penSequin5, &g_penSequin6};
    return kind >= 0 && kind < 6 ? pens[kind] : nullptr;
}

// Kinds out of range, including the -1 of an unknown code, take the last colour, so the index
// stays within the array.
COLORREF SequinColour(int kind) {
    return g_SequinSettings.colors[kind >= 0 && kind < kSequinKinds ? kind : kSequinKinds - 1];
}

// Null when no switches or no output are set; DataFormat then answers 0 and FormatCarries false.
const OutputParams* Output(const DrawContext& c) { return c.pSwitches ? c.pSwitches->outputParams : nullptr; }

int DataFormat(const DrawContext& c) {
    const OutputParams* o = Output(c);
    return o ? o->machine.nDataFormat : 0;
}

bool FormatCarries(const DrawContext& c, int code) {
    const OutputParams* o = Output(c);
    return o && IsCodeSupportedByFormat(o->machine.nDataFormat, static_cast<BYTE>(code), 0);
}

// A design square of half-size h around (x, y) passes the context's
// visibility test.
bool SquareVisible(const DrawContext& c, int x, int y, int h) {
    RECT r = {x - h, y - h, x + h, y + h};
    return IsRectVisibleInContext(c, r, 0) != 0;
}

// The right and bottom edges are the left and top plus the whole diameter, so an odd size is not
// cut by the halving: diameter 5 around 10 runs from 8 to 13.
void Circle(CDC* dc, int cx, int cy, int diameter) {
    const int l = cx - diameter / 2;
    const int t = cy - diameter / 2;
    dc->Ellipse(l, t, l + diameter, t + diameter);
}

// Millimetres to design units.
double DesignUnitsOfMM(double mm) { return mm / g_dDesignUnitMM; }

// Millimetres to device pixels through the view's mapping.
int DevicePixels(const DrawContext& c, double mm) {
    double v = DesignUnitsOfMM(mm);
    MapDocToClientLength(v, c.mapping);
    return RoundToNearest(v);
}

// The sequin shape of a kind at design position (x, y) in the selected pen,
// by its display type; a drop (type 2) is filled in the kind's colour too
// in the shaded-thread display.
void DrawSequinShape(DrawContext& c, int kind, int x, int y) {
    // kind indexes the arrays unchecked, so callers have to rule out -1 first.
    const DisplaySwitches& s = *c.pSwitches;
    CDC* dc = c.pDC;
    const CPoint d = MapToDevice(c, x, y);
    switch (s.sequinType[kind]) {
    case 0:
        // Visibility is tested with sizes in design units, while drawing uses the sizes in pixels.
        // Each circle is tested by itself, so one may be drawn without the other.
        if (SquareVisible(c, x, y, s.sequinOuterDesign[kind] / 2)) Circle(dc, d.x, d.y, s.sequinOuter[kind]);
        if (SquareVisible(c, x, y, s.sequinInnerDesign[kind] / 2)) Circle(dc, d.x, d.y, s.sequinInner[kind]);
        break;
    case 1: {
        const double H = s.sequinRun[kind][0], S = s.sequinRun[kind][1], G = s.sequinRun[kind][2];
        const int r1 = DevicePixels(c, H) / 2;
        const int r2 = DevicePixels(c, S) / 2;
        const int g = DevicePixels(c, G);
        if (SquareVisible(c, x, y, r1)) dc->Ellipse(d.x - r1, d.y - r1, d.x + r1, d.y + r1);
        // Puts the top of the second circle g above the top of the first. With radii 5 and 20 and
        // g = 2, cy is 13 below the needle, so the circle runs from 7 above it to 33 below.
        const int cy = d.y + r2 - g - r1;
        if (SquareVisible(c, x, y - (r1 + r2 + RoundToNearest(DesignUnitsOfMM(G))), r2))
            dc->Ellipse(d.x - r2, cy - r2, d.x + r2, cy + r2);
        break;
    }
    case 2: {
        // A copy, because the scaling and the centre in device coordinates are for this drawing
        // alone and must not reach the settings.
        SequinDropParams drop = s.sequinSegments[kind];
        SequinDropParams::ScaleUnits(drop, 1);
        drop.dCenterX = d.x;
        drop.dCenterY = d.y;
        std::vector<POINT> outline, arcs;
        BuildDropSequinSymbol(c, drop, outline, arcs);
        // The fill goes first, since it would cover the outline if it came after.
        if (s.threadDisplay) FillDropSequinSymbol(c, drop, outline, arcs, SequinColour(kind));
        DrawDropSequinSymbol(c, drop, outline, arcs);
        break;
    }
    default: break;
    }
}

// The labels are written in the program's sized font (kind 4) at the code
// symbol size; a plain face of that size where no program runs.
constexpr int kLabelFontKind = 4;

void DrawLabel(DrawContext& c, const char* text, int x, int y, int s) {
    CDC* dc = c.pDC;
    CFont font;
    // The negative height in the fallback asks GDI for a character height of s instead of a cell
    // height.
    if (!g_pfnCreateAppFont || !g_pfnCreateAppFont(font, kLabelFontKind, s))
        font.CreateFont(-s, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    // The guard is declared after the font and so ends before it; a GDI font should not be deleted
    // while it is selected.
    CFontGuard fg(dc, &font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(InvertColor(c.background));
    dc->TextOut(x, y, CString(text));
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

// Code 40: a circle with a triangle inside.
int DrawCode40(DrawContext& c, int X, int Y, int s) {
    RECT sq = {X - s, Y - s, X + s, Y + s};
    if (!c.pDC->RectVisible(&sq)) return 0;
    c.pDC->Ellipse(&sq);
    // The first corner is repeated at the end because Polyline does not close a shape.
    const POINT tri[4] = {{X - s / 2, Y - s / 2}, {X + s / 2, Y - s / 2}, {X, Y + s}, {X - s / 2, Y - s / 2}};
    c.pDC->Polyline(tri, 4);
    return 0;
}

// The symbol of a function code at device (X, Y) in the selected pen, with
// its label; answers 1 for a code with a figure.
int DrawCodeSymbol(DrawContext& c, int code, int X, int Y) {
    const int s = c.pSwitches->markerSize[DisplaySwitches::kMarkerCode];
    if (!DrawCodeFigure(c.pDC, code, X, Y, s)) return 0;
    if (const char* label = LabelOfCode(code, DataFormat(c))) DrawLabel(c, label, X, Y, s);
    return 1;
}

// batch (may be null) takes the lines instead of the device.
int DrawStitchCross(DrawContext& c, int X, int Y, CrossBatch* batch) {
    // Batched lines reach the device at the next flush, so whatever must lie over them has to
    // flush first.
    if (batch) {
        StitchCrossLines(c, X, Y, [batch](POINT from, POINT to) { batch->Add(from, to); });
    } else {
        StitchCrossLines(c, X, Y, [dc = c.pDC](POINT from, POINT to) {
            dc->MoveTo(from);
            dc->LineTo(to);
        });
    }
    return 1;
}

void FlushCrosses(CrossBatch* batch) {
    if (batch) batch->Flush();
}

// The device square of half-size s around (X, Y) touches the device.
bool DeviceSquareVisible(CDC* dc, int X, int Y, int s) {
    RECT sq = {X - s, Y - s, X + s, Y + s};
    return dc->RectVisible(&sq) != 0;
}

void DrawArrangementMark(CDC* dc, int X, int Y, int s) {
    dc->Ellipse(X - s / 2, Y - s, X + s / 2, Y);
    dc->Ellipse(X - s, Y, X, Y + s);
    dc->Ellipse(X, Y, X + s, Y + s);
}

bool IsBorerPoint(const DrawContext& c) {
    // Depends on the output and the switches, not on a point. A non-null output implies non-null
    // switches, which the last two tests rely on.
    const OutputParams* o = Output(c);
    return o && o->machine.nType == kMachineSchiffli && c.pSwitches->borerIn && c.pSwitches->borerNumber > 0;
}

// Codes 81 to 83 on a stitch: the sequins of the multiple-sequin devices.
bool IsMultiSequinCode(int code) { return code >= 81 && code <= 83; }

// Code 83 passes both tests and draws B over A.
void DrawMultiSequins(const NeedlePoint& p, DrawContext& c, int x, int y) {
    if (p.code == 81 || p.code == 83) DrawSequinCodeSymbol(p, c, nullptr, g_SequinFunctionCodes.codeA, x, y);
    if (p.code == 82 || p.code == 83) DrawSequinCodeSymbol(p, c, nullptr, g_SequinFunctionCodes.codeB, x, y);
}

// Calls draw(dx, dy, copy) for every cell of the grid that draws, in rows
// then columns, with the cell's design offset and whether it is a copy.
template <class Draw>
void ForEachCell(const HeadCopyGrid& g, Draw&& draw) {
    for (int r = 0; r < g.rows && r < HeadCopyGrid::kMaxRows; ++r) {
        for (int col = 0; col < g.columns && col < HeadCopyGrid::kMaxColumns; ++col) {
            const int st = g.state[r][col];
            // State 1 is drawn in place without an offset, 2 as a copy at its offset and 3 at its
            // offset but not as a copy; other values leave the cell out.
            if (st < 1 || st > 3) continue;
            draw(st == 1 ? 0 : g.x[r][col], st == 1 ? 0 : g.y[r][col], st == 2 ? 1 : 0);
        }
    }
}

// The figure of a function-code point (its symbol; code 40 its own mark),
// in the pen already chosen.
int DrawPointFigure(const NeedlePoint& p, DrawContext& c, int figure, const CPoint& d) {
    if (p.code == 40) return DrawCode40(c, d.x, d.y, c.pSwitches->markerSize[DisplaySwitches::kMarkerCode]);
    return DrawCodeSymbol(c, figure, d.x, d.y);
}

void Pace(DrawContext& c) {
    if (c.pSwitches->slowDisplay) PaceSlowDisplay(c);
}

}  // namespace

// ---- shared helpers ---------------------------------------------------------

int SequinKindOfCode(int code) {
    // The index is the kind by which pens, colours, sizes and shapes are looked up; the first
    // match counts.
    for (int kind = 0; kind < kSequinKinds; ++kind)
        if (kSequinKindCodes[kind] == code) return kind;
    return -1;
}

// A copy goes before the picked state, so a picked point still looks like a copy in its repeats.
// Off screen the picked state is ignored and the named pen is used.
CPen* MarkerPen(const DrawContext& c, int picked, CPen* named) {
    if (c.pSwitches && c.pSwitches->repeatCopy) return &g_penUnEmbStitch;
    if (picked && IsOnScreen(c)) return &g_penStitchPtSel;
    return named;
}

int HasCodeFigure(int code) { return FigureOfCode(code) != nullptr; }

// Scales the figure's larger side to 2 * s and centres its box on (X, Y). For code 12 the box runs
// from (1, 5) to (21, 15), so s = 10 gives d = 20 and k = 1; the origin is (X - 11, Y - 10) and
// the box covers X - 10 to X + 10 and Y - 5 to Y + 5.
int DrawCodeFigure(CDC* dc, int code, int X, int Y, int s) {
    const int* f = FigureOfCode(code);
    if (!f || !dc) return 0;
    int d = std::max(std::abs(f[2] - f[0]), std::abs(f[3] - f[1]));
    // Keeps the division below from meeting a zero side.
    if (d < 2) d = 1;
    const double k = 2.0 * s / d;
    const int ox = X - static_cast<int>(k * (f[0] + f[2]) * 0.5);
    const int oy = Y - static_cast<int>(k * (f[1] + f[3]) * 0.5);
    dc->MoveTo(ox + static_cast<int>(k * f[4]), oy + static_cast<int>(k * f[5]));
    bool move = false;
    // The table carries no length, so each figure has to end with the pair E, E. The offset of 6
    // skips the header.
    for (const int* p = f + 6; !(p[0] == E && p[1] == E); p += 2) {
        if (p[0] == M && p[1] == M) {
            move = true;
            continue;
        }
        const int px = ox + static_cast<int>(k * p[0]);
        const int py = oy + static_cast<int>(k * p[1]);
        if (move) dc->MoveTo(px, py);
        else dc->LineTo(px, py);
        move = false;
    }
    return 1;
}

// The place comes from the arguments; the point lends no more than its picked state. A code
// without a sequin kind draws nothing and answers 0.
int DrawSequinCodeSymbol(const NeedlePoint& point, DrawContext& c, CPen* pen, int code, int x, int y) {
    if (!c.pDC || !c.pSwitches) return 0;
    const int kind = SequinKindOfCode(code);
    CPenGuard given(c.pDC, pen);
    if (kind < 0) return 0;
    CPenGuard own(c.pDC, MarkerPen(c, point.IsPicked(), SequinPen(kind)));
    CBrushGuard brush(c.pDC, &g_brushNode);
    DrawSequinShape(c, kind, x, y);
    return 1;
}

namespace {
// Run sizes are kept in millimetres and converted here, so that they compare with the design sizes
// of the other types. A missing kind has size 0 and thus does not count as the larger one.
double SequinSize(const DisplaySwitches& s, int kind) {
    if (kind < 0) return 0.0;
    return s.sequinType[kind] == 1 ? DesignUnitsOfMM(s.sequinRun[kind][1]) : s.sequinOuterDesign[kind];
}
// Design units from the needle to the sequin's far edge.
double SequinReach(const DisplaySwitches& s, int kind) {
    if (kind < 0) return 0.0;
    switch (s.sequinType[kind]) {
    case 0: return s.sequinOuterDesign[kind] / 2.0;
    // Matches the top edge of the second circle as DrawSequinShape places it: 4 mm and 1 mm in the
    // first and third numbers give 3 mm.
    case 1: return DesignUnitsOfMM(s.sequinRun[kind][0] / 2.0 + s.sequinRun[kind][2]);
    case 2: {
        const SequinDropParams& drop = s.sequinSegments[kind];
        return drop.dInnerDiameter / 2.0 + drop.dLenthNarrow;
    }
    default: return 0.0;
    }
}
}  // namespace

int IsSequinALarger(const DrawContext& c) {
    if (!c.pSwitches) return 0;
    return SequinSize(*c.pSwitches, SequinKindOfCode(g_SequinFunctionCodes.codeA)) >
           SequinSize(*c.pSwitches, SequinKindOfCode(g_SequinFunctionCodes.codeB));
}

int SequinABReachesMatch(const DrawContext& c) {
    if (!c.pSwitches) return 0;
    const double a = SequinReach(*c.pSwitches, SequinKindOfCode(g_SequinFunctionCodes.codeA));
    const double b = SequinReach(*c.pSwitches, SequinKindOfCode(g_SequinFunctionCodes.codeB));
    // The tolerance is 200 design units and includes the limit: 1000 and 1200 match, 1000 and 1201
    // do not.
    return std::fabs(a - b) <= 200.0;
}

// ---- NeedlePoint ------------------------------------------------------------

int NeedlePoint::IsShown(const ObjectCriteria* filter) const {
    // An ignored point is hidden even without a filter, while codes and arrangement points pass
    // the filter whatever its settings.
    if (IsIgnored()) return 0;
    if (!filter || !filter->pDisplay) return 1;
    if (kind == kPointStitch) return filter->pDisplay->showStitchPoints != 0;
    if (kind == kPointJump) return filter->pDisplay->showJumpPoints != 0;
    return 1;
}

// Tests the point against both rectangles widened by the margin of its kind. With a right edge of
// 100 and a margin of 5, x = 105 is still inside.
int NeedlePoint::IsInViewRect(const DrawContext& c) const {
    const DisplaySwitches* s = c.pSwitches;
    if (s && s->repeatCopy) return 1;
    int px = x, py = y, m = 0;
    switch (kind) {
    case kPointStitch: m = s ? s->stitchMargin : 0; break;
    case kPointJump: m = s ? s->jumpMargin : 0; break;
    case kPointFunctionCode:
        // A code is tested at the last needle position, so the stitch or jump before it must have
        // been handled first.
        if (s) px = s->lastNeedleX, py = s->lastNeedleY;
        m = s ? s->codeMargin : 0;
        break;
    default: return 1;
    }
    auto inside = [&](const RECT& r) {
        return px >= r.left - m && px <= r.right + m && py >= r.top - m && py <= r.bottom + m;
    };
    if (c.bSecondRect && !inside(c.secondRectDesign)) return 0;
    const RECT& p = c.paintRect;
    // An empty paint rectangle means no limit, not that everything lies outside.
    const bool empty = p.right - p.left <= 0 && p.bottom - p.top <= 0;
    if (!empty && !inside(p)) return 0;
    return 1;
}

int NeedlePoint::DrawBorerMark(DrawContext& c) const {
    const DisplaySwitches* s = c.pSwitches;
    if (!s || !c.pDC || !s->showBorerPoints) return 0;
    // Clamped to 0 to 15 before it is used as an index: 20 takes size 15 and -1 takes size 0.
    const int n = s->borerNumber < 0 ? 0 : (s->borerNumber > 15 ? 15 : s->borerNumber);
    const int a = s->borerSize[n];
    const CPoint d = MapToDevice(c, x, y);
    CPenGuard pen(c.pDC, MarkerPen(c, IsPicked(), &g_penSchiffliBorerPt));
    const POINT pts[5] = {{d.x, d.y - a}, {d.x - a, d.y}, {d.x, d.y + a}, {d.x + a, d.y}, {d.x, d.y - a}};
    c.pDC->Polyline(pts, 5);
    return 1;
}

int NeedlePoint::DrawSequinSymbol(DrawContext& c) const {
    const DisplaySwitches* s = c.pSwitches;
    if (!s || !c.pDC || !s->showCodeSymbols) return 0;
    CBrushGuard brush(c.pDC, &g_brushNode);
    int kind = SequinKindOfCode(code);
    // A code without a kind borrows the pen of sequin A; in the thread display all kinds share one
    // pen.
    CPen* named = s->threadDisplay ? &g_penCodeStitchPt : SequinPen(kind >= 0 ? kind : SequinKindOfCode(g_SequinFunctionCodes.codeA));
    CPenGuard pen(c.pDC, named ? MarkerPen(c, IsPicked(), named) : nullptr);
    if (kind >= 0) DrawSequinShape(c, kind, x, y);
    // The pair code draws both shapes, and DrawSequinCodeSymbol picks the pen for each.
    if (code == 83) {
        DrawSequinCodeSymbol(*this, c, nullptr, g_SequinFunctionCodes.codeA, x, y);
        DrawSequinCodeSymbol(*this, c, nullptr, g_SequinFunctionCodes.codeB, x, y);
    }
    return 1;
}

// Places codes at their own x and y and leaves the last needle position alone, unlike DrawMark, so
// it can be called for a single point outside a pass.
int NeedlePoint::DrawMarker(DrawContext& c) const {
    const DisplaySwitches* s = c.pSwitches;
    if (IsIgnored() || !s || !c.pDC) return 0;
    CDC* dc = c.pDC;
    const CPoint d = MapToDevice(c, x, y);
    CBrushGuard brush(dc, &g_brushNode);
    switch (kind) {
    case kPointStitch: {
        int result = 0;
        CPen* named = &g_penStitchPt;
        if (IsBorerPoint(c)) {
            // The borer mark does not depend on showStitchPoints, so its result is the answer when
            // the cross is switched off.
            result = DrawBorerMark(c);
            named = &g_penSchiffliBorerPt;
        }
        if (!s->showStitchPoints) return result;
        {
            // The pen is held in a scope of its own, so that it is given back before the sequins
            // choose theirs.
            CPenGuard pen(dc, MarkerPen(c, IsPicked(), named));
            DrawStitchCross(c, d.x, d.y, nullptr);
        }
        if (s->showCodeSymbols && !s->threadDisplay) {
            const int k = SequinKindOfCode(code);
            if (k >= 0) {
                CPenGuard pen(dc, MarkerPen(c, IsPicked(), SequinPen(k)));
                if (SquareVisible(c, x, y, s->sequinOuterDesign[k] / 2)) Circle(dc, d.x, d.y, s->sequinOuter[k]);
                if (SquareVisible(c, x, y, s->sequinInnerDesign[k] / 2)) Circle(dc, d.x, d.y, s->sequinInner[k]);
            } else {
                DrawMultiSequins(*this, c, x, y);
            }
        }
        return 1;
    }
    case kPointJump: {
        if (!s->showJumpPoints) return 0;
        if (!RectNearPoint(c.paintRect, x, y, s->jumpMargin, 1)) return 0;
        CPenGuard pen(dc, MarkerPen(c, IsPicked(), &g_penStitchPt));
        const int r = s->markerSize[DisplaySwitches::kMarkerJump];
        dc->Ellipse(d.x - r, d.y - r, d.x + r, d.y + r);
        return 1;
    }
    case kPointArrangement: {
        if (!s->showCodeSymbols) return 0;
        const int sz = s->markerSize[DisplaySwitches::kMarkerCode];
        if (!DeviceSquareVisible(dc, d.x, d.y, sz)) return 0;
        CPenGuard pen(dc, MarkerPen(c, IsPicked(), &g_penCodeStitchPt));
        DrawArrangementMark(dc, d.x, d.y, sz);
        return 1;
    }
    case kPointFunctionCode: {
        if (!s->showCodeSymbols) return 0;
        int figure = code;
        if (IsSequinCode(code)) {
            // A sequin code the format carries is shown as the sequin's shape; one it cannot carry
            // falls back to the general figure under -1.
            if (FormatCarries(c, code)) {
                if (!s->threadDisplay) DrawSequinSymbol(c);
                return 0;
            }
            figure = -1;
        }
        CPenGuard pen(dc, MarkerPen(c, IsPicked(), &g_penCodeStitchPt));
        return DrawPointFigure(*this, c, figure, d);
    }
    default: return 0;
    }
}

int NeedlePoint::DrawMarkerCopyGrid(DrawContext& c) const {
    DisplaySwitches* s = c.pSwitches;
    if (!s) return 0;
    // repeatCopy belongs to the shared switches and is set anew for each cell, so the caller's
    // value has to be put back.
    const int savedCopy = s->repeatCopy;
    int drew = 0;
    ForEachCell(c.grid, [&](int dx, int dy, int copy) {
        // Copies are drawn from a displaced duplicate, so the point itself
        // never moves.
        NeedlePoint moved = *this;
        moved.x += dx;
        moved.y += dy;
        s->repeatCopy = copy;
        if (moved.DrawMarker(c)) drew = 1;
    });
    s->repeatCopy = savedCopy;
    // Position and pause matter when some cell showed something; gridPos is that of the point
    // itself, without an offset.
    if (drew) {
        c.gridPos = MapToDevice(c, x, y);
        Pace(c);
    }
    return drew;
}

// Each line takes two entries of m_points, so after 3 lines the last end is entry 5. PolyPolyline
// leaves the current position alone, so MoveTo puts it where drawing line by line would have
// ended.
void CrossBatch::Flush() {
    if (m_lines == 0 || !m_dc) return;
    m_dc->PolyPolyline(m_points, kCounts.data(), m_lines);
    m_dc->MoveTo(m_points[2 * m_lines - 1]);
    m_lines = 0;
}

int NeedlePoint::DrawMark(DrawContext& c, CrossBatch* batch) const {
    DisplaySwitches* s = c.pSwitches;
    if (IsIgnored() || !s || !c.pDC) return 0;
    CDC* dc = c.pDC;
    // Only a plain cross in the current pen joins the batch; anything else
    // drawn here comes after the crosses before it.
    if (kind != kPointStitch) FlushCrosses(batch);
    const bool stitchOrJump = kind == kPointStitch || kind == kPointJump;
    // Read before the needle position is written: read back right after
    // its two halves were stored, it would wait for the stores.
    const int px = stitchOrJump ? x : s->lastNeedleX;
    const int py = stitchOrJump ? y : s->lastNeedleY;
    // Stored before the visibility tests, so a code after a stitch outside the view still gets the
    // right place; ignored points have left already and do not move it.
    if (stitchOrJump) {
        s->lastNeedleX = x;
        s->lastNeedleY = y;
    }
    const CPoint d = MapToDevice(c, px, py);
    // For a copy the grid method has already selected the pen, so none is chosen here.
    const bool ownPens = !s->repeatCopy;
    const bool pickedOnScreen = IsPicked() && IsOnScreen(c);
    switch (kind) {
    case kPointStitch: {
        if (!IsInViewRect(c)) return 0;
        const bool borer = IsBorerPoint(c);
        // The borer mark goes straight to the device, so the crosses waiting in the batch have to
        // be drawn before it.
        if (borer) FlushCrosses(batch);
        const int result = borer ? DrawBorerMark(c) : 0;
        if (!s->showStitchPoints) return result;
        CPen* pen = nullptr;
        if (ownPens) pen = pickedOnScreen ? &g_penStitchPtSel : (borer ? &g_penSchiffliBorerPt : nullptr);
        // A null pen means the cross uses the current one, which is the condition for joining the
        // batch. A picked or borer cross needs another pen, and the waiting crosses must be drawn
        // before it is selected.
        if (pen) {
            FlushCrosses(batch);
            CPenGuard guard(dc, pen);
            DrawStitchCross(c, d.x, d.y, nullptr);
        } else {
            DrawStitchCross(c, d.x, d.y, batch);
        }
        if (s->showCodeSymbols) {
            const int k = SequinKindOfCode(code);
            if (k >= 0) {
                // Sequins lie over the crosses, including this stitch's own, which may still be in
                // the batch.
                FlushCrosses(batch);
                CPenGuard guard(dc, MarkerPen(c, IsPicked(), SequinPen(k)));
                DrawSequinShape(c, k, x, y);
            } else if (IsMultiSequinCode(code)) {
                FlushCrosses(batch);
                DrawMultiSequins(*this, c, x, y);
            }
        }
        return 1;
    }
    case kPointJump: {
        if (!s->showJumpPoints || !IsInViewRect(c)) return 0;
        CPenGuard guard(dc, ownPens && pickedOnScreen ? &g_penStitchPtSel : nullptr);
        const int r = s->markerSize[DisplaySwitches::kMarkerJump];
        dc->Ellipse(d.x - r, d.y - r, d.x + r, d.y + r);
        return 1;
    }
    case kPointArrangement: {
        const int sz = s->markerSize[DisplaySwitches::kMarkerCode];
        if (!s->showCodeSymbols || !IsInViewRect(c) || !DeviceSquareVisible(dc, d.x, d.y, sz)) return 0;
        CPenGuard guard(dc, ownPens ? (pickedOnScreen ? &g_penStitchPtSel : &g_penCodeStitchPt) : nullptr);
        DrawArrangementMark(dc, d.x, d.y, sz);
        return 1;
    }
    case kPointFunctionCode: {
        if (!s->showCodeSymbols || !IsInViewRect(c)) return 0;
        int figure = code;
        if (IsSequinCode(code)) {
            if (FormatCarries(c, code)) {
                // DrawSequinSymbol draws at the point's own coordinates, so a duplicate carries
                // the needle position to it.
                NeedlePoint placed = *this;
                placed.x = px;
                placed.y = py;
                return placed.DrawSequinSymbol(c);
            }
            figure = -1;
        }
        CPenGuard guard(dc, ownPens ? (pickedOnScreen ? &g_penStitchPtSel : &g_penCodeStitchPt) : nullptr);
        return DrawPointFigure(*this, c, figure, d);
    }
    default: return 0;
    }
}

// Works out once the limits that IsInViewRect would apply to a stitch, so that a cross can be
// tested with four comparisons.
PlainCrossMarks::PlainCrossMarks(DrawContext& c, int dx, int dy) : m_c(c), m_dx(dx), m_dy(dy) {
    const DisplaySwitches* s = c.pSwitches;
    if (!s || !c.pDC) return;
    m_pickPen = !s->repeatCopy && IsOnScreen(c);
    m_codeSymbols = s->showCodeSymbols != 0;
    // The full int range lets everything through when neither rectangle sets a limit, as for
    // copies.
    m_left = m_top = std::numeric_limits<int>::min();
    m_right = m_bottom = std::numeric_limits<int>::max();
    if (!s->repeatCopy) {
        const int m = s->stitchMargin;
        auto within = [&](const RECT& r) {
            // Each call narrows the limits to the common part: left edges 80 and 100 with a margin
            // of 5 give 95.
            m_left = std::max(m_left, r.left - m);
            m_right = std::min(m_right, r.right + m);
            m_top = std::max(m_top, r.top - m);
            m_bottom = std::min(m_bottom, r.bottom + m);
        };
        if (c.bSecondRect) within(c.secondRectDesign);
        const RECT& p = c.paintRect;
        if (!(p.right - p.left <= 0 && p.bottom - p.top <= 0)) within(p);
    }
    Refresh();
}

// Each thread has a pointer of its own, null until that thread sets it.
thread_local constinit DeferredCrosses* t_pDeferredCrosses = nullptr;

// False comes before the crosses are drawn and the needle position is touched, so the caller can
// still draw them another way.
bool DrawRecordedCrosses(DrawContext& c, const DeferredCrosses& d, const DeferredCrosses::Block& b) {
    CDC* dc = c.pDC;
    DisplaySwitches& s = *c.pSwitches;
    const int h = s.markerSize[DisplaySwitches::kMarkerStitch];
    const int style = s.stitchMarkStyle;
    SolidSpans spans;
    if (h < 0 || !spans.Begin(dc)) return false;
    const bool shape = style == 0 || style == 1 || style == 2;
    // Styles 0, 1 and 2 pass true and true, true and false, false and true; any other style passes
    // half-size 0 with true and false.
    spans.Crosses(d.Centres() + b.begin, b.end - b.begin, shape ? h : 0, shape ? style != 2 : true,
                  shape ? style != 1 : false);
    spans.End();
    // Where the last cross's last line, drawn by the context, would have
    // left the position.
    if (b.shown) {
        CPoint last = b.shownAt;
        // Runs through the lines of the cross without drawing them; the callback keeps each end,
        // so the last one remains.
        StitchCrossLines(c, last.x, last.y, [&last](POINT, POINT to) { last = to; });
        dc->MoveTo(last.x, last.y);
    }
    // Left as DrawMark would have left it, so that a code after this block finds its place.
    s.lastNeedleX = b.lastX;
    s.lastNeedleY = b.lastY;
    return true;
}

// Holds for plain crosses alone: borer points need their own mark and pen. The result is kept in
// m_on, so it has to be computed again when the switches or the output change.
void PlainCrossMarks::Refresh() {
    const DisplaySwitches* s = m_c.pSwitches;
    m_on = s && m_c.pDC && s->showStitchPoints && !IsBorerPoint(m_c);
}

// Answers for the codes on which DrawMark puts sequins over the cross, so such a stitch needs more
// than a plain cross.
bool PlainCrossMarks::HasSequinMark(int code) { return SequinKindOfCode(code) >= 0 || IsMultiSequinCode(code); }

int NeedlePoint::DrawMarkCopyGrid(DrawContext& c) const {
    DisplaySwitches* s = c.pSwitches;
    if (!s) return 0;
    const int savedCopy = s->repeatCopy;
    const bool stitchOrJump = kind == kPointStitch || kind == kPointJump;
    int drew = 0;
    ForEachCell(c.grid, [&](int dx, int dy, int copy) {
        // Set before the drawing, so that DrawMark keeps to the pen selected below when the cell
        // is a copy.
        s->repeatCopy = copy;
        CPenGuard pen(c.pDC, copy ? &g_penUnEmbStitch : nullptr);
        if (stitchOrJump) {
            NeedlePoint moved = *this;
            moved.x += dx;
            moved.y += dy;
            if (moved.DrawMark(c)) drew = 1;
            // The last needle position stays the point's own.
            s->lastNeedleX = x;
            s->lastNeedleY = y;
        } else {
            // A code has no place of its own, so the shared needle position is moved instead: at
            // 100 with dx = 500 the code is drawn at 600, and the position then returns to 100.
            s->lastNeedleX += dx;
            s->lastNeedleY += dy;
            if (DrawMark(c)) drew = 1;
            s->lastNeedleX -= dx;
            s->lastNeedleY -= dy;
        }
    });
    s->repeatCopy = savedCopy;
    Pace(c);
    return drew;
}

namespace {

bool IsFillCode(int cd) { return SequinKindOfCode(cd) >= 0 || cd == 83; }

// Step 1 of the sequin fills: the point to draw, carrying the sequin code
// (its own, or that of the code point after it); false when it has none the
// output accepts.
bool SequinFillPoint(const NeedlePoint& self, const NeedlePoint* next, const OutputParams* o, NeedlePoint& p) {
    p = self;
    if (self.IsStitch() && IsFillCode(self.code) && !self.IsHiddenForMachine(o)) return true;
    // A bare stitch or jump followed by a sequin code keeps its place and takes the code: a jump
    // at (40, 10) before code 15 is filled as code 15 at (40, 10).
    if (self.IsStitchOrJump() && self.code == kCodeNone && next && next->IsFunctionCode() && IsFillCode(next->code) &&
        !next->IsHiddenForMachine(o)) {
        p.code = next->code;
        return true;
    }
    return false;
}

// The simple sequin display: the ring between the outer and the inner
// circle around the point, filled with the brush.
void FillSequinRing(DrawContext& c, const NeedlePoint& p, CBrush& brush) {
    const DisplaySwitches& s = *c.pSwitches;
    const CPoint d = MapToDevice(c, p.x, p.y);
    // Code 15 uses the sizes of kind 0 and all other codes those of kind 1; the colour comes from
    // the brush and may belong to another kind.
    const int ringKind = p.code == 15 ? 0 : 1;
    CRgn outer, inner, ring;
    const int od = s.sequinOuter[ringKind], id = s.sequinInner[ringKind];
    outer.CreateEllipticRgn(d.x - od / 2, d.y - od / 2, d.x - od / 2 + od, d.y - od / 2 + od);
    inner.CreateEllipticRgn(d.x - id / 2, d.y - id / 2, d.x - id / 2 + id, d.y - id / 2 + id);
    // CombineRgn needs a region that already exists as its target, so an empty one is created
    // first.
    ring.CreateRectRgn(0, 0, 0, 0);
    ring.CombineRgn(&outer, &inner, RGN_DIFF);
    c.pDC->FillRgn(&ring, &brush);
}

}  // namespace

int NeedlePoint::DrawSequinFill(DrawContext& c, const NeedlePoint* next) const {
    DisplaySwitches* s = c.pSwitches;
    if (!s || !c.pDC || !s->threadDisplay) return 0;
    NeedlePoint p;
    if (!SequinFillPoint(*this, next, s->outputParams, p)) return 0;
    CDC* dc = c.pDC;
    // Drawing the symbol may move the current position; it is put back at the end so that a line
    // in progress can go on from it.
    const CPoint savedPos = dc->GetCurrentPosition();
    const int kindA = SequinKindOfCode(g_SequinFunctionCodes.codeA);
    // The pair code is filled in the colour of sequin A, or of kind 0 if A has no kind.
    const int kind = p.code == 83 ? (kindA >= 0 ? kindA : 0) : SequinKindOfCode(p.code);
    CBrush brush(SequinColour(kind));
    FillSequinRing(c, p, brush);
    // p is used and not the point itself, since the code may come from the next point. The outline
    // follows the fill, which would cover it.
    p.DrawSequinSymbol(c);
    dc->MoveTo(savedPos);
    return 1;
}

int NeedlePoint::DrawSequinFillCopyGrid(DrawContext& c, const NeedlePoint* next) const {
    DisplaySwitches* s = c.pSwitches;
    if (!s || !c.pDC || !s->threadDisplay) return 0;
    NeedlePoint p;
    if (!SequinFillPoint(*this, next, s->outputParams, p)) return 0;
    CDC* dc = c.pDC;
    const CPoint savedPos = dc->GetCurrentPosition();
    // One brush for every cell: kinds 1 to 5 by their codes, kind 6's colour
    // for the rest (57 and the A/B code 83).
    const int kind = p.code == 15 || p.code == 51 || (p.code >= 54 && p.code <= 56) ? SequinKindOfCode(p.code) : 5;
    CBrush brush(SequinColour(kind));
    // The copy flag plays no part here and repeatCopy is not changed, so copies are filled in the
    // same colour as the original.
    ForEachCell(c.grid, [&](int dx, int dy, int) {
        // Each copy from a displaced duplicate: the point never moves.
        NeedlePoint moved = p;
        moved.x += dx;
        moved.y += dy;
        FillSequinRing(c, moved, brush);
        moved.DrawSequinSymbol(c);
    });
    dc->MoveTo(savedPos);
    return 1;
}

int StitchRecord::Draw(const StitchRecord& r, DrawContext& c) {
    if (IsMarker(r) || IsDeleted(r)) return 0;
    NeedlePoint p;
    p.kind = r.kind;
    p.code = r.code;
    p.x = r.x;
    p.y = r.y;
    // Clears the bits 0x70, so that 0xF1 becomes 0x81, before the flags reach the needle point.
    p.flags = static_cast<BYTE>(r.flags & 0x8F);
    // Goes through DrawMark and so updates the last needle position; records have to be drawn in
    // their order for codes to land correctly.
    return p.DrawMark(c);
}
