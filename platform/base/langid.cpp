/*
 * Picks a language identifier by matching the start of the locale name found in the environment,
 * and tells whether an identifier is Chinese.
 */
#include "platform/base/langid.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {
const char* LocaleName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

bool StartsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }
}  // namespace

WORD GetSystemDefaultLangID() {
    const char* name = LocaleName();
    if (StartsWith(name, "zh_TW")) return 0x0404;
    if (StartsWith(name, "zh_HK")) return 0x0C04;
    if (StartsWith(name, "zh_SG")) return 0x1004;
    // Tested after the regional names, which also start with "zh": zh_CN.UTF-8 gets this far,
    // zh_TW.UTF-8 has already returned.
    if (StartsWith(name, "zh")) return 0x0804;
    if (StartsWith(name, "es")) return 0x0C0A;
    return 0x0409;
}

bool IsChineseLangID(WORD langId) {
    return langId == 1028 || langId == 2052 || langId == 3076 || langId == 4100;
}
