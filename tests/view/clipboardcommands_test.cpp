// Copy and paste of drawing objects through the program's own clipboard
// format: where pasted copies land by the paste mode, the Ctrl copy of a
// text as plain text, and clipboard data from elsewhere that is malformed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "foundation/objectlist.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "document/objectparamset.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "platform/win/clipboard.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/keystate.h"
#include "platform/win/oledata.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "shell/stitchoraapp.h"
#include "foundation/restext.h"
#include "platform/win/dialogs/filedialog.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"
#include "tests/view/viewframe.h"
#include "image/image.h"
#include "image/sanescanner.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/sanetestbackend.h"
#include "tests/support/tempprofile.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_clipboardcommands_test {

constexpr int kClientW = 640;
constexpr int kClientH = 480;
// Command numbers sent through Command(). kPaste takes its mode from
// g_embroiderySysParams.nPasteTypeDfltT, while kPasteMode2 uses mode 2 whatever that setting
// holds.
constexpr UINT kCopy = 57634, kPaste = 57637, kPasteMode2 = 1181;
// The number a paste leaves in its undo record, by which a test tells that the newest step is the
// paste.
constexpr int kPasteStepType = 1001;

// Answers each message box with OK, so no test waits for a person, and keeps the count and the
// last text so that a test can check that the program spoke up.
class CountingDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& request) override {
        ++boxes;
        lastText = request.text;
        return IDOK;
    }
    int boxes = 0;
    CString lastText;
};

// n stitches from (x, y), each 10 units right of the last, along a
// rectangle guide (a stitch object moves with its guides).
CRun* MakeRun(int n, int x, int y) {
    auto* run = new CRun;
    // For three stitches from (1000, 1000) the guide spans 1000 to 1030 across and 1000 to 1010
    // down, while the stitches stand at 1000, 1010 and 1020.
    AddObjectWithRole(run->m_guides, new CRectangle(x, y, x + 10 * n, y + 10), 1);
    auto* block = new CNeedleStitch(0);
    for (int i = 0; i < n; ++i) block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, x + 10 * i, y));
    run->m_stitch.Blocks().AddTail(block);
    // Flags and bounds are derived from the blocks, so they are recalculated only after the block
    // is in. The header's bounds are a copy of the stitch bounds and must be taken last.
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

// Gives each test an open frame with a view, a document and a layer. The paste settings, the key
// table and the test driver are global, so TearDown puts them back; otherwise one test's mode or
// held key would reach the next.
class ClipboardCommandsTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        // Installed before the frame opens, so that the driver is already in place if opening
        // raises a box.
        oldDriver = stitchora::win::SetTestDriver(&driver);
        OpenFrame();
        // Copy, paste and the checks below all find the private data under this number, so it has
        // to be set before the first copy.
        g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
        // A static flag that outlives the view. It is set here as well as in TearDown, so a test
        // does not depend on what ran before it.
        CViewModifyCommands::s_bUseDefaultPasteMode = 1;
        savedMode = g_embroiderySysParams.nPasteTypeDfltT;
    }
    void TearDown() override {
        g_embroiderySysParams.nPasteTypeDfltT = savedMode;
        CViewModifyCommands::s_bUseDefaultPasteMode = 1;
        stitchora::win::ResetKeyTable();
        // The frame goes while the driver is still installed. The driver is a member of this
        // fixture, so the old one must be back before the fixture is destroyed.
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
    }
    template <class T>
    T* Add(T* obj) {
        // The layer gets the object first and the document's extent is recalculated afterwards, so
        // that the extent includes it. The pointer comes back in its own type for use in the test.
        layer->AddObject(obj);
        doc.RecalcExtent(nullptr, 1, 0);
        return obj;
    }
    void Select(CObject* obj) {
        // Adds to the selection and does not replace it: two calls select two objects. A test that
        // wants one object after an earlier selection clears the selection first.
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
    }
    static RECT Bounds(CObject* obj) {
        RECT r;
        GetObjectBoundsAndSelected(obj, r);
        return r;
    }
    const CUndoRecord* LastStep() const {
        // m_nUndoDone counts the steps in force, so the newest one is at that count less one: with
        // three done it is index 2. With none done the result is null, so callers first assert
        // that the count has grown.
        if (view->Editing().m_nUndoDone < 1) return nullptr;
        return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)));
    }
    // Replaces the clipboard's contents with these bytes under the private format, as another
    // program could. A failed ASSERT returns from this helper only; the calling test carries on.
    void PutPrivateBytes(const std::vector<BYTE>& bytes) {
        ASSERT_TRUE(OpenClipboard(view));
        EmptyClipboard();
        SetClipboardBytes(g_cfDrawing, bytes.data(), bytes.size());
        CloseClipboard();
    }

    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CountingDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    int savedMode = 0;
};

