/*
 * Checks the needle points that CRunEngine makes from a path: division into stitches, locks at the
 * start, repeats, splitting of long steps and the refusal of unusable input. Most tests go through
 * RunPath, which sets up an engine in the order it needs, with locks before the scaling of
 * lengths, and then reads the points with or without codes. The engine works in memory supplied by
 * the caller, so results are copied out before that memory goes. Lengths are given in millimetres
 * and come out as 100 units each, except where SetInput receives them in units directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/runengine.h"
#include "foundation/records_stitch.h"

namespace test_file_engines_runengine_test {

namespace {

struct Pt {
    int x, y, code;
    // Compares the code as well, so a point in the right place with a wrong jump flag still fails.
    bool operator==(const Pt&) const = default;
};

std::string Show(const std::vector<Pt>& pts) {
    std::string s;
    // Marks any code other than 0 with a j, which makes jumps visible in a failure message.
    for (const Pt& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + (p.code ? ",j" : "") + ") ";
    return s;
}

std::vector<EnginePoint> Path(std::initializer_list<POINT> pts) {
    std::vector<EnginePoint> v;
    for (const POINT& p : pts) v.emplace_back(p.x, p.y, 0, 0);
    return v;
}

RunParams Params(int division, double step) {
    RunParams rp;
    rp.division = division;
    rp.step = step;
    // After scaling, the limits are 50 and 1210 units; the expected points below follow from these
    // two numbers.
    rp.minStep = 0.5;
    rp.maxStep = 12.1;
    return rp;
}

struct Buffer {
    std::vector<char> bytes = std::vector<char>(1 << 20);
};

// Runs the engine as a run object does: built from points, locks, lengths
// from millimetres, then the coded or the plain entry.
std::vector<Pt> RunPath(const std::vector<EnginePoint>& path, const RunParams& rp, const TieRequest* lock = nullptr,
                        bool coded = true) {
    Buffer buf;
    // The engine takes its working memory from buf and returns pointers to its results, so buf is
    // declared first and the points are copied into out before the function ends.
    CRunEngine engine(path.data(), static_cast<int>(path.size()), 0, rp, buf.bytes.data(), buf.bytes.size());
    if (lock) engine.SetLockParams(*lock);
    // Has to follow SetLockParams, because it scales the lock length along with the others. A step
    // of 3.0 becomes 300 units.
    engine.ScaleLengths(1, 10.0);
    std::vector<Pt> out;
    int count = -1;
    if (coded) {
        EnginePoint* pts = engine.GetEnginePoints(count);
        for (int i = 0; pts && i < count; ++i) out.push_back({pts[i].x, pts[i].y, pts[i].code});
        // A null pointer and a count of 0 have to go together. count begins at -1, so a call that
        // never sets it fails here too.
        EXPECT_EQ(pts == nullptr, count == 0);
    } else {
        GridPoint* pts = engine.GetPoints(count);
        for (int i = 0; pts && i < count; ++i) out.push_back({pts[i].x, pts[i].y, 0});
        EXPECT_EQ(pts == nullptr, count == 0);
    }
    return out;
}

TEST(RunEngine, DivisionModesSpaceTheNeedlePoints) {
    struct Row {
        const char* name;
        int division;
        std::vector<Pt> expected;
    };
    // At 1000 units and a step of 300 the quotient is 3.33. Mode 1 rounds it down to 3 stitches of
    // about 333, longer than asked, and mode 3 up to 4 of 250. Mode 2 keeps 300 and leaves a last
    // stitch of 100.
    const Row rows[] = {
        {"large equal division", 1, {{0, 0, 0}, {333, 0, 0}, {667, 0, 0}, {1000, 0, 0}}},
        {"small equal division", 3, {{0, 0, 0}, {250, 0, 0}, {500, 0, 0}, {750, 0, 0}, {1000, 0, 0}}},
        {"equal distance", 2, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}, {900, 0, 0}, {1000, 0, 0}}},
    };
    for (const Row& row : rows)
        for (bool coded : {true, false}) {
            std::vector<Pt> got = RunPath(Path({{0, 0}, {1000, 0}}), Params(row.division, 3.0), nullptr, coded);
            EXPECT_EQ(got, row.expected) << row.name << (coded ? " coded: " : " plain: ") << Show(got);
        }
    const std::vector<Pt> shortPath = RunPath(Path({{0, 0}, {100, 0}}), Params(1, 3.0));
    EXPECT_EQ(shortPath, (std::vector<Pt>{{0, 0, 0}, {100, 0, 0}})) << "shorter than a stitch: " << Show(shortPath);
}

TEST(RunEngine, LocksAtTheStart) {
    struct Row {
        const char* name;
        int count;
        double lockStep;
        double minStep;
        std::vector<Pt> expected;
    };
    // The lock goes out by count steps and comes back to the start point, and only then does the
    // run go on. Three steps of 100 reach 300. A step of 0.05 mm is 5 units; it is raised to at
    // least 10, or to the minimum stitch of 50 if that is larger.
    const Row rows[] = {
        {"three locks", 3, 1.0, 0.5,
         {{100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {200, 0, 0}, {100, 0, 0}, {0, 0, 0}, {500, 0, 0}, {1000, 0, 0}}},
        {"count 0 acts as 1", 0, 1.0, 0.5, {{100, 0, 0}, {0, 0, 0}, {500, 0, 0}, {1000, 0, 0}}},
        {"tiny step raised to 0.1 mm", 1, 0.05, 0.05, {{10, 0, 0}, {0, 0, 0}, {500, 0, 0}, {1000, 0, 0}}},
        {"tiny step raised to the minimum", 1, 0.05, 0.5, {{50, 0, 0}, {0, 0, 0}, {500, 0, 0}, {1000, 0, 0}}},
    };
    for (const Row& row : rows) {
        RunParams rp = Params(2, 5.0);
        rp.minStep = row.minStep;
        TieRequest lock{0, 1, row.lockStep, row.count};
        std::vector<Pt> got = RunPath(Path({{0, 0}, {1000, 0}}), rp, &lock);
        EXPECT_EQ(got, row.expected) << row.name << ": " << Show(got);
    }
}

TEST(RunEngine, LockStepScaledOnlyWithALockOn) {
    RunParams rp = Params(2, 5.0);
    EnginePoint p(0, 0, 0, 0);
    for (int start : {0, 1}) {
        // No working memory is needed, since only lengths are changed and no points are asked for.
        CRunEngine engine(&p, 1, 0, rp, nullptr, 0);
        engine.SetLockParams(TieRequest{0, start, 1.0, 1});
        engine.ScaleLengths(1, 10.0);
        // Without a start lock the length stays in millimetres, so 1.0 is not multiplied by 100.
        EXPECT_DOUBLE_EQ(engine.Lock().length, start ? 100.0 : 1.0) << "start lock " << start;
    }
}

TEST(RunEngine, RepeatsAndSplits) {
    const auto square = Path({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    const auto three = Path({{0, 0}, {1000, 0}, {1000, 1000}});
    const Pt A{0, 0, 0}, B{1000, 0, 0}, C{1000, 1000, 0}, D{0, 1000, 0};
    struct Row {
        const char* name;
        std::vector<EnginePoint> path;
        int repeat;
        int alternate;
        int insertJump;
        std::vector<Pt> expected;
    };
    // An even repeat runs back along the whole path and ends at the start, an odd one sews each
    // segment that often, and the alternate form repeats every other segment: AB three times, BC
    // once, CD three times. For splits, 3025 / 1210 is 2.5 and gives 3 steps. 2420 is exactly
    // twice the maximum and still gives 3. In the last row no point is more than 50 from the
    // first, so only that one is left.
    const Row rows[] = {
        {"repeat 2 goes back", three, 2, 0, 0, {A, B, C, B, A}},
        {"repeat 3 per segment", three, 3, 0, 0, {A, B, A, B, C, B, C}},
        {"alternate repeat", square, 3, 1, 0, {A, B, A, B, C, D, C, D}},
        {"split without jumps", Path({{0, 0}, {3025, 0}, {3025, 100}}), 1, 0, 0,
         {{0, 0, 0}, {1008, 0, 0}, {2017, 0, 0}, {3025, 0, 0}, {3025, 100, 0}}},
        {"split with jumps", Path({{0, 0}, {3025, 0}, {3025, 100}}), 1, 0, 1,
         {{0, 0, 0}, {1008, 0, 1}, {2017, 0, 1}, {3025, 0, 0}, {3025, 100, 0}}},
        {"one step of twice the maximum in three", Path({{0, 0}, {2420, 0}}), 1, 0, 0,
         {{0, 0, 0}, {807, 0, 0}, {1613, 0, 0}, {2420, 0, 0}}},
        {"one point", Path({{7, 9}}), 3, 0, 0, {{7, 9, 0}}},
        {"all within the minimum", Path({{0, 0}, {20, 0}, {10, 10}, {30, 0}}), 1, 0, 0, {{0, 0, 0}}},
    };
    for (const Row& row : rows) {
        // A step of 5000 units is longer than any segment here, so the division adds no points and
        // each extra one comes from repeats or the maximum.
        RunParams rp = Params(2, 50.0);
        rp.repeat = row.repeat;
        rp.wordA = row.alternate;
        rp.insertJump = row.insertJump;
        std::vector<Pt> got = RunPath(row.path, rp);
        EXPECT_EQ(got, row.expected) << row.name << ": " << Show(got);
    }
}

TEST(RunEngine, UnusableLengthsGiveNothing) {
    struct Row {
        const char* name;
        int division;
        double step;
        double maxStep;
    };
    // A maximum of zero or less cannot bound a step, and equal distance cannot advance with a step
    // of 0, so each case has to end with no points.
    const Row rows[] = {
        {"maximum 0", 2, 3.0, 0.0},
        {"negative maximum", 1, 3.0, -1.0},
        {"equal distance without a step", 2, 0.0, 12.1},
    };
    for (const Row& row : rows) {
        RunParams rp = Params(row.division, row.step);
        rp.maxStep = row.maxStep;
        EXPECT_TRUE(RunPath(Path({{0, 0}, {1000, 0}}), rp).empty()) << row.name;
    }
}

TEST(RunEngine, ExhaustedRegionGivesNothing) {
    const auto path = Path({{0, 0}, {100000, 0}});
    // The path needs 2000 stitches of 50 units, far more than 256 bytes can hold.
    std::vector<char> small(256);
    CRunEngine engine(path.data(), 2, 0, Params(2, 0.5), small.data(), small.size());
    engine.ScaleLengths(1, 10.0);
    int count = -1;
    EXPECT_EQ(engine.GetEnginePoints(count), nullptr);
    // The count is reset to 0 on failure, so a caller that loops over it reads nothing through the
    // null pointer.
    EXPECT_EQ(count, 0);
    EXPECT_NE(engine.m_nExitCode, 0);
}

TEST(RunEngine, SetInputCopiesTheBlockForFillEngines) {
    const auto path = Path({{0, 0}, {1000, 0}});
    std::vector<char> buf(1 << 16);
    RunEngineParams params;
    params.divisionMode = 2;
    // These lengths are already in engine units, so ScaleLengths is not called here.
    params.stitchLength = 400;
    params.minLength = 10;
    params.maxLength = 1000;
    CRunEngine engine;
    engine.SetInput(path.data(), 2, 0, params, TieRequest{0, 0, 0.05, 0}, buf.data(), buf.size());
    // The saved lock keeps the length as given, while the working one is raised to the lower limit
    // of 0.1, even with both locks off.
    EXPECT_DOUBLE_EQ(engine.SavedLock().length, 0.05);
    EXPECT_DOUBLE_EQ(engine.Lock().length, 0.1);
    int count = 0;
    GridPoint* pts = engine.GetPoints(count);
    // Steps of 400 give 0, 400, 800 and the end at 1000. The count is asserted before pts[3] is
    // read.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(pts[1].x, 400);
    EXPECT_EQ(pts[3].x, 1000);
}

}  // namespace

}  // namespace test_file_engines_runengine_test
