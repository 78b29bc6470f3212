/*
 * Supplies the standard clock and port openers behind LinkSeams, turns port names into device
 * files, and sends data over a parallel port. SendParallelStream puts a lead byte, the data and a
 * trailer through SendParallelByte, which waits for the status lines and then plays the step table
 * of the handshake. Time, cancelling and reporting in both go through the LinkSeams argument, so a
 * send can run without the real clock or a dialog.
 */
#include "machine/devicelink.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "platform/base/timing.h"

namespace {

constexpr char kPortSection[] = "PORT_DEVICES";
// The trailing zero bytes of a parallel send and their share of the time-out.
constexpr int kTrailerBytes = 10;
constexpr DWORD kTrailerTimeoutShare = 60;
constexpr int kRecordBytes = 3;
constexpr int kProgressSteps = 100;
// The pause between two polls of a device that is not ready.
constexpr auto kPollPause = std::chrono::microseconds(50);

}  // namespace

DWORD CSystemLinkClock::Tick() { return GetTickCount(); }
void CSystemLinkClock::Sleep(DWORD ms) { ::Sleep(ms); }
void CSystemLinkClock::WaitMicroseconds(int us) { DelayMicroseconds(us); }
void CSystemLinkClock::Poll() { std::this_thread::sleep_for(kPollPause); }

std::unique_ptr<ISerialPort> OpenSystemSerialPort(const CString& path, const SerialSettings& settings) {
    auto port = std::make_unique<CSerialPort>();
    if (!port->Open(path, settings)) return nullptr;
    return port;
}

std::unique_ptr<IParallelPort> OpenSystemParallelPort(const CString& path) {
    auto port = std::make_unique<CParallelPort>();
    if (!port->Open(path)) return nullptr;
    return port;
}

// The fallback clock is built on the first call that needs it and shared from then on; it has no
// state of its own.
ILinkClock& LinkSeams::Clock() const {
    static CSystemLinkClock system;
    return clock ? *clock : system;
}

CString PortName(const char* prefix, int number) {
    CString name;
    name.Format("%s%d", prefix, number);
    return name;
}

CString PortDevicePath(CProfileAccess& profile, const char* portName) {
    CString name(portName ? portName : "");
    name.MakeUpper();
    CString fallback;
    int n = 0;
    // Port numbers start at 1 and device files at 0: "LPT1" falls back to /dev/parport0, "com3" to
    // /dev/ttyS2. A name of neither form leaves the fallback empty.
    if (std::sscanf(name, "LPT%d", &n) == 1 && n >= 1) fallback.Format("/dev/parport%d", n - 1);
    else if (std::sscanf(name, "COM%d", &n) == 1 && n >= 1) fallback.Format("/dev/ttyS%d", n - 1);
    return profile.GetProfileText(kPortSection, name, fallback);
}

CString RecordCountText(int sent, int length) {
    CString text;
    text.Format("%d/%d", sent / kRecordBytes, length / kRecordBytes);
    return text;
}

int SendParallelByte(IParallelPort& port, const ParallelHandshake& h, BYTE byte, bool wait, DWORD timeoutMs,
                     const LinkSeams& seams) {
    ILinkClock& clock = seams.Clock();
    const DWORD start = clock.Tick();
    for (;;) {
        const bool set = (port.ReadStatus() & h.readyMask) != 0;
        if (set == h.readyWhenSet) break;
        if (!wait) return 1;
        // The unsigned difference stays right when the tick wraps past zero. The status is read
        // before this test, so even a time-out of 0 gets one look at the device.
        if (clock.Tick() - start > timeoutMs || seams.Cancelled()) return kLinkTimeOut;
        clock.Poll();
    }
    // Once the device is ready the steps run to the end without a look at the cancel flag. A table
    // that uses all nine steps needs no End.
    for (const ParallelHandshake::Step& s : h.steps) {
        switch (s.op) {
        case ParallelHandshake::End: return kLinkDone;
        case ParallelHandshake::WaitUs: clock.WaitMicroseconds(s.value); break;
        case ParallelHandshake::SleepMs: clock.Sleep(static_cast<DWORD>(s.value)); break;
        case ParallelHandshake::Control: port.WriteControl(static_cast<BYTE>(s.value)); break;
        case ParallelHandshake::Data: port.WriteData(static_cast<BYTE>(s.value)); break;
        case ParallelHandshake::DataByte: port.WriteData(h.invert ? static_cast<BYTE>(~byte) : byte); break;
        }
    }
    return kLinkDone;
}

int SendParallelStream(IParallelPort& port, const ParallelHandshake& h, const std::vector<BYTE>& data,
                       DWORD timeoutMs, const LinkSeams& seams) {
    if (seams.Cancelled()) return kLinkCancelled;
    int result = SendParallelByte(port, h, 0, true, timeoutMs, seams);
    if (result != kLinkDone) return result;
    const int n = static_cast<int>(data.size());
    // 2500 bytes give a step of 25. The lower bound of 1 keeps i % step from dividing by zero when
    // there are fewer than 100 bytes.
    const int step = std::max(n / kProgressSteps, 1);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (seams.report) seams.report->SetStatus(RecordCountText(i + 1, n));
        if (i % step == 0 && seams.report) seams.report->SetProgress(++count);
        if (seams.Cancelled()) return kLinkCancelled;
        result = SendParallelByte(port, h, data[static_cast<size_t>(i)], true, timeoutMs, seams);
        if (result != kLinkDone) return result;
    }
    if (seams.report) seams.report->SetProgress(kProgressSteps);
    // A time-out of 30000 ms leaves 500 ms for each trailing byte. The data is out by now, so a
    // failure here just ends the trailer.
    const DWORD trailerTimeout = timeoutMs / kTrailerTimeoutShare;
    for (int i = 0; i < kTrailerBytes && !seams.Cancelled(); ++i)
        if (SendParallelByte(port, h, 0, true, trailerTimeout, seams) != kLinkDone) break;
    return kLinkDone;
}
