#include "foundation/memarena.h"

#include <cstring>

#include "foundation/workbuffer.h"

const char* CMemArenaJump::what() const noexcept {
    return m_code == 1 ? "work memory exhausted (permanent area)" : "work memory exhausted (temporary area)";
}

namespace {
// count × size in 64 bits; false when the product does not fit.
bool ByteCount(std::size_t count, std::size_t size, std::uint64_t& bytes) {
    return !__builtin_mul_overflow(static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(size), &bytes);
}
}  // namespace

void CMemArena::Init(void* start, std::size_t count) {
    m_lowTop = static_cast<char*>(start);
    m_end = m_tempTop = m_lowTop + count;
    m_size = count;
}

void CMemArena::SaveState(ArenaState& state) const {
    state.lowTop = m_lowTop;
    state.tempTop = m_tempTop;
    state.end = m_end;
    state.size = m_size;
}

void CMemArena::RestoreState(const ArenaState& state) {
    m_lowTop = state.lowTop;
    m_tempTop = state.tempTop;
    m_end = state.end;
    m_size = state.size;
}

// The size is checked against the free space before the top moves, so that a
// failed request never leaves a pointer outside the buffer and an absurd count
// cannot wrap the address around.
void* CMemArena::AllocChecked(std::size_t count, std::size_t size) {
    std::uint64_t bytes;
    if (!ByteCount(count, size, bytes)) Exhausted(1, UINT64_MAX);
    if (bytes > GetFreeSize()) Exhausted(1, bytes);
    char* result = m_lowTop;
    m_lowTop += bytes;
    return result;
}

void CMemArena::NoteShortfall(std::uint64_t bytes) const { NoteArenaShortfall(Start(), m_size, bytes); }

void CMemArena::Exhausted(int code, std::uint64_t bytes) const {
    NoteShortfall(bytes);
    throw CMemArenaJump(code);
}

void CMemArena::Free(std::size_t n) {
    std::size_t used = static_cast<std::size_t>(m_lowTop - Start());
    m_lowTop -= n <= used ? n : used;
}

bool CMemArena::SetTop(const void* p) {
    // Compared as addresses: p may lie outside the buffer altogether.
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    if (at < reinterpret_cast<std::uintptr_t>(Start()) || at > reinterpret_cast<std::uintptr_t>(m_lowTop)) return false;
    m_lowTop = Start() + (at - reinterpret_cast<std::uintptr_t>(Start()));
    return true;
}

void* CMemArena::AllocTemp(std::size_t count, std::size_t size) {
    std::uint64_t bytes;
    if (!ByteCount(count, size, bytes)) Exhausted(2, UINT64_MAX);
    if (bytes > GetFreeSize()) Exhausted(2, bytes);
    m_tempTop -= bytes;
    return m_tempTop;
}

void CMemArena::FreeTemp(std::size_t n) {
    if (n <= static_cast<std::size_t>(m_end - m_tempTop)) m_tempTop += n;
}

void* CMemArena::MoveToTemp(const void* block, std::size_t len) {
    if (len > GetFreeSize()) Exhausted(2, len);
    char* dst = m_tempTop - len;
    m_tempTop = dst;
    if (len) std::memmove(dst, block, len);
    std::size_t used = static_cast<std::size_t>(m_lowTop - Start());
    m_lowTop -= len <= used ? len : used;
    return dst;
}

void* CMemArena::MoveToLow(const void* block, std::size_t len) {
    if (len > GetFreeSize()) Exhausted(1, len);
    char* dst = m_lowTop;
    m_lowTop += len;
    if (len) std::memmove(dst, block, len);
    if (len <= static_cast<std::size_t>(m_end - m_tempTop)) m_tempTop += len;
    return dst;
}

void* CMemArena::KeepBlockAtBase(void* block, std::size_t len, bool emptyTemp) {
    if (!m_end) return block;  // never initialised
    // Compared as addresses: a block from elsewhere is simply not ours.
    auto b = reinterpret_cast<std::uintptr_t>(block);
    auto s = reinterpret_cast<std::uintptr_t>(Start());
    auto e = reinterpret_cast<std::uintptr_t>(m_end);
    if (b < s || b > e || len > e - b) return block;
    char* start = Start();
    if (len) std::memmove(start, block, len);
    m_lowTop = start + len;
    if (emptyTemp) m_tempTop = m_end;
    // A kept block that reaches into the temporary area has overwritten those
    // temporary blocks; they are dropped so that the free size stays sound.
    if (m_tempTop < m_lowTop) m_tempTop = m_lowTop;
    return start;
}
