// The view's stitch navigation commands through the main window's keys,
// the enabling of the generation commands, stitch regeneration of the
// selection and the design outline.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "stitchcursor_fixture.h"
#include "tests/support/workbuffer.h"
#include "ui/dialogs/gotostitchdlg.h"
// Qt's headers after the program's: they define words the program uses.
#include <QApplication>
#include <QKeyEvent>

#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_view_stitchnav_test {

namespace {

using namespace cursortest;

// Notes whether the object and layer panes were held still whenever the
// stitch pane changed; answers the new-file command as the application
// does, with a new document's view made active.
class NavFrame : public StatusFrame {
public:
    // Only the command itself is taken over, not its update query, and only when a test has set a
    // callback. Otherwise the message goes on to the base class, which is how the test without a
    // new window gets its case.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (id == ID_FILE_NEW && code == CN_COMMAND && onNewFile) {
            onNewFile();
            return TRUE;
        }
        return StatusFrame::OnCmdMsg(id, code, extra, info);
    }
    std::function<void()> onNewFile;
    // The base writes the text first, then the state of both suppress flags at that moment is
    // noted. One entry is added for each text change, and it is true only if both panes were held.
    void SetStitchText(const char* text) override {
        StatusFrame::SetStitchText(text);
        if (watched) held.push_back(watched->Status().m_bSuppressObjectPane && watched->Status().m_bSuppressLayerPane);
    }
    // Not owned. It stays null until SetUp has finished building the view, so texts set during
    // creation are not noted.
    CDrawingView* watched = nullptr;
    std::vector<bool> held;
};

// Notes the commands sent to the view (once each in a row, whether its
// update handler let it run or not).
class NavView : public CDrawingView {
public:
    // A message with info set merely asks who would handle the id, so it is not counted. A command
    // is normally preceded by its update query with the same id; comparing with the last entry
    // folds the two into one. A refused command therefore still leaves its id, followed by that of
    // its fallback.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if ((code == CN_COMMAND || code == CN_UPDATE_COMMAND_UI) && !info && (sent.empty() || sent.back() != id))
            sent.push_back(id);
        return CDrawingView::OnCmdMsg(id, code, extra, info);
    }
    std::vector<UINT> sent;
};

// Builds the view inside a real main window so that keys pass through its shortcuts. Two frames
// take part: window is the view's parent and owns the shortcuts, while frame is the application's
// main window and records the status panes. SetUp does the whole construction itself and does not
// call the base SetUp, although TearDown ends with the base's.
class StitchNavTest : public CursorTest {
protected:
    void SetUp() override {
        app.m_pMainWnd = &frame;
        // The main window's keyboard shortcuts.
        window = new CFrameWnd;
        ASSERT_TRUE(window->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        // The same object is kept under two types: nav gives access to the recorded commands, view
        // is what the inherited helpers use.
        nav = new NavView;
        view = nav;
        // The view joins the document before its window is created, so it already has a document
        // when creation messages arrive.
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), window, 1));
        window->SetActiveView(view);
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        // The scroll sizes depend on the zoom, so they follow SetZoom and come before scrolling to
        // the origin.
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The document's own layers were deleted just above, so the tests work on one known layer.
        layer = AddLayer(true);
        // The old current position belonged to a removed layer and must be replaced before
        // anything uses it.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        frame.watched = view;
        // The tests change these globals; TearDown writes the saved values back.
        savedAutoVisible = g_bAutoVisibleWhenBrowseStitch;
        savedTowel = g_ioSettings.bLockTowelEmb;
        std::copy(std::begin(g_iUserCursorInfoType), std::end(g_iUserCursorInfoType), savedInfo);
    }
    void TearDown() override {
        g_bAutoVisibleWhenBrowseStitch = savedAutoVisible;
        g_ioSettings.bLockTowelEmb = savedTowel;
        std::copy(std::begin(savedInfo), std::end(savedInfo), g_iUserCursorInfoType);
        CursorTest::TearDown();
    }

    // Two colour runs of 150 stitches each: 1-150 colour 0, 151-300 colour 1.
    void TwoColourDesign() {
        Add(MakeRun({Line(150, 0, 1000, 10, 0)}));
        Add(MakeRun({Line(150, 0, 2000, 10, 1)}));
        // The cursor counts the design's stitches anew after both runs are in, which the total of
        // 300 confirms.
        Cur().Reset(0);
        ASSERT_EQ(Total(), 300);
    }
    void At(int n) {
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(n), 1);
    }
    // A key as a person presses it in the design window.
    void Press(int qtKey, const char* text = "") {
        // Shortcuts are looked up for the window with the focus, so the view takes it before the
        // events are sent.
        view->SetFocus();
        const QString t = QString::fromUtf8(text);
        QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, t);
        // The event goes to the client widget and not directly to the view's command handler, so
        // the translation from key to command is tested too. Sending is synchronous, which allows
        // the event to live on the stack.
        QApplication::sendEvent(view->ClientWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier, t);
        QApplication::sendEvent(view->ClientWidget(), &up);
    }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        // Both parts are needed: an id that nobody answers counts as disabled, whatever the state
        // object holds.
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    // The whole client area waits to be repainted.
    bool WholeViewPending() {
        RECT update;
        // No pending update region at all means that nothing waits to be repainted.
        if (!view->GetUpdateRect(&update)) return false;
        CRect client;  // less the scroll bars
        view->GetClientRect(&client);
        // The pending area may reach beyond the client area, so the test is that it covers it, not
        // that the two are equal.
        return update.left <= 0 && update.top <= 0 && update.right >= client.right && update.bottom >= client.bottom;
    }

    NavFrame frame;
    NavView* nav = nullptr;
    int savedAutoVisible = 1;
    int savedTowel = 0;
    int savedInfo[kUserCursorInfoCount] = {};
};

