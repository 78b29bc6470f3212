/*
 * Checks how a grid and a guide line are stored, how points snap to grid nodes, and how a grid
 * layer, the document and its view share out the grid's settings. Expected archives are a common
 * prefix plus literal bytes, so a changed field order or width fails the comparison. The later
 * tests reach the grid through its layer and look at where each setting ends up: on the grid, in
 * the layer's flags, on the view or in the page header.
 */
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/profile.h"
#include "tests/support/archivebytes.h"
#include "view/drawingview.h"
#include "view/grid.h"

namespace test_file_document_grid_test {

using testsupport::Bytes;

namespace {

// Version word 0, then the header record (version 0 and 56 bytes) of an
// object of the type with flags 1, 1, 1, 0.
Bytes Prefix(int type) {
    Bytes b(4 + 4 + 56, 0);
    // Offset 8 is where the 56-byte record starts, after two four-byte words. Only one byte of the
    // type is written, so this holds for types 0 to 255.
    b[8] = static_cast<BYTE>(type);
    b[8 + 48] = b[8 + 49] = b[8 + 50] = 1;
    return b;
}

void Append(Bytes& out, std::initializer_list<int> bytes) {
    for (int v : bytes) out.push_back(static_cast<BYTE>(v));
}

}  // namespace

TEST(Grid, StoredForms) {
    CGrid grid(RGB(1, 2, 3));
    grid.SetUnits(kUnitCM, kUnitInch);
    grid.m_nLineStyle = 3;
    grid.m_nColourNumber = 7;
    Bytes gridBytes = Prefix(0);
    // Seven little-endian words; the last three are line style 3, the colour as red, green, blue
    // and a zero byte, and colour number 7.
    Append(gridBytes, {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3, 0, 7, 0, 0, 0});
    EXPECT_EQ(testsupport::Store(grid), gridBytes);

    CGuideLine line(CGuideLine::kSlanted, 1.5, -2.0, 45.0);
    line.m_bEditable = 0;
    line.m_colour = RGB(4, 5, 6);
    Bytes lineBytes = Prefix(1);
    // After the four-byte kind come three little-endian doubles: 1.5 ends in F8 3F, -2.0 in 00 C0
    // and 45.0 in 80 46 40.
    Append(lineBytes, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0,
                       0, 0, 0, 0, 0, 0x80, 0x46, 0x40, 1, 0, 0, 0, 1, 0, 4, 5, 6, 0});
    EXPECT_EQ(testsupport::Store(line), lineBytes);

    CGuideLine read;
    EXPECT_EQ(testsupport::LoadWith(lineBytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    EXPECT_EQ(read.m_nKind, CGuideLine::kSlanted);
    EXPECT_DOUBLE_EQ(read.m_y, -2.0);
    EXPECT_EQ(read.m_bEditable, 0);

    Bytes version1 = gridBytes;
    version1[0] = 1;
    CGrid other;
    EXPECT_THROW(testsupport::LoadWith(version1, [&](CArchive& ar) { other.Serialize(ar); }), CArchiveException);
}

TEST(Grid, NodesLieOneUnitApartFromTheOrigin) {
    CGrid grid;
    grid.SetUnits(kUnitMM, kUnitCM);  // 100 and 1000 design units
    struct Row {
        POINT in;
        POINT out;
    };
    // The negative row proves rounding to the nearest node: adding half a step and truncating
    // would turn -1501 into -1000, not -2000.
    const Row rows[] = {{{149, 499}, {100, 0}}, {{151, 501}, {200, 1000}}, {{-149, -1501}, {-100, -2000}}};
    for (const Row& r : rows) {
        POINT p = r.in;
        grid.SnapPoint(p);
        EXPECT_EQ(p.x, r.out.x) << r.in.x;
        EXPECT_EQ(p.y, r.out.y) << r.in.y;
    }
}

TEST(Grid, ClonedGridLayerKeepsItsGrid) {
    CLayer layer(CLayer::kGridLayer, RGB(9, 9, 9));
    std::unique_ptr<CObject> copy(CloneObject(&layer));
    ASSERT_NE(copy, nullptr);
    auto* clone = static_cast<CLayer*>(copy.get());
    EXPECT_TRUE(clone->IsGridLayer());
    ASSERT_NE(clone->GetGridObject(), nullptr);
    EXPECT_NE(clone->GetGridObject(), layer.GetGridObject());
    // Recolouring the grid layer recolours its grid.
    clone->m_colour = RGB(7, 7, 7);
    clone->ApplyColourToBuiltinObjects();
    EXPECT_EQ(clone->GetGridObject()->m_colour, RGB(7, 7, 7));
}

TEST(Grid, ViewSetUpAndNewParametersConvertThePage) {
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    CGrid* grid = doc.FindGridLayer()->GetGridObject();
    grid->SetUnits(kUnitCM, kUnitCM);
    grid->m_bSnap = 1;
    doc.InitGridForView();
    EXPECT_EQ(view->m_bGridSnap, 1);
    // Snapping is handed to the view and cleared on the grid.
    EXPECT_EQ(grid->m_bSnap, 0);
    EXPECT_EQ(doc.m_header.m_page.unit, kUnitCM);
    // 45.72 cm is 18 inches times 2.54; the later change to inches must give 18 back.
    EXPECT_NEAR(doc.m_header.m_page.width, 45.72, 1e-9);

    CGrid settings;
    settings.SetUnits(kUnitInch, kUnitInch);
    settings.m_bShow = 0;
    settings.m_bSnap = 1;
    settings.m_nLineStyle = 2;
    // The display unit is global, so it is put back for later tests.
    const int displayUnit = g_nDisplayUnit;
    EXPECT_EQ(doc.SetGridParameters(grid, &settings), 0);
    EXPECT_EQ(g_nDisplayUnit, kUnitInch) << "the grid's unit becomes the display unit";
    g_nDisplayUnit = displayUnit;
    EXPECT_EQ(doc.FindGridLayer()->m_flags[CLayer::kVisible], 0);
    EXPECT_EQ(grid->m_bShow, 1);
    EXPECT_EQ(grid->m_bSnap, 0);
    EXPECT_EQ(grid->m_nLineStyle, 2);
    EXPECT_EQ(view->m_bGridSnap, 1);
    EXPECT_EQ(doc.m_header.m_page.unit, kUnitInch);
    EXPECT_NEAR(doc.m_header.m_page.width, 18.0, 1e-9);
    delete view;
}

TEST(Grid, HiddenGridSettingHidesTheGridLayer) {
    // The layer reads the setting while it is constructed, so the entry is needed only around that
    // line; writing null removes it again.
    ASSERT_TRUE(WriteProfileString("GRID_PARA_DEFAULT", "m_bShow", "0"));
    CLayer layer(CLayer::kGridLayer, 0);
    WriteProfileString("GRID_PARA_DEFAULT", "m_bShow", nullptr);
    EXPECT_EQ(layer.m_flags[CLayer::kVisible], 0);
    EXPECT_EQ(layer.GetGridObject()->m_bShow, 1);
    EXPECT_EQ(CLayer(CLayer::kGridLayer, 0).m_flags[CLayer::kVisible], 1);
}

}  // namespace test_file_document_grid_test
