/*
 * Turns the bytes of an enhanced or Windows metafile into one layer of drawing objects. Both
 * record walkers decode into the same MetaEvent, and MetaBuilder makes objects of the events
 * without knowing which format they came from. The builder carries the current position, the pen
 * colour and the last object from record to record, so events must reach it in file order. Read
 * loads the file and passes it to ReadBytes, which walks the records, closes loops, scales the
 * drawing to the size its header gives and places the layer.
 */
#include "exchange/vectorreaders.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "document/layer.h"
#include "exchange/importplacement.h"
#include "foundation/colors.h"
#include "foundation/helpers.h"
#include "foundation/progress.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "lettering/text.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/collections.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibbytes.h"
#include "platform/gdi/metafiledc.h"

namespace {

// A metafile larger than this is not read.
constexpr ULONGLONG kMaxMetafileBytes = 256ull << 20;
constexpr int kMetaFaceLimit = 256;

// Coordinates of a metafile are held within the bound the drawing readers
// share, so that a hostile number cannot overflow the objects' integer
// points.
int HeldCoordinate(long long v) {
    const long long bound = static_cast<long long>(kMaxImportCoordinate);
    return static_cast<int>(std::clamp(v, -bound, bound));
}

// Little-endian fields of a buffer, every access checked against its end.
class MetaView {
public:
    MetaView(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    size_t Size() const { return m_size; }
    // Written as a subtraction so that a huge offset plus length cannot wrap round: with 10 bytes,
    // 4 bytes at 8 fail because 4 > 10 - 8.
    bool Has(size_t at, size_t bytes) const { return at <= m_size && bytes <= m_size - at; }
    // The getters do not test the range themselves. Has, or a check of the record's size, must
    // come before them.
    DWORD U32(size_t at) const { return DibGet32(m_data + at); }
    int I32(size_t at) const { return static_cast<int>(U32(at)); }
    WORD U16(size_t at) const { return DibGet16(m_data + at); }
    // The cast to short restores the sign: FFFF hex becomes -1, not 65535.
    int I16(size_t at) const { return static_cast<short>(U16(at)); }
    float F32(size_t at) const {
        const DWORD v = U32(at);
        float f;
        // Copies the bit pattern into the float; a conversion would turn the number itself into a
        // float.
        std::memcpy(&f, &v, 4);
        return f;
    }
    const BYTE* At(size_t at) const { return m_data + at; }

private:
    const BYTE* m_data;
    size_t m_size;
};

// One drawing event in the terms of the enhanced metafile's records; a
// Windows metafile's records are turned into the same events.
struct MetaEvent {
    // 0 stands for no event; the Windows walker skips such records.
    DWORD type = 0;
    std::vector<POINT> points;
    std::vector<DWORD> counts;  // poly-polygon and poly-polyline
    RECT box = {0, 0, 0, 0};
    // Also the end of a line, the centre of an angle arc and the reference point of a text.
    POINT a = {0, 0};  // start radial, corner size, moved-to point
    POINT b = {0, 0};  // end radial
    COLORREF colour = 0;
    float start = 0.0f;
    float sweep = 0.0f;
    int radius = 0;
    // Text: UTF-8, its reference point and the record's bounds.
    std::string text;
    RECT bounds = {0, 0, 0, 0};
};



// Makes objects of the events (in metafile logical units) as the records
// ask, with the pen colour of the last created pen.
class MetaBuilder {
public:
    // The device context is used for its current font when text is read. Until a pen record
    // arrives, objects take the system foreground colour.
    explicit MetaBuilder(CDC* dc) : m_pDC(dc), m_pen(m_sysForeColor) {}
    // Frees the objects nobody took. ReadBytes removes each one as it hands it to the layer, so
    // those are not deleted twice.
    ~MetaBuilder() {
        while (!objects.IsEmpty()) delete objects.RemoveHead();
    }

    CObList objects;

