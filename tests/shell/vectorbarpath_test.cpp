// The vector objects' panels along the whole path: objects of a design
// clicked with the pick tool in a design window of a real main frame, and
// a drawing tool chosen, show their panels on the property bar; and the
// look of those panels in a first-run frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/units.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/uicheck.h"
#include "tests/view/viewframe.h"
#include "ui/bars/curvebarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/vectorbarpanels.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>
#include <QWidget>

namespace test_file_shell_vectorbarpath_test {

namespace {

using guidetest::Outline;

// The display unit of a test, given back afterwards.
class UnitScope {
public:
    explicit UnitScope(int unit) : m_old(g_nDisplayUnit) { g_nDisplayUnit = unit; }
    ~UnitScope() { g_nDisplayUnit = m_old; }
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;

private:
    int m_old;
};

// Polygons and offset curves build their outlines in the work buffer.
class VectorBarPath : public WithWorkBuffer, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        WithWorkBuffer::SetUp();
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override {
        CloseFrame();
        WithWorkBuffer::TearDown();
    }

    // A pick-tool click on a point of the design.
    void ClickAt(POINT p) {
        view->Viewport().DesignToDevice(p);
        view->m_nTool = 1;
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
    }
    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    // How many panels the bar holds.
    int Panels() {
        int count = 0, rows = 0;
        const BarPanelSlot* slots = CPropertyBar::Slots(rows);
        for (int i = 0; i < rows; ++i)
            count += (slots[i].group ? Bar()->GetGroupPanel(slots[i].group) : Bar()->GetKindPanel(slots[i].kind)) ? 1 : 0;
        return count;
    }
    // A length of the design as the bar shows it in mm (unit 1) or cm (2).
    static CString Shown(double design, int unit) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", design / (unit == kUnitMM ? 100.0 : 1000.0));
        return CString(text);
    }
};

struct Clicked {
    CObject* object;
    POINT at;
    int kind;
    const char* title;
};

TEST_F(VectorBarPath, ClickedVectorObjectsShowTheirPanelsOneAtATime) {
    auto* curve = Add(Outline({{2000, 1000}, {5000, 1000}}, false, 0));
    auto* polyline = Add(Outline<CPolyLine>({{7000, 1000}, {10000, 1000}, {10000, 2000}}, false, 0));
    auto* ellipse = new CEllipse;
    ellipse->SetBoundingRect(12000, 1000, 16000, 3000, FALSE);
    Add(ellipse);
    auto* polygon = new CPolygon;
    polygon->m_nVertexCount = 4;
    polygon->FinishDrag(POINT{2000, 5000}, POINT{4000, 7000}, FALSE);
    Add(polygon);
    auto* arc = new CArc3;
    arc->m_nodes.AddTail(CurveNode(7000, 6000, 0, 0));
    arc->m_nodes.AddTail(CurveNode(8000, 5000, 2, 0));
    arc->m_nodes.AddTail(CurveNode(9000, 6000, 0, 0));
    arc->RecalcBoundsFromNodes(TRUE);
    Add(arc);
    auto* circle = Add(new CCircle(14000, 6000, 1000.0));
    CCurve* source = Outline({{2000, 9000}, {6000, 9000}}, false, 0);
    auto* offset = new CEdCurve(*source, CEdCurve());
    delete source;
    offset->Regenerate();
    offset->RecalcBounds(TRUE);
    Add(offset);

    const POINT polygonCorner = [&] {
        const CurveNode n = polygon->GetNodeAt(polygon->m_nodes.GetHeadPosition());
        return POINT{n.x, n.y};
    }();
    const Clicked clicks[] = {
        {curve, {3500, 1000}, kTypeCurve, "组合曲线"},
        {polyline, {8500, 1000}, kTypePolyLine, "折线"},
        {ellipse, {12000, 2000}, kTypeEllipse, "椭圆"},
        {polygon, polygonCorner, kTypePolygon, "多边形"},
        {arc, {8000, 5000}, kTypeArc3, "圆弧"},
        {circle, {13000, 6000}, kTypeCircle, "圆"},
        {offset, {4000, 9000}, kTypeEdCurve, "等距线"},
    };
    const HWND window = Bar()->GetSafeHwnd();
    for (int unit : {kUnitMM, kUnitCM}) {
        UnitScope scope(unit);
        for (const Clicked& c : clicks) {
            ClickAt(c.at);
            EXPECT_EQ(1, view->m_nSelCount) << c.title;
            if (view->m_nSelCount != 1) continue;
            int group = -1, kind = -1;
            auto* panel = dynamic_cast<CVectorBarPanel*>(Bar()->GetActivePanel(group, kind));
            ASSERT_NE(nullptr, panel) << c.title;
            EXPECT_EQ(c.kind, kind) << c.title;
            EXPECT_EQ(1, Panels()) << c.title;
            EXPECT_EQ(CString("属性条: ") + c.title, Bar()->GetTitle());
            EXPECT_EQ(1, panel->m_bEnable) << c.title;
            const DrawObjectHeader* h = GetObjectHeader(c.object);
            const CShapeBarPanel& common = panel->m_common;
            EXPECT_EQ(Shown(h->centreX, unit), common.m_editX.GetWindowText()) << c.title << " " << unit;
            EXPECT_EQ(Shown(h->centreY, unit), common.m_editY.GetWindowText()) << c.title << " " << unit;
            EXPECT_EQ(Shown(h->bounds.right - h->bounds.left, unit), common.m_editWidth.GetWindowText()) << c.title;
            EXPECT_EQ(Shown(h->bounds.bottom - h->bounds.top, unit), common.m_editHeight.GetWindowText()) << c.title;
        }
    }
    EXPECT_EQ(window, Bar()->GetSafeHwnd()) << "one bar window all along";

    // The polygon tool shows its default polygon, which the bar does not
    // let be moved.
    view->Selection().ClearSelection(1);
    main->SendMessage(WM_COMMAND, 32845);  // "多边形"
    int group = -1, kind = -1;
    auto* panel = dynamic_cast<CPolygonBarPanel*>(Bar()->GetActivePanel(group, kind));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(0, panel->m_bEnable);
    EXPECT_NE(polygon, static_cast<CObject*>(panel->m_pObject));
    EXPECT_EQ(CString("属性条: 多边形"), Bar()->GetTitle());
    EXPECT_EQ(0, panel->m_bSmoothLocked) << "the default's smoothness can be set";
}

}  // namespace

}  // namespace test_file_shell_vectorbarpath_test

