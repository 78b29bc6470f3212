/*
 * Sends the bytes of m_data to a tape punch, or fills m_data from a tape reader, one byte at a
 * time through UART registers that an adapter maps onto a serial port. Punch and Read take the
 * same course: BeginRun resets the result and sets the time-out, OpenPort programs the line, Drain
 * clears stray input before and after the transfer, and the UART is released before the message is
 * composed. The byte routines use m_uart without a check, so OpenPort must have succeeded first.
 * After a read, the bytes themselves help to settle the format and where the first record starts.
 */
#include "machine/papertapelink.h"

#include <algorithm>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "stitchobjects/tape/taperecords.h"

namespace {

constexpr char kPaperTapeSection[] = "PUNCH_READER_PARA_DEFAULT";
constexpr DWORD kPunchTimeout = 30000;
constexpr DWORD kReadTimeout = 10000;
// The limit is passed, not reached: a byte survives 100 bad polls and fails on the 101st.
constexpr int kMaxLineErrors = 100;
constexpr int kLeaderBytes = 100;
constexpr int kTrailerBytes = 100;
constexpr DWORD kDrainQuietMs = 100;
constexpr DWORD kSettleMs = 200;
constexpr BYTE kLinesOn = 0x03;  // DTR and RTS
constexpr int kFormatDst = 2200;
constexpr int kFormatDsb = 2201;
constexpr int kFormatDsz = 2202;
constexpr int kFormatTape2205 = 2205;
constexpr UINT IDS_PUNCHED = 2389;
constexpr UINT IDS_READ = 2390;
constexpr UINT IDS_PUNCH_FAILED = 2395;
constexpr UINT IDS_READ_FAILED = 2396;
constexpr UINT IDS_TRAILER_CUT = 2398;

bool IsTapeFormat(int f) { return f == kFormatDst || f == kFormatDsb || f == kFormatDsz || f == kFormatTape2205; }

}  // namespace

// ---------------------------------------------------------------- CSerialPortUart

CSerialPortUart::CSerialPortUart(std::unique_ptr<ISerialPort> port) : m_port(std::move(port)) {}

// Translates the register values back into line settings. The initial registers, line control 0x03
// and divisor 12, give 115200 / 12 = 9600 baud, 8 data bits and no parity. A divisor of 0 counts
// as 1, which avoids a division by zero.
SerialSettings CSerialPortUart::Settings() const {
    SerialSettings s;
    const int divisor = std::max(1, m_dll | (m_dlm << 8));
    s.baud = kUartClock / divisor;
    s.dataBits = (m_lcr & 0x03) + 5;
    s.stopBits = (m_lcr & 0x04) ? 3 : 1;
    s.parity = !(m_lcr & 0x08) ? 0 : (m_lcr & 0x10) ? 1 : 2;
    s.flow = 0;
    return s;
}

// Reading the line status does the real work here: it collects errors, retries an unsent byte and
// refills the receive buffer. The data register only hands out what such a poll has fetched, and
// gives 0 when the buffer is used up, so callers must see kLsrDataReady first.
BYTE CSerialPortUart::In(int reg) {
    const bool latch = (m_lcr & kLcrDivisorLatch) != 0;
    switch (reg) {
    case kUartData:
        if (latch) return m_dll;
        if (m_rxAt < m_rx.size()) return m_rx[m_rxAt++];
        return 0;
    case kUartIer: return latch ? m_dlm : m_ier;
    case kUartIir: return 0x01;  // no interrupt pending
    case kUartLcr: return m_lcr;
    case kUartMcr: return m_mcr;
    case kUartMsr: {
        const int lines = m_port->Lines();
        return static_cast<BYTE>((lines & kSerialLineCts ? 0x10 : 0) | (lines & kSerialLineDsr ? 0x20 : 0));
    }
    case kUartLsr: break;
    default: return 0xFF;
    }
    BYTE lsr = 0;
    SerialLineErrors now;
    if (m_port->LineErrors(now)) {
        // The device reports running totals, so an error shows as a rise since the last poll. The
        // first totals only set the baseline; otherwise errors from before this object's first
        // poll would be reported as new.
        if (m_bErrorsKnown) {
            if (now.overrun > m_errors.overrun) lsr |= 0x02;
            if (now.parity > m_errors.parity) lsr |= 0x04;
            if (now.frame > m_errors.frame) lsr |= 0x08;
            if (now.brk > m_errors.brk) lsr |= 0x10;
        }
        m_errors = now;
        m_bErrorsKnown = true;
    }
    // A byte that the port did not take in Out is offered again at each status poll. Until it is
    // taken, the transmitter is reported as busy, which keeps the caller from overwriting m_thr.
    if (m_bPending) {
        const int wrote = m_port->Write(&m_thr, 1, 1);
        if (wrote < 0) throw CLinkDeviceError();
        m_bPending = wrote == 0;
    }
    if (!m_bPending) lsr |= kLsrTransmitEmpty | 0x40;
    // The buffer is refilled only after its last byte has been handed out, since assign would
    // discard unread ones. Up to 256 bytes come in at once and are then served singly.
    if (m_rxAt >= m_rx.size()) {
        m_rx.assign(256, 0);
        m_rxAt = 0;
        const int got = m_port->Read(m_rx.data(), static_cast<int>(m_rx.size()), 1);
        if (got < 0) throw CLinkDeviceError();
        m_rx.resize(static_cast<size_t>(got));
    }
    if (m_rxAt < m_rx.size()) lsr |= kLsrDataReady;
    return lsr;
}

