// Merging files into a design offscreen: the merge dialog, the loaders
// that make a pending placement source, and the merge placement tool that
// puts it down by a click, by the placement dialog or not at all (Esc).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "exchange/legacyimport.h"
#include "foundation/profileaccess.h"
#include "machine/disks.h"
#include "machine/outputparams.h"
#include "machine/zrtfile.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/hystatusbar.h"
#include "shell/mainframe.h"
#include "stitchobjects/run.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/tape.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/tempprofile.h"
#include "tests/support/workbuffer.h"
#include "ui/dialogs/ownfileopendlg.h"
#include "ui/dialogs/placementdlg.h"
#include "view/drawingview.h"

namespace test_file_view_placecommands_test {

namespace {

// The pixels the tests click, at most (200, 150), lie inside this client area, so a mouse message
// never lands outside the view.
constexpr int kClientW = 400;
constexpr int kClientH = 300;
// The view receives this number as WM_COMMAND. The undo step of a placed merge is expected to
// carry the same number in m_nCommand.
constexpr UINT kMerge = 32901;

using Bytes = std::vector<unsigned char>;

// Answers the merge dialog with a path and a filter entry (1-based) unless
// told to let it run; answers modal dialogs by scripts.
class MergeDriver : public testsupport::DialogDriver {
public:
    // Returning 0 hands control back so that the real dialog runs and a queued script can work its
    // controls. That happens before anything is noted, so asked and title keep their old values in
    // that mode. Otherwise an empty path plays the user who cancels and a set path the user who
    // confirms.
    int ChooseFile(CFileDialog& dlg) override {
        if (runDialog) return 0;
        ++asked;
        title = dlg.m_ofn.lpstrTitle;
        // The filter entry is set before the empty path is tested, so a cancelled dialog reports
        // it too.
        dlg.m_ofn.nFilterIndex = filterIndex;
        if (path.empty()) return IDCANCEL;
        dlg.m_ofn.lpstrFile = path.c_str();
        return IDOK;
    }
    bool runDialog = false;
    int asked = 0;
    // Entries count from 1 in the order of the dialog's list. The tests also pass 0, and expect
    // the extension of the file to choose the reader then.
    DWORD filterIndex = 1;
    std::string path;
    CString title;
};

// The rectangle starts zeroed, so the result is defined even if GetObjectRect writes nothing into
// it.
RECT RectOf(const CObject* obj) {
    RECT r = {};
    GetObjectRect(obj, r);
    return r;
}

// DST records after the 512-byte header: a jump, three stitches, the end.
Bytes SmallDst() {
    // The 512 zero bytes and five records of three bytes make 527 bytes. Dropping the last three
    // removes exactly the end record, which the test of the cut file relies on.
    Bytes b(512, 0);
    for (int v : {0x00, 0x00, 0x83, 0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x80, 0x00, 0x03, 0x00, 0x00, 0xF3})
        b.push_back(static_cast<unsigned char>(v));
    return b;
}

// Each test works on a real view in a visible frame and talks to it through window messages. The
// fixture holds the document by value, and gtest destroys it after TearDown, so the document
// outlives the windows that show it.
class PlaceCommandsTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        // The driver is a member and dies with the fixture, so the one installed before is kept
        // and put back in TearDown.
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        // The view joins the document before its window is created, so whatever runs during
        // creation already finds a document.
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        // Scroll sizes depend on the zoom and the scroll position on the sizes, hence this order.
        // It gives every test the same starting point for turning client pixels into design units.
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        // Taking the tail position makes the new layer current whatever layers the document
        // already held. Placed objects are then expected in this layer, which is where the tests
        // look.
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // Tool 16 is the resting state here. A pending source switches the view to tool 39, and a
        // placement or Esc must bring back 16, so the tests read the tool number as the sign of a
        // placement begun or ended.
        view->m_nTool = 16;
        view->m_nToolState = 0;
    }
    void TearDown() override {
        // A test that stops halfway can leave the mouse captured by the view, so the capture is
        // given up before the window goes.
        ReleaseCapture();
        frame->DestroyWindow();
        // The driver is exchanged only after the windows are gone, so a message box raised while
        // they close still reaches this fixture's driver.
        stitchora::win::SetTestDriver(previous);
        TempProfileTest::TearDown();
    }

    std::string Write(const char* name, const Bytes& bytes) {
        const auto p = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its path is returned. An empty vector leaves an empty file,
        // which the plot file test uses.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    // A design with one line from (1000, 2000) to (1500, 2600) and a start
    // point at (1100, 2100), saved as a design file.
    std::string SavedDesign() {
        // The source document is local and ends with this function. What the tests merge is
        // therefore read from the file alone and shares no objects with the fixture's document.
        CDrawingDoc source;
        auto* theirs = new CLayer(CString("theirs"));
        source.m_layers.AddTail(theirs);
        source.m_posCurrentLayer = source.m_layers.GetTailPosition();
        const POINT nodes[] = {{1000, 2000}, {1500, 2600}};
        theirs->AddObject(new CPolyLine(nodes, 2));
        source.m_output.machine.bStartPoint = 1;
        source.m_output.machine.ptStart = {1100, 2100};
        const std::string p = (dir / "flower.hvd").string();
        // The ASSERT macros need a function returning void, so a failed save is reported here
        // without stopping and the path is returned all the same.
        EXPECT_TRUE(source.SaveDesignFile(p.c_str()));
        return p;
    }
    // SendMessage to a window of the same thread returns only when the command is handled. After
    // this call the dialog has been answered and the file loaded or refused, and the tests can
    // look at the result at once.
    void Merge(const std::string& path, DWORD filterIndex) {
        driver.path = path;
        driver.filterIndex = filterIndex;
        view->SendMessage(WM_COMMAND, kMerge, 0);
    }
    // The pointer moves to the pixel, one pixel aside and back before the press. The tool thus
    // sees a real change of position and still ends on the exact pixel clicked. The flags go with
    // the press only; the release carries 0, as the button is up by then.
    void Click(POINT client, UINT flags = MK_LBUTTON) {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(client.x, client.y));
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(client.x + 1, client.y));
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(client.x, client.y));
        view->SendMessage(WM_LBUTTONDOWN, flags, MAKEPOINTLPARAM(client.x, client.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(client.x, client.y));
    }
    // Only the key press is sent, with neither a character nor a release message, so a command
    // tested this way must react to WM_KEYDOWN itself.
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 0); }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // The newest step is at the tail. The list must not be empty, so the tests assert the number
    // of steps before they call this.
    const CUndoRecord* LastStep() const { return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    // Null stands for no object as well as for two or more, so a result that is not null also
    // proves that exactly one object was placed.
    CObject* OnlyObject() const { return layer->m_objects.GetCount() == 1 ? layer->m_objects.GetHead() : nullptr; }

    MergeDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
    ScopedWorkBuffer buffer;
};

}  // namespace

