// Feeds arbitrary bytes to the digitizer report decoder in both forms, in
// one piece and split at every eleventh byte, and maps what it decodes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/digitizerreports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CSize counts = DigitizerTabletCounts(4, 1270, 1270);
    for (int format : {kDigitizerFormatBinary, kDigitizerFormatAscii}) {
        CDigitizerReportDecoder whole(format), split(format);
        std::vector<DigitizerReport> a, b;
        whole.Feed(data, static_cast<int>(size), a);
        for (size_t at = 0; at < size; at += 11)
            split.Feed(data + at, static_cast<int>(size - at < 11 ? size - at : 11), b);
        if (a.size() != b.size()) __builtin_trap();
        for (const DigitizerReport& r : a) {
            const POINT p = DigitizerReportToScreen(r, counts, 1280, 1024, r.button & 1);
            if (p.x < 0 || p.x >= 1280 || p.y < 0 || p.y >= 1024) __builtin_trap();
        }
    }
    return 0;
}
