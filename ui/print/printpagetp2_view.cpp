/*
 * Draws the locating and pattern pictures into bitmaps the page owns, writes the thread line, and
 * moves between the host's records and between the edits of the colour table. The record being
 * edited stands in p.curSheet, outside p.lstSheets, and p.nSheetIndex is the place it would have
 * among the others. Switching therefore stores the page, puts the current record back into the
 * list, takes the chosen one out and reloads the page from it. The pattern picture and the thread
 * line follow the same state, m_nPatternMode with m_dColorChangeNo or m_dColorNo.
 */
#include <algorithm>
#include <iterator>
#include <memory>

#include "document/drawingdoc.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "print/printengine.h"
#include "shell/designpicture.h"
#include "shell/exchangeservices.h"
#include "shell/mainframe.h"
#include "ui/print/printpagehost.h"
#include "ui/print/printpagetp2.h"
#include "view/drawingview.h"

namespace {

constexpr const char* kDialogSection = "DIALOG";
constexpr const char* kFolderKey = "CPrintPageTP2_FullPathName";
constexpr const char* kPictureFilter = "(*.*) All Files|*.*||";
constexpr const char* kPictureTitle = "选择定位图片文件";
// A shorter file holds no picture.
constexpr long long kMinPictureBytes = 11;
constexpr int kThreadEntries = 100;

// Gives a view only together with its document, so a caller that tested the view for null may use
// GetDrawingDoc() without a second test.
CDrawingView* ActiveView() {
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    return view && view->GetDrawingDoc() ? view : nullptr;
}

}  // namespace

CRect CPrintPageTP2::PictureArea(CStatic& picture) {
    CRect r;
    picture.GetClientRect(&r);
    // The picture stands inside the sunken edge.
    if (picture.GetStyle() & SS_SUNKEN) r.DeflateRect(1, 1);
    // Moved to the origin, the rectangle serves both as the size of the bitmap and as the drawing
    // area inside it.
    r.OffsetRect(-r.left, -r.top);
    return r;
}

// ---------------------------------------------------------------- pictures

void CPrintPageTP2::RedrawPictures(int flags) {
    if (!GetSafeHwnd()) return;
    if ((flags & 1) && m_stPosImage.GetSafeHwnd()) {
        // The static lets go of the bitmap before it is deleted; otherwise it would go on painting
        // with a dead handle. If anything below fails, the static simply stays empty.
        m_stPosImage.SetBitmap(nullptr);
        m_bmpPosImage.DeleteObject();
        const CRect r = PictureArea(m_stPosImage);
        const int w = r.Width(), h = r.Height();
        // The path comes from designs and files made by others: only a
        // regular file of sensible size is read, and nothing that could
        // block (a FIFO, a device) is opened for reading.
        if (w > 0 && h > 0 && IsSafePictureFile(m_strPosImageFilePath, kMinPictureBytes)) {
            CClientDC screen(this);
            const int type = GetFileTypeFromPath(m_strPosImageFilePath.c_str());
            ExchangeAnswer answer =
                RenderDesignImage(m_strPosImageFilePath, type, w + 1, h + 1, 1, 1, screen.GetBkColor(), -1, 0);
            if (answer.ok && answer.picture) {
                CDC memory;
                if (memory.CreateCompatibleDC(&screen) && m_bmpPosImage.CreateCompatibleBitmap(&screen, w, h)) {
                    // The guard is declared after the memory DC and so ends first, which takes the
                    // bitmap out of the DC before the static receives it.
                    CSelectGuard<CBitmap> into(&memory, &m_bmpPosImage);
                    answer.picture->Draw(&memory, 0, 0, w, h);
                }
            }
        }
        if (m_bmpPosImage.IsValid()) m_stPosImage.SetBitmap(&m_bmpPosImage);
    }
    if ((flags & 2) && m_stPattern.GetSafeHwnd()) {
        m_stPattern.SetBitmap(nullptr);
        m_bmpPattern.DeleteObject();
        CDrawingView* view = ActiveView();
        // Without an active design the old picture is already gone, so the static stays empty
        // instead of showing a closed design.
        if (!view) return;
        const CRect r = PictureArea(m_stPattern);
        CClientDC dc(this);
        // Mode 0 passes the colour number along as well; only mode 1 takes the colour change.
        const int number = RoundHalfAway(m_nPatternMode == 1 ? m_dColorChangeNo : m_dColorNo);
        if (RenderPatternPicture(view, static_cast<PatternMode>(m_nPatternMode), number, r, m_bmpPattern, &dc,
                                 view->GetDrawingDoc()->m_header.m_clrPreviewBack))
            m_stPattern.SetBitmap(&m_bmpPattern);
    }
}

void CPrintPageTP2::UpdateThreadLine(CDrawingView* view) {
    CString text;
    // A null view leaves doc null and the text empty, which clears the line. The same happens with
    // a number outside the slots.
    if (CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr) {
        if (m_nPatternMode == 1) {
            const int n = RoundHalfAway(m_dColorChangeNo);
            // Colour changes index the slots from 0, colours count from 1: change 3 reads
            // slots[3], while colour 3 reads slots[2]. The two range tests differ for the same
            // reason, 0 to 99 here and 1 to 100 below.
            if (n >= 0 && n < kThreadEntries) text = doc->m_threads.slots[n].explain;
        } else if (m_nPatternMode == 2) {
            const int n = RoundHalfAway(m_dColorNo);
            if (n >= 1 && n <= kThreadEntries) text = doc->m_threads.slots[n - 1].explain;
        }
    }
    if (m_stThreadLine.GetSafeHwnd()) m_stThreadLine.SetWindowText(text);
}

