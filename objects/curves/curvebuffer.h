// The scratch memory of one curve computation: the caller's buffer, or the
// main frame's work buffer. A computation that starts while another one
// already holds the work buffer (a flattening nested in an offset
// computation) gets scratch of its own, so that it never overwrites what the
// outer one keeps there.
#pragma once
#include <memory>

class CurveWorkBuffer {
public:
    // Size of the scratch of a nested computation.
    static constexpr int kNestedSize = 4 * 1024 * 1024;

    explicit CurveWorkBuffer(void* buffer = nullptr, int size = 0);
    ~CurveWorkBuffer();
    CurveWorkBuffer(const CurveWorkBuffer&) = delete;
    CurveWorkBuffer& operator=(const CurveWorkBuffer&) = delete;

    bool Ok() const { return m_pData != nullptr && m_nSize > 0; }
    void* Data() const { return m_pData; }
    int Size() const { return m_nSize; }

private:
    void* m_pData = nullptr;
    int m_nSize = 0;
    bool m_bHoldsMain = false;
    std::unique_ptr<char[]> m_own;
};
