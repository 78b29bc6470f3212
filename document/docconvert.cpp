// Stitch-type conversion: the current object, or several selected objects,
// become one new stitch object of a chosen type at the place of what they
// replaced, as one undo step. An outline becomes the new object's guide; a
// stitch object hands its guides, link line, colour and stitches over
// through the conversion table of the stitch classes.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "geometry/distance.h"
#include "lettering/text.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/stitchfill.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"

namespace {

constexpr int kConvertStep = 1500;
constexpr int kFillStitchStep = 1400;
constexpr int kEntryAndExit = 27;
constexpr int kTapeType = 600;
constexpr double kMmPerUnit = 0.01;
constexpr UINT kIdNoEdgeOutline = 6170;

// How a text outline is prepared by the member.
enum class TextRule { Plain, Run, Satin, Tatami };

// What a member adds to a new object built around outlines.
struct Additions {
    int gatedEntry = 0;       // entry and exit points when the option is on
    int gatedCross = 0;       // cross lines when the option is on
    int entryFromRect = 0;    // entry and exit points always, from the rectangle
    int directionLine = 0;    // the fill's direction line always, from the rectangle
    int texture = 0;          // the set's twill texture for the type
    int motif = 0;            // the current motif
    int referenceLine = 0;    // step and spacing from the motif's reference line
    TextRule text = TextRule::Plain;
};

struct Spec {
    CObject* defaultObj = nullptr;
    int target = 0;
    const RECT* rect = nullptr;
    Additions add;
    bool tape = false;
    bool edgeSatin = false;
};

Additions GatedBoth() {
    Additions a;
    a.gatedEntry = a.gatedCross = 1;
    return a;
}

// The several-object forms gather every object as an outline; the rail
// forms take exactly two.
struct Sources {
    CObjectPosList pairs;
    CObList objects;  // taken out of their layers, in array order
    CLayer* lastLayer = nullptr;
    POSITION lastNext = nullptr;
    POSITION lastLayerPos = nullptr;
};

CStitchRun* AsRun(CObject* obj) { return dynamic_cast<CStitchRun*>(obj); }

void AddOutline(CObject* n, CObject* outline) {
    if (!AddGuideToStitchObject(n, outline, kRoleOutline, nullptr, nullptr, 0)) AsRun(n)->AddGuide(outline, kRoleOutline);
}

CText* AsText(CObject* obj) { return ObjectTypeOf(obj) == ObjectType::Text ? static_cast<CText*>(obj) : nullptr; }

void RelinkText(CText* text, int x1, int y1, int x2, int y2) {
    text->SetLinkLine(1, 0);
    text->LinkChars(x1, y1, x2, y2, 1);
}

void AddReferenceLine(CObject* n) {
    auto* dup = dynamic_cast<CDupFill*>(n);
    const CMotif* motif = GetCurMotifClip();
    if (!dup || !motif) return;
    // The copy-fill words hold the reference line: x1, y1, x2, y2.
    int* line = dup->m_params.words;
    line[0] = motif->m_refStart.x;
    line[1] = motif->m_refStart.y;
    line[2] = motif->m_refEnd.x;
    line[3] = motif->m_refEnd.y;
    const double mm = PointToPointDistance(motif->m_refStart, motif->m_refEnd) * kMmPerUnit;
    dup->m_params.step = mm;
    dup->m_params.spacing = mm;
}

void AddMemberGuides(CDrawingDoc& doc, CObject* n, const Additions& a, const RECT* rect) {
    CStitchRun* run = AsRun(n);
    if (!run) return;
    const ObjectType type = ObjectTypeOf(n);
    if (a.entryFromRect || (a.gatedEntry && g_embroiderySysParams.bSatinEntryPt))
        run->CreateEntryExitPoints(kEntryAndExit, 0, a.entryFromRect ? rect : nullptr, 1);
    if (a.directionLine || (a.gatedCross && g_embroiderySysParams.bCreateDefaultDirection))
        run->CreateDefaultCrossLines(0, a.directionLine ? rect : nullptr);
    if (a.texture) AddTwillTexture(n, ToTypeCode(type), GetObjectParamsIf(doc.GetFirstDrawingView()));
    if (a.motif) AddCurrentMotifPattern(n);
    if (a.referenceLine) AddReferenceLine(n);
}

// The outline handed to the member: a text is prepared as the member asks.
void TakeOutline(CDrawingDoc& doc, CObject* n, CObject* outline, const Spec& s) {
    CText* text = AsText(outline);
    if (text && s.add.text == TextRule::Satin) {
        text->PrepareForSatin();
        AddOutline(n, outline);
        return;
    }
    AddOutline(n, outline);
    if (text && s.add.text == TextRule::Run) {
        text->SetStitchMode(0, 1, nullptr);
        const RECT r = text->UpdateBounds(0);
        RelinkText(text, r.left, r.top, r.right, r.bottom);
        return;
    }
    AddMemberGuides(doc, n, s.add, s.rect);
    if (text && s.add.text == TextRule::Tatami) {
        text->SetStitchMode(0, 1, nullptr);
        CStitchRun* run = AsRun(n);
        POINT in{}, out{}, unused{};
        if (run->GetGuideOfRole(kRoleEntryPoint) && run->GetGuideOfRole(kRoleExitPoint) &&
            GetObjectEndPoints(run->GetGuideOfRole(kRoleEntryPoint), &in, &unused) &&
            GetObjectEndPoints(run->GetGuideOfRole(kRoleExitPoint), &out, &unused))
            RelinkText(text, in.x, in.y, out.x, out.y);
    }
}

void SetNewColour(CObject* n) {
    int index = 0;
    GetCurrentColorIndex(index);
    if (CStitch* stitch = GetObjectStitch(n)) stitch->SetLeadingAttr(index);
}

void Generate(CObject* n, bool tape) {
    if (tape) {
        static_cast<CTape*>(n)->UpdateBounds(1);
        return;
    }
    RECT rect{};
    GenerateObjectStitches(n, &rect);
}

// Takes the object out and clears its node selection and selected flag;
// the node that followed it is kept for putting the result in its place.
POSITION TakeOut(CLayer* layer, POSITION node, CObject* obj) {
    POSITION next = node;
    layer->m_objects.GetNext(next);
    layer->m_objects.RemoveAt(node);
    ClearObjectNodeSelection(obj, 1);
    SelectDrawObject(obj, 0, nullptr);
    return next;
}

void PutBack(CLayer* layer, POSITION next, CObject* obj) {
    if (next) layer->m_objects.InsertBefore(next, obj);
    else layer->m_objects.AddTail(obj);
}

// With a record the source goes into it and its clone is used instead.
CObject* CloneIntoRecord(CUndoRecord* record, CObject* source) {
    if (!record) return source;
    CObject* clone = CloneObject(source);
    if (!clone) return source;
    record->m_objects.AddTail(source);
    return clone;
}

void ReleaseSource(CUndoRecord* record, CObject* source) {
    if (!record) {
        delete source;
        return;
    }
    SetObjectSelectEdit(source, 1, 0, 1, 0, nullptr);
    ClearGroupOrStitchPointSelection(source);
    record->m_objects.AddTail(source);
}

// The edge satin of an outline; null when the outline has no closed form.
// The outline is used up when a satin results.
CObject* MakeEdgeSatin(CObject* outline, const CObject* defaultObj) {
    const auto& templ = *static_cast<const CEdgeSat*>(defaultObj);
    const ObjectType type = ObjectTypeOf(outline);
    if (type == ObjectType::Curve) {
        auto* n = new CEdgeSat(*static_cast<CCurve*>(outline), templ, 0);
        delete outline;
        return n;
    }
    if (type == ObjectType::Text) return new CEdgeSat(static_cast<CText*>(outline), templ, 0);
    CCurve* closed = GetClosedOutline(outline);
    if (!closed) return nullptr;
    delete outline;
    auto* n = new CEdgeSat(*closed, templ, 0);
    delete closed;
    return n;
}

void ShowNoEdgeOutline() { AfxMessageBox(LoadResString(kIdNoEdgeOutline, 0), MB_OK | MB_ICONWARNING); }

// The record gets the new object's pair and is pushed; the extents follow.
void Finish(CDrawingDoc& doc, CUndoRecord* record, const ObjectPos& out, const StitchCursorState& cursor) {
    if (record) {
        ObjectIndexPair pair{};
        if (doc.PosToIndices(out, pair, 1)) record->m_posAfter.AddTail(pair);
        doc.PushReplaceRecord(record, cursor);
    }
    doc.RecalcExtent(nullptr, 1, 1);
}

POSITION Place(CDrawingDoc& doc, CLayer* layer, POSITION layerPos, POSITION next, CObject* n, ObjectPos& out) {
    const POSITION at = next ? layer->m_objects.InsertBefore(next, n) : layer->m_objects.AddTail(n);
    doc.m_curPos = ObjectPos{layerPos, at};
    out = doc.m_curPos;
    return at;
}

// A source that is no outline must be a stitch object the target type can
// be made from: a picture, group, embedded object or tape would otherwise be
// replaced by an empty stitch object.
bool MayBecome(CObject* source, int target) {
    if (!dynamic_cast<CStitchRun*>(source)) return false;
    return (GetConvertibleStitchTypes(source, GetCurMotifClip() ? 1 : 0) & GetStitchTypeBit(target)) != 0;
}

CObject* ConvertCurrent(CDrawingDoc& doc, const Spec& s, ObjectPos& out) {
    CDrawingView* view = doc.GetFirstDrawingView();
    if (!view || (s.add.motif && !GetCurMotifClip())) return nullptr;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    ObjectIndexPair pair{};
    if (!doc.PosToIndices(doc.m_curPos, pair, 1)) return nullptr;
    out = ObjectPos();
    CObject* source = doc.GetCurrentObject();
    if (!source) return nullptr;
    const int category = GetObjectCategory(ObjectTypeOf(source));
    if (s.tape && category == 0) return nullptr;
    if (category != 0 && !MayBecome(source, s.target)) return nullptr;
    CObject* n = nullptr;
    if (!s.edgeSatin || category != 0) {
        n = s.tape ? new CTape : (s.defaultObj ? NewObjectOfSameType(s.defaultObj) : nullptr);
        if (!n) return nullptr;
    } else if (!s.defaultObj) {
        return nullptr;
    }
    const POSITION layerPos = doc.m_curPos.layer;
    CLayer* layer = doc.GetLayerAt(layerPos);
    const POSITION next = TakeOut(layer, doc.m_curPos.object, source);
    CUndoRecord* record = doc.m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
    if (record) record->m_posBefore.AddTail(pair);
    if (category != 0) {
        ConvertStitchObject(source, n, 1);
        if (CStitch* stitch = GetObjectStitch(source); stitch && stitch->HasSelection())
            view->m_cursor.ClearCurrentPosition();
        ReleaseSource(record, source);
    } else {
        if (record && doc.m_nUndoType == kConvertStep) doc.m_nUndoType = kFillStitchStep;
        CObject* original = source;
        source = CloneIntoRecord(record, source);
        if (s.edgeSatin) {
            n = MakeEdgeSatin(source, s.defaultObj);
            if (!n) {
                ShowNoEdgeOutline();
                if (source != original) {
                    record->m_objects.RemoveTail();
                    delete source;
                }
                delete record;
                view->Selection().ClearSelectionOrCurrent();
                PutBack(layer, next, original);
                return nullptr;
            }
        } else {
            TakeOutline(doc, n, source, s);
        }
        SetNewColour(n);
    }
    Generate(n, s.tape);
    Place(doc, layer, layerPos, next, n, out);
    Finish(doc, record, out, cursor);
    return n;
}

// The several-object and rail forms: every object becomes an outline of
// one new object at the place of the last.
CObject* ConvertSeveral(CDrawingDoc& doc, const CObjectPosArray& positions, const Spec& s, ObjectPos& out) {
    CDrawingView* view = doc.GetFirstDrawingView();
    if (!view || (s.add.motif && !GetCurMotifClip()) || positions.IsEmpty()) return nullptr;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CObjectPosList pairs;
    doc.PosArrayToIndexList(positions, pairs, 1);
    if (pairs.GetCount() < positions.GetSize()) return nullptr;
    out = ObjectPos();
    for (int i = 0; i < positions.GetSize(); ++i)
        if (GetObjectCategory(ObjectTypeOf(doc.GetObjectAtPos(positions[i]))) != 0) return nullptr;
    CObject* n = s.defaultObj ? NewObjectOfSameType(s.defaultObj) : nullptr;
    if (!n) return nullptr;
    CUndoRecord* record = nullptr;
    if (doc.m_bUndoRecording) {
        record = new CUndoRecord(view->Editing().m_nUndoDone);
        for (POSITION p = pairs.GetHeadPosition(); p;) record->m_posBefore.AddTail(pairs.GetNext(p));
        doc.m_nUndoType = kFillStitchStep;
    }
    CLayer* layer = nullptr;
    POSITION layerPos = nullptr;
    POSITION next = nullptr;
    CObList outlines;
    // All are taken out first: the positions name list nodes, which stay
    // valid while their neighbours leave.
    for (int i = 0; i < positions.GetSize(); ++i) {
        const ObjectPos& pos = positions[i];
        CObject* obj = doc.GetObjectAtPos(pos);
        layerPos = pos.layer;
        layer = doc.GetLayerAt(layerPos);
        next = TakeOut(layer, pos.object, obj);
        outlines.AddTail(CloneIntoRecord(record, obj));
    }
    while (!outlines.IsEmpty()) AddOutline(n, outlines.RemoveHead());
    AddMemberGuides(doc, n, s.add, s.rect);
    SetNewColour(n);
    Generate(n, false);
    Place(doc, layer, layerPos, next, n, out);
    Finish(doc, record, out, cursor);
    return n;
}

bool IsGenericTarget(int type, bool rails) {
    if ((type >= 203 && type <= 208) || (type >= 213 && type <= 218) || type == 223) return true;
    return type == 221 && !rails;
}

Additions GenericAdditions(int type) {
    Additions a = type == 208 ? Additions{} : GatedBoth();
    a.texture = type == 207 || type == 208;
    return a;
}

Additions TatamiAdditions() {
    Additions a;
    a.entryFromRect = a.directionLine = a.texture = 1;
    a.text = TextRule::Tatami;
    return a;
}

Additions MotifFillAdditions() {
    Additions a;
    a.entryFromRect = a.motif = 1;
    return a;
}

}  // namespace

