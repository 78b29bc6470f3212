// The automatic save: the minute clock, copies in the back-up folder,
// machine files saved as designs, and a failed save keeping the design
// modified.
#include <filesystem>

#include "foundation/settings.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/autosavesettings.h"
#include "tests/shell/mainframefixture.h"

namespace test_file_shell_mainframeautosave_test {

namespace {

using namespace mainframetest;
namespace fs = std::filesystem;

// Keeps the process-wide automatic-save settings of one test.
class AutoSaveTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        m_bAutoSave = 1;
        m_nAutoSaveInterval = 3;
        g_bPromptWhenAutoSave = 0;
        g_iAutoSaveFolderMode = 0;
        g_bSaveTapeAsKVDWhenAutoSave = 0;
        g_nAutoSaveMinutes = 0;
        backup = dir / "backup";
        g_strAutoSaveFolder = backup.c_str();
    }
    void TearDown() override {
        g_nAutoSaveMinutes = 0;
        MainFrameTest::TearDown();
    }
    CDrawingDoc* ModifiedDesignAt(const fs::path& path) {
        CDrawingDoc* doc = NewDesign();
        fs::create_directories(path.parent_path());
        doc->SetPathName(path.c_str(), FALSE);
        doc->SetModifiedFlag(TRUE);
        return doc;
    }
    // One tick of the minute clock, then the idle processing.
    BOOL TickAndIdle() {
        frame->OnTimer(CMainFrame::kMinuteTimer);
        return frame->OnIdleWork(1);
    }

    ScopedAutoSaveSettings keep;
    fs::path backup;
};

TEST_F(AutoSaveTest, SavesAtTheFirstIdleAfterTheIntervalsLastTick) {
    CDrawingDoc* doc = ModifiedDesignAt(dir / "a" / "x.HVD");
    EXPECT_FALSE(TickAndIdle());
    EXPECT_FALSE(TickAndIdle());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(TickAndIdle());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(fs::exists(dir / "a" / "x.HVD"));
    EXPECT_EQ(g_nAutoSaveMinutes, 0);
    EXPECT_EQ(g_bAutoSaving, 0);
    // Switched off, the clock stands still.
    m_bAutoSave = 0;
    frame->OnTimer(CMainFrame::kMinuteTimer);
    EXPECT_EQ(g_nAutoSaveMinutes, 0);
}

// The frame's two minute timers bring the idle work round again with no key
// or click, so that a save that has fallen due runs while the program is left
// alone; other timers leave the idle work as it is.
TEST_F(AutoSaveTest, MinuteTimersWakeTheIdleWork) {
    struct Row {
        UINT_PTR timer;
        bool wakes;
    };
    const Row rows[] = {{CMainFrame::kMinuteTimer, true}, {CMainFrame::kIdleWakeTimer, true}, {7, false}};
    for (const Row& r : rows) {
        winApp.PumpIdle(0);  // the idle work has run: nothing pending
        ASSERT_FALSE(winApp.IsIdlePending());
        frame->OnTimer(r.timer);
        EXPECT_EQ(winApp.IsIdlePending() != FALSE, r.wakes) << r.timer;
    }
}

TEST_F(AutoSaveTest, BackupFolderGetsDistinctCopiesOfDesignsOfOneName) {
    g_iAutoSaveFolderMode = 1;
    CDrawingDoc* first = ModifiedDesignAt(dir / "a" / "x.HVD");
    CDrawingDoc* second = ModifiedDesignAt(dir / "b" / "x.HVD");
    g_nAutoSaveMinutes = m_nAutoSaveInterval;
    EXPECT_TRUE(frame->OnIdleWork(1));
    EXPECT_EQ(first->GetPathName(), CString((backup / "x.HVD").c_str()));
    EXPECT_EQ(second->GetPathName(), CString((backup / "x(2).HVD").c_str()));
    EXPECT_TRUE(fs::exists(backup / "x.HVD"));
    EXPECT_TRUE(fs::exists(backup / "x(2).HVD"));
    EXPECT_FALSE(fs::exists(dir / "a" / "x.HVD"));
    EXPECT_FALSE(first->IsModified());
    EXPECT_FALSE(second->IsModified());
}

