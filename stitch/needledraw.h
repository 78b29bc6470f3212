// Drawing of single needle points: stitch crosses, jump circles,
// needle-arrangement marks, function-code symbols, sequin outlines and fills
// and the schiffli borer mark. The members of NeedlePoint that draw are
// declared in needlepoint.h and defined in needledraw.cpp; these are the
// shared helpers that the block drawing uses as well.
#pragma once
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/viewmapping.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/solidspans.h"
#include "stitch/needlepoint.h"
#include "view/drawcontext.h"

class CDC;
class CPen;

// Stitch crosses in the pen already selected, gathered and drawn through one
// multi-line call instead of a line call each. Whatever else is drawn in
// between flushes them first, so the device sees everything in its order.
class CrossBatch {
public:
    explicit CrossBatch(CDC* dc) : m_dc(dc) {}
    ~CrossBatch() { Flush(); }
    CrossBatch(const CrossBatch&) = delete;
    CrossBatch& operator=(const CrossBatch&) = delete;

    void Add(POINT from, POINT to) {
        if (m_lines == kMaxLines) Flush();
        m_points[2 * m_lines] = from;
        m_points[2 * m_lines + 1] = to;
        ++m_lines;
    }
    // Draws what is gathered and leaves the current position where the last
    // line drawn one by one would have left it.
    void Flush();
    CDC* Dc() const { return m_dc; }

private:
    // A small batch keeps the points on the stack; the set-up per call is
    // then shared by enough lines to vanish.
    static constexpr int kMaxLines = 256;
    // Every line has two points: one shared table of counts.
    static constexpr std::array<DWORD, kMaxLines> kCounts = [] {
        std::array<DWORD, kMaxLines> counts{};
        counts.fill(2);
        return counts;
    }();
    CDC* m_dc;
    POINT m_points[2 * kMaxLines];
    int m_lines = 0;
};

// The lines of the stitch cross at device (X, Y) in the context's mark
// style, each handed to line(from, to); answers how many lines.
template <class Line>
int StitchCrossLines(const DrawContext& c, int X, int Y, Line line) {
    const DisplaySwitches& s = *c.pSwitches;
    const int h = s.markerSize[DisplaySwitches::kMarkerStitch];
    switch (s.stitchMarkStyle) {
    case 0:
        line(POINT{X - h, Y}, POINT{X + h + 1, Y});
        line(POINT{X, Y - h}, POINT{X, Y + h + 1});
        return 2;
    case 1: line(POINT{X - h, Y}, POINT{X + h + 1, Y}); return 1;
    case 2: line(POINT{X, Y - h}, POINT{X, Y + h + 1}); return 1;
    default: line(POINT{X, Y}, POINT{X + 1, Y}); return 1;
    }
}

// The marks pass over a block's plain stitch points: a point that draws
// nothing but its cross in the pen already selected goes straight into the
// batch, without the full per-point dispatch. What it decides is what
// NeedlePoint::DrawMark decides for such a point; every other point, and a
// point this pass does not take, goes through DrawMark.
class PlainCrossMarks {
public:
    // dx, dy: the design offset of the copy drawn.
    PlainCrossMarks(DrawContext& c, int dx, int dy);

    // Marks p (not ignored) when it is a plain stitch point; answers false,
    // having done nothing, for any other point.
    bool Mark(const NeedlePoint& p, CrossBatch& batch) const;

    // A point that Mark takes with nothing but its cross: a stitch with no
    // flag and no code that could bring a figure of its own.
    bool IsRunPoint(const NeedlePoint& p) const {
        return m_on && p.kind == kPointStitch &&
               (p.flags & (kPointSelected | kPointPicked | kPointIgnored)) == 0 &&
               (p.code == kCodeNone || !m_codeSymbols);
    }
    // Marks first and the run points after it that next() hands out (null
    // ends the run), as Mark would one by one; the needle position is
    // written once, at the end. A block's stitches are nearly all such a
    // run, and its loop keeps everything it reads in registers.
    template <class Next>
    void MarkRun(const NeedlePoint& first, Next next, CrossBatch& batch) const;

    // A function code may switch the borer on or off: asked again after
    // every point the pass did not take.
    void Refresh();

