// Named print layouts from the running program's File menu: saved under a
// name, listed by the sheet's load button, loaded back and deleted; names
// that cannot name a file are refused when typed and never used when read
// back from the name list. Also from the File menu: a process sheet added
// on the layout page reaches the design.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "menudriving.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/printing/printer.h"
#include "print/printengine.h"
#include "ui/print/printparadlgs.h"
#include "ui/print/printsheet.h"
#include "tests/support/uicheck.h"

namespace test_file_shell_printparasets_test {

using namespace apptest;
using namespace testsupport;
namespace fs = std::filesystem;

// Compared in full with the message box text, so a change of a single character in the program's
// wording fails the test that uses it.
constexpr const char* kRefusal = "Cannot be: ' '、 '/'、 '\\'、 ':'、 '*'、 '?'、 '<'、 '>'、 '\"'、 '|'";

// Records the entries of every popup menu and answers with one of them.
class SetMenuDriver : public RecordingDriver {
public:
    // Answers each popup with choose, whether or not the menu holds that command. shown is cleared
    // first, so it holds the entries of the latest menu only, while menus counts them all. A
    // choose of 0 picks nothing, which lets a test look at a menu without acting on it.
    UINT ChoosePopupItem(const CMenu& menu) override {
        shown.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            shown.emplace_back(text.c_str(), menu.GetMenuItemID(i));
        }
        ++menus;
        return choose;
    }
    std::vector<std::pair<std::string, UINT>> shown;
    int menus = 0;
    UINT choose = 0;
};

// Drives the sheet through nested dialogs: Layout queues a script for the sheet, and SaveAs or
// LoadMenu, called from inside it, queue the next script before clicking the button that opens the
// next dialog. Since Layout ends with Cancel, the tests that use it judge the files under sets and
// not the design.
class PrintParaSets : public StartedProgram {
protected:
    void SetUp() override {
        if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
        stitchora::win::ResetCurrentPrinter();
        StartedProgram::SetUp();
        // Built only after the base SetUp, together with list, because both hang from dir.
        sets = dir / "PrintPara";
        list = (sets / "PrintParaNames.ini").string();
    }
    // The print-layout command from the File menu; the script answers the
    // sheet and then cancels it.
    void Layout(const std::function<void(CPrintSheet&)>& script) {
        // Queued before the menu command, since the sheet is answered while that command is still
        // running. A script left over afterwards means that the sheet never opened.
        menus.scripts.push_back([script](CWnd* w) {
            auto* sheet = dynamic_cast<CPrintSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            script(*sheet);
            Click(sheet->GetDlgItem(IDCANCEL));
        });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打印版面设置"}));
        EXPECT_TRUE(menus.scripts.empty());
    }
    // "布局另存为..." answered with a typed name; the dialog's own script
    // may act further before it ends.
    void SaveAs(CPrintSheet& s, const char* name, const std::function<void(CWnd*)>& after = nullptr) {
        // after runs once OK has been clicked, while dlg is still at hand. It suits a refused
        // name, where the dialog stays open and must still be cancelled.
        menus.scripts.push_back([name, after](CWnd* dlg) {
            TypeInto(dlg->GetDlgItem(CPrintParaSaveDlg::kIdName), name);
            Click(dlg->GetDlgItem(IDOK));
            if (after) after(dlg);
        });
        Click(s.GetDlgItem(CPrintSheet::kSaveSetButton));
    }
    // "载入自定义布局..." with the menu answered by command; the choice
    // dialog's script runs when a set is chosen.
    void LoadMenu(CPrintSheet& s, UINT command, const std::function<void(CWnd*)>& chosen = nullptr) {
        // choose keeps its value for later menus, so every call sets it anew. Pass chosen only
        // when a dialog is expected, because an unused script would fail Layout's check for an
        // empty queue.
        menus.choose = command;
        if (chosen) menus.scripts.push_back(chosen);
        Click(s.GetDlgItem(CPrintSheet::kLoadSetButton));
    }
    std::string ListValue(const char* key) {
        return GetPrivateProfileString("PrintPara_NameList", key, "<none>", list.c_str()).c_str();
    }
    std::string LastBox() const { return menus.recorded.empty() ? "" : menus.recorded.back().text; }

    SetMenuDriver menus;
    // Declared after menus, so the driver exists before the scope takes its address and outlives
    // the scope at destruction.
    DriverScope menuScope{&menus};
    fs::path sets;
    std::string list;
};

