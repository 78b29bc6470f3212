// Toolbars: a row of buttons showing their commands' pictures, with separators
// (which may hold child controls), check and check-group buttons and
// drop-down arrows. Buttons come from resources/toolbars/<id>.tb:
//   size 16 15          # image width and height
//   button 57600        # one button, images counted in order
//   separator
// The picture of a button is its command's (platform/win/commandpicture.h);
// a button whose command has none shows its image from a strip,
// resources/bitmaps/<id>.bmp, when the toolbar has one. The
// toolbar control's interface (GetToolBarCtrl) edits the buttons, saves the
// arrangement to the profile and runs the customise dialog.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/win/bars/controlbar.h"

#include <QtGlobal>

class QPixmap;

// ---- button states and styles of the control
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
constexpr BYTE BTNS_SHOWTEXT = 0x40;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD CCS_ADJUSTABLE = 0x0020;
constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x01;
constexpr DWORD TBSTYLE_EX_MIXEDBUTTONS = 0x08;

// ---- the bar's button styles (TBBS_*): the control's style in the low
// byte, its state shifted into the next, "enabled" turned into "disabled"
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;
constexpr UINT TBBS_GROUP = TBSTYLE_GROUP;
constexpr UINT TBBS_CHECKGROUP = TBSTYLE_CHECKGROUP;
constexpr UINT TBBS_DROPDOWN = TBSTYLE_DROPDOWN;
constexpr UINT TBBS_AUTOSIZE = TBSTYLE_AUTOSIZE;
constexpr UINT TBBS_CHECKED = TBSTATE_CHECKED << 8;
constexpr UINT TBBS_PRESSED = TBSTATE_PRESSED << 8;
constexpr UINT TBBS_DISABLED = TBSTATE_ENABLED << 8;
constexpr UINT TBBS_HIDDEN = TBSTATE_HIDDEN << 8;
constexpr UINT TBBS_INDETERMINATE = TBSTATE_INDETERMINATE << 8;
constexpr UINT TBBS_WRAPPED = TBSTATE_WRAP << 8;

// ---- notifications (WM_NOTIFY to the owner, offered to the bar first)
constexpr int TBN_FIRST = -700;
constexpr int TBN_GETBUTTONINFO = TBN_FIRST - 0;
constexpr int TBN_BEGINADJUST = TBN_FIRST - 3;
constexpr int TBN_ENDADJUST = TBN_FIRST - 4;
constexpr int TBN_RESET = TBN_FIRST - 5;
constexpr int TBN_QUERYINSERT = TBN_FIRST - 6;
constexpr int TBN_QUERYDELETE = TBN_FIRST - 7;
constexpr int TBN_TOOLBARCHANGE = TBN_FIRST - 8;
constexpr int TBN_CUSTHELP = TBN_FIRST - 9;
constexpr int TBN_DROPDOWN = TBN_FIRST - 10;
constexpr int TBN_RESTORE = TBN_FIRST - 21;
constexpr int TBN_SAVE = TBN_FIRST - 22;
constexpr int TBN_INITCUSTOMIZE = TBN_FIRST - 23;
constexpr LRESULT TBNRF_HIDEHELP = 0x01;
constexpr LRESULT TBDDRET_DEFAULT = 0;

struct TBBUTTON {
    int iBitmap = 0;  // image index; a separator's width
    int idCommand = 0;
    BYTE fsState = TBSTATE_ENABLED;
    BYTE fsStyle = TBSTYLE_BUTTON;
    BYTE bReserved[2] = {0, 0};
    DWORD_PTR dwData = 0;
    INT_PTR iString = -1;
};

struct NMTOOLBAR {
    NMHDR hdr;
    int iItem;
    TBBUTTON tbButton;
    int cchText;
    char* pszText;
    RECT rcButton;
};
using TBNOTIFY = NMTOOLBAR;

// TBN_SAVE / TBN_RESTORE (iItem -1 at the start): the owner may put bytes
// of its own before the buttons' when saving (append to *pData) and reads
// them back when restoring.
struct NMTBSAVE {
    NMHDR hdr;
    std::vector<BYTE>* pData;
    int iItem;
    int cButtons;
};
struct NMTBRESTORE {
    NMHDR hdr;
    const std::vector<BYTE>* pData;
    int iItem;
    int cButtons;
};

class CToolBar;

// The version of the common controls the toolbars behave as (major in the
// high word, minor in the low word): 5.81.
DWORD GetComCtlVersion();

