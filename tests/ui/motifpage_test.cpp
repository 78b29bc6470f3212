// The motif page on a sheet of its own, driven as a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "library/motif.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/sheets/motifpage.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_motifpage_test {

using namespace testsupport;

namespace {

// Fixture that steers a real modal sheet from inside. A script is queued before the sheet opens,
// gets the sheet and its active page, works the controls and has to end with a click on OK or
// Cancel, because RunSheet returns only when the modal loop ends. What the page wrote to the motif
// is checked after that.
class MotifPageTest : public TemplateTest {
protected:
    // Runs a sheet holding only the page over the motif; script drives it.
    int RunSheet(CMotif* motif, const std::function<void(CWnd* sheet, CWnd* page)>& script) {
        // Declared before the sheet, so the sheet, which holds its address, is destroyed first.
        CMotifPage page;
        // A bare pointer to the caller's motif: the tests keep ownership in a unique_ptr that
        // outlives the sheet.
        page.m_pMotif = motif;
        CPropertySheet sheet("基元");
        sheet.AddPage(&page);
        DriverScope scope(&driver);
        // Queued ahead of DoModal, which blocks. Capturing script by reference is fine, as this
        // function does not return before the sheet has closed. The cast relies on the sheet being
        // the window this script is given.
        driver.scripts.push_back(
            [&](CWnd* w) { script(w, static_cast<CPropertySheet*>(w)->GetActivePage()); });
        const int answer = int(sheet.DoModal());
        // A script left over means that a window the test counted on never opened, including one
        // queued by another script.
        EXPECT_TRUE(driver.scripts.empty());
        // Typing numbers as a person does raises no message on the way.
        for (const auto& text : driver.boxes) ADD_FAILURE() << "message: " << text;
        // Emptied so that a second RunSheet in the same test does not report the same messages
        // again.
        driver.boxes.clear();
        return answer;
    }
    // A member, so that a running script can queue another one for a window it is about to open.
    DialogDriver driver;
};

// Sizes are in hundredths of what the page shows: a width of 2000 reads "20.00" in the edit. The
// caller owns the result.
CMotif* BoxMotif(int w, int h, int kind) { return new CMotif(new CRectangle(0, 0, w, h), kind); }

bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

}  // namespace

TEST_F(MotifPageTest, TheKindDecidesWhichEditsAreOpen) {
    // Both groups are checked for both kinds, so an edit that stays open under the wrong kind
    // fails as well.
    for (int kind : {0, 1}) {
        std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, kind));
        RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
            for (int id : {1080, 1081, 1082, 1083}) EXPECT_EQ(Enabled(page, id), kind == 0) << "kind " << kind << " " << id;
            for (int id : {1078, 1079, 1084, 1085}) EXPECT_EQ(Enabled(page, id), kind == 1) << "kind " << kind << " " << id;
            Click(sheet->GetDlgItem(IDCANCEL));
        });
    }
}

// The motif opens at 20.00 by 10.00, a ratio of 2 to 1. Typing 30 as the width gives a height of
// 15.00, and typing 40 gives 20.00, hence the final box of 4000 by 2000.
TEST_F(MotifPageTest, KeepingTheRatioFollowsTheOpeningSize) {
    std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, 0));
    std::string height;
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        EXPECT_EQ(std::string(page->GetDlgItem(1076)->GetWindowText().c_str()), "20.00");
        Click(page->GetDlgItem(1257));
        TypeInto(page->GetDlgItem(1076), "30");
        // Copied out while the page still exists; its controls are gone once RunSheet returns.
        height = page->GetDlgItem(1077)->GetWindowText().c_str();
        TypeInto(page->GetDlgItem(1076), "40");
        Click(sheet->GetDlgItem(IDOK));
    });
    EXPECT_EQ(height, "15.00");
    RECT box{};
    ASSERT_TRUE(motif->GetBoundRect(box));
    EXPECT_EQ(box.right - box.left, 4000);
    EXPECT_EQ(box.bottom - box.top, 2000);
}

TEST_F(MotifPageTest, CancelLeavesTheMotifAndOkWritesTheLattice) {
    std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, 0));
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        TypeInto(page->GetDlgItem(1080), "15");
        Click(sheet->GetDlgItem(IDCANCEL));
    });
    // Still the spacing from before the sheet; had Cancel let the typed 15 through, this would be
    // 1500.
    EXPECT_EQ(motif->m_dRowSpacing, 1000.0);
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        TypeInto(page->GetDlgItem(1080), "15");
        TypeInto(page->GetDlgItem(1081), "2.5");
        Click(sheet->GetDlgItem(IDOK));
    });
    // The typed 15 times 100, compared with a tolerance because the value goes through decimal
    // text and floating point.
    EXPECT_NEAR(motif->m_dRowSpacing, 1500.0, 1e-9);
    EXPECT_NEAR(motif->m_dRowOffset, 250.0, 1e-9);
    EXPECT_EQ(motif->m_nMode, 0);
}

TEST_F(MotifPageTest, AMotifWithoutWidthKeepsItsX) {
    // Both x edges are 0, so no scale factor can be worked out from the old width. The height must
    // still follow its edit, from 1000 to 2000.
    std::unique_ptr<CMotif> motif(new CMotif(new CRectangle(0, 0, 0, 1000), 1));
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        TypeInto(page->GetDlgItem(1077), "20");
        Click(sheet->GetDlgItem(IDOK));
    });
    RECT box{};
    ASSERT_TRUE(motif->GetBoundRect(box));
    EXPECT_EQ(box.right - box.left, 0);
    EXPECT_EQ(box.bottom - box.top, 2000);
}

