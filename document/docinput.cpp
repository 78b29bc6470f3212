// Digitizer points into the design: the document's input calibration (a
// two-point correction, an angle correction and x and y scales), the way
// back into tablet units, and the classification of a tablet point against
// the registered menu sheet and screen region.
#include <cmath>
#include <numbers>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/angles.h"
#include "geometry/gridcell.h"
#include "geometry/matrix.h"
#include "view/drawingview.h"

namespace {

// Scales at or below this are taken as unset when mapping into the design.
constexpr double kMinInputScale = 0.0001;
// AngleOfVectorY mode that measures with y pointing up.
constexpr int kAngleYUp = 2;

// Kinds of a tablet point.
enum TabletPointKind : short {
    kTabletDesign = 1,   // a design input point
    kTabletScreen = 2,   // the registered screen region, or outside the input area
    kTabletCommand = 3,  // a command cell of the menu sheet
    kTabletKey = 4,      // a key cell of the menu sheet
};

// The menu sheet: 15 rows of 12 cells; a value 0 is an empty cell. Every
// cell is a command except the two key cells of row 6.
constexpr int kMenuRows = 15;
constexpr int kMenuColumns = 12;
constexpr int kCellCommand = 1;
constexpr int kCellKey = 2;
constexpr int kMenuValues[kMenuRows][kMenuColumns] = {
    {646, 648, 645, 644, 32885, 32896, 641, 32883, 609, 604, 601, 600},
    {643, 32893, 33030, 647, 32898, 32899, 32891, 33027, 623, 606, 602, 603},
    {0, 0, 0, 0, 0, 0, 0, 0, 32875, 608, 607, 605},
    {0, 0, 0, 0, 519, 57603, 57643, 32840, 0, 0, 0, 0},
    {33029, 33024, 33034, 0, 5050, 622, 32781, 32841, 5097, 5099, 5100, 32965},
    {0, 0, 33032, 33039, 5069, 32792, 57634, 57635, 5098, 0, 5101, 32967},
    {0, 0, 0, 0, 32851, 32962, 32902, 57637, 0, 0, 13, 8},
    {32867, 32816, 32820, 32880, 33002, 32954, 32865, 32861, 32843, 32845, 32844, 32858},
    {32870, 32916, 32917, 32876, 0, 0, 0, 32863, 32846, 32847, 32856, 32854},
    {32873, 32919, 32872, 32871, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 32976, 32974, 32969, 32975},
    {0, 0, 0, 0, 0, 0, 0, 0, 32979, 32971, 32970, 32973},
    {0, 0, 0, 0, 0, 0, 0, 0, 5087, 5086, 5085, 5084},
    {0, 0, 0, 0, 0, 0, 0, 0, 5091, 5090, 5089, 5088},
    {0, 0, 0, 0, 0, 0, 0, 0, 5093, 5094, 5083, 5092},
};

int MenuCellKind(int row, int column) { return row == 6 && column >= 10 ? kCellKey : kCellCommand; }

bool InNormalisedRect(int x, int y, POINT a, POINT b) {
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
}

// The menu sheet's cell under the point, when a menu is registered. out
// receives 0 when the point lies in the lower half of its cell (the cell's
// second state, which the main frame turns into the partner command), else 1.
void TestMenu(int x, int y, short& kind, int& command, int* out) {
    const DigitizerSettings& d = g_digitizerParams;
    if (kind != 0 || !d.bRegisterMenu) return;
    int row = -1, column = -1;
    if (GridCellAtPoint(x, y, d.menuLTP, d.menuLBP, d.menuRBP, kMenuRows, kMenuColumns, row, column, out) !=
        kGridCellHit)
        return;
    if (row < 0 || row >= kMenuRows || column < 0 || column >= kMenuColumns) return;
    command = kMenuValues[row][column];
    if (command == 0) return;
    kind = MenuCellKind(row, column) == kCellCommand ? kTabletCommand : kTabletKey;
}

}  // namespace