CObject* CDrawingDoc::ConvertToManual(CObject* defaultObj, ObjectPos& out) {
    return ConvertCurrent(*this, Spec{defaultObj, 200, nullptr, {}, false, false}, out);
}

CObject* CDrawingDoc::ConvertToRun(CObject* defaultObj, ObjectPos& out) {
    Additions a;
    a.text = TextRule::Run;
    return ConvertCurrent(*this, Spec{defaultObj, 201, nullptr, a, false, false}, out);
}

CObject* CDrawingDoc::ConvertToAstroid(CObject* defaultObj, ObjectPos& out) {
    return ConvertCurrent(*this, Spec{defaultObj, 219, nullptr, {}, false, false}, out);
}

CObject* CDrawingDoc::ConvertToSatin(CObject* defaultObj, const RECT* /*rect*/, ObjectPos& out) {
    Additions a = GatedBoth();
    a.text = TextRule::Satin;
    return ConvertCurrent(*this, Spec{defaultObj, 202, nullptr, a, false, false}, out);
}

CObject* CDrawingDoc::ConvertRailsToSatin(const CObjectPosArray& positions, const RECT* /*rect*/, CObject* defaultObj,
                                          ObjectPos& out) {
    if (positions.GetSize() != 2) return nullptr;
    return ConvertSeveral(*this, positions, Spec{defaultObj, 202, nullptr, GatedBoth(), false, false}, out);
}

