// The satin sheets reached as a person reaches them: a double click with
// the pick tool on a satin column in a view, the change confirmed as one
// undo step that regenerates the column, or cancelled without a trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/curves/polyline.h"
#include "platform/win/dialogs/propsheet.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/sheettabs.h"
#include "tests/support/archivebytes.h"
#include "tests/support/sheetpath.h"

namespace test_file_view_satinsheetpath_test {

using namespace testsupport;

namespace {

// Adds a ready-made column to the sheet fixture, so each test only has to script the sheet and
// double-click.
class SatinSheetPath : public SheetPathTest {
protected:
    // A column 100 mm long and 5 mm wide between two rails, its stitches
    // made, selected.
    template <class Satin>
    Satin* AddColumn() {
        auto* satin = new Satin;
        // The rails run from x 0 to 10000 at y 0 and y 500. At 100 units to the millimetre that is
        // 100 mm by 5 mm.
        guidetest::WithGuides(*satin, {{guidetest::Outline({{0, 0}, {10000, 0}}), kRoleOutline},
                                       {guidetest::Outline({{0, 500}, {10000, 500}}), kRoleOutline}});
        // The stitches are made from the rails, so the guides must be set first, and the bounds
        // are worked out once the stitches exist.
        satin->GenerateStitches();
        satin->RecalcBounds(1);
        Add(satin);
        Select({satin});
        return satin;
    }
    // The cast is unchecked, so pass only objects derived from CStitchRun.
    static int Needles(CObject* obj) { return static_cast<CStitchRun*>(obj)->m_stitch.GetPointCount(); }
};

}  // namespace

TEST_F(SatinSheetPath, DoubleClickOpensTheSatinSheetAndOneUndoStepTakesItBack) {
    CSatin* satin = AddColumn<CSatin>();
    const int needlesBefore = Needles(satin);
    // Makes sure the column really has stitches, so that the later drop in their number means
    // something.
    ASSERT_GT(needlesBefore, 300);
    DriverScope scope(&driver);
    std::string caption;
    std::vector<std::string> tabs;
    // The script has to be queued before the double click that opens the sheet. It captures by
    // reference and copies the caption and tabs into locals, which are checked after the sheet has
    // closed.
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        tabs = SheetTabs(w);
        // Control 1004 sets the density spacing and control 1001 the maximum step, as the values
        // read back below show.
        TypeInto(Page(w)->GetDlgItem(1004), "0.6");
        TypeInto(Page(w)->GetDlgItem(1001), "8");
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    DoubleClickNearLeft(satin, 3);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("挨针", caption);
    EXPECT_EQ((std::vector<std::string>{"密度及其它", "插针", "打底", "分段", "连接线", "通用", "轮廓及内孔纹理", "主纹理"}),
              tabs);
    // The column is fetched from the document again, so the check does not depend on the edit
    // keeping the same object.
    auto* changed = static_cast<CSatin*>(Objects().front());
    EXPECT_DOUBLE_EQ(0.6, changed->m_params.density.spacing);
    EXPECT_DOUBLE_EQ(8.0, changed->m_params.maxStep);
    // The column was made anew at the wider spacing.
    EXPECT_LT(Needles(changed), needlesBefore);
    // Two fields were changed, yet they make one undo step.
    ASSERT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ(300, LastStep()->m_nNumber);
    Command(static_cast<UINT>(CommandId::EditUndo));
    auto* restored = static_cast<CSatin*>(Objects().front());
    // 0.5 and 12.1 are the values the column had before the sheet changed them to 0.6 and 8.
    EXPECT_DOUBLE_EQ(0.5, restored->m_params.density.spacing);
    EXPECT_DOUBLE_EQ(12.1, restored->m_params.maxStep);
    EXPECT_EQ(needlesBefore, Needles(restored));
}

TEST_F(SatinSheetPath, CancelLeavesTheSatinAndTheUndoList) {
    CSatin* satin = AddColumn<CSatin>();
    // The stored form covers the object as a whole, so a change outside the two edited fields
    // would show up too.
    const auto before = Store(*satin);
    const auto steps = view->Editing().m_undoList.GetCount();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        // Values are typed before cancelling so that there is something to discard.
        TypeInto(Page(w)->GetDlgItem(1004), "0.9");
        TypeInto(Page(w)->GetDlgItem(1002), "1.5");
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClickNearLeft(satin, 3);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ(before, Store(*static_cast<CSatin*>(Objects().front())));
    EXPECT_EQ(steps, view->Editing().m_undoList.GetCount());
}

TEST_F(SatinSheetPath, AnEdgeSatinOpensItsOwnVariant) {
    // The column is built the same way as for the plain satin; only the class differs, and that
    // alone selects the sheet.
    CEdgeSat* edge = AddColumn<CEdgeSat>();
    DriverScope scope(&driver);
    std::string caption;
    int pages = 0;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        // The page count has to be read inside the script, while the sheet is still open.
        pages = static_cast<CPropertySheet*>(w)->GetPageCount();
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClickNearLeft(edge, 3);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("挨针包边", caption);
    EXPECT_EQ(8, pages);
}

}  // namespace test_file_view_satinsheetpath_test
