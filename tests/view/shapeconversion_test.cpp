// Simple shapes converted to running stitch and tatami through the view's
// conversion commands keep their outline: the stitches start on it and are
// as many as a polyline of the same outline gives. Offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/memarena.h"
#include "objects/circle.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"
#include "objects/polyline.h"
#include "objects/rectangle.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_shapeconversion_test {

constexpr int kClientW = 400;
constexpr int kClientH = 300;
constexpr UINT kIdRun = 5015;
constexpr UINT kIdTatami = 5023;

class ShapeConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
    }
    void TearDown() override {
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
    }
    // The object converted by the command: its needle points.
    std::vector<POINT> Convert(CObject* obj, UINT command) {
        layer->m_objects.AddTail(obj);
        const int index = static_cast<int>(layer->m_objects.GetCount()) - 1;
        doc.RecalcExtent(nullptr, 1, 1);
        view->ClearSelection(0);
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->SelectObjectAtPosition(pos.layer, pos.object, 3);
        view->SendMessage(WM_COMMAND, command);
        std::vector<POINT> out;
        const POSITION at = layer->m_objects.FindIndex(index);
        if (!at) return out;
        CStitch* stitch = GetObjectStitch(layer->m_objects.GetAt(at));
        if (!stitch) return out;
        for (POSITION b = stitch->Blocks().GetHeadPosition(); b;) {
            const auto* block = static_cast<const CNeedleStitch*>(stitch->Blocks().GetNext(b));
            for (POSITION p = block->Points().GetHeadPosition(); p;) {
                const NeedlePoint& n = block->Points().GetNext(p);
                out.push_back({n.x, n.y});
            }
        }
        return out;
    }
    // The shape's outline as a closed polyline of its own points.
    std::vector<POINT> OutlineOf(const CObject* obj) {
        std::vector<char> bytes(1 << 20);
        CMemArena arena;
        arena.Init(bytes.data(), bytes.size());
        int count = 0, second = 0;
        const EnginePoint* pts = GetObjectOutlinePoints(obj, &arena, &count, &second, 1.0);
        std::vector<POINT> out;
        for (int i = 0; pts && i < count; ++i) out.push_back({pts[i].x, pts[i].y});
        if (!out.empty() && (out.front().x != out.back().x || out.front().y != out.back().y)) out.push_back(out.front());
        return out;
    }
    static double DistanceToOutline(const POINT& p, const std::vector<POINT>& outline) {
        double best = 1e18;
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            const double ax = outline[i].x, ay = outline[i].y, dx = outline[i + 1].x - ax, dy = outline[i + 1].y - ay;
            const double len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(ax + t * dx - p.x, ay + t * dy - p.y));
        }
        return best;
    }

    ScopedWorkBuffer buffer;
    guidetest::OptionGuard options;
    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(ShapeConversionTest, ARectangleBecomesRunAndTatamiAlongItsOutline) {
    struct Row {
        const char* name;
        UINT command;
        bool circle;
    } rows[] = {{"rectangle to run", kIdRun, false}, {"rectangle to tatami", kIdTatami, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CObject* shape = r.circle ? static_cast<CObject*>(new CCircle(3000, 3000, 2000.0))
                                  : static_cast<CObject*>(new CRectangle(1000, 1000, 5000, 4000));
        // The outline flattened the way the curves give their points.
        std::unique_ptr<CCurve> curve(GetClosedOutline(shape));
        ASSERT_NE(curve, nullptr);
        const std::vector<POINT> outline = OutlineOf(curve.get());
        ASSERT_GT(outline.size(), 3u);
        const std::vector<POINT> got = Convert(shape, r.command);
        ASSERT_FALSE(got.empty()) << "the shape became an empty stitch object";
        EXPECT_LE(DistanceToOutline(got.front(), outline), 30.0) << "the first stitch lies on the outline";
        auto* polyline = new CPolyLine(outline.data(), static_cast<int>(outline.size()) - 1);
        CloseObjectOutline(polyline);
        const std::vector<POINT> same = Convert(polyline, r.command);
        ASSERT_FALSE(same.empty());
        EXPECT_NEAR(static_cast<double>(got.size()), static_cast<double>(same.size()), 0.1 * same.size());
    }
}

}  // namespace test_file_view_shapeconversion_test
