// The print job: the printer's measures, margins, bands, fonts and the page
// count; the placement of the design on each page and the marks added over
// it; the design facts of the printed items; the print-layout command.
#include "print/printengine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "image/image.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/printing/printview.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/print/printsheet.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdPrintTooNarrow = 3745;
constexpr UINT kIdPrintLayoutCaption = 4061;
constexpr UINT kIdStitchesWord = 3647;
constexpr UINT kIdColourChangesLabel = 4130;
constexpr UINT kIdColoursLabel = 4069;
constexpr int kTemplateDesign = 0;
constexpr int kTemplateWholePage = 1;
constexpr int kTemplateProcess = 2;
constexpr int kColourItemNo = 14;
constexpr int kMaxPrintPages = 0xFFFE;  // the print dialog's page numbers are 16 bits
constexpr long long kMaxPictureBytes = 64LL * 1024 * 1024;
constexpr BYTE kOutCharacterPrecis = 2;
constexpr BYTE kClipCharacterPrecis = 1;
constexpr int kLayoutPrintFlags = PRF_CHECKVISIBLE | PRF_CLIENT | PRF_ERASEBKGND;

// Cuts toward zero, so -2.7 gives -2. The clamp comes before the cast because converting a double
// outside the int range is undefined; NaN and infinities give 0.
int TruncToInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

// A design size in dots never exceeds what a page count can hold.
long long RoundedProduct(int size, double scale) {
    const double v = double(size) * scale;
    // A size of 0 ends as one page in OnBeginPrinting. The limit of 1e15 lies well inside a long
    // long, so the page arithmetic there has room.
    if (!std::isfinite(v)) return 0;
    return static_cast<long long>(std::llround(std::clamp(v, -1e15, 1e15)));
}

// A picture scale the engine can walk: a value that is not a positive
// number prints at 1.0.
double UsablePrintScale(double scale) { return std::isfinite(scale) && scale > 0.0 ? scale : 1.0; }

int PrintUnitOf(int tp0Unit) {
    switch (tp0Unit) {
    case 1: return kUnitCM;
    case 2: return kUnitM;
    case 3: return kUnitInch;
    default: return kUnitMM;
    }
}

}  // namespace

bool IsSafePictureFile(const CString& path, long long minBytes) {
    if (path.IsEmpty()) return false;
    // A FIFO or a device named in another person's design must neither block
    // the program nor be read: open without blocking, look at what it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    // The question goes to the open descriptor, so kind and size belong to the file that was
    // opened. A directory opens for reading but is no regular file and fails here. Both size
    // limits are inclusive.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxPictureBytes &&
                    st.st_size >= minBytes;
    ::close(fd);
    return ok;
}

// ---------------------------------------------------------------- life

CPrintEngine::CPrintEngine() = default;

CPrintEngine::~CPrintEngine() { DeleteFonts(); }

CDrawingDoc* CPrintEngine::Document() const { return m_pView ? m_pView->GetDrawingDoc() : nullptr; }

// No DC may still have one of these fonts selected when this runs; OnBeginPrinting calls
// RestoreFont for that reason.
void CPrintEngine::DeleteFonts() {
    m_pTitleFont.reset();
    m_pContentFont.reset();
    m_pPageHeadFont.reset();
    m_pPageFootFont.reset();
}

void CPrintEngine::OnEndPrinting() {
    DeleteFonts();
    // There is no DC here to put the font back into, so the pointer is only forgotten. Left set,
    // it would make SelectTextFont in the next job skip saving that DC's own font.
    m_pOldFont = nullptr;
    if (m_bStatusProgress)
        if (CMainFrame* frame = GetMainFrame()) frame->EndStatusProgress();
    m_bStatusProgress = 0;
}

