// The save dialog of a letter (278, "存入挨针字母库"): the letter, the
// library it goes into (typed, or chosen from the libraries found), the
// reference point, height and width in mm with the letter's own height and
// width beside them, and the letter spacing in percent. The caller's values
// are the proposals; after OK they hold what the user confirmed.
#pragma once
#include "lettering/fontlib.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"

class CWord;

class CSaveLetterDlg : public CDialog {
public:
    static constexpr UINT IDD = 278;
    CSaveLetterDlg(const CWord& cell, SaveLetterValues& values, CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLibraryChosen();
    DECLARE_MESSAGE_MAP()

private:
    const CWord& m_cell;
    SaveLetterValues& m_values;
    CString m_strLetter;
    CString m_strLibrary;
};

// Installs the dialog as the lettering's save dialog unless one is there.
void UseSaveLetterDialog();
