// The main frame's services: the progress display in the status bar, the
// drawing context for drawing outside a view, the property sheets by type
// and the helpers over the open designs.
#include <gtest/gtest.h>

#include "document/bkimage.h"
#include "document/layer.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/win/windc.h"
#include "shell/mainframeshared.h"
#include "shell/objectproperties.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "ui/sheets/grouppage.h"
#include "ui/sheets/textsheet.h"
#include "view/drawcontext.h"

namespace test_file_shell_mainframeservices_test {

using namespace mainframetest;
using namespace testsupport;

namespace {

// Drives the main frame as its callers do and checks what it leaves behind in the status bar, in a
// filled drawing context, in the sheets that open and in the documents and views. The fixture
// supplies the frame and the application, and the small helpers here read the status bar back, so
// results are judged from the real controls. Modal sheets are answered by scripts queued before
// the call that opens them. Several tests change state that outlives them, such as the sheet table
// and the zoom limit, and put the earlier value back at their end.
class MainFrameServices : public MainFrameTest {
protected:
    CHyStatusBar& Bar() { return frame->GetStatusBar(); }
    int Pane0Width() {
        UINT id = 0, style = 0;
        int w = 0;
        Bar().GetPaneInfo(0, id, style, w);
        return w;
    }
    // Walks the direct children along the sibling chain and counts those with the id. GetDlgItem
    // would find one match and could not tell one progress bar from two.
    int ChildrenWithId(CWnd* parent, UINT id) {
        int n = 0;
        for (CWnd* w = parent->GetWindow(GW_CHILD); w; w = w->GetNextWindow(GW_HWNDNEXT))
            if (UINT(w->GetDlgCtrlID()) == id) ++n;
        return n;
    }
    // Finds a pane by its kind, so the tests do not depend on the order of the panes. Gives -1
    // when no pane has that kind; the caller asserts on it before using the index.
    int PaneOfKind(int kind) {
        for (int i = 0; i < Bar().GetCount(); ++i)
            if (Bar().PaneKind(i) == kind) return i;
        return -1;
    }
};

TEST_F(MainFrameServices, ProgressDisplayShowsOneBarAfterItsTextAndGivesPaneZeroBack) {
    // Read before the first begin, because the display widens or narrows pane 0 and its end has to
    // bring this width back.
    const int firstWidth = Pane0Width();
    const char* text = "保存: a.HVD";
    frame->BeginStatusProgress(text, 0);
    // The second begin without an end between must reuse the running display: still one child
    // window, and the saved width must not be replaced by the width the first begin set.
    frame->BeginStatusProgress(text, 0);
    CProgressCtrl* progress = frame->GetStatusProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(ChildrenWithId(&Bar(), CMainFrame::kStatusProgressId), 1);
    int lo = -1, hi = -1;
    progress->GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(progress->GetPos(), 0);
    CRect rc;
    progress->GetWindowRect(&rc);
    Bar().ScreenToClient(&rc);
    EXPECT_EQ(rc.Width(), 110);
    CClientDC dc(&Bar());
    // The bar starts 15 pixels after the text and is 110 wide, and the pane ends where the bar
    // does. A text 90 pixels wide gives left 105, right 215 and a pane width of 215.
    EXPECT_EQ(rc.left, dc.GetTextExtent(text).cx + 15);
    EXPECT_EQ(Pane0Width(), rc.right) << "pane 0 ends with the progress bar";

    // The progress reporting of long operations now reaches the frame.
    EXPECT_EQ(GetProgressHost() != nullptr, true);
    // One of four steps on the range 0 to 100 puts the bar at 25.
    ShowProgressRatio(1, 4);
    EXPECT_EQ(progress->GetPos(), 25);

    frame->EndStatusProgress();
    EXPECT_EQ(frame->GetStatusProgress(), nullptr);
    EXPECT_EQ(ChildrenWithId(&Bar(), CMainFrame::kStatusProgressId), 0);
    EXPECT_EQ(Pane0Width(), firstWidth) << "the width saved by the first begin";
    EXPECT_EQ(ShowProgressRatio(1, 2), 0) << "no progress bar, nothing shown";
}

TEST_F(MainFrameServices, ProgressStepsReachTheStitchPaneAtEveryTenthAndTheLast) {
    frame->SetStitchText("针迹: 1/2");
    const int stitch = PaneOfKind(kPaneStitch);
    ASSERT_GE(stitch, 0);
    // The same 20 of 40 is shown further down once a display has begun, so it is the missing
    // display that keeps the pane unchanged here.
    StepFrameProgress(20, 40);
    EXPECT_EQ(Bar().GetPaneText(stitch), CString("针迹: 1/2")) << "no progress display";

    frame->BeginStatusProgress("保存: a.HVD", 0);
    struct Row {
        int done, total;
        const char* shown;
    };
    // The rows run in order and each starts from the text the row before left. 13 of 40 keeps the
    // stitch text, 20 of 40 replaces it, and 7 of 20 changes nothing, so the pane still reads
    // 20/40.
    const Row rows[] = {{13, 40, "针迹: 1/2"}, {20, 40, "20/40"}, {7, 20, "20/40"}, {20, 20, "20/20"},
                        {30, 300, "30/300"}};
    for (const Row& r : rows) {
        StepFrameProgress(r.done, r.total);
        EXPECT_EQ(Bar().GetPaneText(stitch), CString(r.shown)) << r.done << "/" << r.total;
    }
    frame->EndStatusProgress();
    // The stitch text is not set again in this test: ending the display has to bring back the text
    // that the steps overwrote.
    EXPECT_EQ(Bar().GetPaneText(stitch), CString("针迹: 1/2"));
}

TEST_F(MainFrameServices, DrawContextTargetsAndSpecialOutput) {
    CDC* mem = frame->GetScreenDC();
    ASSERT_NE(mem, nullptr);
    CDC target;
    struct Row {
        int printing, offscreen;
        bool intoMemory;
        int special;
    };
    // The off-screen flag alone decides whether drawing goes into memory, while bOffScreen is set
    // when either flag is. Printing without off-screen therefore draws straight to the target and
    // still has bOffScreen at 1.
    const Row rows[] = {{0, 1, true, 1}, {0, 0, false, 0}, {1, 0, false, 1}, {1, 1, true, 1}};
    for (const Row& r : rows) {
        DrawContext ctx;
        // Set beforehand so that the check for 0 below proves the call resets the context instead
        // of filling in a few fields.
        ctx.bXorDrawing = 1;
        frame->InitDrawContext(ctx, &target, r.printing, r.offscreen);
        EXPECT_EQ(ctx.pDC, r.intoMemory ? mem : &target) << r.printing << r.offscreen;
        EXPECT_EQ(ctx.pTargetDC, &target);
        EXPECT_EQ(ctx.bOffScreen, r.special) << r.printing << r.offscreen;
        EXPECT_EQ(ctx.bXorDrawing, 0) << "everything else starts afresh";
        EXPECT_DOUBLE_EQ(ctx.mapping.zoomNum, 1.0);
        // The context points at the shared work buffer and has no scratch memory of its own, so
        // contexts set up this way share the same bytes.
        EXPECT_EQ(ctx.pScratch, g_mainWorkBuffer.pData);
        EXPECT_EQ(ctx.scratchSize, g_mainWorkBuffer.nSize);
    }
}

// The screen bitmap is made on first use, at start-up and again after a
// display change: an off-screen context is the first use and still gets
// the memory context.
TEST_F(MainFrameServices, OffscreenDrawContextMakesTheScreenBitmapFirst) {
    CDC target;
    for (int afterDisplayChange = 0; afterDisplayChange < 2; ++afterDisplayChange) {
        // The second pass repeats the first use after the display size has changed. GetScreenDC is
        // not called before InitDrawContext, as that could make the bitmap itself and hide a
        // missing creation.
        if (afterDisplayChange) frame->OnDisplayChange(320, 200);
        DrawContext ctx;
        frame->InitDrawContext(ctx, &target, 0, 1);
        // Needed before the comparison with GetScreenDC: two null pointers would compare equal.
        ASSERT_NE(ctx.pDC, nullptr) << afterDisplayChange;
        EXPECT_EQ(ctx.pDC, frame->GetScreenDC()) << afterDisplayChange;
        EXPECT_EQ(ctx.pOffscreenDC, ctx.pDC) << afterDisplayChange;
        EXPECT_EQ(ctx.pTargetDC, &target);
    }
    EXPECT_EQ(frame->GetScreenBitmapSize(), CSize(320, 200));
}

// Which sheet the driver saw, and its caption.
struct SheetSeen {
    int group = 0, text = 0, other = 0;
    CString caption;
};

TEST_F(MainFrameServices, PropertySheetsByType) {
    DialogDriver dialogs;
    DriverScope scope(&dialogs);
    SheetSeen seen;
    // Records the kind and the caption, then cancels, which ends the modal call with IDCANCEL. It
    // refers to the one record, so the copies queued below all add to the same counts.
    auto look = [&](CWnd* w) {
        if (dynamic_cast<CGroupSheet*>(w))
            ++seen.group;
        else if (dynamic_cast<CTextSheet*>(w))
            ++seen.text;
        else
            ++seen.other;
        seen.caption = w->GetWindowText();
        Click(w->GetDlgItem(IDCANCEL));
    };

    // A single character has no sheet: nothing opens.
    CWord word;
    // 2 is the answer when there is no sheet, and IDCANCEL has the same value. The result alone
    // cannot tell a cancelled sheet from none, hence the counts checked below.
    EXPECT_EQ(frame->EditObjectProperties(&word), 2);
    EXPECT_EQ(frame->EditObjectProperties(nullptr), 2);
    EXPECT_EQ(seen.group + seen.text + seen.other, 0);

    CGroup group;
    group.AddObject(new CLine(0, 0, 1000, 500));
    group.RecalcBounds();
    dialogs.scripts.push_back(look);
    EXPECT_EQ(frame->EditObjectProperties(&group), IDCANCEL);
    EXPECT_EQ(seen.group, 1);
    AffineMatrix m;
    dialogs.scripts.push_back(look);
    EXPECT_EQ(frame->EditContainerProperties(&group, nullptr, &m), IDCANCEL);
    EXPECT_EQ(seen.group, 2);
    CLine line(0, 0, 10, 10);
    EXPECT_EQ(frame->EditContainerProperties(&line, nullptr, &m), 2) << "a line is no container";

    CText text;
    dialogs.scripts.push_back(look);
    EXPECT_EQ(frame->EditObjectProperties(&text), IDCANCEL);
    EXPECT_EQ(seen.text, 1);
    EXPECT_EQ(seen.caption, CString("文本属性"));
    text.m_bArtText = 1;
    dialogs.scripts.push_back(look);
    frame->EditObjectProperties(&text);
    EXPECT_EQ(seen.caption, CString("艺术文本属性"));
    // Four scripts were queued, one before each call meant to open a sheet. An empty queue shows
    // that all four were used.
    EXPECT_TRUE(dialogs.scripts.empty());
    EXPECT_EQ(frame->EditPatternProperties(nullptr), 2);
}

TEST_F(MainFrameServices, ContainerSheetReportsTheTransformAndLeavesTheGroup) {
    DialogDriver dialogs;
    DriverScope scope(&dialogs);
    CGroup group;
    group.AddObject(new CLine(0, 0, 5000, 2000));
    group.RecalcBounds();
    const RECT before = group.m_header.bounds;
    dialogs.scripts.push_back([](CWnd* sheet) {
        // The edit field is a child of the page, the OK button a child of the sheet, so each is
        // looked up in its own window.
        CWnd* page = static_cast<CPropertySheet*>(sheet)->GetActivePage();
        TypeInto(page->GetDlgItem(1107), "35");  // the centre 10 mm to the right
        Click(sheet->GetDlgItem(IDOK));
    });
    AffineMatrix m;
    ASSERT_EQ(frame->EditContainerProperties(&group, nullptr, &m), IDOK);
    POINT p{0, 0};
    // The origin picks up nothing but the shift. The group spans 0 to 5000, its centre lies at
    // 2500 or 25 mm, and the typed 35 moves it by 10 mm, which is 1000 units.
    TransformPoint(p, m);
    EXPECT_EQ(p.x, 1000);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(group.m_header.bounds.left, before.left) << "the caller applies the transform";
}

TEST_F(MainFrameServices, OkWithTheApplyFlagIsOneUndoStepOfTheView) {
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(doc, nullptr);
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    auto* line = new CLine(0, 0, 100, 100);
    CLayer* layer = doc->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    layer->AddObject(line);
    // The line was added last, so the tail is its position in the layer. The document's current
    // position is set first, because the view copies it on the next line.
    doc->SetCurrentPos(doc->m_posCurrentLayer, layer->m_objects.GetTailPosition());
    view->m_curObject = doc->m_curPos;

    const int type = GetObjectType(line);
    int opened = 0;
    // The program's own sheet comes back afterwards: later tests open it.
    PropertySheetRow ownSheet = RegisterPropertySheet(PropertySheetTable::Object, type, [&](const PropertySheetCall& call) {
        ++opened;
        EXPECT_EQ(call.object, line);
        EXPECT_EQ(call.parent, frame);
        return int(IDOK);
    });
    const int before = int(view->Editing().m_undoList.GetCount());
    // The same sheet answers IDOK both times; the second argument alone decides whether the change
    // is recorded for undo.
    EXPECT_EQ(frame->EditObjectProperties(line, 0), IDOK);
    EXPECT_EQ(int(view->Editing().m_undoList.GetCount()), before) << "without the apply flag nothing is recorded";
    EXPECT_EQ(frame->EditObjectProperties(line, 1), IDOK);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(int(view->Editing().m_undoList.GetCount()), before + 1);
    // The test's handler refers to local variables and must be out of the table before they go. An
    // empty handler counts as no sheet, so the next call gives 2 without raising the undo count.
    RegisterPropertySheet(PropertySheetTable::Object, type, nullptr);
    EXPECT_EQ(frame->EditObjectProperties(line, 1), 2);
    RegisterPropertySheet(PropertySheetTable::Object, type, std::move(ownSheet));
}

TEST_F(MainFrameServices, OpenDesignsByPathAndClosingOnlyUnmodifiedOnes) {
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(doc, nullptr);
    doc->SetPathName("/tmp/a.HVD", FALSE);
    EXPECT_TRUE(frame->IsDocumentOpen("/tmp/a.HVD"));
    EXPECT_FALSE(frame->IsDocumentOpen("/tmp/A.HVD")) << "the path is compared exactly";
    doc->SetModifiedFlag(TRUE);
    // A refusal has to leave the design open, which the next line checks; clearing the modified
    // flag is all that changes before the close succeeds.
    EXPECT_FALSE(frame->CloseUnmodifiedDocument("/tmp/a.HVD"));
    EXPECT_TRUE(frame->IsDocumentOpen("/tmp/a.HVD"));
    doc->SetModifiedFlag(FALSE);
    EXPECT_TRUE(frame->CloseUnmodifiedDocument("/tmp/a.HVD"));
    // Lets the events pending after the close run before the path is looked up again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->IsDocumentOpen("/tmp/a.HVD"));
    EXPECT_FALSE(frame->CloseUnmodifiedDocument("/tmp/b.HVD"));
}

TEST_F(MainFrameServices, BackgroundPictureSettingsComeBackFromTheProfile) {
    BackgroundImageSettings saved;
    saved.iMode = 1;
    saved.image.sFilePath = "/tmp/picture.bmp";
    saved.image.tlpt = {-250, 4000};
    saved.image.iSourceMode = 1;
    saved.image.iDisplayMode = 2;
    saved.image.bScale = 1;
    SaveBkImageSettings(saved);
    // Reads the stored entry directly, so a name or sign changed alike in saving and loading would
    // still show.
    EXPECT_EQ(app.GetProfileIntText("SECTION_BKIMAGE_PARA", "image.tlpt.x", 0), -250);
    BackgroundImageSettings loaded;
    // Puts the record into a defined state first, so the values compared below come from the
    // profile.
    ResetBkImageSettings(loaded);
    LoadBkImageSettings(loaded);
    EXPECT_EQ(loaded.iMode, 1);
    EXPECT_EQ(loaded.image.sFilePath, CString("/tmp/picture.bmp"));
    EXPECT_EQ(loaded.image.tlpt.x, -250);
    EXPECT_EQ(loaded.image.tlpt.y, 4000);
    EXPECT_EQ(loaded.image.iSourceMode, 1);
    EXPECT_EQ(loaded.image.iDisplayMode, 2);
    EXPECT_EQ(loaded.image.bScale, 1);
    // A picture that cannot be loaded leaves the record without one.
    LoadBkImagePicture(loaded);
    EXPECT_EQ(loaded.image.pImage, nullptr);
}

TEST_F(MainFrameServices, ZoomHistoriesShortenToTheNewLimit) {
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(doc, nullptr);
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    const int saved = g_nMaxZoomPrevLevel;
    // Room for more than the five views recorded below, so that recording them does not shorten
    // the history before the trim does.
    g_nMaxZoomPrevLevel = 10;
    for (int i = 1; i <= 5; ++i) {
        doc->m_dZoom = i;
        view->Viewport().RecordViewInHistory();
    }
    ASSERT_GE(view->Viewport().GetZoomHistory().size(), 5u);
    g_nMaxZoomPrevLevel = 1;
    frame->TrimZoomHistories();
    // At a limit of 1 two records stay, one more than the limit.
    EXPECT_EQ(view->Viewport().GetZoomHistory().size(), 2u);
    g_nMaxZoomPrevLevel = saved;
}

}  // namespace

}  // namespace test_file_shell_mainframeservices_test
