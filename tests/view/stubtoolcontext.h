// A tool context without a window, for driving a tool through its class
// alone: ten design units make one pixel, the snapped and typed points are
// what the test sets, and every request of the tool is recorded (the zooms
// and pans too: nothing is zoomed).
#pragma once
#include <cstdlib>
#include <functional>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/objectparamset.h"
#include "library/motif.h"
#include "platform/base/cobject.h"
#include "foundation/hittest.h"
#include "foundation/viewmapping.h"
#include "geometry/matrix.h"
#include "view/selection.h"
#include "view/tools/input/linetools.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/placement/steprepeatplacement.h"
#include "view/tools/tool.h"

namespace tooltest {

class StubToolContext : public CToolContext {
public:
    static constexpr int kUnitsPerPixel = 10;
    static constexpr UINT kTabletFlag = 0x80000000u;

    CDrawingDoc* Document() override { return doc; }
    POINT ToDesign(UINT, POINT client) override { return Design(client); }
    POINT PointerDesign() override { return Design(pointer); }
    POINT ToClient(POINT design) override { return {design.x / kUnitsPerPixel, design.y / kUnitsPerPixel}; }
    bool Snapped(POINT& design, POINT& client) override {
        if (!snapped) return false;
        design = *snapped;
        client = {snapped->x / kUnitsPerPixel, snapped->y / kUnitsPerPixel};
        return true;
    }
    void HoldSnap() override { ++snapHolds; }
    void ReleaseSnapHold() override { ++snapReleases; }
    int TypedPoint(POINT, const POINT*, POINT& design) override {
        if (typedAnswer > 0) design = typed;
        return typedAnswer;
    }
    bool TabletPoint(UINT flags, POINT& out) override {
        if (!(flags & kTabletFlag) || !tablet) return false;
        out = *tablet;
        return true;
    }
    bool FindSnap(UINT, POINT, POINT& design) override {
        if (!found) return false;
        design = *found;
        return true;
    }
    void MovePointerOnto(POINT design) override { pointerMovedTo = design; }
    bool HasCapture() override { return captured; }
    void Capture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    SIZE AutoScroll(POINT) override { return {0, 0}; }
    int ShowCursor(int resource) override {
        cursor = resource;
        return 1;
    }
    // The overlay and the inverted marks are counted, not drawn: an even count leaves the window as
    // it was.
    void DrawOverlay(const OverlayDraw&, CDC* dc) override { ++(dc ? paints : overlayDraws); }
    void XorLine(POINT, POINT) override { ++overlayDraws; }
    void XorQuad(const POINT*) override { ++overlayDraws; }
    void XorFrame(POINT, POINT) override { ++overlayDraws; }
    void ShowOverlay(bool shown) override { overlayShown = shown; }
    void SetPrompt(const CString& text) override { prompt = static_cast<const char*>(text); }
    void SetPromptAt(const CString& text, POINT) override { SetPrompt(text); }
    void AppendPromptAt(const CString& text, POINT) override {
        prompt += prompt.empty() ? "" : " | ";
        prompt += static_cast<const char*>(text);
    }
    void ShowPromptNow() override {}
    bool AbbreviatedPrompts() override { return false; }
    void SetKeyResult(int result) override { keyResult = result; }
    void KeepContextMenuAway() override { contextMenuKept = true; }
    void ShowStatus(const CString& text) override { status = static_cast<const char*>(text); }
    int KeyResult() override { return keyResult; }
    void Refresh() override { ++refreshes; }
    void RepaintNow() override { ++refreshes; }
    void ReturnToPreviousTool() override { ++returns; }
    void ZoomAt(POINT client, double factor) override { zooms.push_back({"at", client, client, factor}); }
    void ZoomInto(POINT a, POINT b) override { zooms.push_back({"into", a, b, 0.0}); }
    void ZoomOutOf(POINT a, POINT b) override { zooms.push_back({"out of", a, b, 0.0}); }
    bool Pan(POINT client, SIZE& move) override {
        pans.push_back({client, move});
        return true;
    }
    void ZoomByDrag(POINT client, POINT anchor, POINT designAnchor, double startZoom) override {
        zooms.push_back({"drag", anchor, client, startZoom});
        dragAnchorDesign = designAnchor;
    }
    void NoteViewBeforeChange() override { ++viewsNoted; }
    void RecordView() override { ++viewsRecorded; }
    bool IsTinyDrag(POINT a, POINT b) override { return std::abs(a.x - b.x) < 3 && std::abs(a.y - b.y) < 3; }
    void XorWindowFrame(POINT, POINT) override {
        ++overlayDraws;
        ++windowFrames;
    }
    void ShowZoomMenu(UINT, POINT) override { ++zoomMenus; }
    CObject* DefaultObject(int type) override { return defaultObject ? defaultObject(type) : nullptr; }
    bool CanCreateObjects() override { return creatable; }
    bool InsertObject(CObject*& slot, bool checkEmpty) override;
    int GuideRole() override { return guideRole; }
    bool HandOverGuide(CObject*, CObject* guide) override;
    void DropPendingPattern() override {
        ++patternsDropped;
        pendingPattern.reset();
    }
    int ToolId() override { return toolId; }
    bool OperationPending() override { return operationPending; }
    void ResumeParkedTool() override { ++resumes; }
    bool ToolParked() override { return parked; }
    bool DeleteSelection() override {
        ++deletes;
        return selectionDeletable;
    }
    int ToolSubState() override { return subState; }
    void EndToolSubState() override {
        subState = 0;
        ++subStatesEnded;
    }
    void NavigateInBetween(int cursorResource, int result) override {
        navigationCursor = cursorResource;
        keyResult = result;
    }
    CMotif* MakeMotif(bool ofSelection, const POINT reference[2], int kind) override;
    void AddMotifToClipboard(CMotif* motif) override;
    CPunchInput& Punch() override { return punch; }
    bool CreatePunchObject(int type) override;
    void EndPunchObject(int type) override;
    void CollectSnapObjects() override {
        snapObjectsCollected = true;
        clipsRevalidated = true;
    }
    void DropSnapObjects() override { snapObjectsCollected = false; }
    void UpdatePunchCursor(int columnCursor) override { punchCursors.push_back(columnCursor); }
    void SetToolSubState(int state) override { subState = state; }
    void SetGuideRole(int role) override { guideRole = role; }
    CObject* PendingPattern() override { return pendingPattern.get(); }
    void SetPendingPattern(CObject* pattern) override { pendingPattern.reset(pattern); }
    int ChosenGuideRole() override { return chosenGuideRole; }
    bool HasBoundaryPattern() override { return false; }
    CObject* CopyBoundaryPattern(int, int) override { return nullptr; }
    bool GuideInputOpen() override { return openSubInputs.count(subState) > 0; }
    CObject* TakeBackLastGuide(CStitchRun*, bool) override { return nullptr; }
    void RestartBandAtGuideEnd(CObject*) override {}
    // The draw runs without a context: what it changes in the objects
    // happens, nothing is drawn.
    void DrawInverted(const OverlayDraw& draw) override {
        ++overlayDraws;
        draw(nullptr);
    }
    void PlaceTextCaret(POINT design) override { caretAt = design; }
    void ShowCaret(const RECT&, int) override {}
    void MoveCaret(const RECT&) override {}
    void RemoveCaret() override {}
    bool HasCaret() override { return false; }
    bool ClientRect(RECT&) override { return false; }
    void DrawIntoWindow(const OverlayDraw&) override {}
    void InvalidateDesignArea(const RECT&, int, bool, bool) override {}
    bool InsertAsStep(CObject* obj, const char*) override {
        inserted.push_back({std::unique_ptr<CObject>(obj), false});
        return true;
    }
    bool ObjectSnapOn() override { return true; }
    void SetToolId(int tool) override { toolId = tool; }
    void SelectPickTool() override { toolId = 1; }
    int NodeHitKind(CObject*, POINT) override { return 0; }
    int CurveNodeKind() override { return curveNodeKind; }
    void SetCurveNodeKind(int kind) override { curveNodeKind = kind; }
    bool IsInputMethodKey(UINT) override { return false; }
    bool SubInputOpen(int state) override { return openSubInputs.count(state) > 0; }
    // A press opens the input of the sub-state; its key and right release
    // answer subInputResult, and an answer that ends the guide closes it.
    void SubInputPress(int state, UINT, POINT, int, int, CObject*) override {
        subInputCalls.push_back("press " + std::to_string(state));
        openSubInputs.insert(state);
    }
    void SubInputRelease(int state, UINT, POINT, int) override {
        subInputCalls.push_back("release " + std::to_string(state));
    }
    int SubInputRightRelease(int state, UINT, POINT, int, CObject*) override {
        subInputCalls.push_back("right release " + std::to_string(state));
        return SubInputAnswer(state);
    }
    void SubInputMove(int state, UINT, POINT, int, int, CObject*) override {
        subInputCalls.push_back("move " + std::to_string(state));
    }
    int SubInputKeyDown(int state, UINT, UINT, UINT, int, CObject*) override {
        subInputCalls.push_back("key " + std::to_string(state));
        return SubInputAnswer(state);
    }
    void SubInputKeyUp(int state, UINT, UINT, UINT, int, CObject*) override {
        subInputCalls.push_back("key up " + std::to_string(state));
    }
    void SubInputCancel(int state, int) override {
        subInputCalls.push_back("cancel " + std::to_string(state));
        openSubInputs.erase(state);
    }
    // The column tools and the letter library's satins.
    int InputMethod() override { return inputMethod; }
    void SetInputMethod(int method) override { inputMethod = method; }
    CObject* SubInputGuide(int state) override { return openSubInputs.count(state) ? subInputGuide : nullptr; }
    const CEdCurve* DefaultOffsetOutline(int) override { return nullptr; }
    void OfferOffsetExpansions(const CEdCurve&) override {}
    int LetterSatinState() override { return 21; }
    void HandStrokeToLetter(CObject* satin) override { letterStrokes.emplace_back(satin); }
    // The star and special-shape tools.
    CObjectParamSet& ObjectParams() override;
    bool CurrentColour(int& index, COLORREF& colour) override {
        index = 0;
        colour = 0;
        return false;
    }
    int SpecialArcKind() override { return specialArcKind; }
    void FinishStitchObject(CObject*& slot, bool keep) override {
        if (keep && slot) finished.emplace_back(slot);
        else delete slot;
        slot = nullptr;
    }
    POINT SnapOffsetTo45(POINT from, POINT to) override { return {to.x - from.x, to.y - from.y}; }
    // Placement: what waits, the marks drawn (by point), what was put down.
    int PlacementWaiting(int) override { return placementWaiting; }
    void XorPlacement(int, POINT at) override {
        ++overlayDraws;
        placementMarks.push_back(at);
    }
    void MovePlacedObject(POINT topLeft) override { placedObjectAt = topLeft; }
    POINT PlacementReference() override { return placementReference; }
    void EndPlacement(int tool, POINT at, bool cancel) override {
        placementsEnded.push_back({tool, at, cancel});
        placementWaiting = 0;
        ++returns;
    }
    bool AskPlacementOffset(POINT& offset) override {
        ++placementDialogs;
        if (!placementDialogOffset) return false;
        offset = *placementDialogOffset;
        return true;
    }
    POINT PointerClient() override { return pointer; }
    bool NeedlePointNear(POINT, POINT& design) override {
        if (!needlePoint) return false;
        design = *needlePoint;
        return true;
    }
    void WarpPointer(POINT client) override { pointerWarpedTo = client; }
    // The selection as the pick tool reaches it: what the test sets, every
    // selection asked for recorded.
    int SelectionCount() override { return selectionCount; }
    RECT SelectionRect() override { return selectionRect; }
    int FrameMode() override { return frameMode; }
    bool SingleTextFrame() override { return false; }
    POINT RotationCentre() override { return rotationCentre; }
    void SetRotationCentre(POINT centre) override { rotationCentre = centre; }
    void ResetRotationCentre() override { ++centreResets; }
    int FrameHandleAt(POINT client) override { return frameHandleAt ? frameHandleAt(client) : 0; }
    void SelectAt(POINT design, int mode) override { selections.push_back({"at", {design.x, design.y, design.x, design.y}, mode}); }
    void SelectInRect(const RECT& design, int mode) override { selections.push_back({"rect", design, mode}); }
    void SelectNext(bool forward, bool) override { selections.push_back({forward ? "next" : "previous", {}, 0}); }
    void SelectFirst(bool) override { selections.push_back({"first", {}, 0}); }
    void SelectLast(bool) override { selections.push_back({"last", {}, 0}); }
    void StepSelection(int direction, bool, bool) override { selections.push_back({"step", {}, direction}); }
    void ClearSelection() override { selections.push_back({"clear", {}, 0}); }
    void ShowSelectionState() override { ++selectionShown; }
    void DrawSelectionFrame() override { ++frameDraws; }
    void EraseSelectionFrame() override { ++frameErases; }
    void HideSelectionFrame(bool hidden) override { frameHidden = hidden; }
    void UpdateTextFrame() override {}
    void SetCentreScale(bool centre) override { centreScale = centre; }
    // A plain move by the offset, whatever the handle.
    void ComputeHandleTransform(int, POINT offset, HandleTransform& t) override {
        MatrixIdentity(t.matrix);
        MatrixOffset(t.matrix, offset.x, offset.y);
        t.quad.SetFromRect(t.frame, t.matrix);
    }
    void SnapHandle(int, POINT&, POINT&, const RECT&, POINT) override {}
    void BeginOutlinePreview() override { previewBuilt = true; }
    void XorOutlinePreview() override { ++overlayDraws; }
    void MoveOutlinePreview(POINT) override {}
    void TransformOutlinePreview(const AffineMatrix&) override {}
    void DropOutlinePreview() override { previewBuilt = false; }
    void XorTransformedFrame(const POINT*, CDC* dc) override { ++(dc ? paints : overlayDraws); }
    void TransformSelection(HandleTransform& t, bool keepCount) override { transforms.push_back({t, keepCount}); }
    void CopySelectionByDrag(POINT start, POINT end, bool, int) override { copies.push_back({start, end}); }
    void ShowDropMenu(POINT start, POINT) override { dropMenus.push_back(start); }
    void SelectedTextMoved(const CText&) override {}
    void RunCommand(UINT id) override { commands.push_back(id); }
    void DoubleClickOffSelection(POINT) override { ++offSelectionDoubleClicks; }
    POINT CursorClient() override { return pointer; }
    bool LineSelect() override { return false; }
    bool SelectionLineOpen() override { return false; }
    void NoteSelectionLine() override {}
    void EndSelectionLine(int, bool) override {}
    bool GrabGuideLine(UINT, POINT, bool) override { return false; }
    bool GuideLineGrabbed() override { return false; }
    void DropLostGuideLine() override {}
    void GuideLineMove(UINT, POINT) override {}
    void GuideLineRelease(UINT, POINT) override {}
    void GuideLineKeyDown(UINT, UINT, UINT) override {}
    void GuideLineKeyUp(UINT, UINT, UINT) override {}
    int GrabbedGuideCursorCode() override { return -1; }
    int GuideLineCursorCodeAt(POINT) override { return 0; }
    // The guide line a test puts under the pointer, hit at the part given.
    int HitGuideLine(POINT, CGuideLine*& line, int& code) override {
        line = guideUnderPointer;
        code = line ? 100 : 0;
        return line ? guidePartHit : -1;
    }
    void WindowMapping(ViewMapping& map, RECT& client) override {
        map = ViewMapping{};
        client = RECT{0, 0, 640, 480};
    }
    void RepaintWindow(const RECT*) override { ++refreshes; }
    void UpdateCursor() override {}
    void PickTarget(int state, UINT, POINT) override { targetPicks.push_back(state); }
    bool ModifyModeRunning() override { return false; }
    void ModifyModePress(UINT, POINT) override {}
    void ModifyModeMove(UINT, POINT) override {}
    void ModifyModeRightRelease(UINT, POINT) override {}
    void ModifyModeKeyDown(UINT) override {}
    void ModifyModeKeyUp(UINT) override {}
    int ModifyModeCursor() override { return 0; }
    // Node editing: the current object and the hit the test sets; the
    // view's edits are recorded by name.
    CObject* CurrentObject() override { return currentObject; }
    bool HitObjectNode(CObject*, POINT, int, HitTestInfo& hit) override {
        if (!nodeHit) return false;
        hit = *nodeHit;
        return true;
    }
    void PrepareHit(HitTestInfo&) override {}
    bool NodeNear(const HitTestInfo&, POINT, POINT&) override { return false; }
    bool FindNodeSnap(UINT, POINT, POINT& design) override { return FindSnap(0, {}, design); }
    bool SnapToGridAndGuides(POINT&) override { return false; }
    void ConsumeSnap() override { snapped.reset(); }
    void BeginObjectEdit() override { edits.push_back("begin"); }
    CUndoRecord* NodeEditUndo(CObject*) override { return nullptr; }
    void FinishNodeEdit(CObject*) override { edits.push_back("finish"); }
    void FinishStitchObjectEdit() override { edits.push_back("finish stitches"); }
    void PutObjectBack(CObject*, const CObject*) override { edits.push_back("put back"); }
    void DeleteObjectNodes(CObject*) override { edits.push_back("delete nodes"); }
    bool SetNodeKind(CObject*, const HitTestInfo&, BYTE) override { return false; }
    bool MakeOtherObjectCurrent(POINT, bool) override { return false; }
    void PickObjectToEdit(POINT at) override { picksToEdit.push_back(at); }
    void ApplyPendingStitchEdit() override { edits.push_back("apply"); }
    bool RevertPendingStitchEdit() override { return false; }
    void ClearSelectionOrCurrent() override { edits.push_back("clear"); }
    void ShowNodeDialog(CObject* obj, HitTestInfo*) override { edits.push_back(obj ? "dialog" : "dialog refresh"); }
    void BarFollowsHit(CObject*, const HitTestInfo&) override { edits.push_back("bar follows"); }
    CObject* SteppingGuide(CObject*) override { return nullptr; }
    int CursorHitCode() override { return 0; }
    CObject* GuideEditTarget() override { return nullptr; }
    void GuideInputMouse(UINT message, UINT, POINT) override { guideInputMessages.push_back(message); }
    void GuideInputKey(UINT message, UINT, UINT, UINT) override { guideInputMessages.push_back(message); }
    void GuideInputCursor() override {}
    void DrawGuideHolder(CDC*) override { ++paints; }
    // The line and point input and the node input are the real ones, working on this context.
    CLinePointTool& LinePointInput() override {
        if (!linePointInput) linePointInput = std::make_unique<CLinePointTool>(*this);
        return *linePointInput;
    }
    CNodeInputTool& NodeInput() override {
        if (!nodeInput) nodeInput = std::make_unique<CNodeInputTool>(*this);
        return *nodeInput;
    }
    bool GuideInputParked() override { return guideInputParked; }
    CUndoRecord* SelectionUndo(int type) override {
        selectionUndos.push_back(type);
        return nullptr;
    }
    void PlacePointer(POINT design) override { pointerPlacedAt = design; }
    // Stitch editing has no stitch cursor here: a test of it drives the view.
    CStitchCursor& StitchCursor() override { std::abort(); }
    ObjectCriteria* StitchPickFilter(bool) override { return nullptr; }
    bool PolygonSelect() override { return false; }
    void MarkStitchesInPolygon(int) override {}
    void BeginRangePreview() override {}
    void XorMarkedRange(POINT) override { ++overlayDraws; }
    void XorWindowBand(POINT, POINT) override { ++overlayDraws; }
    void DeleteStitches(bool) override {}
    void UpdateStitchInfo() override {}
    bool ContextMenuKeptAway() override { return contextMenuKept; }
    bool ModifyModeBased() override { return false; }
    void CancelModifyMode() override {}
    // The modify modes: the selection's rectangle, every result recorded.
    RECT ModifyTargetRect(bool) override { return selectionRect; }
    void BeginModifyPreview(bool) override { previewBuilt = true; }
    void XorModifyPreview() override { ++overlayDraws; }
    bool Snap45() override { return false; }
    void InvertSnap45() override {}
    void ShowPromptWithCoordinates(const CString& text, POINT) override { SetPrompt(text); }
    void NudgePointer() override {}
    int SuspendPasteAfterStitch() override { return -1; }
    void ResumePasteAfterStitch(int) override {}
    void DropSelectionHere(bool copy, POINT start, POINT end, bool) override {
        (copy ? copies : moves).push_back({start, end});
    }
    void CopyRangeGroup(const AffineMatrix*, POINT) override {}
    void DropRangeGroup() override {}
    bool AskTargetSize(POINT, POINT, AffineMatrix&) override { return false; }
    void TransformSelectionBy(const AffineMatrix& m, bool copy) override { matrices.push_back({m, copy}); }
    void StepRepeatMouse(UINT, UINT, POINT, int) override {}
    void EndStepRepeat(int, bool) override {}
    bool StepRepeatBased() override { return false; }
    // The step-and-repeat placement: the settings the test gives, every
    // copy inserted recorded with whether it went in with the others.
    const StepRepeatParams& StepRepeatSettings() override { return stepRepeat; }
    void BeginUnitPreview() override { previewBuilt = true; }
    void EnsureVisible(POINT) override {}
    void InsertUnitCopy(const AffineMatrix& m) override { unitCopies.push_back({m, false}); }
    void InsertUnitCopies(const std::vector<AffineMatrix>& copies) override {
        for (const AffineMatrix& m : copies) unitCopies.push_back({m, true});
    }
    void DropStepRepeatUnit() override { ++unitsDropped; }
    int SubInputAnswer(int state) {
        if (subInputResult == 1 || subInputResult == 2) openSubInputs.erase(state);
        return subInputResult;
    }

