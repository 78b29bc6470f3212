/*
 * Shows the blocks of a design as thumbnails, lets the user reorder them by dragging or by merging
 * equal colours, and then repeats the moves on the document. The list moves its items together
 * with a private copy of the blocks and records each move in m_history; m_nPos tells how many of
 * them are in force. m_map holds block positions, not blocks, and moves leave it alone. ApplyOrder
 * replays the recorded moves on the document and on the dialog's m_pBlocks. Rebuild starts again
 * from m_pBlocks and clears the history, so whoever wants to keep the moves must save and replay
 * them.
 */
#include "ui/threads/colorsortdlg.h"

#include <algorithm>

#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "foundation/renderobjects.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/controls/controls.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "platform/win/windc.h"
#include "ui/controls/clippreview.h"
#include "ui/controls/sizegrip.h"
#include "view/drawingview.h"

namespace {

using namespace ThumbnailListLook;

constexpr UINT kIdList = 1002;
constexpr UINT kIdBackColor = 1018, kIdRedo = 1019, kIdUndo = 1020, kIdMerge = 1021, kIdApply = 1022;
constexpr UINT kIdPathOptimize = 5326;
// The order is shared with m_rcButtons: entry i there is the opening rectangle of button i here.
constexpr UINT kButtonIds[7] = {IDOK, IDCANCEL, kIdBackColor, kIdRedo, kIdUndo, kIdMerge, kIdApply};
constexpr UINT kIdColourSort = 32915;
constexpr UINT kIdObjectSort = 32934;
constexpr UINT kIdNoStitchObject = 6171;
constexpr UINT kIdColourWord = 6172;
constexpr UINT kIdPathOptimizeText = 6173;
constexpr int kReorderStep = 1100;
constexpr int kThumbWidth = 80;
constexpr int kThumbHeight = 60;
constexpr int kColourCount = 100;
// A history entry packs two item positions of 16 bits each, the source below and the target above.
// Moving item 2 to 5 is stored as 5 * 65536 + 2 = 327682.
constexpr int kHalfMask = 0xFFFF;
constexpr int kDragDistance = 3;
constexpr int kMinWidth = 100;
constexpr int kMinHeight = 60;

int Source(int entry) { return entry & kHalfMask; }
// The mask after the shift removes the sign bits that a target of 0x8000 or more would bring
// along.
int Target(int entry) { return (entry >> 16) & kHalfMask; }

// Builds the text under a thumbnail: its running number, then the object type in single-object
// mode, otherwise the colour counted from 1. A star marks an object that is selected or being
// edited.
CString Label(int number, const ColorBlock& block, int mode) {
    CString label;
    label.Format("%d - ", number);
    if (mode == CColorSortDlg::kSingleObjects) {
        CObject* first = block.objects.IsEmpty() ? nullptr : block.objects[0];
        int selected = 0, editing = 0;
        if (first) GetObjectStateFlags(first, selected, editing);
        if (selected || editing) label += "*";
        CString name;
        if (first) label += GetObjectTypeNameString(name, GetObjectType(first));
        return label;
    }
    if (block.colourNumber < 0) return label + LoadResString(kIdNoStitchObject, 0);
    CString index;
    index.Format("%d", block.colourIndex + 1);
    return label + LoadResString(kIdColourWord, 0) + index;
}

}  // namespace

// ---- the thumbnail list ----------------------------------------------------------------

CColorSortDlg* CColorSortListCtrl::Dialog() const { return dynamic_cast<CColorSortDlg*>(GetParent()); }

