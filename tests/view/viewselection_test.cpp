// The drawing view's selection, its frame and handles, the handle
// transforms, the XOR overlays and the object hit tests, offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/linkline.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "geometry/matrix.h"
#include "image/image.h"
#include "lettering/text.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "view/viewselection.h"

// Qt last: its keyword macros would clash with member names above.
#include <QImage>

namespace test_file_view_viewselection_test {

namespace {

// In pixels. Cursor positions 5 px past these limits are used below to test hits outside the
// client area.
constexpr int kClientW = 400;
constexpr int kClientH = 300;

// A frame-handle hit: the frame mode, a client point and the code expected.
struct HandleRow {
    const char* name;
    int mode;
    POINT at;
    int code;
};

// Tests give places in client pixels and convert them to design units, so expected codes and image
// probes can be read off the same numbers. Objects go straight into the layer's list, without the
// editing commands or undo.
class ViewSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedHitMode = m_nHitObjectMode;
        m_nHitObjectMode = 0;  // objects are hit inside their rectangles
        // The key table is shared state. It is reset before and after each test so that a key left
        // down, such as Alt, cannot change how a click is taken elsewhere.
        stitchora::win::ResetKeyTable();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        // At zoom 1 ten design units make one pixel: pixel rectangles map back exactly.
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        // The first paint gives the tests a finished picture to compare with before anything is
        // drawn over it.
        Paint();
    }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        frame->DestroyWindow();
        m_nHitObjectMode = m_savedHitMode;
    }

    void Paint() {
        // Invalidate just marks the area and UpdateWindow paints it at once, so the image can be
        // read as soon as this returns.
        view->Invalidate(FALSE);
        view->UpdateWindow();
    }
    // A deep copy, so that drawing into the view's image later does not alter a picture kept for
    // comparison.
    QImage Shown() { return view->ShownImage().copy(); }
    // The design rectangle shown at the client rectangle.
    RECT DesignOf(RECT client) {
        // The rectangle came in by value, so converting it in place leaves the caller's pixels as
        // they were.
        view->Viewport().DeviceRectToDesign(client);
        return client;
    }
    POINT DesignAt(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    // Takes client pixels and appends to the layer, so list order is the order of the calls. The
    // layer keeps the object; the returned pointer is for checks.
    CRectangle* AddBox(RECT client) {
        const RECT d = DesignOf(client);
        auto* box = new CRectangle(d.left, d.top, d.right, d.bottom);
        layer->AddObject(box);
        return box;
    }
    static bool IsSelected(const CObject* obj) {
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        return selected != 0;
    }
    // A frame of one selected object at the client rectangle.
    void FakeSelection(RECT client, int frameMode) {
        // Writes the selection fields directly, with no object marked. This is enough for hit
        // tests, but UpdateSelectionState would recount from the objects and undo it.
        view->m_nSelCount = 1;
        view->m_rcSelection = DesignOf(client);
        view->Selection().m_nFrameMode = frameMode;
        // The rotation centre is the middle of the frame: for 100 to 200 on both axes it is (150,
        // 150).
        view->Selection().m_ptRotationCentre = DesignAt((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    }
    HitTolerance Tolerance() {
        HitTolerance t;
        view->Selection().PrepareHitTolerance(t);
        return t;
    }

    int m_savedHitMode = 0;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- handles

TEST_F(ViewSelectionTest, FrameHandleCodesFollowTheWidenedFrameAndTheMode) {
    // The pixel positions in the table hold for this handle size, so a changed setting fails here
    // and not in a dozen rows.
    ASSERT_EQ(m_nGenHandW2, 4);
    // The frame runs from 100 to 200, yet the handles answer at 91 and 209, outside it, and 96
    // falls in the gap. In rotate mode the centre mark is at (150, 150): a point 4 px away on both
    // axes still hits it, while 7 px away counts as inside the frame.
    const HandleRow rows[] = {
        {"top-left scale", 0, {91, 91}, 2},     {"inside", 0, {150, 150}, 1},
        {"far outside", 0, {0, 0}, 0},          {"bottom-right scale", 0, {209, 209}, 9},
        {"top middle scale", 0, {150, 91}, 3},  {"right middle scale", 0, {209, 150}, 6},
        {"between frame and handles", 0, {96, 150}, 0},
        {"top-left rotate", 1, {91, 91}, 11},   {"top skew", 1, {150, 91}, 12},
        {"near the centre", 1, {154, 154}, 10}, {"beyond the centre mark", 1, {157, 150}, 1},
        {"bottom-right rotate", 1, {209, 209}, 18},
    };
    for (const HandleRow& r : rows) {
        FakeSelection(RECT{100, 100, 200, 200}, r.mode);
        EXPECT_EQ(view->Selection().HitTestFrameHandle(r.at), r.code) << r.name;
    }
    // The rectangle and centre of the last row are still set. The count of 0 alone must switch the
    // handles off.
    view->m_nSelCount = 0;
    EXPECT_EQ(view->Selection().HitTestFrameHandle(POINT{150, 150}), 0) << "nothing selected";
}

TEST_F(ViewSelectionTest, SingleTextHasItsOwnUnwidenedFrame) {
    auto* text = new CText;
    // Reference rectangle, frame matrix and header bounds are set by hand. With the identity
    // matrix the frame is the reference rectangle itself.
    text->m_rcRef = DesignOf(RECT{100, 100, 200, 160});
    MatrixIdentity(text->m_mxFrame);
    text->m_header.bounds = text->m_rcRef;
    layer->AddObject(text);
    ASSERT_TRUE(SelectDrawObject(text, 1, nullptr));
    // SelectDrawObject marks the object. This call derives the count and the text flag from the
    // marks, so it has to come second.
    view->Selection().UpdateSelectionState(0);
    ASSERT_EQ(view->m_nSelCount, 1);
    EXPECT_EQ(view->Selection().m_bTextFourCorner, 1);
    // The corners answer exactly at the text's rectangle, and (91, 91), a handle on an ordinary
    // frame, is a miss. In rotate mode the top middle gives 1, plain inside, where an ordinary
    // frame gives the skew code 12.
    const HandleRow rows[] = {
        {"top-left corner", 0, {100, 100}, 2}, {"bottom-right corner", 0, {200, 160}, 9},
        {"inside", 0, {150, 130}, 1},           {"where a widened frame would be", 0, {91, 91}, 0},
        {"rotate corner", 1, {100, 100}, 11},   {"no skew on a text", 1, {150, 100}, 1},
        {"rotate bottom-right", 1, {200, 160}, 18},
    };
    for (const HandleRow& r : rows) {
        // Just the mode is changed here. FakeSelection would overwrite the frame that the text
        // supplied.
        view->Selection().m_nFrameMode = r.mode;
        EXPECT_EQ(view->Selection().HitTestFrameHandle(r.at), r.code) << r.name;
    }
}

TEST_F(ViewSelectionTest, HandleTransformsMoveScaleRotateAndSkew) {
    struct Row {
        const char* name;
        RECT frame;
        // The handle uses the codes of HitTestFrameHandle: 1 moves, 9 is the bottom-right scale
        // handle, 12 the top skew. The offset is in the same units as the frame.
        int handle, dx, dy, proportional, constrain, centreScale;
        POINT probe;     // a design point
        DPoint expected;  // where the matrix takes it
    };
    // Dragging handle 9 by 100 on a width of 100 scales by 2 about the left edge: 100 goes to 200.
    // From the centre, 50 on a half width of 50 also gives 2: 100 goes to 150. With a drag of
    // (100, -150) the factors would be 2 and -0.5; proportional takes the larger size with both
    // signs kept, 2 and -2. Frames without height have no ratio to form, so that axis stays as it
    // is.
    const Row rows[] = {
        {"move", {0, 0, 100, 100}, 1, 10, 20, 0, 0, 0, {5, 5}, {15, 25}},
        {"bottom-right doubles about the top-left", {0, 0, 100, 100}, 9, 100, 0, 0, 0, 0, {100, 100}, {200, 100}},
        {"centre scale measures from the middle", {0, 0, 100, 100}, 9, 50, 0, 0, 0, 1, {100, 50}, {150, 50}},
        {"centre scale keeps the middle", {0, 0, 100, 100}, 9, 50, 0, 0, 0, 1, {50, 50}, {50, 50}},
        {"a flat frame keeps its height", {0, 0, 100, 0}, 9, 100, 30, 0, 0, 0, {100, 0}, {200, 0}},
        {"proportional takes the larger, each its sign", {0, 0, 100, 100}, 9, 100, -150, 1, 0, 0,
         {100, 100}, {200, -200}},
        {"edge handle scales its axis only", {0, 0, 100, 100}, 6, 100, 50, 1, 0, 0, {100, 100}, {200, 100}},
        {"top skew slides against the offset", {0, 0, 100, 100}, 12, 50, 0, 0, 0, 0, {0, 0}, {50, 0}},
        {"top skew keeps the middle line", {0, 0, 100, 100}, 12, 50, 0, 0, 0, 0, {0, 50}, {0, 50}},
        {"side skew", {0, 0, 100, 100}, 15, 0, 50, 0, 0, 0, {100, 0}, {100, 50}},
        {"skew of a flat frame does nothing", {0, 0, 100, 0}, 12, 50, 0, 0, 0, 0, {30, 0}, {30, 0}},
        {"rotation centre mark moves nothing", {0, 0, 100, 100}, 10, 30, 30, 0, 0, 0, {7, 9}, {7, 9}},
    };
    for (const Row& r : rows) {
        HandleTransform t;
        t.frame = r.frame;
        // Frame and rotation centre are inputs and must be set before the call. Matrix and quad
        // are what it fills in.
        t.rotationCentre = {50, 50};
        // Centre scaling is a switch of the view and not a parameter, so it is set for every row
        // and would otherwise carry over from the one before.
        view->Selection().m_bCentreScale = r.centreScale;
        view->Selection().ComputeHandleTransform(r.handle, r.dx, r.dy, t, r.proportional, r.constrain);
        DPoint p{double(r.probe.x), double(r.probe.y)};
        TransformPointD(p, t.matrix);
        EXPECT_NEAR(p.x, r.expected.x, 1e-9) << r.name;
        EXPECT_NEAR(p.y, r.expected.y, 1e-9) << r.name;
        // The quad is the frame's corners under the matrix.
        POINT corner = {r.frame.right, r.frame.bottom};
        // Corner 2 of the quad is the bottom-right one. The caller can thus draw the quad without
        // applying the matrix again.
        TransformPoint(corner, t.matrix);
        EXPECT_EQ(t.quad.corners[2].x, corner.x) << r.name;
        EXPECT_EQ(t.quad.corners[2].y, corner.y) << r.name;
    }
    view->Selection().m_bCentreScale = 0;

    // The skew factor itself: the top handle of a frame 100 high dragged 50 right.
    HandleTransform skew;
    skew.frame = CRect(0, 0, 100, 100);
    view->Selection().ComputeHandleTransform(12, 50, 0, skew, 0, 0);
    // This element carries y into x. The drag of 50 over half the height, 50, gives 1, negative
    // because the top edge lies above the middle line: a point 50 above it moves 50 to the right.
    EXPECT_DOUBLE_EQ(skew.matrix.m[1][0], -1.0);

    // Rotation with constrain lands on a multiple of 45 degrees.
    HandleTransform turn;
    turn.frame = CRect(0, 0, 100, 100);
    turn.rotationCentre = {50, 50};
    // Seen from the centre, the bottom-right corner goes from (50, 50) to (-10, 80), a turn of
    // about 52 degrees. That is no multiple of 45, so the constrain has work to do.
    view->Selection().ComputeHandleTransform(18, -60, 30, turn, 0, 1);
    const double degrees = std::atan2(turn.matrix.m[0][1], turn.matrix.m[0][0]) * 180.0 / 3.14159265358979323846;
    // remainder measures the distance to the nearest multiple, in either direction. An angle a
    // hair below 45 gives almost 0 here, where fmod would give almost 45.
    EXPECT_NEAR(std::remainder(degrees, 45.0), 0.0, 1e-9);
    // No turn at all is a multiple of 45 too, so it has to be ruled out separately.
    EXPECT_GT(std::fabs(degrees), 1.0) << "a real turn";
}

TEST_F(ViewSelectionTest, TinyDragIsBelowTheThresholdOnBothAxes) {
    ASSERT_EQ(m_nMouseSingleTickW2, 3);
    // Both axes must stay under the threshold of 3, and the sign of the movement does not matter.
    // Two pixels on both axes are tiny, while 3 on a single axis already make a drag.
    EXPECT_TRUE(view->Selection().IsTinyDrag(POINT{0, 0}, POINT{2, 2}));
    EXPECT_TRUE(view->Selection().IsTinyDrag(POINT{5, 5}, POINT{3, 7}));
    EXPECT_FALSE(view->Selection().IsTinyDrag(POINT{0, 0}, POINT{3, 0}));
    EXPECT_FALSE(view->Selection().IsTinyDrag(POINT{0, 0}, POINT{0, -3}));
}

// ---------------------------------------------------------------- XOR overlays

TEST_F(ViewSelectionTest, EveryOverlayDrawnTwiceLeavesTheImage) {
    // Extent and stitch total are there for the start-point mark in the last row. The other
    // overlays get their geometry as arguments.
    doc.m_header.m_rcExtent = DesignOf(RECT{60, 60, 300, 240});
    view->m_cursor.m_state.total = 10;
    const RECT frameRect = DesignOf(RECT{100, 100, 200, 180});
    const POINT centre = DesignAt(150, 140);
    // The quad is in client pixels, as its 0 argument says, while the frame rectangle and the
    // centre are in design units.
    const POINT quad[4] = {{50, 60}, {150, 40}, {170, 140}, {60, 150}};
    struct Row {
        const char* name;
        std::function<void(CDC*)> draw;
    };
    const std::vector<Row> rows = {
        {"XorLine solid", [&](CDC* dc) { view->Xor().XorLine(dc, 0, 10, 10, 300, 200, 0, 0); }},
        {"XorLine dotted with markers", [&](CDC* dc) { view->Xor().XorLine(dc, 0, 10, 200, 300, 20, 2, 1); }},
        {"XorLine in design units", [&](CDC* dc) { view->Xor().XorLine(dc, 1, 100, 100, 2500, 1800, 0, 1); }},
        {"XorQuadFrame", [&](CDC* dc) { view->Xor().XorQuadFrame(dc, 0, quad, 0, 1); }},
        {"DrawXorFrame dashed", [&](CDC* dc) { view->Xor().DrawXorFrame(dc, 0, 20, 30, 250, 170, 1); }},
        {"DrawXorRect", [&](CDC* dc) { view->Xor().DrawXorRect(dc, frameRect); }},
        {"scale frame", [&](CDC* dc) { view->Selection().DrawSelectionFrameOn(dc, 1, 0, 0, frameRect, centre, 1); }},
        {"rotate frame", [&](CDC* dc) { view->Selection().DrawSelectionFrameOn(dc, 1, 1, 0, frameRect, centre, 1); }},
        {"track label", [&](CDC* dc) { view->Xor().DrawTrackLabel(dc, centre, CString("12.5 x 3.0 mm"), 0); }},
        {"start-point mark", [&](CDC* dc) {
             DrawContext ctx;
             view->Renderer().PrepareDrawContext(ctx, dc, 1, 0);
             view->Xor().DrawStartPointMark(ctx, DesignAt(60, 60), 1);
         }},
    };
    // Taken once for all rows. An overlay that does not restore the picture therefore fails its
    // own row and shows up in the later ones as well.
    const QImage before = Shown();
    for (const Row& r : rows) {
        {
            // The inner block ends the device context before the picture is read, and the second
            // pass gets a fresh one, as separate mouse events would.
            CClientDC dc(view);
            r.draw(&dc);
        }
        // Without this check an overlay that draws nothing would pass, since the picture would be
        // unchanged after two passes as well.
        EXPECT_NE(Shown(), before) << r.name << " drew nothing";
        {
            CClientDC dc(view);
            r.draw(&dc);
        }
        EXPECT_EQ(Shown(), before) << r.name;
    }
}

// The start-point marks show the stitches' bounding rectangle and the
// design's key points each only while its option is on.
TEST_F(ViewSelectionTest, StartPointMarksShowTheStitchRectangleAndKeyPointsByTheirOptions) {
    // The extent lies 20 px outside the stitch rectangle on all four sides, so the marks of the
    // two can be told apart by place.
    doc.m_header.m_rcExtent = DesignOf(RECT{60, 60, 300, 240});
    doc.m_rcStitch = DesignOf(RECT{80, 80, 280, 220});
    view->m_cursor.m_state.total = 10;
    // The whole structure is kept and written back at the end, because the options are global.
    const EmbroiderySysParams keep = g_embroiderySysParams;
    struct Row {
        int rectangle, keyPoints;
    } rows[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "rectangle " << row.rectangle << ", key points " << row.keyPoints);
        g_embroiderySysParams.bWSES_ShowEmbRect = row.rectangle;
        g_embroiderySysParams.bWSES_ShowKeyPt = row.keyPoints;
        const QImage before = Shown();
        // Used twice per row under the same options. Changing an option between the passes would
        // leave marks behind or draw new ones.
        const auto draw = [&] {
            CClientDC dc(view);
            DrawContext ctx;
            view->Renderer().PrepareDrawContext(ctx, &dc, 1, 0);
            view->Xor().DrawStartPointMark(ctx, DesignAt(170, 150), 0);
        };
        draw();
        const QImage after = Shown();
        // Counts changed pixels with both limits included. The edge probe covers 31 pixels and
        // asks for more than 10, so a broken line still counts. The corner probe is a square of 17
        // px round (60, 60) that stops at 68, short of the stitch rectangle at 80.
        auto changedIn = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) n += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
            return n;
        };
        // The left edge of the stitches' rectangle, between the key points.
        EXPECT_EQ(row.rectangle != 0, changedIn(80, 100, 80, 130) > 10);
        // The key point at the extent's top-left corner.
        EXPECT_EQ(row.keyPoints != 0, changedIn(52, 52, 68, 68) > 0);
        draw();
        EXPECT_EQ(Shown(), before) << "drawn twice, the marks are gone";
    }
    g_embroiderySysParams = keep;
}

