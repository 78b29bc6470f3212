// The values of one change that a command applies to many stitch objects:
// a new stitch density (303) or stitch length (304), set outright or as a
// ratio of each object's own, and the width change of both sides of column
// objects (305), remembered in the profile also after Cancel.
#pragma once
#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/dlgeditex.h"

class CProfileAccess;

// Dialogs 303 and 304: the two differ only in their template, the id of the
// value edit and the default value.
class CChgMultiObjValueDlg : public CDialog {
public:
    static constexpr int kIdAbsolute = 1152;
    static constexpr int kIdRelative = 1153;
    static constexpr int kIdRatio = 1155;
    static constexpr int kIdRatioSpin = 1156;
    static constexpr int kMinRatio = 10, kMaxRatio = 1000;
    static constexpr double kMinValue = 0.1, kMaxValue = 12.7;

    CSpinButtonCtrl m_spinRatio;
    CEdit m_editRatio;
    CDlgEditEx m_editValue;
    int m_nMode = 0;    // 0: set the value; 1: multiply by the ratio
    int m_nRatio = 100; // percent
    double m_dValue;    // mm; callers may preset it

protected:
    CChgMultiObjValueDlg(UINT nIDTemplate, int valueId, double defaultValue, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnModeClicked();
    void EnableForMode();
    DECLARE_MESSAGE_MAP()

private:
    int m_nValueId;
};

class CChgMultiObjDensityDlg : public CChgMultiObjValueDlg {
public:
    static constexpr UINT IDD = 303;
    static constexpr int kIdValue = 1154;
    explicit CChgMultiObjDensityDlg(CWnd* pParent = nullptr);
};

class CChgMultiObjStepDlg : public CChgMultiObjValueDlg {
public:
    static constexpr UINT IDD = 304;
    static constexpr int kIdValue = 1157;
    explicit CChgMultiObjStepDlg(CWnd* pParent = nullptr);
};

class CChgMultiObjWidthDlg : public CDialog {
public:
    static constexpr UINT IDD = 305;
    static constexpr const char* kSection = "DLG_CHGMULTIOBJWIDTH";
    static constexpr int kIdSecond = 1158, kIdFirst = 1159;
    static constexpr int kIdKeepHead = 1327, kIdKeepTail = 1328;
    static constexpr double kLimit = 12.7;

    // Reads the last values from the profile.
    explicit CChgMultiObjWidthDlg(CProfileAccess& profile, CWnd* pParent = nullptr);

    CDlgEditEx m_editSecond;
    CDlgEditEx m_editFirst;
    double m_w2 = 0.0;  // mm, second side
    double m_w1 = 0.0;  // mm, first side
    int m_bKeepHeadEnd = 0;
    int m_bKeepTailEnd = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy() override;

private:
    // The controls' values once more, quietly: a width that does not parse
    // or lies outside the limits keeps the one held.
    void TakeValuesQuietly();
    CProfileAccess& m_profile;
};
