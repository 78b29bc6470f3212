// The property bar's panel of the node-based curves: the curve, the
// polyline, the spline and the Bezier curve. One class serves them all;
// each kind builds the sixteen items with its own ids, picture and title:
// the common part and a button that joins the curve's ends.
#pragma once
#include "ui/bars/vectorbarpanel.h"

class CObject;

class CCurveBarPanel : public CVectorBarPanel {
public:
    // What one kind's bar is made of.
    struct KindRow {
        int kind;
        ShapeBarIds ids;
        UINT closeButton;
        UINT barBitmap;
        UINT title;
        ShapeBarGaps gaps;
        // Centre, width and height kept at 0 or more (the Bezier kind keeps
        // the edits' own limits).
        bool limitsFromZero = true;
    };
    static constexpr int kItemCount = 16, kCloseItem = 15;
    static const KindRow kCurveRow, kPolyLineRow, kSplineRow, kBezierRow;

    CCurveBarPanel(CPropertyBar* bar, int kind);
    ~CCurveBarPanel() override;

    int CreateCurveBar(CDrawingView* view, CObject* object, int enable);
    int CreatePolyLineBar(CDrawingView* view, CObject* object, int enable);
    int CreateSplineBar(CDrawingView* view, CObject* object, int enable);
    int CreateBezierBar(CDrawingView* view, CObject* object, int enable);
    // Shows another object of the kind: centre and size; the typed scale
    // and rotation stay.
    void Update(CDrawingView* view, CObject* object, int enable);
    void DestroyControls();

    CObject* m_pObject = nullptr;

private:
    int Build(const KindRow& row, CDrawingView* view, CObject* object, int enable);
};
