// The options sheet: one page per group of system options, or one page
// alone for a caller that names it. The sheet reopens on the page that was
// active when it last closed (only when it shows more than one page).
#pragma once
#include <memory>

#include "platform/win/propsheet.h"

class CAutoSavePage;

class COptionSheet : public CPropertySheet {
public:
    // Page selectors: 0 all pages, else the category of one page (5 the
    // automatic save, 7 the link lines...).
    static constexpr int kAllPages = 0;
    static constexpr int kAutoSavePages = 5;
    static constexpr int kLinkLinePages = 7;

    COptionSheet(LPCTSTR caption, CWnd* pParent, UINT firstPage, int selector);
    ~COptionSheet() override;

    int m_nSelector = 0;

protected:
    void OnDestroy() override;

    std::unique_ptr<CAutoSavePage> m_pAutoSavePage;
};
