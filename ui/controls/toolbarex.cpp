/*
 * Keeps a record for each button the bar can show and uses these records to answer the customise
 * dialog, to put labels on the buttons and to rebuild the start-up arrangement. The main window
 * calls InitCustomisation once the bar has its buttons; it fills the records, marks the default
 * set and then restores the saved state. Saving and restoring go through the toolbar control,
 * which calls back into OnChildNotify, where the two option values are written or read. While
 * Customize runs, a file-level pointer links the bar, the dialog hook and the options panel. Text
 * changes reach the bar at once, whereas an icon change waits until the dialog has closed.
 */
#include "ui/controls/toolbarex.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "foundation/restext.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winres.h"
#include "shell/mainframe.h"

namespace {

// Part of the profile key: with another stem, RestoreState no longer finds arrangements saved
// under this one.
constexpr const char* kStateSectionStem = "DrawingBarSet00001-";
constexpr const char* kCustomizeItem = "&Customize...";
constexpr const char* kTextOptionsLabel = "Te&xt options:";
constexpr const char* kIconOptionsLabel = "Ico&n options:";
// The position in each list is the option value, so the order must match the kTextLabels and
// kSmallIcons enums of the bar.
const char* const kTextOptionNames[] = {"Show Text Labels", "Selective Text on Right", "No Text Labels"};
const char* const kIconOptionNames[] = {"Small Icons", "Large Icons"};
constexpr int kTextOptionCount = 3;
constexpr int kIconOptionCount = 2;
// The options panel under the customise dialog, in dialog units.
constexpr int kPanelHeightDU = 34;
constexpr int kPanelExtraPixels = 3;
// The labels end where the lists begin.
constexpr RECT kTextLabelDU{4, 2, 52, 2 + 8};
constexpr RECT kIconLabelDU{4, 20, 52, 20 + 8};
constexpr RECT kTextComboDU{52, 0, 52 + 123, 0 + 50};
constexpr RECT kIconComboDU{52, 18, 52 + 123, 18 + 50};
// TBN_SAVE writes this block and TBN_RESTORE reads it at offsets 0 and 4; both must change
// together.
constexpr size_t kOptionBytes = 8;  // icon option, text option: 32 bits each
constexpr UINT kSysColorChange = 0x0015;  // the system colours changed

// Not an owner: Customize holds the dialog in a unique_ptr and clears this pointer before
// releasing it. Non-null also means that a customise dialog is running.
CCustomizeDialog* g_pOpenDialog = nullptr;

// Makes the dialog's options panel when the platform's customise dialog
// for the bar is being made.
void AttachOptions(CWnd* dialog, CToolBar* bar) {
    // The hook gets only the window and the bar, so the panel is found through the global. A
    // failed Attach may already have set m_pDialog, hence the clearing here.
    if (g_pOpenDialog && g_pOpenDialog->m_pToolBar == bar && !g_pOpenDialog->Attach(dialog)) g_pOpenDialog->m_pDialog = nullptr;
}

// A button's label: its command's text after the last line break (the
// tooltip), the whole text when it has none.
CString LabelOfCommand(int id) {
    // Separators and empty commands have no label. For a text such as "Draws a line\nLine", the
    // part after the last break, "Line", is returned.
    if (id <= 0) return CString();
    const CString text = LoadResString(static_cast<UINT>(id), 0);
    const int nl = text.ReverseFind('\n');
    return nl >= 0 ? text.Mid(nl + 1) : text;
}

// Leaves out bReserved, so differing filler bytes do not cause a button to be replaced.
bool SameButton(const TBBUTTON& a, const TBBUTTON& b) {
    return a.iBitmap == b.iBitmap && a.idCommand == b.idCommand && a.fsState == b.fsState && a.fsStyle == b.fsStyle &&
           a.dwData == b.dwData && a.iString == b.iString;
}

// Lowest byte first, whatever the machine's own order: 2 is stored as 02 00 00 00. GetU32 is the
// inverse.
void PutU32(std::vector<BYTE>& out, DWORD v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<BYTE>(v >> (8 * k)));
}

