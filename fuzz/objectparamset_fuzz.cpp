// Reads arbitrary bytes as a parameter-library file ("Object.CGO" or a
// library picked anywhere). A bad file ends the reading with an error: no
// crash, no huge allocation, no read past the data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/objectparamset.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> copy(data, data + size);
    copy.reserve(1);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CObjectParamSet set;
    CArchive ar(&file, CArchive::load);
    set.LoadFromArchive(ar);
    return 0;
}
