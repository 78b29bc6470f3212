// The view as a person walks it in the real main window: a rectangle drawn
// with the box tool (its rubber band on the screen mid-drag), converted to
// tatami from the object menu, undone and redone, looked at closely at
// 153 %, panned with the middle button, saved, closed and opened again. After
// every step the window shows what a full repaint (F6) would show, without
// F6; the status panes follow the design. Each step leaves its picture in
// the pictures folder (build/debug/uicheck, or $STITCHORA_UICHECK_DIR).
#include <unistd.h>

#include <string>
#include <vector>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/rectangle.h"
#include "shell/hystatusbar.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/uicheck.h"
#include "ui/bars/colorbar.h"
#include "platform/win/controls/imagelist.h"
#include "ui/threads/colorsortdlg.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

#include <QImage>

namespace test_file_shell_viewwalk_test {

using namespace ::apptest;

namespace {

constexpr UINT kRedrawAll = 32869;  // 视图 > 重画 (F6)

template <class T>
T* FindObject(CDrawingDoc& doc) {
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;)
            if (auto* found = dynamic_cast<T*>(objects.GetNext(p))) return found;
    }
    return nullptr;
}

class ViewWalkTest : public WalkInTestFolder {
protected:
    void Start(CStitchoraApp& app, CDrawingView*& view, CDrawingDoc*& doc) {
        StartAtDesktopSize(app, view, doc);
        // The window at the size it keeps, so that a zoom chosen in the
        // walk is one for the view that shows it.
        ShowMainWindowAtDesktopSize(frame->Widget());
    }
    void Picture(const char* name) {
        QCoreApplication::processEvents();
        QDir().mkpath(testsupport::UiCheckFolder());
        frame->Widget()->grab().save(testsupport::UiCheckFolder() + "/viewwalk-" + name + ".png");
    }
    void Press(CDrawingView* view, QEvent::Type type, POINT p, Qt::MouseButton button = Qt::LeftButton) {
        testsupport::MouseAt(view, type, QPoint(p.x, p.y), button);
    }
    void Click(CDrawingView* view, POINT p, Qt::MouseButton button = Qt::LeftButton) {
        Press(view, QEvent::MouseMove, p, Qt::NoButton);
        Press(view, QEvent::MouseButtonPress, p, button);
        Press(view, QEvent::MouseButtonRelease, p, button);
    }
    // What the window shows once the events are handled, against a full
    // repaint: the number of differing pixels inside the area (window
    // pixels), or in the whole window when the area is empty.
    int StaleAfterRepaint(CDrawingView* view, CRect area = CRect()) {
        QCoreApplication::processEvents();
        view->UpdateWindow();
        const QImage shown = view->ShownImage().copy();
        view->SendMessage(WM_COMMAND, kRedrawAll);
        view->UpdateWindow();
        const QImage fresh = view->ShownImage().copy();
        if (area.IsRectEmpty()) area = CRect(0, 0, shown.width(), shown.height());
        int n = 0;
        for (int y = std::max<int>(0, area.top); y < std::min<int>(area.bottom, shown.height()); ++y)
            for (int x = std::max<int>(0, area.left); x < std::min<int>(area.right, shown.width()); ++x)
                n += shown.pixel(x, y) != fresh.pixel(x, y);
        return n;
    }
    CRect WindowRect(CDrawingView* view, const CObject* obj) {
        RECT r{};
        GetObjectRect(obj, r);
        view->Viewport().DesignRectToDevice(r);
        CRect w = NormalizedRect(r);
        w.InflateRect(2, 2);
        return w;
    }
    // Pixels inside the area other than the white of the page: stitches,
    // outlines, the grid's dots and the cross hair.
    static int Painted(const QImage& image, const CRect& area) {
        int n = 0;
        for (int y = std::max<int>(0, area.top); y < std::min<int>(area.bottom, image.height()); ++y)
            for (int x = std::max<int>(0, area.left); x < std::min<int>(area.right, image.width()); ++x)
                n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
    std::string StitchPane() const { return frame->GetStatusBar().m_strStitch.c_str(); }

};

TEST_F(ViewWalkTest, DrawConvertUndoRedoZoomSaveCloseAndReopen) {
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(app, view, doc));
    view->SetFocus();
    CRect client;
    view->GetClientRect(&client);
    const int cx = client.Width() / 2, cy = client.Height() / 2;

