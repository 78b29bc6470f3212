/*
 * Two panels of the property bar: one edits the page with its unit, the nudge and copy distances
 * and the background button, the other the zoom. The page panel works on its own copies of the
 * document's page and window records; its handlers change the copy first and then hand the new
 * values to the document, if there is one. The zoom panel reads the zoom from the view's document
 * and changes it through view commands or the viewport. In both, Create builds, Update refreshes,
 * and OnControlNotify receives what the user does. m_bReady is 0 while code writes into the edits,
 * so that this is not taken for typing.
 */
#include "ui/bars/pagebarpanel.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/win/controls/ctrlmsg.h"
#include "ui/bars/barobjectedits.h"
#include "ui/controls/editex.h"
#include "ui/bars/twopagepanel.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QImage>
#include <QPainter>

namespace {

constexpr int kButtonWidth = 25, kButtonHeight = 24, kImageSize = 16, kZoomButtonWidth = 24;
constexpr int kCaptionWidth = 37, kComboDrop = 120, kComboTop = 4;
constexpr int kTypeWidth = 70, kSizeWidth = 80, kUnitWidth = 50, kDistanceWidth = 83, kBackgroundWidth = 40;
// The page limit is in tenths of a millimetre and the distance limit in millimetres; SetEditLimits
// converts both into the unit shown.
constexpr double kPageLimit = 32760, kDistanceLimit = 1000, kDistanceDivisor = 10;
constexpr COLORREF kButtonGround = RGB(191, 191, 191);

// Page types in the list and the strings of their names.
constexpr UINT kPageTypeNames[] = {2015, 2016, 2017, 2018, 2035, 2019, 2041};
// The position in this list is stored as the page's unit, so the order has to follow the unit
// numbers.
constexpr const char* kUnitNames[] = {"0.1mm", "mm", "cm", "m", "inch"};
constexpr UINT kCaptions[] = {2030, 2031, 2032, 2033, 2034};

// The zoom list after its first entry: the page fits, then the usual zooms.
constexpr UINT kPageFits[] = {4114, 4115, 4116};
// With the three page fits these seven make ten entries after the first, one for each of
// kZoomEntryCommands in the same order. A zoom added or moved here needs the same change there:
// entry 4, "10%", sends the command at index 3.
constexpr const char* kUsualZooms[] = {"10%", "25%", "50%", "75%", "100%", "200%", "400%"};

// The zoom list's entries after the first: the view's commands they send.
constexpr UINT kZoomEntryCommands[] = {32822, 32824, 32825, 32837, 32836, 32835, 32834, 32833, 32831, 32832};
constexpr UINT kZoomRangeMessage = 3571;
// The position of the last name in kPageTypeNames; typing a length switches the page to it.
constexpr int kCustomPageType = 6;
// The smallest page length the bar takes: a page of nothing cannot be shown.
constexpr double kSmallestPageLength = 0.1;

void CheckStyle(CPropertyBar& bar, std::initializer_list<int> items, UINT style) {
    for (int item : items) bar.SetButtonStyle(item, style);
}

}  // namespace

// ---------------------------------------------------------------- page bar

CPageBarPanel::CPageBarPanel(CPropertyBar* bar) : m_pBar(bar) { TakeDocument(nullptr); }

CPageBarPanel::~CPageBarPanel() {
    // The bar is told to forget the panel before the controls go, unless it already serves another
    // one.
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    DestroyControls();
}

void CPageBarPanel::TakeDocument(CDrawingDoc* doc) {
    m_pDoc = doc;
    if (!doc) {
        // No design: the bar's own page, the same whenever no design is
        // open, never the page of the design that was closed last.
        WindowSettings::Init(m_window);
        m_window.border = m_window.shadow = m_window.thwart = 1;
        PageSize::SetPreset(&m_page, 4, kUnitTenthMM);
        return;
    }
    // These are copies: a change made to them reaches the document through its own setters, and
    // Update replaces them with the document's values.
    m_page = doc->m_header.m_page;
    m_window = doc->m_header.m_window;
}

int CPageBarPanel::AddCaption(int item, UINT stringId, CStatic& label) {
    return m_pBar->AddLabel(item, LoadResString(stringId, 0), label, kCaptionWidth, 1);
}

