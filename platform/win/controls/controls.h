// The standard controls of dialogs: buttons, edits, statics, combo boxes,
// list boxes and scroll bars. Each answers its members and its messages;
// the user's input reaches the control's CWnd as messages first and its
// default processing (Default()) gives the control's own reaction.
// Programmatic changes notify as the system's controls do: new edit text
// sends EN_UPDATE and then EN_CHANGE, SetCurSel and SetCheck send nothing.
#pragma once
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cwnd.h"

class CBitmap;
class QEvent;
class QImage;

namespace stitchora::win {
class NativeDelivery;
}

// Base of the controls whose widget draws and edits by itself.
class CNativeControl : public CWnd {
    DECLARE_DYNAMIC(CNativeControl)
public:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool PaintsNatively() const override { return true; }
    // Asks the parent for the colours (WM_CTLCOLOR*) and gives them to the
    // widget.
    void BeforeNativePaint() override;
    // Which WM_CTLCOLOR* the control sends.
    virtual UINT CtlColorMessage() const { return WM_CTLCOLORSTATIC; }
    // Sends a notification code to the parent as WM_COMMAND.
    void NotifyParent(WORD code);
    // Hands input messages to the widget (the control's own reaction).
    LRESULT DeliverInput(UINT message, WPARAM wParam, LPARAM lParam);
    stitchora::win::NativeDelivery* m_pDelivery = nullptr;
    // Set while the program changes the widget, so that its signals do not
    // pass for the user's doing.
    bool m_bProgrammatic = false;
};

class CButton : public CNativeControl {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    // The pushed look of a push button.
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const { return m_dwStyle & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // The button's picture (BS_BITMAP); returns the previous one.
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const { return m_hBitmap; }
    // The button's icon (BS_ICON); returns the previous one.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const { return m_hIcon; }
    // Owner-drawn buttons draw here (reflected WM_DRAWITEM).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    UINT CtlColorMessage() const override {
        const DWORD k = m_dwStyle & BS_TYPEMASK;
        return k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_OWNERDRAW ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
    }
    void Clicked();
    DWORD Kind() const { return m_dwStyle & BS_TYPEMASK; }
    // Shows a picture on the button (a null image: none).
    void ShowPicture(const QImage& picture);
    HBITMAP m_hBitmap = nullptr;
    HICON m_hIcon = nullptr;
    int m_nCheck = 0;
    bool m_bPushed = false;
};

class CEdit : public CNativeControl {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void Clear();
    // Lines of a multi-line edit (its text breaks lines with CR LF;
    // positions count both characters).
    int LineFromChar(int nIndex = -1) const;
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    // The width a single-line edit needs to show the text whole in its
    // font, with its frame and margins; 0 without a window.
    int GetWidthForText(LPCTSTR lpszText) const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The up-down control that has this edit for its buddy, looked up
    // afresh each time: a spin replaced by a member control of its dialog
    // leaves no pointer behind.
    CWnd* FindUpDown() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    UINT CtlColorMessage() const override { return (m_dwStyle & ES_READONLY) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT; }
    bool MultiLine() const { return (m_dwStyle & ES_MULTILINE) != 0; }
    // The text as the program sees it (CR LF line breaks).
    CString Text() const;
    void NotifyChange();
    // Rich edits report changes only when asked to.
    bool m_bNotifyChange = true;
    UINT m_nLimit = 0;  // multi-line edits; 0 is no limit
};

class CStatic : public CNativeControl {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const { return m_hBitmap; }
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const { return m_hIcon; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    HBITMAP m_hBitmap = nullptr;
    HICON m_hIcon = nullptr;
};

class CComboBox : public CNativeControl {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszString);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int nMaxChars);
    // The typing field's selection: start -1 removes it, end -1 runs to the
    // end of the text; FALSE for a box without a typing field. GetEditSel
    // gives the start in the low word and the end in the high word.
    BOOL SetEditSel(int nStartChar, int nEndChar);
    DWORD GetEditSel() const;
    // The width the closed box needs to show its longest entry whole, in
    // its font, with its frame and arrow; 0 without a window.
    int GetContentWidth() const;
    // Owner-drawn combo boxes draw and measure here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    UINT CtlColorMessage() const override { return WM_CTLCOLOREDIT; }
};

class CListBox : public CNativeControl {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    int GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    // Owner-drawn list boxes draw and measure here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    UINT CtlColorMessage() const override { return WM_CTLCOLORLISTBOX; }
};

// A scroll-bar control: the owner moves the thumb (SetScrollPos) in answer
// to the WM_HSCROLL/WM_VSCROLL codes the bar sends.
class CScrollBar : public CNativeControl {
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void SetPageSize(UINT nPage);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    UINT CtlColorMessage() const override { return WM_CTLCOLORSCROLLBAR; }
    bool Vertical() const { return (m_dwStyle & SBS_VERT) != 0; }
};
