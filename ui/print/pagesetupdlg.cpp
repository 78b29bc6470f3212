/*
 * Sets paper size, page look and background picture for a document, with a live preview.
 * OnInitDialog copies the document's settings into members; the handlers change these and refresh
 * the controls or the preview. OnOK leaves page and window settings in m_page and m_window and
 * writes only the background to the document, while OnSaveAsDefault writes the same choices to the
 * program's defaults. The flag m_bReady keeps changes made by the code itself from being taken for
 * typing, so it must be 0 whenever the size edits are filled.
 */
#include "ui/print/pagesetupdlg.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/appfiles.h"
#include "shell/framedraw.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/windc.h"
#include "ui/controls/controlpicture.h"
#include "ui/dialogs/ownfileopendlg.h"

namespace {
constexpr int kIdPaper = 1000;
constexpr int kIdWidth = 1002;
constexpr int kIdHeight = 1003;
constexpr int kIdUnit = 1004;
constexpr int kIdLandscape = 1005;
constexpr int kIdPortrait = 1006;
constexpr int kIdBorder = 1007;
constexpr int kIdShadow = 1008;
constexpr int kIdColour = 1009;
constexpr int kIdPreview = 1012;
constexpr int kIdUnitName = 1014;
constexpr int kIdSaveDefault = 1231;
constexpr int kIdBrowse = 1308;
constexpr int kIdModeColour = 1342;
constexpr int kIdModePicture = 1343;
constexpr int kIdLinked = 1344;
constexpr int kIdEmbedded = 1345;
constexpr int kIdPath = 1346;
constexpr int kIdX = 1347;
constexpr int kIdY = 1348;
constexpr int kIdCentred = 1199;
constexpr int kIdTiled = 1349;
constexpr int kIdStretched = 1350;
constexpr int kIdScale = 1351;

// Positions in this list are the preset numbers given to PageSize::SetPreset and stored as the
// paper type.
const char* const kPaperNames[] = {"A00", "A0", "A1", "A2", "A3", "A4", "自定义"};
// Positions are the unit numbers used for UnitRatio and kept in m_nUnit.
const char* const kUnitNames[] = {"0.1mm", "mm", "cm", "m", "inch"};
constexpr int kUnitCount = 5;
constexpr double kSizeMinimum = 0.1;
// Given in tenths of a millimetre and converted by SetUnitLimits: 3276 in mm, 327.6 in cm.
constexpr double kSizeMaximumTenths = 32760.0;
constexpr double kPreviewShare = 0.8;
constexpr COLORREF kShadowColour = RGB(191, 191, 191);
constexpr int kShadowWidth = 4;
// Pixels kept free between the page's edge and the design drawn on it.
constexpr int kPreviewMargin = 5;
constexpr int kPositionDecimals = 2;

// Picture file types of the browse dialog, in filter order.
constexpr int kPictureTypes[] = {1000, 1001, 1002, 1003, 1004, 1005};
constexpr int kDefaultPictureType = 1000;
constexpr UINT kStrBrowseTitle = 4105;
constexpr const char* kDialogSection = "DIALOG";
constexpr const char* kKeyFilter = "CPageSetUpDlg_nFilterIndex";
constexpr const char* kKeyFolder = "CPageSetUpDlg_FullPathName";

// Maps a unit outside 0 to 4 to 1, millimetres, so a stray stored value still gives usable limits
// and a name.
int KnownUnit(int unit) { return unit == 0 || unit == 2 || unit == 3 || unit == 4 ? unit : 1; }
}  // namespace

