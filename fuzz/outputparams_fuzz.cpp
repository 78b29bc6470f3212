// Reads arbitrary bytes as the output-parameter record of a design file.
// Every failure must be an archive or file exception that leaves the record
// as it was: no crash, no huge allocation, no read past the data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/outputparams.h"
#include "platform/base/archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> copy(data, data + size);
    copy.reserve(1);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    OutputParams params;
    params.embroidery.nRatio = 77;
    try {
        CArchive ar(&file, CArchive::load);
        OutputParams::Serialize(ar, params);
    } catch (CArchiveException&) {
        if (params.embroidery.nRatio != 77 || params.schiffli.npList.GetCount() != 0) __builtin_trap();
    } catch (CFileException&) {
    }
    return 0;
}
