#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "foundation/devsettings.h"
#include "machine/outputparams.h"
#include "platform/base/file.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/schiffli_f1.h"
#include "stitch/stitchrecord.h"

namespace test_file_stitch_schiffli_f1_test {

namespace {

using Bytes = std::vector<BYTE>;
// kind, code, value, x, y
using Row = std::array<int, 5>;

// Version bytes 2, 1; movement records of 3 data bytes; records from offset 9.
Bytes Header() { return {2, 1, 3, 0, 0, 0, 0, 0, 0}; }

Bytes File(std::initializer_list<Bytes> records) {
    Bytes f = Header();
    for (const auto& r : records) f.insert(f.end(), r.begin(), r.end());
    f.push_back(6);
    while (f.size() < 14) f.push_back(6);
    return f;
}

struct F1Fixture : ::testing::Test {
    void TearDown() override { g_mainScratchBuffer = MainFrameBuffer(); }

    // The scratch buffer is exactly as large as asked, so that any read past
    // the file shows up under the address sanitizer.
    int Read(const Bytes& data, std::size_t scratchSize) {
        scratch.reset(new BYTE[scratchSize ? scratchSize : 1]);
        g_mainScratchBuffer.pData = scratch.get();
        g_mainScratchBuffer.nSize = scratchSize;
        g_mainScratchBuffer.bExists = 1;
        Bytes copy = data;
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        return reader.Read(file, out);
    }
    int Read(const Bytes& data) { return Read(data, data.size()); }

    std::vector<Row> Rows() const {
        std::vector<Row> v;
        for (INT_PTR i = 0; i < out.GetSize(); ++i)
            v.push_back({out[i].kind, out[i].code, out[i].value, out[i].x, out[i].y});
        return v;
    }

    std::unique_ptr<BYTE[]> scratch;
    F1File reader;
    CStitchRecordArray out;
};

TEST_F(F1Fixture, MovementDecoding) {
    // Needle out: a move is a jump.
    ASSERT_EQ(Read(File({{3, 0x85, 0x03, 0x00}})), 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{1, 255, 0, -5, -3}}));
    // b2 = 0x08 puts the needle in first: code 30, then the stitch.
    ASSERT_EQ(Read(File({{3, 0x85, 0x03, 0x08}})), 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{255, 30, 0, 0, 0}, {0, 255, 0, -5, -3}}));
    ASSERT_EQ(Read(File({{3, 0x00, 0x00, 0x08}, {3, 0x05, 0x83, 0x00}})), 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{255, 30, 0, 0, 0}, {0, 255, 0, 5, 3}}));
}

TEST_F(F1Fixture, FourByteMovesAndLateRecordStart) {
    Bytes f = {2, 1, 4, 0, 0, 0, 0, 0, 0x01, 9, 9, 9, 9, 9, 9, 9, 9, 9, 3, 0x02, 0x81, 0x08, 0x77, 6};
    ASSERT_EQ(Read(f), 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{255, 30, 0, 0, 0}, {0, 255, 0, 2, 1}}));
}

TEST_F(F1Fixture, SkippedBlocksAndOneCodeRecords) {
    ASSERT_EQ(Read(File({{1, 2, 0xAA, 0xBB}, {3, 0, 0, 0x08}, {7, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0},
                         {3, 1, 0x81, 0}})),
              1);
    // 54 (needle step) is marked deleted by the needle pass; without a
    // colour change the array is not rebuilt.
    EXPECT_EQ(Rows(), (std::vector<Row>{{255, 30, 0, 0, 0}, {255, 54, 0, 0, 0}, {255, 33, 0, 0, 0},
                                        {0, 255, 0, 1, 1}}));
    EXPECT_TRUE(StitchRecord::IsDeleted(out[1]));
    EXPECT_FALSE(StitchRecord::IsDeleted(out[2]));
}

TEST_F(F1Fixture, HighSpeedOffBeforeNeedleOut) {
    ASSERT_EQ(Read(File({{3, 0, 0, 0x08}, {3, 0, 0, 0x10}, {4, 1, 0x81, 0x18}})), 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{255, 30, 0, 0, 0}, {255, 32, 0, 0, 0}, {255, 33, 0, 0, 0},
                                        {255, 31, 0, 0, 0}, {1, 255, 0, 1, 1}}));
}

