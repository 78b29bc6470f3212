// The tool table: the registered tool classes, the current tool
// the host owns and the routing of each event to it.
#include "view/tooltable.h"

#include <array>

#include "platform/win/cwnd.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/editing/guidedrag.h"
#include "view/tools/punching/guideinput.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/punching/lettertool.h"
#include "view/tools/input/linetools.h"
#include "view/tools/editing/modifymodes.h"
#include "view/tools/placement/motifline.h"
#include "view/tools/editing/nodeedittool.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/input/offsetcurveinput.h"
#include "view/tools/editing/picktool.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/snap.h"
#include "view/tools/placement/steprepeatplacement.h"
#include "view/tools/editing/stitchedittool.h"
#include "view/tools/punching/tempnodeedit.h"
#include "view/tools/input/texttool.h"
#include "view/tools/tool.h"
#include "view/tools/toolhostcommands.h"
#include "view/tools/input/twosidedinput.h"
#include "view/tools/viewtoolcontext.h"

// Each tool family's source file registers its classes here. A family is
// listed once; the table asks for its classes before the first look-up, so a
// family's file is never left out of the program.
void RegisterTextTool();
void RegisterLetterLibraryTool();
void RegisterBoxShapeTools();
void RegisterNavigationTools();
void RegisterLinePointTools();
void RegisterNodeInputTools();
void RegisterCurveTools();
void RegisterColumnTools();
void RegisterSingleLineTools();
void RegisterRegionFillTools();
void RegisterMeasureTool();
void RegisterStitchEditTool();
void RegisterPickTool();
void RegisterOffsetCurveTool();
void RegisterPlacementTools();
void RegisterDigitizerTool();
void RegisterNodeEditTool();
void RegisterSpecialShapeTools();

namespace {

constexpr int kMaxTool = 57;
constexpr int kToolLetterLibrary = 41;

// Modes of the zoom tool 38 and the tool that serves it.
constexpr int kZoomModeRealtime = 2984;
constexpr int kZoomModePan = 2985;
constexpr int kZoomModeZoomIn = 2986;

using Classes = std::array<ToolFactory, kMaxTool + 1>;

Classes& RawClasses() {
    static Classes classes{};
    return classes;
}

Classes& AllClasses() {
    static const bool filled = [] {
        RegisterTextTool();
        RegisterLetterLibraryTool();
        RegisterBoxShapeTools();
        RegisterNavigationTools();
        RegisterLinePointTools();
        RegisterNodeInputTools();
        RegisterCurveTools();
        RegisterColumnTools();
        RegisterSingleLineTools();
        RegisterRegionFillTools();
        RegisterMeasureTool();
        RegisterStitchEditTool();
        RegisterPickTool();
        RegisterOffsetCurveTool();
        RegisterPlacementTools();
        RegisterDigitizerTool();
        RegisterNodeEditTool();
        RegisterSpecialShapeTools();
        return true;
    }();
    (void)filled;
    return RawClasses();
}

}  // namespace

void RegisterToolClass(int tool, ToolFactory factory) {
    if (tool < 1 || tool > kMaxTool) return;
    RawClasses()[tool] = factory;
}

ToolFactory FindToolClass(int tool) {
    if (tool < 1 || tool > kMaxTool) return nullptr;
    return AllClasses()[tool];
}

namespace {

// The tool that serves the id: tool 38 by its mode (0 for none).
int ServingTool(const CDrawingView& view, int tool) {
    if (tool != toolid::kZoomTool) return tool;
    switch (view.ToolChoice().m_nZoomToolMode) {
    case kZoomModeRealtime: return toolid::kRealtimeZoom;
    case kZoomModePan: return toolid::kPan;
    case kZoomModeZoomIn: return toolid::kZoomIn;
    default: return 0;
    }
}

}  // namespace

CToolTable::CToolTable(CDrawingView* view)
    : m_view(view),
      m_punch(std::make_unique<CPunchInput>()),
      m_guideInput(std::make_unique<CGuideInputState>()) {}

