// Node editing of character cells: the marker that drags the
// whole character, the link points and the nodes of the sub-objects.
#include "foundation/hittest.h"
#include "lettering/stroke.h"
#include "lettering/subnodes.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/drawcontext.h"

namespace {

bool InRect(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

}  // namespace

// The sub-object a hit of kind 2 names, or null.
static CObject* HitSub(const CObList& list, const HitTestInfo* hit) {
    if (!hit || hit->resultWords[CWord::kHitKindWord] != CWord::kHitSubObject) return nullptr;
    const int index = hit->resultWords[CWord::kHitItemWord];
    POSITION pos = index >= 0 ? list.FindIndex(index) : nullptr;
    return pos ? list.GetAt(pos) : nullptr;
}

int CWord::CanEditNodes(const HitTestInfo* hit) const {
    if (m_bMarkerPicked) return 1;
    if (m_bLinkPoints && (m_entry.IsArmed() || m_exit.IsArmed())) return 1;
    const CObList& list = SubObjects();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        if (m_nMode == kOutlineMode ? subnodes::CanEdit(obj, hit) : StrokeOf(obj)->CanEditNodes(hit)) return 1;
    }
    return 0;
}

int CWord::HasSelectedNodes(int, const CObject*) const { return m_nEditing && CanEditNodes(nullptr) ? 1 : 0; }

CObject* CWord::FindSelectedNode(HitTestInfo* hit, int first) {
    // Only the outlines of a cell hold nodes of their own; strokes are
    // edited through their picks.
    if (!hit || m_nMode != kOutlineMode) return nullptr;
    CObList& list = SubObjects();
    if (!first) {
        CObject* target = HitSub(list, hit);
        return target && ::FindObjectSelectedNode(target, hit, 0) ? target : nullptr;
    }
    int index = -1;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        ++index;
        CObject* obj = list.GetNext(pos);
        HitTestInfo trial = *hit;
        CObject* holder = ::FindObjectSelectedNode(obj, &trial, 1);
        if (!holder) continue;
        *hit = trial;
        hit->owner = this;
        hit->resultWords[kHitKindWord] = kHitSubObject;
        hit->resultWords[kHitItemWord] = index;
        return holder;
    }
    return nullptr;
}

int CWord::BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    if (!m_bDragging) {
        if (IsBreakChar() || HasEmptyBox()) return 0;
        if (!m_bMarkerPicked) {
            if (hit && hit->resultWords[CWord::kHitKindWord] == kHitLinkPoint) {
                if (hit->resultWords[CWord::kHitSubKindWord] != 1 && hit->resultWords[CWord::kHitSubKindWord] != 2) return 0;
            } else if (!CanEditNodes(hit)) {
                return 0;
            }
        }
    }
    const POINT marker = GetMarkerPoint();
    m_nMarkerX = marker.x;
    m_nMarkerY = marker.y;
    m_bDragging = 1;
    if (m_bMarkerPicked) {
        SetVisibleState(1);
        return 1;
    }
    if (m_bLinkPoints) {
        m_entry.BeginNodeDrag(ctx, hit, x, y);
        m_exit.BeginNodeDrag(ctx, hit, x, y);
    }
    for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
        CObject* obj = SubObjects().GetNext(pos);
        if (m_nMode == kOutlineMode) BeginObjectNodeDrag(ctx, obj, hit, x, y);
        else StrokeOf(obj)->BeginNodeDrag(ctx, hit, x, y);
    }
    m_header.bounds = RECT{0, 0, 0, 0};
    return 1;
}

