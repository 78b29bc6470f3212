// The grid and guide-line objects: guide-line hit parts, dragging, window
// rectangles, projection, drawing, layer flags; grid snapping, drawing,
// copies and stored forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "tests/support/archivebytes.h"
#include "view/drawcontext.h"
#include "view/grid.h"

namespace test_file_view_guideline_test {

using testsupport::Bytes;

namespace {

// Checks guide lines and the grid directly, mostly in a 400 × 300 window where a design unit is
// one pixel, so expected values can be worked out by hand. Hit testing, dragging and window
// rectangles work on the part of a guide line that is visible in the client rectangle, and a line
// without such a part does not react. Drawing goes to a recording device context that can be asked
// for pixels and calls. Stored forms are written to bytes and read into a second object, which
// shows what loading repairs, refuses or keeps.
const RECT kClient = {0, 0, 400, 300};

// Design units are window pixels: window = design × 10 / 10.
ViewMapping OneToOne() {
    ViewMapping m;
    m.zoomNum = 10.0;
    m.zoomDen = 10.0;
    return m;
}

// For a horizontal line only y places it and for a vertical one only x; a slanted line passes
// through (x, y) at the angle in degrees.
CGuideLine Line(int kind, double x, double y, double angle = 0.0) { return CGuideLine(kind, x, y, angle); }

// The context keeps a pointer to the device context beside it, so a Bed must stay where it was
// built and outlive every draw that uses its context.
struct Bed {
    CRecordingDC dc{400, 300, RGB(0, 0, 0)};
    DrawContext ctx;
    explicit Bed(const ViewMapping& m) {
        ctx.pDC = &dc;
        ctx.mapping = m;
        ctx.clientRect = CRect(kClient);
        ctx.background = RGB(0, 0, 0);
    }
};

}  // namespace

TEST(GuideLine, HitPartsAndCursorCodesFollowTheVisiblePart) {
    struct Row {
        const char* name;
        int kind;
        double x, y, angle;
        POINT at;
        int part, code;
    };
    // The ends are those of the clipped line. At 45 degrees through (200, 150) it runs from (50,
    // 0) to (350, 300), so (53, 3) is near the first end; at 135 degrees it runs from (350, 0) to
    // (50, 300). The code for an end follows the direction: 103 level, 104 upright, 105 and 106
    // for the two diagonals.
    const Row rows[] = {
        {"horizontal middle", CGuideLine::kHorizontal, 0, 100, 0, {200, 101}, 31, 100},
        {"horizontal first end", CGuideLine::kHorizontal, 0, 100, 0, {4, 100}, 30, 103},
        {"horizontal last end", CGuideLine::kHorizontal, 0, 100, 0, {396, 100}, 32, 103},
        {"horizontal miss", CGuideLine::kHorizontal, 0, 100, 0, {200, 110}, -1, 0},
        {"vertical end", CGuideLine::kVertical, 200, 0, 0, {200, 4}, 30, 104},
        {"45 degrees end", CGuideLine::kSlanted, 200, 150, 45, {53, 3}, 30, 105},
        {"135 degrees end", CGuideLine::kSlanted, 200, 150, 135, {347, 3}, 30, 106},
        {"135 degrees other end", CGuideLine::kSlanted, 200, 150, 135, {53, 297}, 32, 106},
        {"line outside the window", CGuideLine::kHorizontal, 0, 500, 0, {200, 299}, -1, 0},
        {"unknown kind", 5, 0, 100, 0, {200, 100}, -1, 0},
    };
    for (const Row& r : rows) {
        CGuideLine line = Line(r.kind, r.x, r.y, r.angle);
        // A value HitTest does not give, so the rows with code 0 show that a miss writes the code
        // too.
        int code = -7;
        EXPECT_EQ(line.HitTest(r.at, OneToOne(), kClient, code), r.part) << r.name;
        EXPECT_EQ(code, r.code) << r.name;
    }
}

TEST(GuideLine, DraggingMovesOrTurnsTheLine) {
    const ViewMapping m = OneToOne();
    CGuideLine horizontal = Line(CGuideLine::kHorizontal, 0, 100);
    horizontal.DragPart(CGuideLine::kPartMiddle, {50, 170}, m, kClient);
    EXPECT_DOUBLE_EQ(horizontal.m_y, 170.0);
    EXPECT_DOUBLE_EQ(horizontal.m_x, 0.0) << "a horizontal line moves only in y";

    CGuideLine vertical = Line(CGuideLine::kVertical, 200, 0);
    vertical.DragPart(CGuideLine::kPartMiddle, {250, 40}, m, kClient);
    EXPECT_DOUBLE_EQ(vertical.m_x, 250.0);
    EXPECT_DOUBLE_EQ(vertical.m_y, 0.0);

    CGuideLine slanted = Line(CGuideLine::kSlanted, 100, 100, 30);
    slanted.DragPart(CGuideLine::kPartMiddle, {200, 50}, m, kClient);
    // The point on the line jumps to the pointer in both x and y, and the angle stays, so the line
    // is shifted parallel to itself.
    EXPECT_DOUBLE_EQ(slanted.m_x, 200.0);
    EXPECT_DOUBLE_EQ(slanted.m_y, 50.0);
    EXPECT_DOUBLE_EQ(slanted.m_angle, 30.0);

    // The last end turns about the first (left) end at (0, 100).
    CGuideLine turned = Line(CGuideLine::kHorizontal, 0, 100);
    // The pointer is straight above the fixed end, which gives 90 degrees, and the kind follows
    // the angle: the level line becomes a vertical one.
    turned.DragPart(CGuideLine::kPartLastEnd, {0, 40}, m, kClient);
    EXPECT_DOUBLE_EQ(turned.m_angle, 90.0);
    EXPECT_EQ(turned.m_nKind, CGuideLine::kVertical);

    CGuideLine back = Line(CGuideLine::kHorizontal, 0, 100);
    // From (0, 100) to (87, 50) the direction is about -29.9 degrees. It is taken as -30 and
    // folded by 180 to 150, since a line has no front or back.
    back.DragPart(CGuideLine::kPartLastEnd, {87, 50}, m, kClient);  // -30°
    EXPECT_DOUBLE_EQ(back.m_angle, 150.0);
    EXPECT_EQ(back.m_nKind, CGuideLine::kSlanted);
    // Its visible part now runs from (173, 0) to (0, 100): turned back level.
    back.DragPart(CGuideLine::kPartLastEnd, {300, 0}, m, kClient);
    // The first end is now the upper one, at (173, 0). Pulling the last end to (300, 0) puts both
    // at y 0, so the angle is 0 and the kind is horizontal again.
    EXPECT_DOUBLE_EQ(back.m_angle, 0.0);
    EXPECT_EQ(back.m_nKind, CGuideLine::kHorizontal);

    CGuideLine outside = Line(CGuideLine::kHorizontal, 0, 900);
    outside.DragPart(CGuideLine::kPartMiddle, {10, 10}, m, kClient);
    EXPECT_DOUBLE_EQ(outside.m_y, 900.0) << "a line with no visible part does not move";
}

TEST(GuideLine, WindowRectangleIsTheClippedPart) {
    // Filled with other numbers first, so that the empty rectangle must have been written by the
    // call, which also returns 0.
    RECT r = {1, 2, 3, 4};
    EXPECT_EQ(Line(CGuideLine::kHorizontal, 0, 500).GetWindowRect(OneToOne(), kClient, r), 0);
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_EQ(Line(CGuideLine::kSlanted, 200, 150, 135).GetWindowRect(OneToOne(), kClient, r), 1);
    // On this line x + y is 350. It meets the top edge at (350, 0) and the bottom edge at (50,
    // 300), and these are the corners of the rectangle.
    EXPECT_EQ(CRect(r), CRect(50, 0, 350, 300));
}

TEST(GuideLine, ProjectionGivesTheFootPointAndItsDistance) {
    struct Row {
        const char* name;
        CGuideLine line;
        POINT in, out;
        double distance;
        int result;
    };
    // For the 45 degree line through the origin the foot of (10, 0) is (5, 5), at a distance of
    // √(25 + 25). An unknown kind returns 0 and must leave the point and the distance as they
    // were.
    Row rows[] = {
        {"horizontal", Line(CGuideLine::kHorizontal, 0, 100), {5, 130}, {5, 100}, 30.0, 1},
        {"vertical", Line(CGuideLine::kVertical, 7, 0), {20, 3}, {7, 3}, 13.0, 1},
        {"slanted", Line(CGuideLine::kSlanted, 0, 0, 45), {10, 0}, {5, 5}, std::sqrt(50.0), 1},
        {"kind 5", Line(5, 0, 0), {10, 0}, {10, 0}, -1.0, 0},
    };
    for (Row& r : rows) {
        POINT p = r.in;
        // The start value of -1 is what the row with the unknown kind expects to find again.
        double d = -1.0;
        EXPECT_EQ(r.line.ProjectPoint(p, d), r.result) << r.name;
        EXPECT_EQ(CPoint(p), CPoint(r.out)) << r.name;
        EXPECT_NEAR(d, r.distance, 1e-9) << r.name;
    }
}

TEST(GuideLine, CopiesFlagsAndXorDrawing) {
    CGuideLine line = Line(CGuideLine::kSlanted, 12.5, -3.0, 60);
    line.m_bShown = 0;
    line.m_bEditable = 0;
    line.m_colour = RGB(1, 2, 3);
    std::unique_ptr<CGuideLine> clone(line.Clone());
    CGuideLine copy;
    copy.CopyFrom(line);
    // Clone and CopyFrom are separate ways to copy, so both are held to the same list of fields.
    for (const CGuideLine* c : {clone.get(), &copy}) {
        EXPECT_EQ(c->m_nKind, CGuideLine::kSlanted);
        EXPECT_DOUBLE_EQ(c->m_x, 12.5);
        EXPECT_DOUBLE_EQ(c->m_y, -3.0);
        EXPECT_DOUBLE_EQ(c->m_angle, 60.0);
        EXPECT_EQ(c->m_bShown, 0);
        EXPECT_EQ(c->m_bEditable, 0);
        EXPECT_EQ(c->m_colour, RGB(1, 2, 3));
    }

    struct Flags {
        BYTE shown, editable;
        int selectable;
    };
    // A line can be picked only when it is both shown and editable; either flag at 0 is enough to
    // refuse it.
    for (const Flags& f : {Flags{1, 1, 1}, Flags{0, 1, 0}, Flags{1, 0, 0}}) {
        line.m_bShown = f.shown;
        line.m_bEditable = f.editable;
        EXPECT_EQ(line.IsSelectable(nullptr), f.selectable) << int(f.shown) << int(f.editable);
    }

    Bed bed(OneToOne());
    CGuideLine white = Line(CGuideLine::kHorizontal, 0, 100);
    const POINT probe = {200, 100};
    const COLORREF before = bed.dc.GetPixel(probe);
    ASSERT_EQ(white.Draw(&bed.ctx, 1), 1);
    EXPECT_NE(bed.dc.GetPixel(probe), before);
    // Drawing in this mode inverts the pixels, so a second identical draw takes the line away
    // again. That is how a line can be dragged without repainting what lies under it.
    white.Draw(&bed.ctx, 1);
    EXPECT_EQ(bed.dc.GetPixel(probe), before);
}

TEST(GuideLine, LayerFlagsReachItByTheMask) {
    struct Row {
        int mask;
        BYTE shown, editable;
        COLORREF colour;
    };
    const COLORREF layerColour = RGB(9, 8, 7);
    // Mask 0x008 passes on visibility alone, so the line keeps its editable flag and its white
    // colour. Mask 0x10A also carries the editable flag and the layer's colour.
    for (const Row& r : {Row{0x10A, 0, 0, layerColour}, Row{0x008, 0, 1, RGB(255, 255, 255)}}) {
        CLayer layer(CLayer::kGuideLineLayer, layerColour);
        auto* line = new CGuideLine;
        layer.AddObject(line);
        // Both layer flags are 0 in both rows, so a difference in the line can come only from the
        // mask.
        layer.m_flags[CLayer::kVisible] = 0;
        layer.m_flags[CLayer::kEditable] = 0;
        layer.PropagateFlagsToObjects(r.mask);
        EXPECT_EQ(line->m_bShown, r.shown) << r.mask;
        EXPECT_EQ(line->m_bEditable, r.editable) << r.mask;
        EXPECT_EQ(line->m_colour, r.colour) << r.mask;
    }
}

TEST(GuideLine, StoredLinesAreCheckedAndFolded) {
    CGuideLine line = Line(CGuideLine::kSlanted, 1.0, 2.0, 200.0);
    Bytes bytes = testsupport::Store(line);
    CGuideLine read;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    // A line at 200 degrees is the same line as one at 200 - 180 = 20.
    EXPECT_DOUBLE_EQ(read.m_angle, 20.0);

    line.m_x = std::nan("");
    bytes = testsupport::Store(line);
    CGuideLine bad;
    // Storing accepts the bad coordinate; it is the reading side that refuses it, with an archive
    // exception.
    EXPECT_THROW(testsupport::LoadWith(bytes, [&](CArchive& ar) { bad.Serialize(ar); }), CArchiveException);

    // An unknown kind is kept but never drawn.
    CGuideLine unknown = Line(7, 0.0, 100.0);
    bytes = testsupport::Store(unknown);
    CGuideLine odd;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { odd.Serialize(ar); });
    EXPECT_EQ(odd.m_nKind, 7);
    Bed bed(OneToOne());
    EXPECT_EQ(odd.Draw(&bed.ctx, 0), 0);
}

