// The first save and the first open after the program starts, as a person meets them: a
// new process starts the program's main window, lets it paint, and then
// makes one save (compile, encode and the safe save of the file) or one
// open (reading and putting the design down in a new window) of a large
// design, timed alone. The figure is printed on standard output:
//
//   stitchora_first_operation save  FILE [STITCHES]   first-save-ns N
//   stitchora_first_operation open  FILE              first-open-ns N, parse-ns N
//   stitchora_first_operation save-open FILE [STITCHES]
//                                    first-save-ns N, first-open-ns N, first-save-open-ns N
//   stitchora_first_operation save-open-again FILE [STITCHES]
//                                    the same, then again-save-ns N, again-open-ns N,
//                                    again-save-open-ns N: the second time in the process
//   stitchora_first_operation touch MIB [small|huge] [WAIT_MS]
//                                    first-touch-ns N or first-touch-huge-ns N
//
// open (alone) then also times the tape reader's parse of the same file's
// bytes, already in memory, into a tape of its own in the same process
// (parse-ns, the second of two parses, as BM_TapeReadDstFromMemory times
// it): the open's work beside the parse it cannot do without.
//
// save and open also print the fresh memory the operation touched
// (first-op-fresh-kib: the growth of the process's resident memory over
// the operation), so that its floor can be measured: the first touch of as
// many bytes in a new process.
//
// save writes FILE in the format its extension names; the design is made
// before the timing (STITCHORA_FIRST_OP_STITCHES rows of zigzag stitches in
// tapes of 100,000 stitches, one colour each). touch gives the floor: the
// first touch of as many fresh bytes, through ordinary pages or through
// pages advised as huge, one kind a process: memory a process freed a
// moment ago is already backed and would make the second figure too good.
// Without a kind both are measured, huge pages first. WAIT_MS waits that
// long before the touch: a virtual machine whose kernel reports free memory
// to its host (the balloon's free page reporting, after about 2 s) has the
// memory that processes before it freed taken back, and a first touch of
// memory then costs the host's fault as well, as it does for a person who
// opens a file some seconds after the program started. The profile and instance folder are fresh and
// removed afterwards; a message is answered at once.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "platform/base/heapreuse.h"
#include "platform/base/profile.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"

#include <QApplication>
#include <QWidget>

namespace {

namespace fs = std::filesystem;

// Under `perf record --control fd:CTL,ACK` with STITCHORA_PERF_CTL_FD=CTL
// and STITCHORA_PERF_ACK_FD=ACK in the environment, the profile covers the
// timed operation alone (perf started with -D -1).
void PerfControl(const char* command) {
    static const char* ctl = std::getenv("STITCHORA_PERF_CTL_FD");
    static const char* ack = std::getenv("STITCHORA_PERF_ACK_FD");
    if (!ctl) return;
    const int fd = std::atoi(ctl);
    if (::write(fd, command, std::strlen(command)) < 0) return;
    if (ack) {
        char reply[8];
        if (::read(std::atoi(ack), reply, sizeof reply) < 0) return;
    }
}

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Rows of 1,000 zigzag stitches, a tape of one colour per 100,000.
void AddDesign(CDrawingDoc& doc, int stitches) {
    CTape* tape = nullptr;
    CNeedleStitch* block = nullptr;
    for (int i = 0; i < stitches; ++i) {
        if (i % 100000 == 0) {
            if (tape) tape->UpdateBounds(1);
            tape = new CTape;
            block = new CNeedleStitch;
            block->SetAttr((i / 100000) % 10);
            tape->m_stitch.Blocks().AddTail(block);
            doc.GetCurrentLayer()->AddObject(tape);
        }
        block->Points().AddTail(NeedlePoint(0, 255, (i % 1000) * 20, (i / 1000) * 30 + (i % 2) * 25));
    }
    if (tape) tape->UpdateBounds(1);
    doc.RecalcExtent(nullptr, 0, 0);
}

// Lets the window system deliver everything pending, the paints included.
void Settle(CWinApp& app) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    app.PumpIdle(1);
    if (auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd))
        if (QWidget* w = frame->Widget()) w->repaint();
    QCoreApplication::processEvents();
}

long long Touch(std::size_t bytes, bool huge) {
    const long long start = NowNs();
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return -1;
    if (huge) madvise(p, bytes, MADV_HUGEPAGE);
    auto* c = static_cast<volatile char*>(p);
    for (std::size_t i = 0; i < bytes; i += 4096) c[i] = 1;
    const long long took = NowNs() - start;
    munmap(p, bytes);
    return took;
}

