/*
 * Builds small stitches from needle points, compiles them with CompileForOutput and checks the
 * resulting records one by one. Points go into blocks, blocks into a stitch, and each compile call
 * writes a section header with its records into an arena shared by the whole test. The counters
 * are passed by pointer and keep running from call to call, and a section's header can be handed
 * to the next call, which may then still change that earlier section. Later tests reduce the
 * records to kind, code and x so that whole sequences can be compared against tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "stitchobjects/run.h"
#include "stitch/compile.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"

namespace test_file_stitch_compile_test {

namespace {

// The default code 255 is what plain points carry through to their records. For points of kind 255
// the tests pass 0, 0 as a position, because the record made from such a point takes the position
// of the record before it.
NeedlePoint Pt(int kind, int x, int y, int code = 255) {
    NeedlePoint p(kind, code);
    p.x = x;
    p.y = y;
    return p;
}

// The attribute given here is the block's colour: a second block with a different attribute makes
// the compiler write a colour change.
void AddBlock(CStitch& s, int attr, std::vector<NeedlePoint> pts) {
    auto* b = new CNeedleStitch(attr);
    for (const auto& p : pts) b->Points().AddTail(p);
    s.Blocks().AddTail(b);
}

struct CompileFixture : ::testing::Test {
    void SetUp() override {
        arena.Init(buffer.data(), buffer.size());
        // The switch lives outside the fixture, so its value is kept here and put back in
        // TearDown; otherwise a test that sets it would affect the tests that run after it.
        saved = m_bPostStitchLinkLineNeedle;
        params.machine.nType = kMachineEmbroidery;
        params.machine.nDataFormat = kFileDST;
        params.ApplyDefaults();
    }
    void TearDown() override { m_bPostStitchLinkLineNeedle = saved; }
    // Compiles without conversion to machine units (the final 0). A null prev means that the call
    // cannot reach back into an earlier section.
    CompiledSection* Compile(CStitch& s, CObject* owner, CompiledSection* prev) {
        return s.CompileForOutput(owner, arena, params, &sections, &records, prev, 0);
    }
    // The arena works on this memory, so the vector must not be resized after SetUp. Headers from
    // earlier calls are read after later ones, so the 16384 bytes have to hold everything a test
    // compiles.
    std::vector<char> buffer = std::vector<char>(1 << 14);
    CMemArena arena;
    OutputParams params;
    // Both counters are running totals over all calls of a test. A test that compares records with
    // the count of a single section has to reset it first.
    int sections = 0, records = 0, saved = 1;
    CRun owner1, owner2;
};

// The flags also hold bits such as kPicked, so the mode has to be masked out before it is
// compared.
BYTE Mode(const StitchRecord& r) { return r.flags & StitchRecord::kModeMask; }

TEST_F(CompileFixture, ColourChangeClosesThePreviousSectionWithTheSwitchOn) {
    m_bPostStitchLinkLineNeedle = 1;
    CStitch a, b;
    AddBlock(a, 1, {Pt(0, 0, 0), Pt(0, 100, 0)});
    AddBlock(b, 2, {Pt(0, 200, 0), Pt(0, 300, 0)});
    CompiledSection* h1 = Compile(a, &owner1, nullptr);
    ASSERT_TRUE(h1);
    // This call also alters h1: its count grows from 2 to 3, its former last record becomes an
    // inner one, and the colour change at x 100 becomes the new end. Together with the two records
    // of h2 that makes 5.
    CompiledSection* h2 = Compile(b, &owner2, h1);
    ASSERT_TRUE(h2);
    EXPECT_EQ(sections, 2);
    EXPECT_EQ(records, 5);
    EXPECT_EQ(h1->GetOwner(), static_cast<CObject*>(&owner1));
    ASSERT_EQ(h1->count, 3);
    StitchRecord* r1 = h1->Records();
    EXPECT_EQ(Mode(r1[0]), StitchRecord::kSectionStart);
    EXPECT_EQ(Mode(r1[1]), StitchRecord::kSectionInner);
    EXPECT_TRUE(StitchRecord::IsColorChange(r1[2]));
    EXPECT_EQ(r1[2].value, 2);
    EXPECT_EQ(Mode(r1[2]), StitchRecord::kSectionEnd);
    EXPECT_TRUE(StitchRecord::IsEdited(r1[2]));
    EXPECT_EQ(r1[2].x, 100);
    ASSERT_EQ(h2->count, 2);
    EXPECT_EQ(h2->GetOwner(), static_cast<CObject*>(&owner2));
    EXPECT_EQ(Mode(h2->Records()[0]), StitchRecord::kSectionStart);
    EXPECT_EQ(Mode(h2->Records()[1]), StitchRecord::kSectionEnd);
    EXPECT_EQ(h2->Records()[1].value, 2);
}

// Without the previous header the change cannot end the previous section:
// it opens the new one, at the previous record's position.
TEST_F(CompileFixture, ColourChangeOpensTheSectionWithoutThePreviousHeader) {
    m_bPostStitchLinkLineNeedle = 1;
    CStitch a, b;
    AddBlock(a, 1, {Pt(0, 0, 0), Pt(0, 100, 0)});
    AddBlock(b, 2, {Pt(0, 200, 0), Pt(0, 300, 0)});
    CompiledSection* h1 = Compile(a, &owner1, nullptr);
    // The total is still 5, but split 2 and 3 instead of 3 and 2, since h1 keeps its own end
    // record.
    CompiledSection* h2 = Compile(b, &owner2, nullptr);
    ASSERT_TRUE(h1 && h2);
    EXPECT_EQ(records, 5);
    EXPECT_EQ(h1->count, 2);
    EXPECT_EQ(Mode(h1->Records()[1]), StitchRecord::kSectionEnd);
    ASSERT_EQ(h2->count, 3);
    const StitchRecord* r = h2->Records();
    EXPECT_TRUE(StitchRecord::IsColorChange(r[0]));
    EXPECT_EQ(r[0].value, 2);
    EXPECT_EQ(r[0].x, 100);
    EXPECT_TRUE(StitchRecord::IsEdited(r[0]));
    EXPECT_EQ(Mode(r[0]), StitchRecord::kSectionStart);
    EXPECT_EQ(Mode(r[1]), StitchRecord::kSectionInner);
    EXPECT_EQ(r[1].x, 200);
    EXPECT_EQ(Mode(r[2]), StitchRecord::kSectionEnd);
}

TEST_F(CompileFixture, ColourChangeFollowsTheFirstStitchWithTheSwitchOff) {
    // With the switch off h1 stays at two records even though its header is passed on. The new
    // section runs stitch at 200, change at 200, stitch at 300, and the change carries the value 1
    // where the tests above expect 2.
    m_bPostStitchLinkLineNeedle = 0;
    CStitch a, b;
    AddBlock(a, 1, {Pt(0, 0, 0), Pt(0, 100, 0)});
    AddBlock(b, 2, {Pt(0, 200, 0), Pt(0, 300, 0)});
    CompiledSection* h1 = Compile(a, &owner1, nullptr);
    CompiledSection* h2 = Compile(b, &owner2, h1);
    ASSERT_TRUE(h1 && h2);
    EXPECT_EQ(h1->count, 2);
    ASSERT_EQ(h2->count, 3);
    StitchRecord* r = h2->Records();
    EXPECT_TRUE(StitchRecord::IsStitch(r[0]));
    EXPECT_TRUE(StitchRecord::IsColorChange(r[1]));
    EXPECT_EQ(r[1].value, 1);
    EXPECT_EQ(r[1].x, 200);
    EXPECT_EQ(Mode(r[2]), StitchRecord::kSectionEnd);
}

TEST_F(CompileFixture, HiddenCodesOnlyWriteNothing) {
    CStitch s;
    AddBlock(s, 1, {Pt(2, 10, 10), Pt(2, 20, 20)});  // arrangement points: hidden on embroidery machines
    // A null result is a normal outcome here: when no record is written, no section is counted
    // either, so callers must test the header before reading it.
    EXPECT_EQ(Compile(s, &owner1, nullptr), nullptr);
    EXPECT_EQ(sections, 0);
    EXPECT_EQ(records, 0);
    CStitch empty;
    EXPECT_EQ(Compile(empty, &owner1, nullptr), nullptr);
}

TEST_F(CompileFixture, LongMovesAreSplitByJumps) {
    CStitch s;
    AddBlock(s, 0, {Pt(0, 0, 0), Pt(1, 3000, 0)});  // 30 mm: five pieces of 6 mm
    CompiledSection* h = Compile(s, &owner1, nullptr);
    ASSERT_TRUE(h);
    // Positions are in 0.01 mm, so a 6 mm piece is 600 units. The start, four inserted jumps at
    // 600, 1200, 1800 and 2400, and the original end point at 3000 give six records.
    ASSERT_EQ(h->count, 6);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(StitchRecord::IsJump(h->Records()[k]));
        EXPECT_EQ(h->Records()[k].x, 600 * k);
        EXPECT_TRUE(StitchRecord::IsEdited(h->Records()[k]));
    }
    EXPECT_EQ(h->Records()[5].x, 3000);
}

TEST_F(CompileFixture, RepeatedTrimAndChangeToTheColourInForceAreLeftOut) {
    CStitch s;
    AddBlock(s, 3, {Pt(0, 0, 0), Pt(255, 0, 0, 10), Pt(255, 0, 0, 10), Pt(255, 0, 0, 4), Pt(0, 50, 0)});
    CompiledSection* h = Compile(s, &owner1, nullptr);
    ASSERT_TRUE(h);
    // What remains is the first stitch, one trim and the last stitch. The second code 10 repeats
    // the trim, and code 4 asks for the colour that the block's attribute 3 has already set.
    ASSERT_EQ(h->count, 3);
    EXPECT_TRUE(StitchRecord::IsTrim(h->Records()[1]));
    // Raw output switches this filtering off, so the same stitch yields one record for each of its
    // five points.
    params.machine.bRawOutput = 1;
    h = Compile(s, &owner1, nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->count, 5);
}

TEST_F(CompileFixture, RecordsOfASelectedOrEditedOwnerCarryBitTwo) {
    struct Case {
        int selected, editing;
        bool marked;
    };
    // Either state alone is enough to mark the records.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}};
    CStitch s;
    AddBlock(s, 0, {Pt(0, 0, 0), Pt(1, 3000, 0), Pt(0, 3100, 0)});  // the long jump is split
    for (const Case& c : cases) {
        owner1.m_bSelected = c.selected;
        owner1.m_bEditing = c.editing;
        CompiledSection* h = Compile(s, &owner1, nullptr);
        ASSERT_TRUE(h);
        // One start, five pieces of the 30 mm jump and the final stitch. Checking all seven shows
        // that the inserted jumps carry the same mark as the records that come from points.
        ASSERT_EQ(h->count, 7);
        for (int i = 0; i < h->count; ++i)
            EXPECT_EQ((h->Records()[i].flags & StitchRecord::kPicked) != 0, c.marked) << c.selected << c.editing << i;
    }
    // An owner without state words, or none at all, marks nothing.
    CompiledSection* h = Compile(s, nullptr, nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Records()[0].flags & StitchRecord::kPicked, 0);
}

// A block whose first point writes nothing (a repeated trim, a hidden code, a
// code folded into the previous stitch) still starts with its colour change.
TEST_F(CompileFixture, BlockColourChangePrecedesItsFirstWrittenRecord) {
    struct Case {
        const char* name;
        NeedlePoint first;
        int format;
    };
    const Case cases[] = {
        {"repeated trim", Pt(255, 0, 0, 10), 0},
        {"hidden arrangement point", Pt(2, 50, 50), 0},
        {"code folded into the previous stitch", Pt(255, 0, 0, 54), 2200},
    };
    for (const Case& c : cases) {
        params.machine.nDataFormat = c.format;
        CStitch s;
        // The first letter of the case name selects this branch, so renaming a case can change
        // what it tests. Only the repeated trim needs the first block to end with a trim of its
        // own.
        if (c.name[0] == 'r') AddBlock(s, 1, {Pt(0, 0, 0), Pt(255, 0, 0, 10)});
        else AddBlock(s, 1, {Pt(0, 0, 0)});
        AddBlock(s, 2, {c.first, Pt(0, 100, 0), Pt(0, 200, 0)});
        records = 0;
        CompiledSection* h = Compile(s, &owner1, nullptr);
        ASSERT_TRUE(h) << c.name;
        int at = -1;
        for (int i = 0; i < h->count; ++i)
            if (StitchRecord::IsStitch(h->Records()[i]) && h->Records()[i].x == 100) at = i;
        // The stitch must exist and must not be the first record, because the record before it is
        // read next.
        ASSERT_GT(at, 0) << c.name;
        const StitchRecord& before = h->Records()[at - 1];
        EXPECT_TRUE(StitchRecord::IsColorChange(before)) << c.name;
        EXPECT_EQ(before.value, 2) << c.name;
    }
}

}  // namespace

namespace {

struct Rec {
    int kind, code, x;
};

// A null header gives an empty list.
std::vector<Rec> Records(CompiledSection* h) {
    std::vector<Rec> out;
    for (int i = 0; h && i < h->count; ++i) {
        const StitchRecord& r = h->Records()[i];
        out.push_back({r.kind, r.code, r.x});
    }
    return out;
}

// Comparing text spares Rec an equality operator and prints both full sequences when a case fails.
std::string Show(const std::vector<Rec>& rs) {
    std::string s;
    for (const Rec& r : rs)
        s += "(" + std::to_string(r.kind) + "," + std::to_string(r.code) + "," + std::to_string(r.x) + ")";
    return s;
}

// How the codes that follow a needle position reach the machine: folded into
// the stitch before them, turning a jump into a sequin stitch, or as records
// of their own.
TEST_F(CompileFixture, CodesFoldPromoteOrStandAlone) {
    struct Case {
        const char* name;
        int machine, format;
        std::vector<NeedlePoint> points;
        std::vector<Rec> want;
    };
    // Each wanted row is kind, code, x. In the first case code 54 moves onto the stitch at 100 and
    // its own point vanishes. In the fifth the stitch at 100 falls back to code 255, and code 10
    // follows as a record of kind 255 at the same x.
    const Case cases[] = {
        {"sequin code folds into the stitch before it", kMachineEmbroidery, 2200,
         {Pt(0, 0, 0), Pt(0, 100, 0), Pt(255, 0, 0, 54)},
         {{0, 255, 0}, {0, 54, 100}}},
        {"a stitch that has a code keeps it; the next code stands alone", kMachineEmbroidery, 2200,
         {Pt(0, 0, 0), Pt(0, 100, 0, 15), Pt(255, 0, 0, 54)},
         {{0, 255, 0}, {0, 15, 100}, {255, 54, 100}}},
        {"a jump followed by a sequin code becomes a sequin stitch", kMachineSchiffli, 2100,
         {Pt(0, 0, 0), Pt(1, 100, 0), Pt(255, 0, 0, 15)},
         {{0, 255, 0}, {0, 15, 100}}},
        {"format 2200 keeps the jump and the sequin code apart", kMachineEmbroidery, 2200,
         {Pt(0, 0, 0), Pt(1, 100, 0), Pt(255, 0, 0, 15)},
         {{0, 255, 0}, {1, 255, 100}, {255, 15, 100}}},
        {"a code the format cannot carry on a stitch leaves it for a record of its own", kMachineEmbroidery, 2202,
         {Pt(0, 0, 0), Pt(0, 100, 0, 10), Pt(0, 200, 0)},
         {{0, 255, 0}, {0, 255, 100}, {255, 10, 100}, {0, 255, 200}}},
        {"a code the machine hides stays on its stitch", kMachineEmbroidery, 2202,
         {Pt(0, 0, 0), Pt(0, 100, 0, 54)},
         {{0, 255, 0}, {0, 54, 100}}},
    };
    for (const Case& c : cases) {
        // The parameters outlive each pass of the loop, so every case sets both machine and
        // format.
        params.machine.nType = c.machine;
        params.machine.nDataFormat = c.format;
        CStitch s;
        AddBlock(s, 0, c.points);
        records = 0;
        CompiledSection* h = Compile(s, &owner1, nullptr);
        ASSERT_TRUE(h) << c.name;
        EXPECT_EQ(Show(c.want), Show(Records(h))) << c.name;
        EXPECT_EQ(records, h->count) << c.name;
        // The section end falls on whichever record comes last, even when that is a code standing
        // alone.
        EXPECT_EQ(Mode(h->Records()[h->count - 1]), StitchRecord::kSectionEnd) << c.name;
    }
}

TEST_F(CompileFixture, ShortStitchesAreDroppedOnlyWhenAsked) {
    struct Case {
        int drop;
        std::vector<int> xs;
    };
    // 0.05 mm and exactly 0.1 mm go; 0.11 mm stays; a short jump stays, and
    // a stitch is measured from it.
    const Case cases[] = {
        {1, {0, 11, 12, 100}},
        {0, {0, 5, 10, 11, 12, 13, 100}},
    };
    // The limit of 0.1 mm equals 10 units, and distances count from the last record kept. From 0,
    // the stitches at 5 and 10 are dropped and 11 stays; the jump to 12 stays, 13 is only 1 unit
    // from it and goes, and 100 stays. Measured from the previous point instead, 11 would be lost
    // too.
    params.machine.dMinStepWork = 0.1;
    for (const Case& c : cases) {
        params.machine.bDelTinyStitch = c.drop;
        CStitch s;
        AddBlock(s, 0,
                 {Pt(0, 0, 0), Pt(0, 5, 0), Pt(0, 10, 0), Pt(0, 11, 0), Pt(1, 12, 0), Pt(0, 13, 0), Pt(0, 100, 0)});
        records = 0;
        CompiledSection* h = Compile(s, &owner1, nullptr);
        ASSERT_TRUE(h) << c.drop;
        std::vector<int> xs;
        for (const Rec& r : Records(h)) xs.push_back(r.x);
        EXPECT_EQ(c.xs, xs) << "drop " << c.drop;
    }
}

// In machine units the positions are converted and the split measures the
// move with the machine's precision: 300 units of 0.1 mm are 30 mm, five
// pieces of 6 mm.
TEST_F(CompileFixture, MachineUnitsConvertPositionsAndMeasureMovesWithThePrecision) {
    params.machine.dPrecision = 0.1;
    CStitch s;
    AddBlock(s, 0, {Pt(0, 255, -125), Pt(1, 3255, -125)});
    // Called directly because the Compile helper always passes 0 for the last argument, which here
    // asks for machine units.
    CompiledSection* h = s.CompileForOutput(&owner1, arena, params, &sections, &records, nullptr, 1);
    ASSERT_TRUE(h);
    ASSERT_EQ(h->count, 6);
    // Halves round away from zero: 255 is 25.5 machine units and becomes 26, 3255 becomes 326, and
    // y of -125 becomes -13. Each 6 mm piece then adds 60 units.
    const int xs[] = {26, 86, 146, 206, 266, 326};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(h->Records()[i].x, xs[i]) << i;
        EXPECT_EQ(h->Records()[i].y, -13) << i;
    }
}

}  // namespace

}  // namespace test_file_stitch_compile_test
