// The work buffer that grows with the work: an operation that runs an arena
// over it short is run again over a larger buffer, up to the limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engines/enginearena.h"
#include "foundation/memarena.h"
#include "foundation/workbuffer.h"
#include "platform/base/largerun.h"
#include "shell/mainframeshared.h"

namespace test_file_foundation_workbuffer_test {

namespace {

// Gives each test a fresh buffer of 1024 bytes in the global g_mainWorkBuffer, which every
// operation under test reads and may replace.
class WorkBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole record is kept before CreateWorkBuffer overwrites it.
        m_saved = g_mainWorkBuffer;
        ASSERT_TRUE(CreateWorkBuffer(1024));
    }
    void TearDown() override {
        // Some tests lower the limit, so it is put back for those that follow. The buffer must be
        // destroyed before the saved record returns, or DestroyWorkBuffer would act on the saved
        // one.
        SetWorkBufferLimit(kWorkBufferLimit);
        DestroyWorkBuffer();
        g_mainWorkBuffer = m_saved;
    }
    MainFrameBuffer m_saved;
};

// Takes `bytes` from an arena over the whole work buffer (in the permanent or
// the temporary area); whether they fitted.
bool Take(std::size_t bytes, bool temporary = false) {
    CMemArena arena;
    // The address and size are read anew on each call, so a repeated operation lays its arena over
    // the larger buffer.
    arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
    try {
        if (temporary)
            arena.AllocTemp(bytes, 1);
        else
            arena.Alloc(bytes, 1);
        return true;
    } catch (const CMemArenaJump&) {
        // The jump ends here and the operation returns normally, so RunWithWorkBuffer has to learn
        // of the shortage in another way than by catching it.
        return false;
    }
}

TEST_F(WorkBufferTest, AnOperationThatRunsShortRunsAgainOverALargerBuffer) {
    for (const bool temporary : {false, true}) {
        // The second pass needs a small buffer again, as the first one leaves it grown.
        ASSERT_TRUE(CreateWorkBuffer(1024));
        int runs = 0;
        bool fitted = false;
        EXPECT_EQ(RunWithWorkBuffer([&] {
                      ++runs;
                      fitted = Take(10000, temporary);
                  }),
                  kWorkBufferFitted);
        EXPECT_TRUE(fitted);
        // The number of growth steps is left open; what counts is one short run and a later one
        // that fits.
        EXPECT_GE(runs, 2);
        EXPECT_GE(g_mainWorkBuffer.nSize, 10000u);
        EXPECT_TRUE(OwnsWorkBuffer());
        // The larger buffer stays for the next operation.
        const std::size_t grown = g_mainWorkBuffer.nSize;
        runs = 0;
        EXPECT_EQ(RunWithWorkBuffer([&] {
                      ++runs;
                      Take(10000, temporary);
                  }),
                  kWorkBufferFitted);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(g_mainWorkBuffer.nSize, grown);
    }
}

// Giving bytes back must not move or shrink the buffer. Its address and size stay the same, and
// the last byte lies beyond the 3 MiB and 100 bytes given back, so it still holds 0x77.
TEST_F(WorkBufferTest, ABufferWhoseBytesWereGivenBackServesTheNextOperation) {
    const std::size_t size = std::size_t{4} << 20;
    ASSERT_TRUE(CreateWorkBuffer(size));
    auto* bytes = static_cast<unsigned char*>(g_mainWorkBuffer.pData);
    std::memset(bytes, 0x77, size);
    // A file's bytes of 3 MiB and a little were read from the start.
    GiveBackWorkBufferBytes((std::size_t{3} << 20) + 100);
    EXPECT_TRUE(OwnsWorkBuffer());
    EXPECT_EQ(g_mainWorkBuffer.pData, bytes);
    EXPECT_EQ(g_mainWorkBuffer.nSize, size);
    EXPECT_EQ(bytes[size - 1], 0x77);
    // An arena laid over it takes, writes and reads all of it again.
    int runs = 0;
    bool same = false;
    EXPECT_EQ(RunWithWorkBuffer([&] {
                  ++runs;
                  CMemArena arena;
                  arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
                  // 7 << 19 is 3.5 MiB, or 917504 words, so the block runs across the part given
                  // back and on into the part that was kept.
                  const std::size_t n = (std::size_t{7} << 19) / sizeof(std::uint32_t);
                  auto* p = static_cast<std::uint32_t*>(arena.Alloc(n, sizeof(std::uint32_t)));
                  // The multiplier is odd, so each index gets a different 32-bit value and a lost
                  // or misplaced word shows up when read back. Everything is written before it is
                  // read, as the old contents of the returned bytes cannot be relied on.
                  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint32_t>(i * 2654435761u);
                  same = true;
                  for (std::size_t i = 0; i < n; ++i) same = same && p[i] == static_cast<std::uint32_t>(i * 2654435761u);
              }),
              kWorkBufferFitted);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(same);
}

// The record is filled in by hand with memory that belongs to the vector. Its bytes must stay,
// although the full size is offered for giving back.
TEST_F(WorkBufferTest, ABufferNotAllocatedHereKeepsItsBytes) {
    std::vector<unsigned char> own(std::size_t{2} << 20, 0x33);
    g_mainWorkBuffer = MainFrameBuffer{own.data(), own.size(), 1};
    GiveBackWorkBufferBytes(own.size());
    EXPECT_EQ(own[own.size() / 2], 0x33);
}