TEST_F(MotifPageTest, ANegativeOffsetTypedOnTheSheetKeepsItsSign) {
    std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, 0));
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        // A minus sign alone is not yet a number, so this also checks, through RunSheet, that no
        // message appears halfway through the typing.
        TypeInto(page->GetDlgItem(1081), "-3");
        TypeInto(page->GetDlgItem(1083), "-1.5");
        Click(sheet->GetDlgItem(IDOK));
    });
    EXPECT_NEAR(motif->m_dRowOffset, -300.0, 1e-9);
    EXPECT_NEAR(motif->m_dColOffset, -150.0, 1e-9);
}

// The page with a main frame whose motif clipboard holds a two-box motif
// of the other kind to choose with "选择".
class MotifPageChoiceTest : public MotifPageTest {
protected:
    void SetUp() override {
        MotifPageTest::SetUp();
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        // The second rectangle lies inside the first, so the bounds stay 3000 by 1500, shown as
        // 30.00 and 15.00, while the object count of two tells this motif from the one-box motif
        // being edited.
        auto* flower = new CMotif(new CRectangle(0, 0, 3000, 1500), CMotif::kCopyFill);
        flower->m_objects.AddTail(new CRectangle(1000, 500, 2000, 1000));
        flower->m_strName = "花";
        main->AddMotifClip(flower);
    }
    void TearDown() override {
        main->DestroyWindow();
        // Cleared so that app does not keep a pointer to the destroyed frame.
        app.m_pMainWnd = nullptr;
        MotifPageTest::TearDown();
    }
    // Opens the clipboard window with "选择" and takes its second row (the
    // first is the motif being edited); the page then shows the choice.
    void ChooseFromClipboard(CWnd* page) {
        // Runs nested inside the sheet's own script. It has to be queued before the click below,
        // which opens the clipboard window; the page's edits are read after that window has
        // closed.
        driver.scripts.push_back([](CWnd* w) {
            auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CMotifDlg::kListId)));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 2);
            ChooseItem(list, 1);
            Click(w->GetDlgItem(IDOK));
        });
        Click(page->GetDlgItem(1368));
        EXPECT_STREQ(page->GetDlgItem(1367)->GetWindowText().c_str(), "花");
        EXPECT_STREQ(page->GetDlgItem(1076)->GetWindowText().c_str(), "30.00");
        EXPECT_STREQ(page->GetDlgItem(1077)->GetWindowText().c_str(), "15.00");
    }

    CWinApp app;
    CMainFrame* main = nullptr;
};

TEST_F(MotifPageChoiceTest, AChoiceCancelledWithTheSheetLeavesTheMotif) {
    std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, CMotif::kMotifFill));
    motif->m_strName = "box";
    // At the moment of Cancel the page already shows the choice at 30.00 by 15.00, yet name,
    // object count, size and kind must all be those from before.
    const int answer = RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        ChooseFromClipboard(page);
        Click(sheet->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_STREQ(motif->m_strName.c_str(), "box");
    EXPECT_EQ(motif->m_objects.GetCount(), 1);
    EXPECT_EQ(motif->m_dWidth, 2000.0);
    EXPECT_EQ(motif->m_dHeight, 1000.0);
    EXPECT_EQ(motif->m_nMode, CMotif::kMotifFill);
    EXPECT_EQ(main->m_motifClips.GetCount(), 1) << "the clipboard lends clones only";
}

TEST_F(MotifPageChoiceTest, OkAfterAChoiceTakesItsObjectsAndNameAndKeepsTheKind) {
    std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, CMotif::kMotifFill));
    motif->m_strName = "box";
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        ChooseFromClipboard(page);
        Click(sheet->GetDlgItem(IDOK));
    });
    EXPECT_STREQ(motif->m_strName.c_str(), "花");
    EXPECT_EQ(motif->m_objects.GetCount(), 2);
    // The chosen motif carries kCopyFill, so finding kMotifFill here shows that the choice did not
    // bring its kind along.
    EXPECT_EQ(motif->m_nMode, CMotif::kMotifFill);
    RECT box{};
    ASSERT_TRUE(motif->GetBoundRect(box));
    EXPECT_EQ(box.right - box.left, 3000);
    EXPECT_EQ(box.bottom - box.top, 1500);
    auto* clip = dynamic_cast<CMotif*>(main->m_motifClips.GetHead());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->m_nMode, CMotif::kCopyFill) << "the clipboard's motif keeps its own kind";
}

TEST_F(MotifPageTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CMotifPage::IDD, t));
    std::unique_ptr<CMotif> motif(BoxMotif(1000, 600, CMotif::kMotifFill));
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        // The look checks need a CDialog, while the script receives the page as a plain CWnd.
        auto* dlg = dynamic_cast<CDialog*>(page);
        ASSERT_NE(dlg, nullptr);
        CheckDialogLook(*dlg, t.cx, t.cy, "dialog_178");
        CheckControlsAtTemplateRects(*dlg, t);
        // The tiled preview is drawn: not all of it is one colour.
        const QImage picture = page->GetDlgItem(1003)->Widget()->grab().toImage();
        // The corner pixel is the reference: one pixel that differs from it is enough, and both
        // loops then stop.
        const QRgb first = picture.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < picture.height() && !varied; ++y)
            for (int x = 0; x < picture.width() && !varied; ++x) varied = picture.pixel(x, y) != first;
        EXPECT_TRUE(varied);
        Click(sheet->GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_motifpage_test
