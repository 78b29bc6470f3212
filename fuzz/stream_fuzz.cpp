// Reads arbitrary bytes as a five-byte record stream design into a document
// with one layer.
#include <cstddef>
#include <cstdint>
#include <new>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "fuzz/tempfile_fuzz_common.h"
#include "platform/base/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzTempFile stream("stream", ".bin", data, size);
    CDrawingDoc doc;
    while (doc.m_layers.GetCount() > 1) delete doc.m_layers.RemoveHead();
    doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
    try {
        doc.ImportStreamDesign(stream.Path());
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