void CPrintEngine::ShowPageProgress(CPrintInfo* pInfo) {
    CMainFrame* frame = GetMainFrame();
    // A job of one page shows no progress. This also keeps the division below away from a zero
    // page count.
    if (!frame || !pInfo || m_nPageCount < 2) return;
    int row = 1, column = 1;
    GetPagePosition(pInfo, &row, &column);
    CString text;
    text.Format("Page %d,%d", row, column);
    frame->BeginStatusProgress(text);
    m_bStatusProgress = 1;
    // Page 3 of 8 gives 37. The bar is held at 100 should the current page lie beyond the count.
    if (CProgressCtrl* bar = frame->GetStatusProgress())
        bar->SetPos(static_cast<int>(std::min<long long>(100, 100LL * pInfo->m_nCurPage / m_nPageCount)));
}

// Margins are in millimetres from the paper's edge, while the result is in dots from the first
// printable dot, hence the offsets. At 300 dpi with top and bottom margins of 20, an offset of 50,
// a paper height of 3508 and 3408 printable rows, top is 236 - 50 = 186 and bottom is 3508 + 186 -
// 472 = 3222. A margin inside the unprintable strip starts at 0, and the far sides stop at the
// printable size.
RECT ComputeMarginArea(const CPrintParams& p, int logPixelsX, int logPixelsY, int physOffsetX, int physOffsetY,
                       int horzRes, int vertRes, int physWidth, int physHeight) {
    const double k = kPrintInchPerMM;
    RECT r;
    r.top = std::max(0, TruncToInt(logPixelsY * p.nTop * k) - physOffsetY);
    r.bottom = std::min(vertRes, physHeight + r.top - TruncToInt((p.nBottom + p.nTop) * k * logPixelsY));
    r.left = std::max(0, TruncToInt(logPixelsX * p.nLeft * k) - physOffsetX);
    r.right = std::min(horzRes, physWidth + r.left - TruncToInt((p.nRight + p.nLeft) * k * logPixelsX));
    return r;
}

// Fills kMaxColumns + 1 edges, so the array must have that many. Each inner edge is worked out
// from the left side, which keeps rounding from adding up: 0 to 1000 in three columns gives 0,
// 333, 666, 1000. The edges after the last column repeat the right side, which leaves those
// columns without width.
void ComputeItemColumns(const CPrintParams& p, int left, int right, int* columnX) {
    const int n = PrintColumnCount(p);
    columnX[0] = left;
    columnX[n] = right;
    for (int i = 1; i < n; ++i) columnX[i] = TruncToInt(i * double(right - left) / n) + left;
    for (int i = n + 1; i <= CPrintParams::kMaxColumns; ++i) columnX[i] = right;
}

void CPrintEngine::ReadDevice(CDC* pDC) {
    m_nLogPixelsX = pDC->GetDeviceCaps(LOGPIXELSX);
    m_nLogPixelsY = pDC->GetDeviceCaps(LOGPIXELSY);
    m_nPhysOffsetY = pDC->GetDeviceCaps(PHYSICALOFFSETY);
    m_nPhysOffsetX = pDC->GetDeviceCaps(PHYSICALOFFSETX);
    m_nHorzRes = pDC->GetDeviceCaps(HORZRES);
    m_nVertRes = pDC->GetDeviceCaps(VERTRES);
    m_nPhysWidth = pDC->GetDeviceCaps(PHYSICALWIDTH);
    m_nPhysHeight = pDC->GetDeviceCaps(PHYSICALHEIGHT);
}

void CPrintEngine::SelectTextFont(CDC* pDC, CFont* font, int spacing) {
    CFont* old = font ? pDC->SelectObject(font) : nullptr;
    // Only the first font replaced is kept, so several calls may come before one RestoreFont and
    // the DC still gets its own font back. A null font leaves the selection alone but still sets
    // the spacing.
    if (!m_pOldFont) m_pOldFont = old;
    pDC->SetTextCharacterExtra(spacing);
    pDC->SetBkMode(TRANSPARENT);
}

void CPrintEngine::RestoreFont(CDC* pDC) {
    if (m_pOldFont) pDC->SelectObject(m_pOldFont);
    m_pOldFont = nullptr;
    // The spacing is reset even when no font was saved, because SelectTextFont sets it in either
    // case. The transparent background mode stays.
    pDC->SetTextCharacterExtra(0);
}