void CColorSortListCtrl::Rebuild() {
    // All state tied to the old items goes before the early return, so a rebuild that stops there
    // leaves no moves to undo or apply.
    m_nDragItem = -1;
    m_bDragging = 0;
    m_history.clear();
    m_nPos = 0;
    m_map.clear();
    m_pCopy.reset();
    CColorSortDlg* dlg = Dialog();
    CDrawingView* view = GetActiveDrawingView();
    if (!dlg || !dlg->m_pBlocks || dlg->m_pBlocks->IsEmpty() || !view || !view->GetDrawingDoc()) return;
    m_pCopy = std::make_unique<ColorBlockList>();
    // The list reorders this copy only; m_pBlocks keeps its order until ApplyOrder runs.
    m_pCopy->CopyFrom(*dlg->m_pBlocks);
    // The control lets go of the image list before it is deleted, so that it never holds a
    // destroyed handle.
    SetImageList(nullptr, LVSIL_STATE);
    m_states.DeleteImageList();
    if (m_states.Create(kStateBitmap, kStateImageWidth, 1, kStateMask)) SetImageList(&m_states, LVSIL_STATE);
    SetImageList(nullptr, LVSIL_NORMAL);
    m_images.DeleteImageList();
    m_images.Create(kThumbWidth, kThumbHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
    DeleteAllItems();
    CClientDC dc(this);
    std::vector<CString> labels;
    int blockIndex = 0;
    // blockIndex advances for skipped blocks too, so m_map keeps true block positions. If block 1
    // has no thumbnail, the map begins 0, 2.
    for (POSITION p = dlg->m_pBlocks->GetHeadPosition(); p; ++blockIndex) {
        const auto* block = static_cast<const ColorBlock*>(dlg->m_pBlocks->GetNext(p));
        CObList objects;
        for (INT_PTR i = 0; i < block->objects.GetSize(); ++i) objects.AddTail(block->objects[i]);
        CBitmap bitmap;
        if (objects.IsEmpty() || !RenderObjectsToBitmap(objects, bitmap, 0, 0, kThumbWidth, kThumbHeight, &dc, 0, 0,
                                                        nullptr, 1, dlg->m_BackColor, 0, 0, 0, 0))
            continue;
        // Label, image and map entry are added together and only for a rendered block, so index i
        // means the same block in all three.
        labels.push_back(Label(static_cast<int>(labels.size()) + 1, *block, dlg->m_nMode));
        // Black is the mask colour, so black pixels of the thumbnail become transparent.
        m_images.Add(&bitmap, RGB(0, 0, 0));
        m_map.push_back(blockIndex);
    }
    SetImageList(&m_images, LVSIL_NORMAL);
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) InsertThumbnail(i, labels[i], i);
}

