/*
 * Checks that a sequin run behaves as a plain run in storage, drawing and picking, and differs in
 * its class name and type number. Fill gives both objects the same content; StoreList then turns
 * each into archive bytes and Drawing into a list of GDI calls, which the tests compare. Loaded
 * objects belong to the list they were read into and are deleted through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/objectlist.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/run.h"
#include "tests/objects/archivetestsupport.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/objects/painttestsupport.h"
#include "view/drawcontext.h"

namespace test_file_objects_sequinrun_test {

using namespace guidetest;

class SequinRun : public WithWorkBuffer {};

namespace {

// The same content in a run and in a sequin run.
void Fill(CRun& run) {
    // Taking a CRun reference lets one function fill both classes. The repeat of 3 and the five
    // stitches are checked again after loading.
    run.m_params.repeat = 3;
    run.m_link.FixLength = 1.5;
    WithGuides(run, {{Outline({{10, 10}, {150, 10}, {150, 150}}), kRoleOutline}});
    AddStitches(run, {{10, 10}, {80, 10}, {150, 10}, {150, 80}, {150, 150}});
}

archivetest::Bytes StoreList(CObject* obj) {
    CObList list;
    list.AddTail(obj);
    archivetest::Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { SerializeObjectList(ar, list); });
    // Only empties the list. The object belongs to the caller, often on its stack, and must not be
    // deleted here.
    list.RemoveAll();
    return bytes;
}

std::vector<std::string> Drawing(CRun& run) {
    static CPen pens[DisplaySwitches::kColours];
    static CPen* table[DisplaySwitches::kColours] = {};
    for (int i = 0; i < DisplaySwitches::kColours; ++i) {
        // A non-null table entry marks a pen as made, so pens are created on the first call alone
        // and later drawings use the same ones.
        if (!table[i]) pens[i].CreatePen(PS_SOLID, 1, RGB(0, 0, i));
        table[i] = &pens[i];
    }
    Painter paint;
    paint.switches.showOutlines = 1;
    paint.switches.showStitchLines = 1;
    paint.switches.colourPens = table;
    EXPECT_EQ(DrawObject(&run, &paint.ctx), 1);
    std::vector<std::string> calls;
    for (const GdiCall& c : paint.dc.Calls()) calls.push_back(c.ToString(true));
    return calls;
}

}  // namespace

TEST_F(SequinRun, StoredAsTheRunUnderItsOwnClassName) {
    CRun run;
    CSequinRunStitch sequin;
    Fill(run);
    Fill(sequin);
    const archivetest::Bytes runBytes = StoreList(&run);
    const archivetest::Bytes sequinBytes = StoreList(&sequin);

    // A list of one: the count, the new-class tag with schema 0 and the name,
    // then the run's own stored form.
    archivetest::Bytes runHead{0x01, 0x00};
    archivetest::Append(runHead, archivetest::ClassTag("CRun"));
    ASSERT_GT(runBytes.size(), runHead.size());
    // Confirms the exact head before it is cut off, because the comparison below depends on its
    // length.
    ASSERT_EQ(archivetest::Bytes(runBytes.begin(), runBytes.begin() + long(runHead.size())), runHead);
    archivetest::Bytes expected{0x01, 0x00};
    archivetest::Append(expected, archivetest::ClassTag("CSequinRunStitch"));
    // The class names differ in length, 4 against 16 characters, so everything after the run's own
    // head is joined to the sequin's head.
    expected.insert(expected.end(), runBytes.begin() + long(runHead.size()), runBytes.end());
    EXPECT_EQ(sequinBytes, expected);

    CObList back;
    testsupport::LoadWith(sequinBytes, [&](CArchive& ar) { SerializeObjectList(ar, back); });
    ASSERT_EQ(back.GetCount(), 1);
    auto* read = dynamic_cast<CSequinRunStitch*>(back.GetHead());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(GetObjectType(read), 201);
    EXPECT_EQ(read->m_header.type, 201);
    EXPECT_EQ(read->m_params.repeat, 3);
    EXPECT_EQ(read->m_stitch.GetPointCount(), 5);
    // Storing again must give the same bytes. StoreList leaves the object alive, so it can still
    // be deleted with its list afterwards.
    EXPECT_EQ(StoreList(read), sequinBytes);
    DeleteAllObjects(back);
}

TEST_F(SequinRun, ASchemaOtherThanZeroIsStillRead) {
    CSequinRunStitch sequin;
    Fill(sequin);
    archivetest::Bytes bytes = StoreList(&sequin);
    // Bytes 0 and 1 are the count and 2 and 3 the new-class mark, so byte 4 is the low byte of the
    // schema, which changes from 0 to 3.
    bytes[4] = 3;  // the schema word of the class tag
    CObList back;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { SerializeObjectList(ar, back); });
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_STREQ(back.GetHead()->GetRuntimeClass()->m_lpszClassName, "CSequinRunStitch");
    DeleteAllObjects(back);
}

TEST_F(SequinRun, DrawnAndPickedAsTheRun) {
    CRun run;
    CSequinRunStitch sequin;
    Fill(run);
    Fill(sequin);
    const std::vector<std::string> runCalls = Drawing(run);
    EXPECT_FALSE(runCalls.empty());
    EXPECT_EQ(Drawing(sequin), runCalls);

    const struct {
        int x, y;
    } points[] = {{80, 10}, {150, 100}, {60, 120}, {400, 400}};
    for (const auto& p : points) {
        // Each object gets its own request and rectangle, so nothing written by one pick can
        // influence the other.
        PickRequest a, b;
        a.searchMode = b.searchMode = 2;
        a.hit.tolerance.curvePickDistance = b.hit.tolerance.curvePickDistance = 2.0;
        RECT ra{}, rb{};
        EXPECT_EQ(SelectObjectAtPoint(&sequin, p.x, p.y, &rb, 0, &b, nullptr),
                  SelectObjectAtPoint(&run, p.x, p.y, &ra, 0, &a, nullptr))
            << p.x << "," << p.y;
    }
    PickRequest r;
    r.searchMode = 2;
    r.hit.tolerance.curvePickDistance = 2.0;
    RECT rect{};
    // The comparisons above would also hold if both picks missed everywhere, so this one demands a
    // real hit, on the first leg of the outline.
    EXPECT_NE(SelectObjectAtPoint(&sequin, 80, 10, &rect, 0, &r, nullptr), 0);
}

}  // namespace test_file_objects_sequinrun_test
