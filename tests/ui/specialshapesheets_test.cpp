/*
 * Runs the property sheets of the special shapes modally, with queued scripts in the place of a
 * person. A test installs the driver through a DriverScope, pushes a lambda onto driver.scripts
 * and then opens the sheet; the lambda receives the sheet's window, works its controls by id and
 * ends by pressing OK or Cancel, which lets the modal call return. What a script sees goes into
 * locals of the test and is compared after the sheet has closed, while the shape object tells what
 * OK wrote into it. The fixture keeps the profile in a temporary ini file, so a start page
 * remembered by one test does not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <QComboBox>
#include <functional>
#include <memory>
#include <vector>

#include "document/objectparamset.h"
#include "foundation/linkline.h"
#include "foundation/sheetstartpage.h"
#include "objects/curves/polyline.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "shell/objectproperties.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "tests/support/sheettabs.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/sheets/specialshapesheets.h"

namespace test_file_ui_specialshapesheets_test {

using namespace testsupport;

namespace {

// Gives each test an empty profile of its own. The sheets keep their start page there, so a
// profile carried over would change which page opens first.
class SpecialShapeSheets : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "specialshapesheets_test.ini").string();
        // A run that was broken off may have left the file behind, and its stored start page would
        // then decide the first opening.
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: first the profile path, then the file, then the
        // base class.
        SetProfilePath("");
        std::remove(m_path.c_str());
        TemplateTest::TearDown();
    }
    std::string m_path;
    // Holds the queued scripts, and in boxes the texts of the messages raised. It is one object
    // for a whole test, so a test that opens several sheets clears boxes wherever it counts
    // messages per sheet.
    DialogDriver driver;
};

}  // namespace

// Opens three sheets in a row. The first is left on tab 1, the second has to open there, and the
// third has too few pages for the index stored before it.
TEST_F(SpecialShapeSheets, AstroidSheetReopensOnThePageItWasClosedOn) {
    DriverScope scope(&driver);
    int pages = 0, openedOn = -1;
    {
        // The last argument 0 gives the full sheet of four pages; 1, as used for the reduced sheet
        // further down, gives two.
        CAstroidShapeSheet sheet(nullptr, nullptr, 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            auto* s = static_cast<CPropertySheet*>(w);
            pages = s->GetPageCount();
            ChooseTab(s->GetTabControl(), 1);
            Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(IDCANCEL, sheet.DoModal());
    }
    EXPECT_EQ(4, pages);
    // The sheet was closed with Cancel, so cancelling is enough to have the tab remembered.
    EXPECT_EQ(1, StoredSheetStartPage(CAstroidShapeSheet::kStartPageKey, 4));
    {
        CAstroidShapeSheet sheet(nullptr, nullptr, 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            openedOn = static_cast<CPropertySheet*>(w)->GetActiveIndex();
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal());
    }
    EXPECT_EQ(1, openedOn);
    // A page the reduced sheet does not have is not opened.
    StoreSheetStartPage(CAstroidShapeSheet::kStartPageKey, 3);
    // Index 3 fits the full sheet (0 to 3) but not the two pages here (0 and 1), so page 0 opens.
    // openedOn still holds 1 from the sheet before, so the 0 expected below can only come from
    // this script.
    CAstroidShapeSheet reduced(nullptr, nullptr, 1, 1);
    driver.scripts.push_back([&](CWnd* w) {
        pages = static_cast<CPropertySheet*>(w)->GetPageCount();
        openedOn = static_cast<CPropertySheet*>(w)->GetActiveIndex();
        Click(w->GetDlgItem(IDCANCEL));
    });
    reduced.DoModal();
    EXPECT_EQ(2, pages);
    EXPECT_EQ(0, openedOn);
}

TEST_F(SpecialShapeSheets, LineCountBelowTwoIsNotTaken) {
    DriverScope scope(&driver);
    struct Row {
        const char* typed;
        int expected;
        size_t messages;  // a count below two is told when the edit is left
    } rows[] = {{"1", 4, 1}, {"6", 6, 0}};
    for (const Row& r : rows) {
        // The driver serves both rows, and the number of messages is compared for each row by
        // itself.
        driver.boxes.clear();
        // A new shape for each row: both rows expect the edit to open with the default count of 4,
        // which the 6 written by a previous row would spoil.
        CSpecialShape shape;
        CSpecialShapeSheet sheet(nullptr, &shape, 1, 0);
        std::string shown;
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
            shown = page->GetDlgItem(1369)->GetWindowText().c_str();
            TypeInto(page->GetDlgItem(1369), r.typed);
            if (r.messages) {
                // Leaving the edit tells the limit; Enter confirms from it.
                Click(w->GetDlgItem(IDOK));
                // The refused click has left the sheet open, so this key is what ends the modal
                // call.
                PressKey(Qt::Key_Return);
            } else {
                Click(w->GetDlgItem(IDOK));
            }
        });
        EXPECT_EQ(IDOK, sheet.DoModal()) << r.typed;
        EXPECT_EQ("4", shown) << r.typed;
        // For the typed 1 the old count of 4 survives; the value is not raised to the limit of 2.
        EXPECT_EQ(r.expected, shape.m_nRayCount) << r.typed;
        EXPECT_EQ(r.messages, driver.boxes.size()) << r.typed;
    }
}


namespace {

// Hosts one page without the sheet it normally belongs to. The page stays the caller's and has to
// outlive the sheet, so the tests declare the page first.
class CSinglePageSheet : public CPropertySheet {
public:
    explicit CSinglePageSheet(CPropertyPage* page) : CPropertySheet("") { AddPage(page); }
};


std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }

// One shape type and what its sheet is expected to show. make returns a new object that the caller
// has to own.
struct ShapeRow {
    const char* name;
    std::function<CObject*()> make;
    const char* caption;
    // Selects the page set expected of the reduced sheet: true adds "中间线" as a third tab, false
    // leaves two tabs.
    bool fillBased;
};

// The order is part of the contract: LooksAsItsTemplateSays pairs these rows by position with its
// list of template ids, so a row added here needs an id at the same place there.
const std::vector<ShapeRow>& ShapeRows() {
    static const std::vector<ShapeRow> rows = {
        {"malt", [] { return new CMaltShape; }, "麦芽针", true},
        {"wave", [] { return new CWaveShape; }, "波浪针", true},
        {"triangle", [] { return new CTriangleShape; }, "三角针", true},
        {"square", [] { return new CSquareShape; }, "四方针", true},
        {"links", [] { return new CLinksShape; }, "链接针", true},
        {"two links", [] { return new CTwoLinksShape; }, "链接针", true},
        {"bird", [] { return new CBirdShape; }, "鸟针", true},
        {"astroid", [] { return new CAstroidShape; }, "星状针", false},
        {"cross", [] { return new CCrossShape; }, "十字针", false},
    };
    return rows;
}

}  // namespace

// Every shape type has its sheet: four pages for an object of the design,
// the reduced set for a parameter-set default (a call that does not apply).
TEST_F(SpecialShapeSheets, EveryShapeOpensItsPageSet) {
    DriverScope scope(&driver);
    for (const ShapeRow& row : ShapeRows()) {
        for (int apply : {1, 0}) {
            // A new object for each opening, freed at the end of the round, so the full and the
            // reduced sheet never work on the same shape.
            std::unique_ptr<CObject> shape(row.make());
            std::string caption;
            std::vector<std::string> tabs;
            bool middleTarget = false;
            driver.scripts.push_back([&](CWnd* w) {
                caption = w->GetWindowText().c_str();
                tabs = SheetTabs(static_cast<CPropertySheet*>(w));
                // A sheet that is not a CShapeSheetBase gives null here and leaves middleTarget
                // false; only the reduced sheets of fill-based shapes are held to it. Pointers are
                // compared, so the page has to work on the shape's own curve data and not on a
                // copy.
                if (auto* sheet = dynamic_cast<CShapeSheetBase*>(w))
                    middleTarget = sheet->m_middlePage.m_pTarget == GetStitchObjectEdCurve(shape.get());
                Click(w->GetDlgItem(IDCANCEL));
            });
            EXPECT_EQ(IDCANCEL, EditObjectProperties(shape.get(), nullptr, apply)) << row.name;
            EXPECT_EQ(row.caption, caption) << row.name;
            // The cross's own page is "属性", every other shape's "针法参数".
            const std::string main = row.name == std::string("cross") ? "属性" : "针法参数";
            if (apply) {
                EXPECT_EQ((std::vector<std::string>{main, "连接线", "通用", "轮廓及内孔纹理"}), tabs) << row.name;
            } else if (row.fillBased) {
                EXPECT_EQ((std::vector<std::string>{"针法参数", "连接线", "中间线"}), tabs) << row.name;
                EXPECT_TRUE(middleTarget) << row.name;
            } else {
                EXPECT_EQ((std::vector<std::string>{main, "连接线"}), tabs) << row.name;
            }
        }
    }
}

// The bird page as a person fills it in: the choices and the counts reach
// the block, counts as ints; the repeat's upper limit is told.
TEST_F(SpecialShapeSheets, BirdPageWritesItsChoicesAndTellsTheRepeatLimit) {
    DriverScope scope(&driver);
    CBirdShape bird;
    std::string shownRepeat;
    {
        CBirdShapeSheet sheet(nullptr, &bird, 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
            shownRepeat = Text(page, 1206);
            // 1017 and 1211 are the second buttons of the runs 1016 to 1017 and 1210 to 1213.
            // Choices are stored counting from 0, so kind and drops both end at 1.
            Click(page->GetDlgItem(1017));
            Click(page->GetDlgItem(1211));
            TypeInto(page->GetDlgItem(1206), "101");
            Click(w->GetDlgItem(IDOK));  // told, and refused once
            // The limit itself is allowed: 101 brings the one message expected below, 100 passes
            // without a second.
            TypeInto(page->GetDlgItem(1206), "100");
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal());
    }
    EXPECT_EQ("1", shownRepeat) << "a count shows no decimals";
    // Stops the test here if nothing was told, because the next line reads the first element.
    ASSERT_EQ(1u, driver.boxes.size());
    EXPECT_EQ("请输入小于等于100的整数.", driver.boxes[0]);
    EXPECT_EQ(1, bird.m_params.kind);
    EXPECT_EQ(1, bird.m_params.drops);
    EXPECT_EQ(100, bird.m_params.repeat);

    // The wave's counts are ints in the block.
    driver.boxes.clear();
    CWaveShape wave;
    CWaveShapeSheet waveSheet(nullptr, &wave, 1, 0);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
        TypeInto(page->GetDlgItem(1208), "7");
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(IDOK, waveSheet.DoModal());
    EXPECT_EQ(7, wave.m_params.backAndForth);
    // This count was not typed into; it comes back from OK with its default of 2.
    EXPECT_EQ(2, wave.m_params.stitchesBetween);
    EXPECT_TRUE(driver.boxes.empty());
}

// Box 1335 follows the typed count at once: its state is read straight after each typing, with the
// focus still in the edit. 1 is odd but too small, 2 and 4 are even, and 3, 5 and 7 enable it.
TEST_F(SpecialShapeSheets, WholeRepeatOnlyForAnOddRepeatOfThreeOrMore) {
    DriverScope scope(&driver);
    CAstroidShape astroid;
    CAstroidShapeSheet sheet(nullptr, &astroid, 1, 0);
    std::vector<std::pair<std::string, bool>> seen;
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
        for (const char* repeat : {"1", "2", "3", "4", "5", "7"}) {
            TypeInto(page->GetDlgItem(1206), repeat);
            seen.emplace_back(repeat, page->GetDlgItem(1335)->IsWindowEnabled() != FALSE);
        }
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{
                  {"1", false}, {"2", false}, {"3", true}, {"4", false}, {"5", true}, {"7", true}}),
              seen);
    EXPECT_TRUE(driver.boxes.empty()) << "typing raises no message";
}

// Without a shape the edits show their lower limits (0.00 where it is 0),
// no choice is made and nothing is written.
TEST_F(SpecialShapeSheets, APageWithoutAShapeShowsItsLowerLimits) {
    DriverScope scope(&driver);
    // The settings are global, so a copy is kept and put back as soon as the sheet has closed,
    // before any result is compared.
    const EmbroiderySysParams saved = g_embroiderySysParams;
    // Edit 1205 takes its lower limit from this setting and therefore shows 0.50 below.
    g_embroiderySysParams.dMaxStep0 = 0.5;
    CMaltShapePage page;
    CSinglePageSheet sheet(&page);
    std::vector<std::string> shown;
    bool anyChosen = true;
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* p = static_cast<CPropertySheet*>(w)->GetActivePage();
        // The ids stand in the order of the expected texts: 1205 gives "0.50", 1203 "0.00", and
        // 1206, a count, gives "1" without decimals.
        for (int id : {1205, 1203, 1004, 1206, 1005, 1006}) shown.push_back(Text(p, id));
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(IDOK, sheet.DoModal());
    g_embroiderySysParams = saved;
    EXPECT_EQ((std::vector<std::string>{"0.50", "0.00", "0.10", "1", "0.10", "0.10"}), shown);
    EXPECT_EQ(nullptr, page.m_pObject);

    CBirdShapePage bird;
    CSinglePageSheet birdSheet(&bird);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* p = static_cast<CPropertySheet*>(w)->GetActivePage();
        // Set to false only here, after starting as true, so the test fails if the script never
        // runs.
        anyChosen = false;
        for (int id : {1016, 1017, 1210, 1211, 1212, 1213})
            anyChosen = anyChosen || static_cast<CButton*>(p->GetDlgItem(id))->GetCheck() == BST_CHECKED;
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(IDOK, birdSheet.DoModal());
    EXPECT_FALSE(anyChosen);
}

TEST_F(SpecialShapeSheets, CrossPageListsItsTypesAndRefusesAWrongAngleOnce) {
    DriverScope scope(&driver);
    CCrossShape cross;
    // Not 0, so that showing the stored type can be told from a list that merely selects its first
    // item.
    cross.m_params.type = 1;
    std::vector<std::string> items;
    bool editable = true;
    int shownType = -1;
    {
        CCrossShapeSheet sheet(nullptr, &cross, 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
            auto* combo = static_cast<CComboBox*>(page->GetDlgItem(1267));
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString item;
                combo->GetLBText(i, item);
                items.push_back(item.c_str());
            }
            shownType = combo->GetCurSel();
            editable = qobject_cast<QComboBox*>(combo->ClientWidget())->isEditable();
            // Position 4 is the last of the five items, "ZIGZAG"; the stored type is the position
            // in the list, hence the 4 expected below.
            ChooseComboItem(combo, 4);
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal());
    }
    EXPECT_EQ((std::vector<std::string>{"十字针 1", "十字针 2", "十字针 3", "十字针 4", "ZIGZAG"}), items);
    EXPECT_EQ(1, shownType);
    EXPECT_FALSE(editable);
    EXPECT_EQ(4, cross.m_params.type);
    EXPECT_TRUE(driver.boxes.empty());

    // An angle of 400 is told and keeps the sheet open; Cancel then closes
    // it without a word and without a change.
    const CrossShapeParams before = cross.m_params;
    bool openAfterOk = false;
    CCrossShapeSheet sheet(nullptr, &cross, 1, 0);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
        TypeInto(page->GetDlgItem(1014), "400");
        Click(w->GetDlgItem(IDOK));
        // Has to be read before the Cancel click, since the sheet is gone afterwards.
        openAfterOk = w->IsWindowVisible() != FALSE;
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_TRUE(openAfterOk);
    // The list was checked to be empty after the first sheet, so this one message belongs to the
    // OK click, and cancelling with 400 still in the edit added none.
    EXPECT_EQ(1u, driver.boxes.size());
    EXPECT_EQ(before.angle, cross.m_params.angle);
    EXPECT_EQ(4, cross.m_params.type);
}

TEST_F(SpecialShapeSheets, LooksAsItsTemplateSays) {
    DriverScope scope(&driver);
    // Queues the check for the next sheet to open. The id is captured by value because the script
    // runs after this lambda has returned, when its parameter no longer exists.
    auto lookAt = [&](UINT id) {
        driver.scripts.push_back([&, id](CWnd* w) {
            auto* page = static_cast<CDialog*>(static_cast<CPropertySheet*>(w)->GetActivePage());
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
            const std::string name = "dialog_" + std::to_string(id);
            CheckDialogLook(*page, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*page, t);
            Click(w->GetDlgItem(IDCANCEL));
        });
    };
    // 324 stands twice because the links and the two links shape share one template.
    const UINT ids[] = {322, 323, 326, 325, 324, 324, 327, 346, 371};  // in the order of ShapeRows
    size_t k = 0;
    for (const ShapeRow& row : ShapeRows()) {
        std::unique_ptr<CObject> shape(row.make());
        lookAt(ids[k++]);
        EditObjectProperties(shape.get(), nullptr, 1);
        // A script still waiting would mean that no sheet opened for this row, and it would then
        // run on the sheet of the next one.
        EXPECT_TRUE(driver.scripts.empty()) << row.name;
    }
    CSpecialShape tool;
    CSpecialShapeSheet toolSheet(nullptr, &tool, 1, 0);
    // The plain special shape is not among ShapeRows and has a template of its own, so its sheet
    // is opened directly.
    lookAt(372);
    toolSheet.DoModal();
}

}  // namespace test_file_ui_specialshapesheets_test
