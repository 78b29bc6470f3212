/*
 * Shows the bar's thread colours as numbered cells and turns clicks, scrolling and hovering into a
 * current colour, a first visible colour and a raised cell. Changes of size, state or scroll
 * position end in Refresh, which corrects m_nFirst, places the child controls and invalidates;
 * OnPaint then only copies cell bitmaps made earlier by RebuildCell. A changed colour therefore
 * needs its cell rebuilt before the repaint. The colour table stays with the bar and is fetched
 * through m_pBar at each use. m_nCurrent is a colour index, -1 for no colour, or -2 while the
 * panel is switched off.
 */
#include "ui/bars/colorpanel.h"

#include <algorithm>

#include "document/drawingdoc.h"
#include "document/undoscope.h"
#include "foundation/colors.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "foundation/threadrecord.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "ui/bars/colorbar.h"
#include "ui/controls/controlpicture.h"
#include "ui/threads/threadeditdlg.h"
#include "view/drawingview.h"

namespace {
constexpr int kThreadColourStep = 6;
constexpr UINT kIdThreadColourStepName = 4172;  // "改变颜色"
constexpr UINT kIdNumberFace = 2029;            // "宋体"
constexpr UINT kTipDelay = 500;                 // ms
constexpr int kTipBelowPointer = 16;
constexpr COLORREF kDisabledNumber = RGB(128, 128, 128);
constexpr COLORREF kPanelBlack = RGB(0, 0, 0);
constexpr COLORREF kPanelWhite = RGB(255, 255, 255);
constexpr int kArrowLines = 4;  // lines of 8, 6, 4 and 2 pixels

// Where each arrow's lines stand: along x (vertical lines) or y, stepping
// from the longest line towards the tip.
struct ArrowShape {
    UINT id;
    bool verticalLines;
    int step;  // -1: the tip lies left or up
};
constexpr ArrowShape kArrowShapes[] = {
    {CColorPanelDlg::kIdLeft, true, -1},
    {CColorPanelDlg::kIdRight, true, 1},
    {CColorPanelDlg::kIdUp, false, -1},
    {CColorPanelDlg::kIdDown, false, 1},
};
// The position of an id here is also its index into m_pictures, so that array and the loop in
// PictureSlot must match this list.
constexpr UINT kPanelButtons[] = {CColorPanelDlg::kIdNoColour, CColorPanelDlg::kIdUp, CColorPanelDlg::kIdLeft,
                                  CColorPanelDlg::kIdRight, CColorPanelDlg::kIdDown};

// An unknown id would share slot 0 with the no-colour button; DrawButtonImage avoids that by
// letting Button reject such ids first.
int PictureSlot(UINT id) {
    for (int i = 0; i < 5; ++i)
        if (kPanelButtons[i] == id) return i;
    return 0;
}

// SW_SHOWNA shows the control without activating it, so a new layout does not take the keyboard
// from the drawing.
void PlaceInSlot(CWnd& w, int c, int r) {
    const CRect s = colorgrid::SlotRect(c, r);
    w.MoveWindow(s.left, s.top, s.Width(), s.Height());
    w.ShowWindow(SW_SHOWNA);
}
}  // namespace

// The bar may be null: the panel then acts as a floating one without colours.
CColorPanelDlg::CColorPanelDlg(CColorBar* bar) : m_pBar(bar) { m_nIDTemplate = IDD; }

CColorPanelDlg::~CColorPanelDlg() {
    if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
}

// The members get their windows here, during the base class's OnInitDialog, which is why code that
// can run earlier tests GetSafeHwnd.
void CColorPanelDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdNoColour, m_btnNoColour);
    DDX_Control(pDX, kIdVertScroll, m_vertScroll);
    DDX_Control(pDX, kIdHorzScroll, m_horzScroll);
    DDX_Control(pDX, kIdUp, m_btnUp);
    DDX_Control(pDX, kIdLeft, m_btnLeft);
    DDX_Control(pDX, kIdRight, m_btnRight);
    DDX_Control(pDX, kIdDown, m_btnDown);
}

CButton* CColorPanelDlg::Button(UINT id) {
    switch (id) {
    case kIdNoColour: return &m_btnNoColour;
    case kIdUp: return &m_btnUp;
    case kIdLeft: return &m_btnLeft;
    case kIdRight: return &m_btnRight;
    case kIdDown: return &m_btnDown;
    default: return nullptr;
    }
}

