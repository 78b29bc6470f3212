// Reading DXF drawings: the entity table, units, layers and colours, block
// expansion, the placement of the result, and hostile files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/layer.h"
#include "exchange/dxfblock.h"
#include "exchange/dxfreader.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "lettering/text.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/curves/spline.h"
#include "tests/exchange/commalocale.h"
#include "tests/exchange/importfixture.h"

namespace test_file_exchange_dxfreader_test {

namespace {

// The build must define STITCHORA_TEST_DATA as the root of the test data. The truncation test
// walks this whole folder, so a drawing added here is cut and read there too.
const std::filesystem::path kData = std::filesystem::path(STITCHORA_TEST_DATA) / "dxf";

std::string DataFile(const char* name) { return (kData / name).string(); }

// Gives the exact class of the object, where a dynamic_cast would also accept a class derived from
// it.
std::string ClassOf(const CObject* obj) { return obj->GetRuntimeClass()->m_lpszClassName; }

// The rectangle starts at zero, so an object for which GetObjectRect writes nothing shows up as an
// empty rectangle and not as stray values.
RECT RectOf(const CObject* obj) {
    RECT r = {0, 0, 0, 0};
    GetObjectRect(obj, r);
    return r;
}

// Copies the coordinates in list order and leaves out the node codes. GetNext returns the current
// node and moves the position on, which becomes null after the tail, so an empty curve gives an
// empty vector.
std::vector<POINT> NodesOf(const CCurve* curve) {
    std::vector<POINT> out;
    for (POSITION p = curve->m_nodes.GetHeadPosition(); p;) {
        const CurveNode& n = curve->m_nodes.GetNext(p);
        out.push_back(POINT{n.x, n.y});
    }
    return out;
}

// Compares both coordinates exactly, without a tolerance, so the points expected with it must
// include the rounding of the centring.
MATCHER_P2(IsPoint, x, y, "") { return arg.x == x && arg.y == y; }

using Drawing = exchange_test::ImportedDrawing;

class DxfReaderTest : public exchange_test::ImportReaderTest {
protected:
    void SetUp() override {
        ImportReaderTest::SetUp();
        // The setting is global and the entity table test changes it. Resetting it here keeps a
        // test that stopped early from passing its value on to the next one.
        g_graphSettings.bOriginDxf = 0;
    }
    // Reads one file into a fresh Drawing. The reader is gone when this returns, so whatever a
    // test wants from it, such as the dropped count, has to be stored in the Drawing first. A
    // failed read is only recorded in `read`; the caller decides whether that matters.
    std::unique_ptr<Drawing> Read(const std::string& path) {
        auto d = std::make_unique<Drawing>();
        CDxfReader reader(path.c_str());
        d->read = reader.Read(d->layers, d->extent);
        d->dropped = reader.GetDroppedEntityCount();
        return d;
    }
    std::unique_ptr<Drawing> ReadData(const char* name) { return Read(DataFile(name)); }
};

// The pairs of a file (code, value), CR LF line ends.
std::string Pairs(const std::vector<std::pair<int, std::string>>& pairs) {
    std::ostringstream out;
    for (const auto& [code, value] : pairs) {
        char head[16];
        // Pads the code to three places, so 0 is written as two blanks and a 0, and 10 as one
        // blank and 10. Sixteen bytes hold any int with its sign and the closing null.
        std::snprintf(head, sizeof head, "%3d", code);
        out << head << "\r\n" << value << "\r\n";
    }
    return out.str();
}

}  // namespace

// ---------------------------------------------------------------- the entity table

struct ReadCase {
    const char* file;
    // Goes into g_graphSettings.bOriginDxf before the file is read; the same file can therefore
    // appear twice with different sizes.
    int originDxf;
    // Runs on the finished drawing. A failing ASSERT inside it leaves only this function, so the
    // rows after it are still tested.
    std::function<void(const Drawing&)> check;
};

// Each row names a file, the setting to read it with and a check of the result. Rows use `at(0)`
// where the number of objects was not asserted first: on an empty list it throws, which fails the
// test, where plain indexing would be undefined.
TEST_F(DxfReaderTest, EachEntityOfTheTableBecomesItsObject) {
    const std::vector<ReadCase> cases = {
        {"line_mm.dxf", 0,
         [](const Drawing& d) {
             ASSERT_EQ(d.Layers().size(), 1u);
             EXPECT_EQ(std::string(d.Layers()[0]->m_strName), "第3层");
             ASSERT_EQ(d.Objects().size(), 1u);
             auto* line = dynamic_cast<CLine*>(d.Objects()[0]);
             ASSERT_NE(line, nullptr);
             // (100, -200)-(300, -400) before centring.
             EXPECT_THAT(line->m_pt[0], IsPoint(-100, 100));
             // The centre (200, -300) is taken from both ends: 300 - 200 = 100 and -400 + 300 =
             // -100. One millimetre is 100 design units, and y grows downwards.
             EXPECT_THAT(line->m_pt[1], IsPoint(100, -100));
             EXPECT_EQ(line->m_style.colour, RGB(255, 0, 0));
         }},
        // Without $MEASUREMENT the unit is the program's inch of 305/12 mm:
        // (0, 0)-(7625, 0) before centring.
        {"line_inch.dxf", 0,
         [](const Drawing& d) {
             auto* line = dynamic_cast<CLine*>(d.Objects().at(0));
             ASSERT_NE(line, nullptr);
             // Half of 7625 is 3812.5, which integers cannot hold. Both ends move by the same
             // 3812, so the length stays 7625 and the right end lies one unit further out.
             EXPECT_THAT(line->m_pt[0], IsPoint(-3812, 0));
             EXPECT_THAT(line->m_pt[1], IsPoint(3813, 0));
         }},
        {"line_inch.dxf", 1,
         [](const Drawing& d) {
             auto* line = dynamic_cast<CLine*>(d.Objects().at(0));
             ASSERT_NE(line, nullptr);
             // With the setting on, the same three drawing units become 1000 design units each,
             // 3000 in all, where the inch of 305/12 mm gave 7625.
             EXPECT_THAT(line->m_pt[0], IsPoint(-1500, 0));
             EXPECT_THAT(line->m_pt[1], IsPoint(1500, 0));
         }},
        {"layers.dxf", 0,
         [](const Drawing& d) {
             ASSERT_EQ(d.Layers().size(), 2u);
             // Layer 12 comes before layer 0, so the list is not in ascending order of the layer
             // numbers.
             EXPECT_EQ(std::string(d.Layers()[0]->m_strName), "第12层");
             EXPECT_EQ(std::string(d.Layers()[1]->m_strName), "第0层");
         }},
        {"colour_carried.dxf", 0,
         [](const Drawing& d) {
             ASSERT_EQ(d.Objects().size(), 2u);
             for (CObject* obj : d.Objects()) EXPECT_EQ(GetObjectRoleField(obj)->colour, RGB(0, 0, 255));
         }},
        {"colour_256.dxf", 0,
         [](const Drawing& d) { EXPECT_EQ(GetObjectRoleField(d.Objects().at(0))->colour, m_sysForeColor); }},
        {"colour_7.dxf", 0,
         [](const Drawing& d) { EXPECT_EQ(GetObjectRoleField(d.Objects().at(0))->colour, m_sysForeColor); }},
        {"arc.dxf", 0,
         [](const Drawing& d) {
             auto* arc = dynamic_cast<CEllipse*>(d.Objects().at(0));
             ASSERT_NE(arc, nullptr);
             EXPECT_EQ(arc->m_bClosed, 0);
             // The angles are mirrored because y points down here: 360 - 30 = 330 and 360 - 120 =
             // 240.
             EXPECT_EQ(arc->m_dStartAngle, 330.0);
             EXPECT_EQ(arc->m_dEndAngle, 240.0);
             // The ellipse keeps its rectangle and takes the centring
             // into its matrix; the arc itself spans 30 to 120 degrees.
             EXPECT_EQ(arc->m_rect.left, 500);
             // This is the box of the full circle, radius 500 about (1000, -2000), as it was
             // before centring.
             EXPECT_EQ(arc->m_rect.top, -2500);
             EXPECT_EQ(arc->m_rect.right, 1500);
             EXPECT_EQ(arc->m_rect.bottom, -1500);
             const RECT b = RectOf(arc);
             // From 30 to 120 degrees the cosine runs from 0.866 to -0.5, so the width is 1.366 *
             // 500 = 683. The sine runs between 0.5 and its peak of 1 at 90 degrees, so the height
             // is 0.5 * 500 = 250. The full circle would measure 1000 both ways.
             EXPECT_NEAR(b.right - b.left, 683, 10);
             EXPECT_NEAR(b.bottom - b.top, 250, 10);
         }},
        {"arc_full.dxf", 0, [](const Drawing& d) { EXPECT_EQ(ClassOf(d.Objects().at(0)), "CCircle"); }},
        {"ellipse.dxf", 0,
         [](const Drawing& d) {
             auto* ellipse = dynamic_cast<CEllipse*>(d.Objects().at(0));
             ASSERT_NE(ellipse, nullptr);
             EXPECT_EQ(ellipse->m_bClosed, 1);
             const RECT b = RectOf(ellipse);
             EXPECT_NEAR(b.right - b.left, 1000, 2);
             EXPECT_NEAR(b.bottom - b.top, 2000, 2);
         }},
        {"spline_control.dxf", 0,
         [](const Drawing& d) {
             auto* line = dynamic_cast<CPolyLine*>(d.Objects().at(0));
             ASSERT_NE(line, nullptr);
             // The cast above would let a derived class through; the name settles that it is a
             // plain polyline.
             EXPECT_EQ(ClassOf(line), "CPolyLine");
             EXPECT_EQ(line->GetNodeCount(), 4);
         }},
        {"spline_fit.dxf", 0,
         [](const Drawing& d) {
             auto* spline = dynamic_cast<CSpline*>(d.Objects().at(0));
             ASSERT_NE(spline, nullptr);
             // Has to be fatal, since the head and tail read next do not exist in an empty list.
             ASSERT_EQ(spline->GetNodeCount(), 4);
             EXPECT_EQ(spline->m_nodes.GetHead().code, kNodeCorner);
             EXPECT_EQ(spline->m_nodes.GetTail().code, kNodeCorner);
         }},
        {"spline_fit_unflagged.dxf", 0, [](const Drawing& d) { EXPECT_TRUE(d.Objects().empty()); }},
        {"spline_degree2.dxf", 0, [](const Drawing& d) { EXPECT_TRUE(d.Objects().empty()); }},
        {"mline.dxf", 0,
         [](const Drawing& d) {
             auto* curve = dynamic_cast<CEdCurve*>(d.Objects().at(0));
             ASSERT_NE(curve, nullptr);
             EXPECT_EQ(curve->m_nSideMode, 3);
             EXPECT_EQ(curve->m_dWidth2, 2000.0);
             EXPECT_EQ(curve->GetNodeCount(), 3);
         }},
        {"mline_other_style.dxf", 0, [](const Drawing& d) { EXPECT_TRUE(d.Objects().empty()); }},
        {"mtext.dxf", 0,
         [](const Drawing& d) {
             ASSERT_EQ(d.Objects().size(), 1u);
             auto* text = dynamic_cast<CText*>(d.Objects()[0]);
             ASSERT_NE(text, nullptr);
             EXPECT_EQ(text->GetLineCount(), 3);
             const RECT r = RectOf(text);
             EXPECT_NEAR(r.bottom - r.top, 1500, 2);
         }},
        {"line_4000mm.dxf", 0,
         [](const Drawing& d) {
             // At 100 units per millimetre, 4000 mm would need 400000 units. The drawing is shrunk
             // to the limit of 327600, which centring splits into 163800 on either side.
             EXPECT_EQ(d.extent.right - d.extent.left, 327600);
             auto* line = dynamic_cast<CLine*>(d.Objects().at(0));
             ASSERT_NE(line, nullptr);
             EXPECT_THAT(line->m_pt[0], IsPoint(-163800, 0));
             EXPECT_THAT(line->m_pt[1], IsPoint(163800, 0));
         }},
        {"line_3000mm.dxf", 0,
         [](const Drawing& d) {
             auto* line = dynamic_cast<CLine*>(d.Objects().at(0));
             ASSERT_NE(line, nullptr);
             // 300000 units lie under the limit of 327600, so this line keeps its true size and is
             // only centred.
             EXPECT_THAT(line->m_pt[0], IsPoint(-150000, 0));
             EXPECT_THAT(line->m_pt[1], IsPoint(150000, 0));
         }},
        {"polyline_closed.dxf", 0,
         [](const Drawing& d) {
             auto* line = dynamic_cast<CPolyLine*>(d.Objects().at(0));
             ASSERT_NE(line, nullptr);
             EXPECT_EQ(line->m_bClosed, 1);
             EXPECT_EQ(line->GetNodeCount(), 4);
         }},
        {"lwpolyline.dxf", 0,
         [](const Drawing& d) {
             auto* line = dynamic_cast<CPolyLine*>(d.Objects().at(0));
             ASSERT_NE(line, nullptr);
             EXPECT_EQ(line->m_bClosed, 1);
             // The closed square repeats its first point as the last node, which makes five nodes
             // for four corners.
             EXPECT_THAT(NodesOf(line), ::testing::ElementsAre(IsPoint(-500, 500), IsPoint(500, 500),
                                                                 IsPoint(500, -500), IsPoint(-500, -500),
                                                                 IsPoint(-500, 500)));
         }},
        {"circle_point.dxf", 0,
         [](const Drawing& d) {
             ASSERT_EQ(d.Objects().size(), 2u);
             EXPECT_EQ(ClassOf(d.Objects()[0]), "CCircle");
             auto* point = dynamic_cast<CPOINT*>(d.Objects()[1]);
             ASSERT_NE(point, nullptr);
         }},
    };
    for (const ReadCase& c : cases) {
        // Names the row in a failure message. The suffix is needed because line_inch.dxf is in the
        // table twice.
        SCOPED_TRACE(std::string(c.file) + (c.originDxf ? " 1:1" : ""));
        // Must come before ReadData, and is set for each row so that the 1:1 row does not affect
        // those after it.
        g_graphSettings.bOriginDxf = c.originDxf;
        const auto d = ReadData(c.file);
        // Fatal here in the test body, unlike an ASSERT inside a check: a file that cannot be read
        // ends the whole table.
        ASSERT_TRUE(d->read);
        c.check(*d);
    }
}

TEST_F(DxfReaderTest, TheExtentIsTheUnionOfTheLayersAfterCentring) {
    const auto d = ReadData("layers.dxf");
    // Two lines 3 mm long, 1 mm apart: centred on the origin.
    EXPECT_EQ(d->extent.left, -150);
    // The width of 300 is the length of the lines, and the height of 100 is the gap between them.
    // Either layer alone would have no height, so this fails if the extent covers just one of
    // them.
    EXPECT_EQ(d->extent.right, 150);
    EXPECT_EQ(d->extent.top, -50);
    EXPECT_EQ(d->extent.bottom, 50);
}

// ---------------------------------------------------------------- blocks

TEST_F(DxfReaderTest, AnInsertBecomesAGroupTurnedByTheFilesAngleDirection) {
    struct Case {
        const char* file;
        // Ends of the block's line as expected in the design, after turning and centring.
        POINT from, to;
    };
    // Both files expect the same vertical line with its ends swapped. A reader that ignored the
    // angle direction would turn both the same way and fail one of the two.
    for (const Case& c : {Case{"block_angdir0.dxf", {0, 1000}, {0, -1000}},
                          Case{"block_angdir1.dxf", {0, -1000}, {0, 1000}}}) {
        SCOPED_TRACE(c.file);
        const auto d = ReadData(c.file);
        ASSERT_EQ(d->Objects().size(), 1u);
        auto* group = dynamic_cast<CGroup*>(d->Objects()[0]);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->m_members.GetCount(), 1);
        auto* line = dynamic_cast<CLine*>(group->m_members.GetHead());
        ASSERT_NE(line, nullptr);
        EXPECT_THAT(line->m_pt[0], IsPoint(c.from.x, c.from.y));
        EXPECT_THAT(line->m_pt[1], IsPoint(c.to.x, c.to.y));
    }
}

