/*
 * Checkbox dialogs that edit a bit mask held in a CMainFrame member, where a box's position in the
 * id list is its bit number. The constructor unpacks the mask into m_checks, DoDataExchange moves
 * the checks to and from the controls, and OnOK packs them back.
 */
#include "shell/indicatordlgs.h"

#include <utility>

#include "platform/win/dialogs/ddx.h"
#include "shell/mainframe.h"

// m_checks takes its size from m_boxes, since boxes is already moved from; m_boxes must therefore
// be declared first.
CIndicatorMaskDlg::CIndicatorMaskDlg(UINT idd, std::vector<int> boxes, CMainFrame* frame, Mask mask, int defaultMask)
    : CDialog(idd, nullptr),
      m_pFrame(frame),
      m_mask(mask),
      m_boxes(std::move(boxes)),
      m_checks(m_boxes.size(), 0),
      m_nValue(frame ? frame->*mask : defaultMask) {
    for (size_t bit = 0; bit < m_boxes.size(); ++bit) m_checks[bit] = (m_nValue >> bit) & 1;
}

void CIndicatorMaskDlg::DoDataExchange(CDataExchange* pDX) {
    for (size_t bit = 0; bit < m_boxes.size(); ++bit) DDX_Check(pDX, m_boxes[bit], m_checks[bit]);
}

void CIndicatorMaskDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Rebuilt from zero, so bits without a box are lost: with two boxes, 7 comes back as 3.
    m_nValue = 0;
    for (size_t bit = 0; bit < m_boxes.size(); ++bit)
        if (m_checks[bit]) m_nValue |= 1 << bit;
    if (m_pFrame) m_pFrame->*m_mask = m_nValue;
    EndDialog(IDOK);
}

CObjIndicatorDlg::CObjIndicatorDlg(CMainFrame* frame)
    : CIndicatorMaskDlg(IDD, {1027, 1028}, frame, &CMainFrame::m_nObjIndicatorID, CMainFrame::kDefaultObjIndicator) {}

CObjDetailIndicatorDlg::CObjDetailIndicatorDlg(CMainFrame* frame)
    : CIndicatorMaskDlg(IDD, {1033, 1029, 1034, 1030, 1031, 1032, 1035}, frame, &CMainFrame::m_nObjDetIndicatorID,
                        CMainFrame::kDefaultObjDetIndicator) {}

CTimeIndicatorDlg::CTimeIndicatorDlg(CMainFrame* frame)
    : CIndicatorMaskDlg(IDD, {1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027}, frame,
                        &CMainFrame::m_nTimeIndicatorID, CMainFrame::kDefaultTimeIndicator) {}

// List order sets the bit, not the id's number: 1073 stands fourth, so it is bit 3 (value 8), and
// 1069 is bit 4.
CDocIndicatorDlg::CDocIndicatorDlg(CMainFrame* frame)
    : CIndicatorMaskDlg(IDD, {1066, 1067, 1068, 1073, 1069, 1070, 1071, 1072, 1074}, frame,
                        &CMainFrame::m_nDocIndicatorID, CMainFrame::kDefaultDocIndicator) {}
