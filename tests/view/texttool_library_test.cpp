// Filling the satin letter libraries from the view: command 32950 on
// selected satins, and the letter-library tool (tool 41) with the satins
// the satin input would finish handed to it, the save dialog answered by
// the test driver. Offscreen, libraries in a private data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/objectlist.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchrun.h"
#include "platform/gdi/dc.h"
#include "stitchobjects/fillobjects.h"
#include "tests/lettering/letteringtestsupport.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_texttool_library_test {

using namespace lettertest;
using namespace testsupport;

namespace {

constexpr int kClientW = 400;
constexpr int kClientH = 300;
const char* const kCustomLibrary = "自定义挨针字母库";

class CountingDriver : public DialogDriver {
public:
    void RunModal(CWnd* pWnd) override {
        ++dialogs;
        DialogDriver::RunModal(pWnd);
    }
    int dialogs = 0;
};

// A satin whose guides are the parts of a stroke over a vertical rail.
CSatin* SatinWithRails(int x) {
    auto* satin = new CSatin;
    CStroke* stroke = MakeStroke(x, 200, 1200);
    while (!stroke->m_objects.IsEmpty()) {
        CObject* obj = stroke->m_objects.RemoveHead();
        const ObjectStyle* style = GetObjectRoleField(obj);
        // The offset curve is the satin's rail.
        satin->AddGuide(obj, GetObjectType(obj) == kTypeEdCurve ? kRoleOutline : style ? style->role : 0);
    }
    delete stroke;
    satin->m_header.bounds = RECT{x - 60, 200, x + 60, 1200};
    return satin;
}

// A text of one or more letters of the system font.
CText* NewText(const char* s) {
    CWord cell;
    return new CText(CString(s), nullptr, &cell, 0);
}

class LetterLibraryToolTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
    }
    void TearDown() override {
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
        LibraryTest::TearDown();
    }
    CObject* AddSelected(CObject* obj) {
        layer->m_objects.AddTail(obj);
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
        return obj;
    }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    void RightClick() {
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKEPOINTLPARAM(10, 10));
        view->SendMessage(WM_RBUTTONUP, 0, MAKEPOINTLPARAM(10, 10));
    }
    // The next dialog 278 is answered with OK or Cancel.
    void AnswerSaveDialog(int button) {
        driver.scripts.push_back([button](CWnd* dlg) { Click(dlg->GetDlgItem(button)); });
    }

    CountingDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(LetterLibraryToolTest, StoringIsOfferedForSatinsThatAgreeOnTextGuides) {
    struct Row {
        const char* name;
        int plainSatins;
        int satinsWithText;
        bool enabled;
    };
    const Row rows[] = {
        {"nothing selected", 0, 0, false},
        {"two plain satins", 2, 0, true},
        {"two satins with text guides", 0, 2, true},
        {"some with a text guide", 1, 1, false},
    };
    for (const Row& r : rows) {
        view->Selection().ClearSelection(0);
        DeleteAllObjects(layer->m_objects);
        for (int i = 0; i < r.plainSatins; ++i) AddSelected(SatinWithRails(300 + 200 * i));
        for (int i = 0; i < r.satinsWithText; ++i) {
            CSatin* satin = SatinWithRails(900 + 200 * i);
            CText* guide = NewText("A");
            guide->SetLinkLine(1, CText::kLinkGlyphEnds);  // a stitched text
            satin->AddGuide(guide, kRoleOutline);
            AddSelected(satin);
        }
        EXPECT_EQ(r.enabled, Enabled(CommandNumber(CommandId::LibraryStoreInLetterLibrary))) << r.name;
    }
}

TEST_F(LetterLibraryToolTest, TwoSatinsAreStoredAsTheLetterTOfTheCustomLibrary) {
    AddSelected(SatinWithRails(300));
    AddSelected(SatinWithRails(600));
    AnswerSaveDialog(IDOK);
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LibraryStoreInLetterLibrary));
    EXPECT_EQ(1, driver.dialogs);
    ASSERT_EQ(1u, driver.boxes.size());
    EXPECT_EQ("已存放到字母库!", driver.boxes[0]);
    const Bytes b = ReadFile(LibraryFile(kCustomLibrary));
    ASSERT_GT(b.size(), 88u);
    EXPECT_EQ(84, IntAt(b, 44)) << "the letter T";
    EXPECT_EQ(2, IntAt(b, 84)) << "one stroke per satin";
}

