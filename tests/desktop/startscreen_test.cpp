// The start as a person sees it, watched on the screen from the launch: the
// splash painted as soon as it is up, with each stage's text in turn, and
// the main window painted as soon as it is on the screen; with a fresh
// profile and with a design named on the command line. What the person
// does while the start waits is done once the start is through.
#include "tests/desktop/process.h"

#include "foundation/restext.h"
#include "shell/appsplash.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_file_desktop_startscreen_test {

// A window counts as painted when this share of it is not black; an
// unpainted window of the X server is all black.
constexpr double kPaintedShare = 0.9;
// The longest a window may stay unpainted on the screen.
constexpr int kPaintedWithinMs = 300;
// Two pictures of a status line are the same text when no more than this
// share of their pixels differ.
constexpr double kSameTextShare = 0.01;
constexpr int kWatchStepMs = 20;

// The stage texts the splash shows while it stands in front: the five
// stages (of the main frame's stage, the last of its texts stays), and the
// look for the last design when no design is named.
constexpr UINT kStageTexts[] = {3824, 3825, 3826, 3827, 3841};
constexpr UINT kCheckRecent = 3829;

// A stage's text from the string table, whole.
CString StageText(UINT id) { return LoadResString(id, 0); }

// The status line of the splash as it looks with one text.
struct StatusPicture {
    UINT id = 0;
    QImage band;  // the whole width of the window, the rows of the line
    int top = 0;
};

// What the screen showed from the launch, in milliseconds since then
// (-1: never).
struct StartSeen {
    int splashMapped = -1, splashPainted = -1, splashGone = -1;
    int mainMapped = -1, mainPainted = -1;
    std::map<UINT, int> texts;
    unsigned long mainId = 0;
    std::string mainTitle;
    std::string name;  // of the start, naming its screenshots
    std::vector<std::pair<std::string, QImage>> shots;  // saved once the watch is over
};

class StartScreenTest : public desktoptest::ProcessTest {
protected:
    // The splash of the test's own process, shown with each text: how the
    // program's splash must look with it.
    std::vector<StatusPicture> StatusPictures(const std::vector<UINT>& ids) {
        std::vector<StatusPicture> out;
        auto* splash = new CSplashWnd;
        if (!splash->Create()) return out;
        if (!splash->IsWindowVisible()) splash->ShowWindow(SW_SHOWNOACTIVATE);
        desktop::Pump(200);
        for (const UINT id : ids) {
            splash->SetStatusText(StageText(id));
            const CRect line = splash->GetStatusRect();
            const QImage face = splash->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            out.push_back({id, face.copy(0, line.top, face.width(), line.Height()), line.top});
        }
        splash->DestroyWindow();  // deletes itself
        desktop::Pump(200);
        return out;
    }

    // Watches the screen from the launch until the start is through (the
    // splash gone, the main window painted) and until done() holds.
    StartSeen Watch(const std::vector<StatusPicture>& statuses, const std::vector<std::string>& args,
                    const std::string& log, const std::function<bool(StartSeen&)>& done = nullptr) {
        StartSeen seen;
        seen.name = log.substr(0, log.rfind('.'));
        QElapsedTimer clock;
        clock.start();
        Start(log, args);
        std::map<unsigned long, bool> isSplash;
        while (clock.elapsed() < 90000 && !Ended()) {
            const std::vector<desktop::ManagedWindow> windows = desktop::ManagedWindows();
            const QImage screen = desktop::ScreenPicture();
            const int at = static_cast<int>(clock.elapsed());
            bool splashUp = false;
            for (const desktop::ManagedWindow& m : windows) {
                if (m.pid != pid || !m.viewable) continue;
                if (!isSplash.count(m.id)) {
                    const std::vector<std::string> types = desktop::WindowTypes(m.id);
                    isSplash[m.id] = std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_SPLASH") != types.end();
                }
                if (isSplash[m.id]) {
                    splashUp = true;
                    LookAtSplash(seen, statuses, screen, m.frame, at);
                } else if (m.title.find(title) != std::string::npos) {
                    LookAtMainWindow(seen, screen, m, at);
                }
            }
            if (seen.splashMapped >= 0 && !splashUp && seen.splashGone < 0) seen.splashGone = at;
            const bool through = seen.splashGone >= 0 && seen.mainPainted >= 0;
            if (through && (!done || done(seen))) break;
            if (!through && done && seen.mainPainted >= 0) done(seen);
            desktop::Pump(kWatchStepMs);
        }
        for (const auto& [name, picture] : seen.shots) picture.save(QString::fromStdString(desktop::ShotFolder() + "/" + name + ".png"));
        std::printf("%s: splash mapped %d ms, painted %d ms; main window mapped %d ms, painted %d ms; splash gone %d ms\n",
                    log.c_str(), seen.splashMapped, seen.splashPainted, seen.mainMapped, seen.mainPainted, seen.splashGone);
        return seen;
    }

