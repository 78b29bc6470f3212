#include "foundation/recordio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

BYTE* RecordBlock::At(int offset, int width) const {
    // A layout that leaves its block is a programming error, never file data.
    if (offset < 0 || width < 0 || offset + width > m_size)
        AfxThrowArchiveException(CArchiveException::generic, nullptr, "record block layout");
    return m_data + offset;
}

void RecordBlock::Dword(int offset, DWORD& v) {
    BYTE* p = At(offset, 4);
    if (m_loading) {
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<DWORD>(p[i]) << (8 * i);
    } else {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
    }
}

void RecordBlock::Int(int offset, int& v) {
    DWORD u = static_cast<DWORD>(v);
    Dword(offset, u);
    if (m_loading) v = static_cast<int>(u);
}

void RecordBlock::Double(int offset, double& v) {
    BYTE* p = At(offset, 8);
    std::uint64_t u = 0;
    if (m_loading) {
        for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        double read = 0.0;
        std::memcpy(&read, &u, 8);
        if (std::isfinite(read)) v = read;
    } else {
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(u >> (8 * i));
    }
}

void RecordBlock::Byte(int offset, BYTE& v) {
    BYTE* p = At(offset, 1);
    if (m_loading)
        v = *p;
    else
        *p = v;
}

void RecordBlock::SignedByte(int offset, signed char& v) {
    BYTE b = static_cast<BYTE>(v);
    Byte(offset, b);
    if (m_loading) v = static_cast<signed char>(b);
}

void RecordBlock::Bytes(int offset, BYTE* p, int n) {
    BYTE* q = At(offset, n);
    if (m_loading)
        std::memcpy(p, q, static_cast<size_t>(n));
    else
        std::memcpy(q, p, static_cast<size_t>(n));
}

void RecordIO::Fail(int cause) const { AfxThrowArchiveException(cause, nullptr, m_record); }

int RecordIO::Version(int current, std::initializer_list<int> accepted) {
    if (m_ar.IsStoring()) {
        m_ar << current;
        return current;
    }
    int v = 0;
    m_ar >> v;
    if (std::find(accepted.begin(), accepted.end(), v) == accepted.end()) Fail(CArchiveException::badVersion);
    return v;
}

void RecordIO::Int(int& v) {
    if (m_ar.IsStoring())
        m_ar << v;
    else
        m_ar >> v;
}

void RecordIO::Dword(DWORD& v) {
    if (m_ar.IsStoring())
        m_ar << v;
    else
        m_ar >> v;
}

void RecordIO::Double(double& v) {
    if (m_ar.IsStoring()) {
        m_ar << v;
        return;
    }
    double read = 0.0;
    m_ar >> read;
    if (std::isfinite(read)) v = read;
}

void RecordIO::Byte(BYTE& v) {
    if (m_ar.IsStoring())
        m_ar << v;
    else
        m_ar >> v;
}

void RecordIO::String(CString& s) {
    if (m_ar.IsStoring())
        m_ar << s;
    else
        m_ar >> s;
}

void RecordIO::Begin(BYTE* buf, int size) {
    if (size < 0 || size > kMaxBlock) Fail(CArchiveException::generic);
    std::memset(buf, 0, static_cast<size_t>(size));
    if (m_ar.IsLoading() && m_ar.Read(buf, static_cast<UINT>(size)) != static_cast<UINT>(size))
        Fail(CArchiveException::endOfFile);
}

void RecordIO::End(BYTE* buf, int size) {
    if (m_ar.IsStoring()) m_ar.Write(buf, static_cast<UINT>(size));
}
