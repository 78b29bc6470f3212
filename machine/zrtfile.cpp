#include "machine/zrtfile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "foundation/colors.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/polyline_engine.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/run.h"

namespace {

constexpr int kZrtFormat = 2003;
constexpr char kMagic[] = "ZRTN Ver1.0";
constexpr int kPieceSizes[] = {11, 5, 2704, 2, 4, 16, 2, 13, 13, 13};
constexpr int kTableRows = 104, kTableRowBytes = 26, kPatternRows = 18;
constexpr BYTE kFixed11[5] = {0x00, 0x63, 0x00, 0x33, 0x00};
constexpr BYTE kFixed2720[2] = {0x37, 0x31};
constexpr BYTE kFixed2726[16] = {0x4C, 0x00, 0x4D, 0x00, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x84, 0x01, 0xBC, 0x26, 0x84, 0x3F};
constexpr BYTE kDefaultRow1[13] = {0x0F, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x0F};
constexpr int kDefaultRecordCount = 133, kDefaultStitchField = 27;
constexpr int kMarkedByte = 6;
constexpr int kMaxWorkStep = 127, kWorkSplit = 120;
// Run stitches of the work file: the machine sews no stitch shorter than
// 0.1 mm or longer than one record can carry.
constexpr double kMinWorkStitchMm = 0.1, kMaxWorkStitchMm = 12.7;
constexpr int kSmallEqualDivision = 3;
constexpr BYTE kWorkEnd[3] = {0xF8, 0x00, 0x00};
constexpr int kRows = 3;

void Put32(BYTE* p, int v) {
    for (int k = 0; k < 4; ++k) p[k] = BYTE(unsigned(v) >> (8 * k));
}

BYTE LetterCode(char c) {
    switch (c) {
    case 'L': return 0x0F;
    case 'R': return 0xF0;
    case 'T': return 0xFF;
    default: return 0x00;
    }
}

BYTE MarkRow1(BYTE b) {
    switch (b) {
    case 0xF0: return 0xC0;
    case 0xFF: return 0xCC;
    case 0x0F: return 0x0C;
    default: return b;
    }
}

std::string Word(const char* axis, long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %s%c%lld", axis, v >= 0 ? '+' : '-', v >= 0 ? v : -v);
    return buf;
}

}  // namespace

ZrtFile::ZrtFile() { InitDefaultBlock(); }

void ZrtFile::InitDefaultBlock() {
    std::memset(m_block, 0, sizeof m_block);
    std::memcpy(m_block, kMagic, 11);
    std::memcpy(m_block + 11, kFixed11, sizeof kFixed11);
    for (int r = 1; r < kPatternRows; r += 2) {
        BYTE* row = m_block + 16 + r * kTableRowBytes;
        for (int half = 0; half < 2; ++half) {
            std::memset(row + half * kRowBytes, 0xFF, kRowBytes - 1);
            row[half * kRowBytes + kRowBytes - 1] = 0xF0;
        }
    }
    static_assert(16 + kTableRows * kTableRowBytes == 2720, "needle table ends at 2720");
    std::memcpy(m_block + 2720, kFixed2720, sizeof kFixed2720);
    Put32(m_block + kOffRecordCount, kDefaultRecordCount);
    std::memcpy(m_block + 2726, kFixed2726, sizeof kFixed2726);
    m_block[kOffStitchField] = BYTE(kDefaultStitchField), m_block[kOffStitchField + 1] = 0;
    std::memcpy(m_block + kOffRow1, kDefaultRow1, sizeof kDefaultRow1);
}

int ZrtFile::SerializeInfoBlock(CFile& file, int loading) {
    int at = 0;
    for (int size : kPieceSizes) {
        if (loading) {
            if (file.Read(m_block + at, static_cast<UINT>(size)) != static_cast<UINT>(size)) return 0;
        } else {
            file.Write(m_block + at, static_cast<UINT>(size));
        }
        at += size;
    }
    return 1;
}

