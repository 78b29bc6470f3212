// Every command of the command table reaches a handler after a real start
// with one new design (through the main frame's routing, or the status bar's
// or the layers window's own menu), except the rows marked unavailable with
// their reason; and grouping by key records one undo step.
#include <sstream>
#include <string>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/commandtable.h"
#include "document/layer.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/curves/polyline.h"
#include "platform/win/menu.h"
#include "shell/hystatusbar.h"
#include "shell/mainframe.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/dialogs/layerdlg.h"
#include "ui/print/printoptionpage.h"
#include "view/drawingview.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "app_test_support.h"

namespace test_file_shell_commandwiring_test {

using namespace ::apptest;

namespace apptest {
namespace {

// Whether a message map (with those of its base classes) has a command
// handler for the id.
bool MapHandles(const AFX_MSGMAP* map, UINT id) {
    // Walks from the class's own map up through its bases. A map ends at the row whose message and
    // three handler pointers are all zero, so a row with any one of them set is still read. Both
    // ends of an id range count, and a row that only updates the command's state does not.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfnCommand || e->pfnUpdate || e->pfnMessage; ++e)
            if (e->nMessage == WM_COMMAND && e->nCode == CN_COMMAND && e->pfnCommand && id >= e->nID &&
                id <= e->nLastID)
                return true;
    return false;
}

// Runs the application itself for each test. The frame, view and document are found through it in
// SetUp, and a test may use them only until TearDown closes the documents.
class CommandWiring : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<CStitchoraApp>(0x0804);
        app->SetInstanceFolder((dir / "run").c_str());
        // A failed ASSERT here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs, which is why it checks app and the main window before using them.
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        CMDIChildWnd* child = frame->MDIGetActive();
        ASSERT_NE(child, nullptr) << "the start opens one new design";
        view = dynamic_cast<CDrawingView*>(child->GetActiveView());
        ASSERT_NE(view, nullptr);
        doc = dynamic_cast<CDrawingDoc*>(view->GetDocument());
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        if (app) {
            // Documents are closed while the main window still exists. The window pointer is
            // cleared after the window is destroyed, so ExitInstance and the application's
            // destructor find no stale one.
            app->CloseAllDocuments(TRUE);
            if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
            app->m_pMainWnd = nullptr;
            app->ExitInstance();
            app.reset();
        }
        // Qt objects released with deleteLater wait for an event loop; this deletes them now,
        // before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }
    bool Handled(UINT id) {
        // By MFC's convention, passing a handler info makes the routing report who would take the
        // command instead of running it, so even closing commands can be asked about.
        AFX_CMDHANDLERINFO info;
        return frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    }
    bool HandledOnItsRoute(const CommandRow& row) {
        // Frame commands are asked of the live routing. The layers, clipboard and print option
        // windows are not opened here, so their static message maps are read instead. A route
        // without a case ends in false and counts as unhandled.
        switch (row.route) {
        case CommandRoute::Frame: return Handled(row.Number());
        case CommandRoute::LayersWindow: return MapHandles(CLayerDlg::GetThisMessageMap(), row.Number());
        case CommandRoute::ClipboardWindows:
            return MapHandles(CPatternDlg::GetThisMessageMap(), row.Number()) ||
                   MapHandles(CMotifDlg::GetThisMessageMap(), row.Number());
        case CommandRoute::PrintOptionsPage: return MapHandles(CPrintOptionPage::GetThisMessageMap(), row.Number());
        case CommandRoute::StatusBar: {
            CMainFrame* main = dynamic_cast<CMainFrame*>(frame);
            return main && main->GetStatusBar().HandleContextCommand(row.Number());
        }
        }
        return false;
    }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        // When nothing answers the update request, the command counts as enabled exactly when it
        // has a handler.
        if (!frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr)) return Handled(id);
        return state.m_bEnabled != FALSE;
    }
    CObject* AddPolyline(int x) {
        // Each line is 2000 wide: x = 0 covers 0 to 2000 and x = 3000 covers 3000 to 5000, so the
        // two do not overlap.
        const POINT pts[] = {{x, 0}, {x + 1000, 500}, {x + 2000, 0}};
        CObject* line = new CPolyLine(pts, 3);
        // Copied before the insert, so the caller gets the address of the object made here
        // whatever the call does to its argument.
        CObject* kept = line;
        EXPECT_EQ(view->CreateHelpers().InsertNewObject(line, 0), 1);
        return kept;
    }

