// Every change of the design shows at the next paint: after each kind of
// change made through the view's own commands the window is painted as the
// change left it to be painted (only what it invalidated), and compared pixel
// by pixel with a fresh paint of the whole window. An untouched object far
// away is never in the area a change of another object invalidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "geometry/matrix.h"
#include "document/layer.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "stitch/needlepoint.h"
#include "stitchobjects/fillobjects.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_changepaint_test {

using guidetest::Outline;

constexpr UINT kCopy = 57634, kPaste = 57637, kPasteMode2 = 1181;
constexpr UINT kTatami = 5023;
constexpr UINT kGenerate = 33073;

CPolygon* Square(int x, int y, int size) {
    return Outline<CPolygon>({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, true, 0);
}

class ChangePaintTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        oldDriver = stitchora::win::SetTestDriver(&driver);
        OpenFrame();
        g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
        CViewModifyCommands::s_bUseDefaultPasteMode = 1;
        // The display colours a user starts with, and their pens.
        ResetColorDefaults(0);
        RecreateDisplayPens(static_cast<COLORREF>(doc.m_header.m_window.color));
        for (int i = 0; i < 16; ++i) doc.m_threadColors[i] = RGB(40 * (i % 6), 90 + 10 * (i % 8), 200 - 12 * i);
    }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        CloseFrame();
        stitchora::win::SetTestDriver(oldDriver);
    }
    QImage FreshPaint() {
        view->Invalidate(FALSE);
        view->UpdateWindow();
        return view->ShownImage().copy();
    }
    CRect WindowRect(const CObject* obj) {
        RECT r{};
        GetObjectRect(obj, r);
        view->Viewport().DesignRectToDevice(r);
        return NormalizedRect(r);
    }
    // Makes the change on a freshly painted window, paints what the change
    // invalidated and compares the window with a paint of the whole.
    // Confined: the change repaints no more than the objects it touched.
    void Check(const char* name, const std::function<void()>& change, bool confined = true) {
        FreshPaint();
        const int current = view->m_cursor.GetCurrent(), total = view->m_cursor.GetTotal();
        change();
        CRect pending;
        view->GetUpdateRect(&pending);
        // A move of the stitch cursor changes the look of the stitches all
        // over the design (marked, greyed after it): that repaints the whole.
        const bool cursorMoved = view->m_cursor.GetCurrent() != current || view->m_cursor.GetTotal() != total;
        if (far && confined && !cursorMoved) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(&pending, WindowRect(far)))
                << name << ": the untouched object's area is repainted too";
        }
        view->UpdateWindow();
        const QImage shown = view->ShownImage().copy();
        const QImage fresh = FreshPaint();
        ASSERT_EQ(shown.size(), fresh.size());
        int differing = 0;
        CRect where;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                    if (!differing++) where = CRect(x, y, x + 1, y + 1);
                    where.UnionRect(&where, CRect(x, y, x + 1, y + 1));
                }
        EXPECT_EQ(differing, 0) << name << ": stale pixels in " << where.left << "," << where.top << " - "
                                << where.right << "," << where.bottom;
    }
    void Select(CObject* obj) {
        view->Selection().ClearSelection(1);
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    }
    CObject* Last() const { return layer->m_objects.IsEmpty() ? nullptr : layer->m_objects.GetTail(); }
    int Count() const { return static_cast<int>(layer->m_objects.GetCount()); }

    ScopedWorkBuffer workBuffer{size_t{1} << 22};
    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CObject* far = nullptr;
};

