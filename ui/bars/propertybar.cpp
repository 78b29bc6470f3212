/*
 * Keeps the panels of a toolbar that shows controls for the selected object, the page, the zoom or
 * a group. A request is packed into a BarShowRequest and goes through ShowSlot, which drops a
 * panel of another kind, then refreshes the one in the slot or makes and builds it. The constant
 * table kSlots and the member m_slots share one index, so a row's functions always meet the panel
 * made by that row. Panels build themselves from the Add functions, which turn toolbar items into
 * separators and lay child controls over them. Control notifications and slider moves travel back
 * to the shown panel.
 */
#include "ui/bars/propertybar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "image/image.h"
#include "lettering/text.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/win/docview.h"
#include "platform/win/windc.h"
#include "platform/win/winres.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "stitchobjects/shapes/specialshape.h"
#include "stitchobjects/tape.h"
#include "ui/controls/bitmapcombo.h"
#include "ui/bars/curvebarpanel.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/imagebarpanel.h"
#include "ui/bars/meshspiralbarpanel.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/rectanglebarpanel.h"
#include "ui/bars/runshapepanels.h"
#include "ui/bars/shapebarpanels.h"
#include "ui/bars/stitchbarpanel.h"
#include "ui/bars/stitchparampanels.h"
#include "ui/bars/tapebarpanel.h"
#include "ui/bars/textpanel.h"
#include "ui/bars/vectorbarpanels.h"
#include "view/drawingview.h"

namespace {

// Application font kinds of the bar: the small font of edits and two-line
// labels, the label font of single labels, boxes, lists and buttons.
constexpr int kSmallFontKind = 1, kLabelFontKind = 0;
// Used negated as lfHeight, which makes GDI take it as the character height without the internal
// leading, not as the height of the whole cell.
constexpr int kFontPixels = 12;
// Room a spin takes beside its edit, and a check box's mark before its text.
constexpr int kSpinRoom = 34, kCheckMarkRoom = 18, kLeastSpinWidth = 18;
// The toolbar item with index 6 gets its edits laid out for a pair of 70 pixels, whatever width
// the caller passes. The least width of 40 still leaves 6 pixels of edit beside the 34 of the
// spin.
constexpr int kNarrowPairItem = 6, kNarrowPairWidth = 70, kLeastPairWidth = 40;
constexpr double kPairDivisor = 20.0;

// The upper or lower half of an item's rectangle.
CRect Half(const CRect& r, int which) {
    // Integer division gives an odd spare pixel to the lower half: rows 0 to 25 split into 0 to 12
    // and 12 to 25. The halves share the middle coordinate without overlap, and a value of which
    // other than 0 means the lower one.
    const int mid = (r.top + r.bottom) / 2;
    return which == 0 ? CRect(r.left, r.top, r.right, mid) : CRect(r.left, mid, r.right, r.bottom);
}

// The label's text with ":" behind it unless it ends in one.
CString WithColon(const char* text) {
    // A null label counts as empty, and an empty label comes back as a lone colon.
    CString s(text ? text : "");
    if (s.IsEmpty() || (s.Right(1) != ":" && s.Right(1) != "：")) s += ":";
    return s;
}

// Asks the application for the font of this kind first. Without an application object, or when it
// can't make the font, a plain 12 pixel font is built from a zeroed LOGFONT, so both kinds then
// look the same.
void MakeFont(CFont& font, int kind) {
    if (CStitchoraApp* app = GetStitchoraApp(); app && app->CreateAppFont(font, kind, 0)) return;
    LOGFONT lf{};
    lf.lfHeight = -kFontPixels;
    lf.lfWeight = FW_NORMAL;
    font.CreateFontIndirect(&lf);
}

// ---- the slot table's routines ----

template <class Panel>
CBarPanelTarget* Make(CPropertyBar* bar) {
    // The caller takes ownership; ShowSlot puts the result straight into a slot. Going through a
    // function template gives panels of different classes one function type that fits the table.
    return new Panel(bar);
}

// The static_cast checks nothing at run time. It holds because STITCH_SHAPE_SLOT puts the same
// Panel into the maker, the creator and the updater of a row; a row that mixed two classes would
// call into an object of the wrong type.
template <class Panel>
int CreateStitchShape(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<Panel&>(p).Create(r.view, r.object, r.frame, r.enable);
}
// Runs instead of the creator when the slot already holds a panel, so it gets the same four values
// and works on controls that exist.
template <class Panel>
void UpdateStitchShape(CBarPanelTarget& p, const BarShowRequest& r) {
    static_cast<Panel&>(p).Update(r.view, r.object, r.frame, r.enable);
}

int CreatePage(CBarPanelTarget& p, const BarShowRequest& r) { return static_cast<CPageBarPanel&>(p).Create(r.doc, r.view); }
void UpdatePage(CBarPanelTarget& p, const BarShowRequest& r) { static_cast<CPageBarPanel&>(p).Update(r.doc, r.view); }
int CreateZoom(CBarPanelTarget& p, const BarShowRequest& r) { return static_cast<CZoomBarPanel&>(p).Create(r.view); }
void UpdateZoom(CBarPanelTarget& p, const BarShowRequest& r) { static_cast<CZoomBarPanel&>(p).Update(r.view); }
// The general panel works from a rectangle and three flags and receives no object, which is why a
// request for it can leave the object field at its default.
int CreateGeneral(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CGeneralBarPanel&>(p).Create(r.view, r.rect, r.canGroup, r.canUngroup, r.canUngroupAll);
}
void UpdateGeneral(CBarPanelTarget& p, const BarShowRequest& r) {
    static_cast<CGeneralBarPanel&>(p).Update(r.view, r.rect, r.canGroup, r.canUngroup, r.canUngroupAll);
}
// The dynamic_cast turns an object of another class into null, so Create has to be ready for a
// null text as well as for a real one.
int CreateText(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CTextBarPanel&>(p).Create(r.view, dynamic_cast<CText*>(r.object), r.frame, r.enable);
}
void UpdateText(CBarPanelTarget& p, const BarShowRequest& r) {
    static_cast<CTextBarPanel&>(p).Update(r.view, dynamic_cast<CText*>(r.object), r.frame, r.enable);
}
int CreateTape(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CTapeBarPanel&>(p).Create(r.view, dynamic_cast<CTape*>(r.object), r.frame, r.enable);
}
void UpdateTape(CBarPanelTarget& p, const BarShowRequest& r) {
    static_cast<CTapeBarPanel&>(p).Update(r.view, dynamic_cast<CTape*>(r.object), r.frame, r.enable);
}
// BuildPage takes the shape alone; the view, frame and enable flag of the request don't reach this
// panel.
int CreateSpecial(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CSpecialShapeBarPanel&>(p).BuildPage(dynamic_cast<CSpecialShape*>(r.object));
}
// The page differs between the shape's modes: it is built anew for each.
void UpdateSpecial(CBarPanelTarget& p, const BarShowRequest& r) {
    auto& panel = static_cast<CSpecialShapeBarPanel&>(p);
    // The panel object stays in its slot and keeps its identity; its page is closed before the new
    // one is built so that the two sets of controls don't exist side by side.
    panel.Close();
    panel.BuildPage(dynamic_cast<CSpecialShape*>(r.object));
}

// The vector objects' panels; the curve-like kinds share one panel class
// and build it each their own way.
template <class Panel>
int CreateVector(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<Panel&>(p).Create(r.view, r.object, r.enable);
}
// Also serves the four curve-like kinds, whose creators differ but whose refresh is the same call
// on CCurveBarPanel.
template <class Panel>
void UpdateVector(CBarPanelTarget& p, const BarShowRequest& r) {
    static_cast<Panel&>(p).Update(r.view, r.object, r.enable);
}
// The kind is a template argument because the table holds plain function pointers that receive the
// bar and nothing else; each instantiation carries its own kind into the constructor.
template <int Kind>
CBarPanelTarget* MakeCurve(CPropertyBar* bar) {
    return new CCurveBarPanel(bar, Kind);
}
int CreateCurve(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CCurveBarPanel&>(p).CreateCurveBar(r.view, r.object, r.enable);
}
int CreatePolyLine(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CCurveBarPanel&>(p).CreatePolyLineBar(r.view, r.object, r.enable);
}
int CreateSpline(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CCurveBarPanel&>(p).CreateSplineBar(r.view, r.object, r.enable);
}
int CreateBezier(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CCurveBarPanel&>(p).CreateBezierBar(r.view, r.object, r.enable);
}
int CreateImage(CBarPanelTarget& p, const BarShowRequest& r) {
    return static_cast<CImageBarPanel&>(p).Create(r.view, dynamic_cast<CImage*>(r.object), r.frame, r.enable);
}
void UpdateImage(CBarPanelTarget& p, const BarShowRequest& r) {
    static_cast<CImageBarPanel&>(p).Update(r.view, dynamic_cast<CImage*>(r.object), r.frame, r.enable);
}
// The trapezia keep a rectangle panel of their own.
CBarPanelTarget* MakeTrapeziumPanel(CPropertyBar* bar) { return new CRectangleBarPanel(bar, kTypeTrapezia); }

// Names the panel class once and fills all three functions from it, which is what keeps the
// unchecked casts in CreateVector and UpdateVector valid.
#define VECTOR_SLOT(kind, Panel) \
    { CPropertyBar::kGroupNone, kind, Make<Panel>, CreateVector<Panel>, UpdateVector<Panel> }
#define STITCH_SHAPE_SLOT(kind, Panel) \
    { CPropertyBar::kGroupNone, kind, Make<Panel>, CreateStitchShape<Panel>, UpdateStitchShape<Panel> }

// The order in which a panel of another kind is looked for and deleted.
const BarPanelSlot kSlots[] = {
    {CPropertyBar::kGroupPage, -1, Make<CPageBarPanel>, CreatePage, UpdatePage},
    {CPropertyBar::kGroupGeneral, -1, Make<CGeneralBarPanel>, CreateGeneral, UpdateGeneral},
    {CPropertyBar::kGroupZoom, -1, Make<CZoomBarPanel>, CreateZoom, UpdateZoom},
    {CPropertyBar::kGroupNone, kTypeText, Make<CTextBarPanel>, CreateText, UpdateText},
    STITCH_SHAPE_SLOT(kTypeManual, CManualBarPanel),
    STITCH_SHAPE_SLOT(kTypeRun, CRunBarPanel),
    STITCH_SHAPE_SLOT(202, CSatinBarPanel),
    STITCH_SHAPE_SLOT(203, CTASatinBarPanel),
    STITCH_SHAPE_SLOT(204, CStereoBarPanel),
    STITCH_SHAPE_SLOT(205, CJumpSatBarPanel),
    STITCH_SHAPE_SLOT(206, CECharBarPanel),
    STITCH_SHAPE_SLOT(207, CTurnCeedBarPanel),
    STITCH_SHAPE_SLOT(208, CCurveCeedBarPanel),
    STITCH_SHAPE_SLOT(209, CCeedBarPanel),
    STITCH_SHAPE_SLOT(210, CDupFillBarPanel),
    STITCH_SHAPE_SLOT(211, CMotifFillBarPanel),
    STITCH_SHAPE_SLOT(212, CEdgeSatBarPanel),
    STITCH_SHAPE_SLOT(221, CHelicedShapeBarPanel),
    STITCH_SHAPE_SLOT(213, CMaltShapeBarPanel),
    STITCH_SHAPE_SLOT(214, CWaveShapeBarPanel),
    STITCH_SHAPE_SLOT(217, CLinksShapeBarPanel),
    STITCH_SHAPE_SLOT(kTypeTwoLinksShape, CTwoLinksShapeBarPanel),
    STITCH_SHAPE_SLOT(215, CTriangleShapeBarPanel),
    STITCH_SHAPE_SLOT(216, CSquareShapeBarPanel),
    STITCH_SHAPE_SLOT(218, CBirdShapeBarPanel),
    STITCH_SHAPE_SLOT(219, CAstroidShapeBarPanel),
    STITCH_SHAPE_SLOT(kTypeCrossShape, CCrossShapeBarPanel),
    {CPropertyBar::kGroupNone, kTypeSpecialShape, Make<CSpecialShapeBarPanel>, CreateSpecial, UpdateSpecial},
    {CPropertyBar::kGroupNone, kTypeTape, Make<CTapeBarPanel>, CreateTape, UpdateTape},
    {CPropertyBar::kGroupNone, kTypeCurve, MakeCurve<kTypeCurve>, CreateCurve, UpdateVector<CCurveBarPanel>},
    {CPropertyBar::kGroupNone, kTypePolyLine, MakeCurve<kTypePolyLine>, CreatePolyLine, UpdateVector<CCurveBarPanel>},
    {CPropertyBar::kGroupNone, kTypeBezier, MakeCurve<kTypeBezier>, CreateBezier, UpdateVector<CCurveBarPanel>},
    {CPropertyBar::kGroupNone, kTypeSpline, MakeCurve<kTypeSpline>, CreateSpline, UpdateVector<CCurveBarPanel>},
    VECTOR_SLOT(kTypeEdCurve, CEdCurveBarPanel),
    VECTOR_SLOT(kTypeEllipse, CEllipseBarPanel),
    VECTOR_SLOT(kTypePolygon, CPolygonBarPanel),
    VECTOR_SLOT(kTypeArc3, CArc3BarPanel),
    VECTOR_SLOT(kTypeCircle, CCircleBarPanel),
    VECTOR_SLOT(kTypeRectangle, CRectangleBarPanel),
    {CPropertyBar::kGroupNone, kTypeTrapezia, MakeTrapeziumPanel, CreateVector<CRectangleBarPanel>,
     UpdateVector<CRectangleBarPanel>},
    // One panel for the spiral and the mesh.
    {CPropertyBar::kGroupNone, kTypeSpiral, Make<CMeshSpiralBarPanel>, CreateVector<CMeshSpiralBarPanel>,
     UpdateVector<CMeshSpiralBarPanel>, kTypeMesh},
    {CPropertyBar::kGroupNone, kTypeImage, Make<CImageBarPanel>, CreateImage, UpdateImage},
};
#undef VECTOR_SLOT
#undef STITCH_SHAPE_SLOT
// Also the length of m_slots, set in the constructor. A row added to kSlots therefore gets its
// slot without any other change.
constexpr int kSlotRows = static_cast<int>(sizeof kSlots / sizeof kSlots[0]);

}  // namespace

