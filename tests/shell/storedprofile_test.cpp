// A profile written by the program before its commands had names (assigned
// keys, the zoom-at-cursor switch, a hidden toolbar, toolbar sizes and the
// dock layout) is read back by today's frame and written out again
// unchanged: the command numbers those sections carry have stayed the same.
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/commandtable.h"
#include "foundation/profileaccess.h"
#include "mainframefixture.h"
#include "shell/mainframe.h"
#include "shell/shortcuts.h"

namespace test_file_shell_storedprofile_test {

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The sections of an INI file whose names start with one of the stems.
Sections ReadSections(const std::filesystem::path& file, std::initializer_list<const char*> stems) {
    Sections out;
    std::ifstream in(file);
    std::string line, section;
    bool wanted = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            wanted = std::any_of(stems.begin(), stems.end(), [&](const char* s) { return section.rfind(s, 0) == 0; });
            continue;
        }
        const size_t eq = line.find('=');
        if (wanted && eq != std::string::npos) out[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// A dock's list of bars ("Bars", "Bar#0" ...) may end with a row break; a
// layout read back ends its last row without one, the rows staying the same.
// Leaves that closing break out so that two lists of the same rows compare
// equal.
void DropClosingRowBreaks(Sections& sections) {
    for (auto& [name, values] : sections) {
        const auto count = values.find("Bars");
        if (count == values.end() || name.find("-Bar") == std::string::npos) continue;
        int n = std::stoi(count->second);
        while (n > 0) {
            const auto last = values.find("Bar#" + std::to_string(n - 1));
            if (last == values.end() || last->second != "0") break;
            values.erase(last);
            --n;
        }
        count->second = std::to_string(n);
    }
}

const std::filesystem::path kFixture = std::filesystem::path(STITCHORA_TEST_DATA) / "profiles" / "keys-and-bars-5.1.ini";

class StoredProfile : public mainframetest::LaterFrameTest {
protected:
    const ShortcutEntry* Entry(int hotKeyId) {
        const auto& entries = made->GetShortcutTable().Entries();
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const ShortcutEntry& e) { return e.nHotKeyId == hotKeyId; });
        return it == entries.end() ? nullptr : &*it;
    }
};

TEST_F(StoredProfile, KeysAndToolbarLayoutWrittenBeforeLoadAndSaveUnchanged) {
    ASSERT_TRUE(std::filesystem::exists(kFixture));
    std::filesystem::copy_file(kFixture, path, std::filesystem::copy_options::overwrite_existing);
    Make();
    made->GetShortcutTable().LoadProfile(app);
    made->LoadBarLayout();

    // The keys the user gave reach the same commands as before.
    struct Key {
        int hotKeyId;
        CommandId command;
        int modifiers;
        int key;
    } keys[] = {
        {7, CommandId::FileBrowse, 2 | 4, 'B'},
        {1050, CommandId::ViewGrid, 0, VK_F2},
        {4412, CommandId::CodeSequinOn3, 1, '3'},
    };
    for (const Key& k : keys) {
        const ShortcutEntry* e = Entry(k.hotKeyId);
        ASSERT_NE(e, nullptr) << k.hotKeyId;
        EXPECT_EQ(e->nCommand, static_cast<int>(CommandNumber(k.command))) << FindCommand(k.command)->name;
        EXPECT_EQ(e->nModifiers, k.modifiers) << k.hotKeyId;
        EXPECT_EQ(e->nKey, k.key) << k.hotKeyId;
    }
    EXPECT_EQ(made->GetShortcutTable().m_bZoomAtCursor, 1);
    EXPECT_EQ(made->IsBarVisible(CommandNumber(CommandId::ViewZoomBar)), 0);
    EXPECT_EQ(made->IsBarVisible(CommandNumber(CommandId::ViewStandardBar)), 1);

    // Written out again, the sections are those of the old profile.
    const std::filesystem::path again = dir / "again.ini";
    SetProfilePath(again.c_str());
    made->GetShortcutTable().SaveProfile(app);
    made->SaveBarLayout();
    made->SaveToolBarSizes();
    Sections before = ReadSections(kFixture, {"SYSPARA_SHORTCUT", "DrawingBarSet00000"});
    Sections after = ReadSections(again, {"SYSPARA_SHORTCUT", "DrawingBarSet00000"});
    DropClosingRowBreaks(before);
    DropClosingRowBreaks(after);
    // The edit toolbar's two reserved buttons are hidden: in this window,
    // never shown, the bar docked below it follows it their length higher.
    CRect button;
    made->GetToolBar(1).GetItemRect(0, &button);
    std::string& below = before["DrawingBarSet00000-Bar3"]["YPos"];
    below = std::to_string(std::stoi(below) - 2 * button.Height());
    ASSERT_GE(before.size(), 10u);
    for (const auto& [section, values] : before) {
        const auto it = after.find(section);
        ASSERT_NE(it, after.end()) << section;
        for (const auto& [key, value] : values) {
            const auto kv = it->second.find(key);
            EXPECT_EQ(kv == it->second.end() ? "<none>" : kv->second, value) << section << " " << key;
        }
        EXPECT_EQ(it->second.size(), values.size()) << section;
    }
    EXPECT_EQ(after.size(), before.size());
}

}  // namespace

}  // namespace test_file_shell_storedprofile_test
