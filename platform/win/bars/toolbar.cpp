// Toolbars: buttons from a resource, their layout in rows, drawing, clicks,
// update handlers, tooltips and fly-by prompts.
#include "platform/win/bars/toolbar.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <sstream>

#include "platform/win/commandlookup.h"
#include "platform/win/commandpicture.h"
#include "platform/win/menu.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
constexpr int kSeparatorWidth = 8;
constexpr int kDropArrowWidth = 14;
// Added once to the text's width, so centred text has 3 pixels free on either side.
constexpr int kLabelPadding = 6;  // around a label's text
// A 16 by 15 image gives a 23 by 22 button, the same sizes a bar has before anything is loaded.
constexpr int kImagePadding = 7;  // a button is its image plus this, each way
constexpr size_t kMaxButtons = 1000;

// Shared by all toolbars. Being a local static, the list is built on the first call, so a folder
// can be added even while other static objects are still being constructed.
std::vector<std::string>& Folders() {
    static std::vector<std::string> f;
    return f;
}

// resources/<kind>/<id>.<ext> from a test folder first, then the program's.
std::string FindResourceFile(const char* kind, UINT id, const char* ext) {
    // A copy, so that the program's own folder can go last without entering the shared list.
    std::vector<std::string> roots = Folders();
    roots.push_back(stitchora::win::ResourceDir());
    for (const std::string& root : roots) {
        const std::string path = root + "/" + kind + "/" + std::to_string(id) + "." + ext;
        if (QFile::exists(QString::fromStdString(path))) return path;
    }
    // Empty means not found; the callers test for that before they open anything.
    return {};
}


// The state of a toolbar button as update handlers see it.
class CToolCmdUI : public CCmdUI {
public:
    // Turns a handler's calls into changes of the button's TBBS_* word. One object serves the
    // whole pass of OnUpdateCmdUI, which must set m_nIndex before each DoUpdate, because every
    // change is written through that index.
    explicit CToolCmdUI(CToolBar* bar) : m_pBar(bar) {}
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        // The word says "disabled" where the button stores "enabled"; SetButtonStyle does the
        // inversion. The bit is cleared first so that enabling needs no further step.
        UINT style = m_pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn) style |= TBBS_DISABLED;
        m_pBar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetCheck(int nCheck) override {
        // Both bits go first, so checked (1) and indeterminate (2) exclude each other and any
        // other value leaves neither.
        UINT style = m_pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1) style |= TBBS_CHECKED;
        else if (nCheck == 2) style |= TBBS_INDETERMINATE;
        // Adding the check style means that a button whose handler sets a check also toggles by
        // itself when clicked, before its command is sent.
        m_pBar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    // Text from a handler is dropped, so an update pass leaves the button's label as it is.
    void SetText(LPCTSTR) override {}

private:
    CToolBar* m_pBar;
};
// A child control's state: enabled, checked, text.
class CCtrlCmdUI : public CCmdUI {
public:
    // Acts on m_pOther directly, without a null test, so the caller must have set it before
    // DoUpdate.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        m_pOther->EnableWindow(bOn);
    }
    void SetCheck(int nCheck) override { m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override { m_pOther->SetWindowText(lpszText); }
};
}  // namespace

DWORD GetComCtlVersion() {
    constexpr WORD kMajor = 5, kMinor = 81;
    // MAKELONG takes the low word first: 81 + 5 * 65536 = 327761, or 0x00050051.
    return MAKELONG(kMinor, kMajor);
}

// Goes in at the front, so the folder added last is searched first and can stand in for files of
// the earlier ones.
void CToolBar::AddResourceFolder(const std::string& folder) { Folders().insert(Folders().begin(), folder); }

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Passes 0 as the control style, so a bar made this way lacks the TBSTYLE_FLAT that CreateEx
    // has by default.
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    // The fields are filled before the window is made, so that any layout during its creation
    // already sees them. rcBorders is no rectangle on the screen but four border widths.
    m_dwCtrlStyle = dwCtrlStyle;
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    m_pOwner = pParentWnd;
    if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
    // The window was made with an empty rectangle; the frame's layout gives it its place and size.
    if (CFrameWnd* f = GetParentFrame()) f->RecalcLayout();
    return TRUE;
}

