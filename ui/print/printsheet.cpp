#include "ui/print/printsheet.h"

#include <string>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/sheetstartpage.h"
#include "platform/base/gbk.h"
#include "platform/gdi/dc.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/windc.h"
#include "shell/stitchoraapp.h"
#include "ui/print/printparadlgs.h"

namespace {
constexpr UINT kIdSaveDefaultText = 2944;
constexpr UINT kIdSaveSetText = 5168;
constexpr UINT kIdLoadSetText = 5170;
constexpr int kButtonStartWidth = 90;
constexpr int kButtonStartHeight = 21;
constexpr int kButtonTextRoom = 10;
constexpr int kButtonEdge = 6;
constexpr int kButtonGap = 5;
constexpr int kNoOkDefaultLeft = 167;
constexpr int kButtonFontKind = 0;
constexpr int kButtonCount = 5;

// The bytes a label takes in the code page of the program's texts.
int LabelBytes(const CString& text) {
    std::string gbk;
    if (stitchora::Utf8ToGbk(std::string_view(text.c_str()), gbk)) return static_cast<int>(gbk.size());
    return text.GetLength();
}
}  // namespace

CPrintPageHost* PrintPageHostOf(const CWnd* page) {
    CWnd* parent = page && page->GetSafeHwnd() ? page->GetParent() : nullptr;
    return dynamic_cast<CPrintPageHost*>(parent);
}

bool CPrintPageHost::HoldsProcessSheetPage() {
    auto* sheet = dynamic_cast<CPropertySheet*>(this);
    return sheet && sheet->GetPageIndex(&HostProcessSheetPage()) >= 0;
}

// The page's typing goes into the current record, and a record made
// current elsewhere (the layout page's list) shows on the page.
void CPrintPageHost::StoreProcessSheetPage() {
    CPrintPageTP2& page = HostProcessSheetPage();
    if (!page.GetSafeHwnd()) return;
    page.UpdateData(TRUE);
    page.StoreToRecord();
}

void CPrintPageHost::ShowProcessSheetRecord() {
    CPrintPageTP2& page = HostProcessSheetPage();
    if (page.GetSafeHwnd()) page.ShowCurrentRecord();
}

IMPLEMENT_DYNAMIC(CPrintSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CPrintSheet, CPropertySheet)
ON_COMMAND(CPrintSheet::kSaveDefaultButton, &CPrintSheet::OnSaveAsDefault)
ON_COMMAND(CPrintSheet::kPrintButton, &CPrintSheet::OnSheetPrint)
ON_COMMAND(CPrintSheet::kPreviewButton, &CPrintSheet::OnSheetPreview)
ON_COMMAND(CPrintSheet::kSaveSetButton, &CPrintSheet::OnSaveSet)
ON_COMMAND(CPrintSheet::kLoadSetButton, &CPrintSheet::OnLoadSet)
ON_COMMAND_RANGE(CPrintSheet::kFirstSetCommand, CPrintSheet::kLastSetCommand, &CPrintSheet::OnSetCommand)
END_MESSAGE_MAP()

CPrintSheet::CPrintSheet(const CPrintParams& params, LPCTSTR caption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(caption, pParentWnd, iSelectPage) {
    m_PrintParams.CopyFrom(params);
    m_pageProcess.m_pRecord = &m_PrintParams.curSheet;
    m_PrintParams.LoadItemLabels();
    AddPage(&m_pageLayout);
    AddTemplatePages(m_PrintParams.nTemplate);
    // The template may change while the sheet is open: every page it can
    // show fits.
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_pageLayout), static_cast<CPropertyPage*>(&m_pageOption),
                                static_cast<CPropertyPage*>(&m_pageDraft), static_cast<CPropertyPage*>(&m_pageProcess)})
        MakeRoomFor(page);
    m_psh.nStartPage = static_cast<UINT>(GetPageIndex(&m_pageLayout));
    m_nPrintRequest = 0;
}

CPrintSheet::~CPrintSheet() = default;

