// What a person meets on the main road, looked at as scripts/uicheck does:
// the Open and Save As dialogs, the machine dialog and the machine bar keep
// their controls apart and whole, and every dialog opens centred over the
// main window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "shell/stitchoraapp.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/dialogs/ownfileopendlg.h"
#include "view/drawingview.h"

#include <QCoreApplication>

namespace test_file_shell_firstuselook_test {

using namespace mainframetest;
using namespace testsupport;

namespace {

constexpr UINT kSetMachine = 33023;

class FirstUseLook : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(0, 0, 1280, 1024);
        frame->RecalcLayout();
        QCoreApplication::processEvents();
    }
    // The window stands centred over the main window.
    void ExpectCentred(CWnd* w, const char* name) {
        CRect window, main;
        w->GetWindowRect(&window);
        frame->GetWindowRect(&main);
        EXPECT_LE(std::abs(window.CenterPoint().x - main.CenterPoint().x), 16) << name;
        EXPECT_LE(std::abs(window.CenterPoint().y - main.CenterPoint().y), 16) << name;
    }
    // Looks at the file dialog the script is given (its panel; the standard
    // controls are on the panel's parent) and cancels it.
    std::function<void(CWnd*)> LookAtFileDialog(const char* name, bool& looked) {
        return [this, name, &looked](CWnd* panel) {
            CWnd* dialog = panel->GetParent();
            CheckControlsApartAndWhole(dialog->ClientWidget(), name);
            // Over the middle of the main window (the offscreen platform
            // learns the box's last size only once it is shown).
            CRect window, main;
            dialog->GetWindowRect(&window);
            frame->GetWindowRect(&main);
            EXPECT_TRUE(window.PtInRect(main.CenterPoint())) << name;
            looked = true;
            Click(dialog->GetDlgItem(IDCANCEL));
        };
    }
};

TEST_F(FirstUseLook, OpenAndSaveAsDialogsLooksAsItsTemplateSays) {
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(doc, nullptr);
    DialogDriver dialogs;
    DriverScope scope(&dialogs);

    std::vector<int> codes;
    COwnFileOpenDlg open(TRUE, GetFileTypeFilter(kFileDesign), nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                         CStitchoraApp::BuildOpenFilter(codes));
    bool looked = false;
    dialogs.scripts.push_back(LookAtFileDialog("file_open", looked));
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_TRUE(looked);

    looked = false;
    dialogs.scripts.push_back(LookAtFileDialog("file_save_as", looked));
    doc->OnFileSaveAs();
    EXPECT_TRUE(looked);
}

TEST_F(FirstUseLook, MachineDialogAndBarLooksAsItsTemplateSays) {
    NewDesign();
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    DialogDriver dialogs;
    DriverScope scope(&dialogs);
    bool looked = false;
    dialogs.scripts.push_back([&](CWnd* w) {
        CheckControlsApartAndWhole(w->ClientWidget(), "dialog_341_machine");
        ExpectCentred(w, "dialog_341_machine");
        looked = true;
        Click(w->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, kSetMachine);
    EXPECT_TRUE(looked);

    CNcMachineBar* bar = frame->GetMachineBar();
    ASSERT_NE(bar, nullptr);
    CheckControlsApartAndWhole(bar->ClientWidget(), "machine_bar");
    // Each list shows its choice.
    for (UINT id : {CNcMachineBar::kIdMachineList, CNcMachineBar::kIdFormatList, CNcMachineBar::kIdPrecisionList}) {
        auto* list = dynamic_cast<CComboBox*>(bar->GetDlgItem(static_cast<int>(id)));
        ASSERT_NE(list, nullptr) << id;
        EXPECT_GE(list->GetCurSel(), 0) << id;
    }
}

}  // namespace

}  // namespace test_file_shell_firstuselook_test
