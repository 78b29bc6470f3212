// Reads arbitrary bytes as a text object's stored record (its cells with
// their contours or strokes, layout and art-text shape), then measures and
// stores what was read. Every failure must be an archive or file exception:
// no crash, no hang, no allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lettering/text.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> copy(data, data + size);
    copy.reserve(1);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    try {
        CArchive ar(&file, CArchive::load);
        CText text;
        text.Serialize(ar);
        text.UpdateBounds(1);
        CMemFile out;
        CArchive store(&out, CArchive::store);
        text.Serialize(store);
        store.Close();
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
    return 0;
}
