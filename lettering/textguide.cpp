#include "lettering/textguide.h"

#include "lettering/stroke.h"
#include "lettering/word.h"
#include "objects/curves/edcurve.h"

void CText::PrepareForSatin() {
    // Letters still in outlines take their library strokes; strokes a text
    // already has (from the library or made from its outlines) stay.
    bool outlines = false;
    ForEachCell([&](CWord* cell) { outlines |= cell->IsVisibleChar() && cell->GetMode() == CWord::kOutlineMode; });
    if (outlines) ToFontLibraryStrokes();
    // The new layout of a text that is no guide yet (role 0) drops its own
    // link line, which marks a rail of lettering: it is put back.
    if (!m_bOwnLinkLine) {
        SetLinkLine(1, kLinkGlyphEnds);
        LinkChars(0, 0, 0, 0, 0);
    }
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