    void LookAtSplash(StartSeen& seen, const std::vector<StatusPicture>& statuses, const QImage& screen,
                      const QRect& frame, int at) {
        const std::string prefix = seen.name + "_" + std::to_string(seen.shots.size()) + "_";
        if (seen.splashMapped < 0) {
            seen.splashMapped = at;
            seen.shots.emplace_back(prefix + "splash_mapped", screen.copy(frame));
        }
        if (seen.splashPainted < 0 && desktop::NonBlackShare(screen, frame) >= kPaintedShare) {
            seen.splashPainted = at;
            seen.shots.emplace_back(prefix + "splash_painted", screen.copy(frame));
        }
        for (const StatusPicture& s : statuses) {
            if (seen.texts.count(s.id)) continue;
            const QImage band = screen.copy(frame.left(), frame.top() + s.top, s.band.width(), s.band.height());
            if (band.size() != s.band.size()) continue;
            long differ = 0;
            for (int y = 0; y < band.height(); ++y)
                for (int x = 0; x < band.width(); ++x) differ += band.pixel(x, y) != s.band.pixel(x, y);
            if (differ > kSameTextShare * band.width() * band.height()) continue;
            seen.texts[s.id] = at;
            seen.shots.emplace_back(prefix + "splash_text_" + std::to_string(s.id), screen.copy(frame));
        }
    }

    void LookAtMainWindow(StartSeen& seen, const QImage& screen, const desktop::ManagedWindow& m, int at) {
        const std::string prefix = seen.name + "_" + std::to_string(seen.shots.size()) + "_";
        seen.mainId = m.id;
        seen.mainTitle = m.title;
        if (seen.mainMapped < 0) {
            seen.mainMapped = at;
            seen.shots.emplace_back(prefix + "main_mapped", screen);
        }
        if (seen.mainPainted < 0 && desktop::NonBlackShare(screen, m.frame) >= kPaintedShare) {
            seen.mainPainted = at;
            seen.shots.emplace_back(prefix + "main_painted", screen);
        }
    }

    // The splash and the main window were each painted in time, and the
    // splash showed every text asked for while it was up.
    void ExpectPaintedStart(const StartSeen& seen, const std::vector<UINT>& texts, const std::string& log) {
        ASSERT_GE(seen.splashMapped, 0) << "no splash came (" << ended << ", see " << log << ")";
        EXPECT_GE(seen.splashPainted, 0) << "the splash was never painted";
        if (seen.splashPainted >= 0) {
            EXPECT_LE(seen.splashPainted - seen.splashMapped, kPaintedWithinMs) << "the splash stayed black";
        }
        for (const UINT id : texts)
            EXPECT_TRUE(seen.texts.count(id)) << "the splash never showed " << static_cast<const char*>(StageText(id));
        ASSERT_GE(seen.mainMapped, 0) << "no main window came (" << ended << ", see " << log << ")";
        EXPECT_GE(seen.mainPainted, 0) << "the main window was never painted";
        if (seen.mainPainted >= 0) {
            EXPECT_LE(seen.mainPainted - seen.mainMapped, kPaintedWithinMs) << "the main window stayed black";
        }
    }