TEST_F(ChangePaintTest, EveryKindOfChangeShowsAtTheNextPaint) {
    // A design of 100 x 70 mm: the square to change, and a line far to the
    // right that no change touches.
    CObject* square = Add(Square(0, 0, 3000));
    const POINT line[] = {{9000, 0}, {10000, 6000}};
    far = Add(new CPolyLine(line, 2));
    doc.RecalcExtent(nullptr, 1, 1);
    view->Viewport().OnZoomAllObjects();
    const int savedMode = g_embroiderySysParams.nPasteTypeDfltT;

    Check("insertion by a drawing tool", [&] {
        CObject* slot = Square(0, 4000, 2000);
        ASSERT_TRUE(view->CreateHelpers().InsertNewObject(slot, 1));
    });
    CObject* inserted = Last();
    Check("selection", [&] { Select(square); });
    Check("conversion to tatami", [&] { Command(kTatami); });
    auto* tatami = dynamic_cast<CCeed*>(doc.GetObjectAtIndices(0, 0));
    ASSERT_NE(tatami, nullptr);
    ASSERT_GT(tatami->m_stitch.CountPointsOfKind(kPointStitch, 0), 0);
    Check("undo of the conversion", [&] { Command(ID_EDIT_UNDO); });
    EXPECT_EQ(doc.GetObjectAtIndices(0, 0), square);
    Check("redo of the conversion", [&] { Command(ID_EDIT_REDO); });
    tatami = dynamic_cast<CCeed*>(doc.GetObjectAtIndices(0, 0));
    ASSERT_NE(tatami, nullptr);
    Select(tatami);
    Check("parameter change", [&] {
        std::unique_ptr<CObject> before(CloneObject(tatami));
        tatami->m_params.angle += 0.7;
        tatami->m_params.density *= 3;
        view->Editing().ApplyToSelection(before.get(), 1);
    });
    // Regeneration puts the stitch cursor anew on its mark in the stitches,
    // which repaints the whole window.
    Check("regeneration", [&] { Command(kGenerate); }, false);
    Check("undo of the parameter change", [&] { Command(ID_EDIT_UNDO); });
    Check("undo of the regeneration", [&] { Command(ID_EDIT_UNDO); });
    Check("redo of both", [&] {
        Command(ID_EDIT_REDO);
        Command(ID_EDIT_REDO);
    });
    Select(inserted);
    Check("deletion", [&] { view->SendMessage(WM_KEYDOWN, VK_DELETE, 0); });
    EXPECT_EQ(Count(), 2);
    Check("undo of the deletion", [&] { Command(ID_EDIT_UNDO); });
    EXPECT_EQ(Count(), 3);
    Check("redo of the deletion", [&] { Command(ID_EDIT_REDO); });
    Check("undo of the deletion again", [&] { Command(ID_EDIT_UNDO); });
    Select(inserted);
    g_embroiderySysParams.nPasteTypeDfltT = 2;
    Command(kCopy);
    Check("paste", [&] { Command(kPaste); });
    g_embroiderySysParams.nPasteTypeDfltT = savedMode;
    EXPECT_EQ(Count(), 4);
    Check("undo of the paste", [&] { Command(ID_EDIT_UNDO); });
    Check("undo back to before the insertion", [&] {
        for (int i = 0; i < 10 && Count() > 2; ++i) Command(ID_EDIT_UNDO);
    });
    EXPECT_EQ(Count(), 2);
    Check("redo of the insertion", [&] { Command(ID_EDIT_REDO); });
    // A layer's change repaints the layer, whose objects include the far one.
    far = nullptr;
    Check("layer colour", [&] { doc.SetLayerColourByIndex(0, RGB(200, 0, 0)); });
    Check("layer hidden", [&] { doc.ToggleLayerFlagsByIndex(0, kLayerChangeVisible); });
    Check("layer shown", [&] { doc.ToggleLayerFlagsByIndex(0, kLayerChangeVisible); });
}


// With the link lines shown, the line from one sewn object's last stitch to
// the next one's first runs outside both: a paste, a deletion and their
// undo and redo repaint the lines they moved along with the objects.
TEST_F(ChangePaintTest, LinkLinesFollowPasteUndoAndRedoAtTheNextPaint) {
    const auto tatami = [&](int x, int y) {
        auto* obj = new CCeed;
        guidetest::WithGuides(*obj, {{Outline({{x, y}, {x + 2000, y}, {x + 2000, y + 2000}, {x, y + 2000}}, true), kRoleOutline}});
        obj->GenerateStitches();
        obj->RecalcBounds(1);
        return Add(obj);
    };
    tatami(0, 0);
    CObject* middle = tatami(6000, 5000);
    tatami(0, 9000);
    doc.RecalcExtent(nullptr, 1, 1);
    if (!view->m_display.showLinkLines) Command(32872);
    ASSERT_TRUE(view->m_display.showLinkLines);
    view->Viewport().OnZoomAllObjects();
    const int savedMode = g_embroiderySysParams.nPasteTypeDfltT;
    Select(middle);
    g_embroiderySysParams.nPasteTypeDfltT = 2;
    Command(kCopy);
    Check("paste", [&] { Command(kPaste); });
    g_embroiderySysParams.nPasteTypeDfltT = savedMode;
    ASSERT_EQ(Count(), 4);
    Check("undo of the paste", [&] { Command(ID_EDIT_UNDO); });
    Check("redo of the paste", [&] { Command(ID_EDIT_REDO); });
    Select(middle);
    Check("deletion", [&] { view->SendMessage(WM_KEYDOWN, VK_DELETE, 0); });
    EXPECT_EQ(Count(), 3);
    Check("undo of the deletion", [&] { Command(ID_EDIT_UNDO); });
    Check("redo of the deletion", [&] { Command(ID_EDIT_REDO); });
}

