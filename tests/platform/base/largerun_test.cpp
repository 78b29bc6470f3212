#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/base/largerun.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace test_file_platform_base_largerun_test {

namespace {

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % stitchora::kLargeRunStep == 0; }

// The kilobytes of huge pages backing the mapping that holds p, or -1 when
// the system does not say.
long HugeKilobytesAt(const void* p) {
    std::ifstream maps("/proc/self/smaps");
    if (!maps) return -1;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        unsigned long long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
            inside = at >= from && at < to;
            continue;
        }
        long kb = 0;
        if (inside && std::sscanf(line.c_str(), "AnonHugePages: %ld kB", &kb) == 1) return kb;
    }
    return -1;
}

std::string TransparentHugePages() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(in, text);
    return text;
}

// How many of the pages of [p, p + bytes) are resident, or -1 when the
// system does not say.
long ResidentPages(const void* p, std::size_t bytes) {
#if defined(__linux__)
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::string in((bytes + page - 1) / page, '\0');
    if (mincore(const_cast<void*>(p), bytes, reinterpret_cast<unsigned char*>(in.data())) != 0) return -1;
    long n = 0;
    for (const char c : in) n += c & 1;
    return n;
#else
    (void)p;
    (void)bytes;
    return -1;
#endif
}

}  // namespace

TEST(LargeRun, RunsAreAlignedKeptAndReused) {
    stitchora::ReleaseKeptLargeRuns();
    const std::size_t bytes = 3 * stitchora::kLargeRunStep + 100;
    void* a = stitchora::AllocateLargeRun(bytes);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Aligned(a));
    std::memset(a, 0x5A, bytes);  // every byte is there to be written
    stitchora::FreeLargeRun(a, bytes);
    EXPECT_EQ(stitchora::KeptLargeRunBytes(), 4 * stitchora::kLargeRunStep);
    // The same size again: the kept run, its pages already there.
    void* b = stitchora::AllocateLargeRun(bytes);
    EXPECT_EQ(b, a);
    EXPECT_EQ(stitchora::KeptLargeRunBytes(), 0u);
    // Another size does not take it.
    void* c = stitchora::AllocateLargeRun(stitchora::kLargeRunStep);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, b);
    EXPECT_TRUE(Aligned(c));
    stitchora::FreeLargeRun(b, bytes);
    stitchora::FreeLargeRun(c, stitchora::kLargeRunStep);
    EXPECT_EQ(stitchora::KeptLargeRunBytes(), 5 * stitchora::kLargeRunStep);
    stitchora::ReleaseKeptLargeRuns();
    EXPECT_EQ(stitchora::KeptLargeRunBytes(), 0u);
}

TEST(LargeRun, KeptRunsStayBounded) {
    stitchora::ReleaseKeptLargeRuns();
    // Far more freed than is kept: the oldest go back to the system.
    const std::size_t bytes = std::size_t{40} << 20;
    void* runs[10];
    for (void*& r : runs) {
        r = stitchora::AllocateLargeRun(bytes);
        ASSERT_NE(r, nullptr);
    }
    for (void* r : runs) stitchora::FreeLargeRun(r, bytes);
    EXPECT_LE(stitchora::KeptLargeRunBytes(), std::size_t{256} << 20);
    EXPECT_GT(stitchora::KeptLargeRunBytes(), 0u);
    stitchora::ReleaseKeptLargeRuns();
    // A request no system can give is refused, not wrapped round.
    EXPECT_EQ(stitchora::AllocateLargeRun(SIZE_MAX - 10), nullptr);
}

