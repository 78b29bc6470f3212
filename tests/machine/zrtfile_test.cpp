#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "machine/outputparams.h"
#include "machine/zrtfile.h"
#include "pathfile_test_util.h"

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

Written Write(std::vector<StitchRecord> recs, OutputParams p = ZrtParams(), int ok = 1) {
    ZrtFile zrt;
    CMemFile text, work, info;
    EXPECT_EQ(zrt.WriteStreams(text, work, info, recs.data(), static_cast<int>(recs.size()), &p), ok);
    const Bytes t = Contents(text);
    return {std::string(t.begin(), t.end()), Contents(work), Contents(info)};
}

TEST(ZrtFile, WritesTheThreeFiles) {
    const Written w = Write(PathRun({{0, 0, 0}, {0, -250, 400}}));
    EXPECT_EQ(w.text,
              "%\r\nN0000 G99 1 150\r\nN0010 G25 30\r\nN0020 G01 U+250 V+400\r\nN0030 G01 U-250 V+0\r\n"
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
    EXPECT_EQ(w.work, (Bytes{0xE0, 2, 4, 0xA0, 2, 0, 0xF8, 0x00, 0x00}));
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

TEST(ZrtFile, LongWorkMovesAreSplit) {
    const Written w = Write(PathRun({{0, 0, 0}, {0, 0, 20000}}));  // 200 tenths of a millimetre in y
    EXPECT_EQ(w.work, (Bytes{0xA0, 0, 100, 0xA0, 0, 100, 0xF8, 0, 0}));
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

}  // namespace
