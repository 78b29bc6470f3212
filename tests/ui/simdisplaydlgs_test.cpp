// The simulation-parameter (275), stitch-information (279) and slow-speed
// (233) dialogs, driven as a person would through the commands' exchanges.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/linkline.h"
#include "foundation/profileaccess.h"
#include "platform/base/profile.h"
#include "shell/mainframe.h"
#include "ui/dialogs/simdisplaydlgs.h"
#include "view/drawcontext.h"
#include "view/shaded/shaderenderer.h"
#include "view/shaded/viewsimdialogs.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_simdisplaydlgs_test {

using namespace testsupport;

namespace {

// Checks the conversion functions behind three display dialogs, then opens the dialogs through the
// calls that exchange their values with the program. A script is queued on the driver before such
// a call, since the call blocks until the script clicks OK or Cancel. OK must return true and
// write the settings back; Cancel must return false and leave them as they were. The fixture keeps
// the driver active for the whole test and restores the global slow speed, which the speed tests
// overwrite. The last test builds the dialogs directly to compare their look.
constexpr int kIdAngleSlider = 1024, kIdAngleText = 1017, kIdContrastText = 1030;
constexpr int kIdThick = 1032, kIdMedium = 1033, kIdThin = 1034, kIdDefaults = 1021;
// The tests below show the bits behind these boxes in the switch word: 1060 is 4, 1067 is 256 and
// 1066 is 1.
constexpr int kIdObjectType = 1060, kIdObjectCount = 1067, kIdPrefix = 1066;
constexpr int kIdSpeedSlider = 1045, kIdSpeedEdit = 1001;

std::string TextOf(CWnd* dlg, int id) {
    CString s;
    dlg->GetDlgItemText(id, s);
    return s.c_str();
}

// The id must belong to a slider, as the control is cast without a check.
int SliderPos(CWnd* dlg, int id) { return static_cast<CSliderCtrl*>(dlg->GetDlgItem(id))->GetPos(); }

class SimDisplayDialogsTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The speed is a program-wide value, so it is remembered here and put back in TearDown for
        // the tests that follow.
        savedSpeed = g_embroiderySysParams.SlowVelocity;
    }
    void TearDown() override {
        g_embroiderySysParams.SlowVelocity = savedSpeed;
        TemplateTest::TearDown();
    }
    DialogDriver driver;
    // Declared after the driver because it takes the driver's address; members are destroyed in
    // reverse order, so the scope ends first.
    DriverScope scope{&driver};
    int savedSpeed = 0;
};

TEST(SimulationParamExchange, ThreadWidthAndRadioIndexMapBothWays) {
    struct Row {
        double width;
        int choice;
    };
    // Widths between the three radio values still select one: 1.4 counts as thin and 2.5 already
    // as thick. Values outside the range take the nearest end, so 5.0 gives 0 and 0.0 gives 2.
    const Row toChoice[] = {{3.0, 0}, {2.0, 1}, {1.0, 2}, {1.4, 2}, {2.5, 0}, {5.0, 0}, {0.0, 2}};
    for (const Row& r : toChoice) EXPECT_EQ(ThreadWidthChoice(r.width), r.choice) << r.width;
    // Choice 3 has no radio button of its own and falls back to the thin width of 1.0.
    const Row toWidth[] = {{3.0, 0}, {2.0, 1}, {1.0, 2}, {1.0, 3}};
    for (const Row& r : toWidth) EXPECT_DOUBLE_EQ(ThreadWidthOfChoice(r.choice), r.width) << r.choice;
}

TEST(SimulationParamExchange, SimulatedDisplayRebuildsAndSimulatedPunchingRepaints) {
    struct Row {
        int shaded, punching;
        SimParamRedraw redraw;
    };
    // The shaded picture decides first: when it is on, the result is Rebuild whatever the punching
    // switch says.
    const Row rows[] = {{1, 0, SimParamRedraw::Rebuild},
                        {1, 1, SimParamRedraw::Rebuild},
                        {0, 1, SimParamRedraw::Repaint},
                        {0, 0, SimParamRedraw::Nothing}};
    for (const Row& r : rows) {
        DisplaySwitches d;
        d.shadedPicture = r.shaded;
        d.threadDisplay = r.punching;
        EXPECT_EQ(RedrawAfterSimulationParams(d), r.redraw) << r.shaded << r.punching;
    }
}

