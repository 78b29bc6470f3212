// The start-up window: the stage texts it shows in order as the real
// program starts (none when started for design exchange), a shorter text
// leaving nothing of a longer one, and its size by its picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/dialogs/dlgtemplate.h"
#include "foundation/restext.h"
#include "platform/win/winres.h"
#include "shell/appsplash.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "tests/support/uicheck.h"
#include "tests/shell/app_test_support.h"

#include <QCoreApplication>

namespace test_file_shell_splash_test {

namespace {

using namespace apptest;

// The program with its stage texts kept, each with whether a start-up
// window showed it.
class WatchedApp : public CStitchoraApp {
public:
    WatchedApp() : CStitchoraApp(0x0804) {}
    void SetSplashText(const char* text) override {
        CStitchoraApp::SetSplashText(text);
        CSplashWnd* splash = GetSplashWnd();
        texts.push_back(text);
        shown.push_back(splash && splash->IsWindowVisible() && splash->GetStatusText() == CString(text));
    }
    std::vector<std::string> texts;
    std::vector<bool> shown;
};

void End(CStitchoraApp& app) {
    app.CloseAllDocuments(TRUE);
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Where each text first appears; -1 when it does not.
int IndexOf(const std::vector<std::string>& texts, const char* text) {
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    return -1;
}

const char* const kStages[] = {"初始化实例参数 ...", "装载用户选项 ...", "装载用户颜色 ...", "装载用户模拟显示参数 ...",
                               "初始化主框架参数 ..."};

TEST_F(AppTest, TheStartUpWindowShowsTheStagesInOrder) {
    WatchedApp app;
    app.SetInstanceFolder((dir / "run").c_str());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetSplashWnd(), nullptr) << "gone after the stages";
    int last = -1;
    for (const char* stage : kStages) {
        const int at = IndexOf(app.texts, stage);
        EXPECT_GT(at, last) << stage;
        if (at >= 0) { EXPECT_TRUE(app.shown[at]) << stage; }
        last = at;
    }
    // Reopening the last design is on, but there is none to open; the
    // digitizer is not linked at start.
    EXPECT_GT(IndexOf(app.texts, "检测最近文档 ..."), last);
    EXPECT_EQ(IndexOf(app.texts, "打开最近文档 ..."), -1);
    EXPECT_EQ(IndexOf(app.texts, "连接数化仪 ..."), -1);
    ASSERT_FALSE(app.texts.empty());
    EXPECT_EQ(app.texts.back(), "即将完毕 ...");
    EXPECT_TRUE(app.shown.back());
    End(app);
}

TEST_F(AppTest, DesignExchangeStartsWithoutTheStartUpWindow) {
    WatchedApp app;
    app.SetInstanceFolder((dir / "run").c_str());
    app.SetExchangeStart(true);
    ASSERT_TRUE(app.InitInstance());
    for (size_t i = 0; i < app.shown.size(); ++i) EXPECT_FALSE(app.shown[i]) << app.texts[i];
    EXPECT_EQ(IndexOf(app.texts, "即将完毕 ..."), -1);
    EXPECT_EQ(IndexOf(app.texts, "检测最近文档 ..."), -1);
    End(app);
}

// Every start-up text waits half a second before it is shown, and the last
// one stays a second more before the start-up window goes: the pauses, in
// milliseconds, between the texts shown.
TEST_F(AppTest, EachStartUpTextIsLeftLongEnoughToBeRead) {
    struct PausingApp : WatchedApp {
        void SetSplashText(const char* text) override {
            WatchedApp::SetSplashText(text);
            log.push_back(text);
        }
        std::vector<std::string> log;
    } app;
    struct PauseDriver : RecordingDriver {
        void Pause(int ms) override { log->push_back("pause " + std::to_string(ms)); }
        std::vector<std::string>* log = nullptr;
    } pauses;
    pauses.log = &app.log;
    testsupport::DriverScope pausing{&pauses};
    app.SetInstanceFolder((dir / "run").c_str());
    ASSERT_TRUE(app.InitInstance());
    // The frame's own texts of its stage follow one another without pauses.
    std::vector<std::string> expected;
    for (const char* stage : kStages) expected.insert(expected.end(), {"pause 500", stage});
    expected.insert(expected.end(), {"pause 500", "检测最近文档 ...", "pause 500", "即将完毕 ...", "pause 1000"});
    const auto last = std::find(app.log.begin(), app.log.end(), kStages[4]);
    ASSERT_NE(last, app.log.end());
    const auto next = std::find_if(last + 1, app.log.end(), [](const std::string& e) { return e.starts_with("pause"); });
    std::vector<std::string> outer(app.log.begin(), last + 1);
    outer.insert(outer.end(), next, app.log.end());
    EXPECT_EQ(outer, expected);
    End(app);
}

class SplashWindow : public ::testing::Test {
protected:
    void TearDown() override {
        for (CSplashWnd* s : made)
            if (s->GetSafeHwnd()) s->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!pictures.empty()) std::filesystem::remove_all(pictures);
    }
    CSplashWnd* Make() {
        auto* splash = new CSplashWnd;
        EXPECT_TRUE(splash->Create());
        splash->ShowWindow(SW_SHOWNOACTIVATE);
        made.push_back(splash);
        QCoreApplication::processEvents();
        return splash;
    }
    static QImage Shown(CSplashWnd* splash) {
        QCoreApplication::processEvents();
        return splash->ClientWidget()->grab().toImage();
    }
    // Puts a picture of w x h in place of the program's for the test.
    void UsePictureOf(int w, int h) {
        pictures = std::filesystem::temp_directory_path() / ("stitchora_splash_" + std::to_string(::getpid()));
        std::filesystem::create_directories(pictures / "bitmaps");
        QImage small(w, h, QImage::Format_RGB888);
        small.fill(Qt::white);
        ASSERT_TRUE(small.save(QString::fromStdString((pictures / "bitmaps" / "269.bmp").string()), "BMP"));
        stitchora::win::AddResourceFolder(pictures.string());
    }
    std::vector<CSplashWnd*> made;
    std::filesystem::path pictures;
};

TEST_F(SplashWindow, TakesItsPicturesSizeCentredOnTheScreen) {
    CSplashWnd* splash = Make();
    CRect client;
    splash->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 515);
    EXPECT_EQ(client.Height(), 395);
    QDir().mkpath(testsupport::UiCheckFolder());
    Shown(splash).save(testsupport::UiCheckFolder() + "/splash_shown.png", "PNG");
}

