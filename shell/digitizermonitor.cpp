/*
 * Polls a digitizing tablet on a worker thread and turns its samples into move, press, release and
 * double-click messages for the main window. Start opens the sampler on the worker and waits for
 * the outcome. Each pass then takes one sample, compares it with the newest queued event and hands
 * the resulting event to DispatchEvent, which filters, queues, sounds and sends it. The queue is
 * guarded by m_lock, while m_stop and m_wake end the worker's waits. A host and makeSampler must
 * be set before Start, as ToggleDigitizerMonitor does, and the sampler is freed only once the
 * worker has ended.
 */
#include "shell/digitizermonitor.h"

#include <chrono>

#include "foundation/helpers.h"
#include "foundation/records_header.h"
#include "foundation/units.h"
#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "machine/devicelink.h"
#include "machine/digitizerregistration.h"
#include "platform/base/serialport.h"
#include "document/drawingdoc.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

// The clock used when none is injected. It borrows the monitor's stop flag and wake condition so
// that its waits can be cut short.
class CDigitizerSystemClock : public IDigitizerClock {
public:
    explicit CDigitizerSystemClock(CDigitizerMonitor& m) : m_monitor(m) {}
    uint32_t Now() override {
        using namespace std::chrono;
        // The cut to 32 bits makes the count wrap after about 49.7 days. Subtracting two ticks as
        // unsigned values still gives the right interval across one wrap.
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    // True when the full time has passed, false when a stop was requested. With the stop flag
    // already set it returns at once, which is how the worker loop ends without sleeping out its
    // interval.
    bool Wait(int ms) override {
        std::unique_lock<std::mutex> lock(m_monitor.m_wakeLock);
        return !m_monitor.m_wake.wait_for(lock, std::chrono::milliseconds(ms),
                                          [this] { return m_monitor.m_stop.load(); });
    }
    uint32_t DoubleClickTime() override { return 500; }

private:
    CDigitizerMonitor& m_monitor;
};

namespace {

// The note of a press by its button word: octave and digit.
void DigitizerPressNote(uint32_t word, char& octave, char& digit, int& length) {
    // Indexed by word minus 1: word 1 gives H2, word 5 gives L1 and word 12 gives M1. A word
    // outside 1 to 16, including 0, gets the long H6 instead.
    static constexpr char kNotes[16][3] = {"H2", "H1", "H3", "H4", "L1", "L2", "L3", "L4",
                                           "L5", "L6", "L7", "M1", "M2", "M3", "M4", "M5"};
    length = 4;
    if (word >= 1 && word <= 16) {
        octave = kNotes[word - 1][0];
        digit = kNotes[word - 1][1];
    } else {
        octave = 'H';
        digit = '6';
        length = 40;
    }
}

}  // namespace

CDigitizerMonitor::CDigitizerMonitor() {
    playNote = [](char o, char n, int l) { PlayDigitizerTone(o, n, l); };
    SetTabletPreset(4);
}

// The worker uses this object's members, so it must have ended before they are destroyed.
CDigitizerMonitor::~CDigitizerMonitor() {
    if (m_worker) {
        m_stop.store(true);
        m_wake.notify_all();
        m_worker->wait();
    }
}

// An injected clock takes precedence; the system clock is created only on first use.
IDigitizerClock& CDigitizerMonitor::Clock() {
    if (clock) return *clock;
    if (!m_systemClock) m_systemClock = std::make_unique<CDigitizerSystemClock>(*this);
    return *m_systemClock;
}

void CDigitizerMonitor::Note(char octave, char note, int length) {
    if (playNote) playNote(octave, note, length);
}

void CDigitizerMonitor::SetTabletPreset(int preset) {
    m_preset = preset;
    PageSize page;
    PageSize::SetPreset(&page, preset, 0);
    m_tabletWidth = RoundToNearest(page.width);
    m_tabletHeight = RoundToNearest(page.height);
}

// Hands out a copy so that the caller can walk the events without holding the lock while the
// worker adds more.
std::deque<DigitizerEvent> CDigitizerMonitor::QueueCopy() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_queue;
}

