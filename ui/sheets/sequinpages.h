// The automatic sequin sheet: its automatic-sequin page edits the global
// AutoSequinParams, its sequin parameter page a millimetre copy of the
// sequin settings and codes, which reach the globals only when OK is
// accepted with that page in front.
#pragma once
#include "foundation/sequin.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/dialogs/propsheet.h"
#include "ui/sheets/basepage.h"

class CSequinParaPage : public CBasePage {
public:
    static constexpr UINT IDD = 389;
    enum Field { kInner, kOuter, kShortest, kHeight, kWidth, kFieldCount };

    CSequinParaPage();

    // Puts the codes and the working copy (in design units) in force.
    void SaveSettings();
    // The style of a style text (729 to 732), -1 for any other text.
    static int StyleFromText(const CString& text);
    // The colour button's picture at w × h pixels: grey, a framed swatch of
    // the colour and a small down arrow.
    static void PaintColorBitmap(CBitmap& bitmap, COLORREF color, int w, int h);

    SequinSettings m_settings{};  // millimetres
    SequinSettings m_defaults{};
    SequinFunctionCodes m_codes{};
    double m_values[kSequinKinds][kFieldCount] = {};  // the shown values
    int m_styleIndex[kSequinKinds] = {};
    BYTE m_styleNumber[kSequinKinds] = {};
    bool m_bReloading = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void FillComboBoxes();
    void RepairAndRefresh();
    void ShowKindValues();
    // The drops' hole, narrow end and envelope as the shown values.
    void TakeDropValues();
    void RefreshKind(int kind, bool init);
    void EnableKindEdits(int kind);
    void PaintColorButton(int kind);
    void OnEditChanged(int kind, int field);
    void OnDefaultColors();
    void OnLoadSystemDefaults();
    void OnChooseColor(int kind);
    void OnCodeChanged(int combo);
    // Writes the shown values into the controls without the change
    // handlers storing them back.
    void ShowValues();

    CComboBox m_styleCombos[kSequinKinds];
    CComboBox m_codeCombos[5];  // mode, A, B, C, D
    CGeneralEdit m_edits[kSequinKinds][kFieldCount];
    CBitmap m_colorBitmaps[kSequinKinds];
    int m_nQuiet = 0;
    bool m_bStylesTaken = false;
};

class CAutoSequinPage : public CBasePage {
public:
    static constexpr UINT IDD = 387;
    static constexpr int kPictureCount = 5;
    static constexpr UINT kPictureBitmap = 388;
    static constexpr int kPictureWidth = 73;
    enum { kEditCount = 11 };

    CAutoSequinPage();

    int m_bStatusPermitted, m_iMode, m_iStitchMode, m_bBothSides, m_bOffsetInn, m_bMaxStep, m_bMinStep;
    int m_bSingleSide, m_bAngle, m_iSide, m_iSpaceMode, m_bAutosequinoff;
    double m_dOutSpace, m_nRepeat, m_dMaxStep, m_dMinStep, m_iFourLineAngle, m_dStereoInnDia, m_dStereoDensity;
    double m_iAngle, m_iSequinAngle, m_iRangeAngle, m_nSequinOffDelay;

    void UpdateControlStates();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnPaint() override;

    CGeneralEdit m_edits[kEditCount];
    CImageList m_images;
};

class CAutoSequinSheet : public CPropertySheet {
public:
    CAutoSequinSheet(LPCTSTR caption, CWnd* parent, UINT startPage);

    CAutoSequinPage m_autoPage;
    CSequinParaPage m_paraPage;

protected:
    // The settings are saved and checked only once the pages accepted OK,
    // so that a refused OK followed by Cancel leaves them as they were.
    void OnOK() override;
    // However the sheet closes, the stitch objects take the block again.
    void OnDestroy() override;
};
