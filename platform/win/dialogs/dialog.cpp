/*
 * Builds dialogs from templates and runs them, modal or not, over Qt widgets. CreateFromTemplate
 * makes the window and its controls, then sends WM_INITDIALOG, which fills them through
 * UpdateData. Keys arrive at PreTranslateMessage and go to DialogKey, which handles tabs, arrows,
 * mnemonics, Enter and Esc; OnOK and OnCancel end in EndDialog. The order of the child widgets
 * drives sibling, group and tab walks alike. Since a handler may destroy the very window that
 * called it, the code checks an alive flag after several such calls.
 */
#include "platform/win/dialogs/dialog.h"

#include <QEvent>
#include <QFont>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <QWidget>

#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "platform/win/controls/listctrl.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/controls/richedit.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

using stitchora::win::ControlKind;
using stitchora::win::DialogTemplate;

namespace {
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// The children of a window that are windows, in their order.
std::vector<CWnd*> ChildWindows(const CWnd* parent) {
    std::vector<CWnd*> v;
    QWidget* client = parent ? parent->ClientWidget() : nullptr;
    if (!client) return v;
    // The order of this list is the window order that the group and tab walks use, so anything
    // that restacks child widgets changes the tab order too.
    for (QObject* o : client->children()) {
        if (!o->isWidgetType()) continue;
        CWnd* w = CWnd::FromWidget(static_cast<QWidget*>(o));
        if (w && w->Widget() == o && w->GetParent() == parent) v.push_back(w);
    }
    return v;
}

// Goes by the control's own style bit: CreateFromTemplate looks for the first tab stop while the
// dialog itself is still hidden.
bool Shown(CWnd* w) { return (w->GetStyle() & WS_VISIBLE) && w->IsWindowEnabled(); }

// A dialog that nobody has placed (it still stands where it was made, at
// the screen's corner) opens centred over its owner's window, else over the
// main window, and inside that window's screen.
class CentreOnFirstShow : public QObject {
public:
    // The dialog's widget is the parent, so this object goes with it even when the dialog is never
    // shown.
    explicit CentreOnFirstShow(QWidget* dialog) : QObject(dialog), m_made(dialog->geometry().topLeft()) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        // Works for the first Show only. The object is inside its own event handler here, so it is
        // freed with deleteLater, and false lets the event go on to the dialog.
        dialog->removeEventFilter(this);
        // A dialog that its initialisation has moved no longer stands at m_made and keeps its
        // place.
        if (dialog->isWindow() && dialog->geometry().topLeft() == m_made) Centre(dialog);
        deleteLater();
        return false;
    }

private:
    QPoint m_made;  // where the dialog was made
    static void Centre(QWidget* dialog) {
        QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (!over || !over->isVisible())
            if (CWnd* main = AfxGetMainWnd(); main && main->Widget() && main->Widget()->isVisible())
                over = main->Widget()->window();
        QScreen* screen = over ? over->screen() : dialog->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        const QRect target = over ? over->frameGeometry() : area;
        if (target.isEmpty()) return;
        // Its size, not its frame: the frame is not known before the
        // window is on screen.
        QRect frame(QPoint(0, 0), dialog->size());
        // With a screen from x 0 to 1919, a dialog 400 wide centred near x 1900 would run past the
        // edge; the lines below move its right side to 1919, so its left becomes 1520.
        frame.moveCenter(target.center());
        if (!area.isEmpty()) {
            frame.moveRight(std::min(frame.right(), area.right()));
            frame.moveBottom(std::min(frame.bottom(), area.bottom()));
            // Left and top are corrected last, so a dialog larger than the screen keeps its
            // caption and left edge in view and runs over on the right and bottom.
            frame.moveLeft(std::max(frame.left(), area.left()));
            frame.moveTop(std::max(frame.top(), area.top()));
        }
        dialog->move(frame.topLeft());
    }
};
}  // namespace

// ------------------------------------------------------------ CWnd: family by order

CWnd* CWnd::GetWindow(UINT nCmd) const {
    if (nCmd == GW_CHILD) {
        const auto v = ChildWindows(this);
        return v.empty() ? nullptr : v.front();
    }
    return GetNextWindow(nCmd);
}