    static POINT Design(POINT client) { return {client.x * kUnitsPerPixel, client.y * kUnitsPerPixel}; }

    CDrawingDoc* doc = nullptr;
    CObject* currentObject = nullptr;
    std::optional<HitTestInfo> nodeHit;  // what a press on the current object hits
    std::vector<std::string> edits;
    std::vector<POINT> picksToEdit;
    std::vector<UINT> guideInputMessages;
    std::optional<POINT> snapped;
    std::optional<POINT> tablet;  // the tablet's position for a tablet event
    std::optional<POINT> found;   // what snapping finds near any point
    std::optional<POINT> pointerMovedTo;
    int typedAnswer = 0;  // what the cursor-coordinate dialog answers
    POINT typed = {0, 0};
    POINT pointer = {0, 0};
    bool captured = false;
    bool overlayShown = false;
    bool contextMenuKept = false;
    int snapHolds = 0;
    int snapReleases = 0;
    int curveNodeKind = 0;  // the view's curve node kind
    int overlayDraws = 0;
    int windowFrames = 0;  // rubber-band frames drawn or erased
    int paints = 0;
    int refreshes = 0;
    int returns = 0;  // the view went back to the previous tool
    StepRepeatParams stepRepeat;
    CGuideLine* guideUnderPointer = nullptr;
    int guidePartHit = 31;
    struct UnitCopy {
        AffineMatrix m;
        bool together;  // one of the arrangement's copies inserted as one step
    };
    std::vector<UnitCopy> unitCopies;
    int unitsDropped = 0;
    int keyResult = 0;
    int cursor = 0;
    std::string prompt;