CToolTable::~CToolTable() = default;

CToolContext& CToolTable::Context() {
    if (!m_context) m_context = std::make_unique<CViewToolContext>(*m_view);
    return *m_context;
}

CTool* CToolTable::GetCurrentTool() { return CurrentTool(*m_view, m_view->m_nTool); }

CToolHostCommands& CToolTable::Commands() {
    if (!m_commands) m_commands = std::make_unique<CToolHostCommands>(*m_view);
    return *m_commands;
}

CTool* CToolTable::CurrentTool(CDrawingView& view, int tool) {
    const int id = ServingTool(view, tool);
    if (id == m_currentId) return m_current.get();
    if (!m_context) m_context = std::make_unique<CViewToolContext>(view);
    if (toolid::IsNavigation(id)) {
        // The interrupted tool waits, operation and all, for the navigation
        // to end; a navigation chosen from another keeps the first parking.
        if (m_current && toolid::IsNavigation(m_currentId)) {
            m_current->Cancel();
        } else if (m_current) {
            if (m_parked) m_parked->Cancel();
            m_parked = std::move(m_current);
            m_parkedId = m_currentId;
        }
    } else if (m_parked && id == m_parkedId) {
        if (m_current) m_current->Cancel();
        m_current = std::move(m_parked);
        m_currentId = id;
        m_parkedId = 0;
        return m_current.get();
    } else {
        const bool cancelled = m_current || m_parked;
        if (m_current) m_current->Cancel();
        if (m_parked) m_parked->Cancel();
        m_parked.reset();
        m_parkedId = 0;
        // What the tools left on the window goes with the next paint.
        if (cancelled && view.GetSafeHwnd()) view.Invalidate(FALSE);
    }
    m_current.reset();
    m_currentId = id;
    if (id == toolid::kText) {
        TextTool();
        m_current = m_textTool;
    } else if (id == kToolLetterLibrary) {
        LetterLibraryTool();
        m_current = m_letterTool;
    } else if (ToolFactory make = FindToolClass(id)) {
        m_current = make(*m_context);
    }
    return m_current.get();
}

CTextTool& CToolTable::TextTool() {
    if (!m_textTool) m_textTool = std::make_shared<CTextTool>(Context());
    return *m_textTool;
}

CLetterLibraryTool& CToolTable::LetterLibraryTool() {
    if (!m_letterTool) m_letterTool = std::make_shared<CLetterLibraryTool>(Context());
    return *m_letterTool;
}

CText* CToolTable::GetTextInProgress() const { return m_textTool ? m_textTool->Text() : nullptr; }

CObject* CToolTable::GetObjectUnderInput(int kind) const {
    if (!m_punch || kind < CPunchInput::kFirstType || kind > CPunchInput::kLastType) return nullptr;
    return m_punch->objects[kind - CPunchInput::kFirstType];
}

CLinePointTool& CToolTable::LinePoint() {
    // The current tool as it is: asking for the input changes no tool.
    if (m_current && m_currentId == ServingTool(*m_view, m_view->m_nTool)) {
        if (auto* tool = dynamic_cast<CLinePointTool*>(m_current.get())) return *tool;
    }
    // A navigation in between: the input of the tool it parked.
    if (m_parked && toolid::IsNavigation(m_currentId)) {
        if (auto* tool = dynamic_cast<CLinePointTool*>(m_parked.get())) return *tool;
    }
    if (!m_linePoint) m_linePoint = std::make_unique<CLinePointTool>(Context());
    return *m_linePoint;
}

// The host makes the input the first time it is asked for; the view is not
// changed.
const CLinePointTool& CToolTable::LinePoint() const { return const_cast<CToolTable&>(*this).LinePoint(); }

CNodeInputTool& CToolTable::NodeInput() {
    // The current tool as it is: asking for the input changes no tool.
    if (m_current && m_currentId == ServingTool(*m_view, m_view->m_nTool)) {
        if (auto* tool = dynamic_cast<CNodeInputTool*>(m_current.get())) return *tool;
    }
    // A navigation in between: the input of the tool it parked.
    if (m_parked && toolid::IsNavigation(m_currentId)) {
        if (auto* tool = dynamic_cast<CNodeInputTool*>(m_parked.get())) return *tool;
    }
    if (!m_nodeInput) m_nodeInput = std::make_unique<CNodeInputTool>(Context());
    return *m_nodeInput;
}