std::vector<CWnd*> CWnd::GetChildWindows() const { return ChildWindows(this); }

CWnd* CWnd::GetNextWindow(UINT nFlag) const {
    // Siblings are looked up through the parent, so a window without one gets null whatever is
    // asked. Next after the last and previous before the first are null too; the order does not
    // wrap here.
    const auto v = ChildWindows(m_pParent);
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != this) continue;
        if (nFlag == GW_HWNDNEXT) return i + 1 < v.size() ? v[i + 1] : nullptr;
        if (nFlag == GW_HWNDPREV) return i > 0 ? v[i - 1] : nullptr;
    }
    if (nFlag == GW_HWNDFIRST) return v.empty() ? nullptr : v.front();
    if (nFlag == GW_HWNDLAST) return v.empty() ? nullptr : v.back();
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pCtl, BOOL bPrevious) const {
    const auto v = ChildWindows(this);
    if (v.empty()) return nullptr;
    // A pCtl that is not a child of this window counts as the first child.
    size_t at = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == pCtl) at = i;
    // The group runs from the item with WS_GROUP at or before pCtl up to the
    // next item with WS_GROUP.
    size_t first = at;
    while (first > 0 && !(v[first]->GetStyle() & WS_GROUP)) --first;
    size_t last = at;
    while (last + 1 < v.size() && !(v[last + 1]->GetStyle() & WS_GROUP)) ++last;
    const size_t n = last - first + 1;
    for (size_t k = 1; k <= n; ++k) {
        // Steps around the group and wraps at its ends. In a group of 3, going back from offset 0
        // gives (0 + 3 - 1) % 3 = 2, the last one.
        const size_t i = first + (bPrevious ? (at - first + n - k) % n : (at - first + k) % n);
        // pCtl itself is accepted even if hidden or disabled, so the walk ends there when no other
        // item can take the focus.
        if (v[i] == pCtl || Shown(v[i])) return v[i];
    }
    return pCtl;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pCtl, BOOL bPrevious) const {
    const auto v = ChildWindows(this);
    const size_t n = v.size();
    if (n == 0) return nullptr;
    // Without a known pCtl the walk starts just outside the list: forward from n - 1 the first
    // step lands on 0, backward from 0 it lands on n - 1.
    size_t at = bPrevious ? 0 : n - 1;
    for (size_t i = 0; i < n; ++i)
        if (v[i] == pCtl) at = i;
    // Running k up to n brings the walk back to the start, so a sole tab stop is its own
    // successor. Null means there is no tab stop that can be used.
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = bPrevious ? (at + n - k) % n : (at + k) % n;
        if ((v[i]->GetStyle() & WS_TABSTOP) && Shown(v[i])) return v[i];
    }
    return nullptr;
}

// The size limits of a top-level window, asked before it is shown.
void CWnd::ApplySizeLimits() {
    if (!m_pWidget || (m_dwStyle & WS_CHILD)) return;
    const QSize minSize = m_pWidget->minimumSize(), maxSize = m_pWidget->maximumSize();
    const QSize screen = m_pWidget->screen() ? m_pWidget->screen()->availableSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{screen.width(), screen.height()};
    mmi.ptMinTrackSize = POINT{minSize.width(), minSize.height()};
    mmi.ptMaxTrackSize = POINT{std::min(maxSize.width(), QWIDGETSIZE_MAX), std::min(maxSize.height(), QWIDGETSIZE_MAX)};
    // The limits are compared with what was offered, and only those the handler changed are
    // applied. Otherwise the default answers would be written back to the widget for no reason.
    const MINMAXINFO asked = mmi;
    SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (mmi.ptMinTrackSize.x != asked.ptMinTrackSize.x || mmi.ptMinTrackSize.y != asked.ptMinTrackSize.y)
        m_pWidget->setMinimumSize(std::max(0, mmi.ptMinTrackSize.x), std::max(0, mmi.ptMinTrackSize.y));
    if (mmi.ptMaxTrackSize.x != asked.ptMaxTrackSize.x || mmi.ptMaxTrackSize.y != asked.ptMaxTrackSize.y)
        m_pWidget->setMaximumSize(std::clamp(static_cast<int>(mmi.ptMaxTrackSize.x), 0, QWIDGETSIZE_MAX),
                                  std::clamp(static_cast<int>(mmi.ptMaxTrackSize.y), 0, QWIDGETSIZE_MAX));
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) { return CDialog::ReplaceDlgItem(this, nID, pParent); }

