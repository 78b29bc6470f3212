// The drawing view in a frame, offscreen: mapping, zoom, scrolling, view
// history, draw contexts, painting, repeated copies, the view state in the
// design file, printing hooks and first show.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "foundation/viewswitches.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/win/keystate.h"
#include "platform/win/printing/printview.h"
#include "platform/win/windc.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/archivebytes.h"
#include "view/drawingview.h"
#include "view/grid.h"

// Qt last: its keyword macros would clash with member names above.
#include <QImage>

namespace test_file_view_drawingview_test {

using testsupport::Bytes;

namespace {

// The client size the view is created with, and has at first, before any scroll bar takes room
// from it.
constexpr int kClientW = 400;
constexpr int kClientH = 300;

// The view sits in a plain frame window, without the application's main and child frames. The
// tests set the zoom through the document, let the view take it over, and then compare positions
// in client pixels with positions in design units.
class DrawingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        CRect rc;
        view->GetClientRect(&rc);
        // The first size fits the page into the window, so no scroll bars show and the client area
        // is the full size asked for.
        ASSERT_EQ(rc.Width(), kClientW);
        ASSERT_EQ(rc.Height(), kClientH);
    }
    // Destroying the frame takes the view with it. The document is a member and goes later.
    void TearDown() override { frame->DestroyWindow(); }

