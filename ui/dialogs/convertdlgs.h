// Two small dialogs of the editing commands: the stitch type a group of
// objects is converted to (302), and how a curve is divided (380).
#pragma once
#include "platform/win/dialogs/dialog.h"
#include "ui/dialogs/basedialog.h"

class CObject;
class CProfileAccess;

class CConvertStitchTypeDlg : public CDialog {
public:
    static constexpr UINT IDD = 302;
    // The reference object is not owned and may be null.
    CConvertStitchTypeDlg(CWnd* pParent, CObject* reference);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CObject* m_pReference = nullptr;
    int m_nResult = -1;  // the chosen type code; -1 until one is confirmed
};

class CDivideCurveDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 380;
    static constexpr const char* kSection = "DIALOG";
    enum { kEqualParts = 0, kAtRatio = 1 };

    // Reads and bounds the last values from the profile.
    CDivideCurveDlg(CProfileAccess& profile, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void UpdateControls();

    int m_nMode = kEqualParts;
    double m_dNum = 2.0;
    double m_dRatio = 0.5;
    int m_bLink = 0;
    double m_dResult = 0.0;  // the parts in mode 0, the ratio in mode 1

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDataAccepted() override;
    void OnEqualParts();
    void OnAtRatio();
    DECLARE_MESSAGE_MAP()

private:
    CProfileAccess& m_profile;
    CGeneralEditDlg m_editNum;
    CGeneralEditDlg m_editRatio;
};