TEST_F(SplashWindow, ShowsTheReleaseDateOfTheVersionWhateverDayItWasBuilt) {
    CString line;
    AfxFormatString1(line, CSplashWnd::kIdReleaseDate, CSplashWnd::ReleaseDate());
    EXPECT_EQ(std::string(line), "发行日期: 2012-11-20");
}

TEST_F(SplashWindow, AShorterStageTextLeavesNothingOfALongerOne) {
    CSplashWnd* both = Make();
    both->SetStatusText("装载用户模拟显示参数 ... and more text");
    const CRect longer = both->GetStatusRect();
    both->SetStatusText("即将完毕 ...");
    CSplashWnd* shortOnly = Make();
    shortOnly->SetStatusText("即将完毕 ...");
    const QImage a = Shown(both), b = Shown(shortOnly);
    EXPECT_GT(longer.Width(), both->GetStatusRect().Width());
    int differing = 0;
    for (int y = longer.top; y < longer.bottom; ++y)
        for (int x = longer.left; x < longer.right; ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(SplashWindow, LooksAsItsTemplateSays) {
    // A picture of 100 pixels or less keeps the template's size.
    UsePictureOf(100, 300);
    CSplashWnd* splash = Make();
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CSplashWnd::IDD, t));
    EXPECT_EQ(t.cx, 341);
    EXPECT_EQ(t.cy, 251);
    testsupport::CheckDialogLook(*splash, t.cx, t.cy, "dialog_330");
    testsupport::CheckControlsAtTemplateRects(*splash, t);
}

}  // namespace

}  // namespace test_file_shell_splash_test
