// The framework's file and archive exceptions. They are thrown by value as
// C++ exceptions and caught by reference:
//
//     try { ... } catch (const CArchiveException& e) { ... e.m_cause ... }
//     catch (const CFileException& e) { ... }
//     catch (const CException& e) { ... e.GetErrorMessage() ... }
//
// They also derive from std::exception; what() gives the same message.
#pragma once
#include <exception>

#include "platform/base/cobject.h"
#include "platform/base/cstring.h"

class CException : public CObject, public std::exception {
    DECLARE_DYNAMIC(CException)
public:
    // A readable message (file name first when known).
    virtual CString GetErrorMessage() const = 0;
    const char* what() const noexcept override { return m_strWhat.c_str(); }

protected:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    void SetWhat() { m_strWhat = GetErrorMessage(); }
    CString m_strWhat;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, const char* fileName = nullptr);
    // The file and the cause in the user's language (texts 61888 + cause).
    CString GetErrorMessage() const override;
    // The cause for an errno value.
    static int OsErrorToException(int osError);
    // Throws the exception for an errno value.
    [[noreturn]] static void ThrowOsError(int osError, const char* fileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        generic,
        readOnly,   // storing into an archive opened for loading
        endOfFile,  // the data ends inside a value
        writeOnly,  // loading from an archive opened for storing
        badIndex,   // an object or class index outside the archive's map
        badClass,   // unknown class, or another class than the one expected
        badSchema,  // a schema number the class does not accept
        badCount,   // a count larger than the data left can hold
        badVersion, // a record version the reader does not know
        badText,    // a text that cannot be stored (GBK cannot hold it)
    };

    explicit CArchiveException(int cause = none, const char* fileName = nullptr, const char* detail = nullptr);
    // The file and the cause in the user's language (texts 61856 + cause).
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
    CString m_strDetail;  // what was met (a class name, a text), may be empty

private:
    // The message with what was met, for logs.
    void SetWhat();
};

[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr, const char* detail = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, const char* fileName = nullptr);
