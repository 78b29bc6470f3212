#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"

namespace test_file_platform_base_file_test {

namespace fs = std::filesystem;

namespace {
class TempDir {
public:
    TempDir() {
        std::string templ = (fs::temp_directory_path() / "stitchora_file_XXXXXX").string();
        m_path = ::mkdtemp(templ.data());
    }
    ~TempDir() { fs::remove_all(m_path); }
    std::string operator/(const char* name) const { return (m_path / name).string(); }
    size_t Count() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_path), {})); }

private:
    fs::path m_path;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(CFile, WriteReadSeekAndLength) {
    TempDir dir;
    std::string path = dir / "a.bin";
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetLength(), 11u);
        EXPECT_EQ(f.GetFilePath(), path.c_str());
        EXPECT_EQ(f.GetFileName(), "a.bin");
        EXPECT_EQ(f.GetFileTitle(), "a");
        f.Close();
    }
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeReadWrite | CFile::shareDenyNone));
    char buf[16] = {};
    EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
    EXPECT_EQ(f.Read(buf, 16), 5u);  // fewer at the end
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(f.GetPosition(), 11u);
    EXPECT_EQ(f.Read(buf, 4), 0u);
    f.SeekToBegin();
    f.Write("J", 1);
    EXPECT_EQ(f.SeekToEnd(), 11u);
    f.SetLength(5);
    EXPECT_EQ(f.GetLength(), 5u);
    f.Close();
    EXPECT_EQ(Slurp(path), "Jello");

    // modeNoTruncate keeps the contents.
    CFile g(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(g.GetLength(), 5u);
}

