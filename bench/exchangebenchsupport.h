// What the benchmarks of the vector-file readers and writers share: a
// large drawing of plain curves and a file in the temporary folder.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "objects/curves/curve.h"
#include "platform/base/collections.h"

// 2,000 open outlines of 500 corners each (a million vertices), 50 to a
// row 60 mm apart: 3 m wide.
struct BenchOutlines {
    static constexpr int kOutlines = 2000;
    static constexpr int kCorners = 500;

    BenchOutlines() {
        for (int i = 0; i < kOutlines; ++i) {
            auto* curve = new CCurve;
            const int x0 = (i % 50) * 6000, y0 = (i / 50) * 6000;
            for (int k = 0; k < kCorners; ++k)
                curve->AppendNode(x0 + (k * 37) % 5000, y0 + (k * 53) % 5000, kNodeCorner, 0);
            curve->RecalcGeometry(TRUE);
            list.AddTail(curve);
        }
    }
    ~BenchOutlines() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    BenchOutlines(const BenchOutlines&) = delete;
    BenchOutlines& operator=(const BenchOutlines&) = delete;
    CObList list;
};

// A file of this process's own in the temporary folder.
inline std::string BenchTempPath(const char* extension) {
    return (std::filesystem::temp_directory_path() / ("stitchora_bench_" + std::to_string(::getpid()) + extension))
        .string();
}
