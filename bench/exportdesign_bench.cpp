// A design of a million stitches saved as a DST file through the export
// path: the design is compiled into records, the records become DST bytes
// and the file is written, in the work buffer that grows with the design.
// Every export follows a paint with Qt, as a save follows the view's paint
// in the running program (after_qt_paint:1), or the cleared register state
// (0) for comparison.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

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

}  // namespace