TEST(CFile, OpenErrors) {
    TempDir dir;
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open((dir / "missing.bin").c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_NE(std::string(e.GetErrorMessage()).find("missing.bin"), std::string::npos);
    EXPECT_FALSE(f.Open((dir / "no/such/folder.bin").c_str(), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(f.Open((dir / "").c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    try {
        CFile g((dir / "missing.bin").c_str(), CFile::modeRead);
        FAIL();
    } catch (const CFileException& ex) {
        EXPECT_EQ(ex.m_cause, CFileException::fileNotFound);
    }
    EXPECT_THROW(CFile::Remove((dir / "missing.bin").c_str()), CFileException);
}

TEST(CMemFile, GrowsSeeksAndDetaches) {
    CMemFile f(16);
    for (int i = 0; i < 100; ++i) f.Write("abc", 3);
    EXPECT_EQ(f.GetLength(), 300u);
    f.SeekToBegin();
    char buf[4] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "abc");
    f.Seek(-2, CFile::end);
    EXPECT_EQ(f.Read(buf, 4), 2u);
    f.Seek(310, CFile::begin);  // a gap is filled with zeros
    f.Write("z", 1);
    EXPECT_EQ(f.GetLength(), 311u);
    EXPECT_EQ(f.GetData()[305], 0);
    EXPECT_THROW(f.Seek(-1, CFile::begin), CFileException);
    BYTE* p = f.Detach();
    EXPECT_EQ(p[310], 'z');
    std::free(p);
    EXPECT_EQ(f.GetLength(), 0u);
}

// Blocks of many megabytes are placed differently from small ones: the
// contents must come through every move from one to the other.
TEST(CMemFile, KeepsItsBytesWhileGrowingToManyMegabytes) {
    const auto byteAt = [](size_t i) { return static_cast<BYTE>(i * 13 + (i >> 11)); };
    std::vector<BYTE> big(9 << 20);
    for (size_t i = 0; i < big.size(); ++i) big[i] = byteAt(i + 1000);
    CMemFile f;
    std::vector<BYTE> expected;
    for (size_t i = 0; i < 1000; ++i) {
        const BYTE b = byteAt(i);
        f.Write(&b, 1);
        expected.push_back(b);
    }
    f.Write(big.data(), static_cast<UINT>(big.size()));
    expected.insert(expected.end(), big.begin(), big.end());
    // Past the end into the next large block: the gap reads as zeros.
    f.Seek(20 << 20, CFile::begin);
    f.Write("end", 3);
    expected.resize(20 << 20, 0);
    expected.insert(expected.end(), {'e', 'n', 'd'});
    ASSERT_EQ(f.GetLength(), expected.size());
    EXPECT_EQ(std::memcmp(f.GetData(), expected.data(), expected.size()), 0);
    f.SetLength(5 << 20);
    f.SeekToEnd();
    f.Write(big.data(), static_cast<UINT>(big.size()));
    expected.resize(5 << 20);
    expected.insert(expected.end(), big.begin(), big.end());
    ASSERT_EQ(f.GetLength(), expected.size());
    BYTE* p = f.Detach();
    EXPECT_EQ(std::memcmp(p, expected.data(), expected.size()), 0);
    std::free(p);
}

TEST(CMemFile, AttachedBufferHasFixedSize) {
    BYTE buf[4] = {1, 2, 3, 4};
    CMemFile f(buf, 4);
    EXPECT_EQ(f.GetLength(), 4u);
    BYTE x;
    EXPECT_EQ(f.Read(&x, 1), 1u);
    EXPECT_EQ(x, 1);
    f.Write("AB", 2);
    EXPECT_EQ(buf[1], 'A');
    try {
        f.Write("CD", 2);
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
    // A growable attached buffer starts empty and may be reallocated.
    auto* owned = static_cast<BYTE*>(std::malloc(2));
    f.Attach(owned, 2, 8);
    EXPECT_EQ(f.GetLength(), 0u);
    f.Write("0123456789", 10);
    BYTE* back = f.Detach();
    EXPECT_EQ(std::memcmp(back, "0123456789", 10), 0);
    std::free(back);
}

TEST(CFile, ArchiveRoundTripThroughADiskFile) {
    TempDir dir;
    std::string path = dir / "doc.bin";
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        ar << int(426) << CString("层");
        ar.Close();
    }
    CFile f(path.c_str(), CFile::modeRead);
    f.Seek(4, CFile::begin);  // the archive starts where the file stands
    CArchive ar(&f, CArchive::load);
    EXPECT_EQ(ar.GetBytesLeft(), 3u);
    EXPECT_EQ(ar.m_strFileName, path.c_str());
    CString s;
    ar >> s;
    EXPECT_EQ(s, "层");
    try {
        int more;
        ar >> more;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_NE(std::string(e.what()).find("doc.bin"), std::string::npos);
    }
}

TEST(CSafeSaveFile, ReplacesTheTargetOnlyWhenComplete) {
    TempDir dir;
    std::string path = dir / "design.hvd";
    {
        std::ofstream out(path, std::ios::binary);
        out << "old contents";
    }
    ::chmod(path.c_str(), 0640);

    // A write that fails midway leaves the old file and no temporary file.
    try {
        CSafeSaveFile f;
        ASSERT_TRUE(f.Open(path.c_str()));
        EXPECT_EQ(f.GetFilePath(), path.c_str());
        CArchive ar(&f, CArchive::store);
        ar << CString("new contents");
        ar.Flush();
        ar << CString("😀");  // refused: GBK cannot hold it
        ar.Close();
        f.Close();
        FAIL();
    } catch (const CArchiveException&) {
    }
    EXPECT_EQ(Slurp(path), "old contents");
    EXPECT_EQ(dir.Count(), 1u);

    // Abort also keeps the old file.
    {
        CSafeSaveFile f;
        ASSERT_TRUE(f.Open(path.c_str()));
        f.Write("partial", 7);
        f.Abort();
    }
    EXPECT_EQ(Slurp(path), "old contents");
    EXPECT_EQ(dir.Count(), 1u);

    // A complete write replaces it and keeps its permissions.
    {
        CSafeSaveFile f;
        ASSERT_TRUE(f.Open(path.c_str()));
        std::string temp(f.GetTempPath());
        EXPECT_EQ(fs::path(temp).parent_path(), fs::path(path).parent_path());
        f.Write("new", 3);
        f.Close();
        EXPECT_FALSE(fs::exists(temp));
    }
    EXPECT_EQ(Slurp(path), "new");
    EXPECT_EQ(dir.Count(), 1u);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A new file gets 0644.
    std::string fresh = dir / "fresh.hvd";
    {
        CSafeSaveFile f;
        ASSERT_TRUE(f.Open(fresh.c_str()));
        f.Write("x", 1);
        f.Close();
    }
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // A folder that does not exist: Open fails with the cause.
    CSafeSaveFile bad;
    CFileException e;
    EXPECT_FALSE(bad.Open((dir / "none/x.hvd").c_str(), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
}

// Only a file or a link is replaced: a folder or a pipe in the target's
// place is refused and stays.
TEST(CSafeSaveFile, AFolderOrPipeAtTheTargetIsNotReplaced) {
    TempDir dir;
    fs::create_directory(dir / "folder.hvd");
    ASSERT_EQ(::mkfifo((dir / "pipe.hvd").c_str(), 0600), 0);
    for (const char* name : {"folder.hvd", "pipe.hvd"}) {
        CSafeSaveFile f;
        CFileException e;
        EXPECT_FALSE(f.Open((dir / name).c_str(), CFile::modeCreate | CFile::modeWrite, &e)) << name;
        EXPECT_NE(e.m_cause, CFileException::none) << name;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.hvd"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.hvd"));
    EXPECT_EQ(dir.Count(), 2u);
}

// A save removes the temporaries of the folder that no running save holds,
// whatever target they were for; files that only look alike stay.
TEST(CSafeSaveFile, RemovesTheFoldersTemporariesThatNoSaveHolds) {
    TempDir dir;
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".design.hvd.stitchora-Ab12Cd", true},  // left by a killed save
        {".other.dst.stitchora-Xy34Zw", true},   // of another target
        {".design.hvd.stitchora-ab-1cd", false}, // not the pattern
        {".design.hvd.stitchora-Ab12Cd7", false},
        {"design.hvd.stitchora-Ab12Cd", false},
        {".design.hvd.Ab12Cd", false},           // another program's
    };
    for (const Case& c : cases) std::ofstream(dir / c.name) << "partial";
    // One of the pattern held by a save that runs now, one that is a folder.
    CSafeSaveFile running;
    ASSERT_TRUE(running.Open((dir / "running.hvd").c_str()));
    const std::string held = std::string(running.GetTempPath());
    fs::create_directory(dir / ".dir.stitchora-Ab12Cd");

    CSafeSaveFile f;
    ASSERT_TRUE(f.Open((dir / "design.hvd").c_str()));
    f.Write("new", 3);
    f.Close();
    EXPECT_EQ(Slurp(dir / "design.hvd"), "new");
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::is_directory(dir / ".dir.stitchora-Ab12Cd"));
    running.Close();
    EXPECT_FALSE(fs::exists(held));
}

// A save killed half way leaves its temporary: while the process lives it
// is kept, and the next save into the folder after its end removes it.
TEST(CSafeSaveFile, AKilledSavesTemporaryGoesAtTheNextSave) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CSafeSaveFile f;
        const bool opened = f.Open((dir / "big.hvd").c_str());
        if (opened) f.Write("half a design", 13);
        const char c = opened ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) _exit(1);
        for (;;) ::pause();
    }
    // The child ends whatever the test's outcome.
    struct Reap {
        pid_t pid;
        void Now() {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
            pid = 0;
        }
        ~Reap() { Now(); }
    } reap{child};
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(c, '1');
    const auto temporaries = [&] {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(fs::path(dir / "big.hvd").parent_path()))
            n += e.path().filename().string().find(".stitchora-") != std::string::npos;
        return n;
    };
    const auto save = [&](const char* name) {
        CSafeSaveFile f;
        ASSERT_TRUE(f.Open((dir / name).c_str()));
        f.Write("x", 1);
        f.Close();
    };
    save("a.dst");
    EXPECT_EQ(temporaries(), 1u) << "the running save keeps its own";
    reap.Now();
    save("b.dst");
    EXPECT_EQ(temporaries(), 0u);
    EXPECT_FALSE(fs::exists(dir / "big.hvd"));
}