    // The viewport's calls: kind, the two window points, the factor (or the start zoom of a drag).
    struct Zoom {
        std::string kind;
        POINT a;
        POINT b;
        double factor;
    };
    struct PanStep {
        POINT client;
        SIZE move;
    };
    std::vector<Zoom> zooms;
    std::vector<PanStep> pans;
    POINT dragAnchorDesign = {0, 0};
    int viewsNoted = 0;
    int viewsRecorded = 0;
    int zoomMenus = 0;
    int toolId = 0;  // the view's current tool
    POINT caretAt = {0, 0};  // where the text tool placed its caret
    bool operationPending = false;
    int resumes = 0;  // the parked tool came back
    bool selectionDeletable = false;
    int deletes = 0;

    // The host tool's sub-state and the motifs made of reference lines:
    // each ask is kept with the (empty) motif it made, owned here.
    int subState = 0;
    int subStatesEnded = 0;
    int navigationCursor = 0;
    std::string status;
    bool motifMakeable = true;
    struct MotifAsk {
        bool ofSelection;
        POINT reference[2];
        int kind;
    };
    std::vector<MotifAsk> motifAsks;
    std::vector<std::unique_ptr<CMotif>> motifs;
    struct MotifAdded {
        CMotif* motif;
        int subState;    // the sub-state when the name was asked
        bool captured;   // the pointer was still held
    };
    std::vector<MotifAdded> motifsAdded;

