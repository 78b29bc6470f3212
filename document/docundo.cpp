// The document's undo recording: the recording context of a command, the
// names of the steps, and the entry points that fill a record and push it
// onto the first drawing view's undo list.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/drawingview.h"

namespace {

// Builds undo records and appends them to the undo list of the first drawing view, labelled from
// the recording context kept in the document. A command sets that context first, then calls either
// a method that builds the record from positions or one that takes a record the caller has filled.
// Both routes end in Push, which stamps the type, command, name and level. While recording is off
// or there is no view, these methods return 0 and record nothing. An accepted record belongs to
// the undo list; a prepared one that is refused is deleted.
constexpr int kLevelLayer = 1;
constexpr int kLevelObject = 2;
constexpr int kNameLayer = 0;   // object level of a layer step's name
constexpr int kNameObject = 1;  // object level of an object step's name
constexpr UINT kIdLayerWord = 3721;
constexpr UINT kIdUnknown = 3958;
constexpr UINT kIdSplitByColour = 32914;

struct StepName {
    int type;
    UINT id;
};
// Pairs of step type and string resource id. The lookup takes the first match, so a second entry
// for the same type would have no effect.
constexpr StepName kStepNames[] = {
    {1, 3940},    {2, 3941},    {3, 3942},    {4, 3943},    {5, 3691},    {6, 4172},    {200, 3944},
    {300, 3945},  {400, 3946},  {401, 3947},  {402, 3948},  {403, 3949},  {404, 3950},  {405, 3951},
    {1000, 3938}, {1001, 3758}, {1002, 3757}, {1003, 3939}, {1004, 3953}, {1100, 3783}, {1101, 3782},
    {1200, 3784}, {1201, 3763}, {1202, 3764}, {1300, 3887}, {1301, 3769}, {1302, 3952}, {1303, 3762},
    {1304, 3772}, {1305, 3956}, {1400, 3770}, {1401, 3954}, {1402, 3955}, {1500, 3771}, {1501, 3765},
    {1503, 3766}, {1600, 3957}, {1601, kIdSplitByColour},
};

// The result 0 means that the type is not in the table, and GetUndoStepName then shows the
// kIdUnknown text. No entry may therefore use 0 as its id.
UINT StepNameId(int type) {
    for (const StepName& s : kStepNames)
        if (s.type == type) return s.id;
    return 0;
}

// Steps of these four types show their bare name, even when a layer or an object is passed for the
// suffix.
bool HasSuffix(int type) { return type != 2 && type != 405 && type != 1600 && type != 1601; }

// Kind 1 also records the place after the changed run; kinds 2 and 3 with
// an extra object the places before and after it and the extra object.
enum { kKindFollowing = 1, kKindAround = 2, kKindAroundToo = 3 };

}  // namespace

// ---- context ----

int CDrawingDoc::SetUndoContext(int recording, int type, int command) {
    // Just the recording flag is handed back. A caller that must also put back the type, command
    // and name has to call GetUndoContext before this, because all four are overwritten here.
    const int previous = m_bUndoRecording;
    m_bUndoRecording = recording;
    m_nUndoType = type;
    m_nUndoCommand = command;
    // A custom name left over from an earlier command would take precedence over the new type in
    // GetUndoStepName.
    m_strUndoName.Empty();
    return previous;
}

void CDrawingDoc::GetUndoContext(UndoContext& out) const {
    out.recording = m_bUndoRecording;
    out.type = m_nUndoType;
    out.command = m_nUndoCommand;
    out.name = m_strUndoName;
}

// Puts the custom name back too, which SetUndoContext would clear.
void CDrawingDoc::RestoreUndoContext(const UndoContext& c) {
    m_bUndoRecording = c.recording;
    m_nUndoType = c.type;
    m_nUndoCommand = c.command;
    m_strUndoName = c.name;
}