TEST_F(ClipboardCommandsTest, ModeTwoPastesEachCopyTwoHundredFromTheCopiedPlace) {
    CRun* a = Add(MakeRun(3, 1000, 1000));
    CRun* b = Add(MakeRun(3, 3000, 1000));
    Select(a);
    Select(b);
    Command(kCopy);
    ASSERT_TRUE(IsClipboardFormatAvailable(g_cfDrawing));
    // The copy goes to the system clipboard. The frame's own list stays empty, both here and after
    // each paste.
    ASSERT_TRUE(main->m_clipObjects.IsEmpty());
    view->m_cursor.Reset(0);
    // Mode 2 needs a current stitch; without one the copies land unmoved, as a later test shows.
    ASSERT_TRUE(view->m_cursor.PlaceOnObjectStitch(&a->m_stitch, 0, 0, 0));

    // Pasting twice shows that the offset is counted from the copied place, not from the previous
    // paste: the second copy also lands at 1200, not at 1400.
    for (int paste = 1; paste <= 2; ++paste) {
        const int before = view->Editing().m_nUndoDone;
        Command(kPasteMode2);
        // Two objects are pasted but only one undo step is added, so a single undo takes back the
        // whole paste.
        ASSERT_EQ(view->Editing().m_nUndoDone, before + 1) << paste;
        EXPECT_EQ(LastStep()->m_nNumber, kPasteStepType);
        EXPECT_TRUE(main->m_clipObjects.IsEmpty());
    }
    const std::vector<CObject*> objects = Objects();
    // Two originals and two pastes of two objects each.
    ASSERT_EQ(objects.size(), 6u);
    const RECT ra = Bounds(a), rb = Bounds(b);
    int movedA = 0, movedB = 0;
    for (CObject* obj : objects) {
        const RECT r = Bounds(obj);
        // Run a starts at (1000, 1000), so its copies are the objects whose bounds are shifted by
        // exactly 200 both ways. The originals match neither test.
        if (r.left == ra.left + 200 && r.top == ra.top + 200) ++movedA;
        if (r.left == rb.left + 200 && r.top == rb.top + 200) ++movedB;
    }
    EXPECT_EQ(movedA, 2);
    EXPECT_EQ(movedB, 2);
}

TEST_F(ClipboardCommandsTest, APasteModeCommandHoldsForOnePasteOnly) {
    CRun* a = Add(MakeRun(3, 1000, 1000));
    Select(a);
    Command(kCopy);
    // The default is set to a mode other than 2, so that the two commands can be told apart by the
    // entry they set in m_pasteModes.
    g_embroiderySysParams.nPasteTypeDfltT = 6;
    Command(kPasteMode2);
    EXPECT_EQ(view->CommandGroups().Modify().m_pasteModes[2], 1);
    // The command switches back to the default mode when it is done. That is why the plain paste
    // below uses mode 6 and clears the entry for mode 2.
    EXPECT_EQ(CViewModifyCommands::s_bUseDefaultPasteMode, 1);
    Command(kPaste);
    EXPECT_EQ(view->CommandGroups().Modify().m_pasteModes[2], 0);
    EXPECT_EQ(view->CommandGroups().Modify().m_pasteModes[6], 1);
}

TEST_F(ClipboardCommandsTest, WithoutACurrentStitchCopiesLandUnmoved) {
    CRun* a = Add(MakeRun(3, 1000, 1000));
    Select(a);
    Command(kCopy);
    // Takes away the current stitch that the offset of mode 2 depends on.
    view->m_cursor.Clear();
    // Both the explicit mode and the default one must fall back to the copied place. Objects pile
    // up over the two rounds, so the size check is a lower bound.
    for (UINT command : {kPasteMode2, kPaste}) {
        Command(command);
        const std::vector<CObject*> objects = Objects();
        ASSERT_GE(objects.size(), 2u);
        const RECT r = Bounds(objects.back());
        EXPECT_EQ(r.left, Bounds(a).left) << command;
        EXPECT_EQ(r.top, Bounds(a).top) << command;
    }
}