void CDigitizerMonitor::ClearQueue() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_queue.clear();
}

// Searches from the oldest event on; 0 means that no queued event carries a button.
uint32_t CDigitizerMonitor::FirstButtonWord() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const DigitizerEvent& e : m_queue)
        if (e.word != 0) return e.word;
    return 0;
}

// Filters an event against the newest queued one, stores it, plays its note and sends it. FALSE
// means that nothing was sent, though the event may still have been queued, as with a release that
// has no press.
BOOL CDigitizerMonitor::DispatchEvent(DigitizerEvent e) {
    if (!m_host || !m_host->HasWindow()) return FALSE;
    // Asked before the lock is taken, because the host may have to wait for the user-interface
    // thread, which could itself be waiting for the queue.
    const HWND view = m_host->ActiveViewWindow();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Events of another view must not take part in the comparisons below, so a change of
        // active view starts the queue afresh. With no active view the queue is kept.
        if (!m_queue.empty() && view && view != m_queue.back().view) m_queue.clear();
        if (!m_queue.empty()) {
            const DigitizerEvent& n = m_queue.back();
            if (n.code == kDigitizerDoubleClick && e.code == kDigitizerPress) return FALSE;
            // A repeat at the same position is dropped whatever its kind. A repeated press or
            // release of the same word is dropped even at a new position, while a move to a new
            // position passes.
            if (e.code == n.code && e.word == n.word) {
                if (e.position == n.position) return FALSE;
                if (e.code == kDigitizerPress || e.code == kDigitizerRelease) return FALSE;
            }
        }
        // Keeps a long run of moves from pushing presses and releases out of the queue. With a
        // press, a release and five moves queued, a sixth move replaces the oldest of the five and
        // the size stays 7.
        if (e.code == kDigitizerMove && m_queue.size() > 5) {
            bool allMoves = true;
            for (size_t i = m_queue.size() - 5; i < m_queue.size(); ++i)
                allMoves = allMoves && m_queue[i].code == kDigitizerMove;
            if (allMoves) m_queue.erase(m_queue.end() - 5);
        }
        e.view = view;
        m_queue.push_back(e);
        while (m_queue.size() > static_cast<size_t>(kQueueLimit)) m_queue.pop_front();
        if (e.code == kDigitizerRelease) {
            // Sent only when its press is met before an older release.
            bool pressed = false;
            // Starts just before the release itself and skips other words. For a release of 3, the
            // newest earlier event of word 3 decides: a press lets it through, a release does not.
            for (size_t i = m_queue.size() - 1; i-- > 0;) {
                const DigitizerEvent& q = m_queue[i];
                if (q.word != e.word) continue;
                if (q.code == kDigitizerPress) pressed = true;
                if (q.code == kDigitizerPress || q.code == kDigitizerRelease) break;
            }
            // The release stays queued although it is not sent, so the next pass finds it as the
            // newest event and does not make another. This happens, for example, when a view
            // change cleared the press away.
            if (!pressed) return FALSE;
        }
    }
    // From here on the lock is released: the receiver of the message may call back into the queue
    // methods, and the mutex is not recursive.
    if (e.code == kDigitizerPress) {
        char octave, digit;
        int length;
        DigitizerPressNote(e.word, octave, digit, length);
        Note(octave, digit, length);
    } else if (e.code == kDigitizerDoubleClick) {
        Note('H', '7', 4);
    }
    uint32_t word = e.word;
    // While the options page flag is set, the top bit marks presses, releases and double clicks in
    // the sent word. The queued event keeps the plain word, so later comparisons are unaffected.
    if (m_optionsPage.load() && e.code != kDigitizerMove) word |= 0x80000000u;
    if (m_stop.load()) return FALSE;
    m_host->Send(e.code, static_cast<WPARAM>(word), static_cast<LPARAM>(e.position));
    return TRUE;
}

