// Start-up of the real program to its first picture: from the moment the
// process is started to the end of the first paint of its design view
// (which the program reports under STITCHORA_EXIT_AFTER_FIRST_PAINT), with
// a new empty design and with a design file of 100,000 stitches named on
// the command line (shown in that first paint), with a fresh profile each
// time. Under a real X server (Xvfb, started by the benchmark, with the xcb
// platform) where Xvfb is installed, else offscreen; the label says which.
// Every launch is a repetition of its own and reported as such, beside
// their median. The start waits for its splash to be read; the counters
// give those waits (pauses_ms), the rest (own_work_ms) and the end of the
// splash's first paint (splash_ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/childprocess.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGiveUpMs = 30000;

// 100 run objects of 1,000 stitches.
void WriteDesign(const std::string& path) {
    CDrawingDoc doc;
    auto* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
    for (int i = 0; i < 100; ++i) {
        auto* run = new CRun;
        auto* block = new CNeedleStitch(i % 10);
        for (int k = 0; k < 1000; ++k) block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, k * 10, i * 100 + (k % 2) * 30));
        run->m_stitch.Blocks().AddTail(block);
        // Bounds as generation leaves them: the extent and the previews
        // of a save are fitted to them.
        run->RecalcBounds(1);
        layer->AddObject(run);
    }
    doc.SaveDesignFile(path.c_str());
}

// The X server of all launches, started with the first one.
benchsupport::XServer& Server() {
    static benchsupport::XServer server;
    return server;
}

struct StartFigures {
    long long firstPaintNs = -1;  // from the start to the end of the first paint of the design
    long long pausesNs = 0;       // the waits for the splash to be read, inside that time
    long long splashNs = -1;      // from the start to the end of the splash's first paint
};

// Starts the program and answers its start-up moments.
StartFigures StartToFirstPaint(const fs::path& home, const std::string& design) {
    fs::remove_all(home / "config");
    const std::string& display = Server().display();
    // The built-in language: a system language without a catalogue would
    // stop the start at a message.
    std::vector<std::string> env =
        benchsupport::FreshEnvironment(home, display.empty() ? "offscreen" : "xcb", display);
    env.push_back("STITCHORA_EXIT_AFTER_FIRST_PAINT=1");
    std::vector<std::string> args;
    if (!design.empty()) args.push_back(design);
    const benchsupport::ChildRun run =
        benchsupport::RunChild(STITCHORA_PROGRAM_PATH, args, env, "startup-pauses-ns", kGiveUpMs);
    StartFigures f;
    const long long painted = benchsupport::ReportedValue(run.output, "first-paint-ns");
    if (painted < 0) return f;
    f.firstPaintNs = painted - run.startNs;
    f.pausesNs = std::max(0LL, benchsupport::ReportedValue(run.output, "startup-pauses-ns"));
    const long long splash = benchsupport::ReportedValue(run.output, "splash-paint-ns");
    if (splash >= 0) f.splashNs = splash - run.startNs;
    return f;
}

void BM_ProgramStartToFirstPaint(benchmark::State& state) {
    benchsupport::Application();
    const fs::path home = fs::temp_directory_path() / ("stitchora_first_paint_" + std::to_string(::getpid()));
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_all);  // a runtime folder is private
    std::string design;
    if (state.range(0)) {
        design = (home / "design.hvd").string();
        WriteDesign(design);
    }
    state.SetLabel(Server().display().empty() ? "offscreen" : "xcb on Xvfb");
    for (auto _ : state) {
        const StartFigures f = StartToFirstPaint(home, design);
        if (f.firstPaintNs < 0) {
            state.SkipWithError("the program did not report its first paint");
            break;
        }
        state.SetIterationTime(double(f.firstPaintNs) * 1e-9);
        // The start waits for its splash to be read (500 ms before each
        // stage, 1000 ms at the end): the program's own work is the rest.
        state.counters["pauses_ms"] = double(f.pausesNs) * 1e-6;
        state.counters["own_work_ms"] = double(f.firstPaintNs - f.pausesNs) * 1e-6;
        if (f.splashNs >= 0) state.counters["splash_ms"] = double(f.splashNs) * 1e-6;
    }
    fs::remove_all(home);
}
BENCHMARK(BM_ProgramStartToFirstPaint)
    ->ArgName("stitches_100k")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
