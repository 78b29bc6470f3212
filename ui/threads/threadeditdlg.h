// The thread edit dialog (317): one thread colour in RGB or HLS through
// three scroll bars and three numeric edits with a swatch, and in its full
// form the thread's code, brand, description and density. The colour-only
// form ("调试颜色") ends above the thread fields.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/dialog.h"
#include "ui/dialogs/basedialog.h"

class CScrollBar;

// Shows a colour as the picture of the dialog's picture control id: a solid
// bitmap of the control's size, kept in bitmap.
void ShowColourSwatch(CWnd* dialog, int id, CBitmap& bitmap, COLORREF colour);

// Hue 0..360, lightness and saturation 0..100 of an RGB colour, and back;
// integers in, integers out, each result truncated toward zero.
struct HlsColour {
    int hue = 0, lightness = 0, saturation = 0;
};
HlsColour RgbToHls(int red, int green, int blue);
void HlsToRgb(const HlsColour& hls, int& red, int& green, int& blue);

class CThreadEditDlg : public CDialog {
public:
    static constexpr UINT IDD = 317;
    enum { kIdNumber = 1095, kIdCode = 1096, kIdBrand = 1153, kIdExplain = 1154, kIdDensity = 1005,
           kIdRgb = 1108, kIdHls = 1157, kIdLabel1 = 1123, kIdBar1 = 1163, kIdEdit1 = 1383,
           kIdSwatch = 1161, kIdFormEnd = 1131 };

    explicit CThreadEditDlg(CWnd* pParent = nullptr);

    COLORREF m_color = 0;
    int m_red = 0, m_green = 0, m_blue = 0;
    int m_hue = 0, m_lightness = 0, m_saturation = 0;
    int m_nForm = 1;  // 1 the full (thread) form, 0 colour only
    CString m_strDensity = "A";
    CString m_strCode = "0";
    CString m_strBrand = "Default";
    CString m_strExplain = "Default";
    int m_nNumber = 0;
    int m_nColorSpace = 0;  // 0 RGB, 1 HLS
    double m_values[3] = {};
    CString m_labels[3];

    CGeneralEditDlg m_edits[3];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnEdit1Changed() { OnEditChanged(0); }
    void OnEdit2Changed() { OnEditChanged(1); }
    void OnEdit3Changed() { OnEditChanged(2); }
    void OnRgbClicked();
    void OnHlsClicked();
    DECLARE_MESSAGE_MAP()

private:
    CScrollBar* Bar(int i);
    void OnEditChanged(int i);
    void SetLabels(bool hls);
    // Ranges, positions, edit limits and edit texts for the colour space.
    void ShowComponents(bool hls);
    void ColourFromComponents();
    int m_nChangeHandling = 0;
    CBitmap m_swatch;
};