    // Zoom set on the document and taken over by the view.
    void Zoom(double z) {
        // A result of 0 means the document refused the zoom. The assertion leaves only this
        // helper, not the test that called it.
        ASSERT_NE(doc.SetZoom(z, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
    }
    // The client area now: the scroll bars take their room from it.
    CSize Client() {
        CRect rc;
        view->GetClientRect(&rc);
        return rc.Size();
    }
    // DesignToDevice converts in place, so it is given a local copy of the point.
    CPoint ToDevice(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DesignToDevice(p);
        return CPoint(p);
    }
    // Gives the design position as fractions, because DeviceToDesign would round it to whole units
    // and add its own error to the comparison that follows.
    void DesignAt(int wx, int wy, double& dx, double& dy) {
        ViewMapping vm;
        view->Viewport().GetViewTransform(vm);
        MapClientToDocD(wx, wy, dx, dy, vm);
    }

    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
};

// ---------------------------------------------------------------- mapping

TEST_F(DrawingViewTest, MappingFollowsZoomScrollAndOrigin) {
    // The origin is kept in design units and scales with the zoom: 25 x 2 / 10 = 5 pixels.
    doc.m_ptOrigin = {25, 25};  // 5 px at zoom 2
    Zoom(2.0);
    view->ScrollToPosition(CPoint(10, 20));
    // A device coordinate is design x zoom / 10 + origin - scroll. For x that is 60 + 5 - 10 = 55,
    // and for y 80 + 5 - 20 = 65.
    EXPECT_EQ(ToDevice(300, 400), CPoint(55, 65));
    POINT back = {55, 65};
    view->Viewport().DeviceToDesign(back);
    EXPECT_EQ(CPoint(back), CPoint(300, 400));
    ViewMapping vm;
    view->Viewport().GetViewTransform(vm);
    EXPECT_DOUBLE_EQ(vm.zoomNum, 2.0);
    EXPECT_DOUBLE_EQ(vm.zoomDen, 10.0);
    EXPECT_EQ(vm.originX, 5);
    EXPECT_EQ(vm.scrollY, 20);

    // Corner by corner, never normalised.
    RECT r = {400, 300, 100, 200};
    // Left and right stay swapped: 400 becomes 80 - 5 = 75, and 100 becomes 20 - 5 = 15. Callers
    // that need an ordered rectangle have to normalise it themselves.
    view->Viewport().DesignRectToDevice(r);
    EXPECT_EQ(CRect(r), CRect(75, 45, 15, 25));
    view->Viewport().DeviceRectToDesign(r);
    EXPECT_EQ(CRect(r), CRect(400, 300, 100, 200));

    double mm = 1.5;
    // A millimetre is 100 design units.
    CViewport::MmToDesign(mm);
    EXPECT_DOUBLE_EQ(mm, 150.0);
}

TEST_F(DrawingViewTest, MarkerHalfSizeIsClampedToTwoToTen) {
    const double saved = m_StitchPointSize;
    struct Row {
        double pointSize, zoom;
        int half;
    };
    // The half-size is the point size x zoom / 20. 100 at zoom 1 gives 5, 100 at zoom 4 would give
    // 20 and is cut to 10, and 10 at zoom 0.5 would give 0.25 and is raised to 2.
    const Row rows[] = {{40, 1.0, 2}, {100, 1.0, 5}, {100, 4.0, 10}, {10, 0.5, 2}};
    for (const Row& row : rows) {
        m_StitchPointSize = row.pointSize;
        Zoom(row.zoom);
        EXPECT_EQ(view->Viewport().GetMarkerHalfSize(), row.half) << row.pointSize << " at " << row.zoom;
    }
    // The point size is global and the fixture does not restore it.
    m_StitchPointSize = saved;
}

// ---------------------------------------------------------------- zoom

TEST_F(DrawingViewTest, ZoomAtPointKeepsTheDesignPointAndRefusesBadFactors) {
    // Zoom 1 makes the page larger than the window, which leaves room to scroll and so to keep a
    // point in place.
    Zoom(1.0);
    view->ScrollToPosition(CPoint(500, 400));
    double dx, dy;
    DesignAt(120, 80, dx, dy);
    // The third argument is a factor on the current zoom, not the new zoom itself.
    ASSERT_TRUE(view->Viewport().ZoomAtPoint(120, 80, 2.0, 1));
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 2.0);
    const CPoint after = ToDevice(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    // The design point was rounded to whole units and the scroll position is in whole pixels, so a
    // difference of one pixel is allowed.
    EXPECT_NEAR(after.x, 120, 1);
    EXPECT_NEAR(after.y, 80, 1);
    POINT page;
    doc.GetPageSize(page, 0);
    EXPECT_EQ(view->GetTotalSize(), CSize(page.x, page.y));

    struct Row {
        const char* name;
        double start, factor;
    };
    // 0.002 x 0.1 falls below the smallest zoom. NaN needs a row of its own because every ordered
    // comparison with it is false, so a plain range test can let it through.
    const Row refused[] = {{"below the minimum", 0.002, 0.1},
                           {"NaN", 1.0, std::numeric_limits<double>::quiet_NaN()},
                           {"infinite", 1.0, std::numeric_limits<double>::infinity()},
                           {"negative", 1.0, -2.0}};
    for (const Row& row : refused) {
        Zoom(row.start);
        // A refusal returns 0 and must leave the zoom exactly as it was.
        EXPECT_EQ(view->Viewport().ZoomAtPoint(100, 100, row.factor, 1), 0) << row.name;
        EXPECT_DOUBLE_EQ(doc.m_dZoom, row.start) << row.name;
    }
    Zoom(1.0);
    // The upper end behaves differently: a factor that is too large is cut to the largest zoom and
    // counts as a success.
    EXPECT_TRUE(view->Viewport().ZoomAtPoint(100, 100, 1e9, 1));
    EXPECT_DOUBLE_EQ(doc.m_dZoom, doc.GetMaxZoom());
}

TEST_F(DrawingViewTest, ZoomToRectCentresAndRecordsZoomOutOfRectDivides) {
    // The history must have room for the two entries the zoom adds, or the count checked below
    // would be cut short.
    g_nMaxZoomPrevLevel = 10;
    Zoom(1.0);
    view->ScrollToPosition(CPoint(300, 300));
    double mx, my;
    // (150, 100) is the middle of the rectangle zoomed to below; it has to end up in the middle of
    // the window.
    DesignAt(150, 100, mx, my);
    const size_t before = view->Viewport().GetZoomHistory().size();
    // Taken before the zoom, because the new factor is worked out from the client area as it was
    // then.
    const CSize client = Client();
    // The corners are given in reverse order, which must not matter. The rectangle is 100 pixels
    // square, so a client area 300 high and wider than that would be magnified 3 times.
    view->Viewport().ZoomToRect(200, 150, 100, 50, 1);
    // Width / 100 and height / 100: the smaller.
    EXPECT_NEAR(doc.m_dZoom, std::min(client.cx, client.cy) / 100.0, 1e-9);
    const CPoint mid = ToDevice(static_cast<int>(std::lround(mx)), static_cast<int>(std::lround(my)));
    EXPECT_NEAR(mid.x, Client().cx / 2, 1);
    EXPECT_NEAR(mid.y, Client().cy / 2, 1);
    // The view before the zoom and the zoomed one.
    EXPECT_EQ(view->Viewport().GetZoomHistory().size(), before + 2);

    Zoom(2.0);
    // The rectangle is a quarter of the client area each way, so the whole view shrinks into it: 2
    // / 4 = 0.5. The quarters are cut to whole pixels, hence the wider tolerance.
    view->Viewport().ZoomOutOfRect(100, 100, 100 + Client().cx / 4, 100 + Client().cy / 4);
    EXPECT_NEAR(doc.m_dZoom, 0.5, 0.01);

    // Empty rectangles change nothing.
    view->Viewport().ZoomToRect(10, 10, 10, 50, 1);
    // This one has no height and the one before it had no width; a division by either would be a
    // division by zero.
    view->Viewport().ZoomOutOfRect(10, 10, 50, 10);
    EXPECT_NEAR(doc.m_dZoom, 0.5, 0.01);
    // Left equals right, so this rectangle is empty too and nothing scrolls.
    EXPECT_EQ(view->Viewport().EnsureRectVisible(RECT{100, 100, 100, 400}, 1, 1), 0);
}

// ---------------------------------------------------------------- scrolling

TEST_F(DrawingViewTest, AutoScrollAtEdge) {
    Zoom(1.0);
    view->ScrollToPosition(CPoint(100, 100));
    // One automatic scroll moves by one line step, so the expected distances are given in that
    // unit.
    const int line = view->GetLineSize().cx;
    ASSERT_GT(line, 0);
    SIZE d;

    // Scroll Lock switches automatic scrolling off, even at the edge. The toggle belongs to the
    // whole program, so it is put back straight away.
    stitchora::win::SetKeyToggle(VK_SCROLL, true);
    EXPECT_EQ(view->Viewport().AutoScrollAtEdge(kClientW - 3, 150, &d), 0);
    stitchora::win::SetKeyToggle(VK_SCROLL, false);

    struct Row {
        const char* name;
        int x, y, diagonal, testOnly;
        SIZE delta;
    };
    // In a corner the vertical direction wins unless diagonal scrolling is asked for. The
    // test-only row reports the same distance as the real one but leaves the position alone.
    const Row rows[] = {
        {"right edge", kClientW - 3, 150, 0, 0, {line, 0}},
        {"right edge, test only", kClientW - 3, 150, 0, 1, {line, 0}},
        {"left edge", 2, 150, 0, 0, {-line, 0}},
        {"corner: only vertically", kClientW - 3, kClientH - 3, 0, 0, {0, line}},
        {"corner, diagonal", kClientW - 3, kClientH - 3, 1, 0, {line, line}},
        {"inside", 200, 150, 0, 0, {0, 0}},
    };
    for (const Row& row : rows) {
        // Every row starts from the same position, away from the ends of the scroll range, so a
        // full step is possible in each direction.
        view->ScrollToPosition(CPoint(100, 100));
        const CPoint start = view->GetScrollPosition();
        const int scrolled = view->Viewport().AutoScrollAtEdge(row.x, row.y, &d, row.diagonal, row.testOnly);
        EXPECT_EQ(scrolled, row.delta.cx || row.delta.cy ? 1 : 0) << row.name;
        // Plain SIZE has no comparison operator, so both sides are wrapped.
        EXPECT_EQ(CSize(d), CSize(row.delta)) << row.name;
        const CPoint expected = row.testOnly ? start : start + CPoint(row.delta.cx, row.delta.cy);
        EXPECT_EQ(view->GetScrollPosition(), expected) << row.name;
    }

    // The whole page in the window: nothing to scroll.
    doc.ZoomToFitPage(RECT{0, 0, kClientW, kClientH}, 0);
    view->Viewport().RefreshScrollSizes();
    // The same edge point that scrolled before now returns 0, because a page that fits leaves no
    // scroll range.
    EXPECT_EQ(view->Viewport().AutoScrollAtEdge(kClientW - 3, 150, &d), 0);
}

// R2_NOT inverts the pixels under the line, so drawing the same line twice restores the picture.
// The guard is declared after the context and so is destroyed first, while the context it resets
// still exists.
void XorLine(CWnd* w, int x1, int y1, int x2, int y2) {
    CClientDC dc(w);
    CROP2Guard rop(&dc, R2_NOT);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

TEST_F(DrawingViewTest, ScrollMovesTheImageSoAnOverlayMovedByTheDeltaErasesItself) {
    // A page a little wider than the window and lower than it: edges and
    // shadows are in view and 11 px of horizontal scroll are left.
    Zoom(0.09);
    view->ScrollToPosition(CPoint(0, 0));
    view->Invalidate(FALSE);
    view->UpdateWindow();
    // ShownImage gives the current picture, which later paints change, so a copy is kept.
    const QImage atStart = view->ShownImage().copy();
    XorLine(view, 20, 150, 300, 160);
    SIZE d;
    // Scrolling moves the pixels already on the screen, the line included, by the distance
    // returned in d.
    ASSERT_EQ(view->Viewport().AutoScrollAtEdge(kClientW - 3, 150, &d), 1);
    ASSERT_GT(d.cx, 0);
    // Drawn again at the shifted place, the line inverts exactly the pixels it inverted before and
    // disappears. A distance that did not match the real movement would leave two lines behind.
    XorLine(view, 20 - d.cx, 150 - d.cy, 300 - d.cx, 160 - d.cy);
    const QImage scrolled = view->ShownImage().copy();
    // A full repaint of the scrolled view is the reference. For the two to be equal, the strip
    // uncovered by the scroll must have been painted as well.
    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_EQ(scrolled, view->ShownImage());
    // Shows that the scroll changed the picture at all; without that the comparison above would
    // prove nothing.
    EXPECT_NE(atStart, view->ShownImage());
}

TEST_F(DrawingViewTest, EnsurePointVisibleAndRealtimeZoom) {
    Zoom(1.0);
    view->ScrollToPosition(CPoint(1000, 1000));
    // Given in window pixels and turned into design units at the current scroll position; the
    // second point lies 500 pixels to the left of the window.
    POINT inside = {200, 100}, outside = {-500, 100};
    view->Viewport().DeviceToDesign(inside);
    view->Viewport().DeviceToDesign(outside);
    const CPoint start = view->GetScrollPosition();
    // With 0 as the last argument the view moves only if the point is out of sight.
    EXPECT_EQ(view->Viewport().EnsurePointVisible(inside.x, inside.y, 0), 0);
    EXPECT_EQ(view->GetScrollPosition(), start);
    // With 1 the point is brought to the centre in either case, even when it was visible already.
    for (const POINT& p : {outside, inside}) {
        view->ScrollToPosition(CPoint(1000, 1000));
        EXPECT_EQ(view->Viewport().EnsurePointVisible(p.x, p.y, 1), 1);
        const CPoint at = ToDevice(p.x, p.y);
        EXPECT_NEAR(at.x, Client().cx / 2, 1);
        EXPECT_NEAR(at.y, Client().cy / 2, 1);
    }
    view->ScrollToPosition(CPoint(1000, 1000));
    EXPECT_EQ(view->Viewport().EnsurePointVisible(outside.x, outside.y, 0), 1);

    // The zoom doubles per 200 pixels up and halves per 200 down, within
    // the document's limits.
    SIZE move;
    // The zoom is the start zoom x 2^(pixels up / 200). From y 150 to -50 is 200 up, so it
    // doubles.
    view->Viewport().RealtimeZoomByMouse(200, -50, 200, 150, &move, 3000, 2000, 1.0);
    EXPECT_NEAR(doc.m_dZoom, 2.0, 1e-9);
    // The last argument is the zoom at the start of the drag, and each call works from that one.
    // 200 down from 1.0 gives 0.5, although the view stands at 2.0 by now.
    view->Viewport().RealtimeZoomByMouse(200, 350, 200, 150, &move, 3000, 2000, 1.0);
    EXPECT_NEAR(doc.m_dZoom, 0.5, 1e-9);
    view->Viewport().RealtimeZoomByMouse(200, -10000, 200, 150, &move, 3000, 2000, 1.0);
    EXPECT_NEAR(doc.m_dZoom, doc.GetMaxZoom(), 1e-9);
    view->Viewport().RealtimeZoomByMouse(200, 10000, 200, 150, &move, 3000, 2000, 1.0);
    EXPECT_NEAR(doc.m_dZoom, doc.m_dMinZoom, 1e-12);
    Zoom(1.0);
    // The mouse has not moved and 1.0009 is almost the current zoom. So small a difference is
    // ignored, which leaves the zoom at exactly 1.0.
    view->Viewport().RealtimeZoomByMouse(200, 150, 200, 150, &move, 3000, 2000, 1.0009);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 1.0);
}

// ---------------------------------------------------------------- history

TEST_F(DrawingViewTest, ViewHistory) {
    const int saved = g_nMaxZoomPrevLevel;
    EXPECT_EQ(view->Viewport().HasPreviousView(1), 0);
    EXPECT_EQ(view->Viewport().HasNextView(1), 0);
    struct Row {
        int maxLevel;
        size_t kept;
    };
    // A level of 3 keeps four entries, the current view and three steps back. A level of 0 keeps
    // nothing at all, not even the current view.
    for (const Row& row : {Row{3, 4}, Row{0, 0}}) {
        g_nMaxZoomPrevLevel = row.maxLevel;
        view->Viewport().ClearZoomHistory();
        for (int i = 1; i <= 10; ++i) {
            // A different zoom each time, so no two recorded views are the same.
            Zoom(0.1 * i);
            view->Viewport().RecordViewInHistory();
        }
        EXPECT_EQ(view->Viewport().GetZoomHistory().size(), row.kept) << row.maxLevel;
    }
    g_nMaxZoomPrevLevel = 3;
    view->Viewport().ClearZoomHistory();
    // While the mouse is captured a drag is in progress, and the views passed through on the way
    // are not recorded.
    view->SetCapture();
    view->Viewport().RecordViewInHistory();
    ReleaseCapture();
    EXPECT_TRUE(view->Viewport().GetZoomHistory().empty());

    Zoom(1.0);
    view->Viewport().ZoomToRect(100, 100, 200, 200, 1);
    const double firstZoom = doc.m_dZoom;
    const CPoint firstScroll = view->GetScrollPosition();
    view->Viewport().ZoomToRect(150, 100, 250, 150, 1);
    const double secondZoom = doc.m_dZoom;
    const CPoint secondScroll = view->GetScrollPosition();
    // If both zooms were equal, going back and forward could not be told apart from doing nothing.
    ASSERT_NE(firstZoom, secondZoom);
    EXPECT_EQ(view->Viewport().HasPreviousView(1), 1);
    // Sent as a command, so the way from the menu to the history is tested too. Scroll position
    // and zoom must both come back, exactly and not only nearly.
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ZoomPreviousView));
    EXPECT_DOUBLE_EQ(doc.m_dZoom, firstZoom);
    EXPECT_EQ(view->GetScrollPosition(), firstScroll);
    EXPECT_EQ(view->Viewport().HasNextView(1), 1);
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ZoomNextView));
    EXPECT_DOUBLE_EQ(doc.m_dZoom, secondZoom);
    EXPECT_EQ(view->GetScrollPosition(), secondScroll);
    // The history depth is global, so the test restores it.
    g_nMaxZoomPrevLevel = saved;
}

