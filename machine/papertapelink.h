// The paper-tape punch and reader link: the active design's machine data
// punched on tape, or a tape read into a new design, through a serial port
// (COM1 to COM4) driven as an 8250 UART. Settings live in the profile
// section "PUNCH_READER_PARA_DEFAULT".
#pragma once
#include <memory>
#include <vector>

#include "foundation/profileaccess.h"
#include "machine/devicelink.h"
#include "machine/outputparams.h"

// The registers of an 8250 UART, by offset from its base.
enum Uart8250Register : int {
    kUartData = 0,      // transmit and receive; divisor low with the latch
    kUartIer = 1,       // interrupt enable; divisor high with the latch
    kUartIir = 2,
    kUartLcr = 3,
    kUartMcr = 4,
    kUartLsr = 5,
    kUartMsr = 6,
};
constexpr BYTE kLcrDivisorLatch = 0x80;
constexpr BYTE kLsrDataReady = 0x01;
constexpr BYTE kLsrErrors = 0x1E;  // overrun, parity, framing, break
constexpr BYTE kLsrTransmitEmpty = 0x20;
constexpr int kUartClock = 115200;  // baud = kUartClock / divisor

class IUart8250 {
public:
    virtual ~IUart8250() = default;
    virtual BYTE In(int reg) = 0;
    virtual void Out(int reg, BYTE value) = 0;
};

// An 8250 over a serial device: the divisor and the line control become
// the device's line settings, the modem control its DTR and RTS, the line
// errors the device's error counts.
class CSerialPortUart : public IUart8250 {
public:
    explicit CSerialPortUart(std::unique_ptr<ISerialPort> port);
    BYTE In(int reg) override;
    void Out(int reg, BYTE value) override;
    // The line settings that the registers ask for.
    SerialSettings Settings() const;

private:
    std::unique_ptr<ISerialPort> m_port;
    BYTE m_lcr = 0x03, m_dll = 12, m_dlm = 0, m_ier = 0, m_mcr = 0;
    bool m_bPending = false;
    BYTE m_thr = 0;
    std::vector<BYTE> m_rx;
    size_t m_rxAt = 0;
    SerialLineErrors m_errors;
    bool m_bErrorsKnown = false;
};

class CPaperTapeLink {
public:
    explicit CPaperTapeLink(CProfileAccess& profile);
    ~CPaperTapeLink();
    CPaperTapeLink(const CPaperTapeLink&) = delete;
    CPaperTapeLink& operator=(const CPaperTapeLink&) = delete;

    void LoadSettings();
    void SaveSettings();
    int ValidateSettings();
    // 1 when the UART is ready; 0 when the port cannot be opened.
    int OpenPort();
    static int GetBaudDivisor(int baud, BYTE* low, BYTE* high);
    // The line control value of the data bits, stop bits and parity.
    BYTE LineControl() const;
    int Punch();
    int Read();
    int WriteUartByte(BYTE byte, bool wait);
    int ReadUartByte(BYTE* byte, bool wait);
    int DecodableBytes(int format, int offset) const;
    void RealignRecords();
    void ComposeResultMessage();

    int m_nMachineType = 0;
    int m_nMode = 0;  // 1 punching, 2 reading
    std::vector<BYTE> m_data;
    int m_iPort = 1;  // COM1 to COM4
    int m_BaudRate = 9600;
    int m_nDataBit = 8;
    int m_parity = 1;  // -1 none, 0 odd, 1 even
    int m_nStopBit = 2;
    DWORD m_dwTimeout = 10000;
    CString m_strMessage;
    int m_nResult = 0;
    int m_nReadFormat = -1;
    OutputMachinePart m_output;
    int m_bBreakLink = 0;
    int m_bAutoRead = 1;
    // The last punch lost part of its trailer; its data went out whole.
    bool m_bTrailerCut = false;
    LinkSeams m_seams;
    // Opens the UART behind a device file; null when it cannot be opened.
    std::function<std::unique_ptr<IUart8250>(const CString& path)> m_openUart;

private:
    // The stored settings, in the order of the profile section.
    ProfileItems Items();
    // A punch or read begins: its mode and time-out, the progress at 0.
    void BeginRun(int mode, DWORD timeout);
    void Drain();
    void LinesOff();
    int PunchBytes();
    int ReadBytes();

    CProfileAccess& m_profile;
    std::unique_ptr<IUart8250> m_uart;
};
