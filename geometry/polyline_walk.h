// The segment walk shared by the polyline engine's entries (internal to the
// engine's sources). A sink receives one call per piece, by input indices;
// every call returns true to end the walk early.
#pragma once
#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

namespace polyline_walk {

inline POINT At(const EnginePoint& p) { return POINT{p.x, p.y}; }

// Midpoint of two control points, each sum halved with truncation toward
// zero (in 64 bits, so that large coordinates cannot overflow).
inline POINT Midpoint(const EnginePoint& a, const EnginePoint& b) {
    return POINT{static_cast<int>((static_cast<long long>(a.x) + b.x) / 2),
                 static_cast<int>((static_cast<long long>(a.y) + b.y) / 2)};
}

// Sink members:
//   Line(i, k)                 straight from point i to point k
//   OpenArcLine(i, k)          arc middle k is the open outline's last point
//   Spline(i, m, wrap)         knots i..m, followed by point 0 when wrap
//   Arc(i, k, e)               start i, middle k, end e
//   QuadBegin() / QuadEnd()    around one chain of quadratic pieces
//   QuadPiece(s, c, end, endIndex, first)
//                              start s, control point c, end point (endIndex
//                              is its input index, or −1 for a midpoint)
//   QuadOpenLine(a, b)         the line to a chain's trailing control point
//   Cubic(i, c1, c2, e)
//   Polyline(i, m)             points i..m one after the other
//   EndSegment()               after every step of the walk
// closed: the closing of a closed outline may be used once by a curve that
// wraps round to point 0. Returns true when that closing is still unused.
template <class Sink>
bool Walk(const EnginePoint* P, int count, bool closed, bool openEndLines, Sink& sink) {
    bool closing = closed;
    int i = 0;
    while (i < count - 1) {
        const int k = i + 1;
        int next = k;
        bool stop = false;
        switch (P[k].code) {
        case 1: {
            int m = k;
            while (m < count - 1 && P[m].code == 1) ++m;
            const bool wrap = closing && m == count - 1 && P[m].code == 1;
            if (wrap) closing = false;
            stop = sink.Spline(i, m, wrap);
            next = m;
            break;
        }
        case 2:
            if (k < count - 1) {
                stop = sink.Arc(i, k, k + 1);
                next = k + 1;
            } else if (closing) {
                closing = false;
                stop = sink.Arc(i, k, 0);
            } else {
                stop = sink.OpenArcLine(i, k);
                next = count;
            }
            break;
        case 3: {
            POINT s = At(P[i]);
            int j = k;
            bool first = true;
            stop = sink.QuadBegin();
            while (!stop && j < count - 1) {
                ++j;
                if (P[j].code != 3) {
                    stop = sink.QuadPiece(s, j - 1, At(P[j]), j, first);
                    break;
                }
                POINT m = Midpoint(P[j - 1], P[j]);
                stop = sink.QuadPiece(s, j - 1, m, -1, first);
                s = m;
                first = false;
            }
            if (!stop && j == count - 1 && P[j].code == 3) {
                if (closing) {
                    closing = false;
                    stop = sink.QuadPiece(s, j, At(P[0]), 0, first);
                } else if (openEndLines && !closed && j > 0 && P[j - 1].code == 0) {
                    stop = sink.QuadOpenLine(j - 1, j);
                }
            }
            if (!stop) stop = sink.QuadEnd();
            next = j;
            break;
        }
        case 4:
            if (k < count - 2 && P[k + 1].code == 4 && P[k + 2].code == 0) {
                stop = sink.Cubic(i, k, k + 1, k + 2);
                next = k + 2;
            } else if (k + 1 == count - 1 && P[k + 1].code == 4 && closing) {
                closing = false;
                stop = sink.Cubic(i, k, k + 1, 0);
                next = k + 1;
            } else {
                int m = k;
                while (m < count - 1 && P[m].code != 0) ++m;
                stop = sink.Polyline(i, m);
                next = m;
            }
            break;
        default:
            stop = sink.Line(i, k);
            break;
        }
        if (stop || sink.EndSegment()) return closing;
        i = next;
    }
    return closing;
}

}  // namespace polyline_walk
