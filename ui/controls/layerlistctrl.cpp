/*
 * Shows the layers as an owner-drawn list whose row state is kept in the cell texts themselves:
 * "0" or "1" in the flag columns, and name, colour and selection mark packed into the name cell.
 * DrawItem parses these texts, and the setters rewrite them. The mouse handlers share a mode, a
 * source row, a target row and pending flags: a press arms a drag or a rename, a move may start a
 * reorder, and the release carries it out through the parent dialog. Renaming runs through
 * list-view label-edit notifications, which OnChildNotify answers by opening and closing an
 * in-place editor.
 */
#include "ui/controls/layerlistctrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "platform/gdi/dc.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "platform/win/winres.h"
#include "stitch/blockdraw.h"
#include "ui/dialogs/layerdlg.h"
#include "view/inplaceedit.h"

// Last: Qt's keywords would clash with names of the headers above.
#include <QImage>

namespace {
constexpr char kSeparator = '*';
// As a COLORREF, 255 is pure red, since red is the low byte.
constexpr COLORREF kNoColour = 255;  // a name cell without separator
constexpr COLORREF kTransparent = RGB(255, 255, 255);
constexpr int kRowHeight = 17;
constexpr int kDropDash = 4;
constexpr int kDropPeriod = 9;
constexpr int kSwatchSize = 16;
constexpr int kSwatchInset = 2;
constexpr int kNameInset = 6;
constexpr int kEditorLeftInset = 4;
constexpr int kEditorRightInset = 15;
constexpr int kNarrowestEditableColumn = 4;
constexpr UINT kCursorPick = 179;
constexpr UINT kCursorCtrlReorder = 283;
// Pictures of columns 0 to 4: [clear, set].
constexpr UINT kPictureIds[5][2] = {{134, 133}, {136, 135}, {138, 137}, {140, 139}, {150, 141}};
// Flag bit of columns 0 to 3.
constexpr int kColumnBits[4] = {kLayerChangeVisible, kLayerChangePrintable, kLayerChangeEditable, kLayerChangeMain};

// The part of a name cell before its last separator. The colour text after
// it never holds a separator, so a name that has one reads whole.
CString NamePart(const CString& cell) {
    // The search runs from the end: "a*b*RGB(0,0,0)0" gives "a*b".
    const std::string s = cell.c_str();
    const size_t at = s.rfind(kSeparator);
    return at == std::string::npos ? CString("layer") : CString(s.substr(0, at).c_str());
}
}  // namespace

CLayerListCtrl::CLayerListCtrl() = default;
CLayerListCtrl::~CLayerListCtrl() {
    // The window must go while the editor object still exists to handle its last messages.
    if (m_pNameEditor && m_pNameEditor->GetSafeHwnd()) m_pNameEditor->DestroyWindow();
}

// ------------------------------------------------------------ row texts

CString CLayerListCtrl::FormatColor(COLORREF colour) {
    char text[48];
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

COLORREF CLayerListCtrl::ParseColor(const CString& text) {
    const std::string s = text.c_str();
    // Text too short to hold the "RGB(" prefix reads as black; the prefix itself is skipped
    // without being compared.
    if (s.size() < 4) return RGB(0, 0, 0);
    int parts[3] = {0, 0, 0};
    const char* p = s.c_str() + 4;
    for (int& part : parts) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) break;
        // Keeps the low byte, so 300 becomes 44.
        part = static_cast<int>(v) & 0xFF;
        // After the third number comes ")", which ends the loop, so the selection character behind
        // it is never taken for part of a colour. Numbers that are absent stay 0.
        if (*end != ',') break;
        p = end + 1;
    }
    return RGB(parts[0], parts[1], parts[2]);
}

