// Stand-ins for the devices of the links: a virtual clock, a parallel port
// and a serial port that only record and answer, an 8250 UART fed from a
// script, and pseudo-terminal pairs that stand for real serial ports.
#pragma once
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "machine/devicelink.h"
#include "machine/papertapelink.h"

namespace linktest {

// Time moves only when a link waits: sleeps, short waits and polls.
class VirtualClock : public ILinkClock {
public:
    DWORD Tick() override { return static_cast<DWORD>(us / 1000); }
    void Sleep(DWORD ms) override {
        sleeps.push_back(static_cast<int>(ms));
        us += static_cast<long long>(ms) * 1000;
    }
    void WaitMicroseconds(int n) override { us += n; }
    void Poll() override { us += 1000; }
    long long us = 0;
    std::vector<int> sleeps;
};

// What the links see of the status lines and what they drive; every write
// is kept in order with the virtual time it happened at.
class FakeParallelPort : public IParallelPort {
public:
    struct Write {
        char line;  // 'D' data, 'C' control
        BYTE value;
    };
    explicit FakeParallelPort(VirtualClock& c) : clock(c) {}
    BYTE ReadStatus() override { return status ? status(*this) : 0; }
    void WriteData(BYTE value) override {
        writes.push_back({'D', value});
        if (onData) onData(*this);
    }
    void WriteControl(BYTE value) override { writes.push_back({'C', value}); }
    std::vector<BYTE> Lines(char line) const {
        std::vector<BYTE> out;
        for (const Write& w : writes)
            if (w.line == line) out.push_back(w.value);
        return out;
    }
    VirtualClock& clock;
    std::function<BYTE(FakeParallelPort&)> status;
    std::function<void(FakeParallelPort&)> onData;
    std::vector<Write> writes;
};

// Takes at most perWrite bytes a call; its modem lines change only when
// onLines changes them.
class FakeSerialPort : public ISerialPort {
public:
    bool Configure(const SerialSettings&) override { return true; }
    int Write(const BYTE* data, int count, int) override {
        const int n = std::min(count, perWrite);
        written.insert(written.end(), data, data + n);
        ++calls;
        return n;
    }
    int Read(BYTE*, int, int) override { return 0; }
    int Lines() override {
        if (onLines) onLines(*this);
        return lines;
    }
    void SetLines(bool, bool) override {}
    bool LineErrors(SerialLineErrors&) override { return false; }
    std::function<void(FakeSerialPort&)> onLines;
    int perWrite = 3;
    int lines = kSerialLineCts;
    int calls = 0;
    std::vector<BYTE> written;
};

// What a link opens: a handle on a stand-in the test keeps, so that the
// test still sees it after the link closed its port.
class SerialHandle : public ISerialPort {
public:
    explicit SerialHandle(ISerialPort& p) : port(p) {}
    bool Configure(const SerialSettings& s) override { return port.Configure(s); }
    int Write(const BYTE* data, int count, int ms) override { return port.Write(data, count, ms); }
    int Read(BYTE* data, int count, int ms) override { return port.Read(data, count, ms); }
    int Lines() override { return port.Lines(); }
    void SetLines(bool dtr, bool rts) override { port.SetLines(dtr, rts); }
    bool LineErrors(SerialLineErrors& e) override { return port.LineErrors(e); }
    ISerialPort& port;
};

class ParallelHandle : public IParallelPort {
public:
    explicit ParallelHandle(IParallelPort& p) : port(p) {}
    BYTE ReadStatus() override { return port.ReadStatus(); }
    void WriteData(BYTE v) override { port.WriteData(v); }
    void WriteControl(BYTE v) override { port.WriteControl(v); }
    IParallelPort& port;
};

// An 8250 whose receiver is fed from a list and whose transmitter takes
// bytes while txReady says so; the line status may carry errors.
class FakeUart : public IUart8250 {
public:
    BYTE In(int reg) override {
        if (reg == kUartLsr) {
            BYTE lsr = errorBits;
            if (!rx.empty() && (!rxOpen || rxOpen())) lsr |= kLsrDataReady;
            if (!txReady || txReady(tx.size())) lsr |= kLsrTransmitEmpty;
            return lsr;
        }
        if (reg == kUartData && !(lcr & kLcrDivisorLatch) && !rx.empty()) {
            const BYTE b = rx.front();
            rx.pop_front();
            return b;
        }
        return 0;
    }
    void Out(int reg, BYTE value) override {
        if (reg == kUartLcr) {
            lcr = value;
            lcrWrites.push_back(value);
        } else if (reg == kUartData) {
            if (lcr & kLcrDivisorLatch) dll = value;
            else tx.push_back(value);
        } else if (reg == kUartIer && (lcr & kLcrDivisorLatch)) {
            dlm = value;
        }
    }
    std::deque<BYTE> rx;
    std::vector<BYTE> tx;
    std::function<bool(size_t sent)> txReady;
    std::function<bool()> rxOpen;
    BYTE errorBits = 0;
    BYTE lcr = 0, dll = 0, dlm = 0;
    std::vector<BYTE> lcrWrites;
};

class UartHandle : public IUart8250 {
public:
    explicit UartHandle(IUart8250& u) : uart(u) {}
    BYTE In(int reg) override { return uart.In(reg); }
    void Out(int reg, BYTE value) override { uart.Out(reg, value); }
    IUart8250& uart;
};

// A pseudo-terminal pair: the slave's path stands for a serial port, the
// test reads and writes the master.
struct PtyPair {
    PtyPair() {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
        termios raw{};
        ::tcgetattr(master, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(master, TCSANOW, &raw);
    }
    ~PtyPair() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    // Reads what the master has, waiting up to waitMs for each chunk.
    std::vector<BYTE> ReadMaster(size_t wanted, int waitMs = 2000) {
        std::vector<BYTE> out;
        while (out.size() < wanted) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(master, &set);
            timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
            if (::select(master + 1, &set, nullptr, nullptr, &tv) <= 0) break;
            BYTE buf[512];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            out.insert(out.end(), buf, buf + n);
        }
        return out;
    }
    void WriteMaster(const std::vector<BYTE>& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::write(master, bytes.data() + at, bytes.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
    }
    termios SlaveSettings() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return t;
    }
    int master = -1;
    int slave = -1;
    std::string path;
};

// Every text a link put in its status line.
class RecordingReport : public ILinkReport {
public:
    void SetProgressRange(int, int) override {}
    void SetProgress(int pos) override { progress.push_back(pos); }
    void SetStatus(const CString& text) override { statuses.push_back(text.c_str()); }
    std::vector<int> progress;
    std::vector<std::string> statuses;
};

}  // namespace linktest