// The caller must make sure that four bytes exist from at onwards; nothing is checked here.
DWORD GetU32(const std::vector<BYTE>& in, size_t at) {
    DWORD v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<DWORD>(in[at + static_cast<size_t>(k)]) << (8 * k);
    return v;
}

// The four colours of the toolbar pictures that follow the system colours.
QRgb SystemColourOf(QRgb pixel) {
    struct Map {
        QRgb from;
        int sysColour;
    };
    static const Map kMap[] = {{qRgb(0, 0, 0), COLOR_BTNTEXT},
                               {qRgb(128, 128, 128), COLOR_BTNSHADOW},
                               {qRgb(192, 192, 192), COLOR_BTNFACE},
                               {qRgb(255, 255, 255), COLOR_BTNHIGHLIGHT}};
    // Only fully opaque pixels with exactly one of the mapped colours change. Transparent ones and
    // the in-between shades that smooth scaling makes stay as they are.
    if (qAlpha(pixel) != 255) return pixel;
    for (const Map& m : kMap)
        if ((pixel & 0xFFFFFF) == (m.from & 0xFFFFFF)) {
            const COLORREF c = GetSysColor(m.sysColour);
            return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    return pixel;
}

}  // namespace

// ---------------------------------------------------------------- bar

CToolBarEx::CToolBarEx() {
    m_bWrapByStates = true;
    m_clrHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrShadow = GetSysColor(COLOR_BTNSHADOW);
    m_clrFace = GetSysColor(COLOR_BTNFACE);
}

CToolBarEx::~CToolBarEx() = default;

// Must run right after pictures are loaded, while both sizes still describe the resource. A 23 x
// 22 button with a 16 x 15 image gives a padding of 7 x 7, which SetIconOptions adds to either
// icon size.
void CToolBarEx::NoteNativeSize() {
    m_sizeNative = m_sizeImage;
    m_sizePadding = CSize(m_sizeButton.cx - m_sizeImage.cx, m_sizeButton.cy - m_sizeImage.cy);
}

BOOL CToolBarEx::LoadToolBar(UINT nIDResource) {
    if (!CToolBar::LoadToolBar(nIDResource)) return FALSE;
    m_nBitmapId = nIDResource;
    // Zero drops a count left by SetButtonsEx, so that ImageCount works it out from the new
    // buttons.
    m_nImageCount = 0;
    NoteNativeSize();
    return TRUE;
}

int CToolBarEx::LoadBitmapResource(UINT nID) {
    if (!LoadBitmap(nID)) return 0;
    m_nBitmapId = nID;
    NoteNativeSize();
    return 1;
}

int CToolBarEx::SetButtonsEx(const UINT* ids, int count) {
    if (count <= 0 || !ids) return 0;
    // Separators take no picture: the ids {5, 0, 6} count as two images.
    m_nImageCount = static_cast<int>(std::count_if(ids, ids + count, [](UINT id) { return id != 0; }));
    return SetButtons(ids, count) ? 1 : 0;
}

BOOL CToolBarEx::SetBitmapResource(UINT nID) {
    CBitmap probe;
    // The load into probe only tests that the resource exists. The pictures on the bar stay until
    // the next SetIconOptions.
    if (!::LoadBitmapResource(probe, nID)) return FALSE;
    m_nBitmapId = nID;
    return TRUE;
}

// Without a count from SetButtonsEx, the highest image index plus one is used. Records are
// searched as well as the bar, because an extra button that is not on the bar still needs its
// picture in the strip. Separators are skipped since their iBitmap holds a width, not an image
// index.
int CToolBarEx::ImageCount() const {
    if (m_nImageCount > 0) return m_nImageCount;
    int count = 0;
    for (const ButtonRecord& r : m_records)
        if (!(r.button.fsStyle & TBSTYLE_SEP)) count = std::max(count, r.button.iBitmap + 1);
    for (const TBBUTTON& b : m_buttons)
        if (!(b.fsStyle & TBSTYLE_SEP)) count = std::max(count, b.iBitmap + 1);
    return count;
}