TEST_F(StitchNavTest, KeysMoveTheCursorWithThePanesHeld) {
    TwoColourDesign();
    struct Row {
        const char* name;
        int from;
        int qtKey;
        const char* text;
        int expected;
        // When no colour change lies ahead of 200, PageDown's own command 32892 is followed by
        // 32883, the command of End, and the cursor goes to 300. PageUp before the first change
        // falls back to 641, the command of Home, in the same way.
        std::vector<UINT> commands;  // what reached the view, fallbacks included
    };
    const Row rows[] = {
        {"End", 10, Qt::Key_End, "", 300, {32883}},
        {"Home", 200, Qt::Key_Home, "", 1, {641}},
        {"equals: 100 towards the start", 250, Qt::Key_Equal, "=", 150, {32898}},
        {"minus: 100 towards the end", 150, Qt::Key_Minus, "-", 250, {32900}},
        {"Up: 10 towards the start", 15, Qt::Key_Up, "", 5, {32885}},
        {"Down: 10 towards the end", 15, Qt::Key_Down, "", 25, {32897}},
        {"Left", 15, Qt::Key_Left, "", 14, {32896}},
        {"Right", 15, Qt::Key_Right, "", 16, {32895}},
        {"PageDown to the next colour", 20, Qt::Key_PageDown, "", 151, {32892}},
        {"PageDown after the last change", 200, Qt::Key_PageDown, "", 300, {32892, 32883}},
        {"PageUp before the first change", 100, Qt::Key_PageUp, "", 1, {32891, 641}},
    };
    for (const Row& r : rows) {
        At(r.from);
        // Both records are cleared after At, because placing the cursor can itself update the
        // stitch pane.
        nav->sent.clear();
        frame.held.clear();
        Press(r.qtKey, r.text);
        EXPECT_EQ(Number(), r.expected) << r.name;
        EXPECT_EQ(nav->sent, r.commands) << r.name;
        // Without this check the loop over an empty record would pass and prove nothing.
        ASSERT_FALSE(frame.held.empty()) << r.name;
        for (bool held : frame.held) EXPECT_TRUE(held) << r.name;
        // The hold is for the duration of the command only; flags left set would keep the panes
        // from following later changes.
        EXPECT_EQ(view->Status().m_bSuppressObjectPane, 0) << r.name;
        EXPECT_EQ(view->Status().m_bSuppressLayerPane, 0) << r.name;
        EXPECT_EQ(Cur().GetScrollPending(), 0) << r.name;
    }
}

