// Every object class painted by a real design window at every zoom step and
// at scroll positions across the page: each object's pixels in the whole
// design are the pixels of the same object painted alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframe.h"
#include "tests/objects/classsamples.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_zoomdraw_test {

namespace {

// 0.25 mm a pixel: 100 % is 0.04 pixels a design unit.
constexpr double kMmPerPixel = 0.25;
// A page of one metre by 80 cm, the largest the zoom steps reach 800 % on.
constexpr int kPageW = 100000;
constexpr int kPageH = 80000;

class ZoomDrawTest : public testsupport::TemplateTest, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        savedScale = g_dScreenMMPerPixel;
        savedBuffer = g_bSndDisplayBuffer;
        g_dScreenMMPerPixel = kMmPerPixel;
        OpenFrame();
        doc.m_header.m_page.width = kPageW;
        doc.m_header.m_page.height = kPageH;
        doc.m_header.m_page.unit = 5;  // design units
        doc.m_header.m_window.thwart = 1;
        doc.m_ptOrigin = POINT{0, 0};
        // One colour for every thread, so that where objects cross the whole
        // design shows each object's pixels as it shows alone.
        for (COLORREF& c : doc.m_threadColors) c = RGB(0, 0, 0);
        view->Viewport().RefreshScrollSizes();
    }
    void TearDown() override {
        CloseFrame();
        g_bSndDisplayBuffer = savedBuffer;
        g_dScreenMMPerPixel = savedScale;
        TemplateTest::TearDown();
    }
    QImage Paint() {
        view->Invalidate(FALSE);
        view->UpdateWindow();
        return view->ShownImage().copy();
    }
    // The zoom a percentage of the real size stands for.
    void ZoomTo(double percent) {
        view->Viewport().ZoomAtPoint(kClientW / 2, kClientH / 2, ZoomToUnitScale(kMmPerPixel) * percent / 100.0, 0);
    }
    // Scrolls the design point (x, y) to the window point, as far as the
    // page lets it.
    void BringTo(double x, double y, POINT at) {
        ViewMapping vm;
        view->Viewport().GetViewTransform(vm);
        view->ScrollToPosition(CPoint(RoundToNearest(x * vm.zoomNum / vm.zoomDen + vm.originX - at.x),
                                      RoundToNearest(y * vm.zoomNum / vm.zoomDen + vm.originY - at.y)));
    }

    // The layer holds these objects only (its bounds recomputed), as a
    // design of them would.
    void Keep(const std::vector<CObject*>& objects) {
        layer->m_objects.RemoveAll();
        for (CObject* obj : objects) layer->m_objects.AddTail(obj);
        layer->RecalcRect();
    }
    void Keep(CObject* only) { Keep(only ? std::vector<CObject*>{only} : std::vector<CObject*>{}); }
    // The object's own pixels (where alone differs from empty) inside r
    // that the whole design does not show as alone shows them.
    static int Missing(const QImage& empty, const QImage& alone, const QImage& whole, const CRect& r) {
        int n = 0;
        for (int y = std::max<int>(0, r.top); y <= std::min<int>(r.bottom, alone.height() - 1); ++y)
            for (int x = std::max<int>(0, r.left); x <= std::min<int>(r.right, alone.width() - 1); ++x)
                n += alone.pixel(x, y) != empty.pixel(x, y) && whole.pixel(x, y) != alone.pixel(x, y);
        return n;
    }

    ScopedWorkBuffer workBuffer{size_t{1} << 22};
    double savedScale = 0.25;
    int savedBuffer = 0;
};

