#include "ui/print/printlayoutpage.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/keystate.h"
#include "platform/win/printing/printdialog.h"
#include "platform/win/winapp.h"
#include "print/printparams.h"
#include "shell/mainframe.h"
#include "ui/controls/controlpicture.h"
#include "ui/print/printpagehost.h"
#include "ui/print/printpagetp2.h"

namespace {
// The built-in entries of the template list, in template order.
constexpr const char* kTemplateNames[CPrintLayoutPage::kTemplateCount] = {"花样设计单", "缺省打印",
                                                                          "样品绣花工艺单"};
constexpr float kLayoutMmPerInch = 25.416666f;
constexpr int kMiniatureInset = 20;
constexpr COLORREF kMiniatureGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kMiniatureInside = RGB(0x00, 0x00, 0x80);
constexpr COLORREF kMiniatureWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr double kMaxSpace = 100.0, kMinTextSize = 10.0, kMaxTextSize = 200.0, kMaxLineSpace = 50.0;
constexpr double kMaxLineWidthMm = 9999.0;
constexpr int kLineWidthDecimals = 3;
constexpr double kLineWidthStep = 0.1;

// The process-sheet controls that only template 2 shows.
constexpr int kProcessSheetControls[] = {1587, 1590, 1591, 1592, 1586, 1588, 1589, 1627, 1628, 1629, 1630};
constexpr int kIdAddRecord = 1588;
constexpr int kIdDeleteRecord = 1589;
constexpr int kIdSaveSheets = 1627;
constexpr int kIdLoadSheets = 1628;
// The columns of a record's line, in display width.
constexpr int kOrderColumn = 8;
constexpr int kModelColumn = 28;
// The process-sheet files and where their dialogs last were.
constexpr const char* kSheetFileExt = "TGD";
constexpr const char* kSheetFileFilter = "(*.TGD) 澜川样品绣花工艺单|*.TGD||";
constexpr const char* kDialogSection = "DIALOG";
constexpr const char* kKeyLoadFolder = "PrintLayoutPage_TvLoad";
constexpr const char* kKeySaveFolder = "PrintLayoutPage_TvSave";
constexpr UINT kIdNotSheetFile = 157;   // a chosen file that is no process-sheet file
constexpr UINT kIdSheetFileFailed = 158;  // a process-sheet file that cannot be read or written

// Columns a text takes on the screen: a character outside ASCII (CJK in
// practice) takes two.
int DisplayWidth(const CString& text) {
    int width = 0;
    for (const char* c = text.c_str(); *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x80) ++width;
        else if ((byte & 0xC0) != 0x80) width += 2;  // the lead byte of a character
    }
    return width;
}

void PadToColumn(CString& line, int column) {
    for (int width = DisplayWidth(line); width < column; ++width) line += ' ';
}

// A process-sheet file chosen in the open (or save) dialog, which starts in
// the folder kept under key and keeps the folder of its path there again,
// whatever the answer; empty when cancelled. Saving must allow a new file
// name: the save dialog does not ask for an existing file.
CString ChooseSheetFile(CWnd* owner, BOOL open, const char* key) {
    const DWORD flags = open ? OFN_FILEMUSTEXIST | OFN_HIDEREADONLY : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CFileDialog dlg(open, kSheetFileExt, nullptr, flags, kSheetFileFilter, owner);
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    CString folder;
    if (profile.GetProfileStringIfSet(kDialogSection, key, folder) && !folder.IsEmpty())
        dlg.m_ofn.lpstrInitialDir = folder;
    const bool chosen = dlg.DoModal() == IDOK;
    const CString path = dlg.GetPathName();
    CString pathFolder;
    SplitFilePath(path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, &pathFolder);
    if (!pathFolder.IsEmpty()) profile.WriteProfileText(kDialogSection, key, pathFolder.c_str());
    return chosen ? path : CString();
}

