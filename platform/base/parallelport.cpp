#include "platform/base/parallelport.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

CParallelPort::~CParallelPort() { Close(); }

bool CParallelPort::Open(const char* path) {
    Close();
    if (!path || !*path) return false;
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    if (::ioctl(fd, PPCLAIM) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CParallelPort::Close() {
    if (m_fd < 0) return;
    ::ioctl(m_fd, PPRELEASE);
    ::close(m_fd);
    m_fd = -1;
}

BYTE CParallelPort::ReadStatus() {
    unsigned char status = 0;
    if (m_fd < 0 || ::ioctl(m_fd, PPRSTATUS, &status) != 0) throw CParallelPortError();
    return status;
}

void CParallelPort::WriteData(BYTE value) {
    unsigned char v = value;
    if (m_fd < 0 || ::ioctl(m_fd, PPWDATA, &v) != 0) throw CParallelPortError();
}

void CParallelPort::WriteControl(BYTE value) {
    // The interrupt enable is the kernel's; only the four signal lines go out.
    unsigned char v = value & 0x0F;
    if (m_fd < 0 || ::ioctl(m_fd, PPWCONTROL, &v) != 0) throw CParallelPortError();
}
