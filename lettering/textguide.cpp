#include "lettering/textguide.h"

#include "foundation/objectlist.h"
#include "lettering/stroke.h"
#include "objects/edcurve.h"

IMPLEMENT_DYNAMIC(CText, CObject)

CText::CText() {
    m_header.type = 17;
}

CText::~CText() { DeleteAllObjects(m_chars); }

CWord* CText::GetChar(int index, int visibleOnly) const {
    if (index < 0) return nullptr;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        auto* cell = static_cast<CWord*>(m_chars.GetNext(pos));
        if (visibleOnly && !cell->IsVisibleChar()) continue;
        if (index-- == 0) return cell;
    }
    return nullptr;
}

int CText::GetCharCount(int visibleOnly) const {
    int n = 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(m_chars.GetNext(pos));
        if (!visibleOnly || cell->IsVisibleChar()) ++n;
    }
    return n;
}

int CText::AddCrossLineToStrokes(CObject* line) {
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(m_chars.GetNext(pos));
        for (POSITION s = cell->m_strokes.GetHeadPosition(); s;)
            if (static_cast<CStroke*>(cell->m_strokes.GetNext(s))->AddCrossLine(line, 0)) return 1;
    }
    return 0;
}

void CText::SetStrokeEdgeParams(const CEdCurve& edge) {
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CWord*>(m_chars.GetNext(pos));
        for (POSITION s = cell->m_strokes.GetHeadPosition(); s;)
            static_cast<CStroke*>(cell->m_strokes.GetNext(s))->ApplyTemplate(&edge);
    }
}
