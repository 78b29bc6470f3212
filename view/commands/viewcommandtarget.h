// CViewCommandTarget: a command group of the design view (view/commands/commandgroups.h):
// a command target that works on one view, with the update handlers many
// groups' maps share.
#pragma once
#include "platform/win/cmdtarget.h"

class CDrawingView;

class CViewCommandTarget : public CCmdTarget {
public:
    explicit CViewCommandTarget(CDrawingView& view) : m_view(view) {}
    CViewCommandTarget(const CViewCommandTarget&) = delete;
    CViewCommandTarget& operator=(const CViewCommandTarget&) = delete;

    // Commands whose availability the menus that offer them decide.
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    // Commands whose dialogs or tools are not offered.
    void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    // Enabled exactly while no tool operation is in progress.
    void OnUpdateIdleOnly(CCmdUI* pCmdUI);

protected:
    CDrawingView& m_view;
};