// The default filter for panels that care about finished input: an edit that was left, a list
// entry that was chosen, a button that was clicked. Text changes while typing and the leaving of a
// combo box give false here, so a panel that needs them has to override this.
bool CBarPanelTarget::OnControlNotify(UINT id, UINT code) {
    return (code == EN_KILLFOCUS || code == CBN_SELCHANGE || code == BN_CLICKED) && OnControlChange(id);
}


// Hands out the static table itself with its length; the pointer stays good for the whole run and
// nothing is to be freed.
const BarPanelSlot* CPropertyBar::Slots(int& count) {
    count = kSlotRows;
    return kSlots;
}

// ---- the bar's window ----

CPropertyBar::CPropertyBar(CFrameWnd* frame) : m_pFrame(frame), m_slots(kSlotRows) {
    // Both fonts are made before any window exists, as the row height, the text measuring and the
    // controls all rely on them. SetFont passes a handle and makes no copy, so the fonts have to
    // outlive the controls that use them.
    MakeFont(m_fontSmall, kSmallFontKind);
    MakeFont(m_fontLabel, kLabelFontKind);
    // The bar sets where its rows end (propertybarrows.cpp): the items
    // carry controls the control cannot move.
    m_bWrapByStates = true;
}

// The panel goes first: it takes its controls off this bar.
CPropertyBar::~CPropertyBar() {
    // DestroyOtherPanel deletes at most one panel and clears m_pTarget if it pointed there; the
    // loop then empties whatever slots are still filled, while the bar is still a complete
    // CPropertyBar.
    DestroyOtherPanel(kGroupNone, -1);
    for (auto& slot : m_slots) slot.reset();
}

// Items as high as two lines of the small font (stacked edits and two-line
// labels), at least a button's height.
void CPropertyBar::FitRowToFonts() {
    // With a small font 15 pixels high the row becomes 2 * 15 + 2 = 32 pixels; with one of 10
    // pixels the sum is 22 and the button height of 24 wins. Without a window there is no device
    // context to measure with, and the height stays as it is.
    constexpr int kButtonRow = 24;
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_fontSmall);
    const int line = dc.GetTextExtent(CString("Xg")).cy;
    // The old font goes back before the device context is released, since a font should not stay
    // selected in a context that is going away.
    if (old) dc.SelectObject(old);
    SetHeight(std::max(kButtonRow, 2 * line + 2));
}

// Can be called repeatedly: an existing window just has its row height fitted again. The main
// frame's own bar is created by that frame, and a bar of another frame creates its window here.
// The result is 1 with a window and 0 without.
int CPropertyBar::EnsureBarWindow() {
    if (GetSafeHwnd()) {
        FitRowToFonts();
        return 1;
    }
    // The main frame made the bar with its window and keeps it for the
    // program's life.
    if (auto* main = dynamic_cast<CMainFrame*>(m_pFrame); main && main->GetPropertyBar() == this)
        return main->CreatePropertyBar() && GetSafeHwnd() ? (FitRowToFonts(), 1) : 0;
    // A child window needs an existing parent, so a missing frame or one without a window ends the
    // attempt before CreateEx.
    if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return 0;
    if (!CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, CRect(0, 0, 0, 0), kBarId))
        return 0;
    FitRowToFonts();
    return 1;
}

// Gives 0 without a window and the main frame's answer for its own bar. A bar hosted by another
// frame has no placement to restore here and reports 1.
int CPropertyBar::RestoreDockState() {
    if (!GetSafeHwnd()) return 0;
    auto* main = dynamic_cast<CMainFrame*>(m_pFrame);
    if (main && main->GetPropertyBar() == this) return main->RestorePropertyBarPlacement();
    return 1;
}

// The saving is left to the main frame and is asked for just when both windows exist and this is
// the frame's own bar; in the other cases the call does nothing.
void CPropertyBar::SaveStateAndClose() {
    auto* main = dynamic_cast<CMainFrame*>(m_pFrame);
    if (GetSafeHwnd() && main && main->GetSafeHwnd() && main->GetPropertyBar() == this) main->SavePropertyBarState();
}

