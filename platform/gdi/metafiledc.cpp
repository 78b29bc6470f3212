/*
 * Turns the drawing calls recorded on a metafile device context into the bytes of an enhanced
 * metafile or of a Windows metafile. The base class logs each call into m_calls; WalkCalls then
 * replays that log into one of two emitters, which share the same set of method names and append
 * records to a MetaBytes buffer. Every record is opened with Begin and closed with End, which
 * fills in its size, and the header totals are patched once the end record is written. Pen and
 * brush travel with each call, so an emitter writes object records when they change and must learn
 * them before the figure. Both outputs are built afresh from the log, so either can be asked for
 * repeatedly and in any order.
 */
#include "platform/gdi/metafiledc.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/gbk.h"
#include "platform/gdi/dibbytes.h"

namespace {

// Stock objects as the records name them.
constexpr DWORD kStockWhiteBrush = 0x80000000;
constexpr DWORD kStockNullBrush = 0x80000005;
constexpr DWORD kStockBlackPen = 0x80000007;
constexpr DWORD kStockNullPen = 0x80000008;
// The largest value a signed 16-bit coordinate holds; WindowsUnitDivisor picks its divisor so that
// the frame's longer side stays within it.
constexpr int kWmfMaxCoordinate = 32767;
// Line pieces per Bezier piece where a Windows metafile, which has no
// Bezier record, takes the curve as a polyline.
constexpr int kWmfBezierSteps = 16;

// A growing buffer of little-endian values. The appending methods write at the end; PutU32 and
// PutU16 overwrite bytes already there, so the place must have been reserved first with a value of
// the same width.
struct MetaBytes {
    std::vector<BYTE> b;
    void U8(unsigned v) { b.push_back(static_cast<BYTE>(v)); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(unsigned long long v) {
        U16(static_cast<unsigned>(v & 0xFFFF));
        U16(static_cast<unsigned>((v >> 16) & 0xFFFF));
    }
    // Keeps the low 32 bits of the value, so one outside the int range wraps, unlike I16, which
    // clamps.
    void I32(long long v) { U32(static_cast<unsigned long long>(static_cast<DWORD>(static_cast<int>(v)))); }
    // Clamps to the 16-bit range instead of wrapping: 40000 is written as 32767, which keeps a far
    // point on its own side of the origin.
    void I16(long long v) { U16(static_cast<WORD>(static_cast<short>(std::clamp<long long>(v, SHRT_MIN, SHRT_MAX)))); }
    // Copies the bit pattern of the float into an integer, so it passes through the same byte
    // order as the other values.
    void F32(float f) {
        DWORD v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void PutU32(size_t at, DWORD v) { DibPut32(b.data() + at, v); }
    void PutU16(size_t at, WORD v) { DibPut16(b.data() + at, v); }
    // Fills with zeros until the whole buffer, not the current record, is a multiple of the given
    // size. This aligns a record because every record before it also ended on such a boundary.
    void Pad(size_t to) {
        while (b.size() % to) U8(0);
    }
};

// Coordinates stay 64 bits wide until an emitter writes them, so scaling and range tests happen
// before any narrowing.
struct MetaPoint {
    long long x;
    long long y;
};

// The pen of one recorded call, compared as a whole to tell whether a new pen record is needed.
// Style -1 stands for no pen yet, so the first real pen differs from it.
struct MetaPenState {
    int style = -1;
    int width = 0;
    COLORREF color = 0;
    bool operator==(const MetaPenState&) const = default;
};
struct MetaBrushState {
    int style = -1;
    COLORREF color = 0;
    bool operator==(const MetaBrushState&) const = default;
};

enum class MetaPolyKind { Polyline, PolyPolyline, Bezier, BezierTo, Polygon, PolyPolygon };
enum class MetaBoxKind { Rectangle, Ellipse };
enum class MetaArcKind { Arc, Pie, Chord };

// The figures of the recorded calls, one emitter call each: the emitter
// learns the pen and brush of a call before its figure.
template <class Emitter>
void WalkCalls(const std::vector<GdiCall>& calls, Emitter& e) {
    // A call with an unknown name or too few arguments matches no branch and leaves nothing in the
    // output.
    for (const GdiCall& c : calls) {
        const auto& a = c.args;
        // Reads count x, y pairs starting at argument from, and refuses when the list is too
        // short. A Polyline logged as 2, 10, 20, 30, 40 has from 1 and count 2, needs 1 + 4 = 5
        // arguments and gives the points (10,20) and (30,40).
        auto points = [&](size_t from, size_t count, std::vector<MetaPoint>& out) {
            out.clear();
            if (from + 2 * count > a.size()) return false;
            for (size_t i = 0; i < count; ++i) out.push_back({a[from + 2 * i], a[from + 2 * i + 1]});
            return true;
        };
        // Called by the branches whose figures use pen and brush; moves, text and pixels skip it,
        // so they cause no object records.
        auto state = [&] {
            e.Pen(MetaPenState{c.penStyle, c.penWidth, c.penColor});
            e.Brush(MetaBrushState{c.brushStyle, c.brushColor});
        };
        std::vector<MetaPoint> pts;
        std::vector<DWORD> counts;
        const std::string& n = c.name;
        if (n == "MoveTo" && a.size() >= 2) {
            e.MoveTo(a[0], a[1]);
        } else if (n == "LineTo" && a.size() >= 2) {
            state();
            e.LineTo(a[0], a[1]);
        } else if ((n == "Polyline" || n == "PolyBezier" || n == "PolyBezierTo" || n == "Polygon") && !a.empty()) {
            // The arguments are checked before state() runs, so a call that is dropped here
            // changes neither pen nor brush in the output.
            if (!points(1, static_cast<size_t>(a[0]), pts)) continue;
            counts.assign(1, static_cast<DWORD>(pts.size()));
            const MetaPolyKind kind = n == "Polyline"     ? MetaPolyKind::Polyline
                                  : n == "Polygon"    ? MetaPolyKind::Polygon
                                  : n == "PolyBezier" ? MetaPolyKind::Bezier
                                                      : MetaPolyKind::BezierTo;
            state();
            e.Poly(kind, pts, counts);
        } else if ((n == "PolyPolyline" || n == "PolyPolygon") && !a.empty()) {
            // The arguments are the number of parts, the point count of each part, then all the
            // points. With 2 parts of 2 and 3 points, total is 5, the points begin at argument 3
            // and 13 arguments are needed.
            const size_t polys = static_cast<size_t>(a[0]);
            if (polys + 1 > a.size()) continue;
            size_t total = 0;
            for (size_t i = 0; i < polys; ++i) {
                counts.push_back(static_cast<DWORD>(a[1 + i]));
                total += counts.back();
            }
            if (!points(1 + polys, total, pts)) continue;
            state();
            e.Poly(n == "PolyPolyline" ? MetaPolyKind::PolyPolyline : MetaPolyKind::PolyPolygon, pts, counts);
        } else if ((n == "Rectangle" || n == "Ellipse") && a.size() >= 4) {
            state();
            e.Box(n == "Rectangle" ? MetaBoxKind::Rectangle : MetaBoxKind::Ellipse, a[0], a[1], a[2], a[3]);
        } else if ((n == "Arc" || n == "Pie" || n == "Chord") && a.size() >= 8) {
            state();
            e.ArcFigure(n == "Arc" ? MetaArcKind::Arc : n == "Pie" ? MetaArcKind::Pie : MetaArcKind::Chord, a.data());
        } else if (n == "TextOut" && a.size() >= 2 && !c.text.empty()) {
            e.Text(a[0], a[1], c.text);
        } else if (n == "SetPixel" && a.size() >= 3) {
            e.Pixel(a[0], a[1], static_cast<COLORREF>(a[2]));
        }
    }
}

// Tells whether a whole point list can go into a 16-bit record. A single coordinate outside the
// range, such as 40000, moves the entire list to the 32-bit form.
bool MetaFitsShort(const std::vector<MetaPoint>& pts) {
    for (const MetaPoint& p : pts)
        if (p.x < SHRT_MIN || p.x > SHRT_MAX || p.y < SHRT_MIN || p.y > SHRT_MAX) return false;
    return true;
}

// ---- enhanced metafile --------------------------------------------------------

class EmfEmitter {
public:
    MetaBytes out;
    // Counted in End, so the header and the end record are included, as the header's record count
    // requires.
    int records = 0;
    // Set once a pen or brush object has been created; GetEnhancedBits derives the size of the
    // handle table from it.
    bool anyHandle = false;
    // Starts inverted, so the first point sets all four sides. If left is still greater than right
    // at the end, no figure has widened it.
    RECT bounds = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};

    void MoveTo(long long x, long long y) {
        const size_t at = Begin(EMR_MOVETOEX);
        out.I32(x);
        out.I32(y);
        End(at);
    }
    void LineTo(long long x, long long y) {
        const size_t at = Begin(EMR_LINETO);
        out.I32(x);
        out.I32(y);
        End(at);
        // The bounds take in the end point as given; the width of the pen is not added.
        Widen(x, y);
    }
    // Picks the 16-bit or the 32-bit record for the kind, then writes the list's own bounds, the
    // counts and the points. For Bezier curves the control points count towards the bounds, so the
    // box may be larger than the curve but still encloses it.
    void Poly(MetaPolyKind kind, const std::vector<MetaPoint>& pts, const std::vector<DWORD>& counts) {
        const bool small = MetaFitsShort(pts);
        DWORD type = 0;
        switch (kind) {
        case MetaPolyKind::Polyline: type = small ? EMR_POLYLINE16 : EMR_POLYLINE; break;
        case MetaPolyKind::Polygon: type = small ? EMR_POLYGON16 : EMR_POLYGON; break;
        case MetaPolyKind::Bezier: type = small ? EMR_POLYBEZIER16 : EMR_POLYBEZIER; break;
        case MetaPolyKind::BezierTo: type = small ? EMR_POLYBEZIERTO16 : EMR_POLYBEZIERTO; break;
        case MetaPolyKind::PolyPolyline: type = small ? EMR_POLYPOLYLINE16 : EMR_POLYPOLYLINE; break;
        case MetaPolyKind::PolyPolygon: type = small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON; break;
        }
        const bool many = kind == MetaPolyKind::PolyPolyline || kind == MetaPolyKind::PolyPolygon;
        const size_t at = Begin(type);
        RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const MetaPoint& p : pts) Unite(r, p.x, p.y);
        PutRect(r);
        // The records with several parts carry the number of parts before the total of points, and
        // the count of each part after it.
        if (many) out.U32(counts.size());
        out.U32(pts.size());
        if (many)
            for (DWORD c : counts) out.U32(c);
        for (const MetaPoint& p : pts) {
            // I16 cannot clamp anything here, because small was set after every coordinate had
            // been tested.
            if (small) {
                out.I16(p.x);
                out.I16(p.y);
            } else {
                out.I32(p.x);
                out.I32(p.y);
            }
            Widen(p.x, p.y);
        }
        End(at);
    }
    void Box(MetaBoxKind kind, long long l, long long t, long long r, long long b) {
        const size_t at = Begin(kind == MetaBoxKind::Rectangle ? EMR_RECTANGLE : EMR_ELLIPSE);
        PutBox(l, t, r, b);
        End(at);
    }
    // The first four values are the bounding box of the full ellipse, the last four the two points
    // that set the start and end of the arc. The bounds grow by the box, even if the arc covers a
    // part of it.
    void ArcFigure(MetaArcKind kind, const long long* v) {
        const size_t at = Begin(kind == MetaArcKind::Arc ? EMR_ARC : kind == MetaArcKind::Pie ? EMR_PIE : EMR_CHORD);
        PutBox(v[0], v[1], v[2], v[3]);
        for (int i = 4; i < 8; ++i) out.I32(v[i]);
        End(at);
    }
    void Text(long long x, long long y, const std::string& utf8) {
        // The record holds UTF-16 units, so chars counts units: a character outside the basic
        // plane takes two.
        const QString s = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
        const size_t chars = static_cast<size_t>(s.size());
        const size_t at = Begin(EMR_EXTTEXTOUTW);
        PutRect(RECT{0, 0, -1, -1});
        out.U32(1);  // GM_COMPATIBLE
        out.F32(0.0f);
        out.F32(0.0f);
        out.I32(x);
        out.I32(y);
        out.U32(chars);
        out.U32(76);  // the string follows the fixed part
        out.U32(0);
        PutRect(RECT{0, 0, -1, -1});
        // Offset of the spacing array from the start of the record, with the string rounded up to
        // 4 bytes. Three characters take 6 bytes, rounded to 8, so the array begins at 76 + 8 =
        // 84, which is where Pad(4) below leaves the buffer.
        const size_t offDx = 76 + ((chars * 2 + 3) & ~size_t{3});
        out.U32(offDx);
        for (QChar ch : s) out.U16(ch.unicode());
        out.Pad(4);
        for (size_t i = 0; i < chars; ++i) out.U32(0);
        End(at);
        Widen(x, y);
    }
    void Pixel(long long x, long long y, COLORREF c) {
        const size_t at = Begin(EMR_SETPIXELV);
        out.I32(x);
        out.I32(y);
        out.U32(c);
        End(at);
        Widen(x, y);
    }
    // Writes records when the pen differs from the last one. The old pen is first replaced by a
    // stock pen, since an object should not be deleted while selected; after that handle 1 is free
    // for the new pen.
    void Pen(const MetaPenState& p) {
        if (p == m_pen) return;
        m_pen = p;
        if (m_penMade) {
            Select(kStockBlackPen);
            Delete(1);
            m_penMade = false;
        }
        // An empty pen comes from the stock objects and needs no handle, so m_penMade stays false
        // and the next change has nothing to delete.
        if (p.style == PS_NULL) {
            Select(kStockNullPen);
            return;
        }
        const size_t at = Begin(EMR_CREATEPEN);
        out.U32(1);
        out.U32(static_cast<DWORD>(p.style));
        out.I32(p.width);
        out.I32(0);
        out.U32(p.color);
        End(at);
        Select(1);
        m_penMade = anyHandle = true;
    }
    // Follows the same steps as Pen, with handle 2, so that pen and brush can be replaced
    // independently of each other.
    void Brush(const MetaBrushState& s) {
        if (s == m_brush) return;
        m_brush = s;
        if (m_brushMade) {
            Select(kStockWhiteBrush);
            Delete(2);
            m_brushMade = false;
        }
        if (s.style == BS_NULL) {
            Select(kStockNullBrush);
            return;
        }
        const size_t at = Begin(EMR_CREATEBRUSHINDIRECT);
        out.U32(2);
        out.U32(static_cast<DWORD>(s.style));
        out.U32(s.color);
        out.U32(0);
        End(at);
        Select(2);
        m_brushMade = anyHandle = true;
    }
    // The last value repeats the size of the record: 8 bytes of type and size plus three 4-byte
    // values make 20.
    void Eof() {
        const size_t at = Begin(EMR_EOF);
        out.U32(0);
        out.U32(16);
        out.U32(20);
        End(at);
    }