POINT& CDrawingDoc::MapInputPoint(POINT& pt, int twoPoint, int angle, int scale) const {
    const InputMapping& m = m_inputMap;
    if ((twoPoint || angle) && m.registered) {
        const POINT &p1 = m.refPoints[0], &p2 = m.refPoints[1], &q1 = m.refPoints[2], &q2 = m.refPoints[3];
        AffineMatrix pairs, turn;
        bool havePairs = false, haveTurn = false;
        if (twoPoint && !(p1.x == q1.x && p1.y == q1.y && p2.x == q2.x && p2.y == q2.y)) {
            MatrixFromPointPairs(pairs, p1.x, p1.y, p2.x, p2.y, q1.x, q1.y, q2.x, q2.y);
            havePairs = true;
        }
        if (angle && m.useAngle) {
            const double a = AngleOfVectorY(p2.x - p1.x, p2.y - p1.y, kAngleYUp);
            const double d = m.angle * std::numbers::pi / 180.0 - a;
            if (!IsNearZero(d)) {
                MatrixRotateAbout(turn, d, p1.x, p1.y);
                haveTurn = true;
            }
        }
        if (havePairs && haveTurn) MatrixMultiply(pairs, turn);
        if (havePairs || haveTurn) TransformPoint(pt, havePairs ? pairs : turn);
    }
    const double f = UnitRatio(g_digitizerParams.unit, kUnitDesign);
    double fx = f, fy = f;
    if (scale) {
        if (m.scaleAlong > kMinInputScale) fx = f / m.scaleAlong;
        if (m.scaleAcross > kMinInputScale) fy = f / m.scaleAcross;
    }
    pt.x = RoundToNearest(pt.x * fx) - m_ptOrigin.x;
    pt.y = RoundToNearest(pt.y * fy) - m_ptOrigin.y;
    return pt;
}

RECT& CDrawingDoc::MapInputRect(RECT& rect, int twoPoint, int angle, int scale) const {
    POINT a = {rect.left, rect.top}, b = {rect.right, rect.bottom};
    MapInputPoint(a, twoPoint, angle, scale);
    MapInputPoint(b, twoPoint, angle, scale);
    rect = {a.x, a.y, b.x, b.y};
    return rect;
}

POINT& CDrawingDoc::UnmapInputPoint(POINT& pt, int scale) const {
    const double f = UnitRatio(kUnitDesign, g_digitizerParams.unit);
    const double fx = scale ? f * m_inputMap.scaleAlong : f;
    const double fy = scale ? f * m_inputMap.scaleAcross : f;
    pt.x = RoundToNearest((pt.x + m_ptOrigin.x) * fx);
    pt.y = RoundToNearest((pt.y + m_ptOrigin.y) * fy);
    return pt;
}

int CDrawingDoc::ClassifyTabletPoint(int x, int y, short& kind, int& command, int menu, int* out) const {
    kind = 0;
    command = 0;
    if (out) *out = 1;
    const DigitizerSettings& d = g_digitizerParams;
    if (d.bRegisterScrRgn) {
        if (InNormalisedRect(x, y, d.scrLTP, d.scrRBP)) kind = kTabletScreen;
        if (menu) TestMenu(x, y, kind, command, out);
        if (kind == 0) kind = kTabletDesign;
        return 1;
    }
    if (const CDrawingView* view = GetFirstDrawingView()) {
        POINT pt = {x, y};
        MapInputPoint(pt, 1, 1, 1);
        MapDocToClient(pt, view->m_mapping);
        CRect client;
        if (view->GetSafeHwnd()) view->GetClientRect(&client);
        if (client.PtInRect(pt) && m_inputMap.areaOn) {
            const RECT& area = m_inputMap.inputArea;
            if (InNormalisedRect(x, y, POINT{area.left, area.top}, POINT{area.right, area.bottom})) kind = kTabletDesign;
            if (menu) TestMenu(x, y, kind, command, out);
        }
    }
    if (kind == 0) kind = kTabletScreen;
    return 1;
}
