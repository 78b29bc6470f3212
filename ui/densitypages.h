// The density of the satin family: the density page and its sheet ("密度"),
// which shows the whole density record (one overall density, a table of
// twelve stitch lengths, or a gradient in one of ten shapes), and the
// density-and-step page ("密度及其它") of the satin sheets, which edits the
// density choice, the step lengths and the repeat count of the object and
// opens the density sheet for the table and the gradient.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/commctrl.h"
#include "platform/win/controls.h"
#include "ui/basepage.h"
#include "ui/doubleedit.h"
#include "ui/sheetframe.h"

class CObject;

class CSatinspacePage : public CBasePage {
    DECLARE_DYNAMIC(CSatinspacePage)
public:
    static constexpr UINT IDD = 159;
    static constexpr int kAppearances = 10;
    // The picture buttons of appearance 0 to 9 and their bitmaps.
    static const UINT kAppearanceButtons[kAppearances];
    static const UINT kAppearanceBitmaps[kAppearances];

    CSatinspacePage();

    DensityParams m_params;       // the working copy
    int m_bModeChangeAllowed = 0;  // else only the stored mode's button is enabled

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    void EnableForMode(int mode);
    // The chosen appearance's button pressed, showing its sunken picture;
    // the others released.
    void ShowAppearance();

    int m_nMode = 0;
    int m_nFineTune = 0;
    static constexpr int kEdits = 28;
    CDoubleEdit m_edits[kEdits];
    CComboBox m_kind;
    CBitmap m_pictures[kAppearances];
    CBitmap m_pressed[kAppearances];  // the same pictures sunk into a grey ground
};

// The density sheet: edits its own copy of the record it is given; after
// OK the caller takes m_params back.
class CSpaceSheet : public CObjectSheet {
public:
    CSpaceSheet(CWnd* parent, DensityParams params, int unused = 0);
    DensityParams m_params;
    CSatinspacePage m_page;
};

// The density-and-step page of the satin sheets, on the object it is given.
class CSatinSpaStepPage : public CBasePage {
    DECLARE_DYNAMIC(CSatinSpaStepPage)
public:
    static constexpr UINT IDD = 163;
    CSatinSpaStepPage();

    CObject* m_pObject = nullptr;
    DensityParams m_density;  // the working copies
    double m_dMaxStep = 12.1;
    double m_dMinStep = 0.3;
    int m_nRepeat = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    void EnableForMode(int mode);
    // Takes the controls' density choice into the working record.
    void TakeDensityChoice();
    // Opens the density sheet on the working record and shows what it
    // hands back.
    void OnSetDensity();

    int m_nMode = 0;
    int m_nFineTune = 0;
    CDoubleEdit m_editDensity, m_editMax, m_editMin, m_editFactor;
    CPageIntEdit m_editRepeat;
    CSpinButtonCtrl m_spinRepeat;
    CComboBox m_kind;
};
