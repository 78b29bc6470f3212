// Dialog 328: the digitizer tablet's model, paper size, puck and port (the
// program-wide tablet settings, written by the dialog on OK), the scales
// and angle of the paper being digitized and what is to be registered again
// (handed back to the view). Below separator 1303 it shows, only, the
// communication values the chosen model implies; that part is folded away
// unless the user asked for more, and the choice is kept in the profile.
#pragma once
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/dlgeditex.h"

class CDrawingView;
class CDrawingDoc;
struct DigitizerSettings;

class CSetDigitizerDlg : public CDialog {
public:
    static constexpr UINT IDD = 328;
    static constexpr int kIdModel = 1224, kIdPaperSize = 1225, kIdButtons = 1227;
    static constexpr int kIdPort = 1016, kIdMore = 1302, kIdSeparator = 1303;
    static constexpr int kIdScaleAlong = 1212, kIdScaleAcross = 1213, kIdAdjustDesign = 1214;
    static constexpr int kIdRegisterPaper = 1219, kIdMovePaper = 1220, kIdKeepPaper = 1221;
    static constexpr int kIdUseAngle = 1217, kIdAngle = 1218;
    static constexpr int kIdRegisterMenu = 1253, kIdCancelMenu = 1254, kIdKeepMenu = 1255;
    static constexpr int kIdSetScreen = 1256, kIdCancelScreen = 1257, kIdKeepScreen = 1258;
    static constexpr int kIdBaudRate = 1295, kIdDataBits = 1020, kIdParity = 1024, kIdStopBits = 1296;
    static constexpr int kIdXResolution = 1222, kIdYResolution = 1223, kIdOrigin = 1259, kIdDataFormat = 1261;
    static constexpr int kIdTransferRate = 1226;
    static constexpr int kModelCount = 13;
    static constexpr const char* kSection = "DIALOG";
    static constexpr const char* kKeyExpand = "CSetDigitizerDlg::m_bExpand";
    static constexpr const char* kUnknownModel = "UnKnown";

    explicit CSetDigitizerDlg(CWnd* pParent = nullptr);

    // Set by the caller; the design may be null.
    CDrawingView* m_pView = nullptr;
    CDrawingDoc* m_pDoc = nullptr;

    CComboBox m_comboModel;
    CComboBox m_comboPaper;
    CComboBox m_comboButtons;
    CComboBox m_comboBaud;
    CDlgEditEx m_editScaleAlong;
    CDlgEditEx m_editScaleAcross;
    CDlgEditEx m_editAngle;

    // Read by the caller after OK.
    int m_bAdjustDesign = 0;
    int m_nScreenArea = -1;  // 0 set, 1 cancel, 2 keep
    int m_bUseAngle = 0;
    int m_nMenuTable = -1;  // 0 register, 1 cancel, 2 keep
    double m_dAngle = 0.0;  // degrees
    double m_dScaleAlong = 0.0;
    double m_dScaleAcross = 0.0;
    int m_nPaper = -1;  // 0 register, 1 move, 2 keep

    // What the model implies, shown only.
    int m_nPort = 1;
    int m_nStopBits = 1;
    int m_nDataBits = 3;
    int m_nParity = 0;
    int m_nTransferRate = 0;
    int m_nXResolution = 0;
    int m_nYResolution = 0;
    int m_nDataFormat = -1;
    int m_nOrigin = -1;

    int m_bExpand = 0;
    CRect m_rectFull;
    CRect m_rectCollapsed;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAngleSwitch();
    void OnExpand();
    void OnModelChange();
    void ApplyExpand(BOOL expanded);
    void EnableVisibleControls();
    void DisableFixedControls();
    void ReplaceWithNumericEdit(CDlgEditEx& edit, UINT id, double low, double high, int decimals, double value);
    // The communication values of a settings record in the shown indices.
    void TakeCommunication(const DigitizerSettings& settings);
    DECLARE_MESSAGE_MAP()
};
