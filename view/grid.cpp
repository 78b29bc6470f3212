/*
 * Implements the storage, copying and snapping of the grid and guide-line objects, and the drawing
 * of the grid. A grid node is a whole multiple of its axis's spacing, and that spacing is derived
 * from the unit code on each use, so snapping and drawing agree on where nodes lie. Drawing maps
 * the page rectangle to the window, clips it, gets the line positions of each axis and then sets
 * dots or strokes lines. Storing and loading share one fixed order of version, header and fields.
 * Both objects own their undo history and free it when destroyed.
 */
#include "view/grid.h"

#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "document/undorecord.h"
#include "foundation/profileaccess.h"
#include "foundation/units.h"
#include "platform/base/archive.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "document/drawingdoc.h"
#include "document/layer.h"

IMPLEMENT_SERIAL(CGrid, CObject, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CGuideLine, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Reads or writes the version word; only version 0 exists, and reading on
// after another one would take the rest of the design out of step.
void SerializeVersion0(CArchive& ar, const char* cls) {
    int version = 0;
    if (ar.IsStoring()) {
        ar << version;
        return;
    }
    ar >> version;
    if (version != 0) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, cls);
}

// The spacing of grid nodes of a unit code, in design units.
double NodeSpacing(int unit) {
    // The test is also false for NaN, so a ratio that is zero, negative or not a number becomes
    // 1.0 and SnapAxis never divides by zero.
    const double s = UnitRatio(unit, kUnitDesign);
    return s > 0.0 ? s : 1.0;
}

// A tie goes away from zero, as std::round does: with spacing 2, 3 gives round(1.5) × 2 = 4 and -3
// gives -4.
double SnapAxis(double v, double spacing) { return std::round(v / spacing) * spacing; }

// A stored unit the grid does not know would give it no spacing.
constexpr int kFallbackUnit = kUnitCM;
// Relies on the unit codes being consecutive from kUnitTenthMM to kUnitDesign; a code added
// outside that range would be replaced on loading.
int KnownUnitOr(int unit) { return unit >= kUnitTenthMM && unit <= kUnitDesign ? unit : kFallbackUnit; }

// Lines closer than this are thinned to every 10th, 100th, ... line.
constexpr double kMinLinePitchPx = 4.0;
// Ends the thinning after at most nine rounds, which also keeps k within an int.
constexpr int kMaxThinning = 1000000000;

// Grid line styles.
constexpr int kStyleDots = 0;
constexpr int kStyleDotted = 1;

// The window positions of the lattice lines of one axis inside [lo, hi]:
// every k-th multiple of the spacing, k the smallest power of 10 that keeps
// them kMinLinePitchPx apart.
std::vector<int> LatticeLines(double spacing, double scale, double shift, int lo, int hi) {
    std::vector<int> out;
    double pitch = spacing * scale;
    // A zero, negative, infinite or NaN pitch yields no lines, because the divisions below need a
    // usable scale.
    if (!(pitch > 0.0) || !std::isfinite(pitch)) return out;
    double step = spacing;
    // With spacing 10 and scale 0.1 the pitch is 1 pixel; one round makes it 10 pixels and the
    // step 100. For shift 0 and the range 0 to 99, n then runs from 0 to 9 and the lines stand at
    // 0, 10, ... 90.
    for (int k = 1; pitch < kMinLinePitchPx && k < kMaxThinning; k *= 10) {
        pitch *= 10.0;
        step *= 10.0;
    }
    // Window w = design × scale + shift.
    const double first = std::ceil((lo - shift) / scale / step);
    const double last = std::floor((hi - shift) / scale / step);
    // Each position is computed from n afresh, so rounding errors do not add up across a wide
    // window. When no multiple lies in the range, first exceeds last and the result is empty.
    for (double n = first; n <= last; n += 1.0) out.push_back(RoundToNearest(n * step * scale + shift));
    return out;
}

}  // namespace

CGrid::CGrid(COLORREF colour) : m_colour(colour) {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
}

void CGrid::Serialize(CArchive& ar) {
    SerializeVersion0(ar, "CGrid");
    SerializeDrawObjectHeader(ar, m_header);
    if (ar.IsStoring()) {
        ar << m_bShow << m_bSnap << m_nUnitH << m_nUnitV << m_nLineStyle << m_colour << m_nColourNumber;
    } else {
        // The order must match the storing branch field by field: the values are told apart by
        // their position alone.
        ar >> m_bShow >> m_bSnap >> m_nUnitH >> m_nUnitV >> m_nLineStyle >> m_colour >> m_nColourNumber;
        m_nUnitH = KnownUnitOr(m_nUnitH);
        m_nUnitV = KnownUnitOr(m_nUnitV);
    }
}

