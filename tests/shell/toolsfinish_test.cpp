// How the tools end in the real main window, driven as a person drives
// them: a column's outline ends on the right button as on Enter, and the
// punching tools' prompt says so; nothing a tool drew while it worked stays
// on the screen once it ends or is cancelled (the window shows what a
// repaint with F6 shows); a picture read in asks for the click that places
// it; at small zooms the needle-point marks leave the thread's colour to be
// seen. With $STITCHORA_UICHECK_DIR set each step leaves its picture there.
#include <cstdlib>
#include <functional>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/curves/bezier.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "shell/mainframe.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"
#include "view/viewplacement.h"
#include "view/viewport.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "toolwalk.h"

namespace test_file_shell_toolsfinish_test {

using namespace ::apptest;

namespace {

class ToolsFinish : public ToolWalk {
protected:
    int CountOfType(int type) {
        int n = 0;
        for (CObject* obj : Objects()) n += GetObjectType(obj) == type ? 1 : 0;
        return n;
    }
    // What the window shows once it has painted what is pending: a bar
    // that gains or loses a row resizes the view, whose new picture is
    // painted in a later pass of the loop.
    QImage Shown() {
        for (int pass = 0; pass < 20; ++pass) {
            QCoreApplication::processEvents();
            if (!view->GetUpdateRect(nullptr)) break;
        }
        return view->ShownImage().copy();
    }
    // The pixels of the window that differ from what a repaint (F6) shows
    // (the cross hair lies over the screen, never in the window's picture).
    int LeftOver(const std::string& name) {
        const QImage shown = Shown();
        Picture("toolsfinish-" + name);
        testsupport::PressKey(Qt::Key_F6);
        const QImage repainted = Shown();
        if (shown.size() != repainted.size()) return shown.width() * shown.height();
        int differ = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != repainted.pixel(x, y) ? 1 : 0;
        return differ;
    }
    // The Bezier command stays greyed; the handler behind it still chooses
    // the tool, whose input is walked here.
    void ChooseBezierTool() {
        view->OnToolCommand(CommandNumber(CommandId::ToolBezier));
        QCoreApplication::processEvents();
    }
};

// Acceptance: a satin's rails are ended with the right button as with
// Enter, and the prompt says so while a rail is drawn and between rails.
TEST_F(ToolsFinish, ColumnOutlineEndsOnTheRightButton) {
    const std::string rail = LoadResString(3872, 0).c_str();   // "输入轮廓线"
    const std::string endLine = LoadResString(61990, 0).c_str();  // "回车或右键结束此线"
    const std::string endStep = LoadResString(61991, 0).c_str();  // "回车或右键结束此步"
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "输入针法", "挨针"}));
    Click(cx - 80, cy - 60);
    Click(cx + 80, cy - 60);
    Move(cx + 90, cy - 50);
    EXPECT_EQ(Pane0().rfind(rail, 0), 0u) << Pane0();
    EXPECT_NE(Pane0().find(endLine), std::string::npos) << Pane0();
    Picture("toolsfinish-column-first-rail");
    Click(cx + 90, cy - 50, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no context menu while the satin is under input";
    Move(cx - 80, cy + 20);
    EXPECT_NE(Pane0().find(endStep), std::string::npos) << "the rail ended: " << Pane0();

    Click(cx - 80, cy + 20);
    Click(cx + 80, cy + 20);
    Click(cx + 90, cy + 30, Qt::RightButton);
    // The steps after the outline (direction, entry and exit) end on the
    // right button too, each as Enter would.
    for (int i = 0; i < 6 && CountOfType(CSatin::kType) == 0; ++i) Click(cx + 90, cy + 30, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(CountOfType(CSatin::kType), 1) << "the right button finished the satin";
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(LeftOver("column-finished"), 0);
}

// The tatami's outline says how it ends; Esc takes the outline away whole.
TEST_F(ToolsFinish, RegionOutlinePromptsAndEscLeavesNoLine) {
    const std::string endLine = LoadResString(61990, 0).c_str();
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "输入针法", "他他米"}));
    Click(cx - 100, cy - 80);
    Click(cx + 100, cy - 80);
    Click(cx + 100, cy + 80);
    Move(cx - 60, cy + 60);
    EXPECT_EQ(Pane0().rfind(LoadResString(3872, 0).c_str(), 0), 0u) << Pane0();
    EXPECT_NE(Pane0().find(endLine), std::string::npos) << Pane0();
    Picture("toolsfinish-region-outline");
    testsupport::PressKey(Qt::Key_Escape);
    testsupport::PressKey(Qt::Key_Escape);
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(LeftOver("region-esc"), 0);
}

