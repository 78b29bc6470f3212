// The digitizer monitor: a worker thread that reads the tablet every 10 ms,
// makes input events, keeps the recent ones in a bounded queue, filters
// repeats, sounds a short note for presses and sends each accepted event to
// the main window as messages 0x402 to 0x405.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/win/winmsg.h"
#include "machine/digitizerreports.h"

class CSerialPort;
class QThread;
struct SerialSettings;
class CProfileAccess;

constexpr UINT kDigitizerColourMessage = 0x401;
constexpr UINT kDigitizerPress = 0x402;
constexpr UINT kDigitizerRelease = 0x403;
constexpr UINT kDigitizerDoubleClick = 0x404;
constexpr UINT kDigitizerMove = 0x405;
constexpr UINT kDigitizerAskDoubleClick = 0x407;

struct DigitizerEvent {
    HWND view = nullptr;
    UINT code = 0;
    uint32_t word = 0;
    uint32_t position = 0;  // x low 16 bits, y high 16 bits
    uint32_t tick = 0;
    int x = 0;
    int y = 0;
};

// The main window as the monitor sees it. Send runs on the user-interface
// thread and blocks the caller until it is handled.
class IDigitizerHost {
public:
    virtual ~IDigitizerHost() = default;
    virtual bool HasWindow() = 0;
    virtual HWND ActiveViewWindow() = 0;
    virtual bool HasActiveDocument() = 0;
    virtual LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Clears the frame's double-click permission, asks with 0x407 and
    // answers the permission afterwards.
    virtual bool AskDoubleClick(LPARAM position) = 0;
};

// Where positions and button presses come from.
class IDigitizerSampler {
public:
    virtual ~IDigitizerSampler() = default;
    // Opens the device on the worker thread; false with a message to show.
    virtual bool Open(CString& failure) = 0;
    virtual void Close() = 0;
    // The pointer position in screen pixels, and the button of a press that
    // began since the last call (0 for none).
    virtual POINT Sample(int& pressedButton) = 0;
};

class IDigitizerClock {
public:
    virtual ~IDigitizerClock() = default;
    virtual uint32_t Now() = 0;
    // Waits ms; false when woken by a stop request.
    virtual bool Wait(int ms) = 0;
    virtual uint32_t DoubleClickTime() = 0;
};

class CDigitizerMonitor {
public:
    static constexpr int kQueueLimit = 100;

    CDigitizerMonitor();
    ~CDigitizerMonitor();

    // The seams; a test replaces them before starting.
    std::function<std::unique_ptr<IDigitizerSampler>()> makeSampler;
    std::function<void(char octave, char note, int length)> playNote;
    IDigitizerClock* clock = nullptr;  // none: the system clock
    // Shows a failure (warning icon); none: nothing is shown.
    std::function<void(const CString&)> showWarning;

    void SetHost(IDigitizerHost* host) { m_host = host; }
    IDigitizerHost* Host() const { return m_host; }

    BOOL Start();
    BOOL Stop();
    BOOL Restart(int preset);
    bool WorkerRunning() const { return m_worker != nullptr; }
    // Set by Stop; a send the worker waits in gives up when it sees it.
    bool StopRequested() const { return m_stop.load(); }

    BOOL DispatchEvent(DigitizerEvent e);
    uint32_t FirstButtonWord();
    // One pass of the worker's loop; public so that a fake sampler and clock
    // can step it.
    void RunPass();
    // The loop's first steps: the first move and the two ready notes.
    void RunGreeting();

    void SetOptionsPageActive(bool on) { m_optionsPage.store(on); }
    bool OptionsPageActive() const { return m_optionsPage.load(); }

    int TabletPreset() const { return m_preset; }
    void SetTabletPreset(int preset);
    int TabletWidth() const { return m_tabletWidth; }
    int TabletHeight() const { return m_tabletHeight; }

    std::deque<DigitizerEvent> QueueCopy();
    void ClearQueue();
    // Gives the sampler a test uses without a thread.
    void UseSampler(std::unique_ptr<IDigitizerSampler> s) { m_sampler = std::move(s); }

private:
    IDigitizerClock& Clock();
    void Note(char octave, char note, int length);
    void WorkerProc(std::promise<CString>* opened);

    IDigitizerHost* m_host = nullptr;
    std::mutex m_lock;
    std::deque<DigitizerEvent> m_queue;
    std::atomic<bool> m_optionsPage{false};
    std::atomic<bool> m_stop{false};
    int m_preset = 4;
    int m_tabletWidth = 0, m_tabletHeight = 0;
    // A thread of the toolkit's own, so that the serial port it opens has
    // the event dispatcher it expects.
    std::unique_ptr<QThread> m_worker;
    std::unique_ptr<IDigitizerSampler> m_sampler;
    std::unique_ptr<IDigitizerClock> m_systemClock;
    std::condition_variable m_wake;
    std::mutex m_wakeLock;
    friend class CDigitizerSystemClock;
};

// A serial tablet on a device file: each sample reads what the port holds,
// decodes its complete reports and maps the newest to the screen.
class CSerialDigitizerSampler : public IDigitizerSampler {
public:
    CSerialDigitizerSampler(const CString& path, const SerialSettings& settings, int format, CSize counts,
                            int screenW, int screenH, int originLocation);
    ~CSerialDigitizerSampler() override;
    bool Open(CString& failure) override;
    void Close() override;
    POINT Sample(int& pressedButton) override;

private:
    CString m_path;
    std::unique_ptr<SerialSettings> m_settings;
    std::unique_ptr<CSerialPort> m_port;
    CDigitizerReportDecoder m_decoder;
    CSize m_counts;
    int m_screenW, m_screenH, m_origin;
    POINT m_last = {0, 0};
    int m_button = 0;
};

// The sampler of the tablet the settings describe: port "COM" + "m_iPort"
// of section "PORT_DEVICES", its line settings and data form.
std::unique_ptr<IDigitizerSampler> MakeTabletSampler(CProfileAccess& profile, int screenW, int screenH);

// The program's one monitor.
CDigitizerMonitor& TheDigitizerMonitor();

// The running flag of the menus: g_bDigitizerConnected.
BOOL StartDigitizerMonitor();
BOOL StopDigitizerMonitor();
BOOL RestartDigitizerMonitor(int preset);

class CMainFrame;
// The connect/disconnect-digitizer command of the main window: stops a
// running monitor, else starts it on the tablet of the settings.
void ToggleDigitizerMonitor(CMainFrame* frame);
// Lets the worker that waits for the message being handled go on (before a
// command that may open a modal window); it then reads 0 as the answer.
void ReleaseDigitizerSender();
// Stops the monitor whose events go to the frame, before the frame goes.
void ForgetDigitizerFrame(CMainFrame* frame);
