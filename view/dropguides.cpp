// Drop-menu commands that hand the dragged objects to the stitch object they
// were released on: as vector textures, satin-texture boundaries or
// outlines and holes, as the main pattern, or as twill and pattern texture
// boundaries. Each is one undo step that takes the objects out of the
// design and keeps the stitch object's state before in its history, so
// that undo puts back both.
#include "view/dropguides.h"

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "document/objectposlist.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "objects/shapes/circle.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/objectpatterns.h"

namespace {

constexpr int kDropStep = 1401;
constexpr int kRoleVectorTexture = 16;
constexpr int kRoleSatinBoundary = 17;
constexpr int kTypeTatami = 209;
constexpr int kCategoryVector = 0;
constexpr double kPlaceholderRadius = 12.0;

constexpr UINT kIdVectorTexture = 5030;
constexpr UINT kIdSatinBoundary = 5031;
constexpr UINT kIdVectorPattern = 5032;
constexpr UINT kIdBitmapPattern = 5033;
constexpr UINT kIdStitchOutline = 5034;
constexpr UINT kIdTwillBoundary = 5035;
constexpr UINT kIdPatternBoundary = 5036;
constexpr UINT kNameVectorTexture = 3967;
constexpr UINT kNameSatinTexture = 3968;
constexpr UINT kNameMainPattern = 3969;
constexpr UINT kNameStitchOutline = 3970;
constexpr UINT kNameTwillBoundary = 3971;
constexpr UINT kNamePatternBoundary = 3972;

// The selection, the drop target and the drag vector under one undo
// context named for the command.
template <class Work>
void RunDropCommand(CDrawingView& view, UINT command, UINT stepName, Work work) {
    CDrawingDoc* doc = view.GetDrawingDoc();
    if (!doc || view.m_nSelCount < 1) return;
    CObjectPosArray selected;
    doc->CollectSelectedPositions(selected);
    if (selected.IsEmpty()) return;
    const DropDragRecord& drag = view.Drop().m_dropDrag;
    const ObjectPos target{drag.targetLayerPos, drag.targetObjectPos};
    const POINT vector = {drag.end.x - drag.start.x, drag.end.y - drag.start.y};
    CWaitCursor wait;
    doc->SetUndoContext(1, kDropStep, static_cast<int>(command));
    doc->SetUndoName(LoadResString(stepName, 0));
    work(selected, target, vector);
    doc->SetUndoContext(0, 0, 0);
}

// The checks every drop onto a stitch object makes: the selected positions
// all resolve, the target names an object of the design, and the target is
// not one of the objects handed to it (an object cannot become a guide or a
// pattern of itself). The target, or null.
CObject* ResolveDrop(const CDrawingDoc& doc, const CObjectPosArray& selected, const ObjectPos& target,
                     CObjectPosList& pairs) {
    if (selected.IsEmpty() || !target.layer || !target.object) return nullptr;
    doc.PosArrayToIndexList(selected, pairs, 1);
    if (pairs.GetCount() != selected.GetSize()) return nullptr;
    CObject* obj = doc.GetObjectIfValid(target.layer, target.object);
    if (!obj) return nullptr;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i].layer == target.layer && selected[i].object == target.object) return nullptr;
    return obj;
}

// Only drawing outlines can become guides or patterns; a stitch object, a
// picture or a group handed to a stitch object would be generated from as
// if it were an outline.
bool AllVectorObjects(const CDrawingDoc& doc, const CObjectPosArray& positions) {
    return doc.GetCommonObjectInfo(positions) == kCategoryVector;
}

// The step of a drop while the document records: the target's state
// before is kept in its history under the step; the objects taken out of
// the design follow with their places. out is null when nothing records;
// 0 when the document records but the target keeps no history, so that
// the drop could not be undone and is refused.
int OpenDropRecord(CDrawingDoc& doc, CObject* target, CUndoRecord*& out) {
    out = nullptr;
    UndoContext context;
    doc.GetUndoContext(context);
    CDrawingView* recorder = context.recording ? doc.GetFirstDrawingView() : nullptr;
    if (!recorder) return 1;
    recorder->Editing().DropRedoSteps();
    auto* record = new CUndoRecord(recorder->Editing().m_nUndoDone, kDropStep);
    // Undo and redo put the stitch cursor back where the drop found it.
    record->m_nCursorStitch = recorder->m_cursor.GetCurrent();
    if (!PushObjectHistory(target, record, kDropStep)) {
        delete record;
        return 0;
    }
    out = record;
    return 1;
}

