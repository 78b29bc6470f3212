// Every bar of the main window explains what the pointer is over: a real
// tooltip beside it and the prompt in the status bar, the bars docked at
// the bottom and the controls of the top bar included; the colour bar's
// tip is a tooltip too, not a window of its own the window manager lists.
#include "tests/desktop/program.h"

#include "platform/win/bars/toolbar.h"
#include "ui/bars/colorbar.h"
#include "shell/tipwnd.h"
#include "ui/bars/colorpanel.h"
#include "ui/bars/ncmachinebar.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace test_file_desktop_bars_test {

using desktoptest::ProgramTest;

namespace {

struct Expected {
    CString prompt, tip;
};

// What a toolbar button says of itself: a one-part text serves as both.
Expected TextsOf(const CControlBar& bar, UINT id) {
    Expected e;
    bar.GetHoverTexts(id, e.prompt, e.tip);
    if (e.tip.IsEmpty()) e.tip = e.prompt;
    if (e.prompt.IsEmpty()) e.prompt = e.tip;
    return e;
}

// Whether the point of the screen shows the widget (or one inside it).
bool Shows(QWidget* w, QPoint global) {
    for (QWidget* at = QApplication::widgetAt(global); at; at = at->parentWidget())
        if (at == w) return true;
    return false;
}

std::string Utf8(const QString& s) { return s.toStdString(); }

}  // namespace

class BarsTest : public ProgramTest {
protected:
    // Moves the pointer onto a point of a bar and checks what it is told.
    void ExpectExplained(const char* what, QPoint global, const Expected& e) {
        SCOPED_TRACE(what);
        desktop::MoveTo(global);
        const bool told = desktop::WaitUntil(
            [&] { return desktop::ShownToolTip() == QString::fromUtf8(e.tip.c_str()) && Prompt() == e.prompt; }, 3000);
        EXPECT_TRUE(told) << "tooltip \"" << Utf8(desktop::ShownToolTip()) << "\" (expected \"" << e.tip.c_str()
                          << "\"), prompt \"" << Prompt().c_str() << "\" (expected \"" << e.prompt.c_str() << "\")";
    }
    // Every button of a toolbar that the screen shows.
    int HoverEveryButton(CToolBar& bar, const char* name) {
        int hovered = 0;
        QWidget* w = bar.ClientWidget();
        for (int i = 0; i < bar.GetCount(); ++i) {
            UINT id = 0, style = 0;
            int image = 0;
            bar.GetButtonInfo(i, id, style, image);
            if ((style & TBBS_SEPARATOR) || id == 0) continue;
            CRect r;
            bar.GetItemRect(i, &r);
            if (r.IsRectEmpty()) continue;
            const QPoint centre = OnScreen(&bar, QPoint(r.CenterPoint().x, r.CenterPoint().y));
            if (!Shows(w, centre)) continue;
            const Expected e = TextsOf(bar, id);
            if (e.tip.IsEmpty()) continue;  // a reserved button without a command
            ExpectExplained((std::string(name) + " button " + std::to_string(id)).c_str(), centre, e);
            ++hovered;
        }
        return hovered;
    }
};

// The toolbars at the bottom (design, align, edit, view switches) and the
// others: each button on the screen shows its tooltip and prompt.
TEST_F(BarsTest, EveryToolbarButtonShowsItsTooltipAndPrompt) {
    int bottom = 0;
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
        CToolBarEx& bar = frame->GetToolBar(i);
        if (!bar.GetSafeHwnd() || !bar.IsWindowVisible()) continue;
        CRect at;
        bar.GetWindowRect(&at);
        const int hovered = HoverEveryButton(bar, ("toolbar " + std::to_string(i)).c_str());
        if (at.top > 700) bottom += hovered;
    }
    // The bottom row holds some four dozen buttons.
    EXPECT_GE(bottom, 40);
    desktop::Screenshot("bars_bottom_tooltip");
    // The pointer away from every bar: no tooltip stays.
    desktop::MoveTo(QPoint(640, 500));
    EXPECT_TRUE(desktop::WaitUntil([] { return desktop::ShownToolTip().isEmpty(); }, 3000));
}

