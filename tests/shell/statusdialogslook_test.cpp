// The look of the status bar's switch dialogs, the object display window and
// the frame with a large status bar at the top: pictures for a person to
// look at (scripts/uicheck), and the sizes and places the templates give.
#include <gtest/gtest.h>

#include <functional>

#include "platform/win/dialogs/dlgtemplate.h"
#include "shell/indicatordlgs.h"
#include "shell/keyindicatordlg.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/dialogs/objectdisplaydlg.h"

#include <QDir>
#include <QImage>

namespace test_file_shell_statusdialogslook_test {

using namespace mainframetest;
using namespace testsupport;

namespace {

using StatusDialogs = MainFrameTest;

TEST_F(StatusDialogs, LooksAsItsTemplateSays) {
    struct Row {
        UINT id;
        int width, height;
        std::function<std::unique_ptr<CDialog>(CMainFrame*)> make;
    };
    const Row rows[] = {
        {135, 97, 51, [](CMainFrame* f) { return std::make_unique<CObjIndicatorDlg>(f); }},
        {284, 170, 79, [](CMainFrame* f) { return std::make_unique<CObjDetailIndicatorDlg>(f); }},
        {281, 186, 137, [](CMainFrame* f) { return std::make_unique<CTimeIndicatorDlg>(f); }},
        {282, 177, 69, [](CMainFrame* f) { return std::make_unique<CKeyIndicatorDlg>(f); }},
        {287, 171, 113, [](CMainFrame* f) { return std::make_unique<CDocIndicatorDlg>(f); }},
    };
    // DoModal does not return until its dialog closes, so the checks are queued as a script that
    // the driver runs while the dialog is up.
    DialogDriver dialogs;
    DriverScope scope(&dialogs);
    for (const Row& r : rows) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(r.id, t)) << r.id;
        std::unique_ptr<CDialog> dlg = r.make(frame);
        const std::string name = "dialog_" + std::to_string(r.id);
        // The script captures dlg, t, r and name by reference. That holds because it runs inside
        // DoModal, in the same round of the loop, while they still exist. The click on Cancel ends
        // the dialog; without it DoModal would not come back.
        dialogs.scripts.push_back([&](CWnd*) {
            CheckDialogLook(*dlg, r.width, r.height, name.c_str());
            CheckControlsAtTemplateRects(*dlg, t);
            Click(dlg->GetDlgItem(IDCANCEL));
        });
        dlg->DoModal();
        // An empty queue shows that the script was taken, so the checks in it really ran for this
        // dialog.
        EXPECT_TRUE(dialogs.scripts.empty()) << r.id;
    }

    // The modeless object display window.
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CObjectDisplayDlg::IDD, t));
    auto* display = new CObjectDisplayDlg;
    ASSERT_TRUE(display->CreateModeless());
    CheckDialogLook(*display, 287, 153, "dialog_288");
    CheckControlsAtTemplateRects(*display, t);
    display->DestroyWindow();
    // With a design window its lists hold the object kinds.
    ASSERT_NE(NewDesign(), nullptr);
    // A second window is made after NewDesign, so its lists are filled with a design present; the
    // first one was built without.
    display = new CObjectDisplayDlg;
    ASSERT_TRUE(display->CreateModeless());
    EXPECT_EQ(static_cast<CListCtrl*>(display->GetDlgItem(1212))->GetItemCount(),
              int(CObjectDisplayDlg::StitchTypes().size()));
    CheckDialogLook(*display, 287, 153, "dialog_288_design");
    display->DestroyWindow();
}

TEST_F(StatusDialogs, FrameWithALargeStatusBarAtTheTopLooksAsItsTemplateSays) {
    CHyStatusBar& bar = frame->GetStatusBar();
    // Taken before the commands below, as the large bar is judged against it.
    const int smallHeight = bar.GetBarHeight();
    bar.SendMessage(WM_COMMAND, 32805);  // to the top
    bar.SendMessage(WM_COMMAND, 32802);  // large
    frame->SetStatusLockSwitches(1, 1, 0);
    frame->SetCoordinateText("(1234.56, 789.01) 长度 123.45 mm 角度 45.00");
    frame->ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    CRect rc;
    bar.GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates. Only after this conversion does a top of 0 mean the
    // upper edge of the frame's client area, wherever the frame stands on the screen.
    frame->ScreenToClient(&rc);
    EXPECT_EQ(rc.top, 0) << "the bar sits at the top";
    EXPECT_GT(bar.GetBarHeight(), smallHeight) << "room for two text lines";
    // Saving does not create folders, so the folder has to be there before the picture is written.
    QDir().mkpath(UiCheckFolder());
    const QImage picture = frame->Widget()->grab().toImage();
    EXPECT_TRUE(picture.save(UiCheckFolder() + "/frame_large_status_bar_top.png", "PNG"));
}

}  // namespace

}  // namespace test_file_shell_statusdialogslook_test