// The page bar changes the page kind and size: the steps back through the
// zoom history were recorded against the old page, so a new size drops them;
// another kind of the same size keeps them.
TEST_F(DrawingViewTest, PageSizeFromTheBarClearsTheZoomHistoryOnlyWhenTheSizeChanges) {
    struct Row {
        const char* what;
        int kindStep;
        double widthFactor;
        bool kept;
    };
    // The first row doubles the width and keeps the kind; the second moves to the next kind and
    // multiplies the width by 1, so only the size can decide whether the history stays.
    for (const Row& row : {Row{"size changed -> empty", 0, 2.0, false}, Row{"kind only -> kept", 1, 1.0, true}}) {
        view->Viewport().ClearZoomHistory();
        Zoom(0.5);
        view->Viewport().RecordViewInHistory();
        Zoom(1.0);
        view->Viewport().RecordViewInHistory();
        ASSERT_FALSE(view->Viewport().GetZoomHistory().empty()) << row.what;
        // A copy, because the call below changes the document's own page and the expected values
        // come from the old one.
        const PageSize page = doc.m_header.m_page;
        doc.SetPageKindAndSize(page.preset + row.kindStep, page.width * row.widthFactor, page.height);
        EXPECT_EQ(doc.m_header.m_page.width, page.width * row.widthFactor) << row.what;
        // The call takes no unit, so the old one has to survive it.
        EXPECT_EQ(doc.m_header.m_page.unit, page.unit) << row.what;
        EXPECT_EQ(!view->Viewport().GetZoomHistory().empty(), row.kept) << row.what;
    }
}

