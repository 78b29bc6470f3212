/*
 * Lists the document's layers as rows and turns clicks, menu commands and calls from the list into
 * document operations. A row's number is the layer's position in the document's list and goes
 * straight into the calls that take an index, so the two orders must stay equal. Bind picks the
 * document, FillLayerList builds the rows, and later handlers patch single rows instead of
 * refilling. The flag menu's commands work on the cell under the last right click, the layer
 * menu's on the selected row. Closing takes two steps joined by a posted message, because the
 * object deletes itself with its window.
 */
#include "ui/dialogs/layerdlg.h"

#include <algorithm>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/menu.h"
#include "platform/win/windc.h"
#include "platform/win/winres.h"
#include "shell/layerwindow.h"
#include "ui/controls/controlpicture.h"
#include "ui/dialogs/layerpropertiesdlg.h"
#include "view/drawingview.h"

namespace {
constexpr UINT kIdList = 1000;
constexpr UINT kIdCurrentName = 1001;
constexpr UINT kIdMenuButton = 1002;
constexpr UINT kIdColourButton = 1003;
// The two closing buttons have their own ids instead of IDOK and IDCANCEL, so the message map has
// to route them to OnOK and OnCancel.
constexpr UINT kIdOk = 1668;
constexpr UINT kIdCancel = 1669;
constexpr UINT kMenuPicture = 143;

// Item ids inside the popup menus of resource 144, used here to grey and check items; they must
// match that resource.
constexpr UINT ID_LAYER_DELETE = 32774;
constexpr UINT ID_LAYER_RENAME = 32775;
constexpr UINT ID_LAYER_PROPERTIES = 32776;
constexpr UINT ID_LAYER_MOVE_OBJECTS = 32778;
constexpr UINT ID_LAYER_COPY_OBJECTS = 32780;
constexpr UINT ID_LAYER_CROSS_EDIT = 32782;
constexpr UINT ID_FLAG_TOGGLE = 32783;
constexpr UINT ID_FLAG_TOGGLE_SELECTED = 32785;
constexpr UINT ID_FLAG_TOGGLE_ALL = 32788;
// Positions of the two popups inside menu resource 144, as GetSubMenu counts them.
constexpr int kLayerMenu = 0;
constexpr int kFlagMenu = 1;

// Undo steps of the window's commands.
constexpr int kUndoNewLayer = 1000;
constexpr int kUndoNewLayerCommand = 32964;
constexpr int kUndoDeleteLayer = 1004;
constexpr int kUndoLayerMove = 1100;
constexpr int kUndoObjectCopy = 1002;
constexpr UINT kStrLayerMove = 4001;
constexpr UINT kStrObjectsMove = 4002;
constexpr UINT kStrObjectsCopy = 4003;

// The flag columns come first in the list, and a column number indexes both tables below: one
// gives the change bit the document checks, the other the slot in the layer's flag array.
// OnContextMenu reads kColumnBits for columns up to kColMain, so a new flag column needs an entry
// in both.
constexpr int kFlagColumnCount = 4;
constexpr int kColumnBits[kFlagColumnCount] = {kLayerChangeVisible, kLayerChangePrintable, kLayerChangeEditable,
                                               kLayerChangeMain};
constexpr int kColumnFlags[kFlagColumnCount] = {CLayer::kVisible, CLayer::kPrintable, CLayer::kEditable,
                                                CLayer::kMain};

}  // namespace

IMPLEMENT_DYNAMIC(CLayerDlg, CDialog)

