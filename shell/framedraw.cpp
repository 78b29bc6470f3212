/*
 * Fills a drawing context for pictures made outside a view. InitDrawContext has to run first,
 * because it resets the whole context; InitStitchDrawContext then adds switches, pens and output
 * parameters, leaving pointers into the caller's state and the document.
 */
#include "shell/framedraw.h"

#include "document/drawingdoc.h"
#include "foundation/objectcriteria.h"
#include "foundation/viewswitches.h"
#include "view/drawingview.h"
#include "view/runningstate.h"
#include "view/sequinswitches.h"

void InitDrawContext(DrawContext& ctx, CDC* dc, COLORREF background) {
    ctx = DrawContext();
    ctx.pDC = dc;
    ctx.pTargetDC = dc;
    ctx.pOffscreenDC = dc;
    ctx.background = background;
    ctx.bOffScreen = 1;
}

void InitStitchDrawContext(DrawContext& ctx, FrameDrawState& state, CDrawingDoc* doc) {
    CDrawingView* view = GetActiveDrawingView();
    // The sequins take the sizes the document's view shows them at.
    ViewMapping mapping = ctx.mapping;
    if (view && doc && view->GetDrawingDoc() == doc) {
        state.switches = view->m_display;
        ResetRunningState(state.switches);
        view->Viewport().GetViewTransform(mapping);
    } else {
        ObjectCriteria::InitAttrFlags(state.switches, nullptr, nullptr);
        ApplyViewDefaults(state.switches);
    }
    // Needs the mapping settled above: the view's transform when the active view shows this
    // document, else the one the context came with.
    SetSequinDisplaySwitches(state.switches, mapping);
    SetBorerMarkSizes(state.switches, mapping);
    for (int i = 0; i < DisplaySwitches::kColours; ++i) {
        // Deleting first lets the same state be set up again for another document; without a
        // document the pens are black.
        state.pens[i].DeleteObject();
        state.pens[i].CreatePen(PS_SOLID, 1, doc ? doc->m_threadColors[i] : RGB(0, 0, 0));
        state.penTable[i] = &state.pens[i];
    }
    state.switches.colourPens = state.penTable;
    state.switches.outputParams = doc ? &doc->m_output : nullptr;
    ctx.pSwitches = &state.switches;
    ctx.pDoc = doc;
    ctx.pCtxOutput = doc ? &doc->m_output : nullptr;
}
