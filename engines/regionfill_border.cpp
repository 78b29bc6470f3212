// Where a row meets the border and turns into the next one: border types 0
// and 1 shorten every second row so that the row ends alternate, type 2
// merges a row's end and the next row's start into one point halfway
// between them. Each pass reads the stitched rows and writes a new list at
// the arena's low top.
#include <cstdlib>

#include "engines/regionfill.h"
#include "geometry/numeric.h"

namespace {

// One walk serves all three public passes: FinishRows goes through the points from front to back,
// takes a row as a start code, a run of code 0 points and the next nonzero code, and decides how
// much of it to keep. RowPass holds the current row's indices, finds the cuts and appends to the
// output. Between rows the walk carries prevTurn, the previous row's indices ps and pe, and a scan
// level hint, so a row can be cut against its neighbours on both sides.
constexpr BYTE kTravelCode = 255;
constexpr BYTE kRowLowEnd = 1;
constexpr BYTE kRowHighEnd = 2;

enum PassMode { kTrimSigned = 0, kTrimAbsolute = 1, kJoinTurns = 2 };

bool IsRowStart(const EnginePoint& p) { return p.code == kRowLowEnd || p.code == kRowHighEnd; }

// The walk over one list: rows, their interiors and the references they
// are cut against.
struct RowPass {
    CRegionFillEngine& engine;
    const EnginePoint* P;
    int count;
    EnginePoint* out;
    int outCount = 0;
    int mode;
    int s = 0, e = 0;  // the current row

    bool TooClose(const EnginePoint& a, const EnginePoint& b) const {
        return engine.IsShortStepXY(a.x, a.y, b.x, b.y) != 0;
    }
    // Alloc moves the arena top over the record before it is written, so out has to start at that
    // top. TakeBack undoes exactly one Put.
    void Put(const EnginePoint& p) {
        engine.Alloc(1, sizeof(EnginePoint));
        out[outCount++] = p;
    }
    void TakeBack() {
        engine.Free(sizeof(EnginePoint));
        --outCount;
    }
    double MinStep() const { return engine.GetMinStep(); }
    // k ahead of r along the row (judged by its start's code).
    bool Ahead(int k, const EnginePoint& r) const {
        // A row starting at its low end runs towards larger x, the other kind towards smaller.
        // With a minimum step of 5 and r at x = 30, a low-start row passes over x = 20 and accepts
        // x = 40; the absolute mode already accepts 20.
        const double d = static_cast<double>(P[k].x) - r.x;
        if (mode == kTrimAbsolute) return std::abs(d) > MinStep();
        return P[s].code == kRowLowEnd ? d > MinStep() : -d > MinStep();
    }
    // k before r (judged by the row end's code).
    bool Before(int k, const EnginePoint& r) const {
        const double d = static_cast<double>(r.x) - P[k].x;
        if (mode == kTrimAbsolute) return std::abs(d) > MinStep();
        return P[e].code == kRowHighEnd ? d > MinStep() : -d > MinStep();
    }
    // Only interior points are candidates; -1 means none lies far enough from r.
    int CutA(const EnginePoint& r) const {
        for (int k = s + 1; k < e; ++k)
            if (Ahead(k, r)) return k;
        return -1;
    }
    int CutB(const EnginePoint& r) const {
        for (int k = e - 1; k > s; --k)
            if (Before(k, r)) return k;
        return -1;
    }
    void Range(int c1, int c2) {
        Put(P[c1]);
        int last = c1;
        for (int k = c1 + 1; k < c2; ++k) {
            if (k <= s || k >= e) continue;
            // Interior points must keep the minimum step from the last one kept and from the row's
            // end; the two ends of the range go in untested.
            if (TooClose(P[k], P[last]) || TooClose(P[k], P[e])) continue;
            Put(P[k]);
            last = k;
        }
        Put(P[c2]);
    }
    // Both cuts: the span between them, or the one the caller names when
    // they cross; nothing when either is missing.
    void Between(int a, int b, int crossed) {
        if (a < 0 || b < 0) return;
        if (a < b)
            Range(a, b);
        else
            Put(P[crossed == 0 ? a : b]);
    }
    EnginePoint Mid(const EnginePoint& a, const EnginePoint& b, const EnginePoint& codes) const {
        // Starting from a copy of codes gives the merged point that point's code fields; only the
        // position is averaged.
        EnginePoint m = codes;
        m.x = RoundToInt((static_cast<double>(a.x) + b.x) * 0.5);
        m.y = RoundToInt((static_cast<double>(a.y) + b.y) * 0.5);
        return m;
    }
};

}  // namespace

int CRegionFillEngine::IsShortStepXY(int x1, int y1, int x2, int y2) const {
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    return dx * dx + dy * dy < m_dMinStep * m_dMinStep ? 1 : 0;
}

void CRegionFillEngine::AppendPoint(int x, int y, int codeWord, EnginePoint* array, int& count) {
    Alloc(1, sizeof(EnginePoint));
    array[count++] = EnginePoint(x, y, codeWord);
}

int CRegionFillEngine::TrimAlternateRows(const EnginePoint* points, EnginePoint* out, int count, int borderType,
                                         int) {
    return FinishRows(points, out, count, borderType, kTrimSigned);
}

int CRegionFillEngine::TrimAlternateRowsAbs(const EnginePoint* points, EnginePoint* out, int count,
                                            int borderType, int) {
    return FinishRows(points, out, count, borderType, kTrimAbsolute);
}