TEST_F(SimDisplayDialogsTest, ParametersOpenOnTheStoredWidthAndStoreTheChoice) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("stitchora_simparam_" + std::to_string(::getpid()) + ".ini");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // profile is pointed at it.
    std::ofstream(file) << "[3DSIMULATOR]\nm_ThreadWidth=3\nm_LightAngle=120\nm_nContrast=-4\n";
    SetProfilePath(file.string().c_str());
    CProfileAccess app;
    app.SetStartupComplete(true);
    CStitchShadeRenderer renderer;
    renderer.LoadSettings(app);
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_TRUE(w->IsDlgButtonChecked(kIdThick));
        EXPECT_FALSE(w->IsDlgButtonChecked(kIdMedium));
        EXPECT_EQ(SliderPos(w, kIdAngleSlider), 120);
        EXPECT_EQ(TextOf(w, kIdAngleText), "120");
        EXPECT_EQ(TextOf(w, kIdContrastText), "-4") << "the negative range holds";
        // The arrow key moves the focused slider one step; its text follows.
        w->GetDlgItem(kIdAngleSlider)->SetFocus();
        PressKey(Qt::Key_Right);
        EXPECT_EQ(TextOf(w, kIdAngleText), "121");
        // Thin replaces the stored thick width, so the 3.0 read from the file must become 1.0
        // after OK.
        Click(w->GetDlgItem(kIdThin));
        Click(w->GetDlgItem(IDOK));
    });
    // The result is kept instead of asserted at once, because a failed assertion would leave the
    // test before the profile path is reset and the file removed.
    const bool ok = EditSimulationParams(nullptr, renderer);
    renderer.SaveSettings(app);
    // The fallback of -1 cannot be mistaken for a stored width, so a missing entry would fail the
    // check for 1.
    const int storedWidth = app.GetProfileIntText("3DSIMULATOR", "m_ThreadWidth", -1);
    SetProfilePath("");
    std::filesystem::remove(file);
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(renderer.m_ThreadWidth, 1.0);
    EXPECT_EQ(storedWidth, 1);
    EXPECT_EQ(renderer.m_LightAngle, 121);
    EXPECT_EQ(renderer.m_nContrast, -4);
}

TEST_F(SimDisplayDialogsTest, DefaultsThenCancelChangeNothing) {
    CStitchShadeRenderer renderer;
    // None of these values is a default, so a Defaults button that wrote straight to the renderer
    // would be noticed after Cancel.
    renderer.m_ThreadWidth = 3.0;
    renderer.m_LightAngle = 200;
    renderer.m_Brightness = 6;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(kIdDefaults));
        EXPECT_TRUE(w->IsDlgButtonChecked(kIdMedium));
        EXPECT_EQ(SliderPos(w, kIdAngleSlider), 45);
        EXPECT_EQ(TextOf(w, kIdAngleText), "45");
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_FALSE(EditSimulationParams(nullptr, renderer));
    EXPECT_DOUBLE_EQ(renderer.m_ThreadWidth, 3.0);
    EXPECT_EQ(renderer.m_LightAngle, 200);
    EXPECT_EQ(renderer.m_Brightness, 6);
}

TEST_F(SimDisplayDialogsTest, DefaultsThenOkStoreTheDefaults) {
    CStitchShadeRenderer renderer;
    renderer.m_ThreadWidth = 1.0;
    renderer.m_LightAngle = 10;
    renderer.m_nContrast = 9;
    driver.scripts.push_back([&](CWnd* w) {
        // The button fills the controls only; it takes OK to carry 2.0, 45 and 0 to the renderer.
        Click(w->GetDlgItem(kIdDefaults));
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(EditSimulationParams(nullptr, renderer));
    EXPECT_DOUBLE_EQ(renderer.m_ThreadWidth, 2.0);
    EXPECT_EQ(renderer.m_LightAngle, 45);
    EXPECT_EQ(renderer.m_nContrast, 0);
}

TEST_F(SimDisplayDialogsTest, ObjectCountFollowsTheObjectTypeButKeepsItsTick) {
    // The word starts as 2 + 4 + 256 = 262. Clearing the object type removes 4, and ticking the
    // prefix adds 1, giving 259.
    int switches = 2 | 4 | 256;
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_FALSE(w->IsDlgButtonChecked(kIdPrefix));
        EXPECT_TRUE(w->IsDlgButtonChecked(kIdObjectCount));
        EXPECT_TRUE(w->GetDlgItem(kIdObjectCount)->IsWindowEnabled());
        Click(w->GetDlgItem(kIdObjectType));
        // The count box is disabled without the type but keeps its tick, which is why 256 is still
        // in the result.
        EXPECT_FALSE(w->GetDlgItem(kIdObjectCount)->IsWindowEnabled());
        Click(w->GetDlgItem(kIdPrefix));
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(EditStitchInfoSwitches(switches));
    EXPECT_EQ(switches, 1 | 2 | 256);
}

TEST_F(SimDisplayDialogsTest, ObjectCountStartsDisabledWithoutTheTypeAndCancelKeepsTheWord) {
    // 42 is 2 + 8 + 32, so neither the type (4) nor the count (256) is set when the dialog opens.
    int switches = 42;
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_FALSE(w->GetDlgItem(kIdObjectCount)->IsWindowEnabled());
        Click(w->GetDlgItem(kIdObjectType));
        EXPECT_TRUE(w->GetDlgItem(kIdObjectCount)->IsWindowEnabled());
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_FALSE(EditStitchInfoSwitches(switches));
    EXPECT_EQ(switches, 42);
}

TEST_F(SimDisplayDialogsTest, StitchPaneDoubleClickStoresTheSwitchesInTheFrame) {
    CMainFrame frame;
    ASSERT_EQ(frame.m_nStitchIndicatorID, 42);
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_TRUE(w->IsDlgButtonChecked(1059));
        EXPECT_TRUE(w->IsDlgButtonChecked(1061));
        EXPECT_TRUE(w->IsDlgButtonChecked(1063));
        Click(w->GetDlgItem(kIdPrefix));
        // Clearing 1063 removes 32 and the prefix adds 1, so the frame's 42 becomes 1 + 2 + 8 =
        // 11.
        Click(w->GetDlgItem(1063));
        Click(w->GetDlgItem(IDOK));
    });
    RunStitchPaneDoubleClick(frame);
    EXPECT_EQ(frame.m_nStitchIndicatorID, 1 | 2 | 8);
}