// ---------------------------------------------------------------- draw contexts

TEST_F(DrawingViewTest, DrawContextOfEachMode) {
    Zoom(1.0);
    // The repeated copies are set up so that the context's grid has something to carry: 3 columns
    // in every mode.
    doc.m_output.machine.nType = kMachineEmbroidery;
    doc.m_output.embroidery.nDisplayRepNum = 3;
    doc.m_output.embroidery.nVerDisplayRepNum = 1;
    view->m_display.drawCopies = 1;
    CClientDC client(view);
    CDC printer;
    struct Row {
        const char* name;
        int direct, printing;
        int offScreen, withScroll, normalPaint, secondRect;
    };
    // Direct drawing is what tools do between paints, so it is not a normal paint. Printing
    // ignores the scroll position and counts as off-screen, because a printed page has no window
    // position.
    const Row rows[] = {
        {"direct", 1, 0, 0, 1, 0, 0},
        {"paint", 0, 0, 0, 1, 1, 1},
        {"printing", 0, 1, 1, 0, 1, 0},
    };
    for (const Row& row : rows) {
        DrawContext ctx;
        // The cast gives both branches of the conditional the same type.
        CDC* dc = row.printing ? &printer : static_cast<CDC*>(&client);
        view->Renderer().PrepareDrawContext(ctx, dc, row.direct, row.printing);
        EXPECT_EQ(ctx.pDC, dc) << row.name;
        EXPECT_EQ(ctx.bOffScreen, row.offScreen) << row.name;
        EXPECT_EQ(ctx.bMapWithScroll, row.withScroll) << row.name;
        EXPECT_EQ(ctx.normalPaint, row.normalPaint) << row.name;
        EXPECT_EQ(ctx.bSecondRect, row.secondRect) << row.name;
        EXPECT_EQ(ctx.drawEditing, 1) << row.name;
        EXPECT_EQ(ctx.nOutlineOnly, 0) << row.name;
        EXPECT_EQ(ctx.pDoc, &doc) << row.name;
        EXPECT_EQ(ctx.background, static_cast<COLORREF>(doc.m_header.m_window.color)) << row.name;
        EXPECT_TRUE(ctx.grid.InUse()) << row.name;
        EXPECT_EQ(ctx.grid.columns, 3) << row.name;
        ASSERT_NE(ctx.pSwitches, nullptr);
        // Even a printing context must bring its pens, or the drawing code would have none to use.
        EXPECT_EQ(ctx.pSwitches->colourPens != nullptr, true) << row.name;
    }
}

TEST_F(DrawingViewTest, PrintedPagePlacesTheDesignCorner) {
    // The upper left corner, (1000, 2000), is the point the placement puts on the paper.
    doc.m_header.m_rcExtent = RECT{1000, 2000, 5000, 6000};
    view->State().GetPrintEngine()->m_nPageOffsetX = 100;
    view->State().GetPrintEngine()->m_nPageOffsetY = 50;
    // The placement is filled in by hand here. In a real print run the print engine writes it
    // before the context is prepared.
    PrintPlacement& pl = view->m_placement;
    pl.dScale = 2.0;
    pl.dMmPerDot = 0.1;
    pl.nOriginX = 300;
    pl.nOriginY = 200;
    pl.rcClip = RECT{10, 20, 610, 820};
    pl.nRsType = 3;
    pl.bSimulate = 0;
    pl.bStitchPoint = 0;
    pl.bEmbStart = 0;
    CRecordingDC printer(100, 100);
    DrawContext ctx;
    view->Renderer().PrepareDrawContext(ctx, &printer, 0, 1);
    // The corner lands at the placement's origin less the page offset: 300 - 100 = 200 and 200 -
    // 50 = 150.
    EXPECT_EQ(MapDocToClientNoScrollXY(1000, 2000, ctx.mapping), CPoint(200, 150));
    EXPECT_DOUBLE_EQ(ctx.mapping.zoomNum, 2.0);
    // The divisor is the number of design units in a dot: 0.1 mm x 100 = 10.
    EXPECT_NEAR(ctx.mapping.zoomDen, 10.0, 1e-9);
    EXPECT_EQ(ctx.clipRect, CRect(10, 20, 610, 820));
    EXPECT_EQ(ctx.bClipValid, 1);
    // These switches come from the placement, nRsType and bStitchPoint. They go into a set
    // belonging to the context, so printing does not change what the screen shows.
    EXPECT_EQ(ctx.pSwitches->stitchMarkStyle, 3);
    EXPECT_EQ(ctx.pSwitches->showStitchPoints, 0);
    // The view's own display record is left as it was.
    EXPECT_EQ(view->m_display.showStitchPoints, 1);

    // No resolution in the placement: the printer's own.
    pl.dMmPerDot = 0.0;
    // 254 dots per inch make 25.4 / 254 = 0.1 mm per dot, the same divisor as before.
    printer.SetDeviceResolution(254, 254);
    view->Renderer().PrepareDrawContext(ctx, &printer, 0, 1);
    EXPECT_NEAR(ctx.mapping.zoomDen, 10.0, 1e-9);
}