TEST_F(ViewSelectionTest, DashedFrameHasFourPixelDashesAndSolidShortSides) {
    const QImage before = Shown();
    {
        CClientDC dc(view);
        view->Xor().DrawXorFrame(&dc, 0, 50, 50, 90, 58, 1);
    }
    const QImage after = Shown();
    auto changed = [&](int x, int y) { return after.pixel(x, y) != before.pixel(x, y); };
    std::string top, right;
    // The loops stop before the far corner: 40 pixels along the top and 8 down the right side.
    // Along the top, 4 drawn pixels and 1 gap repeat eight times. The right side is just 8 px long
    // and comes out solid, including the corner at (90, 50) that it shares with the top.
    for (int x = 50; x < 90; ++x) top += changed(x, 50) ? '#' : '.';
    for (int y = 50; y < 58; ++y) right += changed(90, y) ? '#' : '.';
    EXPECT_EQ(top, "####.####.####.####.####.####.####.####.");
    EXPECT_EQ(right, "########");
}

// ---------------------------------------------------------------- selection

TEST_F(ViewSelectionTest, SelectAtPointReplacesAddsTogglesAndSwitchesTheFrame) {
    CRectangle* a = AddBox(RECT{40, 40, 120, 120});
    CRectangle* b = AddBox(RECT{200, 40, 280, 120});
    const POINT inA = DesignAt(80, 80);
    const POINT inB = DesignAt(240, 80);
    struct Step {
        const char* name;
        POINT at;
        int mode;
        bool alt;
        bool aSelected, bSelected;
        int frameMode;
    };
    // The steps build on one another. Mode 0 replaces, 1 adds and 2 toggles, but with mode 0 or 1
    // a click inside the frame of the selection keeps the selection and flips the frame between
    // scale (0) and rotate (1). Holding Alt suppresses the flip: the click on b keeps frame mode
    // 0, where without Alt it would switch to 1.
    const Step steps[] = {
        {"replace with a", inA, 0, false, true, false, 0},
        {"add b", inB, 1, false, true, true, 0},
        {"toggle b off, no frame switch", inB, 2, false, true, false, 0},
        {"inside the frame: rotate handles", inA, 0, false, true, false, 1},
        {"inside again: scale handles", inA, 1, false, true, false, 0},
        {"replace with b", inB, 0, false, false, true, 0},
        {"alt with one selected picks instead", inB, 0, true, false, true, 0},
        {"toggle a on inside nothing", inA, 2, false, true, true, 0},
    };
    for (const Step& s : steps) {
        if (s.alt) stitchora::win::NoteKeyDown(VK_MENU);
        view->Selection().SelectAtPoint(s.at, Tolerance(), s.mode);
        // Released right after the click, so that the next step is not taken as an Alt click.
        if (s.alt) stitchora::win::NoteKeyUp(VK_MENU);
        EXPECT_EQ(IsSelected(a), s.aSelected) << s.name;
        EXPECT_EQ(IsSelected(b), s.bSelected) << s.name;
        EXPECT_EQ(view->m_nSelCount, int(s.aSelected) + int(s.bSelected)) << s.name;
        EXPECT_EQ(view->Selection().m_nFrameMode, s.frameMode) << s.name;
    }
}

