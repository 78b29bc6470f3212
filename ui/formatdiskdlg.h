// The format-embroidery-disk dialog (314): the user picks a drive, one of
// the machine disk file systems or an MS-DOS disk, a capacity and quick or
// full formatting; the dialog formats the disk and reports the result.
// Run modally with no parent by the view's command 33001.
#pragma once
#include "platform/win/dialog.h"

class CFormatDiskDlg : public CDialog {
public:
    static constexpr UINT IDD = 314;
    explicit CFormatDiskDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}
};