void CLayerListCtrl::InsertLayerRow(int index, int visible, int printable, int editable, int mainLayer,
                                    const CString& name, COLORREF colour) {
    const int row = InsertItem(index, std::to_string(visible).c_str());
    // Without a row there is nothing to fill in.
    if (row < 0) return;
    SetItemText(row, kColPrintable, std::to_string(printable).c_str());
    SetItemText(row, kColEditable, std::to_string(editable).c_str());
    SetItemText(row, kColMain, std::to_string(mainLayer).c_str());
    // A new row starts neither current nor selected, whatever row it was copied from; MoveRow sets
    // both marks again afterwards.
    SetItemText(row, kColCurrent, "0");
    // A blue layer named Sky is stored as "Sky*RGB(0,0,255)0"; the last character is the selection
    // mark.
    SetItemText(row, kColName, (std::string(name.c_str()) + kSeparator + FormatColor(colour).c_str() + "0").c_str());
}

CString CLayerListCtrl::GetRowName(int row) const { return NamePart(GetItemText(row, kColName)); }

void CLayerListCtrl::SetRowName(int row, const CString& name) {
    const std::string cell = GetItemText(row, kColName).c_str();
    const size_t at = cell.rfind(kSeparator);
    // The tail from the separator on is kept, so a rename changes neither colour nor selection.
    const std::string rest = at == std::string::npos ? std::string() : cell.substr(at);
    SetItemText(row, kColName, (std::string(name.c_str()) + rest).c_str());
}

COLORREF CLayerListCtrl::GetRowColor(int row) const {
    const std::string cell = GetItemText(row, kColName).c_str();
    const size_t at = cell.rfind(kSeparator);
    return at == std::string::npos ? kNoColour : ParseColor(cell.substr(at + 1).c_str());
}

void CLayerListCtrl::SetRowColor(int row, COLORREF colour) {
    const std::string cell = GetItemText(row, kColName).c_str();
    const size_t at = cell.rfind(kSeparator);
    if (at == std::string::npos) return;
    // FormatColor does not supply the selection mark, so it is saved here and put back behind the
    // new colour.
    const char selection = cell.size() > at + 1 ? cell.back() : '0';
    SetItemText(row, kColName,
                (cell.substr(0, at + 1) + FormatColor(colour).c_str() + std::string(1, selection)).c_str());
}

// Just the exact text "1" counts as set; empty or other text reads as clear.
int CLayerListCtrl::IsSetCell(int row, int column) const { return GetItemText(row, column) == "1" ? 1 : 0; }

void CLayerListCtrl::SetCell(int row, int column, const char* text) {
    // The range check also absorbs the -1 that GetCurrentRow returns when no row is current, so
    // ClearCurrentMark needs no test of its own.
    if (row >= 0 && row < GetItemCount()) SetItemText(row, column, text);
}

void CLayerListCtrl::SetSelectionChar(int row, char c) {
    std::string cell = GetItemText(row, kColName).c_str();
    // back() is not defined for an empty string.
    if (cell.empty()) return;
    // Overwrites the last character in place, which relies on the cell ending in a selection mark
    // as InsertLayerRow writes it.
    cell.back() = c;
    SetItemText(row, kColName, cell.c_str());
}

int CLayerListCtrl::GetSelectedRow() const {
    for (int i = 0; i < GetItemCount(); ++i) {
        const std::string cell = GetItemText(i, kColName).c_str();
        // If several rows carry the mark, the topmost one counts.
        if (!cell.empty() && cell.back() == '1') return i;
    }
    return -1;
}

int CLayerListCtrl::GetCurrentRow() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (IsSetCell(i, kColCurrent)) return i;
    return -1;
}

void CLayerListCtrl::SetCurrentMark(int row) { SetCell(row, kColCurrent, "1"); }

void CLayerListCtrl::ClearCurrentMark() { SetCell(GetCurrentRow(), kColCurrent, "0"); }

void CLayerListCtrl::MakeRowCurrent(int row) {
    // Rewriting each row leaves at most one current mark; a row outside the list, such as -1,
    // clears them all.
    for (int i = 0; i < GetItemCount(); ++i) SetItemText(i, kColCurrent, i == row ? "1" : "0");
    NotifyParent(kNotifySelectionChanged);
}

