// Start-up of the program: from InitInstance to the first idle call, with a
// fresh profile, offscreen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/profile.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/stitchoraapp.h"

// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

void BM_StartToFirstIdle(benchmark::State& state) {
    benchsupport::Application();
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("stitchora_start_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string profile = (dir / "Stitchora.ini").string();
    SetProfilePath(profile.c_str());
    // Any question is answered at once instead of waiting for a person.
    stitchora::win::TestDriver answers;
    stitchora::win::TestDriver* old = stitchora::win::SetTestDriver(&answers);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(profile);
        state.ResumeTiming();
        CStitchoraApp app(0x0804);
        app.SetInstanceFolder((dir / "run").c_str());
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        app.PumpIdle(1);
        state.PauseTiming();
        app.CloseAllDocuments(TRUE);
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    stitchora::win::SetTestDriver(old);
    SetProfilePath("");
    fs::remove_all(dir);
}
BENCHMARK(BM_StartToFirstIdle)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