BOOL CColorPanelDlg::OnInitDialog() {
    // This must come first: it attaches the controls that the loop below sizes and paints.
    CDialog::OnInitDialog();
    for (UINT id : kPanelButtons) {
        CButton* b = Button(id);
        if (!b || !b->GetSafeHwnd()) continue;
        b->MoveWindow(0, 0, colorgrid::kCellW, colorgrid::kCellH);
        DrawButtonImage(id, true);
    }
    m_nCurrent = 0;
    m_nFirst = 0;
    // A positive height is the font's cell height: 4 * 16 / 5 = 12 pixels, which fits inside the
    // 16-pixel colour cell.
    m_numberFont.CreateFont(4 * colorgrid::kCellH / 5, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            LoadResString(kIdNumberFace, 0));
    // The count and both arrays are set together, and the index checks elsewhere rely on m_nCount
    // matching their length.
    m_nCount = m_pBar ? m_pBar->GetColorCount() : 0;
    m_cells = std::make_unique<CBitmap[]>(static_cast<size_t>(std::max(m_nCount, 1)));
    m_looks = std::make_unique<CellLook[]>(static_cast<size_t>(std::max(m_nCount, 1)));
    // The flag has to be set before SetEnabled, because RebuildCell and Refresh return at once
    // without it. It also makes them ignore a WM_SIZE that arrives while the dialog is still being
    // created.
    m_bInitialised = TRUE;
    SetEnabled(m_pBar && m_pBar->GetColorTable());
    // FALSE tells Windows not to give the focus to the first control.
    return FALSE;
}

// With the flag cleared, a late Refresh, RebuildCell or CellFromPoint does nothing instead of
// reaching the freed arrays.
void CColorPanelDlg::OnDestroy() {
    m_cells.reset();
    m_looks.reset();
    m_numberFont.DeleteObject();
    m_bInitialised = FALSE;
    CDialog::OnDestroy();
}

// The grid is worked out anew on each call, so it cannot lag behind a resize or a change of
// docking side. Without a window the size is empty and the layout becomes None.
colorgrid::Grid CColorPanelDlg::CurrentGrid() const {
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    const bool floating = !m_pBar || m_pBar->IsFloating();
    return colorgrid::MakeGrid(client.Width(), client.Height(), floating, m_pBar && m_pBar->IsHorizontalBar(), m_nCount);
}

const CBitmap* CColorPanelDlg::CellBitmap(int index) const {
    return m_cells && index >= 0 && index < m_nCount ? &m_cells[index] : nullptr;
}

// ---------------------------------------------------------------- state

void CColorPanelDlg::SetEnabled(BOOL on) {
    // Switching off overwrites the current colour with -2, so switching on again starts at colour
    // 0. A call with on while the panel is already on keeps the current colour.
    if (on) {
        if (m_nCurrent == -2) m_nCurrent = 0;
        m_bEnabled = TRUE;
    } else {
        m_nCurrent = -2;
        m_bEnabled = FALSE;
    }
    // m_bEnabled must be updated by now, since CellFill reads it. Cells that already have the
    // right look are skipped; without a table CellFill fails for a lit cell and RebuildCell leaves
    // its bitmap as it was.
    for (int i = 0; i < m_nCount; ++i) {
        COLORREF fill = 0;
        const bool same = m_looks && CellFill(i, fill) && m_looks[i].built && m_looks[i].enabled == m_bEnabled &&
                          m_looks[i].fill == fill;
        if (!same) RebuildCell(i);
    }
    if (!m_bEnabled) EndHover();
    Refresh();
}

// On false, fill is left untouched. The index is not checked here, so callers must keep it below
// the table's length.
bool CColorPanelDlg::CellFill(int index, COLORREF& fill) const {
    const COLORREF* table = m_pBar ? m_pBar->GetColorTable() : nullptr;
    // A switched-off cell is grey whatever the table; a lit one needs it.
    if (m_bEnabled && !table) return false;
    fill = m_bEnabled ? table[index] : GetSysColor(COLOR_BTNFACE);
    return true;
}

