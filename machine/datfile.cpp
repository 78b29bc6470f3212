#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "objects/shapes/circle.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr int kDatFormat = 2001;
constexpr double kDatUnit = 0.1;
constexpr double kPrecisionTolerance = 0.0001;
constexpr int kFieldCount = 9;
constexpr size_t kMinLineLength = 17;
constexpr size_t kMaxLineLength = 1023;
constexpr size_t kTextFlushBytes = 1 << 16;
constexpr const char* kLineEnd = "\r\n";

bool FitsInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

}  // namespace

int DatFile::CheckOutputParams(const OutputParams* params) {
    if (!params) return 1;
    return params->machine.nDataFormat == kDatFormat && params->quilting.nRowNum >= 1 &&
                   std::fabs(params->machine.dPrecision - kDatUnit) <= kPrecisionTolerance
               ? 1
               : 0;
}

void DatFile::Line(int kind, int x1, int y1, int x2, int y2, int a, int b, int c) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d %d 300%s", kind, x1, y1, x2, y2, a, b, c, kLineEnd);
    m_text += buf;
}

int DatFile::WriteLines(const EnginePoint* pts, int n) {
    if (n < 2) return 0;
    TrackStart(pts[0].x, pts[0].y);
    TrackEnd(pts[0].x, pts[0].y);
    for (int i = 0; i + 1 < n; ++i) {
        Line(kLine, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 0, 0, 0);
        TrackEnd(pts[i + 1].x, pts[i + 1].y);
    }
    return 1;
}

int DatFile::WriteArc(const EnginePoint* pts) {
    const EnginePoint &s = pts[0], &m = pts[1], &e = pts[2];
    DPoint c{};
    double r = 0;
    int kind = kLine, a = 0, b = 0, sense = 0;
    if (ArcCentre3(DPoint{double(s.x), double(s.y)}, DPoint{double(m.x), double(m.y)}, DPoint{double(e.x), double(e.y)},
                   c, r)) {
        const int turn = Arc3PointParams(s.x, s.y, m.x, m.y, e.x, e.y);
        if (turn >= 0) {
            const CPoint rc = RoundPoint(c.x, c.y);
            kind = kArc, a = rc.x, b = rc.y, sense = turn;
        }
    }
    Line(kind, s.x, s.y, e.x, e.y, a, b, sense);
    TrackStart(s.x, s.y);
    TrackEnd(s.x, s.y);
    TrackEnd(e.x, e.y);
    return 1;
}

void DatFile::WriteJump(int x, int y) {
    const POINT from = m_bWritten ? m_last : POINT{x, y};
    Line(kJump, from.x, from.y, x, y, 0, 0, 0);
    TrackStart(from.x, from.y);
    TrackEnd(from.x, from.y);
    TrackEnd(x, y);
}

void DatFile::OnLeadRecord(const StitchRecord& rec, bool) {
    if (rec.kind == 1) WriteJump(rec.x, rec.y);
}

int DatFile::WriteStream(CFile& file, StitchRecord* recs, int count, OutputParams* params) {
    Clear();
    m_text.clear();
    if (!recs || count < 2 || !CheckOutputParams(params)) return 0;
    int maxY = recs[0].y;
    for (int i = 1; i < count; ++i) maxY = std::max(maxY, recs[i].y);
    for (int i = 0; i < count; ++i)
        if (!FitsInt(static_cast<long long>(maxY) - recs[i].y)) return 0;
    for (int i = 0; i < count; ++i) recs[i].y = maxY - recs[i].y;
    std::unique_ptr<BYTE[]> scratch(new BYTE[kPathScratchBytes]);
    auto flushText = [&](bool always) {
        if (m_text.empty() || (!always && m_text.size() < kTextFlushBytes)) return;
        file.Write(m_text.data(), static_cast<UINT>(m_text.size()));
        m_text.clear();
    };
    ForEachPathRun(recs, count, [&](int first, int last) {
        if (const int i = FirstPlainRecord(recs, first, last); m_bWritten && i >= 0) WriteJump(recs[i].x, recs[i].y);
        WritePathBody(*this, recs + first, last - first + 1, scratch.get(), kPathScratchBytes);
        flushText(false);
    });
    if (m_bHasFirst) m_text += kClosingLine;
    flushText(true);
    return 1;
}