void CWnd::SetDlgItemText(int nID, LPCTSTR s) {
    if (CWnd* w = GetDlgItem(nID)) w->SetWindowText(s);
}
int CWnd::GetDlgItemText(int nID, CString& r) const {
    CWnd* w = GetDlgItem(nID);
    r = w ? w->GetWindowText() : CString();
    return r.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT v, BOOL bSigned) {
    SetDlgItemText(nID, bSigned ? std::to_string(static_cast<int>(v)).c_str() : std::to_string(v).c_str());
}
UINT CWnd::GetDlgItemInt(int nID, BOOL* ok, BOOL bSigned) const {
    CString s;
    GetDlgItemText(nID, s);
    long long v = 0;
    // The text is parsed wide and then checked against the range asked for. Signed -1 passes and
    // comes back as 4294967295, which a cast to int turns into -1 again; unsigned -1 is refused.
    // As a refusal also returns 0, ok is what tells it from a typed 0.
    const bool parsed = stitchora::win::ParseInteger(s, v) && (bSigned ? v >= INT32_MIN && v <= INT32_MAX
                                                                         : v >= 0 && v <= UINT32_MAX);
    if (ok) *ok = parsed;
    return parsed ? static_cast<UINT>(v) : 0;
}
void CWnd::CheckDlgButton(int nID, UINT n) { SendDlgItemMessage(nID, BM_SETCHECK, n); }
UINT CWnd::IsDlgButtonChecked(int nID) const {
    CWnd* w = GetDlgItem(nID);
    return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK)) : 0;
}
// Sends a state to every id from first to last, so the ids of the group must be consecutive and
// not shared with other controls.
void CWnd::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check ? 1 : 0);
}
int CWnd::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id)) return id;
    // 0 stands for no checked button, so 0 cannot serve as an id in such a group.
    return 0;
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* w = GetDlgItem(nID);
    return w ? w->SendMessage(message, wParam, lParam) : 0;
}

// ------------------------------------------------------------ controls by kind

std::unique_ptr<CWnd> CreateControlOfKind(ControlKind kind) {
    switch (kind) {
    case ControlKind::Button: return std::make_unique<CButton>();
    case ControlKind::Edit: return std::make_unique<CEdit>();
    case ControlKind::RichEdit: return std::make_unique<CRichEditCtrl>();
    case ControlKind::ComboBox: return std::make_unique<CComboBox>();
    case ControlKind::ListBox: return std::make_unique<CListBox>();
    case ControlKind::Trackbar: return std::make_unique<CSliderCtrl>();
    case ControlKind::UpDown: return std::make_unique<CSpinButtonCtrl>();
    case ControlKind::ScrollBar: return std::make_unique<CScrollBar>();
    case ControlKind::Tab: return std::make_unique<CTabCtrl>();
    case ControlKind::ListView: return std::make_unique<CListCtrl>();
    case ControlKind::Progress: return std::make_unique<CProgressCtrl>();
    // Leaves the switch for the return below, which makes a static for any kind without a case of
    // its own.
    case ControlKind::Static: break;
    }
    return std::make_unique<CStatic>();
}

// ------------------------------------------------------------ CDialog

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {
    m_nIDHelp = nIDTemplate;
}

CDialog::~CDialog() {
    m_bDestructing = true;
    // The window is destroyed while this object's members still exist; the control objects are
    // released after it.
    if (GetSafeHwnd()) DestroyWindow();
    m_ownedControls.clear();
}