TEST(Grid, SnapsToTheNodesOfItsUnits) {
    CGrid grid;
    grid.SetUnits(kUnitMM, kUnitMM);
    POINT p = {149, -151};
    grid.SnapPoint(p);
    // A millimetre is 100 design units and each coordinate goes to its nearest node: 1.49 becomes
    // 1 and -1.51 becomes -2.
    EXPECT_EQ(CPoint(p), CPoint(100, -200));
    grid.SetUnits(kUnitInch, kUnitInch);
    p = {1270, 0};
    grid.SnapPoint(p);
    // An inch is 2540 units, so 1270 lies exactly halfway, and the tie goes up to the next node.
    EXPECT_EQ(p.x, 2540);
}

TEST(Grid, DenseLinesAreThinnedToEveryTenth) {
    CDrawingDoc doc;
    ViewMapping m;
    // The scale is 0.1 / 10 = 0.01 pixel per unit. A millimetre grid would put a line on every
    // pixel; with every tenth line kept they stand 10 pixels apart.
    m.zoomNum = 0.1;  // 100 design units (1 mm) to a pixel
    m.zoomDen = 10.0;
    Bed bed(m);
    bed.ctx.pDoc = &doc;
    CGrid grid;
    grid.SetUnits(kUnitMM, kUnitMM);
    grid.m_nLineStyle = 2;
    ASSERT_EQ(grid.Draw(&bed.ctx), 1);
    // The vertical lines: a MoveTo and a LineTo at one x.
    std::vector<long long> xs;
    const std::vector<GdiCall>& calls = bed.dc.Calls();
    for (size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].name == "MoveTo" && calls[i + 1].name == "LineTo" && calls[i].args[0] == calls[i + 1].args[0])
            xs.push_back(calls[i].args[0]);
    // Without enough lines the loop over the gaps would have nothing to compare.
    ASSERT_GE(xs.size(), 3u);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 10) << "line " << i;
}