BEGIN_MESSAGE_MAP(CLayerDlg, CDialog)
ON_COMMAND(CLayerListCtrl::kNotifyCurrentClicked, &CLayerDlg::OnCurrentRowChanged)
ON_COMMAND(CLayerListCtrl::kNotifyDoubleClicked, &CLayerDlg::OnCurrentRowChanged)
ON_COMMAND(CLayerListCtrl::kNotifySelectionChanged, &CLayerDlg::OnSelectedRowChanged)
ON_BN_CLICKED(kIdColourButton, &CLayerDlg::OnLayerColor)
ON_BN_CLICKED(kIdMenuButton, &CLayerDlg::OnMenuButton)
ON_COMMAND(CommandId::LayerMakeCurrent, &CLayerDlg::OnMakeCurrent)
ON_COMMAND(CommandId::LayerNew, &CLayerDlg::OnNewLayer)
ON_COMMAND(CommandId::LayerDelete, &CLayerDlg::OnDeleteLayer)
ON_COMMAND(CommandId::LayerRename, &CLayerDlg::OnRenameLayer)
ON_COMMAND(CommandId::LayerProperties, &CLayerDlg::OnLayerProperties)
ON_COMMAND(CommandId::LayerMoveObjectsTo, &CLayerDlg::OnMoveObjectsTo)
ON_COMMAND(CommandId::LayerCopyObjectsTo, &CLayerDlg::OnCopyObjectsTo)
ON_COMMAND(CommandId::LayerCrossEdit, &CLayerDlg::OnToggleCrossLayerEdit)
ON_COMMAND(CommandId::LayerToggleFlag, &CLayerDlg::OnToggleCell)
ON_COMMAND(CommandId::LayerToggleFlagSelected, &CLayerDlg::OnToggleForSelection)
ON_COMMAND(CommandId::LayerToggleFlagAll, &CLayerDlg::OnToggleAll)
ON_BN_CLICKED(kIdOk, &CLayerDlg::OnOK)
ON_BN_CLICKED(kIdCancel, &CLayerDlg::OnCancel)
ON_MESSAGE(CLayerDlg::kMsgDestroySelf, &CLayerDlg::OnDestroySelf)
END_MESSAGE_MAP()

CLayerDlg::CLayerDlg(CWnd* pParent) : CDialog(IDD, pParent) { Bind(); }

// Clearing m_bAutoDelete before DestroyWindow matters: the destruction ends in PostNcDestroy,
// which would otherwise delete an object whose destructor is already running.
CLayerDlg::~CLayerDlg() {
    ForgetMainFrameReference();
    m_bAutoDelete = 0;
    if (GetSafeHwnd()) DestroyWindow();
}

// Takes the document of the active drawing view; the old document stays
// when there is none.
void CLayerDlg::Bind() {
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return;
    m_pDoc = doc;
    m_pLayers = &doc->m_layers;
    m_nCurrentIndex = doc->GetCurrentLayerIndex();
}

// A control missing from the template is skipped. The list, its menu button, the colour button and
// the name go together; the closing buttons stay usable without a document.
void CLayerDlg::EnableControls(BOOL enable) {
    for (UINT id : {kIdList, kIdMenuButton, kIdColourButton, kIdCurrentName})
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(enable);
}

void CLayerDlg::ShowCurrentName(int row) { SetDlgItemText(kIdCurrentName, m_list.GetRowName(row)); }

// The rows go first, so a window left without a drawing view shows an empty, disabled list. With a
// document, Bind has to run before the fill, since the fill reads the layer list and current index
// that Bind stores.
void CLayerDlg::Refresh() {
    if (m_list.GetSafeHwnd() && m_list.GetItemCount() > 0) {
        m_list.DeleteAllItems();
        m_list.Invalidate();
    }
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) {
        // Controls are touched only once OnInitDialog has finished; until then OnInitDialog itself
        // sets their first state.
        if (m_bInitialised) EnableControls(FALSE);
        return;
    }
    Bind();
    if (m_bInitialised) EnableControls(TRUE);
    if (!m_list.GetSafeHwnd()) return;
    FillLayerList();
    ShowCurrentName(m_nCurrentIndex);
    m_colourStart = m_list.GetRowColor(m_nCurrentIndex);
    ShowLayerColor(m_colourStart);
    m_list.Invalidate();
}

// GetNext moves pos on, so the loop header has no step of its own. Rows are numbered from 0 in
// list order, which makes the row number usable as the layer index. The current mark is set last
// because its row must exist.
void CLayerDlg::FillLayerList() {
    m_list.DeleteAllItems();
    if (!m_pLayers) return;
    int row = 0;
    for (POSITION pos = m_pLayers->GetHeadPosition(); pos;) {
        const auto* layer = static_cast<const CLayer*>(m_pLayers->GetNext(pos));
        m_list.InsertLayerRow(row++, layer->m_flags[CLayer::kVisible], layer->m_flags[CLayer::kPrintable],
                              layer->m_flags[CLayer::kEditable], layer->m_flags[CLayer::kMain],
                              layer->GetDisplayName(), layer->m_colour);
    }
    m_list.SetCurrentMark(m_nCurrentIndex);
}

