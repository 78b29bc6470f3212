// DST and EXP files written by other embroidery programs read as their
// writers meant them: each sample lies beside the list of stitches its writer
// was asked for (tests/data/other-writers/*.cmd).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "document/filehandlers.h"
#include "tests/stitchobjects/tapetestsupport.h"

namespace test_file_stitchobjects_otherwriters_test {

using namespace tapetest;

namespace {

const std::filesystem::path kFolder = std::filesystem::path(STITCHORA_TEST_DATA) / "other-writers";
constexpr int kDesignUnitsPerTenth = 10;
constexpr int kEmptyJump = 2;  // function code of a jump without move

struct Command {
    char kind;
    int x, y;  // design units
};

std::vector<Command> ReadCommands(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<Command> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Command c{};
        if (words >> c.kind >> c.x >> c.y) {
            c.x *= kDesignUnitsPerTenth;
            c.y *= kDesignUnitsPerTenth;
            out.push_back(c);
        }
    }
    return out;
}

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stitch with the colour block it is sewn in; the points between one
// stitch and the next, as read.
struct Sewn {
    int x, y;
    int colour;
    std::vector<Point> before;
};

// The stitches of a needle-point sequence. A stitch where the previous
// stitch stands sews nothing: writers put one after a jump to the place or
// at the end of a design.
std::vector<Sewn> Stitches(const std::vector<Point>& points) {
    std::vector<Sewn> out;
    std::vector<Point> between;
    int colour = 0;
    for (const Point& p : points) {
        if (p.kind == kPointFunctionCode && p.code == kCodeColorChange) ++colour;
        if (p.kind != kPointStitch) {
            between.push_back(p);
            continue;
        }
        if (!out.empty() && out.back().x == p.x && out.back().y == p.y && out.back().colour == colour) continue;
        out.push_back({p.x, p.y, colour, between});
        between.clear();
    }
    return out;
}

std::vector<Point> PointsOf(const CTape& tape) {
    std::vector<Point> out;
    for (const Block& b : BlocksOf(tape.m_stitch)) out.insert(out.end(), b.points.begin(), b.points.end());
    return out;
}

// What was asked for, as the same sequence: the jumps and trims before each
// stitch become its points before.
std::vector<Point> PointsOf(const std::vector<Command>& commands) {
    std::vector<Point> out;
    for (const Command& c : commands) {
        switch (c.kind) {
        case 'S': out.push_back(S(c.x, c.y)); break;
        case 'J': out.push_back(J(c.x, c.y)); break;
        case 'T': out.push_back(F(kCodeTrim, c.x, c.y)); break;
        case 'C': out.push_back(F(kCodeColorChange, c.x, c.y)); break;
        default: break;
        }
    }
    return out;
}

bool IsJumpLike(const Point& p) {
    return p.kind == kPointJump || (p.kind == kPointFunctionCode && p.code == kEmptyJump);
}

// A trim between two stitches: the trim code where the writer was told to
// cut (before any jump away), or a run of at least the machine's count of
// jumps (jumps without move among them).
bool HasTrimAt(const std::vector<Point>& between, int x, int y, int jumpsForTrim) {
    int run = 0;
    for (const Point& p : between) {
        if (p.kind == kPointFunctionCode && p.code == kCodeTrim) return p.x == x && p.y == y;
        run = IsJumpLike(p) ? run + 1 : 0;
        if (run >= jumpsForTrim) return true;
    }
    return false;
}

bool HasJumpTo(const std::vector<Point>& between, int x, int y) {
    for (const Point& p : between)
        if (p.kind == kPointJump && p.x == x && p.y == y) return true;
    return false;
}

// The C library writes a move longer than one record wrongly (its bytes
// wrap), so its long jump lands elsewhere; everything after keeps its own
// moves from there.
struct WriterSlip {
    const char* file;
    POINT asked;
    POINT written;
};
constexpr WriterSlip kSlips[] = {
    {"R_COLOURS_le.DST", {4000, 4000}, {660, -660}},
    {"R_COLOURS_le.EXP", {4000, 4000}, {1440, 1440}},
};

class OtherWriters : public TapeSettings {};

TEST_F(OtherWriters, EverySampleReadsAsItsWriterMeantIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const std::filesystem::path path = entry.path();
        const std::string ext = path.extension().string();
        if (ext != ".DST" && ext != ".EXP") continue;
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        ++files;
        std::string stem = path.stem().string();
        stem = stem.substr(0, stem.rfind('_'));
        std::vector<Command> commands = ReadCommands(kFolder / (stem + ".cmd"));
        ASSERT_FALSE(commands.empty());
        for (const WriterSlip& slip : kSlips) {
            if (name != slip.file) continue;
            bool after = false;
            for (Command& c : commands) {
                if (c.kind == 'J' && c.x == slip.asked.x && c.y == slip.asked.y) after = true;
                if (!after) continue;
                c.x += slip.written.x - slip.asked.x;
                c.y += slip.written.y - slip.asked.y;
            }
        }

        CTape tape;
        const ReadResult r = Read(tape, ext == ".DST" ? 2200 : 2206, ReadBytes(path));
        ASSERT_EQ(r.answer, 1);
        // Complete files: no warning of a cut-off or damaged file.
        EXPECT_FALSE(IsMachineFileIncomplete(r.report)) << "stopped at " << r.report.offset;

        const std::vector<Sewn> read = Stitches(PointsOf(tape));
        const std::vector<Sewn> asked = Stitches(PointsOf(commands));
        ASSERT_EQ(read.size(), asked.size());
        for (size_t i = 0; i < read.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read[i].x, asked[i].x);
            EXPECT_EQ(read[i].y, asked[i].y);
            EXPECT_EQ(read[i].colour, asked[i].colour);
            for (const Point& p : asked[i].before) {
                if (p.kind == kPointJump) {
                    EXPECT_TRUE(HasJumpTo(read[i].before, p.x, p.y)) << p.x << "," << p.y;
                } else if (p.kind == kPointFunctionCode && p.code == kCodeTrim) {
                    EXPECT_TRUE(HasTrimAt(read[i].before, p.x, p.y, g_ioSettings.nJumpNumForCut))
                        << p.x << "," << p.y;
                }
            }
        }
        // The design ends where the writer was told to end it.
        EXPECT_EQ(r.x, commands.back().x);
        EXPECT_EQ(r.y, commands.back().y);
    }
    EXPECT_EQ(files, 16);
}

