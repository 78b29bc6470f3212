// The property sheets of the satin family: satin and edge satin, triangle
// satin, the split-stitch sheet of the bar's "插针" buttons, jump satin,
// raised satin, E-stitch and helical stitch, with the raised-satin and
// E-stitch pages.
//
// A sheet edits the object in place; the caller keeps the copy for the undo
// step and regenerates the stitches after OK.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/win/controls/commctrl.h"
#include "ui/sheets/basepage.h"
#include "ui/sheets/cfgtexturepage.h"
#include "ui/sheets/densitypages.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/insertpage.h"
#include "ui/sheets/middlepage.h"
#include "ui/sheets/segpage.h"
#include "ui/sheets/sheetframe.h"
#include "ui/sheets/stitchsheets.h"
#include "ui/sheets/stylepages.h"
#include "ui/sheets/texturepages.h"
#include "ui/sheets/underlaypages.h"

class CEChar;
class CHelicedShape;
class CStereo;

// ---------------------------------------------------------------- satin

// "挨针" and "挨针包边": the satin sheet in its two variants. The
// segmentation page works on the sheet's copy of the object's block, which
// OK writes back into the object.
class CSatinSheet : public CObjectSheet, public CSegHost {
public:
    // The edge-satin variant's constructor tag.
    struct EdgeSatin {};
    CSatinSheet(CWnd* parent, CObject* object, int value, int flag);
    CSatinSheet(CWnd* parent, CObject* object, int value, int flag, EdgeSatin);
    void TakeSegmentation(const SatinSplitParams& block) override;

    CSatinSpaStepPage m_spaStepPage;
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
    int m_nEdgeSatin = 0;  // 0 satin, 1 edge satin: the start-page key

private:
    void AddSatinPages();
};

// "三角挨针": the satin's pages; the segmentation page edits the object.
class CTriangleSatinSheet : public CObjectSheet {
public:
    CTriangleSatinSheet(CWnd* parent, CObject* object, int value, int flag);

    CSatinSpaStepPage m_spaStepPage;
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

// "插针": the split-stitch page alone, OK and Cancel only. The page writes
// the object's record; the sheet's own copy is not read back.
class CInsertSheet : public CObjectSheet {
public:
    CInsertSheet(CWnd* parent, SatinInsertParams split, CObject* object);

    SatinInsertParams m_split;
    CSatinInsertPage m_page;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- jump satin

// "跳线挨针".
class CJumpSatinSheet : public CObjectSheet {
public:
    CJumpSatinSheet(CWnd* parent, CObject* object, int value, int flag);

    CJumpSatinSpaStepPage m_spaStepPage;
    CSatinInsertPage m_insertPage;
    CSatinBackgroundPage m_backgroundPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMiddlePage m_middlePage;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- raised satin

// "属性" of the raised satin: density, segment count and step lengths on a
// copy of the record, written back whole on OK.
class CStereoPage : public CBasePage {
    DECLARE_DYNAMIC(CStereoPage)
public:
    static constexpr UINT IDD = 166;
    CStereoPage();

    StereoParams m_params;  // the working copy
    CStereo* m_pObject = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnReset() override;

private:
    CDoubleEdit m_editDensity, m_editMax, m_editMin;
    CPageIntEdit m_editSegments;
    CSpinButtonCtrl m_spinSegments;
};

// "立体绣".
class CStereoSheet : public CObjectSheet {
public:
    CStereoSheet(CWnd* parent, CObject* object, int value, int flag);

    CStereoPage m_stereoPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMiddlePage m_middlePage;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- E-stitch

// "属性" of the E-stitch: the number of single stitches is held within what
// density and minimum step allow while the user types.
class CECharPage : public CBasePage {
    DECLARE_DYNCREATE(CECharPage)
public:
    static constexpr UINT IDD = 115;
    CECharPage();

    // The most single stitches: density / minimum step cut, at least 1; 1
    // for a minimum step of 0.01 or less.
    static int SingleStitchLimit(double density, double minStep);

    EStitchParams m_params;  // the working copy
    CEChar* m_pObject = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    void OnLimitChanged(UINT id);
    void OnSingleCountChanged();
    void SetSingleLimit(int limit);

    int m_bReady = 0;
    CDoubleEdit m_editDensity, m_editStep, m_editMax, m_editMin;
    CPageIntEdit m_editSingle, m_editRepeat;
    CSpinButtonCtrl m_spinSingle, m_spinRepeat;
};

// "E字绣".
class CECharSheet : public CObjectSheet {
public:
    CECharSheet(CWnd* parent, CObject* object, int value, int flag);

    CECharPage m_eCharPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMiddlePage m_middlePage;
    CObject* m_pObject = nullptr;
};

// ---------------------------------------------------------------- helical

// "螺纹针".
class CHelicedShapeSheet : public CObjectSheet {
public:
    CHelicedShapeSheet(CWnd* parent, CObject* object, int value, int flag);

    CHelicedShapePage m_helicalPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMiddlePage m_middlePage;
    CObject* m_pObject = nullptr;
};
