// Compilation of stitch containers into one flat run of machine records for
// output: per object a section header followed by its 12-byte records, with
// the machine's codes folded, long stitches split by jumps, short ones
// dropped and colour changes made explicit.
#pragma once
#include <cstdint>

#include "stitch/stitchrecord.h"

class CMemArena;
class CStitch;
struct OutputParams;

// Header of one object's section in the output run. The owner is kept in
// two 32-bit words so that the layout is the same for every pointer size
// and records that follow stay 4-byte aligned.
struct CompiledSection {
    std::uint32_t ownerWords[2];
    std::int32_t count;     // records of this section
    std::int32_t reserved;  // always 0

    void* GetOwner() const;
    void SetOwner(void* owner);
    StitchRecord* Records() { return reinterpret_cast<StitchRecord*>(this + 1); }
};
static_assert(sizeof(CompiledSection) == 16, "section header is 16 bytes");
static_assert(sizeof(StitchRecord) == 12, "records are 12 bytes");

// The run is appended by CStitch::CompileForOutput (stitch/stitchcontainer.h).

// Begins an object's section before its first record. When a colour change
// is asked for and a record stands before, the change (flags: changeFlags
// with its own section bit) ends the previous section when one is given
// (its count grows, start moves past it), else it opens the new section and
// the first record becomes an inner one. last follows the records written.
CompiledSection* OpenObjectSection(CMemArena& arena, void* owner, int* records, CompiledSection* previous,
                                   StitchRecord*& last, bool colourChange, int value, BYTE changeFlags, int* start,
                                   StitchRecord* first);
// Counts the section and marks its last inner record as the last; null when
// nothing was written since start.
CompiledSection* CloseObjectSection(CompiledSection* header, int* sections, int records, int start);
