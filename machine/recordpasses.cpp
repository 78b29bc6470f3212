// The clean-up passes that tidy a compiled record array before it is written.
#include "machine/recordpasses.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/memarena.h"
#include "machine/outputparams.h"

namespace {
constexpr int kCodeStop = 3;
constexpr int kCodeEmpty = 1;  // "空针"
constexpr int kCodeEmptyJump = 2;  // "空跳"
constexpr int kCodeBorerOn = 13;
constexpr int kCodeBorerOff = 14;
constexpr BYTE kNoCode = 255;

using R = StitchRecord;

bool SamePosition(const StitchRecord& a, const StitchRecord& b) { return a.x == b.x && a.y == b.y; }

double Distance(const StitchRecord& a, const StitchRecord& b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// A dropped stitch hands its code to the stitch that replaces it, unless that
// one carries a code of its own.
void HandOverCode(const StitchRecord& dropped, StitchRecord& next) {
    if (dropped.code != kNoCode && next.code == kNoCode) next.code = dropped.code;
}

// The records from `from` on that a pass kept in place copies unchanged:
// those before the first that `acts` on. Most designs carry few codes, and
// reading the records costs half of writing them back.
template <class Acts>
int UntouchedRun(const StitchRecord* records, int from, int n, Acts acts) {
    int i = from;
    while (i < n && !acts(records[i])) ++i;
    return i - from;
}

// Drops a record whose next record passes the same test.
template <class Test>
void DropDoubled(StitchRecord* records, int* count, CMemArena& arena, Test test) {
    if (*count < 2) return;
    RecordPassOutput out(records, count, arena, RecordPassOutput::kInPlace);
    // A record the test passes is the only one that may be dropped.
    const int kept = UntouchedRun(records, 0, *count, test);
    out.KeepInPlace(kept);
    for (int i = kept; i < *count; ++i) {
        if (i + 1 < *count && test(records[i]) && test(records[i + 1])) continue;
        out.Put(records[i]);
    }
    out.Finish();
}

// Drops the first of two consecutive stitches that `close` finds too close,
// its code going on to the second.
template <class Close>
void DropStitchBeforeStitch(StitchRecord* records, int* count, CMemArena& arena, Close close) {
    if (*count < 2) return;
    RecordPassOutput out(records, count, arena, RecordPassOutput::kInPlace);
    int kept = 0;
    while (kept + 1 < *count && !(R::IsStitch(records[kept]) && R::IsStitch(records[kept + 1]) &&
                                  close(records[kept], records[kept + 1])))
        ++kept;
    out.KeepInPlace(kept);
    for (int i = kept; i < *count; ++i) {
        StitchRecord& r = records[i];
        if (i + 1 < *count && R::IsStitch(r) && R::IsStitch(records[i + 1]) && close(r, records[i + 1])) {
            StitchRecord& next = records[i + 1];
            if (r.code == kNoCode || next.code == kNoCode) {
                HandOverCode(r, next);
                continue;
            }
        }
        out.Put(r);
    }
    out.Finish();
}

bool IsJumpOrEmptyJump(const StitchRecord& r) { return R::IsJump(r) || R::IsFunctionCode(r, kCodeEmptyJump); }

}  // namespace

// The output is written above the arena top without taking it record by
// record: nothing else allocates while a pass runs, so the room is checked
// against the free size and the arena top set once at the end.
RecordPassOutput::RecordPassOutput(StitchRecord* records, int* count, CMemArena& arena, Place place)
    : m_records(records), m_pCount(count), m_arena(arena),
      m_out(place == kInPlace ? records : static_cast<StitchRecord*>(arena.Alloc(0, sizeof(StitchRecord)))),
      m_capacity(place == kInPlace ? static_cast<size_t>(*count > 0 ? *count : 0)
                                   : arena.GetFreeSize() / sizeof(StitchRecord)) {}

void RecordPassOutput::Reserve() {
    if (static_cast<size_t>(m_count) >= m_capacity) m_arena.Exhausted(1, sizeof(StitchRecord));
}

void RecordPassOutput::Exhausted() { m_arena.Exhausted(1, sizeof(StitchRecord)); }

void RecordPassOutput::Insert(int pos, const StitchRecord& r) {
    Reserve();
    std::memmove(m_out + pos + 1, m_out + pos, sizeof(StitchRecord) * static_cast<size_t>(m_count - pos));
    m_out[pos] = r;
    ++m_count;
}

void RecordPassOutput::Remove(int pos) {
    std::memmove(m_out + pos, m_out + pos + 1, sizeof(StitchRecord) * static_cast<size_t>(m_count - pos - 1));
    --m_count;
}

void RecordPassOutput::Finish() {
    const size_t bytes = sizeof(StitchRecord) * static_cast<size_t>(m_count);
    if (m_count && m_out != m_records) std::memmove(m_records, m_out, bytes);
    *m_pCount = m_count;
    const auto top = reinterpret_cast<std::uintptr_t>(m_out);
    const auto begin = reinterpret_cast<std::uintptr_t>(m_records);
    const auto end = reinterpret_cast<std::uintptr_t>(m_records + m_count);
    // An array at the arena top that grew takes the room it grew into.
    if (!m_arena.SetTop(m_records + m_count) && begin < top && end > top) m_arena.Alloc(end - top, 1);
}

bool RecordsEndAtTop(const StitchRecord* records, int count, const CMemArena& arena) {
    return count >= 0 && static_cast<const void*>(records + count) == arena.GetTop();
}

RecordCensus RecordCensus::Of(const StitchRecord* records, int count) {
    RecordCensus c;
    bool otherSeen = false;
    const StitchRecord* prev = nullptr;
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = records[i];
        c.values.set(r.value);
        const bool live = !R::IsDeleted(r);
        c.deleted = c.deleted || !live;
        if (r.kind == 0) {
            c.stitchCodes.set(r.code);
            if (live && prev && R::IsStitch(*prev) && SamePosition(*prev, r) &&
                (prev->code == kNoCode || r.code == kNoCode))
                c.repeatedStitch = true;
            otherSeen = true;
        } else if (r.kind == 255 && live) {
            c.functionCodes.set(r.code);
            if (prev && R::IsFunctionCode(*prev, r.code)) {
                if (r.code == 4) c.doubledColourChange = true;
                if (r.code == 10) c.doubledTrim = true;
            }
            if (r.code == kCodeEmpty && otherSeen) c.emptyAfterOther = true;
            otherSeen = otherSeen || r.code != kCodeEmpty;
        } else {
            otherSeen = true;
        }
        prev = &r;
    }
    return c;
}