void CLayerListCtrl::SetSelectionMark(int row) {
    // Sets the mark without clearing others or telling the parent. Call ClearSelectionMark first
    // to keep a single selection, or use SelectRow, which does both.
    if (row >= 0 && row < GetItemCount()) SetSelectionChar(row, '1');
}

void CLayerListCtrl::ClearSelectionMark() {
    const int row = GetSelectedRow();
    if (row >= 0) SetSelectionChar(row, '0');
}

void CLayerListCtrl::SelectRow(int row) {
    for (int i = 0; i < GetItemCount(); ++i) SetSelectionChar(i, i == row ? '1' : '0');
    NotifyParent(kNotifySelectionChanged);
}

void CLayerListCtrl::ToggleCell(int row, int column) { SetCell(row, column, IsSetCell(row, column) ? "0" : "1"); }

void CLayerListCtrl::SetFlagCell(int row, int column, int value) { SetCell(row, column, value ? "1" : "0"); }

void CLayerListCtrl::MoveRow(int from, int to) {
    if (to == -1 || to == from || from < 0 || from >= GetItemCount()) return;
    // Read before the insertion, because the copied row starts without the current mark and the
    // old one is deleted.
    const int current = GetCurrentRow();
    const bool above = from < to;
    // The copy goes in before the original is deleted, so one index shifts. Moving A in A B C D
    // from 0 to 2 inserts at 3 (A B C A D) and deletes 0, giving B C A D. Moving D from 3 to 1
    // inserts at 1 and deletes 4, giving A D B C.
    InsertLayerRow(above ? to + 1 : to, IsVisibleCell(from), IsPrintableCell(from), IsEditableCell(from),
                   IsMainLayerCell(from), GetRowName(from), GetRowColor(from));
    DeleteItem(above ? from : from + 1);
    if (current == from) MakeRowCurrent(to);
    SelectRow(to);
}

void CLayerListCtrl::NotifyParent(UINT id) {
    // Sent, not posted: the parent has handled the notice by the time this returns, so the cells
    // must already be up to date.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, id, 0);
}

CDrawingDoc* CLayerListCtrl::ParentDocument() const {
    auto* dlg = dynamic_cast<CLayerDlg*>(GetParent());
    // Under another kind of parent there is no document, and clicks on the flag columns change
    // nothing.
    return dlg ? dlg->GetDocument() : nullptr;
}

// ------------------------------------------------------------ drawing

CBitmap* CLayerListCtrl::CellPicture(int column, bool set) {
    // Loaded once, at the first drawing. The flag is set before loading, so a picture that fails
    // to load is not tried again for each cell.
    if (!m_bPicturesLoaded) {
        m_bPicturesLoaded = true;
        for (int c = 0; c < 5; ++c)
            for (int s = 0; s < 2; ++s) LoadBitmapResource(m_pictures[c][s], kPictureIds[c][s]);
    }
    CBitmap& b = m_pictures[column][set ? 1 : 0];
    // Null for an absent picture, which DrawTransparentBitmap accepts and leaves blank.
    return b.Image() ? &b : nullptr;
}

void CLayerListCtrl::DrawTransparentBitmap(CDC* dc, CBitmap* bitmap, int x, int y, COLORREF transparent) {
    if (!dc || !bitmap || !bitmap->Image()) return;
    const QImage& img = *bitmap->Image();
    for (int py = 0; py < img.height(); ++py)
        for (int px = 0; px < img.width(); ++px) {
            const QRgb c = img.pixel(px, py);
            const COLORREF cr = RGB(qRed(c), qGreen(c), qBlue(c));
            // The match is exact: a pixel of RGB(254, 255, 255) is still drawn.
            if (cr != transparent) dc->SetPixel(x + px, y + py, cr);
        }
}

void CLayerListCtrl::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kRowHeight; }

void CLayerListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = dis->hDC;
    const int row = static_cast<int>(dis->itemID);
    if (!dc || row < 0 || row >= GetItemCount()) return;
    if (m_bRecalcWidth) {
        // Cleared before the width changes, so a redraw that this sets off does not fit the column
        // again.
        m_bRecalcWidth = 0;
        CRect client;
        GetClientRect(&client);
        SetColumnWidth(kColName, std::max(0, client.Width() - kNameColumnLeft));
    }
    const CRect bounds(dis->rcItem);
    dc->FillSolidRect(&bounds, GetSysColor(COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    int left = bounds.left;
    for (int col = 0; col < GetColumnCount() && col < kColName; ++col) {
        DrawTransparentBitmap(dc, CellPicture(col, IsSetCell(row, col) != 0), left, bounds.top - 1, kTransparent);
        // After the loop, left is the name column's left edge, summed from the real column widths.
        left += GetColumnWidth(col);
    }
    if (GetColumnCount() <= kColName) return;
    const std::string cell = GetItemText(row, kColName).c_str();
    // Without a separator there is no colour or mark to read, so the row ends after its flag
    // pictures.
    if (cell.rfind(kSeparator) == std::string::npos) return;
    // The highlight fills nameArea, which runs to the row's right end; swatch and text are placed
    // in cellRect, which follows the column's own width.
    const CRect nameArea(bounds.left + kNameColumnLeft, bounds.top, bounds.right, bounds.bottom);
    const CRect cellRect(left, bounds.top, left + GetColumnWidth(kColName), bounds.bottom);
    const bool selected = cell.back() == '1';
    const COLORREF face = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    dc->FillSolidRect(&nameArea, face);
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkColor(face);
    if (selected) {
        CBrush focus(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->FrameRect(&nameArea, &focus);
    }
    CRect swatch(cellRect.right - kSwatchSize, cellRect.top + 1, cellRect.right, cellRect.bottom - 1);
    CRect inside = swatch;
    // In a 17-pixel row the swatch is 16 by 15; the inset leaves a 12 by 11 colour field, with a
    // ring of the row's background inside the frame.
    inside.DeflateRect(kSwatchInset, kSwatchInset);
    dc->FillSolidRect(&inside, GetRowColor(row));
    // Black could vanish on a dark highlight, so a selected row frames its swatch in the inverse
    // of the highlight colour.
    CBrush frame(selected ? InvertColor(GetSysColor(COLOR_HIGHLIGHT)) : RGB(0, 0, 0));
    dc->FrameRect(&swatch, &frame);
    CRect text(cellRect.left + kNameInset, cellRect.top, cellRect.right - kNameInset, cellRect.bottom);
    // DT_NOPREFIX shows an "&" in a layer name as typed instead of underlining the next letter.
    dc->DrawText(GetRowName(row), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
}

// The inverted dashed line that marks where a reordered layer lands: at the
// bottom of the target row when it lies at or below the source, else at
// its top. Drawing it twice erases it.
void CLayerListCtrl::DrawDropLine() {
    CRect r;
    // Without a target nothing is drawn and m_nDropLineShown keeps its value, so the two stay in
    // step.
    if (m_nTargetRow < 0 || !GetItemRect(m_nTargetRow, &r, LVIR_BOUNDS)) return;
    const int y = m_nTargetRow >= m_nSourceRow ? r.bottom - 1 : r.top;
    {
        CClientDC dc(this);
        CROP2Guard rop(&dc, R2_NOT);
        DrawDashedLine(&dc, r.left, y, r.right, y, kDropPeriod, kDropDash);
    }
    // 1 while the line is on the screen; each drawing flips it, as the inversion itself does.
    m_nDropLineShown ^= 1;
}

int CLayerListCtrl::GetDropLineY() const {
    CRect r;
    if (!m_nDropLineShown || m_nTargetRow < 0 || !GetItemRect(m_nTargetRow, &r, LVIR_BOUNDS)) return -1;
    // Must stay the same formula as in DrawDropLine.
    return m_nTargetRow >= m_nSourceRow ? r.bottom - 1 : r.top;
}

// ------------------------------------------------------------ mouse and keys

void CLayerListCtrl::BeginPick(int mode, int sourceRow) {
    // Starts a drag without a press in the list: the rows follow the mouse in OnMouseMove, and the
    // next button release finishes the pick in OnLButtonUp.
    m_nMode = mode;
    m_nSourceRow = sourceRow;
    m_bDragActive = 1;
    m_bPressPending = 0;
    m_bRenamePending = 0;
    SetCapture();
}

void CLayerListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // While the list holds the capture, a drag or pick is running and this press is just the first
    // half of the click that ends it.
    if (GetCapture() == this) return;
    // The mode is still on but the capture was lost; take it back and leave the rows alone.
    if (m_nMode != kModeNone) {
        SetCapture();
        return;
    }
    const int row = HitTest(point);
    if (row < 0) {
        CListCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    // Takes the flag columns as equally wide from the client's left edge, while DrawItem adds up
    // real widths; clicks match the pictures as long as those columns keep kFlagColumnWidth.
    const int column = point.x / kFlagColumnWidth;
    if (column >= kColName) {
        SelectRow(row);
        // Compared before m_nSourceRow changes: the first press on a row selects it, a later press
        // on the same row arms the rename.
        if (row == m_nSourceRow) m_bRenamePending = 1;
        m_nSourceRow = row;
        m_nTargetRow = -1;
        m_bPressPending = 1;
        m_bDragActive = 0;
    } else if (column == kColCurrent) {
        // Not done through MakeRowCurrent, because that would report a selection change instead of
        // a click on the current mark.
        for (int i = 0; i < GetItemCount(); ++i)
            if (IsSetCell(i, kColCurrent)) SetItemText(i, kColCurrent, "0");
        SetItemText(row, kColCurrent, "1");
        NotifyParent(kNotifyCurrentClicked);
    } else if (CDrawingDoc* doc = ParentDocument()) {
        // The cell flips only after the document has accepted the change, so the list does not
        // show a flag that the layer refused.
        if (doc->ToggleLayerFlagsByIndex(row, kColumnBits[column])) ToggleCell(row, column);
    }
    // Taking the focus ends an open name edit.
    if (GetNameEditor()) SetFocus();
}

void CLayerListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
    const int row = HitTest(point);
    if (row < 0) {
        CListCtrl::OnLButtonDblClk(nFlags, point);
        return;
    }
    for (int i = 0; i < GetItemCount(); ++i)
        if (IsSetCell(i, kColCurrent)) SetItemText(i, kColCurrent, "0");
    SetItemText(row, kColCurrent, "1");
    NotifyParent(kNotifyDoubleClicked);
}

void CLayerListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_nMode != kModeNone && GetCapture() != this) {
        SetCapture();
        return;
    }
    const int row = HitTest(point);
    // A press becomes a reorder once the pointer leaves the pressed row.
    if (m_bPressPending && row != m_nSourceRow) {
        m_bDragActive = 1;
        m_bRenamePending = 0;
        // The line starts at the source so that the step below can erase it there. Pressing row 2
        // and moving to row 3 draws at 2, erases at 2 and draws at 3.
        m_nTargetRow = m_nSourceRow;
        m_nMode = kModeReorder;
        SetCapture();
        DrawDropLine();
    }
    if (m_bDragActive) {
        if (row != m_nTargetRow) {
            // Must run before m_nTargetRow changes, since the old line is erased by inverting the
            // same place again. Off the rows, the second call draws nothing.
            if (m_nMode == kModeReorder) DrawDropLine();
            m_nTargetRow = row;
            if (m_nMode == kModeReorder) DrawDropLine();
        }
        if (row < 0) ::SetCursor(LoadStandardCursor(IDC_NO));
        else if (m_nMode == kModeReorder) ::SetCursor(LoadStandardCursor(IDC_ARROW));
        else ::SetCursor(LoadCursorResource(kCursorPick));
        m_bPressPending = 0;
    }
    // A mouse move of any kind between press and release cancels the rename.
    m_bRenamePending = 0;
    CListCtrl::OnMouseMove(nFlags, point);
}

void CLayerListCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bDragActive) {
        m_bDragActive = m_bPressPending = m_bRenamePending = 0;
        if (GetCapture() == this) ReleaseCapture();
        // Erases the line while m_nTargetRow still says where it was drawn; the next statement may
        // change it.
        if (m_nMode == kModeReorder && m_nDropLineShown) DrawDropLine();
        if (m_nTargetRow >= GetItemCount()) m_nTargetRow = GetItemCount() - 1;
        if (m_nSourceRow < 0) m_nSourceRow = 0;
        auto* dlg = dynamic_cast<CLayerDlg*>(GetParent());
        // Releasing off the rows (-1) or on the source row changes nothing.
        if (m_nTargetRow != -1 && m_nTargetRow != m_nSourceRow && dlg) {
            const int mode = m_nMode;
            // Cleared before the dialog acts: if it handles messages meanwhile, OnMouseMove would
            // otherwise see a mode without capture and capture the mouse again.
            m_nMode = kModeNone;
            if (mode == kModeReorder) dlg->MoveLayer(m_nSourceRow, m_nTargetRow);
            else if (mode == kModePickMove) dlg->MoveObjectsToLayer(m_nSourceRow, m_nTargetRow);
            else if (mode == kModePickCopy) dlg->CopyObjectsToLayer(m_nSourceRow, m_nTargetRow);
        }
        m_nMode = kModeNone;
        m_nTargetRow = -1;
    } else if (m_bRenamePending) {
        m_bRenamePending = m_bPressPending = m_bDragActive = 0;
        LVHITTESTINFO info;
        info.pt = point;
        SubItemHitTest(&info);
        auto* dlg = dynamic_cast<CLayerDlg*>(GetParent());
        CDrawingDoc* doc = dlg ? dlg->GetDocument() : nullptr;
        CLayer* layer = doc && info.iItem >= 0 ? doc->GetLayerAt(info.iItem) : nullptr;
        int rights = 0;
        // The editor opens only for a layer that allows its name to be changed.
        if (layer && layer->GetAllowedChanges(rights) && (rights & kLayerChangeName)) {
            // Held in a local because pszText points into it until SendMessage returns.
            const CString cell = GetItemText(info.iItem, info.iSubItem);
            NMLVDISPINFO nm{};
            // Built like the notice a list view sends when a label edit begins; the dialog
            // reflects it back to OnChildNotify, which opens the editor.
            nm.hdr = NMHDR{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(LVN_BEGINLABELEDIT)};
            nm.item.mask = LVIF_TEXT;
            nm.item.iItem = info.iItem;
            nm.item.iSubItem = info.iSubItem;
            nm.item.pszText = const_cast<LPTSTR>(cell.c_str());
            nm.item.cchTextMax = static_cast<int>(cell.GetLength());
            dlg->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
        }
    } else {
        m_bPressPending = 0;
    }
    CListCtrl::OnLButtonUp(nFlags, point);
}