TEST_F(StitchNavTest, ElementSearches) {
    TwoColourDesign();
    At(20);
    // From inside the first run the forward search reaches 151, the first stitch of the second
    // run.
    view->SendMessage(WM_COMMAND, 32890);
    EXPECT_EQ(Number(), 151);
    At(151);
    // Stitch 151 is itself the start of a run, and the backward search must go past it to the
    // start of the run before, number 1.
    view->SendMessage(WM_COMMAND, 32899);
    EXPECT_EQ(Number(), 1);
}

TEST_F(StitchNavTest, CommandsNeedStitches) {
    const UINT needing[] = {628, 32998, 33021};
    // Checked while the design is still empty; the same ids are asked again once it has stitches.
    for (UINT id : needing) EXPECT_FALSE(Enabled(id)) << id;
    TwoColourDesign();
    EXPECT_TRUE(Enabled(628));
    EXPECT_TRUE(Enabled(32998));
    EXPECT_TRUE(Enabled(32893));
    EXPECT_TRUE(Enabled(33021));
    EXPECT_TRUE(Enabled(4226)) << "the thread table opens with a design";
}

TEST_F(StitchNavTest, AnInsertedCodeIsReachedByTheNextStitchCommand) {
    TwoColourDesign();
    At(20);
    nav->sent.clear();
    frame.held.clear();
    // The cursor is on 20, so the code becomes number 21, the total grows to 301 and the former
    // stitch 21 moves to 22.
    ASSERT_EQ(Cur().InsertFunctionCodePoint(kCodeTrim, 1, 1), 1);
    EXPECT_EQ(Total(), 301);
    EXPECT_EQ(Number(), 21);
    // The number alone would not show that the cursor stands on the new point and not on a stitch.
    EXPECT_TRUE(Cur().GetCurrentPoint()->IsTrim());
    // The step is the command's, with its panes held and its scroll (the
    // insertion itself has shown the new total first).
    EXPECT_EQ(nav->sent, std::vector<UINT>{32895});
    ASSERT_FALSE(frame.held.empty());
    // Only the last entry is checked, since the earlier pane update of the insertion need not have
    // the panes held.
    EXPECT_TRUE(frame.held.back());
    EXPECT_EQ(Cur().GetScrollPending(), 0);
}

TEST_F(StitchNavTest, LockTypeTowelSwitch) {
    g_ioSettings.bLockTowelEmb = 0;
    EXPECT_TRUE(Enabled(33133));
    // The command that turns the lock off is available only while it is on, so its state has to
    // flip after each of the two commands.
    EXPECT_FALSE(Enabled(33134));
    view->SendMessage(WM_COMMAND, 33133);
    EXPECT_EQ(g_ioSettings.bLockTowelEmb, 1);
    EXPECT_TRUE(Enabled(33134));
    view->SendMessage(WM_COMMAND, 33134);
    EXPECT_EQ(g_ioSettings.bLockTowelEmb, 0);
    EXPECT_FALSE(Enabled(33134));
}

