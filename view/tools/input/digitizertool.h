// CDigitizerTool, tool 49: the registration of the digitizer tablet. The
// setup command hands it the steps to take; each press gives the point of
// the current step in tablet units (the tablet's own position, a typed or
// snapped point, or the pointer taken back to the tablet), the marks of the
// points taken so far follow the pointer, and after the last step the
// document's input mapping and the menu and screen areas of the tablet are
// set. Esc abandons every step; the view then goes back to the tool the
// registration came from.
#pragma once
#include "view/tools/tool.h"

class CDigitizerTool : public CTool {
public:
    // The registration steps, one bit each in a request.
    enum class Step {
        Origin,
        Rotation,
        Initial1,
        Initial2,
        Target1,
        Target2,
        Menu1,
        Menu2,
        Menu3,
        Screen1,
        Screen2,
        Done,
    };
    static constexpr int kStepCount = static_cast<int>(Step::Done);

    explicit CDigitizerTool(CToolContext& context) : CTool(context) {}

    // Starts the registration of the requested steps (a mask of Step bits).
    void Begin(int requested);

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    int OnRightRelease(UINT, POINT) override { return 1; }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    CString Prompt() const override;
    int SetCursor() override;

    // The point of a step in tablet units; a step other than the current
    // one is ignored. Clicked, typed and tablet points come here alike.
    void OnPoint(Step step, POINT tablet);

    // The first step still to take, Done when none.
    Step CurrentStep() const;
    int Requested() const { return m_requested; }
    int Pending() const { return m_pending; }

private:
    // The marks of the points taken (and of the pair or frame the pointer
    // closes); all: also the ones between two points already taken.
    void DrawMarks(bool all);
    // Abandons the steps left and gives the view back.
    void Abandon();
    void Finish();
    // The points taken into the document's input mapping and the tablet's
    // menu and screen areas.
    void Apply();

    int m_requested = 0;  // the steps asked for
    int m_pending = 0;    // the steps still to take
    POINT m_points[kStepCount] = {};  // tablet units, by step
    bool m_marksShown = false;
    POINT m_pointer = {0, 0};  // design units, where the marks' open ends are
};