// Rebuilds the records from what the bar shows at this moment, so it has to run before a saved
// arrangement is restored. The extra records keep the label and inDefaultSet value the caller gave
// them.
void CToolBarEx::InitButtons(const std::vector<ButtonRecord>& extra) {
    m_records.clear();
    CToolBarCtrl& ctrl = GetToolBarCtrl();
    for (int i = 0; i < ctrl.GetButtonCount(); ++i) {
        ButtonRecord r;
        ctrl.GetButton(i, &r.button);
        if (!(r.button.fsStyle & TBSTYLE_SEP)) r.text = LabelOfCommand(r.button.idCommand);
        r.inDefaultSet = 1;
        m_records.push_back(r);
    }
    m_records.insert(m_records.end(), extra.begin(), extra.end());
    ctrl.SetStyle(ctrl.GetStyle() | CCS_ADJUSTABLE);
    // The profile place: the bar's position in the main window's list of
    // bars; a bar outside that list keeps nothing.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(GetOwner());
    if (!frame) frame = GetMainFrame();
    const int index = frame ? frame->FindBarIndex(static_cast<int>(GetDlgCtrlID())) : -1;
    // Emptied first, so that a bar no longer found in the list loses an earlier place; SaveState
    // and RestoreState then do nothing.
    m_strSubKey.Empty();
    if (index >= 0) m_strSubKey.Format("Bar%d", index);
    // Text comes first because SetIconOptions reads m_nTextOptions to set the number of text rows.
    SetTextOptions(kNoTextLabels, FALSE);
    SetIconOptions(kSmallIcons, FALSE);
}

void CToolBarEx::UpdateDefaultSet() {
    for (ButtonRecord& r : m_records)
        r.inDefaultSet =
            (r.button.fsStyle & TBSTYLE_SEP) || CommandToIndex(static_cast<UINT>(r.button.idCommand)) >= 0 ? 1 : 0;
}

void CToolBarEx::InitCustomisation() {
    // The order matters: the default set is read from the buttons on the bar, so it must be marked
    // before RestoreState rearranges them. The records must exist by then too, since they supply
    // the labels.
    InitButtons();
    UpdateDefaultSet();
    RestoreState();
}

CString CToolBarEx::GetStateSection() const {
    return m_strSubKey.IsEmpty() ? CString() : CString(kStateSectionStem) + m_strSubKey;
}

void CToolBarEx::SaveState() {
    const CString section = GetStateSection();
    if (section.IsEmpty() || !GetSafeHwnd()) return;
    GetToolBarCtrl().SaveState(section, m_strValueName);
}

BOOL CToolBarEx::RestoreState() {
    const CString section = GetStateSection();
    if (section.IsEmpty() || !GetSafeHwnd()) return FALSE;
    // -1 means that no valid option was read. The TBN_RESTORE case fills these two while the
    // control's RestoreState runs.
    m_nRestoredText = m_nRestoredIcon = -1;
    if (!GetToolBarCtrl().RestoreState(section, m_strValueName)) return FALSE;
    // The stored buttons carry no labels: the text option gives them theirs.
    const int text = m_nRestoredText >= 0 ? m_nRestoredText : m_nTextOptions;
    SetTextOptions(text, TRUE);
    // Rebuilding the pictures is skipped when the stored icon size is already in use.
    if (m_nRestoredIcon >= 0 && m_nRestoredIcon != m_nIconOptions) SetIconOptions(m_nRestoredIcon, TRUE);
    m_nRestoredText = m_nRestoredIcon = -1;
    return TRUE;
}

