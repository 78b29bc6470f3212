// The program's parallel ports: one interface that the device links talk
// to, and CParallelPort, which drives /dev/parportN through the kernel's
// ppdev driver (no direct port access, no root: the user needs to be
// allowed to open the device, usually through the group lp).
#pragma once
#include "platform/base/wintypes.h"

class IParallelPort {
public:
    virtual ~IParallelPort() = default;
    // The status lines as the status register shows them (busy is bit 7).
    virtual BYTE ReadStatus() = 0;
    virtual void WriteData(BYTE value) = 0;
    // The control lines: the kernel drives bits 0 to 3; bit 4 (0x10) is the
    // interrupt enable and carries no signal.
    virtual void WriteControl(BYTE value) = 0;
};

class CParallelPort : public IParallelPort {
public:
    CParallelPort() = default;
    ~CParallelPort() override;
    CParallelPort(const CParallelPort&) = delete;
    CParallelPort& operator=(const CParallelPort&) = delete;

    // Opens and claims the port; false (closed) when the device is missing,
    // not ours to open or held by another program.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // A failing call on a claimed port throws CParallelPortError.
    BYTE ReadStatus() override;
    void WriteData(BYTE value) override;
    void WriteControl(BYTE value) override;

    // Writes bytes in the compatibility mode (the printer handshake the
    // kernel drives), waiting at most timeoutMs for them; the bytes that
    // went out, -1 when the device failed or the port is not open.
    int WriteBlock(const BYTE* data, int count, int timeoutMs);

private:
    int m_fd = -1;
};

// The device failed while it was being driven (unplugged, driver gone).
class CParallelPortError {};
