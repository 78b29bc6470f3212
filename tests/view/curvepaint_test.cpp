// The ellipse, the Bezier curve and the three-point arc in a real design
// window, offscreen: each is painted inside its bounds, and the ellipse
// follows a drag of the pick tool.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/spiral.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "tests/objects/classsamples.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_curvepaint_test {

namespace {

class CurvePaintTest : public testsupport::TemplateTest, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        savedHitMode = m_nHitObjectMode;
        m_nHitObjectMode = 0;  // objects are hit inside their rectangles
        OpenFrame();
        // One window pixel is one design unit.
        POINT o = {100, 80};
        view->Viewport().DeviceToDesign(o);
        origin = o;
    }
    void TearDown() override {
        CloseFrame();
        stitchora::win::ResetKeyTable();
        m_nHitObjectMode = savedHitMode;
        TemplateTest::TearDown();
    }
    QImage Paint() {
        view->Invalidate(FALSE);
        view->UpdateWindow();
        return view->ShownImage().copy();
    }
    // The window rectangle of an object's bounds.
    CRect WindowRect(const CObject* obj) {
        RECT r{};
        GetObjectRect(obj, r);
        POINT a = {r.left, r.top}, b = {r.right, r.bottom};
        view->Viewport().DesignToDevice(a);
        view->Viewport().DesignToDevice(b);
        CRect w(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        w.InflateRect(2, 2);
        return w;
    }
    void Mouse(UINT msg, POINT p, UINT flags) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(p.x, p.y)); }

    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    POINT origin = {0, 0};
    int savedHitMode = 0;
};

TEST_F(CurvePaintTest, EllipseBezierAndArcArePaintedAndTheEllipseFollowsADrag) {
    auto* ellipse = new CEllipse;
    ellipse->SetBoundingRect(origin.x, origin.y, origin.x + 200, origin.y + 100, FALSE);
    CSpiral spiral;
    spiral.SetBoundingRect(origin.x + 260, origin.y, origin.x + 400, origin.y + 140, FALSE);
    CTBezier* bezier = spiral.ToBezier();
    ASSERT_NE(bezier, nullptr);
    auto* arc = new CArc3;
    FillNodes(*arc, {{origin.x, origin.y + 300, 0}, {origin.x + 100, origin.y + 200, 2}, {origin.x + 200, origin.y + 300, 0}});
    arc->RebuildNodes();
    for (CObject* obj : {static_cast<CObject*>(ellipse), static_cast<CObject*>(bezier), static_cast<CObject*>(arc)}) {
        SetObjectColor(obj, RGB(0, 0, 0), 0);
        layer->AddObject(obj);
    }
    doc.RecalcExtent(nullptr, 1, 1);
    view->Viewport().OnZoomAllObjects();
    CObList kept;
    kept.AddTail(&layer->m_objects);
    layer->m_objects.RemoveAll();
    const QImage empty = Paint();
    layer->m_objects.AddTail(&kept);

    const QImage painted = Paint();
    struct Row {
        const char* name;
        CObject* obj;
    } rows[] = {{"ellipse", ellipse}, {"Bezier curve", bezier}, {"three-point arc", arc}};
    for (const Row& r : rows) EXPECT_GT(Differing(empty, painted, WindowRect(r.obj)), 20) << r.name;

    RECT before{};
    GetObjectRect(ellipse, before);
    POINT inside = {origin.x + 100, origin.y + 50};
    view->Viewport().DesignToDevice(inside);
    Mouse(WM_LBUTTONDOWN, inside, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, inside, 0);
    const POINT to = {inside.x + 60, inside.y + 25};
    Mouse(WM_LBUTTONDOWN, inside, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to, 0);
    // The drag in design units.
    POINT a = inside, b = to;
    view->Viewport().DeviceToDesign(a);
    view->Viewport().DeviceToDesign(b);
    const int dx = b.x - a.x, dy = b.y - a.y;
    ASSERT_NE(dx, 0);
    RECT after{};
    GetObjectRect(ellipse, after);
    const double slack = 1.0 + std::abs(dx) / 60.0;  // one window pixel
    EXPECT_NEAR(after.left - before.left, dx, slack);
    EXPECT_NEAR(after.top - before.top, dy, slack);
    EXPECT_NEAR(after.right - before.right, dx, slack);
    EXPECT_NEAR(after.bottom - before.bottom, dy, slack);
    // Painted where it went.
    const QImage moved = Paint();
    EXPECT_GT(Differing(empty, moved, WindowRect(ellipse)), 20);
}