void DropRepeatedColorChanges(StitchRecord* records, int* count, CMemArena& arena) {
    DropDoubled(records, count, arena, [](const StitchRecord& r) { return R::IsColorChange(r) != 0; });
}

void DropRepeatedTrims(StitchRecord* records, int* count, CMemArena& arena) {
    DropDoubled(records, count, arena, [](const StitchRecord& r) { return R::IsTrim(r) != 0; });
}

void PairFunctionCodes(StitchRecord* records, int* count, CMemArena& arena, int onCode, int offCode,
                       int keepRepeated) {
    if (*count < 1) return;
    RecordPassOutput out(records, count, arena, RecordPassOutput::kInPlace);
    const int n = *count;
    auto isOn = [onCode](const StitchRecord& r) { return R::IsFunctionCode(r, onCode) != 0; };
    auto isOff = [offCode](const StitchRecord& r) { return R::IsFunctionCode(r, offCode) != 0; };
    const int kept =
        UntouchedRun(records, 0, n, [&](const StitchRecord& r) { return R::IsDeleted(r) || isOn(r) || isOff(r); });
    out.KeepInPlace(kept);
    for (int i = kept; i < n; ++i) {
        const StitchRecord& r = records[i];
        if (R::IsDeleted(r) || isOff(r)) continue;
        if (!isOn(r)) {
            out.Put(r);
            continue;
        }
        int j = i + 1;
        while (j < n && !isOff(records[j])) ++j;
        if (j == n) {
            // Never switched off: the section is left out with every code of the pair behind it.
            for (int k = i + 1; k < n; ++k)
                if (!R::IsDeleted(records[k]) && !isOn(records[k]) && !isOff(records[k])) out.Put(records[k]);
            break;
        }
        out.Put(r);
        for (int k = i + 1; k < j; ++k)
            if (!R::IsDeleted(records[k]) && (keepRepeated || !isOn(records[k]))) out.Put(records[k]);
        out.Put(records[j]);
        i = j;
    }
    out.Finish();
}

