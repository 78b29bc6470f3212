/*
 * Lets the user set scale, position and rulers of the printed draft and shows them on a miniature
 * of the paper. The values live in the sheet's CPrintParams, not in the page. OnSetActive has
 * ComputePreviewLayout measure the printer and the item rows, and the sizes it leaves in the
 * members feed the placement and the drawing, so it must run before them. After a radio click or a
 * typed scale, UpdateControls reads the controls, computes the placement, writes the result back
 * and redraws. Typed offsets only redraw.
 */
#include "ui/print/printdraftpage.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/printing/printdialog.h"
#include "platform/win/winapp.h"
#include "ui/controls/controlpicture.h"
#include "ui/print/printlayoutpage.h"
#include "ui/print/printsheet.h"
#include "view/drawingview.h"

namespace {
constexpr UINT kIdContentTooWide = 3745;
constexpr UINT kIdPaperTooSmall = 3746;
constexpr int kDraftTitleItemNo = 1;
constexpr double kDraftMinScale = 0.01, kDraftMaxScale = 10.0, kDraftScaleStep = 0.01;
constexpr int kDraftScaleDecimals = 2;
constexpr int kDraftMiniatureInset = 20;
constexpr int kMarkSpacing = 10;
constexpr int kMarkLength = 5;
constexpr BYTE kDraftOutCharacterPrecis = 2;
constexpr BYTE kDraftClipCharacterPrecis = 1;
constexpr COLORREF kDraftWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kDraftBlack = RGB(0, 0, 0);

// The radio buttons: the field each sets and the value it stands for.
struct DraftChoice {
    int id;
    int CPrintParams::*field;
    int value;
};
// Each value must equal the button's position in its group, because UpdateControls reads the same
// fields again through DDX_Radio, which counts from 0 at the group's first button.
constexpr DraftChoice kDraftChoices[] = {
    {CPrintDraftPage::kIdFit, &CPrintParams::tp0_nScaleSelect, 0},
    {CPrintDraftPage::kIdActualSize, &CPrintParams::tp0_nScaleSelect, 1},
    {CPrintDraftPage::kIdCustomScale, &CPrintParams::tp0_nScaleSelect, 2},
    {CPrintDraftPage::kIdLeft, &CPrintParams::tp0_nXPosSelect, 0},
    {CPrintDraftPage::kIdCentreX, &CPrintParams::tp0_nXPosSelect, 1},
    {CPrintDraftPage::kIdRight, &CPrintParams::tp0_nXPosSelect, 2},
    {CPrintDraftPage::kIdCustomX, &CPrintParams::tp0_nXPosSelect, 3},
    {CPrintDraftPage::kIdTop, &CPrintParams::tp0_nYPosSelect, 0},
    {CPrintDraftPage::kIdCentreY, &CPrintParams::tp0_nYPosSelect, 1},
    {CPrintDraftPage::kIdBottom, &CPrintParams::tp0_nYPosSelect, 2},
    {CPrintDraftPage::kIdCustomY, &CPrintParams::tp0_nYPosSelect, 3},
    {CPrintDraftPage::kIdRulers, &CPrintParams::tp0_nRuler, 0},
    {CPrintDraftPage::kIdNoRulers, &CPrintParams::tp0_nRuler, 1},
};

int TruncPixels(double v) {
    // Converting a double outside the int range is undefined, so infinities and NaN become 0 and
    // large values stop at 1e9 either way. Fractions are cut towards zero: 2.7 gives 2 and -2.7
    // gives -2.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}
}  // namespace

CString CDraftNumberEdit::FormatValue(double value) const { return stitchora::win::FormatDouble(value); }

IMPLEMENT_DYNCREATE(CPrintDraftPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrintDraftPage, CBasePage)
ON_EN_UPDATE(CPrintDraftPage::kIdScale, &CPrintDraftPage::OnChangeScale)
ON_EN_UPDATE(CPrintDraftPage::kIdXPos, &CPrintDraftPage::OnChangeXPos)
ON_EN_UPDATE(CPrintDraftPage::kIdYPos, &CPrintDraftPage::OnChangeYPos)
END_MESSAGE_MAP()

CPrintDraftPage::CPrintDraftPage() : CBasePage(IDD) {}

CPrintDraftPage::~CPrintDraftPage() = default;

CPrintSheet* CPrintDraftPage::Sheet() const {
    // Null before the window exists or under another kind of parent; callers test for it before
    // they touch the parameters.
    return GetSafeHwnd() ? dynamic_cast<CPrintSheet*>(GetParent()) : nullptr;
}

void CPrintDraftPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    CPrintSheet* sheet = Sheet();
    if (!sheet) return;
    CPrintParams& p = sheet->m_PrintParams;
    DDX_Radio(pDX, kIdRulers, p.tp0_nRuler);
    DDX_Text(pDX, kIdScale, p.tp0_fScale);
    DDX_Text(pDX, kIdXPos, p.tp0_fXPos);
    DDX_Text(pDX, kIdYPos, p.tp0_fYPos);
    DDX_Radio(pDX, kIdFit, p.tp0_nScaleSelect);
    DDX_Radio(pDX, kIdLeft, p.tp0_nXPosSelect);
    DDX_Radio(pDX, kIdTop, p.tp0_nYPosSelect);
}

