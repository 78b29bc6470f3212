/*
 * Describes a grid by a rectangle and two counts and works out each line and cell edge from them
 * when needed. A drag sets m_rect; DrawGrid then draws the lines, and ToRectangleGroup hands the
 * same computed edges to separate rectangles, so the finished cells follow the lines shown while
 * dragging. Both paths first refuse counts of 0 or less, because Edge divides by them. Copying and
 * storage carry the counts, rectangle and matrix along with what the curve base holds.
 */
#include "objects/shapes/mesh.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/viewmapping.h"
#include "geometry/distance.h"
#include "geometry/rectvisible.h"
#include "objects/group.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/archive.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

IMPLEMENT_SERIAL(CMesh, CCurve, 0)

CMesh::CMesh() {
    m_header.type = kTypeCode;
    m_bSelected = 0;
    m_bNodeEditing = 0;
    MatrixIdentity(m_matrix);
}

// Takes over style and counts only. The delegated default constructor leaves the rectangle empty,
// the matrix at identity and both edit flags off, so the new mesh still needs a drag to get its
// place.
CMesh::CMesh(const CMesh& templ) : CMesh() {
    CopyStyleFrom(&templ);
    m_nColumns = templ.m_nColumns;
    m_nRows = templ.m_nRows;
}

// ---- storage -------------------------------------------------------------------

void CMesh::SerializeFields(CArchive& ar) {
    // The archive holds bare values, so both branches must keep one order: counts, then left, top,
    // right, bottom, then the matrix. Serialize and SerializeV0 share this method, so a field
    // added here changes both layouts.
    if (ar.IsStoring()) {
        ar << m_nColumns << m_nRows << m_rect.left << m_rect.top << m_rect.right << m_rect.bottom;
    } else {
        ar >> m_nColumns >> m_nRows;
        // Counts beyond the page's limit would ask for millions of cells.
        if (m_nColumns > kMaxCount || m_nRows > kMaxCount)
            AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CMesh");
        ar >> m_rect.left >> m_rect.top >> m_rect.right >> m_rect.bottom;
    }
    SerializeMatrix(ar, m_matrix);
}

void CMesh::Serialize(CArchive& ar) {
    // Version 0 data follows the layout of SerializeV0, which must handle it whole; going on to
    // CCurve::Serialize afterwards would read out of step.
    if (ExchangeVersion(ar, kCurrentVersion, "CMesh") == 0) {
        SerializeV0(ar);
        return;
    }
    CCurve::Serialize(ar);
    SerializeFields(ar);
    ReportSerializeProgress(ar, m_header.type);
}

void CMesh::SerializeV0(CArchive& ar) {
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    SerializeFields(ar);
    if (ar.IsStoring()) ar << m_bClosed;
    else ar >> m_bClosed;
    // Emptied before loading so that an object that already has nodes ends up with the stored ones
    // alone.
    if (!ar.IsStoring()) m_nodes.RemoveAll();
    m_nodes.Serialize(ar);
    ReportSerializeProgress(ar, m_header.type);
}

// ---- copying and dragging ----------------------------------------------------------

void CMesh::CopyFrom(const CMesh* source) {
    if (!source || source == this) return;
    CCurve::CopyFrom(source);
    m_nColumns = source->m_nColumns;
    m_nRows = source->m_nRows;
    m_rect = source->m_rect;
    m_matrix = source->m_matrix;
}

int CMesh::CopyParamsFrom(const CMesh* other) {
    if (!other) return 0;
    int changed = CopyStyleFrom(other);
    // Compared before the assignments below, which would make the counts equal and hide the
    // change. The rectangle and matrix are not parameters and stay as they are.
    if (m_nColumns != other->m_nColumns || m_nRows != other->m_nRows) changed = 1;
    m_nColumns = other->m_nColumns;
    m_nRows = other->m_nRows;
    return changed;
}

