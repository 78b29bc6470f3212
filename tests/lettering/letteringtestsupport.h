// What the lettering tests share: the main work buffer (curves flatten
// into it), a private data folder for the font libraries, a stroke over a
// straight rail and file helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "lettering/fontlib.h"
#include "lettering/stroke.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "shell/mainframeshared.h"

namespace lettertest {

using Bytes = std::vector<BYTE>;

// The work buffer of the main frame for the life of the object.
class WorkBuffer {
public:
    WorkBuffer() : m_saved(g_mainWorkBuffer), m_bytes(1 << 23) {
        g_mainWorkBuffer.pData = m_bytes.data();
        g_mainWorkBuffer.nSize = m_bytes.size();
        g_mainWorkBuffer.bExists = 1;
    }
    ~WorkBuffer() { g_mainWorkBuffer = m_saved; }

private:
    MainFrameBuffer m_saved;
    std::vector<char> m_bytes;
};

// A fresh $XDG_DATA_HOME and shipped-library folder for each test.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/stitchora-fontlib-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        const char* old = std::getenv("XDG_DATA_HOME");
        m_hadOld = old != nullptr;
        if (old) m_old = old;
        setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        std::filesystem::create_directories(m_root + "/shipped");
        SetShippedFontLibFolder(CString((m_root + "/shipped").c_str()));
    }
    void TearDown() override {
        if (m_hadOld) setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        SetShippedFontLibFolder(CString());
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    std::string Folder() const { return m_root + "/data/Stitchora/FontLib"; }
    std::string LibraryFile(const std::string& face) const { return Folder() + "/" + face + ".CFL"; }

    std::string m_root;
    WorkBuffer m_buffer;

private:
    std::string m_old;
    bool m_hadOld = false;
};

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline int IntAt(const Bytes& b, size_t at) {
    unsigned u = 0;
    for (size_t i = 0; i < 4; ++i) u |= static_cast<unsigned>(b[at + i]) << (8 * i);
    return static_cast<int>(u);
}

inline void PutIntAt(Bytes& b, size_t at, int v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
}

// An open curve from (x, y0) down to (x, y1) with a middle node.
inline CCurve* Rail(int x, int y0, int y1) {
    auto* c = new CCurve;
    c->m_nodes.AddTail(CurveNode(x, y0, kNodeCorner, 0));
    c->m_nodes.AddTail(CurveNode(x, (y0 + y1) / 2, kNodeCorner, 0));
    c->m_nodes.AddTail(CurveNode(x, y1, kNodeCorner, 0));
    c->RecalcGeometry(TRUE);
    return c;
}

// A stroke of an offset curve over a vertical rail of the given height
// (widths w each side), with its cross lines, entry and exit points.
inline CStroke* MakeStroke(int x, int y0, int y1, double w = 50.0) {
    CEdCurve templ;
    templ.m_nSideMode = CEdCurve::kBothSides;
    templ.m_dWidth1 = w;
    templ.m_dWidth2 = w;
    CCurve* rail = Rail(x, y0, y1);
    auto* s = new CStroke(*rail, templ);
    delete rail;
    return s;
}

// A mode-1 cell of a code holding the strokes, its box recomputed.
inline void MakeLibraryCell(CWord& cell, int code, const char* face, std::vector<CStroke*> strokes) {
    cell.m_nCode = code;
    cell.m_font.face = face;
    cell.SetModeValue(CWord::kLibraryMode);
    for (CStroke* s : strokes) cell.m_strokes.AddTail(s);
    cell.RecalcBounds(1);
}

// The nodes as (x, y) pairs.
inline std::vector<std::pair<int, int>> NodesOf(const CCurve& c) {
    std::vector<std::pair<int, int>> out;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        out.emplace_back(n.x, n.y);
    }
    return out;
}

}  // namespace lettertest