// The view's current object alone (the shape tool's, nothing selected) moved,
// scaled, turned or mirrored from the property bar shows at the next paint.
TEST_F(ChangePaintTest, ABarTransformOfTheCurrentObjectAloneShowsAtTheNextPaint) {
    CObject* square = Add(Square(0, 0, 3000));
    const POINT line[] = {{9000, 0}, {10000, 6000}};
    far = Add(new CPolyLine(line, 2));
    doc.RecalcExtent(nullptr, 1, 1);
    view->Viewport().OnZoomAllObjects();
    view->Selection().ClearSelection(1);
    view->Selection().SetCurrentObject(square, 0);
    ASSERT_EQ(view->m_nSelCount, 0);
    ASSERT_EQ(doc.GetObjectAtPos(view->m_curObject), square);
    struct Row {
        const char* name;
        int kind;
        double dx, dy, sx, sy, angle;
    };
    const Row rows[] = {
        {"move", 0, 1500, 800, 1, 1, 0},
        {"scale", 1, 0, 0, 0.5, 0.75, 0},
        {"rotation", 2, 0, 0, 1, 1, 0.4},
        {"mirror left-right", 3, 0, 0, 1, 1, 0},
    };
    for (const Row& r : rows) {
        Check(r.name, [&] {
            TransformRequest request;
            TransformRequest::Init(request);
            request.kind = r.kind;
            request.offsetX = r.dx;
            request.offsetY = r.dy;
            request.scaleX = r.sx;
            request.scaleY = r.sy;
            request.values[0] = r.angle;
            request.values[1] = 1500;
            request.values[2] = 1500;
            ASSERT_EQ(view->Editing().TransformSelection(request), 1);
        });
    }
}

// The copies of the selection, side by side with it (Alt and an arrow) or
// turned (a Ctrl click of the rotate mode), are in the area the window
// repaints next, whether or not the repeat display is on.
TEST_F(ChangePaintTest, CopiesOfTheSelectionAreInTheAreaRepaintedNext) {
    CObject* square = Add(new CRectangle(0, 0, 3000, 3000));
    const POINT line[] = {{9000, 0}, {10000, 6000}};
    far = Add(new CPolyLine(line, 2));
    doc.RecalcExtent(nullptr, 1, 1);
    view->Viewport().OnZoomAllObjects();
    ASSERT_EQ(view->m_display.repeatDisplay, 0);
    const double kept = g_dArrowCopyDeltax;
    g_dArrowCopyDeltax = 20.0;
    struct Row {
        const char* name;
        std::function<void()> copy;
    };
    const Row rows[] = {
        {"copy to the right", [&] { Command(33008); }},
        {"turned copy", [&] {
             AffineMatrix m;
             MatrixRotateAbout(m, 0.5, 2000, 1500);
             view->Editing().CopySelectionTransformed(m);
         }},
    };
    Select(square);
    int objects = Count();
    // Each copy goes right behind the object it copies: the square, then
    // the first copy.
    int at = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FreshPaint();
        r.copy();
        ASSERT_EQ(Count(), ++objects);
        ASSERT_EQ(view->m_nSelCount, 1);
        CObject* made = doc.GetObjectAtIndices(0, ++at);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made, far);
        // What of it lies in the window.
        CRect client, shown;
        view->GetClientRect(&client);
        const CRect whole = WindowRect(made);
        shown.IntersectRect(&whole, &client);
        CRect pending;
        view->GetUpdateRect(&pending);
        CRect both;
        both.UnionRect(&pending, &shown);
        EXPECT_FALSE(shown.IsRectEmpty());
        EXPECT_EQ(both, pending) << "the copy at " << shown.left << "," << shown.top << " - " << shown.right << ","
                                 << shown.bottom << " is left out of " << pending.left << "," << pending.top << " - "
                                 << pending.right << "," << pending.bottom;
        view->UpdateWindow();
    }
    g_dArrowCopyDeltax = kept;
}