namespace test_file_shell_vectorbarlook_test {

namespace {

using namespace mainframetest;

// A picture with more than one colour in it.
bool Drawn(const QImage& picture) {
    if (picture.isNull()) return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0)) return true;
    return false;
}

// The panels of the polygon, the ellipse and the curve in a 1280 x 1024
// frame: every control inside the bar with room for its text, and the bar
// buttons with their pictures.
TEST_F(MainFrameTest, VectorPanelsLooksAsItsTemplateSays) {
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowWindow(SW_SHOW);
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    const auto show = [&](CObject& object, const char* name, int buttons) {
        frame->PreparePropertyBar(CPropertyBar::kGroupNone, &object, 1);
        ASSERT_EQ(1, bar->ShowObject(nullptr, &object, frame, 1)) << name;
        QCoreApplication::processEvents();
        testsupport::CheckControlsApartAndWhole(bar->Widget(), name);
        int seen = 0;
        for (int i = 0; i < bar->GetCount(); ++i)
            if (!(bar->GetButtonStyle(i) & TBBS_SEPARATOR)) {
                UINT id = 0, style = 0;
                int image = -1;
                bar->GetButtonInfo(i, id, style, image);
                EXPECT_TRUE(Drawn(bar->GetButtonImage(image))) << name << " " << i;
                ++seen;
            }
        EXPECT_EQ(buttons, seen) << name;
    };
    CPolygon polygon;
    polygon.m_nVertexCount = 5;
    polygon.FinishDrag(POINT{0, 0}, POINT{3000, 3000}, FALSE);
    show(polygon, "propertybar_polygon", 1);
    CEllipse ellipse;
    ellipse.SetBoundingRect(0, 0, 4000, 2000, FALSE);
    show(ellipse, "propertybar_ellipse", 5);
    CCurve* curve = guidetest::Outline({{0, 0}, {3000, 1000}}, false, 0);
    show(*curve, "propertybar_curve", 1);
    bar->ShowPagePanel(nullptr, nullptr);
    delete curve;
}

}  // namespace

}  // namespace test_file_shell_vectorbarlook_test
