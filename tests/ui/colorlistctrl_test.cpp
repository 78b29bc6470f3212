// The owner-drawn colour lists: reading colours from the row texts, the
// shortening of long column texts, and what a row shows, drawn in the
// colour choice dialog's window as a person sees it.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/controls/listctrl.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "tests/support/dialog_driver.h"
#include "ui/threads/colorchoicedlg.h"
#include "ui/threads/colorlistctrl.h"

namespace test_file_ui_colorlistctrl_test {

using namespace testsupport;

namespace {

// Steps from one lead byte to the next and fails on the first character that is malformed or cut
// short. The text "绣" is the bytes E7 BB A3: E7 shifted right by 4 is 14, so three bytes are
// expected, and a text that ends after BB fails the size test. An empty text counts as whole.
bool IsWholeUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A continuation byte (0x80 to 0xBF) in the lead position matches none of the shifts and
        // gives 0. That must be refused before the step below, since adding 0 to i would loop
        // forever.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

class ColorLists : public TemplateTest {
protected:
    DialogDriver driver;
};

// The colour choice dialog, counting the list's press commands.
class CountingColourDlg : public CChangeColorDlg {
public:
    int presses = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The press is counted before the base class sees the command, and the command is still
        // passed on, so the dialog behaves as it does without the counter.
        if (LOWORD(wParam) == CColorCellListCtrl::kLButtonDownCommand) ++presses;
        return CChangeColorDlg::OnCommand(wParam, lParam);
    }
};

// Runs body inside the colour choice dialog (one red row), then closes it.
template <class Body>
void InColourDialog(DialogDriver& driver, Body body) {
    // The dialog is given a bare pointer to this array, so the array is declared first and
    // outlives the dialog.
    COLORREF colours[1] = {RGB(255, 0, 0)};
    DriverScope scope(&driver);
    CountingColourDlg dlg;
    dlg.m_pColors = colours;
    dlg.m_nCount = 1;
    // The script runs inside DoModal below, so the references it captures to body and to the
    // locals are still valid. The cast holds because dlg is the window opened here.
    driver.scripts.push_back([&](CWnd* w) {
        body(static_cast<CountingColourDlg*>(w));
        // Without this press DoModal would not return. A failed ASSERT in body leaves only body
        // itself, so the cancel press still follows it.
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Reads a pixel in client coordinates. UpdateWindow carries out painting that is already pending
// but does not ask for any, so a caller that wants a fresh drawing has to invalidate the window
// first.
COLORREF PixelAt(CWnd* w, int x, int y) {
    w->UpdateWindow();
    CClientDC dc(w);
    return dc.GetPixel(x, y);
}

}  // namespace

TEST(ColorList, CellTextsGiveTheirColours) {
    struct Case {
        const char* text;
        COLORREF colour;
    };
    const Case cases[] = {
        {"RGB(1,2,3)", RGB(1, 2, 3)},
        {"RGB(1,2)", RGB(1, 2, 0)},            // a missing number counts 0
        {"RGB(1,2,3,4)", RGB(1, 2, 3)},        // further ones are ignored
        {"RGB(256,257,-1)", RGB(0, 1, 255)},   // the low bytes
        {"RGB()", 0},                          // five characters: black
        {"RGB(", 0},
        {"", 0},
        {"XYZ(9,8,7)", RGB(9, 8, 7)},          // the first four characters are skipped unread
    };
    for (const Case& c : cases) EXPECT_EQ(CColorCellListCtrl::ParseColorText(c.text), c.colour) << c.text;
}

TEST(ColorList, LooseColourTextsGiveTwoColoursAndANumber) {
    struct Case {
        const char* text;
        bool color, loose, number;
        COLORREF c1, c2;
        int n;
    };
    const Case cases[] = {
        {"RGB(255,0,0);RGB(0,0,255);7", true, true, true, RGB(255, 0, 0), RGB(0, 0, 255), 7},
        {"RGB(1,2);RGB(3,4,5);12", true, true, true, RGB(1, 2, 0), RGB(3, 4, 5), 12},
        {"RGB(1,2,3)", true, false, false, RGB(1, 2, 3), 0, 0},
        {"RGB(1,2,3);", true, false, true, RGB(1, 2, 3), 0, 0},
        {"rgb(1,2,3);RGB(3,4,5);1", false, false, false, 0, 0, 0},  // must begin with "RGB("
        {"RGB(", false, false, false, 0, 0, 0},
        {"", false, false, false, 0, 0, 0},
    };
    // The flags are compared for each text, the values only where the flag is expected to be set.
    // "RGB(1,2,3);" shows why the flags are separate: the closing semicolon gives a number of 0
    // but no second colour.
    for (const Case& c : cases) {
        const CLooseColorListCtrl::Parsed p = CLooseColorListCtrl::ParseRowText(c.text);
        EXPECT_EQ(p.hasColor, c.color) << c.text;
        EXPECT_EQ(p.hasLoose, c.loose) << c.text;
        EXPECT_EQ(p.hasNumber, c.number) << c.text;
        if (c.color) {
            EXPECT_EQ(p.color, c.c1) << c.text;
        }
        if (c.loose) {
            EXPECT_EQ(p.loose, c.c2) << c.text;
        }
        if (c.number) {
            EXPECT_EQ(p.number, c.n) << c.text;
        }
    }
}

TEST(ColorList, LongTextsAreShortenedAtWholeCharacters) {
    // Every byte 3 pixels wide: a Chinese character takes 9.
    auto extent = [](const CString& t) { return 3 * t.GetLength(); };
    // Two digits take 6 pixels, and with the margin of 12 that makes 18, well inside 40.
    EXPECT_EQ(std::string(CColorTextListCtrl::FitText("12", 40, 12, extent)), "12") << "fits: unchanged";
    EXPECT_EQ(std::string(CColorTextListCtrl::FitText("", 0, 12, extent)), "");
    // Exactly as wide as the column less the margin: unchanged.
    EXPECT_EQ(std::string(CColorTextListCtrl::FitText("1234", 24, 12, extent)), "1234");
    // Five digits need 15 + 12 = 27 pixels, more than 24. "1..." takes 12 + 12 = 24, which is the
    // longest shortened text that still fits.
    EXPECT_EQ(std::string(CColorTextListCtrl::FitText("12345", 24, 12, extent)), "1...");

    const std::string longText(400, '7');
    // 400 digits would take 1200 pixels, while the column leaves 60 - 12 = 48, room for 16 bytes
    // including the dots. The checks ask only for at least one digit before the dots and a width
    // within the column.
    const std::string cut = CColorTextListCtrl::FitText(longText.c_str(), 60, 12, extent).str();
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(3 * static_cast<int>(cut.size()) + 12, 60);

    // The four characters need 36 + 12 = 48 pixels, so each of these widths forces a cut. Width 35
    // leaves 23 pixels, or 7 bytes: after the dots 4 bytes remain, one whole character and a third
    // of the next, which must be dropped. Width 20 leaves less than the dots alone need, and the
    // dots are still expected.
    for (int width : {20, 30, 35, 40, 45}) {
        const std::string chinese = CColorTextListCtrl::FitText("绣花机械", width, 12, extent).str();
        ASSERT_GE(chinese.size(), 3u) << width;
        EXPECT_EQ(chinese.substr(chinese.size() - 3), "...") << width;
        EXPECT_TRUE(IsWholeUtf8(chinese)) << width << ": " << chinese;
        EXPECT_LT(chinese.size(), std::string("绣花机械...").size()) << width;
    }
}

TEST_F(ColorLists, ACellRowOfTwoNumbersShowsBlueZeroAndAPressTellsTheDialog) {
    // The start value 1 is none of the expected colours, so a body that never ran shows up as a
    // failure below.
    COLORREF swatch = 1, shortSwatch = 1;
    int commands = 0;
    InColourDialog(driver, [&](CountingColourDlg* dlg) {
        CColorCellListCtrl& list = dlg->m_list;
        // Clears the selection, so that the pixel read later comes from a row drawn in its normal
        // state.
        list.SetItemState(0, 0, LVIS_SELECTED);
        list.SetItemText(0, 0, "RGB(1,2)");
        CRect label;
        list.GetItemRect(0, &label, LVIR_LABEL);
        // Two thirds across the label and halfway down its height, a point inside the label and
        // away from its edges.
        const CPoint at(label.left + label.Width() * 2 / 3, label.CenterPoint().y);
        swatch = PixelAt(&list, at.x, at.y);
        list.SetItemText(0, 0, "RGB()");
        list.Invalidate();
        shortSwatch = PixelAt(&list, at.x, at.y);
        // The dialog hears of every press on the list.
        ChooseItem(static_cast<CListCtrl*>(&list), 0);
        // The second press lands on the row that is already chosen. The expected count of 2
        // therefore requires a command per press, not per change of selection.
        ChooseItem(static_cast<CListCtrl*>(&list), 0);
        commands = dlg->presses;
    });
    EXPECT_EQ(swatch, RGB(1, 2, 0));
    EXPECT_EQ(shortSwatch, RGB(0, 0, 0));
    EXPECT_EQ(commands, 2);
}

TEST_F(ColorLists, ALooseColourRowShowsTwoSwatchesOrOnlyItsBackground) {
    // The last two start out different, so the comparison of bare with window cannot pass unless
    // the body has filled them in.
    COLORREF first = 1, second = 1, bare = 1, window = 0;
    InColourDialog(driver, [&](CountingColourDlg* dlg) {
        CRect rc(10, 10, 250, 120);
        CLooseColorListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rc, dlg, 4000));
        CImageList icons;  // gives the rows an icon area for the first swatch
        icons.Create(16, 16, ILC_COLOR24, 0, 1);
        list.SetImageList(&icons, LVSIL_SMALL);
        list.InsertColumn(0, "", LVCFMT_LEFT, 40);
        list.InsertColumn(1, "", LVCFMT_LEFT, 80);
        list.InsertColumn(2, "", LVCFMT_LEFT, 60);
        list.InsertItem(0, "RGB(0,128,0);RGB(0,0,200);3");
        // The letters are swapped, so the text does not begin with "RGB(" and the row has no
        // colours to show, although a valid second colour follows.
        list.InsertItem(1, "GRB(0,128,0);RGB(0,0,200);3");
        CRect icon, row;
        list.GetItemRect(0, &icon, LVIR_ICON);
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        first = PixelAt(&list, icon.CenterPoint().x, icon.CenterPoint().y);
        // Column 0 is 40 wide and column 1 is 80 wide, so 40 + 40 from the row's left edge is the
        // middle of column 1, where the second swatch stands.
        second = PixelAt(&list, row.left + 40 + 40, row.CenterPoint().y);
        CRect other;
        list.GetItemRect(1, &other, LVIR_BOUNDS);
        // Takes x from the first row's icon and y from the second row, which is the spot where
        // that row's first swatch would be.
        bare = PixelAt(&list, icon.CenterPoint().x, other.CenterPoint().y);
        window = GetSysColor(COLOR_WINDOW);
        // The list is declared before icons, so icons is destroyed first. Detaching it here keeps
        // the list from holding an image list that is gone.
        list.SetImageList(nullptr, LVSIL_SMALL);
        list.DestroyWindow();
    });
    EXPECT_EQ(first, RGB(0, 128, 0));
    EXPECT_EQ(second, RGB(0, 0, 200));
    EXPECT_EQ(bare, window);
}

// A row's state image (the library list's marks) stands at the row's
// top-left corner.
TEST_F(ColorLists, AStateImageIsDrawnAtTheRowsTopLeftCorner) {
    COLORREF corner = 1;
    InColourDialog(driver, [&](CountingColourDlg* dlg) {
        CColorCellListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 250, 120), dlg, 4001));
        CClientDC screen(&list);
        CBitmap mark;
        mark.CreateCompatibleBitmap(&screen, 16, 16);
        {
            CDC dc;
            dc.CreateCompatibleDC(&screen);
            CBitmap* old = dc.SelectObject(&mark);
            dc.FillSolidRect(0, 0, 16, 16, RGB(0, 200, 0));
            // A bitmap should not stay selected in a device context while it is used elsewhere, so
            // the old one goes back before mark is handed to the image list.
            dc.SelectObject(old);
        }
        CImageList states;
        states.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
        // White is the transparent colour. The mark is filled with green throughout, so no part of
        // it is masked out.
        states.Add(&mark, RGB(255, 255, 255));
        list.SetImageList(&states, LVSIL_STATE);
        list.InsertColumn(0, "", LVCFMT_LEFT, 80);
        list.InsertItem(0, "RGB(0,0,200)");
        // State images are counted from 1, and 0 means none, so index 1 is the mark added above.
        list.SetItemState(0, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
        list.Invalidate();
        CRect row;
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        // Two pixels in from the corner lies well inside the 16 by 16 mark. The row's own colour
        // is blue, so green here can only come from the state image.
        corner = PixelAt(&list, row.left + 2, row.top + 2);
        list.SetImageList(nullptr, LVSIL_STATE);
        list.DestroyWindow();
    });
    EXPECT_EQ(corner, RGB(0, 200, 0));
}

}  // namespace test_file_ui_colorlistctrl_test
