// Readers of vector files from other programs: DXF drawings (CDxfReader),
// plotter files (CPlotFileReader) and Windows metafiles (CMetafileReader). Each
// fills a list with drawing objects and reports their bounds.
#pragma once
#include <cstddef>

#include "exchange/dxfreader.h"
#include "exchange/pltreader.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CDC;
class CObList;

// Reads a Windows metafile (".WMF", with or without the placeable header)
// or an enhanced metafile (any other extension) into one layer named "WMF
// File" or "EMF File": lines, polylines, curves, Bezier curves, arcs,
// ellipses and rectangles in the pen colour of their records, lines drawn
// end to end in one colour joined into one curve. The layer is scaled to
// the metafile's frame (an EMF's rclFrame, a placeable WMF's box; a plain
// WMF keeps its logical units as design units), centred on the origin and
// shrunk to the longest side an import may make.
//
// Records are read with every count and offset checked against the record
// and the buffer: the first record that does not hold what it claims ends
// the reading, and what came before it is kept.
class CMetafileReader {
public:
    CMetafileReader(const char* path, CDC* dc) : m_strPath(path ? path : ""), m_pDC(dc) {}
    // TRUE when the file was a metafile that could be read; the layer is
    // appended to layers only when something was made (bounds then its
    // rectangle, else empty). FALSE, the list unchanged, for a missing
    // device context, an unreadable file or bytes that are no metafile.
    BOOL Read(CObList& layers, RECT& bounds);
    // The same from bytes in memory; windows: the bytes are a WMF.
    BOOL ReadBytes(const BYTE* data, size_t size, bool windows, CObList& layers, RECT& bounds);

private:
    CString m_strPath;
    CDC* m_pDC;
};
