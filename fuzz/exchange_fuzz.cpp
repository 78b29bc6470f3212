// Reads arbitrary bytes as request frames of partner programs (and as reply
// frames) and every text they carry as a command text and a picture option
// text; a frame read is written again and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/collections.h"
#include "platform/win/singleinstance.h"
#include "shell/exchangeprotocol.h"

namespace {

namespace frames = stitchora::win::exchangeframe;

void WalkTexts(const stitchora::win::ExchangeFrame& frame) {
    for (const std::string& text : frame.texts) {
        CStringArray fields;
        SplitFields(CString(text.c_str()), fields);
        int index = 0;
        int sum = NextIntField(fields, -1, index);
        while (index < fields.GetSize()) sum += NextTextField(fields, "", index).GetLength();
        CString reply;
        AppendIntField(reply, sum);
        AppendField(reply, CString(text.c_str()));
        const ExchangeImageOptions options = ParseImageOptions(CString(text.c_str()));
        if (options.width == 0x7FFFFFFF && options.height == 0x7FFFFFFF) std::abort();  // keep the parse
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool replies : {false, true}) {
        std::string_view rest = bytes;
        for (;;) {
            stitchora::win::ExchangeFrame frame;
            size_t used = 0;
            if (frames::Decode(rest, replies, frame, used) != frames::Decoded::Frame) break;
            WalkTexts(frame);
            const std::string again = frames::Encode(frame);
            if (again.empty() || again != rest.substr(0, used)) std::abort();
            rest.remove_prefix(used);
        }
    }
    return 0;
}