void ReportSheetFileError(const CString& path, const CString& reason) {
    CString text = path + ": " + LoadResString(kIdSheetFileFailed, 0);
    if (!reason.IsEmpty()) text += "\n" + reason;
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
// Controls that only the design sheet and the process sheet use.
constexpr int kLayoutControls[] = {
    CPrintLayoutPage::kIdTop,          CPrintLayoutPage::kIdBottom,        CPrintLayoutPage::kIdLeft,
    CPrintLayoutPage::kIdRight,        CPrintLayoutPage::kIdTitleFont,     CPrintLayoutPage::kIdContentFont,
    CPrintLayoutPage::kIdPageHeadFont, CPrintLayoutPage::kIdPageFootFont,  CPrintLayoutPage::kIdTitleSpace,
    CPrintLayoutPage::kIdContentSpace, CPrintLayoutPage::kIdPageHeadSpace, CPrintLayoutPage::kIdPageFootSpace,
    CPrintLayoutPage::kIdTitleSize,    CPrintLayoutPage::kIdContentSize,   CPrintLayoutPage::kIdPageHeadSize,
    CPrintLayoutPage::kIdPageFootSize, CPrintLayoutPage::kIdLineSpace,     CPrintLayoutPage::kIdPageHead,
    CPrintLayoutPage::kIdPageFoot};
}  // namespace

IMPLEMENT_DYNCREATE(CPrintLayoutPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrintLayoutPage, CBasePage)
ON_CBN_SELCHANGE(CPrintLayoutPage::kIdTemplate, &CPrintLayoutPage::OnSelchangeTemplate)
ON_EN_UPDATE(CPrintLayoutPage::kIdTop, &CPrintLayoutPage::OnChangeMargin)
ON_EN_UPDATE(CPrintLayoutPage::kIdBottom, &CPrintLayoutPage::OnChangeMargin)
ON_EN_UPDATE(CPrintLayoutPage::kIdLeft, &CPrintLayoutPage::OnChangeMargin)
ON_EN_UPDATE(CPrintLayoutPage::kIdRight, &CPrintLayoutPage::OnChangeMargin)
ON_CBN_SELCHANGE(CPrintLayoutPage::kIdContentFont, &CPrintLayoutPage::OnSelchangeContentFont)
ON_CBN_SELCHANGE(CPrintLayoutPage::kIdPageFootFont, &CPrintLayoutPage::OnSelchangePageFootFont)
ON_CBN_SELCHANGE(CPrintLayoutPage::kIdPageHeadFont, &CPrintLayoutPage::OnSelchangePageHeadFont)
ON_CBN_SELCHANGE(CPrintLayoutPage::kIdTitleFont, &CPrintLayoutPage::OnSelchangeTitleFont)
ON_BN_CLICKED(CPrintLayoutPage::kIdLineOneDot, &CPrintLayoutPage::OnLineOneDot)
ON_BN_CLICKED(CPrintLayoutPage::kIdLineMm, &CPrintLayoutPage::OnLineMm)
ON_CBN_SELCHANGE(CPrintLayoutPage::kIdRecordList, &CPrintLayoutPage::OnSelchangeRecordList)
ON_BN_CLICKED(kIdAddRecord, &CPrintLayoutPage::OnAddRecord)
ON_BN_CLICKED(kIdDeleteRecord, &CPrintLayoutPage::OnDeleteRecord)
ON_BN_CLICKED(kIdSaveSheets, &CPrintLayoutPage::OnSaveProcessSheet)
ON_BN_CLICKED(kIdLoadSheets, &CPrintLayoutPage::OnLoadProcessSheet)
END_MESSAGE_MAP()

CPrintLayoutPage::CPrintLayoutPage() : CBasePage(IDD) {
    m_bLoadSheetWithDisk = g_ioSettings.iLoadTVGYD;
    m_bSaveSheetWithDisk = g_ioSettings.iSaveTVGYD;
    MeasurePrinter();
}