void CColorPanelDlg::RebuildCell(int index) {
    if (!m_bInitialised || !m_cells || index < 0 || index >= m_nCount || !GetSafeHwnd()) return;
    const COLORREF* table = m_pBar ? m_pBar->GetColorTable() : nullptr;
    COLORREF fill = 0;
    if (!CellFill(index, fill)) return;
    // Records what the bitmap is about to show, so that SetEnabled can tell later whether it is
    // still right.
    if (m_looks) m_looks[index] = CellLook{true, m_bEnabled, fill};
    CClientDC screen(this);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap& cell = m_cells[index];
    // The old bitmap has to go before the object can take a new handle.
    cell.DeleteObject();
    // The bitmap is made compatible with the screen, not with dc: a new memory DC holds a
    // monochrome bitmap, and one made from it would lose the colours.
    cell.CreateCompatibleBitmap(&screen, colorgrid::kCellW, colorgrid::kCellH);
    CSelectGuard<CBitmap> sel(&dc, &cell);
    // Filling all 20 by 16 pixels black and then the inner 18 by 14 leaves a one-pixel black
    // frame.
    dc.FillSolidRect(0, 0, colorgrid::kCellW, colorgrid::kCellH, kPanelBlack);
    dc.FillSolidRect(1, 1, colorgrid::kCellW - 2, colorgrid::kCellH - 2, fill);
    dc.SetBkMode(TRANSPARENT);
    CSelectGuard<CFont> font(&dc, &m_numberFont);
    // A lit cell's number reads on its colour: white on the dark threads
    // (black, navy, dark red), black on the others.
    dc.SetTextColor(m_bEnabled ? ContrastingTextColor(table[index]) : kDisabledNumber);
    CString text;
    text.Format("%02d", colorgrid::CellNumber(index));
    const CSize extent = dc.GetTextExtent(text);
    // The edge width moves the number slightly right of centre: with an edge of 2 and a text 14
    // wide, x is (20 + 2 - 14) / 2 = 4 instead of 3.
    dc.TextOut((colorgrid::kCellW + GetSystemMetrics(SM_CXEDGE) - extent.cx) / 2, (colorgrid::kCellH - extent.cy) / 2, text);
}

void CColorPanelDlg::Refresh() {
    if (!m_bInitialised || !GetSafeHwnd()) return;
    const colorgrid::Grid g = CurrentGrid();
    // m_nFirst may arrive out of range from an arrow or the scroll bar and is put right here,
    // before LayoutControls derives the arrow states and thumb position from it.
    m_nFirst = colorgrid::AdjustFirst(g, m_nFirst, m_bShowCurrent, m_nCurrent);
    // The request holds for one pass only. If it stayed set, each scroll would jump back to the
    // current colour.
    m_bShowCurrent = false;
    LayoutControls();
    Invalidate();
}

