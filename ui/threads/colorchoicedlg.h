// The colour choice dialog (232): the design's thread colours in an
// owner-drawn report list whose rows paint a swatch of the colour written
// in their text, for the colour of an inserted colour change.
#pragma once
#include "platform/win/dialogs/dialog.h"
#include "ui/threads/colorlistctrl.h"

class CChangeColorDlg : public CDialog {
public:
    static constexpr UINT IDD = 232;
    static constexpr int kIdList = 1130;

    explicit CChangeColorDlg(CWnd* pParent = nullptr);

    // "RGB(" r "," g "," b ")" in decimal, without blanks.
    static CString FormatRGBText(COLORREF colour);

    int m_nSelection = 0;                // in: the row selected first; out: the chosen row, -1 none
    const COLORREF* m_pColors = nullptr; // the caller's colour table
    int m_nCount = 0;
    CColorCellListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
