// Writing outlines as plotter files: the four dialects, the end point and
// the initial point, paging along the plot's x axis, and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/layer.h"
#include "exchange/pltreader.h"
#include "exchange/pltwriter.h"
#include "foundation/devsettings.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/curves/polyline.h"
#include "tests/exchange/commalocale.h"
#include "tests/support/workbuffer.h"

namespace test_file_exchange_pltwriter_test {

namespace {

const std::filesystem::path kData = std::filesystem::path(STITCHORA_TEST_DATA) / "plt";

std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CCurve* Curve(std::initializer_list<POINT> points, bool closed) {
    auto* curve = new CCurve;
    for (POINT p : points) curve->AppendNode(p.x, p.y, kNodeCorner, 0);
    curve->RecalcGeometry(TRUE);
    if (closed) curve->Close(nullptr);
    return curve;
}

// The closed square (0,0), (1000,0), (1000,1000), (0,1000), (0,0).
CCurve* Square() { return Curve({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true); }

struct OwnedList {
    ~OwnedList() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    CObList list;
};

using Points = std::vector<std::pair<int, int>>;

Points PairsOf(const std::vector<POINT>& points) {
    Points out;
    for (const POINT& p : points) out.emplace_back(p.x, p.y);
    return out;
}

class PltWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedGraph = g_graphSettings;
        g_graphSettings.rwPara_bClose = 0;
        g_graphSettings.plotter = PlotterFileSettings();
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_pltw_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        g_graphSettings = savedGraph;
        std::filesystem::remove_all(dir);
    }
    PlotterFileSettings& Out() { return g_graphSettings.plotter; }
    std::string PathOf(const char* name) const { return (dir / name).string(); }

    GraphSettings savedGraph;
    std::filesystem::path dir;
    ScopedWorkBuffer buffer;
};

}  // namespace

// ---------------------------------------------------------------- the dialects

struct DialectCase {
    const char* golden;
    std::function<void(PlotterFileSettings&)> settings;
};

TEST_F(PltWriterTest, TheSquareIsWrittenAsEachDialectsReferenceFileSays) {
    const std::vector<DialectCase> cases = {
        {"square_model1.plt", [](PlotterFileSettings& s) { s.PLT_iw_Plotter = 1; }},
        {"square_model3_origin.plt",
         [](PlotterFileSettings& s) {
             s.PLT_iw_Plotter = 3;
             s.PLT_iw_end = 1;
         }},
        // The cutter's dialect ends with SP0 whatever the end point says.
        {"square_cutter.plt",
         [](PlotterFileSettings& s) {
             s.PLT_iw_Plotter = -1;
             s.PLT_iw_end = 1;
         }},
        {"square_dmpl.plt", [](PlotterFileSettings& s) { s.PLT_iw_type = 1; }},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.golden);
        Out() = PlotterFileSettings();
        c.settings(Out());
        OwnedList objects;
        objects.list.AddTail(Square());
        const std::string path = PathOf(c.golden);
        // Numbers do not follow the locale.
        ScopedCommaLocale comma;
        ASSERT_EQ(WritePlotFile(path.c_str(), objects.list), 1);
        EXPECT_EQ(Contents(path), Contents(kData / c.golden));
    }
}

TEST_F(PltWriterTest, AWrittenPlotReadsBackAsTheSquare) {
    for (const int type : {0, 1}) {
        Out() = PlotterFileSettings();
        Out().PLT_iw_type = type;
        Out().PLT_iw_Plotter = 2;
        OwnedList objects;
        objects.list.AddTail(Square());
        const std::string path = PathOf("back.plt");
        ASSERT_EQ(WritePlotFile(path.c_str(), objects.list), 1);
        Out().PLT_ir_mvori = 0;
        CObList layers;
        RECT extent;
        CPlotFileReader reader(path.c_str());
        ASSERT_TRUE(reader.Read(layers, extent));
        EXPECT_EQ(extent.right - extent.left, 1000);
        EXPECT_EQ(extent.bottom - extent.top, 1000);
        while (!layers.IsEmpty()) delete layers.RemoveHead();
    }
}