// ---------------------------------------------------------------- the job

int CPrintEngine::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    // The order matters from here on: device measures, then the print area, then fonts, then the
    // layout of page 1, and only then the page count, which rests on all of them. The result is
    // the number of pages, or 0 without a DC or when page 1 could not be laid out.
    m_nPageOffsetX = m_nPageOffsetY = 0;
    m_params.LoadItemLabels();
    if (!pDC) return 0;
    // In this mode one logical unit is one device dot, the unit in which the measures below are
    // held.
    pDC->SetMapMode(MM_TEXT);
    ReadDevice(pDC);
    const CPrintParams& p = m_params;

    RECT extent = {0, 0, 0, 0};
    if (CDrawingDoc* doc = Document()) extent = doc->m_header.m_rcExtent;
    const double inchPerUnit = g_dDesignUnitMM / kPrintMmPerInch;
    // The sides become doubles before the subtraction, so a very wide extent cannot overflow an
    // int. With a design unit of 0.1 mm, 1000 units at 300 dpi would give 1181 dots.
    m_nDesignWidth = RoundHalfAway((double(extent.right) - extent.left) * inchPerUnit * m_nLogPixelsX);
    m_nDesignHeight = RoundHalfAway((double(extent.bottom) - extent.top) * inchPerUnit * m_nLogPixelsY);

    const double k = kPrintInchPerMM;
    const RECT area = ComputeMarginArea(p, m_nLogPixelsX, m_nLogPixelsY, m_nPhysOffsetX, m_nPhysOffsetY, m_nHorzRes,
                                        m_nVertRes, m_nPhysWidth, m_nPhysHeight);
    const int top = area.top, bottom = area.bottom, left = area.left, right = area.right;
    m_nPageHeadY = std::max(0, TruncToInt(m_nLogPixelsY * p.nPageHead * k) - m_nPhysOffsetY);
    // This is the top of the foot text: the foot distance is measured up from the paper's lower
    // edge and the text height is taken off as well.
    m_nPageFootY = m_nPhysHeight + top - TruncToInt((p.nPageFoot + p.nTop) * k * m_nLogPixelsY) -
                   TruncToInt(p.nPageFootSize);
    const double footLimit = m_nVertRes - p.nPageFootSize - 2;
    // Keeps the foot line inside the printable rows with two dots to spare when the foot distance
    // is too small for the printer.
    if (m_nPageFootY > footLimit) m_nPageFootY = RoundHalfAway(footLimit);
    m_rcPrint = {left, top, right, bottom};

    // The process sheet always prints its title: its band is taken whether
    // or not the title item is selected.
    if (p.tp0_bSelect[1] || p.nTemplate == kTemplateProcess) {
        m_nTitleY = m_rcPrint.top;
        // The band comes off the top of the print area, so what follows starts below the title.
        // With a content size of 40 and a title size of 80 it is 260 dots for the process sheet
        // and 120 otherwise.
        m_rcPrint.top += p.nTemplate == kTemplateProcess ? TruncToInt(p.nContentSize * 4.5 + p.nTitleSize)
                                                         : TruncToInt(p.nContentSize + p.nTitleSize);
    }

    if (pInfo) pInfo->SetMaxPage(1);
    if (p.nTemplate == kTemplateDesign) ComputeItemColumns(p, left, right, m_nColumnX);

    // A second start without an end in between must not keep fonts made from earlier settings or
    // for another printer.
    DeleteFonts();
    auto makeFont = [](double height, const CString& face) {
        auto font = std::make_unique<CFont>();
        font->CreateFont(TruncToInt(height), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, kOutCharacterPrecis,
                         kClipCharacterPrecis, 0, 0, face.c_str());
        return font;
    };
    m_pTitleFont = makeFont(p.nTitleSize, p.strTitleType);
    m_pPageHeadFont = makeFont(p.nPageHeadSize, p.strPageHeadType);
    m_pPageFootFont = makeFont(p.nPageFootSize, p.strPageFootType);
    m_pContentFont = makeFont(p.nContentSize, p.strContentType);
    // Saves the DC's own font. As the pointer is now set, SelectTextFont will not replace it, and
    // RestoreFont below can give it back.
    m_pOldFont = pDC->SelectObject(m_pTitleFont.get());

    // Warns when four characters with their spacing fill the width between the margins or more.
    // The job goes on regardless, and CountPages suppresses the message.
    if ((p.nContentSpace + p.nContentSize) * 4 >= right - left && !m_bCounting)
        AfxMessageBox(LoadResString(kIdPrintTooNarrow, 0), MB_OK | MB_ICONWARNING);

    // Until the grid is known the job counts as one page, so GetPagePosition answers row 1, column
    // 1 during the layout of page 1.
    m_nPagesDown = m_nPagesAcross = m_nPageCount = 1;
    const int laidOut = PrintPage(pDC, pInfo, 1);
    // The fonts of the job are selected per text block: none stays in the
    // DC past this point (they are deleted when the job ends).
    RestoreFont(pDC);
    if (!laidOut) return 0;

    PrintPlacement placement;
    ComputePageLayout(pDC, pInfo, &placement);
    const long long w = placement.rcClip.right - placement.rcClip.left;
    const long long h = placement.rcClip.bottom - placement.rcClip.top;
    const double scale = UsablePrintScale(m_params.tp0_fScale);
    const long long D = RoundedProduct(m_nDesignHeight, scale);
    const long long W = RoundedProduct(m_nDesignWidth, scale);
    long long down = 1;
    // Division rounded up by hand: 2500 dots on pages of 1000 give 2, and since 2000 is too
    // little, 3; exactly 2000 stay at 2. A clip without height leaves one page down.
    if (h > 0) {
        down = std::max(1LL, D / h);
        if (h * down < D) ++down;
    }
    long long across = 1;
    if (w >= 1) {
        across = W / w;
        if (w * across < W) ++across;
        if (across <= 0) across = 1;
    }
    // A page grid beyond the dialog's page numbers is cut at the last one.
    down = std::min<long long>(down, kMaxPrintPages);
    across = std::min<long long>(across, kMaxPrintPages);
    m_nPagesDown = static_cast<int>(down);
    m_nPagesAcross = static_cast<int>(across);
    // Each factor is at most 65534, so the product fits a long long before it is cut to the same
    // limit.
    m_nPageCount = static_cast<int>(std::clamp<long long>(down * across, 1, kMaxPrintPages));
    if (pInfo) pInfo->SetMaxPage(static_cast<UINT>(m_nPageCount));
    return m_nPageCount;
}

