#include "ui/printsheet.h"

#include "foundation/restext.h"
#include "platform/win/ctrlmsg.h"
#include "platform/win/dlgtemplate.h"

IMPLEMENT_DYNAMIC(CPrintSheet, CPropertySheet)

CPrintSheet::CPrintSheet(const CPrintParams& params, LPCTSTR caption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(caption, pParentWnd, iSelectPage) {
    m_PrintParams.CopyFrom(params);
    m_PrintParams.LoadItemLabels();
    m_nPrintRequest = 0;
}

BOOL CPrintSheet::LoadTemplate(stitchora::win::DialogTemplate& t) {
    if (GetPageCount() > 0) return CPropertySheet::LoadTemplate(t);
    // Without pages: a row of the print, preview, OK and Cancel buttons.
    using stitchora::win::ControlKind;
    using stitchora::win::DialogItemTemplate;
    t = stitchora::win::DialogTemplate();
    t.caption = m_strCaption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.pointSize = 9;
    t.faceName = "宋体";
    t.cx = 4 * 54 + 4;
    t.cy = 22;
    const struct {
        UINT id;
        CString text;
        DWORD style;
    } buttons[] = {{kPrintButton, LoadResString(kPrintButton, 2), BS_PUSHBUTTON},
                   {kPreviewButton, LoadResString(kPreviewButton, 2), BS_PUSHBUTTON},
                   {IDOK, LoadResString(AFX_IDS_PS_OK, 0), BS_DEFPUSHBUTTON},
                   {IDCANCEL, LoadResString(AFX_IDS_PS_CANCEL, 0), BS_PUSHBUTTON}};
    int x = 4;
    for (const auto& b : buttons) {
        DialogItemTemplate item;
        item.kind = ControlKind::Button;
        item.id = b.id;
        item.text = b.text;
        item.x = x;
        item.y = 4;
        item.cx = 50;
        item.cy = 14;
        item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style;
        t.items.push_back(item);
        x += 54;
    }
    return TRUE;
}

BOOL CPrintSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kPrintButton || id == kPreviewButton)) {
        m_nPrintRequest = id == kPrintButton ? 1 : 2;
        PressButton(PSBTN_OK);
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}
