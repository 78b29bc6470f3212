// Thread records and thread-list library files: the stored bytes, the
// reader's refusals and the listing of the library folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/systemthreads.h"
#include "library/threadlist.h"

namespace test_file_library_threadlist_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// 28 characters, written without a terminator. With version and count the header takes 36 bytes.
const std::string kSignature = "TALVENMOORE THREAD LIST FILE";

void Append(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
// Lowest byte first, whatever the byte order of the machine: 14 gives 0E 00 00 00. The cast to
// unsigned keeps the shift free of the sign.
void AppendInt(Bytes& b, int v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * i)));
}
// text padded with zeros to width bytes.
void AppendField(Bytes& b, const Bytes& text, size_t width) {
    b.insert(b.end(), text.begin(), text.end());
    // b already contains the text, so only the rest of the field is added: "15" in a 16-byte field
    // gets 14 zeros. A text longer than width would be cut back to it.
    b.resize(b.size() + width - text.size(), 0);
}

// Default row 15 as the file holds it: number 14, "15", "缺省", "粉色",
// RGB(255,126,204), density A.
Bytes Row15() {
    // The fields add up to 4 + 16 + 32 + 64 + 4 + 4 = 124 bytes.
    Bytes r;
    AppendInt(r, 14);
    AppendField(r, {'1', '5'}, 16);
    AppendField(r, {0xC8, 0xB1, 0xCA, 0xA1}, 32);
    AppendField(r, {0xB7, 0xDB, 0xC9, 0xAB}, 64);
    // The length has to be given, since the string would otherwise end before its zero byte and
    // the colour would be three bytes long. Red comes first, as in a little-endian COLORREF.
    Append(r, std::string("\xFF\x7E\xCC\x00", 4));
    AppendInt(r, 0);
    return r;
}

// The count is written as asked and not tied to the records that follow, which lets the tests
// build files whose header is wrong about its contents.
Bytes Header(int version, int count) {
    Bytes b;
    Append(b, kSignature);
    AppendInt(b, version);
    AppendInt(b, count);
    return b;
}

ThreadRecord Sample(int number, const char* code, COLORREF colour) {
    ThreadRecord t;
    t.number = number;
    t.code = code;
    t.brand = "Isacord 30";
    t.explain = "白色";
    t.color = colour;
    t.density = 1;
    return t;
}

// Gives each test an empty folder of its own and points XDG_DATA_HOME into it, so the thread
// library is looked for there and not among the user's data. The old value returns in TearDown.
class ThreadLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side apart. Tests within one
        // process reuse the name, so whatever is there is removed first.
        m_dir = fs::temp_directory_path() / ("threadlib_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The value is copied before setenv runs, because the pointer from getenv may no longer
        // hold afterwards. m_hadOld tells a variable set to an empty text from one that was not
        // set.
        if (const char* old = std::getenv("XDG_DATA_HOME")) m_old = old, m_hadOld = true;
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    }
    void TearDown() override {
        if (m_hadOld) setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_dir);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string Put(const std::string& name, const Bytes& b) const {
        const std::string p = Path(name);
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before the path is returned to a reader.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return p;
    }
    static Bytes Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty result, not an error.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_dir;
    std::string m_old;
    bool m_hadOld = false;
};

}  // namespace

TEST_F(ThreadLibrary, WritesHeaderAndRecordsAsStored) {
    const ThreadList& defaults = DefaultThreadTable();
    // An assertion and not an expectation, because the rows at 14 and 7 are used right after it.
    ASSERT_EQ(defaults.size(), 20u);
    const ThreadList list = {defaults[14], defaults[7]};
    const std::string p = Path("two.TLB");
    ASSERT_TRUE(WriteThreadListFile(p.c_str(), list));
    const Bytes b = Get(p);
    // 36 bytes of header and two records of 124.
    ASSERT_EQ(b.size(), 284u);
    Bytes expected = Header(1, 2);
    const Bytes row = Row15();
    expected.insert(expected.end(), row.begin(), row.end());
    // 160 bytes are the header and the first record. The second record is checked only by reading
    // it back.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 160), expected);

    ThreadList back;
    ASSERT_TRUE(ReadThreadListFile(p.c_str(), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0] == defaults[14]);
    EXPECT_TRUE(back[1] == defaults[7]);
    EXPECT_EQ(back[1].explain, "深蓝");
}

TEST_F(ThreadLibrary, AnEmptyListWritesNoFile) {
    const std::string p = Path("empty.TLB");
    EXPECT_FALSE(WriteThreadListFile(p.c_str(), {}));
    EXPECT_FALSE(fs::exists(p));
}