TEST(Grid, ClonesAreDeepAndStoredUnitsAreChecked) {
    CGrid grid(RGB(1, 1, 1));
    grid.SetUnits(kUnitCM, kUnitInch);
    grid.m_nLineStyle = 1;
    std::unique_ptr<CGrid> clone(grid.Clone());
    // Changes made to the clone must not show in the original, whose unit and snap flag are
    // checked next.
    clone->SetUnits(kUnitMM, kUnitMM);
    clone->m_bSnap = 1;
    EXPECT_EQ(grid.m_nUnitH, kUnitCM);
    EXPECT_EQ(grid.m_bSnap, 0);

    grid.m_bShow = 0;
    grid.m_bSnap = 1;
    grid.m_nColourNumber = 4;
    CGrid read;
    testsupport::LoadWith(testsupport::Store(grid), [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.m_bShow, 0);
    EXPECT_EQ(read.m_bSnap, 1);
    EXPECT_EQ(read.m_nUnitH, kUnitCM);
    EXPECT_EQ(read.m_nUnitV, kUnitInch);
    EXPECT_EQ(read.m_nLineStyle, 1);
    EXPECT_EQ(read.m_colour, RGB(1, 1, 1));
    EXPECT_EQ(read.m_nColourNumber, 4);

    // Only the horizontal unit is unknown; the valid vertical one beside it is kept as stored.
    grid.SetUnits(9, kUnitMM);
    testsupport::LoadWith(testsupport::Store(grid), [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.m_nUnitH, kUnitCM) << "an unknown unit reads as centimetres";
    EXPECT_EQ(read.m_nUnitV, kUnitMM);
}

TEST(Grid, GenericOperationsReachBothObjects) {
    CGrid grid(RGB(5, 5, 5));
    grid.SetUnits(kUnitInch, kUnitM);
    std::unique_ptr<CObject> sibling(NewObjectOfSameType(&grid));
    ASSERT_NE(dynamic_cast<CGrid*>(sibling.get()), nullptr);
    // The new object is not a blank one of the same class: it takes over the settings of the grid
    // it was made from.
    EXPECT_EQ(static_cast<CGrid*>(sibling.get())->m_nUnitV, kUnitM);

    CGuideLine line = Line(CGuideLine::kVertical, 10, 20);
    EXPECT_EQ(OffsetObject(&line, 5, -5), 1);
    EXPECT_DOUBLE_EQ(line.m_x, 15.0);
    // The offset moves both coordinates, 20 - 5 = 15, even the y that a vertical line does not
    // use. Dragging such a line changes x alone.
    EXPECT_DOUBLE_EQ(line.m_y, 15.0);
    line.m_bEditable = 0;
    PickRequest request;
    EXPECT_EQ(IsObjectSelectable(&line, &request), 0);
}

}  // namespace test_file_view_guideline_test