CPrintLayoutPage::~CPrintLayoutPage() = default;

CPrintPageHost* CPrintLayoutPage::Host() const { return PrintPageHostOf(this); }

int CPrintLayoutPage::DotsToMm(int dots, int dpi) {
    if (dpi <= 0) return 0;
    const float v = static_cast<float>(dots) * kLayoutMmPerInch / static_cast<float>(dpi);
    const int whole = static_cast<int>(v);
    return v > static_cast<float>(whole) ? whole + 1 : whole;
}

BOOL CPrintLayoutPage::OpenPrinterDC(CPrinterDC& dc) {
    if (CWinApp* app = AfxGetApp(); app && app->CreatePrinterDC(dc)) return TRUE;
    CPrintDialog defaults(FALSE);
    return defaults.GetDefaults() && defaults.CreatePrinterDC(dc);
}

void CPrintLayoutPage::MeasurePrinter() {
    CPrinterDC dc;
    if (!OpenPrinterDC(dc)) return;
    m_nHorzSize = dc.GetDeviceCaps(HORZSIZE);
    m_nVertSize = dc.GetDeviceCaps(VERTSIZE);
    m_nHorzRes = dc.GetDeviceCaps(HORZRES);
    m_nVertRes = dc.GetDeviceCaps(VERTRES);
    m_nLogPixelsX = dc.GetDeviceCaps(LOGPIXELSX);
    m_nLogPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    m_nPhysWidth = dc.GetDeviceCaps(PHYSICALWIDTH);
    m_nPhysHeight = dc.GetDeviceCaps(PHYSICALHEIGHT);
    m_nPhysOffsetX = dc.GetDeviceCaps(PHYSICALOFFSETX);
    m_nPhysOffsetY = dc.GetDeviceCaps(PHYSICALOFFSETY);
}

void CPrintLayoutPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdLineWidth, m_editLineWidth);
    DDX_Control(pDX, kIdRecordList, m_cbRecordList);
    DDX_Control(pDX, kIdContentFont, m_cbContentFont);
    DDX_Control(pDX, kIdTitleFont, m_cbTitleFont);
    DDX_Control(pDX, kIdPageFootFont, m_cbPageFootFont);
    DDX_Control(pDX, kIdPageHeadFont, m_cbPageHeadFont);
    DDX_Control(pDX, kIdTemplate, m_cbTemplate);
    DDX_Control(pDX, kIdLineSpace, m_editLineSpace);
    DDX_Control(pDX, kIdTitleSize, m_editTitleSize);
    DDX_Control(pDX, kIdPageHeadSize, m_editPageHeadSize);
    DDX_Control(pDX, kIdPageFootSize, m_editPageFootSize);
    DDX_Control(pDX, kIdContentSize, m_editContentSize);
    DDX_Radio(pDX, kIdLineOneDot, m_nLineWidthMode);
    DDX_Text(pDX, kIdLineWidth, m_dLineWidthMm);
    DDX_Check(pDX, kIdLoadWithDisk, m_bLoadSheetWithDisk);
    DDX_Check(pDX, kIdSaveWithDisk, m_bSaveSheetWithDisk);
    CPrintPageHost* host = Host();
    if (!host) return;
    CPrintParams& p = host->HostPrintParams();
    DDX_Text(pDX, kIdLineSpace, p.nLineSpace);
    DDX_Text(pDX, kIdPageFoot, p.nPageFoot);
    DDX_Text(pDX, kIdPageHead, p.nPageHead);
    DDX_Text(pDX, kIdContentSize, p.nContentSize);
    DDX_Text(pDX, kIdPageFootSize, p.nPageFootSize);
    DDX_Text(pDX, kIdPageHeadSize, p.nPageHeadSize);
    DDX_Text(pDX, kIdTitleSize, p.nTitleSize);
    DDX_Text(pDX, kIdPageFootSpace, p.nPageFootSpace);
    DDX_Text(pDX, kIdPageHeadSpace, p.nPageHeadSpace);
    DDX_Text(pDX, kIdTitleSpace, p.nTitleSpace);
    DDX_Text(pDX, kIdContentSpace, p.nContentSpace);
    DDX_CBIndex(pDX, kIdContentFont, p.nContentTypeIndex);
    DDX_CBIndex(pDX, kIdPageHeadFont, p.nPageHeadTypeIndex);
    DDX_CBIndex(pDX, kIdPageFootFont, p.nPageFootTypeIndex);
    DDX_CBIndex(pDX, kIdTitleFont, p.nTitleTypeIndex);
    DDX_CBIndex(pDX, kIdTemplate, p.nTemplate);
    DDX_Text(pDX, kIdBottom, p.nBottom);
    DDX_Text(pDX, kIdLeft, p.nLeft);
    DDX_Text(pDX, kIdRight, p.nRight);
    DDX_Text(pDX, kIdTop, p.nTop);
}

