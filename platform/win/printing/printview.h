// Printing a view: CPrintInfo carries a job through the view's hooks
// (OnPreparePrinting, OnBeginPrinting, OnPrepareDC and OnPrint per page,
// OnEndPrinting). Print preview runs the same hooks with m_bPreview, keeps
// the pages at the printer's resolution and shows them scaled in the main
// frame in place of the documents until it is closed.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/docview.h"
#include "platform/win/printing/printdialog.h"

constexpr UINT WM_PRINT = 0x0317;
constexpr LPARAM PRF_CHECKVISIBLE = 0x0001;
constexpr LPARAM PRF_CLIENT = 0x0004;
constexpr LPARAM PRF_ERASEBKGND = 0x0008;

// The preview's own commands.
constexpr UINT AFX_ID_PREVIEW_CLOSE = 0xE300;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 0xE301;
constexpr UINT AFX_ID_PREVIEW_NEXT = 0xE302;
constexpr UINT AFX_ID_PREVIEW_PREV = 0xE303;
constexpr UINT AFX_ID_PREVIEW_PRINT = 0xE304;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 0xE305;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 0xE306;
constexpr UINT AFX_IDW_PREVIEW = 0xE910;

constexpr UINT kUnknownPageCount = 0xFFFF;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

    CPrintDialog* m_pPD;  // owned
    BOOL m_bDirect = FALSE;  // no print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;  // the printable part of the page, in dots
};

// The preview window: a bar of buttons above the page(s).
class CPreviewView : public CWnd {
    DECLARE_DYNAMIC(CPreviewView)
public:
    ~CPreviewView() override;
    // Starts the preview of the view; FALSE (nothing shown) when it cannot.
    static BOOL Start(CView* pView);
    CView* GetPrintView() const { return m_pView; }
    UINT GetCurrentPage() const { return m_info.m_nCurPage; }
    UINT GetPagesShown() const { return m_nPages; }
    int GetZoom() const { return m_nZoom; }
    // Draws the shown pages again through the view.
    void RenderPages();
    // Ends the preview: OnEndPrinting, the documents shown again.
    void Close();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The part of the enlarged pages shown: the offset of the window's page
    // area into them (pixels).
    CPoint GetScrollPosition() const { return m_ptScroll; }
    CScrollBar* GetScrollBar(int nBar) const { return m_pBars[nBar == SB_VERT ? 1 : 0]; }

protected:
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    // Down the pages (with Shift, across them).
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    BOOL OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void PostNcDestroy() override { delete this; }

private:
    // Where the pages go at the zoom: their scale and size, the whole
    // extent of the pages and the area below the bar they are seen in.
    struct Layout {
        double scale = 0;
        int pageW = 0, pageH = 0;
        CSize content{0, 0};
        CRect area;  // in the window, less the scroll bars shown
        bool horz = false, vert = false;
    };
    CPreviewView() = default;
    Layout ComputeLayout() const;
    // Shows the scroll bars the enlarged pages need and keeps the position
    // inside them.
    void LayoutScrollBars();
    void ScrollTo(CPoint pt);
    void OnScroll(int nBar, UINT nSBCode, UINT nPos);
    void GoTo(UINT page);
    void UpdateButtons();
    CView* m_pView = nullptr;
    // The view may be closed while its pages are shown.
    std::shared_ptr<const bool> m_viewAlive;
    bool ViewAlive() const { return m_viewAlive && *m_viewAlive; }
    QWidget* m_pHidden = nullptr;  // the documents' area
    CPrintInfo m_info;
    CPrinterDC m_dc;
    UINT m_nPages = 1;
    int m_nZoom = 0;  // 0 whole page, then 2x and 4x
    bool m_bClosed = false;
    std::vector<std::unique_ptr<CWnd>> m_buttons;
    CScrollBar* m_pBars[2] = {nullptr, nullptr};  // among the controls above
    CPoint m_ptScroll{0, 0};
};

namespace stitchora::win {
// The preview being shown, if any (there is one at a time).
CPreviewView* ActivePrintPreview();
}
