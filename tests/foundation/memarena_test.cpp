/*
 * Exercises CMemArena on a 1000-byte buffer in which Alloc grows upward from the start and
 * AllocTemp grows downward from the end, so the free size is the gap between the two tops. A
 * request that does not fit throws a CMemArenaJump, and JumpCode turns that into a number the
 * tests can compare: 1 from the low side, 2 from the temporary side. Sizes and addresses are
 * checked after each failed request as well, because a jump must leave both tops where they were.
 */
#include "foundation/memarena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace test_file_foundation_memarena_test {

namespace {

// Runs f and answers the jump code (0 when nothing jumped).
template <class F>
int JumpCode(F&& f) {
    try {
        f();
    } catch (const CMemArenaJump& j) {
        return j.Code();
    }
    return 0;
}

class MemArenaTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no allocation carries over from one test
    // to the next.
    void SetUp() override { arena.Init(buf.data(), buf.size()); }
    char* Base() { return buf.data(); }

    // The parentheses matter: vector<char>(1000) makes 1000 zero bytes, while a braced 1000 would
    // be read as a list of elements.
    std::vector<char> buf = std::vector<char>(1000);
    CMemArena arena;
};

TEST_F(MemArenaTest, InitSpansTheWholeBuffer) {
    EXPECT_EQ(arena.GetTop(), Base());
    EXPECT_EQ(arena.GetFreeSize(), 1000u);
    CMemArena other;
    // This overload takes the start address as an integer and must give the same arena as the
    // pointer form.
    other.Init(reinterpret_cast<std::uintptr_t>(Base()), 100);
    EXPECT_EQ(other.GetTop(), Base());
    EXPECT_EQ(other.GetFreeSize(), 100u);
}

TEST_F(MemArenaTest, AllocUpToTheTemporaryTop) {
    // 25 * 4 = 100 bytes come off the end, 1000 - 100 = 900.
    void* t = arena.AllocTemp(25, 4);  // temporary top at 900
    EXPECT_EQ(t, Base() + 900);
    EXPECT_EQ(arena.Alloc(3, 100), Base());
    // The first call took 3 * 100 = 300 bytes. A zero count answers the current top, not null.
    EXPECT_EQ(arena.Alloc(0, 12), Base() + 300);  // changes nothing
    EXPECT_EQ(arena.GetTop(), Base() + 300);
    // One byte more than fits jumps with 1 and moves nothing.
    EXPECT_EQ(JumpCode([&] { arena.Alloc(601, 1); }), 1);
    // 600 bytes lie between 300 and 900, so the request for 601 had to fail without moving the
    // top.
    EXPECT_EQ(arena.GetTop(), Base() + 300);
    EXPECT_EQ(arena.GetFreeSize(), 600u);
    // Exactly up to the temporary top succeeds.
    EXPECT_EQ(arena.Alloc(50, 12), Base() + 300);
    EXPECT_EQ(arena.GetFreeSize(), 0u);
}

TEST_F(MemArenaTest, AllocTempDownToTheLowTop) {
    arena.Alloc(100, 1);
    // The low side holds 100 bytes, which leaves 900. The jump code is 2 because the temporary
    // side asked.
    EXPECT_EQ(JumpCode([&] { arena.AllocTemp(901, 1); }), 2);
    EXPECT_EQ(arena.GetTop(), Base() + 100);
    EXPECT_EQ(arena.GetFreeSize(), 900u);
    EXPECT_EQ(arena.AllocTemp(900, 1), Base() + 100);
    EXPECT_EQ(arena.GetFreeSize(), 0u);
}