BOOL CPrintLayoutPage::OnInitDialog() {
    CPrintPageHost* host = Host();
    if (!host) return 0;
    CPrintParams& p = host->HostPrintParams();
    if (p.dLineWidth > 1.0) {
        m_nLineWidthMode = 1;
        m_dLineWidthMm = p.dLineWidth - 1.0;
    } else {
        m_nLineWidthMode = 0;
    }
    CBasePage::OnInitDialog();
    m_nTemplate = p.nTemplate;

    MeasurePrinter();
    const int topMin = DotsToMm(m_nPhysOffsetY, m_nLogPixelsY);
    const int bottomMin = DotsToMm(m_nPhysHeight - m_nPhysOffsetY - m_nVertRes, m_nLogPixelsY);
    const int leftMin = DotsToMm(m_nPhysOffsetX, m_nLogPixelsX);
    const int rightMin = DotsToMm(m_nPhysWidth - m_nPhysOffsetX - m_nHorzRes, m_nLogPixelsX);
    const struct {
        int id;
        CGeneralEdit& edit;
        double minimum, maximum;
        double* value;
    } edits[] = {
        {kIdTop, m_editTop, double(topMin), double(topMin + m_nVertSize), &p.nTop},
        {kIdBottom, m_editBottom, double(bottomMin), double(bottomMin + m_nVertSize), &p.nBottom},
        {kIdLeft, m_editLeft, double(leftMin), double(leftMin + m_nHorzSize), &p.nLeft},
        {kIdRight, m_editRight, double(rightMin), double(rightMin + m_nHorzSize), &p.nRight},
        {kIdPageHead, m_editPageHead, double(topMin), double(topMin + m_nVertSize), &p.nPageHead},
        {kIdPageFoot, m_editPageFoot, double(bottomMin), double(bottomMin + m_nVertSize), &p.nPageFoot},
        {kIdTitleSpace, m_editTitleSpace, 0.0, kMaxSpace, &p.nTitleSpace},
        {kIdContentSpace, m_editContentSpace, 0.0, kMaxSpace, &p.nContentSpace},
        {kIdPageHeadSpace, m_editPageHeadSpace, 0.0, kMaxSpace, &p.nPageHeadSpace},
        {kIdPageFootSpace, m_editPageFootSpace, 0.0, kMaxSpace, &p.nPageFootSpace},
        {kIdTitleSize, m_editTitleSize, kMinTextSize, kMaxTextSize, &p.nTitleSize},
        {kIdContentSize, m_editContentSize, kMinTextSize, kMaxTextSize, &p.nContentSize},
        {kIdPageHeadSize, m_editPageHeadSize, kMinTextSize, kMaxTextSize, &p.nPageHeadSize},
        {kIdPageFootSize, m_editPageFootSize, kMinTextSize, kMaxTextSize, &p.nPageFootSize},
        {kIdLineSpace, m_editLineSpace, 0.0, kMaxLineSpace, &p.nLineSpace},
    };
    for (const auto& e : edits) SetUpGeneralEdit(this, e.id, e.edit, e.minimum, e.maximum, 1.0, 0, e.value);
    SetUpGeneralEdit(this, kIdLineWidth, m_editLineWidth, 0.0, kMaxLineWidthMm, kLineWidthStep, kLineWidthDecimals,
                     &m_dLineWidthMm);

    FillFontLists();
    m_cbTemplate.ResetContent();
    for (const char* name : kTemplateNames) m_cbTemplate.AddString(name);
    UpdateData(FALSE);
    DrawPreview();
    OnSelchangeTemplate();
    ShowProcessSheetControls();
    m_bInitialised = 1;
    return 1;
}