TEST(LargeRun, TouchedRunsComeOnHugePagesWhereTheSystemHasThem) {
    const std::string mode = TransparentHugePages();
    if (mode.find("[never]") != std::string::npos || mode.empty())
        GTEST_SKIP() << "no transparent huge pages here: runs keep ordinary pages";
    stitchora::ReleaseKeptLargeRuns();
    const std::size_t bytes = std::size_t{8} << 20;
    void* run = stitchora::AllocateLargeRun(bytes);
    ASSERT_NE(run, nullptr);
    auto* c = static_cast<volatile char*>(run);
    for (std::size_t i = 0; i < bytes; i += 4096) c[i] = 1;
    const long kb = HugeKilobytesAt(run);
    if (kb < 0) GTEST_SKIP() << "the system does not show huge pages";
    // The kernel may be short of free huge pages at the moment; it gives
    // at least one where it has them at all.
    EXPECT_GT(kb, 0) << "mode " << mode;
    stitchora::FreeLargeRun(run, bytes);
    stitchora::ReleaseKeptLargeRuns();
}

TEST(LargeBuffer, SmallFromTheHeapLargeAsARunMovedWithItsOwner) {
    stitchora::LargeBuffer small;
    ASSERT_TRUE(small.Allocate(100));
    EXPECT_EQ(small.size(), 100u);
    stitchora::LargeBuffer large;
    ASSERT_TRUE(large.Allocate(stitchora::kLargeRunMinBytes));
    EXPECT_TRUE(Aligned(large.data()));
    large.data()[stitchora::kLargeRunMinBytes - 1] = 7;
    stitchora::LargeBuffer moved(std::move(large));
    EXPECT_TRUE(large.empty());
    EXPECT_EQ(moved.data()[stitchora::kLargeRunMinBytes - 1], 7);
    small = std::move(moved);
    EXPECT_EQ(small.size(), stitchora::kLargeRunMinBytes);
    EXPECT_TRUE(moved.empty());
    ASSERT_TRUE(small.Allocate(0));
    EXPECT_TRUE(small.empty());
}

TEST(LargeBuffer, PagesGivenBackLeaveTheHostAndServeTheNextUse) {
    const std::size_t bytes = std::size_t{4} << 20;
    stitchora::LargeBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(bytes));
    std::memset(buffer.data(), 0x5A, bytes);
    // 3 MiB and a half page from the start, as a file's bytes would lie.
    const std::size_t page = 4096;
    const std::size_t given = (std::size_t{3} << 20) + page / 2;
    buffer.GiveBackPages(0, given);
    const long resident = ResidentPages(buffer.data(), std::size_t{3} << 20);
    if (resident < 0) GTEST_SKIP() << "the system does not say which pages are resident";
    EXPECT_EQ(resident, 0);
    // The pages given back read as zero; the bytes of the page only partly
    // given, and those after it, are kept.
    EXPECT_EQ(buffer.data()[0], 0);
    EXPECT_EQ(buffer.data()[(std::size_t{3} << 20) - 1], 0);
    EXPECT_EQ(buffer.data()[std::size_t{3} << 20], 0x5A);
    EXPECT_EQ(buffer.data()[given], 0x5A);
    EXPECT_EQ(buffer.data()[bytes - 1], 0x5A);
    EXPECT_EQ(buffer.size(), bytes);
    // The next use writes and reads the whole buffer again.
    for (std::size_t i = 0; i < bytes; ++i) buffer.data()[i] = static_cast<unsigned char>(i * 7);
    bool same = true;
    for (std::size_t i = 0; i < bytes; ++i) same = same && buffer.data()[i] == static_cast<unsigned char>(i * 7);
    EXPECT_TRUE(same);
    EXPECT_GT(ResidentPages(buffer.data(), bytes), 0);
    // A range past the end or a buffer from the heap is left alone.
    buffer.GiveBackPages(bytes, page);
    stitchora::LargeBuffer small;
    ASSERT_TRUE(small.Allocate(3 * page));
    std::memset(small.data(), 3, 3 * page);
    small.GiveBackPages(0, 3 * page);
    EXPECT_EQ(small.data()[page + 1], 3);
}

}  // namespace test_file_platform_base_largerun_test
