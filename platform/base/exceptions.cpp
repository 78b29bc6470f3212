#include "platform/base/exceptions.h"

#include <cerrno>
#include <cstring>

#include "platform/base/stringtable.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
// The texts of the causes, in the order of the causes, in the string table.
constexpr UINT kFileCauseTexts = 61888;
constexpr UINT kArchiveCauseTexts = 61856;

CString CauseText(UINT first, int cause, int fallback) {
    const char* text = cause >= 0 ? FindResourceString(first + static_cast<UINT>(cause)) : nullptr;
    if (!text) text = FindResourceString(first + static_cast<UINT>(fallback));
    return CString(text ? text : "");
}

CString WithFile(const CString& file, const CString& text) {
    if (file.IsEmpty()) return text;
    return file + ": " + text;
}
}  // namespace

CFileException::CFileException(int cause, LONG lOsError, const char* fileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(fileName) {
    SetWhat();
}

CString CFileException::GetErrorMessage() const {
    CString msg = WithFile(m_strFileName, CauseText(kFileCauseTexts, m_cause, generic));
    // Only a cause the table cannot name borrows the system's own words.
    if (m_cause == generic && m_lOsError > 0) {
        msg += " (";
        msg += std::strerror(static_cast<int>(m_lOsError));
        msg += ")";
    }
    return msg;
}

int CFileException::OsErrorToException(int osError) {
    switch (osError) {
        case 0: return none;
        case ENOENT: return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EISDIR: return badPath;
        case EMFILE:
        case ENFILE: return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS: return accessDenied;
        case EBADF: return invalidFile;
        case EBUSY: return sharingViolation;
        case ESPIPE:
        case EINVAL: return badSeek;
        case EIO: return hardIO;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return diskFull;
        default: return generic;
    }
}

void CFileException::ThrowOsError(int osError, const char* fileName) {
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

CArchiveException::CArchiveException(int cause, const char* fileName, const char* detail)
    : m_cause(cause), m_strFileName(fileName), m_strDetail(detail) {
    SetWhat();
}

// The user reads the cause; what was met inside the file (a class name, a
// section) stays in what() for whoever reads a log. A text that cannot be
// stored is the user's own and is named.
CString CArchiveException::GetErrorMessage() const {
    CString msg = WithFile(m_strFileName, CauseText(kArchiveCauseTexts, m_cause, generic));
    if (m_cause == badText && !m_strDetail.IsEmpty()) msg += " (" + m_strDetail + ")";
    return msg;
}

void CArchiveException::SetWhat() {
    m_strWhat = GetErrorMessage();
    if (m_cause != badText && !m_strDetail.IsEmpty()) m_strWhat += " (" + m_strDetail + ")";
}

void AfxThrowArchiveException(int cause, const char* fileName, const char* detail) {
    throw CArchiveException(cause, fileName, detail);
}

void AfxThrowFileException(int cause, LONG lOsError, const char* fileName) {
    throw CFileException(cause, lOsError, fileName);
}
