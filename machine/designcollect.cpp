// Gathering the output records of a whole design: one section per object in
// layer and list order, packed into one flat array with its block tables,
// and the extent of such records.
#include <cstring>
#include <memory>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "geometry/distance.h"
#include "machine/designcompile.h"
#include "machine/outputparams.h"
#include "machine/pathwalk.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "stitch/compile.h"

namespace {

// Compared both with what GetFileTypeCategory returns and with the format category handed to
// GetRecordsExtent; it selects outline handling instead of stitch handling.
constexpr int kCategoryPath = 10;
constexpr int kCategoryStitch = 0;
constexpr size_t kCurveScratchBytes = 1 << 20;

// Threads the most recently written section through the calls. An object for which fn returns null
// leaves last as it was, so the next object still receives the section before the gap.
template <class Fn>
CompiledSection* ExportObjects(const CObList& objects, CompiledSection* last, Fn&& fn) {
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (CompiledSection* written = fn(objects.GetNext(pos), last)) last = written;
    return last;
}

// Sections lie back to back, each a header followed by count records, so the next header is found
// from this one's count. The result is a real section only while another one follows.
CompiledSection* SectionAfter(CompiledSection* s) {
    return reinterpret_cast<CompiledSection*>(s->Records() + s->count);
}

// Widens the extent by the flattened outline of the marker records
// [from, to): control points shape the curve but lie off it.
void UniteOutline(const StitchRecord* records, int from, int to, RECT& extent, std::unique_ptr<BYTE[]>& scratch) {
    CCurve curve;
    // Marker kinds count down from 254: kind 254 becomes node type 0 and kind 250 becomes type 4.
    for (int i = from; i < to; ++i)
        curve.m_nodes.AddTail(CurveNode(records[i].x, records[i].y, BYTE(254 - records[i].kind), 0));
    // The caller holds the buffer, so it is allocated at the first outline met and reused for the
    // later ones; records without markers never pay for it.
    if (!scratch) scratch.reset(new BYTE[kCurveScratchBytes]);
    const RECT r = curve.RecalcGeometry(TRUE, scratch.get(), static_cast<int>(kCurveScratchBytes));
    UnionBoundsRect(extent, r);
}

bool IsNodeMarker(const StitchRecord& r) { return StitchRecord::IsPlain(r) && r.kind >= 250; }

}  // namespace

// The owner is kept as two 32-bit words per block. They are put back into an otherwise empty
// section so that GetOwner does the decoding. A block out of range gives null.
CObject* CompactedRecords::OwnerOf(int block) const {
    if (block < 0 || block >= blocks) return nullptr;
    CompiledSection s{};
    s.ownerWords[0] = owners[2 * block];
    s.ownerWords[1] = owners[2 * block + 1];
    return static_cast<CObject*>(s.GetOwner());
}

// Scans forward from a hint, so from must not lie beyond the wanted block: the search never goes
// back. With starts {0, 5, 9} and two blocks, record 4 is in block 0 and record 5 in block 1.
// Where empty blocks share a start the last of them wins, and an index past the end gives the last
// block.
int CompactedRecords::BlockOf(int i, int from) const {
    int b = from < 0 ? 0 : from;
    while (b + 1 < blocks && starts[b + 1] <= i) ++b;
    return b;
}

