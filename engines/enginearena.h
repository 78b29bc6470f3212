// EngineArena: the memory and recovery block that every stitch engine
// embeds. An engine works only inside a region that its caller lends it (the
// free part of the caller's CMemArena): permanent blocks grow up from the
// start, temporary blocks down from the end. Running out of either area
// records an exit code (1 low, 2 temporary) and a failure text, then throws
// CMemArenaJump, which the engine's entry catches (Run) and turns into its
// failure value. Nothing in the region is owned or ever destroyed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/memarena.h"

class EngineArena {
public:
    // Long enough for the longer failure text with two 64-bit addresses.
    static constexpr std::size_t kErrorTextSize = 160;

    void InitArena(void* buffer, std::size_t size);

    // count × elemSize bytes at the low top; the low top moves past them.
    // Alloc(0, n) gives the address at which a growing array starts.
    void* Alloc(std::uint32_t count, std::uint32_t elemSize);
    // Gives back the last n low bytes (callers only give back what they took).
    void Free(std::size_t n) { m_arena.Free(n); }
    void SetTop(void* p);
    void* GetTop() const { return m_arena.GetTop(); }
    std::size_t GetFreeSize() const { return m_arena.GetFreeSize(); }

    void* AllocTemp(std::uint32_t count, std::uint32_t elemSize);
    // Nothing happens when n would pass the end.
    void FreeTemp(std::size_t n) { m_arena.FreeTemp(n); }
    char* GetTempTop() const { return static_cast<char*>(GetTop()) + GetFreeSize(); }
    void SetTempTop(void* p);
    // Parks the last low block (src = low top − len) in the temporary area
    // and gives its room back to the low area; returns the parked copy.
    void* MoveToTemp(const void* src, std::size_t len);
    // Brings the lowest temporary block down to the low top and gives its
    // temporary room back; returns the new address.
    void* MoveToLow(const void* src, std::size_t len);
    // Exchanges the len1 bytes at block with the len2 bytes after them,
    // through len1 + len2 bytes of scratch at the low top.
    void SwapBlocks(void* block, std::size_t len1, std::size_t len2);

    // Runs f over the region as one entry: the arena is set up first; false
    // (exit code and text set) when the region ran out on the way.
    template <class F>
    bool RunEntry(void* buffer, std::size_t size, F&& f) {
        m_nExitCode = 0;
        m_szError[0] = '\0';
        try {
            InitArena(buffer, size);
            f();
            return true;
        } catch (const CMemArenaJump& jump) {
            m_nExitCode = jump.Code();
            return false;
        }
    }

    // Ends the running entry with an engine-specific exit code.
    [[noreturn]] void Fail(int code);

    int m_nExitCode = 0;
    char m_szError[kErrorTextSize] = {};

private:
    [[noreturn]] void LowOverflow(std::uintptr_t newTop);
    [[noreturn]] void TempOverflow(std::uintptr_t newStart);

    CMemArena m_arena;
};
