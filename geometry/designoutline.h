// Outline of a whole design from its stitch records: for every whole degree
// around the centre of the points' bounds the farthest point is taken, narrow
// inward dips of that radius profile are removed, and one polygon corner is
// placed a little outside the farthest point of each remaining direction.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/rect.h"

struct StitchRecord;

class CDesignOutline {
public:
    static constexpr int kDirections = 360;
    static constexpr int kMaxOutline = kDirections + 1;

    // Collects the stitch and jump points (divided by scale) and builds the
    // outline into m_pOutline / m_nOutlineCount.
    CDesignOutline(const StitchRecord* records, int count, double scale, int startX, int startY);
    virtual ~CDesignOutline();
    CDesignOutline(const CDesignOutline&) = delete;
    CDesignOutline& operator=(const CDesignOutline&) = delete;

    void Build();
    // Bounding box of the collected points; returns their number (the
    // outputs are 0 when there are none).
    int GetBounds(int& minX, int& maxX, int& minY, int& maxY) const;

    CArray<CPoint, CPoint> m_points;
    CPoint* m_pOutline = nullptr;  // room for kMaxOutline points
    double* m_pRadius = nullptr;   // kDirections radii; -1 marks a removed direction
    CPoint m_ptCentre;
    CPoint m_ptStart;
    struct Bounds {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    } m_rcBounds;
    int m_nOutlineCount = 0;
    double m_dScale = 1.0;
};

// The angle of (dx, dy) as stored in [0, 2*pi); 0 for the zero vector.
double AngleOfVectorOrZero(int dx, int dy);
// 1 for dx > 0, dy >= 0; 2 for dx <= 0, dy > 0; 3 for dx < 0, dy <= 0;
// 4 for dx >= 0, dy < 0; -1 for the zero vector.
int GetIntVectorQuadrant(int dx, int dy);
