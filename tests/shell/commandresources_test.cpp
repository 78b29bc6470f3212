// The resources and message maps name only commands of the command table:
// every menu, toolbar and key file loads with nothing refused, an unknown id
// is refused by the loaders, every command id of the program's message maps
// has a row, and the shortcut table agrees with the rows on categories and
// fixed keys.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/commandtable.h"
#include "platform/win/commandlookup.h"
#include "platform/win/menu.h"
#include "platform/win/bars/toolbar.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/shortcuts.h"
#include "shell/stitchoraapp.h"
#include "view/commands/commandgroups.h"
#include "view/drawingview.h"
#include "view/tools/toolhostcommands.h"

#include <gtest/gtest.h>

namespace test_file_shell_commandresources_test {

namespace {

bool KnownToTheTable(UINT id) { return FindCommand(id) != nullptr; }

// Installs the table's lookup for one test and leaves none behind.
class CommandResources : public ::testing::Test {
protected:
    void SetUp() override {
        old = stitchora::win::GetCommandLookup();
        stitchora::win::SetCommandLookup(&KnownToTheTable);
        stitchora::win::TakeRefusedCommands();
    }
    void TearDown() override {
        stitchora::win::TakeRefusedCommands();
        stitchora::win::SetCommandLookup(old);
    }
    static std::vector<std::filesystem::path> Files(const char* folder) {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(stitchora::win::ResourceDir()) / folder))
            out.push_back(e.path());
        return out;
    }
    static std::string Refused() {
        std::string text;
        for (const std::string& r : stitchora::win::TakeRefusedCommands()) text += r + "\n";
        return text;
    }
    stitchora::win::CommandLookup old = nullptr;
};

TEST_F(CommandResources, EveryMenuToolbarAndKeyFileNamesOnlyCommandsOfTheTable) {
    const auto menus = Files("menus");
    ASSERT_GE(menus.size(), 7u);
    for (const auto& file : menus) {
        CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(static_cast<UINT>(std::stoul(file.stem().string())))) << file;
        menu.DestroyMenu();
    }
    EXPECT_EQ(Refused(), "");

    const auto toolbars = Files("toolbars");
    ASSERT_GE(toolbars.size(), 14u);
    for (const auto& file : toolbars) {
        CToolBar bar;
        bar.LoadToolBar(static_cast<UINT>(std::stoul(file.stem().string())));
    }
    EXPECT_EQ(Refused(), "");

    for (const auto& file : Files("accelerators")) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        AcceleratorTable table;
        EXPECT_TRUE(ParseAccelerators(text.str().c_str(), table, file.filename().c_str())) << file;
        EXPECT_GT(table.entries.size(), 50u) << file;
    }
    EXPECT_EQ(Refused(), "");
}

TEST_F(CommandResources, AnIdWithoutARowIsLeftOutAndReported) {
    struct Case {
        const char* what;
        std::string refused;
        size_t kept;
    };
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenuText("POPUP \"文件\"\n  ITEM 57603 \"保存\"\n  ITEM 40000 \"无此命令\"\nEND\n", "menus/test.menu"));
    AcceleratorTable keys;
    ASSERT_TRUE(ParseAccelerators("Ctrl+S 57603\nCtrl+K 40001\n", keys, "accelerators/test.acc"));
    const std::vector<std::string> refused = stitchora::win::TakeRefusedCommands();
    EXPECT_EQ(refused, (std::vector<std::string>{"menus/test.menu 40000", "accelerators/test.acc 40001"}));
    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(0), CommandNumber(CommandId::FileSave));
    EXPECT_EQ(keys.entries.size(), 1u);
    menu.DestroyMenu();

    // Without a lookup the window layer takes every id.
    stitchora::win::SetCommandLookup(nullptr);
    CMenu plain;
    ASSERT_TRUE(plain.LoadMenuText("ITEM 40000 \"无此命令\"\n"));
    EXPECT_EQ(plain.GetMenuItemCount(), 1);
    EXPECT_TRUE(stitchora::win::TakeRefusedCommands().empty());
    plain.DestroyMenu();
}

