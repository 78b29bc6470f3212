// The new total stitch count of one stitch object (dialog 295), typed as a
// count or as a percentage of the present total, with a slider over the
// totals reached when the modifiable stitches shrink to a tenth or grow
// tenfold. The dialog only computes and shows numbers.
#pragma once
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CTargetStitchCountDlg : public CDialog {
public:
    static constexpr UINT IDD = 295;
    static constexpr int kIdPresent = 1120, kIdModifiable = 1121, kIdTotal = 1122;
    static constexpr int kIdSlider = 1124, kIdTotalSpin = 1125, kIdRatio = 1126;
    static constexpr int kIdRatioSpin = 1024, kIdLowLabel = 1127, kIdHighLabel = 1128;

    explicit CTargetStitchCountDlg(CWnd* pParent = nullptr);

    CEdit m_editRatio;
    CSpinButtonCtrl m_spinRatio;
    CSpinButtonCtrl m_spinTotal;
    CEdit m_editTotal;
    CSliderCtrl m_sliderRatio;
    int m_nNewTotal = 0;
    int m_nModifiable = 0;  // set by the caller
    int m_nPresent = 0;     // set by the caller
    int m_nRatio = 0;       // percent of the present total
    int m_bReady = 0;

    // What a ratio gives as a total and a total as a ratio (integer
    // percentages, truncated; 0 without a present total).
    static int TotalForRatio(int present, int ratio);
    static int RatioForTotal(int present, int total);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSliderReleased(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTotalChanged();
    void OnRatioChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ShowInt(int id, int value);
    int ReadInt(int id) const;
};