// Each label is added to the control once and then found by its text, as SetTextOptions asks again
// on every change. A failed AddString is not remembered, so the next call tries again.
int CToolBarEx::StringIndexOf(const CString& text) {
    const std::string key = text.str();
    if (const auto it = m_stringIndex.find(key); it != m_stringIndex.end()) return it->second;
    const int index = GetToolBarCtrl().AddString(text);
    if (index >= 0) m_stringIndex.emplace(key, index);
    return index;
}

// Applies the label choice to each recorded button now on the bar; an option out of range changes
// nothing. Records whose command is absent keep their old description, which is why
// TBN_TOOLBARCHANGE calls this again after the user adds a button.
void CToolBarEx::SetTextOptions(int option, BOOL relayout) {
    if (option < 0 || option >= kTextOptionCount) return;
    m_nTextOptions = option;
    CToolBarCtrl& ctrl = GetToolBarCtrl();
    if (option == kTextOnRight) {
        // List style puts text beside the picture, and mixed buttons limit it to those with
        // BTNS_SHOWTEXT. Both must go again for the other options.
        ctrl.SetStyle(ctrl.GetStyle() | TBSTYLE_LIST);
        ctrl.SetExtendedStyle(ctrl.GetExtendedStyle() | TBSTYLE_EX_MIXEDBUTTONS);
    } else {
        ctrl.SetStyle(ctrl.GetStyle() & ~TBSTYLE_LIST);
        ctrl.SetExtendedStyle(ctrl.GetExtendedStyle() & ~TBSTYLE_EX_MIXEDBUTTONS);
    }
    for (ButtonRecord& r : m_records) {
        if (r.button.fsStyle & TBSTYLE_SEP) continue;
        const int index = CommandToIndex(static_cast<UINT>(r.button.idCommand));
        if (index < 0) continue;
        TBBUTTON b;
        ctrl.GetButton(index, &b);
        // -1 means no text. Only a button with a label gets an index into the control's strings.
        b.iString = option == kNoTextLabels || r.text.IsEmpty() ? -1 : StringIndexOf(r.text);
        b.fsStyle = static_cast<BYTE>((b.fsStyle | TBSTYLE_AUTOSIZE) & ~BTNS_SHOWTEXT);
        if (option == kTextOnRight && b.iString >= 0 && HasButtonText(static_cast<UINT>(b.idCommand)))
            b.fsStyle |= BTNS_SHOWTEXT;
        // The record takes over the new description, so Reset and TBN_GETBUTTONINFO later hand out
        // the button with its current string and style.
        r.button = b;
        UpdateButton(index, b);
    }
    ctrl.SetMaxTextRows(option == kNoTextLabels ? 0 : 1);
    ApplyLayout(relayout);
}

// Builds a new picture strip from the resource on every change, so repeated scaling or recolouring
// never adds up. The image size goes back to the native one before loading, because after large
// icons m_sizeImage would be 24 x 24 and the bitmap would be cut at the wrong places.
void CToolBarEx::SetIconOptions(int option, BOOL relayout) {
    if (option < 0 || option >= kIconOptionCount) return;
    m_nIconOptions = option;
    const CSize image = option == kLargeIcons ? CSize(kLargeImage) : CSize(kSmallImage);
    // The pictures anew from the resource, at the size of the option, in the
    // system's colours.
    m_sizeImage = m_sizeNative;
    if (m_nBitmapId && LoadBitmap(m_nBitmapId)) {
        const int count = ImageCount();
        // Ten large images make a strip of 240 x 24. At least one image width is kept, so a bar
        // without pictures does not give an empty QImage.
        QImage strip(std::max(1, count) * image.cx, image.cy, QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        // Smoothing only when the size really changes; at native size the pixels must stay exact
        // for the colour mapping.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, image != m_sizeNative);
        for (int i = 0; i < count; ++i) {
            const QImage one = GetButtonImage(i);
            if (!one.isNull()) painter.drawImage(QRect(i * image.cx, 0, image.cx, image.cy), one);
        }
        // The painter has to finish before the pixels are edited directly. ARGB32 lets each scan
        // line be read as an array of QRgb.
        painter.end();
        for (int y = 0; y < strip.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x) line[x] = SystemColourOf(line[x]);
        }
        SetBitmap(strip);
    }
    // With a padding of 7 x 7, small icons give 23 x 22 buttons and large ones 31 x 31.
    SetSizes(CSize(image.cx + m_sizePadding.cx, image.cy + m_sizePadding.cy), image);
    GetToolBarCtrl().SetMaxTextRows(m_nTextOptions == kNoTextLabels ? 0 : 1);
    ApplyLayout(relayout);
}

