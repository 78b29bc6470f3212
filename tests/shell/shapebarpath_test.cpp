// The rectangle, trapezium, mesh and spiral panels along the whole path: a
// rectangle or trapezium clicked with the pick tool, and the rectangle,
// spiral and mesh tools of "画图(&D)" chosen, in a design window of a real
// main frame; and the look of those panels in a first-run frame.
#include <gtest/gtest.h>

#include "objects/shapes/mesh.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "objects/shapes/trapezium.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/uicheck.h"
#include "tests/view/viewframe.h"
#include "ui/bars/meshspiralbarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/rectanglebarpanel.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace test_file_shell_shapebarpath_test {

namespace {

class ShapeBarPath : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override { CloseFrame(); }

    // A pick-tool click on a point of the design.
    void ClickAt(POINT p) {
        view->Viewport().DesignToDevice(p);
        view->m_nTool = 1;
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
    }
    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    template <class Panel>
    Panel* Shown(int& kind) {
        int group = -1;
        kind = -1;
        return dynamic_cast<Panel*>(Bar()->GetActivePanel(group, kind));
    }
};

TEST_F(ShapeBarPath, ClickedRectanglesAndTrapeziaAndTheShapeToolsShowTheirPanels) {
    auto* rectangle = new CRectangle;
    rectangle->SetFromCorners(2000, 1000, 6000, 3000);
    rectangle->m_nCornerPercent = 35;
    Add(rectangle);
    auto* trapezium = new CTrapezia;
    trapezium->SetFromCorners(9000, 1000, 13000, 3000);
    trapezium->m_nCornerPercent = 10;
    Add(trapezium);

    struct Click {
        CRectangle* object;
        POINT at;
        int kind;
        const char* title;
    } clicks[] = {{rectangle, {2000, 2000}, kTypeRectangle, "属性条: 矩形"},
                  {trapezium, {9000, 2000}, kTypeTrapezia, "属性条: 扇形"},
                  {rectangle, {6000, 2000}, kTypeRectangle, "属性条: 矩形"}};
    for (const Click& c : clicks) {
        ClickAt(c.at);
        ASSERT_EQ(1, view->m_nSelCount) << c.title;
        int kind = -1;
        auto* panel = Shown<CRectangleBarPanel>(kind);
        ASSERT_NE(nullptr, panel) << c.title;
        EXPECT_EQ(c.kind, kind);
        EXPECT_EQ(CString(c.title), Bar()->GetTitle());
        EXPECT_EQ(c.object, panel->m_pObject);
        EXPECT_EQ(view, panel->m_pView);
        EXPECT_EQ(1, panel->m_bEnable);
        EXPECT_EQ(c.object->m_nCornerPercent, panel->m_sldCorner.GetPos()) << c.title;
    }

    // The tools of "画图(&D)" show the defaults of the parameter set.
    struct Tool {
        UINT command;
        int kind;
        const char* title;
    } tools[] = {{32843, kTypeRectangle, "属性条: 矩形"},  // "矩形"
                 {32846, kTypeSpiral, "属性条: 网格、螺旋线工具"},  // "螺旋形"
                 {32847, kTypeMesh, "属性条: 网格、螺旋线工具"}};  // "网格"
    view->Selection().ClearSelection(1);
    for (const Tool& t : tools) {
        // The spiral's command stays greyed: its handler chooses the tool.
        view->OnToolCommand(t.command);
        int group = -1, kind = -1;
        CBarPanelTarget* panel = Bar()->GetActivePanel(group, kind);
        ASSERT_NE(nullptr, panel) << t.title;
        EXPECT_EQ(t.kind, kind) << t.command;
        EXPECT_EQ(CString(t.title), Bar()->GetTitle());
        CObject* def = main->GetObjectParams().GetDefaultObject(t.kind);
        if (auto* r = dynamic_cast<CRectangleBarPanel*>(panel)) {
            EXPECT_EQ(def, r->m_pObject);
            EXPECT_EQ(0, r->m_bEnable) << "a tool's default";
        } else if (auto* m = dynamic_cast<CMeshSpiralBarPanel*>(panel)) {
            EXPECT_EQ(def, t.kind == kTypeMesh ? static_cast<CObject*>(m->m_pMesh) : m->m_pSpiral);
            EXPECT_EQ(0, m->m_bObjectFlag) << "a tool's default";
        } else {
            ADD_FAILURE() << t.title << ": another panel";
        }
    }
}

}  // namespace

}  // namespace test_file_shell_shapebarpath_test

namespace test_file_shell_shapebarlook_test {

namespace {

// A picture with more than one colour in it.
bool Drawn(const QImage& picture) {
    if (picture.isNull()) return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0)) return true;
    return false;
}

class ShapeBarsFrame : public mainframetest::MainFrameTest {};

// The rectangle, trapezium, mesh and spiral panels in a 1280 x 1024 frame:
// every control inside the bar with room for its text, and the bar buttons
// with their pictures.
TEST_F(ShapeBarsFrame, FirstRunBarsLooksAsItsTemplateSays) {
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowWindow(SW_SHOW);
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    const auto show = [&](CObject& object, const char* name, int buttons) {
        frame->PreparePropertyBar(CPropertyBar::kGroupNone, &object, 1);
        bar = frame->GetPropertyBar();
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
        // Every picture item shows its drawing.
        for (UINT id : {2047u, 2057u, 2062u, 2990u, 2995u, 3000u})
            if (auto* icon = dynamic_cast<CStatic*>(bar->GetDlgItem(id))) {
                const CBitmap* picture = icon->GetBitmap();
                EXPECT_TRUE(picture && picture->Image() && Drawn(*picture->Image())) << name << " " << id;
            }
    };
    CRectangle rectangle;
    rectangle.SetFromCorners(0, 0, 4000, 2000);
    rectangle.m_nCornerPercent = 35;
    show(rectangle, "propertybar_rectangle", 1);
    CTrapezia trapezium;
    trapezium.SetFromCorners(0, 0, 4000, 2000);
    show(trapezium, "propertybar_trapezium", 1);
    CMesh mesh;
    show(mesh, "propertybar_mesh", 2);
    CSpiral spiral;
    spiral.m_nKind = CSpiral::kExpanding;
    spiral.m_nFactor = 37;
    show(spiral, "propertybar_spiral", 2);
    bar->ShowPagePanel(nullptr, nullptr);
}

}  // namespace

}  // namespace test_file_shell_shapebarlook_test