BEGIN_MESSAGE_MAP(CPageSetUpDlg, CBaseDialog)
ON_CBN_SELCHANGE(kIdPaper, &CPageSetUpDlg::OnPaperType)
ON_CBN_SELCHANGE(kIdUnit, &CPageSetUpDlg::OnUnit)
ON_EN_CHANGE(kIdWidth, &CPageSetUpDlg::OnSizeEdited)
ON_EN_CHANGE(kIdHeight, &CPageSetUpDlg::OnSizeEdited)
ON_BN_CLICKED(kIdBorder, &CPageSetUpDlg::OnBorder)
ON_BN_CLICKED(kIdShadow, &CPageSetUpDlg::OnShadow)
ON_BN_CLICKED(kIdPortrait, &CPageSetUpDlg::OnPortrait)
ON_BN_CLICKED(kIdLandscape, &CPageSetUpDlg::OnLandscape)
ON_BN_CLICKED(kIdColour, &CPageSetUpDlg::OnPageColour)
ON_BN_CLICKED(kIdModeColour, &CPageSetUpDlg::OnBackgroundColour)
ON_BN_CLICKED(kIdModePicture, &CPageSetUpDlg::OnBackgroundPicture)
ON_BN_CLICKED(kIdCentred, &CPageSetUpDlg::OnCentred)
ON_BN_CLICKED(kIdTiled, &CPageSetUpDlg::OnTiled)
ON_BN_CLICKED(kIdStretched, &CPageSetUpDlg::OnStretched)
ON_BN_CLICKED(kIdBrowse, &CPageSetUpDlg::OnBrowsePicture)
ON_BN_CLICKED(kIdSaveDefault, &CPageSetUpDlg::OnSaveAsDefault)
END_MESSAGE_MAP()

CPageSetUpDlg::CPageSetUpDlg(CWnd* pParent, CDrawingDoc* doc) : CBaseDialog(IDD, pParent), m_pDoc(doc) {}

// The two combo boxes are bound as controls only. Their selections reach m_nPaperType and m_nUnit
// through OnPaperType and OnUnit, not through this exchange.
void CPageSetUpDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdY, m_editY);
    DDX_Control(pDX, kIdX, m_editX);
    DDX_Control(pDX, kIdPaper, m_cbPaper);
    DDX_Control(pDX, kIdUnit, m_cbUnit);
    DDX_Control(pDX, kIdColour, m_colourButton);
    DDX_Check(pDX, kIdBorder, m_bBorder);
    DDX_Check(pDX, kIdShadow, m_bShadow);
    DDX_Text(pDX, kIdWidth, m_dWidth);
    DDX_Text(pDX, kIdHeight, m_dHeight);
    // Portrait is the first button of its group, so 0 means portrait and 1 landscape, as
    // DrawPreview expects.
    DDX_Radio(pDX, kIdPortrait, m_nOrientation);
    DDX_Radio(pDX, kIdCentred, m_nDisplayMode);
    DDX_Radio(pDX, kIdLinked, m_nSource);
    DDX_Radio(pDX, kIdModeColour, m_nBackgroundMode);
    DDX_Check(pDX, kIdScale, m_bScale);
    DDX_Text(pDX, kIdX, m_dX);
    DDX_Text(pDX, kIdY, m_dY);
    DDX_Text(pDX, kIdPath, m_strPicturePath);
}

BOOL CPageSetUpDlg::OnInitDialog() {
    // Filling the size edits sends change messages; with the flag raised OnSizeEdited would turn
    // the stored paper type into custom.
    m_bReady = 0;
    if (m_pDoc) {
        m_page = m_pDoc->m_header.m_page;
        m_window = m_pDoc->m_header.m_window;
        m_nPaperType = m_page.preset;
        m_dWidth = m_page.width;
        m_dHeight = m_page.height;
        m_nUnit = m_page.unit;
        m_pageColour = static_cast<COLORREF>(m_window.color);
        m_bBorder = m_window.border;
        m_bShadow = m_window.shadow;
        m_nOrientation = m_window.thwart;
        const BackgroundImageSettings& bk = m_pDoc->m_bkImage;
        m_nBackgroundMode = bk.iMode;
        m_bScale = bk.image.bScale;
        m_nDisplayMode = bk.image.iDisplayMode;
        m_nSource = bk.image.iSourceMode;
        // The position is stored in design units and edited in millimetres; TakeBackground
        // converts it back.
        m_dX = bk.image.tlpt.x * UnitRatio(kUnitDesign, kUnitMM);
        m_dY = bk.image.tlpt.y * UnitRatio(kUnitDesign, kUnitMM);
        m_strPicturePath = bk.image.sFilePath;
    }
    // The replacement edits must be in place before the base initialisation, where the first data
    // exchange fills them.
    ReplaceDlgItemWithEdit(this, kIdWidth, m_editWidth);
    ReplaceDlgItemWithEdit(this, kIdHeight, m_editHeight);
    CBaseDialog::OnInitDialog();
    // The position has no limits of its own.
    for (CGeneralEditDlg* e : {&m_editX, &m_editY}) e->SetLimits(0.0, 0.0, kPositionDecimals, FALSE, FALSE);
    for (const char* name : kPaperNames) m_cbPaper.AddString(name);
    for (const char* name : kUnitNames) m_cbUnit.AddString(name);
    m_cbPaper.SetCurSel(m_nPaperType);
    m_cbUnit.SetCurSel(m_nUnit);
    // The limits and decimals come before ShowSizes, which passes the sizes through the edits and
    // reads them back.
    SetUnitLimits(m_nUnit);
    ShowUnitName(m_nUnit);
    ShowShadowBox();
    ShowPageColor();
    DrawPreview();
    ShowSizes();
    UpdateBackgroundControls();
    m_bReady = 1;
    return TRUE;
}