void CPrintLayoutPage::FillFontLists() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    for (const CString& face : frame->m_arrFontFamilies)
        for (CComboBox* list : {&m_cbContentFont, &m_cbTitleFont, &m_cbPageFootFont, &m_cbPageHeadFont})
            list->AddString(face);
}

void CPrintLayoutPage::OnSelchangeTemplate() {
    const int chosen = m_cbTemplate.GetSafeHwnd() ? m_cbTemplate.GetCurSel() : -1;
    if (CPrintPageHost* host = Host()) host->RemoveTemplatePages(m_nTemplate);
    m_nTemplate = chosen;
    ApplyTemplate();
    ShowProcessSheetControls();
}

void CPrintLayoutPage::ApplyTemplate() {
    CPrintPageHost* host = Host();
    if (!host) return;
    switch (m_nTemplate) {
    case CPrintPageHost::kTemplateDesign:
        host->AddTemplatePages(m_nTemplate);
        EnableLayoutControls(TRUE);
        break;
    case CPrintPageHost::kTemplateWholePage: EnableLayoutControls(FALSE); break;
    case CPrintPageHost::kTemplateProcess:
        host->AddTemplatePages(m_nTemplate);
        EnableLayoutControls(TRUE);
        FillRecordList();
        RefreshProcessSheetPage();
        break;
    default: break;
    }
}

void CPrintLayoutPage::EnableLayoutControls(BOOL bEnable) {
    for (int id : kLayoutControls)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(bEnable);
}

void CPrintLayoutPage::ShowProcessSheetControls() {
    if (!GetSafeHwnd()) return;
    const bool process = m_nTemplate == CPrintPageHost::kTemplateProcess;
    for (int id : kProcessSheetControls)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(process ? SW_SHOW : SW_HIDE);
    CPrintPageHost* host = Host();
    if (process && host)
        if (CWnd* w = GetDlgItem(kIdDeleteRecord)) w->EnableWindow(!host->HostPrintParams().lstSheets.empty());
    if (m_editLineWidth.GetSafeHwnd()) m_editLineWidth.EnableWindow(m_nLineWidthMode == 1);
}

void CPrintLayoutPage::OnChangeMargin() {
    // The data exchange fills the margins itself: only typing redraws.
    if (m_bInitialised != 1 || stitchora::win::IsExchangingData(this)) return;
    DrawPreview();
}