    // Writes the type and a zero size, and returns the record's offset for End. An offset is used
    // because the buffer may move as it grows. One record must be ended before the next is begun.
    size_t Begin(DWORD type) {
        const size_t at = out.b.size();
        out.U32(type);
        out.U32(0);
        return at;
    }
    // Pads to 4 bytes before measuring, so the stored size includes the padding and the next
    // record starts aligned.
    void End(size_t at) {
        out.Pad(4);
        out.PutU32(at + 4, static_cast<DWORD>(out.b.size() - at));
        ++records;
    }

private:
    // Uses minimum and maximum for each side, so two opposite corners may come in either order.
    static void Unite(RECT& r, long long x, long long y) {
        const int ix = static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX));
        const int iy = static_cast<int>(std::clamp<long long>(y, INT_MIN, INT_MAX));
        r.left = std::min(r.left, ix);
        r.top = std::min(r.top, iy);
        r.right = std::max(r.right, ix);
        r.bottom = std::max(r.bottom, iy);
    }
    void Widen(long long x, long long y) { Unite(bounds, x, y); }
    void PutRect(const RECT& r) {
        out.I32(r.left);
        out.I32(r.top);
        out.I32(r.right);
        out.I32(r.bottom);
    }
    void PutBox(long long l, long long t, long long r, long long b) {
        out.I32(l);
        out.I32(t);
        out.I32(r);
        out.I32(b);
        Widen(l, t);
        Widen(r, b);
    }
    void Select(DWORD handle) {
        const size_t at = Begin(EMR_SELECTOBJECT);
        out.U32(handle);
        End(at);
    }
    void Delete(DWORD handle) {
        const size_t at = Begin(EMR_DELETEOBJECT);
        out.U32(handle);
        End(at);
    }

    MetaPenState m_pen;
    MetaBrushState m_brush;
    bool m_penMade = false;
    bool m_brushMade = false;
};