TEST_F(PrintParaSets, SavedListedLoadedAndDeletedAsAPersonWould) {
    Layout([&](CPrintSheet& s) {
        TypeInto(s.m_pageLayout.GetDlgItem(CPrintLayoutPage::kIdTop), "22");
        SaveAs(s, "夏季版");
    });
    EXPECT_EQ(LastBox(), "设置文件已保存!");
    EXPECT_EQ(ListValue("PrintParaNumber"), "1");
    EXPECT_EQ(ListValue("PrintPara_1"), "夏季版");
    const std::string setFile = (sets / "夏季版.ini").string();
    const auto keys = GetPrivateProfileSection("PRINT_PARA_DEFAULT", setFile.c_str());
    ASSERT_FALSE(keys.empty());
    // rfind with position 0 is a prefix test: it gives 0 only for a key that starts with "tp2_".
    // No such key may be stored in a named set.
    for (const auto& [key, value] : keys) EXPECT_NE(std::string(key.c_str()).rfind("tp2_", 0), 0u) << key.c_str();
    EXPECT_EQ(GetPrivateProfileString("PRINT_PARA_DEFAULT", "nTop", "", setFile.c_str()), "22.000000");
    // The sheet was cancelled: the design keeps its own layout.
    EXPECT_EQ(view->State().GetPrintEngine()->m_params.nTop, 15.0);

    Layout([&](CPrintSheet& s) {
        // 9003 is the command of the first list entry; entry n has 9002 + n, so the fourth has
        // 9006.
        LoadMenu(s, 9003, [](CWnd* dlg) {
            EXPECT_EQ(dlg->GetDlgItem(CPrintParaSelectDlg::kIdName)->GetWindowText(), "夏季版");
            // Loading is the choice ticked at the start, so OK alone loads the set.
            EXPECT_EQ(dlg->IsDlgButtonChecked(CPrintParaSelectDlg::kIdLoad), BST_CHECKED);
            Click(dlg->GetDlgItem(IDOK));
        });
        EXPECT_EQ(menus.shown, (std::vector<std::pair<std::string, UINT>>{{"夏季版", 9003}}));
        // The loaded value must arrive both in the sheet's record and in the edit field on its
        // page.
        EXPECT_EQ(s.m_PrintParams.nTop, 22.0);
        EXPECT_EQ(s.m_pageLayout.GetDlgItem(CPrintLayoutPage::kIdTop)->GetWindowText(), "22");
    });

    // Counted before the deletion, so that the check below proves exactly one more box appeared.
    const size_t boxes = menus.recorded.size();
    Layout([&](CPrintSheet& s) {
        LoadMenu(s, 9003, [](CWnd* dlg) {
            Click(dlg->GetDlgItem(CPrintParaSelectDlg::kIdDelete));
            Click(dlg->GetDlgItem(IDOK));
        });
    });
    EXPECT_EQ(menus.recorded.size(), boxes + 1);
    EXPECT_EQ(LastBox(), "操作已成功！");
    EXPECT_FALSE(fs::exists(setFile));
    // Deleting empties the entry but keeps its place: the count stays 1, and the next save fills
    // entry 1 again instead of adding entry 2.
    EXPECT_EQ(ListValue("PrintPara_1"), "");
    EXPECT_EQ(ListValue("PrintParaNumber"), "1");

    // The emptied list shows no menu; the next save takes the first entry.
    const int shownMenus = menus.menus;
    Layout([&](CPrintSheet& s) {
        LoadMenu(s, 0);
        // The counter is compared because shown would still hold the entries of the previous menu.
        EXPECT_EQ(menus.menus, shownMenus);
        SaveAs(s, "冬季版");
    });
    EXPECT_EQ(ListValue("PrintPara_1"), "冬季版");
    EXPECT_EQ(ListValue("PrintParaNumber"), "1");
    EXPECT_TRUE(fs::exists(sets / "冬季版.ini"));
}

