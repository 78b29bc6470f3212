#include "ui/printoptionpage.h"

IMPLEMENT_DYNCREATE(CPrintOptionPage, CPropertyPage)

CPrintOptionPage::CPrintOptionPage() : CBasePage(IDD) {}
