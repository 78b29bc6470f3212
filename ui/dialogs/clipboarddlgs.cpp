/*
 * Lets the user look through, edit, rename, copy and delete the items of a pattern or motif list.
 * Edits go straight into the list's own items while the user types; a copy made in the constructor
 * lets Cancel bring the old items back. The list view passes clicks and the Delete key to
 * CClipListDlg, which keeps the selection as an index and refreshes edits and preview from it.
 * CPatternDlg and CMotifDlg supply what depends on the item type: labels, storing, scaling and
 * reference points. m_bFilling and m_bReady hold back change messages that the code itself causes.
 */
#include "view/commands/commandgroups.h"
#include "ui/dialogs/clipboarddlgs.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "library/motif.h"
#include "library/tilelayout.h"
#include "objects/fillpatterns.h"
#include "foundation/objectlist.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/menu.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "ui/controls/clippreview.h"
#include "ui/controls/controlpicture.h"
#include "ui/dialogs/reflinedlg.h"
#include "view/drawingview.h"

namespace {

using namespace ThumbnailListLook;

constexpr UINT kIdStitchCountWord = 3926;  // "针数"
constexpr int kStateUnchosen = 1;
constexpr int kStateChosen = 2;
constexpr COLORREF kBlankPreview = RGB(255, 255, 255);
constexpr COLORREF kThumbnailMask = RGB(0, 0, 0);
constexpr double kMinLengthMM = 0.1;
// The edits step by 1 / divisor, so one notch is 0.1 mm.
constexpr double kSpinDivisor = 10.0;
constexpr int kReferenceSpinMax = 10000;
// The opening record when no item is selected: sizes and spacings of 2.
constexpr double kNoItemSize = 2.0;

// The six value ids stand in the order of ValueField: width, height, row spacing, row offset,
// column spacing, column offset. Zeros fill the reference slots that a pattern, with one point of
// two coordinates, does not use. The last three ids are repeated in the message map of CPatternDlg
// and must change together with it.
const ClipDlgIds kPatternIds = {131,  1074, 1032, {1076, 1077, 1080, 1081, 1082, 1083},
                                {1078, 1079, 0, 0}, {1086, 1087, 0, 0}, 2, 1017, 1019, 0,
                                335, 3560, 3561, 3562};
// A motif has two reference points, so all four reference and spin slots are used. The menu ids at
// the end match the message map of CMotifDlg.
const ClipDlgIds kMotifIds = {180,  1000, 1003, {1004, 1005, 1006, 1007, 1008, 1009},
                              {1010, 1014, 1011, 1016}, {1012, 1015, 1013, 1017}, 4, 1002, 1001, 1283,
                              336, 3563, 3564, 3565};

// The fills and tools see the main frame's current items again: the list
// may be the frame's own, whose items a deletion or Cancel replaced.
void PublishFrameClips() {
    if (const CMainFrame* frame = GetMainFrame()) frame->PublishCurrentClips();
}

// Turns a list position into the row number the list view uses. A null position, or one that is
// not in the list, gives -1.
int IndexOf(const CObList& list, POSITION pos) {
    int i = 0;
    for (POSITION p = list.GetHeadPosition(); p; ++i) {
        if (p == pos) return i;
        list.GetNext(p);
    }
    return -1;
}

// Tile values are held in design units; this gives the millimetres shown in the edits. The field
// order must stay the same as in ValueField, and which must be 0 to 5.
double ValueFieldMM(const PatternTileParams& t, int which) {
    const double fields[] = {t.width, t.height, t.rowSpacing, t.rowOffset, t.columnSpacing, t.columnOffset};
    return fields[which] * g_dDesignUnitMM;
}

// The pointer leads into the caller's record, so writing through it changes that record only;
// StoreTile brings it into the item.
double* ValueField(PatternTileParams& t, int which) {
    double* fields[] = {&t.width, &t.height, &t.rowSpacing, &t.rowOffset, &t.columnSpacing, &t.columnOffset};
    return fields[which];
}

}  // namespace

// ---------------------------------------------------------------- the list view

CClipListDlg* CClipListView::Dialog() const { return dynamic_cast<CClipListDlg*>(GetParent()); }

