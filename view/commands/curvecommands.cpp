// The commands that reshape one vector object: further offset curves from
// an offset curve, the split of a many-part object, two rails from a single
// outline guide, the conversion of a shape into a composite or an offset
// curve, and the division of a curve.
#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "document/undoscope.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/commandid.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "objects/curves/arc3.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "platform/win/cmdtarget.h"
#include "shell/mainframe.h"
#include "ui/dialogs/convertdlgs.h"
#include "ui/dialogs/edcurvedlgs.h"
#include "view/commands/curvecommands.h"

namespace {

// Changes the current vector object, or adds offset copies beside it, with each document change
// made inside an UndoStepScope. The handlers first require one selected object or a current one,
// then ask for values where a dialog is needed and build the new objects outside the document. The
// scope opens after that, so a cancelled dialog or a failed construction ends without one. Both
// shape conversions finish in ReplaceCurrentByCurve, which takes ownership of the replacement; the
// division passes its result to the document through a one-element array and deletes what is left
// there.
constexpr int kInsertStep = 1001;
// Shared by the split, the two-rail conversion and the division; the command id tells them apart.
constexpr int kSplitStep = 1303;
constexpr int kCompositeStep = 1501;
constexpr int kOffsetStep = 1503;
constexpr UINT kIdExpandOffsetCurve = 5081;
constexpr UINT kIdSplitObject = 5013;
constexpr UINT kIdTwoRails = 5077;
constexpr UINT kIdCompositeCurve = 5000;
constexpr UINT kIdOffsetCurve = 5001;
constexpr UINT kIdDivideCurve = 5003;
// Undo names with a text of their own. The expansion and the division load theirs under the
// command id instead, with 1 as the second argument.
constexpr UINT kNameSplit = 3762;
constexpr UINT kNameComposite = 3765;
constexpr UINT kNameOffset = 3766;
constexpr UINT kNameTwoRails = 4278;

// The pieces of a divided polyline or three-point arc joined into the first
// one; the others are deleted. The group is emptied and left to the caller.
CObject* JoinPieces(CGroup& pieces) {
    // The checks come before the first change, so a nullptr result means the group still holds its
    // pieces and the caller can use it as it is.
    if (pieces.m_members.GetCount() < 2) return nullptr;
    CObject* first = pieces.m_members.GetHead();
    const ObjectType type = ObjectTypeOf(first);
    if (type != ObjectType::PolyLine && type != ObjectType::Arc3) return nullptr;
    for (POSITION p = pieces.m_members.GetHeadPosition(); p;)
        if (ObjectTypeOf(pieces.m_members.GetNext(p)) != type) return nullptr;
    auto* head = static_cast<CCurve*>(first);
    // The first piece leaves the list because it outlives the group, which the caller deletes
    // after a successful join.
    pieces.m_members.RemoveHead();
    while (!pieces.m_members.IsEmpty()) {
        auto* piece = static_cast<CCurve*>(pieces.m_members.RemoveHead());
        for (POSITION p = piece->m_nodes.GetHeadPosition(); p;) {
            const CurveNode& n = piece->m_nodes.GetNext(p);
            // A polyline piece starts on the division point the previous one
            // ends on: that point is kept once.
            if (type == ObjectType::PolyLine && !head->m_nodes.IsEmpty()) {
                // The comparison is exact and made against the current tail. Pieces (0,0) (5,0)
                // and (5,0) (10,0) become (0,0) (5,0) (10,0). Arc pieces skip this test and keep
                // every node, the shared point included.
                const CurveNode& last = head->m_nodes.GetTail();
                if (last.x == n.x && last.y == n.y) continue;
            }
            head->m_nodes.AddTail(n);
        }
        piece->m_nodes.RemoveAll();
        delete piece;
    }
    // The rebuild runs once, after the last node has been added, through the call that belongs to
    // the concrete type.
    if (type == ObjectType::PolyLine)
        static_cast<CPolyLine*>(head)->ResetNodes();
    else
        static_cast<CArc3*>(head)->RebuildNodes();
    return head;
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewCurveCommands, CCmdTarget)
    ON_COMMAND(CommandId::ExpandOffsetCurve, &CViewCurveCommands::OnExpandOffsetCurve)
    ON_COMMAND(CommandId::SplitObject, &CViewCurveCommands::OnSplitObject)
    ON_COMMAND(CommandId::ConvertToTwoRails, &CViewCurveCommands::OnConvertToTwoRails)
    ON_COMMAND(CommandId::ConvertToCompositeCurve, &CViewCurveCommands::OnConvertToCompositeCurve)
    ON_COMMAND(CommandId::ConvertToOffsetCurve, &CViewCurveCommands::OnConvertToOffsetCurve)
    ON_COMMAND(CommandId::DivideCurve, &CViewCurveCommands::OnDivideCurve)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToCompositeCurve, &CViewCurveCommands::OnUpdateOneSelectedOrCurrent)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToOffsetCurve, &CViewCurveCommands::OnUpdateOneSelectedOrCurrent)
    ON_UPDATE_COMMAND_UI(CommandId::DivideCurve, &CViewCurveCommands::OnUpdateOneSelectedOrCurrent)
