// The save dialog of a letter (278), driven as a person would.
#include <gtest/gtest.h>

#include <string>

#include "tests/lettering/letteringtestsupport.h"
#include "ui/saveletterdlg.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

using namespace lettertest;
using namespace testsupport;

namespace {

std::string TextOf(CWnd* dlg, int id) {
    CString s;
    dlg->GetDlgItemText(id, s);
    return s.c_str();
}

class SaveLetterTest : public LibraryTest {
protected:
    // The base class is set up first, and TearDown undoes the steps in reverse. SetTestDriver
    // hands back the driver it replaces, which is kept so that TearDown can put it back for later
    // tests. Under the usual dialog unit rule, 6 x 13 base units turn 40 x 16 template units into
    // 60 x 26 pixels, whatever font the machine has.
    void SetUp() override {
        LibraryTest::SetUp();
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        previous = stitchora::win::SetTestDriver(&driver);
    }
    void TearDown() override {
        stitchora::win::SetTestDriver(previous);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        LibraryTest::TearDown();
    }
    DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
};

TEST_F(SaveLetterTest, TheSaveDialogTakesOnlyABareLibraryName) {
    CWord cell;
    MakeLibraryCell(cell, 'A', "LibA", {MakeStroke(100, 200, 1100)});
    SaveLetterValues values;
    values.face = "LibA";
    values.code = 'A';
    values.refHeight = 9.0;
    CSaveLetterDlg dlg(cell, values);
    // The script is queued before DoModal because DoModal returns only once the dialog has closed.
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ("A", TextOf(w, 1042));
        EXPECT_EQ("LibA", TextOf(w, 1041));
        EXPECT_EQ("9.00", TextOf(w, 1186)) << "the letter's own height";
        // A refused name leaves the dialog open, so the same script goes on and corrects it.
        TypeInto(w->GetDlgItem(1041), "../x");
        Click(w->GetDlgItem(IDOK));
        ASSERT_EQ(1u, driver.boxes.size());
        EXPECT_EQ("存放到字母库失败!", driver.boxes[0]);
        TypeInto(w->GetDlgItem(1041), "LibC");
        TypeInto(w->GetDlgItem(1042), "Z");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(CString("LibC"), values.face);
    EXPECT_EQ('Z', values.code);
}

}  // namespace