// Queues a first move, which gives RunPass an event to compare with, then plays two notes. A stop
// request shortens both waits.
void CDigitizerMonitor::RunGreeting() {
    int pressed = 0;
    const POINT p = m_sampler ? m_sampler->Sample(pressed) : POINT{0, 0};
    DigitizerEvent e;
    e.code = kDigitizerMove;
    e.x = p.x;
    e.y = p.y;
    e.position = (static_cast<uint32_t>(p.y & 0xFFFF) << 16) | static_cast<uint32_t>(p.x & 0xFFFF);
    e.tick = Clock().Now();
    DispatchEvent(e);
    Note('H', '1', 4);
    Clock().Wait(100);
    Note('H', '1', 4);
    Clock().Wait(500);
}

// Makes at most one event per pass, chosen from the sample and the newest queued event. Button 3
// gives a press with word 3 in one pass and a release with word 3 in the next, even if the button
// is still held, because the sampler reports a held button only once.
void CDigitizerMonitor::RunPass() {
    int pressed = 0;
    const POINT p = m_sampler ? m_sampler->Sample(pressed) : POINT{0, 0};
    DigitizerEvent e;
    e.x = (p.x + 10) & 0xFFFF;
    e.y = (p.y + 10) & 0xFFFF;
    // Packed like a mouse position, y in the high half and x in the low half. A sample at (100,
    // 200) becomes (110, 210), packed as 210 * 65536 + 110 = 13762670.
    e.position = (static_cast<uint32_t>(e.y) << 16) | static_cast<uint32_t>(e.x);
    e.tick = Clock().Now();
    if (pressed != 0) {
        // The tablet's own button: a press with its number.
        e.code = kDigitizerPress;
        e.word = static_cast<uint32_t>(pressed);
        DispatchEvent(e);
        return;
    }
    DigitizerEvent n;
    bool haveNewest = false, previousIsPlainPress = false;
    uint32_t previousTick = 0;
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        count = m_queue.size();
        if (count > 0) {
            n = m_queue.back();
            haveNewest = true;
        }
        if (count > 1) {
            const DigitizerEvent& b = m_queue[count - 2];
            previousIsPlainPress = b.code == kDigitizerPress && b.word == 0;
            previousTick = b.tick;
        }
        // The press after a double click is only queued, never sent; DispatchEvent would refuse
        // it. It takes the double click's place as newest event, so the following passes can
        // report moves again. Keeping the view prevents a needless clearing of the queue.
        if (haveNewest && n.code == kDigitizerDoubleClick) {
            e.code = kDigitizerPress;
            e.view = n.view;
            m_queue.push_back(e);
            while (m_queue.size() > static_cast<size_t>(kQueueLimit)) m_queue.pop_front();
            return;
        }
    }
    if (!haveNewest) {
        // An empty queue (the first move was dropped): start it again.
        e.code = kDigitizerMove;
        DispatchEvent(e);
        return;
    }
    if (n.word != 0 && n.code != kDigitizerRelease) {
        e.code = kDigitizerRelease;
        e.word = n.word;
        DispatchEvent(e);
        return;
    }
    if (n.word == 0 && n.code == kDigitizerRelease) {
        e.code = kDigitizerPress;
        if (count > 1 && std::abs(e.x - n.x) < 2 && std::abs(e.y - n.y) < 2 && previousIsPlainPress &&
            e.tick - previousTick < Clock().DoubleClickTime() && m_host && m_host->HasWindow() &&
            m_host->AskDoubleClick(static_cast<LPARAM>(e.position)))
            e.code = kDigitizerDoubleClick;
        DispatchEvent(e);
        return;
    }
    if (e.position != n.position) {
        e.code = kDigitizerMove;
        DispatchEvent(e);
    }
}

// Body of the worker thread. It reports the outcome of opening through the promise, where an empty
// text means success, so a failure without a text is given "?".
void CDigitizerMonitor::WorkerProc(std::promise<CString>* opened) {
    CString failure;
    if (!m_sampler || !m_sampler->Open(failure)) {
        if (failure.IsEmpty()) failure = "?";
        opened->set_value(failure);
        return;
    }
    // The promise lives on Start's stack and Start may return as soon as it has the value, so
    // opened must not be touched after this.
    opened->set_value(CString());
    RunGreeting();
    while (!m_stop.load()) {
        RunPass();
        if (!Clock().Wait(10)) break;
    }
    m_sampler->Close();
}

