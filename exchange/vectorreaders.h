// Readers of vector files from other programs: DXF drawings (CDxfReader),
// plotter files (CPltReader) and Windows metafiles. Each fills a list with
// drawing objects and reports their bounds. The metafile reader does not
// exist yet: it answers that nothing was read and leaves the list as it
// was.
#pragma once
#include "exchange/dxfreader.h"
#include "exchange/pltreader.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CDC;
class CObList;

class CMetafileReader {
public:
    CMetafileReader(const char* path, CDC* dc) : m_strPath(path ? path : ""), m_pDC(dc) {}
    BOOL Read(CObList& objects, RECT& bounds);

private:
    CString m_strPath;
    CDC* m_pDC;
};
