// The density of the satin family: the density page and its sheet ("密度"),
// which shows the whole density record (one overall density, a table of
// twelve stitch lengths, or a gradient in one of ten shapes), and the
// density-and-step page ("密度及其它") of the satin sheets, which edits the
// density choice, the step lengths and the repeat count of the object and
// opens the density sheet for the table and the gradient.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/sheetframe.h"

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

// What tells the density-and-step pages apart: their template and what the
// last edit (1003) holds -- the satin's repeat count, the jump satin's jump
// step or the helical stitch's step, the latter with its turning direction.
struct SpaStepPageSpec {
    enum Third { kRepeat, kJumpStep, kStep, kBorderAngle };
    UINT templateId;
    Third third;
    double thirdMinimum = 0.0, thirdMaximum = 0.0;  // the numeric 1003's limits
    // Cancel leaves the fine-tune factor's check armed.
    bool factorCheckedOnCancel = false;
    double thirdSpin = 10.0;         // spin divisor of the numeric 1003
    double factorMaximum = 0.25;     // largest fine-tune factor
    // The fine tuning stands apart from the density mode: its box and
    // factor stay enabled and a mode change keeps it as it is.
    bool fineTuneInEveryMode = false;
};

// The density-and-step page of the satin sheets, on the object it is given.
class CSatinSpaStepPage : public CBasePage {
    DECLARE_DYNAMIC(CSatinSpaStepPage)
public:
    static constexpr UINT IDD = 163;
    CSatinSpaStepPage();

    const SpaStepPageSpec& m_spec;
    CObject* m_pObject = nullptr;
    DensityParams m_density;  // the working copies
    double m_dMaxStep = 12.1;
    double m_dMinStep = 0.3;
    int m_nRepeat = 1;
    double m_dThird = 0.0;  // jump step, step or border angle in degrees, as m_spec says
    int m_nClockwise = 1;

protected:
    explicit CSatinSpaStepPage(const SpaStepPageSpec& spec);
    // Takes the controls' density choice into the working record.
    void TakeDensityChoice();
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    void EnableForMode(int mode);
    // Opens the density sheet on the working record and shows what it
    // hands back.
    void OnSetDensity();
    // The object the page reads and writes: its own, else its sheet's.
    CObject* Target() const;
    void ReadThird(CObject* object);
    void WriteThird(CObject* object);

    int m_nMode = 0;
    int m_nFineTune = 0;
    CDoubleEdit m_editDensity, m_editMax, m_editMin, m_editFactor, m_editThird;
    CPageIntEdit m_editRepeat;
    CSpinButtonCtrl m_spinRepeat;
    CComboBox m_kind;
};

// "密度及其它" of the jump satin: the jump step in place of the repeat
// count. The sheet hands it the object's jump step.
class CJumpSatinSpaStepPage : public CSatinSpaStepPage {
public:
    static constexpr UINT IDD = 165;
    CJumpSatinSpaStepPage();
};

// "密度及其它" of the helical stitch: the step and the turning direction
// in place of the repeat count, read from and written to the object.
class CHelicedShapePage : public CSatinSpaStepPage {
    DECLARE_DYNCREATE(CHelicedShapePage)
public:
    static constexpr UINT IDD = 370;
    CHelicedShapePage();
};