// The trim sample of both writers: the trim cuts where the needle stands,
// then the needle moves on (by a jump or by the next stitch), as both
// writers' own readers read it.
TEST_F(OtherWriters, TrimWhereTheNeedleStands) {
    struct Row {
        const char* file;
        std::vector<Point> around;  // the stitch before the trim, the trim, what follows
    } rows[] = {
        {"R_TRIMSTITCH_pe.EXP", {S(600, 0), F(kCodeTrim, 600, 0), J(700, 0)}},
        {"R_TRIMSTITCH_le.EXP", {S(600, 0), F(kCodeTrim, 600, 0), S(700, 0)}},
    };
    for (const Row& r : rows) {
        CTape tape;
        ASSERT_EQ(Read(tape, 2206, ReadBytes(kFolder / r.file)).answer, 1) << r.file;
        const std::vector<Point> points = PointsOf(tape);
        const auto trim = std::find_if(points.begin(), points.end(), [](const Point& p) {
            return p.kind == kPointFunctionCode && p.code == kCodeTrim;
        });
        ASSERT_TRUE(trim != points.begin() && trim != points.end() && trim + 1 != points.end()) << r.file;
        EXPECT_EQ(std::vector<Point>(trim - 1, trim + 2), r.around) << r.file;
    }
}

}  // namespace

}  // namespace test_file_stitchobjects_otherwriters_test
