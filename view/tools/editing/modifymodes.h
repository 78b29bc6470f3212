// CModifyModeTool: the interactive modify modes of the pick tool's
// selection and of the stitch-editing tool's marked range: copy, move,
// rotate, the three mirrors, place horizontally and set size. Every mode
// asks for a base point B and a second point P; between the two clicks the
// mouse shows the transformed frame, the line from B to P and outline
// ghosts inverted, and a status prompt with the values the transform would
// use. The second click applies the transform (Ctrl: to a transformed copy)
// as one undo step.
//
// The tool host keeps one; the pick and stitch-edit tools hand it their
// events while a mode's sub-state (10006-10012, 10026-10032) runs. The
// step-and-repeat placement (10013-10015) shares the sub-states' keys and
// right button here and runs as the view's placement.
#pragma once
#include "geometry/matrix.h"
#include "view/selection.h"
#include "view/tools/tool.h"

class CModifyModeTool : public CTool {
public:
    // The stage of the mode: waiting for B, or for P with B given.
    enum class Step { Base, Second };

    using CTool::CTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    int SetCursor() override;

    // A mode starts afresh: no base point, nothing on the screen.
    void Reset();
    // Ends the mode: the preview erased, unless cancelled the transform
    // applied; the view goes back to the tool state before the mode.
    void End(bool cancel);

    Step GetStep() const { return m_step; }
    // The points of the last preview: B, P and the P before (design units).
    POINT Base() const { return m_shownBase; }
    POINT Current() const { return m_shownCurrent; }
    POINT Previous() const { return m_shownPrevious; }
    // The base point a command took from the first needle point: the
    // transform measures from it, not from the pixel it was clicked at.
    void ShowBase(POINT design) {
        m_anchorDesign = m_previousDesign = m_currentDesign = design;
        m_shownBase = m_shownCurrent = m_shownPrevious = design;
    }

private:
    // The mode's sub-state; a new one starts afresh.
    int Follow();
    void Move(UINT flags, POINT client);
    void Button(UINT flags, POINT client);
    void DrawPreview();
    void ErasePreview();
    CString Prompt() const override;
    // The matrix of the mode from B and P (translation for copy and move);
    // false for modes without one.
    bool Matrix(AffineMatrix& m) const;
    RECT TargetRect() const;
    // The result, with the paste mode after the current stitch suspended
    // around a copy of the selection (undoCount the undo count before the
    // copy, -1 when not suspended).
    void ApplyResult(int& undoCount);

    int m_state = 0;
    Step m_step = Step::Base;
    bool m_shown = false;  // a preview is on the screen
    POINT m_anchorDesign = {0, 0};
    POINT m_previousDesign = {0, 0};
    POINT m_currentDesign = {0, 0};
    POINT m_previousClient = {0, 0};
    POINT m_currentClient = {0, 0};
    POINT m_shownBase = {0, 0};
    POINT m_shownCurrent = {0, 0};
    POINT m_shownPrevious = {0, 0};
    SelectionQuad m_quad;  // the frame of the last preview
    int m_keysHeld = 0;    // Ctrl (1) and Alt (2) held in a step-and-repeat placement
};