void CColorSortListCtrl::InsertThumbnail(int at, const CString& label, int image) {
    InsertItem(at, label, image);
    // State images count from 1; 0 would mean that the item has none.
    SetItemState(at, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
}

// Moves item s so that it ends at position t, in the list and in the block copy. It records
// nothing, which lets undo, redo and replay share it. A negative, out-of-range or unchanged
// position gives 0.
int CColorSortListCtrl::MoveItem(int s, int t) {
    const int n = GetItemCount();
    if (s < 0 || t < 0 || s >= n || t >= n || s == t) return 0;
    LVITEM item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = s;
    GetItem(&item);
    const CString text = GetItemText(s, 0);
    // After the deletion t is already the final position in both directions: moving 0 to 2 in A B
    // C D leaves B C D, and inserting at 2 gives B C A D.
    DeleteItem(s);
    InsertThumbnail(t, text, item.iImage);
    const int count = static_cast<int>(m_map.size());
    if (!m_pCopy || s >= count || t >= count || m_map[s] == m_map[t]) return 1;
    // Both blocks are looked up before the move, because moving one shifts the positions of
    // others.
    ColorBlock* from = m_pCopy->At(m_map[s]);
    ColorBlock* to = m_pCopy->At(m_map[t]);
    if (!from || !to || from->objects.IsEmpty() || to->objects.IsEmpty()) return 1;
    // Moving towards the front puts the block before the target, moving towards the end puts it
    // after, which matches where the item landed.
    m_pCopy->MoveBlock(from, to, m_map[t] < m_map[s] ? 1 : 0);
    return 1;
}

int CColorSortListCtrl::MoveItemAndRecord(int s, int t) {
    if (!MoveItem(s, t)) return 0;
    // A new move discards the undone ones. With three moves recorded and two undone, m_nPos is 1,
    // so the first stays and the new one becomes the second.
    m_history.resize(std::min<std::size_t>(m_history.size(), static_cast<std::size_t>(m_nPos)));
    m_history.push_back(((t & kHalfMask) << 16) | (s & kHalfMask));
    ++m_nPos;
    if (CColorSortDlg* dlg = Dialog()) dlg->UpdateButtons();
    return 1;
}

// The entry stays in the history; only m_nPos moves, so the same step can be undone again.
void CColorSortListCtrl::Redo() {
    if (!CanRedo()) return;
    const int entry = m_history[m_nPos++];
    MoveItem(Source(entry), Target(entry));
}

void CColorSortListCtrl::Undo() {
    if (!CanUndo()) return;
    const int entry = m_history[--m_nPos];
    // Source and target change places: a move from 0 to 2 is undone by one from 2 to 0.
    MoveItem(Target(entry), Source(entry));
}

// Expects the list in the order Rebuild gives it, with m_history and m_nPos already restored.
// Entries from m_nPos on are not replayed but stay available for redo.
void CColorSortListCtrl::ReplayHistory() {
    for (int i = 0; i < m_nPos && i < static_cast<int>(m_history.size()); ++i)
        MoveItem(Source(m_history[i]), Target(m_history[i]));
}

// The colour of the block now shown at the item; -1 when the item has no
// block with objects or no thread colour.
int CColorSortListCtrl::ColourOfItem(int item) const {
    if (!m_pCopy || item < 0 || item >= static_cast<int>(m_map.size())) return -1;
    const ColorBlock* block = m_pCopy->At(m_map[item]);
    if (!block || block->objects.IsEmpty()) return -1;
    return block->colourIndex >= 0 && block->colourIndex < kColourCount ? block->colourIndex : -1;
}

// Looks for a colour that returns after a different one: 1 2 1 can be merged, 1 1 2 cannot. Items
// without a colour are passed over and do not count as different.
int CColorSortListCtrl::CanMergeColours() const {
    if (!m_pCopy || m_pCopy->GetCount() < 2 || GetItemCount() < 2) return 0;
    const int n = GetItemCount();
    for (int i = 0; i < n; ++i) {
        const int c = ColourOfItem(i);
        if (c < 0) continue;
        bool other = false;
        for (int j = i + 1; j < n; ++j) {
            const int d = ColourOfItem(j);
            if (d < 0) continue;
            if (d != c) other = true;
            else if (other) return 1;
        }
    }
    return 0;
}

// Makes one move per pass and then scans again, because the move shifts the items. The colours 1 2
// 1 2 need a single move, item 2 to 1, and become 1 1 2 2. Each move is recorded, so a merge is
// undone step by step.
void CColorSortListCtrl::MergeColours() {
    while (CanMergeColours()) {
        bool moved = false;
        const int n = GetItemCount();
        for (int i = 0; i < n && !moved; ++i) {
            const int c = ColourOfItem(i);
            if (c < 0) continue;
            int insertion = i;
            bool other = false;
            for (int j = i + 1; j < n; ++j) {
                const int d = ColourOfItem(j);
                if (d < 0) continue;
                if (d != c) {
                    other = true;
                } else if (!other) {
                    // Still within the first run of this colour, so the place to insert moves to
                    // its last item.
                    insertion = j;
                } else {
                    if (!MoveItemAndRecord(j, insertion + 1)) return;
                    moved = true;
                    break;
                }
            }
        }
        // Ends the loop if a pass finds nothing to move; otherwise it could repeat forever.
        if (!moved) break;
    }
    if (CColorSortDlg* dlg = Dialog()) dlg->UpdateButtons();
}

// The outline of the dragged thumbnail, inverted so that drawing it again
// at the same place erases it.
void CColorSortListCtrl::DrawDragOutline() {
    CRect icon;
    if (m_nDragItem < 0 || !GetItemRect(m_nDragItem, &icon, LVIR_ICON)) return;
    // The offset from the press point to the thumbnail's corner is kept, so the outline stays
    // under the pointer where it was gripped.
    const CPoint at = m_dragPoint + m_dragOffset;
    CClientDC dc(this);
    CROP2Guard rop(&dc, R2_NOT);
    // The context lives for this one figure: nothing to select back.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(at.x, at.y, at.x + icon.Width(), at.y + icon.Height());
}

void CColorSortListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    CListCtrl::OnLButtonDown(nFlags, point);
    m_nDragItem = HitTest(point);
    m_dragPoint = point;
    m_bDragging = 0;
    CRect icon;
    if (m_nDragItem >= 0 && GetItemRect(m_nDragItem, &icon, LVIR_ICON)) m_dragOffset = icon.TopLeft() - point;
    // With the capture the list still gets mouse moves and the release outside its window.
    if (m_nDragItem >= 0) SetCapture();
}

void CColorSortListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    CListCtrl::OnMouseMove(nFlags, point);
    if (m_nDragItem < 0) return;
    if (!m_bDragging) {
        // Small movements remain a click: a shift of (1, 1) adds up to 2 and is ignored, (2, 1)
        // reaches 3 and starts the drag.
        if (std::abs(point.x - m_dragPoint.x) + std::abs(point.y - m_dragPoint.y) < kDragDistance) return;
        m_bDragging = 1;
    } else {
        // Erases the old outline, which has to happen before m_dragPoint takes the new position.
        DrawDragOutline();
    }
    if (GetCapture() != this) SetCapture();
    m_dragPoint = point;
    DrawDragOutline();
    SetCursor(LoadStandardCursor(IDC_SIZEALL));
}

void CColorSortListCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    CListCtrl::OnLButtonUp(nFlags, point);
    const int dragged = m_nDragItem;
    const int dragging = m_bDragging;
    // The last outline must be erased while m_nDragItem is still set, since DrawDragOutline does
    // nothing without it.
    if (dragging) DrawDragOutline();
    m_nDragItem = -1;
    m_bDragging = 0;
    if (dragged < 0) return;
    ReleaseCapture();
    if (!dragging) return;
    SetCursor(LoadStandardCursor(IDC_ARROW));
    // A drop beside all items gives -1 and a drop on the dragged item gives its own position;
    // MoveItem refuses both, and nothing is recorded.
    MoveItemAndRecord(dragged, HitTest(point));
}

// ---- the dialog --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorSortDlg, CDialog)
ON_BN_CLICKED(kIdBackColor, &CColorSortDlg::OnBackColor)
ON_BN_CLICKED(kIdRedo, &CColorSortDlg::OnRedo)
ON_BN_CLICKED(kIdUndo, &CColorSortDlg::OnUndo)
ON_BN_CLICKED(kIdMerge, &CColorSortDlg::OnMerge)
ON_BN_CLICKED(kIdApply, &CColorSortDlg::OnApply)
ON_BN_CLICKED(kIdPathOptimize, &CColorSortDlg::OnPathOptimize)
END_MESSAGE_MAP()

CColorSortDlg::CColorSortDlg(CProfileAccess& profile, CWnd* pParent) : CDialog(IDD, pParent), m_profile(profile) {
    m_BackColor = static_cast<COLORREF>(m_profile.GetProfileIntText(kSection, kBackColorKey, 0));
}

// Has to be called before the dialog opens, as OnInitDialog fills the list from this copy.
void CColorSortDlg::SetBlocks(const ColorBlockList& blocks) {
    m_pBlocks = std::make_unique<ColorBlockList>();
    m_pBlocks->CopyFrom(blocks);
}

