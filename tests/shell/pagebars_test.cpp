// The page, zoom, text and tape panels of the property bar and the main
// frame's buttons of the zoom, page, general and text bars, in a main frame
// with a design window: what typing into the bar, choosing from its lists
// and clicking its buttons does to the design, its undo list and the
// enabling of the bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "shell/childframe.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/tape.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/ui/texttestsupport.h"
#include "ui/controls/editex.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/tapebarpanel.h"
#include "ui/bars/textpanel.h"
#include "ui/sheets/textsheet.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace test_file_shell_pagebars_test {

namespace {

using namespace mainframetest;

class UnitScope {
public:
    explicit UnitScope(int unit) : m_old(g_nDisplayUnit) { g_nDisplayUnit = unit; }
    ~UnitScope() { g_nDisplayUnit = m_old; }
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;

private:
    int m_old;
};

class PageBars : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        oldBoxDriver = stitchora::win::SetTestDriver(&boxes);
        doc = NewDesign();
        ASSERT_NE(nullptr, doc);
        view = doc->GetFirstDrawingView();
        ASSERT_NE(nullptr, view);
        layer = static_cast<CLayer*>(doc->m_layers.GetAt(doc->m_posCurrentLayer));
        ASSERT_NE(nullptr, layer);
        // The bar shows lengths in millimetres.
        g_nDisplayUnit = kUnitMM;
    }
    void TearDown() override {
        stitchora::win::SetTestDriver(oldBoxDriver);
        MainFrameTest::TearDown();
    }
    CPropertyBar* Bar() { return frame->GetPropertyBar(); }
    template <class T>
    T* Add(T* obj) {
        layer->AddObject(obj);
        doc->RecalcExtent(nullptr, 1, 0);
        return obj;
    }
    // The pick tool's choice of one object: the bar shows its panel.
    void Pick(CObject* obj) {
        const ObjectPos pos = doc->FindObjectPos(obj);
        view->Selection().ClearSelection(1);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
        view->Status().UpdatePropertyBar();
    }
    // A tape of one stitch from a to b in the design, chosen with the pick
    // tool.
    CTape* AddPickedTape(POINT a, POINT b) {
        auto* tape = new CTape;
        auto* block = new CNeedleStitch(0);
        for (POINT p : {a, b}) {
            NeedlePoint n;
            n.x = p.x;
            n.y = p.y;
            block->Points().AddTail(n);
        }
        tape->m_stitch.Blocks().AddTail(block);
        tape->UpdateBounds(1);
        Add(tape);
        Pick(tape);
        return tape;
    }
    // A control of the bar and the notifications a person's typing and
    // leaving send from it.
    CWnd* Control(UINT id) { return Bar()->GetDlgItem(static_cast<int>(id)); }
    void Notify(UINT id, UINT code) {
        CWnd* c = Control(id);
        ASSERT_NE(nullptr, c) << id;
        Bar()->SendMessage(WM_COMMAND, static_cast<WPARAM>((code << 16) | id), reinterpret_cast<LPARAM>(c->GetSafeHwnd()));
    }
    void Type(UINT id, const char* text, bool leave = true) {
        CWnd* c = Control(id);
        ASSERT_NE(nullptr, c) << id;
        c->SetWindowText(text);
        if (leave) Notify(id, EN_KILLFOCUS);
    }
    // Text typed into a list box's field, then the box left.
    void TypeInBox(UINT id, const char* text, bool leave = true) {
        CWnd* c = Control(id);
        ASSERT_NE(nullptr, c) << id;
        c->SetWindowText(text);
        Notify(id, CBN_EDITCHANGE);
        if (leave) Notify(id, CBN_KILLFOCUS);
    }
    void Choose(UINT id, int index) {
        auto* combo = dynamic_cast<CComboBox*>(Control(id));
        ASSERT_NE(nullptr, combo) << id;
        combo->SetCurSel(index);
        Notify(id, CBN_SELCHANGE);
    }
    // A click of a bar button: the bar sends its command to the frame.
    void Click(UINT id) {
        frame->SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(Bar()->GetSafeHwnd()));
    }
    bool Enabled(UINT id, int* check = nullptr) {
        CTestCmdUI state;
        state.m_nID = id;
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (check) *check = state.m_nCheck;
        return state.m_bEnabled;
    }
    double Value(UINT id) { return ReadNumberText(Control(id)->GetWindowText().c_str()); }
    std::string LastStepName() const {
        if (view->Editing().m_nUndoDone < 1) return "";
        const auto* r = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)));
        return static_cast<const char*>(r->m_strName);
    }
    double ZoomPercent() const { return doc->m_dZoom / ZoomToUnitScale(g_dScreenMMPerPixel) * 100; }

    testsupport::DialogDriver boxes;
    stitchora::win::TestDriver* oldBoxDriver = nullptr;
    CDrawingDoc* doc = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
    UnitScope unit{kUnitMM};
};