int CPageBarPanel::AddPageTypeCombo(int item) {
    if (!m_pBar->AddCombo(item, m_cmbType, kTypeCombo, kTypeWidth, kComboDrop)) return 0;
    for (UINT id : kPageTypeNames) {
        const CString name = LoadResString(id, 0);
        if (!name.IsEmpty()) m_cmbType.AddString(name);
    }
    m_cmbType.SetFont(&m_pBar->SmallFont());
    // The list position serves as the preset number, here and in OnPageTypeChosen.
    m_cmbType.SetCurSel(m_page.preset);
    return 1;
}

// The pair fills two thirds of its item, its spins the rest.
int CPageBarPanel::AddPageSizeEdits(int item) {
    if (!m_pBar->AddEditPairWithSpins(item, m_page.width, m_page.height, m_editWidth, kWidth, m_editHeight, kHeight,
                                      m_spinWidth, kWidthSpin, m_spinHeight, kHeightSpin, kSizeWidth))
        return 0;
    CRect r;
    m_pBar->GetItemRect(item, &r);
    for (CEditEx* e : {&m_editWidth, &m_editHeight}) {
        CRect at;
        e->GetWindowRect(&at);
        m_pBar->ScreenToClient(&at);
        // For an item 80 wide the edits get 80 * 2 / 3 = 53 and the spins start 2 further on, at
        // 55, with the remaining 25. The top and height given at creation are kept.
        e->MoveWindow(r.left, at.top, r.Width() * 2 / 3, at.Height());
    }
    for (CEditSpinButton* s : {&m_spinWidth, &m_spinHeight}) {
        CRect at;
        s->GetWindowRect(&at);
        m_pBar->ScreenToClient(&at);
        s->MoveWindow(r.left + r.Width() * 2 / 3 + 2, at.top, r.right - (r.left + r.Width() * 2 / 3 + 2), at.Height());
    }
    return 1;
}

int CPageBarPanel::AddUnitCombo(int item) {
    if (!m_pBar->AddCombo(item, m_cmbUnit, kUnitCombo, kUnitWidth, kComboDrop)) return 0;
    for (const char* name : kUnitNames) m_cmbUnit.AddString(name);
    m_cmbUnit.SetFont(&m_pBar->SmallFont());
    // The closed list shows its unit whole: the sizes beside it ("4572.00"
    // of a page in tenths of a millimetre) mean nothing without it.
    if (const int needed = m_cmbUnit.GetContentWidth(); needed > kUnitWidth) {
        CRect r;
        // The place is widened before its rectangle is read. The items to the right are added
        // later, so they already find the new width.
        m_pBar->SetButtonInfo(item, kUnitCombo, TBBS_SEPARATOR, needed);
        m_pBar->GetItemRect(item, &r);
        // The height of a combo box counts its dropped list, hence 120 and not the height of the
        // closed box.
        m_cmbUnit.MoveWindow(r.left, r.top + kComboTop, r.Width(), kComboDrop);
    }
    m_cmbUnit.SetCurSel(m_page.unit);
    return 1;
}

// The page lengths are already in the page's unit, but the four distances are kept in millimetres
// and converted for display: 2.5 mm shows as 0.25 on a page in centimetres. Setting the edits can
// look like typing, so callers hold m_bReady at 0 meanwhile.
void CPageBarPanel::ShowDistances() {
    const double r = UnitRatio(kUnitMM, m_page.unit);
    m_editWidth.SetValue(m_page.width);
    m_editHeight.SetValue(m_page.height);
    m_editNudgeX.SetValue(r * m_dSmallMoveDeltax);
    m_editNudgeY.SetValue(r * m_dSmallMoveDeltay);
    m_editCopyX.SetValue(r * g_dArrowCopyDeltax);
    m_editCopyY.SetValue(r * g_dArrowCopyDeltay);
}

