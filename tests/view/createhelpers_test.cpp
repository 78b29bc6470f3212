// The drawing tools' creation helpers: a new object into the design as one
// undo step with the current thread colour, and the 45-degree reduction of a
// drag offset.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/docview.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

namespace test_file_view_createhelpers_test {

namespace {

// Entry 3 is the one the tests make current; its value differs from the other entries, so a wrong
// index shows up in the colour.
const COLORREF kColours[5] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(40, 50, 60), RGB(5, 0, 0)};

// Stands in for the callback behind g_pfnActiveThreadColors. It reports the count through its
// argument and returns a namespace-level array, so the pointer stays valid after the call.
const COLORREF* FiveColours(int& count) {
    count = 5;
    return kColours;
}

// Gives each test an empty current layer in a document with a view, and a known thread palette.
// Palette callback and colour index are globals, so they are saved and restored around each test.
class CreateHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // Saved before the callback is replaced below, as TearDown writes both values back.
        savedIndex = g_nCurrentColorIndex;
        savedColours = g_pfnActiveThreadColors;
        g_pfnActiveThreadColors = &FiveColours;
    }
    void TearDown() override {
        frame->DestroyWindow();
        g_nCurrentColorIndex = savedIndex;
        g_pfnActiveThreadColors = savedColours;
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // The starting colour RGB(9, 9, 9) is not in kColours, so a test can tell a recoloured line
    // from one that kept its own colour.
    static CPolyLine* Polyline(POINT a, POINT b) {
        const POINT nodes[] = {a, b};
        auto* line = new CPolyLine(nodes, 2);
        line->m_style.colour = RGB(9, 9, 9);
        return line;
    }

    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
    int savedIndex = -1;
    const COLORREF* (*savedColours)(int&) = nullptr;
};

TEST_F(CreateHelpersTest, NewObjectTakesTheCurrentColourAsOneStep) {
    g_nCurrentColorIndex = 3;
    CPolyLine* line = Polyline({0, 0}, {500, 300});
    // InsertNewObject clears the pointer it is given, so the test passes slot and keeps line to
    // inspect the object afterwards.
    CObject* slot = line;
    EXPECT_EQ(view->CreateHelpers().InsertNewObject(slot, 1), 1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_EQ(line->m_style.colour, RGB(40, 50, 60));
    // The palette index is stored along with the colour, so both have to match entry 3.
    EXPECT_EQ(line->m_style.paletteIndex, 3);
    ASSERT_EQ(Steps(), 1);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1000);
    EXPECT_EQ(std::string(step->m_strName), "创建");

    // Without a current colour the object keeps its own.
    g_nCurrentColorIndex = -1;
    CPolyLine* second = Polyline({0, 0}, {50, 0});
    slot = second;
    EXPECT_EQ(view->CreateHelpers().InsertNewObject(slot, 1), 1);
    EXPECT_EQ(second->m_style.colour, RGB(9, 9, 9));
}

TEST_F(CreateHelpersTest, EmptyCheckRefusesOnlyADot) {
    struct Row {
        POINT a, b;
        int checkEmpty;
        int inserted;
    };
    // An object counts as empty only when its width and height are both zero. A line of 0 x 40 has
    // no width, yet it must go in.
    const Row rows[] = {
        {{100, 100}, {100, 100}, 1, 0},  // a single click
        {{100, 100}, {100, 140}, 1, 1},  // vertical line 0 x 40
        {{100, 100}, {150, 100}, 1, 1},  // horizontal line
        {{100, 100}, {100, 100}, 0, 1},  // no check asked
    };
    for (const Row& r : rows) {
        // The rows share one layer and one undo list, so the test compares differences: a refused
        // row adds 0 to both, an inserted one adds 1.
        const int steps = Steps();
        const auto count = layer->m_objects.GetCount();
        CObject* slot = Polyline(r.a, r.b);
        EXPECT_EQ(view->CreateHelpers().InsertNewObject(slot, r.checkEmpty), r.inserted) << r.b.x << "," << r.b.y;
        // The slot is cleared on refusal too, so the caller has nothing left to insert or delete.
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(Steps() - steps, r.inserted);
        EXPECT_EQ(layer->m_objects.GetCount() - count, r.inserted);
    }
    // A null object is refused with 0, the same result as for a dot.
    CObject* none = nullptr;
    EXPECT_EQ(view->CreateHelpers().InsertNewObject(none, 1), 0);
}