TEST_F(ClipboardCommandsTest, MalformedPrivateDataInsertsNothingAndSaysSo) {
    CRun* a = Add(MakeRun(3, 1000, 1000));
    Select(a);
    Command(kCopy);
    std::vector<BYTE> good;
    ASSERT_TRUE(GetClipboardBytes(g_cfDrawing, good));
    // Guards the halving below: with at least nine bytes the truncated data still holds four,
    // enough for an object count.
    ASSERT_GT(good.size(), 8u);

    // A list of one object of a class no program registers: count 1, new
    // class tag 0xFFFF, schema 1, name length 12.
    std::vector<BYTE> unknown = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00};
    for (char c : std::string("CNoSuchClass")) unknown.push_back(static_cast<BYTE>(c));
    // Sixteen zero bytes follow the name, so that the data does not end right after it and the row
    // tests the unknown class, not a short read.
    unknown.insert(unknown.end(), 16, 0);
    // The escaped count 0xFFFF then 0x7FFFFFFF objects in a few bytes.
    const std::vector<BYTE> absurd = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0x01, 0x00};
    const std::vector<BYTE> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } rows[] = {{"unknown class", unknown}, {"absurd count", absurd}, {"truncated", truncated}};
    // Each row relies on the one before having inserted nothing, since the object count is
    // compared with 1, the copied run alone.
    for (const auto& row : rows) {
        PutPrivateBytes(row.bytes);
        const int boxes = driver.boxes;
        // The length of the undo list and the number of steps done are kept separately, because a
        // failed paste must change neither: no empty record, no moved position.
        const int steps = static_cast<int>(view->Editing().m_undoList.GetCount());
        const int done = view->Editing().m_nUndoDone;
        Command(kPaste);
        EXPECT_EQ(Objects().size(), 1u) << row.name;
        // Exactly one message for each bad paste: silence and repeated boxes both fail.
        EXPECT_EQ(driver.boxes, boxes + 1) << row.name;
        EXPECT_EQ(view->Editing().m_undoList.GetCount(), steps) << row.name;
        EXPECT_EQ(view->Editing().m_nUndoDone, done) << row.name;
        EXPECT_TRUE(main->m_clipObjects.IsEmpty()) << row.name;
    }
}

TEST_F(ClipboardCommandsTest, ModeZeroWithoutAStartPointInsertsUnmovedAndEmptiesTheFrameClipboard) {
    // A design of function codes only: no stitch to take the start from.
    auto* codes = new CRun;
    // The guide gives the object a shape, although its point list holds no real stitch.
    AddObjectWithRole(codes->m_guides, new CRectangle(1000, 1000, 1100, 1010), 1);
    auto* block = new CNeedleStitch(0);
    block->Points().AddTail(NeedlePoint(kPointFunctionCode, kCodeTrim, 1000, 1000));
    block->Points().AddTail(NeedlePoint(kPointFunctionCode, kCodeTrim, 1050, 1000));
    codes->m_stitch.Blocks().AddTail(block);
    codes->m_stitch.RecalcFlags();
    codes->m_stitch.RecalcBounds();
    codes->m_header.bounds = codes->m_stitch.GetBounds();
    Add(codes);
    Select(codes);
    Command(kCopy);
    view->m_cursor.Reset(0);
    // The result is not asserted, unlike in the other tests, since this object has no point of the
    // stitch kind to stand on.
    view->m_cursor.PlaceOnObjectStitch(&codes->m_stitch, 0, 0, 0);
    g_embroiderySysParams.nPasteTypeDfltT = 0;

    Command(kPaste);
    const std::vector<CObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    // With nothing to aim at, the paste goes ahead at the copied coordinates instead of being
    // refused.
    EXPECT_EQ(Bounds(objects.back()).left, Bounds(codes).left);
    EXPECT_EQ(Bounds(objects.back()).top, Bounds(codes).top);
    EXPECT_TRUE(main->m_clipObjects.IsEmpty());
}