// ---- Windows metafile ------------------------------------------------------------

class WmfEmitter {
public:
    // Keeps the divisor at 1 or more, because D divides by it.
    explicit WmfEmitter(int k) : m_k(std::max(1, k)) {}

    MetaBytes out;
    // The longest record in 16-bit words, gathered by End for the file header.
    DWORD maxRecord = 0;
    // The highest object slot used plus one, which tells a reader how large an object table it
    // needs.
    int objects = 0;

    void MapMode(int mode) {
        const size_t at = Begin(META_SETMAPMODE);
        out.U16(mode);
        End(at);
    }
    // Writes y before x, since the parameters of these records are stored in reverse order of the
    // call. The values are not scaled here, so callers pass them through D first.
    void Pair(WORD function, long long x, long long y) {
        const size_t at = Begin(function);
        out.I16(y);
        out.I16(x);
        End(at);
    }
    void MoveTo(long long x, long long y) { Pair(META_MOVETO, D(x), D(y)); }
    void LineTo(long long x, long long y) { Pair(META_LINETO, D(x), D(y)); }
    void Poly(MetaPolyKind kind, const std::vector<MetaPoint>& pts, const std::vector<DWORD>& counts) {
        switch (kind) {
        case MetaPolyKind::Polyline: Points(META_POLYLINE, pts.data(), pts.size()); break;
        case MetaPolyKind::Polygon: Points(META_POLYGON, pts.data(), pts.size()); break;
        // This format has no record for several polylines, so each part becomes a polyline of its
        // own. The start index advances even when Points writes nothing for a part, which keeps
        // the later parts on their own points.
        case MetaPolyKind::PolyPolyline: {
            size_t first = 0;
            for (DWORD c : counts) {
                Points(META_POLYLINE, pts.data() + first, c);
                first += c;
            }
            break;
        }
        case MetaPolyKind::PolyPolygon: {
            const size_t at = Begin(META_POLYPOLYGON);
            out.U16(static_cast<unsigned>(counts.size()));
            for (DWORD c : counts) out.U16(c);
            for (const MetaPoint& p : pts) {
                out.I16(D(p.x));
                out.I16(D(p.y));
            }
            End(at);
            break;
        }
        case MetaPolyKind::Bezier:
        case MetaPolyKind::BezierTo: {
            std::vector<MetaPoint> flat;
            MetaPoint start = kind == MetaPolyKind::Bezier ? pts.front() : m_cur;
            const size_t first = kind == MetaPolyKind::Bezier ? 1 : 0;
            flat.push_back(start);
            // Each piece takes three more points: two controls and an end. One or two left over at
            // the end are ignored. A Bezier of 7 points has two pieces and becomes 1 + 2 × 16 = 33
            // polyline points.
            for (size_t i = first; i + 2 < pts.size(); i += 3) {
                const MetaPoint& p0 = flat.back();
                for (int s = 1; s <= kWmfBezierSteps; ++s) {
                    const double t = static_cast<double>(s) / kWmfBezierSteps, u = 1.0 - t;
                    auto at = [&](double a, double b, double c, double d) {
                        return static_cast<long long>(
                            std::llround(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d));
                    };
                    flat.push_back({at(p0.x, pts[i].x, pts[i + 1].x, pts[i + 2].x),
                                    at(p0.y, pts[i].y, pts[i + 1].y, pts[i + 2].y)});
                }
                flat.back() = pts[i + 2];
            }
            Points(META_POLYLINE, flat.data(), flat.size());
            // A polyline record leaves the reader's current position alone, whereas PolyBezierTo
            // ends at its last point, so a move record follows for a later LineTo to start from.
            if (kind == MetaPolyKind::BezierTo) MoveTo(flat.back().x, flat.back().y);
            break;
        }
        }
    }
    void Box(MetaBoxKind kind, long long l, long long t, long long r, long long b) {
        const size_t at = Begin(kind == MetaBoxKind::Rectangle ? META_RECTANGLE : META_ELLIPSE);
        // The corners go out in reverse order: bottom, right, top, left.
        out.I16(D(b));
        out.I16(D(r));
        out.I16(D(t));
        out.I16(D(l));
        End(at);
    }
    void ArcFigure(MetaArcKind kind, const long long* v) {
        const size_t at = Begin(kind == MetaArcKind::Arc ? META_ARC : kind == MetaArcKind::Pie ? META_PIE : META_CHORD);
        // Runs backwards through the eight values, for the same reversed parameter order as in
        // Box.
        for (int i = 7; i >= 0; --i) out.I16(D(v[i]));
        End(at);
    }
    void Text(long long x, long long y, const std::string& utf8) {
        std::string gbk;
        // Text that cannot be converted to GBK, or that is longer than 32767 bytes, produces no
        // record.
        if (!stitchora::Utf8ToGbk(utf8, gbk) || gbk.empty() || gbk.size() > 0x7FFF) return;
        const size_t at = Begin(META_EXTTEXTOUT);
        out.I16(D(y));
        out.I16(D(x));
        out.U16(static_cast<unsigned>(gbk.size()));
        out.U16(0);
        for (char ch : gbk) out.U8(static_cast<BYTE>(ch));
        // The text may have an odd number of bytes, while record sizes are counted in words; the
        // length written above excludes this filler byte.
        out.Pad(2);
        End(at);
    }
    void Pixel(long long x, long long y, COLORREF c) {
        const size_t at = Begin(META_SETPIXEL);
        out.U32(c);
        out.I16(D(y));
        out.I16(D(x));
        End(at);
    }
    // The creation record does not name a slot: a reader puts the object into its lowest free one.
    // FreeSlot therefore works out that slot beforehand, and Swap then selects it.
    void Pen(const MetaPenState& p) {
        if (p == m_pen) return;
        m_pen = p;
        const int slot = FreeSlot();
        const size_t at = Begin(META_CREATEPENINDIRECT);
        out.U16(static_cast<unsigned>(p.style));
        // The width is scaled like the coordinates and may round to 0, as 1 does with a divisor of
        // 3; a width of 0 is drawn as a thin line.
        out.I16(D(p.width));
        out.I16(0);
        out.U32(p.color);
        End(at);
        Swap(m_penSlot, slot);
    }
    void Brush(const MetaBrushState& s) {
        if (s == m_brush) return;
        m_brush = s;
        const int slot = FreeSlot();
        const size_t at = Begin(META_CREATEBRUSHINDIRECT);
        out.U16(static_cast<unsigned>(s.style));
        out.U32(s.color);
        out.U16(0);
        End(at);
        Swap(m_brushSlot, slot);
    }
    void Eof() {
        const size_t at = Begin(META_EOF);
        End(at);
    }

