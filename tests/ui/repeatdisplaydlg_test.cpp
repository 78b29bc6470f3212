// The repeat display dialog, driven as a person would: the five repeat
// fields, their limits, and the view's switch.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "machine/outputparams.h"
#include "platform/win/winapp.h"
#include "ui/dialogs/repeatdisplaydlg.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_repeatdisplaydlg_test {

using namespace testsupport;

namespace {

using Dlg = CRepeatDisplayDlg;

// Opens the repeat display dialog on a real view and document and compares the output parameters
// before and after. The repeat counts and distances live in the document's embroidery output,
// while the on/off switch lives in the view's display settings, so the dialog is given both. The
// fixture fills them with known values; Run queues a script, builds a new dialog that loads the
// current values, and returns the button that closed it. A test can therefore call Run twice and
// see what the first pass stored.
class RepeatDisplayDlgTest : public TemplateTest {
protected:
    // The order matters: the frame has to exist before it can be the view's parent, and the view
    // is attached to the document before its window is created.
    void SetUp() override {
        TemplateTest::SetUp();
        window = new CFrameWnd;
        ASSERT_TRUE(window->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), window, 1));
        // The machine type matches the part filled below, so that the embroidery values are the
        // ones in force.
        doc.m_output.machine.nType = kMachineEmbroidery;
        OutputEmbroideryPart& e = doc.m_output.embroidery;
        e.nRatio = 1;
        e.NeedleSpace = 150.5;
        e.nDisplayRepNum = 3;
        e.nVerDisplayRepNum = 2;
        e.dVetRepSpace = 12.25;
        view->m_display.repeatDisplay = 1;
    }
    void TearDown() override {
        // The view is a child of this frame and goes down with it. This happens while the
        // document, a fixture member, still exists, and before the base class cleans up.
        window->DestroyWindow();
        TemplateTest::TearDown();
    }
    // The script may capture locals by reference, because it runs before DoModal returns. It has
    // to close the dialog, or the call would not come back.
    int Run(std::function<void(CWnd*)> script) {
        driver.scripts.push_back(std::move(script));
        Dlg dlg(view, &doc.m_output, view);
        return static_cast<int>(dlg.DoModal());
    }

    DialogDriver driver;
    // Covers the whole test, so every Run shares one driver. It is declared after the driver it
    // points to and is destroyed before it.
    DriverScope scope{&driver};
    CDrawingDoc doc;
    CFrameWnd* window = nullptr;
    CDrawingView* view = nullptr;
};

std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }

// Guards against losses on the way through the text fields. 150.5 and 12.25 fit the two decimals
// shown and are exact in binary, so plain equality is enough for the distances.
TEST_F(RepeatDisplayDlgTest, OkWithoutChangesKeepsEveryField) {
    // A copy of the whole part, since OK writes to the original.
    const OutputEmbroideryPart before = doc.m_output.embroidery;
    EXPECT_EQ(Run([](CWnd* w) {
                  EXPECT_EQ(Text(w, Dlg::kIdCount), "3");
                  EXPECT_EQ(Text(w, Dlg::kIdDistance), "150.50");
                  EXPECT_EQ(Text(w, Dlg::kIdVerticalCount), "2");
                  EXPECT_EQ(Text(w, Dlg::kIdVerticalDistance), "12.25");
                  EXPECT_TRUE(w->IsDlgButtonChecked(Dlg::kIdRepeat));
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    const OutputEmbroideryPart& after = doc.m_output.embroidery;
    EXPECT_EQ(after.nRatio, before.nRatio);
    EXPECT_EQ(after.NeedleSpace, before.NeedleSpace);
    EXPECT_EQ(after.nDisplayRepNum, before.nDisplayRepNum);
    EXPECT_EQ(after.nVerDisplayRepNum, before.nVerDisplayRepNum);
    EXPECT_EQ(after.dVetRepSpace, before.dVetRepSpace);
    EXPECT_EQ(view->m_display.repeatDisplay, 1);
}

// 201 and 6 are too high for their fields and 0 is too low. After a refusal the dialog stays open
// and nothing has been stored, so Cancel leaves 3 and 2 in place.
TEST_F(RepeatDisplayDlgTest, CountsOutsideTheLimitsAreRefused) {
    struct Row {
        int id;
        const char* typed;
    };
    const Row rows[] = {{Dlg::kIdCount, "201"}, {Dlg::kIdVerticalCount, "6"}, {Dlg::kIdCount, "0"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        EXPECT_EQ(Run([&](CWnd* w) {
                      TypeInto(w->GetDlgItem(r.id), r.typed);
                      Click(w->GetDlgItem(IDOK));
                      // The refused value keeps the dialog open.
                      EXPECT_TRUE(w->IsWindowVisible());
                      // Ends the modal loop after the refusal. Had OK closed the dialog, Run would
                      // have returned IDOK and the row would fail.
                      Click(w->GetDlgItem(IDCANCEL));
                  }),
                  IDCANCEL);
        EXPECT_EQ(doc.m_output.embroidery.nDisplayRepNum, 3);
        EXPECT_EQ(doc.m_output.embroidery.nVerDisplayRepNum, 2);
    }
}

// The first pass changes only the count and must keep the switch on; the second changes only the
// switch and must keep the count of 5.
TEST_F(RepeatDisplayDlgTest, OkStoresTheCountAndTheSwitch) {
    EXPECT_EQ(Run([](CWnd* w) {
                  TypeInto(w->GetDlgItem(Dlg::kIdCount), "5");
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    EXPECT_EQ(doc.m_output.embroidery.nDisplayRepNum, 5);
    // Two copies on each side of the design.
    EXPECT_EQ(RepeatHalfCount(doc.m_output), 2);
    EXPECT_EQ(view->m_display.repeatDisplay, 1);

    EXPECT_EQ(Run([](CWnd* w) {
                  // The box opens ticked because the view's switch is 1, so one click turns it
                  // off.
                  Click(w->GetDlgItem(Dlg::kIdRepeat));
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    EXPECT_EQ(view->m_display.repeatDisplay, 0);
    EXPECT_EQ(doc.m_output.embroidery.nDisplayRepNum, 5);
}

TEST_F(RepeatDisplayDlgTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(Dlg::IDD, t));
    Run([&](CWnd* w) {
        // The script's window is the dialog object itself, which makes the cast valid.
        auto& dlg = static_cast<CDialog&>(*w);
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_745");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
}

}  // namespace

}  // namespace test_file_ui_repeatdisplaydlg_test
