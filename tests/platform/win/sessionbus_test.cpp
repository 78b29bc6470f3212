// When a session bus can be reached (so that Qt's accessibility bridge is
// left to connect as it always does), and that the start-up's shortcut for
// an unreachable bus leaves the environment as it found it.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/win/sessionbus.h"

namespace test_file_platform_win_sessionbus_test {

namespace {

namespace fs = std::filesystem;
using stitchora::win::SessionBusReachable;

class SessionBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("stitchora_sessionbus_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "bin");
        fs::create_directories(m_dir / "empty");
        fs::create_directories(m_dir / "runtime");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* sub) const { return (m_dir / sub).string(); }

    void MakeFile(const char* sub, fs::perms perms) const {
        std::ofstream(m_dir / sub) << "#!/bin/sh\n";
        fs::permissions(m_dir / sub, perms);
    }

    // A listening socket "bus" in the runtime folder, as a user's bus has.
    bool MakeBusSocket() const {
        const std::string path = Path("runtime/bus");
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() >= sizeof addr.sun_path) return false;
        std::strcpy(addr.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);  // the socket file stays
        return ok;
    }

    fs::path m_dir;
};

// libdbus runs /usr/bin/dbus-launch before it searches PATH: where that is
// installed every case can reach a bus.
bool SystemLauncher() { return ::access("/usr/bin/dbus-launch", X_OK) == 0; }

TEST_F(SessionBusTest, ReachableByAddressSocketOrLauncher) {
    MakeFile("bin/dbus-launch", fs::perms::owner_all);
    MakeFile("empty/dbus-launch-not", fs::perms::owner_all);
    const std::string empty = Path("empty");
    const std::string bin = Path("bin");
    const std::string both = empty + ":" + bin;
    const std::string runtime = Path("runtime");
    struct Case {
        const char* what;
        const char* address;
        const char* runtimeDir;
        const char* path;
        bool reachable;
    };
    const Case cases[] = {
        {"an address", "unix:path=/nonexistent/bus", nullptr, empty.c_str(), true},
        {"an address of any kind", "autolaunch:", runtime.c_str(), empty.c_str(), true},
        {"a launcher on PATH", nullptr, nullptr, bin.c_str(), true},
        {"a launcher in a later PATH entry", "", runtime.c_str(), both.c_str(), true},
        {"nothing", nullptr, nullptr, empty.c_str(), false},
        {"empty address, no PATH", "", runtime.c_str(), nullptr, false},
        {"empty runtime folder and PATH", nullptr, "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionBusReachable(c.address, c.runtimeDir, c.path), c.reachable || SystemLauncher()) << c.what;
}

TEST_F(SessionBusTest, LauncherMustBeAnExecutableFile) {
    if (SystemLauncher()) GTEST_SKIP() << "/usr/bin/dbus-launch is installed";
    // Not executable, and a folder of that name: execvp would pass both by.
    MakeFile("bin/dbus-launch", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(m_dir / "empty" / "dbus-launch");
    const std::string path = Path("bin") + ":" + Path("empty");
    EXPECT_FALSE(SessionBusReachable(nullptr, nullptr, path.c_str()));
}

TEST_F(SessionBusTest, UserBusSocketInRuntimeFolder) {
    if (SystemLauncher()) GTEST_SKIP() << "/usr/bin/dbus-launch is installed";
    const std::string runtime = Path("runtime");
    const std::string empty = Path("empty");
    // A plain file named "bus" is no bus.
    MakeFile("runtime/bus", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(SessionBusReachable(nullptr, runtime.c_str(), empty.c_str()));
    fs::remove(m_dir / "runtime" / "bus");
    ASSERT_TRUE(MakeBusSocket());
    EXPECT_TRUE(SessionBusReachable(nullptr, runtime.c_str(), empty.c_str()));
    EXPECT_FALSE(SessionBusReachable(nullptr, empty.c_str(), empty.c_str()));
}

// The shortcut changes the environment only for Qt's one attempt: programs
// the user starts later get the environment the program was started with.
TEST_F(SessionBusTest, SettlingLeavesTheEnvironmentAsItWas) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    const auto address = saved("DBUS_SESSION_BUS_ADDRESS");
    const auto path = saved("PATH");
    const auto runtime = saved("XDG_RUNTIME_DIR");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("PATH", Path("empty").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", Path("runtime").c_str(), 1);
    stitchora::win::SettleUnreachableSessionBus();
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    stitchora::win::SettleUnreachableSessionBus();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/nonexistent/bus");
    restore("DBUS_SESSION_BUS_ADDRESS", address);
    restore("PATH", path);
    restore("XDG_RUNTIME_DIR", runtime);
}

}  // namespace

}  // namespace test_file_platform_win_sessionbus_test