// Modes 0 and 1 aim at the start point set for the output; without one at
// the design's first stitch, which the output then keeps.
TEST_F(ClipboardCommandsTest, StartPointModesAimAtTheOutputsStartPointElseTheFirstStitch) {
    CRun* a = Add(MakeRun(3, 1000, 1000));
    CRun* b = Add(MakeRun(3, 3000, 1000));
    const RECT rb = Bounds(b);
    // Each row gives the mode, whether the output has a start point, and the point the paste
    // should aim at. Without a start point that is (1000, 1000), the first stitch of run a, which
    // comes first in the design.
    const struct {
        int mode;
        int hasStart;
        POINT start;
    } rows[] = {{0, 1, {5000, 2000}}, {1, 1, {5000, 2000}}, {0, 0, {1000, 1000}}, {1, 0, {1000, 1000}}};
    for (const auto& row : rows) {
        doc.m_output.machine.bStartPoint = row.hasStart;
        // Cleared to (0, 0) when there is no start point, so the check at the end of the loop
        // shows that the paste itself stored the first stitch there.
        doc.m_output.machine.ptStart = row.hasStart ? row.start : POINT{0, 0};
        // Select only adds, so whatever an earlier round left selected is dropped first; the copy
        // must hold run b alone.
        view->Selection().ClearSelection(0);
        Select(b);
        Command(kCopy);
        view->m_cursor.Reset(0);
        ASSERT_TRUE(view->m_cursor.PlaceOnObjectStitch(&a->m_stitch, 0, 0, 0));
        g_embroiderySysParams.nPasteTypeDfltT = row.mode;
        // Copies from earlier rounds stay in the document, so the new object is found as the one
        // missing from this list, without relying on its place in the order.
        const std::vector<CObject*> before = Objects();
        Command(kPaste);
        const std::vector<CObject*> after = Objects();
        ASSERT_EQ(after.size(), before.size() + 1) << row.mode << row.hasStart;
        CObject* pasted = nullptr;
        for (CObject* obj : after)
            if (std::find(before.begin(), before.end(), obj) == before.end()) pasted = obj;
        ASSERT_NE(pasted, nullptr);
        // Mode 0 lands the first needle point (b's top-left stitch), mode 1
        // the centre of the bounds.
        const POINT from = row.mode == 0 ? POINT{3000, 1000} : POINT{(rb.left + rb.right) / 2, (rb.top + rb.bottom) / 2};
        const RECT r = Bounds(pasted);
        // The shift of the bounds is the aim less the point that lands on it. Mode 0 with the
        // start at (5000, 2000) gives 5000 - 3000 = 2000 across and 2000 - 1000 = 1000 down;
        // without a start point it gives -2000 and 0.
        EXPECT_EQ(r.left - rb.left, row.start.x - from.x) << row.mode << row.hasStart;
        EXPECT_EQ(r.top - rb.top, row.start.y - from.y) << row.mode << row.hasStart;
        EXPECT_EQ(doc.m_output.machine.ptStart.x, row.start.x);
        EXPECT_EQ(doc.m_output.machine.ptStart.y, row.start.y);
        // The flag keeps its value: storing the first stitch in ptStart does not turn the start
        // point on.
        EXPECT_EQ(doc.m_output.machine.bStartPoint, row.hasStart);
    }
}

TEST_F(ClipboardCommandsTest, CtrlCopyOfASingleTextPutsPlainTextOnly) {
    auto* text = Add(new CText(CString("花样"), nullptr, nullptr, 0));
    Select(text);
    // Emptied first, so that the missing private format at the end is the work of this copy and
    // not of what an earlier test left.
    ASSERT_TRUE(OpenClipboard(view));
    EmptyClipboard();
    CloseClipboard();
    // The copy command sees Ctrl through the key table, so the key is noted as held just for this
    // one command.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    Command(kCopy);
    stitchora::win::NoteKeyUp(VK_CONTROL);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(GetClipboardBytes(CF_TEXT, bytes));
    const std::string expected("花样");
    // The data includes the closing zero byte. In UTF-8 the two characters take three bytes each,
    // so seven bytes are expected.
    ASSERT_EQ(bytes.size(), expected.size() + 1);
    EXPECT_EQ(std::memcmp(bytes.data(), expected.c_str(), expected.size() + 1), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(g_cfDrawing));
}

