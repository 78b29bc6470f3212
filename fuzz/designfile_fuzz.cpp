// Reads arbitrary bytes as a design file into a document. A bad file ends
// the reading with an error and leaves the document as it was: no crash, no
// huge allocation, no read past the data.
//
// Building a document (profile, thread table, object defaults) costs far
// more than reading most inputs, so one document serves every input: the
// reading fills a record of its own and hands it to the document only when
// the whole file was read, so a refused input leaves the document as it was
// built. A document that took a design is dropped, and the next input
// meets a new one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/drawingdoc.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept to the end of the run (reachable, so no leak).
    static CDrawingDoc* doc = nullptr;
    if (!doc) doc = new CDrawingDoc;
    std::vector<BYTE> copy(data, data + size);
    copy.reserve(1);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    bool read = false;
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = doc;
        ar.SetStrictSchema(true);
        doc->Serialize(ar);
        read = true;
    } catch (const CException&) {
    } catch (const std::exception&) {
    }
    if (read) {
        delete doc;
        doc = nullptr;
    }
    return 0;
}