BOOL CColorSortDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_nMode == kSingleObjects) SetWindowText(LoadResString(kIdObjectSort, 1));
    m_list.SubclassDlgItem(kIdList, this);
    m_list.SetBkColor(m_BackColor);
    m_list.SetTextColor(kTextColour);
    m_list.SetTextBkColor(kLabelBackColour);
    if (CWnd* path = GetDlgItem(kIdPathOptimize)) path->ShowWindow(SW_HIDE);
    m_list.Rebuild();
    // These opening rectangles, in client coordinates, are the fixed base from which OnSize
    // computes every later layout.
    GetClientRect(&m_rcClient);
    m_list.GetWindowRect(&m_rcList);
    ScreenToClient(&m_rcList);
    for (int i = 0; i < 7; ++i) {
        if (CWnd* button = GetDlgItem(kButtonIds[i])) {
            button->GetWindowRect(&m_rcButtons[i]);
            ScreenToClient(&m_rcButtons[i]);
        }
    }
    UpdateButtons();
    return TRUE;
}

void CColorSortDlg::UpdateButtons() {
    auto enable = [this](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kIdRedo, m_list.CanRedo());
    enable(kIdUndo, m_list.CanUndo());
    // Apply follows the undo state, because only moves in force can be carried over to the
    // document.
    enable(kIdApply, m_list.CanUndo());
    enable(kIdMerge, m_list.CanMergeColours());
}

// Repeats the moves in force on the document, in the order they were made, and turns them into one
// undo step.
void CColorSortDlg::ApplyOrder() {
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    std::vector<int>& history = m_list.m_history;
    const std::vector<int>& map = m_list.m_map;
    if (!m_pBlocks || m_pBlocks->IsEmpty() || map.empty() || !doc || history.empty() || m_list.m_nPos <= 0) return;
    // Undone moves are dropped, so the loop below sees only those in force.
    history.resize(std::min<std::size_t>(history.size(), static_cast<std::size_t>(m_list.m_nPos)));
    CDrawingView* undoView = doc->GetFirstDrawingView();
    // The number of undo records before the moves; whatever the moves add after it is merged
    // below.
    const int done = undoView ? undoView->Editing().m_nUndoDone : 0;
    doc->SetUndoContext(1, kReorderStep, kIdColourSort);
    doc->SetUndoName(LoadResString(m_nMode == kSingleObjects ? kIdObjectSort : kIdColourSort, 1));
    const int count = static_cast<int>(map.size());
    for (int entry : history) {
        const int s = entry & kHalfMask, t = (entry >> 16) & kHalfMask;
        // Stops instead of skipping, since later positions count on the order that earlier moves
        // produced. The merge and the closing of the undo context below still run.
        if (s == t || s >= count || t >= count) break;
        const int f = map[s], g = map[t];
        ColorBlock* from = m_pBlocks->At(f);
        ColorBlock* to = m_pBlocks->At(g);
        if (f == g || !from || !to || from->objects.IsEmpty() || to->objects.IsEmpty()) break;
        const bool before = g < f;
        // The whole block goes before the target's first object or after its last one, so the
        // target block is never split.
        const int moved = before ? doc->MoveObjectsBefore(from->objects, to->objects[0], 1)
                                 : doc->MoveObjectsAfter(from->objects, to->objects[to->objects.GetSize() - 1], 1);
        if (!moved) break;
        // Keeps m_pBlocks in step with the document, as the next entry's positions refer to the
        // new order.
        m_pBlocks->MoveBlock(from, to, before ? 1 : 0);
    }
    if (undoView) undoView->Editing().MergeUndoRecordsAfter(done);
    doc->SetUndoContext(0, 0, 0);
}

void CColorSortDlg::OnOK() {
    // The dialog closes once this handler returns; ApplyOrder needs only the members of the list,
    // not its window.
    EndDialog(IDOK);
    ApplyOrder();
}

