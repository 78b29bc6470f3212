// The digitizer tablet's side in a view: command 33005 with dialog 328,
// which hands the registration steps to tool 49 (digitizertool.h), and the
// place of the mouse cursor for tablet moves.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CCmdUI;
class CDrawingView;

class CDigitizerSetup {
public:
    explicit CDigitizerSetup(CDrawingView& view) : m_view(view) {}

    // Command 33005: dialog 328, then tool 49 for the registration points
    // asked for.
    void OnDigitizerSetup();
    // The window place of the tablet cursor for a tablet move: 1 when it
    // lay outside and was put on the nearest edge (point in screen
    // coordinates either way).
    int PlaceDigitizerCursor(POINT& point);
    void OnCenterDigitizerCursor();
    void OnUpdateCenterDigitizerCursor(CCmdUI* pCmdUI);

private:
    CDrawingView& m_view;
};