// The layout of the parent frame is redone before the id is looked at, so a call with 0 serves as
// a plain relayout and keeps the present title.
void CPropertyBar::SetTitle(UINT stringId) {
    CFrameWnd* parentFrame = GetSafeHwnd() ? GetParentFrame() : nullptr;
    if (parentFrame) parentFrame->RecalcLayout();
    if (stringId == 0) return;
    // The title is remembered even when the bar has no window yet; just the calls that set window
    // texts depend on one.
    m_strTitle = LoadResString(kCaption, 0) + ": " + LoadResString(stringId, 0);
    if (!GetSafeHwnd()) return;
    SetWindowText(m_strTitle);
    // A floating bar's mini frame carries the caption too.
    CWnd* parent = GetParent();
    if (parent && parent != m_pFrame && parent != parentFrame) parent->SetWindowText(m_strTitle);
    // For a docked bar the parent frame is the frame it belongs to, and the test against m_pFrame
    // keeps the application window's own title from being overwritten by the bar's.
    if (parentFrame && parentFrame != m_pFrame) parentFrame->SetWindowText(m_strTitle);
}

namespace {
// Measures in the font the control will use, not in the one the context starts with, and puts the
// old font back afterwards. A null text is measured as an empty one.
CSize TextExtent(CWnd& wnd, const char* text, CFont& font) {
    CClientDC dc(&wnd);
    CFont* old = dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(CString(text ? text : ""));
    if (old) dc.SelectObject(old);
    return extent;
}
}  // namespace

// The answer -1 means "not measured", for want of a window, and differs from the 0 of an empty
// text. The builders test for it and fall back to the fixed width their caller passed.
int CPropertyBar::MeasureText(const char* text, CFont& font) {
    return GetSafeHwnd() ? TextExtent(*this, text, font).cx : -1;
}

int CPropertyBar::MeasureTextHeight(const char* text, CFont& font) {
    return GetSafeHwnd() ? TextExtent(*this, text, font).cy : -1;
}

// Centres a line of the label font in the item and moves it 2 pixels down. An item 32 pixels high
// with text 16 pixels high gives rows 10 to 26 from its top. When the text can't be measured, the
// fixed rows 8 to 24 are used.
CRect CPropertyBar::LabelRows(const CRect& item, int left, int right, const char* text) {
    const int height = MeasureTextHeight(text, m_fontLabel);
    if (height < 0) return CRect(left, item.top + 8, right, item.top + 24);
    const int top = item.top + (item.Height() - height) / 2 + 2;
    return CRect(left, top, right, top + height);
}

// ---- the slots ----

int CPropertyBar::SlotIndexOfGroup(int group) const {
    // The object rows all carry kGroupNone, so that value must not match, or a search for it would
    // end at some object's panel. It gives -1 instead.
    for (int i = 0; i < kSlotRows; ++i)
        if (kSlots[i].group == group && group != kGroupNone) return i;
    return -1;
}

// The first serving row wins. The index found here is valid for kSlots and m_slots alike; -1 means
// that the kind has no panel.
int CPropertyBar::SlotIndexOfKind(int kind) const {
    for (int i = 0; i < kSlotRows; ++i)
        if (kSlots[i].Serves(kind)) return i;
    return -1;
}

// Null has two meanings here: no row for the group, or a row whose panel isn't shown at present.
// The bar keeps ownership, so the pointer dies with the next change of panel.
CBarPanelTarget* CPropertyBar::GetGroupPanel(int group) const {
    const int i = SlotIndexOfGroup(group);
    return i < 0 ? nullptr : m_slots[static_cast<size_t>(i)].get();
}

CBarPanelTarget* CPropertyBar::GetKindPanel(int kind) const {
    const int i = SlotIndexOfKind(kind);
    return i < 0 ? nullptr : m_slots[static_cast<size_t>(i)].get();
}

// The cast relies on the kTypeText row being made with CTextBarPanel; a change of that row has to
// be followed here.
CTextBarPanel* CPropertyBar::GetTextPanel() const { return static_cast<CTextBarPanel*>(GetKindPanel(kTypeText)); }

// Looks at the table, not at the slots: it tells whether the bar could show a panel for this kind,
// whether or not one is on the bar now.
bool CPropertyBar::HasKindPanel(int kind) {
    for (const BarPanelSlot& row : kSlots)
        if (row.Serves(kind)) return true;
    return false;
}

// Deletes the first panel that doesn't match what is wanted and then stops. When kGroupNone and
// kTypeText are asked for, a shown page panel goes while a text panel is kept for refreshing.
// ShowSlot calls this before it fills a slot, so panels don't pile up on the bar.
void CPropertyBar::DestroyOtherPanel(int group, int kind) {
    for (int i = 0; i < kSlotRows; ++i) {
        auto& slot = m_slots[static_cast<size_t>(i)];
        if (!slot) continue;
        const BarPanelSlot& row = kSlots[i];
        // Rows with a group are compared by group and object rows by kind; a match means the panel
        // may stay.
        if (row.group != kGroupNone ? row.group == group : row.Serves(kind)) continue;
        // Controls that lose the focus while they go notify no one.
        if (m_pTarget == slot.get()) m_pTarget = nullptr;
        slot.reset();
        return;
    }
}

// For the zoom, page and general panels just the group is reported, with a null result and kind
// -1. For an object's panel the group is kGroupNone, and the kind and the panel come back. Callers
// must therefore look at group before they take null for an empty bar.
CBarPanelTarget* CPropertyBar::GetActivePanel(int& group, int& kind) const {
    group = kGroupNone;
    kind = -1;
    for (int g : {kGroupZoom, kGroupPage, kGroupGeneral})
        if (GetGroupPanel(g)) {
            group = g;
            return nullptr;
        }
    for (int i = 0; i < kSlotRows; ++i)
        if (kSlots[i].group == kGroupNone && m_slots[static_cast<size_t>(i)]) {
            CBarPanelTarget* panel = m_slots[static_cast<size_t>(i)].get();
            // A row that serves two kinds, such as the one for spiral and mesh, can't tell which
            // is shown, so its panel is asked; other rows answer from the table.
            kind = kSlots[i].otherKind >= 0 ? panel->GetPanelKind() : kSlots[i].kind;
            return panel;
        }
    // A panel built on the bar by its own owner shows without a slot.
    if (m_pTarget) kind = m_pTarget->GetPanelKind();
    return m_pTarget;
}

namespace {

// A panel places dozens of items, and a toolbar item placed while the bar
// knows its frame lays out every bar of the frame again. While a panel is
// built or refreshed the bar forgets its frame; the frame lays its bars out
// once when the panel stands.
class FrameLayoutHold {
public:
    // Holds a reference to the bar's own frame pointer, so setting it to null here is what the
    // toolbar code sees while the hold lives.
    explicit FrameLayoutHold(CFrameWnd*& site) : m_site(site), m_frame(site) { m_site = nullptr; }
    ~FrameLayoutHold() {
        // The pointer goes back before RecalcLayout, so that the one layout at the end runs with
        // the bar attached to its frame again.
        m_site = m_frame;
        if (m_frame && m_frame->GetSafeHwnd()) m_frame->RecalcLayout();
    }
    // A copy would restore the pointer and lay out the frame a second time, possibly while the
    // first hold should still be in force.
    FrameLayoutHold(const FrameLayoutHold&) = delete;
    FrameLayoutHold& operator=(const FrameLayoutHold&) = delete;

private:
    CFrameWnd*& m_site;
    CFrameWnd* m_frame;
};

}  // namespace

// A panel whose Create fails goes at once: the next request of its kind
// builds it anew instead of refreshing half-made controls.
int CPropertyBar::ShowSlot(int index, const BarShowRequest& request) {
    // The index isn't checked here. ShowObject and ShowKindPanel turn -1 away before they call,
    // and the callers for page, zoom and general rely on their rows being in the table.
    const BarPanelSlot& row = kSlots[index];
    // Stands before the old panel is deleted and ends after each return below, so removal,
    // building and a failed build all cost a single layout of the frame.
    FrameLayoutHold hold(m_pDockSite);
    DestroyOtherPanel(row.group, row.group == kGroupNone ? row.kind : -1);
    auto& slot = m_slots[static_cast<size_t>(index)];
    // A panel still in its slot is refreshed in place, which spares the controls from being
    // destroyed and made again. The updaters give no result, so this path reports 1.
    if (slot) {
        row.update(*slot, request);
        return 1;
    }
    slot.reset(row.make(this));
    if (row.create(*slot, request)) return 1;
    // The panel may have made itself the target of notifications before its Create failed. The
    // pointer has to be cleared before the panel is deleted, or the next notification would reach
    // freed memory.
    if (m_pTarget == slot.get()) m_pTarget = nullptr;
    slot.reset();
    return 0;
}

// Gives 0 for an object without a type and for a kind without a row, and in both cases leaves the
// bar as it was. ShowKindPanel differs there: it clears the bar.
int CPropertyBar::ShowObject(CDrawingView* view, CObject* object, CMainFrame* frame, int enable) {
    const int type = GetObjectType(object);
    if (type == -1) return 0;
    if (type == kTypeGroup) {
        const DrawObjectHeader* header = GetObjectHeader(object);
        // A group gets the general panel over its own bounds, or over an empty rectangle without a
        // header, with grouping off and both ungroup commands on.
        ShowGeneralPanel(view, header ? header->bounds : RECT{0, 0, 0, 0}, 0, 1, 1);
        return 1;
    }
    const int index = SlotIndexOfKind(type);
    if (index < 0) return 0;
    BarShowRequest request;
    request.view = view;
    request.object = object;
    request.frame = frame;
    request.enable = enable;
    return ShowSlot(index, request);
}

void CPropertyBar::ShowKindPanel(int kind, CDrawingView* view, CObject* object, CMainFrame* frame, int enable) {
    const int index = SlotIndexOfKind(kind);
    if (index < 0) {
        // No row serves this kind, so no object panel can match it and the one being shown goes;
        // the bar doesn't keep controls for an object that is no longer meant.
        DestroyOtherPanel(kGroupNone, kind);
        return;
    }
    BarShowRequest request;
    request.view = view;
    request.object = object;
    request.frame = frame;
    request.enable = enable;
    ShowSlot(index, request);
}

