// The colour choice dialog (232): the design's thread colours in an
// owner-drawn report list whose rows paint a swatch of the colour written
// in their text, for the colour of an inserted colour change.
#pragma once
#include <functional>

#include "platform/win/dialog.h"
#include "platform/win/listctrl.h"

class CDC;

class CColorListCtrl : public CListCtrl {
public:
    // Its own window is always a report with owner-drawn rows that keeps
    // the selection shown.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The colour of a row text "RGB(r,g,b)": r + 256 g + 65536 b; texts of
    // five characters or fewer are black.
    static COLORREF ParseRGBText(const CString& text);
    // The text shortened so that its extent plus margin fits width: whole
    // characters are cut from the end and "..." is appended. An empty text
    // or one that fits is returned unchanged.
    static CString FitTextWithEllipsis(const CString& text, int width, int margin,
                                       const std::function<int(const CString&)>& extent);
    static CString FitTextWithEllipsis(CDC* dc, const CString& text, int width, int margin);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Repaints the selected rows at once (the first only in a single
    // selection list).
    void RedrawSelectedItems();

    static constexpr int kRowHeight = 36;
    int m_cxClient = 0;  // the client width last reported by a size message

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
};

class CChangeColorDlg : public CDialog {
public:
    static constexpr UINT IDD = 232;
    static constexpr int kIdList = 1130;

    explicit CChangeColorDlg(CWnd* pParent = nullptr);

    // "RGB(" r "," g "," b ")" in decimal, without blanks.
    static CString FormatRGBText(COLORREF colour);

    int m_nSelection = 0;                // in: the row selected first; out: the chosen row, -1 none
    const COLORREF* m_pColors = nullptr; // the caller's colour table
    int m_nCount = 0;
    CColorListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
