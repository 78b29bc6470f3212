// Reads arbitrary bytes as text on the system clipboard, which any program
// on the desktop can put there: pasted outside the text tool it becomes a
// text object, which is measured and stored. Invalid UTF-8, control
// characters and NUL bytes included: no crash, no hang, no read past the
// text.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "lettering/text.h"
#include "platform/base/archive.h"
#include "platform/base/cstring.h"
#include "platform/base/file.h"

namespace {
// Every character looks for a face that holds it; beyond a few dozen
// characters a text only repeats that work, and the fuzzer would spend its
// time in the font matching.
constexpr size_t kMaxTextBytes = 96;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size = std::min(size, kMaxTextBytes);
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CText object(text, nullptr, nullptr, 0);
    object.UpdateBounds(1);
    try {
        CMemFile out;
        CArchive store(&out, CArchive::store);
        object.Serialize(store);
        store.Close();
    } catch (const CArchiveException&) {
        // A text GBK cannot hold is refused when stored.
    }
    return 0;
}