void CPropertyBar::ShowTextPanel(CDrawingView* view, CText* text, CMainFrame* frame, int objectMode) {
    ShowKindPanel(kTypeText, view, text, frame, objectMode);
}

// The object, the frame and the document stay at the request's defaults, since the general panel's
// functions in the table read none of them.
void CPropertyBar::ShowGeneralPanel(CDrawingView* view, const RECT& rect, int groupEnabled, int ungroupEnabled,
                                    int ungroupAllEnabled) {
    BarShowRequest request;
    request.view = view;
    request.rect = rect;
    request.canGroup = groupEnabled;
    request.canUngroup = ungroupEnabled;
    request.canUngroupAll = ungroupAllEnabled;
    ShowSlot(SlotIndexOfGroup(kGroupGeneral), request);
}

void CPropertyBar::ShowPagePanel(CDrawingDoc* doc, CDrawingView* view) {
    BarShowRequest request;
    request.doc = doc;
    request.view = view;
    ShowSlot(SlotIndexOfGroup(kGroupPage), request);
}

void CPropertyBar::ShowZoomPanel(CDrawingView* view) {
    BarShowRequest request;
    request.view = view;
    ShowSlot(SlotIndexOfGroup(kGroupZoom), request);
}

bool CPropertyBar::HasZoomPanel() const { return GetGroupPanel(kGroupZoom) != nullptr; }

// The cross and the helical embed the common part like every other stitch
// kind, so a guide picked in the view moves their element list too.
CStitchBarPanel* CPropertyBar::GetStitchCommon(int kind) const {
    // The stitch kinds are taken as one numeric range from kTypeManual to kTypeTwoLinksShape with
    // the special shape left out. A new kind numbered inside that range is picked up here without
    // further change, one outside it is not.
    if (kind < kTypeManual || kind > kTypeTwoLinksShape || kind == kTypeSpecialShape) return nullptr;
    CBarPanelTarget* panel = GetKindPanel(kind);
    return panel ? panel->GetStitchCommon() : nullptr;
}

// Moves the panel's element list to a guide picked in the view. The result is 0 when nothing was
// moved, for whatever reason, otherwise that of SelectElementAt.
int CPropertyBar::SyncElementFromPosition(CObject* object, POSITION guide) {
    if (!object || !guide) return 0;
    int group = 0, kind = -1;
    GetActivePanel(group, kind);
    const int type = GetObjectType(object);
    // The selected object and the shown panel can be out of step for a moment, so the panel must
    // be an object panel of the same kind before anything is touched.
    if (group != kGroupNone || kind != type || GetObjectCategory(type) != 1) return 0;
    auto* guides = static_cast<CObList*>(GetObjectPart(object, kPartGuides));
    if (!guides || guides->IsEmpty()) return 0;
    // A POSITION can't be checked by itself, and GetAt on one from another list or from a removed
    // node would read foreign memory. Walking this object's list proves that it belongs here.
    // GetNext advances pos, hence the copy taken before it.
    bool found = false;
    for (POSITION pos = guides->GetHeadPosition(); pos && !found;) {
        const POSITION at = pos;
        guides->GetNext(pos);
        found = at == guide;
    }
    if (!found) return 0;
    // The view keeps the picked guide (its node editing steps on from it).
    if (auto* main = dynamic_cast<CMainFrame*>(m_pFrame))
        if (CDrawingView* active = main->GetActiveDrawingView()) active->Selection().m_posPickedGuide = guide;
    CStitchBarPanel* common = GetStitchCommon(type);
    // The view's picked guide has been stored by now, even if the panel has nothing to do. The
    // panel must show this very object, not just one of its kind, and a list with fewer than two
    // guides leaves nothing to choose.
    if (!common || common->m_pObject != object || guides->GetCount() < 2) return 0;
    // An element that is already the current one isn't selected again.
    if (common->m_pElement && common->m_pElement == guides->GetAt(guide)) return 0;
    return common->SelectElementAt(guide);
}

// One button takes its prompt and tip from the string of another id; the other ids are passed on
// as they are.
void CPropertyBar::GetHoverTexts(UINT nID, CString& prompt, CString& tip) const {
    constexpr UINT kTatamiBoundaryButton = 2971, kBoundaryTypeText = 2509;
    CToolBar::GetHoverTexts(nID == kTatamiBoundaryButton ? kBoundaryTypeText : nID, prompt, tip);
}

// A hit index of 0 or below doesn't count as a hit on a guide and leaves the panel alone.
int CPropertyBar::SyncElementFromHit(CObject* object, POSITION guide, int hitIndex) {
    return object && hitIndex > 0 ? SyncElementFromPosition(object, guide) : 0;
}

// ---- notifications ----

BOOL CPropertyBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A window handle in lParam marks a notification from a child control. The bar's own buttons,
    // menus and accelerators send 0 there and go directly to the base class.
    if (lParam) {
        switch (HIWORD(wParam)) {
        case EN_KILLFOCUS:
        case EN_CHANGE:
        case CBN_SELCHANGE:
        case CBN_KILLFOCUS:
        case CBN_EDITCHANGE:
        case BN_CLICKED:
            // A notification the panel takes ends here. One it refuses still reaches CToolBar
            // below, as do the codes that aren't listed.
            if (ForwardToPanel(id, HIWORD(wParam))) return TRUE;
            break;
        default: break;
        }
    }
    const BOOL taken = CToolBar::OnCommand(wParam, lParam);
    // Only clicks (and the bar's own buttons) go on to the frame; the
    // controls' other notifications end here.
    return lParam && HIWORD(wParam) != BN_CLICKED ? TRUE : taken;
}

namespace {
// The command-UI state of one child control of the bar.
class CPropertyBarControlCmdUI : public CCmdUI {
public:
    // m_bEnableChanged records that a handler has decided the state. The comparison avoids
    // needless EnableWindow calls, as these updates run again and again while the program is idle.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        if (m_pOther->IsWindowEnabled() != (bOn ? TRUE : FALSE)) m_pOther->EnableWindow(bOn);
    }
    // Edits, lists and sliders have no check mark, so a check state set by a handler is dropped
    // for them.
    void SetCheck(int nCheck) override {
        if (dynamic_cast<CButton*>(m_pOther)) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    // Left empty so that a command text set by a handler can't replace what stands in an edit or a
    // list.
    void SetText(LPCTSTR) override {}
};
}  // namespace

void CPropertyBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // The base class updates the toolbar's own buttons; the child controls aren't toolbar buttons
    // and get their state from the loop that follows.
    CToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (!pTarget) return;
    for (CWnd* child : GetChildWindows()) {
        // Cut to 16 bits to agree with the id that OnCommand reads from the low word of wParam.
        const UINT id = static_cast<UINT>(child->GetDlgCtrlID()) & 0xFFFF;
        const bool control = dynamic_cast<CButton*>(child) || dynamic_cast<CEdit*>(child) ||
                             dynamic_cast<CComboBox*>(child) || dynamic_cast<CSliderCtrl*>(child);
        if (!id || !control) continue;
        CPropertyBarControlCmdUI ui;
        ui.m_nID = id;
        ui.m_pOther = child;
        // With FALSE a control whose id has no update handler keeps its state; TRUE would grey the
        // controls that the panels manage by themselves.
        ui.DoUpdate(pTarget, FALSE);
    }
}

// Just the horizontal dock sites are accepted, as the items stand side by side with controls of
// fixed widths on them.
BOOL CPropertyBar::CanDockAt(UINT nDockBarID) const {
    return nDockBarID == AFX_IDW_DOCKBAR_TOP || nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}

// A single static record, so all instances of the bar share it. That suffices as long as one
// slider is dragged at a time.
CPropertyBar::SliderDrag& CPropertyBar::Drag() {
    static SliderDrag drag;
    return drag;
}

// The shown panel moves its object with the slider; the drag's stage tells
// it when to remember the value before and when to record the step.
void CPropertyBar::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Trackbars report through the same message as scroll bars, so the pointer may really belong
    // to a slider. The dynamic_cast finds out, and a real scroll bar or null falls through to the
    // base class.
    auto* slider = dynamic_cast<CSliderCtrl*>(reinterpret_cast<CWnd*>(pScrollBar));
    if (slider) {
        SliderDrag& drag = Drag();
        if (nSBCode == TB_ENDTRACK) {
            drag.state = 3;
            drag.end = slider->GetPos();
        } else {
            // The stages are 0 for idle, 1 for the first move, 2 for further moves and 3 for the
            // end. A drag with three moves runs 1, 2, 2, 3 and then returns to 0.
            drag.state = drag.state == 0 ? 1 : 2;
        }
        ForwardToPanel(static_cast<UINT>(slider->GetDlgCtrlID()), CBarPanelTarget::kSliderMoved);
        // Reset after the panel has been told, since the panel still has to see stage 3 during the
        // call; without the reset the next drag would start at 2 and have no first move.
        if (drag.state == 3) drag.state = 0;
    }
    CToolBar::OnHScroll(nSBCode, nPos, pScrollBar);
}

// ---- builders ----

