// The automatic-save page of the options: it copies the seven automatic-save
// settings in and, on OK or Apply, back out; the profile gets them at exit.
#pragma once
#include "ui/sheets/basepage.h"

class CAutoSavePage : public CBasePage {
public:
    static constexpr UINT IDD = 280;
    // Whole minutes between saves.
    static constexpr double kMinInterval = 1.0;
    static constexpr double kMaxInterval = 60.0;

    CAutoSavePage();

    CGeneralEdit m_editInterval;
    int m_bAutoSave = 0;
    double m_dInterval = 0.0;
    int m_bPrompt = 0;
    int m_bForeground = 0;
    CString m_strFolder;
    int m_bSaveTapeAsDesign = 0;
    int m_nFolderMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAutoSave();
    void OnSameFolder();
    void OnChosenFolder();
    void OnBrowse();
    // The other controls follow the automatic-save box; the folder only in
    // the chosen-folder mode.
    void UpdateEnabling();
    DECLARE_MESSAGE_MAP()
};