// The shadow box can be used only while the border is on. Its check mark stays, so the choice
// returns with the border.
void CPageSetUpDlg::ShowShadowBox() {
    CheckDlgButton(kIdBorder, m_bBorder);
    CheckDlgButton(kIdShadow, m_bShadow);
    GetDlgItem(kIdShadow)->EnableWindow(m_bBorder ? TRUE : FALSE);
}

// Reads the values back after setting them, so any rounding or limiting by the edits also reaches
// m_dWidth and m_dHeight. The flag is put back to its earlier value, so a call during
// initialisation does not raise it too early.
void CPageSetUpDlg::ShowSizes() {
    const int ready = m_bReady;
    m_bReady = 0;
    m_editWidth.SetValue(m_dWidth);
    m_editHeight.SetValue(m_dHeight);
    m_dWidth = m_editWidth.GetValue();
    m_dHeight = m_editHeight.GetValue();
    m_bReady = ready;
}

void CPageSetUpDlg::SetUnitLimits(int unit) {
    unit = KnownUnit(unit);
    const double maximum = kSizeMaximumTenths * UnitRatio(kUnitTenthMM, unit);
    const int decimals = GetUnitDecimals(unit);
    // The divisor falls with the decimals: 1000 for none, 10 for two, 1 for three.
    const double step = 1000.0 * std::pow(0.1, decimals);
    for (CGeneralEditDlg* e : {&m_editWidth, &m_editHeight}) {
        e->SetLimits(kSizeMinimum, maximum, decimals);
        e->SetSpinDivisor(step);
    }
}

void CPageSetUpDlg::ShowUnitName(int unit) { SetDlgItemText(kIdUnitName, GetUnitName(KnownUnit(unit))); }

void CPageSetUpDlg::OnPaperType() {
    int i = m_cbPaper.GetCurSel();
    if (i < 0) {
        m_cbPaper.SetCurSel(0);
        i = 0;
    }
    m_nPaperType = i;
    PageSize page;
    // The preset is asked for in the unit now selected, so no conversion follows.
    PageSize::SetPreset(&page, i, m_nUnit);
    m_dWidth = page.width;
    m_dHeight = page.height;
    m_bReady = 0;
    ShowSizes();
    m_bReady = 1;
    DrawPreview();
}

void CPageSetUpDlg::OnUnit() {
    if (!m_bReady) return;
    int u = m_cbUnit.GetCurSel();
    if (u < 0) {
        m_cbUnit.SetCurSel(0);
        u = 0;
    }
    const int old = m_nUnit;
    m_nUnit = u;
    // Choosing the same unit again must not pass the sizes through another conversion and
    // rounding.
    if (u == old) return;
    // The new limits have to be set before the converted sizes are shown; otherwise a value would
    // be held against the range of the old unit.
    SetUnitLimits(u);
    // The factor leads from the old unit to the new one: 210 mm becomes 21 when cm is chosen.
    m_dWidth *= UnitRatio(old, u);
    m_dHeight *= UnitRatio(old, u);
    m_bReady = 0;
    ShowSizes();
    m_bReady = 1;
    ShowUnitName(u);
    DrawPreview();
}

// Takes each keystroke into the members and the preview. It does not call ShowSizes, which would
// rewrite the text under the user's cursor.
void CPageSetUpDlg::OnSizeEdited() {
    if (!m_bReady) return;
    // Read while the user types: a half-typed number is not refused here
    // (the edits check their values when the user leaves them).
    m_dWidth = GetWindowDouble(&m_editWidth);
    m_dHeight = GetWindowDouble(&m_editHeight);
    // Setting the selection from code sends no CBN_SELCHANGE, so OnPaperType does not run and
    // replace the typed size.
    m_cbPaper.SetCurSel(kCustomPaper);
    m_nPaperType = kCustomPaper;
    DrawPreview();
}

