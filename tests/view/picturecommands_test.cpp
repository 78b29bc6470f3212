// The picture commands offscreen: the read dialog's file types and the type
// and folder it remembers by type code (also after Cancel), files no
// reader takes (picture bombs among them), a view that hides pictures, placing a read picture, the
// save dialog, rotations as undo steps, locking, and the update rules.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "image/image.h"
#include "objects/curves/polyline.h"
#include "tests/document/outputtestsupport.h"
#include "tests/image/bmpfixture.h"
#include "foundation/objectcriteria.h"
#include "foundation/profileaccess.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dib.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/tempprofile.h"
#include "tests/support/uicheck.h"
#include "view/commands/commandgroups.h"
#include "view/drawingview.h"

namespace test_file_view_picturecommands_test {

// The read command runs through WM_COMMAND in Read and is asked for its state by the update
// checks; the other commands appear by number in their tests.
constexpr UINT kReadPicture = 32903;

// What the read dialog showed when it ran.
struct Seen {
    std::string title;
    std::vector<std::string> types;
    // -1 until the dialog has run, so that a dialog that never opened cannot pass for one opened
    // on entry 0.
    int selected = -1;
    bool ran = false;
};

// Builds a real frame, view and document with one layer for each test. Dialogs are answered by
// functions queued in driver.scripts, which must be queued before the command runs because a modal
// dialog does not return until it is closed; message boxes are collected in driver.boxes. Settings
// go to the temporary profile of the base class.
class PictureCommandsTest : public TempProfileTest {
protected:
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    void SetUp() override {
        TempProfileTest::SetUp();
        // Fixed units make the dialog layout independent of the fonts of the machine.
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        // The driver in place before is kept, since TearDown has to put it back.
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), frame, 1));
        // Placed objects go to the current layer, so the position must point at this one for the
        // tests to find them in layer.
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // Tool 1 in state 0 is the idle start. Tests set the state to 2 or 3 to make the tool busy
        // and return to tool 1 after placing.
        view->m_nTool = 1;
        view->m_nToolState = 0;
    }
    void TearDown() override {
        // The window goes first, while the test driver and the profile are still in place; the
        // view is its child and goes with it.
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        TempProfileTest::TearDown();
    }
    // Runs 32903; the dialog is answered by choosing the type entry
    // (1-based, 0 keeps it) and typing name, or Cancel when name is empty.
    Seen Read(int typeEntry, const std::string& name) {
        Seen seen;
        // The function writes into locals of Read by reference. That holds because SendMessage
        // below returns after the dialog has closed.
        driver.scripts.push_back([&](CWnd* w) {
            seen.ran = true;
            auto* dlg = dynamic_cast<CFileDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            seen.title = dlg->m_ofn.lpstrTitle.c_str();
            // The CFileDialog window is a child of the dialog the user sees, so the type list and
            // the buttons are looked up in its parent.
            auto* types = static_cast<CComboBox*>(w->GetParent()->GetDlgItem(IDC_FILE_TYPES));
            seen.selected = types->GetCurSel();
            for (int i = 0; i < types->GetCount(); ++i) {
                CString text;
                types->GetLBText(i, text);
                seen.types.push_back(text.c_str());
            }
            // Entries count from 1 and the list from 0: entry 4 is index 3, the Targa type.
            if (typeEntry > 0) testsupport::ChooseComboItem(types, typeEntry - 1);
            if (name.empty()) testsupport::Click(w->GetParent()->GetDlgItem(IDCANCEL));
            else testsupport::AnswerFileDialog(w, name.c_str());
        });
        view->SendMessage(WM_COMMAND, kReadPicture, 0);
        // When the command opens no dialog, its script is still waiting. It must go before Read
        // returns, as it refers to locals of this call.
        driver.scripts.clear();
        return seen;
    }
    // -99 stands for nothing stored; -1 would not do, because it is the code of all files.
    int StoredType() { return app.GetProfileIntText("DIALOG", "ReadImage_nFilterIndex", -99); }
    // True needs both a handler that takes the update and a command left enabled, so an id nobody
    // handles counts as disabled.
    bool Enabled(UINT id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr) && ui.m_bEnabled;
    }
    // Goes straight to the handler without asking for the enabled state; tests that depend on it
    // call Enabled first.
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // A picture of the fixture file, inserted as the read command's
    // placement does: selected and current.
    CImage* PlacePicture(const bmpfixture::Spec& spec = {}) { return PlacePictureBytes(bmpfixture::Make(spec)); }
    // LoadPictureFile takes a path, so the bytes go through fixture.bmp, which each call
    // overwrites. The returned pointer is for checks alone: the picture belongs to the document
    // once it is inserted, and nothing here deletes it.
    CImage* PlacePictureBytes(const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir / "fixture.bmp").string();
        bmpfixture::Write(path, bytes);
        auto* picture = new CImage;
        EXPECT_EQ(picture->LoadPictureFile(path.c_str()), 1);
        EXPECT_EQ(view->CommandGroups().Pictures().InsertPlacedPicture(picture), 1);
        return picture;
    }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(PictureCommandsTest, TheReadDialogRemembersTheTypeCodeAlsoAfterCancel) {
    // Chooses the fourth entry and then cancels, which must still store the code of that entry.
    const Seen first = Read(4, "");
    ASSERT_TRUE(first.ran);
    EXPECT_EQ(first.title, "读入图象");
    EXPECT_EQ(first.types, (std::vector<std::string>{"(*.BMP) Windows Bitmap (BMP)", "(*.GIF) CompuServe (GIF)",
                                                     "(*.PCX) PaintBrush (PCX)", "(*.TGA) Targa Bitmap (TGA)",
                                                     "(*.TIF) TIFF Bitmap (TIF)", "(*.JPG) JPEG Bitmap (JPG)",
                                                     "(*.*) All Files"}));
    // Nothing is stored yet, so the list opens on its first entry.
    EXPECT_EQ(first.selected, 0);
    EXPECT_EQ(StoredType(), 1003) << "the type code, not the entry";

    struct Case {
        int stored;
        int opensOn;
    };
    // The two codes here lie at 1000 plus their index: 1003 opens on 3 and 1005 on 5. All files,
    // -1, is the last index, 6, and the unknown 2000 falls back to the first entry.
    const Case cases[] = {{1003, 3}, {1005, 5}, {-1, 6}, {2000, 0}};
    for (const Case& c : cases) {
        // Written past the dialog, so that codes it would not store itself can be tried too.
        app.WriteProfileIntText("DIALOG", "ReadImage_nFilterIndex", c.stored);
        EXPECT_EQ(Read(0, "").selected, c.opensOn) << c.stored;
    }
    Read(7, "");
    EXPECT_EQ(StoredType(), -1) << "all files";
}

