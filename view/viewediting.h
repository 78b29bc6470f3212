// The drawing view's editing of the design: the undo list and its records,
// edits made in place, stitch objects made anew after an edit, insertion and
// deletion, the property bar's parameter setters and grouping, transforms of
// the selection and their copies, the colour sort and the many-objects
// dialog. Each change is one undo step. The view owns one; callers reach it
// through the view (view.Editing()). It holds the undo list, which the
// document, the tools and the bars read, the pending stitch edit and the
// sources waiting to be put down; the selection count and the current
// object stay in the view. It answers the colour-sort and many-objects
// commands itself: the view offers it every command.
//   viewediting_undo.cpp       the undo list, undo and redo
//   viewediting_apply.cpp      edits made in place on the current object
//   viewediting_regen.cpp      stitch regeneration and pending stitch edits
//   viewediting_insert.cpp     pasted and placed objects into the design
//   viewediting_delete.cpp     deletion
//   viewediting_setters.cpp    parameter setters and grouping
//   viewediting_transform.cpp  transforms and transformed copies
//   viewediting_sort.cpp       the colour-sort commands
//   viewediting_modifymany.cpp the many-objects dialog
#pragma once
#include <memory>
#include <vector>

#include "document/objectposlist.h"
#include "foundation/helpers.h"
#include "platform/base/collections.h"
#include "platform/win/cmdtarget.h"
#include "view/placement.h"
#include "view/stitchcursor/stitchcursor.h"

class CCmdUI;
class CDC;
class CDrawingView;
class CObArray;
class CObList;
class CObject;
class CString;
class CUndoRecord;
struct AffineMatrix;
struct HandleTransform;
struct PickRequest;
struct StitchPickSettings;

class CViewEditing : public CCmdTarget {
public:
    explicit CViewEditing(CDrawingView& view) : m_view(view) {}
    // Deletes the undo records and the marked range's group.
    ~CViewEditing() override;
    CViewEditing(const CViewEditing&) = delete;
    CViewEditing& operator=(const CViewEditing&) = delete;

    // ---- the undo list (viewediting_undo.cpp) ----
    CObList m_undoList;  // CUndoRecord steps (owned)
    int m_nUndoDone = 0;  // the steps in force: the first m_nUndoDone records
    int m_bCanUndo = 0;
    int m_bCanRedo = 0;
    // The temporary group of the marked stitch range (owned): the modify
    // modes and the placement commands work on it.
    CObject* m_pRangeGroup = nullptr;
    // Removes and deletes the undone records from the end of the undo list.
    void DropRedoSteps();
    // Can-undo and can-redo from the list length and the done count.
    void UpdateUndoRedoState();
    // The steps recorded after the first count become children of the step
    // at count: they undo and redo as one.
    void MergeUndoRecordsAfter(int count);
    // Undo the last step in force / redo the next undone one; 0 (done count
    // unchanged) when there is none or it could not be applied.
    int UndoLastStep();
    int RedoNextStep();
    // After objects left, entered or changed in the design: the node-edit
    // object kept only while it is still there, the selection count and
    // frame from the objects still selected, the stitch cursor recounted
    // (preferredStitch when no stitch carries the mark) and the panes.
    void RecountAfterEdit(int preferredStitch);
    // The edit menu's item texts, naming the step they would apply.
    CString GetUndoMenuText() const;
    CString GetRedoMenuText() const;
    // Deletes the records at and after index; the done count becomes index.
    // An index outside 0..length changes nothing.
    void DiscardUndoRecordsFrom(int index);
    // Opens the recording context with type and returns a record holding a
    // copy of obj, its index pair and the cursor's stitch; the object's own
    // history keeps the state before under the record's step. Null (context
    // closed again) when nothing can record.
    CUndoRecord* CreateUndoRecord(CObject* obj, POSITION layer, POSITION pos, int type, int, int);
    // The same for the one selected object or the current object, holding
    // its own copy of copy (or of the object when null): the caller keeps
    // its copy. Null, context closed, without such an object.
    CUndoRecord* CreateUndoForSelection(int type, int subKind, CObject* copy);
    // One record for several objects (positions[i] holds objs[i]), opened
    // with (type, commandId). Null, context closed, when there are none.
    CUndoRecord* CreateUndoForObjects(const CObArray& objs, const CObjectPosArray& positions, int type,
                                      int commandId);

