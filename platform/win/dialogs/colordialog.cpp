/*
 * Runs the colour picker on working copies. DoModal takes the starting colour and the custom
 * colours into members, builds the dialog from the template text, and copies the custom colours
 * back when it ends with IDOK. In between, OnCommand turns swatch clicks, typed channels and the
 * add button into changes of one current colour, which ShowCurrent and PaintSwatch put on screen.
 * OnOK stores that colour in m_cc, where GetColor reads it.
 */
#include "platform/win/dialogs/colordialog.h"

#include <QWidget>
#include <algorithm>

#include "platform/win/controls/controls.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {
constexpr int kChannelMax = 255;

const char* const kColorTemplate = R"DLG(
size 300 150
style WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_SETFONT
caption "颜色"
font 9 "宋体"
control LTEXT -1 "自定义颜色(&C):" 4 4 140 8
control PUSHBUTTON 721 "" 4 14 16 12
control PUSHBUTTON 722 "" 22 14 16 12
control PUSHBUTTON 723 "" 40 14 16 12
control PUSHBUTTON 724 "" 58 14 16 12
control PUSHBUTTON 725 "" 76 14 16 12
control PUSHBUTTON 726 "" 94 14 16 12
control PUSHBUTTON 727 "" 112 14 16 12
control PUSHBUTTON 728 "" 130 14 16 12
control PUSHBUTTON 729 "" 4 28 16 12
control PUSHBUTTON 730 "" 22 28 16 12
control PUSHBUTTON 731 "" 40 28 16 12
control PUSHBUTTON 732 "" 58 28 16 12
control PUSHBUTTON 733 "" 76 28 16 12
control PUSHBUTTON 734 "" 94 28 16 12
control PUSHBUTTON 735 "" 112 28 16 12
control PUSHBUTTON 736 "" 130 28 16 12
control PUSHBUTTON 719 "规定自定义颜色(&D) >>" 4 110 142 14
control DEFPUSHBUTTON 1 "确定" 4 130 44 14
control PUSHBUTTON 2 "取消" 52 130 44 14
control LTEXT 709 "" 160 14 60 40 SS_SUNKEN
control LTEXT -1 "红(&R):" 230 14 30 8
control EDITTEXT 706 "" 262 12 30 12 ES_NUMBER
control LTEXT -1 "绿(&G):" 230 30 30 8
control EDITTEXT 707 "" 262 28 30 12 ES_NUMBER
control LTEXT -1 "蓝(&U):" 230 46 30 8
control EDITTEXT 708 "" 262 44 30 12 ES_NUMBER
control PUSHBUTTON 712 "添加到自定义颜色(&A)" 160 130 132 14
)DLG";

// The controls of the full part (hidden until it opens).
constexpr int kFullPart[] = {IDC_COLOR_CURRENT, IDC_COLOR_RED, IDC_COLOR_GREEN, IDC_COLOR_BLUE, IDC_COLOR_ADD};

COLORREF* SharedCustomColors() {
    // One array serves the whole process, so a list accepted in one dialog is what the next one
    // starts with.
    static COLORREF colors[kCustomColorCount] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}
}  // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_cc.rgbResult = clrInit;
    // Black is 0 and sets no CC_RGBINIT here; DoModal then falls back to RGB(0, 0, 0), which is
    // the same colour.
    m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = SharedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors() { return SharedCustomColors(); }

INT_PTR CColorDialog::DoModal() {
    COLORREF* custom = m_cc.lpCustColors ? m_cc.lpCustColors : SharedCustomColors();
    // Edits go to m_custom, so leaving with anything but IDOK keeps the source array as it was. A
    // caller's array must hold 16 entries, as the copy has no other length to go by.
    std::copy(custom, custom + kCustomColorCount, m_custom);
    m_current = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
    m_nCustomSlot = 0;
    const INT_PTR result = DoModalText(kColorTemplate);
    if (result == IDOK) std::copy(m_custom, m_custom + kCustomColorCount, custom);
    return result;
}

// Meant for the open dialog: DoModal sets m_current again from m_cc, so the starting colour has to
// be given through m_cc.
void CColorDialog::SetCurrentColor(COLORREF clr) {
    m_current = clr;
    if (GetSafeHwnd()) ShowCurrent();
}