QWidget* CDialog::CreateWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    if (!parent && m_pParent && m_pParent->Widget()) {
        // A popup belongs to its owner's window (stays above it).
        w->setParent(m_pParent->Widget()->window(), Qt::Dialog);
    }
    return w;
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& t, CWnd* pParent, bool bChild, CPoint origin) {
    m_template = t;
    // Kept in a member because the controls below and later calls of MapDialogRect must convert
    // with the same units.
    m_baseUnits = stitchora::win::DialogBaseUnits(t);
    const CRect px = stitchora::win::DialogUnitsToPixels(CRect(0, 0, t.cx, t.cy), m_baseUnits);
    // The window is made hidden and shown by the caller once the controls exist and WM_INITDIALOG
    // has run.
    DWORD style = t.style & ~WS_VISIBLE;
    if (bChild) style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD;
    else style = (style & ~WS_CHILD) | WS_POPUP;
    m_crBackground = GetSysColor(COLOR_BTNFACE);
    // Controls left from an earlier run of the same object go before new ones are made.
    m_ownedControls.clear();
    if (!CWnd::Create(nullptr, t.caption, style, CRect(origin.x, origin.y, origin.x + px.Width(), origin.y + px.Height()),
                      pParent, m_nIDTemplate))
        return FALSE;
    QFont font(QString::fromUtf8(t.faceName.c_str()));
    // Points become pixels at 96 dpi: 9 points give 9 * 96 / 72 = 12 pixels.
    font.setPixelSize(MulDiv(t.pointSize, kScreenDpi, kPointsPerInch));
    m_pWidget->setFont(font);
    // The size is fixed by default; it is freed further down if WM_INITDIALOG adds a resizing
    // border.
    m_pWidget->setFixedSize(px.Width(), px.Height());
    if (!bChild) new CentreOnFirstShow(m_pWidget);
    for (const auto& item : t.items) {
        std::unique_ptr<CWnd> c = CreateControlOfKind(item.kind);
        const CRect r = stitchora::win::DialogUnitsToPixels(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy),
                                                             m_baseUnits);
        CWnd* raw = c.get();
        // The qualified call makes the window through CWnd itself, past any Create of the control
        // class. An item that cannot be made is dropped and the rest of the dialog is still built.
        if (!raw->CWnd::Create(nullptr, item.text, item.style, r, this, item.id)) continue;
        // The template's default button becomes the one Enter presses; with several, the last one
        // made counts.
        if (item.kind == ControlKind::Button && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) m_nDefID = item.id;
        m_ownedControls.push_back(std::move(c));
    }
    // A handler of WM_INITDIALOG may destroy the window or delete this object. The local copy of
    // the flag can still be read then, while members may be touched only after it has been tested.
    const auto alive = m_pAlive;
    const LRESULT focusFirst = SendMessage(WM_INITDIALOG);
    if (!*alive || !GetSafeHwnd()) return FALSE;
    // A resizing border added by the initialisation frees the template's
    // size; WM_GETMINMAXINFO then sets the limits.
    if (!bChild && !(style & WS_THICKFRAME) && (m_dwStyle & WS_THICKFRAME)) {
        m_pWidget->setMinimumSize(0, 0);
        m_pWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    m_bInitDone = true;
    // A nonzero answer asks for the focus on the first tab stop; zero means the handler has placed
    // the focus itself. GetNextDlgTabItem(nullptr) starts the search at the first child.
    if (focusFirst)
        if (CWnd* first = GetNextDlgTabItem(nullptr)) GotoDlgCtrl(first);
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    DialogTemplate t;
    if (!LoadTemplate(t)) return -1;
    return DoModalTemplate(t);
}

