// Art-text shapes as the outlines see them: the envelope that bends a text's
// box into up to three bands between guide polylines, and the placement of
// each character on a path. Outlines only map their points through them;
// building the guides, the path and the placements is the text's part.
#pragma once
#include <vector>

#include "foundation/units.h"
#include "platform/base/rect.h"

// Fills the n - 1 segment lengths of the polyline (when lengths is given)
// and answers their sum.
double PolylineSegmentLengths(const POINT* points, int n, double* lengths);

// One guide polyline and its measures.
struct EnvelopeGuide {
    std::vector<POINT> points;
    std::vector<double> lengths;  // one per segment
    double total = 0.0;

    // Takes the points and measures the segments.
    void Assign(const POINT* p, int n);
    int Count() const { return static_cast<int>(points.size()); }
};

class CArtTextEnvelope {
public:
    static constexpr int kGuides = 6;  // upper and lower guide of bands 1, 2 and 3
    static constexpr int kBands = 3;

    // Maps a point of the box into band 1, 2 or 3: its horizontal share of
    // the box becomes a share of the length of both guides, its height in
    // the band a blend between them. A band without both guides, or another
    // band number, leaves the point where it is.
    DPoint MapPoint(int x, int y, int band) const;
    // The point at share u of guide n (0 to 5) of the guide's length.
    DPoint PointAtLength(double u, int n) const;
    void Clear();

    EnvelopeGuide m_guides[kGuides];
    RECT m_box = {0, 0, 0, 0};
    double m_bandTop[kBands] = {0.0, 0.0, 0.0};
    double m_bandHeight = 0.0;
};

// Where one character goes on the path.
struct CharPlacement {
    int x = 0;  // target point
    int y = 0;
    int width = 0;  // scaled width and height
    int height = 0;
    double angle = 0.0;  // direction of the path at the character
};

class CArtTextCharLayout {
public:
    // Maps a point of character n: turned by the path angle about the
    // centre of its box, scaled by its placed width over its box width and
    // moved onto its target point. Unchanged for a character that has no
    // placement.
    DPoint MapPoint(int x, int y, int n) const;
    void Clear();

    std::vector<RECT> m_boxes;                // the characters' boxes, in order
    std::vector<CharPlacement> m_placements;  // one per box once the path is made
};
