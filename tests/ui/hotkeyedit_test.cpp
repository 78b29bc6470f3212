// The shortcut edit reports the keys pressed in it; Enter in the bars'
// combo box hands the focus back without pressing the default button.
#include <gtest/gtest.h>

#include "tests/support/dialog_driver.h"
#include "ui/dialogs/basedialog.h"
#include "ui/controls/hotkeyedit.h"

namespace test_file_ui_hotkeyedit_test {

using namespace testsupport;

namespace {

class Listener : public CHotKeyListener {
public:
    void OnHotKeyEdit(int keyChanged, int modifiersChanged) override {
        keys += keyChanged;
        modifiers += modifiersChanged;
    }
    int keys = 0, modifiers = 0;
};

class KeysDlg : public CBaseDialog {
public:
    KeysDlg() : CBaseDialog(9001) {}
    BOOL OnInitDialog() override {
        CBaseDialog::OnInitDialog();
        m_hotKey.SubclassDlgItem(1002, this);
        m_combo.SubclassDlgItem(1030, this);
        return TRUE;
    }
    CHotKeyEdit m_hotKey;
    CEnterComboBox m_combo;
};

class KeyControlsTest : public TemplateTest {
protected:
    DialogDriver driver;
};

}  // namespace

TEST_F(KeyControlsTest, HotKeyEditReportsModifiersAndKeyOnceAttached) {
    DriverScope scope(&driver);
    KeysDlg dlg;
    Listener page;
    int modifiers = -1, key = -1;
    std::string plainText, attachedText;
    driver.scripts.push_back([&](CWnd*) {
        dlg.m_hotKey.SetFocus();
        Type("a");  // not attached yet: a plain edit
        plainText = dlg.m_hotKey.GetWindowText().c_str();
        dlg.m_hotKey.SetWindowText("");
        dlg.m_hotKey.m_pPage = &page;
        SendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        SendKey(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        SendKey(QEvent::KeyRelease, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
        SendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        modifiers = dlg.m_hotKey.m_nModifiers;
        key = dlg.m_hotKey.m_nKey;
        attachedText = dlg.m_hotKey.GetWindowText().c_str();
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(plainText, "a");
    EXPECT_EQ(modifiers, CHotKeyEdit::kCtrl | CHotKeyEdit::kShift);
    EXPECT_EQ(key, 0x74);  // F5
    EXPECT_EQ(page.keys, 1);
    EXPECT_EQ(page.modifiers, 2);
    EXPECT_EQ(attachedText, "");
}

TEST_F(KeyControlsTest, EnterInTheComboPressesNoDefaultButton) {
    DriverScope scope(&driver);
    KeysDlg dlg;
    bool stillOpen = false, comboLostFocus = false;
    driver.scripts.push_back([&](CWnd*) {
        dlg.m_combo.SetFocus();
        PressKey(Qt::Key_Return);
        stillOpen = dlg.GetSafeHwnd() != nullptr;
        comboLostFocus = CWnd::GetFocus() != &dlg.m_combo;
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(comboLostFocus);
}

}  // namespace test_file_ui_hotkeyedit_test