// ---------------------------------------------------------------- a design

TEST_F(PlaceCommandsTest, AMergedDesignIsPlacedByItsStartPointWithAClick) {
    const std::string path = SavedDesign();
    Merge(path, 1);
    EXPECT_EQ(std::string(driver.title), "拼接画稿");
    // A design goes straight to tool state 1 after loading, while a tape starts in state 0, as the
    // test of the merged DST shows.
    ASSERT_EQ(view->m_nTool, 39);
    EXPECT_EQ(view->m_nToolState, 1);
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_SIZEALL));
    // Loading alone must not touch the layer; the design waits in m_pending until the click.
    EXPECT_TRUE(layer->m_objects.IsEmpty());

    const POINT at = {150, 120};
    // The point starts as the client pixel and is converted in place. This gives the design
    // position under the pointer, from which the expected shift is worked out.
    POINT design = at;
    view->Viewport().DeviceToDesign(design);
    Click(at);
    CObject* line = OnlyObject();
    ASSERT_NE(line, nullptr);
    // The start point (1100, 2100) lands on the clicked position and the line keeps its distance
    // from it. If the pixel stood for (3000, 2500), the shift would be (1900, 400) and the corner
    // (1000, 2000) would move to (2900, 2400).
    EXPECT_EQ(RectOf(line).left, 1000 + design.x - 1100);
    EXPECT_EQ(RectOf(line).top, 2000 + design.y - 2100);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1003);
    EXPECT_EQ(LastStep()->m_nCommand, 32901);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拼接画稿");
    EXPECT_EQ(view->m_nTool, 16);
    // The pending slot must be empty once the design is in the layer, as the design has been used
    // up.
    EXPECT_EQ(view->Editing().m_pending.design, nullptr);
}

TEST_F(PlaceCommandsTest, EscDropsTheMergedDesign) {
    Merge(SavedDesign(), 1);
    ASSERT_EQ(view->m_nTool, 39);
    // The move gives the tool a position first, so Esc ends a placement that is already following
    // the pointer.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(100, 100));
    Key(VK_ESCAPE);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(view->Editing().m_pending.design, nullptr);
    // The flag is kept apart from the pending design, so both are checked: dropping one while the
    // other stays would leave the view half in a placement.
    EXPECT_EQ(view->CommandGroups().Placement().m_bPlacementPending, 0);
}

