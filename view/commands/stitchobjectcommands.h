// The stitch-object commands of the design view: a stitch object back to its
// outline, head and tail swapped, stitches tidied, an object split at the
// stitch cursor.
#pragma once
#include "view/drawingview.h"

class CViewStitchObjectCommands : public CCmdTarget {
public:
    explicit CViewStitchObjectCommands(CDrawingView& view) : m_view(view) {}
    CViewStitchObjectCommands(const CViewStitchObjectCommands&) = delete;
    CViewStitchObjectCommands& operator=(const CViewStitchObjectCommands&) = delete;

    // Stitch objects back to their outlines (5050), head and tail swapped
    // (32928), small stitches and empty stitch objects tidied away (32957),
    // one stitch object cut at the current stitch (32968).
    void OnConvertToGraphics();
    void OnUpdateConvertToGraphics(CCmdUI* pCmdUI);
    // 1 when the positions (null: the selection, or the current object
    // without one; then 0 during a tool operation) are all stitch objects
    // other than tapes.
    int CanConvertToGraphics(const CObjectPosArray* positions);
    void OnSwapHeadTail();
    void OnUpdateSwapHeadTail(CCmdUI* pCmdUI);
    // The one selected or current object reversed as one step.
    void SwapHeadTailOfCurrent();
    void OnTidyStitches();
    void OnUpdateTidyStitches(CCmdUI* pCmdUI);
    // The tidy request from the dialog's values (reset first): small
    // stitches only with a minimum step above 0, the step in design units
    // squared.
    static void FillTidyRequest(TidyStitchRequest& request, int deleteSmall, double minStepMM, int afterBorer,
                                int afterAwl);
    void OnSplitAtStitch();
    void OnUpdateSplitAtStitch(CCmdUI* pCmdUI);
    int CanSplitAtCurrentStitch();

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
