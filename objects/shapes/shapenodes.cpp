// Node editing of the line, the point and the circle: dragging, selecting
// and the queries of the view. Every change of a node is made between two
// XOR draws of its mark (and of the shape when it moves).
#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/hittest.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/shapecommon.h"
#include "objects/stitchrun.h"

namespace {
constexpr int kStitchPart = 101;
constexpr double kMinRadiusChange = 0.01;

// Whether a drag with this record moves the shape (the common protocol).
bool DragApplies(const CObject* self, int armed, const HitTestInfo* hit) {
    if (!hit) return false;
    if (hit->owner != self) return armed != 0;
    return hit->hitKind == 3 || (hit->hitKind == 1 && armed);
}

// The stitch object that holds a guide, or null.
const CStitchRun* OwnerStitch(CObject* owner) {
    return owner ? static_cast<const CStitchRun*>(GetObjectPart(owner, kStitchPart)) : nullptr;
}

// Whether the stitch object that holds a cross line, or an entry or exit
// point, lets it go; a shape without one may always go.
bool CrossLineMayGo(CObject* owner) {
    const CStitchRun* run = OwnerStitch(owner);
    return !run || run->CanRemoveCrossLine();
}
bool EntryExitMayGo(CObject* owner) {
    const CStitchRun* run = OwnerStitch(owner);
    return !run || run->CanRemoveEntryExit();
}

// mode 0: only this one when it was not selected; 1: add; 2: toggle.
template <class SetFn>
void SelectOneOf(int* flags, int count, int index, int mode, SetFn set) {
    if (mode == 1 && !flags[index]) set(index, 1);
    else if (mode == 2) set(index, flags[index] ? 0 : 1);
    else if (mode == 0 && !flags[index]) {
        set(index, 1);
        for (int i = 0; i < count; ++i)
            if (i != index && flags[i]) set(i, 0);
    }
}

// Clears each selected flag between two draws of its mark.
template <class DrawMark>
void DeselectEach(int* flags, int count, DrawMark drawMark) {
    for (int i = 0; i < count; ++i)
        if (flags[i]) {
            drawMark(i);
            flags[i] = 0;
            drawMark(i);
        }
}

double StartAngleOf(int cx, int cy, int x, int y) {
    double a = -(AngleOfVectorY(x - cx, y - cy, 0) / g_piBy180);
    NormalizeDegrees(a);
    return a;
}
}  // namespace

// ---- line ------------------------------------------------------------------------------

int CLine::IsArmed() const {
    return m_bNodeEdit && m_nCount > 0 && (m_bNodeSelected[0] || (m_nCount > 1 && m_bNodeSelected[1]));
}

int CLine::BeginNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!DragApplies(this, IsArmed(), hit)) return 0;
    m_header.bounds = {0, 0, 0, 0};
    return 1;
}

int CLine::EndNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!DragApplies(this, IsArmed(), hit)) return 0;
    RecalcBounds(1);
    return 1;
}

int CLine::MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!DragApplies(this, IsArmed(), hit)) return 0;
    const bool onThis = hit->owner == this;
    if (onThis && hit->hitKind != 1 && hit->hitKind != 3) return 0;
    const int dx = x1 - x0, dy = y1 - y0;
    const bool bothSelected = m_nCount == kMaxPoints && m_bNodeSelected[0] && m_bNodeSelected[1];
    const bool whole = (onThis && hit->hitKind == 3) || bothSelected;
    int index = -1;
    POINT target{};
    if (whole) {
        if (dx == 0 && dy == 0) return 0;
    } else {
        index = m_bNodeSelected[0] ? 0 : 1;
        target = onThis ? POINT{x1, y1} : POINT{m_pt[index].x + dx, m_pt[index].y + dy};
        if (target.x == m_pt[index].x && target.y == m_pt[index].y) return 0;
    }
    DrawAllNodeMarks(ctx);
    Draw(ctx);
    if (whole) {
        for (int i = 0; i < m_nCount; ++i) m_pt[i] = POINT{m_pt[i].x + dx, m_pt[i].y + dy};
    } else {
        m_pt[index] = target;
    }
    Draw(ctx);
    DrawAllNodeMarks(ctx);
    return 1;
}

