// CSpiral: the parametric spiral of the spiral tool (type 9), a chain of
// cubic quarter-turn segments built from a drag rectangle, a number of turns,
// a kind and an expansion factor. The design keeps it as a plain Bezier
// curve (ToBezier).
#pragma once
#include "geometry/matrix.h"
#include "objects/curves/bezier.h"

class CSpiral : public CTBezier {
    DECLARE_SERIAL(CSpiral)
public:
    static constexpr int kTypeCode = 9;
    static constexpr int kCurrentVersion = 0;
    static constexpr int kMaxTurns = 100;
    enum { kEquidistant = 0, kExpanding = 1 };

    CSpiral();
    explicit CSpiral(const CSpiral* parameterSource);

    void Serialize(CArchive& ar) override;

    using CTBezier::CopyFrom;
    void CopyFrom(const CSpiral* source);
    int CopyParamsFrom(const CSpiral* source);
    void SetTrackingRect(int x1, int y1, int x2, int y2, BOOL square);
    void SetBoundingRect(int x1, int y1, int x2, int y2, BOOL square);
    void RebuildNodes();
    // A new Bezier curve with this spiral's header (type 13), style and
    // nodes; the caller owns it.
    CTBezier* ToBezier() const;

    // The 12n + 1 Bezier points of n turns into out (room for capacity
    // points); the count, or 0 when there is no room.
    static int BuildEquidistantSpiral(const RECT& r, int turns, POINT* out, int capacity);
    static int BuildExpandingSpiral(const RECT& r, int turns, int factor, POINT* out, int capacity);

    int m_nTurns = 4;
    int m_nKind = kEquidistant;
    int m_nFactor = 1;
    RECT m_rect = {0, 0, 0, 0};  // the drag's corners in drag order
    AffineMatrix m_matrix;
};