// Callers pass FALSE to change several things first and lay out once at the end. The command
// update after the frame's layout refreshes button states, and needs an owner that is a frame
// window.
void CToolBarEx::ApplyLayout(BOOL relayout) {
    if (!relayout || !GetSafeHwnd()) return;
    GetToolBarCtrl().AutoSize();
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->RecalcLayout();
        if (CFrameWnd* owner = dynamic_cast<CFrameWnd*>(GetOwner())) OnUpdateCmdUI(owner, FALSE);
    }
    Invalidate();
}

BOOL CToolBarEx::UpdateButton(int nIndex, const TBBUTTON& button) {
    CToolBarCtrl& ctrl = GetToolBarCtrl();
    TBBUTTON current;
    if (!ctrl.GetButton(nIndex, &current)) return FALSE;
    TBBUTTON wanted = button;
    // Clears the filler bytes in the copy that is inserted; the caller's button stays untouched.
    wanted.bReserved[0] = wanted.bReserved[1] = 0;
    if (SameButton(current, wanted)) return FALSE;
    CRect before;
    // Taken before the deletion, as this is the area to repaint when the shape stays the same.
    GetItemRect(nIndex, &before);
    // One layout after the change, none halfway through it.
    const bool inLayout = m_bInLayout;
    // The old value is put back afterwards, so a call made during a layout neither ends that
    // layout's guard nor starts another one.
    m_bInLayout = true;
    ctrl.DeleteButton(nIndex);
    ctrl.InsertButton(nIndex, &wanted);
    m_bInLayout = inLayout;
    if (!inLayout) Relayout();
    if (!GetSafeHwnd()) return TRUE;
    // Only the button's place when it stays the same kind and size.
    const bool sameShape = ((current.fsStyle ^ wanted.fsStyle) & TBSTYLE_SEP) == 0 &&
                           (!(wanted.fsStyle & TBSTYLE_SEP) || current.iBitmap == wanted.iBitmap);
    // For a separator iBitmap is its width; a change there moves the buttons after it, so the
    // whole bar is repainted.
    if (sameShape) InvalidateRect(&before);
    else Invalidate();
    return TRUE;
}

void CToolBarEx::Reset() {
    // Empties the bar from the end and refills it in record order, leaving out the extras that
    // were not in the default set.
    CToolBarCtrl& ctrl = GetToolBarCtrl();
    while (ctrl.GetButtonCount() > 0) ctrl.DeleteButton(ctrl.GetButtonCount() - 1);
    for (const ButtonRecord& r : m_records)
        if (r.inDefaultSet) ctrl.InsertButton(ctrl.GetButtonCount(), &r.button);
    if (CCustomizeDialog* dlg = g_pOpenDialog; dlg && dlg->m_pToolBar == this) {
        dlg->SetTextOptions(kNoTextLabels);
        // This changes only the dialog's choice. The bar's pictures follow when Customize compares
        // the two after closing.
        dlg->SetIconOptions(kSmallIcons);
    }
    SetTextOptions(kNoTextLabels, TRUE);
}