TEST_F(ViewSelectionTest, SelectObjectAtPositionModes) {
    CRectangle* a = AddBox(RECT{40, 40, 120, 120});
    AddBox(RECT{200, 40, 280, 120});
    const POSITION layerPos = doc.m_layers.GetTailPosition();
    const POSITION aPos = layer->m_objects.GetHeadPosition();
    const POSITION bPos = layer->m_objects.GetTailPosition();

    // The mode numbers differ from those of SelectAtPoint: here 1 merely asks whether the object
    // could be selected, and 3 adds. Modes 0 and 2 replace and toggle in both.
    EXPECT_EQ(view->Selection().SelectObjectAtPosition(layerPos, aPos, 1), 1) << "test only";
    EXPECT_FALSE(IsSelected(a));
    EXPECT_EQ(view->m_nSelCount, 0);

    EXPECT_EQ(view->Selection().SelectObjectAtPosition(layerPos, aPos, 0), 1);
    EXPECT_EQ(view->Selection().SelectObjectAtPosition(layerPos, bPos, 3), 1) << "add";
    EXPECT_EQ(view->m_nSelCount, 2);
    // The result tells the state the object ends in, not whether the call worked, so toggling off
    // gives 0.
    EXPECT_EQ(view->Selection().SelectObjectAtPosition(layerPos, aPos, 2), 0) << "toggle off";
    EXPECT_EQ(view->m_nSelCount, 1);
    EXPECT_EQ(view->Selection().SelectObjectAtPosition(layerPos, aPos, 2), 1) << "toggle on";
    // Both objects are selected at this point, so replacing has one to drop: a goes and b stays.
    EXPECT_EQ(view->Selection().SelectObjectAtPosition(layerPos, bPos, 0), 1) << "replace";
    EXPECT_FALSE(IsSelected(a));
    EXPECT_EQ(view->m_nSelCount, 1);
}