int CPrintEngine::CountPages(CDC* pDC, CPrintInfo* pInfo) {
    // Goes through the normal start of a job to get the count, then ends it. Afterwards the fonts
    // are gone, but the measures and page counts of this run remain in the object.
    m_bCounting = 1;
    const int pages = OnBeginPrinting(pDC, pInfo);
    m_bCounting = 0;
    OnEndPrinting();
    return pages;
}

// Pages run left to right, then down. With three across, page 7 gives 7 / 3 = 2 with 1 left over,
// so row 3, column 1; page 6 leaves nothing over, so row 2, column 3. Returns 0 for the first page
// or a job of one page, where the position is 1,1. Either output pointer may be null.
int CPrintEngine::GetPagePosition(CPrintInfo* pInfo, int* pRow, int* pColumn) {
    int row = 1, column = 1;
    const int page = pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1;
    int result = 0;
    if (m_nPageCount > 1 && page > 1) {
        const int across = std::max(1, m_nPagesAcross);
        row = page / across;
        column = page % across;
        if (column != 0) ++row;
        else column = across;
        row = std::clamp(row, 1, std::max(1, m_nPagesDown));
        column = std::clamp(column, 1, across);
        result = 1;
    }
    if (pRow) *pRow = row;
    if (pColumn) *pColumn = column;
    return result;
}

// ---------------------------------------------------------------- placement

