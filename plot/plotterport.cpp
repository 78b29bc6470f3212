/*
 * Turns a plotter file into a series of device writes. SendPlotFile reads the whole file, drops
 * the carriage returns of line ends, opens the port, hands the text to SendPlotText and closes the
 * port again. SendPlotText needs an open device; it has the text cut into commands first, then
 * writes them in order and stops at the first that fails. The line settings are public fields, so
 * they are brought into range after loading and again before a file is sent. A replaceable opener
 * hides whether the port is serial or parallel.
 */
#include "plot/plotterport.h"

#include <algorithm>
#include <cctype>

#include "foundation/profileaccess.h"
#include "machine/devicelink.h"
#include "platform/base/file.h"
#include "platform/base/parallelport.h"

namespace {

constexpr char kSection[] = "COMMIUCATE_PORT_PARA_DEFAULT";
constexpr int kMinBaud = 110;
constexpr int kMaxBaud = 128000;
constexpr int kMinDataBits = 5;
constexpr int kMaxDataBits = 8;
// The line codes of SerialSettings.
constexpr int kSerialNoParity = 0;
constexpr int kSerialEven = 1;
constexpr int kSerialOdd = 2;
constexpr size_t kDialectChars = 3;
constexpr char kTextCommandOpen[] = "S(S10)";
constexpr char kTextCommandEnd = 0x04;

// Owns the port, so dropping the device in CPlotterPort::Close also destroys the port object.
class SerialPlotterDevice : public IPlotterDevice {
public:
    explicit SerialPlotterDevice(std::unique_ptr<ISerialPort> port) : m_port(std::move(port)) {}
    int Write(const BYTE* data, int count, int timeoutMs) override { return m_port->Write(data, count, timeoutMs); }

private:
    std::unique_ptr<ISerialPort> m_port;
};

class ParallelPlotterDevice : public IPlotterDevice {
public:
    explicit ParallelPlotterDevice(std::unique_ptr<CParallelPort> port) : m_port(std::move(port)) {}
    int Write(const BYTE* data, int count, int timeoutMs) override {
        return m_port->WriteBlock(data, count, timeoutMs);
    }

private:
    std::unique_ptr<CParallelPort> m_port;
};

// The cast is needed because isalpha is undefined for negative values, which a plain char above
// 127 can have.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Where the command starting at `at` ends (one past its last character)
// in the ";:" dialect; text commands after "U" are taken out into `out`.
size_t DmplCommandEnd(std::string_view t, size_t at) {
    const char first = t[at];
    // Gives a zero character past the end, so the look-ahead tests below need no length check of
    // their own.
    auto next = [&](size_t i) { return i + 1 < t.size() ? t[i + 1] : '\0'; };
    if (first == ',' || first == ' ') return at + 1;
    if (first == ';' && next(at) == ':') return at + 2;
    // The character after "EC" belongs to it, unless a line feed ends the
    // command first.
    if (first == 'E' && next(at) == 'C') return next(at + 1) == '\n' ? at + 2 : std::min(at + 3, t.size());
    if (first == 'A' || first == 'R' || first == 'H' || first == 'O') return at + 1;
    // Starting one past `at` makes each command at least one character long, which keeps the
    // caller's loop moving.
    size_t i = at + 1;
    if (first == 'L') {
        while (i < t.size() && t[i] != ',' && t[i] != '\n') ++i;
        // The comma belongs to the command, a line feed does not: "L5,U" ends after three
        // characters.
        return i < t.size() && t[i] == ',' ? i + 1 : i;
    }
    if (first == 'U' || first == 'D' || first == 'F') {
        while (i < t.size() && t[i] != '\n' && !IsLetter(t[i])) ++i;
        // Digits, commas and blanks stay with the command up to the next letter: "U10,20D30" gives
        // "U10,20" and then "D30".
        return i;
    }
    while (i < t.size() && t[i] != '\n' && t[i] != 'U' && t[i] != 'D') ++i;
    return i;
}

}  // namespace

bool IsDmplPlot(std::string_view text) {
    std::string lead;
    size_t nonBlank = 0;
    for (char c : text) {
        if (nonBlank == kDialectChars) break;
        if (c == '\n') continue;
        // Only leading blanks are skipped. A blank between the two marks is kept in `lead`, so ";
        // :" is not the dialect, while line feeds are ignored anywhere.
        if (c == ' ' && lead.empty()) continue;
        lead += c;
        if (c != ' ') ++nonBlank;
    }
    while (!lead.empty() && lead.back() == ' ') lead.pop_back();
    return lead.size() > 1 && lead[0] == ';' && lead[1] == ':';
}