TEST_F(ViewSelectionTest, RectangleSelectionFramesExactlyTheObjectsInsideAndClearingUnframes) {
    CRectangle* a = AddBox(RECT{40, 40, 120, 120});
    CRectangle* b = AddBox(RECT{200, 40, 280, 120});
    // Painted after the boxes were added, so the reference picture shows them without a frame.
    Paint();
    const QImage unframed = Shown();
    // The rectangle from 30 to 240 encloses a (40 to 120) and cuts through b (200 to 280). An
    // object has to lie inside completely to be selected.
    EXPECT_EQ(view->Selection().SelectInRect(DesignOf(RECT{30, 30, 240, 130}), 0), 1);
    EXPECT_TRUE(IsSelected(a));
    EXPECT_FALSE(IsSelected(b)) << "only partly inside";
    // The frame is looked for after a repaint, which shows that painting includes it. After
    // ClearSelection the same repaint must give the reference picture again.
    Paint();
    EXPECT_NE(Shown(), unframed);
    view->Selection().ClearSelection(1);
    Paint();
    EXPECT_EQ(Shown(), unframed);
    EXPECT_EQ(view->m_nSelCount, 0);
}

TEST_F(ViewSelectionTest, StepsThroughObjectsOneAtATime) {
    CRectangle* a = AddBox(RECT{40, 40, 120, 120});
    CRectangle* b = AddBox(RECT{200, 40, 280, 120});
    // The argument gives the direction: 1 steps forward and 0 back. Stepping needs a starting
    // object, while SelectLastObject works just when there is none.
    EXPECT_EQ(view->Selection().SelectNextObject(1), 0) << "nothing selected";
    EXPECT_NE(view->Selection().SelectLastObject(), 0);
    EXPECT_TRUE(IsSelected(b));
    EXPECT_EQ(view->Selection().SelectLastObject(), 0) << "only with nothing selected";
    EXPECT_NE(view->Selection().SelectNextObject(0), 0);
    EXPECT_TRUE(IsSelected(a));
    EXPECT_FALSE(IsSelected(b));
    // The step does not wrap round from the first object to the last.
    EXPECT_EQ(view->Selection().SelectNextObject(0), 0) << "no object before the first";
}