void CPrintEngine::GrowClipAtEdges(CPrintInfo* pInfo, RECT& clip) {
    // Half a millimetre in dots, cut to a whole number: 5 at 300 dpi.
    const int p = TruncToInt(m_nLogPixelsX / kPrintMmPerInch * 0.5);
    const int q = TruncToInt(m_nLogPixelsY / kPrintMmPerInch * 0.5);
    int row = 1, column = 1;
    GetPagePosition(pInfo, &row, &column);
    // Only sides on the outer border of the page grid grow. Sides where two pages meet stay put,
    // so neighbours do not both print the same strip.
    if (column == 1) clip.left -= p;
    if (row == 1) clip.top -= q;
    if (column >= m_nPagesAcross) clip.right += p;
    if (row >= m_nPagesDown) clip.bottom += q;
}

// Works out where the design's origin falls, what part of the page it may cover, its scale and
// which stitch details are drawn. The template decides the source: the view, the picture box or
// the stored draft placement.
void CPrintEngine::ComputePageLayout(CDC* pDC, CPrintInfo* pInfo, PrintPlacement* out) {
    if (!out) return;
    *out = PrintPlacement();
    // Allows a call before any job has started; the measures are read once and then kept until
    // OnBeginPrinting reads them again.
    if (pDC && m_nLogPixelsX <= 0) ReadDevice(pDC);
    const CPrintParams& p = m_params;
    auto takeSwitches = [&] {
        out->bSimulate = p.tp0_bSimulate;
        out->bStitchPoint = p.tp0_bStitchPoint;
        out->nRsType = p.tp0_nRsType;
        out->bEmbStart = p.tp0_bEmbStart;
    };
    switch (p.nTemplate) {
    case kTemplateWholePage: {
        RECT extent = {0, 0, 0, 0};
        if (CDrawingDoc* doc = Document()) extent = doc->m_header.m_rcExtent;
        const double inchPerUnit = g_dDesignUnitMM / kPrintMmPerInch;
        out->nOriginX = RoundHalfAway(extent.left * inchPerUnit * m_nLogPixelsX);
        out->nOriginY = RoundHalfAway(extent.top * inchPerUnit * m_nLogPixelsY);
        out->rcClip = {0, 0, m_nHorzRes, m_nVertRes};
        out->dScale = 1.0;
        // The whole page follows the display switches of the view rather than those in the print
        // settings. Without a view the defaults of PrintPlacement stand.
        if (m_pView) {
            const DisplaySwitches& sw = m_pView->m_display;
            out->bSimulate = sw.shadedPicture;
            out->bStitchPoint = sw.showStitchPoints;
            out->nRsType = sw.stitchMarkStyle;
            out->bEmbStart = sw.showStartPoint;
        }
        return;
    }
    case kTemplateProcess: {
        const RECT& pic = m_rcPicture;
        const double pw = double(pic.right) - pic.left, ph = double(pic.bottom) - pic.top;
        const double rx = m_nDesignWidth > 0 ? pw / m_nDesignWidth : 1.0;
        const double ry = m_nDesignHeight > 0 ? ph / m_nDesignHeight : 1.0;
        // The smaller ratio makes the design fit both ways. A 1000 by 500 design in an 800 by 600
        // box at 0,0 has ratios 0.8 and 1.2, prints at 800 by 400 and is centred at origin 0,100.
        const double scale = std::min(rx, ry);
        const int w = TruncToInt(scale * m_nDesignWidth), h = TruncToInt(scale * m_nDesignHeight);
        const int cx = (pic.left + pic.right) / 2, cy = (pic.top + pic.bottom) / 2;
        out->nOriginX = cx - w / 2;
        out->nOriginY = cy - h / 2;
        out->rcClip = {out->nOriginX, out->nOriginY, out->nOriginX + w, out->nOriginY + h};
        // An empty picture box gives a ratio of 0, which becomes 1.0 here, while the clip keeps
        // the size worked out from 0.
        out->dScale = UsablePrintScale(scale);
        takeSwitches();
        // Growing comes last, so it widens the clip without moving the origin or changing the
        // scale.
        GrowClipAtEdges(pInfo, out->rcClip);
        return;
    }
    default:
        out->nOriginX = RoundHalfAway(p.tp0_fDraftXPos);
        out->nOriginY = RoundHalfAway(p.tp0_fDraftYPos);
        out->rcClip = p.rcDraft;
        out->dScale = UsablePrintScale(p.tp0_fScale);
        takeSwitches();
        GrowClipAtEdges(pInfo, out->rcClip);
        return;
    }
}

