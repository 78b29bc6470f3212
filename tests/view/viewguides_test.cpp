// The view's guide-line hit test, the page-frame and guide-line double
// click, the layer commands, the rulers and the grid and guide-line sheets,
// offscreen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "view/viewguides.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "platform/base/profile.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/winmsg.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"
#include "view/grid.h"
#include "view/gridsheets.h"
#include "view/rulerbar.h"

// Qt last: its keyword macros would clash with member names above.
#include <QImage>

namespace test_file_view_viewguides_test {

using namespace testsupport;

namespace {

// Runs the guide, ruler and sheet code against real windows. The view fixture puts a RecordingView
// on a fresh document, zooms it and borrows the document's guide-line layer, so hits, layer moves
// and sheets act on the same lists the view reads. Double clicks are judged by the commands the
// view receives, rulers by paint counts and picture comparisons. A sheet test queues its dialog
// script before DoModal, because that call returns only once the script has clicked a closing
// button.
constexpr int kClientW = 400;
constexpr int kClientH = 300;

// A view that notes the commands sent to it.
class RecordingView : public CDrawingView {
public:
    // The number is noted before any filtering, so the two swallowed commands still show up in the
    // list while their sheets never open. Everything else runs its real handler.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        // The page-setup and guide-line sheets are their own tests' business.
        if (LOWORD(wParam) == CommandNumber(CommandId::LayoutPageSetup) || LOWORD(wParam) == CommandNumber(CommandId::LayoutGuideLineSettings)) return TRUE;
        return CDrawingView::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

class ViewGuidesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheets remember their page in the profile: a file of the test's own.
        m_profile = (std::filesystem::temp_directory_path() / "viewguides_test.ini").string();
        // A file left by a run that broke off would bring back its remembered page, so it goes
        // before the path is set.
        std::remove(m_profile.c_str());
        SetProfilePath(m_profile.c_str());
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new RecordingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        // The zoom comes before the scroll sizes are refreshed. Every later conversion between
        // pixels and design units goes through this viewport.
        ASSERT_NE(doc.SetZoom(0.1, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        guides = doc.FindGuideLineLayer(nullptr);
        ASSERT_NE(guides, nullptr);
    }
    void TearDown() override {
        frame->DestroyWindow();
        // The profile path outlives the fixture, so it is let go before the file behind it is
        // deleted.
        SetProfilePath("");
        std::remove(m_profile.c_str());
    }
    std::string m_profile;

    // The layer takes the line into its list; the returned pointer serves for identity checks.
    // Callers pass 0 for the coordinate that does not place the line: x for a horizontal one, y
    // for a vertical one.
    CGuideLine* AddLine(int kind, double x, double y) {
        auto* line = new CGuideLine(kind, x, y, 0.0);
        guides->AddObject(line);
        return line;
    }
    // The page rectangle is converted in place and then normalized, since the conversion may swap
    // edges and the tests count on left being less than right and top less than bottom.
    CRect PageOnScreen() {
        RECT page;
        doc.GetPageRect(page);
        view->Viewport().DesignRectToDevice(page);
        return NormalizedRect(page);
    }
    // The design y of a window row.
    double DesignY(int wy) {
        POINT p = {0, wy};
        view->Viewport().DeviceToDesign(p);
        return p.y;
    }

    // As a member the document lives on until after TearDown has destroyed the windows that show
    // it.
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    RecordingView* view = nullptr;
    CLayer* guides = nullptr;
};

}  // namespace

TEST_F(ViewGuidesTest, GuideLinesAreHitOnlyInAnOpenLayerAndInListOrder) {
    CGuideLine* line = nullptr;
    int code = -1;
    const CPoint at(200, 150);
    EXPECT_EQ(CViewGuides(*view).HitTestGuideLines(at, line, code), -1) << "empty layer";
    CGuideLine* first = AddLine(CGuideLine::kHorizontal, 0, DesignY(150));
    // One pixel row below the first line, so the last checks also settle which of two close
    // neighbours is answered: the one added first.
    AddLine(CGuideLine::kHorizontal, 0, DesignY(151));
    struct Row {
        const char* name;
        BYTE visible, editable;
    };
    // Each row turns off just one flag, which shows that visible and editable are both needed.
    for (const Row& r : {Row{"hidden", 0, 1}, Row{"locked", 1, 0}}) {
        guides->m_flags[CLayer::kVisible] = r.visible;
        guides->m_flags[CLayer::kEditable] = r.editable;
        // Stale values go in on purpose: a miss has to reset them to null and 0, not merely leave
        // them alone.
        line = first;
        code = 5;
        EXPECT_EQ(CViewGuides(*view).HitTestGuideLines(at, line, code), -1) << r.name;
        EXPECT_EQ(line, nullptr) << r.name;
        EXPECT_EQ(code, 0) << r.name;
    }
    guides->m_flags[CLayer::kVisible] = guides->m_flags[CLayer::kEditable] = 1;
    EXPECT_EQ(CViewGuides(*view).HitTestGuideLines(at, line, code), CGuideLine::kPartMiddle);
    EXPECT_EQ(line, first);
    EXPECT_EQ(code, CGuideLine::kCursorMiddle);
}

TEST_F(ViewGuidesTest, DoubleClickOnThePageOutlineOrAGuideLineSendsItsCommand) {
    const CRect page = PageOnScreen();
    // With more than 40 pixels of width the centre column is at least 20 pixels from either side,
    // so the points on it cannot be taken for a hit on the side outlines.
    ASSERT_GT(page.Width(), 40);
    const int midY = page.CenterPoint().y;
    AddLine(CGuideLine::kHorizontal, 0, DesignY(midY));
    struct Row {
        const char* name;
        CPoint at;
        int result;
        std::vector<UINT> sent;
    };
    const Row rows[] = {
        {"3 px left of the outline", CPoint(page.left - 3, page.top + 10), 1, {CommandNumber(CommandId::LayoutPageSetup)}},
        {"3 px inside the outline", CPoint(page.left + 3, page.top + 10), 1, {CommandNumber(CommandId::LayoutPageSetup)}},
        {"on the guide line", CPoint(page.CenterPoint().x, midY), 1, {CommandNumber(CommandId::LayoutGuideLineSettings)}},
        {"elsewhere", CPoint(page.CenterPoint().x, page.top + 20), 0, {}},
    };
    for (const Row& r : rows) {
        // The list only grows, so without this the last row would find the earlier commands
        // instead of none.
        view->commands.clear();
        EXPECT_EQ(CViewGuides(*view).PageOrGuideDoubleClick(r.at), r.result) << r.name;
        EXPECT_EQ(view->commands, r.sent) << r.name;
    }
}

TEST_F(ViewGuidesTest, LayerCommandsSkipTheGridAndGuideLineLayers) {
    // grid, guide lines, desktop, first layer; then a grid-named layer and
    // one more user layer.
    constexpr int firstUser = 2;  // the desktop layer
    // Nothing but its name marks this layer as a grid. It lands at index 4 and "L2" at index 5.
    doc.m_layers.AddTail(new CLayer(CString("栅格层")));
    doc.m_layers.AddTail(new CLayer(CString("L2")));
    ASSERT_EQ(doc.SetCurrentLayerByIndex(3), 1);
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LayoutNextLayer));
    EXPECT_EQ(doc.GetCurrentLayerIndex(), 5) << "the grid-named layer is skipped";
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LayoutNextLayer));
    EXPECT_EQ(doc.GetCurrentLayerIndex(), 5) << "nothing past the last layer";
    // Going back from 5 passes over 4 as well, so the skip works in both directions.
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LayoutPreviousLayer));
    EXPECT_EQ(doc.GetCurrentLayerIndex(), 3);
    ASSERT_EQ(CViewGuides(*view).SetActiveLayer(firstUser, 0), 1);
    // From index 2 only the guide lines at 1 and the grid at 0 are left, both skipped, so the
    // current layer stays.
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LayoutPreviousLayer));
    EXPECT_EQ(doc.GetCurrentLayerIndex(), firstUser) << "the built-in layers before it are skipped";

    // A running tool state and a held mouse capture each block the call on their own; the capture
    // is tried with the state back at 0. A refused call returns 0 and leaves the current layer as
    // it was.
    view->m_nToolState = 10001;
    EXPECT_EQ(view->SelectLastLayerIfIdle(), 0);
    view->m_nToolState = 0;
    view->SetCapture();
    EXPECT_EQ(view->SelectLastLayerIfIdle(), 0);
    ReleaseCapture();
    EXPECT_EQ(doc.GetCurrentLayerIndex(), firstUser);
    EXPECT_EQ(view->SelectLastLayerIfIdle(), 1);
    EXPECT_EQ(doc.GetCurrentLayerIndex(), 5);
}

