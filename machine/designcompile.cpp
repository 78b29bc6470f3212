// Compilation of a whole design into machine stitch records: the start of
// the design, the links between objects, trims as runs of jumps, colour
// changes, the tail and the end code, then the clean-up passes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "document/drawingdoc.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "geometry/distance.h"
#include "machine/designcompile.h"
#include "machine/outputparams.h"
#include "machine/pathwalk.h"
#include "machine/recordpasses.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/vectorstate.h"
#include "stitch/needlepoint.h"

namespace {

constexpr int kCategoryPath = 10;
constexpr BYTE kCodeEmptyStitch = 1;
constexpr BYTE kCodeEmptyJump = 2;
constexpr BYTE kCodeColourChange = 4;
constexpr BYTE kCodeEnd = 8;
constexpr BYTE kCodeTrim = 10;
constexpr BYTE kCodeUpperTrim = 17;
constexpr BYTE kKindStitch = 0;
constexpr BYTE kKindJump = 1;
constexpr BYTE kKindCode = 255;
constexpr BYTE kNoCode = 255;
constexpr BYTE kGenerated = StitchRecord::kEdited;
constexpr BYTE kSelectedObject = StitchRecord::kPicked;
constexpr double kMinLinkStep = 0.01;
constexpr int kPaperTapeStarts = 3;
constexpr int kColours = 100;

bool SamePlace(const StitchRecord& a, const POINT& p) { return a.x == p.x && a.y == p.y; }

// Records of room left ahead of the collected records: the compiled records
// are written from there on, over the collected ones already read, so that
// a design's records take the work buffer once rather than twice.
constexpr int kLeadRecords = 16384;

// The output array. It is written from its start over the input records
// already read: the input from its guard (the first record still to be
// read) on, with its tables behind it, moves up when the output would
// reach it, the room taken from the arena top.
class Output {
public:
    Output(CMemArena& arena, StitchRecord* start, CompactedRecords& input)
        : m_arena(arena), m_start(start), m_input(input) {}
    StitchRecord& Put(const StitchRecord& r) {
        if (m_start + m_count >= m_input.records + m_guard) MakeRoom(1);
        StitchRecord* slot = m_start + m_count;
        *slot = r;
        ++m_count;
        return *slot;
    }
    void DropLast() { --m_count; }
    // The input records before i are read no more.
    void Guard(int i) { m_guard = i; }
    // Room for n more records, or the arena's shortfall.
    void Reserve(double n) {
        const double gap = double(m_input.records + m_guard - (m_start + m_count));
        if (n <= gap) return;
        const double bytes = (n - gap) * sizeof(StitchRecord);
        if (bytes > double(m_arena.GetFreeSize()))
            m_arena.Exhausted(1, bytes < 1e18 ? static_cast<std::uint64_t>(bytes) : UINT64_MAX);
        MakeRoom(static_cast<std::size_t>(n - gap));
    }
    int Count() const { return m_count; }
    StitchRecord* Start() const { return m_start; }
    StitchRecord* Last() const { return m_count ? m_start + m_count - 1 : nullptr; }

private:
    void MakeRoom(std::size_t records) {
        // Moves grow, so that a long run of added records moves the rest a
        // few times only, as far as the arena has room; a move it has no
        // room for is its shortfall.
        const std::size_t room = m_arena.GetFreeSize() / sizeof(StitchRecord);
        m_step = std::max(std::min(std::max(m_step * 2, std::size_t{kLeadRecords}), room), records);
        const std::size_t bytes = m_step * sizeof(StitchRecord);
        char* const from = reinterpret_cast<char*>(m_input.records + m_guard);
        char* const top = static_cast<char*>(m_arena.GetTop());
        m_arena.Alloc(bytes, 1);  // the arena's shortfall when it has no room
        std::memmove(from + bytes, from, static_cast<std::size_t>(top - from));
        m_input.records = reinterpret_cast<StitchRecord*>(reinterpret_cast<char*>(m_input.records) + bytes);
        m_input.owners = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(m_input.owners) + bytes);
        m_input.starts = reinterpret_cast<const std::int32_t*>(reinterpret_cast<const char*>(m_input.starts) + bytes);
    }

    CMemArena& m_arena;
    StitchRecord* m_start;
    CompactedRecords& m_input;
    int m_count = 0;
    int m_guard = 0;
    std::size_t m_step = 0;
};