TEST_F(SimDisplayDialogsTest, TypedSpeedMovesTheSliderAndIsStoredWithinLimits) {
    struct Row {
        const char* typed;
        int slider;
        int stored;
    };
    // Typing 500 holds both the slider and the stored speed at 200, while 0 is accepted as the
    // lower end.
    const Row rows[] = {{"120", 120, 120}, {"150", 150, 150}, {"500", 200, 200}, {"0", 0, 0}};
    for (const Row& r : rows) {
        // Both copies of the speed start at 50 in every row, so no row depends on what the
        // previous one stored.
        g_embroiderySysParams.SlowVelocity = 50;
        DisplaySwitches view;
        view.slowDelay = 50;
        driver.scripts.push_back([&](CWnd* w) {
            EXPECT_EQ(TextOf(w, kIdSpeedEdit), "50");
            EXPECT_EQ(SliderPos(w, kIdSpeedSlider), 50);
            TypeInto(w->GetDlgItem(kIdSpeedEdit), r.typed);
            EXPECT_EQ(SliderPos(w, kIdSpeedSlider), r.slider) << r.typed;
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_TRUE(EditSlowDisplaySpeed(nullptr, view)) << r.typed;
        EXPECT_EQ(g_embroiderySysParams.SlowVelocity, r.stored) << r.typed;
        EXPECT_EQ(view.slowDelay, r.stored) << r.typed;
    }
}

TEST_F(SimDisplayDialogsTest, SliderAndArrowKeysSetTheSpeedAndCancelKeepsIt) {
    g_embroiderySysParams.SlowVelocity = 70;
    DisplaySwitches view;
    view.slowDelay = 70;
    driver.scripts.push_back([&](CWnd* w) {
        w->GetDlgItem(kIdSpeedSlider)->SetFocus();
        PressKey(Qt::Key_Right);
        // The link works both ways: a slider step rewrites the edit, and the Up key in the edit
        // then moves the slider to 72.
        EXPECT_EQ(TextOf(w, kIdSpeedEdit), "71");
        w->GetDlgItem(kIdSpeedEdit)->SetFocus();
        PressKey(Qt::Key_Up);
        EXPECT_EQ(TextOf(w, kIdSpeedEdit), "72");
        EXPECT_EQ(SliderPos(w, kIdSpeedSlider), 72);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_FALSE(EditSlowDisplaySpeed(nullptr, view));
    // Cancel must leave both the global speed and the view's copy at 70, although the controls had
    // reached 72.
    EXPECT_EQ(g_embroiderySysParams.SlowVelocity, 70);
    EXPECT_EQ(view.slowDelay, 70);
}

TEST_F(SimDisplayDialogsTest, LooksAsItsTemplateSays) {
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built. The
        // script uses the dialog object itself and ignores the window it is given.
        CSimParamDlg dlg;
        driver.scripts.push_back([&](CWnd*) {
            CheckDialogLook(dlg, 236, 132, "dialog_275");
            Click(dlg.GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
    }
    {
        // 42 is the same switch word that a new main frame starts with.
        CStitchInfoSwitchDlg dlg(42);
        driver.scripts.push_back([&](CWnd*) {
            CheckDialogLook(dlg, 176, 150, "dialog_279");
            Click(dlg.GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
    }
    {
        CSlowSpeedDlg dlg(nullptr, 50);
        driver.scripts.push_back([&](CWnd*) {
            CheckDialogLook(dlg, 220, 90, "dialog_233");
            Click(dlg.GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
    }
}

}  // namespace

}  // namespace test_file_ui_simdisplaydlgs_test
