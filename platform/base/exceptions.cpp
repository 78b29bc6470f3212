#include "platform/base/exceptions.h"

#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
CString WithFile(const CString& file, const char* text) {
    if (file.IsEmpty()) return CString(text);
    return file + ": " + text;
}
}  // namespace

CFileException::CFileException(int cause, LONG lOsError, const char* fileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(fileName) {
    SetWhat();
}

CString CFileException::GetErrorMessage() const {
    const char* text = "file error";
    switch (m_cause) {
        case none: text = "no error"; break;
        case generic: text = "file error"; break;
        case fileNotFound: text = "file not found"; break;
        case badPath: text = "bad path"; break;
        case tooManyOpenFiles: text = "too many open files"; break;
        case accessDenied: text = "access denied"; break;
        case invalidFile: text = "invalid file"; break;
        case removeCurrentDir: text = "cannot remove the current folder"; break;
        case directoryFull: text = "folder full"; break;
        case badSeek: text = "bad seek"; break;
        case hardIO: text = "input/output error"; break;
        case sharingViolation: text = "sharing violation"; break;
        case lockViolation: text = "lock violation"; break;
        case diskFull: text = "disk full"; break;
        case endOfFile: text = "unexpected end of file"; break;
    }
    CString msg = WithFile(m_strFileName, text);
    if (m_lOsError > 0) {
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

CString CArchiveException::GetErrorMessage() const {
    const char* text = "archive error";
    switch (m_cause) {
        case none: text = "no error"; break;
        case generic: text = "archive error"; break;
        case readOnly: text = "archive is for loading, not storing"; break;
        case endOfFile: text = "unexpected end of data"; break;
        case writeOnly: text = "archive is for storing, not loading"; break;
        case badIndex: text = "bad index"; break;
        case badClass: text = "bad class"; break;
        case badSchema: text = "bad schema"; break;
        case badCount: text = "bad count"; break;
        case badVersion: text = "bad version"; break;
        case badText: text = "text cannot be stored in GBK"; break;
    }
    CString msg = WithFile(m_strFileName, text);
    if (!m_strDetail.IsEmpty()) msg += " (" + m_strDetail + ")";
    return msg;
}

void AfxThrowArchiveException(int cause, const char* fileName, const char* detail) {
    throw CArchiveException(cause, fileName, detail);
}

void AfxThrowFileException(int cause, LONG lOsError, const char* fileName) {
    throw CFileException(cause, lOsError, fileName);
}
