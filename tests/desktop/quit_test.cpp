// The program as a process of its own on the desktop: it ends when the user
// quits, whatever was opened and closed before, and a start is never lost
// to an earlier instance that does not answer.
#include "tests/desktop/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "document/drawingdoc.h"

namespace test_file_desktop_quit_test {

class ProgramProcessTest : public desktoptest::ProcessTest {
protected:
    // 文件 › 退出 from the keyboard: the menu opens with Alt+F and its last
    // item is the exit.
    void QuitFromFileMenu(const std::string& shot) {
        desktop::Key("alt+f");
        desktop::Pump(1500);
        desktop::Key("Up");
        desktop::Pump(300);
        desktop::Screenshot(shot);
        desktop::Key("Return");
    }
};

// The last design comes back at start; closed with Ctrl+F4, a new one made
// with Ctrl+N, then 文件 › 退出: the process ends.
TEST_F(ProgramProcessTest, QuitEndsAfterTheReopenedDesignIsClosedAndANewOneMade) {
    const std::string design = SavedDesign();
    WritePrivateProfileString("Recent File List", "File1", design.c_str(), ProcessProfile().c_str());
    Start("quit.log");
    desktop::ManagedWindow main;
    ASSERT_TRUE(WaitForMainWindow(&main)) << "the program did not start: " << ended << " (see quit.log)";
    // The reopened design is the one open design once start-up is through.
    desktop::Pump(3000);
    desktop::Screenshot("quit_1_reopened");
    desktop::Key("ctrl+F4");
    desktop::Pump(1500);
    desktop::Key("ctrl+n");
    ASSERT_TRUE(WaitForMainWindow(&main, "无标题")) << "Ctrl+N made no new design: " << ended << " (see quit.log)";
    desktop::Pump(500);
    desktop::Screenshot("quit_2_new_design");
    QuitFromFileMenu("quit_3_file_menu");
    ExpectEnds(30000, "quit_4_still_running");
}

// The design reopened at start fills the main window, and the window's
// title names it from the start, before anything else is done.
TEST_F(ProgramProcessTest, TheReopenedDesignIsNamedInTheTitleAtStart) {
    const std::string design = SavedDesign();
    WritePrivateProfileString("Recent File List", "File1", design.c_str(), ProcessProfile().c_str());
    Start("title.log");
    ASSERT_TRUE(WaitForMainWindow()) << "the program did not start: " << ended << " (see title.log)";
    // Start-up runs to its end with nobody touching the program.
    desktop::Pump(4000);
    desktop::Screenshot("title_at_start");
    std::string shown;
    for (const desktop::ManagedWindow& m : desktop::ManagedWindows())
        if (m.pid == pid && m.title.find(title) != std::string::npos) shown = m.title;
    EXPECT_NE(shown.find(" - [reopened.HVD"), std::string::npos) << "the title is \"" << shown << "\"";
    EXPECT_EQ(shown.rfind(title, 0), 0u) << "the title is \"" << shown << "\"";
}

// An earlier instance holds the lock and its socket takes connections but
// never reads them (it hangs): a second start waits a few seconds for it,
// then starts by itself.
TEST_F(ProgramProcessTest, SecondStartRunsWhenTheFirstDoesNotAnswer) {
    EndProgram();
    const std::filesystem::path folder = home / "runtime" / "stitchora";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    const int lock = ::open((folder / "stitchora.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "stitchora.sock").string();
    ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(server, 8), 0);

    Start("second.log");
    const bool started = WaitForMainWindow();
    desktop::Screenshot("second_start");
    EXPECT_TRUE(started) << "the start ended silently, its request left with the instance that does not answer ("
                         << ended << ")";
    if (started) {
        desktop::Pump(2000);
        QuitFromFileMenu("second_start_file_menu");
        ExpectEnds(30000, "second_start_still_running");
    }
    ::close(server);
    ::close(lock);
}

}  // namespace test_file_desktop_quit_test