TEST_F(ClipboardCommandsTest, PlainTextPastedInThePickToolBecomesATextAtTheWindowCentre) {
    ASSERT_TRUE(OpenClipboard(view));
    EmptyClipboard();
    SetClipboardText(CString("花A"));
    CloseClipboard();
    Command(kPaste);
    ASSERT_EQ(Objects().size(), 1u);
    CObject* text = Objects().front();
    EXPECT_EQ(GetObjectType(text), kTypeText);
    EXPECT_EQ(static_cast<CText*>(text)->GetText(), CString("花A"));
    CRect client;  // less the scroll bars
    view->GetClientRect(&client);
    POINT centre = client.CenterPoint();
    // Converts the point in place from window to design coordinates, the ones in which object
    // bounds are given.
    view->Viewport().DeviceToDesign(centre);
    const RECT r = Bounds(text);
    // One unit of slack, because both halving the bounds and converting the centre work in whole
    // numbers.
    EXPECT_NEAR((r.left + r.right) / 2, centre.x, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, centre.y, 1);
}

// Pasted text is lettering like typed text: the default character's face
// and size, the current palette entry; blanks alone make no object.
TEST_F(ClipboardCommandsTest, PastedTextTakesTheDefaultLetteringAndTheCurrentColour) {
    auto* cell = dynamic_cast<CWord*>(GetObjectParamsIf(view).GetDefaultObject(CWord::kTypeCode));
    ASSERT_NE(cell, nullptr);
    // The default character is changed in place and is shared with whatever runs later, so its
    // font is kept here and put back, as is the colour index.
    const TextFontSpec kept = cell->m_font;
    const int keptIndex = g_nCurrentColorIndex;
    cell->m_font.size = 23.0;
    g_nCurrentColorIndex = 3;
    const auto paste = [&](const char* string) {
        ASSERT_TRUE(OpenClipboard(view));
        EmptyClipboard();
        SetClipboardText(CString(string));
        CloseClipboard();
        Command(kPaste);
    };
    paste("   ");
    EXPECT_TRUE(Objects().empty()) << "blanks have no extent";
    paste("AB");
    // Put back before the asserts, since a failing ASSERT leaves the test at once and would leave
    // the changed defaults behind.
    cell->m_font = kept;
    g_nCurrentColorIndex = keptIndex;
    ASSERT_EQ(Objects().size(), 1u);
    auto* text = dynamic_cast<CText*>(Objects().front());
    ASSERT_NE(text, nullptr);
    const CWord* first = text->GetChar(0, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->m_font.size, 23.0);
    EXPECT_EQ(first->m_style.paletteIndex, 3);
}

TEST_F(ClipboardCommandsTest, ABitmapIsPastedAsAPictureAtTheWindowCentreAndCtrlCopyGivesItBack) {
    bmpfixture::Spec spec;
    spec.width = 6;
    spec.height = 4;
    const std::vector<std::uint8_t> file = bmpfixture::Make(spec);
    // The clipboard holds the packed bitmap: the file without its 14-byte
    // file header.
    ASSERT_TRUE(OpenClipboard(view));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardBytes(CF_DIB, file.data() + 14, file.size() - 14));
    CloseClipboard();
    const int steps = view->Editing().m_nUndoDone;
    Command(kPaste);
    ASSERT_EQ(Objects().size(), 1u);
    CObject* picture = Objects().front();
    ASSERT_EQ(GetObjectType(picture), kTypeImage);
    EXPECT_EQ(static_cast<CImage*>(picture)->m_nWidth, 6);
    CRect client;  // less the scroll bars
    view->GetClientRect(&client);
    POINT centre = client.CenterPoint();
    view->Viewport().DeviceToDesign(centre);
    const RECT r = Bounds(picture);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_NEAR((r.left + r.right) / 2, centre.x, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, centre.y, 1);
    EXPECT_EQ(view->Editing().m_nUndoDone, steps + 1);
    // Undo must take the picture out and redo must bring it back. The object is fetched from the
    // document again for the copy below, not through the earlier pointer.
    ASSERT_TRUE(view->Editing().UndoLastStep());
    EXPECT_TRUE(Objects().empty());
    ASSERT_TRUE(view->Editing().RedoNextStep());
    ASSERT_EQ(Objects().size(), 1u);

    // Ctrl+copy of the picture alone offers its bitmap, not the private data.
    Select(Objects().front());
    ASSERT_TRUE(OpenClipboard(view));
    EmptyClipboard();
    CloseClipboard();
    stitchora::win::NoteKeyDown(VK_CONTROL);
    Command(kCopy);
    stitchora::win::NoteKeyUp(VK_CONTROL);
    EXPECT_FALSE(IsClipboardFormatAvailable(g_cfDrawing));
    std::vector<BYTE> dib;
    ASSERT_TRUE(GetClipboardDib(dib));
    // Twelve bytes reach to the end of the height field of the bitmap header read below.
    ASSERT_GE(dib.size(), 12u);
    // Width is at offset 4 and height at offset 8, low byte first. Two bytes of each field are
    // enough for values as small as 6 and 4.
    EXPECT_EQ(dib[4] | dib[5] << 8, 6) << "width";
    EXPECT_EQ(dib[8] | dib[9] << 8, 4) << "height";
}