TEST_F(PrintParaSets, RefusedNamesWriteNothing) {
    // One name each for a colon, a leading space and a question mark, all of them characters named
    // in kRefusal.
    for (const char* name : {"a:b", " x", "名?"}) {
        Layout([&](CPrintSheet& s) {
            SaveAs(s, name, [&](CWnd* dlg) {
                // The dialog stays open with the edit cleared.
                EXPECT_EQ(dlg->GetDlgItem(CPrintParaSaveDlg::kIdName)->GetWindowText(), "") << name;
                Click(dlg->GetDlgItem(IDCANCEL));
            });
        });
        ASSERT_FALSE(menus.recorded.empty());
        EXPECT_EQ(menus.recorded.back().text, kRefusal) << name;
        EXPECT_EQ(menus.recorded.back().type, UINT(MB_ICONEXCLAMATION | MB_RETRYCANCEL)) << name;
        // A refused name must not even create the folder for the sets.
        EXPECT_FALSE(fs::exists(sets)) << name;
    }

    // A listed name is refused; one that differs only in case is not.
    ASSERT_TRUE(WritePrivateProfileString("PrintPara_NameList", "PrintParaNumber", "1", list.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("PrintPara_NameList", "PrintPara_1", "abc", list.c_str()));
    Layout([&](CPrintSheet& s) { SaveAs(s, "abc"); });
    EXPECT_EQ(LastBox(), "文件名已存在!");
    // No abc.ini was ever written here, so the refusal comes from the name list and not from a
    // file on the disk.
    EXPECT_FALSE(fs::exists(sets / "abc.ini"));
    EXPECT_EQ(ListValue("PrintParaNumber"), "1");
    Layout([&](CPrintSheet& s) { SaveAs(s, "Abc"); });
    EXPECT_EQ(LastBox(), "设置文件已保存!");
    EXPECT_EQ(ListValue("PrintParaNumber"), "2");
    EXPECT_EQ(ListValue("PrintPara_2"), "Abc");
    EXPECT_TRUE(fs::exists(sets / "Abc.ini"));
}

TEST_F(PrintParaSets, PlantedNamesAreNeitherShownNorUsed) {
    const fs::path victim = dir / "victim.ini";
    std::ofstream(victim) << "[PRINT_PARA_DEFAULT]\nnTop=1\n";
    fs::create_directories(sets);
    std::ofstream(sets / ".hidden.ini") << "[PRINT_PARA_DEFAULT]\nnTop=1\n";
    // With ".ini" added, the first name would lead from sets to the victim file, the second one
    // folder higher, and the third to the hidden file inside sets. Only the last is a plain name.
    const char* entries[] = {"../victim", "../../victim", ".hidden", "好"};
    ASSERT_TRUE(WritePrivateProfileString("PrintPara_NameList", "PrintParaNumber", "4", list.c_str()));
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(WritePrivateProfileString("PrintPara_NameList", printparaset::EntryKey(n), entries[n - 1],
                                              list.c_str()));
    Layout([&](CPrintSheet& s) {
        LoadMenu(s, 0);
        // The fourth entry keeps 9006 although it is the only one shown: commands follow the place
        // in the list, not the position in the menu.
        EXPECT_EQ(menus.shown, (std::vector<std::pair<std::string, UINT>>{{"好", 9006}}));
        // Their commands, sent all the same, open nothing.
        for (UINT id : {9003u, 9004u, 9005u}) s.SendMessage(WM_COMMAND, id, 0);
        SaveAs(s, "新");
    });
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_TRUE(fs::exists(sets / ".hidden.ini"));
    // The unusable entries still hold their places, so the new name becomes entry 5.
    EXPECT_EQ(ListValue("PrintPara_5"), "新");
}

TEST_F(PrintParaSets, AProcessSheetAddedOnTheLayoutPageReachesTheDesign) {
    // Queued directly and not through Layout, which would cancel the sheet; the added process
    // sheet reaches the design only through OK.
    menus.scripts.push_back([](CWnd* w) {
        auto* sheet = dynamic_cast<CPrintSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        CPrintLayoutPage& page = sheet->m_pageLayout;
        ChooseItem(&page.m_cbTemplate, 2);
        ASSERT_TRUE(page.GetDlgItem(1588)->IsWindowVisible());
        EXPECT_EQ(page.m_cbRecordList.GetCount(), 1);
        Click(page.GetDlgItem(1588));
        EXPECT_EQ(page.m_cbRecordList.GetCount(), 2);
        EXPECT_EQ(page.m_cbRecordList.GetCurSel(), 1);
        Click(sheet->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打印版面设置"}));
    EXPECT_TRUE(menus.scripts.empty());
    const CPrintParams& p = view->State().GetPrintEngine()->m_params;
    EXPECT_EQ(p.nTemplate, 2);
    // The record list showed two items, but only the added one is in lstSheets. The index 1
    // matches the item selected in that list.
    EXPECT_EQ(p.lstSheets.size(), 1u);
    EXPECT_EQ(p.nSheetIndex, 1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(PrintParaSets, LooksAsItsTemplateSays) {
    ASSERT_TRUE(WritePrivateProfileString("PrintPara_NameList", "PrintParaNumber", "1", list.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("PrintPara_NameList", "PrintPara_1", "夏季版", list.c_str()));
    // Makes a script for one dialog. The inner lambda copies id, because it runs after look has
    // returned.
    const auto look = [](UINT id) {
        return [id](CWnd* w) {
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
            auto* dlg = dynamic_cast<CDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            const std::string name = "dialog_" + std::to_string(id);
            CheckDialogLook(*dlg, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*dlg, t);
            Click(w->GetDlgItem(IDCANCEL));
        };
    };
    Layout([&](CPrintSheet& s) {
        menus.scripts.push_back(look(CPrintParaSaveDlg::IDD));
        Click(s.GetDlgItem(CPrintSheet::kSaveSetButton));
        // The name was only written to the list and has no set file, yet choosing it still opens
        // the dialog.
        LoadMenu(s, 9003, look(CPrintParaSelectDlg::IDD));
    });
}

}  // namespace test_file_shell_printparasets_test
