// Reads arbitrary bytes as a pattern and as a motif clipboard file (files
// the load-clipboard commands may pick anywhere). A bad file ends with a
// message and an empty list: no crash, no huge allocation, no read past the
// data.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win/winapp.h"
#include "shell/mainframe.h"

namespace {
class SilentDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest&) override { return IDOK; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentDriver driver;
    stitchora::win::SetTestDriver(&driver);
    const std::string path = "/tmp/stitchora_clipboard_fuzz_" + std::to_string(::getpid()) + ".CLP";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        CMainFrame frame;
        frame.LoadPatternClipFrom(path.c_str());
        frame.LoadMotifClipFrom(path.c_str());
    }
    std::remove(path.c_str());
    stitchora::win::SetTestDriver(nullptr);
    return 0;
}