    // The size comes before the function number here, so End patches the first four bytes of the
    // record.
    size_t Begin(WORD function) {
        const size_t at = out.b.size();
        out.U32(0);
        out.U16(function);
        return at;
    }
    // Sizes are in 16-bit words and include the record's own header, so the end record has size 3.
    // The byte count must be even by now, or the division would lose a byte.
    void End(size_t at) {
        const DWORD words = static_cast<DWORD>((out.b.size() - at) / 2);
        out.PutU32(at, words);
        maxRecord = std::max(maxRecord, words);
    }
    long long D(long long v) const {
        // Halves away from zero, as the design units are rounded elsewhere.
        const long long q = v / m_k, r = v % m_k;
        // With a divisor of 2, 3 gives quotient 1 and remainder 1, and becomes 2; -3 becomes -2.
        // The sign is taken from v because the quotient may be 0: -2 divided by 3 becomes -1.
        if (2 * (r < 0 ? -r : r) >= m_k) return v < 0 ? q - 1 : q + 1;
        return q;
    }

private:
    void Points(WORD function, const MetaPoint* pts, size_t count) {
        // A count of zero, or one beyond the signed 16-bit range, writes no record and leaves
        // m_cur as it was.
        if (count == 0 || count > 0x7FFF) return;
        const size_t at = Begin(function);
        out.U16(static_cast<unsigned>(count));
        for (size_t i = 0; i < count; ++i) {
            out.I16(D(pts[i].x));
            out.I16(D(pts[i].y));
        }
        End(at);
        if (count) m_cur = pts[count - 1];
    }
    // Finds the lowest slot held by neither pen nor brush, matching the reader's choice. The first
    // pen gets 0 and the first brush 1; a second pen gets 2, after which slot 0 is deleted and
    // goes to the next object made.
    int FreeSlot() const {
        int slot = 0;
        while (slot == m_penSlot || slot == m_brushSlot) ++slot;
        return slot;
    }
    // Selects the new object in the slot and deletes the one it replaces.
    void Swap(int& held, int slot) {
        // Selecting the new object first means that the old one is no longer in use when it is
        // deleted.
        size_t at = Begin(META_SELECTOBJECT);
        out.U16(static_cast<unsigned>(slot));
        End(at);
        if (held >= 0) {
            at = Begin(META_DELETEOBJECT);
            out.U16(static_cast<unsigned>(held));
            End(at);
        }
        held = slot;
        objects = std::max(objects, slot + 1);
    }