TEST_F(ClipboardCommandsTest, WithTheSameNeedleOptionPastedStitchesTakeTheCurrentStitchsNeedle) {
    CRun* copied = Add(MakeRun(3, 1000, 1000));
    CRun* current = Add(MakeRun(3, 3000, 1000));
    // Needle 7 differs from the 0 that MakeRun gives the copied run, so the pasted block shows
    // which of the two it took.
    static_cast<CNeedleStitch*>(current->m_stitch.Blocks().GetHead())->SetAttr(7);
    Select(copied);
    Command(kCopy);
    view->m_cursor.Reset(0);
    ASSERT_TRUE(view->m_cursor.PlaceOnObjectStitch(&current->m_stitch, 0, 0, 0));
    const int savedOption = g_embroiderySysParams.bCopyWithCurSPNeedle;
    for (const int option : {0, 1}) {
        g_embroiderySysParams.bCopyWithCurSPNeedle = option;
        Command(kPasteMode2);
        // Pasted right after the copied object.
        auto* pasted = static_cast<CRun*>(Objects()[1]);
        ASSERT_NE(pasted, current) << option;
        // With the option off the copy keeps its own 0; with it on it takes 7 from the block the
        // cursor stands on.
        EXPECT_EQ(static_cast<CNeedleStitch*>(pasted->m_stitch.Blocks().GetHead())->GetAttr(), option ? 7 : 0)
            << option;
    }
    g_embroiderySysParams.bCopyWithCurSPNeedle = savedOption;
}

// Outside an operation either text or private data enables Paste. In sub-state 2 text no longer
// does, while private data still does.
TEST_F(ClipboardCommandsTest, DuringAToolOperationOnlyThePrivateFormatEnablesPaste) {
    enum Content { kEmpty, kText, kPrivate };
    const struct {
        Content content;
        int subState;
        bool enabled;
    } rows[] = {{kEmpty, 0, false},  {kText, 0, true},  {kPrivate, 0, true},
                {kEmpty, 2, false},  {kText, 2, false}, {kPrivate, 2, true}};
    for (const auto& row : rows) {
        ASSERT_TRUE(OpenClipboard(view));
        EmptyClipboard();
        if (row.content == kText) SetClipboardText(CString("A"));
        // An object count of zero is enough, because only the presence of the format is asked
        // about; nothing is pasted here.
        const BYTE emptyList[] = {0, 0};
        if (row.content == kPrivate) SetClipboardBytes(g_cfDrawing, emptyList, sizeof emptyList);
        CloseClipboard();
        view->m_nToolState = row.subState;
        CTestCmdUI ui;
        ui.m_nID = kPaste;
        // Asks for the command's state by the same update message a menu or toolbar sends, without
        // running the command.
        view->OnCmdMsg(kPaste, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_EQ(static_cast<bool>(ui.m_bEnabled), row.enabled) << row.content << " in sub-state " << row.subState;
    }
    // Reset so that the window is not torn down in the middle of an operation.
    view->m_nToolState = 0;
}

TEST_F(ClipboardCommandsTest, DroppedDataThatNoProgramServesLeavesNothingBehindAndSaysSo) {
    Add(MakeRun(3, 1000, 1000));
    // Some tool other than 1, so that the last check can see the refused drop put the view back to
    // tool 1.
    view->m_nTool = 38;
    // Carries no data at all, so no object can be made from it.
    COleDataObject data;
    const int steps = static_cast<int>(view->Editing().m_undoList.GetCount());
    EXPECT_FALSE(view->OnDrop(&data, DROPEFFECT_COPY, CPoint(10, 10)));
    EXPECT_EQ(driver.boxes, 1);
    EXPECT_EQ(driver.lastText,
              CString("Failed to create object.  Make sure the object is entered in the system registry."));
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), steps);
    EXPECT_EQ(view->m_nTool, 1);
}