BOOL CPrintDraftPage::OnInitDialog() {
    // Filling the edits can send change notifications. While the flag is 0, UpdateControls and
    // DrawPreview return at once, so half-prepared controls are not read into the parameters.
    m_bInitialised = 0;
    CBasePage::OnInitDialog();
    CPrintSheet* sheet = Sheet();
    if (!sheet) return 1;
    CPrintParams& p = sheet->m_PrintParams;
    // The upper limit holds only until OnSetActive replaces it with one based on the fit scale.
    SetUpGeneralEdit(this, kIdScale, m_editScale, kDraftMinScale, kDraftMaxScale, kDraftScaleStep, kDraftScaleDecimals, &p.tp0_fScale);
    // Offsets are whole printer dots with no upper limit.
    for (auto [id, edit, value] : {std::tuple{kIdXPos, &m_editXPos, &p.tp0_fXPos},
                                   std::tuple{kIdYPos, &m_editYPos, &p.tp0_fYPos}}) {
        ReplaceDlgItemWithEdit(this, id, *edit);
        edit->SetLimits(0.0, 0.0, 0, TRUE, FALSE);
        edit->m_dSpinStep = 1.0;
        edit->SetValue(value);
    }
    m_bInitialised = 1;
    return 1;
}

void CPrintDraftPage::OnOK() { CBasePage::OnOK(); }

BOOL CPrintDraftPage::OnSetActive() {
    CPrintSheet* sheet = Sheet();
    if (!sheet) return CBasePage::OnSetActive();
    CPrintParams& p = sheet->m_PrintParams;
    // Returning 0 refuses to activate the page, here when there is not even one whole item column.
    if (p.tp0_fColumn < 1.0) return 0;
    // Only -1, no printer or no sheet, keeps the page closed. A result of 0 has already shown its
    // warning, and the page opens with an empty paper.
    if (ComputePreviewLayout() == -1) return 0;
    const int chosen = p.tp0_nScaleSelect;
    // Mode 0 makes the placement write the fit scale into tp0_fScale, where it is picked up as the
    // base of the limit. The user's mode is put back afterwards, and UpdateControls reads the
    // scale and offsets from the edits again before it places the design. A fit of 0.8 allows
    // scales up to 1.6.
    p.tp0_nScaleSelect = 0;
    ComputeDraftPlacement(p, m_nLogPixelsX, m_rcPicture, static_cast<unsigned>(std::max(0, m_nDesignWidth)),
                          static_cast<unsigned>(std::max(0, m_nDesignHeight)));
    const double fit = p.tp0_fScale;
    p.tp0_nScaleSelect = chosen;
    // Beyond twice the fit the design would leave the paper.
    m_editScale.SetLimits(kDraftMinScale, 2.0 * fit, kDraftScaleDecimals, TRUE, TRUE);
    UpdateControls();
    return CBasePage::OnSetActive();
}

BOOL CPrintDraftPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    if (HIWORD(wParam) == BN_CLICKED)
        for (const DraftChoice& c : kDraftChoices)
            if (c.id == static_cast<int>(LOWORD(wParam))) {
                // The table's member pointer picks the field, so a further radio button needs a
                // table row and no new handler.
                if (CPrintSheet* sheet = Sheet()) sheet->m_PrintParams.*c.field = c.value;
                UpdateControls();
                return TRUE;
            }
    return CBasePage::OnCommand(wParam, lParam);
}

void CPrintDraftPage::OnChangeScale() {
    if (m_bTypingScale || m_editScale.GetWindowText().IsEmpty()) return;
    const CString typed = m_editScale.GetWindowText();
    int selStart = 0, selEnd = 0;
    m_editScale.GetSel(selStart, selEnd);
    // Set before any text is written back: SetWindowText below sends the edit's update
    // notification again, which would otherwise re-enter this handler.
    m_bTypingScale = true;
    UpdateControls();
    // The placement shows the scale in its own form: the person typing
    // keeps what they typed, and the caret where it was.
    if (m_editScale.GetWindowText() != typed) m_editScale.SetWindowText(typed);
    m_editScale.SetSel(selStart, selEnd);
    m_bTypingScale = false;
}

