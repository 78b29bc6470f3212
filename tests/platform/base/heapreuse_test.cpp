// The allocator settings of the start: large blocks come from the heap and
// stay there, and the heap is advised as huge pages where the system has
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/heapreuse.h"

namespace test_file_platform_base_heapreuse_test {

namespace {

// The kilobytes of huge pages in the mapping that holds p; -1 unknown.
long HugeKilobytesAt(const void* p) {
    std::ifstream maps("/proc/self/smaps");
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

}  // namespace

TEST(HeapReuse, ABlockOfADesignsSizeComesOnHugePages) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the C library's own allocator is not the one in use";
#else
    std::string mode;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), mode);
    if (mode.empty() || mode.find("[never]") != std::string::npos) GTEST_SKIP() << "no transparent huge pages";
    stitchora::KeepFreedMemoryForReuse();
    // 8 MiB: below the threshold, from the heap; touched, it is backed by
    // huge pages, and freed and taken again it is the same memory.
    const std::size_t bytes = std::size_t{8} << 20;
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < bytes; i += 4096) block[i] = 1;
    // The block may begin in the heap as it was before, below the advised part.
    const long kb = HugeKilobytesAt(const_cast<char*>(block) + bytes - 1);
    std::free(const_cast<char*>(block));
    void* again = std::malloc(bytes);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again), reinterpret_cast<std::uintptr_t>(block));
    std::free(again);
    if (kb < 0) GTEST_SKIP() << "the system does not show huge pages";
    EXPECT_GT(kb, 0) << mode;
#endif
}

}  // namespace test_file_platform_base_heapreuse_test
