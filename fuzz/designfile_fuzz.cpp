// Reads arbitrary bytes as a design file into a document. A bad file ends
// the reading with an error and leaves the document as it was: no crash, no
// huge allocation, no read past the data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/drawingdoc.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> copy(data, data + size);
    copy.reserve(1);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CDrawingDoc doc;
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        ar.SetStrictSchema(true);
        doc.Serialize(ar);
    } catch (const CException&) {
    } catch (const std::exception&) {
    }
    return 0;
}
