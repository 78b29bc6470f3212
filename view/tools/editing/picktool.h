// CPickTool, tool 1: a click selects what it hits, a rubber band what lies
// in it, the line-select variant what a selection line crosses; the frame's
// handles move, scale, rotate and skew the selection (a single text's
// turned frame and its own rotation handle too); the right-button drag
// ends in the drop menu; the idle keys step, clear, delete and reset the
// rotation centre; the double click opens the properties.
//
// The selection itself (the selected objects, frame, handles and hit
// tests) is the view's: the tool reaches it through the context. The
// sub-states commands arm on tool 1 (the target picks, the motif's
// reference line, the interactive modify modes) are served here too.
//
// picktool.cpp: dispatch, click, band, selection line, right drag, keys,
// cursor. picktool_drag.cpp: the handle drags and the single text's.
#pragma once
#include <memory>

#include "view/selection.h"
#include "view/tools/tool.h"

class CMotifLineTool;
class CText;

class CPickTool : public CTool {
public:
    // The drag under way: none; a left press that ends as a click or a
    // rubber band; a frame handle grabbed; a right press on the selection
    // that may move it to the drop menu.
    enum class Step { Idle, Selecting, Handle, RightDrag };

    explicit CPickTool(CToolContext& context);
    ~CPickTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnDoubleClick(UINT flags, POINT client) override;
    void OnRightPress(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    void PaintOverlay(CDC* dc) override;
    int SetCursor() override;

    Step GetStep() const { return m_step; }
    // The grabbed handle: 0 none, 1 move, 2-9 scale, 10 the rotation
    // centre, 11-18 rotate and skew, 19 a single text's rotation handle.
    int GrabbedHandle() const { return m_handle; }
    // The grabbed frame and its transform so far.
    const HandleTransform& Transform() const { return m_transform; }
    // The straightened copy of a text whose reference point is dragged.
    const CText* TextRotateCopy() const { return m_textCopy.get(); }
    // The motif's reference line of the sub-state a command arms.
    CMotifLineTool& MotifLine();

private:
    // The press that started the drag, and where the pointer has been.
    struct Drag {
        UINT flags = 0;
        bool shown = false;  // the band, frame or copies are on the screen
        POINT anchorClient = {0, 0};
        POINT previousClient = {0, 0};
        POINT anchorDesign = {0, 0};
        POINT previousDesign = {0, 0};
        POINT currentDesign = {0, 0};
    };

    void BeginDrag(UINT flags, POINT client);
    void DragTo(UINT flags, POINT client);
    void EndDrag(UINT flags, POINT client);
    void BeginRightDrag(UINT flags, POINT client);
    int EndRightDrag(UINT flags, POINT client);
    void RightDragTo(UINT flags, POINT client);
    void IdleKeyDown(UINT key, UINT repeat, UINT flags);
    void IdleKeyUp(UINT key, UINT repeat, UINT flags);
    void EndSelectionLine(int mode, bool select);
    void StartDrag(UINT flags, POINT client, Step step);
    void Reset();
    // The right drag's frame at the offset, with the outline copies.
    void XorMovedFrame(POINT offset);

    // picktool_drag.cpp
    void BeginTextFrameDrag();
    void DragHandle(UINT flags, POINT client);
    void EndHandleDrag(UINT flags);
    void HandleKeyDown(UINT key);
    void HandleKeyUp(UINT key);
    void CancelDrag();
    void ComputeHandleDrag();
    void ComputeTextFrameDrag(POINT offset);
    void XorHandleOverlay();
    void ShowFrameAgain();
    void DragTextReference(UINT flags, POINT client);
    void EndTextReferenceDrag();
    void CancelTextRotate();
    void XorTextCopy();
    CText* SelectedText();
    bool TextFrame();
    void SetCentreScale(bool centre);

    Step m_step = Step::Idle;
    Drag m_drag;
    int m_handle = 0;
    bool m_rightMoved = false;         // the right drag moved the selection
    bool m_centreScale = false;        // the scale drag measures from the frame's middle
    bool m_centreScaleShown = false;   // Ctrl already switched this scale drag to the middle
    HandleTransform m_transform;
    // A single text's frame: its box and the matrix that turns the box onto
    // the design; the drag works in the box and is turned with it.
    RECT m_textBox = {0, 0, 0, 0};
    AffineMatrix m_textFrame = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // The rotation handle of a single text: the straightened copy drawn in
    // place of the text while its reference point is dragged, and the
    // reference point at the press, put back when the drag is cancelled.
    std::unique_ptr<CText> m_textCopy;
    POINT m_textRefStart = {0, 0};
    std::unique_ptr<CMotifLineTool> m_motifLine;
};
