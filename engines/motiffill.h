// CMotifFillEngine: the region fill engine of the motif fill. It lays the
// rows and walks the unit regions like the tatami fill, but puts copies of
// a motif's needle points on the rows instead of stitching them; each copy
// either turns with the rows or keeps the motif's own orientation.
#pragma once
#include "engines/regionfill.h"

class CMotifFill;

class CMotifFillEngine : public CRegionFillEngine {
public:
    // The motif and its lattice, rounded to design units.
    struct MotifElement {
        int width = 0;
        int height = 0;
        int rowSpacing = 0;
        int rowOffset = 0;
        int colSpacing = 0;
        int colOffset = 0;
        int originX = 0;
        int originY = 0;
        POINT* points = nullptr;  // unrotated, in the caller's arena
        int count = 0;
    };

    // Output codes of the placed points (code byte 0).
    static constexpr BYTE kFirstAnchor = 0;  // also a plain motif point
    static constexpr BYTE kLastAnchor = 1;
    static constexpr BYTE kReference = 2;  // x: index of a motif point
    static constexpr BYTE kPathPoint = 255;

    // Builds the whole input from the object's guides, its motif and its
    // record in the caller's arena; lengths in millimetres times
    // 10^decimals × factor. Arena exhaustion is the caller's arena jump.
    CMotifFillEngine(CMotifFill* object, CMemArena* arena, int decimals, double factor);
    ~CMotifFillEngine() override = default;

    int Generate(EnginePoint* fillPoints, void* outArea, int* count, double rowSpacing) override;
    void Scale(double factor) override;
    // The plain walk step without the two further rows.
    int UnitRegionForePoint(void* walkState) override;
    // Always the nested engines' travel: long jumps split evenly.
    void AddEdgePoint(int x, int y) override;
    // The walk's rows replaced by the copies placed on them.
    int StitchRows(EnginePoint* rows, int count) override;

    int PlaceMotifsOnRow(int x1, int x2, int y);
    int PlaceMotif(int x, int y, bool reversed);
    int PlaceClippedMotif(int x, int y, bool reversed);
    bool IsInsideUnit(int x, int y, int unit) const;
    bool IsInsideUnitF(double x, double y, int unit) const;
    static bool IsBetweenSides(int x, int y, const EnginePoint& a1, const EnginePoint& a2, const EnginePoint& b1,
                               const EnginePoint& b2);
    static bool IsBetweenSidesF(double x, double y, const EnginePoint& a1, const EnginePoint& a2,
                                const EnginePoint& b1, const EnginePoint& b2);
    void RotateMotifPoints(double angle);
    int RotateBackWithMotifs(EnginePoint* points, int n, double angle);

    int m_bOwnBuffers = 1;
    MotifElement m_motif;
    int m_bClip = 1;
    int m_bFollow = 0;
    double* m_pRotated = nullptr;  // x, y pairs, one per motif point (follow switch clear)

protected:
    void TurnOutputBack() override;

private:
    // Whether some unit of some route holds the point.
    template <class Inside>
    bool InsideRoutes(Inside inside) const;
    void AppendPlaced(int x, int y, BYTE code, BYTE hidden);
    CMemArena* m_pCallerArena = nullptr;
};
