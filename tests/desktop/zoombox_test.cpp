// The zoom box of the bar (缩放倍率) as a person uses it: a click into its
// field, the old text selected with Ctrl+A, a percentage typed and Enter.
// The design zooms to it, up to the largest zoom, and the keys typed there
// stay in the box: Ctrl+A selects its text, not the design's objects.
#include "tests/desktop/program.h"

#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"

#include <QApplication>
#include <QWidget>

namespace test_file_desktop_zoombox_test {

using desktoptest::ProgramTest;

class ZoomBoxTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        CDocTemplate* tmpl = app->GetFirstDocTemplate();
        ASSERT_NE(tmpl, nullptr);
        ASSERT_EQ(tmpl->Documents().size(), 1u);
        doc = dynamic_cast<CDrawingDoc*>(tmpl->Documents().front());
        ASSERT_NE(doc, nullptr);
        view = doc->GetFirstDrawingView();
        ASSERT_NE(view, nullptr);
        layer = static_cast<CLayer*>(doc->m_layers.GetAt(doc->m_posCurrentLayer));
        ASSERT_NE(layer, nullptr);
        // Two stitched lines in the design, none of them selected.
        for (int y : {0, 2000}) {
            auto* tape = new CTape;
            auto* block = new CNeedleStitch(0);
            for (int x : {0, 3000}) {
                NeedlePoint n;
                n.x = x;
                n.y = y;
                block->Points().AddTail(n);
            }
            tape->m_stitch.Blocks().AddTail(block);
            tape->UpdateBounds(1);
            layer->AddObject(tape);
        }
        doc->RecalcExtent(nullptr, 1, 0);
        view->Invalidate();
    }
    double ZoomPercent() const { return doc->m_dZoom / ZoomToUnitScale(g_dScreenMMPerPixel) * 100; }
    CZoomBarPanel* ZoomPanel() {
        CPropertyBar* bar = frame->GetPropertyBar();
        return bar ? dynamic_cast<CZoomBarPanel*>(bar->GetGroupPanel(CPropertyBar::kGroupZoom)) : nullptr;
    }
    // Into the box's field, its text selected, the value typed, Enter.
    // The bar shows the zoom box while the zoom tool is chosen and nothing
    // is selected; anything else puts another panel in its place.
    void TypeIntoBox(const std::string& value) {
        CZoomBarPanel* panel = ZoomPanel();
        ASSERT_NE(panel, nullptr) << "the bar no longer shows the zoom box";
        QWidget* box = panel->m_cmbZoom.ClientWidget();
        desktop::ClickAt(box->mapToGlobal(QPoint(box->width() / 4, box->height() / 2)));
        desktop::Key("ctrl+a");
        desktop::Type(value);
        desktop::Key("Return");
        desktop::Pump(200);
    }

    CDrawingDoc* doc = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(ZoomBoxTest, TypedPercentagesZoomOnEnterAndKeysStayInTheBox) {
    ASSERT_NE(ZoomPanel(), nullptr) << "the zoom box is not on the bar at start";
    const double largest = doc->GetMaxZoom() / ZoomToUnitScale(g_dScreenMMPerPixel) * 100;
    ASSERT_GT(largest, 800) << "the largest zoom is " << largest << " %";

    TypeIntoBox("153");
    EXPECT_NEAR(ZoomPercent(), 153, 1e-6);
    EXPECT_FALSE(layer->HasSelectedObject()) << "Ctrl+A typed in the box selected the design's objects";
    desktop::Screenshot("zoombox_153");

    TypeIntoBox("800");
    EXPECT_NEAR(ZoomPercent(), 800, 1e-6);
    EXPECT_FALSE(layer->HasSelectedObject());
    // Enter hands the keyboard back to the design.
    EXPECT_TRUE(desktop::WaitUntil([&] { return CWnd::GetFocus() == view; }, 2000));

    // The largest zoom itself is out of range: the box says so and keeps
    // what was there.
    const int beyond = static_cast<int>(std::ceil(largest));
    TypeIntoBox(std::to_string(beyond));
    EXPECT_NEAR(ZoomPercent(), 800, 1e-6);
    ASSERT_FALSE(driver.boxes.empty());
    EXPECT_EQ(driver.boxes.front().find("输入缩放倍率无效,正确范围："), 0u) << driver.boxes.front();
    desktop::Screenshot("zoombox_800");
}

}  // namespace test_file_desktop_zoombox_test
