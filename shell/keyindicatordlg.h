// The key pane's switches: which of the prefix and the toggle keys the
// status bar's key pane shows (the main frame's m_nKeyIndicatorID).
#pragma once
#include "platform/win/dialog.h"

class CMainFrame;

class CKeyIndicatorDlg : public CDialog {
public:
    static constexpr UINT IDD = 282;
    // The boxes in bit order: prefix, Caps Lock, Num Lock, Scroll Lock,
    // Insert.
    static constexpr int kBoxes[5] = {1035, 1036, 1037, 1038, 1040};

    // Takes the frame's mask (the default mask without a frame).
    explicit CKeyIndicatorDlg(CMainFrame* frame);
    int GetMask() const { return m_nValue; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CMainFrame* m_pFrame;
    int m_nValue;
    int m_checks[5] = {};
};