// ---------------------------------------------------------------- rulers

namespace {
// A vertical and a horizontal bar in one frame. The destructor's body runs before the members are
// destroyed, so the frame window closes while both bar objects still exist.
struct Rulers {
    CFrameWnd* frame = new CFrameWnd;
    CRulerBar vertical;
    CRulerBar horizontal;
    Rulers() {
        frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        for (CRulerBar* r : {&vertical, &horizontal}) {
            // Create takes no parent, so the bar has to know its frame and its direction before it
            // is called.
            r->SetOwnerFrame(frame);
            r->SetVertical(r == &vertical);
            r->SetScale(1.0);
        }
    }
    ~Rulers() { frame->DestroyWindow(); }
    // The horizontal ruler made, shown and painted.
    CRulerBar& ShownHorizontal() {
        EXPECT_TRUE(horizontal.Create());
        // Create leaves the bar hidden. It is shown and painted at once, so that paint counts and
        // pictures taken later do not include this first paint.
        frame->ShowControlBar(&horizontal, TRUE, FALSE);
        horizontal.UpdateWindow();
        return horizontal;
    }
};
}  // namespace

TEST(RulerBar, CreatedHiddenWithItsIdAndSide) {
    Rulers rulers;
    ASSERT_TRUE(rulers.vertical.Create());
    ASSERT_TRUE(rulers.horizontal.Create());
    for (CRulerBar* r : {&rulers.vertical, &rulers.horizontal}) {
        EXPECT_EQ(r->GetDlgCtrlID(), static_cast<int>(CRulerBar::kControlId));
        EXPECT_FALSE(r->IsWindowVisible());
    }
    EXPECT_TRUE(rulers.vertical.GetBarStyle() & CBRS_ALIGN_LEFT);
    EXPECT_TRUE(rulers.horizontal.GetBarStyle() & CBRS_ALIGN_TOP);
}