// ---------------------------------------------------------------- marks over the design

void CPrintEngine::DrawPrintOverlays(DrawContext* ctx) {
    if (!ctx || !ctx->pDC) return;
    CDC* dc = ctx->pDC;
    CDrawingDoc* doc = Document();
    const RECT& s = m_designInfo.stitchRect;
    // A stitch area of at most one unit both ways gets neither box nor start cross. The page head
    // picture further down does not depend on it.
    if (double(s.right) - s.left > 1 || double(s.bottom) - s.top > 1) {
        const double unit = m_designInfo.precision;
        // Stitch coordinates count in steps of `precision` millimetres and are brought to design
        // units here. With 0.05 against a design unit of 0.1, the factor is 0.5 and 200 becomes
        // 100. A precision of 0 leaves the numbers as they are.
        const double f = unit != 0.0 ? unit / g_dDesignUnitMM : 1.0;
        RECT design = {RoundHalfAway(s.left * f), RoundHalfAway(s.top * f), RoundHalfAway(s.right * f),
                       RoundHalfAway(s.bottom * f)};
        RECT bound = design;
        if (ctx->bMapWithScroll) MapDocToClientRect(bound, ctx->mapping);
        else MapDocToClientRectNoScroll(bound, ctx->mapping);
        // The tests against `bound` below need left <= right and top <= bottom, whichever way the
        // mapping turns the axes.
        bound = NormalizedRect(bound);
        // Declared before its guard, so the pen is destroyed after it: a pen must not go while a
        // DC still has it selected.
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CSelectGuard<CPen> penGuard(dc, &pen);
        // With a hollow brush the rectangle is only an outline and does not paint over the design
        // already drawn.
        CSelectGuard<CBrush> brushGuard(dc, static_cast<CBrush*>(GetStockObject(NULL_BRUSH)));
        if (m_params.bEmbBoundRect) dc->Rectangle(&bound);
        if (doc && doc->m_output.machine.bStartPoint) {
            // The origin is computed in a copy, which leaves the document's own output settings
            // untouched. It takes the box in design units, which is why `design` is kept beside
            // the mapped `bound`.
            OutputParams output = doc->m_output;
            CDrawingDoc::ComputeOutputOrigin(output, design);
            CPoint at = ctx->bMapWithScroll ? MapDocToClientXY(output.machine.ptStart.x, output.machine.ptStart.y, ctx->mapping)
                                            : MapDocToClientNoScrollXY(output.machine.ptStart.x,
                                                                       output.machine.ptStart.y, ctx->mapping);
            // The cross spans the whole box through the start point, so a point outside the box
            // draws nothing.
            if (m_params.bEmbStartCross && at.x >= bound.left && at.x <= bound.right && at.y >= bound.top &&
                at.y <= bound.bottom) {
                dc->MoveTo(bound.left, at.y);
                dc->LineTo(bound.right, at.y);
                dc->MoveTo(at.x, bound.top);
                dc->LineTo(at.x, bound.bottom);
            }
        }
    }
    if (m_params.nTemplate != kTemplateProcess && m_params.bPageHeadImageFile)
        DrawPageHeadPicture(ctx, m_nPageHeadY, m_params.sPHImageFilePath, TruncToInt(m_params.nPageHeadSize),
                            m_params.nPageHeadAlign);
    // A null region removes the clip, so later drawing on the target is not cut to the design's
    // area.
    if (ctx->bClipValid && ctx->pTargetDC) ctx->pTargetDC->SelectClipRgn(nullptr);
}