// Squeezes the headers out in place: the records slide down to where the first section began,
// followed by the owner table and the start table. The sections can't be walked afterwards, as
// their headers are overwritten. Two sections of 3 and 4 records become 7 records in a row with
// starts {0, 3, 7}.
CompactedRecords CompactBlocks(CompiledSection* first, int blocks, int records, CMemArena& arena) {
    CompactedRecords c;
    auto* owners = static_cast<std::uint32_t*>(arena.Alloc(static_cast<size_t>(blocks), 2 * sizeof(std::uint32_t)));
    auto* starts = static_cast<std::int32_t*>(arena.Alloc(static_cast<size_t>(blocks) + 1, sizeof(std::int32_t)));
    auto* out = reinterpret_cast<StitchRecord*>(first);
    CompiledSection* s = first;
    int total = 0;
    // Ends as soon as all the records are gathered, so empty sections at the tail get no entry in
    // the tables.
    for (int b = 0; b < blocks && total < records; ++b) {
        const int n = s->count;
        // The next header's address and the owner words must be read before the move, since the
        // records slide down over this section's own header.
        CompiledSection* next = SectionAfter(s);
        owners[2 * b] = s->ownerWords[0];
        owners[2 * b + 1] = s->ownerWords[1];
        starts[b] = total;
        std::memmove(out + total, s->Records(), static_cast<size_t>(n) * sizeof(StitchRecord));
        total += n;
        s = next;
        c.blocks = b + 1;
    }
    // The closing entry lets block b span starts[b] to starts[b + 1], the last block included.
    starts[c.blocks] = total;
    char* tables = reinterpret_cast<char*>(out + total);
    const size_t ownerBytes = static_cast<size_t>(c.blocks) * 2 * sizeof(std::uint32_t);
    // Owners go first: their table was allocated below the starts, so moving it down can't
    // overwrite starts still to be copied. Source and target may overlap, hence memmove.
    std::memmove(tables, owners, ownerBytes);
    std::memmove(tables + ownerBytes, starts, (static_cast<size_t>(c.blocks) + 1) * sizeof(std::int32_t));
    // Gives back the room of the headers and the temporary tables. Records, owners and starts now
    // form one stretch ending at the arena top, which Output::MakeRoom relies on when it shifts
    // all three by the same number of bytes.
    arena.SetTop(tables + ownerBytes + (static_cast<size_t>(c.blocks) + 1) * sizeof(std::int32_t));
    c.records = out;
    c.count = total;
    c.owners = reinterpret_cast<const std::uint32_t*>(tables);
    c.starts = reinterpret_cast<const std::int32_t*>(tables + ownerBytes);
    return c;
}

CompiledSection* CLayer::ExportStitches(CMemArena& arena, const OutputParams& out, int* blocks, int* records,
                                        CompiledSection* last, int convert) const {
    return ExportObjects(m_objects, last, [&](CObject* obj, CompiledSection* k) {
        return AppendObjectStitchRecords(obj, arena, out, blocks, records, k, convert);
    });
}

CompiledSection* CLayer::ExportPath(CMemArena& arena, const OutputParams& out, int* blocks, int* records,
                                    CompiledSection* last, int convert) const {
    return ExportObjects(m_objects, last, [&](CObject* obj, CompiledSection* k) {
        return AppendObjectOutputRecords(obj, arena, out, blocks, records, k, convert);
    });
}

namespace {

// Returns null only for an empty layer list. With layers that wrote nothing the result is non-null
// but the counts are zero, so callers test the counts as well.
template <class Export>
CompiledSection* CollectBlocks(const CObList& layers, CMemArena* arena, int* blockCount, int* recordCount,
                               Export&& exportLayer) {
    *blockCount = 0;
    *recordCount = 0;
    if (layers.IsEmpty()) return nullptr;
    // Taken before anything is exported, because the first section is expected to begin at the
    // current top.
    auto* start = static_cast<CompiledSection*>(arena->GetTop());
    CompiledSection* last = nullptr;
    // The last section carries over from layer to layer, so the first object of a layer is
    // exported knowing the section that ended the previous one.
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        last = exportLayer(static_cast<const CLayer*>(layers.GetNext(pos)), last);
    if (*blockCount > 0) CDrawingDoc::SpreadFirstPosition(start, *blockCount, *recordCount);
    return start;
}

}  // namespace

CompiledSection* CDrawingDoc::CollectStitchBlocks(CMemArena* arena, OutputParams* params, int* blockCount,
                                                  int* recordCount, int convert) {
    return CollectBlocks(m_layers, arena, blockCount, recordCount, [&](const CLayer* layer, CompiledSection* last) {
        return layer->ExportStitches(*arena, *params, blockCount, recordCount, last, convert);
    });
}