// Acceptance: after each way a tool ends, the window shows what a repaint
// shows.
TEST_F(ToolsFinish, NothingATooldrewStaysWhenItEnds) {
    struct Row {
        const char* name;
        std::function<void()> walk;
    };
    const Row rows[] = {
        {"bezier-clicked",
         [&] {
             ChooseBezierTool();
             Click(cx - 150, cy);
             Click(cx - 80, cy - 120);
             Click(cx + 20, cy - 120);
             Click(cx + 100, cy);
             Move(cx + 160, cy + 60);
             testsupport::PressKey(Qt::Key_Return);
             EXPECT_EQ(CountOfType(CTBezier::kTypeCode), 1);
         }},
        {"bezier-right-button",
         [&] {
             ChooseBezierTool();
             Click(cx - 150, cy + 100);
             Click(cx - 80, cy - 20);
             Click(cx + 20, cy - 20);
             Click(cx + 100, cy + 100);
             Click(cx + 130, cy + 40, Qt::RightButton);
         }},
        {"bezier-dragged-then-enter",
         [&] {
             ChooseBezierTool();
             Drag({cx - 120, cy + 40}, {cx + 60, cy - 40});
             Move(cx + 120, cy + 10);
             testsupport::PressKey(Qt::Key_Return);
         }},
        {"bezier-dragged-then-esc",
         [&] {
             ChooseBezierTool();
             Drag({cx - 120, cy - 40}, {cx + 60, cy + 40});
             Move(cx + 120, cy - 10);
             testsupport::PressKey(Qt::Key_Escape);
         }},
        {"zoom-tool",
         [&] {
             ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "缩放工具"}));
             Drag({cx - 100, cy - 70}, {cx + 100, cy + 70});
         }},
        // Dragged to the window's edge the view scrolls under the frame.
        {"zoom-tool-at-the-edge",
         [&] {
             ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "缩放工具"}));
             Drag({cx - 100, cy - 70}, {2 * cx - 1, 2 * cy - 1});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.walk();
        Move(5, 5);
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_EQ(LeftOver(row.name), 0);
    }
}

// Six clicks and the right button on the last of them make one cubic
// segment: the two clicks of the unfinished segment leave no node behind,
// so the curve's nodes, its bounds and a running stitch made from it stay
// where the stroke is, and nothing of the input stays on the screen.
TEST_F(ToolsFinish, BezierEndedOnItsLastClickKeepsWholeSegmentsOnly) {
    const POINT clicks[] = {{cx - 150, cy + 60}, {cx - 100, cy - 80}, {cx - 20, cy - 80}, {cx + 30, cy + 60},
                            {cx + 200, cy + 150}, {cx + 260, cy - 150}};
    ChooseBezierTool();
    for (const POINT& p : clicks) Click(p.x, p.y);
    Click(clicks[5].x, clicks[5].y, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const std::vector<CTBezier*> curves = ObjectsOf<CTBezier>();
    ASSERT_EQ(curves.size(), 1u);
    CTBezier* curve = curves[0];
    ASSERT_EQ(curve->m_nodes.GetCount(), 4);
    const BYTE kinds[] = {kNodeCorner, kNodeCubicControl, kNodeCubicControl, kNodeCorner};
    int i = 0;
    for (POSITION pos = curve->m_nodes.GetHeadPosition(); pos; ++i) {
        const CurveNode& n = curve->m_nodes.GetNext(pos);
        const POINT want = Design(clicks[i].x, clicks[i].y);
        EXPECT_EQ(n.code, kinds[i]) << "node " << i;
        EXPECT_NEAR(n.x, want.x, 1) << "node " << i;
        EXPECT_NEAR(n.y, want.y, 1) << "node " << i;
    }
    // The segment lies in the box of its four points; the unfinished clicks
    // lie far outside it.
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int k = 0; k < 4; ++k) {
        const POINT p = Design(clicks[k].x, clicks[k].y);
        box = {std::min<LONG>(box.left, p.x), std::min<LONG>(box.top, p.y), std::max<LONG>(box.right, p.x),
               std::max<LONG>(box.bottom, p.y)};
    }
    auto inside = [&box](const RECT& r) {
        constexpr int kSlack = 2;
        return r.left >= box.left - kSlack && r.right <= box.right + kSlack && r.top >= box.top - kSlack &&
               r.bottom <= box.bottom + kSlack;
    };
    RECT bounds{};
    ASSERT_TRUE(GetObjectRect(curve, bounds));
    EXPECT_TRUE(inside(bounds)) << bounds.left << "," << bounds.top << " " << bounds.right << "," << bounds.bottom;
    EXPECT_EQ(LeftOver("bezier-ended-on-last-click"), 0);

    view->Selection().ClearSelection(0);
    const ObjectPos pos = doc->FindObjectPos(curve);
    view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
    view->SendMessage(WM_COMMAND, 5015);  // 单针
    const std::vector<CRun*> runs = ObjectsOf<CRun>();
    ASSERT_EQ(runs.size(), 1u);
    const RECT& stitches = runs[0]->m_stitch.GetBounds();
    EXPECT_TRUE(inside(stitches)) << stitches.left << "," << stitches.top << " " << stitches.right << ","
                                  << stitches.bottom;
}

