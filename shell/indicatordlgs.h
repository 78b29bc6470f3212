// The switch dialogs of the status bar's panes: each shows one of the main
// frame's indicator masks as check boxes, one box per bit, and on OK stores
// the mask made of the ticked boxes alone (bits without a box are dropped).
// None of them writes the profile; the frame keeps its masks there itself.
#pragma once
#include <vector>

#include "platform/win/dialogs/dialog.h"

class CMainFrame;

class CIndicatorMaskDlg : public CDialog {
public:
    using Mask = int CMainFrame::*;
    // boxes[i] is the box of bit i; the mask is the frame's member (the
    // default mask without a frame).
    CIndicatorMaskDlg(UINT idd, std::vector<int> boxes, CMainFrame* frame, Mask mask, int defaultMask);
    int GetMask() const { return m_nValue; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CMainFrame* m_pFrame;
    Mask m_mask;
    std::vector<int> m_boxes;
    std::vector<int> m_checks;
    int m_nValue;
};

// Dialog 135: object name and layer name of the object pane.
class CObjIndicatorDlg : public CIndicatorMaskDlg {
public:
    static constexpr UINT IDD = 135;
    explicit CObjIndicatorDlg(CMainFrame* frame);
};

// Dialog 284: the seven details of the object-detail pane.
class CObjDetailIndicatorDlg : public CIndicatorMaskDlg {
public:
    static constexpr UINT IDD = 284;
    explicit CObjDetailIndicatorDlg(CMainFrame* frame);
};

// Dialog 281: the clock pane's date, time of day and running time.
class CTimeIndicatorDlg : public CIndicatorMaskDlg {
public:
    static constexpr UINT IDD = 281;
    explicit CTimeIndicatorDlg(CMainFrame* frame);
};

// Dialog 287: the layer items and the document size of the layer pane.
class CDocIndicatorDlg : public CIndicatorMaskDlg {
public:
    static constexpr UINT IDD = 287;
    explicit CDocIndicatorDlg(CMainFrame* frame);
};
