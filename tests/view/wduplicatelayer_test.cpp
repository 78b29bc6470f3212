// A design whose layer holds a repeat record: the view draws and numbers
// the design without it, and picking never finds it.
#include <gtest/gtest.h>

#include "objects/shapes/line.h"
#include "objects/wduplicate.h"
#include "stitchcursor_fixture.h"
#include "tests/support/archivebytes.h"

namespace test_file_view_wduplicatelayer_test {

namespace {

using namespace cursortest;

TEST_F(CursorTest, RepeatRecordIsNeitherDrawnNorCounted) {
    Add(MakeRun({Line(20, 0, 1000, 100)}));
    auto* dup = new WDuplicate;
    dup->m_objects.AddTail(new CLine(0, 0, 3000, 3000));
    layer->m_objects.AddTail(dup);
    // The layer as a file would hold it, read back.
    const testsupport::Bytes bytes = testsupport::Store(*layer);
    CLayer* loaded = AddLayer(true);
    testsupport::LoadWith(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    delete doc.m_layers.RemoveHead();
    layer = loaded;
    doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    Cur().Reset(0);
    EXPECT_EQ(Total(), 20);
    Paint();
    // A click on the record's line picks nothing.
    const POINT p = Device(1500, 1500);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
    EXPECT_EQ(view->m_nSelCount, 0);
    EXPECT_EQ(testsupport::Store(*layer), bytes);
}

}  // namespace

}  // namespace test_file_view_wduplicatelayer_test
