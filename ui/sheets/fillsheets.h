// The property sheets of the region fills: tatami, with its own page of
// steps, density, reference point, border type and underlay lengths, and
// curve tatami, with its steps and density, and the motif fill, with its
// steps, underlay lengths and motif layout switches.
//
// A sheet edits the object in place; the caller keeps the copy for the undo
// step and regenerates the stitches after OK.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "ui/sheets/basepage.h"
#include "ui/sheets/cfgtexturepage.h"
#include "ui/sheets/densitypages.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/insertpage.h"
#include "ui/sheets/middlepage.h"
#include "ui/sheets/motifpage.h"
#include "ui/sheets/segpage.h"
#include "ui/sheets/sheetframe.h"
#include "ui/sheets/stitchsheets.h"
#include "ui/sheets/stylepages.h"
#include "ui/sheets/texturepages.h"
#include "ui/sheets/underlaypages.h"

class CCeed;
class CCurveCeed;
class CTurnCeed;
class CDupFill;
class CMotifFill;

// Puts a numeric edit of densities (0.01 to 12.7 mm, spin step 0.01) in
// place of the page's item.
BOOL ReplaceDlgItemWithDensityEdit(CWnd* page, UINT id, CDoubleEdit& edit);

// ---------------------------------------------------------------- tatami

// "密度及其它" of the tatami fill. The page keeps its eight values as
// members and writes them one by one into the sheet's object on OK; the
// rest of the object's record is never touched here.
class CCeedPage : public CBasePage {
    DECLARE_DYNCREATE(CCeedPage)
public:
    static constexpr UINT IDD = 170;
    // The border buttons of type 0 to 3 and their pictures.
    static constexpr UINT kBorderButtons[4] = {1138, 1139, 1140, 1142};
    static constexpr UINT kBorderPictures[4] = {224, 144, 145, 552};
    CCeedPage();

    // The values from the object's record and back.
    void Load(const TatamiParams& params);
    void Store(TatamiParams& params) const;

    double m_dMaxStep = 12.1;
    double m_dMinStep = 0.3;
    double m_dDensity = 0.6;
    int m_nRefX = 0;
    int m_nRefY = 0;
    int m_nBoundaryType = 0;
    double m_dUnderlayInset = 0.01;
    double m_dUnderlayStep = 0.6;
    CCeed* m_pObject = nullptr;  // written on OK when set

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    void ShowBorderType();

    CDoubleEdit m_edits[5];
    CSpinButtonCtrl m_spins[2];
    CBitmap m_pictures[4];
};

// "他他米".
class CCeedSheet : public CObjectSheet {
public:
    CCeedSheet(CWnd* parent, CObject* object, int value, int flag);

    CCeedPage m_ceedPage;
    CTTMBackGrouPage m_backgroundPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMainTextPage m_mainTextPage;
    CCfgTexturePage m_cfgTexturePage;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- curve tatami

// "属性" of the curve tatami: the two step lengths and the density, written
// into the sheet's object on OK.
class CCurveCeedPage : public CBasePage {
    DECLARE_DYNCREATE(CCurveCeedPage)
public:
    static constexpr UINT IDD = 169;
    CCurveCeedPage();

    double m_dMaxStep = 6.0;
    double m_dMinStep = 2.0;
    double m_dDensity = 0.4;
    CCurveCeed* m_pObject = nullptr;  // written on OK when set

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnReset() override;

private:
    CDoubleEdit m_edits[3];
};

// "曲线他他米".
class CCurveCeedSheet : public CObjectSheet {
public:
    CCurveCeedSheet(CWnd* parent, CObject* object, int value, int flag);

    CCurveCeedPage m_curveCeedPage;
    CSatinBackgroundPage m_backgroundPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMainTextPage m_mainTextPage;
    CCfgTexturePage m_cfgTexturePage;
    CMiddlePage m_middlePage;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- turning tatami

// "密度及其它" of the turning tatami: the density part of the satin
// density-and-step page, with the border type, the largest border angle
// (shown in degrees, stored in radians) and the shortest border step.
class CTurnCeedPage : public CSatinSpaStepPage {
    DECLARE_DYNCREATE(CTurnCeedPage)
public:
    static constexpr UINT IDD = 172;
    CTurnCeedPage();

    // The object's record into the page.
    void Load(const TurnTatamiParams& params);

    // The largest border angle, in degrees, is the page's m_dThird.
    int m_nBoundaryType = 0;
    double m_dBorderStep = 0.8;
    CTurnCeed* m_pTurn = nullptr;  // written on OK when set

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    void ShowBorderType();

    CDoubleEdit m_editBorderStep;
    CBitmap m_pictures[4];
};

// "挨他他米".
class CTurnCeedSheet : public CObjectSheet {
public:
    CTurnCeedSheet(CWnd* parent, CObject* object, int value, int flag);

    CTurnCeedPage m_turnCeedPage;
    CSatinInsertPage m_insertPage;
    CSatinBackgroundPage m_backgroundPage;
    CSegPage m_segPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMainTextPage m_mainTextPage;
    CCfgTexturePage m_cfgTexturePage;
    CMiddlePage m_middlePage;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- copy fill

// "属性" of the copy fill: the whole record on a copy, the rotation shown in
// degrees within 0 to 360, written back whole on OK.
class CDupFillPage : public CBasePage {
    DECLARE_DYNCREATE(CDupFillPage)
public:
    static constexpr UINT IDD = 175;
    CDupFillPage();

    DupFillParams m_params;  // the working copy
    CDupFill* m_pObject = nullptr;  // written on OK when set

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnReset() override;

private:
    double m_dRotation = 0.0;  // degrees
    int m_nMirror = 0;
    CDoubleEdit m_edits[6];
    CComboBox m_mirror;
};

// "复版".
class CDupFillSheet : public CObjectSheet {
public:
    CDupFillSheet(CWnd* parent, CObject* object, int value, int flag);

    CDupFillPage m_dupFillPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMotifPage m_motifPage;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- motif fill

// "属性" of the motif fill: the whole record on a copy, written back on OK.
class CMotifFillPage : public CBasePage {
    DECLARE_DYNCREATE(CMotifFillPage)
public:
    static constexpr UINT IDD = 134;
    CMotifFillPage();

    MotifFillParams m_params;  // the working copy
    CMotifFill* m_pObject = nullptr;  // written on OK when set

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnReset() override;

private:
    CDoubleEdit m_edits[4];
};

// "主题花纹填充".
class CMotifFillSheet : public CObjectSheet {
public:
    CMotifFillSheet(CWnd* parent, CObject* object, int value, int flag);

    CMotifFillPage m_motifFillPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMotifPage m_motifPage;
    CObject* m_pObject = nullptr;
};
