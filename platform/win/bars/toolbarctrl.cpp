// The toolbar control's interface: button descriptions, labels, rows, the
// arrangement kept in the profile and the customise dialog.
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/base/profile.h"
#include "platform/win/commandpicture.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/commandpicture.h"
#include "platform/win/bars/toolbar.h"

namespace {
// The cap holds in three places: InsertButton refuses a button beyond it, RestoreState rejects a
// larger count, and the customise dialog stops asking for offers there.
constexpr int kMaxButtons = 1000;
constexpr size_t kRecordBytes = 12;  // id, image, state, style, two reserved
// PutU32 writes the low byte first, so this goes out as 54 42 41 52, the letters in reading order,
// and a saved string begins "54424152".
constexpr DWORD kBlobMagic = 0x52414254;  // "TBAR"
// SaveState cuts the owner's bytes to this length and RestoreState refuses a longer claim, so both
// sides have to share the limit.
constexpr size_t kMaxExtraBytes = 4096;
constexpr int kTextBuffer = 260;

// One hook serves all toolbars. It is null until set, and DoModal of the customise dialog tests
// for that before calling it.
CustomizeHook& Hook() {
    static CustomizeHook h = nullptr;
    return h;
}

void PutU32(std::vector<BYTE>& out, DWORD v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
// With fewer than four bytes left it returns false and leaves the position and v untouched;
// otherwise the position moves past the number.
bool GetU32(const std::vector<BYTE>& in, size_t& at, DWORD& v) {
    if (at + 4 > in.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<DWORD>(in[at + static_cast<size_t>(i)]) << (8 * i);
    at += 4;
    return true;
}
}  // namespace

// Returns the previous hook so that a caller can put it back afterwards.
CustomizeHook SetCustomizeHook(CustomizeHook hook) {
    const CustomizeHook old = Hook();
    Hook() = hook;
    return old;
}

// ---------------------------------------------------------------- buttons

int CToolBarCtrl::GetButtonCount() const { return m_pBar->GetCount(); }

BOOL CToolBarCtrl::GetButton(int i, TBBUTTON* b) const {
    if (i < 0 || i >= GetButtonCount() || !b) return FALSE;
    *b = m_pBar->m_buttons[static_cast<size_t>(i)];
    return TRUE;
}

// The index is clamped, not rejected: with 5 buttons, 9 appends and -1 inserts at the front.
// Buttons from that index on move up by one.
BOOL CToolBarCtrl::InsertButton(int i, const TBBUTTON* b) {
    if (!b || GetButtonCount() >= kMaxButtons) return FALSE;
    i = std::clamp(i, 0, GetButtonCount());
    m_pBar->m_buttons.insert(m_pBar->m_buttons.begin() + i, *b);
    m_pBar->Relayout();
    return TRUE;
}

// Stops at the first button refused; those already added stay on the bar. Each one goes through
// InsertButton and so lays the bar out again.
BOOL CToolBarCtrl::AddButtons(int n, const TBBUTTON* b) {
    for (int k = 0; k < n; ++k)
        if (!InsertButton(GetButtonCount(), b + k)) return FALSE;
    return TRUE;
}

BOOL CToolBarCtrl::DeleteButton(int i) {
    if (i < 0 || i >= GetButtonCount()) return FALSE;
    m_pBar->m_buttons.erase(m_pBar->m_buttons.begin() + i);
    m_pBar->Relayout();
    return TRUE;
}

int CToolBarCtrl::CommandToIndex(UINT nID) const { return m_pBar->CommandToIndex(nID); }

// Replaces the whole state byte, so bits missing from nState are cleared. To change one bit, go
// through ChangeState.
BOOL CToolBarCtrl::SetState(int nID, UINT nState) {
    const int i = CommandToIndex(static_cast<UINT>(nID));
    if (i < 0) return FALSE;
    auto& b = m_pBar->m_buttons[static_cast<size_t>(i)];
    // XOR leaves the bits that differ. Going from enabled to enabled plus hidden leaves
    // TBSTATE_HIDDEN, so the bar is laid out again; a change of the checked bit alone only
    // repaints.
    const bool relayout = ((b.fsState ^ nState) & (TBSTATE_HIDDEN | TBSTATE_WRAP)) != 0;
    b.fsState = static_cast<BYTE>(nState);
    if (relayout) m_pBar->Relayout();
    m_pBar->Invalidate();
    return TRUE;
}

// -1 means no button has this command, which keeps it apart from 0, a button with no state bits
// set.
int CToolBarCtrl::GetState(int nID) const {
    const int i = CommandToIndex(static_cast<UINT>(nID));
    return i < 0 ? -1 : m_pBar->m_buttons[static_cast<size_t>(i)].fsState;
}

namespace {
// Reads the full state first and writes it back with one bit altered, so the other bits survive.
// An unknown command gives FALSE.
BOOL ChangeState(CToolBarCtrl& c, int nID, BYTE bit, BOOL on) {
    const int s = c.GetState(nID);
    if (s < 0) return FALSE;
    return c.SetState(nID, on ? (static_cast<UINT>(s) | bit) : (static_cast<UINT>(s) & ~static_cast<UINT>(bit)));
}
}  // namespace

BOOL CToolBarCtrl::EnableButton(int nID, BOOL b) { return ChangeState(*this, nID, TBSTATE_ENABLED, b); }
BOOL CToolBarCtrl::CheckButton(int nID, BOOL b) { return ChangeState(*this, nID, TBSTATE_CHECKED, b); }
BOOL CToolBarCtrl::HideButton(int nID, BOOL b) { return ChangeState(*this, nID, TBSTATE_HIDDEN, b); }
// The test for >= 0 is needed because -1 has every bit set and would otherwise pass the mask as
// enabled.
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const { return GetState(nID) >= 0 && (GetState(nID) & TBSTATE_ENABLED); }
BOOL CToolBarCtrl::IsButtonChecked(int nID) const { return GetState(nID) >= 0 && (GetState(nID) & TBSTATE_CHECKED); }

// The result is the new string's index, the number GetString takes; -1 for a null text.
int CToolBarCtrl::AddString(LPCTSTR text) {
    if (!text) return -1;
    m_pBar->m_strings.emplace_back(text);
    return static_cast<int>(m_pBar->m_strings.size()) - 1;
}

CString CToolBarCtrl::GetString(int i) const {
    return i >= 0 && static_cast<size_t>(i) < m_pBar->m_strings.size() ? m_pBar->m_strings[static_cast<size_t>(i)]
                                                                        : CString();
}

// Relayout deals with the bar itself; the frame it is docked in, if there is one, must then lay
// out again to make room for the new size.
void CToolBarCtrl::AutoSize() {
    m_pBar->Relayout();
    if (CFrameWnd* f = m_pBar->m_pDockSite) f->RecalcLayout();
}

void CToolBarCtrl::SetRows(int nRows, BOOL, LPRECT lpRect) {
    // The inner max keeps the upper bound at 1 or more. On a bar without buttons it would be 0,
    // below the lower bound, which std::clamp does not allow.
    m_pBar->m_nRows = std::clamp(nRows, 1, std::max(1, GetButtonCount()));
    // A bar placed by its wrap states gets them for the rows.
    if (m_pBar->m_bWrapByStates) m_pBar->WrapToRows(m_pBar->m_nRows);
    m_pBar->Relayout();
    if (lpRect) {
        // Measured after the new rows are laid out. The rectangle carries only a size, with its
        // corner at 0,0.
        const CSize s = m_pBar->CalcFixedLayout(FALSE, TRUE);
        *lpRect = RECT{0, 0, s.cx, s.cy};
    }
}

int CToolBarCtrl::GetRows() const { return m_pBar->m_nRows; }
BOOL CToolBarCtrl::SetMaxTextRows(int n) {
    m_pBar->m_nMaxTextRows = std::max(0, n);
    m_pBar->Relayout();
    return TRUE;
}
int CToolBarCtrl::GetMaxTextRows() const { return m_pBar->m_nMaxTextRows; }
void CToolBarCtrl::SetStyle(DWORD s) {
    m_pBar->m_dwCtrlStyle = s;
    m_pBar->Relayout();
}
DWORD CToolBarCtrl::GetStyle() const { return m_pBar->m_dwCtrlStyle; }
DWORD CToolBarCtrl::SetExtendedStyle(DWORD s) {
    const DWORD old = m_pBar->m_dwCtrlExStyle;
    m_pBar->m_dwCtrlExStyle = s;
    m_pBar->Relayout();
    return old;
}
DWORD CToolBarCtrl::GetExtendedStyle() const { return m_pBar->m_dwCtrlExStyle; }

BOOL CToolBarCtrl::GetItemRect(int i, LPRECT r) const {
    if (i < 0 || i >= GetButtonCount()) return FALSE;
    m_pBar->GetItemRect(i, r);
    return TRUE;
}

// ---------------------------------------------------------------- state

// The blob: "TBAR", the owner's byte count and bytes, the button count, then
// per button its id, image, state, style and two zero bytes (little-endian).
void CToolBarCtrl::SaveState(LPCTSTR section, LPCTSTR key) {
    std::vector<BYTE> extra;
    NMTBSAVE nm{};
    nm.pData = &extra;
    nm.iItem = -1;
    nm.cButtons = GetButtonCount();
    // The owner is told before anything is written, so it can put its own bytes into extra through
    // pData and have them stored with the buttons.
    m_pBar->Notify(TBN_SAVE, &nm.hdr);
    if (extra.size() > kMaxExtraBytes) extra.resize(kMaxExtraBytes);
    std::vector<BYTE> blob;
    PutU32(blob, kBlobMagic);
    // The length goes ahead of the owner's bytes so that RestoreState can step over them without
    // knowing their meaning.
    PutU32(blob, static_cast<DWORD>(extra.size()));
    blob.insert(blob.end(), extra.begin(), extra.end());
    PutU32(blob, static_cast<DWORD>(GetButtonCount()));
    for (const TBBUTTON& b : m_pBar->m_buttons) {
        PutU32(blob, static_cast<DWORD>(b.idCommand));
        PutU32(blob, static_cast<DWORD>(b.iBitmap));
        blob.push_back(b.fsState);
        blob.push_back(b.fsStyle);
        blob.push_back(0);
        blob.push_back(0);
    }
    // The profile holds text, so every byte becomes two hex digits; a blob of 48 bytes is stored
    // as 96 characters.
    CString hex;
    for (BYTE v : blob) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", v);
        hex += two;
    }
    WriteProfileString(section, key, hex);
}

BOOL CToolBarCtrl::RestoreState(LPCTSTR section, LPCTSTR key) {
    // A missing entry reads as an empty string and returns FALSE below, with the bar unchanged.
    // The same holds for each check that fails before the notification.
    const CString hex = GetProfileString(section, key, "");
    const std::string h = hex.c_str();
    if (h.empty() || h.size() % 2 != 0) return FALSE;
    std::vector<BYTE> blob;
    for (size_t i = 0; i < h.size(); i += 2) {
        unsigned v = 0;
        // sscanf alone would accept a pair such as " 5" or "+5", since it skips blanks and takes a
        // sign, so both characters are also checked as hex digits.
        if (std::sscanf(h.c_str() + i, "%2x", &v) != 1 || !std::isxdigit(static_cast<unsigned char>(h[i])) ||
            !std::isxdigit(static_cast<unsigned char>(h[i + 1])))
            return FALSE;
        blob.push_back(static_cast<BYTE>(v));
    }
    size_t at = 0;
    DWORD magic = 0, extraLen = 0, count = 0;
    // The order matters: each read moves the position for the next, and extraLen is bounded before
    // it is added to the position, so the sum cannot wrap.
    if (!GetU32(blob, at, magic) || magic != kBlobMagic || !GetU32(blob, at, extraLen) || extraLen > kMaxExtraBytes ||
        at + extraLen > blob.size())
        return FALSE;
    const std::vector<BYTE> extra(blob.begin() + static_cast<long>(at), blob.begin() + static_cast<long>(at + extraLen));
    at += extraLen;
    // The rest must be exactly the records. Three buttons and no owner bytes make 48 bytes: the
    // position is now 12, and 36 left equals 3 * 12. The count is bounded first so that the
    // product cannot overflow.
    if (!GetU32(blob, at, count) || count > static_cast<DWORD>(kMaxButtons) || blob.size() - at != count * kRecordBytes)
        return FALSE;
    std::vector<TBBUTTON> buttons;
    for (DWORD k = 0; k < count; ++k) {
        TBBUTTON b;
        DWORD id = 0, image = 0;
        // The results need no test here, because the size check above has already proved that all
        // the records are present.
        GetU32(blob, at, id);
        GetU32(blob, at, image);
        b.idCommand = static_cast<int>(id);
        b.iBitmap = static_cast<int>(image);
        b.fsState = blob[at];
        b.fsStyle = blob[at + 1];
        // Steps over state, style and the two reserved bytes, which brings the position to the
        // next 12-byte record.
        at += 4;
        buttons.push_back(b);
    }
    // Whole and sound: now the owner reads its bytes and the buttons change.
    NMTBRESTORE nm{};
    nm.pData = &extra;
    nm.iItem = -1;
    nm.cButtons = static_cast<int>(count);
    // During this call the bar still has its old buttons. The list is replaced straight
    // afterwards, so changes the owner makes to the buttons here do not last.
    m_pBar->Notify(TBN_RESTORE, &nm.hdr);
    m_pBar->m_buttons = std::move(buttons);
    AutoSize();
    return TRUE;
}

// ---------------------------------------------------------------- customise

namespace {
// These numbers are repeated in the template text below and must match it.
constexpr UINT kIdAvailable = 201, kIdCurrent = 202, kIdAdd = 203, kIdRemove = 204, kIdReset = 205, kIdUp = 206,
               kIdDown = 207;

const char* const kCustomizeTemplate = R"TPL(size 290 150
style WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME
caption "自定义工具栏"
font 9 "宋体"
control LTEXT -1 "可用工具栏按钮(&V):" 4 5 100 9
control LISTBOX 201 "" 4 16 110 124 LBS_NOTIFY WS_VSCROLL WS_BORDER WS_TABSTOP
control PUSHBUTTON 203 "添加(&A) ->" 120 40 50 14
control PUSHBUTTON 204 "<- 删除(&R)" 120 58 50 14
control LTEXT -1 "当前工具栏按钮(&T):" 176 5 100 9
control LISTBOX 202 "" 176 16 110 124 LBS_NOTIFY WS_VSCROLL WS_BORDER WS_TABSTOP
control DEFPUSHBUTTON 1 "关闭(&C)" 120 4 50 14
control PUSHBUTTON 205 "重置(&E)" 120 22 50 14
control PUSHBUTTON 206 "上移(&U)" 120 90 50 14
control PUSHBUTTON 207 "下移(&D)" 120 108 50 14
)TPL";

// Edits the live bar directly: each button press changes it at once and there is nothing to
// cancel. After a change both lists are rebuilt from the bar, so the bar stays the one source of
// what is shown.
class CCustomizeToolBarDlg : public CDialog {
public:
    explicit CCustomizeToolBarDlg(CToolBar* bar) : m_pBar(bar) { m_pParentWnd = bar->GetTopLevelParent(); }
    INT_PTR DoModal() override {
        stitchora::win::DialogTemplate t;
        if (!stitchora::win::ParseDialogTemplate(kCustomizeTemplate, t)) return -1;
        m_bModal = true;
        if (!CreateFromTemplate(t, m_pParentWnd, false, CPoint(0, 0))) return -1;
        // The hook runs when the window exists but is not yet shown, so its changes are in place
        // before the user sees the dialog.
        if (CustomizeHook h = Hook()) h(this, m_pBar);
        ShowWindow(SW_SHOW);
        // The flag is copied before the loop and tested first after it, so the dialog's members
        // are touched again only if it still exists.
        const auto alive = m_pAlive;
        const int result = RunModalLoop();
        if (*alive && GetSafeHwnd()) DestroyWindow();
        return result;
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The offers are asked for once, before the first Fill, which reads them; later refills
        // use the same list.
        AskAvailable();
        Fill();
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A click on a button arrives with 0 in the high word. Other values are notifications,
        // such as a list's selection change, and go to the base class.
        if (HIWORD(wParam) != 0) return CDialog::OnCommand(wParam, lParam);
        switch (LOWORD(wParam)) {
        case kIdRemove: Remove(); return TRUE;
        case kIdAdd: Add(); return TRUE;
        case kIdReset: Reset(); return TRUE;
        case kIdUp: Move(-1); return TRUE;
        case kIdDown: Move(1); return TRUE;
        default: return CDialog::OnCommand(wParam, lParam);
        }
    }

private:
    struct Offer {
        TBBUTTON button;
        CString text;
    };
    // Every button the owner offers, asked by index until it says no more.
    void AskAvailable() {
        for (int i = 0; i < kMaxButtons; ++i) {
            char text[kTextBuffer] = {0};
            NMTOOLBAR nm{};
            nm.iItem = i;
            nm.cchText = kTextBuffer;
            nm.pszText = text;
            if (!m_pBar->Notify(TBN_GETBUTTONINFO, &nm.hdr)) break;
            // The owner may fill the buffer to its last byte, so the end is forced before the text
            // is copied into the offer.
            text[kTextBuffer - 1] = 0;
            m_offers.push_back({nm.tbButton, text});
        }
    }
    // A button the owner did not offer has no text to show, so its command number stands in, for
    // example "32771".
    CString TextOf(const TBBUTTON& b) const {
        if (b.fsStyle & TBSTYLE_SEP) return "分隔符";
        for (const Offer& o : m_offers)
            if (o.button.idCommand == b.idCommand) return o.text;
        CString s;
        s.Format("%d", b.idCommand);
        return s;
    }
    CListBox* List(UINT id) { return static_cast<CListBox*>(GetDlgItem(static_cast<int>(id))); }
    // The button's picture beside its row, as the bar shows it.
    void ShowPicture(CListBox* list, int row, const TBBUTTON& b) {
        auto* w = qobject_cast<QListWidget*>(list->ClientWidget());
        // A row that was not added has no item. Separators carry no picture, so their iBitmap is
        // not used as an image index.
        if (!w || !w->item(row) || (b.fsStyle & TBSTYLE_SEP)) return;
        // The command's own drawing where it has one, else the bar's strip.
        const QPixmap drawn =
            CommandPictureOf(static_cast<UINT>(b.idCommand), 16, w->devicePixelRatioF());
        if (!drawn.isNull()) {
            w->item(row)->setIcon(QIcon(drawn));
            return;
        }
        const QImage picture = m_pBar->GetButtonImage(b.iBitmap);
        if (!picture.isNull()) w->item(row)->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
    // m_availIndex must stay in step with the rows of the left list. If the owner offers A, B and
    // C and A is on the bar, the rows are separator, B, C and the index holds -1, 1, 2. The lists
    // must therefore not sort themselves.
    void Fill() {
        CListBox* avail = List(kIdAvailable);
        CListBox* cur = List(kIdCurrent);
        if (!avail || !cur) return;
        avail->ResetContent();
        m_availIndex.clear();
        avail->AddString("分隔符");
        m_availIndex.push_back(-1);
        for (size_t k = 0; k < m_offers.size(); ++k) {
            if (m_offers[k].button.fsStyle & TBSTYLE_SEP) continue;
            // A command already on the bar is left out, so it cannot be added twice from here; the
            // separator row has no such limit.
            if (m_pBar->CommandToIndex(static_cast<UINT>(m_offers[k].button.idCommand)) >= 0) continue;
            ShowPicture(avail, avail->AddString(m_offers[k].text), m_offers[k].button);
            m_availIndex.push_back(static_cast<int>(k));
        }
        cur->ResetContent();
        CToolBarCtrl& ctrl = m_pBar->GetToolBarCtrl();
        // Row i is button i, hidden ones included, which lets Remove, Add and Move use the
        // selected row as a button index.
        for (int i = 0; i < ctrl.GetButtonCount(); ++i) {
            TBBUTTON b;
            ctrl.GetButton(i, &b);
            ShowPicture(cur, cur->AddString(TextOf(b)), b);
        }
    }
    void Changed() {
        NMHDR hdr{};
        m_pBar->Notify(TBN_TOOLBARCHANGE, &hdr);
        Fill();
    }
    void Remove() {
        const int i = List(kIdCurrent)->GetCurSel();
        CToolBarCtrl& ctrl = m_pBar->GetToolBarCtrl();
        NMTOOLBAR nm{};
        if (i < 0 || !ctrl.GetButton(i, &nm.tbButton)) return;
        nm.iItem = i;
        // The owner has the last word: a zero answer keeps the button on the bar.
        if (!m_pBar->Notify(TBN_QUERYDELETE, &nm.hdr)) return;
        ctrl.DeleteButton(i);
        Changed();
    }
    void Add() {
        const int a = List(kIdAvailable)->GetCurSel();
        if (a < 0 || static_cast<size_t>(a) >= m_availIndex.size()) return;
        CToolBarCtrl& ctrl = m_pBar->GetToolBarCtrl();
        int at = List(kIdCurrent)->GetCurSel();
        // With a row selected the new button goes in front of it; with none it goes to the end.
        if (at < 0) at = ctrl.GetButtonCount();
        NMTOOLBAR nm{};
        nm.iItem = at;
        if (!m_pBar->Notify(TBN_QUERYINSERT, &nm.hdr)) return;
        TBBUTTON b;
        if (m_availIndex[static_cast<size_t>(a)] >= 0) b = m_offers[static_cast<size_t>(m_availIndex[static_cast<size_t>(a)])].button;
        else b.fsStyle = TBSTYLE_SEP, b.iBitmap = 8;
        ctrl.InsertButton(at, &b);
        Changed();
    }
    void Move(int d) {
        CToolBarCtrl& ctrl = m_pBar->GetToolBarCtrl();
        const int i = List(kIdCurrent)->GetCurSel();
        const int j = i + d;
        // The test of i is needed as well: with nothing selected, i is -1 and moving down gives j
        // = 0, which looks valid.
        if (i < 0 || j < 0 || j >= ctrl.GetButtonCount()) return;
        std::swap(m_pBar->m_buttons[static_cast<size_t>(i)], m_pBar->m_buttons[static_cast<size_t>(j)]);
        // The swap bypasses the control's methods, so the layout they would have done is asked for
        // here.
        m_pBar->Relayout();
        Changed();
        // Changed refills the list, so the moved button is selected again last; repeated presses
        // then keep moving the same one.
        List(kIdCurrent)->SetCurSel(j);
    }
    // The dialog knows no default arrangement. The owner has to restore it while handling the
    // notification, and Fill then shows the result.
    void Reset() {
        NMHDR hdr{};
        m_pBar->Notify(TBN_RESET, &hdr);
        Fill();
    }
    CToolBar* m_pBar;
    std::vector<Offer> m_offers;
    std::vector<int> m_availIndex;  // list row -> offer (-1: a separator)
};
}  // namespace

void CToolBarCtrl::Customize() {
    // The owner is notified before and after the dialog, even when the dialog could not be opened.
    // The edits have only laid out the bar, so AutoSize comes last to let the frame follow.
    NMHDR hdr{};
    m_pBar->Notify(TBN_BEGINADJUST, &hdr);
    m_pBar->Notify(TBN_INITCUSTOMIZE, &hdr);
    CCustomizeToolBarDlg dlg(m_pBar);
    dlg.DoModal();
    m_pBar->Notify(TBN_ENDADJUST, &hdr);
    AutoSize();
}
