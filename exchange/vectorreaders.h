// Readers of vector files from other programs: DXF drawings, plotter files
// and Windows metafiles. Each fills a list with drawing objects and reports
// their bounds. No reader of these formats exists yet: each answers that
// nothing was read and leaves the list as it was.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CDC;
class CObList;

class CDxfReader {
public:
    explicit CDxfReader(const char* path) : m_strPath(path ? path : "") {}
    BOOL Read(CObList& objects, RECT& bounds);

private:
    CString m_strPath;
};

class CPltReader {
public:
    void SetPath(const char* path) { m_strPath = path ? path : ""; }
    BOOL Read(CObList& objects, RECT& bounds);

private:
    CString m_strPath;
};

class CMetafileReader {
public:
    CMetafileReader(const char* path, CDC* dc) : m_strPath(path ? path : ""), m_pDC(dc) {}
    BOOL Read(CObList& objects, RECT& bounds);

private:
    CString m_strPath;
    CDC* m_pDC;
};