// A broken bitmap, PCX files of 181 bytes whose headers ask for gigabytes
// (lines of 29,486 bytes) or for more rows than their runs can give, a
// JPEG of 172 bytes that declares 15,023 x 12,809 pixels, an arithmetic-coded
// one of 122 bytes and GIFs that declare 16,384 x 16,384, and a JPEG of 192
// scans: each is reported, with the library's or the program's reason where
// there is one, and nothing is placed.
TEST_F(PictureCommandsTest, AFileNoReaderTakesIsReportedAndNothingIsPlaced) {
    const std::filesystem::path seeds = std::filesystem::path(STITCHORA_TEST_DATA) / ".." / ".." / "fuzz" / "corpus";
    const std::filesystem::path broken = dir / "broken.bmp";
    // The text begins with the bitmap signature BM, so the failure has to come from what follows
    // it.
    std::ofstream(broken, std::ios::binary) << "BM not a picture";
    // The reason is appended right after the path in the message, hence the leading newline; it is
    // empty where the box ends with the path.
    const struct {
        std::filesystem::path from;
        std::string reason;
    } rows[] = {
        {broken, ""},
        {seeds / "pcx_fuzz" / "bomb-long-lines.pcx", ""},
        {seeds / "pcx_fuzz" / "bomb-tall.pcx", ""},
        {seeds / "jpeg_fuzz" / "cmyk-declares-huge.jpg", "\nPremature end of JPEG file"},
        {seeds / "jpeg_fuzz" / "arithmetic-grey-declares-huge.jpg", "\n图象太大: 文件中的数据远不足以构成这样大的图象"},
        {seeds / "gif_fuzz" / "declares-huge.gif", "\n图象太大: 文件中的数据远不足以构成这样大的图象"},
        {seeds / "gif_fuzz" / "256-colours-declares-huge.gif", "\n图象太大: 超出了程序允许一幅图象使用的内存"},
        {seeds / "jpeg_fuzz" / "scan-per-coefficient.jpg", "\n图象文件的扫描多于 100 次, 不是正常的 JPEG 图象"},
    };
    for (const auto& [from, reason] : rows) {
        const std::string path = (dir / from.filename()).string();
        // The samples are copied next to the broken bitmap, which already lies in dir. All rows
        // are thus read from one folder, the one the profile check below expects.
        if (from != broken) std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
        // Boxes pile up in the driver; cleared, the count of one belongs to this row.
        driver.boxes.clear();
        // The type entry is left as it stands although the rows hold four formats, so the outcome
        // does not hang on a matching entry.
        Read(0, path);
        ASSERT_EQ(driver.boxes.size(), 1u) << path;
        EXPECT_EQ(driver.boxes[0], "非法图象格式,不能打开: " + path + reason);
        EXPECT_EQ(view->m_nTool, 1);
        EXPECT_TRUE(layer->m_objects.IsEmpty());
        // The folder is remembered even though the file was refused.
        EXPECT_EQ(app.GetProfileText("DIALOG", "ReadImage_FullPathName", ""), CString(dir.string()) + "/");
    }
}

