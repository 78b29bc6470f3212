// The loose-thread colours in the profile section "LOOSE_THREAD_COLOR".
#include "foundation/colors.h"
#include "foundation/profileaccess.h"

namespace {

// Both directions share this list. It holds addresses inside g_LooseThreadColor, so a read stores
// straight into the live colours.
ProfileItems LooseThreadItems() {
    constexpr const char* kSection = "LOOSE_THREAD_COLOR";
    ProfileItems items = {{kSection, "mode", &g_LooseThreadColor.mode},
                          {kSection, "uniqueCol", &g_LooseThreadColor.uniqueCol}};
    // The index is space-padded to three places, so entry 7 is keyed "g_LooseThreadColor.userlist[
    // 7]"; other padding would miss colours already stored.
    for (int i = 0; i < COutlinePenSet::kColors; ++i)
        items.push_back({kSection, IndexedKey("g_LooseThreadColor.userlist[%3d]", i), &g_LooseThreadColor.userlist[i]});
    return items;
}

}  // namespace

void LoadLooseThreadColors(CProfileAccess& app) {
    ReadProfileItems(app, LooseThreadItems());
    // The pens follow the colours read.
    g_LooseThreadColor.dirty = 1;
}

void SaveLooseThreadColors(CProfileAccess& app) { WriteProfileItems(app, LooseThreadItems()); }