CObject* CDrawingDoc::ConvertToStitchType(int type, const RECT* /*rect*/, ObjectPos& out) {
    if (!IsGenericTarget(type, false)) return nullptr;
    CObject* defaultObj = GetObjectParamsIf(GetFirstDrawingView()).GetDefaultObject(type);
    return ConvertCurrent(*this, Spec{defaultObj, type, nullptr, GenericAdditions(type), false, false}, out);
}

CObject* CDrawingDoc::ConvertRailsToStitchType(const CObjectPosArray& positions, const RECT* /*rect*/, int type,
                                               ObjectPos& out) {
    if (positions.GetSize() != 2 || !IsGenericTarget(type, true)) return nullptr;
    CObject* defaultObj = GetObjectParamsIf(GetFirstDrawingView()).GetDefaultObject(type);
    return ConvertSeveral(*this, positions, Spec{defaultObj, type, nullptr, GenericAdditions(type), false, false}, out);
}

CObject* CDrawingDoc::ConvertToTatami(CObject* defaultObj, const RECT* rect, ObjectPos& out) {
    return ConvertCurrent(*this, Spec{defaultObj, 209, rect, TatamiAdditions(), false, false}, out);
}

CObject* CDrawingDoc::ConvertOutlinesToTatami(const CObjectPosArray& positions, const RECT* rect, CObject* defaultObj,
                                              ObjectPos& out) {
    return ConvertSeveral(*this, positions, Spec{defaultObj, 209, rect, TatamiAdditions(), false, false}, out);
}