// Reads the whole file into locals before touching the bar, so a malformed line returns FALSE with
// the old buttons and sizes still in place.
BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    const std::string path = FindResourceFile("toolbars", nIDResource, "tb");
    QFile f(QString::fromStdString(path));
    // The shift binds tighter than the comparison: files above 1048576 bytes are refused.
    if (path.empty() || !f.open(QIODevice::ReadOnly) || f.size() > 1 << 20) return FALSE;
    std::istringstream in(f.readAll().toStdString());
    CSize image(16, 15);
    std::vector<UINT> ids;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string word;
        // Skips blank lines and comment lines. Text after the words a line needs is simply not
        // read, so a remark may follow them.
        if (!(ls >> word) || word[0] == '#') continue;
        if (word == "size") {
            // A failed read, a zero, a negative or a value above 256 all end the load.
            if (!(ls >> image.cx >> image.cy) || image.cx <= 0 || image.cy <= 0 || image.cx > 256 || image.cy > 256)
                return FALSE;
        } else if (word == "button") {
            long id = 0;
            // Id 0 must be refused here because 0 stands for a separator in the list handed to
            // SetButtons.
            if (!(ls >> id) || id <= 0 || id > 0xFFFF) return FALSE;
            const std::string resource = "toolbars/" + std::to_string(nIDResource) + ".tb";
            if (stitchora::win::AcceptResourceCommand(static_cast<UINT>(id), resource.c_str()))
                ids.push_back(static_cast<UINT>(id));
        } else if (word == "separator") {
            ids.push_back(0);
        } else {
            return FALSE;
        }
        // Tested inside the loop, so that the list stops growing at the limit and not at the end
        // of the file.
        if (ids.size() > kMaxButtons) return FALSE;
    }
    // Buttons whose commands have pictures need no strip; a strip beside
    // the resource serves the others.
    LoadBitmap(nIDResource);
    // With "size 16 15" the buttons become 23 by 22.
    SetSizes(CSize(image.cx + kImagePadding, image.cy + kImagePadding), image);
    // An empty list may give a null pointer here, which SetButtons accepts when the count is 0.
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    const std::string path = FindResourceFile("bitmaps", nIDResource, "bmp");
    QImage img;
    if (path.empty() || !img.load(QString::fromStdString(path))) return FALSE;
    return SetBitmap(img);
}

BOOL CToolBar::SetBitmap(const QImage& strip) {
    // A null strip is refused and the earlier one stays.
    if (strip.isNull()) return FALSE;
    m_pStrip = std::make_unique<QImage>(strip.convertToFormat(QImage::Format_ARGB32));
    Invalidate();
    return TRUE;
}

QImage CToolBar::GetButtonImage(int iImage) const {
    if (!m_pStrip || iImage < 0 || m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0 ||
        (iImage + 1) * m_sizeImage.cx > m_pStrip->width())
        return QImage();
    // Images lie side by side: at a width of 16, image 2 covers columns 32 to 47 and needs a strip
    // at least 48 wide. A strip lower than the image size gives a lower picture.
    return m_pStrip->copy(iImage * m_sizeImage.cx, 0, m_sizeImage.cx, std::min<int>(m_sizeImage.cy, m_pStrip->height()));
}

BOOL CToolBar::SetButtons(const UINT* ids, int n) {
    // Checked before the list is cleared, so a refused call keeps the old buttons.
    if (n < 0 || static_cast<size_t>(n) > kMaxButtons || (n > 0 && !ids)) return FALSE;
    m_buttons.clear();
    // Counts commands and passes over separators: the ids 57600, 0, 57601 get image 0, a separator
    // 8 wide, and image 1.
    int image = 0;
    for (int i = 0; i < n; ++i) {
        TBBUTTON b;
        if (ids[i] == 0) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = kSeparatorWidth;
        } else {
            b.idCommand = static_cast<int>(ids[i]);
            b.iBitmap = image++;
        }
        m_buttons.push_back(b);
    }
    Relayout();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    Relayout();
}

// The first match wins. A plain separator has command 0, so looking for 0 finds the first of
// those.
int CToolBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (static_cast<UINT>(m_buttons[i].idCommand) == nIDFind) return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int i) const {
    // The result 0 has two meanings: an index out of range, or a plain separator.
    return i >= 0 && i < GetCount() ? static_cast<UINT>(m_buttons[static_cast<size_t>(i)].idCommand) : 0;
}

// Tests against the rectangles, not the buttons, since these are filled by the layout. A hidden
// button has an empty rectangle.
void CToolBar::GetItemRect(int i, LPRECT lpRect) const {
    *lpRect = i >= 0 && static_cast<size_t>(i) < m_rects.size() ? RECT(m_rects[static_cast<size_t>(i)])
                                                                 : RECT{0, 0, 0, 0};
}

