// 文件 › 打印预览 chosen from the menu with the pointer: while the preview
// counts and draws its pages the pointer shows the wait cursor and the main
// window's caption still names the design.
#include "tests/desktop/program.h"

#include "platform/win/printing/printview.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>

namespace test_file_desktop_printpreview_test {

using desktoptest::ProgramTest;

namespace {

// What the program shows the first time the preview paints its pages.
class PreviewPaintWatch : public QObject {
public:
    // Runs before the watched widget handles its event, so the values are those in force as the
    // first paint begins. Passing on the base class's result, false, lets the paint go ahead;
    // returning true would swallow it.
    bool eventFilter(QObject* watched, QEvent* e) override {
        CPreviewView* preview = stitchora::win::ActivePrintPreview();
        // Paints of other widgets, the open menu's among them, are ignored, and seen keeps later
        // paints from overwriting the first record.
        if (!seen && e->type() == QEvent::Paint && preview && watched == preview->Widget()) {
            seen = true;
            // Null when no override cursor is set, which leaves waitCursor false.
            const QCursor* cursor = QApplication::overrideCursor();
            waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
            if (QWidget* top = preview->Widget()->window()) caption = top->windowTitle().toStdString();
        }
        return QObject::eventFilter(watched, e);
    }
    bool seen = false;
    bool waitCursor = false;
    std::string caption;
};

// A menu label may carry its shortcut after a tab. Requiring that tab lets "X\tCtrl+P" match "X"
// but not a longer label such as "XY".
QAction* FindAction(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text || a->text().startsWith(text + "\t")) return a;
    return nullptr;
}

}  // namespace

TEST_F(ProgramTest, PrintPreviewShowsTheWaitCursorAndKeepsTheCaption) {
    auto* window = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_NE(window, nullptr);
    const std::string before = window->windowTitle().toStdString();
    // The caption must hold a bracketed child title from the start, or finding it unchanged later
    // would prove nothing about the design's name.
    ASSERT_NE(before.find(" - ["), std::string::npos) << "the caption is \"" << before << "\"";

    QMenuBar* bar = window->menuBar();
    QAction* file = FindAction(bar->actions(), QString::fromUtf8("文件(&F)"));
    ASSERT_NE(file, nullptr);
    desktop::ClickAt(bar->mapToGlobal(bar->actionGeometry(file).center()));
    QMenu* menu = file->menu();
    ASSERT_TRUE(desktop::WaitUntil([&] { return menu->isVisible(); }, 3000)) << "the file menu did not open";
    QAction* preview = FindAction(menu->actions(), QString::fromUtf8("打印预览(&V)"));
    ASSERT_NE(preview, nullptr);
    PreviewPaintWatch watch;
    // A filter on the application object sees the events of all widgets in its thread, which is
    // needed here because the preview's widget does not exist yet.
    qApp->installEventFilter(&watch);
    // The menu's own loop runs the command once the click lands.
    desktop::ClickAt(menu->mapToGlobal(menu->actionGeometry(preview).center()));
    // Not asserted at once, so that the filter is removed and the screenshot taken even when no
    // preview comes.
    const bool shown = desktop::WaitUntil([&] { return watch.seen; }, 30000);
    qApp->removeEventFilter(&watch);
    desktop::Pump(300);
    desktop::Screenshot("printpreview_shown");
    ASSERT_TRUE(shown) << "no preview came";
    EXPECT_TRUE(watch.waitCursor) << "the preview drew its pages without the wait cursor";
    EXPECT_EQ(watch.caption, before) << "the caption changed while the preview was made";
    EXPECT_EQ(window->windowTitle().toStdString(), before);
    // Override cursors form a stack, so null means that every one set has been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor stays after the preview is up";
    if (CPreviewView* p = stitchora::win::ActivePrintPreview()) p->Close();
    desktop::Pump(300);
    EXPECT_EQ(window->windowTitle().toStdString(), before);
    // The message after the macro is evaluated only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(driver.boxes.empty()) << driver.boxes.front();
}

}  // namespace test_file_desktop_printpreview_test
