// The colour-sort dialog driven as a person would: merging colours, single
// moves undone and redone, applying the order as one undo step, the stored
// background colour and the labels of the object mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document/colorblocks.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/profileaccess.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/controls/imagelist.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "tests/support/dialog_driver.h"
#include "ui/threads/colorsortdlg.h"
#include "view/drawingview.h"

namespace test_file_ui_colorsortdlg_test {

using namespace testsupport;

namespace {

// Gives each test a document with a single empty layer, a view made active, and a profile file of
// its own. The blocks list stands apart from the document: MakeBlocks fills it and the test hands
// it to the dialog.
class ColourSort : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_profilePath = (std::filesystem::temp_directory_path() / "colorsortdlg_test.ini").string();
        // A file left by an earlier run would bring its stored values into this one, such as the
        // background colour that one of the tests writes.
        std::remove(m_profilePath.c_str());
        SetProfilePath(m_profilePath.c_str());
        m_profile.SetStartupComplete(true);
        doc.AddView(view);
        SetActiveDrawingView(view);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        doc.m_layers.AddTail(new CLayer(CString("A")));
        // The old position belonged to a list node that was removed with the old layers, so it has
        // to be taken again from the new list.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    void TearDown() override {
        // The active view is cleared before the view is deleted, so that no pointer to a deleted
        // view is left behind. The document is a member of the fixture and is still alive at this
        // point.
        SetActiveDrawingView(nullptr);
        delete view;
        SetProfilePath("");
        std::remove(m_profilePath.c_str());
        TemplateTest::TearDown();
    }
    CLayer* Layer() { return static_cast<CLayer*>(doc.m_layers.GetHead()); }
    // One line per colour, each its own block.
    void MakeBlocks(std::initializer_list<int> colours) {
        int n = 0;
        for (int c : colours) {
            // Each line starts 100 further right than the last and is 80 long, so the objects do
            // not overlap.
            auto* line = new CLine(n * 100, 0, n * 100 + 80, 60);
            Layer()->AddObject(line);
            auto* block = new ColorBlock;
            block->objects.Add(line);
            block->listIndex = n;
            // The increment comes last, so listIndex and colourNumber get the same value. For {2,
            // 5, 2} the numbers are 0, 1, 2 and the colours 2, 5, 2. The labels show both one
            // higher, so the second block reads "2 - 颜色6".
            block->colourNumber = n++;
            block->colourIndex = c;
            blocks.AddTail(block);
        }
    }
    // Returns the object pointers in the layer's order, so that tests compare which object stands
    // where and not merely objects that look alike.
    std::vector<CObject*> Order() {
        std::vector<CObject*> out;
        for (POSITION p = Layer()->m_objects.GetHeadPosition(); p;) out.push_back(Layer()->m_objects.GetNext(p));
        return out;
    }

    std::string m_profilePath;
    CProfileAccess m_profile;
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    ColorBlockList blocks;
};

std::vector<std::string> Labels(CColorSortDlg& dlg) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg.m_list.GetItemCount(); ++i) out.push_back(dlg.m_list.GetItemText(i, 0).c_str());
    return out;
}

bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Drags item s onto item t with the mouse.
void Drag(CListCtrl& list, int s, int t) {
    // Both rectangles are read before the press, because the drop may reorder the items and change
    // what s and t refer to.
    CRect a, b;
    list.GetItemRect(s, &a, LVIR_BOUNDS);
    list.GetItemRect(t, &b, LVIR_BOUNDS);
    const QPoint from(a.CenterPoint().x, a.CenterPoint().y), to(b.CenterPoint().x, b.CenterPoint().y);
    MouseAt(&list, QEvent::MouseButtonPress, from);
    MouseAt(&list, QEvent::MouseMove, to);
    MouseAt(&list, QEvent::MouseButtonRelease, to);
}

}  // namespace

