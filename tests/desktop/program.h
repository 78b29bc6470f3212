// The program started in the test's process, on the suite's desktop, with
// a fresh profile of its own: the main window as a person meets it, shown
// maximised by the window manager and driven through the X server.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "tests/desktop/desktop.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QApplication>
#include <QWidget>

namespace desktoptest {

// Message boxes are answered with their default button and recorded, so
// that a test never waits on one; a test that expects none says so.
class BoxRecorder : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        boxes.push_back(static_cast<const char*>(r.text.c_str()));
        return TestDriver::AnswerMessageBox(r);
    }
    std::vector<std::string> boxes;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_desktop_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SetProfilePath((dir / "Stitchora.ini").c_str());
        oldDriver = stitchora::win::SetTestDriver(&driver);
        PrepareProfile();
        ASSERT_NO_FATAL_FAILURE(StartInProcess(200));
    }
    // Starts the program on the test's profile, as a person starts it, and
    // waits until its main window is up, maximised by the window manager and
    // holding the keyboard; then lets it settle for the given time.
    void StartInProcess(int settleMs) {
        app = std::make_unique<CStitchoraApp>(0x0804);
        app->SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(desktop::WaitUntil([&] {
            QWidget* w = frame->GetSafeHwnd() ? frame->ClientWidget()->window() : nullptr;
            return w && w->isVisible() && w->isActiveWindow();
        })) << "the main window never became the active window";
        desktop::Pump(settleMs);
    }
    void TearDown() override {
        EndProgram();
        stitchora::win::SetTestDriver(oldDriver);
        ResetLanguageStringTable();
        SetProfilePath("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Ends the program in the test's process (its windows gone).
    void EndProgram() {
        if (!app) return;
        app->CloseAllDocuments(TRUE);
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        app->m_pMainWnd = nullptr;
        app->ExitInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        frame = nullptr;
        desktop::Pump(100);
    }
    // Writes what the profile holds before the program starts.
    virtual void PrepareProfile() {}
    void WriteProfile(const char* section, const char* key, const std::string& value) {
        WritePrivateProfileString(section, key, value.c_str(), (dir / "Stitchora.ini").c_str());
    }
    // The top-left corner of a window on the screen, and the screen point
    // of one of its client points.
    static QPoint OnScreen(CWnd* w, QPoint client) { return w->ClientWidget()->mapToGlobal(client); }
    // The text of the status bar's prompt pane.
    CString Prompt() { return frame->GetStatusBar().GetPaneText(0); }

    std::filesystem::path dir;
    BoxRecorder driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    std::unique_ptr<CStitchoraApp> app;
    CMainFrame* frame = nullptr;
};

}  // namespace desktoptest