INT_PTR CDialog::DoModalTemplate(const DialogTemplate& t) {
    m_bModal = true;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // A dialog that is itself the main window must not own itself.
    if (owner == this) owner = nullptr;
    if (!CreateFromTemplate(t, owner, false, CPoint(0, 0))) {
        // Reset so that a later EndDialog does not try to end a modal loop that never started.
        m_bModal = false;
        return -1;
    }
    m_pWidget->setWindowModality(Qt::ApplicationModal);
    ShowWindow(SW_SHOW);
    const auto alive = m_pAlive;
    const int result = RunModalLoop();
    // The object may have been deleted inside the loop; then only the local result is still valid.
    if (!*alive) return result;
    // EndDialog merely hides the window, so it is destroyed here. Values the caller wants after
    // DoModal must be in members by now, not in controls.
    if (GetSafeHwnd()) DestroyWindow();
    m_bModal = false;
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    DialogTemplate t;
    m_nIDTemplate = nIDTemplate;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    if (!stitchora::win::LoadDialogTemplate(nIDTemplate, t)) return FALSE;
    // Made without a parent, a window of its own belongs to the main
    // window, as the class library makes it; a captionless picture of its
    // own (the start-up window) stays unowned.
    if (!m_pParentWnd && !(t.style & WS_CHILD) && (t.style & WS_CAPTION) == WS_CAPTION && AfxGetMainWnd() != this)
        m_pParentWnd = AfxGetMainWnd();
    // A child template without any parent is made as a window of its own.
    const bool child = (t.style & WS_CHILD) && m_pParentWnd;
    if (!CreateFromTemplate(t, m_pParentWnd, child, CPoint(0, 0))) return FALSE;
    if (t.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CDialog::LoadTemplate(DialogTemplate& t) { return stitchora::win::LoadDialogTemplate(m_nIDTemplate, t); }

void CDialog::EndDialog(int nResult) {
    // Ending the loop lets DoModalTemplate go on to destroy the window. A modeless dialog is
    // hidden and nothing more, so its owner has to destroy it.
    if (m_bModal) EndModalLoop(nResult);
    ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed check leaves the dialog open, with the focus on the control that was refused.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Goes through WM_COMMAND rather than straight to OnCancel, so closing the window takes the same
// path as the Cancel button and Esc.
void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL, 0); }

namespace {
// The dialogs whose data exchange is running (an exchange may start another
// dialog's, so more than one at a time).
std::vector<const CWnd*>& ExchangingDialogs() {
    static std::vector<const CWnd*> dialogs;
    return dialogs;
}
}  // namespace

bool stitchora::win::IsExchangingData(const CWnd* dialog) {
    const auto& d = ExchangingDialogs();
    return std::find(d.begin(), d.end(), dialog) != d.end();
}

// Runs DoDataExchange and turns the exception of a failed check into FALSE. Values exchanged
// before the failing one keep what was read. While it runs the dialog is listed, which
// IsExchangingData reports to others.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    auto& exchanging = ExchangingDialogs();
    exchanging.push_back(this);
    // The destructor takes the entry off on every way out, exceptions of other types included.
    struct Done {
        std::vector<const CWnd*>& list;
        const CWnd* self;
        ~Done() {
            // Searches from the back, so nested exchanges of one dialog take off the innermost
            // entry: A, B, A becomes A, B. base() points one past a reverse iterator's element,
            // hence the std::next before it.
            const auto it = std::find(list.rbegin(), list.rend(), self);
            if (it != list.rend()) list.erase(std::next(it).base());
        }
    } done{exchanging, this};
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* pCtl) {
    if (!pCtl) return;
    // Setting the focus runs handlers that may destroy the control or send the focus elsewhere.
    // The text is selected only if the control still exists, has the focus and says it has a
    // selection.
    const auto alive = pCtl->AliveFlag();
    pCtl->SetFocus();
    if (*alive && GetFocus() == pCtl && (pCtl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL))
        pCtl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(GetFocus(), FALSE)); }
void CDialog::PrevDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(GetFocus(), TRUE)); }