TEST_F(ColourSort, MergingIsOneMoveThatUndoTakesBack) {
    MakeBlocks({2, 5, 2});
    DialogDriver driver;
    DriverScope scope(&driver);
    CColorSortDlg dlg(m_profile);
    dlg.SetBlocks(blocks);
    std::vector<std::string> start, merged, undone;
    bool mergeOn = false, undoOn = false, mergeOffAfter = true;
    // The script runs while the dialog is open and only records what it sees. The checks follow
    // once DoModal has returned.
    driver.scripts.push_back([&](CWnd* w) {
        start = Labels(dlg);
        mergeOn = Enabled(w, 1021);
        Click(w->GetDlgItem(1021));
        merged = Labels(dlg);
        undoOn = Enabled(w, 1020);
        // With the two blocks of colour 3 side by side there is nothing left to merge, so the
        // button must be off until the undo separates them again.
        mergeOffAfter = !Enabled(w, 1021);
        Click(w->GetDlgItem(1020));
        undone = Labels(dlg);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(start, (std::vector<std::string>{"1 - 颜色3", "2 - 颜色6", "3 - 颜色3"}));
    EXPECT_TRUE(mergeOn);
    // The third block moves up behind the first one of its colour and keeps its own number, so the
    // two blocks are brought together but not joined into one entry.
    EXPECT_EQ(merged, (std::vector<std::string>{"1 - 颜色3", "3 - 颜色3", "2 - 颜色6"}));
    EXPECT_TRUE(undoOn);
    EXPECT_TRUE(mergeOffAfter);
    EXPECT_EQ(undone, start);
}

TEST_F(ColourSort, OneBlockCannotBeMergedAndANewMoveDropsTheUndoneOnes) {
    MakeBlocks({2});
    {
        // The inner scope ends the first driver and its dialog before a second pair is set up
        // below.
        DialogDriver driver;
        DriverScope scope(&driver);
        CColorSortDlg dlg(m_profile);
        dlg.SetBlocks(blocks);
        bool mergeOff = false;
        driver.scripts.push_back([&](CWnd* w) {
            mergeOff = !Enabled(w, 1021);
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
        EXPECT_TRUE(mergeOff);
    }
    // The blocks hold pointers to the lines, so they are deleted before the lines themselves.
    blocks.DeleteAll();
    while (!Layer()->m_objects.IsEmpty()) delete Layer()->m_objects.RemoveHead();
    MakeBlocks({1, 2, 3, 4});
    DialogDriver driver;
    DriverScope scope(&driver);
    CColorSortDlg dlg(m_profile);
    dlg.SetBlocks(blocks);
    std::vector<std::string> labels;
    driver.scripts.push_back([&](CWnd* w) {
        // A drop inserts the item at the target and does not swap the two. By number, the three
        // drags give 2 1 3 4, then 2 3 1 4, then 2 3 4 1. Two undos lead back to 2 1 3 4, and
        // dragging the last item to the front gives 4 2 1 3.
        Drag(dlg.m_list, 0, 1);
        Drag(dlg.m_list, 1, 2);
        Drag(dlg.m_list, 2, 3);
        Click(w->GetDlgItem(1020));
        Click(w->GetDlgItem(1020));
        Drag(dlg.m_list, 3, 0);
        labels = Labels(dlg);
        Click(w->GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
    // The first drag and the last one remain. The two undone moves would make it 4 if the new move
    // had not dropped them.
    EXPECT_EQ(dlg.m_list.m_history.size(), 2u);
    EXPECT_EQ(labels, (std::vector<std::string>{"4 - 颜色5", "2 - 颜色3", "1 - 颜色2", "3 - 颜色4"}));
}

TEST_F(ColourSort, OkAppliesTheOrderAsOneStep) {
    MakeBlocks({2, 5, 2});
    // Keeps the pointers from before the dialog, so that both the new order and the undo can be
    // checked against the same objects.
    const std::vector<CObject*> before = Order();
    DialogDriver driver;
    DriverScope scope(&driver);
    CColorSortDlg dlg(m_profile);
    dlg.SetBlocks(blocks);
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(1021));
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Order(), (std::vector<CObject*>{before[0], before[2], before[1]}));
    // The merge in the dialog and the closing with OK leave a single step in the view's list, so
    // one undo must restore the whole order.
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    auto* step = static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1100);
    EXPECT_EQ(std::string(step->m_strName), "按颜色排序");
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Order(), before);
}

TEST_F(ColourSort, BackgroundColourIsStoredAndObjectLabelsMarkTheSelected) {
    MakeBlocks({2, 5});
    // The selection is made before the dialog opens, since the star in the first label depends on
    // it.
    SelectDrawObject(Layer()->m_objects.GetHead(), 1, nullptr);
    {
        DialogDriver driver;
        DriverScope scope(&driver);
        CColorSortDlg dlg(m_profile);
        dlg.m_nMode = CColorSortDlg::kSingleObjects;
        dlg.SetBlocks(blocks);
        std::vector<std::string> labels;
        // The scripts are used in order, one for each dialog that opens. The press on 1018 opens
        // the colour dialog, which the second script answers while this one is still waiting
        // inside Click. The cancel press therefore comes after the colour has been chosen.
        driver.scripts.push_back([&](CWnd* w) {
            labels = Labels(dlg);
            Click(w->GetDlgItem(1018));
            Click(w->GetDlgItem(IDCANCEL));
        });
        driver.scripts.push_back([](CWnd* w) {
            static_cast<CColorDialog*>(w)->SetCurrentColor(RGB(10, 20, 30));
            Click(w->GetDlgItem(IDOK));
        });
        dlg.DoModal();
        CString line;
        // The elements of a braced list are evaluated from left to right, so the call has filled
        // line by the time the second element reads it.
        EXPECT_EQ(labels, (std::vector<std::string>{"1 - *" + std::string(GetObjectTypeNameString(line, kTypeLine)),
                                                    "2 - " + std::string(line)}));
        EXPECT_EQ(dlg.m_BackColor, RGB(10, 20, 30));
    }
    // This dialog is never shown, so its constructor must have read the colour from the profile.
    // The first dialog was closed with Cancel, which means the chosen colour is stored regardless
    // of how the dialog ends.
    CColorSortDlg again(m_profile);
    EXPECT_EQ(again.m_BackColor, RGB(10, 20, 30));
}

TEST_F(ColourSort, ApplyMovesTheDesignAndTakesItsBlocksAnew) {
    MakeBlocks({2, 5, 2});
    const std::vector<CObject*> before = Order();
    DialogDriver driver;
    DriverScope scope(&driver);
    CColorSortDlg dlg(m_profile);
    dlg.SetBlocks(blocks);
    std::vector<std::string> applied;
    bool applyOffAfter = false;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(1021));
        // Applies the order while the dialog stays open. The cancel press afterwards must not take
        // it back, as the order check below shows.
        Click(w->GetDlgItem(1022));
        applied = Labels(dlg);
        applyOffAfter = !Enabled(w, 1022);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Order(), (std::vector<CObject*>{before[0], before[2], before[1]}));
    // The list now shows the design's own blocks, as a fresh build gives them.
    ColorBlockList fresh;
    doc.BuildColorBlocks(fresh);
    // Only the number of entries is compared with the fresh blocks, not their texts.
    EXPECT_EQ(applied.size(), static_cast<size_t>(fresh.GetCount()));
    EXPECT_TRUE(applyOffAfter);
}

// What the thumbnails look like: a state marker on each, labels on their
// own background, the four-way cursor while one is dragged and the size
// grip in the corner.
TEST_F(ColourSort, ThumbnailsCarryTheirMarkerAndADragShowsTheMoveCursor) {
    MakeBlocks({2, 5});
    DialogDriver driver;
    DriverScope scope(&driver);
    CColorSortDlg dlg(m_profile);
    dlg.SetBlocks(blocks);
    std::vector<UINT> states;
    int markers = 0;
    COLORREF labelBack = 0;
    HCURSOR duringDrag = nullptr, afterDrop = nullptr;
    QRgb gripPixel = 0, clientPixel = 0;
    driver.scripts.push_back([&](CWnd* w) {
        CListCtrl& list = dlg.m_list;
        // The mask leaves only the state image number, which is shifted up by 12 bits. Image 1
        // therefore reads as 0x1000.
        for (int i = 0; i < list.GetItemCount(); ++i) states.push_back(list.GetItemState(i, LVIS_STATEIMAGEMASK));
        // If the list has no state images, markers stays 0 and the count below fails, without a
        // null pointer being used.
        if (CImageList* images = list.GetImageList(LVSIL_STATE)) markers = images->GetImageCount();
        labelBack = list.GetTextBkColor();
        CRect a, b;
        list.GetItemRect(0, &a, LVIR_BOUNDS);
        list.GetItemRect(1, &b, LVIR_BOUNDS);
        const QPoint from(a.CenterPoint().x, a.CenterPoint().y), to(b.CenterPoint().x, b.CenterPoint().y);
        // The drag is spelled out here because the cursor has to be read between the move and the
        // release.
        MouseAt(&list, QEvent::MouseButtonPress, from);
        MouseAt(&list, QEvent::MouseMove, to);
        duringDrag = GetCursor();
        MouseAt(&list, QEvent::MouseButtonRelease, to);
        afterDrop = GetCursor();
        CRect client;
        w->GetClientRect(&client);
        const QImage shot = w->ClientWidget()->grab().toImage();
        // The two points lie on the same pixel row, one 2 pixels from the right edge, inside the
        // grip, and one 30 pixels from it, outside. The mask drops the alpha byte, so that only
        // the colours are compared.
        gripPixel = shot.pixel(client.right - 2, client.bottom - 5) & 0xFFFFFF;
        clientPixel = shot.pixel(client.right - 30, client.bottom - 5) & 0xFFFFFF;
        Click(w->GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
    EXPECT_EQ(states, (std::vector<UINT>(2, INDEXTOSTATEIMAGEMASK(1))));
    EXPECT_EQ(markers, 2) << "an empty and a ticked box";
    EXPECT_EQ(labelBack, RGB(64, 128, 128));
    EXPECT_EQ(duringDrag, LoadStandardCursor(IDC_SIZEALL));
    EXPECT_EQ(afterDrop, LoadStandardCursor(IDC_ARROW));
    EXPECT_NE(gripPixel, clientPixel);
}

// The view's two commands as the menu sends them: a dialog on what the
// design holds, or a warning when there is nothing to reorder.
TEST_F(ColourSort, ViewCommandsOpenTheDialogOrWarn) {
    // Builds a tape with one needle stitch of three points, with attr as its colour index: 2 is
    // shown as "颜色3". The stitch's flags and bounds are recalculated once it is in place, and the
    // object's own bounds after that.
    auto tape = [](int attr) {
        const POINT pts[] = {{0, 0}, {100, 0}, {100, 100}};
        auto* t = new CTape;
        t->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, attr));
        t->m_stitch.RecalcFlags();
        t->m_stitch.RecalcBounds();
        t->UpdateBounds(1);
        // The return type must be CObject*, because the choice between a line and a tape further
        // down needs a common type, and a CLine* and a CTape* have none.
        return static_cast<CObject*>(t);
    };
    struct Row {
        const char* name;
        UINT command;
        std::vector<int> colours;  // one object each; -1 a plain line
        const char* warning;       // null: the dialog opens
        std::vector<std::string> labels;
    };
    // Neighbouring objects of the same colour form one run, so the three tapes {2, 2, 5} give two
    // labels. Sorting by colour needs stitch objects and warns on plain lines, while sorting by
    // object accepts even a single line.
    const std::vector<Row> rows = {
        {"colour runs", CommandNumber(CommandId::LayoutSortByColour), {2, 2, 5}, nullptr, {"1 - 颜色3", "2 - 颜色6"}},
        {"colour runs of lines only", CommandNumber(CommandId::LayoutSortByColour), {-1, -1}, "无多个颜色针法对象,不可执行此操作!", {}},
        {"objects of a one-object design", CommandNumber(CommandId::LayoutSortObjects), {-1}, nullptr, {"1 - 直线"}},
        {"objects of an empty design", CommandNumber(CommandId::LayoutSortObjects), {}, "无多个对象,不可执行此操作!", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        while (!Layer()->m_objects.IsEmpty()) delete Layer()->m_objects.RemoveHead();
        for (int c : row.colours) Layer()->AddObject(c < 0 ? new CLine(0, 0, 80, 60) : tape(c));
        DialogDriver driver;
        DriverScope scope(&driver);
        std::vector<std::string> labels;
        bool opened = false;
        // This runs only if a dialog opens. When the command merely warns, opened stays false,
        // labels stays empty and the message text is found in driver.boxes.
        driver.scripts.push_back([&](CWnd* w) {
            opened = true;
            if (auto* dlg = dynamic_cast<CColorSortDlg*>(w)) labels = Labels(*dlg);
            Click(w->GetDlgItem(IDCANCEL));
        });
        // The command counts as handled in both cases, also when it shows nothing but the warning.
        EXPECT_TRUE(view->OnCmdMsg(row.command, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(opened, row.warning == nullptr);
        EXPECT_EQ(labels, row.labels);
        if (row.warning) EXPECT_EQ(driver.boxes, std::vector<std::string>{row.warning});
        else EXPECT_TRUE(driver.boxes.empty());
    }
}

// The colour order runs under the pick tool: the blocks move under whatever
// was picked or under node editing.
TEST_F(ColourSort, TheColourOrderRunsUnderThePickTool) {
    auto tape = [](int attr) {
        const POINT pts[] = {{0, 0}, {100, 0}, {100, 100}};
        auto* t = new CTape;
        t->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, attr));
        t->m_stitch.RecalcFlags();
        t->m_stitch.RecalcBounds();
        t->UpdateBounds(1);
        return static_cast<CObject*>(t);
    };
    Layer()->AddObject(tape(2));
    Layer()->AddObject(tape(5));
    // A tape under node editing.
    view->m_nTool = 6;
    view->Selection().SetCurrentObject(Layer()->m_objects.GetHead(), -1);
    // Makes sure that the state to be cleared really exists. Without a current object the checks
    // at the end would prove nothing.
    ASSERT_TRUE(view->HasCurrentObject());
    DialogDriver driver;
    DriverScope scope(&driver);
    int toolSeen = -1, selectedSeen = -1;
    driver.scripts.push_back([&](CWnd* w) {
        // Tool and selection are read while the dialog is open, as the switch has to happen before
        // it appears. The start values of -1 reveal a dialog that never came up.
        toolSeen = view->m_nTool;
        selectedSeen = view->m_nSelCount;
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(view->OnCmdMsg(CommandNumber(CommandId::LayoutSortByColour), CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1, toolSeen);
    EXPECT_EQ(0, selectedSeen);
}

}  // namespace test_file_ui_colorsortdlg_test
