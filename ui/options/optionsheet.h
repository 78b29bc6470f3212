// The options sheet: one page per group of system options, or one page
// alone for a caller that names it. The sheet reopens on the page that was
// active when it last closed (only when it shows more than one page).
#pragma once
#include <memory>

#include "platform/win/dialogs/propsheet.h"

class CAutoSavePage;
class COptionPage;
class COptionSnapPage;
class COptionHitPage;
class CMonitorPage;
class COptionLinkPage;
class COptionIOPage;
class COptionEmbPage;
class COptionPunchPage;
class COptionGraphPage;
class COptionInitPage;
class CShortCutPage;

class COptionSheet : public CPropertySheet {
public:
    // Page selectors: 0 all pages, else the category of one page (5 the
    // automatic save, 7 the link lines, 8 embroidery and punching...).
    static constexpr int kAllPages = 0;
    static constexpr int kGeneralPages = 1;
    static constexpr int kHitPages = 3;
    static constexpr int kSnapPages = 4;
    static constexpr int kAutoSavePages = 5;
    static constexpr int kMonitorPages = 6;
    static constexpr int kLinkLinePages = 7;
    static constexpr int kEmbroideryPages = 8;
    static constexpr int kIOPages = 9;
    static constexpr int kGraphPages = 10;
    static constexpr int kInitPages = 12;
    static constexpr int kShortcutPages = 14;

    COptionSheet(LPCTSTR caption, CWnd* pParent, UINT firstPage, int selector);
    ~COptionSheet() override;

    int m_nSelector = 0;

    std::unique_ptr<COptionPage> m_pGeneralPage;
    std::unique_ptr<COptionSnapPage> m_pSnapPage;
    std::unique_ptr<COptionHitPage> m_pHitPage;
    std::unique_ptr<CAutoSavePage> m_pAutoSavePage;
    std::unique_ptr<CMonitorPage> m_pMonitorPage;
    std::unique_ptr<COptionLinkPage> m_pLinkPage;
    std::unique_ptr<COptionIOPage> m_pIOPage;
    std::unique_ptr<COptionEmbPage> m_pEmbPage;
    std::unique_ptr<COptionPunchPage> m_pPunchPage;
    std::unique_ptr<COptionGraphPage> m_pGraphPage;
    std::unique_ptr<COptionInitPage> m_pInitPage;
    std::unique_ptr<CShortCutPage> m_pShortcutPage;

protected:
    void OnDestroy() override;
};