bool CPropertyBar::PlaceItem(int item, int width, CRect& rect, UINT id) {
    // The toolbar must already hold enough items, as this adds none; an index out of range gives
    // false and leaves rect untouched.
    if (item < 0 || item >= GetCount()) return false;
    // For a separator the last argument is its width in pixels, not an image number. The item thus
    // becomes an empty gap of the wanted width, and its rectangle tells where the control goes.
    SetButtonInfo(item, id, TBBS_SEPARATOR, width);
    GetItemRect(item, &rect);
    return true;
}

// When the spin can't be made, the edit's window already exists and stays. The builders then give
// 0, and once the panel's Create fails with it, ShowSlot deletes the whole panel.
template <class Edit, class Spin>
bool CPropertyBar::CreateEditAndSpin(Edit& edit, UINT id, Spin& spin, UINT spinId, const CRect& editRect,
                                     const CRect& spinRect, bool tabStop) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | (tabStop ? WS_TABSTOP : 0);
    if (!edit.Create(style, editRect, this, id)) return false;
    edit.SetFont(&m_fontSmall);
    if (!spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ | UDS_ARROWKEYS, spinRect, this, spinId)) return false;
    // The spin is tied to its edit last, when both windows exist.
    spin.Attach(&edit);
    return true;
}

bool CPropertyBar::CreateStatic(CStatic& label, const char* text, const CRect& r, UINT id, CFont& font) {
    if (!label.Create("unit:", WS_CHILD | WS_VISIBLE, r, this, id)) return false;
    label.SetFont(&font);
    label.SetWindowText(text);
    return true;
}

// The control gets the handle, not a copy, so the caller's bitmap has to live as long as the
// control shows it. Kind 1 expects a button and kind 0 a static; with another kind, or without the
// control, the bitmap is still loaded but shown nowhere.
void CPropertyBar::SetItemBitmap(UINT bitmapId, UINT controlId, int kind, CBitmap& bitmap) {
    bitmap.DeleteObject();
    LoadBitmapResource(bitmap, bitmapId);
    CWnd* control = GetDlgItem(static_cast<int>(controlId));
    if (!control) return;
    if (kind == 1) {
        if (auto* button = dynamic_cast<CButton*>(control)) button->SetBitmap(&bitmap);
    } else if (kind == 0) {
        if (auto* icon = dynamic_cast<CStatic*>(control)) icon->SetBitmap(&bitmap);
    }
}

// Builders that take item by reference move it on past what they placed; those that take it by
// value leave that to the caller. Mixing the two up would put two controls on one item or leave an
// item unused.
int CPropertyBar::AddSeparator(int& item, int width) {
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    ++item;
    return 1;
}

// Uses the text's own width if measure is set and the bar has a window, else the fixed width with
// rows 8 to 24. The id 0xFFFF is the usual one for statics that are never looked up by number.
int CPropertyBar::AddLabel(int item, const char* text, CStatic& label, int width, int measure) {
    const int measured = measure ? MeasureText(text, m_fontLabel) : -1;
    CRect r;
    if (!PlaceItem(item, measured >= 0 ? measured : width, r)) return 0;
    const CRect at = measured >= 0 ? LabelRows(r, r.left, r.right, text) : CRect(r.left, r.top + 8, r.right, r.top + 24);
    return CreateStatic(label, text, at, 0xFFFF, m_fontLabel) ? 1 : 0;
}

// Leaves the lower half of the item free. An unmeasured label gets just 12 pixels.
int CPropertyBar::AddTopLabel(int item, CStatic& label, const char* text, int measure) {
    const int measured = measure ? MeasureText(text, m_fontSmall) : -1;
    CRect r;
    if (!PlaceItem(item, measured >= 0 ? measured : 12, r)) return 0;
    return CreateStatic(label, text, Half(r, 0), 0xFFFF, m_fontSmall) ? 1 : 0;
}

int CPropertyBar::AddLabelPart(int& item, const char* text, CStatic& label, int width, int part, int measure) {
    const int measured = measure ? MeasureText(text, m_fontSmall) : -1;
    CRect r;
    if (!PlaceItem(item, measured >= 0 ? measured : width, r)) return 0;
    // Part 1 is the upper half and part 2 the lower one; another value puts the label in fixed
    // rows near the middle.
    const CRect at = part == 1 || part == 2 ? Half(r, part - 1) : CRect(r.left, r.top + 8, r.right, r.top + 24);
    if (!CreateStatic(label, text, at, 0xFFFF, m_fontSmall)) return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddTwoLineLabel(int item, CStatic& top, CStatic& bottom, const char* topText,
                                  const char* bottomText, int width, int measure) {
    int w = width;
    if (measure) {
        const int a = MeasureText(topText, m_fontSmall), b = MeasureText(bottomText, m_fontSmall);
        // The item must hold the longer line: texts of 40 and 52 pixels give 52. If either can't
        // be measured, the caller's width stands.
        if (a >= 0 && b >= 0) w = std::max(a, b);
    }
    CRect r;
    if (!PlaceItem(item, w, r)) return 0;
    return CreateStatic(top, topText, Half(r, 0), 0xFFFF, m_fontSmall) &&
                   CreateStatic(bottom, bottomText, Half(r, 1), 0xFFFF, m_fontSmall)
               ? 1
               : 0;
}

// The button is never higher than the item. In an item 32 pixels high with maxHeight 24 it takes
// rows 6 to 30: 4 pixels to centre it and 2 more down, like the labels.
int CPropertyBar::AddBitmapButton(int item, CButton& button, UINT id, int width, int maxHeight) {
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    const int height = std::min(maxHeight, r.Height());
    const int top = r.top + (r.Height() - height) / 2 + 2;
    return button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP,
                         CRect(r.left, top, r.left + width, top + height), this, id)
               ? 1
               : 0;
}

int CPropertyBar::AddTextButton(int item, CButton& button, UINT id, const char* text, int width) {
    constexpr int kTextRoom = 10;
    const int measured = MeasureText(text, m_fontLabel);
    // Leaves 10 pixels beyond the text for the button's frame; the passed width matters just when
    // the text can't be measured.
    const int w = measured >= 0 ? measured + kTextRoom : width;
    CRect r;
    if (!PlaceItem(item, w, r, id)) return 0;
    if (!button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(r.left, r.top + 2, r.right, r.bottom),
                       this, id))
        return 0;
    button.SetFont(&m_fontLabel);
    return 1;
}

int CPropertyBar::AddTwoButtons(int item, CButton& top, UINT topId, CButton& bottom, UINT bottomId) {
    constexpr int kWidth = 26;
    CRect r;
    if (!PlaceItem(item, kWidth, r)) return 0;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP;
    return top.Create("", style, Half(r, 0), this, topId) && bottom.Create("", style, Half(r, 1), this, bottomId) ? 1
                                                                                                                  : 0;
}

int CPropertyBar::AddBitmapStatic(int item, UINT id, CStatic& icon) {
    constexpr int kWidth = 16;
    CRect r;
    if (!PlaceItem(item, kWidth, r, id)) return 0;
    return icon.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP,
                       CRect(r.left, r.top + 1, r.right, r.top + 25), this, id)
               ? 1
               : 0;
}

// The static must exist before SetItemBitmap, which finds it through its id. The bitmap belongs to
// the caller and has to last as long as the icon.
int CPropertyBar::AddIcon(int& item, UINT iconId, CStatic& icon, CBitmap& bitmap, UINT bitmapId) {
    if (!AddBitmapStatic(item, iconId, icon)) return 0;
    SetItemBitmap(bitmapId, iconId, 0, bitmap);
    ++item;
    return 1;
}

// The height given to a combo box covers its opened list as well, so dropHeight reaches far below
// the bar; the closed box takes its height from its font. The style allows choosing but no typing.
int CPropertyBar::AddCombo(int item, CComboBox& combo, UINT id, int width, int dropHeight) {
    CRect r;
    if (!PlaceItem(item, width, r, id)) return 0;
    return combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS |
                            CBS_AUTOHSCROLL,
                        CRect(r.left, r.top + 4, r.right, r.top + 4 + dropHeight), this, id)
               ? 1
               : 0;
}

// Stacks two edits, each with a spin to its right. With a width of 80 the edits are 46 pixels wide
// and the spins run from 48 to 80. Just the upper edit is a tab stop. The item isn't moved on.
int CPropertyBar::AddEditPairWithSpins(int item, double top, double bottom, CEditEx& e1, UINT id1, CEditEx& e2,
                                       UINT id2, CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2,
                                       int width) {
    CRect r;
    if (!PlaceItem(item, std::max(width, kLeastPairWidth), r)) return 0;
    const int editRight = r.left + (item == kNarrowPairItem ? kNarrowPairWidth : width) - kSpinRoom;
    const CRect t = Half(r, 0), b = Half(r, 1);
    const CRect topEdit(r.left, t.top, editRight, t.bottom), bottomEdit(r.left, b.top, editRight, b.bottom);
    if (!CreateEditAndSpin(e1, id1, s1, sid1, topEdit, CRect(editRight + 2, t.top + 1, r.right, t.bottom - 1), true) ||
        !CreateEditAndSpin(e2, id2, s2, sid2, bottomEdit, CRect(editRight + 2, b.top + 1, r.right, b.bottom - 1),
                           false))
        return 0;
    // The values have to be in the edits before the width is worked out below, as that measures
    // the text they show.
    e1.SetValue(top);
    e2.SetValue(bottom);
    e1.SetSpinDivisor(kPairDivisor);
    e2.SetSpinDivisor(kPairDivisor);
    // The edits show the values they start with whole ("100.00" of a scale
    // in the narrow pair) when the bar's font needs more than the pixels
    // the pair leaves them: the spins give up the difference.
    const int needed = std::max(e1.GetWidthForText(e1.GetWindowText()), e2.GetWidthForText(e2.GetWindowText()));
    // The edits may grow until 18 pixels remain for gap and spin. In an item 80 wide with edits of
    // 46, a text that needs 55 moves the border to 55, while one that needs 70 stops at 62.
    const int right = std::min(static_cast<int>(r.left) + needed, static_cast<int>(r.right) - kLeastSpinWidth);
    if (right > editRight) {
        e1.MoveWindow(r.left, t.top, right - r.left, t.Height());
        e2.MoveWindow(r.left, b.top, right - r.left, b.Height());
        s1.MoveWindow(right + 2, t.top + 1, r.right - right - 2, t.Height() - 2);
        s2.MoveWindow(right + 2, b.top + 1, r.right - right - 2, b.Height() - 2);
    }
    return 1;
}