int ZrtFile::SetNeedleRows(const OutputParams* params, int recordCount, int stitchField) {
    if (!params || params->machine.nDataFormat != kZrtFormat || params->quilting.nRowNum < 1) return 0;
    Put32(m_block + kOffRecordCount, recordCount);
    m_block[kOffStitchField] = BYTE(stitchField), m_block[kOffStitchField + 1] = BYTE(unsigned(stitchField) >> 8);
    const int offsets[kRows] = {kOffRow1, kOffRow2, kOffRow3};
    for (int r = 0; r < kRows; ++r) {
        BYTE* row = m_block + offsets[r];
        std::memset(row, 0, kRowBytes);
        if (r >= params->quilting.nRowNum) continue;
        const NeedlePeriodRecord& period = params->quilting.NeedlePeriod[r];
        int n = 0;
        while (n < period.NeedlePeriodNum && n < NeedlePeriodRecord::kLetters && BYTE(period.NeedlePeriodID[n]) != 0xFF)
            ++n;
        for (int k = 0; n > 0 && k < kRowBytes; ++k) row[k] = LetterCode(period.NeedlePeriodID[k % n]);
    }
    m_block[kOffRow1 + kMarkedByte] = MarkRow1(m_block[kOffRow1 + kMarkedByte]);
    return 1;
}

void ZrtFile::NumberedLine(const std::string& words) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "N%.4d", 10 * m_nLine);
    m_text += buf + words + "\r\n";
    ++m_nLine;
}

void ZrtFile::WorkRecord(POINT& cur, const POINT& to) {
    const long long tx = -(static_cast<long long>(to.x) - cur.x) / 10;
    const long long ty = (static_cast<long long>(to.y) - cur.y) / 10;
    if (tx == 0 && ty == 0) return;
    BYTE head = 0x80;
    if (tx > 0) head |= 0x40;
    if ((tx > 0 && ty > 0) || (tx <= 0 && ty >= 0)) head |= 0x20;
    m_work.insert(m_work.end(), {head, BYTE(std::llabs(tx)), BYTE(std::llabs(ty))});
    cur.x = static_cast<LONG>(cur.x - 10 * tx);
    cur.y = static_cast<LONG>(cur.y + 10 * ty);
}

// The run stitches a temporary run object lays along the points, as the
// machine sews them; null when the generation fails.
std::vector<POINT> ZrtFile::RunStitchesAlong(const EnginePoint* pts, int n) const {
    std::vector<POINT> out;
    auto* curve = new CCurve(pts, n, FALSE);
    curve->ClearEndNodeKinds(nullptr);
    CRun run;
    run.AddGuide(curve, kRoleOutline);
    run.m_params.step = m_dStitchLength;
    run.m_params.minStep = std::max(run.m_params.minStep, kMinWorkStitchMm);
    run.m_params.maxStep = std::min(run.m_params.maxStep, kMaxWorkStitchMm);
    run.m_params.repeat = 1;
    run.m_params.division = kSmallEqualDivision;
    run.m_params.keepVertices = 1;
    if (!run.GenerateStitches()) return out;
    const CObList& blocks = run.m_stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        const CNeedleStitch* block = CStitch::BlockAt(blocks, b);
        blocks.GetNext(b);
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& q = block->Points().GetNext(p);
            if (q.IsStitchOrJump()) out.push_back(POINT{q.x, q.y});
        }
    }
    return out;
}

void ZrtFile::WriteWorkStitches(const EnginePoint* pts, int n, Position saved) {
    if (n <= 0) return;
    const std::vector<POINT> stitches = RunStitchesAlong(pts, n);
    bool have = saved.set;
    POINT cur = saved.p;
    for (const POINT& q : stitches) {
        if (!have) {
            cur = q, have = true;
            continue;
        }
        const long long m = std::max(std::llabs((static_cast<long long>(q.x) - cur.x) / 10),
                                     std::llabs((static_cast<long long>(q.y) - cur.y) / 10));
        if (m > kMaxWorkStep) {
            const long long parts = (m + kWorkSplit - 1) / kWorkSplit;
            const POINT p0 = cur;
            for (long long k = 1; k <= parts; ++k) {
                const double t = static_cast<double>(k) / static_cast<double>(parts);
                const POINT target = {RoundToNearest(p0.x + (double(q.x) - p0.x) * t),
                                      RoundToNearest(p0.y + (double(q.y) - p0.y) * t)};
                WorkRecord(cur, target);
            }
        }
        WorkRecord(cur, q);
    }
}

