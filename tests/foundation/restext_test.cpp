/*
 * Checks the text layer behind menus, file dialogs and machine lists: string lookup by id, names
 * and filters per file type code, the way back from a filter or path to a code, and reading of
 * double-byte characters. Most tests run a small table of cases through free functions and compare
 * the results. Three things outlive a single call, namely the language string table,
 * g_bDesignFilterWithSibling and the locale environment. A test that changes one of them puts it
 * back, since other tests rely on the built-in texts and the plain "HVD" filter.
 */
#include "foundation/restext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>
#include <string>
#include "platform/base/collections.h"
#include "platform/base/langid.h"
#include "platform/base/stringtable.h"

namespace test_file_foundation_restext_test {

namespace {

// Sets the locale environment for one test and puts the old one back.
class LocaleScope {
public:
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, so all three are cleared and only LANG is
    // set. A leftover LC_ALL from the caller's shell would otherwise win over lang.
    explicit LocaleScope(const char* lang) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            // The value is copied before unsetenv, because the pointer from getenv need not stay
            // valid once the environment changes. nullopt keeps "not set" apart from "set to an
            // empty text".
            m_saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(var);
        }
        setenv("LANG", lang, 1);
    }
    ~LocaleScope() {
        // A variable that did not exist before is removed again, not left behind as an empty one.
        for (auto& [var, v] : m_saved) {
            if (v) setenv(var, v->c_str(), 1);
            else unsetenv(var);
        }
    }

private:
    // The raw name pointers stay valid because they point to string literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST(ResText, LoadResStringParts) {
    // 4085 has no line break: every part is the whole text.
    for (int part : {0, 1, 2, 3}) EXPECT_EQ(LoadResString(4085, part), "科瓦绮岚");
    // An unknown id gives an empty text.
    EXPECT_EQ(LoadResString(999999, 1), "");
}

// A language table with texts that the built-in one does not need.
class LanguageTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = ::testing::TempDir() + "stitchora_restext_lang.txt";
        // Each line is an id, a tab and the text. "\\n" writes a backslash and an n, which come
        // back from the table as a real line break. The unnamed stream is destroyed at the end of
        // this statement, so the file is complete before it is loaded.
        std::ofstream(path, std::ios::binary) << "90001\t提示\\n工具提示\n90002\t%1 和 %1\n";
        // A fatal failure here skips the test body, but TearDown still runs and removes the file.
        ASSERT_TRUE(LoadLanguageStringTable(path.c_str()));
    }
    void TearDown() override {
        ResetLanguageStringTable();
        std::remove(path.c_str());
    }
    std::string path;
};

TEST_F(LanguageTableTest, PartsAndArguments) {
    // Part 1 is the text before the line break, part 2 the text after it, and part 0 the whole.
    EXPECT_EQ(LoadResString(90001, 1), "提示");
    EXPECT_EQ(LoadResString(90001, 2), "工具提示");
    EXPECT_EQ(LoadResString(90001, 0), "提示\n工具提示");
    CString text("线");
    // The same string is argument and result: "线" goes in, and both "%1" marks are replaced by it.
    EXPECT_TRUE(FormatResString1(text, 90002));
    EXPECT_EQ(text, "线 和 线");
}

TEST(ResText, FormatResString1) {
    CString text("x");
    // An unknown id returns false and must leave the caller's text as it was.
    EXPECT_FALSE(FormatResString1(text, 999999));
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(FormatResString1(text, 4087));  // no "%1": the text itself
    EXPECT_EQ(text, "田岛");
}