TEST_F(StitchNavTest, ConeCodesOfASchiffliDesignRepaintTheWholeView) {
    // Stitches 1-5, a cone code 37 at 6, stitches 7-10.
    Add(MakeRun({Line(5, 0, 1000, 100), Block({Pt(kPointFunctionCode, 37, 500, 1000)}),
                 Line(4, 600, 1000, 100)}));
    Cur().Reset(0);
    doc.m_output.machine.nType = kMachineSchiffli;
    // This entry is part of the saved array, so TearDown restores it.
    g_iUserCursorInfoType[3] = 7;
    struct Row {
        const char* name;
        int from;
        UINT command;
        // Moving from 5 to 6 arrives on the code and moving from 6 to 5 leaves it; both ask for a
        // full repaint. The steps 2 to 3 and 8 to 7 touch plain stitches only.
        bool whole;
    };
    const Row rows[] = {
        {"onto the code", 5, 32895, true},
        {"onto a plain stitch", 2, 32895, false},
        {"back off the code", 6, 32896, true},
        {"back off a plain stitch", 8, 32896, false},
    };
    for (const Row& r : rows) {
        At(r.from);
        // Placing the cursor may have left areas to repaint. They are painted now, so that what is
        // pending later was caused by the command.
        view->UpdateWindow();
        ASSERT_FALSE(WholeViewPending()) << r.name;
        view->SendMessage(WM_COMMAND, r.command);
        EXPECT_EQ(WholeViewPending(), r.whole) << r.name;
    }
    // Embroidery designs never repaint the whole view for it.
    doc.m_output.machine.nType = kMachineEmbroidery;
    // The same move from 5 to 6 that asked for a full repaint above, so the machine type is the
    // only difference.
    At(5);
    view->UpdateWindow();
    view->SendMessage(WM_COMMAND, 32895);
    EXPECT_FALSE(WholeViewPending());
}

// ---------------------------------------------------------------- generation

CCurve* Guide(int x0, int y, int x1) {
    auto* c = new CCurve;
    c->m_nodes.AddTail(CurveNode(x0, y, 0, 0));
    c->m_nodes.AddTail(CurveNode(x1, y, 0, 0));
    // The nodes were put straight into the list, so the bounds have to be worked out from them
    // before the curve is used.
    c->RecalcBoundsFromNodes(TRUE);
    return c;
}

// A run along a guide whose stitches are stale: two points only.
CRun* StaleRun(int y) {
    // The two points span 10 units while the guide is 5000 long, so a regenerated run can be told
    // by having more than two points.
    CRun* run = MakeRun({Block({St(0, y), St(10, y)})});
    run->AddGuide(Guide(0, y, 5000), 1);
    return run;
}

int PointCount(CRun* run) {
    int n = 0;
    const CObList& blocks = run->m_stitch.Blocks();
    // The comma matters: the block at p is counted first, and only then does GetNext move p on;
    // its return value is not used.
    for (POSITION p = blocks.GetHeadPosition(); p;) n += CStitch::BlockAt(blocks, p)->Points().GetCount(), blocks.GetNext(p);
    return n;
}

TEST_F(StitchNavTest, GenerateStitchesOfOneSelectedObjectIsOneStep) {
    ScopedWorkBuffer buffer;
    CRun* run = Add(StaleRun(1000));
    Cur().Reset(0);
    const ObjectPos pos = doc.FindObjectPos(run);
    // Mode 0 starts a new selection with this object.
    view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    ASSERT_TRUE(Enabled(33073));
    // The count is taken before the command, so the check is for one added step, whatever was in
    // the list already.
    const int steps = view->Editing().m_undoList.GetCount();
    view->SendMessage(WM_COMMAND, 33073);
    EXPECT_GT(PointCount(run), 2);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), steps + 1);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    // Regeneration is recorded as type 300 and appears in the undo menu under the text for changed
    // parameters.
    EXPECT_EQ(step->m_nNumber, 300);
    EXPECT_NE(std::string(view->Editing().GetUndoMenuText()).find("修改参数"), std::string::npos) << view->Editing().GetUndoMenuText();
}

TEST_F(StitchNavTest, GenerateStitchesStopsAtATape) {
    ScopedWorkBuffer buffer;
    CRun* first = Add(StaleRun(1000));
    CTape* tape = Add(MakeTape({Line(3, 0, 1500, 100)}));
    CRun* third = Add(StaleRun(2000));
    Cur().Reset(0);
    CObject* objs[] = {first, tape, third};
    for (int i = 0; i < 3; ++i) {
        const ObjectPos p = doc.FindObjectPos(objs[i]);
        // The first object replaces the selection with mode 0 and the other two join it with mode
        // 3, giving the three selected objects asserted below.
        view->Selection().SelectObjectAtPosition(p.layer, p.object, i == 0 ? 0 : 3);
    }
    ASSERT_EQ(view->m_nSelCount, 3);
    ASSERT_TRUE(Enabled(33073));
    view->SendMessage(WM_COMMAND, 33073);
    EXPECT_GT(PointCount(first), 2);
    // The third run lies behind the tape and keeps its two stale points, although it was selected
    // and the command was enabled.
    EXPECT_EQ(PointCount(third), 2);
    // A tape alone in focus is not regenerated.
    const ObjectPos p = doc.FindObjectPos(tape);
    // Mode 0 drops the other two objects, leaving the tape as the sole selection.
    view->Selection().SelectObjectAtPosition(p.layer, p.object, 0);
    EXPECT_FALSE(Enabled(33073));
}