TEST_F(ViewSelectionTest, PickToolSelectionEndsInToolOneWithNothingSelected) {
    AddBox(RECT{40, 40, 120, 120});
    struct Row {
        const char* name;
        int tool;
        bool withSelection;
    };
    // The second row starts in the tool the call leads to. Being there already must not cut the
    // call short, because the selection still has to go.
    for (const Row& r : {Row{"from tool 16", 16, false}, Row{"in tool 1 with a selection", 1, true}}) {
        // Set directly, without the view's own tool change, so that the starting state is exactly
        // that of the row.
        view->m_nTool = r.tool;
        if (r.withSelection) view->Selection().SelectInRect(DesignOf(RECT{0, 0, 300, 300}), 0);
        view->Selection().SelectPickTool();
        EXPECT_EQ(view->m_nTool, 1) << r.name;
        EXPECT_EQ(view->m_nSelCount, 0) << r.name;
    }
}

TEST_F(ViewSelectionTest, SelectionStateKindFlagsAndClearing) {
    CRectangle* box = AddBox(RECT{40, 40, 120, 120});
    auto* group = new CGroup;
    const RECT member = DesignOf(RECT{150, 40, 190, 80});
    group->AddObject(new CRectangle(member.left, member.top, member.right, member.bottom));
    layer->AddObject(group);
    auto* satin = new CSatin;
    layer->AddObject(satin);

    // The box is made the current object without being selected. The update that follows must drop
    // it, since the current object does not outlast an empty selection.
    doc.SetCurrentPos(doc.m_layers.GetTailPosition(), layer->m_objects.GetHeadPosition());
    view->Selection().UpdateSelectionState(0);
    ObjectPos current;
    EXPECT_EQ(doc.GetCurrentPos(current).object, nullptr) << "nothing selected clears the document's current object";

    SelectDrawObject(group, 1, nullptr);
    SelectDrawObject(satin, 1, nullptr);
    // The frame mode survives an update with argument 0 and returns to scale handles with 1.
    // Callers that just refresh the state therefore pass 0.
    view->Selection().m_nFrameMode = 1;
    view->Selection().UpdateSelectionState(0);
    EXPECT_EQ(view->m_nSelCount, 2);
    EXPECT_EQ(view->Selection().m_bSelHoldsGroup, 1);
    EXPECT_EQ(view->Selection().m_bSelHoldsStitch, 1);
    EXPECT_EQ(view->Selection().m_bSelHoldsPicture, 0);
    EXPECT_EQ(view->Selection().m_nFrameMode, 1);
    view->Selection().UpdateSelectionState(1);
    EXPECT_EQ(view->Selection().m_nFrameMode, 0);

    // Clearing goes in stages: a selection first, then a current object. The result is 0 once
    // neither is left, so a caller can tell whether there was anything to clear.
    EXPECT_EQ(view->Selection().ClearSelectionOrCurrent(), 1);
    EXPECT_EQ(view->m_nSelCount, 0);
    view->Selection().SetCurrentObject(box, 1);
    EXPECT_TRUE(view->HasCurrentObject());
    EXPECT_EQ(view->Selection().ClearSelectionOrCurrent(), 1);
    EXPECT_FALSE(view->HasCurrentObject());
    EXPECT_EQ(view->Selection().ClearSelectionOrCurrent(), 0);
}