CGrid* CGrid::Construct() { return new (std::nothrow) CGrid; }

// The new grid keeps a fresh header, unlike one made by Clone. The result is null when memory runs
// out, so callers must check it.
CGrid* CGrid::Construct(const CGrid& templ) {
    CGrid* g = new (std::nothrow) CGrid(templ.m_colour);
    if (g) g->CopyParams(templ);
    return g;
}

CGrid* CGrid::Clone() const {
    auto* g = new CGrid(m_colour);
    g->m_header = m_header;
    g->CopyParams(*this);
    return g;
}

void CGrid::CopyParams(const CGrid& other) {
    m_bShow = other.m_bShow;
    m_bSnap = other.m_bSnap;
    m_nUnitH = other.m_nUnitH;
    m_nUnitV = other.m_nUnitV;
    m_nLineStyle = other.m_nLineStyle;
    m_colour = other.m_colour;
    m_nColourNumber = other.m_nColourNumber;
}

void CGrid::SetUnits(int horizontal, int vertical) {
    m_nUnitH = horizontal;
    m_nUnitV = vertical;
}

void CGrid::SetColor(COLORREF colour, int colourNumber) {
    m_colour = colour;
    // A number outside 0 to 99, such as -1, changes the colour alone and leaves the stored number
    // as it was.
    if (colourNumber >= 0 && colourNumber < 100) m_nColourNumber = colourNumber;
}

void CGrid::LoadProfileFlags() {
    CProfileAccess profile;
    m_bShow = profile.GetProfileIntText("GRID_PARA_DEFAULT", "m_bShow", m_bShow);
    m_bSnap = profile.GetProfileIntText("GRID_PARA_DEFAULT", "m_bSnap", m_bSnap);
}

// Does not look at m_bSnap; whether to snap is the caller's decision. The distance is measured to
// the exact node, before pt is rounded to whole design units.
double CGrid::SnapPoint(POINT& pt) const {
    const double x = SnapAxis(pt.x, NodeSpacing(m_nUnitH));
    const double y = SnapAxis(pt.y, NodeSpacing(m_nUnitV));
    const double d = std::hypot(x - pt.x, y - pt.y);
    pt.x = RoundToNearest(x);
    pt.y = RoundToNearest(y);
    return d;
}

void CGrid::Offset(int dx, int dy) { OffsetRect(&m_header.bounds, dx, dy); }

int CGrid::Draw(DrawContext* ctx) {
    if (!ctx || !ctx->pDC || !ctx->pDoc || !m_bShow) return 0;
    ViewMapping map = ctx->mapping;
    if (!ctx->bMapWithScroll) map.scrollX = map.scrollY = 0;
    RECT page;
    ctx->pDoc->GetPageRect(page);
    MapDocToClientRect(page, map);
    CRect area(page);
    area.NormalizeRect();
    // An empty client rectangle means no clipping, so the whole page is drawn.
    if (!ctx->clientRect.IsRectEmpty()) area.IntersectRect(&area, &ctx->clientRect);
    if (area.IsRectEmpty() || !(map.zoomDen > 0.0)) return 0;
    const double scale = map.zoomNum / map.zoomDen;
    // LatticeLines includes both bounds, while a RECT excludes its right and bottom edges, hence
    // the - 1: an area from 0 to 100 is searched from 0 to 99.
    const std::vector<int> xs =
        LatticeLines(NodeSpacing(m_nUnitH), scale, map.originX - map.scrollX, area.left, area.right - 1);
    const std::vector<int> ys =
        LatticeLines(NodeSpacing(m_nUnitV), scale, map.originY - map.scrollY, area.top, area.bottom - 1);
    CDC* dc = ctx->pDC;
    if (m_nLineStyle == kStyleDots) {
        for (int y : ys)
            for (int x : xs) dc->SetPixel(x, y, m_colour);
        return 1;
    }
    // Any style other than dots and dotted is drawn solid. The width has to stay 1, since GDI
    // draws PS_DOT only with pens that thin.
    CPen pen(m_nLineStyle == kStyleDotted ? PS_DOT : PS_SOLID, 1, m_colour);
    CPenGuard guard(dc, &pen);
    // LineTo leaves out its end point, so lines stop at the last pixel inside the area.
    for (int x : xs) {
        dc->MoveTo(x, area.top);
        dc->LineTo(x, area.bottom);
    }
    for (int y : ys) {
        dc->MoveTo(area.left, y);
        dc->LineTo(area.right, y);
    }
    return 1;
}