// Delete goes to the dialog only when a row is selected and the parent is a CClipListDlg;
// otherwise the key keeps its usual meaning.
void CClipListView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_DELETE && GetNextItem(-1, LVNI_SELECTED) >= 0) {
        if (CClipListDlg* dlg = Dialog()) {
            dlg->DeleteSelected();
            return;
        }
    }
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CClipListView::OnLButtonDown(UINT nFlags, CPoint point) {
    // The control handles the click first, since that moves the focus to the row read next.
    CListCtrl::OnLButtonDown(nFlags, point);
    const int row = GetNextItem(-1, LVNI_FOCUSED);
    if (CClipListDlg* dlg = Dialog(); dlg && row >= 0) dlg->ChooseRow(row);
}

void CClipListView::OnRButtonDown(UINT nFlags, CPoint point) {
    CListCtrl::OnRButtonDown(nFlags, point);
    CClipListDlg* dlg = Dialog();
    if (!dlg) return;
    // A click beside the items gives -1: the selection stays and the menu opens with Delete and
    // Copy greyed.
    const int row = HitTest(point);
    if (row >= 0) dlg->ChooseRow(row);
    CPoint screen = point;
    ClientToScreen(&screen);
    dlg->ShowContextMenu(screen, row >= 0);
}

// ---------------------------------------------------------------- the dialog

CClipListDlg::CClipListDlg(const ClipDlgIds& ids, CWnd* parent, CObList& list, POSITION* current,
                           COLORREF* background)
    : CBaseDialog(ids.idd, parent), m_ids(ids), m_list(list), m_pCurrent(current), m_pBackground(background) {
    // With a list but no current item the first one is taken, and the caller's position is set at
    // once, before the dialog is shown.
    if (m_pCurrent && !*m_pCurrent && !m_list.IsEmpty()) *m_pCurrent = m_list.GetHeadPosition();
    // Taken before any edit can reach the items, as OnCancel restores from it.
    CopyObjectList(m_backup, m_list);
    // Kept as an index, because Cancel refills the list and a POSITION from before would no longer
    // be valid.
    m_nSelected = m_pCurrent ? IndexOf(m_list, *m_pCurrent) : -1;
    m_nOpening = m_nSelected;
    // These sizes give the proportion that OnSizeChanged keeps. The equal defaults stand for 1 to
    // 1 until a selected item's own values replace them.
    m_opening.width = m_opening.height = m_opening.rowSpacing = m_opening.columnSpacing = kNoItemSize;
    if (CObject* item = SelectedItem()) CopyTileParams(item, m_opening, 1.0);
}

// Only the backup copies belong to the dialog; the list and its items stay with the caller.
CClipListDlg::~CClipListDlg() { DeleteAllObjects(m_backup); }

BOOL CClipListDlg::OnInitDialog() {
    // Despite its name, 0 is the state in which the code fills the edits: OnCommand then ignores
    // their EN_CHANGE messages.
    m_bFilling = 0;
    CBaseDialog::OnInitDialog();
    for (int i = 0; i < kValueEdits; ++i) {
        ReplaceDlgItemWithEdit(this, m_ids.values[i], m_values[i]);
        m_values[i].SetSpinDivisor(kSpinDivisor);
        // Sizes and spacings below 0.1 mm are refused; offsets take any number.
        const bool length = i != kRowOffset && i != kColumnOffset;
        if (length) m_values[i].SetLimits(kMinLengthMM, CDDEdit::kDefaultMaximum, CDDEdit::kDecimals, TRUE, FALSE);
    }
    for (int i = 0; i < m_ids.referenceCount; ++i) {
        m_references[i].SubclassDlgItem(m_ids.references[i], this);
        // A reference edit works without its spin: buddy and range are set only when the template
        // has the control.
        if (m_spins[i].SubclassDlgItem(m_ids.spins[i], this)) {
            m_spins[i].SetBuddy(&m_references[i]);
            m_spins[i].SetRange32(0, kReferenceSpinMax);
        }
    }
    m_listView.SubclassDlgItem(m_ids.list, this);
    // The background pointer is used unchecked here and in the drawing, so a subclass must pass a
    // valid one; the pointer to the current item may be null.
    m_listView.SetBkColor(*m_pBackground);
    m_listView.SetTextColor(kTextColour);
    m_listView.SetTextBkColor(kLabelBackColour);
    FillList();
    if (CWnd* button = GetDlgItem(int(m_ids.deleteButton))) button->EnableWindow(m_list.IsEmpty() ? FALSE : TRUE);
    if (m_list.IsEmpty() || m_nSelected < 0) BlankPreview();
    else ShowItem(m_nSelected);
    if (CWnd* layout = GetDlgItem(int(m_ids.layoutButton))) layout->EnableWindow(FALSE);
    // From here on changes count as the user's: m_bFilling opens OnCommand, m_bReady opens
    // OnSizeChanged.
    m_bFilling = 1;
    m_bReady = 1;
    return TRUE;
}