    std::unique_ptr<CStitchoraApp> app;
    CMDIFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
};

TEST_F(CommandWiring, EveryCommandOfTheTableReachesAHandlerUnlessMarkedUnavailable) {
    ASSERT_GT(CommandTable().size(), 400u);
    std::vector<std::string> missing;
    for (const CommandRow& row : CommandTable()) {
        if (HandledOnItsRoute(row)) {
            // The check works both ways: a handled row must not be marked unavailable, and an
            // unhandled one must be.
            EXPECT_EQ(row.unavailable, nullptr) << row.name << " has a handler now: take its unavailable mark off";
            continue;
        }
        // Collected rather than asserted, so that one run lists every command without a handler.
        if (!row.unavailable) missing.push_back(std::to_string(row.Number()) + " " + row.name);
    }
    std::string text;
    for (const std::string& m : missing) text += m + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " commands without a handler:\n" << text;
}

// The design-file search waits while the design in front runs a modify
// mode or prints (its print layout is taken back into that design).
TEST_F(CommandWiring, TheSearchWaitsForAModifyModeOrAPrintOfTheDesignInFront) {
    constexpr UINT kSearch = CommandNumber(CommandId::FileBrowse);
    EXPECT_TRUE(Enabled(kSearch));
    // The state is set directly and no mode is started. It goes back to 0 before printing is set,
    // so each condition is tested alone.
    view->m_nToolState = 10008;
    EXPECT_FALSE(Enabled(kSearch)) << "rotate mode";
    view->m_nToolState = 0;
    view->m_bPrinting = 1;
    EXPECT_FALSE(Enabled(kSearch)) << "printing";
    view->m_bPrinting = 0;
    EXPECT_TRUE(Enabled(kSearch));
}

TEST_F(CommandWiring, GroupingByKeyIsOneUndoStepAndFollowsTheSelection) {
    constexpr UINT kGroup = CommandNumber(CommandId::EditGroup), kUngroup = CommandNumber(CommandId::EditUngroup),
                   kUngroupAll = CommandNumber(CommandId::EditUngroupAll), kUndo = CommandNumber(CommandId::EditUndo);
    CObject* a = AddPolyline(0);
    CObject* b = AddPolyline(3000);
    view->CommandGroups().Edit().OnEditSelectAll();
    ASSERT_EQ(view->m_nSelCount, 2);
    EXPECT_TRUE(Enabled(kGroup));
    EXPECT_FALSE(Enabled(kUngroup)) << "no group in the selection";
    EXPECT_FALSE(Enabled(kUngroupAll));
    // Counted after both inserts, so the comparison below sees only what the grouping adds.
    const int stepsBefore = static_cast<int>(view->Editing().m_undoList.GetCount());

    view->SetFocus();
    testsupport::PressKey(Qt::Key_G, Qt::ControlModifier);
    QCoreApplication::processEvents();

    CLayer* layer = doc->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    CObject* group = layer->m_objects.GetHead();
    ASSERT_EQ(ObjectTypeOf(group), ObjectType::Group);
    EXPECT_EQ(static_cast<CGroup*>(group)->m_members.GetCount(), 2);
    EXPECT_EQ(static_cast<int>(view->Editing().m_undoList.GetCount()), stepsBefore + 1);
    // Selects again so that the selection is the new group alone: too little to group, but
    // something to ungroup.
    view->CommandGroups().Edit().OnEditSelectAll();
    EXPECT_FALSE(Enabled(kGroup)) << "one object is no group";
    EXPECT_TRUE(Enabled(kUngroup));
    EXPECT_TRUE(Enabled(kUngroupAll));

    frame->SendMessage(WM_COMMAND, kUndo);
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    // Compares addresses: undo must bring back the same two objects in their old order, not copies
    // of them.
    EXPECT_EQ(layer->m_objects.GetHead(), a);
    EXPECT_EQ(layer->m_objects.GetTail(), b);
}

}  // namespace
}  // namespace apptest

}  // namespace test_file_shell_commandwiring_test
