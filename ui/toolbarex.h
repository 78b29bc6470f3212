// The program's toolbar base: a toolbar whose picture strip and button
// list are set separately.
#pragma once
#include "platform/win/toolbar.h"

class CToolBarEx : public CToolBar {
public:
    // Takes the bitmap resource as the button pictures; 0 when it is missing.
    int LoadBitmapResource(UINT nID) { return LoadBitmap(nID) ? 1 : 0; }
    // Sets the buttons, 0 ids being separators (the others take the
    // pictures in order); 0 for an empty or impossible list.
    int SetButtonsEx(const UINT* ids, int count) { return count > 0 && SetButtons(ids, count) ? 1 : 0; }
};
