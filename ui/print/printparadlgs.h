// Named print layouts: up to 99 whole print-parameter records kept under
// names of the user's own, each in an INI file of its own in the user's
// "PrintPara" folder, listed in the order of saving in "PrintParaNames.ini".
// The print sheet's "布局另存为..." saves its working copy through the save
// dialog; "载入自定义布局..." lists the names, and the chosen one is loaded
// into the working copy or deleted through the choice dialog.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/win/dialogs/dialog.h"

class CPrintSheet;

namespace printparaset {
constexpr int kMaxSets = 99;
constexpr const char* kListSection = "PrintPara_NameList";
constexpr const char* kCountKey = "PrintParaNumber";

// The path of the name list in the user's set folder.
CString NameListPath();
// The key of entry n (1-based): "PrintPara_" + n.
CString EntryKey(int n);
// Whether a name may name a set: not empty, none of the ten characters a
// file name cannot hold, and its file stays inside the set folder. Names
// read back from the list pass the same check before they are shown,
// loaded or deleted.
bool IsAcceptableName(const CString& name);
// The set file of an acceptable name; false (path empty) otherwise.
bool SetFilePath(const CString& name, CString& path);
// Creates the list with a count of 0 when it is missing; true when it
// had to be created.
bool EnsureNameList(const CString& listPath);
// The effective list: entries 1 up to the stored count (at most 99),
// ending at the first empty one.
std::vector<CString> ReadNames(const CString& listPath);
// The refusal text of a name holding one of the ten characters.
CString RefusedNameText();
}  // namespace printparaset

// Saves the sheet's working copy under a new name (dialog 404).
class CPrintParaSaveDlg : public CDialog {
public:
    static constexpr UINT IDD = 404;
    static constexpr int kIdName = 5167;
    static constexpr int kIdPrompt = 1272;

    explicit CPrintParaSaveDlg(CPrintSheet* pSheet);

    CPrintSheet* m_pSheet;
    CString m_strName;  // the new name, empty at the start

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Loads the chosen set into the sheet's working copy, or deletes it
// (dialog 405).
class CPrintParaSelectDlg : public CDialog {
public:
    static constexpr UINT IDD = 405;
    static constexpr int kIdPrompt = 5173;
    static constexpr int kIdName = 5174;
    static constexpr int kIdLoad = 5175;
    static constexpr int kIdDelete = 5171;

    CPrintParaSelectDlg(CPrintSheet* pSheet, const CString& name);

    CPrintSheet* m_pSheet;
    CString m_strName;
    int m_bLoad = 1;
    int m_bDelete = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLoadChosen();
    void OnDeleteChosen();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSet();
    void DeleteSet();
};
