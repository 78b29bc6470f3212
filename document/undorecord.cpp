#include "document/undorecord.h"

IMPLEMENT_DYNAMIC(CUndoRecord, CObject)

CUndoRecord::~CUndoRecord() {
    m_objects.RemoveAndDeleteAll();
    m_removed.RemoveAndDeleteAll();
    m_groups.RemoveAndDeleteAll();
}

void CUndoRecord::AddObject(int layerIndex, int objectIndex, CObject* obj) {
    m_posAfter.AddTail({layerIndex, objectIndex});
    m_objects.AddTail(obj);
}

void CUndoRecord::AddLayer(int layerIndex, int objectIndex, CObject* layer) {
    m_posAfter.AddTail({layerIndex, objectIndex});
    m_removed.AddTail(layer);
}

void DeleteHistoryList(CObList& list) {
    while (!list.IsEmpty()) delete list.RemoveTail();
}