END_MESSAGE_MAP()

int CViewCurveCommands::HasOneCurveCommandObject() const {
    // Two or more selected objects count just when there is also a current object. The handlers
    // then work on the document's current object.
    return m_view.m_nSelCount == 1 || m_view.HasCurrentObject() ? 1 : 0;
}

void CViewCurveCommands::OnUpdateOneSelectedOrCurrent(CCmdUI* pCmdUI) { pCmdUI->Enable(HasOneCurveCommandObject()); }

void CViewCurveCommands::RefreshNodeEditDialogAfterReplace() {
    if (CMainFrame* frame = GetMainFrame()) frame->ShowNodeEditDialog(nullptr, nullptr, 1, 0);
}

// ---------------------------------------------------------------- offset curves

void CViewCurveCommands::OnExpandOffsetCurve() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !HasOneCurveCommandObject()) return;
    CObject* current = doc->GetCurrentObject();
    // The type test is what makes the static_cast below valid.
    if (ObjectTypeOf(current) != ObjectType::EdCurve) return;
    auto* source = static_cast<CEdCurve*>(current);
    ObjectPos pos;
    doc->GetCurrentPos(pos);
    CLayer* layer = pos.layer ? doc->GetLayerAt(pos.layer) : nullptr;
    // The layer is tested before the dialog opens, so nobody enters values for a layer that cannot
    // take the copies.
    if (!layer || !layer->IsVisibleAndEditable()) return;

    CProfileAccess profile;
    CExpandEdCurveDlg dlg(profile, &m_view);
    // The dialog starts from the side mode and both widths of the source curve.
    dlg.m_nSideMode = source->m_nSideMode;
    dlg.m_dCurrentWidth1 = source->m_dWidth1;
    dlg.m_dCurrentWidth2 = source->m_dWidth2;
    if (dlg.DoModal() != IDOK) return;
    std::vector<std::unique_ptr<CEdCurve>> copies = MakeExpansionCopies(*source, dlg, nullptr);
    if (copies.empty()) return;

    StitchCursorState cursor;
    // The stitch cursor state is saved before the first insertion, so the undo record holds the
    // state from before the change.
    m_view.m_cursor.SaveState(cursor);
    {
        // The inner block closes the undo step before the view is redrawn.
        UndoStepScope scope(*doc, kInsertStep, kIdExpandOffsetCurve, LoadResString(kIdExpandOffsetCurve, 1));
        POSITION after = pos.object;
        POSITION first = nullptr;
        for (std::unique_ptr<CEdCurve>& copy : copies) {
            CEdCurve* curve = copy.release();
            // The insertion point moves on with each copy, so copies 1, 2 and 3 stand after the
            // source in that order. Inserting after the source each time would reverse them and
            // leave first pointing at the last of the run.
            after = layer->m_objects.InsertAfter(after, curve);
            if (!first) first = after;
            RECT rect{};
            GetObjectRect(curve, rect);
            // The layer bounds grow first, because the design rectangle is then extended by those
            // bounds.
            layer->UniteRect(rect);
            doc->UniteDesignRect(layer->m_header.bounds);
        }
        // The copies stand together after the source: one record takes
        // them all, so that one undo removes every copy.
        doc->RecordUndoForRun(ObjectPos{pos.layer, first}, static_cast<int>(copies.size()), cursor, 0, nullptr);
    }
    m_view.Invalidate();
    m_view.Status().UpdateLayerInfoPane();
}

void CViewCurveCommands::OnSplitObject() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !HasOneCurveCommandObject()) return;
    // The scope lasts to the end of the handler, so the whole separation falls into one undo step.
    UndoStepScope scope(*doc, kSplitStep, kIdSplitObject, LoadResString(kNameSplit, 0));
    doc->SeparateCurrentObject();
}

void CViewCurveCommands::OnConvertToTwoRails() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !HasOneCurveCommandObject()) return;
    UndoStepScope scope(*doc, kSplitStep, kIdTwoRails, LoadResString(kNameTwoRails, 0));
    doc->ConvertToTwoRailInput();
}

