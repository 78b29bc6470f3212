/*
 * Runs one design window: its title, its two rulers and the commands that act on its view or on
 * the arrangement of all design windows. Commands arrive through the message map, look up the
 * active drawing view and do nothing without one. Ruler settings go to one or both rulers through
 * ForRulers. Changes of zoom or layer end in OnUpdateFrameTitle, which also refreshes the main
 * frame's title, the zoom panel and the text caret, so it is the common last step.
 */
#include "view/viewguides.h"
#include "shell/childframe.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undoscope.h"
#include "foundation/commandid.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/win/mdiarrange.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"
#include "view/viewport.h"

#include <vector>

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

namespace {
constexpr int kNewLayerStep = 1000;
}  // namespace

// The range entries pass the command id to one handler, which tells the commands apart itself.
// They depend on the ids between the two ends belonging to the same family.
BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_COMMAND(CommandId::ViewRulers, &CChildFrame::OnRulers)
ON_UPDATE_COMMAND_UI(CommandId::ViewRulers, &CChildFrame::OnUpdateRulers)
ON_COMMAND_RANGE(CommandId::EditGroup, CommandId::EditUngroupAll, &CChildFrame::OnGroupCommand)
ON_UPDATE_COMMAND_UI_RANGE(CommandId::EditGroup, CommandId::EditUngroupAll, &CChildFrame::OnUpdateGroupCommand)
ON_COMMAND(CommandId::LayoutNewLayer, &CChildFrame::OnNewLayer)
ON_COMMAND_RANGE(CommandId::WindowArrangeIcons, CommandId::WindowTile, &CChildFrame::OnWindowArrangement)
END_MESSAGE_MAP()

namespace {
constexpr double kRulerScale = 1.0;
// Below this ratio the zoom shows one decimal.
constexpr double kSmallZoomRatio = 0.01;
constexpr double kPercent = 100.0;
constexpr int kShowMaximized = 3;
}  // namespace

CString FormatZoomPercent(double ratio) {
    CString text;
    // A ratio of 0.005 gives "0.5", 0.01 gives "1" and 1.25 gives "125". Just under the limit,
    // 0.00999 rounds to "1.0".
    if (ratio < kSmallZoomRatio)
        text.Format("%3.1f", kPercent * ratio);
    else
        text.Format("%d", RoundToNearest(kPercent * ratio));
    return text;
}

// For "rose", 1.25, "Layer 1" and a modified design the result is "rose - 125%,Layer 1 *". A null
// layerName drops the comma too, while an empty one leaves it.
CString BuildDesignWindowTitle(const char* docTitle, double ratio, const char* layerName, bool modified) {
    CString title = CString(docTitle) + " - " + FormatZoomPercent(ratio) + "%";
    if (layerName) title += CString(",") + layerName;
    if (modified) title += " *";
    return title;
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CWnd* main = AfxGetMainWnd();
    auto* doc = dynamic_cast<CDrawingDoc*>(GetActiveDocument());
    // While the window is being built or taken down one of these can be missing; the title then
    // stays as it is.
    if (!main || !doc || !GetActiveView()) return;
    // The stored zoom is divided by the screen's own scale, so a zoom equal to that scale reads as
    // 100%.
    double ratio = doc->m_dZoom;
    SafeDivide(ratio, ZoomToUnitScale(g_dScreenMMPerPixel));
    const CLayer* layer = doc->GetCurrentLayer();
    const CString layerName = layer ? layer->GetDisplayName() : CString();
    SetWindowText(BuildDesignWindowTitle(doc->GetTitle(), ratio, layer ? layerName.c_str() : nullptr,
                                         doc->IsModified()));
    if (auto* frame = dynamic_cast<CFrameWnd*>(main)) frame->OnUpdateFrameTitle(bAddToTitle);
    auto* drawingView = dynamic_cast<CDrawingView*>(GetActiveView());
    if (CMainFrame* mainFrame = GetMainFrame(); mainFrame && drawingView) {
        CPropertyBar* bar = mainFrame->GetPropertyBar();
        if (bar && bar->HasZoomPanel()) bar->ShowZoomPanel(drawingView);
    }
    // The text caret's size follows the zoom: place it again.
    if (drawingView && drawingView->Tools().TextTool().Input().caretShown) {
        drawingView->Input().DestroyTextCaret();
        drawingView->Input().PlaceTextCaret(drawingView->Tools().TextTool().Input().caret);
    }
}

