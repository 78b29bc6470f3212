/*
 * Hands the shared mask dialog its five boxes, frame member and default mask.
 */
#include "shell/keyindicatordlg.h"

#include "shell/mainframe.h"

CKeyIndicatorDlg::CKeyIndicatorDlg(CMainFrame* frame)
    : CIndicatorMaskDlg(IDD, {std::begin(kBoxes), std::end(kBoxes)}, frame, &CMainFrame::m_nKeyIndicatorID,
                        CMainFrame::kDefaultKeyIndicator) {}