CString CDrawingDoc::GetUndoStepName(int type, int level, const CObject* obj) const {
    // A custom name is used as it stands, without a lookup or a suffix.
    if (!m_strUndoName.IsEmpty()) return m_strUndoName;
    const UINT id = StepNameId(type);
    if (!id) return LoadResString(kIdUnknown, 0);
    CString name = LoadResString(id, 1);
    if (!HasSuffix(type)) return name;
    CString suffix;
    if (level == kNameLayer) {
        const CString layerWord = LoadResString(kIdLayerWord, 0);
        // The downcast gives null for a null object as well as for one that is not a layer, so a
        // step over several layers ends up with just the layer word in brackets. The const_cast is
        // there because the macro returns a non-const pointer; the layer is only read.
        if (const auto* layer = DYNAMIC_DOWNCAST(CLayer, const_cast<CObject*>(obj))) {
            suffix = layerWord + "(" + layer->GetDisplayName() + ")";
        } else {
            suffix = "(" + layerWord + ")";
        }
    } else if (level == kNameObject && obj) {
        // A null object never gets here, so a step on several objects keeps the plain step name
        // with no type after it.
        const ObjectType t = ObjectTypeOf(obj);
        if (t != ObjectType::None) {
            CString typeName;
            suffix = "(" + GetObjectTypeNameString(typeName, ToTypeCode(t)) + ")";
        }
    }
    if (!suffix.IsEmpty()) name += " " + suffix;
    return name;
}

// ---- pushing ----

CDrawingView* CDrawingDoc::RecordingView() const { return m_bUndoRecording ? GetFirstDrawingView() : nullptr; }

CUndoRecord* CDrawingDoc::NewRecord(CDrawingView* view) const {
    // Redo steps go before the count is read, so the record is created with the count as it stands
    // without them. Callers check their arguments first, because from here on the redo steps are
    // lost.
    view->Editing().DropRedoSteps();
    return new CUndoRecord(view->Editing().m_nUndoDone);
}

int CDrawingDoc::Push(CDrawingView* view, CUndoRecord* r, int level, int objectLevel, const CObject* nameObject,
                      const StitchCursorState* cursor) {
    // Records prepared by a caller have not been through NewRecord, so their redo steps are
    // dropped here. A refused record never gets this far and leaves the redo steps in place.
    view->Editing().DropRedoSteps();
    r->m_nNumber = m_nUndoType;
    r->m_nCommand = m_nUndoCommand;
    // The name is made now, from the current context and object, and stored as text; the record
    // does not need nameObject afterwards.
    r->m_strName = GetUndoStepName(m_nUndoType, objectLevel, nameObject);
    r->m_nLevel = level;
    // With a null cursor the record keeps the stitch its maker stored in it.
    if (cursor) r->m_nCursorStitch = cursor->current;
    // The list takes the pointer itself, so the caller must not delete the record after this.
    view->Editing().m_undoList.AddTail(r);
    ++view->Editing().m_nUndoDone;
    view->Editing().UpdateUndoRedoState();
    return 1;
}

// For the run of objects from pos to last: kind 1 adds the place after the
// run; kinds 2 and 3 with an extra object the places before and after it
// and the extra object.
void CDrawingDoc::AppendFollowing(CUndoRecord* r, const ObjectPos& pos, int kind, CObject* extra,
                                  const ObjectPos& last) {
    // The second lookup writes layerIndex again, so pos and last must lie in the same layer.
    // pos.layer must not be null, since GetAt is called on it.
    int layerIndex = -1;
    int firstIndex = -1;
    int lastIndex = -1;
    PosToIndicesChecked(pos, layerIndex, firstIndex);
    PosToIndicesChecked(last, layerIndex, lastIndex);
    const auto* layer = static_cast<const CLayer*>(m_layers.GetAt(pos.layer));
    // An index of -1 means that nothing follows the run. In a layer of 5 objects, a run over 2 and
    // 3 gives 4; a run over 3 and 4 gives 5, which is past the end and becomes -1.
    const int after = lastIndex + 1 < layer->m_objects.GetCount() ? lastIndex + 1 : -1;
    r->m_nKind = kind;
    if (kind == kKindFollowing) {
        r->m_posAfter.AddTail({layerIndex, after});
    } else if ((kind == kKindAround || kind == kKindAroundToo) && extra) {
        // The place before becomes -1 when the run starts at index 0. For a run over 2 and 3 of 5
        // objects, m_posAfter already holds 2, 3 and ends as 1, 2, 3, 4, while m_posBefore gets 1.
        // The head and tail insertions keep the places in ascending order.
        r->m_posBefore.AddTail({layerIndex, firstIndex - 1});
        r->m_posAfter.AddHead({layerIndex, firstIndex - 1});
        r->m_posAfter.AddTail({layerIndex, after});
        r->m_objects.AddTail(extra);
    }
}

