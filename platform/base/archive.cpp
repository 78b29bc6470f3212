#include "platform/base/archive.h"

#include <algorithm>
#include <cstring>

#include "platform/base/gbk.h"

namespace {
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
constexpr UINT kMaxClassNameLength = 64;
// Objects nest (groups in groups); a crafted file must not exhaust the stack.
constexpr int kMaxObjectDepth = 1000;
}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0), m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0) {
    m_buf.resize(static_cast<size_t>(std::max(nBufSize, 128)));
    if (m_pFile) {
        m_strFileName = m_pFile->GetFilePath();
        if (m_bLoading) {
            ULONGLONG len = m_pFile->GetLength();
            ULONGLONG pos = m_pFile->GetPosition();
            m_nFileLeft = len > pos ? len - pos : 0;
        }
    }
    if (m_bLoading) m_loadMap.push_back({nullptr, nullptr, 0, Entry::dead});
}

CArchive::~CArchive() {
    if (m_pFile && !m_bLoading && !m_bNoFlushOnDelete) {
        try {
            WriteBuffer();
        } catch (...) {
        }
    }
}

void CArchive::Fail(int cause, const char* detail) const { throw CArchiveException(cause, m_strFileName, detail); }

void CArchive::CheckLoading() const {
    if (!m_pFile) Fail(CArchiveException::generic, "archive closed");
    if (!m_bLoading) Fail(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const {
    if (!m_pFile) Fail(CArchiveException::generic, "archive closed");
    if (m_bLoading) Fail(CArchiveException::readOnly);
}

UINT CArchive::GetObjectSchema() {
    UINT s = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return s;
}

void CArchive::WriteBuffer() {
    if (m_nCur == 0) return;
    size_t n = m_nCur;
    m_nCur = 0;
    m_pFile->Write(m_buf.data(), static_cast<UINT>(n));
}

void CArchive::Flush() {
    if (!m_pFile) return;
    if (!m_bLoading) {
        WriteBuffer();
        m_pFile->Flush();
    }
}

void CArchive::Close() {
    if (!m_pFile) return;
    if (!m_bLoading) WriteBuffer();
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_nCur = m_nEnd = 0;
    m_pFile = nullptr;
}

void CArchive::Write(const void* buf, UINT count) {
    CheckStoring();
    const BYTE* p = static_cast<const BYTE*>(buf);
    if (count <= m_buf.size() - m_nCur) {
        std::memcpy(m_buf.data() + m_nCur, p, count);
        m_nCur += count;
        return;
    }
    WriteBuffer();
    if (count >= m_buf.size()) {
        m_pFile->Write(p, count);
    } else {
        std::memcpy(m_buf.data(), p, count);
        m_nCur = count;
    }
}

ULONGLONG CArchive::GetBytesLeft() const {
    if (!m_bLoading || !m_pFile) return 0;
    return (m_nEnd - m_nCur) + m_nFileLeft;
}

void CArchive::FillBuffer() {
    // Move what is left to the front and fill up from the file.
    size_t left = m_nEnd - m_nCur;
    if (left && m_nCur) std::memmove(m_buf.data(), m_buf.data() + m_nCur, left);
    m_nCur = 0;
    m_nEnd = left;
    size_t want = std::min<ULONGLONG>(m_buf.size() - left, m_nFileLeft);
    if (want == 0) return;
    UINT got = m_pFile->Read(m_buf.data() + left, static_cast<UINT>(want));
    m_nEnd += got;
    // A file that shrank under us simply ends here.
    m_nFileLeft = got < want ? 0 : m_nFileLeft - got;
}

UINT CArchive::Read(void* buf, UINT count) {
    CheckLoading();
    BYTE* p = static_cast<BYTE*>(buf);
    UINT done = 0;
    while (done < count) {
        if (m_nCur == m_nEnd) {
            UINT rest = count - done;
            if (rest >= m_buf.size()) {
                UINT want = static_cast<UINT>(std::min<ULONGLONG>(rest, m_nFileLeft));
                if (want == 0) break;
                UINT got = m_pFile->Read(p + done, want);
                m_nFileLeft = got < want ? 0 : m_nFileLeft - got;
                done += got;
                if (got < want) break;
                continue;
            }
            FillBuffer();
            if (m_nCur == m_nEnd) break;
        }
        size_t n = std::min<size_t>(m_nEnd - m_nCur, count - done);
        std::memcpy(p + done, m_buf.data() + m_nCur, n);
        m_nCur += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExact(void* buf, UINT count) {
    CheckLoading();
    if (count <= m_nEnd - m_nCur) {  // the common case: straight from the buffer
        std::memcpy(buf, m_buf.data() + m_nCur, count);
        m_nCur += count;
        return;
    }
    if (count > GetBytesLeft()) Fail(CArchiveException::endOfFile);
    if (Read(buf, count) != count) Fail(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(float v) {
    DWORD bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof v);
    return Put(bits);
}

CArchive& CArchive::operator<<(double v) {
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof v);
    return Put(bits);
}

CArchive& CArchive::operator>>(char& v) {
    BYTE b;
    Get(b);
    v = static_cast<char>(b);
    return *this;
}

CArchive& CArchive::operator>>(short& v) {
    WORD w;
    Get(w);
    v = static_cast<short>(w);
    return *this;
}

CArchive& CArchive::operator>>(int& v) {
    DWORD d;
    Get(d);
    v = static_cast<int>(d);
    return *this;
}

CArchive& CArchive::operator>>(float& v) {
    DWORD bits;
    Get(bits);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    std::uint64_t bits;
    Get(bits);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

// ---------------------------------------------------------------- counts

void CArchive::WriteCount(DWORD count) {
    if (count < 0xFFFF) {
        Put(static_cast<WORD>(count));
    } else {
        Put(static_cast<WORD>(0xFFFF));
        Put(count);
    }
}

DWORD CArchive::ReadCount(UINT nMinBytesPerElement) {
    WORD w;
    Get(w);
    DWORD count = w;
    if (w == 0xFFFF) Get(count);
    if (nMinBytesPerElement) CheckCount(count, nMinBytesPerElement);
    return count;
}

void CArchive::CheckCount(ULONGLONG count, UINT nMinBytesPerElement) {
    if (count > GetBytesLeft() / std::max<UINT>(nMinBytesPerElement, 1)) Fail(CArchiveException::badCount);
}

// ---------------------------------------------------------------- strings

void CArchive::WriteString(const CString& s) {
    CheckStoring();
    std::string gbk;
    if (!stitchora::Utf8ToGbk(s.str(), gbk)) {
        std::string bad = stitchora::FirstCharacterNotInGbk(s.str());
        Fail(CArchiveException::badText, bad.empty() ? s.c_str() : bad.c_str());
    }
    if (gbk.size() > 0xFFFFFFFFu) Fail(CArchiveException::badText, "text too long");
    DWORD n = static_cast<DWORD>(gbk.size());
    if (n < 0xFF) {
        Put(static_cast<BYTE>(n));
    } else if (n < 0xFFFE) {
        Put(static_cast<BYTE>(0xFF));
        Put(static_cast<WORD>(n));
    } else {
        Put(static_cast<BYTE>(0xFF));
        Put(static_cast<WORD>(0xFFFF));
        Put(n);
    }
    Write(gbk.data(), n);
}

CString CArchive::ReadString() {
    BYTE b;
    Get(b);
    bool unicode = false;
    DWORD n = b;
    if (b == 0xFF) {
        WORD w;
        Get(w);
        n = w;
        if (w == 0xFFFE) {
            unicode = true;
            Get(b);
            n = b;
            if (b == 0xFF) {
                Get(w);
                n = w;
            }
        }
        if (n == 0xFFFF && (b == 0xFF)) Get(n);
    }
    ULONGLONG bytes = unicode ? static_cast<ULONGLONG>(n) * 2 : n;
    if (bytes > GetBytesLeft() || bytes > 0xFFFFFFFFu) Fail(CArchiveException::endOfFile);
    std::string raw(static_cast<size_t>(bytes), '\0');
    ReadExact(raw.data(), static_cast<UINT>(bytes));
    std::string utf8;
    bool ok = unicode ? stitchora::Utf16LeToUtf8(raw, utf8) : stitchora::GbkToUtf8(raw, utf8);
    if (!ok) Fail(CArchiveException::badText, unicode ? "invalid UTF-16 text" : "invalid GBK text");
    return CString(std::move(utf8));
}

// ---------------------------------------------------------------- objects

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD idx = it->second;
        if (idx < kBigObjectTag) {
            Put(static_cast<WORD>(kClassTag | idx));
        } else {
            Put(kBigObjectTag);
            Put(static_cast<DWORD>(kBigClassTag | idx));
        }
        return;
    }
    size_t len = std::strlen(pClassRef->m_lpszClassName);
    if (len == 0 || len >= kMaxClassNameLength) Fail(CArchiveException::badClass, pClassRef->m_lpszClassName);
    if (m_nMapCount >= kMaxMapCount) Fail(CArchiveException::badIndex, "too many objects");
    Put(kNewClassTag);
    Put(static_cast<WORD>(pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA));
    Put(static_cast<WORD>(len));
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(len));
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    if (!pOb) {
        Put(kNullTag);
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD idx = it->second;
        if (idx < kBigObjectTag) {
            Put(static_cast<WORD>(idx));
        } else {
            Put(kBigObjectTag);
            Put(idx);
        }
        return;
    }
    const CRuntimeClass* cls = pOb->GetRuntimeClass();
    if (!cls->IsSerializable() || CRuntimeClass::FromName(cls->m_lpszClassName) != cls)
        Fail(CArchiveException::badClass, cls->m_lpszClassName);
    WriteClass(cls);
    if (m_nMapCount >= kMaxMapCount) Fail(CArchiveException::badIndex, "too many objects");
    m_storeMap[pOb] = m_nMapCount++;
    // Serialize is not const in the framework's shape; storing does not
    // change the object.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    return ReadObjectImpl(pClassRefRequested, false);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRefRequested) {
    return ReadObjectImpl(pClassRefRequested, true);
}

CObject* CArchive::ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool owned) {
    CheckLoading();
    WORD wTag;
    Get(wTag);
    if (wTag == kNullTag) return nullptr;

    const CRuntimeClass* cls = nullptr;
    UINT schema = 0;
    if (wTag == kNewClassTag) {
        WORD wSchema, nLen;
        Get(wSchema);
        Get(nLen);
        if (nLen == 0 || nLen >= kMaxClassNameLength) Fail(CArchiveException::badClass, "bad class name length");
        char name[kMaxClassNameLength];
        ReadExact(name, nLen);
        name[nLen] = '\0';
        cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsSerializable()) Fail(CArchiveException::badClass, name);
        if (!(cls->m_wSchema & VERSIONABLE_SCHEMA) && cls->m_wSchema != wSchema) Fail(CArchiveException::badSchema, name);
        if (m_bStrictSchema && (cls->m_wSchema & ~VERSIONABLE_SCHEMA) != wSchema) Fail(CArchiveException::badSchema, name);
        if (m_loadMap.size() > kMaxMapCount) Fail(CArchiveException::badIndex, "too many objects");
        schema = wSchema;
        m_loadMap.push_back({cls, nullptr, schema, Entry::cls});
    } else {
        DWORD obTag;
        if (wTag == kBigObjectTag) {
            Get(obTag);
        } else {
            obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
        }
        if (obTag & kBigClassTag) {
            DWORD idx = obTag & ~kBigClassTag;
            if (idx == 0 || idx >= m_loadMap.size() || m_loadMap[idx].kind != Entry::cls)
                Fail(CArchiveException::badIndex);
            cls = m_loadMap[idx].cls;
            schema = m_loadMap[idx].schema;
        } else {
            if (obTag == 0) return nullptr;
            if (obTag >= m_loadMap.size()) Fail(CArchiveException::badIndex);
            LoadEntry& e = m_loadMap[obTag];
            if (e.kind == Entry::cls || e.kind == Entry::dead) Fail(CArchiveException::badIndex);
            if (owned && e.kind != Entry::object) Fail(CArchiveException::badIndex, "object owned twice");
            if (pClassRefRequested && !e.object->IsKindOf(pClassRefRequested))
                Fail(CArchiveException::badClass, e.object->GetRuntimeClass()->m_lpszClassName);
            if (owned) e.kind = Entry::owned;
            return e.object;
        }
    }

    if (pClassRefRequested && !cls->IsDerivedFrom(pClassRefRequested))
        Fail(CArchiveException::badClass, cls->m_lpszClassName);
    if (m_nDepth >= kMaxObjectDepth) Fail(CArchiveException::generic, "objects nested too deeply");
    if (m_loadMap.size() > kMaxMapCount) Fail(CArchiveException::badIndex, "too many objects");
    CObject* pOb = cls->CreateObject();
    if (!pOb) Fail(CArchiveException::badClass, cls->m_lpszClassName);
    size_t idx = m_loadMap.size();
    try {
        m_loadMap.push_back({cls, pOb, schema, Entry::loading});
    } catch (...) {
        delete pOb;
        throw;
    }
    m_nObjectSchema = schema;
    ++m_nDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        --m_nDepth;
        m_nObjectSchema = static_cast<UINT>(-1);
        // Nobody holds the object yet: free it, and make later references to
        // its index fail instead of reaching freed memory.
        m_loadMap[idx].object = nullptr;
        m_loadMap[idx].kind = Entry::dead;
        delete pOb;
        throw;
    }
    --m_nDepth;
    m_nObjectSchema = static_cast<UINT>(-1);
    m_loadMap[idx].kind = owned ? Entry::owned : Entry::object;
    return pOb;
}