    void Handle(const MetaEvent& e) {
        switch (e.type) {
        case EMR_POLYBEZIER:
        case EMR_POLYBEZIER16: Bezier(e.points); break;
        case EMR_POLYBEZIERTO:
        case EMR_POLYBEZIERTO16:
            // The curve has to be built before the position moves, because FromCurrent puts the
            // old position in front of the points.
            Bezier(FromCurrent(e.points));
            if (!e.points.empty()) m_cur = e.points.back();
            break;
        case EMR_POLYGON:
        case EMR_POLYGON16: Polyline(e.points.data(), e.points.size(), true); break;
        case EMR_POLYLINE:
        case EMR_POLYLINE16: Polyline(e.points.data(), e.points.size(), false); break;
        case EMR_POLYLINETO:
        case EMR_POLYLINETO16: {
            const std::vector<POINT> pts = FromCurrent(e.points);
            Polyline(pts.data(), pts.size(), false);
            if (!e.points.empty()) m_cur = e.points.back();
            break;
        }
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYLINE16:
        case EMR_POLYPOLYGON:
        case EMR_POLYPOLYGON16: {
            const bool closed = e.type == EMR_POLYPOLYGON || e.type == EMR_POLYPOLYGON16;
            size_t first = 0;
            for (DWORD c : e.counts) {
                // The points of all parts lie in one array and each count takes the next slice:
                // counts 3 and 4 start at points 0 and 3. Nothing is checked here; the decoders
                // have made sure the counts do not exceed the points.
                Polyline(e.points.data() + first, c, closed);
                first += c;
            }
            break;
        }
        case EMR_MOVETOEX: m_cur = e.a; break;
        case EMR_CREATEPEN:
            // A pen in the background colour would not show, so the foreground colour takes its
            // place.
            m_pen = e.colour == m_sysBackColor ? m_sysForeColor : e.colour;
            break;
        case EMR_ANGLEARC: AngleArc(e); break;
        case EMR_ELLIPSE: {
            auto ellipse = std::make_unique<CEllipse>();
            ellipse->SetBoundingRect(e.box.left, e.box.top, e.box.right, e.box.bottom, FALSE);
            Add(ellipse.release());
            break;
        }
        case EMR_RECTANGLE: Add(new CRectangle(e.box.left, e.box.top, e.box.right, e.box.bottom)); break;
        case EMR_ROUNDRECT: RoundRect(e); break;
        case EMR_ARC:
        case EMR_ARCTO:
            Arc(e);
            // The position moves to the end radial point, which is also where Arc ends its curve.
            if (e.type == EMR_ARCTO) m_cur = e.b;
            break;
        case EMR_CHORD:
        case EMR_PIE: ChordOrPie(e); break;
        case EMR_LINETO:
            Add(new CLine(m_cur.x, m_cur.y, e.a.x, e.a.y));
            m_cur = e.a;
            break;
        case EMR_POLYDRAW:
        case EMR_POLYDRAW16:
            if (!e.points.empty()) m_cur = e.points.back();
            break;
        case EMR_EXTTEXTOUTA:
        case EMR_EXTTEXTOUTW: Text(e); break;
        default: break;
        }
    }

    // Curves and polylines that return to their start on line nodes are
    // closed: a closed outline written as one polyline reads back closed.
    void CloseLoops() {
        for (POSITION p = objects.GetHeadPosition(); p;) {
            CObject* obj = objects.GetNext(p);
            const int type = GetObjectType(obj);
            if (type != CCurve::kTypeCode && type != CPolyLine::kTypeCode) continue;
            auto* curve = static_cast<CCurve*>(obj);
            // Two nodes enclose nothing, even when they coincide.
            if (curve->GetNodeCount() <= 2) continue;
            const CurveNode& h = curve->m_nodes.GetHead();
            const CurveNode& t = curve->m_nodes.GetTail();
            if (h.x == t.x && h.y == t.y && h.code == kNodeCorner && t.code == kNodeCorner) curve->Close(nullptr);
        }
    }

private:
    // The types Add can extend or append: 3 is handled there as a CLine, the others are cast to
    // CCurve.
    static bool Joinable(int type) { return type == 3 || type == CCurve::kTypeCode || (type >= 11 && type <= 14); }

    std::vector<POINT> FromCurrent(const std::vector<POINT>& pts) const {
        std::vector<POINT> out;
        // An empty list stays empty; otherwise the current position alone would become a polyline
        // of one point.
        if (pts.empty()) return out;
        out.reserve(pts.size() + 1);
        out.push_back(m_cur);
        out.insert(out.end(), pts.begin(), pts.end());
        return out;
    }

    void Polyline(const POINT* pts, size_t count, bool closed) {
        if (count == 0) return;
        auto line = std::make_unique<CPolyLine>(pts, static_cast<int>(count));
        line->RecalcBoundsFromNodes(TRUE);
        if (closed) line->Close(nullptr);
        Add(line.release());
    }

    // Needs a start and three more points for one segment. Every third point, counted from 0, is a
    // node and the two between are controls, so 7 points make two segments.
    void Bezier(const std::vector<POINT>& pts) {
        if (pts.size() < 4) return;
        auto bezier = std::make_unique<CTBezier>();
        for (size_t i = 0; i < pts.size(); ++i)
            bezier->AppendNode(pts[i].x, pts[i].y, i % 3 == 0 ? kNodeCorner : kNodeCubicControl, 0);
        bezier->RecalcBoundsFromNodes(TRUE);
        Add(bezier.release());
    }

    void Arc3(POINT s, POINT m, POINT e) {
        auto arc = std::make_unique<CArc3>();
        arc->AppendNode(s.x, s.y, kNodeCorner, 0);
        arc->AppendNode(m.x, m.y, kNodeArcMiddle, 0);
        arc->AppendNode(e.x, e.y, kNodeCorner, 0);
        arc->RecalcBoundsFromNodes(TRUE);
        Add(arc.release());
    }