int KeepRecords(StitchRecord*, int*, CMemArena&) { return 1; }

void DropRepeatedStitches(StitchRecord* records, int* count, CMemArena& arena) {
    DropStitchBeforeStitch(records, count, arena, SamePosition);
}

void DropTinyStitches(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params) {
    const double precision = params.machine.dPrecision, limit = params.machine.dMinStepWork;
    DropStitchBeforeStitch(records, count, arena, [=](const StitchRecord& a, const StitchRecord& b) {
        return Distance(a, b) * precision <= limit;
    });
}

void DropEmptyStitches(StitchRecord* records, int* count, CMemArena& arena, int dropAll) {
    if (*count < 1) return;
    RecordPassOutput out(records, count, arena, RecordPassOutput::kInPlace);
    const int kept =
        UntouchedRun(records, 0, *count, [](const StitchRecord& r) { return R::IsFunctionCode(r, kCodeEmpty) != 0; });
    out.KeepInPlace(kept);
    bool otherSeen = kept > 0;
    for (int i = kept; i < *count; ++i) {
        const bool empty = R::IsFunctionCode(records[i], kCodeEmpty) != 0;
        if (!empty) otherSeen = true;
        if (empty && (dropAll || otherSeen)) continue;
        out.Put(records[i]);
    }
    out.Finish();
}

void ApplyBorerOffsets(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params) {
    if (*count < 1 || params.machine.nDataFormat != kFileDST || !(params.machine.dPrecision > 0.0)) return;
    const int bx = static_cast<int>(std::trunc(params.embroidery.BorerJmpX / params.machine.dPrecision));
    const int by = static_cast<int>(std::trunc(params.embroidery.BorerJmpY / params.machine.dPrecision));
    if (PassLeavesRecords(records, *count, arena, [](const StitchRecord& r) {
            return R::IsDeleted(r) || R::IsFunctionCode(r, kCodeBorerOn) || R::IsFunctionCode(r, kCodeBorerOff);
        }))
        return;
    int sx = 0, sy = 0;
    RecordPassOutput out(records, count, arena);
    for (int i = 0; i < *count; ++i) {
        StitchRecord r = records[i];
        if (R::IsDeleted(r)) continue;
        r.x += sx;
        r.y += sy;
        const bool on = R::IsFunctionCode(r, kCodeBorerOn), off = R::IsFunctionCode(r, kCodeBorerOff);
        if (!on && !off) {
            out.Put(r);
            continue;
        }
        // A stop for the borer, then the frame moves by the borer offset.
        const int dir = on ? -1 : 1;
        r.code = kCodeStop;
        R::SetEdited(r, 0);
        out.Put(r);
        StitchRecord jump = r;
        jump.kind = 1;
        jump.code = kNoCode;
        jump.x += dir * bx;
        jump.y += dir * by;
        out.Put(jump);
        sx += dir * bx;
        sy += dir * by;
    }
    out.Finish();
}