void CChildFrame::ActivateFrame(int nCmdShow) {
    // The default -1 passes unchanged; SW_SHOWNORMAL (1) becomes 1 | 3 = 3, which shows the window
    // maximised.
    CMDIChildWnd::ActivateFrame(nCmdShow == -1 ? nCmdShow : (nCmdShow | kShowMaximized));
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::OnDestroy() {
    // The view is looked up before the base class runs, because the checks below still need its
    // address once the teardown has begun.
    auto* view = dynamic_cast<CDrawingView*>(GetActiveView());
    CMDIChildWnd::OnDestroy();
    CMainFrame* main = GetMainFrame();
    if (!main || !view) return;
    // The main frame's pointer is cleared before the tool windows update, so that they no longer
    // find the departing view there.
    if (main->m_pToolWindowView == view) {
        main->m_pToolWindowView = nullptr;
        main->UpdateToolWindows(CMainFrame::kToolViewGone);
    }
    main->ForgetTrackingView(view);
    // The panes of the design go with its window; the next design window
    // to come to the front shows its own.
    CDrawingView* shown = main->GetActiveDrawingView();
    // The departing view can still be reported as the active one, so that case counts as no design
    // in front.
    if (!shown || shown == view) {
        main->SetStitchText("");
        main->SetObjectTexts("", "");
        main->SetDocumentText("");
        // The bar's panel showed the design that goes and would keep its
        // view: the page bar of no design stands there until another
        // design comes forward.
        main->PreparePropertyBarGroup(CPropertyBar::kGroupPage, -1, 1);
        if (CPropertyBar* bar = main->GetPropertyBar()) bar->ShowPagePanel(nullptr, nullptr);
    }
}

void CChildFrame::OnRulers() {
    // Each ruler flips from its own state, not from a common one.
    for (CRulerBar* ruler : {&m_wndHRuler, &m_wndVRuler})
        if (ruler->GetSafeHwnd()) ShowControlBar(ruler, !ruler->IsWindowVisible(), FALSE);
}

void CChildFrame::OnUpdateRulers(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsRulerShown()); }

// The selector works by exclusion: 0 leaves out the vertical ruler, 1 the horizontal one, and -1
// neither.
template <class F>
void CChildFrame::ForRulers(int selector, F f) {
    if (selector != kVerticalRuler) f(m_wndHRuler);
    if (selector != kHorizontalRuler) f(m_wndVRuler);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
    for (CRulerBar* ruler : {&m_wndVRuler, &m_wndHRuler}) {
        // Owner, orientation and scale are set before Create. If a ruler cannot be made, the -1
        // returned makes the creation of the whole window fail.
        ruler->SetOwnerFrame(this);
        ruler->SetVertical(ruler == &m_wndVRuler);
        ruler->SetScale(kRulerScale);
        if (!ruler->Create()) return -1;
    }
    ShowControlBar(&m_wndVRuler, TRUE, FALSE);
    ShowControlBar(&m_wndHRuler, TRUE, FALSE);
    return 0;
}

void CChildFrame::RedrawRulers(int selector) {
    ForRulers(selector, [](CRulerBar& r) {
        // A ruler without a window is skipped; the others are repainted at once rather than with
        // the next paint message.
        if (!r.GetSafeHwnd()) return;
        r.Invalidate(FALSE);
        r.UpdateWindow();
    });
}

void CChildFrame::TrackRulerMouse(int x, int y) {
    CWnd* top = AfxGetMainWnd() ? AfxGetMainWnd() : this;
    CRect rc;
    top->GetClientRect(&rc);
    // PtInRect leaves out the right and bottom edges: in a client 800 wide, x = 799 is tracked and
    // 800 is not.
    if (x < 0 || y < 0 || !rc.PtInRect(CPoint(x, y))) return;
    ForRulers(kBothRulers, [x, y](CRulerBar& r) { r.TrackMouse(x, y); });
}

void CChildFrame::SetHRulerScroll(int pos, int update) { m_wndHRuler.SetScrollPos(pos, update); }
void CChildFrame::SetVRulerScroll(int pos, int update) { m_wndVRuler.SetScrollPos(pos, update); }

void CChildFrame::SetRulerOrigins(int x, int y) {
    SetHRulerOrigin(x);
    SetVRulerOrigin(y);
}

void CChildFrame::SetHRulerOrigin(int x) { m_wndHRuler.SetOriginX(x); }
void CChildFrame::SetVRulerOrigin(int y) { m_wndVRuler.SetOriginY(y); }

void CChildFrame::SetRulerZoom(double zoom) {
    ForRulers(kBothRulers, [zoom](CRulerBar& r) { r.SetZoom(zoom); });
    // The title reads the zoom from the document, not from this argument, so m_dZoom must hold the
    // new value before this call.
    OnUpdateFrameTitle(TRUE);
}