// Scan 32940 offscreen: the scanning dialog driven as a person would, with
// its scanner road (no scanner here) and its file road.
class ScanCommandTest : public TempProfileTest {
protected:
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    void SetUp() override {
        // The base class comes first, because UseSane writes into the folder it provides.
        TempProfileTest::SetUp();
        // Fixed units make the dialog layout independent of the fonts installed. TearDown passes a
        // zero size to end this.
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), frame, 1));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        view->m_nTool = 1;
        view->m_bShowBackground = 1;
        view->Filter().ResetObjectFilter();
        // A private SANE configuration: no scanner unless a test asks.
        UseSane("", "");
    }
    void TearDown() override {
        // The variable points into the test's own folder, so it is removed before the base class
        // finishes with that folder.
        unsetenv("SANE_CONFIG_DIR");
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        TempProfileTest::TearDown();
    }
    // Runs 32940 with the scanning dialog answered by pressing "开始扫描",
    // after ticking "从文件读入" when a file name is given; the file
    // dialog then takes the name.
    int Scan(const std::string& file) {
        // Counts the scripts that ran, one for each dialog that opened: 0 for none, 1 for the
        // scanning dialog alone, 2 when the file dialog followed.
        int dialogs = 0;
        driver.scripts.push_back([&](CWnd* w) {
            ++dialogs;
            // Checked on each run through here: with no backend configured, the scanner choice has
            // to be greyed.
            EXPECT_FALSE(w->GetDlgItem(1065)->IsWindowEnabled());
            if (!file.empty()) testsupport::Click(w->GetDlgItem(1056));
            testsupport::Click(w->GetDlgItem(1066));
        });
        // Queued even when no file name is given; it then stays unused, because no file dialog
        // opens.
        driver.scripts.push_back([&](CWnd* w) {
            ++dialogs;
            testsupport::AnswerFileDialog(w, file.c_str());
        });
        view->SendMessage(WM_COMMAND, 32940, 0);
        // Unused scripts must go before returning, since they hold references to this function's
        // count and file name.
        driver.scripts.clear();
        return dialogs;
    }

    // SANE reads its backends (dll.conf) and the test backend's settings
    // (test.conf) from a folder of the test's own.
    void UseSane(const char* backends, const char* testSettings) {
        const std::filesystem::path sane = dir / "sane";
        std::filesystem::create_directories(sane);
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before SANE reads it. A second call overwrites the files; that is how a test
        // replaces the empty setup with a scanner.
        std::ofstream(sane / "dll.conf") << backends;
        std::ofstream(sane / "test.conf") << testSettings;
        testsupport::KeepSaneTestBackendLoaded();
        setenv("SANE_CONFIG_DIR", sane.c_str(), 1);
    }
    // Runs 32940 pressing "开始扫描" on the scanner road; whether the
    // scanner choice was enabled.
    bool ScanWithScanner() {
        // Stays false if the dialog never opens, so a true result also proves that the dialog was
        // shown.
        bool choosable = false;
        driver.scripts.push_back([&](CWnd* w) {
            choosable = w->GetDlgItem(1065)->IsWindowEnabled() != FALSE;
            testsupport::Click(w->GetDlgItem(1066));
        });
        view->SendMessage(WM_COMMAND, 32940, 0);
        driver.scripts.clear();
        return choosable;
    }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

// One scanner of SANE's test backend: grey, 50 dots per inch, 20 x 10 mm.
constexpr const char* kTestScanner =
    "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\ntl_x 0.0\ntl_y 0.0\nbr_x 20.0\nbr_y 10.0\n";

TEST_F(ScanCommandTest, TheScannerRoadPlacesThePageAtTheScannersResolution) {
    UseSane("test\n", kTestScanner);
    EXPECT_TRUE(ScanWithScanner());
    EXPECT_TRUE(driver.boxes.empty());
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    auto* picture = dynamic_cast<CImage*>(layer->m_objects.GetHead());
    ASSERT_NE(picture, nullptr);
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(picture->GetDibHeader(h));
    EXPECT_EQ(8, h.biBitCount);
    // Width and height in design units from the pixels at 50 dots per inch.
    const RECT& b = picture->m_header.bounds;
    // At 50 dots an inch one pixel is 2540 / 50 = 50.8 design units. The 20 mm page is about 39
    // pixels wide, or some 1981 units, and the slack of 2 covers rounding.
    EXPECT_NEAR(h.biWidth * 2540.0 / 50, b.right - b.left, 2);
    EXPECT_NEAR(h.biHeight * 2540.0 / 50, b.bottom - b.top, 2);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 1);
    // The page went through the private folder.
    CString folder;
    ASSERT_TRUE(CStitchoraApp::GetDriveTempFolder(folder));
    struct stat st {};
    ASSERT_EQ(0, stat(folder.c_str(), &st));
    // Only the owner may enter the folder that holds the scanned page. The mask drops the file
    // type bits and leaves the permissions.
    EXPECT_EQ(0700u, st.st_mode & 0777);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(folder.c_str()) + "/ScanTempImage.bmp"));
    // The finished page stays under its final name, and the partial file must be gone by then.
    EXPECT_FALSE(std::filesystem::exists(std::string(folder.c_str()) + "/.ScanTempImage.part.bmp"));
}