    // New objects and guides: the type's default (null: the parameter set
    // has none); what went in is kept (owned) in order.
    std::function<CObject*(int type)> defaultObject;
    bool creatable = true;
    bool guidesTaken = true;
    int guideRole = 0;
    int patternsDropped = 0;
    bool parked = false;
    struct Inserted {
        std::unique_ptr<CObject> object;
        bool checkEmpty;
    };
    std::vector<Inserted> inserted;
    std::vector<std::unique_ptr<CObject>> guides;
    int emptyInserts = 0;  // insertions asked for with nothing to insert

    // Stitch punching: the shared input, what a new object of a type is
    // (null: the parameter set has none), the objects whose input ended
    // (owned here, in order, with their type), the view's inputs of the
    // sub-states.
    CPunchInput punch;
    std::function<CObject*(int type)> makePunchObject;
    int punchObjectsAsked = 0;
    struct Ended {
        int type;
        std::unique_ptr<CObject> object;
    };
    std::vector<Ended> ended;
    bool snapObjectsCollected = false;
    bool clipsRevalidated = false;  // the main frame re-checked its current pattern and motif
    std::vector<int> punchCursors;
    std::unique_ptr<CObject> pendingPattern;
    int chosenGuideRole = 1;
    int inputMethod = 0;
    CObject* subInputGuide = nullptr;  // what an open curve input holds (not owned)
    std::vector<std::unique_ptr<CObject>> letterStrokes;
    std::unique_ptr<CObjectParamSet> params;  // made on the first ask
    int specialArcKind = 0;
    std::vector<std::unique_ptr<CObject>> finished;  // stitch objects finished into the design
    std::set<int> openSubInputs;
    std::vector<std::string> subInputCalls;
    int subInputResult = 0;

