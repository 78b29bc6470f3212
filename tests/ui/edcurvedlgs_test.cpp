// The offset-curve dialogs driven as a person would: the separation choice
// and the expansion widths with their profile section.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/profileaccess.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "platform/base/profile.h"
#include "platform/win/controls/controls.h"
#include "shell/mainframeshared.h"
#include "tests/support/dialog_driver.h"
#include "ui/dialogs/edcurvedlgs.h"

namespace test_file_ui_edcurvedlgs_test {

using namespace testsupport;

namespace {

// Gives each test a work buffer, an empty profile file of its own and a straight two-node curve
// with both offset widths set. The tests hand the curve's values to a dialog, drive it by a script
// while DoModal runs, then build curves from the dialog's fields or read back what it left in the
// profile.
class EdCurveDialogs : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The global work buffer keeps a bare pointer into this vector, so the vector must not be
        // resized while a test runs.
        m_buffer.assign(1024 * 1024, 0);
        g_mainWorkBuffer.pData = m_buffer.data();
        g_mainWorkBuffer.nSize = m_buffer.size();
        g_mainWorkBuffer.bExists = 1;
        m_profilePath = (std::filesystem::temp_directory_path() / "edcurvedlgs_test.ini").string();
        // A file left by an earlier run would supply stored widths and ticks in place of the
        // defaults that the tests expect.
        std::remove(m_profilePath.c_str());
        SetProfilePath(m_profilePath.c_str());
        m_profile.SetStartupComplete(true);
        m_curve.m_nodes.AddTail(CurveNode(0, 0, 0, 0));
        m_curve.m_nodes.AddTail(CurveNode(1000, 0, 0, 0));
        // Widths are in hundredths of a millimetre: 200 and 150 appear in the dialog as 2.00 and
        // 1.50.
        m_curve.m_dWidth1 = 200.0;
        m_curve.m_dWidth2 = 150.0;
        ASSERT_TRUE(m_curve.Regenerate());
    }
    void TearDown() override {
        // The path is cleared before the file is removed, so nothing run later reads or recreates
        // it.
        SetProfilePath("");
        std::remove(m_profilePath.c_str());
        // Clears the global while the vector behind it still exists, so it is never left pointing
        // at freed memory.
        g_mainWorkBuffer = MainFrameBuffer{};
        TemplateTest::TearDown();
    }
    std::vector<char> m_buffer;
    std::string m_profilePath;
    CProfileAccess m_profile;
    CEdCurve m_curve;
};

std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

}  // namespace

TEST_F(EdCurveDialogs, SeparationShowsItsPartsAndFollowsTheSideMode) {
    DialogDriver driver;
    DriverScope scope(&driver);
    // With side mode 2 the curve has no first side to separate. That is why the first part stays
    // disabled below even when the parts are released.
    m_curve.SetSideMode(2);
    CSeparateEdCurveDlg dlg;
    dlg.m_pCurve = &m_curve;
    std::vector<std::string> texts;
    bool othersOff = false, firstOff = false, baselineOn = false, secondOn = false;
    driver.scripts.push_back([&](CWnd* w) {
        for (int id : {1082, 1083, 1084, 1022, 1, 2}) texts.push_back(Text(w, id));
        // The dialog opens with "all" chosen, and while it is, the single parts cannot be ticked.
        othersOff = !Enabled(w, 1083) && !Enabled(w, 1084) && !Enabled(w, 1022);
        // This click takes the tick off "all", and the states are read again straight after it.
        // Nothing else is ticked before OK.
        Click(w->GetDlgItem(1082));
        firstOff = !Enabled(w, 1083);
        baselineOn = Enabled(w, 1084);
        secondOn = Enabled(w, 1022);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"全部", "第一侧等距线", "基线", "第二侧等距线", "确定", "取消"}), texts);
    EXPECT_TRUE(othersOff);
    EXPECT_TRUE(firstOff);
    EXPECT_TRUE(baselineOn);
    EXPECT_TRUE(secondOn);
    EXPECT_EQ(0, dlg.m_bAll);
    // Nothing ticked: an empty group, so the curve stays as it is.
    CGroup* group = m_curve.MakeSeparateCurves(dlg.m_bAll, dlg.m_bFirstSide, dlg.m_bBaseline, dlg.m_bSecondSide);
    EXPECT_EQ(0, group->m_members.GetCount());
    // Simplify answers null for a group without members. The test does not touch the group after
    // handing it over.
    EXPECT_EQ(nullptr, CGroup::Simplify(group));
}

