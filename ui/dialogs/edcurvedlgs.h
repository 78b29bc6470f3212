// The two dialogs of the offset curve: which parts remain when it is
// separated into plain curves (289), and up to three further copies with
// widths of their own (388), remembered in the profile.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/dialogs/dialog.h"
#include "ui/controls/dlgeditex.h"

class CEdCurve;
class CProfileAccess;

class CSeparateEdCurveDlg : public CDialog {
public:
    static constexpr UINT IDD = 289;
    explicit CSeparateEdCurveDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void UpdateControls();

    CEdCurve* m_pCurve = nullptr;
    int m_bAll = 1;
    int m_bBaseline = 0;
    int m_bFirstSide = 0;
    int m_bSecondSide = 0;

protected:
    void OnAll();
    void OnFirstSide();
    void OnBaseline();
    void OnSecondSide();
    DECLARE_MESSAGE_MAP()
};

class CExpandEdCurveDlg : public CDialog {
public:
    static constexpr UINT IDD = 388;
    static constexpr const char* kSection = "SECTION_DLG_EXPAND_EDCURVE";
    static constexpr int kExpansions = 3;

    // Reads the last values from the profile (design units).
    CExpandEdCurveDlg(CProfileAccess& profile, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    void UpdateControls();

    int m_nSideMode = 3;
    double m_dCurrentWidth1 = 0.0;
    double m_dWidth1[kExpansions] = {0.0, 0.0, 0.0};  // m_dWidth11 .. m_dWidth13
    double m_dCurrentWidth2 = 0.0;
    double m_dWidth2[kExpansions] = {0.0, 0.0, 0.0};  // m_dWidth21 .. m_dWidth23
    int m_bExp[kExpansions] = {0, 0, 0};
    int m_bConverted = 1;

protected:
    void OnExpand1();
    void OnExpand2();
    void OnExpand3();
    DECLARE_MESSAGE_MAP()

private:
    void ToDesignUnits();
    CProfileAccess& m_profile;
    CDlgEditEx m_edits[8];
};

// The copies the expansion dialog asked for, made from curve in the order
// 1, 2, 3; a copy whose results could not be regenerated keeps empty result
// curves and is counted in failed. The caller owns the copies.
std::vector<std::unique_ptr<CEdCurve>> MakeExpansionCopies(const CEdCurve& curve, const CExpandEdCurveDlg& dlg,
                                                           int* failed);