// The command ids of a message map and of its base classes' maps.
void CollectCommandIds(const AFX_MSGMAP* map, const char* owner, std::vector<std::string>& unknown) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfnCommand || e->pfnUpdate || e->pfnMessage; ++e) {
            if (e->nMessage != WM_COMMAND || (e->nCode != CN_COMMAND && e->nCode != CN_UPDATE_COMMAND_UI)) continue;
            for (UINT id = e->nID; id <= e->nLastID; ++id)
                if (!FindCommand(id)) unknown.push_back(std::string(owner) + " " + std::to_string(id));
        }
}

TEST(CommandMaps, TheFrameViewDocumentAndApplicationNameOnlyCommandsOfTheTable) {
    std::vector<std::string> unknown;
    CollectCommandIds(CMainFrame::GetThisMessageMap(), "main frame", unknown);
    CollectCommandIds(CChildFrame::GetThisMessageMap(), "design window", unknown);
    CollectCommandIds(CDrawingView::GetThisMessageMap(), "view", unknown);
    for (const AFX_MSGMAP* group : CViewCommandGroups::MessageMaps()) CollectCommandIds(group, "view", unknown);
    CollectCommandIds(CViewEditing::GetThisMessageMap(), "view", unknown);
    CollectCommandIds(CToolHostCommands::GetThisMessageMap(), "view", unknown);
    CollectCommandIds(CViewport::GetThisMessageMap(), "view", unknown);
    CollectCommandIds(CDrawingDoc::GetThisMessageMap(), "document", unknown);
    CollectCommandIds(CStitchoraApp::GetThisMessageMap(), "application", unknown);
    std::string text;
    for (const std::string& u : unknown) text += u + "\n";
    EXPECT_TRUE(unknown.empty()) << text;
}

// The view offers a command to its command groups, its viewport, its editing part and its tool
// host's commands before its own map: that order decides nothing as long as no command (or update request) has rows in
// two of them.
TEST(CommandMaps, NoCommandOfTheViewHasRowsInTwoOfItsCommandTargets) {
    std::vector<const AFX_MSGMAP*> targets = {CDrawingView::GetThisMessageMap()};
    for (const AFX_MSGMAP* group : CViewCommandGroups::MessageMaps()) targets.push_back(group);
    targets.push_back(CViewEditing::GetThisMessageMap());
    targets.push_back(CToolHostCommands::GetThisMessageMap());
    targets.push_back(CViewport::GetThisMessageMap());
    for (const int code : {CN_COMMAND, CN_UPDATE_COMMAND_UI}) {
        std::map<UINT, size_t> owner;  // command id -> the first target with a row
        for (size_t t = 0; t < targets.size(); ++t)
            for (const AFX_MSGMAP* map = targets[t]; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
                for (const AFX_MSGMAP_ENTRY* e = map->lpEntries;
                     e->nMessage || e->pfnCommand || e->pfnUpdate || e->pfnMessage; ++e) {
                    if (e->nMessage != WM_COMMAND || e->nCode != code) continue;
                    for (UINT id = e->nID; id <= e->nLastID; ++id) {
                        const auto [it, added] = owner.emplace(id, t);
                        EXPECT_TRUE(added || it->second == t) << "command " << id << " (code " << code
                                                              << ") has rows in targets " << it->second << " and " << t;
                    }
                }
    }
}

TEST(CommandMaps, TheShortcutTableAgreesWithTheRowsOnCategoryAndFixedKey) {
    CShortcutTable table;
    for (int code = 0; code < CShortcutTable::kCategoryCount; ++code) {
        const CShortcutCategory c = table.GetCategory(code);
        for (int i = c.nFirst; i < c.nFirst + c.nCount; ++i) {
            const ShortcutEntry& e = table.Entries()[static_cast<std::size_t>(i)];
            const CommandRow* row = FindCommand(static_cast<UINT>(e.nCommand));
            ASSERT_NE(row, nullptr) << "command " << e.nCommand << " of category " << code;
            // A command listed twice keeps the category it is listed in first.
            EXPECT_LE(row->shortcutCategory, code) << row->name;
            EXPECT_GE(row->shortcutCategory, 0) << row->name;
            if (!(e.nFlags & ShortcutEntry::kAssignable)) {
                EXPECT_STRNE(row->defaultKey, "") << row->name << " has a fixed key";
            }
        }
    }
}

}  // namespace

}  // namespace test_file_shell_commandresources_test
