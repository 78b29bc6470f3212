#include "document/wclipboard.h"

#include "foundation/objectlist.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(WClipboard, CObject, WClipboard::kSchema)

WClipboard::~WClipboard() {
    while (!m_objects.IsEmpty()) delete m_objects.RemoveHead();
}

void WClipboard::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_objects.Serialize(ar, nullptr);
        return;
    }
    // Objects read before a failure stay held: they are whole objects.
    ReadDrawingObjectList(ar, m_objects);
}

WClipboard& GetObjectClipboard() {
    static WClipboard clipboard;
    return clipboard;
}
