// The main frame's start-up on a fresh profile, offscreen: window, both
// start-up stages (16 MB work buffer, font lists, settings) and the first
// idle call, then the frame's close.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/profileaccess.h"
#include "platform/base/profile.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"

// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

using benchsupport::Application;

void BM_MainFrameStartToFirstIdle(benchmark::State& state) {
    Application();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stitchora_bench_frame_" + std::to_string(::getpid()));
    CWinApp app;
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SetProfilePath((dir / "Stitchora.ini").c_str());
        state.ResumeTiming();
        auto* frame = new CMainFrame;
        frame->LoadFrame(0, WS_OVERLAPPEDWINDOW);
        app.m_pMainWnd = frame;
        frame->SetProfile(&profile);
        frame->InitFrameState();
        frame->InitFrameSettings();
        benchmark::DoNotOptimize(frame->OnIdleWork(1));
        frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetProfilePath("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainFrameStartToFirstIdle)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