// Acceptance: a picture read in asks for the click that places it, and
// follows the pointer until then.
TEST_F(ToolsFinish, ReadInPictureAsksForTheClickThatPlacesIt) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    const std::string path = (dir / "p.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    const std::string prompt = LoadResString(61992, 0).c_str();  // "单击放置, Esc 取消"
    driver.scripts.push_back([&](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, path.c_str()); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"图象(&I)", "读入(&R)"}));
    ASSERT_TRUE(view->PlacementPart().m_pReadInObject);
    EXPECT_EQ(Pane0().rfind(prompt, 0), 0u) << "asked at once: " << Pane0();
    Move(cx - 20, cy - 20);
    Move(cx, cy);
    EXPECT_EQ(Pane0().rfind(prompt, 0), 0u) << "while it follows the pointer: " << Pane0();
    Picture("toolsfinish-picture-follows");
    Click(cx, cy);
    EXPECT_FALSE(view->PlacementPart().m_pReadInObject);
    EXPECT_EQ(CountOfType(kTypeImage), 1);
    Move(5, 5);
    EXPECT_EQ(LeftOver("picture-placed"), 0);
}

// With 选项 › 图形 "图象对象作底图" ticked (as it is at first), a picture
// read in over a tatami lies under its stitches: where they run, the window
// shows the thread, not the picture, when it is placed, after F6 and after
// the picture is sent to the back.
TEST_F(ToolsFinish, APictureLiesUnderTheStitchesOfTheDesign) {
    ASSERT_EQ(g_graphSettings.bBackgroundImage, 1);
    const QRgb paper = qRgb(40, 220, 60);
    QImage image(2400, 1800, QImage::Format_RGB32);
    image.fill(paper);
    const std::string path = (dir / "under.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));

    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    DrawBox({cx - 60, cy - 50}, {cx + 60, cy + 50});
    ASSERT_EQ(ObjectsOf<CRectangle>().size(), 1u);
    CObject* rectangle = ObjectsOf<CRectangle>()[0];
    view->Selection().ClearSelection(0);
    const ObjectPos pos = doc->FindObjectPos(rectangle);
    view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
    view->SendMessage(WM_COMMAND, 5023);  // 他他米
    ASSERT_EQ(CountOfType(CCeed::kType), 1);

    driver.scripts.push_back([&](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, path.c_str()); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"图象(&I)", "读入(&R)"}));
    Move(cx - 40, cy - 30);
    Click(cx - 40, cy - 30);
    ASSERT_EQ(CountOfType(kTypeImage), 1);
    CObject* placed = nullptr;
    for (CObject* obj : Objects())
        if (GetObjectType(obj) == kTypeImage) placed = obj;
    RECT picture{}, tatami{};
    ASSERT_TRUE(GetObjectRect(placed, picture));
    ASSERT_TRUE(GetObjectRect(ObjectsOf<CCeed>()[0], tatami));
    // Mapped as the window shows them once the placing click has been
    // handled (the property bar may have changed its rows).
    Shown();
    view->Viewport().DesignRectToDevice(picture);
    view->Viewport().DesignRectToDevice(tatami);
    // Where the picture lies over the tatami, in the window, inset a little.
    const CRect shownPicture = NormalizedRect(picture), shownTatami = NormalizedRect(tatami);
    CRect over;
    over.IntersectRect(&shownPicture, &shownTatami);
    ASSERT_GT(over.Width(), 20) << "the picture covers part of the tatami: picture " << shownPicture.left << ","
                                << shownPicture.top << " " << shownPicture.right << "," << shownPicture.bottom
                                << " tatami " << shownTatami.left << "," << shownTatami.top << " "
                                << shownTatami.right << "," << shownTatami.bottom;
    ASSERT_GT(over.Height(), 20);
    const CRect box(over.left + 5, over.top + 5, over.right - 5, over.bottom - 5);
    // The share of that part that shows the picture's colour.
    auto pictureShare = [&] {
        const QImage shown = Shown();
        int same = 0, all = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x, ++all) {
                const QRgb c = shown.pixel(x, y);
                same += std::abs(qRed(c) - qRed(paper)) < 12 && std::abs(qGreen(c) - qGreen(paper)) < 12 &&
                                std::abs(qBlue(c) - qBlue(paper)) < 12
                            ? 1
                            : 0;
            }
        return all ? double(same) / all : 1.0;
    };
    Move(5, 5);
    EXPECT_LT(pictureShare(), 0.9) << "placed";
    Picture("toolsfinish-picture-under");
    testsupport::PressKey(Qt::Key_F6);
    EXPECT_LT(pictureShare(), 0.9) << "after F6";
    view->Selection().ClearSelection(0);
    const ObjectPos at = doc->FindObjectPos(placed);
    view->Selection().SelectObjectAtPosition(at.layer, at.object, 3);
    view->SendMessage(WM_COMMAND, 5004);  // 置后
    testsupport::PressKey(Qt::Key_F6);
    EXPECT_LT(pictureShare(), 0.9) << "sent to the back";
}