int CLine::TestNodes(int flag, CObject* owner) const {
    if (!m_bNodeEdit || m_nCount < 1) return 0;
    if (m_style.role == kCrossLineRole && !flag && !CrossLineMayGo(owner)) return 0;
    return m_bNodeSelected[0] || m_bNodeSelected[1] ? 1 : 0;
}

int CLine::DrawNodeEditImage(DrawContext* ctx, CObject* owner) {
    if (!m_bNodeEdit || m_nCount < 1) return 0;
    if (m_style.role == kCrossLineRole && !CrossLineMayGo(owner)) return 0;
    if (!m_bNodeSelected[0] && !m_bNodeSelected[1]) return 0;
    DrawAllNodeMarks(ctx);
    Draw(ctx);
    return 1;
}

int CLine::ClearNodeSelection(int flag) {
    m_bNodeSelected[0] = m_bNodeSelected[1] = 0;
    if (flag) m_bNodeEdit = 0;
    return 0;
}

int CLine::DeselectNodes(DrawContext* ctx) {
    DeselectEach(m_bNodeSelected, m_nCount, [&](int i) { DrawNodeMarks(ctx, i, i); });
    return 1;
}

int CLine::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!hit || hit->hitKind != 1 || hit->nodeIndex < 0 || hit->nodeIndex >= m_nCount) return 0;
    SelectOneOf(m_bNodeSelected, m_nCount, hit->nodeIndex, mode, [&](int i, int v) {
        DrawNodeMarks(ctx, i, i);
        m_bNodeSelected[i] = v;
        DrawNodeMarks(ctx, i, i);
    });
    return 1;
}

int CLine::SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode) {
    if (m_nCount < 1) return 0;
    for (int i = 0; i < m_nCount; ++i) {
        const int inside = PtInRect(&rect, m_pt[i]) ? 1 : 0;
        int value = m_bNodeSelected[i];
        if (mode == 0) value = inside;
        else if (mode == 1) value = value ? 1 : inside;
        else if (inside) value = value ? 0 : 1;
        if (value == m_bNodeSelected[i]) continue;
        DrawNodeMarks(ctx, i, i);
        m_bNodeSelected[i] = value;
        DrawNodeMarks(ctx, i, i);
    }
    return 1;
}

int CLine::IsNodePicked(const HitTestInfo* hit) const {
    if (!hit || hit->hitKind != 1 || hit->nodeIndex < 0 || hit->nodeIndex >= kMaxPoints) return 0;
    return m_bNodeSelected[hit->nodeIndex];
}

int CLine::SwapNodePicked(const HitTestInfo* hit, int value) {
    if (!hit || hit->hitKind != 1 || hit->nodeIndex < 0 || hit->nodeIndex >= kMaxPoints) return 0;
    return std::exchange(m_bNodeSelected[hit->nodeIndex], value);
}

void CLine::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (hit && hit->hitKind == 1) DrawNodeMarks(ctx, hit->nodeIndex, hit->nodeIndex);
}

// ---- point -----------------------------------------------------------------------------

int CPOINT::IsArmed() const { return m_bNodeEdit && m_nCount >= 1 && m_bNodeSelected; }

int CPOINT::BeginNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!hit || !IsArmed() || (hit->owner == this && hit->hitKind != 1)) return 0;
    m_header.bounds = {0, 0, 0, 0};
    return 1;
}

int CPOINT::EndNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!hit || !IsArmed() || (hit->owner == this && hit->hitKind != 1)) return 0;
    RecalcBounds(1);
    return 1;
}

int CPOINT::MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!hit || !IsArmed() || (hit->owner == this && hit->hitKind != 1)) return 0;
    const POINT target = hit->owner == this ? POINT{x1, y1} : POINT{m_x + x1 - x0, m_y + y1 - y0};
    if (target.x == m_x && target.y == m_y) return 0;
    DrawNodeMarks(ctx, 0, 0);
    Draw(ctx);
    m_x = target.x;
    m_y = target.y;
    Draw(ctx);
    DrawNodeMarks(ctx, 0, 0);
    return 1;
}

int CPOINT::TestNodes(int flag, CObject* owner) const {
    if (!m_bNodeEdit || m_nCount < 1) return 0;
    if (flag) return m_bNodeSelected;
    return IsGuideRole() && !EntryExitMayGo(owner) ? 0 : m_bNodeSelected;
}