UINT CToolBar::GetButtonStyle(int i) const {
    if (i < 0 || i >= GetCount()) return 0;
    const TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
    // The XOR turns "enabled" into "disabled" and leaves the other state bits alone. An enabled
    // check button gives 0x0002; the same one checked and disabled has state 0x01, which becomes
    // 0x05, so the word is 0x0502.
    return b.fsStyle | (static_cast<UINT>(b.fsState ^ TBSTATE_ENABLED) << 8);
}

// The reverse of GetButtonStyle. It replaces style and state as a whole, so a caller that wants to
// change one bit must start from the present word, as CToolCmdUI does.
void CToolBar::SetButtonStyle(int i, UINT nStyle) {
    if (i < 0 || i >= GetCount()) return;
    TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
    const TBBUTTON old = b;
    b.fsStyle = static_cast<BYTE>(nStyle & 0xFF);
    b.fsState = static_cast<BYTE>(((nStyle >> 8) & 0xFF) ^ TBSTATE_ENABLED);
    // Update handlers come through here again and again; a word that changes nothing costs neither
    // a layout nor a repaint.
    if (old.fsStyle != b.fsStyle || (old.fsState & TBSTATE_HIDDEN) != (b.fsState & TBSTATE_HIDDEN)) Relayout();
    if (old.fsStyle != b.fsStyle || old.fsState != b.fsState) Invalidate();
}

void CToolBar::GetButtonInfo(int i, UINT& nID, UINT& nStyle, int& iImage) const {
    nID = GetItemID(i);
    nStyle = GetButtonStyle(i);
    iImage = i >= 0 && i < GetCount() ? m_buttons[static_cast<size_t>(i)].iBitmap : 0;
}

void CToolBar::SetButtonInfo(int i, UINT nID, UINT nStyle, int iImage) {
    if (i < 0 || i >= GetCount()) return;
    TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
    // Set before SetButtonStyle, which may lay out the bar at once and needs the new values.
    b.idCommand = static_cast<int>(nID);
    b.iBitmap = iImage;
    SetButtonStyle(i, nStyle);
    // Needed even when the style is unchanged: for a separator iImage is its width, so passing 100
    // makes a slot of 100 pixels and moves the buttons after it.
    Relayout();
    if (CFrameWnd* f = m_pDockSite) f->RecalcLayout();
}

BOOL CToolBar::SetButtonText(int i, LPCTSTR text) {
    if (i < 0 || i >= GetCount()) return FALSE;
    // An index of -1 from a failed AddString reads as "no label" in LabelOf.
    m_buttons[static_cast<size_t>(i)].iString = m_ctrl.AddString(text);
    Relayout();
    return TRUE;
}

CString CToolBar::GetButtonText(int i) const {
    if (i < 0 || i >= GetCount()) return CString();
    return m_ctrl.GetString(static_cast<int>(m_buttons[static_cast<size_t>(i)].iString));
}

// ---------------------------------------------------------------- layout

int CToolBar::DropArrowWidth(const TBBUTTON& b) const {
    // A drop-down button without drawn arrows gets no extra width; OnLButtonDown then treats the
    // whole button as its arrow.
    return (b.fsStyle & TBSTYLE_DROPDOWN) && (m_dwCtrlExStyle & TBSTYLE_EX_DRAWDDARROWS) ? kDropArrowWidth : 0;
}

// The label a button shows and where: under the image, or (list style with
// show-text, or list style without mixed buttons) to its right.
CToolBar::Label CToolBar::LabelOf(const TBBUTTON& b) const {
    Label l;
    // The callers test the text, not the size, to learn whether there is a label, so each way out
    // without one must leave it empty.
    if (m_nMaxTextRows <= 0 || (b.fsStyle & TBSTYLE_SEP) || b.iString < 0) return l;
    l.text = m_ctrl.GetString(static_cast<int>(b.iString));
    if (l.text.IsEmpty()) return l;
    const bool list = (m_dwCtrlStyle & TBSTYLE_LIST) != 0;
    if (list && (m_dwCtrlExStyle & TBSTYLE_EX_MIXEDBUTTONS) && !(b.fsStyle & BTNS_SHOWTEXT)) {
        // The string was already fetched, so it has to be emptied for the callers to see no label.
        l.text.Empty();
        return l;
    }
    l.right = list;
    // Labels can be measured before the window exists; the application's font stands in until
    // then.
    const QFontMetrics fm(m_pWidget ? ClientWidget()->font() : QApplication::font());
    l.size = CSize(fm.horizontalAdvance(QString::fromUtf8(l.text.c_str())) + kLabelPadding, fm.height());
    return l;
}

