// The main frame's commands and enabling of the property bar's zoom, page,
// general, text and picture bars. Each finds its panel in the bar's slot;
// with the slot empty a command does nothing and an update leaves its
// control as it is. With no design window every control is off.
#include <memory>

#include "document/drawingdoc.h"
#include "image/image.h"
#include "lettering/text.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/dialogs/colordialog.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/imagebarpanel.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/textpanel.h"
#include "ui/sheets/textsheet.h"
#include "view/drawingview.h"

namespace {

// The view commands the zoom bar's buttons send (2975 to 2982).
struct ZoomButton {
    // The button's control id and the view command sent for it.
    UINT id, command;
};
// The commands do not rise evenly with the ids, so they are looked up: 2975 sends 32829, while
// 2977 sends 32816.
constexpr ZoomButton kZoomButtons[] = {{2975, 32829}, {2976, 32828}, {2977, 32816}, {2978, 32818},
                                       {2979, 32820}, {2980, 32822}, {2981, 32824}, {2982, 32825}};
// One of the table's buttons, named because OnUpdateZoomBar enables it by a rule of its own.
constexpr UINT kZoomSelection = 2978;
// The view's snap switches the page bar's lock buttons pass on.
constexpr UINT kSnapCommands[] = {32861, 32863, 32865};
// The snap ids run from 2009 to 2011 without a gap, and kSnapCommands is indexed by the distance
// from kSnapGrid. The middle one, 2010, is reached only through that range.
constexpr UINT kLandscape = 2007, kPortrait = 2008, kSnapGrid = 2009, kSnapObjects = 2011;
constexpr UINT kBorder = 2012, kShadow = 2013;
constexpr UINT kGroup = 2162, kUngroup = 2163, kBarPlaceholder = 2169, kMirrorH = 2186;
// The picture's view commands: brightness, back to the first state, lock.
constexpr UINT kPictureBrightness = 3085, kPictureRestore = 3086, kPictureLock = 3087;
// In the order of the three ids above, because OnPictureBarCommand uses the distance from
// kPictureBrightness as the index: 3086 gives index 1 and sends 32948.
constexpr UINT kPictureViewCommands[] = {32905, 32948, 32908};
constexpr UINT kPictureMirrorH = 3082;
// The view's request kinds of the mirror buttons.
constexpr int kMirrorLeftRight = 3, kMirrorTopBottom = 4;

// Gives null when there is no property bar, when the group has no panel, or when the panel is of
// another type, so one test by the caller covers all three.
template <class Panel>
Panel* GroupPanel(CMainFrame& frame, int group) {
    CPropertyBar* bar = frame.GetPropertyBar();
    return bar ? dynamic_cast<Panel*>(bar->GetGroupPanel(group)) : nullptr;
}

// The same for panels that are kept by object type, as the text and picture panels are.
template <class Panel>
Panel* KindPanel(CMainFrame& frame, int kind) {
    CPropertyBar* bar = frame.GetPropertyBar();
    return bar ? dynamic_cast<Panel*>(bar->GetKindPanel(kind)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- zoom bar

void CMainFrame::OnZoomBarCommand(UINT id) {
    auto* panel = GroupPanel<CZoomBarPanel>(*this, CPropertyBar::kGroupZoom);
    // A panel can be there without a view, so both are tested before anything is sent.
    if (!panel || !panel->m_pView) return;
    for (const ZoomButton& b : kZoomButtons)
        if (b.id == id) panel->m_pView->SendMessage(WM_COMMAND, b.command);
}

void CMainFrame::OnZoomToolMode(UINT id) {
    auto* panel = GroupPanel<CZoomBarPanel>(*this, CPropertyBar::kGroupZoom);
    if (!panel || !panel->m_pView) return;
    // The mode stored is the control's own id (2984 to 2986), which OnUpdateZoomBar compares with
    // the id of each button to set its check.
    if (panel->m_pView->ToolChoice().m_nZoomToolMode != static_cast<int>(id)) panel->m_pView->ToolChoice().m_nZoomToolMode = static_cast<int>(id);
}

void CMainFrame::OnUpdateZoomBar(CCmdUI* pCmdUI) {
    auto* panel = GroupPanel<CZoomBarPanel>(*this, CPropertyBar::kGroupZoom);
    if (!panel) return;
    const bool active = GetActiveMDIView() != nullptr;
    const UINT id = pCmdUI->m_nID;
    CDrawingView* view = panel->m_pView;
    // Exactly the button whose id is the view's current mode is checked; without a view none is.
    if (id >= CZoomBarPanel::kRealTimeZoom && id <= CZoomBarPanel::kZoomIn) {
        pCmdUI->Enable(active);
        pCmdUI->SetCheck(view && view->ToolChoice().m_nZoomToolMode == static_cast<int>(id) ? 1 : 0);
    } else if (id == kZoomSelection) {
        CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
        // Zooming to the selection needs something to zoom to: either selected objects or a
        // current object that the document can still find.
        pCmdUI->Enable(active && view && (view->m_nSelCount > 0 || (doc && doc->GetObjectAtPos(view->m_curObject))));
    } else {
        pCmdUI->Enable(active);
    }
}

// ---------------------------------------------------------------- page bar

void CMainFrame::OnPageOrientation(UINT id) {
    auto* panel = GroupPanel<CPageBarPanel>(*this, CPropertyBar::kGroupPage);
    if (!panel || !panel->m_pDoc || !panel->m_pView) return;
    // Both orientation buttons come here, and the flag follows from the id: 2007 stores 1, 2008
    // stores 0. Pressing the same button again therefore changes nothing.
    panel->m_window.thwart = id == kLandscape ? 1 : 0;
    panel->m_pDoc->SetLandscape(panel->m_window.thwart);
}

void CMainFrame::OnPageSnap(UINT id) {
    auto* panel = GroupPanel<CPageBarPanel>(*this, CPropertyBar::kGroupPage);
    // The range test protects the index into kSnapCommands: 2010 gives index 1 and sends 32863,
    // while an id outside the range would read past the array.
    if (!panel || !panel->m_pDoc || !panel->m_pView || id < kSnapGrid || id > kSnapObjects) return;
    // Every window of the design switches, so that they keep one set of
    // locks.
    const UINT command = kSnapCommands[id - kSnapGrid];
    // Views of another kind in the document's list are passed over.
    for (CView* v : panel->m_pDoc->Views())
        if (auto* view = dynamic_cast<CDrawingView*>(v)) view->SendMessage(WM_COMMAND, command);
}

void CMainFrame::OnPageBorder(UINT) {
    auto* panel = GroupPanel<CPageBarPanel>(*this, CPropertyBar::kGroupPage);
    if (!panel || !panel->m_pDoc || !panel->m_pView) return;
    // The panel's copy is switched first and its new value handed to the document, so both hold
    // the same flag afterwards.
    panel->m_window.border = static_cast<BYTE>(CPropertyBar::ToggledFlag(panel->m_window.border));
    panel->m_pDoc->SetShowBorder(panel->m_window.border);
}

void CMainFrame::OnPageShadow(UINT) {
    auto* panel = GroupPanel<CPageBarPanel>(*this, CPropertyBar::kGroupPage);
    if (!panel || !panel->m_pDoc || !panel->m_pView) return;
    panel->m_window.shadow = static_cast<BYTE>(CPropertyBar::ToggledFlag(panel->m_window.shadow));
    panel->m_pDoc->SetShowShadow(panel->m_window.shadow);
}

void CMainFrame::OnPageBackground(UINT) {
    auto* panel = GroupPanel<CPageBarPanel>(*this, CPropertyBar::kGroupPage);
    if (!panel || !panel->m_pDoc || !panel->m_pView) return;
    CColorDialog dialog(static_cast<COLORREF>(panel->m_window.color), CC_FULLOPEN, this);
    // Cancelling leaves the panel, its button and the document as they were; after OK all three
    // take the new colour.
    if (dialog.DoModal() != IDOK) return;
    const COLORREF colour = dialog.GetColor();
    panel->m_window.color = static_cast<int>(colour);
    panel->PaintColourButton(colour);
    panel->m_pDoc->SetBackgroundColour(colour);
}

void CMainFrame::OnUpdatePageBar(CCmdUI* pCmdUI) {
    auto* panel = GroupPanel<CPageBarPanel>(*this, CPropertyBar::kGroupPage);
    if (!panel) return;
    CView* active = GetActiveMDIView();
    // It is not enough that some design is active: the panel must belong to the active view, or
    // its controls would act on a design other than the one in front.
    const bool on = active && panel->m_pDoc && panel->m_pView && active == panel->m_pView;
    const UINT id = pCmdUI->m_nID;
    if (on) {
        // The document's window record is the one its own menu commands
        // change too: the panel's copy follows it.
        const WindowSettings& w = panel->m_pDoc->m_header.m_window;
        // These three are refreshed at each update. The colour is not among them; OnPageBackground
        // writes that one itself.
        panel->m_window.thwart = w.thwart;
        panel->m_window.border = w.border;
        panel->m_window.shadow = w.shadow;
    }
    const WindowSettings& w = panel->m_window;
    // The shadow can be switched only while the border is shown. With the border flag off, 2013 is
    // disabled and the other controls of an active design stay enabled.
    pCmdUI->Enable(on && (id != kShadow || CPropertyBar::IsFlagOne(w.border)));
    // Both orientation buttons read the same flag, one of them negated, so exactly one of the two
    // is checked.
    if (id == kLandscape) pCmdUI->SetCheck(CPropertyBar::IsFlagOne(w.thwart));
    else if (id == kPortrait) pCmdUI->SetCheck(!CPropertyBar::IsFlagOne(w.thwart));
    else if (id == kBorder) pCmdUI->SetCheck(CPropertyBar::IsFlagOne(w.border));
    else if (id == kShadow) pCmdUI->SetCheck(CPropertyBar::IsFlagOne(w.shadow));
    else if (id >= kSnapGrid && id <= kSnapObjects) {
        const CDrawingView* view = panel->m_pView;
        // Ordered like the ids: grid, guides, objects for 2009, 2010 and 2011. The branch's range
        // test keeps the index between 0 and 2.
        const int snap[] = {view ? view->m_bGridSnap : 0, view ? view->m_bGuideSnap : 0, view ? view->m_bObjectSnap : 0};
        pCmdUI->SetCheck(snap[id - kSnapGrid] ? 1 : 0);
    }
}

// ---------------------------------------------------------------- general bar

void CMainFrame::OnGeneralGroup(UINT id) {
    auto* panel = GroupPanel<CGeneralBarPanel>(*this, CPropertyBar::kGroupGeneral);
    if (!panel || !panel->m_pView) return;
    // The row in RouteBarCommand sends 2162 to 2164 here, so the last branch stands for 2164.
    if (id == kGroup) panel->m_pView->Editing().GroupSelection();
    else if (id == kUngroup) panel->m_pView->Editing().UngroupSelection();
    else panel->m_pView->Editing().UngroupAll();
}

void CMainFrame::OnGeneralMirror(UINT id) {
    auto* panel = GroupPanel<CGeneralBarPanel>(*this, CPropertyBar::kGroupGeneral);
    if (!panel || !panel->m_pView) return;
    TransformRequest r;
    // Init comes before the single fields are set, since only the kind and two of the values are
    // filled in here.
    TransformRequest::Init(r);
    r.kind = id == kMirrorH ? kMirrorLeftRight : kMirrorTopBottom;
    // The centre shown by the panel is the mirror axis, so the selection turns over about its own
    // middle as last recorded there.
    r.values[1] = panel->m_header.centreX;
    r.values[2] = panel->m_header.centreY;
    panel->m_pView->Editing().TransformSelection(r);
}

void CMainFrame::OnUpdateGeneralBar(CCmdUI* pCmdUI) {
    auto* panel = GroupPanel<CGeneralBarPanel>(*this, CPropertyBar::kGroupGeneral);
    if (!panel) return;
    const bool active = GetActiveMDIView() != nullptr;
    const UINT id = pCmdUI->m_nID;
    // This control is never enabled; its test has to precede the last branch, which would switch
    // it on with any active design.
    if (id == kBarPlaceholder) pCmdUI->Enable(FALSE);
    else if (id >= kGroup && id <= kUngroup + 1) {
        // Indexed by the distance from kGroup: 2163 gives 1 and reads m_bCanUngroup. The flags are
        // the panel's own, so they are as recent as its last refresh.
        const int flags[] = {panel->m_bCanGroup, panel->m_bCanUngroup, panel->m_bCanUngroupAll};
        pCmdUI->Enable(active && flags[id - kGroup]);
    } else {
        pCmdUI->Enable(active);
    }
}

void CMainFrame::OnUpdateMachineBar(CCmdUI* pCmdUI) { pCmdUI->Enable(GetActiveMDIView() != nullptr); }

// ---------------------------------------------------------------- text bar

void CMainFrame::OnTextBarCommand(UINT id) {
    auto* panel = KindPanel<CTextBarPanel>(*this, kTypeText);
    // Unlike the zoom and page handlers, this one asks for the panel only; the view is left to the
    // panel's methods.
    if (!panel) return;
    switch (id) {
    case CTextBarPanel::kMirrorH:
    // Two buttons share each call, and the argument tells them apart: true for the horizontal
    // mirror, and below for italic.
    case CTextBarPanel::kMirrorV: panel->MirrorText(id == CTextBarPanel::kMirrorH); break;
    case CTextBarPanel::kBold:
    case CTextBarPanel::kItalic: panel->ToggleFontFlag(id == CTextBarPanel::kItalic); break;
    case CTextBarPanel::kArtText: panel->ToggleArtTextDefault(); break;
    case CTextBarPanel::kOther: panel->OpenTextSheet(); break;
    default: break;
    }
}

void CMainFrame::OnUpdateTextBar(CCmdUI* pCmdUI) {
    auto* panel = KindPanel<CTextBarPanel>(*this, kTypeText);
    if (!panel) return;
    const bool on = GetActiveMDIView() != nullptr && panel->ShownView() != nullptr;
    const CText* text = panel->ShownText();
    const CWord* cell = panel->GetCurrentCell();
    // 0 stands for the text tool's default for new texts; the cases below also test for 1, and
    // require a shown text with it.
    const int enable = panel->ShownEnable();
    switch (pCmdUI->m_nID) {
    // The typeface needs only an active design, not a current cell, so it can be chosen before
    // there is any text.
    case CTextBarPanel::kFace: pCmdUI->Enable(GetActiveMDIView() != nullptr); break;
    case CTextBarPanel::kSize: pCmdUI->Enable(on && cell); break;
    case CTextBarPanel::kBold:
    case CTextBarPanel::kItalic: {
        const bool can = on && cell && !panel->IsLibrary();
        pCmdUI->Enable(can);
        // Read only when can is true, because that includes the test that the cell is not null.
        if (can) pCmdUI->SetCheck(pCmdUI->m_nID == CTextBarPanel::kBold ? cell->m_font.bold : cell->m_font.italic);
        break;
    }
    case CTextBarPanel::kArtText:
        // New texts only: a text of the design keeps the kind it was made.
        pCmdUI->Enable(on && enable == 0);
        // A new text shows the program's default, an existing one its own kind. The second check
        // is set although the control is disabled, so the user still sees which kind the text is.
        if (on && enable == 0) pCmdUI->SetCheck(g_letteringFrame.bArtTextDefault ? 1 : 0);
        else if (on && text) pCmdUI->SetCheck(text->m_bArtText ? 1 : 0);
        break;
    case CTextBarPanel::kOther:
        // The text tool's default has only an art shape to set here.
        pCmdUI->Enable(on && (enable == 0 ? panel->ShownArtText() : text && (enable == 1 || text->m_bArtText)));
        break;
    // Any other text control needs a text of the design and is off for the text tool's default.
    default: pCmdUI->Enable(on && enable == 1 && text); break;
    }
}

// ---------------------------------------------------------------- picture bar

void CMainFrame::OnPictureBarCommand(UINT id) {
    auto* panel = KindPanel<CImageBarPanel>(*this, kTypeImage);
    if (!panel || !panel->m_pView || !panel->m_pImage) return;
    // These three are carried out by the view and leave before the copy below is made, which only
    // mirroring needs.
    if (id >= kPictureBrightness && id <= kPictureLock) {
        panel->m_pView->SendMessage(WM_COMMAND, kPictureViewCommands[id - kPictureBrightness]);
        return;
    }
    // The picture is mirrored in place, so its former state has to be copied first;
    // ApplyToSelection receives that copy for the change. The copy stays owned here and is deleted
    // when the handler ends.
    const std::unique_ptr<CObject> before(CloneObject(panel->m_pImage));
    if (id == kPictureMirrorH) MirrorObjectHorizontally(panel->m_pImage, nullptr);
    else MirrorObjectVertically(panel->m_pImage, nullptr);
    panel->m_pView->Editing().ApplyToSelection(before.get(), 1);
}

void CMainFrame::OnUpdatePictureBar(CCmdUI* pCmdUI) {
    auto* panel = KindPanel<CImageBarPanel>(*this, kTypeImage);
    if (!panel) return;
    // An m_bEnable other than 1 keeps the whole bar off, even with a view and a design present.
    pCmdUI->Enable(GetActiveMDIView() != nullptr && panel->m_pView && panel->m_bEnable == 1);
}

// ---------------------------------------------------------------- routing

// The bars' controls are no commands of the program's table: they are
// routed here by their ids, after the design window had its turn.
BOOL CMainFrame::RouteBarCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    struct Row {
        // Both ends belong to the range; a single control has the same number twice.
        UINT first, last;
        // Null for controls that are only enabled and disabled here. An update handler is given in
        // every row, and the loop calls it without a test.
        void (CMainFrame::*command)(UINT);
        void (CMainFrame::*update)(CCmdUI*);
    };
    // The ranges do not overlap, so the order of the rows has no effect. A new row must keep to
    // that, since the first match decides and ends the search.
    static const Row kRows[] = {
        {2974, 2974, nullptr, &CMainFrame::OnUpdateZoomBar},
        {2975, 2982, &CMainFrame::OnZoomBarCommand, &CMainFrame::OnUpdateZoomBar},
        {2984, 2986, &CMainFrame::OnZoomToolMode, &CMainFrame::OnUpdateZoomBar},
        {2007, 2008, &CMainFrame::OnPageOrientation, &CMainFrame::OnUpdatePageBar},
        {2009, 2011, &CMainFrame::OnPageSnap, &CMainFrame::OnUpdatePageBar},
        {2012, 2012, &CMainFrame::OnPageBorder, &CMainFrame::OnUpdatePageBar},
        {2013, 2013, &CMainFrame::OnPageShadow, &CMainFrame::OnUpdatePageBar},
        {2014, 2014, nullptr, &CMainFrame::OnUpdatePageBar},
        {2023, 2023, nullptr, &CMainFrame::OnUpdatePageBar},
        {2024, 2024, &CMainFrame::OnPageBackground, &CMainFrame::OnUpdatePageBar},
        {2025, 2026, nullptr, &CMainFrame::OnUpdatePageBar},
        {3444, 3444, nullptr, &CMainFrame::OnUpdatePageBar},
        {3446, 3446, nullptr, &CMainFrame::OnUpdatePageBar},
        {3449, 3449, nullptr, &CMainFrame::OnUpdatePageBar},
        {3451, 3451, nullptr, &CMainFrame::OnUpdatePageBar},
        {2162, 2164, &CMainFrame::OnGeneralGroup, &CMainFrame::OnUpdateGeneralBar},
        {2169, 2171, nullptr, &CMainFrame::OnUpdateGeneralBar},
        {2175, 2175, nullptr, &CMainFrame::OnUpdateGeneralBar},
        {2177, 2177, nullptr, &CMainFrame::OnUpdateGeneralBar},
        {2179, 2180, nullptr, &CMainFrame::OnUpdateGeneralBar},
        {2184, 2184, nullptr, &CMainFrame::OnUpdateGeneralBar},
        {2186, 2187, &CMainFrame::OnGeneralMirror, &CMainFrame::OnUpdateGeneralBar},
        {4298, 4298, nullptr, &CMainFrame::OnUpdateMachineBar},
        {4300, 4300, nullptr, &CMainFrame::OnUpdateMachineBar},
        {4302, 4302, nullptr, &CMainFrame::OnUpdateMachineBar},
        {3004, 3005, nullptr, &CMainFrame::OnUpdateTextBar},
        {3008, 3009, nullptr, &CMainFrame::OnUpdateTextBar},
        {3012, 3013, nullptr, &CMainFrame::OnUpdateTextBar},
        {3017, 3017, nullptr, &CMainFrame::OnUpdateTextBar},
        {3018, 3019, &CMainFrame::OnTextBarCommand, &CMainFrame::OnUpdateTextBar},
        {3020, 3021, nullptr, &CMainFrame::OnUpdateTextBar},
        {3022, 3023, &CMainFrame::OnTextBarCommand, &CMainFrame::OnUpdateTextBar},
        {3026, 3027, &CMainFrame::OnTextBarCommand, &CMainFrame::OnUpdateTextBar},
        {3070, 3071, nullptr, &CMainFrame::OnUpdatePictureBar},
        {3073, 3074, nullptr, &CMainFrame::OnUpdatePictureBar},
        {3077, 3078, nullptr, &CMainFrame::OnUpdatePictureBar},
        {3081, 3081, nullptr, &CMainFrame::OnUpdatePictureBar},
        {3082, 3083, &CMainFrame::OnPictureBarCommand, &CMainFrame::OnUpdatePictureBar},
        {3085, 3087, &CMainFrame::OnPictureBarCommand, &CMainFrame::OnUpdatePictureBar},
    };
    for (const Row& row : kRows) {
        if (nID < row.first || nID > row.last) continue;
        if (nCode == CN_UPDATE_COMMAND_UI) {
            // The update handlers use their argument unchecked, so a request without one is turned
            // away here.
            if (!pExtra) return FALSE;
            (this->*row.update)(static_cast<CCmdUI*>(pExtra));
            return TRUE;
        }
        // A control without a command handler answers FALSE, as an unknown id does, and the caller
        // can offer the command elsewhere.
        if (nCode != CN_COMMAND || !row.command) return FALSE;
        // With handler info given, the caller only wants to know whether the command would be
        // handled: the answer is TRUE and nothing is carried out.
        if (!pHandlerInfo) (this->*row.command)(nID);
        return TRUE;
    }
    return FALSE;
}