    // 画图 > 矩形, and a drag across the box: mid-drag its rubber band is
    // on the screen; after the release the click there puts the rectangle
    // into the design.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    const POINT from{cx - 120, cy - 90}, to{cx + 40, cy + 40};
    // The page with the cross hair away from where the sides will be.
    Press(view, QEvent::MouseMove, {from.x - 30, from.y - 30}, Qt::NoButton);
    QCoreApplication::processEvents();
    const QImage beforeDrag = view->ShownImage().copy();
    Press(view, QEvent::MouseMove, from, Qt::NoButton);
    Press(view, QEvent::MouseButtonPress, from);
    Press(view, QEvent::MouseMove, {cx - 40, cy - 20});
    Press(view, QEvent::MouseMove, to);
    QCoreApplication::processEvents();
    const QImage midDrag = view->ShownImage().copy();
    // Its top and left sides, away from the cross hair at the mouse.
    EXPECT_GE(testsupport::ChangedAlong(beforeDrag, midDrag, QPoint(from.x + 10, from.y), QPoint(to.x - 10, from.y)), (to.x - from.x - 20) * 9 / 10)
        << "the rubber band's top side shows mid-drag";
    EXPECT_GE(testsupport::ChangedAlong(beforeDrag, midDrag, QPoint(from.x, from.y + 10), QPoint(from.x, to.y - 10)), (to.y - from.y - 20) * 9 / 10)
        << "the rubber band's left side shows mid-drag";
    EXPECT_EQ(FindObject<CRectangle>(*doc), nullptr) << "nothing is in the design while the mouse drags";
    Picture("0-rubber-band");
    Press(view, QEvent::MouseButtonRelease, to);
    EXPECT_EQ(FindObject<CRectangle>(*doc), nullptr) << "the release alone puts nothing into the design";
    Press(view, QEvent::MouseButtonPress, to);
    Press(view, QEvent::MouseButtonRelease, to);
    CRectangle* rectangle = FindObject<CRectangle>(*doc);
    ASSERT_NE(rectangle, nullptr) << "the click put the rectangle into the design";
    EXPECT_EQ(StaleAfterRepaint(view), 0) << "the rectangle shows as drawn";
    Picture("1-rectangle");

    // The object menu of the rectangle (pick tool, right click on its
    // edge) turns it into tatami: its stitches show at once.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    menus.wanted = "他他米";
    const CRect drawn = WindowRect(view, rectangle);
    const POINT edge{drawn.left + 2, drawn.CenterPoint().y};
    Click(view, edge);
    EXPECT_EQ(view->m_nSelCount, 1) << "a click on its edge selects the rectangle";
    Click(view, edge, Qt::RightButton);
    menus.wanted.clear();
    // The chosen item reaches the frame as a posted command.
    QCoreApplication::processEvents();
    auto* tatami = FindObject<CCeed>(*doc);
    ASSERT_NE(tatami, nullptr) << "the rectangle became tatami";
    EXPECT_EQ(FindObject<CRectangle>(*doc), nullptr);
    const int stitches = tatami->m_stitch.CountPointsOfKind(kPointStitch, 0);
    EXPECT_GT(stitches, 100);
    // Inside the outline: where only the stitches paint much.
    CRect tatamiArea = WindowRect(view, tatami);
    tatamiArea.DeflateRect(8, 8);
    QCoreApplication::processEvents();
    view->UpdateWindow();
    const QImage tatamiImage = view->ShownImage().copy();
    EXPECT_EQ(StaleAfterRepaint(view), 0) << "the stitches show without F6";
    EXPECT_GT(Painted(tatamiImage, tatamiArea), tatamiArea.Width() * tatamiArea.Height() / 2) << "stitches fill it";
    Picture("2-tatami");

    // Undo gives the rectangle back on the screen; redo the stitches.
    testsupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    rectangle = FindObject<CRectangle>(*doc);
    ASSERT_NE(rectangle, nullptr) << "undo gave the rectangle back";
    EXPECT_EQ(FindObject<CCeed>(*doc), nullptr);
    EXPECT_EQ(StaleAfterRepaint(view), 0) << "the rectangle shows again without F6";
    view->UpdateWindow();
    EXPECT_LT(Painted(view->ShownImage(), tatamiArea), tatamiArea.Width() * tatamiArea.Height() / 5)
        << "the stitches left the screen";
    Picture("3-undone");
    testsupport::PressKey(Qt::Key_Y, Qt::ControlModifier);
    tatami = FindObject<CCeed>(*doc);
    ASSERT_NE(tatami, nullptr) << "redo made it tatami again";
    EXPECT_EQ(StaleAfterRepaint(view), 0) << "the stitches show again without F6";
    Picture("4-redone");

