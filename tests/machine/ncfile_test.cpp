/*
 * Runs short NC program texts through NcFile and compares the stitch records, first from memory
 * and then from a folder laid out like a program disk. ReadText and the NcFolder fixture make a
 * new NcFile for each read, so no labels or positions carry over. Coordinates in the text become
 * thousandths in the records. A program that breaks a limit gives 0 and no records, including
 * those read before the bad line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/progress.h"
#include "machine/ncfile.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace test_file_machine_ncfile_test {

namespace {

struct Row {
    int kind;
    int code;
    int x;
    int y;
};

std::vector<Row> Rows(const CStitchRecordArray& out) {
    std::vector<Row> v;
    for (INT_PTR i = 0; i < out.GetSize(); ++i) v.push_back({out[i].kind, out[i].code, out[i].x, out[i].y});
    return v;
}

// It has to live in the namespace of Row, because the vector comparison inside EXPECT_EQ finds it
// by the argument's type.
bool operator==(const Row& a, const Row& b) { return a.kind == b.kind && a.code == b.code && a.x == b.x && a.y == b.y; }

int ReadText(const std::string& text, CStitchRecordArray& out) {
    std::vector<BYTE> b(text.begin(), text.end());
    CMemFile f(b.empty() ? nullptr : b.data(), static_cast<UINT>(b.size()));
    NcFile nc;
    return nc.ReadProgram(f, out);
}

// Labels *A0 .. *A<n-1>, one stitch, then loops from the innermost out.
std::string DeepNesting(int n) {
    // The loops close in reverse order, so A0 is the outermost. With a count of 2 the single
    // stitch runs 2 to the power n times: 8 for a depth of 3, but 262144 for 18.
    std::string text;
    for (int k = 0; k < n; ++k) text += "*A" + std::to_string(k) + "\n";
    text += "I 1 0\n";
    for (int k = n - 1; k >= 0; --k) text += "L *A" + std::to_string(k) + " 2\n";
    return text;
}

TEST(NcFile, Programs) {
    struct Case {
        const char* name;
        std::string text;
        int ok;
        std::vector<Row> rows;
    };
    // Units are thousandths, so -2.5 becomes -2500 and a relative 0.001 moves on to -2499. The
    // overflow cases follow from this: 3000000 becomes 3000000000, past the int limit of
    // 2147483647, while 2000000 fits and fails only when a second 2000000 is added. A loop count
    // is the total number of runs, the first pass included. A jump back is skipped, since
    // following it without a count would repeat for ever.
    const Case cases[] = {
        {"absolute then relative", "A -2.5 4\r\nI 0.001 0\r\n", 1, {{0, 255, -2500, 4000}, {0, 255, -2499, 4000}}},
        {"A and I from the table", "A 10 20\nI 1.5 -2\n", 1, {{0, 255, 10000, 20000}, {0, 255, 11500, 18000}}},
        {"a first colour change adds no change record", "CC 5 5\n", 1, {{0, 255, 5000, 5000}}},
        {"a later colour change copies the last record", "A 1 1\nJA 2 2\n", 1,
         {{0, 255, 1000, 1000}, {255, 4, 1000, 1000}, {0, 255, 2000, 2000}}},
        {"a labelled block repeated three times in all", "*L1\nI 1 0\nL *L1 3\n", 1,
         {{0, 255, 1000, 0}, {0, 255, 2000, 0}, {0, 255, 3000, 0}}},
        {"a jump forward skips lines", "A 1 0\nJ *X\nA 2 0\n*X\nA 3 0\n", 1, {{0, 255, 1000, 0}, {0, 255, 3000, 0}}},
        {"a jump back is ignored", "*X\nA 1 0\nJ *X\nA 2 0\n", 1, {{0, 255, 1000, 0}, {0, 255, 2000, 0}}},
        {"E ends the program", "A 1 0\nE\nA 2 0\n", 1, {{0, 255, 1000, 0}}},
        {"a loop without a count is ignored", "*L1\nI 1 0\nL *L1\n", 1, {{0, 255, 1000, 0}}},
        {"a closing JA back to the start is dropped with its change", "A 0 0\nA 5 0\nJA 0 0\n", 1,
         {{0, 255, 0, 0}, {0, 255, 5000, 0}}},
        {"an absurd repeat count reads nothing", "*L1\nI 1 0\nL *L1 2000000000\n", 0, {}},
        {"a coordinate beyond int reads nothing", "A 1 0\nA 3000000 0\n", 0, {}},
        {"a relative move past int reads nothing", "A 2000000 0\nI 2000000 0\n", 0, {}},
        {"repeats nested too deep read nothing", DeepNesting(18), 0, {}},
        {"repeats nested within the bound", DeepNesting(3), 1,
         {{0, 255, 1000, 0}, {0, 255, 2000, 0}, {0, 255, 3000, 0}, {0, 255, 4000, 0}, {0, 255, 5000, 0},
          {0, 255, 6000, 0}, {0, 255, 7000, 0}, {0, 255, 8000, 0}}},
    };
    for (const Case& c : cases) {
        CStitchRecordArray out;
        EXPECT_EQ(ReadText(c.text, out), c.ok) << c.name;
        EXPECT_EQ(Rows(out), c.rows) << c.name;
    }
}

TEST(NcFile, WritesNothing) {
    NcFile nc;
    EXPECT_EQ(nc.Write("X.NC", nullptr, 0), 0);
}

class NcFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::path(::testing::TempDir()) / "ncdisk";
        // Files left by an aborted run would otherwise take part in the search for a complete
        // program.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void Put(const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends and the file length exactly as given.
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    int Read(CStitchRecordArray& out) {
        NcFile nc;
        // The folder is passed with its closing slash. The temporary string lives until ReadDisk
        // returns.
        return nc.ReadDisk((m_dir.string() + "/").c_str(), out);
    }
    std::filesystem::path m_dir;
};

TEST_F(NcFolder, ReadsTheFirstCompleteProgram) {
    Put("PROG.NC", "program");
    Put("PARA.NC", "parameters");
    Put("&P1.TXT", "A -2.5 4\nI 0.001 0\n");
    // A program counts as complete when the @, $ and % files stand beside its & file. The texts
    // here are placeholders, and the records come from the & file alone.
    for (const char* p : {"@P1.TXT", "$P1.TXT", "%P1.TXT"}) Put(p, "companion");
    CStitchRecordArray out;
    ASSERT_EQ(Read(out), 1);
    EXPECT_EQ(Rows(out), (std::vector<Row>{{0, 255, -2500, 4000}, {0, 255, -2499, 4000}}));

    // One missing companion is enough to pass over P1, so the read moves on to P2.
    std::filesystem::remove(m_dir / "$P1.TXT");
    Put("&P2.TXT", "A 7 7\n");
    for (const char* p : {"@P2.TXT", "$P2.TXT", "%P2.TXT"}) Put(p, "companion");
    ASSERT_EQ(Read(out), 1);
    EXPECT_EQ(Rows(out), (std::vector<Row>{{0, 255, 7000, 7000}}));

    // P2 is still complete, so the 0 comes from the changed PROG.NC, and the records of the last
    // read must be gone.
    Put("PROG.NC", "four");
    EXPECT_EQ(Read(out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

}  // namespace

// A progress window that keeps the percentages it is sent.
class PercentHost : public ProgressHost {
public:
    bool HasProgressWindow() const override { return true; }
    LRESULT SendProgressPercent(int percent) override {
        percents.push_back(percent);
        return 0;
    }
    void DrawProgressText(const char*) override {}
    void StepStatusProgress(int, int) override {}
    int StepStatusProgressText(int, const char*) override { return 0; }
    std::vector<int> percents;
};

TEST(NcFile, ProgressFollowsTheLineCursor) {
    PercentHost host;
    SetProgressHost(&host);
    CStitchRecordArray out;
    EXPECT_EQ(ReadText("A 1 1\nI 1 0\nI 1 0\nE\n", out), 1);
    // The host is a local object, so it has to be unregistered before the test ends or the global
    // pointer would dangle.
    SetProgressHost(nullptr);
    // Four lines give steps of 25, taken before a line is run: line index times 100 over 4. The E
    // line is therefore reported as 75, and no 100 follows.
    EXPECT_EQ(host.percents, (std::vector<int>{0, 25, 50, 75}));
}

}  // namespace test_file_machine_ncfile_test
