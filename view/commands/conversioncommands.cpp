// The stitch-type conversion commands: the selected outline (or outlines),
// or the current object, become a stitch object of the chosen type, or a
// stitch object becomes another type or a tape. Each conversion is one undo
// step; the result is selected and the stitch cursor stands on its last
// stitch.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/commandid.h"
#include "foundation/objectcriteria.h"
#include "foundation/restext.h"
#include "lettering/text.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
#include "view/commands/conversioncommands.h"

namespace {

constexpr int kConvertStep = 1500;
// Every conversion of the stitch-type menu is recorded under this command,
// apart from the star and the tape, which record their own.
constexpr int kConvertCommand = 5014;
constexpr int kStarCommand = 5079;
constexpr int kTapeCommand = 5078;
constexpr int kOpConvert = 201;

// Codes under which the default object of a type is looked up in the object parameters. The types
// that go through ConvertToStitchType need no default object here and pass their codes as plain
// numbers in the handlers below.
constexpr int kTypeSatinCode = 202;
constexpr int kTypeTatami = 209;
constexpr int kTypeDupFill = 210;
constexpr int kTypeMotifFill = 211;
constexpr int kTypeEdgeSatin = 212;
constexpr int kTypeStar = 219;

constexpr UINT kIdNoSatinLetters = 3698;
constexpr UINT kIdMissingSatinLetters = 3699;
constexpr UINT kIdContinueAnyway = 3700;
// Command ids that OnConvertToTape sends to the view to turn a current object into a selection.
constexpr UINT kIdPickTool = 32840;
constexpr UINT kIdLineSelectTool = 32936;

// Opens the document's recording context for one conversion and closes it
// on every way out.
class ConversionStep {
public:
    // To be created only after every check and question is done: from here on the document
    // records, and a refusal after this point would already have opened a step.
    ConversionStep(CDrawingDoc& doc, int command) : m_doc(doc) { m_doc.SetUndoContext(1, kConvertStep, command); }
    // Runs at the end of the enclosing block, also on an early return or an exception, so a failed
    // conversion cannot leave the context open for the next command.
    ~ConversionStep() { m_doc.SetUndoContext(0, 0, 0); }
    // A copy would close the same context a second time from its own destructor.
    ConversionStep(const ConversionStep&) = delete;
    ConversionStep& operator=(const ConversionStep&) = delete;

private:
    CDrawingDoc& m_doc;
};

// The text whose characters a satin conversion of the object looks up in
// the satin-letter library: the object itself or its text guide.
CText* LetteringOf(CObject* obj) {
    if (!obj) return nullptr;
    if (ObjectTypeOf(obj) == ObjectType::Text) return static_cast<CText*>(obj);
    // The cast gives null for an object that is no stitch run, so shapes without lettering end in
    // nullptr and the satin conversion skips its library check for them.
    auto* run = dynamic_cast<CStitchRun*>(obj);
    return run && run->HasTextGuide() ? run->GetTextGuide() : nullptr;
}

}  // namespace

namespace {

// The document's current object is what the single-object conversions
// change: the view's current (node-edit) object, else the one selected.
// 0 when the view offers no single object.
int PrepareSingleSource(CDrawingView& view, CDrawingDoc& doc) {
    // The current object goes before the selection: with one current object and three selected
    // ones, the current one is the source. The position may no longer name an object, hence the
    // second look through GetCurrentObject.
    if (view.HasCurrentObject()) {
        doc.SetCurrentPos(view.m_curObject.layer, view.m_curObject.object);
        return doc.GetCurrentObject() ? 1 : 0;
    }
    // Without a current object exactly one must be selected; for none or several the caller gets 0
    // and gives up before anything is recorded.
    if (view.m_nSelCount != 1) return 0;
    return doc.MakeFirstSelectedCurrent();
}

// The rectangle of what is converted: the selection, else the current
// object's.
RECT SourceRect(const CDrawingView& view, CDrawingDoc& doc) {
    // To be called after the source is prepared, because the fallback reads the document's current
    // object, which PrepareSingleSource may just have set. With neither a selection nor a current
    // object the rectangle is all zeros.
    if (view.m_nSelCount > 0) return view.m_rcSelection;
    RECT r = {0, 0, 0, 0};
    if (CObject* obj = doc.GetCurrentObject()) GetObjectRect(obj, r);
    return r;
}

}  // namespace

// ---- the single-object conversions ----------------------------------------------------