TEST_F(LetterLibraryToolTest, AFailedWriteIsReported) {
    // A file where the library folder belongs: nothing can be written.
    WriteFile(Folder(), Bytes{1});
    AddSelected(SatinWithRails(300));
    AnswerSaveDialog(IDOK);
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LibraryStoreInLetterLibrary));
    ASSERT_EQ(1u, driver.boxes.size());
    EXPECT_EQ("存放到字母库失败!", driver.boxes[0]);
    EXPECT_EQ(Bytes{1}, ReadFile(Folder()));
}

TEST_F(LetterLibraryToolTest, AOneLetterTextIsChosenAtOnceAndAnEmptyLetterEndsWithoutDialog) {
    AddSelected(NewText("A"));
    ASSERT_TRUE(Enabled(CommandNumber(CommandId::LibraryCreateLetterLibrary)));
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LibraryCreateLetterLibrary));
    ASSERT_EQ(41, view->m_nTool);
    EXPECT_EQ(0, view->Tools().LetterLibraryTool().Input().index);
    // A satin without rails is dropped: no letter cell is begun.
    auto* bare = new CSatin;
    view->Tools().LetterLibraryTool().AddStroke(bare);
    EXPECT_EQ(nullptr, view->Tools().LetterLibraryTool().Input().cell.get());
    RightClick();
    EXPECT_EQ(0, driver.dialogs);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(1, view->m_nTool) << "the pick tool after the only letter";
}

TEST_F(LetterLibraryToolTest, ALetterOfALongerTextIsChosenByAClickOnIt) {
    CText* text = NewText("AB");
    AddSelected(text);
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LibraryCreateLetterLibrary));
    ASSERT_EQ(41, view->m_nTool);
    EXPECT_EQ(-1, view->Tools().LetterLibraryTool().Input().index);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(2, 2));  // beside the text
    EXPECT_EQ(-1, view->Tools().LetterLibraryTool().Input().index);
    RECT b = text->GetChar(1, 1)->m_header.bounds;
    view->Viewport().DesignRectToDevice(b);
    const POINT at = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(at.x, at.y));
    EXPECT_EQ(text->VisibleIndexToListIndex(1), view->Tools().LetterLibraryTool().Input().index);
}

// The strokes digitised so far show with the letter's marker whenever the
// window is painted.
TEST_F(LetterLibraryToolTest, TheLetterBeingDigitisedIsPaintedWithTheWindow) {
    AddSelected(NewText("A"));
    ASSERT_TRUE(view->Tools().LetterLibraryTool().Start(0));
    CRecordingDC before(kClientW, kClientH);
    view->Tools().LetterLibraryTool().PaintOverlay(&before);
    EXPECT_TRUE(before.Calls().empty()) << "nothing digitised yet";
    view->Tools().LetterLibraryTool().AddStroke(SatinWithRails(300));
    ASSERT_NE(nullptr, view->Tools().LetterLibraryTool().Input().cell.get());
    CRecordingDC dc(kClientW, kClientH);
    view->Tools().LetterLibraryTool().PaintOverlay(&dc);
    int lines = 0, markers = 0;
    for (const GdiCall& c : dc.Calls()) {
        lines += c.name == "Polyline" || c.name == "LineTo" || c.name == "PolyBezierTo";
        markers += c.name == "Polyline" && c.rop2 == R2_XORPEN;
    }
    EXPECT_GT(lines, 0) << "the stroke's rails";
    EXPECT_GT(markers, 0) << "the letter's marker";
    view->Tools().LetterLibraryTool().Input().cell.reset();
    RightClick();
}