void ThinJumpRuns(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params) {
    if (*count < 1) return;
    const int keep = params.embroidery.nJumpNumForCut;
    const double precision = params.machine.dPrecision, maxStep = params.embroidery.MaxStep;
    RecordPassOutput out(records, count, arena, RecordPassOutput::kInPlace);
    const int n = *count;
    // Everything up to the first stitch stays, and so does what follows it
    // up to the first jump.
    int i = 0;
    while (i < n && !R::IsStitch(records[i])) ++i;
    if (i < n) i += 1 + UntouchedRun(records, i + 1, n, [](const StitchRecord& r) { return R::IsJump(r) != 0; });
    out.KeepInPlace(i);
    while (i < n) {
        if (!R::IsJump(records[i])) {
            out.Put(records[i++]);
            continue;
        }
        int run = 0;
        while (i + run < n && R::IsJump(records[i + run])) ++run;
        int left = run;
        for (int k = i; k < i + run; ++k) {
            const StitchRecord& j = records[k];
            const StitchRecord* last = out.Last();
            const bool dropped = run >= keep && left > keep && R::IsEdited(j) && last && k + 1 < n &&
                                 R::IsPlain(records[k + 1]) && Distance(*last, records[k + 1]) * precision < maxStep;
            if (dropped) --left;
            else out.Put(j);
        }
        i += run;
    }
    out.Finish();
}

void TidyGeneratedTrims(StitchRecord* records, int* count, CMemArena& arena, const OutputParams&) {
    if (*count < 1) return;
    RecordPassOutput out(records, count, arena, RecordPassOutput::kInPlace);
    const int n = *count;
    const int kept =
        UntouchedRun(records, 0, n, [](const StitchRecord& r) { return R::IsTrim(r) && R::IsEdited(r); });
    out.KeepInPlace(kept);
    for (int i = kept; i < n; ++i) {
        const StitchRecord& r = records[i];
        if (R::IsTrim(r) && R::IsEdited(r)) {
            int b = out.Count() - 1;
            while (b >= 0 && IsJumpOrEmptyJump(out.At(b))) --b;
            if (b >= 0 && R::IsTrim(out.At(b))) continue;
            int f = i + 1;
            while (f < n && IsJumpOrEmptyJump(records[f])) ++f;
            if (f < n && R::IsTrim(records[f]) && !R::IsEdited(records[f])) continue;
        }
        out.Put(r);
    }
    out.Finish();
}

// The clean-up passes in their order. The records end at the arena top
// throughout, so a pass the census finds nothing for is left out: it would
// give them back unchanged. Each pass that ran takes a fresh census for the
// passes after it (dropping a record may bring two others together).
// Returns the census of the records as the passes leave them.
RecordCensus RunCleanUpPasses(StitchRecord* records, int* count, CMemArena& arena, OutputParams& params, int* sequins) {
    const OutputMachinePart& m = params.machine;
    RecordCensus census = RecordCensus::Of(records, *count);
    auto run = [&](bool acts, auto&& pass) {
        if (!acts) return;
        pass();
        census = RecordCensus::Of(records, *count);
    };
    if (!m.bRawOutput) {
        run(census.PairsAct(13, 14), [&] { PairFunctionCodes(records, count, arena, 13, 14, 0); });
        // The counted form counts the sequin drops whatever it then finds.
        if (sequins) run(true, [&] { ConvertSequinCodesCounted(records, count, arena, &params, sequins); });
        else run(SequinConversionActs(census), [&] { ConvertSequinCodes(records, count, arena, &params); });
        run(census.PairsAct(15, 16), [&] { PairFunctionCodes(records, count, arena, 15, 16, 1); });
        KeepRecords(records, count, arena);
        run(census.PairsAct(38, 39), [&] { PairFunctionCodes(records, count, arena, 38, 39, 0); });
    }
    run(census.doubledColourChange, [&] { DropRepeatedColorChanges(records, count, arena); });
    if (m.bRawOutput) return census;
    run(census.doubledTrim, [&] { DropRepeatedTrims(records, count, arena); });
    run(m.bDelRepeatRun && census.repeatedStitch, [&] { DropRepeatedStitches(records, count, arena); });
    run(m.bDelTinyStitch, [&] { DropTinyStitches(records, count, arena, params); });
    run(m.bDelEmpty && census.emptyAfterOther, [&] { DropEmptyStitches(records, count, arena, 0); });
    run(m.nType == kMachineEmbroidery && census.BorerActs(), [&] { ApplyBorerOffsets(records, count, arena, params); });
    return census;
}
