#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "machine/outputparams.h"
#include "objects/group.h"
#include "objects/shapes/mesh.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "tests/objects/archivetestsupport.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/painttestsupport.h"

namespace test_file_objects_mesh_test {

namespace {

using namespace archivetest;

std::vector<RECT> Cells(const CGroup& g) {
    std::vector<RECT> out;
    for (POSITION pos = g.m_members.GetHeadPosition(); pos;) {
        auto* r = dynamic_cast<CRectangle*>(g.m_members.GetNext(pos));
        EXPECT_NE(nullptr, r);
        if (r) out.push_back(r->m_rcBase);
    }
    return out;
}

TEST(Mesh, ConvertsIntoRectanglesInRowOrder) {
    CMesh mesh;
    mesh.m_nColumns = 3;
    mesh.m_nRows = 2;
    mesh.m_nEndCode = 1;
    mesh.m_style.colour = 0x123456;
    mesh.m_style.paletteIndex = 7;
    mesh.SetFromDrag(100, 50, 0, 0, FALSE);
    std::unique_ptr<CGroup> g(mesh.ToRectangleGroup());
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(CRect(0, 0, 100, 50), CRect(g->m_header.bounds));
    const std::vector<RECT> cells = Cells(*g);
    ASSERT_EQ(6u, cells.size());
    const int xs[] = {0, 33, 66, 100};
    const int ys[] = {0, 25, 50};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(CRect(xs[j], ys[i], xs[j + 1], ys[i + 1]), CRect(cells[static_cast<size_t>(i * 3 + j)]))
                << "row " << i << " column " << j;
    auto* first = static_cast<CRectangle*>(g->m_members.GetHead());
    EXPECT_EQ(1, first->m_nLinkKind);
    EXPECT_EQ(0x123456u, first->m_style.colour);
    EXPECT_EQ(7, first->m_style.paletteIndex);
    EXPECT_EQ(CRectangle::kTypeCode, GetObjectType(first));
}

TEST(Mesh, EdgeCases) {
    struct Row {
        const char* name;
        int columns, rows;
        RECT rect;
        size_t cells;
    } rows[] = {
        {"one cell", 1, 1, {0, 0, 10, 10}, 1},
        {"width 0", 2, 2, {5, 0, 5, 50}, 4},
        {"no columns", 0, 2, {0, 0, 10, 10}, 0},
        {"negative rows", 2, -1, {0, 0, 10, 10}, 0},
        {"huge span", 2, 1, {-2000000000, 0, 2000000000, 10}, 2},
    };
    for (const Row& r : rows) {
        CMesh mesh;
        mesh.m_nColumns = r.columns;
        mesh.m_nRows = r.rows;
        mesh.SetFromDrag(r.rect.left, r.rect.top, r.rect.right, r.rect.bottom, FALSE);
        std::unique_ptr<CGroup> g(mesh.ToRectangleGroup());
        EXPECT_EQ(r.cells, g ? Cells(*g).size() : 0u) << r.name;
        if (r.cells == 2 && g) {
            EXPECT_EQ(0, Cells(*g)[0].right) << r.name;
        }
    }
}

TEST(Mesh, DrawsEachGridLineOnce) {
    struct Row {
        int columns, rows;
        RECT rect;
        int lines;
    } rows[] = {
        {1, 1, {0, 0, 100, 100}, 4},
        {4, 3, {0, 0, 100, 90}, 9},
        {0, 3, {0, 0, 100, 90}, 0},
        {4, 1, {0, 0, 2, 90}, 2 + 3},  // columns falling on one pixel are drawn once
    };
    for (const Row& r : rows) {
        Painter p;
        CMesh mesh;
        mesh.m_nColumns = r.columns;
        mesh.m_nRows = r.rows;
        mesh.SetRectFromDrag(r.rect.left, r.rect.top, r.rect.right, r.rect.bottom, FALSE);
        EXPECT_EQ(1, mesh.Draw(&p.ctx));
        EXPECT_EQ(r.lines, p.Count("LineTo")) << r.columns << "x" << r.rows;
    }
}

TEST(Mesh, RepeatCopiesAreDrawnAtTheirOffsets) {
    Painter p;
    OutputParams out;
    out.machine.nType = kMachineEmbroidery;
    out.embroidery.NeedleSpace = 10.0;  // 1000 design units
    out.embroidery.nDisplayRepNum = 3;
    p.switches.outputParams = &out;
    p.switches.repeatDisplay = 1;
    CMesh mesh;
    mesh.m_nColumns = 1;
    mesh.m_nRows = 1;
    mesh.SetFromDrag(10, 10, 30, 30, FALSE);
    mesh.Draw(&p.ctx);
    std::vector<long long> starts;
    for (const GdiCall& call : p.dc.Calls())
        if (call.name == "MoveTo") starts.push_back(call.args[0]);
    // Four lines a copy: the left edge of each copy comes first.
    ASSERT_EQ(12u, starts.size());
    EXPECT_EQ(-990, starts[0]);
    EXPECT_EQ(1010, starts[4]);
    EXPECT_EQ(10, starts[8]);
    EXPECT_EQ(CRect(10, 10, 30, 30), CRect(mesh.m_rect));
    EXPECT_EQ(1, p.switches.repeatDisplay);
}

TEST(Mesh, StoredLayoutAndVersions) {
    CMesh mesh;
    const Bytes stored = Store(&mesh);
    Bytes start = ClassTag("CMesh");
    Append(start, Int(1));
    Append(start, Int(1));  // the curve body's own version
    ASSERT_GT(stored.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), stored.begin()));
    Bytes tail = {4, 0, 0, 0, 3, 0, 0, 0};
    Append(tail, Bytes(16, 0));
    const Bytes one{0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) Append(tail, r == c ? one : Bytes(8, 0));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), stored.end() - static_cast<long>(tail.size())));

    CMesh dragged;
    dragged.m_nColumns = 5;
    dragged.SetFromDrag(1, 2, 30, 40, FALSE);
    std::unique_ptr<CObject> read(Load(Store(&dragged), RUNTIME_CLASS(CMesh)));
    auto* m = dynamic_cast<CMesh*>(read.get());
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(5, m->m_nColumns);
    EXPECT_EQ(CRect(1, 2, 30, 40), CRect(m->m_rect));
    EXPECT_EQ(CMesh::kTypeCode, GetObjectType(m));
}

// The old layout: header and style first, then the mesh fields, the closed
// byte and the node list.
Bytes OldMesh(int columns) {
    CMesh source;
    source.m_nColumns = columns;
    source.m_rect = RECT{0, 0, 9, 9};
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.SerializeV0(ar);
        ar.Close();
    }
    Bytes body(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(body.data(), static_cast<UINT>(body.size()));
    Bytes b = ClassTag("CMesh");
    Append(b, Int(0));
    Append(b, body);
    return b;
}

TEST(Mesh, VersionZeroReadsTheOldLayoutAndAbsurdInputFails) {
    std::unique_ptr<CObject> read(Load(OldMesh(6), RUNTIME_CLASS(CMesh)));
    auto* m = dynamic_cast<CMesh*>(read.get());
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(6, m->m_nColumns);
    EXPECT_EQ(CRect(0, 0, 9, 9), CRect(m->m_rect));

    EXPECT_THROW(Load(OldMesh(51), RUNTIME_CLASS(CMesh)), CArchiveException);
    Bytes other = OldMesh(6);
    other[ClassTag("CMesh").size()] = 2;
    EXPECT_THROW(Load(other, RUNTIME_CLASS(CMesh)), CArchiveException);
}

}  // namespace

}  // namespace test_file_objects_mesh_test
