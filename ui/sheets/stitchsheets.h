// The property sheets of the running-stitch objects and the tape, the
// shared general page of the stitch objects, and the sheets of one twill
// texture or one vector pattern.
//
// A stitch object's sheet edits the object in place; the caller keeps the
// copy for the undo step and regenerates the stitches after OK. A record
// page works on a copy of the object's record and writes it back whole on
// OK.
#pragma once
#include <memory>

#include "foundation/records_header.h"
#include "foundation/records_stitch.h"
#include "geometry/matrix.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/positionsize.h"
#include "ui/sheets/sheetframe.h"
#include "ui/sheets/stylepages.h"
#include "ui/sheets/texturepages.h"

class CManual;
class CRun;
class CTape;

// Puts a numeric edit of stitch lengths (0.1 to 12.7 mm, spin step 0.1 mm)
// in place of the page's item.
void ReplaceDlgItemWithStitchLengthEdit(CWnd* page, UINT id, CDoubleEdit& edit);

// ---------------------------------------------------------------- general

// "通用": the size, centre, rotation and mirroring of one stitch object or
// tape as a whole. On OK the changes become one transform of the object's
// guides (a tape's stitches): moved first, then scaled, turned and
// mirrored about the new centre. Stitches of a stitch object are left to
// the caller's regeneration.
class CStitchGeneralPage : public CPropertyPage {
    DECLARE_DYNAMIC(CStitchGeneralPage)
public:
    static constexpr UINT IDD = 148;
    CStitchGeneralPage() : CStitchGeneralPage(IDD) {}

    // Applies one transform to the object: a tape through its own
    // transform (handle carried along), any other object to each guide.
    void ApplyMatrix(const AffineMatrix& m);

    CObject* m_pObject = nullptr;
    DrawObjectHeader m_header;
    int m_bPermit = 1;
    CPositionSizeBlock m_block;

protected:
    explicit CStitchGeneralPage(UINT templateId);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The header the transform is taken about (the one read at opening).
    virtual const DrawObjectHeader& TransformHeader() const { return m_header; }
};

// The general page alone, for the stitch panels' "通用" button; no Apply.
class CStitchGeneralSheet : public CObjectSheet {
public:
    CStitchGeneralSheet(CWnd* parent, CObject* object);
    CStitchGeneralPage m_page;
};

// The tape's variant of the general page: edits enabled by m_nEnable, the
// transform taken about the tape as it is when confirmed. Created by its
// class only; no sheet adds it.
class CTapePage : public CStitchGeneralPage {
    DECLARE_DYNCREATE(CTapePage)
public:
    static constexpr UINT IDD = 298;
    CTapePage() : CStitchGeneralPage(IDD) {}
    int m_nEnable = 1;
    CTape* m_pTape = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    const DrawObjectHeader& TransformHeader() const override;
};

// ---------------------------------------------------------------- run

class CRunPage : public CBasePage {
    DECLARE_DYNAMIC(CRunPage)
public:
    static constexpr UINT IDD = 158;
    CRunPage();

    // The angle edit: it puts the limit a wrong value passed in its place.
    class CAngleEdit : public CGeneralEdit {
    protected:
        void OnKillFocus(CWnd* pNewWnd) override;
    };

    RunParams m_params;
    CRun* m_pObject = nullptr;  // written on OK when set

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnReset() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateWholeRepeat();
    CDoubleEdit m_lengths[3];
    CPageIntEdit m_repeat;
    CSpinButtonCtrl m_spin;
    CComboBox m_division;
    CAngleEdit m_angle;
    int m_bReady = 0;
};

class CRunSheet : public CObjectSheet {
public:
    CRunSheet(CWnd* parent, CObject* object, int value, int flag);
    CRunPage m_runPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
};

// ---------------------------------------------------------------- manual

class CManualPage : public CBasePage {
    DECLARE_DYNAMIC(CManualPage)
public:
    static constexpr UINT IDD = 157;
    CManualPage();
    ManualParams m_params;
    CManual* m_pObject = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnReset() override;

private:
    CDoubleEdit m_lengths[2];
    int m_bJump = 0;
};

class CManualSheet : public CObjectSheet {
public:
    CManualSheet(CWnd* parent, CObject* object, int value, int flag);
    CManualPage m_manualPage;
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
};

// ---------------------------------------------------------------- step

// "步长": step, maximum and minimum step of its own members; a caller sets
// them before showing it and reads them after. Created by its class only.
class CStepPage : public CBasePage {
    DECLARE_DYNCREATE(CStepPage)
public:
    static constexpr UINT IDD = 147;
    CStepPage() : CBasePage(IDD) {}
    double m_dMaxStep = 12.1;
    double m_dMinStep = 0.3;
    double m_dStep = 2.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnReset() override;

private:
    CDoubleEdit m_lengths[3];
};

// ---------------------------------------------------------------- tape

// "纸带": the link line and, unless flag, the general page on the tape.
class CTapeSheet : public CObjectSheet {
public:
    CTapeSheet(CWnd* parent, CObject* tape, int value, int flag);
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
};
