/*
 * Builds object lists by hand, renders them as thumbnails into a bitmap and checks the result by
 * fit numbers and by counting pixels of exact colours; a separate test sends integers through
 * window text and back. The fixture holds the list, the reference DC and the bitmap that its tests
 * share, and frees the listed objects after each test. A test fills the list first, then asks for
 * the mapping or the rendering, since both work from the bounds of what the list holds.
 */
#include "view/objectlistview.h"

#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "foundation/objectlist.h"
#include "objects/curves/polyline.h"
#include "platform/base/collections.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/cwnd.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "tests/objects/curvetestsupport.h"
#include "view/drawingview.h"

namespace test_file_view_objectlistview_test {

namespace {

// The nodes go straight into the list, so ResetNodes must follow once they are all in. The caller
// gets a bare pointer; here it goes into the fixture's list, whose TearDown deletes it.
CPolyLine* Line(std::initializer_list<POINT> pts) {
    auto* line = new CPolyLine;
    for (const POINT& p : pts) line->m_nodes.AddTail(CurveNode(p.x, p.y, 0, 0));
    line->ResetNodes();
    return line;
}

int CountPixels(CBitmap& bitmap, COLORREF colour) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // GDI lets a bitmap be selected into one DC at a time, so the old one is put back before
    // returning; the next rendering into this bitmap depends on that.
    CBitmap* old = dc.SelectObject(&bitmap);
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    int n = 0;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) n += dc.GetPixel(x, y) == colour;
    dc.SelectObject(old);
    return n;
}

TEST(WindowInt, TextRoundTrip) {
    CWnd wnd;
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {-17, "-17"}, {2147483647, "2147483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetWindowInt(&wnd, c.value);
        EXPECT_EQ(std::string(c.text), std::string(wnd.GetWindowText()));
        EXPECT_EQ(c.value, GetWindowInt(&wnd));
    }
    // Reading stops at the first character that is not a digit, so "12abc" gives 12. A null window
    // gives 0.
    wnd.SetWindowText("12abc");
    EXPECT_EQ(12, GetWindowInt(&wnd));
    EXPECT_EQ(0, GetWindowInt(nullptr));
}

class Thumbnail : public WithWorkBuffer {
protected:
    void TearDown() override {
        SetActiveDrawingView(nullptr);
        // CObList does not own what its pointers refer to, so the objects are deleted explicitly,
        // before the base class takes its own set-up down.
        DeleteAllObjects(list);
        WithWorkBuffer::TearDown();
    }
    CObList list;
    CRecordingDC ref{4, 4};
    CBitmap bitmap;
};

TEST_F(Thumbnail, EmptyListIsBackgroundOnly) {
    const RECT window = {0, 0, 30, 20};
    ThumbnailStyle style;
    style.background = RGB(10, 200, 30);
    // Without a reference DC the call reports 0. The same call with one reports 1 and fills all
    // 600 pixels with the background, the window's size and not the 4 x 4 of the reference DC.
    EXPECT_EQ(0, RenderObjectListThumbnail(list, &bitmap, window, nullptr, style));
    ASSERT_EQ(1, RenderObjectListThumbnail(list, &bitmap, window, &ref, style));
    EXPECT_EQ(30 * 20, CountPixels(bitmap, style.background));
}

TEST_F(Thumbnail, FitOfTheBoundsIntoTheCell) {
    list.AddTail(Line({{0, 0}, {1000, 500}}));
    const RECT window = {0, 0, 200, 100};
    int cw = 100, ch = 60;
    const ViewMapping vm = ComputeThumbnailMapping(list, window, cw, ch);
    EXPECT_DOUBLE_EQ(0.092, vm.zoomNum);  // min(92 / 1000, 54 / 500)
    EXPECT_EQ(0, vm.originX);
    // The drawing is centred in the window: 1000 * 0.092 = 92 wide leaves (200 - 92) / 2 = 54, and
    // 46 high leaves (100 - 46) / 2 = 27. The far corner therefore lands on (92 + 54, 46 + 27) =
    // (146, 73).
    EXPECT_EQ(-54, vm.scrollX);
    EXPECT_EQ(-27, vm.scrollY);
    const CPoint corner = MapDocToClientXY(1000, 500, vm);
    EXPECT_EQ(CPoint(146, 73), corner);
    POINT back{};
    ThumbnailPointToDesign(corner, back, list, window, 100, 60);
    EXPECT_EQ(1000, back.x);
    EXPECT_EQ(500, back.y);
}

