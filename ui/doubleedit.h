// The numeric edit of property pages: two decimals, -99.99 to 999.99 unless
// told otherwise, refusing out-of-range text when the user leaves it.
#pragma once
#include "ui/basedialog.h"

class CDoubleEdit : public CGeneralEditDlg {
public:
    static constexpr double kDefaultMinimum = -99.99;
    static constexpr double kDefaultMaximum = 999.99;
    static constexpr int kDefaultDecimals = 2;

    CDoubleEdit() { SetLimits(kDefaultMinimum, kDefaultMaximum, kDefaultDecimals); }
    // The text as a double (0 when it is no number).
    double ParseValue() const { return GetWindowDouble(const_cast<CDoubleEdit*>(this)); }
};

// Enables (1) or disables (0) a page's size, position and rotation edits
// (1103 to 1109) and its mirror boxes 1000 and 1001.
void EnablePositionSizeEdits(CWnd* page, int enable);