TEST_F(StitchNavTest, OutlineOfASquareDesign) {
    // The buffer is 8 MiB, 8 shifted left by 20 bits, and lasts until the end of the test.
    ScopedWorkBuffer buffer(size_t{8} << 20);
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    // A 20 mm square of stitches (2000 design units a side).
    Add(MakeRun({Block({St(0, 0), St(2000, 0), St(2000, 2000), St(0, 2000), St(0, 0)})}));
    Cur().Reset(0);
    // Embroidery records in 0.1 mm.
    doc.m_output.machine.nType = kMachineEmbroidery;
    doc.m_output.machine.nDataFormat = kFileDST;
    const int objects = layer->m_objects.GetCount();
    const int steps = view->Editing().m_undoList.GetCount();
    view->SendMessage(WM_COMMAND, 32998);
    // A message box would mean that the command was refused, so this comes before any look at the
    // result.
    ASSERT_EQ(driver.boxes, std::vector<std::string>{});
    ASSERT_EQ(layer->m_objects.GetCount(), objects + 1);
    // The outline is appended behind the design's own objects and is therefore the tail.
    auto* curve = dynamic_cast<CCurve*>(layer->m_objects.GetTail());
    ASSERT_NE(curve, nullptr);
    RECT r;
    GetObjectRect(curve, r);
    // The outline runs 10 machine units (1 mm) outside the stitches.
    EXPECT_NEAR(r.right - r.left, 2200, 8);
    EXPECT_NEAR(r.bottom - r.top, 2200, 8);
    EXPECT_NEAR(r.left, -100, 4);
    EXPECT_NE(IsObjectClosed(curve), 0);
    EXPECT_EQ(view->m_nSelCount, 1);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), steps + 1);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1000);
    EXPECT_NE(std::string(view->Editing().GetUndoMenuText()).find("生成轮廓图"), std::string::npos);
    // One undo removes the outline, so its creation and selection need no further step.
    view->Editing().UndoLastStep();
    EXPECT_EQ(layer->m_objects.GetCount(), objects);
}