// The member is the master here: it is flipped, and ShowShadowBox then sets the boxes from it.
void CPageSetUpDlg::OnBorder() {
    m_bBorder = !m_bBorder;
    ShowShadowBox();
    DrawPreview();
}

void CPageSetUpDlg::OnShadow() {
    m_bShadow = !m_bShadow;
    CheckDlgButton(kIdShadow, m_bShadow);
    DrawPreview();
}

void CPageSetUpDlg::OnPortrait() {
    m_nOrientation = 0;
    DrawPreview();
}

void CPageSetUpDlg::OnLandscape() {
    m_nOrientation = 1;
    DrawPreview();
}

// Cancel leaves m_pageColour as it was, and the repainting then shows the same colour.
void CPageSetUpDlg::OnPageColour() {
    CColorDialog dlg(m_pageColour, CC_FULLOPEN | CC_RGBINIT, this);
    if (dlg.DoModal() == IDOK) m_pageColour = dlg.GetColor();
    ShowPageColor();
    DrawPreview();
}

// The preview shows the page colour and the design but not the background picture, so the
// background handlers refresh only which controls are enabled.
void CPageSetUpDlg::OnBackgroundColour() {
    m_nBackgroundMode = 0;
    UpdateBackgroundControls();
}
void CPageSetUpDlg::OnBackgroundPicture() {
    m_nBackgroundMode = 1;
    UpdateBackgroundControls();
}
// Display modes are 0 centred, 1 tiled and 2 stretched, the order in which the radio group must
// stand for DDX_Radio.
void CPageSetUpDlg::OnCentred() {
    m_nDisplayMode = 0;
    UpdateBackgroundControls();
}
void CPageSetUpDlg::OnTiled() {
    m_nDisplayMode = 1;
    UpdateBackgroundControls();
}
void CPageSetUpDlg::OnStretched() {
    m_nDisplayMode = 2;
    UpdateBackgroundControls();
}

void CPageSetUpDlg::ShowPageColor() { PaintColorButton(&m_colourButton, m_colourPicture, m_pageColour); }

// Fits the page into 80 percent of the picture control, keeping its proportions. Landscape puts
// m_dWidth across, portrait m_dHeight. Sizes 297 by 210 in portrait on a 200 by 100 control give
// pw 210 and ph 297; the height is the tighter side, so h is 80, w is 56, and the page starts at
// 72, 10.
void CPageSetUpDlg::DrawPreview() {
    auto* picture = static_cast<CStatic*>(GetDlgItem(kIdPreview));
    if (!picture) return;
    CRect rc;
    picture->GetClientRect(&rc);
    const int W = rc.Width(), H = rc.Height();
    if (W <= 0 || H <= 0) return;
    const double pw = m_nOrientation ? m_dWidth : m_dHeight;
    const double ph = m_nOrientation ? m_dHeight : m_dWidth;
    int w = 0, h = 0;
    // Two zero sizes would lead to a division by zero below. A single zero is harmless, as the
    // comparison then picks the branch that divides by the other side.
    if (pw == 0.0 && ph == 0.0) {
        w = static_cast<int>(kPreviewShare * W);
        h = static_cast<int>(kPreviewShare * H);
    } else if (pw / W >= ph / H) {
        w = static_cast<int>(kPreviewShare * W);
        h = static_cast<int>(w * ph / pw);
    } else {
        h = static_cast<int>(kPreviewShare * H);
        w = static_cast<int>(h * pw / ph);
    }
    const int top = (H - h) / 2, left = (W - w) / 2;
    // Set before painting, because both drawing methods take the page's place from this member.
    m_rcPreviewPage = CRect(left, top, left + w, top + h);
    PaintControlPicture(picture, m_preview, [this](CDC& dc, int W, int H) {
        // The page comes first, since its fill would cover the design.
        DrawPreviewPage(dc, W, H);
        DrawPreviewDesign(dc, W, H);
    });
}