TEST(RulerBar, SettersRepaintOnlyOnChange) {
    Rulers rulers;
    CRulerBar& bar = rulers.ShownHorizontal();

    // A negative position is held at 0.
    bar.SetScrollPos(-5, 1);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    bar.SetUnit(kUnitInch);
    // The unit length is in millimetres: 25.4 for an inch, 10 for a centimetre.
    EXPECT_DOUBLE_EQ(bar.GetUnitLength(), 25.4);
    EXPECT_EQ(bar.GetUnit(), kUnitInch);
    bar.SetUnit(kUnitCM);
    EXPECT_DOUBLE_EQ(bar.GetUnitLength(), 10.0);
    EXPECT_EQ(bar.GetUnit(), kUnitCM);

    struct Row {
        const char* name;
        std::function<void()> set;
        int paints;
    };
    // The order matters: each "same" row repeats the value set just above it, and "new unit" is a
    // change because the unit was left at centimetres.
    const Row rows[] = {
        {"new zoom", [&] { bar.SetZoom(2.0); }, 1},
        {"same zoom", [&] { bar.SetZoom(2.0); }, 0},
        {"new origin", [&] { bar.SetOriginX(30); }, 1},
        {"same origin", [&] { bar.SetOriginX(30); }, 0},
        {"new unit", [&] { bar.SetUnit(kUnitMM); }, 1},
        {"same unit", [&] { bar.SetUnit(kUnitMM); }, 0},
        {"new scroll position", [&] { bar.SetScrollPos(40, 0); }, 1},
        {"same scroll position", [&] { bar.SetScrollPos(40, 0); }, 0},
    };
    for (const Row& r : rows) {
        const int before = bar.m_nPaints;
        r.set();
        // Forces a pending repaint to run now, so the counter moves by 1 if the setter invalidated
        // the bar and by 0 if it did not.
        bar.UpdateWindow();
        EXPECT_EQ(bar.m_nPaints - before, r.paints) << r.name;
    }
    rulers.vertical.SetOriginY(5);
    EXPECT_EQ(rulers.vertical.GetScrollPos(), 0);
}

TEST(RulerBar, TrackingMarkIsErasedBeforeItMoves) {
    Rulers rulers;
    CRulerBar& bar = rulers.ShownHorizontal();
    // A deep copy, so that drawing the mark later cannot alter the picture kept for comparison.
    const QImage bare = bar.ShownImage().copy();
    bar.TrackMouse(50, 7);
    const QImage marked = bar.ShownImage().copy();
    EXPECT_NE(marked, bare);
    // A mark that was simply inverted again would vanish on the second call; the picture must keep
    // it.
    bar.TrackMouse(50, 7);
    EXPECT_EQ(bar.ShownImage(), marked) << "the same point twice leaves one mark";
    bar.TrackMouse(80, 7);
    bar.TrackMouse(50, 7);
    EXPECT_EQ(bar.ShownImage(), marked) << "no trace of the mark at 80";
}