// Names up to the 255-byte limit save: the temporary keeps only as much of
// the name as fits, cut between characters.
TEST(CSafeSaveFile, NamesOfTheLongestLengthSave) {
    TempDir dir;
    std::string thai;
    while (thai.size() + 3 <= 251) thai += "ล";
    const std::string names[] = {std::string(248, 'a'), std::string(251, 'b') + ".hvd", thai + ".hvd",
                                 "a" + thai + ".hvd"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        const std::string path = dir / name.c_str();
        CSafeSaveFile f;
        CFileException e;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &e)) << e.m_cause;
        const std::string temp = fs::path(std::string(f.GetTempPath())).filename().string();
        EXPECT_LE(temp.size(), 255u);
        const std::string head = temp.substr(1, temp.size() - 18);
        EXPECT_EQ(name.compare(0, head.size(), head), 0) << "the start of the target's name";
        EXPECT_EQ(temp.substr(temp.size() - 17, 11), ".stitchora-");
        // Cut between characters: what follows the head starts a character.
        if (head.size() < name.size()) {
            EXPECT_NE(static_cast<unsigned char>(name[head.size()]) & 0xC0, 0x80);
        }
        f.Write("long", 4);
        f.Close();
        EXPECT_EQ(Slurp(path), "long");
    }
    EXPECT_EQ(dir.Count(), std::size(names));
}

}  // namespace test_file_platform_base_file_test
