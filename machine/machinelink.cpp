/*
 * Sends a block of design data to a machine over a parallel or serial port, with settings kept in
 * the profile. Send validates the settings, opens the port, passes the data to SendParallelStream
 * or SendSerial and turns the result code into a message. Clock, port openers, progress report and
 * cancel flag come through m_seams. A port stays open after a send until ClosePort or the
 * destructor, unless waiting for the machine's request failed.
 */
#include "machine/machinelink.h"

#include <algorithm>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"

namespace {

constexpr char kMachineSection[] = "EMBMACHINE_PARA_DEFAULT";
constexpr DWORD kSendTimeout = 30000;
constexpr int kUnitBytes = 3;
// How long one write waits before the cancel flag is looked at again.
constexpr DWORD kWriteSlice = 200;
// Polling of the modem lines while the machine has not asked for data.
constexpr DWORD kLinePoll = 10;
constexpr UINT IDS_SENT = 2401;
constexpr UINT IDS_SEND_FAILED = 2402;

using H = ParallelHandshake;
// The parallel handshake of each machine make.
constexpr ParallelHandshake kMakes[4] = {
    {0x40, false, true,
     {{H::WaitUs, 5}, {H::DataByte, 0}, {H::WaitUs, 5}, {H::Control, 0x12}, {H::WaitUs, 50}, {H::Control, 0x13},
      {H::WaitUs, 100}, {H::End, 0}}},
    {0x80, false, true,
     {{H::WaitUs, 100}, {H::DataByte, 0}, {H::SleepMs, 1}, {H::Control, 0x13}, {H::SleepMs, 40},
      {H::Control, 0x12}, {H::SleepMs, 2}, {H::End, 0}}},
    {0x40, false, true,
     {{H::WaitUs, 100}, {H::DataByte, 0}, {H::WaitUs, 400}, {H::Control, 0x10}, {H::WaitUs, 1000},
      {H::Control, 0x11}, {H::WaitUs, 400}, {H::Data, 0xFF}, {H::WaitUs, 4000}}},
    {0x40, true, false,
     {{H::WaitUs, 100}, {H::DataByte, 0}, {H::SleepMs, 1}, {H::Control, 0x14}, {H::SleepMs, 2},
      {H::Control, 0x15}, {H::Data, 0x00}, {H::SleepMs, 2}, {H::End, 0}}},
};

// Parity codes by list position ("偶校验", "寄校验", "无", "标记", "空格")
// and flow codes by list position ("Xon / Xoff", "硬件", "无").
constexpr int kParityAt[] = {1, 2, 0, 3, 4};
constexpr int kFlowAt[] = {1, 2, 0};

}  // namespace

// A position outside the list gives code 0, and an unknown code gives position 2, whose code is 0:
// both directions fall back to the same entry.
int ParityCodeFromPosition(int position) { return position >= 0 && position < 5 ? kParityAt[position] : 0; }
int ParityPositionFromCode(int code) {
    for (int i = 0; i < 5; ++i)
        if (kParityAt[i] == code) return i;
    return 2;
}
int FlowCodeFromPosition(int position) { return position >= 0 && position < 3 ? kFlowAt[position] : 0; }
int FlowPositionFromCode(int code) {
    for (int i = 0; i < 3; ++i)
        if (kFlowAt[i] == code) return i;
    return 2;
}

CMachineLink::CMachineLink(CProfileAccess& profile) : m_profile(profile) {
    // Defaults come first so that the output settings read from the profile are not overwritten by
    // them.
    m_output.SetDefaults();
    LoadSettings();
}

CMachineLink::~CMachineLink() {
    m_data.clear();
    ClosePort();
}

void CMachineLink::LoadSettings() {
    ReadProfileItems(m_profile, Items());
    ValidateSettings();
}

