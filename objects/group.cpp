#include "objects/group.h"

#include "document/undorecord.h"
#include "geometry/distance.h"
#include "objects/objectdispatch.h"

IMPLEMENT_DYNAMIC(CGroup, CObject)

CGroup::CGroup() { m_header.type = kTypeCode; }

CGroup::~CGroup() {
    DeleteHistoryList(m_history);
    m_members.RemoveAndDeleteAll();
}

void CGroup::CopyFrom(const CGroup* source) {
    if (!source || source == this) return;
    m_header = source->m_header;
    m_bSelected = source->m_bSelected;
    m_bEditing = source->m_bEditing;
    m_bOpened = source->m_bOpened;
    CopyObjectList(m_members, source->m_members);
}

void CGroup::AddObject(CObject* obj) {
    if (!obj) return;
    const bool first = m_members.IsEmpty();
    m_members.AddTail(obj);
    RECT r;
    if (!GetObjectRect(obj, r)) return;
    if (first) m_header.bounds = r;
    else UnionBoundsRect(m_header.bounds, r);
    DrawObjectHeader::UpdateCentre(&m_header, 0);
}

RECT CGroup::RecalcBounds() {
    RECT total = {0, 0, 0, 0};
    bool any = false;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        RECT r;
        if (!GetObjectRect(m_members.GetNext(pos), r)) continue;
        if (!any) total = r;
        else UnionBoundsRect(total, r);
        any = true;
    }
    m_header.bounds = total;
    DrawObjectHeader::UpdateCentre(&m_header, 0);
    return total;
}

void CGroup::SetColor(COLORREF colour, int paletteIndex) {
    for (POSITION pos = m_members.GetHeadPosition(); pos;) SetObjectColor(m_members.GetNext(pos), colour, paletteIndex);
}

CObject* CGroup::Simplify(CObject* obj) {
    auto* g = dynamic_cast<CGroup*>(obj);
    if (!g) return obj;
    if (g->m_members.IsEmpty()) {
        delete g;
        return nullptr;
    }
    if (g->m_members.GetCount() == 1) {
        CObject* only = g->m_members.RemoveHead();
        delete g;
        return only;
    }
    return g;
}

bool CGroup::ContainsGuideLine() const {
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        const CObject* obj = m_members.GetNext(pos);
        const int t = GetObjectType(obj);
        if (t == 1) return true;
        if (t == kTypeCode && static_cast<const CGroup*>(obj)->ContainsGuideLine()) return true;
    }
    return false;
}

void CGroup::SetHeaderFlagsDeep(const DrawObjectHeader* source, int mask) {
    DrawObjectHeader::ApplyLayerFlags(&m_header, source, mask);
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        CObject* obj = m_members.GetNext(pos);
        if (GetObjectType(obj) == kTypeCode) {
            static_cast<CGroup*>(obj)->SetHeaderFlagsDeep(source, mask);
        } else if (DrawObjectHeader* h = GetObjectHeader(obj)) {
            DrawObjectHeader::ApplyLayerFlags(h, source, mask);
        }
    }
}
