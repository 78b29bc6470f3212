/*
 * Runs an owner-drawn combo box and list box inside a real dialog and checks both the calls they
 * make and the pixels that result. Each control records its measure and draw requests while
 * filling items with the colour kept as their data. A test shows the dialog, sets a selection,
 * clears the record and grabs the widget, so that the record and the image describe the same
 * painting.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_ownerdraw_test {

namespace {

constexpr UINT kOwnerDrawDialog = 9005;
const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

class OwnerDrawTest : public testsupport::TemplateTest {};

struct Drawn {
    UINT item;
    UINT state;
    int height;
};

// Items are colour swatches: the item data is the colour.
template <class Base>
class SwatchBox : public Base {
public:
    std::vector<Drawn> drawn;
    std::vector<UINT> measured;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->itemID);
        mis->itemHeight = 10 + 5 * mis->itemID;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawn.push_back({dis->itemID, dis->itemState, dis->rcItem.bottom - dis->rcItem.top});
        // An itemID of -1 is Win32's way of saying there is no item to draw, so there is no colour
        // to take from the item data. The call is still recorded.
        if (dis->itemID != static_cast<UINT>(-1)) dis->hDC->FillSolidRect(&dis->rcItem, static_cast<COLORREF>(dis->itemData));
    }
};

class SwatchDialog : public CDialog {
public:
    SwatchDialog() : CDialog(kOwnerDrawDialog) {}
    SwatchBox<CComboBox> combo;
    SwatchBox<CListBox> list;
    BOOL OnInitDialog() override {
        // Both controls are attached before they are filled, because AddString and SetItemData
        // work on the attached window. All items share one text, so only the colour tells them
        // apart.
        combo.SubclassDlgItem(1500, this);
        list.SubclassDlgItem(1501, this);
        for (int i = 0; i < 3; ++i) {
            combo.SetItemData(combo.AddString("色"), kColours[i]);
            list.SetItemData(list.AddString("色"), kColours[i]);
        }
        return CDialog::OnInitDialog();
    }
};

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST_F(OwnerDrawTest, ComboFieldShowsTheCurrentItemAsTheParentDrawsIt) {
    SwatchDialog dlg;
    ASSERT_TRUE(dlg.Create(kOwnerDrawDialog));
    dlg.ShowWindow(SW_SHOW);
    dlg.combo.SetCurSel(1);
    dlg.combo.drawn.clear();
    const QImage shot = dlg.combo.Widget()->grab().toImage();
    ASSERT_FALSE(dlg.combo.drawn.empty());
    EXPECT_EQ(dlg.combo.drawn.back().item, 1u);
    EXPECT_TRUE(dlg.combo.drawn.back().state & ODS_COMBOBOXEDIT);
    // A third of the way across stays clear of the drop-down button at the right end.
    const QPoint middle(shot.width() / 3, shot.height() / 2);
    EXPECT_EQ(shot.pixel(middle) & 0xFFFFFF, Rgb(kColours[1]) & 0xFFFFFF);
}

TEST_F(OwnerDrawTest, VariableListItemsAreMeasuredOneByOne) {
    SwatchDialog dlg;
    ASSERT_TRUE(dlg.Create(kOwnerDrawDialog));
    dlg.ShowWindow(SW_SHOW);
    dlg.list.SetCurSel(2);
    dlg.list.drawn.clear();
    const QImage shot = dlg.list.Widget()->grab().toImage();
    std::vector<UINT> items, heights;
    UINT selectedState = 0;
    for (const Drawn& d : dlg.list.drawn) {
        // An item may be painted more than once; its first drawing is the one compared.
        if (std::find(items.begin(), items.end(), d.item) != items.end()) continue;
        items.push_back(d.item);
        heights.push_back(static_cast<UINT>(d.height));
        if (d.item == 2) selectedState = d.state;
    }
    EXPECT_EQ(items, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(heights, (std::vector<UINT>{10, 15, 20}));
    EXPECT_TRUE(selectedState & ODS_SELECTED);
    for (UINT id : {0u, 1u, 2u})
        EXPECT_NE(std::find(dlg.list.measured.begin(), dlg.list.measured.end(), id), dlg.list.measured.end()) << id;
    EXPECT_EQ(shot.pixel(5, 12) & 0xFFFFFF, Rgb(kColours[1]) & 0xFFFFFF);  // the second row, 10..25
}

}  // namespace

}  // namespace test_file_platform_win_ownerdraw_test
