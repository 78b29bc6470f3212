// DST sequin sections: the program's sequin codes become sections switched
// on before the first drop and off after the last, with every drop written in
// the code convention that the input/output settings choose.
#include <algorithm>

#include "foundation/devsettings.h"
#include "foundation/memarena.h"
#include "foundation/sequin.h"
#include "machine/outputparams.h"
#include "machine/recordpasses.h"

namespace {
using R = StitchRecord;

constexpr BYTE kNoCode = 255;
constexpr BYTE kKindJump = 1;
constexpr BYTE kKindCode = 255;
constexpr int kCodeEmptyJump = 2;
constexpr int kCodeSequinOn = 15;
constexpr int kCodeSequinOff = 16;
constexpr int kCodeMultiSequin = 83;
constexpr int kLookBack = 10;        // records the opening code may go back
constexpr int kAutoOffLead = 5;      // the automatic close needs D - 5 stitches
constexpr int kCloseAfterDrop = 6;   // ... and then sits six records behind the drop
constexpr int kMaxAddedEmptyJumps = 2;

// The codes of one convention.
struct Convention {
    BYTE open;
    BYTE close;
    bool dropAsCode;  // mode 1: every drop is a code record
};

bool IsOnLike(int code) {
    return code == kCodeSequinOn || code == 51 || (code >= 54 && code <= 57) || code == kCodeMultiSequin;
}
bool IsDropMarker(int code) {
    return code == kCodeSequinOn || code == 51 || (code >= 54 && code <= 57) || (code >= 81 && code <= 95);
}
bool IsOnLikeRecord(const StitchRecord& r) { return !R::IsDeleted(r) && r.kind == kKindCode && IsOnLike(r.code); }

// A code record that takes the flags and value of its neighbour and sits at
// (0, 0).
StitchRecord CodeRecord(const StitchRecord& neighbour, int code) {
    StitchRecord c = neighbour;
    c.kind = kKindCode;
    c.code = static_cast<BYTE>(code);
    c.x = c.y = 0;
    return c;
}

// A sequin code carried on a stitch becomes its own record behind the stitch,
// so that its drop is not lost when codes carried on stitches are stripped.
void SplitCarriedSequinCodes(StitchRecord* records, int* count, CMemArena& arena) {
    RecordPassOutput out(records, count, arena);
    for (int i = 0; i < *count; ++i) {
        StitchRecord r = records[i];
        if (R::IsStitch(r) && IsOnLike(r.code)) {
            const StitchRecord code = CodeRecord(r, r.code);
            r.code = kNoCode;
            out.Put(r);
            StitchRecord placed = code;
            placed.x = r.x;
            placed.y = r.y;
            out.Put(placed);
            continue;
        }
        out.Put(r);
    }
    out.Finish();
}

class SequinWalk {
public:
    SequinWalk(StitchRecord* records, int* count, CMemArena& arena, const OutputParams& params, int mode)
        : in(records), n(*count), out(records, count, arena), params(params) {
        mode1 = mode == 1 || mode == 3;
        conv = mode1 ? Convention{20, 21, true} : Convention{kCodeSequinOn, kCodeSequinOff, false};
        lookBack = g_ioSettings.bLockTowelEmb ? 0 : kLookBack;
        autoOff = g_autoSequinParams.bAutosequinoff != 0;
        distance = g_autoSequinParams.nSequinOffDelay;
    }

    void Run() {
        Prepare();
        for (int i = 0; i < n; ++i) {
            const StitchRecord& r = in[i];
            if (R::IsDeleted(r)) continue;
            if (IsOnLikeRecord(r)) OnLike(i);
            else if (R::IsFunctionCode(r, kCodeSequinOff)) Off(i);
            else if (open && autoOff) Inside(i);
            else out.Put(r);
        }
        if (open && drop >= 1) Close(drop + 1, false);
        out.Finish();
    }

private:
    int NextLive(int i) const {
        for (++i; i < n; ++i)
            if (!R::IsDeleted(in[i])) return i;
        return -1;
    }
    int PrevLive(int i) const {
        for (--i; i >= 0; --i)
            if (!R::IsDeleted(in[i])) return i;
        return -1;
    }

