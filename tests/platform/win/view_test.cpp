/*
 * Drives the window layer through real widgets, sent messages and a test driver, then checks what
 * the screen, the documents and the clipboard hold. Frames and views are made with new and ended
 * through DestroyWindow on the frame; the tests never delete them. Message boxes and file choices
 * go to the driver that a DriverScope has installed, so a scope must be alive wherever a question
 * can come up. The document tests share a fixture that ties application, template and main frame
 * together. Commands enter there as messages to the main frame, and the outcome is read from the
 * document, the template and the driver's record.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include <QCoreApplication>
#include <QImage>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/archive.h"
#include "platform/win/clipboard.h"
#include "platform/win/docview.h"
#include "platform/win/windc.h"
#include "wintest.h"

namespace test_file_platform_win_view_test {

using namespace wintest;

namespace {

// ---- drawing model

class DrawView : public CView {
public:
    // Counts the OnDraw calls, which tells a repaint from the kept image apart from a fresh
    // drawing.
    int draws = 0;
    // The whole client area is filled first, since a later fill would cover the red block. The
    // block spans x 20 to 79 and y 20 to 59, so the pixels the tests probe at (10, 10), (30, 10)
    // and (90, 60) all lie on the plain background.
    void OnDraw(CDC* pDC) override {
        ++draws;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(240, 250, 230));
        pDC->FillSolidRect(20, 20, 60, 40, RGB(200, 30, 30));
    }
};

// Inverts the pixels along the rectangle's outline, so a second call with the same rectangle
// restores them. LineTo leaves out its end point, so each corner is inverted once, by the segment
// that starts there; a corner drawn twice would vanish from the band.
void RubberBand(CWnd* w, const CRect& r) {
    CClientDC dc(w);
    // Declared after the device context, so it is destroyed first, while the context still exists.
    CROP2Guard rop(&dc, R2_NOT);
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
}

class ViewDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new DrawView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 120), frame, 1));
        // Forces the pending first paint now, so each test starts with draws at 1 and a finished
        // image.
        view->UpdateWindow();
    }
    void TearDown() override { frame->DestroyWindow(); }
    CFrameWnd* frame = nullptr;
    DrawView* view = nullptr;
};

TEST_F(ViewDrawing, RubberBandDrawnTwiceWithNotErasesItselfAlsoAcrossARepaint) {
    ASSERT_EQ(view->draws, 1);
    // A deep copy, so that later drawing cannot reach the pixels kept for comparison.
    const QImage before = view->ShownImage().copy();
    const CRect band(10, 10, 90, 70);
    RubberBand(view, band);
    EXPECT_NE(view->ShownImage(), before);
    // The complement also flips the alpha byte from FF to 00, and the OR sets it again. The
    // background 240, 250, 230 is FFF0FAE6, its complement 000F0519, and the expected pixel
    // FF0F0519.
    EXPECT_EQ(view->ShownImage().pixel(10, 10), ~before.pixel(10, 10) | 0xFF000000u);

    // The screen shows the band, and showing it again draws nothing anew.
    QImage screen = view->ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, view->ShownImage());
    view->ClientWidget()->repaint();
    // Still 1: the repaint came from the kept image. A call to OnDraw here would have painted over
    // the band.
    EXPECT_EQ(view->draws, 1);

    // The same rectangle again, after the repaint. The inversion cancels out only if the repaint
    // left the kept image as it was.
    RubberBand(view, band);
    EXPECT_EQ(view->ShownImage(), before);
    // Converted because images of different formats do not compare equal, whatever their pixels.
    screen = view->ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, before);
    EXPECT_EQ(view->draws, 1);
}

TEST_F(ViewDrawing, InvalidatedAreaIsDrawnAgainByOnDraw) {
    RubberBand(view, CRect(10, 10, 90, 70));
    CRect part(0, 0, 50, 50);
    // Only records the area; the drawing waits for UpdateWindow, so the pending rectangle can be
    // read in between.
    view->InvalidateRect(&part);
    CRect pending;
    EXPECT_TRUE(view->GetUpdateRect(&pending));
    EXPECT_EQ(pending, part);
    // OnDraw fills the whole client area, yet the band must survive outside the invalid part, so
    // the drawing has to be clipped to that part. The probe (30, 10) is on the band's top edge
    // inside the 50 by 50 area, and (90, 60) is on its right edge outside.
    view->UpdateWindow();
    EXPECT_EQ(view->draws, 2);
    // Drawing has used up the update area; without that the next update would draw again.
    EXPECT_FALSE(view->GetUpdateRect(&pending));
    // Inside the invalid part the band is gone, outside it stays.
    EXPECT_EQ(view->ShownImage().pixel(30, 10), QColor(240, 250, 230).rgb());
    EXPECT_NE(view->ShownImage().pixel(90, 60), QColor(240, 250, 230).rgb());
}

// ---- scroll view

class ScrollTestView : public CScrollView {
public:
    void OnDraw(CDC*) override {}
};

// Checks the sizes worked out by default, the position after each scroll message, and contents too
// large for a 16-bit position. The position, the bars and the client size are checked together
// because they must stay in step.
TEST(ScrollView, StepsPositionsAndSizeLimit) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    auto* v = new ScrollTestView;
    ASSERT_TRUE(v->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), frame, 1));
    frame->RecalcLayout();
    // Comes after RecalcLayout, since the client sizes below count on exactly 200 by 150.
    v->MoveWindow(0, 0, 200, 150);
    v->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    // With no page or line size given, a page is a tenth of the content and a line a tenth of a
    // page: 1000 gives 100 and 10, 800 gives 80 and 8.
    EXPECT_EQ(v->GetPageSize(), CSize(100, 80));
    EXPECT_EQ(v->GetLineSize(), CSize(10, 8));
    // Both bars are shown beside the client area, which keeps the rest.
    ASSERT_NE(v->GetScrollBarWidget(SB_HORZ), nullptr);
    EXPECT_FALSE(v->GetScrollBarWidget(SB_HORZ)->isHidden());
    EXPECT_FALSE(v->GetScrollBarWidget(SB_VERT)->isHidden());
    CRect client;
    v->GetClientRect(&client);
    // The vertical bar takes its width from the client area and the horizontal bar its height, so
    // each size is reduced by the other direction's bar.
    EXPECT_EQ(client.Width(), 200 - v->GetScrollBarWidget(SB_VERT)->width());
    EXPECT_EQ(client.Height(), 150 - v->GetScrollBarWidget(SB_HORZ)->height());
    // The farthest vertical position, where the end of the content meets the lower edge of the
    // client area.
    const LONG bottom = 800 - client.Height();
    struct Step {
        UINT msg, code, pos;
        CPoint expected;
    };
    // Each step starts where the one before ended, so the order matters. Down a line gives 8, and
    // a page more gives 88. Right and left return x to 0, and a further step left stays at 0
    // instead of going negative. The last step goes to the top and leaves x at 333.
    const Step steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, 0, {0, 8}},      {WM_VSCROLL, SB_PAGEDOWN, 0, {0, 88}},
        {WM_HSCROLL, SB_LINEDOWN, 0, {10, 88}},    {WM_HSCROLL, SB_LINEUP, 0, {0, 88}},
        {WM_HSCROLL, SB_LINEUP, 0, {0, 88}},       {WM_VSCROLL, SB_BOTTOM, 0, {0, bottom}},
        {WM_HSCROLL, SB_THUMBTRACK, 333, {333, bottom}}, {WM_VSCROLL, SB_TOP, 0, {333, 0}},
    };
    for (const auto& s : steps) {
        // The code travels in the low word and the thumb position in the high word, so a message
        // can carry positions only up to 65535.
        v->SendMessage(s.msg, MAKELONG(static_cast<WORD>(s.code), static_cast<WORD>(s.pos)));
        EXPECT_EQ(v->GetScrollPosition(), s.expected) << s.msg << " " << s.code;
        // The bar has to follow the view as well, including after moves that did not come from the
        // bar.
        EXPECT_EQ(v->GetScrollBarWidget(s.msg == WM_VSCROLL ? SB_VERT : SB_HORZ)->value(),
                  s.msg == WM_VSCROLL ? s.expected.y : s.expected.x);
    }
    // A content far past 16 bits: the bar's thumb moves over all of it.
    v->SetScrollSizes(MM_TEXT, CSize(400000, 50), CSize(500, 10), CSize(5, 1));
    EXPECT_EQ(v->GetTotalSize(), CSize(400000, 50));
    // New sizes keep the old position as long as it still fits: x stays 333, and y was already 0.
    EXPECT_EQ(v->GetScrollPosition(), CPoint(333, 0));
    QScrollBar* across = v->GetScrollBarWidget(SB_HORZ);
    // Moves the slider itself, because 300000 does not fit the 16-bit field of a scroll message;
    // cut to 16 bits it would arrive as 37856.
    across->setSliderPosition(300000);
    EXPECT_EQ(v->GetScrollPosition(), CPoint(300000, 0));
    EXPECT_EQ(across->value(), 300000);
    // A width above the limit is cut to the limit, while the height of 50 passes unchanged.
    v->SetScrollSizes(MM_TEXT, CSize(CScrollView::kMaxScrollSize + 1000, 50), CSize(500, 10), CSize(5, 1));
    EXPECT_EQ(v->GetTotalSize(), CSize(CScrollView::kMaxScrollSize, 50));
    frame->DestroyWindow();
}

// ---- status bar and progress

TEST(StatusBar, PromptInPaneZeroAndProgressInside) {
    CStatusBar statusBar;  // a member of the frame in the program: not self-deleting
    CStatusBar* bar = &statusBar;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ASSERT_TRUE(bar->Create(frame));
    // The separator entry becomes pane 0, which takes the prompt text. Indexes follow the array
    // order, so command 102 is found at index 2.
    const UINT ids[] = {ID_SEPARATOR, 101, 102};
    ASSERT_TRUE(bar->SetIndicators(ids, 3));
    frame->SetMessageText("就绪");
    EXPECT_EQ(bar->GetPaneText(0), "就绪");
    // The test never hands the bar to the frame itself; creating it with the frame as parent is
    // enough for the frame to find it.
    EXPECT_EQ(frame->GetMessageBar(), bar);
    EXPECT_EQ(bar->CommandToIndex(102), 2);
    bar->SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS, 150);
    UINT id, style;
    int width;
    bar->GetPaneInfo(0, id, style, width);
    EXPECT_EQ(width, 150);
    CRect pane;
    bar->GetItemRect(0, &pane);
    EXPECT_EQ(pane.Width(), 150);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(40, 2, 150, 18), bar, 1));
    // The control sits inside the bar's client widget, so its rectangle is relative to the bar and
    // not to the frame.
    EXPECT_EQ(progress.Widget()->parentWidget(), bar->ClientWidget());
    progress.SetRange(0, 100);
    progress.SetStep(1);
    progress.SetPos(40);
    // Adds the step of 1 to the position 40.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 41);
    EXPECT_EQ(static_cast<QProgressBar*>(progress.Widget())->value(), 41);
    // SetPos answers with the position before the call, here 41, even though the new one is cut
    // from 500 to 100.
    EXPECT_EQ(progress.SetPos(500), 41);
    EXPECT_EQ(progress.GetPos(), 100);  // kept inside the range
    // The child goes first, while its parent bar still exists.
    progress.DestroyWindow();
    frame->DestroyWindow();
}

// ---- message boxes and modal loops

// The program's main frame creates its status bar while the frame is still
// hidden; once shown, the bar is laid out along the bottom with its height.
class FrameWithStatusBar : public CMDIFrameWnd {
protected:
    // The base class runs first, so the frame is set up before the bar is attached. Returning -1
    // reports that creation failed, both for the base class and for the bar.
    int OnCreate(LPCREATESTRUCT lpcs) override {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
        static const UINT indicators[] = {ID_SEPARATOR};
        if (!bar.Create(this) || !bar.SetIndicators(indicators, 1)) return -1;
        RecalcLayout();
        return 0;
    }

public:
    // A member, so it lives as long as the frame object and needs no delete.
    CStatusBar bar;
};

TEST(StatusBar, MainFrameShowsItsBarAlongTheBottom) {
    auto* frame = new FrameWithStatusBar;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOWNORMAL);
    // Lets the pending show and layout events run before the bar is measured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->bar.IsWindowVisible());
    CRect client, bar;
    frame->GetClientRect(&client);
    frame->bar.GetWindowRect(&bar);
    EXPECT_GT(bar.Height(), 0);
    EXPECT_EQ(bar.Width(), client.Width());
    frame->DestroyWindow();
    QCoreApplication::processEvents();
}

// Covers both forms of AfxMessageBox, with a text and with a string resource number. Neither
// passes a caption, so the application's title is used.
TEST(MessageBoxes, DriverAnswersWithTheProgramTitleAsCaption) {
    CWinApp app("刺绣设计");
    ScriptedDriver driver;
    DriverScope scope(&driver);
    driver.answer = IDYES;
    EXPECT_EQ(AfxMessageBox("继续吗?", MB_YESNO | MB_ICONQUESTION), IDYES);
    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(driver.asked.size(), 1u);
    EXPECT_EQ(driver.asked[0].caption, "刺绣设计");
    EXPECT_EQ(driver.asked[0].text, "继续吗?");
    EXPECT_EQ(driver.asked[0].type, MB_YESNO | MB_ICONQUESTION);
    // The scripted driver gives its fixed answer whatever buttons the box offers, so an OK box
    // returns IDYES here.
    EXPECT_EQ(AfxMessageBox(57347, MB_OK | MB_ICONEXCLAMATION), IDYES);
    EXPECT_EQ(driver.asked[1].text, "无标题");
}

TEST(MessageBoxes, DefaultDriverPressesTheDefaultButton) {
    stitchora::win::TestDriver driver;
    DriverScope scope(&driver);
    // Pairs of box type and expected answer. Without a default-button flag the first button
    // counts; MB_DEFBUTTON2 picks the second, which is No for a yes/no box and Cancel for an
    // OK/Cancel box.
    const std::pair<UINT, int> cases[] = {
        {MB_OK | MB_ICONERROR, IDOK},        {MB_OKCANCEL, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES}, {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL, IDYES},             {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    for (auto [type, answer] : cases) EXPECT_EQ(MessageBox(nullptr, "?", nullptr, type), answer) << type;
}

// With a driver installed, RunModalLoop leaves the loop to the driver's RunModal. One driver ends
// it with 42, and the plain one sets no result.
TEST(ModalLoops, DriverEndsTheLoop) {
    struct Ends : stitchora::win::TestDriver {
        void RunModal(CWnd* w) override { w->EndModalLoop(42); }
    } ends;
    CWnd w;
    ASSERT_TRUE(w.Create(nullptr, "modal", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    {
        DriverScope scope(&ends);
        EXPECT_EQ(w.RunModalLoop(), 42);
    }
    stitchora::win::TestDriver plain;
    DriverScope scope(&plain);
    // When the driver sets no result the loop counts as cancelled, and the window must not remain
    // marked as modal.
    EXPECT_EQ(w.RunModalLoop(), IDCANCEL);
    EXPECT_FALSE(w.IsInModalLoop());
}

TEST(ModalLoops, RealLoopEndsWhenEndModalLoopIsCalled) {
    CWnd w;
    ASSERT_TRUE(w.Create(nullptr, "modal", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    // An installed driver would take the place of the real event loop, so there must be none.
    ASSERT_EQ(stitchora::win::GetTestDriver(), nullptr);
    // A zero timer fires only once events are processed, so the call arrives from inside the
    // running loop. Capturing w by reference works because RunModalLoop does not return before
    // that.
    QTimer::singleShot(0, [&w] { w.EndModalLoop(5); });
    EXPECT_EQ(w.RunModalLoop(), 5);
}

// ---- documents

class NumberDoc : public CDocument {
    DECLARE_DYNCREATE(NumberDoc)
public:
    // A document value that makes storing throw before a byte is written.
    static constexpr int kOutOfMemory = -1;
    // A first number in the file that makes loading throw the exception of a failed list access.
    static constexpr LONG kCollectionFault = 0x5355;
    int value = 0;
    // The format is two LONGs, a marker and the value, 8 bytes in all. Storing and loading must
    // keep the same order and widths.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Collections inside a document's data throw the standard exceptions.
            if (value == kOutOfMemory) throw std::bad_alloc();
            ar << static_cast<LONG>(0x5354) << static_cast<LONG>(value);
        } else {
            LONG magic = 0, v = 0;
            ar >> magic >> v;
            if (magic == kCollectionFault) throw std::out_of_range("list index");
            // Reached by any other marker. The value is assigned only after both checks, so a
            // refused file leaves it unchanged.
            if (magic != 0x5354) throw CArchiveException(CArchiveException::badClass, "", "NumberDoc");
            value = v;
        }
    }
};
IMPLEMENT_DYNCREATE(NumberDoc, CDocument)

class NumberView : public CView {
    DECLARE_DYNCREATE(NumberView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(NumberView, CView)

class NumberChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(NumberChild)
};
IMPLEMENT_DYNCREATE(NumberChild, CMDIChildWnd)

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("stitchora_win_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        // Ties together the document, frame and view classes that are created for each opened
        // document. The three classes need their DYNCREATE macros for this.
        tmpl = new CMultiDocTemplate(129, RUNTIME_CLASS(NumberDoc), RUNTIME_CLASS(NumberChild), RUNTIME_CLASS(NumberView));
        app.AddDocTemplate(tmpl);
    }
    // The test's own driver scope has ended by now, so another is installed. Answering No drops
    // modified documents without saving. The documents close before the main window goes, and the
    // folder is removed last.
    void TearDown() override {
        DriverScope scope(&driver);
        driver.answer = IDNO;
        app.CloseAllDocuments(FALSE);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        QCoreApplication::processEvents();
        std::filesystem::remove_all(dir);
    }
    // Returns a temporary string, so a c_str() taken from it is valid only within the same
    // statement.
    std::string Path(const char* name) const { return (dir / name).string(); }

    CWinApp app;
    CMDIFrameWnd* main = nullptr;
    CDocTemplate* tmpl = nullptr;
    ScriptedDriver driver;
    std::filesystem::path dir;
};

TEST_F(DocumentTest, NewDocumentHasAFrameAViewAndAnUntitledName) {
    auto* doc = static_cast<NumberDoc*>(app.OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "无标题1");
    ASSERT_EQ(doc->Views().size(), 1u);
    POSITION pos = doc->GetFirstViewPosition();
    CView* v = doc->GetNextView(pos);
    // GetNextView moves the position on, and null after the first view shows that there is no
    // second.
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(v->GetDocument(), doc);
    EXPECT_EQ(main->MDIGetActive(), v->GetParentFrame());
    EXPECT_EQ(main->GetActiveDocument(), doc);
    EXPECT_FALSE(doc->IsModified());
    auto* second = app.OpenDocumentFile(nullptr);
    // The number in the title counts up with each new document.
    EXPECT_EQ(second->GetTitle(), "无标题2");
    EXPECT_EQ(main->GetChildFrames().size(), 2u);
}

TEST_F(DocumentTest, TheWindowMenuListsTheOpenDocumentsAndSwitchesBetweenThem) {
    CDocument* first = app.OpenDocumentFile(nullptr);
    CDocument* second = app.OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    CMenu* bar = main->GetMenu();
    ASSERT_NE(bar, nullptr);
    CMenu* windows = nullptr;
    for (int i = 0; i < bar->GetMenuItemCount(); ++i)
        if (CMDIFrameWnd::IsWindowMenu(bar->GetSubMenu(i))) windows = bar->GetSubMenu(i);
    ASSERT_NE(windows, nullptr);
    // The menu's own items, counted before any window is listed, as the base for the counts below.
    const int own = windows->GetMenuItemCount();
    // The popup as it opens: its list (the active window marked "*") and
    // how many items it has.
    auto opened = [&](int* items) {
        // The list is built when the popup is about to open, so the test sends that message and
        // then refreshes the item states, on which the check mark depends.
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(windows->GetSafeHmenu()), 10);
        windows->UpdateCommandUI(main, TRUE);
        std::vector<std::string> listed;
        for (int i = 0; i < windows->GetMenuItemCount(); ++i) {
            const UINT id = windows->GetMenuItemID(i);
            // Skips separators and the menu's own commands, whose ids lie outside the range kept
            // for child windows.
            if (id < AFX_IDM_FIRST_MDICHILD || id > AFX_IDM_LAST_MDICHILD) continue;
            CString text;
            windows->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const bool checked = windows->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED;
            listed.push_back(std::string(text.c_str()) + (checked ? "*" : ""));
        }
        *items = windows->GetMenuItemCount();
        return listed;
    };
    int items = 0;
    EXPECT_EQ(opened(&items), (std::vector<std::string>{"&1 无标题1", "&2 无标题2*"}));
    EXPECT_EQ(items, own + 3) << "a separator and the two windows";
    EXPECT_EQ(opened(&items), (std::vector<std::string>{"&1 无标题1", "&2 无标题2*"}));
    EXPECT_EQ(items, own + 3) << "opened again, the list is not doubled";

    // The first id of the range stands for the first listed window, so sending it activates that
    // document.
    main->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(main->GetActiveDocument(), first);
    EXPECT_EQ(opened(&items), (std::vector<std::string>{"&1 无标题1*", "&2 无标题2"}));

    first->OnCloseDocument();
    // The remaining window moves up to number 1 but keeps its title.
    EXPECT_EQ(opened(&items), (std::vector<std::string>{"&1 无标题2*"}));
    second->OnCloseDocument();
    EXPECT_TRUE(opened(&items).empty());
}

TEST_F(DocumentTest, SaveAndOpenThroughSerialize) {
    DriverScope scope(&driver);
    auto* doc = static_cast<NumberDoc*>(app.OpenDocumentFile(nullptr));
    doc->value = 426;
    doc->SetModifiedFlag();
    // The path the driver gives when the save command opens the file dialog.
    driver.filePath = Path("a.dat").c_str();
    main->SendMessage(WM_COMMAND, ID_FILE_SAVE);  // no name yet: asks for one
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), driver.filePath);
    EXPECT_EQ(doc->GetTitle(), "a.dat");
    // Two LONGs of 4 bytes, with nothing added around them.
    EXPECT_EQ(std::filesystem::file_size(Path("a.dat")), 8u);

    auto* again = static_cast<NumberDoc*>(tmpl->OpenDocumentFile(Path("a.dat").c_str()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->value, 426);
    // The driver records message boxes only, so the file dialog does not count here.
    EXPECT_TRUE(driver.asked.empty());
}

// Three ways for a load to fail: no file, a file of 2 bytes that ends inside the first LONG, and 8
// readable bytes with the wrong marker. Each must give exactly one message and leave neither
// document nor frame.
TEST_F(DocumentTest, BadFilesGiveAClearErrorAndNoDocument) {
    DriverScope scope(&driver);
    {
        FILE* f = std::fopen(Path("short.dat").c_str(), "wb");
        std::fputs("ST", f);
        std::fclose(f);
        f = std::fopen(Path("wrong.dat").c_str(), "wb");
        const char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        std::fwrite(bytes, 1, 8, f);
        std::fclose(f);
    }
    for (const char* name : {"missing.dat", "short.dat", "wrong.dat"}) {
        // Cleared for each name, so the count of one belongs to this file alone.
        driver.asked.clear();
        EXPECT_EQ(tmpl->OpenDocumentFile(Path(name).c_str()), nullptr) << name;
        ASSERT_EQ(driver.asked.size(), 1u) << name;
        EXPECT_FALSE(driver.asked[0].text.IsEmpty());
        EXPECT_TRUE(tmpl->Documents().empty());
    }
    // Runs pending events first, so that a frame still waiting to be removed is not counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->GetChildFrames().empty());
}

TEST_F(DocumentTest, StandardExceptionsFailTheLoadOrSaveWithAMessage) {
    DriverScope scope(&driver);
    {
        FILE* f = std::fopen(Path("fault.dat").c_str(), "wb");
        // Read with the low byte first, 55 53 00 00 is 0x5355, the marker for the collection
        // fault.
        const char bytes[8] = {0x55, 0x53, 0, 0, 1, 0, 0, 0};
        std::fwrite(bytes, 1, 8, f);
        std::fclose(f);
    }
    EXPECT_EQ(tmpl->OpenDocumentFile(Path("fault.dat").c_str()), nullptr);
    ASSERT_EQ(driver.asked.size(), 1u);
    EXPECT_FALSE(driver.asked[0].text.IsEmpty());

    driver.asked.clear();
    auto* doc = static_cast<NumberDoc*>(app.OpenDocumentFile(nullptr));
    doc->value = NumberDoc::kOutOfMemory;
    doc->SetModifiedFlag();
    // Storing throws before any output, so the save must fail with one message, keep the modified
    // flag and leave the old file alone.
    EXPECT_FALSE(doc->OnSaveDocument(Path("fault.dat").c_str()));
    ASSERT_EQ(driver.asked.size(), 1u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(std::filesystem::file_size(Path("fault.dat")), 8u);  // the old file stays
    // One entry in the folder: the failed save left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(DocumentTest, ClosingAModifiedDocumentAsks) {
    DriverScope scope(&driver);
    auto* doc = app.OpenDocumentFile(nullptr);
    doc->SetModifiedFlag();
    driver.answer = IDCANCEL;
    // False means the caller must not go on closing; Cancel leads here.
    EXPECT_FALSE(doc->SaveModified());
    ASSERT_EQ(driver.asked.size(), 1u);
    EXPECT_EQ(driver.asked[0].text, "是否保存对 无标题1 的更改?");
    // The mask removes the icon and default-button bits, so only the set of buttons is compared.
    EXPECT_EQ(driver.asked[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    main->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(tmpl->Documents().size(), 1u);  // cancelled: still open
    // No closes the document and drops its changes.
    driver.answer = IDNO;
    main->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_TRUE(tmpl->Documents().empty());
}

TEST_F(DocumentTest, ClosingTheMainWindowAsksForModifiedDocuments) {
    DriverScope scope(&driver);
    auto* doc = app.OpenDocumentFile(nullptr);
    doc->SetModifiedFlag();
    driver.answer = IDCANCEL;
    main->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, main);  // cancelled: the program goes on
    EXPECT_NE(main->GetSafeHwnd(), nullptr);
    EXPECT_EQ(tmpl->Documents().size(), 1u);
    // A cancelled close asks once. The document is still modified, and TearDown later answers No
    // for it.
    EXPECT_EQ(driver.asked.size(), 1u);
}

// ---- clipboard

TEST(Clipboard, RegisteredFormatsTextAndPictures) {
    const UINT fmt = RegisterClipboardFormat("CF_KVD_DRAWING");
    // Registered formats are numbered from 0xC000 up, above the predefined ones.
    EXPECT_GE(fmt, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("CF_KVD_DRAWING"), fmt);
    const UINT other = RegisterClipboardFormat("Object Descriptor");
    EXPECT_NE(other, fmt);
    CString name;
    EXPECT_TRUE(GetClipboardFormatName(fmt, name));
    EXPECT_EQ(name, "CF_KVD_DRAWING");
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    EXPECT_FALSE(SetClipboardBytes(fmt, "x", 1));  // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    // A second open is refused while the clipboard is held.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    // The zeros and the high bytes show that the data is kept by length and not treated as text.
    const BYTE bytes[] = {0, 1, 2, 0xFF, 0x80};
    EXPECT_TRUE(SetClipboardBytes(fmt, bytes, sizeof bytes));
    EXPECT_TRUE(SetClipboardText("绣花 text"));
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    // The third form put in during the same opening; all three must be readable afterwards, side
    // by side.
    EXPECT_TRUE(SetClipboardImage(img));
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
    // Registering a name does not put data under it.
    EXPECT_FALSE(IsClipboardFormatAvailable(other));
    std::vector<BYTE> out;
    ASSERT_TRUE(GetClipboardBytes(fmt, out));
    EXPECT_EQ(out, std::vector<BYTE>(bytes, bytes + sizeof bytes));
    CString text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, "绣花 text");
    std::vector<BYTE> dib;
    ASSERT_TRUE(GetClipboardDib(dib));
    // A header of 40 bytes and two rows. Three pixels of 3 bytes make 9, padded to 12 because rows
    // end on a 4-byte boundary; with 4 bytes a pixel a row is 12 as well.
    EXPECT_GE(dib.size(), 40u + 2u * 12u);
    EXPECT_EQ(dib[0], 40);  // BITMAPINFOHEADER size
}

}  // namespace

}  // namespace test_file_platform_win_view_test
