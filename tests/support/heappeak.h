// The most bytes held at once by the allocations made while a HeapPeak
// lives: the address sanitizer's hooks see every allocation, the
// libraries' own included. Without the sanitizer nothing is counted
// (Available() is false).
#pragma once
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocation hooks (its runtime defines them).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t), void (*)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace testsupport {

class HeapPeak {
public:
    HeapPeak() {
        Install();
        s_current = 0;
        s_peak = 0;
        s_on = true;
    }
    ~HeapPeak() { s_on = false; }
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;
    long long Peak() const { return s_peak; }
    static bool Available() { return Install(); }

private:
#if defined(__SANITIZE_ADDRESS__)
    static bool Install() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
    }
    static void OnMalloc(const volatile void*, size_t size) {
        if (!s_on) return;
        const long long now = s_current += static_cast<long long>(size);
        long long peak = s_peak;
        while (now > peak && !s_peak.compare_exchange_weak(peak, now)) {
        }
    }
    static void OnFree(const volatile void* p) {
        if (s_on && p) s_current -= static_cast<long long>(__sanitizer_get_allocated_size(p));
    }
#else
    static bool Install() { return false; }
#endif
    static inline std::atomic<bool> s_on{false};
    static inline std::atomic<long long> s_current{0};
    static inline std::atomic<long long> s_peak{0};
};

}  // namespace testsupport
