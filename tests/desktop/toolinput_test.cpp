// Outlines entered click by click in the design window, as a person enters
// them: the status bar says how the input ends while it goes on, a box
// shape dragged out waits for the click that finishes it, and a redraw (F6)
// in the middle of punching a column or a region leaves the outline under
// input on the screen.
#include "tests/desktop/program.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "platform/win/bars/toolbar.h"
#include "view/drawingview.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace test_file_desktop_toolinput_test {

using desktoptest::ProgramTest;

namespace {

// What the screen shows of a widget now.
QImage ScreenOf(QWidget* w) {
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
}

}  // namespace

class ToolInputTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        doc = view->GetDrawingDoc();
        ASSERT_NE(doc, nullptr);
        layer = static_cast<CLayer*>(doc->m_layers.GetAt(doc->m_posCurrentLayer));
        ASSERT_NE(layer, nullptr);
    }
    // A click on the toolbar button of the command.
    void ChooseTool(CommandId command) {
        const UINT id = static_cast<UINT>(command);
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
            CToolBarEx& bar = frame->GetToolBar(i);
            const int index = bar.CommandToIndex(id);
            if (index < 0 || !bar.IsWindowVisible()) continue;
            CRect r;
            bar.GetItemRect(index, &r);
            const int before = view->m_nTool;
            desktop::ClickAt(bar.ClientWidget()->mapToGlobal(QPoint(r.CenterPoint().x, r.CenterPoint().y)));
            ASSERT_TRUE(desktop::WaitUntil([&] { return view->m_nTool != before; }, 3000)) << "the tool was not chosen";
            return;
        }
        FAIL() << "no toolbar shows command " << id;
    }
    // A point of the design window, as fractions of its size.
    QPoint InView(double fx, double fy) {
        QWidget* w = view->ClientWidget();
        return w->mapToGlobal(QPoint(static_cast<int>(w->width() * fx), static_cast<int>(w->height() * fy)));
    }
    // Clicks at the points, then the pointer on to the last one.
    void ClickNodes(std::initializer_list<QPointF> nodes, QPointF then) {
        for (const QPointF& n : nodes) {
            desktop::ClickAt(InView(n.x(), n.y()));
            desktop::Pump(50);
        }
        desktop::MoveTo(InView(then.x(), then.y()));
        desktop::Pump(200);
    }
    std::string PromptText() { return std::string(Prompt().c_str()); }

    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    CLayer* layer = nullptr;
};

// The polyline and the composite-curve tools (whose Bezier nodes take
// several clicks) say in the status bar how the input ends while it goes
// on; a right click ends it and the outline is in the design.
TEST_F(ToolInputTest, OutlineToolsSayHowTheInputEnds) {
    const std::string hint = "回车或右键结束此线";
    const struct {
        const char* name;
        CommandId command;
        double y;  // where its nodes go down the window
    } tools[] = {{"polyline", CommandId::ToolPolyline, 0.25}, {"composite curve", CommandId::ToolCompositeCurve, 0.55}};
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        ASSERT_NO_FATAL_FAILURE(ChooseTool(t.command));
        const INT_PTR before = layer->m_objects.GetCount();
        ClickNodes({{0.30, t.y}, {0.50, t.y + 0.05}}, {0.55, t.y + 0.2});
        EXPECT_TRUE(desktop::WaitUntil([&] { return PromptText().find(hint) != std::string::npos; }, 2000))
            << "prompt \"" << PromptText() << "\"";
        desktop::Screenshot(std::string("toolinput_prompt_") + (t.command == CommandId::ToolPolyline ? "polyline" : "curve"));
        desktop::Click(3);
        EXPECT_TRUE(desktop::WaitUntil([&] { return layer->m_objects.GetCount() == before + 1; }, 2000))
            << "the right click did not end the input";
        desktop::MoveTo(InView(0.7, 0.7));
        EXPECT_TRUE(desktop::WaitUntil([&] { return PromptText().find(hint) == std::string::npos; }, 2000))
            << "the prompt stays after the input ended: \"" << PromptText() << "\"";
    }
}

// The polygon drawn as a person draws it: pressed, dragged and let go, it
// goes on following the pointer with its size in the status bar and nothing
// in the design; the next click puts it in.
TEST_F(ToolInputTest, ABoxShapeIsFinishedByTheClickAfterTheDrag) {
    ASSERT_NO_FATAL_FAILURE(ChooseTool(CommandId::ToolPolygon));
    QWidget* client = view->ClientWidget();
    const INT_PTR before = layer->m_objects.GetCount();
    desktop::MoveTo(InView(0.30, 0.30));
    desktop::Pump(100);
    desktop::Press();
    desktop::MoveTo(InView(0.38, 0.38));
    desktop::Pump(50);
    desktop::MoveTo(InView(0.45, 0.45));
    desktop::Pump(50);
    desktop::Release();
    desktop::Pump(300);
    EXPECT_EQ(layer->m_objects.GetCount(), before) << "the release put the polygon into the design";
    const QImage atRelease = ScreenOf(client);
    desktop::MoveTo(InView(0.60, 0.65));
    EXPECT_TRUE(desktop::WaitUntil([&] { return PromptText().rfind("尺寸", 0) == 0; }, 2000))
        << "prompt \"" << PromptText() << "\"";
    desktop::Pump(200);
    EXPECT_NE(ScreenOf(client), atRelease) << "the polygon does not follow the pointer";
    desktop::Screenshot("toolinput_polygon_after_release");
    EXPECT_EQ(layer->m_objects.GetCount(), before);
    desktop::Click();
    EXPECT_TRUE(desktop::WaitUntil([&] { return layer->m_objects.GetCount() == before + 1; }, 2000))
        << "the click did not finish the polygon";
    desktop::Pump(200);
    desktop::Screenshot("toolinput_polygon_finished");
}

// While a satin column's rail or a region's outline is being punched, F6
// repaints the design window and the outline under input is on the screen
// as before; the input then goes on and ends as usual.
TEST_F(ToolInputTest, RedrawKeepsTheOutlineUnderInput) {
    const struct {
        const char* name;
        CommandId command;
    } tools[] = {{"satin column", CommandId::ToolSatinColumn}, {"region fill", CommandId::ToolTatami}};
    QWidget* client = view->ClientWidget();
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        ASSERT_NO_FATAL_FAILURE(ChooseTool(t.command));
        desktop::MoveTo(InView(0.55, 0.60));
        desktop::Pump(200);
        const QImage empty = ScreenOf(client);
        ClickNodes({{0.30, 0.30}, {0.50, 0.35}}, {0.55, 0.60});
        const QImage drawn = ScreenOf(client);
        ASSERT_NE(drawn, empty) << "no outline on the screen";
        desktop::Key("F6");
        desktop::Pump(300);
        const QImage redrawn = ScreenOf(client);
        desktop::Screenshot(std::string("toolinput_f6_") + (t.command == CommandId::ToolSatinColumn ? "column" : "region"));
        EXPECT_EQ(redrawn, drawn) << "F6 changed the picture: the outline under input is lost";
        // The input goes on: the rubber segment follows the pointer away
        // and back without leaving marks.
        desktop::MoveTo(InView(0.65, 0.45));
        desktop::MoveTo(InView(0.55, 0.60));
        desktop::Pump(200);
        EXPECT_EQ(ScreenOf(client), drawn) << "the rubber segment left marks after F6";
        desktop::Key("Escape");
        desktop::Key("Escape");
        desktop::Key("Escape");
        desktop::Pump(200);
    }
}

}  // namespace test_file_desktop_toolinput_test
