// The two-line message dialog (141): two centred lines of text with OK and
// Cancel; the caller goes on only after OK.
#pragma once
#include "platform/win/dialogs/dialog.h"

class CNotFoundDlg : public CDialog {
public:
    static constexpr UINT IDD = 141;
    static constexpr int kIdFirstLine = 1147;
    static constexpr int kIdSecondLine = 1050;

    explicit CNotFoundDlg(CWnd* pParent = nullptr);

    CString m_strFirst = "mmmmm";
    CString m_strSecond;

    // Runs the dialog with the two lines; true when it ends with OK.
    static bool Ask(CWnd* pParent, const CString& first, const CString& second);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