void CPrintEngine::DrawPageHeadPicture(DrawContext* ctx, int y, const CString& path, int height, int align) {
    // Alignment 0 is centred, 1 left and 2 right; other values draw nothing.
    if (!ctx || !ctx->pDC || align < 0 || align > 2 || height <= 0) return;
    if (!IsSafePictureFile(path)) return;
    CImage picture;
    if (!picture.LoadPictureFile(path.c_str())) return;
    BITMAPINFOHEADER header{};
    if (!picture.GetDibHeader(header)) return;
    // A bitmap stored from the top down has a negative height, so its size is the absolute value.
    // Widening first keeps the smallest int from overflowing.
    const long long pw = header.biWidth, ph = std::llabs(static_cast<long long>(header.biHeight));
    if (pw <= 0 || ph <= 0) return;
    // Keeps the picture's proportions: 600 by 200 at a height of 50 becomes 150 wide. The upper
    // limit leaves room for the position sums below.
    const int width = static_cast<int>(std::min<long long>(pw * height / ph, INT_MAX / 2));
    int x = m_rcPrint.left;
    if (align == 0) x = (m_rcPrint.left + m_rcPrint.right - width) / 2;
    else if (align == 2) x = m_rcPrint.right - width;
    // A picture wider than the print area starts at its left edge instead of running out to the
    // left.
    x = std::max<int>(x, m_rcPrint.left);
    CDC* dc = ctx->pDC;
    const bool clipped = ctx->bPrinting && ctx->bClipValid;
    // The page head can lie outside the design's clip, so the clip is lifted for this picture and
    // put back afterwards for the drawing that follows.
    if (clipped) dc->SelectClipRgn(nullptr);
    picture.DrawAt(dc, x, y, width, height);
    if (clipped) dc->IntersectClipRect(&ctx->clipRect);
}

// ---------------------------------------------------------------- design facts

void CPrintEngine::PrepareDesignInfo() {
    CDrawingDoc* doc = Document();
    // Without a document the facts of the last call stay in place.
    if (!doc) return;
    doc->CollectDesignInfo(m_designInfo);
    FillDesignFacts(doc);
}