// The toolbar control of a CToolBar: the same window seen as a list of
// button descriptions.
class CToolBarCtrl {
public:
    explicit CToolBarCtrl(CToolBar* bar) : m_pBar(bar) {}
    int GetButtonCount() const;
    BOOL GetButton(int nIndex, TBBUTTON* lpButton) const;
    BOOL InsertButton(int nIndex, const TBBUTTON* lpButton);
    BOOL AddButtons(int nNumButtons, const TBBUTTON* lpButtons);
    BOOL DeleteButton(int nIndex);
    int CommandToIndex(UINT nID) const;
    BOOL SetState(int nID, UINT nState);
    int GetState(int nID) const;
    BOOL EnableButton(int nID, BOOL bEnable = TRUE);
    BOOL CheckButton(int nID, BOOL bCheck = TRUE);
    BOOL HideButton(int nID, BOOL bHide = TRUE);
    BOOL IsButtonEnabled(int nID) const;
    BOOL IsButtonChecked(int nID) const;
    // Labels: one string added, its index back (-1 on failure).
    int AddString(LPCTSTR lpszText);
    CString GetString(int nIndex) const;
    void AutoSize();
    void SetRows(int nRows, BOOL bLarger, LPRECT lpRect);
    int GetRows() const;
    BOOL SetMaxTextRows(int iMaxRows);
    int GetMaxTextRows() const;
    void SetStyle(DWORD dwStyle);
    DWORD GetStyle() const;
    DWORD SetExtendedStyle(DWORD dwExStyle);
    DWORD GetExtendedStyle() const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    // The arrangement as a hex text under (section, key) of the profile.
    void SaveState(LPCTSTR lpszSection, LPCTSTR lpszKey);
    // A malformed or truncated blob changes nothing; FALSE then.
    BOOL RestoreState(LPCTSTR lpszSection, LPCTSTR lpszKey);
    // The customise dialog (modal); TBN_* notifications ask the bar.
    void Customize();

private:
    CToolBar* m_pBar;
};

// Called when the customise dialog's window is made, before it shows:
// the owner may add controls and grow it.
using CustomizeHook = void (*)(CWnd* pDialog, CToolBar* pBar);
CustomizeHook SetCustomizeHook(CustomizeHook hook);

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL SetBitmap(const QImage& strip);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight) { m_nFixedHeight = cyHeight; }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // The button under a client point, -1 for none.
    int HitTest(CPoint point) const;
    CToolBarCtrl& GetToolBarCtrl() const { return m_ctrl; }
    // Picture iImage of the bitmap at the image size (null when none).
    QImage GetButtonImage(int iImage) const;
    // The picture a button shows now (its state's colours), at a device
    // pixel ratio; null for a separator or a command without a picture.
    QPixmap ButtonPicture(int nIndex, qreal dpr = 1.0) const;
    static void AddResourceFolder(const std::string& folder);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Buttons as the control keeps them (the control's side).
    std::vector<TBBUTTON> m_buttons;
    std::vector<CString> m_strings;  // labels added to the control
    DWORD m_dwCtrlStyle = 0;
    DWORD m_dwCtrlExStyle = 0;
    int m_nRows = 1;
    int m_nMaxTextRows = 1;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

    // Sends a TBN_* notification: the bar's own reflected handler first,
    // then the owner. Returns the answer.
    LRESULT Notify(int code, NMHDR* pHdr);
    void Relayout();

    // The control places its buttons by their wrap states (a button with
    // TBSTATE_WRAP ends its row; a separator that does lies across under
    // the row, its width its height) and leaves its child controls to the
    // owner, instead of wrapping the buttons itself.
    bool m_bWrapByStates = false;
    // The length the control gives a button in a row (a separator's is its
    // width), and the height of the rows.
    int ButtonLength(const TBBUTTON& b) const;
    int RowHeight() const;
    // Sets the wrap states that make nRows rows (one row for 1 or less).
    void WrapToRows(int nRows);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PaintWidget(const RECT& rcDirty) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Called before the control places buttons by their wrap states: the
    // owner's chance to set them for the bar's place and size.
    virtual void PrepareLayout() {}

private:
    friend class CToolBarCtrl;
    struct Label {
        CString text;
        CSize size{0, 0};
        bool right = false;
    };
    Label LabelOf(const TBBUTTON& b) const;
    int DropArrowWidth(const TBBUTTON& b) const;
    // Places the buttons in rows no longer than nWidth (-1: one row or,
    // vertically, one column); returns the size of the buttons.
    CSize WrapButtons(int nWidth, bool bVert, std::vector<CRect>* out) const;
    // Which buttons end a row no longer than nWidth (none for 0 or less).
    std::vector<bool> RowEnds(int nWidth) const;
    CSize PlaceByWrapStates(std::vector<CRect>* out) const;
    void PressButton(int index, CPoint point);
    void ShowHover(int index);
    void EndHover();
    mutable CToolBarCtrl m_ctrl{this};
    std::vector<CRect> m_rects;  // button rectangles, client coordinates
    std::unique_ptr<QImage> m_pStrip;
    int m_nPressed = -1;
    int m_nHover = -1;
    int m_nFixedHeight = 0;
    bool m_bWrapVert = false;
    int m_nWrapWidth = -1;
};
