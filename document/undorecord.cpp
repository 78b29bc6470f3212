#include "document/undorecord.h"

IMPLEMENT_DYNAMIC(CUndoRecord, CObject)

CUndoRecord::~CUndoRecord() { m_objects.RemoveAndDeleteAll(); }

void DeleteHistoryList(CObList& list) {
    while (!list.IsEmpty()) delete list.RemoveTail();
}
