// The key pane's switches: which of the prefix and the toggle keys the
// status bar's key pane shows (the main frame's m_nKeyIndicatorID).
#pragma once
#include "shell/indicatordlgs.h"

class CKeyIndicatorDlg : public CIndicatorMaskDlg {
public:
    static constexpr UINT IDD = 282;
    // The boxes in bit order: prefix, Caps Lock, Num Lock, Scroll Lock,
    // Insert.
    static constexpr int kBoxes[5] = {1035, 1036, 1037, 1038, 1040};

    // Takes the frame's mask (the default mask without a frame).
    explicit CKeyIndicatorDlg(CMainFrame* frame);
};