TEST_F(ThreadLibrary, RefusedFilesLeaveTheListAlone) {
    const Bytes row = Row15();
    // Puts whole records behind a header, so that the header is the only reason left for refusing
    // the file.
    auto withRows = [&](Bytes head, int rows) {
        for (int i = 0; i < rows; ++i) head.insert(head.end(), row.begin(), row.end());
        return head;
    };
    Bytes twenty = Header(1, 1);
    // Ends inside the 28-byte signature, before version and count.
    twenty.resize(20);
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"nine bytes", Bytes(9, 'T')},
        {"twenty bytes", twenty},
        {"count 0", withRows(Header(1, 0), 1)},
        {"count 101", withRows(Header(1, 101), 1)},
        {"version 2", withRows(Header(2, 1), 1)},
        {"wrong signature", [&] {
             Bytes b = withRows(Header(1, 1), 1);
             // The signature is compared with regard to case.
             b[0] = 't';
             return b;
         }()},
    };
    for (const Case& c : cases) {
        const std::string p = Put("refused.TLB", c.bytes);
        // A fresh record for every case, so a list emptied by one file cannot hide what the next
        // one does.
        ThreadList list = {Sample(0, "keep", RGB(1, 2, 3))};
        EXPECT_FALSE(ReadThreadListFile(p.c_str(), list)) << c.name;
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list[0].code, "keep") << c.name;
    }
    ThreadList list = {Sample(0, "keep", 0)};
    EXPECT_FALSE(ReadThreadListFile(Path("missing.TLB").c_str(), list));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ThreadLibrary, ShortFilesKeepTheirWholeRecords) {
    const Bytes row = Row15();
    // The header promises five records, but three whole ones and half of a fourth (62 of 124
    // bytes) follow. The reader returns the three and replaces the old list.
    Bytes b = Header(1, 5);
    for (int i = 0; i < 3; ++i) b.insert(b.end(), row.begin(), row.end());
    b.insert(b.end(), row.begin(), row.begin() + 62);
    ThreadList list = {Sample(0, "old", 0)};
    ASSERT_TRUE(ReadThreadListFile(Put("short.TLB", b).c_str(), list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].code, "15");
    EXPECT_EQ(list[2].brand, "缺省");
    EXPECT_EQ(list[2].explain, "粉色");
    EXPECT_EQ(list[2].color, RGB(255, 126, 204));

    Bytes none = Header(1, 1);
    // One byte short of a record. The header is accepted, so unlike the refused files this one
    // empties the list, which still held three records, and then reports failure.
    none.insert(none.end(), row.begin(), row.begin() + 123);
    EXPECT_FALSE(ReadThreadListFile(Put("none.TLB", none).c_str(), list));
    EXPECT_TRUE(list.empty());
}

// Full fields have no terminator: a 16-character code, a 32-byte brand and
// a 64-byte description read whole and are written back byte for byte.
TEST_F(ThreadLibrary, FullWidthTextsSurviveOpenAndSave) {
    Bytes b = Header(1, 1);
    AppendInt(b, 3);
    // Exactly 16 characters, so the next field begins without a zero in between. A reader that
    // looked for a terminator would run on into the brand.
    Append(b, "E THREAD LIST FI");
    Append(b, std::string(32, 'b'));
    Append(b, std::string(62, 'd') + "\xC8\xB1");  // ending in a whole "缺"
    AppendInt(b, 0x00102030);
    AppendInt(b, 2);
    ThreadList list;
    ASSERT_TRUE(ReadThreadListFile(Put("full.TLB", b).c_str(), list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, "E THREAD LIST FI");
    EXPECT_EQ(list[0].brand, std::string(32, 'b'));
    EXPECT_EQ(list[0].explain, std::string(62, 'd') + "缺");
    const std::string again = Path("again.TLB");
    ASSERT_TRUE(WriteThreadListFile(again.c_str(), list));
    // A text that just fills its field is written whole. Only a longer one is cut to make room for
    // a terminator, as the record test below shows.
    EXPECT_EQ(Get(again), b);
    ThreadList back;
    ASSERT_TRUE(ReadThreadListFile(again.c_str(), back));
    EXPECT_TRUE(back == list);
}

TEST_F(ThreadLibrary, ListingShowsReadableFilesByName) {
    // Copied into a string at once, since the returned object is gone after this statement.
    const std::string folder = ThreadLibraryFolder().c_str();
    // With an empty source there is nothing to copy, and the folder is still created.
    ASSERT_TRUE(PrepareThreadLibraryFolder(CString()));
    ASSERT_TRUE(fs::is_directory(folder));
    const ThreadList one = {Sample(0, "1", RGB(1, 1, 1))};
    // Three spellings of the extension, written out of order, so both the matching and the sorting
    // are tested.
    for (const char* name : {"zeta.TLB", "Alpha.tlb", "mid.Tlb"})
        ASSERT_TRUE(WriteThreadListFile((folder + "/" + name).c_str(), one));
    // A folder with a fitting name must not be listed.
    fs::create_directories(folder + "/x.TLB");
    Bytes bad = Header(1, 1);
    // Only the signature is damaged. Size, version and count are those of a valid file with one
    // record, so listing by name and size alone would let it through.
    bad[3] = '?';
    bad.resize(bad.size() + 124, 0);
    std::ofstream(folder + "/bad.tlb", std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), 160);
    std::ofstream(folder + "/notes.txt") << "x";

    CStringArray names;
    // The listing has to replace what the array holds; otherwise four names would come back.
    names.Add("stale");
    EnumerateThreadLibrary(names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], "Alpha");
    EXPECT_EQ(names[1], "mid");
    EXPECT_EQ(names[2], "zeta");
}

