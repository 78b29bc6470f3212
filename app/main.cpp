// Stitchora: embroidery and quilting design program.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/base/heapreuse.h"
#include "shell/stitchoraapp.h"

int main(int argc, char** argv) {
    stitchora::KeepFreedMemoryForReuse();
    CString file;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts(static_cast<const char*>(ProgramNameAndVersion()));
            return 0;
        }
        // The first other argument names a file to open; the running
        // instance gets it as an absolute path.
        if (file.IsEmpty() && argv[i][0] != '-') {
            std::error_code ec;
            const auto abs = std::filesystem::absolute(argv[i], ec);
            file = ec ? CString(argv[i]) : CString(abs.lexically_normal().string());
        }
    }
    CStitchoraApp app;
    // Another program starts this one with exactly this one argument.
    const bool exchange = argc == 2 && std::strcmp(argv[1], CStitchoraApp::kExchangeStart) == 0;
    app.SetExchangeStart(exchange);
    if (!exchange) app.SetCommandLineFile(file);
    if (!app.InitApplication(argc, argv)) return 0;
    return app.Run();
}
