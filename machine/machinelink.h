// The embroidery-machine link: the active design's machine data sent to a
// machine on a parallel port (LPT1 to LPT3, one handshake per machine make)
// or a serial port (COM1 to COM4). Settings live in the profile section
// "EMBMACHINE_PARA_DEFAULT".
#pragma once
#include <memory>
#include <vector>

#include "foundation/profileaccess.h"
#include "machine/devicelink.h"
#include "machine/outputparams.h"

class CMachineLink {
public:
    explicit CMachineLink(CProfileAccess& profile);
    ~CMachineLink();
    CMachineLink(const CMachineLink&) = delete;
    CMachineLink& operator=(const CMachineLink&) = delete;

    void LoadSettings();
    void SaveSettings();
    int ValidateSettings();
    // kLinkDone, kLinkPortFailed, or kLinkTimeOut when the user stopped the
    // wait for the machine to ask for the data (automatic download).
    int OpenPort();
    void ClosePort();
    // 1 when the result is 0; sets the result and its message.
    int Send();
    int WriteParallelByte(BYTE byte, bool wait);
    void ComposeResultMessage();

    static bool IsParallel(int port) { return port >= 1 && port <= 3; }

    int m_nMachineType = 1;  // make 0 to 3: the parallel handshake
    int m_bBusy = 0;
    std::vector<BYTE> m_data;
    int m_iPort = 1;  // 1 to 3 LPT1 to LPT3, 4 to 7 COM1 to COM4
    int m_bAutoDown = 1;
    DWORD m_dwTimeout = 60000;
    int m_BaudRate = 9600;
    int m_nDataBit = 8;
    int m_parity = 0;   // 0 none, 1 even, 2 odd, 3 mark, 4 space
    int m_nStopBit = 1; // 1 one, 2 one and a half, 3 two
    int m_fCtrl = 2;    // 0 none, 1 XON/XOFF, 2 RTS/CTS
    OutputMachinePart m_output;
    CString m_strMessage;
    int m_nResult = 0;
    LinkSeams m_seams;

private:
    // The stored settings, in the order of the profile section.
    ProfileItems Items();
    SerialSettings LineSettings() const;
    int WaitForRequest();
    int SendSerial();

    CProfileAccess& m_profile;
    std::unique_ptr<ISerialPort> m_serial;
    std::unique_ptr<IParallelPort> m_parallel;
};

// The list positions of the dialog's parity, stop-bit and flow lists.
int ParityCodeFromPosition(int position);
int ParityPositionFromCode(int code);
int FlowCodeFromPosition(int position);
int FlowPositionFromCode(int code);