// Jumps of a simulated trim over d mm: at least the machine's trim count,
// more when a jump would exceed the longest step.
int TrimJumpCount(double d, const OutputMachinePart& m, int jumpsForCut) {
    int n = std::max(jumpsForCut, 1);
    if (d / n < m.dMaxStepWork) return n;
    double q = m.dJumpStepWork > 0.0 ? std::trunc(d / m.dJumpStepWork) : 1.0;
    if (q < 1.0) q = 1.0;
    if (d / q > m.dMaxStepWork) q += 1.0;
    n = q > double(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(q);
    return std::max(n, jumpsForCut);
}

// Records written from a to b at k / n for k = first .. last.
void WriteSteps(Output& out, const StitchRecord& model, const StitchRecord& a, const POINT& b, int n, int first,
                int last) {
    for (int k = first; k <= last; ++k) {
        StitchRecord r = model;
        const POINT at = k == n ? b : InterpolatePoint(a.x, a.y, b.x, b.y, double(k) / n);
        r.x = at.x;
        r.y = at.y;
        out.Put(r);
    }
}

StitchRecord LinkRecord(const StitchRecord& from, const StitchRecord& towards, BYTE kind, BYTE code) {
    StitchRecord r = from;
    r.kind = kind;
    r.code = code;
    r.flags = static_cast<BYTE>((from.flags | kGenerated) & ~kSelectedObject);
    r.flags |= static_cast<BYTE>(towards.flags & kSelectedObject);
    return r;
}

struct CompileRun {
    CDrawingDoc& doc;
    OutputParams& params;
    CMemArena& arena;
    const CompactedRecords& in;
    Output& out;
    bool trimsAllowed;
    int jumpsForCut;

    const OutputMachinePart& M() const { return params.machine; }
    double Mm(const StitchRecord& a, const POINT& b) const {
        return PointToPointDistance(a.x, a.y, b.x, b.y) * M().dPrecision;
    }
    // Longer than one step, compared in machine units.
    bool BeyondMaxStep(const POINT& a, const POINT& b) const {
        const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
        return dx * dx + dy * dy > MaxStepSquaredUnits(M(), M().dPrecision);
    }
    void SimulatedTrim(const StitchRecord& from, const StitchRecord& towards, const POINT& to) {
        const int n = TrimJumpCount(Mm(from, to), M(), jumpsForCut);
        CheckRoom(n);
        WriteSteps(out, LinkRecord(from, towards, kKindJump, kNoCode), from, to, n, 1, n);
    }
    void CheckRoom(double n) const { out.Reserve(n); }
    void Link(const StitchRecord& L, const StitchRecord& N, const LinkLineParams& link);
    void PlainLink(const StitchRecord& L, const StitchRecord& N, const LinkLineParams& link, double d, bool extra);
};

void CompileRun::PlainLink(const StitchRecord& L, const StitchRecord& N, const LinkLineParams& link, double d,
                           bool extra) {
    if (!BeyondMaxStep(POINT{L.x, L.y}, POINT{N.x, N.y})) return;
    double q = std::trunc(d / std::max(link.LinkStep, kMinLinkStep));
    if (q > 0 && d / q > M().dMaxStepWork) q += 1.0;
    CheckRoom(q);
    const int m = static_cast<int>(q);
    if (m < 2) return;
    const bool jumps = StitchRecord::IsJump(N) || link.LinkMode == 1;
    const POINT to{N.x, N.y};
    WriteSteps(out, LinkRecord(L, N, jumps ? kKindJump : kKindStitch, kNoCode), L, to, m, 1, m - 1);
    // A run long enough to be read as a trim ends on the target itself.
    if (extra && ((StitchRecord::IsJump(N) && m >= jumpsForCut) || (jumps && m - 1 >= jumpsForCut)))
        WriteSteps(out, LinkRecord(L, N, kKindJump, kNoCode), L, to, m, m, m);
}

void CompileRun::Link(const StitchRecord& L, const StitchRecord& N, const LinkLineParams& link) {
    const POINT to{N.x, N.y};
    const double d = Mm(L, to);
    const bool byLength = link.CutMode == 1 || (link.CutMode == 2 && d >= link.CutLength);
    if (M().nType == kMachineEmbroidery) {
        const bool colour = g_bCutLinkLineWhenChgColor && (N.value != L.value || StitchRecord::IsColorChange(L));
        if ((colour || byLength) && trimsAllowed) {
            SimulatedTrim(L, N, to);
            return;
        }
        PlainLink(L, N, link, d, true);
        return;
    }
    if (!byLength) {
        PlainLink(L, N, link, d, false);
        return;
    }
    out.Put(LinkRecord(L, N, kKindCode, kCodeUpperTrim));
    if (d > 0.0) {
        double q = std::trunc(d / std::max(link.LinkStep, kMinLinkStep));
        if (q > 0 && d / q > M().dMaxStepWork) q += 1.0;
        if (q < 1.0) q = 1.0;
        CheckRoom(q);
        const int m = static_cast<int>(q);
        WriteSteps(out, LinkRecord(L, N, kKindJump, kNoCode), L, to, m, 1, m);
    }
    StitchRecord trim = LinkRecord(L, N, kKindCode, kCodeTrim);
    trim.x = N.x;
    trim.y = N.y;
    out.Put(trim);
}

// Steps 9 and 10: the start record(s) and the approach to the first record.
bool WriteStart(CompileRun& run, int e, const POINT& S) {
    const OutputMachinePart& m = run.M();
    // Copies: the output is written over the input records read.
    const StitchRecord E = run.in.records[e];
    const bool away = m.bStartPoint && !SamePlace(E, S);
    StitchRecord T = E;
    auto moveToStart = [&] {
        T.x = S.x;
        T.y = S.y;
        T.flags = static_cast<BYTE>(T.flags & ~(kGenerated | kSelectedObject));
    };
    if (m.nType == kMachineEmbroidery) {
        T.kind = kKindCode;
        T.code = (away || StitchRecord::IsJump(E)) ? kCodeEmptyJump : kCodeEmptyStitch;
        if (away) moveToStart();
        const int copies = run.params.embroidery.bPaperTape ? kPaperTapeStarts : 1;
        for (int i = 0; i < copies; ++i) run.out.Put(T);
    } else if (m.nType == kMachineSchiffli || m.nType == kMachineQuilting) {
        if (away) moveToStart();
        for (int i = 0; i < e; ++i) {
            run.out.Guard(i);
            const StitchRecord r = run.in.records[i];
            if (!StitchRecord::IsCodeOrArrangement(r)) continue;
            StitchRecord c = r;
            c.value = T.value;
            c.x = T.x;
            c.y = T.y;
            if (StitchRecord::IsTrim(r)) {
                if (!run.trimsAllowed) continue;
                StitchRecord j = c;
                j.kind = kKindJump;
                j.code = kNoCode;
                j.flags = kGenerated;
                for (int k = 0; k < run.jumpsForCut; ++k) run.out.Put(j);
                continue;
            }
            run.out.Put(c);
        }
        run.out.Put(T);
    } else {
        return false;
    }
    if (away) {
        const double d = PointToPointDistance(S.x, S.y, E.x, E.y) * m.dPrecision;
        if (run.BeyondMaxStep(S, POINT{E.x, E.y}) && m.dJumpStepWork > 0.0) {
            double q = std::trunc(d / m.dJumpStepWork);
            if (q > 0 && d / q > m.dMaxStepWork) q += 1.0;
            run.CheckRoom(q);
            const int n = static_cast<int>(q);
            StitchRecord j = E;
            j.kind = kKindJump;
            j.code = kNoCode;
            j.flags = static_cast<BYTE>(j.flags & ~(kGenerated | kSelectedObject));
            StitchRecord from = E;
            from.x = S.x;
            from.y = S.y;
            if (n > 1) WriteSteps(run.out, j, from, POINT{E.x, E.y}, n, 1, n - 1);
        }
        StitchRecord first = E;
        first.flags = static_cast<BYTE>(first.flags & ~kGenerated);
        run.out.Put(first);
    } else if (m.bRawOutput && StitchRecord::IsStitch(E)) {
        StitchRecord first = E;
        first.flags = static_cast<BYTE>(first.flags & ~kGenerated);
        run.out.Put(first);
    }
    return true;
}

// Step 11: every record after the first plain one, with the links.
void WalkRecords(CompileRun& run, int e) {
    const CompactedRecords& in = run.in;
    const OutputMachinePart& m = run.M();
    int block = in.BlockOf(e, 0);
    for (int i = e + 1; i < in.count; ++i) {
        // The output may be written over the input before record i, and
        // move the rest: the records read are copies.
        run.out.Guard(i);
        const StitchRecord R = in.records[i];
        if (StitchRecord::IsSectionStart(R)) {
            block = in.BlockOf(i, block);
            const auto* link = static_cast<const LinkLineParams*>(GetObjectPart(in.OwnerOf(block), kPartLinkLine));
            if (link) {
                const int n = FirstPlainRecord(in.records, i, in.count - 1);
                if (n >= 0) {
                    const StitchRecord target = in.records[n];
                    run.Link(*run.out.Last(), target, *link);
                }
            }
        }
        // By reference: a copy would read back the whole record just written,
        // before its stores can hand it on, for every record of the design.
        // Nothing below changes a written record.
        const StitchRecord& L = *run.out.Last();
        if (StitchRecord::IsTrim(R) && run.trimsAllowed && !m.bRawOutput && m.nType == kMachineEmbroidery) {
            const int n = FirstPlainRecord(in.records, i, in.count - 1);
            const StitchRecord towards = n >= 0 ? in.records[n] : L;
            run.SimulatedTrim(L, towards, POINT{towards.x, towards.y});
            continue;
        }
        if (StitchRecord::IsColorChange(R) &&
            ((i + 1 < in.count && StitchRecord::IsColorChange(in.records[i + 1])) || R.value == L.value))
            continue;
        StitchRecord c = R;
        if (!StitchRecord::IsPlain(c)) {
            c.x = L.x;
            c.y = L.y;
        }
        run.out.Put(c);
    }
}

bool IsBorerOrSequinCode(const StitchRecord& r) {
    return r.kind == kKindCode && r.code >= 13 && r.code <= 16;
}

StitchRecord AtLast(const StitchRecord& last, BYTE kind, BYTE code, BYTE value, BYTE flags) {
    StitchRecord r;
    StitchRecord::Init(r, kind, code, value);
    r.flags = flags;
    r.x = last.x;
    r.y = last.y;
    return r;
}

StitchRecord* Compile(CDrawingDoc& doc, int* count, OutputParams* params, CMemArena* arena, int* sequins) {
    // Every record pass below is a long loop, reached after Qt has drawn.
    stitchora::ClearUpperVectorState();
    *count = 0;
    if (sequins) std::fill(sequins, sequins + 6, 0);
    OutputMachinePart& m = params->machine;
    if (!params->ApplyDefaults()) return nullptr;
    StitchRecord* const outputStart = static_cast<StitchRecord*>(arena->Alloc(kLeadRecords, sizeof(StitchRecord)));
    int blocks = 0, records = 0;
    CompiledSection* first = GetFileTypeCategory(m.nDataFormat, nullptr, nullptr) == kCategoryPath
                                 ? doc.CollectPathBlocks(arena, params, &blocks, &records, 1)
                                 : doc.CollectStitchBlocks(arena, params, &blocks, &records, 1);
    if (!first || blocks == 0 || records == 0) return nullptr;
    CompactedRecords in = CompactBlocks(first, blocks, records, *arena);
    const int e = FirstPlainRecord(in.records, 0, in.count - 1);
    if (e < 0) return nullptr;
    // The extent places only an aligned or automatic start and the tail
    // link: without them its walk over every record is left out.
    RECT extent{0, 0, 0, 0};
    if (params->embroidery.bStartAutoLink || m.nStartAlign || m.bTailAutoLink)
        CDrawingDoc::GetRecordsExtent(in.records, in.count, m.nFormatCategory, &extent);
    if (params->embroidery.bStartAutoLink) {
        m.bStartPoint = 1;
        m.nStartAlign = 9;
        m.ptStart = {(extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2};
    }
    POINT S;
    if (m.nStartAlign) {
        CDrawingDoc::ComputeOutputOrigin(*params, extent);
        S = m.ptStart;
    } else {
        S = DesignToUnitsXY(m.ptStart.x, m.ptStart.y, m.dPrecision);
    }

    Output out(*arena, outputStart, in);
    const bool trimsAllowed = !NeedlePoint(kKindCode, kCodeTrim).IsHiddenForMachine(params);
    CompileRun run{doc, *params, *arena, in, out, trimsAllowed, params->embroidery.nJumpNumForCut};
    if (!WriteStart(run, e, S)) return nullptr;
    WalkRecords(run, e);
    if (out.Count() == 0) return nullptr;
    if (!m.bRawOutput && m.nDataFormat != kFileDST)
        while (out.Count() > 0 && IsBorerOrSequinCode(*out.Last())) out.DropLast();
    if (out.Count() < 2) return nullptr;

    // The result stands where the collected data began.
    int n = out.Count();
    StitchRecord* result = out.Start();
    arena->SetTop(result + n);

    const RecordCensus census = RunCleanUpPasses(result, &n, *arena, *params, sequins);
    if (n < 1) return nullptr;

    int colours = 0;
    for (int v = 0; v < kColours; ++v)
        if (census.values[static_cast<size_t>(v)]) ++colours;

    const bool tail = doc.AppendTailLink(result, &n, arena, params, &extent) != 0;
    bool colourBack = false;
    if (m.nType == kMachineEmbroidery) {
        const StitchRecord last = result[n - 1];
        if (params->embroidery.bAddChgColorAtTail && colours >= 2 && last.value != result[0].value) {
            *static_cast<StitchRecord*>(arena->Alloc(1, sizeof(StitchRecord))) =
                AtLast(last, kKindCode, kCodeColourChange, result[0].value, kGenerated);
            ++n;
            colourBack = true;
        }
        const StitchRecord end = result[n - 1];
        if (trimsAllowed && params->embroidery.bAddCutAtTail && !tail && !colourBack)
            for (int k = 0; k < run.jumpsForCut; ++k, ++n)
                *static_cast<StitchRecord*>(arena->Alloc(1, sizeof(StitchRecord))) =
                    AtLast(end, kKindJump, kNoCode, end.value, kGenerated);
        *static_cast<StitchRecord*>(arena->Alloc(1, sizeof(StitchRecord))) =
            AtLast(result[n - 1], kKindCode, kCodeEnd, result[n - 1].value, kGenerated);
        ++n;
        if (trimsAllowed) {
            ThinJumpRuns(result, &n, *arena, *params);
            TidyGeneratedTrims(result, &n, *arena, *params);
        }
    }
    *count = n;
    return result;
}

}  // namespace

StitchRecord* CDrawingDoc::CompileStitches(int* count, OutputParams* params, CMemArena* arena) {
    return Compile(*this, count, params, arena, nullptr);
}

StitchRecord* CDrawingDoc::CompileStitchesCounted(int* count, OutputParams* params, int sequins[6],
                                                  CMemArena* arena) {
    return Compile(*this, count, params, arena, sequins);
}

int CDrawingDoc::AppendTailLink(StitchRecord* records, int* count, CMemArena* arena, OutputParams* params,
                                const RECT* extent) {
    const OutputMachinePart& m = params->machine;
    if (!m.bTailAutoLink || !records || *count < 1) return 0;
    const StitchRecord last = records[*count - 1];
    const int cx = (extent->left + extent->right) / 2;
    const int cy = (extent->top + extent->bottom) / 2;
    POINT P;
    if (m.nTailAutoLinkType == 1) {
        P = {records[0].x, records[0].y};
    } else if (m.nTailAutoLinkType == 0) {
        switch (m.nTailCenterType) {
        case 5: P = {cx, last.y}; break;
        case 6: P = {last.x, cy}; break;
        case 7: P = {cx, cy}; break;
        default: return 0;
        }
    } else {
        return 0;
    }
    const double d = PointToPointDistance(last.x, last.y, P.x, P.y) * m.dPrecision;
    const int n = TrimJumpCount(d, m, params->embroidery.nJumpNumForCut);
    if (double(n) * sizeof(StitchRecord) > double(arena->GetFreeSize()))
        arena->Exhausted(1, static_cast<std::uint64_t>(n) * sizeof(StitchRecord));
    for (int k = 1; k <= n; ++k) {
        StitchRecord r = last;
        r.kind = kKindJump;
        r.code = kNoCode;
        r.flags = k < n ? kGenerated : 0;
        const POINT at = k == n ? P : InterpolatePoint(last.x, last.y, P.x, P.y, double(k) / n);
        r.x = at.x;
        r.y = at.y;
        *static_cast<StitchRecord*>(arena->Alloc(1, sizeof(StitchRecord))) = r;
        ++*count;
    }
    return 1;
}
