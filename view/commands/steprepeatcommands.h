// The step-and-repeat commands of the design view: the selection, the pattern
// clip or the motif clip repeated in rows and columns.
#pragma once
#include "view/drawingview.h"

class CViewStepRepeatCommands : public CCmdTarget {
public:
    explicit CViewStepRepeatCommands(CDrawingView& view) : m_view(view) {}
    CViewStepRepeatCommands(const CViewStepRepeatCommands&) = delete;
    CViewStepRepeatCommands& operator=(const CViewStepRepeatCommands&) = delete;

    // 33011 the selection, 33012 the current pattern clip, 33013 the
    // current motif clip: the unit into the object clipboard, the dialog,
    // then the placement sub-state 10013-10015.
    void OnStepRepeatSelection();
    void OnStepRepeatPattern();
    void OnStepRepeatMotif();
    void OnUpdateStepRepeatSelection(CCmdUI* pCmdUI);
    void OnUpdateStepRepeatPattern(CCmdUI* pCmdUI);
    void OnUpdateStepRepeatMotif(CCmdUI* pCmdUI);
    // The dialog on the unit in the object clipboard; on OK the tool enters
    // the sub-state with the dialog's answers, else the clipboard is emptied.
    int RunStepRepeatDialog(int state);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