CGuideLine::CGuideLine() : CGuideLine(kHorizontal, 0.0, 0.0, 0.0) {}

CGuideLine::CGuideLine(int kind, double x, double y, double angle) : m_nKind(kind), m_x(x), m_y(y), m_angle(angle) {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
}

CGrid::~CGrid() { DeleteHistoryList(m_history); }

CGuideLine::~CGuideLine() { DeleteHistoryList(m_history); }

CGuideLine* CGuideLine::Construct() { return new (std::nothrow) CGuideLine; }

// Takes the geometry and the layer-dependent fields, but neither header nor history; CopyFrom
// takes the header as well.
CGuideLine* CGuideLine::Construct(const CGuideLine& templ) {
    CGuideLine* g = new (std::nothrow) CGuideLine(templ.m_nKind, templ.m_x, templ.m_y, templ.m_angle);
    if (!g) return nullptr;
    g->m_nUnit = templ.m_nUnit;
    g->m_bShown = templ.m_bShown;
    g->m_bEditable = templ.m_bEditable;
    g->m_colour = templ.m_colour;
    return g;
}

void CGuideLine::Serialize(CArchive& ar) {
    SerializeVersion0(ar, "CGuideLine");
    SerializeDrawObjectHeader(ar, m_header);
    if (ar.IsStoring()) {
        ar << m_nKind << m_x << m_y << m_angle << m_nUnit << m_bShown << m_bEditable << m_colour;
    } else {
        ar >> m_nKind >> m_x >> m_y >> m_angle >> m_nUnit >> m_bShown >> m_bEditable >> m_colour;
        // A line nowhere cannot be drawn, hit or snapped to.
        if (!std::isfinite(m_x) || !std::isfinite(m_y) || !std::isfinite(m_angle))
            AfxThrowArchiveException(CArchiveException::generic, nullptr, "CGuideLine");
        // Done after the check above, because FoldAngle would silently turn a non-finite angle
        // into 0. A stored 190 becomes 10, the same line direction.
        m_angle = FoldAngle(m_angle);
    }
}

CGuideLine* CGuideLine::Clone() const {
    auto* g = new CGuideLine;
    g->CopyFrom(*this);
    return g;
}

void CGuideLine::CopyFrom(const CGuideLine& o) {
    m_header = o.m_header;
    m_nKind = o.m_nKind;
    m_x = o.m_x;
    m_y = o.m_y;
    m_angle = o.m_angle;
    m_nUnit = o.m_nUnit;
    m_bShown = o.m_bShown;
    m_bEditable = o.m_bEditable;
    m_colour = o.m_colour;
}

void CGuideLine::SetColor(COLORREF colour, int) { m_colour = colour; }

// The mask bits are independent: a field whose bit is clear keeps its value, whatever argument is
// passed for it.
void CGuideLine::ApplyLayerFlags(BYTE visible, BYTE editable, COLORREF colour, int mask) {
    if (mask & kLayerChangeVisible) m_bShown = visible;
    if (mask & kLayerChangeEditable) m_bEditable = editable;
    if (mask & kLayerChangeColour) SetColor(colour, -1);
}

void CGuideLine::Offset(int dx, int dy) {
    m_x += dx;
    m_y += dy;
}

// For a kind that is no line, distance is not written either, so read it only after a result of 1.
int CGuideLine::ProjectPoint(POINT& pt, double& distance) const {
    double fx = 0.0;
    double fy = 0.0;
    switch (m_nKind) {
    case kHorizontal:
        fx = pt.x;
        fy = m_y;
        break;
    case kVertical:
        fx = m_x;
        fy = pt.y;
        break;
    case kSlanted: {
        const double a = m_angle * std::numbers::pi / 180.0;
        const double ux = std::cos(a);
        const double uy = std::sin(a);
        // The signed length along the unit direction from the line's point to the foot. For a 45°
        // line through (0, 0) and pt (10, 0), t is about 7.07, the foot (5, 5) and the distance
        // about 7.07.
        const double t = (pt.x - m_x) * ux + (pt.y - m_y) * uy;
        fx = m_x + t * ux;
        fy = m_y + t * uy;
        break;
    }
    default: return 0;
    }
    distance = std::hypot(fx - pt.x, fy - pt.y);
    pt.x = RoundToNearest(fx);
    pt.y = RoundToNearest(fy);
    return 1;
}
