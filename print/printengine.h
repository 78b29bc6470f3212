// CPrintEngine: the printing component of a drawing view. The view owns one
// and forwards the framework's printing hooks to it; the engine measures the
// printer, lays out each page (margins, text bands, fonts, the item table,
// the rulers, the process sheet), counts the pages and hands the view a
// PrintPlacement with which the view draws the design itself. It also runs
// the print-layout command.
//
// All page geometry is in printer dots (the text mapping mode). Millimetre
// settings become dots with 12/305 inch per millimetre, truncated.
#pragma once
#include <memory>
#include <vector>

#include "document/designinfo.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "print/printparams.h"

class CDC;
class CFont;
class CPen;
class CPrintInfo;
class CDrawingView;
class CDrawingDoc;
class CWnd;
struct DrawContext;

// Where and how the view draws the design on a printed page.
struct PrintPlacement {
    int nOriginX = 0;  // device position of the design's reference corner
    int nOriginY = 0;
    RECT rcClip = {0, 0, 0, 0};  // device rectangle outside which nothing is drawn
    double dScale = 1.0;         // paper size / design size
    double dMmPerDot = 0.3;      // millimetres per device unit
    int bSimulate = 0;
    int bStitchPoint = 1;
    int nRsType = 0;
    int bEmbStart = 1;
};

// Inches per millimetre of the printed page (12/305), and its centimetre.
constexpr double kPrintInchPerMM = 0.039344262295081964;
constexpr double kPrintInchPerCM = 0.39344262295081966;
// The design's own size and the half-millimetre edge use the true inch.
constexpr double kPrintMmPerInch = 25.4;

// The area inside the margins in dots of a printer with these measures
// (the text mapping mode, origin at the printable part's corner).
RECT ComputeMarginArea(const CPrintParams& params, int logPixelsX, int logPixelsY, int physOffsetX, int physOffsetY,
                       int horzRes, int vertRes, int physWidth, int physHeight);
// The column boundaries of the item table from left to right: entry 0 is
// left, entry n (the column count) and the entries after it are right.
void ComputeItemColumns(const CPrintParams& params, int left, int right, int* columnX);
// The band between the picture area and the design: the ruler's width, or
// the image edge when the rulers are off.
int DraftRulerBand(const CPrintParams& params, int logPixelsX);
// Sets the scale and the offsets of the design inside the picture area.
void ComputeDraftPlacement(CPrintParams& params, int logPixelsX, const RECT& picture, unsigned designWidth,
                           unsigned designHeight);
// The rows of the item table above (bLower 0) or below (1) the picture;
// y = -1 only counts them, otherwise they are drawn from y down.
int DrawItemTable(CDC* pDC, const int* order, int count, int bLower, int y, CPrintParams& params,
                  const int* columnX, int bMeasureOnly);
// Text drawn word by word with gaps in place of the blanks; the colour
// range (first and last character) is drawn in the screen colour of the
// colour index. Returns the x after the text.
int DrawSpacedText(CDC* pDC, int x, int y, const CString& text, int fontHeight, int spacing, int colorIndex,
                   const int* colorRange, int bMeasureOnly);
int CountBlanks(const CString& text);
// The item table's column count: tp0_fColumn forced into 1 to 10.
int PrintColumnCount(const CPrintParams& params);
// The print order: the items with an order number of 1 or more, ascending,
// ties by item number (numbers that are not exactly 1 to n still print every
// numbered item once).
std::vector<int> BuildPrintOrder(const CPrintParams& params);
// Whether a picture path stored in a design may be opened: a regular file of
// at most 64 MB that opens for reading without blocking. minBytes: the
// smallest size accepted.
bool IsSafePictureFile(const CString& path, long long minBytes = 0);

// After print parameters were taken into the view from a layout sheet:
// its design is modified, a running print or preview is laid out again,
// and a print (1) or preview (2) request is carried out.
void FinishPrintLayout(CDrawingView* view, int request);

class CPrintEngine {
public:
    CPrintEngine();
    virtual ~CPrintEngine();
    CPrintEngine(const CPrintEngine&) = delete;
    CPrintEngine& operator=(const CPrintEngine&) = delete;