// Below 75 % the needle-point marks of a tatami shrink with the zoom and
// leave the thread's colour to be seen; at 100 % they are at full size.
TEST_F(ToolsFinish, NeedlePointMarksLeaveTheThreadColourAtSmallZooms) {
    if (!view->m_display.showStitchPoints) {
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"视图(&V)", "下针"}));
    }
    ASSERT_TRUE(view->m_display.showStitchPoints);
    // 30 %: a zoom at which full-length marks would cover the rows.
    ASSERT_TRUE(view->Viewport().ZoomAtPoint(cx, cy, 0.3 * ZoomToUnitScale(g_dScreenMMPerPixel), 0));
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "输入针法", "他他米"}));
    Click(cx - 100, cy - 80);
    Click(cx + 100, cy - 80);
    Click(cx + 100, cy + 80);
    Click(cx - 100, cy + 80);
    for (int i = 0; i < 6 && view->m_nToolState != 0; ++i) testsupport::PressKey(Qt::Key_Return);
    ASSERT_EQ(Objects().size(), 1u);
    Move(5, 5);
    testsupport::PressKey(Qt::Key_Escape);
    testsupport::PressKey(Qt::Key_F6);
    const QImage shown = Shown();
    Picture("toolsfinish-tatami-marks");
    int marks = 0, others = 0;
    for (int y = cy - 60; y < cy + 60; ++y)
        for (int x = cx - 80; x < cx + 80; ++x) {
            const QRgb p = shown.pixel(x, y);
            const bool mark = qRed(p) == GetRValue(m_StitchPtCol) && qGreen(p) == GetGValue(m_StitchPtCol) &&
                              qBlue(p) == GetBValue(m_StitchPtCol);
            (mark ? marks : others) += 1;
        }
    EXPECT_LT(marks, others) << "marks " << marks << ", other pixels " << others;
}

}  // namespace
}  // namespace test_file_shell_toolsfinish_test