    // The record before a drop is its carrier: a stitch becomes a jump in the
    // standard convention; mode 1 turns a jump before an on-like code into a
    // stitch.
    void Prepare() {
        for (int i = 0; i < n; ++i) {
            if (R::IsDeleted(in[i])) continue;
            const int next = NextLive(i);
            if (next < 0 || in[next].kind != kKindCode) continue;
            StitchRecord& r = in[i];
            if (!mode1 && IsDropMarker(in[next].code) && R::IsStitch(r) && r.code == kNoCode) r.kind = kKindJump;
            if (mode1 && IsOnLike(in[next].code) && R::IsJump(r) && r.code == kNoCode) r.kind = 0;
        }
    }

    void Insert(int pos, const StitchRecord& r) {
        out.Insert(pos, r);
        if (lastAutoClose >= pos) ++lastAutoClose;
        if (drop >= pos) ++drop;
    }

    // Writes (at the end) or inserts the close of the section.
    void Close(int pos, bool automatic) {
        pos = std::clamp(pos, 0, out.Count());
        const StitchRecord& neighbour = pos > 0 ? out.At(pos - 1) : in[0];
        Insert(pos, CodeRecord(neighbour, conv.close));
        open = false;
        if (automatic) lastAutoClose = pos;
    }

    void Open() {
        int pos = out.Count(), passed = 0;
        for (int k = out.Count() - 1; k >= 0; --k) {
            const StitchRecord& w = out.At(k);
            const bool lateJump = R::IsJump(w) && k >= out.Count() - 2;
            if (R::IsFunctionCode(w, kCodeEmptyJump) || lateJump) {
                pos = k;
                ++passed;
                continue;
            }
            if (!R::IsStitch(w)) break;
            pos = k;
            if (++passed >= lookBack) break;
        }
        const StitchRecord& neighbour = pos > 0 ? out.At(pos - 1) : in[0];
        Insert(pos, CodeRecord(neighbour, conv.open));
        open = true;
    }

    bool JumpAmongLastWritten(int count) {
        for (int k = std::max(0, out.Count() - count); k < out.Count(); ++k)
            if (R::IsJump(out.At(k))) return true;
        return false;
    }

    void OnLike(int i) {
        const StitchRecord& r = in[i];
        if (!open) Open();
        const int prev = PrevLive(i);
        const bool afterEmptyJump = prev >= 0 && R::IsFunctionCode(in[prev], kCodeEmptyJump);
        if (!JumpAmongLastWritten(3) && !afterEmptyJump) {
            if (conv.dropAsCode) {
                out.Put(CodeRecord(r, r.code == kCodeSequinOn ? 22 : 23));
            } else {
                StitchRecord j = r;
                j.kind = kKindJump;
                j.code = kNoCode;
                out.Put(j);
            }
        }
        if (!conv.dropAsCode && r.code == kCodeMultiSequin) {
            int present = 0;
            for (int p = prev; p >= 0 && present < kMaxAddedEmptyJumps && R::IsFunctionCode(in[p], kCodeEmptyJump);
                 p = PrevLive(p))
                ++present;
            for (int k = present; k < kMaxAddedEmptyJumps; ++k)
                out.Put(CodeRecord(prev >= 0 ? in[prev] : r, kCodeEmptyJump));
        }
        drop = out.Count() - 1;
    }

    void Off(int i) {
        if (open) {
            const int next = NextLive(i);
            if (next >= 0 && R::IsJump(in[next])) return;
            Close(out.Count(), false);
            return;
        }
        if (params.embroidery.bAutoSequinOff || lastAutoClose < 0) return;
        for (int k = lastAutoClose + 1; k < out.Count(); ++k)
            if (R::IsColorChange(out.At(k)) || R::IsJump(out.At(k))) return;
        out.Remove(lastAutoClose);
        if (drop > lastAutoClose) --drop;
        lastAutoClose = -1;
        Close(out.Count(), false);
    }

    int StitchesFollowing(int i) const {
        int count = 0;
        for (int k = NextLive(i); k >= 0 && R::IsStitch(in[k]); k = NextLive(k)) ++count;
        return count;
    }

