#include "ui/optionsheet.h"

#include "platform/win/winapp.h"
#include "ui/autosavepage.h"

namespace {
constexpr const char* kSheetSection = "SECTION_SHEET_COMMON_PARA";
constexpr const char* kStartPageKey = "OptionSheet_nStartPage";
}  // namespace

COptionSheet::COptionSheet(LPCTSTR caption, CWnd* pParent, UINT firstPage, int selector)
    : CPropertySheet(caption, pParent, firstPage),
      m_nSelector(selector),
      m_pAutoSavePage(std::make_unique<CAutoSavePage>()) {
    if (selector == kAllPages || selector == kAutoSavePages) AddPage(m_pAutoSavePage.get());
    if (GetPageCount() > 1) {
        CWinApp* app = AfxGetApp();
        const int start = app ? static_cast<int>(app->GetProfileInt(kSheetSection, kStartPageKey, 0)) : 0;
        m_psh.nStartPage = start >= 0 && start < GetPageCount() ? static_cast<UINT>(start) : 0;
    }
}

COptionSheet::~COptionSheet() = default;

void COptionSheet::OnDestroy() {
    if (GetPageCount() > 1)
        if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSheetSection, kStartPageKey, GetActiveIndex());
    CPropertySheet::OnDestroy();
}
