// Vector shapes written to a quilting path file: every shape of the design
// leaves its outline in the file.
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "machine/exportdesign.h"
#include "machine/pathfiles.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/curves/polyline.h"
#include "tests/document/outputtestsupport.h"
#include "tests/support/dialog_driver.h"

namespace test_file_document_pathoutlines_test {

using namespace outputtest;

namespace {

class PathOutlines : public OutputFixture {};

// The extent of each outline read back, in the order of the file.
std::vector<RECT> OutlineExtents(const CObList& layers) {
    std::vector<RECT> out;
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        const auto* layer = static_cast<const CLayer*>(layers.GetNext(lp));
        for (POSITION op = layer->m_objects.GetHeadPosition(); op;) {
            const auto* curve = dynamic_cast<const CCurve*>(layer->m_objects.GetNext(op));
            if (!curve || curve->m_nodes.IsEmpty()) continue;
            RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
            for (POSITION np = curve->m_nodes.GetHeadPosition(); np;) {
                const CurveNode& n = curve->m_nodes.GetNext(np);
                r = {std::min<LONG>(r.left, n.x), std::min<LONG>(r.top, n.y), std::max<LONG>(r.right, n.x),
                     std::max<LONG>(r.bottom, n.y)};
            }
            out.push_back(r);
        }
    }
    return out;
}

TEST_F(PathOutlines, ALineACircleAndAPolylineAllReachThePexFile) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CLayer* layer = m_doc.GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    layer->AddObject(new CLine(0, 0, 4000, 0));
    layer->AddObject(new CCircle(10000, 0, 2000.0));
    const POINT zigzag[] = {{16000, 0}, {17000, 2000}, {18000, 0}, {19000, 2000}};
    layer->AddObject(new CPolyLine(zigzag, 4));
    m_doc.RecalcExtent(nullptr, 0, 0);
    const std::string path = Path("SHAPES.PEX");
    ASSERT_EQ(ExportDesign(&m_doc, path.c_str(), 2002), 1);
    for (const std::string& box : driver.boxes) ADD_FAILURE() << box;

    CObList layers;
    RECT extent;
    ASSERT_EQ(PexFile().Read(path.c_str(), layers, extent), 1);
    const std::vector<RECT> got = OutlineExtents(layers);
    for (POSITION lp = layers.GetHeadPosition(); lp;) delete layers.GetNext(lp);
    // The reader centres the design on the origin; the widths and the order
    // of the three outlines tell them apart (units of the file: 0.04 mm at
    // most, so the sizes are compared with a tolerance).
    ASSERT_EQ(got.size(), 3u);
    const double widths[] = {4000, 4000, 3000};
    const double heights[] = {0, 4000, 2000};
    for (size_t i = 0; i < got.size(); ++i) {
        const double scale = static_cast<double>(got[0].right - got[0].left) / widths[0];
        EXPECT_NEAR((got[i].right - got[i].left) / scale, widths[i], 60.0) << "outline " << i;
        EXPECT_NEAR((got[i].bottom - got[i].top) / scale, heights[i], 60.0) << "outline " << i;
    }
}

}  // namespace

}  // namespace test_file_document_pathoutlines_test