// Builds the bar from left to right and returns 0 at the first step that fails, with m_bReady
// still 0. The numbers are fixed places on the bar, so an item added in between shifts all that
// follow, including the button ids put into the items array.
int CPageBarPanel::Create(CDrawingDoc* doc, CDrawingView* view) {
    m_bReady = 0;
    m_pView = view;
    TakeDocument(doc);
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    CPropertyBar& b = *m_pBar;
    b.SetPanelTarget(this);
    b.SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    std::vector<UINT> items(kItemCount, CPropertyBar::kPlaceholder);
    items[14] = kPortrait;
    items[15] = kLandscape;
    items[17] = kBorder;
    items[18] = kShadow;
    items[28] = kSnapGrid;
    items[29] = kSnapGuides;
    items[30] = kSnapObjects;
    if (!b.LoadBitmap(kBarBitmap) || !b.SetButtons(items.data(), kItemCount)) return 0;
    const auto separator = [&b](int item, int width) { return b.AddSeparator(item, width); };
    if (!AddCaption(0, kCaptions[0], m_stcType) || !separator(1, 1) || !AddPageTypeCombo(2) ||
        !separator(3, 2))
        return 0;
    if (!b.AddBitmapStatic(4, kSizeIcon, m_stcSize)) return 0;
    // The bitmap is tested right after this, so a missing one ends the build.
    b.SetItemBitmap(kBitmapSize, kSizeIcon, 0, m_bmpSize);
    if (!m_bmpSize || !separator(5, 1) || !AddPageSizeEdits(6) || !separator(7, 2)) return 0;
    if (!AddCaption(8, kCaptions[1], m_stcUnit) || !separator(9, 1) || !AddUnitCombo(10) ||
        !separator(11, 2))
        return 0;
    if (!AddCaption(12, kCaptions[2], m_stcLook) || !separator(13, 1)) return 0;
    // Portrait and landscape exclude each other, while border and shadow switch independently.
    CheckStyle(b, {14, 15}, TBBS_CHECKGROUP);
    CheckStyle(b, {17, 18}, TBBS_CHECKBOX);
    if (!separator(16, 2) || !separator(19, 2)) return 0;
    int item = 20;
    // Places 20 and 21 belong to the nudge group, 23 and 24 to the copy group, with separators at
    // 22 and 25. Both start with zeros; ShowDistances fills in the real values further down.
    if (!b.AddIconEditPair(item, 0, 0, kDistanceWidth, m_stcNudge, kNudgeIcon, m_bmpNudge, kBitmapNudge, m_editNudgeX,
                           kNudgeX, m_editNudgeY, kNudgeY, m_spinNudgeX, kNudgeXSpin, m_spinNudgeY, kNudgeYSpin) ||
        !separator(22, 2))
        return 0;
    item = 23;
    if (!b.AddIconEditPair(item, 0, 0, kDistanceWidth, m_stcCopy, kCopyIcon, m_bmpCopy, kBitmapCopy, m_editCopyX,
                           kCopyX, m_editCopyY, kCopyY, m_spinCopyX, kCopyXSpin, m_spinCopyY, kCopyYSpin) ||
        !separator(25, 2))
        return 0;
    if (!AddCaption(26, kCaptions[3], m_stcLock) || !separator(27, 1)) return 0;
    CheckStyle(b, {28, 29, 30}, TBBS_CHECKBOX);
    if (!separator(31, 2) || !AddCaption(32, kCaptions[4], m_stcBackground) || !separator(33, 1)) return 0;
    CRect r;
    // The place is a wide separator, and the colour button is laid over its rectangle.
    b.SetButtonInfo(34, kBackground, TBBS_SEPARATOR, kBackgroundWidth);
    b.GetItemRect(34, &r);
    if (!m_btnBackground.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP,
                                CRect(r.left, r.top + 2, r.right, r.bottom), &b, kBackground))
        return 0;
    PaintColourButton(static_cast<COLORREF>(m_window.color));
    ShowDistances();
    SetEditLimits(m_page.unit);
    // The frame's idle update sets the orientation's real state.
    b.GetToolBarCtrl().CheckButton(kPortrait, TRUE);
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(kTitle);
    m_bReady = 1;
    return 1;
}

void CPageBarPanel::Update(CDrawingDoc* doc, CDrawingView* view) {
    if (m_bDestroying) return;
    m_pView = view;
    TakeDocument(doc);
    // Selecting a list entry from code sends no change notification, so m_bReady need not be 0
    // yet; it matters for the edits filled below.
    m_cmbType.SetCurSel(m_page.preset);
    m_cmbUnit.SetCurSel(m_page.unit);
    m_bReady = 0;
    ShowDistances();
    SetEditLimits(m_page.unit);
    m_bReady = 1;
    PaintColourButton(static_cast<COLORREF>(m_window.color));
}

