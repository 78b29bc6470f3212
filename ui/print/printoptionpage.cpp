/*
 * Runs a property page whose controls mostly read and write the host sheet's print record
 * directly, reached through Params, which gives null without a host. DoDataExchange moves values
 * between controls and record in bulk, while the single click handlers change the record at once.
 * Clicks on the item check boxes are caught in OnCommand and go to ToggleItem, which keeps the
 * print order numbers; SelectAllItems and OnPrintOrder rewrite the same numbers.
 * UpdateItemControls works out from the check boxes as shown which other controls are usable, so
 * it has to run after they have changed.
 */
#include "ui/print/printoptionpage.h"

#include <algorithm>
#include <vector>

#include "foundation/restext.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "platform/win/winres.h"
#include "print/printparams.h"
#include "shell/mainframe.h"
#include "ui/dialogs/ownfileopendlg.h"
#include "ui/print/printorderdlg.h"
#include "ui/print/printpagehost.h"
#include "view/drawingview.h"

namespace {
using Page = CPrintOptionPage;

// The first 21 rows hold items 1 to 21 without a gap, and UpdateItemControls relies on that when
// it finds an item's row as item - 1. The rule ends there: item 29 stands at index 21, and index
// 28 would lie past the 27 rows. New rows belong at the end or must keep this run intact.
constexpr Page::ItemControls kItemControls[] = {
    {1, 1058, Page::kIdTitleText}, {2, 1056, Page::kIdHeadText}, {3, 1057, Page::kIdFootText},
    {4, 2003, 2013}, {5, 2001, Page::kIdDesignName}, {6, 2002, 2014}, {7, 2007, 2018}, {8, 2008, 0},
    {9, 1077, 0}, {10, 1052, 0}, {11, 2051, 0}, {12, 1051, 0}, {13, 2009, 0}, {14, 2050, 0}, {15, 1053, 0},
    {16, 1054, 0}, {17, 2006, 2017}, {18, 2004, 2015}, {19, 2005, 2016}, {20, 2052, 1034}, {21, 2000, 1081},
    {29, 1065, 1074}, {30, 1068, 1071}, {31, 1066, 1075}, {32, 1069, 1072}, {33, 1067, 1076}, {34, 1070, 1073},
};

constexpr int kTitleItem = 1, kHeadItem = 2, kFootItem = 3, kDesignNameItem = 5, kThreadLengthItem = 16;
// Items up to here print in the page head, not in the order of the facts.
constexpr int kLastHeadItem = 3;
// These values depend on each other: items 4 to 12 are nine facts, so the picture's number is 10.
// Moving either bound also changes the picture's number and the offsets 3 and 2 in SelectAllItems.
constexpr int kFirstOrderedItem = 4, kLastBeforePicture = 12, kPictureOrderAll = 10;
// The picture has no row in kItemControls, so no check box click adds or removes it. Its number
// changes when another item closes a gap before it, through select all or none, and through the
// order dialog.
constexpr int kPictureItem = 0;
constexpr int kLastChoice = 2;  // alignments and colour orders are 0 to 2
constexpr double kMinColumns = CPrintParams::kMinColumns, kMaxColumns = CPrintParams::kMaxColumns;
constexpr int kMenuGap = 2;

// The entries of the two lists: a string-table text, or the part of it
// after its line break (part 2).
struct ListText {
    UINT id;
    int part;
};
constexpr ListText kPointShapes[] = {{32921, 2}, {32922, 2}, {32923, 2}, {3590, 0}};  // "十字" "横线" "竖线" "点"
constexpr ListText kUnits[] = {{3813, 0}, {3814, 0}, {3815, 0}, {3816, 0}};            // "毫米" "厘米" "米" "英寸"
constexpr UINT kIdHeadImageTitle = 4265;
constexpr FileDialogKeys kHeadImageKeys = {"SetPrintHeadImage_nFilterIndex", "SetPrintHeadImage_FullPathName"};

// The commands of the three small menus: an alignment of title, header or
// footer, or a date code put into the header or footer text.
struct MenuCommand {
    UINT id;
    int CPrintParams::*align;  // null for a date code
    // An alignment stores this value through align; a date code leaves it 0 and uses edit and code
    // instead.
    int value;
    int edit;
    const char* code;
};
constexpr MenuCommand kMenuCommands[] = {
    {32813, &CPrintParams::nTitleAlign, 0, 0, nullptr},    {32815, &CPrintParams::nTitleAlign, 1, 0, nullptr},
    {32817, &CPrintParams::nTitleAlign, 2, 0, nullptr},    {32784, &CPrintParams::nPageHeadAlign, 0, 0, nullptr},
    {32786, &CPrintParams::nPageHeadAlign, 1, 0, nullptr}, {32789, &CPrintParams::nPageHeadAlign, 2, 0, nullptr},
    {32799, &CPrintParams::nPageFootAlign, 0, 0, nullptr}, {32801, &CPrintParams::nPageFootAlign, 1, 0, nullptr},
    {32803, &CPrintParams::nPageFootAlign, 2, 0, nullptr}, {32791, nullptr, 0, Page::kIdHeadText, "&Y"},
    {32794, nullptr, 0, Page::kIdHeadText, "&M"},          {32796, nullptr, 0, Page::kIdHeadText, "&D"},
    {32819, nullptr, 0, Page::kIdFootText, "&Y"},          {32821, nullptr, 0, Page::kIdFootText, "&M"},
    {32823, nullptr, 0, Page::kIdFootText, "&D"},
};

// A flip turns 1 into 0 and anything else into 1.
void Flip(int& value) { value = value == 1 ? 0 : 1; }

// An entry's place in the table becomes its place in the list, and so the value stored in the
// record; reordering a table would change the meaning of stored values. The list is emptied first
// so that a second call adds no duplicates.
void FillList(CWnd* page, int id, std::span<const ListText> texts) {
    auto* list = static_cast<CComboBox*>(page->GetDlgItem(id));
    if (!list) return;
    list->ResetContent();
    for (const ListText& text : texts) list->AddString(LoadResString(text.id, text.part));
}
}  // namespace

