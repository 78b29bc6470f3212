// Writing outlines as a release-12 DXF drawing, and reading it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/layer.h"
#include "exchange/dxfreader.h"
#include "exchange/dxfwriter.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "tests/exchange/commalocale.h"
#include "tests/support/workbuffer.h"

namespace test_file_exchange_dxfwriter_test {

namespace {

// The folder is a build-time macro; the reference files in it are compared byte for byte.
const std::filesystem::path kData = std::filesystem::path(STITCHORA_TEST_DATA) / "dxf";

// Binary mode keeps the CRLF pairs, so comparisons see the exact bytes. A file that cannot be
// opened reads as an empty string.
std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A plain curve through the corners, closed.
CCurve* Rectangle(int left, int top, int right, int bottom) {
    // The caller owns the curve. Its corners run from the upper left, with y growing downwards,
    // and the geometry is recalculated before the curve is closed.
    auto* curve = new CCurve;
    for (POINT p : {POINT{left, top}, POINT{right, top}, POINT{right, bottom}, POINT{left, bottom}})
        curve->AppendNode(p.x, p.y, kNodeCorner, 0);
    curve->RecalcGeometry(TRUE);
    curve->Close(nullptr);
    return curve;
}

// CObList holds bare pointers and frees none of its elements, so the destructor deletes them, also
// when an ASSERT leaves the test early.
struct OwnedList {
    ~OwnedList() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    CObList list;
};

class DxfWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Writing a drawing changes the plot origin in these global settings. The whole record is
        // saved here and put back in TearDown, or one test's origin would reach the next.
        savedGraph = g_graphSettings;
        g_graphSettings.rwPara_bClose = 0;
        g_graphSettings.bOriginDxf = 0;
        // The process id and the test name keep runs in parallel from writing into, or removing,
        // each other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_dxfw_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        g_graphSettings = savedGraph;
        std::filesystem::remove_all(dir);
    }
    GraphSettings savedGraph;
    std::filesystem::path dir;
    ScopedWorkBuffer buffer;
};

}  // namespace

TEST_F(DxfWriterTest, ARectangleIsWrittenAsTheReferenceFileSays) {
    OwnedList objects;
    objects.list.AddTail(Rectangle(0, 0, 2000, 1000));
    const auto path = dir / "rectangle.dxf";
    ASSERT_EQ(WriteDxfFile(path.string().c_str(), objects.list), 1);
    EXPECT_EQ(Contents(path), Contents(kData / "rectangle_written.dxf"));
    // The plot origin is the drawing's lower-left corner.
    EXPECT_EQ(g_graphSettings.plotOriginX, 0);
    // With y growing downwards, the lower edge of a rectangle spanning y 0 to 1000 lies at 1000,
    // not at 0.
    EXPECT_EQ(g_graphSettings.plotOriginY, 1000);
}

