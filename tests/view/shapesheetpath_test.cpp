// The shape sheets reached as a person reaches them: a double click with
// the pick tool on a rectangle or an embedded object in a view, the change
// confirmed as one undo step, or cancelled without a trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/oleobj.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/archivebytes.h"
#include "tests/view/viewframe.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_shapesheetpath_test {

using namespace testsupport;

namespace {

// Drives the property sheets of a rectangle and an embedded object through a real view, from
// double click to OK or Cancel. A test adds and selects an object, queues a script on the driver,
// then double-clicks; the script runs on the opened sheet, types into its controls and closes it.
// Afterwards the test compares the document's objects and the undo list with what they were
// before. The script must be queued before the double click, and an emptied script queue is the
// proof that a sheet opened.
class ShapeSheetPath : public TemplateTest, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        OpenFrame();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the frame goes first, while what
        // TemplateTest set up still exists.
        CloseFrame();
        TemplateTest::TearDown();
    }
    // 40 x 20 mm about (20, 10) mm, selected.
    CRectangle* AddRectangle() {
        auto* r = Add(new CRectangle(0, 0, 4000, 2000));
        Select({r});
        return r;
    }
    // A double click on the object's left side.
    void DoubleClick(const CObject* obj) {
        const CRect box = ObjectWindowBox(obj);
        // Two pixels inside the left edge at half height, which keeps the click away from the
        // corners of the box.
        const POINT at{box.left + 2, (box.top + box.bottom) / 2};
        view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKEPOINTLPARAM(at.x, at.y));
    }
    static std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
    // The cast is unchecked, so a script may use this only on a window that is a property sheet.
    static CWnd* Page(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage(); }
    DialogDriver driver;
};

}  // namespace

TEST_F(ShapeSheetPath, DoubleClickOpensTheRectangleSheetAndOneUndoStepTakesItBack) {
    CRectangle* rect = AddRectangle();
    DriverScope scope(&driver);
    std::vector<std::string> tabs;
    std::string caption;
    int slider = -1;
    // The lambda captures locals by reference and runs during DoubleClick below, so they must stay
    // alive until that call returns.
    driver.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CPropertySheet*>(w);
        caption = w->GetWindowText().c_str();
        for (int i = 0; i < sheet->GetPageCount(); ++i) tabs.push_back(sheet->GetPage(i)->GetTabText().c_str());
        CWnd* page = Page(w);
        TypeInto(page->GetDlgItem(1016), "35");
        // Read before OK is clicked, so it shows that typing 35 moves the slider while the sheet
        // is still open.
        slider = static_cast<CSliderCtrl*>(page->GetDlgItem(1017))->GetPos();
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    DoubleClick(rect);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("矩形", caption);
    EXPECT_EQ((std::vector<std::string>{"属性", "外框", "填充"}), tabs);
    EXPECT_EQ(35, slider);
    // The object is fetched from the document again instead of through rect, so the check does not
    // depend on the edit keeping the same instance.
    EXPECT_EQ(35, static_cast<CRectangle*>(Objects().front())->m_nCornerPercent);
    ASSERT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ(300, LastStep()->m_nNumber);
    Command(static_cast<UINT>(CommandId::EditUndo));
    EXPECT_EQ(0, static_cast<CRectangle*>(Objects().front())->m_nCornerPercent);
}

TEST_F(ShapeSheetPath, ResizeComesBeforeTheRotationAboutTheNewCentre) {
    CRectangle* rect = AddRectangle();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = Page(w);
        Click(page->GetDlgItem(1257));
        // Only this field gets 200, yet the expected result has both sides doubled. With the width
        // alone doubled, the turned box would measure (8000 + 2000) / sqrt 2, about 7071, and the
        // checks below would fail.
        TypeInto(page->GetDlgItem(1104), "200");
        TypeInto(page->GetDlgItem(1109), "45");
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    DoubleClick(rect);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    // 80 x 40 mm about the old centre, then a quarter of a half turn: a
    // square box of (80 + 40) / sqrt 2 mm about the same centre. Turned
    // first, the box would have been stretched to 80 x 40.
    const auto* changed = static_cast<CRectangle*>(Objects().front());
    const RECT& b = changed->m_header.bounds;
    // Bounds are in hundredths of a millimetre: (8000 + 4000) / sqrt 2 is about 8485.3, and the
    // tolerance of 2 leaves room for rounding to whole units.
    EXPECT_NEAR(8485, b.right - b.left, 2);
    EXPECT_NEAR(8485, b.bottom - b.top, 2);
    EXPECT_NEAR(2000.0, changed->m_header.centreX, 1.0);
    EXPECT_NEAR(1000.0, changed->m_header.centreY, 1.0);
    EXPECT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
}

TEST_F(ShapeSheetPath, CancelLeavesTheRectangleAndTheUndoList) {
    CRectangle* rect = AddRectangle();
    // Comparing the stored form covers everything the rectangle writes out, not just the fields
    // typed into below.
    const auto before = Store(*rect);
    const auto steps = view->Editing().m_undoList.GetCount();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = Page(w);
        TypeInto(page->GetDlgItem(1016), "50");
        TypeInto(page->GetDlgItem(1104), "50");
        TypeInto(page->GetDlgItem(1107), "33");
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClick(rect);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ(before, Store(*static_cast<CRectangle*>(Objects().front())));
    EXPECT_EQ(steps, view->Editing().m_undoList.GetCount());
}

TEST_F(ShapeSheetPath, DoubleClickOnAnEmbeddedObjectMovesItAsOneStep) {
    auto* ole = new COleObj(RECT{0, 0, 4000, 2000});
    ole->m_header.bounds = RECT{0, 0, 4000, 2000};
    // The centre is refreshed only after the bounds are assigned, since the header is all this
    // call is given to work from.
    DrawObjectHeader::UpdateCentre(&ole->m_header, 1);
    Add(ole);
    Select({ole});
    DriverScope scope(&driver);
    std::string caption;
    int pages = 0;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        pages = static_cast<CPropertySheet*>(w)->GetPageCount();
        CWnd* page = Page(w);
        // The third decimal is rounded, not cut: 25.556 mm becomes a centre of 2556, and half the
        // width of 4000 puts the left side at 556 and the right at 4556. The 7.5 mm below gives
        // 750, so the top lands at -250 and the bottom at 1750.
        TypeInto(page->GetDlgItem(1107), "25.556");
        TypeInto(page->GetDlgItem(1108), "7.5");
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    DoubleClick(ole);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("OLE对象", caption);
    EXPECT_EQ(1, pages);
    const RECT& b = static_cast<COleObj*>(Objects().front())->m_header.bounds;
    EXPECT_EQ(556, b.left);
    EXPECT_EQ(-250, b.top);
    EXPECT_EQ(4556, b.right);
    EXPECT_EQ(1750, b.bottom);
    ASSERT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ("通用变换", std::string(LastStep()->m_strName));
}

}  // namespace test_file_view_shapesheetpath_test