// For a button 23 wide with a label 30 wide: list style gives 23 + 30 = 53, a label under the
// image gives the larger, 30. A drawn arrow adds 14 to either. Hidden buttons are not treated
// specially; the callers skip them.
int CToolBar::ButtonLength(const TBBUTTON& b) const {
    if (b.fsStyle & TBSTYLE_SEP) return b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth;
    const Label l = LabelOf(b);
    int len = m_sizeButton.cx;
    if (!l.text.IsEmpty()) len = l.right ? len + l.size.cx : std::max<int>(len, l.size.cx);
    return len + DropArrowWidth(b);
}

int CToolBar::RowHeight() const {
    // Every button has the height of the tallest: labels under images add a line.
    int height = m_nFixedHeight > 0 ? m_nFixedHeight : m_sizeButton.cy;
    // A fixed height is a minimum, not a limit: with 30 set, a button of 22 and a label line of 14
    // still make rows 36 high. Labels of hidden buttons count too.
    for (const TBBUTTON& b : m_buttons) {
        const Label l = LabelOf(b);
        if (!l.text.IsEmpty() && !l.right) height = std::max<int>(height, m_sizeButton.cy + l.size.cy);
    }
    return height;
}

std::vector<bool> CToolBar::RowEnds(int nWidth) const {
    // A separator standing for a child control (the control shows there).
    auto holdsControl = [this](const TBBUTTON& b) {
        return (b.fsStyle & TBSTYLE_SEP) && b.idCommand != 0 && const_cast<CToolBar*>(this)->GetDlgItem(b.idCommand);
    };
    auto plainSeparator = [](const TBBUTTON& b) {
        return (b.fsStyle & TBSTYLE_SEP) && b.idCommand == 0 && !(b.fsState & TBSTATE_HIDDEN);
    };
    const size_t n = m_buttons.size();
    // Where rows end: at a plain separator of the row when one is there,
    // else before the button that does not fit.
    std::vector<bool> rowEnds(n, false);
    // No width means a single row: no button is marked.
    if (nWidth <= 0) return rowEnds;
    int sum = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i < n; ++i) {
        const TBBUTTON& b = m_buttons[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        const int len = ButtonLength(b);
        // The test for 0 lets a button wider than the row stand at the row's start; there is
        // nothing before it to break at.
        if (sum + len <= nWidth || sum == 0) {
            sum += len;
            continue;
        }
        // The value n means no place found yet.
        size_t at = n;
        // Starts at button i itself, so a separator that does not fit can end the row. The
        // decrement inside the condition keeps the unsigned index from running below 0.
        for (size_t j = i + 1; j-- > rowStart;)
            if (plainSeparator(m_buttons[j])) {
                at = j;
                break;
            }
        if (at == n)
            for (size_t j = i; j-- > rowStart;)
                if (!(m_buttons[j].fsState & TBSTATE_HIDDEN) && !holdsControl(m_buttons[j])) {
                    at = j;
                    break;
                }
        // Nothing in this row may end it, for instance when just child controls stand before the
        // button; the row then grows past the width.
        if (at == n) {
            sum += len;
            continue;
        }
        // Example at width 60: a button of 23, a separator of 8 and two more buttons of 23 sum to
        // 77 at the last one. The row ends at the separator, and both later buttons start the next
        // row with 46. With no separator, the third of three buttons would be the one to move
        // down.
        rowEnds[at] = true;
        rowStart = at + 1;
        sum = 0;
        // Buttons between the break and i have been passed already, so their lengths are summed
        // again for the new row.
        for (size_t k = rowStart; k <= i; ++k)
            if (!(m_buttons[k].fsState & TBSTATE_HIDDEN)) sum += ButtonLength(m_buttons[k]);
    }
    return rowEnds;
}

void CToolBar::WrapToRows(int nRows) {
    // One row is measured first, then shared out with rounding up: 100 pixels in 3 rows gives (100
    // + 2) / 3 = 34.
    const int width = nRows > 1 ? (WrapButtons(-1, false, nullptr).cx + nRows - 1) / nRows : -1;
    const std::vector<bool> ends = RowEnds(width);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // Old marks go first and the other state bits stay. Nothing is placed here; the marks take
        // effect at the next Relayout of a bar that places by wrap states.
        m_buttons[i].fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
        if (ends[i]) m_buttons[i].fsState |= TBSTATE_WRAP;
    }
}

