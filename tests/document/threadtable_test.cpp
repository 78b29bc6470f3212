// A new design's thread table: the built-in default table overlaid with the
// saved default table of the profile.
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "tests/support/tempprofile.h"

namespace test_file_document_threadtable_test {

using NewDesignThreads = TempProfileTest;

TEST_F(NewDesignThreads, StartWithTheDefaultTable) {
    CDrawingDoc doc;
    const ThreadRecord& t = doc.m_threads.slots[14];
    EXPECT_EQ(t.number, 14);
    EXPECT_EQ(t.code, "15");
    EXPECT_EQ(t.brand, "缺省");
    EXPECT_EQ(t.explain, "粉色");
    EXPECT_EQ(t.color, RGB(255, 126, 204));
    EXPECT_EQ(DensityLetter(t.density), "A");
    EXPECT_EQ(doc.m_threads.slots[7].explain, "深蓝");
    EXPECT_EQ(doc.m_threadColors[7], RGB(0, 0, 153));
    EXPECT_EQ(doc.m_threads.slots[20].code, "21");
    EXPECT_EQ(doc.m_threads.slots[20].explain, "");
}

TEST_F(NewDesignThreads, ASavedColourAloneChangesOnlyThatColour) {
    CDrawingDoc plain;
    app.WriteProfileIntText("SYSEMBTHREAD_DEFAULT", "Color[3]", static_cast<int>(RGB(1, 2, 3)));
    CDrawingDoc doc;
    for (int i = 0; i < DesignThreadTable::kSlots; ++i) {
        const ThreadRecord& t = doc.m_threads.slots[i];
        if (i == 3) {
            EXPECT_EQ(t.color, RGB(1, 2, 3));
            EXPECT_EQ(doc.m_threadColors[3], RGB(1, 2, 3));
            EXPECT_EQ(t.explain, "黄色");
            EXPECT_EQ(t.code, "4");
        } else {
            EXPECT_TRUE(t == plain.m_threads.slots[i]) << i;
        }
    }
}

}  // namespace test_file_document_threadtable_test
