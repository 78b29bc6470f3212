#include "ui/options/optionsheet.h"

#include "foundation/sheetstartpage.h"
#include "ui/options/autosavepage.h"
#include "ui/options/optionpages.h"

namespace {
constexpr const char* kOptionStartPageKey = "OptionSheet_nStartPage";
}  // namespace

COptionSheet::COptionSheet(LPCTSTR caption, CWnd* pParent, UINT firstPage, int selector)
    : CPropertySheet(caption, pParent, firstPage),
      m_nSelector(selector),
      m_pGeneralPage(std::make_unique<COptionPage>()),
      m_pSnapPage(std::make_unique<COptionSnapPage>()),
      m_pHitPage(std::make_unique<COptionHitPage>()),
      m_pAutoSavePage(std::make_unique<CAutoSavePage>()),
      m_pMonitorPage(std::make_unique<CMonitorPage>()),
      m_pLinkPage(std::make_unique<COptionLinkPage>()),
      m_pIOPage(std::make_unique<COptionIOPage>()),
      m_pEmbPage(std::make_unique<COptionEmbPage>()),
      m_pPunchPage(std::make_unique<COptionPunchPage>()),
      m_pGraphPage(std::make_unique<COptionGraphPage>()),
      m_pInitPage(std::make_unique<COptionInitPage>()),
      m_pShortcutPage(std::make_unique<CShortCutPage>()) {
    struct Row {
        CPropertyPage* page;
        int selector;
    };
    const Row rows[] = {{m_pGeneralPage.get(), kGeneralPages}, {m_pSnapPage.get(), kSnapPages},
                        {m_pHitPage.get(), kHitPages},         {m_pAutoSavePage.get(), kAutoSavePages},
                        {m_pMonitorPage.get(), kMonitorPages}, {m_pLinkPage.get(), kLinkLinePages},
                        {m_pIOPage.get(), kIOPages},           {m_pEmbPage.get(), kEmbroideryPages},
                        {m_pPunchPage.get(), kEmbroideryPages}, {m_pGraphPage.get(), kGraphPages},
                        {m_pInitPage.get(), kInitPages},       {m_pShortcutPage.get(), kShortcutPages}};
    for (const Row& row : rows)
        if (selector == kAllPages || selector == row.selector) AddPage(row.page);
    // A selector that names no page shows them all.
    if (GetPageCount() == 0)
        for (const Row& row : rows) AddPage(row.page);
    if (GetPageCount() > 1) m_psh.nStartPage = static_cast<UINT>(StoredSheetStartPage(kOptionStartPageKey, GetPageCount()));
}

COptionSheet::~COptionSheet() = default;

void COptionSheet::OnDestroy() {
    if (GetPageCount() > 1) StoreSheetStartPage(kOptionStartPageKey, GetActiveIndex());
    CPropertySheet::OnDestroy();
}
