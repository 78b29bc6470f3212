#include "lettering/textguide.h"

namespace {
void DeleteAll(CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
    list.RemoveAll();
}
}  // namespace

IMPLEMENT_DYNAMIC(CWord, CObject)
IMPLEMENT_DYNAMIC(CText, CObject)

CWord::CWord() {
    m_header.type = 16;
}

CText::CText() {
    m_header.type = 17;
}

CWord::~CWord() { DeleteAll(m_outlines); }

CText::~CText() { DeleteAll(m_chars); }

CWord* CText::GetChar(int index, int visibleOnly) const {
    if (index < 0) return nullptr;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        auto* cell = static_cast<CWord*>(m_chars.GetNext(pos));
        if (visibleOnly && !cell->m_bVisible) continue;
        if (index-- == 0) return cell;
    }
    return nullptr;
}

int CText::GetCharCount(int visibleOnly) const {
    int n = 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(m_chars.GetNext(pos));
        if (!visibleOnly || cell->m_bVisible) ++n;
    }
    return n;
}