    // The sine is subtracted because y grows downwards: about (100, 100) with radius 50, a quarter
    // turn gives (100, 50).
    static POINT OnCircle(double cx, double cy, double r, double angle) {
        return POINT{RoundToNearest(cx + r * std::cos(angle)), RoundToNearest(cy - r * std::sin(angle))};
    }

    void AngleArc(const MetaEvent& e) {
        const double a0 = e.start * g_piBy180, a1 = (e.start + e.sweep) * g_piBy180;
        // The angles are raw floats from the file and may be infinite or not a number; such an arc
        // is dropped before its points are rounded to integers.
        if (!std::isfinite(a0) || !std::isfinite(a1)) return;
        const double x = e.a.x, y = e.a.y, r = e.radius;
        // Three points fix the arc: both ends and the one at the angle halfway between them.
        Arc3(OnCircle(x, y, r, a0), OnCircle(x, y, r, AngleLerp(a0, a1, 1, 0.5)), OnCircle(x, y, r, a1));
    }

    // The angles (radians, counter-clockwise on screen) of the radial points
    // about the box's centre.
    static void RadialAngles(const MetaEvent& e, double& cx, double& cy, double& a0, double& a1) {
        // Widened to double before the addition, so the sum is not formed in integers and the half
        // is kept: 0 and 5 give 2.5.
        cx = (static_cast<double>(e.box.left) + e.box.right) / 2.0;
        cy = (static_cast<double>(e.box.top) + e.box.bottom) / 2.0;
        a0 = AngleOfVectorD(e.a.x - cx, e.a.y - cy, 2);
        a1 = AngleOfVectorD(e.b.x - cx, e.b.y - cy, 2);
    }

    void Arc(const MetaEvent& e) {
        double cx, cy, a0, a1;
        RadialAngles(e, cx, cy, a0, a1);
        // Half the box's width serves as the radius: a box from 0 to 100 has its centre at 50 and
        // radius 50. The middle point is taken from this circle, the ends are the radial points as
        // given.
        const double r = std::fabs(cx - e.box.left);
        Arc3(e.a, OnCircle(cx, cy, r, AngleLerp(a0, a1, 1, 0.5)), e.b);
    }

    void ChordOrPie(const MetaEvent& e) {
        double cx, cy, a0, a1;
        RadialAngles(e, cx, cy, a0, a1);
        auto ellipse = std::make_unique<CEllipse>();
        // The ellipse takes its angles in degrees, hence the division.
        ellipse->m_dStartAngle = a0 / g_piBy180;
        ellipse->m_dEndAngle = a1 / g_piBy180;
        ellipse->m_nDirection = 0;
        ellipse->m_bClosed = e.type == EMR_PIE ? 1 : 0;
        ellipse->SetBoundingRect(e.box.left, e.box.top, e.box.right, e.box.bottom, FALSE);
        if (e.type == EMR_PIE) {
            Add(ellipse.release());
            return;
        }
        // A pie stays an ellipse object. A chord is turned into a curve, and closing that curve
        // draws the straight side; the ellipse is freed on return.
        CCurve* curve = ellipse->ConvertToCurve();
        if (!curve) return;
        curve->Close(nullptr);
        Add(curve);
    }

    void RoundRect(const MetaEvent& e) {
        auto rect = std::make_unique<CRectangle>(e.box.left, e.box.top, e.box.right, e.box.bottom);
        const double w = std::fabs(static_cast<double>(e.box.right) - e.box.left);
        const double h = std::fabs(static_cast<double>(e.box.bottom) - e.box.top);
        // The corner size is a full width and height, so half of it is set against the side. A 200
        // × 100 box with a 40 × 40 corner gives 0.1 and 0.2; the smaller one wins and the result
        // is 10 percent. A side of zero length gives 0 and avoids the division.
        const double fx = w > 0 ? e.a.x / w * 0.5 : 0.0;
        const double fy = h > 0 ? e.a.y / h * 0.5 : 0.0;
        const int percent = std::min(100, RoundToNearest(100.0 * std::min(fx, fy)));
        // Together with the limit of 100 above, this holds the percentage in range when the corner
        // size is negative or larger than the box.
        rect->SetCornerPercent(std::max(0, percent));
        Add(rect.release());
    }