namespace {
// Places the shown buttons left to right in rows that end at the marked
// buttons. A separator ending a row is no button of it: with gaps it lies
// across under the row, its width its height (as this control's version
// draws it), else the rows simply follow each other.
CSize PlaceInRows(const CToolBar& bar, const std::vector<bool>& ends, bool gaps, std::vector<CRect>* out) {
    // Every rectangle starts empty, so buttons skipped below cannot be hit or drawn. The list of
    // ends must have an entry for each button.
    if (out) out->assign(bar.m_buttons.size(), CRect(0, 0, 0, 0));
    const int height = bar.RowHeight();
    int x = 0, y = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < bar.m_buttons.size(); ++i) {
        const TBBUTTON& b = bar.m_buttons[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        CRect rc;
        if ((b.fsStyle & TBSTYLE_SEP) && ends[i]) {
            const int gap = gaps ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth) : 0;
            // With rows 22 high and a separator 8 wide, the first row's separator covers y from 22
            // to 30 and the next row starts at 30; without gaps the row starts at 22.
            if (gap > 0) rc.SetRect(0, y + height, std::max<int>(x, bar.m_sizeButton.cx), y + height + gap);
            x = 0;
            y += height + gap;
            // Keeps the empty rectangle, so the separator adds nothing to the size.
            if (gap == 0) continue;
        } else {
            const int len = bar.ButtonLength(b);
            rc.SetRect(x, y, x + len, y + height);
            x += len;
            if (ends[i]) {
                x = 0;
                y += height;
            }
        }
        right = std::max<int>(right, rc.right);
        bottom = std::max<int>(bottom, rc.bottom);
        if (out) (*out)[i] = rc;
    }
    return CSize(right, bottom);
}
}  // namespace

CSize CToolBar::PlaceByWrapStates(std::vector<CRect>* out) const {
    std::vector<bool> ends(m_buttons.size(), false);
    // Takes the marks as they stand, with no check against a width, and places with gaps, unlike
    // WrapButtons.
    for (size_t i = 0; i < m_buttons.size(); ++i) ends[i] = (m_buttons[i].fsState & TBSTATE_WRAP) != 0;
    return PlaceInRows(*this, ends, true, out);
}

CSize CToolBar::WrapButtons(int nWidth, bool bVert, std::vector<CRect>* out) const {
    if (!bVert) return PlaceInRows(*this, RowEnds(nWidth), false, out);
    if (out) out->assign(m_buttons.size(), CRect(0, 0, 0, 0));
    const int height = RowHeight();
    int y = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const TBBUTTON& b = m_buttons[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        const bool sep = (b.fsStyle & TBSTYLE_SEP) != 0;
        // One button a row; a separator is a thin row; a child control,
        // hidden while the bar stands upright, takes no room.
        if (sep && b.idCommand != 0 && const_cast<CToolBar*>(this)->GetDlgItem(b.idCommand)) continue;
        // The iBitmap of a separator is a width along a row, so it is not used in a column.
        const int h = sep ? kSeparatorWidth : height;
        const CRect rc(0, y, sep ? m_sizeButton.cx : ButtonLength(b), y + h);
        y += h;
        right = std::max<int>(right, rc.right);
        bottom = std::max<int>(bottom, rc.bottom);
        if (out) (*out)[i] = rc;
    }
    return CSize(right, bottom);
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    int width = -1;
    // Must give the same width as Relayout for a docked bar, or the buttons would wrap differently
    // from the size reported here.
    if (bHorz && m_nRows > 1) width = (WrapButtons(-1, false, nullptr).cx + m_nRows - 1) / m_nRows;
    CSize s = WrapButtons(width, !bHorz, nullptr);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    // CalcInsideRect shrinks an empty rectangle, so its width and height come out negative and
    // subtracting them adds the borders: with 3 pixels at both sides, s.cx - (-6).
    return CSize(s.cx - inside.Width(), s.cy - inside.Height());
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD nMode) {
    // A docked bar has its size from its rows, so the asked length plays no part.
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) return CalcFixedLayout(FALSE, (nMode & LM_HORZDOCK) != 0);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, TRUE);
    const CSize extra(-inside.Width(), -inside.Height());
    int width;
    if (nMode & LM_MRUWIDTH) {
        // Kept without the borders, like the width worked out in the other branches.
        width = m_nMRUWidth;
    } else if (nMode & LM_LENGTHY) {
        // A height asked for: as many rows as fit, the width that gives them.
        const int rowH = std::max<int>(1, m_nFixedHeight > 0 ? m_nFixedHeight : m_sizeButton.cy);
        // Example: a height of 50 with 6 for the borders leaves 44, which is 2 rows of 22; buttons
        // 230 long in one row then get a width of 115.
        const int rows = std::max(1, (nLength - extra.cy) / rowH);
        width = (WrapButtons(-1, false, nullptr).cx + rows - 1) / rows;
    } else {
        width = nLength - extra.cx;
    }
    // Room for one button at least. It also keeps 0 or less away from RowEnds, which would read it
    // as one endless row.
    width = std::max<int>(width, m_sizeButton.cx);
    const CSize s = WrapButtons(width, false, nullptr);
    // Stores the width the rows really came to, not the one asked for.
    if (nMode & LM_COMMIT) m_nMRUWidth = s.cx;
    return CSize(s.cx + extra.cx, s.cy + extra.cy);
}

