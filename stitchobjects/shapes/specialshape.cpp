/*
 * Builds arcs, circles, ellipses, concentric pairs and line stars from a few input points and
 * turns them into vector objects or stitch objects. BuildFigure chooses the construction by kind
 * and, for circles and ellipses, also records a start, an end and a direction line with validity
 * flags. BuildInsertion runs it first, hands the curves to stitch objects as outlines and reads
 * those recorded values for tatami, so they describe the latest BuildFigure call. Stitch mode and
 * stitch family decide how a figure is split and where its circles start. The lookup methods
 * translate between list positions and the kinds or types of the current mode.
 */
#include "stitchobjects/shapes/specialshape.h"

#include <cmath>
#include <memory>

#include "document/objectparamset.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/fillpatterns.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/stitchfill.h"

IMPLEMENT_SERIAL(CSpecialShape, CObject, 0)

namespace {

struct KindItem {
    int kind;
    UINT bitmap;
    UINT text;
};
// The position in this table is the index that KindToIndex and IndexToKind exchange, so reordering
// entries changes what an index means. Kinds 301 and 302 share a bitmap and differ in their text.
constexpr KindItem kVectorKinds[] = {{0, 539, 33063},   {101, 540, 33064}, {102, 541, 33065}, {103, 542, 33066},
                                     {200, 543, 33068}, {201, 544, 33071}, {202, 545, 33069}, {203, 546, 33070},
                                     {301, 548, 33067}, {302, 548, 33074}};
// Kind 100 appears only here; kinds 0, 301 and 302 appear only in the vector table.
constexpr KindItem kStitchKinds[] = {{100, 549, 652}, {101, 370, 658}, {102, 538, 659}, {103, 371, 653},
                                     {200, 372, 654}, {201, 551, 660}, {202, 373, 655}, {203, 374, 656}};
struct TypeItem {
    int type;
    UINT text;
};
// Listed in display order, not by number: type 206 has index 11, after 218.
constexpr TypeItem kStitchTypes[] = {{201, 3612}, {202, 3613}, {203, 3614}, {204, 3615}, {205, 3616}, {213, 3624},
                                     {214, 3625}, {215, 3626}, {216, 3627}, {217, 3628}, {218, 3629}, {206, 3617},
                                     {221, 4370}, {207, 3618}, {209, 3620}, {223, 5151}};

constexpr int kFamilyRun = 2;
constexpr int kFamilyColumn = 3;
constexpr int kFamilyRegion = 4;
constexpr int kTatami = 209;
constexpr int kTurningSatin = 207;
constexpr int kTextureRole = 703;
constexpr int kMinRays = 2;

double Angle(const POINT& from, const POINT& to) { return AngleOfVectorY(to.x - from.x, to.y - from.y, 1); }
double Dist(const POINT& a, const POINT& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
// y is subtracted, so a growing angle leads toward smaller y: At(0, 0, 10, π/2) is (0, -10).
POINT At(double cx, double cy, double r, double a) {
    return {RoundToNearest(cx + r * std::cos(a)), RoundToNearest(cy - r * std::sin(a))};
}
POINT Mirror(const POINT& c, const POINT& p) { return {2 * c.x - p.x, 2 * c.y - p.y}; }

CPolyLine* Line(const POINT& a, const POINT& b) {
    const POINT pts[] = {a, b};
    return new CPolyLine(pts, 2);
}

// p is a copy, so the in-place transform leaves the caller's point alone.
POINT Turned(POINT p, const AffineMatrix& m) {
    TransformPoint(p, m);
    return p;
}

// Collects construction lines when the preview asks for them.
struct Construction {
    CGroup* group = nullptr;
    // Takes ownership either way: the group keeps the object, or it is deleted at once.
    // BuildFigure can therefore add lines without asking whether a preview wants them.
    void Add(CObject* obj) {
        if (group) group->m_members.AddTail(obj);
        else delete obj;
    }
    void Line(const POINT& a, const POINT& b) { Add(::Line(a, b)); }
};

// An ellipse of half axes a and b about c, turned by theta; its axes.
struct EllipseFit {
    CEllipse* ellipse;
    POINT major[2];
    POINT minor[2];
};
// The ellipse is laid out parallel to the axes and then turned, and the axis ends go through the
// same matrix so that they stay on the curve. For c = (0,0), a = 10, b = 5 and no turn, major is
// (-10,0) to (10,0). The caller owns the ellipse.
EllipseFit MakeEllipse(const POINT& c, int a, int b, double theta) {
    auto* e = new CEllipse;
    e->m_dStartAngle = e->m_dEndAngle = 0;
    e->SetBoundingRect(c.x - a, c.y - b, c.x + a, c.y + b, FALSE);
    e->BuildNodes();
    AffineMatrix m;
    MatrixRotateAbout(m, theta, c.x, c.y);
    e->TransformBy(&m, c.x, c.y, FALSE);
    return {e,
            {Turned({c.x - a, c.y}, m), Turned({c.x + a, c.y}, m)},
            {Turned({c.x, c.y - b}, m), Turned({c.x, c.y + b}, m)}};
}

// The half axis of p across the axis through c at theta.
int CrossAxis(const POINT& c, const POINT& p, double theta) {
    // Turning p back by theta lays the axis level, so the remaining y distance is the half axis;
    // the position along the axis does not matter. With c = (0,0), theta 0 and p = (30,-12) the
    // result is 12.
    AffineMatrix m;
    MatrixRotateAbout(m, -theta, c.x, c.y);
    return std::abs(Turned(p, m).y - c.y);
}

// The group takes over both objects. BuildInsertion removes members from the head, so a becomes
// the first outline.
CGroup* Pair(CObject* a, CObject* b) {
    auto* g = new CGroup;
    g->m_members.AddTail(a);
    g->m_members.AddTail(b);
    g->RecalcBounds();
    return g;
}

}  // namespace

// The base is default constructed because MFC's CObject does not allow copying.
CSpecialShape::CSpecialShape(const CSpecialShape& source)
    : CObject(), m_nMode(source.m_nMode), m_nKind(source.m_nKind), m_nStitchType(source.m_nStitchType),
      m_nRayCount(source.m_nRayCount), m_nPointCount(source.m_nPointCount) {
    for (int i = 0; i < kMaxPoints; ++i) m_points[i] = source.m_points[i];
}

// Gives 0 outside stitch mode, so the family tests elsewhere are false for vector figures.
int CSpecialShape::Family() const { return m_nMode == kStitchMode ? GetStitchGuideKind(m_nStitchType) : 0; }

// loose accepts two points for kinds whose BuildFigure falls back to a plain circle. Kinds 0 and
// 102 need three in either case, since they yield nothing with fewer. Kind 202 asks for four
// points, or two when loose.
int CSpecialShape::IsComplete(int loose) const {
    const int n = m_nPointCount;
    if (n <= 0) return 0;
    switch (m_nKind) {
    case 0: case 102: return n >= 3;
    case 100: case 101: case 301: case 302: return n >= 2;
    case 103: case 200: case 201: return n >= 3 || (loose && n >= 2);
    case 202: return n >= 4 || (loose && n >= 2);
    case 203: return n >= 5 || (loose && n >= 2);
    default: return 0;
    }
}

CCircle* CSpecialShape::SetupCircle(CCircle* circle, POINT c, POINT ref) {
    const double b = Angle(c, ref), r = Dist(c, ref);
    double start = b;  // the vector tools take the number as it is
    if (m_nMode == kStitchMode) {
        const int family = Family();
        // Column circles start half a turn away from the others: for b = π/2 this gives -90 here
        // and -270 in the column branch, before normalizing.
        if (family == kFamilyRun || family == kFamilyRegion) start = -b * 180.0 / M_PI;
        else if (family == kFamilyColumn) start = -(b * 180.0 / M_PI + 180.0);
    }
    NormalizeDegrees(start);
    circle->SetStartAngle(start);
    // Read after the start angle is set, so the end follows it. The start is placed opposite
    // through the centre, and the direction line runs across c → ref at a quarter turn to both
    // sides.
    POINT k{}, unused{};
    circle->GetEndPoints(&k, &unused);
    m_end = k;
    m_start = Mirror(c, k);
    m_direction[0] = At(c.x, c.y, r, b + M_PI / 2);
    m_direction[1] = At(c.x, c.y, r, b - M_PI / 2);
    m_bStartValid = m_bEndValid = m_bDirectionValid = 1;
    return circle;
}

// A column needs two curves, so a lone ellipse is cut into halves. On success the ellipse is
// deleted and a group takes its place, so callers must go on with the returned pointer. Other
// figures, other families and a failed split give the figure back.
CObject* CSpecialShape::SplitEllipseForColumn(CObject* figure) const {
    auto* e = dynamic_cast<CEllipse*>(figure);
    if (!e || Family() != kFamilyColumn) return figure;
    e->m_dStartAngle = e->m_dEndAngle = 180.0;
    e->RebuildNodes();
    CCurve* first = nullptr;
    CCurve* second = nullptr;
    if (!e->SplitIntoHalves(&first, &second) || !first || !second) {
        delete first;
        delete second;
        return figure;
    }
    delete e;
    return Pair(first, second);
}

// The caller owns the returned figure and the construction group. The group can exist even when
// the result is null, because it is created before the points are examined. The flags are cleared
// first, so values from an earlier figure cannot pass for new ones.
CObject* CSpecialShape::BuildFigure(CGroup** construction, int withConstruction) {
    m_bStartValid = m_bEndValid = m_bDirectionValid = 0;
    if (construction) *construction = nullptr;
    const int n = m_nPointCount;
    if (n <= 0) return nullptr;
    Construction lines;
    if (withConstruction && construction) lines.group = *construction = new CGroup;
    const POINT* p = m_points;
    const bool column = Family() == kFamilyColumn;
    auto polyAll = [&] {
        if (n >= 2) lines.Add(new CPolyLine(p, n));
    };
    auto setEllipseFrame = [&](const EllipseFit& f) {
        for (const POINT* axis : {f.major, f.minor}) lines.Line(axis[0], axis[1]);
        m_start = f.major[0];
        m_end = f.major[1];
        m_direction[0] = f.minor[0];
        m_direction[1] = f.minor[1];
        m_bStartValid = m_bEndValid = m_bDirectionValid = 1;
    };
    // Kinds 103, 202, 203 begin alike: a circle while two points exist,
    // then the first ellipse.
    auto firstEllipse = [&](EllipseFit& fit) -> CObject* {
        // A null result has two meanings: with fit.ellipse set the ellipse is ready, without it
        // there is no figure. Callers test the circle first, then fit.ellipse, and must pass in a
        // zeroed fit.
        if (n < 2 || (p[1].x == p[0].x && p[1].y == p[0].y)) return nullptr;
        const double r = Dist(p[0], p[1]);
        auto circle = [&]() -> CObject* {
            lines.Line(p[0], p[1]);
            return SetupCircle(new CCircle(p[0].x, p[0].y, r), p[0], p[1]);
        };
        if (n == 2) return circle();
        const double theta = Angle(p[0], p[1]);
        const int a = RoundToNearest(r), b = CrossAxis(p[0], p[2], theta);
        // A third point on the first axis leaves no width: with p0 = (0,0), p1 = (30,0) and p2 =
        // (10,0), b is 0 and the circle of radius 30 is kept.
        if (b < 1) return circle();
        fit = MakeEllipse(p[0], a, b, theta);
        setEllipseFrame(fit);
        return nullptr;
    };
    switch (m_nKind) {
    case 0: {
        polyAll();
        const double r = n >= 3 ? Dist(p[0], p[1]) : 0;
        if (n < 3 || r < 1) return nullptr;
        // p[1] is the centre and p[0] the start. p[2] gives just the direction of the end, which
        // is placed at radius r: with p[0] at 50 and p[2] at 80 from the centre, the arc still
        // ends at 50.
        const double a1 = Angle(p[1], p[0]), a2 = Angle(p[1], p[2]);
        double m = (a1 + a2) / 2;
        // The mean of two angles may fall on the arc's far side, and half a turn corrects that. a1
        // == m means equal angles; without the turn the middle node would coincide with the start.
        if (CompareAngleToArc(a1, m, a2) != 0 || a1 == m) m += M_PI;
        auto* arc = new CArc3;
        arc->AppendNode(p[0].x, p[0].y, 0, 0);
        const POINT mid = At(p[1].x, p[1].y, r, m), end = At(p[1].x, p[1].y, r, a2);
        arc->AppendNode(mid.x, mid.y, 2, 0);
        arc->AppendNode(end.x, end.y, 0, 0);
        arc->RebuildNodes();
        return arc;
    }
    case 100: case 101: {
        if (n < 2) return nullptr;
        // Kind 100 takes a centre and a rim point, kind 101 the two ends of a diameter. (0,0) and
        // (10,0) give radius 10 about (0,0) or radius 5 about (5,0).
        const double r = m_nKind == 100 ? Dist(p[0], p[1]) : Dist(p[0], p[1]) / 2;
        if (r < 1) return nullptr;
        lines.Line(p[0], p[1]);
        const POINT c = m_nKind == 100 ? p[0] : POINT{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
        return SetupCircle(new CCircle(c.x, c.y, r), c, p[1]);
    }
    case 102: {
        polyAll();
        double cx = 0, cy = 0, r = 0;
        if (n < 3 || SolveArc3(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, cx, cy, r) != 1 || r < 1)
            return nullptr;
        const POINT c{RoundToNearest(cx), RoundToNearest(cy)};
        return SetupCircle(new CCircle(c.x, c.y, r), c, p[2]);
    }
    case 103: case 202: case 203: {
        EllipseFit fit{};
        if (CObject* circle = firstEllipse(fit)) return circle;
        if (!fit.ellipse) return nullptr;
        if (m_nKind == 103 || n == 3) return SplitEllipseForColumn(fit.ellipse);
        if (m_nKind == 202) {
            const double theta = Angle(p[0], p[1]);
            const int a = RoundToNearest(Dist(p[0], p[1])), b = CrossAxis(p[0], p[2], theta);
            // The second ellipse keeps an equal offset w on both half axes, and w may be negative.
            // With half axes 50 and 30, p[3] at distance 40 gives 40 and 20; at distance 15, b + w
            // is -5 and the first ellipse stays alone.
            const int w = RoundToNearest(Dist(p[0], p[3]) - Dist(p[0], p[1]));
            if (std::abs(w) < 1 || a + w < 1 || b + w < 1) return SplitEllipseForColumn(fit.ellipse);
            const EllipseFit outer = MakeEllipse(p[0], a + w, b + w, theta);
            for (int i = 0; i < 2; ++i) {
                lines.Line(fit.major[i], outer.major[i]);
                lines.Line(fit.minor[i], outer.minor[i]);
            }
            // Replaces the frame of the first ellipse, so start, end and direction come from the
            // second.
            setEllipseFrame(outer);
            return Pair(fit.ellipse, outer.ellipse);
        }
        if (p[3].x == p[0].x && p[3].y == p[0].y) return SplitEllipseForColumn(fit.ellipse);
        const double r3 = Dist(p[0], p[3]);
        const double theta2 = Angle(p[0], p[3]);
        const int a2 = RoundToNearest(r3), b2 = n >= 5 ? CrossAxis(p[0], p[4], theta2) : 0;
        if (n >= 5 && a2 < 1) return SplitEllipseForColumn(fit.ellipse);
        if (n == 4 || b2 < 1) {
            lines.Line(p[0], p[3]);
            // Stretches p[1] to the new radius so that the circle starts on the first ellipse's
            // axis. With p[0] = (0,0), p[1] = (50,0) and r3 = 100, ref is (100,0). For a column it
            // is mirrored, which cancels the half turn SetupCircle adds.
            const double k = r3 / Dist(p[0], p[1]);
            POINT ref{RoundToNearest(p[0].x + (p[1].x - p[0].x) * k), RoundToNearest(p[0].y + (p[1].y - p[0].y) * k)};
            if (column) ref = Mirror(p[0], ref);
            return Pair(fit.ellipse, SetupCircle(new CCircle(p[0].x, p[0].y, r3), p[0], ref));
        }
        const EllipseFit second = MakeEllipse(p[0], a2, b2, theta2);
        setEllipseFrame(second);
        return Pair(fit.ellipse, second.ellipse);
    }
    case 200: case 201: {
        const POINT c = m_nKind == 200 ? p[0] : POINT{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
        const double r1 = n >= 2 ? (m_nKind == 200 ? Dist(p[0], p[1]) : Dist(p[0], p[1]) / 2) : 0;
        if (r1 < 1) return nullptr;
        lines.Line(p[0], p[1]);
        CCircle* c1 = SetupCircle(new CCircle(c.x, c.y, r1), c, p[1]);
        const double r2 = n >= 3 ? Dist(c, p[2]) : 0;
        if (r2 < 1) return c1;
        if (m_nKind == 200) {
            lines.Line(p[0], p[2]);
        } else {
            // Starts the line on the first circle: with r1 = 20 and p[2] at distance 50, k is 0.4
            // and the line runs from 20 to 50.
            const double k = r1 / r2;
            lines.Line({RoundToNearest(c.x + (p[2].x - c.x) * k), RoundToNearest(c.y + (p[2].y - c.y) * k)}, p[2]);
        }
        // The mirrored point offsets the half turn for columns. The second circle's angle is then
        // copied to the first, so both start in the same direction, while the recorded start and
        // end stay those of the second.
        CCircle* c2 = SetupCircle(new CCircle(c.x, c.y, r2), c, column ? Mirror(c, p[2]) : p[2]);
        c1->SetStartAngle(c2->m_startAngle);
        return Pair(c1, c2);
    }
    case 301: case 302: {
        if (n < 2 || (p[1].x == p[0].x && p[1].y == p[0].y) || m_nRayCount < kMinRays) return nullptr;
        const bool byEnds = m_nKind == 301;
        const double mx = byEnds ? (p[0].x + p[1].x) * 0.5 : p[0].x, my = byEnds ? (p[0].y + p[1].y) * 0.5 : p[0].y;
        const double t = byEnds ? Dist(p[0], p[1]) / 2 : Dist(p[0], p[1]);
        const double beta = Angle(p[0], p[1]);
        auto* group = new CGroup;
        // The first line uses the given points directly and so avoids rounding through sine and
        // cosine.
        group->m_members.AddTail(byEnds ? Line(p[0], p[1]) : Line(Mirror(p[0], p[1]), p[1]));
        for (int i = 1; i < m_nRayCount; ++i) {
            // Lines run through the centre to both sides, so half a turn covers the star: 4 rays
            // lie 45° apart.
            const double c = beta + i * M_PI / m_nRayCount;
            group->m_members.AddTail(Line(At(mx, my, t, c), At(mx, my, t, c + M_PI)));
        }
        group->RecalcBounds();
        return group;
    }
    default: return nullptr;
    }
}

CStitchRun* CSpecialShape::MakeStitchObject(const CObjectParamSet& set) const {
    // The index lookup doubles as a check that the type is listed. The set's default object serves
    // as the pattern for the new one; null is returned when there is none.
    if (m_nMode != kStitchMode || StitchTypeToIndex(m_nStitchType) < 0) return nullptr;
    CObject* templ = set.GetDefaultObject(m_nStitchType);
    return templ ? dynamic_cast<CStitchRun*>(NewObjectOfSameType(templ)) : nullptr;
}

std::vector<CObject*> CSpecialShape::BuildInsertion(const CObjectParamSet& set) {
    std::vector<CObject*> out;
    std::unique_ptr<CObject> figure(BuildFigure(nullptr, 0));
    // Rejects a figure with neither width nor height; a level or upright line has one of them and
    // passes.
    RECT box{};
    if (!figure || !GetObjectRect(figure.get(), box) || (box.right <= box.left && box.bottom <= box.top))
        return out;
    if (m_nMode == kVectorMode) {
        SetObjectColor(figure.get(), m_color, m_nColorIndex);
        out.push_back(figure.release());
        return out;
    }
    std::vector<CObject*> members;
    const bool group = ObjectTypeOf(figure.get()) == ObjectType::Group;
    if (group) {
        // The members leave the group, whose empty shell the unique_ptr deletes on return.
        CObList& list = static_cast<CGroup*>(figure.get())->m_members;
        while (!list.IsEmpty()) members.push_back(list.RemoveHead());
    } else {
        members.push_back(figure.release());
    }
    // A run sews one curve, so a pair of circles becomes two objects. Other families take both
    // curves as outlines of one object.
    const bool eachOwn = group && Family() == kFamilyRun;
    CStitchRun* current = nullptr;
    // An outline that a stitch object refuses spoils the whole shape:
    // nothing of it is inserted.
    auto dropAll = [&](size_t next) {
        // next is the first member nobody else owns: i when no stitch object could be made, i + 1
        // once the refused member is deleted. Earlier members belong to objects in out and go with
        // them.
        for (size_t i = next; i < members.size(); ++i) delete members[i];
        for (CObject* obj : out) delete obj;
        out.clear();
    };
    for (size_t i = 0; i < members.size(); ++i) {
        CObject* member = members[i];
        if (!current || eachOwn) {
            current = MakeStitchObject(set);
            if (!current) {
                dropAll(i);
                return out;
            }
            out.push_back(current);
        }
        if (!AddGuideToStitchObject(current, member, kRoleOutline, nullptr, nullptr, 1)) {
            delete member;
            dropAll(i + 1);
            return out;
        }
    }
    for (CObject* obj : out) {
        auto* s = static_cast<CStitchRun*>(obj);
        if (m_nStitchType == kTatami) {
            // Points and line the figure gave; the rest comes from the rails.
            if (m_bStartValid) s->AddGuide(new CPOINT(m_start.x, m_start.y), kRoleEntryPoint);
            else s->CreateEntryExitPoints(kRoleEntryPoint, 0, nullptr, 1);
            if (m_bEndValid) s->AddGuide(new CPOINT(m_end.x, m_end.y), kRoleExitPoint);
            else s->CreateEntryExitPoints(kRoleExitPoint, 0, nullptr, 1);
            if (m_bDirectionValid) s->AddGuide(Line(m_direction[0], m_direction[1]), kRoleCrossLine);
            else s->CreateDefaultCrossLines(0, nullptr);
        }
        if (m_nStitchType == kTatami || m_nStitchType == kTurningSatin) {
            // Turning satin also receives the tatami texture. It is copied, so the set keeps its
            // own.
            if (const CSlantTexture* t = set.GetTextureFor(kTatami))
                static_cast<CStitchFill*>(s)->AddPattern(new CSlantTexture(*t), kTextureRole);
        }
        // Runs last, after the entry, exit, cross lines and texture are attached.
        if (m_nStitchType == kTatami) s->GenerateStitches();
    }
    return out;
}

// Steps through the list: start with pos = 0 and go on until pos is -1. With the 8 stitch kinds,
// pos = 7 returns the last entry with 1 and sets pos to -1. A position out of range returns 0 and
// leaves bitmap and text alone.
int CSpecialShape::GetKindItem(int& pos, UINT& bitmap, CString& text) const {
    const KindItem* list = m_nMode == kVectorMode ? kVectorKinds : kStitchKinds;
    const int count = m_nMode == kVectorMode ? int(std::size(kVectorKinds)) : int(std::size(kStitchKinds));
    if (pos < 0 || pos >= count) return pos = -1, 0;
    bitmap = list[pos].bitmap;
    text = LoadResString(list[pos].text, 1);
    if (++pos >= count) pos = -1;
    return 1;
}

int CSpecialShape::GetStitchTypeItem(int& pos, CString& text) const {
    const int count = int(std::size(kStitchTypes));
    if (m_nMode != kStitchMode || pos < 0 || pos >= count) return pos = -1, 0;
    text = LoadResString(kStitchTypes[pos].text, 1);
    if (++pos >= count) pos = -1;
    return 1;
}

int CSpecialShape::KindToIndex(int kind) const {
    // The mode decides the list: kind 301 is index 8 in vector mode and -1 in stitch mode.
    const KindItem* list = m_nMode == kVectorMode ? kVectorKinds : kStitchKinds;
    const int count = m_nMode == kVectorMode ? int(std::size(kVectorKinds)) : int(std::size(kStitchKinds));
    for (int i = 0; i < count; ++i)
        if (list[i].kind == kind) return i;
    return -1;
}

int CSpecialShape::IndexToKind(int index) const {
    const int count = m_nMode == kVectorMode ? int(std::size(kVectorKinds)) : int(std::size(kStitchKinds));
    // -1 means no such entry, the same value KindToIndex uses for an unknown kind.
    if (index < 0 || index >= count) return -1;
    return (m_nMode == kVectorMode ? kVectorKinds : kStitchKinds)[index].kind;
}

int CSpecialShape::StitchTypeToIndex(int type) const {
    // Outside stitch mode no type has an index, so callers get -1 as for an unlisted type.
    if (m_nMode != kStitchMode) return -1;
    for (int i = 0; i < int(std::size(kStitchTypes)); ++i)
        if (kStitchTypes[i].type == type) return i;
    return -1;
}

int CSpecialShape::IndexToStitchType(int index) const {
    // Accepts 0 to 15, in stitch mode only; index 11 gives type 206.
    if (m_nMode != kStitchMode || index < 0 || index >= int(std::size(kStitchTypes))) return -1;
    return kStitchTypes[index].type;
}