// Without a border there is no visible page edge: the colour fills the whole picture and the
// shadow is skipped, whatever m_bShadow says.
void CPageSetUpDlg::DrawPreviewPage(CDC& dc, int W, int H) {
    if (!m_bBorder) {
        dc.FillSolidRect(0, 0, W, H, m_pageColour);
        return;
    }
    dc.FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
    dc.FillSolidRect(&m_rcPreviewPage, m_pageColour);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&m_rcPreviewPage, &black);
    if (!m_bShadow) return;
    CPen pen(PS_SOLID, kShadowWidth, kShadowColour);
    CSelectGuard<CPen> penSel(&dc, &pen);
    const CRect& p = m_rcPreviewPage;
    // The line runs two pixels outside the page and the pen is four wide, so its inner side meets
    // the frame. Starting 6 below the top and 8 in from the left makes the shadow look offset.
    dc.MoveTo(p.right + 2, p.top + 6);
    dc.LineTo(p.right + 2, p.bottom + 2);
    dc.LineTo(p.left + 8, p.bottom + 2);
}

// The whole design fitted into the page less a margin, over the page
// already painted (a design too small or a page too narrow draws nothing).
void CPageSetUpDlg::DrawPreviewDesign(CDC& dc, int W, int H) {
    // Without a document or layers the preview shows just the page.
    if (!m_pDoc || m_pDoc->m_layers.IsEmpty()) return;
    DrawContext ctx;
    auto state = std::make_unique<FrameDrawState>();
    InitDrawContext(ctx, &dc, m_pageColour);
    InitStitchDrawContext(ctx, *state, m_pDoc);
    RenderDesignThumbnail(&ctx, nullptr, 1, m_pDoc->m_layers, m_pDoc->m_header.m_rcExtent, W, H,
                          m_rcPreviewPage.left + kPreviewMargin, m_rcPreviewPage.top + kPreviewMargin, 0, 0,
                          m_pageColour, 1);
}

// Decides in one table which background controls can be used. The page colour stays open in
// picture mode only when centred, the scale box is closed when stretched, and the position is for
// tiled alone.
void CPageSetUpDlg::UpdateBackgroundControls() {
    const bool picture = m_nBackgroundMode == 1;
    // Linked and embedded need a file with content; a path to an empty file leaves both closed. In
    // colour mode the file is not looked up at all.
    const bool fileThere = picture && GetFileLength(m_strPicturePath.c_str()) > 0;
    const struct {
        int id;
        bool enabled;
    } rules[] = {
        {kIdColour, !picture || m_nDisplayMode == 0},
        {kIdBrowse, picture},
        {kIdCentred, picture},
        {kIdTiled, picture},
        {kIdStretched, picture},
        {kIdLinked, fileThere},
        {kIdEmbedded, fileThere},
        {kIdScale, picture && (m_nDisplayMode == 0 || m_nDisplayMode == 1)},
        {kIdX, picture && m_nDisplayMode == 1},
        {kIdY, picture && m_nDisplayMode == 1},
    };
    for (const auto& r : rules)
        if (CWnd* w = GetDlgItem(r.id)) w->EnableWindow(r.enabled ? TRUE : FALSE);
}