void CColorPanelDlg::LayoutControls() {
    const colorgrid::Grid g = CurrentGrid();
    CRect client;
    GetClientRect(&client);
    // Arrows and scroll bars are all hidden first, and the layout then shows the ones it uses. The
    // no-colour button is left visible until the end, where noColourShown decides.
    for (UINT id : kPanelButtons) {
        if (CButton* b = Button(id); b && b->GetSafeHwnd()) {
            b->EnableWindow(m_bEnabled);
            if (id != kIdNoColour) b->ShowWindow(SW_HIDE);
        }
    }
    for (CScrollBar* s : {&m_vertScroll, &m_horzScroll}) {
        if (!s->GetSafeHwnd()) continue;
        s->EnableWindow(m_bEnabled);
        s->ShowWindow(SW_HIDE);
    }
    if (!m_btnNoColour.GetSafeHwnd()) return;
    bool noColourShown = false;
    // An arrow works only while there is a colour to reach in its direction and the panel is on;
    // its picture and its window state are set from the same condition.
    const auto showArrow = [this](CButton& b, UINT id, int c, int r, bool enabled) {
        PlaceInSlot(b, c, r);
        DrawButtonImage(id, enabled && m_bEnabled);
        b.EnableWindow(enabled && m_bEnabled);
    };
    switch (g.layout) {
    case colorgrid::Layout::Column:
        showArrow(m_btnUp, kIdUp, 0, 0, m_nFirst != 0);
        if (g.rows > 1) PlaceInSlot(m_btnNoColour, 0, 1), noColourShown = true;
        // m_nFirst + rows - 3 is the first colour below the visible ones: with 10 rows and 20
        // colours the arrow goes off at first 13, since 13 + 7 = 20.
        if (g.rows > 2) showArrow(m_btnDown, kIdDown, 0, g.rows - 1, m_nFirst + g.rows - 3 < m_nCount);
        break;
    case colorgrid::Layout::Row:
        showArrow(m_btnLeft, kIdLeft, 0, 0, m_nFirst != 0);
        if (g.cols > 1) PlaceInSlot(m_btnNoColour, 1, 0), noColourShown = true;
        if (g.cols > 2) showArrow(m_btnRight, kIdRight, g.cols - 1, 0, m_nFirst + g.cols - 3 < m_nCount);
        break;
    case colorgrid::Layout::ScrollRows:
    case colorgrid::Layout::ScrollColumns: {
        const bool rows = g.layout == colorgrid::Layout::ScrollRows;
        CScrollBar& bar = rows ? m_vertScroll : m_horzScroll;
        // The bar stands in the last column, which MakeGrid leaves out of perUnit. Being 16 wide
        // and starting 20 from the right, it keeps 4 pixels free beside it.
        if (rows) bar.MoveWindow(client.right - 20, 0, colorgrid::kScrollBarSize, client.Height());
        else bar.MoveWindow(0, client.bottom - colorgrid::kScrollBarSize - 2, client.Width(), colorgrid::kScrollBarSize);
        const colorgrid::ScrollState s = colorgrid::ScrollFor(g, m_nFirst);
        // The page first: the range is kept against it.
        bar.SetPageSize(static_cast<UINT>(s.page));
        bar.SetScrollRange(0, s.max);
        bar.SetScrollPos(s.pos);
        bar.ShowWindow(SW_SHOWNA);
        PlaceInSlot(m_btnNoColour, 0, 0);
        noColourShown = true;
        break;
    }
    case colorgrid::Layout::AllFit:
        PlaceInSlot(m_btnNoColour, 0, 0);
        noColourShown = true;
        break;
    default: break;
    }
    if (!noColourShown) m_btnNoColour.ShowWindow(SW_HIDE);
    // showArrow repaints only the arrows of the present layout, so this brings the hidden ones to
    // the switched-off look too.
    if (!m_bEnabled)
        for (const ArrowShape& a : kArrowShapes) DrawButtonImage(a.id, false);
}

// ---------------------------------------------------------------- pictures

void CColorPanelDlg::DrawButtonImage(UINT id, bool enabled) {
    CButton* b = Button(id);
    if (!b || !b->GetSafeHwnd()) return;
    const bool noColour = id == kIdNoColour;
    PaintControlPicture(b, m_pictures[PictureSlot(id)], [&](CDC& dc, int w, int h) {
        // For an arrow the background alone tells the state, as its lines stay black; the
        // no-colour button is white either way.
        dc.FillSolidRect(0, 0, w, h, enabled && !noColour ? GetSysColor(COLOR_BTNFACE) : kPanelWhite);
        CPen pen(PS_SOLID, 1, kPanelBlack);
        CSelectGuard<CPen> sel(&dc, &pen);
        const int cx = w / 2, cy = h / 2;
        if (noColour) {
            // The largest centred square, 3 pixels in, with both diagonals.
            const int side = std::min(w, h) - 6;
            // For a button of 20 by 16, side is 16 - 6 = 10, which puts the square's corner at (5,
            // 3).
            const int l = (w - side) / 2, t = (h - side) / 2;
            dc.MoveTo(l, t);
            dc.LineTo(l + side, t);
            dc.LineTo(l + side, t + side);
            dc.LineTo(l, t + side);
            dc.LineTo(l, t);
            dc.MoveTo(l, t);
            dc.LineTo(l + side, t + side);
            dc.MoveTo(l + side, t);
            dc.LineTo(l, t + side);
            return;
        }
        for (const ArrowShape& a : kArrowShapes) {
            if (a.id != id) continue;
            for (int i = 0; i < kArrowLines; ++i) {
                const int half = kArrowLines - i;  // 8, 6, 4, 2 pixels long
                // The longest line stands one pixel behind the centre and the others follow
                // towards the tip: offsets 1, 0, -1, -2 for a left or up arrow, -1, 0, 1, 2 for
                // right or down.
                const int at = -a.step * 1 + a.step * i;
                if (a.verticalLines) {
                    // LineTo leaves out its end point, so going from -half to +half draws exactly
                    // 2 * half pixels.
                    dc.MoveTo(cx + at, cy - half);
                    dc.LineTo(cx + at, cy + half);
                } else {
                    dc.MoveTo(cx - half, cy + at);
                    dc.LineTo(cx + half, cy + at);
                }
            }
        }
    });
}

