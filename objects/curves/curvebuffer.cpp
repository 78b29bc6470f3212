/*
 * A count of holders decides who gets the main work buffer: the first object raises it and lowers
 * it when destroyed, and an object built in between without a caller's buffer allocates its own
 * block.
 */
#include "objects/curves/curvebuffer.h"

#include <algorithm>
#include <climits>
#include <new>

#include "shell/mainframeshared.h"

namespace {
// Whether a computation holds the main work buffer now.
int g_nMainBufferHolders = 0;
}  // namespace

CurveWorkBuffer::CurveWorkBuffer(void* buffer, int size) {
    if (buffer && size > 0) {
        m_pData = buffer;
        m_nSize = size;
        return;
    }
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData || g_mainWorkBuffer.nSize == 0) return;
    if (g_nMainBufferHolders == 0) {
        m_pData = g_mainWorkBuffer.pData;
        m_nSize = static_cast<int>(std::min<std::size_t>(g_mainWorkBuffer.nSize, INT_MAX));
        m_bHoldsMain = true;
        ++g_nMainBufferHolders;
        return;
    }
    // The block is never larger than the main buffer; a failed allocation leaves Ok() false.
    const int n = static_cast<int>(std::min<std::size_t>(g_mainWorkBuffer.nSize, kNestedSize));
    m_own.reset(new (std::nothrow) char[static_cast<std::size_t>(n)]);
    if (!m_own) return;
    m_pData = m_own.get();
    m_nSize = n;
}

CurveWorkBuffer::~CurveWorkBuffer() {
    if (m_bHoldsMain) --g_nMainBufferHolders;
}
