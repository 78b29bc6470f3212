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
#include "geometry/polyline_engine.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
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
constexpr double kRunStitch = 200.0;  // the default run's stitch length, 2 mm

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
        view->Selection().ClearSelection(0);
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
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
    // The shape's outline flattened into a closed polyline of plain points:
    // the outline's arcs and curve pieces become short segments.
    std::vector<POINT> OutlineOf(const CObject* obj) {
        std::vector<char> bytes(1 << 20);
        CMemArena arena;
        arena.Init(bytes.data(), bytes.size());
        int count = 0, second = 0;
        const EnginePoint* pts = GetObjectOutlinePoints(obj, &arena, &count, &second, 1.0);
        std::vector<POINT> out;
        if (!pts || count == 0) return out;
        std::vector<char> work(1 << 20);
        CPolylineEngine engine;
        int flat = 0;
        const GridPoint* line = engine.ExpandCurves(pts, count, work.data(), static_cast<int>(work.size()), 1, flat);
        for (int i = 0; line && i < flat; ++i) out.push_back({line[i].x, line[i].y});
        if (!out.empty() && (out.front().x != out.back().x || out.front().y != out.back().y)) out.push_back(out.front());
        return out;
    }
    // Points of the outline one stitch length apart along it. A run sews
    // every corner of a polyline, so the polyline that matches a run along
    // a round outline has its corners where the run's needles fall.
    static std::vector<POINT> Resampled(const std::vector<POINT>& outline, double step) {
        std::vector<POINT> out{outline.front()};
        double carried = 0.0;
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            const double ax = outline[i].x, ay = outline[i].y;
            const double dx = outline[i + 1].x - ax, dy = outline[i + 1].y - ay, len = std::hypot(dx, dy);
            double at = step - carried;
            for (; at <= len; at += step)
                out.push_back({static_cast<LONG>(std::lround(ax + dx * at / len)), static_cast<LONG>(std::lround(ay + dy * at / len))});
            carried = len - (at - step);
        }
        if (out.back().x != outline.back().x || out.back().y != outline.back().y) out.push_back(outline.back());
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

TEST_F(ShapeConversionTest, ARectangleAndACircleBecomeRunAndTatamiAlongTheirOutlines) {
    struct Row {
        const char* name;
        UINT command;
        bool circle;
        double corners;  // the matching polyline's corners this far apart; 0: the outline's own
    } rows[] = {{"rectangle to run", kIdRun, false, 0.0},
                {"rectangle to tatami", kIdTatami, false, 0.0},
                {"circle to run", kIdRun, true, kRunStitch},
                {"circle to tatami", kIdTatami, true, 0.0}};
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
        EXPECT_LE(DistanceToOutline(got.front(), outline), 15.0) << "the first stitch lies on the outline";
        const std::vector<POINT> corners = r.corners > 0 ? Resampled(outline, r.corners) : outline;
        auto* polyline = new CPolyLine(corners.data(), static_cast<int>(corners.size()) - 1);
        CloseObjectOutline(polyline);
        const std::vector<POINT> same = Convert(polyline, r.command);
        ASSERT_FALSE(same.empty());
        EXPECT_NEAR(static_cast<double>(got.size()), static_cast<double>(same.size()), 0.1 * same.size());
    }
}

}  // namespace test_file_view_shapeconversion_test