// The schiffli borer mark's half-size of borer number n is n x 4 / 15 / sqrt 2
// mm at the context's mapping, on the screen and on a printed page.
TEST_F(DrawingViewTest, DrawContextCarriesTheBorerMarkSizes) {
    PrintPlacement& pl = view->m_placement;
    pl.dScale = 2.0;
    pl.dMmPerDot = 0.1;  // 20 pixels per millimetre
    CRecordingDC printer(100, 100);
    DrawContext ctx;
    view->Renderer().PrepareDrawContext(ctx, &printer, 0, 1);
    ASSERT_NE(ctx.pSwitches, nullptr);
    struct Row {
        int n, pixels;
    };
    // At 20 pixels per millimetre, number 1 gives 0.189 mm or 3.77 pixels, rounded to 4, and
    // number 15 gives 2.83 mm or 56.6 pixels, rounded to 57.
    for (const Row& r : {Row{0, 0}, Row{1, 4}, Row{8, 30}, Row{15, 57}})
        EXPECT_EQ(ctx.pSwitches->borerSize[r.n], r.pixels) << r.n;

    Zoom(1.0);
    CClientDC client(view);
    view->Renderer().PrepareDrawContext(ctx, &client, 0, 0);
    const double perUnit = ctx.mapping.zoomNum / ctx.mapping.zoomDen;
    // For number 15 the factor 15 x 4 / 15 is simply 4 mm. Dividing by 0.01 turns it into design
    // units, and perUnit turns those into pixels: 282.8 x 0.1 is about 28 at zoom 1.
    EXPECT_EQ(ctx.pSwitches->borerSize[15], RoundToNearest(4.0 / std::sqrt(2.0) / 0.01 * perUnit));
    EXPECT_GT(ctx.pSwitches->borerSize[15], ctx.pSwitches->borerSize[1]);
}

// ---------------------------------------------------------------- painting

class CountingTools : public CToolTable {
public:
    // The count lives in the test and is only referred to here, because the view takes over the
    // table and the test has no other hold on it.
    explicit CountingTools(int& calls) : m_calls(calls) {}
    void DrawToolObjects(CDrawingView&, CDC*) override { ++m_calls; }
    int& m_calls;
};

// A straight curve of two nodes. Its bounds are worked out last, since they come from the nodes.
CCurve* Rail(int x0, int y, int x1) {
    auto* c = new CCurve;
    c->m_nodes.AddTail(CurveNode(x0, y, 0, 0));
    c->m_nodes.AddTail(CurveNode(x1, y, 0, 0));
    c->RecalcBoundsFromNodes(TRUE);
    return c;
}

// A satin of a few hundred stitches across the middle of the page.
CSatin* MakeSatin() {
    auto* satin = new CSatin;
    // The two rails are the upper and lower edge of the column, 2000 units or 20 mm apart.
    satin->AddGuide(Rail(2000, 10000, 30000), kRoleOutline);
    satin->AddGuide(Rail(2000, 12000, 30000), kRoleOutline);
    auto* block = new CNeedleStitch(3);
    for (int i = 0; i < 300; ++i) {
        NeedlePoint p(kPointStitch, kCodeNone);
        // The stitches zigzag between the rails: (2000, 10000), (2090, 12000), (2180, 10000) and
        // so on, up to x = 28910, just short of the rails' end at 30000.
        p.x = 2000 + i * 90;
        p.y = 10000 + (i % 2) * 2000;
        block->Points().AddTail(p);
    }
    satin->m_stitch.Blocks().AddTail(block);
    // Comes after the stitches have been added, so that the bounds take them in.
    satin->RecalcBounds(1);
    return satin;
}

// A paint leaves nothing of the picture before it: the background around
// a small page, the page and its shadows cover the whole client area, on
// either side of the page, buffered or not.
TEST_F(DrawingViewTest, PaintCoversTheWholeClientArea) {
    // A background unlike the white page and unlike the marking colour, so each can be recognised
    // by its pixels.
    doc.m_header.m_window.color = RGB(10, 20, 30);
    Zoom(0.01);
    RECT page;
    doc.GetPageRect(page);
    view->Viewport().DesignRectToDevice(page);
    // The mapping keeps the corners as they are, so they are put in order before left and right
    // are compared with the window.
    page = NormalizedRect(page);
    // The page must leave background visible on both sides, or the test would not cover the area
    // around it.
    ASSERT_GT(page.left, 0);
    ASSERT_LT(page.right, kClientW - 10);
    const int saved = g_bSndDisplayBuffer;
    for (int buffered : {1, 0}) {
        g_bSndDisplayBuffer = buffered;
        {
            // The inner block releases this context before the paint begins.
            CClientDC client(view);
            // Fills the window with a colour that neither page, shadow nor background uses. Any
            // pixel still showing it afterwards was missed by the paint.
            client.FillSolidRect(0, 0, kClientW, kClientH, RGB(255, 0, 255));
        }
        // FALSE asks for no erasing, so the paint itself has to cover everything.
        view->Invalidate(FALSE);
        view->UpdateWindow();
        const QImage& shown = view->ShownImage();
        int stale = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) stale += shown.pixel(x, y) == qRgb(255, 0, 255) ? 1 : 0;
        EXPECT_EQ(stale, 0) << "buffered " << buffered;
        EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 20, 30)) << "buffered " << buffered;
        EXPECT_EQ(shown.pixel(kClientW - 1, kClientH - 1), qRgb(10, 20, 30)) << "buffered " << buffered;
        EXPECT_EQ(shown.pixel((page.left + page.right) / 2, (page.top + page.bottom) / 2), qRgb(255, 255, 255));
    }
    g_bSndDisplayBuffer = saved;
}

// A layer moved in the list changes what lies on top: the window area of
// its objects is painted again.
TEST_F(DrawingViewTest, MovingALayerRepaintsItsObjects) {
    Zoom(0.1);
    auto* layer = new CLayer(CString("moved"));
    layer->AddObject(MakeSatin());
    doc.m_layers.AddTail(layer);
    layer->RecalcRect();
    RECT area = layer->m_header.bounds;
    view->Viewport().DesignRectToDevice(area);
    CRect expected(area);
    expected.NormalizeRect();
    // The update area never reaches beyond the client area, so the expected part is cut to it as
    // well.
    expected.IntersectRect(expected, CRect(CPoint(0, 0), Client()));
    ASSERT_FALSE(expected.IsRectEmpty());
    // Paints what adding the layer left pending, so the update area below comes from the move
    // alone.
    view->UpdateWindow();
    const int last = static_cast<int>(doc.m_layers.GetCount()) - 1;
    // Moves the last layer one place down the list.
    ASSERT_EQ(doc.MoveLayer(last, last - 1), 1);
    CRect update;
    view->GetUpdateRect(&update);
    CRect covered;
    // If the common part equals the expected area, the update contains all of it. The update may
    // be larger without failing the test.
    covered.IntersectRect(update, expected);
    EXPECT_EQ(covered, expected) << "update " << update.left << "," << update.top << " " << update.right << ","
                                 << update.bottom;
}

