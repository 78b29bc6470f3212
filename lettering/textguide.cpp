#include "lettering/textguide.h"

#include "lettering/stroke.h"
#include "objects/edcurve.h"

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
