// The settings dialogs the view's settings menu opens: the display colours
// (template 167) and the machine of a design (template 341).
#pragma once
#include "machine/outputparams.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/dialogs/basedialog.h"

// The 20 display colours and the link-line colour switch: a copy is taken
// when the dialog is made and goes back to the program's settings on OK
// only; Cancel leaves them as they were.
class CDisplayColorDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 167;
    static constexpr int kColorCount = 20;
    static constexpr UINT kIdLinkLineSwitch = 1088;

    static constexpr UINT kIdDefault = 1001;
    static constexpr UINT kIdLinkLineColor = 1066;
    // The colour buttons, in the order of m_colors.
    static const UINT kButtonIds[kColorCount];

    explicit CDisplayColorDlg(CWnd* pParent = nullptr);

    int m_bStitchLinkLineCol = 0;
    COLORREF m_colors[kColorCount] = {};

    // The common colour dialog on the colour; on OK the colour and its
    // button take the choice.
    void ChooseColor(COLORREF& colour, UINT button);
    void RefreshButtons();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDataAccepted() override;
    void OnColorButton(UINT id);
    void OnLinkLineColorSwitch();
    void OnDefault();
    void PaintColorButton(COLORREF colour, UINT button);

    CBitmap m_pictures[kColorCount];
    DECLARE_MESSAGE_MAP()
};

// The machine of a design: data format, machine type and precision of its
// output parameters. The caller sets m_params before running and reads
// them after OK.
class CSetMachineDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 341;
    static constexpr UINT kIdMachineType = 1260;
    static constexpr UINT kIdDataFormat = 1261;
    static constexpr UINT kIdPrecision = 1263;

    explicit CSetMachineDlg(CWnd* pParent = nullptr);

    OutputParams m_params;
    OutputMachinePart m_machine;
    CComboBox m_comboFormat;
    CComboBox m_comboType;
    CComboBox m_comboPrecision;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnMachineTypeChange();
    void OnFormatChange();
    void OnPrecisionChange();
    void FillMachineTypeList();
    void FillFormatList();
    void FillPrecisionList();
    DECLARE_MESSAGE_MAP()
};