    // ---- edits made in place (viewediting_apply.cpp) ----
    // Takes an edit made in place on the current object: its stitches are
    // made anew and the change is one undo step whose state before is
    // before (copied, not kept): with undo nonzero in a context of its own
    // ("修改参数"), else in the caller's when it records. 0 without a
    // current object.
    int ApplyToSelection(const CObject* before, int undo);
    // The undo step of an edit made in place on obj at pos, whose state
    // before is before, in the open context; 0 when nothing records.
    int RecordEditStep(CObject* obj, const ObjectPos& pos, const CObject* before);

    // ---- stitch regeneration and pending stitch edits (viewediting_regen.cpp) ----
    // Stitches of obj made anew at its positions; the undo step holds
    // before while the document records.
    int RegenerateStitchObject(CObject* obj, POSITION layer, POSITION pos, const CObject* before);
    // The entry and exit points generation links to, from obj's neighbours.
    void SetLinkContextAt(CObject* obj, POSITION layer, POSITION pos);
    void ClearLinkContext(int);
    // 1 when a clone of the current stitch object was kept for a later
    // revert (immediate regeneration off, nothing pending or kept yet).
    int BackupStitchObjectForEdit();
    void FinishStitchObjectEdit();
    int ApplyPendingStitchEdit();
    int RevertPendingStitchEdit();
    // The old flag; clearing it deletes the backup.
    int SetPendingStitchEdit(int flag);
    // The reshaping tools regenerate stitch objects at once (else on demand).
    static inline int s_bImmediateStitchRegen = 0;
    int m_bPendingStitchEdit = 0;
    std::unique_ptr<CObject> m_pStitchEditBackup;
    ObjectPos m_pendingEditPos;  // where the backed-up object lies

    // ---- insertion (viewediting_insert.cpp) ----
    // One pasted object (already placed by the paste command) into the
    // active layer, after the current object when insertAfter is set; it is
    // selected when the active layer is open and the filter shows it. 0,
    // the object left with the caller, when the document refused it.
    int PlacePastedObjects(CObject* obj, int insertAfter);
    // The list's objects (taken from the list) as one step, selected.
    int InsertObjectListAndSelect(CObList& list, int insertAfter);
    // A new object into the active layer as one undo step of the type and
    // command (named name, or the document's default); 0, the object left
    // with the caller, when the document refused it.
    int InsertNewObjectAsStep(CObject* obj, int type, int command, const char* name);
    int InsertObjectListAfter(CObList& list, POSITION layer, POSITION object);
    // The pending sources put down moved by (dx, dy) as one step; 0 and no
    // step when nothing of that kind is pending. Kinds: objects 4, 5 or 10;
    // a design 1-3; a tape 1.
    int InsertPlacedObjects(int dx, int dy, int kind);
    int InsertPlacedDesign(int dx, int dy, int kind);
    int InsertPlacedTape(int dx, int dy, int flag);
    // The sources waiting to be put down: the placement commands and tools
    // fill it, the insertions above take from it.
    PendingPlacement m_pending;
    // The inserted objects selected (as the active layer allows) or, when
    // none is, the window and bars refreshed.
    void FinishInsertion(const std::vector<CObject*>& inserted);

    // ---- deletion (viewediting_delete.cpp) ----
    // flag 1 lets the tool delete its nodes or marked stitches first; else
    // the selected objects as one step. 0 with nothing selected.
    int DeleteSelection(int flag);
    // The stitch objects without stitches, as one step; the count removed.
    int DeleteEmptyStitchObjects();
    // The objects at the positions as one step; positions that no longer
    // name an object are passed over.
    int DeleteObjectsAt(const CObjectPosArray& positions);
    // The groups among the positions without stitches left; nothing while
    // something is selected or current.
    int CollectEmptyGroups(const CObjectPosArray& positions, CObjectPosArray& out);

    // ---- parameter setters and grouping (viewediting_setters.cpp) ----
    int SetRectangleCornerSmoothness(CObject* obj, const int* value, int force, int undo);
    int SetTrapeziumCornerSmoothness(CObject* obj, const int* value, int force, int undo);
    int SetPolygonParam(CObject* obj, const int* value, int selector, int undo, int force = 0);
    int SetEdCurveParam(CObject* obj, const double* value, int selector, int force = 0);
    int SetCircleParam(CObject* obj, const double* value, int selector, int force = 0);
    int CloseCurve(CObject* obj, const int* value, int force);
    int GroupSelection();
    int UngroupSelection();
    int UngroupAll();
    // The stitch object at pos takes the colour number through its stitch
    // container (its blocks up to the first colour change); redraw also
    // repaints the view. 0 when there is no container or nothing changed.
    int SetStitchObjectColour(const ObjectPos& pos, int colourIndex, int redraw, int refreshCursor);

