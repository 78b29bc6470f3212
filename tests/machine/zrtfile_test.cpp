#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "machine/outputparams.h"
#include "machine/zrtfile.h"
#include "pathfile_test_util.h"
#include "tests/support/workbuffer.h"

namespace test_file_machine_zrtfile_test {

using namespace pathfile_test;

namespace {

OutputParams ZrtParams() {
    OutputParams p;
    p.machine.nDataFormat = 2003;
    p.machine.dPrecision = 0.001;
    p.quilting.nRowNum = 2;
    SetRow(p.quilting, 0, "T");
    SetRow(p.quilting, 1, "LR");
    return p;
}

struct Written {
    std::string text;
    Bytes work, info;
};

Written Write(std::vector<StitchRecord> recs, OutputParams p = ZrtParams(), int ok = 1, double stitchMm = 2.0) {
    ScopedWorkBuffer buffer;
    ZrtFile zrt;
    zrt.SetStitchLength(stitchMm);
    CMemFile text, work, info;
    EXPECT_EQ(zrt.WriteStreams(text, work, info, recs.data(), static_cast<int>(recs.size()), &p), ok);
    const Bytes t = Contents(text);
    return {std::string(t.begin(), t.end()), Contents(work), Contents(info)};
}

TEST(ZrtFile, WritesTheThreeFiles) {
    // 12.7 mm stitches: each move of the path is one stitch of the work file.
    const Written w = Write(PathRun({{0, 0, 0}, {0, -2500, 4000}}), ZrtParams(), 1, 12.7);
    EXPECT_EQ(w.text,
              "%\r\nN0000 G99 1 150\r\nN0010 G25 30\r\nN0020 G01 U+2500 V+4000\r\nN0030 G01 U-2500 V+0\r\n"
              "N0040 G10 0\r\n%\r\n");
    ASSERT_EQ(w.info.size(), 2783u);
    EXPECT_EQ(std::string(w.info.begin(), w.info.begin() + 11), "ZRTN Ver1.0");
    EXPECT_EQ(Bytes(w.info.begin() + 2770, w.info.end()),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xCC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(w.info.begin() + 2757, w.info.begin() + 2770),
              (Bytes{0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F}));
    EXPECT_EQ(Bytes(w.info.begin() + 2744, w.info.begin() + 2757), Bytes(13, 0));
    EXPECT_EQ(I16(w.info, 2742), 20);
    EXPECT_EQ(I32(w.info, 2722), static_cast<int>(w.work.size() / 3));
    // Up-left move first (0xE0), then back along x alone (ty 0, tx <= 0: 0xA0).
    EXPECT_EQ(w.work, (Bytes{0xE0, 25, 40, 0xA0, 25, 0, 0xF8, 0x00, 0x00}));
}

TEST(ZrtFile, WriterCases) {
    struct Case {
        const char* name;
        std::vector<StitchRecord> recs;
        std::string moves;  // the text between the opening lines and G10
    };
    const Case cases[] = {
        {"x growing by 10 design units", PathRun({{0, 0, 0}, {0, 100, 0}}),
         "N0020 G01 U-100 V+0\r\nN0030 G01 U+100 V+0\r\n"},
        {"a zero move writes no line", PathRun({{0, 0, 0}, {0, 0, 0}, {0, 0, 1000}}), "N0020 G01 U+0 V+1000\r\n"},
        {"collinear arc points give one line", PathRun({{0, 0, 0}, {252, 500, 0}, {0, 1000, 0}}),
         "N0020 G01 U-1000 V+0\r\nN0030 G01 U+1000 V+0\r\n"},
        {"an arc with its centre", PathRun({{0, 0, 0}, {252, 1000, 1000}, {0, 2000, 0}}),
         "N0020 G03 U-2000 V+0 I-1000 J+0\r\nN0030 G01 U+2000 V+0\r\n"},
        {"an arc without its end writes nothing", PathRun({{0, 0, 0}, {0, 0, 0}, {252, 5, 5}}), ""},
    };
    for (const Case& c : cases) {
        const std::string text = Write(c.recs).text;
        const std::string head = "%\r\nN0000 G99 1 150\r\nN0010 G25 30\r\n";
        const size_t tail = text.find("G10 0");
        ASSERT_NE(tail, std::string::npos) << c.name;
        EXPECT_EQ(text.substr(head.size(), text.rfind('N', tail) - head.size()), c.moves) << c.name;
    }
}

TEST(ZrtFile, WorkFileHoldsRunStitches) {
    // 200 tenths of a millimetre in y: with 12.7 mm stitches the run divides
    // it in two equal stitches; with 2 mm stitches in ten.
    Written w = Write(PathRun({{0, 0, 0}, {0, 0, 20000}}), ZrtParams(), 1, 12.7);
    EXPECT_EQ(w.work, (Bytes{0xA0, 0, 100, 0xA0, 0, 100, 0xF8, 0, 0}));
    w = Write(PathRun({{0, 0, 0}, {0, 0, 20000}}));
    Bytes ten;
    for (int i = 0; i < 10; ++i) ten.insert(ten.end(), {0xA0, 0, 20});
    ten.insert(ten.end(), {0xF8, 0, 0});
    EXPECT_EQ(w.work, ten);
}

TEST(ZrtFile, RowsAndRefusals) {
    OutputParams p = ZrtParams();
    p.quilting.nRowNum = 1;
    SetRow(p.quilting, 0, "LOR");
    const Written w = Write(PathRun({{0, 0, 0}, {0, 10, 0}}), p);
    EXPECT_EQ(Bytes(w.info.begin() + 2770, w.info.end()),
              (Bytes{0x0F, 0x00, 0xF0, 0x0F, 0x00, 0xF0, 0x0C, 0x00, 0xF0, 0x0F, 0x00, 0xF0, 0x0F}));
    EXPECT_EQ(Bytes(w.info.begin() + 2757, w.info.begin() + 2770), Bytes(13, 0));
    p.machine.nDataFormat = 2002;
    Write(PathRun({{0, 0, 0}, {0, 10, 0}}), p, 0);
    Write(PathRun({{0, 0, 0}}), ZrtParams(), 0);
}

TEST(ZrtFile, RefusedWritesLeaveTheFilesAlone) {
    const std::string base = TempPath("KEEP.");
    const Bytes old = {'o', 'l', 'd'};
    for (const char* ext : {"ZRT", "inf", "wrk"}) PutFile(base + ext, old);
    auto recs = PathRun({{0, 0, 0}, {0, 10, 0}});
    OutputParams p = ZrtParams();
    p.quilting.nRowNum = 0;
    ZrtFile zrt;
    EXPECT_EQ(zrt.WriteVariant((base + "ZRT").c_str(), recs.data(), 2, 1, &p, nullptr), 0);
    EXPECT_EQ(zrt.WriteVariant((base + "TXT").c_str(), recs.data(), 2, 1, &p, nullptr), 0);
    for (const char* ext : {"ZRT", "inf", "wrk"}) EXPECT_EQ(FileBytes(base + ext), old) << ext;
    p = ZrtParams();
    EXPECT_EQ(zrt.WriteVariant((base + "ZRT").c_str(), recs.data(), 2, 1, &p, nullptr), 1);
    EXPECT_EQ(FileBytes(base + "inf").size(), 2783u);
    for (const char* ext : {"ZRT", "inf", "wrk"}) std::remove((base + ext).c_str());
}

int ReadText(const std::string& text, LayerList& layers, RECT& rect, ZrtFile& zrt) {
    Bytes b(text.begin(), text.end());
    CMemFile f(b.empty() ? nullptr : b.data(), static_cast<UINT>(b.size()));
    return zrt.ReadText(f, layers.list, rect);
}

TEST(ZrtFile, ReadsThePathBack) {
    ZrtFile zrt;
    LayerList layers;
    RECT rect;
    ASSERT_EQ(ReadText(Write(PathRun({{0, 0, 0}, {0, -250, 400}})).text, layers, rect, zrt), 1);
    ASSERT_EQ(layers.list.GetCount(), 1);
    EXPECT_EQ(layers.First()->m_strName, CString("第0层"));
    const auto outlines = layers.Outlines();
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(Same(outlines[0], {{12, -20}, {-13, 20}, {12, 20}})) << Str(outlines[0]);
}

TEST(ZrtFile, ReaderLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<POINT> offsets;  // nodes relative to the first
    };
    const Case cases[] = {
        {"G03 from the origin", "N0020 G03 U+2000 V+0 I+1000 J+0\r\n", {{0, 0}, {-100, -100}, {-200, 0}}},
        {"a full circle of G02 takes the opposite point", "N0020 G02 U+0 V+0 I+1000 J+0\r\n",
         {{0, 0}, {-200, 0}, {0, 0}}},
        {"a G01 with a fifth word is ignored, a number beyond int too",
         "N0020 G01 U+100 V+0 X\r\nN0030 G01 U+99999999999 V+0\r\nN0040 G01 U+100 V+0\r\nN0050 G01 U+0 V+100\r\n",
         {{0, 0}, {-10, 0}, {-10, 10}}},
        {"fewer than two moves make no curve", "%\r\nN0020 G01 U+100 V+0\r\n%\r\n", {}},
    };
    for (const Case& c : cases) {
        ZrtFile zrt;
        LayerList layers;
        RECT rect;
        ASSERT_EQ(ReadText(c.text, layers, rect, zrt), 1) << c.name;
        const auto outlines = layers.Outlines();
        if (c.offsets.empty()) {
            EXPECT_TRUE(outlines.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(outlines.size(), 1u) << c.name;
        std::vector<POINT> rel;
        for (const POINT& p : outlines[0]) rel.push_back({p.x - outlines[0][0].x, p.y - outlines[0][0].y});
        ASSERT_EQ(rel.size(), c.offsets.size()) << c.name;
        for (size_t i = 0; i < rel.size(); ++i) {
            EXPECT_EQ(rel[i].x, c.offsets[i].x) << c.name << " node " << i;
            EXPECT_EQ(rel[i].y, c.offsets[i].y) << c.name << " node " << i;
        }
    }
    ZrtFile zrt;
    LayerList layers;
    RECT rect;
    EXPECT_EQ(ReadText("", layers, rect, zrt), 0);
}

TEST(ZrtFile, InfoRowsAndShortInfo) {
    ZrtFile zrt;
    OutputParams p;
    ASSERT_EQ(zrt.ApplyToOutputParams(&p), 1);
    EXPECT_EQ(p.machine.nDataFormat, 2003);
    EXPECT_EQ(RowLetters(p.quilting, 0), "LOOLOOLOOLOOL");
    EXPECT_EQ(p.quilting.nRowNum, 1);
    EXPECT_GE(p.quilting.MaxNeedlePairNum, 13);

    ZrtFile written;
    const Written w = Write(PathRun({{0, 0, 0}, {0, 10, 0}}));
    Bytes cut(w.info.begin(), w.info.begin() + 2760);
    cut[2723] = 0x55;  // a piece that a short file would bring
    CMemFile shortFile(cut.data(), static_cast<UINT>(cut.size()));
    const Bytes before(zrt.m_block, zrt.m_block + ZrtFile::kBlockBytes);
    EXPECT_EQ(zrt.ReadInfo(shortFile), 0);
    EXPECT_EQ(Bytes(zrt.m_block, zrt.m_block + ZrtFile::kBlockBytes), before);
    Bytes whole = w.info;
    CMemFile wholeFile(whole.data(), static_cast<UINT>(whole.size()));
    EXPECT_EQ(zrt.ReadInfo(wholeFile), 1);
    EXPECT_EQ(Bytes(zrt.m_block, zrt.m_block + ZrtFile::kBlockBytes), w.info);
}

TEST(ZrtFile, EveryTruncationReadsSafely) {
    const std::string text = Write(PathRun({{0, 0, 0}, {252, 500, 500}, {0, 1000, 0}, {0, 1000, 800}})).text;
    for (size_t n = 0; n < text.size(); ++n) {
        ZrtFile zrt;
        LayerList layers;
        RECT rect;
        EXPECT_EQ(ReadText(text.substr(0, n), layers, rect, zrt), n ? 1 : 0) << n;
    }
}

}  // namespace

}  // namespace test_file_machine_zrtfile_test
