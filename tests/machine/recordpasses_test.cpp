/*
 * Checks the passes that drop, convert or add stitch records in an array at the start of a memory
 * arena. A test writes its records in short numeric forms, copies them into an Arena, runs one or
 * more passes and compares what is left with an expected list. A pass updates the count through a
 * pointer and moves the arena top, so passes can follow one another on the same Arena. The sequin
 * conversion also reads global settings, which have to be set before it runs. Later tests draw
 * record sets from fixed seeds and compare two ways of getting the same result byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/devsettings.h"
#include "foundation/memarena.h"
#include "foundation/sequin.h"
#include "machine/outputparams.h"
#include "machine/recordpasses.h"

namespace test_file_machine_recordpasses_test {

namespace {

constexpr int S = -1;  // a plain stitch in the short forms below
constexpr int J = -2;  // a plain jump

// S gives kind 0 and J kind 1; any other number becomes a record of kind 255 with that number as
// its code. Rec(1, ...) is therefore a record with code 1, not a jump. Stitches and jumps keep the
// default code, which Form takes to be 255.
StitchRecord Rec(int form, int x = 0, int y = 0) {
    StitchRecord r;
    if (form == S || form == J) {
        r.kind = form == S ? 0 : 1;
    } else {
        r.kind = 255;
        r.code = static_cast<BYTE>(form);
    }
    r.x = x;
    r.y = y;
    return r;
}

// Short form of a record: "s", "j", "s15" (a stitch carrying 15) or the code.
std::string Form(const StitchRecord& r) {
    // A kind other than 0, 1 and 255 turns into "?", which no expected list contains, so a record
    // with a damaged kind fails the comparison.
    std::string s = r.kind == 0 ? "s" : r.kind == 1 ? "j" : r.kind == 255 ? std::to_string(r.code) : "?";
    if (r.kind == 0 && r.code != 255) s += std::to_string(r.code);
    return s;
}

// Records laid at the arena start, as the compilation leaves them.
struct Arena {
    // 65536 bytes leave ample room above the records for the passes that add to them.
    std::vector<char> buffer = std::vector<char>(1 << 16);
    CMemArena arena;
    StitchRecord* records = nullptr;
    int count = 0;

    explicit Arena(const std::vector<StitchRecord>& in) {
        arena.Init(buffer.data(), buffer.size());
        count = static_cast<int>(in.size());
        records = static_cast<StitchRecord*>(arena.Alloc(in.size(), sizeof(StitchRecord)));
        // Copying the raw bytes keeps the records identical to the input, padding included, so
        // that tests can use memcmp on whole records afterwards.
        std::memcpy(records, in.data(), in.size() * sizeof(StitchRecord));
    }
    std::vector<std::string> Forms() const {
        std::vector<std::string> v;
        for (int i = 0; i < count; ++i) v.push_back(Form(records[i]));
        return v;
    }
    // The arena top sits right behind the array.
    bool TopBehind() const { return arena.GetTop() == static_cast<void*>(records + count); }
};

std::vector<StitchRecord> Forms(std::initializer_list<int> forms) {
    std::vector<StitchRecord> v;
    int x = 0;
    // x is raised before it is used, so three forms lie at x 10, 20 and 30 and no two neighbours
    // share a point.
    for (int f : forms) v.push_back(Rec(f, x += 10, 0));
    return v;
}

using Strings = std::vector<std::string>;

OutputParams Dst() {
    OutputParams p;
    p.machine.nType = kMachineEmbroidery;
    p.machine.nDataFormat = kFileDST;
    p.ApplyDefaults();
    return p;
}

// With keep 0 a second opening code inside an open section goes, with keep 1 it stays. A closing
// code ahead of any opening one is dropped. A section that is never closed loses its opening codes
// altogether: S 13 S 13 4 S ends as s s 4 s, while the unrelated code 4 is left alone.
TEST(RecordPasses, PairingAndDoubles) {
    struct Case {
        const char* name;
        std::vector<StitchRecord> in;
        int on, off, keep;
        Strings want;
    } cases[] = {
        {"inner borer-on dropped", Forms({13, S, 13, S, 14}), 13, 14, 0, {"13", "s", "s", "14"}},
        {"inner sequin-on kept", Forms({15, S, 15, S, 16}), 15, 16, 1, {"15", "s", "15", "s", "16"}},
        {"off before any on", Forms({14, S, 13, S, 14}), 13, 14, 0, {"s", "13", "s", "14"}},
        {"never closed", Forms({S, 13, S, 13, 4, S}), 13, 14, 0, {"s", "s", "4", "s"}},
    };
    for (Case& c : cases) {
        Arena a(c.in);
        PairFunctionCodes(a.records, &a.count, a.arena, c.on, c.off, c.keep);
        EXPECT_EQ(a.Forms(), c.want) << c.name;
        EXPECT_TRUE(a.TopBehind()) << c.name;
    }
    Arena changes(Forms({S, 4, 4, S, 10, 10, 10, S}));
    DropRepeatedColorChanges(changes.records, &changes.count, changes.arena);
    // Works on the count and top the colour pass has just left: eight records became seven there,
    // and the three trims in a row now become one, which leaves five.
    DropRepeatedTrims(changes.records, &changes.count, changes.arena);
    EXPECT_EQ(changes.Forms(), (Strings{"s", "4", "s", "10", "s"}));
}

TEST(RecordPasses, StitchesOnOnePointKeepTheirCode) {
    std::vector<StitchRecord> in = {Rec(S, 5, 5), Rec(S, 5, 5), Rec(S, 5, 5), Rec(S, 50, 5)};
    // The code sits on the middle one of three stitches at (5, 5). They shrink to one stitch,
    // which has to take over the 15 or the sequin drop would be lost.
    in[1].code = 15;
    Arena a(in);
    DropRepeatedStitches(a.records, &a.count, a.arena);
    EXPECT_EQ(a.Forms(), (Strings{"s15", "s"}));

    OutputParams p = Dst();
    p.machine.dMinStepWork = 0.5;  // 5 units at 0.1 mm
    // The step from (0, 0) to (3, 4) measures exactly 5 units, so a step equal to the limit
    // already counts as tiny. One of the first three stitches goes; the forms alone do not tell
    // which.
    Arena tiny({Rec(S, 0, 0), Rec(S, 3, 4), Rec(S, 30, 4), Rec(1, 30, 4), Rec(1, 40, 4), Rec(S, 80, 4)});
    DropTinyStitches(tiny.records, &tiny.count, tiny.arena, p);
    EXPECT_EQ(tiny.Forms(), (Strings{"s", "s", "1", "1", "s"}));
    DropEmptyStitches(tiny.records, &tiny.count, tiny.arena, 0);
    EXPECT_EQ(tiny.Forms(), (Strings{"s", "s", "s"}));
    // Records with code 1 that come before the first stitch stay, while the one between the two
    // stitches is dropped.
    Arena lead(Forms({1, 1, S, 1, S}));
    DropEmptyStitches(lead.records, &lead.count, lead.arena, 0);
    EXPECT_EQ(lead.Forms(), (Strings{"1", "1", "s", "s"}));
}

// The section moves by -120 in y. Code 13 becomes a code 3 and a jump from (0, 0) to y -120, the
// stitches at y 200 land on 80, and code 14 becomes a code 3 at 80 and a jump back to y 200. Six
// records grow to eight, and the stitch at y 300 after the section is untouched.
TEST(RecordPasses, BorerSectionMovesByTheOffset) {
    OutputParams p = Dst();
    std::vector<StitchRecord> in = {Rec(S, 0, 0), Rec(13, 0, 0), Rec(S, 100, 200), Rec(S, 150, 200),
                                    Rec(14, 150, 200), Rec(S, 300, 300)};
    // The flag is set on the opening code to show that the code 3 taking its place does not
    // inherit it.
    in[1].flags |= StitchRecord::kEdited;
    Arena a(in);
    ApplyBorerOffsets(a.records, &a.count, a.arena, p);
    ASSERT_EQ(a.Forms(), (Strings{"s", "3", "j", "s", "s", "3", "j", "s"}));
    EXPECT_FALSE(StitchRecord::IsEdited(a.records[1]));
    EXPECT_EQ(a.records[2].y, -120);
    EXPECT_EQ(a.records[3].y, 80);
    EXPECT_EQ(a.records[4].y, 80);
    EXPECT_EQ(a.records[5].y, 80);
    EXPECT_EQ(a.records[6].y, 200);
    EXPECT_EQ(a.records[7].y, 300);
    EXPECT_TRUE(a.TopBehind());
}

TEST(RecordPasses, JumpRunsAndGeneratedTrims) {
    OutputParams p = Dst();
    std::vector<StitchRecord> in = {Rec(S, 0, 0), Rec(S, 10, 0)};
    // Five generated jumps at x 20 to 60 stand between stitches at 10 and 70; three of them
    // remain. The edited flag is what marks them as generated.
    for (int k = 1; k <= 5; ++k) {
        in.push_back(Rec(J, 10 + 10 * k, 0));
        in.back().flags |= StitchRecord::kEdited;
    }
    in.push_back(Rec(S, 70, 0));
    Arena a(in);
    ThinJumpRuns(a.records, &a.count, a.arena, p);
    EXPECT_EQ(a.Forms(), (Strings{"s", "s", "j", "j", "j", "s"}));

    // Neither the jump between the first two trims nor the code 2 between the last two separates
    // them: the generated trim is dropped across both, and the design's own trims at places 1 and
    // 7 stay.
    std::vector<StitchRecord> trims = Forms({S, 10, J, 10, S, 10, 2, 10, S});
    trims[3].flags |= StitchRecord::kEdited;  // after a trim: dropped
    trims[5].flags |= StitchRecord::kEdited;  // before a trim of the design: dropped
    Arena t(trims);
    TidyGeneratedTrims(t.records, &t.count, t.arena, p);
    EXPECT_EQ(t.Forms(), (Strings{"s", "10", "j", "s", "2", "10", "s"}));
}

// Copies both global settings when it is created and writes them back when it goes out of scope,
// also when a failed ASSERT leaves the test early. The member initialisers run before the
// constructor body, so the copies hold the values from before the change. It has to be a named
// local that outlives the calls under test.
struct SequinSettings {
    IoSettings io = g_ioSettings;
    AutoSequinParams autoSequin = g_autoSequinParams;
    SequinSettings(int mode, int autoOff) {
        g_ioSettings.iDstSequinCodeMode = mode;
        g_ioSettings.bLockTowelEmb = 0;
        g_autoSequinParams.bAutosequinoff = autoOff;
    }
    ~SequinSettings() {
        g_ioSettings = io;
        g_autoSequinParams = autoSequin;
    }
};

// In mode 1 a 20 goes in front of the first stitch, each 15 becomes 22 and the 16 becomes 21. In
// mode 0 one 15 opens the section at the very front, each stitch just before a drop turns into a
// jump and the single drop codes vanish, so S S 15 S 15 S 16 S becomes 15 s j j s 16 s. An
// unclosed section gets its 16 right behind the last drop.
TEST(SequinCodes, Conventions) {
    struct Case {
        const char* name;
        int mode, autoOff;
        std::vector<StitchRecord> in;
        Strings want;
    } cases[] = {
        {"mode 1 section", 1, 1, Forms({S, S, 15, S, 15, S, 15, S, 16, S, S, S}),
         {"20", "s", "s", "22", "s", "22", "s", "22", "s", "21", "s", "s", "s"}},
        {"standard: the stitch before a drop is the drop", 0, 1, Forms({S, S, 15, S, 15, S, 16, S}),
         {"15", "s", "j", "j", "s", "16", "s"}},
        {"never closed", 2, 0, Forms({S, S, 15, S, S}), {"15", "s", "j", "16", "s", "s"}},
        {"other modes change nothing", 4, 1, Forms({S, 15, S}), {"s", "15", "s"}},
        {"a code carried on a stitch", 0, 0, {Rec(S, 0, 0), Rec(S, 10, 0), Rec(S, 20, 0)},
         {"15", "s", "j", "16", "s"}},
    };
    // Rec cannot put a code on a stitch, so it is added here. The index relies on this case
    // staying fifth in the table.
    cases[4].in[1].code = 15;
    for (Case& c : cases) {
        SequinSettings settings(c.mode, c.autoOff);
        OutputParams p = Dst();
        Arena a(c.in);
        // The answer is 1 even in mode 4, where the records stay as they are, so it does not tell
        // whether anything was converted.
        EXPECT_EQ(ConvertSequinCodes(a.records, &a.count, a.arena, &p), 1);
        EXPECT_EQ(a.Forms(), c.want) << c.name;
        EXPECT_TRUE(a.TopBehind()) << c.name;
    }
}

TEST(SequinCodes, CountsAndOtherFormats) {
    SequinSettings settings(0, 0);
    // The six slots stand for the kinds 15, 51, 54, 55, 56 and 57 in that order, so the drops
    // below count in slots 0, 1 and 5.
    int counters[6] = {};
    OutputParams p = Dst();
    Arena a(Forms({S, 15, S, 51, S, 57, S, 16}));
    ConvertSequinCodesCounted(a.records, &a.count, a.arena, &p, counters);
    EXPECT_EQ(counters[0], 1);
    EXPECT_EQ(counters[1], 1);
    EXPECT_EQ(counters[5], 1);
    // These parameters never get the DST format. Sequin mode 0 is still in force, so it is the
    // format that keeps the 15 as it is.
    OutputParams pex;
    Arena b(Forms({S, 15, S}));
    ConvertSequinCodes(b.records, &b.count, b.arena, &pex);
    EXPECT_EQ(b.Forms(), (Strings{"s", "15", "s"}));
}

// A code of 81 to 95 drops a sequin on every device of its bits (1 A, 2 B,
// 4 C, 8 D); each drop counts for the sequin kind that device is set to.
TEST(SequinCodes, MultiDeviceDropsCountPerDeviceKind) {
    SequinSettings settings(0, 0);
    // The whole table is kept and written back after the loop, since later tests share this
    // global.
    const SequinFunctionCodes kept = g_SequinFunctionCodes;
    g_SequinFunctionCodes.codeA = 15;
    g_SequinFunctionCodes.codeB = 51;
    g_SequinFunctionCodes.codeC = 55;
    g_SequinFunctionCodes.codeD = 57;
    struct Case {
        int code;
        int want[6];  // kinds 15, 51, 54, 55, 56, 57
    } cases[] = {
        {81, {1, 0, 0, 0, 0, 0}},  // A
        {83, {1, 1, 0, 0, 0, 0}},  // A and B
        {86, {0, 1, 0, 1, 0, 0}},  // B and C
        {95, {1, 1, 0, 1, 0, 1}},  // all four
        {88, {0, 0, 0, 0, 0, 1}},  // D
    };
    // Code 86 less 80 is 6, which is bits 2 and 4: devices B and C, set to 51 and 55, so slots 1
    // and 3 each go up by one.
    for (const Case& c : cases) {
        int counters[6] = {};
        OutputParams p = Dst();
        Arena a(Forms({S, c.code, S, 16}));
        ConvertSequinCodesCounted(a.records, &a.count, a.arena, &p, counters);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(counters[k], c.want[k]) << "code " << c.code << " kind " << k;
    }
    g_SequinFunctionCodes = kept;
}

// The passes that leave the records they do not act on where they are: the
// records they act on are found wherever they sit, the last one included.
TEST(RecordPasses, RecordsActedOnAreFoundAnywhere) {
    const OutputParams p = Dst();
    using Pass = void (*)(Arena&, const OutputParams&);
    // The lambdas capture nothing and so convert to plain function pointers, which gives passes
    // with different parameters one common signature.
    struct Case {
        const char* name;
        Pass pass;
        std::vector<StitchRecord> in;
        Strings want;
    } cases[] = {
        {"colour changes",
         [](Arena& a, const OutputParams&) { DropRepeatedColorChanges(a.records, &a.count, a.arena); },
         Forms({S, S, J, S, 4, 4}), {"s", "s", "j", "s", "4"}},
        {"trims", [](Arena& a, const OutputParams&) { DropRepeatedTrims(a.records, &a.count, a.arena); },
         Forms({S, J, 10, 10, S, 10, 10}), {"s", "j", "10", "s", "10"}},
        {"pair", [](Arena& a, const OutputParams&) { PairFunctionCodes(a.records, &a.count, a.arena, 13, 14, 0); },
         Forms({S, S, J, S, 13}), {"s", "s", "j", "s"}},
        {"empty stitches", [](Arena& a, const OutputParams&) { DropEmptyStitches(a.records, &a.count, a.arena, 0); },
         Forms({S, J, S, 1}), {"s", "j", "s"}},
        {"repeated stitches", [](Arena& a, const OutputParams&) { DropRepeatedStitches(a.records, &a.count, a.arena); },
         {Rec(S, 0, 0), Rec(S, 10, 0), Rec(J, 10, 0), Rec(S, 20, 0), Rec(S, 20, 0)}, {"s", "s", "j", "s"}},
        {"jump runs", [](Arena& a, const OutputParams& q) { ThinJumpRuns(a.records, &a.count, a.arena, q); }, {},
         {"j", "s", "s", "4", "s", "j", "j", "j", "s"}},
        {"generated trims",
         [](Arena& a, const OutputParams& q) { TidyGeneratedTrims(a.records, &a.count, a.arena, q); },
         Forms({S, S, J, S, 10, 10}), {"s", "s", "j", "s", "10"}},
    };
    // A leading jump, stitches up to a code, then a run of generated jumps of
    // which the first goes.
    cases[5].in = {Rec(J, 0, 0), Rec(S, 0, 0), Rec(S, 10, 0), Rec(4, 10, 0), Rec(S, 20, 0)};
    // Forms cannot set flags, so this case is filled by hand. The table index has to follow if
    // cases are inserted before it.
    for (int k = 1; k <= 4; ++k) {
        cases[5].in.push_back(Rec(J, 20 + 10 * k, 0));
        cases[5].in.back().flags |= StitchRecord::kEdited;
    }
    cases[5].in.push_back(Rec(S, 70, 0));
    cases[6].in[5].flags |= StitchRecord::kEdited;  // a generated trim after the design's own
    for (Case& c : cases) {
        Arena a(c.in);
        c.pass(a, p);
        EXPECT_EQ(a.Forms(), c.want) << c.name;
        EXPECT_TRUE(a.TopBehind()) << c.name;
        // Without the records acted on, everything stays as it was.
        std::vector<StitchRecord> plain;
        // Four stitches and a jump in turn, each at a new x, without codes or flags: nothing here
        // for any of the seven passes to act on.
        for (int i = 0; i < 40; ++i) plain.push_back(Rec(i % 5 == 4 ? J : S, i * 10, i % 2 * 7));
        Arena b(plain);
        c.pass(b, p);
        // Has to stop the test on a mismatch, because the memcmp below reads 40 records.
        ASSERT_EQ(b.count, 40) << c.name;
        EXPECT_EQ(std::memcmp(b.records, plain.data(), sizeof(StitchRecord) * 40), 0) << c.name;
        EXPECT_TRUE(b.TopBehind()) << c.name;
    }
}

// The passes that write above the arena top hand back records they would not
// change without writing them: over a varied set of records, what they give
// equals what the whole pass gives (run with the top above the records, where
// it cannot take the short way).
TEST(RecordPasses, PassesThatChangeNothingGiveTheSameRecords) {
    SequinSettings settings(0, 1);
    const OutputParams p = Dst();
    unsigned seed = 7;
    const auto next = [&seed](unsigned range) {
        // The unsigned product wraps by definition, so a fixed seed gives the same sets on every
        // run. The low eight bits of such a generator repeat quickly and are shifted out before
        // the remainder is taken.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    static constexpr int kCodes[] = {4, 10, 13, 14, 15, 16, 51, 83, 90, 1, 2, 3};
    using Pass = void (*)(StitchRecord*, int*, CMemArena&, const OutputParams&);
    const Pass passes[] = {
        [](StitchRecord* r, int* n, CMemArena& a, const OutputParams& q) { ConvertSequinCodes(r, n, a, &q); },
        [](StitchRecord* r, int* n, CMemArena& a, const OutputParams& q) { ApplyBorerOffsets(r, n, a, q); },
    };
    for (int round = 0; round < 200; ++round) {
        // Half the sets carry no code at all; some carry a deleted record.
        std::vector<StitchRecord> in;
        const int n = 2 + static_cast<int>(next(30));
        for (int i = 0; i < n; ++i) {
            // In odd rounds the pick is below 12, the length of kCodes, and selects a code for
            // every record. In even rounds it runs to 99 and chooses only between stitch and jump.
            const unsigned pick = next(round % 2 ? 12 : 100);
            StitchRecord r = pick < 12 && round % 2 ? Rec(kCodes[pick], i * 10, 0) : Rec(pick % 3 ? S : J, i * 10, 5);
            if (round % 7 == 0 && pick < 2) r.flags |= StitchRecord::kDeleted;
            if (round % 5 == 0 && pick == 3 && r.kind == 0) r.code = 15;
            in.push_back(r);
        }
        for (Pass pass : passes) {
            Arena quick(in);
            pass(quick.records, &quick.count, quick.arena, p);
            Arena whole(in);
            // One spare record lifts the top off the end of the array and so forces the whole
            // pass, which must still bring the top back down behind its result.
            whole.arena.Alloc(1, sizeof(StitchRecord));  // the top above the records
            pass(whole.records, &whole.count, whole.arena, p);
            EXPECT_TRUE(whole.TopBehind()) << round;
            ASSERT_EQ(quick.count, whole.count) << round;
            EXPECT_EQ(std::memcmp(quick.records, whole.records, sizeof(StitchRecord) * quick.count), 0) << round;
            EXPECT_TRUE(quick.TopBehind()) << round;
        }
    }
}

// The clean-up passes run only where one walk over the records finds them
// work: over varied record sets and output settings, the result equals that
// of every pass run in turn, and the census it hands back names the colour
// values of the records left.
TEST(RecordPasses, CleanUpRunEqualsEveryPassInTurn) {
    unsigned seed = 11;
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    static constexpr int kCodes[] = {1, 2, 3, 4, 4, 10, 10, 13, 14, 15, 16, 20, 21, 38, 39, 51, 57, 83, 90};
    constexpr int kCodeCount = static_cast<int>(sizeof kCodes / sizeof kCodes[0]);
    // The reference: every pass the settings allow, in the fixed order. Codes 15 and 16 are paired
    // only after the sequin conversion, since that writes such codes itself. Borer offsets come
    // last, when the 13 and 14 codes are paired and the clean-up by position is done. Raw output
    // gets nothing but the colour change pass.
    const auto everyPass = [](StitchRecord* r, int* n, CMemArena& a, OutputParams& p, int* sequins) {
        const OutputMachinePart& m = p.machine;
        if (!m.bRawOutput) {
            PairFunctionCodes(r, n, a, 13, 14, 0);
            if (sequins) ConvertSequinCodesCounted(r, n, a, &p, sequins);
            else ConvertSequinCodes(r, n, a, &p);
            PairFunctionCodes(r, n, a, 15, 16, 1);
            PairFunctionCodes(r, n, a, 38, 39, 0);
        }
        DropRepeatedColorChanges(r, n, a);
        if (m.bRawOutput) return;
        DropRepeatedTrims(r, n, a);
        if (m.bDelRepeatRun) DropRepeatedStitches(r, n, a);
        if (m.bDelTinyStitch) DropTinyStitches(r, n, a, p);
        if (m.bDelEmpty) DropEmptyStitches(r, n, a, 0);
        if (m.nType == kMachineEmbroidery) ApplyBorerOffsets(r, n, a, p);
    };
    for (int round = 0; round < 400; ++round) {
        SequinSettings settings(static_cast<int>(next(4)), static_cast<int>(next(2)));
        OutputParams p = Dst();
        p.machine.bRawOutput = round % 9 == 4;
        p.machine.bDelRepeatRun = static_cast<int>(next(2));
        p.machine.bDelEmpty = static_cast<int>(next(2));
        p.machine.bDelTinyStitch = round % 3 == 0;
        if (round % 4 == 3) p.machine.nType = kMachineQuilting;
        // A quarter of the sets carry no code; positions repeat, colours vary.
        std::vector<StitchRecord> in;
        const int n = 1 + static_cast<int>(next(40));
        // Either no code records at all, or 10 to 50 percent of them.
        const unsigned codeChance = round % 4 == 0 ? 0 : 1 + next(5);
        for (int i = 0; i < n; ++i) {
            const bool code = next(10) < codeChance;
            StitchRecord r = code ? Rec(kCodes[next(kCodeCount)]) : Rec(next(4) ? S : J);
            // Only twelve points exist, x 0 to 9 in steps of 3 and y 0 to 2, so repeated and tiny
            // stitches come up often.
            r.x = static_cast<int>(next(4)) * 3;
            r.y = static_cast<int>(next(3));
            r.value = static_cast<BYTE>(next(6) == 0 ? 100 + next(3) : next(4));
            if (next(25) == 0) r.flags |= StitchRecord::kDeleted;
            if (next(8) == 0) r.flags |= StitchRecord::kEdited;
            // This also happens in rounds without code records, so a carried code must be noticed
            // by itself.
            if (r.kind == 0 && next(6) == 0) r.code = static_cast<BYTE>(kCodes[next(kCodeCount)]);
            in.push_back(r);
        }
        const bool counted = round % 5 == 1;
        // Both arrays stay zero in the rounds without counting, so the comparison below holds for
        // them too.
        int wantSequins[6] = {}, gotSequins[6] = {};
        Arena want(in);
        everyPass(want.records, &want.count, want.arena, p, counted ? wantSequins : nullptr);
        Arena got(in);
        const RecordCensus census = RunCleanUpPasses(got.records, &got.count, got.arena, p, counted ? gotSequins : nullptr);
        ASSERT_EQ(got.count, want.count) << round;
        EXPECT_EQ(std::memcmp(got.records, want.records, sizeof(StitchRecord) * static_cast<size_t>(got.count)), 0)
            << round;
        EXPECT_TRUE(got.TopBehind()) << round;
        EXPECT_TRUE(std::equal(gotSequins, gotSequins + 6, wantSequins)) << round;
        // A colour value is a byte, so 256 bits cover every one. The set is built from the records
        // after the run; a colour whose last record was dropped must be missing from the census.
        std::bitset<256> values;
        for (int i = 0; i < got.count; ++i) values.set(got.records[i].value);
        EXPECT_EQ(census.values, values) << round;
    }
}

// A pass that adds records needs room above them; one that only drops and
// changes records keeps them in place and needs none.
TEST(RecordPasses, OnlyAPassThatAddsRecordsNeedsRoom) {
    const OutputParams p = Dst();
    // Four records in a space for five leave one place free, while the section would gain a jump
    // at its opening and another at its closing code.
    std::vector<char> buffer(sizeof(StitchRecord) * 5);
    CMemArena arena;
    arena.Init(buffer.data(), buffer.size());
    auto* records = static_cast<StitchRecord*>(arena.Alloc(4, sizeof(StitchRecord)));
    const StitchRecord in[4] = {Rec(S, 0, 0), Rec(13, 0, 0), Rec(S, 0, 0), Rec(14, 30, 0)};
    std::copy(in, in + 4, records);
    int count = 4;
    EXPECT_THROW(ApplyBorerOffsets(records, &count, arena, p), CMemArenaJump);

    // Filled to the last byte, so any attempt to allocate would throw. The colour pass takes six
    // records to five and the trim pass five to four; the last two passes find nothing to do.
    std::vector<char> full(sizeof(StitchRecord) * 6);
    CMemArena fullArena;
    fullArena.Init(full.data(), full.size());
    auto* kept = static_cast<StitchRecord*>(fullArena.Alloc(6, sizeof(StitchRecord)));
    const std::vector<StitchRecord> doubled = Forms({S, 4, 4, S, 10, 10});
    std::copy(doubled.begin(), doubled.end(), kept);
    count = 6;
    DropRepeatedColorChanges(kept, &count, fullArena);
    DropRepeatedTrims(kept, &count, fullArena);
    PairFunctionCodes(kept, &count, fullArena, 13, 14, 0);
    DropEmptyStitches(kept, &count, fullArena, 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(Form(kept[1]), "4");
    EXPECT_EQ(Form(kept[3]), "10");
    EXPECT_EQ(fullArena.GetTop(), static_cast<void*>(kept + 4));
}

}  // namespace

}  // namespace test_file_machine_recordpasses_test
