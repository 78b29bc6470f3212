// Nearest and farthest distances, with the points where they occur, of a
// point or a segment against arcs, rectangle outlines, polylines and outlines
// of curve nodes. A running range takes a new near value only when strictly
// smaller and a new far value only when strictly greater.
#pragma once
#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

void PointToArcDistanceRange(const POINT& p, const POINT& a, const POINT& m, const POINT& b, double& nearDist,
                             double& farDist, POINT& nearPt, POINT& farPt);
void PointToArcDistance(const POINT& p, const POINT& a, const POINT& m, const POINT& b, double& nearDist,
                        double& farDist);
void RectOutlineDistanceRange(const POINT& p, RECT r, double& nearDist, double& farDist);
double RectToRectDistance(const RECT& r1, const RECT& r2, POINT& onR1, POINT& onR2);
double SegmentToRectOutlineDistance(const POINT& a, const POINT& b, const RECT& r, POINT& onSegment,
                                    POINT& onOutline);
void SegmentDistanceRange(const POINT& a, const POINT& b, const POINT& c, const POINT& d, double& nearDist,
                          double& farDist, POINT& nearAB, POINT& nearCD, POINT& farAB, POINT& farCD);
double SegmentToSegmentDistance(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& onAB,
                                POINT& onCD);
double SegmentApproach(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& onAB, POINT& onCD);
int PolylineDistanceRange(const POINT* points, int n, const POINT& p, double& nearDist, double& farDist,
                          POINT& nearPt, POINT& farPt);
int PolylinePairDistanceRange(const POINT* pa, int na, const POINT* pb, int nb, double& nearDist, double& farDist,
                              POINT& nearA, POINT& farA, POINT& nearB, POINT& farB);
// Points of AB within 0.01 of the polyline, in the polyline's order; at most max.
int SegmentPolylineContacts(const POINT& a, const POINT& b, const POINT* points, int n, POINT* out, int max);
int OutlineDistanceRange(const CurveNode* nodes, int count, const POINT& p, double& nearDist, double& farDist,
                         POINT& nearPt, POINT& farPt);
int OutlineDistance(const CurveNode* nodes, int count, const POINT& p, double& nearDist, double& farDist);