TEST_F(StitchNavTest, OpeningTapeInANewDocument) {
    ScopedWorkBuffer buffer(size_t{8} << 20);
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    // A 20 mm square whose first colour is thread 23; thread 5 is current.
    Add(MakeRun({Block({St(0, 0), St(2000, 0), St(2000, 2000), St(0, 2000), St(0, 0)}, 23)}));
    Cur().Reset(0);
    // The current thread differs from the run's 23, so a tape coloured with the current thread
    // would be noticed below.
    doc.m_threads.current = 5;
    doc.m_output.machine.nType = kMachineEmbroidery;
    doc.m_output.machine.nDataFormat = kFileDST;
    // Page size, colour, shadow, origin and step limit get distinctive values, so that finding
    // them in the new document shows they were carried over and are not its defaults.
    doc.m_header.m_page.width = 321.0;
    doc.m_header.m_page.height = 123.0;
    doc.m_header.m_window.color = RGB(10, 20, 30);
    doc.m_header.m_window.shadow = 0;
    doc.m_ptOrigin = {150, 250};
    doc.m_output.machine.dMaxStepWork = 3.5;

    CDrawingDoc fresh;
    auto* freshView = new CDrawingView;
    int progressShown = 0;
    // The callback captures the test's locals by reference. That works because SendMessage returns
    // only after the command, and with it the callback, has finished.
    frame.onNewFile = [&] {
        // Noted at the moment of the new-file command, since the progress display would be gone
        // after the command in either case.
        progressShown = frame.GetStatusProgress() != nullptr;
        fresh.AddView(freshView);
        ASSERT_TRUE(freshView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH),
                                      window, 2));
        while (!fresh.m_layers.IsEmpty()) delete fresh.m_layers.RemoveHead();
        // The new document gets a single empty layer, and its current position is set again
        // because the old one belonged to a deleted layer.
        fresh.m_layers.AddTail(new CLayer(CString("L")));
        fresh.m_posCurrentLayer = fresh.m_layers.GetHeadPosition();
        // The command finds the new document through the frame's active view, so without this it
        // would have nowhere to put the tape.
        frame.SetActiveView(freshView, FALSE);
    };
    ASSERT_TRUE(Enabled(33021));
    view->SendMessage(WM_COMMAND, 33021);
    // The frame belongs to the fixture and outlives the local document, so its reference to the
    // new view is dropped here.
    frame.SetActiveView(nullptr, FALSE);
    EXPECT_EQ(driver.boxes, std::vector<std::string>{});
    EXPECT_EQ(progressShown, 0) << "the compilation's progress has ended before the new file";
    EXPECT_EQ(frame.GetStatusProgress(), nullptr);

    // The design itself is untouched.
    EXPECT_EQ(layer->m_objects.GetCount(), 1);
    ASSERT_EQ(fresh.m_layers.GetCount(), 1);
    const CObList& objects = static_cast<CLayer*>(fresh.m_layers.GetHead())->m_objects;
    ASSERT_EQ(objects.GetCount(), 1);
    auto* run = dynamic_cast<CRun*>(objects.GetHead());
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->m_stitch.GetFirstPoint(0), nullptr);
    // The colour comes from the design's stitches, 23, and not from the current thread, 5.
    EXPECT_EQ(run->m_stitch.GetFirstBlock(0)->GetAttr(), 23);
    EXPECT_EQ(freshView->m_nSelCount, 1);
    EXPECT_DOUBLE_EQ(fresh.m_header.m_page.width, 321.0);
    EXPECT_DOUBLE_EQ(fresh.m_header.m_page.height, 123.0);
    EXPECT_EQ(fresh.m_header.m_window.color, RGB(10, 20, 30));
    EXPECT_EQ(fresh.m_header.m_window.shadow, 0);
    EXPECT_EQ(fresh.m_ptOrigin.x, 150);
    EXPECT_EQ(fresh.m_ptOrigin.y, 250);
    EXPECT_DOUBLE_EQ(fresh.m_output.machine.dMaxStepWork, 3.5);
    // The design's first stitch becomes the tape's start point, as stored.
    EXPECT_EQ(fresh.m_output.machine.bStartPoint, 1);
    EXPECT_EQ(fresh.m_output.machine.nStartAlign, 0);
    // The origin of (150, 250) is not added: the start point is the first stitch's stored
    // position, (0, 0).
    EXPECT_EQ(fresh.m_output.machine.ptStart.x, 0);
    EXPECT_EQ(fresh.m_output.machine.ptStart.y, 0);
}

TEST_F(StitchNavTest, OpeningTapeWithoutANewWindowLeavesTheDesign) {
    ScopedWorkBuffer buffer(size_t{8} << 20);
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    Add(MakeRun({Block({St(0, 0), St(2000, 0), St(2000, 2000), St(0, 2000), St(0, 0)})}));
    Cur().Reset(0);
    doc.m_output.machine.nType = kMachineEmbroidery;
    doc.m_output.machine.nDataFormat = kFileDST;
    // No callback is set in this test, so the new-file command passes through to the base frame
    // and no new view becomes active. The settings are copied first to show that the start point
    // is not written into the open design instead.
    const OutputParams before = doc.m_output;
    view->SendMessage(WM_COMMAND, 33021);
    EXPECT_EQ(driver.boxes, std::vector<std::string>{});
    EXPECT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_EQ(doc.m_output.machine.bStartPoint, before.machine.bStartPoint);
    EXPECT_EQ(frame.GetStatusProgress(), nullptr);
}

