#include "ui/printpagetp2.h"

IMPLEMENT_DYNCREATE(CPrintPageTP2, CPropertyPage)

CPrintPageTP2::CPrintPageTP2() : CBasePage(IDD) {}