TEST_F(AutoSaveTest, TapeOptionSavesMachineFilesAsDesigns) {
    g_bSaveTapeAsKVDWhenAutoSave = 1;
    CDrawingDoc* doc = ModifiedDesignAt(dir / "m" / "y.DST");
    g_nAutoSaveMinutes = m_nAutoSaveInterval;
    EXPECT_TRUE(frame->OnIdleWork(1));
    EXPECT_EQ(doc->GetPathName(), CString((dir / "m" / "y.HVD").c_str()));
    EXPECT_TRUE(fs::exists(dir / "m" / "y.HVD"));
}

TEST_F(AutoSaveTest, FailedSaveLeavesTheDesignModified) {
    g_bSaveTapeAsKVDWhenAutoSave = 1;
    CDrawingDoc* doc = ModifiedDesignAt(dir / "m" / "y.DST");
    // A folder where the design file would go: no save can replace it.
    fs::create_directories(dir / "m" / "y.HVD");
    g_nAutoSaveMinutes = m_nAutoSaveInterval;
    frame->OnIdleWork(1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), CString((dir / "m" / "y.DST").c_str()));
    EXPECT_TRUE(fs::is_directory(dir / "m" / "y.HVD"));
}

TEST(AutoSaveTargets, NamesFoldersAndExtensions) {
    struct Row {
        const char* source;
        const char* backup;
        int tape;
        const char* expected;
    };
    const Row rows[] = {
        {"/tmp/a/x.HVD", "/bk", 0, "/bk/x.HVD"},
        {"/tmp/a/x.HVD", "/bk/", 0, "/bk/x.HVD"},
        {"/tmp/a/x.HVD", "", 0, "/tmp/a/x.HVD"},
        {"无标题1", "/bk", 0, "/bk/无标题1.HVD"},
        {"/m/y.DST", "", 1, "/m/y.HVD"},
        {"/m/y.DST", "/bk", 1, "/bk/y.HVD"},
        {"/m/y.DST", "", 0, "/m/y.DST"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AutoSaveTarget(row.source, row.backup, row.tape), CString(row.expected)) << row.source;

    const std::set<std::string> used = {"/bk/x.HVD", "/bk/x(2).HVD"};
    auto taken = [&](const CString& c) { return used.count(c.c_str()) > 0; };
    EXPECT_EQ(DistinctAutoSaveTarget("/bk/x.HVD", taken), CString("/bk/x(3).HVD"));
    EXPECT_EQ(DistinctAutoSaveTarget("/bk/y.HVD", taken), CString("/bk/y.HVD"));
}

}  // namespace

// The options sheet from the design window's settings menu: a wrong
// interval is told once and keeps the sheet; a right one is stored.
TEST_F(AutoSaveTest, OptionsSheetRefusesAnIntervalAboveSixtyOnceAndStoresThirty) {
    NewDesign();
    testsupport::DialogDriver sheetDriver;
    bool keptOpen = false;
    bool found = false;
    sheetDriver.scripts.push_back([&](CWnd* w) {
        auto* sheet = dynamic_cast<CPropertySheet*>(w);
        ASSERT_NE(sheet, nullptr);
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            if (std::string(sheet->GetPage(i)->GetTabText().c_str()) != "自动保存") continue;
            testsupport::ChooseTab(sheet->GetTabControl(), i);
            found = true;
        }
        CPropertyPage* page = sheet->GetActivePage();
        if (!found || !page) {
            sheet->EndModalLoop(IDCANCEL);
            return;
        }
        testsupport::TypeInto(page->GetDlgItem(1001), "70");
        testsupport::Click(sheet->GetDlgItem(IDOK));
        keptOpen = sheet->GetSafeHwnd() != nullptr;
        testsupport::TypeInto(page->GetDlgItem(1001), "30");
        testsupport::Click(sheet->GetDlgItem(IDOK));
    });
    stitchora::win::TestDriver* old = stitchora::win::SetTestDriver(&sheetDriver);
    frame->SendMessage(WM_COMMAND, 32951);
    stitchora::win::SetTestDriver(old);
    EXPECT_TRUE(found);
    EXPECT_TRUE(keptOpen);
    ASSERT_EQ(sheetDriver.boxes.size(), 1u);
    EXPECT_EQ(sheetDriver.boxes[0], "请输入小于等于60的整数.");
    EXPECT_EQ(m_nAutoSaveInterval, 30);
}

}  // namespace test_file_shell_mainframeautosave_test
