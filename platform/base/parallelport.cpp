/*
 * Drives a parallel port through the Linux ppdev device, which stays claimed from a successful
 * Open until Close. The register calls report failure by throwing CParallelPortError, while Open
 * and WriteBlock report it in their result. A negative m_fd means that no port is open.
 */
#include "platform/base/parallelport.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

CParallelPort::~CParallelPort() { Close(); }

bool CParallelPort::Open(const char* path) {
    Close();
    if (!path || !*path) return false;
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // The port must be claimed before ppdev allows register access; m_fd is set only after that,
    // so a failed Open leaves the object closed.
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

int CParallelPort::WriteBlock(const BYTE* data, int count, int timeoutMs) {
    if (m_fd < 0) return -1;
    if (count <= 0) return 0;
    int mode = IEEE1284_MODE_COMPAT;
    if (::ioctl(m_fd, PPSETMODE, &mode) != 0) return -1;
    const int ms = timeoutMs > 0 ? timeoutMs : 0;
    // 1500 ms becomes 1 s and 500000 µs.
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    if (::ioctl(m_fd, PPSETTIME, &limit) != 0) return -1;
    const ssize_t n = ::write(m_fd, data, static_cast<size_t>(count));
    // The count can be smaller than asked for; the rest is left to the caller.
    if (n >= 0) return static_cast<int>(n);
    // A printer that stayed busy for the whole time took nothing.
    return errno == EAGAIN || errno == EINTR || errno == ETIMEDOUT ? 0 : -1;
}
