// The drawing and pick tools in the real main window, driven as a person
// drives them: a rectangle dragged shows its rubber band, which stays when
// the button goes up, and goes into the design with the next click; after a
// click the status bar gives the size of the box;
// a click on the menu bar while the polygon tool waits opens the menu and
// adds no point; a click picks the object it lies nearest to, inside the
// selection frame too; Esc lets go of the selection in any tool. With
// $STITCHORA_UICHECK_DIR set the rubber band leaves its picture there.
#include <cstdlib>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "shell/mainframe.h"
#include "stitchobjects/run.h"
#include "tests/support/uicheck.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "toolwalk.h"

namespace test_file_shell_toolsinframe_test {

using namespace ::apptest;

namespace {

class ToolsInFrame : public ToolWalk {
protected:
    static bool Selected(const CObject* obj) {
        RECT r;
        return GetObjectBoundsAndSelected(obj, r) != 0;
    }
};

TEST_F(ToolsInFrame, DraggedRectangleShowsRubberBandAndEndsOnTheNextClick) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    const POINT a = {cx - 150, cy - 100}, b = {cx + 150, cy + 90};
    // The page with the cross hair away from where the sides will be.
    Move(a.x - 30, a.y - 30);
    const QImage before = view->ShownImage().copy();
    Move(a.x, a.y);
    Press(a.x, a.y);
    Move(cx, cy, Qt::LeftButton);
    Move(b.x, b.y, Qt::LeftButton);
    // Mid-drag the rectangle is on the screen: its top and left sides
    // (away from the cross hair at the mouse) are drawn over the page.
    const QImage during = view->ShownImage().copy();
    const int side = (b.x - a.x) - 20;
    EXPECT_GE(testsupport::ChangedAlong(before, during, QPoint(a.x + 10, a.y), QPoint(b.x - 10, a.y)), side * 9 / 10);
    EXPECT_GE(testsupport::ChangedAlong(before, during, QPoint(a.x, a.y + 10), QPoint(a.x, b.y - 10)), (b.y - a.y - 20) * 9 / 10);
    EXPECT_TRUE(Objects().empty()) << "nothing is in the design while the mouse drags";
    Picture("tools-rectangle-rubber-band");

    Release(b.x, b.y);
    EXPECT_TRUE(Objects().empty()) << "the release puts nothing into the design";
    EXPECT_EQ(CWnd::GetCapture(), view) << "the rubber band still follows the mouse";
    Click(b.x, b.y);
    const auto rectangles = ObjectsOf<CRectangle>();
    ASSERT_EQ(rectangles.size(), 1u) << "the next click puts the rectangle into the design";
    RECT bounds;
    ASSERT_TRUE(GetObjectRect(rectangles[0], bounds));
    const POINT da = Design(a.x, a.y), db = Design(b.x, b.y);
    const int slack = std::abs(Design(1, 0).x - Design(0, 0).x) + 1;  // a pixel
    EXPECT_NEAR(bounds.left, da.x, slack);
    EXPECT_NEAR(bounds.top, da.y, slack);
    EXPECT_NEAR(bounds.right, db.x, slack);
    EXPECT_NEAR(bounds.bottom, db.y, slack);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 1);
    EXPECT_NE(CWnd::GetCapture(), view);
    EXPECT_EQ(view->m_nTool, 8) << "the tool stays for the next rectangle";
}

TEST_F(ToolsInFrame, ClickWaitsAndPromptsWithTheSize) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    Click(cx - 100, cy - 80);
    Move(cx + 50, cy + 40);
    EXPECT_EQ(Pane0().rfind("尺寸", 0), 0u) << Pane0();
    EXPECT_TRUE(Objects().empty());
    Click(cx + 100, cy + 60);
    EXPECT_EQ(ObjectsOf<CRectangle>().size(), 1u) << "the second click finishes it";
}