// A mnemonic in brackets goes together with its brackets, while a bare "&" goes alone and its
// letter stays. What follows, such as "...", is kept.
TEST(ResText, MenuTextCleanUp) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"打开(&O)", "打开"},     {"&Open", "Open"},       {"Save &As", "Save As"},
        {"Exit&", "Exit"},        {"None", "None"},        {"文件(&F)...", "文件..."},
    };
    for (const auto& c : cases) {
        CString s(c.in);
        RemoveMnemonic(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
    CString menu("打开(&O)...\tCtrl+O");
    // Cuts from the tab on and leaves the mnemonic in place, so removing both takes both calls.
    StripAccelerator(menu);
    EXPECT_EQ(menu, "打开(&O)...");
    CString plain("abc");
    StripAccelerator(plain);
    EXPECT_EQ(plain, "abc");
}

TEST(ResText, FileTypeTable) {
    struct Case {
        int code;
        const char* ext;
        const char* name;
        int category;
        int kind;
    } cases[] = {
        {0, "HVD", "科瓦绮岚", 1, -1},
        {200, "", "旧版分段档案", 3, -1},
        {201, "", "旧版分段画稿", 2, -1},
        {205, "", "五字节记录画稿", 3, -1},
        {202, "DXF", "AutoCAD", 4, -1},
        {203, "WMF", "Windows Metafile", 5, -1},
        {204, "EMF", "Enhanced Windows Metafile", 5, -1},
        {206, "PLT", "HPGL Plotter File", 4, -1},
        {1000, "BMP", "Windows Bitmap (BMP)", 6, -1},
        {1005, "JPG", "JPEG Bitmap (JPG)", 6, -1},
        {2000, "NC", "羽岛", 10, 2},
        {2001, "DAT", "苏州单头", 10, 2},
        {2003, "ZRT", "元昌", 10, 2},
        {2004, "PLD", "志成", 10, 2},
        {2200, "DST", "田岛", 0, 0},
        {2206, "EXP", "EXP", 0, 0},
        {2210, "E00", "E00", 0, 0},
        {2100, "PAT", "PAT", 11, 1},
        {2111, "DAT", "DAT", 11, 1},
        {2112, "PLS", "PLS", 11, 1},
        {2108, "", "", -1, -1},
        {77, "", "", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileTypeFilter(c.code), c.ext) << c.code;
        EXPECT_EQ(GetFileTypeName(c.code), c.name) << c.code;
        // p and kind start with values the function should never return, so a call that forgets to
        // write an output is caught, also for unknown codes such as 77.
        void* p = &p;
        int kind = 99;
        EXPECT_EQ(GetFileTypeCategory(c.code, &p, &kind), c.category) << c.code;
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(kind, c.kind) << c.code;
    }
    // Both output arguments may be left out. 2002 is missing from the table above because its name
    // depends on the locale.
    EXPECT_EQ(GetFileTypeCategory(2002), 10);
}

TEST(ResText, QuiltingNameJoinsWithBlankOutsideChinese) {
    {
        // The block ends the scope, which restores the environment before the next one saves it.
        // The checks hold only if the language is read anew on each call.
        LocaleScope zh("zh_CN.UTF-8");
        EXPECT_TRUE(IsChineseLangID(GetSystemDefaultLangID()));
        EXPECT_EQ(GetFileTypeName(2002), "科瓦绗缝");
    }
    {
        LocaleScope tw("zh_TW.UTF-8");
        EXPECT_EQ(GetSystemDefaultLangID(), 0x0404);
        EXPECT_EQ(GetFileTypeName(2002), "科瓦绗缝");
    }
    LocaleScope en("en_US.UTF-8");
    EXPECT_EQ(GetFileTypeName(2002), "科瓦 绗缝");
}

TEST(ResText, DesignPatternWithSibling) {
    // With the switch on, the second extension shows up in both halves of the dialog entry.
    g_bDesignFilterWithSibling = 1;
    EXPECT_EQ(GetFileTypeFilter(0), "HVD; *.KVD");
    EXPECT_EQ(GetFileTypeFilterEntry(0, false), "(*.HVD; *.KVD) 科瓦绮岚|*.HVD; *.KVD");
    // The switch is global. The checks above do not abort the test, so this line is reached even
    // when one of them fails.
    g_bDesignFilterWithSibling = 0;
    EXPECT_EQ(GetFileTypeFilter(0), "HVD");
}

TEST(ResText, FilterEntries) {
    EXPECT_EQ(GetFileTypeFilterEntry(2200, false), "(*.DST) 田岛|*.DST");
    EXPECT_EQ(GetFileTypeFilterEntry(2000, true), "(*.NC) 羽岛");
    // An unknown code still gives a usable "*.*" entry with an empty name, whereas
    // GetFileTypeFilterText returns nothing for it.
    EXPECT_EQ(GetFileTypeFilterEntry(5, false), "(*.*) |*.*");
    EXPECT_EQ(GetFileTypeFilterEntry(201, false), "(*.*) 旧版分段画稿|*.*");
    EXPECT_EQ(GetFileTypeFilterText(2200), "(*.DST) 田岛");
    EXPECT_EQ(GetFileTypeFilterText(5), "");
    for (int code : {0, 2002, 2200, 202, 203, 204, 206, 1000, 1003, 1005})
        EXPECT_EQ(FilterEntryToTypeCode(GetFileTypeFilterEntry(code, false)), code);
    EXPECT_EQ(FilterEntryToTypeCode(GetFileTypeFilterEntry(2000, false)), -1);  // not offered
    EXPECT_EQ(FilterEntryToTypeCode(""), -1);
    EXPECT_EQ(FilterEntryToTypeCode(nullptr), -1);
}

TEST(ResText, FilterParsing) {
    // A filter is a row of name and pattern pairs split by "|". The second pattern has two dots,
    // and its extension is "DST", the part after the last one.
    const char* filter = "Design (*.HVD)|*.HVD|Tajima (*.DST)|*.dst.DST||";
    EXPECT_EQ(GetFilterEntry(filter, 0), "Design (*.HVD)|*.HVD");
    EXPECT_EQ(GetFilterEntry(filter, 1), "Tajima (*.DST)|*.dst.DST");
    EXPECT_EQ(GetFilterEntry(filter, 2), "");
    EXPECT_EQ(GetFilterEntry(filter, -1), "");
    EXPECT_EQ(GetFilterEntry(nullptr, 0), "");
    EXPECT_EQ(GetFilterEntry("a|b|c|d|", 1), "c|d");
    EXPECT_EQ(GetFilterEntry("a|b|c|", 1), "");   // ends with a name and a last "|"
    EXPECT_EQ(GetFilterEntry("a|b||c|d|", 1), "");  // "||" ends the filter
    EXPECT_EQ(GetFilterExtension(filter, 0), "HVD");
    EXPECT_EQ(GetFilterExtension(filter, 1), "DST");
    EXPECT_EQ(GetFilterExtension(filter, 5), "");
    // The first entry of a built filter maps back like any later one.
    CString built = GetFileTypeFilterEntry(2200, false) + "|" + GetFileTypeFilterEntry(202, false) + "||";
    EXPECT_EQ(FilterEntryToTypeCode(GetFilterEntry(built, 0)), 2200);
    EXPECT_EQ(FilterEntryToTypeCode(GetFilterEntry(built, 1)), 202);
}

TEST(ResText, FileTypeFromPath) {
    // Case does not matter, and both "hvd" and "KVD" lead to 0 whatever the sibling switch says.
    // "DAT" belongs to 2001 and 2111; a path resolves to 2001.
    struct Case {
        const char* path;
        int code;
    } cases[] = {{"/a/b/design.hvd", 0}, {"x.KVD", 0},   {"c:\\m\\q.pex", 2002}, {"p.Dst", 2200},
                 {"d.dxf", 202},         {"w.wmf", 203}, {"e.emf", 204},         {"h.plt", 206},
                 {"pic.tif", 1004},      {"x.xyz", -1},  {"noext", -1},          {"x.nc", 2000},
                 {"s.dat", 2001},        {"z.ZRT", 2003}, {"p.pld", 2004},        {"e.dsb", 2201},
                 {"e.e00", 2210},        {"s.pat", 2100}, {"s.f1", 2103},         {"s.Pls", 2112}};
    for (const auto& c : cases) EXPECT_EQ(GetFileTypeFromPath(c.path), c.code) << c.path;
    EXPECT_EQ(GetFileTypeFromPath(nullptr), -1);
    EXPECT_TRUE(IsIconFileExt("ICO"));
    EXPECT_TRUE(IsIconFileExt("DIB"));
    EXPECT_TRUE(IsIconFileExt("CUR"));
    // This check is case-sensitive, so callers have to pass the extension in capitals.
    EXPECT_FALSE(IsIconFileExt("ico"));
}

TEST(ResText, MachineFilters) {
    CStringArray filters;
    AddMachineFileFilter(0, filters);
    AddMachineFileFilter(1, filters);
    AddMachineFileFilter(2, filters);
    // Three kinds are asked for but two entries come back, so a kind is no index into this list.
    // The assert also guards the element access below.
    ASSERT_EQ(filters.GetSize(), 2);
    EXPECT_EQ(filters[0], "(*.DST) 田岛");
    EXPECT_EQ(MachineFilterToTypeCode(filters[0]), 2200);
    EXPECT_EQ(MachineFilterToTypeCode(filters[1]), 2002);
    EXPECT_EQ(MachineFilterToTypeCode("(*.NC) 羽岛"), -1);
}

TEST(ResText, FunctionCodesPerFormat) {
    // The third argument can turn the answer round: code 54 in format 2200 is accepted with 0 and
    // refused with 1.
    EXPECT_TRUE(IsCodeSupportedByFormat(2200, 54, 0));
    EXPECT_FALSE(IsCodeSupportedByFormat(2200, 54, 1));
    EXPECT_TRUE(IsCodeSupportedByFormat(2200, 83, 0));
    EXPECT_FALSE(IsCodeSupportedByFormat(2200, 16, 0));
    EXPECT_TRUE(IsCodeSupportedByFormat(2100, 51, 1));
    EXPECT_FALSE(IsCodeSupportedByFormat(2103, 51, 0));
    for (int f : {2103, 2109, 2110, 2111}) EXPECT_TRUE(IsCodeSupportedByFormat(f, 15, 0)) << f;
    EXPECT_FALSE(IsCodeSupportedByFormat(2002, 15, 0));
    for (int f : {2105, 2106, 2107, 2202, 2205, 2206}) EXPECT_TRUE(IsSelectedOutputFormat(f)) << f;
    EXPECT_FALSE(IsSelectedOutputFormat(2200));
}

TEST(ResText, KindAndPaperNames) {
    EXPECT_EQ(GetMachineKindName(0), "绣花机");
    EXPECT_EQ(GetMachineKindName(1), "飞梭机");
    EXPECT_EQ(GetMachineKindName(2), "绗缝机");
    // A kind out of range gets the "空设备" text, unlike a paper size out of range, which gets an
    // empty one.
    EXPECT_EQ(GetMachineKindName(-1), "空设备");
    CStringArray names;
    GetQuiltMachineTypeNames(names);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], "多针绗缝机");
    EXPECT_EQ(names[1], "全自动单针");
    EXPECT_EQ(GetQuiltMachineTypeName(1), "全自动单针");
    EXPECT_EQ(GetQuiltMachineTypeName(2), "空设备");
    EXPECT_EQ(GetPaperSizeName(0), "A00");
    EXPECT_EQ(GetPaperSizeName(5), "A4");
    EXPECT_EQ(GetPaperSizeName(6), "自定义");
    EXPECT_EQ(GetPaperSizeName(7), "");
    EXPECT_EQ(GetPaperSizeName(-1), "");
}

