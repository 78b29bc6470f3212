// Saving and loading a whole design file: 100 run objects holding 100,000
// needle points in their stitch containers, with the header, previews, view
// settings and print parameters of a real save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
// Last: Qt's headers define words that the model headers use.
#include <QGuiApplication>

namespace {

constexpr int kObjects = 100;
constexpr int kPointsEach = 1000;

void EnsureGui() {
    static int argc = 1;
    static char name[] = "stitchora_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) static QGuiApplication app(argc, argv);
}

void FillDesign(CDrawingDoc& doc) {
    auto* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
    for (int i = 0; i < kObjects; ++i) {
        auto* run = new CRun;
        auto* block = new CNeedleStitch(i % 10);
        for (int k = 0; k < kPointsEach; ++k) {
            NeedlePoint p(kPointStitch, kCodeNone);
            p.x = k * 10;
            p.y = i * 100 + (k % 2) * 30;
            block->Points().AddTail(p);
        }
        run->m_stitch.Blocks().AddTail(block);
        layer->AddObject(run);
    }
}

std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / ("stitchora_bench_design_" + std::to_string(::getpid()) + ".hvd"))
        .string();
}

void BM_DesignFileSave(benchmark::State& state) {
    EnsureGui();
    CDrawingDoc doc;
    FillDesign(doc);
    const std::string path = BenchPath();
    for (auto _ : state) benchmark::DoNotOptimize(doc.SaveDesignFile(path.c_str()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DesignFileSave)->Unit(benchmark::kMillisecond);

void BM_DesignFileLoad(benchmark::State& state) {
    EnsureGui();
    CDrawingDoc source;
    FillDesign(source);
    const std::string path = BenchPath();
    source.SaveDesignFile(path.c_str());
    for (auto _ : state) {
        CDrawingDoc doc;
        benchmark::DoNotOptimize(doc.OpenDesignFile(path.c_str()));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_DesignFileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
