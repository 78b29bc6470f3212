// Machine files of this program read back as they were written: a design
// exported as DST and imported again gives every needle point and record
// kind that the compilation wrote. Failed saves tell the user the path and
// why, and leave the old files as they were.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/workbuffer.h"
#include "platform/base/exceptions.h"
#include "machine/exportdesign.h"
#include "machine/pathwalk.h"
#include "machine/zrtfile.h"
#include "platform/win/dialogs/filedialog.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "tests/document/outputtestsupport.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"

namespace test_file_document_machineroundtrip_test {

using namespace outputtest;
using namespace testsupport;

namespace {

constexpr int kEmptyStitch = 1, kEmptyJump = 2, kStop = 3, kColourChange = 4;
constexpr int kDesignPerMachineUnit = 10;  // DST units are 0.1 mm

// A needle point of a tape: kind 0 stitch, 1 jump, 255 a function code.
struct Pt {
    int kind;
    int code;
    int x, y;
};
Pt St(int x, int y) { return {0, 255, x, y}; }
Pt Jp(int x, int y) { return {1, 255, x, y}; }
Pt Fn(int code, int x, int y) { return {255, code, x, y}; }

struct TapeSpec {
    int colour;
    std::vector<Pt> points;
    int cutMode = 0;  // of the link that leads to the tape
};

CTape* AddTapeOf(CDrawingDoc& doc, const TapeSpec& spec) {
    auto* tape = new CTape;
    auto* block = new CNeedleStitch;
    block->SetAttr(spec.colour);
    tape->m_stitch.Blocks().AddTail(block);
    for (const Pt& p : spec.points) {
        NeedlePoint n(static_cast<BYTE>(p.kind), static_cast<BYTE>(p.code));
        n.x = p.x;
        n.y = p.y;
        block->Points().AddTail(n);
    }
    tape->m_link.CutMode = spec.cutMode;
    tape->UpdateBounds(1);
    doc.GetCurrentLayer()->AddObject(tape);
    doc.RecalcExtent(nullptr, 0, 0);
    return tape;
}

// What a machine reads from a record: a stitch, a jump (also one without
// move), a stop or a colour change, at a position relative to the start.
struct Needle {
    char what;
    int x, y;
    bool operator==(const Needle& o) const { return what == o.what && x == o.x && y == o.y; }
};
void PrintTo(const Needle& n, std::ostream* os) { *os << n.what << "(" << n.x << "," << n.y << ")"; }

// The compiled records as needles in design units relative to the first.
std::vector<Needle> NeedlesOf(const std::vector<Rec>& recs) {
    std::vector<Needle> out;
    if (recs.empty()) return out;
    const int x0 = recs[0].x, y0 = recs[0].y;
    for (const Rec& r : recs) {
        const int x = (r.x - x0) * kDesignPerMachineUnit, y = (r.y - y0) * kDesignPerMachineUnit;
        if (r.kind == 0 || (r.kind == 255 && r.code == kEmptyStitch)) out.push_back({'S', x, y});
        else if (r.kind == 1 || (r.kind == 255 && r.code == kEmptyJump)) out.push_back({'J', x, y});
        // DST has one record for a stop and a colour change (00 00 C3): the
        // machine stops there, and it reads back as a colour change.
        else if (r.kind == 255 && (r.code == kStop || r.code == kColourChange)) out.push_back({'C', x, y});
    }
    return out;
}

std::vector<Needle> NeedlesOf(const CTape& tape) {
    std::vector<Needle> out;
    const CObList& blocks = tape.m_stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        const CNeedleStitch* block = CStitch::BlockAt(blocks, b);
        blocks.GetNext(b);
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& pt = block->Points().GetNext(p);
            if (pt.kind == 0) out.push_back({'S', pt.x, pt.y});
            else if (pt.kind == 1 || pt.IsFunctionCode(kEmptyJump)) out.push_back({'J', pt.x, pt.y});
            else if (pt.IsFunctionCode(kStop) || pt.IsFunctionCode(kColourChange)) out.push_back({'C', pt.x, pt.y});
        }
    }
    return out;
}

class MachineRoundTrip : public OutputFixture {
protected:
    void SetUp() override {
        OutputFixture::SetUp();
        g_bCutLinkLineWhenChgColor = 1;
    }
};