TEST_F(MemArenaTest, CountsThatWrapJumpInsteadOfOverrunning) {
    // Doubled, this count wraps around to 2, a size that would seem to fit. The arena has to
    // notice the overflow in the product itself.
    const std::size_t huge = SIZE_MAX / 2 + 2;
    EXPECT_EQ(JumpCode([&] { arena.Alloc(huge, 2); }), 1);
    EXPECT_EQ(JumpCode([&] { arena.AllocTemp(huge, 2); }), 2);
    // With an item size of 1 the product does not wrap, but adding it to the top would.
    EXPECT_EQ(JumpCode([&] { arena.Alloc(SIZE_MAX, 1); }), 1);
    EXPECT_EQ(JumpCode([&] { arena.AllocTemp(SIZE_MAX, 1); }), 2);
    // A negative int count reaches the arena as a huge unsigned one.
    int negative = -1;
    EXPECT_EQ(JumpCode([&] { arena.Alloc(static_cast<std::size_t>(negative), 12); }), 1);
    EXPECT_EQ(arena.GetTop(), Base());
    EXPECT_EQ(arena.GetFreeSize(), 1000u);
}

TEST_F(MemArenaTest, SaveAndRestoreGiveBackBothAreas) {
    arena.Alloc(10, 4);
    ArenaState saved;
    arena.SaveState(saved);
    // 1000 - 40 = 960 bytes at the time of saving.
    const std::size_t before = arena.GetFreeSize();
    arena.Alloc(7, 12);
    arena.AllocTemp(3, 16);
    // Free takes a byte count, not a block: the low top goes from 124 back to 112, while the
    // temporary top stays at 952.
    arena.Free(12);
    arena.AllocTemp(1, 8);
    arena.FreeTemp(8);
    EXPECT_EQ(JumpCode([&] { arena.Alloc(1000, 1); }), 1);
    // Restoring undoes the net 72 low bytes and 48 temporary bytes in one step, also after a jump
    // in between.
    arena.RestoreState(saved);
    EXPECT_EQ(arena.GetFreeSize(), before);
    EXPECT_EQ(arena.GetTop(), Base() + 40);
}

TEST_F(MemArenaTest, FreeAndFreeTempStayInsideTheBuffer) {
    arena.Alloc(10, 1);
    arena.Free(4);
    EXPECT_EQ(arena.GetTop(), Base() + 6);
    // Only 6 bytes are in use here, so the low side clamps at the base.
    arena.Free(100);  // more than was allocated: back to the start, no further
    EXPECT_EQ(arena.GetTop(), Base());
    arena.AllocTemp(10, 1);
    // The temporary top is at 990 and 990 + 11 passes 1000. Unlike Free, FreeTemp does not clamp
    // but ignores the call.
    arena.FreeTemp(11);  // would pass the end: nothing happens
    EXPECT_EQ(arena.GetFreeSize(), 990u);
    arena.FreeTemp(10);
    EXPECT_EQ(arena.GetFreeSize(), 1000u);
    arena.AllocTemp(5, 1);
    arena.ResetTemp();
    EXPECT_EQ(arena.GetFreeSize(), 1000u);
}

TEST_F(MemArenaTest, MoveToTempAndBack) {
    arena.Alloc(8, 1);
    char* block = static_cast<char*>(arena.Alloc(4, 1));
    std::memcpy(block, "abcd", 4);
    // The block is the last one on the low side, 8..12. Its bytes go to 996..1000 and the low top
    // drops to 8, so 996 - 8 = 988 bytes are free.
    char* parked = static_cast<char*>(arena.MoveToTemp(block, 4));
    EXPECT_EQ(parked, Base() + 996);
    EXPECT_EQ(std::memcmp(parked, "abcd", 4), 0);
    EXPECT_EQ(arena.GetTop(), Base() + 8);
    EXPECT_EQ(arena.GetFreeSize(), 988u);

    // The way back reverses both tops: the low top rises to 12 and the temporary top returns to
    // 1000, again 988 free.
    char* back = static_cast<char*>(arena.MoveToLow(parked, 4));
    EXPECT_EQ(back, Base() + 8);
    EXPECT_EQ(std::memcmp(back, "abcd", 4), 0);
    EXPECT_EQ(arena.GetTop(), Base() + 12);
    EXPECT_EQ(arena.GetFreeSize(), 988u);  // temporary block given back
}

