/*
 * Passes each shared update query on to the view's tool code: two through static calls, the idle
 * test through the view's own tool-choice object.
 */
#include "view/commands/viewcommandtarget.h"

#include "view/drawingview.h"
#include "view/viewtools.h"

void CViewCommandTarget::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { CViewTools::OnUpdateAlwaysEnabled(pCmdUI); }

void CViewCommandTarget::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI) { CViewTools::OnUpdateAlwaysDisabled(pCmdUI); }

void CViewCommandTarget::OnUpdateIdleOnly(CCmdUI* pCmdUI) { m_view.ToolChoice().OnUpdateIdleOnly(pCmdUI); }
