// The design compiled for the machine and written as a machine file: the
// DST file and its header, the start of a design, links, trims and the tail,
// the path formats, and what a failed export leaves behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "foundation/workbuffer.h"
#include "machine/exportdesign.h"
#include "machine/pathfiles.h"
#include "objects/curves/curve.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "tests/document/outputtestsupport.h"
#include "tests/support/dialog_driver.h"

namespace test_file_document_designoutput_test {

using namespace outputtest;
using namespace testsupport;

namespace {

class DesignOutputTest : public OutputFixture {};

TEST_F(DesignOutputTest, WholePathDstFileReadsBackTheStitches) {
    DialogDriver driver;
    DriverScope scope(&driver);
    const std::vector<POINT> stitches = {{0, 0}, {1000, 0}, {1000, 500}, {200, 700}, {3000, -2000}, {2950, -1980}};
    AddTape(m_doc, 0, stitches);
    const std::string path = Path("ROSE.DST");
    ASSERT_EQ(ExportDesign(&m_doc, path.c_str(), 2200), 1);
    EXPECT_TRUE(driver.boxes.empty());
    const Bytes file = ReadFile(path);
    ASSERT_GT(file.size(), 513u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 20), "LA:ROSE            \r");
    EXPECT_EQ(std::string(file.begin() + 20, file.begin() + 23), "ST:");
    EXPECT_EQ(std::string(file.begin() + 31, file.begin() + 38), "CO:  0\r");
    EXPECT_EQ(std::string(file.begin() + 74, file.begin() + 125),
              "AX:    +0\rAY:    +0\rMX:+    0\rMY:+    0\rPD:******\r\x1a");
    EXPECT_EQ((file.size() - 513) % 3, 0u);
    EXPECT_EQ(file.back(), 0x1A);
    EXPECT_EQ(file[file.size() - 2], 0xF3);  // the end record

    // The header's count is the design information's.
    OutputParams params = m_doc.m_output;
    WorkArena arena(m_buffer);
    int n = 0;
    StitchRecord* recs = m_doc.CompileStitches(&n, &params, &arena.arena);
    ASSERT_NE(recs, nullptr);
    m_doc.FilterStitchCodes(recs, &n, &arena.arena, &params);
    DesignInfo info;
    m_doc.InitDesignInfo(info);
    m_doc.ComputeRecordStatistics(recs, n, params, info);
    char st[8];
    std::snprintf(st, sizeof st, "%7d", info.recordCount);
    EXPECT_EQ(std::string(file.begin() + 23, file.begin() + 31), std::string(st) + "\r");

    EXPECT_EQ(ReadBackStitches(file), Relative(stitches));
}

TEST_F(DesignOutputTest, PathFormatWritesTheStitchesAsOneOutline) {
    const std::vector<POINT> stitches = {{0, 0}, {400, 0}, {400, 200}, {0, 200}, {0, 400}};
    AddTape(m_doc, 0, stitches);
    m_doc.m_output.quilting.bOutStitchObjOutline = 0;
    const std::string path = Path("ROSE.PEX");
    ASSERT_EQ(ExportDesign(&m_doc, path.c_str(), 2002), 1);
    CObList layers;
    RECT extent;
    ASSERT_EQ(PexFile().Read(path.c_str(), layers, extent), 1);
    std::vector<POINT> nodes;
    int curves = 0;
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        auto* layer = static_cast<CLayer*>(layers.GetNext(lp));
        for (POSITION op = layer->m_objects.GetHeadPosition(); op;) {
            auto* curve = dynamic_cast<CCurve*>(layer->m_objects.GetNext(op));
            ASSERT_NE(curve, nullptr);
            ++curves;
            for (POSITION np = curve->m_nodes.GetHeadPosition(); np;) {
                const CurveNode& c = curve->m_nodes.GetNext(np);
                nodes.push_back({c.x, c.y});
            }
        }
        delete layer;
    }
    EXPECT_EQ(curves, 1);
    EXPECT_EQ(Relative(nodes), Relative(stitches));
}

TEST_F(DesignOutputTest, StartRecordsAndApproachJumps) {
    for (int paperTape : {0, 1}) {
        SCOPED_TRACE(paperTape);
        CDrawingDoc doc;
        AddTape(doc, 0, {{2500, 0}, {2600, 0}});
        OutputParams params = DstParams(doc);
        params.machine.bStartPoint = 1;
        params.machine.nStartAlign = 0;
        params.machine.ptStart = {0, 0};
        params.embroidery.bPaperTape = paperTape;
        const std::vector<Rec> recs = Compile(doc, params);
        std::vector<Rec> want;
        for (int k = 0; k < (paperTape ? 3 : 1); ++k) want.push_back({255, 2, 0, 0});
        for (int x : {63, 125, 188}) want.push_back({1, 255, x, 0});
        want.push_back({0, 255, 250, 0});
        ASSERT_GE(recs.size(), want.size());
        EXPECT_EQ(std::vector<Rec>(recs.begin(), recs.begin() + static_cast<long>(want.size())), want);
    }
}