std::vector<PlotCommand> SplitPlotCommands(std::string_view t) {
    std::vector<PlotCommand> commands;
    const bool dmpl = IsDmplPlot(t);
    std::string pending;
    // Empty commands are dropped, so blank lines cause no write. `consumed` is a position in the
    // whole text, not a count of bytes sent.
    auto flush = [&](size_t consumed) {
        if (!pending.empty()) commands.push_back({pending, consumed});
        pending.clear();
    };
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] == '\n') {
            // The line feed is stepped over before the flush and so counts as consumed: "PU;\nPD;"
            // gives "PU;" with 4 and "PD;" with 7.
            flush(++i);
            continue;
        }
        size_t end;
        if (!dmpl) {
            end = i;
            while (end < t.size() && t[end] != ';' && t[end] != '\n') ++end;
            if (end < t.size() && t[end] == ';') ++end;
        } else {
            end = DmplCommandEnd(t, i);
        }
        // A text command opened inside a pen-up command is not sent: its
        // "S" goes out as a blank and the pen-up command goes on after it.
        for (;;) {
            const size_t room = kPlotSendBuffer - pending.size();
            // A command longer than the buffer goes out in pieces: 25000 characters become writes
            // of 10240, 10240 and 4520.
            if (end - i > room) {
                pending.append(t.substr(i, room));
                i += room;
                flush(i);
                end = std::max(end, i);
                continue;
            }
            pending.append(t.substr(i, end - i));
            i = end;
            const bool penUp = dmpl && !pending.empty() && pending[0] == 'U';
            if (penUp && i < t.size() && t.substr(i).starts_with(kTextCommandOpen)) {
                const size_t close = t.find(kTextCommandEnd, i);
                // Without an end mark the rest of the text is taken as part of the text command
                // and dropped. With one, "U10,S(S10)AB", the mark and "20,5D7" go out as "U10,
                // 20,5" and then "D7".
                i = close == std::string_view::npos ? t.size() : close + 1;
                pending += ' ';
                if (pending.size() >= kPlotSendBuffer) flush(i);
                end = i;
                while (end < t.size() && t[end] != '\n' && !IsLetter(t[end])) ++end;
                continue;
            }
            break;
        }
        if (i < t.size() && t[i] == '\n') continue;  // the line feed ends it
        flush(i);
    }
    flush(t.size());
    return commands;
}

// ---------------------------------------------------------------- CPlotterPort

CPlotterPort::CPlotterPort(CProfileAccess& profile) : openDevice(OpenSystemPlotterDevice), m_profile(profile) {
    LoadSettings();
}

CPlotterPort::~CPlotterPort() { Close(); }

void CPlotterPort::LoadSettings() {
    m_iPort = m_profile.GetProfileIntText(kSection, "m_iPort", m_iPort);
    m_BaudRate = m_profile.GetProfileIntText(kSection, "m_BaudRate", m_BaudRate);
    // The narrow fields take the stored number first, so that a stored
    // value beyond their range is brought in, not cut.
    const int dataBits = m_profile.GetProfileIntText(kSection, "m_nDataBit", m_nDataBit);
    const int parity = m_profile.GetProfileIntText(kSection, "m_parity", m_parity);
    const int stopBits = m_profile.GetProfileIntText(kSection, "m_nStopBit", m_nStopBit);
    // A stored 256 becomes 8 data bits here; cast to a byte first it would be 0 and end up as 5.
    m_nDataBit = static_cast<BYTE>(std::clamp(dataBits, kMinDataBits, kMaxDataBits));
    m_parity = static_cast<signed char>(parity < 0 ? -1 : std::min(parity, 1));
    m_nStopBit = static_cast<BYTE>(std::clamp(stopBits, 1, 2));
    Validate();
}

// Writes the fields as they stand, without Validate; values out of range are brought in when they
// are loaded.
void CPlotterPort::SaveSettings() {
    m_profile.WriteProfileIntText(kSection, "m_iPort", m_iPort);
    m_profile.WriteProfileIntText(kSection, "m_BaudRate", m_BaudRate);
    m_profile.WriteProfileIntText(kSection, "m_nDataBit", m_nDataBit);
    m_profile.WriteProfileIntText(kSection, "m_parity", m_parity);
    m_profile.WriteProfileIntText(kSection, "m_nStopBit", m_nStopBit);
}

int CPlotterPort::Validate() {
    m_iPort = std::clamp(m_iPort, 0, kPorts - 1);
    m_BaudRate = std::clamp(m_BaudRate, kMinBaud, kMaxBaud);
    m_nDataBit = static_cast<BYTE>(std::clamp<int>(m_nDataBit, kMinDataBits, kMaxDataBits));
    if (m_parity < 0) m_parity = -1;
    else if (m_parity > 1) m_parity = 1;
    m_nStopBit = static_cast<BYTE>(std::clamp<int>(m_nStopBit, 1, 2));
    return 1;
}

CString CPlotterPort::PortName(int port) {
    if (port < 0 || port >= kPorts) return CString();
    // Index 3 asks for COM number 4 and index 4 for LPT number 1. The leading "::" picks the free
    // function, which the member of the same name hides.
    return port < kFirstParallel ? ::PortName("COM", port + 1) : ::PortName("LPT", port - kFirstParallel + 1);
}