int ZrtFile::WriteLines(const EnginePoint* pts, int n) {
    if (n <= 0) return 0;
    const Position saved = {m_bWritten, m_last};
    for (int i = 0; i < n; ++i) {
        const long long dx = static_cast<long long>(pts[i].x) - m_last.x;
        const long long dy = static_cast<long long>(pts[i].y) - m_last.y;
        if (m_bWritten && (dx != 0 || dy != 0)) NumberedLine(" G01" + Word("U", -dx * 10) + Word("V", dy * 10));
        TrackStart(pts[i].x, pts[i].y);
        TrackEnd(pts[i].x, pts[i].y);
    }
    WriteWorkStitches(pts, n, saved);
    return 1;
}

int ZrtFile::WriteArc(const EnginePoint* pts) {
    const Position saved = {m_bWritten, m_last};
    const EnginePoint &a = pts[0], &m = pts[1], &b = pts[2];
    DPoint c{};
    double r = 0;
    const bool circle = ArcCentre3(DPoint{double(a.x), double(a.y)}, DPoint{double(m.x), double(m.y)},
                                   DPoint{double(b.x), double(b.y)}, c, r) != 0;
    const int d = circle ? Arc3PointParams(a.x, a.y, m.x, m.y, b.x, b.y) : -1;
    if (d < 0) {
        const EnginePoint chord[2] = {a, b};
        return WriteLines(chord, 2);
    }
    TrackStart(a.x, a.y);
    const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    const long long i = -RoundToNearest(c.x * 10 - a.x * 10.0), j = RoundToNearest(c.y * 10 - a.y * 10.0);
    NumberedLine(std::string(d == 1 ? " G03" : " G02") + Word("U", -dx * 10) + Word("V", dy * 10) + Word("I", i) +
                 Word("J", j));
    TrackEnd(b.x, b.y);
    // The run object follows the arc through its middle node.
    WriteWorkStitches(pts, 3, saved);
    return 1;
}

void ZrtFile::WriteJump(int x, int y) {
    const EnginePoint pts[2] = {m_bWritten ? EnginePoint(m_last.x, m_last.y, kPathLine, 0) : EnginePoint(x, y, kPathLine, 0),
                                EnginePoint(x, y, kPathLine, 0)};
    WriteLines(pts, 2);
}

void ZrtFile::OnLeadRecord(const StitchRecord& rec, bool) {
    if (rec.kind == 1) WriteJump(rec.x, rec.y);
}

int ZrtFile::WriteStreams(CFile& text, CFile& work, CFile& infoFile, StitchRecord* recs, int count,
                          OutputParams* params) {
    ResetTrack();
    m_nLine = 0;
    m_text.clear();
    m_work.clear();
    if (!recs || count <= 1 || !SetNeedleRows(params, 0, kWrittenStitchField)) return 0;
    const double precision = params->machine.dPrecision;
    for (int k = 1; k < count; ++k) {
        const CPoint p = UnitsToDesignXY(recs[k].x - recs[0].x, recs[k].y - recs[0].y, precision);
        recs[k].x = p.x, recs[k].y = p.y;
    }
    recs[0].x = recs[0].y = 0;
    m_text = "%\r\n";
    NumberedLine(" G99 1 150");
    NumberedLine(" G25 30");
    std::unique_ptr<BYTE[]> scratch(new BYTE[kPathScratchBytes]);
    m_pScratch = scratch.get();
    std::vector<StitchRecord> copy(recs, recs + count);
    ForEachPathRun(
        copy.data(), count,
        [&](int first, int last) {
            const int i = FirstPlainRecord(copy.data(), first, last);
            if (m_bWritten && i >= 0) WriteJump(copy[i].x, copy[i].y);
            WritePathBody(*this, copy.data() + first, last - first + 1, scratch.get(), kPathScratchBytes);
        },
        true);
    // Back along x alone to where the path started.
    if (m_bHasFirst && m_bWritten && m_first.x != m_last.x) {
        const EnginePoint back[2] = {EnginePoint(m_last.x, m_last.y, kPathLine, 0),
                                     EnginePoint(m_first.x, m_last.y, kPathLine, 0)};
        WriteElement(back, 2, scratch.get(), kPathScratchBytes);
    }
    m_pScratch = nullptr;
    m_work.insert(m_work.end(), std::begin(kWorkEnd), std::end(kWorkEnd));
    NumberedLine(" G10 0");
    m_text += "%\r\n";
    m_block[kOffStitchField] = BYTE(kWrittenStitchField), m_block[kOffStitchField + 1] = 0;
    Put32(m_block + kOffRecordCount, static_cast<int>(std::min<size_t>(m_work.size() / 3, INT_MAX)));
    text.Write(m_text.data(), static_cast<UINT>(m_text.size()));
    work.Write(m_work.data(), static_cast<UINT>(m_work.size()));
    SerializeInfoBlock(infoFile, 0);
    return 1;
}