int CPOINT::DrawNodeEditImage(DrawContext* ctx, CObject* owner) {
    if (!TestNodes(0, owner)) return 0;
    DrawNodeMarks(ctx, 0, 0);
    Draw(ctx);
    return 1;
}

int CPOINT::ClearNodeSelection(int flag) {
    if (flag) m_bNodeEdit = 0;
    if (m_nCount >= 1) m_bNodeSelected = 0;
    return 0;
}

int CPOINT::DeselectNodes(DrawContext* ctx) {
    SetNodePicked(ctx, 0, 0);
    return m_nCount;
}

int CPOINT::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!hit || hit->hitKind != 1) return 0;
    int value = m_bNodeSelected;
    if (mode == 0 || mode == 1) value = 1;
    else if (mode == 2) value = value ? 0 : 1;
    SetNodePicked(ctx, 0, value);
    return 1;
}

int CPOINT::SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode) {
    if (m_nCount < 1) return 0;
    const int inside = PtInRect(&rect, POINT{m_x, m_y}) ? 1 : 0;
    int value = m_bNodeSelected;
    if (mode == 0) value = inside;
    else if (mode == 1) value = value ? 1 : inside;
    else value = value ^ inside;
    SetNodePicked(ctx, 0, value);
    return 1;
}

int CPOINT::IsNodePicked(const HitTestInfo* hit) const { return hit && hit->hitKind == 1 ? m_bNodeSelected : 0; }

int CPOINT::SwapNodePicked(const HitTestInfo* hit, int value) {
    if (!hit || hit->hitKind != 1) return 0;
    return std::exchange(m_bNodeSelected, value);
}

void CPOINT::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (hit && hit->hitKind == 1) DrawNodeMarks(ctx, 0, 0);
}

int CPOINT::SetNodePickedByHit(DrawContext* ctx, const HitTestInfo* hit, int value) {
    if (!hit || hit->hitKind != 1) return 0;
    return SetNodePicked(ctx, 0, value);
}

int CPOINT::SetNodePicked(DrawContext* ctx, int, int value) {
    const int v = value ? 1 : 0;
    if (v != m_bNodeSelected) {
        DrawNodeMarks(ctx, 0, 0);
        m_bNodeSelected = v;
        DrawNodeMarks(ctx, 0, 0);
    }
    return m_bNodeSelected ? 0 : 1;
}

// ---- circle ----------------------------------------------------------------------------

int CCircle::IsArmed() const {
    return m_bNodeEdit && std::any_of(std::begin(m_bNodeSelected), std::end(m_bNodeSelected), [](int f) { return f; });
}

int CCircle::BeginNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!DragApplies(this, IsArmed(), hit)) return 0;
    m_header.bounds = {0, 0, 0, 0};
    return 1;
}

int CCircle::EndNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!DragApplies(this, IsArmed(), hit)) return 0;
    RecalcBounds(1);
    return 1;
}

int CCircle::MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!DragApplies(this, IsArmed(), hit)) return 0;
    const bool onThis = hit->owner == this;
    if (onThis && hit->hitKind == 3) {
        if (x0 == x1 && y0 == y1) return 0;
        Draw(ctx);
        DrawAllNodeMarks(ctx);
        m_cx += x1 - x0;
        m_cy += y1 - y0;
        RecalcKeyPoints();
        Draw(ctx);
        DrawAllNodeMarks(ctx);
        return 1;
    }
    if (onThis && hit->hitKind != 1) return 0;
    int k = onThis ? hit->nodeIndex : -1;
    for (int i = 0; i < kKeyPointCount && k < 0; ++i)
        if (m_bNodeSelected[i]) k = i;
    if (k < 0 || k >= kKeyPointCount || !m_bNodeSelected[k]) return 0;
    const POINT t = onThis ? POINT{x1, y1} : POINT{m_keyPoints[k].x + x1 - x0, m_keyPoints[k].y + y1 - y0};
    if (k == kKeyPointCount - 1) {
        // The start point turns the start angle only; the circle stays.
        const double angle = StartAngleOf(m_cx, m_cy, t.x, t.y);
        double old = m_startAngle;
        NormalizeDegrees(old);
        if (IsNearZero(angle - old)) return 0;
        DrawAllNodeMarks(ctx);
        m_startAngle = angle;
        RecalcKeyPoints();
    } else {
        const double r = PointToPointDistance(m_cx, m_cy, t.x, t.y);
        if (std::fabs(r - m_radius) < kMinRadiusChange) return 0;
        Draw(ctx);
        DrawAllNodeMarks(ctx);
        m_radius = r;
        RecalcKeyPoints();
        Draw(ctx);
    }
    DrawAllNodeMarks(ctx);
    return 1;
}