namespace {

using SingleConversion = CObject* (*)(CDrawingDoc&, CObject* defaultObj, const RECT* rect, ObjectPos& out);

// Common course of the conversions that take one object. The handlers pass lambdas without
// captures, since only those turn into the plain function pointer SingleConversion; whatever a
// conversion needs must therefore come through its parameters.
void RunSingleConversion(CDrawingView& view, int targetType, int command, SingleConversion convert) {
    CDrawingDoc* doc = view.GetDrawingDoc();
    if (!doc || !PrepareSingleSource(view, *doc)) return;
    // Measured before the conversion, which replaces the source object; afterwards the old extent
    // could no longer be asked for.
    const RECT rect = SourceRect(view, *doc);
    CObject* made = nullptr;
    {
        // The inner block ends the step before the result is shown, so the selection, cursor and
        // status updates run with the recording context already closed.
        ConversionStep step(*doc, command);
        CObject* defaultObj = GetObjectParamsIf(&view).GetDefaultObject(targetType);
        ObjectPos out;
        made = convert(*doc, defaultObj, &rect, out);
    }
    // A null result means nothing was made: selection, cursor and tool windows then stay as they
    // are.
    if (made) view.CommandGroups().Conversions().ShowConvertedObject(made);
}

}  // namespace

// All the commands share OnUpdateAlwaysEnabled, so no update handler here looks at the selection
// for a particular conversion. Each command handler has to test the selection itself and return
// quietly when it does not fit.
BEGIN_MESSAGE_MAP(CViewConversionCommands, CCmdTarget)
    ON_COMMAND(CommandId::ConvertToManualStitch, &CViewConversionCommands::OnConvertToManual)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToManualStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToRunningStitch, &CViewConversionCommands::OnConvertToRun)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToRunningStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToSatin, &CViewConversionCommands::OnConvertToSatin)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToSatin, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToTriangleSatin, &CViewConversionCommands::OnConvertToTriangleSatin)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTriangleSatin, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToStereoSatin, &CViewConversionCommands::OnConvertToStereo)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToStereoSatin, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToJumpSatin, &CViewConversionCommands::OnConvertToJumpSatin)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToJumpSatin, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToEStitch, &CViewConversionCommands::OnConvertToEStitch)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToEStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToTurningTatami, &CViewConversionCommands::OnConvertToTurnTatami)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTurningTatami, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToCurveTatami, &CViewConversionCommands::OnConvertToCurveTatami)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToCurveTatami, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToTatami, &CViewConversionCommands::OnConvertToTatami)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTatami, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToCopyFill, &CViewConversionCommands::OnConvertToDupFill)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToCopyFill, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToMotifFill, &CViewConversionCommands::OnConvertToMotifFill)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToMotifFill, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToEdgeSatin, &CViewConversionCommands::OnConvertToEdgeSatin)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToEdgeSatin, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToMaltStitch, &CViewConversionCommands::OnConvertToMalt)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToMaltStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToWaveStitch, &CViewConversionCommands::OnConvertToWave)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToWaveStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToTriangleStitch, &CViewConversionCommands::OnConvertToTriangle)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTriangleStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToSquareStitch, &CViewConversionCommands::OnConvertToSquare)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToSquareStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToLinksStitch, &CViewConversionCommands::OnConvertToLinks)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToLinksStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToBirdStitch, &CViewConversionCommands::OnConvertToBird)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToBirdStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToStarStitch, &CViewConversionCommands::OnConvertToStar)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToStarStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToHelicalStitch, &CViewConversionCommands::OnConvertToHelical)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToHelicalStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToTwoLinksStitch, &CViewConversionCommands::OnConvertToTwoLinks)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTwoLinksStitch, &CViewConversionCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ConvertToTape, &CViewConversionCommands::OnConvertToTape)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTape, &CViewConversionCommands::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

void CViewConversionCommands::OnConvertToManual() {
    // The rectangle parameter stays unnamed because ConvertToManual takes none; the lambda only
    // fits the call to the common signature.
    RunSingleConversion(
        m_view, kTypeManual, kConvertCommand,
        [](CDrawingDoc& d, CObject* o, const RECT*, ObjectPos& out) { return d.ConvertToManual(o, out); });
}

void CViewConversionCommands::OnConvertToRun() {
    RunSingleConversion(m_view, kTypeRun, kConvertCommand, [](CDrawingDoc& d, CObject* o, const RECT*, ObjectPos& out) {
        return d.ConvertToRun(o, out);
    });
}

