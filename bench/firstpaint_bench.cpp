// Start-up of the real program to its first picture: from the moment the
// process is started to the end of the first paint of its design view
// (which the program reports under STITCHORA_EXIT_AFTER_FIRST_PAINT), with
// a new empty design and with a design file of 100,000 stitches named on
// the command line; offscreen, with a fresh profile each time. Every launch
// is a repetition of its own and reported as such, beside their median.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kGiveUpMs = 30000;

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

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

// Starts the program and answers the nanoseconds from the start to the end
// of its first paint, or -1.
long long StartToFirstPaint(const fs::path& home, const std::string& design) {
    fs::remove_all(home / "config");
    // The built-in language: a system language without a catalogue would
    // stop the start at a message.
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "STITCHORA_EXIT_AFTER_FIRST_PAINT=1",
                                    "LANG=zh_CN.UTF-8", "LC_ALL=zh_CN.UTF-8",
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_RUNTIME_DIR=" + home.string(), "HOME=" + home.string()};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = STITCHORA_PROGRAM_PATH;
    std::vector<char*> argv = {program.data()};
    std::string file = design;
    if (!file.empty()) argv.push_back(file.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const long long start = MonotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    long long painted = -1;
    if (spawned == 0) {
        // A start that waits for a person (a message) gives up after a while.
        std::string text;
        pollfd in{pipeFds[0], POLLIN, 0};
        char chunk[256];
        while (painted < 0 && poll(&in, 1, kGiveUpMs) > 0) {
            const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
            if (got <= 0) break;
            text.append(chunk, static_cast<size_t>(got));
            const size_t at = text.find("first-paint-ns ");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos)
                std::sscanf(text.c_str() + at, "first-paint-ns %lld", &painted);
        }
        close(pipeFds[0]);
        if (painted < 0) kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    } else {
        close(pipeFds[0]);
    }
    return painted < 0 ? -1 : painted - start;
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
    for (auto _ : state) {
        const long long ns = StartToFirstPaint(home, design);
        if (ns < 0) {
            state.SkipWithError("the program did not report its first paint");
            break;
        }
        state.SetIterationTime(double(ns) * 1e-9);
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
