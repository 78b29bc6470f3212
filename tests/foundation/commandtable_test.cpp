// The command table: one row per command, names that pictures and people can
// rely on, texts that exist, keys and shortcut categories that agree with the
// program's other lists.
#include "foundation/commandtable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/base/stringtable.h"

namespace test_file_foundation_commandtable_test {

namespace {

bool IsKebab(const std::string& s) {
    if (s.empty() || s.front() == '-' || s.back() == '-') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '-' ? s[i + 1] == '-' : !(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))))
            return false;
    }
    return true;
}

TEST(CommandTable, EveryRowHasItsOwnNumberAndAStableKebabName) {
    std::set<unsigned int> numbers;
    std::set<std::string> names;
    for (const CommandRow& row : CommandTable()) {
        const std::string name = row.name;
        EXPECT_TRUE(numbers.insert(row.Number()).second) << row.Number();
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(IsKebab(name)) << name;
        EXPECT_EQ(FindCommand(row.Number()), &row) << name;
        EXPECT_EQ(FindCommandByName(name), &row) << name;
        // A picture is named by its command, so two commands never share one.
        const std::string picture = row.picture;
        EXPECT_TRUE(picture.empty() || picture == name) << name << " shows " << picture;
        EXPECT_GE(row.shortcutCategory, -1) << name;
        EXPECT_LE(row.shortcutCategory, 19) << name;
        if (row.unavailable) {
            EXPECT_GT(std::string(row.unavailable).size(), 10u) << name << ": say why";
        }
    }
    EXPECT_GT(CommandTable().size(), 400u);
}

TEST(CommandTable, KnowsItsNamesAndRefusesOtherNumbers) {
    struct Case {
        CommandId id;
        unsigned int number;
        const char* name;
        const char* key;
        int category;
    } cases[] = {
        {CommandId::FileSave, 57603, "file-save", "Ctrl+S", 0},
        {CommandId::ToolSatinColumn, 603, "tool-satin-column", "", 12},
        {CommandId::ZoomInAtCursor, 32984, "zoom-in-at-cursor", "Z", 13},
        {CommandId::EditUndo, 57643, "edit-undo", "Ctrl+Z", 1},
        {CommandId::StitchBack100, 32898, "stitch-back-100", "VK0xBB", 18},
        {CommandId::OrderInFrontOf, 5009, "order-in-front-of", "", 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandNumber(c.id), c.number) << c.name;
        const CommandRow* row = FindCommand(c.id);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_STREQ(row->name, c.name);
        EXPECT_STREQ(row->defaultKey, c.key) << c.name;
        EXPECT_EQ(row->shortcutCategory, c.category) << c.name;
    }
    for (unsigned int n : {0u, 1u, 599u, 40000u, 0xFFFFu}) EXPECT_EQ(FindCommand(n), nullptr) << n;
    EXPECT_EQ(FindCommandByName("no-such-command"), nullptr);
}

TEST(CommandTable, TextsItNamesAreInTheStringTable) {
    for (const CommandRow& row : CommandTable()) {
        for (unsigned int id : {row.menuText, row.prompt, row.tooltip}) {
            if (!id) continue;
            const char* text = FindBuiltinResourceString(id);
            EXPECT_TRUE(text && *text) << row.name << ": string " << id;
        }
        // The tooltip is the part after the line break of the same text.
        if (row.tooltip) {
            const char* text = FindBuiltinResourceString(row.tooltip);
            EXPECT_TRUE(text && std::string(text).find('\n') != std::string::npos) << row.name;
        }
    }
}

}  // namespace

}  // namespace test_file_foundation_commandtable_test