void CPrintDraftPage::OnChangeXPos() {
    // DrawPreview reads the offset from the edit itself, and nothing is written back, so the caret
    // stays put. An emptied edit is passed over until it holds text again.
    if (!m_editXPos.GetWindowText().IsEmpty()) DrawPreview();
}

void CPrintDraftPage::OnChangeYPos() {
    if (!m_editYPos.GetWindowText().IsEmpty()) DrawPreview();
}

void CPrintDraftPage::UpdateControls() {
    CPrintSheet* sheet = Sheet();
    if (!m_bInitialised || !sheet) return;
    CPrintParams& p = sheet->m_PrintParams;
    // The controls are read first so that typed values enter the placement; the write back further
    // down would otherwise replace them with old ones.
    UpdateData(TRUE);
    // The design size is negative if the extent is reversed, and would turn into a huge number as
    // unsigned, so it is held at 0 or more.
    ComputeDraftPlacement(p, m_nLogPixelsX, m_rcPicture, static_cast<unsigned>(std::max(0, m_nDesignWidth)),
                          static_cast<unsigned>(std::max(0, m_nDesignHeight)));
    // For the scale, choice 2 opens the edit and choices 0 and 1 lock it. Any other value, such as
    // -1 for no button checked, leaves the edit as it is.
    const auto enable = [](CGeneralEdit& edit, int select, int custom, int last) {
        if (select == custom) edit.EnableWindow(TRUE);
        else if (select >= 0 && select <= last) edit.EnableWindow(FALSE);
    };
    enable(m_editScale, p.tp0_nScaleSelect, 2, 1);
    enable(m_editXPos, p.tp0_nXPosSelect, 3, 2);
    enable(m_editYPos, p.tp0_nYPosSelect, 3, 2);
    UpdateData(FALSE);
    DrawPreview();
}

BOOL CPrintDraftPage::GetPrinterDC(CPrinterDC& dc, BOOL bAskUser) {
    if (CPrintLayoutPage::OpenPrinterDC(dc)) return TRUE;
    if (bAskUser) {
        CPrintDialog setup(TRUE);
        setup.DoModal();
    }
    // FALSE is returned whatever the dialog gave, so the activation under way is refused and the
    // printer is tried again when the page is next opened.
    return FALSE;
}