// A node-edited object that leaves the design must not stay the view's
// current object.
void LetGoOfCurrentAmong(CDrawingView& view, const CObjectPosArray& positions) {
    if (!view.m_curObject.object) return;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        if (positions[i].layer == view.m_curObject.layer && positions[i].object == view.m_curObject.object) {
            view.Selection().ClearCurrentObject(0);
            return;
        }
    }
}

// Pushes the step with the target's place after the change; when nothing
// was taken out or the push is refused, the target's history copy goes
// again so that its history stays in step with the undo list.
void CloseDropRecord(CDrawingDoc& doc, CUndoRecord* record, CObject* target, const ObjectPos& targetPos) {
    if (!record) return;
    const int step = record->m_nStep;
    ObjectIndexPair pair;
    int pushed = 0;
    if (!record->m_objects.IsEmpty() && doc.PosToIndices(targetPos, pair, 1)) {
        record->m_posAfter.AddTail(pair);
        pushed = doc.PushUndo(record);  // deletes a refused record
    } else {
        delete record;
    }
    if (!pushed) ObjectHistoryStep(target, kHistoryDrop, step, 0);
}

// The texture each boundary of the kind is paired with: for twill the
// tatami default's hole texture or the set's default texture, for patterns
// the current pattern of the pattern clipboard or, with an empty clipboard,
// one small circle. A copy owned by the caller; null for another kind.
CObject* BoundaryTexture(CDrawingView& view, int kind) {
    if (kind == kTypeSlantTexture) {
        const CObjectParamSet& set = GetObjectParamsIf(&view);
        const CObject* texture = set.GetCeedTexture(kTypeTatami);
        if (!texture) texture = set.GetDefaultTexture();
        return texture ? CloneObject(texture) : nullptr;
    }
    if (kind != kTypeVectorPattern) return nullptr;
    CMainFrame* frame = GetMainFrame();
    if (const CVectorPattern* current = frame ? frame->GetCurPatternClip() : nullptr) return current->Clone();
    auto* pattern = new CVectorPattern;
    pattern->m_objects.AddTail(new CCircle(0, 0, kPlaceholderRadius));
    return pattern;
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewDropGuides, CCmdTarget)
    ON_COMMAND(CommandId::DropMakeVectorTexture, &CViewDropGuides::OnDropMakeVectorTexture)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeVectorTexture, &CViewDropGuides::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeSatinTextureBoundary, &CViewDropGuides::OnDropMakeSatinTextureBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeSatinTextureBoundary, &CViewDropGuides::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeStitchOutline, &CViewDropGuides::OnDropMakeStitchOutline)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeStitchOutline, &CViewDropGuides::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeVectorPattern, &CViewDropGuides::OnDropMakeVectorPattern)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeVectorPattern, &CViewDropGuides::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeBitmapPattern, &CViewDropGuides::OnDropMakeBitmapPattern)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeBitmapPattern, &CViewDropGuides::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeTwillBoundary, &CViewDropGuides::OnDropMakeTwillBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeTwillBoundary, &CViewDropGuides::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakePatternBoundary, &CViewDropGuides::OnDropMakePatternBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakePatternBoundary, &CViewDropGuides::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

CObject* CViewDropGuides::TakeOutForDrop(const ObjectPos& pos, CUndoRecord* record, const ObjectIndexPair* place) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc ? doc->DetachObject(pos) : nullptr;
    if (!obj) return nullptr;
    SetObjectSelected(obj, 0, nullptr, nullptr, nullptr);
    SetObjectEditing(obj, 0, nullptr);
    if (!record) return obj;
    if (place) record->m_posBefore.AddTail(*place);
    record->m_objects.AddTail(obj);
    return CloneObject(obj);
}