void CPrintPageTP2::OnBrowsePicture() {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kPictureFilter, this);
    dlg.m_ofn.lpstrTitle = kPictureTitle;
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    // The dialog structure keeps a bare pointer to this text, so the string has to outlive DoModal
    // and cannot move into the inner block.
    CString folder;
    if (profile.GetProfileStringIfSet(kDialogSection, kFolderKey, folder) && !folder.IsEmpty())
        dlg.m_ofn.lpstrInitialDir = folder;
    if (dlg.DoModal() == IDOK) {
        m_strPosImageFilePath = dlg.GetPathName();
        // Written straight into the control: UpdateData(FALSE) here would overwrite input in other
        // fields that has not been read yet.
        SetDlgItemText(kIdPicturePath, m_strPosImageFilePath);
    }
    CString driveAndFolder;
    SplitFilePath(dlg.GetPathName().c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, &driveAndFolder);
    if (!driveAndFolder.IsEmpty()) profile.WriteProfileText(kDialogSection, kFolderKey, driveAndFolder.c_str());
    RedrawPictures(1);
}

// ---------------------------------------------------------------- records

void CPrintPageTP2::FillRecordList() {
    if (!m_cbRecords.GetSafeHwnd()) return;
    m_cbRecords.ResetContent();
    CPrintPageHost* host = PrintPageHostOf(this);
    if (!host) return;
    CPrintParams& p = host->HostPrintParams();
    const int others = static_cast<int>(p.lstSheets.size());
    // The upper bound is the number of others, not one less, because the current record may stand
    // after the last of them. The loop below relies on the clamp: one of its rounds must skip the
    // iterator, or it would run past the end.
    p.nSheetIndex = std::clamp(p.nSheetIndex, 0, others);
    auto it = p.lstSheets.begin();
    for (int i = 0; i <= others; ++i) {
        CString entry;
        entry.Format("%3d) ", i + 1);
        // The current record gets its number alone. With two others and nSheetIndex 1, row 0 shows
        // the first other, row 1 just "  2) ", and row 2 the second other.
        if (i != p.nSheetIndex) {
            entry += it->tp2_sOrderSampleNum + "," + it->tp2_sMode;
            ++it;
        }
        m_cbRecords.AddString(entry);
    }
    m_cbRecords.SetCurSel(p.nSheetIndex);
}

void CPrintPageTP2::OnSwitchRecord() {
    CPrintPageHost* host = PrintPageHostOf(this);
    const int chosen = m_cbRecords.GetSafeHwnd() ? m_cbRecords.GetCurSel() : -1;
    if (!host || chosen < 0) return;
    CPrintParams& p = host->HostPrintParams();
    const int count = static_cast<int>(p.lstSheets.size());
    p.nSheetIndex = std::clamp(p.nSheetIndex, 0, count);
    if (chosen == p.nSheetIndex) return;
    UpdateData(TRUE);
    // The page has to be stored before the insert, which copies p.curSheet as it is at that
    // moment.
    StoreToRecord();
    // The shown record goes back among the others at its place.
    p.lstSheets.insert(std::next(p.lstSheets.begin(), p.nSheetIndex), p.curSheet);
    // With the current record back in the list, rows of the box and places in the list agree.
    // Example: others A and C, current B at 1, row 2 chosen. The insert gives A, B, C; C becomes
    // current and is erased, leaving A, B with nSheetIndex 2.
    int at = chosen;
    if (at >= static_cast<int>(p.lstSheets.size())) at = static_cast<int>(p.lstSheets.size()) - 1;
    auto entry = std::next(p.lstSheets.begin(), at);
    // The record is taken over before the erase, which ends the life of what entry refers to.
    p.SetCurrentSheet(*entry);
    p.lstSheets.erase(entry);
    p.nSheetIndex = at;
    ShowCurrentRecord();
}

void CPrintPageTP2::ShowCurrentRecord() {
    // The working copy is filled first, since the later calls show what it holds;
    // UpdateData(FALSE) before it would put the previous record's texts back into the edits.
    LoadFromRecord();
    RefreshControls();
    UpdateData(FALSE);
    UpdateControlStates();
}

// ---------------------------------------------------------------- keys

bool CPrintPageTP2::FindChangeEdit(HWND hwnd, int& line, int& column) const {
    // On a match line and column stay at the edit found. On false both have run to their counts
    // and must not be used as indexes.
    for (line = 0; line < kColourRows; ++line)
        for (column = 0; column < kColourColumns; ++column) {
            CWnd* w = GetDlgItem(kChangeIds[line][column]);
            if (w && w->m_hWnd == hwnd) return true;
        }
    return false;
}

BOOL CPrintPageTP2::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN) {
        // Left and right need Ctrl, because without it they move the caret inside the edit. Up and
        // down change the line with or without Ctrl.
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const UINT vk = static_cast<UINT>(pMsg->wParam);
        int dLine = 0, dColumn = 0;
        if (vk == VK_UP) dLine = -1;
        else if (vk == VK_DOWN) dLine = 1;
        else if (vk == VK_LEFT && ctrl) dColumn = -1;
        else if (vk == VK_RIGHT && ctrl) dColumn = 1;
        int line = 0, column = 0;
        if ((dLine || dColumn) && FindChangeEdit(pMsg->hwnd, line, column)) {
            line = (line + dLine + kColourRows) % kColourRows;
            column = (column + dColumn + kColourColumns) % kColourColumns;
            if (CWnd* next = GetDlgItem(kChangeIds[line][column])) next->SetFocus();
            // The key is used up here, so the edit that had the focus does not act on it too.
            return TRUE;
        }
    }
    return CBasePage::PreTranslateMessage(pMsg);
}