// Refills m_rects, which drawing, hit testing and hover texts rely on, so any change to lengths,
// hiding or orientation has to end here.
void CToolBar::Relayout() {
    if (m_bWrapByStates) {
        // The owner decides where rows end and which child controls show;
        // the control places its buttons by their wrap states.
        PrepareLayout();
        PlaceByWrapStates(&m_rects);
        if (m_pWidget) Invalidate();
        return;
    }
    if (IsFloating()) {
        // A floating bar wraps to the width its window has now.
        CRect client;
        GetClientRect(&client);
        WrapButtons(std::max<int>(client.Width(), m_sizeButton.cx), false, &m_rects);
    } else {
        const bool vert = (m_dwStyle & CBRS_ORIENT_VERT) && !(m_dwStyle & CBRS_ORIENT_HORZ);
        int width = -1;
        if (!vert && m_nRows > 1) width = (WrapButtons(-1, false, nullptr).cx + m_nRows - 1) / m_nRows;
        WrapButtons(width, vert, &m_rects);
    }
    // Child controls on separators hide while the bar stands upright.
    const bool vert = IsVertDocked();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const TBBUTTON& b = m_buttons[i];
        if (!(b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0) continue;
        if (CWnd* c = GetDlgItem(b.idCommand); c && c->Widget()) c->Widget()->setVisible(!vert);
    }
    // Before the window exists just the rectangles are worked out.
    if (m_pWidget) Invalidate();
}

void CToolBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    // After the base class: a floating bar's row breaks depend on the new client width.
    Relayout();
}