    // ---- transforms of the selection (viewediting_transform.cpp) ----
    // m applied to the selection (or the current object alone) as edits of
    // the context the caller opened; the selection centre moves to
    // newCentre. Stitch objects keep their stitches and the stitch cursor.
    int ApplyMatrixToSelection(CDC* client, const AffineMatrix& m, POINT newCentre, int currentOnly);
    int ApplyPickRequest(CDC* client, int, const AffineMatrix& m, int centreX, int centreY, int currentOnly) {
        return ApplyMatrixToSelection(client, m, POINT{centreX, centreY}, currentOnly);
    }
    // flag 0 erases the frame first.
    int ApplyTransformToSelection(HandleTransform& rec, int flag);
    // One request of the property bar's fields, one undo step.
    int TransformSelection(const TransformRequest& request);
    // The keyboard nudge by the general settings' small move distances:
    // direction +1 right/down, -1 left/up along axis 0 (x) or 1 (y); ten
    // times as far with Caps Lock.
    int StepSelection(int direction, int capsLock, int axis);
    // The copy of the marked stitches held in the temporary range group,
    // moved by the offset or transformed by m, inserted as one step; its
    // points become the marked range.
    void CopyRangeGroup(const AffineMatrix* m, int dx, int dy);
    // The temporary range group made anew from the stitch cursor's marked
    // range (null when nothing is marked), and dropped.
    CObject* MakeRangeGroup();
    void DeleteRangeGroup();
    // The selection transformed in place as one undo step ("通用变换").
    int TransformSelection(const AffineMatrix& m);
    // Transformed copies of the selected objects after the last of them,
    // selected, one undo step; the needle points of the copies.
    int CopySelectionTransformed(const AffineMatrix& m);
    // One copy of the unit transformed by m, inserted after the last
    // selected object (or at the end of the active layer) and selected
    // alone, one undo step; the needle points of the copy. 0 and no change
    // while the view has a current object or the unit is empty.
    int InsertTransformedUnitCopy(const AffineMatrix& m);
    // A pick request that passes only what the view's type and colour
    // filter shows; stitch points use the given settings (kept by the caller).
    void PrepareDisplayFilterRequest(PickRequest& request, StitchPickSettings& stitch);

    // ---- the colour sort and the many-objects dialog ----
    // The colour-sort dialog on the design's colour blocks, or on its objects.
    void OnSortByColour();
    void OnSortObjects();
    void OnModifyManyObjects();
    void OnUpdateModifyManyObjects(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // What InsertTransformedClones put into the layer.
    struct CopyRun {
        int inserted = 0;  // copies in the layer
        int counted = 0;   // copies the display filter let be selected
        int points = 0;    // needle points of the selected copies
        POSITION firstInserted = nullptr;
        ObjectPos firstCounted;
    };
    // Clones of sources (each source deselected first when asked),
    // transformed by m about centre and inserted in order after insertAfter
    // in the layer (at its end when null); each clone is selected through
    // the view's display filter, which may keep it unselected. The selection
    // rectangle becomes the selected copies' bounds, and the copies are one
    // undo step of inserted copies taking the cursor state before.
    CopyRun InsertTransformedClones(const std::vector<CObject*>& sources, int deselectSources, const AffineMatrix& m,
                                    POINT centre, int singleObject, POSITION layerPos, POSITION insertAfter,
                                    const StitchCursorState& cursorBefore);
    // After InsertTransformedClones: the selected copies are the selection
    // (its centre given, else as the frame finds it; frameState for the
    // frame), the extent follows, the copies of stitches take the stitch
    // cursor, and the bars show the copies (also without any when
    // refreshBars). The needle points of the selected copies.
    int FinishTransformedCopies(const CopyRun& run, int sourcePoints, const POINT* centre, int frameState,
                                bool refreshBars);
    // Selects the inserted objects that the active layer and the display
    // filter allow; the count selected.
    int SelectInsertedObjects(const std::vector<CObject*>& inserted);
    // Selection, current object and bars after objects left the design.
    void AfterObjectsDeleted();

    CDrawingView& m_view;
};
