// One Qt application for the benchmarks that need windows or fonts, on the
// offscreen platform unless another is asked for.
#pragma once
#include <QApplication>

namespace benchsupport {

inline QApplication& Application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stitchora_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace benchsupport