TEST_F(DrawingViewTest, BackBufferPaintEqualsDirectPaintAndOverlaySeam) {
    RecreateDisplayPens(RGB(0, 0, 0));
    // The satin is stitched in colour 3. This makes it red, so its pixels differ from page and
    // shadow.
    doc.m_threadColors[3] = RGB(200, 20, 20);
    auto* layer = new CLayer(CString("stitches"));
    layer->AddObject(MakeSatin());
    doc.m_layers.AddTail(layer);
    Zoom(0.1);
    const int saved = g_bSndDisplayBuffer;
    int toolCalls = 0;
    // Replaces the view's tools by ones that only count, so tool drawing cannot alter the pictures
    // being compared.
    view->SetToolTable(std::make_unique<CountingTools>(toolCalls));

    g_bSndDisplayBuffer = 1;
    ASSERT_TRUE(view->Renderer().PaintsThroughBackBuffer());
    int calls = toolCalls;
    view->Invalidate(FALSE);
    view->UpdateWindow();
    const QImage buffered = view->ShownImage().copy();
    // A paint draws the tools once, not once for the buffer and again for the window.
    EXPECT_EQ(toolCalls, calls + 1);

    g_bSndDisplayBuffer = 0;
    EXPECT_FALSE(view->Renderer().PaintsThroughBackBuffer());
    view->Invalidate(FALSE);
    view->UpdateWindow();
    // The buffer may only change how the picture gets to the screen, never the picture itself.
    EXPECT_EQ(view->ShownImage(), buffered);
    g_bSndDisplayBuffer = 1;

    // The buffer is kept between paints and carries nothing over: another
    // zoom painted through it equals the direct paint of that zoom.
    Zoom(0.2);
    view->Invalidate(FALSE);
    view->UpdateWindow();
    const QImage rebuffered = view->ShownImage().copy();
    g_bSndDisplayBuffer = 0;
    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_EQ(view->ShownImage(), rebuffered);
    // Makes sure the second zoom really looks different; otherwise a buffer left over from the
    // first could pass.
    EXPECT_NE(rebuffered, buffered);
    g_bSndDisplayBuffer = 1;
    Zoom(0.1);

    // The slow display draws straight into the window, and clearing it
    // brings the buffer back.
    view->Renderer().SetSlowDisplay(1);
    EXPECT_FALSE(view->Renderer().PaintsThroughBackBuffer());
    view->Renderer().SetSlowDisplay(0);
    EXPECT_TRUE(view->Renderer().PaintsThroughBackBuffer());

    // The stitches are there: neither page, background nor shadow.
    int stitchPixels = 0;
    for (int y = 0; y < buffered.height(); ++y)
        for (int x = 0; x < buffered.width(); ++x) {
            const QRgb c = buffered.pixel(x, y);
            // Everything that is neither white nor shadow grey is counted. More than 100 such
            // pixels show that the equal pictures above were not simply empty pages.
            stitchPixels += c != qRgb(255, 255, 255) && c != qRgb(128, 128, 128) ? 1 : 0;
        }
    EXPECT_GT(stitchPixels, 100);

    // The call returns the previous state: 0 the first time, 1 the second. A caller can use it to
    // put the old state back.
    EXPECT_EQ(view->Renderer().SetToolOverlayHidden(1), 0);
    EXPECT_EQ(view->Renderer().SetToolOverlayHidden(1), 1);
    {
        // The tools' own direct drawing learns of it through the context.
        CClientDC client(view);
        DrawContext ctx;
        view->Renderer().PrepareDrawContext(ctx, &client, 1, 0);
        EXPECT_EQ(ctx.bToolOverlayHidden, 1);
        view->Renderer().SetToolOverlayHidden(0);
        view->Renderer().PrepareDrawContext(ctx, &client, 1, 0);
        EXPECT_EQ(ctx.bToolOverlayHidden, 0);
        view->Renderer().SetToolOverlayHidden(1);
    }
    calls = toolCalls;
    view->Invalidate(FALSE);
    view->UpdateWindow();
    // With the overlay hidden, a full paint must not call the tools at all.
    EXPECT_EQ(toolCalls, calls);
    g_bSndDisplayBuffer = saved;
}

// ---------------------------------------------------------------- repeated copies

TEST_F(DrawingViewTest, InvalidateRepeatCopies) {
    Zoom(1.0);
    doc.m_output.machine.nType = kMachineEmbroidery;
    doc.m_output.embroidery.nRatio = 1;
    doc.m_output.embroidery.NeedleSpace = 10.0;  // 1000 design units: 100 px
    // 20 pixels wide, with copies 100 pixels apart: the neighbours lie at 50 to 70 and at 250 to
    // 270.
    const RECT r = {150, 100, 170, 120};
    struct Row {
        int repeat, count;
        CRect area;
    };
    // The update area is the box around the rectangle and its copies, 50 to 270. A count of 4
    // gives the same area as 3, one copy on each side, and with the repeat off nothing is
    // invalidated.
    const Row rows[] = {
        {0, 3, CRect()},
        {1, 3, CRect(50, 100, 270, 120)},
        {1, 4, CRect(50, 100, 270, 120)},
    };
    for (const Row& row : rows) {
        // Clears the update area of the row before, which would otherwise be joined to this one.
        view->UpdateWindow();
        view->m_display.repeatDisplay = row.repeat;
        view->m_display.drawCopies = 0;
        doc.m_output.embroidery.nDisplayRepNum = row.count;
        view->Renderer().InvalidateRepeatCopies(&r);
        CRect update;
        view->GetUpdateRect(&update);
        EXPECT_EQ(update, row.area) << row.repeat << " " << row.count;
    }
}

// ---------------------------------------------------------------- design file

int Int32At(const Bytes& b, size_t at) {
    // Reads the lowest byte first, as the archive stores it. The top byte is made unsigned before
    // the shift, since shifting it into the sign bit of an int could overflow.
    return static_cast<int>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned>(b[at + 3]) << 24);
}

// The reverse of Int32At; it overwrites four bytes that must exist already.
void PutInt32(Bytes& b, size_t at, int v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
}

// A version word and 42 type words.
constexpr size_t kTypeBlock = 4 + 42 * 4;
// A version word, the words s0 to s14, the colour count and one byte for each of 100 colours. The
// count therefore sits at offset 4 + 60 = 64 and the colour bytes start at 68.
constexpr size_t kDisplayBlock = 4 + 15 * 4 + 4 + 100;