// A chosen letter is digitised in the satin input of the two-line input
// method; Space goes to node editing of the letter once it has a railed
// stroke, and back again.
TEST_F(LetterLibraryToolTest, SpaceSwitchesAChosenLetterBetweenSatinInputAndNodeEditing) {
    const int states[] = {21, 17, 42};
    for (int method = 0; method < 3; ++method) {
        view->ToolChoice().m_nTwoLineInput = method;
        CText* text = NewText("AB");
        AddSelected(text);
        ASSERT_TRUE(view->Tools().LetterLibraryTool().Start(0)) << method;
        RECT b = text->GetChar(0, 1)->m_header.bounds;
        view->Viewport().DesignRectToDevice(b);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM((b.left + b.right) / 2, (b.top + b.bottom) / 2));
        ASSERT_LE(0, view->Tools().LetterLibraryTool().Input().index) << method;
        EXPECT_EQ(states[method], view->m_nToolState) << method;
        view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(states[method], view->m_nToolState) << "no letter cell yet";
        view->Tools().LetterLibraryTool().AddStroke(SatinWithRails(300));
        view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(6, view->m_nToolState) << method;
        view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(states[method], view->m_nToolState) << method;
        view->Tools().LetterLibraryTool().Input().cell.reset();
        RightClick();  // no letter in hand: the tool ends
        EXPECT_EQ(1, view->m_nTool) << method;
    }
}

// In node editing (sub-state 6) the letter is edited as the node tool edits:
// at this zoom a press on the stroke's rail lies within the pick width of
// the letter's marker, and dragging the marker moves the whole letter.
TEST_F(LetterLibraryToolTest, TheLetterIsDraggedInNodeEditing) {
    AddSelected(NewText("A"));
    ASSERT_TRUE(view->Tools().LetterLibraryTool().Start(0));
    view->Tools().LetterLibraryTool().AddStroke(SatinWithRails(300));
    auto* cell = static_cast<CWord*>(view->Tools().LetterLibraryTool().Input().cell.get());
    ASSERT_NE(nullptr, cell);
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_EQ(6, view->m_nToolState);
    const RECT before = cell->m_header.bounds;
    POINT node = {300, 700};  // on the stroke's rail
    view->Viewport().DesignToDevice(node);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(node.x, node.y));
    for (int step = 1; step <= 4; ++step)
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKEPOINTLPARAM(node.x + 10 * step, node.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(node.x + 40, node.y));
    POINT moved = {node.x + 40, node.y};
    view->Viewport().DeviceToDesign(moved);
    const int dx = static_cast<int>(moved.x) - 300;
    EXPECT_NEAR(before.left + dx, cell->m_header.bounds.left, 200) << "the letter went with the drag";
    EXPECT_EQ(before.bottom - before.top, cell->m_header.bounds.bottom - cell->m_header.bounds.top);
    EXPECT_EQ(6, view->m_nToolState) << "still node editing";
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_NE(6, view->m_nToolState);
    view->Tools().LetterLibraryTool().Input().cell.reset();
    RightClick();
}

