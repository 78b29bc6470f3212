// A vector object's property sheet reached as a person reaches it: a
// double click with the pick tool on the selected polyline in a view, the
// change confirmed as one undo step, or cancelled without a trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <cstdio>
#include <filesystem>

#include "foundation/profileaccess.h"
#include "objects/curves/polyline.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/propsheet.h"
#include "stitchobjects/run.h"
#include "tests/support/archivebytes.h"
#include "tests/view/viewframe.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_objectsheetpath_test {

using namespace testsupport;

namespace {

// Each test queues a script, then double clicks. The sheet is modal, so the script acts on it
// while the click is still being handled, and an empty script queue afterwards proves that a sheet
// did open.
class ObjectSheetPath : public TemplateTest, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        OpenFrame();
    }
    void TearDown() override {
        CloseFrame();
        TemplateTest::TearDown();
    }
    // 120 x 40 mm about (10, -20) mm, selected.
    CPolyLine* AddPolyLine() {
        // Coordinates are hundredths of a millimetre: -5000 to 7000 is 12000, or 120 mm, with its
        // middle at 1000, or 10 mm.
        POINT pts[] = {{-5000, -4000}, {7000, -4000}, {7000, 0}, {-5000, 0}};
        auto* p = Add(new CPolyLine(pts, 4));
        // Starts at 2 so that choosing entry 0 in the sheet is a real change.
        p->m_nVertexType = 2;
        Select({p});
        return p;
    }
    // A double click on the polyline's left side.
    void DoubleClick(const CObject* obj) {
        // Aims two pixels inside the left edge of the object's window box, at half its height, so
        // the click follows the object wherever the view places it.
        const CRect box = ObjectWindowBox(obj);
        const POINT at{box.left + 2, (box.top + box.bottom) / 2};
        view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKEPOINTLPARAM(at.x, at.y));
    }
    static std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
    DialogDriver driver;
};

}  // namespace

TEST_F(ObjectSheetPath, DoubleClickOpensThePolylineSheetAndOneUndoStepTakesItBack) {
    CPolyLine* polyline = AddPolyLine();
    DriverScope scope(&driver);
    std::vector<std::string> tabs;
    std::string shown[3], typed[3], caption;
    // Locals can be captured by reference because the script runs inside DoubleClick, before this
    // function goes on. The values are only collected here and checked once the sheet has closed.
    driver.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CPropertySheet*>(w);
        caption = w->GetWindowText().c_str();
        for (int i = 0; i < sheet->GetPageCount(); ++i) tabs.push_back(sheet->GetPage(i)->GetTabText().c_str());
        CWnd* page = sheet->GetActivePage();
        shown[0] = Text(page, 1103);
        shown[1] = Text(page, 1107);
        shown[2] = Text(page, 1108);
        Click(page->GetDlgItem(1257));
        // After the click on 1257 one percentage drives both directions: 50 makes the width 120 *
        // 0.5 = 60.00 and the height 40 * 0.5 = 20.00, and the second percentage follows to 50.00.
        TypeInto(page->GetDlgItem(1104), "50");
        typed[0] = Text(page, 1103);
        typed[1] = Text(page, 1105);
        typed[2] = Text(page, 1106);
        ChooseComboItem(page->GetDlgItem(1308), 0);
        Click(w->GetDlgItem(IDOK));
    });
    const size_t stepsBefore = static_cast<size_t>(view->Editing().m_undoList.GetCount());
    DoubleClick(polyline);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("折线", caption);
    EXPECT_EQ((std::vector<std::string>{"属性", "外框", "填充"}), tabs);
    EXPECT_EQ("120.00", shown[0]);
    EXPECT_EQ("10.00", shown[1]);
    EXPECT_EQ("-20.00", shown[2]);
    EXPECT_EQ("60.00", typed[0]);
    EXPECT_EQ("20.00", typed[1]);
    EXPECT_EQ("50.00", typed[2]);

    // The object is fetched from the document again, as the edit may have put another object in
    // place of the one added above.
    auto* changed = static_cast<CPolyLine*>(Objects().front());
    const RECT& b = changed->m_header.bounds;
    EXPECT_EQ(6000, b.right - b.left);
    EXPECT_EQ(2000, b.bottom - b.top);
    // Resizing keeps the centre at (10, -20) mm. One unit of tolerance is 0.01 mm.
    EXPECT_NEAR(1000.0, changed->m_header.centreX, 1.0);
    EXPECT_NEAR(-2000.0, changed->m_header.centreY, 1.0);
    EXPECT_EQ(0, changed->m_nVertexType);
    // Size and vertex type both changed, yet OK must add exactly one step, so that a single undo
    // takes everything back.
    ASSERT_EQ(stepsBefore + 1, static_cast<size_t>(view->Editing().m_undoList.GetCount()));
    ASSERT_NE(nullptr, LastStep());
    EXPECT_EQ(300, LastStep()->m_nNumber);
    EXPECT_EQ("修改参数", std::string(LastStep()->m_strName));

    Command(static_cast<UINT>(CommandId::EditUndo));
    auto* restored = static_cast<CPolyLine*>(Objects().front());
    EXPECT_EQ(12000, restored->m_header.bounds.right - restored->m_header.bounds.left);
    EXPECT_EQ(4000, restored->m_header.bounds.bottom - restored->m_header.bounds.top);
}