TEST_F(DrawingViewTest, ViewStateRoundTripAndGoldenWords) {
    // The values are chosen so that fields next to each other differ where possible; two fields
    // swapped in the file would then show in the bytes.
    view->m_bGridSnap = 1;
    view->m_bGuideSnap = 0;
    view->m_bObjectSnap = 1;
    view->m_cursor.m_state.current = 7;
    view->ToolChoice().m_nCurveNodeKind = 2;
    view->ToolChoice().m_nTwoLineInput = 1;
    view->m_display.stitchMarkStyle = 3;
    view->m_display.stitchesHidden = 1;
    view->m_display.colourStates[5] = 2;
    view->m_typeSwitches.flags[18] = 0;
    const Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { view->Serialize(ar); });
    // After a zero word come the three snap switches, 1, 0 and 1, then the cursor's current stitch
    // 7, and then the tool choices 2 and 1.
    const BYTE head[] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 2, 1, 0, 0, 0};
    ASSERT_GT(bytes.size(), sizeof head + kDisplayBlock + kTypeBlock);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + sizeof head), Bytes(std::begin(head), std::end(head)));
    // The two blocks end the data, so they are found by counting back from the end. What lies
    // between the head and the blocks does not matter.
    const size_t display = bytes.size() - kTypeBlock - kDisplayBlock;
    EXPECT_EQ(Int32At(bytes, display), 2);
    // The file keeps the opposite of the switch: stitchesHidden is 1, so the word for visible
    // stitches is 0.
    EXPECT_EQ(Int32At(bytes, display + 4), 0);       // s0: stitches hidden
    EXPECT_EQ(Int32At(bytes, display + 4 + 8), 3);   // s2: needle-point shape
    EXPECT_EQ(Int32At(bytes, display + 64), 100);
    EXPECT_EQ(bytes[display + 68 + 5], 2);
    const size_t types = bytes.size() - kTypeBlock;
    EXPECT_EQ(Int32At(bytes, types), 2);
    // The number of a stored word is not its place in the flags: t16 belongs to flags[18], which
    // was cleared above.
    EXPECT_EQ(Int32At(bytes, types + 4 + 16 * 4), 0);  // t16 is type word 18

    // This view never gets a window that would take it down, so the pointer owns it.
    auto* fresh = new CDrawingView;
    std::unique_ptr<CDrawingView> owner(fresh);
    testsupport::LoadWith(bytes, [&](CArchive& ar) { fresh->Serialize(ar); });
    // Storing the loaded view again must give the same bytes. That covers every stored field
    // without naming each one.
    EXPECT_EQ(testsupport::StoreWith([&](CArchive& ar) { fresh->Serialize(ar); }), bytes);
    EXPECT_EQ(fresh->m_cursor.m_state.current, 7);
    EXPECT_EQ(fresh->ToolChoice().m_nCurveNodeKind, 2);

    // The simulated and slow displays are never reopened.
    Bytes on = bytes;
    // Words s7 and s9 are set by hand, because they stand for the two displays that must come back
    // switched off whatever the file says.
    PutInt32(on, display + 4 + 7 * 4, 1);
    PutInt32(on, display + 4 + 9 * 4, 1);
    testsupport::LoadWith(on, [&](CArchive& ar) { fresh->Serialize(ar); });
    EXPECT_EQ(fresh->m_display.shadedPicture, 0);
    EXPECT_EQ(fresh->m_display.slowDisplay, 0);
}

TEST_F(DrawingViewTest, OldBlocksAndBadColourCount) {
    view->m_display.stitchMarkStyle = 2;
    view->m_display.repeatDisplay = 1;
    const Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { view->Serialize(ar); });
    const size_t display = bytes.size() - kTypeBlock - kDisplayBlock;

    // Display block version 1: s0..s12, s14, the count and the flags; type
    // block version 0: without t7 and t36.
    Bytes old(bytes.begin(), bytes.begin() + display);
    // Adds one word at the end, so the old layout can be written in the order in which it was
    // stored.
    auto put = [&](int v) {
        old.resize(old.size() + 4);
        PutInt32(old, old.size() - 4, v);
    };
    put(1);
    // Thirteen words, with only s2, the needle-point shape, set to 1.
    for (int s = 0; s <= 12; ++s) put(s == 2 ? 1 : 0);
    put(1);  // s14
    put(100);
    for (int i = 0; i < 100; ++i) old.push_back(i == 9 ? 1 : 0);
    put(0);
    // Leaves out the two words that version 0 did not have, so 40 are written. t8 is the only one
    // set to 0, to show where the words after the gap end up.
    for (int t = 0; t < 42; ++t)
        if (t != 7 && t != 36) put(t == 8 ? 0 : 1);
    auto* fresh = new CDrawingView;
    std::unique_ptr<CDrawingView> owner(fresh);
    // Both fields get values before the load, so the checks below can tell a field left alone from
    // one that was overwritten.
    fresh->m_display.showBorerLinks = 1;  // s13 is not in version 1
    fresh->m_typeSwitches.flags[8] = 0;   // t7 is not in version 0
    EXPECT_EQ(testsupport::LoadWith(old, [&](CArchive& ar) { fresh->Serialize(ar); }), 0u);
    EXPECT_EQ(fresh->m_display.stitchMarkStyle, 1);
    EXPECT_EQ(fresh->m_display.repeatDisplay, 1);
    EXPECT_EQ(fresh->m_display.showBorerLinks, 1);
    EXPECT_EQ(fresh->m_display.colourStates[9], 1);
    EXPECT_EQ(fresh->m_typeSwitches.flags[8], 0);
    // If the reader did not allow for the missing t7, this 0 would land in flags[8] and every
    // later word would be one place off.
    EXPECT_EQ(fresh->m_typeSwitches.flags[9], 0);  // t8, the eighth stored word
    EXPECT_EQ(fresh->m_typeSwitches.flags[10], 1);

    // An unknown block version ends the view state; what follows keeps its value.
    Bytes unknown = bytes;
    PutInt32(unknown, display, 9);
    // Differs from the 2 stored in the bytes, so reading the block in spite of its version would
    // be noticed.
    fresh->m_display.stitchMarkStyle = 0;
    testsupport::LoadWith(unknown, [&](CArchive& ar) { fresh->Serialize(ar); });
    EXPECT_EQ(fresh->m_display.stitchMarkStyle, 0);

    // A colour count of 5000 fails and leaves the view as it was.
    Bytes bad = bytes;
    // The data hold only 100 colour bytes, and the record has a fixed number of colours, so a
    // count like this must be refused before anything is read by it.
    PutInt32(bad, display + 64, 5000);
    fresh->m_bGridSnap = 1;
    EXPECT_THROW(testsupport::LoadWith(bad, [&](CArchive& ar) { fresh->Serialize(ar); }), CArchiveException);
    // The snap switches come before the display block and have been read by the time the count
    // fails. They can only be unchanged if loaded values are held back until the whole state has
    // been read.
    EXPECT_EQ(fresh->m_bGridSnap, 1);
    EXPECT_EQ(fresh->m_display.stitchMarkStyle, 0);
}

// ---------------------------------------------------------------- printing