TEST_F(Thumbnail, SinglePointHasScaleZeroAndDefaultCell) {
    list.AddTail(Line({{40, 70}}));
    const RECT window = {0, 0, 100, 80};
    int cw = 0, ch = 0;
    const ViewMapping vm = ComputeThumbnailMapping(list, window, cw, ch);
    EXPECT_EQ(70, cw);  // min(100, 80) less 10
    EXPECT_EQ(70, ch);
    EXPECT_EQ(0.0, vm.zoomNum);
    EXPECT_EQ(-50, vm.scrollX);
    EXPECT_EQ(-40, vm.scrollY);
    POINT back{};
    // At scale zero a client point can't be divided back into design units, so the window's centre
    // must come back as the top left of the list's bounds.
    ThumbnailPointToDesign(POINT{50, 40}, back, list, window, 0, 0);
    const RECT u = GetListBounds(list);
    EXPECT_EQ(u.left, back.x);
    EXPECT_EQ(u.top, back.y);
}

TEST_F(Thumbnail, HighlightedObjectTakesTheHighlightPen) {
    list.AddTail(Line({{0, 0}, {1000, 500}}));
    ThumbnailStyle style;
    style.cellWidth = 100;
    style.cellHeight = 60;
    style.colourMode = 0;
    style.highlighted = list.GetHeadPosition();
    style.background = RGB(255, 255, 255);
    style.highlight = RGB(255, 0, 0);
    style.normal = RGB(0, 0, 255);
    ASSERT_EQ(1, RenderObjectListThumbnail(list, &bitmap, RECT{0, 0, 200, 100}, &ref, style));
    EXPECT_GT(CountPixels(bitmap, style.highlight), 0);
    EXPECT_EQ(0, CountPixels(bitmap, style.normal));
    style.highlighted = nullptr;
    // The bitmap is reused, so a red count of zero also proves that the second rendering replaced
    // the first.
    ASSERT_EQ(1, RenderObjectListThumbnail(list, &bitmap, RECT{0, 0, 200, 100}, &ref, style));
    EXPECT_EQ(0, CountPixels(bitmap, style.highlight));
    EXPECT_GT(CountPixels(bitmap, style.normal), 0);
}

// In their own pens, stitches take the thread colours of the design being
// edited, as the frame's drawing context gives them; in the other modes the
// given pens win.
TEST_F(Thumbnail, OwnPensDrawStitchesInTheActiveDesignsThreadColours) {
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    SetActiveDrawingView(view);
    const COLORREF thread = RGB(0, 200, 0);
    doc.m_threadColors[3] = thread;
    const POINT pts[] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    auto* tape = new CTape;
    // The colour index 3 matches the entry set in m_threadColors above. The block is added behind
    // the tape's back, so flags, stitch bounds and object bounds are recalculated by hand, in that
    // order.
    tape->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 4, 3));
    tape->m_stitch.RecalcFlags();
    tape->m_stitch.RecalcBounds();
    tape->UpdateBounds(1);
    list.AddTail(tape);
    ThumbnailStyle style;
    style.cellWidth = 100;
    style.cellHeight = 60;
    style.background = RGB(0, 0, 0);
    style.highlight = RGB(255, 0, 0);
    style.normal = RGB(0, 0, 255);
    struct Row {
        int colourMode;
        bool threadColour;
    } rows[] = {{1, true}, {0, false}, {2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.colourMode);
        style.colourMode = row.colourMode;
        ASSERT_EQ(1, RenderObjectListThumbnail(list, &bitmap, RECT{0, 0, 200, 100}, &ref, style));
        if (row.threadColour) EXPECT_GT(CountPixels(bitmap, thread), 0);
        else EXPECT_EQ(0, CountPixels(bitmap, thread));
    }
    // The active view is cleared before the delete, since the fixture's TearDown runs only after
    // the view is gone.
    SetActiveDrawingView(nullptr);
    delete view;
}

}  // namespace

}  // namespace test_file_view_objectlistview_test
