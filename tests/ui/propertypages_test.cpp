// The group property sheet and the texture page, driven as a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "document/objectparamset.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/fillobjects.h"
#include "platform/win/dialogs/propsheet.h"
#include "shell/objectproperties.h"
#include "tests/support/dialog_driver.h"
#include "ui/sheets/cfgtexturepage.h"
#include "ui/sheets/grouppage.h"

namespace test_file_ui_propertypages_test {

using namespace testsupport;

namespace {

// Drives two kinds of modal property sheet through a script queued on the driver. The script runs
// inside the modal call, finds controls by id, types and clicks, and must close the sheet itself,
// so it has to be queued before the sheet opens. What the page shows is checked in the script or
// copied into locals, and the effect of OK is then read from the group or from the global
// parameter set. Geometry is in design units, 100 to the millimetre, while the fields show
// millimetres.
class PropertyPages : public TemplateTest {
protected:
    // Outlives every DriverScope made in a test body, each of which holds its address.
    DialogDriver driver;
};

// The page inside the running sheet.
CWnd* Page(CWnd* sheet) {
    // The cast is unchecked, so the window has to be a property sheet. The result is the page
    // active at the time of the call.
    auto* s = static_cast<CPropertySheet*>(sheet);
    return s->GetActivePage();
}
// atof gives 0 for text it cannot parse, so an empty field reads the same as one showing 0.00.
double Value(CWnd* page, int id) { return std::atof(page->GetDlgItem(id)->GetWindowText().c_str()); }

// A group of one line from (0, 0) to (w, h) in design units.
CGroup* MakeGroup(int w, int h) {
    // The caller owns the group and wraps it in a unique_ptr.
    auto* g = new CGroup;
    g->AddObject(new CLine(0, 0, w, h));
    // Has to follow AddObject, because the tests read m_header.bounds, which must already cover
    // the line.
    g->RecalcBounds();
    return g;
}

}  // namespace

// The group is 50 mm by 20 mm. After the click on 1257, a typed 40 percent gives a width of 50 *
// 0.4 = 20 mm, and the height takes the same ratio, 20 * 0.4 = 8 mm.
TEST_F(PropertyPages, GroupSizeFollowsTheRatioAndScalesAboutTheCentre) {
    std::unique_ptr<CGroup> group(MakeGroup(5000, 2000));
    DriverScope scope(&driver);
    double shown[3] = {};
    driver.scripts.push_back([&](CWnd* sheet) {
        CWnd* page = Page(sheet);
        Click(page->GetDlgItem(1257));
        TypeInto(page->GetDlgItem(1104), "40");
        // Read before OK, so these are the values the page works out while the text is being
        // typed.
        shown[0] = Value(page, 1103);
        shown[1] = Value(page, 1106);
        shown[2] = Value(page, 1105);
        Click(sheet->GetDlgItem(IDOK));
    });
    EXPECT_EQ(IDOK, EditObjectProperties(group.get()));
    EXPECT_DOUBLE_EQ(20.0, shown[0]);
    EXPECT_DOUBLE_EQ(40.0, shown[1]);
    EXPECT_DOUBLE_EQ(8.0, shown[2]);
    const RECT& b = group->m_header.bounds;
    EXPECT_EQ(2000, b.right - b.left);
    EXPECT_EQ(800, b.bottom - b.top);
    // The box began as 0..5000 by 0..2000. Scaled about its centre it becomes 1500..3500 by
    // 600..1400, which keeps (2500, 1000) in the middle.
    EXPECT_EQ(2500, (b.left + b.right) / 2);
    EXPECT_EQ(1000, (b.top + b.bottom) / 2);
}

// The x field counts from the group's centre: 5000 / 2 = 2500 units is 25 mm, so typing 35 moves
// the group by 10 mm, or 1000 units. The row with no typing shows that OK alone shifts no edge.
TEST_F(PropertyPages, GroupMovesOnlyWhatChanged) {
    struct Row {
        const char* name;
        const char* x;  // null: untouched
        int dx;
    } rows[] = {{"unchanged", nullptr, 0}, {"x plus 10 mm", "35", 1000}};
    for (const Row& r : rows) {
        std::unique_ptr<CGroup> group(MakeGroup(5000, 2000));
        // A copy, since b below refers to the live bounds that OK may change.
        const RECT before = group->m_header.bounds;
        DriverScope scope(&driver);
        driver.scripts.push_back([&](CWnd* sheet) {
            CWnd* page = Page(sheet);
            if (r.x) TypeInto(page->GetDlgItem(1107), r.x);
            Click(sheet->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, EditObjectProperties(group.get())) << r.name;
        const RECT& b = group->m_header.bounds;
        EXPECT_EQ(before.left + r.dx, b.left) << r.name;
        EXPECT_EQ(before.right + r.dx, b.right) << r.name;
        EXPECT_EQ(before.top, b.top) << r.name;
        EXPECT_EQ(before.bottom, b.bottom) << r.name;
    }
}

// A flat line of 10000 units is 100 mm long. The second length has nothing to count in this group
// and is shown as 0.00, not left blank.
TEST_F(PropertyPages, GroupShowsItsOutlineLengths) {
    std::unique_ptr<CGroup> group(MakeGroup(10000, 0));
    DriverScope scope(&driver);
    std::string outline, guides;
    driver.scripts.push_back([&](CWnd* sheet) {
        CWnd* page = Page(sheet);
        outline = page->GetDlgItem(1402)->GetWindowText().c_str();
        guides = page->GetDlgItem(1111)->GetWindowText().c_str();
        Click(sheet->GetDlgItem(IDCANCEL));
    });
    EditObjectProperties(group.get());
    EXPECT_EQ("100.00", outline);
    EXPECT_EQ("0.00", guides);
}

// The combo is filled for a line too, but nothing is selected and both buttons are off. OK must
// then leave the stored kinds alone; writing the selection of -1 into a slot would change the
// defaults of that type.
TEST_F(PropertyPages, TexturePageOfALineChangesNothing) {
    CLine line(0, 0, 100, 100);
    CObjectParamSet& set = GetGlobalObjectParams();
    const int satinTypes[] = {202, 203, 207, 208, 209, 212};
    std::vector<int> before;
    // The slot is a pointer into the shared set, so its value is copied here for the comparison
    // after OK.
    for (int type : satinTypes) before.push_back(*set.GetMainTextTypeSlot(type));
    // Declared before the sheet, so that it is still alive when the sheet holding it is destroyed.
    CCfgTexturePage page;
    page.m_pObject = &line;
    CPropertySheet sheet("纹理");
    sheet.AddPage(&page);
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* p = Page(w);
        auto* combo = static_cast<CComboBox*>(p->GetDlgItem(1340));
        ASSERT_EQ(3, combo->GetCount());
        const char* texts[] = {"无纹路", "斜纹", "图案"};
        for (int i = 0; i < 3; ++i) {
            CString t;
            combo->GetLBText(i, t);
            EXPECT_EQ(texts[i], std::string(t.c_str()));
        }
        EXPECT_EQ(-1, combo->GetCurSel());
        EXPECT_FALSE(p->GetDlgItem(1341)->IsWindowEnabled());
        EXPECT_FALSE(p->GetDlgItem(1342)->IsWindowEnabled());
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(IDOK, sheet.DoModal());
    std::vector<int> after;
    for (int type : satinTypes) after.push_back(*set.GetMainTextTypeSlot(type));
    EXPECT_EQ(before, after);
}

// The page edits the kind stored per object type in the global set, not a value in the object. The
// stored number equals the combo index: 1 opens on entry 1, and choosing entry 2 stores 2. Button
// 1342 is enabled for the ceed only.
TEST_F(PropertyPages, TexturePageEditsTheTypesDefaultsOnOk) {
    CObjectParamSet& set = GetGlobalObjectParams();
    // Has to run before the pages open, so that the set holds the texture for type 209 that the
    // next check demands.
    set.EnsureDefaultTextures(CObjectParamSet::kEnsureAll);
    ASSERT_NE(nullptr, set.GetCeedTexture(209));
    CSatin satin;
    CCeed ceed;
    struct Row {
        const char* name;
        CObject* object;
        int holeEnabled;
    } rows[] = {{"satin", &satin, 0}, {"ceed", &ceed, 1}};
    for (const Row& r : rows) {
        const int type = GetObjectType(r.object);
        // Points into the global set, so the same pointer later sees what OK stored. A null slot
        // stops the test before the write through it.
        int* kind = set.GetMainTextTypeSlot(type);
        ASSERT_NE(nullptr, kind) << r.name;
        *kind = 1;
        CCfgTexturePage page;
        page.m_pObject = r.object;
        CPropertySheet sheet("纹理");
        sheet.AddPage(&page);
        DriverScope scope(&driver);
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* p = Page(w);
            auto* combo = static_cast<CComboBox*>(p->GetDlgItem(1340));
            EXPECT_EQ(1, combo->GetCurSel()) << r.name;
            EXPECT_TRUE(p->GetDlgItem(1341)->IsWindowEnabled()) << r.name;
            EXPECT_EQ(r.holeEnabled, p->GetDlgItem(1342)->IsWindowEnabled() ? 1 : 0) << r.name;
            // "图案" takes the twill button away; OK stores the kind.
            ChooseComboItem(combo, 2);
            EXPECT_FALSE(p->GetDlgItem(1341)->IsWindowEnabled()) << r.name;
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal()) << r.name;
        EXPECT_EQ(2, *kind) << r.name;
    }
}

}  // namespace test_file_ui_propertypages_test