TEST_F(ThreadLibrary, PreparingCopiesShippedLibrariesOnce) {
    const fs::path shipped = m_dir / "shipped";
    fs::create_directories(shipped);
    ASSERT_TRUE(WriteThreadListFile((shipped / "Card.TLB").c_str(), {Sample(0, "shipped", 0)}));
    ASSERT_TRUE(PrepareThreadLibraryFolder(CString(shipped.c_str())));
    ThreadList list;
    // The path is made from the bare name, as the listing gives it, and leads to the copied
    // Card.TLB.
    ASSERT_TRUE(ReadThreadListFile(ThreadLibraryPath("Card"), list));
    EXPECT_EQ(list[0].code, "shipped");
    // The user's own copy is never replaced.
    ASSERT_TRUE(WriteThreadListFile(ThreadLibraryPath("Card"), {Sample(0, "mine", 0)}));
    // The shipped file still says "shipped", so a second copy would show up as a lost "mine".
    ASSERT_TRUE(PrepareThreadLibraryFolder(CString(shipped.c_str())));
    ASSERT_TRUE(ReadThreadListFile(ThreadLibraryPath("Card"), list));
    EXPECT_EQ(list[0].code, "mine");
}

TEST(ThreadRecordBytes, TextsAreGbkCutAtWholeCharacters) {
    ThreadRecord t;
    // 20 digits for a 16-byte field: 15 remain and the last byte is the terminator.
    t.code = "12345678901234567890";
    t.brand = std::string(16, 'x') + "缺缺缺缺缺缺缺缺缺";  // 16 + 18 GBK bytes
    t.explain = "粉色";
    BYTE b[ThreadRecord::kBytes];
    EncodeThreadRecord(t, b);
    // Longer than its field: cut to leave the terminator.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 4), 16), std::string("123456789012345") + '\0');
    // 16 + 7 whole characters fill 30 bytes; half of an eighth would fit
    // beside the terminator, but not all of it.
    EXPECT_EQ(b[20 + 30], 0);
    EXPECT_EQ(b[20 + 29], 0xB1);  // the last byte of "缺" (C8 B1)
    ThreadRecord back;
    DecodeThreadRecord(b, back);
    EXPECT_EQ(back.brand, std::string(16, 'x') + "缺缺缺缺缺缺缺");
    // FitThreadText makes the same cut in memory as writing and reading a record does.
    EXPECT_TRUE(back.brand == FitThreadText(t.brand, ThreadRecord::kBrandBytes));

    // The description begins at byte 52, after the 32 bytes of the brand. The second character's
    // bytes still stand at 54, so an empty result shows that reading ends at the zero, and that
    // the lone lead byte is dropped.
    b[52] = 0x81;  // a lead byte followed by a terminator
    b[53] = 0;
    DecodeThreadRecord(b, back);
    EXPECT_EQ(back.explain, "");
    EXPECT_EQ(back.code, "123456789012345");
}

TEST(ThreadRecordBytes, DensityLetters) {
    const struct {
        int density;
        const char* letter;
    } cases[] = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}, {7, "A"}, {-1, "A"}};
    // 0 to 3 give A to D; values outside that range, on either side, fall back to A.
    for (const auto& c : cases) EXPECT_EQ(DensityLetter(c.density), c.letter) << c.density;
}

TEST(BuiltinThreadTables, RowsOfBothTables) {
    LoadDefaultThreadTableNames();
    const ThreadList& maker = MakerThreadTable();
    // Asserted because row 27, the last one, is read below.
    ASSERT_EQ(maker.size(), 28u);
    EXPECT_EQ(maker[4].code, "0704");
    EXPECT_EQ(maker[4].explain, "深黄");
    EXPECT_EQ(maker[4].brand, "Isacord 30");
    EXPECT_EQ(maker[4].density, 1);
    EXPECT_EQ(maker[27].color, RGB(0, 0, 0));
    // Compares the characters, not the addresses.
    EXPECT_STREQ(MakerThreadTableName(), "Ackeman Isacord 30");
    EXPECT_EQ(DefaultThreadTable()[19].explain, "粉蓝");
}

}  // namespace test_file_library_threadlist_test