void CPrintLayoutPage::DrawPreview() {
    CPrintPageHost* host = Host();
    CWnd* picture = GetDlgItem(kIdPreview);
    if (!host || !picture) return;
    for (int id : {kIdTop, kIdLeft, kIdRight, kIdBottom})
        if (CWnd* w = GetDlgItem(id); !w || w->GetWindowText().IsEmpty()) return;
    if (!UpdateData(TRUE)) return;
    const CPrintParams& p = host->HostPrintParams();
    CRect rc;
    picture->GetWindowRect(&rc);
    const int fw = rc.Width() - kMiniatureInset, fh = rc.Height() - kMiniatureInset;
    const CRect paper = PaperInFrame(fw, fh, m_nPhysWidth, m_nPhysHeight);
    const CRect inside = MarginBoxOnPaper(paper, p, DotsToMm(m_nPhysWidth, m_nLogPixelsX),
                                          DotsToMm(m_nPhysHeight, m_nLogPixelsY));
    PaintControlPicture(picture, m_bmpPreview, fw, fh, [&](CDC& dc, int w, int h) {
        CPen white(PS_SOLID, 1, kMiniatureWhite);
        CSelectGuard<CPen> pen(&dc, &white);
        dc.FillSolidRect(0, 0, w, h, kMiniatureGrey);
        CBrush outline(kMiniatureWhite);
        const CRect frame(0, 0, w, h);
        dc.FrameRect(&frame, &outline);
        CBrush paperBrush(kMiniatureWhite);
        CSelectGuard<CBrush> brush(&dc, &paperBrush);
        dc.Rectangle(&paper);
        if (inside.Width() > 0 && inside.Height() > 0) dc.FillSolidRect(&inside, kMiniatureInside);
    });
}

CRect CPrintLayoutPage::PaperInFrame(int fw, int fh, int physWidth, int physHeight) {
    if (fw <= 0 || fh <= 0 || physWidth <= 0 || physHeight <= 0) return CRect(0, 0, 0, 0);
    const double a = double(physWidth) / physHeight;
    if (double(fw) / fh > a) {
        const double spare = (fw - fh * a) * 0.5;
        return CRect(int(std::trunc(spare)), 0, int(std::trunc(fw - spare)), fh);
    }
    const double spare = (fh - fw / a) * 0.5;
    return CRect(0, int(std::trunc(spare)), fw, int(std::trunc(fh - spare)));
}

CRect CPrintLayoutPage::MarginBoxOnPaper(const CRect& paper, const CPrintParams& p, int paperWidthMm,
                                         int paperHeightMm) {
    if (paperWidthMm <= 0 || paperHeightMm <= 0) return CRect(0, 0, 0, 0);
    const auto part = [](double margin, int span, int whole) {
        return int(std::trunc(std::trunc(margin) * span / whole));
    };
    return CRect(paper.left + part(p.nLeft, paper.Width(), paperWidthMm),
                 paper.top + part(p.nTop, paper.Height(), paperHeightMm),
                 paper.right - part(p.nRight, paper.Width(), paperWidthMm),
                 paper.bottom - part(p.nBottom, paper.Height(), paperHeightMm));
}

void CPrintLayoutPage::TakeFontFace(CComboBox& list, int CPrintParams::*index, CString CPrintParams::*face) {
    CPrintPageHost* host = Host();
    if (!host) return;
    UpdateData(TRUE);
    CPrintParams& p = host->HostPrintParams();
    const int at = p.*index;
    if (at >= 0 && at < list.GetCount()) list.GetLBText(at, p.*face);
}

void CPrintLayoutPage::OnSelchangeContentFont() {
    TakeFontFace(m_cbContentFont, &CPrintParams::nContentTypeIndex, &CPrintParams::strContentType);
}
void CPrintLayoutPage::OnSelchangePageFootFont() {
    TakeFontFace(m_cbPageFootFont, &CPrintParams::nPageFootTypeIndex, &CPrintParams::strPageFootType);
}
void CPrintLayoutPage::OnSelchangePageHeadFont() {
    TakeFontFace(m_cbPageHeadFont, &CPrintParams::nPageHeadTypeIndex, &CPrintParams::strPageHeadType);
}
void CPrintLayoutPage::OnSelchangeTitleFont() {
    TakeFontFace(m_cbTitleFont, &CPrintParams::nTitleTypeIndex, &CPrintParams::strTitleType);
}

void CPrintLayoutPage::OnLineOneDot() {
    m_nLineWidthMode = 0;
    ShowProcessSheetControls();
}

void CPrintLayoutPage::OnLineMm() {
    m_nLineWidthMode = 1;
    ShowProcessSheetControls();
}

