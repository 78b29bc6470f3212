// The view's editing commands: undo and redo, cut, delete, select all and
// invert selection, and the rule that a tool operation in progress
// disables all of them.
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/objectdispatch.h"
#include "objects/rectangle.h"
#include "platform/win/clipboard.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_editcommands_test {

constexpr int kClientW = 640;
constexpr int kClientH = 480;
constexpr UINT kUndo = 57643, kRedo = 57644, kCut = 57635, kCopy = 57634, kPaste = 57637, kDelete = 32902,
               kSelectAll = 57642, kInvert = 32956;
constexpr int kDeleteStepType = 1004;

class SilentDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest&) override {
        ++boxes;
        return IDOK;
    }
    int boxes = 0;
};

class EditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 10.0;
        view->RefreshScrollSizes();
        view->m_nTool = 1;
        // Start-up registers the program's own format.
        g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
    }
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    CObject* Add(CObject* obj, CLayer* into = nullptr) {
        (into ? into : layer)->AddObject(obj);
        doc.RecalcExtent(nullptr, 1, 0);
        return obj;
    }
    void Select(CObject* obj) {
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->SelectObjectAtPosition(pos.layer, pos.object, 3);
    }
    // The object's own state, whatever its layer.
    static bool IsSelected(CObject* obj) {
        RECT r;
        return GetObjectBoundsAndSelected(obj, r) != 0;
    }
    const CUndoRecord* LastStep() const {
        if (view->m_nUndoDone < 1) return nullptr;
        return static_cast<const CUndoRecord*>(view->m_undoList.GetAt(view->m_undoList.FindIndex(view->m_nUndoDone - 1)));
    }

    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    SilentDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CWinApp app;
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(EditCommandsTest, AToolOperationInProgressDisablesEveryEditingCommand) {
    // Two deletes and one undo: both undo and redo are possible.
    for (int x : {1000, 3000}) {
        Select(Add(new CRectangle(x, 1000, x + 1000, 1500)));
        view->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    }
    Command(kUndo);
    ASSERT_TRUE(view->m_bCanUndo && view->m_bCanRedo);
    Select(layer->m_objects.GetHead());
    for (UINT id : {kUndo, kRedo, kCut, kCopy, kDelete, kSelectAll, kInvert}) EXPECT_TRUE(Enabled(id)) << id;

    view->m_nToolState = 10005;
    for (UINT id : {kUndo, kRedo, kCut, kCopy, kDelete, kSelectAll, kInvert}) EXPECT_FALSE(Enabled(id)) << id;
    // Paste stays possible during an operation only for the program's own
    // data.
    if (OpenClipboard(view)) {
        EmptyClipboard();
        SetClipboardText(CString("text"));
        CloseClipboard();
    }
    EXPECT_FALSE(Enabled(kPaste));
    view->m_nToolState = 0;
    EXPECT_TRUE(Enabled(kPaste));
}

TEST_F(EditCommandsTest, UndoAfterASaveMarksTheDocumentModified) {
    CObject* rect = Add(new CRectangle(1000, 1000, 2000, 1500));
    Select(rect);
    view->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_TRUE(layer->m_objects.IsEmpty());
    doc.SetModifiedFlag(FALSE);

    Command(kUndo);
    EXPECT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(view->m_bCanUndo);
    doc.SetModifiedFlag(FALSE);
    Command(kRedo);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EditCommandsTest, CutRecordsOnlyTheDeleteStepAndFillsTheClipboard) {
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    const int before = view->m_nUndoDone;
    Command(kCut);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    ASSERT_EQ(view->m_nUndoDone, before + 1);
    EXPECT_EQ(LastStep()->m_nNumber, kDeleteStepType);
    EXPECT_TRUE(IsClipboardFormatAvailable(g_cfDrawing));
    EXPECT_TRUE(main->m_clipObjects.IsEmpty());
}

TEST_F(EditCommandsTest, DeleteIsEnabledOnlyWithSomethingToDelete) {
    CObject* rect = Add(new CRectangle(1000, 1000, 2000, 1500));
    EXPECT_FALSE(Enabled(kDelete));
    Select(rect);
    EXPECT_TRUE(Enabled(kDelete));
    Command(kDelete);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
}

TEST_F(EditCommandsTest, SelectAllInAnotherToolTakesThePickToolAndSelectsEverything) {
    CObject* a = Add(new CRectangle(1000, 1000, 2000, 1500));
    CObject* b = Add(new CRectangle(3000, 1000, 4000, 1500));
    Command(ID_TOOL_ZOOM);
    ASSERT_NE(view->m_nTool, 1);
    Command(kSelectAll);
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_EQ(view->m_nSelCount, 2);
    EXPECT_TRUE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
}

TEST_F(EditCommandsTest, InvertSelectionTogglesOnlyOpenLayers) {
    CObject* a = Add(new CRectangle(1000, 1000, 2000, 1500));
    CObject* b = Add(new CRectangle(3000, 1000, 4000, 1500));
    auto* locked = new CLayer(CString("B"));
    doc.m_layers.AddTail(locked);
    CObject* c = Add(new CRectangle(5000, 1000, 6000, 1500), locked);
    CObject* d = Add(new CRectangle(7000, 1000, 8000, 1500), locked);
    // c selected while its layer was open; then the layer is locked.
    Select(a);
    Select(c);
    ASSERT_TRUE(IsSelected(c));
    locked->m_flags[CLayer::kEditable] = 0;
    view->UpdateSelectionState(1);

    Command(kInvert);
    EXPECT_FALSE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    EXPECT_TRUE(IsSelected(c));
    EXPECT_FALSE(IsSelected(d));
}

TEST_F(EditCommandsTest, InvertSelectionWithNothingSelectedSelectsEverything) {
    Add(new CRectangle(1000, 1000, 2000, 1000));
    Add(new CRectangle(3000, 1000, 4000, 1000));
    // A flat design still has an extent to invert in.
    EXPECT_TRUE(Enabled(kInvert));
    Command(kInvert);
    EXPECT_EQ(view->m_nSelCount, 2);
}

}  // namespace test_file_view_editcommands_test