TEST_F(ViewSelectionTest, SelectedGroupCountsForTheStitchObjectsAndPicturesItHolds) {
    auto* stitches = new CGroup;
    // The satin has no stitches. The object's kind decides the flag, not its content.
    stitches->AddObject(new CSatin);
    layer->AddObject(stitches);
    auto* pictures = new CGroup;
    pictures->AddObject(new CImage);
    layer->AddObject(pictures);
    CRectangle* box = AddBox(RECT{40, 40, 120, 120});
    struct Row {
        const char* name;
        CObject* selected;
        int group, stitch, picture;
    };
    // A group raises its own flag and those of its members' kinds, so a command that checks for
    // stitch objects or pictures sees through it. The plain outline raises none.
    const Row rows[] = {
        {"a group of stitch objects", stitches, 1, 1, 0},
        {"a group holding a picture", pictures, 1, 0, 1},
        {"a plain outline", box, 0, 0, 0},
    };
    for (const Row& r : rows) {
        // The previous row's object is still marked, and the update counts marks, so they are
        // cleared first.
        doc.DeselectAll();
        SelectDrawObject(r.selected, 1, nullptr);
        view->Selection().UpdateSelectionState(0);
        EXPECT_EQ(view->m_nSelCount, 1) << r.name;
        EXPECT_EQ(view->Selection().m_bSelHoldsGroup, r.group) << r.name;
        EXPECT_EQ(view->Selection().m_bSelHoldsStitch, r.stitch) << r.name;
        EXPECT_EQ(view->Selection().m_bSelHoldsPicture, r.picture) << r.name;
    }
}