// Each closed shape kind, small to very large, converted to tatami with the
// object menu's command: the stitches are there and the next paint shows
// them without a repaint of the whole window.
// A thread colour given to the selection (a click in the colour bar) shows
// on the selected objects at the next paint, outlines and stitches alike.
TEST_F(ChangePaintTest, AThreadColourGivenToTheSelectionShowsAtTheNextPaint) {
    CObject* square = Add(Square(0, 0, 3000));
    auto* tatami = new CCeed;
    guidetest::WithGuides(*tatami, {{Outline({{5000, 0}, {8000, 0}, {8000, 3000}, {5000, 3000}}, true), kRoleOutline}});
    tatami->GenerateStitches();
    tatami->RecalcBounds(1);
    Add(tatami);
    const POINT line[] = {{12000, 0}, {13000, 6000}};
    far = Add(new CPolyLine(line, 2));
    doc.RecalcExtent(nullptr, 1, 1);
    view->Viewport().OnZoomAllObjects();
    Select(square);
    Check("colour of a selected outline", [&] { doc.ApplyColourToSelection(5); });
    Select(tatami);
    Check("colour of a selected stitch object", [&] { doc.ApplyColourToSelection(7); }, false);
}

TEST_F(ChangePaintTest, EveryClosedShapeConvertedToTatamiShowsItsStitchesAtOnce) {
    const auto pentagon = [](int size) -> CObject* {
        std::vector<POINT> corners;
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * 3.14159265358979 * i / 5 - 3.14159265358979 / 2;
            corners.push_back({static_cast<int>(size / 2 * (1 + std::cos(a))), static_cast<int>(size / 2 * (1 + std::sin(a)))});
        }
        auto* p = Outline<CPolygon>({corners[0], corners[1], corners[2], corners[3], corners[4]}, true, 0);
        return p;
    };
    struct Row {
        const char* name;
        std::function<CObject*()> make;
    };
    const Row rows[] = {
        {"rectangle 6 x 4 cm", [] { return new CRectangle(0, 0, 6000, 4000); }},
        {"rectangle 24 x 18 cm", [] { return new CRectangle(0, 0, 24000, 18000); }},
        {"rectangle 1 x 1 cm", [] { return new CRectangle(0, 0, 1000, 1000); }},
        {"pentagon 5 cm", [&] { return pentagon(5000); }},
        {"pentagon 116 cm", [&] { return pentagon(116000); }},
        {"square polygon 3 cm", [] { return Square(0, 0, 3000); }},
        {"circle 2 cm", [] { return new CCircle(1000, 1000, 1000); }},
        {"circle 40 cm", [] { return new CCircle(20000, 20000, 20000); }},
        {"ellipse 8 x 3 cm",
         [] {
             auto* e = new CEllipse;
             e->SetBoundingRect(0, 0, 8000, 3000, FALSE);
             return e;
         }},
        {"ellipse 60 x 20 cm",
         [] {
             auto* e = new CEllipse;
             e->SetBoundingRect(0, 0, 60000, 20000, FALSE);
             return e;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->Selection().ClearSelection(0);
        view->Editing().m_undoList.RemoveAndDeleteAll();
        view->Editing().m_nUndoDone = 0;
        CObject* shape = Add(r.make());
        doc.RecalcExtent(nullptr, 1, 1);
        view->Viewport().OnZoomAllObjects();
        Select(shape);
        const QImage outline = FreshPaint();
        Check(r.name, [&] { Command(kTatami); });
        auto* tatami = dynamic_cast<CCeed*>(Last());
        ASSERT_NE(tatami, nullptr) << r.name << " became tatami";
        EXPECT_GT(tatami->m_stitch.CountPointsOfKind(kPointStitch, 0), 20) << r.name;
        // The stitches cover the shape's inside.
        const CRect area = WindowRect(tatami);
        const QImage shown = view->ShownImage();
        int changed = 0;
        for (int y = std::max<int>(0, area.top); y < std::min<int>(area.bottom, shown.height()); ++y)
            for (int x = std::max<int>(0, area.left); x < std::min<int>(area.right, shown.width()); ++x)
                changed += shown.pixel(x, y) != outline.pixel(x, y);
        EXPECT_GT(changed, area.Width() * area.Height() / 10) << r.name << ": the stitches are painted";
    }
}

}  // namespace test_file_view_changepaint_test
