// The compacted record form that the compilation works from: the records of
// every object section one after the other, then one 8-byte owner entry per
// section, then (sections + 1) int32 starts, the last one the total.
#pragma once
#include <cstdint>

#include "stitch/stitchrecord.h"

#include "machine/outputparams.h"

class CMemArena;
class CObject;
struct CompiledSection;

// Puts a record of output parameters back as it was when it goes out of
// scope: entries that compile with changed parameters leave the document's
// own as they found them.
class OutputParamsKeeper {
public:
    explicit OutputParamsKeeper(OutputParams& params) : m_params(params), m_kept(params) {}
    ~OutputParamsKeeper() { m_params = m_kept; }
    OutputParamsKeeper(const OutputParamsKeeper&) = delete;
    OutputParamsKeeper& operator=(const OutputParamsKeeper&) = delete;

private:
    OutputParams& m_params;
    const OutputParams m_kept;
};

struct CompactedRecords {
    StitchRecord* records = nullptr;
    int count = 0;
    int blocks = 0;
    const std::uint32_t* owners = nullptr;  // two words per block
    const std::int32_t* starts = nullptr;   // blocks + 1 entries

    CObject* OwnerOf(int block) const;
    // The block holding record i, searched forward from block from.
    int BlockOf(int i, int from) const;
};

// Packs the collected sections (blocks of them from first on, records in
// all) into the compacted form in place; the arena top ends behind the start
// table.
CompactedRecords CompactBlocks(CompiledSection* first, int blocks, int records, CMemArena& arena);