void CViewDropGuides::SelectObjectAlone(const ObjectPos& pos, const RECT& oldFrame) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc ? doc->GetObjectIfValid(pos.layer, pos.object) : nullptr;
    if (!obj) return;
    m_view.Selection().EraseSelectionFrame();
    doc->DeselectAll();
    SetObjectSelected(obj, 1, nullptr, nullptr, nullptr);
    doc->SetCurrentPos(pos.layer, pos.object);
    m_view.Selection().UpdateSelectionState(1);
    doc->RecalcExtent(nullptr, 1, 1);
    m_view.m_cursor.Refresh(0);
    if (m_view.GetSafeHwnd()) {
        for (RECT r : {oldFrame, m_view.m_rcSelection}) {
            // The frame and its handles, and the repeat copies of the objects.
            m_view.Selection().InvalidateDesignRect(r);
            m_view.Viewport().DesignRectToDevice(r);
            r = NormalizedRect(r);
            InflateRect(&r, 1, 1);
            m_view.Renderer().InvalidateRepeatCopies(&r);
        }
    }
    m_view.Selection().DrawSelectionFrame();
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
}

int CViewDropGuides::AddSelectionAsGuides(const CObjectPosArray& positions, const ObjectPos& targetPos, int role,
                                          POINT vector) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    CObjectPosList pairs;
    CObject* target = ResolveDrop(*doc, positions, targetPos, pairs);
    if (!target || !AllVectorObjects(*doc, positions)) return 0;
    CUndoRecord* record = nullptr;
    if (!OpenDropRecord(*doc, target, record)) return 0;
    LetGoOfCurrentAmong(m_view, positions);
    m_view.Selection().EraseSelectionFrame();
    const RECT oldFrame = m_view.m_rcSelection;
    m_view.m_cursor.MarkCurrent(0);
    int added = 0;
    POSITION pair = pairs.GetHeadPosition();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const ObjectIndexPair& at = pairs.GetNext(pair);
        CObject* guide = TakeOutForDrop(positions[i], record, &at);
        if (!guide) continue;
        OffsetObject(guide, vector.x, vector.y);
        if (AddGuideToStitchObject(target, guide, role, nullptr, nullptr, 0)) {
            ++added;
        } else {
            delete guide;
        }
    }
    CloseDropRecord(*doc, record, target, targetPos);
    if (added) GenerateObjectStitches(target, nullptr);
    SelectObjectAlone(targetPos, oldFrame);
    return 1;
}

int CViewDropGuides::AddSelectionAsPattern(const CObjectPosArray& positions, const ObjectPos& targetPos) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    CObjectPosList pairs;
    CObject* target = ResolveDrop(*doc, positions, targetPos, pairs);
    // Only drawing outlines make a vector pattern.
    if (!target || !AllVectorObjects(*doc, positions)) return 0;
    CUndoRecord* record = nullptr;
    if (!OpenDropRecord(*doc, target, record)) return 0;
    LetGoOfCurrentAmong(m_view, positions);
    CVectorPattern* pattern = nullptr;
    if (record) {
        pattern = CObjectPatterns::MakePattern(m_view.GetDrawingDoc(), positions, 1);
        if (!pattern) {
            ObjectHistoryStep(target, kHistoryDrop, record->m_nStep, 0);
            delete record;
            return 0;
        }
        POSITION pair = pairs.GetHeadPosition();
        for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
            const ObjectIndexPair& at = pairs.GetNext(pair);
            // The pattern holds copies: the originals only wait in the step.
            delete TakeOutForDrop(positions[i], record, &at);
        }
    } else {
        pattern = CObjectPatterns::MakePattern(m_view.GetDrawingDoc(), positions, 0);
        if (!pattern) return 0;
    }
    m_view.Selection().EraseSelectionFrame();
    const RECT oldFrame = m_view.m_rcSelection;
    m_view.m_cursor.MarkCurrent(0);
    const int added = AddPatternToStitchObject(target, pattern, kTypeVectorPattern, nullptr, nullptr, 1);
    if (!added) delete pattern;
    CloseDropRecord(*doc, record, target, targetPos);
    if (added) GenerateObjectStitches(target, nullptr);
    SelectObjectAlone(targetPos, oldFrame);
    return 1;
}

