#include "shell/keyindicatordlg.h"

#include "platform/win/ddx.h"
#include "shell/mainframe.h"

CKeyIndicatorDlg::CKeyIndicatorDlg(CMainFrame* frame)
    : CDialog(IDD, nullptr),
      m_pFrame(frame),
      m_nValue(frame ? frame->m_nKeyIndicatorID : CMainFrame::kDefaultKeyIndicator) {
    for (int bit = 0; bit < 5; ++bit) m_checks[bit] = (m_nValue >> bit) & 1;
}

void CKeyIndicatorDlg::DoDataExchange(CDataExchange* pDX) {
    for (int bit = 0; bit < 5; ++bit) DDX_Check(pDX, kBoxes[bit], m_checks[bit]);
}

void CKeyIndicatorDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_nValue = 0;
    for (int bit = 0; bit < 5; ++bit)
        if (m_checks[bit]) m_nValue |= 1 << bit;
    // The frame keeps its masks in the profile itself.
    if (m_pFrame) m_pFrame->m_nKeyIndicatorID = m_nValue;
    EndDialog(IDOK);
}
