// How the punching tools read the user's input: the view's two-line input
// method of the column punching tools and, for the whole program, the
// middle button's role while guides are entered (0 to 3).
#pragma once
#include "foundation/linkline.h"
#include "platform/base/wintypes.h"

class CCmdUI;
class CDrawingView;

// The punching input method is the options' nPunchMode: the commands and
// the options sheet show and set the one value.

// The input-method commands of a view. They only store the choice; the
// tools read it with their next event.
class CInputMethods {
public:
    explicit CInputMethods(CDrawingView& view) : m_view(view) {}

    // 32965-32967: the two-line input method 0-2.
    void OnTwoLineInputMethod(UINT id);
    void OnUpdateTwoLineInputMethod(CCmdUI* pCmdUI);
    // 33041-33044: the program's punching input method 0-3.
    void OnPunchInputMethod(UINT id);
    void OnUpdatePunchInputMethod(CCmdUI* pCmdUI);
    // A node-kind key that punching input methods 1-3 keep for the mouse
    // buttons of the punching tools (categories 2-4).
    int IsInputMethodKey(UINT key) const;

private:
    CDrawingView& m_view;
};
