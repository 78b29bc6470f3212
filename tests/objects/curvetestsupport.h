// Shared set-up of the curve tests: a main work buffer and curves built from
// node tables.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include <string>
#include "objects/curves/curve.h"
#include "tests/objects/archivetestsupport.h"
#include "tests/objects/painttestsupport.h"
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

// Node positions in list order.
using NodeXY = std::pair<int, int>;
inline std::vector<NodeXY> Positions(const CCurve& c) {
    std::vector<NodeXY> out;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        out.emplace_back(n.x, n.y);
    }
    return out;
}

// Replaces the nodes by corner nodes at the points.
inline void SetCornerNodes(CCurve& c, std::initializer_list<POINT> pts) {
    c.m_nodes.RemoveAll();
    for (const POINT& p : pts) c.m_nodes.AddTail(CurveNode(p.x, p.y, kNodeCorner, 0));
}