void CChildFrame::SetRulerUnit(int kind, int selector) {
    const bool asIs = kind == kUnitTenthMM || kind == kUnitCM || kind == kUnitM || kind == kUnitInch;
    const int unit = asIs ? kind : kUnitMM;
    ForRulers(selector, [unit](CRulerBar& r) { r.SetUnit(unit); });
}

int CChildFrame::GetRulerUnits(int& h, int& v) const {
    h = m_wndHRuler.GetUnit();
    v = m_wndVRuler.GetUnit();
    return v;
}

// The horizontal ruler alone decides the answer, and with it the check mark of the menu item.
BOOL CChildFrame::IsRulerShown() const { return m_wndHRuler.GetSafeHwnd() && m_wndHRuler.IsWindowVisible(); }

// ---- commands of the design window ----

namespace {

// Null when there is no active view or it is of another class; the command handlers test for that.
CDrawingView* DrawingViewOf(CFrameWnd& frame) { return dynamic_cast<CDrawingView*>(frame.GetActiveView()); }

}  // namespace

void CChildFrame::OnGroupCommand(UINT id) {
    CDrawingView* view = DrawingViewOf(*this);
    if (!view) return;
    // The last branch takes whatever id is left in the range, which is ungroup all.
    if (id == CommandNumber(CommandId::EditGroup)) view->Editing().GroupSelection();
    else if (id == CommandNumber(CommandId::EditUngroup)) view->Editing().UngroupSelection();
    else view->Editing().UngroupAll();
}

void CChildFrame::OnUpdateGroupCommand(CCmdUI* pCmdUI) {
    const CDrawingView* view = DrawingViewOf(*this);
    // Without a drawing view the command stays disabled.
    BOOL enable = FALSE;
    if (view && pCmdUI->m_nID == CommandNumber(CommandId::EditGroup)) enable = view->m_nSelCount >= 2;
    else if (view) enable = view->m_nSelCount > 0 && view->Selection().m_bSelHoldsGroup;
    pCmdUI->Enable(enable);
}

void CChildFrame::OnNewLayer() {
    CDrawingView* view = DrawingViewOf(*this);
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return;
    CLayer* layer = nullptr;
    {
        // The step keeps the default name of its kind.
        UndoStepScope step(*doc, kNewLayerStep, CommandNumber(CommandId::LayoutNewLayer), nullptr);
        layer = doc->AddNewLayer();
    }
    if (!layer) return;
    // The new layer is the last one and indices start at 0: with four layers after the addition it
    // is number 3.
    CViewGuides(*view).SetActiveLayer(static_cast<int>(doc->m_layers.GetCount()) - 1, 1);
    view->Status().UpdateLayerInfoPane();
    OnUpdateFrameTitle(TRUE);
}

void CChildFrame::OnWindowArrangement(UINT id) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame) return;
    // Arranging changes the sizes of the windows, not what they show: each
    // view keeps its zoom and the design point at its centre.
    struct KeptView {
        CDrawingView* view;
        double zoom, x, y;
    };
    std::vector<KeptView> kept;
    for (CMDIChildWnd* child : frame->GetChildFrames()) {
        auto* view = dynamic_cast<CDrawingView*>(child->GetActiveView());
        CDrawingDoc* doc = view && view->GetSafeHwnd() ? view->GetDrawingDoc() : nullptr;
        // Minimised windows are left out, since their client area gives no useful centre.
        if (!doc || child->IsIconic()) continue;
        CRect client;
        view->GetClientRect(&client);
        ViewMapping vm;
        view->Viewport().GetViewTransform(vm);
        KeptView k{view, doc->m_dZoom, 0.0, 0.0};
        // Halving as double keeps the half pixel: a width of 801 has its centre at 400.5. This
        // must happen before the arrangement below changes the sizes.
        MapClientToDocD(client.Width() / 2.0, client.Height() / 2.0, k.x, k.y, vm);
        kept.push_back(k);
    }
    if (id == CommandNumber(CommandId::WindowCascade)) frame->MDICascade();
    else if (id == CommandNumber(CommandId::WindowTile)) frame->MDITile();
    else MDIArrangeIcons(*frame);
    // Runs after the arrangement, when the views have their new sizes, and puts the kept point and
    // zoom back.
    for (const KeptView& k : kept) k.view->Viewport().ZoomPlacing(k.x, k.y, nullptr, k.zoom, 0);
}
