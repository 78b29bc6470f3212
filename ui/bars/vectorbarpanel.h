// What every property-bar panel of a vector object shares: the common part
// on items 0 to 14, the bar it lives on, the shown object's view, header
// and enable flag, and the steps of building, refreshing and tearing down.
#pragma once
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/shapebarpanel.h"

class CDrawingView;
struct DrawObjectHeader;

class CVectorBarPanel : public CBarPanelTarget {
public:
    CVectorBarPanel(CPropertyBar* bar, int kind) : m_pBar(bar), m_nKind(kind) {}
    ~CVectorBarPanel() override;
    CVectorBarPanel(const CVectorBarPanel&) = delete;
    CVectorBarPanel& operator=(const CVectorBarPanel&) = delete;

    bool OnControlChange(UINT) override { return false; }
    // The kind's own controls first, then the common part's edits; nothing
    // while the panel is going.
    bool OnControlNotify(UINT id, UINT code) override;
    int GetPanelKind() const override { return m_nKind; }

    CShapeBarPanel m_common;
    CPropertyBar* m_pBar;
    int m_bDestroying = 0;
    // 0 while the controls are being filled, 1 when they show the object.
    int m_bReady = 0;
    CDrawingView* m_pView = nullptr;
    // 1 for an object of the design, 0 for a drawing tool's default object.
    int m_bEnable = 0;

protected:
    // A notification of one of the kind's own controls; the default hands
    // the changes to OnControlChange.
    virtual bool OnKindNotify(UINT id, UINT code) { return CBarPanelTarget::OnControlNotify(id, code); }

    struct BarLayout {
        CSize button, image;
        UINT bitmap;
        int items;
        // Items that are bar buttons, with their ids and styles.
        struct Button {
            int item;
            UINT id;
            UINT style;
        };
        std::vector<Button> buttons;
    };
    // Takes the view, header and flag, then readies the bar: its window,
    // sizes, button pictures and items. 0 when a step fails.
    int BeginBuild(CDrawingView* view, const DrawObjectHeader* header, int enable, const BarLayout& layout);
    // Items 0 to 14. Panels whose position and size are bounded keep the
    // centre, width and height at 0 or more.
    int BuildCommon(const ShapeBarIds& ids, const ShapeBarGaps& gaps, bool limitsFromZero);
    // The bar's place and title; the panel is ready.
    int FinishBuild(UINT titleId);
    // Takes the view, header and flag and shows centre and size again.
    void BeginUpdate(CDrawingView* view, const DrawObjectHeader* header, int enable);
    // The common part's windows go; the panel's own go between the two.
    void BeginDestroy();
    void EndDestroy();

    // Makes the item a separator of the width.
    int Gap(int item, int width);
    // The item keeps its width and carries the control's id.
    void CarryId(int item, UINT id);
    // The bar's button pictures become the bitmap's, unless the panel is
    // going.
    void SwitchButtonPictures(UINT bitmapId);
    // Sets or clears the check mark of a bar button.
    void PressButton(UINT id, bool pressed);

    CBitmap m_bmpRotate, m_bmpMirrorH, m_bmpMirrorV, m_bmpSize;

private:
    int m_nKind;
};
