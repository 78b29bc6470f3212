/*
 * Opens small files, written into the test's folder, by path, through the file dialog and as
 * requests from a second start, and checks either the format code that reaches the reader or the
 * message shown instead. The template built in the fixture registers RecordingDoc and
 * RecordingView, so Opens() and Saves() tell what got through, while the driver in charge records
 * message boxes and answers dialogs. Those records outlast a single open, so loops that count
 * entries per row clear them first. Several tests also expect saveformat::Get() to be back at -1
 * after an open, whether it succeeded or not.
 */
#include <random>

#include "app_test_support.h"
#include "platform/win/singleinstance.h"
#include "foundation/settings.h"
#include "ui/output/filetypeconfirmdlg.h"
#include "ui/dialogs/ownfileopendlg.h"

namespace test_file_shell_app_open_test {

using namespace ::apptest;

namespace apptest {
namespace {

// Writes the version as four bytes, lowest first, ahead of the marker text: 500 is 0x1F4 and
// becomes F4 01 00 00. The casts are needed because braces refuse a narrowing from int to char.
std::string DesignHead(int version) {
    std::string bytes = {static_cast<char>(version & 0xFF), static_cast<char>((version >> 8) & 0xFF),
                         static_cast<char>((version >> 16) & 0xFF), static_cast<char>((version >> 24) & 0xFF)};
    return bytes + "CORVANTIS_EMBROIDERY_DATA_FILE";
}

// Bytes of no format at all, led by a version word far above any written.
std::string RandomBytes(std::size_t n) {
    // A fixed seed gives the same bytes on each run, so a failing row can be repeated.
    std::mt19937 gen(167);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
    // This is the top byte of the little-endian version word, which makes the word at least
    // 0x1C000000 whatever the other bytes are. It also means n must be at least 4.
    bytes[3] = 0x1C;
    return bytes;
}

// The application is a member, so its constructor runs before AppTest::SetUp; what SetUp prepares
// is not there yet at that point. The main window is made later, in SetUp, and is given back in
// TearDown.
class AppOpenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        main = new CMDIFrameWnd;
        // A failure here leaves SetUp early and GoogleTest skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(main->LoadFrame(128, WS_OVERLAPPEDWINDOW));
        app.m_pMainWnd = main;
        app.LoadStdProfileSettings(4);
        app.AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS(RecordingDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                 RUNTIME_CLASS(RecordingView)));
    }
    void TearDown() override {
        // Documents go first, while the frame that holds their child windows still exists. The
        // pointer in app is cleared afterwards because app lives on until the fixture is destroyed
        // and must not keep a window that is gone.
        app.CloseAllDocuments(TRUE);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        AppTest::TearDown();
    }
    CStitchoraApp app{0x0804};
    CMDIFrameWnd* main = nullptr;
};

// Each row is one path and its outcome; an empty message means that the open must succeed without
// a box. Four zero bytes, a version of 0 with no marker text, still count as a design, while the
// two bytes "xy" do not. The folder bears a design extension, so it is refused for being a folder
// and not for its type.
TEST_F(AppOpenTest, DesignVersionsAndMissingFiles) {
    const std::string newer = Write("new.HVD", DesignHead(500));
    const std::string oldest = Write("old.HVD", std::string(4, '\0'));
    const std::string missing = (dir / "gone.HVD").string();
    const std::string folder = (dir / "folder.HVD").string();
    std::filesystem::create_directories(folder);
    struct Row {
        std::string path;
        bool opens;
        std::string message;
    } rows[] = {
        {newer, false, "无法读取高版本(V5.00)HVD文件"},
        {oldest, true, ""},
        {missing, false, "不能打开文件: " + missing + "\n文件已不存在!"},
        {Write("empty.HVD", ""), false, "不能打开文件: " + (dir / "empty.HVD").string() + "\n文件是空的 (0 字节), 没有可读的内容"},
        {folder, false, "不能打开文件: " + folder + "\n路径不正确"},
        {Write("bad.HVD", "xy"), false, "非法HVD文件"},
        // Random bytes lead with a huge word: damaged, not a newer version.
        {Write("noise.HVD", RandomBytes(4096)), false, "非法HVD文件"},
    };
    for (const Row& r : rows) {
        driver.recorded.clear();
        Opens().clear();
        const bool opened = app.OpenDocumentFile(r.path.c_str()) != nullptr;
        EXPECT_EQ(opened, r.opens) << r.path;
        if (r.message.empty()) {
            EXPECT_TRUE(driver.recorded.empty()) << r.path;
            // The size is asserted, not just expected, because the next line indexes the first
            // entry. A failure ends the whole test, so later rows do not run.
            ASSERT_EQ(Opens().size(), 1u) << r.path;
            EXPECT_EQ(Opens()[0].code, 0) << r.path;
        } else {
            ASSERT_EQ(driver.recorded.size(), 1u) << r.path;
            EXPECT_EQ(driver.recorded[0].text, r.message) << r.path;
            EXPECT_EQ(driver.recorded[0].type, static_cast<UINT>(MB_ICONERROR)) << r.path;
            EXPECT_TRUE(Opens().empty()) << r.path;
        }
        EXPECT_EQ(saveformat::Get(), -1) << r.path;
    }
    // The last two digits become the decimals, so 427 reads 4.27; the two-digit 42 stays without a
    // point.
    EXPECT_EQ(FormatDesignVersion(427), "4.27");
    EXPECT_EQ(FormatDesignVersion(42), "42");
}

