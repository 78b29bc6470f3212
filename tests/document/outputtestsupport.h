// Designs made of tapes, a work buffer and readable compiled records, for the
// machine-output tests.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/tape.h"

namespace outputtest {

using Bytes = std::vector<unsigned char>;

// A compiled record as the tests look at it; value is not compared.
struct Rec {
    int kind;
    int code;
    int x;
    int y;
    int value = -1;
    bool operator==(const Rec& o) const { return kind == o.kind && code == o.code && x == o.x && y == o.y; }
};
inline void PrintTo(const Rec& r, std::ostream* os) {
    *os << "{" << r.kind << "," << r.code << ",(" << r.x << "," << r.y << ") c" << r.value << "}";
}

// A tape of stitches in one colour appended to the current layer.
inline CTape* AddTape(CDrawingDoc& doc, int colour, const std::vector<POINT>& points) {
    auto* tape = new CTape;
    auto* block = new CNeedleStitch;
    block->SetAttr(colour);
    tape->m_stitch.Blocks().AddTail(block);
    doc.GetCurrentLayer()->AddObject(tape);
    for (const POINT& p : points) {
        NeedlePoint n(0, 255);
        n.x = p.x;
        n.y = p.y;
        block->Points().AddTail(n);
    }
    tape->UpdateBounds(1);
    doc.RecalcExtent(nullptr, 0, 0);
    return tape;
}

inline OutputParams DstParams(const CDrawingDoc& doc) {
    OutputParams p = doc.m_output;
    p.machine.nType = kMachineEmbroidery;
    p.machine.nDataFormat = kFileDST;
    p.machine.ValidateFormat();
    return p;
}

struct WorkArena {
    explicit WorkArena(std::vector<char>& buffer) { arena.Init(buffer.data(), buffer.size()); }
    CMemArena arena;
};

inline std::vector<CPoint> Relative(const std::vector<POINT>& points) {
    std::vector<CPoint> out;
    for (const POINT& p : points) out.push_back(CPoint(p.x - points[0].x, p.y - points[0].y));
    return out;
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stitch positions a DST file gives back through the tape reader.
inline std::vector<CPoint> ReadBackStitches(const Bytes& file) {
    CTape tape;
    int x = 0, y = 0, colour = 0;
    EXPECT_EQ(tape.ImportTapeDST(file.data(), static_cast<int>(file.size()), &x, &y, &colour, 0), 1);
    std::vector<POINT> out;
    const CObList& blocks = tape.m_stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        const auto* block = static_cast<const CNeedleStitch*>(blocks.GetNext(b));
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& pt = block->Points().GetNext(p);
            if (pt.kind == 0) out.push_back({pt.x, pt.y});
        }
    }
    return out.empty() ? std::vector<CPoint>() : Relative(out);
}

// Keeps the work buffer and the settings the compilation reads apart from
// other tests, and gives each test a folder of its own.
class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedBuffer = g_mainWorkBuffer;
        m_buffer.assign(8 << 20, 0);
        g_mainWorkBuffer.pData = m_buffer.data();
        g_mainWorkBuffer.nSize = m_buffer.size();
        g_mainWorkBuffer.bExists = 1;
        m_cut = g_bCutLinkLineWhenChgColor;
        m_post = m_bPostStitchLinkLineNeedle;
        m_io = g_ioSettings;
        m_sys = g_embroiderySysParams;
        m_dir = std::filesystem::temp_directory_path() /
                ("stitchora_output_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        g_mainWorkBuffer = m_savedBuffer;
        g_bCutLinkLineWhenChgColor = m_cut;
        m_bPostStitchLinkLineNeedle = m_post;
        g_ioSettings = m_io;
        g_embroiderySysParams = m_sys;
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }

    std::vector<Rec> Compile(CDrawingDoc& doc, OutputParams params) {
        WorkArena work(m_buffer);
        int n = 0;
        StitchRecord* r = doc.CompileStitches(&n, &params, &work.arena);
        std::vector<Rec> out;
        for (int i = 0; r && i < n; ++i) out.push_back({r[i].kind, r[i].code, r[i].x, r[i].y, r[i].value});
        return out;
    }
    static size_t FindStitch(const std::vector<Rec>& recs, int x, int y) {
        for (size_t i = 0; i < recs.size(); ++i)
            if (recs[i].kind == 0 && recs[i].x == x && recs[i].y == y) return i;
        return recs.size();
    }

    std::vector<char> m_buffer;
    MainFrameBuffer m_savedBuffer;
    int m_cut = 0, m_post = 0;
    IoSettings m_io;
    EmbroiderySysParams m_sys;
    std::filesystem::path m_dir;
    CDrawingDoc m_doc;
};

}  // namespace outputtest