    // Builds the text at its natural size in the context's current font, measures it, stretches it
    // to the record's bounds and moves it to the reference point. Without a context, a font, a
    // face name or a measurable box no object is made.
    void Text(const MetaEvent& e) {
        if (!m_pDC || e.text.empty()) return;
        CFont* font = m_pDC->GetCurrentFont();
        if (!font) return;
        const LOGFONT& lf = font->LogFont();
        // The length is limited to the size of the array, as a name that fills it may have no
        // terminator.
        const CString face(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, std::min<size_t>(kMetaFaceLimit, LF_FACESIZE)))
                               .c_str());
        if (face.IsEmpty()) return;
        const CString text(e.text.c_str());
        auto made = std::make_unique<CText>(&text, &face, 0);
        RECT box = {0, 0, 0, 0};
        GetObjectRect(made.get(), box);
        const double bw = static_cast<double>(box.right) - box.left;
        const double bh = static_cast<double>(box.bottom) - box.top;
        // Both sizes are divisors below, so a text without extent stops here.
        if (bw <= 0 || bh <= 0) return;
        const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
        const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
        // Bounds whose right or bottom lies before their left or top, such
        // as (0, 0, -1, -1), are the record's way of giving none.
        const bool bounded = e.bounds.right >= e.bounds.left && e.bounds.bottom >= e.bounds.top;
        const double rw = bounded ? static_cast<double>(e.bounds.right) - e.bounds.left : 0.0;
        const double rh = bounded ? static_cast<double>(e.bounds.bottom) - e.bounds.top : 0.0;
        // A record without bounds keeps the text's own size.
        const double sx = rw > 0 ? rw / bw : 1.0;
        const double sy = rh > 0 ? rh / bh : 1.0;
        AffineMatrix m, step;
        // The text is scaled about its own centre, which is moved to the origin first.
        MatrixTranslateD(m, -cx, -cy);
        MatrixScale(step, sx, sy);
        MatrixMultiply(m, step);
        // The scaled box's left-top corner goes to the reference point.
        MatrixTranslateD(step, e.a.x - (box.left - cx) * sx, e.a.y - (box.top - cy) * sy);
        MatrixMultiply(m, step);
        made->Transform(&m, POINT{0, 0}, 0, 0);
        Add(made.release());
    }

    static COLORREF OutlineColour(const CObject* obj) {
        const ObjectStyle* style = GetObjectRoleField(obj);
        return style ? style->colour : 0;
    }

    // A new object joins the last one when both are lines or curves, it
    // starts where the last one ends and both have one colour.
    void Add(CObject* made) {
        std::unique_ptr<CObject> p(made);
        // The colour is set before the comparison below, which reads it back from the object.
        SetObjectColor(p.get(), m_pen, 0);
        CObject* r = objects.IsEmpty() ? nullptr : objects.GetTail();
        const int pt = GetObjectType(p.get());
        POINT rf, rl, pf, pl;
        // The join works in one direction: the last object's end must equal the new one's start
        // exactly. Two lines that merely share their start points stay separate.
        if (!r || !Joinable(pt) || !Joinable(GetObjectType(r)) || !GetObjectEndPoints(r, &rf, &rl) ||
            !GetObjectEndPoints(p.get(), &pf, &pl) || rl.x != pf.x || rl.y != pf.y ||
            OutlineColour(r) != OutlineColour(p.get())) {
            objects.AddTail(p.release());
            return;
        }
        // The points p adds after its first.
        std::vector<CurveNode> tail;
        if (pt == 3) {
            // A line adds just its end point, since its start is already there.
            tail.push_back(CurveNode(pl.x, pl.y, kNodeCorner, 0));
        } else {
            const CCurve* pc = static_cast<const CCurve*>(p.get());
            // A curve of one node has nothing to add after its first, so it is kept as an object
            // of its own.
            if (pc->GetNodeCount() < 2) {
                objects.AddTail(p.release());
                return;
            }
            POSITION pos = pc->m_nodes.GetHeadPosition();
            // Skips the first node, which coincides with the end of the last object and would
            // otherwise be doubled.
            pc->m_nodes.GetNext(pos);
            while (pos) {
                const CurveNode& n = pc->m_nodes.GetNext(pos);
                tail.push_back(CurveNode(n.x, n.y, n.code, 0));
            }
        }
        CCurve* curve = nullptr;
        const int rt = GetObjectType(r);
        if (rt == CCurve::kTypeCode) {
            curve = static_cast<CCurve*>(r);
        } else {
            // The last object has to be a plain curve before nodes of mixed kinds can be appended,
            // so a line or other curve type is converted and replaced. If that fails, the new
            // object is simply listed after it.
            CCurve* made2 = rt == 3 ? static_cast<CLine*>(r)->ConvertToCurve() : static_cast<CCurve*>(r)->ConvertToCurve();
            if (!made2) {
                objects.AddTail(p.release());
                return;
            }
            // The style is read from the old object, so it must be copied before that is deleted.
            if (const ObjectStyle* style = GetObjectRoleField(r)) made2->m_style = *style;
            // The list is given the new pointer before the old object goes, so it never holds a
            // deleted one.
            objects.SetAt(objects.GetTailPosition(), made2);
            delete r;
            curve = made2;
        }
        for (const CurveNode& n : tail) curve->AppendNode(n.x, n.y, n.code, 0);
        curve->RecalcBoundsFromNodes(TRUE);
    }

