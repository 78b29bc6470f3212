#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engines/enginearena.h"

namespace test_file_engines_enginearena_test {

namespace {

const char kLowText[] = "\nMemory is not enough!,Exit_Code=1\nCurrentMemTopAdd=";
const char kTempText[] = "\nMemory is not enough!,Exit_Code=2\nStartAdd=";

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

TEST(EngineArena, EmptyRegionFailsOnFirstByteButGivesTheTop) {
    EngineArena arena;
    char buf[1];
    void* top = nullptr;
    EXPECT_TRUE(arena.RunEntry(buf, 0, [&] { top = arena.Alloc(0, 0); }));
    EXPECT_EQ(top, buf);
    EXPECT_FALSE(arena.RunEntry(buf, 0, [&] { arena.Alloc(1, 1); }));
    EXPECT_EQ(arena.m_nExitCode, 1);
    EXPECT_TRUE(StartsWith(arena.m_szError, kLowText)) << arena.m_szError;
}

TEST(EngineArena, LowAndTemporaryAreasMeetExactly) {
    char buf[64];
    struct Row {
        const char* name;
        std::uint32_t temp;
        std::uint32_t low;
        bool lowFirst;
        int exitCode;
        const char* text;
    };
    const Row rows[] = {
        {"low ends at temp top", 16, 48, false, 0, ""},
        {"low one byte over", 16, 49, false, 1, kLowText},
        {"temp lands on low top", 48, 16, true, 0, ""},
        {"temp one byte over", 49, 16, true, 2, kTempText},
    };
    for (const Row& row : rows) {
        EngineArena arena;
        bool ok = arena.RunEntry(buf, sizeof buf, [&] {
            if (row.lowFirst) {
                arena.Alloc(row.low, 1);
                arena.AllocTemp(row.temp, 1);
            } else {
                arena.AllocTemp(row.temp, 1);
                arena.Alloc(row.low, 1);
            }
        });
        EXPECT_EQ(ok, row.exitCode == 0) << row.name;
        EXPECT_EQ(arena.m_nExitCode, row.exitCode) << row.name;
        EXPECT_TRUE(StartsWith(arena.m_szError, row.text)) << row.name << ": " << arena.m_szError;
    }
}

TEST(EngineArena, ParkedBlockLeavesItsRoomToTheNextAlloc) {
    char buf[64];
    EngineArena arena;
    ASSERT_TRUE(arena.RunEntry(buf, sizeof buf, [&] {
        arena.Alloc(4, 1);
        char* block = static_cast<char*>(arena.Alloc(8, 1));
        std::memcpy(block, "abcdefgh", 8);
        char* parked = static_cast<char*>(arena.MoveToTemp(block, 8));
        EXPECT_EQ(std::memcmp(parked, "abcdefgh", 8), 0);
        EXPECT_EQ(arena.Alloc(8, 1), block);
        arena.FreeTemp(8);
        EXPECT_EQ(arena.GetFreeSize(), sizeof buf - 12);
    }));
}

TEST(EngineArena, FreeTempPastEndAndEmptySwapChangeNothing) {
    char buf[32];
    EngineArena arena;
    ASSERT_TRUE(arena.RunEntry(buf, sizeof buf, [&] {
        arena.AllocTemp(4, 1);
        arena.FreeTemp(5);
        EXPECT_EQ(arena.GetFreeSize(), 28u);
        char* block = static_cast<char*>(arena.Alloc(6, 1));
        std::memcpy(block, "abcdef", 6);
        arena.SwapBlocks(block, 0, 6);
        arena.SwapBlocks(block, 6, 0);
        EXPECT_EQ(std::memcmp(block, "abcdef", 6), 0);
        arena.SwapBlocks(block, 2, 4);
        EXPECT_EQ(std::memcmp(block, "cdefab", 6), 0);
        EXPECT_EQ(arena.GetTop(), block + 6);
    }));
}

TEST(EngineArena, ByteCountsDoNotWrap) {
    char buf[16];
    EngineArena arena;
    EXPECT_FALSE(arena.RunEntry(buf, sizeof buf, [&] { arena.Alloc(0x80000000u, 0x80000000u); }));
    EXPECT_EQ(arena.m_nExitCode, 1);
    EXPECT_FALSE(arena.RunEntry(buf, sizeof buf, [&] { arena.AllocTemp(0xFFFFFFFFu, 16); }));
    EXPECT_EQ(arena.m_nExitCode, 2);
}

}  // namespace

}  // namespace test_file_engines_enginearena_test