void CMesh::SetRectFromDrag(int x1, int y1, int x2, int y2, BOOL snap) {
    const POINT a{x1, y1};
    POINT b{x2, y2};
    // Only the moving corner b is adjusted; the start a stays where the drag began. This comes
    // before the sorting below, which loses track of which corner was the start.
    if (snap) SnapToDiagonal(a, b);
    // Sorting lets the drag run in any direction: from (10, 50) to (4, 20) gives left 4, top 20,
    // right 10, bottom 50.
    m_rect = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void CMesh::SetFromDrag(int x1, int y1, int x2, int y2, BOOL snap) {
    SetRectFromDrag(x1, y1, x2, y2, snap);
    // SetRectFromDrag leaves the header alone; here bounds and centre follow the rectangle too.
    m_header.bounds = m_rect;
    DrawObjectHeader::UpdateCentre(&m_header, 1);
    SetNodeEditMode(FALSE);
}

// ---- conversion and drawing -----------------------------------------------------------

int CMesh::Edge(int a, int b, int k, int n) {
    // Multiplying before dividing keeps rounding from adding up, and k = 0 and k = n hit a and b
    // exactly. From 0 to 10 in 4 parts the edges are 0, 2, 5, 7, 10. n must not be 0.
    return static_cast<int>(a + (static_cast<long long>(b) - a) * k / n);
}

CGroup* CMesh::ToRectangleGroup() const {
    if (m_nColumns <= 0 || m_nRows <= 0) return nullptr;
    auto* group = new CGroup;
    // The bounds come from the header, not from m_rect, so the two must agree by now, as they do
    // after SetFromDrag.
    group->m_header.bounds = m_header.bounds;
    group->m_header.refX = m_header.refX;
    group->m_header.refY = m_header.refY;
    DrawObjectHeader::UpdateCentre(&group->m_header, 0);
    const RECT& r = m_rect;
    for (int i = 0; i < m_nRows; ++i) {
        for (int j = 0; j < m_nColumns; ++j) {
            auto* cell = new CRectangle;
            cell->m_nLinkKind = m_nEndCode;
            // The right edge of column j and the left edge of column j + 1 come from the same Edge
            // call, so neighbours meet without gap or overlap even when the widths differ by a
            // unit.
            cell->SetFromCorners(Edge(r.left, r.right, j, m_nColumns), Edge(r.top, r.bottom, i, m_nRows),
                                 Edge(r.left, r.right, j + 1, m_nColumns), Edge(r.top, r.bottom, i + 1, m_nRows));
            // Colour and palette index are the only style values handed on; the rest stays as
            // CRectangle sets it up.
            cell->m_style.colour = m_style.colour;
            cell->m_style.paletteIndex = m_style.paletteIndex;
            group->m_members.AddTail(cell);
        }
    }
    return group;
}

int CMesh::Draw(DrawContext* ctx) {
    if (m_nColumns <= 0 || m_nRows <= 0) return 1;
    DrawRange(ctx, nullptr, nullptr, FALSE);
    return 1;
}

void CMesh::DrawRange(DrawContext* ctx, POSITION first, POSITION last, BOOL) {
    if (m_nColumns <= 0 || m_nRows <= 0 || !DrawRepeatsFirst(ctx, first, last)) return;
    // The grid's own rectangle: while the tool drags, the header still holds
    // the bounds of the template.
    RECT shown = m_rect;
    // Shifts a copy for the visibility test. DrawGrid adds the same offset to each line itself, so
    // m_rect must stay unshifted.
    OffsetRect(&shown, m_drawOffset.x, m_drawOffset.y);
    if (!ctx->pDC || !IsRectVisibleInContext(*ctx, shown, 0)) return;
    DrawGrid(ctx);
}

void CMesh::DrawGrid(DrawContext* ctx) {
    CDC* dc = ctx->pDC;
    // With an XOR pen, drawing the same grid a second time restores the pixels beneath it.
    const int oldRop = m_bNodeEditing ? dc->SetROP2(R2_XORPEN) : 0;
    CPen* oldPen = SelectObjectOutlinePen(*ctx, m_style, m_bNodeEditing != 0);
    const RECT& r = m_rect;
    const POINT off = m_drawOffset;
    const auto line = [&](POINT a, POINT b, bool firstLine, POINT (&prev)[2]) {
        a = POINT{a.x + off.x, a.y + off.y};
        b = POINT{b.x + off.x, b.y + off.y};
        MapDocToClientEx(a, ctx->bMapWithScroll != 0, ctx->mapping);
        MapDocToClientEx(b, ctx->bMapWithScroll != 0, ctx->mapping);
        // At small zoom several grid lines fall on one pixel column.
        const bool same = a.x == prev[0].x && a.y == prev[0].y && b.x == prev[1].x && b.y == prev[1].y;
        // In XOR mode a repeated line would wipe out the one before it, so equal neighbours are
        // skipped. The first line of each direction is forced, because prev then holds zeros or a
        // line of the other direction.
        if (firstLine || !same) {
            dc->MoveTo(a.x, a.y);
            dc->LineTo(b.x, b.y);
        }
        prev[0] = a;
        prev[1] = b;
    };
    POINT prev[2] = {};
    // The bound is inclusive because n parts have n + 1 edges: 4 columns need 5 lines.
    for (int i = 0; i <= m_nColumns; ++i) {
        const int x = Edge(r.left, r.right, i, m_nColumns);
        line(POINT{x, r.top}, POINT{x, r.bottom}, i == 0, prev);
    }
    for (int j = 0; j <= m_nRows; ++j) {
        const int y = Edge(r.top, r.bottom, j, m_nRows);
        line(POINT{r.left, y}, POINT{r.right, y}, j == 0, prev);
    }
    dc->SelectObject(oldPen);
    if (m_bNodeEditing) dc->SetROP2(oldRop);
}