// Places a single edit around the middle of the item. With a height of 32 the edit takes rows 9 to
// 28 and the spin rows 11 to 26; the spin fills the width from 2 pixels after the edit to the
// item's right edge.
template <class Edit, class Spin>
bool CPropertyBar::CreateMiddleRowEdit(Edit& edit, UINT id, Spin& spin, UINT spinId, const CRect& item, int left,
                                       int right) {
    const int h = item.Height();
    const CRect e(left, item.top + h / 4 + 1, right, item.top + 3 * h / 4 + 4);
    return CreateEditAndSpin(edit, id, spin, spinId, e, CRect(e.right + 2, e.top + 2, item.right, e.bottom - 2),
                             true);
}

// Gives one half of the item to the edit and the other, less a gap of 2 pixels, to the spin: with
// a width of 80 they take 0 to 40 and 42 to 80.
int CPropertyBar::AddHalfEditWithSpin(int item, double value, CEditEx& edit, UINT id, CEditSpinButton& spin,
                                      UINT spinId, int width) {
    CRect r;
    if (!PlaceItem(item, width, r) || !CreateMiddleRowEdit(edit, id, spin, spinId, r, r.left, r.left + width / 2))
        return 0;
    edit.SetValue(value);
    edit.SetSpinDivisor(kPairDivisor);
    return 1;
}

int CPropertyBar::AddEditWithSpin(int item, double value, CEditEx& edit, UINT id, CEditSpinButton& spin,
                                  UINT spinId) {
    // Fixed sizes, so the spin gets 32 pixels after the gap. The item isn't moved on by this
    // builder, unlike by AddWideEditWithSpin.
    constexpr int kItemWidth = 68, kEditWidth = 34;
    CRect r;
    if (!PlaceItem(item, kItemWidth, r) || !CreateMiddleRowEdit(edit, id, spin, spinId, r, r.left, r.left + kEditWidth))
        return 0;
    edit.SetValue(value);
    edit.SetSpinDivisor(kPairDivisor);
    return 1;
}

int CPropertyBar::AddWideEditWithSpin(int& item, double value, int width, CEditEx& edit, UINT id,
                                      CEditSpinButton& spin, UINT spinId) {
    CRect r;
    if (!PlaceItem(item, std::max(width, kLeastPairWidth), r) ||
        !CreateMiddleRowEdit(edit, id, spin, spinId, r, r.left, r.right - kSpinRoom))
        return 0;
    edit.SetValue(value);
    edit.SetSpinDivisor(kPairDivisor);
    ++item;
    return 1;
}

namespace {
void SetIntText(CIntEdit& edit, int value) {
    CString text;
    text.Format("%d", value);
    edit.SetWindowText(text);
}
}  // namespace

// The counterpart for whole numbers: no spin divisor and no widening to fit the text, so the
// caller's width has to suffice. Limits are left to the caller, as AddIconIntEditPair shows.
int CPropertyBar::AddIntEditPairWithSpins(int item, int top, int bottom, CIntEdit& e1, UINT id1, CIntEdit& e2,
                                          UINT id2, CIntSpinButton& s1, UINT sid1, CIntSpinButton& s2, UINT sid2,
                                          int width) {
    CRect r;
    if (!PlaceItem(item, std::max(width, kLeastPairWidth), r)) return 0;
    const int editRight = r.right - kSpinRoom;
    const CRect t = Half(r, 0), b = Half(r, 1);
    if (!CreateEditAndSpin(e1, id1, s1, sid1, CRect(r.left, t.top, editRight, t.bottom),
                           CRect(editRight + 2, t.top + 1, r.right, t.bottom - 1), true) ||
        !CreateEditAndSpin(e2, id2, s2, sid2, CRect(r.left, b.top, editRight, b.bottom),
                           CRect(editRight + 2, b.top + 1, r.right, b.bottom - 1), false))
        return 0;
    SetIntText(e1, top);
    SetIntText(e2, bottom);
    return 1;
}

int CPropertyBar::AddIntEditWithSpin(int item, int value, CIntEdit& edit, UINT id, CIntSpinButton& spin,
                                     UINT spinId, int width) {
    CRect r;
    if (!PlaceItem(item, std::max(width, kLeastPairWidth), r) ||
        !CreateMiddleRowEdit(edit, id, spin, spinId, r, r.left, r.right - kSpinRoom))
        return 0;
    SetIntText(edit, value);
    return 1;
}

// Uses two toolbar items, one for the icon and one for both edits. After a failure item may
// already stand past the icon, so a caller has to give up instead of trying again from there.
int CPropertyBar::AddIconIntEditPair(int& item, int v1, int v2, int editWidth, CStatic& icon, UINT iconId,
                                     CBitmap& bitmap, UINT bitmapId, CIntEdit& e1, UINT id1, CIntEdit& e2, UINT id2,
                                     CIntSpinButton& s1, UINT sid1, CIntSpinButton& s2, UINT sid2) {
    if (!AddIcon(item, iconId, icon, bitmap, bitmapId)) return 0;
    if (!AddIntEditPairWithSpins(item, v1, v2, e1, id1, e2, id2, s1, sid1, s2, sid2, editWidth)) return 0;
    e1.SetMinimum(0);
    e2.SetMinimum(0);
    ++item;
    return 1;
}

int CPropertyBar::AddIconIntEdit(int& item, int value, int width, CStatic& icon, UINT iconId, CBitmap& bitmap,
                                 UINT bitmapId, CIntEdit& edit, UINT id, CIntSpinButton& spin, UINT spinId) {
    if (!AddIcon(item, iconId, icon, bitmap, bitmapId)) return 0;
    if (!AddIntEditWithSpin(item, value, edit, id, spin, spinId, width)) return 0;
    // The single number starts at 1, while the pair in AddIconIntEditPair allows 0.
    edit.SetMinimum(1);
    ++item;
    return 1;
}

int CPropertyBar::AddIconCombo(int& item, int comboWidth, int dropHeight, CStatic& icon, UINT iconId,
                               CBitmap& bitmap, UINT bitmapId, CComboBox& combo, UINT comboId) {
    if (!AddIcon(item, iconId, icon, bitmap, bitmapId)) return 0;
    if (!AddCombo(item, combo, comboId, comboWidth, dropHeight)) return 0;
    // AddCombo sets no font itself; without this line the list would keep the system font.
    combo.SetFont(&m_fontLabel);
    ++item;
    return 1;
}

int CPropertyBar::AddTwoLineLabelEditPair(int& item, double v1, double v2, int labelWidth, int editWidth,
                                          const char* label1, const char* label2, CStatic& label, UINT labelId,
                                          CEditEx& e1, UINT id1, CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1,
                                          CEditSpinButton& s2, UINT sid2) {
    CRect r;
    if (!PlaceItem(item, labelWidth + editWidth, r)) return 0;
    // One static carries both lines, split by the line break, so both texts share one window and
    // one id.
    const CString text = CString(label1) + "\n" + label2;
    if (!CreateStatic(label, text, CRect(r.left, r.top, r.left + labelWidth, r.bottom), labelId, m_fontSmall))
        return 0;
    const CRect edits(r.left + labelWidth, r.top, r.right, r.bottom);
    const CRect t = Half(edits, 0), b = Half(edits, 1);
    // Half the usual spin room: the edits end 17 pixels before the item's right edge, which leaves
    // 15 for the spins after the gap. Spin divisor and minimum aren't set by this builder.
    const int right = edits.right - kSpinRoom / 2;
    if (!CreateEditAndSpin(e1, id1, s1, sid1, CRect(t.left, t.top, right, t.bottom),
                           CRect(right + 2, t.top + 1, t.right, t.bottom - 1), true) ||
        !CreateEditAndSpin(e2, id2, s2, sid2, CRect(b.left, b.top, right, b.bottom),
                           CRect(right + 2, b.top + 1, b.right, b.bottom - 1), false))
        return 0;
    e1.SetValue(v1);
    e2.SetValue(v2);
    ++item;
    return 1;
}