TEST_F(StitchNavTest, OutlineOfASinglePointDesignIsRefused) {
    ScopedWorkBuffer buffer(size_t{8} << 20);
    // A single point has neither width nor height, so there is no area to draw an outline around.
    Add(MakeRun({Block({St(500, 500)})}));
    Cur().Reset(0);
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    const int objects = layer->m_objects.GetCount();
    view->SendMessage(WM_COMMAND, 32998);
    EXPECT_EQ(layer->m_objects.GetCount(), objects);
    // The one message says that the design's size is empty, and no object has been added before it
    // appears.
    EXPECT_EQ(driver.boxes, (std::vector<std::string>{"花版尺寸为空!"}));
}

}  // namespace

// ---------------------------------------------------------------- go-to dialog

namespace {

using testsupport::Click;
using testsupport::TypeInto;

// The control must exist, as it is used without a null check.
std::string ItemText(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }

// Runs the modal go-to dialog with scripts. A test queues its script before sending command 628,
// which does not return until the dialog closes, so each script ends by clicking Cancel. An empty
// script queue afterwards shows that the dialog really opened and the script was taken.
class GoToDialogTest : public StitchNavTest {
protected:
    // Stitches 1-40, a jump at 41, 42-81, a jump at 82, 83-122.
    void JumpDesign() {
        // The three runs of 40 and the two jumps add up to 122 points: the first jump follows
        // stitch 40, and the second follows 41 + 40 = 81.
        Add(MakeRun({Line(40, 0, 1000, 10), Block({Pt(kPointJump, kCodeNone, 400, 1200)}), Line(40, 400, 1200, 10),
                     Block({Pt(kPointJump, kCodeNone, 800, 1400)}), Line(40, 800, 1400, 10)}));
        Cur().Reset(0);
        ASSERT_EQ(Total(), 122);
    }
    void ChooseKind(CWnd* w, int kind) {
        // Choosing a kind may replace the input control under the same id, so callers fetch it
        // again and do not keep an older pointer.
        testsupport::ChooseItem(static_cast<CListBox*>(w->GetDlgItem(CGoToStitchDlg::kIdKinds)), kind);
    }
    testsupport::DialogDriver driver;
    // The scope takes the driver's address, so it is declared after the driver and is destroyed
    // before it.
    testsupport::DriverScope scope{&driver};
};

TEST_F(GoToDialogTest, WalksToATypedNumberAndSwitchesItsInput) {
    JumpDesign();
    doc.m_output.machine.nType = kMachineEmbroidery;
    At(10);
    driver.scripts.push_back([&](CWnd* w) {
        auto* kinds = static_cast<CListBox*>(w->GetDlgItem(CGoToStitchDlg::kIdKinds));
        ASSERT_EQ(kinds->GetCount(), 5);
        const char* expected[] = {"第几针", "跳针", "功能码", "颜色", "排针表"};
        for (int i = 0; i < 5; ++i) {
            CString s;
            kinds->GetText(i, s);
            EXPECT_EQ(std::string(s.c_str()), expected[i]);
        }
        EXPECT_EQ(kinds->GetCurSel(), 0);
        EXPECT_EQ(w->GetWindowText(), CString("针位浏览,去 ..."));
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdPrevious), "去");
        // Going to a number has no direction, so the first button alone does the work and the
        // second is disabled.
        EXPECT_FALSE(w->GetDlgItem(CGoToStitchDlg::kIdNext)->IsWindowEnabled());
        CWnd* edit = w->GetDlgItem(CGoToStitchDlg::kIdInput);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdInput), "10");
        // Beside the list, 150 by 25 pixels.
        CRect list, box;
        w->GetDlgItem(CGoToStitchDlg::kIdKinds)->GetWindowRect(&list);
        edit->GetWindowRect(&box);
        EXPECT_EQ(box.left, list.right + 10);
        EXPECT_EQ(box.top, list.top);
        EXPECT_EQ(box.Width(), 150);
        EXPECT_EQ(box.Height(), 25);

        TypeInto(edit, "77");
        Click(w->GetDlgItem(CGoToStitchDlg::kIdPrevious));
        EXPECT_EQ(Number(), 77);
        // Text that is not a whole positive number leaves the cursor on 77; "12x" is refused as a
        // whole and not read as 12.
        const char* refused[] = {"abc", "0", "-5", "12x"};  // "-" is no shortcut here
        for (const char* typed : refused) {
            TypeInto(w->GetDlgItem(CGoToStitchDlg::kIdInput), typed);
            Click(w->GetDlgItem(CGoToStitchDlg::kIdPrevious));
            EXPECT_EQ(Number(), 77) << typed;
        }

        // Function codes: a list of the machine's codes in place of the edit.
        ChooseKind(w, 2);
        // The cast tells the two kinds of input apart: a combo box for function codes, and null
        // for the edit that returns with the colours.
        auto* combo = dynamic_cast<CComboBox*>(w->GetDlgItem(CGoToStitchDlg::kIdInput));
        ASSERT_NE(combo, nullptr);
        EXPECT_GT(combo->GetCount(), 3);
        EXPECT_EQ(combo->GetCurSel(), 0);
        CString first;
        combo->GetLBText(0, first);
        EXPECT_EQ(std::string(first.c_str()), "换色");
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdMachine), std::string(GetMachineKindName(kMachineEmbroidery).c_str()));
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdPrevious), "前一个");
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdNext), "后一个");

        // Colours: a disabled edit again, with the current number.
        ChooseKind(w, 3);
        CWnd* again = w->GetDlgItem(CGoToStitchDlg::kIdInput);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(dynamic_cast<CComboBox*>(again), nullptr);
        EXPECT_FALSE(again->IsWindowEnabled());
        // The edit is rebuilt with the cursor's number, 77, since the refused entries did not move
        // it.
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdInput), "77");
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdMachine), "");
        EXPECT_TRUE(w->GetDlgItem(CGoToStitchDlg::kIdNext)->IsWindowEnabled());
        Click(w->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, 628);
    EXPECT_TRUE(driver.scripts.empty());
}

