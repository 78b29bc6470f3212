// CDialog: a window built from a dialog template, with its controls in
// tab order, the dialog keys (Tab, Enter, Esc) and data exchange. Modal
// dialogs run a loop that a test driver can answer; modeless ones end with
// DestroyWindow.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cwnd.h"
#include "platform/win/dialogs/dlgtemplate.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // -1 when the template is missing or malformed.
    virtual INT_PTR DoModal();
    // Modeless; FALSE when the template is missing or malformed.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX) {}

    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    CSize BaseUnits() const { return m_baseUnits; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    // Makes a control in place of the one with its id: same rectangle,
    // style, text and tab place (DDX_Control and SubclassDlgItem).
    static BOOL ReplaceDlgItem(CWnd* pNew, UINT nID, CWnd* pParent);

    DECLARE_MESSAGE_MAP()

protected:
    // Builds the window and its controls from the template, then runs
    // WM_INITDIALOG. bChild makes a child window of the parent (pages and
    // templates inside other windows).
    BOOL CreateFromTemplate(const stitchora::win::DialogTemplate& t, CWnd* pParent, bool bChild, CPoint origin);
    // Runs a template as a modal dialog over its parent or the main window.
    INT_PTR DoModalTemplate(const stitchora::win::DialogTemplate& t);
    QWidget* CreateWidget(QWidget* parent) override;
    // The template DoModal builds from (property sheets make their own).
    virtual BOOL LoadTemplate(stitchora::win::DialogTemplate& t);
    void OnClose() override;
    // The dialog keys for a key press on a control of this dialog.
    BOOL IsDialogMessage(MSG* pMsg);
    // bOuter: this dialog ends on Enter and Esc (not a dialog inside another).
    BOOL DialogKey(MSG* pMsg, bool bOuter);
    // Alt+letter (or a letter where the focus takes no characters) acts on
    // the control whose text marks that letter with '&'.
    bool IsMnemonicKey(UINT vk, UINT code) const;
    // The tab stop after (or before) the control holding pFrom.
    CWnd* NextTabStop(CWnd* pFrom, bool bBack);
    BOOL Mnemonic(UINT vk);
    void PressButton(UINT nID);

    bool m_bModal = false;
    bool m_bInitDone = false;
    UINT m_nDefID = IDOK;
    CSize m_baseUnits;
    stitchora::win::DialogTemplate m_template;
    std::vector<std::unique_ptr<CWnd>> m_ownedControls;
};

// A window of a template's control kind (CButton, CEdit...), owned by the
// caller.
std::unique_ptr<CWnd> CreateControlOfKind(stitchora::win::ControlKind kind);