BOOL CPrintLayoutPage::OnSetActive() {
    const BOOL active = CBasePage::OnSetActive();
    // Back from the process-sheet page: its typing reaches the record, and
    // a changed number or model shows in the list.
    CPrintPageHost* host = RecordHost();
    if (!host || !host->HoldsProcessSheetPage() || !host->HostProcessSheetPage().GetSafeHwnd()) return active;
    const int selected = m_cbRecordList.GetSafeHwnd() ? m_cbRecordList.GetCurSel() : -1;
    if (selected < 0) return active;
    host->StoreProcessSheetPage();
    const CPrintParams& p = host->HostPrintParams();
    CString shown;
    m_cbRecordList.GetLBText(selected, shown);
    if (selected != p.nSheetIndex || shown != FormatRecordLine(p.nSheetIndex, p.curSheet)) {
        FillRecordList();
        ShowProcessSheetControls();
    }
    return active;
}

// ---------------------------------------------------------------- records

CString CPrintLayoutPage::FormatRecordLine(int n, const ProcessSheetRecord& rec) {
    CString line;
    line.Format("%3d", n + 1);
    PadToColumn(line, kOrderColumn);
    line += rec.tp2_sOrderSampleNum;
    PadToColumn(line, kModelColumn);
    line += rec.tp2_sMode;
    return line;
}

CPrintPageHost* CPrintLayoutPage::RecordHost() {
    CPrintPageHost* host = Host();
    if (!host || m_nTemplate != CPrintPageHost::kTemplateProcess) return nullptr;
    CPrintParams& p = host->HostPrintParams();
    p.nSheetIndex = std::clamp(p.nSheetIndex, 0, static_cast<int>(p.lstSheets.size()));
    return host;
}

void CPrintLayoutPage::PutBackCurrentRecord(CPrintParams& p) {
    if (p.nSheetIndex >= static_cast<int>(p.lstSheets.size())) p.lstSheets.push_back(p.curSheet);
    else p.lstSheets.insert(std::next(p.lstSheets.begin(), p.nSheetIndex), p.curSheet);
}

void CPrintLayoutPage::FillRecordList() {
    CPrintPageHost* host = RecordHost();
    if (!host || !m_cbRecordList.GetSafeHwnd()) return;
    const CPrintParams& p = host->HostPrintParams();
    m_cbRecordList.ResetContent();
    const auto add = [this](const ProcessSheetRecord& rec) {
        m_cbRecordList.AddString(FormatRecordLine(m_cbRecordList.GetCount(), rec));
    };
    int i = 0;
    for (const ProcessSheetRecord& rec : p.lstSheets) {
        if (i++ == p.nSheetIndex) add(p.curSheet);
        add(rec);
    }
    if (p.nSheetIndex == static_cast<int>(p.lstSheets.size())) add(p.curSheet);
    m_cbRecordList.SetCurSel(p.nSheetIndex);
}

void CPrintLayoutPage::RefreshProcessSheetPage() {
    if (CPrintPageHost* host = RecordHost()) host->ShowProcessSheetRecord();
}

void CPrintLayoutPage::OnSelchangeRecordList() {
    CPrintPageHost* host = RecordHost();
    if (!host) return;
    CPrintParams& p = host->HostPrintParams();
    int chosen = m_cbRecordList.GetCurSel();
    if (chosen < 0 || chosen == p.nSheetIndex || !host->HoldsProcessSheetPage()) return;
    host->StoreProcessSheetPage();
    PutBackCurrentRecord(p);
    chosen = std::min(chosen, static_cast<int>(p.lstSheets.size()) - 1);
    const auto it = std::next(p.lstSheets.begin(), chosen);
    p.SetCurrentSheet(*it);
    p.lstSheets.erase(it);
    p.nSheetIndex = chosen;
    FillRecordList();
    ShowProcessSheetControls();
    RefreshProcessSheetPage();
}

