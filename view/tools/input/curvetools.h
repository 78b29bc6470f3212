// CCurveTool: the Bezier (15), spline (20) and three-point arc (18) tools.
// Nodes are placed click by click with a rubber node that follows the
// pointer, as in the polyline input, each tool for its own curve class;
// the right button or Enter inserts the curve into the design, Backspace
// takes the last node back and Esc discards the curve.
//
//   idle -> press: a copy of the default curve of the parameters in force
//   with its first node (typed, else snapped) -> release -> each press
//   fixes the rubber node where the pointer is -> right release or Enter:
//   inserted. An arch (the arc's third type) ends at its second press.
#pragma once
#include "view/tools/tool.h"

class CCurve;

class CCurveTool : public CTool {
public:
    enum class Kind { kBezier, kSpline, kArc3 };
    // No curve; the first press is down; the button went up once and each
    // press fixes a node.
    enum class Step { kIdle, kFirstNode, kPlacing };

    CCurveTool(CToolContext& context, Kind kind) : CTool(context), m_kind(kind) {}
    ~CCurveTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // 1 when the release ended the curve (no context menu follows).
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;

    // A key of the input; what it did: 0 no curve under input, 1 the curve
    // ended without an object, 2 inserted, 3 the input goes on.
    int KeyDown(UINT key);
    int KeyUp(UINT key);

    // ---- state ----
    Kind GetKind() const { return m_kind; }
    Step GetStep() const { return m_step; }
    // The curve under input (the tool's own), or null.
    CCurve* Curve() const { return m_curve; }

private:
    // The rubber node goes to the design point.
    void Track(POINT design);
    // Backspace: the last node is taken back; with none left the curve is
    // discarded.
    int DeleteLastNode();
    // Ends the input: the curve is inserted, or with cancel dropped.
    int Finish(bool cancel);
    // Whether the node being placed lies on the curve: only those snap and
    // take typed points (the Bezier's control points do not).
    bool PlacingOnCurve() const;

    Kind m_kind;
    Step m_step = Step::kIdle;
    CCurve* m_curve = nullptr;
    bool m_rubber = false;    // the last node follows the pointer
    bool m_tracking = false;  // the rubber node follows the pointer (Ctrl may hold it at 45°)
    int m_trailing = 0;       // nodes of the curve's trailing run of non-line nodes
};