LRESULT CLayerListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Enter and Esc in an open name editor end the edit, not the dialog.
    if (message == WM_GETDLGCODE && GetNameEditor())
        return CListCtrl::DefWindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    return CListCtrl::DefWindowProc(message, wParam, lParam);
}

void CLayerListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Ctrl changes just the cursor; OnLButtonUp does not look at the key.
    if (nChar == VK_CONTROL && m_bDragActive && m_nMode == kModeReorder && m_nTargetRow != -1)
        ::SetCursor(LoadCursorResource(kCursorCtrlReorder));
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CLayerListCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_CONTROL && m_bDragActive) {
        if (m_nTargetRow == m_nSourceRow) ::SetCursor(LoadStandardCursor(IDC_NO));
        else if (m_nTargetRow != -1) ::SetCursor(LoadCursorResource(kCursorPick));
    }
    CListCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CLayerListCtrl::OnSize(UINT nType, int cx, int cy) {
    // The client width changes with a scroll bar too: the name column is
    // fitted at the next row drawing.
    m_bRecalcWidth = 1;
    // Forces a drawing, without which DrawItem would not get to fit the name column.
    Invalidate();
    CListCtrl::OnSize(nType, cx, cy);
}

void CLayerListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Taking the focus ends an open name edit before the rows move away from under it.
    SetFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CLayerListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ------------------------------------------------------------ name editing