IMPLEMENT_DYNCREATE(CPrintOptionPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrintOptionPage, CBasePage)
ON_BN_CLICKED(CPrintOptionPage::kIdHeadImage, &CPrintOptionPage::OnHeadImage)
ON_BN_CLICKED(CPrintOptionPage::kIdNameSameAsFile, &CPrintOptionPage::OnNameSameAsFile)
ON_COMMAND_RANGE(CPrintOptionPage::kIdColourCount, CPrintOptionPage::kIdChangeOrder, &CPrintOptionPage::OnColourOrder)
ON_BN_CLICKED(CPrintOptionPage::kIdSimulate, &CPrintOptionPage::OnSimulate)
ON_BN_CLICKED(CPrintOptionPage::kIdEmbStart, &CPrintOptionPage::OnEmbStart)
ON_BN_CLICKED(CPrintOptionPage::kIdStitchPoint, &CPrintOptionPage::OnStitchPoint)
ON_CBN_SELCHANGE(CPrintOptionPage::kIdPointShape, &CPrintOptionPage::OnSelchangePointShape)
ON_BN_CLICKED(CPrintOptionPage::kIdStartCross, &CPrintOptionPage::OnStartCross)
ON_BN_CLICKED(CPrintOptionPage::kIdBoundRect, &CPrintOptionPage::OnBoundRect)
ON_BN_CLICKED(CPrintOptionPage::kIdTitleAlign, &CPrintOptionPage::OnTitleAlignButton)
ON_BN_CLICKED(CPrintOptionPage::kIdHeadAlign, &CPrintOptionPage::OnHeadAlignButton)
ON_BN_CLICKED(CPrintOptionPage::kIdFootAlign, &CPrintOptionPage::OnFootAlignButton)
ON_BN_CLICKED(CPrintOptionPage::kIdBrowseHeadImage, &CPrintOptionPage::OnBrowseHeadImage)
ON_BN_CLICKED(CPrintOptionPage::kIdSelectAll, &CPrintOptionPage::OnSelectAll)
ON_BN_CLICKED(CPrintOptionPage::kIdSelectNone, &CPrintOptionPage::OnSelectNone)
ON_BN_CLICKED(CPrintOptionPage::kIdPrintOrder, &CPrintOptionPage::OnPrintOrder)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintHeadCentre), CommandNumber(CommandId::PrintHeadCentre), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintHeadLeft), CommandNumber(CommandId::PrintHeadLeft), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintHeadRight), CommandNumber(CommandId::PrintHeadRight), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintHeadYear), CommandNumber(CommandId::PrintHeadYear), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintHeadMonth), CommandNumber(CommandId::PrintHeadMonth), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintHeadDay), CommandNumber(CommandId::PrintHeadDay), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintFootCentre), CommandNumber(CommandId::PrintFootCentre), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintFootLeft), CommandNumber(CommandId::PrintFootLeft), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintFootRight), CommandNumber(CommandId::PrintFootRight), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintTitleCentre), CommandNumber(CommandId::PrintTitleCentre), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintTitleLeft), CommandNumber(CommandId::PrintTitleLeft), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintTitleRight), CommandNumber(CommandId::PrintTitleRight), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintFootYear), CommandNumber(CommandId::PrintFootYear), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintFootMonth), CommandNumber(CommandId::PrintFootMonth), &CPrintOptionPage::OnMenuCommand)
ON_COMMAND_RANGE(CommandNumber(CommandId::PrintFootDay), CommandNumber(CommandId::PrintFootDay), &CPrintOptionPage::OnMenuCommand)
END_MESSAGE_MAP()