// ---- page and zoom ----

TEST_F(PageBars, PageTypeUnitAndSizeReachTheDocument) {
    frame->PreparePropertyBarGroup(CPropertyBar::kGroupPage, -1, 1);
    Bar()->ShowPagePanel(doc, view);
    ASSERT_NE(nullptr, Bar()->GetGroupPanel(CPropertyBar::kGroupPage));
    const double savedNudge = m_dSmallMoveDeltax;
    m_dSmallMoveDeltax = 2.54;

    Choose(CPageBarPanel::kUnitCombo, kUnitCM);
    // The rulers count in the page's unit.
    auto* child = DYNAMIC_DOWNCAST(CChildFrame, view->GetParentFrame());
    ASSERT_NE(nullptr, child);
    int rulerH = -1, rulerV = -1;
    child->GetRulerUnits(rulerH, rulerV);
    EXPECT_EQ(kUnitCM, rulerH);
    EXPECT_EQ(kUnitCM, rulerV);
    Choose(CPageBarPanel::kTypeCombo, 1);
    EXPECT_NEAR(121.92, doc->m_header.m_page.width, 1e-9);
    EXPECT_NEAR(91.44, doc->m_header.m_page.height, 1e-9);
    EXPECT_EQ(1, doc->m_header.m_page.preset);
    EXPECT_NEAR(121.92, Value(CPageBarPanel::kWidth), 1e-9);
    // The same type again changes nothing.
    doc->m_header.m_page.width = 100;
    Choose(CPageBarPanel::kTypeCombo, 1);
    EXPECT_EQ(100, doc->m_header.m_page.width);
    doc->m_header.m_page.width = 121.92;

    // cm → inch: the shown lengths are divided; the stored nudge stays mm.
    Choose(CPageBarPanel::kUnitCombo, kUnitMM);
    const double shownNudge = Value(CPageBarPanel::kNudgeX);
    EXPECT_NEAR(2.54, shownNudge, 1e-9);
    Choose(CPageBarPanel::kUnitCombo, kUnitInch);
    EXPECT_NEAR(0.1, Value(CPageBarPanel::kNudgeX), 1e-9);
    EXPECT_NEAR(1219.2 / 25.4, Value(CPageBarPanel::kWidth), 1e-6);
    EXPECT_EQ(kUnitInch, doc->m_header.m_page.unit);
    child->GetRulerUnits(rulerH, rulerV);
    EXPECT_EQ(kUnitInch, rulerH);
    EXPECT_EQ(kUnitInch, rulerV);
    EXPECT_DOUBLE_EQ(2.54, m_dSmallMoveDeltax);

    // A digit typed makes the page custom and resizes it at once; an
    // emptied width leaves it.
    Type(CPageBarPanel::kWidth, "30", false);
    Notify(CPageBarPanel::kWidth, EN_CHANGE);
    EXPECT_EQ(6, doc->m_header.m_page.preset);
    EXPECT_EQ(6, dynamic_cast<CComboBox*>(Control(CPageBarPanel::kTypeCombo))->GetCurSel());
    EXPECT_DOUBLE_EQ(30, doc->m_header.m_page.width);
    Type(CPageBarPanel::kWidth, "", false);
    Notify(CPageBarPanel::kWidth, EN_CHANGE);
    Notify(CPageBarPanel::kWidth, EN_KILLFOCUS);
    EXPECT_DOUBLE_EQ(30, doc->m_header.m_page.width);
    EXPECT_GT(doc->GetMaxZoom(), 0);
    EXPECT_NEAR(30, Value(CPageBarPanel::kWidth), 1e-9);

    // A nudge typed in inches is kept in millimetres.
    Type(CPageBarPanel::kNudgeX, "1");
    EXPECT_NEAR(25.4, m_dSmallMoveDeltax, 1e-9);
    m_dSmallMoveDeltax = savedNudge;
}