const CNodeInputTool& CToolTable::NodeInput() const { return const_cast<CToolTable&>(*this).NodeInput(); }

COffsetCurveInput& CToolTable::OffsetCurveInput() {
    if (m_current && m_currentId == ServingTool(*m_view, m_view->m_nTool)) {
        if (auto* tool = dynamic_cast<COffsetCurveInput*>(m_current.get())) return *tool;
    }
    if (m_parked && toolid::IsNavigation(m_currentId)) {
        if (auto* tool = dynamic_cast<COffsetCurveInput*>(m_parked.get())) return *tool;
    }
    if (!m_offsetCurve) m_offsetCurve = std::make_unique<COffsetCurveInput>(Context());
    return *m_offsetCurve;
}

CTwoSidedInput& CToolTable::TwoSidedInput() {
    if (!m_twoSided) m_twoSided = std::make_unique<CTwoSidedInput>(Context());
    return *m_twoSided;
}

CPunchInput& CToolTable::Punch() { return *m_punch; }

CGuideInputState& CToolTable::GuideInput() { return *m_guideInput; }

const CGuideInputState& CToolTable::GuideInput() const { return *m_guideInput; }

const CPunchInput& CToolTable::Punch() const { return *m_punch; }

CMotifLineTool& CToolTable::MotifLine() {
    // The pick, node-edit and stitch-edit tools keep their own.
    if (m_current && m_currentId == ServingTool(*m_view, m_view->m_nTool)) {
        if (auto* pick = dynamic_cast<CPickTool*>(m_current.get())) return pick->MotifLine();
        if (auto* node = dynamic_cast<CNodeEditTool*>(m_current.get())) return node->MotifLine();
        if (auto* stitch = dynamic_cast<CStitchEditTool*>(m_current.get())) return stitch->MotifLine();
    }
    if (!m_motifLine) m_motifLine = std::make_unique<CMotifLineTool>(Context());
    return *m_motifLine;
}

CTempNodeEditTool& CToolTable::TempNodeEdit() {
    if (!m_tempNodeEdit) m_tempNodeEdit = std::make_unique<CTempNodeEditTool>(Context());
    return *m_tempNodeEdit;
}

CModifyModeTool& CToolTable::ModifyModeTool() {
    if (!m_modifyMode) m_modifyMode = std::make_unique<CModifyModeTool>(Context());
    return *m_modifyMode;
}

CStepRepeatTool& CToolTable::StepRepeatTool() {
    if (!m_stepRepeat) m_stepRepeat = std::make_unique<CStepRepeatTool>(Context());
    return *m_stepRepeat;
}

CGuideLineDrag& CToolTable::GuideLineDrag() {
    if (!m_guideDrag) m_guideDrag = std::make_unique<CGuideLineDrag>(Context());
    return *m_guideDrag;
}

CGuideInputTool& CToolTable::GuideInputTool(CDrawingView& view) {
    if (!m_context) m_context = std::make_unique<CViewToolContext>(view);
    if (!m_guideInputTool) m_guideInputTool = std::make_unique<CGuideInputTool>(*m_context, *m_guideInput);
    return *m_guideInputTool;
}

CViewSnapping& CToolTable::Snapping(CDrawingView& view) {
    if (!m_snapping) m_snapping = std::make_unique<CViewSnapping>(view);
    return *m_snapping;
}

int CToolTable::OnSetCursor(CDrawingView& view, int tool, UINT /*hitTest*/) {
    CTool* t = CurrentTool(view, tool);
    return t ? t->SetCursor() : 0;
}

namespace {

// A tool is at work while it holds the pointer or the view's sub-state
// says an operation is under way.
bool ToolAtWork(const CDrawingView& view) { return CWnd::GetCapture() == &view || view.m_nToolState != 0; }

}  // namespace