// Moves the default look along with the id: the old button is made plain before m_nDefID changes,
// and the new one is marked after. Buttons of other types keep their style.
void CDialog::SetDefID(UINT nID) {
    if (CWnd* old = GetDlgItem(static_cast<int>(m_nDefID)); old && old->IsKindOf(RUNTIME_CLASS(CButton)))
        if ((old->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) static_cast<CButton*>(old)->SetButtonStyle(BS_PUSHBUTTON);
    m_nDefID = nID;
    if (CWnd* b = GetDlgItem(static_cast<int>(nID)); b && b->IsKindOf(RUNTIME_CLASS(CButton)))
        if ((b->GetStyle() & BS_TYPEMASK) == BS_PUSHBUTTON) static_cast<CButton*>(b)->SetButtonStyle(BS_DEFPUSHBUTTON);
}

// The id is in the low word and DC_HASDEFID in the high one; DialogKey takes the id out with
// LOWORD.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m_nDefID), DC_HASDEFID)); }

void CDialog::MapDialogRect(LPRECT r) const { *r = stitchora::win::DialogUnitsToPixels(CRect(*r), m_baseUnits); }

void CDialog::PressButton(UINT nID) {
    CWnd* b = GetDlgItem(static_cast<int>(nID));
    // A disabled button swallows the press. An id without a control still sends its command, so
    // Enter reaches OnOK in a dialog that has no such button but has IDOK as its default.
    if (b && !b->IsWindowEnabled()) return;
    SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(nID), BN_CLICKED), reinterpret_cast<LPARAM>(b ? b->m_hWnd : nullptr));
}

BOOL CDialog::IsDialogMessage(MSG* pMsg) { return DialogKey(pMsg, true); }

// Returns TRUE when the key has been used up and FALSE when it should go on to the control. bOuter
// is true for the dialog that received the message and false for one nested in it, which leaves
// mnemonics, Tab, Esc and most uses of Enter to the outer one. The order matters: nested dialog
// first, then controls that want all keys, then mnemonics, then the navigation keys.
BOOL CDialog::DialogKey(MSG* pMsg, bool bOuter) {
    if (pMsg->message != WM_KEYDOWN) return FALSE;
    CWnd* ctl = CWnd::FromHandle(pMsg->hwnd);
    // The control of this dialog the key came to (or the dialog itself).
    while (ctl && ctl != this && ctl->GetParent() != this) ctl = ctl->GetParent();
    // The key belongs to a window outside this dialog.
    if (!ctl) return FALSE;
    // A dialog inside this one (a property page) moves the focus among its
    // own controls and presses its own buttons; Enter elsewhere and Esc
    // belong to this one.
    const bool inner = ctl != this && (ctl->GetStyle() & WS_CHILD) && ctl->IsKindOf(RUNTIME_CLASS(CDialog));
    if (inner && static_cast<CDialog*>(ctl)->DialogKey(pMsg, false)) return TRUE;
    // The control's own answer decides which keys it keeps; the key is passed along because the
    // answer may depend on it.
    const UINT code = ctl != this ? static_cast<UINT>(ctl->SendMessage(WM_GETDLGCODE, pMsg->wParam)) : 0;
    if (code & DLGC_WANTALLKEYS) return FALSE;
    // A page's control that takes every key (a multi-line edit that wants
    // Enter) keeps it from this dialog as well.
    if (inner) {
        CWnd* inside = CWnd::FromHandle(pMsg->hwnd);
        while (inside && inside->GetParent() != ctl) inside = inside->GetParent();
        if (inside && (inside->SendMessage(WM_GETDLGCODE, pMsg->wParam) & DLGC_WANTALLKEYS)) return FALSE;
    }
    const CWnd* from = ctl == this ? nullptr : ctl;
    if (bOuter && IsMnemonicKey(static_cast<UINT>(pMsg->wParam), code) && Mnemonic(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    // Returning FALSE here hands the key back to the outer dialog's call, which goes on with it.
    // Enter stays inside only when a push button of the inner dialog has the focus.
    if (!bOuter && (pMsg->wParam == VK_ESCAPE ||
                    (pMsg->wParam == VK_RETURN && !(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))))
        return FALSE;
    switch (pMsg->wParam) {
    case VK_TAB: {
        // The outer dialog walks the tab order through the inner ones.
        if (!bOuter || (code & DLGC_WANTTAB)) return FALSE;
        // The walk starts from the window that really has the key, which may lie deep in a
        // property page. A negative key state means Shift is down, which goes backwards.
        GotoDlgCtrl(NextTabStop(CWnd::FromHandle(pMsg->hwnd), GetKeyState(VK_SHIFT) < 0));
        return TRUE;
    }
    case VK_RETURN:
        // Enter presses the focused push button, even if another button is the default.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) PressButton(static_cast<UINT>(ctl->GetDlgCtrlID()));
        else PressButton(LOWORD(GetDefID()));
        return TRUE;
    case VK_ESCAPE:
        SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(IDCANCEL), BN_CLICKED), 0);
        return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        // An arrow the inner dialog left alone belongs to its control.
        if (!from || inner || (code & DLGC_WANTARROWS)) return FALSE;
        const bool back = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
        CWnd* next = GetNextDlgGroupItem(const_cast<CWnd*>(from), back);
        // With nowhere else to go the key is still used up, so the control does not see it.
        if (!next || next == from) return TRUE;
        GotoDlgCtrl(next);
        // In a group of automatic radio buttons the choice follows the focus, so the button
        // reached is clicked as well.
        if (next->IsKindOf(RUNTIME_CLASS(CButton)) && (next->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            next->SendMessage(BM_CLICK);
        return TRUE;
    }
    default: return FALSE;
    }
}

namespace {
// The key of a text's mnemonic ("&N" gives 'N'; "&&" is a plain '&'), 0
// without one.
UINT MnemonicOf(const CString& text) {
    const char* s = text.c_str();
    // Stops before the last character, as a trailing '&' has no key after it. In "A&&B&C" the pair
    // at 1 is skipped and the '&' at 4 gives 'C'.
    for (size_t i = 0; s[i] && s[i + 1]; ++i) {
        if (s[i] != '&') continue;
        if (s[i + 1] == '&') {
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i + 1]);
        // A byte from 0x80 up is part of a UTF-8 sequence and matches no virtual key, so it counts
        // as no mnemonic.
        return c < 0x80 ? static_cast<UINT>(std::toupper(c)) : 0;
    }
    return 0;
}

// The visible, enabled controls of a dialog and of the dialogs inside it
// (property pages), in tab order.
void CollectControls(CWnd* dlg, std::vector<CWnd*>& out) {
    for (CWnd* c : ChildWindows(dlg)) {
        // A hidden or disabled page is left out together with its controls.
        if (!Shown(c)) continue;
        // The nested dialog is replaced by its contents and does not appear in the list itself.
        if ((c->GetStyle() & WS_CHILD) && c->IsKindOf(RUNTIME_CLASS(CDialog))) CollectControls(c, out);
        else out.push_back(c);
    }
}
}  // namespace

