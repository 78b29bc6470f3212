// Reads arbitrary bytes as a part of a language catalogue, which anyone can
// put into the program's language folder: the first byte picks the part, 0
// the strings file, 1 a menu, 2 a dialog template. A bad part is refused; a
// text read from the strings file is never taken as a format that asks for
// other arguments than the program passes (the count of found files is
// formatted with it here).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/tempfile_fuzz_common.h"
#include "platform/base/cstring.h"
#include "platform/base/stringtable.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/menu.h"

namespace {
constexpr UINT kFoundFilesText = 3457;  // "%d" files found

void ReadStrings(const uint8_t* data, size_t size) {
    const FuzzTempFile strings("catalogue_fuzz", ".txt", data, size);
    if (LoadLanguageStringTable(strings.Path())) {
        CString report;
        report.Format(kFoundFilesText, 12);
        ResetLanguageStringTable();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: ReadStrings(data + 1, size - 1); break;
    case 1: {
        CMenu menu;
        if (menu.LoadMenuText(text.c_str())) menu.DestroyMenu();
        break;
    }
    default: {
        stitchora::win::DialogTemplate dialog;
        stitchora::win::ParseDialogTemplate(text, dialog);
        break;
    }
    }
    return 0;
}
