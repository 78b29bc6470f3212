// Reads arbitrary bytes as a five-byte record stream design into a document
// with one layer.
//
// One document serves every input (building one costs far more than
// reading most streams): after each input the objects read are deleted and
// the output parameters and extents the import may change are put back as
// they were, so that every input meets the same document.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "fuzz/tempfile_fuzz_common.h"
#include "platform/base/exceptions.h"

namespace {

struct FuzzDocument {
    FuzzDocument() {
        while (doc.m_layers.GetCount() > 1) delete doc.m_layers.RemoveHead();
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        output = doc.m_output;
        extent = doc.m_header.m_rcExtent;
        stitchExtent = doc.m_rcStitch;
    }
    // Back to the state after construction.
    void Reset() {
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        doc.m_output = output;
        doc.m_header.m_rcExtent = extent;
        doc.m_rcStitch = stitchExtent;
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.SetModifiedFlag(FALSE);
    }
    CDrawingDoc doc;
    OutputParams output;
    RECT extent;
    RECT stitchExtent;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzDocument* fuzz = new FuzzDocument;  // kept to the end of the run
    const FuzzTempFile stream("stream", ".bin", data, size);
    try {
        fuzz->doc.ImportStreamDesign(stream.Path());
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
    fuzz->Reset();
    return 0;
}
