// The shared pages that the object sheets add after their own: the link
// line of a stitch object, tape or text (and the sheet that holds only it),
// and the outline and fill style of a vector object.
#pragma once
#include "foundation/linkline.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/sheetframe.h"

class CObject;
struct ObjectStyle;

// The lock and stop stitches, the trim and the link of one object, on a
// copy of its record that OK writes back whole. A value out of range is
// told when its edit is left and refuses the sheet's next OK once.
class CLinkLinePage : public CBasePage {
    DECLARE_DYNAMIC(CLinkLinePage)
public:
    static constexpr UINT IDD = 119;
    explicit CLinkLinePage(CObject* object = nullptr);

    // The record the page edits: a text's own when it keeps one, else the
    // object's link-line part; null when there is none.
    static LinkLineParams* RecordOf(CObject* object);

    CObject* m_pObject;
    LinkLineParams m_link;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnReset() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Greys what the record's modes leave without meaning.
    void UpdateEnabled();

    static constexpr int kLengthEdits = 5;
    CDoubleEdit m_lengths[kLengthEdits];
    CPageIntEdit m_number;
    CSpinButtonCtrl m_spin;
    CBitmap m_patterns[5];
    // Whether the current machine trims at all (else the trim part greys).
    bool m_bTrims = true;
};

// The sheet of the link line alone ("连接线"), without an Apply button.
class CLinkSheet : public CObjectSheet {
public:
    CLinkSheet(CWnd* parent, CObject* object);
    CLinkLinePage m_page;
};

// Draws the colour swatch of a colour button into bitmap: the colour in a
// black frame at the left, a small arrow at the right, on button grey; the
// bitmap becomes the button's picture.
void ShowColorSwatch(CButton& button, CBitmap& bitmap, COLORREF colour);

// The width and colour of the outline. Stored width 1.0 is a one-pixel
// outline, w + 1.0 one of w mm.
class CGraphOutlinePage : public CPropertyPage {
    DECLARE_DYNAMIC(CGraphOutlinePage)
public:
    static constexpr UINT IDD = 384;
    explicit CGraphOutlinePage(ObjectStyle* style = nullptr);

    ObjectStyle* m_pStyle;
    int m_nWidthMode = -1;
    double m_dWidth = 0.0;
    COLORREF m_crColor = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnOnePixel();
    void OnWidth();
    void OnChooseColor();
    DECLARE_MESSAGE_MAP()

private:
    CDoubleEdit m_editWidth;
    CButton m_btnColor;
    CBitmap m_bmpSwatch;
};

// Whether and in which colour a closed outline is filled.
class CGraphFillPage : public CPropertyPage {
    DECLARE_DYNAMIC(CGraphFillPage)
public:
    static constexpr UINT IDD = 383;
    explicit CGraphFillPage(ObjectStyle* style = nullptr);

    ObjectStyle* m_pStyle;
    int m_nFillMode = -1;
    COLORREF m_crColor = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnNoFill();
    void OnFill();
    void OnChooseColor();
    DECLARE_MESSAGE_MAP()

private:
    CButton m_btnColor;
    CBitmap m_bmpSwatch;
};

// Opens the colour dialog on the colour; the colour after it (unchanged
// when cancelled).
COLORREF ChooseColourFrom(CWnd* owner, COLORREF colour);