template <class Event>
int CToolTable::Route(CDrawingView& view, int tool, Event event) {
    CurrentTool(view, tool);
    if (!m_current) return 0;
    // The event may end the tool's turn (a navigation tool going back to
    // the tool it parked): it is kept until the event is over.
    const std::shared_ptr<CTool> keep = m_current;
    const bool atWork = ToolAtWork(view);
    const int result = event(*keep);
    // The operation ended or was dropped: whatever it drew inverted
    // (bands, control lines, frames) goes with a repaint, which lays the
    // tool's overlay of its idle state again.
    if (atWork && !ToolAtWork(view)) TakeOverlaysAway(view);
    return result;
}

void CToolTable::TakeOverlaysAway(CDrawingView& view) {
    if (!view.GetSafeHwnd()) return;
    view.Invalidate(FALSE);
    view.UpdateWindow();
}

void CToolTable::OnMouseMove(CDrawingView& view, int tool, UINT flags, POINT client) {
    Route(view, tool, [&](CTool& t) {
        t.OnMove(flags, client);
        return 0;
    });
}

void CToolTable::OnLButtonDown(CDrawingView& view, int tool, UINT flags, POINT client) {
    Route(view, tool, [&](CTool& t) {
        t.OnPress(flags, client);
        return 0;
    });
}

void CToolTable::OnLButtonUp(CDrawingView& view, int tool, UINT flags, POINT client) {
    Route(view, tool, [&](CTool& t) {
        t.OnRelease(flags, client);
        return 0;
    });
}

void CToolTable::OnLButtonDblClk(CDrawingView& view, int tool, UINT flags, POINT client) {
    Route(view, tool, [&](CTool& t) {
        t.OnDoubleClick(flags, client);
        return 0;
    });
}

void CToolTable::OnRButtonDown(CDrawingView& view, int tool, UINT flags, POINT client) {
    Route(view, tool, [&](CTool& t) {
        t.OnRightPress(flags, client);
        return 0;
    });
}

int CToolTable::OnRButtonUp(CDrawingView& view, int tool, UINT flags, POINT client) {
    return Route(view, tool, [&](CTool& t) { return t.OnRightRelease(flags, client); });
}

void CToolTable::OnKeyDown(CDrawingView& view, int tool, UINT key, UINT repeat, UINT flags) {
    Route(view, tool, [&](CTool& t) {
        t.OnKeyDown(key, repeat, flags);
        return 0;
    });
}

void CToolTable::OnKeyUp(CDrawingView& view, int tool, UINT key, UINT repeat, UINT flags) {
    Route(view, tool, [&](CTool& t) {
        t.OnKeyUp(key, repeat, flags);
        return 0;
    });
}

void CToolTable::OnChar(CDrawingView& view, int tool, UINT ch, UINT repeat, UINT flags) {
    Route(view, tool, [&](CTool& t) {
        t.OnChar(ch, repeat, flags);
        return 0;
    });
}

void CToolTable::DrawToolObjects(CDrawingView& view, CDC* dc) {
    if (CTool* t = CurrentTool(view, view.m_nTool)) t->PaintOverlay(dc);
}

// A navigation command parks the view's tool through the table, so that a
// table of tests can watch it.
void CToolTable::SuspendToolForNavigation(CDrawingView& view) { view.ToolChoice().SuspendToolForNavigation(); }

int CToolTable::MiddleButtonToKey(CDrawingView& view, int code) { return CPunchFrame(view).MiddleButtonToKey(code); }

int CToolTable::IsTextEditingWithText(const CDrawingView& view) const {
    return view.m_nTool == toolid::kText && m_textTool && m_textTool->HasVisibleText() ? 1 : 0;
}

void CToolTable::PlaceTextCaret(CDrawingView& view, POINT design) { TextTool().ShowCaretAt(design); }

void CToolTable::DestroyTextCaret(CDrawingView& view) { TextTool().RemoveCaret(); }
