// The motif-name dialog (746, "自定义小花样名称"): one edit for the name a
// new motif carries in the motif clipboard.
#pragma once
#include "platform/base/cstring.h"
#include "platform/win/dialogs/dialog.h"

class CMotifNameDlg : public CDialog {
public:
    static constexpr UINT IDD = 746;
    static constexpr int kIdName = 5282;

    explicit CMotifNameDlg(CWnd* pParent = nullptr);

    // The entered name after OK; empty when the dialog opens.
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