    // Placement: 0 nothing waits, 1 without an extent, 2 to show.
    int placementWaiting = 2;
    POINT placementReference = {0, 0};
    std::vector<POINT> placementMarks;
    std::optional<POINT> placedObjectAt;
    struct PlacementEnd {
        int tool;
        POINT at;
        bool cancel;
    };
    std::vector<PlacementEnd> placementsEnded;
    int placementDialogs = 0;
    std::optional<POINT> placementDialogOffset;  // what the dialog answers (none: cancelled)
    std::optional<POINT> needlePoint;
    std::optional<POINT> pointerWarpedTo;
    // The selection: what the pick tool finds, and what it asked for.
    int selectionCount = 0;
    RECT selectionRect = {0, 0, 0, 0};
    int frameMode = 0;
    POINT rotationCentre = {0, 0};
    int centreResets = 0;
    std::function<int(POINT client)> frameHandleAt;
    struct Selection {
        std::string kind;
        RECT rect;  // the click's point in both corners
        int mode;   // the step's direction for a step
    };
    std::vector<Selection> selections;
    int selectionShown = 0;
    int frameDraws = 0;
    int frameErases = 0;
    bool frameHidden = false;
    bool centreScale = false;
    bool previewBuilt = false;
    struct Transformed {
        HandleTransform transform;
        bool keepCount;
    };
    std::vector<Transformed> transforms;
    std::vector<std::pair<POINT, POINT>> copies;
    std::vector<std::pair<POINT, POINT>> moves;  // the selection moved by a modify mode (start, end)
    std::vector<std::pair<AffineMatrix, bool>> matrices;  // transforms of the selection (matrix, copy)
    std::vector<POINT> dropMenus;
    std::vector<UINT> commands;
    int offSelectionDoubleClicks = 0;
    std::vector<int> targetPicks;
    // The guide input: a navigation parked it with a guide under input; the
    // undo records of the selection it asked for (by type); where it put the
    // pointer.
    bool guideInputParked = false;
    std::vector<int> selectionUndos;
    std::optional<POINT> pointerPlacedAt;