void CColorSortDlg::OnRedo() {
    m_list.Redo();
    UpdateButtons();
}

void CColorSortDlg::OnUndo() {
    m_list.Undo();
    UpdateButtons();
}

void CColorSortDlg::OnMerge() { m_list.MergeColours(); }

void CColorSortDlg::OnApply() {
    ApplyOrder();
    // The design's new order gives the blocks anew: neighbours of one colour
    // join now.
    CDrawingView* view = GetActiveDrawingView();
    if (CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr; doc && m_pBlocks) {
        if (m_nMode == kSingleObjects) doc->BuildSingleObjectBlocks(*m_pBlocks);
        else doc->BuildColorBlocks(*m_pBlocks);
    }
    // Clears the history as well, so applied moves cannot be applied twice and Undo and Apply are
    // disabled until the next move.
    m_list.Rebuild();
    UpdateButtons();
}

void CColorSortDlg::OnBackColor() {
    CColorDialog dlg(m_BackColor, CC_RGBINIT | CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK) return;
    m_BackColor = dlg.GetColor();
    m_list.SetBkColor(m_BackColor);
    // Copied by value because Rebuild clears the history. The rebuild is needed since the
    // background is part of each thumbnail bitmap; the replay then brings back the user's order.
    const std::vector<int> history = m_list.m_history;
    const int pos = m_list.m_nPos;
    m_list.Rebuild();
    m_list.m_history = history;
    m_list.m_nPos = pos;
    m_list.ReplayHistory();
    m_list.Invalidate();
    m_profile.WriteProfileIntText(kSection, kBackColorKey, static_cast<int>(m_BackColor));
    UpdateButtons();
}

void CColorSortDlg::OnPathOptimize() { AfxMessageBox(LoadResString(kIdPathOptimizeText, 0)); }

void CColorSortDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // The first size message only sets the flag; nothing is laid out for it.
    if (!m_bLaidOut) {
        m_bLaidOut = 1;
        return;
    }
    if (!m_list.GetSafeHwnd() || m_rcClient.IsRectEmpty()) return;
    // The list keeps its distances to the four edges, the buttons theirs to
    // the right edge.
    const int dx = cx - m_rcClient.Width();
    const int dy = cy - m_rcClient.Height();
    // Computed from the opening rectangles, so repeated resizing adds up no error. If the client
    // area grows from 400 to 460, dx is 60: the list gets 60 wider and the buttons move 60 to the
    // right.
    m_list.MoveWindow(m_rcList.left, m_rcList.top, m_rcList.Width() + dx, m_rcList.Height() + dy);
    for (int i = 0; i < 7; ++i) {
        if (CWnd* button = GetDlgItem(kButtonIds[i]))
            button->MoveWindow(m_rcButtons[i].left + dx, m_rcButtons[i].top, m_rcButtons[i].Width(),
                               m_rcButtons[i].Height());
    }
    // Both the old and the new place of the grip are repainted, or the old one would remain
    // visible.
    InvalidateRect(&m_rcGrip);
    m_rcGrip = GripRect(cx, cy);
    InvalidateRect(&m_rcGrip);
}

CRect CColorSortDlg::GripRect(int cx, int cy) { return SizeGripRect(cx, cy); }

void CColorSortDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_rcGrip = GripRect(client.Width(), client.Height());
    DrawSizeGrip(dc, m_rcGrip);
}

void CColorSortDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CDialog::OnGetMinMaxInfo(lpMMI);
    // Before OnInitDialog has measured the client area there is no base, so the default limits
    // stay.
    if (m_rcClient.IsRectEmpty()) return;
    // Half the opening size, but not less than the fixed minimum: an opening area of 500 by 100
    // gives 250 by 60.
    lpMMI->ptMinTrackSize.x = std::max(m_rcClient.Width() / 2, kMinWidth);
    lpMMI->ptMinTrackSize.y = std::max(m_rcClient.Height() / 2, kMinHeight);
}