void CToolBarEx::Customize() {
    // Only one customise dialog can run at a time, since the hook finds its panel through a single
    // pointer.
    if (!GetSafeHwnd() || g_pOpenDialog) return;
    auto dlg = std::make_unique<CCustomizeDialog>(this, m_nTextOptions, m_nIconOptions);
    g_pOpenDialog = dlg.get();
    // The hook must be in place before the dialog is made, and the previous one is put back as
    // soon as the dialog returns.
    const CustomizeHook old = SetCustomizeHook(&AttachOptions);
    GetToolBarCtrl().Customize();
    SetCustomizeHook(old);
    g_pOpenDialog = nullptr;
    // dlg has to outlive the dialog call, because its icon choice is read here. SaveState comes
    // last so that TBN_SAVE writes the new option.
    if (dlg->m_nIconOptions != m_nIconOptions) SetIconOptions(dlg->m_nIconOptions, TRUE);
    dlg.reset();
    SaveState();
}

CCustomizeDialog* CToolBarEx::GetOpenCustomizeDialog() { return g_pOpenDialog; }

void CToolBarEx::ShowContextMenu(CPoint screen) {
    CMainFrame* frame = dynamic_cast<CMainFrame*>(GetOwner());
    if (!frame) frame = GetMainFrame();
    if (!frame) return;
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    std::vector<CMainFrame::ToolBarEntry> table;
    frame->GetToolBarTable(table);
    for (const CMainFrame::ToolBarEntry& row : table) {
        CControlBar* bar = frame->GetControlBar(static_cast<UINT>(row.nToolBarId));
        // A bar without a window has no caption to list and cannot be shown or hidden.
        if (!bar || !bar->GetSafeHwnd()) continue;
        const UINT checked = frame->IsBarVisible(row.nToolBarId) ? MF_CHECKED : MF_UNCHECKED;
        menu.AppendMenu(MF_STRING | checked, static_cast<UINT_PTR>(row.nToolBarId), bar->GetWindowText());
    }
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kCustomizeCommand, kCustomizeItem);
    // TPM_RETURNCMD hands the choice back instead of sending it; 0 means that the menu was
    // dismissed. Bar ids serve as the item ids, so none may equal kCustomizeCommand.
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, frame));
    if (chosen == kCustomizeCommand) Customize();
    else if (chosen != 0) frame->SendMessage(WM_COMMAND, chosen);  // the frame shows or hides that bar
}

// Answers the toolbar control's notifications. Cases that only break leave result at 0, and
// everything not handled here goes to the base class.
BOOL CToolBarEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_NOTIFY || !lParam) return CToolBar::OnChildNotify(message, wParam, lParam, pResult);
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    LRESULT result = 0;
    switch (static_cast<int>(hdr->code)) {
    case TBN_GETBUTTONINFO: {
        auto* nm = reinterpret_cast<NMTOOLBAR*>(hdr);
        // The control asks for items 0, 1, 2 and so on; the 0 returned past the last record ends
        // its list.
        if (nm->iItem < 0 || static_cast<size_t>(nm->iItem) >= m_records.size()) break;
        const ButtonRecord& r = m_records[static_cast<size_t>(nm->iItem)];
        nm->tbButton = r.button;
        if (nm->pszText && nm->cchText > 0) {
            // Cut to the buffer at a whole character.
            std::string text = r.text.str();
            // One byte is kept for the terminator. With cchText 5 and the five bytes of "abcé", n
            // starts at 4, text[4] is a UTF-8 continuation byte, and n drops to 3, which stores
            // "abc".
            size_t n = std::min(text.size(), static_cast<size_t>(nm->cchText - 1));
            while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
            std::memcpy(nm->pszText, text.data(), n);
            nm->pszText[n] = 0;
        }
        result = TRUE;
        break;
    }
    case TBN_QUERYINSERT: result = TRUE; break;
    case TBN_QUERYDELETE: {
        const TBBUTTON& b = reinterpret_cast<NMTOOLBAR*>(hdr)->tbButton;
        // A hidden separator with an id is the place of a child control that is not showing now.
        // Removing it in the dialog would lose that place, so the deletion is refused.
        const bool hiddenControl = (b.fsStyle & TBSTYLE_SEP) && b.idCommand != 0 && (b.fsState & TBSTATE_HIDDEN);
        result = hiddenControl ? FALSE : TRUE;
        break;
    }
    case TBN_INITCUSTOMIZE: result = TBNRF_HIDEHELP; break;
    case TBN_BEGINADJUST:
    case TBN_ENDADJUST:
    case TBN_CUSTHELP: break;
    case TBN_RESET: Reset(); break;
    case TBN_TOOLBARCHANGE:
        // A button just added may carry the text of an earlier option. The labels are set without
        // layout, then one layout covers the whole change.
        SetTextOptions(m_nTextOptions, FALSE);
        ApplyLayout(TRUE);
        break;
    case TBN_SAVE: {
        auto* nm = reinterpret_cast<NMTBSAVE*>(hdr);
        // Item -1 is the step for the bar as a whole, before the single buttons; the options are
        // added only there.
        if (nm->iItem == -1 && nm->pData) {
            PutU32(*nm->pData, static_cast<DWORD>(m_nIconOptions));
            PutU32(*nm->pData, static_cast<DWORD>(m_nTextOptions));
        }
        break;
    }
    case TBN_RESTORE: {
        auto* nm = reinterpret_cast<NMTBRESTORE*>(hdr);
        if (nm->iItem == -1 && nm->pData && nm->pData->size() >= kOptionBytes) {
            const auto icon = static_cast<int>(GetU32(*nm->pData, 0));
            const auto text = static_cast<int>(GetU32(*nm->pData, 4));
            // A value out of range becomes -1, including a large one that turns negative in the
            // cast, and RestoreState then keeps the current option.
            m_nRestoredIcon = icon >= 0 && icon < kIconOptionCount ? icon : -1;
            m_nRestoredText = text >= 0 && text < kTextOptionCount ? text : -1;
        }
        break;
    }
    default: return CToolBar::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult) *pResult = result;
    return TRUE;
}