TEST_F(CreateHelpersTest, OutlinePreviewMovesClonesOfTheSelection) {
    // With no preview started, deleting is harmless and gives 0, and drawing below reports -1.
    EXPECT_EQ(view->CreateHelpers().DeleteTemporaryObjects(), 0);
    DrawContext ctx;
    EXPECT_EQ(view->CreateHelpers().DrawOutlinePreview(ctx), -1);
    CPolyLine* a = Polyline({0, 0}, {100, 50});
    CPolyLine* b = Polyline({200, 0}, {300, 80});
    layer->AddObject(a);
    layer->AddObject(b);
    // The rectangle encloses both lines, which span 0 to 300 across and 0 to 80 down, so both
    // become sources of the preview.
    view->Selection().SelectInRect(RECT{-1000, -1000, 1000, 1000}, 0);
    view->CreateHelpers().BeginOutlinePreview(0);
    ASSERT_EQ(view->ToolChoice().m_outlineSources.GetSize(), 2);
    view->CreateHelpers().MoveOutlinePreview(10, 0);
    ASSERT_EQ(view->ToolChoice().m_outlinePreview.GetSize(), 2);
    RECT moved;
    ASSERT_TRUE(GetObjectRect(view->ToolChoice().m_outlinePreview.GetAt(0), moved));
    // The first line spans 0 to 100, so a move by 10 puts its clone at 10 to 110.
    EXPECT_EQ(moved.left, 10);
    EXPECT_EQ(moved.right, 110);
    RECT original;
    ASSERT_TRUE(GetObjectRect(a, original));
    EXPECT_EQ(original.left, 0) << "the design's objects stay";
    // The offset is measured from the sources and not from the last move: after (10, 0), a move by
    // (0, 5) gives left 0 and top 5, where adding up would give left 10.
    view->CreateHelpers().MoveOutlinePreview(0, 5);
    ASSERT_TRUE(GetObjectRect(view->ToolChoice().m_outlinePreview.GetAt(0), moved));
    EXPECT_EQ(moved.left, 0) << "each move starts from the sources";
    EXPECT_EQ(moved.top, 5);
    // The result is 0 here as well, although clones existed, so the array size is what shows that
    // they are gone.
    EXPECT_EQ(view->CreateHelpers().DeleteTemporaryObjects(), 0);
    EXPECT_EQ(view->ToolChoice().m_outlinePreview.GetSize(), 0);
}

// The border between an axis and the diagonal lies at 22.5 degrees, a ratio of about 0.414: (100,
// 41) becomes (100, 0), but (100, 42) becomes (100, 100). On the diagonal dx is kept and dy takes
// its size with its own sign, so (-7, 9) becomes (-7, 7) and (10, 20) becomes (10, 10).
TEST(SnapOffset, ReducesToTheNearest45Degrees) {
    struct Row {
        int dx, dy;
        POINT expected;
    };
    const Row rows[] = {
        {30, 5, {30, 0}},     {-7, 9, {-7, 7}},       {3, 40, {0, 40}},   {-20, -19, {-20, -20}},
        {100, 41, {100, 0}},  {100, 42, {100, 100}},  {0, 0, {0, 0}},     {-100, 5, {-100, 0}},
        {5, -100, {0, -100}}, {10, 30, {0, 30}},      {10, 20, {10, 10}}, {10, -10, {10, -10}},
    };
    CDrawingView view;
    for (const Row& r : rows) {
        // Start and end are passed as absolute points but the result is an offset: from (1000,
        // 2000) to (1030, 2005) it is (30, 0), not (1030, 2000).
        const POINT p = view.CreateHelpers().SnapOffsetTo45Degrees(1000, 2000, 1000 + r.dx, 2000 + r.dy);
        EXPECT_EQ(p.x, r.expected.x) << r.dx << "," << r.dy;
        EXPECT_EQ(p.y, r.expected.y) << r.dx << "," << r.dy;
    }
}

}  // namespace

}  // namespace test_file_view_createhelpers_test
