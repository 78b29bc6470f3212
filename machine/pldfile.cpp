/*
 * Converts between stitch records and a path file whose fixed-size records each hold one line, arc
 * or circle with its own end points. WriteStream puts out the header with a zero count, lets the
 * shared path helpers write segments through this object, and then goes back to store the real
 * count. Reading takes record after record until too few bytes remain, and a record it cannot use
 * separates two outlines. The needle row flags in the header are translated from and to the letter
 * patterns of the output parameters.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/units.h"
#include "geometry/distance.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr int kPldFormat = 2004;
constexpr double kPldUnit = 0.01;
constexpr int kSpeedA = 400;
constexpr int kSpeedB = 450;
constexpr char kLetterOff = 'O';
constexpr char kLetterOn = 'L';
constexpr BYTE kNoLetter = 0xFF;

// Low byte first: 2004 is 0x7D4 and is stored as D4 07 00 00. Shifting the unsigned copy keeps
// negative coordinates well defined.
void Put32(BYTE* p, int v) {
    const auto u = static_cast<unsigned>(v);
    p[0] = BYTE(u), p[1] = BYTE(u >> 8), p[2] = BYTE(u >> 16), p[3] = BYTE(u >> 24);
}
// The top byte is widened to unsigned because shifting a value of 0x80 or more by 24 would
// overflow a signed int.
int Get32(const BYTE* p) { return static_cast<int>(p[0] | p[1] << 8 | p[2] << 16 | unsigned(p[3]) << 24); }

bool IsNeedleLetter(BYTE c) { return c == 'L' || c == 'R' || c == 'T'; }

// The row ends at the first flag that is neither 0 nor 1. Flags 1, 0, 1, 7 give "LOL" and a
// NeedlePeriodNum of 3, with the remaining letters left at kNoLetter.
void FillRowLetters(NeedlePeriodRecord& row, const BYTE* flags, int count) {
    std::memset(row.NeedlePeriodID, kNoLetter, sizeof row.NeedlePeriodID);
    int n = 0;
    for (; n < count && (flags[n] == 0 || flags[n] == 1); ++n) row.NeedlePeriodID[n] = flags[n] ? kLetterOn : kLetterOff;
    row.NeedlePeriodNum = n;
}

EnginePoint DesignPoint(int x, int y, BYTE code) {
    const CPoint p = UnitsToDesignXY(x, y, kPldUnit);
    return EnginePoint(p.x, p.y, code, 0);
}

}  // namespace

PldFile::PldFile() = default;

// Null params are accepted and leave the flags as they are; another format or a missing row gives
// 0. The letters L, R and T all become 1, so the kind of needle letter does not survive a round
// trip and reads back as 'L'.
int PldFile::SetNeedleRowFlags(OutputParams* params) {
    if (!params) return 1;
    const OutputQuiltingPart& q = params->quilting;
    if (params->machine.nDataFormat != kPldFormat || q.nRowNum < 1) return 0;
    for (int r = 0; r < kRows; ++r) {
        BYTE* flags = m_flags[r];
        std::memset(flags, 0, kFlagsPerRow);
        const NeedlePeriodRecord& row = q.NeedlePeriod[r];
        int n = 0;
        while (n < row.NeedlePeriodNum && n < kFlagsPerRow && BYTE(row.NeedlePeriodID[n]) != kNoLetter) {
            flags[n] = IsNeedleLetter(BYTE(row.NeedlePeriodID[n])) ? 1 : 0;
            ++n;
        }
        // Repeats the pattern over the whole row. With L, O, O the first flags are 1, 0, 0, and
        // flag 4 copies flag 1 because 4 % 3 is 1. The test on n also keeps an empty row from
        // dividing by zero.
        for (int k = n; n >= 1 && k < kFlagsPerRow; ++k) flags[k] = flags[k % n];
    }
    // The flag is only ever cleared here, so WriteStream has to set it to 1 before calling.
    if (q.nRowNum <= 1 && q.MaxNeedlePairNum <= 1) m_bMultiNeedle = 0;
    return 1;
}

// Mode 0 writes the header, any other mode reads it. Bytes without a field are written as zero
// because the buffer starts cleared.
int PldFile::WriteHeader(CFile& file, int mode) {
    BYTE h[kHeaderBytes] = {};
    if (mode == 0) {
        Put32(h, m_nVersion);
        Put32(h + 32, m_originX);
        Put32(h + 36, m_originY);
        Put32(h + 40, m_nWidth);
        Put32(h + 44, m_nHeight);
        Put32(h + 48, m_nRecords);
        std::memcpy(h + 52, m_flags, sizeof m_flags);
        file.Write(h, kHeaderBytes);
        return 1;
    }
    if (file.Read(h, kShortHeaderBytes) != kShortHeaderBytes) return 0;
    m_nVersion = Get32(h);
    m_originX = Get32(h + 32), m_originY = Get32(h + 36);
    m_nWidth = Get32(h + 40), m_nHeight = Get32(h + 44);
    m_nRecords = Get32(h + 48);
    // The version decides how long the header is, so the short part is read first. Older files
    // hold no flags and get a fully set first row with the other rows off; reading the longer
    // header there would swallow the start of the first record.
    if (m_nVersion >= kVersion) {
        const UINT rest = kHeaderBytes - kShortHeaderBytes;
        if (file.Read(h + kShortHeaderBytes, rest) != rest) return 0;
        std::memcpy(m_flags, h + 52, sizeof m_flags);
    } else {
        std::memset(m_flags, 0, sizeof m_flags);
        std::memset(m_flags[0], 1, kFlagsPerRow);
    }
    return 1;
}

// The order of the fields is the file layout that ReadRecord relies on: start, end and middle
// point in 0 to 5, the kind in 8. Tracking the end points here is what lets WriteStream decide
// about a closing segment, and the counter feeds the record count in the header.
int PldFile::WriteSegment(const POINT& a, const POINT& b, const POINT& mid, int kind, const RECT& bounds) {
    BYTE rec[kRecordBytes] = {};
    const int fields[] = {int(a.x),    int(a.y),    int(b.x),     int(b.y),     int(mid.x),        int(mid.y), kSpeedA,
                          kSpeedB,     kind,        0,            int(bounds.left), int(bounds.top), int(bounds.right),
                          int(bounds.bottom)};
    for (size_t i = 0; i < std::size(fields); ++i) Put32(rec + 4 * i, fields[i]);
    m_pFile->Write(rec, kRecordBytes);
    TrackStart(a.x, a.y);
    TrackEnd(b.x, b.y);
    ++m_nRecords;
    return 1;
}

int PldFile::WriteLines(const EnginePoint* pts, int n) {
    if (n < 2) return 0;
    // Each pair of neighbours becomes its own record, so 5 points give 4 records.
    for (int i = 0; i + 1 < n; ++i) {
        const POINT a = {pts[i].x, pts[i].y}, b = {pts[i + 1].x, pts[i + 1].y};
        const RECT r = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        WriteSegment(a, b, {0, 0}, kLine, r);
    }
    return 1;
}

int PldFile::WriteArc(const EnginePoint* pts) {
    const POINT a = {pts[0].x, pts[0].y}, m = {pts[1].x, pts[1].y}, b = {pts[2].x, pts[2].y};
    // Points arrive as start, middle, end, but the record stores the middle last.
    return WriteSegment(a, b, m, kArc, Arc3Bounds(a, m, b));
}

int PldFile::WriteStream(CFile& file, StitchRecord* recs, int count, OutputParams* params) {
    ResetTrack();
    m_bMultiNeedle = 1;
    m_nRecords = 0;
    if (!recs || count < 2 || !SetNeedleRowFlags(params)) return 0;
    RECT rc;
    ShiftRecordsToOrigin(recs, count, rc);
    m_originX = m_originY = 0;
    m_nWidth = static_cast<int>(rc.right - rc.left);
    m_nHeight = static_cast<int>(rc.bottom - rc.top);
    m_pFile = &file;
    // Remembered so that the count can be stored at the right place even if the stream does not
    // begin at the start of the file.
    const ULONGLONG base = file.GetPosition();
    WriteHeader(file, 0);
    std::unique_ptr<BYTE[]> scratch(new BYTE[kPathScratchBytes]);
    ForEachPathRun(recs, count, [&](int first, int last) {
        WritePathBody(*this, recs + first, last - first + 1, scratch.get(), kPathScratchBytes);
    });
    if (m_bMultiNeedle && NeedsClosingSegment()) {
        const EnginePoint close[2] = {EnginePoint(m_last.x, m_last.y, kPathLine, 0),
                                      EnginePoint(m_first.x, m_first.y, kPathLine, 0)};
        WritePathElement(*this, close, 2, scratch.get(), kPathScratchBytes);
    }
    const ULONGLONG end = file.GetPosition();
    BYTE n[4];
    Put32(n, m_nRecords);
    // The count is known only after the last segment, including a closing one. The position is
    // then put back to the end, so that anything written later does not overwrite records.
    file.Seek(static_cast<LONGLONG>(base + kCountOffset), CFile::begin);
    file.Write(n, 4);
    file.Seek(static_cast<LONGLONG>(end), CFile::begin);
    m_pFile = nullptr;
    return 1;
}

int PldFile::WriteVariant(const char* path, StitchRecord* recs, int count, int, OutputParams* params, DesignInfo*) {
    if (!path || !recs || count < 2) return 0;
    {
        // Checks the parameters before the save begins, on a separate object so that the flags of
        // this one stay unchanged if they are refused.
        PldFile probe;
        if (!probe.SetNeedleRowFlags(params)) return 0;
    }
    return WriteThroughSafeSave(path, [&](CFile& file) { return WriteStream(file, recs, count, params); });
}

// ---- reading -----------------------------------------------------------------

int PldFile::ReadRecord(CFile& file, std::vector<EnginePoint>& element) {
    BYTE rec[kRecordBytes];
    if (file.Read(rec, kRecordBytes) != kRecordBytes) return 0;
    int v[10];
    for (int i = 0; i < 10; ++i) v[i] = Get32(rec + 4 * i);
    const int kind = v[8];
    for (int i = 0; i < 6; i += 2)
        if (!InPathRange(v[i], v[i + 1])) return 0;  // unreadable: ends the outline
    switch (kind) {
    case kLine:
    case kLine5:
        element.push_back(DesignPoint(v[0], v[1], kPathLine));
        element.push_back(DesignPoint(v[2], v[3], kPathLine));
        return kind;
    case kArc:
        element.push_back(DesignPoint(v[0], v[1], kPathLine));
        element.push_back(DesignPoint(v[4], v[5], kPathArcMiddle));
        element.push_back(DesignPoint(v[2], v[3], kPathLine));
        return kind;
    case kCircle: {
        const EnginePoint s = DesignPoint(v[0], v[1], kPathLine);
        // For a circle the middle point fields hold the point opposite the start; the end point
        // fields are not used.
        const EnginePoint o = DesignPoint(v[4], v[5], kPathLine);
        return AppendCircleElement(POINT{s.x, s.y}, POINT{o.x, o.y}, element) ? kind : 0;
    }
    default: return 0;
    }
}

// The circle through start and opposite point as its two half circles, the
// first from the start to the opposite point, the second back again; false
// when the circle is too small to split.
bool PldFile::AppendCircleElement(const POINT& start, const POINT& opposite, std::vector<EnginePoint>& element) {
    // Start and opposite point span a diameter: (0,0) and (100,0) give the centre (50,0) and
    // radius 50.
    const POINT c = InterpolatePoint(start, opposite, 0.5);
    CCircle circle(c.x, c.y, 0.5 * PointToPointDistance(start, opposite));
    circle.SetStartAngleFromPoint(start.x, start.y);
    CCurve* halves[2] = {};
    if (!circle.SplitIntoRails(&halves[0], &halves[1])) return false;
    // Takes ownership of both halves at once, so they are also freed on the early return below.
    const std::unique_ptr<CCurve> first(halves[0]), second(halves[1]);
    if (first->GetNodeCount() != 3 || second->GetNodeCount() != 3) return false;
    const auto node = [](const CCurve& curve, int i) {
        const CurveNode n = curve.GetNodeAt(curve.m_nodes.FindIndex(i));
        return EnginePoint(n.x, n.y, i == 1 ? kPathArcMiddle : kPathLine, 0);
    };
    for (int i = 0; i < 3; ++i) element.push_back(node(*first, i));
    // The second half is added backwards to lead from the opposite point to the start. Its middle
    // node keeps index 1 in this direction too, so the arc mark stays on the right point.
    for (int i = 2; i >= 0; --i) element.push_back(node(*second, i));
    return true;
}

int PldFile::Read(CFile& file, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    m_nVersion = kVersion;
    m_originX = m_originY = m_nWidth = m_nHeight = m_nRecords = 0;
    std::memset(m_flags, 0, sizeof m_flags);
    if (!WriteHeader(file, 1)) return 0;
    int nonZero = 0;
    for (const auto& row : m_flags)
        for (BYTE f : row) nonZero += f != 0;
    // A single set flag means one needle, for which ApplyToOutputParams later replaces the rows.
    m_bMultiNeedle = nonZero >= 2 ? 1 : 0;
    PathReadList read;
    PathCollector path(read.layers);
    std::vector<EnginePoint> element;
    for (;;) {
        element.clear();
        if (ReadRecord(file, element)) {
            path.AddElement(element);
            continue;
        }
        // A failed record is either the end of the file or a separator. With a whole record still
        // ahead, the outline is closed and reading goes on; the stored record count is not
        // consulted. The min keeps the unsigned subtraction from wrapping.
        if (file.GetLength() - std::min(file.GetLength(), file.GetPosition()) < kRecordBytes) break;
        path.Flush();
    }
    path.Flush();
    read.HandTo(layers, extent);
    return 1;
}

int PldFile::Read(const char* path, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    return ReadFromPath(path, [&](CFile& file) { return Read(file, layers, extent); });
}

int PldFile::ApplyToOutputParams(OutputParams* params) const {
    if (!params) return 0;
    params->machine.nType = 2;
    params->machine.nDataFormat = kPldFormat;
    params->machine.dPrecision = kPldUnit;
    OutputQuiltingPart& q = params->quilting;
    for (int r = 0; r < kRows; ++r) FillRowLetters(q.NeedlePeriod[r], m_flags[r], kFlagsPerRow);
    q.nRowNum = q.NeedlePeriod[2].NeedlePeriodNum ? 3 : q.NeedlePeriod[1].NeedlePeriodNum ? 2 : 1;
    if (!m_bMultiNeedle) SetSingleNeedleRows(q);
    return 1;
}
