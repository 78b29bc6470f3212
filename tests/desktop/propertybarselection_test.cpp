// The property bar follows the selection whichever way it changes: a
// rectangle drawn and selected with the pick tool shows its panel; Esc, a click on the empty
// design or an undo that takes the rectangle away leave nothing selected,
// and the bar shows what it shows for no selection with the pick tool, the
// page bar, instead of the rectangle's figures.
#include "tests/desktop/program.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/bars/toolbar.h"
#include "ui/bars/propertybar.h"
#include "objects/shapes/rectangle.h"
#include "ui/bars/rectanglebarpanel.h"
#include "view/drawingview.h"

#include <QWidget>

#include <functional>

namespace test_file_desktop_propertybarselection_test {

using desktoptest::ProgramTest;

namespace {

// A point of the design window, as fractions of its size.
using ViewPoint = std::function<QPoint(double, double)>;

struct Route {
    const char* name;
    void (*deselect)(const ViewPoint& inView);
    // The rectangle tool is chosen again before deselecting, so that the
    // view's own Esc, not the pick tool's, lets go of the selection.
    bool drawingToolChosen = false;
};

const Route kRoutes[] = {
    {"esc", [](const ViewPoint&) { desktop::Key("Escape"); }},
    {"click", [](const ViewPoint& inView) { desktop::ClickAt(inView(0.85, 0.85)); }},
    {"undo", [](const ViewPoint&) { desktop::Key("ctrl+z"); }},
    {"esc_with_drawing_tool", [](const ViewPoint&) { desktop::Key("Escape"); }, true},
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

}  // namespace

class PropertyBarSelectionTest : public ProgramTest, public ::testing::WithParamInterface<Route> {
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
    void ChooseTool(CommandId command) {
        const UINT id = static_cast<UINT>(command);
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
            CToolBarEx& bar = frame->GetToolBar(i);
            const int index = bar.CommandToIndex(id);
            if (index < 0 || !bar.IsWindowVisible()) continue;
            CRect r;
            bar.GetItemRect(index, &r);
            desktop::ClickAt(bar.ClientWidget()->mapToGlobal(QPoint(r.CenterPoint().x, r.CenterPoint().y)));
            desktop::Pump(200);
            return;
        }
        FAIL() << "no toolbar shows command " << id;
    }
    QPoint InView(double fx, double fy) {
        QWidget* w = view->ClientWidget();
        return w->mapToGlobal(QPoint(static_cast<int>(w->width() * fx), static_cast<int>(w->height() * fy)));
    }
    void Drag(QPoint from, QPoint to) {
        desktop::MoveTo(from);
        desktop::Press();
        desktop::MoveTo((from + to) / 2);
        desktop::MoveTo(to);
        desktop::Release();
        desktop::Pump(200);
    }
    // The group and the object kind of the panel the bar shows.
    std::pair<int, int> Shown() {
        int group = -1, kind = -1;
        CPropertyBar* bar = frame->GetPropertyBar();
        if (bar) bar->GetActivePanel(group, kind);
        return {group, kind};
    }

    // The rectangle the bar's rectangle panel shows; null for none.
    CObject* ShownRectangle() {
        CPropertyBar* bar = frame->GetPropertyBar();
        auto* panel = bar ? dynamic_cast<CRectangleBarPanel*>(bar->GetKindPanel(kTypeRectangle)) : nullptr;
        return panel ? panel->m_pObject : nullptr;
    }

    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    CLayer* layer = nullptr;
};

TEST_P(PropertyBarSelectionTest, BarLeavesTheRectangleWhenDeselected) {
    const Route& route = GetParam();
    const auto shownRectangle = std::make_pair(0, static_cast<int>(kTypeRectangle));
    ASSERT_NO_FATAL_FAILURE(ChooseTool(CommandId::ToolRectangle));
    ASSERT_EQ(view->m_nTool, 8) << "the rectangle tool was not chosen";
    const INT_PTR before = layer->m_objects.GetCount();
    // A click at one corner and another at the opposite one.
    desktop::ClickAt(InView(0.35, 0.35));
    desktop::MoveTo(InView(0.45, 0.45));
    desktop::MoveTo(InView(0.55, 0.55));
    desktop::Click();
    ASSERT_TRUE(desktop::WaitUntil([&] { return layer->m_objects.GetCount() == before + 1; }, 3000)) << "no rectangle";
    CObject* drawn = layer->m_objects.GetTail();
    ASSERT_NO_FATAL_FAILURE(ChooseTool(CommandId::ToolPick));
    ASSERT_EQ(view->m_nTool, 1) << "the pick tool was not chosen";
    // A rubber band round the rectangle selects it.
    Drag(InView(0.30, 0.30), InView(0.60, 0.60));
    ASSERT_TRUE(desktop::WaitUntil([&] { return view->m_nSelCount == 1; }, 3000)) << "the rectangle is not selected";
    ASSERT_TRUE(desktop::WaitUntil([&] { return Shown() == shownRectangle && ShownRectangle() == drawn; }, 3000))
        << "the bar shows group " << Shown().first << ", kind " << Shown().second << " for the selected rectangle";
    desktop::Screenshot(std::string("propertybarselection_") + route.name + "_selected");

    if (route.drawingToolChosen) {
        ASSERT_NO_FATAL_FAILURE(ChooseTool(CommandId::ToolRectangle));
        ASSERT_EQ(view->m_nSelCount, 1) << "choosing the tool let go of the selection";
    }
    route.deselect([this](double fx, double fy) { return InView(fx, fy); });
    ASSERT_TRUE(desktop::WaitUntil([&] { return view->m_nSelCount == 0; }, 3000)) << "the selection stayed";
    // With the rectangle tool chosen the bar shows that tool's defaults (the
    // rectangle panel with no object); else the page.
    const bool followed = desktop::WaitUntil(
        [&] {
            if (route.drawingToolChosen) return Shown() == shownRectangle && ShownRectangle() != drawn;
            return Shown() == std::make_pair(static_cast<int>(CPropertyBar::kGroupPage), -1);
        },
        3000);
    desktop::Pump(200);
    desktop::Screenshot(std::string("propertybarselection_") + route.name + "_deselected");
    EXPECT_TRUE(followed) << "the bar shows group " << Shown().first << ", kind " << Shown().second
                          << (ShownRectangle() == drawn ? " with the deselected rectangle" : "")
                          << " with nothing selected";
}

INSTANTIATE_TEST_SUITE_P(Routes, PropertyBarSelectionTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

}  // namespace test_file_desktop_propertybarselection_test
