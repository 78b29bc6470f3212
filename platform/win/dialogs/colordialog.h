// CColorDialog: picks a colour, with 16 custom colours that live in a
// process-wide array unless the caller gives its own. The full form
// shows the red, green and blue fields and the button that adds the
// colour to the custom ones; otherwise a button opens that part.
#pragma once
#include "platform/win/dialogs/commondlg.h"

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;

// Control ids of the colour dialog.
constexpr int IDC_COLOR_RED = 706;
constexpr int IDC_COLOR_GREEN = 707;
constexpr int IDC_COLOR_BLUE = 708;
constexpr int IDC_COLOR_CURRENT = 709;
constexpr int IDC_COLOR_ADD = 712;
constexpr int IDC_COLOR_MIX = 719;
constexpr int IDC_COLOR_CUSTOM_FIRST = 721;  // 16 swatches, 721..736
constexpr int kCustomColorCount = 16;

struct CHOOSECOLOR {
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 entries
    DWORD Flags = 0;
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    // The process-wide custom colours (white until changed).
    static COLORREF* GetSavedCustomColors();
    // While the dialog runs: the colour shown and whether the full part is open.
    COLORREF CurrentColor() const { return m_current; }
    BOOL IsFullOpen() const { return m_bFullOpen; }

    CHOOSECOLOR m_cc;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OpenFull(bool open);
    void ShowCurrent();
    void PaintSwatch(int id, COLORREF c);
    COLORREF m_current = 0;
    COLORREF m_custom[kCustomColorCount] = {};
    int m_nCustomSlot = 0;
    BOOL m_bFullOpen = FALSE;
    bool m_bFilling = false;
};
