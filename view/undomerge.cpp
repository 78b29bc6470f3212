// Joining the undo steps recorded since a count into one step.
#include "document/undorecord.h"
#include "view/drawingview.h"

int CDrawingView::MergeUndoRecordsAfter(int count) {
    if (count < 0 || count >= m_undoList.GetCount()) return 0;
    POSITION p = m_undoList.FindIndex(count);
    auto* first = static_cast<CUndoRecord*>(m_undoList.GetNext(p));
    while (p) {
        const POSITION at = p;
        first->m_children.AddTail(m_undoList.GetNext(p));
        m_undoList.RemoveAt(at);
    }
    m_nUndoDone = static_cast<int>(m_undoList.GetCount());
    UpdateUndoRedoState();
    return 1;
}