// The mirror image of AddTwoLineLabelEditPair, with the edits on the left and the label behind
// them. It also sets a minimum of 0.1, which keeps zero out of both values.
int CPropertyBar::AddEditPairTwoLineLabel(int& item, double v1, double v2, int labelWidth, int editWidth,
                                          const char* label1, const char* label2, CStatic& label, UINT labelId,
                                          CEditEx& e1, UINT id1, CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1,
                                          CEditSpinButton& s2, UINT sid2) {
    CRect r;
    if (!PlaceItem(item, labelWidth + editWidth, r)) return 0;
    const CRect t = Half(CRect(r.left, r.top, r.left + editWidth, r.bottom), 0);
    const CRect b = Half(CRect(r.left, r.top, r.left + editWidth, r.bottom), 1);
    const int right = t.right - kSpinRoom / 2;
    if (!CreateEditAndSpin(e1, id1, s1, sid1, CRect(t.left, t.top, right, t.bottom),
                           CRect(right + 2, t.top + 1, t.right, t.bottom - 1), true) ||
        !CreateEditAndSpin(e2, id2, s2, sid2, CRect(b.left, b.top, right, b.bottom),
                           CRect(right + 2, b.top + 1, b.right, b.bottom - 1), false))
        return 0;
    e1.SetValue(v1);
    e2.SetValue(v2);
    e1.SetMinimum(0.1);
    e2.SetMinimum(0.1);
    const CString text = CString(label1) + "\n" + label2;
    if (!CreateStatic(label, text, CRect(r.left + editWidth, r.top, r.right, r.bottom), labelId, m_fontSmall))
        return 0;
    ++item;
    return 1;
}

// Takes two items, the icon and the pair, and moves item past both. The minimum is set after the
// pair is built, so the starting values are put in before any limit applies.
int CPropertyBar::AddIconEditPair(int& item, double v1, double v2, int editWidth, CStatic& icon, UINT iconId,
                                  CBitmap& bitmap, UINT bitmapId, CEditEx& e1, UINT id1, CEditEx& e2, UINT id2,
                                  CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2) {
    if (!AddIcon(item, iconId, icon, bitmap, bitmapId)) return 0;
    if (!AddEditPairWithSpins(item, v1, v2, e1, id1, e2, id2, s1, sid1, s2, sid2, editWidth)) return 0;
    e1.SetMinimum(0.1);
    e2.SetMinimum(0.1);
    ++item;
    return 1;
}

// Takes three items: the icon, the edit and a label in the upper half of the last one. The label's
// item is never narrower than labelWidth, even when the text needs less. Zero is allowed as a
// value.
int CPropertyBar::AddIconEditLabel(int& item, double value, int labelWidth, int editWidth, const char* text,
                                   CStatic& icon, UINT iconId, CBitmap& bitmap, UINT bitmapId, CEditEx& edit, UINT id,
                                   CEditSpinButton& spin, UINT spinId, CStatic& label) {
    if (!AddIcon(item, iconId, icon, bitmap, bitmapId)) return 0;
    CRect r;
    const int width = std::max(editWidth, kLeastPairWidth);
    if (!PlaceItem(item, width, r)) return 0;
    if (!CreateMiddleRowEdit(edit, id, spin, spinId, r, r.left, r.right - kSpinRoom / 2)) return 0;
    edit.SetValue(value);
    edit.SetSpinDivisor(kPairDivisor);
    edit.SetMinimum(0);
    ++item;
    const int measured = MeasureText(text, m_fontSmall);
    if (!PlaceItem(item, measured >= 0 ? std::max(measured, labelWidth) : labelWidth, r)) return 0;
    if (!CreateStatic(label, text, Half(r, 0), 0xFFFF, m_fontSmall)) return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddButtonPair(int& item, int width, CButton& b1, UINT id1, CBitmap& bm1, UINT bitmap1, CButton& b2,
                                UINT id2, CBitmap& bm2, UINT bitmap2) {
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP;
    if (!b1.Create("", style, Half(r, 0), this, id1) || !b2.Create("", style, Half(r, 1), this, id2)) return 0;
    SetItemBitmap(bitmap1, id1, 1, bm1);
    SetItemBitmap(bitmap2, id2, 1, bm2);
    // A picture that didn't load makes the builder fail, since a bitmap button without one would
    // be blank; item then isn't moved on.
    if (!bm1 || !bm2) return 0;
    ++item;
    return 1;
}

bool CPropertyBar::PlaceLabeled(int item, int labelWidth, int width, const char* label, UINT labelId,
                                CStatic& labelWnd, CRect& control) {
    const int measured = MeasureText(label, m_fontLabel);
    // An unmeasured text counts as -1 and loses against labelWidth. With a labelWidth of 30, a
    // text of 42 and a control of 60 pixels the item is 102 wide and the control gets 42 to 102.
    const int lw = std::max(labelWidth, measured);
    CRect r;
    if (!PlaceItem(item, lw + width, r)) return false;
    if (!CreateStatic(labelWnd, label, LabelRows(r, r.left, r.left + lw, label), labelId, m_fontLabel)) return false;
    // Set on success alone, so callers must not use the rectangle after a false result.
    control = CRect(r.left + lw, r.top, r.right, r.bottom);
    return true;
}

int CPropertyBar::AddLabeledEdit(int& item, double value, int labelWidth, int editWidth, const char* label,
                                 UINT labelId, CStatic& labelWnd, CEditEx& edit, UINT id, CEditSpinButton& spin,
                                 UINT spinId) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, editWidth, WithColon(label), labelId, labelWnd, r)) return 0;
    const int right = r.left + std::max(editWidth / 2, r.Width() - kSpinRoom / 2);
    // The edit ends 17 pixels before the right edge of the control part: with an editWidth of 60
    // it is 43 pixels wide and the spin takes the last 15.
    if (!CreateMiddleRowEdit(edit, id, spin, spinId, r, r.left, std::min(right, r.right - kSpinRoom / 2))) return 0;
    edit.SetValue(value);
    edit.SetSpinDivisor(kPairDivisor);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledEditPair(int& item, double v1, double v2, int labelWidth, int editWidth,
                                     const char* label1, const char* label2, UINT labelId1, UINT labelId2,
                                     CStatic& l1, CStatic& l2, CEditEx& e1, UINT id1, CEditEx& e2, UINT id2,
                                     CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2) {
    constexpr double kLeast = 0.1;
    const CString t1 = WithColon(label1), t2 = WithColon(label2);
    // Both labels share the wider of the two widths so that the edits line up below each other; an
    // unmeasured text gives -1 and drops out.
    const int lw = std::max({labelWidth, MeasureText(t1, m_fontSmall), MeasureText(t2, m_fontSmall)});
    CRect r;
    if (!PlaceItem(item, lw + editWidth, r)) return 0;
    const CRect labels(r.left, r.top, r.left + lw, r.bottom);
    if (!CreateStatic(l1, t1, Half(labels, 0), labelId1, m_fontSmall) ||
        !CreateStatic(l2, t2, Half(labels, 1), labelId2, m_fontSmall))
        return 0;
    const CRect edits(r.left + lw, r.top, r.right, r.bottom);
    const CRect t = Half(edits, 0), b = Half(edits, 1);
    const int right = edits.right - kSpinRoom / 2;
    if (!CreateEditAndSpin(e1, id1, s1, sid1, CRect(t.left, t.top, right, t.bottom),
                           CRect(right + 2, t.top + 1, t.right, t.bottom - 1), true) ||
        !CreateEditAndSpin(e2, id2, s2, sid2, CRect(b.left, b.top, right, b.bottom),
                           CRect(right + 2, b.top + 1, b.right, b.bottom - 1), false))
        return 0;
    e1.SetValue(v1);
    e2.SetValue(v2);
    e1.SetSpinDivisor(kPairDivisor);
    e2.SetSpinDivisor(kPairDivisor);
    e1.SetMinimum(kLeast);
    e2.SetMinimum(kLeast);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledIntEdit(int& item, int value, int labelWidth, int editWidth, const char* label,
                                    UINT labelId, CStatic& labelWnd, CIntEdit& edit, UINT id, CIntSpinButton& spin,
                                    UINT spinId) {
    CRect r;
    // The label is used as it comes, with no colon added, unlike in AddLabeledEdit; a caller who
    // wants one has to pass it.
    if (!PlaceLabeled(item, labelWidth, editWidth, label, labelId, labelWnd, r)) return 0;
    if (!CreateMiddleRowEdit(edit, id, spin, spinId, r, r.left, r.right - kSpinRoom / 2)) return 0;
    edit.SetRangeCheck(1);
    edit.SetMinimum(1);
    CString text;
    text.Format("%d", value);
    edit.SetWindowText(text);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                                  UINT labelId, CStatic& labelWnd, CComboBox& combo, UINT id) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, comboWidth, WithColon(label), labelId, labelWnd, r)) return 0;
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS |
                          CBS_AUTOHSCROLL,
                      CRect(r.left, r.top + 4, r.right, r.top + 4 + dropHeight), this, id))
        return 0;
    combo.SetFont(&m_fontLabel);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledEditCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                                      UINT labelId, CStatic& labelWnd, CComboBox& combo, UINT id) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, comboWidth, label, labelId, labelWnd, r)) return 0;
    // CBS_DROPDOWN lets the user type a value besides choosing one, so the panel has to deal with
    // text that is no entry of the list. AddLabeledCombo is the version without typing.
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_HASSTRINGS |
                          CBS_AUTOHSCROLL,
                      CRect(r.left, r.top + 4, r.right, r.top + 4 + dropHeight), this, id))
        return 0;
    combo.SetFont(&m_fontLabel);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledBitmapCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                                        UINT labelId, CStatic& labelWnd, CBitmapComboBox& combo, UINT id) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, comboWidth, WithColon(label), labelId, labelWnd, r)) return 0;
    // The entries are drawn by CBitmapComboBox through its owner-draw styles, and the bar's label
    // font isn't set here as it is for the text lists.
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                          CBitmapComboBox::kOwnerDrawStyles,
                      CRect(r.left, r.top + 4, r.right, r.top + 4 + dropHeight), this, id))
        return 0;
    ++item;
    return 1;
}