TEST_F(DxfReaderTest, TwoInsertsGiveIndependentGroupsAndNamesMatchExactly) {
    const auto d = ReadData("block_twice.dxf");
    // The INSERT of "b1" finds no definition named so and is dropped.
    ASSERT_EQ(d->Objects().size(), 2u);
    auto* first = dynamic_cast<CGroup*>(d->Objects()[0]);
    auto* second = dynamic_cast<CGroup*>(d->Objects()[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The groups must not share their member, or moving one insert would move the other as well;
    // the offset below tries exactly that.
    ASSERT_NE(first->m_members.GetHead(), second->m_members.GetHead());
    const RECT before = RectOf(second);
    OffsetObject(first, 500, 500);
    const RECT after = RectOf(second);
    EXPECT_TRUE(EqualRect(&before, &after));
    // The inserts lie 10000 units apart. The first has just moved 500 to the right, so 9500
    // remain.
    EXPECT_EQ(RectOf(second->m_members.GetHead()).left - RectOf(first->m_members.GetHead()).left, 10000 - 500);
}

TEST_F(DxfReaderTest, BlocksThatInsertThemselvesEndAndKeepTheRest) {
    for (const char* file : {"block_self.dxf", "block_cycle.dxf"}) {
        SCOPED_TRACE(file);
        const auto d = ReadData(file);
        ASSERT_TRUE(d->read);
        const std::vector<CObject*> objects = d->Objects();
        ASSERT_EQ(objects.size(), 2u);
        auto* group = dynamic_cast<CGroup*>(objects[0]);
        ASSERT_NE(group, nullptr);
        // At least the block's own content must survive, and the upper bound shows that the
        // recursion was cut off early and did not just run until some large limit.
        EXPECT_GE(group->CountLeaves(), 1);
        EXPECT_LE(group->CountLeaves(), 2);
        // The line is a separate object beside the insert, so ending the recursion must not end
        // the reading of the drawing.
        EXPECT_EQ(ClassOf(objects[1]), "CLine");
    }
}

TEST_F(DxfReaderTest, BlockObjectsCopyAndCloneThroughTheDispatch) {
    CBlock definition(CString("D"), 10, 20);
    definition.m_pGroup->AddObject(new CLine(0, 0, 100, 0));
    // The clone is a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CObject> clone(CloneObject(&definition));
    ASSERT_NE(clone, nullptr);
    auto* copy = dynamic_cast<CBlock*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_nKind, CBlock::kDefinition);
    EXPECT_EQ(copy->m_nBaseY, 20);
    ASSERT_NE(copy->m_pGroup, nullptr);
    // The clone has a group of its own with the line in it, not a second pointer to the
    // definition's group.
    EXPECT_NE(copy->m_pGroup, definition.m_pGroup);
    EXPECT_EQ(copy->m_pGroup->m_members.GetCount(), 1);

    CBlock reference(CString("D"), 1, 2, 2.0, 3.0, 90, 0);
    // Copies a reference over an object that is still a definition with a group. The kind must
    // change and the group pointer must be cleared, so nothing of the old definition shows
    // through.
    EXPECT_EQ(CopyObjectSameClass(copy, &reference), 1);
    EXPECT_EQ(copy->m_nKind, CBlock::kReference);
    EXPECT_EQ(copy->m_pGroup, nullptr);
    EXPECT_EQ(copy->m_dScaleY, 3.0);

    std::unique_ptr<CObject> fresh(NewObjectOfSameType(&reference));
    auto* empty = dynamic_cast<CBlock*>(fresh.get());
    ASSERT_NE(empty, nullptr);
    // The new object shares just the class with its model: the reference's kind is not taken over.
    EXPECT_EQ(empty->m_nKind, CBlock::kEmpty);
    EXPECT_EQ(empty->m_nDirection, 1);
    // The dispatch clones and copies blocks, yet reports no object type for them; -1 is the
    // expected answer here.
    EXPECT_EQ(GetObjectType(empty), -1);
}

// ---------------------------------------------------------------- mends and hostile files

TEST_F(DxfReaderTest, ALongPolylineKeepsEveryVertex) {
    std::vector<std::pair<int, std::string>> pairs = {{0, "SECTION"}, {2, "HEADER"}, {9, "$MEASUREMENT"},
                                                      {70, "1"},      {0, "ENDSEC"}, {0, "SECTION"},
                                                      {2, "ENTITIES"}, {0, "LWPOLYLINE"}, {8, "0"}};
    // Each vertex has its own x, so none is a duplicate. The drawing is 5999 mm wide, or 599900
    // units, well past the limit of 327600; even shrunk to fit, neighbours stay about 54 units
    // apart and all 6000 can be told from each other.
    for (int i = 0; i < 6000; ++i) {
        pairs.push_back({10, std::to_string(i)});
        pairs.push_back({20, std::to_string(i % 7)});
    }
    // No vertex count is written for the polyline. It ends where the next pair with code 0 begins,
    // here ENDSEC.
    pairs.insert(pairs.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    const auto d = Read(Write("long.dxf", Pairs(pairs)));
    auto* line = dynamic_cast<CPolyLine*>(d->Objects().at(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetNodeCount(), 6000);
}

TEST_F(DxfReaderTest, ALongMTextIsReadWhole) {
    const auto d = ReadData("mtext_long.dxf");
    auto* text = dynamic_cast<CText*>(d->Objects().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetCharCount(0), 300);
}

// Runs cut by font codes on one line stand on one baseline: a lower-case
// run and a capital after it end at the same bottom, also on a second line.
TEST_F(DxfReaderTest, MTextRunsOnOneLineShareTheBaseline) {
    struct Case {
        const char* text;
        size_t lower;  // index of the "x" run; the "H" run follows it
    };
    // In the second text `\P` starts a new line, so the "A" forms a run of its own and the pair
    // under test moves to index 1.
    const Case cases[] = {
        {"x\\fAvantGarde Bk BT;H", 0},
        {"A\\P\\fAvantGarde Bk BT;x\\fAvantGarde Bk BT;H", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Read(Write("runs.dxf", Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$MEASUREMENT"}, {70, "1"},
                                                     {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "MTEXT"},
                                                     {8, "0"}, {10, "0"}, {20, "0"}, {40, "5"}, {71, "1"},
                                                     {1, c.text}, {0, "ENDSEC"}, {0, "EOF"}})));
        // Each font code starts a new object: two for the first text (0 + 2) and three for the
        // second (1 + 2).
        ASSERT_EQ(d->Objects().size(), c.lower + 2);
        const RECT x = RectOf(d->Objects()[c.lower]);
        const RECT h = RectOf(d->Objects()[c.lower + 1]);
        // Guards the test itself. If both runs were equally tall, aligning their tops would look
        // the same as aligning their baselines, and the next check would prove nothing.
        ASSERT_GT(h.bottom - h.top, x.bottom - x.top + 20) << "the capital is the taller run";
        // Neither "x" nor "H" reaches below the baseline, so the bottom of each rectangle stands
        // for it.
        EXPECT_NEAR(h.bottom, x.bottom, 5) << "one baseline";
        EXPECT_GT(h.left, x.right) << "the capital follows on the right";
        if (c.lower > 0) {
            const RECT first = RectOf(d->Objects()[0]);
            EXPECT_GT(x.top, first.top) << "the second line lies below the first";
        }
    }
}

TEST_F(DxfReaderTest, AFileThatCannotBeOpenedLeavesTheListAlone) {
    CObList layers;
    auto* mine = new CLayer(CString("mine"));
    layers.AddTail(mine);
    // Filled with non-zero values so that a reset can be seen.
    RECT extent = {1, 2, 3, 4};
    CDxfReader reader((dir / "missing.dxf").string().c_str());
    EXPECT_FALSE(reader.Read(layers, extent));
    ASSERT_EQ(layers.GetCount(), 1);
    EXPECT_EQ(layers.GetHead(), mine);
    // Unlike the list, the extent does not keep its old values on failure: it is cleared.
    EXPECT_EQ(extent.right, 0);
    // A CObList holds bare pointers and does not delete them, so the layer is freed by hand.
    delete mine;
}

TEST_F(DxfReaderTest, AnOverlongLineEndsTheReadingAsTheEndOfTheFile) {
    std::string bytes = Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$MEASUREMENT"}, {70, "1"}, {0, "ENDSEC"},
                               {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "3"},
                               {21, "0"}, {0, "LINE"}});
    // The overlong value belongs to the second LINE, which has begun but has no complete point
    // yet. The pairs appended after it must not be reached.
    bytes += " 10\r\n" + std::string(CDxfReader::kMaxLineLength + 10, '7') + "\r\n";
    bytes += Pairs({{11, "5"}, {0, "EOF"}});
    const auto d = Read(Write("overlong.dxf", bytes));
    ASSERT_TRUE(d->read);
    // Only the first line remains. The second was still being read when the input ended, and it is
    // not added half filled.
    ASSERT_EQ(d->Objects().size(), 1u);
    auto* line = dynamic_cast<CLine*>(d->Objects()[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_pt[1].x - line->m_pt[0].x, 300);
}

TEST_F(DxfReaderTest, EveryTruncationOfTheTestFilesReadsWithoutHarm) {
    for (const auto& entry : std::filesystem::directory_iterator(kData)) {
        if (entry.path().extension() != ".dxf") continue;
        // Binary mode keeps the CR LF pairs as they are, so the cuts also fall between a CR and
        // its LF.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        // Starts with an empty file and stops one byte short of the whole. Every length is written
        // and read afresh, so the time grows with the square of the file size; test drawings
        // should stay small.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            const auto d = Read(Write("cut.dxf", whole.substr(0, cut)));
            // A file cut short, even to nothing, still counts as read.
            ASSERT_TRUE(d->read);
        }
    }
}