TEST_F(ViewSelectionTest, HiddenFrameIsNotDrawnUntilShownAgain) {
    AddBox(RECT{40, 40, 120, 120});
    // The call returns the former setting: 0 the first time, then 1. A caller can keep it and
    // restore it, which makes nested hiding work.
    EXPECT_EQ(view->Selection().SetSelectionFrameHidden(1), 0);
    EXPECT_EQ(view->Selection().SetSelectionFrameHidden(1), 1);
    view->Selection().SelectInRect(DesignOf(RECT{0, 0, 300, 300}), 0);
    ASSERT_EQ(view->m_nSelCount, 1);
    // Asked to draw while hidden, the frame must not appear. The picture taken below is the
    // reference for that.
    view->Selection().DrawSelectionFrame();
    Paint();
    const QImage hidden = Shown();
    EXPECT_EQ(view->Selection().SetSelectionFrameHidden(0), 1);
    // The flag was changed above and the drawing is a separate call, so the frame is requested
    // again here.
    view->Selection().DrawSelectionFrame();
    EXPECT_NE(Shown(), hidden);
    // A repaint draws the shown frame again.
    const QImage framed = Shown();
    Paint();
    // The overlay is an XOR, so drawing it a second time over itself would erase it. Equal
    // pictures mean that the repaint put it on exactly once.
    EXPECT_EQ(Shown(), framed);
    view->Selection().EraseSelectionFrame();
    EXPECT_EQ(Shown(), hidden);
}

// ---------------------------------------------------------------- hit codes

