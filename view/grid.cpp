#include "view/grid.h"

#include <cmath>
#include <numbers>

#include "document/undorecord.h"
#include "foundation/units.h"
#include "platform/base/archive.h"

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
    const double s = UnitRatio(unit, kUnitDesign);
    return s > 0.0 ? s : 1.0;
}

double SnapAxis(double v, double spacing) { return std::round(v / spacing) * spacing; }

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
        ar >> m_bShow >> m_bSnap >> m_nUnitH >> m_nUnitV >> m_nLineStyle >> m_colour >> m_nColourNumber;
    }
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
    if (colourNumber >= 0 && colourNumber < 100) m_nColourNumber = colourNumber;
}

double CGrid::SnapPoint(POINT& pt) const {
    const double x = SnapAxis(pt.x, NodeSpacing(m_nUnitH));
    const double y = SnapAxis(pt.y, NodeSpacing(m_nUnitV));
    const double d = std::hypot(x - pt.x, y - pt.y);
    pt.x = RoundToNearest(x);
    pt.y = RoundToNearest(y);
    return d;
}

CGuideLine::CGuideLine() : CGuideLine(kHorizontal, 0.0, 0.0, 0.0) {}

CGuideLine::CGuideLine(int kind, double x, double y, double angle) : m_nKind(kind), m_x(x), m_y(y), m_angle(angle) {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
}

CGuideLine::~CGuideLine() { DeleteHistoryList(m_history); }

void CGuideLine::Serialize(CArchive& ar) {
    SerializeVersion0(ar, "CGuideLine");
    SerializeDrawObjectHeader(ar, m_header);
    if (ar.IsStoring()) {
        ar << m_nKind << m_x << m_y << m_angle << m_nUnit << m_bShown << m_bEditable << m_colour;
    } else {
        ar >> m_nKind >> m_x >> m_y >> m_angle >> m_nUnit >> m_bShown >> m_bEditable >> m_colour;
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