// Returns -1 without a sheet or printer, 0 when the item table does not fit, and 1 when the draft
// can be printed. After -1 the measures of the previous run remain in the members.
int CPrintDraftPage::ComputePreviewLayout() {
    CPrintSheet* sheet = Sheet();
    if (!sheet) return -1;
    CPrintParams& p = sheet->m_PrintParams;
    RECT extent = {0, 0, 0, 0};
    if (CDrawingDoc* doc = sheet->m_pView ? sheet->m_pView->GetDrawingDoc() : nullptr) extent = doc->m_header.m_rcExtent;
    CPrinterDC dc;
    if (!GetPrinterDC(dc, TRUE)) return -1;
    // One logical unit is one printer dot in this mode, so the rectangles and row heights below
    // are in dots.
    dc.SetMapMode(MM_TEXT);
    m_nLogPixelsX = dc.GetDeviceCaps(LOGPIXELSX);
    m_nLogPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    const int offsetX = dc.GetDeviceCaps(PHYSICALOFFSETX), offsetY = dc.GetDeviceCaps(PHYSICALOFFSETY);
    const int horzRes = dc.GetDeviceCaps(HORZRES), vertRes = dc.GetDeviceCaps(VERTRES);
    m_nPhysWidth = dc.GetDeviceCaps(PHYSICALWIDTH);
    m_nPhysHeight = dc.GetDeviceCaps(PHYSICALHEIGHT);

    const double inchPerUnit = g_dDesignUnitMM / kPrintMmPerInch;
    // The edges become doubles before the subtraction, which could overflow a 32-bit LONG. If a
    // unit is 0.1 mm, 2540 units are 10 inches, or 6000 dots at 600 dots per inch. Without a
    // document the size is 0.
    m_nDesignWidth = RoundToNearest((double(extent.right) - extent.left) * inchPerUnit * m_nLogPixelsX);
    m_nDesignHeight = RoundToNearest((double(extent.bottom) - extent.top) * inchPerUnit * m_nLogPixelsY);

    RECT print = ComputeMarginArea(p, m_nLogPixelsX, m_nLogPixelsY, offsetX, offsetY, horzRes, vertRes, m_nPhysWidth,
                                   m_nPhysHeight);
    // The title and one content height come off the top before the area is stored, so the rows and
    // the picture start below them. DrawPreview lowers its box by the same amount, scaled.
    if (p.tp0_bSelect[kDraftTitleItemNo]) print.top += TruncPixels(p.nTitleSize + p.nContentSize);
    m_rcPrint = print;
    ComputeItemColumns(p, print.left, print.right, m_nColumnX);

    CFont font;
    font.CreateFont(TruncPixels(p.nContentSize), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, kDraftOutCharacterPrecis,
                    kDraftClipCharacterPrecis, 0, 0, p.strContentType.c_str());
    // Declared after the font, so the guard ends first and the font is not deleted while the
    // printer DC still holds it.
    CSelectGuard<CFont> selected(&dc, &font);
    int result = 1;
    // With a content size of 40 and a space of 10 the area must be wider than 200 dots; exactly
    // 200 is refused.
    if ((p.nContentSize + p.nContentSpace) * 4 >= print.right - print.left) {
        AfxMessageBox(LoadResString(kIdContentTooWide, 0), MB_OK | MB_ICONWARNING);
        result = 0;
    } else {
        const std::vector<int> order = BuildPrintOrder(p);
        const int count = static_cast<int>(order.size());
        m_nRowsAbove = DrawItemTable(&dc, order.data(), count, 0, -1, p, m_nColumnX, 1);
        m_nRowsBelow = DrawItemTable(&dc, order.data(), count, 1, -1, p, m_nColumnX, 1);
        const double h = p.nLineSpace + p.nContentSize;
        // Some height must remain for the picture: with rows of 50 dots, 3 above and 2 below, the
        // area has to be higher than 250.
        if (print.bottom - print.top <= h * (m_nRowsAbove + m_nRowsBelow)) {
            AfxMessageBox(LoadResString(kIdPaperTooSmall, 0), MB_OK | MB_ICONWARNING);
            result = 0;
        } else {
            const int row = TruncPixels(h);
            // Set only on success. After a refusal the earlier rectangle remains, and m_bCanPrint
            // keeps DrawPreview from using it.
            m_rcPicture = {print.left, print.top + m_nRowsAbove * row, print.right, print.bottom - m_nRowsBelow * row};
        }
    }
    selected.Restore();
    m_bCanPrint = result;
    return result;
}