// Turns the collected figures into item texts in the chosen unit. Two scales are in play: the
// extent is in design units, while stitch positions and thread lengths count in steps of
// `precision` millimetres. Mixing the two factors would give wrong sizes.
void CPrintEngine::FillDesignFacts(CDrawingDoc* doc) {
    CPrintParams& p = m_params;
    const DesignInfo& info = m_designInfo;
    const int unit = PrintUnitOf(p.tp0_nUnit);
    const int decimals = GetUnitDecimals(unit);
    const double fromDesign = UnitRatio(kUnitDesign, unit);
    const double fromMM = UnitRatio(kUnitMM, unit);
    const double stitchMM = info.precision;
    auto mm = [&](double stitchValue) { return FormatDecimal(stitchValue * stitchMM * fromMM, decimals); };

    const RECT& e = info.extent;
    const RECT& s = info.stitchRect;
    p.strItemText[8] = FormatDecimal((double(e.right) - e.left) * fromDesign, decimals) + " x " +
                       FormatDecimal((double(e.bottom) - e.top) * fromDesign, decimals) + "(" +
                       LoadResString(kIdStitchesWord, 0) + " " + mm(std::fabs(double(s.right) - s.left)) + " x " +
                       mm(std::fabs(double(s.bottom) - s.top)) + ")";
    p.strItemText[13].Format("%d", info.recordCount);
    p.strItemText[15] = FormatDecimal(info.bobbinThreadLength * stitchMM * fromMM, decimals);
    p.strItemText[16] = FormatDecimal(info.upperThreadLength * stitchMM * fromMM, decimals);
    const double sx = info.firstStitch.x, sy = info.firstStitch.y;
    // The last stitch relative to the first, with y turned around: a last stitch 200 steps further
    // along y shows as a negative distance.
    p.strItemText[10] = mm(info.lastStitch.x - sx) + "," + mm(-(info.lastStitch.y - sy));
    p.strItemText[11] = mm(s.left - sx) + " , " + mm(s.right - sx);
    p.strItemText[12] = mm(s.top - sy) + " , " + mm(s.bottom - sy);
    if (p.bNameSameAsFile && doc) {
        CString title = doc->GetTitle();
        const int dot = title.ReverseFind('.');
        // Only the last extension goes, so "rose.v2.dst" prints as "rose.v2". A dot in first place
        // is kept, since cutting there would leave no name.
        if (dot > 0) title = title.Left(dot);
        p.strItemText[5] = title;
    }
    int sequins = 0;
    for (int k = 0; k < DesignInfo::kSequinKinds; ++k) {
        sequins += info.sequinCounts[k];
        // Each kind has its own item from 23 on, and the sum goes to item 22, so kSequinKinds and
        // the item numbering must change together.
        p.strItemText[23 + k].Format("%d", info.sequinCounts[k]);
    }
    p.strItemText[22].Format("%d", sequins);

    // The print colours: stitch order (merged or not) or per colour. The
    // lengths of the list are in tenths of a millimetre.
    const double toTenthMM = stitchMM * 10.0;
    int colours = 0;
    if (p.bChgColorSequence == 1 || p.bChgColorSequence == 2) {
        std::list<PrintColorEntry> blocks;
        for (const ColorBlockRecord& b : info.colourBlocks)
            blocks.push_back({b.colour, b.stitches, b.length * toTenthMM, 255,
                              b.spare});
        p.CopyPrintColors(blocks, p.bChgColorSequence == 2);
        // Here the item counts changes, not colours: four merged blocks mean three changes, and an
        // empty list gives 0 rather than -1.
        colours = p.bChgColorSequence == 1 ? info.statWords[DesignInfo::kColourChanges]
                                           : std::max(0, p.nPrintColorCount - 1);
    } else {
        double lengths[DesignInfo::kThreads];
        for (int i = 0; i < DesignInfo::kThreads; ++i) lengths[i] = info.colourLength[i] * toTenthMM;
        p.BuildPrintColors(lengths, info.colourCount);
        colours = p.nPrintColorCount;
    }
    p.strItemText[kColourItemNo].Format("%d", colours);
    // The label follows the same test as the number above, because the item holds colour changes
    // in one case and colours in the other.
    p.strItemLabel[kColourItemNo] = LoadResString(
        p.bChgColorSequence == 1 || p.bChgColorSequence == 2 ? kIdColourChangesLabel : kIdColoursLabel, 0);
}

// ---------------------------------------------------------------- print layout

void CPrintEngine::ShowPrintSheet() {
    CPrintSheet sheet(m_params, LoadResString(kIdPrintLayoutCaption, 0), m_pParentWnd, 0);
    sheet.m_pView = m_pView;
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Only a confirmed sheet changes anything: a print or preview request
    // left by an OK the pages refused does not survive a Cancel.
    if (sheet.DoModal() != IDOK) return;
    m_params.CopyFrom(sheet.m_PrintParams);
    CMainFrame* frame = GetMainFrame();
    FinishPrintLayout(frame ? frame->GetActiveDrawingView() : GetActiveDrawingView(), sheet.m_nPrintRequest);
}

// Marks the document as changed on each call with a view, then carries out the request: 1 prints,
// 2 opens the preview, and other values do nothing more.
void FinishPrintLayout(CDrawingView* view, int request) {
    if (!view) return;
    if (CDrawingDoc* doc = view->GetDrawingDoc()) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateFrameTitle();
    }
    // Read once before any message goes out, because SendMessage runs the handlers at once and
    // they may change the flag.
    const bool inJob = view->m_bPrinting != 0;
    if (inJob) view->SendMessage(WM_PRINT, 0, kLayoutPrintFlags);
    // Printing is passed on even during a job, but a preview is not started while one is under
    // way.
    if (request == 1) view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    else if (request == 2 && !inJob) view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
}