int DatFile::WriteVariant(const char* path, StitchRecord* recs, int count, int, OutputParams* params, DesignInfo*) {
    if (!path || !recs || count < 2 || !CheckOutputParams(params)) return 0;
    if (g_ioSettings.bQuiltSZ_DAT_Binary) {
        DatBinarySink binary;
        return WriteThroughSafeSave(path, [&](CFile& file) { return binary.WriteStream(file, recs, count, params); });
    }
    return WriteThroughSafeSave(path, [&](CFile& file) { return WriteStream(file, recs, count, params); });
}

// ---- reading -----------------------------------------------------------------

int DatArcMiddle(const POINT& start, const POINT& end, const POINT& centre, int wantedSense, POINT& out) {
    if (start.x == end.x && start.y == end.y) return 0;
    const double r = PointDistanceXY(centre.x, centre.y, start.x, start.y);
    const long long mx = (static_cast<long long>(start.x) + end.x) / 2;
    const long long my = (static_cast<long long>(start.y) + end.y) / 2;
    long long dx = mx - centre.x, dy = centre.y - my;
    if (dx == 0 && dy == 0) {
        // A half circle: the chord passes through the centre and gives no
        // direction; the middle lies square to the chord (the sense test
        // below picks the side).
        dx = -(static_cast<long long>(centre.y) - end.y) + (static_cast<long long>(centre.y) - start.y);
        dy = static_cast<long long>(end.x) - start.x;
        if (dx == 0 && dy == 0) return 0;
    }
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    out.x = RoundToNearest(centre.x + r * std::cos(angle));
    out.y = RoundToNearest(centre.y - r * std::sin(angle));
    const int sense = Arc3PointParams(start.x, start.y, out.x, out.y, end.x, end.y);
    if (sense < 0) return 0;
    if (sense != wantedSense) {
        out.x = RoundToNearest(2.0 * centre.x - out.x);
        out.y = RoundToNearest(2.0 * centre.y - out.y);
    }
    return 1;
}

namespace {

struct DatLine {
    int kind;
    POINT start, end, centre;
    int sense;
};

POINT DatPoint(long long x, long long y) {
    const CPoint p = UnitsToDesignXY(static_cast<int>(x), static_cast<int>(-y), kDatUnit);
    return {p.x, p.y};
}

// The nine fields of a trimmed line; false when a field is empty or a number
// lies outside the int range.
bool ParseDatLine(std::string_view text, DatLine& line) {
    long long v[kFieldCount];
    size_t at = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        if (at > text.size()) return false;
        const size_t blank = text.find(' ', at);
        const std::string_view field = text.substr(at, blank == std::string_view::npos ? text.npos : blank - at);
        if (field.empty()) return false;
        const std::string copy(field);
        errno = 0;
        v[f] = std::strtoll(copy.c_str(), nullptr, 10);
        // -y must stay in range too.
        if (errno == ERANGE || !FitsInt(v[f]) || v[f] == INT_MIN) return false;
        at = blank == std::string_view::npos ? text.size() + 1 : blank + 1;
    }
    for (int f = 1; f < 7; f += 2)
        if (!InPathRange(10 * v[f], 10 * v[f + 1])) return false;
    line.kind = static_cast<int>(v[0]);
    line.start = DatPoint(v[1], v[2]);
    line.end = DatPoint(v[3], v[4]);
    line.centre = DatPoint(v[5], v[6]);
    line.sense = static_cast<int>(v[7]);
    return true;
}

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

class DatTextReader {
public:
    explicit DatTextReader(CObList& layers) : m_path(layers), m_layers(layers) {}

