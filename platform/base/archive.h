// CArchive: the framework's persistent-object stream over a CFile.
//
// Layout (all little-endian):
// - primitives at their size (BOOL is a 4-byte int; bool has no operator on
//   purpose, so that the size is always chosen explicitly);
// - counts: a WORD, or 0xFFFF and a DWORD for 0xFFFF and above;
// - texts: a BYTE length below 255, or 0xFF and a WORD below 0xFFFE, or 0xFF,
//   0xFFFF and a DWORD; then the GBK bytes without terminator. Reading also
//   accepts the Unicode form 0xFF 0xFFFE, a length in UTF-16 units in the same
//   escalation, and UTF-16LE data;
// - objects: a tag. 0x0000 null; 0xFFFF a new class (WORD schema, WORD name
//   length, the name) followed by the object; 0x8000|i a new object of the
//   class at map index i; i the object stored at map index i; 0x7FFF and a
//   DWORD for indices from 0x7FFF on (bit 31 set for a class). One map numbers
//   classes and objects together from 1 in order of first appearance.
//
// Errors throw CArchiveException (format) or CFileException (the file), see
// exceptions.h. Reading never reads past the data: a length or count larger
// than the bytes left fails before anything is allocated.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/cobject.h"
#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "platform/base/wintypes.h"

class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // A storing archive that was not closed writes its buffer out here (errors
    // are swallowed: call Close to see them).
    ~CArchive();

    bool IsLoading() const { return m_bLoading; }
    bool IsStoring() const { return !m_bLoading; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being read (set while its Serialize runs, for
    // classes with VERSIONABLE_SCHEMA); reading it resets it to (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Storing: writes the buffer to the file.
    void Flush();
    // Flushes (storing) and detaches from the file; the file stays open.
    void Close();
    // Detaches without writing what is buffered.
    void Abort();

    // Raw blocks. Read returns the bytes actually read (fewer at the end of
    // the data).
    UINT Read(void* buf, UINT count);
    void Write(const void* buf, UINT count);

    // Bytes that can still be read.
    ULONGLONG GetBytesLeft() const;

    void WriteCount(DWORD count);
    // With nMinBytesPerElement > 0, a count whose elements cannot fit in the
    // bytes left fails with badCount.
    DWORD ReadCount(UINT nMinBytesPerElement = 0);
    // Fails with badCount when count elements of that minimum size cannot fit
    // in the bytes left.
    void CheckCount(ULONGLONG count, UINT nMinBytesPerElement);

    void WriteString(const CString& s);  // the length-prefixed GBK form
    CString ReadString();

    void WriteObject(const CObject* pOb);
    // Reads a tagged object; fails with badClass when it is not of (or derived
    // from) pClassRefRequested (null: any class).
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // For collections that own what they read: as ReadObject, but the object
    // must not already be owned by another collection read from this archive
    // nor be one whose own reading is still in progress (else badIndex), so
    // that no object can end up with two owners or own itself.
    CObject* ReadOwnedObject(const CRuntimeClass* pClassRefRequested);

    CArchive& operator<<(BYTE v) { return Put(v); }
    CArchive& operator<<(char v) { return Put(static_cast<BYTE>(v)); }
    CArchive& operator<<(WORD v) { return Put(v); }
    CArchive& operator<<(short v) { return Put(static_cast<WORD>(v)); }
    CArchive& operator<<(int v) { return Put(static_cast<DWORD>(v)); }
    CArchive& operator<<(DWORD v) { return Put(v); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(const CString& s) {
        WriteString(s);
        return *this;
    }
    CArchive& operator<<(const CObject* pOb) {
        WriteObject(pOb);
        return *this;
    }

    CArchive& operator>>(BYTE& v) { return Get(v); }
    CArchive& operator>>(char& v);
    CArchive& operator>>(WORD& v) { return Get(v); }
    CArchive& operator>>(short& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(DWORD& v) { return Get(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(CString& s) {
        s = ReadString();
        return *this;
    }
    CArchive& operator>>(CObject*& pOb) {
        pOb = ReadObject(nullptr);
        return *this;
    }

    // Loading: with strict schemas on, a stored schema must equal the
    // class's own schema number also for classes with VERSIONABLE_SCHEMA, so
    // that a file that names a schema the program never writes fails.
    void SetStrictSchema(bool strict) { m_bStrictSchema = strict; }

    // The name of the file, for messages.
    CString m_strFileName;
    // The document the archive reads or writes (null outside documents).
    CDocument* m_pDocument = nullptr;
    // The stored-object counter and its total, which the objects advance
    // after their records for the progress display of this archive.
    int m_nObjectCounter = 0;
    int m_nObjectTotal = 0;

private:
    template <class T>
    CArchive& Put(T v) {
        BYTE b[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<BYTE>(static_cast<std::uint64_t>(v) >> (8 * i));
        Write(b, sizeof(T));
        return *this;
    }
    template <class T>
    CArchive& Get(T& v) {
        BYTE b[sizeof(T)];
        ReadExact(b, sizeof(T));
        std::uint64_t x = 0;
        for (size_t i = 0; i < sizeof(T); ++i) x |= static_cast<std::uint64_t>(b[i]) << (8 * i);
        v = static_cast<T>(x);
        return *this;
    }
    void ReadExact(void* buf, UINT count);
    [[noreturn]] void Fail(int cause, const char* detail = nullptr) const;
    void CheckLoading() const;
    void CheckStoring() const;
    void FillBuffer();
    void WriteBuffer();
    DWORD ReadLength();

    void WriteClass(const CRuntimeClass* pClassRef);
    CObject* ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool owned);

    CFile* m_pFile;
    bool m_bLoading;
    bool m_bNoFlushOnDelete;
    bool m_bStrictSchema = false;
    UINT m_nObjectSchema = static_cast<UINT>(-1);

    std::vector<BYTE> m_buf;
    size_t m_nCur = 0;  // loading: next byte; storing: bytes buffered
    size_t m_nEnd = 0;  // loading: bytes in the buffer
    ULONGLONG m_nFileLeft = 0;  // loading: bytes not yet taken from the file

    // Storing map: class records and objects to their index.
    std::unordered_map<const void*, DWORD> m_storeMap;
    // Loading map, index 0 unused.
    enum class Entry : BYTE { cls, object, loading, owned, dead };
    struct LoadEntry {
        const CRuntimeClass* cls;
        CObject* object;
        UINT schema;
        Entry kind;
    };
    std::vector<LoadEntry> m_loadMap;
    DWORD m_nMapCount = 1;
    int m_nDepth = 0;
};