    // Whether design (x, y) of a point lies where its cross can show.
    bool InBox(int x, int y) const { return x >= m_left && x <= m_right && y >= m_top && y <= m_bottom; }
    // Whether two crosses so close that the later one is left out (a large
    // design seen whole); see MarkRun.
    static bool ThinCrosses(const DrawContext& c) {
        return c.mapping.zoomNum > 0.0 && c.mapping.zoomDen >= 2.0 * c.mapping.zoomNum;
    }

private:
    // The code puts a sequin mark on the stitch.
    static bool HasSequinMark(int code);

    DrawContext& m_c;
    int m_dx, m_dy;
    bool m_on = false;
    bool m_pickPen = false;
    bool m_codeSymbols = false;
    // The view rectangle test of a stitch point, both rectangles with the
    // stitch margin folded into one box.
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
};

// The needle-point crosses of a container's blocks, found while the lines
// of those blocks are drawn and drawn where the marks pass would draw them,
// after all the lines: a block's points are walked and mapped once for both.
// Lives only while one container draws its lines and then its marks.
// The recorded crosses' centres: a plain buffer, so that taking one in the
// lines' walk is a store and an increment (a vector's append is not
// inlined into that walk, and the call costs as much as the work).
class CrossCentres {
public:
    CrossCentres() = default;
    CrossCentres(const CrossCentres&) = delete;
    CrossCentres& operator=(const CrossCentres&) = delete;
    ~CrossCentres() { ::operator delete(m_data); }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    const CPoint* data() const { return m_data; }
    void clear() { m_size = 0; }
    void ShrinkTo(size_t n) { m_size = std::min(m_size, n); }
    void reserve(size_t n) {
        if (n <= m_capacity) return;
        auto* grown = static_cast<CPoint*>(::operator new(n * sizeof(CPoint)));
        if (m_size) std::memcpy(static_cast<void*>(grown), m_data, m_size * sizeof(CPoint));
        ::operator delete(m_data);
        m_data = grown;
        m_capacity = n;
    }
    void Release() {
        ::operator delete(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }
    // The caller has reserved the room.
    __attribute__((always_inline)) void AppendReserved(CPoint p) { m_data[m_size++] = p; }

private:
    CPoint* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

class DeferredCrosses {
public:
    struct Block {
        const void* block = nullptr;
        size_t begin = 0, end = 0;  // its crosses' centres in Centres()
        int lastX = 0, lastY = 0;  // the last point's design position
        bool shown = false;  // a point lay where its cross can show
        CPoint shownAt;  // the device position of the last such point
    };
    void Clear() {
        m_centres.clear();
        m_blocks.clear();
        m_next = 0;
    }
    // The record of block, which the marks pass asks for in the blocks'
    // order; null when it has none.
    const Block* Find(const void* block) {
        for (size_t i = m_next; i < m_blocks.size(); ++i)
            if (m_blocks[i].block == block) {
                m_next = i + 1;
                return &m_blocks[i];
            }
        return nullptr;
    }
    const CPoint* Centres() const { return m_centres.data(); }
    // Gives the memory of the records back (Clear keeps it for the next
    // paint); what it held, in bytes.
    void Release() {
        m_centres.Release();
        std::vector<Block>().swap(m_blocks);
        m_next = 0;
    }
    size_t KeptBytes() const { return m_centres.capacity() * sizeof(CPoint) + m_blocks.capacity() * sizeof(Block); }

private:
    friend class PlainCrossRecorder;
    CrossCentres m_centres;
    std::vector<Block> m_blocks;
    size_t m_next = 0;
};

// Set while a container draws its lines and then its marks (see
// CStitch::DrawWithPointMarks); null otherwise.
extern thread_local constinit DeferredCrosses* t_pDeferredCrosses;

// The crosses this thread's paints keep between paints (up to 8 bytes for
// every point of the largest stitch container drawn): given back when a view
// goes away, unless a container is being drawn. KeptCrossesBytes tells how
// much is kept.
void ReleaseKeptCrosses();
size_t KeptCrossesBytes();

// Records a block's crosses as its lines pass visits its points: the same
// crosses, and the same ones left out, that PlainCrossMarks::MarkRun would
// draw for a block that is one run of plain points. Every point must come
// through Take in order; any other point, or a point that run would not
// take, drops the record and the marks pass walks the block itself.
class PlainCrossRecorder {
public:
    PlainCrossRecorder(DrawContext& c, DeferredCrosses& into, const void* block, long long points)
        : m_marks(c, 0, 0), m_into(into), m_block(block), m_points(points),
          m_begin(into.m_centres.size()) {
        const DisplaySwitches& s = *c.pSwitches;
        m_near = PlainCrossMarks::ThinCrosses(c) ? 1 : 0;
        m_active = s.markerSize[DisplaySwitches::kMarkerStitch] >= 0;
        // Grown by half again at least: a container records block after
        // block, and room for just the next block would copy the whole
        // record every time.
        if (m_active) {
            CrossCentres& centres = into.m_centres;
            const size_t need = m_begin + static_cast<size_t>(points);
            if (need > centres.capacity()) centres.reserve(std::max(need, centres.capacity() + centres.capacity() / 2));
        }
    }
    PlainCrossRecorder(const PlainCrossRecorder&) = delete;
    PlainCrossRecorder& operator=(const PlainCrossRecorder&) = delete;
    ~PlainCrossRecorder() { Finish(); }

    void Fail() { m_active = false; }
    // p, the next point of the block, at device position at.
    // Inlined into the lines' walk: a call per point costs as much as the
    // work.
    __attribute__((always_inline)) void Take(const NeedlePoint& p, CPoint at) {
        if (!m_active) return;
        // More points than the block holds (and than the room reserved for
        // their centres) drop the record, as Finish would.
        if (!m_marks.IsRunPoint(p) || m_seen == m_points) {
            m_active = false;
            return;
        }
        ++m_seen;
        m_lastX = p.x;
        m_lastY = p.y;
        if (!m_marks.InBox(p.x, p.y)) return;
        m_shown = true;
        m_shownAt = at;
        if (Close(at, m_recent[0]) || Close(at, m_recent[1])) return;
        m_recent[m_slot] = at;
        m_slot ^= 1;
        m_into.m_centres.AppendReserved(at);
    }

private:
    bool Close(const CPoint& a, const CPoint& b) const {
        return a.x - b.x <= m_near && b.x - a.x <= m_near && a.y - b.y <= m_near && b.y - a.y <= m_near;
    }
    void Finish() {
        if (m_active && m_seen == m_points) {
            DeferredCrosses::Block b;
            b.block = m_block;
            b.begin = m_begin;
            b.end = m_into.m_centres.size();
            b.lastX = m_lastX;
            b.lastY = m_lastY;
            b.shown = m_shown;
            b.shownAt = m_shownAt;
            m_into.m_blocks.push_back(b);
        } else {
            m_into.m_centres.ShrinkTo(m_begin);
        }
    }

    PlainCrossMarks m_marks;
    DeferredCrosses& m_into;
    const void* m_block;
    long long m_points;
    long long m_seen = 0;
    size_t m_begin;
    bool m_active = false;
    int m_near = 0;
    CPoint m_recent[2] = {CPoint(INT_MIN / 2, INT_MIN / 2), CPoint(INT_MIN / 2, INT_MIN / 2)};
    int m_slot = 0;
    int m_lastX = 0, m_lastY = 0;
    bool m_shown = false;
    CPoint m_shownAt;
};

// Draws a block's recorded crosses as PlainCrossMarks::MarkRun would, in the
// pen selected in the context; false, with nothing drawn, when the pen asks
// for the context's own drawing (the block is then walked).
bool DrawRecordedCrosses(DrawContext& c, const DeferredCrosses& d, const DeferredCrosses::Block& b);

// The sequin kind (0 to 5) of a sequin code 15, 51, 54, 55, 56 or 57; -1 for
// any other code.
int SequinKindOfCode(int code);

// The device position of a design point in the context's mapping (inline:
// every stitch point of a paint comes through here, most of them twice).
inline CPoint MapToDevice(const DrawContext& c, int x, int y) {
    return ThreadMappedCoordMemo().Map(x, y, c.mapping, c.bMapWithScroll != 0);
}

// 1 when the context draws on screen (highlight pens apply).
inline int IsOnScreen(const DrawContext& context) { return context.bOffScreen == 0; }

// The pen of a marker: the unsewn pen for a repeat copy, the picked pen for a
// picked point on screen, else the pen named for the case.
CPen* MarkerPen(const DrawContext& context, int picked, CPen* named);

// Draws the vector symbol of a function code centred on device (x, y) with
// size s in the selected pen. code -1 draws the fallback sequin figure.
// Returns 0 when the code has no figure.
int DrawCodeFigure(CDC* dc, int code, int x, int y, int s);
int HasCodeFigure(int code);

// The outline of the sequin of code at design position (x, y); point only
// supplies its picked mark. pen (may be null) is selected first.
int DrawSequinCodeSymbol(const NeedlePoint& point, DrawContext& context, CPen* pen, int code,
                         int x, int y);

// Compare the sequins of the multiple-sequin devices A and B.
int IsSequinALarger(const DrawContext& context);
int SequinABReachesMatch(const DrawContext& context);

template <class Next>
void PlainCrossMarks::MarkRun(const NeedlePoint& first, Next next, CrossBatch& batch) const {
    MappedCoordMemo& memo = ThreadMappedCoordMemo();
    memo.Key(m_c.mapping, m_c.bMapWithScroll != 0);
    const int dx = m_dx, dy = m_dy, left = m_left, right = m_right, top = m_top, bottom = m_bottom;
    int x = 0, y = 0;
    const int h = m_c.pSwitches->markerSize[DisplaySwitches::kMarkerStitch];
    const int style = m_c.pSwitches->stitchMarkStyle;
    // Into the image itself where the pen allows, the gathered crosses first.
    batch.Flush();
    SolidSpans spans;
    if (h >= 0 && spans.Begin(batch.Dc())) {
        // A cross on the pixel of one of the last two crosses drawn (either
        // side of a zigzag), or on a pixel beside it, would set the same
        // pixels again or a one-pixel fringe of theirs: where stitches lie
        // less than a pixel apart (a large design seen whole) it is left out.
        // Crosses drawn one by one never leave one out.
        const int near = ThinCrosses(m_c) ? 1 : 0;
        CPoint recent[2] = {CPoint(INT_MIN / 2, INT_MIN / 2), CPoint(INT_MIN / 2, INT_MIN / 2)};  // none yet
        int slot = 0;
        auto close = [near](const CPoint& a, const CPoint& b) {
            return a.x - b.x <= near && b.x - a.x <= near && a.y - b.y <= near && b.y - a.y <= near;
        };
        bool shown = false;  // a point inside the view came
        int lastX = 0, lastY = 0;
        for (const NeedlePoint* p = &first; p; p = next()) {
            x = p->x + dx;
            y = p->y + dy;
            if (x < left || x > right || y < top || y > bottom) continue;
            shown = true;
            lastX = x;
            lastY = y;
            const CPoint d = memo.MapKeyed(x, y);
            if (close(d, recent[0]) || close(d, recent[1])) continue;
            recent[slot] = d;
            slot ^= 1;
            if (style == 0 || style == 1 || style == 2)
                spans.Cross(d.x, d.y, h, style != 2, style != 1);
            else
                spans.Cross(d.x, d.y, 0, true, false);
        }
        spans.End();
        // Where the last cross's last line, drawn by the context, would
        // have left the position (left out or not).
        if (shown) {
            CPoint at = memo.MapKeyed(lastX, lastY);
            StitchCrossLines(m_c, at.x, at.y, [&at](POINT, POINT to) { at = to; });
            batch.Dc()->MoveTo(at.x, at.y);
        }
        DisplaySwitches& s = *m_c.pSwitches;
        s.lastNeedleX = x;
        s.lastNeedleY = y;
        return;
    }
    for (const NeedlePoint* p = &first; p; p = next()) {
        x = p->x + dx;
        y = p->y + dy;
        if (x < left || x > right || y < top || y > bottom) continue;
        const CPoint d = memo.MapKeyed(x, y);
        StitchCrossLines(m_c, d.x, d.y, [&batch](POINT from, POINT to) { batch.Add(from, to); });
    }
    DisplaySwitches& s = *m_c.pSwitches;
    s.lastNeedleX = x;
    s.lastNeedleY = y;
}

inline bool PlainCrossMarks::Mark(const NeedlePoint& p, CrossBatch& batch) const {
    if (!m_on || p.kind != kPointStitch) return false;
    if (m_pickPen && p.IsPicked()) return false;
    // Most stitches carry no code at all: that answer needs no look-up.
    if (m_codeSymbols && p.code != kCodeNone && HasSequinMark(p.code)) return false;
    const int x = p.x + m_dx;
    const int y = p.y + m_dy;
    DisplaySwitches& s = *m_c.pSwitches;
    s.lastNeedleX = x;
    s.lastNeedleY = y;
    if (x < m_left || x > m_right || y < m_top || y > m_bottom) return true;
    const CPoint d = MapToDevice(m_c, x, y);
    StitchCrossLines(m_c, d.x, d.y, [&batch](POINT from, POINT to) { batch.Add(from, to); });
    return true;
}