CompiledSection* CDrawingDoc::CollectPathBlocks(CMemArena* arena, OutputParams* params, int* blockCount,
                                                int* recordCount, int convert) {
    return CollectBlocks(m_layers, arena, blockCount, recordCount, [&](const CLayer* layer, CompiledSection* last) {
        return layer->ExportPath(*arena, *params, blockCount, recordCount, last, convert);
    });
}

// Copies the position of the design's first plain record to every record before it, across section
// borders. If the first section has 3 records, none plain, and the second has its first plain one
// at index 2, then 3 + 2 = 5 records are moved. Returns 1 if there were such records, otherwise 0.
int CDrawingDoc::SpreadFirstPosition(CompiledSection* first, int blockCount, int recordCount) {
    CompiledSection* s = first;
    for (int b = 0, seen = 0; b < blockCount && seen < recordCount; ++b, s = SectionAfter(s)) {
        seen += s->count;
        StitchRecord* r = s->Records();
        const int p = FirstPlainRecord(r, 0, s->count - 1);
        if (p < 0) continue;
        int moved = 0;
        // The sections before s hold no plain record, or the search would have ended there, so
        // they can be overwritten whole.
        for (CompiledSection* e = first; e != s; e = SectionAfter(e))
            for (int i = 0; i < e->count; ++i, ++moved) {
                e->Records()[i].x = r[p].x;
                e->Records()[i].y = r[p].y;
            }
        for (int i = 0; i < p; ++i, ++moved) {
            r[i].x = r[p].x;
            r[i].y = r[p].y;
        }
        return moved > 0 ? 1 : 0;
    }
    return 0;
}

// The extent is seeded from the first record with a usable position, so the origin isn't drawn in
// by accident. It stays all zero when there is no such record, and a single point for categories
// other than stitch and path.
void CDrawingDoc::GetRecordsExtent(const StitchRecord* records, int count, int category, RECT* extent) {
    *extent = {0, 0, 0, 0};
    int i = 0;
    for (; i < count; ++i) {
        const StitchRecord& r = records[i];
        if (StitchRecord::IsPlain(r) || StitchRecord::IsFunctionCode(r, 1) || StitchRecord::IsFunctionCode(r, 2))
            break;
    }
    if (i >= count) return;
    *extent = {records[i].x, records[i].y, records[i].x, records[i].y};
    if (category != kCategoryStitch && category != kCategoryPath) return;
    std::unique_ptr<BYTE[]> scratch;
    while (i < count) {
        const StitchRecord& r = records[i];
        if (category == kCategoryPath && IsNodeMarker(r)) {
            // One outline: the node markers of one section in a row.
            int end = i + 1;
            while (end < count && IsNodeMarker(records[end]) && !StitchRecord::IsSectionStart(records[end])) ++end;
            UniteOutline(records, i, end, *extent, scratch);
            i = end;
            continue;
        }
        if (StitchRecord::IsPlain(r)) ExtendRectByPoint(*extent, r.x, r.y);
        ++i;
    }
}

// Adds to colourLengths without clearing it, so the caller sets the starting values; it may be
// null.
double CDrawingDoc::SumOutlineLengths(const StitchRecord* records, int count, double* colourLengths, int colours) {
    double total = 0.0;
    // The records may lie in the shared work buffer: the curves are
    // flattened in a buffer of their own.
    std::unique_ptr<BYTE[]> scratch;
    int i = 0;
    while (i < count) {
        if (!IsNodeMarker(records[i])) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && IsNodeMarker(records[end]) && !StitchRecord::IsSectionStart(records[end])) ++end;
        CCurve curve;
        for (int k = i; k < end; ++k)
            curve.m_nodes.AddTail(CurveNode(records[k].x, records[k].y, BYTE(254 - records[k].kind), 0));
        if (!scratch) scratch.reset(new BYTE[kCurveScratchBytes]);
        const double length = CurveNodesLength(&curve.m_nodes, m_CurveTol, curve.m_bClosed, scratch.get(),
                                               static_cast<int>(kCurveScratchBytes));
        if (length > 0.0) {
            total += length;
            // The whole outline counts for the colour of its first marker. A colour outside the
            // table still counts in the total.
            const int colour = records[i].value;
            if (colourLengths && colour >= 0 && colour < colours) colourLengths[colour] += length;
        }
        i = end;
    }
    return total;
}

