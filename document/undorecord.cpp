#include "document/undorecord.h"

#include "objects/dispatch/objectdispatch.h"

IMPLEMENT_DYNAMIC(CUndoRecord, CObject)

CUndoRecord::~CUndoRecord() {
    m_objects.RemoveAndDeleteAll();
    m_removed.RemoveAndDeleteAll();
    m_groups.RemoveAndDeleteAll();
    m_children.RemoveAndDeleteAll();
}

void CUndoRecord::AddObject(int layerIndex, int objectIndex, CObject* obj) {
    SetObjectSelectEdit(obj, 1, 0, 1, 0, nullptr);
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

int PushObjectHistory(CObject* obj, const CUndoRecord* record, int kind) {
    return record ? ObjectHistoryStep(obj, kHistorySave, record->m_nStep, kind) : 0;
}

void DropObjectHistory(CObject* obj, const CUndoRecord* record) {
    if (record) ObjectHistoryStep(obj, kHistoryDrop, record->m_nStep, 0);
}