TEST_F(ViewSelectionTest, CursorHitCodesByPlaceAndTool) {
    ScopedWorkBuffer work;  // outline hits flatten the curve there
    // A corner line of three nodes, away from the frame used in the rows below. Its horizontal
    // part runs through (300, 60), which is on the outline but on no node.
    const POINT nodes[3] = {DesignAt(250, 60), DesignAt(350, 60), DesignAt(350, 160)};
    auto* line = new CPolyLine(nodes, 3);
    line->RecalcBoundsFromNodes(TRUE);
    layer->AddObject(line);
    // Asked before the line is attached: the hit test works on the current object, not on what
    // lies under the point.
    EXPECT_EQ(view->Selection().HitTestCurrentObject(POINT{250, 60}, nullptr, 0, -1), -1) << "no current object";
    view->Selection().AttachCurrentObject(line);

    struct Row {
        const char* name;
        int tool;
        bool selection;
        POINT client;
        int code;
    };
    // The codes depend on the tool: 1 means inside the frame for the pick tool but a node for tool
    // 6, and 2 is a frame handle or the outline. Points past the client area give 6 and 7. The
    // same point (150, 150) gives 1 with a selection and 0 without.
    const Row rows[] = {
        {"below the client area", 1, false, {10, kClientH + 5}, 6},
        {"right of the client area", 1, false, {kClientW + 5, 10}, 7},
        {"pick tool on a handle", 1, true, {91, 91}, 2},
        {"pick tool inside the frame", 1, true, {150, 150}, 1},
        {"pick tool without a selection", 1, false, {150, 150}, 0},
        {"node tool on a node", 6, false, {350, 60}, 1},
        {"node tool on the outline", 6, false, {300, 60}, 2},
        {"other tool", 16, false, {350, 60}, 0},
    };
    for (const Row& r : rows) {
        view->m_nTool = r.tool;
        if (r.selection) FakeSelection(RECT{100, 100, 200, 200}, 0);
        else view->m_nSelCount = 0;
        POINT screen = r.client;
        // GetCursorHitCode expects screen coordinates, so the client point of the row is converted
        // first.
        view->ClientToScreen(&screen);
        // Starts at a value no row expects, so an output left unwritten is noticed. The return
        // value and the output must agree.
        int code = -1;
        EXPECT_EQ(view->Selection().GetCursorHitCode(screen, code), r.code) << r.name;
        EXPECT_EQ(code, r.code) << r.name;
    }
    view->m_nSelCount = 0;
    // The result is the index of the node: (350, 160) is the third, hence 2. Points between nodes
    // or off the line give -1.
    EXPECT_EQ(view->Selection().HitObjectNodeAtPoint(line, POINT{350, 160}), 2);
    EXPECT_EQ(view->Selection().HitObjectNodeAtPoint(line, POINT{300, 60}), -1) << "nodes only";
    EXPECT_EQ(view->Selection().HitObjectNodeAtPoint(line, POINT{20, 250}), -1);
}

TEST_F(ViewSelectionTest, CurrentObjectMarksSurviveRepaintsAndClearLeavesNoTrace) {
    const POINT nodes[3] = {DesignAt(100, 60), DesignAt(200, 60), DesignAt(200, 160)};
    auto* line = new CPolyLine(nodes, 3);
    line->RecalcBoundsFromNodes(TRUE);
    layer->AddObject(line);
    Paint();
    const QImage plain = Shown();
    view->Selection().SetCurrentObject(line, 0);
    // Read without a repaint, which shows that SetCurrentObject draws the marks itself.
    const QImage marked = Shown();
    EXPECT_NE(marked, plain);
    Paint();
    // The marks are XOR drawing too. If the repaint forgot them, or added them twice, the picture
    // would differ.
    EXPECT_EQ(Shown(), marked) << "a repaint draws the shown marks and frame again";
    view->Selection().ClearCurrentObject(0);
    // The repaint comes before the comparison, so the test is about the state after clearing: no
    // mark may return.
    Paint();
    EXPECT_EQ(Shown(), plain);
}

TEST_F(ViewSelectionTest, StitchCursorMarkTogglesAndBlockEndMarkIsForgotten) {
    auto* run = new CRun;
    const POINT pts[] = {{0, 0}, {100, 0}, {100, 100}};
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, 0));
    run->m_stitch.RecalcFlags();
    layer->AddObject(run);
    // The reset turns the mark on, which gives the two toggles a known start: 1, 0, 1. The flag
    // has to follow what is on screen, because the mark is removed by drawing it again.
    view->m_cursor.Reset(0);
    EXPECT_EQ(view->m_cursor.IsMarkShown(), 1);
    view->Xor().ToggleStitchCursorMark();
    EXPECT_EQ(view->m_cursor.IsMarkShown(), 0);
    view->Xor().ToggleStitchCursorMark();
    EXPECT_EQ(view->m_cursor.IsMarkShown(), 1);
    // Given a position first, so that the zeros expected after the clearing show that the point
    // was really forgotten along with the shown flag.
    view->Xor().m_ptBlockEnd = DesignAt(100, 100);
    view->Xor().ClearBlockEndMark(1);
    EXPECT_EQ(view->Xor().m_bBlockEndShown, 0);
    EXPECT_EQ(view->Xor().m_ptBlockEnd.x, 0);
    EXPECT_EQ(view->Xor().m_ptBlockEnd.y, 0);
}

}  // namespace test_file_view_viewselection_test