// A failed open says once why: the reader's own reason, or the general
// refusal when the reader gave none.
TEST_F(AppOpenTest, FailedOpenShowsOneMessage) {
    // Version 426 passes the check that turns 500 away, so the open gets as far as RecordingDoc,
    // which then fails in the way Failure() is set to.
    const std::string path = Write("a.HVD", DesignHead(426));
    struct Row {
        int failure;
        std::string message;
    } rows[] = {
        {RecordingDoc::kSaysWhy, "reader's own reason"},
        {RecordingDoc::kFailsSilently, "非法格式,不能打开: " + path},
    };
    for (const Row& r : rows) {
        driver.recorded.clear();
        RecordingDoc::Failure() = r.failure;
        EXPECT_EQ(app.OpenDocumentFile(path.c_str()), nullptr);
        ASSERT_EQ(driver.recorded.size(), 1u) << r.failure;
        EXPECT_EQ(driver.recorded[0].text, r.message);
    }
}

// The contents carry no signature, so the name alone decides the code. Mixed case in the rows
// shows that z.DST is matched like the lower-case names.
TEST_F(AppOpenTest, FormatComesFromTheExtension) {
    struct Row {
        const char* name;
        int code;
    } rows[] = {{"z.exp", 2206}, {"z.pat", 2100}, {"z.dsb", 2201}, {"z.DST", 2200}, {"z.pex", 2002}, {"z.dxf", 202}};
    for (const Row& r : rows) {
        driver.recorded.clear();
        Opens().clear();
        CDocument* doc = app.OpenDocumentFile(Write(r.name, "data").c_str());
        EXPECT_TRUE(driver.recorded.empty()) << r.name;
        ASSERT_EQ(Opens().size(), 1u) << r.name;
        EXPECT_EQ(Opens()[0].code, r.code) << r.name;
        // Closes the document so that the next row does not start with this one still open.
        if (doc) doc->OnCloseDocument();
    }
}

// A file of a type no reader takes (a text, a parameter library, a profile),
// named on the command line or handed over by a second start, is refused
// with why; it reaches no reader and never becomes a recent file.
TEST_F(AppOpenTest, AFileOfATypeNoReaderTakesIsRefusedWithWhy) {
    // The second field is how the message names the type: a pattern such as *.txt, or the bare
    // file name when there is no extension, as with params.
    struct Row {
        const char* name;
        const char* what;
    } rows[] = {{"notes.txt", "*.txt"}, {"params", "params"}, {"setup.ini", "*.ini"}, {"x.abc", "*.abc"}};
    // A copy taken before any open; comparing with it after each attempt shows that a refused file
    // neither enters the list nor reorders it.
    const std::vector<CString> recent = app.GetRecentFiles();
    for (const Row& r : rows) {
        const std::string path = Write(r.name, "data");
        const std::string message = "不能打开文件: " + path + "\n" + r.what + ": 尚不支持读入这种文件格式";
        // Both routes must give the same message and leave the same state; only the way they
        // report failure differs, false for one and a null document for the other.
        for (bool handedOver : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (handedOver ? " handed over" : " on the command line"));
            driver.recorded.clear();
            Opens().clear();
            if (handedOver) EXPECT_FALSE(CStitchoraApp::OpenHandedOverFile(path.c_str()));
            else EXPECT_EQ(app.OpenDocumentFile(path.c_str()), nullptr);
            ASSERT_EQ(driver.recorded.size(), 1u);
            EXPECT_EQ(driver.recorded[0].text, message);
            EXPECT_EQ(driver.recorded[0].type, static_cast<UINT>(MB_ICONERROR));
            EXPECT_TRUE(Opens().empty());
            EXPECT_EQ(saveformat::Get(), -1);
            EXPECT_EQ(app.GetRecentFiles(), recent);
        }
    }
    // A second start's file that is gone is told as the command line's is.
    driver.recorded.clear();
    const std::string gone = (dir / "gone.HVD").string();
    EXPECT_FALSE(CStitchoraApp::OpenHandedOverFile(gone.c_str()));
    ASSERT_EQ(driver.recorded.size(), 1u);
    EXPECT_EQ(driver.recorded[0].text, "不能打开文件: " + gone + "\n文件已不存在!");
}