void CViewConversionCommands::OnConvertToDupFill() {
    RunSingleConversion(m_view, kTypeDupFill, kConvertCommand,
                        [](CDrawingDoc& d, CObject* o, const RECT*, ObjectPos& out) { return d.ConvertToCopyFill(o, out); });
}

void CViewConversionCommands::OnConvertToEdgeSatin() {
    // Of the five handlers built on RunSingleConversion this one alone hands the source rectangle
    // on to the document.
    RunSingleConversion(m_view, kTypeEdgeSatin, kConvertCommand,
                        [](CDrawingDoc& d, CObject* o, const RECT* r, ObjectPos& out) {
                            return d.ConvertToEdgeSatin(o, r, out);
                        });
}

void CViewConversionCommands::OnConvertToStar() {
    // Recorded under its own command, while the type code still picks the star's default object.
    RunSingleConversion(m_view, kTypeStar, kStarCommand, [](CDrawingDoc& d, CObject* o, const RECT*, ObjectPos& out) {
        return d.ConvertToAstroid(o, out);
    });
}

// ---- the generic types: one object or a pair of rails --------------------------------------

void CViewConversionCommands::ConvertToStitchType(int type) {
    // One object goes to the document's ConvertToStitchType, two selected ones go as a pair of
    // rails to ConvertRailsToStitchType. Both get the bare type code instead of a default object.
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // A current object makes the case single whatever the selection count is. Without one, a count
    // of 1 is single, 2 is a pair of rails, and 0 or 3 leaves at the next line.
    const bool single = m_view.HasCurrentObject() || m_view.m_nSelCount == 1;
    if (!single && m_view.m_nSelCount != 2) return;
    CObjectPosArray positions;
    if (!single) {
        doc->CollectSelectedPositions(positions);
        // m_nSelCount is the view's own tally; the positions come from the document. Checking them
        // again makes sure the rails conversion gets exactly two.
        if (positions.GetSize() != 2) return;
    } else if (!PrepareSingleSource(m_view, *doc)) {
        return;
    }
    const RECT rect = SourceRect(m_view, *doc);
    CObject* made = nullptr;
    {
        ConversionStep step(*doc, kConvertCommand);
        ObjectPos out;
        made = single ? doc->ConvertToStitchType(type, &rect, out)
                      : doc->ConvertRailsToStitchType(positions, &rect, type, out);
    }
    if (made) ShowConvertedObject(made);
}

// The codes that are missing from this run, 209 to 212 and 219, belong to types with handlers of
// their own, as they need a default object.
void CViewConversionCommands::OnConvertToTriangleSatin() { ConvertToStitchType(203); }
void CViewConversionCommands::OnConvertToStereo() { ConvertToStitchType(204); }
void CViewConversionCommands::OnConvertToJumpSatin() { ConvertToStitchType(205); }
void CViewConversionCommands::OnConvertToEStitch() { ConvertToStitchType(206); }
void CViewConversionCommands::OnConvertToTurnTatami() { ConvertToStitchType(207); }
void CViewConversionCommands::OnConvertToCurveTatami() { ConvertToStitchType(208); }
void CViewConversionCommands::OnConvertToMalt() { ConvertToStitchType(213); }
void CViewConversionCommands::OnConvertToWave() { ConvertToStitchType(214); }
void CViewConversionCommands::OnConvertToTriangle() { ConvertToStitchType(215); }
void CViewConversionCommands::OnConvertToSquare() { ConvertToStitchType(216); }
void CViewConversionCommands::OnConvertToLinks() { ConvertToStitchType(217); }
void CViewConversionCommands::OnConvertToBird() { ConvertToStitchType(218); }
void CViewConversionCommands::OnConvertToHelical() { ConvertToStitchType(221); }
void CViewConversionCommands::OnConvertToTwoLinks() { ConvertToStitchType(223); }

// ---- satin: a pair of rails, or one object after the lettering check --------------------

