/*
 * Serves memory from the two ends of a lent region and turns running out into an exception that
 * carries an exit code. Allocations, moves and the swap first measure their bytes against the room
 * between the two tops, and reach m_arena only when they fit. Otherwise the overflow method for
 * that end notes the shortfall, sets code and text, and throws, so callers get no null to test
 * for. Both ends draw on the same room: a temporary block left standing shortens what the low end
 * can take.
 */
#include "engines/enginearena.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kNotEnoughText = "Memory is not enough!";
constexpr int kLowExhausted = 1;
constexpr int kTempExhausted = 2;

// Widening one factor first keeps the product whole: 65536 × 65536 gives 4294967296, where 32 bits
// would wrap to 0 and pass the room check.
std::uint64_t Bytes(std::uint32_t count, std::uint32_t elemSize) {
    return static_cast<std::uint64_t>(count) * elemSize;
}
}  // namespace

void EngineArena::InitArena(void* buffer, std::size_t size) {
    // A null buffer counts as size 0, whatever size came with it.
    m_arena.Init(buffer, buffer ? size : 0);
}

void EngineArena::LowOverflow(std::uintptr_t newTop) {
    // The figure noted is the whole request, not the part that lacked: 100 bytes asked for with 40
    // free note 100.
    m_arena.NoteShortfall(newTop - reinterpret_cast<std::uintptr_t>(GetTop()));
    m_nExitCode = kLowExhausted;
    std::snprintf(m_szError, sizeof m_szError, "\n%s,Exit_Code=%d\nCurrentMemTopAdd=%p,EndAdd=%p\n", kNotEnoughText,
                  kLowExhausted, reinterpret_cast<void*>(newTop), static_cast<void*>(GetTempTop()));
    throw CMemArenaJump(kLowExhausted);
}

void EngineArena::TempOverflow(std::uintptr_t newStart) {
    m_arena.NoteShortfall(reinterpret_cast<std::uintptr_t>(GetTempTop()) - newStart);
    m_nExitCode = kTempExhausted;
    std::snprintf(m_szError, sizeof m_szError, "\n%s,Exit_Code=%d\nStartAdd=%p,CurrentMemTopAdd=%p\n", kNotEnoughText,
                  kTempExhausted, reinterpret_cast<void*>(newStart), GetTop());
    throw CMemArenaJump(kTempExhausted);
}

void EngineArena::Fail(int code) {
    m_nExitCode = code;
    throw CMemArenaJump(code);
}

// Sizes are compared with the free room in 64 bits before anything moves; the
// addresses in the texts are computed as integers, never as pointers outside
// the region.
void* EngineArena::Alloc(std::uint32_t count, std::uint32_t elemSize) {
    const std::uint64_t bytes = Bytes(count, elemSize);
    if (bytes > GetFreeSize()) LowOverflow(reinterpret_cast<std::uintptr_t>(GetTop()) + bytes);
    return m_arena.Alloc(count, elemSize);
}

void* EngineArena::AllocTemp(std::uint32_t count, std::uint32_t elemSize) {
    const std::uint64_t bytes = Bytes(count, elemSize);
    if (bytes > GetFreeSize()) TempOverflow(reinterpret_cast<std::uintptr_t>(GetTempTop()) - bytes);
    return m_arena.AllocTemp(count, elemSize);
}

void EngineArena::SetTop(void* p) {
    char* top = static_cast<char*>(GetTop());
    char* to = static_cast<char*>(p);
    if (to <= top)
        m_arena.Free(static_cast<std::size_t>(top - to));
    else
        m_arena.Alloc(static_cast<std::size_t>(to - top), 1);
}

void EngineArena::SetTempTop(void* p) {
    char* top = GetTempTop();
    char* to = static_cast<char*>(p);
    if (to >= top)
        m_arena.FreeTemp(static_cast<std::size_t>(to - top));
    else
        m_arena.AllocTemp(static_cast<std::size_t>(top - to), 1);
}

void* EngineArena::MoveToTemp(const void* src, std::size_t len) {
    if (len > GetFreeSize()) TempOverflow(reinterpret_cast<std::uintptr_t>(GetTempTop()) - len);
    return m_arena.MoveToTemp(src, len);
}

void* EngineArena::MoveToLow(const void* src, std::size_t len) {
    if (len > GetFreeSize()) LowOverflow(reinterpret_cast<std::uintptr_t>(GetTop()) + len);
    return m_arena.MoveToLow(src, len);
}

// The two blocks must end at or below the low top, because the scratch starts there and memcpy
// allows no overlap. With len1 = 2 and len2 = 3, ABcde becomes cdeAB.
void EngineArena::SwapBlocks(void* block, std::size_t len1, std::size_t len2) {
    const std::size_t total = len1 + len2;
    if (len1 == 0 || len2 == 0) return;
    if (total > GetFreeSize()) LowOverflow(reinterpret_cast<std::uintptr_t>(GetTop()) + total);
    char* scratch = static_cast<char*>(m_arena.Alloc(total, 1));
    char* b = static_cast<char*>(block);
    std::memcpy(scratch, b, total);
    std::memcpy(b, scratch + len1, len2);
    std::memcpy(b + len2, scratch, len1);
    m_arena.Free(total);
}