TEST_F(GoToDialogTest, FindsThePreviousAndNextJump) {
    JumpDesign();
    At(60);
    driver.scripts.push_back([&](CWnd* w) {
        ChooseKind(w, 1);
        Click(w->GetDlgItem(CGoToStitchDlg::kIdPrevious));
        EXPECT_EQ(Number(), 41);
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdInput), "41");
        // The search continues from the jump just found, so it passes over 41 and stops at 82, not
        // at the stitch 60 where the test began.
        Click(w->GetDlgItem(CGoToStitchDlg::kIdNext));
        EXPECT_EQ(Number(), 82);
        EXPECT_EQ(ItemText(w, CGoToStitchDlg::kIdInput), "82");
        Click(w->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, 628);
    EXPECT_TRUE(driver.scripts.empty());
}

// The dialog as a person sees it, with its edit and with the list of
// function codes.
TEST_F(GoToDialogTest, LooksAsItsTemplateSays) {
    JumpDesign();
    doc.m_output.machine.nType = kMachineEmbroidery;
    stitchora::win::DialogTemplate t;
    // The sizes to compare with come from the dialog's resource, so the template must load before
    // the dialog is opened.
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CGoToStitchDlg::IDD, t));
    driver.scripts.push_back([&](CWnd* w) {
        auto& dlg = static_cast<CDialog&>(*w);
        testsupport::CheckDialogLook(dlg, t.cx, t.cy, "dialog_228");
        // The rectangles are compared before the kind is changed, because the list of codes then
        // takes the place of the edit.
        testsupport::CheckControlsAtTemplateRects(dlg, t);
        ChooseKind(w, 2);
        testsupport::CheckDialogLook(dlg, t.cx, t.cy, "dialog_228_codes");
        Click(w->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, 628);
    EXPECT_TRUE(driver.scripts.empty());
}

}  // namespace

}  // namespace test_file_view_stitchnav_test
