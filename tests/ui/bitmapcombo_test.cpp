// The picture drop-down list: items as tall as the tallest picture plus a
// margin, pictures with and without texts, an empty row for a missing
// picture, and a disabled list drawing on its unchanged background.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "tests/support/dialog_driver.h"
#include "ui/controls/bitmapcombo.h"
#include "ui/threads/colorchoicedlg.h"

namespace test_file_ui_bitmapcombo_test {

using namespace testsupport;

namespace {

// Puts a picture list into a real dialog window and checks its row heights and its drawing, pixel
// by pixel. WithCombo supplies the live window and runs the test's body while the dialog is modal.
// DrawnItem then calls DrawItem directly on a memory DC, so a row can be read back as an image
// without opening the list. The two pictures differ by 2 pixels in height, which is what the
// height checks rely on.
constexpr UINT kShortPicture = 190;  // 16 x 14
constexpr UINT kTallPicture = 143;   // 16 x 16
constexpr UINT kNoPicture = 9999;

class BitmapCombo : public TemplateTest {
protected:
    // Runs body with a picture list in a dialog window, then closes it.
    template <class Body>
    void WithCombo(Body body) {
        DialogDriver driver;
        // Declared after the driver it points to, so it ends first.
        DriverScope scope(&driver);
        CChangeColorDlg dlg;
        driver.scripts.push_back([&](CWnd* w) {
            CBitmapComboBox combo;
            ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST |
                                         CBitmapComboBox::kOwnerDrawStyles,
                                     CRect(4, 4, 124, 200), w, 662));
            body(combo);
            // The window goes while both the C++ object and the parent dialog still exist; the
            // click on Cancel then lets DoModal return.
            combo.DestroyWindow();
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
    }
};

// Draws item index of the list into a fresh white picture of the given size.
QImage DrawnItem(CBitmapComboBox& combo, int index, CSize size, UINT state) {
    CBitmap target;
    CClientDC screen(&combo);
    // The bitmap is made to match the window's DC, not the memory DC: in GDI a fresh memory DC
    // holds a monochrome bitmap, and a bitmap compatible with it would have no colours.
    target.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&target);
    // This colour marks the pixels that DrawItem leaves untouched. The check of the disabled list
    // reads it back.
    dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, 662, static_cast<UINT>(index), ODA_DRAWENTIRE, state, nullptr, &dc,
                       RECT{0, 0, size.cx, size.cy}, 0};
    combo.DrawItem(&dis);
    dc.SelectObject(old);
    // The copy detaches the pixels from target, which is destroyed on return. Without an image the
    // result is a null QImage.
    return target.Image() ? target.Image()->copy() : QImage();
}

}  // namespace

TEST_F(BitmapCombo, ATallerPictureRaisesEveryItemAndTheField) {
    WithCombo([](CBitmapComboBox& combo) {
        EXPECT_EQ(combo.AddItem(kShortPicture, "短"), 0);
        EXPECT_EQ(combo.GetItemHeight(0), 14 + CBitmapComboBox::kHeightMargin);
        // Index -1 asks for the height of the closed list's own field instead of a row.
        EXPECT_EQ(combo.GetItemHeight(-1), 14 + CBitmapComboBox::kHeightMargin);
        EXPECT_EQ(combo.AddItem(kTallPicture, nullptr), 1);
        EXPECT_EQ(combo.GetItemHeight(0), 16 + CBitmapComboBox::kHeightMargin) << "the earlier item too";
        EXPECT_EQ(combo.GetItemHeight(-1), 16 + CBitmapComboBox::kHeightMargin);
        EXPECT_EQ(combo.AddItem(kShortPicture, "又短"), 2);
        EXPECT_EQ(combo.GetItemHeight(2), 16 + CBitmapComboBox::kHeightMargin) << "a shorter one changes nothing";
        // The structure starts zeroed, so the 18 by 18 can only come from MeasureItem.
        MEASUREITEMSTRUCT mis{};
        combo.MeasureItem(&mis);
        EXPECT_EQ(mis.itemWidth, 18u);
        EXPECT_EQ(mis.itemHeight, 18u);
        CString text;
        combo.GetLBText(1, text);
        EXPECT_TRUE(text.IsEmpty()) << "no text given: an empty one";
    });
}

TEST_F(BitmapCombo, ItemsDrawTheirPictureBesideTheTextOrCentredOrNothing) {
    WithCombo([](CBitmapComboBox& combo) {
        combo.AddItem(kTallPicture, "文字");
        combo.AddItem(kTallPicture, "");
        combo.AddItem(kNoPicture, "");
        const CSize size(120, 22);
        const QImage withText = DrawnItem(combo, 0, size, 0);
        const QImage centred = DrawnItem(combo, 1, size, 0);
        const QImage empty = DrawnItem(combo, 2, size, 0);
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        // COLORREF keeps red in its low byte and QRgb keeps blue there, so the colour is carried
        // over component by component.
        const QRgb back = qRgb(GetRValue(window), GetGValue(window), GetBValue(window));
        // Beside the text the picture starts 2 pixels in; alone it stands in the middle.
        auto pictureColumns = [&](const QImage& img, int& first, int& last) {
            first = -1, last = -1;
            // Rows 3 to 18 are the sixteen that a 16-pixel picture fills when centred in 22, as
            // (22 - 16) / 2 = 3. Columns from 60 on are not looked at, and the mask drops the
            // alpha byte. If no pixel differs from the background, both results stay -1.
            for (int x = 0; x < img.width(); ++x)
                for (int y = 3; y < 19; ++y)
                    if ((img.pixel(x, y) & 0xFFFFFF) != (back & 0xFFFFFF) && x < 60) {
                        if (first < 0) first = x;
                        last = x;
                    }
        };
        int f1, l1, f2, l2;
        pictureColumns(withText, f1, l1);
        pictureColumns(centred, f2, l2);
        EXPECT_GE(f1, 2);
        EXPECT_LE(l1, 2 + 16 + 4 + 40);
        // A 16-pixel picture centred in 120 starts at column (120 - 16) / 2 = 52.
        EXPECT_GE(f2, (120 - 16) / 2);
        EXPECT_LE(l2, (120 + 16) / 2);
        bool allBack = true;
        for (int x = 0; x < empty.width(); ++x)
            for (int y = 0; y < empty.height(); ++y) allBack = allBack && (empty.pixel(x, y) & 0xFFFFFF) == (back & 0xFFFFFF);
        EXPECT_TRUE(allBack) << "an item without a picture is an empty row";

        combo.EnableWindow(FALSE);
        // Item 2 has neither picture nor text, so the pixel in the row's middle shows only whether
        // the background was filled. Enabled, the row took the window colour; disabled, it has to
        // keep the colour DrawnItem put there.
        const QImage disabled = DrawnItem(combo, 2, size, 0);
        EXPECT_EQ(disabled.pixel(60, 11) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF) << "the background stays";
    });
}

}  // namespace test_file_ui_bitmapcombo_test