BOOL CToolBarEx::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Handled on the press and not passed on, so the base class does not act on the same click.
    if ((message == WM_RBUTTONDOWN || message == WM_NCRBUTTONDOWN) && HasOwnContextMenu()) {
        // Over the buttons (a client point) or the gripper (a screen point).
        CPoint screen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // A non-client message already carries screen coordinates. The casts to short keep
        // positions left of or above the main monitor negative: 0xFFF6 becomes -10.
        if (message == WM_RBUTTONDOWN) ClientToScreen(&screen);
        ShowContextMenu(screen);
        if (pResult) *pResult = 0;
        return TRUE;
    }
    // The release after the menu is no request for another.
    if (message == WM_NCRBUTTONUP && HasOwnContextMenu()) {
        if (pResult) *pResult = 0;
        return TRUE;
    }
    if (message == kSysColorChange) {
        m_clrHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        m_clrShadow = GetSysColor(COLOR_BTNSHADOW);
        m_clrFace = GetSysColor(COLOR_BTNFACE);
        // The pictures contain the old system colours and must be built again. Before InitButtons
        // the option is still -1 and there is nothing to rebuild. The message then goes on to the
        // base class.
        if (m_nIconOptions >= 0) SetIconOptions(m_nIconOptions, TRUE);
    }
    return CToolBar::OnWndMsg(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- customise dialog

CCustomizeDialog::CCustomizeDialog(CToolBarEx* bar, int textOptions, int iconOptions)
    : m_pToolBar(bar), m_nTextOptions(textOptions), m_nIconOptions(iconOptions) {}

CCustomizeDialog::~CCustomizeDialog() {
    // The controls are children of this panel, so they go before its window. Members would
    // otherwise be destroyed only after the DestroyWindow below.
    m_comboText.reset();
    m_comboIcon.reset();
    m_labelText.reset();
    m_labelIcon.reset();
    if (GetSafeHwnd()) DestroyWindow();
}

// Builds the panel inside the platform's dialog. On failure the parts already made stay in their
// members until the destructor frees them.
BOOL CCustomizeDialog::Attach(CWnd* dialog) {
    auto* dlg = dynamic_cast<CDialog*>(dialog);
    if (!dlg || !dlg->GetSafeHwnd()) return FALSE;
    m_pDialog = dialog;
    auto toPixels = [dlg](RECT du) {
        CRect r(du);
        dlg->MapDialogRect(&r);
        return r;
    };
    CRect client;
    dlg->GetClientRect(&client);
    const int height = toPixels(RECT{0, 0, 0, kPanelHeightDU}).Height() + kPanelExtraPixels;
    // client was measured before this growth, so client.bottom is the top of the new strip and the
    // panel covers none of the dialog's own controls.
    if (QWidget* w = dlg->Widget()) w->setFixedSize(w->width(), w->height() + height);
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, client.bottom, client.right, client.bottom + height),
                      dlg, 0))
        return FALSE;
    CFont* font = dlg->GetFont();
    SetFont(font, FALSE);
    m_labelText = std::make_unique<CStatic>();
    m_labelIcon = std::make_unique<CStatic>();
    m_comboText = std::make_unique<CComboBox>();
    m_comboIcon = std::make_unique<CComboBox>();
    const DWORD comboStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // Each label is made directly before its list, so that the list follows it in tab order and
    // the label's mnemonic leads there.
    if (!m_labelText->Create(kTextOptionsLabel, WS_CHILD | WS_VISIBLE, toPixels(kTextLabelDU), this) ||
        !m_comboText->Create(comboStyle, toPixels(kTextComboDU), this, kIdTextOptions) ||
        !m_labelIcon->Create(kIconOptionsLabel, WS_CHILD | WS_VISIBLE, toPixels(kIconLabelDU), this) ||
        !m_comboIcon->Create(comboStyle, toPixels(kIconComboDU), this, kIdIconOptions))
        return FALSE;
    for (CWnd* w : {static_cast<CWnd*>(m_labelText.get()), static_cast<CWnd*>(m_labelIcon.get()),
                    static_cast<CWnd*>(m_comboText.get()), static_cast<CWnd*>(m_comboIcon.get())})
        w->SetFont(font, FALSE);
    for (const char* name : kTextOptionNames) m_comboText->AddString(name);
    for (const char* name : kIconOptionNames) m_comboIcon->AddString(name);
    // The lists must hold their names before an entry can be selected.
    SetTextOptions(m_nTextOptions);
    SetIconOptions(m_nIconOptions);
    const CString caption = m_pToolBar ? m_pToolBar->GetWindowText() : CString();
    if (!caption.IsEmpty()) dlg->SetWindowText(dlg->GetWindowText() + " - " + caption);
    return TRUE;
}

