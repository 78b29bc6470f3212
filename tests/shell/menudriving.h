// The menus driven as a person drives them in the main window: the menu
// bar's popups opened along their texts, and the object menu answered with
// an item by the start of its text.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "view/drawingview.h"
#include "platform/win/cwnd.h"
#include "platform/win/frameplacement.h"
#include "platform/win/menu.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

namespace apptest {

// Opens the menu bar's popups along the texts (an item's whole text, or its
// text up to its accelerator or the step name it carries), as clicks would,
// and clicks the last; false when an entry is missing or greyed.
inline bool ChooseFromMenuBar(CWnd* frame, std::initializer_list<const char*> path) {
    auto* window = qobject_cast<QMainWindow*>(frame->Widget());
    if (!window) return false;
    QList<QAction*> actions = window->menuBar()->actions();
    size_t depth = 0;
    for (const char* text : path) {
        const QString wanted = QString::fromUtf8(text);
        QAction* found = nullptr;
        for (QAction* a : actions)
            if (a->text() == wanted || a->text().startsWith(wanted + "\t") || a->text().startsWith(wanted + " "))
                found = a;
        if (!found || !found->isEnabled()) return false;
        if (++depth == path.size()) {
            found->trigger();
            return true;
        }
        QMenu* menu = found->menu();
        if (!menu) return false;
        Q_EMIT menu->aboutToShow();
        actions = menu->actions();
    }
    return false;
}

// The main window at the desktop size as far as its screen holds it, fitted
// as the program fits a window first shown normal: the frame inside the
// screen's available area. A larger window would be made smaller once the
// start has come to rest, under a walk that measured the view before.
inline void ShowMainWindowAtDesktopSize(QWidget* window) {
    const QSize desktop(1100, 800);
    QCoreApplication::processEvents();
    QScreen* screen = window->screen();
    if (!screen) {
        window->resize(desktop);
    } else {
        const QRect frame = window->frameGeometry(), client = window->geometry();
        const QSize decoration = frame.size() - client.size();
        const QRect wanted(client.topLeft(), desktop);
        const QRect wantedFrame(frame.topLeft(), desktop + decoration);
        window->setGeometry(
            stitchora::win::FitFrameInside(wantedFrame, wanted, screen->availableGeometry(), window->minimumSize()));
    }
    QCoreApplication::processEvents();
}

// Answers the object menu with the first item whose text begins so.
class MenuDriver : public RecordingDriver {
public:
    UINT ChoosePopupItem(const CMenu& menu) override {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            if (const CMenu* sub = menu.GetSubMenu(i))
                if (const UINT id = ChoosePopupItem(*sub)) return id;
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            if (!wanted.empty() && std::string(text.c_str()).rfind(wanted, 0) == 0) return menu.GetMenuItemID(i);
        }
        return 0;
    }
    std::string wanted;
};

// The program run from a folder while this lives (so that the file dialogs
// start there); the earlier working folder comes back at the end.
class RunInFolder {
public:
    explicit RunInFolder(const std::filesystem::path& folder) {
        char here[4096];
        if (getcwd(here, sizeof here)) m_kept = here;
        m_entered = !m_kept.empty() && chdir(folder.c_str()) == 0;
    }
    ~RunInFolder() {
        if (m_entered) [[maybe_unused]] const int back = chdir(m_kept.c_str());
    }
    RunInFolder(const RunInFolder&) = delete;
    RunInFolder& operator=(const RunInFolder&) = delete;
    bool Entered() const { return m_entered; }

private:
    std::string m_kept;
    bool m_entered = false;
};

// A walk through the program as a person takes it: run from the test's own
// folder with the menus answered by item.
class WalkInTestFolder : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        folder = std::make_unique<RunInFolder>(dir);
        ASSERT_TRUE(folder->Entered());
        stitchora::win::SetTestDriver(&menus);
    }
    void TearDown() override {
        stitchora::win::SetTestDriver(&driver);
        folder.reset();
        AppTest::TearDown();
    }

    // Starts the program in the test folder with its one new design, the
    // main window at a desktop size.
    void StartAtDesktopSize(CStitchoraApp& app, CDrawingView*& view, CDrawingDoc*& doc) {
        app.SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        ShowMainWindowAtDesktopSize(frame->Widget());
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        doc = view->GetDrawingDoc();
    }

    // Ends the program as its exit does: designs closed, main window gone,
    // the windows' deferred deletions done.
    void ExitProgram(CStitchoraApp& app) {
        app.CloseAllDocuments(TRUE);
        if (frame) frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<RunInFolder> folder;
    MenuDriver menus;
    CMainFrame* frame = nullptr;
};

// The real program started with its one new design, the main window at a
// desktop size, the design's view holding the focus.
class StartedProgram : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
    }
    void TearDown() override {
        Stop();
        AppTest::TearDown();
    }
    void Start() {
        app = std::make_unique<CStitchoraApp>(0x0804);
        app->SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        ShowMainWindowAtDesktopSize(frame->Widget());
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        doc = view->GetDrawingDoc();
        view->SetFocus();
    }
    void Stop() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (app) {
            app->CloseAllDocuments(TRUE);
            if (frame) frame->DestroyWindow();
            app->m_pMainWnd = nullptr;
            app->ExitInstance();
        }
    }

    std::unique_ptr<CStitchoraApp> app;
    CMainFrame* frame = nullptr;
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
};

}  // namespace apptest