class RecordingEngine : public CPrintEngine {
public:
    // The log belongs to the test, because the view takes over the engine.
    explicit RecordingEngine(std::vector<std::string>& log) : m_log(log) {}
    // Adds " printing" while the view's printing flag is set, so the log shows the order of the
    // calls and also how long the flag lasts.
    void Note(const char* what) { m_log.push_back(std::string(what) + (m_pView->m_bPrinting ? " printing" : "")); }
    void PrepareDesignInfo() override { Note("PrepareDesignInfo"); }
    int OnBeginPrinting(CDC*, CPrintInfo*) override {
        Note("OnBeginPrinting");
        return 1;
    }
    int PrintPage(CDC*, CPrintInfo*, int measure) override {
        Note(measure ? "PrintPage measure" : "PrintPage");
        return 1;
    }
    void ComputePageLayout(CDC*, CPrintInfo*, PrintPlacement* out) override {
        Note("ComputePageLayout");
        *out = PrintPlacement();
        // A value the view is expected to replace; if it were still there after printing, the
        // printer's resolution would have been ignored.
        out->dMmPerDot = 0.5;
    }
    // Logs a different word if the context is missing or is not a printing one, which makes the
    // comparison of the logs fail.
    void DrawPrintOverlays(DrawContext* ctx) override { Note(ctx && ctx->bPrinting ? "DrawPrintOverlays" : "overlays?"); }
    void OnEndPrinting() override { Note("OnEndPrinting"); }
    void ShowPrintSheet() override { Note("ShowPrintSheet"); }
    std::vector<std::string>& m_log;
};

TEST_F(DrawingViewTest, PrintingHooks) {
    EXPECT_EQ(view->State().GetPrintEngine()->m_pView, view);
    std::vector<std::string> log;
    // The view has to connect a new engine to itself. Note reads m_pView, so an engine left
    // unconnected could not even log.
    view->State().SetPrintEngine(std::make_unique<RecordingEngine>(log));
    EXPECT_EQ(view->State().GetPrintEngine()->m_pView, view);

    CRecordingDC dc(200, 200);
    dc.SetDeviceResolution(300, 300);
    CPrintInfo info;
    view->OnBeginPrinting(&dc, &info);
    view->OnPrint(&dc, &info);
    // 300 dots per inch give 25.4 / 300 mm per dot, in place of the 0.5 the engine wrote.
    EXPECT_DOUBLE_EQ(view->m_placement.dMmPerDot, 25.4 / 300);
    view->OnEndPrinting(&dc, &info);
    // The flag is cleared only after the engine's OnEndPrinting, which still logs it as set.
    EXPECT_EQ(view->m_bPrinting, 0);
    const std::vector<std::string> expected = {
        "PrepareDesignInfo printing", "OnBeginPrinting printing", "PrintPage printing",
        "ComputePageLayout printing", "DrawPrintOverlays printing", "OnEndPrinting printing"};
    EXPECT_EQ(log, expected);

    log.clear();
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::FilePrintLayout));
    // The layout command gathers the design's data before it shows the sheet. Nothing is being
    // printed, so neither entry carries the suffix.
    EXPECT_EQ(log, (std::vector<std::string>{"PrepareDesignInfo", "ShowPrintSheet"}));
}

// ---------------------------------------------------------------- first show and hints

TEST_F(DrawingViewTest, FirstShowResizeAndHints) {
    // A second document with the same default page and no view. It gives the zoom expected for a
    // given window size without touching the document under test.
    CDrawingDoc twin;
    const double fitted = twin.ZoomToFitPage(RECT{0, 0, kClientW, kClientH}, 0);
    // Some other zoom, so the first show has to fit the page again and cannot pass by finding it
    // fitted.
    doc.SetZoom(3.0, 0, 1);
    // The grid's snap switch moves over to the view at first show.
    CLayer* gridLayer = doc.FindGridLayer();
    ASSERT_NE(gridLayer, nullptr);
    CGrid* grid = gridLayer->GetGridObject();
    ASSERT_NE(grid, nullptr);
    // The two switches start out opposite. After the first show the view holds the 1 and the grid
    // has been cleared, so the setting exists in one place only.
    grid->m_bSnap = 1;
    view->m_bGridSnap = 0;
    view->OnInitialUpdate();
    EXPECT_EQ(view->m_bGridSnap, 1);
    EXPECT_EQ(grid->m_bSnap, 0);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, fitted);
    POINT page;
    doc.GetPageSize(page, 0);
    EXPECT_EQ(view->GetTotalSize(), CSize(page.x, page.y));

    view->MoveWindow(0, 0, 500, 350);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, twin.ZoomToFitPage(RECT{0, 0, 500, 350}, 0));

    // Paints what the resize left pending; the update area below then comes from the hint alone.
    view->UpdateWindow();
    CRectHint hint(RECT{1000, 1000, 3000, 2000});
    doc.UpdateAllViews(nullptr, kHintDesignRect, &hint);
    RECT expected = hint.m_rect;
    view->Viewport().DesignRectToDevice(expected);
    CRect update;
    view->GetUpdateRect(&update);
    // The hint's rectangle is widened by 2 pixels on each side, which takes in what is drawn
    // slightly beyond the design bounds.
    EXPECT_EQ(update, CRect(expected.left - 2, expected.top - 2, expected.right + 2, expected.bottom + 2));
}

// A view still showing the page as fitted (the first size included) takes
// the page again at a new size; one zoomed and scrolled keeps both.
TEST_F(DrawingViewTest, AResizeRefitsAFittedViewAndKeepsAZoomedOne) {
    CDrawingDoc twin;
    EXPECT_DOUBLE_EQ(doc.m_dZoom, twin.ZoomToFitPage(RECT{0, 0, kClientW, kClientH}, 0)) << "first size";
    view->MoveWindow(0, 0, 500, 350);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, twin.ZoomToFitPage(RECT{0, 0, 500, 350}, 0)) << "fitted view resized";

    // Any zoom other than the fitted one ends the state in which a resize fits the page again.
    Zoom(3.0);
    view->ScrollToPosition(CPoint(300, 200));
    const CPoint scroll = view->GetScrollPosition();
    // Checks that the position was reached and not cut to the scroll range; otherwise the
    // comparison after the resize would mean less.
    ASSERT_EQ(scroll, CPoint(300, 200));
    view->MoveWindow(0, 0, 450, 320);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 3.0) << "zoomed view resized";
    EXPECT_EQ(view->GetScrollPosition(), scroll) << "zoomed view resized";

    // Fitting the page by command brings back the automatic fit, so the next resize changes the
    // zoom again.
    view->Viewport().OnFitPage();
    view->MoveWindow(0, 0, kClientW, kClientH);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, twin.ZoomToFitPage(RECT{0, 0, kClientW, kClientH}, 0)) << "fitted again, resized";
}

}  // namespace

}  // namespace test_file_view_drawingview_test