    CDC* m_pDC;
    COLORREF m_pen;
    POINT m_cur = {0, 0};
};

// The reading's progress, shown only when its percentage changes.
class MetaProgress {
public:
    void Show(unsigned long long done, unsigned long long total) {
        // The record count in a header may be too low, hence the limit of 100; a total of 0 counts
        // as finished. The product is formed in 64 bits.
        const int percent = total ? static_cast<int>(std::min<unsigned long long>(done * 100 / total, 100)) : 100;
        if (percent == m_shown) return;
        m_shown = percent;
        ShowProgressRatio(percent, 100);
    }

private:
    // No percentage equals -1, so the first call always shows, even at 0.
    int m_shown = -1;
};

// ---- enhanced metafile records ----------------------------------------------------------

constexpr size_t kEmfMinHeader = 88;

// The points of a record: count at countAt, the points at pointsAt, 16- or
// 32-bit; false when they do not lie inside the record.
bool EmfPoints(const MetaView& v, size_t rec, size_t size, size_t countAt, size_t pointsAt, bool small,
               std::vector<POINT>& out) {
    if (!v.Has(rec + countAt, 4) || countAt + 4 > size) return false;
    const unsigned long long count = v.U32(rec + countAt);
    // Computed in 64 bits: a count of FFFFFFFF hex times 8 would wrap in 32 bits and pass the next
    // test. Memory is reserved after that test, so its amount is bounded by the record's real
    // size.
    const unsigned long long bytes = count * (small ? 4ull : 8ull);
    if (pointsAt > size || bytes > size - pointsAt) return false;
    out.clear();
    out.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t at = rec + pointsAt + i * (small ? 4 : 8);
        if (small) out.push_back(POINT{v.I16(at), v.I16(at + 2)});
        else out.push_back(POINT{HeldCoordinate(v.I32(at)), HeldCoordinate(v.I32(at + 4))});
    }
    return true;
}

RECT EmfRect(const MetaView& v, size_t at) {
    return RECT{HeldCoordinate(v.I32(at)), HeldCoordinate(v.I32(at + 4)), HeldCoordinate(v.I32(at + 8)),
                HeldCoordinate(v.I32(at + 12))};
}
POINT EmfPoint(const MetaView& v, size_t at) { return POINT{HeldCoordinate(v.I32(at)), HeldCoordinate(v.I32(at + 4))}; }

// Decodes one record into an event; false when the record does not hold
// what it claims (the walk then ends).
bool DecodeEmfRecord(const MetaView& v, size_t rec, size_t size, DWORD type, MetaEvent& e) {
    e = MetaEvent();
    e.type = type;
    auto need = [&](size_t bytes) { return size >= bytes; };
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYDRAW:
        return EmfPoints(v, rec, size, 24, 28, false, e.points);
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
    case EMR_POLYDRAW16:
        return EmfPoints(v, rec, size, 24, 28, true, e.points);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: {
        const bool small = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
        if (!need(32)) return false;
        const unsigned long long polys = v.U32(rec + 24);
        // The counts start at 32 and the points follow them: two parts have counts at 32 and 36
        // and points from 40.
        if (polys * 4 > size - 32) return false;
        unsigned long long total = 0;
        for (size_t i = 0; i < polys; ++i) {
            e.counts.push_back(v.U32(rec + 32 + 4 * i));
            total += e.counts.back();
        }
        if (!EmfPoints(v, rec, size, 28, 32 + static_cast<size_t>(polys) * 4, small, e.points)) return false;
        // Counts that add up to more points than the record holds.
        return total <= e.points.size();
    }
    case EMR_MOVETOEX:
    case EMR_LINETO:
        if (!need(16)) return false;
        e.a = EmfPoint(v, rec + 8);
        return true;
    case EMR_CREATEPEN:
        if (!need(28)) return false;
        // Keeps the three colour bytes and clears the fourth, so that the comparison with the
        // system colours is not upset by it.
        e.colour = v.U32(rec + 24) & 0xFFFFFF;
        return true;
    case EMR_ANGLEARC:
        if (!need(28)) return false;
        e.a = EmfPoint(v, rec + 8);
        // Read without a sign, so a value above the int range is held at the bound and does not
        // turn negative.
        e.radius = HeldCoordinate(v.U32(rec + 16));
        e.start = v.F32(rec + 20);
        e.sweep = v.F32(rec + 24);
        return true;
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
        if (!need(24)) return false;
        e.box = EmfRect(v, rec + 8);
        return true;
    case EMR_ROUNDRECT:
        if (!need(32)) return false;
        e.box = EmfRect(v, rec + 8);
        e.a = EmfPoint(v, rec + 24);
        return true;
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE:
        if (!need(40)) return false;
        e.box = EmfRect(v, rec + 8);
        e.a = EmfPoint(v, rec + 24);
        e.b = EmfPoint(v, rec + 32);
        return true;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
        if (!need(76)) return false;
        e.bounds = EmfRect(v, rec + 8);
        e.a = EmfPoint(v, rec + 36);
        const unsigned long long chars = v.U32(rec + 44);
        const unsigned long long off = v.U32(rec + 48);
        const unsigned long long bytes = chars * (type == EMR_EXTTEXTOUTW ? 2 : 1);
        // The text's place is given by the record itself, as an offset from its start, so both the
        // offset and the length are tested before a byte is read.
        if (off > size || bytes > size - off) return false;
        const BYTE* s = v.At(rec + static_cast<size_t>(off));
        if (type == EMR_EXTTEXTOUTW) {
            std::u16string wide;
            // Each character is put together from its low and high byte, which needs no alignment
            // of the buffer.
            for (size_t i = 0; i < chars; ++i) wide.push_back(static_cast<char16_t>(s[2 * i] | s[2 * i + 1] << 8));
            e.text = QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())).toStdString();
        } else {
            e.text = QString::fromLocal8Bit(reinterpret_cast<const char*>(s), static_cast<qsizetype>(chars)).toStdString();
        }
        return true;
    }
    // Types that are not decoded here succeed without data. Handle ignores them, and the walk goes
    // on to the next record.
    default: return true;
    }
}