TEST_F(ObjectSheetPath, CancelLeavesTheObjectAndTheUndoList) {
    CPolyLine* polyline = AddPolyLine();
    // Comparing the stored bytes covers the whole object, including fields this test does not
    // name.
    const auto before = Store(*polyline);
    const auto steps = view->Editing().m_undoList.GetCount();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
        TypeInto(page->GetDlgItem(1104), "50");
        TypeInto(page->GetDlgItem(1107), "33");
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClick(polyline);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ(before, Store(*static_cast<CPolyLine*>(Objects().front())));
    EXPECT_EQ(steps, view->Editing().m_undoList.GetCount());
}

// ---------------------------------------------------------------- run

namespace {

// Adds a settings file of its own to the sheet fixture, because the run sheet remembers its last
// tab in the profile. A leftover file is removed first so that no earlier run's tab is read.
class RunSheetPath : public ObjectSheetPath {
protected:
    void SetUp() override {
        ObjectSheetPath::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "runsheetpath_test.ini").string();
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
    }
    void TearDown() override {
        // The profile is pointed away from the file before the file is deleted and the base
        // fixture closes the frame.
        SetProfilePath("");
        std::remove(m_path.c_str());
        ObjectSheetPath::TearDown();
    }
    // A run of the default record along a 60 mm line, selected.
    CRun* AddRun() {
        auto* run = new CRun;
        POINT pts[] = {{0, 0}, {6000, 0}, {6000, 2000}};
        auto* line = new CPolyLine(pts, 3);
        // The line gets its outline role before it becomes a guide, and the stitches are generated
        // before the run is added, so the document receives a finished run.
        GetObjectRoleField(line)->role = kRoleOutline;
        run->m_guides.AddTail(line);
        run->GenerateStitches();
        Add(run);
        Select({run});
        return run;
    }
    static int StartPage() {
        // The fallback -7 is no page index, so a missing entry can't pass for a remembered tab.
        return CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", "RunSheet_nStartPage", -7);
    }
    std::string m_path;
};

}  // namespace

TEST_F(RunSheetPath, DoubleClickOpensTheRunSheetAndOkIsOneUndoStep) {
    CRun* run = AddRun();
    // A copy, since the run's own parameters may have changed or gone by the time the sheet has
    // closed.
    const RunParams stored = run->m_params;
    DriverScope scope(&driver);
    std::vector<std::string> tabs;
    std::string caption;
    bool wholeEnabled = false;
    driver.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CPropertySheet*>(w);
        caption = w->GetWindowText().c_str();
        for (int i = 0; i < sheet->GetPageCount(); ++i) tabs.push_back(sheet->GetPage(i)->GetTabText().c_str());
        CWnd* page = sheet->GetActivePage();
        TypeInto(page->GetDlgItem(1001), "3.5");
        TypeInto(page->GetDlgItem(1007), "3");
        // Read after the repeat count 3 is typed and before the click, because a click on a
        // disabled box would have no effect and wholeRepeat could not become 1.
        wholeEnabled = page->GetDlgItem(1335)->IsWindowEnabled() != FALSE;
        Click(page->GetDlgItem(1335));
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    DoubleClick(run);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("单针", caption);
    EXPECT_EQ((std::vector<std::string>{"属性", "连接线", "通用", "轮廓及内孔纹理"}), tabs);
    EXPECT_TRUE(wholeEnabled);
    auto* changed = static_cast<CRun*>(Objects().front());
    EXPECT_DOUBLE_EQ(3.5, changed->m_params.step);
    EXPECT_EQ(3, changed->m_params.repeat);
    EXPECT_EQ(1, changed->m_params.wholeRepeat);
    // A parameter nobody touched on the pages must come through OK unchanged.
    EXPECT_EQ(stored.wordA, changed->m_params.wordA);
    // The record's own pi/36 lies below what the angle edit holds: the page
    // shows and stores the largest angle instead.
    EXPECT_LT(stored.fidelityAngle, 0.1);
    EXPECT_DOUBLE_EQ(0.5, changed->m_params.fidelityAngle);
    ASSERT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ(300, LastStep()->m_nNumber);
}

TEST_F(RunSheetPath, CancelLeavesTheRunAndTheUndoListAndRemembersTheTab) {
    CRun* run = AddRun();
    const auto before = Store(*run);
    const auto steps = view->Editing().m_undoList.GetCount();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CPropertySheet*>(w);
        TypeInto(sheet->GetActivePage()->GetDlgItem(1001), "3.5");
        ChooseTab(sheet->GetTabControl(), 1);
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClick(run);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ(before, Store(*static_cast<CRun*>(Objects().front())));
    EXPECT_EQ(steps, view->Editing().m_undoList.GetCount());
    // The tab is remembered even on Cancel: only the edits are dropped, not the place where the
    // sheet was left.
    EXPECT_EQ(1, StartPage());
}

TEST_F(RunSheetPath, UntouchedRunKeepsItsStitches) {
    CRun* run = AddRun();
    // An angle the page can show as it is (the record's own default lies
    // below the edit's limits and is stored as the largest angle).
    run->m_params.fidelityAngle = 0.25;
    // Taken after the angle is set, so 0.25 belongs to the expected bytes. OK without edits must
    // then give back identical bytes, which fails if a page rounds a value or the stitches come
    // out differently.
    const auto before = Store(*run);
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    DoubleClick(run);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ(before, Store(*static_cast<CRun*>(Objects().front())));
}

}  // namespace test_file_view_objectsheetpath_test