std::span<const CPrintOptionPage::ItemControls> CPrintOptionPage::Items() { return kItemControls; }

CPrintOptionPage::CPrintOptionPage() : CBasePage(IDD) {}

CPrintOptionPage::~CPrintOptionPage() = default;

// Callers test the result each time and keep it only for the length of one function. Null means
// the page is not in a print host, and the handlers then leave the record alone.
CPrintParams* CPrintOptionPage::Params() const {
    CPrintPageHost* host = PrintPageHostOf(this);
    return host ? &host->HostPrintParams() : nullptr;
}

// Reads the control and not the record, so the answer is current even before UpdateData has stored
// the click.
bool CPrintOptionPage::Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

void CPrintOptionPage::EnableControl(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void CPrintOptionPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdHeadImage, m_bPageHeadImageFile);
    DDX_Text(pDX, kIdHeadImagePath, m_strPHImageFilePath);
    DDX_Check(pDX, kIdNameSameAsFile, m_bNameSameAsFile);
    DDX_Radio(pDX, kIdColourCount, m_nChgColorSequence);
    // The four values above belong to the page and are exchanged even without a host; everything
    // below lives in the record and needs one.
    CPrintParams* p = Params();
    if (!p) return;
    for (const ItemControls& c : kItemControls) {
        // The record's arrays are indexed by the item number, not by the row: the row at index 21
        // exchanges element 29.
        DDX_Check(pDX, c.check, p->tp0_bSelect[c.item]);
        if (c.edit) DDX_Text(pDX, c.edit, p->strItemText[c.item]);
    }
    DDX_Check(pDX, kIdSimulate, p->tp0_bSimulate);
    DDX_Check(pDX, kIdEmbStart, p->tp0_bEmbStart);
    DDX_Check(pDX, kIdStitchPoint, p->tp0_bStitchPoint);
    DDX_CBIndex(pDX, kIdPointShape, p->tp0_nRsType);
    DDX_Check(pDX, kIdStartCross, p->bEmbStartCross);
    DDX_Check(pDX, kIdBoundRect, p->bEmbBoundRect);
    DDX_CBIndex(pDX, kIdUnit, p->tp0_nUnit);
    DDX_Text(pDX, kIdColumns, p->tp0_fColumn);
}

