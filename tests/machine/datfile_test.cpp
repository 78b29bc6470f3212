#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/devsettings.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "pathfile_test_util.h"
#include "stitchobjects/tape.h"
#include "stitch/needlestitch.h"

namespace test_file_machine_datfile_test {

using namespace pathfile_test;

namespace {

OutputParams DatParams() {
    OutputParams p;
    p.machine.nDataFormat = 2001;
    p.machine.dPrecision = 0.1;
    p.quilting.nRowNum = 1;
    return p;
}

std::string WriteText(std::vector<StitchRecord> recs) {
    OutputParams p = DatParams();
    DatFile dat;
    CMemFile f;
    EXPECT_EQ(dat.WriteStream(f, recs.data(), static_cast<int>(recs.size()), &p), 1);
    const Bytes b = Contents(f);
    return std::string(b.begin(), b.end());
}

int ReadDat(const std::string& text, LayerList& layers, RECT& extent) {
    Bytes b(text.begin(), text.end());
    CMemFile f(b.empty() ? nullptr : b.data(), static_cast<UINT>(b.size()));
    return ReadDatFile(f, layers.list, extent);
}

const std::string kEnd = "-1 17416 15298 0 0 0 0 0 0";

TEST(DatFile, WritesTextLines) {
    struct Case {
        const char* name;
        std::vector<StitchRecord> recs;
        std::string text;
    };
    const Case cases[] = {
        {"a run of lines, y turned over", PathRun({{0, 0, 0}, {0, 20, 0}, {0, 20, 30}}),
         "0 0 30 20 30 0 0 0 300\r\n0 20 30 20 0 0 0 0 300\r\n" + kEnd},
        {"an arc with its centre and sense", PathRun({{0, 0, 0}, {252, 10, 10}, {0, 20, 0}}),
         "1 0 10 20 10 10 10 0 300\r\n" + kEnd},
        {"collinear arc points give a line", PathRun({{0, 0, 0}, {252, 10, 0}, {0, 20, 0}}),
         "0 0 0 20 0 0 0 0 300\r\n" + kEnd},
        {"a jump before the first point starts and ends there", PathRun({{1, 5, 0}, {0, 0, 0}, {0, 10, 0}}),
         "2 5 0 5 0 0 0 0 300\r\n0 0 0 10 0 0 0 0 300\r\n" + kEnd},
        {"a jump line between runs, also where the runs meet",
         Join(PathRun({{0, 0, 0}, {0, 10, 0}}), PathRun({{0, 10, 0}, {0, 20, 0}})),
         "0 0 0 10 0 0 0 0 300\r\n2 10 0 10 0 0 0 0 300\r\n0 10 0 20 0 0 0 0 300\r\n" + kEnd},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteText(c.recs), c.text) << c.name;
}

TEST(DatFile, RefusesOtherParameters) {
    auto recs = PathRun({{0, 0, 0}, {0, 10, 0}});
    OutputParams p = DatParams();
    p.machine.dPrecision = 0.04;
    DatFile dat;
    CMemFile f;
    EXPECT_EQ(dat.WriteStream(f, recs.data(), 2, &p), 0);
    EXPECT_EQ(dat.WriteStream(f, recs.data(), 1, nullptr), 0);
}

TEST(DatFile, ReadsText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<size_t> outlineSizes;
    };
    const Case cases[] = {
        {"the written run reads as one outline", WriteText(PathRun({{0, 0, 0}, {0, 20, 0}, {0, 20, 30}})), {3}},
        {"a jump line ends the outline",
         "0 0 0 10 0 0 0 0 300\r\n2 10 0 50 0 0 0 0 300\r\n0 50 0 60 0 0 0 0 300\r\n" + kEnd, {2, 2}},
        {"a line with a double blank is skipped",
         "0 0 0 10 0 0 0 0 300\r\n0 10 0  20 0 0 0 0 300\r\n0 10 0 30 0 0 0 0 300\r\n", {3}},
        {"a number beyond int skips its line",
         "0 0 0 10 0 0 0 0 300\r\n0 10 0 99999999999 0 0 0 0 300\r\n0 10 0 30 0 0 0 0 300\r\n", {3}},
        {"a point far outside the design skips its line",
         "0 0 0 10 0 0 0 0 300\r\n0 10 0 2000000000 0 0 0 0 300\r\n0 10 0 30 0 0 0 0 300\r\n", {3}},
        {"an arc gets its middle", "1 0 10 20 10 10 10 0 300\r\n", {3}},
        {"nothing after the closing line", "0 0 0 10 0 0 0 0 300\r\n" + kEnd + "\r\n0 10 0 30 0 0 0 0 300\r\n", {2}},
    };
    for (const Case& c : cases) {
        LayerList layers;
        RECT extent;
        ASSERT_EQ(ReadDat(c.text, layers, extent), 1) << c.name;
        const auto outlines = layers.Outlines();
        ASSERT_EQ(outlines.size(), c.outlineSizes.size()) << c.name;
        for (size_t i = 0; i < outlines.size(); ++i) EXPECT_EQ(outlines[i].size(), c.outlineSizes[i]) << c.name;
    }
    LayerList layers;
    RECT extent;
    ASSERT_EQ(ReadDat(cases[0].text, layers, extent), 1);
    EXPECT_TRUE(Same(layers.Outlines()[0], {{-100, -150}, {100, -150}, {100, 150}})) << Str(layers.Outlines()[0]);
    EXPECT_EQ(ReadDat("", layers, extent), 0);
}

TEST(DatFile, ArcMiddleFollowsTheSense) {
    POINT mid;
    ASSERT_EQ(DatArcMiddle({0, 0}, {200, 0}, {100, 0}, 1, mid), 1);
    POINT other;
    ASSERT_EQ(DatArcMiddle({0, 0}, {200, 0}, {100, 0}, 0, other), 1);
    EXPECT_EQ(mid.x, 100);
    EXPECT_EQ(other.x, 100);
    EXPECT_EQ(mid.y, -other.y);
    EXPECT_EQ(DatArcMiddle({5, 5}, {5, 5}, {0, 0}, 1, mid), 0);
}

Bytes WriteBinary(std::vector<StitchRecord> recs) {
    OutputParams p = DatParams();
    DatBinarySink dat;
    CMemFile f;
    EXPECT_EQ(dat.WriteStream(f, recs.data(), static_cast<int>(recs.size()), &p), 1);
    return Contents(f);
}

TEST(DatBinary, WritesPointsBetweenMarkers) {
    EXPECT_EQ(WriteBinary(PathRun({{0, 0, 0}, {0, 10, 5}})),
              (Bytes{0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x05, 0x00, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(WriteBinary(PathRun({{0, -30, 0}, {0, 10, 5}})),
              (Bytes{0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x05, 0x00, 0x28, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    auto wide = PathRun({{0, 0, 0}, {0, 70000, 0}});
    OutputParams p = DatParams();
    DatBinarySink dat;
    CMemFile f;
    EXPECT_EQ(dat.WriteStream(f, wide.data(), 2, &p), 0);
}

TEST(DatBinary, WritesArcsAsFlattenedPoints) {
    // Written with x shifted to 0 and y turned over about its largest value
    // (100), so the arc's centre (100, 0) lands on (100, 100).
    const Bytes b = WriteBinary(PathRun({{0, 0, 0}, {252, 100, 100}, {0, 200, 0}}));
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0x00, 0xFF, 0x00, 0xFF}));
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    const size_t units = (b.size() - 8) / 4;
    ASSERT_EQ((b.size() - 8) % 4, 0u);
    EXPECT_GT(units, 3u);
    auto at = [&](size_t i) { return POINT{b[4 + 4 * i] | b[5 + 4 * i] << 8, b[6 + 4 * i] | b[7 + 4 * i] << 8}; };
    EXPECT_EQ(at(0).x, 0);
    EXPECT_EQ(at(0).y, 100);
    EXPECT_EQ(at(units - 1).x, 200);
    EXPECT_EQ(at(units - 1).y, 100);
    for (size_t i = 0; i < units; ++i) {
        const POINT p = at(i);
        EXPECT_NEAR(std::hypot(p.x - 100.0, p.y - 100.0), 100.0, 1.5) << "point " << i;
    }
}

TEST(DatBinary, ReadsTapes) {
    const Bytes b = WriteBinary(PathRun({{0, 0, 0}, {0, 10, 5}}));
    LayerList layers;
    RECT extent;
    ASSERT_EQ(ReadDat(std::string(b.begin(), b.end()), layers, extent), 1);
    ASSERT_EQ(layers.list.GetCount(), 1);
    ASSERT_EQ(layers.First()->m_objects.GetCount(), 1);
    auto* tape = dynamic_cast<CTape*>(layers.First()->m_objects.GetHead());
    ASSERT_NE(tape, nullptr);
    ASSERT_EQ(tape->m_stitch.Blocks().GetCount(), 1);
    EXPECT_EQ(CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition())->Points().GetCount(),
              2);
    // Eight bytes are too few for the binary form: read as text, nothing.
    LayerList text;
    ASSERT_EQ(ReadDat(std::string("\x00\xFF\x00\xFF\xFF\xFF\xFF\xFF", 8), text, extent), 1);
    EXPECT_TRUE(text.list.IsEmpty());
}

TEST(DatFile, EveryTruncationReadsSafely) {
    const std::string full = WriteText(PathRun({{0, 0, 0}, {252, 10, 10}, {0, 20, 0}, {1, 50, 50}, {0, 30, 0}}));
    const Bytes bin = WriteBinary(PathRun({{0, 0, 0}, {0, 10, 5}, {0, 20, 5}}));
    for (size_t n = 0; n < full.size(); ++n) {
        LayerList layers;
        RECT extent;
        EXPECT_EQ(ReadDat(full.substr(0, n), layers, extent), n ? 1 : 0) << n;
    }
    for (size_t n = 0; n < bin.size(); ++n) {
        LayerList layers;
        RECT extent;
        EXPECT_EQ(ReadDat(std::string(bin.begin(), bin.begin() + static_cast<long>(n)), layers, extent), n ? 1 : 0) << n;
    }
}

TEST(DatFile, BinaryOptionChoosesTheForm) {
    const std::string path = TempPath("FORM.DAT");
    auto recs = PathRun({{0, 0, 0}, {0, 10, 5}});
    OutputParams p = DatParams();
    g_ioSettings.bQuiltSZ_DAT_Binary = 1;
    DatFile dat;
    EXPECT_EQ(dat.WriteVariant(path.c_str(), recs.data(), 2, 1, &p, nullptr), 1);
    g_ioSettings.bQuiltSZ_DAT_Binary = 0;
    EXPECT_EQ(FileBytes(path).size(), 16u);
    const Bytes before = FileBytes(path);
    p.machine.nDataFormat = 2002;
    EXPECT_EQ(dat.WriteVariant(path.c_str(), recs.data(), 2, 1, &p, nullptr), 0);
    EXPECT_EQ(FileBytes(path), before);
    std::remove(path.c_str());
}

}  // namespace

}  // namespace test_file_machine_datfile_test