int CDrawingDoc::RecordUndoForObject(CObject* obj, const ObjectPos& pos, const StitchCursorState& cursor, int kind,
                                     CObject* extra) {
    CDrawingView* view = RecordingView();
    if (!view) return 0;
    CUndoRecord* r = NewRecord(view);
    int layerIndex = -1;
    int objectIndex = -1;
    PosToIndicesChecked(pos, layerIndex, objectIndex);
    r->m_posAfter.AddTail({layerIndex, objectIndex});
    // Set here as well, because AppendFollowing is skipped when the layer or object position is
    // null.
    r->m_nKind = kind;
    if (pos.layer && pos.object) AppendFollowing(r, pos, kind, extra, pos);
    return Push(view, r, kLevelObject, kNameObject, obj, &cursor);
}

int CDrawingDoc::RecordUndoForRun(const ObjectPos& start, int n, const StitchCursorState& cursor, int kind,
                                  CObject* extra) {
    CDrawingView* view = RecordingView();
    if (!view || n <= 0 || !start.layer || !start.object) return 0;
    CUndoRecord* r = NewRecord(view);
    const auto* layer = static_cast<const CLayer*>(m_layers.GetAt(start.layer));
    int layerIndex = -1;
    int objectIndex = -1;
    PosToIndicesChecked(start, layerIndex, objectIndex);
    ObjectPos last = start;
    POSITION pos = start.object;
    // Stops at the end of the layer, so a run of 5 with 3 objects left records 3 places. last
    // stays on the final object reached, and AppendFollowing needs it to find the place after the
    // run.
    for (int k = 0; k < n && pos; ++k) {
        last.object = pos;
        layer->m_objects.GetNext(pos);
        r->m_posAfter.AddTail({layerIndex, objectIndex + k});
    }
    r->m_nKind = kind;
    AppendFollowing(r, start, kind, extra, last);
    CObject* nameObject = n == 1 ? layer->m_objects.GetAt(start.object) : nullptr;
    return Push(view, r, kLevelObject, kNameObject, nameObject, &cursor);
}

int CDrawingDoc::RecordUndoForRelocation(const CObjectPosList& before, const CObjectPosList& after,
                                         const StitchCursorState& cursor) {
    CDrawingView* view = RecordingView();
    if (!view || before.IsEmpty() || after.IsEmpty()) return 0;
    CUndoRecord* r = NewRecord(view);
    for (POSITION p = before.GetHeadPosition(); p;) r->m_posBefore.AddTail(before.GetNext(p));
    for (POSITION p = after.GetHeadPosition(); p;) r->m_posAfter.AddTail(after.GetNext(p));
    // The name comes from the object now standing at the new place, so the objects must already
    // have been moved when this is called.
    const CObject* nameObject = after.GetCount() == 1 ? GetObjectAt(after.GetHead()) : nullptr;
    return Push(view, r, kLevelObject, kNameObject, nameObject, &cursor);
}

int CDrawingDoc::RecordUndoForPositions(const CObjectPosList& pairs, const StitchCursorState& cursor) {
    CDrawingView* view = RecordingView();
    if (!view || pairs.IsEmpty()) return 0;
    CUndoRecord* r = NewRecord(view);
    for (POSITION p = pairs.GetHeadPosition(); p;) r->m_posAfter.AddTail(pairs.GetNext(p));
    const CObject* nameObject = pairs.GetCount() == 1 ? GetObjectAt(pairs.GetHead()) : nullptr;
    return Push(view, r, kLevelObject, kNameObject, nameObject, &cursor);
}

// ---- layer steps ----

