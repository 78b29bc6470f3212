#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/sheetstartpage.h"
#include "platform/base/profile.h"
#include "stitchobjects/shapes/specialshape.h"
#include "tests/support/dialog_driver.h"
#include "ui/specialshapesheets.h"

namespace test_file_ui_specialshapesheets_test {

using namespace testsupport;

namespace {

class SpecialShapeSheets : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "specialshapesheets_test.ini").string();
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
    }
    void TearDown() override {
        SetProfilePath("");
        std::remove(m_path.c_str());
        TemplateTest::TearDown();
    }
    std::string m_path;
    DialogDriver driver;
};

}  // namespace

TEST_F(SpecialShapeSheets, AstroidSheetReopensOnThePageItWasClosedOn) {
    DriverScope scope(&driver);
    int pages = 0, openedOn = -1;
    {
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
        driver.boxes.clear();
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
                PressKey(Qt::Key_Return);
            } else {
                Click(w->GetDlgItem(IDOK));
            }
        });
        EXPECT_EQ(IDOK, sheet.DoModal()) << r.typed;
        EXPECT_EQ("4", shown) << r.typed;
        EXPECT_EQ(r.expected, shape.m_nRayCount) << r.typed;
        EXPECT_EQ(r.messages, driver.boxes.size()) << r.typed;
    }
}

}  // namespace test_file_ui_specialshapesheets_test