TEST_F(MemArenaTest, MovesThatDoNotFitJump) {
    char* block = static_cast<char*>(arena.Alloc(600, 1));
    // The block still occupies the low side when room for its copy is sought, so 600 bytes must
    // fit into the remaining 400.
    EXPECT_EQ(JumpCode([&] { arena.MoveToTemp(block, 600); }), 2);
    EXPECT_EQ(arena.GetTop(), Base() + 600);
    EXPECT_EQ(arena.GetFreeSize(), 400u);
    char* temp = static_cast<char*>(arena.AllocTemp(300, 1));
    // The temporary top is at 700 and the low top at 600, so 101 bytes miss by one.
    EXPECT_EQ(JumpCode([&] { arena.MoveToLow(temp, 101); }), 1);
    EXPECT_EQ(arena.GetTop(), Base() + 600);
    EXPECT_EQ(arena.GetFreeSize(), 100u);
}

TEST_F(MemArenaTest, KeepBlockAtBase) {
    arena.Alloc(100, 1);
    char* block = static_cast<char*>(arena.Alloc(5, 1));
    std::memcpy(block, "hello", 5);
    arena.AllocTemp(50, 1);
    // The five bytes move from offset 100 to 0 and everything else on the low side is given up.
    // With false the temporary top stays at 950, so 950 - 5 = 945 bytes are free.
    EXPECT_EQ(arena.KeepBlockAtBase(block, 5, false), Base());
    EXPECT_EQ(std::memcmp(Base(), "hello", 5), 0);
    EXPECT_EQ(arena.GetTop(), Base() + 5);
    EXPECT_EQ(arena.GetFreeSize(), 945u);  // temporary area kept
    EXPECT_EQ(arena.KeepBlockAtBase(Base(), 5, true), Base());  // onto itself
    EXPECT_EQ(arena.GetFreeSize(), 995u);
}

TEST_F(MemArenaTest, KeepBlockAtBaseIgnoresForeignBlocks) {
    arena.Alloc(10, 1);
    char outside[8] = {};
    // A block that is not wholly inside the buffer comes back unchanged, and the arena keeps its
    // tops even though the last argument is true.
    EXPECT_EQ(arena.KeepBlockAtBase(outside, 8, true), outside);
    EXPECT_EQ(arena.KeepBlockAtBase(Base() + 995, 10, true), Base() + 995);  // runs past the end
    EXPECT_EQ(arena.GetTop(), Base() + 10);
    // An arena without Init has no buffer, so any block is foreign to it.
    CMemArena empty;
    EXPECT_EQ(empty.KeepBlockAtBase(outside, 8, true), outside);
}

TEST_F(MemArenaTest, KeptBlockReachingIntoTemporaryAreaDropsIt) {
    char* temp = static_cast<char*>(arena.AllocTemp(100, 1));  // 900..1000
    // What counts is where the kept block ends up, not where it came from: 0..100 stays below 900,
    // so 900 - 100 = 800 bytes remain free.
    EXPECT_EQ(arena.KeepBlockAtBase(temp, 100, false), Base());
    EXPECT_EQ(arena.GetTop(), Base() + 100);
    EXPECT_EQ(arena.GetFreeSize(), 800u);
    arena.AllocTemp(1, 1);
    arena.KeepBlockAtBase(Base() + 500, 450, false);  // clear of the temporary block at 899
    EXPECT_EQ(arena.GetTop(), Base() + 450);
    EXPECT_EQ(arena.GetFreeSize(), 449u);
    // Now 0..950 passes the temporary top at 899. The free size must become 0 and not wrap to a
    // huge unsigned number.
    arena.KeepBlockAtBase(Base(), 950, false);
    EXPECT_EQ(arena.GetFreeSize(), 0u);
    EXPECT_EQ(JumpCode([&] { arena.Alloc(1, 1); }), 1);
}

}  // namespace

}  // namespace test_file_foundation_memarena_test
