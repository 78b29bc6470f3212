// Reads arbitrary bytes with every embroidery machine-file reader of the
// tape, as whole files and as bare records, then cuts the tape at its trims.
#include <cstdint>
#include <cstring>
#include <memory>

#include "foundation/devsettings.h"
#include "stitchobjects/tape.h"
#include "stitchobjects/tape/taperecords.h"

namespace {
constexpr int kFormats[] = {2200, 2201, 2202, 2206, 2207, 2208, 2209, 2210};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // The settings that change how records are read follow the input's size.
    g_ioSettings.iDstSequinCodeMode = static_cast<int>(size % 4);
    g_ioSettings.bStopToChgColor = static_cast<int>((size / 4) % 2);
    g_ioSettings.bChgSameColToStop = static_cast<int>((size / 8) % 2);
    ResetTapeDevices();
    // An exact copy, so that any read past the end is seen.
    std::unique_ptr<BYTE[]> copy(new BYTE[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(copy.get(), data, size);
    for (int format : kFormats) {
        for (int raw = 0; raw <= 1; ++raw) {
            CTape tape;
            int x = 0, y = 0, colour = 0;
            TapeReadReport report;
            tape.ImportTape(format, copy.get(), static_cast<int>(size), &x, &y, &colour, raw, &report);
            tape.UpdateBounds(1);
            CObList pieces;
            tape.SplitTapeAtTrims(pieces, 3);
            pieces.RemoveAndDeleteAll();
        }
    }
    return 0;
}