// One list serves loading and saving, so a setting added here is both read and written. The
// entries point at members of this object; the timeout is not among them.
ProfileItems CMachineLink::Items() {
    const char* s = kMachineSection;
    return {{s, "m_nMachineType", &m_nMachineType}, {s, "m_iPort", &m_iPort},
            {s, "m_bAutoDown", &m_bAutoDown}, {s, "nType", &m_output.nType},
            {s, "nDataFormat", &m_output.nDataFormat}, {s, "m_BaudRate", &m_BaudRate},
            {s, "m_nDataBit", &m_nDataBit}, {s, "m_parity", &m_parity},
            {s, "m_nStopBit", &m_nStopBit}, {s, "m_fCtrl", &m_fCtrl}};
}

void CMachineLink::SaveSettings() { WriteProfileItems(m_profile, Items()); }

// Moves each value to the nearest allowed one instead of rejecting it: port 0 becomes 1, parity 9
// becomes 4. The result is always 1. The machine type must end within 0 to 3 because Send uses it
// as an index into kMakes.
int CMachineLink::ValidateSettings() {
    m_iPort = std::clamp(m_iPort, 1, 7);
    m_dwTimeout = std::clamp<DWORD>(m_dwTimeout, 1000, 300000);
    m_BaudRate = std::clamp(m_BaudRate, 110, 921600);
    m_nDataBit = std::clamp(m_nDataBit, 4, 8);
    m_parity = std::clamp(m_parity, 0, 4);
    m_nStopBit = std::clamp(m_nStopBit, 1, 3);
    m_fCtrl = std::clamp(m_fCtrl, 0, 2);
    m_nMachineType = std::clamp(m_nMachineType, 0, 3);
    return 1;
}

SerialSettings CMachineLink::LineSettings() const {
    return {m_BaudRate, m_nDataBit, m_parity, m_nStopBit, m_fCtrl};
}

// Opens the port if it is not open yet. A parallel port gets its control sequence on each call,
// even when already open; an open serial port is accepted at once, without a new wait for the
// machine. A missing opener counts as a port that cannot be opened.
int CMachineLink::OpenPort() {
    if (m_seams.report) {
        m_seams.report->SetProgress(0);
        m_seams.report->SetStatus(LoadResString(kIdsLinkInitPort, 0));
    }
    m_strMessage.Empty();
    ILinkClock& clock = m_seams.Clock();
    if (IsParallel(m_iPort)) {
        if (!m_parallel) {
            const CString path = PortDevicePath(m_profile, PortName("LPT", m_iPort));
            m_parallel = m_seams.openParallel ? m_seams.openParallel(path) : nullptr;
            if (!m_parallel) return kLinkPortFailed;
        }
        m_parallel->WriteControl(m_nMachineType == 0 ? 0x13 : 0x12);
        clock.Sleep(5);
        m_parallel->WriteControl(0x08);
        clock.Sleep(5);
        m_parallel->ReadStatus();
        if (m_nMachineType == 2 || m_nMachineType == 3) {
            m_parallel->WriteControl(m_nMachineType == 2 ? 0x11 : 0x14);
            clock.Sleep(100);
        }
        return kLinkDone;
    }
    if (m_serial) return kLinkDone;
    // Serial ports are numbered after the parallel ones: port 4 is COM1 and port 7 is COM4.
    const CString path = PortDevicePath(m_profile, PortName("COM", m_iPort - 3));
    m_serial = m_seams.openSerial ? m_seams.openSerial(path, LineSettings()) : nullptr;
    if (!m_serial) return kLinkPortFailed;
    if (!m_bAutoDown) return kLinkDone;
    const int result = WaitForRequest();
    // Closing here makes the next OpenPort open the port and wait again; a port left open would be
    // accepted at once.
    if (result != kLinkDone) ClosePort();
    return result;
}

// The machine asks for the data by changing CTS or DSR, when its operator
// starts the download there: the link waits for that however long it takes,
// until the user stops the wait.
int CMachineLink::WaitForRequest() {
    ILinkClock& clock = m_seams.Clock();
    // The state at the start is the reference, so a change of either line in either direction
    // counts as the request.
    const int lines = m_serial->Lines() & (kSerialLineCts | kSerialLineDsr);
    while ((m_serial->Lines() & (kSerialLineCts | kSerialLineDsr)) == lines) {
        if (m_seams.Cancelled()) return kLinkTimeOut;
        clock.Sleep(kLinePoll);
    }
    return kLinkDone;
}

