/*
 * Routes operations on a plain CObject pointer to the concrete class behind it. Most functions try
 * a chain of dynamic_casts and act on the first match, so a null pointer matches nothing and takes
 * the fallback result. The curve functions first turn the object into a type code with
 * GetObjectType, filter it with IsNodeCurveType, and only then cast to CCurve. There is no shared
 * state; what an object reports or changes lives in its own header and members.
 */
#include "objects/objectdispatch.h"

#include <cstring>
#include <utility>

#include "foundation/records_header.h"
#include "objects/altercurve.h"
#include "objects/curve.h"
#include "objects/group.h"
#include "objects/stitchrun.h"
#include "stitchobjects/tape.h"

namespace {
// Type codes of the curve classes, by their exact class names.
struct CurveClassCode {
    const char* name;
    int type;
};
constexpr CurveClassCode kCurveClassCodes[] = {
    {"CCurve", 4},   {"CEdCurve", 5}, {"CEllipse", 7}, {"CPolygon", 8}, {"CSpiral", 9},
    {"CMesh", 10},   {"CPolyLine", 11}, {"CSpline", 12}, {"CTBezier", 13}, {"CArc3", 14},
};
}  // namespace

// Curves are told apart by runtime class name, the rest by cast. A CPolygon passes the CCurve
// cast, matches its name in the table and gives 8. A curve class missing from the table gives -1,
// even when its base class is listed.
int GetObjectType(const CObject* obj) {
    if (!obj) return -1;
    if (dynamic_cast<const CCurve*>(obj)) {
        const char* name = obj->GetRuntimeClass()->m_lpszClassName;
        for (const CurveClassCode& c : kCurveClassCodes)
            if (std::strcmp(c.name, name) == 0) return c.type;
        return -1;
    }
    // One class serves many stitch types, so the code comes from the header and not from a class
    // constant.
    if (auto* s = dynamic_cast<const CStitchRun*>(obj)) return s->m_header.type;
    if (dynamic_cast<const CTape*>(obj)) return CTape::kTypeCode;
    if (dynamic_cast<const CGroup*>(obj)) return CGroup::kTypeCode;
    if (dynamic_cast<const CAlterCurve*>(obj)) return CAlterCurve::kTypeCode;
    return -1;
}

// The result points into the object itself, so it is valid only while the object lives and must
// not be deleted.
void* GetObjectPart(CObject* obj, int part) {
    if (auto* s = dynamic_cast<CStitchRun*>(obj)) {
        switch (part) {
        case kPartLinkLine: return &s->m_link;
        case kPartCompensation: return &s->m_compensation;
        case kPartStitch: return &s->m_stitch;
        // The member is an array that decays to a double pointer, hence no address operator here.
        case kPartStitchRange: return s->m_dStitchRange;
        default: return nullptr;
        }
    }
    if (auto* t = dynamic_cast<CTape*>(obj)) {
        switch (part) {
        case kPartLinkLine: return &t->m_link;
        case kPartCompensation: return &t->m_compensation;
        case kPartStitch: return &t->m_stitch;
        default: return nullptr;
        }
    }
    return nullptr;
}

CStitch* GetObjectStitch(CObject* obj) { return static_cast<CStitch*>(GetObjectPart(obj, kPartStitch)); }

CObject* CloneObject(const CObject* obj) {
    if (auto* s = dynamic_cast<const CStitchRun*>(obj)) return s->Clone();
    if (auto* t = dynamic_cast<const CTape*>(obj)) return t->Clone();
    if (auto* a = dynamic_cast<const CAlterCurve*>(obj)) return a->Clone();
    if (auto* g = dynamic_cast<const CGroup*>(obj)) {
        auto* copy = new CGroup;
        copy->m_header = g->m_header;
        // Members are cloned recursively, so nested groups are copied in depth. A member whose
        // clone is null is left out, and the copy can then hold fewer members than the group.
        for (POSITION pos = g->m_members.GetHeadPosition(); pos;)
            if (CObject* m = CloneObject(g->m_members.GetNext(pos))) copy->m_members.AddTail(m);
        return copy;
    }
    return nullptr;
}

int RefreshObject(CObject* obj) {
    if (auto* s = dynamic_cast<CStitchRun*>(obj)) {
        s->RecalcBounds();
        return 1;
    }
    if (auto* t = dynamic_cast<CTape*>(obj)) {
        t->UpdateBounds(1);
        return 1;
    }
    if (auto* g = dynamic_cast<CGroup*>(obj)) {
        g->RecalcBounds();
        return 1;
    }
    if (auto* a = dynamic_cast<CAlterCurve*>(obj)) return a->RecalcBounds(TRUE), 1;
    return 0;
}