// The chosen letter's presses go to its satin input: two rails clicked in
// beside the text make a satin, which becomes a stroke of the letter instead
// of an object of the design.
TEST_F(LetterLibraryToolTest, PressesOfAChosenLetterEnterASatinThatBecomesItsStroke) {
    view->ToolChoice().m_nTwoLineInput = 0;
    AddSelected(NewText("A"));
    ASSERT_TRUE(view->Tools().LetterLibraryTool().Start(0));
    ASSERT_EQ(0, view->Tools().LetterLibraryTool().Input().index);
    const int objects = static_cast<int>(layer->m_objects.GetCount());
    auto click = [&](int x, int y) {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(x, y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(x, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(x, y));
    };
    auto key = [&](UINT vk) {
        view->SendMessage(WM_KEYDOWN, vk, 0);
        view->SendMessage(WM_KEYUP, vk, 0);
    };
    click(40, 50);
    EXPECT_NE(nullptr, view->Tools().PunchFrame().PunchSlot(202)) << "the press opened a satin";
    click(200, 50);
    key(VK_RETURN);
    click(40, 120);
    click(200, 120);
    key(VK_RETURN);
    // The steps after the rails (direction, entry and exit) take their defaults.
    for (int i = 0; i < 4 && view->Tools().PunchFrame().PunchSlot(202); ++i) key(VK_RETURN);
    EXPECT_EQ(nullptr, view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(nullptr, view->Tools().LetterLibraryTool().Input().cell.get());
    EXPECT_EQ(1, static_cast<CWord*>(view->Tools().LetterLibraryTool().Input().cell.get())->m_strokes.GetCount());
    EXPECT_EQ(objects, static_cast<int>(layer->m_objects.GetCount())) << "nothing went into the design";
    EXPECT_EQ(41, view->m_nTool);
    EXPECT_EQ(21, view->m_nToolState) << "ready for the next stroke";
    view->Tools().LetterLibraryTool().Input().cell.reset();
    RightClick();
    EXPECT_EQ(1, view->m_nTool);
}

TEST_F(LetterLibraryToolTest, CancellingTheSaveDialogAndAnsweringYesKeepsTheStrokes) {
    AddSelected(NewText("A"));
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::LibraryCreateLetterLibrary));
    view->Tools().LetterLibraryTool().AddStroke(SatinWithRails(300));
    view->Tools().LetterLibraryTool().AddStroke(SatinWithRails(500));
    ASSERT_NE(nullptr, view->Tools().LetterLibraryTool().Input().cell.get());
    AnswerSaveDialog(IDCANCEL);
    driver.boxAnswer = IDYES;
    RightClick();
    ASSERT_EQ(1u, driver.boxes.size());
    EXPECT_EQ("存放到字母库失败! 是否继续输入字A", driver.boxes[0]);
    ASSERT_NE(nullptr, view->Tools().LetterLibraryTool().Input().cell.get());
    EXPECT_EQ(2, static_cast<CWord*>(view->Tools().LetterLibraryTool().Input().cell.get())->m_strokes.GetCount());
    EXPECT_EQ(41, view->m_nTool);
    EXPECT_FALSE(std::filesystem::exists(Folder()));
}

TEST_F(LetterLibraryToolTest, CollectedLettersEndAsTheTextGuideOfOneNewSatin) {
    AddSelected(NewText("A"));
    ASSERT_TRUE(view->Tools().LetterLibraryTool().Start(1));
    view->Tools().LetterLibraryTool().AddStroke(SatinWithRails(300));
    AnswerSaveDialog(IDOK);
    const int steps = static_cast<int>(view->Editing().m_undoList.GetCount());
    RightClick();
    EXPECT_EQ(1, view->m_nTool);
    ASSERT_EQ(2, layer->m_objects.GetCount());
    auto* satin = dynamic_cast<CStitchRun*>(layer->m_objects.GetTail());
    ASSERT_NE(nullptr, satin);
    CText* guide = satin->GetTextGuide();
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(1, guide->GetCharCount(1));
    EXPECT_EQ(1, guide->HasLinkLine());
    EXPECT_EQ(CWord::kLibraryMode, guide->GetChar(0, 1)->GetMode());
    // Entry and exit guides stand at the corners of the collected text's
    // box, and its one letter is linked from the one to the other.
    const RECT box = guide->m_header.bounds;
    const auto* entry = dynamic_cast<const CPOINT*>(satin->GetGuideOfRole(13));
    const auto* exit = dynamic_cast<const CPOINT*>(satin->GetGuideOfRole(14));
    ASSERT_NE(nullptr, entry);
    ASSERT_NE(nullptr, exit);
    EXPECT_EQ(box.left, entry->m_x);
    EXPECT_EQ(box.top, entry->m_y);
    EXPECT_EQ(box.right, exit->m_x);
    EXPECT_EQ(box.bottom, exit->m_y);
    const CWord* letter = guide->GetChar(0, 1);
    EXPECT_EQ(entry->m_x, letter->GetEntryPoint().x);
    EXPECT_EQ(entry->m_y, letter->GetEntryPoint().y);
    EXPECT_EQ(exit->m_x, letter->GetExitPoint().x);
    EXPECT_EQ(exit->m_y, letter->GetExitPoint().y);
    ASSERT_EQ(steps + 1, static_cast<int>(view->Editing().m_undoList.GetCount()));
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(CString("创建字母挨针"), step->m_strName);
}

}  // namespace

}  // namespace test_file_view_texttool_library_test