    // 153 % about the object's centre: its stitches are drawn.
    const CRect shownAt = WindowRect(view, tatami);
    ASSERT_TRUE(view->Viewport().ZoomAtPoint(shownAt.CenterPoint().x, shownAt.CenterPoint().y,
                                  1.53 * ZoomToUnitScale(g_dScreenMMPerPixel), 0));
    EXPECT_EQ(StaleAfterRepaint(view), 0);
    view->UpdateWindow();
    CRect zoomedArea = WindowRect(view, tatami);
    zoomedArea.IntersectRect(&zoomedArea, &client);
    EXPECT_GT(Painted(view->ShownImage(), zoomedArea), zoomedArea.Width() * zoomedArea.Height() / 20)
        << "the stitches show at 153 %";
    Picture("5-zoom-153");

    // A drag with the middle button pans: the paper follows the hand, the
    // tool stays, and the stitches are drawn where they came to.
    {
        const int tool = view->m_nTool;
        const CPoint start = view->GetScrollPosition();
        const POINT grab{cx + 60, cy + 40}, drop{cx - 20, cy - 10};
        POINT grabbed = grab;
        view->Viewport().DeviceToDesign(grabbed);
        Press(view, QEvent::MouseMove, grab, Qt::NoButton);
        Press(view, QEvent::MouseButtonPress, grab, Qt::MiddleButton);
        for (int i = 1; i <= 8; ++i)
            Press(view, QEvent::MouseMove, {grab.x + (drop.x - grab.x) * i / 8, grab.y + (drop.y - grab.y) * i / 8},
                  Qt::MiddleButton);
        Press(view, QEvent::MouseButtonRelease, drop, Qt::MiddleButton);
        EXPECT_EQ(view->GetScrollPosition(), CPoint(start.x + grab.x - drop.x, start.y + grab.y - drop.y))
            << "the view scrolled by the drag";
        POINT under = drop;
        view->Viewport().DeviceToDesign(under);
        const double pixel = 10.0 / doc->m_dZoom + 1.0;
        EXPECT_NEAR(under.x, grabbed.x, pixel) << "the paper follows the hand";
        EXPECT_NEAR(under.y, grabbed.y, pixel);
        EXPECT_EQ(view->m_nTool, tool) << "the pan leaves the tool as it was";
        EXPECT_NE(CWnd::GetCapture(), view) << "the pan gives the mouse back";
        EXPECT_EQ(StaleAfterRepaint(view), 0) << "the panned view shows what a full repaint shows";
        view->UpdateWindow();
        CRect pannedArea = WindowRect(view, tatami);
        pannedArea.IntersectRect(&pannedArea, &client);
        EXPECT_GT(Painted(view->ShownImage(), pannedArea), pannedArea.Width() * pannedArea.Height() / 20)
            << "the stitches show where the pan brought them";
        Picture("6-panned");
    }

