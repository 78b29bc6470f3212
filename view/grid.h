// The two objects of the built-in layers: CGrid (type 0), the one object of
// the grid layer, which draws the grid and answers grid snapping, and
// CGuideLine (type 1), a horizontal, vertical or slanted guide line of the
// guide-line layer. The guide line's window geometry (its visible part, hit
// parts, dragging and drawing) lives in guideline.cpp.
#pragma once
#include "foundation/records_header.h"
#include "foundation/viewmapping.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

struct DrawContext;
struct PickRequest;

// An angle in degrees folded into [0, 180): a line's direction.
double FoldAngle(double degrees);

class CGrid : public CObject {
    DECLARE_SERIAL(CGrid)
public:
    static constexpr int kTypeCode = 0;

    explicit CGrid(COLORREF colour = 0);
    ~CGrid() override;
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;
    // A new grid; from a template it takes the template's parameters.
    static CGrid* Construct();
    static CGrid* Construct(const CGrid& templ);

    // int32 version 0, the header record, int32 show, snap, horizontal and
    // vertical unit, line style, colour and colour number.
    void Serialize(CArchive& ar) override;
    CGrid* Clone() const;
    // The grid parameters (flags, units, line style, colour), not the header.
    void CopyParams(const CGrid& other);
    void SetUnits(int horizontal, int vertical);
    void SetColor(COLORREF colour, int colourNumber);
    // The show and snap flags of new grids from the profile section
    // "GRID_PARA_DEFAULT" (current values as defaults).
    void LoadProfileFlags();
    // Moves pt to the nearest grid node: nodes lie one unit of each axis's
    // unit apart from design (0, 0). Returns the distance moved.
    double SnapPoint(POINT& pt) const;
    // The lattice inside the page rectangle, in the grid colour.
    int Draw(DrawContext* ctx);
    // Only the header rectangle moves: the lattice stays anchored at (0, 0).
    void Offset(int dx, int dy);

    DrawObjectHeader m_header;
    int m_bShow = 1;
    int m_bSnap = 0;
    int m_nUnitH = 1;  // display-unit codes (units.h)
    int m_nUnitV = 1;
    int m_nLineStyle = 0;
    COLORREF m_colour = 0;
    int m_nColourNumber = -1;
    CObList m_history{10};  // CUndoRecord steps (owned); neither stored nor copied
};

class CGuideLine : public CObject {
    DECLARE_SERIAL(CGuideLine)
public:
    static constexpr int kTypeCode = 1;
    enum Kind { kHorizontal = 0, kVertical = 1, kSlanted = 2 };
    // Hit parts: near the first end, the middle, near the last end.
    enum Part { kPartNone = -1, kPartFirstEnd = 30, kPartMiddle = 31, kPartLastEnd = 32 };
    static constexpr int kCursorMiddle = 100;

    CGuideLine();
    CGuideLine(int kind, double x, double y, double angle);
    static CGuideLine* Construct();
    static CGuideLine* Construct(const CGuideLine& templ);
    ~CGuideLine() override;
    CGuideLine(const CGuideLine&) = delete;
    CGuideLine& operator=(const CGuideLine&) = delete;

    // int32 version 0, the header record, int32 kind, doubles x, y, angle,
    // int32 unit, bytes shown and editable, the colour.
    void Serialize(CArchive& ar) override;
    CGuideLine* Clone() const;
    // Everything but the history.
    void CopyFrom(const CGuideLine& other);
    void SetColor(COLORREF colour, int colourNumber);
    // The foot point of pt on the line and its distance; 0 (pt unchanged)
    // for a kind that is no line.
    int ProjectPoint(POINT& pt, double& distance) const;
    int IsSelectable(const PickRequest* request) const { return m_bShown && m_bEditable ? 1 : 0; }
    // The layer's flags by its change mask: 0x008 visible, 0x002 editable,
    // 0x100 the colour.
    void ApplyLayerFlags(BYTE visible, BYTE editable, COLORREF colour, int mask);
    void Offset(int dx, int dy);

    // ---- window geometry (guideline.cpp) ----
    // The part of the line inside the client rectangle, in window pixels,
    // from its first to its last end; false when the line misses it.
    bool VisiblePart(const ViewMapping& map, const RECT& client, double& x0, double& y0, double& x1,
                     double& y1) const;
    // 1 and the normalised window rectangle of the visible part, else 0 and
    // an empty rectangle.
    int GetWindowRect(const ViewMapping& map, const RECT& client, RECT& out) const;
    // The hit part at a window point and the cursor code that goes with it.
    int HitTest(POINT win, const ViewMapping& map, const RECT& client, int& cursorCode) const;
    // Moves (middle) or turns (ends) the line towards a window point.
    void DragPart(int part, POINT win, const ViewMapping& map, const RECT& client);
    // The visible part with a 1-pixel pen; xorDraw inverts, so that drawing
    // twice restores the picture.
    int Draw(DrawContext* ctx, int xorDraw);

    DrawObjectHeader m_header;
    int m_nKind = kHorizontal;
    double m_x = 0.0;  // a point of the line, design units
    double m_y = 0.0;
    double m_angle = 0.0;  // degrees, slanted lines only
    int m_nUnit = 1;
    BYTE m_bShown = 1;
    BYTE m_bEditable = 1;
    COLORREF m_colour = RGB(255, 255, 255);
    CObList m_history;  // CUndoRecord steps (owned)
};
