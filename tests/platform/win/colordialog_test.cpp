/*
 * Drives the colour dialog and the folder dialog through modal runs and checks what they give
 * back. A test queues a script on a DialogDriver, puts the driver in force with a DriverScope,
 * then calls DoModal. The script clicks and types in the open dialog and must end by closing it,
 * or DoModal would not return. Values seen while it was open are copied into locals that the
 * script captures by reference and are compared afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/dialogs/colordialog.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/folderdialog.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_colordialog_test {

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// A snapshot taken while the dialog is open, so it can be checked after DoModal has returned.
struct Seen {
    CString red, green, blue;
    bool full = false;
    bool redShown = false;
};

// The window must be a CColorDialog, as the cast is unchecked. The red field stands for the whole
// extended part when visibility is read.
Seen Look(CWnd* w) {
    Seen s;
    w->GetDlgItemText(IDC_COLOR_RED, s.red);
    w->GetDlgItemText(IDC_COLOR_GREEN, s.green);
    w->GetDlgItemText(IDC_COLOR_BLUE, s.blue);
    s.full = static_cast<CColorDialog*>(w)->IsFullOpen();
    s.redShown = w->GetDlgItem(IDC_COLOR_RED)->IsWindowVisible();
    return s;
}

TEST(ColorDialogTest, FullOpenShowsTheColourAndTakesTheAnswer) {
    DialogDriver driver;
    DriverScope scope(&driver);
    COLORREF* shared = CColorDialog::GetSavedCustomColors();
    // The array is shared between dialogs, so this test's write to entry 0 would reach later
    // tests. The old value is put back at the end.
    const COLORREF keep0 = shared[0];
    Seen first, second;
    driver.scripts.push_back([&](CWnd* w) {
        first = Look(w);
        TypeInto(w->GetDlgItem(IDC_COLOR_RED), "1");
        TypeInto(w->GetDlgItem(IDC_COLOR_GREEN), "2");
        TypeInto(w->GetDlgItem(IDC_COLOR_BLUE), "3");
        Click(w->GetDlgItem(IDC_COLOR_ADD));  // into custom colour 1
        Click(w->GetDlgItem(IDOK));
    });
    CColorDialog dlg(RGB(10, 20, 30), CC_FULLOPEN);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(first.red, "10");
    EXPECT_EQ(first.green, "20");
    EXPECT_EQ(first.blue, "30");
    EXPECT_TRUE(first.full);
    EXPECT_TRUE(first.redShown);
    EXPECT_EQ(dlg.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(shared[0], RGB(1, 2, 3));

    // The next dialog offers it: a click on the swatch makes it current.
    driver.scripts.push_back([&](CWnd* w) {
        // This dialog was made without CC_FULLOPEN, so the script opens the extended part itself,
        // and second.full shows that it worked.
        Click(w->GetDlgItem(IDC_COLOR_MIX));
        Click(w->GetDlgItem(IDC_COLOR_CUSTOM_FIRST));
        second = Look(w);
        Click(w->GetDlgItem(IDCANCEL));
    });
    CColorDialog next(RGB(200, 0, 0));
    EXPECT_EQ(next.DoModal(), IDCANCEL);
    EXPECT_EQ(second.red, "1");
    EXPECT_EQ(second.blue, "3");
    EXPECT_TRUE(second.full);
    EXPECT_EQ(next.GetColor(), RGB(200, 0, 0));  // Cancel keeps the colour
    shared[0] = keep0;
}

TEST(ColorDialogTest, CallersArrayAndClosedFormWithoutFullOpen) {
    DialogDriver driver;
    DriverScope scope(&driver);
    COLORREF mine[kCustomColorCount] = {};
    mine[2] = RGB(7, 8, 9);
    Seen closed;
    driver.scripts.push_back([&](CWnd* w) {
        closed = Look(w);
        // Swatch ids run on from the first one, so +2 is entry 2 of the caller's array, the one
        // set to RGB(7, 8, 9).
        Click(w->GetDlgItem(IDC_COLOR_CUSTOM_FIRST + 2));
        Click(w->GetDlgItem(IDOK));
    });
    CColorDialog dlg(RGB(1, 1, 1), 0);
    dlg.m_cc.lpCustColors = mine;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(closed.full);
    EXPECT_FALSE(closed.redShown);
    EXPECT_EQ(dlg.GetColor(), RGB(7, 8, 9));
}

TEST(FolderDialogTest, GivesAFolderOrNothing) {
    // The process id keeps test processes that run at the same time out of one another's folders.
    const fs::path root = fs::temp_directory_path() / ("stitchora_folder_" + std::to_string(::getpid()));
    fs::create_directories(root / "alpha");
    fs::create_directories(root / "beta");
    std::ofstream(root / "file.txt") << "x";
    struct Row {
        const char* name;
        std::function<void(CWnd*)> script;
        INT_PTR result;
        std::string path;
        size_t boxes;
    };
    // Looks the row up while the script runs, because the list has no window before then. The -1
    // starts the search at the top.
    auto listIndex = [](CWnd* w, const char* n) {
        return static_cast<CListBox*>(w->GetDlgItem(IDC_FOLDER_TREE))->FindStringExact(-1, n);
    };
    const Row rows[] = {
        {"pick beta",
         [&](CWnd* w) {
             ClickListItem(w->GetDlgItem(IDC_FOLDER_TREE), listIndex(w, "beta"));
             Click(w->GetDlgItem(IDOK));
         },
         IDOK, (root / "beta").string(), 0},
        {"walk into alpha",
         [&](CWnd* w) {
             ClickListItem(w->GetDlgItem(IDC_FOLDER_TREE), listIndex(w, "alpha"), true);
             Click(w->GetDlgItem(IDOK));
         },
         IDOK, (root / "alpha").string(), 0},
        {"typed path",
         [&](CWnd* w) {
             TypeInto(w->GetDlgItem(IDC_FOLDER_EDIT), (root / "alpha").string().c_str());
             Click(w->GetDlgItem(IDOK));
         },
         IDOK, (root / "alpha").string(), 0},
        {"a file is no folder",
         [&](CWnd* w) {
             // The refusal shows one box and leaves the dialog open, so the script has to cancel.
             // That gives IDCANCEL, an empty path and a box count of 1.
             TypeInto(w->GetDlgItem(IDC_FOLDER_EDIT), "file.txt");
             Click(w->GetDlgItem(IDOK));
             Click(w->GetDlgItem(IDCANCEL));
         },
         IDCANCEL, "", 1},
        {"cancel", [&](CWnd* w) { Click(w->GetDlgItem(IDCANCEL)); }, IDCANCEL, "", 0},
    };
    for (const Row& r : rows) {
        // A fresh driver for each row starts the box count at zero.
        DialogDriver driver;
        DriverScope scope(&driver);
        driver.scripts.push_back(r.script);
        CFolderDialog dlg(nullptr, "选择搜索的目录", BIF_RETURNONLYFSDIRS | BIF_EDITBOX, root.string().c_str());
        EXPECT_EQ(dlg.DoModal(), r.result) << r.name;
        EXPECT_EQ(dlg.GetFolderPath().str(), r.path) << r.name;
        EXPECT_EQ(driver.boxes.size(), r.boxes) << r.name;
    }
    fs::remove_all(root);
}

}  // namespace

}  // namespace test_file_platform_win_colordialog_test