    // Saved, closed: the panes of the design are cleared with its window.
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "walk.hvd", 1); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
    ASSERT_TRUE(std::filesystem::exists(dir / "walk.hvd"));
    const int savedAt = view->m_cursor.GetCurrent();
    ASSERT_GE(savedAt, 1);
    EXPECT_NE(StitchPane(), "") << "the stitch pane shows the cursor";
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "关闭"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->GetActiveDrawingView(), nullptr);
    EXPECT_EQ(StitchPane(), "") << "no design, no stitch count";
    EXPECT_EQ(std::string(frame->GetStatusBar().m_strObject.c_str()), "");
    EXPECT_EQ(std::string(frame->GetStatusBar().m_strObjectDetail.c_str()), "");
    EXPECT_EQ(std::string(frame->GetStatusBar().m_strDocument.c_str()), "");
    Picture("7-closed");

    // Opened again: the cursor stands on the first stitch of the design and
    // the keys walk it at once.
    menus.scripts.push_back([](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, "walk.hvd", 1); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
    view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    doc = view->GetDrawingDoc();
    const int total = view->m_cursor.GetTotal();
    EXPECT_EQ(total, stitches);
    // The cursor comes back on the stitch it stood on when the design was
    // saved, counted in the design as read.
    EXPECT_EQ(view->m_cursor.GetCurrent(), savedAt);
    EXPECT_EQ(StitchPane().rfind(std::to_string(savedAt) + "/" + std::to_string(total), 0), 0u) << StitchPane();
    Picture("8-reopened");
    view->SetFocus();
    testsupport::PressKey(Qt::Key_End);
    EXPECT_EQ(view->m_cursor.GetCurrent(), total) << "End goes to the last stitch";
    testsupport::PressKey(Qt::Key_Home);
    EXPECT_EQ(view->m_cursor.GetCurrent(), 1) << "Home goes to the first stitch";
    EXPECT_EQ(StitchPane().rfind("1/" + std::to_string(total), 0), 0u) << StitchPane();
    testsupport::PressKey(Qt::Key_Minus);
    EXPECT_EQ(view->m_cursor.GetCurrent(), 101) << "- goes 100 stitches towards the end";
    EXPECT_EQ(StitchPane().rfind("101/" + std::to_string(total), 0), 0u) << StitchPane();

    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}


// A new design with objects in its first three colours shows three distinct
// colours in the window, in the simulated display (F5) and on the colour bar.
TEST_F(ViewWalkTest, ANewDesignShowsItsFirstThreeThreadColours) {
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(app, view, doc));
    // The default thread table: green, blue, red first.
    const COLORREF expected[3] = {RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(doc->m_threadColors[k], expected[k]) << "colour " << k + 1;

    // Three squares side by side, each turned into tatami and given its
    // colour.
    CLayer* layer = doc->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    std::vector<CObject*> objects;
    for (int k = 0; k < 3; ++k) {
        const int x = k * 4000;
        auto* square = new CRectangle(x, 0, x + 3000, 3000);
        layer->AddObject(square);
        doc->RecalcExtent(nullptr, 1, 1);
        view->Selection().ClearSelection(1);
        const ObjectPos pos = doc->FindObjectPos(square);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
        view->SendMessage(WM_COMMAND, 5023);  // 他他米
        CObject* tatami = layer->m_objects.GetTail();
        ASSERT_NE(dynamic_cast<CCeed*>(tatami), nullptr);
        // The first colour is the one it has already.
        view->Editing().SetStitchObjectColour(doc->FindObjectPos(tatami), k, 1, 1);
        objects.push_back(tatami);
    }
    view->Selection().ClearSelection(1);
    view->Viewport().OnZoomAllObjects();
    const auto shown = [&] {
        QCoreApplication::processEvents();
        view->UpdateWindow();
        return view->ShownImage().copy();
    };
    // Pixels of the object's area whose strongest channel is the colour's.
    const auto ofColour = [&](const QImage& image, CObject* obj, int k) {
        const CRect area = WindowRect(view, obj);
        int n = 0;
        for (int y = std::max<int>(0, area.top); y < std::min<int>(area.bottom, image.height()); ++y)
            for (int x = std::max<int>(0, area.left); x < std::min<int>(area.right, image.width()); ++x) {
                const QRgb c = image.pixel(x, y);
                const int channel[3] = {qGreen(c), qBlue(c), qRed(c)};
                const int own = channel[k], other1 = channel[(k + 1) % 3], other2 = channel[(k + 2) % 3];
                n += own > other1 + 60 && own > other2 + 60;
            }
        return n;
    };
    // The needle points are marked in the marker colour, which at this
    // density covers the rows: 视图 > 下针 turns the marks off.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"视图(&V)", "下针"}));
    const QImage plain = shown();
    for (int k = 0; k < 3; ++k) {
        const CRect area = WindowRect(view, objects[k]);
        EXPECT_GT(ofColour(plain, objects[k], k), area.Width() * area.Height() / 10) << "colour " << k + 1 << " in the view";
    }
    Picture("colours-view");
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"视图(&V)", "模拟显示"}));
    const QImage simulated = shown();
    for (int k = 0; k < 3; ++k) {
        const CRect area = WindowRect(view, objects[k]);
        EXPECT_GT(ofColour(simulated, objects[k], k), area.Width() * area.Height() / 10) << "colour " << k + 1 << " in F5";
    }
    Picture("colours-simulated");

    // The colour bar shows the three colours.
    CColorBar& bar = frame->GetColorBar();
    ASSERT_NE(bar.Widget(), nullptr);
    const QImage cells = bar.Widget()->grab().toImage();
    for (int k = 0; k < 3; ++k) {
        int found = 0;
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x)
                found += cells.pixel(x, y) == QColor(GetRValue(expected[k]), GetGValue(expected[k]), GetBValue(expected[k])).rgb();
        EXPECT_GT(found, 20) << "colour " << k + 1 << " on the colour bar";
    }
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

}  // namespace

