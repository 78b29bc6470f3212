// Esc on the open list of a drop-down box in a dialog closes the list
// alone, as in every desktop program: the dialog stays, with the keyboard
// on the box, and only a second Esc cancels the dialog. Tried on the
// dialogs a person meets most: 设置 › 选项's 显示/显示器 page (显示器尺寸)
// and the save and open dialogs (文件类型).
#include "tests/desktop/program.h"

#include "foundation/commandid.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/dialogs/propsheet.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <functional>

namespace test_file_desktop_dropdownlist_test {

using desktoptest::ProgramTest;

namespace {

// Lets file dialogs and every modal dialog run on the screen, and hands
// the running dialog to the test.
class DialogDriver : public desktoptest::BoxRecorder {
public:
    int ChooseFile(CFileDialog&) override { return 0; }
    void RunModal(CWnd* pWnd) override {
        if (run) run(pWnd);
        if (pWnd->IsInModalLoop()) pWnd->EndModalLoop(IDCANCEL);
    }
    std::function<void(CWnd*)> run;
};

// The shown drop-down box with the id in the window.
CComboBox* FindCombo(QWidget* top, int id) {
    for (QComboBox* box : top->findChildren<QComboBox*>()) {
        auto* combo = dynamic_cast<CComboBox*>(CWnd::FromWidget(box));
        if (combo && combo->GetDlgCtrlID() == id && box->isVisible()) return combo;
    }
    return nullptr;
}

// What the test saw of the dialog after each Esc.
struct Seen {
    bool listOpened = false;
    bool listClosed = false;
    bool dialogStayed = false;
    bool keyboardOnBox = false;
    bool secondEscCancelled = false;
};

struct Case {
    const char* name;
    UINT command;  // sent to the main window
    int comboId;
    // Brings the box on the screen (the sheet's page); null for none.
    void (*prepare)(CWnd* dialog);
};

void ShowMonitorPage(CWnd* dialog) {
    auto* sheet = dynamic_cast<CPropertySheet*>(dialog);
    if (!sheet) return;
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        if (sheet->GetPage(i)->GetTabText() == "显示/显示器") sheet->SetActivePage(i);
}

const Case kCases[] = {
    {"options_monitor", static_cast<UINT>(CommandId::SetOptions), 1002, ShowMonitorPage},
    {"save_as", static_cast<UINT>(CommandId::FileSaveAs), 1136, nullptr},
    {"open", static_cast<UINT>(CommandId::FileOpen), 1136, nullptr},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace

class DropDownListTest : public ProgramTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DropDownListTest, EscClosesOnlyTheList) {
    const Case& c = GetParam();
    DialogDriver dialogs;
    Seen seen;
    bool ran = false;
    dialogs.run = [&](CWnd* dialog) {
        ran = true;
        QWidget* top = dialog->Widget()->window();
        if (!desktop::WaitUntil([&] { return top->isVisible() && top->isActiveWindow(); }, 5000)) return;
        if (c.prepare) c.prepare(dialog);
        desktop::Pump(300);
        CComboBox* combo = FindCombo(top, c.comboId);
        if (!combo) return;
        QWidget* box = combo->Widget();
        desktop::ClickAt(box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2)));
        seen.listOpened = desktop::WaitUntil([&] { return combo->GetDroppedState() != 0; }, 3000);
        desktop::Pump(200);
        desktop::Screenshot(std::string("dropdownlist_") + c.name + "_open");
        desktop::Key("Escape");
        seen.listClosed = desktop::WaitUntil([&] { return combo->GetDroppedState() == 0; }, 3000);
        desktop::Pump(300);
        seen.dialogStayed = dialog->IsInModalLoop() && top->isVisible();
        seen.keyboardOnBox = CWnd::GetFocus() == combo;
        desktop::Screenshot(std::string("dropdownlist_") + c.name + "_after_esc");
        if (!seen.dialogStayed) return;
        desktop::Key("Escape");
        seen.secondEscCancelled = desktop::WaitUntil([&] { return !dialog->IsInModalLoop(); }, 3000);
    };
    stitchora::win::TestDriver* before = stitchora::win::SetTestDriver(&dialogs);
    frame->PostMessage(WM_COMMAND, c.command);
    const bool ended = desktop::WaitUntil([&] { return ran && !QApplication::activeModalWidget(); }, 20000);
    stitchora::win::SetTestDriver(before);
    ASSERT_TRUE(ended) << "the dialog never ran or never ended";
    ASSERT_TRUE(seen.listOpened) << "the click did not open the list";
    EXPECT_TRUE(seen.listClosed) << "Esc left the list open";
    EXPECT_TRUE(seen.dialogStayed) << "Esc on the open list closed the dialog";
    EXPECT_TRUE(seen.keyboardOnBox) << "the keyboard is not on the box after the list closed";
    EXPECT_TRUE(seen.secondEscCancelled) << "a second Esc did not cancel the dialog";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DropDownListTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace test_file_desktop_dropdownlist_test