// Acceptance: the polygon tool waits for its second point; a click on the
// menu bar opens the menu and puts no point into the polygon.
TEST_F(ToolsInFrame, MenuBarClickWhilePolygonWaitsOpensMenu) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "多边形"}));
    ASSERT_EQ(view->m_nTool, 10);
    const POINT a = {cx - 120, cy - 90};
    Click(a.x, a.y);
    Move(cx, cy);
    ASSERT_EQ(CWnd::GetCapture(), view) << "the tool holds the mouse";

    auto* window = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->menuBar();
    QAction* drawMenu = nullptr;
    for (QAction* action : bar->actions())
        if (action->text() == QString::fromUtf8("画图(&D)")) drawMenu = action;
    ASSERT_NE(drawMenu, nullptr);
    const QPoint onMenu = bar->mapToGlobal(bar->actionGeometry(drawMenu).center());
    testsupport::MouseOnScreen(QEvent::MouseMove, onMenu);
    testsupport::MouseOnScreen(QEvent::MouseButtonPress, onMenu);
    QCoreApplication::processEvents();

    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << "the menu opens";
    EXPECT_EQ(popup, drawMenu->menu());
    EXPECT_TRUE(Objects().empty()) << "the click is no point of the polygon";
    EXPECT_NE(CWnd::GetCapture(), view) << "the tool let go of the mouse";
    testsupport::MouseOnScreen(QEvent::MouseButtonRelease, onMenu);
    popup->close();
    QCoreApplication::processEvents();

    // Back over the page the polygon is still waiting for its second point.
    Move(cx + 20, cy + 20);
    EXPECT_EQ(CWnd::GetCapture(), view) << "the tool takes the mouse back";
    Move(cx + 100, cy + 80);
    Click(cx + 100, cy + 80);
    const auto polygons = ObjectsOf<CPolygon>();
    ASSERT_EQ(polygons.size(), 1u);
    RECT bounds;
    ASSERT_TRUE(GetObjectRect(polygons[0], bounds));
    const POINT da = Design(a.x, a.y);
    const int slack = 2 * (std::abs(Design(1, 0).x - Design(0, 0).x) + 1);
    EXPECT_GE(bounds.left, da.x - slack) << "it spans from the first click";
    EXPECT_GE(bounds.top, da.y - slack);
    EXPECT_LE(bounds.bottom, Design(cx + 100, cy + 80).y + slack) << "not up to the menu bar";
}

// The drawing menu's Bezier, spline, ellipse-by-box, spiral and letter
// items and their toolbar buttons are greyed: choosing them leaves the
// tool as it was, beside the rectangle that is offered.
TEST_F(ToolsInFrame, TheFiveNeverOfferedDrawingToolsStayGreyed) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    ASSERT_EQ(view->m_nTool, 8);
    for (const char* item : {"Bezier曲线", "样条", "椭圆", "螺旋形", "字母"}) {
        EXPECT_FALSE(ChooseFromMenuBar(frame, {"画图(&D)", item})) << item;
        EXPECT_EQ(view->m_nTool, 8) << item;
    }
    frame->OnIdleUpdateCmdUI();
    for (UINT id : {32850u, 32857u, 32844u, 32846u, 32848u, 32843u}) {
        bool shown = false;
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
            CToolBarEx& bar = frame->GetToolBar(i);
            const int index = bar.CommandToIndex(id);
            if (index < 0) continue;
            shown = true;
            const bool greyed = (bar.GetButtonStyle(index) & TBBS_DISABLED) != 0;
            EXPECT_EQ(greyed, id != 32843u) << id;
        }
        EXPECT_TRUE(shown) << id << " has a toolbar button";
    }
}

// A polyline drawn first whose rectangle covers the bottom side of a
// rectangle drawn after it: a click on that side picks the rectangle.
TEST_F(ToolsInFrame, BottomSideClickPicksRectangleNotPolyline) {
    const POINT a = {cx - 120, cy - 100}, b = {cx + 120, cy + 40};
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "折线"}));
    Click(a.x - 40, b.y + 8);
    Click(b.x + 40, b.y - 30);
    testsupport::PressKey(Qt::Key_Return);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    DrawBox(a, b);
    ASSERT_EQ(ObjectsOf<CPolyLine>().size(), 1u);
    ASSERT_EQ(ObjectsOf<CRectangle>().size(), 1u);
    CObject* polyline = ObjectsOf<CPolyLine>()[0];
    CObject* rectangle = ObjectsOf<CRectangle>()[0];

    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    for (int x : {cx - 60, cx, cx + 60}) {
        SCOPED_TRACE("x " + std::to_string(x - cx));
        testsupport::PressKey(Qt::Key_Escape);
        Click(x, b.y);
        EXPECT_TRUE(Selected(rectangle));
        EXPECT_FALSE(Selected(polyline));
    }
    // The polyline is still picked where it runs.
    testsupport::PressKey(Qt::Key_Escape);
    Click(b.x + 40, b.y - 30);
    EXPECT_TRUE(Selected(polyline));
    EXPECT_FALSE(Selected(rectangle));
}