int CWord::MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    if (m_bMarkerPicked) {
        // The whole character: erased, moved and drawn again (XOR). While it
        // is dragged its box is empty and only the marker and the link
        // points' marks show, so those are what each step takes off.
        const auto dragMarks = [&] {
            DrawMarker(ctx);
            if (m_bLinkPoints) {
                m_entry.DrawAllNodeMarks(ctx);
                m_exit.DrawAllNodeMarks(ctx);
            }
        };
        if (ctx) {
            if (HasEmptyBox()) {
                dragMarks();
            } else {
                DrawMarks(ctx);
                Draw(ctx, nullptr);
            }
        }
        Offset(dx, dy);
        m_header.bounds = RECT{0, 0, 0, 0};
        m_nMarkerX += dx;
        m_nMarkerY += dy;
        if (ctx) dragMarks();
        return 1;
    }
    int moved = 0;
    if (hit && hit->resultWords[CWord::kHitKindWord] == kHitLinkPoint) {
        if (!m_bLinkPoints) return 0;
        CPOINT& p = hit->resultWords[CWord::kHitSubKindWord] == 1 ? m_entry : m_exit;
        p.Offset(dx, dy);
        moved = 1;
    } else {
        if (m_bLinkPoints) {
            moved |= m_entry.MoveNodes(ctx, hit, x0, y0, x1, y1) ? 1 : 0;
            moved |= m_exit.MoveNodes(ctx, hit, x0, y0, x1, y1) ? 1 : 0;
        }
        for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
            CObject* obj = SubObjects().GetNext(pos);
            moved |= (m_nMode == kOutlineMode ? EditObjectNode(ctx, obj, hit, x0, y0, x1, y1)
                                              : StrokeOf(obj)->MoveNodes(ctx, hit, x0, y0, x1, y1))
                         ? 1
                         : 0;
        }
    }
    if (moved) m_bHandEdited = 1;
    return moved;
}

int CWord::EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    if (m_bMarkerPicked) {
        SetVisibleState(0);
    } else {
        if (m_bLinkPoints) {
            m_entry.EndNodeDrag(ctx, hit, x, y);
            m_exit.EndNodeDrag(ctx, hit, x, y);
        }
        for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
            CObject* obj = SubObjects().GetNext(pos);
            if (m_nMode == kOutlineMode) EndObjectNodeDrag(ctx, obj, hit, x, y);
            else StrokeOf(obj)->EndNodeDrag(ctx, hit, x, y);
        }
        RecalcBounds(1);
    }
    if (ctx) DrawMarker(ctx);  // erased at the stored position
    m_bDragging = 0;
    if (ctx) DrawMarker(ctx);
    return 1;
}

int CWord::DeleteNodes(DrawContext* ctx) {
    if (!CanEditNodes(nullptr) || m_bMarkerPicked) return 0;
    if (ctx) DrawMarker(ctx);
    CObList& list = SubObjects();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = list.GetNext(pos);
        int empty = 0;
        if (m_nMode == kOutlineMode) {
            const int r = subnodes::DeletePicked(obj, ctx);
            if (r < 0) continue;
            empty = r;
        } else {
            CStroke* s = StrokeOf(obj);
            if (!s->HasPickedNodes()) continue;
            s->DeletePickedNodes(ctx);
            empty = s->m_objects.IsEmpty() || s->GetRails(nullptr, nullptr, nullptr) < 0;
        }
        if (empty) {
            list.RemoveAt(at);
            delete obj;
        } else {
            m_bHandEdited = 1;
        }
    }
    RecalcBounds(1);
    if (ctx) DrawMarker(ctx);
    return list.IsEmpty() ? 1 : 0;
}

int CWord::ClearNodeSelection(int flag) {
    if (flag) m_nEditing = 0;
    m_bMarkerPicked = 0;
    for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
        CObject* obj = SubObjects().GetNext(pos);
        if (m_nMode == kOutlineMode) ClearObjectNodeSelection(obj, flag);
        else StrokeOf(obj)->ClearNodeSelection(flag);
    }
    if (m_bLinkPoints) {
        m_entry.ClearNodeSelection(flag);
        m_exit.ClearNodeSelection(flag);
    }
    return 1;
}

int CWord::DeselectNodes(DrawContext* ctx) {
    if (m_bMarkerPicked) {
        if (ctx) DrawMarker(ctx);
        m_bMarkerPicked = 0;
        if (ctx) DrawMarker(ctx);
    }
    for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
        CObject* obj = SubObjects().GetNext(pos);
        if (m_nMode == kOutlineMode) DeselectObjectNodes(ctx, obj);
        else StrokeOf(obj)->DeselectNodes(ctx);
    }
    if (m_bLinkPoints) {
        m_entry.DeselectNodes(ctx);
        m_exit.DeselectNodes(ctx);
    }
    return 1;
}

int CWord::IsNodePicked(const HitTestInfo* hit) const {
    if (!hit) return 0;
    switch (hit->resultWords[CWord::kHitKindWord]) {
    case kHitMarker: return m_bMarkerPicked;
    case kHitLinkPoint: return (hit->resultWords[CWord::kHitSubKindWord] == 1 ? m_entry : m_exit).m_bNodeSelected;
    case kHitSubObject: {
        CObject* obj = HitSub(SubObjects(), hit);
        if (!obj) return 0;
        return m_nMode == kOutlineMode ? IsObjectNodePicked(obj, hit) : StrokeOf(obj)->IsNodePicked(hit);
    }
    default: return 0;
    }
}

