// CToolTable: the tool host, the current tool's part of the view. The view
// owns the window messages; for each one it asks the host to run the
// handler of the current tool (given by its id) and to draw the object a
// tool has under construction as the last overlay of a paint.
//
// A tool is a class of its own (CTool, view/tools/tool.h) that the table
// creates from its id (RegisterToolClass); the host owns the current one.
// A navigation tool chosen from another tool parks that tool, operation
// and all, until it comes back; any other change of tool cancels it.
//
// Each tool family registers its classes from its own source file, so a new
// tool needs no change here. A tool id without a class (7, 14) gets the
// default processing only; tool 38 takes the tool of 5, 4 or 2 by the
// view's zoom-tool mode.
#pragma once
#include <memory>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "view/tools/input/digitizer.h"
#include "view/tools/punching/punchframe.h"
#include "view/tools/editing/targetpicks.h"

class CDC;
class CDrawingView;
class CGuideLineDrag;
class CLetterLibraryTool;
class CLinePointTool;
class CModifyModeTool;
class CMotifLineTool;
class CNodeInputTool;
class COffsetCurveInput;
class CPunchInput;
class CGuideInputState;
class CGuideInputTool;
class CStepRepeatTool;
class CTempNodeEditTool;
class CText;
class CTextTool;
class CTool;
class CToolContext;
class CToolHostCommands;
class CTwoSidedInput;
class CViewSnapping;

// Makes the tool of an id, working in the given context.
using ToolFactory = std::unique_ptr<CTool> (*)(CToolContext& context);
// Registers (or replaces) the class of a tool id 1..57; ids outside are
// ignored.
void RegisterToolClass(int tool, ToolFactory factory);
// The factory registered for that id, or null.
ToolFactory FindToolClass(int tool);

class CToolTable {
public:
    // The view is given by the view that takes the table (SetToolTable).
    explicit CToolTable(CDrawingView* view = nullptr);
    virtual ~CToolTable();
    CToolTable(const CToolTable&) = delete;
    CToolTable& operator=(const CToolTable&) = delete;

    // The tool object serving the tool id (38 resolved by its mode), made
    // current; null for a tool that has no class.
    CTool* CurrentTool(CDrawingView& view, int tool);
    // The view this host serves; its accessors below work for that view.
    void SetView(CDrawingView& view) { m_view = &view; }
    // The tool object of the view's current tool, made current; null for a
    // tool that has no class.
    CTool* GetCurrentTool();
    // The line and point input: the current tool when it takes lines and
    // points itself (the line and point tools, the punching tools), else the one the host keeps for the
    // tools that take them without being classes of their own (the guide
    // input of the node-edit tool).
    CLinePointTool& LinePoint();
    const CLinePointTool& LinePoint() const;
    // The polyline and curve node input: the current tool when it is one
    // (the polyline and curve tools), else the one the host keeps for the
    // tools that take outlines through it (the pick tool's selection line,
    // the punching tools' guides, the guide input, the stitch-edit tool).
    CNodeInputTool& NodeInput();
    const CNodeInputTool& NodeInput() const;
    // The offset-curve input: the current tool when it is the offset-curve
    // tool, else the one the host keeps for the punching tools; the
    // two-sided input the host keeps for them.
    COffsetCurveInput& OffsetCurveInput();
    CTwoSidedInput& TwoSidedInput();
    // The input the punching tools share: one for the view, whichever
    // punching tool is current.
    CPunchInput& Punch();
    const CPunchInput& Punch() const;
    // What every punching tool shares (the slots, the cursor of the step,
    // the middle button, the insertion of the finished object), the target
    // picks of the pick and node-edit tools and the digitizer tablet's
    // registration: parts that work on the view for one call.
    CPunchFrame PunchFrame() { return CPunchFrame(*m_view); }
    CTargetPicks TargetPicks() { return CTargetPicks(*m_view); }
    CDigitizerSetup Digitizer() { return CDigitizerSetup(*m_view); }
    // The commands of the tools the host keeps (the letter library, the
    // digitizer tablet), offered each command after the command groups.
    CToolHostCommands& Commands();
    // The guide input's state: one for the view, whichever tool is current.
    CGuideInputState& GuideInput();
    const CGuideInputState& GuideInput() const;
    // The node-edit tool's guide input, a sub-tool the host keeps; it works
    // on the guide input's state.
    CGuideInputTool& GuideInputTool(CDrawingView& view);
    // The snapping of the tools' points, with the snapped point of the
    // message being handled.
    CViewSnapping& Snapping(CDrawingView& view);
    // The reference line of a new motif: the current tool's own (pick,
    // node edit, stitch edit), else a sub-tool the host keeps.
    CMotifLineTool& MotifLine();
    // The temporary node editing of the object under input, a sub-tool the
    // host keeps for the punching tools and the guide input.
    CTempNodeEditTool& TempNodeEdit();
    // The interactive modify modes, a sub-tool the host keeps for the pick
    // and stitch-edit tools.
    CModifyModeTool& ModifyModeTool();
    // The step-and-repeat placement, a sub-tool the host keeps for the
    // modify modes' placement sub-states.
    CStepRepeatTool& StepRepeatTool();
    // The text tool and the letter-library tool, kept for the view's life
    // whichever tool is current: the text and the letter under input
    // outlive their turn, and the view's lettering commands reach them.
    CTextTool& TextTool();
    CLetterLibraryTool& LetterLibraryTool();
    // The text under input, or null.
    CText* GetTextInProgress() const;
    // The object a column or fill tool is drawing of a stitch kind, or
    // null when that kind's tool is drawing none.
    CObject* GetObjectUnderInput(int kind) const;
    // The guide-line drag of the pick and node-edit tools, a sub-tool the
    // host keeps.
    CGuideLineDrag& GuideLineDrag();

