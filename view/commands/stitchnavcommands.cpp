// The view's stitch navigation commands over its stitch cursor, and the
// commands beside them: regenerating the selected stitch objects, the
// design's outline as a curve, an opening tape in a new document and the
// lock-type towel switch.
#include <algorithm>
#include <cmath>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/commandid.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "geometry/designoutline.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/run.h"
#include "ui/dialogs/gotostitchdlg.h"
#include "ui/threads/threadtabledlg.h"
#include "view/busyscope.h"
#include "view/commands/stitchnavcommands.h"

namespace {

// Moves the view's stitch cursor and builds new objects from the design's stitches, with the menu
// state of both kinds of command decided beside them. A move is wrapped in RunCursorMove, which
// holds the panes still and sets the scrolling; a search that finds nothing is finished by sending
// the go-to-start or go-to-end command. The outline and the opening tape share BuildDesignOutline,
// which compiles the design in the main work buffer and hands its caller a curve to own. The tape
// then moves to a new document, so whatever it needs from the old view is read before the new-file
// command is sent.
enum : UINT {
    kIdGoToStitch = 628,
    kIdGoToStart = 641,
    kIdGoToEnd = 32883,
    kIdBack10 = 32885,
    kIdElementForward = 32890,
    kIdColourBackward = 32891,
    kIdColourForward = 32892,
    kIdCodeBackward = 32893,
    kIdCodeForward = 32894,
    kIdForward1 = 32895,
    kIdBack1 = 32896,
    kIdForward10 = 32897,
    kIdBack100 = 32898,
    kIdElementBackward = 32899,
    kIdForward100 = 32900,
    kIdThreadTable = 4226,
    kIdOutline = 32998,
    kIdOpeningTape = 33021,
    kIdGenerate = 33073,
    kIdTowelOn = 33133,
    kIdTowelOff = 33134,
    kIdNewFile = 57600,
};

// Shown when the work buffer is missing, when compiling or tracing leaves by CMemArenaJump, and
// when the finished curve has no extent.
constexpr unsigned kIdsOutlineFailed = 4259;
constexpr unsigned kIdsDesignEmpty = 4260;
constexpr unsigned kIdsTapeEmpty = 4261;
constexpr unsigned kIdsOutlineStep = 3999;
constexpr int kOutlineStepType = 1000;
constexpr int kConeCursorInfo = 7;
constexpr int kFirstConeCode = 36;
constexpr int kLastConeCode = 39;
// Design units are hundredths of a millimetre.
constexpr double kMmPerDesignUnit = 0.01;

// One cursor move: the object and layer panes stay as they are, the view
// scrolls to the new stitch as the auto-visible setting says.
template <class Move>
int RunCursorMove(CDrawingView& view, int scrollMode, Move move) {
    // Both flags are plain switches, lowered to 0 after the move whatever they were before, so a
    // move callback must not start another RunCursorMove.
    view.Status().m_bSuppressObjectPane = 1;
    view.Status().m_bSuppressLayerPane = 1;
    CStitchCursor& cursor = view.m_cursor;
    // The scroll request and its mode have to stand before the move, because the cursor works
    // inside the callback. The request is taken back afterwards so that it does not outlast this
    // one move.
    cursor.SetScrollPending(g_bAutoVisibleWhenBrowseStitch);
    cursor.SetScrollMode(scrollMode);
    // Searches return whether they found a point, which the caller uses to choose its fallback;
    // plain steps return 1.
    const int result = move(cursor);
    cursor.SetScrollPending(0);
    view.Status().m_bSuppressObjectPane = 0;
    view.Status().m_bSuppressLayerPane = 0;
    return result;
}

// The cone of the current cone number is among the user cursor information.
bool ConeCursorShown() {
    for (int type : g_iUserCursorInfoType)
        if (type == kConeCursorInfo) return true;
    return false;
}

bool IsConeCodePoint(const NeedlePoint* p) {
    // A null point, a point of another kind and an ignored code all answer false. Both bounds
    // count: 36 and 39 are cone codes, 35 and 40 are not.
    return p && p->kind == kPointFunctionCode && !p->IsIgnored() && p->code >= kFirstConeCode &&
           p->code <= kLastConeCode;
}

void Warn(unsigned id) { AfxMessageBox(LoadResString(id, 0), MB_ICONWARNING); }

// The design compiled as the machine output would be, traced around and
// turned into a closed curve of line nodes in design units; null, after
// the message, when no outline can be made. info takes the compiled
// design's statistics.
CCurve* BuildDesignOutline(CDrawingDoc& doc, DesignInfo& info) {
    // Comes before the first early return, so info is initialised even when null is returned, and
    // stitchRect can be read below when no statistics were computed.
    doc.InitDesignInfo(info);
    // A copy, so that switching raw output off for the tracing leaves the document's own output
    // settings as they are.
    OutputParams params = doc.m_output;
    // Raw output emits every point twice, which only slows the tracing.
    params.machine.bRawOutput = 0;
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) {
        Warn(kIdsOutlineFailed);
        return nullptr;
    }
    // Declared outside the try block because the traced points are read after the arena has gone
    // out of scope.
    std::unique_ptr<CDesignOutline> outline;
    try {
        CMemArena arena;
        // The arena is laid over the shared main work buffer instead of fresh memory, so nothing
        // else may use that buffer while the design is compiled and traced. The records are not
        // touched after this block.
        arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
        int count = 0;
        StitchRecord* records = doc.CompileStitches(&count, &params, &arena);
        if (records && count > 0) doc.ComputeRecordStatistics(records, count, params, info);
        const RECT& r = info.stitchRect;
        // The design counts as empty only when both sides are below one unit. A straight row of
        // stitches 500 wide and 0 high passes and is traced.
        if (!records || count <= 0 || (r.right - r.left < 1 && r.bottom - r.top < 1)) {
            Warn(kIdsDesignEmpty);
            return nullptr;
        }
        // records[0] can be read here because the test above has already returned for a null array
        // or a count of zero.
        outline = std::make_unique<CDesignOutline>(records, count, 1.0, records[0].x, records[0].y);
    } catch (const CMemArenaJump&) {
        Warn(kIdsOutlineFailed);
        return nullptr;
    }
    if (outline->m_nOutlineCount <= 0) return nullptr;
    // The records are in machine units: millimetres per machine unit over
    // millimetres per design unit.
    const double scale = params.machine.dPrecision / kMmPerDesignUnit;
    auto curve = std::make_unique<CCurve>();
    for (int i = 0; i < outline->m_nOutlineCount; ++i) {
        const CPoint& p = outline->m_pOutline[i];
        curve->AppendNode(static_cast<int>(std::lround(p.x * scale)), static_cast<int>(std::lround(p.y * scale)),
                          0, 0);
    }
    curve->ClearEndNodeKinds(nullptr);
    curve->Close(nullptr);
    // The extent is measured again because the points have been scaled and rounded since the
    // stitches were tested, and a tiny outline can collapse in that step. The curve is still held
    // by its unique_ptr here, so the early return frees it.
    RECT bounds = {0, 0, 0, 0};
    GetObjectRect(curve.get(), bounds);
    if (bounds.right - bounds.left < 1 && bounds.bottom - bounds.top < 1) {
        Warn(kIdsOutlineFailed);
        return nullptr;
    }
    // The index stays 0 if the call leaves it alone. Without a current thread colour the curve
    // keeps the colour it was constructed with.
    int colourIndex = 0;
    GetCurrentColorIndex(colourIndex);
    COLORREF colour = 0;
    if (GetCurrentThreadColor(colour)) SetObjectColor(curve.get(), colour, colourIndex);
    // Ownership passes to the caller, which must hand the curve on or delete it.
    return curve.release();
}

}  // namespace