// The machine, data-format and precision combos of the top bar explain
// themselves as the buttons do.
TEST_F(BarsTest, MachineBarCombosShowTheirTooltipsAndPrompts) {
    CNcMachineBar* bar = frame->GetMachineBar();
    ASSERT_NE(bar, nullptr);
    const struct {
        const char* what;
        CWnd* combo;
    } combos[] = {{"machine", &bar->m_comboMachine}, {"data format", &bar->m_comboFormat}, {"precision", &bar->m_comboPrecision}};
    for (const auto& c : combos) {
        ASSERT_TRUE(c.combo->GetSafeHwnd()) << c.what;
        Expected e;
        bar->GetHoverTexts(static_cast<UINT>(c.combo->GetDlgCtrlID()), e.prompt, e.tip);
        EXPECT_FALSE(e.tip.IsEmpty()) << c.what << " has no tooltip text";
        EXPECT_FALSE(e.prompt.IsEmpty()) << c.what << " has no prompt";
        QWidget* w = c.combo->ClientWidget();
        // The left part of the combo: its text, not its arrow.
        ExpectExplained(c.what, w->mapToGlobal(QPoint(w->width() / 3, w->height() / 2)), e);
    }
    desktop::Screenshot("bars_machine_combo_tooltip");
}

// Hovering a colour cell shows its number in a tooltip after a moment; the
// tip is no window the window manager lists, it follows the pointer to
// the next cell and it goes when the pointer leaves the bar.
TEST_F(BarsTest, ColourBarTipIsATooltipThatGoesWithThePointer) {
    CColorPanelDlg& panel = frame->GetColorBar().GetPanel();
    ASSERT_TRUE(panel.GetSafeHwnd());
    QWidget* w = panel.ClientWidget();
    // Two cells down the middle of the bar.
    std::vector<std::pair<int, QPoint>> cells;
    for (int y = 0; y < w->height() && cells.size() < 2; y += 4) {
        const int index = panel.CellFromPoint(w->width() / 2, y);
        if (index >= 0 && (cells.empty() || cells.back().first != index)) {
            // The middle of the cell.
            int bottom = y;
            while (bottom + 1 < w->height() && panel.CellFromPoint(w->width() / 2, bottom + 1) == index) ++bottom;
            if (cells.empty() || cells.back().first != index)
                cells.emplace_back(index, w->mapToGlobal(QPoint(w->width() / 2, (y + bottom) / 2)));
            y = bottom;
        }
    }
    ASSERT_EQ(cells.size(), 2u);
    const size_t managedBefore = desktop::ManagedWindows().size();

    CTipWnd& tip = panel.GetTip();
    const auto tipShows = [&](int index) {
        return tip.GetSafeHwnd() && tip.IsWindowVisible() && tip.GetShownText() == std::to_string(index + 1).c_str();
    };
    for (const auto& [index, at] : cells) {
        desktop::MoveTo(at);
        EXPECT_TRUE(desktop::WaitUntil([&] { return tipShows(index); }, 3000))
            << "cell " << index << ": tip \"" << tip.GetShownText().c_str() << "\"";
    }
    desktop::Screenshot("bars_colour_tooltip");
    ASSERT_TRUE(tip.GetSafeHwnd());
    // A tooltip: no window of the window manager's, above the others, never
    // taking the keyboard.
    QWidget* tipWindow = tip.ClientWidget()->window();
    EXPECT_EQ(tipWindow->windowType(), Qt::ToolTip);
    for (const desktop::ManagedWindow& m : desktop::ManagedWindows())
        if (desktop::ManagedWindows().size() > managedBefore || m.id == tipWindow->winId())
            ADD_FAILURE() << "the window manager lists \"" << m.title << "\"";

    // Away from the bar: the tip goes.
    desktop::MoveTo(QPoint(640, 500));
    EXPECT_TRUE(desktop::WaitUntil([&] { return !tip.IsWindowVisible(); }, 3000))
        << "the tip \"" << tip.GetShownText().c_str() << "\" stays after the pointer left";
    desktop::Screenshot("bars_colour_tooltip_gone");
}

}  // namespace test_file_desktop_bars_test