// ---------------------------------------------------------------- sheets

TEST_F(ViewGuidesTest, RulerGridSheetHandsBackItsValuesAndAGridCopy) {
    CGrid* grid = doc.FindGridLayer()->GetGridObject();
    DialogDriver driver;
    DriverScope scope(&driver);
    CRulerGridSheet sheet(view, kUnitMM, kUnitInch, 5.5, -3.25, grid);
    // The script holds the sheet by reference and runs inside DoModal. The snap box sits on the
    // first page, the OK button on the sheet itself.
    driver.scripts.push_back([&](CWnd*) {
        Click(sheet.GetPage(0)->GetDlgItem(1006));  // snap to the grid
        Click(sheet.GetDlgItem(IDOK));
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_nUnitH, kUnitMM);
    EXPECT_EQ(sheet.m_nUnitV, kUnitInch);
    EXPECT_DOUBLE_EQ(sheet.m_dOriginX, 5.5);
    EXPECT_DOUBLE_EQ(sheet.m_dOriginY, -3.25);
    ASSERT_NE(sheet.m_pGrid, nullptr);
    // The sheet edits a grid of its own: snap goes to 1 there and stays 0 in the document, and a
    // unit set after closing does not reach the document either.
    EXPECT_NE(sheet.m_pGrid.get(), grid);
    EXPECT_EQ(sheet.m_pGrid->m_bSnap, 1);
    EXPECT_EQ(grid->m_bSnap, 0) << "the document's grid is untouched";
    sheet.m_pGrid->SetUnits(kUnitM, kUnitM);
    EXPECT_NE(grid->m_nUnitH, kUnitM);
}

TEST_F(ViewGuidesTest, GuideLineSheetAppliesEachChangeAsAnUndoStep) {
    CGuideLine* kept = AddLine(CGuideLine::kHorizontal, 0, 1000);
    AddLine(CGuideLine::kVertical, 2000, 0);
    struct Row {
        const char* name;
        int button;
        int steps;
        std::vector<double> positions;  // y of horizontal, x of vertical lines, in list order
    };
    // Cancel runs first because both rows share one document, and it must leave 1000 and 2000 in
    // place for OK. Under OK the typed 12.5 becomes 1250, the vertical line at 2000 goes, and the
    // add and the delete make two undo steps.
    const Row rows[] = {{"Cancel", IDCANCEL, 0, {1000, 2000}}, {"OK", IDOK, 2, {1000, 1250}}};
    for (const Row& r : rows) {
        DialogDriver driver;
        DriverScope scope(&driver);
        // The undo list carries over from row to row, so only the growth is compared.
        const int stepsBefore = static_cast<int>(view->Editing().m_undoList.GetCount());
        CGuidLineSheet sheet(view, guides, 0);
        driver.scripts.push_back([&](CWnd*) {
            CPropertyPage* page = sheet.GetPage(0);
            Click(page->GetDlgItem(1002));  // horizontal
            TypeInto(page->GetDlgItem(1005), "0");
            TypeInto(page->GetDlgItem(1006), "12.5");
            TypeInto(page->GetDlgItem(1007), "0");
            Click(page->GetDlgItem(1008));  // add
            // Item 1 is still the vertical line, as the new line is added behind it.
            ClickListItem(page->GetDlgItem(1001), 1);
            Click(page->GetDlgItem(1010));  // delete the vertical line
            Click(sheet.GetDlgItem(r.button));
        });
        sheet.DoModal();
        EXPECT_EQ(static_cast<int>(view->Editing().m_undoList.GetCount()) - stepsBefore, r.steps) << r.name;
        std::vector<double> positions;
        for (POSITION pos = guides->m_objects.GetHeadPosition(); pos;) {
            const auto* line = static_cast<const CGuideLine*>(guides->m_objects.GetNext(pos));
            positions.push_back(line->m_nKind == CGuideLine::kVertical ? line->m_x : line->m_y);
        }
        EXPECT_EQ(positions, r.positions) << r.name;
        // Compares pointers: an untouched line stays the same object at the head of the list, not
        // an equal replacement.
        EXPECT_EQ(guides->m_objects.GetHead(), kept) << r.name;
    }
}

}  // namespace test_file_view_viewguides_test