// Walks the records behind the header; every decoded event goes to the
// builder. False when the bytes are no enhanced metafile.
bool WalkEmf(const MetaView& v, MetaBuilder& builder, RECT& frame) {
    // The first test covers the fixed fields read below, up to the record count at 52.
    if (!v.Has(0, kEmfMinHeader) || v.U32(0) != EMR_HEADER || v.U32(40) != kEmfSignature) return false;
    const size_t headerSize = v.U32(4);
    // The walk starts behind the header, so its claimed size must be plausible and a multiple of
    // 4.
    if (headerSize < kEmfMinHeader || headerSize > v.Size() || headerSize % 4) return false;
    frame = EmfRect(v, 24);
    size_t at = headerSize;
    const DWORD records = v.U32(52);
    unsigned long long counter = 0;
    MetaProgress progress;
    MetaEvent e;
    while (v.Has(at, 8)) {
        progress.Show(++counter, records);
        const DWORD type = v.U32(at);
        const size_t size = v.U32(at + 4);
        // A size below 8 would not even cover the type and size fields, and 0 would keep the loop
        // in one place for ever.
        if (size < 8 || size % 4 || !v.Has(at, size)) break;
        if (type < 1 || type > 97 || type == 69 || type == EMR_EOF) break;
        // A damaged record ends the walk, not the import: the function still returns true and the
        // objects made so far are kept.
        if (!DecodeEmfRecord(v, at, size, type, e)) break;
        builder.Handle(e);
        at += size;
    }
    return true;
}

// ---- Windows metafile records ---------------------------------------------------------------

struct PlaceableBox {
    // The optional box in front of a Windows metafile. With inch as the number of its units to an
    // inch it gives the drawing's real size; an inch of 0 gives none.
    bool present = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    unsigned inch = 0;
};

