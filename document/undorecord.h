// CUndoRecord: one undo step holding saved copies of objects. An object's
// own history list keeps such records in ascending order of their step; the
// first drawing view's undo list keeps the document's steps.
#pragma once
#include "document/objectposlist.h"
#include "geometry/matrix.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CDrawingDoc;

class CUndoRecord : public CObject {
    DECLARE_DYNAMIC(CUndoRecord)
public:
    // step: the serial number (the record's place in its list); number: the
    // operation type.
    explicit CUndoRecord(int step, int number = 0) : m_nStep(step), m_nNumber(number) {}
    // Deletes the saved copies, the removed items and the dissolved groups.
    ~CUndoRecord() override;
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;

    // Appends the pair to the first position list and obj to the saved
    // objects (the record owns it).
    void AddObject(int layerIndex, int objectIndex, CObject* obj);
    // The same for a removed layer (removed-item list).
    void AddLayer(int layerIndex, int objectIndex, CObject* layer);

    int m_nStep;
    int m_nNumber;      // the operation type of the step
    int m_nCommand = 0;
    CString m_strName;
    int m_nLevel = 0;  // 1 a step on layers, 2 a step on objects
    int m_nKind = 0;
    CObjectPosList m_posAfter;   // where the changed objects are after the change
    CObjectPosList m_posBefore;  // where objects were before the change
    CObList m_removed;           // removed or replaced layers or objects (owned)
    CObList m_objects;           // saved copies or removed objects (owned)
    CObList m_groups;            // groups dissolved by an ungroup step (owned)
    int m_nCursorStitch = 0;
    AffineMatrix m_matrix = {};  // the move of an origin shift
    int m_nOldLayer = -1;  // the current layer index before a layer step
    CObjectPosList m_values;      // saved colour values, one entry per object of the first list
    COLORREF m_clrOld = 0;        // the thread's colour before a thread colour change
    COLORREF m_clrNew = 0;        // and after it
    CObList m_children;           // the steps merged into this one (owned), applied in order

    // Apply the step backwards (undo) or forwards (redo) through the
    // document's operations; 1 when the whole step was applied.
    int Undo(CDrawingDoc* doc);
    int Redo(CDrawingDoc* doc);
    // The step with its merged steps, and the step alone, without the
    // frame of Undo and Redo.
    int Apply(CDrawingDoc* doc, int undo);
    int ApplyOwn(CDrawingDoc* doc, int undo);
};

// Removes and deletes every record of a history list.
void DeleteHistoryList(CObList& list);

// A history copy of the object under the record's step before a change; 0
// without a record or when the object keeps no history.
int PushObjectHistory(CObject* obj, const CUndoRecord* record, int kind);
// Drops that copy again when the change was not made.
void DropObjectHistory(CObject* obj, const CUndoRecord* record);