TEST_F(PageBars, TypedAndChosenZoomsReachTheView) {
    frame->PreparePropertyBarGroup(CPropertyBar::kGroupZoom, -1, 1);
    Bar()->ShowZoomPanel(view);
    ASSERT_NE(nullptr, Bar()->GetGroupPanel(CPropertyBar::kGroupZoom));
    const UINT combo = CZoomBarPanel::kZoomCombo;

    TypeInBox(combo, "150");
    EXPECT_NEAR(150, ZoomPercent(), 1e-6);
    TypeInBox(combo, "12.5");
    EXPECT_NEAR(12.5, ZoomPercent(), 1e-6);
    Choose(combo, 8);  // "100%": the view's own command
    EXPECT_NEAR(100, ZoomPercent(), 1e-6);
    EXPECT_TRUE(boxes.boxes.empty());
    // The zoom shown again is selected whole, so that typing replaces it.
    auto* box = dynamic_cast<CComboBox*>(Control(combo));
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(CString("100%"), box->GetWindowText());
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, 4)), box->GetEditSel());

    // With a smallest zoom of 2 %, "1" on the way to "15" is no error.
    doc->m_dMinZoom = 0.02 * ZoomToUnitScale(g_dScreenMMPerPixel);
    TypeInBox(combo, "1", false);
    TypeInBox(combo, "15");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_NEAR(15, ZoomPercent(), 1e-6);
    // Left below the smallest zoom, it is refused.
    TypeInBox(combo, "1");
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_NEAR(15, ZoomPercent(), 1e-6);

    // At the largest zoom the keystroke is refused at once and the box
    // keeps the focus.
    const double top = doc->GetMaxZoom() / ZoomToUnitScale(g_dScreenMMPerPixel) * 100;
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(top)));
    TypeInBox(combo, text, false);
    ASSERT_EQ(2u, boxes.boxes.size());
    EXPECT_EQ(0u, boxes.boxes[1].find("输入缩放倍率无效,正确范围：")) << boxes.boxes[1];
    EXPECT_EQ(Control(combo), boxes.focusDuringBox[1] ? Control(combo) : nullptr);
    Notify(combo, CBN_KILLFOCUS);
    EXPECT_NEAR(15, ZoomPercent(), 1e-6);
}

// ---- text and tape ----

TEST_F(PageBars, TextPanelScalesOneAxisAndRefusesSizesPastTheList) {
    CText* text = Add(texttest::MakeText("AB").release());
    Pick(text);
    ASSERT_NE(nullptr, Bar()->GetTextPanel());
    const RECT before = text->m_header.bounds;
    const int width = before.right - before.left, height = before.bottom - before.top;
    char typed[32];
    std::snprintf(typed, sizeof typed, "%.2f", width * 2 / 100.0);
    Type(CTextBarPanel::kWidth, typed);
    text = dynamic_cast<CText*>(layer->m_objects.GetHead());
    ASSERT_NE(nullptr, text);
    EXPECT_NEAR(2.0 * width, text->m_header.bounds.right - text->m_header.bounds.left, 2);
    EXPECT_NEAR(height, text->m_header.bounds.bottom - text->m_header.bounds.top, 2);
    EXPECT_EQ("通用变换", LastStepName());
    const int steps = view->Editing().m_nUndoDone;
    // The height typed as shown changes nothing.
    Type(CTextBarPanel::kHeight, Control(CTextBarPanel::kHeight)->GetWindowText().c_str());
    EXPECT_EQ(steps, view->Editing().m_nUndoDone);

    TypeInBox(CTextBarPanel::kSize, "999");
    text = dynamic_cast<CText*>(layer->m_objects.GetHead());
    EXPECT_DOUBLE_EQ(999, text->GetChar(0, 0)->m_font.size);
    EXPECT_EQ(0u, LastStepName().find("修改参数")) << LastStepName();
    TypeInBox(CTextBarPanel::kSize, "1000", false);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(0u, boxes.boxes[0].find("输入字号值无效,正确范围：1 ~ 999")) << boxes.boxes[0];

    // The frame's mirror is one parameter step of the text.
    Click(CTextBarPanel::kMirrorH);
    EXPECT_EQ(0u, LastStepName().find("修改参数")) << LastStepName();
    EXPECT_EQ(steps + 2, view->Editing().m_nUndoDone);
}