int CWord::SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode) {
    const POINT m = GetMarkerPoint();
    if (InRect(rect, m.x, m.y)) {
        const int old = m_bMarkerPicked;
        if (mode == 0 || mode == 1) m_bMarkerPicked = 1;
        else if (mode == 2) m_bMarkerPicked = !m_bMarkerPicked;
        if (ctx && old != m_bMarkerPicked) {
            const int now = m_bMarkerPicked;
            m_bMarkerPicked = old;
            DrawMarker(ctx);
            m_bMarkerPicked = now;
            DrawMarker(ctx);
        }
    }
    for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
        CObject* obj = SubObjects().GetNext(pos);
        if (m_nMode == kOutlineMode) SelectObjectNodesInRect(ctx, obj, &rect, mode);
        else StrokeOf(obj)->SelectNodesInRect(ctx, rect, mode);
    }
    if (m_bLinkPoints) {
        m_entry.SelectNodesInRect(ctx, rect, mode);
        m_exit.SelectNodesInRect(ctx, rect, mode);
    }
    return 1;
}

int CWord::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!hit) return 0;
    CObject* target = nullptr;
    switch (hit->resultWords[CWord::kHitKindWord]) {
    case kHitMarker: {
        const int old = m_bMarkerPicked;
        m_bMarkerPicked = mode == 2 ? !old : 1;
        if (old && m_bMarkerPicked) return 0;
        break;
    }
    case kHitLinkPoint: {
        if (!m_bLinkPoints) return 0;
        CPOINT& named = hit->resultWords[CWord::kHitSubKindWord] == 1 ? m_entry : m_exit;
        CPOINT& other = hit->resultWords[CWord::kHitSubKindWord] == 1 ? m_exit : m_entry;
        const int old = named.m_bNodeSelected;
        named.m_bNodeSelected = mode == 2 ? !old : 1;
        if (mode == 0) other.m_bNodeSelected = 0;
        if (old && named.m_bNodeSelected) return 0;
        break;
    }
    case kHitSubObject: {
        target = HitSub(SubObjects(), hit);
        if (!target) return 0;
        const int was = IsNodePicked(hit);
        if (m_nMode == kOutlineMode) SelectObjectNodeByHit(ctx, target, hit, mode);
        else StrokeOf(target)->SelectNodeByHit(ctx, hit, mode);
        if (was && IsNodePicked(hit)) return 0;
        break;
    }
    default: return 0;
    }
    if (mode == 0) {
        // Every other pick is cleared.
        if (hit->resultWords[CWord::kHitKindWord] != kHitMarker) m_bMarkerPicked = 0;
        if (hit->resultWords[CWord::kHitKindWord] != kHitLinkPoint) {
            m_entry.m_bNodeSelected = 0;
            m_exit.m_bNodeSelected = 0;
        }
        for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
            CObject* obj = SubObjects().GetNext(pos);
            if (obj == target) continue;
            if (m_nMode == kOutlineMode) DeselectObjectNodes(ctx, obj);
            else StrokeOf(obj)->DeselectNodes(ctx);
        }
    }
    return 1;
}

int CWord::EditNode(DrawContext* ctx, HitTestInfo* hit) {
    CObject* obj = HitSub(SubObjects(), hit);
    if (!obj) return 0;
    int r = 0;
    if (m_nMode == kOutlineMode) r = AddObjectNodeAtHit(ctx, obj, hit) ? 1 : 0;
    else r = StrokeOf(obj)->EditNode(ctx, hit);
    if (r) m_bHandEdited = 1;
    return r;
}

