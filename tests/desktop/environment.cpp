// The suite's desktop and its one Qt application on it. The desktop starts
// first, so that the application connects to it; the per-user folders are
// private to the run, so that nothing reads or writes the user's own
// profile, and the program's single-instance lock is the suite's alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/desktop/desktop.h"

namespace test_file_desktop_environment {

namespace {

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("stitchora_desktop_" + std::to_string(::getpid()));
        for (const char* sub : {"config", "data", "runtime"}) std::filesystem::create_directories(m_dir / sub);
        std::filesystem::permissions(m_dir / "runtime", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_dir / "runtime").c_str(), 1);
        std::string failure;
        if (!desktop::Start(failure)) FAIL() << "no desktop for the tests: " << failure;
        AnnounceInputMethod();
        // The suite runs beside the offscreen ones, whose platform the test
        // command sets for all.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override {
        if (m_app) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            m_app.reset();
        }
        desktop::Stop();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    // Run with ibus for the input method (QT_IM_MODULE=ibus, IBUS_ADDRESS
    // and IBUS_DAEMON_PID of a running ibus-daemon), the application finds
    // the daemon as ibus clients do: through the file for the suite's
    // display in the (private) configuration folder.
    void AnnounceInputMethod() {
        const char* module = std::getenv("QT_IM_MODULE");
        const char* address = std::getenv("IBUS_ADDRESS");
        const char* pid = std::getenv("IBUS_DAEMON_PID");
        if (!module || std::string(module) != "ibus" || !address || !pid) return;
        std::string machine;
        std::ifstream("/etc/machine-id") >> machine;
        const std::string display = desktop::Display();
        const std::string number = display.substr(display.find(':') + 1, display.find('.') - display.find(':') - 1);
        const std::filesystem::path bus = m_dir / "config" / "ibus" / "bus";
        std::filesystem::create_directories(bus);
        std::ofstream(bus / (machine + "-unix-" + number)) << "IBUS_ADDRESS=" << address << "\nIBUS_DAEMON_PID=" << pid
                                                             << "\n";
    }

    int m_argc = 1;
    char m_name[16] = "test_desktop";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
    std::filesystem::path m_dir;
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

}  // namespace

}  // namespace test_file_desktop_environment
