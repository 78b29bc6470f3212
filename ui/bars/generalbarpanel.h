// The property bar's general bar: several selected objects or one group.
// The common vector part shows the selection's rectangle; three buttons
// group, ungroup and ungroup all.
#pragma once
#include "foundation/records_header.h"
#include "platform/gdi/gdiobj.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/shapebarpanel.h"

class CDrawingView;

class CGeneralBarPanel : public CBarPanelTarget {
public:
    enum : UINT {
        kGroup = 2162, kUngroup = 2163, kUngroupAll = 2164, kBarButton = 2169, kTitle = 2188,
        kGroupCaption = 2166, kUngroupCaption = 2167, kUngroupAllCaption = 2168, kBarBitmap = 185,
    };
    static constexpr int kItemCount = 23, kBarButtonItem = 21;
    static const ShapeBarIds kIds;

    explicit CGeneralBarPanel(CPropertyBar* bar) : m_pBar(bar) {}
    ~CGeneralBarPanel() override;
    CGeneralBarPanel(const CGeneralBarPanel&) = delete;
    CGeneralBarPanel& operator=(const CGeneralBarPanel&) = delete;

    // Builds the bar for the rectangle; 1, or 0 when a step fails.
    int Create(CDrawingView* view, const RECT& rect, int canGroup, int canUngroup, int canUngroupAll);
    // Shows another rectangle: position and size only, the typed scale and
    // rotation stay; the view takes the keyboard back.
    void Update(CDrawingView* view, const RECT& rect, int canGroup, int canUngroup, int canUngroupAll);
    void DestroyControls();
    bool OnControlChange(UINT) override { return false; }
    // The centre, size, percentages and rotation typed act on the whole
    // selection as one step.
    bool OnControlNotify(UINT id, UINT code) override;

    CShapeBarPanel m_common;
    CButton m_btnGroup, m_btnUngroup, m_btnUngroupAll;
    CPropertyBar* m_pBar;
    int m_bDestroying = 0;
    int m_bReady = 0;
    CDrawingView* m_pView = nullptr;
    DrawObjectHeader m_header;
    int m_bCanGroup = 0, m_bCanUngroup = 0, m_bCanUngroupAll = 0;

private:
    void Take(CDrawingView* view, const RECT& rect, int canGroup, int canUngroup, int canUngroupAll);
    CBitmap m_bmpRotate, m_bmpMirrorH, m_bmpMirrorV, m_bmpSize;
};
