// One undo step's recording context around a command's work: opened with
// the step's operation type, command id and name, and given back as it
// was on every way out.
#pragma once
#include "document/drawingdoc.h"

class UndoStepScope {
public:
    UndoStepScope(CDrawingDoc& doc, int type, UINT command, const char* name) : m_doc(doc) {
        doc.GetUndoContext(m_outer);
        doc.SetUndoContext(1, type, static_cast<int>(command));
        doc.SetUndoName(name);
    }
    ~UndoStepScope() { m_doc.RestoreUndoContext(m_outer); }
    UndoStepScope(const UndoStepScope&) = delete;
    UndoStepScope& operator=(const UndoStepScope&) = delete;

private:
    CDrawingDoc& m_doc;
    UndoContext m_outer;
};
