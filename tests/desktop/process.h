// The program as a process of its own on the suite's desktop, started as a
// person starts it, with per-user folders (profile, data, runtime) of the
// test's own. The program in the test's process (ProgramTest) makes what
// the process is given, a saved design for one, and then ends.
#pragma once
#include "tests/desktop/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {

class ProcessTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        title = static_cast<const char*>(g_strAppTitle);
        // Short: the instance's socket path must fit its address.
        home = std::filesystem::temp_directory_path() / ("sdq" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        for (const char* sub : {"config/Stitchora", "data", "runtime"}) std::filesystem::create_directories(home / sub);
        std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    void TearDown() override {
        if (pid > 0) desktop::Kill(pid);
        ProgramTest::TearDown();
        std::error_code ec;
        if (!home.empty()) std::filesystem::remove_all(home, ec);
    }
    // The new design of the start, saved; the program in the test's
    // process then ends, leaving the desktop to the program's own process.
    std::string SavedDesign() {
        const std::string path = (dir / "reopened.HVD").string();
        CDocTemplate* tmpl = app->GetFirstDocTemplate();
        EXPECT_EQ(tmpl->Documents().size(), 1u);
        EXPECT_TRUE(tmpl->Documents().front()->OnSaveDocument(path.c_str()));
        EndProgram();
        return path;
    }
    std::string ProcessProfile() const { return (home / "config" / "Stitchora" / "Stitchora.ini").string(); }
    void Start(const std::string& log, const std::vector<std::string>& args = {}) {
        pid = desktop::StartProgram(args,
                                    {"XDG_CONFIG_HOME=" + (home / "config").string(),
                                     "XDG_DATA_HOME=" + (home / "data").string(),
                                     "XDG_RUNTIME_DIR=" + (home / "runtime").string()},
                                    log);
        ASSERT_GT(pid, 0);
    }
    // Whether the process has ended; how it ended goes into `ended`.
    bool Ended() {
        int status = 0;
        if (pid <= 0) return true;
        if (::waitpid(pid, &status, WNOHANG) != pid) return false;
        ended = "the program ended (wait status " + std::to_string(status) + ")";
        endStatus = status;
        pid = -1;
        return true;
    }
    // The process's main window, once the window manager has it.
    bool WaitForMainWindow(desktop::ManagedWindow* found = nullptr, const std::string& part = std::string()) {
        return desktop::WaitUntil(
            [&] {
                for (const desktop::ManagedWindow& m : desktop::ManagedWindows())
                    if (m.pid == pid && m.title.find(title) != std::string::npos &&
                        m.title.find(part) != std::string::npos) {
                        if (found) *found = m;
                        return true;
                    }
                return Ended();
            },
            90000) &&
               pid > 0;
    }
    // Whether the process ended by itself within the time, with status 0.
    void ExpectEnds(int ms, const std::string& shot) {
        int status = 0;
        if (!desktop::WaitForExit(pid, ms, &status)) {
            desktop::Screenshot(shot);
            ADD_FAILURE() << "the program is still running " << ms / 1000 << " s later (see " << shot << ".png)";
            desktop::Kill(pid);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        }
        pid = -1;
    }

    std::string title;
    std::string ended;  // how the process ended while waited for
    int endStatus = -1;  // its wait status
    std::filesystem::path home;
    pid_t pid = -1;
};

}  // namespace desktoptest
