#include "objects/objectdispatch.h"

#include "objects/group.h"
#include "objects/stitchrun.h"
#include "stitchobjects/tape.h"

int GetObjectType(const CObject* obj) {
    if (!obj) return -1;
    if (auto* s = dynamic_cast<const CStitchRun*>(obj)) return s->m_header.type;
    if (dynamic_cast<const CTape*>(obj)) return CTape::kTypeCode;
    if (dynamic_cast<const CGroup*>(obj)) return CGroup::kTypeCode;
    return -1;
}

void* GetObjectPart(CObject* obj, int part) {
    if (auto* s = dynamic_cast<CStitchRun*>(obj)) {
        switch (part) {
        case kPartLinkLine: return &s->m_link;
        case kPartCompensation: return &s->m_compensation;
        case kPartStitch: return &s->m_stitch;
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
    if (auto* g = dynamic_cast<const CGroup*>(obj)) {
        auto* copy = new CGroup;
        copy->m_header = g->m_header;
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
    return 0;
}

int CreateObjectOfType(CObject* obj, int mode, int level, int commandId, CObject* other) {
    auto* s = dynamic_cast<CStitchRun*>(obj);
    if (mode != 0 || !s) return 0;
    return s->SaveHistoryStep(level, commandId, dynamic_cast<const CStitchRun*>(other));
}

bool GetObjectRect(const CObject* obj, RECT& rect) {
    rect = {0, 0, 0, 0};
    if (auto* s = dynamic_cast<const CStitchRun*>(obj)) rect = s->m_header.bounds;
    else if (auto* t = dynamic_cast<const CTape*>(obj)) rect = t->m_header.bounds;
    else if (auto* g = dynamic_cast<const CGroup*>(obj)) rect = g->m_header.bounds;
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