TEST_F(DxfReaderTest, AbsurdNumbersStayWithinTheDesign) {
    // The values cover several ways to go wrong: 1e308 fits a double but overflows when multiplied
    // by 100, "nan" and "-inf" are no usable coordinates, and the number of twenty nines exceeds
    // 64 bits. The INSERT also names a block that is not defined.
    const auto d = Read(Write("absurd.dxf", Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "1e308"},
                                                   {20, "nan"}, {11, "-inf"}, {21, "99999999999999999999"},
                                                   {0, "INSERT"}, {2, "A"}, {41, "1e300"}, {50, "2147483647"},
                                                   {0, "ELLIPSE"}, {11, "1e30"}, {40, "1e30"}, {41, "1e300"},
                                                   {0, "EOF"}})));
    ASSERT_TRUE(d->read);
    EXPECT_LE(d->extent.right - d->extent.left, 327600);
}

TEST_F(DxfReaderTest, ACommaDecimalLocaleReadsTheSameObjects) {
    const std::string path = Write("decimal.dxf", Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$MEASUREMENT"},
                                                         {70, "1"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                                         {0, "LINE"}, {10, "0.5"}, {20, "0"}, {11, "2.25"},
                                                         {21, "0"}, {0, "EOF"}}));
    // Declared outside the block so that the drawing outlives the locale; the checks then run
    // under the former one.
    std::unique_ptr<Drawing> d;
    {
        const ScopedCommaLocale comma;
        // Without this the test would also pass where the German locale could not be set, having
        // tried nothing but the decimal point.
        ASSERT_TRUE(ScopedCommaLocale::InForce());
        d = Read(path);
    }
    auto* line = dynamic_cast<CLine*>(d->Objects().at(0));
    ASSERT_NE(line, nullptr);
    // 2.25 - 0.5 = 1.75 mm, or 175 units. A conversion that followed the locale would stop at the
    // point, read 2 and 0, and give 200.
    EXPECT_EQ(line->m_pt[1].x - line->m_pt[0].x, 175);
}

}  // namespace test_file_exchange_dxfreader_test
