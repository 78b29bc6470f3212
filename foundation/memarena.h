// CMemArena: the bump allocator of the computation engines over a buffer that
// the owner supplies. Permanent blocks grow up from the start, temporary
// blocks grow down from the end. A request that does not fit throws
// CMemArenaJump carrying 1 (permanent area) or 2 (temporary area); the owner
// catches it at its single recovery point and drops the whole computation.
// Only plain records may live in the arena: nothing in it is ever destroyed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>

class CMemArenaJump : public std::exception {
public:
    explicit CMemArenaJump(int code) : m_code(code) {}
    // 1: the permanent (low) area is full; 2: the temporary area is full.
    int Code() const { return m_code; }
    const char* what() const noexcept override;

private:
    int m_code;
};

// A saved arena position; restoring it gives back everything allocated in
// both areas since the save.
struct ArenaState {
    char* lowTop = nullptr;
    char* tempTop = nullptr;
    char* end = nullptr;
    std::size_t size = 0;
};

class CMemArena {
public:
    CMemArena() = default;

    void Init(void* start, std::size_t count);
    void Init(std::uintptr_t start, std::size_t count) { Init(reinterpret_cast<void*>(start), count); }

    void SaveState(ArenaState& state) const;
    void RestoreState(const ArenaState& state);

    // count × size bytes from the permanent area; throws CMemArenaJump(1)
    // with the arena unchanged when they do not fit. Inline: the compilers
    // take one record at a time, a million times for a large design; a
    // request of small factors (the product cannot wrap) that fits is served
    // here, everything else by the checked path.
    void* Alloc(std::size_t count, std::size_t size) {
        if (count <= kSmallFactor && size <= kSmallFactor) {
            const std::size_t bytes = count * size;
            if (bytes <= GetFreeSize()) {
                char* result = m_lowTop;
                m_lowTop += bytes;
                return result;
            }
        }
        return AllocChecked(count, size);
    }
    // Gives back the most recent n permanent bytes (never below the start).
    void Free(std::size_t n);
    void* GetTop() const { return m_lowTop; }
    // Moves the permanent top down to p, giving back everything above it;
    // false (nothing changed) when p is not between the start and the top.
    bool SetTop(const void* p);
    std::size_t GetFreeSize() const { return static_cast<std::size_t>(m_tempTop - m_lowTop); }

    // count × size bytes from the temporary area; throws CMemArenaJump(2)
    // with the arena unchanged when they do not fit.
    void* AllocTemp(std::size_t count, std::size_t size);
    // Gives back n temporary bytes; nothing happens when that would pass the end.
    void FreeTemp(std::size_t n);
    void ResetTemp() { m_tempTop = m_end; }

    // Parks the last len permanent bytes (block) in a new temporary block and
    // gives them back from the permanent area; returns the new address.
    void* MoveToTemp(const void* block, std::size_t len);
    // Copies the lowest temporary block to the low top and gives it back from
    // the temporary area; returns the new address.
    void* MoveToLow(const void* block, std::size_t len);
    // Moves a block inside the buffer to its start and makes it the only
    // permanent content; a block outside the buffer is returned unchanged.
    void* KeepBlockAtBase(void* block, std::size_t len, bool emptyTemp);

    // Tells the work buffer that a request of `bytes` did not fit here (an
    // operation over the work buffer is then run again over a larger one);
    // Exhausted does that and throws CMemArenaJump(code).
    void NoteShortfall(std::uint64_t bytes) const;
    [[noreturn]] void Exhausted(int code, std::uint64_t bytes) const;

private:
    // Factors up to this bound multiply without overflow in any size_t.
    static constexpr std::size_t kSmallFactor = 0xFFFF;
    void* AllocChecked(std::size_t count, std::size_t size);
    char* Start() const { return m_end - m_size; }

    char* m_lowTop = nullptr;
    char* m_end = nullptr;
    std::size_t m_size = 0;
    char* m_tempTop = nullptr;
};
