// The disk-drive device link: a separate floppy device on a parallel port
// (LPT1 to LPT3) that writes the active design's machine data to a machine
// floppy. Settings live in the profile section "DISK_READER_PARA_DEFAULT".
#pragma once
#include <memory>
#include <vector>

#include "foundation/profileaccess.h"
#include "machine/devicelink.h"
#include "machine/outputparams.h"

class CDiskReaderLink {
public:
    explicit CDiskReaderLink(CProfileAccess& profile);
    CDiskReaderLink(const CDiskReaderLink&) = delete;
    CDiskReaderLink& operator=(const CDiskReaderLink&) = delete;

    void LoadSettings();
    void SaveSettings();
    // true when the result code is 0.
    bool Send();
    void SetupPort();
    // Opens the port and brings the device to its start; false when the
    // port cannot be opened.
    bool InitPort();
    int SendData();
    void BuildResultMessage();

    int m_nMachineType = 1;  // device type 0 to 3: the handshake
    int m_nOperation = 0;
    std::vector<BYTE> m_data;
    int m_iPort = 1;  // 1 to 3: LPT1 to LPT3
    DWORD m_dwTimeout = 60000;
    CString m_strMessage;
    int m_nResult = 0;
    OutputMachinePart m_output;
    LinkSeams m_seams;

private:
    // The stored settings, in the order of the profile section.
    ProfileItems Items();
    CProfileAccess& m_profile;
    std::unique_ptr<IParallelPort> m_port;
};
