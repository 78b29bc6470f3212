// One Qt application for the benchmarks that need windows or fonts, on the
// offscreen platform unless another is asked for; and the two states of the
// vector registers a benchmark of the program's hot paths starts from.
#pragma once
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/base/vectorstate.h"

namespace benchsupport {

inline QApplication& Application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stitchora_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Qt's raster code leaves the vector registers in the state the running
// program is normally in: a fill and a few lines into an image, as a view's
// paint or a save's preview bitmaps do.
inline void PaintWithQt() {
    Application();
    static QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawLine(0, 0, 255, 200);
    painter.drawLine(0, 255, 200, 0);
}

// A benchmark registered with AfterQtPaint() runs twice: argument 0 from the
// clean register state, 1 after a Qt paint. EnterState is called outside
// the timing before every iteration.
inline void AfterQtPaint(benchmark::internal::Benchmark* b) { b->ArgName("after_qt_paint")->Arg(0)->Arg(1); }

inline void EnterState(const benchmark::State& state) {
    if (state.range(0)) PaintWithQt();
    else stitchora::ClearUpperVectorState();
}

// Every benchmark starts from a register state of its own choosing, not the
// one the benchmark before it left: its Setup is EnterState when it takes
// the after_qt_paint argument, else this one, the running program's state.
inline void StartAfterQtPaint(const benchmark::State&) { PaintWithQt(); }

}  // namespace benchsupport
