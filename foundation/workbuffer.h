// The work buffer that stitch generation, machine-file compilation and the
// curve code lay their arenas over (g_mainWorkBuffer), as a buffer that grows
// with the work. The arenas cannot grow in place (their blocks are addressed
// as one run of memory), so an operation that runs one of them out over the
// work buffer is run again from its start over a buffer twice as large, until
// it fits or the limit is reached or the system has no more memory; the
// larger buffer is then kept for later operations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// The size the main frame starts with and the largest the buffer may become.
constexpr std::size_t kWorkBufferStartSize = std::size_t{16} << 20;
constexpr std::size_t kWorkBufferLimit = std::size_t{1} << 30;

// Allocates a work buffer of size bytes and makes it g_mainWorkBuffer, freeing
// the one allocated here before; false (nothing changed) without the memory.
bool CreateWorkBuffer(std::size_t size);
// Makes the work buffer at least size bytes (never past the limit) when it
// is smaller, before an operation that can tell what it needs: the
// operation then runs once instead of running short and again. false
// (nothing changed) without the memory or with no buffer to grow.
bool GrowWorkBufferTo(std::size_t size);
// Frees every buffer allocated here and clears g_mainWorkBuffer when it shows
// one of them.
void DestroyWorkBuffer();
// Whether g_mainWorkBuffer shows a buffer allocated here.
bool OwnsWorkBuffer();
// The first bytes of the work buffer hold nothing needed any more (a machine
// file's bytes once they have been read into the design): the whole pages
// among them go back to the host, so that they are not resident while the
// design stays open, and read as zero when the buffer is next used. Only a
// buffer allocated here; the buffer keeps its place and size.
void GiveBackWorkBufferBytes(std::size_t bytes);

// The largest size a growth may reach (kWorkBufferLimit unless changed).
void SetWorkBufferLimit(std::size_t bytes);
std::size_t GetWorkBufferLimit();

// Called by an arena that cannot take a request of `bytes`: when its region
// lies inside the work buffer, the running operation is marked short of it.
void NoteArenaShortfall(const void* regionStart, std::size_t regionSize, std::uint64_t bytes);

enum WorkBufferRun : int {
    kWorkBufferFitted = 1,  // the last run of body had the memory it asked for
    kWorkBufferOutOfMemory = 0,  // it still ran short at the largest buffer to be had
    kWorkBufferRunsAgain = 2,  // nested: it ran short, and the outermost call runs the work again
};

// Runs body; while an arena over the work buffer ran short in it, grows the
// buffer and runs body again, so body must start its work afresh each time
// (it never keeps pointers into the buffer across calls). A call made from
// inside another one's body runs body once: the outermost call grows the
// buffer and repeats the whole operation, as an inner one cannot move the
// buffer under its caller.
WorkBufferRun RunWithWorkBuffer(const std::function<void()>& body);
// Whether an arena over the work buffer has run short in the outermost
// running RunWithWorkBuffer's current run of its body.
bool WorkBufferRanShort();
