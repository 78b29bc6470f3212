#include "platform/win/sessionbus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QGuiApplication>
#include <cstdlib>
#include <string>
#include <string_view>

namespace stitchora::win {

namespace {

bool Set(const char* s) { return s && *s; }

bool IsExecutableFile(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

// The way execvp searches: every PATH entry, an empty one meaning the
// current folder.
bool OnPath(const char* path, std::string_view program) {
    if (!Set(path)) return false;
    std::string_view rest(path);
    for (;;) {
        const size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        if (folder.empty()) folder = ".";
        if (IsExecutableFile(folder + "/" + std::string(program))) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

bool SessionBusReachable(const char* address, const char* runtimeDir, const char* path) {
    if (Set(address)) return true;
    if (Set(runtimeDir)) {
        struct stat st {};
        if (::stat((std::string(runtimeDir) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return true;
    }
    return IsExecutableFile("/usr/bin/dbus-launch") || OnPath(path, "dbus-launch");
}

void SettleUnreachableSessionBus() {
    static constexpr char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";
    if (!qGuiApp ||
        SessionBusReachable(std::getenv(kAddress), std::getenv("XDG_RUNTIME_DIR"), std::getenv("PATH")))
        return;
    // An address of a kind libdbus does not know fails without starting
    // anything; Qt keeps the failed connection and does not try again.
    ::setenv(kAddress, "disabled:", 1);
    QAccessible::isActive();
    ::unsetenv(kAddress);
}

}  // namespace stitchora::win
