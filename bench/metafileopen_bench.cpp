// Opening an enhanced metafile that the program wrote: a design of 6,000
// stitches in three colours beside a few outlines, saved as EMF the way
// 另存为 saves it, then opened in the main frame as the open command opens
// it (read, placed at the page's origin, shown in a new design window), or
// only read into a layer of objects. The design window is closed and what
// was read deleted outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/exchangebenchsupport.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "exchange/vectorreaders.h"
#include "foundation/restext.h"
#include "objects/curves/curve.h"
#include "platform/base/profile.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "foundation/profileaccess.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "tests/support/workbuffer.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// Both benchmarks first build the same design in a temporary document and export it, so they read
// a file of the same content. One sets up an application with a main frame and a document
// template, then times opening the file and handling the pending events. The other has no frame:
// it supplies a work buffer and a screen context and calls the reader directly. Each counts the
// objects read, reports the file size and removes its file at the end.
constexpr int kStitches = 6000;
constexpr int kColours = 3;

// Rows of 60 zigzag stitches, a colour to each third of them, and four
// closed outlines around the rows.
void AddDesign(CDrawingDoc& doc) {
    CLayer* layer = doc.GetCurrentLayer();
    for (int c = 0; c < kColours; ++c) {
        auto* tape = new CTape;
        auto* block = new CNeedleStitch;
        block->SetAttr(c);
        tape->m_stitch.Blocks().AddTail(block);
        // Each colour takes 2,000 consecutive stitches, which is not a whole number of rows, so
        // the colour changes within a row. Stitch 2000, the first of the second colour, is number
        // 20 of row 33 and lies at x = 20 * 40 + 20 = 820, y = 33 * 35 = 1155.
        for (int i = c * kStitches / kColours; i < (c + 1) * kStitches / kColours; ++i)
            block->Points().AddTail(NeedlePoint(0, 255, (i % 60) * 40 + (i / 60 % 2) * 20, (i / 60) * 35 + (i % 2) * 30));
        // The bounds are updated only after all points are in, and before the tape joins the
        // layer.
        tape->UpdateBounds(1);
        layer->AddObject(tape);
    }
    for (int k = 0; k < 4; ++k) {
        auto* curve = new CCurve;
        // The stitches reach x = 2380 and y = 3495, so even the smallest margin of 200 keeps an
        // outline clear of them. The margins 200, 350, 500 and 650 nest the four outlines.
        const int m = 200 + k * 150;
        for (POINT p : {POINT{-m, -m}, POINT{2400 + m, -m}, POINT{2400 + m, 3500 + m}, POINT{-m, 3500 + m}})
            curve->AppendNode(p.x, p.y, kNodeCorner, 0);
        curve->RecalcGeometry(TRUE);
        curve->Close(nullptr);
        layer->AddObject(curve);
    }
    // Comes last so that the extent takes in the tapes as well as the outlines.
    doc.RecalcExtent(nullptr, 0, 0);
}

// The document lives only in here, so the caller gets nothing but the path and has to remove the
// file. After a failed export the error is set before the caller's timing loop starts, and the
// loop then runs no iteration.
std::string WriteSavedDesign(benchmark::State& state) {
    const std::string path = BenchTempPath(".emf");
    CDrawingDoc doc;
    AddDesign(doc);
    if (doc.ExportVectorFile(path.c_str(), kFileEMF) != 1) state.SkipWithError("the metafile was not written");
    return path;
}

void BM_MetafileOpenInMainFrame(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stitchora_bench_emf_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The profile path is set before the application and the frame exist, so that their settings
    // come from the empty folder and not from a user's profile.
    SetProfilePath((dir / "Stitchora.ini").c_str());
    const std::string path = WriteSavedDesign(state);
    {
        CWinApp app;
        CProfileAccess profile;
        profile.SetStartupComplete(true);
        auto* frame = new CMainFrame;
        frame->LoadFrame(0, WS_OVERLAPPEDWINDOW);
        app.m_pMainWnd = frame;
        frame->SetProfile(&profile);
        // The template has to be registered before the first OpenDocumentFile, which finds through
        // it the document, frame and view classes to create.
        app.AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS(CDrawingDoc), RUNTIME_CLASS(CChildFrame),
                                                 RUNTIME_CLASS(CDrawingView)));
        frame->InitFrameState();
        frame->InitFrameSettings();
        long long objects = 0;
        for (auto _ : state) {
            auto* doc = dynamic_cast<CDrawingDoc*>(app.OpenDocumentFile(path.c_str()));
            if (!doc) {
                state.SkipWithError("the metafile was not opened");
                // SkipWithError does not leave the loop by itself, so the break is needed to keep
                // the null document from being used below.
                break;
            }
            // Events waiting after the open, such as the new window's painting, are handled while
            // the clock still runs.
            QCoreApplication::processEvents();
            state.PauseTiming();
            // Starts again at zero in each iteration, so the counter reports the objects of one
            // document and not a sum over all iterations.
            objects = 0;
            for (POSITION p = doc->m_layers.GetHeadPosition(); p;)
                objects += static_cast<CLayer*>(doc->m_layers.GetNext(p))->m_objects.GetCount();
            doc->SetModifiedFlag(FALSE);
            doc->OnCloseDocument();
            // Qt holds back deleteLater deletions until an event loop runs. Sending them here
            // keeps closed windows from piling up across iterations and their deletion out of the
            // timed part.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            state.ResumeTiming();
        }
        state.counters["objects"] = static_cast<double>(objects);
        app.CloseAllDocuments(TRUE);
        frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The size must be read before the file is removed.
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    std::filesystem::remove(path);
    SetProfilePath("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MetafileOpenInMainFrame)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_MetafileReadOfSavedDesign(benchmark::State& state) {
    // No main frame is set up here, so the benchmark provides 16 MiB of work space itself, for as
    // long as the function runs.
    ScopedWorkBuffer work(size_t{1} << 24);
    const std::string path = WriteSavedDesign(state);
    CClientDC screen(nullptr);
    long long objects = 0;
    for (auto _ : state) {
        CObList layers;
        RECT bounds;
        // The reader is a temporary, so its construction and destruction are timed along with the
        // reading.
        benchmark::DoNotOptimize(CMetafileReader(path.c_str(), &screen).Read(layers, bounds));
        // The list does not delete its elements when it goes out of scope, so the layers are
        // counted and then deleted one by one with the clock stopped.
        state.PauseTiming();
        objects = 0;
        for (POSITION p = layers.GetHeadPosition(); p;)
            objects += static_cast<CLayer*>(layers.GetNext(p))->m_objects.GetCount();
        while (!layers.IsEmpty()) delete layers.RemoveHead();
        state.ResumeTiming();
    }
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    state.counters["objects"] = static_cast<double>(objects);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(BM_MetafileReadOfSavedDesign)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
