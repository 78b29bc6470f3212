#include "ui/dialogs/targetstitchcountdlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"

namespace {
constexpr int kTickEvery = 50;

}  // namespace

BEGIN_MESSAGE_MAP(CTargetStitchCountDlg, CDialog)
ON_NOTIFY(NM_RELEASEDCAPTURE, CTargetStitchCountDlg::kIdSlider, &CTargetStitchCountDlg::OnSliderReleased)
ON_EN_CHANGE(CTargetStitchCountDlg::kIdTotal, &CTargetStitchCountDlg::OnTotalChanged)
ON_EN_CHANGE(CTargetStitchCountDlg::kIdRatio, &CTargetStitchCountDlg::OnRatioChanged)
END_MESSAGE_MAP()

CTargetStitchCountDlg::CTargetStitchCountDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

int CTargetStitchCountDlg::TotalForRatio(int present, int ratio) {
    return ClampToInt(static_cast<long long>(present) * ratio / 100);
}

int CTargetStitchCountDlg::RatioForTotal(int present, int total) {
    if (present == 0) return 0;
    return ClampToInt(static_cast<long long>(total) * 100 / present);
}

void CTargetStitchCountDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdRatio, m_editRatio);
    DDX_Control(pDX, kIdRatioSpin, m_spinRatio);
    DDX_Control(pDX, kIdTotalSpin, m_spinTotal);
    DDX_Control(pDX, kIdTotal, m_editTotal);
    DDX_Control(pDX, kIdSlider, m_sliderRatio);
    DDX_Text(pDX, kIdPresent, m_nPresent);
    DDX_Text(pDX, kIdModifiable, m_nModifiable);
    DDX_Text(pDX, kIdTotal, m_nNewTotal);
    DDX_Slider(pDX, kIdSlider, m_nRatio);
}

BOOL CTargetStitchCountDlg::OnInitDialog() {
    m_bReady = 0;
    const int present = m_nPresent;
    const int modifiable = m_nModifiable;
    m_nNewTotal = present;
    m_nRatio = RatioForTotal(present, m_nNewTotal);
    CDialog::OnInitDialog();
    // The edits were taken over by their members: the spins follow them.
    m_spinTotal.SetBuddy(&m_editTotal);
    m_spinRatio.SetBuddy(&m_editRatio);

    const long long fixed = static_cast<long long>(present) - modifiable;
    const int low = ClampToInt(RoundToNearest(modifiable * 0.1) + fixed);
    const int high = ClampToInt(RoundToNearest(modifiable * 10.0) + fixed);
    // The 32-bit form keeps totals above 32767 in range.
    m_spinTotal.SetRange32(low, high);
    const int lowPercent = RatioForTotal(present, low);
    const int highPercent = RatioForTotal(present, high);
    m_sliderRatio.SetRange(lowPercent, highPercent);
    m_sliderRatio.SetTicFreq(kTickEvery);
    m_sliderRatio.SetPos(m_nRatio);
    m_spinRatio.SetRange32(lowPercent, highPercent);
    // Setting the buddies cleared the edits' texts: the positions show them again.
    m_spinTotal.SetPos(m_nNewTotal);
    m_spinRatio.SetPos(m_nRatio);
    SetDlgItemText(kIdLowLabel, (std::to_string(lowPercent) + "%").c_str());
    SetDlgItemText(kIdHighLabel, (std::to_string(highPercent) + "%").c_str());
    m_bReady = 1;
    return TRUE;
}

void CTargetStitchCountDlg::ShowInt(int id, int value) { SetDlgItemText(id, std::to_string(value).c_str()); }

int CTargetStitchCountDlg::ReadInt(int id) const {
    // Text that is no integer counts as 0 while typing; OK's exchange
    // refuses it with its own message.
    CString text;
    GetDlgItemText(id, text);
    long long v = 0;
    return stitchora::win::ParseInteger(text.c_str(), v) ? ClampToInt(v) : 0;
}

void CTargetStitchCountDlg::OnSliderReleased(NMHDR*, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    if (!m_bReady) return;
    m_bReady = 0;
    m_nRatio = m_sliderRatio.GetPos();
    m_nNewTotal = TotalForRatio(m_nPresent, m_nRatio);
    ShowInt(kIdTotal, m_nNewTotal);
    ShowInt(kIdRatio, m_nRatio);
    m_bReady = 1;
}

void CTargetStitchCountDlg::OnTotalChanged() {
    if (!m_bReady) return;
    m_bReady = 0;
    m_nNewTotal = ReadInt(kIdTotal);
    m_nRatio = RatioForTotal(m_nPresent, m_nNewTotal);
    m_sliderRatio.SetPos(m_nRatio);
    ShowInt(kIdRatio, m_nRatio);
    m_bReady = 1;
}

void CTargetStitchCountDlg::OnRatioChanged() {
    if (!m_bReady) return;
    m_bReady = 0;
    m_nRatio = ReadInt(kIdRatio);
    m_sliderRatio.SetPos(m_nRatio);
    m_nNewTotal = TotalForRatio(m_nPresent, m_nRatio);
    ShowInt(kIdTotal, m_nNewTotal);
    m_bReady = 1;
}