TEST_F(AppOpenTest, DatIsAskedWith2104Chosen) {
    const std::string dat = Write("y.dat", "data");
    int shownCode = 0;
    // Runs while the type dialog is open inside OpenDocumentFile, so shownCode is still alive when
    // it is written. The script has to end the modal loop itself, otherwise the open would not
    // return.
    driver.scripts.push_back([&](CWnd* w) {
        auto* dlg = dynamic_cast<CFileTypeConfirmDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        // The selected row is used as an index into kCodes, so the list's rows and that table must
        // keep the same order.
        shownCode = CFileTypeConfirmDlg::kCodes[dlg->m_typeList.GetCurSel()];
        w->EndModalLoop(IDCANCEL);
    });
    // Cancelling the question is the user's own choice: no document results, but no error box
    // appears and no reader is called.
    EXPECT_EQ(app.OpenDocumentFile(dat.c_str()), nullptr);
    EXPECT_EQ(shownCode, 2104);
    EXPECT_TRUE(driver.recorded.empty());
    EXPECT_TRUE(Opens().empty());
}

// A file dialog answered by choosing a filter (and a file, for OK).
class FileDriver : public RecordingDriver {
public:
    // An empty path plays Cancel. The filter index is set before that test, so a cancelled dialog
    // still reports the chosen filter. On OK, lpstrFile points into the path member, which must
    // therefore stay unchanged while the dialog is being read.
    int ChooseFile(CFileDialog& dlg) override {
        if (auto* own = dynamic_cast<COwnFileOpenDlg*>(&dlg)) {
            previewShown = own->m_bPreview;
            own->m_bDocInfo = 1;
        }
        dlg.m_ofn.nFilterIndex = index;
        if (path.empty()) return IDCANCEL;
        dlg.m_ofn.lpstrFile = path.c_str();
        return IDOK;
    }
    DWORD index = 1;
    std::string path;
    // Stays at -1 unless a COwnFileOpenDlg was shown, which tells "no such dialog" apart from a
    // preview switch of 0 or 1.
    int previewShown = -1;
};

// The codes run parallel to the filter's entries, but the dialog counts filters from 1: index 3
// means codes[2], which is 2200. That code, not the index, is what the profile must hold after a
// cancel, although the key is called FileOpen_nFilterIndex.
TEST_F(AppOpenTest, CancelledOpenKeepsTheFilterCode) {
    std::vector<int> codes;
    const CString filter = CStitchoraApp::BuildOpenFilter(codes);
    ASSERT_GE(codes.size(), 10u);
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 8),
              (std::vector<int>{0, 2002, 2200, 2001, 202, 203, 204, 206}));
    EXPECT_EQ(codes.back(), -1);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 2206), codes.end());
    // This code already stands among the leading entries checked above, so it must not be listed a
    // second time further down.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 2001), 1);
    EXPECT_EQ(filter.Right(21), "(*.*) All Files|*.*||");

    FileDriver files;
    // From here the file dialog is answered by files instead of the fixture's driver. Being
    // declared after files, the scope ends before the driver it points to is destroyed.
    testsupport::DriverScope inner(&files);
    files.index = 3;  // DST
    g_bPeculiarVersion = 1;
    app.SetStartupComplete(true);
    app.WriteProfileIntText("DIALOG", "FileOpen_bPreview", 1);
    app.OnFileOpen();
    // The flag is global and would carry over into later tests, so it is put back before the
    // checks.
    g_bPeculiarVersion = 0;
    EXPECT_EQ(Profile("DIALOG", "FileOpen_nFilterIndex"), "2200");
    // The dialog's two switches come from the profile and go back to it.
    EXPECT_EQ(files.previewShown, 1);
    EXPECT_EQ(Profile("DIALOG", "FileOpen_bPreview"), "1");
    EXPECT_EQ(Profile("DIALOG", "FileOpen_bDocInf"), "1");
    EXPECT_TRUE(Opens().empty());
    EXPECT_EQ(saveformat::Get(), -1);
}

