// Reads arbitrary bytes as the program's own clipboard format, which any
// program on the desktop can put there: a bad block gives false and an
// empty list, never a crash, a huge allocation or a read past the data.
#include <cstddef>
#include <cstdint>

#include "foundation/objectlist.h"
#include "platform/base/collections.h"

class CDocument;
bool ReadClipboardObjects(const BYTE* data, size_t size, CDocument* doc, CObList& out);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CObList list;
    if (ReadClipboardObjects(data, size, nullptr, list)) DeleteAllObjects(list);
    return 0;
}