void CPrintLayoutPage::OnAddRecord() {
    CPrintPageHost* host = RecordHost();
    if (!host || !host->HoldsProcessSheetPage()) return;
    CPrintParams& p = host->HostPrintParams();
    host->StoreProcessSheetPage();
    PutBackCurrentRecord(p);
    // With Ctrl held the current record stays as it is: the new record is
    // a copy of the one just put back.
    const bool copy = GetKeyState(VK_CONTROL) < 0;
    if (!copy) {
        ProcessSheetRecord fresh;
        fresh.SetDefaults();
        CProfileAccess profile;
        fresh.LoadFromProfile(profile);
        p.SetCurrentSheet(fresh);
    }
    p.nSheetIndex = static_cast<int>(p.lstSheets.size());
    FillRecordList();
    ShowProcessSheetControls();
    if (!copy) RefreshProcessSheetPage();
}

void CPrintLayoutPage::OnDeleteRecord() {
    CPrintPageHost* host = RecordHost();
    if (!host) return;
    CPrintParams& p = host->HostPrintParams();
    if (p.lstSheets.empty() || !host->HoldsProcessSheetPage()) return;
    // The current record goes; its neighbour after it (before it when it
    // was the last) takes its place.
    if (p.nSheetIndex == 0) {
        p.SetCurrentSheet(p.lstSheets.front());
        p.lstSheets.pop_front();
    } else if (p.nSheetIndex == static_cast<int>(p.lstSheets.size())) {
        p.SetCurrentSheet(p.lstSheets.back());
        p.lstSheets.pop_back();
        p.nSheetIndex = static_cast<int>(p.lstSheets.size());
    } else {
        const auto it = std::next(p.lstSheets.begin(), p.nSheetIndex);
        p.SetCurrentSheet(*it);
        p.lstSheets.erase(it);
    }
    FillRecordList();
    ShowProcessSheetControls();
    RefreshProcessSheetPage();
}

void CPrintLayoutPage::OnLoadProcessSheet() {
    if (m_nTemplate != CPrintPageHost::kTemplateProcess) return;
    const CString path = ChooseSheetFile(this, TRUE, kKeyLoadFolder);
    if (path.IsEmpty()) return;
    CWaitCursor wait;
    CPrintParams read;
    BOOL loaded = FALSE;
    try {
        loaded = read.LoadSheetFile(path);
        if (!loaded) AfxMessageBox(path + ": " + LoadResString(kIdNotSheetFile, 0), MB_OK | MB_ICONEXCLAMATION);
    } catch (const CException& e) {
        ReportSheetFileError(path, e.GetErrorMessage());
    }
    // Only the records and the current index change.
    if (CPrintPageHost* host = loaded ? Host() : nullptr) {
        host->HostPrintParams().CopySheetsFrom(read);
        RefreshProcessSheetPage();
        FillRecordList();
        ShowProcessSheetControls();
    }
}

void CPrintLayoutPage::OnSaveProcessSheet() {
    if (m_nTemplate != CPrintPageHost::kTemplateProcess) return;
    const CString path = ChooseSheetFile(this, FALSE, kKeySaveFolder);
    CPrintPageHost* host = Host();
    if (path.IsEmpty() || !host) return;
    CWaitCursor wait;
    try {
        host->HostPrintParams().SaveSheetFile(path);
    } catch (const CException& e) {
        ReportSheetFileError(path, e.GetErrorMessage());
    }
}

void CPrintLayoutPage::OnOK() {
    if (!Host()) return;
    CBasePage::OnOK();
    StoreExtraSettings();
}

void CPrintLayoutPage::StoreExtraSettings() {
    if (!m_bInitialised) return;
    if (CPrintPageHost* host = Host())
        host->HostPrintParams().dLineWidth = m_nLineWidthMode != 0 ? m_dLineWidthMm + 1.0 : 1.0;
    g_ioSettings.iLoadTVGYD = m_bLoadSheetWithDisk;
    g_ioSettings.iSaveTVGYD = m_bSaveSheetWithDisk;
}
