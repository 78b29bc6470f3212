// The main frame's thread colours of the active design, its screen bitmap,
// the programs that keep it alive and the reopened layers window.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/records_header.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/sysinfo.h"
#include "shell/layerwindow.h"
#include "shell/mainframeshared.h"
#include "ui/dialogs/layerdlg.h"

namespace {
// Read before Qt's headers come in: "slots" is one of their keywords.
COLORREF StoredThreadColour(const CDrawingDoc& doc, int k) { return doc.m_threads.slots[k].color; }
}  // namespace

#include "tests/shell/mainframefixture.h"

extern char** environ;

namespace test_file_shell_mainframecolors_test {

namespace {

using namespace mainframetest;

// A line of the design coloured with thread n.
CLine* AddLineInThread(CDrawingDoc* doc, int n) {
    auto* line = new CLine(0, 0, 1000, 1000);
    SetObjectColor(line, doc->m_threadColors[n], n);
    static_cast<CLayer*>(doc->m_layers.GetHead())->AppendObject(line);
    return line;
}

TEST_F(MainFrameTest, ActiveDesignGivesTheFrameItsThreadColours) {
    EXPECT_NE(g_cfDrawing, 0);
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(frame->m_pToolWindowView, nullptr);
    EXPECT_EQ(frame->m_pToolWindowView, frame->GetActiveDrawingView());
    ASSERT_EQ(frame->m_pThreadColors, frame->m_crThreadColors);
    for (int i : {0, 42, 99}) {
        EXPECT_EQ(frame->m_crThreadColors[i], doc->m_threadColors[i]) << i;
        ASSERT_NE(frame->GetThreadPen(i), nullptr);
        EXPECT_EQ(frame->GetThreadPen(i)->Color(), doc->m_threadColors[i]) << i;
    }
    EXPECT_EQ(frame->m_nCurColor, doc->m_threads.current);
    // The colour bar shows the design's colours, which a new design takes
    // from the default table: not one grey for all.
    CColorBar& bar = frame->GetColorBar();
    ASSERT_EQ(bar.GetColorTable(), frame->m_crThreadColors);
    EXPECT_EQ(bar.GetPanel().GetCurrent(), doc->m_threads.current);
    EXPECT_NE(bar.GetColorTable()[0], bar.GetColorTable()[1]);
    // The colour bar's colours reach the code that colours new objects.
    COLORREF current = 0;
    frame->SetCurrentColor(7);
    ASSERT_EQ(GetCurrentThreadColor(current), 1);
    EXPECT_EQ(current, doc->m_threadColors[7]);
    EXPECT_EQ(bar.GetPanel().GetCurrent(), 7);
}

TEST_F(MainFrameTest, ChangedThreadColourReachesPenTableAndItsObjects) {
    CDrawingDoc* doc = NewDesign();
    CLine* inFive = AddLineInThread(doc, 5);
    CLine* inSix = AddLineInThread(doc, 6);
    auto* group = new CGroup;
    CLine* member = new CLine(0, 0, 10, 10);
    SetObjectColor(member, doc->m_threadColors[5], 5);
    group->m_members.AddTail(member);
    static_cast<CLayer*>(doc->m_layers.GetHead())->AppendObject(group);
    const COLORREF six = doc->m_threadColors[6];
    doc->SetModifiedFlag(FALSE);

    const COLORREF wanted = RGB(12, 34, 56);
    const COLORREF before = frame->m_crThreadColors[5];
    frame->m_crThreadColors[5] = wanted;
    frame->ChangeThreadColor(5, before);
    EXPECT_EQ(doc->m_threadColors[5], wanted);
    EXPECT_EQ(StoredThreadColour(*doc, 5), wanted);
    EXPECT_EQ(frame->GetThreadPen(5)->Color(), wanted);
    EXPECT_EQ(GetObjectRoleField(inFive)->colour, wanted);
    EXPECT_EQ(GetObjectRoleField(member)->colour, wanted);
    EXPECT_EQ(GetObjectRoleField(inSix)->colour, six);
    EXPECT_TRUE(doc->IsModified());

    // Numbers outside the table change nothing.
    struct Row {
        int n;
    };
    for (const Row& row : {Row{-1}, Row{100}, Row{1000}}) {
        frame->ChangeThreadColor(row.n, RGB(1, 2, 3));
        frame->SetCurrentColor(row.n < 0 ? 100 : row.n);
        EXPECT_EQ(frame->GetThreadPen(0)->Color(), doc->m_threadColors[0]) << row.n;
    }
    EXPECT_EQ(doc->m_threadColors[99], frame->m_crThreadColors[99]);

    frame->SetCurrentColor(9);
    EXPECT_EQ(frame->m_nCurColor, 9);
    EXPECT_EQ(doc->m_threads.current, 9);
}

TEST_F(MainFrameTest, ScreenBitmapFollowsTheDisplaySize) {
    EXPECT_EQ(frame->GetScreenBitmapSize(), CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    ASSERT_NE(frame->GetScreenDC(), nullptr);
    frame->SendMessage(WM_DISPLAYCHANGE, 32, (480 << 16) | 640);
    EXPECT_EQ(frame->GetScreenBitmapSize(), CSize(640, 480));
    EXPECT_NE(frame->GetScreenDC(), nullptr);
}

// The bitmap made when it is first asked for is the one made at once: black
// and of the display's size, in whichever order size and DC are asked for;
// a size it cannot have leaves no bitmap and no size.
TEST_F(MainFrameTest, ScreenBitmapMadeOnDemandIsBlackAndWhole) {
    struct Row {
        int width, height;
        bool dcFirst;
    };
    const Row rows[] = {{640, 480, true}, {800, 600, false}, {1, 1, true}};
    for (const Row& r : rows) {
        frame->SendMessage(WM_DISPLAYCHANGE, 32, (r.height << 16) | r.width);
        CDC* dc = nullptr;
        if (r.dcFirst) dc = frame->GetScreenDC();
        EXPECT_EQ(frame->GetScreenBitmapSize(), CSize(r.width, r.height)) << r.width;
        if (!r.dcFirst) dc = frame->GetScreenDC();
        ASSERT_NE(dc, nullptr) << r.width;
        ASSERT_NE(dc->GetCurrentBitmap(), nullptr) << r.width;
        EXPECT_EQ(dc->GetPixel(0, 0), RGB(0, 0, 0)) << r.width;
        EXPECT_EQ(dc->GetPixel(r.width - 1, r.height - 1), RGB(0, 0, 0)) << r.width;
        dc->SetPixel(0, 0, RGB(255, 255, 255));
        EXPECT_EQ(frame->GetScreenDC()->GetPixel(0, 0), RGB(255, 255, 255)) << "the same bitmap each time";
    }
    frame->SendMessage(WM_DISPLAYCHANGE, 32, 0);
    EXPECT_EQ(frame->GetScreenDC(), nullptr);
    EXPECT_EQ(frame->GetScreenBitmapSize(), CSize(0, 0));
}

// A program of its own, running until it is ended.
pid_t StartSleeper() {
    pid_t pid = 0;
    char arg0[] = "sleep";
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    return posix_spawn(&pid, "/bin/sleep", nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

TEST_F(MainFrameTest, RunningStartedProgramHidesTheFrameInsteadOfClosing) {
    const pid_t sleeper = StartSleeper();
    ASSERT_GT(sleeper, 0);
    frame->m_clientWindows.AddProgram(3, sleeper);
    ASSERT_NE(frame->FindRegisteredWindow(3), nullptr);
    EXPECT_EQ(frame->FindRegisteredWindow(3)->pid, sleeper);
    EXPECT_EQ(frame->FindRegisteredWindow(4), nullptr);
    frame->ShowWindow(SW_SHOW);
    CloseFrame();
    ASSERT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_EQ(std::count(record.toolEvents.begin(), record.toolEvents.end(), CMainFrame::kToolCloseAll), 0);
    // Nothing was saved: the frame is still in use.
    EXPECT_EQ(app.GetProfileIntText("STATUS_INDICATOR", "m_nStitchIndicatorID", -1), -1);

    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);
    EXPECT_FALSE(frame->HasRegisteredWindow(false));
    EXPECT_EQ(frame->m_clientWindows.Entries().size(), 1u);
    NewDesign();
    EXPECT_FALSE(frame->HasRegisteredWindow(true));
    EXPECT_TRUE(frame->m_clientWindows.Entries().empty());
    CloseFrame();
    frame = nullptr;
    EXPECT_EQ(app.GetProfileIntText("STATUS_INDICATOR", "m_nStitchIndicatorID", -1), 42);
}

TEST_F(MainFrameTest, LayersWindowOpenAtExitOpensAgainWhereItStood) {
    NewDesign();
    frame->m_toolWindows[3] = CMainFrame::ToolWindowRecord{1, CRect(40, 50, 340, 450)};
    frame->RestoreToolWindows();
    ASSERT_NE(g_pLayerDlg, nullptr);
    EXPECT_TRUE(g_pLayerDlg->IsWindowVisible());
    frame->SaveFrameSettings();
    EXPECT_EQ(app.GetProfileIntText("DIALOG", "m_bInitLayerDlg", -1), 1);
    // Closed at exit: recorded closed, the rectangle kept.
    g_pLayerDlg->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_pLayerDlg, nullptr);
    frame->SaveFrameSettings();
    EXPECT_EQ(app.GetProfileIntText("DIALOG", "m_bInitLayerDlg", -1), 0);
}

}  // namespace

}  // namespace test_file_shell_mainframecolors_test
