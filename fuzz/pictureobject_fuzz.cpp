// Reads arbitrary bytes as the stored form of a picture inside a design
// file (version, placement, rotated flag, transform, then a plain or
// "ZipFile" picture block), then draws the picture that was read the way
// the view does, so that its resampled copy is made too. Every failure must
// be an archive or file exception: no crash, no leak, no read past the data.
#include <cstddef>
#include <cstdint>

#include "image/image.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CImage picture;
    try {
        CArchive ar(&file, CArchive::load);
        picture.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    } catch (const CFileException&) {
        return 0;
    }
    CRecordingDC dc(32, 32);
    DisplaySwitches switches;
    DrawContext ctx;
    ctx.pDC = &dc;
    ctx.pSwitches = &switches;
    ctx.mapping.zoomDen = 100;
    picture.Draw(&ctx);
    return 0;
}