// Answers TRUE at once when a worker already exists, without reading the settings again. Otherwise
// it needs a window, an active view and a document.
BOOL CDigitizerMonitor::Start() {
    if (m_worker) {
        g_bDigitizerConnected = 1;
        return TRUE;
    }
    if (!m_host || !m_host->HasWindow() || !m_host->ActiveViewWindow() || !m_host->HasActiveDocument())
        return FALSE;
    SetTabletPreset(g_digitizerParams.nPageType);
    ClearQueue();
    // Must be cleared before the thread starts, since the flag is still set from the last Stop and
    // would end the new loop at once.
    m_stop.store(false);
    m_sampler = makeSampler ? makeSampler() : nullptr;
    std::promise<CString> opened;
    std::future<CString> result = opened.get_future();
    m_worker.reset(QThread::create([this, &opened] { WorkerProc(&opened); }));
    m_worker->start();
    if (!m_worker->isRunning() && !m_worker->isFinished()) {
        m_worker.reset();
        m_sampler.reset();
        g_bDigitizerConnected = 0;
        if (showWarning) showWarning(LoadResString(3681, 0));
        return FALSE;
    }
    // Blocks until the worker has opened the device or failed. The worker makes no host call
    // before it reports, so a user-interface thread waiting here is not needed by it.
    const CString failure = result.get();
    if (!failure.IsEmpty()) {
        // The worker returns right after reporting a failure, so this wait is short. It must come
        // before the reset, because a QThread may not be destroyed while running.
        m_worker->wait();
        m_worker.reset();
        m_sampler.reset();
        if (showWarning) showWarning(failure);
        return FALSE;
    }
    g_bDigitizerConnected = 1;
    return TRUE;
}

// Can be called without a worker; it then only clears the queue and the connected flag. The flag
// is set before the wake-up so that the woken wait sees it, and the queue is cleared last, when
// the worker can add nothing more.
BOOL CDigitizerMonitor::Stop() {
    if (m_worker) {
        m_stop.store(true);
        m_wake.notify_all();
        m_worker->wait();
        m_worker.reset();
        m_sampler.reset();
    }
    ClearQueue();
    g_bDigitizerConnected = 0;
    return TRUE;
}

// Does nothing and answers TRUE when no worker runs or the preset is unchanged.
BOOL CDigitizerMonitor::Restart(int preset) {
    if (!m_worker || preset == m_preset) return TRUE;
    if (!Stop()) return FALSE;
    SetTabletPreset(preset);
    return Start();
}

CSerialDigitizerSampler::CSerialDigitizerSampler(const CString& path, const SerialSettings& settings, int format,
                                                 CSize counts, int screenW, int screenH, int originLocation)
    : m_path(path), m_settings(std::make_unique<SerialSettings>(settings)), m_decoder(format), m_counts(counts),
      m_screenW(screenW), m_screenH(screenH), m_origin(originLocation) {}

CSerialDigitizerSampler::~CSerialDigitizerSampler() = default;

bool CSerialDigitizerSampler::Open(CString& failure) {
    m_port = std::make_unique<CSerialPort>();
    if (m_path.IsEmpty() || !m_port->Open(m_path, *m_settings)) {
        m_port.reset();
        failure = LoadResString(2394, 0) + "!\n" + m_path;
        return false;
    }
    m_decoder.Reset();
    m_button = 0;
    return true;
}

void CSerialDigitizerSampler::Close() { m_port.reset(); }