TEST_F(EdCurveDialogs, ExpansionShowsMillimetresAndWritesTheProfileEvenOnCancel) {
    DialogDriver driver;
    DriverScope scope(&driver);
    CExpandEdCurveDlg dlg(m_profile);
    // The dialog does not know the curve. Side mode and current widths are passed in as fields
    // before it opens.
    dlg.m_nSideMode = m_curve.m_nSideMode;
    dlg.m_dCurrentWidth1 = m_curve.m_dWidth1;
    dlg.m_dCurrentWidth2 = m_curve.m_dWidth2;
    std::vector<std::string> shown, entries;
    bool comboOff = false, currentOff = false, expansionsOff = false;
    int selected = -1;
    driver.scripts.push_back([&](CWnd* w) {
        // The first two boxes show the current widths. The other two are expansion widths, which
        // start out equal to them because the profile holds none yet.
        for (int id : {1653, 1654, 1655, 1656}) shown.push_back(Text(w, id));
        auto* combo = static_cast<CComboBox*>(w->GetDlgItem(1005));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString s;
            combo->GetLBText(i, s);
            entries.push_back(s.c_str());
        }
        selected = combo->GetCurSel();
        comboOff = !Enabled(w, 1005);
        currentOff = !Enabled(w, 1653) && !Enabled(w, 1654);
        // Disabled because no expansion is ticked. The test after this one ticks one and finds its
        // width box enabled.
        expansionsOff = !Enabled(w, 1655) && !Enabled(w, 1660);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"2.00", "1.50", "2.00", "1.50"}), shown);
    EXPECT_EQ((std::vector<std::string>{"第一侧有等距线", "第二侧有等距线", "两侧都有等距线"}), entries);
    EXPECT_EQ(2, selected);
    EXPECT_TRUE(comboOff);
    EXPECT_TRUE(currentOff);
    EXPECT_TRUE(expansionsOff);
    // The profile keeps the internal unit, 200.0 and not the 2.00 shown. The default of 0.0 would
    // betray a missing key.
    EXPECT_EQ(200.0, m_profile.GetProfileDouble(CExpandEdCurveDlg::kSection, "m_dWidth11", 0.0, 6));
    EXPECT_EQ(150.0, m_profile.GetProfileDouble(CExpandEdCurveDlg::kSection, "m_dWidth23", 0.0, 6));
    // The default 7 is a value that the box cannot give, so a result of 0 proves that the key was
    // written.
    EXPECT_EQ(0, m_profile.GetProfileIntText(CExpandEdCurveDlg::kSection, "m_bExp1", 7));
}

TEST_F(EdCurveDialogs, ExpansionCopiesTakeTheTypedWidths) {
    DialogDriver driver;
    DriverScope scope(&driver);
    // With side mode 1 there is just a first side, so ticking the expansion enables its first
    // width and leaves the second disabled.
    m_curve.SetSideMode(1);
    CExpandEdCurveDlg dlg(m_profile);
    dlg.m_nSideMode = m_curve.m_nSideMode;
    dlg.m_dCurrentWidth1 = m_curve.m_dWidth1;
    dlg.m_dCurrentWidth2 = m_curve.m_dWidth2;
    bool secondOff = false;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(1056));
        secondOff = !Enabled(w, 1656) && Enabled(w, 1655);
        // Typed in millimetres and stored as hundredths: 3.5 becomes 350.0.
        TypeInto(w->GetDlgItem(1655), "3.5");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(secondOff);
    EXPECT_EQ(350.0, dlg.m_dWidth1[0]);
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int failed = -1;
    auto copies = MakeExpansionCopies(m_curve, dlg, &failed);
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ(0, failed);
    EXPECT_EQ(350.0, copies[0]->m_dWidth1);
    // The base curve runs along y = 0 towards larger x, and its first side lies on the negative
    // side. A width of 350 therefore puts the node at y = -350.
    EXPECT_EQ(-350, copies[0]->m_Side1.m_nodes.GetHead().y);
    EXPECT_EQ(1, m_profile.GetProfileIntText(CExpandEdCurveDlg::kSection, "m_bExp1", 0));

    // A copy whose results cannot be made is still made, with empty result
    // curves, and counted.
    m_curve.m_nodes.RemoveTail();
    // One node is left, which is too few to make an offset from. The copy still takes over the
    // typed width and that single node.
    copies = MakeExpansionCopies(m_curve, dlg, &failed);
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ(1, failed);
    EXPECT_EQ(350.0, copies[0]->m_dWidth1);
    EXPECT_TRUE(copies[0]->m_Side1.m_nodes.IsEmpty());
    EXPECT_EQ(m_curve.GetNodeCount(), copies[0]->GetNodeCount());
}

}  // namespace test_file_ui_edcurvedlgs_test
