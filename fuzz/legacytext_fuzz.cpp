// Reads arbitrary bytes as the text record of an older vector file's text
// segment (CPunchingText, with its outline library of letters, elements and
// contours). Every failure must be an archive or file exception: no crash,
// no leak, no allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lettering/legacytext.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> copy(data, data + size);
    copy.reserve(1);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    try {
        CArchive ar(&file, CArchive::load);
        CPunchingText text;
        text.Serialize(ar);
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
    return 0;
}