TEST_F(PictureCommandsTest, HiddenPicturesOrABusyToolKeepTheDialogAway) {
    view->m_typeSwitches = TypeSwitches{};
    // Makes sure that the empty switches do hide pictures; otherwise the missing dialog would
    // prove nothing.
    ASSERT_FALSE(IsTypeInFilter(kTypeImage, &view->m_typeSwitches));
    EXPECT_FALSE(Read(0, "").ran);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "输入图象对象类型被禁止显示!");

    CTestCmdUI ui;
    ui.m_nID = kReadPicture;
    view->OnCmdMsg(kReadPicture, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    // A hidden type does not grey the command, so the user can still choose it and be told why
    // nothing opens. A busy tool does grey it.
    EXPECT_TRUE(ui.m_bEnabled);
    view->m_nToolState = 3;
    view->OnCmdMsg(kReadPicture, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_FALSE(ui.m_bEnabled);
}

TEST_F(PictureCommandsTest, AReadBitmapIsPlacedByTheUserAsOneStep) {
    const std::string path = (dir / "tracing.bmp").string();
    const std::vector<std::uint8_t> file = bmpfixture::Make({});
    bmpfixture::Write(path, file);
    Read(0, path);
    EXPECT_TRUE(driver.boxes.empty());
    // Reading alone places nothing: it switches to tool 51 and leaves the picture waiting in
    // m_pReadInObject.
    ASSERT_EQ(view->m_nTool, 51);
    EXPECT_EQ(view->PlacementPart().m_nReadInKind, 2);
    ASSERT_NE(view->PlacementPart().m_pReadInObject, nullptr);
    ASSERT_EQ(GetObjectType(view->PlacementPart().m_pReadInObject.get()), kTypeImage);
    // The address is noted now because m_pReadInObject is empty after the placement; it must turn
    // up again in the layer.
    CObject* picture = view->PlacementPart().m_pReadInObject.get();
    // The picture keeps the file without its first 14 bytes, the BITMAPFILEHEADER, so the stored
    // data begin at the info header.
    EXPECT_EQ(static_cast<CImage*>(picture)->m_dib, std::vector<BYTE>(file.begin() + 14, file.end()));
    EXPECT_EQ(view->CommandGroups().Placement().m_strMergeFileName, CString("tracing.bmp"));
    EXPECT_TRUE(layer->m_objects.IsEmpty()) << "placed by the user later";

    // The messages come in the order of a real click: the move, the press and the release, all at
    // (60, 50).
    view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(60, 50));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(60, 50));
    view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(60, 50));
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    // The same address means that the object itself was handed over and not a copy of it.
    EXPECT_EQ(layer->m_objects.GetHead(), picture);
    EXPECT_EQ(view->PlacementPart().m_pReadInObject, nullptr);
    EXPECT_EQ(static_cast<CImage*>(picture)->m_bSelected, 1);
    EXPECT_EQ(view->m_nTool, 1);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1000);
    EXPECT_EQ(std::string(step->m_strName), "读图象");
    // Saving needs a selected picture, so this also shows that the new one counts as the
    // selection.
    EXPECT_TRUE(Enabled(32904));
}

TEST_F(PictureCommandsTest, SaveOffersFourTypesAndTakesANewName) {
    PlacePicture();
    const std::string fixture = (dir / "fixture.bmp").string();
    // What the dialog showed is copied out while it is open, since its controls are gone when the
    // checks run.
    struct Shown {
        std::string title;
        std::vector<std::string> types;
        DWORD flags = 0;
    } shown;
    const std::string target = (dir / "new.bmp").string();
    driver.scripts.push_back([&](CWnd* w) {
        auto* dlg = dynamic_cast<CFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        shown.title = dlg->m_ofn.lpstrTitle.c_str();
        shown.flags = dlg->m_ofn.Flags;
        auto* types = static_cast<CComboBox*>(w->GetParent()->GetDlgItem(IDC_FILE_TYPES));
        for (int i = 0; i < types->GetCount(); ++i) {
            CString text;
            types->GetLBText(i, text);
            shown.types.push_back(text.c_str());
        }
        testsupport::AnswerFileDialog(w, target.c_str());
    });
    Command(32904);
    EXPECT_EQ(shown.title, "输出图象");
    EXPECT_EQ(shown.types, (std::vector<std::string>{"(*.BMP) Windows Bitmap (BMP)", "(*.PCX) PaintBrush (PCX)",
                                                     "(*.TGA) Targa Bitmap (TGA)", "(*.JPG) JPEG Bitmap (JPG)"}));
    // 6 is OFN_OVERWRITEPROMPT (2) plus OFN_HIDEREADONLY (4). OFN_FILEMUSTEXIST has to be clear,
    // or the dialog would refuse a name that does not exist yet.
    EXPECT_EQ(shown.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST), 6u);
    EXPECT_TRUE(driver.boxes.empty());
    // An unchanged picture saved as a bitmap gives the file it came from, byte for byte.
    EXPECT_EQ(bmpfixture::Read(target), bmpfixture::Read(fixture));
    EXPECT_EQ(app.GetProfileIntText("DIALOG", "SaveImage_nFilterIndex", -99), 1000);

    // Every type offered has its writer.
    const std::string targa = (dir / "new.tga").string();
    // Targa is the third entry here but the fourth in the read dialog. Both store 1003, which is
    // why the code is kept and not the position.
    driver.scripts.push_back([&](CWnd* w) { testsupport::AnswerFileDialog(w, targa.c_str(), 3); });
    Command(32904);
    EXPECT_TRUE(driver.boxes.empty());
    // Reading the file back shows that the writer made a picture and not just a file.
    CImage back;
    EXPECT_EQ(back.LoadPictureFile(targa.c_str()), 1);
    EXPECT_EQ(app.GetProfileIntText("DIALOG", "SaveImage_nFilterIndex", -99), 1003);

    // A type without a writer is told, and nothing is written.
    const std::string icon = (dir / "new.ico").string();
    // No entry is chosen, so the type offered is one that has a writer; the extension of the typed
    // name decides.
    driver.scripts.push_back([&](CWnd* w) { testsupport::AnswerFileDialog(w, icon.c_str()); });
    Command(32904);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "不能保存为此图象格式: " + icon);
    EXPECT_FALSE(std::filesystem::exists(icon));
}

