// The file placement dialog (340), driven as a person would: the offset it
// computes from the chosen points and millimetres, and which point buttons
// it offers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win/dialogs/dlgtemplate.h"
#include "ui/dialogs/placementdlg.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_placementdlg_test {

using namespace testsupport;

namespace {

constexpr int kKindDxf = 4;
constexpr int kKindDesign = 1;

class PlacementDlgTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        previous = stitchora::win::SetTestDriver(&driver);
    }
    void TearDown() override {
        stitchora::win::SetTestDriver(previous);
        TemplateTest::TearDown();
    }
    // A DXF list on a design without a start point.
    static void FillDxf(CFilePlacementDlg& dlg) {
        dlg.m_nKind = kKindDxf;
        dlg.m_reference.topLeft = {100, 200};
        dlg.m_reference.centre = {700, 900};
        dlg.m_reference.pageTopLeft = {-500, -300};
        dlg.m_placed.topLeft = {300, 400};
        dlg.m_placed.centre = {800, 800};
    }
    // Checks a reference button as the dialog's own state would, also a
    // disabled one.
    static void Check(CWnd* dlg, int id) {
        for (int other : CFilePlacementDlg::kReferenceIds) static_cast<CButton*>(dlg->GetDlgItem(other))->SetCheck(0);
        static_cast<CButton*>(dlg->GetDlgItem(id))->SetCheck(1);
    }

    DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
};

}  // namespace

TEST_F(PlacementDlgTest, TheOffsetOfTheChosenPoints) {
    struct Row {
        const char* name;
        std::function<void(CWnd*)> choose;
        int dx, dy;
    };
    const Row rows[] = {
        {"defaults: the file's top-left on the page's", [](CWnd*) {}, -500 - 300, -300 - 400},
        {"top-left onto top-left, 5 mm up",
         [](CWnd* w) {
             Click(w->GetDlgItem(1028));
             TypeInto(w->GetDlgItem(CFilePlacementDlg::kIdOffsetY), "-5");
         },
         -200, -700},
        {"a start point the design does not have counts as the origin",
         [](CWnd* w) {
             Check(w, 1241);
             TypeInto(w->GetDlgItem(CFilePlacementDlg::kIdOffsetY), "-5");
         },
         -300, -900},
        {"page origin to page origin, 10 mm right",
         [](CWnd* w) {
             Click(w->GetDlgItem(1245));
             Click(w->GetDlgItem(1249));
             TypeInto(w->GetDlgItem(CFilePlacementDlg::kIdOffsetX), "10");
         },
         1000, 0},
    };
    for (const Row& r : rows) {
        CFilePlacementDlg dlg;
        FillDxf(dlg);
        // The page points of the placed side are offered for designs only.
        if (r.dx == 1000) dlg.m_nKind = kKindDesign;
        bool relative = false;
        driver.scripts.push_back([&](CWnd* w) {
            if (dlg.m_nKind == kKindDesign) Click(w->GetDlgItem(CFilePlacementDlg::kIdRelativeMode));
            relative = static_cast<CButton*>(w->GetDlgItem(CFilePlacementDlg::kIdRelativeMode))->GetCheck() == 1;
            r.choose(w);
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << r.name;
        EXPECT_TRUE(relative) << r.name;
        EXPECT_EQ(dlg.m_nResultX, r.dx) << r.name;
        EXPECT_EQ(dlg.m_nResultY, r.dy) << r.name;
    }
}

TEST_F(PlacementDlgTest, FileCoordinatesOfferNoPointAndMoveNothing) {
    CFilePlacementDlg dlg;
    dlg.m_nKind = kKindDesign;
    dlg.m_reference.hasStart = dlg.m_placed.hasStart = 1;
    dlg.m_placed.topLeft = {300, 400};
    int enabled = -1;
    bool fileModeOffered = false;
    driver.scripts.push_back([&](CWnd* w) {
        fileModeOffered = w->GetDlgItem(CFilePlacementDlg::kIdFileMode)->IsWindowEnabled() != FALSE;
        enabled = 0;
        for (int i = 0; i < 8; ++i) {
            enabled += w->GetDlgItem(CFilePlacementDlg::kReferenceIds[i])->IsWindowEnabled() ? 1 : 0;
            enabled += w->GetDlgItem(CFilePlacementDlg::kPlacedIds[i])->IsWindowEnabled() ? 1 : 0;
        }
        EXPECT_FALSE(w->GetDlgItem(CFilePlacementDlg::kIdOffsetX)->IsWindowEnabled());
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(fileModeOffered);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(dlg.m_nResultX, 0);
    EXPECT_EQ(dlg.m_nResultY, 0);
}

TEST_F(PlacementDlgTest, AListOffersOnlyItsOwnPoints) {
    CFilePlacementDlg dlg;
    FillDxf(dlg);
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_FALSE(w->GetDlgItem(CFilePlacementDlg::kIdFileMode)->IsWindowEnabled());
        // No start point nor stitches on either side; no page of a list.
        for (int id : {1241, 1242, 1243, 1246, 1247, 1248, 1249, 1033, 1034})
            EXPECT_FALSE(w->GetDlgItem(id)->IsWindowEnabled()) << id;
        for (int id : {1244, 1028, 1245, 1029, 1030, 1027, 1031}) EXPECT_TRUE(w->GetDlgItem(id)->IsWindowEnabled()) << id;
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The two offsets have spins that step a hundredth of a millimetre.
TEST_F(PlacementDlgTest, TheOffsetSpinsStepAHundredthOfAMillimetre) {
    CFilePlacementDlg dlg;
    FillDxf(dlg);
    std::string x, y;
    driver.scripts.push_back([&](CWnd* w) {
        for (int id : {1238, 1239}) {
            CWnd* spin = BuddySpinOf(w, id);
            ASSERT_NE(spin, nullptr) << id;
            ClickSpinArrow(spin, true);
        }
        x = w->GetDlgItem(1238)->GetWindowText().c_str();
        y = w->GetDlgItem(1239)->GetWindowText().c_str();
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(x, "0.01");
    EXPECT_EQ(y, "0.01");
    EXPECT_EQ(dlg.m_nResultX, -500 + 1 - 300);
    EXPECT_EQ(dlg.m_nResultY, -300 + 1 - 400);
}

TEST_F(PlacementDlgTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CFilePlacementDlg::IDD, t));
    CFilePlacementDlg dlg;
    FillDxf(dlg);
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_340");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace test_file_ui_placementdlg_test