// Drains the port and answers the newest position, or the last known one when nothing arrived, so
// that a silent tablet looks like a pen at rest.
POINT CSerialDigitizerSampler::Sample(int& pressedButton) {
    pressedButton = 0;
    if (!m_port) return m_last;
    std::vector<DigitizerReport> reports;
    BYTE buf[512];
    // The limit of 16 reads of up to 512 bytes, 8192 in all, lets a pass end even if the device
    // sends without pause.
    for (int round = 0; round < 16; ++round) {
        const int n = m_port->Read(buf, static_cast<int>(sizeof buf), 0);
        if (n <= 0) break;
        m_decoder.Feed(buf, n, reports);
    }
    for (const DigitizerReport& r : reports) {
        // Only a change from no button to a button counts, and only the first in the batch.
        // Reports with buttons 0, 2, 2, 0, 3 answer 2. The state in m_button carries over, so a
        // button held across calls is not reported again.
        if (m_button == 0 && r.button != 0 && pressedButton == 0) pressedButton = r.button;
        m_button = r.button;
        m_last = DigitizerReportToScreen(r, m_counts, m_screenW, m_screenH, m_origin);
    }
    return m_last;
}

// Reads the tablet settings once, so a change to them takes effect when the next Start makes a new
// sampler. A parity above 4 becomes 0, stop bits other than 2 become 1, and a data format other
// than 1 means binary.
std::unique_ptr<IDigitizerSampler> MakeTabletSampler(CProfileAccess& profile, int screenW, int screenH) {
    const DigitizerSettings& d = g_digitizerParams;
    SerialSettings line;
    line.baud = d.nBaudrate;
    line.dataBits = d.m_nDataBit;
    line.parity = d.m_parity <= 4 ? d.m_parity : 0;
    line.stopBits = d.m_nStopBit == 2 ? 2 : 1;
    const CString path = PortDevicePath(profile, PortName("COM", d.m_iPort));
    return std::make_unique<CSerialDigitizerSampler>(
        path, line, d.iDataFormat == 1 ? kDigitizerFormatAscii : kDigitizerFormatBinary,
        DigitizerTabletCounts(d.nPageType, d.xResolution, d.yResolution), screenW, screenH, d.iOriginLocation);
}

CDigitizerMonitor& TheDigitizerMonitor() {
    static CDigitizerMonitor monitor;
    return monitor;
}

BOOL StartDigitizerMonitor() { return TheDigitizerMonitor().Start(); }
BOOL StopDigitizerMonitor() { return TheDigitizerMonitor().Stop(); }
BOOL RestartDigitizerMonitor(int preset) { return TheDigitizerMonitor().Restart(preset); }

// The main window as the monitor's host: every question and every message of
// the worker runs on the user-interface thread, the worker waiting for it
// unless a stop is requested meanwhile.
namespace {

// One call handed from the worker to the user-interface thread. The lock guards all the other
// fields; finished releases the worker, and abandoned tells the queued call not to run.
struct DigitizerUiCall {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    LRESULT result = 0;

    void Finish() {
        std::lock_guard<std::mutex> g(lock);
        finished = true;
        done.notify_all();
    }
};

// The call the user-interface thread is running for the worker, null when
// none; read and written on the user-interface thread only.
DigitizerUiCall* g_runningDigitizerCall = nullptr;

class CFrameDigitizerHost : public IDigitizerHost {
public:
    CFrameDigitizerHost(CMainFrame* frame, CDigitizerMonitor& monitor) : m_frame(frame), m_monitor(monitor) {}