int CDrawingDoc::RecordUndoForNewLayer(CLayer* layer, POSITION pos, const StitchCursorState& cursor, int oldIndex) {
    CDrawingView* view = RecordingView();
    if (!view) return 0;
    CUndoRecord* r = NewRecord(view);
    r->m_posAfter.AddTail({GetLayerIndex(pos), 0});
    r->m_nOldLayer = oldIndex;
    return Push(view, r, kLevelLayer, kNameLayer, layer, &cursor);
}

int CDrawingDoc::RecordUndoForNewLayers(POSITION first, int count, const StitchCursorState& cursor, int oldIndex) {
    CDrawingView* view = RecordingView();
    if (!view || count <= 0) return 0;
    CUndoRecord* r = NewRecord(view);
    const int index = GetLayerIndex(first);
    // The new layers are taken to be consecutive: a first index of 2 and a count of 3 record
    // layers 2, 3 and 4. The object index -1 stands for the layer as a whole.
    for (int k = 0; k < count; ++k) r->m_posAfter.AddTail({index + k, -1});
    r->m_nOldLayer = oldIndex;
    const CObject* nameObject = count == 1 && first ? m_layers.GetAt(first) : nullptr;
    return Push(view, r, kLevelLayer, kNameLayer, nameObject, &cursor);
}

int CDrawingDoc::RecordUndoForLayerMove(int from, int to, const StitchCursorState& cursor, int oldIndex) {
    CDrawingView* view = RecordingView();
    if (!view || from < 0 || to < 0) return 0;
    CUndoRecord* r = NewRecord(view);
    r->m_posBefore.AddTail({from, -1});
    r->m_posAfter.AddTail({to, -1});
    r->m_nOldLayer = oldIndex;
    // Looked up in the current layer order, so the layer has to be at its new index already or the
    // step is named after another one.
    const POSITION at = m_layers.FindIndex(to);
    return Push(view, r, kLevelLayer, kNameLayer, at ? m_layers.GetAt(at) : nullptr, &cursor);
}

int CDrawingDoc::RecordUndoForLayerReplace(CObList& layers, int oldIndex, const StitchCursorState& cursor) {
    CDrawingView* view = RecordingView();
    if (!view || layers.IsEmpty()) return 0;
    // The layers move out of the caller's list into the record, leaving that list empty. On the
    // early return above it is untouched and the layers stay with the caller.
    CUndoRecord* r = NewRecord(view);
    while (!layers.IsEmpty()) r->m_removed.AddTail(layers.RemoveHead());
    r->m_nOldLayer = oldIndex;
    return Push(view, r, kLevelLayer, kNameLayer, nullptr, &cursor);
}

// ---- records prepared by the caller ----

namespace {

// The record is refused (and deleted) unless recording is on, there is a
// view and the condition holds.
CDrawingView* Accept(CDrawingView* view, CUndoRecord*& r, bool condition) {
    // The condition is worked out before this call, which is why the callers test r for null
    // inside it.
    if (view && r && condition) return view;
    delete r;
    // This clears the pointer of the calling push method, not that of its own caller. Code that
    // handed in a record must not touch it after a result of 0.
    r = nullptr;
    return nullptr;
}

// Null for an empty list as well as for several objects, which leaves the name without a
// particular object.
const CObject* OnlyObject(const CObList& list) { return list.GetCount() == 1 ? list.GetHead() : nullptr; }

}  // namespace

int CDrawingDoc::PushDeleteRecord(CUndoRecord* r, const StitchCursorState& cursor) {
    // The name is taken from the objects held in the record, not looked up by place in the design.
    CDrawingView* view = Accept(RecordingView(), r, r && !r->m_posAfter.IsEmpty() && !r->m_objects.IsEmpty());
    if (!view) return 0;
    return Push(view, r, kLevelObject, kNameObject, OnlyObject(r->m_objects), &cursor);
}

int CDrawingDoc::PushGroupRecord(CUndoRecord* r, const StitchCursorState& cursor) {
    // Several places must turn into exactly one: 3 before and 1 after is accepted, 1 before and 1
    // after is refused.
    CDrawingView* view =
        Accept(RecordingView(), r, r && r->m_posBefore.GetCount() > 1 && r->m_posAfter.GetCount() == 1);
    if (!view) return 0;
    return Push(view, r, kLevelObject, kNameObject, nullptr, &cursor);
}