BOOL CPrintOptionPage::OnInitDialog() {
    CPrintParams* p = Params();
    if (p) {
        m_strPHImageFilePath = p->sPHImageFilePath;
        m_bPageHeadImageFile = p->bPageHeadImageFile;
        m_bNameSameAsFile = p->bNameSameAsFile;
        // A record value outside 0 to 2 matches none of the three radio buttons, so it is brought
        // into range first: 7 becomes 2 and -1 becomes 0. Only the page's copy is corrected here;
        // the record keeps its value until a radio button is clicked.
        m_nChgColorSequence = std::clamp(p->bChgColorSequence, 0, kLastChoice);
    }
    // The lists hold their entries in value order: an entry's position is
    // the value stored.
    FillList(this, kIdPointShape, kPointShapes);
    FillList(this, kIdUnit, kUnits);
    // The page fields are copied and both lists filled before this call, because the standard
    // dialog initialisation loads the controls through DoDataExchange, and a list position can
    // only be selected once the entries exist.
    CBasePage::OnInitDialog();
    if (!p) return TRUE;
    SetUpGeneralEdit(this, kIdColumns, m_editColumn, kMinColumns, kMaxColumns, 1.0, 0, &p->tp0_fColumn);
    // The old bitmap is released first so that the member can take a new one if the page's window
    // is created again. It is a member and not a local because the buttons go on showing it after
    // this function returns.
    m_bmpMenuArrow.DeleteObject();
    if (LoadBitmapResource(m_bmpMenuArrow, kMenuArrowBitmap))
        for (int id : {kIdTitleAlign, kIdHeadAlign, kIdFootAlign, kIdBrowseHeadImage})
            if (auto* button = static_cast<CButton*>(GetDlgItem(id))) button->SetBitmap(&m_bmpMenuArrow);
    // This reads the check boxes, so they must already show the record's selection.
    UpdateItemControls();
    if (auto* shapes = static_cast<CComboBox*>(GetDlgItem(kIdPointShape))) shapes->SetCurSel(p->tp0_nRsType);
    // Simulation overrules the stitch settings: with it on, all three controls are disabled
    // whatever the stitch point flag says. Otherwise the shape list depends on that flag alone.
    if (p->tp0_bSimulate == 1)
        for (int id : {kIdEmbStart, kIdStitchPoint, kIdPointShape}) EnableControl(id, false);
    else
        EnableControl(kIdPointShape, p->tp0_bStitchPoint == 1);
    if (m_bNameSameAsFile) TakeDesignNameFromFile();
    UpdateData(FALSE);
    return TRUE;
}

// Can be called at any time and any number of times, since it only reads the check boxes and the
// two page flags and sets control states. It changes nothing in the record.
void CPrintOptionPage::UpdateItemControls() {
    for (auto [item, button] : {std::pair{kTitleItem, kIdTitleAlign}, std::pair{kHeadItem, kIdHeadAlign},
                                std::pair{kFootItem, kIdFootAlign}}) {
        const bool on = Checked(kItemControls[item - 1].check);
        if (CWnd* w = GetDlgItem(button)) {
            w->ShowWindow(on ? SW_SHOW : SW_HIDE);
            w->EnableWindow(on ? TRUE : FALSE);
        }
    }
    for (const ItemControls& c : kItemControls) {
        if (!c.edit) continue;
        bool on = Checked(c.check);
        // Two text edits need more than their check box. With the header checked and a picture
        // file chosen, the header text is disabled while the path and its browse button are
        // enabled; the design name is disabled while it follows the file name.
        if (c.item == kHeadItem) on = on && !m_bPageHeadImageFile;
        if (c.item == kDesignNameItem) on = on && !m_bNameSameAsFile;
        EnableControl(c.edit, on);
    }
    const bool head = Checked(kItemControls[kHeadItem - 1].check);
    EnableControl(kIdHeadImage, head);
    EnableControl(kIdHeadImagePath, head && m_bPageHeadImageFile);
    EnableControl(kIdBrowseHeadImage, head && m_bPageHeadImageFile);
    const bool threadFacts = Checked(kItemControls[kThreadLengthItem - 1].check);
    // The loop counts through the control ids, so the three radio buttons must keep the
    // consecutive ids 1016 to 1018. The message map range and the subtraction in OnColourOrder
    // need the same.
    for (int id = kIdColourCount; id <= kIdChangeOrder; ++id) EnableControl(id, threadFacts);
}