TEST(ResText, MbcsCharacters) {
    // "A" then GBK 中 (D6 D0), then a lone lead byte at the end.
    CString text("A\xD6\xD0\x81", 4);
    // i is input and output. For a double-byte character it moves on to the trail byte, from 1 to
    // 2 here, so a loop's own ++i lands on the next character at 3.
    int i = 0;
    UINT ch = 0;
    ASSERT_TRUE(GetMbcsCharAt(text, i, ch));
    EXPECT_EQ(ch, 'A');
    EXPECT_EQ(i, 0);
    i = 1;
    ASSERT_TRUE(GetMbcsCharAt(text, i, ch));
    // The lead byte is the high half: D6 and D0 give 0xD6D0.
    EXPECT_EQ(ch, 0xD6D0u);
    EXPECT_EQ(i, 2);
    i = 3;
    EXPECT_FALSE(GetMbcsCharAt(text, i, ch));  // lead byte at the end
    // GBK trail bytes start at 0x40, so 0x20 cannot complete the pair.
    CString bad("\x81\x20", 2);
    i = 0;
    EXPECT_FALSE(GetMbcsCharAt(bad, i, ch));  // lead before a non-trail byte
    i = -1;
    EXPECT_FALSE(GetMbcsCharAt(text, i, ch));
    // The text has 4 bytes, so 3 is the last valid index.
    i = 4;
    EXPECT_FALSE(GetMbcsCharAt(text, i, ch));
    i = 0;
    EXPECT_FALSE(GetMbcsCharAt(CString(), i, ch));
}

}  // namespace

}  // namespace test_file_foundation_restext_test
