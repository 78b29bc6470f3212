#include "objects/guideroles.h"

#include "foundation/objectholder.h"
#include "lettering/textguide.h"
#include "objects/polyline.h"

bool GetObjectRoleField(const CObject* obj, ObjectRoleField& field) {
    if (const auto* line = dynamic_cast<const CPolyLine*>(obj)) {
        field = ObjectRoleField{line->m_style.role, line->m_style.patternIndex};
        return true;
    }
    if (const auto* text = dynamic_cast<const CText*>(obj)) {
        field = ObjectRoleField{text->m_nRole, text->m_nRoleFlag};
        return true;
    }
    return false;
}

int AddObjectOutline(const CObject* obj, CObjectHolder& holder) {
    if (const auto* line = dynamic_cast<const CPolyLine*>(obj)) {
        holder.m_objects.AddTail(line->Clone());
        return 1;
    }
    int added = 0;
    if (const auto* cell = dynamic_cast<const CWord*>(obj)) {
        for (POSITION pos = cell->m_outlines.GetHeadPosition(); pos;)
            added += AddObjectOutline(cell->m_outlines.GetNext(pos), holder);
    } else if (const auto* text = dynamic_cast<const CText*>(obj)) {
        for (POSITION pos = text->m_chars.GetHeadPosition(); pos;)
            added += AddObjectOutline(text->m_chars.GetNext(pos), holder);
    }
    return added;
}

CText* FindFirstTextOfRole1(const CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<CText*>(list.GetNext(pos));
        if (text && text->m_nRole == kRoleOutline) return text;
    }
    return nullptr;
}