// An approach from the start point and a link between two objects each far
// longer than the room the compiled records have ahead of the collected
// ones: the compiled records overtake the collected ones twice (before the
// first and in the middle), and every stitch still comes out in its place.
TEST_F(DesignOutputTest, ApproachAndLinkLongerThanTheRoomAheadKeepEveryStitch) {
    m_bPostStitchLinkLineNeedle = 0;
    CDrawingDoc doc;
    std::vector<Rec> want;
    const auto addTape = [&](int x0, int count) {
        std::vector<POINT> points;
        for (int k = 0; k < count; ++k) {
            points.push_back({x0 + 100 * k, 3000 * (k % 2)});
            want.push_back({0, 255, (x0 + 100 * k) / 10, 300 * (k % 2)});
        }
        return AddTape(doc, 1, points);
    };
    addTape(15000000, 50);                     // 150 m from the start point
    CTape* far = addTape(15034900, 50);        // 300 mm on, linked by 0.01 mm steps
    far->m_link.LinkStep = 0.0;
    far->m_link.LinkMode = 0;
    addTape(15040900, 50);                     // close by
    OutputParams params = DstParams(doc);
    params.machine.bStartPoint = 1;
    params.machine.nStartAlign = 0;
    params.machine.ptStart = {0, 0};
    params.embroidery.bDelRepeatRun = 0;
    const std::vector<Rec> recs = Compile(doc, params);
    // The design's stitches, in order, among the records; the records before
    // each of the first two objects.
    size_t w = 0;
    std::vector<size_t> at;
    for (size_t i = 0; i < recs.size() && w < want.size(); ++i)
        if (recs[i] == want[w]) {
            at.push_back(i);
            ++w;
        }
    ASSERT_EQ(w, want.size());
    EXPECT_GT(at[0], 16384u);
    EXPECT_GT(at[50] - at[49], 16384u);
    EXPECT_LT(at[100] - at[99], 20u);
    int approachJumps = 0;
    for (size_t i = 0; i < at[0]; ++i) approachJumps += recs[i].kind == 1;
    EXPECT_GT(approachJumps, 16384);
    for (size_t i = at[49] + 1; i < at[50]; ++i) {
        ASSERT_EQ(recs[i].kind, 0) << i;
        ASSERT_GT(recs[i].x, recs[i - 1].x - 1) << i;
    }
    EXPECT_EQ(recs.back().code, 8);
}

TEST_F(DesignOutputTest, LinksBetweenObjectsAndTheTail) {
    g_bCutLinkLineWhenChgColor = 1;
    m_bPostStitchLinkLineNeedle = 0;
    {
        // A change of colour is always a trim: three jumps in the old colour.
        CDrawingDoc doc;
        AddTape(doc, 1, {{-200, 0}, {0, 0}});
        AddTape(doc, 2, {{3000, 0}, {3100, 0}});
        const std::vector<Rec> recs = Compile(doc, DstParams(doc));
        const auto at = FindStitch(recs, 0, 0);
        ASSERT_LT(at + 4, recs.size());
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(recs[at + k].kind, 1) << k;
            EXPECT_EQ(recs[at + k].x, 100 * k) << k;
            EXPECT_EQ(recs[at + k].value, 1) << k;
        }
        EXPECT_EQ(recs[at + 4].kind, 0);
        // The tail changes back to the first colour, then the end.
        ASSERT_GE(recs.size(), 2u);
        EXPECT_EQ(recs[recs.size() - 2].kind, 255);
        EXPECT_EQ(recs[recs.size() - 2].code, 4);
        EXPECT_EQ(recs[recs.size() - 2].value, 1);
        EXPECT_EQ(recs.back().code, 8);
    }
    {
        // A short link of one colour adds nothing; one colour has no tail change.
        CDrawingDoc doc;
        AddTape(doc, 1, {{-200, 0}, {0, 0}});
        AddTape(doc, 1, {{1000, 0}, {1100, 0}});
        const std::vector<Rec> recs = Compile(doc, DstParams(doc));
        const auto at = FindStitch(recs, 0, 0);
        ASSERT_LT(at + 1, recs.size());
        EXPECT_EQ(recs[at + 1].kind, 0);
        EXPECT_EQ(recs[at + 1].x, 100);
        EXPECT_EQ(recs[recs.size() - 2].code == 4 && recs[recs.size() - 2].kind == 255, false);
        EXPECT_EQ(recs.back().code, 8);
    }
    {
        // A link step of 0 splits the link by 0.01 mm.
        CDrawingDoc doc;
        AddTape(doc, 1, {{-200, 0}, {0, 0}});
        CTape* second = AddTape(doc, 1, {{1300, 0}, {1400, 0}});
        second->m_link.LinkStep = 0.0;
        second->m_link.LinkMode = 0;
        OutputParams params = DstParams(doc);
        params.embroidery.bDelRepeatRun = 0;
        const std::vector<Rec> recs = Compile(doc, params);
        const auto from = FindStitch(recs, 0, 0);
        size_t to = from + 1;
        while (to < recs.size() && !(recs[to].kind == 0 && recs[to].x == 130 && recs[to].code == 255 &&
                                     recs[to + 1].x == 140))
            ++to;
        EXPECT_EQ(to - from - 1, 1299u);
    }
}

