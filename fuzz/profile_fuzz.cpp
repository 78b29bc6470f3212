// Reads arbitrary bytes as a profile (the program's settings file, which the
// user may edit by hand). Whatever the text, it must read the same after the
// program wrote it back: every section keeps its name and every key its
// value, and a second rewrite changes nothing. Then a setting is written
// into every section and must read back as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/profile.h"

namespace {
bool SameSettings(const CProfileStore& a, const CProfileStore& b) {
    const auto names = a.SectionNames();
    if (names != b.SectionNames()) return false;
    for (const CString& name : names)
        if (a.SectionEntries(name) != b.SectionEntries(name)) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CProfileStore store;
    store.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = store.Serialize();
    CProfileStore again;
    again.Parse(written);
    if (!SameSettings(store, again) || again.Serialize() != written) __builtin_trap();

    for (const CString& name : store.SectionNames()) {
        store.SetValue(name, "FuzzKey", "1");
        CString value;
        if (!store.Lookup(name, "FuzzKey", value) || value != "1") __builtin_trap();
    }
    CProfileStore third;
    third.Parse(store.Serialize());
    if (!SameSettings(store, third)) __builtin_trap();
    return 0;
}