PlotterDeviceRequest CPlotterPort::Request() const {
    PlotterDeviceRequest r;
    r.name = PortName(m_iPort);
    if (r.name.IsEmpty()) return r;
    r.path = PortDevicePath(m_profile, r.name);
    r.parallel = m_iPort >= kFirstParallel;
    r.serial.baud = m_BaudRate;
    r.serial.dataBits = m_nDataBit;
    // Two numberings meet here: the field has 0 for odd and 1 for even, the line code has 2 for
    // odd and 1 for even. Passing the field through unchanged would turn odd into none.
    r.serial.parity = m_parity < 0 ? kSerialNoParity : m_parity == 0 ? kSerialOdd : kSerialEven;
    r.serial.stopBits = m_nStopBit;
    r.serial.flow = 0;
    return r;
}

bool CPlotterPort::Open() {
    // The old device goes first, so that reopening the same port does not find it still held by
    // this object.
    Close();
    const PlotterDeviceRequest request = Request();
    // A parity or stop-bit count the line cannot take fails the open.
    if (request.name.IsEmpty() || m_parity < -1 || m_parity > 1 || m_nStopBit < 1 || m_nStopBit > 2) return false;
    // Calling an empty std::function would throw; without an opener the port just stays closed.
    if (openDevice) m_device = openDevice(request);
    return m_device != nullptr;
}

void CPlotterPort::Close() { m_device.reset(); }

PlotSendResult CPlotterPort::SendPlotFile(const char* path, IPlotProgress* progress) {
    if (progress) progress->SetProgress(0);
    CFile file;
    if (!path || !*path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return PlotSendResult::FileUnreadable;
    std::string text;
    // Covers both a failed allocation for the text and an exception from the file calls.
    try {
        const ULONGLONG length = file.GetLength();
        text.resize(static_cast<size_t>(length));
        if (length && file.Read(text.data(), static_cast<UINT>(length)) != length) return PlotSendResult::FileUnreadable;
    } catch (...) {
        return PlotSendResult::FileUnreadable;
    }
    file.Close();
    // Read as text: a carriage return before a line feed is dropped.
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    if (lines.empty()) return PlotSendResult::FileEmpty;
    // The fields may have been changed since loading, and Open refuses a bad parity or stop-bit
    // count instead of correcting it.
    Validate();
    if (!Open()) return PlotSendResult::PortFailed;
    const PlotSendResult result = SendPlotText(lines, progress);
    Close();
    return result;
}

PlotSendResult CPlotterPort::SendPlotText(std::string_view text, IPlotProgress* progress) {
    if (!m_device) return PlotSendResult::PortFailed;
    const std::vector<PlotCommand> commands = SplitPlotCommands(text);
    for (const PlotCommand& c : commands) {
        const BYTE* data = reinterpret_cast<const BYTE*>(c.text.data());
        const int count = static_cast<int>(c.text.size());
        int sent = 0;
        // The three attempts are shared by the whole command: a write that sends only part of it
        // uses one up, and the next continues after the bytes already sent.
        for (int attempt = 0; attempt < kPlotWriteAttempts && sent < count; ++attempt) {
            const int left = count - sent;
            // For 100 bytes left this waits at most 2020 ms, for a full buffer 204820 ms. The
            // limit shrinks with what is left.
            const int n = m_device->Write(data + sent, left, kPlotWriteMsPerByte * left + kPlotWriteMsPerByte);
            // A result of 0 or -1 moves nothing, and a count above what was asked for is cut so
            // that `sent` cannot pass `count`.
            if (n > 0) sent += std::min(n, left);
        }
        if (sent < count) return PlotSendResult::WriteFailed;
        // Progress follows the position in the text, so line feeds and dropped text commands count
        // too. The product is taken in 64 bits to keep large files from overflowing.
        if (progress && !text.empty())
            progress->SetProgress(static_cast<int>(static_cast<long long>(c.consumed) * 100 / text.size()));
    }
    if (progress) progress->SetProgress(100);
    return PlotSendResult::Sent;
}

std::unique_ptr<IPlotterDevice> OpenSystemPlotterDevice(const PlotterDeviceRequest& request) {
    if (request.path.IsEmpty()) return nullptr;
    if (request.parallel) {
        // A parallel port takes no line settings: it is claimed, written
        // and released.
        auto port = std::make_unique<CParallelPort>();
        // On failure the local pointer destroys the port; on success ownership moves into the
        // device.
        if (!port->Open(request.path)) return nullptr;
        return std::make_unique<ParallelPlotterDevice>(std::move(port));
    }
    std::unique_ptr<ISerialPort> port = OpenSystemSerialPort(request.path, request.serial);
    if (!port) return nullptr;
    return std::make_unique<SerialPlotterDevice>(std::move(port));
}
