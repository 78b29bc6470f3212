#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundation/devsettings.h"
#include "machine/digitizerregistration.h"
#include "shell/digitizermonitor.h"
#include "tests/support/linkfakes.h"

namespace test_file_shell_digitizermonitor_test {

namespace {

// One message as the host received it, cut to 32 bits; position holds y in the upper half and x in
// the lower.
struct Sent {
    UINT code;
    uint32_t word;
    uint32_t position;
};

// Answers the monitor's questions from public fields that a test can change between events. Send
// is guarded by a lock because in the worker test it runs on another thread.
class FakeDigitizerHost : public IDigitizerHost {
public:
    bool HasWindow() override { return window; }
    HWND ActiveViewWindow() override { return view; }
    bool HasActiveDocument() override { return document; }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override {
        std::lock_guard<std::mutex> lock(sentLock);
        sent.push_back({message, static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam)});
        if (blockUntilStop) {
            // Raised after the message is recorded. The loop then keeps the worker inside Send,
            // with sentLock held, until a stop is requested; the flag is atomic so the test can
            // watch it without that lock.
            inSend.store(true);
            while (!monitor->StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 1;
    }
    bool AskDoubleClick(LPARAM) override { return allowDoubleClick; }
    std::vector<Sent> Taken() {
        std::lock_guard<std::mutex> lock(sentLock);
        return sent;
    }

    bool window = true;
    // An arbitrary handle value used for comparison: changing it to 0x20 stands for another view
    // becoming active.
    HWND view = reinterpret_cast<HWND>(0x10);
    bool document = true;
    bool allowDoubleClick = true;
    bool blockUntilStop = false;
    std::atomic<bool> inSend{false};
    // Must be set before blockUntilStop is used, since Send asks it whether to stop.
    CDigitizerMonitor* monitor = nullptr;
    std::mutex sentLock;
    std::vector<Sent> sent;
};

class FakeDigitizerClock : public IDigitizerClock {
public:
    uint32_t Now() override { return now; }
    // Moves the time on by the requested wait and returns at once, so passes take no real time and
    // give the same ticks on every run.
    bool Wait(int ms) override {
        now += static_cast<uint32_t>(ms);
        return true;
    }
    uint32_t DoubleClickTime() override { return 500; }
    uint32_t now = 1000;
};

class ScriptedSampler : public IDigitizerSampler {
public:
    bool Open(CString&) override { return true; }
    void Close() override {}
    POINT Sample(int& pressed) override {
        pressed = press;
        // A press is reported by one sample and then cleared, like a button that is hit once; the
        // position stays until the test changes it.
        press = 0;
        return at;
    }
    POINT at = {0, 0};
    int press = 0;
};

struct Note {
    char octave, digit;
    int length;
};

// Builds an event with its packed position: (110, 210) becomes 210 * 65536 + 110 = 13762670.
// Coordinates must lie in 0 to 65535, or x would spill into y's half. The tick is not set here.
DigitizerEvent Ev(UINT code, uint32_t word, int x, int y) {
    DigitizerEvent e;
    e.code = code;
    e.word = word;
    e.x = x;
    e.y = y;
    e.position = (static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x);
    return e;
}

class MonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.monitor = &monitor;
        monitor.SetHost(&host);
        monitor.clock = &clock;
        // Notes go into a list instead of being played, so their pitch and length can be compared.
        monitor.playNote = [this](char o, char d, int l) { notes.push_back({o, d, l}); };
    }
    std::vector<UINT> Codes() {
        std::vector<UINT> out;
        for (const DigitizerEvent& e : monitor.QueueCopy()) out.push_back(e.code);
        return out;
    }
    std::vector<int> Xs() {
        std::vector<int> out;
        for (const DigitizerEvent& e : monitor.QueueCopy()) out.push_back(e.x);
        return out;
    }
    FakeDigitizerHost host;
    FakeDigitizerClock clock;
    // Declared after host and clock, so it is destroyed before the two objects it points to.
    CDigitizerMonitor monitor;
    std::vector<Note> notes;
};

}  // namespace