int CreateObjectOfType(CObject* obj, int mode, int level, int commandId, CObject* other) {
    auto* s = dynamic_cast<CStitchRun*>(obj);
    if (mode != 0 || !s) return 0;
    // The cast turns a null other, or one that is not a CStitchRun, into null.
    return s->SaveHistoryStep(level, commandId, dynamic_cast<const CStitchRun*>(other));
}

bool GetObjectRect(const CObject* obj, RECT& rect) {
    rect = {0, 0, 0, 0};
    if (auto* c = dynamic_cast<const CCurve*>(obj)) rect = c->m_header.bounds;
    else if (auto* s = dynamic_cast<const CStitchRun*>(obj)) rect = s->m_header.bounds;
    else if (auto* t = dynamic_cast<const CTape*>(obj)) rect = t->m_header.bounds;
    else if (auto* g = dynamic_cast<const CGroup*>(obj)) rect = g->m_header.bounds;
    else if (auto* a = dynamic_cast<const CAlterCurve*>(obj)) rect = a->m_header.bounds;
    else return false;
    return true;
}

void GetObjectStateFlags(const CObject* obj, int& first, int& second) {
    first = second = 0;
    if (auto* s = dynamic_cast<const CStitchRun*>(obj)) {
        first = s->m_bSelected;
        second = s->m_bEditing;
    }
}

// Codes 9 and 10 from the class table give 0, so a CSpiral or CMesh is a curve by class but is not
// handled as a node outline.
int IsNodeCurveType(int type) {
    switch (type) {
    case 4: case 5: case 7: case 8: case 11: case 12: case 13: case 14: return 1;
    default: return 0;
    }
}

int IsHeaderVisible(const DrawObjectHeader* header) {
    return !header || (header->visible && header->editable) ? 1 : 0;
}

int IsObjectSelectable(const CObject* obj, const PickRequest*) {
    if (auto* c = dynamic_cast<const CCurve*>(obj)) return IsHeaderVisible(&c->m_header);
    if (auto* s = dynamic_cast<const CStitchRun*>(obj)) return IsHeaderVisible(&s->m_header);
    return obj ? 1 : 0;
}

int IsObjectDrawable(const DrawObjectHeader* header, const int*, const DrawContext*) {
    // Unlike IsHeaderVisible, this ignores the editable byte: a visible object that is not
    // editable is drawn but not picked.
    if (!header) return 1;
    if (!header->visible) return 0;
    return 1;
}

CCurve* GetClosedOutline(const CObject* obj) {
    switch (GetObjectType(obj)) {
    case 7: case 8: case 11: case 12: case 13: case 14:
        return const_cast<CCurve*>(static_cast<const CCurve*>(obj))->ConvertToCurve();
    default: return nullptr;
    }
}

CCurveNodeList* GetCurvePointList(CObject* obj) {
    if (!IsNodeCurveType(GetObjectType(obj))) return nullptr;
    return &static_cast<CCurve*>(obj)->m_nodes;
}

void ReverseNodeList(CCurveNodeList* list) {
    if (!list || list->GetCount() < 2) return;
    POSITION a = list->GetHeadPosition();
    POSITION b = list->GetTailPosition();
    // Node values are swapped, not links, so a saved POSITION stays valid but then refers to other
    // data. With 5 nodes the loop runs twice (0 with 4, 1 with 3) and the middle node stays.
    for (INT_PTR i = 0; i < list->GetCount() / 2; ++i) {
        CurveNode& front = list->GetNext(a);
        CurveNode& back = list->GetPrev(b);
        std::swap(front, back);
    }
}

int SetObjectColor(CObject* obj, COLORREF colour, int paletteIndex) {
    if (IsNodeCurveType(GetObjectType(obj))) {
        static_cast<CCurve*>(obj)->SetColor(colour, paletteIndex);
        return 1;
    }
    if (auto* g = dynamic_cast<CGroup*>(obj)) {
        g->SetColor(colour, paletteIndex);
        return 1;
    }
    if (auto* a = dynamic_cast<CAlterCurve*>(obj)) return a->SetColor(colour, paletteIndex), 1;
    return 0;
}