// Two conditions must meet for a save: the file has to open, and it has to be a design. The DST
// row misses the second, the missing file the first, and only a.HVD gives one save.
TEST_F(AppOpenTest, PeculiarVersionSavesOnlyAnOpenedDesign) {
    FileDriver files;
    testsupport::DriverScope inner(&files);
    app.SetStartupComplete(true);
    g_bPeculiarVersion = 1;
    struct Row {
        std::string path;
        DWORD index;
        int saves;
    } rows[] = {{Write("d.DST", "data"), 3, 0}, {(dir / "gone.HVD").string(), 1, 0},
                {Write("a.HVD", std::string(4, '\0')), 1, 1}};
    for (const Row& r : rows) {
        // The counter is shared by all views, so it starts from zero for each row; otherwise the
        // count would depend on the row order.
        RecordingView::Saves() = 0;
        files.path = r.path;
        files.index = r.index;
        app.OnFileOpen();
        EXPECT_EQ(RecordingView::Saves(), r.saves) << r.path;
    }
    g_bPeculiarVersion = 0;
}

TEST_F(AppOpenTest, ANamedFormatBeatsTheTypeListAndTheBytesBeatAWrongName) {
    FileDriver files;
    testsupport::DriverScope inner(&files);
    app.SetStartupComplete(true);
    // The header is 4 + 508 = 512 bytes. The length of 3 is passed because the tail starts with a
    // zero byte, where a plain C string would already end.
    const std::string dst = "LA:x" + std::string(508, ' ') + std::string("\x00\x00\xF3", 3);
    const std::string design = DesignHead(426) + std::string(16, '\0');
    struct Row {
        const char* name;
        std::string bytes;
        DWORD index;  // the type list: 1 the design type, 3 DST
        int code;
    } rows[] = {
        {"a.dst", dst, 1, 2200},     // the design type shown, a DST named
        {"b.hvd", dst, 1, 2200},     // a DST under a design name
        {"c.dst", design, 3, 0},     // a design under a DST name
        {"d.abc", dst, 1, 2200},     // no format named: the bytes tell
        {"e.dsb", dst, 1, 2201},     // the DST header is the DSB's too
        {"f.exp", "data", 1, 2206},  // no signature: the name decides
    };
    for (const Row& r : rows) {
        driver.recorded.clear();
        files.recorded.clear();
        Opens().clear();
        files.path = Write(r.name, r.bytes);
        files.index = r.index;
        app.OnFileOpen();
        // Boxes go to the inner driver while it is in charge, so its record is the one that shows
        // whether the open stayed silent.
        EXPECT_TRUE(files.recorded.empty()) << r.name;
        ASSERT_EQ(Opens().size(), 1u) << r.name;
        EXPECT_EQ(Opens()[0].code, r.code) << r.name;
        EXPECT_EQ(saveformat::Get(), -1) << r.name;
    }
}

// Sends three requests of which only the full design path may open. The bare name is refused even
// though a file of that name was written, and so is the .exe, despite its full path.
TEST_F(AppOpenTest, HandedOverFileOpens) {
    const std::string hvd = Write("a.HVD", std::string(4, '\0'));
    for (const std::string& path : {hvd, std::string("a.HVD"), Write("a.exe", "x")}) {
        stitchora::win::ExchangeFrame handOver;
        handOver.message = stitchora::win::exchangeframe::kOpenFile;
        handOver.texts = {path};
        app.OnInstanceRequest(handOver, nullptr);
    }
    // Counted after all three requests, so a single entry proves that the other two were dropped.
    ASSERT_EQ(Opens().size(), 1u);
    EXPECT_EQ(Opens()[0].path, hvd);
    EXPECT_EQ(app.GetRecentFiles().front(), CString(hvd.c_str()));
}

}  // namespace
}  // namespace apptest

}  // namespace test_file_shell_app_open_test
