/*
 * Runs the file dialog against real temporary folders to check listing, typed names, questions,
 * notifications and an added template panel, then tests the filter parser by itself. Each dialog
 * test makes a TempFolder the initial directory, queues a script and installs the driver before
 * DoModal, since the script runs inside that call. The window a script receives is a child of the
 * file dialog, so the standard controls are reached through its parent. What the script captured
 * is compared once the dialog has closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/filedialog.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_filedialog_test {

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

constexpr const char* kDesignFilter = "画稿 (*.HVD)|*.HVD|所有文件 (*.*)|*.*||";
constexpr UINT kPanelTemplate = 361;

// A folder with a few files, removed at the end.
class TempFolder {
public:
    // The process id and a counter keep folders apart between parallel runs and within one run.
    // The files hold a single x, as the tests need them only to exist.
    explicit TempFolder(std::vector<std::string> files) {
        m_path = fs::temp_directory_path() / ("stitchora_fd_" + std::to_string(::getpid()) + "_" + std::to_string(++s_n));
        fs::create_directories(m_path);
        for (const auto& f : files) std::ofstream(m_path / f) << "x";
    }
    ~TempFolder() { fs::remove_all(m_path); }
    CString Path() const { return CString(m_path.string()); }
    CString File(const char* name) const { return CString((m_path / name).string()); }

private:
    fs::path m_path;
    static inline int s_n = 0;
};

// A file dialog that records its notifications.
class RecordingFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    // Note fills both lists together, so calls[i] and paths[i] describe the same event; a type
    // change adds an empty path to keep them in step.
    std::vector<std::string> calls;
    std::vector<std::string> paths;
    std::function<void(RecordingFileDialog*)> onInit;

protected:
    void OnInitDone() override {
        Note("InitDone", GetFolderPath());
        // Runs after the note, so InitDone comes first in the log. Calling an empty std::function
        // throws, hence the check.
        if (onInit) onInit(this);
    }
    void OnFileNameChange() override { Note("FileNameChange", GetPathName()); }
    void OnFolderChange() override { Note("FolderChange", GetFolderPath()); }
    void OnTypeChange() override { Note("TypeChange", CString()); }

private:
    void Note(const char* what, const CString& path) {
        calls.emplace_back(what);
        paths.emplace_back(path.c_str());
    }
};

CWnd* Std(CWnd* dlg, int id) { return dlg->GetParent()->GetDlgItem(id); }

// Starting from -1 searches the whole list. Folders are listed with a trailing slash, so the name
// to ask for is sub/, not sub.
int ListIndex(CWnd* dlg, const char* name) {
    auto* list = static_cast<CListBox*>(Std(dlg, IDC_FILE_LIST));
    return list->FindStringExact(-1, name);
}

// The template folder is registered once for the suite, while the base units are pinned to 6 x 13
// before each test and set back to zero after it. Pinning keeps the pixel positions expected of
// the template panel independent of the font.
class FileDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    void SetUp() override { stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13)); }
    void TearDown() override { stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0)); }
    DialogDriver driver;
};

TEST_F(FileDialogTest, FilterListsMatchingFilesWithoutRegardToCase) {
    TempFolder folder({"a.hvd", "b.DST"});
    RecordingFileDialog dlg(TRUE, nullptr, nullptr, 0x1004, kDesignFilter);
    dlg.m_ofn.lpstrInitialDir = folder.Path();
    std::vector<CString> underDesigns, underAll;
    driver.scripts.push_back([&](CWnd* w) {
        underDesigns = dlg.ListedNames();
        AnswerFileDialog(w, "a.hvd");
    });
    DriverScope scope(&driver);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The pattern *.HVD finds a.hvd although the case differs, and b.DST is left out; the parent
    // entry is listed under either filter.
    std::vector<CString> expectDesigns{"../", "a.hvd"};
    EXPECT_EQ(underDesigns, expectDesigns);
    EXPECT_EQ(dlg.GetPathName(), folder.File("a.hvd"));
    EXPECT_EQ(dlg.GetFileName(), "a.hvd");
    EXPECT_EQ(dlg.GetFileExt(), "hvd");
    ASSERT_FALSE(dlg.calls.empty());
    EXPECT_EQ(dlg.calls.back(), "FileNameChange");
    EXPECT_EQ(dlg.paths.back(), folder.File("a.hvd").str());
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);

    // Another type, then Cancel: the index stays as the user left it.
    RecordingFileDialog again(TRUE, nullptr, nullptr, 0x1004, kDesignFilter);
    again.m_ofn.lpstrInitialDir = folder.Path();
    driver.scripts.push_back([&](CWnd* w) {
        // The combo counts from 0 and nFilterIndex from 1, so picking entry 1 must leave 2 in
        // m_ofn, even though the dialog is cancelled.
        ChooseComboItem(Std(w, IDC_FILE_TYPES), 1);
        underAll = again.ListedNames();
        Click(Std(w, IDCANCEL));
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    std::vector<CString> expectAll{"../", "a.hvd", "b.DST"};
    EXPECT_EQ(underAll, expectAll);
    EXPECT_EQ(again.m_ofn.nFilterIndex, 2u);
    EXPECT_EQ(again.GetPathName(), "");
    EXPECT_NE(std::find(again.calls.begin(), again.calls.end(), "TypeChange"), again.calls.end());
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
    TempFolder folder({"old.HVD"});
    struct Row {
        const char* name;
        int answer;  // to the replace question
        const char* expectPath;  // empty: the dialog stays open (then cancelled)
        size_t questions;
    };
    // The extension is added before the check for an existing file: old becomes old.HVD, which is
    // there and brings one question, while c becomes c.HVD, which is not and brings none. The
    // third row relies on old.HVD still being there after the second.
    const Row rows[] = {
        {"c", IDYES, "c.HVD", 0},
        {"old", IDNO, "", 1},
        {"old", IDYES, "old.HVD", 1},
    };
    for (const Row& r : rows) {
        // A new driver for each row starts with no boxes, so the count at the end belongs to that
        // row alone.
        DialogDriver d;
        d.boxAnswer = r.answer;
        CFileDialog dlg(FALSE, "HVD", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kDesignFilter);
        dlg.m_ofn.lpstrInitialDir = folder.Path();
        d.scripts.push_back([&](CWnd* w) {
            TypeInto(Std(w, IDC_FILE_NAME), r.name);
            Click(Std(w, IDOK));
            // Answering IDNO leaves the dialog open, and the script has to cancel it for DoModal
            // to return. After an accepted name the loop has ended and there is nothing to cancel.
            if (w->IsInModalLoop()) Click(Std(w, IDCANCEL));
        });
        DriverScope scope(&d);
        const bool saved = *r.expectPath != 0;
        EXPECT_EQ(dlg.DoModal(), saved ? IDOK : IDCANCEL) << r.name;
        EXPECT_EQ(dlg.GetPathName(), saved ? folder.File(r.expectPath) : CString()) << r.name;
        EXPECT_EQ(d.boxes.size(), r.questions) << r.name;
    }
}

TEST_F(FileDialogTest, ABareNameTakesTheChosenTypesExtensionATypedOneStays) {
    TempFolder folder({});
    struct Row {
        const char* name;
        int type;  // 0-based entry of the type list
        const char* expectName;
    } rows[] = {
        {"d", 0, "d.HVD"},      // the design type
        {"d", 1, "d.DST"},      // the DST type
        {"d", 2, "d.HVD"},      // all files: the default's first extension
        {"x.dst", 0, "x.dst"},  // a typed extension is the user's word
    };
    for (const Row& r : rows) {
        DialogDriver d;
        // The default extension is itself a list. With the *.* type chosen the filter offers no
        // extension, so the first entry of HVD; *.KVD is used and d becomes d.HVD. The folder is
        // empty, so the overwrite prompt has nothing to ask about.
        CFileDialog dlg(FALSE, "HVD; *.KVD", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                        "画稿 (*.HVD)|*.HVD|DST (*.DST)|*.DST|所有文件 (*.*)|*.*||");
        dlg.m_ofn.lpstrInitialDir = folder.Path();
        d.scripts.push_back([&](CWnd* w) {
            ChooseComboItem(Std(w, IDC_FILE_TYPES), r.type);
            TypeInto(Std(w, IDC_FILE_NAME), r.name);
            Click(Std(w, IDOK));
        });
        DriverScope scope(&d);
        EXPECT_EQ(dlg.DoModal(), IDOK) << r.name << " " << r.type;
        EXPECT_EQ(dlg.GetPathName(), folder.File(r.expectName)) << r.name << " " << r.type;
    }
}

TEST_F(FileDialogTest, OpenRefusesAMissingFile) {
    TempFolder folder({"a.hvd"});
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kDesignFilter);
    dlg.m_ofn.lpstrInitialDir = folder.Path();
    bool stayedOpen = false;
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(Std(w, IDC_FILE_NAME), "nothere.hvd");
        Click(Std(w, IDOK));
        // Read before Cancel, which ends the loop and would hide that the refusal had kept the
        // dialog open.
        stayedOpen = w->IsInModalLoop();
        Click(Std(w, IDCANCEL));
    });
    DriverScope scope(&driver);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], folder.File("nothere.hvd").str() + " 找不到文件。请检查文件名是否正确。");
}

TEST_F(FileDialogTest, ChildTemplateSitsBelowTheStandardControls) {
    TempFolder folder({"a.hvd", "b.DST"});
    fs::create_directories(fs::path(folder.Path().str()) / "sub");
    RecordingFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kDesignFilter);
    // The flag makes the dialog use lpTemplateName; |= keeps the flags already given to the
    // constructor.
    dlg.m_ofn.Flags |= OFN_ENABLETEMPLATE;
    dlg.m_ofn.lpTemplateName = MAKEINTRESOURCE(kPanelTemplate);
    dlg.m_ofn.lpstrInitialDir = folder.Path();
    bool panelThere = false, nameBoxFromPanel = false;
    CRect picture, standard;
    CString typed;
    driver.scripts.push_back([&](CWnd* w) {
        panelThere = w->GetDlgItem(1081) && w->GetDlgItem(1286) && w->GetDlgItem(1289) && w->GetDlgItem(1292);
        nameBoxFromPanel = w->GetParent()->GetDlgItem(IDC_FILE_NAME) != nullptr;
        w->GetDlgItem(1081)->GetWindowRect(&picture);
        w->ScreenToClient(&picture);
        Std(w, IDCANCEL)->GetWindowRect(&standard);
        // Measured in the panel's own client coordinates, so a control above the panel has a
        // bottom edge of 0 or less.
        w->ScreenToClient(&standard);
        dlg.SetControlText(IDC_FILE_NAME, "x.HVD");
        typed = dlg.GetControlText(IDC_FILE_NAME);
        ChooseComboItem(Std(w, IDC_FILE_TYPES), 1);
        // Into the sub-folder and out again.
        ClickListItem(Std(w, IDC_FILE_LIST), ListIndex(w, "sub/"), true);
        // Opening sub/ changes what the list shows, so the row of ../ is looked up again.
        ClickListItem(Std(w, IDC_FILE_LIST), ListIndex(w, "../"), true);
        Click(Std(w, IDCANCEL));
    });
    DriverScope scope(&driver);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(panelThere);
    EXPECT_TRUE(nameBoxFromPanel);
    // At 6 x 13 base units, x is 5 * 6 / 4 = 7.5, rounded to 8, and y is 32 * 13 / 8 = 52. The
    // size is 80 * 6 / 4 = 120 by 80 * 13 / 8 = 130, which puts the far corner at 128, 182.
    EXPECT_EQ(picture, CRect(8, 52, 128, 182));  // 5, 32, 80 x 80 dialog units in the panel
    EXPECT_LE(standard.bottom, 0);  // the standard controls lie above the panel
    EXPECT_EQ(typed, "x.HVD");
    // In order: opening, the first listing, the switch to all files, into sub and back out.
    // Neither setting the name box from the program nor opening a folder adds a FileNameChange.
    // Entry 2 is the type change, which carries no path to compare.
    const std::vector<std::string> expectCalls{"InitDone", "FolderChange", "TypeChange", "FolderChange",
                                               "FolderChange"};
    EXPECT_EQ(dlg.calls, expectCalls);
    ASSERT_EQ(dlg.paths.size(), expectCalls.size());
    EXPECT_EQ(dlg.paths[0], folder.Path().str());
    EXPECT_EQ(dlg.paths[1], folder.Path().str());
    EXPECT_EQ(dlg.paths[3], (fs::path(folder.Path().str()) / "sub").string());
    EXPECT_EQ(dlg.paths[4], folder.Path().str());
}

// Refuses the first name it is offered.
class PickyFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    int offers = 0;

protected:
    // TRUE means refuse, as in MFC: the first offer returns TRUE and keeps the dialog open, the
    // second returns FALSE and lets it close.
    BOOL OnFileNameOK() override { return ++offers == 1; }
};

TEST_F(FileDialogTest, OnFileNameOKCanKeepTheDialogOpen) {
    TempFolder folder({"a.hvd", "b.hvd"});
    PickyFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kDesignFilter);
    dlg.m_ofn.lpstrInitialDir = folder.Path();
    bool stayed = false;
    // One script makes both attempts, because the refusal leaves the same modal loop running.
    driver.scripts.push_back([&](CWnd* w) {
        AnswerFileDialog(w, "a.hvd");
        stayed = w->IsInModalLoop();
        AnswerFileDialog(w, "b.hvd");
    });
    DriverScope scope(&driver);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dlg.offers, 2);
    EXPECT_EQ(dlg.GetPathName(), folder.File("b.hvd"));
}

TEST(FileFilterTest, ParsesPairsAndPatterns) {
    // Texts and patterns alternate between the bars. The semicolon splits only the pattern half,
    // and the space after it is dropped: *.bmp; *.JPG gives *.bmp and *.JPG, while the text keeps
    // its own semicolon.
    const auto f = stitchora::win::ParseFileFilter("图 (*.bmp;*.JPG)|*.bmp; *.JPG|所有文件|*.*||");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].text, "图 (*.bmp;*.JPG)");
    ASSERT_EQ(f[0].patterns.size(), 2u);
    EXPECT_EQ(f[0].patterns[1], "*.JPG");
    struct Row {
        size_t filter;
        const char* name;
        bool match;
    };
    // Matching ignores case in both directions, and *.* accepts a name without a dot, as Windows
    // does.
    const Row rows[] = {
        {0, "a.BMP", true}, {0, "b.jpg", true}, {0, "c.png", false}, {1, "noext", true}, {1, "x.y", true},
    };
    for (const Row& r : rows) EXPECT_EQ(stitchora::win::MatchesFilter(f[r.filter], r.name), r.match) << r.name;
    EXPECT_TRUE(stitchora::win::ParseFileFilter("").empty());
}

}  // namespace

}  // namespace test_file_platform_win_filedialog_test