// A save the system refuses says why, as the design and machine-file saves
// do, for every type offered, and leaves no file behind. No file of the
// process may grow beyond 256 bytes while it saves (the disk is full for
// it); a folder that does not exist cannot take the file.
TEST_F(PictureCommandsTest, AFailedSaveGivesTheSystemsReasonAndLeavesNoFile) {
    // 100 pixels of 3 bytes make rows of 300 bytes, so the bitmap's 30,000 bytes of pixels are far
    // beyond the limit of 256.
    PlacePicture({100, 100, 24});
    // Names are collected after the picture is placed, so fixture.bmp is in both lists and does
    // not count as left behind.
    std::set<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) before.insert(entry.path().filename().string());
    const struct {
        const char* name;
        int typeEntry;
        // Whether the size limit applies. The last row fails through its missing folder and needs
        // none.
        bool full;
        const char* reason;
    } rows[] = {
        {"full.bmp", 1, true, "磁盘已满"},
        {"full.pcx", 2, true, "磁盘已满"},
        {"full.tga", 3, true, "磁盘已满"},
        {"full.jpg", 4, true, "磁盘已满"},
        {"none/gone.bmp", 1, false, "找不到文件"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string target = (dir / r.name).string();
        driver.boxes.clear();
        driver.scripts.push_back([&](CWnd* w) { testsupport::AnswerFileDialog(w, target.c_str(), r.typeEntry); });
        rlimit kept{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
        rlimit small = kept;
        // The soft limit alone is lowered. The hard one stays as it was, so the process may raise
        // the soft limit again afterwards.
        small.rlim_cur = 256;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error that the program can report.
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        if (r.full) {
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // The limit and the handler are put back directly after the command, before any check can
        // leave the test, so later writes are not cut short.
        Command(32904);
        ::setrlimit(RLIMIT_FSIZE, &kept);
        ::signal(SIGXFSZ, oldHandler);
        ASSERT_EQ(driver.boxes.size(), 1u);
        // The path stands twice: once in the program's sentence and once before the system's
        // reason.
        EXPECT_EQ(driver.boxes[0], "图象文件 \"" + target + "\" 无法保存。\n" + target + ": " + r.reason);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    // Nothing but the profile the dialogs write is new.
    std::set<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) after.insert(entry.path().filename().string());
    // Taken out of both lists, so it does not matter whether the profile was there before the
    // saves.
    after.erase("Stitchora.ini");
    before.erase("Stitchora.ini");
    EXPECT_EQ(after, before) << "no temporary is left";
}

TEST_F(PictureCommandsTest, TwoQuarterTurnsAndAHalfTurnRestoreThePictureInThreeSteps) {
    // 4 by 3 pixels, not square, so that a quarter turn visibly swaps the sides.
    CImage* picture = PlacePicture({4, 3, 24, 0});
    const RECT first = picture->m_header.bounds;
    const std::vector<BYTE> pixels = picture->m_dib;
    // Steps are counted from here, whatever the placement itself added.
    const int steps = view->Editing().m_nUndoDone;
    // 32945 turns by a quarter and 32946 by a half: 90 + 90 + 180 = 360 degrees.
    for (UINT id : {32945u, 32945u, 32946u}) {
        ASSERT_TRUE(Enabled(id));
        Command(id);
    }
    EXPECT_EQ(view->Editing().m_nUndoDone, steps + 3);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    // rfind from position 0 gives 0 when the name starts with these words; whatever follows them
    // is left open.
    EXPECT_EQ(std::string(step->m_strName).rfind("修改参数", 0), 0u) << step->m_strName.c_str();
    // Compares exactly, without tolerance: the turns may neither shift the frame by rounding nor
    // change a byte of the stored or the drawn pixels.
    const auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const RECT& r = picture->m_header.bounds;
        EXPECT_EQ(r.left, first.left);
        EXPECT_EQ(r.top, first.top);
        EXPECT_EQ(r.right, first.right);
        EXPECT_EQ(r.bottom, first.bottom);
        EXPECT_EQ(picture->m_dib, pixels);
        EXPECT_EQ(picture->DrawnDib(), pixels);
    };
    same("after the turns");
    // After one quarter turn the frame stands on its side.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    // With two of the three steps undone the first quarter turn is left, so the width must equal
    // the former height.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(picture->m_header.bounds.right - picture->m_header.bounds.left, first.bottom - first.top);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    same("after three undos");
    EXPECT_TRUE(MatrixIsAxisAligned(picture->m_transform, 0));
}

// The selection frame follows each turn of a wide picture: upright after a
// quarter turn, wide again after the next.
TEST_F(PictureCommandsTest, TheSelectionFrameStandsUprightAfterAQuarterTurn) {
    CImage* picture = PlacePicture({40, 10, 24, 0});
    ASSERT_EQ(view->m_nSelCount, 1);
    // The view keeps its own selection rectangle apart from the picture's bounds, so a command
    // that turns the picture has to renew both.
    const auto frameMatches = [&](const char* when) {
        SCOPED_TRACE(when);
        const RECT& r = picture->m_header.bounds;
        EXPECT_EQ(view->m_rcSelection.left, r.left);
        EXPECT_EQ(view->m_rcSelection.top, r.top);
        EXPECT_EQ(view->m_rcSelection.right, r.right);
        EXPECT_EQ(view->m_rcSelection.bottom, r.bottom);
    };
    frameMatches("placed");
    const RECT wide = picture->m_header.bounds;
    Command(32945);
    EXPECT_EQ(picture->m_header.bounds.bottom - picture->m_header.bounds.top, wide.right - wide.left);
    frameMatches("turned by 90 degrees");
    EXPECT_LT(view->m_rcSelection.right - view->m_rcSelection.left, view->m_rcSelection.bottom - view->m_rcSelection.top);
    // A quarter turn either way gives the same frame shape, so the check is about the frame and
    // not the direction.
    Command(32947);
    frameMatches("turned back");
    EXPECT_GT(view->m_rcSelection.right - view->m_rcSelection.left, view->m_rcSelection.bottom - view->m_rcSelection.top);
}

TEST_F(PictureCommandsTest, LockingKeepsOnlyTheOtherObjectsSelected) {
    CImage* a = PlacePicture();
    CImage* b = PlacePicture();
    b->Offset(5000, 0);
    // Negative coordinates and a shape of its own, so the line's rectangle can be told from a
    // frame still drawn around the pictures.
    const POINT nodes[] = {{-300, -200}, {-100, -50}};
    auto* line = new CPolyLine(nodes, 2);
    layer->AddObject(line);
    for (CObject* obj : {static_cast<CObject*>(a), static_cast<CObject*>(b), static_cast<CObject*>(line)})
        SelectDrawObject(obj, 1, nullptr);
    // The loop marks objects one by one; this call brings the view's count and frame in line with
    // the marks.
    view->Selection().UpdateSelectionState(1);
    ASSERT_EQ(view->m_nSelCount, 3);
    ASSERT_TRUE(Enabled(32908));
    EXPECT_FALSE(Enabled(32904)) << "three objects selected";
    EXPECT_FALSE(Enabled(32909)) << "nothing locked yet";

    Command(32908);
    EXPECT_EQ(view->m_nSelCount, 1);
    EXPECT_EQ(a->m_bSelected, 0);
    EXPECT_EQ(b->m_bSelected, 0);
    EXPECT_EQ(a->m_header.editable, 0);
    EXPECT_EQ(b->m_header.editable, 0);
    // What stays selected is the line alone, so the view's frame must have shrunk to exactly its
    // rectangle.
    RECT lineRect = {};
    GetObjectRect(line, lineRect);
    EXPECT_EQ(view->m_rcSelection.left, lineRect.left);
    EXPECT_EQ(view->m_rcSelection.top, lineRect.top);
    EXPECT_EQ(view->m_rcSelection.right, lineRect.right);
    EXPECT_EQ(view->m_rcSelection.bottom, lineRect.bottom);
    // A locked picture is not picked again.
    EXPECT_EQ(SelectDrawObject(a, 1, nullptr), 0);

    ASSERT_TRUE(Enabled(32909));
    // Locked pictures cannot be selected, so unlocking cannot go by the selection: it frees both
    // of them while the line is the selected object.
    Command(32909);
    EXPECT_EQ(a->m_header.editable, 1);
    EXPECT_EQ(b->m_header.editable, 1);
    EXPECT_EQ(view->m_nSelCount, 1) << "the selection is left alone";
    // With nothing locked any more the command is disabled again, as it was at the start.
    EXPECT_FALSE(Enabled(32909));
}

TEST_F(PictureCommandsTest, BrightnessIsOneStepAndCancelKeepsThePicture) {
    CImage* picture = PlacePicture({4, 3, 24, 0});
    const std::vector<BYTE> first = picture->m_dib;
    const int steps = view->Editing().m_nUndoDone;
    std::string caption;
    int slider = 0;
    driver.scripts.push_back([&](CWnd* w) {
        CString text;
        w->GetWindowText(text);
        caption = text.c_str();
        // The slider is read before the dialog closes, so the typed value has to reach it at once.
        testsupport::TypeInto(w->GetDlgItem(1076), "-30");
        slider = static_cast<CSliderCtrl*>(w->GetDlgItem(1045))->GetPos();
        testsupport::Click(w->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(Enabled(32905));
    Command(32905);
    EXPECT_EQ(caption, "图象亮度调整");
    EXPECT_EQ(slider, -30);
    // Neither the pixels nor the number of steps may show that a value was typed before Cancel.
    EXPECT_EQ(picture->m_dib, first);
    EXPECT_EQ(view->Editing().m_nUndoDone, steps);

    driver.scripts.push_back([&](CWnd* w) {
        testsupport::TypeInto(w->GetDlgItem(1076), "30");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    Command(32905);
    ASSERT_EQ(view->Editing().m_nUndoDone, steps + 1);
    // Every pixel byte up by 30, the row padding left alone.
    const size_t row = bmpfixture::RowBytes(4, 24);
    for (size_t y = 0; y < 3; ++y)
        for (size_t x = 0; x < 12; ++x) {
            const size_t at = 40 + y * row + x;
            EXPECT_EQ(picture->m_dib[at], std::min(first[at] + 30, 255)) << at;
        }
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(picture->m_dib, first);
}

TEST_F(PictureCommandsTest, TheSimulatedPictureIsSavedAtTheScreenResolution) {
    std::vector<char> work(8 << 20);
    // Buffer and screen scale are globals that other tests in the process share, so both are kept
    // and put back after the command.
    const auto kept = g_mainWorkBuffer;
    g_mainWorkBuffer.pData = work.data();
    g_mainWorkBuffer.nSize = work.size();
    g_mainWorkBuffer.bExists = 1;
    const double keptScale = g_dScreenMMPerPixel;
    // A fixed scale makes the resolution checked below the same on every screen.
    g_dScreenMMPerPixel = 0.39;
    outputtest::AddTape(doc, 2, {{0, 0}, {1000, 0}, {1000, 1000}});
    // The command is disabled for fewer than two stitches.
    view->m_cursor.m_state.total = 3;
    ASSERT_TRUE(Enabled(33062));
    const std::string target = (dir / "simulated.bmp").string();
    std::string title;
    driver.scripts.push_back([&](CWnd* w) {
        title = dynamic_cast<CFileDialog*>(w)->m_ofn.lpstrTitle.c_str();
        testsupport::AnswerFileDialog(w, target.c_str());
    });
    Command(33062);
    // Put back while work still exists; after the test the global pointer would lead to freed
    // memory.
    g_mainWorkBuffer = kept;
    g_dScreenMMPerPixel = keptScale;
    EXPECT_EQ(title, "保存模拟图片");
    EXPECT_TRUE(driver.boxes.empty());
    CImage saved;
    ASSERT_EQ(saved.LoadPictureFile(target.c_str()), 1);
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(saved.GetDibHeader(h));
    EXPECT_EQ(h.biBitCount, 24);
    // round(25.4 / 0.39 mm per pixel) = 65 dots per inch.
    EXPECT_EQ(h.biXPelsPerMeter, 2559);
    // 65 dots per inch divided by 0.0254 metres per inch is about 2559.06, stored as the whole
    // number 2559.
    EXPECT_EQ(h.biYPelsPerMeter, 2559);
    EXPECT_EQ(app.GetProfileIntText("DIALOG", "SaveSimulateImage_nFilterIndex", -99), 1000);
}

TEST_F(PictureCommandsTest, ThePaintShowsThePictureInItsFrame) {
    // A 24-bit picture of one colour: blue, green, red bytes 0, 0, 200.
    std::vector<std::uint8_t> file = bmpfixture::Make({8, 8, 24, 0});
    // Pixels start at 54, after headers of 14 and 40 bytes. A row has 8 * 3 = 24 bytes, a multiple
    // of 4 and so without padding, which lets the remainder by 3 pick the red byte through the
    // whole file.
    for (size_t at = 54; at < file.size(); ++at) file[at] = (at - 54) % 3 == 2 ? 200 : 0;
    CImage* picture = PlacePictureBytes(file);
    // With nothing selected, no frame or handle can cover the pixel that is sampled.
    view->Selection().ClearSelection(1);
    // A copy, because DesignRectToDevice converts the rectangle in place and the picture's own
    // bounds must stay in design units.
    RECT r = picture->m_header.bounds;
    view->Viewport().DesignRectToDevice(r);
    const POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    view->Invalidate(FALSE);
    // Paints at once instead of waiting for the message loop, so the image is ready for the next
    // line.
    view->UpdateWindow();
    EXPECT_EQ(view->ShownImage().pixel(middle.x, middle.y), qRgb(200, 0, 0));
    // Changed pixels are drawn anew, not from the bitmap kept for drawing.
    picture->AdjustBrightness(55);
    view->Invalidate(FALSE);
    view->UpdateWindow();
    // Red goes from 200 to 255 and the two zero bytes to 55.
    EXPECT_EQ(view->ShownImage().pixel(middle.x, middle.y), qRgb(255, 55, 55));
}

TEST_F(PictureCommandsTest, AScannedFileIsPutAtTheClientCentre) {
    const std::string path = (dir / "scan.bmp").string();
    bmpfixture::Write(path, bmpfixture::Make({20, 10, 24, 0}));
    // The arguments 200, 200 are the resolution in dots per inch; 200 / 0.0254 = 7874.02 gives the
    // 7874 checked below.
    ASSERT_EQ(view->CommandGroups().Pictures().InsertPictureFileAtCentre(path.c_str(), 200, 200), 1);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    auto* picture = static_cast<CImage*>(layer->m_objects.GetHead());
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(picture->GetDibHeader(h));
    EXPECT_EQ(h.biXPelsPerMeter, 7874);  // 200 dots per inch
    CRect client;
    view->GetClientRect(&client);
    POINT centre = {client.Width() / 2, client.Height() / 2};
    // The centre is found in pixels and converted in place, since the picture's frame is in design
    // units.
    view->Viewport().DeviceToDesign(centre);
    const RECT& f = picture->m_header.bounds;
    // 20 * 0.127 mm = 2.54 mm, so one design unit is a hundredth of a millimetre.
    EXPECT_EQ(f.right - f.left, 254);  // 20 pixels of 0.127 mm
    EXPECT_EQ((f.left + f.right) / 2, centre.x);
    EXPECT_EQ((f.top + f.bottom) / 2, centre.y);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(std::string(static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_strName), "读图象");

    const std::string broken = (dir / "broken.bmp").string();
    // 12 bytes are fewer than the 14 of a bitmap's file header. The call returns 0 and the layer
    // keeps its one picture.
    bmpfixture::Write(broken, {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(view->CommandGroups().Pictures().InsertPictureFileAtCentre(broken.c_str(), 0, 0), 0);
    EXPECT_EQ(layer->m_objects.GetCount(), 1);
}

TEST_F(PictureCommandsTest, UpdateRules) {
    EXPECT_FALSE(Enabled(32904)) << "no picture selected";
    PlacePicture();
    ASSERT_EQ(view->m_nSelCount, 1);
    for (UINT id : {32904u, 32945u, 32946u, 32947u, 32948u, 32908u}) {
        EXPECT_TRUE(Enabled(id)) << id;
        // Any state but 0 makes the tool busy. It is set back within the loop, or the next id
        // would start out disabled.
        view->m_nToolState = 2;
        EXPECT_FALSE(Enabled(id)) << id;
        view->m_nToolState = 0;
    }
    // The simulated picture needs more than one stitch.
    view->m_cursor.m_state.total = 1;
    EXPECT_FALSE(Enabled(33062));
    view->m_cursor.m_state.total = 2;
    EXPECT_TRUE(Enabled(33062));
}

}  // namespace test_file_view_picturecommands_test

namespace test_file_view_picturecommands_test {

// The two built-in pictures: their files as stored, their bitmaps and
// palettes, and the paint that shows them once.
TEST_F(PictureCommandsTest, BuiltinPicturesAreLoadedAndPaintedOnce) {
    struct Row {
        int which;
        int width, height;
        // Size of the whole file. The larger one has rows of 173 padded to 176 bytes: 176 * 213 +
        // 70 = 37,558, and the file is two bytes longer. The size is therefore compared with the
        // file's and not worked out from the rows.
        size_t bytes;
    } rows[] = {{1, 173, 213, 37560}, {0, 361, 61, 22276}};
    std::vector<BYTE> dibs[2];
    for (const Row& r : rows) {
        // The index is turned round: picture 1 goes to dibs[0] and picture 0 to dibs[1], in the
        // order they are painted from left to right.
        std::vector<BYTE>& dib = dibs[r.which ? 0 : 1];
        CPalette palette;
        ASSERT_TRUE(CBuiltinPictures::Load(r.which, dib, palette)) << r.which;
        EXPECT_EQ(r.bytes - 14, dib.size()) << r.which;
        // Reads four bytes, lowest first. In the info header 0 is its own size, 4 the width, 8 the
        // height and 32 the number of colours used; the bits per pixel are at 14.
        const auto at32 = [&](size_t i) { return dib[i] | dib[i + 1] << 8 | dib[i + 2] << 16 | dib[i + 3] << 24; };
        EXPECT_EQ(40, at32(0));
        EXPECT_EQ(r.width, at32(4)) << r.which;
        EXPECT_EQ(r.height, at32(8)) << r.which;
        EXPECT_EQ(8, dib[14]) << r.which;
        EXPECT_EQ(4, at32(32)) << r.which;
        EXPECT_EQ(4, palette.GetEntryCount()) << r.which;
    }
    std::ifstream in(std::string(stitchora::win::ResourceDir()) + "/builtin/1.bmp", std::ios::binary);
    std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(37560u, file.size());
    // Bytes 10 and 11 of the file give the start of the pixels: 14 + 40 + 4 colours of 4 bytes =
    // 70.
    EXPECT_EQ(70, file[10] | file[11] << 8);
    // Spoils the signature in memory alone; the converter must then refuse data that are otherwise
    // complete.
    file[0] = 'X';
    std::vector<BYTE> dib;
    CPalette palette;
    EXPECT_FALSE(CBuiltinPictures::PackedDibFromBmpFile(file, dib, palette));

    // Painted at the visible area's top-left, the second beside the first.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&dc, 600, 260));
    CBitmap* old = dc.SelectObject(&target);
    // A background of magenta shows where nothing was painted.
    dc.FillSolidRect(0, 0, 600, 260, RGB(255, 0, 255));
    view->BuiltinPictures().SetShowBuiltinPictures(1);
    view->BuiltinPictures().DrawBuiltinPictures(&dc);
    dc.SelectObject(old);
    // Drawing itself clears the switch, which is what limits the pictures to a single paint.
    EXPECT_EQ(0, view->BuiltinPictures().GetShowBuiltinPictures());
    const QImage shown = *target.Image();
    // Finds the expected colour straight from the bitmap. Rows are stored bottom up, so y = 0 is
    // the last one, and are padded to multiples of 4, 173 to 176. The index found leads to a table
    // entry after the 40-byte header, whose bytes are blue, green, red.
    const auto colourAt = [](const std::vector<BYTE>& d, int x, int y) {
        const int w = d[4] | d[5] << 8, h = d[8] | d[9] << 8;
        const size_t row = (static_cast<size_t>(w) + 3) / 4 * 4;
        const BYTE index = d[40 + 16 + static_cast<size_t>(h - 1 - y) * row + static_cast<size_t>(x)];
        const BYTE* q = &d[40 + 4 * index];
        return qRgb(q[2], q[1], q[0]);
    };
    // The alpha bits are set on the painted side because qRgb gives opaque colours and the
    // target's alpha need not be.
    for (QPoint p : {QPoint(0, 0), QPoint(100, 150), QPoint(60, 100)})
        EXPECT_EQ(colourAt(dibs[0], p.x(), p.y()), shown.pixel(p) | 0xFF000000) << p.x() << "," << p.y();
    // The second picture starts at x = 173, the width of the first.
    for (QPoint p : {QPoint(0, 30), QPoint(200, 30), QPoint(40, 6)})
        EXPECT_EQ(colourAt(dibs[1], p.x(), p.y()), shown.pixel(p + QPoint(173, 0)) | 0xFF000000) << p.x();
    // x = 400 is within the second picture's columns, but y = 100 is below its 61 rows, so the
    // background must still be there.
    EXPECT_EQ(qRgb(255, 0, 255), shown.pixel(400, 100) | 0xFF000000);
}

// The hidden word typed in the view shows the pictures at the next paint,
// once; a part of it or the word in a text does not.
TEST_F(PictureCommandsTest, TheTypedHiddenWordShowsTheBuiltinPicturesOnce) {
    // Typed keys go to the window with the focus.
    view->SetFocus();
    testsupport::Type("needlewor");
    EXPECT_EQ(0, view->BuiltinPictures().GetShowBuiltinPictures());
    // The x breaks off the word begun above, so the whole word has to be typed again; the capitals
    // show that case does not matter.
    testsupport::Type("xNeedleWork");
    ASSERT_EQ(1, view->BuiltinPictures().GetShowBuiltinPictures());
    std::vector<BYTE> first;
    CPalette palette;
    ASSERT_TRUE(CBuiltinPictures::Load(1, first, palette));
    // Grabbing the widget makes it paint, and this is the one paint that shows the pictures.
    const QImage shown = view->ClientWidget()->grab().toImage();
    shown.save(testsupport::UiCheckFolder() + "/view-builtin-pictures.png", "PNG");
    EXPECT_EQ(0, view->BuiltinPictures().GetShowBuiltinPictures()) << "the paint showed them";
    // The picture's bottom-left pixel lies at the top-left corner's row 212,
    // clipped by the small view: compare its top row instead.
    const int w = first[4] | first[5] << 8, h = first[8] | first[9] << 8;
    const size_t row = (static_cast<size_t>(w) + 3) / 4 * 4;
    // Rows are stored bottom up, so the top row is number h - 1; 5 is the column, and 40 + 16
    // skips the header and the four colours.
    const BYTE index = first[40 + 16 + static_cast<size_t>(h - 1) * row + 5];
    const QRgb want = qRgb(first[40 + 4 * index + 2], first[40 + 4 * index + 1], first[40 + 4 * index]);
    EXPECT_EQ(want, shown.pixel(5, 0) | 0xFF000000);
    // Typed on, nothing shows again.
    testsupport::Type("k");
    EXPECT_EQ(0, view->BuiltinPictures().GetShowBuiltinPictures());
}

}  // namespace test_file_view_picturecommands_test