    int m_k;
    MetaPenState m_pen;
    MetaBrushState m_brush;
    // -1 means that no object is held yet; FreeSlot counts from 0, so it matches no slot.
    int m_penSlot = -1;
    int m_brushSlot = -1;
    // The last point written by Points, kept in the recorded units, before division by m_k.
    MetaPoint m_cur = {0, 0};
};

}  // namespace

CMetaFileDC::CMetaFileDC() {
    SetDeviceResolution(kReferenceDpi, kReferenceDpi);
    // The log is handed over by address, so m_calls must stay at the same place as long as the
    // base class can write to it.
    SetCallLog(&m_calls);
}

// Members are destroyed after this body has run, so the base class lets go of the log while
// m_calls still exists.
CMetaFileDC::~CMetaFileDC() { SetCallLog(nullptr); }

// Starts a new recording: calls logged so far are dropped, while the log pointer stays valid
// because the vector itself remains.
void CMetaFileDC::Create(const RECT& frame, const CString& description) {
    m_calls.clear();
    m_frame = frame;
    m_description = description;
}

std::vector<BYTE> CMetaFileDC::GetEnhancedBits() const {
    EmfEmitter e;
    // The header, its counts filled in at the end.
    const size_t at = e.Begin(EMR_HEADER);
    // Placeholder for the bounds at bytes 8 to 23, which are known after the calls have been
    // walked.
    for (int i = 0; i < 4; ++i) e.out.I32(0);  // rclBounds
    e.out.I32(m_frame.left);
    e.out.I32(m_frame.top);
    e.out.I32(m_frame.right);
    e.out.I32(m_frame.bottom);
    e.out.U32(kEmfSignature);
    e.out.U32(0x10000);
    e.out.U32(0);  // nBytes
    e.out.U32(0);  // nRecords
    e.out.U16(0);  // nHandles
    e.out.U16(0);
    const QString description = QString::fromUtf8(m_description.c_str());
    // Counts the two closing nulls as well, so a description of 5 units gives 7; without a
    // description, both count and offset are 0.
    const DWORD chars = description.isEmpty() ? 0 : static_cast<DWORD>(description.size() + 2);
    e.out.U32(chars);
    // The description directly follows the fixed fields, which take 108 bytes up to that point, so
    // kHeaderSize has to agree with the fields written here.
    e.out.U32(chars ? kHeaderSize : 0);
    e.out.U32(0);  // nPalEntries
    e.out.I32(kReferenceWidth);
    e.out.I32(kReferenceHeight);
    // The device size in millimetres, rounded to nearest by adding half the divisor. At 96 dpi,
    // 960 pixels would give (243840 + 480) / 960 = 254. The same size follows below in
    // micrometres.
    e.out.I32((kReferenceWidth * 254 + kReferenceDpi * 5) / (kReferenceDpi * 10));
    e.out.I32((kReferenceHeight * 254 + kReferenceDpi * 5) / (kReferenceDpi * 10));
    e.out.U32(0);
    e.out.U32(0);
    e.out.U32(0);
    e.out.I32(kReferenceWidth * 25400 / kReferenceDpi);
    e.out.I32(kReferenceHeight * 25400 / kReferenceDpi);
    if (chars) {
        // The description and an empty second string, each ended by a null.
        for (QChar ch : description) e.out.U16(ch.unicode());
        e.out.U16(0);
        e.out.U16(0);
    }
    e.End(at);
    WalkCalls(m_calls, e);
    e.Eof();
    std::vector<BYTE>& b = e.out.b;
    RECT bounds = e.bounds;
    // When nothing widened the bounds, an empty box is written in place of the inverted start
    // values.
    if (bounds.left > bounds.right) bounds = RECT{0, 0, -1, -1};
    // These offsets count from the start of the buffer and hold because the header is its first
    // record; a field added before them would shift them all.
    e.out.PutU32(8, static_cast<DWORD>(bounds.left));
    e.out.PutU32(12, static_cast<DWORD>(bounds.top));
    e.out.PutU32(16, static_cast<DWORD>(bounds.right));
    e.out.PutU32(20, static_cast<DWORD>(bounds.bottom));
    e.out.PutU32(48, static_cast<DWORD>(b.size()));
    e.out.PutU32(52, static_cast<DWORD>(e.records));
    // Handle 0 is the metafile's own; the pen and the brush are 1 and 2.
    e.out.PutU16(56, e.anyHandle ? 3 : 1);
    // b is a reference to a member of the local emitter, so without the move the whole buffer
    // would be copied.
    return std::move(b);
}