int CDrawingDoc::PushUndoRecord(CUndoRecord* r, const StitchCursorState& cursor) {
    // Places alone are not enough here; the record must also carry groups.
    CDrawingView* view = Accept(RecordingView(), r,
                                r && !r->m_posBefore.IsEmpty() && !r->m_posAfter.IsEmpty() && !r->m_groups.IsEmpty());
    if (!view) return 0;
    return Push(view, r, kLevelObject, kNameObject, nullptr, &cursor);
}

int CDrawingDoc::PushReplaceRecord(CUndoRecord* r, const StitchCursorState& cursor) {
    // Two forms are accepted: one with after places, or one with none but with both before places
    // and objects. A record with before places alone is deleted.
    CDrawingView* view = Accept(
        RecordingView(), r, r && (!r->m_posAfter.IsEmpty() || (!r->m_posBefore.IsEmpty() && !r->m_objects.IsEmpty())));
    if (!view) return 0;
    // The record's own first object is preferred. The design is searched by place only when the
    // record holds no objects.
    const CObject* nameObject = !r->m_objects.IsEmpty() ? r->m_objects.GetHead()
                                : !r->m_posAfter.IsEmpty() ? GetObjectAt(r->m_posAfter.GetHead())
                                                           : nullptr;
    return Push(view, r, kLevelObject, kNameObject, nameObject, &cursor);
}

int CDrawingDoc::PushUndoRecordForObject(CUndoRecord* r, const StitchCursorState& cursor) {
    CDrawingView* view = Accept(RecordingView(), r, r && !r->m_posAfter.IsEmpty());
    if (!view) return 0;
    return Push(view, r, kLevelObject, kNameObject, GetObjectAt(r->m_posAfter.GetHead()), &cursor);
}

int CDrawingDoc::PushUndo(CUndoRecord* r) {
    StitchCursorState own;
    // Push overwrites the record's cursor stitch from the cursor it is given, so the stored value
    // is copied over to survive that. A null record is passed on and refused there.
    if (r) own.current = r->m_nCursorStitch;
    return PushUndoRecordForObject(r, own);
}

int CDrawingDoc::PushPlainRecord(CUndoRecord* r) {
    // The contents are not checked, so even a record that names no places becomes a step. The
    // callers of the other push methods can rely on empty records being dropped; callers of this
    // one cannot.
    CDrawingView* view = Accept(RecordingView(), r, r != nullptr);
    if (!view) return 0;
    return Push(view, r, kLevelObject, kNameObject, nullptr, nullptr);
}

int CDrawingDoc::PushEditRecord(CUndoRecord* r, const StitchCursorState& cursor) {
    CDrawingView* view = Accept(RecordingView(), r,
                                r && !r->m_posBefore.IsEmpty() && !r->m_objects.IsEmpty() && !r->m_posAfter.IsEmpty());
    if (!view) return 0;
    return Push(view, r, kLevelObject, kNameObject, GetObjectAt(r->m_posAfter.GetHead()), &cursor);
}

int CDrawingDoc::PushPositionsRecord(CUndoRecord* r) {
    CDrawingView* view = Accept(RecordingView(), r, r && !r->m_posBefore.IsEmpty() && !r->m_posAfter.IsEmpty());
    if (!view) return 0;
    // No cursor is passed, so the caller must have set the record's cursor stitch beforehand if
    // the step needs one.
    return Push(view, r, kLevelObject, kNameObject, GetObjectAt(r->m_posAfter.GetHead()), nullptr);
}

int CDrawingDoc::PushLayerRecord(CUndoRecord* r, const StitchCursorState& cursor, int oldIndex) {
    CDrawingView* view = Accept(RecordingView(), r, r && !r->m_posAfter.IsEmpty() && !r->m_removed.IsEmpty());
    if (!view) return 0;
    // Written only after acceptance, since a refused record is already deleted at this point.
    r->m_nOldLayer = oldIndex;
    return Push(view, r, kLevelLayer, kNameLayer, OnlyObject(r->m_removed), &cursor);
}
