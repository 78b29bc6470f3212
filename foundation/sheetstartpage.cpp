#include "foundation/sheetstartpage.h"

#include "foundation/profileaccess.h"

namespace {
constexpr char kSheetSection[] = "SECTION_SHEET_COMMON_PARA";
}

int StoredSheetStartPage(const char* key, int pageCount) {
    const int page = CProfileAccess().GetProfileIntText(kSheetSection, key, 0);
    return page >= 0 && page < pageCount ? page : 0;
}

void StoreSheetStartPage(const char* key, int page) {
    // A sheet is closed by the user, so start-up is long over.
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    profile.WriteProfileIntText(kSheetSection, key, page);
}