int CPropertyBar::AddCheckBox(int& item, int width, int height, const char* text, CButton& box, UINT id, int checked,
                              int measure) {
    const int measured = measure ? MeasureText(text, m_fontLabel) : -1;
    // The mark needs 18 pixels beside the text: a text of 50 makes the item 68 wide. Unmeasured
    // boxes use the caller's width, and their height is capped by the item's.
    const int w = measured >= 0 ? measured + kCheckMarkRoom : width;
    CRect r;
    if (!PlaceItem(item, w, r)) return 0;
    const CRect b = measured >= 0 ? LabelRows(r, r.left, r.left + w, text)
                                  : CRect(r.left, r.top + 4, r.left + w, r.top + 4 + std::min(r.Height(), height));
    if (!CreateCheckBox(box, text, b, id, checked)) return 0;
    ++item;
    return 1;
}

bool CPropertyBar::CreateCheckBox(CButton& box, const char* text, const CRect& r, UINT id, int checked) {
    if (!box.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, r, this, id)) return false;
    box.SetFont(&m_fontLabel);
    // Callers may pass any non-zero number as checked; it is brought to 1, because 2 would mean
    // the undetermined state of a check box.
    box.SetCheck(checked ? 1 : 0);
    return true;
}

int CPropertyBar::AddCheckBoxFromString(int& item, int width, int height, UINT stringId, CButton& box, UINT id,
                                        int checked, int measure) {
    return AddCheckBox(item, width, height, LoadResString(stringId, 0), box, id, checked, measure);
}

int CPropertyBar::AddCheckBoxPair(int item, int topChecked, int width, const char* topText, CButton& top,
                                  UINT topId, int bottomChecked, const char* bottomText, CButton& bottom,
                                  UINT bottomId, int measure) {
    // The width follows the upper text alone, so the longer of the two texts belongs on top or the
    // lower one is cut off.
    const int measured = measure ? MeasureText(topText, m_fontLabel) : -1;
    CRect r;
    if (!PlaceItem(item, measured >= 0 ? measured + kCheckMarkRoom : width, r)) return 0;
    return CreateCheckBox(top, topText, Half(r, 0), topId, topChecked) &&
                   CreateCheckBox(bottom, bottomText, Half(r, 1), bottomId, bottomChecked)
               ? 1
               : 0;
}

// The check box fills the upper half; below it stand a small label, the edit and its spin in one
// row.
int CPropertyBar::AddCheckWithEdit(int& item, double value, int checked, const char* checkText, CButton& box,
                                   UINT boxId, CStatic& label, UINT labelStringId, CEditEx& edit, UINT id,
                                   CEditSpinButton& spin, UINT spinId, int measure) {
    constexpr int kEditRoom = 45, kUnmeasured = 60, kEditWidth = 36;
    const int measured = measure ? MeasureText(checkText, m_fontLabel) : -1;
    CRect r;
    if (!PlaceItem(item, measured >= 0 ? measured + kEditRoom : kUnmeasured, r)) return 0;
    if (!CreateCheckBox(box, checkText, Half(r, 0), boxId, checked)) return 0;
    const CString text = LoadResString(labelStringId, 0);
    const CRect bottom = Half(r, 1);
    const int labelWidth = std::max(0, MeasureText(text, m_fontSmall));
    if (!CreateStatic(label, text, CRect(bottom.left, bottom.top, bottom.left + labelWidth, bottom.bottom), 0xFFFF,
                      m_fontSmall))
        return 0;
    // The edit starts 2 pixels after the label and is 34 wide. For a label of 20 pixels it takes
    // 22 to 56 and the spin takes 58 to 90, counted from the item's left edge.
    const CRect e(bottom.left + labelWidth + 2, bottom.top, bottom.left + labelWidth + kEditWidth, bottom.bottom);
    if (!CreateEditAndSpin(edit, id, spin, spinId, e, CRect(e.right + 2, e.top + 1, e.right + kSpinRoom, e.bottom - 1),
                           true))
        return 0;
    edit.SetValue(value);
    edit.SetSpinDivisor(kPairDivisor);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledButtonPair(int& item, int buttonWidth, CStatic& topLabel, UINT topStringId,
                                       CButton& top, UINT topId, CBitmap& topBitmap, UINT topBitmapId,
                                       CStatic& bottomLabel, UINT bottomStringId, CButton& bottom, UINT bottomId,
                                       CBitmap& bottomBitmap, UINT bottomBitmapId) {
    const CString topText = LoadResString(topStringId, 0), bottomText = LoadResString(bottomStringId, 0);
    // The 0 in the list keeps the width from going negative when neither text can be measured.
    const int width = std::max({0, MeasureText(topText, m_fontLabel), MeasureText(bottomText, m_fontLabel)});
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    const CRect t = Half(r, 0), b = Half(r, 1);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP;
    if (!CreateStatic(topLabel, topText, t, 0xFFFF, m_fontLabel) ||
        !CreateStatic(bottomLabel, bottomText, b, 0xFFFF, m_fontLabel) ||
        !top.Create("", style, CRect(r.right, t.top, r.right + buttonWidth, t.bottom), this, topId) ||
        !bottom.Create("", style, CRect(r.right, b.top, r.right + buttonWidth, b.bottom), this, bottomId))
        return 0;
    SetItemBitmap(topBitmapId, topId, 1, topBitmap);
    SetItemBitmap(bottomBitmapId, bottomId, 1, bottomBitmap);
    ++item;
    return 1;
}

int CPropertyBar::AddLabeledComboButton(int& item, int labelWidth, int comboWidth, int dropHeight, int gapWidth,
                                        int buttonWidth, int buttonHeight, CStatic& label, UINT labelStringId,
                                        CComboBox& combo, UINT comboId, CButton& button, UINT buttonId,
                                        CBitmap& bitmap, UINT bitmapId) {
    // Takes three items: the labelled list, a gap and the button. The string id of the label also
    // becomes the control id of its static.
    if (!AddLabeledCombo(item, labelWidth, comboWidth, dropHeight, LoadResString(labelStringId, 0), labelStringId,
                         label, combo, comboId) ||
        !AddSeparator(item, gapWidth) || !AddBitmapButton(item, button, buttonId, buttonWidth, buttonHeight))
        return 0;
    SetItemBitmap(bitmapId, buttonId, 1, bitmap);
    // AddBitmapButton takes item by value, so the step past the button is made here; the list and
    // the gap have moved it on themselves.
    ++item;
    return 1;
}

int CPropertyBar::AddSlider(int& item, CSliderCtrl& slider, UINT id, int position, int minimum, int maximum,
                            int width) {
    CRect r;
    if (!PlaceItem(item, width, r) ||
        !slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS,
                       CRect(r.left, r.top + 4, r.right, r.bottom), this, id))
        return 0;
    slider.SetTicFreq(1);
    slider.SetLineSize(1);
    slider.SetPageSize(2);
    // The range comes before the position, since a trackbar limits its position to the range in
    // force: a position of 150 set against the default range of 0 to 100 would end at 100.
    slider.SetRange(minimum, maximum);
    slider.SetPos(position);
    ++item;
    return 1;
}

int CPropertyBar::AddPlainEdit(int& item, int value, CEdit& edit, UINT id, int width) {
    CRect r;
    if (!PlaceItem(item, width, r)) return 0;
    const int h = r.Height();
    // With an item 32 pixels high the edit takes rows 7 to 28. It has no spin, no limits and is a
    // plain CEdit, so checking what is typed is up to the panel.
    const CRect e(r.left, r.top + h / 4 - 1, r.right, r.top + h / 4 - 1 + (3 * h / 4 - h / 4 + 5));
    // The border draws the client edge.
    if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, e, this, id)) return 0;
    edit.SetFont(&m_fontSmall);
    CString text;
    text.Format("%d", value);
    edit.SetWindowText(text);
    ++item;
    return 1;
}

int CPropertyBar::AddIconSliderEdit(int& item, int position, int minimum, int maximum, int sliderWidth,
                                    int editWidth, CStatic& icon, UINT iconId, CBitmap& bitmap, UINT bitmapId,
                                    CSliderCtrl& slider, UINT sliderId, CEdit& edit, UINT editId) {
    if (!AddIcon(item, iconId, icon, bitmap, bitmapId)) return 0;
    // Slider and edit start with the same number but aren't linked here; the panel has to keep the
    // two in step when either changes.
    return AddSlider(item, slider, sliderId, position, minimum, maximum, sliderWidth) &&
                   AddPlainEdit(item, position, edit, editId, editWidth)
               ? 1
               : 0;
}

int CPropertyBar::AddLabeledBitmapButton(int& item, int labelWidth, int width, int height, const char* label,
                                         UINT labelId, CStatic& labelWnd, CButton& button, UINT id, CBitmap& bitmap,
                                         UINT bitmapId) {
    CRect r;
    if (!PlaceLabeled(item, labelWidth, width, label, labelId, labelWnd, r)) return 0;
    const int h = std::min(height, r.Height());
    // The same placing as in AddBitmapButton: centred and 2 pixels down, with the height capped by
    // the item's.
    const int top = r.top + (r.Height() - h) / 2 + 2;
    if (!button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP,
                       CRect(r.left, top, r.left + width, top + h), this, id))
        return 0;
    SetItemBitmap(bitmapId, id, 1, bitmap);
    // Without its picture the button would be blank, so a failed load counts as a failed build, as
    // in AddButtonPair, and item stays where it was.
    if (!bitmap) return 0;
    ++item;
    return 1;
}
