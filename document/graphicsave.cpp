// The design written as a foreign vector file or metafile by format code:
// DXF and plotter files from the export geometry, Windows and enhanced
// metafiles from the design drawn into a recording device context.
#include <memory>
#include <string_view>

#include "document/drawingdoc.h"
#include "exchange/dxfwriter.h"
#include "exchange/exportfile.h"
#include "exchange/exportgeometry.h"
#include "exchange/pltwriter.h"
#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "platform/base/collections.h"
#include "platform/gdi/metafiledc.h"

extern CString g_strAppTitle;

namespace {

constexpr UINT kIdLoadingPath = 3677;     // "装载: %1"
constexpr UINT kIdProgramTitle = 57352;  // the program's name

// Where the plotter export puts the drawing's origin, by the initial-point
// setting of the plotter output.
void SetPlotOrigin(CDrawingDoc& doc) {
    RECT page = {0, 0, 0, 0};
    doc.GetPageRect(page);
    int x = 0, y = 0;
    switch (g_graphSettings.plotter.PLT_iw_ori) {
    case 1:
        x = page.left;
        y = page.top;
        break;
    case 2: x = page.bottom; break;
    case 3:
        x = static_cast<int>((static_cast<long long>(page.left) + page.right) / 2) / 2;
        y = static_cast<int>((static_cast<long long>(page.top) + page.bottom) / 2) / 2;
        break;
    default: break;
    }
    g_graphSettings.plotOriginX = x;
    g_graphSettings.plotOriginY = y;
}

int SaveCollectedGeometry(CDrawingDoc& doc, const char* path, int code) {
    g_graphSettings.runtimeWord = kFileDXF;
    CObList collected;
    CollectExportGeometry(doc, collected);
    int written = 0;
    try {
        if (!collected.IsEmpty()) {
            if (code == kFilePLT) {
                SetPlotOrigin(doc);
                written = WritePlotFile(path, collected);
            } else {
                written = WriteDxfFile(path, collected);
            }
        }
    } catch (...) {
        while (!collected.IsEmpty()) delete collected.RemoveHead();
        throw;
    }
    while (!collected.IsEmpty()) delete collected.RemoveHead();
    return written;
}

int SaveMetafile(CDrawingDoc& doc, const char* path, bool windows) {
    RECT extent = {0, 0, 0, 0};
    doc.RecalcExtent(&extent, 1, 0);
    // The frame: the extent moved to 0, 0, in design units (0.01 mm, the
    // unit of an enhanced metafile's frame).
    const RECT frame = {0, 0, extent.right - extent.left, extent.bottom - extent.top};
    if (frame.right <= 0 || frame.bottom <= 0) return 0;
    const CString title = g_strAppTitle.IsEmpty() ? LoadResString(kIdProgramTitle, 0) : g_strAppTitle;
    CMetaFileDC dc;
    dc.Create(frame, title);
    {
        CString text(path);
        if (!FormatResString1(text, kIdLoadingPath)) text = path;
        StatusProgressScope progress(text);
        if (!doc.DrawIntoRect(frame, &dc, 0, 0)) return 0;
    }
    const std::vector<BYTE> bits = windows ? dc.GetWindowsBits() : dc.GetEnhancedBits();
    if (bits.empty()) return 0;
    return SaveExportText(path, {std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size())});
}

}  // namespace

int CDrawingDoc::ExportVectorFile(const char* path, int code) {
    if (!path || !*path) return 0;
    switch (code) {
    case kFileDXF:
    case kFilePLT: return SaveCollectedGeometry(*this, path, code);
    case kFileWMF:
    case kFileEMF: return SaveMetafile(*this, path, code == kFileWMF);
    default: return 0;
    }
}
