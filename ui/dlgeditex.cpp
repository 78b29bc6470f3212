#include "ui/dlgeditex.h"

#include <cstdio>

void CDlgEditEx::SetValue(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", m_nDecimals, value);
    SetWindowText(text);
}
