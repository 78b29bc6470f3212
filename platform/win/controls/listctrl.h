// The list-view control, drawn by the layer: items with sub-item texts,
// item data and states (selected, focused, check-box state images), report
// view with columns and grid lines, a simple icon view, owner-drawn report
// rows (the parent measures the row height once and draws each visible row
// through WM_MEASUREITEM and WM_DRAWITEM), hit tests, label editing and the
// begin-drag notification. State changes notify LVN_ITEMCHANGED, as the
// system's control does for the program's changes too.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cwnd.h"

class CImageList;
using POSITION = struct __POSITION*;

constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVCFMT_JUSTIFYMASK = 3;
constexpr UINT LVCF_SUBITEM = 0x8;
constexpr UINT LVIS_CUT = 0x4;
constexpr UINT LVIS_DROPHILITED = 0x8;
constexpr UINT LVNI_FOCUSED = 0x1;
constexpr UINT LVNI_BELOW = 0x200;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVIR_SELECTBOUNDS = 3;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr int LVN_DELETEITEM = -103;
constexpr int LVN_INSERTITEM = -102;

inline UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

struct LVHITTESTINFO {
    POINT pt{0, 0};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    ~CListCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- columns ----
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

    // ---- items ----
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(const LVITEM* pItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    // Check boxes are state images 1 (clear) and 2 (checked).
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    BOOL GetCheck(int nItem) const;
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int GetSelectionMark() const { return m_nAnchor; }

    // ---- looks ----
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const { return m_dwLvExStyle; }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    COLORREF GetBkColor() const { return m_crBk; }
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crText; }
    BOOL SetTextColor(COLORREF cr);
    // Behind the labels of unselected items; CLR_NONE (the default) leaves
    // the list's background showing.
    COLORREF GetTextBkColor() const { return m_crTextBk; }
    BOOL SetTextBkColor(COLORREF cr);

    // ---- geometry and hit tests (client coordinates) ----
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo) const;
    int GetTopIndex() const { return m_nTop; }
    int GetCountPerPage() const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL Scroll(CSize size);
    int RowHeight() const;

    // ---- label editing ----
    // Starts editing an item's label (LVN_BEGINLABELEDIT may refuse);
    // the edit ends on Enter, Esc or the loss of the focus.
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    BOOL CancelEditLabel() { EndLabelEdit(false); return TRUE; }

    // Owner-drawn rows draw and measure here (reflected messages).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Ends label editing; called by the edit itself.
    void EndLabelEdit(bool bSave);

protected:
    struct Column {
        CString text;
        int fmt = LVCFMT_LEFT;
        int cx = 0;
    };
    struct Item {
        std::vector<CString> texts;
        UINT state = 0;
        int image = 0;
        LPARAM data = 0;
    };
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PaintRow(CDC& dc, int nItem, const CRect& rcRow);
    void PaintGrid(CDC& dc, const CRect& rcClient);
    bool Report() const { return (m_dwStyle & LVS_TYPEMASK) == LVS_REPORT; }
    bool IconView() const { return (m_dwStyle & LVS_TYPEMASK) == LVS_ICON; }
    int HeaderHeight() const;
    // The width the row's state (a check box, or the state image) takes
    // before its icon and label.
    int StateWidth() const;
    int TotalWidth() const;
    int TextHeight() const;
    int IconColumns() const;
    // Sets an item's state and reports the change to the parent.
    void ChangeState(int nItem, UINT nState, UINT nMask);
    LRESULT Notify(int code, int nItem, int nSubItem = 0, UINT uOld = 0, UINT uNew = 0, CPoint pt = CPoint(0, 0));
    void ClickItem(int nItem, UINT hitFlags);
    void MoveFocusTo(int nItem);
    void OnKey(UINT vk);

    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    DWORD m_dwLvExStyle = 0;
    CImageList* m_pImageLists[3] = {nullptr, nullptr, nullptr};
    COLORREF m_crBk;
    COLORREF m_crText;
    COLORREF m_crTextBk;
    int m_nTop = 0;
    int m_nScrollX = 0;
    int m_nAnchor = -1;
    mutable int m_nRowHeight = 0;  // 0 until measured
    // The press that may become a drag or a label edit.
    int m_nPressItem = -1;
    CPoint m_ptPress;
    bool m_bEditOnRelease = false;
    std::unique_ptr<CEdit> m_pEdit;
    int m_nEditItem = -1;
    bool m_bEnding = false;
};