CObject* CDrawingDoc::ConvertToCopyFill(CObject* defaultObj, ObjectPos& out) {
    Additions a;
    a.motif = a.referenceLine = 1;
    return ConvertCurrent(*this, Spec{defaultObj, 210, nullptr, a, false, false}, out);
}

CObject* CDrawingDoc::ConvertToMotifFill(CObject* defaultObj, const RECT* rect, ObjectPos& out) {
    return ConvertCurrent(*this, Spec{defaultObj, 211, rect, MotifFillAdditions(), false, false}, out);
}

CObject* CDrawingDoc::ConvertOutlinesToMotifFill(const CObjectPosArray& positions, const RECT* rect,
                                                 CObject* defaultObj, ObjectPos& out) {
    return ConvertSeveral(*this, positions, Spec{defaultObj, 211, rect, MotifFillAdditions(), false, false}, out);
}

CObject* CDrawingDoc::ConvertToEdgeSatin(CObject* defaultObj, const RECT* /*rect*/, ObjectPos& out) {
    return ConvertCurrent(*this, Spec{defaultObj, 212, nullptr, {}, false, true}, out);
}

CObject* CDrawingDoc::ConvertToTape(ObjectPos& out) {
    return ConvertCurrent(*this, Spec{nullptr, kTapeType, nullptr, {}, true, false}, out);
}