TEST_F(MachineRoundTrip, DstReadsBackEveryNeedleAndKindThatWasCompiled) {
    struct Case {
        const char* name;
        std::vector<TapeSpec> tapes;
    };
    const std::vector<Case> cases = {
        {"8.1 mm jumps in all four directions",
         {{0,
           {St(0, 0), St(100, 0), Jp(100, -810), St(200, -810), Jp(1010, -810), St(1110, -810), Jp(1110, 0),
            St(1210, 0), Jp(400, 0), St(500, 0)}}}},
        {"trims before long moves",
         {{0, {St(0, 0), St(100, 0)}},
          {0, {St(1310, 0), St(1400, 0)}, 1},
          {0, {St(1400, 2400), St(1500, 2400)}, 1},
          {0, {St(6000, 2400), St(6100, 2400), Fn(10, 6100, 2400), St(8000, 2400), St(8100, 2400)}, 1}}},
        {"colour changes and stops",
         {{0, {St(0, 0), St(300, 0), Fn(kStop, 300, 0), St(300, 300)}},
          {1, {St(500, 300), St(700, 300)}},
          {2, {St(700, 600), St(900, 600)}}}},
        {"sequins in the default mode",
         {{0, {St(0, 0), St(200, 0), Fn(15, 200, 0), St(400, 0), Fn(15, 400, 0), St(600, 0), Fn(15, 600, 0),
               St(800, 0), Fn(16, 800, 0), St(1000, 0), St(1200, 0)}}}},
        {"moves of the longest step",
         {{0,
           {St(0, 0), St(1210, 0), St(1210, -1210), St(0, -1210), St(0, 0), Jp(1210, 0), Jp(1210, 1210),
            St(0, 1210), St(1210, 1210)}}}},
        {"far coordinates",
         {{0, {St(20000000, -20000000), St(20000500, -20000000), St(20000500, -19999500)}},
          {0, {St(20060000, -20000000), St(20060500, -20000000)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawingDoc doc;
        for (const TapeSpec& t : c.tapes) AddTapeOf(doc, t);
        const std::vector<Needle> compiled = NeedlesOf(Compile(doc, DstParams(doc)));
        ASSERT_FALSE(compiled.empty());
        const std::string path = Path("ROUND.DST");
        ASSERT_EQ(ExportDesign(&doc, path.c_str(), 2200), 1);
        const Bytes file = ReadFile(path);
        CTape tape;
        int x = 0, y = 0, colour = 0;
        TapeReadReport report;
        ASSERT_EQ(tape.ImportTape(2200, file.data(), static_cast<int>(file.size()), &x, &y, &colour, 0, &report), 1);
        EXPECT_EQ(report.endMark, 1);
        EXPECT_EQ(NeedlesOf(tape), compiled);
    }
}

// A sequin design written in each of the four sequin output modes (toggle
// records in 0 and 2, sections of A3, E3 drops and B3 in 1 and 3) reads
// back with the reader's default mode: every drop a sequin where it was
// sewn, the run's end where it ended, and no record an 8.1 mm move or a
// stop.
TEST_F(MachineRoundTrip, DstSequinsReadBackFromEveryOutputMode) {
    constexpr int kSequinOn = 15, kSequinOff = 16;
    const TapeSpec design = {0,
                             {St(0, 0), St(200, 0), Fn(kSequinOn, 200, 0), St(400, 0), Fn(kSequinOn, 400, 0),
                              St(600, 0), Fn(kSequinOn, 600, 0), St(800, 0), Fn(kSequinOff, 800, 0), St(1000, 0),
                              St(1200, 0)}};
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE("output mode " + std::to_string(mode));
        g_ioSettings.iDstSequinCodeMode = mode;
        CDrawingDoc doc;
        AddTapeOf(doc, design);
        const std::string path = Path("SEQUIN.DST");
        ASSERT_EQ(ExportDesign(&doc, path.c_str(), 2200), 1);
        const Bytes file = ReadFile(path);
        g_ioSettings.iDstSequinCodeMode = IoSettings().iDstSequinCodeMode;
        CTape tape;
        int x = 0, y = 0, colour = 0;
        ASSERT_EQ(tape.ImportTape(2200, file.data(), static_cast<int>(file.size()), &x, &y, &colour, 0), 1);
        std::vector<int> drops, ends, needleX, otherCodes;
        const CObList& blocks = tape.m_stitch.Blocks();
        for (POSITION b = blocks.GetHeadPosition(); b;) {
            const CNeedleStitch* block = CStitch::BlockAt(blocks, b);
            blocks.GetNext(b);
            for (POSITION p = block->Points().GetHeadPosition(); p;) {
                const NeedlePoint& pt = block->Points().GetNext(p);
                EXPECT_EQ(pt.y, 0) << "kind " << int(pt.kind) << " code " << int(pt.code) << " at x " << pt.x;
                if (pt.IsFunctionCode(kSequinOn)) drops.push_back(pt.x);
                else if (pt.IsFunctionCode(kSequinOff)) ends.push_back(pt.x);
                else if (pt.kind == 0 || pt.kind == 1) needleX.push_back(pt.x);
                else otherCodes.push_back(pt.code);
            }
        }
        EXPECT_EQ(drops, (std::vector<int>{200, 400, 600}));
        EXPECT_EQ(ends, (std::vector<int>{800}));
        EXPECT_EQ(needleX, (std::vector<int>{0, 200, 400, 600, 800, 1000, 1200}));
        EXPECT_EQ(otherCodes, std::vector<int>{});
    }
}

// The first export of a design larger than the work buffer makes the buffer
// large enough for the whole design before compiling, instead of compiling
// over and over in buffers twice as large; the file reads back whole.
TEST_F(MachineRoundTrip, AFirstExportSizesTheWorkBufferFromTheDesign) {
    const MainFrameBuffer lent = g_mainWorkBuffer;
    ASSERT_TRUE(CreateWorkBuffer(64 << 10));
    CDrawingDoc doc;
    std::vector<POINT> zigzag;
    for (int i = 0; i < 20000; ++i) zigzag.push_back({(i % 1000) * 20, (i / 1000) * 30 + (i % 2) * 25});
    AddTape(doc, 0, zigzag);
    const std::string path = Path("LARGE.DST");
    ASSERT_EQ(ExportDesign(&doc, path.c_str(), 2200), 1);
    const std::size_t sized = g_mainWorkBuffer.nSize;
    // Doubling from 64 KiB until the compile fits stops at 512 KiB.
    EXPECT_GE(sized, std::size_t{4} << 20);
    ASSERT_EQ(ExportDesign(&doc, path.c_str(), 2200), 1);
    EXPECT_EQ(g_mainWorkBuffer.nSize, sized) << "the second export finds the buffer it needs";
    const Bytes file = ReadFile(path);
    CTape tape;
    int x = 0, y = 0, colour = 0;
    ASSERT_EQ(tape.ImportTape(2200, file.data(), static_cast<int>(file.size()), &x, &y, &colour, 0), 1);
    EXPECT_GE(tape.m_stitch.CountPointsOfKind(kPointStitch, 0), 20000);
    DestroyWorkBuffer();
    g_mainWorkBuffer = lent;
}

// A stitch of exactly the longest step is one record, however the lengths
// would round in millimetres.
TEST_F(MachineRoundTrip, StitchOfTheLongestStepIsOneRecord) {
    for (const POINT to : {POINT{1210, 0}, POINT{0, -1210}, POINT{-1210, 0}, POINT{0, 1210}}) {
        CDrawingDoc doc;
        AddTape(doc, 0, {{0, 0}, {to.x, to.y}});
        const std::vector<Rec> recs = Compile(doc, DstParams(doc));
        const size_t at = FindStitch(recs, to.x / kDesignPerMachineUnit, to.y / kDesignPerMachineUnit);
        ASSERT_LT(at, recs.size()) << to.x << "," << to.y;
        ASSERT_GE(at, 1u);
        // Straight from the start, with no jump half way.
        EXPECT_NE(recs[at - 1].kind, 1) << to.x << "," << to.y;
        EXPECT_EQ(recs[at - 1].x, 0) << to.x << "," << to.y;
        EXPECT_EQ(recs[at - 1].y, 0) << to.x << "," << to.y;
    }
}

TEST_F(MachineRoundTrip, DstTitleIsCutOnACharacterBoundary) {
    CDrawingDoc doc;
    DesignInfo info;
    info.fileName = "/tmp/绣花设计图案名称.DST";  // six characters of three bytes
    char header[512];
    doc.FillDstHeader(2200, header, &info);
    const std::string title(header + 3, 16);
    EXPECT_EQ(title, std::string("绣花设计图") + " ");
    EXPECT_EQ(header[19], '\r');
}

// ---- failed saves ----

class SaveAsDriver : public DialogDriver {
public:
    int ChooseFile(CFileDialog& dlg) override {
        dlg.m_ofn.lpstrFile = chosen.c_str();
        dlg.m_ofn.nFilterIndex = 3;  // DST
        return IDOK;
    }
    std::string chosen;
};

TEST_F(MachineRoundTrip, DstIntoAMissingFolderTellsThePathAndWhy) {
    AddTape(m_doc, 0, {{0, 0}, {1000, 0}, {1000, 1000}});
    const std::string path = Path("missing/ROSE.DST");
    {
        DialogDriver driver;
        DriverScope scope(&driver);
        EXPECT_EQ(ExportDesign(&m_doc, path.c_str(), 2200), 0);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_NE(driver.boxes[0].find(path), std::string::npos) << driver.boxes[0];
        const CString why = CFileException(CFileException::fileNotFound).GetErrorMessage();
        EXPECT_NE(driver.boxes[0].find(static_cast<const char*>(why)), std::string::npos) << driver.boxes[0];
    }
    {
        // The same through the save command, as Save As reaches it.
        SaveAsDriver driver;
        DriverScope scope(&driver);
        CDrawingView view;
        m_doc.AddView(&view);
        driver.chosen = path;
        m_doc.OnFileSaveAs();
        m_doc.RemoveView(&view);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_NE(driver.boxes[0].find(path), std::string::npos) << driver.boxes[0];
    }
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

Bytes FileBytes(const std::string& path) { return ReadFile(path); }

void WriteBytes(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The three files of a ZRT save are replaced together or not at all.
TEST_F(MachineRoundTrip, ZrtSaveThatCannotWriteItsWorkFileLeavesTheOldFiles) {
    m_doc.m_output.quilting.bOutStitchObjOutline = 0;
    // Four metres of path: the work file of run stitches is far larger than
    // the text and the info file.
    AddTape(m_doc, 0, {{0, 0}, {400000, 0}, {400000, 1000}});
    const std::string text = Path("ROSE.ZRT"), work = Path("ROSE.wrk"), info = Path("ROSE.inf");
    WriteBytes(text, "old text");
    WriteBytes(work, "old work");
    WriteBytes(info, "old info");
    const Bytes oldText = FileBytes(text), oldWork = FileBytes(work), oldInfo = FileBytes(info);
    {
        DialogDriver driver;
        DriverScope scope(&driver);
        // No file of this process may grow beyond 4 KiB while it saves.
        struct rlimit kept;
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
        struct rlimit small = kept;
        small.rlim_cur = 4096;
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const int ok = ExportDesign(&m_doc, text.c_str(), 2003);
        ::setrlimit(RLIMIT_FSIZE, &kept);
        ::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(ok, 0);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_NE(driver.boxes[0].find(work), std::string::npos) << driver.boxes[0];
    }
    EXPECT_EQ(FileBytes(text), oldText);
    EXPECT_EQ(FileBytes(work), oldWork);
    EXPECT_EQ(FileBytes(info), oldInfo);
    EXPECT_EQ(FolderNames(m_dir), (std::vector<std::string>{"ROSE.ZRT", "ROSE.inf", "ROSE.wrk"}));

    // A folder where the work file belongs cannot be replaced either.
    std::filesystem::remove(work);
    std::filesystem::create_directory(work);
    {
        DialogDriver driver;
        DriverScope scope(&driver);
        EXPECT_EQ(ExportDesign(&m_doc, text.c_str(), 2003), 0);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_NE(driver.boxes[0].find(work), std::string::npos) << driver.boxes[0];
    }
    EXPECT_EQ(FileBytes(text), oldText);
    EXPECT_EQ(FileBytes(info), oldInfo);
    EXPECT_TRUE(std::filesystem::is_directory(work));
    EXPECT_EQ(FolderNames(m_dir), (std::vector<std::string>{"ROSE.ZRT", "ROSE.inf", "ROSE.wrk"}));

    // With room for all three, all three are replaced.
    std::filesystem::remove(work);
    {
        DialogDriver driver;
        DriverScope scope(&driver);
        EXPECT_EQ(ExportDesign(&m_doc, text.c_str(), 2003), 1);
        EXPECT_TRUE(driver.boxes.empty());
    }
    EXPECT_NE(FileBytes(text), oldText);
    EXPECT_GT(FileBytes(work).size(), 4096u);
    EXPECT_EQ(FileBytes(info).size(), 2783u);
}

}  // namespace

}  // namespace test_file_document_machineroundtrip_test
