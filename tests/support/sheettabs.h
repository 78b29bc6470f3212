// The tab texts of a property sheet, as a person reads them along its top.
#pragma once
#include <string>
#include <vector>

#include "platform/win/dialogs/propsheet.h"

namespace testsupport {

inline std::vector<std::string> SheetTabs(const CPropertySheet& sheet) {
    std::vector<std::string> tabs;
    for (int i = 0; i < sheet.GetPageCount(); ++i) tabs.push_back(sheet.GetPage(i)->GetTabText().c_str());
    return tabs;
}

inline std::vector<std::string> SheetTabs(const CPropertySheet* sheet) { return SheetTabs(*sheet); }

// A sheet as the modal driver hands it over.
inline std::vector<std::string> SheetTabs(CWnd* window) { return SheetTabs(*static_cast<CPropertySheet*>(window)); }

}  // namespace testsupport
