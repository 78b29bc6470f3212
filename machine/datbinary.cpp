// The binary form of DAT files: stitch runs of uint16 point pairs in 0.1 mm,
// each opened by 00 FF 00 FF, the file ended by FF FF FF FF. Read as tapes.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/units.h"
#include "machine/pathfiles.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr BYTE kRunMarker[4] = {0x00, 0xFF, 0x00, 0xFF};
constexpr BYTE kEndMarker[4] = {0xFF, 0xFF, 0xFF, 0xFF};
constexpr double kDatUnit = 0.1;
constexpr int kMaxBinaryCoordinate = 0xFFFF;
constexpr size_t kReadChunk = 1 << 16;

void FlushTape(std::vector<POINT>& points, CObList& layers) {
    if (points.size() >= 2) {
        auto* tape = new CTape;
        auto* block = new CNeedleStitch;
        block->SetAttr(0);
        for (const POINT& p : points) {
            NeedlePoint np(kPointStitch, kCodeNone);
            np.x = p.x, np.y = p.y;
            block->Points().AddTail(np);
        }
        tape->m_stitch.Blocks().AddTail(block);
        tape->UpdateBounds(0);
        AddToPathLayer(layers, 0, tape);
    }
    points.clear();
}

}  // namespace

int DatBinarySink::WriteLines(const EnginePoint* pts, int n) {
    if (n < 2) return 0;
    m_bytes.insert(m_bytes.end(), std::begin(kRunMarker), std::end(kRunMarker));
    for (int i = 0; i < n; ++i) {
        const int x = pts[i].x, y = pts[i].y;
        if (x < 0 || y < 0 || x > kMaxBinaryCoordinate || y > kMaxBinaryCoordinate) m_bRangeError = true;
        m_bytes.insert(m_bytes.end(), {BYTE(x), BYTE(x >> 8), BYTE(y), BYTE(y >> 8)});
        TrackStart(x, y);
        TrackEnd(x, y);
    }
    return 1;
}

int DatBinarySink::WriteElement(const EnginePoint* pts, int n, void* scratch, int size) {
    if (n < 2) return 0;
    if (pts[1].code == kPathLine) return WriteLines(pts, n);
    if (pts[1].code > kPathControlB) return 0;
    // Arcs too go to the machine as their flattened points.
    return FlattenAllInto(*this, pts, n, scratch, size);
}

void DatBinarySink::OnLeadRecord(const StitchRecord& rec, bool) {
    if (rec.kind != 1) return;
    TrackStart(m_bWritten ? m_last.x : rec.x, m_bWritten ? m_last.y : rec.y);
    TrackEnd(rec.x, rec.y);
}

int DatBinarySink::WriteStream(CFile& file, StitchRecord* recs, int count, OutputParams* params) {
    ResetTrack();
    m_bytes.clear();
    m_bRangeError = false;
    if (!recs || count < 2 || !DatFile::CheckOutputParams(params)) return 0;
    int minX = recs[0].x, maxY = recs[0].y;
    for (int i = 1; i < count; ++i) minX = std::min(minX, recs[i].x), maxY = std::max(maxY, recs[i].y);
    for (int i = 0; i < count; ++i) {
        const long long x = static_cast<long long>(recs[i].x) - minX;
        const long long y = static_cast<long long>(maxY) - recs[i].y;
        if (x > kMaxBinaryCoordinate || y > kMaxBinaryCoordinate) return 0;
    }
    for (int i = 0; i < count; ++i) recs[i].x -= minX, recs[i].y = maxY - recs[i].y;
    std::unique_ptr<BYTE[]> scratch(new BYTE[kPathScratchBytes]);
    ForEachPathRun(recs, count, [&](int first, int last) {
        if (const int i = FirstPlainRecord(recs, first, last); m_bWritten && i >= 0) TrackEnd(recs[i].x, recs[i].y);
        WritePathBody(*this, recs + first, last - first + 1, scratch.get(), kPathScratchBytes);
    });
    if (m_bHasFirst) m_bytes.insert(m_bytes.end(), std::begin(kEndMarker), std::end(kEndMarker));
    if (m_bRangeError) return 0;
    if (!m_bytes.empty()) file.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
    return 1;
}

int ReadBinaryDat(CFile& file, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    PathReadList read;
    std::vector<POINT> points;
    std::vector<BYTE> chunk(kReadChunk);
    bool ended = false;
    while (!ended) {
        const UINT got = file.Read(chunk.data(), static_cast<UINT>(chunk.size()));
        for (UINT i = 0; i + 4 <= got; i += 4) {
            const BYTE* u = &chunk[i];
            if (!std::memcmp(u, kEndMarker, 4)) {
                ended = true;
                break;
            }
            if (!std::memcmp(u, kRunMarker, 4)) {
                FlushTape(points, read.layers);
                continue;
            }
            const int x = u[0] | u[1] << 8, y = u[2] | u[3] << 8;
            const CPoint p = UnitsToDesignXY(x, -y, kDatUnit);
            points.push_back({p.x, p.y});
        }
        if (got < chunk.size()) break;
    }
    FlushTape(points, read.layers);
    read.HandTo(layers, extent);
    return 1;
}