// The smallest divisor that brings the frame's longer side within 32767, by division rounded up. A
// side of 32767 gives 1 and 32768 gives 2; an empty frame gives 0, which is raised to 1. Absolute
// values let a mirrored frame work too.
int CMetaFileDC::WindowsUnitDivisor(const RECT& frame) {
    const long long w = std::llabs(static_cast<long long>(frame.right) - frame.left);
    const long long h = std::llabs(static_cast<long long>(frame.bottom) - frame.top);
    const long long side = std::max(w, h);
    return static_cast<int>(std::max<long long>(1, (side + kWmfMaxCoordinate - 1) / kWmfMaxCoordinate));
}

std::vector<BYTE> CMetaFileDC::GetWindowsBits() const {
    const int k = WindowsUnitDivisor(m_frame);
    WmfEmitter e(k);
    // Header: type 1 (in memory), 9 words, version 3.0; sizes patched below.
    e.out.U16(1);
    e.out.U16(9);
    e.out.U16(0x0300);
    e.out.U32(0);
    e.out.U16(0);
    e.out.U32(0);
    e.out.U16(0);
    // The mapping mode goes first, because a window extent takes effect only in a mode that allows
    // it to be set.
    e.MapMode(MM_ANISOTROPIC);
    e.Pair(META_SETWINDOWORG, 0, 0);
    // The extents keep their sign, so a frame whose right lies left of its left stays mirrored.
    // They are divided like the coordinates, so the picture keeps its proportions.
    e.Pair(META_SETWINDOWEXT, e.D(static_cast<long long>(m_frame.right) - m_frame.left),
           e.D(static_cast<long long>(m_frame.bottom) - m_frame.top));
    WalkCalls(m_calls, e);
    e.Eof();
    std::vector<BYTE>& b = e.out.b;
    // The total is in words and covers the 18-byte header too. It is patched after Eof, when the
    // length, object count and longest record are final.
    e.out.PutU32(6, static_cast<DWORD>(b.size() / 2));
    e.out.PutU16(10, static_cast<WORD>(e.objects));
    e.out.PutU32(12, e.maxRecord);
    return std::move(b);
}
