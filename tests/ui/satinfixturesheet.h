// A satin sheet for the tests of the satin pages until the satin's own sheet
// hosts them (the density-and-step page and the split-stitch page on one
// satin object), and the control helpers the column pages' tests share.
#pragma once
#include <string>
#include <vector>

#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/dialog_driver.h"
#include "ui/sheets/densitypages.h"
#include "ui/sheets/insertpage.h"
#include "ui/sheets/sheetframe.h"

namespace satinfixture {

// Hosts the density-and-step page and the split-stitch page on one object, using the row table
// that object sheets build their pages from. Each row says when a page belongs to the sheet, which
// member it is, and how it receives the object from the sheet's context. The inline helpers below
// read controls of whichever page is active, so a test can check it without repeating casts.
class CSatinFixtureSheet : public CObjectSheet {
public:
    CSatinFixtureSheet(CObject* object, int firstPage = 0) : CObjectSheet({2485, nullptr, true}, nullptr, {object, 1, 0}) {
        using R = SheetPageRow<CSatinFixtureSheet>;
        // Done in the constructor body because the rows hand out references to the page members,
        // which are built after the base class.
        AddPages<CSatinFixtureSheet>(
            *this, {R{PageWhen::Always, [](CSatinFixtureSheet& s) -> CPropertyPage& { return s.m_density; },
                      [](CSatinFixtureSheet& s, const SheetContext& c) { s.m_density.m_pObject = c.object; }},
                    R{PageWhen::Always, [](CSatinFixtureSheet& s) -> CPropertyPage& { return s.m_insert; },
                      [](CSatinFixtureSheet& s, const SheetContext& c) { s.m_insert.m_pObject = c.object; }}});
        // Only possible after AddPages. Index 0 is the density page and 1 the split-stitch page.
        SetActivePage(firstPage);
    }
    // The sheet refers to this page and the next one without copying them, so they live exactly as
    // long as it does.
    CSatinSpaStepPage m_density;
    CSatinInsertPage m_insert;
};

// The cast is unchecked, so pass the sheet's window and not a page.
inline CPropertyPage* ActivePage(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage(); }
inline bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// Any state other than unchecked counts as checked, including an undetermined one.
inline bool Checked(CWnd* page, int id) { return static_cast<CDialog*>(page)->IsDlgButtonChecked(id) != 0; }
inline std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
// Returns the texts in list order, so a test can compare index and text together.
inline std::vector<std::string> Items(CWnd* page, int id) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
    std::vector<std::string> items;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString s;
        combo->GetLBText(i, s);
        items.push_back(s.c_str());
    }
    return items;
}
inline std::string ComboText(CWnd* page, int id) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
    CString s;
    // With no selection the index is -1 and the result is an empty string.
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), s);
    return s.c_str();
}
using testsupport::ClickSpinArrow;

}  // namespace satinfixture