// Decodes one Windows record (parameters at params, n words) into the event
// of the enhanced record the system makes of it; false on a record that
// does not hold what it claims. Records without an event set type 0.
bool DecodeWmfRecord(const MetaView& v, size_t params, size_t n, WORD function, MetaEvent& e) {
    e = MetaEvent();
    // Parameter i as a signed 16-bit word. Counts are cast back to WORD where they are used, so
    // that 40000 is not taken for -25536.
    auto p = [&](size_t i) { return v.I16(params + 2 * i); };
    // The words run bottom, right, top, left: 50, 80, 10, 20 make a box with left 20, top 10,
    // right 80 and bottom 50.
    auto box = [&](size_t i) { return RECT{p(i + 3), p(i + 2), p(i + 1), p(i)}; };
    auto points = [&](size_t first, size_t count) {
        // Each point takes two words. Dividing the remaining words avoids doubling a count that
        // comes from the file.
        if (first > n || count > (n - first) / 2) return false;
        for (size_t i = 0; i < count; ++i) e.points.push_back(POINT{p(first + 2 * i), p(first + 2 * i + 1)});
        return true;
    };
    switch (function) {
    case META_MOVETO:
    case META_LINETO:
        if (n < 2) return false;
        e.type = function == META_MOVETO ? EMR_MOVETOEX : EMR_LINETO;
        // Points outside the point lists are stored with y first.
        e.a = POINT{p(1), p(0)};
        return true;
    case META_POLYLINE:
    case META_POLYGON:
        if (n < 1) return false;
        e.type = function == META_POLYLINE ? EMR_POLYLINE16 : EMR_POLYGON16;
        return points(1, static_cast<WORD>(p(0)));
    case META_POLYPOLYGON: {
        if (n < 1) return false;
        const size_t polys = static_cast<WORD>(p(0));
        // Each part has a one-word count, so there can be no more parts than words after the
        // first.
        if (polys > n - 1) return false;
        size_t total = 0;
        for (size_t i = 0; i < polys; ++i) {
            e.counts.push_back(static_cast<WORD>(p(1 + i)));
            total += e.counts.back();
        }
        e.type = EMR_POLYPOLYGON16;
        return points(1 + polys, total);
    }
    case META_ELLIPSE:
    case META_RECTANGLE:
        if (n < 4) return false;
        e.type = function == META_ELLIPSE ? EMR_ELLIPSE : EMR_RECTANGLE;
        e.box = box(0);
        return true;
    case META_ROUNDRECT:
        if (n < 6) return false;
        e.type = EMR_ROUNDRECT;
        e.a = POINT{p(1), p(0)};
        e.box = box(2);
        return true;
    case META_ARC:
    case META_CHORD:
    case META_PIE:
        if (n < 8) return false;
        e.type = function == META_ARC ? EMR_ARC : function == META_CHORD ? EMR_CHORD : EMR_PIE;
        // The end radial comes before the start radial, and the box last.
        e.b = POINT{p(1), p(0)};
        e.a = POINT{p(3), p(2)};
        e.box = box(4);
        return true;
    case META_CREATEPENINDIRECT:
        if (n < 5) return false;
        e.type = EMR_CREATEPEN;
        // The colour fills words 3 and 4, hence the byte offset 6 and the minimum of five words.
        e.colour = v.U32(params + 6) & 0xFFFFFF;
        return true;
    case META_TEXTOUT: {
        if (n < 1) return false;
        const size_t count = static_cast<WORD>(p(0));
        // The text is padded to whole words: 5 characters take 3 words. The reference point's y
        // and x follow, so at least two more words must remain.
        const size_t words = (count + 1) / 2;
        if (words > n - 1 || n - 1 - words < 2) return false;
        e.type = EMR_EXTTEXTOUTA;
        e.text = QString::fromLocal8Bit(reinterpret_cast<const char*>(v.At(params + 2)), static_cast<qsizetype>(count))
                     .toStdString();
        e.a = POINT{p(1 + words + 1), p(1 + words)};
        return true;
    }
    case META_EXTTEXTOUT: {
        if (n < 4) return false;
        const size_t count = static_cast<WORD>(p(2));
        const unsigned options = static_cast<WORD>(p(3));
        // ETO_OPAQUE or ETO_CLIPPED: a rectangle comes first.
        const size_t first = 4 + ((options & 0x0006) ? 4 : 0);
        if (first > n || (count + 1) / 2 > n - first) return false;
        e.type = EMR_EXTTEXTOUTA;
        e.a = POINT{p(1), p(0)};
        e.text = QString::fromLocal8Bit(reinterpret_cast<const char*>(v.At(params + 2 * first)),
                                        static_cast<qsizetype>(count))
                     .toStdString();
        return true;
    }
    // The event's type stays 0, which tells the walker that there is nothing to build.
    default: return true;
    }
}

bool WalkWmf(const MetaView& v, MetaBuilder& builder, PlaceableBox& placeable) {
    size_t base = 0;
    // With the placeable header present, the ordinary one begins 22 bytes later; without it, at 0.
    if (v.Has(0, 22) && v.U32(0) == kPlaceableWmfKey) {
        placeable.present = true;
        placeable.left = v.I16(6);
        placeable.top = v.I16(8);
        placeable.right = v.I16(10);
        placeable.bottom = v.I16(12);
        placeable.inch = v.U16(14);
        base = 22;
    }
    if (!v.Has(base, 18)) return false;
    const WORD kind = v.U16(base);
    const WORD headerWords = v.U16(base + 2);
    // The header's own size is given in words, and 9 words are the 18 bytes stepped over below.
    if ((kind != 1 && kind != 2) || headerWords != 9) return false;
    size_t at = base + 18;
    MetaProgress progress;
    MetaEvent e;
    while (v.Has(at, 6)) {
        progress.Show(at, v.Size());
        const unsigned long long words = v.U32(at);
        const WORD function = v.U16(at + 4);
        // The size counts words and includes the three of the size and function fields. Less than
        // 3 would make the parameter count below wrap round. A record of 5 words has 2 parameters
        // and advances the walk by 10 bytes.
        if (function == META_EOF || words < 3 || words > (v.Size() - at) / 2) break;
        if (!DecodeWmfRecord(v, at + 6, static_cast<size_t>(words - 3), function, e)) break;
        if (e.type) builder.Handle(e);
        at += static_cast<size_t>(words) * 2;
    }
    return true;
}

}  // namespace