// A rectangle drawn and turned into tatami, a circle drawn beside it: 版面 >
// 按颜色排序 shows each colour block as a thumbnail of its objects in their
// own colours, the stitches of the tatami as much as the circle's outline.
TEST_F(ViewWalkTest, ColourSortShowsTheStitchesOfATatamiInItsThumbnail) {
    CStitchoraApp app(0x0804);
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(app, view, doc));
    view->SetFocus();
    CRect client;
    view->GetClientRect(&client);
    const int cx = client.Width() / 2, cy = client.Height() / 2;
    // A box-drawn shape: dragged, then finished by a click where the drag let go.
    const auto drawBox = [&](POINT from, POINT to) {
        Press(view, QEvent::MouseMove, from, Qt::NoButton);
        Press(view, QEvent::MouseButtonPress, from);
        Press(view, QEvent::MouseMove, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Press(view, QEvent::MouseMove, to);
        Press(view, QEvent::MouseButtonRelease, to);
        Press(view, QEvent::MouseButtonPress, to);
        Press(view, QEvent::MouseButtonRelease, to);
    };
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
    drawBox({cx - 200, cy - 80}, {cx - 40, cy + 60});
    CRectangle* rectangle = FindObject<CRectangle>(*doc);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    const CRect drawn = WindowRect(view, rectangle);
    const POINT edge{drawn.left + 2, drawn.CenterPoint().y};
    Click(view, edge);
    menus.wanted = "他他米";
    Click(view, edge, Qt::RightButton);
    menus.wanted.clear();
    QCoreApplication::processEvents();
    ASSERT_NE(FindObject<CCeed>(*doc), nullptr) << "the rectangle became tatami";
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "圆"}));
    // The window is narrower now that the bars show the tatami: the circle
    // goes where it still shows, for the click that finishes it must land
    // inside.
    view->GetClientRect(&client);
    drawBox({client.Width() - 120, cy}, {client.Width() - 60, cy + 40});
    ASSERT_NE(FindObject<CCircle>(*doc), nullptr) << "the drag drew a circle";

    // Pixels of each thumbnail that show something: neither masked out nor
    // the list's background.
    std::vector<std::string> labels;
    std::vector<int> shown;
    menus.scripts.push_back([&](CWnd* w) {
        auto* dlg = dynamic_cast<CColorSortDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        for (int i = 0; i < dlg->m_list.GetItemCount(); ++i) {
            labels.push_back(dlg->m_list.GetItemText(i, 0).c_str());
            const QImage image = dlg->m_list.GetImageList(LVSIL_NORMAL)->Rendered(i, ILD_NORMAL, dlg->m_BackColor);
            const QRgb background = qRgb(GetRValue(dlg->m_BackColor), GetGValue(dlg->m_BackColor),
                                         GetBValue(dlg->m_BackColor));
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    n += qAlpha(p) != 0 && (p & 0xFFFFFF) != (background & 0xFFFFFF);
                }
            shown.push_back(n);
        }
        QImage look(dlg->Widget()->size(), QImage::Format_ARGB32);
        dlg->Widget()->render(&look);
        QDir().mkpath(testsupport::UiCheckFolder());
        look.save(testsupport::UiCheckFolder() + "/viewwalk-colour-sort.png");
        dlg->EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"版面(&L)", "按颜色排序"}));
    EXPECT_TRUE(menus.scripts.empty()) << "the colour sort did not open";
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "1 - 颜色1");
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_GT(shown[i], 100) << "thumbnail of " << labels[i] << " shows nothing";

    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    app.CloseAllDocuments(TRUE);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

}  // namespace test_file_shell_viewwalk_test