// Separators are found too, so callers that want a button must test the style themselves.
int CToolBar::HitTest(CPoint pt) const {
    for (size_t i = 0; i < m_rects.size(); ++i) {
        if (m_buttons[i].fsState & TBSTATE_HIDDEN) continue;
        if (m_rects[i].PtInRect(pt)) return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------- drawing

void CToolBar::PaintWidget(const RECT&) {
    QWidget* w = ClientWidget();
    QPainter p(w);
    const QPalette pal = w->palette();
    p.fillRect(w->rect(), pal.window());
    for (size_t i = 0; i < m_rects.size() && i < m_buttons.size(); ++i) {
        const TBBUTTON& b = m_buttons[i];
        const CRect& rc = m_rects[i];
        if ((b.fsState & TBSTATE_HIDDEN) || rc.IsRectEmpty()) continue;
        const QRect r(rc.left, rc.top, rc.Width(), rc.Height());
        if (b.fsStyle & TBSTYLE_SEP) {
            // Where a child control stands on the separator, no line is drawn.
            if (b.idCommand == 0 || !GetDlgItem(b.idCommand)) {
                p.setPen(pal.color(QPalette::Mid));
                // Across a row's end or an upright bar, else upright.
                if (IsVertDocked() || r.width() > r.height()) p.drawLine(r.left() + 2, r.center().y(), r.right() - 2, r.center().y());
                else p.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
            }
            continue;
        }
        const bool down = (b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
        if (down) p.fillRect(r.adjusted(1, 1, -1, -1), pal.midlight());
        if (down || static_cast<int>(i) == m_nHover) {
            p.setPen(pal.color(down ? QPalette::Dark : QPalette::Light));
            // An outline drawn with a thin pen reaches one pixel beyond the rectangle's size,
            // hence the smaller one.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        const int arrow = DropArrowWidth(b);
        const Label label = LabelOf(b);
        // The image's own box: the whole button less the label and the arrow.
        QRect box = r.adjusted(0, 0, -arrow, 0);
        if (!label.text.IsEmpty()) {
            const QRect text = label.right ? QRect(r.left() + m_sizeButton.cx, r.top(), label.size.cx, r.height())
                                           : QRect(r.left(), r.bottom() - label.size.cy, r.width() - arrow, label.size.cy);
            box = label.right ? QRect(r.left(), r.top(), m_sizeButton.cx, r.height())
                              : QRect(r.left(), r.top(), r.width() - arrow, r.height() - label.size.cy);
            p.setPen(pal.color((b.fsState & TBSTATE_ENABLED) ? QPalette::WindowText : QPalette::Mid));
            p.drawText(text, Qt::AlignCenter, QString::fromUtf8(label.text.c_str()));
        }
        // The command's picture comes first and the strip is the fallback.
        const QPixmap picture = ButtonPicture(static_cast<int>(i), w->devicePixelRatioF());
        // Centred in the box, 3 pixels in for an image of 16 in a box of 23, and one pixel further
        // right and down while the button looks pressed.
        const QPoint at(box.left() + (box.width() - m_sizeImage.cx) / 2 + (down ? 1 : 0),
                        box.top() + (box.height() - m_sizeImage.cy) / 2 + (down ? 1 : 0));
        if (!picture.isNull()) {
            p.drawPixmap(at, picture);
        } else if (m_pStrip) {
            const QRect src(b.iBitmap * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy);
            // The strip has one image per button, so a disabled one is drawn faint. The opacity
            // must go back to full, as the same painter draws the next button.
            p.setOpacity((b.fsState & TBSTATE_ENABLED) ? 1.0 : 0.35);
            p.drawImage(at, *m_pStrip, src);
            p.setOpacity(1.0);
        }
        if (arrow) {
            const int cx = r.right() - arrow / 2, cy = r.center().y();
            const QPoint tri[3] = {QPoint(cx - 3, cy - 1), QPoint(cx + 3, cy - 1), QPoint(cx, cy + 2)};
            p.setBrush(pal.windowText());
            p.setPen(Qt::NoPen);
            p.drawPolygon(tri, 3);
        }
    }
}

QPixmap CToolBar::ButtonPicture(int nIndex, qreal dpr) const {
    if (nIndex < 0 || nIndex >= GetCount()) return {};
    const TBBUTTON& b = m_buttons[static_cast<size_t>(nIndex)];
    if ((b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0) return {};
    PictureState state = PictureState::Normal;
    // Disabled is tested first, so a button both checked and disabled shows as disabled.
    if (!(b.fsState & TBSTATE_ENABLED)) state = PictureState::Disabled;
    else if (b.fsState & TBSTATE_CHECKED) state = PictureState::Checked;
    // The picture fills the image cell's shorter side.
    const int size = static_cast<int>(std::min(m_sizeImage.cx, m_sizeImage.cy));
    return CommandPictureOf(static_cast<UINT>(b.idCommand), size, dpr, state);
}

// ---------------------------------------------------------------- input

LRESULT CToolBar::Notify(int code, NMHDR* pHdr) {
    // The header must be the first member of the structure it belongs to: receivers get its
    // address and cast it to the full type, such as NMTOOLBAR.
    pHdr->hwndFrom = m_hWnd;
    pHdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    pHdr->code = static_cast<UINT>(code);
    LRESULT r = 0;
    // If the bar's own handler answers, the owner is not asked.
    if (OnChildNotify(WM_NOTIFY, pHdr->idFrom, reinterpret_cast<LPARAM>(pHdr), &r)) return r;
    CWnd* owner = GetOwner();
    // A bar that is its own owner has had its turn already.
    return owner && owner != this ? owner->SendMessage(WM_NOTIFY, pHdr->idFrom, reinterpret_cast<LPARAM>(pHdr)) : 0;
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    const int i = HitTest(point);
    if (i < 0 || (m_buttons[static_cast<size_t>(i)].fsStyle & TBSTYLE_SEP)) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
    // A click on a disabled button ends here; it does not reach the base class as a click on the
    // bar's background would.
    if (!(b.fsState & TBSTATE_ENABLED)) return;
    const CRect& rc = m_rects[static_cast<size_t>(i)];
    const int arrow = DropArrowWidth(b);
    // With a right edge of 37 and an arrow of 14, the arrow part begins at x = 23.
    const bool onArrow = (b.fsStyle & TBSTYLE_DROPDOWN) && (arrow == 0 || point.x >= rc.right - arrow);
    if (onArrow) {
        NMTOOLBAR nm{};
        nm.iItem = b.idCommand;
        nm.tbButton = b;
        nm.rcButton = rc;
        // Sent on the press, with no capture taken. The handler may change the button list, so
        // neither b nor rc may be used after this call.
        Notify(TBN_DROPDOWN, &nm.hdr);
        return;
    }
    PressButton(i, point);
}

void CToolBar::PressButton(int i, CPoint) {
    m_nPressed = i;
    m_buttons[static_cast<size_t>(i)].fsState |= TBSTATE_PRESSED;
    // With the mouse captured, the release arrives here even when the pointer has left the bar.
    SetCapture();
    Invalidate();
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_nPressed < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    const int i = m_nPressed;
    m_nPressed = -1;
    ReleaseCapture();
    // The list may have become shorter between press and release.
    if (i >= GetCount()) return;
    TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
    b.fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
    Invalidate();
    // Letting go elsewhere cancels the click, and so does a button that was disabled in the
    // meantime.
    if (HitTest(point) != i || !(b.fsState & TBSTATE_ENABLED)) return;
    // Compared as a whole because a plain check button shares one of the two bits.
    if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
        // One checked in the run of check-group buttons around it.
        size_t lo = static_cast<size_t>(i), hi = static_cast<size_t>(i);
        auto inGroup = [&](size_t k) { return (m_buttons[k].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; };
        while (lo > 0 && inGroup(lo - 1)) --lo;
        while (hi + 1 < m_buttons.size() && inGroup(hi + 1)) ++hi;
        // With check-group buttons at 3 to 5 and a click on 4, all three are cleared and then 4 is
        // checked. Clicking the checked one leaves it checked.
        for (size_t k = lo; k <= hi; ++k) m_buttons[k].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
        b.fsState |= TBSTATE_CHECKED;
    } else if (b.fsStyle & TBSTYLE_CHECK) {
        b.fsState ^= TBSTATE_CHECKED;
    }
    CWnd* owner = GetOwner();
    if (owner && owner != this)
        owner->SendMessage(WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(b.idCommand)), reinterpret_cast<LPARAM>(m_hWnd));
}

void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (HitTest(point) >= 0) {
        OnLButtonDown(nFlags, point);  // a quick second click is a click
        return;
    }
    CControlBar::OnLButtonDblClk(nFlags, point);
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    // While the bar is being dragged, moves belong to the drag and start no hover.
    if (m_pDockContext && m_pDockContext->IsTracking()) {
        CControlBar::OnMouseMove(nFlags, point);
        return;
    }
    const int i = HitTest(point);
    const bool button = i >= 0 && !(m_buttons[static_cast<size_t>(i)].fsStyle & TBSTYLE_SEP);
    // Moves within the same button do nothing, so its texts are not fetched again.
    if (!button) EndHover();
    else if (i != m_nHover) ShowHover(i);
}

void CToolBar::ShowHover(int i) {
    m_nHover = i;
    // A button's text of one part serves as its prompt and its tooltip.
    CString prompt, tip;
    GetHoverTexts(static_cast<UINT>(m_buttons[static_cast<size_t>(i)].idCommand), prompt, tip);
    if (tip.IsEmpty()) tip = prompt;
    if (prompt.IsEmpty()) prompt = tip;
    ShowTexts(prompt, tip, ClientWidget(), m_rects[static_cast<size_t>(i)]);
    Invalidate();
}

void CToolBar::EndHover() {
    if (m_nHover < 0) return;
    m_nHover = -1;
    EndTexts();
    Invalidate();
}

BOOL CToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Without this a button would stay lit when the pointer goes straight from it out of the
    // window.
    if (message == WM_MOUSELEAVE) {
        EndHover();
        *pResult = 0;
        return TRUE;
    }
    return CControlBar::OnWndMsg(message, wParam, lParam, pResult);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    if (!pTarget) return;
    CToolCmdUI ui(this);
    ui.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        // A copy, since a handler run by DoUpdate may change the list; the count is read again on
        // every turn for the same reason.
        const TBBUTTON b = m_buttons[static_cast<size_t>(i)];
        if (b.idCommand == 0) continue;
        if (b.fsStyle & TBSTYLE_SEP) {
            // A child control standing on the separator, by its id; one
            // without a handler keeps its state.
            if (CWnd* c = GetDlgItem(b.idCommand)) {
                CCtrlCmdUI cui;
                cui.m_nID = static_cast<UINT>(b.idCommand);
                cui.m_pOther = c;
                cui.DoUpdate(pTarget, FALSE);
            }
            continue;
        }
        // Set before DoUpdate, because CToolCmdUI finds the button through it.
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_nID = static_cast<UINT>(b.idCommand);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