int CRegionFillEngine::JoinRowTurns(const EnginePoint* points, EnginePoint* out, int count, int) {
    return FinishRows(points, out, count, 0, kJoinTurns);
}

int CRegionFillEngine::FinishRows(const EnginePoint* P, EnginePoint* out, int count, int borderType, int mode) {
    RowPass w{*this, P, count, out, 0, mode};
    int prevTurn = 0, ps = -1, pe = -1, hint = 0;
    for (int i = 0; i < count;) {
        if (P[i].code == kTravelCode) {
            if (!(w.outCount > 0 && w.TooClose(P[i], out[w.outCount - 1]))) w.Put(P[i]);
            // Travel breaks the chain, so the next row is cut as if no row came before it.
            prevTurn = 0;
            ++i;
            continue;
        }
        if (!IsRowStart(P[i])) {
            ++i;
            continue;
        }
        int e = i + 1;
        while (e < count && P[e].code == 0) ++e;
        // A start whose end never comes is dropped together with its interior.
        if (e >= count) break;
        const int s = i;
        w.s = s;
        w.e = e;
        // A sloping row has no single scan level: its two ends are kept, its interior is dropped,
        // and the next row counts as joined to it.
        if (P[e].y != P[s].y) {
            w.Put(P[s]);
            w.Put(P[e]);
            prevTurn = 1;
            ps = s;
            pe = e;
            i = e + 1;
            continue;
        }
        const bool last = e == count - 1;
        const bool nextRow = !last && IsRowStart(P[e + 1]);
        // Equal codes mean the path turns on one side, as when a row ending with code 2 is
        // followed by one starting with code 2.
        const bool turns = nextRow && P[e + 1].code == P[e].code;
        int nextEnd = -1;
        if (turns) {
            nextEnd = e + 2;
            while (nextEnd < count && P[nextEnd].code == 0) ++nextEnd;
            if (nextEnd >= count) nextEnd = -1;
        }
        const bool tooShort = w.TooClose(P[s], P[e]);
        if (mode == kJoinTurns) {
            if (tooShort) {
                w.Put(P[e]);
                prevTurn = 1;
            } else if (prevTurn) {
                // The previous row left out its own end, so this midpoint stands for both that end
                // and this start.
                const EnginePoint m1 = w.Mid(P[pe], P[s], P[s]);
                w.Put(m1);
                const int a = w.CutA(m1);
                if (turns) {
                    w.Between(a, w.CutB(w.Mid(P[e], P[e + 1], P[e])), 0);
                    prevTurn = 1;
                } else {
                    if (a >= 0) {
                        w.Range(a, e);
                    } else if (last) {
                        // Nothing lies ahead of the midpoint, so the real end replaces it and the
                        // list still finishes on the last row's end.
                        w.TakeBack();
                        w.Put(P[e]);
                    }
                    prevTurn = 0;
                }
            } else {
                w.Put(P[s]);
                if (turns && nextEnd >= 0) {
                    w.Between(w.CutA(P[s]), w.CutB(w.Mid(P[e], P[e + 1], P[e])), 0);
                    prevTurn = 1;
                } else {
                    const int a = w.CutA(P[s]);
                    if (a >= 0) {
                        w.Range(a, e);
                    } else {
                        w.TakeBack();
                        w.Put(P[e]);
                    }
                    prevTurn = 0;
                }
            }
        } else {
            const int level = FindScanLevel(P[s].y, hint);
            if (level >= 0) hint = level;
            const bool odd = (level & 1) != 0;
            // Type 1 keeps odd levels at full length, the other type even ones: level 4 is full
            // for type 0 and shortened for type 1.
            const bool full = borderType == 1 ? odd : !odd;
            if (tooShort) {
                if (full) w.Put(P[e]);
                prevTurn = full ? 1 : 0;
            } else if (full) {
                w.Range(s, e);
                prevTurn = turns ? 1 : 0;
            } else if (prevTurn) {
                // A shortened row starts past the previous row's end and stops before the next
                // row's start. With interior points at x = 20, 40, 60 and 80, a minimum step of 5
                // and those neighbours at 30 and 70, the points 40 and 60 remain.
                const int a = w.CutA(P[pe]);
                if (turns) {
                    w.Between(a, w.CutB(P[e + 1]), 0);
                    prevTurn = 1;
                } else if (last) {
                    // Without a next row the previous row's start serves as the far reference; if
                    // the cuts fail or cross, the row's end is kept.
                    const int b = w.CutB(P[ps]);
                    if (a >= 0 && b >= 0 && a < b)
                        w.Range(a, b);
                    else
                        w.Put(P[e]);
                    prevTurn = 0;
                } else {
                    w.Between(a, w.CutB(P[ps]), 1);
                    prevTurn = 0;
                }
            } else if (turns && nextEnd >= 0) {
                // With no joined row before it, the row takes both references from the next one,
                // whose end lies on this row's starting side.
                w.Between(w.CutA(P[nextEnd]), w.CutB(P[e + 1]), 1);
                prevTurn = 1;
            } else {
                const int a = w.CutA(P[s]);
                if (a >= 0)
                    w.Range(a, e);
                else
                    w.Put(P[e]);
                prevTurn = 0;
            }
        }
        ps = s;
        pe = e;
        i = e + 1;
    }
    return w.outCount;
}
