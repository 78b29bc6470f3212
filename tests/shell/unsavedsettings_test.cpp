// A change of the design made in the main window's machine bar is a change
// like any other: quitting asks whether to save it, and nothing the user
// chose is lost without the question.
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "machine/outputparams.h"
#include "shell/mainframe.h"
#include "ui/bars/ncmachinebar.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_unsavedsettings_test {

using namespace ::apptest;

class UnsavedSettingsTest : public WalkInTestFolder {};

TEST_F(UnsavedSettingsTest, AMachineChosenInTheBarIsAskedAboutAtQuit) {
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    StartAtDesktopSize(app, view, doc);
    ASSERT_FALSE(doc->IsModified()) << "a new design starts unchanged";
    CNcMachineBar* bar = frame->GetMachineBar();
    ASSERT_NE(bar, nullptr);
    // 绣花机, the third entry of the machine list, picked from the open list.
    ASSERT_EQ(bar->m_comboMachine.SetCurSel(2), 2);
    bar->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(CNcMachineBar::kIdMachineList, CBN_SELCHANGE)),
                     reinterpret_cast<LPARAM>(bar->m_comboMachine.GetSafeHwnd()));
    ASSERT_EQ(doc->m_output.machine.nType, kMachineEmbroidery);
    EXPECT_DOUBLE_EQ(doc->m_header.m_page.width, 327.6) << "the machine's page";

    // 文件 › 退出, and the question answered with Cancel: the program stays.
    menus.boxAnswer = IDCANCEL;
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "退出(&X)"}));
    QCoreApplication::processEvents();
    ASSERT_EQ(menus.boxes.size(), 1u) << "no question before the change was lost";
    EXPECT_NE(menus.boxes[0].find(doc->GetTitle().c_str()), std::string::npos) << menus.boxes[0];
    EXPECT_TRUE(frame->GetSafeHwnd()) << "the program stays after Cancel";
    EXPECT_TRUE(doc->IsModified());

    menus.boxes.clear();
    doc->SetModifiedFlag(FALSE);
    ExitProgram(app);
}

}  // namespace test_file_shell_unsavedsettings_test
