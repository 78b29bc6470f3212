// The automatic-save page, driven in a sheet as a person would.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/settings.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/autosavesettings.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/options/autosavepage.h"

namespace test_file_ui_autosavepage_test {

using namespace testsupport;

namespace {

// Opens the automatic-save page in a modal property sheet, clicks its controls, and checks the
// global settings that the page reads and writes. The globals are set before Run, because the page
// is built and shown inside it. The script passed to Run has to end with a click on OK or Cancel,
// since DoModal returns only when the sheet closes. Control states and texts are copied into
// locals while the windows exist and compared afterwards.
constexpr int kIdAutoSave = 1000, kIdInterval = 1001, kIdPrompt = 1002, kIdForeground = 1003;
constexpr int kIdSameFolder = 1016, kIdChosenFolder = 1017, kIdFolder = 1076, kIdBrowse = 1308, kIdSaveTape = 1309;

class AutoSavePageTest : public TemplateTest {
protected:
    // Runs the page in a sheet; the script acts on it while it is open.
    INT_PTR Run(const std::function<void(CPropertySheet&, CAutoSavePage&)>& script) {
        DriverScope scope(&driver);
        // Declared before the sheet and so destroyed after it, because AddPage hands the sheet
        // only a pointer to this page.
        CAutoSavePage page;
        CPropertySheet sheet("");
        sheet.AddPage(&page);
        // The captures by reference hold because the script runs inside DoModal below, while
        // sheet, page and script are still alive.
        driver.scripts.push_back([&](CWnd*) { script(sheet, page); });
        return sheet.DoModal();
    }
    static bool Enabled(CAutoSavePage& p, int id) { return p.GetDlgItem(id)->IsWindowEnabled(); }

    ScopedAutoSaveSettings keep;
    DialogDriver driver;
};

TEST_F(AutoSavePageTest, IntervalIsShownWithinItsLimitsAndStoredByOk) {
    struct Row {
        int stored;
        const char* shown;
        int after;
    };
    // Whole minutes, shown without decimals.
    const Row rows[] = {{0, "1", 1}, {75, "60", 60}, {30, "30", 30}};
    // The limits are 1 and 60: a stored 0 is shown as 1 and 75 as 60, and OK stores the limited
    // value though nothing was typed. The setting is written anew for each row, since the OK of
    // the row before has changed it.
    for (const Row& row : rows) {
        m_bAutoSave = 1;
        m_nAutoSaveInterval = row.stored;
        CString text;
        Run([&](CPropertySheet& s, CAutoSavePage& p) {
            p.GetDlgItemText(kIdInterval, text);
            Click(s.GetDlgItem(IDOK));
        });
        EXPECT_EQ(text, CString(row.shown)) << row.stored;
        EXPECT_EQ(m_nAutoSaveInterval, row.after) << row.stored;
    }
}

TEST_F(AutoSavePageTest, ControlsFollowTheAutoSaveBoxAndTheFolderMode) {
    m_bAutoSave = 0;
    g_iAutoSaveFolderMode = 0;
    std::vector<bool> off, onSame, onChosen;
    // The order fixes the positions in the expected vectors below. The last two, the folder and
    // its browse button, are the ones still disabled while the same-folder mode is on.
    const int ids[] = {kIdInterval, kIdPrompt, kIdForeground, kIdSaveTape, kIdSameFolder, kIdChosenFolder,
                       kIdFolder,   kIdBrowse};
    auto snapshot = [&](CAutoSavePage& p, std::vector<bool>& out) {
        for (int id : ids) out.push_back(Enabled(p, id));
    };
    Run([&](CPropertySheet& s, CAutoSavePage& p) {
        snapshot(p, off);
        Click(p.GetDlgItem(kIdAutoSave));
        snapshot(p, onSame);
        Click(p.GetDlgItem(kIdChosenFolder));
        snapshot(p, onChosen);
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(off, std::vector<bool>(8, false));
    EXPECT_EQ(onSame, (std::vector<bool>{true, true, true, true, true, true, false, false}));
    EXPECT_EQ(onChosen, std::vector<bool>(8, true));
    EXPECT_EQ(m_bAutoSave, 1);
    EXPECT_EQ(g_iAutoSaveFolderMode, 1);
}

TEST_F(AutoSavePageTest, CancelLeavesTheSettingsAlone) {
    m_bAutoSave = 1;
    m_nAutoSaveInterval = 30;
    g_bPromptWhenAutoSave = 0;
    Run([&](CPropertySheet& s, CAutoSavePage& p) {
        // This box is clicked first, because switching automatic saving off disables it, as the
        // test before this one shows.
        Click(p.GetDlgItem(kIdPrompt));
        Click(p.GetDlgItem(kIdAutoSave));
        Click(s.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(m_bAutoSave, 1);
    EXPECT_EQ(g_bPromptWhenAutoSave, 0);
    EXPECT_EQ(m_nAutoSaveInterval, 30);
}

TEST_F(AutoSavePageTest, LooksAsItsTemplateSays) {
    m_bAutoSave = 1;
    g_iAutoSaveFolderMode = 1;
    Run([&](CPropertySheet& s, CAutoSavePage& p) {
        CheckDialogLook(p, 305, 146, "dialog_280");
        Click(s.GetDlgItem(IDCANCEL));
    });
}

}  // namespace

}  // namespace test_file_ui_autosavepage_test
