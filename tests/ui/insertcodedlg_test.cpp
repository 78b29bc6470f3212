// The insert-function-code dialog on its own: the codes given, the
// machine kinds with the document's kind selected, and its look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/controls/controls.h"
#include "stitch/functioncodes.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/dialogs/insertcodedlg.h"

namespace test_file_ui_insertcodedlg_test {

using namespace testsupport;

namespace {

// Holds the driver for the tests that open the dialog. The test of the list builder needs no
// window and stands outside this fixture.
class InsertCode : public TemplateTest {
protected:
    DialogDriver driver;
};

}  // namespace

TEST(FunctionCodeList, EachMachineKindOffersItsCodesInOrder) {
    // firstCodes holds only the start of the expected list. The whole length is checked through
    // count.
    struct Case {
        int kind;
        int count;
        std::vector<int> firstCodes;
    };
    // Kind -1 gives 36 codes, as many as the other three kinds together (13 + 23 + 0), and starts
    // with the codes of kind 0.
    const Case cases[] = {
        {0, 13, {4, 10, 3, 11}},
        {1, 23, {1, 4, 30, 31}},
        {2, 0, {}},
        {-1, 36, {4, 10, 3, 11}},
    };
    for (const Case& c : cases) {
        std::vector<CString> names;
        BYTE codes[256];
        EXPECT_EQ(BuildFunctionCodeList(names, codes, 256, c.kind), c.count) << c.kind;
        EXPECT_EQ(static_cast<int>(names.size()), c.count) << c.kind;
        for (size_t i = 0; i < c.firstCodes.size(); ++i) EXPECT_EQ(codes[i], c.firstCodes[i]) << c.kind;
        // The buffer is not filled by the test, so the 255 after the last code must come from the
        // function. For kind 2, which has no codes, it stands at position 0.
        EXPECT_EQ(codes[c.count], 255) << "the rest stays 255";
    }
    std::vector<CString> names;
    BYTE small[3];
    // Kind 1 has 23 codes but only three fit, so the result is the number written and not the
    // number there would be. The third name belongs to the third code, 30.
    EXPECT_EQ(BuildFunctionCodeList(names, small, 3, 1), 3) << "stops when the buffer is full";
    EXPECT_EQ(std::string(names[2]), "入针");
}

TEST_F(InsertCode, WithoutADocumentTheCallersKindIsShownAndTheComboIsOff) {
    std::vector<CString> names;
    BYTE codes[256];
    BuildFunctionCodeList(names, codes, 256, 1);
    DriverScope scope(&driver);
    CInsertFunctionCodeDlg dlg;
    // The dialog is given pointers to the caller's list and buffer, so both must live until
    // DoModal has returned.
    dlg.m_pNames = &names;
    dlg.m_pCodes = codes;
    dlg.m_nMachineKind = 1;
    dlg.m_nIndex = 2;
    int count = 0, selected = -1, machines = 0;
    std::string machine;
    bool comboOn = true;
    // The controls are read while the dialog is open, and the values are checked after it has
    // closed.
    driver.scripts.push_back([&](CWnd* w) {
        auto* list = static_cast<CListBox*>(w->GetDlgItem(CInsertFunctionCodeDlg::kIdCodes));
        auto* combo = static_cast<CComboBox*>(w->GetDlgItem(CInsertFunctionCodeDlg::kIdMachine));
        count = list->GetCount();
        selected = list->GetCurSel();
        machines = combo->GetCount();
        CString text;
        combo->GetLBText(combo->GetCurSel(), text);
        machine = text.c_str();
        comboOn = combo->IsWindowEnabled() != FALSE;
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(count, 23);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(machines, 3);
    EXPECT_EQ(machine, "飞梭机");
    EXPECT_FALSE(comboOn);
    // OK without another choice leaves the index as the caller set it.
    EXPECT_EQ(dlg.m_nIndex, 2);
}

// 7 is none of the kinds 0 to 2, so the combo must select an entry for the empty device. No names
// or codes are set here, so the dialog must also open without them.
TEST_F(InsertCode, AnUnknownKindAddsTheEmptyDevice) {
    DriverScope scope(&driver);
    CInsertFunctionCodeDlg dlg;
    dlg.m_nMachineKind = 7;
    std::string machine;
    driver.scripts.push_back([&](CWnd* w) {
        auto* combo = static_cast<CComboBox*>(w->GetDlgItem(CInsertFunctionCodeDlg::kIdMachine));
        CString text;
        combo->GetLBText(combo->GetCurSel(), text);
        machine = text.c_str();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(machine, "空设备");
}

TEST_F(InsertCode, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CInsertFunctionCodeDlg::IDD, t));
    // The list is filled as in real use, so the look is checked with text in the controls.
    std::vector<CString> names;
    BYTE codes[256];
    BuildFunctionCodeList(names, codes, 256, 0);
    DriverScope scope(&driver);
    CInsertFunctionCodeDlg dlg;
    dlg.m_pNames = &names;
    dlg.m_pCodes = codes;
    dlg.m_nMachineKind = 0;
    dlg.m_nIndex = 0;
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_231");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace test_file_ui_insertcodedlg_test