// Sets range and spin divisor of the six edits for the unit shown; a unit outside the known range
// is handled as millimetres. Has to run again whenever the unit changes.
void CPageBarPanel::SetEditLimits(int unit) {
    const int u = unit >= kUnitTenthMM && unit <= kUnitInch ? unit : kUnitMM;
    // The divisor comes from the unit's number of decimals. With four decimals step is 0.1 and n
    // is 10, which is used directly. With two decimals step is 10 and n rounds to 0, so the
    // divisor is worked out in hundredths: 100 / 10 * 0.01 = 0.1.
    double step = std::pow(0.1, GetUnitDecimals(u)) * 1000;
    if (std::fabs(step) <= 1e-15) step = 1;
    const int n = RoundToNearest(1 / step);
    double divisor = n;
    if (n < 1) {
        const double v = RoundToNearest(100 / step) * 0.01;
        // Rounding can give 0 here, which would be no divisor at all, so 0.1 takes its place.
        divisor = std::fabs(v) <= 1e-15 ? 0.1 : v;
    }
    for (CEditEx* e : {&m_editWidth, &m_editHeight}) {
        // In centimetres the 32760 tenths of a millimetre become 327.6. The minimum of 0.1 is not
        // converted: it applies in whatever unit is shown, as does kSmallestPageLength in
        // OnPageLength.
        e->SetMaximum(UnitRatio(kUnitTenthMM, u) * kPageLimit);
        e->SetMinimum(0.1);
        e->SetSpinDivisor(divisor);
    }
    for (CEditEx* e : {&m_editNudgeX, &m_editNudgeY, &m_editCopyX, &m_editCopyY}) {
        // 1000 mm, which is 100 on a page in centimetres. Unlike a page length, a distance may be
        // 0.
        e->SetMaximum(UnitRatio(kUnitMM, u) * kDistanceLimit);
        e->SetMinimum(0);
        e->SetSpinDivisor(divisor);
    }
}

void CPageBarPanel::PaintColourButton(COLORREF colour) {
    if (!m_btnBackground.GetSafeHwnd()) return;
    CRect r;
    m_btnBackground.GetWindowRect(&r);
    // A button without a size would give a null image that cannot be painted on, so each side is
    // at least 8.
    const int w = std::max(r.Width(), 8), h = std::max(r.Height(), 8);
    QImage image(w, h, QImage::Format_RGB32);
    const auto rgb = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    image.fill(rgb(kButtonGround));
    {
        // The painter lives in its own block, so that it has finished with the image before a
        // bitmap is made from it.
        QPainter p(&image);
        // On a button 40 wide the swatch starts at 3 and is 21 wide, and the arrow is centred at
        // 30, in the right half.
        const QRect swatch(3, 4, w / 2 + 1, h - 8);
        p.fillRect(swatch, rgb(colour));
        p.setPen(Qt::black);
        // With a one pixel pen drawRect reaches one pixel beyond the given width and height, so
        // the rectangle is reduced to keep the frame on the swatch.
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        // A small arrow pointing down: the button opens the colour choice.
        const int cx = 3 * w / 4, cy = h / 2;
        p.drawLine(cx - 3, cy - 1, cx + 3, cy - 1);
        p.drawLine(cx - 2, cy, cx + 2, cy);
        p.drawLine(cx - 1, cy + 1, cx + 1, cy + 1);
        p.drawLine(cx, cy + 2, cx, cy + 3);
    }
    // One bitmap member is reused for every repaint, so the old image is released before the new
    // one is made.
    m_bmpColour.DeleteObject();
    m_bmpColour.CreateFromImage(image);
    m_btnBackground.SetBitmap(&m_bmpColour);
}

