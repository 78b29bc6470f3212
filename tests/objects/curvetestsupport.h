// Shared set-up of the curve tests: a main work buffer and curves built from
// node tables.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include <string>

#include "objects/curve.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"
#include "shell/mainframeshared.h"

struct NodeRow {
    int x;
    int y;
    BYTE kind;
};

// Installs a main work buffer for the test and takes it away again.
class WithWorkBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        m_buffer.assign(kSize, 0);
        g_mainWorkBuffer.pData = m_buffer.data();
        g_mainWorkBuffer.nSize = m_buffer.size();
        g_mainWorkBuffer.bExists = 1;
    }
    void TearDown() override { g_mainWorkBuffer = MainFrameBuffer{}; }

private:
    static constexpr size_t kSize = 1024 * 1024;
    std::vector<char> m_buffer;
};

template <class Curve>
void FillNodes(Curve& c, std::initializer_list<NodeRow> nodes, bool closed = false) {
    for (const NodeRow& n : nodes) c.m_nodes.AddTail(CurveNode(n.x, n.y, n.kind, 0));
    c.m_bClosed = closed ? 1 : 0;
}

inline std::vector<int> Kinds(const CCurve& c) {
    std::vector<int> k;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) k.push_back(c.m_nodes.GetNext(pos).code);
    return k;
}

inline POSITION NodeAt(const CCurve& c, int i) { return c.m_nodes.FindIndex(i); }

#include "platform/base/archive.h"
#include "platform/base/file.h"

// The bytes of an object written through an archive, and an object read back.
inline std::vector<BYTE> StoreObjectBytes(const CObject* obj) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(obj);
        ar.Close();
    }
    std::vector<BYTE> out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

inline CObject* LoadObjectBytes(std::vector<BYTE> bytes, const CRuntimeClass* cls) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(cls);
}

// A recording device context behind a one-to-one drawing context.
struct Painter {
    Painter() : dc(200, 200) {
        ctx.pDC = &dc;
        ctx.pScratch = scratch.data();
        ctx.scratchSize = scratch.size();
        ctx.pSwitches = &switches;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const GdiCall& c : dc.Calls()) n += c.name == name;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const GdiCall& c : dc.Calls())
            if (c.name == "Polyline" || c.name == "FillPath" || c.name == "BeginPath" || c.name == "EndPath")
                out.push_back(c.name);
        return out;
    }
    CRecordingDC dc;
    DisplaySwitches switches;
    DrawContext ctx;
    std::vector<char> scratch = std::vector<char>(256 * 1024);
};