// Keeps codes parallel to the filter entries, so a chosen filter can be stored as a type code that
// does not depend on its position.
void CPageSetUpDlg::OnBrowsePicture() {
    std::string filter;
    std::vector<int> codes;
    for (int type : kPictureTypes) {
        filter += GetFileTypeFilterEntry(type, false).c_str();
        filter += "|";
        codes.push_back(type);
    }
    filter += "(*.*) All Files|*.*||";
    codes.push_back(-1);
    COwnFileOpenDlg dlg(TRUE, GetFileTypeFilter(kDefaultPictureType).c_str(), nullptr,
                        OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter.c_str(), this);
    // The dialog structure holds only a pointer, so the title needs a variable that lives until
    // DoModal has returned. The same goes for folder below.
    const CString title = LoadResString(kStrBrowseTitle, 0);
    dlg.m_ofn.lpstrTitle = title.c_str();
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    const int last = profile.GetProfileIntText(kDialogSection, kKeyFilter, kDefaultPictureType);
    const auto at = std::find(codes.begin(), codes.end(), last);
    // Filter indexes start at 1: the stored code 1002 is found at position 2 and selects filter 3.
    // A code not in the list leaves the index untouched.
    if (at != codes.end()) dlg.m_ofn.nFilterIndex = static_cast<DWORD>(at - codes.begin() + 1);
    CString folder;
    if (profile.GetProfileStringIfSet(kDialogSection, kKeyFolder, folder)) dlg.m_ofn.lpstrInitialDir = folder.c_str();
    if (dlg.DoModal() == IDOK) {
        m_strPicturePath = dlg.GetPathName();
        SetDlgItemText(kIdPath, m_strPicturePath);
        // A new path can change whether the linked and embedded choices are available.
        UpdateBackgroundControls();
    }
    const DWORD index = dlg.m_ofn.nFilterIndex;
    // This runs after Cancel too, so the chosen type is kept either way. With six types plus all
    // files, index 7 stores -1.
    if (index >= 1 && index <= codes.size())
        profile.WriteProfileIntText(kDialogSection, kKeyFilter, codes[index - 1]);
    CString driveAndFolder;
    SplitFilePath(dlg.GetPathName().c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, &driveAndFolder);
    // An empty folder is not written, so the one remembered before stays.
    if (!driveAndFolder.IsEmpty()) profile.WriteProfileText(kDialogSection, kKeyFolder, driveAndFolder.c_str());
}

// A refused exchange keeps the dialog open with nothing stored. The document's page and window
// header are not written here; the values wait in m_page and m_window.
void CPageSetUpDlg::OnOK() {
    m_bReady = 0;
    const bool taken = UpdateData(TRUE) != FALSE;
    m_bReady = 1;
    if (!taken) return;
    // EndDialog only marks the dialog for closing; the method runs on, and the members below are
    // still filled.
    EndDialog(IDOK);
    m_page.preset = static_cast<BYTE>(m_nPaperType);
    m_page.width = m_dWidth;
    m_page.height = m_dHeight;
    m_page.unit = static_cast<signed char>(m_nUnit);
    m_window.color = static_cast<int>(m_pageColour);
    m_window.border = static_cast<BYTE>(m_bBorder);
    m_window.shadow = static_cast<BYTE>(m_bShadow);
    m_window.thwart = static_cast<BYTE>(m_nOrientation);
    if (!m_pDoc) return;
    BackgroundImageSettings& bk = m_pDoc->m_bkImage;
    TakeBackground(bk);
    // The picture is loaded after TakeBackground, so the call sees the new path and source mode.
    LoadBkImagePicture(bk);
}

// Shared by OnOK and OnSaveAsDefault, so both store the background alike. The millimetre position
// is converted to design units and rounded to whole ones, so it may read slightly differently when
// the dialog opens again.
void CPageSetUpDlg::TakeBackground(BackgroundImageSettings& bk) const {
    bk.iMode = m_nBackgroundMode;
    bk.image.tlpt.x = RoundToNearest(m_dX * UnitRatio(kUnitMM, kUnitDesign));
    bk.image.tlpt.y = RoundToNearest(m_dY * UnitRatio(kUnitMM, kUnitDesign));
    bk.image.iSourceMode = m_nSource;
    bk.image.iDisplayMode = m_nDisplayMode;
    bk.image.bScale = m_bScale;
    bk.image.sFilePath = m_strPicturePath;
}

void CPageSetUpDlg::OnSaveAsDefault() {
    m_bReady = 0;
    UpdateData(TRUE);
    m_bReady = 1;
    // The defaults in memory are updated first and then written out from there, so both agree. The
    // document is not changed.
    g_initSettings.PageType = m_nPaperType;
    g_initSettings.PageW = m_dWidth;
    g_initSettings.PageH = m_dHeight;
    g_initSettings.PageUnit = m_nUnit;
    g_initSettings.window.color = static_cast<int>(m_pageColour);
    g_initSettings.window.border = static_cast<BYTE>(m_bBorder);
    g_initSettings.window.shadow = static_cast<BYTE>(m_bShadow);
    g_initSettings.window.thwart = static_cast<BYTE>(m_nOrientation);
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    WritePageDefaults(profile, g_initSettings);
    WriteWindowDefaults(profile, g_initSettings.window);
    // A fresh settings object is filled, which keeps the document's own background out of the
    // defaults.
    BackgroundImageSettings bk;
    TakeBackground(bk);
    SaveBkImageSettings(bk);
}