// Without an active drawing view or its document the present name stays as it is.
void CPrintOptionPage::TakeDesignNameFromFile() {
    CPrintParams* p = Params();
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    if (!p || !view || !view->GetDrawingDoc()) return;
    p->strItemText[kDesignNameItem] = GetDesignName(view->GetDrawingDoc());
    // The edit is set together with the record; otherwise the next UpdateData(TRUE) would write
    // the old text of the edit back over the new name.
    SetDlgItemText(kIdDesignName, p->strItemText[kDesignNameItem]);
}

BOOL CPrintOptionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    // BN_CLICKED is 0, and a menu command also has 0 in the high word, so menu choices pass
    // through this search too. Their ids in kMenuCommands start at 32784 and match no check box,
    // so they go on to the message map.
    if (HIWORD(wParam) == BN_CLICKED)
        for (const ItemControls& c : kItemControls)
            if (c.check == static_cast<int>(LOWORD(wParam))) {
                ToggleItem(c.item);
                return TRUE;
            }
    return CBasePage::OnCommand(wParam, lParam);
}

// Whether the item is dropped or added is decided by its order number and not by its check box, so
// the two must agree before the click. Title, header and footer (items 1 to 3) have no order
// number and skip that part.
void CPrintOptionPage::ToggleItem(int k) {
    // This stores the new check state in the record's selection flags; the code below changes only
    // the order numbers and the count.
    UpdateData(TRUE);
    CPrintParams* p = Params();
    if (p && k > kLastHeadItem && k < CPrintParams::kItems) {
        // The order numbers stay a dense run: a dropped item closes its
        // gap, a new one joins the end.
        int& order = p->tp0_nOrder[k];
        // With items 4, 5 and 6 numbered 1, 2 and 3, dropping item 5 clears its 2 and moves item 6
        // from 3 to 2. The number is copied before it is cleared because order is a reference into
        // the array that the loop changes.
        if (order != 0) {
            const int dropped = order;
            order = 0;
            --p->nSelectCount;
            for (int& n : p->tp0_nOrder)
                if (n > dropped) --n;
        } else {
            ++p->nSelectCount;
            // The new item's own number is still 0 and is not counted, so the result is one past
            // the items already numbered: with two numbered items it gets 3.
            order = static_cast<int>(std::count_if(std::begin(p->tp0_nOrder), std::end(p->tp0_nOrder),
                                                   [](int n) { return n > 0; })) + 1;
        }
    }
    UpdateItemControls();
}

void CPrintOptionPage::OnHeadImage() {
    Flip(m_bPageHeadImageFile);
    UpdateItemControls();
    if (CPrintParams* p = Params()) p->bPageHeadImageFile = m_bPageHeadImageFile;
}

void CPrintOptionPage::OnNameSameAsFile() {
    Flip(m_bNameSameAsFile);
    UpdateItemControls();
    // Turning the option off leaves the last name in place as a text that can now be edited.
    if (m_bNameSameAsFile) TakeDesignNameFromFile();
    if (CPrintParams* p = Params()) p->bNameSameAsFile = m_bNameSameAsFile;
}

void CPrintOptionPage::OnColourOrder(UINT nID) {
    // The buttons' ids count up from 1016, so 1017 gives 1. UpdateData then reads the same value
    // from the radio group, along with all other controls of the page.
    m_nChgColorSequence = static_cast<int>(nID) - kIdColourCount;
    UpdateData(TRUE);
    if (CPrintParams* p = Params()) p->bChgColorSequence = m_nChgColorSequence;
}

void CPrintOptionPage::OnSimulate() {
    CPrintParams* p = Params();
    if (!p) return;
    // The record is flipped without looking at the check box, so box and record stay equal only as
    // long as each click reaches this handler once.
    Flip(p->tp0_bSimulate);
    for (int id : {kIdEmbStart, kIdStitchPoint, kIdPointShape}) EnableControl(id, p->tp0_bSimulate != 1);
}

void CPrintOptionPage::OnEmbStart() {
    if (CPrintParams* p = Params()) Flip(p->tp0_bEmbStart);
}

