// The property sheets of the region fills: tatami, with its own page of
// steps, density, reference point, border type and underlay lengths.
//
// A sheet edits the object in place; the caller keeps the copy for the undo
// step and regenerates the stitches after OK.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/commctrl.h"
#include "ui/basepage.h"
#include "ui/cfgtexturepage.h"
#include "ui/doubleedit.h"
#include "ui/sheetframe.h"
#include "ui/stitchsheets.h"
#include "ui/stylepages.h"
#include "ui/texturepages.h"
#include "ui/underlaypages.h"

class CCeed;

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