// The process's resident memory in KiB.
long long ResidentKib() {
    long long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The tape reader's parse of the file's bytes, read into memory first: the
// second of two parses into a tape of its own, the first tape deleted
// before it (the heap then holds what one parse leaves).
long long ParseNs(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    std::string bytes;
    char chunk[1 << 16];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
    long long took = -1;
    for (int run = 0; run < 2; ++run) {
        CTape tape;
        int x = 0, y = 0, colour = 0;
        const long long start = NowNs();
        const int read = tape.ImportTapeDST(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()),
                                            &x, &y, &colour, 0);
        took = read > 0 ? NowNs() - start : -1;
    }
    return took;
}

int Usage() {
    std::fprintf(stderr, "usage: stitchora_first_operation save|open|save-open|save-open-again FILE [STITCHES] | touch MIB [small|huge] [WAIT_MS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    stitchora::KeepFreedMemoryForReuse();
    if (argc < 3) return Usage();
    const std::string op = argv[1];
    const std::string file = argv[2];
    const int stitches = argc > 3 ? std::atoi(argv[3]) : 1000000;
    const std::string kind = argc > 3 ? argv[3] : "";
    const bool again = op == "save-open-again";
    const bool save = op == "save" || op == "save-open" || again;
    const bool open = op == "open" || op == "save-open" || again;
    const bool touch = op == "touch";
    if (!save && !open && !touch) return Usage();

    const fs::path dir = fs::temp_directory_path() / ("stitchora_first_op_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SetProfilePath((dir / "Stitchora.ini").c_str());
    stitchora::win::TestDriver answers;
    stitchora::win::SetTestDriver(&answers);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    int status = 0;
    {
        CStitchoraApp app(0x0804);
        app.SetInstanceFolder((dir / "run").c_str());
        if (!app.InitApplication(qtArgc, qtArgv)) {
            std::fprintf(stderr, "start-up failed\n");
            fs::remove_all(dir);
            return 1;
        }
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
        CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
        if (!doc) {
            std::fprintf(stderr, "no design window\n");
            status = 1;
        }
        if (doc && save) AddDesign(*doc, stitches);
        Settle(app);
        if (touch) {
            const std::size_t bytes = static_cast<std::size_t>(std::atoll(file.c_str())) << 20;
            if (argc > 4) ::usleep(static_cast<useconds_t>(std::atoi(argv[4])) * 1000);
            if (kind != "small") std::printf("first-touch-huge-ns %lld\n", Touch(bytes, true));
            if (kind != "huge") std::printf("first-touch-ns %lld\n", Touch(bytes, false));
        }
        const long long residentBefore = ResidentKib();
        // One save and one open under the given names; the second time
        // (save-open-again) the same work in a process that has done it
        // once: the warm figure of the same road.
        // The operation timed alone (and profiled alone under perf); a
        // failure is said on standard error and fails the run.
        const auto timed = [&](const char* name, const char* prefix, const char* failure, auto operation,
                               long long& ns) {
            PerfControl("enable\n");
            const long long start = NowNs();
            const bool ok = operation();
            ns = NowNs() - start;
            PerfControl("disable\n");
            if (!ok) {
                std::fprintf(stderr, "%s\n", failure);
                status = 1;
            }
            std::printf("%s-%s-ns %lld\n", prefix, name, ns);
        };
        const auto saveAndOpen = [&](const std::string& path, const char* prefix) {
            long long saveNs = 0, openNs = 0;
            if (doc && save)
                timed("save", prefix, "the design was not saved",
                      [&] { return doc->OnSaveDocument(path.c_str()) != FALSE; }, saveNs);
            if (doc && open && status == 0) {
                if (save) Settle(app);
                timed("open", prefix, "the file was not opened",
                      [&] { return app.OpenDocumentFile(path.c_str()) != nullptr; }, openNs);
            }
            if (save && open) std::printf("%s-save-open-ns %lld\n", prefix, saveNs + openNs);
        };
        saveAndOpen(file, "first");
        if (save || open) std::printf("first-op-fresh-kib %lld\n", ResidentKib() - residentBefore);
        if (open && !save && status == 0) std::printf("parse-ns %lld\n", ParseNs(file));
        if (again && status == 0) {
            // A file of another name: the open of a name already open only
            // brings its window to the front.
            const fs::path first(file);
            Settle(app);
            saveAndOpen((first.parent_path() / ("again-" + first.filename().string())).string(), "again");
        }
        std::fflush(stdout);
        // The figures are out: the process ends without taking the windows
        // and the design apart.
        fs::remove_all(dir);
        std::_Exit(status);
    }
}
