/*
 * Tests the profile (INI file) functions by writing through them and then comparing both what they
 * read back and the exact bytes on disk. Most tests share a fixture that makes a fresh temporary
 * folder, holds one INI path inside it and points the program's own profile at a nested path
 * there. Short helpers do the reads and writes on that INI file, while raw text helpers go around
 * the functions to plant or inspect content. The store tests need no file: they parse text in
 * memory, change it and serialize it again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/profile.h"

namespace test_file_platform_base_profile_test {

namespace fs = std::filesystem;

namespace {

// Binary mode lets the tests see carriage returns and a byte-order mark as they are. A file that
// cannot be opened gives an empty string, not a failure.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Rewrites the file in place. The stream closes on return, so the text is in the file before the
// next profile call looks at it.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Each test gets its own folder and its own profile inside it; the user's
// real profile is never touched.
class ProfileTest : public ::testing::Test {
protected:
    // The profile path set here lies in folders that this method does not create, so tests of the
    // program's own profile also cover making them.
    void SetUp() override {
        // mkdtemp overwrites the six X characters in this buffer, so it needs a writable string,
        // and m_dir may be taken from it only after the call.
        std::string tmpl = (fs::temp_directory_path() / "stitchora-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        m_ini = (m_dir / "a.ini").string();
        SetProfilePath((m_dir / "cfg" / "Stitchora" / "Stitchora.ini").string().c_str());
    }
    // Clearing the path first keeps later tests from using a folder that is about to go. The
    // error_code overload makes a failed removal set ec and not throw.
    void TearDown() override {
        SetProfilePath(nullptr);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The default "?" marks a missing key, which keeps it apart from a key whose value is empty.
    CString Get(const char* section, const char* key, const char* def = "?") {
        return GetPrivateProfileString(section, key, def, m_ini.c_str());
    }
    // A null value deletes the key, and a null key deletes the whole section. Both are passed on
    // unchanged.
    BOOL Put(const char* section, const char* key, const char* value) {
        return WritePrivateProfileString(section, key, value, m_ini.c_str());
    }

    fs::path m_dir;
    // Nothing creates this file in SetUp, so each test starts with a missing profile.
    std::string m_ini;
};

TEST_F(ProfileTest, KeysWithInnerBlanksRoundTripExactly) {
    ASSERT_TRUE(Put("LOOSE_THREAD_COLOR", "g_LooseThreadColor.userlist[  5]", "255"));
    ASSERT_TRUE(Put("SYSPARA_IO", "ColorNeedleTable[  7]", "3"));
    EXPECT_EQ(Get("LOOSE_THREAD_COLOR", "g_LooseThreadColor.userlist[  5]"), "255");
    EXPECT_EQ(Get("SYSPARA_IO", "ColorNeedleTable[  7]"), "3");
    // The blanks are part of the name: the key without them is another key.
    EXPECT_EQ(Get("SYSPARA_IO", "ColorNeedleTable[7]"), "?");
    // Sections appear in the order they were first written, and a written line has no blanks
    // around the equals sign.
    EXPECT_EQ(ReadText(m_ini),
              "[LOOSE_THREAD_COLOR]\ng_LooseThreadColor.userlist[  5]=255\n"
              "[SYSPARA_IO]\nColorNeedleTable[  7]=3\n");
}

TEST_F(ProfileTest, SectionsAndKeysIgnoreCase) {
    ASSERT_TRUE(Put("syspara_general", "m_nGenHandW2", "4"));
    // The second spelling must find the line of the first one. If it did not, the file would gain
    // a second key and the exact text below would differ.
    ASSERT_TRUE(Put("SYSPARA_GENERAL", "M_NGENHANDW2", "5"));
    ASSERT_TRUE(Put("SysPara_General", "other", "1"));
    EXPECT_EQ(Get("SYSPARA_GENERAL", "m_nGenHandW2"), "5");
    // One section, and the key keeps the spelling it was first written with.
    EXPECT_EQ(ReadText(m_ini), "[syspara_general]\nm_nGenHandW2=5\nother=1\n");
    EXPECT_EQ(GetPrivateProfileSectionNames(m_ini.c_str()).size(), 1u);
}

TEST_F(ProfileTest, LongValuesReadWhole) {
    ASSERT_TRUE(Put("S", "n", "123456789"));
    EXPECT_EQ(Get("S", "n"), "123456789");
    EXPECT_EQ(GetPrivateProfileInt("S", "n", 0, m_ini.c_str()), 123456789);
    // 5000 characters show that a value comes back whole and is not cut to some small buffer
    // length.
    std::string longText(5000, 'x');
    ASSERT_TRUE(Put("S", "t", longText.c_str()));
    EXPECT_EQ(Get("S", "t").str(), longText);
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesDefault) {
    EXPECT_EQ(Get("S", "k", "dflt"), "dflt");
    // A null default reads as an empty string.
    EXPECT_EQ(Get("S", "k", nullptr), "");
    // The default loses its trailing blanks too, just as a stored value does.
    EXPECT_EQ(Get("S", "k", "trailing  "), "trailing");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 77, m_ini.c_str()), 77);
    EXPECT_FALSE(fs::exists(m_ini));  // reading never creates the file

    ASSERT_TRUE(Put("S", "k", "v"));
    EXPECT_EQ(Get("T", "k", "d1"), "d1");
    EXPECT_EQ(Get("S", "x", "d2"), "d2");
    EXPECT_EQ(GetPrivateProfileInt("S", "x", -3, m_ini.c_str()), -3);
    // An empty value counts as missing for numbers but is a value for text.
    ASSERT_TRUE(Put("S", "empty", ""));
    EXPECT_EQ(Get("S", "empty", "d3"), "");
    EXPECT_EQ(GetPrivateProfileInt("S", "empty", 9, m_ini.c_str()), 9);
}

// The default of 99 is not among the expected results, so a case that wrongly fell back to it
// would show. Text without leading digits, such as "abc", gives 0 and not the default, because the
// key does have a value. "0x10" stops at the x and gives 0, and "4294967295" wraps in 32 bits to
// -1. The quotes of "\"15\"" are gone before the digits are parsed.
TEST_F(ProfileTest, IntegersParseLeadingDecimalDigits) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},     {"  42", 42},  {"-7", -7},     {"+3", 3},       {"12abc", 12},
        {"12.9", 12},   {"abc", 0},    {"-", 0},       {"0x10", 0},     {"4294967295", -1},
        {"-2147483648", -2147483647 - 1}, {"\"15\"", 15},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Put("N", "v", c.text));
        EXPECT_EQ(GetPrivateProfileInt("N", "v", 99, m_ini.c_str()), c.expected) << c.text;
    }
}

TEST_F(ProfileTest, DeleteKeyAndSectionKeepTheRest) {
    ASSERT_TRUE(Put("A", "a1", "1"));
    ASSERT_TRUE(Put("B", "b1", "1"));
    ASSERT_TRUE(Put("B", "b2", "2"));
    ASSERT_TRUE(Put("C", "c1", "1"));

    // Deleting ignores case as well: "b" and "B1" remove the key written as b1 in section B.
    ASSERT_TRUE(Put("b", "B1", nullptr));
    EXPECT_EQ(Get("B", "b1"), "?");
    EXPECT_EQ(ReadText(m_ini), "[A]\na1=1\n[B]\nb2=2\n[C]\nc1=1\n");

    // A null key takes the header and the remaining lines of B and leaves its neighbours as they
    // were.
    ASSERT_TRUE(Put("B", nullptr, nullptr));
    EXPECT_EQ(Get("B", "b2"), "?");
    EXPECT_EQ(ReadText(m_ini), "[A]\na1=1\n[C]\nc1=1\n");

    // Deleting what is not there succeeds and changes nothing.
    EXPECT_TRUE(Put("B", "b2", nullptr));
    EXPECT_TRUE(Put("Z", nullptr, nullptr));
    EXPECT_EQ(ReadText(m_ini), "[A]\na1=1\n[C]\nc1=1\n");
}

// A delete on a missing file succeeds, as there is nothing to remove, and must not leave an empty
// file behind.
TEST_F(ProfileTest, DeletingFromAMissingFileDoesNotCreateIt) {
    EXPECT_TRUE(Put("S", "k", nullptr));
    EXPECT_TRUE(Put("S", nullptr, nullptr));
    EXPECT_FALSE(fs::exists(m_ini));
}

TEST_F(ProfileTest, RewriteKeepsOrderCommentsAndOtherLines) {
    // The text mixes CR LF line ends, comments, blanks around an equals sign and a line that is no
    // entry, to show which of these a rewrite changes.
    WriteText(m_ini,
              "; Stitchora settings\r\n"
              "[SYSPARA_GENERAL]\r\n"
              "m_nShapeHandW2 = 5\r\n"
              "; hand sizes\r\n"
              "a line without an equals sign\r\n"
              "m_nGenHandW2=4\r\n"
              "\r\n"
              "[SYSPARA_CURVE]\r\n"
              "k=1\r\n");
    EXPECT_EQ(Get("SYSPARA_GENERAL", "m_nShapeHandW2"), "5");
    // A line without an equals sign is kept in the file but cannot be read as a key.
    EXPECT_EQ(Get("SYSPARA_GENERAL", "a line without an equals sign"), "?");

    ASSERT_TRUE(Put("SYSPARA_GENERAL", "m_nShapeHandW2", "6"));
    ASSERT_TRUE(Put("SYSPARA_GENERAL", "m_StitchPointSize", "10.000000"));
    ASSERT_TRUE(Put("SYSPARA_HIT", "h", "2"));
    // Only the changed line loses the blanks around its equals sign, while all line ends become
    // LF. The new key goes after the last filled line of its section, before the blank line, and
    // the new section goes to the end.
    EXPECT_EQ(ReadText(m_ini),
              "; Stitchora settings\n"
              "[SYSPARA_GENERAL]\n"
              "m_nShapeHandW2=6\n"
              "; hand sizes\n"
              "a line without an equals sign\n"
              "m_nGenHandW2=4\n"
              "m_StitchPointSize=10.000000\n"
              "\n"
              "[SYSPARA_CURVE]\n"
              "k=1\n"
              "[SYSPARA_HIT]\n"
              "h=2\n");
}

// The first equals sign ends the key, so "a=b=c" stays whole as a value. Outer blanks go, then one
// matching pair of quotes, which is how a value can keep blanks at its ends. A single unmatched
// quote stays.
TEST_F(ProfileTest, ValuesAreTrimmedAndUnquotedOnRead) {
    struct Case {
        const char* written;
        const char* read;
    } cases[] = {
        {"a=b=c", "a=b=c"},
        {"  padded  ", "padded"},
        {"\"quoted\"", "quoted"},
        {"\" keeps inner blanks \"", " keeps inner blanks "},
        {"\"unbalanced", "\"unbalanced"},
        {"C:\\path\\file.hvd", "C:\\path\\file.hvd"},
        {"; not a comment", "; not a comment"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Put("V", "k", c.written));
        EXPECT_EQ(Get("V", "k"), c.read) << c.written;
    }
    // Written by hand to put blanks around the key itself. They are trimmed from the line, and
    // also from the section and key names a caller asks for, but the blank inside "spaced key"
    // counts.
    WriteText(m_ini, "[V]\n  spaced key  =  x y  \n");
    EXPECT_EQ(Get("V", "spaced key"), "x y");
    EXPECT_EQ(Get("  V ", " spaced key "), "x y");
}

TEST_F(ProfileTest, ChineseTextRoundTripsInUtf8) {
    const char* text = "超过最大运行程序拷贝次数";
    ASSERT_TRUE(Put("LANGUAGE", "提示", text));
    ASSERT_TRUE(Put("打印参数", "名称", "方案 1"));
    EXPECT_EQ(Get("LANGUAGE", "提示"), text);
    EXPECT_EQ(Get("打印参数", "名称"), "方案 1");
    // Section names, keys and values are stored as plain UTF-8 bytes, with no escapes and no
    // byte-order mark added to a new file.
    EXPECT_EQ(ReadText(m_ini), std::string("[LANGUAGE]\n提示=") + text + "\n[打印参数]\n名称=方案 1\n");
}

// Each refused text would be read back as something else: a line break would start a new line, an
// equals sign in a key would move the split, a leading '[' or ';' would turn the entry into a
// header or comment, and ']' would end a section name early. Empty names, a null section and an
// empty path are refused too.
TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldBreakLines) {
    ASSERT_TRUE(Put("S", "k", "v"));
    const std::string before = ReadText(m_ini);
    EXPECT_FALSE(Put("S", "k", "line1\n[EVIL]\nx=1"));
    EXPECT_FALSE(Put("S", "k", "cr\rhere"));
    EXPECT_FALSE(Put("S", "a=b", "v"));
    EXPECT_FALSE(Put("S", "", "v"));
    EXPECT_FALSE(Put("S", "[x", "v"));
    EXPECT_FALSE(Put("S", ";x", "v"));
    EXPECT_FALSE(Put("S]x", "k", "v"));
    EXPECT_FALSE(Put("", "k", "v"));
    EXPECT_FALSE(Put(nullptr, "k", "v"));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", ""));
    // A refused write leaves the file byte for byte as it was, including the valid entry from the
    // start.
    EXPECT_EQ(ReadText(m_ini), before);
    EXPECT_EQ(Get("EVIL", "x"), "?");
}

TEST_F(ProfileTest, FirstWriteCreatesPrivateFolderAndFile) {
    // Neither x nor y exists yet, so the write has to make both folders before the file.
    std::string nested = (m_dir / "x" / "y" / "z.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", nested.c_str()));
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", nested.c_str()), "v");
    struct stat st {};
    ASSERT_EQ(::stat((m_dir / "x" / "y").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type bits that stat also returns.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(nested.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProfileTest, WritesLeaveNoTemporaryFilesAndKeepTheMode) {
    ASSERT_TRUE(Put("S", "k", "1"));
    // 0640 differs from the 0600 a new profile gets, so the check at the end shows that rewrites
    // take over the mode of the existing file.
    ASSERT_EQ(::chmod(m_ini.c_str(), 0640), 0);
    // Writes 0 to 19, each a rewrite with a changed value, so the last one read is "19".
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Put("S", "k", std::to_string(i).c_str()));
    int files = 0;
    for (const auto& e : fs::directory_iterator(m_dir)) {
        (void)e;
        ++files;
    }
    // The one entry is the profile itself; a temporary left by any of the rewrites would raise the
    // count.
    EXPECT_EQ(files, 1);
    struct stat st {};
    ASSERT_EQ(::stat(m_ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Get("S", "k"), "19");
}

TEST_F(ProfileTest, HugeProfileIsRefusedAndLeftAlone) {
    WriteText(m_ini, "[S]\nk=1\n");
    // Sparse: it claims 17 MB without taking the room.
    ASSERT_EQ(::truncate(m_ini.c_str(), (17 << 20)), 0);
    // The file still begins with a valid "[S]" and "k=1", so getting the default shows that the
    // size alone refused it.
    EXPECT_EQ(Get("S", "k", "d"), "d");
    // Had the write gone on without the old content, it would have replaced the large file with a
    // few bytes. The size check after it shows that this did not happen.
    EXPECT_FALSE(Put("S", "k", "2"));
    EXPECT_EQ(fs::file_size(m_ini), 17u << 20);
}

TEST_F(ProfileTest, BatchWritesEverythingInOneRewrite) {
    ASSERT_TRUE(Put("S", "old", "0"));
    const std::string before = ReadText(m_ini);
    {
        // While this object lives, ordinary writes to the same path are gathered in it; the calls
        // themselves do not change.
        CProfileBatch batch(m_ini.c_str());
        EXPECT_TRUE(Put("S", "a", "1"));
        EXPECT_TRUE(Put("S", "b", "2"));
        EXPECT_TRUE(Put("T", nullptr, nullptr));
        {
            CProfileBatch inner(m_ini.c_str());  // nests: the outer one writes
            // The inner batch ends without a Commit, yet its deletion stays with the outer one, as
            // the read of "old" below shows.
            EXPECT_TRUE(Put("S", "old", nullptr));
        }
        // Reads see the gathered values; the file is not written yet.
        EXPECT_EQ(Get("S", "a"), "1");
        EXPECT_EQ(Get("S", "old", "gone"), "gone");
        EXPECT_EQ(ReadText(m_ini), before);
        // Here the file changes for the first time since the batch began, with all the gathered
        // changes at once.
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(ReadText(m_ini), "[S]\na=1\nb=2\n");
    // A batch over an unreadable file refuses every write.
    fs::remove(m_ini);
    // A folder at the profile's path makes it unreadable. The batch must remember that and fail
    // both the single write and the commit.
    fs::create_directory(m_ini);
    CProfileBatch refused(m_ini.c_str());
    EXPECT_FALSE(Put("S", "k", "v"));
    EXPECT_FALSE(refused.Commit());
    EXPECT_TRUE(fs::is_directory(m_ini));
}

TEST_F(ProfileTest, StaleTemporariesOfTheFolderAreRemovedAtTheNextWrite) {
    // The pattern is a dot, the profile's file name, ".stitchora-" and six more characters. The
    // second file lacks the middle part, so the clean-up must leave it alone.
    const fs::path stale = m_dir / ".a.ini.stitchora-Ab12Cd";
    const fs::path other = m_dir / ".a.ini.Ab12Cd";  // not the program's pattern
    WriteText(stale, "half");
    WriteText(other, "half");
    ASSERT_TRUE(Put("S", "k", "1"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
}

// A profile whose name fills the 255-byte limit is written and read back;
// a new profile is private to the user.
TEST_F(ProfileTest, ProfileOfTheLongestNameIsWritten) {
    // 251 characters and ".ini" make 255 bytes, so a temporary file in this folder cannot carry
    // the whole name plus a prefix or suffix.
    m_ini = (m_dir / (std::string(251, 'p') + ".ini")).string();
    ASSERT_TRUE(Put("S", "k", "long"));
    EXPECT_EQ(Get("S", "k"), "long");
    struct stat st;
    ASSERT_EQ(::stat(m_ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const auto& e : fs::directory_iterator(m_dir))
        EXPECT_EQ(e.path().filename().string().find(".stitchora-"), std::string::npos) << "a temporary was left";
}

TEST_F(ProfileTest, UnreadableProfileIsNeverReplaced) {
    // A folder where the file should be: nothing to read, and a write must
    // not replace it.
    fs::create_directory(m_ini);
    // Reading a folder counts as a missing profile and gives the default, but a write must fail,
    // since it could not keep what is there.
    EXPECT_EQ(Get("S", "k", "d"), "d");
    EXPECT_FALSE(Put("S", "k", "v"));
    EXPECT_TRUE(fs::is_directory(m_ini));
}

TEST_F(ProfileTest, CacheFollowsChangesOnDisk) {
    ASSERT_TRUE(Put("S", "k", "1"));
    EXPECT_EQ(Get("S", "k"), "1");
    // The file grows from 8 to 9 bytes, so a cache that compares sizes can notice the edit.
    WriteText(m_ini, "[S]\nk=22\n");  // edited in place, other size
    EXPECT_EQ(Get("S", "k"), "22");
    // Replaced by another program's rename, same size.
    fs::path other = m_dir / "other.ini";
    // This text has 9 bytes like the one it replaces, so the size cannot reveal the change; the
    // renamed file has another identity on disk.
    WriteText(other, "[S]\nk=33\n");
    fs::rename(other, m_ini);
    EXPECT_EQ(Get("S", "k"), "33");
    // A write starts from what is on disk now, not from the cached text.
    WriteText(m_ini, "[S]\nk=33\nadded=yes\n");
    // No read comes between the edit and this write. If the write used the cached text, the
    // "added" line would be lost.
    ASSERT_TRUE(Put("S", "k", "4"));
    EXPECT_EQ(ReadText(m_ini), "[S]\nk=4\nadded=yes\n");
    fs::remove(m_ini);
    // Once the file is gone the cached text must not be served any more.
    EXPECT_EQ(Get("S", "k"), "?");
}

TEST_F(ProfileTest, DuplicateSectionsAndKeysReadTheFirstAndDeleteAll) {
    // "[S]" and "[s]" are the same section in two places, and k stands in it three times with
    // different values.
    WriteText(m_ini, "[S]\nk=1\nk=2\n[T]\nt=1\n[s]\nk=3\nm=4\n");
    EXPECT_EQ(Get("S", "k"), "1");
    // The search goes on into the later part of the section when the first part lacks the key.
    EXPECT_EQ(Get("S", "m"), "4");
    auto entries = GetPrivateProfileSection("S", m_ini.c_str());
    // The four entry lines merge into two: k with its first value, then m.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "k");
    EXPECT_EQ(entries[0].second, "1");
    EXPECT_EQ(entries[1].first, "m");
    // All three k lines must go. If only the first went, the next one would come to light and the
    // read below would give "2".
    ASSERT_TRUE(Put("S", "k", nullptr));
    EXPECT_EQ(Get("S", "k"), "?");
    ASSERT_TRUE(Put("S", nullptr, nullptr));
    EXPECT_EQ(ReadText(m_ini), "[T]\nt=1\n");
}

TEST_F(ProfileTest, SectionListings) {
    // The byte-order mark stands before a comment, and "[Other]" ends the text without entries,
    // yet it must still be listed.
    WriteText(m_ini, "\xEF\xBB\xBF; c\n[PrintPara_NameList]\nPrintParaNumber=2\nPrintPara_1=Set 1\n[Other]\n");
    auto names = GetPrivateProfileSectionNames(m_ini.c_str());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "PrintPara_NameList");
    EXPECT_EQ(names[1], "Other");
    auto entries = GetPrivateProfileSection("printpara_namelist", m_ini.c_str());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].first, "PrintPara_1");
    EXPECT_EQ(entries[1].second, "Set 1");
    EXPECT_TRUE(GetPrivateProfileSection("Other", m_ini.c_str()).empty());
    // The byte-order mark survives a rewrite.
    ASSERT_TRUE(Put("Other", "x", "1"));
    EXPECT_EQ(ReadText(m_ini).substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(ProfileTest, OwnProfileCallsUseTheProfilePath) {
    // There is no profile file yet, so the default comes back.
    EXPECT_EQ(GetProfileInt("SYSPARA_GENERAL", "n", 12), 12);
    ASSERT_TRUE(WriteProfileInt("SYSPARA_GENERAL", "n", -40));
    ASSERT_TRUE(WriteProfileString("LANGUAGE", "Code", "zh_CN"));
    EXPECT_EQ(GetProfileInt("SYSPARA_GENERAL", "n", 12), -40);
    EXPECT_EQ(GetProfileString("LANGUAGE", "Code", ""), "zh_CN");
    fs::path path = m_dir / "cfg" / "Stitchora" / "Stitchora.ini";
    EXPECT_EQ(GetProfilePath(), path.string().c_str());
    // The own-profile functions write the same format as those that take a path, and make the
    // missing folders with mode 0700.
    EXPECT_EQ(ReadText(path), "[SYSPARA_GENERAL]\nn=-40\n[LANGUAGE]\nCode=zh_CN\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // The value is copied because a later setenv may invalidate the pointer getenv returned. The
    // name is kept only as a pointer, so it must outlive the guard, as a string literal does.
    explicit EnvGuard(const char* name) : m_name(name) {
        const char* v = std::getenv(name);
        m_had = v != nullptr;
        if (v) m_value = v;
    }
    // m_had tells an unset variable from an empty one: the first is unset again, the second is set
    // back to an empty string.
    ~EnvGuard() {
        if (m_had) ::setenv(m_name, m_value.c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

TEST_F(ProfileTest, DefaultProfilePathFollowsXdgConfigHome) {
    // Both guards must stand before the first setenv, or they would save the test's values and not
    // the user's.
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    // Drops the path from SetUp; otherwise it would hide the default.
    SetProfilePath(nullptr);
    ::setenv("XDG_CONFIG_HOME", "/xdg/conf", 1);
    // The path is not fixed by the first call: each later change of the environment below shows
    // without another reset.
    EXPECT_EQ(GetProfilePath(), "/xdg/conf/Stitchora/Stitchora.ini");
    EXPECT_EQ(GetUserIniFolder(), "/xdg/conf/Stitchora");
    ::setenv("XDG_CONFIG_HOME", "relative/conf", 1);  // ignored: not absolute
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(GetProfilePath(), "/home/someone/.config/Stitchora/Stitchora.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetProfilePath(), "/home/someone/.config/Stitchora/Stitchora.ini");
}

TEST_F(ProfileTest, UserIniPathsAcceptOnlyBareNames) {
    const char* refused[] = {"../x.ini", "a/b.ini", "", ".ini", ".hidden", "..", "a\\b.ini",
                             "x..y.ini", "tab\t.ini", "nl\n.ini", "/etc/passwd"};
    for (const char* name : refused) {
        // The old content shows that a refused name clears the output, so a caller who ignores the
        // result does not go on with an earlier path.
        CString path("stale");
        EXPECT_FALSE(MakeUserIniPath(name, path)) << name;
        EXPECT_TRUE(path.IsEmpty()) << name;
    }
    CString path;
    EXPECT_FALSE(MakeUserIniPath(nullptr, path));
    // 256 bytes is one more than a file name can hold.
    EXPECT_FALSE(MakeUserIniPath(std::string(256, 'a').c_str(), path));

    fs::path folder = m_dir / "cfg" / "Stitchora";
    // The last argument chooses the PrintPara subfolder; without it the path lies directly beside
    // the profile.
    ASSERT_TRUE(MakeUserIniPath("Set 1.ini", path, UserIniFolder::PrintPara));
    EXPECT_EQ(path, (folder / "PrintPara" / "Set 1.ini").string().c_str());
    ASSERT_TRUE(MakeUserIniPath("PrintParaNames.ini", path));
    EXPECT_EQ(path, (folder / "PrintParaNames.ini").string().c_str());
    ASSERT_TRUE(MakeUserIniPath("方案.ini", path, UserIniFolder::PrintPara));

    // A link in the folder that leads out of it is refused; one that stays
    // inside is followed.
    fs::create_directories(folder / "PrintPara");
    // The target need not exist: where the link leads is enough to refuse it.
    fs::create_symlink(m_dir / "outside.ini", folder / "PrintPara" / "planted.ini");
    EXPECT_FALSE(MakeUserIniPath("planted.ini", path, UserIniFolder::PrintPara));
    EXPECT_TRUE(path.IsEmpty());
    // A relative target is resolved from the link's own folder, so this one stays inside. "Set
    // 1.ini" is not written until later, so a link to a file that is not there yet is accepted
    // too.
    fs::create_symlink("Set 1.ini", folder / "PrintPara" / "alias.ini");
    EXPECT_TRUE(MakeUserIniPath("alias.ini", path, UserIniFolder::PrintPara));

    // The path it gives is usable at once: the folder is made on first write.
    ASSERT_TRUE(MakeUserIniPath("Set 1.ini", path, UserIniFolder::PrintPara));
    ASSERT_TRUE(WritePrivateProfileString("PRINT_PARA_DEFAULT", "k", "1", path));
    EXPECT_EQ(GetPrivateProfileInt("PRINT_PARA_DEFAULT", "k", 0, path), 1);
}

// LF, CR LF and a lone CR each end a line, also in a header without its
// ']': the text reads the same after it is written back (with LF).
TEST(ProfileStore, EveryLineEndReadsTheSameBeforeAndAfterARewrite) {
    // A header without ']' ends at its line end, so "[Options\r\r\n" still opens Options, and the
    // value 1 under it wins over the 2 under the later full header. In the last row the lone CR
    // ends the value, which leaves "v" and puts "w" on a line of its own.
    struct Row {
        std::string text;
        std::string section;
        std::string value;
    } rows[] = {
        {"[Options]\nnUnit=1\n", "Options", "1"},
        {"[Options]\r\nnUnit=1\r\n", "Options", "1"},
        {"[Options]\rnUnit=1\r", "Options", "1"},
        {"[Options\r\r\nnUnit=1\r\n[Options]\r\nnUnit=2\r\n", "Options", "1"},
        {"[Options\r\rnUnit=3", "Options", "3"},
        {"[Options\n\rnUnit=4\r\r", "Options", "4"},
        {"[A]\r\nk=v\rw\r\n", "A", "v"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        CProfileStore store;
        store.Parse(r.text);
        CString v;
        // The rows use either nUnit or k as their key, so the second lookup runs only when the
        // first finds nothing.
        ASSERT_TRUE(store.Lookup(r.section.c_str(), "nUnit", v) || store.Lookup(r.section.c_str(), "k", v));
        EXPECT_EQ(v, r.value.c_str());
        const std::string written = store.Serialize();
        EXPECT_EQ(written.find('\r'), std::string::npos);
        CProfileStore again;
        again.Parse(written);
        EXPECT_EQ(again.SectionNames(), store.SectionNames());
        for (const CString& section : store.SectionNames())
            EXPECT_EQ(again.SectionEntries(section), store.SectionEntries(section));
        // Serializing a second time changes nothing, so repeated rewrites cannot drift.
        EXPECT_EQ(again.Serialize(), written);
    }
}

TEST(ProfileStore, ParsesAndSerializesWithoutTouchingUnknownLines) {
    CProfileStore store;
    const std::string text = "stray=before any section\n[A]\n;c\nk = v\n\n[B]\nx\n";
    store.Parse(text);
    // Parsing alone normalises nothing when the lines end in LF: "k = v" keeps its blanks until
    // that key is set.
    EXPECT_EQ(store.Serialize(), text);
    CString v;
    // A line above the first header belongs to no section, so it cannot be looked up, but it is
    // still written back.
    EXPECT_FALSE(store.Lookup("A", "stray", v));
    EXPECT_TRUE(store.Lookup("a", "K", v));
    EXPECT_EQ(v, "v");
    // The first write normalises the line; the same write again is no change.
    EXPECT_TRUE(store.SetValue("A", "k", "v"));
    EXPECT_FALSE(store.SetValue("A", "k", "v"));
    EXPECT_TRUE(store.SetValue("A", "new", "1"));
    EXPECT_EQ(store.Serialize(), "stray=before any section\n[A]\n;c\nk=v\nnew=1\n\n[B]\nx\n");
}

}  // namespace

TEST_F(ProfileTest, BatchedChangesApplyInOrderOrNotAtAll) {
    ASSERT_TRUE(WriteProfileString("Old-Bar0", "BarID", "130"));
    ASSERT_TRUE(WriteProfileString("Keep", "A", "1"));
    // Three fields set a value. With both flags false the whole section is deleted; with only the
    // first one true just the key is.
    const std::vector<ProfileChange> changes = {
        {"Old-Bar0", "", "", false, false},  // the whole section goes
        {"Keep", "A", "", true, false},      // one key goes
        {"New-Summary", "Bars", "2"},
        {"New-Summary", "Bars", "3"},  // a later change wins
    };
    ASSERT_TRUE(WriteProfileChanges(changes));
    EXPECT_EQ(GetProfileInt("Old-Bar0", "BarID", 0), 0);
    EXPECT_EQ(GetProfileInt("Keep", "A", 7), 7);
    // The two changes to Bars apply in list order, 2 and then 3.
    EXPECT_EQ(GetProfileInt("New-Summary", "Bars", 0), 3);
    // One bad change refuses them all.
    EXPECT_FALSE(WriteProfileChanges({{"S", "K", "1"}, {"S", "K", "two\nlines"}}));
    // The first change was valid by itself, yet S still has no K, so the list is checked before
    // anything is written.
    EXPECT_EQ(GetProfileInt("S", "K", 0), 0);
}

}  // namespace test_file_platform_base_profile_test