TEST_F(F1Fixture, ColourChangeGetsItsNeedleAndAFrameMove) {
    ASSERT_EQ(Read(File({{3, 0, 0, 0x08},
                         {3, 0x0A, 0x80, 0},
                         {3, 0, 0, 0x10},   // high speed on
                         {3, 0, 0, 0x02},   // needle step up
                         {3, 0, 0, 0x02},   // and again: step 3
                         {4, 0, 0, 0x10},   // high speed off
                         {3, 0, 0, 0x02},   // colour change
                         {3, 0x05, 0x80, 0}})),
              1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{255, 30, 0, 0, 0},
                                        {0, 255, 0, 10, 0},
                                        {255, 32, 0, 0, 0},
                                        {255, 33, 0, 0, 0},
                                        {1, 255, 0, 172, 0},
                                        {255, 4, 1, 0, 0},
                                        {0, 255, 1, 177, 0}}));
    SchiffliReadCounts counts;
    reader.ExportCounts(counts);
    EXPECT_EQ(counts.nNeedleCount, 2);
    EXPECT_EQ(counts.nPresetCount, 7);
    OutputParams params;
    params.schiffli.StartBorer = 0;
    StoreSchiffliReadParams(counts, &params);
    EXPECT_EQ(params.schiffli.StartBorer, 7);
    EXPECT_EQ(params.schiffli.nRatio, 2);
    StoreSchiffliReadParams(counts, nullptr);
    EXPECT_DOUBLE_EQ(reader.GetUnitMM(), 1.0 / 6.0);
}

TEST_F(F1Fixture, ColourChangeAtNeedleStepZeroIsDropped) {
    ASSERT_EQ(Read(File({{3, 0, 0, 0x10},
                         {4, 0, 0, 0x02},   // step down: 55, needle step 0
                         {4, 0, 0, 0x10},
                         {3, 0, 0, 0x02},   // change at needle step 0
                         {3, 1, 0x81, 0}})),
              1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{255, 32, 0, 0, 0}, {255, 55, 0, 0, 0}, {255, 33, 0, 0, 0},
                                        {255, 4, 0, 0, 0}, {1, 255, 0, 1, 1}}));
    EXPECT_TRUE(StitchRecord::IsDeleted(out[1]));
    EXPECT_TRUE(StitchRecord::IsDeleted(out[3]));
    SchiffliReadCounts counts;
    reader.ExportCounts(counts);
    EXPECT_EQ(counts.nNeedleCount, 1);
}

TEST_F(F1Fixture, BorerJumpOptionKeepsOnlyTheNearestJumpBeforeTheBorer) {
    // Needle out: three moves are jumps, then the borer goes in.
    const Bytes file = File({{3, 1, 0, 0}, {3, 1, 0, 0}, {3, 1, 0, 0}, {3, 0, 0, 0x04}, {3, 2, 0, 0x08}});
    const auto jumpsBeforeBorer = [this] {
        int jumps = 0;
        for (INT_PTR i = 0; i < out.GetSize(); ++i) {
            const StitchRecord& r = out[i];
            if (r.kind == kPointFunctionCode && r.code == kCodeBorerIn) return jumps;
            if (!StitchRecord::IsDeleted(r) && StitchRecord::IsJump(r)) ++jumps;
        }
        return -1;
    };
    const int saved = g_ioSettings.bDelBorerJump;
    g_ioSettings.bDelBorerJump = 0;
    ASSERT_EQ(Read(file), 1);
    EXPECT_GE(jumpsBeforeBorer(), 3);
    g_ioSettings.bDelBorerJump = 1;
    ASSERT_EQ(Read(file), 1);
    EXPECT_EQ(jumpsBeforeBorer(), 1);
    g_ioSettings.bDelBorerJump = saved;
}

TEST_F(F1Fixture, RefusedFiles) {
    struct Case {
        const char* what;
        Bytes data;
        std::size_t scratch;
    } cases[] = {
        {"13 bytes", Bytes{2, 1, 3, 0, 0, 0, 0, 0, 0, 3, 1, 1, 0}, 64},
        {"no record in 14 bytes", Bytes{2, 1, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 64},
        {"wrong magic", File({{3, 1, 1, 0}}), 64},
        {"records start past the end", Bytes{2, 1, 3, 0, 0, 0, 0, 0, 0x3F, 3, 1, 1, 0, 6}, 64},
        {"scratch too small", File({{3, 1, 1, 0}}), 13},
        {"unknown type", File({{9, 1, 1, 0}}), 64},
    };
    cases[2].data[0] = 3;
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.data, c.scratch), 0) << c.what;
        EXPECT_EQ(out.GetSize(), 0) << c.what;
    }
    g_mainScratchBuffer = MainFrameBuffer();
    Bytes f = File({{3, 1, 1, 0}});
    CMemFile file(f.data(), UINT(f.size()));
    EXPECT_EQ(reader.Read(file, out), 0) << "no scratch buffer";
}

TEST_F(F1Fixture, EveryTruncationReadsOnlyWhatIsThere) {
    const Bytes full = File({{1, 3, 7, 7, 7},
                             {3, 0, 0, 0x08},
                             {3, 0x0A, 0x80, 0x04},
                             {7, 0, 0, 0, 0, 0, 0},
                             {3, 0, 0, 0x02},
                             {5, 0, 0, 0, 0},
                             {4, 0x83, 0x04, 0x1C}});
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const Bytes part(full.begin(), full.begin() + std::ptrdiff_t(n));
        const int result = Read(part);
        // The first complete movement record ends at byte 18.
        EXPECT_EQ(result, n >= 18 ? 1 : 0) << n;
        EXPECT_EQ(result != 0, out.GetSize() > 0) << n;
    }
}

}  // namespace

}  // namespace test_file_stitch_schiffli_f1_test