void* CWord::DoNodeCommand(DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command) {
    if (!command) return nullptr;
    void* result = nullptr;
    CObList& list = SubObjects();
    if (command->code == 11 || command->code == 12) {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            CObject* obj = list.GetNext(pos);
            if (m_nMode == kOutlineMode) DoObjectNodeCommand(obj, hit, command);
            else StrokeOf(obj)->DoNodeCommand(ctx, hit, command);
        }
        RecalcBounds(0);
        return this;
    }
    CObject* target = HitSub(list, hit);
    if (!target) {
        // Searching: the first sub-object with a picked node.
        int index = -1;
        for (POSITION pos = list.GetHeadPosition(); pos && !target;) {
            ++index;
            CObject* obj = list.GetNext(pos);
            const bool picked = m_nMode == kOutlineMode ? ::HasSelectedNodes(obj, 1, nullptr) : StrokeOf(obj)->HasPickedNodes();
            if (picked && hit) {
                target = obj;
                hit->resultWords[CWord::kHitKindWord] = kHitSubObject;
                hit->resultWords[kHitItemWord] = index;
            }
        }
    }
    if (!target) return nullptr;
    if (m_nMode == kOutlineMode) {
        CObject* part = subnodes::Command(target, hit, command);
        if (part) m_outlines.AddTail(part);
        result = part ? part : target;
    } else {
        CObject* fresh = StrokeOf(target)->DoNodeCommand(ctx, hit, command);
        if (fresh && ObjectTypeOf(fresh) == ObjectType::Stroke) m_strokes.AddTail(fresh);
        result = fresh ? fresh : target;
    }
    RecalcBounds(0);
    return result;
}

void CWord::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (!hit) return;
    if (hit->resultWords[CWord::kHitKindWord] == kHitMarker) DrawMarker(ctx);
    if (m_bLinkPoints && hit->resultWords[CWord::kHitKindWord] == kHitLinkPoint) {
        (hit->resultWords[CWord::kHitSubKindWord] == 1 ? m_entry : m_exit).DrawAllNodeMarks(ctx);
    }
    if (hit->resultWords[CWord::kHitKindWord] == kHitSubObject) {
        if (CObject* obj = HitSub(SubObjects(), hit)) {
            if (m_nMode == kOutlineMode) DrawObjectHitMark(obj, ctx, hit);
            else StrokeOf(obj)->DrawHitNodeMark(ctx, hit);
        }
    }
}

int CWord::SetHitNodeSelected(const HitTestInfo* hit, int value) {
    if (!hit || SubObjects().IsEmpty()) return 0;
    switch (hit->resultWords[CWord::kHitKindWord]) {
    case kHitMarker: {
        const int old = m_bMarkerPicked;
        m_bMarkerPicked = value ? 1 : 0;
        return old;
    }
    case kHitLinkPoint: {
        CPOINT& p = hit->resultWords[CWord::kHitSubKindWord] == 1 ? m_entry : m_exit;
        const int old = p.m_bSelected;
        p.SetSelected(value);
        return old;
    }
    case kHitSubObject: {
        CObject* obj = HitSub(SubObjects(), hit);
        if (!obj) return 0;
        return m_nMode == kOutlineMode ? SetObjectHitNodeSelected(obj, hit, value)
                                       : StrokeOf(obj)->SetHitNodeSelected(hit, value);
    }
    default: return value;
    }
}

// Every point goes through the shape and then m (the text's turn back from
// upright, or any rotation or scale it keeps), so that the letters show what
// the glyph matrix records.
int CWord::ApplyEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m) {
    if (IsBreakChar()) return 0;
    for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
        CObject* obj = SubObjects().GetNext(pos);
        if (m_nMode == kOutlineMode) static_cast<CCurve*>(obj)->ApplyEnvelope(envelope, band, m, TRUE);
        else StrokeOf(obj)->ApplyEnvelope(envelope, band, m);
    }
    RecalcBounds(1);
    if (m) MatrixMultiply(m_mxGlyph, *m);
    if (m_bLinkPoints) {
        m_entry.ApplyEnvelope(envelope, band, m, TRUE);
        m_exit.ApplyEnvelope(envelope, band, m, TRUE);
    }
    return 1;
}

int CWord::ApplyCharLayout(const CArtTextCharLayout* layout, int index, const AffineMatrix* m) {
    if (IsBreakChar()) return 0;
    for (POSITION pos = SubObjects().GetHeadPosition(); pos;) {
        CObject* obj = SubObjects().GetNext(pos);
        if (m_nMode == kOutlineMode) static_cast<CCurve*>(obj)->ApplyEnvelopeObject(layout, index, m, TRUE);
        else StrokeOf(obj)->ApplyCharLayout(layout, index, m);
    }
    RecalcBounds(1);
    if (m) MatrixMultiply(m_mxGlyph, *m);
    if (m_bLinkPoints) {
        m_entry.ApplyEnvelopeObject(layout, index, m, TRUE);
        m_exit.ApplyEnvelopeObject(layout, index, m, TRUE);
    }
    return 1;
}
