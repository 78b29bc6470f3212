// The print order dialog "设定打印次序": the printed items of a design sheet
// with their order numbers in a grid; the user clicks them in the wanted
// sequence. "排序" shows the grid in number order, "重新设定" starts the
// numbering again from 1. The caller fills the list before the dialog runs
// and reads the numbers back after OK.
#pragma once
#include "platform/win/dialogs/dialog.h"
#include "ui/print/printorderlist.h"

class CPrintOrderDlg : public CDialog {
public:
    static constexpr UINT IDD = 139;
    enum : int { kIdList = 1004, kIdRestart = 1085, kIdSort = 1001 };

    explicit CPrintOrderDlg(CWnd* pParent = nullptr);

    CPrintOrderList m_list;

    void OnSort();
    void OnRestart();

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()
};
