/*
 * Drives windows with synthetic keys and direct calls to check mnemonics, label colouring, size
 * limits and a popup shown without activation. KeysDialog records what reaches the parent through
 * OnCommand and OnCtlColor, so a test can compare that log with the keys it sent. The windows here
 * are modeless: each is created and shown first, and typed keys then depend on which control holds
 * the focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_dialogkeys_test {

using namespace testsupport;

namespace {

constexpr UINT kMnemonicDialog = 9004;
constexpr COLORREF kSwatch = RGB(200, 0, 0);

class DialogKeysTest : public testsupport::TemplateTest {};

// Logs button clicks; paints label 1403 as a swatch.
class KeysDialog : public CDialog {
public:
    KeysDialog() : CDialog(kMnemonicDialog) { m_swatch.CreateSolidBrush(kSwatch); }
    std::vector<int> clicks;
    int colourAsks = 0;
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        // BN_CLICKED is 0, the same high word a menu command carries, so the nonzero l is what
        // marks a message from a control.
        if (l && HIWORD(w) == BN_CLICKED) clicks.push_back(LOWORD(w));
        return CDialog::OnCommand(w, l);
    }
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
        if (pWnd && pWnd->GetDlgCtrlID() == 1403 && nCtlColor == CTLCOLOR_STATIC) {
            ++colourAsks;
            pDC->SetTextColor(RGB(255, 255, 255));
            // The brush is a member because the caller paints with the returned pointer after this
            // method has ended.
            return &m_swatch;
        }
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }

private:
    CBrush m_swatch;
};

// Sends Alt down, the key with Alt held, then Alt up, as a keyboard would, so that Alt is not left
// pressed for the next key.
void AltKey(int key) {
    SendKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    PressKey(key, Qt::AltModifier);
    SendKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

TEST_F(DialogKeysTest, MnemonicsFocusClickAndToggle) {
    KeysDialog dlg;
    ASSERT_TRUE(dlg.Create(kMnemonicDialog));
    dlg.ShowWindow(SW_SHOW);
    auto* check = static_cast<CButton*>(dlg.GetDlgItem(1401));
    // Starting on 1402 means that the focus reaching 1400 must come from the mnemonic.
    dlg.GetDlgItem(1402)->SetFocus();
    AltKey(Qt::Key_N);  // a label: the edit after it takes the focus
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(1400));
    Type("n");  // an edit takes plain letters as text
    EXPECT_EQ(dlg.GetDlgItem(1400)->GetWindowText(), CString("n"));
    AltKey(Qt::Key_S);
    EXPECT_EQ(CWnd::GetFocus(), check);
    EXPECT_EQ(check->GetCheck(), BST_CHECKED);
    PressKey(Qt::Key_A, Qt::NoModifier, "a");  // focus on a button: a plain letter will do
    // Alt+S toggled 1401 and the plain a pressed 1402; the earlier n went into the edit and
    // clicked nothing.
    EXPECT_EQ(dlg.clicks, (std::vector<int>{1401, 1402}));
    AltKey(Qt::Key_Z);  // no such mnemonic: nothing happens
    EXPECT_EQ(dlg.clicks.size(), 2u);
}

TEST_F(DialogKeysTest, ParentColoursALabelBeforeItPaints) {
    KeysDialog dlg;
    ASSERT_TRUE(dlg.Create(kMnemonicDialog));
    dlg.ShowWindow(SW_SHOW);
    const QImage shot = dlg.GetDlgItem(1403)->Widget()->grab().toImage();
    EXPECT_GT(dlg.colourAsks, 0);
    // COLORREF keeps red in its lowest byte and a QImage pixel in its third, so RGB(200, 0, 0) is
    // 0x0000C8 as a COLORREF and 0xC80000 here. The mask drops the alpha.
    EXPECT_EQ(shot.pixel(1, 1) & 0xFFFFFF, 0xC80000u);
}

// A window with a smallest tracking size.
class LimitedWnd : public CWnd {
public:
    void OnGetMinMaxInfo(MINMAXINFO* mmi) override {
        mmi->ptMinTrackSize = POINT{200, 150};
        mmi->ptMaxTrackSize = POINT{400, 300};
    }
};

TEST_F(DialogKeysTest, SizeLimitsComeFromMinMaxInfo) {
    LimitedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "限", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    wnd.ShowWindow(SW_SHOW);
    struct Row {
        int cx, cy;
        int expectCx, expectCy;
    };
    // One size below the minimum, one above the maximum and one between: 100 x 100 grows to 200 x
    // 150, 500 x 500 shrinks to 400 x 300, and 250 x 180 stays.
    const Row rows[] = {{100, 100, 200, 150}, {500, 500, 400, 300}, {250, 180, 250, 180}};
    for (const Row& r : rows) {
        wnd.MoveWindow(0, 0, r.cx, r.cy);
        CRect rc;
        wnd.GetClientRect(&rc);
        EXPECT_EQ(rc.Width(), r.expectCx) << r.cx;
        EXPECT_EQ(rc.Height(), r.expectCy) << r.cy;
    }
    wnd.DestroyWindow();
}

TEST_F(DialogKeysTest, TipShownWithoutActivationLeavesTheKeyboard) {
    KeysDialog dlg;
    ASSERT_TRUE(dlg.Create(kMnemonicDialog));
    dlg.ShowWindow(SW_SHOW);
    dlg.GetDlgItem(1400)->SetFocus();
    CWnd tip;
    ASSERT_TRUE(tip.CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, nullptr, nullptr, WS_POPUP, CRect(0, 0, 40, 20), &dlg, 0));
    tip.ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_TRUE(tip.Widget()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(tip.Widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(1400));
    Type("7");
    EXPECT_EQ(dlg.GetDlgItem(1400)->GetWindowText(), CString("7"));
    tip.DestroyWindow();
}

}  // namespace

}  // namespace test_file_platform_win_dialogkeys_test
