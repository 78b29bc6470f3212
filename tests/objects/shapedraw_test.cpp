// Drawing the simple shapes: node marks in XOR, the gates of the drawing
// frame and the repeat passes that move a shape and always move it back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/objectcriteria.h"
#include "foundation/hittest.h"
#include "machine/outputparams.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/shapedraw.h"
#include "objects/shapes/trapezium.h"
#include "platform/gdi/dc.h"
#include "shell/mainframeshared.h"
#include "tests/objects/painttestsupport.h"

namespace test_file_objects_shapedraw_test {

namespace {

// Reads the square row by row, so two results are equal only when every pixel in it matches.
// Nothing beyond the square is compared; a shape added to these tests has to stay within 0 to 99
// on both axes, or a leftover mark would go unnoticed.
std::vector<COLORREF> Pixels(const CDC& dc) {
    std::vector<COLORREF> out;
    // The shapes of these tests lie inside this square.
    constexpr int kSide = 100;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) out.push_back(dc.GetPixel(x, y));
    return out;
}

// Keeps the first argument of the MoveTo calls in the order they were made. A shape drawn at
// several places therefore yields both the places and the order of the passes, and a pass too many
// shows up as an extra entry.
std::vector<long long> LineStarts(const CRecordingDC& dc) {
    std::vector<long long> xs;
    for (const GdiCall& c : dc.Calls())
        if (c.name == "MoveTo") xs.push_back(c.args[0]);
    return xs;
}

// A copy table of one row: the shape's own place, then a copy at dx.
void OneRowGrid(HeadCopyGrid& g, int dx, bool emptyThird) {
    // The third cell's state is written in either case, but only a column count of 3 brings it
    // into the table. With emptyThird the table therefore holds a cell that must be skipped.
    g.active = g.resetWord = 1;
    g.rows = 1;
    g.columns = emptyThird ? 3 : 2;
    g.state[0][0] = HeadCopyGrid::kOwnPlace;
    g.state[0][1] = HeadCopyGrid::kCopy;
    g.x[0][1] = dx;
    g.state[0][2] = HeadCopyGrid::kEmpty;
}

// Holds a factory instead of an object, so the table itself owns nothing. The caller takes over
// the raw pointer that make returns.
struct MarkRow {
    const char* name;
    std::function<CObject*()> make;
};

// Rests on the XOR rule that drawing the same thing twice cancels out: a ^ b ^ b is a again. The
// rows select some nodes and set some roles so that the marks for these states are covered as well
// as the plain ones.
TEST(ShapeMarks, DrawingMarksTwiceLeavesTheImageUnchanged) {
    RecreateDisplayPens(RGB(255, 255, 255));
    const MarkRow rows[] = {
        {"line",
         [] {
             auto* l = new CLine(10, 10, 80, 70);
             l->m_bNodeSelected[1] = 1;
             return l;
         }},
        {"cross line",
         [] {
             auto* l = new CLine(10, 10, 80, 70);
             l->m_style.role = 15;
             return l;
         }},
        {"point", [] { return new CPOINT(50, 50); }},
        {"entry point",
         [] {
             auto* p = new CPOINT(50, 50, 13);
             p->m_bNodeSelected = 1;
             return p;
         }},
        {"rounded rectangle",
         [] {
             auto* r = new CRectangle(10, 15, 90, 85);
             r->SetCornerPercent(40);
             r->m_bNodeSelected[5] = r->m_bNodeSelected[7] = 1;
             return r;
         }},
        {"sharp rectangle", [] { return new CRectangle(10, 15, 90, 85); }},
        {"circle",
         [] {
             auto* c = new CCircle(50, 50, 35.0);
             c->m_bNodeSelected[4] = 1;
             return c;
         }},
        {"trapezium",
         [] {
             auto* t = new CTrapezia;
             t->SetFromCorners(10, 20, 90, 70);
             return t;
         }},
    };
    // The reference is the image of a painter on which nothing has been drawn. The rows are
    // compared with this one image, which is why the loop gives each of them a fresh painter.
    const std::vector<COLORREF> before = Pixels(Painter().dc);
    for (const MarkRow& row : rows) {
        std::unique_ptr<CObject> obj(row.make());
        Painter p;
        ASSERT_EQ(DrawObjectGuides(obj.get(), &p.ctx), 1) << row.name;
        // Guards the pixel comparison below: a shape that drew nothing at all would leave the
        // image unchanged too and pass for the wrong reason.
        EXPECT_GT(p.dc.Calls().size(), 0u) << row.name << ": nothing drawn";
        DrawObjectGuides(obj.get(), &p.ctx);
        EXPECT_EQ(Pixels(p.dc), before) << row.name;
    }
}

TEST(ShapeDrawing, CrossLineShowsOnlyInNodeEditing) {
    CLine line(10, 10, 90, 10);
    line.m_style.role = 15;
    line.RecalcBounds(1);
    Painter p;
    DrawObject(&line, &p.ctx);
    EXPECT_EQ(p.Count("LineTo"), 0);
    // The recorder keeps its calls between the two draws, so the count is cumulative. It was 0
    // before, hence the single LineTo must come from the draw made in node editing.
    line.SetNodeEditMode(1);
    DrawObject(&line, &p.ctx);
    EXPECT_EQ(p.Count("LineTo"), 1);
    // Drawn twice in node editing, the XOR line is gone again.
    Painter q;
    const std::vector<COLORREF> before = Pixels(q.dc);
    line.Draw(&q.ctx);
    line.Draw(&q.ctx);
    EXPECT_EQ(Pixels(q.dc), before);
}

// Needle space 10.0 at ratio 1 is a step of 1000, and the display number 5 gives two copies on
// either side plus the shape itself. The line starts at x 10, so the passes start at 10-1000=-990,
// 10+1000=1010, 10-2000=-1990 and 10+2000=2010, and the shape's own place comes last with 10.
TEST(ShapeDrawing, RepeatDisplayDrawsCopiesAndRestoresTheShape) {
    Painter p;
    OutputParams out;
    out.machine.nType = kMachineEmbroidery;
    out.embroidery.NeedleSpace = 10.0;  // 1000 design units
    out.embroidery.nRatio = 1;
    out.embroidery.nDisplayRepNum = 5;
    p.switches.outputParams = &out;
    p.switches.repeatDisplay = 1;
    CLine line(10, 10, 50, 10);
    // A copy by value, taken before drawing. The passes really move the line, so its bounds and
    // reference point have to be compared with what they were.
    const DrawObjectHeader header = line.m_header;
    line.Draw(&p.ctx);
    EXPECT_EQ(LineStarts(p.dc), (std::vector<long long>{-990, 1010, -1990, 2010, 10}));
    EXPECT_EQ(line.m_pt[0].x, 10);
    EXPECT_EQ(line.m_header.bounds.left, header.bounds.left);
    EXPECT_EQ(line.m_header.refX, header.refX);
    // The switches belong to the painter and outlive the draw. They must read as before, or the
    // next object drawn with them would start from the state of a half-finished repeat run.
    EXPECT_EQ(p.switches.repeatDisplay, 1);
    EXPECT_EQ(p.switches.repeatCopy, 0);
}

TEST(ShapeDrawing, AThrowingDrawLeavesNothingMoved) {
    Painter p;
    OutputParams out;
    out.machine.nType = kMachineEmbroidery;
    out.embroidery.NeedleSpace = 10.0;
    out.embroidery.nRatio = 1;
    out.embroidery.nDisplayRepNum = 5;
    p.switches.outputParams = &out;
    p.switches.repeatDisplay = 1;
    CRectangle rect(0, 0, 100, 60);
    const RECT bounds = rect.m_header.bounds;
    int draws = 0;
    // The frame knows the shape only through these two callbacks: one moves it, the other draws
    // it. The draw throws on its third call only; five passes are due with these settings, so the
    // exception leaves in the middle of the run and not after it.
    shape::DrawCallbacks cb{[&rect](int dx, int dy) { rect.Offset(dx, dy); }, [&draws] {
                                if (++draws == 3) throw std::runtime_error("draw failed");
                            }};
    EXPECT_THROW(shape::RunDrawFrame(&p.ctx, rect.m_header, rect.m_style, 0, cb), std::runtime_error);
    EXPECT_EQ(rect.m_header.bounds.left, bounds.left);
    EXPECT_EQ(rect.m_ptNodes[0].x, 0);
    // An offset reaches the matrix as well as the nodes. The comparison is exact, since moving
    // there and back by whole units must leave no remainder in the translation.
    EXPECT_EQ(rect.m_mxTransform.m[2][0], 0.0);
    EXPECT_EQ(p.switches.repeatDisplay, 1);
    EXPECT_EQ(p.switches.repeatCopy, 0);

    // The copy table restores its switch and the shape the same way.
    Painter q;
    HeadCopyGrid& g = q.ctx.grid;
    OneRowGrid(g, 500, false);
    // The counter starts at 1 so that the first cell, the shape's own place, makes it 2 and
    // passes, and the copy at 500 makes it 3 and throws. The exception thus comes while the shape
    // is away from its place.
    draws = 1;
    EXPECT_THROW(shape::RunDrawFrame(&q.ctx, rect.m_header, rect.m_style, 0, cb), std::runtime_error);
    EXPECT_EQ(rect.m_ptNodes[0].x, 0);
    EXPECT_EQ(g.active, 1);
}

// The cells give 10 for the own place and 10+100=110 for the copy; the empty third cell adds
// nothing. Unlike the repeat display, no further 10 follows at the end, because the own place is
// already a cell of the table.
TEST(ShapeDrawing, CopyTableDrawsEachCellAndNotTheShapeAgain) {
    Painter p;
    OneRowGrid(p.ctx.grid, 100, true);
    CLine line(10, 10, 50, 10);
    DrawObject(&line, &p.ctx);
    EXPECT_EQ(LineStarts(p.dc), (std::vector<long long>{10, 110}));
    EXPECT_EQ(line.m_pt[1].x, 50);
}

TEST(ShapeDrawing, ClosedShapesStrokeTheirOutline) {
    // One painter records all the shapes, so the counts add up. That works because the three
    // outlines are told apart by different calls; a further shape using one of these calls would
    // change the expected number.
    Painter p;
    CRectangle rounded(10, 10, 110, 70);
    rounded.SetCornerPercent(50);
    DrawObject(&rounded, &p.ctx);
    EXPECT_EQ(p.Count("PolyBezierTo"), 4);
    CTrapezia fan;
    fan.SetFromCorners(10, 20, 190, 120);
    DrawObject(&fan, &p.ctx);
    EXPECT_EQ(p.Count("Arc"), 2);
    CCircle circle(100, 100, 50.0);
    DrawObject(&circle, &p.ctx);
    EXPECT_GE(p.Count("Ellipse"), 1);
    CPOINT entry(50, 50, 13);
    // Taken right before the draw, so equality means that the entry point made no call of any
    // kind, whatever the earlier shapes recorded.
    const size_t calls = p.dc.Calls().size();
    DrawObject(&entry, &p.ctx);
    EXPECT_EQ(p.dc.Calls().size(), calls);
}

// With the view's type filter showing no vector shapes, plain shapes are
// hidden while the guides of stitch objects are still drawn; a guide still
// obeys its printable byte.
TEST(ShapeDrawing, GuidesPassTheViewTypeFilter) {
    struct Row {
        const char* name;
        bool circle;
        int role;
        bool nodeEditing;
        bool printingUnprintable;
        const char* call;
        // A range instead of one number, because a circle may need more than one Ellipse call. Two
        // zeros demand that the shape is not drawn at all.
        int minCalls;
        int maxCalls;
    } rows[] = {
        {"plain line", false, 0, false, false, "LineTo", 0, 0},
        {"rail line", false, 1, false, false, "LineTo", 1, 1},
        {"cross line in node editing", false, 15, true, false, "LineTo", 1, 1},
        {"plain circle", true, 0, false, false, "Ellipse", 0, 0},
        {"rail circle", true, 1, false, false, "Ellipse", 1, 100},
        {"unprintable rail line when printing", false, 1, false, true, "LineTo", 0, 0},
    };
    for (const Row& r : rows) {
        TypeSwitches noShapes;  // no "show all", no "all vector", no type ticked
        ObjectCriteria filter;
        filter.pTypes = &noShapes;
        Painter p;
        p.ctx.pDisplayFilter = &filter;
        p.ctx.drawEditing = 1;
        std::unique_ptr<CObject> obj;
        if (r.circle) {
            auto* c = new CCircle(100, 100, 50.0);
            c->m_style.role = r.role;
            obj.reset(c);
        } else {
            auto* l = new CLine(10, 10, 90, 10);
            l->m_style.role = r.role;
            // Comes after the role is set, because bounds depend on it: a cross line keeps empty
            // ones.
            l->RecalcBounds(1);
            if (r.nodeEditing) l->SetNodeEditMode(1);
            // The printable byte and the printing flag are set together for the last row only. The
            // rail line row above has the same shape with neither, so the pair shows that these
            // two hide the guide and not the type filter.
            if (r.printingUnprintable) l->m_header.printable = 0;
            obj.reset(l);
        }
        if (r.printingUnprintable) p.ctx.bPrinting = 1;
        DrawObject(obj.get(), &p.ctx);
        EXPECT_GE(p.Count(r.call), r.minCalls) << r.name;
        EXPECT_LE(p.Count(r.call), r.maxCalls) << r.name;
    }
}

// The graph option "画圆时,显示圆心" puts a dot at the centre of plain
// circles; off, the circle is only its outline.
TEST(ShapeDrawing, CircleCentreDotFollowsTheGraphOption) {
    // The option is a global shared with the other tests, so its value is kept here and put back
    // before the result is checked.
    const int saved = g_graphSettings.iDrawCircleMode;
    int ellipses[2] = {0, 0};
    for (const int option : {0, 1}) {
        g_graphSettings.iDrawCircleMode = option;
        Painter p;
        CCircle circle(100, 100, 50.0);
        DrawObject(&circle, &p.ctx);
        ellipses[option] = p.Count("Ellipse");
    }
    g_graphSettings.iDrawCircleMode = saved;
    // Compares the two runs with each other, so the test does not depend on how many Ellipse calls
    // the outline itself takes.
    EXPECT_EQ(ellipses[1], ellipses[0] + 1);
}

}  // namespace

