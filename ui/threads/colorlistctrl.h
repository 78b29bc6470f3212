// The colour lists: owner-drawn report lists whose rows take their colours
// from the item texts, written "RGB(" red "," green "," blue ")".
// CColorCellListCtrl shows one colour per row as its row number and a
// swatch, with further text columns (thread table, colour choice);
// CLooseColorListCtrl shows a thread's colour and its loose-thread colour as
// two swatches and a number, from a text "RGB(..);RGB(..);n".
#pragma once
#include <functional>

#include "platform/base/cstring.h"
#include "platform/win/controls/listctrl.h"

class CDC;

// What the two colour lists share: report view with owner-drawn rows that
// keep the selection shown, 36-pixel rows, the row background, the state
// and small images, and the highlight that follows the focus.
class CColorTextListCtrl : public CListCtrl {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The colour of a list of decimal numbers separated by commas: the low
    // bytes of the first three (missing ones 0, further ones ignored).
    static COLORREF ColorFromNumbers(const std::string& numbers);
    // The text shortened so that its extent plus margin fits width: whole
    // characters are cut from the end and "..." is appended. An empty text
    // or one that fits is returned unchanged.
    static CString FitText(const CString& text, int width, int margin,
                           const std::function<int(const CString&)>& extent);
    static CString FitText(CDC* dc, const CString& text, int width, int margin);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Repaints the selected rows at once (the first only when the list does
    // not keep its selection shown).
    void RedrawSelectedItems();

    static constexpr int kRowHeight = 36;
    int m_cxClient = 0;  // the client width last reported by a size message

protected:
    struct Row {
        int item = -1;
        CString text;  // column 0
        bool selected = false;
        CRect label, bounds, background;
    };
    // Reads the row, fills its background up to right (at least) and draws
    // its state and small images; false when there is nothing to draw.
    bool BeginRow(LPDRAWITEMSTRUCT dis, Row& row, int rightLess);
    void EndRow(CDC* dc, const Row& row);

    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
};

class CColorCellListCtrl : public CColorTextListCtrl {
public:
    // Sent to the parent as a command after every left button press.
    static constexpr UINT kLButtonDownCommand = 4203;

    // The colour of a row text: the text without its first four and its
    // last character read as numbers; a text of five characters or fewer is
    // black.
    static COLORREF ParseColorText(const CString& text);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
};

class CLooseColorListCtrl : public CColorTextListCtrl {
public:
    struct Parsed {
        bool hasColor = false, hasLoose = false, hasNumber = false;
        COLORREF color = 0, loose = 0;
        int number = 0;
    };
    // The parts of "RGB(r,g,b);RGB(r,g,b);n" as far as they can be found.
    static Parsed ParseRowText(const CString& text);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