// Returns FALSE when the bytes are not a metafile of the stated kind, and leaves the layer list as
// it was. A valid metafile without objects returns TRUE with empty bounds and no new layer.
BOOL CMetafileReader::ReadBytes(const BYTE* data, size_t size, bool windows, CObList& layers, RECT& bounds) {
    bounds = RECT{0, 0, 0, 0};
    if (!m_pDC || !data) return FALSE;
    const MetaView view(data, size);
    MetaBuilder builder(m_pDC);
    // The size the drawing takes in design units; none for a plain WMF,
    // whose logical units are kept.
    double width = 0.0, height = 0.0;
    if (windows) {
        PlaceableBox placeable;
        if (!WalkWmf(view, builder, placeable)) return FALSE;
        if (placeable.present && placeable.inch != 0) {
            const double perInch = UnitRatio(kUnitInch, kUnitDesign);
            // A box 2880 units wide at 1440 to the inch is 2 inches, which is then expressed in
            // design units.
            const double sx = std::fabs(static_cast<double>(placeable.right) - placeable.left) / placeable.inch * perInch;
            const double sy = std::fabs(static_cast<double>(placeable.bottom) - placeable.top) / placeable.inch * perInch;
            // If both sides come to less than one design unit the size is ignored and the logical
            // units are kept.
            if (sx >= 1.0 || sy >= 1.0) {
                width = RoundToNearest(sx);
                height = RoundToNearest(sy);
            }
        }
    } else {
        RECT frame = {0, 0, 0, 0};
        if (!WalkEmf(view, builder, frame)) return FALSE;
        // The frame's sides are taken directly as design units.
        width = static_cast<double>(frame.right) - frame.left;
        height = static_cast<double>(frame.bottom) - frame.top;
    }
    // Done while the builder still owns the list, before the objects move to the layer.
    builder.CloseLoops();
    if (builder.objects.IsEmpty()) return TRUE;
    auto layer = std::make_unique<CLayer>(CString(windows ? "WMF File" : "EMF File"));
    while (!builder.objects.IsEmpty()) layer->AddObject(builder.objects.RemoveHead());
    const RECT r = layer->RecalcRect();
    // The size comes from the header, so it is held to the import bound before it becomes a scale
    // factor.
    width = std::min(width, kMaxImportCoordinate);
    height = std::min(height, kMaxImportCoordinate);
    if (width > 0 || height > 0) {
        const double lw = static_cast<double>(r.right) - r.left, lh = static_cast<double>(r.bottom) - r.top;
        // Each axis has its own factor: a target of 5000 for a drawing 2000 wide gives 2.5. An
        // axis without extent, as the height of a single horizontal line, keeps 1 and avoids a
        // division by zero.
        const double kx = width > 0 && lw > 0 ? width / lw : 1.0;
        const double ky = height > 0 && lh > 0 ? height / lh : 1.0;
        if (kx != 1.0 || ky != 1.0) {
            // Scaled about the drawing's centre rather than the origin: the
            // centring that follows removes the difference, and no point
            // is carried beyond the frame's size.
            AffineMatrix m, scale;
            const double cx = (static_cast<double>(r.left) + r.right) / 2.0;
            const double cy = (static_cast<double>(r.top) + r.bottom) / 2.0;
            MatrixTranslateD(m, -cx, -cy);
            MatrixScale(scale, kx, ky);
            MatrixMultiply(m, scale);
            layer->Transform(&m);
            // The stored bounds date from before the scaling and have to be brought up to date for
            // the placement.
            layer->RecalcRect();
        }
    }
    // A temporary list that holds the pointer without owning it; the layer belongs to the
    // unique_ptr until it is released into the caller's list.
    CObList made;
    made.AddTail(layer.get());
    bounds = PlaceImportedLayers(made);
    layers.AddTail(layer.release());
    return TRUE;
}

BOOL CMetafileReader::Read(CObList& layers, RECT& bounds) {
    bounds = RECT{0, 0, 0, 0};
    if (!m_pDC || m_strPath.IsEmpty()) return FALSE;
    std::vector<BYTE> bytes;
    try {
        CFile file;
        if (!file.Open(m_strPath, CFile::modeRead)) return FALSE;
        const ULONGLONG length = file.GetLength();
        // Tested before the buffer is sized, and it also keeps the length within the UINT that the
        // read takes.
        if (length > kMaxMetafileBytes) return FALSE;
        bytes.resize(static_cast<size_t>(length));
        // An empty file skips the read and is then refused by ReadBytes, where no header fits.
        if (length && file.Read(bytes.data(), static_cast<UINT>(length)) != length) return FALSE;
    } catch (const CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    CString ext;
    SplitFilePath(m_strPath, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
    ext.MakeUpper();
    // The extension alone chooses the format, in upper case so that wmf matches too; anything else
    // is read as an enhanced metafile.
    return ReadBytes(bytes.data(), bytes.size(), ext == "WMF", layers, bounds);
}