    void Take(const DatLine& line) {
        const bool pathKind = line.kind == DatFile::kLine || line.kind == DatFile::kArc;
        if (m_bHasPrev) {
            const bool prevPath = m_prev.kind == DatFile::kLine || m_prev.kind == DatFile::kArc;
            if (!prevPath || !pathKind || !SamePoint(line.start, m_prev.end) || SamePoint(line.start, line.end)) {
                m_path.Flush();
                if (!Start(line)) return;
            } else {
                if (line.kind == DatFile::kArc) AddMiddle(line);
                Add(line.end, kPathLine);
            }
        } else if (!Start(line)) {
            return;
        }
        m_prev = line;
        m_bHasPrev = true;
    }
    void Finish() { m_path.Flush(); }

private:
    bool Start(const DatLine& line) {
        switch (line.kind) {
        case DatFile::kLine:
            Add(line.start, kPathLine);
            Add(line.end, kPathLine);
            return true;
        case DatFile::kArc:
            if (SamePoint(line.start, line.end)) {
                const double r = PointDistanceXY(line.centre.x, line.centre.y, line.start.x, line.start.y);
                AddToPathLayer(m_layers, 0, new CCircle(line.centre.x, line.centre.y, r));
            } else {
                Add(line.start, kPathLine);
                AddMiddle(line);
                Add(line.end, kPathLine);
            }
            return true;
        case DatFile::kJump: return true;
        default: return false;
        }
    }
    // The reader's mirroring of y reverses the stored sense.
    void AddMiddle(const DatLine& line) {
        POINT mid;
        if (DatArcMiddle(line.start, line.end, line.centre, line.sense == 0 ? 1 : 0, mid)) Add(mid, kPathArcMiddle);
    }
    void Add(const POINT& p, BYTE code) { m_path.m_path.emplace_back(p.x, p.y, code, 0); }

    PathCollector m_path;
    CObList& m_layers;
    DatLine m_prev{};
    bool m_bHasPrev = false;
};

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

int ReadDatText(CFile& file, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    const ULONGLONG size = file.GetLength();
    if (size == 0 || size > UINT_MAX) return 0;
    std::string text(static_cast<size_t>(size), '\0');
    text.resize(file.Read(text.data(), static_cast<UINT>(size)));
    PathReadList read;
    DatTextReader reader(read.layers);
    size_t at = 0;
    while (at < text.size()) {
        // Lines as a line reader of 1023 characters gives them.
        const size_t nl = text.find('\n', at);
        const size_t stop = std::min({nl == std::string::npos ? text.size() : nl + 1, at + kMaxLineLength, text.size()});
        const std::string_view line = Trim(std::string_view(text).substr(at, stop - at));
        at = stop;
        if (line.size() < kMinLineLength) continue;
        if (line == DatFile::kClosingLine) break;
        DatLine parsed;
        if (ParseDatLine(line, parsed)) reader.Take(parsed);
    }
    reader.Finish();
    read.HandTo(layers, extent);
    return 1;
}

int ReadDatFile(CFile& file, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    const ULONGLONG size = file.GetLength();
    if (size == 0) return 0;
    if (size > 8 && size % 4 == 0) {
        BYTE head[4], tail[4];
        const BYTE start[4] = {0x00, 0xFF, 0x00, 0xFF}, end[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        file.SeekToBegin();
        const bool gotHead = file.Read(head, 4) == 4;
        file.Seek(-4, CFile::end);
        const bool gotTail = file.Read(tail, 4) == 4;
        file.SeekToBegin();
        if (gotHead && gotTail && !std::memcmp(head, start, 4) && !std::memcmp(tail, end, 4))
            return ReadBinaryDat(file, layers, extent);
    }
    return ReadDatText(file, layers, extent);
}

int ReadDatFile(const char* path, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    return ReadFromPath(path, [&](CFile& file) { return ReadDatFile(file, layers, extent); });
}
