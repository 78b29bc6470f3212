/*
 * Drives the two-page sequin sheet through simulated typing and clicks and checks what its buttons
 * leave in three globals: the sequin settings, the function codes and the automatic block. The
 * fixture saves these globals, puts defaults in their place and restores them afterwards, so a
 * test sets its starting values before it calls Run. Run opens a new sheet on a chosen page, 0 for
 * the automatic one and 1 for the parameters, and lets the script act until OK or Cancel ends it.
 * What is only visible while the sheet is open is copied to locals; the globals are compared after
 * Run returns. Lengths are typed in millimetres and stored in hundredths, so 6 becomes 600.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/sequin.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/winres.h"
#include "tests/support/dialog_driver.h"
#include "ui/sheets/sequinpages.h"
#include "view/drawingview.h"

#include <QImage>

namespace test_file_ui_sequinpages_test {

using namespace testsupport;

namespace {

// The digit in these names counts kinds from 1, while the settings arrays count from 0:
// kOuterKind2 edits standard[1].
constexpr int kOuterKind1 = 1018, kOuterKind2 = 1021, kInnerKind2 = 1022, kShortestKind2 = 1034;
constexpr int kHeightKind2 = 1029, kWidthKind2 = 1035;
constexpr int kStyleKind2 = 5262;
const char* const kStackMessage = "制作叠片的两种亮片之间，半径差应 < 2mm";

// Runs the sheet as the view does, the script acting on it while it is open.
class SequinSheetTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The copies must be taken before the defaults are written, or TearDown would restore the
        // defaults instead of the earlier values.
        savedSettings = g_SequinSettings;
        savedCodes = g_SequinFunctionCodes;
        savedAuto = g_autoSequinParams;
        SetDefaultSequinSettings();
        AutoSequinParams::SetDefaults(g_autoSequinParams);
    }
    void TearDown() override {
        g_SequinSettings = savedSettings;
        g_SequinFunctionCodes = savedCodes;
        g_autoSequinParams = savedAuto;
        TemplateTest::TearDown();
    }
    // The driver scope opens before the sheet is built and ends after it is destroyed. The script
    // is captured by reference, which holds because DoModal finishes before Run returns. A script
    // that presses neither OK nor Cancel would leave DoModal waiting.
    INT_PTR Run(UINT startPage, const std::function<void(CAutoSequinSheet&)>& script) {
        DriverScope scope(&driver);
        CAutoSequinSheet sheet("", nullptr, startPage);
        driver.scripts.push_back([&](CWnd*) { script(sheet); });
        return sheet.DoModal();
    }
    static void Ok(CAutoSequinSheet& s) { Click(s.GetDlgItem(IDOK)); }
    static void Cancel(CAutoSequinSheet& s) { Click(s.GetDlgItem(IDCANCEL)); }
    static CWnd* Item(CPropertyPage& page, int id) { return page.GetDlgItem(id); }
    // Gives an empty string when nothing is selected, since asking for the text of item -1 has no
    // meaning.
    static CString ComboText(CWnd* combo) {
        auto* c = static_cast<CComboBox*>(combo);
        CString text;
        if (c->GetCurSel() >= 0) c->GetLBText(c->GetCurSel(), text);
        return text;
    }

    SequinSettings savedSettings{};
    SequinFunctionCodes savedCodes{};
    AutoSequinParams savedAuto;
    DialogDriver driver;
};

TEST_F(SequinSheetTest, ParameterPageShowsTheKindsAndTheCodes) {
    // These locals are filled inside the script, because the controls are gone once the sheet has
    // closed.
    std::vector<std::string> itemsA, itemsB;
    bool hidden = true, editsAreNumeric = true;
    CString typed;
    Run(1, [&](CAutoSequinSheet& s) {
        CSequinParaPage& p = s.m_paraPage;
        for (int id : {5285, 5286}) {
            auto* c = static_cast<CComboBox*>(Item(p, id));
            for (int i = 0; i < c->GetCount(); ++i) {
                CString t;
                c->GetLBText(i, t);
                (id == 5285 ? itemsA : itemsB).push_back(t.c_str());
            }
        }
        for (int id : {5287, 5288, 5290, 5291}) hidden = hidden && !Item(p, id)->IsWindowVisible();
        // dynamic_cast gives null for a control of another class, which turns the flag false. It
        // stays false for the rest of the loop.
        for (int id : {1019, 1018, 1027, 1026, 1028})
            editsAreNumeric = editsAreNumeric && dynamic_cast<CGeneralEdit*>(Item(p, id));
        // The letter and the second point are dropped one by one as they are typed, so x1.2.5
        // leaves 1.25.
        TypeInto(Item(p, 1019), "x1.2.5");  // only digits and one point are taken
        typed = Item(p, 1019)->GetWindowText();
        // The final value is the one OK stores: 2 mm becomes 200.
        TypeInto(Item(p, 1019), "2");
        // One click on the upper arrow of kind 1's outer diameter: 6.75 + 0.1.
        CSpinButtonCtrl& spin = dynamic_cast<CGeneralEdit*>(Item(p, kOuterKind1))->m_spin;
        CRect r;
        spin.GetClientRect(&r);
        // One pixel below the top edge is well inside the upper half of the spin control, which is
        // its up arrow. The step of 0.1 mm adds 10 units, from 675 to 685.
        Click(&spin, QPoint(r.Width() / 2, 1));
        Ok(s);
    });
    EXPECT_EQ(std::string(typed.c_str()), "1.25");
    EXPECT_DOUBLE_EQ(g_SequinSettings.standard[0].outerDiameter, 685.0);
    const std::vector<std::string> expected = {"亮片1", "亮片2", "亮片3", "亮片4", "亮片5", "亮片6"};
    EXPECT_EQ(itemsA, expected);
    EXPECT_EQ(itemsB, expected);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(editsAreNumeric);
    EXPECT_DOUBLE_EQ(g_SequinSettings.standard[0].innerDiameter, 200.0);  // kind 1's inner diameter
}

// Which records an edit writes depends on the kind's style; kinds 2 to 6
// keep their eccentric ring the size of their standard ring.
TEST_F(SequinSheetTest, EditsWriteByStyle) {
    // Each row types 6 into one edit and lists all three records it might reach, so a write to the
    // wrong record shows as well as a missing one. The figures other than 600 are the defaults:
    // 500 and 700 for the outer diameters and 40 for the narrow end.
    struct Row {
        const char* name;
        int kind;  // 0-based
        BYTE style;
        int edit;
        double standardOuter, eccentricOuter, narrow;  // design units after OK
    } rows[] = {
        {"kind 2 ring: both outer diameters", 1, 0, kOuterKind2, 600, 600, 40},
        {"kind 1 ring: the standard one only", 0, 0, kOuterKind1, 600, 700, 40},
        {"kind 2 drop: the shortest distance is the narrow end", 1, 2, kShortestKind2, 500, 700, 600},
    };
    for (const Row& r : rows) {
        // Starting again from the defaults keeps the value saved by the previous row out of this
        // one.
        SetDefaultSequinSettings();
        g_SequinSettings.styles[r.kind] = r.style;
        bool outerEnabled = true;
        Run(1, [&](CAutoSequinSheet& s) {
            outerEnabled = Item(s.m_paraPage, r.kind == 0 ? kOuterKind1 : kOuterKind2)->IsWindowEnabled();
            TypeInto(Item(s.m_paraPage, r.edit), "6");
            Ok(s);
        });
        const SequinSettings& g = g_SequinSettings;
        EXPECT_DOUBLE_EQ(g.standard[r.kind].outerDiameter, r.standardOuter) << r.name;
        EXPECT_DOUBLE_EQ(g.eccentric[r.kind].dOutDm, r.eccentricOuter) << r.name;
        EXPECT_DOUBLE_EQ(g.drops[r.kind].dLenthNarrow, r.narrow) << r.name;
        // A drop, style 2, is described by height and width, so its outer diameter edit is
        // disabled.
        EXPECT_EQ(outerEnabled, r.style != 2) << r.name;
    }
}

// A refused value keeps the sheet open once; Cancel afterwards leaves the
// settings exactly as they were although the working copy took the value.
TEST_F(SequinSheetTest, RefusedOkThenCancelChangesNothing) {
    // A colour that is not a default makes the comparison notice a cancelled sheet that put
    // defaults into the settings.
    g_SequinSettings.colors[2] = RGB(1, 2, 3);
    const SequinSettings before = g_SequinSettings;
    const SequinFunctionCodes codesBefore = g_SequinFunctionCodes;
    bool stayedOpen = false;
    const INT_PTR result = Run(1, [&](CAutoSequinSheet& s) {
        TypeInto(Item(s.m_paraPage, kOuterKind1), "31");
        Ok(s);
        // An open sheet still has a window handle. The page index is checked too, because a
        // refusal must keep the page with the wrong value in front.
        stayedOpen = s.GetSafeHwnd() && s.GetActiveIndex() == 1;
        Cancel(s);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "请输入小于等于30.00的小数.");
    // The whole structure is compared byte by byte, so a change to any kind, colour or style
    // counts, not just to the diameter typed.
    EXPECT_EQ(std::memcmp(&g_SequinSettings, &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&g_SequinFunctionCodes, &codesBefore, sizeof codesBefore), 0);
    // The automatic block is marked as changed even though the sheet was cancelled and the other
    // settings stayed the same.
    EXPECT_EQ(g_autoSequinParams.bChanged, 1);
}

TEST_F(SequinSheetTest, StoredCodesAndStylesAreShownAndSavedSoundly) {
    // The list starts at mode 81, so 83 is item 2. Mode 90 has no item, shows no selection and is
    // saved unchanged, while 100 falls back to item 0 and is saved as 81.
    struct Row {
        int storedMode, shownItem, savedMode;
    } rows[] = {{83, 2, 83}, {90, -1, 90}, {100, 0, 81}};
    for (const Row& r : rows) {
        g_SequinFunctionCodes.mode = r.storedMode;
        g_SequinFunctionCodes.codeA = 99;  // names no kind
        // 5 is not a known style. It is shown as the standard ring and OK replaces it with 0,
        // unlike the unknown code 99, which is kept.
        g_SequinSettings.styles[3] = 5;
        // GetCurSel answers -1 when nothing is selected, so starting at -2 tells a script that
        // never ran from an empty selection.
        int shown = -2, shownA = -2;
        CString styleText;
        Run(1, [&](CAutoSequinSheet& s) {
            shown = static_cast<CComboBox*>(Item(s.m_paraPage, 5283))->GetCurSel();
            shownA = static_cast<CComboBox*>(Item(s.m_paraPage, 5285))->GetCurSel();
            styleText = ComboText(Item(s.m_paraPage, 5264));
            Ok(s);
        });
        EXPECT_EQ(shown, r.shownItem) << r.storedMode;
        EXPECT_EQ(g_SequinFunctionCodes.mode, r.savedMode) << r.storedMode;
        EXPECT_EQ(shownA, -1);
        EXPECT_EQ(g_SequinFunctionCodes.codeA, 99);
        EXPECT_EQ(std::string(styleText.c_str()), "标准圆环");
        EXPECT_EQ(g_SequinSettings.styles[3], 0);
    }
}

TEST_F(SequinSheetTest, ZeroDropIsRepairedFromTheDefaults) {
    g_SequinSettings.styles[1] = 2;
    // The record holds only 300 and 0, which would show as 3.00 or 0.00. None of the four edits
    // may show either, so the values that are not zero are replaced too.
    g_SequinSettings.drops[1] = {300, 300, 0, 0, 0, 300, 300, 300};
    double shown[4] = {};
    Run(1, [&](CAutoSequinSheet& s) {
        const int ids[4] = {kHeightKind2, kWidthKind2, kInnerKind2, kShortestKind2};
        for (int i = 0; i < 4; ++i) shown[i] = GetWindowDouble(Item(s.m_paraPage, ids[i]));
        EXPECT_EQ(std::string(ComboText(Item(s.m_paraPage, kStyleKind2)).c_str()), "偏心水滴");
        Cancel(s);
    });
    // These are the default drop sizes in millimetres. The last one, 0.4, is the same narrow end
    // that appears as 40 design units in EditsWriteByStyle.
    const double expected[4] = {8.9, 4.94, 1.22, 0.4};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(shown[i], expected[i]) << i;
}

TEST_F(SequinSheetTest, SystemDefaultsResetDiametersAndKeepColoursAndStyles) {
    // Every kind is moved away from its default first, so a kind the button misses would still
    // read 800 and 300.
    for (auto& r : g_SequinSettings.standard) r = {800, 300};
    g_SequinSettings.colors[0] = RGB(255, 0, 0);
    g_SequinSettings.styles[2] = 1;
    Run(1, [&](CAutoSequinSheet& s) {
        Click(Item(s.m_paraPage, 5268));
        Ok(s);
    });
    for (int k = 0; k < kSequinKinds; ++k) {
        // The first kind has defaults of its own, 675 and 165. The other five share 500 and 122.
        EXPECT_DOUBLE_EQ(g_SequinSettings.standard[k].outerDiameter, k == 0 ? 675.0 : 500.0) << k;
        EXPECT_DOUBLE_EQ(g_SequinSettings.standard[k].innerDiameter, k == 0 ? 165.0 : 122.0) << k;
    }
    EXPECT_EQ(g_SequinSettings.colors[0], RGB(255, 0, 0));
    EXPECT_EQ(g_SequinSettings.styles[2], 1);
}

TEST_F(SequinSheetTest, ColourButtonsAnswerTheColourDialog) {
    bool fullOpen = false;
    Run(1, [&](CAutoSequinSheet& s) {
        // The script for the colour dialog is queued from inside the sheet's script and before the
        // click, because that click does not return until the colour dialog has closed.
        driver.scripts.push_back([&](CWnd* w) {
            fullOpen = static_cast<CColorDialog*>(w)->IsFullOpen();
            TypeInto(w->GetDlgItem(IDC_COLOR_RED), "10");
            TypeInto(w->GetDlgItem(IDC_COLOR_GREEN), "20");
            TypeInto(w->GetDlgItem(IDC_COLOR_BLUE), "30");
            Click(w->GetDlgItem(IDOK));
        });
        Click(Item(s.m_paraPage, 1078));
        Ok(s);
    });
    EXPECT_TRUE(fullOpen);
    EXPECT_EQ(g_SequinSettings.colors[1], RGB(10, 20, 30));
    // The neighbouring colour must still be the default blue, which shows that the button changed
    // its own kind only.
    EXPECT_EQ(g_SequinSettings.colors[0], RGB(0, 0, 255));
}

// Blue sequins on a black design background become yellow.
TEST_F(SequinSheetTest, DefaultColoursFollowTheDesignBackground) {
    struct Row {
        const char* name;
        bool design;
        COLORREF background, expected;
    } rows[] = {{"black design", true, RGB(0, 0, 0), RGB(255, 255, 0)},
                {"white design", true, RGB(255, 255, 255), RGB(0, 0, 255)},
                {"no design", false, 0, RGB(0, 0, 255)}};
    for (const Row& r : rows) {
        // A new document and view for each row keep the background of one row from reaching the
        // next.
        CDrawingDoc doc;
        auto* view = new CDrawingView;
        doc.AddView(view);
        doc.m_header.m_window.color = static_cast<int>(r.background);
        SetActiveDrawingView(r.design ? view : nullptr);
        // The starting colour equals neither expected one, so each kind passes only if the button
        // really wrote it.
        for (COLORREF& c : g_SequinSettings.colors) c = RGB(9, 9, 9);
        Run(1, [&](CAutoSequinSheet& s) {
            Click(Item(s.m_paraPage, 5260));
            Ok(s);
        });
        // The active view is a global pointer, so it is cleared before the view it points to is
        // deleted. The view is deleted while its document still exists.
        SetActiveDrawingView(nullptr);
        delete view;
        for (COLORREF c : g_SequinSettings.colors) EXPECT_EQ(c, r.expected) << r.name;
    }
}

// Painting is a static function that needs neither a sheet nor the saved globals, so this test
// runs without the fixture.
TEST(SequinColorButton, PictureOfTheButton) {
    CBitmap bitmap;
    CSequinParaPage::PaintColorBitmap(bitmap, RGB(255, 0, 0), 40, 20);
    const QImage& image = *bitmap.Image();
    ASSERT_EQ(image.width(), 40);
    // The points are picked for a 40 x 20 button. The arrow's column x = 30 is black at rows 7 and
    // 10 and grey again at row 11, which fixes where the tip ends.
    struct Row {
        const char* name;
        int x, y;
        COLORREF expected;
    } rows[] = {{"grey ground", 1, 1, RGB(191, 191, 191)}, {"swatch", 10, 10, RGB(255, 0, 0)},
                {"swatch frame", 3, 10, RGB(0, 0, 0)},     {"arrow top", 30, 7, RGB(0, 0, 0)},
                {"arrow tip", 30, 10, RGB(0, 0, 0)},       {"below the arrow", 30, 11, RGB(191, 191, 191)}};
    for (const Row& r : rows) {
        const QRgb p = image.pixel(r.x, r.y);
        // QRgb and COLORREF store red and blue in opposite order, so the colour is rebuilt channel
        // by channel before it is compared.
        EXPECT_EQ(RGB(qRed(p), qGreen(p), qBlue(p)), r.expected) << r.name;
    }
}

TEST_F(SequinSheetTest, AutomaticPageShowsTheBlockReadOnly) {
    // Neither starting value is one the page keeps: mode 1 is still shown as manual and saved as
    // 0, and a repeat of 0 is shown and saved as 1.
    g_autoSequinParams.iMode = 1;
    g_autoSequinParams.nRepeat = 0;
    bool manualShown = false, delayEnabled = false, delayAfterUntick = true, anyAutomaticEnabled = false;
    double repeatShown = 0;
    CString caption;
    Run(0, [&](CAutoSequinSheet& s) {
        CAutoSequinPage& p = s.m_autoPage;
        caption = s.GetWindowText();
        manualShown = p.IsDlgButtonChecked(1647) == BST_CHECKED;
        repeatShown = GetWindowDouble(Item(p, 1673));
        delayEnabled = Item(p, 5223)->IsWindowEnabled();
        // Some ids in this range may belong to no control, so each is tested for null before it is
        // asked. 1656 and 1674 are left out because they can be clicked, as the tests here do.
        for (int id = 1647; id <= 1675; ++id)
            if (id != 1656 && id != 1674 && Item(p, id) && Item(p, id)->IsWindowEnabled()) anyAutomaticEnabled = true;
        Click(Item(p, 1674));
        delayAfterUntick = Item(p, 5223)->IsWindowEnabled();
        // The second click ticks the box again, so OK saves it as on and bAutosequinoff ends as 1.
        Click(Item(p, 1674));
        Ok(s);
    });
    EXPECT_EQ(std::string(caption.c_str()), "自动亮片");  // the view opens it without a caption
    EXPECT_TRUE(manualShown);
    EXPECT_EQ(repeatShown, 1.0);
    EXPECT_TRUE(delayEnabled);
    EXPECT_FALSE(delayAfterUntick);
    EXPECT_FALSE(anyAutomaticEnabled);
    EXPECT_EQ(g_autoSequinParams.iMode, 0);
    EXPECT_EQ(g_autoSequinParams.nRepeat, 1);
    EXPECT_EQ(g_autoSequinParams.bAutosequinoff, 1);
}

TEST_F(SequinSheetTest, AutomaticPageDrawsTheFivePictures) {
    CBitmap strip;
    ASSERT_TRUE(LoadBitmapResource(strip, CAutoSequinPage::kPictureBitmap));
    int mismatches = 0;
    Run(0, [&](CAutoSequinSheet& s) {
        CAutoSequinPage& p = s.m_autoPage;
        p.Invalidate();
        // The picture is drawn now, so that the pixels read below are those of the current page
        // and not of an earlier state.
        p.RefreshImage();
        const QImage& shown = p.ShownImage();
        for (int i = 0; i < CAutoSequinPage::kPictureCount; ++i) {
            CRect r;
            Item(p, 1677 + i)->GetWindowRect(&r);
            p.ScreenToClient(&r);
            // The picture's non-white pixels on one row through its middle.
            const int y = 29;
            for (int x = 0; x < CAutoSequinPage::kPictureWidth; ++x) {
                // The pictures lie side by side in one strip, so picture i starts at i times the
                // picture width.
                const QRgb src = strip.Image()->pixel(i * CAutoSequinPage::kPictureWidth + x, y);
                // White is the background of the strip and need not appear on the page, so only
                // the drawn pixels are compared.
                if (src == qRgb(255, 255, 255)) continue;
                // The mask drops the alpha byte, which may differ between the two images although
                // the colours are equal.
                if ((shown.pixel(r.left + x, r.top + y) & 0xFFFFFF) != (src & 0xFFFFFF)) ++mismatches;
            }
        }
        Cancel(s);
    });
    EXPECT_EQ(mismatches, 0);
}

// OK saves what the page in front stands for; closing in any way marks the
// automatic block for the next regeneration.
TEST_F(SequinSheetTest, OkSavesByThePageInFront) {
    // The limit applies to radii, so the diameters are halved: 900 and 400 differ by 250 units or
    // 2.5 mm and bring the warning, while 675 and 500 differ by 0.875 mm and pass. The warning
    // does not stop OK, and that row still expects both blocks to be saved.
    struct Row {
        const char* name;
        int frontPage;  // -1: Cancel
        double outerA, outerB;
        bool settingsSaved, autoSaved, warned;
    } rows[] = {
        {"automatic page", 0, 900, 400, false, true, false},
        {"parameter page, stackable", 1, 675, 500, true, true, false},
        {"parameter page, not stackable", 1, 900, 400, true, true, true},
        {"cancel", -1, 900, 400, false, false, false},
    };
    for (const Row& r : rows) {
        SetDefaultSequinSettings();
        AutoSequinParams::SetDefaults(g_autoSequinParams);
        // The driver keeps its messages from row to row, so they are cleared for the count below
        // to concern this row alone.
        driver.boxes.clear();
        const INT_PTR result = Run(0, [&](CAutoSequinSheet& s) {
            // Every row changes both pages, the switch here and the diameters after the tab
            // change. What is saved then depends only on the page in front and on the button.
            Click(Item(s.m_autoPage, 1656));  // allow sequin switches
            ChooseTab(s.GetTabControl(), 1);
            TypeInto(Item(s.m_paraPage, kOuterKind1), r.outerA == 900 ? "9" : "6.75");
            TypeInto(Item(s.m_paraPage, kOuterKind2), r.outerB == 400 ? "4" : "5");
            if (r.frontPage == 0) ChooseTab(s.GetTabControl(), 0);
            if (r.frontPage < 0) Cancel(s);
            else Ok(s);
        });
        EXPECT_EQ(result, r.frontPage < 0 ? IDCANCEL : IDOK) << r.name;
        // With the automatic page in front, the 9 mm typed on the other page is dropped and the
        // default 675 stays. Cancel gives the same result.
        EXPECT_EQ(g_SequinSettings.standard[0].outerDiameter, r.settingsSaved ? r.outerA : 675.0) << r.name;
        // The automatic block is saved by OK from either page, while the diameters need the
        // parameter page in front.
        EXPECT_EQ(g_autoSequinParams.bStatusPermitted, r.autoSaved ? 1 : 0) << r.name;
        EXPECT_EQ(g_autoSequinParams.bChanged, 1) << r.name;
        ASSERT_EQ(driver.boxes.size(), r.warned ? 1u : 0u) << r.name;
        if (r.warned) { EXPECT_EQ(driver.boxes[0], kStackMessage); }
    }
}

}  // namespace

}  // namespace test_file_ui_sequinpages_test
