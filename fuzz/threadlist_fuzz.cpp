// Reads arbitrary bytes as a thread-list library file, then writes what was
// read and reads it back: the records must survive unchanged.
#include <cstdint>
#include <cstdlib>

#include "fuzz/tempfile_fuzz_common.h"
#include "library/threadlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    FuzzTempFile file("threadlist", ".TLB", data, size);
    ThreadList list;
    if (!ReadThreadListFile(file.Path(), list)) return 0;
    if (list.empty() || list.size() > 100) std::abort();
    FuzzTempFile again("threadlist_again", ".TLB", nullptr, 0);
    if (!WriteThreadListFile(again.Path(), list)) std::abort();
    ThreadList back;
    if (!ReadThreadListFile(again.Path(), back) || back != list) std::abort();
    return 0;
}