TEST_F(DesignOutputTest, FormatsWithoutAWriterAndFailedExports) {
    AddTape(m_doc, 0, {{0, 0}, {1000, 0}, {1000, 1000}});
    {
        // A tape has no outline: the path machines take its stitches.
        m_doc.m_output.quilting.bOutStitchObjOutline = 0;
        DialogDriver driver;
        DriverScope scope(&driver);
        ASSERT_EQ(ExportDesign(&m_doc, Path("ROSE.ZRT").c_str(), 2003), 1);
        EXPECT_TRUE(driver.boxes.empty());
        for (const char* name : {"ROSE.ZRT", "ROSE.wrk", "ROSE.inf"})
            EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
    }
    for (int format : {2201, 2100}) {
        DialogDriver driver;
        DriverScope scope(&driver);
        EXPECT_EQ(ExportDesign(&m_doc, Path("X.DSB").c_str(), format), 0) << format;
        EXPECT_EQ(driver.boxes.size(), 1u) << format;
        EXPECT_FALSE(std::filesystem::exists(Path("X.DSB"))) << format;
    }
    {
        const OutputParams before = m_doc.m_output;
        int a = 0, b = 0;
        const char* dst = m_doc.CompileDeviceBytes(2200, &a);
        ASSERT_NE(dst, nullptr);
        const Bytes first(dst, dst + a);
        const char* dsb = m_doc.CompileDeviceBytes(2201, &b);
        ASSERT_NE(dsb, nullptr);
        EXPECT_EQ(Bytes(dsb, dsb + b), first);
        EXPECT_EQ(m_doc.CompileDeviceBytes(2207, &b), nullptr);
        EXPECT_EQ(m_doc.m_output.machine.nDataFormat, before.machine.nDataFormat);
        EXPECT_EQ(m_doc.m_output.machine.nType, before.machine.nType);
        EXPECT_EQ(m_doc.m_output.embroidery.bPaperTape, before.embroidery.bPaperTape);
    }
    {
        const std::string path = Path("ROSE.DST");
        ASSERT_EQ(ExportDesign(&m_doc, path.c_str(), 2200), 1);
        const Bytes kept = ReadFile(path);
        AddTape(m_doc, 3, {{0, 0}, {5000, 5000}});
        DialogDriver driver;
        DriverScope scope(&driver);
        // No work buffer larger than 64 bytes to be had.
        ASSERT_TRUE(CreateWorkBuffer(64));
        SetWorkBufferLimit(64);
        EXPECT_EQ(ExportDesign(&m_doc, path.c_str(), 2200), 0);
        SetWorkBufferLimit(kWorkBufferLimit);
        DestroyWorkBuffer();
        EXPECT_EQ(ReadFile(path), kept);
        EXPECT_EQ(driver.boxes.size(), 1u);
    }
}

// A design far larger than the work buffer it starts with is written as
// DST and read back as it was: the export runs again over ever larger
// buffers until the design fits. A first buffer of 64 KiB shows this with
// forty thousand stitches as the program's own first buffer of 16 MiB does
// with millions, through the same growth.
TEST_F(DesignOutputTest, ADesignLargerThanTheFirstWorkBufferExportsAndReadsBack) {
    DialogDriver driver;
    DriverScope scope(&driver);
    constexpr std::size_t kFirstBuffer = std::size_t{64} << 10;
    ASSERT_TRUE(CreateWorkBuffer(kFirstBuffer));
    // Passes of 100 rows of 100 stitches 1 mm apart, each pass walked back
    // from where the last one ended, every other one half a millimetre aside
    // (a stitch onto the same position would be dropped as empty).
    constexpr int kCount = 40000, kSide = 100, kPass = kSide * kSide;
    std::vector<POINT> stitches;
    stitches.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        const int pass = i / kPass;
        const int j = pass % 2 ? kPass - 1 - i % kPass : i % kPass;
        const int row = j / kSide, column = row % 2 ? kSide - 1 - j % kSide : j % kSide;
        const int aside = pass % 2 ? 50 : 0;
        stitches.push_back({column * 100 + aside, row * 100 + aside});
    }
    AddTape(m_doc, 0, stitches);
    const std::string path = Path("LARGE.DST");
    ASSERT_EQ(ExportDesign(&m_doc, path.c_str(), 2200), 1) << (driver.boxes.empty() ? "" : driver.boxes[0]);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_GE(g_mainWorkBuffer.nSize, 8 * kFirstBuffer) << "the buffer grew more than once";
    DestroyWorkBuffer();
    const std::vector<CPoint> back = ReadBackStitches(ReadFile(path));
    const std::vector<CPoint> expected = Relative(stitches);
    ASSERT_EQ(back.size(), expected.size());
    EXPECT_TRUE(back == expected);
}

}  // namespace

}  // namespace test_file_document_designoutput_test