    static std::vector<UINT> Ids(std::initializer_list<std::vector<UINT>> parts) {
        std::vector<UINT> out;
        for (const std::vector<UINT>& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    static std::vector<UINT> StageTexts() { return {std::begin(kStageTexts), std::end(kStageTexts)}; }
};

// A first start, with nothing in the profile: the splash with its stage
// texts and the look for the last design, then the main window.
TEST_F(StartScreenTest, AFreshStartPaintsTheSplashAndTheMainWindowAtOnce) {
    EndProgram();
    const std::vector<UINT> texts = Ids({StageTexts(), {kCheckRecent}});
    const std::vector<StatusPicture> statuses = StatusPictures(texts);
    ASSERT_EQ(statuses.size(), texts.size()) << "no splash in the test's process";
    const StartSeen seen = Watch(statuses, {}, "startscreen_fresh.log");
    ExpectPaintedStart(seen, texts, "startscreen_fresh.log");
}

// A design named on the command line opens in the main window, which is
// painted as soon as it is on the screen, before and while the design opens.
TEST_F(StartScreenTest, ADesignOnTheCommandLineOpensInAMainWindowPaintedAtOnce) {
    const std::string design = SavedDesign();
    const std::vector<UINT> texts = StageTexts();
    const std::vector<StatusPicture> statuses = StatusPictures(texts);
    ASSERT_EQ(statuses.size(), texts.size()) << "no splash in the test's process";
    const StartSeen seen = Watch(statuses, {design}, "startscreen_design.log", [](StartSeen& s) {
        return s.mainTitle.find("reopened.HVD") != std::string::npos;
    });
    ExpectPaintedStart(seen, texts, "startscreen_design.log");
    EXPECT_NE(seen.mainTitle.find("reopened.HVD"), std::string::npos) << "the title is \"" << seen.mainTitle << "\"";
}

// Ctrl+N typed while the start waits with the main window up makes its
// design once the start is through, not during the wait.
TEST_F(StartScreenTest, KeysTypedWhileTheStartWaitsActAfterIt) {
    EndProgram();
    bool typed = false;
    int splashAtKey = -1;
    std::string titleWhileSplash;
    const StartSeen seen = Watch({}, {}, "startscreen_keys.log", [&](StartSeen& s) {
        // Typed once the main window has the keyboard.
        if (!typed && desktop::ActiveWindow() == s.mainId) {
            typed = true;
            desktop::Key("ctrl+n");
            splashAtKey = s.splashGone;
        }
        if (s.splashGone < 0) titleWhileSplash = s.mainTitle;
        return s.mainTitle.find("无标题2") != std::string::npos;
    });
    ASSERT_TRUE(typed) << "the main window never had the keyboard (" << ended << ")";
    ASSERT_LT(splashAtKey, 0) << "the start was through before the key was typed";
    EXPECT_EQ(titleWhileSplash.find("无标题2"), std::string::npos) << "the key acted during the start";
    EXPECT_NE(seen.mainTitle.find("无标题2"), std::string::npos)
        << "Ctrl+N made no design after the start; the title is \"" << seen.mainTitle << "\"";
}

// The main window closed from the window manager while the start waits
// stays until the start is through; then the program ends.
TEST_F(StartScreenTest, AMainWindowClosedWhileTheStartWaitsClosesAfterIt) {
    EndProgram();
    bool asked = false;
    int framesUpAfter = 0;  // frames with the splash still up after the request
    Watch({}, {}, "startscreen_close.log", [&](StartSeen& s) {
        if (s.splashGone >= 0) return true;
        if (asked) ++framesUpAfter;
        if (!asked) {
            asked = true;
            desktop::AskToClose(s.mainId);
        }
        return false;
    });
    ASSERT_TRUE(asked) << "the main window was never painted before the splash went (" << ended << ")";
    EXPECT_GT(framesUpAfter, 0) << "the start did not go on after the request (" << ended << ")";
    if (pid > 0) {
        ExpectEnds(30000, "startscreen_close_still_running");
    } else {
        EXPECT_TRUE(WIFEXITED(endStatus) && WEXITSTATUS(endStatus) == 0) << ended;
    }
}

}  // namespace test_file_desktop_startscreen_test
