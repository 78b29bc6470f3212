// CRulerBar: a ruler along the top (horizontal) or the left (vertical) edge
// of a design window. It shows design coordinates in its unit at the view's
// zoom and scroll position and marks the mouse position with an inverted
// line. The child frame owns two of them and passes the view's changes on.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/bars/controlbar.h"

class CDC;
class CFrameWnd;

class CRulerBar : public CControlBar {
    DECLARE_DYNAMIC(CRulerBar)
public:
    static constexpr UINT kControlId = 5026;
    static constexpr int kThickness = 20;  // pixels across the ruler

    CRulerBar();
    ~CRulerBar() override;

    // Set before Create.
    void SetOwnerFrame(CFrameWnd* frame) { m_pOwnerFrame = frame; }
    void SetVertical(int vertical) { m_bVertical = vertical ? 1 : 0; }
    void SetScale(double scale) { m_dScale = scale; }

    // A hidden child of the owner frame, docked left (vertical) or top
    // (horizontal), its unit from the profile; FALSE on failure.
    BOOL Create();

    // Each repaints only when its value changes.
    void SetScrollPos(int pos, int update);  // negative positions count as 0
    void SetZoom(double zoom);
    void SetUnit(int kind);
    void SetOriginX(int x);
    void SetOriginY(int y);
    int GetUnit() const { return m_nUnit; }
    double GetUnitLength() const { return m_dUnitLength; }
    int GetScrollPos() const { return m_nScrollPos; }
    // Moves the inverted mouse mark to the coordinate of the ruler's axis.
    void TrackMouse(int x, int y);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    int m_nPaints = 0;  // paints so far

protected:
    void OnPaint() override;
    void PaintWidget(const RECT& rcDirty) override;

private:
    void Repaint(int now);
    // Design units (and the text) of a window pixel along the axis.
    double PixelToDesign(int pixel) const;
    int DesignToPixel(double design) const;
    void DrawTrackMark(CDC& dc, int pos) const;

    CFrameWnd* m_pOwnerFrame = nullptr;
    int m_bVertical = 0;
    double m_dScale = 1.0;
    int m_nScrollPos = 0;
    double m_dZoom = 1.0;
    int m_nUnit = 2;
    double m_dUnitLength = 10.0;  // mm per unit label step
    int m_nOrigin = 0;            // window pixel of design 0 along the axis
    int m_nTrackPos = -1;         // the mouse mark shown, -1 none
    CFont m_font;
    CPen m_tickPen;
};
