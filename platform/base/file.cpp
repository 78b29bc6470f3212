#include "platform/base/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

// ---------------------------------------------------------------- CFile

CFile::CFile(const char* path, UINT nOpenFlags) {
    CFileException e;
    if (!Open(path, nOpenFlags, &e)) throw e;
}

CFile::~CFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool CFile::Open(const char* path, UINT nOpenFlags, CFileException* pError) {
    if (m_fd >= 0) Abort();
    m_strFilePath = path ? path : "";
    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
        case modeRead: flags |= O_RDONLY; break;
        case modeWrite: flags |= O_WRONLY; break;
        default: flags |= O_RDWR; break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    int fd = path && *path ? ::open(path, flags, 0666) : -1;
    int err = path && *path ? errno : ENOENT;
    if (fd < 0) {
        if (pError) *pError = CFileException(CFileException::OsErrorToException(err), err, m_strFilePath);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (pError) *pError = CFileException(CFileException::badPath, EISDIR, m_strFilePath);
        return false;
    }
    m_fd = fd;
    return true;
}

void CFile::ThrowErrno(int err) const { CFileException::ThrowOsError(err, m_strFilePath); }

UINT CFile::Read(void* buf, UINT count) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strFilePath);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, static_cast<char*>(buf) + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buf, UINT count) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strFilePath);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(m_fd, static_cast<const char*>(buf) + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) throw CFileException(CFileException::diskFull, -1, m_strFilePath);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strFilePath);
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (r < 0) throw CFileException(CFileException::badSeek, errno, m_strFilePath);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strFilePath);
    struct stat st;
    if (::fstat(m_fd, &st) != 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strFilePath);
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(r);
}

void CFile::SetLength(ULONGLONG length) {
    if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strFilePath);
    if (length > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()) ||
        ::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        ThrowErrno(errno ? errno : EFBIG);
}

void CFile::Flush() {
    if (m_fd < 0) return;
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

void CFile::Close() {
    if (m_fd < 0) return;
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const {
    int slash = m_strFilePath.ReverseFind('/');
    return slash < 0 ? m_strFilePath : m_strFilePath.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot <= 0 ? name : name.Left(dot);
}

void CFile::Rename(const char* oldName, const char* newName) {
    if (::rename(oldName, newName) != 0) CFileException::ThrowOsError(errno, oldName);
}

void CFile::Remove(const char* fileName) {
    if (::unlink(fileName) != 0) CFileException::ThrowOsError(errno, fileName);
}

// ---------------------------------------------------------------- CMemFile

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT nGrowBytes) { Attach(buffer, size, nGrowBytes); }

CMemFile::~CMemFile() { FreeOwned(); }

void CMemFile::FreeOwned() {
    if (m_bAutoDelete) std::free(m_pBuffer);
    m_pBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT nGrowBytes) {
    FreeOwned();
    m_pBuffer = buffer;
    m_nBufferSize = buffer ? size : 0;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = false;
}

BYTE* CMemFile::Detach() {
    BYTE* p = m_pBuffer;
    m_pBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
    if (m_nGrowBytes == 0) m_nGrowBytes = 1024;
    return p;
}

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

// Fresh memory is mapped one 4 KB page at a time when first written, and
// for a block of tens of megabytes (a design holding a photograph) those
// faults cost several times the copying itself. Blocks of a few megabytes
// on are therefore placed on, and advised for, 2 MB pages where the system
// offers them; the block is still one that free() releases.
constexpr size_t kHugeBlock = 2 * kHugePage;

size_t RoundedBlockSize(size_t size) {
    return size >= kHugeBlock && size <= SIZE_MAX - kHugePage ? (size + kHugePage - 1) & ~(kHugePage - 1) : size;
}

// size is a whole number of huge pages.
BYTE* AllocateHugeBlock(size_t size) {
    void* p = std::aligned_alloc(kHugePage, size);
    if (p) ::madvise(p, size, MADV_HUGEPAGE);
    return static_cast<BYTE*>(p);
}

}  // namespace