void CColorPanelDlg::DrawCellAt(CDC& dc, int index, const CRect& r, bool raised) {
    const CBitmap* cell = CellBitmap(index);
    // A cell without a picture leaves the background showing.
    if (!cell || !cell->Image()) return;
    CDC src;
    src.CreateCompatibleDC(&dc);
    // Selecting a bitmap needs a non-const object, though the copy only reads it.
    CSelectGuard<CBitmap> sel(&src, const_cast<CBitmap*>(cell));
    dc.BitBlt(r.left, r.top, r.Width(), r.Height(), &src, 0, 0, SRCCOPY);
    if (!raised) return;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    // Light lines at the top and left and dark ones at the bottom and right replace the black
    // frame, which makes the hovered cell look raised. The cached bitmap stays flat.
    dc.FillSolidRect(r.left, r.top, r.Width(), 1, light);
    dc.FillSolidRect(r.left, r.top, 1, r.Height(), light);
    dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, dark);
    dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), dark);
}

// Calls before and after a change merge into one WM_PAINT, which uses the m_nCurrent of that
// moment. No erase is needed, since OnPaint covers the whole client area.
void CColorPanelDlg::ShowCurrentMark(bool) {
    // The mark is drawn with the cells: a repaint moves it.
    if (GetSafeHwnd()) Invalidate(FALSE);
}

void CColorPanelDlg::OnPaint() {
    // This must be constructed even if nothing is drawn: it validates the update region, and
    // without that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    const colorgrid::Grid g = CurrentGrid();
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    {
        // The inner scope ends this selection before the picture goes into the second DC, because
        // GDI allows a bitmap in only one DC at a time.
        CSelectGuard<CBitmap> sel(&mem, &picture);
        mem.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        // When everything fits, the cells start at colour 0 whatever m_nFirst holds, as
        // SlotOfColour also assumes.
        const int from = g.layout == colorgrid::Layout::AllFit ? 0 : m_nFirst;
        const int count = colorgrid::VisibleColours(g, m_nFirst);
        for (int i = from; i < from + count && i < m_nCount; ++i) {
            int c = 0, r = 0;
            if (colorgrid::SlotOfColour(g, m_nFirst, i, c, r)) DrawCellAt(mem, i, colorgrid::SlotRect(c, r), i == m_nHovered);
        }
        int c = 0, r = 0;
        if (m_nCurrent >= -1 && g.rows > 0 && g.cols > 0 && colorgrid::SlotOfColour(g, m_nFirst, m_nCurrent, c, r)) {
            const CRect cell = colorgrid::SlotRect(c, r);
            // Three one-pixel frames, each one pixel further out, fill 3 of the 4 gap pixels and
            // so never touch a neighbouring cell.
            for (int k = 1; k <= 3; ++k) {
                CRect mark = cell;
                mark.InflateRect(k, k);
                mem.FillSolidRect(mark.left, mark.top, mark.Width(), 1, kPanelBlack);
                mem.FillSolidRect(mark.left, mark.bottom - 1, mark.Width(), 1, kPanelBlack);
                mem.FillSolidRect(mark.left, mark.top, 1, mark.Height(), kPanelBlack);
                mem.FillSolidRect(mark.right - 1, mark.top, 1, mark.Height(), kPanelBlack);
            }
        }
    }
    CDC out;
    out.CreateCompatibleDC(&dc);
    CSelectGuard<CBitmap> sel(&out, &picture);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &out, 0, 0, SRCCOPY);
}

void CColorPanelDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // A new size can push the current colour out of view, so this asks Refresh to bring it back.
    m_bShowCurrent = true;
    Refresh();
}

// ---------------------------------------------------------------- hit test and mouse