// Changes params as well as collecting: the start point is resolved and written back. The records
// returned lie in the arena, and both counts stay zero whenever the result is null.
StitchRecord* CDrawingDoc::CompilePathRecords(int* count, OutputParams* params, CMemArena* arena, int* blockCount) {
    *count = 0;
    *blockCount = 0;
    OutputMachinePart& m = params->machine;
    if (!params->ApplyDefaults()) return nullptr;
    int blocks = 0, records = 0;
    CompiledSection* first = GetFileTypeCategory(m.nDataFormat, nullptr, nullptr) == kCategoryPath
                                 ? CollectPathBlocks(arena, params, &blocks, &records, 1)
                                 : CollectStitchBlocks(arena, params, &blocks, &records, 1);
    if (!first || blocks == 0 || records == 0) return nullptr;
    const CompactedRecords c = CompactBlocks(first, blocks, records, *arena);
    const int f = FirstPlainRecord(c.records, 0, c.count - 1);
    if (f < 0) return nullptr;
    RECT extent;
    GetRecordsExtent(c.records, c.count, m.nFormatCategory, &extent);
    POINT s;
    if (m.nStartAlign) {
        ComputeOutputOrigin(*params, extent);
        s = m.ptStart;
    } else {
        s = DesignToUnitsXY(m.ptStart.x, m.ptStart.y, m.dPrecision);
    }
    // A start point is kept only if it differs from the first plain record. With both at (100,
    // 200) there is nothing to travel, so the flag and the point are cleared.
    if (m.bStartPoint && (s.x != c.records[f].x || s.y != c.records[f].y)) {
        m.ptStart = s;
    } else {
        m.bStartPoint = 0;
        m.ptStart = {0, 0};
    }
    *count = c.count;
    *blockCount = c.blocks;
    return c.records;
}

// Works inside the caller's buffer, so the records returned last only as long as that buffer does.
StitchRecord* CDrawingDoc::CollectSimulationRecords(void* buffer, int size, int* count) {
    *count = 0;
    if (!buffer || size <= 0) return nullptr;
    // The picture shows stitches; path formats are looked at as embroidery.
    const OutputParamsKeeper keep(m_output);
    const int category = GetFileTypeCategory(m_output.machine.nDataFormat, nullptr, nullptr);
    if (category == -1) return nullptr;
    // Must come before ApplyDefaults and the collecting, which then see a stitch format;
    // CollectStitchBlocks is therefore used without a choice of category.
    if (category == kCategoryPath) SetOutputMachine(kMachineEmbroidery, kFileDST, -1.0);
    m_output.machine.ValidateFormat();
    // A CMemArenaJump thrown by any step in here becomes a null result with a zero count, not an
    // exception for the caller.
    try {
        CMemArena arena;
        arena.Init(buffer, static_cast<size_t>(size));
        if (!m_output.ApplyDefaults()) return nullptr;
        int blocks = 0, records = 0;
        CompiledSection* first = CollectStitchBlocks(&arena, &m_output, &blocks, &records, 0);
        if (!first || blocks == 0 || records == 0) return nullptr;
        const CompactedRecords c = CompactBlocks(first, blocks, records, arena);
        *count = c.count;
        return c.records;
    } catch (const CMemArenaJump&) {
        *count = 0;
        return nullptr;
    }
}
