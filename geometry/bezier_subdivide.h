// Flattening of one cubic Bezier segment by repeated halving: the chain of
// control points is refined until every inner control point lies within the
// tolerance of its segment's chord; the final chain is the polyline.
#pragma once
#include "platform/base/collections.h"

struct BezierPoint {
    double x;
    double y;
    int tag;    // 0 for every point built here
    int spare;  // ignored by comparisons
};

// Same point: x, y and tag equal (spare ignored).
int SameBezierPoint(const BezierPoint& p, const BezierPoint& q);
// Distance of p from the line through a and b. A zero-length chord measures
// the distance from a, so that a closed loop is still refined.
double PointToChordDistance(const BezierPoint& a, const BezierPoint& b, const BezierPoint& p);

using BezierPointList = CList<BezierPoint, const BezierPoint&>;

class CBezierSubdivider {
public:
    CBezierSubdivider(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, double tolerance);
    ~CBezierSubdivider();
    CBezierSubdivider(const CBezierSubdivider&) = delete;
    CBezierSubdivider& operator=(const CBezierSubdivider&) = delete;

    // 1 when the refined chain has 1 + 3k points, else 0 (also when it had
    // not that form to begin with).
    int Subdivide();
    // Refines the segment seg (a copy of its four points) in the work list
    // and inserts the inner points of the result after position after of
    // the chain.
    void RefineSegment(const BezierPoint seg[4], POSITION after);
    // Halves the segment at t = 0.5: five points go after position after of
    // the work list.
    void SplitSegment(const BezierPoint seg[4], POSITION after);
    int IsSegmentFlat(const BezierPoint seg[4]) const;
    int AllSegmentsFlat() const;

    const BezierPointList& Chain() const { return m_listChain; }

    BezierPointList m_listChain;
    BezierPointList m_listWork;
    double m_dTolerance;
    // When not 0: refinement stops once both lists together hold more points
    // than this (a caller whose output room is smaller gains nothing from more).
    INT_PTR m_nMaxPoints = 0;

private:
    bool OverLimit() const {
        return m_nMaxPoints > 0 && m_listChain.GetCount() + m_listWork.GetCount() > m_nMaxPoints;
    }
};
