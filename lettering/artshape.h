// Art-text shapes: the envelope that bends a text's box into up to three
// bands between guide polylines (shapes 0-7 and 12-39), and the placement of
// each character on an arc (shapes 8-11). Outlines map their points through
// them; the text builds them over its bounds.
#pragma once
#include <vector>

#include "foundation/units.h"
#include "platform/base/rect.h"

// Point lists of the guides and paths. Each answers the point count and
// fills out only when it is given, so callers can count first.
//
// Arc of the ellipse inscribed in box from the direction of start to that of
// end, in the positive (y-down angle growing) or negative direction; equal
// directions give a full turn. 0 points when it would need more than 1,000.
int ArcPoints(POINT* out, const RECT& box, POINT start, POINT end, int positive);
// As ArcPoints, but a positive sweep too small for one step still gives one
// step of ten degrees, so a path always has two points.
int PathArcPoints(POINT* out, const RECT& box, POINT start, POINT end, int positive);
// Quadratic Bezier curve of 17 points.
int QuadBezierPoints(POINT* out, POINT p0, POINT p1, POINT p2);
// One sine wave from x0 to x1 filling the band y0..y1.
int SinePoints(POINT* out, int x0, int y0, int x1, int y1, double period, double phase);

// The band (1-3) that line `line` (from 1) of a text of `lines` lines goes
// through: shape 30 splits the lines in two bands, shape 31 in three, the
// other envelopes keep every line in band 1.
int ArtTextBandOfLine(int shape, int lines, int line);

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
    static constexpr int kMaxGuidePoints = 1000;

    // Builds the guides of the shape over the box. With reset the adjust
    // point first goes to the shape's default; it is then limited to the
    // shape's range and moved to where the shape shows its handle (shapes
    // without guides leave it alone).
    void Build(int shape, const RECT& box, POINT* adjust, int reset);
    // Point count of guide n (1-6) and its points; -1 for other numbers.
    int GetGuide(int n, POINT** points);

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
    CArtTextCharLayout() = default;
    // Copies the character boxes, builds the arc path of shape 8-11 over the
    // box, writes the adjust point back (the first path point) and places
    // every character: place mode 0 above, 1 on, 2 below the path; keepSize
    // keeps the boxes' sizes instead of scaling them by path over text length.
    CArtTextCharLayout(int shape, const RECT& box, POINT* adjust, const RECT* charBoxes, int count, int reset,
                       int placeMode, int keepSize);
    // Path point count (0 without a path) and its points.
    int GetPath(POINT** points);

    // Maps a point of character n: turned by the path angle about the
    // centre of its box, scaled by its placed width over its box width and
    // moved onto its target point. Unchanged for a character that has no
    // placement.
    DPoint MapPoint(int x, int y, int n) const;
    void Clear();

    std::vector<RECT> m_boxes;                // the characters' boxes, in order
    std::vector<CharPlacement> m_placements;  // one per box once the path is made
    EnvelopeGuide m_path;
    double m_baseLength = 0.0;  // L0: first box's left-bottom to last box's right-bottom

private:
    void PlaceCharacters(int placeMode, int keepSize);
    // The path point at the box centre x and the path direction there.
    POINT PathPointAt(int cx, double* angle) const;
};
