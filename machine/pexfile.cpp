/*
 * Converts between stitch records and a path file made of a fixed header, typed records for lines,
 * arcs and moves, and an end mark. For writing, the header is filled from the output parameters
 * first; WriteStream then emits it and passes each run of records to the shared path helpers with
 * this object as their sink. The tracked first and last points decide where connecting moves and a
 * closing segment are needed. Reading loads the same header buffer first, because its unit byte
 * scales the coordinates, and then gathers path elements and moves into separate polylines.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/units.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "objects/curves/polyline.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr int kPexFormat = 2002;
constexpr char kMagic[4] = {'D', 'A', 'V', 'O'};
// Byte positions inside m_header, shared by writer and reader. The spacings take two bytes each,
// so the second row space at 36 ends right where the patterns start at 38.
enum PexOffset : int {
    kOffName = 4,
    kOffVersion = 16,
    kOffUnit = 17,
    kOffSingleNeedle = 18,
    kOffConstant = 19,
    kOffLLSpace = 30,
    kOffLRSpace = 32,
    kOffRowSpace0 = 34,
    kOffRowSpace1 = 36,
    kOffPatterns = 38,
};
constexpr int kDefaultLLSpace = 762, kDefaultRowSpace0 = 254, kDefaultRowSpace1 = 51;
constexpr int kMaxPatternNibbles = 96;
constexpr BYTE kNoLetter = 0xFF;
constexpr int kMoveCodeNone = 0xFF, kCode120 = 120, kCode121 = 121;
constexpr double kPrecisionTolerance = 0.0001;
constexpr double kUnitTenth = 0.1, kUnitMil = 0.0254, kUnit004 = 0.04;
// A two-point move on its own stays below this and leaves no polyline; two such moves in a row
// bring four points and do.
constexpr int kMinMovePoints = 4;
constexpr char kLetters[4] = {'O', 'R', 'L', 'T'};  // by nibble value

// Low byte first: 762 is 0x02FA and is stored as FA 02. Higher bits are dropped silently, so
// callers check the range beforehand where it matters.
void Put16At(BYTE* p, int v) { p[0] = BYTE(v), p[1] = BYTE(unsigned(v) >> 8); }
// The cast to short restores the sign, so FF FF reads as -1 and not 65535.
int Get16(const BYTE* p) { return static_cast<short>(p[0] | p[1] << 8); }
bool Near(double a, double b) { return std::fabs(a - b) <= kPrecisionTolerance; }
bool FitsInt16(long long v) { return v >= SHRT_MIN && v <= SHRT_MAX; }

// Inverse of kLetters: the result is the letter's index there. An unlisted letter becomes 0 and
// therefore reads back as 'O'.
int NibbleOfLetter(char c) {
    switch (c) {
    case 'L': return 2;
    case 'R': return 1;
    case 'T': return 3;
    default: return 0;
    }
}

}  // namespace

PexFile::PexFile() { ResetHeader(); }

void PexFile::ResetHeader() {
    std::memset(m_header, 0, sizeof m_header);
    std::memcpy(m_header, kMagic, sizeof kMagic);
    std::memset(m_header + kOffName, ' ', kNameBytes);
    m_header[kOffVersion] = kVersion;
    m_header[kOffConstant] = 1;
    Put16At(m_header + kOffLLSpace, kDefaultLLSpace);
    Put16At(m_header + kOffRowSpace0, kDefaultRowSpace0);
    Put16At(m_header + kOffRowSpace1, kDefaultRowSpace1);
    // A nibble of 15 lies above the largest letter value 3, which is how ApplyToOutputParams finds
    // the end of a row; an unfilled row thus reads back as empty.
    std::memset(m_header + kOffPatterns, 0xFF, kRows * kPatternBytes);
    m_bSingleNeedle = 0;
    ResetTrack();
}

// Fills the name, unit, spacings and needle patterns. Null params are accepted and change only the
// name, while params of another format, without rows, or with an unsupported pair of precision and
// MacType give 0. The name is already replaced by then, so a 0 does not mean the header is
// untouched.
int PexFile::SetHeaderFromOutputParams(const char* path, OutputParams* params) {
    std::memset(m_header + kOffName, ' ', kNameBytes);
    if (path) {
        // Without a slash ReverseFind gives -1, so Mid starts at 0 and keeps the whole string.
        // "/a/rose.pex" ends up as "ROSE", padded with blanks or cut to kNameBytes.
        CString title = CString(path).Mid(CString(path).ReverseFind('/') + 1);
        if (const int dot = title.ReverseFind('.'); dot >= 0) title = title.Left(dot);
        title.MakeUpper();
        std::memcpy(m_header + kOffName, title.c_str(), std::min(title.GetLength(), kNameBytes));
    }
    if (!params) return 1;
    const OutputQuiltingPart& q = params->quilting;
    if (params->machine.nDataFormat != kPexFormat || q.nRowNum < 1) return 0;
    if (Near(params->machine.dPrecision, kUnit004) && q.MacType == 0) {
        m_header[kOffUnit] = kUnit004MM, m_header[kOffSingleNeedle] = 0, m_bSingleNeedle = 0;
    } else if (Near(params->machine.dPrecision, kUnitTenth) && q.MacType == 1) {
        m_header[kOffUnit] = kUnitTenthMM, m_header[kOffSingleNeedle] = 1, m_bSingleNeedle = 1;
    } else {
        return 0;
    }
    // Spacings are stored in tenths, so 76.2 becomes 762; ApplyToOutputParams multiplies by 0.1 to
    // undo this.
    Put16At(m_header + kOffLLSpace, RoundToNearest(q.NeedleLLSpace * 10));
    Put16At(m_header + kOffLRSpace, RoundToNearest(q.NeedleLRSpace * 10));
    // With fewer rows the unused row spaces keep the value the header already held, which after
    // ResetHeader is the default.
    if (q.nRowNum > 1) Put16At(m_header + kOffRowSpace0, RoundToNearest(q.RowSpace[0] * 10));
    if (q.nRowNum > 2) Put16At(m_header + kOffRowSpace1, RoundToNearest(q.RowSpace[1] * 10));
    std::memset(m_header + kOffPatterns, 0xFF, kRows * kPatternBytes);
    if (m_bSingleNeedle) return 1;  // a single-needle file carries no pattern
    for (int r = 0; r < kRows; ++r) {
        BYTE* block = m_header + kOffPatterns + r * kPatternBytes;
        const NeedlePeriodRecord& row = q.NeedlePeriod[r];
        for (int i = 0; i < row.NeedlePeriodNum && i < kMaxPatternNibbles; ++i) {
            if (BYTE(row.NeedlePeriodID[i]) == kNoLetter) break;
            const int nibble = NibbleOfLetter(row.NeedlePeriodID[i]);
            BYTE& b = block[i / 2];
            // Two letters share a byte, the even index in the low nibble. L, R, T have values 2,
            // 1, 3 and give 0x12, 0xF3: the high nibble of the second byte keeps its F from the
            // fill and marks the end of the row.
            b = (i % 2) ? BYTE((b & 0x0F) | nibble << 4) : BYTE((b & 0xF0) | nibble);
        }
    }
    return 1;
}

// Works in both directions despite its name: mode 0 writes m_header, any other mode reads into it
// and fails on a short read.
int PexFile::WriteHeader(CFile& file, int mode) {
    if (mode == 0) {
        file.Write(m_header, kHeaderBytes);
        return 1;
    }
    return file.Read(m_header, kHeaderBytes) == kHeaderBytes ? 1 : 0;
}

int PexFile::WritePolyline(const EnginePoint* pts, int n, short type) {
    if (n < 2) return 0;
    if (n > SHRT_MAX) {  // the count is an int16: longer lists go in pieces sharing their ends
        // The last point of one piece is the first of the next, so no segment is lost. For 40000
        // points the first piece holds indices 0 to 32766 and the second starts at 32766 with 7234
        // points. The remainder has at least two points, so it is never refused.
        WritePolyline(pts, SHRT_MAX, type);
        return WritePolyline(pts + SHRT_MAX - 1, n - SHRT_MAX + 1, type);
    }
    std::vector<BYTE> buf(4 + 4 * static_cast<size_t>(n));
    Put16At(buf.data(), type);
    Put16At(buf.data() + 2, n);
    for (int i = 0; i < n; ++i) {
        // The record is still written with the truncated value; the flag makes WriteStream report
        // failure once the stream is complete.
        if (!FitsInt16(pts[i].x) || !FitsInt16(pts[i].y)) m_bRangeError = true;
        Put16At(buf.data() + 4 + 4 * i, pts[i].x);
        Put16At(buf.data() + 6 + 4 * i, pts[i].y);
        TrackStart(pts[i].x, pts[i].y);
        TrackEnd(pts[i].x, pts[i].y);
    }
    m_pFile->Write(buf.data(), static_cast<UINT>(buf.size()));
    return 1;
}

int PexFile::WriteLines(const EnginePoint* pts, int n) { return WritePolyline(pts, n, kTypeLines); }

int PexFile::WriteArc(const EnginePoint* pts) {
    BYTE buf[14];
    Put16At(buf, kTypeArc);
    for (int i = 0; i < 3; ++i) {
        if (!FitsInt16(pts[i].x) || !FitsInt16(pts[i].y)) m_bRangeError = true;
        Put16At(buf + 2 + 4 * i, pts[i].x);
        Put16At(buf + 4 + 4 * i, pts[i].y);
        TrackStart(pts[i].x, pts[i].y);
        TrackEnd(pts[i].x, pts[i].y);
    }
    m_pFile->Write(buf, sizeof buf);
    return 1;
}

void PexFile::WriteMove(int x, int y, int code) {
    // WritePolyline refuses a single point, so a move with nothing written before it starts and
    // ends at its target.
    const EnginePoint from = m_bWritten ? EnginePoint(m_last.x, m_last.y, kPathLine, 0) : EnginePoint(x, y, kPathLine, 0);
    const EnginePoint pts[2] = {from, EnginePoint(x, y, kPathLine, 0)};
    WritePolyline(pts, 2, code == kCode121 ? kTypeMove121 : kTypeMove);
}

void PexFile::OnLeadRecord(const StitchRecord& rec, bool isLast) {
    if (rec.kind == 1) {
        WriteMove(rec.x, rec.y, kCode120);
    } else if (rec.kind == 255 && (rec.code == kCode120 || rec.code == kCode121) && !isLast) {
        WriteMove(rec.x, rec.y, rec.code);
    }
}

void PexFile::MoveToRun(const StitchRecord* run, int count, int code) {
    // No move is needed before the first output or when the run begins where the last one ended.
    if (count <= 0 || !m_bWritten || (m_last.x == run[0].x && m_last.y == run[0].y)) return;
    if (const int i = FirstPlainRecord(run, 0, count - 1); i >= 0) WriteMove(run[i].x, run[i].y, code);
}

// Returns 0 for unusable input before anything is written, or after writing when a point produced
// on the way left the 16-bit range.
int PexFile::WriteStream(CFile& file, StitchRecord* recs, int count) {
    ResetTrack();
    m_bRangeError = false;
    if (!recs || count < 2) return 0;
    if (!m_bSingleNeedle) {
        RECT rc;
        ShiftRecordsToOrigin(recs, count, rc);
    }
    // Runs after the shift, because the shifted coordinates are the ones that get stored, and
    // before the header, so a design that is too large writes nothing.
    for (int i = 0; i < count; ++i)
        if (!FitsInt16(recs[i].x) || !FitsInt16(recs[i].y)) return 0;
    // The record writers reach the file only through m_pFile, so it must be set before the first
    // run.
    m_pFile = &file;
    WriteHeader(file, 0);
    std::unique_ptr<BYTE[]> scratch(new BYTE[kPathScratchBytes]);
    int moveCode = kMoveCodeNone;
    ForEachPathRun(recs, count, [&](int first, int last) {
        MoveToRun(recs + first, last - first + 1, moveCode);
        // The way a run ends decides the move to the following one. Updating the code after
        // MoveToRun keeps it one run behind: a run ending in code 121 makes the next connecting
        // move a 121 move.
        moveCode = StitchRecord::IsFunctionCode(recs[last], kCode121) ? kCode121 : kCode120;
        WritePathBody(*this, recs + first, last - first + 1, scratch.get(), kPathScratchBytes);
    });
    // Only multi-needle designs are closed, by a straight line from the last tracked point back to
    // the first.
    if (!m_bSingleNeedle && NeedsClosingSegment()) {
        const EnginePoint close[2] = {EnginePoint(m_last.x, m_last.y, kPathLine, 0),
                                      EnginePoint(m_first.x, m_first.y, kPathLine, 0)};
        WritePathElement(*this, close, 2, scratch.get(), kPathScratchBytes);
    }
    BYTE end[2];
    Put16At(end, kTypeEnd);
    file.Write(end, 2);
    m_pFile = nullptr;
    return m_bRangeError ? 0 : 1;
}

int PexFile::WriteVariant(const char* path, StitchRecord* recs, int count, int, OutputParams* params, DesignInfo*) {
    if (!path || !recs || count < 2 || !SetHeaderFromOutputParams(path, params)) return 0;
    return WriteThroughSafeSave(path, [&](CFile& file) { return WriteStream(file, recs, count); });
}

// ---- reading -----------------------------------------------------------------

POINT PexFile::ToDesignPoint(int x, int y) const {
    const BYTE unit = m_header[kOffUnit];
    const double mm = unit == kUnitTenthMM ? kUnitTenth : unit == kUnitMilInch ? kUnitMil : kUnit004;
    const CPoint p = UnitsToDesignXY(x, y, mm);
    return {p.x, p.y};
}

// Returns the record type with its points in element, kTypeEnd for the end mark or truncated data,
// and 0 for an unknown type. Unknown types carry no length that could be used to skip them, so
// Read stops at both results.
int PexFile::ReadRecord(CFile& file, std::vector<EnginePoint>& element) {
    element.clear();
    BYTE b[12];
    if (file.Read(b, 2) != 2) return kTypeEnd;
    const int type = Get16(b);
    auto add = [&](const BYTE* p, BYTE code) {
        const POINT d = ToDesignPoint(Get16(p), Get16(p + 2));
        element.emplace_back(d.x, d.y, code, 0);
    };
    switch (type) {
    case kTypeLines:
    case kTypeMove:
    case kTypeMove121: {
        if (file.Read(b, 2) != 2) return kTypeEnd;
        // A negative count is treated as zero, which then ends the reading as a record with too
        // few points.
        const int want = std::max(0, Get16(b));
        std::vector<BYTE> buf(4 * static_cast<size_t>(want));
        const UINT got = buf.empty() ? 0 : file.Read(buf.data(), static_cast<UINT>(buf.size()));
        // A record cut short still yields its complete points: 10 bytes give two points and the
        // last 2 bytes are ignored.
        for (UINT i = 0; i + 4 <= got; i += 4) add(buf.data() + i, kPathLine);
        if (element.size() < 2) {
            element.clear();
            return kTypeEnd;
        }
        return type;
    }
    case kTypeArc:
        if (file.Read(b, 12) != 12) return kTypeEnd;
        add(b, kPathLine), add(b + 4, kPathArcMiddle), add(b + 8, kPathLine);
        return type;
    case kTypeEnd: return kTypeEnd;
    default: return 0;
    }
}

namespace {

// Consecutive moves of one kind become one polyline marked with the move's
// function code; a repeated inner point is left out.
void FlushMoves(std::vector<EnginePoint>& moves, int type, CObList& layers) {
    if (moves.size() >= kMinMovePoints) {
        auto* line = new CPolyLine;
        line->m_nEndCode = type == PexFile::kTypeMove ? 0 : 1;
        line->m_nVertexType = type == PexFile::kTypeMove ? CPolyLine::kVertexCode120 : CPolyLine::kVertexCode121;
        for (size_t i = 0; i < moves.size(); ++i) {
            const bool inner = i > 0 && i + 1 < moves.size();
            if (inner && moves[i].x == moves[i - 1].x && moves[i].y == moves[i - 1].y) continue;
            line->AppendNode(moves[i].x, moves[i].y, kPathLine, 0);
        }
        line->ResetNodes();
        AddToPathLayer(layers, 0, line);
    }
    moves.clear();
}

}  // namespace

// Only a bad header makes this return 0. Damage further on ends the loop, and everything gathered
// up to there is still handed over.
int PexFile::Read(CFile& file, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    ResetHeader();
    if (!WriteHeader(file, 1) || std::memcmp(m_header, kMagic, sizeof kMagic) != 0) {
        ResetHeader();
        return 0;
    }
    // Version 2 keeps the single-needle indicator where the writer puts it.
    m_bSingleNeedle = m_header[kOffVersion] == kVersion ? (m_header[kOffSingleNeedle] ? 1 : 0)
                                                       : (m_header[kOffUnit] == kUnitTenthMM ? 1 : 0);
    PathReadList read;
    PathCollector path(read.layers);
    std::vector<EnginePoint> element, moves;
    int previous = 0;
    for (;;) {
        const int type = ReadRecord(file, element);
        if (type == 0 || type == kTypeEnd) break;
        // Pending moves are flushed under their own type before a different record is taken in;
        // otherwise 120 and 121 moves would merge into one polyline.
        if ((previous == kTypeMove || previous == kTypeMove121) && type != previous) FlushMoves(moves, previous, read.layers);
        if (type == kTypeMove || type == kTypeMove121) {
            path.Flush(type == kTypeMove121 ? 1 : 0);
            moves.insert(moves.end(), element.begin(), element.end());
        } else {
            path.AddElement(element);
        }
        previous = type;
    }
    path.Flush();
    // The loop flushes moves only when another record follows, so moves at the very end need this
    // call.
    if (previous == kTypeMove || previous == kTypeMove121) FlushMoves(moves, previous, read.layers);
    read.HandTo(layers, extent);
    return 1;
}

int PexFile::Read(const char* path, CObList& layers, RECT& extent) {
    extent = {0, 0, 0, 0};
    return ReadFromPath(path, [&](CFile& file) { return Read(file, layers, extent); });
}

int PexFile::ApplyToOutputParams(OutputParams* params) const {
    if (!params) return 0;
    OutputMachinePart& m = params->machine;
    OutputQuiltingPart& q = params->quilting;
    m.nType = 2;
    m.nDataFormat = kPexFormat;
    int single = m_bSingleNeedle;
    const BYTE unit = m_header[kOffUnit];
    if (unit == kUnitTenthMM) {
        m.dPrecision = kUnitTenth, q.MacType = 1, single = 1;
    } else if (unit == kUnitMilInch || unit == kUnit004MM) {
        // Files in mil inches also report 0.04 here, because SetHeaderFromOutputParams accepts
        // only the precisions 0.04 and 0.1. ToDesignPoint still scales their points by 0.0254.
        m.dPrecision = kUnit004, q.MacType = 0, single = 0;
    }
    if (m_header[kOffVersion] == kVersion) {
        single = m_header[kOffSingleNeedle] ? 1 : 0;
        if (Near(m.dPrecision, kUnit004) && single == 0) q.MacType = 0;
        else if (Near(m.dPrecision, kUnitTenth) && single == 1) q.MacType = 1;
    }
    q.NeedleLLSpace = 0.1 * Get16(m_header + kOffLLSpace);
    q.NeedleLRSpace = 0.1 * Get16(m_header + kOffLRSpace);
    q.RowSpace[0] = 0.1 * Get16(m_header + kOffRowSpace0);
    q.RowSpace[1] = 0.1 * Get16(m_header + kOffRowSpace1);
    for (int r = 0; r < kRows; ++r) {
        NeedlePeriodRecord& row = q.NeedlePeriod[r];
        std::memset(row.NeedlePeriodID, kNoLetter, sizeof row.NeedlePeriodID);
        const BYTE* block = m_header + kOffPatterns + r * kPatternBytes;
        int n = 0;
        for (; n < kMaxPatternNibbles; ++n) {
            const int nibble = (n % 2) ? block[n / 2] >> 4 : block[n / 2] & 0x0F;
            if (nibble > 3) break;
            row.NeedlePeriodID[n] = kLetters[nibble];
        }
        row.NeedlePeriodNum = n;
    }
    // The last non-empty row sets the count, so a filled third row gives 3 even if the second is
    // empty.
    q.nRowNum = q.NeedlePeriod[2].NeedlePeriodNum ? 3 : q.NeedlePeriod[1].NeedlePeriodNum ? 2 : 1;
    if (single) SetSingleNeedleRows(q);
    return 1;
}
