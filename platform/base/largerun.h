// Memory for the stores that grow with the design: the point lists a reader
// sizes at once, the work buffer, the bytes of a machine file. A fresh page
// costs a fault when it is first touched, and on the machines this program
// runs on a 4 KiB fault costs tens of microseconds: the 32 MiB of a design
// of a million stitches would cost a tenth of a second or more before any
// work is done. A large run is therefore mapped on its own, aligned to and
// sized in 2 MiB steps, and advised to the kernel as huge pages, so that one
// fault brings in 2 MiB; where the kernel has no huge pages the run works
// with ordinary ones. A freed run is kept for the next one of its size, so
// a design read again does not fault its pages in anew.
#pragma once
#include <cstddef>
#include <memory>

namespace stitchora {

// Requests from this size on come as large runs; smaller ones from the heap.
constexpr std::size_t kLargeRunMinBytes = std::size_t{1} << 20;
// The step a large run's size and address are aligned to.
constexpr std::size_t kLargeRunStep = std::size_t{2} << 20;

// A run of at least bytes, aligned to kLargeRunStep; null without the memory.
// Its pages are not cleared when the run was used before.
void* AllocateLargeRun(std::size_t bytes);
// Gives back a run of AllocateLargeRun with the size it was asked for.
void FreeLargeRun(void* run, std::size_t bytes);
// The bytes of freed runs kept for reuse, and giving them all back.
std::size_t KeptLargeRunBytes();
void ReleaseKeptLargeRuns();
// Gives the whole pages inside [start, start + bytes) of a run back to the
// host: they are no longer resident, keep their place in the run and read as
// zero when next touched, which brings them in again. Memory that is not
// mapped here (other systems) keeps its pages and its bytes.
void GiveBackLargeRunPages(void* start, std::size_t bytes);

// Bytes that own their memory, taken as a large run from kLargeRunMinBytes on
// and from the heap below it; the contents are not initialised.
class LargeBuffer {
public:
    LargeBuffer() = default;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;
    LargeBuffer(LargeBuffer&& other) noexcept;
    LargeBuffer& operator=(LargeBuffer&& other) noexcept;
    ~LargeBuffer() { Reset(); }

    // Replaces the memory by size fresh bytes; false (and empty) without it.
    bool Allocate(std::size_t size);
    void Reset();
    unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The whole pages of the bytes [offset, offset + bytes) go back to the
    // host (see GiveBackLargeRunPages) when the buffer is a large run; the
    // buffer keeps its size, the bytes in those pages read as zero after.
    void GiveBackPages(std::size_t offset, std::size_t bytes);

private:
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_run = false;
};

}  // namespace stitchora
