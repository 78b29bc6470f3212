// The print sheet's options page: which design facts and texts a design
// sheet prints and in which order. For now the page is empty.
#pragma once
#include "ui/basepage.h"

class CPrintOptionPage : public CBasePage {
    DECLARE_DYNCREATE(CPrintOptionPage)
public:
    static constexpr UINT IDD = 274;
    CPrintOptionPage();
};