int CColorPanelDlg::CellFromPoint(int x, int y) const {
    // Negative answers cover two cases: kNoColour over the no-colour slot and kNoCell everywhere
    // else, including while the panel is off. Callers that want a colour test for 0 or more.
    if (!m_bInitialised || !m_bEnabled || !GetSafeHwnd()) return colorgrid::kNoCell;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(CPoint(x, y))) return colorgrid::kNoCell;
    const colorgrid::Grid g = CurrentGrid();
    const CPoint slot = colorgrid::SlotFromPoint(g, x, y);
    return colorgrid::ColourAtSlot(g, m_nFirst, slot.x, slot.y);
}

bool CColorPanelDlg::HasActiveDrawingView() const {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetActiveDrawingView();
}

// Handlers that react to a click end with this, so that the keyboard goes back to the drawing.
void CColorPanelDlg::FocusView() {
    if (CMainFrame* frame = GetMainFrame())
        if (CDrawingView* view = frame->GetActiveDrawingView()) view->SetFocus();
}

void CColorPanelDlg::SelectColour(int index) {
    ShowCurrentMark(false);
    // The panel's own state changes before the frame is told, so code that the frame runs in reply
    // already finds the new index.
    m_nCurrent = index;
    ShowCurrentMark(true);
    // The frame records the step and gives the colour to the selection.
    if (CMainFrame* frame = GetMainFrame()) frame->SetCurrentColor(index);
}

void CColorPanelDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_bEnabled || !HasActiveDrawingView()) return;
    SetFocus();
    const int index = CellFromPoint(point.x, point.y);
    if (index >= 0) SelectColour(index);
    CDialog::OnLButtonDown(nFlags, point);
    FocusView();
}

namespace {
// The design's record of thread k. Qt's keywords may stand as macros here
// (a batch of this folder's files compiles as one unit).
#pragma push_macro("slots")
#undef slots
// k is not checked here; the caller has to keep it below DesignThreadTable::kSlots.
ThreadRecord& PanelThreadRecord(CDrawingDoc& doc, int k) { return doc.m_threads.slots[k]; }
#pragma pop_macro("slots")
}  // namespace

void CColorPanelDlg::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    COLORREF* table = m_pBar ? m_pBar->GetColorTable() : nullptr;
    if (!m_bEnabled || !doc || !table) return;
    // The current colour is edited, not the one under the pointer: the first click of the pair has
    // already selected it through OnLButtonDown. The point only has to lie on some colour.
    const int k = m_nCurrent;
    if (CellFromPoint(point.x, point.y) < 0 || k < 0 || k >= std::min(m_nCount, DesignThreadTable::kSlots)) {
        FocusView();
        return;
    }
    ThreadRecord& thread = PanelThreadRecord(*doc, k);
    CThreadEditDlg edit(this);
    edit.m_nForm = 1;
    // Threads are numbered from 1 for the user, while k counts from 0.
    edit.m_nNumber = k + 1;
    edit.m_color = table[k];
    edit.m_strCode = thread.code;
    edit.m_strBrand = thread.brand;
    edit.m_strExplain = thread.explain;
    edit.m_strDensity = DensityLetter(thread.density);
    if (edit.DoModal() == IDOK) {
        // A copy is needed because thread refers to the document's own record, which the next
        // lines overwrite.
        const ThreadRecord before = thread;
        thread.code = edit.m_strCode;
        thread.brand = edit.m_strBrand;
        thread.explain = edit.m_strExplain;
        thread.density = IndexOfLetterAToD(edit.m_strDensity);
        FitThreadTexts(thread);
        // The comparison comes after FitThreadTexts, so it sees the texts as they are stored, and
        // an OK without a change leaves the document unmodified.
        if (thread.code != before.code || thread.brand != before.brand || thread.explain != before.explain ||
            thread.density != before.density)
            doc->SetModifiedFlag();
        if (edit.m_color != table[k]) {
            // The old colour must be saved before the table is overwritten, since
            // ChangeThreadColor needs it.
            const COLORREF previous = table[k];
            table[k] = edit.m_color;
            thread.color = edit.m_color;
            // The cell's bitmap still holds the old colour, and RebuildCell reads the new one from
            // the table, so the table is written first.
            RebuildCell(k);
            Invalidate();
            // The step object has to exist before the frame applies the change, and it lives until
            // the end of this block.
            UndoStepScope step(*doc, kThreadColourStep, 0, LoadResString(kIdThreadColourStepName, 0));
            frame->ChangeThreadColor(k, previous);
        }
    }
    FocusView();
}