void CSerialPortUart::Out(int reg, BYTE value) {
    const bool latch = (m_lcr & kLcrDivisorLatch) != 0;
    switch (reg) {
    case kUartData:
        if (latch) {
            m_dll = value;
        } else {
            m_thr = value;
            const int wrote = m_port->Write(&m_thr, 1, 0);
            if (wrote < 0) throw CLinkDeviceError();
            m_bPending = wrote == 0;
        }
        break;
    case kUartIer:
        if (latch) m_dlm = value;
        else m_ier = value;
        break;
    case kUartLcr:
        m_lcr = value;
        // The device is configured only when the latch is closed. Both divisor bytes and the line
        // control then take effect together, and m_lcr must be stored first because Settings reads
        // it.
        if (!(value & kLcrDivisorLatch) && !m_port->Configure(Settings())) throw CLinkDeviceError();
        break;
    case kUartMcr:
        m_mcr = value;
        m_port->SetLines((value & 0x01) != 0, (value & 0x02) != 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- CPaperTapeLink

CPaperTapeLink::CPaperTapeLink(CProfileAccess& profile) : m_profile(profile) {
    m_output.SetDefaults();
    m_openUart = [this](const CString& path) -> std::unique_ptr<IUart8250> {
        SerialSettings s;
        s.baud = m_BaudRate;
        s.dataBits = m_nDataBit;
        auto port = m_seams.openSerial ? m_seams.openSerial(path, s) : nullptr;
        if (!port) return nullptr;
        return std::make_unique<CSerialPortUart>(std::move(port));
    };
    LoadSettings();
}

CPaperTapeLink::~CPaperTapeLink() { m_data.clear(); }

void CPaperTapeLink::LoadSettings() {
    ReadProfileItems(m_profile, Items());
    ValidateSettings();
}

// One table of pointers to the members serves both loading and saving, so a renamed key changes
// both at once.
ProfileItems CPaperTapeLink::Items() {
    const char* s = kPaperTapeSection;
    return {{s, "m_nMachineType", &m_nMachineType}, {s, "m_iPort", &m_iPort},
            {s, "m_BaudRate", &m_BaudRate}, {s, "m_nDataBit", &m_nDataBit},
            {s, "m_nStopBit", &m_nStopBit}, {s, "m_parity", &m_parity},
            {s, "m_bBreakLink", &m_bBreakLink}, {s, "m_bAutoRead", &m_bAutoRead},
            {s, "nType", &m_output.nType}, {s, "nDataFormat", &m_output.nDataFormat}};
}

void CPaperTapeLink::SaveSettings() { WriteProfileItems(m_profile, Items()); }

// Moves each value to the nearest end of its range, so a stored baud rate of 19200 becomes 9600. A
// rate inside the range stays even if it is not a standard one. The result is 1 in every case.
int CPaperTapeLink::ValidateSettings() {
    m_iPort = std::clamp(m_iPort, 1, 4);
    m_BaudRate = std::clamp(m_BaudRate, 110, 9600);
    m_nDataBit = std::clamp(m_nDataBit, 5, 8);
    m_parity = std::clamp(m_parity, -1, 1);
    m_nStopBit = std::clamp(m_nStopBit, 1, 2);
    m_dwTimeout = std::clamp<DWORD>(m_dwTimeout, 1000, 300000);
    return 1;
}

int CPaperTapeLink::GetBaudDivisor(int baud, BYTE* low, BYTE* high) {
    struct Rate {
        int baud, divisor;
    };
    static constexpr Rate kRates[] = {{110, 1047}, {300, 384}, {600, 192},  {1200, 96}, {1800, 64},
                                      {2400, 48},  {3600, 32}, {4800, 24}, {9600, 12}};
    // The division drops the remainder: 7200 baud gives 16. For 110 baud the divisor is 1047, or
    // 0x0417, so low is 0x17 and high is 0x04. A rate of 0 or less yields 0.
    int divisor = baud > 0 ? kUartClock / baud : 0;
    for (const Rate& r : kRates)
        if (r.baud == baud) divisor = r.divisor;
    if (low) *low = static_cast<BYTE>(divisor & 0xFF);
    if (high) *high = static_cast<BYTE>((divisor >> 8) & 0xFF);
    return divisor;
}

// Eight data bits, two stop bits and even parity give 0x03 | 0x04 | 0x18 = 0x1F. A parity of -1
// sets no parity bit.
BYTE CPaperTapeLink::LineControl() const {
    BYTE lcr = static_cast<BYTE>(std::clamp(m_nDataBit, 5, 8) - 5);
    if (m_nStopBit == 2) lcr |= 0x04;
    if (m_parity == 0) lcr |= 0x08;
    else if (m_parity == 1) lcr |= 0x18;
    return lcr;
}

int CPaperTapeLink::OpenPort() {
    if (m_seams.report) m_seams.report->SetProgress(0);
    m_strMessage.Empty();
    // A UART that is still open is used again and only programmed anew.
    if (!m_uart) {
        const CString path = PortDevicePath(m_profile, PortName("COM", m_iPort));
        m_uart = m_openUart ? m_openUart(path) : nullptr;
        if (!m_uart) return 0;
    }
    BYTE low = 0, high = 0;
    GetBaudDivisor(m_BaudRate, &low, &high);
    // With the latch set, the next two registers take the divisor. Writing the line control clears
    // the latch, and only after that does the write of 0 to kUartIer reach the interrupt register
    // instead of the divisor.
    m_uart->Out(kUartLcr, kLcrDivisorLatch);
    m_uart->Out(kUartIer, high);
    m_uart->Out(kUartData, low);
    m_uart->Out(kUartLcr, LineControl());
    m_uart->Out(kUartIer, 0);
    ILinkClock& clock = m_seams.Clock();
    clock.Sleep(kSettleMs);
    m_uart->Out(kUartMcr, 0);
    m_uart->In(kUartData);
    clock.Sleep(kSettleMs);
    return 1;
}

void CPaperTapeLink::LinesOff() {
    m_uart->Out(kUartMcr, 0);
    m_seams.Clock().Sleep(1);
}

int CPaperTapeLink::WriteUartByte(BYTE byte, bool wait) {
    ILinkClock& clock = m_seams.Clock();
    m_uart->Out(kUartMcr, kLinesOn);
    const DWORD start = clock.Tick();
    int errors = 0;
    for (;;) {
        // The unsigned difference stays right when the tick counter wraps round to 0.
        if (wait && clock.Tick() - start > m_dwTimeout) return kLinkTimeOut;
        const BYTE lsr = m_uart->In(kUartLsr);
        if (lsr & kLsrErrors) {
            if (++errors > kMaxLineErrors) return kLinkFailed;
        } else if (lsr & kLsrTransmitEmpty) {
            m_uart->Out(kUartData, byte);
            return kLinkDone;
        }
        clock.Poll();
    }
}

// Polls until a byte is ready, with DTR and RTS raised only for that time. With wait, the time-out
// limits the empty polls; without it, they share the error counter, so the 101st bad or empty poll
// ends the call. On failure the target byte is left alone.
int CPaperTapeLink::ReadUartByte(BYTE* byte, bool wait) {
    ILinkClock& clock = m_seams.Clock();
    const DWORD start = clock.Tick();
    m_uart->Out(kUartMcr, kLinesOn);
    int errors = 0;
    int code = kLinkDone;
    for (;;) {
        const BYTE lsr = m_uart->In(kUartLsr);
        if (lsr & kLsrErrors) {
            if (++errors > kMaxLineErrors) {
                code = kLinkFailed;
                break;
            }
        } else if (lsr & kLsrDataReady) {
            code = kLinkDone;
            break;
        } else if (wait ? clock.Tick() - start > m_dwTimeout : ++errors > kMaxLineErrors) {
            code = wait ? kLinkTimeOut : kLinkFailed;
            break;
        }
        clock.Poll();
    }
    m_uart->Out(kUartMcr, 0);
    if (code == kLinkDone && byte) *byte = m_uart->In(kUartData);
    clock.Sleep(1);
    return code;
}

// Discards input until the line has been quiet for more than 100 ms. Each byte that arrives starts
// that period again.
void CPaperTapeLink::Drain() {
    ILinkClock& clock = m_seams.Clock();
    m_uart->Out(kUartMcr, kLinesOn);
    DWORD start = clock.Tick();
    for (;;) {
        if (m_uart->In(kUartLsr) & kLsrDataReady) {
            m_uart->In(kUartData);
            start = clock.Tick();
        } else if (clock.Tick() - start > kDrainQuietMs) {
            break;
        } else {
            clock.Poll();
        }
    }
    m_uart->Out(kUartMcr, 0);
}

int CPaperTapeLink::PunchBytes() {
    for (int i = 0; i < kLeaderBytes; ++i)
        if (const int r = WriteUartByte(0, true)) return r;
    const int n = static_cast<int>(m_data.size());
    // Below 100 bytes the quotient is 0, and the modulo in the loop would divide by zero without
    // the lower bound of 1.
    const int step = std::max(n / 100, 1);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (i % step == 0 && m_seams.report) m_seams.report->SetProgress(++count);
        if (const int r = WriteUartByte(m_data[static_cast<size_t>(i)], true)) return r;
    }
    if (m_seams.report) m_seams.report->SetProgress(100);
    // Every data byte is on the tape: a trailer cut short loses nothing of
    // the design, so the punch still counts as done.
    for (int i = 0; i < kTrailerBytes; ++i) {
        if (WriteUartByte(0, true) != kLinkDone) {
            m_bTrailerCut = true;
            break;
        }
    }
    return kLinkDone;
}

void CPaperTapeLink::BeginRun(int mode, DWORD timeout) {
    m_nMode = mode;
    // The result starts as a failure and is replaced once the run has an outcome.
    m_nResult = kLinkFailed;
    m_strMessage.Empty();
    m_dwTimeout = timeout;
    if (m_seams.report) {
        m_seams.report->SetProgressRange(0, 100);
        m_seams.report->SetProgress(0);
    }
    ValidateSettings();
}

int CPaperTapeLink::Punch() {
    m_bTrailerCut = false;
    BeginRun(1, kPunchTimeout);
    if (m_data.empty()) {
        m_nResult = kLinkNoData;
    } else {
        if (!OpenPort()) {
            m_nResult = kLinkPortFailed;
        } else {
            Drain();
            m_nResult = PunchBytes();
            Drain();
        }
    }
    m_uart.reset();
    ComposeResultMessage();
    // The mode is cleared last, because the message text is chosen by it.
    m_nMode = 0;
    return m_nResult == kLinkDone ? 1 : 0;
}

int CPaperTapeLink::ReadBytes() {
    const bool recognise = m_bAutoRead && !m_bBreakLink;
    m_data.clear();
    m_nReadFormat = -1;
    for (;;) {
        BYTE b = 0;
        const int code = ReadUartByte(&b, true);
        // A time-out or line error after the first data byte ends the tape normally; before it,
        // the code is passed on as the result.
        if (code != kLinkDone) return m_data.empty() ? code : kLinkDone;
        if (m_data.empty()) {
            if (b == 0) continue;  // the tape's leader
            if (!recognise) {
                // Skipping the leader also swallows zeros that open the first record. Outside DSB,
                // the first nonzero byte is taken as the third of its record, so two zeros are put
                // back: a tape starting with 0x03 is kept as 00 00 03.
                if (m_output.nDataFormat != kFormatDsb) m_data.assign(2, 0);
                m_nReadFormat = m_output.nDataFormat;
            } else if ((b & 3) == 3) {
                m_data.assign(2, 0);
                m_nReadFormat = kFormatDst;
            } else {
                m_nReadFormat = kFormatDsb;
            }
        }
        m_data.push_back(b);
        const size_t n = m_data.size();
        // Only an all-zero record ends the tape, not any three zeros in a row. Zeros as bytes 5, 6
        // and 7 belong to two records and the read goes on.
        if (n % 3 == 0 && m_data[n - 1] == 0 && m_data[n - 2] == 0 && m_data[n - 3] == 0) return kLinkDone;
    }
}

int CPaperTapeLink::Read() {
    BeginRun(2, kReadTimeout);
    if (!OpenPort()) {
        m_nResult = kLinkPortFailed;
    } else {
        Drain();
        m_nResult = ReadBytes();
        const bool recognise = m_bAutoRead && !m_bBreakLink;
        if (recognise && m_nReadFormat == kFormatDsb && m_data.size() > 3) {
            // Recognition could not tell DSB from DSZ by the first byte, so the one that decodes
            // further wins. DSZ is tried from offset 1 because its first record would lack two
            // bytes, which are then put back. With 30 bytes each, DSB stays unless the configured
            // format is DSZ.
            const int a = DecodableBytes(kFormatDsb, 0);
            const int c = DecodableBytes(kFormatDsz, 1);
            if (c > a || (c == a && m_output.nDataFormat == kFormatDsz)) {
                m_nReadFormat = kFormatDsz;
                m_data.insert(m_data.begin(), 2, 0);
            }
        }
        Drain();
        RealignRecords();
    }
    m_uart.reset();
    ComposeResultMessage();
    m_nMode = 0;
    return m_nResult == kLinkDone ? 1 : 0;
}

// Returns how many bytes, not records, decode in one run from the offset. A format without a
// record reader counts everything after the offset; a tape format with fewer than 4 bytes gives 0.
int CPaperTapeLink::DecodableBytes(int format, int offset) const {
    const int length = static_cast<int>(m_data.size());
    if (!IsTapeFormat(format)) return std::max(length - std::max(offset, 0), 0);
    if (length < 4 || offset < 0 || offset >= length) return 0;
    const BYTE* data = m_data.data();
    int position = offset;
    DstSequinState dst;
    for (;;) {
        TapeRecord r;
        const int before = position;
        TapeReadResult got = kTapeRecordNone;
        if (format == kFormatDst) got = ReadDstRecord(data, length, offset, &position, r, dst);
        else if (format == kFormatDsb) got = ReadDsbRecord(data, length, &position, r);
        else got = ReadDszRecord(data, length, &position, r);  // 2202 and 2205 alike
        // A reader that does not move the position would keep this loop running forever, so that
        // ends it too.
        if (got != kTapeRecordRead || position <= before) break;
    }
    return position - offset;
}

// Finds the record boundary by decoding from offsets 0, 1 and 2 and drops the bytes in front of
// the best one. Lengths of 0, 30 and 12 drop one byte. On a tie the smaller offset wins, so bytes
// go only for a real gain.
void CPaperTapeLink::RealignRecords() {
    if (!m_bBreakLink || m_data.empty() || !IsTapeFormat(m_nReadFormat)) return;
    const int a = DecodableBytes(m_nReadFormat, 0);
    const int b = DecodableBytes(m_nReadFormat, 1);
    const int c = DecodableBytes(m_nReadFormat, 2);
    if (std::max(a, b) < c) m_data.erase(m_data.begin(), m_data.begin() + std::min<size_t>(2, m_data.size()));
    else if (a < b) m_data.erase(m_data.begin());
}

void CPaperTapeLink::ComposeResultMessage() {
    m_strMessage.Empty();
    UINT id = 0;
    switch (m_nResult) {
    case kLinkNoData: id = kIdsLinkNoData; break;
    case kLinkPortFailed: id = kIdsLinkPortFailed; break;
    case kLinkTimeOut: id = kIdsLinkTimeOut; break;
    case kLinkDone: id = m_nMode == 1 ? IDS_PUNCHED : m_nMode == 2 ? IDS_READ : 0; break;
    default: id = m_nMode == 1 ? IDS_PUNCH_FAILED : m_nMode == 2 ? IDS_READ_FAILED : 0; break;
    }
    // Without a mode, a plain success or failure has no text and the message stays empty.
    if (!id) return;
    m_strMessage = LoadResString(id, 0) + "!";
    if (m_nResult == kLinkDone && m_nMode == 1 && m_bTrailerCut) m_strMessage += "\n" + LoadResString(IDS_TRAILER_CUT, 0);
}
