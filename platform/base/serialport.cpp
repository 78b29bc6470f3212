/*
 * Drives a device file through QSerialPort and turns its errors into the plain results of the
 * ISerialPort interface. Open closes any former port, opens the device and then runs Configure,
 * which needs an open port. Write and Read judge the device by the error stored in the port, so an
 * error left by an earlier step must be cleared before it can mislead them. Unsent bytes stay in
 * Qt's write queue between calls to Write, and Close discards them.
 */
#include "platform/base/serialport.h"

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QSerialPort>
#include <algorithm>

namespace {

// Tells a broken device from a harmless outcome. A time-out also sets the port's error but is not
// in this list, so Write and Read do not answer -1 for it.
bool IsDeviceFailure(QSerialPort::SerialPortError e) {
    return e == QSerialPort::ResourceError || e == QSerialPort::WriteError || e == QSerialPort::ReadError ||
           e == QSerialPort::NotOpenError;
}

// The slave side of a pseudo-terminal (majors 136 to 143) has no wire: the
// kernel keeps no character format (size, parity) for it.
bool IsPseudoTerminal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned major = ::major(st.st_rdev);
    return major >= 136 && major <= 143;
}

}  // namespace

struct CSerialPort::Impl {
    QSerialPort port;
};

CSerialPort::CSerialPort() : m_impl(std::make_unique<Impl>()) {}

CSerialPort::~CSerialPort() { Close(); }

bool CSerialPort::Open(const char* path, const SerialSettings& settings) {
    Close();
    if (!path || !*path) return false;
    QSerialPort& p = m_impl->port;
    p.setPortName(QString::fromUtf8(path));
    if (!p.open(QIODevice::ReadWrite)) return false;
    if (!Configure(settings)) {
        Close();
        return false;
    }
    return true;
}

void CSerialPort::Close() {
    QSerialPort& p = m_impl->port;
    if (!p.isOpen()) return;
    // Bytes a timed-out send left queued are not sent later; bytes already
    // handed to the device still go out (closing waits for them).
    if (p.bytesToWrite() > 0) p.clear(QSerialPort::Output);
    p.close();
}

bool CSerialPort::IsOpen() const { return m_impl->port.isOpen(); }

bool CSerialPort::Configure(const SerialSettings& s) {
    QSerialPort& p = m_impl->port;
    if (!p.isOpen() || s.dataBits < 5 || s.dataBits > 8 || s.baud <= 0) return false;
    static const QSerialPort::Parity kParity[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                  QSerialPort::OddParity, QSerialPort::MarkParity,
                                                  QSerialPort::SpaceParity};
    // The device files know one and two stop bits only: one and a half go
    // out as two.
    const QSerialPort::StopBits stop = s.stopBits <= 1 ? QSerialPort::OneStop : QSerialPort::TwoStop;
    const QSerialPort::FlowControl flow = s.flow == 1   ? QSerialPort::SoftwareControl
                                          : s.flow == 2 ? QSerialPort::HardwareControl
                                                        : QSerialPort::NoFlowControl;
    const bool line = p.setBaudRate(s.baud) && p.setStopBits(stop) && p.setFlowControl(flow);
    bool format = p.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    // setParity stands before the && so that it runs even when the data bits were refused.
    format = p.setParity(kParity[std::clamp(s.parity, 0, 4)]) && format;
    // Speed, stop bits and flow control must be accepted on every device; a refused character
    // format is let through on a pseudo-terminal.
    if (!line || (!format && !IsPseudoTerminal(static_cast<int>(p.handle())))) return false;
    // A device without modem lines (a pseudo-terminal) keeps working.
    p.setDataTerminalReady(true);
    // Under hardware flow control RTS belongs to the driver, and Qt refuses to set it by hand.
    if (flow != QSerialPort::HardwareControl) p.setRequestToSend(false);
    // The modem-line calls may have left an error that says nothing about sending or receiving.
    p.clearError();
    return true;
}

int CSerialPort::Write(const BYTE* data, int count, int timeoutMs) {
    QSerialPort& p = m_impl->port;
    if (!p.isOpen()) return -1;
    if (count <= 0) return 0;
    // Bytes still queued from a call that timed out are the start of what
    // the caller sends again: they are not queued twice.
    qint64 queued = p.bytesToWrite();
    if (queued == 0) {
        if (p.write(reinterpret_cast<const char*>(data), count) != count) return IsDeviceFailure(p.error()) ? -1 : 0;
        queued = count;
    } else {
        // With 4 bytes still queued and a count of 10, this call accounts for 4 at most; the other
        // 6 are not queued until a later call finds the queue empty.
        queued = std::min<qint64>(queued, count);
    }
    const qint64 before = p.bytesToWrite();
    // Qt takes a time of -1 as a wait without end, hence the lower limit of 0.
    if (before > 0) p.waitForBytesWritten(std::max(timeoutMs, 0));
    if (IsDeviceFailure(p.error())) {
        p.clearError();
        return -1;
    }
    p.clearError();
    const qint64 left = p.bytesToWrite();
    // 10 bytes queued and 4 left after the wait give 6. The caller then comes back with the last
    // 4, the very bytes still in the queue.
    return static_cast<int>(std::clamp<qint64>(queued - left, 0, count));
}

int CSerialPort::Read(BYTE* data, int count, int timeoutMs) {
    QSerialPort& p = m_impl->port;
    if (!p.isOpen()) return -1;
    if (count <= 0) return 0;
    // Bytes already buffered are returned at once, even if fewer than count; the wait is for an
    // empty buffer.
    if (p.bytesAvailable() == 0) p.waitForReadyRead(std::max(timeoutMs, 0));
    if (IsDeviceFailure(p.error())) {
        p.clearError();
        return -1;
    }
    p.clearError();
    const qint64 n = p.read(reinterpret_cast<char*>(data), count);
    return n < 0 ? -1 : static_cast<int>(n);
}

int CSerialPort::Lines() {
    QSerialPort& p = m_impl->port;
    if (!p.isOpen()) return 0;
    const QSerialPort::PinoutSignals s = p.pinoutSignals();
    p.clearError();
    return (s & QSerialPort::ClearToSendSignal ? kSerialLineCts : 0) |
           (s & QSerialPort::DataSetReadySignal ? kSerialLineDsr : 0);
}

void CSerialPort::SetLines(bool dtr, bool rts) {
    QSerialPort& p = m_impl->port;
    if (!p.isOpen()) return;
    p.setDataTerminalReady(dtr);
    if (p.flowControl() != QSerialPort::HardwareControl) p.setRequestToSend(rts);
    p.clearError();
}

bool CSerialPort::LineErrors(SerialLineErrors& errors) {
    QSerialPort& p = m_impl->port;
    if (!p.isOpen()) return false;
    serial_icounter_struct counts{};
    // A device without these counters refuses the request, and errors then keeps its former
    // content.
    if (::ioctl(static_cast<int>(p.handle()), TIOCGICOUNT, &counts) != 0) return false;
    // Adds the characters lost in the hardware to those lost because the kernel's buffer was full.
    errors.overrun = counts.overrun + counts.buf_overrun;
    errors.parity = counts.parity;
    errors.frame = counts.frame;
    errors.brk = counts.brk;
    return true;
}