int ZrtFile::WriteVariant(const char* path, StitchRecord* recs, int count, int, OutputParams* params, DesignInfo*) {
    if (!path || count <= 1) return 0;
    CString textPath(path);
    if (textPath.GetLength() < 4) return 0;
    CString ext = textPath.Right(4);
    ext.MakeUpper();
    if (ext != ".ZRT") return 0;
    const CString base = textPath.Left(textPath.GetLength() - 3);
    // All three files are made in memory and written beside their targets;
    // the targets are replaced only once every one of them is complete, so a
    // failed save leaves the three old files as they were.
    CMemFile text, work, info;
    if (!WriteStreams(text, work, info, recs, count, params)) return 0;
    auto image = [](const CString& target, const CMemFile& data) {
        return FileImage{target, data.GetData(), static_cast<size_t>(data.GetLength())};
    };
    return ReplaceFilesTogether({image(base + "inf", info), image(base + "wrk", work), image(textPath, text)});
}

// ---- reading -----------------------------------------------------------------

namespace {

constexpr size_t kZrtLinePiece = 127;
constexpr size_t kMaxWords = 10;
constexpr double kFileUnit = 0.001;

// The number after the word's letter; false when it lies outside int.
bool WordNumber(const std::string& word, char letter, long long& out) {
    if (word.size() < 2 || word[0] != letter) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(word.c_str() + 1, &end, 10);
    return errno != ERANGE && out >= INT_MIN && out <= INT_MAX;
}

bool InInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

double Angle(double dx, double dy) {
    double a = std::atan2(dy, dx);
    if (a < 0) a += 2 * M_PI;
    return a;
}

// One move line into pts (file units); false when the line is skipped.
bool ReadMove(const std::vector<std::string>& w, std::vector<EnginePoint>& pts) {
    const EnginePoint& cur = pts.back();
    if (w[1] == "G01") {
        long long u, v;
        if (w.size() != 4 || !WordNumber(w[2], 'U', u) || !WordNumber(w[3], 'V', v)) return false;
        if (!InInt(cur.x + u) || !InInt(cur.y + v)) return false;
        pts.emplace_back(static_cast<int>(cur.x + u), static_cast<int>(cur.y + v), kPathLine, 0);
        return true;
    }
    if (w[1] != "G02" && w[1] != "G03") return false;
    long long u, v, i, j;
    if (w.size() != 6 || !WordNumber(w[2], 'U', u) || !WordNumber(w[3], 'V', v) || !WordNumber(w[4], 'I', i) ||
        !WordNumber(w[5], 'J', j))
        return false;
    const long long ex = cur.x + u, ey = cur.y + v;
    if (!InInt(ex) || !InInt(ey)) return false;
    const double cx = double(cur.x) + double(i), cy = double(cur.y) + double(j);
    const double r = (std::hypot(ex - cx, ey - cy) + std::hypot(cur.x - cx, cur.y - cy)) / 2;
    const double as = Angle(cx - cur.x, cy - cur.y), ae = Angle(cx - ex, cy - ey);
    double m = (as + ae) / 2;
    if (w[1] == "G02" ? !(ae < as) : !(ae > as)) m += M_PI;
    pts.emplace_back(RoundToNearest(cx - r * std::cos(m)), RoundToNearest(cy - r * std::sin(m)), kPathArcMiddle, 0);
    pts.emplace_back(static_cast<int>(ex), static_cast<int>(ey), kPathLine, 0);
    return true;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size() && words.size() < kMaxWords) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

}  // namespace