void CPrintDraftPage::DrawPreview() {
    CPrintSheet* sheet = Sheet();
    CWnd* picture = GetDlgItem(kIdPreview);
    if (!m_bInitialised || !sheet || !picture) return;
    UpdateData(TRUE);
    const CPrintParams& p = sheet->m_PrintParams;
    CRect rc;
    picture->GetWindowRect(&rc);
    const int fw = rc.Width() - kDraftMiniatureInset, fh = rc.Height() - kDraftMiniatureInset;
    const CRect paper = CPrintLayoutPage::PaperInFrame(fw, fh, m_nPhysWidth, m_nPhysHeight);
    // Miniature pixels per printer dot: paper 4960 dots wide drawn 124 pixels wide gives 0.025.
    // Every size in dots below is multiplied by it. An unmeasured paper gives 0 instead of a
    // division by zero.
    const double s = m_nPhysWidth > 0 ? double(paper.Width()) / m_nPhysWidth : 0.0;
    // Stays empty when the draft cannot be printed, and the drawing then stops after the paper's
    // edge.
    CRect box(0, 0, 0, 0);
    if (m_bCanPrint) {
        const CPrintLayoutPage* layout = &sheet->m_pageLayout;
        box = CPrintLayoutPage::MarginBoxOnPaper(paper, p, CPrintLayoutPage::DotsToMm(layout->m_nPhysWidth, layout->m_nLogPixelsX),
                                                 CPrintLayoutPage::DotsToMm(layout->m_nPhysHeight, layout->m_nLogPixelsY));
        if (p.tp0_bSelect[kDraftTitleItemNo]) box.top += TruncPixels((p.nTitleSize + p.nContentSize) * s);
    }
    CDrawingDoc* doc = sheet->m_pView ? sheet->m_pView->GetDrawingDoc() : nullptr;
    PaintControlPicture(picture, m_bmpPreview, fw, fh, [&](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, kDraftWhite);
        CPen black(PS_SOLID, 1, kDraftBlack);
        CSelectGuard<CPen> pen(&dc, &black);
        CBrush paperEdge(kDraftBlack);
        dc.FrameRect(&paper, &paperEdge);
        dc.MoveTo(box.left, box.top);
        dc.LineTo(box.right, box.top);
        dc.LineTo(box.right, box.bottom);
        dc.LineTo(box.left, box.bottom);
        dc.LineTo(box.left, box.top);
        if (box.Width() <= 0 || box.Height() <= 0) return;
        const int columns = TruncPixels(p.tp0_fColumn);
        const int printWidth = m_rcPrint.right - m_rcPrint.left;
        // The item rows above (dir 1, from the top) and below (dir -1).
        const auto rows = [&](int edge, int dir, int depth, int count) {
            if (count > 1)
                for (int i = 1; i <= count; ++i) {
                    const int y = edge + dir * TruncPixels(i * depth * s / count);
                    dc.MoveTo(box.left, y);
                    dc.LineTo(box.right, y);
                }
            if (columns > 1)
                for (int i = 1; i < columns; ++i) {
                    // Multiplying before the division keeps rounding from adding up from column to
                    // column: 3 columns over 3000 dots at 0.1 give lines at 100 and 200.
                    const int x = box.left + TruncPixels(i * printWidth * s / p.tp0_fColumn);
                    dc.MoveTo(x, edge);
                    dc.LineTo(x, edge + dir * TruncPixels(depth * s));
                }
        };
        rows(box.top, 1, m_rcPicture.top - m_rcPrint.top, m_nRowsAbove);
        rows(box.bottom, -1, m_rcPrint.bottom - m_rcPicture.bottom, m_nRowsBelow);

        const int band = DraftRulerBand(p, m_nLogPixelsX);
        // The ruler band and the offset are in dots and are added before scaling; the extra pixel
        // keeps the design off the box line. A band of 100, an offset of 200 and a factor of 0.1
        // put it 31 pixels right of the box edge.
        const int x = box.left + TruncPixels((band + p.tp0_fXPos) * s) + 1;
        const int y = box.top + TruncPixels((m_rcPicture.top + p.tp0_fYPos + band - m_rcPrint.top) * s) + 1;
        if (p.tp0_nRuler != 1) {
            const int markY = box.top + TruncPixels((m_rcPicture.top - m_rcPrint.top) * s) + 1;
            // The marks start where the design starts but keep a fixed pixel spacing, so they hint
            // at a ruler without showing its scale. They end 3 pixels short of the box.
            for (int mx = x; mx < box.right - 3; mx += kMarkSpacing) {
                dc.MoveTo(mx, markY);
                dc.LineTo(mx, markY + kMarkLength);
            }
            const int lowest = box.bottom - TruncPixels((m_rcPrint.bottom - m_rcPicture.bottom) * s) - 3;
            for (int my = y; my < lowest; my += kMarkSpacing) {
                dc.MoveTo(box.left + 1, my);
                dc.LineTo(box.left + 6, my);
            }
        }
        if (!doc) return;
        const int bw = std::max(0, TruncPixels(m_nDesignWidth * p.tp0_fScale * s));
        const int bh = std::max(0, TruncPixels(m_nDesignHeight * p.tp0_fScale * s) - 1);
        const int pictureWidth = m_rcPicture.right - m_rcPicture.left;
        const int pictureHeight = m_rcPicture.bottom - m_rcPicture.top;
        int right = x + bw, bottom = y + bh;
        // The test is made in dots, where the miniature's rounding cannot change it. With a
        // picture width of 4000, a band of 100, an offset of 200 and no edge, a design wider than
        // 3699 dots has its right side cut.
        if (TruncPixels(m_nDesignWidth * p.tp0_fScale) > pictureWidth - band - p.tp0_fXPos - p.tp0_nImgEdge - 1)
            right = box.left + TruncPixels((pictureWidth - p.tp0_nImgEdge) * s);
        if (TruncPixels(m_nDesignHeight * p.tp0_fScale) > pictureHeight - band - p.tp0_fYPos - p.tp0_nImgEdge - 1)
            bottom = box.top + TruncPixels((pictureHeight - p.tp0_nImgEdge) * s);
        if (bw <= 0 || bh <= 0 || right <= x || bottom <= y) return;
        CBitmap rendered;
        const RECT target = {x, y, right, bottom};
        if (!doc->RenderPreview(target, rendered, &dc, bw, bh, 1, 1, kDraftWhite)) return;
        CDC source;
        source.CreateCompatibleDC(&dc);
        CSelectGuard<CBitmap> shown(&source, &rendered);
        // Copied one to one, with the smaller of the design's size and the room left, so a design
        // that is too large is cut off and not shrunk.
        dc.BitBlt(x, y, std::min(bw, right - x), std::min(bh, bottom - y), &source, 0, 0, SRCCOPY);
    });
}