// A straight three-point arc chain turned into an S-line and a wave line is
// painted as the bulging arcs, not as the straight chain it was entered as.
TEST_F(CurvePaintTest, SLineAndWaveArcsArePaintedAsTheirShapes) {
    CObList kept;
    std::vector<CArc3*> arcs;
    for (int mode : {CArc3::kModeSLine, CArc3::kModeWave}) {
        auto* arc = new CArc3;
        const int y = origin.y + (mode == CArc3::kModeSLine ? 1000 : 3000);
        FillNodes(*arc, {{origin.x, y, 0}, {origin.x + 2000, y, 2}, {origin.x + 4000, y, 0}});
        arc->m_nArcMode = mode;
        arc->m_params[mode - 1].length = 10.0;
        arc->m_params[mode - 1].heightRatio = 0.2;
        arc->RebuildNodes();
        SetObjectColor(arc, RGB(0, 0, 0), 0);
        layer->AddObject(arc);
        arcs.push_back(arc);
    }
    doc.RecalcExtent(nullptr, 1, 1);
    view->Viewport().OnZoomAllObjects();
    const QImage painted = Paint();
    EXPECT_TRUE(painted.save(testsupport::UiCheckFolder() + "/three-point-arc-shapes.png"));
    for (CArc3* arc : arcs) {
        // The bulges reach 200 units off the chain (the S-line to both sides).
        RECT r{};
        GetObjectRect(arc, r);
        EXPECT_GE(r.bottom - r.top, 190);
        kept.AddTail(layer->m_objects.RemoveHead());
    }
    const QImage empty = Paint();
    for (CArc3* arc : arcs) EXPECT_GT(Differing(empty, painted, WindowRect(arc)), 20);
    layer->m_objects.AddTail(&kept);
}

// One object of every class a design holds, side by side in the window:
// each shows its own pixels inside its box (the window with the object and
// without it differ there). The window is kept as a picture for a person to
// look at: scripts/uicheck runs this on a virtual X display and keeps it in
// build/debug/uicheck (or STITCHORA_UICHECK_DIR).
TEST_F(CurvePaintTest, EveryClassOfADesignIsShownOnTheScreen) {
    // The display colours the program starts with: a point shows as its
    // mark in the shape-handle colour, drawn against the window.
    ResetColorDefaults(0);
    RecreateDisplayPens(static_cast<COLORREF>(doc.m_header.m_window.color));
    std::vector<std::string> problems;
    std::vector<classsamples::Sample> samples = classsamples::Samples(problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    ASSERT_GT(samples.size(), 30u);
    std::vector<CObject*> placed;
    for (size_t i = 0; i < samples.size(); ++i) {
        CObject* obj = samples[i].obj.release();
        RECT r{};
        GetObjectRect(obj, r);
        const int col = static_cast<int>(i % 8), row = static_cast<int>(i / 8);
        OffsetObject(obj, origin.x + col * 4000 - r.left, origin.y + row * 3000 - r.top);
        SetObjectColor(obj, RGB(0, 0, 0), 0);
        layer->AddObject(obj);
        placed.push_back(obj);
    }
    doc.RecalcExtent(nullptr, 1, 1);
    view->Viewport().OnZoomAllObjects();
    const QImage painted = Paint();
    for (size_t i = 0; i < placed.size(); ++i) {
        // The same window without this object: the stitches of the others
        // join across its box, so only its own pixels tell it apart.
        POSITION at = layer->m_objects.Find(placed[i]);
        ASSERT_NE(at, nullptr);
        layer->m_objects.RemoveAt(at);
        const QImage without = Paint();
        layer->m_objects.AddTail(placed[i]);
        // A point has no extent of its own: it shows as its hollow mark,
        // the shape-handle size around it.
        CRect box = WindowRect(placed[i]);
        if (samples[i].type == ObjectType::Point) box.InflateRect(m_nShapeHandW2, m_nShapeHandW2);
        EXPECT_GT(Differing(without, painted, box), 0) << samples[i].name;
    }
    QDir().mkpath(testsupport::UiCheckFolder());
    EXPECT_TRUE(Paint().save(testsupport::UiCheckFolder() + "/every-object-class.png"));
    if (QWidget* top = main->ClientWidget() ? main->ClientWidget()->window() : nullptr) {
        EXPECT_TRUE(top->grab().save(testsupport::UiCheckFolder() + "/every-object-class-window.png"));
    }
}

}  // namespace

}  // namespace test_file_view_curvepaint_test