TEST_F(PageBars, TextEmptiedByItsSheetLeavesTheDesign) {
    CText* text = Add(texttest::MakeText("AB").release());
    Pick(text);
    boxes.scripts.push_back([](CWnd* w) {
        auto* sheet = static_cast<CTextSheet*>(w);
        sheet->SetActivePage(&sheet->m_editPage);
        sheet->m_editPage.GetDlgItem(CTextEditPage::kString)->SetWindowText("");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(Enabled(CTextBarPanel::kOther));
    Click(CTextBarPanel::kOther);
    EXPECT_EQ(0, layer->m_objects.GetCount());
}

TEST_F(PageBars, TapeEditsScaleAndTurnAboutTheirPoints) {
    AddPickedTape({1000, 2000}, {11000, 7000});
    auto* panel = dynamic_cast<CTapeBarPanel*>(Bar()->GetKindPanel(CTape::kTypeCode));
    ASSERT_NE(nullptr, panel);
    auto current = [&] { return dynamic_cast<CTape*>(layer->m_objects.GetHead()); };

    // Stepping the width percentage shows the width it will give.
    panel->m_spinScaleX.m_bPressed = 1;
    for (double p : {105.0, 110.0}) {
        Type(CTapeBarPanel::kScaleX, p == 105.0 ? "105" : "110", false);
        EXPECT_NEAR(100.0 * p / 100.0, Value(CTapeBarPanel::kWidth), 1e-9) << p;
    }
    const double centreX = current()->m_header.centreX;
    Notify(CTapeBarPanel::kScaleX, EN_KILLFOCUS);
    EXPECT_NEAR(11000, current()->m_header.bounds.right - current()->m_header.bounds.left, 1);
    EXPECT_NEAR(centreX, current()->m_header.centreX, 1);
    EXPECT_EQ(100, Value(CTapeBarPanel::kScaleX));
    EXPECT_EQ(0, panel->m_spinScaleX.m_bPressed);
    EXPECT_EQ("通用变换", LastStepName());

    // A turn of 30 goes about the handle point; the edit shows 0.
    const POINT handle{current()->m_header.refX, current()->m_header.refY};
    const int steps = view->Editing().m_nUndoDone;
    Type(CTapeBarPanel::kAngle, "30");
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_EQ(0, Value(CTapeBarPanel::kAngle));
    EXPECT_EQ(handle.x, current()->m_header.refX);
    EXPECT_EQ(handle.y, current()->m_header.refY);

    // An emptied centre changes nothing and shows the centre again.
    const double x = current()->m_header.centreX;
    Type(CTapeBarPanel::kCentreX, "");
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    EXPECT_NEAR(DesignToDisplayUnits(x, true), Value(CTapeBarPanel::kCentreX), 1e-9);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PageBars, TapeNarrowerThanAUnitKeepsItsWidth) {
    AddPickedTape({1000, 2000}, {1000, 7000});
    const int steps = view->Editing().m_nUndoDone;
    Type(CTapeBarPanel::kWidth, "20");
    EXPECT_EQ(steps, view->Editing().m_nUndoDone);
    auto* now = dynamic_cast<CTape*>(layer->m_objects.GetHead());
    ASSERT_NE(nullptr, now);
    EXPECT_EQ(0, now->m_header.bounds.right - now->m_header.bounds.left);
}

// ---- the frame's buttons and enabling ----

TEST_F(PageBars, PageButtonsFollowTheDesignAndItsWindows) {
    frame->PreparePropertyBarGroup(CPropertyBar::kGroupPage, -1, 1);
    Bar()->ShowPagePanel(doc, view);
    doc->m_header.m_window.border = 0;
    int check = -1;
    EXPECT_TRUE(Enabled(2012, &check));
    EXPECT_EQ(0, check);
    EXPECT_FALSE(Enabled(2013));
    Click(2012);
    EXPECT_EQ(1, doc->m_header.m_window.border);
    EXPECT_TRUE(Enabled(2013));
    Click(2012);
    EXPECT_EQ(0, doc->m_header.m_window.border);
    EXPECT_FALSE(Enabled(2013));

    // Grid locking switches every window of the design.
    CDocTemplate* tmpl = doc->GetDocTemplate();
    ASSERT_NE(nullptr, tmpl);
    CFrameWnd* second = tmpl->CreateNewFrame(doc, nullptr);
    ASSERT_NE(nullptr, second);
    tmpl->InitialUpdateFrame(second, doc, TRUE);
    std::vector<CDrawingView*> views;
    for (CView* v : doc->Views())
        if (auto* d = dynamic_cast<CDrawingView*>(v)) views.push_back(d);
    ASSERT_EQ(2u, views.size());
    for (CDrawingView* v : views) v->m_bGridSnap = 0;
    Bar()->ShowPagePanel(doc, views[1]);
    Click(2009);
    for (CDrawingView* v : views) EXPECT_EQ(1, v->m_bGridSnap);
}

TEST_F(PageBars, GroupButtonsAndNoWindowDisabling) {
    auto* a = new CEllipse;
    a->SetBoundingRect(1000, 1000, 3000, 2000, FALSE);
    auto* b = new CEllipse;
    b->SetBoundingRect(4000, 1000, 6000, 2000, FALSE);
    Add(a);
    Add(b);
    view->Selection().ClearSelection(1);
    for (CObject* obj : {static_cast<CObject*>(a), static_cast<CObject*>(b)}) {
        const ObjectPos pos = doc->FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, obj == a ? 0 : 3);
    }
    view->Status().UpdatePropertyBar();
    ASSERT_NE(nullptr, Bar()->GetGroupPanel(CPropertyBar::kGroupGeneral));
    EXPECT_TRUE(Enabled(2162));
    EXPECT_FALSE(Enabled(2163));
    EXPECT_FALSE(Enabled(2164));
    Click(2162);
    ASSERT_EQ(1, layer->m_objects.GetCount());
    view->Status().UpdatePropertyBar();
    EXPECT_FALSE(Enabled(2162));
    EXPECT_TRUE(Enabled(2163));
    EXPECT_TRUE(Enabled(2164));

    // With every design closed no zoom, page or general button works.
    winApp.CloseAllDocuments(TRUE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(nullptr, frame->GetActiveMDIView());
    Bar()->ShowGeneralPanel(nullptr, RECT{0, 0, 100, 100}, 1, 1, 1);
    for (UINT id : {2162u, 2163u, 2164u, 2169u, 2170u, 2186u}) EXPECT_FALSE(Enabled(id)) << id;
    Bar()->ShowPagePanel(nullptr, nullptr);
    for (UINT id : {2007u, 2009u, 2012u, 2014u, 2024u, 2025u, 3444u}) EXPECT_FALSE(Enabled(id)) << id;
    Bar()->ShowZoomPanel(nullptr);
    for (UINT id : {2974u, 2975u, 2978u, 2982u, 2984u}) EXPECT_FALSE(Enabled(id)) << id;
    doc = nullptr;
}

TEST_F(PageBars, ThreadPensAreRebuiltOnceTheFrameIsStarted) {
    COLORREF table[CMainFrame::kThreadColours];
    for (int i = 0; i < CMainFrame::kThreadColours; ++i) table[i] = RGB(i, 2 * i, 255 - i);
    const int started = frame->m_bSettingsLoaded;
    frame->m_bSettingsLoaded = 0;
    EXPECT_EQ(0, frame->RebuildThreadPens(table, 0));
    frame->m_bSettingsLoaded = started;
    EXPECT_EQ(0, frame->RebuildThreadPens(nullptr, 0));
    ASSERT_EQ(1, frame->RebuildThreadPens(table, 0));
    LOGPEN pen{};
    ASSERT_NE(0, frame->GetThreadPen(99)->GetLogPen(&pen));
    EXPECT_EQ(table[99], pen.lopnColor);
    // From the document: the active design's colours.
    frame->SetToolWindowView(view);
    ASSERT_EQ(1, frame->RebuildThreadPens(nullptr, 1));
    ASSERT_NE(0, frame->GetThreadPen(5)->GetLogPen(&pen));
    EXPECT_EQ(doc->m_threadColors[5], pen.lopnColor);
}

}  // namespace

}  // namespace test_file_shell_pagebars_test