// The range macros are used even for a single command because they pass the command number to the
// handler, and each handler here serves several commands. The numbers of the enum above must agree
// with CommandId, or a routed command reaches its switch and matches no case there. The run from
// StitchNextElement to StitchForward100 takes in the searches as well as the single, ten and
// hundred steps forward and the single and hundred steps back.
BEGIN_MESSAGE_MAP(CViewStitchNavCommands, CCmdTarget)
    ON_COMMAND_RANGE(CommandId::StitchGoToStart, CommandId::StitchGoToStart, &CViewStitchNavCommands::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::StitchGoToStart, CommandId::StitchGoToStart, &CViewStitchNavCommands::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(CommandId::StitchGoToEnd, CommandId::StitchGoToEnd, &CViewStitchNavCommands::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::StitchGoToEnd, CommandId::StitchGoToEnd, &CViewStitchNavCommands::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(CommandId::StitchBack10, CommandId::StitchBack10, &CViewStitchNavCommands::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::StitchBack10, CommandId::StitchBack10, &CViewStitchNavCommands::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(CommandId::StitchNextElement, CommandId::StitchForward100, &CViewStitchNavCommands::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::StitchNextElement, CommandId::StitchForward100, &CViewStitchNavCommands::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(CommandId::StitchGoToNumber, CommandId::StitchGoToNumber, &CViewStitchNavCommands::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::StitchGoToNumber, CommandId::StitchGoToNumber, &CViewStitchNavCommands::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(CommandId::SetThreadTable, CommandId::SetThreadTable, &CViewStitchNavCommands::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::SetThreadTable, CommandId::SetThreadTable, &CViewStitchNavCommands::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(CommandId::PatternMakeOutline, CommandId::PatternMakeOutline, &CViewStitchNavCommands::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PatternMakeOutline, CommandId::PatternMakeOutline, &CViewStitchNavCommands::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(CommandId::PatternMakeOpeningTape, CommandId::PatternMakeOpeningTape, &CViewStitchNavCommands::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PatternMakeOpeningTape, CommandId::PatternMakeOpeningTape, &CViewStitchNavCommands::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(CommandId::PatternGenerateStitches, CommandId::PatternGenerateStitches, &CViewStitchNavCommands::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PatternGenerateStitches, CommandId::PatternGenerateStitches, &CViewStitchNavCommands::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(CommandId::PatternTowelLockOn, CommandId::PatternTowelLockOff, &CViewStitchNavCommands::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PatternTowelLockOn, CommandId::PatternTowelLockOff, &CViewStitchNavCommands::OnUpdateStitchGenerateCommand)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- cursor moves

void CViewStitchNavCommands::OnUpdateStitchNavCommand(CCmdUI* pCmdUI) {
    const CStitchCursor& c = m_view.m_cursor;
    // A number without a case below stays greyed.
    int enable = 0;
    switch (pCmdUI->m_nID) {
    case kIdGoToStart: enable = c.CanGoToStart(); break;
    case kIdGoToEnd: enable = c.CanGoToEnd(); break;
    case kIdBack1: enable = c.CanStepBack(1); break;
    case kIdForward1: enable = c.CanStepForward(1); break;
    case kIdBack10: enable = c.CanStepBack(10); break;
    case kIdForward10: enable = c.CanStepForward(10); break;
    case kIdBack100: enable = c.CanStepBack(100); break;
    case kIdForward100: enable = c.CanStepForward(100); break;
    case kIdElementBackward: enable = c.CanFindElementBackward(); break;
    case kIdElementForward: enable = c.CanFindElementForward(); break;
    case kIdColourBackward: enable = c.CanFindColorBackward(); break;
    case kIdColourForward: enable = c.CanFindColorForward(); break;
    // The cursor is not asked whether a code lies ahead or behind. The command stays enabled
    // because a search without a result still moves, to the start or the end.
    case kIdCodeBackward:
    case kIdCodeForward: enable = 1; break;
    default: break;
    }
    pCmdUI->Enable(enable);
}

void CViewStitchNavCommands::OnStitchNavCommand(UINT id) {
    CDrawingView& v = m_view;
    // Both values are taken before the move, since the cone test for a single step needs to know
    // whether there was room to step at all: before must be above 1 to go back and below total to
    // go forward.
    const int total = m_view.m_cursor.GetTotal();
    const int before = m_view.m_cursor.GetCurrent();
    // Plain moves leave these two as they are, so the fallback at the end concerns only the
    // searches.
    int found = 1;
    UINT fallback = 0;
    // Stepping onto or off a cone function code of a schiffli design moves
    // the cone shown with the cursor: the whole view is repainted then.
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const bool coneRule = doc && doc->m_output.machine.nType == kMachineSchiffli && ConeCursorShown();
    switch (id) {
    case kIdGoToStart: RunCursorMove(v, 1, [](CStitchCursor& c) { c.GoToStart(1); return 1; }); break;
    case kIdGoToEnd: RunCursorMove(v, 1, [](CStitchCursor& c) { c.GoToEnd(1); return 1; }); break;
    case kIdBack1: {
        // The test must precede the move, because going back leaves the code point behind. With a
        // cone code at stitch 50, the step from 50 to 49 repaints because of the point being left.
        const bool cone = coneRule && before > 1 && IsConeCodePoint(m_view.m_cursor.GetCurrentPoint());
        RunCursorMove(v, 1, [](CStitchCursor& c) { c.StepBack(1, 1); return 1; });
        if (cone) m_view.Invalidate(FALSE);
        break;
    }
    case kIdForward1: {
        RunCursorMove(v, 1, [](CStitchCursor& c) { c.StepForward(1, 1); return 1; });
        // Going forward, the code point is the one arrived at, so the test follows the move. With
        // a cone code at stitch 50, the step from 49 to 50 repaints.
        if (coneRule && before < total && IsConeCodePoint(m_view.m_cursor.GetCurrentPoint())) m_view.Invalidate(FALSE);
        break;
    }
    case kIdBack10: RunCursorMove(v, 1, [](CStitchCursor& c) { c.StepBack(10, 1); return 1; }); break;
    case kIdForward10: RunCursorMove(v, 1, [](CStitchCursor& c) { c.StepForward(10, 1); return 1; }); break;
    case kIdBack100: RunCursorMove(v, 1, [](CStitchCursor& c) { c.StepBack(100, 1); return 1; }); break;
    case kIdForward100: RunCursorMove(v, 1, [](CStitchCursor& c) { c.StepForward(100, 1); return 1; }); break;
    case kIdElementBackward:
    case kIdElementForward: {
        // Zooming wins when both browse settings are on: mode 3 with zoom, 2 with centring alone
        // and 4 with neither. The other moves of this handler use mode 1.
        const int mode = m_bZoomBrowseObject ? 3 : m_bCenterBrowseObject ? 2 : 4;
        const bool forward = id == kIdElementForward;
        found = RunCursorMove(v, mode, [forward](CStitchCursor& c) {
            return forward ? c.FindElementForward(1) : c.FindElementBackward(1);
        });
        // A forward search with no further element ends at the design's end, a backward one at its
        // start.
        fallback = forward ? kIdGoToEnd : kIdGoToStart;
        break;
    }
    case kIdColourBackward:
        found = RunCursorMove(v, 1, [](CStitchCursor& c) {
            return c.FindColorBackward(1, g_embroiderySysParams.bSBtoPrevColorHead);
        });
        fallback = kIdGoToStart;
        break;
    case kIdColourForward:
        found = RunCursorMove(v, 1, [](CStitchCursor& c) {
            return c.FindColorForward(1, g_embroiderySysParams.bSBtoNextColorTail);
        });
        fallback = kIdGoToEnd;
        break;
    case kIdCodeBackward:
        found = RunCursorMove(v, 1, [](CStitchCursor& c) { return c.FindKindBackward(kPointFunctionCode, 1); });
        fallback = kIdGoToStart;
        break;
    case kIdCodeForward:
        found = RunCursorMove(v, 1, [](CStitchCursor& c) { return c.FindKindForward(kPointFunctionCode, 1); });
        fallback = kIdGoToEnd;
        break;
    default: return;
    }
    // The message is handled before SendMessage returns, and by now the pane flags and the scroll
    // request are already reset, so the second move starts clean. The go-to commands leave
    // fallback at 0, so they cannot send a further one.
    if (!found && fallback) m_view.SendMessage(WM_COMMAND, fallback);
}

// ---------------------------------------------------------------- generation commands

void CViewStitchNavCommands::OnUpdateStitchGenerateCommand(CCmdUI* pCmdUI) {
    int enable = 0;
    switch (pCmdUI->m_nID) {
    case kIdGoToStitch: enable = m_view.m_cursor.GetTotal() > 0; break;
    case kIdGenerate: enable = CanGenerateStitches(); break;
    case kIdOutline:
        // The outline ends in a new object being inserted, so it waits until no tool is at work
        // and the view does not hold the mouse. Stitches must exist, since the outline is traced
        // around them.
        enable = m_view.m_nToolState == 0 && m_view.GetCapture() != (&m_view) && m_view.m_cursor.GetTotal() > 0;
        break;
    case kIdOpeningTape:
        enable = m_view.m_nToolState == 0 && m_view.GetCapture() != (&m_view) && m_view.m_cursor.GetTotal() > 0;
        break;
    case kIdThreadTable: enable = m_view.GetDrawingDoc() != nullptr; break;
    // Switching on is offered even when the switch is on already, where it changes nothing;
    // switching off is offered only while it is on.
    case kIdTowelOn: enable = 1; break;
    case kIdTowelOff: enable = g_ioSettings.bLockTowelEmb == 1; break;
    default: break;
    }
    pCmdUI->Enable(enable);
}

namespace {
// The thread table dialog for this design; after OK the frame's copy of the
// colours, its pens, the colour bar and the per-colour window follow the
// design's new table.
void EditThreadTable(CDrawingView* view) {
    CDrawingDoc* doc = view->GetDrawingDoc();
    if (!doc) return;
    CThreadTableDlg dlg(view);
    dlg.m_pView = view;
    dlg.m_pDoc = doc;
    // Leaving the dialog by anything but OK skips every refresh below.
    if (dlg.DoModal() != IDOK) return;
    if (CMainFrame* frame = GetMainFrame()) {
        // The frame keeps its own copy of the colours, so it does not depend on this document
        // staying open. Copy and pointer are set before the pens and the colour bar are refreshed,
        // because the bar is given that pointer.
        for (int i = 0; i < CMainFrame::kThreadColours; ++i) frame->m_crThreadColors[i] = doc->m_threadColors[i];
        frame->m_pThreadColors = frame->m_crThreadColors;
        frame->RefreshThreadPens(-1);
        RecreateDisplayPens(static_cast<COLORREF>(doc->m_header.m_window.color));
        frame->GetColorBar().SetColorTable(frame->m_pThreadColors, 0);
        frame->ShowMonoColorDialog(1, 1, 0);
    }
    // The view's own pens are rebuilt even without a main frame, before the repaint that is to
    // show the new colours.
    view->Renderer().RefreshThreadPens();
    view->Invalidate();
}

}  // namespace

void CViewStitchNavCommands::OnStitchGenerateCommand(UINT id) {
    switch (id) {
    case kIdGoToStitch: {
        // The dialog is handed the cursor itself, so its result is not needed here.
        CGoToStitchDlg dlg(&m_view.m_cursor, &m_view);
        dlg.DoModal();
        break;
    }
    case kIdGenerate: GenerateStitches(); break;
    case kIdThreadTable: EditThreadTable(&m_view); break;
    case kIdOutline: CreateDesignOutline(); break;
    case kIdOpeningTape: CreateOpeningTape(); break;
    // The switch lives in the program-wide settings, not in the document, so it holds for other
    // designs too.
    case kIdTowelOn: g_ioSettings.bLockTowelEmb = 1; break;
    case kIdTowelOff: g_ioSettings.bLockTowelEmb = 0; break;
    default: break;
    }
}

namespace {

// A stitch object that generation can make anew: not a tape.
bool IsRegenerable(const CObject* obj) {
    // Null is accepted and answers false, so callers can pass the result of a lookup straight in.
    if (!obj) return false;
    const ObjectType type = ObjectTypeOf(obj);
    return type != ObjectType::Tape && GetObjectCategory(type) == 1;
}

}  // namespace

int CViewStitchNavCommands::CanGenerateStitches() {
    if (m_view.m_nToolState != 0) return 0;
    // Several selected objects are enough to enable the command without looking at them.
    // GenerateStitches examines them one by one as it reaches them.
    if (m_view.m_nSelCount > 1) return 1;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    // A single selected object is the document's current object; otherwise the view's own current
    // position is looked up.
    const CObject* focus = m_view.m_nSelCount == 1 ? doc->GetCurrentObject() : doc->GetObjectAtPos(m_view.m_curObject);
    return IsRegenerable(focus) ? 1 : 0;
}

void CViewStitchNavCommands::GenerateStitches() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // The check is repeated because a command can arrive by message without the menu state having
    // been asked first.
    if (!doc || !CanGenerateStitches()) return;
    CObject* focus = m_view.m_nSelCount == 1 ? doc->GetCurrentObject() : doc->GetObjectAtPos(m_view.m_curObject);
    if (IsRegenerable(focus)) {
        // The clone belongs to this block and is freed after the call. If cloning fails, the
        // command ends without a change. The loop further down is reached only when the object in
        // focus cannot be regenerated.
        std::unique_ptr<CObject> clone(CloneObject(focus));
        if (clone) m_view.Editing().ApplyToSelection(clone.get(), 1);
        return;
    }
    if (m_view.m_nSelCount <= 1) return;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    const int n = static_cast<int>(positions.GetSize());
    // The command number also serves as the number of the busy text.
    BusyScope busy(LoadResString(kIdGenerate, 0));
    for (int i = 0; i < n; ++i) {
        StepFrameProgress(i + 1, n);
        const ObjectPos pos = positions[i];
        // A position without a layer is passed over and the loop goes on, unlike an unsuitable
        // object, which stops it.
        if (!pos.layer) continue;
        CObject* obj = doc->GetObjectAtPos(pos);
        // The first object that is no regenerable stitch object ends the
        // command; those before it stay regenerated.
        if (!IsRegenerable(obj)) break;
        std::unique_ptr<CObject> clone(CloneObject(obj));
        m_view.Editing().RegenerateStitchObject(obj, pos.layer, pos.object, clone.get());
    }
}

void CViewStitchNavCommands::CreateDesignOutline() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CCurve* curve = nullptr;
    {
        // The inner block ends the busy display before the curve is inserted. The statistics in
        // info are not used by this command; the opening tape reads its first colour from them.
        BusyScope busy(LoadResString(kIdOutline, 0));
        DesignInfo info;
        curve = BuildDesignOutline(*doc, info);
    }
    if (!curve) return;
    // A successful insertion takes the curve over; after a failed one it still belongs here and
    // must be deleted.
    if (!m_view.Editing().InsertNewObjectAsStep(curve, kOutlineStepType, 0, LoadResString(kIdsOutlineStep, 0))) delete curve;
}

void CViewStitchNavCommands::CreateOpeningTape() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CMainFrame* mainFrame = GetMainFrame();
    if (!doc || !mainFrame) return;
    std::unique_ptr<CRun> run;
    {
        BusyScope busy(LoadResString(kIdOpeningTape, 0));
        DesignInfo info;
        std::unique_ptr<CCurve> curve(BuildDesignOutline(*doc, info));
        if (!curve) return;
        // The run starts as a copy of the default run object, so the tape takes on its settings.
        // If there is no default or it is of another type, the cast gives null and a plain run is
        // used.
        const auto* model = dynamic_cast<const CRun*>(::GetObjectParamsIf(&m_view).GetDefaultObject(CRun::kType));
        run = model ? std::make_unique<CRun>(*model) : std::make_unique<CRun>();
        // The tape is stitched in the design's first thread.
        int colourIndex = 0;
        GetCurrentColorIndex(colourIndex);
        // The first colour block is used only when its colour is a valid table slot; otherwise the
        // current colour stays.
        if (!info.colourBlocks.empty() && info.colourBlocks.front().colour >= 0 &&
            info.colourBlocks.front().colour < DesignThreadTable::kSlots)
            colourIndex = info.colourBlocks.front().colour;
        // The current colour has not been range-checked yet and is about to index the thread
        // table: -1 would become 0.
        colourIndex = std::clamp(colourIndex, 0, DesignThreadTable::kSlots - 1);
        // The run takes over the curve, hence the release. Colour and leading attribute are set
        // before the stitches are generated from this guide.
        run->AddGuide(curve.release(), 1);
        SetObjectColor(run.get(), doc->m_threadColors[colourIndex], colourIndex);
        run->m_stitch.SetLeadingAttr(colourIndex);
        run->GenerateStitches();
        // Checked before the new document is opened, so a failure leaves no empty design behind;
        // the run is freed on return.
        if (!run->m_stitch.GetFirstPoint(0)) {
            Warn(kIdsTapeEmpty);
            return;
        }
    }
    CRect client;
    m_view.GetClientRect(&client);
    // The middle of the old window, for example (400, 300) in a client area of 800 by 600, turned
    // into design coordinates in place. The new view is scrolled to the same spot at the end.
    POINT centre = {client.Width() / 2, client.Height() / 2};
    m_view.Viewport().DeviceToDesign(centre);
    doc->UpdateOutputOrigin();
    bool hasStart = true;
    POINT start = {0, 0};
    // A stored start point wins, then the first stitch of the design. With neither, the new design
    // gets no start point of its own.
    if (doc->m_output.machine.bStartPoint) {
        start = doc->m_output.machine.ptStart;
    } else if (const NeedlePoint* first = m_view.m_cursor.GetFirstStitchPoint()) {
        start = {first->x, first->y};
    } else {
        hasStart = false;
    }

    // SendMessage returns only after the command has been handled, so the active view can be asked
    // for at once.
    mainFrame->SendMessage(WM_COMMAND, kIdNewFile);
    CDrawingView* view = mainFrame->GetActiveDrawingView();
    CDrawingDoc* newDoc = view ? view->GetDrawingDoc() : nullptr;
    // If no new design came up, the active view or document is still the old one, and going on
    // would put the tape into the design it was made from.
    if (!view || view == (&m_view) || !newDoc || newDoc == doc) return;
    newDoc->m_header.m_page = doc->m_header.m_page;
    newDoc->m_header.m_window = doc->m_header.m_window;
    newDoc->MoveOriginTo(doc->m_ptOrigin);
    // The whole output block is copied first; setting the start point before this line would lose
    // it again.
    newDoc->m_output = doc->m_output;
    if (hasStart) {
        // The start point is used as stored, not placed on the design.
        newDoc->m_output.machine.bStartPoint = 1;
        newDoc->m_output.machine.nStartAlign = 0;
        newDoc->m_output.machine.ptStart = start;
    }
    ObjectPos pos;
    CRun* placed = run.get();
    // On success the document owns the run, so the unique_ptr lets go only afterwards. On failure
    // it still owns the run and frees it.
    if (!newDoc->InsertObject(placed, pos, 1, 0)) return;
    run.release();
    view->Editing().RegenerateStitchObject(placed, pos.layer, pos.object, nullptr);
    // The run is all the new design holds: selecting it selects everything.
    view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    // The second pass settles the scroll sizes the first one changed.
    for (int pass = 0; pass < 2; ++pass) {
        // A zoom that could not be set skips the scrolling of that pass.
        if (newDoc->SetZoom(doc->m_dZoom, 0, 1) <= 0) continue;
        view->Viewport().RefreshScrollSizes();
        view->Viewport().EnsurePointVisible(centre.x, centre.y, 1);
    }
    newDoc->UpdateFrameTitle();
}

