// A key the user gives a command in the shortcut page works in the main
// window, and again after the program is started anew on the same profile:
// every key read back from "SYSPARA_SHORTCUT" is registered at start.
#include "tests/desktop/program.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "shell/shortcuts.h"
#include "view/drawingview.h"

#include <QWidget>

namespace test_file_desktop_shortcuts_test {

using desktoptest::ProgramTest;

namespace {

constexpr int kModCtrl = 2;
constexpr int kVkF11 = 0x7A;
constexpr int kViewGridId = 1050;  // the entry of 显示栅格 (32859), a command of the design view

}  // namespace

class ShortcutKeysTest : public ProgramTest {
protected:
    // Whether the active design shows its grid layer.
    bool GridShown() {
        CDrawingView* view = frame->GetActiveDrawingView();
        CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
        CLayer* grid = doc ? doc->FindGridLayer() : nullptr;
        return grid && grid->m_flags[CLayer::kVisible];
    }
    // Ctrl+F11 pressed on the keyboard with the main window in front; whether
    // the grid changed.
    bool KeyTogglesTheGrid(const std::string& shot) {
        const bool before = GridShown();
        desktop::Key("ctrl+F11");
        const bool toggled = desktop::WaitUntil([&] { return GridShown() != before; }, 3000);
        desktop::Screenshot(shot);
        return toggled;
    }
};

TEST_F(ShortcutKeysTest, AnAssignedKeyWorksAgainAfterTheNextStart) {
    CShortcutTable& table = frame->GetShortcutTable();
    ShortcutEntry* entry = table.FindById(kViewGridId, 0, ShortcutEntry::kAssignable);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->nCommand, static_cast<int>(CommandId::ViewGrid));
    // As the page's 指定 gives it the key.
    table.UnregisterEntry(*entry);
    entry->nModifiers = kModCtrl;
    entry->nKey = kVkF11;
    table.RegisterEntry(table.GetWindow() ? table.GetWindow() : frame, *entry);
    ASSERT_TRUE(KeyTogglesTheGrid("shortcuts_1_assigned")) << "the key does nothing right after 指定";

    // The settings go into the profile as the main window closes; the next
    // start reads them back.
    frame->SaveFrameSettings();
    EndProgram();
    ASSERT_NO_FATAL_FAILURE(StartInProcess(500));
    const ShortcutEntry* again = frame->GetShortcutTable().FindById(kViewGridId, 1, 0);
    ASSERT_NE(again, nullptr) << "the key was not read back";
    EXPECT_EQ(again->nModifiers, kModCtrl);
    EXPECT_EQ(again->nKey, kVkF11);
    EXPECT_TRUE(again->nFlags & ShortcutEntry::kRegistered) << "read back, not registered";
    EXPECT_TRUE(KeyTogglesTheGrid("shortcuts_2_after_restart")) << "the key does nothing after the restart";
}

}  // namespace test_file_desktop_shortcuts_test
