// Reads arbitrary bytes as a pattern and as a motif clipboard file (files
// the load-clipboard commands may pick anywhere). A bad file ends with a
// message and an empty list: no crash, no huge allocation, no read past the
// data.
#include <cstddef>
#include <cstdint>

#include "fuzz/tempfile_fuzz_common.h"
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
    {
        const FuzzTempFile clip("clipboard_fuzz", ".CLP", data, size);
        CMainFrame frame;
        frame.LoadPatternClipFrom(clip.Path());
        frame.LoadMotifClipFrom(clip.Path());
    }
    stitchora::win::SetTestDriver(nullptr);
    return 0;
}