TEST_F(ToolsInFrame, ClickInsideFramePicksOtherObjectOrToggles) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    DrawBox({cx - 150, cy - 120}, {cx + 150, cy + 120});
    DrawBox({cx - 40, cy - 30}, {cx + 40, cy + 30});
    const auto rectangles = ObjectsOf<CRectangle>();
    ASSERT_EQ(rectangles.size(), 2u);
    CObject* large = rectangles[0];
    CObject* small = rectangles[1];
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    Click(cx - 150, cy);
    ASSERT_TRUE(Selected(large));
    ASSERT_EQ(view->Selection().m_nFrameMode, 0);

    Click(cx - 40, cy);
    EXPECT_TRUE(Selected(small)) << "the other object inside the frame is picked";
    EXPECT_FALSE(Selected(large));
    EXPECT_EQ(view->Selection().m_nFrameMode, 0);

    // A click on the selected object itself toggles its handles.
    Click(cx - 40, cy);
    EXPECT_TRUE(Selected(small));
    EXPECT_EQ(view->Selection().m_nFrameMode, 1) << "rotate and skew handles";
    Click(cx + 40, cy);
    EXPECT_TRUE(Selected(small));
    EXPECT_EQ(view->Selection().m_nFrameMode, 0) << "scale handles again";
}

TEST_F(ToolsInFrame, EscClearsTheSelectionInEveryTool) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    DrawBox({cx - 100, cy - 80}, {cx + 100, cy + 80});
    CObject* rectangle = ObjectsOf<CRectangle>().at(0);
    struct Row {
        const char* tool;
        int id;
    };
    const Row rows[] = {{"选取对象", 1}, {"矩形", 8}, {"缩放工具", 38}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
        Click(cx - 100, cy);
        ASSERT_TRUE(Selected(rectangle));
        ASSERT_EQ(view->m_nSelCount, 1);
        if (row.id == 8) {
            ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", row.tool}));
        } else if (row.id == 38) {
            ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", row.tool}));
        }
        ASSERT_EQ(view->m_nTool, row.id);
        testsupport::PressKey(Qt::Key_Escape);
        EXPECT_FALSE(Selected(rectangle));
        EXPECT_EQ(view->m_nSelCount, 0);
    }
    EXPECT_EQ(ObjectsOf<CRectangle>().size(), 1u) << "Esc deletes nothing";
}

// The menu bar's 花版 › 针法转化 is filled from the selection when it opens,
// as the object's context menu is: nothing selected leaves it empty, a
// rectangle offers exactly the stitch types a rectangle can become, and one
// of them turns the rectangle into that stitch object.
TEST_F(ToolsInFrame, MenuBarConversionsFollowTheSelection) {
    auto conversions = [&]() -> QStringList {
        auto* window = qobject_cast<QMainWindow*>(frame->Widget());
        QMenu* punch = nullptr;
        for (QAction* a : window->menuBar()->actions())
            if (a->text() == QString::fromUtf8("花版(&P)")) punch = a->menu();
        if (!punch) return {"(no 花版 menu)"};
        Q_EMIT punch->aboutToShow();
        QMenu* sub = nullptr;
        for (QAction* a : punch->actions())
            if (a->text() == QString::fromUtf8("针法转化")) sub = a->menu();
        if (!sub) return {"(no 针法转化 popup)"};
        Q_EMIT sub->aboutToShow();
        QStringList shown;
        for (QAction* a : sub->actions())
            shown << (a->isSeparator() ? QString("-") : a->isEnabled() ? a->text() : "(greyed) " + a->text());
        Q_EMIT sub->aboutToHide();
        Q_EMIT punch->aboutToHide();
        frame->OnMenuSelect(0, 0xFFFF, nullptr);
        return shown;
    };

    EXPECT_EQ(conversions(), QStringList{}) << "nothing selected";
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    DrawBox({cx - 100, cy - 80}, {cx + 100, cy + 80});
    CObject* rectangle = ObjectsOf<CRectangle>().at(0);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    Click(cx - 100, cy);
    ASSERT_TRUE(Selected(rectangle));
    const QStringList rectangleTypes = {QString::fromUtf8("单针(&R)"), "-", QString::fromUtf8("他他米(&D)"), "-",
                                        QString::fromUtf8("挨针包边(&G)")};
    EXPECT_EQ(conversions(), rectangleTypes) << "a rectangle selected";
    EXPECT_EQ(conversions(), rectangleTypes) << "opened again after closing";
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "针法转化", "单针(&R)"}));
    EXPECT_EQ(ObjectsOf<CRectangle>().size(), 0u);
    EXPECT_EQ(ObjectsOf<CRun>().size(), 1u) << "the rectangle became a run";
}

}  // namespace
}  // namespace test_file_shell_toolsinframe_test
