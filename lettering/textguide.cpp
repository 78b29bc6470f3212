#include "lettering/textguide.h"

namespace {
void DeleteAll(CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
    list.RemoveAll();
}
}  // namespace

IMPLEMENT_DYNAMIC(CText, CObject)

CText::CText() {
    m_header.type = 17;
}

CText::~CText() { DeleteAll(m_chars); }

CWord* CText::GetChar(int index, int visibleOnly) const {
    if (index < 0) return nullptr;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        auto* cell = static_cast<CWord*>(m_chars.GetNext(pos));
        if (visibleOnly && !cell->IsVisibleChar()) continue;
        if (index-- == 0) return cell;
    }
    return nullptr;
}
