// The insert-function-code dialog (231): the codes the document's machine
// kind offers, the machine kind with its data format, and a note on codes
// the format filters out or the system inserts by itself.
#pragma once
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CInsertFunctionCodeDlg : public CDialog {
public:
    static constexpr UINT IDD = 231;
    static constexpr int kIdCodes = 1057;
    static constexpr int kIdMachine = 1260;
    static constexpr int kIdNote = 1007;

    explicit CInsertFunctionCodeDlg(CWnd* pParent = nullptr);

    const std::vector<CString>* m_pNames = nullptr;  // the code names in list order
    const BYTE* m_pCodes = nullptr;                  // one code per name
    int m_nMachineKind = -1;
    int m_nIndex = -1;  // the selected code, -1 none
    CComboBox m_comboMachine;
    CListBox m_listCodes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelChangeCode();
    DECLARE_MESSAGE_MAP()

private:
    // The note on the code at the selected index for the document's output.
    void ShowNote();
};