void CMemFile::GrowTo(size_t size) {
    if (size <= m_nBufferSize) return;
    if (m_nGrowBytes == 0) throw CFileException(CFileException::diskFull, -1, m_strFilePath);
    // Doubling keeps the copying of a growing file in proportion to its
    // length whatever the grow step.
    size_t newSize = m_nBufferSize;
    if (newSize < m_nGrowBytes) newSize = m_nGrowBytes;
    while (newSize < size) newSize = newSize < (SIZE_MAX / 2) ? newSize * 2 : size;
    newSize = RoundedBlockSize(newSize);
    BYTE* p = nullptr;
    if (newSize < kHugeBlock) {
        p = static_cast<BYTE*>(std::realloc(m_pBuffer, newSize));
    } else {
        // As realloc would: the contents move and the old block is released.
        p = AllocateHugeBlock(newSize);
        if (p) {
            if (m_nFileSize) std::memcpy(p, m_pBuffer, m_nFileSize);
            std::free(m_pBuffer);
        }
    }
    if (!p) throw CFileException(CFileException::diskFull, ENOMEM, m_strFilePath);
    m_pBuffer = p;
    m_nBufferSize = newSize;
}

UINT CMemFile::Read(void* buf, UINT count) {
    if (m_nPosition >= m_nFileSize) return 0;
    size_t n = m_nFileSize - m_nPosition;
    if (n > count) n = count;
    std::memcpy(buf, m_pBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buf, UINT count) {
    if (count == 0) return;
    size_t end = m_nPosition + count;
    GrowTo(end);
    std::memcpy(m_pBuffer + m_nPosition, buf, count);
    m_nPosition = end;
    if (end > m_nFileSize) m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_nPosition)
                                                          : static_cast<LONGLONG>(m_nFileSize);
    LONGLONG pos = base + offset;
    if (pos < 0) throw CFileException(CFileException::badSeek, -1, m_strFilePath);
    // Seeking past the end is allowed; a later write fills the gap with zeros.
    if (static_cast<ULONGLONG>(pos) > m_nFileSize) {
        GrowTo(static_cast<size_t>(pos));
        std::memset(m_pBuffer + m_nFileSize, 0, static_cast<size_t>(pos) - m_nFileSize);
        m_nFileSize = static_cast<size_t>(pos);
    }
    m_nPosition = static_cast<size_t>(pos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG length) {
    if (length > SIZE_MAX) throw CFileException(CFileException::diskFull, -1, m_strFilePath);
    size_t n = static_cast<size_t>(length);
    GrowTo(n);
    if (n > m_nFileSize) std::memset(m_pBuffer + m_nFileSize, 0, n - m_nFileSize);
    m_nFileSize = n;
    if (m_nPosition > n) m_nPosition = n;
}

void CMemFile::Close() {
    FreeOwned();
    m_bAutoDelete = true;
    if (m_nGrowBytes == 0) m_nGrowBytes = 1024;
}

// ---------------------------------------------------------------- CSafeSaveFile

namespace {

CString FolderOf(const CString& path) {
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString(".") : slash == 0 ? CString("/") : path.Left(slash);
}

// A temporary is named "." + the start of its target's name + the mark + six
// letters or digits, so that it fits the 255-byte name limit whatever the
// target's length and no other program's file looks like one.
constexpr const char kTemporaryMark[] = ".stitchora-";
constexpr size_t kUniqueChars = 6;
constexpr size_t kMaxNameBytes = 255;

bool IsTemporaryName(const char* name) {
    const size_t length = std::strlen(name);
    const size_t tail = sizeof kTemporaryMark - 1 + kUniqueChars;
    if (name[0] != '.' || length < 1 + tail) return false;
    if (std::strncmp(name + length - tail, kTemporaryMark, sizeof kTemporaryMark - 1) != 0) return false;
    for (size_t i = length - kUniqueChars; i < length; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// The part of the target's name a temporary keeps: as much as fits, cut
// before a character rather than inside one.
std::string NameHead(const std::string& name) {
    const size_t room = kMaxNameBytes - 1 - (sizeof kTemporaryMark - 1) - kUniqueChars;
    if (name.size() <= room) return name;
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether a temporary's save is over: its writer holds a lock on it for as
// long as it lives, and the system drops the lock when the writer dies. A
// file system without locks falls back on the file's age.
bool IsAbandoned(int fd, const struct stat& st) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK || errno == EINTR) return false;
    return ::time(nullptr) - st.st_mtime >= kStaleTemporarySeconds;
}

}  // namespace

bool SyncFolder(const char* folder) {
    const int dfd = ::open(folder && *folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    const int err = errno;
    ::close(dfd);
    errno = err;
    return ok;
}

int RemoveStaleTemporaries(const char* folder) {
    DIR* dir = ::opendir(folder && *folder ? folder : ".");
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (!IsTemporaryName(e->d_name)) continue;
        const int fd = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st, now;
        // Still the same file under the name once it is known to be
        // abandoned: a save that just ended may have renamed it away.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && IsAbandoned(fd, st) &&
            ::fstatat(::dirfd(dir), e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(st, now) &&
            ::unlinkat(::dirfd(dir), e->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

namespace {

// A new temporary beside target, locked: its descriptor and path, or -1
// with errno.
int CreateTemporaryBeside(const char* target, CString& tempPath) {
    tempPath.Empty();
    const CString path = target ? target : "";
    const CString folder = FolderOf(path);
    const int slash = path.ReverseFind('/');
    const std::string name = (slash < 0 ? path : path.Mid(slash + 1)).str();
    RemoveStaleTemporaries(folder);
    const std::string pattern = std::string(folder.str()) + "/." + NameHead(name) + kTemporaryMark + "XXXXXX";
    // Another save's sweep may take the file for abandoned in the moment
    // between its making and its locking: then it is made again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string temp = pattern;
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat mine, named;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
        if (locked && ::fstat(fd, &mine) == 0 && ::stat(temp.c_str(), &named) == 0 && SameFile(mine, named)) {
            tempPath = temp.c_str();
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

CSafeSaveFile::~CSafeSaveFile() { Discard(); }

bool CSafeSaveFile::Open(const char* path, UINT, CFileException* pError) {
    Discard();
    m_strFilePath = path ? path : "";
    if (m_strFilePath.IsEmpty()) {
        if (pError) *pError = CFileException(CFileException::badPath, -1, "");
        return false;
    }
    // Only a file (or a link, which is replaced) can be replaced: a folder,
    // device or pipe in the target's place is left alone.
    struct stat st;
    if (::lstat(m_strFilePath, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
        if (pError) *pError = CFileException(CFileException::OsErrorToException(err), err, m_strFilePath);
        return false;
    }
    CString temp;
    const int fd = CreateTemporaryBeside(m_strFilePath, temp);
    if (fd < 0) {
        int err = errno;
        if (pError) *pError = CFileException(CFileException::OsErrorToException(err), err, m_strFilePath);
        return false;
    }
    // The lock lives on a descriptor of its own, so that the file can be
    // closed (and its errors seen) before it is renamed.
    m_lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (m_lockFd < 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp);
        if (pError) *pError = CFileException(CFileException::OsErrorToException(err), err, m_strFilePath);
        return false;
    }
    m_fd = fd;
    m_strTempPath = temp;
    return true;
}

void CSafeSaveFile::Finish() {
    if (m_fd < 0) return;
    try {
        struct stat st;
        mode_t mode = ::stat(m_strFilePath, &st) == 0 ? (st.st_mode & 07777) : m_newFileMode;
        if (::fchmod(m_fd, mode) != 0) ThrowErrno(errno);
        if (::fsync(m_fd) != 0) ThrowErrno(errno);
        int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) ThrowErrno(errno);
    } catch (...) {
        Discard();
        throw;
    }
}

void CSafeSaveFile::Commit() {
    if (m_strTempPath.IsEmpty()) return;
    try {
        if (m_fd >= 0) Finish();
        if (::rename(m_strTempPath, m_strFilePath) != 0) ThrowErrno(errno);
        m_strTempPath.Empty();
        Discard();
        // The rename is durable only once the folder's entries are on disk.
        if (!SyncFolder(FolderOf(m_strFilePath))) ThrowErrno(errno);
    } catch (...) {
        Discard();
        throw;
    }
}

void CSafeSaveFile::Close() {
    if (m_fd < 0) return;
    Finish();
    Commit();
}

void CSafeSaveFile::Abort() { Discard(); }

void CSafeSaveFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_strTempPath.IsEmpty()) ::unlink(m_strTempPath);
    m_strTempPath.Empty();
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = -1;
}