int CViewDropGuides::AddSelectionAsTextureBoundaries(const CObjectPosArray& positions, const ObjectPos& targetPos,
                                                     int kind, POINT vector) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || (kind != kTypeSlantTexture && kind != kTypeVectorPattern)) return 0;
    CObjectPosList pairs;
    CObject* target = ResolveDrop(*doc, positions, targetPos, pairs);
    if (!target || !AllVectorObjects(*doc, positions)) return 0;
    CUndoRecord* record = nullptr;
    if (!OpenDropRecord(*doc, target, record)) return 0;
    CObject* texture = BoundaryTexture(m_view, kind);
    if (!texture) {
        CloseDropRecord(*doc, record, target, targetPos);  // nothing taken: the step goes
        return 0;
    }
    LetGoOfCurrentAmong(m_view, positions);
    m_view.Selection().EraseSelectionFrame();
    const RECT oldFrame = m_view.m_rcSelection;
    m_view.m_cursor.MarkCurrent(0);
    int added = 0;
    POSITION pair = pairs.GetHeadPosition();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const ObjectIndexPair& at = pairs.GetNext(pair);
        CObject* boundary = TakeOutForDrop(positions[i], record, &at);
        if (!boundary) continue;
        OffsetObject(boundary, vector.x, vector.y);
        // Every boundary but the last gets a texture of its own.
        const bool last = i + 1 == positions.GetSize();
        CObject* own = last ? texture : CloneObject(texture);
        if (last) texture = nullptr;
        if (own && AddPatternPairToStitchObject(target, own, boundary, kind, nullptr, nullptr, 1)) {
            ++added;
        } else {
            delete own;
            delete boundary;
        }
    }
    delete texture;
    CloseDropRecord(*doc, record, target, targetPos);
    if (added) GenerateObjectStitches(target, nullptr);
    SelectObjectAlone(targetPos, oldFrame);
    return 1;
}

// ---------------------------------------------------------------- the commands

void CViewDropGuides::OnDropMakeVectorTexture() {
    RunDropCommand(m_view, kIdVectorTexture, kNameVectorTexture,
                   [this](const CObjectPosArray& sel, const ObjectPos& target, POINT v) {
                       AddSelectionAsGuides(sel, target, kRoleVectorTexture, v);
                   });
}

void CViewDropGuides::OnDropMakeSatinTextureBoundary() {
    RunDropCommand(m_view, kIdSatinBoundary, kNameSatinTexture,
                   [this](const CObjectPosArray& sel, const ObjectPos& target, POINT v) {
                       AddSelectionAsGuides(sel, target, kRoleSatinBoundary, v);
                   });
}

void CViewDropGuides::OnDropMakeStitchOutline() {
    RunDropCommand(m_view, kIdStitchOutline, kNameStitchOutline,
                   [this](const CObjectPosArray& sel, const ObjectPos& target, POINT v) {
                       AddSelectionAsGuides(sel, target, kRoleOutline, v);
                   });
}

void CViewDropGuides::OnDropMakeVectorPattern() {
    RunDropCommand(m_view, kIdVectorPattern, kNameMainPattern,
                   [this](const CObjectPosArray& sel, const ObjectPos& target, POINT) {
                       AddSelectionAsPattern(sel, target);
                   });
}

// The bitmap entry makes the same vector pattern: a bitmap pattern cannot be
// made from drawing objects.
void CViewDropGuides::OnDropMakeBitmapPattern() {
    RunDropCommand(m_view, kIdBitmapPattern, kNameMainPattern,
                   [this](const CObjectPosArray& sel, const ObjectPos& target, POINT) {
                       AddSelectionAsPattern(sel, target);
                   });
}

void CViewDropGuides::OnDropMakeTwillBoundary() {
    RunDropCommand(m_view, kIdTwillBoundary, kNameTwillBoundary,
                   [this](const CObjectPosArray& sel, const ObjectPos& target, POINT v) {
                       AddSelectionAsTextureBoundaries(sel, target, kTypeSlantTexture, v);
                   });
}

void CViewDropGuides::OnDropMakePatternBoundary() {
    RunDropCommand(m_view, kIdPatternBoundary, kNamePatternBoundary,
                   [this](const CObjectPosArray& sel, const ObjectPos& target, POINT v) {
                       AddSelectionAsTextureBoundaries(sel, target, kTypeVectorPattern, v);
                   });
}