// The base call comes first, then the subclassing, because columns, rows and the button picture
// need the controls attached to their members. m_bInitialised is set near the end and lets Refresh
// enable and disable controls from then on.
BOOL CLayerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nCrossLayerEdit = -1;
    m_list.SubclassDlgItem(kIdList, this);
    m_menuButton.SubclassDlgItem(kIdMenuButton, this);
    // The button refers to the bitmap without owning it, so the picture is a member and lives as
    // long as the window.
    if (LoadBitmapResource(m_menuPicture, kMenuPicture)) m_menuButton.SetBitmap(&m_menuPicture);
    CRect client;
    m_list.GetClientRect(&client);
    for (int col = 0; col < CLayerListCtrl::kColumnCount; ++col) {
        const bool name = col == CLayerListCtrl::kColName;
        // The name column takes what the columns to its left leave over. In a list narrower than
        // kNameColumnLeft the difference would be negative, hence the lower limit of 0.
        const int width = name ? std::max(0, client.Width() - CLayerListCtrl::kNameColumnLeft)
                               : CLayerListCtrl::kFlagColumnWidth;
        m_list.InsertColumn(col, "mmm", col == 0 || name ? LVCFMT_LEFT : LVCFMT_CENTER, width, col);
    }
    FillLayerList();
    ShowCurrentName(m_nCurrentIndex);
    m_colourStart = m_list.GetRowColor(m_nCurrentIndex);
    ShowLayerColor(m_colourStart);
    m_bInitialised = 1;
    if (!m_pDoc) EnableControls(FALSE);
    return TRUE;
}

void CLayerDlg::ShowLayerColor(COLORREF colour) { PaintColorButton(GetDlgItem(kIdColourButton), m_colourPicture, colour); }

// The global pointer is cleared only while it names this window; if a newer layers window has
// taken its place, that one stays registered.
void CLayerDlg::ForgetMainFrameReference() {
    if (g_pLayerDlg == this) g_pLayerDlg = nullptr;
}

// A closed layers window is gone for good: the frame forgets it at once;
// the window hides and is destroyed (the object with it) once the message
// that closed it is over, since the key or click that closed it is still
// being handled through it.
void CLayerDlg::OnOK() { CloseWindowLater(); }

void CLayerDlg::OnCancel() { CloseWindowLater(); }

// PostMessage returns at once and OnDestroySelf runs from a later turn of the message loop.
// Calling DestroyWindow here instead would delete the object while its own handler is still on the
// stack.
void CLayerDlg::CloseWindowLater() {
    ForgetMainFrameReference();
    ShowWindow(SW_HIDE);
    PostMessage(kMsgDestroySelf);
}

LRESULT CLayerDlg::OnDestroySelf(WPARAM, LPARAM) {
    DestroyWindow();
    return 0;
}

void CLayerDlg::OnClose() {
    ForgetMainFrameReference();
    CDialog::OnClose();
}

// With m_bAutoDelete set the object must come from the heap, and no member may be touched after
// the delete. The base call therefore stands before it.
void CLayerDlg::PostNcDestroy() {
    CDialog::PostNcDestroy();
    if (m_bAutoDelete) delete this;
}

// ------------------------------------------------------------ rows and colour

void CLayerDlg::OnCurrentRowChanged() {
    const int row = m_list.GetCurrentRow();
    ShowCurrentName(row);
    if (m_pDoc) m_pDoc->SetCurrentLayerByIndex(row);
}

void CLayerDlg::OnSelectedRowChanged() { ShowLayerColor(m_list.GetRowColor(m_list.GetSelectedRow())); }