TEST_F(PltWriterTest, TheCentreAsInitialPointCentresAOnePagePlot) {
    Out().PLT_iw_ori = 1;
    OwnedList objects;
    objects.list.AddTail(Square());
    std::vector<POINT> points;
    std::vector<int> paths, pages;
    int pageLength = 0;
    GatherPlotPaths(objects.list, points, paths, pages, pageLength);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].x, -200);
    EXPECT_EQ(points[0].y, 200);
    EXPECT_EQ(g_graphSettings.plotOriginX, 500);
    EXPECT_EQ(g_graphSettings.plotOriginY, 500);
}

TEST_F(PltWriterTest, AnOffsetEndPointIsAPenDownBesideTheDrawing) {
    Out().PLT_iw_type = 1;
    Out().PLT_iw_end = 2;
    Out().PLT_dw_xOff = 10.0;
    OwnedList objects;
    objects.list.AddTail(Square());
    std::vector<POINT> points;
    std::vector<int> paths, pages;
    int pageLength = 0;
    GatherPlotPaths(objects.list, points, paths, pages, pageLength);
    // The square's lower-right corner is (400, 0); the end point 10 mm on.
    EXPECT_EQ(paths, (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(PairsOf({points.begin() + 5, points.end()}), (Points{{800, 0}, {800, 0}}));
    // The temporary end-point path is no object of the list.
    EXPECT_EQ(objects.list.GetCount(), 1);
    const std::string path = PathOf("end.plt");
    ASSERT_EQ(WriteDmpl(path.c_str(), objects.list), 1);
    const std::string text = Contents(path);
    EXPECT_NE(text.find("D 0,400\r\nU 800,-400\r\nD 0,0\r\nUF 800\r\n@\r\n"), std::string::npos) << text;
}

TEST_F(PltWriterTest, OnlyPlainCurvesArePlotted) {
    OwnedList objects;
    objects.list.AddTail(new CLine(0, 0, 1000, 0));
    objects.list.AddTail(Curve({{0, 0}, {2540, 0}}, false));
    std::vector<POINT> points;
    std::vector<int> paths, pages;
    int pageLength = 0;
    GatherPlotPaths(objects.list, points, paths, pages, pageLength);
    EXPECT_EQ(PairsOf(points), (Points{{0, 0}, {1016, 0}}));
    const std::string path = PathOf("line.plt");
    Out().PLT_iw_Plotter = 2;
    ASSERT_EQ(WritePlotFile(path.c_str(), objects.list), 1);
    EXPECT_NE(Contents(path).find("LT;\r\nPU0,0;\r\nPD1016,0;\r\nPU;\r\nSP0;\r\nPG;\r\n"), std::string::npos);
}

TEST_F(PltWriterTest, DesignUnitsBecomePlotterUnitsOfTheOutput) {
    EXPECT_EQ(DesignToPlotterUnits(2540), 1016);
    EXPECT_EQ(DesignToPlotterUnits(-1000), -400);
    Out().PLT_iw_unit = 3;  // taken as 10
    EXPECT_EQ(DesignToPlotterUnits(2540), 10);
    Out().PLT_iw_unit = 1'000'000;  // taken as 10,000
    EXPECT_EQ(DesignToPlotterUnits(2540), 10000);
}

// ---------------------------------------------------------------- paging

TEST_F(PltWriterTest, ALongLineIsCutIntoPages) {
    Out().PLT_dw_xPage = 200.0;
    OwnedList objects;
    objects.list.AddTail(Curve({{0, 0}, {50000, 0}}, false));
    std::vector<POINT> points;
    std::vector<int> paths, pages;
    int pageLength = 0;
    GatherPlotPaths(objects.list, points, paths, pages, pageLength);
    EXPECT_EQ(PairsOf(points), (Points{{0, 0}, {8000, 0}, {8000, 0}, {16000, 0}, {16000, 0}, {20000, 0}}));
    EXPECT_EQ(paths, (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(pages, (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(pageLength, 8000);
    // Several pages start at the lower-left corner even with the centre chosen.
    Out().PLT_iw_ori = 1;
    GatherPlotPaths(objects.list, points, paths, pages, pageLength);
    EXPECT_EQ(points.front().x, 0);
}

TEST_F(PltWriterTest, DmplPagesFeedOnlyWithThePageRollCommand) {
    Out().PLT_iw_type = 1;
    Out().PLT_dw_xPage = 200.0;
    for (const auto& [roll, golden] : {std::pair{0, "line_pages_dmpl.plt"}, std::pair{1, "line_pages_dmpl_roll.plt"}}) {
        SCOPED_TRACE(golden);
        Out().PLT_bw_rpCmd = roll;
        OwnedList objects;
        objects.list.AddTail(Curve({{0, 0}, {50000, 0}}, false));
        const std::string path = PathOf(golden);
        ASSERT_EQ(WritePlotFile(path.c_str(), objects.list), 1);
        EXPECT_EQ(Contents(path), Contents(kData / golden));
    }
}

TEST_F(PltWriterTest, SegmentsAreSplitAtEveryBorderTheyCross) {
    Out().PLT_dw_xPage = 200.0;
    OwnedList objects;
    // Back from 500 mm to 0 with a rise: the borders cut it in the other order.
    objects.list.AddTail(Curve({{0, 0}, {50000, 0}, {0, -10000}}, false));
    std::vector<POINT> points;
    std::vector<int> paths, pages;
    int pageLength = 0;
    GatherPlotPaths(objects.list, points, paths, pages, pageLength);
    ASSERT_EQ(pages.size(), 4u);
    for (size_t k = 0; k + 1 < pages.size(); ++k)
        for (int i = pages[k]; i < pages[k + 1]; ++i) {
            EXPECT_GE(points[static_cast<size_t>(i)].x, static_cast<LONG>(k) * 8000);
            EXPECT_LE(points[static_cast<size_t>(i)].x, static_cast<LONG>(k + 1) * 8000);
        }
    // Page 0 holds the first piece of the way out and the last of the way
    // back, as two paths.
    EXPECT_EQ(PairsOf({points.begin(), points.begin() + pages[1]}), (Points{{0, 0}, {8000, 0}, {8000, 2400}, {0, 4000}}));
    EXPECT_EQ(std::vector<int>(paths.begin(), paths.begin() + 3), (std::vector<int>{0, 2, 4}));
}

TEST_F(PltWriterTest, TinyPageLengthsPageLikeTenMillimetres) {
    OwnedList objects;
    objects.list.AddTail(Curve({{0, 0}, {5000, 0}}, false));
    std::vector<POINT> points;
    std::vector<int> paths, pages;
    int pageLength = 0;
    Out().PLT_dw_xPage = 0.001;
    GatherPlotPaths(objects.list, points, paths, pages, pageLength);
    EXPECT_EQ(pageLength, 400);
    EXPECT_EQ(pages.size(), 6u);
    // 0 and negative lengths mean one page.
    for (const double none : {0.0, -5.0}) {
        Out().PLT_dw_xPage = none;
        GatherPlotPaths(objects.list, points, paths, pages, pageLength);
        EXPECT_EQ(pages, (std::vector<int>{0, 2}));
    }
}

// ---------------------------------------------------------------- failures

TEST_F(PltWriterTest, NothingToPlotWritesNoFile) {
    for (int type : {0, 1}) {
        Out().PLT_iw_type = type;
        OwnedList objects;
        objects.list.AddTail(new CLine(0, 0, 1000, 0));
        auto* circle = new CCircle;
        circle->SetFromCentreAndPoint(0, 0, 500, 0);
        objects.list.AddTail(circle);
        objects.list.AddTail(Curve({{100, 100}, {100, 100}}, false));
        const std::string path = PathOf("none.plt");
        EXPECT_EQ(WritePlotFile(path.c_str(), objects.list), 0);
        EXPECT_FALSE(std::filesystem::exists(path));
        std::vector<POINT> points;
        std::vector<int> paths, pages;
        int pageLength = 0;
        GatherPlotPaths(objects.list, points, paths, pages, pageLength);
        EXPECT_TRUE(points.empty());
        EXPECT_TRUE(paths.empty());
        EXPECT_TRUE(pages.empty());
    }
}

TEST_F(PltWriterTest, AFileThatCannotBeSavedAnswersNoAndKeepsTheOldOne) {
    for (int type : {0, 1}) {
        Out().PLT_iw_type = type;
        OwnedList objects;
        objects.list.AddTail(Square());
        EXPECT_EQ(WritePlotFile(PathOf("no-such-folder/x.plt").c_str(), objects.list), 0);
        const std::string path = PathOf("kept.plt");
        std::ofstream(path) << "earlier";
        OwnedList lines;
        lines.list.AddTail(new CLine(0, 0, 1000, 0));
        EXPECT_EQ(WritePlotFile(path.c_str(), lines.list), 0);
        EXPECT_EQ(Contents(path), "earlier");
    }
}

}  // namespace test_file_exchange_pltwriter_test
