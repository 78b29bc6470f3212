#include "engines/stitchrecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "document/objectparamset.h"
#include "foundation/progress.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "stitchobjects/tape/tapesplit.h"

namespace {

constexpr int kMinBufferPoints = 16;
// A tape's input unit is 0.1 mm.
constexpr double kInputUnitsPerMm = 10.0;

// Satin: a zigzag whose stitches nearly all turn back and are not tiny.
constexpr int kSatinMinStitches = 4;
constexpr int kSatinReversePercent = 80;
constexpr double kSatinMinStitchMm = 1.0;
// Tatami: at least three long rows sewn back and forth.
constexpr int kTatamiMinStitches = 6;
constexpr int kTatamiMinRows = 3;
constexpr double kTatamiMinRowMm = 3.0;
// Consecutive stitches of one row turn by less than this.
constexpr double kRowTurnDegrees = 10.0;

enum class Shape { kRun, kSatin, kTatami };

// Points i..last of the stitch points: one row.
struct Row {
    int first;
    int last;
    double length;
};

// What a piece needs per point in the work buffers: the counting points,
// the stitch points, a scratch copy, the stitch lengths and the rows.
constexpr std::size_t kWorkBytesPerPoint =
    sizeof(NeedlePoint) + 2 * sizeof(POINT) + sizeof(double) + sizeof(Row);

// Products of the vectors a->b and c->d, exact for any int positions.
using Wide = __int128;
Wide Dot(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
    return static_cast<Wide>(static_cast<long long>(b.x) - a.x) * (static_cast<long long>(d.x) - c.x) +
           static_cast<Wide>(static_cast<long long>(b.y) - a.y) * (static_cast<long long>(d.y) - c.y);
}
Wide Cross(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
    return static_cast<Wide>(static_cast<long long>(b.x) - a.x) * (static_cast<long long>(d.y) - c.y) -
           static_cast<Wide>(static_cast<long long>(b.y) - a.y) * (static_cast<long long>(d.x) - c.x);
}
double Distance(const POINT& a, const POINT& b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// The median of v[0..n) (n > 0) by selection; v is reordered.
double Median(double* v, int n) {
    const int mid = n / 2;
    std::nth_element(v, v + mid, v + n);
    if (n % 2 != 0) return v[mid];
    return (v[mid] + *std::max_element(v, v + mid)) / 2.0;
}

// Whether stitch k+1 goes on in stitch k's direction (both have a length).
bool GoesOn(const POINT* s, int k) {
    const Wide dot = Dot(s[k], s[k + 1], s[k + 1], s[k + 2]);
    if (dot <= 0) return false;
    static const double kTan = std::tan(kRowTurnDegrees * 3.14159265358979323846 / 180.0);
    return std::fabs(static_cast<double>(Cross(s[k], s[k + 1], s[k + 1], s[k + 2]))) <
           kTan * static_cast<double>(dot);
}

// The rows of s[0..m): maximal runs of two or more stitches that go on.
int FindRows(const POINT* s, int m, Row* rows) {
    int count = 0;
    const int stitches = m - 1;
    for (int k = 0; k < stitches;) {
        int l = k;
        while (l + 1 < stitches && GoesOn(s, l)) ++l;
        if (l > k) rows[count++] = Row{k, l + 1, Distance(s[k], s[l + 1])};
        k = l + 1;
    }
    return count;
}

bool IsSatin(const POINT* s, int m, double* lengths, double minStitch) {
    if (m < kSatinMinStitches) return false;
    long long reversals = 0;
    for (int k = 0; k + 2 < m; ++k)
        if (Dot(s[k], s[k + 1], s[k + 1], s[k + 2]) < 0) ++reversals;
    const long long pairs = m - 2;
    if (reversals * 100 < pairs * kSatinReversePercent) return false;
    for (int k = 0; k + 1 < m; ++k) lengths[k] = Distance(s[k], s[k + 1]);
    return Median(lengths, m - 1) >= minStitch;
}

bool IsTatami(const POINT* s, const Row* rows, int count, double* lengths, double minRow) {
    if (count < kTatamiMinRows) return false;
    for (int r = 1; r < count; ++r)
        if (Dot(s[rows[r - 1].first], s[rows[r - 1].last], s[rows[r].first], s[rows[r].last]) >= 0) return false;
    for (int r = 0; r < count; ++r) lengths[r] = rows[r].length;
    return Median(lengths, count) >= minRow;
}

// A fresh object of the class with the parameters of the default object of
// its type in force.
template <class T>
std::unique_ptr<T> NewFromDefault() {
    const CObject* templ = GetGlobalObjectParams().GetDefaultObject(T::kType);
    CObject* made = templ ? NewObjectOfSameType(templ) : nullptr;
    if (auto* typed = dynamic_cast<T*>(made)) return std::unique_ptr<T>(typed);
    delete made;
    return std::make_unique<T>();
}

// Hands the guide to the object; false when the object would not keep it.
bool Guide(CStitchRun& obj, CObject* guide, int role) { return obj.AddGuide(guide, role) != nullptr; }

std::unique_ptr<CStitchRun> BuildRun(const POINT* s, int m) {
    auto run = NewFromDefault<CRun>();
    if (!Guide(*run, new CPolyLine(s, m), kRoleOutline)) return nullptr;
    return run;
}

// Two rails: the even and the odd stitch points.
std::unique_ptr<CStitchRun> BuildSatin(const POINT* s, int m, POINT* scratch) {
    auto satin = NewFromDefault<CSatin>();
    for (int side = 0; side < 2; ++side) {
        int n = 0;
        for (int k = side; k < m; k += 2) scratch[n++] = s[k];
        if (!Guide(*satin, new CPolyLine(scratch, n), kRoleOutline)) return nullptr;
    }
    return satin;
}

// The outline runs down one side of the rows and back up the other, so
// rows sewn back and forth give a simple polygon; the direction line is the
// first row.
std::unique_ptr<CStitchRun> BuildTatami(const POINT* s, const Row* rows, int count, POINT* scratch) {
    const POINT& d0 = s[rows[0].first];
    const POINT& d1 = s[rows[0].last];
    const POINT origin{0, 0};
    auto along = [&](const POINT& p) { return Dot(origin, p, d0, d1); };
    for (int r = 0; r < count; ++r) {
        const POINT& a = s[rows[r].first];
        const POINT& b = s[rows[r].last];
        const bool firstIsA = along(a) <= along(b);
        scratch[r] = firstIsA ? a : b;
        scratch[2 * count - 1 - r] = firstIsA ? b : a;
    }
    auto tatami = NewFromDefault<CCeed>();
    auto* outline = new CPolyLine(scratch, 2 * count);
    outline->m_bClosed = 1;
    if (!Guide(*tatami, outline, kRoleOutline)) return nullptr;
    if (!Guide(*tatami, new CLine(d0.x, d0.y, d1.x, d1.y), CLine::kCrossLineRole)) return nullptr;
    return tatami;
}

CNeedleStitch* BlockOfPoints(const NeedlePoint* pts, int n, int attr) {
    auto block = std::make_unique<CNeedleStitch>(attr);
    for (int i = 0; i < n; ++i) block->Points().AddTail(pts[i]);
    return block.release();
}

CTape* PlainTape(const NeedlePoint* pts, int n, int attr) { return new CTape(BlockOfPoints(pts, n, attr), TRUE); }

// The block's counting points as one tape; null when it has none.
CTape* WholeBlockTape(const CNeedleStitch& block) {
    auto copy = std::make_unique<CNeedleStitch>(block.GetAttr());
    const CNeedleStitch::PointList& list = block.Points();
    for (POSITION p = list.GetHeadPosition(); p;) {
        const NeedlePoint& pt = list.GetNext(p);
        if (!pt.IsIgnored()) copy->Points().AddTail(pt);
    }
    if (copy->Points().IsEmpty()) return nullptr;
    return new CTape(copy.release(), TRUE);
}

bool IsCodeKind(const NeedlePoint& p) { return p.kind != kPointStitch && p.kind != kPointJump; }

// Moves the objects of from to the end of to.
void MoveAll(CObList& from, CObList& to) {
    while (!from.IsEmpty()) to.AddTail(from.RemoveHead());
}

std::unique_ptr<CStitchRecognizer> MakeBuiltIn(CWnd* mainWindow, int pointCount) {
    return std::make_unique<CStitchRecognizer>(mainWindow, pointCount);
}

StitchRecognizerMaker g_maker = &MakeBuiltIn;

}  // namespace

CStitchRecognizer::CStitchRecognizer(CWnd* mainWindow, int pointCount)
    : m_pMainWindow(mainWindow), m_nPointCount(pointCount) {
    const std::uint64_t points = static_cast<std::uint64_t>(std::max(pointCount, kMinBufferPoints));
    const std::uint64_t bytes = points * kWorkBytesPerPoint;
    if (bytes <= std::numeric_limits<std::size_t>::max()) {
        m_buffer.reset(new (std::nothrow) char[static_cast<std::size_t>(bytes)]);
        if (m_buffer) m_nBufferSize = static_cast<std::size_t>(bytes);
    }
    // Without a buffer every block overflows and stays a tape.
    m_arena.Init(m_buffer.get(), m_nBufferSize);
}

CStitchRecognizer::~CStitchRecognizer() = default;

void CStitchRecognizer::Free() {
    m_buffer.reset();
    m_nBufferSize = 0;
    m_arena.Init(static_cast<void*>(nullptr), 0);
}

void CStitchRecognizer::SetScale(int count, double factor) {
    if (count <= 0 || !std::isfinite(factor) || factor <= 0.0) return;
    m_nScaleCount = count;
    m_dScaleFactor = factor;
}

double CStitchRecognizer::Units(double mm) const { return mm * kInputUnitsPerMm * m_dScaleFactor / m_nScaleCount; }

int CStitchRecognizer::RecognizeTape(const CTape* tape, CObList& result, POSITION after) {
    if (!tape) return 0;
    const CObList& blocks = tape->m_stitch.Blocks();
    const int total = static_cast<int>(blocks.GetCount());
    CObList found;
    try {
        int done = 0;
        for (POSITION b = blocks.GetHeadPosition(); b;) {
            const CNeedleStitch* block = CStitch::BlockAt(blocks, b);
            blocks.GetNext(b);
            RecognizeBlock(*block, found);
            StepFrameProgress(++done, total);
        }
        MergeCodeOnlyObjects(found);
        RefreshStitchAttributes(found);
        ConvertMultiJumpSatins(found);
    } catch (...) {
        found.RemoveAndDeleteAll();
        throw;
    }
    int added = 0;
    while (!found.IsEmpty()) {
        CObject* obj = found.RemoveHead();
        after = after ? result.InsertAfter(after, obj) : result.AddTail(obj);
        ++added;
    }
    return added;
}

void CStitchRecognizer::RecognizeBlock(const CNeedleStitch& block, CObList& out) {
    ArenaState start;
    m_arena.SaveState(start);
    CObList built;
    try {
        const CNeedleStitch::PointList& list = block.Points();
        auto* pts = static_cast<NeedlePoint*>(
            m_arena.Alloc(static_cast<std::size_t>(list.GetCount()), sizeof(NeedlePoint)));
        int n = 0;
        for (POSITION p = list.GetHeadPosition(); p;) {
            const NeedlePoint& pt = list.GetNext(p);
            if (!pt.IsIgnored()) pts[n++] = pt;
        }
        DividePieces(pts, n, block.GetAttr(), built);
    } catch (const CMemArenaJump&) {
        // Nothing half-recognised survives: the block stays whole.
        built.RemoveAndDeleteAll();
        if (CTape* whole = WholeBlockTape(block)) built.AddTail(whole);
    } catch (...) {
        built.RemoveAndDeleteAll();
        m_arena.RestoreState(start);
        throw;
    }
    m_arena.RestoreState(start);
    MoveAll(built, out);
}

// Codes, travels (jumps that are no single jump between two stitches) and
// stitch pieces, in sewing order.
void CStitchRecognizer::DividePieces(const NeedlePoint* pts, int n, int attr, CObList& out) {
    for (int i = 0; i < n;) {
        int j = i + 1;
        if (IsCodeKind(pts[i])) {
            while (j < n && IsCodeKind(pts[j])) ++j;
        } else if (pts[i].kind == kPointJump) {
            while (j < n && pts[j].kind == kPointJump) ++j;
        } else {
            for (; j < n; ++j) {
                if (pts[j].kind == kPointStitch) continue;
                const bool interiorJump = pts[j].kind == kPointJump && j + 1 < n && pts[j + 1].kind == kPointStitch;
                if (!interiorJump) break;
            }
            if (CObject* obj = BuildStitchPiece(pts + i, j - i, attr)) {
                out.AddTail(obj);
                i = j;
                continue;
            }
        }
        out.AddTail(PlainTape(pts + i, j - i, attr));
        i = j;
    }
}

CObject* CStitchRecognizer::BuildStitchPiece(const NeedlePoint* pts, int n, int attr) {
    ArenaState start;
    m_arena.SaveState(start);
    auto* s = static_cast<POINT*>(m_arena.Alloc(static_cast<std::size_t>(n), sizeof(POINT)));
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (pts[i].kind == kPointStitch) s[m++] = POINT{pts[i].x, pts[i].y};
    std::unique_ptr<CStitchRun> obj;
    if (m >= 2) {
        auto* scratch = static_cast<POINT*>(m_arena.Alloc(static_cast<std::size_t>(m), sizeof(POINT)));
        auto* lengths = static_cast<double*>(m_arena.Alloc(static_cast<std::size_t>(m), sizeof(double)));
        auto* rows = static_cast<Row*>(m_arena.Alloc(static_cast<std::size_t>(m), sizeof(Row)));
        Shape shape = Shape::kRun;
        int rowCount = 0;
        if (IsSatin(s, m, lengths, Units(kSatinMinStitchMm))) {
            shape = Shape::kSatin;
        } else if (m >= kTatamiMinStitches) {
            rowCount = FindRows(s, m, rows);
            if (IsTatami(s, rows, rowCount, lengths, Units(kTatamiMinRowMm))) shape = Shape::kTatami;
        }
        switch (shape) {
        case Shape::kSatin: obj = BuildSatin(s, m, scratch); break;
        case Shape::kTatami: obj = BuildTatami(s, rows, rowCount, scratch); break;
        default: obj = BuildRun(s, m); break;
        }
    }
    m_arena.RestoreState(start);
    if (!obj) return nullptr;
    obj->m_stitch.Blocks().AddTail(BlockOfPoints(pts, n, attr));
    obj->m_stitch.RecalcFlags();
    obj->m_stitch.RecalcBounds();
    obj->m_header.bounds = obj->m_stitch.GetBounds();
    DrawObjectHeader::UpdateCentre(&obj->m_header, 1);
    return obj.release();
}

StitchRecognizerMaker SetStitchRecognizerMaker(StitchRecognizerMaker maker) {
    const StitchRecognizerMaker previous = g_maker;
    g_maker = maker ? maker : &MakeBuiltIn;
    return previous;
}

std::unique_ptr<CStitchRecognizer> MakeStitchRecognizer(CWnd* mainWindow, int pointCount) {
    return g_maker(mainWindow, pointCount);
}