void CLayerDlg::OnLayerColor() {
    CColorDialog dlg(m_colourStart, CC_FULLOPEN | CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK) return;
    m_colourStart = dlg.GetColor();
    ShowLayerColor(m_colourStart);
    // The colour goes to the selected row, or to the current layer's row when nothing is selected.
    int row = m_list.GetSelectedRow();
    if (row < 0) row = m_list.GetCurrentRow();
    m_list.SetRowColor(row, m_colourStart);
    if (m_pDoc) m_pDoc->SetLayerColourByIndex(row, m_colourStart);
}

// ------------------------------------------------------------ menus

void CLayerDlg::GreyLayerMenu(CMenu* menu, int row) {
    int rights = 0;
    if (row >= 0 && m_pDoc) m_pDoc->GetLayerAllowedChanges(row, rights);
    const struct {
        UINT id;
        int right;  // 0: any selected row
    } rules[] = {{ID_LAYER_DELETE, kLayerChangeDelete},
                 {ID_LAYER_RENAME, kLayerChangeName},
                 {ID_LAYER_PROPERTIES, 0},
                 {ID_LAYER_MOVE_OBJECTS, 0x080},
                 {ID_LAYER_COPY_OBJECTS, 0x040}};
    for (const auto& r : rules) {
        const bool grey = row < 0 || (r.right && !(rights & r.right));
        menu->EnableMenuItem(r.id, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
    }
    // The counter starts at -1 and each toggle adds one, so its parity is the state: -1 is
    // checked, 0 unchecked, 1 checked again.
    const bool checked = m_nCrossLayerEdit == -1 || (m_nCrossLayerEdit % 2) != 0;
    menu->CheckMenuItem(ID_LAYER_CROSS_EDIT, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The click arrives in screen coordinates. The list's hit test needs client coordinates, while
// TrackPopupMenu wants the screen position, so both are kept. The converted point stays in
// m_ptContext because the chosen command is handled later and finds its cell again through
// ContextCell.
void CLayerDlg::OnContextMenu(CWnd*, CPoint pos) {
    CPoint pt = pos;
    m_list.ScreenToClient(&pt);
    m_ptContext = pt;
    int row = -1, column = 0;
    if (!ContextCell(row, column)) return;
    CMenu menu;
    if (column <= CLayerListCtrl::kColMain) {
        if (!menu.LoadMenu(kMenuId)) return;
        CMenu* flags = menu.GetSubMenu(kFlagMenu);
        CDrawingView* view = m_pDoc ? m_pDoc->GetFirstDrawingView() : nullptr;
        // Toggling the layers of the selection depends on there being selected objects, not on the
        // rights of the clicked layer; the document decides for each layer when the command runs.
        if (!view || view->m_nSelCount <= 0) flags->EnableMenuItem(ID_FLAG_TOGGLE_SELECTED, MF_BYCOMMAND | MF_GRAYED);
        int rights = 0;
        if (m_pDoc) m_pDoc->GetLayerAllowedChanges(row, rights);
        if (!(rights & kColumnBits[column])) {
            flags->EnableMenuItem(ID_FLAG_TOGGLE, MF_BYCOMMAND | MF_GRAYED);
            flags->EnableMenuItem(ID_FLAG_TOGGLE_ALL, MF_BYCOMMAND | MF_GRAYED);
        }
        flags->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    } else if (column == CLayerListCtrl::kColName) {
        // The layer menu's commands read the selected row, so the clicked row has to become the
        // selection before the menu opens.
        m_list.ClearSelectionMark();
        m_list.SetSelectionMark(row);
        if (!menu.LoadMenu(kMenuId)) return;
        CMenu* layers = menu.GetSubMenu(kLayerMenu);
        GreyLayerMenu(layers, row);
        layers->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    }
}

void CLayerDlg::OnMenuButton() {
    CMenu menu;
    if (!menu.LoadMenu(kMenuId)) return;
    CMenu* layers = menu.GetSubMenu(kLayerMenu);
    GreyLayerMenu(layers, m_list.GetSelectedRow());
    CRect rc;
    m_menuButton.GetWindowRect(&rc);
    layers->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.right, rc.top, this);
}

// Repeats the hit test at the stored point each time, so the answer follows the rows as they are
// now. Outside any row iItem is negative and the outputs stay as the caller set them.
bool CLayerDlg::ContextCell(int& row, int& column) {
    LVHITTESTINFO info;
    info.pt = m_ptContext;
    m_list.SubItemHitTest(&info);
    if (info.iItem < 0) return false;
    row = info.iItem;
    column = info.iSubItem;
    return true;
}

// ------------------------------------------------------------ layer commands

void CLayerDlg::OnMakeCurrent() {
    const int row = m_list.GetSelectedRow();
    if (row < 0 || !m_pDoc || !m_pDoc->SetCurrentLayerByIndex(row)) return;
    m_list.ClearCurrentMark();
    m_list.SetCurrentMark(row);
    ShowCurrentName(row);
}

// The new layer is taken to be the last one. With 3 layers before, n is 3; afterwards the count is
// 4 and last is 3, the same row. The undo context is closed before the null check so that a failed
// creation does not leave it open.
void CLayerDlg::OnNewLayer() {
    if (!m_pDoc) return;
    const int n = m_list.GetItemCount();
    m_pDoc->SetUndoContext(1, kUndoNewLayer, kUndoNewLayerCommand);
    CLayer* layer = m_pDoc->AddNewLayer();
    m_pDoc->SetUndoContext(0, 0, 0);
    if (!layer) return;
    m_list.InsertLayerRow(n, layer->m_flags[CLayer::kVisible], layer->m_flags[CLayer::kPrintable],
                          layer->m_flags[CLayer::kEditable], layer->m_flags[CLayer::kMain], layer->m_strName,
                          layer->m_colour);
    const int last = static_cast<int>(m_pDoc->m_layers.GetCount()) - 1;
    if (!m_pDoc->SetCurrentLayerByIndex(last)) return;
    m_list.ClearCurrentMark();
    m_list.SetCurrentMark(last);
    m_list.ClearSelectionMark();
    m_list.SetSelectionMark(last);
    SetDlgItemText(kIdCurrentName, layer->GetDisplayName());
    ShowLayerColor(layer->m_colour);
}

void CLayerDlg::OnDeleteLayer() {
    const int row = m_list.GetSelectedRow();
    if (!m_pDoc || row < 0) return;
    m_pDoc->SetUndoContext(1, kUndoDeleteLayer, 0);
    const int deleted = m_pDoc->DeleteLayer(row);
    m_pDoc->SetUndoContext(0, 0, 0);
    if (!deleted) return;
    // The document has already dropped the layer while the list still holds its row, so n counts
    // the deleted row too. Of 4 rows, deleting the current row 3 makes 2 current; deleting the
    // current row 1 keeps index 1, which now names the former row 2.
    if (row == m_list.GetCurrentRow()) {
        const int n = m_list.GetItemCount();
        if (!m_pDoc->SetCurrentLayerByIndex(row == n - 1 ? row - 1 : row)) return;
    }
    m_list.DeleteItem(row);
    // The index is read again because removing a layer moves those behind it forward. If the
    // document reports no current layer, the last one is made current.
    int c = m_pDoc->GetCurrentLayerIndex();
    if (c < 0) {
        c = static_cast<int>(m_pDoc->m_layers.GetCount()) - 1;
        m_pDoc->SetCurrentLayerByIndex(c);
    }
    m_list.SetCurrentMark(c);
    ShowCurrentName(c);
    ShowLayerColor(m_list.GetRowColor(c));
}

void CLayerDlg::OnRenameLayer() {
    const int row = m_list.GetSelectedRow();
    if (row < 0) return;
    const CString cell = m_list.GetItemText(row, CLayerListCtrl::kColName);
    // Imitates the notification a list view sends when a label edit begins, so the menu command
    // starts the same editing as the list does itself. SendMessage returns after the handling, so
    // the local name lives long enough. The finished edit comes back through OnRenameDone.
    NMLVDISPINFO nm{};
    nm.hdr = NMHDR{m_list.GetSafeHwnd(), static_cast<UINT_PTR>(kIdList), static_cast<UINT>(LVN_BEGINLABELEDIT)};
    nm.item.mask = LVIF_TEXT;
    nm.item.iItem = row;
    nm.item.iSubItem = CLayerListCtrl::kColName;
    const CString name = m_list.GetRowName(row);
    nm.item.pszText = const_cast<LPTSTR>(name.c_str());
    nm.item.cchTextMax = static_cast<int>(name.GetLength());
    SendMessage(WM_NOTIFY, kIdList, reinterpret_cast<LPARAM>(&nm));
}

void CLayerDlg::OnLayerProperties() {
    const int row = m_list.GetSelectedRow();
    CLayer* layer = m_pDoc ? m_pDoc->GetLayerAt(row) : nullptr;
    if (!layer) return;
    CLayerPropertiesDlg dlg(this);
    dlg.m_pLayer = layer;
    dlg.m_strName = m_list.GetRowName(row);
    dlg.m_bVisible = m_list.IsVisibleCell(row);
    dlg.m_bPrintable = m_list.IsPrintableCell(row);
    dlg.m_bEditable = m_list.IsEditableCell(row);
    dlg.m_bMainLayer = m_list.IsMainLayerCell(row);
    // The monochrome flag has no column in the list, so it is read from the layer while the other
    // values come from the row.
    dlg.m_bMonochrome = layer->m_flags[CLayer::kMonochrome];
    dlg.m_colour = m_list.GetRowColor(row);
    if (dlg.DoModal() != IDOK) return;
    CDrawingDoc::LayerAttributes block;
    // The row shows a built-in layer under its translated name; left as it
    // was, the name stays the stored one and is not a rename.
    block.name = dlg.m_strName == m_list.GetRowName(row) ? layer->m_strName : dlg.m_strName;
    block.flags[CLayer::kVisible] = dlg.m_bVisible ? 1 : 0;
    block.flags[CLayer::kPrintable] = dlg.m_bPrintable ? 1 : 0;
    block.flags[CLayer::kEditable] = dlg.m_bEditable ? 1 : 0;
    // The dialog does not offer this flag; it is carried over because the mask below covers all
    // attributes and would otherwise write an unset value.
    block.flags[CLayer::kSpare] = layer->m_flags[CLayer::kSpare];
    block.flags[CLayer::kMain] = dlg.m_bMainLayer ? 1 : 0;
    block.flags[CLayer::kMonochrome] = dlg.m_bMonochrome ? 1 : 0;
    block.colour = dlg.m_colour;
    constexpr int kAllBits = 0x7FF;
    if (!m_pDoc->SetLayerAttributesByIndex(row, block, kAllBits)) return;
    // The row gets the name as the dialog showed it, so a built-in layer keeps its translated name
    // here even though the stored name went to the document.
    m_list.SetRowName(row, dlg.m_strName);
    const int values[kFlagColumnCount] = {dlg.m_bVisible, dlg.m_bPrintable, dlg.m_bEditable, dlg.m_bMainLayer};
    for (int col = 0; col < kFlagColumnCount; ++col) m_list.SetFlagCell(row, col, values[col]);
    m_list.SetRowColor(row, dlg.m_colour);
    ShowLayerColor(dlg.m_colour);
    if (row == m_list.GetCurrentRow()) SetDlgItemText(kIdCurrentName, dlg.m_strName);
}

// Moving and copying start a pick in the list with the selected row as source. The document is
// untouched until the list reports the target through MoveObjectsToLayer or CopyObjectsToLayer.
void CLayerDlg::OnMoveObjectsTo() { m_list.BeginPick(CLayerListCtrl::kModePickMove, m_list.GetSelectedRow()); }
void CLayerDlg::OnCopyObjectsTo() { m_list.BeginPick(CLayerListCtrl::kModePickCopy, m_list.GetSelectedRow()); }
void CLayerDlg::OnToggleCrossLayerEdit() { ++m_nCrossLayerEdit; }

// Changes a copy of the layer's attributes and passes the one change bit of the column, so the
// other attributes in the block are not up for change. The column must be below kFlagColumnCount,
// which the callers check. Returns 0 without a document or layer; callers repaint the cell only on
// a nonzero result.
int CLayerDlg::InvertLayerFlag(int row, int column, bool byLayer) {
    CLayer* layer = m_pDoc ? m_pDoc->GetLayerAt(row) : nullptr;
    if (!layer) return 0;
    CDrawingDoc::LayerAttributes block = CDrawingDoc::AttributesOf(layer);
    BYTE& flag = block.flags[kColumnFlags[column]];
    flag = flag ? 0 : 1;
    return byLayer ? m_pDoc->SetLayerAttributes(layer, block, kColumnBits[column])
                   : m_pDoc->SetLayerAttributesByIndex(row, block, kColumnBits[column]);
}

void CLayerDlg::OnToggleCell() {
    int row = -1, column = 0;
    if (!ContextCell(row, column) || !m_pDoc) return;
    // The current column is no flag: just one row may carry the mark, so the old mark is cleared
    // before this cell is switched on.
    if (column == CLayerListCtrl::kColCurrent) {
        if (m_pDoc->SetCurrentLayerByIndex(row)) {
            m_list.ClearCurrentMark();
            m_list.ToggleCell(row, column);
        }
    } else if (column < kFlagColumnCount && InvertLayerFlag(row, column, false)) {
        m_list.ToggleCell(row, column);
    }
}

// The right click supplies just the column; the rows are those whose layer holds a selected
// object. A layer for which the document refuses keeps its cell, while the loop goes on with the
// rest.
void CLayerDlg::OnToggleForSelection() {
    int row = -1, column = 0;
    if (!ContextCell(row, column) || !m_pDoc || column >= kFlagColumnCount) return;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CLayer* layer = m_pDoc->GetLayerAt(i);
        if (layer && layer->HasSelectedObject() && InvertLayerFlag(i, column, true)) m_list.ToggleCell(i, column);
    }
}

void CLayerDlg::OnToggleAll() {
    int row = -1, column = 0;
    if (!ContextCell(row, column) || !m_pDoc || column >= kFlagColumnCount) return;
    // Cells are inverted one by one, not set to a common value: a column showing 1, 0, 1 becomes
    // 0, 1, 0 when the document accepts each change.
    const int count = static_cast<int>(m_pDoc->m_layers.GetCount());
    for (int i = 0; i < count; ++i)
        if (m_pDoc->ToggleLayerFlagsByIndex(i, kColumnBits[column])) m_list.ToggleCell(i, column);
}

// ------------------------------------------------------------ calls from the list

void CLayerDlg::OnRenameDone(int row, const CString& name) {
    if (!m_pDoc || !m_pDoc->RenameLayer(row, name)) return;
    m_list.SetRowName(row, name);
    if (row == m_list.GetCurrentRow()) SetDlgItemText(kIdCurrentName, name);
}

// The row is moved only if the document moved the layer, which keeps row numbers and layer indices
// equal. The undo context is closed on both outcomes.
void CLayerDlg::MoveLayer(int source, int target) {
    if (!m_pDoc) return;
    m_pDoc->SetUndoContext(1, kUndoLayerMove, 0);
    m_pDoc->SetUndoName(LoadResString(kStrLayerMove, 0).c_str());
    if (m_pDoc->MoveLayer(source, target)) m_list.MoveRow(source, target);
    m_pDoc->SetUndoContext(0, 0, 0);
}

void CLayerDlg::MoveObjectsToLayer(int source, int target) {
    if (!m_pDoc) return;
    // Shares its undo type with MoveLayer; the step's name tells the two apart.
    m_pDoc->SetUndoContext(1, kUndoLayerMove, 0);
    m_pDoc->SetUndoName(LoadResString(kStrObjectsMove, 0).c_str());
    if (m_pDoc->MoveSelectedObjectsToLayer(source, target)) {
        m_list.ClearSelectionMark();
        m_list.SetSelectionMark(target);
    }
    m_pDoc->SetUndoContext(0, 0, 0);
}

void CLayerDlg::CopyObjectsToLayer(int source, int target) {
    if (!m_pDoc) return;
    m_pDoc->SetUndoContext(1, kUndoObjectCopy, 0);
    m_pDoc->SetUndoName(LoadResString(kStrObjectsCopy, 0).c_str());
    // On success the selection mark goes to the target layer's row; a refused copy leaves the mark
    // where it was.
    if (m_pDoc->CopySelectedObjectsToLayer(source, target)) {
        m_list.ClearSelectionMark();
        m_list.SetSelectionMark(target);
    }
    m_pDoc->SetUndoContext(0, 0, 0);
}