void CMachineLink::ClosePort() {
    m_serial.reset();
    m_parallel.reset();
}

int CMachineLink::WriteParallelByte(BYTE byte, bool wait) {
    if (!m_parallel) return kLinkTimeOut;
    // Clamped here because this method can be called without ValidateSettings having run.
    return SendParallelByte(*m_parallel, kMakes[std::clamp(m_nMachineType, 0, 3)], byte, wait, m_dwTimeout, m_seams);
}

// Returns 1 only when the data was sent; m_nResult keeps the exact code and m_strMessage the text.
int CMachineLink::Send() {
    m_bBusy = 1;
    m_nResult = kLinkFailed;
    if (m_data.empty()) {
        m_nResult = kLinkNoData;
    } else {
        // Replaces any earlier timeout at each send.
        m_dwTimeout = kSendTimeout;
        if (m_seams.report) {
            m_seams.report->SetProgressRange(0, 100);
            m_seams.report->SetProgress(0);
        }
        ValidateSettings();
        m_nResult = OpenPort();
        if (m_nResult == kLinkDone) {
            if (IsParallel(m_iPort))
                m_nResult = SendParallelStream(*m_parallel, kMakes[m_nMachineType], m_data, m_dwTimeout, m_seams);
            else
                m_nResult = SendSerial();
        }
    }
    // Must run while m_bBusy is still set: the "sent" and "failed" texts are chosen only then.
    ComposeResultMessage();
    m_bBusy = 0;
    return m_nResult == kLinkDone ? 1 : 0;
}

// The data goes out in units of three bytes (a record); a unit that the
// port takes only in part is finished before the next one starts.
int CMachineLink::SendSerial() {
    if (!m_serial) return kLinkPortFailed;
    ILinkClock& clock = m_seams.Clock();
    const int n = static_cast<int>(m_data.size());
    int sent = 0;
    while (sent < n) {
        // The last unit may be shorter: 7 bytes go out as 3, 3 and 1.
        const int unit = std::min(kUnitBytes, n - sent);
        if (m_seams.report) m_seams.report->SetStatus(RecordCountText(sent + unit, n));
        const DWORD start = clock.Tick();
        int done = 0;
        while (done < unit) {
            // The time limit applies to each unit, not to the whole transfer. The unsigned
            // difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32.
            const DWORD elapsed = clock.Tick() - start;
            if (m_seams.Cancelled() || elapsed > m_dwTimeout) return kLinkFailed;
            // A write waits no longer than the time left: after 29,900 of 30,000 ms it gets 100 ms
            // instead of the 200 ms slice.
            const int wrote = m_serial->Write(m_data.data() + sent + done, unit - done,
                                              static_cast<int>(std::min(m_dwTimeout - elapsed, kWriteSlice)));
            if (wrote < 0) throw CLinkDeviceError();
            // Nothing was taken, so the clock gets a turn before the next try.
            if (wrote == 0) clock.Poll();
            done += wrote;
        }
        sent += unit;
        // Widened to 64 bits because sent * 100 would overflow an int from 21,474,837 bytes on.
        if (m_seams.report) m_seams.report->SetProgress(static_cast<int>(static_cast<long long>(sent) * 100 / n));
    }
    return kLinkDone;
}

// Timeout, no data and port failure have a text at any time; success and other failures have one
// only during a send.
void CMachineLink::ComposeResultMessage() {
    m_strMessage.Empty();
    UINT id = 0;
    switch (m_nResult) {
    case kLinkTimeOut: id = kIdsLinkTimeOut; break;
    case kLinkNoData: id = kIdsLinkNoData; break;
    case kLinkPortFailed: id = kIdsLinkPortFailed; break;
    case kLinkDone: id = m_bBusy ? IDS_SENT : 0; break;
    default: id = m_bBusy ? IDS_SEND_FAILED : 0; break;
    }
    if (id) m_strMessage = LoadResString(id, 0);
    m_strMessage += "!";
}
