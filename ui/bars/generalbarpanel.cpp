/*
 * Builds and refreshes the bar for a selection that has no single object behind it. Take writes
 * the selection's rectangle into the panel's own m_header and points the common part at it, so the
 * shared edits work as they do for one shape. Create and Update both go through Take first, and
 * m_bReady stays 0 until their work is complete.
 */
#include "ui/bars/generalbarpanel.h"

#include <vector>

#include "ui/bars/twopagepanel.h"
#include "view/drawingview.h"

namespace {
constexpr int kButtonWidth = 25, kButtonHeight = 24, kImageSize = 16;
constexpr int kTextButtonWidth = 60, kLastGap = 1;
constexpr ShapeBarGaps kGaps = {6, 6, 3, 6, 8};
}  // namespace

const ShapeBarIds CGeneralBarPanel::kIds = {2170, 2171, 2172, 2173, 2174, 2175, 2177, 2176, 2178,
                                            2179, 2180, 2181, 2182, 2183, 2184, 2185, 2186, 2187};

CGeneralBarPanel::~CGeneralBarPanel() {
    // The bar holds a plain pointer to its target. It is cleared only while it still names this
    // panel, since another panel may have taken the bar over.
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    DestroyControls();
}

void CGeneralBarPanel::Take(CDrawingView* view, const RECT& rect, int canGroup, int canUngroup, int canUngroupAll) {
    m_pView = view;
    DrawObjectHeader::Init(&m_header);
    m_header.bounds = rect;
    // The centre is worked out from the bounds, so this must follow their assignment.
    DrawObjectHeader::UpdateCentre(&m_header, 1);
    // This points into the panel itself; a copied panel would still refer to the first one's
    // header.
    m_common.m_pHeader = &m_header;
    m_bCanGroup = canGroup;
    m_bCanUngroup = canUngroup;
    m_bCanUngroupAll = canUngroupAll;
}

int CGeneralBarPanel::Create(CDrawingView* view, const RECT& rect, int canGroup, int canUngroup, int canUngroupAll) {
    // Cleared first, so a return of 0 from a later step leaves the panel not ready.
    m_bReady = 0;
    Take(view, rect, canGroup, canUngroup, canUngroupAll);
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    CPropertyBar& b = *m_pBar;
    b.SetPanelTarget(this);
    b.SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    std::vector<UINT> items(kItemCount, CPropertyBar::kPlaceholder);
    items[kBarButtonItem] = kBarButton;
    if (!b.LoadBitmap(kBarBitmap) || !b.SetButtons(items.data(), kItemCount)) return 0;
    if (!m_common.BuildCommonItems(b, kIds, kGaps, m_bmpSize, m_bmpRotate, m_bmpMirrorH, m_bmpMirrorV)) return 0;
    // The captions take items 15, 17 and 19, which leaves 21 for the bar button and 22 for the
    // closing separator.
    if (!CShapeBarPanel::AddTextButton(b, 15, m_btnGroup, kGroup, kGroupCaption, kTextButtonWidth) ||
        !CShapeBarPanel::AddTextButton(b, 17, m_btnUngroup, kUngroup, kUngroupCaption, kTextButtonWidth) ||
        !CShapeBarPanel::AddTextButton(b, 19, m_btnUngroupAll, kUngroupAll, kUngroupAllCaption, kTextButtonWidth))
        return 0;
    int last = kItemCount - 1;
    if (!b.AddSeparator(last, kLastGap) || !b.RestoreDockState()) return 0;
    b.SetTitle(kTitle);
    m_bReady = 1;
    return 1;
}

void CGeneralBarPanel::Update(CDrawingView* view, const RECT& rect, int canGroup, int canUngroup,
                              int canUngroupAll) {
    if (m_bDestroying) return;
    m_bReady = 0;
    Take(view, rect, canGroup, canUngroup, canUngroupAll);
    m_common.ShowHeader();
    m_bReady = 1;
    // Focus moves only after m_bReady is 1 again, and only to a view that has a window.
    if (view && view->GetSafeHwnd()) view->SetFocus();
}

void CGeneralBarPanel::DestroyControls() {
    // While this is 1, Update returns at once. It goes back to 0 at the end, so the panel can be
    // built again.
    m_bDestroying = 1;
    if (m_pBar) m_pBar->SaveStateAndClose();
    m_common.DestroyCommonControls();
    barpanel::DestroyWindows({&m_btnGroup, &m_btnUngroup, &m_btnUngroupAll});
    for (CBitmap* b : {&m_bmpRotate, &m_bmpMirrorH, &m_bmpMirrorV, &m_bmpSize}) b->DeleteObject();
    m_bDestroying = 0;
}
