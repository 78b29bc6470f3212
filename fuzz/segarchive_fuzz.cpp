// Reads arbitrary bytes as an older segment archive.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "exchange/legacyimport.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    // An empty vector may hand out a null data(); reserving one byte gives the file a real address
    // while its length stays 0.
    if (bytes.empty()) bytes.reserve(1);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    LegacyImportState& state = GetLegacyImportState();
    state.Clear();
    try {
        CArchive ar(&file, CArchive::load);
        ReadSegmentArchive(ar);
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached after a caught exception too, so a read that stops halfway is also followed by a
    // clear.
    state.Clear();
    return 0;
}
