// Passes over the compiled stitch records of a machine output. Every pass
// writes the records it keeps at the top of the compilation arena (or, when
// it only drops and changes records, over its input), moves the result back
// over its input in one block move, updates the count and sets
// the arena top just behind the array (the array is expected at the top of
// the arena, as the compilation leaves it; a pass that adds records grows it
// into the room above). Running out of room throws CMemArenaJump, which the
// caller of the compilation catches. No pass needs a document.
#pragma once
#include <bitset>
#include <cstddef>

#include "stitch/stitchrecord.h"

class CMemArena;
struct OutputParams;

// The output side of a pass: records appended at the arena top.
class RecordPassOutput {
public:
    // A pass that only drops or changes records (never puts more records
    // than it has read) may keep them in place over its input: then it needs
    // no room above the array and nothing is moved back.
    enum Place { kAboveTop, kInPlace };
    RecordPassOutput(StitchRecord* records, int* count, CMemArena& arena, Place place = kAboveTop);
    // Inline: every pass puts nearly every record of the design.
    void Put(const StitchRecord& r) {
        if (static_cast<size_t>(m_count) >= m_capacity) Exhausted();
        m_out[m_count++] = r;
    }
    // An output kept in place takes the next n input records as they are,
    // without writing them again (a pass that changes nothing in them).
    void KeepInPlace(int n) { m_count += n; }
    // Inserts before output position pos (0..Count()).
    void Insert(int pos, const StitchRecord& r);
    void Remove(int pos);
    int Count() const { return m_count; }
    StitchRecord& At(int pos) { return m_out[pos]; }
    // The last written record, null when none.
    StitchRecord* Last() { return m_count ? &m_out[m_count - 1] : nullptr; }
    // Moves the result over the input and sets count and arena top.
    void Finish();

private:
    void Reserve();
    [[noreturn]] void Exhausted();

    StitchRecord* m_records;
    int* m_pCount;
    CMemArena& m_arena;
    StitchRecord* m_out;
    size_t m_capacity;
    int m_count = 0;
};

// True when a pass that writes above the arena top would give the records
// back as they are: they end at the top, where the pass leaves it, and none
// is one that `acts` finds (a record the pass changes, drops or adds beside).
bool RecordsEndAtTop(const StitchRecord* records, int count, const CMemArena& arena);
template <class Acts>
bool PassLeavesRecords(const StitchRecord* records, int count, const CMemArena& arena, Acts acts) {
    if (!RecordsEndAtTop(records, count, arena)) return false;
    for (int i = 0; i < count; ++i)
        if (acts(records[i])) return false;
    return true;
}

// What the clean-up passes would act on, from one walk over the records. A
// pass that finds nothing to act on gives the records back as they are (in
// place, the arena top behind them), so a run of passes takes one census and
// calls only the passes it names, taking it again after a pass that ran.
struct RecordCensus {
    bool deleted = false;
    bool doubledColourChange = false;  // two colour changes in a row
    bool doubledTrim = false;          // two trims in a row
    bool repeatedStitch = false;       // two stitches in a row on one place, one without a code
    bool emptyAfterOther = false;      // an empty-stitch code behind a record of another kind
    std::bitset<256> stitchCodes;      // codes on stitch records, deleted ones included
    std::bitset<256> functionCodes;    // codes of live function-code records
    std::bitset<256> values;           // colour values of all records

    static RecordCensus Of(const StitchRecord* records, int count);
    // PairFunctionCodes(onCode, offCode) would act.
    bool PairsAct(int onCode, int offCode) const {
        return deleted || functionCodes[static_cast<size_t>(onCode)] || functionCodes[static_cast<size_t>(offCode)];
    }
    // ApplyBorerOffsets would act.
    bool BorerActs() const { return PairsAct(13, 14); }
};

// The clean-up passes of a compiled design, each where the census finds it
// work, in the order the machine output needs; sequins, when given, receive
// the sequin drops per kind. The census of the records it leaves.
RecordCensus RunCleanUpPasses(StitchRecord* records, int* count, CMemArena& arena, OutputParams& params,
                              int* sequins);

void DropRepeatedColorChanges(StitchRecord* records, int* count, CMemArena& arena);
void DropRepeatedTrims(StitchRecord* records, int* count, CMemArena& arena);
// Keeps on/off code pairs balanced; keepRepeated keeps inner on codes.
void PairFunctionCodes(StitchRecord* records, int* count, CMemArena& arena, int onCode, int offCode, int keepRepeated);
int KeepRecords(StitchRecord* records, int* count, CMemArena& arena);
void DropRepeatedStitches(StitchRecord* records, int* count, CMemArena& arena);
void DropTinyStitches(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params);
void DropEmptyStitches(StitchRecord* records, int* count, CMemArena& arena, int dropAll);
void ApplyBorerOffsets(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params);
void ThinJumpRuns(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params);
void TidyGeneratedTrims(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params);

// DST sequin sections (only for format 2200): the program's sequin codes
// become sections of the convention that g_ioSettings.iDstSequinCodeMode
// chooses, closed automatically where the design leaves them open. 1.
int ConvertSequinCodes(StitchRecord* records, int* count, CMemArena& arena, const OutputParams* params);
// The same, after counting the sequin drops per kind 15, 51, 54, 55, 56, 57.
// True when the sequin conversion would find a record to act on among the
// codes a census saw.
struct RecordCensus;
bool SequinConversionActs(const RecordCensus& census);
int ConvertSequinCodesCounted(StitchRecord* records, int* count, CMemArena& arena, const OutputParams* params,
                              int counters[6]);
void CountSequinCode(int code, int counters[6]);
