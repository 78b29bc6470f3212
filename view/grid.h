// The two objects of the built-in layers: CGrid (type 0), the one object of
// the grid layer, which draws the grid and answers grid snapping, and
// CGuideLine (type 1), a horizontal, vertical or slanted guide line of the
// guide-line layer. Only what the document needs of them so far: records,
// copies, snapping and the projection onto a guide line.
#pragma once
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CGrid : public CObject {
    DECLARE_SERIAL(CGrid)
public:
    static constexpr int kTypeCode = 0;

    explicit CGrid(COLORREF colour = 0);

    // int32 version 0, the header record, int32 show, snap, horizontal and
    // vertical unit, line style, colour and colour number.
    void Serialize(CArchive& ar) override;
    CGrid* Clone() const;
    // The grid parameters (flags, units, line style, colour), not the header.
    void CopyParams(const CGrid& other);
    void SetUnits(int horizontal, int vertical);
    void SetColor(COLORREF colour, int colourNumber);
    // Moves pt to the nearest grid node: nodes lie one unit of each axis's
    // unit apart from design (0, 0). Returns the distance moved.
    double SnapPoint(POINT& pt) const;

    DrawObjectHeader m_header;
    int m_bShow = 1;
    int m_bSnap = 0;
    int m_nUnitH = 1;  // display-unit codes (units.h)
    int m_nUnitV = 1;
    int m_nLineStyle = 0;
    COLORREF m_colour = 0;
    int m_nColourNumber = -1;
};

class CGuideLine : public CObject {
    DECLARE_SERIAL(CGuideLine)
public:
    static constexpr int kTypeCode = 1;
    enum Kind { kHorizontal = 0, kVertical = 1, kSlanted = 2 };

    CGuideLine();
    CGuideLine(int kind, double x, double y, double angle);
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

    DrawObjectHeader m_header;
    int m_nKind = kHorizontal;
    double m_x = 0.0;  // a point of the line, design units
    double m_y = 0.0;
    double m_angle = 0.0;  // degrees, slanted lines only
    int m_nUnit = 1;
    BYTE m_bShown = 1;
    BYTE m_bEditable = 1;
    COLORREF m_colour = 0;
    CObList m_history;  // CUndoRecord steps (owned)
};