// ---------------------------------------------------------------- conversions

int CViewCurveCommands::ReplaceCurrentByCurve(CObject* replacement, int type, UINT command, UINT name) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Ownership is taken at once, so the replacement is freed on each early return, also when
    // there is no document.
    std::unique_ptr<CObject> owned(replacement);
    if (!doc || !owned) return 0;
    int done = 0;
    {
        UndoStepScope scope(*doc, type, command, LoadResString(name, 0));
        // The document gets a plain pointer while owned still holds the object. After success it
        // belongs to the document and must be released below, or it would be deleted twice; after
        // a failure owned deletes it.
        done = doc->ReplaceCurrentInPlace(owned.get());
    }
    if (!done) return 0;
    owned.release();
    // The node-edit dialog is refreshed after the undo step has closed, and only when the object
    // was really replaced.
    RefreshNodeEditDialogAfterReplace();
    return 1;
}

void CViewCurveCommands::OnConvertToCompositeCurve() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !HasOneCurveCommandObject()) return;
    // A plain curve has no outline conversion: it is a composite curve already.
    CCurve* outline = GetClosedOutline(doc->GetCurrentObject());
    if (!outline) return;
    // The outline is handed over here and must not be used or deleted afterwards, whatever the
    // result.
    ReplaceCurrentByCurve(outline, kCompositeStep, kIdCompositeCurve, kNameComposite);
}

void CViewCurveCommands::OnConvertToOffsetCurve() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !HasOneCurveCommandObject()) return;
    const CObject* current = doc->GetCurrentObject();
    // An offset curve is left alone, as it already has the target type.
    if (!current || ObjectTypeOf(current) == ObjectType::EdCurve) return;
    // A plain curve has no outline conversion, so it is copied; other types go through
    // GetClosedOutline. In both cases the work is done on a separate object that is freed on
    // return.
    std::unique_ptr<CCurve> outline(ObjectTypeOf(current) == ObjectType::Curve
                                        ? CCurve::CreateCopy(static_cast<const CCurve*>(current))
                                        : GetClosedOutline(current));
    if (!outline) return;
    // Node and object selection marks are cleared on the outline before the offset curve is built
    // from it.
    CPolygon::DeselectAllNodes(outline.get(), TRUE);
    outline->SetSelected(FALSE);
    // The new curve takes its parameters from the default offset curve of the view's parameter
    // set. When that is absent or of another type, the cast gives null and a default-constructed
    // curve stands in.
    const auto* params =
        dynamic_cast<const CEdCurve*>(GetObjectParamsIf(&m_view).GetDefaultObject(CEdCurve::kTypeCode));
    const CEdCurve fallback;
    auto* curve = new CEdCurve(*outline, params ? *params : fallback);
    outline.reset();
    ReplaceCurrentByCurve(curve, kOffsetStep, kIdOffsetCurve, kNameOffset);
}

// ---------------------------------------------------------------- division

void CViewCurveCommands::OnDivideCurve() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !HasOneCurveCommandObject()) return;
    CProfileAccess profile;
    CDivideCurveDlg dlg(profile, &m_view);
    if (dlg.DoModal() != IDOK) return;
    const double value = dlg.m_dResult;
    // Written as a negation so that a NaN is rejected too, along with zero and negative values. A
    // value of 1 would leave the curve undivided.
    if (!(value > 0.0) || value == 1.0) return;
    // The division makes a separate result before the undo step opens, so a null result ends the
    // command with the document unchanged.
    CObject* result = DivideObject(doc->GetCurrentObject(), value);
    if (!result) return;
    if (dlg.m_bLink && ObjectTypeOf(result) == ObjectType::Group) {
        // Joining works for groups made up wholly of polylines or wholly of three-point arcs. For
        // other groups it returns null and the group itself remains the result.
        if (CObject* joined = JoinPieces(*static_cast<CGroup*>(result))) {
            // The group has been emptied by the join, so its deletion does not touch the joined
            // curve.
            delete result;
            result = joined;
        }
    }
    // The array lets ReplaceCurrentByResult change the pointer as well as read it.
    CObject* holder[1] = {result};
    {
        UndoStepScope scope(*doc, kSplitStep, kIdDivideCurve, LoadResString(kIdDivideCurve, 1));
        doc->ReplaceCurrentByResult(holder);
    }
    // Whatever pointer the call left in the array is deleted here, after the undo step has closed;
    // a null pointer makes this a no-op. The result must therefore not be deleted through the
    // result variable.
    delete holder[0];
}