CWnd* CDialog::NextTabStop(CWnd* pFrom, bool bBack) {
    // The controls of dialogs inside this one (property pages) stand in
    // their place in the order.
    std::vector<CWnd*> all, stops;
    CollectControls(this, all);
    for (CWnd* c : all)
        if (c->GetStyle() & WS_TABSTOP) stops.push_back(c);
    if (stops.empty()) return nullptr;
    const auto n = static_cast<long>(stops.size());
    // Chosen so that an unknown start goes to the first stop forward and to the last one backward.
    // With 3 stops, forward from 2 gives (2 + 1) % 3 = 0 and backward from 0 gives (0 + 2) % 3 =
    // 2.
    long at = bBack ? 0 : n - 1;
    for (long i = 0; i < n; ++i) {
        // Climbs from the focused window through its parents, so focus on a part inside a control
        // counts as being on that control.
        CWnd* w = pFrom;
        while (w && w != stops[static_cast<size_t>(i)]) w = w->GetParent();
        if (w) at = i;
    }
    return stops[static_cast<size_t>((at + (bBack ? n - 1 : 1)) % n)];
}

bool CDialog::IsMnemonicKey(UINT vk, UINT code) const {
    // The virtual keys of letters and digits equal their ASCII capitals and digits, so they
    // compare directly with what MnemonicOf returns.
    if (!((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) return false;
    bool shift = false, ctrl = false, alt = false;
    stitchora::win::GetModifierState(shift, ctrl, alt);
    // Ctrl with a letter is left for shortcuts such as copy, even when Alt is held too.
    if (ctrl) return false;
    // Without Alt a letter is a mnemonic only where the focus takes no
    // characters (a button).
    return alt || (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON));
}

BOOL CDialog::Mnemonic(UINT vk) {
    std::vector<CWnd*> controls;
    CollectControls(this, controls);
    for (CWnd* c : controls) {
        // The first match in tab order wins; with the same letter on two controls the second is
        // not reached this way.
        if (MnemonicOf(c->GetWindowText()) != vk) continue;
        const UINT code = static_cast<UINT>(c->SendMessage(WM_GETDLGCODE));
        // The label's own parent is asked, so a label on a page leads to a control of that page.
        CWnd* owner = c->GetParent();
        if ((code & DLGC_STATIC) || (c->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX) {
            // A label hands the focus to the control after it.
            if (CWnd* next = owner->GetNextDlgTabItem(c)) GotoDlgCtrl(next);
            return TRUE;
        }
        // Push buttons are clicked without first moving the focus to them, unlike the check boxes
        // and radio buttons below.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            c->SendMessage(BM_CLICK);
            return TRUE;
        }
        // Taking the focus may destroy the control or be refused, so the click follows only when
        // it really holds the focus. Other controls, such as edits, just get the focus.
        const auto alive = c->AliveFlag();
        GotoDlgCtrl(c);
        if (*alive && GetFocus() == c && (code & (DLGC_BUTTON | DLGC_RADIOBUTTON))) c->SendMessage(BM_CLICK);
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // A dialog inside another window leaves the keys to the outer one.
    if (m_dwStyle & WS_CHILD) return FALSE;
    return IsDialogMessage(pMsg);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The result of OnInitDialog travels back through SendMessage to CreateFromTemplate, where it
    // decides about the first focus.
    case WM_INITDIALOG: return OnInitDialog();
    case DM_GETDEFID: return static_cast<LRESULT>(GetDefID());
    case DM_SETDEFID: SetDefID(static_cast<UINT>(wParam)); return TRUE;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Destroys the template's control and makes pNew in its place, with the same id, text, style and
// position. Other state of the old control, such as list entries or a check mark, is not carried
// over, so this should run before the controls are filled.
BOOL CDialog::ReplaceDlgItem(CWnd* pNew, UINT nID, CWnd* pParent) {
    if (!pNew || !pParent) return FALSE;
    CWnd* old = pParent->GetDlgItem(static_cast<int>(nID));
    if (!old) return FALSE;
    // Already in place, so a repeated call changes nothing.
    if (old == pNew) return TRUE;
    QWidget* ow = old->Widget();
    // Everything needed from the old item is read before it is destroyed below, its next sibling
    // included.
    const QRect g = ow->geometry();
    const DWORD style = old->GetStyle();
    const CString text = old->GetWindowText();
    CWnd* next = old->GetNextWindow(GW_HWNDNEXT);
    // A spin whose buddy is the replaced item would otherwise keep writing
    // into the destroyed window: it lets go before the item goes and
    // follows it to its replacement.
    std::vector<CSpinButtonCtrl*> buddySpins;
    for (CWnd* sibling : ChildWindows(pParent)) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(sibling);
        if (spin && spin->GetBuddy() == old) {
            spin->ReplaceBuddy(nullptr);
            buddySpins.push_back(spin);
        }
    }
    bool owned = false;
    // A dialog holds its template controls in m_ownedControls, so erasing the entry there frees
    // object and window together. Any other item just has its window destroyed, since its object
    // belongs to someone else.
    if (pParent->IsKindOf(RUNTIME_CLASS(CDialog))) {
        auto& v = static_cast<CDialog*>(pParent)->m_ownedControls;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].get() == old) {
                v.erase(v.begin() + static_cast<long>(i));  // destroys the old item
                owned = true;
                break;
            }
    }
    if (!owned) old->DestroyWindow();
    if (!pNew->CWnd::Create(nullptr, text, style, CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height()), pParent,
                            nID))
        return FALSE;
    // A new widget is added at the end of the children. Putting it back under the old neighbour
    // restores its place in the tab order and in its radio group.
    if (next && next->Widget()) pNew->Widget()->stackUnder(next->Widget());
    // Done last, as the spins need a buddy whose window exists.
    for (CSpinButtonCtrl* spin : buddySpins) spin->ReplaceBuddy(pNew);
    return TRUE;
}
