// What the device links (embroidery machine, disk-drive device, paper-tape
// punch and reader) share: their clock, their cancel flag, where they report
// progress, the device files behind the port names and the parallel send
// with its handshakes.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/parallelport.h"
#include "platform/base/serialport.h"
#include "platform/base/wintypes.h"

// Messages every device link may show (string table ids).
constexpr UINT kIdsLinkTimeOut = 2391;     // "超时!"
constexpr UINT kIdsLinkNoData = 2392;      // "无数据!"
constexpr UINT kIdsLinkPortFailed = 2394;  // "初始化通讯端口失败!"
constexpr UINT kIdsLinkInitPort = 3442;

class CProfileAccess;

// Time as a link sees it: a millisecond tick, sleeps and short waits.
class ILinkClock {
public:
    virtual ~ILinkClock() = default;
    virtual DWORD Tick() = 0;
    virtual void Sleep(DWORD ms) = 0;
    virtual void WaitMicroseconds(int us) = 0;
    // The pause between two polls of a device that is not ready.
    virtual void Poll() = 0;
};

// The computer's clock.
class CSystemLinkClock : public ILinkClock {
public:
    DWORD Tick() override;
    void Sleep(DWORD ms) override;
    void WaitMicroseconds(int us) override;
    void Poll() override;
};

// The progress bar and status line of a link's dialog; a link may run on
// another thread than the one the dialog lives on.
class ILinkReport {
public:
    virtual ~ILinkReport() = default;
    virtual void SetProgressRange(int lower, int upper) = 0;
    virtual void SetProgress(int pos) = 0;
    virtual void SetStatus(const CString& text) = 0;
};

// The device failed while a link drove it (an I/O error, not a time-out).
class CLinkDeviceError {};

// The computer's devices behind the links.
std::unique_ptr<ISerialPort> OpenSystemSerialPort(const CString& path, const SerialSettings& settings);
std::unique_ptr<IParallelPort> OpenSystemParallelPort(const CString& path);

// What a link works through; every member may be replaced by a test.
struct LinkSeams {
    ILinkClock* clock = nullptr;  // none: the computer's clock
    const std::atomic<bool>* cancel = nullptr;
    ILinkReport* report = nullptr;  // progress bar, status text
    // Opening the devices behind the port names; null when the device is
    // missing or cannot be opened.
    std::function<std::unique_ptr<ISerialPort>(const CString& path, const SerialSettings&)> openSerial =
        OpenSystemSerialPort;
    std::function<std::unique_ptr<IParallelPort>(const CString& path)> openParallel = OpenSystemParallelPort;

    ILinkClock& Clock() const;
    bool Cancelled() const { return cancel && cancel->load(); }
};

// The device file of a port name ("LPT1" to "LPT3", "COM1" to "COM8"):
// profile section "PORT_DEVICES", defaults /dev/parport0-2, /dev/ttyS0-7.
CString PortDevicePath(CProfileAccess& profile, const char* portName);
CString PortName(const char* prefix, int number);

// Result codes of the links.
constexpr int kLinkDone = 0;
constexpr int kLinkFailed = 1;
constexpr int kLinkTimeOut = 2;
constexpr int kLinkCancelled = 3;
constexpr int kLinkNoData = 1000;
constexpr int kLinkPortFailed = 1002;

// One parallel handshake: when the device is ready, what is written and the
// strobes and waits that follow.
struct ParallelHandshake {
    enum Op : BYTE { End, WaitUs, SleepMs, Control, Data, DataByte };
    struct Step {
        Op op;
        int value;
    };
    BYTE readyMask;
    bool readyWhenSet;
    bool invert;
    Step steps[9];
};

// Sends one byte with a handshake: 0 sent, 1 not ready (only without
// waiting), 2 time-out or cancel while waiting.
int SendParallelByte(IParallelPort& port, const ParallelHandshake& h, BYTE byte, bool wait, DWORD timeoutMs,
                     const LinkSeams& seams);

// The parallel send of the links: a lead byte 0x00, the data with the
// status "%d/%d" of 3-byte records and the progress, then up to ten 0x00
// with a sixtieth of the time-out, which do not change the result.
int SendParallelStream(IParallelPort& port, const ParallelHandshake& h, const std::vector<BYTE>& data,
                       DWORD timeoutMs, const LinkSeams& seams);

// The status text "%d/%d" of (sent / 3) records out of (length / 3).
CString RecordCountText(int sent, int length);