int CCircle::TestNodes(int, CObject*) const { return IsArmed(); }

int CCircle::DrawNodeEditImage(DrawContext* ctx, CObject*) {
    if (!IsArmed()) return 0;
    DrawAllNodeMarks(ctx);
    Draw(ctx);
    return 1;
}

int CCircle::ClearNodeSelection(int flag) {
    std::fill(std::begin(m_bNodeSelected), std::end(m_bNodeSelected), 0);
    if (flag) m_bNodeEdit = 0;
    return 0;
}

int CCircle::DeselectNodes(DrawContext* ctx) {
    DeselectEach(m_bNodeSelected, kKeyPointCount, [&](int i) { DrawNodeMarks(ctx, i, i); });
    return 1;
}

int CCircle::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!hit || hit->hitKind != 1 || hit->nodeIndex < 0 || hit->nodeIndex >= kKeyPointCount) return 0;
    const int k = hit->nodeIndex;
    const auto set = [&](int i, int v) {
        DrawNodeMarks(ctx, i, i);
        m_bNodeSelected[i] = v;
        DrawNodeMarks(ctx, i, i);
    };
    if (mode == 0 || mode == 1) {
        if (m_bNodeSelected[k]) return 0;
        set(k, 1);
    } else if (mode == 2) {
        set(k, m_bNodeSelected[k] ? 0 : 1);
    } else {
        return 1;
    }
    // A circle has at most one selected key point.
    if (m_bNodeSelected[k])
        for (int i = 0; i < kKeyPointCount; ++i)
            if (i != k && m_bNodeSelected[i]) set(i, 0);
    return 1;
}

int CCircle::SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode) {
    const auto set = [&](int i, int v) {
        if (m_bNodeSelected[i] == v) return;
        DrawNodeMarks(ctx, i, i);
        m_bNodeSelected[i] = v;
        DrawNodeMarks(ctx, i, i);
    };
    const auto inside = [&](int i) { return PtInRect(&rect, m_keyPoints[i]) ? 1 : 0; };
    if (mode == 0) {
        for (int i = 0; i < kKeyPointCount; ++i) {
            set(i, inside(i));
            if (inside(i)) break;
        }
    } else if (mode == 1) {
        if (std::any_of(std::begin(m_bNodeSelected), std::end(m_bNodeSelected), [](int f) { return f; })) return 0;
        for (int i = 0; i < kKeyPointCount; ++i)
            if (inside(i)) {
                set(i, 1);
                return 1;
            }
    } else {
        for (int i = 0; i < kKeyPointCount; ++i) {
            if (inside(i)) {
                const bool was = m_bNodeSelected[i] != 0;
                set(i, was ? 0 : 1);
                if (!was) break;
            } else if (m_bNodeSelected[i]) {
                break;
            }
        }
    }
    // Keep only the first selected key point.
    bool seen = false;
    for (int i = 0; i < kKeyPointCount; ++i)
        if (m_bNodeSelected[i]) {
            if (seen) set(i, 0);
            seen = true;
        }
    return 1;
}

int CCircle::IsNodePicked(const HitTestInfo* hit) const {
    if (!hit || hit->hitKind != 1 || hit->nodeIndex < 0 || hit->nodeIndex >= kKeyPointCount) return 0;
    return m_bNodeSelected[hit->nodeIndex];
}

int CCircle::SwapNodePicked(const HitTestInfo* hit, int value) {
    if (!hit || hit->hitKind != 1 || hit->nodeIndex < 0 || hit->nodeIndex >= kKeyPointCount) return 0;
    return std::exchange(m_bNodeSelected[hit->nodeIndex], value);
}

void CCircle::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (hit && hit->hitKind == 1 && hit->nodeIndex >= 0 && hit->nodeIndex < kKeyPointCount)
        DrawNodeMarks(ctx, hit->nodeIndex, hit->nodeIndex);
}
