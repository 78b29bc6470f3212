#include "ui/digitizerdlg.h"

#include "platform/win/controls.h"
#include "platform/win/ddx.h"

namespace {
const char* const kTabletSizes[] = {"A00 (60 X 44 inch)", "A0  (48 X 36 inch)", "A1  (36 X 24 inch)",
                                    "A2  (24 X 18 inch)", "A3  (18 X 12 inch)", "A4  (12 X 12 inch)"};
}  // namespace

CDigitizerSetupDlg::CDigitizerSetupDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CDigitizerSetupDlg::OnInitDialog() {
    if (auto* sizes = static_cast<CComboBox*>(GetDlgItem(kIdTabletSize)))
        for (const char* s : kTabletSizes) sizes->AddString(s);
    return CDialog::OnInitDialog();
}

void CDigitizerSetupDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_CBIndex(pDX, kIdTabletSize, m_nTabletSize);
    DDX_Text(pDX, kIdRatioAlong, m_dRatioAlong);
    DDX_Text(pDX, kIdRatioAcross, m_dRatioAcross);
    DDX_Check(pDX, kIdUseAngle, m_bUseAngle);
    DDX_Text(pDX, kIdAngle, m_dAngle);
    DDX_Check(pDX, kIdFitDesign, m_bFitDesign);
    DDX_Radio(pDX, kIdRegisterDrawing, m_nDrawing);
    DDX_Radio(pDX, kIdRegisterMenu, m_nMenu);
    DDX_Radio(pDX, kIdSetScreen, m_nScreen);
}
