/*
 * Checks how a second start finds the first one through a lock file and a socket in a run folder,
 * and what an application start and exit do with designs, windows and profile settings. The tests
 * up to the lock warning mostly drive CSingleInstance directly, with real sockets and hand-made
 * frames. The later ones run a complete CStitchoraApp and finish it with EndApp before another is
 * created. Everything happens in one process, so events must be pumped for the receiving side to
 * act, and tests that change global settings put the old values back.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include "app_test_support.h"
#include "platform/base/file.h"
#include "platform/win/cwnd.h"
#include "platform/win/filedrop.h"
#include "platform/win/singleinstance.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "view/shaded/shaderenderer.h"
#include "shell/layerwindow.h"
#include "ui/dialogs/layerdlg.h"

namespace test_file_shell_app_instance_test {

using namespace ::apptest;

namespace apptest {
namespace {

using stitchora::win::CSingleInstance;

// Lets the first instance's server read what arrived (bounded wait).
void PumpUntil(const std::function<bool()>& done) {
    // Gives up after two seconds without reporting it, so a caller has to check its condition
    // again afterwards. Each round handles events for at most about 20 ms before the condition is
    // looked at again.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

using stitchora::win::ExchangeFrame;
namespace frames = stitchora::win::exchangeframe;

// What the first instance's handler saw: message number and first text.
using Seen = std::vector<std::pair<int, std::string>>;

// The handler keeps a reference to seen, so no events may be pumped for this instance once that
// list is gone. A frame without texts is recorded with an empty string.
void Record(CSingleInstance& first, Seen& seen) {
    first.SetHandler([&seen](const ExchangeFrame& f, const std::shared_ptr<stitchora::win::CExchangeConnection>&) {
        seen.emplace_back(f.message, f.texts.empty() ? std::string() : f.texts[0]);
    });
}

// Builds the bytes with the program's own encoder. Tests that need a malformed frame patch the
// result or build one by hand.
std::string FrameBytes(WORD message, std::vector<std::string> texts, WORD w1 = 0, WORD w2 = 0) {
    ExchangeFrame f;
    f.message = message;
    f.word1 = w1;
    f.word2 = w2;
    f.texts = std::move(texts);
    return frames::Encode(f);
}

TEST_F(AppTest, SecondStartHandsItsFileToTheFirst) {
    const CString folder = (dir / "run").c_str();
    CSingleInstance first(folder);
    ASSERT_EQ(first.Start(""), CSingleInstance::Result::First);
    Seen seen;
    Record(first, seen);
    const std::string file = Write("a.HVD", std::string(4, '\0'));

    CSingleInstance second(folder);
    EXPECT_EQ(second.Start(file.c_str()), CSingleInstance::Result::HandedOver);
    // The second start can report success before the first instance's handler has run, so the list
    // is compared only after pumping.
    PumpUntil([&] { return !seen.empty(); });
    EXPECT_EQ(seen, (Seen{{0x409, file}}));

    // Once the first instance ends, the next start is the first again.
    first.Release();
    // The second object still exists here, so this also shows that a start which handed its file
    // over holds nothing that blocks the next one.
    CSingleInstance third(folder);
    EXPECT_EQ(third.Start(""), CSingleInstance::Result::First);
}

// An instance that holds the lock and whose socket takes connections but
// which never reads them (it hangs) does not get the request: the start is
// told so after the answer time.
TEST_F(AppTest, AnInstanceThatDoesNotReadItsRequestsIsNotAnswering) {
    const auto run = dir / "run";
    std::filesystem::create_directories(run);
    // With replace, the owner bits become the folder's whole mode, and whatever the umask left to
    // group and others is removed.
    std::filesystem::permissions(run, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    // A flock lock belongs to the open file description, not to the process. Another open of the
    // same file therefore meets a conflict even though this test plays both instances.
    const int lock = ::open((run / "stitchora.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    // The system queues connections and bytes for it; nobody reads them.
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = (run / "stitchora.sock").string();
    // Strictly less, because strcpy also writes the terminating zero into sun_path.
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(server, 8), 0);

    const std::string file = Write("a.HVD", std::string(4, '\0'));
    CSingleInstance second(run.c_str());
    // Shortens the wait so that the test stays quick. The file is handed over to a socket that
    // accepts bytes and gives no reply.
    second.SetAnswerTimeout(300);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(second.Start(file.c_str()), CSingleInstance::Result::NotAnswering);
    // The lower bound shows that the start waited its full answer time instead of failing at once.
    // The upper one is generous for a slow machine but still catches a start that hangs.
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_LT(t.elapsed(), 5000);
    ::close(server);
    ::close(lock);
}

// A malformed frame closes its connection unanswered and nothing of it is
// handled: too long a frame, a path or command text above its limit, a NUL
// in a path (cut there it would name another, shorter path), a number that
// is no request, a third text. A peer of another user is not read at all.
TEST_F(AppTest, MalformedFramesAndStrangersAreDropped) {
    const CString folder = (dir / "run").c_str();
    CSingleInstance first(folder);
    ASSERT_EQ(first.Start(""), CSingleInstance::Result::First);
    Seen seen;
    Record(first, seen);
    const std::string file = Write("a.HVD", std::string(4, '\0'));
    const std::string good = FrameBytes(0x409, {file});
    // The real content is short: 6 bytes of numbers, 2 of text length and 2,000 of text. Only the
    // announced length is out of range, 0x1001 with the low byte first.
    std::string overlong = FrameBytes(0x416, {std::string(2000, 'x')});
    overlong[0] = 0x01;  // 4,097 bytes announced
    overlong[1] = 0x10;
    // A frame starts with a 4-byte length, low byte first, that counts what follows it. Then come
    // three 2-byte numbers, so the first text's own length sits at bytes 10 and 11. Here it goes
    // from 0x0800 to 0x0801, one more character is appended, and the frame length rises from 2,056
    // to 2,057. The frame thus stays consistent and only the text limit is broken.
    std::string command2049 = FrameBytes(0x416, {std::string(2048, '1')});
    command2049[10] = 0x01;  // the text announces 2,049 bytes
    command2049[11] = 0x08;
    command2049 += "1";
    command2049[0] = static_cast<char>(command2049[0] + 1);
    std::string thirdText = FrameBytes(0x414, {"a", "b"});
    thirdText += std::string("\x01\x00c");
    thirdText[0] = static_cast<char>(thirdText[0] + 3);
    struct Row {
        const char* what;
        std::string bytes;
    } rows[] = {{"frame above 4096 bytes", overlong},
                {"command of 2049 bytes", command2049},
                {"path of 261 bytes", FrameBytes(0x410, {}) + ""},
                {"NUL in a path", FrameBytes(0x409, {file + std::string(1, '\0') + ".exe"})},
                {"unknown number", FrameBytes(0x40B, {})},
                {"a reply number", FrameBytes(0x411, {file})},
                {"third text", thirdText}};
    // A path one byte too long, built by hand (the encoder refuses it).
    {
        // The body is 6 + 2 + 261 = 269 bytes, or 0x010D, so the frame starts with 0x0D 0x01 0 0.
        // The bytes 0x05 0x01 are the text length 261. The first literal needs its explicit size
        // of 6 because it contains zero bytes. The index 2 must keep pointing at the row of the
        // long path.
        std::string path(261, 'p');
        std::string body = std::string("\x10\x04\x00\x00\x00\x00", 6) + "\x05\x01" + path;
        const uint32_t n = static_cast<uint32_t>(body.size());
        rows[2].bytes = std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), 0, 0} + body;
    }
    // Returns whether the connection is still open. Waiting ends when the peer closes it or a
    // frame is handled; if neither happens, the two seconds run out and the result is true.
    const auto send = [&](const std::string& bytes) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString((dir / "run" / "stitchora.sock").string()));
        EXPECT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        EXPECT_TRUE(socket.waitForBytesWritten(1000));
        PumpUntil([&] { return socket.state() != QLocalSocket::ConnectedState || !seen.empty(); });
        return socket.state() == QLocalSocket::ConnectedState;
    };
    for (const Row& r : rows) {
        seen.clear();
        // A good frame follows the bad one on the same connection. An empty list therefore shows
        // that nothing behind a malformed frame is handled either.
        EXPECT_FALSE(send(r.bytes + good)) << r.what;
        EXPECT_TRUE(seen.empty()) << r.what;
    }
    // A stranger: the credentials name another user.
    const auto stranger = [](int, uid_t& uid) {
        uid = ::getuid() + 1;
        return true;
    };
    // The reader is shared by all instances in the process. The earlier one is kept and put back
    // before the last check, which would otherwise see a stranger again.
    const CSingleInstance::PeerUidReader kept = CSingleInstance::SetPeerUidReader(stranger);
    seen.clear();
    EXPECT_FALSE(send(good));
    EXPECT_TRUE(seen.empty());
    CSingleInstance::SetPeerUidReader(kept);
    // This user's well-formed frame counts.
    seen.clear();
    // Only the handled frame matters here, so the returned connection state is ignored.
    send(good);
    EXPECT_EQ(seen, (Seen{{0x409, file}}));
}

TEST_F(AppTest, OnlyAbsolutePathsOfOpenableFilesAreAccepted) {
    const std::string hvd = Write("a.HVD", std::string(4, '\0'));
    const std::string exe = Write("a.exe", "x");
    const std::string dst = Write("b.dst", "x");
    // A folder with an accepted extension: its refusal must come from its not being a file. In the
    // rows below, the bare a.HVD is refused for being relative, while the same file passes by its
    // full path.
    std::filesystem::create_directories(dir / "f.HVD");
    struct Row {
        std::string path;
        bool accepted;
    } rows[] = {{hvd, true},
                {dst, true},
                {"a.HVD", false},
                {(dir / "f.HVD").string(), false},
                {(dir / "missing.HVD").string(), false},
                {exe, false},
                {"", false}};
    for (const Row& r : rows) EXPECT_EQ(CStitchoraApp::IsAcceptableHandoverPath(r.path.c_str()), r.accepted) << r.path;
}

TEST_F(AppTest, LockHeldWithoutServerWarnsAndEnds) {
    const auto run = dir / "run";
    std::filesystem::create_directories(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all);
    // Only the lock is taken and no socket is created, so the application finds the folder in use
    // but has nobody to hand anything to.
    const int fd = ::open((run / "stitchora.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    {
        // The application ends inside this block, while the lock is still held, so it cannot
        // become the first instance halfway through.
        CStitchoraApp app(0x0804);
        app.SetInstanceFolder(run.c_str());
        EXPECT_FALSE(app.InitInstance());
        // The count must be right before the first box is read, and it also shows that the user is
        // warned once only.
        ASSERT_EQ(driver.recorded.size(), 1u);
        EXPECT_EQ(driver.recorded[0].text, "超过最大运行程序拷贝次数 1 !!!");
        EXPECT_EQ(driver.recorded[0].type, static_cast<UINT>(MB_ICONWARNING));
        app.ExitInstance();
    }
    ::close(fd);
    // Nothing was written by the instance that ended.
    EXPECT_FALSE(std::filesystem::exists(dir / "Stitchora.ini"));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Documents are closed while the main window still exists, then the window is destroyed. The
// pointer is cleared before ExitInstance so that the exit does not meet a destroyed window. Tests
// that read the profile for what an exit wrote do so after this call.
void EndApp(CStitchoraApp& app) {
    app.CloseAllDocuments(TRUE);
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
}

TEST_F(AppTest, FirstStartRunsAndASecondHandsOverSilently) {
    const CString run = (dir / "run").c_str();
    CStitchoraApp first(0x0804);
    first.SetInstanceFolder(run);
    ASSERT_TRUE(first.InitInstance());
    EXPECT_TRUE(first.IsStartupComplete());
    EXPECT_EQ(g_bStartupDone, 1);
    EXPECT_EQ(Profile("LANGUAGE", "m_curLanguage"), "0");
    EXPECT_TRUE(driver.recorded.empty());
    // A real design to hand over: the new design the start made, saved.
    CDocTemplate* tmpl = first.GetFirstDocTemplate();
    ASSERT_NE(tmpl, nullptr);
    // The start must have made exactly one design. The hand-over is later recognised by the count
    // going from 1 to 2.
    ASSERT_EQ(tmpl->Documents().size(), 1u);
    const std::string design = (dir / "a.HVD").string();
    ASSERT_TRUE(tmpl->Documents().front()->OnSaveDocument(design.c_str()));
    {
        // Only one application object may exist at a time: the second start
        // is the bare instance protocol of a second process.
        stitchora::win::CSingleInstance second(run);
        EXPECT_EQ(second.Start(design.c_str()), stitchora::win::CSingleInstance::Result::HandedOver);
    }
    // The handed-over design is opened from the event loop of the first application, so the second
    // start's success alone does not mean that it is open yet.
    PumpUntil([&] { return tmpl->Documents().size() == 2; });
    EXPECT_EQ(tmpl->Documents().size(), 2u);
    // Any message box is a failure here, and its text goes into the test output.
    for (const Box& b : driver.recorded) ADD_FAILURE() << b.text;
    EndApp(first);
}

TEST_F(AppTest, ExchangeStartStaysHidden) {
    CStitchoraApp app(0x0804);
    app.SetInstanceFolder((dir / "run").c_str());
    // Has to be set before InitInstance, which is where the main window is created and would be
    // shown.
    app.SetExchangeStart(true);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(app.m_pMainWnd->IsWindowVisible());
    EndApp(app);
}

TEST_F(AppTest, FilesDroppedOnTheFrameOpenLikeTheOpenCommand) {
    CStitchoraApp app(0x0804);
    app.SetInstanceFolder((dir / "run").c_str());
    ASSERT_TRUE(app.InitInstance());
    CDocTemplate* tmpl = app.GetFirstDocTemplate();
    ASSERT_EQ(tmpl->Documents().size(), 1u);
    const std::string design = (dir / "a.HVD").string();
    ASSERT_TRUE(tmpl->Documents().front()->OnSaveDocument(design.c_str()));
    std::filesystem::create_directories(dir / "f.HVD");
    // A folder, an unknown extension, a program, a missing file and last the real design. The four
    // unusable entries must neither open anything, nor raise a box, nor keep the fifth from
    // opening, so one design becomes two.
    const std::vector<CString> dropped = {(dir / "f.HVD").c_str(), Write("x.abc", "x").c_str(),
                                          Write("a.exe", "x").c_str(), (dir / "gone.HVD").c_str(), design.c_str()};
    EXPECT_TRUE(stitchora::win::DropFilesOn(app.m_pMainWnd, dropped));
    EXPECT_EQ(tmpl->Documents().size(), 2u);
    for (const Box& b : driver.recorded) ADD_FAILURE() << b.text;
    EndApp(app);
}

TEST_F(AppTest, LayersWindowOpenAtLastExitComesBackWithAReopenedDesign) {
    // A design saved by an earlier run.
    const std::string design = (dir / "a.HVD").string();
    {
        CStitchoraApp earlier(0x0804);
        earlier.SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(earlier.InitInstance());
        ASSERT_TRUE(earlier.GetFirstDocTemplate()->Documents().front()->OnSaveDocument(design.c_str()));
        EndApp(earlier);
    }
    const std::string ini = (dir / "Stitchora.ini").string();
    // Writes the profile as an exit with the layers window open would leave it. It is repeated
    // before each start, so a round does not depend on what the previous application's exit wrote.
    const auto leftOpen = [&] {
        WritePrivateProfileString("DIALOG", "m_bInitLayerDlg", "1", ini.c_str());
        WritePrivateProfileString("DIALOG", "m_InitLayerDlgPos.left", "40", ini.c_str());
        WritePrivateProfileString("DIALOG", "m_InitLayerDlgPos.top", "50", ini.c_str());
        WritePrivateProfileString("DIALOG", "m_InitLayerDlgPos.right", "340", ini.c_str());
        WritePrivateProfileString("DIALOG", "m_InitLayerDlgPos.bottom", "450", ini.c_str());
    };
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "a design reopened" : "a new design");
        leftOpen();
        // An empty entry leaves nothing to reopen, so that round starts with a new design and must
        // not bring the window back, although the profile says that it was open.
        WritePrivateProfileString("Recent File List", "File1", reopened ? design.c_str() : "", ini.c_str());
        CStitchoraApp app(0x0804);
        app.SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(app.InitInstance());
        if (reopened) {
            ASSERT_NE(g_pLayerDlg, nullptr);
            EXPECT_TRUE(g_pLayerDlg->IsWindowVisible());
            CRect at;
            g_pLayerDlg->GetWindowRect(&at);
            EXPECT_EQ(at, CRect(40, 50, 340, 450));
            // A real exit closes it with the frame's close; this one ends without it.
            g_pLayerDlg->DestroyWindow();
            // Qt carries out deleteLater only when control returns to an event loop, and none is
            // running here. Sending these events by hand finishes the window's removal before the
            // application ends.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            EXPECT_EQ(g_pLayerDlg, nullptr);
        }
        EndApp(app);
    }
}

TEST_F(AppTest, LastDesignComesBackOnlyWhileOpenLastFileIsTicked) {
    const std::string design = (dir / "a.HVD").string();
    {
        CStitchoraApp earlier(0x0804);
        earlier.SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(earlier.InitInstance());
        ASSERT_TRUE(earlier.GetFirstDocTemplate()->Documents().front()->OnSaveDocument(design.c_str()));
        EndApp(earlier);
    }
    const std::string ini = (dir / "Stitchora.ini").string();
    // The start loads this global from the profile, so the value is kept and put back after the
    // loop for the tests that follow.
    const int kept = g_ioSettings.bOpenLastFile;
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "\"打开上次文件\" ticked" : "\"打开上次文件\" cleared");
        WritePrivateProfileString("Recent File List", "File1", design.c_str(), ini.c_str());
        WritePrivateProfileString("SYSPARA_IO", "bOpenLastFile", ticked ? "1" : "0", ini.c_str());
        CStitchoraApp app(0x0804);
        app.SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(app.InitInstance());
        const auto& docs = app.GetFirstDocTemplate()->Documents();
        ASSERT_EQ(docs.size(), 1u);
        // One comparison serves both rounds: with the option ticked the only document must be the
        // saved design, and with it cleared it must be another one.
        EXPECT_EQ(docs.front()->GetPathName() == CString(design.c_str()), ticked);
        EndApp(app);
    }
    g_ioSettings.bOpenLastFile = kept;
}

// A second start that hands its design over while this one runs its
// start-up stages: the design waits until start-up has completed, and then
// opens.
TEST_F(AppTest, AFileHandedOverDuringStartUpOpensOnceStartUpHasCompleted) {
    const std::string design = (dir / "a.HVD").string();
    {
        CStitchoraApp earlier(0x0804);
        earlier.SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(earlier.InitInstance());
        ASSERT_TRUE(earlier.GetFirstDocTemplate()->Documents().front()->OnSaveDocument(design.c_str()));
        EndApp(earlier);
    }
    const std::string ini = (dir / "Stitchora.ini").string();
    // Without this the start could reopen the design from the recent list, and the checks below
    // could not tell that from the hand-over.
    WritePrivateProfileString("Recent File List", "File1", "", ini.c_str());
    CStitchoraApp app(0x0804);
    app.SetInstanceFolder((dir / "run").c_str());
    // Early in the start there may be no document template yet, which counts as not open.
    auto isOpen = [&app, &design] {
        CDocTemplate* designs = app.GetFirstDocTemplate();
        if (!designs) return false;
        for (CDocument* doc : designs->Documents())
            if (doc->GetPathName() == CString(design.c_str())) return true;
        return false;
    };
    // Pause is called while the start runs, which gives the test a moment inside InitInstance. The
    // function is moved out and the member cleared before the call, so a Pause reached from within
    // it does not hand the file over twice. The explicit nullptr is needed because a moved-from
    // std::function has no guaranteed state.
    struct HandOverDriver : RecordingDriver {
        std::function<void()> onFirstPause;
        void Pause(int) override {
            if (!onFirstPause) return;
            std::function<void()> once = std::move(onFirstPause);
            onFirstPause = nullptr;
            once();
        }
    } starting;
    // Begins as true so that the test fails if the start never pauses and the hand-over is never
    // made.
    bool openDuringTheStart = true;
    starting.onFirstPause = [&] {
        ExchangeFrame handOver;
        handOver.message = frames::kOpenFile;
        handOver.texts = {design};
        // The request is passed in directly, with no connection behind it, so the moment of
        // arrival does not depend on a socket.
        app.OnInstanceRequest(handOver, nullptr);
        openDuringTheStart = isOpen();
    };
    {
        testsupport::DriverScope during{&starting};
        ASSERT_TRUE(app.InitInstance());
    }
    EXPECT_FALSE(openDuringTheStart);
    // No events are pumped after InitInstance returns, so the waiting design must already have
    // been opened by the start itself.
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(starting.recorded.empty());
    EndApp(app);
}

TEST_F(AppTest, StartUpReadsAndExitWritesDisplaySettings) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // start reads it. Colours are stored as one decimal number with red in the lowest byte: 255 is
    // red and 65280, or 0x00FF00, is green. The index in a userlist key is padded with blanks to
    // three places.
    std::ofstream(dir / "Stitchora.ini") << "[3DSIMULATOR]\nm_LightAngle=30\nm_nContrast=4\n"
                                         << "[LOOSE_THREAD_COLOR]\nmode=1\nuniqueCol=255\n"
                                         << "g_LooseThreadColor.userlist[  5]=65280\n";
    CStitchShadeRenderer& renderer = GetStitchShadeRenderer();
    const int keptAngle = renderer.m_LightAngle, keptContrast = renderer.m_nContrast,
              keptBrightness = renderer.m_Brightness;
    CStitchoraApp app(0x0804);
    app.SetInstanceFolder((dir / "run").c_str());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(renderer.m_LightAngle, 30);
    EXPECT_EQ(renderer.m_nContrast, 4);
    EXPECT_EQ(g_LooseThreadColor.mode, 1);
    EXPECT_EQ(g_LooseThreadColor.uniqueCol, RGB(255, 0, 0));
    EXPECT_EQ(g_LooseThreadColor.userlist[5], RGB(0, 255, 0));
    // Changed in memory only; the profile is read after EndApp, so the new values can have got
    // there only through the running application or its exit. Blue is 0xFF0000, which gives
    // 16711680 below.
    renderer.m_Brightness = -3;
    g_LooseThreadColor.userlist[99] = RGB(0, 0, 255);
    EndApp(app);
    EXPECT_EQ(Profile("3DSIMULATOR", "m_Brightness"), "-3");
    EXPECT_EQ(Profile("LOOSE_THREAD_COLOR", "mode"), "1");
    EXPECT_EQ(Profile("LOOSE_THREAD_COLOR", "g_LooseThreadColor.userlist[ 99]"), "16711680");
    g_LooseThreadColor.Reset();
    renderer.m_LightAngle = keptAngle;
    renderer.m_nContrast = keptContrast;
    renderer.m_Brightness = keptBrightness;
}

// Saves ended with the program (killed, power gone) leave temporaries beside
// their files: the next start removes those of the profile's folder and of
// the recent designs' folders, and keeps one a running save holds.
TEST_F(AppTest, StartRemovesTemporariesOfEndedSaves) {
    const std::filesystem::path designs = dir / "designs";
    std::filesystem::create_directories(designs);
    // The recent entry is what leads the start to the designs folder. The file rose.HVD itself
    // does not exist.
    std::ofstream(dir / "Stitchora.ini") << "[Recent File List]\nFile1=" << (designs / "rose.HVD").string() << "\n";
    const std::filesystem::path stale[] = {dir / ".Stitchora.ini.stitchora-Ab12Cd",
                                           designs / ".rose.HVD.stitchora-Xy34Zw"};
    for (const auto& p : stale) std::ofstream(p) << "half";
    // This save stays open across the whole start. Its temporary lies in the same folder as a
    // stale one, so it survives because it is held and not because the folder was passed over.
    CSafeSaveFile running;
    ASSERT_TRUE(running.Open((designs / "tulip.HVD").c_str()));
    const std::string held(running.GetTempPath());

    CStitchoraApp app(0x0804);
    app.SetInstanceFolder((dir / "run").c_str());
    ASSERT_TRUE(app.InitInstance());
    for (const auto& p : stale) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    EXPECT_TRUE(std::filesystem::exists(held));
    EndApp(app);
    // Ends the held save without finishing it, after the check that needed its temporary.
    running.Abort();
}

}  // namespace
}  // namespace apptest

}  // namespace test_file_shell_app_instance_test