void CViewConversionCommands::OnConvertToSatin() {
    // Follows the course of ConvertToStitchType, with two differences: a single object with
    // lettering is first checked against the library, and the document gets the satin default
    // object instead of a type code.
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const bool single = m_view.HasCurrentObject() || m_view.m_nSelCount == 1;
    if (!single && m_view.m_nSelCount != 2) return;
    CObjectPosArray positions;
    if (!single) {
        // A pair of rails goes straight on: the lettering check below is made for a single source
        // only.
        doc->CollectSelectedPositions(positions);
        if (positions.GetSize() != 2) return;
    } else {
        if (!PrepareSingleSource(m_view, *doc)) return;
        // Satin lettering follows the letters of the satin-letter library;
        // the questions come before the step is opened, so a refusal
        // leaves no trace.
        if (CText* text = LetteringOf(doc->GetCurrentObject())) {
            CString missing;
            // The result steers what follows: 0 ends the command, 1 asks whether to go on without
            // the letters listed in missing, and any other value converts without a question.
            const int found = text->SplitTextByLibrary(&missing, nullptr);
            if (found == 0) {
                if (AfxMessageBox(LoadResString(kIdNoSatinLetters, 0), MB_YESNO | MB_ICONQUESTION) == IDYES)
                    m_view.Tools().LetterLibraryTool().Start(1);
                // Reached for both answers. Yes only starts the letter library tool; the user has
                // to give the satin command again afterwards.
                return;
            }
            if (found == 1) {
                // The box reads as the message, a colon, the missing letters on a line of their
                // own, then the question whether to continue.
                const CString question = LoadResString(kIdMissingSatinLetters, 0) + CString(": \n") + missing +
                                         CString("\n") + LoadResString(kIdContinueAnyway, 0);
                // Any answer but Yes leaves here, before the rectangle is taken or a step opened.
                if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
            }
        }
    }
    const RECT rect = SourceRect(m_view, *doc);
    CObject* made = nullptr;
    {
        ConversionStep step(*doc, kConvertCommand);
        CObject* defaultObj = GetObjectParamsIf(&m_view).GetDefaultObject(kTypeSatinCode);
        ObjectPos out;
        // The two calls take the same rectangle and default object in a different order, so their
        // arguments cannot simply be swapped over.
        made = single ? doc->ConvertToSatin(defaultObj, &rect, out)
                      : doc->ConvertRailsToSatin(positions, &rect, defaultObj, out);
    }
    if (made) ShowConvertedObject(made);
}

// ---- tatami and motif fill: one object or any number of outlines -----------------------------

namespace {

using OutlinesConversion = CObject* (CDrawingDoc::*)(const CObjectPosArray&, const RECT*, CObject*, ObjectPos&);
using CurrentConversion = CObject* (CDrawingDoc::*)(CObject*, const RECT*, ObjectPos&);

// Takes two member functions of the document and calls one: current for a single source, several
// for a list of outlines. Their signatures differ, which is why each has its own pointer type.
void RunFillConversion(CDrawingView& view, int targetType, CurrentConversion current, OutlinesConversion several) {
    CDrawingDoc* doc = view.GetDrawingDoc();
    if (!doc || (!view.HasCurrentObject() && view.m_nSelCount < 1)) return;
    // With a current object the selection count does not matter. Without one, a count of 1 takes
    // the single road and 5 sends all five positions to the other; there is no upper limit as
    // there is for rails.
    const bool many = !view.HasCurrentObject() && view.m_nSelCount > 1;
    CObjectPosArray positions;
    if (many) doc->CollectSelectedPositions(positions);
    else if (!PrepareSingleSource(view, *doc)) return;
    const RECT rect = SourceRect(view, *doc);
    CObject* made = nullptr;
    {
        ConversionStep step(*doc, kConvertCommand);
        CObject* defaultObj = GetObjectParamsIf(&view).GetDefaultObject(targetType);
        ObjectPos out;
        made = many ? (doc->*several)(positions, &rect, defaultObj, out) : (doc->*current)(defaultObj, &rect, out);
    }
    if (made) view.CommandGroups().Conversions().ShowConvertedObject(made);
}

}  // namespace

void CViewConversionCommands::OnConvertToTatami() {
    // The single-object function comes first and the outlines one second; the differing pointer
    // types make the compiler refuse them the other way round.
    RunFillConversion(m_view, kTypeTatami, &CDrawingDoc::ConvertToTatami, &CDrawingDoc::ConvertOutlinesToTatami);
}

void CViewConversionCommands::OnConvertToMotifFill() {
    RunFillConversion(m_view, kTypeMotifFill, &CDrawingDoc::ConvertToMotifFill,
                      &CDrawingDoc::ConvertOutlinesToMotifFill);
}

// ---- tape ------------------------------------------------------------------------------