TEST_F(DxfWriterTest, TwoCurvesNumberTheirHandlesOnward) {
    OwnedList objects;
    objects.list.AddTail(Rectangle(0, 0, 2000, 1000));
    objects.list.AddTail(Rectangle(3000, 0, 4000, 1000));
    const auto path = dir / "two.dxf";
    ASSERT_EQ(WriteDxfFile(path.string().c_str(), objects.list), 1);
    const std::string text = Contents(path);
    // Handles are hexadecimal and each rectangle uses seven: the first starts at 20, the second at
    // 0x20 + 7 = 0x27, and the seed for the next free handle is 0x27 + 7 = 0x2E.
    EXPECT_NE(text.find("  0\r\nPOLYLINE\r\n  5\r\n20\r\n  8\r\n0\r\n 66\r\n     1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
                        " 30\r\n0.0\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("  0\r\nPOLYLINE\r\n  5\r\n27\r\n"), std::string::npos);
    EXPECT_NE(text.find("$HANDSEED\r\n  5\r\n    2E\r\n"), std::string::npos);
    // Group 70 would carry the polyline's flags, the closed bit among them. Without it the closing
    // edge comes from repeating the first corner, which is why the rectangle reads back as five
    // nodes.
    EXPECT_EQ(text.find(" 70\r\n", text.find("ENTITIES")), std::string::npos);
}

TEST_F(DxfWriterTest, OnlyLinesAndCirclesWriteNoFile) {
    OwnedList objects;
    objects.list.AddTail(new CLine(0, 0, 1000, 0));
    auto* circle = new CCircle;
    circle->SetFromCentreAndPoint(0, 0, 500, 0);
    objects.list.AddTail(circle);
    const auto path = dir / "none.dxf";
    EXPECT_EQ(WriteDxfFile(path.string().c_str(), objects.list), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DxfWriterTest, AFileThatCannotBeSavedAnswersNoAndKeepsTheOldOne) {
    OwnedList objects;
    objects.list.AddTail(Rectangle(0, 0, 2000, 1000));
    EXPECT_EQ(WriteDxfFile((dir / "no-such-folder" / "x.dxf").string().c_str(), objects.list), 0);
    const auto path = dir / "kept.dxf";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the writer is called.
    std::ofstream(path) << "earlier";
    OwnedList lines;
    lines.list.AddTail(new CLine(0, 0, 1000, 0));
    // A list with nothing to write has to be recognised before the target is opened for writing,
    // or the old content would be lost.
    EXPECT_EQ(WriteDxfFile(path.string().c_str(), lines.list), 0);
    EXPECT_EQ(Contents(path), "earlier");
}

TEST_F(DxfWriterTest, AWrittenRectangleReadsBackAsOneRedPolyline) {
    OwnedList objects;
    objects.list.AddTail(Rectangle(0, 0, 2000, 1000));
    const auto path = dir / "back.dxf";
    ASSERT_EQ(WriteDxfFile(path.string().c_str(), objects.list), 1);
    OwnedList layers;
    RECT extent = {};
    CDxfReader reader(path.string().c_str());
    ASSERT_TRUE(reader.Read(layers.list, extent));
    ASSERT_EQ(layers.list.GetCount(), 1);
    auto* layer = static_cast<CLayer*>(layers.list.GetHead());
    EXPECT_EQ(std::string(layer->m_strName), "第0层");
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    auto* line = dynamic_cast<CPolyLine*>(layer->m_objects.GetHead());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_style.colour, RGB(255, 0, 0));
    EXPECT_EQ(line->m_bClosed, 0);
    std::vector<std::pair<int, int>> nodes;
    for (POSITION p = line->m_nodes.GetHeadPosition(); p;) {
        const CurveNode& n = line->m_nodes.GetNext(p);
        nodes.emplace_back(n.x, n.y);
    }
    // The reader centres the drawing on the origin: 2000 by 1000 moves by (-1000, -500), so corner
    // (2000, 1000) becomes (1000, 500). The first corner returns as the fifth node while m_bClosed
    // stays 0.
    const std::vector<std::pair<int, int>> expected = {
        {-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}, {-1000, -500}};
    EXPECT_EQ(nodes, expected);
    EXPECT_EQ(extent.left, -1000);
    EXPECT_EQ(extent.top, -500);
    EXPECT_EQ(extent.right, 1000);
    EXPECT_EQ(extent.bottom, 500);
}

TEST_F(DxfWriterTest, ACommaDecimalLocaleWritesTheSameBytes) {
    OwnedList objects;
    objects.list.AddTail(Rectangle(0, 0, 2000, 1000));
    const auto path = dir / "locale.dxf";
    {
        // The inner scope ends the comma locale before the files are compared.
        const ScopedCommaLocale comma;
        ASSERT_TRUE(ScopedCommaLocale::InForce());
        ASSERT_EQ(WriteDxfFile(path.string().c_str(), objects.list), 1);
    }
    EXPECT_EQ(Contents(path), Contents(kData / "rectangle_written.dxf"));
}

}  // namespace test_file_exchange_dxfwriter_test