namespace {

TEST(ShapeMarks, CrossLineMarksTurnAlongTheLineWhenAsked) {
    struct OptionScope {
        // The destructor clears the global even when an ASSERT below returns early from the test,
        // so the option cannot leak into the tests that follow.
        OptionScope() { g_bCrossLineMarks = 1; }
        ~OptionScope() { g_bCrossLineMarks = 0; }
    } option;
    CLine line(20, 50, 80, 50);
    line.m_style.role = 15;
    Painter p;
    ASSERT_EQ(line.DrawAllNodeMarks(&p.ctx), 1);
    std::vector<std::pair<long long, long long>> corners;
    for (const GdiCall& c : p.dc.Calls())
        if (c.name == "Polyline") corners.emplace_back(c.args[1], c.args[2]);
    // Half size 8 for the handle size 5; point 0 turned half a turn.
    ASSERT_EQ(corners.size(), 2u);
    // Half size 8 is added at the first end and subtracted at the other: (20+8, 50+8) is (28, 58)
    // and (80-8, 50-8) is (72, 42). The opposite signs are the half turn between the two marks.
    EXPECT_EQ(corners[0], std::make_pair(28LL, 58LL));
    EXPECT_EQ(corners[1], std::make_pair(72LL, 42LL));

    HitTestInfo info;
    info.tolerance.mode = 0;
    info.tolerance.nodePickDistance = 4.0;
    int kind = 0;
    // The spot is 5 away from the end at x 20, beyond the pick distance of 4. It is hit only while
    // the marks are turned along the line; with the option off the same call misses. No mapping is
    // passed, so the segment cannot answer in place of the node.
    EXPECT_EQ(line.HitTest(25, 50, &kind, nullptr, &info, -1), 0);
    g_bCrossLineMarks = 0;
    EXPECT_EQ(line.HitTest(25, 50, &kind, nullptr, &info, -1), -1);
}

}  // namespace

}  // namespace test_file_objects_shapedraw_test