// A device that cannot be opened fails the session with a reason.
TEST_F(ScanCommandTest, AFailingScannerSessionGivesNoPage) {
    UseSane("test\n", kTestScanner);
    ScannedPage page;
    std::string error;
    // The configuration provides a single device, so one numbered 9 does not exist and opening it
    // fails.
    EXPECT_FALSE(ScanOnePage("test:9", page, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(page.dib.empty());
}

TEST_F(ScanCommandTest, TheFileRoadOffersThePictureTypesAndCancelPlacesNothing) {
    std::string title;
    std::vector<std::string> types;
    int selected = -1;
    driver.scripts.push_back([&](CWnd* w) {
        testsupport::Click(w->GetDlgItem(1056));
        testsupport::Click(w->GetDlgItem(1066));
    });
    driver.scripts.push_back([&](CWnd* w) {
        // The script receives the dialog object itself, but the type list and the buttons belong
        // to its parent window, hence GetParent below.
        auto* dlg = dynamic_cast<CFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        title = dlg->m_ofn.lpstrTitle.c_str();
        auto* box = static_cast<CComboBox*>(w->GetParent()->GetDlgItem(IDC_FILE_TYPES));
        selected = box->GetCurSel();
        for (int i = 0; i < box->GetCount(); ++i) {
            CString text;
            box->GetLBText(i, text);
            types.push_back(text.c_str());
        }
        testsupport::Click(w->GetParent()->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, 32940, 0);
    EXPECT_EQ("读入图象", title);
    // Six picture types, numbered 1000 to 1005 and listed in that order, with the entry for all
    // files last.
    ASSERT_EQ(7u, types.size());
    for (int type = 1000; type <= 1005; ++type)
        EXPECT_EQ(std::string(GetFileTypeFilterEntry(type, true).c_str()), types[static_cast<size_t>(type - 1000)]);
    EXPECT_EQ("(*.*) All Files", types.back());
    // The first picture type is preselected, not the entry for all files.
    EXPECT_EQ(0, selected);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(ScanCommandTest, WithoutAScannerTheScanFailsAndNothingIsPlaced) {
    // One dialog only: the scanning dialog closes with an error and no file dialog follows.
    EXPECT_EQ(Scan(""), 1);
    // Comparing the whole list pins down both the text and that there was just one box.
    EXPECT_EQ(driver.boxes, std::vector<std::string>{"扫描出错"});
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 0);
}

TEST_F(ScanCommandTest, AFileThatCannotBeReadIsReportedWithItsName) {
    const std::string path = (dir / "scan.bmp").string();
    // Starts with the signature of a bitmap file but has no valid header after it, so the name and
    // the first two bytes look right and only reading it further fails.
    std::ofstream(path, std::ios::binary) << "BM not a picture";
    EXPECT_EQ(Scan(path), 2);
    EXPECT_EQ(driver.boxes, std::vector<std::string>{"非法图象格式,不能打开: " + path});
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 0);
    // The folder is remembered although the picture could not be read, and it is stored with a
    // closing slash.
    EXPECT_EQ(app.GetProfileText("DIALOG", "ReadScanImage_FullPathName", ""), CString(dir.string()) + "/");
}

TEST_F(ScanCommandTest, HiddenPicturesKeepTheDialogAway) {
    // A value-initialised set of switches turns every object type off, pictures included.
    view->m_typeSwitches = TypeSwitches{};
    // Zero dialogs: the command stops before the scanning dialog opens, and the message below is
    // all the user sees.
    EXPECT_EQ(Scan(""), 0);
    EXPECT_EQ(driver.boxes, std::vector<std::string>{"输入图象对象类型被禁止显示!"});
}

}  // namespace test_file_view_clipboardcommands_test