TEST_F(PlaceCommandsTest, DialogInFileCoordinatesInsertsTheDesignUnmoved) {
    Merge(SavedDesign(), 1);
    ASSERT_EQ(view->m_nTool, 39);
    // The state of the button is copied out while the dialog is open, because its controls are
    // gone after OK.
    bool fileModeChecked = false;
    // The script is queued before the key is sent: the dialog is modal, so Key returns only after
    // it has closed. A failed ASSERT in here leaves the lambda but not the test; fileModeChecked
    // then stays false and the check below reports it.
    driver.scripts.push_back([&](CWnd* dlg) {
        auto* mode = static_cast<CButton*>(dlg->GetDlgItem(CFilePlacementDlg::kIdFileMode));
        ASSERT_NE(mode, nullptr);
        testsupport::Click(mode);
        fileModeChecked = mode->GetCheck() == 1;
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    Key('D');
    EXPECT_TRUE(fileModeChecked);
    CObject* line = OnlyObject();
    ASSERT_NE(line, nullptr);
    // In file coordinates the start point plays no part, so the corner stays at (1000, 2000), the
    // values written by SavedDesign.
    EXPECT_EQ(RectOf(line).left, 1000);
    EXPECT_EQ(RectOf(line).top, 2000);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(view->m_nTool, 16);
}

TEST_F(PlaceCommandsTest, ADamagedDesignLeavesNothingPending) {
    const std::string good = SavedDesign();
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as the
    // declaration of a function.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first half is left as it was saved, so what goes wrong in loading comes from the missing
    // rest and not from altered bytes.
    bytes.resize(bytes.size() / 2);
    Merge(Write("cut.hvd", bytes), 1);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(view->Editing().m_pending.design, nullptr);
    // Some message must appear, but its wording is left open here.
    EXPECT_FALSE(driver.boxes.empty());
}

// ---------------------------------------------------------------- stitch files

// A DST cut on a record boundary lacks its end record: opening or merging
// it warns that the file is incomplete, and places what it holds.
TEST_F(PlaceCommandsTest, ADstWithoutItsEndRecordWarnsAsCutOff) {
    Bytes cut = SmallDst();
    cut.resize(cut.size() - 3);
    const std::string complete = Write("whole.dst", SmallDst()), incomplete = Write("cut.dst", cut);
    // The first round merges through the dialog and the second opens directly, so the warning is
    // checked on both ways into the placement.
    for (int open = 0; open <= 1; ++open) {
        for (const std::string& path : {complete, incomplete}) {
            SCOPED_TRACE(path + (open ? " opened" : " merged"));
            // The driver collects boxes over the whole test, so they are cleared before each file
            // to count only its own.
            driver.boxes.clear();
            // 2200 is the code that the dialog stores for the DST entry, as the dialog test below
            // shows. The merge path passes entry 0 and relies on the extension instead.
            if (open) view->CommandGroups().Placement().OpenStitchFileForPlacement(path.c_str(), 2200);
            else Merge(path, 0);
            // The cut file is held for placement like the complete one; the warning does not
            // refuse it.
            EXPECT_EQ(view->m_nTool, 39);
            ASSERT_NE(view->Editing().m_pending.tape, nullptr);
            if (path == complete) {
                EXPECT_TRUE(driver.boxes.empty());
            } else {
                ASSERT_EQ(driver.boxes.size(), 1u);
                EXPECT_NE(driver.boxes[0].find("cut.dst"), std::string::npos) << driver.boxes[0];
                EXPECT_NE(driver.boxes[0].find("不完整"), std::string::npos) << driver.boxes[0];
            }
            // Without Esc the tape would stay pending, and a further stitch merge does nothing
            // while one is waiting.
            Key(VK_ESCAPE);
            EXPECT_EQ(view->Editing().m_pending.tape, nullptr);
        }
    }
}

TEST_F(PlaceCommandsTest, AMergedDstBecomesAPendingTapePlacedLikeADesign) {
    const std::string path = Write("rose.dst", SmallDst());
    Merge(path, 0);
    ASSERT_EQ(view->m_nTool, 39);
    EXPECT_EQ(view->m_nToolState, 0);
    ASSERT_NE(dynamic_cast<CTape*>(view->Editing().m_pending.tape.get()), nullptr);
    // The raw pointer is kept to compare identity. The second merge must leave this same tape
    // waiting, and the click must put this very object into the layer, not a copy of it.
    CObject* tape = view->Editing().m_pending.tape.get();
    // A second stitch merge while it is pending does nothing.
    Merge(path, 0);
    EXPECT_EQ(view->Editing().m_pending.tape.get(), tape);
    Click({200, 150});
    EXPECT_EQ(OnlyObject(), tape);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PlaceCommandsTest, StitchFilesThatCannotBePlaced) {
    struct Row {
        const char* name;
        const char* file;
        Bytes bytes;
        // With hideTapes the switches are changed before the merge; message tells whether the
        // refusal must be announced. A file of one byte is expected to be dropped without a word.
        bool hideTapes;
        bool message;
    };
    const Row rows[] = {
        {"tapes hidden", "a.dst", SmallDst(), true, true},
        {"one byte", "b.dst", Bytes{0x00}, false, false},
        {"a schiffli format without reader", "c.cap", Bytes(64, 0x01), false, true},
    };
    // The switches are saved once and put back at the start of each row, so the hidden type of the
    // first row does not affect the next ones.
    const TypeSwitches shown = view->m_typeSwitches;
    for (const Row& r : rows) {
        driver.boxes.clear();
        view->m_typeSwitches = shown;
        if (r.hideTapes) {
            // The two group switches and the type's own switch are all cleared. The assertion
            // after them makes sure that the filter really rejects type 600 before the merge is
            // tried.
            view->m_typeSwitches.flags[TypeSwitches::kShowAll] = 0;
            view->m_typeSwitches.flags[TypeSwitches::kAllStitchObjects] = 0;
            view->m_typeSwitches.flags[TypeSwitches::PositionOfType(600)] = 0;
            ASSERT_FALSE(IsTypeInFilter(600, &view->m_typeSwitches));
        }
        Merge(Write(r.file, r.bytes), 0);
        EXPECT_EQ(view->m_nTool, 16) << r.name;
        EXPECT_EQ(view->Editing().m_pending.tape, nullptr) << r.name;
        EXPECT_EQ(!driver.boxes.empty(), r.message) << r.name;
        // The check above does not stop the test, and front() on an empty vector is undefined, so
        // the list is tested again before it is read.
        if (r.hideTapes && !driver.boxes.empty()) {
            EXPECT_EQ(driver.boxes.front(), "输入纸带对象类型被禁止显示!");
        }
    }
}

namespace {

// The needle points of a tape, block after block.
std::vector<std::pair<int, int>> PointsOf(const CObject* tapeObject) {
    // Only x and y are collected, in the order of the blocks and of the points in them. Tapes that
    // differ just in colours or flags therefore compare as equal, and a null pointer or an object
    // of another class gives an empty list.
    std::vector<std::pair<int, int>> out;
    const auto* tape = dynamic_cast<const CTape*>(tapeObject);
    if (!tape) return out;
    const CObList& blocks = tape->m_stitch.Blocks();
    // The position moves on in the loop header, after the body has used it to fetch the block.
    for (POSITION b = blocks.GetHeadPosition(); b; blocks.GetNext(b)) {
        const auto& points = CStitch::BlockAt(blocks, b)->Points();
        for (POSITION p = points.GetHeadPosition(); p;) {
            const NeedlePoint& n = points.GetNext(p);
            out.emplace_back(n.x, n.y);
        }
    }
    return out;
}

// The header is filled with zeros, and each value after it is narrowed to one byte, so values must
// stay within 0 to 255.
Bytes WithHeader(size_t header, std::initializer_list<int> records) {
    Bytes b(header, 0);
    for (int v : records) b.push_back(static_cast<unsigned char>(v));
    return b;
}

}  // namespace

TEST_F(PlaceCommandsTest, EachStitchFormatReachesItsOwnReader) {
    using Reader = int (CTape::*)(const BYTE*, int, int*, int*, int*, int, TapeReadReport*);
    struct Row {
        const char* file;
        Bytes bytes;
        Reader reader;
    };
    const Row rows[] = {
        {"a.exp", Bytes{0x0A, 0x05, 0x80, 0x02, 0x10, 0x10, 0x05, 0x05, 0x80, 0x80}, &CTape::ImportTapeEXP},
        {"b.rec", WithHeader(128, {0x05, 0x00, 0x14, 0x00, 0x00, 0x03, 0x31, 0x75, 0x06, 0x00, 0x14, 0x00, 0x00, 0x00,
                                   0x32, 0x75}),
         &CTape::ImportTapeREC},
        {"c.dsb", WithHeader(512, {0x8A, 0x00, 0x00, 0x81, 0x05, 0x05, 0x80, 0x01, 0x01, 0x80, 0x02, 0x07, 0x90, 0, 0}),
         &CTape::ImportTapeDSB},
    };
    for (const Row& r : rows) {
        // The expected points come from calling the reader directly on the same bytes. The test
        // thus checks which reader the merge picks, without repeating what the bytes mean.
        CTape expected;
        // The reader gets these by address, so they are made anew for each row and nothing carries
        // over from the format before.
        int x = 0, y = 0, colour = 0;
        ASSERT_EQ((expected.*r.reader)(r.bytes.data(), static_cast<int>(r.bytes.size()), &x, &y, &colour, 0, nullptr),
                  1)
            << r.file;
        Merge(Write(r.file, r.bytes), 0);
        ASSERT_EQ(view->m_nTool, 39) << r.file;
        EXPECT_EQ(PointsOf(view->Editing().m_pending.tape.get()), PointsOf(&expected)) << r.file;
        Key(VK_ESCAPE);
    }
    // The DSB bytes read as DST would give other stitches.
    CTape asDst;
    int x = 0, y = 0, colour = 0;
    const Bytes dsb = rows[2].bytes;
    asDst.ImportTapeDST(dsb.data(), static_cast<int>(dsb.size()), &x, &y, &colour, 0, nullptr);
    CTape asDsb;
    // The DST reader was handed the same variables, so they go back to zero to give the second
    // read the same start.
    x = y = colour = 0;
    asDsb.ImportTapeDSB(dsb.data(), static_cast<int>(dsb.size()), &x, &y, &colour, 0, nullptr);
    // This backs up the c.dsb row above: had both readers given the same points for these bytes,
    // the row could not tell a wrong choice from a right one.
    EXPECT_NE(PointsOf(&asDst), PointsOf(&asDsb));
}

// ---------------------------------------------------------------- the dialog

TEST_F(PlaceCommandsTest, TheMergeDialogOffersTheFormatsInOrderAndKeepsTheChosenCode) {
    // The driver now lets the real dialog run, and the script below reads its controls.
    driver.runDialog = true;
    std::vector<std::string> shown;
    driver.scripts.push_back([&](CWnd* fileDialog) {
        // The script is handed a window inside the file dialog; the type list and the Cancel
        // button belong to its parent.
        auto* types = static_cast<CComboBox*>(fileDialog->GetParent()->GetDlgItem(IDC_FILE_TYPES));
        ASSERT_NE(types, nullptr);
        int dst = -1;
        for (int i = 0; i < types->GetCount(); ++i) {
            CString text;
            types->GetLBText(i, text);
            std::string t(text.c_str());
            // This test has to come first, because the text also begins with the shorter prefix
            // checked next and would be taken for an older design.
            if (t.rfind("(*.*) All Files", 0) == 0) {
                shown.push_back("*");
                continue;
            }
            // The older designs, named by their texts.
            if (t.rfind("(*.*) ", 0) == 0) {
                // The prefix "(*.*) " is six characters long, so the rest is the name shown to the
                // user.
                shown.push_back(t.substr(6));
                continue;
            }
            // Adding 3 skips "(*." and the name ends at the first semicolon or bracket. For a text
            // starting "(*.DST)" from is 3 and to is 6, which gives "DST".
            const size_t from = t.find("(*.") + 3;
            const size_t to = t.find_first_of(";)", from);
            shown.push_back(t.substr(from, to - from));
            if (shown.back() == "DST") dst = i;
        }
        // The type is chosen and the dialog then cancelled, so the stored code checked below shows
        // that the choice is kept even when no file is merged.
        testsupport::ChooseComboItem(types, dst);
        testsupport::Click(fileDialog->GetParent()->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, kMerge, 0);
    // The list is compared in order because an entry's place plus one is the filter index used by
    // the other tests: DXF is 30, PLT is 33 and the last entry is 34. DAT occurs four times, so
    // the extension alone does not identify an entry.
    const std::vector<std::string> expected = {
        "HVD", "旧版分段档案", "旧版分段画稿", "五字节记录画稿", "DST", "DSB", "DSZ", "EXP", "REC", "ARC", "E80", "E00", "PAT", "SAS", "PLS", "DP",  "F1",  "DAT", "DAT",
        "MST", "DAT", "CAP", "MIC", "MIG", "NC",  "DAT", "PEX", "ZRT", "PLD", "DXF", "WMF", "EMF", "PLT", "*"};
    EXPECT_EQ(shown, expected);
    CProfileAccess profile;
    EXPECT_EQ(profile.GetProfileIntText("DIALOG", "FileMergeOpen_nFilterIndex", 0), 2200);
    EXPECT_EQ(view->m_nTool, 16);
}

TEST_F(PlaceCommandsTest, AllFilesWithAnUnknownExtensionEndsQuietly) {
    // A second layer gives the current layer something to change to, so a merge that moved it
    // would be noticed.
    auto* second = new CLayer(CString("second"));
    doc.m_layers.AddTail(second);
    doc.m_posCurrentLayer = doc.m_layers.Find(layer);
    const int active = doc.GetCurrentLayerIndex();
    // The last entry is "All Files".
    Merge(Write("notes.zzz", Bytes(64, 'x')), 34);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(doc.GetCurrentLayerIndex(), active);
    CProfileAccess profile;
    // The all files entry stands for no single format and is stored as -1.
    EXPECT_EQ(profile.GetProfileIntText("DIALOG", "FileMergeOpen_nFilterIndex", 0), -1);
}

// ---------------------------------------------------------------- older designs

namespace {

// The dialog's entry of the older segment design.
constexpr DWORD kSegmentDesignEntry = 3;

}  // namespace

TEST_F(PlaceCommandsTest, AnOlderSegmentDesignIsReadThroughItsEntry) {
    // A record file of one run of two stitches and its point file.
    Bytes records(1 + 48 + 28, 0);
    // Offsets are written as 1 + n to count from the record, which follows this one leading byte.
    // The whole file has 1 + 48 + 28 = 77 bytes.
    records[0] = 3;
    records[1 + 2] = 1;   // a run
    records[1 + 16] = 2;  // two stitches
    const std::string path = Write("old.SEG", records);
    // Only the .SEG path is given to the dialog. The point file lies beside it under the same base
    // name, so the loader has to find it from there.
    Write("old.DAT", Bytes{100, 0, 30, 0, 5, 3});
    // The import state is shared by the whole program, so remains of earlier imports are cleared
    // first. The conversions are then compared as a difference, which holds whatever number the
    // counter starts from.
    GetLegacyImportState().Clear();
    const int conversions = GetLegacyImportState().conversions;
    Merge(path, kSegmentDesignEntry);
    EXPECT_EQ(GetLegacyImportState().conversions, conversions + 1);
    // The segments are only a stage on the way to the design and must be gone after the
    // conversion.
    EXPECT_TRUE(GetLegacyImportState().segments.IsEmpty());
    ASSERT_TRUE(view->Editing().m_pending.design);
    Key(VK_ESCAPE);

    // A file of three bytes: a message names it, nothing waits to be placed.
    Merge(Write("tiny.SEG", Bytes{3, 0, 0}), kSegmentDesignEntry);
    // The boxes were not cleared after the first merge, so a count of one also shows that the good
    // file raised no message.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_NE(driver.boxes[0].find("tiny"), std::string::npos);
    EXPECT_FALSE(view->CommandGroups().Placement().m_bPlacementPending);
    EXPECT_FALSE(view->Editing().m_pending.design);
    EXPECT_EQ(view->m_nTool, 16);
}

namespace {

constexpr DWORD kSegmentArchiveEntry = 2;
constexpr DWORD kStreamDesignEntry = 4;

// A segment of the kind with stitches along the points and an outline
// through them.
WSegment* OlderSegment(int kind, const std::vector<POINT>& points) {
    auto* s = new WSegment(kind);
    auto* hole = new WHole;
    for (const POINT& p : points) {
        LegacyPoint lp;
        lp.x = p.x;
        lp.y = p.y;
        // Every point is stored twice, once as a stitch of the segment and once in its outline, so
        // the two run through the same places.
        s->m_points.m_points.push_back(lp);
        hole->m_points.m_points.push_back(lp);
    }
    s->m_holes.AddTail(hole);
    return s;
}

// A segment archive: the header, an empty picture, no threads, no
// discarded objects, the segments and an empty clipboard list.
Bytes OlderArchive(const std::vector<WSegment*>& segments) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        BYTE header[168] = {};
        ar.Write(header, sizeof header);
        // This is a bitmap file header and nothing more. Its size field says 14, the length of the
        // header itself, so no picture data follows.
        const BYTE picture[14] = {'B', 'M', 14};
        ar.Write(picture, sizeof picture);
        // This zero is written as an int, while the counts after it go through WriteCount. In an
        // MFC archive these take four and two bytes for small values, so the calls cannot be
        // exchanged.
        ar << 0;
        ar.WriteCount(0);
        ar.WriteCount(static_cast<DWORD>(segments.size()));
        for (WSegment* s : segments) ar.WriteObject(s);
        ar.WriteCount(0);
        // The archive buffers its output, so it is closed before the bytes are taken from the
        // memory file.
        ar.Close();
    }
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// Serialize is called directly, not through WriteObject, so the bytes hold the contents without
// the class name. The test compares the classes separately for that reason.
Bytes StoredObject(CObject* obj) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj->Serialize(ar);
        ar.Close();
    }
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

}  // namespace

TEST_F(PlaceCommandsTest, AnOlderArchiveIsPlacedConvertedAndSavedAsItsObjects) {
    WSegment* run = OlderSegment(WSegment::kRun, {{0, 0}, {400, 0}, {800, 300}});
    // This value comes back below as the step of the converted run.
    run->SetBlockDouble(0, 2.5);
    run->SetBlockInt(24, 3);
    WSegment* manual = OlderSegment(WSegment::kManual, {{0, 500}, {300, 600}});
    manual->m_nColour = 2;
    const std::string path = Write("old.arc", OlderArchive({run, manual}));
    // The archive bytes are complete by now, and the merge reads only the file, so the segments
    // are no longer needed.
    delete run;
    delete manual;

    Merge(path, kSegmentArchiveEntry);
    ASSERT_EQ(view->m_nTool, 39);
    ASSERT_TRUE(view->Editing().m_pending.design);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    Click({150, 120});
    // Both segments arrive with one click as one undo step, in the order of the file: the run at
    // the head and the manual segment at the tail.
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拼接画稿");
    EXPECT_EQ(std::string(layer->m_objects.GetHead()->GetRuntimeClass()->m_lpszClassName), "CRun");
    EXPECT_EQ(std::string(layer->m_objects.GetTail()->GetRuntimeClass()->m_lpszClassName), "CManual");
    EXPECT_DOUBLE_EQ(static_cast<CRun*>(layer->m_objects.GetHead())->m_params.step, 2.5);
    EXPECT_TRUE(driver.boxes.empty());

    // File > Save, then the file opened again: the same objects, stored
    // alike, records included.
    const std::string saved = (dir / "converted.hvd").string();
    // With a path already set, Save writes to it without asking for a name. FALSE keeps the path
    // off the list of recent files.
    doc.SetPathName(saved.c_str(), FALSE);
    view->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    ASSERT_TRUE(std::filesystem::exists(saved));
    // An unexpected box is reported with its text, which says more than a failed count would.
    for (const auto& b : driver.boxes) ADD_FAILURE() << b;
    CDrawingDoc reopened;
    ASSERT_TRUE(reopened.OpenDesignFile(saved.c_str()));
    // The layer is looked up by name, since the reopened document may hold layers besides this
    // one.
    CLayer* back = nullptr;
    for (POSITION p = reopened.m_layers.GetHeadPosition(); p;) {
        auto* l = static_cast<CLayer*>(reopened.m_layers.GetNext(p));
        if (l->m_strName == layer->m_strName) back = l;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->m_objects.GetCount(), 2);
    POSITION a = layer->m_objects.GetHeadPosition(), b = back->m_objects.GetHeadPosition();
    // The lists are walked in step. The loop would stop at the shorter one, but both counts were
    // asserted to be 2 before, so no object is passed over.
    while (a && b) {
        CObject* mine = layer->m_objects.GetNext(a);
        CObject* theirs = back->m_objects.GetNext(b);
        EXPECT_EQ(std::string(theirs->GetRuntimeClass()->m_lpszClassName), mine->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(StoredObject(theirs), StoredObject(mine));
    }
    const CRun* runBack = static_cast<const CRun*>(back->m_objects.GetHead());
    const CRun* runMine = static_cast<const CRun*>(layer->m_objects.GetHead());
    // The stored bytes were compared above; these checks name the parameter that differs. They ask
    // for exact equality, as saving and reading back must not round the values.
    EXPECT_EQ(runBack->m_params.step, runMine->m_params.step);
    EXPECT_EQ(runBack->m_params.repeat, runMine->m_params.repeat);
    EXPECT_EQ(runBack->m_params.division, runMine->m_params.division);
    EXPECT_EQ(runBack->m_params.keepVertices, runMine->m_params.keepVertices);
}

TEST_F(PlaceCommandsTest, AStreamDesignIsPlacedAsItsTwoRuns) {
    // A point record has five bytes: a mark and two coordinates, each split into a high and a low
    // part to the base 128. For 600 that is 4 and 88, since 4 * 128 + 88 = 600.
    auto point = [](int x, int y) {
        return Bytes{0x80, static_cast<unsigned char>(x / 128), static_cast<unsigned char>(x % 128),
                     static_cast<unsigned char>(y / 128), static_cast<unsigned char>(y % 128)};
    };
    Bytes file;
    // Eight records make 40 bytes. The one that is not a point stands between (120, 60) and (180,
    // 0), and two runs are expected from the whole.
    for (const Bytes& r : {point(600, 600), point(600, 600), point(60, 0), point(120, 0), point(120, 60),
                           Bytes{0x87, 0x09, 0, 0, 0}, point(180, 0), point(240, 0)})
        file.insert(file.end(), r.begin(), r.end());
    Merge(Write("stream.bin", file), kStreamDesignEntry);
    ASSERT_EQ(view->m_nTool, 39);
    Click({150, 120});
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
        EXPECT_EQ(std::string(layer->m_objects.GetNext(p)->GetRuntimeClass()->m_lpszClassName), "CRun");
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拼接画稿");
    // One undo must remove both runs, because they were placed as a single step.
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
}

// ---------------------------------------------------------------- machine floppies

namespace {

// A ZSK floppy that notes what is opened and serves one file.
struct DiskNotes {
    // The notes start at values that the good path does not produce, which gives drive 1 and
    // number 7, so an open that never happened cannot pass for it.
    int opened = 0;
    int drive = -1;
    std::string name;
    int number = -2;
    bool zskFamily = false;
    // The main window's progress display while the file was read.
    bool progressShown = false;
    std::string progressText;
};
// The loader creates the disk itself through a plain function pointer, so the test never holds the
// object. The notes and the bytes served are passed through these two globals instead.
DiskNotes g_disk;
Bytes g_diskFile;

class RecordingZskDisk : public CZskKsDisk {
public:
    // Only mode 1 succeeds. The call is noted before the mode is judged, so a refused open is
    // counted as well.
    BOOL Open(const char* name, int mode, int number) override {
        ++g_disk.opened;
        g_disk.drive = GetDrive();
        g_disk.name = name;
        g_disk.number = number;
        g_disk.zskFamily = true;  // only the ZSK family opens through this disk
        return mode == 1;
    }
    long GetOpenFileSize() override { return static_cast<long>(g_diskFile.size()); }
    // The count is always taken from the current position, and the origin argument is ignored.
    long Seek(long count, int) override {
        m_at += count;
        return m_at;
    }
    int Read(void* buffer, int count) override {
        // The progress display exists only during the load, so it is looked at from inside the
        // read. Without a main window the notes keep their defaults.
        if (CMainFrame* frame = GetMainFrame()) {
            g_disk.progressShown = frame->GetStatusProgress() != nullptr;
            g_disk.progressText = static_cast<const char*>(frame->GetStatusBar().m_strProgressText);
        }
        // A read gives at most what is left after the current position. With 17 bytes in the file
        // and two skipped, that is 15 bytes however many are asked for.
        const int n = std::min<int>(count, static_cast<int>(g_diskFile.size()) - static_cast<int>(m_at));
        std::memcpy(buffer, g_diskFile.data() + m_at, static_cast<size_t>(n));
        return n;
    }

private:
    long m_at = 0;
};

// Returning null tells the loader that there is no disk for this extension. The path ending in
// .EXE below comes to nothing this way.
std::unique_ptr<CMachineDisk> MakeRecordingDisk(const CString& ext) {
    if (ext == "ZSK") return std::make_unique<RecordingZskDisk>();
    return nullptr;
}

}  // namespace

TEST_F(PlaceCommandsTest, AFloppyPathNamesTheFileAndItsNumber) {
    // The maker is a setting of the whole program, so the old one is kept and put back at the end
    // of the test.
    const MachineDiskMaker old = SetMachineDiskMaker(&MakeRecordingDisk);
    g_disk = DiskNotes{};
    // Two bytes the reader skips, then the DSZ records.
    g_diskFile = {0xAA, 0xBB, 0x01, 0x01, 0x80, 0, 0, 0x9C, 0x02, 0x02, 0x81, 0, 0, 0x9E, 0, 0, 0x90};
    OutputParams settings;
    EXPECT_EQ(view->CommandGroups().Placement().OpenDiskFileForPlacement("B:\\TULIP007.ZSK", &settings), 1);
    EXPECT_EQ(g_disk.opened, 1);
    EXPECT_TRUE(g_disk.zskFamily);
    // The path splits into the drive, the name and a number of three digits: B gives drive 1,
    // "TULIP" is the name and "007" is 7.
    EXPECT_EQ(g_disk.drive, 1);
    EXPECT_EQ(g_disk.name, "TULIP");
    EXPECT_EQ(g_disk.number, 7);
    EXPECT_NE(dynamic_cast<CTape*>(view->Editing().m_pending.tape.get()), nullptr);
    EXPECT_EQ(view->m_nTool, 39);
    // The settings went into a separate object, and the document's own machine type must still be
    // 0.
    EXPECT_EQ(doc.m_output.machine.nType, 0);
    Key(VK_ESCAPE);

    // In turn: no number after the name, a path with folders, no colon after the drive letter,
    // letters where the number belongs, and an extension without a disk. Each must be refused
    // before a disk is opened.
    for (const char* bad : {"A:\\X.ZSK", "A:\\..\\..\\ETC.ZSK", "AB\\TULIP007.ZSK", "B:\\TULIPXYZ.ZSK", "B:\\TULIP007.EXE"}) {
        // The notes are reset for each path so that the count of opened disks belongs to that path
        // alone.
        g_disk = DiskNotes{};
        EXPECT_EQ(view->CommandGroups().Placement().OpenDiskFileForPlacement(bad, &settings), 0) << bad;
        EXPECT_EQ(g_disk.opened, 0) << bad;
        EXPECT_EQ(view->Editing().m_pending.tape, nullptr) << bad;
    }
    SetMachineDiskMaker(old);
}

// A ZRT set written for two needle rows, L O O and L; its path base.
std::string WriteZrtSet(const std::filesystem::path& dir) {
    OutputParams p;
    p.machine.nType = 2;
    p.machine.nDataFormat = 2003;
    p.machine.dPrecision = 0.001;
    p.quilting.nRowNum = 2;
    const char* rows[] = {"LOO", "L"};
    for (int r = 0; r < 2; ++r) {
        // The row is filled with 0xFF and the pattern copied over its start without a closing
        // zero. The length is kept only in NeedlePeriodNum, so the field must not be read as a C
        // string.
        NeedlePeriodRecord& row = p.quilting.NeedlePeriod[r];
        std::memset(row.NeedlePeriodID, 0xFF, sizeof row.NeedlePeriodID);
        row.NeedlePeriodNum = static_cast<int>(std::strlen(rows[r]));
        std::memcpy(row.NeedlePeriodID, rows[r], std::strlen(rows[r]));
    }
    std::vector<StitchRecord> recs(3);
    const POINT at[] = {{0, 0}, {0, -2500}, {4000, -2500}};
    for (size_t i = 0; i < recs.size(); ++i) recs[i].x = at[i].x, recs[i].y = at[i].y;
    // The first and last records are marked so that the three stitches form one whole section.
    recs.front().flags |= StitchRecord::kSectionStart;
    recs.back().flags |= StitchRecord::kSectionEnd;
    const std::string path = (dir / "quilt.ZRT").string();
    ZrtFile zrt;
    zrt.SetStitchLength(2.0);
    EXPECT_EQ(zrt.WriteVariant(path.c_str(), recs.data(), static_cast<int>(recs.size()), 1, &p, nullptr), 1);
    return path;
}

// The text is taken by its stored length. A negative number counts as empty, since it would turn
// into a huge length when cast to size_t.
std::string Row(const OutputQuiltingPart& q, int r) {
    return std::string(q.NeedlePeriod[r].NeedlePeriodID, static_cast<size_t>(std::max(0, q.NeedlePeriod[r].NeedlePeriodNum)));
}

TEST_F(PlaceCommandsTest, AnImportedZrtSetGivesTheDesignItsNeedleRows) {
    const std::string path = WriteZrtSet(dir);
    // The document must start with another format, or the check for 2003 after the load would
    // prove nothing.
    ASSERT_EQ(doc.m_output.machine.nDataFormat, 2002);
    // The last argument is 0 here, and the document takes over the set's parameters. The next test
    // passes 1 for a merge, which must leave them as they are.
    EXPECT_EQ(view->CommandGroups().Placement().LoadMachinePathFileForPlacement(path.c_str(), 2003, 0), 1);
    EXPECT_EQ(doc.m_output.machine.nType, 2);
    EXPECT_EQ(doc.m_output.machine.nDataFormat, 2003);
    EXPECT_DOUBLE_EQ(doc.m_output.machine.dPrecision, 0.001);
    EXPECT_EQ(doc.m_output.quilting.nRowNum, 2);
    // The info file holds each row repeated over its thirteen needles.
    EXPECT_EQ(Row(doc.m_output.quilting, 0), "LOOLOOLOOLOOL");
    EXPECT_EQ(Row(doc.m_output.quilting, 1), "LLLLLLLLLLLLL");
    Key(VK_ESCAPE);
}

TEST_F(PlaceCommandsTest, AMergedZrtSetLeavesTheOutputParametersAlone) {
    const std::string path = WriteZrtSet(dir);
    const OutputParams before = doc.m_output;
    EXPECT_EQ(view->CommandGroups().Placement().LoadMachinePathFileForPlacement(path.c_str(), 2003, 1), 1);
    // The set has really been loaded, so the unchanged parameters below are not just the result of
    // a failed read.
    EXPECT_FALSE(view->Editing().m_pending.objects.IsEmpty());
    EXPECT_EQ(doc.m_output.machine.nType, before.machine.nType);
    EXPECT_EQ(doc.m_output.machine.nDataFormat, before.machine.nDataFormat);
    EXPECT_DOUBLE_EQ(doc.m_output.machine.dPrecision, before.machine.dPrecision);
    EXPECT_EQ(doc.m_output.quilting.nRowNum, before.quilting.nRowNum);
    // Three rows are compared, one more than the set has, so a write beyond its two rows would
    // show as well.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Row(doc.m_output.quilting, r), Row(before.quilting, r)) << r;
    Key(VK_ESCAPE);
}

TEST_F(PlaceCommandsTest, LoadingShowsItsProgressInTheMainWindow) {
    // The application object and its main window let the loader find a place for its progress; the
    // fixture's own frame is a plain CFrameWnd and has none.
    CWinApp app;
    auto* main = new CMainFrame;
    ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = main;
    const MachineDiskMaker old = SetMachineDiskMaker(&MakeRecordingDisk);
    g_disk = DiskNotes{};
    g_diskFile = {0xAA, 0xBB, 0x01, 0x01, 0x80, 0, 0, 0x9C, 0x02, 0x02, 0x81, 0, 0, 0x9E, 0, 0, 0x90};
    OutputParams settings;
    EXPECT_EQ(view->CommandGroups().Placement().OpenDiskFileForPlacement("B:\\TULIP007.ZSK", &settings), 1);
    // These two values were noted inside the disk's Read, while the load was still running. The
    // checks after them look at the same display once the load has returned.
    EXPECT_TRUE(g_disk.progressShown);
    EXPECT_EQ(g_disk.progressText, "装载: B:\\TULIP007.ZSK");
    EXPECT_EQ(main->GetStatusProgress(), nullptr) << "the progress ends with the read";
    EXPECT_TRUE(main->GetStatusBar().m_strProgressText.IsEmpty());
    Key(VK_ESCAPE);
    SetMachineDiskMaker(old);
    // The pointer is cleared before the window is destroyed, so nothing can reach the main window
    // through the application while it closes.
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
}

TEST_F(PlaceCommandsTest, AnOpenedFileLargerThanThePageGrowsItUntilTheFirstEdit) {
    struct Row {
        const char* name;
        int width, height;   // design units of the opened file
        int pageX, pageY;    // the page afterwards, design units
    };
    POINT page = {0, 0};
    // The page size is read from the document and the rows are built from it, so the test holds
    // for any default page.
    doc.GetPageSize(page, 1);
    const Row rows[] = {
        {"fits", page.x / 2, page.y / 2, page.x, page.y},
        {"wider", page.x * 2, page.y / 2, page.x * 22 / 10, page.y},
        {"far too large", 1000000, 2000000, 327600, 327600},
    };
    for (const Row& r : rows) {
        // The page is saved and put back around each row, so every row starts from the default and
        // not from a page already grown.
        const PageSize kept = doc.m_header.m_page;
        // The return value must say whether the page changed, so it is compared with whether the
        // row expects a size other than the default.
        EXPECT_EQ(view->CommandGroups().Placement().GrowPageToFit(0, 0, r.width, r.height), r.pageX != page.x || r.pageY != page.y) << r.name;
        POINT now = {0, 0};
        doc.GetPageSize(now, 1);
        // Two design units are allowed for rounding when the page size is stored and converted
        // back.
        EXPECT_NEAR(now.x, r.pageX, 2) << r.name;
        EXPECT_NEAR(now.y, r.pageY, 2) << r.name;
        doc.m_header.m_page = kept;
    }
    // After an edit the page stays.
    CObject* line = new CPolyLine(std::vector<POINT>{{0, 0}, {10, 10}}.data(), 2);
    ASSERT_TRUE(view->Editing().InsertNewObjectAsStep(line, 1000, 0, nullptr));
    // Three times the page would need growth, but an undo step exists now, so the call must refuse
    // and leave the page alone.
    EXPECT_FALSE(view->CommandGroups().Placement().GrowPageToFit(0, 0, page.x * 3, page.y * 3));
    POINT after = {0, 0};
    doc.GetPageSize(after, 1);
    EXPECT_EQ(after.x, page.x);
}

TEST_F(PlaceCommandsTest, AMergedPatFileIsReadAsSchiffli) {
    const std::string source = std::string(STITCHORA_TEST_DATA) + "/schiffli/needles.PAT";
    const std::string path = (dir / "needles.PAT").string();
    // The sample is copied into the test's own folder, so the merge works on the copy and the
    // shared data is not touched.
    std::filesystem::copy_file(source, path);
    CTape expected;
    int x = 0, y = 0, colour = 0;
    // The direct import gets its own output parameters, so nothing it writes there can reach the
    // document before the merge.
    OutputParams scratch;
    // The format code is given here by hand, while the merge below passes entry 0 and has to find
    // the same reader by the extension. The points must then agree.
    ASSERT_GT(expected.ImportSchiffliFile(path.c_str(), 2100, &x, &y, &colour, &scratch), 0);
    Merge(path, 0);
    ASSERT_EQ(view->m_nTool, 39);
    EXPECT_EQ(PointsOf(view->Editing().m_pending.tape.get()), PointsOf(&expected));
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Editing().m_pending.tape, nullptr);
}

// ---------------------------------------------------------------- DXF drawings

namespace {

// The "(*.DXF)" entry of the merge dialog (1-based).
constexpr DWORD kDxfEntry = 30;

std::string DxfData(const char* name) {
    return (std::filesystem::path(STITCHORA_TEST_DATA) / "dxf" / name).string();
}

}  // namespace

TEST_F(PlaceCommandsTest, AMergedDxfDrawingIsPlacedByAClickAsOneStep) {
    Merge(DxfData("arc.dxf"), kDxfEntry);
    ASSERT_EQ(view->m_nTool, 39);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    // Drawings wait in the list of pending objects, not in the slots for a design or a tape.
    ASSERT_EQ(view->Editing().m_pending.objects.GetCount(), 1);
    Click({150, 120});
    CObject* arc = OnlyObject();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(std::string(arc->GetRuntimeClass()->m_lpszClassName), "CEllipse");
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拼接画稿");
    EXPECT_TRUE(view->Editing().m_pending.objects.IsEmpty());
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_TRUE(driver.boxes.empty());
    // The undo shows that the placement was one reversible step and that nothing of the drawing
    // stays behind.
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
}

TEST_F(PlaceCommandsTest, OpeningADxfDrawingPutsItsObjectsIntoTheDesign) {
    // Opening differs from merging: the objects go into the layer at once, without a click and
    // without an undo step, so the opened state counts as the starting point.
    ASSERT_TRUE(doc.OnOpenDocument(DxfData("block_twice.dxf").c_str()));
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
        EXPECT_EQ(GetObjectType(layer->m_objects.GetNext(p)), 10000);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(view->Editing().m_pending.objects.IsEmpty());
}

TEST_F(PlaceCommandsTest, AnUnreadableDxfFileSaysSoAndLeavesNothingPending) {
    Merge(Write("broken.dxf", Bytes(64, 'x')), kDxfEntry);
    ASSERT_EQ(driver.boxes.size(), 1u);
    // The message names the file without its folder.
    EXPECT_EQ(driver.boxes[0], "不能读取文件 \"broken.dxf\"。");
    EXPECT_TRUE(view->Editing().m_pending.objects.IsEmpty());
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_EQ(Steps(), 0);
}

// ---------------------------------------------------------------- plotter files

namespace {

// The "(*.PLT)" entry of the merge dialog (1-based).
constexpr DWORD kPltEntry = 33;

std::string PltData(const char* name) {
    return (std::filesystem::path(STITCHORA_TEST_DATA) / "plt" / name).string();
}

}  // namespace

TEST_F(PlaceCommandsTest, AMergedPlotFileIsPlacedByAClickAsOneStep) {
    Merge(PltData("hpgl_square_pen5.plt"), kPltEntry);
    ASSERT_EQ(view->m_nTool, 39);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    ASSERT_EQ(view->Editing().m_pending.objects.GetCount(), 1);
    Click({150, 120});
    CObject* line = OnlyObject();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line->GetRuntimeClass()->m_lpszClassName), "CPolyLine");
    EXPECT_EQ(GetObjectRoleField(line)->colour, RGB(0, 0, 255));
    const RECT placed = RectOf(line);
    // Only the width and height are compared, since the position depends on the click.
    EXPECT_EQ(placed.right - placed.left, 5080);
    EXPECT_EQ(placed.bottom - placed.top, 2540);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拼接画稿");
    EXPECT_TRUE(view->Editing().m_pending.objects.IsEmpty());
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_TRUE(driver.boxes.empty());
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
}

TEST_F(PlaceCommandsTest, OpeningADmplPlotFilePutsItsPolylineIntoTheDesign) {
    ASSERT_TRUE(doc.OnOpenDocument(PltData("dmpl_red.plt").c_str()));
    CObject* line = OnlyObject();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line->GetRuntimeClass()->m_lpszClassName), "CPolyLine");
    // The colour must come from the plot file, as the test sets none itself.
    EXPECT_EQ(GetObjectRoleField(line)->colour, RGB(255, 0, 0));
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(view->Editing().m_pending.objects.IsEmpty());
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(PlaceCommandsTest, AnEmptyPlotFileSaysItCannotBeReadAndLeavesNothingPending) {
    // The failure has to reach the caller as a false result as well as the user as a message, and
    // neither a pending source nor the flag may remain.
    EXPECT_FALSE(doc.OnOpenDocument(Write("empty.plt", Bytes()).c_str()));
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "不能读取文件 \"empty.plt\"。");
    EXPECT_TRUE(view->Editing().m_pending.objects.IsEmpty());
    EXPECT_FALSE(view->CommandGroups().Placement().m_bPlacementPending);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_EQ(Steps(), 0);
}

}  // namespace test_file_view_placecommands_test