void CPrintSheet::AddTemplatePages(int nTemplate) {
    switch (nTemplate) {
    case CPrintPageHost::kTemplateDesign:
        AddPage(&m_pageOption);
        AddPage(&m_pageDraft);
        break;
    case CPrintPageHost::kTemplateProcess: AddPage(&m_pageProcess); break;
    default: break;
    }
}

void CPrintSheet::RemoveTemplatePages(int nTemplate) {
    switch (nTemplate) {
    case CPrintPageHost::kTemplateDesign:
        RemovePage(2);
        RemovePage(1);
        break;
    case CPrintPageHost::kTemplateProcess: RemovePage(1); break;
    default: break;
    }
}

void CPrintSheet::ExchangePageData(BOOL bSave) {
    const auto exchange = [bSave](CPropertyPage& page) {
        if (!page.GetSafeHwnd()) return false;
        page.UpdateData(bSave);
        return bSave != FALSE;
    };
    switch (m_PrintParams.nTemplate) {
    case CPrintPageHost::kTemplateDesign:
    case CPrintPageHost::kTemplateWholePage:
    case CPrintPageHost::kTemplateProcess:
        if (exchange(m_pageLayout)) m_pageLayout.StoreExtraSettings();
        break;
    default: break;
    }
    if (m_PrintParams.nTemplate == CPrintPageHost::kTemplateDesign) {
        exchange(m_pageOption);
        exchange(m_pageDraft);
    }
    if (m_PrintParams.nTemplate == CPrintPageHost::kTemplateProcess && exchange(m_pageProcess))
        m_pageProcess.StoreToRecord();
}

BOOL CPrintSheet::CreateButtonFont() {
    CStitchoraApp* app = GetStitchoraApp();
    return app && app->CreateAppFont(m_fontButtons, kButtonFontKind, 0);
}

void CPrintSheet::MeasureButtons(int* widths) {
    CClientDC dc(this);
    CButton* buttons[kButtonCount] = {&m_btnSaveDefault, &m_btnPrint, &m_btnPreview, &m_btnSaveSet, &m_btnLoadSet};
    for (int i = 0; i < kButtonCount; ++i) {
        CButton& b = *buttons[i];
        CFont* font = b.GetSafeHwnd() ? b.GetFont() : nullptr;
        if (!font && m_fontButtons.IsValid()) font = &m_fontButtons;
        CSelectGuard<CFont> selected(&dc, font);
        const CString text = b.GetWindowText();
        // The named-layout buttons are as wide as their labels in letters.
        widths[i] = &b == &m_btnSaveSet || &b == &m_btnLoadSet ? dc.GetTextExtent("a").cx * LabelBytes(text)
                                                               : dc.GetTextExtent(text).cx + kButtonTextRoom;
    }
}

BOOL CPrintSheet::OnInitDialog() {
    m_menuSets.CreatePopupMenu();
    // Without the program's font the buttons keep the sheet's own.
    const BOOL haveFont = CreateButtonFont();
    const struct {
        CButton& button;
        UINT id;
        CString text;
    } buttons[kButtonCount] = {
        {m_btnSaveDefault, kSaveDefaultButton, LoadResString(kIdSaveDefaultText, 0)},
        {m_btnPrint, kPrintButton, LoadResString(kPrintButton, 2)},
        {m_btnPreview, kPreviewButton, LoadResString(kPreviewButton, 2)},
        {m_btnSaveSet, kSaveSetButton, LoadResString(kIdSaveSetText, 0)},
        {m_btnLoadSet, kLoadSetButton, LoadResString(kIdLoadSetText, 0)},
    };
    for (const auto& b : buttons) {
        b.button.Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        CRect(0, 0, kButtonStartWidth, kButtonStartHeight), this, b.id);
        if (haveFont) b.button.SetFont(&m_fontButtons);
    }
    int widths[kButtonCount];
    MeasureButtons(widths);
    for (int i = 0; i < kButtonCount; ++i)
        buttons[i].button.MoveWindow(CRect(0, 0, widths[i], kButtonStartHeight));

    CPropertySheet::OnInitDialog();

    if (GetPageCount() > 1) {
        const int stored = StoredSheetStartPage(kStartPageKey, GetPageCount());
        if (stored != GetActiveIndex()) SetActivePage(stored);
    }
    PlaceButtons();
    return FALSE;
}