void CColorPanelDlg::OnMouseMove(UINT nFlags, CPoint point) {
    const int index = CellFromPoint(point.x, point.y);
    // The old cell is invalidated while m_rcHovered still holds its rectangle; it is overwritten
    // further down.
    if (index != m_nHovered && m_nHovered >= 0) InvalidateRect(&m_rcHovered, FALSE);
    if (index < 0) {
        if (m_tip.GetSafeHwnd()) {
            m_tip.KillTimer(CTipWnd::kDelayTimer);
            m_tip.ShowWindow(SW_HIDE);
        }
        m_nHovered = colorgrid::kNoCell;
        return;
    }
    // Moves within one cell end here, so they do not start the tip's delay again.
    if (index == m_nHovered) return;
    const colorgrid::Grid g = CurrentGrid();
    int c = 0, r = 0;
    if (!colorgrid::SlotOfColour(g, m_nFirst, index, c, r)) return;
    m_rcHovered = colorgrid::SlotRect(c, r);
    m_nHovered = index;
    InvalidateRect(&m_rcHovered, FALSE);
    if (m_tip.GetSafeHwnd()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        CString number;
        // The tip gives the full number, which the cell cannot: colour index 99 reads 00 in its
        // cell and 100 here.
        number.Format("%d", index + 1);
        m_tip.ShowTip(screen.x, screen.y + kTipBelowPointer, number, kTipDelay);
    }
    CDialog::OnMouseMove(nFlags, point);
}

// Needed when hovering ends without a client mouse move, as when the panel is switched off or the
// pointer goes onto a non-client area.
void CColorPanelDlg::EndHover() {
    if (m_tip.GetSafeHwnd()) {
        m_tip.KillTimer(CTipWnd::kDelayTimer);
        m_tip.ShowWindow(SW_HIDE);
    }
    if (m_nHovered >= 0 && GetSafeHwnd()) InvalidateRect(&m_rcHovered, FALSE);
    m_nHovered = colorgrid::kNoCell;
}

// ---------------------------------------------------------------- commands and scrolling

BOOL CColorPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    switch (id) {
    case kIdNoColour:
        if (!HasActiveDrawingView()) return TRUE;
        ShowCurrentMark(false);
        // The index is set directly and not through SelectColour, so SetCurrentColor is not called
        // for no colour.
        m_nCurrent = colorgrid::kNoColour;
        ShowCurrentMark(true);
        FocusView();
        return TRUE;
    case kIdUp:
    case kIdLeft:
    case kIdRight:
    case kIdDown:
        if (!HasActiveDrawingView()) return TRUE;
        // The result may be -1 or past the end; Refresh limits it through AdjustFirst.
        m_nFirst += id == kIdUp || id == kIdLeft ? -1 : 1;
        Refresh();
        FocusView();
        return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

void CColorPanelDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    const colorgrid::Grid g = CurrentGrid();
    if (g.layout != colorgrid::Layout::ScrollRows) return;
    // A page step gives an unaligned index, such as 29 with 5 colours per row, and Refresh then
    // aligns it to whole rows.
    const int first = colorgrid::ScrollTo(g, m_nFirst, nSBCode, static_cast<int>(nPos));
    if (first == m_nFirst) return;
    m_nFirst = first;
    Refresh();
}

void CColorPanelDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    const colorgrid::Grid g = CurrentGrid();
    // The horizontal bar belongs to ScrollColumns alone, so a message that arrives under another
    // layout is ignored.
    if (g.layout != colorgrid::Layout::ScrollColumns) return;
    const int first = colorgrid::ScrollTo(g, m_nFirst, nSBCode, static_cast<int>(nPos));
    if (first == m_nFirst) return;
    m_nFirst = first;
    Refresh();
}

BOOL CColorPanelDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_SELECT_COLOUR) {
        const int number = static_cast<int>(wParam);
        // The message carries a number from 1, so 1 selects index 0. Numbers out of range change
        // nothing, but the message still counts as handled.
        if (m_bEnabled && number >= 1 && number <= m_nCount) SelectColour(number - 1);
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NCMOUSEMOVE) {
        EndHover();
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