void CViewConversionCommands::OnConvertToTape() {
    // There are two roads to a tape. A lone current object that is no group is converted directly;
    // a selection or a current group goes to the selected objects as a request carrying a tape.
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CObject* current = m_view.Selection().CurrentObject();
    // With nothing selected and no current object the test is also true, and the next line then
    // returns. A current group fails it and goes on to the selection road.
    if (m_view.m_nSelCount == 0 && (!current || ObjectTypeOf(current) != ObjectType::Group)) {
        if (!current || !PrepareSingleSource(m_view, *doc)) return;
        CObject* made = nullptr;
        {
            ConversionStep step(*doc, kTapeCommand);
            ObjectPos out;
            made = doc->ConvertToTape(out);
        }
        if (made) ShowConvertedObject(made);
        return;
    }
    // A current object becomes the selection first: the request works on
    // the selected objects.
    if (current) m_view.SendMessage(WM_COMMAND, m_view.ToolChoice().m_bLineSelect ? kIdLineSelectTool : kIdPickTool);
    // SendMessage returns only after the view has handled the command, so the count already tells
    // whether the current object became selected. Zero means there is nothing to work on.
    if (m_view.m_nSelCount == 0) return;
    CWaitCursor wait;
    CTape templ;
    DocOpRequest request;
    // Reset comes before the fields are filled, so that it cannot undo what is set below.
    DocOpRequest::Reset(request);
    request.op = kOpConvert;
    request.count = 1;
    // The request only points at the local tape, which therefore has to live until
    // FindNextSelected has returned.
    request.pointers[0] = &templ;
    request.word2 = 0;
    // Declared last, so it is destroyed first: the recording context closes while the tape and the
    // request still exist.
    ConversionStep step(*doc, kTapeCommand);
    doc->FindNextSelected(request);
}

// ---- the result ------------------------------------------------------------------------

void CViewConversionCommands::ShowConvertedObject(CObject* obj) {
    // Brings the view in line with a finished conversion, in this order: filter, current object or
    // selection, property bar, stitch cursor, tool windows. Callers run it after their
    // ConversionStep has closed.
    if (!obj) return;
    // Done ahead of both branches, so that each PassesObjectFilter test sees the filter as the
    // reset leaves it.
    m_view.Filter().ResetObjectFilter();
    if (m_view.HasCurrentObject()) {
        // The source's node is gone: the result takes its place as the
        // current object unless the display filter hides it.
        m_view.m_curObject = ObjectPos();
        // When the filter hides the result, the cleared position stays and the view is left
        // without a current object.
        if (m_view.Filter().PassesObjectFilter(obj)) m_view.Selection().AttachCurrentObject(obj);
    } else if (m_view.Filter().PassesObjectFilter(obj) && SelectDrawObject(obj, 1, nullptr)) {
        // The count and the rectangle are set together to fit this one object; SourceRect takes
        // m_rcSelection on trust whenever the count is above zero, so a further conversion depends
        // on both.
        m_view.m_nSelCount = 1;
        GetObjectRect(obj, m_view.m_rcSelection);
        m_view.Selection().UpdateSelectionState(0);
    } else {
        // The result is hidden or could not be selected: the count must not go on describing the
        // source objects.
        m_view.m_nSelCount = 0;
        m_view.Selection().UpdateSelectionState(1);
    }
    m_view.Status().UpdatePropertyBar();
    CStitch* stitch = GetObjectStitch(obj);
    // A result may carry no stitch data, or data without a last point; the cursor then has nothing
    // to stand on and takes the other branch.
    if (stitch && stitch->GetLastPoint(0)) {
        // The conversion has exchanged objects in the design, so the cursor renews its first and
        // last path before it is placed on the new stitches.
        m_view.m_cursor.UpdateFirstPath();
        m_view.m_cursor.UpdateLastPath();
        m_view.m_cursor.PlaceOnObjectStitch(stitch, 2, 0, 0);
        // Counted only after the cursor has been placed, so that the count belongs to the new
        // position, which is then shown.
        m_view.m_cursor.Recount(2);
        m_view.m_cursor.ShowCurrent(nullptr);
        // Updated a second time because the cursor has moved since the call above; that earlier
        // call serves results without stitches.
        m_view.Status().UpdatePropertyBar();
    } else {
        m_view.m_cursor.MarkCurrent(0);
        m_view.m_cursor.Refresh(1, nullptr);
    }
    // Comes last, when selection and cursor are settled, and is left out when there is no main
    // frame.
    if (CMainFrame* frame = GetMainFrame()) frame->UpdateToolWindows(0);
}
