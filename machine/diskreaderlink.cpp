/*
 * Sends the bytes in m_data to a device on a parallel port and turns the outcome into a result
 * code and a message. Send runs the whole job: it sets the timeout, clamps the settings, opens the
 * port and starts the device, streams the data, drops the port and builds the message. The machine
 * type picks both the closing control value of the start sequence and the handshake for the
 * stream.
 */
#include "machine/diskreaderlink.h"

#include <algorithm>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"

namespace {

constexpr char kDiskReaderSection[] = "DISK_READER_PARA_DEFAULT";
constexpr DWORD kSendTimeout = 30000;
constexpr DWORD kSettleMs = 100;
constexpr UINT IDS_SENT = 2397;
constexpr UINT IDS_SEND_FAILED = 2399;

using H = ParallelHandshake;
// Busy-low (device types 0 and 1), ack-low (2) and ack-high (3).
constexpr ParallelHandshake kBusyLow = {0x80, false, true,
                                        {{H::WaitUs, 100}, {H::DataByte, 0}, {H::SleepMs, 1}, {H::Control, 0x13},
                                         {H::SleepMs, 40}, {H::Control, 0x12}, {H::SleepMs, 2}, {H::End, 0}}};
constexpr ParallelHandshake kAckLow = {0x40, false, true,
                                       {{H::WaitUs, 100}, {H::DataByte, 0}, {H::SleepMs, 1}, {H::Control, 0x10},
                                        {H::SleepMs, 2}, {H::Control, 0x11}, {H::SleepMs, 2}, {H::End, 0}}};
constexpr ParallelHandshake kAckHigh = {0x40, true, false,
                                        {{H::WaitUs, 100}, {H::DataByte, 0}, {H::SleepMs, 1}, {H::Control, 0x14},
                                         {H::SleepMs, 2}, {H::Control, 0x15}, {H::Data, 0x00}, {H::SleepMs, 2},
                                         {H::End, 0}}};

// Types other than 2 and 3 get kBusyLow, even a stored value out of range, since SetupPort does
// not clamp m_nMachineType.
const ParallelHandshake& HandshakeOf(int type) { return type == 2 ? kAckLow : type == 3 ? kAckHigh : kBusyLow; }

}  // namespace

CDiskReaderLink::CDiskReaderLink(CProfileAccess& profile) : m_profile(profile) {
    // Defaults go in first because LoadSettings then overlays nType and nDataFormat; the other
    // order could overwrite the loaded values.
    m_output.SetDefaults();
    LoadSettings();
    SetupPort();
}

void CDiskReaderLink::LoadSettings() {
    ReadProfileItems(m_profile, Items());
}

// Loading and saving share this list, so an entry added here reaches both. It points into this
// object and must not outlive it.
ProfileItems CDiskReaderLink::Items() {
    const char* s = kDiskReaderSection;
    return {{s, "m_nMachineType", &m_nMachineType}, {s, "m_iPort", &m_iPort},
            {s, "nType", &m_output.nType}, {s, "nDataFormat", &m_output.nDataFormat}};
}

void CDiskReaderLink::SaveSettings() { WriteProfileItems(m_profile, Items()); }

void CDiskReaderLink::SetupPort() {
    // A stored port of 7 becomes 3 and 0 becomes 1, so InitPort only builds names from LPT1 to
    // LPT3.
    m_iPort = std::clamp(m_iPort, 1, 3);
    m_dwTimeout = std::clamp<DWORD>(m_dwTimeout, 1000, 300000);
}

bool CDiskReaderLink::InitPort() {
    if (m_seams.report) {
        m_seams.report->SetProgress(0);
        m_seams.report->SetStatus(LoadResString(kIdsLinkInitPort, 0));
    }
    m_strMessage.Empty();
    if (!m_port) {
        const CString path = PortDevicePath(m_profile, PortName("LPT", m_iPort));
        m_port = m_seams.openParallel ? m_seams.openParallel(path) : nullptr;
        if (!m_port) return false;
    }
    ILinkClock& clock = m_seams.Clock();
    m_port->WriteControl(0x12);
    clock.Sleep(kSettleMs);
    m_port->WriteControl(0x08);
    clock.Sleep(kSettleMs);
    m_port->ReadStatus();
    if (m_nMachineType == 2 || m_nMachineType == 3) {
        // For type 2 this is the control value the kAckLow steps end on.
        m_port->WriteControl(m_nMachineType == 2 ? 0x11 : 0x14);
        clock.Sleep(kSettleMs);
    }
    return true;
}

int CDiskReaderLink::SendData() {
    // Dereferences m_port, so InitPort must have returned true first.
    return SendParallelStream(*m_port, HandshakeOf(m_nMachineType), m_data, m_dwTimeout, m_seams);
}

bool CDiskReaderLink::Send() {
    m_nOperation = 1;
    m_nResult = kLinkFailed;
    if (m_data.empty()) {
        m_nResult = kLinkNoData;
    } else {
        m_dwTimeout = kSendTimeout;
        if (m_seams.report) m_seams.report->SetProgressRange(0, 100);
        SetupPort();
        m_nResult = InitPort() ? SendData() : kLinkPortFailed;
        // InitPort keeps a port that is already open, so without this reset a changed m_iPort
        // would have no effect on the next Send.
        m_port.reset();
    }
    BuildResultMessage();
    m_nOperation = 0;
    return m_nResult == kLinkDone;
}

void CDiskReaderLink::BuildResultMessage() {
    const UINT id = m_nResult == kLinkDone         ? IDS_SENT
                    : m_nResult == kLinkNoData     ? kIdsLinkNoData
                    : m_nResult == kLinkTimeOut    ? kIdsLinkTimeOut
                    : m_nResult == kLinkPortFailed ? kIdsLinkPortFailed
                                                   : IDS_SEND_FAILED;
    m_strMessage = LoadResString(id, 0) + "!";
}
