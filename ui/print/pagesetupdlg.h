// The page setup dialog: paper type, size and unit, orientation, border and
// shadow, page colour, and the page background (plain colour or a picture
// file). OK writes the background into the document and leaves the page and
// window records in the dialog's copies for the command to apply; a button
// stores the values as the program's defaults.
#pragma once
#include "document/bkimage.h"
#include "foundation/devsettings.h"
#include "foundation/records_header.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/dialogs/basedialog.h"

class CDrawingDoc;

class CPageSetUpDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 146;
    static constexpr int kCustomPaper = 6;

    CPageSetUpDlg(CWnd* pParent, CDrawingDoc* doc);

    CDrawingDoc* m_pDoc;
    WindowSettings m_window;
    PageSize m_page;
    CGeneralEditDlg m_editY, m_editX, m_editHeight, m_editWidth;
    CComboBox m_cbPaper, m_cbUnit;
    CButton m_colourButton;
    int m_bBorder = 0;
    int m_bShadow = 0;
    double m_dWidth = 60.0;
    double m_dHeight = 44.0;
    int m_nOrientation = 0;
    int m_bScale = 0;
    int m_nDisplayMode = 0;
    int m_nSource = 0;
    int m_nBackgroundMode = 0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    CString m_strPicturePath;
    CBitmap m_preview;
    CBitmap m_colourPicture;
    int m_bReady = 0;
    int m_nPaperType = 0;
    int m_nUnit = kUnitInchCode;
    COLORREF m_pageColour = RGB(255, 255, 255);

    // The page rectangle of the last preview, in picture pixels.
    CRect GetPreviewPage() const { return m_rcPreviewPage; }

protected:
    static constexpr int kUnitInchCode = 4;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaperType();
    void OnUnit();
    void OnSizeEdited();
    void OnBorder();
    void OnShadow();
    void OnPortrait();
    void OnLandscape();
    void OnPageColour();
    void OnBackgroundColour();
    void OnBackgroundPicture();
    void OnCentred();
    void OnTiled();
    void OnStretched();
    void OnBrowsePicture();
    void OnSaveAsDefault();
    DECLARE_MESSAGE_MAP()

private:
    void SetUnitLimits(int unit);
    void ShowUnitName(int unit);
    void ShowSizes();
    void ShowPageColor();
    void DrawPreview();
    void DrawPreviewPage(CDC& dc, int W, int H);
    void DrawPreviewDesign(CDC& dc, int W, int H);
    void UpdateBackgroundControls();
    void ShowShadowBox();
    // The dialog's background values (position in design units).
    void TakeBackground(BackgroundImageSettings& bk) const;

    CRect m_rcPreviewPage;
};
