// The draft page "图样" of the print sheet: how large the design picture of
// a design sheet is printed (fitted, actual size, custom scale) and where
// it lies in the picture area, with or without rulers. A miniature of the
// printed page follows every change. The page keeps nothing of its own:
// every choice is a field of the sheet's working copy.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "print/printengine.h"
#include "ui/sheets/basepage.h"

class CPrinterDC;
class CPrintSheet;

// The scale and offset edits of the draft page show their numbers in the
// exchange's full form of up to 15 significant digits ("0.614787639339636",
// "1", "12.5") instead of the edit's decimals: the page reads the text back
// into the record on every change, so a rounded text would replace the fit
// scale when the user turns to a custom scale, and a stored value with more
// decimals by its rounding.
class CDraftNumberEdit : public CGeneralEdit {
public:
    CString FormatValue(double value) const override;
};

class CPrintDraftPage : public CBasePage {
    DECLARE_DYNCREATE(CPrintDraftPage)
public:
    static constexpr UINT IDD = 272;
    enum : int {
        kIdFit = 1090, kIdActualSize = 1102, kIdCustomScale = 1100, kIdLeft = 1092, kIdCentreX = 1093,
        kIdRight = 1103, kIdCustomX = 1094, kIdTop = 1104, kIdCentreY = 1096, kIdBottom = 1095, kIdCustomY = 1097,
        kIdRulers = 1008, kIdNoRulers = 1110, kIdScale = 2011, kIdXPos = 2012, kIdYPos = 2013, kIdPreview = 1107
    };

    CPrintDraftPage();
    ~CPrintDraftPage() override;

    // Placement, enabling and the miniature after a change.
    void UpdateControls();
    // Measures the printer and lays out margins, title band and item rows:
    // 1 the page holds the content, 0 it does not (told), -1 no printer.
    int ComputePreviewLayout();
    // A device context of the current or the default printer; without one
    // the print setup is offered (bAskUser) and the answer is FALSE.
    BOOL GetPrinterDC(CPrinterDC& dc, BOOL bAskUser);
    void DrawPreview();

    int m_nLogPixelsX = 0, m_nLogPixelsY = 0;
    RECT m_rcPrint = {0, 0, 0, 0};
    RECT m_rcPicture = {0, 0, 0, 0};
    int m_nRowsAbove = 0, m_nRowsBelow = 0;
    int m_nColumnX[CPrintParams::kMaxColumns + 1] = {};
    int m_nPhysWidth = 0, m_nPhysHeight = 0;
    int m_nDesignWidth = 0, m_nDesignHeight = 0;
    int m_bInitialised = 0;
    int m_bCanPrint = 0;
    CBitmap m_bmpPreview;
    CDraftNumberEdit m_editScale, m_editXPos, m_editYPos;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnSetActive() override;
    // The clicks of the thirteen radio buttons: the choice into the record,
    // then UpdateControls.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChangeScale();
    void OnChangeXPos();
    void OnChangeYPos();
    DECLARE_MESSAGE_MAP()

private:
    CPrintSheet* Sheet() const;
    // Set while the scale edit's own typing recomputes the placement: the
    // text being typed stays as it is.
    bool m_bTypingScale = false;
};