TEST_F(WorkBufferTest, EngineArenasOverTheWorkBufferGrowItToo) {
    EngineArena engine;
    bool ok = false;
    // 5000 elements of 4 bytes need 20000 bytes against the 1024 at hand. ok is set again by each
    // run, so it ends with the result of the last one.
    EXPECT_EQ(RunWithWorkBuffer([&] {
                  ok = engine.RunEntry(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize, [&] { engine.Alloc(5000, 4); });
              }),
              kWorkBufferFitted);
    EXPECT_TRUE(ok);
    EXPECT_GE(g_mainWorkBuffer.nSize, 20000u);
}

// The limit of 4096 is below the 10000 bytes asked for, so the result says that memory ran out.
// The work buffer itself survives and stays within the limit.
TEST_F(WorkBufferTest, AtTheLimitTheOperationIsToldMemoryRanOut) {
    SetWorkBufferLimit(4096);
    int runs = 0;
    EXPECT_EQ(RunWithWorkBuffer([&] {
                  ++runs;
                  Take(10000);
              }),
              kWorkBufferOutOfMemory);
    EXPECT_LE(g_mainWorkBuffer.nSize, 4096u);
    EXPECT_TRUE(g_mainWorkBuffer.bExists);
    // A request larger than the limit is not chased buffer by buffer.
    SetWorkBufferLimit(kWorkBufferLimit);
    runs = 0;
    EXPECT_EQ(RunWithWorkBuffer([&] {
                  ++runs;
                  Take(kWorkBufferLimit + 1);
              }),
              kWorkBufferOutOfMemory);
    // One run proves that the size was compared with the limit before any growth was tried.
    EXPECT_EQ(runs, 1);
}

// The shortage belongs to 64 bytes outside the work buffer, which a larger work buffer could not
// cure. So the operation counts as fitted, runs once, and the buffer stays at 1024.
TEST_F(WorkBufferTest, ArenasOverOtherMemoryNeverGrowTheWorkBuffer) {
    std::vector<char> own(64);
    int runs = 0;
    EXPECT_EQ(RunWithWorkBuffer([&] {
                  ++runs;
                  CMemArena arena;
                  arena.Init(own.data(), own.size());
                  EXPECT_THROW(arena.Alloc(100, 1), CMemArenaJump);
              }),
              kWorkBufferFitted);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(g_mainWorkBuffer.nSize, 1024u);
}

// An inner operation that runs short reports kWorkBufferRunsAgain and leaves the growing to the
// outer one, because the outer may still hold pointers into the buffer. The outer then repeats as
// a whole, with one inner run in each pass, so both counts agree.
TEST_F(WorkBufferTest, OnlyTheOutermostOperationGrowsAndRepeats) {
    int outer = 0, inner = 0;
    std::vector<WorkBufferRun> innerResults;
    EXPECT_EQ(RunWithWorkBuffer([&] {
                  ++outer;
                  // Taken afresh in every pass, as the buffer may move between two passes.
                  void* const base = g_mainWorkBuffer.pData;
                  innerResults.push_back(RunWithWorkBuffer([&] {
                      ++inner;
                      Take(3000);
                  }));
                  // The inner operation never moved the buffer under this one.
                  EXPECT_EQ(g_mainWorkBuffer.pData, base);
              }),
              kWorkBufferFitted);
    EXPECT_EQ(outer, inner);
    ASSERT_GE(innerResults.size(), 2u);
    EXPECT_EQ(innerResults.front(), kWorkBufferRunsAgain);
    EXPECT_EQ(innerResults.back(), kWorkBufferFitted);
}

TEST_F(WorkBufferTest, GrownAheadTheOperationRunsOnce) {
    // An operation that can tell what it needs grows the buffer first.
    ASSERT_TRUE(GrowWorkBufferTo(10000));
    // Growing ahead gives exactly the size asked for.
    EXPECT_EQ(g_mainWorkBuffer.nSize, 10000u);
    int runs = 0;
    EXPECT_EQ(RunWithWorkBuffer([&] {
                  ++runs;
                  Take(10000);
              }),
              kWorkBufferFitted);
    EXPECT_EQ(runs, 1);
    // Never smaller, never past the limit.
    EXPECT_TRUE(GrowWorkBufferTo(500));
    // A smaller request succeeds without a change, so the result says nothing about a new size.
    EXPECT_EQ(g_mainWorkBuffer.nSize, 10000u);
    SetWorkBufferLimit(20000);
    // 1 MiB is cut to the limit and still gives true, so a caller that needs the full size has to
    // check nSize.
    EXPECT_TRUE(GrowWorkBufferTo(1u << 20));
    EXPECT_EQ(g_mainWorkBuffer.nSize, 20000u);
    // A large buffer starts on a huge-page boundary.
    SetWorkBufferLimit(kWorkBufferLimit);
    ASSERT_TRUE(GrowWorkBufferTo(std::size_t{4} << 20));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(g_mainWorkBuffer.pData) % stitchora::kLargeRunStep, 0u);
    // Writing the last byte shows that the memory is usable to its very end.
    static_cast<char*>(g_mainWorkBuffer.pData)[(std::size_t{4} << 20) - 1] = 1;
    EXPECT_TRUE(OwnsWorkBuffer());
    DestroyWorkBuffer();
    EXPECT_FALSE(GrowWorkBufferTo(100)) << "nothing to grow";
    EXPECT_FALSE(g_mainWorkBuffer.bExists);
}

// With no buffer to grow, the operation still runs once and counts as fitted, and none is created
// for it.
TEST_F(WorkBufferTest, WithoutAWorkBufferNothingGrows) {
    DestroyWorkBuffer();
    EXPECT_FALSE(g_mainWorkBuffer.bExists);
    int runs = 0;
    EXPECT_EQ(RunWithWorkBuffer([&] { ++runs; }), kWorkBufferFitted);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(g_mainWorkBuffer.bExists);
}

}  // namespace

}  // namespace test_file_foundation_workbuffer_test