    // Last: they work on this context until they go.
    std::unique_ptr<CLinePointTool> linePointInput;
    std::unique_ptr<CNodeInputTool> nodeInput;
};

inline bool StubToolContext::InsertObject(CObject*& slot, bool checkEmpty) {
    CObject* object = slot;
    slot = nullptr;
    if (!object) {
        ++emptyInserts;
        return false;
    }
    inserted.push_back({std::unique_ptr<CObject>(object), checkEmpty});
    return true;
}

inline bool StubToolContext::HandOverGuide(CObject*, CObject* guide) {
    if (!guidesTaken) return false;
    guides.emplace_back(guide);
    return true;
}

inline CMotif* StubToolContext::MakeMotif(bool ofSelection, const POINT reference[2], int kind) {
    motifAsks.push_back({ofSelection, {reference[0], reference[1]}, kind});
    if (!motifMakeable) return nullptr;
    motifs.push_back(std::make_unique<CMotif>());
    return motifs.back().get();
}

inline bool StubToolContext::CreatePunchObject(int type) {
    ++punchObjectsAsked;
    CObject* made = makePunchObject ? makePunchObject(type) : nullptr;
    if (!made) return false;
    CObject*& slot = punch.Slot(type);
    delete slot;
    slot = made;
    return true;
}

inline void StubToolContext::EndPunchObject(int type) {
    CObject*& slot = punch.Slot(type);
    ended.push_back({type, std::unique_ptr<CObject>(slot)});
    slot = nullptr;
    snapObjectsCollected = false;
}

inline CObjectParamSet& StubToolContext::ObjectParams() {
    if (!params) params = std::make_unique<CObjectParamSet>();
    return *params;
}

inline void StubToolContext::AddMotifToClipboard(CMotif* motif) { motifsAdded.push_back({motif, subState, captured}); }

}  // namespace tooltest