TEST_F(ZoomDrawTest, EveryObjectClassIsPaintedAsAloneAtEveryZoomAndScroll) {
    std::vector<std::string> problems;
    std::vector<classsamples::Sample> samples = classsamples::Samples(problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    ASSERT_GT(samples.size(), 30u);
    // Spread over the page: the first near the origin, the last far from it.
    std::vector<CObject*> placed;
    const int columns = 8;
    const int rows = static_cast<int>((samples.size() + columns - 1) / columns);
    for (size_t i = 0; i < samples.size(); ++i) {
        CObject* obj = samples[i].obj.release();
        RECT r{};
        GetObjectRect(obj, r);
        const int col = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
        const int x = 500 + col * (kPageW - 4000) / (columns - 1);
        const int y = 500 + row * (kPageH - 3000) / std::max(rows - 1, 1);
        OffsetObject(obj, x - r.left, y - r.top);
        SetObjectColor(obj, RGB(0, 0, 0), 0);
        layer->AddObject(obj);
        placed.push_back(obj);
    }
    doc.RecalcExtent(nullptr, 1, 1);
    const std::vector<CObject*> all = placed;

    const double zooms[] = {3, 7, 13, 21, 50, 100, 153, 200, 400, 800};
    const CSize client(kClientW, kClientH);
    // Where an object's centre is brought in the window: the middle, or
    // near a corner, so that a large object stands across the window's
    // edges. Each object meets every place and both ways of painting
    // (straight to the window, through the back buffer) over the zooms.
    const POINT spots[] = {{client.cx / 2, client.cy / 2}, {40, 30}, {client.cx - 40, client.cy - 30}};
    // A point has no extent of its own: its hollow mark lies around its
    // box, not in it.
    const std::set<ObjectType> showsNothingAlone = {ObjectType::Point};
    for (size_t z = 0; z < std::size(zooms); ++z) {
        ZoomTo(zooms[z]);
        ASSERT_NEAR(doc.m_dZoom, ZoomToUnitScale(kMmPerPixel) * zooms[z] / 100.0, 1e-9) << zooms[z];
        for (size_t i = 0; i < placed.size(); ++i) {
            const POINT spot = spots[(i + z) % std::size(spots)];
            g_bSndDisplayBuffer = static_cast<int>((i + z) % 2);
            RECT b{};
            GetObjectRect(placed[i], b);
            BringTo((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0, spot);
            const std::string what = samples[i].name + " at " + std::to_string(static_cast<int>(zooms[z])) +
                                     " %, scrolled to " + std::to_string(view->GetScrollPosition().x) + "," +
                                     std::to_string(view->GetScrollPosition().y) +
                                     (g_bSndDisplayBuffer ? ", through the back buffer" : "");
            const CRect box = ObjectWindowBox(placed[i]);
            const QImage whole = Paint();
            Keep(placed[i]);
            const QImage alone = Paint();
            Keep(nullptr);
            const QImage empty = Paint();
            Keep(all);
            EXPECT_EQ(Missing(empty, alone, whole, box), 0) << what;
            // Wholly in the window, it shows.
            if (!showsNothingAlone.count(samples[i].type) && box.left >= 0 && box.top >= 0 && box.right < client.cx &&
                box.bottom < client.cy) {
                EXPECT_GT(Differing(empty, alone, box), 0) << what << ", painted alone";
            }
        }
    }
}

// A satin column and a rectangle moved across the page by the view, then
// moved back by undo: at 153 % each is painted where it stands, the layer's
// culling rectangle following every move.
TEST_F(ZoomDrawTest, MovedObjectsArePaintedWhereTheyStandAfterMoveAndUndo) {
    std::vector<std::string> problems;
    std::vector<classsamples::Sample> samples = classsamples::Samples(problems);
    std::vector<CObject*> objects;
    for (classsamples::Sample& s : samples)
        if (s.type == ObjectType::Satin || s.type == ObjectType::Rectangle) {
            CObject* obj = s.obj.release();
            SetObjectColor(obj, RGB(0, 0, 0), 0);
            OffsetObject(obj, 1000 + 5000 * static_cast<int>(objects.size()), 1000);
            objects.push_back(Add(obj));
        }
    ASSERT_EQ(objects.size(), 2u);
    doc.RecalcExtent(nullptr, 1, 1);
    ZoomTo(153);
    const auto paintedWhereItStands = [&](CObject* obj, const char* when) {
        RECT b{};
        GetObjectRect(obj, b);
        BringTo((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0, POINT{kClientW / 2, kClientH / 2});
        const QImage shown = Paint();
        std::vector<CObject*> others;
        for (CObject* o : Objects())
            if (o != obj) others.push_back(o);
        const std::vector<CObject*> all = Objects();
        Keep(others);
        const QImage without = Paint();
        Keep(all);
        EXPECT_GT(Differing(without, shown, ObjectWindowBox(obj)), 0) << obj->GetRuntimeClass()->m_lpszClassName << " " << when;
    };
    for (CObject* obj : objects) paintedWhereItStands(obj, "before the move");
    Select({objects[0], objects[1]});
    AffineMatrix far;
    MatrixTranslateD(far, 80000.0, 60000.0);
    ASSERT_TRUE(view->Editing().TransformSelection(far));
    for (CObject* obj : objects) paintedWhereItStands(obj, "after the move");
    Command(ID_EDIT_UNDO);
    for (CObject* obj : objects) paintedWhereItStands(obj, "after undo");
}

}  // namespace

}  // namespace test_file_view_zoomdraw_test