void CPrintSheet::PlaceButtons() {
    CRect client;
    GetClientRect(&client);
    CWnd* ok = GetDlgItem(IDOK);
    int widths[kButtonCount];
    int top = 0, height = kButtonStartHeight;
    if (ok) {
        m_btnSaveDefault.SetFont(ok->GetFont());
        CRect r;
        ok->GetWindowRect(&r);
        ScreenToClient(&r);
        top = r.top;
        height = r.Height();
        MeasureButtons(widths);
        m_btnSaveDefault.MoveWindow(CRect(r.left - kButtonGap - widths[0], top, r.left - kButtonGap, top + height));
    } else {
        MeasureButtons(widths);
        top = client.bottom - kButtonEdge - height;
        m_btnSaveDefault.MoveWindow(CRect(client.left + kNoOkDefaultLeft, top, client.left + kNoOkDefaultLeft + widths[0],
                                          top + height));
    }
    int x = client.left + kButtonEdge;
    CButton* row[] = {&m_btnPrint, &m_btnPreview, &m_btnSaveSet, &m_btnLoadSet};
    for (int i = 0; i < 4; ++i) {
        row[i]->MoveWindow(CRect(x, top, x + widths[i + 1], top + height));
        x += widths[i + 1] + kButtonGap;
    }
}

void CPrintSheet::OnSheetPrint() {
    m_nPrintRequest = 1;
    PressButton(PSBTN_OK);
}

void CPrintSheet::OnSheetPreview() {
    m_nPrintRequest = 2;
    PressButton(PSBTN_OK);
}

void CPrintSheet::OnSaveAsDefault() {
    ExchangePageData(TRUE);
    // The user pressed the button: start-up is long over.
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    m_PrintParams.SaveToProfile(profile);
}

void CPrintSheet::OnSaveSet() {
    CPrintParaSaveDlg dlg(this);
    dlg.DoModal();
}

void CPrintSheet::OnLoadSet() {
    const CString listPath = printparaset::NameListPath();
    printparaset::EnsureNameList(listPath);
    while (m_menuSets.GetMenuItemCount() > 0) m_menuSets.DeleteMenu(0, MF_BYPOSITION);
    m_arrSetNames = printparaset::ReadNames(listPath);
    bool shown = false;
    for (size_t i = 0; i < m_arrSetNames.size(); ++i) {
        // A planted entry is neither shown nor ever used as a file name.
        if (!printparaset::IsAcceptableName(m_arrSetNames[i])) {
            m_arrSetNames[i].Empty();
            continue;
        }
        const UINT id = kFirstSetCommand + 1 + static_cast<UINT>(i);
        shown = m_menuSets.AppendMenu(MF_STRING, id, m_arrSetNames[i]) || shown;
    }
    if (!shown) return;
    CRect button;
    m_btnLoadSet.GetWindowRect(&button);
    const UINT chosen =
        static_cast<UINT>(m_menuSets.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, button.left, button.bottom, this));
    if (chosen) SendMessage(WM_COMMAND, chosen, 0);
}

void CPrintSheet::OnSetCommand(UINT nID) {
    if (nID <= kFirstSetCommand) return;
    const size_t at = nID - kFirstSetCommand - 1;
    if (at >= m_arrSetNames.size() || m_arrSetNames[at].IsEmpty()) return;
    m_strChosenSet = m_arrSetNames[at];
    CPrintParaSelectDlg dlg(this, m_strChosenSet);
    dlg.DoModal();
}

void CPrintSheet::OnDestroy() {
    if (GetPageCount() > 1) StoreSheetStartPage(kStartPageKey, GetActiveIndex());
    CPropertySheet::OnDestroy();
}