    // Any other record while a section is open and automatic closing is on.
    void Inside(int i) {
        const StitchRecord& r = in[i];
        const int next = NextLive(i);
        const bool jumpBeforeEmpty = next >= 0 && R::IsJump(r) && R::IsFunctionCode(in[next], kCodeEmptyJump);
        const bool beforeDrop = next >= 0 && IsOnLikeRecord(in[next]);
        if (jumpBeforeEmpty || beforeDrop || R::IsFunctionCode(r, kCodeEmptyJump)) {
            out.Put(r);
            return;
        }
        if (R::IsStitch(r)) {
            if (i >= n - 2) {
                Close(out.Count(), true);
            } else if (drop >= 0 && out.Count() == drop + kCloseAfterDrop + 1 &&
                       StitchesFollowing(i) >= distance - kAutoOffLead) {
                Close(drop + kCloseAfterDrop, true);
            }
            out.Put(r);
            return;
        }
        const int gap = mode1 ? kCloseAfterDrop : distance + 1;
        if (drop >= 1 && out.Count() - drop > gap) Close(drop + gap, true);
        else Close(out.Count(), true);
        out.Put(r);
    }

    StitchRecord* in;
    int n;
    RecordPassOutput out;
    const OutputParams& params;
    bool mode1 = false;
    Convention conv{};
    int lookBack = kLookBack;
    bool autoOff = true;
    int distance = 0;
    bool open = false;
    int drop = -1;           // output position of the last drop
    int lastAutoClose = -1;  // output position of the last automatic close
};

int ConvertSequins(StitchRecord* records, int* count, CMemArena& arena, const OutputParams* params) {
    if (!records || !count || !params || *count < 2) return 1;
    if (params->machine.nDataFormat != kFileDST) return 1;
    const int mode = g_ioSettings.iDstSequinCodeMode;
    if (mode < 0 || mode > 3) return 1;
    // Without a sequin code, a code that marks a drop or a deleted record
    // (which the walk leaves out) the passes copy every record unchanged.
    if (PassLeavesRecords(records, *count, arena, [](const StitchRecord& r) {
            if (R::IsDeleted(r)) return true;
            if (r.kind == 0) return IsOnLike(r.code);
            return r.kind == kKindCode && (IsDropMarker(r.code) || r.code == kCodeSequinOff);
        }))
        return 1;
    SplitCarriedSequinCodes(records, count, arena);
    SequinWalk(records, count, arena, *params, mode).Run();
    return 1;
}
}  // namespace

int ConvertSequinCodes(StitchRecord* records, int* count, CMemArena& arena, const OutputParams* params) {
    return ConvertSequins(records, count, arena, params);
}

bool SequinConversionActs(const RecordCensus& census) {
    if (census.deleted) return true;
    for (int code = 0; code < 256; ++code)
        if ((census.stitchCodes[static_cast<size_t>(code)] && IsOnLike(code)) ||
            (census.functionCodes[static_cast<size_t>(code)] && (IsDropMarker(code) || code == kCodeSequinOff)))
            return true;
    return false;
}

void CountSequinCode(int code, int counters[6]) {
    static constexpr int kKinds[6] = {kCodeSequinOn, 51, 54, 55, 56, 57};
    for (int k = 0; k < 6; ++k)
        if (kKinds[k] == code) ++counters[k];
}

namespace {

// A code of 81 to 95 drops a sequin on several devices at once: code - 80
// holds one bit per device (1 A, 2 B, 4 C, 8 D), and each device's drop
// counts for the sequin kind that device is set to.
void CountDropCode(int code, int counters[6]) {
    if (code < SequinFunctionCodes::kFirstMode || code > SequinFunctionCodes::kLastMode) {
        CountSequinCode(code, counters);
        return;
    }
    const int devices = code - 80;
    const int kinds[4] = {g_SequinFunctionCodes.codeA, g_SequinFunctionCodes.codeB, g_SequinFunctionCodes.codeC,
                          g_SequinFunctionCodes.codeD};
    for (int d = 0; d < 4; ++d)
        if (devices & (1 << d)) CountSequinCode(kinds[d], counters);
}

}  // namespace

int ConvertSequinCodesCounted(StitchRecord* records, int* count, CMemArena& arena, const OutputParams* params,
                              int counters[6]) {
    if (records && count)
        for (int i = 0; i < *count; ++i)
            if (records[i].kind == kKindCode && !R::IsDeleted(records[i])) CountDropCode(records[i].code, counters);
    return ConvertSequins(records, count, arena, params);
}