// Looked up anew on each call, so no stale pointer survives a deletion. Gives null for -1 and for
// an index past the end.
CObject* CClipListDlg::SelectedItem() const {
    POSITION pos = m_nSelected >= 0 ? m_list.FindIndex(m_nSelected) : nullptr;
    return pos ? m_list.GetAt(pos) : nullptr;
}

// Rebuilds all rows, keeping one rule: row number, image number and place in the list are the
// same. RefreshRow and ChooseRow depend on it.
void CClipListDlg::FillList() {
    if (!m_listView.GetSafeHwnd()) return;
    CWaitCursor wait;
    // The control lets go of each image list before it is deleted, so it never draws with a
    // destroyed handle.
    m_listView.SetImageList(nullptr, LVSIL_STATE);
    m_states.DeleteImageList();
    if (m_states.Create(kStateBitmap, kStateImageWidth, 1, kStateMask)) m_listView.SetImageList(&m_states, LVSIL_STATE);
    m_listView.SetImageList(nullptr, LVSIL_NORMAL);
    m_thumbnails.DeleteImageList();
    m_thumbnails.Create(kClipThumbWidth, kClipThumbHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
    m_listView.DeleteAllItems();
    const int count = int(m_list.GetCount());
    // An index past the end moves to the last row; an empty list gives -1, which means no
    // selection.
    if (m_nSelected >= count) m_nSelected = count - 1;
    CClientDC dc(this);
    for (POSITION p = m_list.GetHeadPosition(); p;) {
        CBitmap thumbnail;
        RenderClipThumbnail(&dc, thumbnail, m_list.GetNext(p), *m_pBackground);
        m_thumbnails.Add(&thumbnail, kThumbnailMask);
    }
    m_listView.SetImageList(&m_thumbnails, LVSIL_NORMAL);
    int i = 0;
    for (POSITION p = m_list.GetHeadPosition(); p; ++i) {
        m_listView.InsertItem(i, ItemLabel(m_list.GetNext(p)), i);
        m_listView.SetItemState(i, INDEXTOSTATEIMAGEMASK(kStateUnchosen), LVIS_STATEIMAGEMASK);
    }
    // This raises LVN_ITEMCHANGED, but ChooseRow returns at once because the row already is
    // m_nSelected.
    if (m_nSelected >= 0)
        m_listView.SetItemState(m_nSelected, INDEXTOSTATEIMAGEMASK(kStateChosen) | LVIS_SELECTED | LVIS_FOCUSED,
                                LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED);
}

void CClipListDlg::EnableValues(BOOL enable) {
    for (CDDEdit& edit : m_values)
        if (edit.GetSafeHwnd()) edit.EnableWindow(enable);
    for (int i = 0; i < m_ids.referenceCount; ++i)
        if (m_references[i].GetSafeHwnd()) m_references[i].EnableWindow(enable);
}

// The state for no selected item: a white preview, and edits disabled because there is nothing to
// store their values in.
void CClipListDlg::BlankPreview() {
    PaintControlPicture(GetDlgItem(int(m_ids.preview)), m_preview,
                        [](CDC& dc, int w, int h) { dc.FillSolidRect(0, 0, w, h, kBlankPreview); });
    EnableValues(FALSE);
}

// Draws from the values stored in the item and not from the edits, so changes must be stored or
// scaled in before this is called.
void CClipListDlg::DrawPreview() {
    CObject* item = SelectedItem();
    PatternTileParams tile;
    if (!item || !CopyTileParams(item, tile, 1.0)) return;
    m_dScale = ClipPreviewScale(tile);
    DrawTilePreview(item, m_dScale, GetDlgItem(int(m_ids.preview)), m_preview);
}

// Fills the edits from the given row, but DrawPreview draws m_nSelected, so callers set that to
// the same row first.
void CClipListDlg::ShowItem(int row) {
    POSITION pos = row >= 0 ? m_list.FindIndex(row) : nullptr;
    PatternTileParams tile;
    if (!pos || !CopyTileParams(m_list.GetAt(pos), tile, 1.0)) return;
    // The old state is put back at the end instead of a plain 1, since OnInitDialog calls this
    // while messages must stay blocked. Without the block, each SetWindowText would write the
    // formatted text back into the item.
    const int filling = m_bFilling;
    m_bFilling = 0;
    EnableValues(TRUE);
    for (int i = 0; i < kValueEdits; ++i)
        if (m_values[i].GetSafeHwnd()) m_values[i].SetWindowText(FormatMillimetres(ValueFieldMM(tile, i)));
    for (int i = 0; i < m_ids.referenceCount; ++i) {
        if (!m_references[i].GetSafeHwnd()) continue;
        CString text;
        text.Format("%d", *ReferenceField(tile, i));
        m_references[i].SetWindowText(text);
    }
    m_bFilling = filling;
    DrawPreview();
}

void CClipListDlg::ChooseRow(int row) {
    if (row < 0 || row >= int(m_list.GetCount()) || row == m_nSelected) return;
    const int old = m_nSelected;
    // Set before the row's state changes: selecting it raises LVN_ITEMCHANGED, which calls this
    // method again, and the test above then ends that call.
    m_nSelected = row;
    if (old >= 0) m_listView.SetItemState(old, INDEXTOSTATEIMAGEMASK(kStateUnchosen), LVIS_STATEIMAGEMASK);
    m_listView.SetItemState(row, INDEXTOSTATEIMAGEMASK(kStateChosen) | LVIS_SELECTED | LVIS_FOCUSED,
                            LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED);
    ShowItem(row);
}

// Redraws one row in place, which spares the full FillList after a size change. The image number
// is the row number.
void CClipListDlg::RefreshRow(int row) {
    POSITION pos = row >= 0 ? m_list.FindIndex(row) : nullptr;
    if (!pos) return;
    CObject* item = m_list.GetAt(pos);
    CClientDC dc(this);
    CBitmap thumbnail;
    RenderClipThumbnail(&dc, thumbnail, item, *m_pBackground);
    m_thumbnails.Replace(row, &thumbnail, nullptr);
    m_listView.SetItemText(row, 0, ItemLabel(item));
    m_listView.Invalidate();
}

// A new width or height scales the item itself, not just a stored number. Tile sizes are in design
// units and the typed value in millimetres, hence the conversions.
void CClipListDlg::OnSizeChanged(int which) {
    CObject* item = SelectedItem();
    PatternTileParams tile;
    // m_bReady is 0 while the other edit is being updated below; without this test the two edits
    // would keep triggering each other.
    if (!m_bReady || !item || !CopyTileParams(item, tile, 1.0)) return;
    const double value = std::strtod(m_values[which].GetWindowText().c_str(), nullptr);
    // Text that is no number reads as 0 and is dropped here with all sizes below 0.1 mm, so a
    // half-typed "0." does not shrink the item.
    if (!std::isfinite(value) || value < kMinLengthMM) return;
    const int other = which == kWidth ? kHeight : kWidth;
    const double size = *ValueField(tile, which), otherSize = *ValueField(tile, other);
    const double openingSize = *ValueField(m_opening, which), openingOther = *ValueField(m_opening, other);
    double factor = 1.0, otherFactor = 1.0;
    // Without the kept ratio only the typed side changes: 20 mm changed to 30 gives a factor of
    // 1.5 and the other side keeps 1.0. A size of zero cannot be scaled and leaves the factor at
    // 1.0.
    if (!m_bKeepRatio) {
        if (size > 0.0) factor = value / (size * g_dDesignUnitMM);
    } else if (size > 0.0 && otherSize > 0.0 && openingSize > 0.0) {
        // The other side follows the proportion in m_opening. With 20 by 10 there, a typed width
        // of 30 asks for 30 / 20 * 10 = 15 mm; a present height of 10 mm then gets the factor 1.5.
        factor = value / (size * g_dDesignUnitMM);
        otherFactor = value / openingSize * openingOther / (otherSize * g_dDesignUnitMM);
    }
    ScaleItem(item, which == kWidth ? factor : otherFactor, which == kWidth ? otherFactor : factor);
    // Read back after scaling, because the item may not have followed: a bitmap pattern keeps its
    // size, and the other edit then shows that.
    CopyTileParams(item, tile, 1.0);
    m_bReady = 0;
    m_values[other].SetValue(*ValueField(tile, other) * g_dDesignUnitMM);
    m_bReady = 1;
    RefreshRow(m_nSelected);
    DrawPreview();
}

// Width and height need the item scaled; spacings and offsets are plain numbers in the tile record
// and are just stored.
void CClipListDlg::OnValueChanged(int which) {
    if (which == kWidth || which == kHeight) {
        OnSizeChanged(which);
        return;
    }
    CObject* item = SelectedItem();
    PatternTileParams tile;
    if (!item || !CopyTileParams(item, tile, 1.0)) return;
    const double value = std::strtod(m_values[which].GetWindowText().c_str(), nullptr);
    if (!std::isfinite(value)) return;
    const bool spacing = which == kRowSpacing || which == kColumnSpacing;
    // Spacings below 0.1 mm are ignored while typing, so on the way to "0.5" the "0" and "0."
    // change nothing. Offsets may be zero or negative.
    if (spacing && value < kMinLengthMM) return;
    *ValueField(tile, which) = value / g_dDesignUnitMM;
    StoreTile(item, tile);
    DrawPreview();
}

// Reference coordinates are whole design units and are stored without conversion. An empty edit
// counts as 0.
void CClipListDlg::OnReferenceChanged(int which) {
    CObject* item = SelectedItem();
    PatternTileParams tile;
    if (!item || !CopyTileParams(item, tile, 1.0)) return;
    *ReferenceField(tile, which) = std::atoi(m_references[which].GetWindowText().c_str());
    StoreTile(item, tile);
    DrawPreview();
}

void CClipListDlg::DeleteSelected() {
    // The row selected in the list view wins over the remembered one when the two differ.
    const int row = m_listView.GetSafeHwnd() ? m_listView.GetNextItem(-1, LVNI_SELECTED) : m_nSelected;
    if (row >= 0 && row < int(m_list.GetCount())) m_nSelected = row;
    if (m_nSelected < 0) return;
    POSITION pos = m_list.FindIndex(m_nSelected);
    if (!pos) return;
    // The list holds bare pointers and RemoveAt does not delete the object, so that is done here
    // first.
    delete m_list.GetAt(pos);
    m_list.RemoveAt(pos);
    // The index stays, so the next item moves into it. Deleting the last of three rows (index 2)
    // goes to row 0 instead, and an emptied list gives -1.
    if (m_list.IsEmpty()) m_nSelected = -1;
    else if (m_nSelected >= int(m_list.GetCount())) m_nSelected = 0;
    // The caller's current item may have been the deleted one.
    if (m_pCurrent) *m_pCurrent = m_nSelected >= 0 ? m_list.FindIndex(m_nSelected) : nullptr;
    PublishFrameClips();
    // All rows after the deleted one have moved up, so the rows and their images are built again.
    FillList();
    if (m_nSelected >= 0) {
        ShowItem(m_nSelected);
        m_listView.SetFocus();
    } else {
        BlankPreview();
        if (CWnd* button = GetDlgItem(int(m_ids.deleteButton))) button->EnableWindow(FALSE);
    }
}

void CClipListDlg::ShowContextMenu(CPoint screen, bool hit) {
    // Copying needs the active drawing view, so without one no menu appears at all.
    if (!GetActiveDrawingView()) return;
    CMenu menu;
    if (!menu.LoadMenu(m_ids.menu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (!hit) {
        popup->EnableMenuItem(m_ids.menuDelete, MF_BYCOMMAND | MF_GRAYED);
        popup->EnableMenuItem(m_ids.menuCopy, MF_BYCOMMAND | MF_GRAYED);
    }
    // The dialog owns the menu, so the chosen command arrives as WM_COMMAND and reaches the
    // message map of CPatternDlg or CMotifDlg.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// Puts clones of the item's objects on the clipboard, moved to the middle of what the active view
// shows. Items without objects, such as bitmap patterns, copy nothing.
void CClipListDlg::CopySelectedToClipboard() {
    CDrawingView* view = GetActiveDrawingView();
    CMainFrame* frame = GetMainFrame();
    CObject* item = SelectedItem();
    const CObList* objects = item ? CopyableObjects(item) : nullptr;
    if (!view || !frame || !objects || objects->IsEmpty()) return;
    CRect visible;
    view->GetClientRect(&visible);
    view->Viewport().DeviceRectToDesign(visible);
    RECT box = {0, 0, 0, 0};
    for (POSITION p = objects->GetHeadPosition(); p;) {
        RECT r;
        if (GetObjectRect(objects->GetNext(p), r)) UnionBoundsRect(box, r);
    }
    // The shift brings centre onto centre: a visible range of 0 to 1000 and a box from 100 to 300
    // give 500 - 200 = 300.
    const int dx = (visible.left + visible.right) / 2 - (box.left + box.right) / 2;
    const int dy = (visible.top + visible.bottom) / 2 - (box.top + box.bottom) / 2;
    // The frame's clip list only carries the clones to the copy command. It is cleared before, so
    // nothing older is copied along, and again afterwards.
    frame->ClearClipObjects();
    for (POSITION p = objects->GetHeadPosition(); p;) {
        if (CObject* clone = CloneObject(objects->GetNext(p))) {
            OffsetObject(clone, dx, dy);
            frame->m_clipObjects.AddTail(clone);
        }
    }
    view->CommandGroups().Clipboard().CopyClipListToClipboard();
    frame->ClearClipObjects();
}

// The colour is written through the pointer the subclass passed, and OnCancel does not take it
// back. The thumbnails are drawn on this colour, so all of them are made again.
void CClipListDlg::ChooseBackground() {
    CColorDialog dlg(*m_pBackground, CC_FULLOPEN | CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK) return;
    *m_pBackground = dlg.GetColor();
    m_listView.SetBkColor(*m_pBackground);
    FillList();
    m_listView.Invalidate();
}

void CClipListDlg::InputReferenceLine() {
    auto* motif = dynamic_cast<CMotif*>(SelectedItem());
    // Needs a motif and all four coordinates; the pattern dialog, with two, ends here.
    if (!motif || m_ids.referenceCount < 4) return;
    UpdateData(TRUE);
    CRefLineDlg dlg(this);
    // Only lent to the line dialog while it runs; the objects stay with the motif.
    dlg.m_pObjects = &motif->m_objects;
    dlg.m_bPointsGiven = 1;
    int values[4];
    for (int i = 0; i < 4; ++i) values[i] = std::atoi(m_references[i].GetWindowText().c_str());
    // The edits hold P1 x, P1 y, P2 x, P2 y.
    dlg.m_dP1X = values[0] * g_dDesignUnitMM;
    dlg.m_dP1Y = values[1] * g_dDesignUnitMM;
    dlg.m_dP2X = values[2] * g_dDesignUnitMM;
    dlg.m_dP2Y = values[3] * g_dDesignUnitMM;
    if (dlg.DoModal() != IDOK) return;
    const double answers[4] = {dlg.m_dP1X, dlg.m_dP1Y, dlg.m_dP2X, dlg.m_dP2Y};
    // Setting the texts raises EN_CHANGE, and OnReferenceChanged then stores each coordinate and
    // redraws, so nothing is stored here.
    for (int i = 0; i < 4; ++i) {
        CString text;
        text.Format("%d", RoundToNearest(answers[i]));
        m_references[i].SetWindowText(text);
    }
}

BOOL CClipListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // BN_CLICKED is 0, the code that menu commands carry too. Ids not matched below go on to the
    // base class and so to the message maps.
    if (code == BN_CLICKED) {
        if (id == m_ids.deleteButton) {
            DeleteSelected();
            return TRUE;
        }
        if (id == kColourButton) {
            ChooseBackground();
            return TRUE;
        }
        // An id of 0 means that the dialog has no such button.
        if (m_ids.inputButton && id == m_ids.inputButton) {
            InputReferenceLine();
            return TRUE;
        }
        if (id == kKeepRatioCheck) {
            if (CButton* check = static_cast<CButton*>(GetDlgItem(int(kKeepRatioCheck))))
                m_bKeepRatio = check->GetCheck() == BST_CHECKED ? 1 : 0;
            return TRUE;
        }
    }
    // Typing and spins arrive here; m_bFilling keeps out texts set by ShowItem. The message still
    // goes on to the base class afterwards.
    if (code == EN_CHANGE && m_bFilling && !m_list.IsEmpty() && SelectedItem()) {
        for (int i = 0; i < kValueEdits; ++i)
            if (id == m_ids.values[i]) OnValueChanged(i);
        for (int i = 0; i < m_ids.referenceCount; ++i)
            if (id == m_ids.references[i]) OnReferenceChanged(i);
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

BOOL CClipListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const int code = hdr ? static_cast<int>(hdr->code) : 0;
    if (hdr && hdr->idFrom == m_ids.list && code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only a row that becomes selected counts, which also covers the arrow keys. The row
        // losing its selection sends a message of its own and is skipped.
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) ChooseRow(change->iItem);
        return CBaseDialog::OnNotify(wParam, lParam, pResult);
    }
    if (!hdr || hdr->idFrom != m_ids.list || (code != LVN_BEGINLABELEDIT && code != LVN_ENDLABELEDIT))
        return CBaseDialog::OnNotify(wParam, lParam, pResult);
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    const int row = info->item.iItem;
    POSITION pos = row >= 0 ? m_list.FindIndex(row) : nullptr;
    CObject* item = pos ? m_list.GetAt(pos) : nullptr;
    if (pResult) *pResult = 0;
    if (!item) {
        if (pResult) *pResult = 1;  // nothing to rename
        return TRUE;
    }
    if (code == LVN_BEGINLABELEDIT) {
        // This is the inner call, raised by EditLabel below. Its result stays 0, which lets that
        // editor open.
        if (m_bStartingEdit) return TRUE;
        // The editor takes the row's text: the name alone while it starts.
        m_bStartingEdit = 1;
        // A motif's row shows its name and its stitch count, but only the name may be edited. The
        // editor the control was about to open would hold the full label, so it is refused and a
        // second one is started on the shorter text.
        m_listView.SetItemText(row, 0, ItemName(item));
        m_listView.EditLabel(row);
        m_bStartingEdit = 0;
        if (pResult) *pResult = 1;  // the editor above is the one in use
        return TRUE;
    }
    // The text is null when the user gives up the edit: the name then stays, and the line below
    // still brings the full label back. The result of 0 keeps the control from putting in the
    // typed text itself.
    if (info->item.pszText) SetItemName(item, CString(info->item.pszText));
    m_listView.SetItemText(row, 0, ItemLabel(item));
    Invalidate();
    return TRUE;
}

// The items already hold every change, so OK only has to record which one is selected; null means
// none.
void CClipListDlg::OnDataAccepted() {
    m_posResult = m_nSelected >= 0 ? m_list.FindIndex(m_nSelected) : nullptr;
}

void CClipListDlg::OnCancel() {
    // Disarmed first, so that an edit losing the focus while the dialog closes does not complain
    // about its value.
    for (CDDEdit& edit : m_values) edit.m_bCheckArmed = 0;
    CBaseDialog::OnCancel();
    // Undoes edits, renames and deletions together. The items are copies again, so the caller's
    // position is found anew from the opening index, and only then are the frame's clips
    // published.
    CopyObjectList(m_list, m_backup);
    if (m_pCurrent) *m_pCurrent = m_nOpening >= 0 ? m_list.FindIndex(m_nOpening) : nullptr;
    PublishFrameClips();
}

// ---------------------------------------------------------------- the pattern clipboard

BEGIN_MESSAGE_MAP(CPatternDlg, CClipListDlg)
    ON_COMMAND(3560, &CPatternDlg::OnMenuDelete)
    ON_COMMAND(3561, &CPatternDlg::OnMenuCopy)
    ON_COMMAND(3562, &CPatternDlg::OnMenuColour)
END_MESSAGE_MAP()

CPatternDlg::CPatternDlg(CWnd* parent, CObList& patterns, POSITION* current)
    : CClipListDlg(kPatternIds, parent, patterns, current, &m_PatternClpBackColor) {}

// A pattern's label is its name alone, so ItemName can use it as it is. An item without tile
// values gives an empty text.
CString CPatternDlg::ItemLabel(const CObject* item) const {
    PatternTileParams tile;
    return CopyTileParams(item, tile, 1.0) ? tile.name : CString();
}

CString CPatternDlg::ItemName(const CObject* item) const { return ItemLabel(item); }

// The name is part of the tile record, so the record is read, changed and stored whole to keep its
// other values.
void CPatternDlg::SetItemName(CObject* item, const CString& name) const {
    PatternTileParams tile;
    if (!CopyTileParams(item, tile, 1.0)) return;
    tile.name = name;
    StoreTile(item, tile);
}

// The record is replaced as a whole, so tile must come from CopyTileParams on the same item with
// only the wanted fields changed.
void CPatternDlg::StoreTile(CObject* item, const PatternTileParams& tile) const {
    if (auto* vector = dynamic_cast<CVectorPattern*>(item)) vector->m_params = tile;
    else if (auto* bitmap = dynamic_cast<CBitmapPattern*>(item)) bitmap->m_params = tile;
}

void CPatternDlg::ScaleItem(CObject* item, double sx, double sy) const {
    // A bitmap pattern's dots have no scale: it stays as it is.
    auto* vector = dynamic_cast<CVectorPattern*>(item);
    if (!vector) return;
    AffineMatrix m;
    MatrixIdentity(m);
    MatrixScale(m, sx, sy);
    vector->TransformToOrigin(&m);
}

const CObList* CPatternDlg::CopyableObjects(CObject* item) const {
    auto* vector = dynamic_cast<CVectorPattern*>(item);
    return vector ? &vector->m_objects : nullptr;
}

// Index 0 is x and anything else y; the pattern's referenceCount of 2 keeps which to 0 and 1.
int* CPatternDlg::ReferenceField(PatternTileParams& tile, int which) const {
    return which == 0 ? &tile.refPoint.x : &tile.refPoint.y;
}

// ---------------------------------------------------------------- the motif clipboard

BEGIN_MESSAGE_MAP(CMotifDlg, CClipListDlg)
    ON_COMMAND(3563, &CMotifDlg::OnMenuDelete)
    ON_COMMAND(3564, &CMotifDlg::OnMenuCopy)
    ON_COMMAND(3565, &CMotifDlg::OnMenuColour)
END_MESSAGE_MAP()

CMotifDlg::CMotifDlg(CWnd* parent, CObList& motifs, POSITION* current)
    : CClipListDlg(kMotifIds, parent, motifs, current, &m_MotifClpBackColor) {}

// Builds the name, a comma, the word from the resources, a colon and the point count, so "A" with
// 120 points ends in ":120".
CString CMotifDlg::ItemLabel(const CObject* item) const {
    const auto* motif = dynamic_cast<const CMotif*>(item);
    if (!motif) return CString();
    CString label = motif->m_strName;
    label += ",";
    label += LoadResString(kIdStitchCountWord, 0);
    label += ":";
    label += CString(std::to_string(motif->GetPointCount()).c_str());
    return label;
}

// The name without the count: a label put into the editor whole would be stored as the new name.
CString CMotifDlg::ItemName(const CObject* item) const {
    const auto* motif = dynamic_cast<const CMotif*>(item);
    return motif ? motif->m_strName : CString();
}

void CMotifDlg::SetItemName(CObject* item, const CString& name) const {
    if (auto* motif = dynamic_cast<CMotif*>(item)) motif->m_strName = name;
}

void CMotifDlg::StoreTile(CObject* item, const PatternTileParams& tile) const {
    if (auto* motif = dynamic_cast<CMotif*>(item)) motif->SetTileParams(tile);
}

// The factors go into a fresh identity matrix, so they are relative to the present size: 1.5 and
// 1.0 widen by half and leave the height alone.
void CMotifDlg::ScaleItem(CObject* item, double sx, double sy) const {
    auto* motif = dynamic_cast<CMotif*>(item);
    if (!motif) return;
    AffineMatrix m;
    MatrixIdentity(m);
    MatrixScale(m, sx, sy);
    motif->ApplyTransform(m);
}

// The list still belongs to the motif, so callers clone its objects before moving them.
const CObList* CMotifDlg::CopyableObjects(CObject* item) const {
    auto* motif = dynamic_cast<CMotif*>(item);
    return motif ? &motif->m_objects : nullptr;
}

// The order P1 x, P1 y, P2 x, P2 y is the one InputReferenceLine expects of the edits. The index
// is not checked and must be 0 to 3.
int* CMotifDlg::ReferenceField(PatternTileParams& tile, int which) const {
    int* fields[] = {&tile.p1.x, &tile.p1.y, &tile.p2.x, &tile.p2.y};
    return fields[which];
}
