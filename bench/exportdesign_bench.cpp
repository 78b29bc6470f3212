// A design of a million stitches saved as a DST file through the export
// path: the design is compiled into records, the records become DST bytes
// and the file is written, in the work buffer that grows with the design.
//
// BM_ExportDesignDst, the warm figure: every export follows a paint with
// Qt, as a save follows the view's paint in the running program
// (after_qt_paint:1), or the cleared register state (0) for comparison, in
// a process that has exported the design once before.
//
// BM_ExportDesignDstFirstInProcess, the fresh figure: the first save of a
// run of the program. Every repetition starts the driver stitchora_first_operation in
// a new process, which starts the program's main window, makes the design,
// lets the window paint and then saves the design as DST the way the
// program saves (compile, encode, the safe save); the time is the save's,
// reported by the driver, beside its floors (fresh_mib, floor_ms,
// floor_after_wait_ms and the ratios, as for BM_DstSaveThenOpenFirstInProcess).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/childprocess.h"
#include "bench/exchangebenchsupport.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/workbuffer.h"
#include "machine/exportdesign.h"
#include "machine/outputparams.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kStitches = 1000000;

// Rows of 1,000 zigzag stitches, one colour per 100 rows.
void AddDesign(CDrawingDoc& doc) {
    CTape* tape = nullptr;
    CNeedleStitch* block = nullptr;
    for (int i = 0; i < kStitches; ++i) {
        if (i % 100000 == 0) {
            tape = new CTape;
            block = new CNeedleStitch;
            block->SetAttr(i / 100000);
            tape->m_stitch.Blocks().AddTail(block);
            doc.GetCurrentLayer()->AddObject(tape);
        }
        block->Points().AddTail(NeedlePoint(0, 255, (i % 1000) * 20, (i / 1000) * 30 + (i % 2) * 25));
        if (i % 100000 == 99999) tape->UpdateBounds(1);
    }
    doc.RecalcExtent(nullptr, 0, 0);
}

void BM_ExportDesignDst(benchmark::State& state) {
    const MainFrameBuffer saved = g_mainWorkBuffer;
    CreateWorkBuffer(kWorkBufferStartSize);
    CDrawingDoc doc;
    AddDesign(doc);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("stitchora_export_" + std::to_string(::getpid()) + ".DST")).string();
    // The first export grows the work buffer; the timed ones find it grown.
    if (ExportDesign(&doc, path.c_str(), kFileDST) != 1) state.SkipWithError("the design was not written");
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExportDesign(&doc, path.c_str(), kFileDST));
    }
    state.SetItemsProcessed(state.iterations() * kStitches);
    state.counters["work_buffer_MiB"] = static_cast<double>(g_mainWorkBuffer.nSize >> 20);
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::uint32_t h = 2166136261u;
        for (int c; (c = std::fgetc(f)) != EOF;) h = (h ^ static_cast<std::uint32_t>(c)) * 16777619u;
        std::fclose(f);
        state.counters["file_hash"] = h;
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    DestroyWorkBuffer();
    g_mainWorkBuffer = saved;
}
BENCHMARK(BM_ExportDesignDst)
    ->Setup(benchsupport::EnterState)
    ->Apply(benchsupport::AfterQtPaint)
    ->Unit(benchmark::kMillisecond);

void BM_ExportDesignDstFirstInProcess(benchmark::State& state) {
    const std::string path = BenchTempPath("_export_first.DST");
    benchsupport::FreshFloors floors;
    double took = 0;
    for (auto _ : state) {
        const std::string out = benchsupport::RunFirstOperation({"save", path, std::to_string(kStitches)});
        const long long ns = benchsupport::ReportedValue(out, "first-save-ns");
        if (ns < 0) {
            state.SkipWithError("the driver did not report a save");
            break;
        }
        took = double(ns) * 1e-6;
        floors = benchsupport::FreshTouchFloors(out);
        state.SetIterationTime(double(ns) * 1e-9);
    }
    benchsupport::ReportFreshFloors(state, floors, took);
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_ExportDesignDstFirstInProcess)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