    // Fills the design information and the item texts of the print.
    virtual void PrepareDesignInfo();
    // The item texts and the print colours from m_designInfo.
    void FillDesignFacts(CDrawingDoc* doc);
    // Measures the job and counts its pages; 0 keeps a one-page job.
    virtual int OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Draws the text parts of a page (or only measures them).
    virtual int PrintPage(CDC* pDC, CPrintInfo* pInfo, int bMeasureOnly);
    // The placement of the design on the current page.
    virtual void ComputePageLayout(CDC* pDC, CPrintInfo* pInfo, PrintPlacement* out);
    // Marks added while the view draws a printed page.
    virtual void DrawPrintOverlays(DrawContext* ctx);
    // Frees what a job made.
    virtual void OnEndPrinting();
    // The pages a job would have on the device (the print dialog's last
    // page), measured as the job measures them but without a word to the
    // person: the job itself says what does not fit.
    int CountPages(CDC* pDC, CPrintInfo* pInfo);
    // The print-layout command.
    virtual void ShowPrintSheet();

    // Row and column (from 1) of the current page; 0 for a one-page job.
    int GetPagePosition(CPrintInfo* pInfo, int* pRow, int* pColumn);
    void DrawRulers(CDC* pDC, CPrintInfo* pInfo, int x, int y, double scale, int bMeasureOnly);
    void DrawPageHeadPicture(DrawContext* ctx, int y, const CString& path, int height, int align);
    void DrawTextLine(CDC* pDC, CPrintInfo* pInfo, int y, CString text, int fontHeight, int spacing, int align,
                      int bMeasureOnly);
    void DrawPageLabel(CDC* pDC, CPrintInfo* pInfo, int y, int fontHeight, int align, int bMeasureOnly);

    CWnd* m_pParentWnd = nullptr;
    CDrawingView* m_pView = nullptr;
    DesignInfo m_designInfo;
    int m_nLogPixelsX = 0, m_nLogPixelsY = 0;
    int m_nPhysOffsetY = 0, m_nPhysOffsetX = 0;
    int m_nHorzRes = 0, m_nVertRes = 0;
    int m_nPhysWidth = 0, m_nPhysHeight = 0;
    CPrintParams m_params;
    RECT m_rcPrint = {0, 0, 0, 0};
    RECT m_rcPicture = {0, 0, 0, 0};
    int m_nTitleY = 0, m_nPageHeadY = 0, m_nPageFootY = 0;
    int m_nColumnX[CPrintParams::kMaxColumns + 1] = {};
    int m_nDesignWidth = 0, m_nDesignHeight = 0;
    CPen* m_pOldPen = nullptr;
    std::unique_ptr<CFont> m_pTitleFont, m_pContentFont, m_pPageHeadFont, m_pPageFootFont;
    CFont* m_pOldFont = nullptr;
    int m_nPagesDown = 1, m_nPagesAcross = 1, m_nPageCount = 1;
    int m_nPageOffsetX = 0;  // shift of the design for the current page of a tiled print
    int m_nPageOffsetY = 0;

protected:
    CDrawingDoc* Document() const;
    void ReadDevice(CDC* pDC);
    void DeleteFonts();
    // Selects a font with its character spacing and a transparent
    // background; the font before goes into m_pOldFont.
    void SelectTextFont(CDC* pDC, CFont* font, int spacing);
    void RestoreFont(CDC* pDC);
    int PrintDesignPage(CDC* pDC, CPrintInfo* pInfo, int bMeasureOnly);
    int PrintProcessSheet(CDC* pDC, CPrintInfo* pInfo, int bMeasureOnly);
    // The half-millimetre growth of a page's clip at the outer edges.
    void GrowClipAtEdges(CPrintInfo* pInfo, RECT& clip);
    // The page being printed in the status bar's progress.
    void ShowPageProgress(CPrintInfo* pInfo);
    int m_bStatusProgress = 0;
    int m_bCounting = 0;  // CountPages: the measure shows no message
};