// May be called before Attach or after it failed: the choice is stored in any case, and Attach
// selects it once the list exists.
void CCustomizeDialog::SetTextOptions(int option) {
    m_nTextOptions = option;
    if (m_comboText && m_comboText->GetSafeHwnd()) m_comboText->SetCurSel(option);
}

void CCustomizeDialog::SetIconOptions(int option) {
    m_nIconOptions = option;
    if (m_comboIcon && m_comboIcon->GetSafeHwnd()) m_comboIcon->SetCurSel(option);
}

BOOL CCustomizeDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The arrow keys belong to the lists, not to the dialog's navigation.
    if (message == WM_GETDLGCODE) {
        if (pResult) *pResult = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CCustomizeDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        if (LOWORD(wParam) == kIdTextOptions && m_comboText) {
            const int option = m_comboText->GetCurSel();
            // A list without a selection gives -1, which must not become the stored option.
            if (option >= 0) {
                m_nTextOptions = option;
                if (m_pToolBar) m_pToolBar->SetTextOptions(option, TRUE);
            }
            return TRUE;
        }
        if (LOWORD(wParam) == kIdIconOptions && m_comboIcon) {
            // Only remembered here; Customize applies it after the dialog has closed, so the
            // pictures are rebuilt at most once however often the user switches.
            if (const int option = m_comboIcon->GetCurSel(); option >= 0) m_nIconOptions = option;
            return TRUE;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}