// The base method is not called, so no UpdateData runs; the controls are filled by hand from
// m_custom and m_current.
BOOL CColorDialog::OnInitDialog() {
    for (int i = 0; i < kCustomColorCount; ++i) PaintSwatch(IDC_COLOR_CUSTOM_FIRST + i, m_custom[i]);
    // CC_PREVENTFULLOPEN wins when both flags are set.
    OpenFull((m_cc.Flags & CC_FULLOPEN) && !(m_cc.Flags & CC_PREVENTFULLOPEN));
    if (CWnd* mix = GetDlgItem(IDC_COLOR_MIX)) mix->EnableWindow(!(m_cc.Flags & CC_PREVENTFULLOPEN) && !m_bFullOpen);
    ShowCurrent();
    return TRUE;
}

void CColorDialog::OpenFull(bool open) {
    m_bFullOpen = open;
    for (int id : kFullPart)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(open ? SW_SHOW : SW_HIDE);
}

void CColorDialog::PaintSwatch(int id, COLORREF c) {
    if (CWnd* w = GetDlgItem(id))
        w->Widget()->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3)")
                                       .arg(GetRValue(c))
                                       .arg(GetGValue(c))
                                       .arg(GetBValue(c)));
}

void CColorDialog::ShowCurrent() {
    // An EN_CHANGE that arrives while the fields are being filled must not be taken for typing.
    // Going from (0, 0, 0) to (10, 20, 30), a change after the red field would read back (10, 0,
    // 0) into m_current, and green and blue would then be written as 0.
    m_bFilling = true;
    SetDlgItemInt(IDC_COLOR_RED, GetRValue(m_current));
    SetDlgItemInt(IDC_COLOR_GREEN, GetGValue(m_current));
    SetDlgItemInt(IDC_COLOR_BLUE, GetBValue(m_current));
    m_bFilling = false;
    PaintSwatch(IDC_COLOR_CURRENT, m_current);
}

BOOL CColorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id >= IDC_COLOR_CUSTOM_FIRST && id < IDC_COLOR_CUSTOM_FIRST + kCustomColorCount && code == BN_CLICKED) {
        // A custom colour becomes the current one and the place of the next addition.
        m_nCustomSlot = id - IDC_COLOR_CUSTOM_FIRST;
        // Id 727, for example, is slot 6. The call also refills the three channel fields.
        SetCurrentColor(m_custom[m_nCustomSlot]);
        return TRUE;
    }
    if ((id == IDC_COLOR_RED || id == IDC_COLOR_GREEN || id == IDC_COLOR_BLUE) && code == EN_CHANGE) {
        if (m_bFilling) return TRUE;
        // Text that is no number counts as 0, and 300 counts as 255.
        auto channel = [this](int cid) { return std::clamp(static_cast<int>(GetDlgItemInt(cid)), 0, kChannelMax); };
        m_current = RGB(channel(IDC_COLOR_RED), channel(IDC_COLOR_GREEN), channel(IDC_COLOR_BLUE));
        // Just the swatch is repainted; writing the fields back would replace the text the user is
        // typing.
        PaintSwatch(IDC_COLOR_CURRENT, m_current);
        return TRUE;
    }
    if (id == IDC_COLOR_ADD && code == BN_CLICKED) {
        m_custom[m_nCustomSlot] = m_current;
        PaintSwatch(IDC_COLOR_CUSTOM_FIRST + m_nCustomSlot, m_current);
        // Repeated additions fill the slots in turn; after slot 15 comes slot 0 again.
        m_nCustomSlot = (m_nCustomSlot + 1) % kCustomColorCount;
        return TRUE;
    }
    if (id == IDC_COLOR_MIX && code == BN_CLICKED) {
        OpenFull(true);
        GetDlgItem(IDC_COLOR_MIX)->EnableWindow(FALSE);
        return TRUE;
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

void CColorDialog::OnOK() {
    // m_current already follows each change of the fields, so nothing has to be read from them
    // here.
    m_cc.rgbResult = m_current;
    EndDialog(IDOK);
}