TEST_F(MonitorTest, QueueKeepsRecentEventsAndDropsRepeats) {
    // a press and seven moves: the press and the five newest moves
    monitor.DispatchEvent(Ev(kDigitizerPress, 1, 0, 0));
    for (int i = 1; i <= 7; ++i) monitor.DispatchEvent(Ev(kDigitizerMove, 0, i, 0));
    // Moves 1 and 2 are gone. Here and in the next case the front entry stays and the oldest moves
    // behind it make room.
    EXPECT_EQ(Xs(), (std::vector<int>{0, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Codes().front(), kDigitizerPress);
    // seven moves on an empty queue: the first and the five newest
    monitor.ClearQueue();
    for (int i = 1; i <= 7; ++i) monitor.DispatchEvent(Ev(kDigitizerMove, 0, i, 0));
    EXPECT_EQ(Xs(), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    // the 101st event drops the oldest
    monitor.ClearQueue();
    // Presses and releases alternate and each has a new word, so none counts as a repeat or as a
    // move to be thinned out; only the limit of 100 removes one.
    for (int i = 0; i < 101; ++i) monitor.DispatchEvent(Ev(i % 2 ? kDigitizerRelease : kDigitizerPress, i + 1, i, 0));
    ASSERT_EQ(monitor.QueueCopy().size(), 100u);
    EXPECT_EQ(monitor.QueueCopy().front().x, 1);
    // repeats
    monitor.ClearQueue();
    EXPECT_TRUE(monitor.DispatchEvent(Ev(kDigitizerMove, 0, 5, 5)));
    EXPECT_FALSE(monitor.DispatchEvent(Ev(kDigitizerMove, 0, 5, 5)));
    EXPECT_TRUE(monitor.DispatchEvent(Ev(kDigitizerPress, 4, 5, 5)));
    // A press repeats by its word, not its place: 4 at (9, 9) is refused after 4 at (5, 5). A
    // move, two lines up, repeats by its place.
    EXPECT_FALSE(monitor.DispatchEvent(Ev(kDigitizerPress, 4, 9, 9)));
    EXPECT_TRUE(monitor.DispatchEvent(Ev(kDigitizerDoubleClick, 0, 9, 9)));
    EXPECT_FALSE(monitor.DispatchEvent(Ev(kDigitizerPress, 0, 9, 9)));
    // a change of the active view empties the queue first
    host.view = reinterpret_cast<HWND>(0x20);
    EXPECT_TRUE(monitor.DispatchEvent(Ev(kDigitizerMove, 0, 1, 1)));
    // The earlier entries belonged to the old view, so just the new move is left.
    EXPECT_EQ(monitor.QueueCopy().size(), 1u);
    // a release whose press is older than another release is queued, not sent
    monitor.ClearQueue();
    host.sent.clear();
    monitor.DispatchEvent(Ev(kDigitizerPress, 2, 1, 1));
    monitor.DispatchEvent(Ev(kDigitizerRelease, 2, 1, 1));
    monitor.DispatchEvent(Ev(kDigitizerMove, 0, 3, 3));
    // The newest release lies closer than the press of button 2, so that press is already used up.
    // False here means not sent: the event is still at the back of the queue, and the host stays
    // at three messages.
    EXPECT_FALSE(monitor.DispatchEvent(Ev(kDigitizerRelease, 2, 4, 4)));
    EXPECT_EQ(monitor.QueueCopy().back().code, kDigitizerRelease);
    EXPECT_EQ(host.sent.size(), 3u);
    // without a window nothing is queued
    host.window = false;
    EXPECT_FALSE(monitor.DispatchEvent(Ev(kDigitizerMove, 0, 7, 7)));
}

TEST_F(MonitorTest, NotesAndTheOptionsPageFlag) {
    for (uint32_t word : {1u, 2u, 16u, 0u}) {
        // Each press starts with an empty queue, so the one before cannot influence it.
        monitor.ClearQueue();
        monitor.DispatchEvent(Ev(kDigitizerPress, word, 1, 1));
    }
    monitor.DispatchEvent(Ev(kDigitizerDoubleClick, 0, 1, 1));
    monitor.DispatchEvent(Ev(kDigitizerMove, 0, 2, 2));
    // Six events give five notes, as the move is silent. The press with word 0 is the long one, 40
    // instead of 4.
    const std::vector<std::string> want = {"H2/4", "H1/4", "M5/4", "H6/40", "H7/4"};
    std::vector<std::string> got;
    for (const Note& n : notes) got.push_back(std::string{n.octave, n.digit} + "/" + std::to_string(n.length));
    EXPECT_EQ(got, want);

    monitor.ClearQueue();
    host.sent.clear();
    EXPECT_EQ(monitor.FirstButtonWord(), 0u);
    monitor.SetOptionsPageActive(true);
    monitor.DispatchEvent(Ev(kDigitizerMove, 0, 1, 1));
    monitor.DispatchEvent(Ev(kDigitizerPress, 3, 1, 1));
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0].word, 0u);
    // While the options page is active, a press goes out with the top bit set: 3 becomes
    // 0x80000003. The move keeps its 0, and the queue keeps the plain 3.
    EXPECT_EQ(host.sent[1].word, 0x80000003u);
    EXPECT_EQ(monitor.QueueCopy().back().word, 3u);
    EXPECT_EQ(monitor.FirstButtonWord(), 3u);
}

TEST_F(MonitorTest, LoopReleasesPressesAndRecognisesDoubleClicks) {
    auto sampler = std::make_unique<ScriptedSampler>();
    // The monitor takes ownership on the next line; this pointer lets the test go on changing what
    // is sampled.
    ScriptedSampler* s = sampler.get();
    monitor.UseSampler(std::move(sampler));
    s->at = {100, 200};
    monitor.RunGreeting();
    EXPECT_EQ(Codes(), (std::vector<UINT>{kDigitizerMove}));
    // a tablet button: a press with its number, released the next pass
    s->press = 3;
    monitor.RunPass();
    monitor.RunPass();
    monitor.RunPass();
    ASSERT_GE(host.sent.size(), 3u);
    EXPECT_EQ(host.sent[1].code, kDigitizerPress);
    EXPECT_EQ(host.sent[1].word, 3u);
    // The sampled point (100, 200) reaches the host as (110, 210), 10 more on each axis.
    EXPECT_EQ(host.sent[1].position, (210u << 16) | 110u);
    EXPECT_EQ(host.sent[2].code, kDigitizerRelease);
    EXPECT_EQ(host.sent[2].word, 3u);
    // The greeting's move, the press and the release: the third pass finds the same point and no
    // button, so it sends nothing.
    EXPECT_EQ(host.sent.size(), 3u);  // nothing moved since
    // press 0, release 0 at once, then at the same place: a double click,
    // and the pass after it queues a press without sending it
    monitor.ClearQueue();
    host.sent.clear();
    // Placed at (110, 210), where the sampled (100, 200) ends up, and stamped with the current
    // time, so the next pass sees the same place within the 500 ms double-click time.
    DigitizerEvent press = Ev(kDigitizerPress, 0, 110, 210);
    press.tick = clock.now;
    monitor.DispatchEvent(press);
    monitor.DispatchEvent(Ev(kDigitizerRelease, 0, 110, 210));
    monitor.RunPass();
    EXPECT_EQ(host.sent.back().code, kDigitizerDoubleClick);
    const size_t sentBefore = host.sent.size();
    monitor.RunPass();
    EXPECT_EQ(Codes().back(), kDigitizerPress);
    EXPECT_EQ(host.sent.size(), sentBefore);
}

TEST_F(MonitorTest, RealWorkerStartsOnceAndStopsDuringASend) {
    // Removes the fake clock for the real thread.
    monitor.clock = nullptr;
    monitor.makeSampler = [] { return std::make_unique<ScriptedSampler>(); };
    std::vector<CString> warnings;
    monitor.showWarning = [&](const CString& s) { warnings.push_back(s); };
    host.document = false;
    // Without an active document the start is refused and no thread is left running.
    EXPECT_FALSE(monitor.Start());
    EXPECT_FALSE(monitor.WorkerRunning());
    host.document = true;
    host.blockUntilStop = true;
    EXPECT_TRUE(monitor.Start());
    // A second start succeeds without doing harm to the running worker.
    EXPECT_TRUE(monitor.Start());
    EXPECT_TRUE(monitor.WorkerRunning());
    EXPECT_EQ(g_bDigitizerConnected, 1);
    while (!host.inSend.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The worker is inside a Send that ends only once a stop is requested. Stop must therefore
    // raise the request before it waits for the thread, or each would wait for the other for ever.
    EXPECT_TRUE(monitor.Stop());
    EXPECT_FALSE(monitor.WorkerRunning());
    EXPECT_TRUE(monitor.QueueCopy().empty());
    EXPECT_EQ(g_bDigitizerConnected, 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MonitorTest, SerialTabletOverAPseudoTerminal) {
    linktest::PtyPair pty;
    ASSERT_FALSE(pty.path.empty());
    const CSize counts = DigitizerTabletCounts(4, 1270, 1270);
    struct Case {
        int format;
        std::vector<BYTE> bytes;
    };
    // Five bytes: the button with the top bit set, then x and y as their low 7 bits followed by
    // the rest. Button 3 at (11430, 7620) gives 0x83, 38, 89, 68, 59, as 89 * 128 + 38 = 11430.
    auto binary = [](int b, int x, int y) {
        return std::vector<BYTE>{static_cast<BYTE>(0x80 | b), static_cast<BYTE>(x & 0x7F), static_cast<BYTE>(x >> 7),
                                 static_cast<BYTE>(y & 0x7F), static_cast<BYTE>(y >> 7)};
    };
    // A report without a button, a line that is no report, then the same point with button 3: the
    // sampler has to skip the middle line and find the next one.
    const std::string ascii = "11430,7620,0\r\n#garbage\r\n11430,7620,3\r\n";
    std::vector<BYTE> bin = binary(0, 11430, 7620);
    // Two stray bytes without the top bit that starts a report, the binary counterpart of the
    // garbage line.
    bin.push_back(0x13);
    bin.push_back(0x55);
    for (BYTE b : binary(3, 11430, 7620)) bin.push_back(b);
    const Case cases[] = {{kDigitizerFormatAscii, std::vector<BYTE>(ascii.begin(), ascii.end())},
                          {kDigitizerFormatBinary, bin}};
    for (const Case& c : cases) {
        CString failure;
        auto own = std::make_unique<CSerialDigitizerSampler>(pty.path.c_str(), SerialSettings{}, c.format, counts,
                                                              1280, 1024, 0);
        ASSERT_TRUE(own->Open(failure));
        monitor.UseSampler(std::move(own));
        monitor.ClearQueue();
        host.sent.clear();
        // Runs before the bytes are written, so the first message is the greeting's and the press
        // comes second.
        monitor.RunGreeting();
        pty.WriteMaster(c.bytes);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // lets the bytes cross the pty
        monitor.RunPass();
        monitor.RunPass();
        ASSERT_EQ(host.sent.size(), 3u) << c.format;
        EXPECT_EQ(host.sent[1].code, kDigitizerPress);
        EXPECT_EQ(host.sent[1].word, 3u);
        // The middle of the 1280 x 1024 screen, (640, 512), plus the same 10 on each axis as in
        // the loop test.
        EXPECT_EQ(host.sent[1].position, (522u << 16) | 650u);
        EXPECT_EQ(host.sent[2].code, kDigitizerRelease);
        // Gives up the sampler before the next round opens the same path again.
        monitor.UseSampler(nullptr);
    }
    // a missing device: the start fails with the port's path and stays stopped
    monitor.clock = nullptr;
    monitor.makeSampler = [] {
        return std::make_unique<CSerialDigitizerSampler>("/dev/no-such-tablet", SerialSettings{}, 0, CSize(1, 1),
                                                         1280, 1024, 0);
    };
    std::vector<CString> warnings;
    monitor.showWarning = [&](const CString& s) { warnings.push_back(s); };
    EXPECT_FALSE(monitor.Start());
    EXPECT_FALSE(monitor.WorkerRunning());
    ASSERT_EQ(warnings.size(), 1u);
    // The warning carries the device path on its own second line, so the user can tell which port
    // failed.
    EXPECT_EQ(std::string(warnings[0]), "初始化通讯端口失败!\n/dev/no-such-tablet");
}

}  // namespace test_file_shell_digitizermonitor_test