void CPrintOptionPage::OnStitchPoint() {
    CPrintParams* p = Params();
    if (!p) return;
    Flip(p->tp0_bStitchPoint);
    EnableControl(kIdPointShape, p->tp0_bStitchPoint == 1);
}

void CPrintOptionPage::OnSelchangePointShape() {
    CPrintParams* p = Params();
    auto* shapes = static_cast<CComboBox*>(GetDlgItem(kIdPointShape));
    // The list position is the stored value, as the list was filled in value order.
    if (p && shapes) p->tp0_nRsType = shapes->GetCurSel();
}

void CPrintOptionPage::OnStartCross() {
    if (CPrintParams* p = Params()) Flip(p->bEmbStartCross);
}

void CPrintOptionPage::OnBoundRect() {
    if (CPrintParams* p = Params()) Flip(p->bEmbBoundRect);
}

// Only shows the menu and stores nothing: the choice arrives afterwards as a command in
// OnMenuCommand, because this page is the menu's owner.
void CPrintOptionPage::ShowAlignMenu(int button, UINT menuId, int current) {
    CMenu menu;
    CWnd* w = GetDlgItem(button);
    if (!w || !menu.LoadMenu(menuId)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // The check mark is set by position, so the first three menu entries must stand in the order
    // of the values 0 to 2. A value outside that range leaves the menu without a mark.
    if (current >= 0 && current <= kLastChoice) popup->CheckMenuItem(static_cast<UINT>(current), MF_BYPOSITION | MF_CHECKED);
    CRect rc;
    w->GetWindowRect(&rc);
    // GetWindowRect and TrackPopupMenu both use screen coordinates, so the rectangle needs no
    // conversion. The menu opens two pixels to the right of the button, level with its top.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.right + kMenuGap, rc.top, this);
}

void CPrintOptionPage::OnTitleAlignButton() {
    if (CPrintParams* p = Params()) ShowAlignMenu(kIdTitleAlign, kTitleMenu, p->nTitleAlign);
}

void CPrintOptionPage::OnHeadAlignButton() {
    if (CPrintParams* p = Params()) ShowAlignMenu(kIdHeadAlign, kHeadMenu, p->nPageHeadAlign);
}

void CPrintOptionPage::OnFootAlignButton() {
    if (CPrintParams* p = Params()) ShowAlignMenu(kIdFootAlign, kFootMenu, p->nPageFootAlign);
}

// Each menu command is mapped as a range of a single id, because a range handler is passed the id
// and a plain command handler is not. That lets one function look every command up in the table.
void CPrintOptionPage::OnMenuCommand(UINT nID) {
    CPrintParams* p = Params();
    for (const MenuCommand& c : kMenuCommands) {
        if (c.id != nID) continue;
        if (c.align) {
            // The alignment goes straight into the record through the member pointer, as no
            // control on the page holds it.
            if (p) p->*c.align = c.value;
        } else if (auto* edit = static_cast<CEdit*>(GetDlgItem(c.edit))) {
            // The code is inserted as written at the caret or over the selected text, and can be
            // undone. It reaches the record's text when the controls are next stored.
            edit->ReplaceSel(c.code, TRUE);
        }
        return;
    }
}

void CPrintOptionPage::OnSelectAll() { SelectAllItems(true); }

void CPrintOptionPage::OnSelectNone() { SelectAllItems(false); }

void CPrintOptionPage::SelectAllItems(bool all) {
    CPrintParams* p = Params();
    if (!p) return;
    // All: the picture comes after the first nine facts, the sequin counts
    // are numbered too; none: only the picture is left.
    for (int k = 0; k < CPrintParams::kItems; ++k) {
        int order = k == kPictureItem ? (all ? kPictureOrderAll : 1) : 0;
        // Items 4 to 12 get 1 to 9, the picture 10, and item 13 gets 13 - 2 = 11, so the run has
        // no gap or repeat. Items 1 to 3 keep 0.
        if (all && k >= kFirstOrderedItem) order = k <= kLastBeforePicture ? k - 3 : k - 2;
        p->tp0_nOrder[k] = order;
    }
    p->nSelectCount = all ? p->nItemCount : 1;
    p->bEmbBoundRect = p->tp0_bStitchPoint = all ? 1 : 0;
    // The selection flags follow when the controls are next stored.
    const UINT state = all ? BST_CHECKED : BST_UNCHECKED;
    // Setting a check box from code sends no click notification, so ToggleItem does not run and
    // the numbers just written stay as they are.
    for (const ItemControls& c : kItemControls) CheckDlgButton(c.check, state);
    CheckDlgButton(kIdStitchPoint, state);
    CheckDlgButton(kIdBoundRect, state);
    // Has to follow the changes to the check boxes, from which it takes its states.
    UpdateItemControls();
    Invalidate();
}

void CPrintOptionPage::OnBrowseHeadImage() {
    std::vector<int> codes;
    // The codes are filled together with the filter and then passed to both the recall and the
    // remember call, so all three work from the same list of types.
    const CString filter = PictureFileFilter(codes);
    COwnFileOpenDlg dlg(TRUE, GetFileTypeFilter(kFileBMP), nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    // The dialog structure keeps only a pointer to the title, so the string must be a named local
    // that lives until DoModal has returned.
    const CString title = LoadResString(kIdHeadImageTitle, 0);
    dlg.m_ofn.lpstrTitle = title;
    CString folder;
    RecallFileDialogChoice(dlg, kHeadImageKeys, codes, kFileBMP, folder);
    const bool ok = dlg.DoModal() == IDOK;
    // The chosen type is kept also when the user cancels.
    RememberFileDialogChoice(dlg, kHeadImageKeys, codes);
    if (!ok) return;
    CWaitCursor wait;
    m_strPHImageFilePath = dlg.GetPathName();
    // The path is kept in three places, the page, its edit and the record, and all are set
    // together here. A cancelled dialog has returned before this and leaves them unchanged.
    SetDlgItemText(kIdHeadImagePath, m_strPHImageFilePath);
    if (CPrintParams* p = Params()) p->sPHImageFilePath = m_strPHImageFilePath;
}

void CPrintOptionPage::OnPrintOrder() {
    CPrintParams* p = Params();
    if (!p) return;
    // Numbers from a file may have gaps or repeats: the list shows them as
    // 1 to the count in their sequence, repeats by item index.
    std::vector<int> items;
    // The stored count may exceed the arrays or be negative; limiting it keeps both loops inside
    // them.
    const int count = std::clamp(p->nItemCount, 0, static_cast<int>(CPrintParams::kItems));
    for (int k = 0; k < count; ++k)
        if (p->tp0_nOrder[k] > 0) items.push_back(k);
    // The stable sort leaves equal numbers in item order. Items 4, 5 and 6 numbered 7, 2 and 2 are
    // listed as 5, 6, 4 and shown with the numbers 1, 2 and 3.
    std::stable_sort(items.begin(), items.end(), [p](int a, int b) { return p->tp0_nOrder[a] < p->tp0_nOrder[b]; });
    if (items.size() > static_cast<size_t>(CPrintOrderList::kMaxEntries)) items.resize(CPrintOrderList::kMaxEntries);
    CPrintOrderDlg dlg(this);
    CPrintOrderList& list = dlg.m_list;
    list.m_nCount = static_cast<int>(items.size());
    for (int e = 0; e < list.m_nCount; ++e) {
        list.m_nOrder[e] = e + 1;
        list.m_strText[e] = p->strItemLabel[items[static_cast<size_t>(e)]];
    }
    // Nothing has been written to the record so far, so cancelling also keeps any gaps or repeats
    // it had.
    if (dlg.DoModal() != IDOK) return;
    for (int k = 0; k < count; ++k) {
        if (p->tp0_nOrder[k] <= 0) continue;
        // The entries carry no item number, so each is matched to its item by the label text,
        // which requires the labels to be distinct. An item whose label is not in the list, such
        // as one cut off by the entry limit, keeps its old number.
        for (int e = 0; e < list.m_nCount; ++e)
            if (list.m_strText[e] == p->strItemLabel[k]) {
                p->tp0_nOrder[k] = list.m_nOrder[e];
                break;
            }
    }
}