void CPageBarPanel::DestroyControls() {
    // Destroying the edits can make them report a lost focus; while this flag is set,
    // OnControlNotify and Update ignore such calls. It is cleared at the end, so the panel can be
    // created again.
    m_bDestroying = 1;
    if (m_pBar) m_pBar->SaveStateAndClose();
    barpanel::DestroyWindows({&m_stcType, &m_stcUnit, &m_stcLook, &m_stcLock, &m_stcBackground, &m_cmbType,
                              &m_cmbUnit, &m_stcSize, &m_stcNudge, &m_stcCopy, &m_editWidth, &m_editHeight,
                              &m_editNudgeX, &m_editNudgeY, &m_editCopyX, &m_editCopyY, &m_spinWidth, &m_spinHeight,
                              &m_spinNudgeX, &m_spinNudgeY, &m_spinCopyX, &m_spinCopyY, &m_btnBackground});
    for (CBitmap* b : {&m_bmpSize, &m_bmpNudge, &m_bmpCopy, &m_bmpColour}) b->DeleteObject();
    m_bDestroying = 0;
}

// ---------------------------------------------------------------- zoom bar

CZoomBarPanel::~CZoomBarPanel() {
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    m_bDestroying = 1;
    // m_bReady also tells that Create went through, so a bar state is saved for a finished panel
    // alone.
    if (m_bReady) {
        if (m_pBar) m_pBar->SaveStateAndClose();
        barpanel::DestroyWindows({&m_stcZoom, &m_cmbZoom});
        m_bReady = 0;
    }
    m_bDestroying = 0;
}

CString CZoomBarPanel::ZoomText(double zoom) {
    CString text;
    // From 1% up the zoom is rounded to whole percent, below that it keeps one decimal: 0.256
    // gives "26%" and 0.004 gives "0.4%".
    if (zoom >= 0.01) text.Format("%d", RoundToNearest(zoom * 100));
    else text.Format("%3.1f", zoom * 100);
    return text + "%";
}

double CZoomBarPanel::ZoomOf(CDrawingView* view) const {
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return 1;
    // The document's zoom is divided by the scale at which the screen shows true size, so the
    // result 1 reads as 100%. OnZoomChosen multiplies by the same scale on the way back. Without a
    // document the result is 1.
    const double unit = ZoomToUnitScale(g_dScreenMMPerPixel);
    return std::fabs(unit) <= 1e-15 ? doc->m_dZoom : doc->m_dZoom / unit;
}

// Entry 0 is the current zoom and the others are fixed, so Update has to replace just the first.
// The order of the others must match kZoomEntryCommands.
void CZoomBarPanel::FillZoomCombo(double zoom) {
    m_cmbZoom.ResetContent();
    m_cmbZoom.AddString(ZoomText(zoom));
    for (UINT id : kPageFits) m_cmbZoom.AddString(LoadResString(id, 0));
    for (const char* z : kUsualZooms) m_cmbZoom.AddString(z);
    m_cmbZoom.SetFont(&m_pBar->LabelFont());
    m_cmbZoom.SetCurSel(0);
}

