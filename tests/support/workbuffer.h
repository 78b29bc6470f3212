// The work buffer of the main frame, lent for the length of a test.
#pragma once
#include <cstddef>
#include <vector>

#include "shell/mainframeshared.h"

class ScopedWorkBuffer {
public:
    explicit ScopedWorkBuffer(size_t bytes = size_t{1} << 22) : m_saved(g_mainWorkBuffer), m_bytes(bytes) {
        g_mainWorkBuffer.pData = m_bytes.data();
        g_mainWorkBuffer.nSize = m_bytes.size();
        g_mainWorkBuffer.bExists = 1;
    }
    ~ScopedWorkBuffer() { g_mainWorkBuffer = m_saved; }
    ScopedWorkBuffer(const ScopedWorkBuffer&) = delete;
    ScopedWorkBuffer& operator=(const ScopedWorkBuffer&) = delete;

private:
    MainFrameBuffer m_saved;
    std::vector<char> m_bytes;
};
