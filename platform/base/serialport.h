// The program's serial ports: one interface that the device links talk to,
// and CSerialPort, which drives a real device file (/dev/ttyS0, a USB
// adapter or a pseudo-terminal) through Qt's serial port.
#pragma once
#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Line settings in the codes the links store.
struct SerialSettings {
    int baud = 9600;
    int dataBits = 8;  // 5 to 8; anything else fails the open
    int parity = 0;    // 0 none, 1 even, 2 odd, 3 mark, 4 space
    int stopBits = 1;  // 1 one; 2 (one and a half) and 3 go out as two
    int flow = 0;      // 0 none, 1 XON/XOFF, 2 RTS/CTS
};

// Modem lines reported by ISerialPort::Lines.
constexpr int kSerialLineCts = 0x1;
constexpr int kSerialLineDsr = 0x2;

// Counts of line errors since the port was opened.
struct SerialLineErrors {
    int overrun = 0, parity = 0, frame = 0, brk = 0;
};

class ISerialPort {
public:
    virtual ~ISerialPort() = default;
    // Applies line settings to the open port; false when the device refuses.
    virtual bool Configure(const SerialSettings& settings) = 0;
    // Sends bytes, waiting at most timeoutMs for them to leave. Returns how
    // many of them went out (0 on time-out); a caller sends the rest by
    // calling again with the bytes not yet out. -1: the device failed.
    virtual int Write(const BYTE* data, int count, int timeoutMs) = 0;
    // Reads up to count bytes that arrive within timeoutMs; -1: the device
    // failed.
    virtual int Read(BYTE* data, int count, int timeoutMs) = 0;
    // The CTS and DSR lines (kSerialLine*); 0 where the device has no modem
    // lines.
    virtual int Lines() = 0;
    // Raises or drops DTR and RTS where the device has them.
    virtual void SetLines(bool dtr, bool rts) = 0;
    // Line error counts; false where the device keeps none.
    virtual bool LineErrors(SerialLineErrors& errors) = 0;
};

// A serial device file opened for reading and writing, not shared. Used on
// one thread: the one that opened it.
class CSerialPort : public ISerialPort {
public:
    CSerialPort();
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens the device and applies the settings, DTR raised; false (and the
    // port closed) when the device is missing, busy, not ours to open or
    // refuses a setting.
    bool Open(const char* path, const SerialSettings& settings);
    void Close();
    bool IsOpen() const;

    bool Configure(const SerialSettings& settings) override;
    int Write(const BYTE* data, int count, int timeoutMs) override;
    int Read(BYTE* data, int count, int timeoutMs) override;
    int Lines() override;
    void SetLines(bool dtr, bool rts) override;
    bool LineErrors(SerialLineErrors& errors) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
