// The program's toolbar: a toolbar whose buttons the user rearranges in the
// customise dialog (with a choice of text labels and icon size), whose
// arrangement and both choices outlive the session in the profile, and
// whose right-click menu lists the main window's toolbars.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/win/bars/toolbar.h"

class CCustomizeDialog;
class CComboBox;
class CStatic;

class CToolBarEx : public CToolBar {
public:
    // One button the bar can show: its description, its label and whether
    // it is on the bar in the start-up arrangement (which Reset restores).
    struct ButtonRecord {
        TBBUTTON button;
        CString text;
        int inDefaultSet = 0;
    };
    enum : int { kTextLabels = 0, kTextOnRight = 1, kNoTextLabels = 2 };
    enum : int { kSmallIcons = 0, kLargeIcons = 1 };
    static constexpr UINT kCustomizeCommand = 255;  // "&Customize..." in the bar's menu
    static constexpr SIZE kSmallImage{16, 15};
    static constexpr SIZE kLargeImage{24, 24};

    CToolBarEx();
    ~CToolBarEx() override;

    // The toolbar resource's buttons and pictures; the pictures are the
    // ones the icon size rebuilds.
    BOOL LoadToolBar(UINT nIDResource);
    // Takes the bitmap resource as the button pictures; 0 when it is missing.
    int LoadBitmapResource(UINT nID);
    // Sets the buttons, 0 ids being separators (the others take the
    // pictures in order); 0 for an empty or impossible list.
    int SetButtonsEx(const UINT* ids, int count);
    // Remembers the bitmap resource the icon size rebuilds from; false when
    // it does not exist.
    BOOL SetBitmapResource(UINT nID);

    // The records of the buttons on the bar, then the extra ones offered in
    // the customise dialog; names the bar's profile place and sets no
    // labels and small icons (without relayout).
    void InitButtons(const std::vector<ButtonRecord>& extra = {});
    // Marks the records whose command is on the bar (and separators) as the
    // default set.
    void UpdateDefaultSet();
    // What the main window calls after making the bar: records, default
    // set, and the arrangement saved last time.
    void InitCustomisation();
    // The arrangement and both options into / out of the profile; nothing
    // for a bar that has no profile place. Restoring changes nothing when
    // what is stored is not whole.
    void SaveState();
    BOOL RestoreState();

    void SetTextOptions(int option, BOOL relayout = TRUE);
    void SetIconOptions(int option, BOOL relayout = TRUE);
    int GetTextOptions() const { return m_nTextOptions; }
    int GetIconOptions() const { return m_nIconOptions; }
    // Runs the customise dialog for the bar (saves the arrangement after).
    void Customize();
    // Whether a button shows its label beside it under "Selective Text on
    // Right": every button here.
    virtual BOOL HasButtonText(UINT nCommand) const { return TRUE; }
    // Replaces the bar's button at index when its description differs;
    // false when nothing changed.
    BOOL UpdateButton(int nIndex, const TBBUTTON& button);

    const std::vector<ButtonRecord>& GetRecords() const { return m_records; }
    // The profile section of the bar's state ("DrawingBarSet00001-Bar%d"),
    // empty when the bar has none.
    CString GetStateSection() const;
    // Whether a right click on the bar shows the bar's own menu (rather
    // than the main window's bar menu).
    virtual BOOL HasOwnContextMenu() const { return TRUE; }
    // The bar's right-click menu at a screen point.
    void ShowContextMenu(CPoint screen);
    // The customise dialog open now, null when none.
    static CCustomizeDialog* GetOpenCustomizeDialog();

    // Child controls hide, and their places take no room, while the bar is
    // docked upright; 0 keeps them in every place.
    int m_bHideControls = 1;

    // The layout: the bar wraps its buttons into rows for its dock and
    // drag size itself; a separator whose command is a child window's id
    // holds that window (a control placeholder).
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    // Docked along a side too short for it, the bar wraps its buttons into
    // more rows (across the top or the bottom) or more columns (upright)
    // until they fit the room, so that every button stays in reach.
    CSize CalcDockedLayout(int nRoom, BOOL bHorz) override;
    void SetDockRoom(int nRoom) override;
    // The common-control version the bars lay out for, read once when the
    // first bar's window is made (0 before).
    static DWORD GetLayoutVersion();
    // A separator ending its row that holds no child control: no width,
    // and a height that hangs on the common-control version.
    static CSize WrappedSeparatorSize(CSize item, DWORD version);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void PrepareLayout() override;
    // After the toolbar's own painting the control placeholders show the
    // face colour under their controls.
    void PaintWidget(const RECT& rcDirty) override;

private:
    // The layout on a copy of the button descriptions.
    using Buttons = std::vector<TBBUTTON>;
    bool IsPlaceholder(const TBBUTTON& b) const { return (b.fsStyle & TBSTYLE_SEP) && b.idCommand != 0; }
    CSize ButtonSize(const Buttons& data, size_t index, bool vertical) const;
    CSize RowsSize(const Buttons& data, bool vertical) const;
    int WrapAt(Buttons& data, int width, bool vertical) const;
    void SizeTo(Buttons& data, int length, bool byHeight, bool vertical) const;
    // room: the dock's room for the bar, -1 for the one it gave last.
    CSize CalcLayout(DWORD mode, int length = -1, int room = -1);
    void FitDockRoom(Buttons& data, int room, bool alongX, bool vertical) const;
    void Commit(Buttons& data);
    bool m_bInLayout = false;  // a layout is being written back
    int m_nRowHeight = 0;      // the control's row height during a layout

    int StringIndexOf(const CString& text);
    int ImageCount() const;
    void Reset();
    void ApplyLayout(BOOL relayout);
    void NoteNativeSize();

    std::map<std::string, int> m_stringIndex;  // label -> the control's string index
    int m_nTextOptions = -1;
    int m_nIconOptions = -1;
    int m_nImageCount = 0;
    UINT m_nBitmapId = 0;
    CSize m_sizePadding{7, 7};  // a button is its image plus this
    CSize m_sizeNative{16, 15};  // the images' size in the bitmap resource
    int m_nRestoredText = -1;    // the options read by the restore under way
    int m_nRestoredIcon = -1;
    CString m_strSubKey;
    CString m_strValueName = "Customize";
    COLORREF m_clrHighlight = 0, m_clrShadow = 0, m_clrFace = 0;
    std::vector<ButtonRecord> m_records;
};

// The customise dialog's two choices, under the platform's customise
// dialog: a panel with "Te&xt options:" and "Ico&n options:" and their
// drop-down lists. A text option applies at once; the icon option when the
// dialog closes.
class CCustomizeDialog : public CWnd {
public:
    static constexpr UINT kIdTextOptions = 1000;
    static constexpr UINT kIdIconOptions = 1001;

    CCustomizeDialog(CToolBarEx* bar, int textOptions, int iconOptions);
    ~CCustomizeDialog() override;

    // Adds the panel to the customise dialog's window and grows it.
    BOOL Attach(CWnd* dialog);
    // Shows the options in the two lists.
    void SetTextOptions(int option);
    void SetIconOptions(int option);

    CToolBarEx* m_pToolBar;
    int m_nTextOptions;
    int m_nIconOptions;
    CWnd* m_pDialog = nullptr;
    std::unique_ptr<CStatic> m_labelText, m_labelIcon;
    std::unique_ptr<CComboBox> m_comboText, m_comboIcon;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