int ZrtFile::ReadInfo(CFile& file) {
    // Read into a copy: a short file leaves the block whole.
    ZrtFile probe;
    if (!probe.SerializeInfoBlock(file, 1)) return 0;
    std::memcpy(m_block, probe.m_block, sizeof m_block);
    return 1;
}

int ZrtFile::ReadInfoFile(const char* path) {
    CString textPath(path ? path : "");
    if (textPath.GetLength() < 4) return 0;
    CString ext = textPath.Right(4);
    ext.MakeUpper();
    if (ext != ".ZRT") return 0;
    CFile file;
    if (!file.Open((textPath.Left(textPath.GetLength() - 3) + "inf").c_str(), CFile::modeRead | CFile::shareDenyNone))
        return 0;
    try {
        return file.GetLength() > 0 ? ReadInfo(file) : 0;
    } catch (const CException&) {
        return 0;
    }
}

int ZrtFile::ReadText(CFile& text, CObList& layers, RECT& rect) {
    rect = {0, 0, 0, 0};
    const ULONGLONG size = text.GetLength();
    if (size == 0 || size > UINT_MAX) return 0;
    std::string all(static_cast<size_t>(size), '\0');
    all.resize(text.Read(all.data(), static_cast<UINT>(size)));
    std::vector<EnginePoint> pts = {EnginePoint(0, 0, kPathLine, 0)};
    size_t at = 0;
    while (at < all.size()) {
        const size_t nl = all.find('\n', at);
        const size_t stop = std::min({nl == std::string::npos ? all.size() : nl + 1, at + kZrtLinePiece, all.size()});
        const std::vector<std::string> w = Words(std::string_view(all).substr(at, stop - at));
        at = stop;
        if (w.size() < 2 || w[0][0] != 'N') continue;
        ReadMove(w, pts);
    }
    PathReadList read;
    if (pts.size() >= 3) {
        PathCollector path(read.layers);
        for (const EnginePoint& p : pts) {
            const CPoint d = UnitsToDesignXY(-p.x, p.y, kFileUnit);
            path.m_path.emplace_back(d.x, d.y, p.code, 0);
        }
        path.Flush(0, m_sysForeColor);
    }
    read.HandTo(layers, rect);
    return 1;
}

int ZrtFile::Read(const char* path, CObList& layers, RECT& rect) {
    rect = {0, 0, 0, 0};
    return ReadFromPath(path, [&](CFile& file) {
        ReadInfoFile(path);
        return ReadText(file, layers, rect);
    });
}

int ZrtFile::ApplyToOutputParams(OutputParams* params) const {
    if (!params) return 0;
    params->machine.nType = 2;
    params->machine.nDataFormat = kZrtFormat;
    params->machine.dPrecision = kFileUnit;
    OutputQuiltingPart& q = params->quilting;
    q.MaxNeedlePairNum = std::max(q.MaxNeedlePairNum, 13);
    const int offsets[kRows] = {kOffRow1, kOffRow2, kOffRow3};
    for (int r = 0; r < kRows; ++r) {
        NeedlePeriodRecord& row = q.NeedlePeriod[r];
        std::memset(row.NeedlePeriodID, 0xFF, sizeof row.NeedlePeriodID);
        int n = 0;
        bool anyL = false;
        for (; n < kRowBytes; ++n) {
            const BYTE b = m_block[offsets[r] + n];
            if (b == 0x00) {
                row.NeedlePeriodID[n] = 'O';
            } else if (b == 0x0C || b == 0x0F) {
                row.NeedlePeriodID[n] = 'L', anyL = true;
            } else {
                break;
            }
        }
        row.NeedlePeriodNum = anyL ? n : 0;
        if (!anyL) std::memset(row.NeedlePeriodID, 0xFF, sizeof row.NeedlePeriodID);
    }
    q.nRowNum = q.NeedlePeriod[2].NeedlePeriodNum ? 3 : q.NeedlePeriod[1].NeedlePeriodNum ? 2 : 1;
    return 1;
}
