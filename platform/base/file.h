// Binary files: CFile over a POSIX descriptor, CMemFile over a growable
// memory block, and CSafeSaveFile, which writes beside its target and replaces
// the target only when the whole write succeeded. Errors are thrown as
// CFileException (see exceptions.h); Read returns fewer bytes at the end of the
// file without throwing.
#pragma once
#include <cstdint>

#include "platform/base/cobject.h"
#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"

using ULONGLONG = std::uint64_t;
using LONGLONG = std::int64_t;

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,  // accepted; files are always binary here
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const char* path, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes the file; errors while closing are not reported from here.
    ~CFile() override;

    // False (and the cause in *pError when given) when the file cannot be
    // opened.
    virtual bool Open(const char* path, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* buf, UINT count);
    virtual void Write(const void* buf, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();
    // Closes; throws when the system reports an error on close.
    virtual void Close();
    // Closes and ignores errors.
    virtual void Abort();
    bool IsOpen() const { return m_fd >= 0; }

    CString GetFilePath() const { return m_strFilePath; }
    // The last component of the path.
    CString GetFileName() const;
    // The file name without its extension.
    CString GetFileTitle() const;

    static void Rename(const char* oldName, const char* newName);
    static void Remove(const char* fileName);

protected:
    [[noreturn]] void ThrowErrno(int err) const;
    int m_fd = -1;
    CString m_strFilePath;
};

// A file in memory. Its own buffer grows in steps of nGrowBytes; an attached
// buffer with nGrowBytes 0 has a fixed size (writing past it fails with
// diskFull) and is never freed by the file.
class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* buffer, UINT size, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Reads and writes a caller's buffer. With nGrowBytes 0 the file length is
    // size; otherwise the length starts at 0 and the buffer (which must come
    // from malloc) may be reallocated as it grows.
    void Attach(BYTE* buffer, UINT size, UINT nGrowBytes = 0);
    // Hands the buffer to the caller (free it with free()) and empties the
    // file.
    BYTE* Detach();

    bool Open(const char*, UINT, CFileException* = nullptr) override { return false; }
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // The bytes written so far (valid until the next write).
    const BYTE* GetData() const { return m_pBuffer; }

private:
    void GrowTo(size_t size);
    void FreeOwned();

    BYTE* m_pBuffer = nullptr;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
    bool m_bAutoDelete = true;
};

// Flushes a folder's entries to disk, so that a rename into it survives a
// power loss. False when the folder cannot be opened or synced.
bool SyncFolder(const char* folder);

// Removes the temporaries that killed saves left in folder: regular files
// of this user named as CSafeSaveFile names its temporaries, that no running
// save holds (a save keeps its temporary locked; where the file system has
// no locks, a temporary untouched for kStaleTemporarySeconds counts as
// left). Returns how many were removed.
constexpr int kStaleTemporarySeconds = 600;
int RemoveStaleTemporaries(const char* folder);

// Saving without risking the old file: Open removes the folder's stale
// temporaries and creates one beside the target, named "." + as much of the
// target's name as fits the 255-byte name limit + ".stitchora-" + six
// letters or digits, locked while the save lives; Close flushes it to disk, gives it the
// target's permissions (those of a new file when there is none), renames it
// over the target (a link there is replaced, never written through) and
// syncs the folder. When Close is not reached (an exception while writing)
// or Abort is called, the temporary file is removed and the target stays as
// it was.
class CSafeSaveFile : public CFile {
public:
    CSafeSaveFile() = default;
    ~CSafeSaveFile() override;

    // Opens for writing; the flags are ignored (always create and write).
    bool Open(const char* path, UINT nOpenFlags = modeCreate | modeWrite, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;
    // Close in two steps, for files replaced together: Finish puts the
    // written file on disk and closes it (errors thrown, the temporary
    // removed); Commit renames it over the target. Until Commit the
    // temporary stays held, so no sweep takes it for a killed save's.
    void Finish();
    void Commit();

    // The permissions of a file that did not exist before (0644 unless set).
    void SetNewFileMode(unsigned mode) { m_newFileMode = mode; }
    // The temporary file being written (empty when none).
    CString GetTempPath() const { return m_strTempPath; }
    // The descriptor being written, for writers that need a stream of their
    // own on it (-1 when closed).
    int Descriptor() const { return m_fd; }

private:
    void Discard();
    CString m_strTempPath;
    int m_lockFd = -1;
    unsigned m_newFileMode = 0644;
};
