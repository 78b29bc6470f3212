// Reads arbitrary bytes as the stored form of a preview picture (version,
// size, packed bitmap): the first byte picks the road, 0 the archive of the
// design file, any other value an open file as other programs' pictures
// arrive. A picture that was read is drawn and written as a BMP file. Bad
// bytes give no picture: no crash, no leak, no read past the data.
#include <cstddef>
#include <cstdint>

#include "image/dibhelpers.h"
#include "image/dibmp.h"
#include "image/picturenotice.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool archive = data[0] == 0;
    CMemFile file(const_cast<BYTE*>(data + 1), static_cast<UINT>(size - 1));
    QuietPictureNotices quiet;
    CDibmp picture;
    if (archive) {
        try {
            CArchive ar(&file, CArchive::load);
            picture.Serialize(ar);
        } catch (const CArchiveException&) {
            return 0;
        } catch (const CFileException&) {
            return 0;
        }
    } else if (!picture.ReadFromFile(file)) {
        return 0;
    }
    if (picture.IsEmpty()) return 0;
    CRecordingDC dc(16, 16);
    picture.Draw(&dc, 0, 0, 16, 16);
    CMemFile out;
    WriteDibFile(picture.m_bytes, out);
    return 0;
}