BOOL CLayerListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NOTIFY && lParam) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        const int code = static_cast<int>(hdr->code);
        if (code == LVN_BEGINLABELEDIT) {
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            OpenNameEditor(info->item.iItem, info->item.iSubItem);
            // A nonzero answer stops the list view from opening its own label editor as well.
            if (pResult) *pResult = 1;
            return TRUE;
        }
        if (code == LVN_ENDLABELEDIT) {
            EndNameEditor(reinterpret_cast<const NMLVDISPINFO*>(lParam));
            // Zero keeps the list view from storing the text itself; the new name goes through the
            // dialog's OnRenameDone.
            if (pResult) *pResult = 0;
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CLayerListCtrl::OpenNameEditor(int row, int column) {
    if (m_pNameEditor && m_pNameEditor->GetSafeHwnd()) m_pNameEditor->DestroyWindow();
    m_pNameEditor.reset();
    CRect rc;
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, rc)) return;
    // The editor gets the bare name, without colour and selection mark.
    auto editor = std::make_unique<CInPlaceEdit>(row, column, GetRowName(row));
    CInPlaceEdit* e = editor.get();
    m_pNameEditor = std::move(editor);
    if (!e->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc, this, kNameEditorId)) {
        m_pNameEditor.reset();
        return;
    }
    // Placing comes before FitToText, which then starts from the final position.
    PlaceLabelEditor(row, column);
    e->FitToText();
}

void CLayerListCtrl::PlaceLabelEditor(int row, int column) {
    // The row is scrolled into view first, because its rectangle is read below.
    if (!m_pNameEditor || !EnsureVisible(row, TRUE) || column >= GetColumnCount()) return;
    const int width = GetColumnWidth(column);
    if (width <= kNarrowestEditableColumn) return;
    int x = 0;
    for (int c = 0; c < column; ++c) x += GetColumnWidth(c);
    CRect row_rc;
    GetItemRect(row, &row_rc, LVIR_BOUNDS);
    CRect client;
    GetClientRect(&client);
    // A cell that sticks out of the client area is scrolled to its left edge. With the row at 0
    // and the column at 200, the list scrolls by 200 and row_rc.left becomes -200, so the cell
    // starts at 0.
    if (row_rc.left + x < client.left || row_rc.left + x + width > client.right) {
        Scroll(CSize(row_rc.left + x, 0));
        row_rc.left -= row_rc.left + x;
    }
    CRect rc(row_rc.left + x + kEditorLeftInset, row_rc.top, row_rc.left + x + width - kEditorRightInset,
             row_rc.bottom);
    rc.right = std::min(rc.right, client.right);
    m_pNameEditor->MoveWindow(&rc);
}

void CLayerListCtrl::EndNameEditor(const NMLVDISPINFO* info) {
    if (!m_pNameEditor) return;
    // A null text means that the edit was cancelled, so nothing is renamed.
    if (info->item.pszText)
        if (auto* dlg = dynamic_cast<CLayerDlg*>(GetParent())) dlg->OnRenameDone(info->item.iItem, info->item.pszText);
    // The editor is inside its own focus handler: its window goes now, the
    // object when the next editor opens or the list goes.
    CInPlaceEdit* e = m_pNameEditor.get();
    if (e->GetSafeHwnd()) e->DestroyWindow();
}

CInPlaceEdit* CLayerListCtrl::GetNameEditor() const {
    // A closed editor's object can outlive its window, so the window decides whether an edit is
    // open.
    return m_pNameEditor && m_pNameEditor->GetSafeHwnd() ? m_pNameEditor.get() : nullptr;
}
