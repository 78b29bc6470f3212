/*
 * Supplies the steps that the property-bar panels of vector objects share. A build runs
 * BeginBuild, BuildCommon and FinishBuild in that order, a refresh starts with BeginUpdate, and a
 * teardown destroys the panel's own windows between BeginDestroy and EndDestroy. m_bReady drops to
 * 0 when a build or refresh starts and is passed on with common notifications, while m_bDestroying
 * mutes notifications and picture changes during a teardown.
 */
#include "ui/bars/vectorbarpanel.h"

#include "foundation/records_header.h"
#include "ui/bars/twopagepanel.h"

CVectorBarPanel::~CVectorBarPanel() {
    // Another panel may have become the bar's target since, and its registration must survive this
    // destructor.
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
}

bool CVectorBarPanel::OnControlNotify(UINT id, UINT code) {
    if (m_bDestroying) return false;
    return OnKindNotify(id, code) || m_common.OnCommonNotify(id, code, m_pView, m_bReady);
}

int CVectorBarPanel::BeginBuild(CDrawingView* view, const DrawObjectHeader* header, int enable,
                                const BarLayout& layout) {
    m_pView = view;
    m_bEnable = enable;
    m_bReady = 0;
    m_common.m_pHeader = header;
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    CPropertyBar& b = *m_pBar;
    b.SetPanelTarget(this);
    b.SetSizes(layout.button, layout.image);
    // Items start as placeholders, so gaps and controls can be put on them by index later. Each
    // button.item must lie below layout.items, as the index is not checked.
    std::vector<UINT> items(static_cast<size_t>(layout.items), CPropertyBar::kPlaceholder);
    for (const BarLayout::Button& button : layout.buttons) items[static_cast<size_t>(button.item)] = button.id;
    if (!b.LoadBitmap(layout.bitmap) || !b.SetButtons(items.data(), layout.items)) return 0;
    for (const BarLayout::Button& button : layout.buttons)
        if (button.style != TBBS_BUTTON) b.SetButtonStyle(button.item, button.style);
    return 1;
}

int CVectorBarPanel::BuildCommon(const ShapeBarIds& ids, const ShapeBarGaps& gaps, bool limitsFromZero) {
    if (!m_common.BuildCommonItems(*m_pBar, ids, gaps, m_bmpSize, m_bmpRotate, m_bmpMirrorH, m_bmpMirrorV))
        return 0;
    if (limitsFromZero) {
        for (CEditEx* e : {&m_common.m_editX, &m_common.m_editY, &m_common.m_editWidth, &m_common.m_editHeight})
            e->SetMinimum(0);
    }
    return 1;
}

int CVectorBarPanel::FinishBuild(UINT titleId) {
    // On failure m_bReady stays 0, as BeginBuild left it.
    if (!m_pBar->RestoreDockState()) return 0;
    m_pBar->SetTitle(titleId);
    m_bReady = 1;
    return 1;
}

void CVectorBarPanel::BeginUpdate(CDrawingView* view, const DrawObjectHeader* header, int enable) {
    m_bEnable = enable;
    m_pView = view;
    m_bReady = 0;
    m_common.m_pHeader = header;
    m_common.ShowHeader();
}

void CVectorBarPanel::BeginDestroy() {
    m_bDestroying = 1;
    if (m_pBar) m_pBar->SaveStateAndClose();
    m_common.DestroyCommonControls();
}

void CVectorBarPanel::EndDestroy() {
    for (CBitmap* b : {&m_bmpRotate, &m_bmpMirrorH, &m_bmpMirrorV, &m_bmpSize}) b->DeleteObject();
    m_bDestroying = 0;
}

int CVectorBarPanel::Gap(int item, int width) { return m_pBar->AddSeparator(item, width); }

void CVectorBarPanel::CarryId(int item, UINT id) {
    // SetButtonInfo writes id, style and width together, so the present style and width are read
    // first and handed back unchanged.
    UINT old = 0, style = 0;
    int width = 0;
    m_pBar->GetButtonInfo(item, old, style, width);
    m_pBar->SetButtonInfo(item, id, style, width);
}

void CVectorBarPanel::SwitchButtonPictures(UINT bitmapId) {
    if (m_bDestroying || !m_pBar || !m_pBar->GetSafeHwnd()) return;
    m_pBar->LoadBitmap(bitmapId);
}

void CVectorBarPanel::PressButton(UINT id, bool pressed) {
    m_pBar->GetToolBarCtrl().CheckButton(static_cast<int>(id), pressed ? TRUE : FALSE);
}
