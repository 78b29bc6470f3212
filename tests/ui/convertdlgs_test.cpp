// The stitch-type conversion and divide-curve dialogs driven as a person
// would: the offered types in their order, and the profile's bounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/profileaccess.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/profile.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/dialogs/convertdlgs.h"

namespace test_file_ui_convertdlgs_test {

using namespace testsupport;

namespace {

// Reads the texts of a combo box in list order, so that a comparison covers the order as well as
// the contents.
std::vector<std::string> Entries(CWnd* w, int id) {
    auto* combo = static_cast<CComboBox*>(w->GetDlgItem(id));
    std::vector<std::string> out;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString s;
        combo->GetLBText(i, s);
        out.push_back(s.c_str());
    }
    return out;
}

// Builds a closed triangle, which the caller owns. The bounds are computed from the nodes, so this
// has to come after the last node is added.
CPolygon* Triangle() {
    auto* p = new CPolygon;
    for (POINT pt : {POINT{0, 0}, POINT{100, 0}, POINT{50, 80}}) p->m_nodes.AddTail(CurveNode(pt.x, pt.y, 0, 0));
    p->m_bClosed = 1;
    p->RecalcBoundsFromNodes(TRUE);
    return p;
}

class ConvertDialogs : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_profilePath = (std::filesystem::temp_directory_path() / "convertdlgs_test.ini").string();
        // Removes what an earlier run may have left, so that each test begins without stored
        // values.
        std::remove(m_profilePath.c_str());
        SetProfilePath(m_profilePath.c_str());
        m_profile.SetStartupComplete(true);
    }
    void TearDown() override {
        // The path is reset before the file is deleted, so the profile no longer points at it when
        // it goes.
        SetProfilePath("");
        std::remove(m_profilePath.c_str());
        TemplateTest::TearDown();
    }
    std::string m_profilePath;
    CProfileAccess m_profile;
};

}  // namespace

TEST_F(ConvertDialogs, ConversionOffersTheReferencesTypesInListOrder) {
    // Declared ahead of the dialogs that are given the bare pointer, so the polygon outlives them
    // and is freed when the test ends.
    std::unique_ptr<CPolygon> polygon(Triangle());
    CRectangle rectangle(0, 0, 100, 50);
    struct Row {
        const char* name;
        CObject* reference;
        std::vector<std::string> entries;
    };
    // The two lists differ only in the first entry, "手动单针", which is offered for the polygon but
    // not for the rectangle.
    const Row rows[] = {
        {"polygon", polygon.get(), {"手动单针", "单针", "挨针包边", "他他米"}},
        {"rectangle", &rectangle, {"单针", "挨针包边", "他他米"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DialogDriver driver;
        DriverScope scope(&driver);
        CConvertStitchTypeDlg dlg(nullptr, row.reference);
        std::vector<std::string> entries;
        int selected = -1;
        driver.scripts.push_back([&](CWnd* w) {
            entries = Entries(w, 1150);
            selected = static_cast<CComboBox*>(w->GetDlgItem(1150))->GetCurSel();
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(entries, row.entries);
        EXPECT_EQ(selected, 0);
        // OK is pressed with the first entry selected in both rows, yet the results differ: 200
        // stands for "手动单针" and 201 for "单针". The result is thus the number of the type and not
        // its position in the list.
        EXPECT_EQ(dlg.m_nResult, row.reference == &rectangle ? 201 : 200);
    }
    DialogDriver driver;
    DriverScope scope(&driver);
    CConvertStitchTypeDlg dlg(nullptr, polygon.get());
    driver.scripts.push_back([](CWnd* w) { Click(w->GetDlgItem(IDCANCEL)); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // After Cancel the result is -1, which none of the types tested here uses.
    EXPECT_EQ(dlg.m_nResult, -1);
}

// The types stand in a list shown below the edit field; a click on one
// picks it.
TEST_F(ConvertDialogs, LooksAsItsTemplateSays) {
    std::unique_ptr<CPolygon> polygon(Triangle());
    DialogDriver driver;
    DriverScope scope(&driver);
    CConvertStitchTypeDlg dlg(nullptr, polygon.get());
    driver.scripts.push_back([&](CWnd* w) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CConvertStitchTypeDlg::IDD, t));
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_302");
        CheckControlsAtTemplateRects(dlg, t);
        auto* types = static_cast<CComboBox*>(w->GetDlgItem(1150));
        QListView* list = SimpleComboList(types);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->model()->rowCount(), 4);
        ClickComboLine(types, 2);
        EXPECT_EQ(types->GetWindowText(), "挨针包边");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nResult, 212);
}

TEST_F(ConvertDialogs, DivideCurveBoundsTheStoredValuesAndEnablesOneEdit) {
    struct Row {
        int parts;
        double ratio;
        std::string partsShown;
        std::string ratioShown;
    };
    // Each row stores one value beyond each limit. Parts are held within 2 to 99999, so 1 becomes
    // 2 and 250000 becomes 99999. The ratio must stay strictly between 0 and 1, so 1.0 becomes
    // 0.99999 and 0.0 becomes 0.00001.
    const Row rows[] = {{1, 1.0, "2", "0.99999"}, {250000, 0.0, "99999", "0.00001"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parts);
        m_profile.WriteProfileIntText("DIALOG", "CDivideCurveDlg_iNum", row.parts);
        m_profile.WriteProfileDouble("DIALOG", "CDivideCurveDlg_dRatio", row.ratio, 6);
        // The mode is written anew for each row, because the OK press of the previous round has
        // stored 1. Mode 0 is what makes the parts field the enabled one at the start.
        m_profile.WriteProfileIntText("DIALOG", "CDivideCurveDlg_iMode", 0);
        DialogDriver driver;
        DriverScope scope(&driver);
        CDivideCurveDlg dlg(m_profile);
        std::string parts, ratio;
        bool partsOn = false, ratioOff = false, afterPartsOff = false, afterRatioOn = false;
        driver.scripts.push_back([&](CWnd* w) {
            parts = w->GetDlgItem(1178)->GetWindowText().c_str();
            ratio = w->GetDlgItem(1179)->GetWindowText().c_str();
            partsOn = w->GetDlgItem(1178)->IsWindowEnabled();
            ratioOff = !w->GetDlgItem(1179)->IsWindowEnabled();
            // Switching the mode must swap the two fields, so that exactly one of them can be
            // edited before and after the press.
            Click(w->GetDlgItem(1404));  // "分割"
            afterPartsOff = !w->GetDlgItem(1178)->IsWindowEnabled();
            afterRatioOn = w->GetDlgItem(1179)->IsWindowEnabled();
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(parts, row.partsShown);
        EXPECT_EQ(ratio, row.ratioShown);
        EXPECT_TRUE(partsOn && ratioOff);
        EXPECT_TRUE(afterPartsOff && afterRatioOn);
        EXPECT_EQ(dlg.m_nMode, 1);
        // The result is the ratio as limited and shown, not the value that was stored.
        EXPECT_DOUBLE_EQ(dlg.m_dResult, std::stod(row.ratioShown));
        // The fallback of 0 differs from the expected 1, so a mode that was never written would
        // fail here.
        EXPECT_EQ(m_profile.GetProfileIntText("DIALOG", "CDivideCurveDlg_iMode", 0), 1);
    }
}

}  // namespace test_file_ui_convertdlgs_test