    // ---- one handler per event, for the tool with the given id ----
    // 1 when the tool set the cursor.
    virtual int OnSetCursor(CDrawingView& view, int tool, UINT hitTest);
    virtual void OnMouseMove(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnLButtonDown(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnLButtonUp(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnLButtonDblClk(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnRButtonDown(CDrawingView& view, int tool, UINT flags, POINT client);
    // 1 when the tool consumed the click (no context menu follows).
    virtual int OnRButtonUp(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnKeyDown(CDrawingView& view, int tool, UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(CDrawingView& view, int tool, UINT key, UINT repeat, UINT flags);
    virtual void OnChar(CDrawingView& view, int tool, UINT ch, UINT repeat, UINT flags);

    // ---- hooks of the tool families beyond the events ----
    // The middle button of the punching tools: code 519 press, 520 release,
    // 521 double click; the punching input method makes it Enter or Backspace.
    // 1 when the tool took the button as a key.
    virtual int MiddleButtonToKey(CDrawingView& view, int code);
    // A navigation command parks the current tool first.
    virtual void SuspendToolForNavigation(CDrawingView& view);
    // Whether the text tool is editing a text with a visible character.
    virtual int IsTextEditingWithText(const CDrawingView& view) const;
    // The text tool's caret: placed at a design point (its height follows
    // the zoom), and taken off the window.
    virtual void PlaceTextCaret(CDrawingView& view, POINT design);
    virtual void DestroyTextCaret(CDrawingView& view);
    // Draws (XOR) the tool objects under construction into the window: the
    // current tool's overlay.
    virtual void DrawToolObjects(CDrawingView& view, CDC* dc);
    // Deletes the nodes or marked stitches the current tool holds, as a step
    // of its own; 1 when it had such a selection.
    virtual int DeleteToolSelection(CDrawingView& /*view*/) { return 0; }

private:
    // The context the host's tools work in, made for the view on first use.
    CToolContext& Context();
    // Hands an event to the current tool; when the event ends the tool's
    // operation, what it drew inverted is taken off the window.
    template <class Event>
    int Route(CDrawingView& view, int tool, Event event);
    void TakeOverlaysAway(CDrawingView& view);

    CDrawingView* m_view = nullptr;
    std::unique_ptr<CToolHostCommands> m_commands;
    std::unique_ptr<CPunchInput> m_punch;
    std::unique_ptr<CGuideInputState> m_guideInput;
    std::unique_ptr<CToolContext> m_context;
    std::unique_ptr<CLinePointTool> m_linePoint;
    std::unique_ptr<CNodeInputTool> m_nodeInput;
    std::unique_ptr<COffsetCurveInput> m_offsetCurve;
    std::unique_ptr<CTwoSidedInput> m_twoSided;
    std::unique_ptr<CMotifLineTool> m_motifLine;
    std::unique_ptr<CTempNodeEditTool> m_tempNodeEdit;
    std::unique_ptr<CModifyModeTool> m_modifyMode;
    std::unique_ptr<CStepRepeatTool> m_stepRepeat;
    std::unique_ptr<CGuideLineDrag> m_guideDrag;
    std::unique_ptr<CGuideInputTool> m_guideInputTool;
    std::unique_ptr<CViewSnapping> m_snapping;
    std::shared_ptr<CTextTool> m_textTool;
    std::shared_ptr<CLetterLibraryTool> m_letterTool;
    // The current tool: one the host made for its turn, or one it keeps.
    std::shared_ptr<CTool> m_current;
    int m_currentId = 0;
    // The tool a navigation tool interrupted.
    std::shared_ptr<CTool> m_parked;
    int m_parkedId = 0;
};