int CZoomBarPanel::Create(CDrawingView* view) {
    // -1 means that no typed zoom is waiting to be applied.
    m_dPendingZoom = -1;
    m_bReady = 0;
    m_pView = view;
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    CPropertyBar& b = *m_pBar;
    b.SetPanelTarget(this);
    b.SetSizes(CSize(kZoomButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    std::vector<UINT> items(kItemCount, CPropertyBar::kPlaceholder);
    const UINT buttons[] = {kRealTimeZoom, kPan, kZoomIn, 0, kDouble, kHalf, kPrevious, kNext, kOneToOne, 0,
                            kAllObjects, 0, kPage, kPageWidth, kPageHeight};
    // The buttons begin at place 3, after the label, the list and a gap. The zeros at 3, 9 and 11
    // of the array land on places 6, 12 and 14, which become separators below together with place
    // 2.
    for (int i = 0; i < 15; ++i) items[static_cast<size_t>(i + 3)] = buttons[i];
    if (!b.LoadBitmap(kBarBitmap) || !b.SetButtons(items.data(), kItemCount)) return 0;
    int item = 0;
    if (!b.AddLabeledEditCombo(item, 53, 100, 200, LoadResString(kZoomLabel, 0), 0xFFFF, m_stcZoom, m_cmbZoom,
                               kZoomCombo))
        return 0;
    FillZoomCombo(ZoomOf(view));
    for (int gap : {2, 6, 12, 14})
        if (!b.AddSeparator(gap, 6)) return 0;
    CheckStyle(b, {3, 4, 5}, TBBS_CHECKGROUP);
    // The view's zoom tool mode is used directly as the command id of the button to press; without
    // a view the zoom-in button is pressed.
    b.GetToolBarCtrl().CheckButton(view ? static_cast<UINT>(view->ToolChoice().m_nZoomToolMode) : kZoomIn, TRUE);
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(kTitle);
    m_bReady = 1;
    return 1;
}

void CZoomBarPanel::Update(CDrawingView* view) {
    if (m_bDestroying) return;
    // Replacing the text can send an edit change, which OnZoomTyped ignores while this is 0.
    m_bReady = 0;
    m_pView = view;
    if (m_cmbZoom.GetSafeHwnd()) {
        m_cmbZoom.DeleteString(0);
        m_cmbZoom.InsertString(0, ZoomText(ZoomOf(view)));
        m_cmbZoom.SetCurSel(0);
        // Selected whole, so that a percentage typed next replaces it.
        m_cmbZoom.SetEditSel(0, -1);
    }
    m_bReady = 1;
}

// ---------------------------------------------------------------- page bar handlers

bool CPageBarPanel::OnControlChange(UINT id) {
    // A change reported without a code counts as final: a new selection for the two lists, a
    // finished entry for the edits.
    return OnControlNotify(id, id == kTypeCombo || id == kUnitCombo ? CBN_SELCHANGE : EN_KILLFOCUS);
}

// Returns true for the panel's own controls even when the code calls for no action, and false for
// other ids or during destruction.
bool CPageBarPanel::OnControlNotify(UINT id, UINT code) {
    if (m_bDestroying) return false;
    switch (id) {
    case kTypeCombo:
        if (code == CBN_SELCHANGE) OnPageTypeChosen();
        return true;
    case kUnitCombo:
        if (code == CBN_SELCHANGE) OnPageUnitChosen();
        return true;
    case kWidth:
    case kHeight:
        // While typing, a refused text is left in the edit so that the user can go on. When the
        // edit is left, a refused text is replaced by the stored length.
        if (code == EN_CHANGE && m_bReady) {
            // Typing a length makes the page a custom one and resizes it
            // at once.
            if (!OnPageLength(id, true)) return true;
        } else if (code == EN_KILLFOCUS && !OnPageLength(id, false)) {
            // Without this the restored value would come back as EN_CHANGE and turn the page into
            // a custom one.
            m_bReady = 0;
            (id == kWidth ? m_editWidth : m_editHeight).SetValue(id == kWidth ? m_page.width : m_page.height);
            m_bReady = 1;
        }
        return true;
    case kNudgeX:
    case kNudgeY:
    case kCopyX:
    case kCopyY:
        if (code == EN_KILLFOCUS) OnDistanceLeft(id);
        return true;
    default: return false;
    }
}

void CPageBarPanel::OnPageTypeChosen() {
    int type = m_cmbType.GetCurSel();
    if (type < 0) {
        m_cmbType.SetCurSel(0);
        type = 0;
    }
    // Choosing the type already set must not overwrite the lengths with the preset's.
    if (type == m_page.preset) return;
    int unit = m_cmbUnit.GetCurSel();
    if (unit < 0) unit = m_page.unit;
    PageSize preset;
    // The preset is asked for in the unit shown, so its lengths can go into the page as they are.
    PageSize::SetPreset(&preset, type, unit);
    m_page.preset = static_cast<BYTE>(type);
    m_page.width = preset.width;
    m_page.height = preset.height;
    m_bReady = 0;
    m_editWidth.SetValue(m_page.width);
    m_editHeight.SetValue(m_page.height);
    m_bReady = 1;
    // Without a document the choice stays in the panel's own page.
    if (m_pDoc) m_pDoc->SetPageKindAndSize(type, m_page.width, m_page.height);
}

void CPageBarPanel::OnPageUnitChosen() {
    int unit = m_cmbUnit.GetCurSel();
    if (unit < 0) {
        m_cmbUnit.SetCurSel(0);
        unit = 0;
    }
    if (unit == m_page.unit) return;
    // The page keeps its real size and just the numbers change: from centimetres to millimetres
    // the factor is 10, and 21 becomes 210.
    const double f = UnitRatio(m_page.unit, unit);
    m_page.width *= f;
    m_page.height *= f;
    m_page.unit = static_cast<signed char>(unit);
    m_bReady = 0;
    // The distances are shown in the page's unit as well, so all six edits are rewritten; the
    // stored millimetres stay as they are.
    ShowDistances();
    m_bReady = 1;
    SetEditLimits(unit);
    if (m_pDoc) m_pDoc->SetPageSize(unit, m_page.width, m_page.height);
}

// Takes the text of one length edit into the page and the document. Returns false, with nothing
// changed, when the text is refused or below 0.1. The typing flag separates a change in progress,
// which makes the page custom, from the edit being left, which keeps the type.
bool CPageBarPanel::OnPageLength(UINT id, bool typing) {
    CEditEx& edit = id == kWidth ? m_editWidth : m_editHeight;
    double v = 0.0;
    // An emptied or half-typed length leaves the page as it is: a page of
    // nothing has no zoom that could show it.
    if (!ReadWholeNumber(edit.GetWindowText().c_str(), v) || v < kSmallestPageLength) return false;
    if (typing && m_page.preset != kCustomPageType) {
        m_cmbType.SetCurSel(kCustomPageType);
        m_page.preset = kCustomPageType;
    }
    double& stored = id == kWidth ? m_page.width : m_page.height;
    // Leaving the height edit without a change does not send the document the same size again.
    if (id == kHeight && stored == v && !typing) return true;
    stored = v;
    if (m_pDoc) m_pDoc->SetPageKindAndSize(m_page.preset, m_page.width, m_page.height);
    return true;
}

void CPageBarPanel::OnDistanceLeft(UINT id) {
    CEditEx& edit = id == kNudgeX ? m_editNudgeX : id == kNudgeY ? m_editNudgeY : id == kCopyX ? m_editCopyX : m_editCopyY;
    // The distances are globals in millimetres, not part of the page, so no document is told about
    // a new value.
    double& global = id == kNudgeX   ? m_dSmallMoveDeltax
                     : id == kNudgeY ? m_dSmallMoveDeltay
                     : id == kCopyX  ? g_dArrowCopyDeltax
                                     : g_dArrowCopyDeltay;
    const double r = UnitRatio(kUnitMM, m_page.unit);
    double v = 0.0;
    // The ratio is a divisor below, so a ratio of practically 0 ends the method here.
    if (std::fabs(r) <= 1e-15) return;
    if (!ReadWholeNumber(edit.GetWindowText().c_str(), v)) {
        m_bReady = 0;
        edit.SetValue(global * r);
        m_bReady = 1;
        return;
    }
    // Compared in the unit shown and stored in millimetres: with centimetres r is 0.1, and a typed
    // 0.5 is stored as 5.
    if (global * r != v) global = v / r;
}

// ---------------------------------------------------------------- zoom bar handlers

bool CZoomBarPanel::OnControlChange(UINT id) { return OnControlNotify(id, CBN_SELCHANGE); }

// A selection takes effect at once. Typed text is merely checked and remembered by OnZoomTyped,
// and applied by OnZoomLeft when the list loses the focus.
bool CZoomBarPanel::OnControlNotify(UINT id, UINT code) {
    if (id != kZoomCombo || m_bDestroying) return false;
    if (code == CBN_SELCHANGE) OnZoomChosen();
    else if (code == CBN_EDITCHANGE) OnZoomTyped();
    else if (code == CBN_KILLFOCUS) OnZoomLeft();
    return true;
}

// Gives the limits in percent of true size, the scale in which the user types. The callers accept
// the minimum itself but not the maximum. Without a document the limits start from 0.1 and 100
// percent before they are scaled.
void CZoomBarPanel::ZoomRange(double& minimum, double& maximum) const {
    CDrawingDoc* doc = m_pView ? m_pView->GetDrawingDoc() : nullptr;
    const double unit = ZoomToUnitScale(g_dScreenMMPerPixel);
    minimum = (doc ? doc->m_dMinZoom : 0.001) * 100;
    maximum = (doc ? doc->GetMaxZoom() : 1.0) * 100;
    SafeDivide(minimum, unit);
    SafeDivide(maximum, unit);
}

void CZoomBarPanel::OnZoomChosen() {
    const int entry = m_cmbZoom.GetCurSel();
    if (entry < 0) {
        m_cmbZoom.SetCurSel(0);
        return;
    }
    CDrawingView* view = m_pView;
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return;
    if (entry > 0) {
        // SendMessage returns after the command has been handled, so the Update at the end already
        // shows the new zoom.
        if (entry <= static_cast<int>(std::size(kZoomEntryCommands)))
            view->SendMessage(WM_COMMAND, kZoomEntryCommands[entry - 1]);
    } else {
        CString text;
        // The percentage is read from the first list entry, not from the edit part, so OnZoomLeft
        // must put a typed value there before it calls this method.
        m_cmbZoom.GetLBText(0, text);
        text.Replace("%", "");
        double p = 0.0, minimum = 0.0, maximum = 0.0;
        ZoomRange(minimum, maximum);
        if (!ReadWholeNumber(text.c_str(), p) || p < minimum || p >= maximum) return;
        // 150 becomes 1.5 times the true-size scale, the form in which the document keeps its
        // zoom.
        const double z = p * 0.01 * ZoomToUnitScale(g_dScreenMMPerPixel);
        if (z == doc->m_dZoom) return;
        CRect client;
        view->GetClientRect(&client);
        // Zooming about the centre of the client area keeps the middle of the drawing in place.
        view->Viewport().ZoomAtPoint(client.CenterPoint().x, client.CenterPoint().y, z, 0);
    }
    Update(view);
}

void CZoomBarPanel::ShowZoomRangeMessage() {
    double minimum = 0.0, maximum = 0.0;
    ZoomRange(minimum, maximum);
    CString range;
    range.Format("%3.1f ~ %d", minimum, RoundToNearest(maximum));
    ShowNumberMessage(LoadResString(kZoomRangeMessage, 0) + range + "%", MB_OK);
    // The focus returns to the list, so that the percentage can be corrected straight away.
    m_cmbZoom.SetFocus();
}

void CZoomBarPanel::OnZoomTyped() {
    if (!m_bReady) return;
    const CString text = m_cmbZoom.GetWindowText();
    double minimum = 0.0, maximum = 0.0, v = 0.0;
    ZoomRange(minimum, maximum);
    TypedNumber state = CheckTypedNumber(text, minimum, maximum, false, v);
    // A text equal to a list entry, such as the name of a page fit, is accepted even if it is no
    // number in range, so no message interrupts it.
    if (m_cmbZoom.FindStringExact(-1, text) >= 0) state = TypedNumber::kValid;
    // A number still incomplete or refused leaves -1, so a previously valid value cannot be
    // applied by mistake.
    m_dPendingZoom = state == TypedNumber::kValid ? v : -1;
    if (state == TypedNumber::kInvalid) ShowZoomRangeMessage();
}

void CZoomBarPanel::OnZoomLeft() {
    double minimum = 0.0, maximum = 0.0;
    ZoomRange(minimum, maximum);
    const double pending = m_dPendingZoom;
    // Cleared before anything else happens: the message box or the zoom may move the focus again,
    // and a second call must not find the same value.
    m_dPendingZoom = -1;
    if (pending <= 0 || pending < minimum || pending >= maximum) {
        // A percentage left below the smallest zoom is refused as well.
        double v = 0.0;
        CString text = m_cmbZoom.GetWindowText();
        text.Replace("%", "");
        // Just a pending value of -1 leads to the message. A matched entry name whose number
        // stayed 0 ends quietly.
        if (pending < 0 && ReadWholeNumber(text.c_str(), v) && (v < minimum || v >= maximum)) ShowZoomRangeMessage();
        return;
    }
    CString entry;
    // Up to ten significant digits are kept, so a typed 33.333 is applied as such, where ZoomText
    // would have made it 33.
    entry.Format("%.10g", pending);
    m_bReady = 0;
    m_cmbZoom.DeleteString(0);
    m_cmbZoom.InsertString(0, entry + "%");
    m_cmbZoom.SetCurSel(0);
    m_bReady = 1;
    // Applies the entry just inserted; the Update that follows a changed zoom then shows it
    // rounded as usual.
    OnZoomChosen();
}