    bool HasWindow() override {
        return RunOnUi([this]() -> LRESULT { return m_frame->GetSafeHwnd() != nullptr; }) != 0;
    }
    HWND ActiveViewWindow() override {
        return reinterpret_cast<HWND>(RunOnUi([this]() -> LRESULT {
            CDrawingView* v = m_frame->GetActiveDrawingView();
            return v ? reinterpret_cast<LRESULT>(v->GetSafeHwnd()) : 0;
        }));
    }
    bool HasActiveDocument() override {
        return RunOnUi([this]() -> LRESULT {
                   CDrawingView* v = m_frame->GetActiveDrawingView();
                   return v && v->GetDocument();
               }) != 0;
    }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override {
        return RunOnUi([=, this]() -> LRESULT { return m_frame->SendMessage(message, wParam, lParam); });
    }
    bool AskDoubleClick(LPARAM position) override {
        return RunOnUi([=, this]() -> LRESULT {
                   // Cleared first, so the answer is no unless handling the message sets the flag.
                   // The message's own result is not used.
                   m_frame->m_bDigitizerDoubleClick = 0;
                   m_frame->SendMessage(kDigitizerAskDoubleClick, 1, position);
                   return m_frame->m_bDigitizerDoubleClick;
               }) != 0;
    }

private:
    // Runs f on the user-interface thread and answers its result; 0 when the
    // program is ending or a stop is requested while the worker waits.
    LRESULT RunOnUi(std::function<LRESULT()> f) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return 0;  // the program is ending: no frame to ask
        // Start calls the host from the user-interface thread. Queueing the call there and waiting
        // for it would never end, so it runs directly.
        if (QThread::currentThread() == app->thread()) return f();
        // Shared by the worker and the queued function, since either may finish with it first:
        // after a stop the worker leaves while the function is still queued.
        auto call = std::make_shared<DigitizerUiCall>();
        QMetaObject::invokeMethod(
            app,
            [call, f] {
                {
                    std::lock_guard<std::mutex> g(call->lock);
                    // The worker has given up and the host may be gone by now, so f, which uses
                    // it, must not run.
                    if (call->abandoned) return;
                }
                // f can run a nested message loop in which another queued call arrives, once the
                // worker was released early. Saving and restoring the outer call keeps the pointer
                // right for each level.
                DigitizerUiCall* outer = g_runningDigitizerCall;
                g_runningDigitizerCall = call.get();
                const LRESULT r = f();
                g_runningDigitizerCall = outer;
                {
                    std::lock_guard<std::mutex> g(call->lock);
                    // If the worker was released early, its result stays 0 and the late one is
                    // discarded.
                    if (!call->finished) call->result = r;
                }
                call->Finish();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> g(call->lock);
        while (!call->finished) {
            if (m_monitor.StopRequested()) {
                // The user-interface thread waits for this worker: give up.
                call->abandoned = true;
                return 0;
            }
            // A stop request does not signal this condition, so the wait is kept to 5 ms and the
            // stop flag is then checked again.
            call->done.wait_for(g, std::chrono::milliseconds(5));
        }
        return call->result;
    }

public:
    CMainFrame* const m_frame;

private:
    CDigitizerMonitor& m_monitor;
};

std::unique_ptr<CFrameDigitizerHost> g_digitizerFrameHost;

}  // namespace

// Lets the worker go on, with result 0, while the user-interface thread is still inside its call.
// To be called on that thread; without a running call it does nothing.
void ReleaseDigitizerSender() {
    if (g_runningDigitizerCall) g_runningDigitizerCall->Finish();
}

void ForgetDigitizerFrame(CMainFrame* frame) {
    if (!g_digitizerFrameHost || g_digitizerFrameHost->m_frame != frame) return;
    CDigitizerMonitor& monitor = TheDigitizerMonitor();
    // The worker must end before its host is destroyed, and the monitor must drop its pointer
    // before the host goes. A frame other than the host's own is ignored above.
    monitor.Stop();
    if (monitor.Host() == g_digitizerFrameHost.get()) monitor.SetHost(nullptr);
    g_digitizerFrameHost.reset();
}

void ToggleDigitizerMonitor(CMainFrame* frame) {
    CDigitizerMonitor& monitor = TheDigitizerMonitor();
    if (monitor.WorkerRunning()) {
        monitor.Stop();
        return;
    }
    // No worker runs at this point, so the previous host can be replaced even though the monitor
    // points to it until the next line.
    g_digitizerFrameHost = std::make_unique<CFrameDigitizerHost>(frame, monitor);
    monitor.SetHost(g_digitizerFrameHost.get());
    // Runs on each Start. Without a profile it gives no sampler, which the worker reports as a
    // failure to open.
    monitor.makeSampler = [frame]() -> std::unique_ptr<IDigitizerSampler> {
        CProfileAccess* profile = frame->GetProfile();
        if (!profile) return nullptr;
        return MakeTabletSampler(*profile, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    };
    monitor.showWarning = [](const CString& text) { AfxMessageBox(text, MB_ICONWARNING); };
    monitor.Start();
}
