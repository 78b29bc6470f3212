// The picture's dialogs driven as a person would: the brightness dialog
// with its preview, the picture sheet with its one page, and their look.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>
#include <fstream>
#include <QPixmap>
#include <memory>
#include <string>

#include "image/image.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "shell/objectproperties.h"
#include "ui/dialogs/brightnessdlg.h"
#include "ui/sheets/imagesheet.h"
#include "ui/dialogs/scandlg.h"
#include "platform/win/dialogs/dlgtemplate.h"

namespace test_file_ui_imagedialogs_test {

using namespace testsupport;

namespace {

// The dialogs run modally, so a test queues a script in the driver before DoModal. The script gets
// the window, works its controls and has to close it, or DoModal would not return. What the checks
// need afterwards is copied into locals of the test. The folder holds the files the tests write
// and goes away with each test.
class ImageDialogs : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("stitchora_imagedlg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        TemplateTest::TearDown();
    }
    // A picture of one grey (value), 24 bits, w x h pixels of a millimetre
    // each: 40 x 28 mm by default.
    std::unique_ptr<CImage> MakePicture(int value, int w = 40, int h = 28) {
        bmpfixture::Spec spec{w, h, 24, 0};
        spec.pelsPerMetre = 1000;
        std::vector<std::uint8_t> bytes = bmpfixture::Make(spec);
        // BMP rows are padded to a multiple of four bytes: 40 pixels take just 120 bytes, but 41
        // pixels take 124 and not 123. The loop therefore steps by the row length and writes only
        // the w * 3 colour bytes.
        const std::size_t row = bmpfixture::RowBytes(w, 24);
        // The pixels start at 54, after the file header of 14 bytes and the info header of 40.
        // Blue, green and red get the same value, which makes the grey.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 3; ++x) bytes[54 + static_cast<std::size_t>(y) * row + x] = std::uint8_t(value);
        const std::string path = (dir / "grey.bmp").string();
        bmpfixture::Write(path, bytes);
        auto picture = std::make_unique<CImage>();
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(picture->LoadPictureFile(path.c_str()), 1);
        picture->SetPhysicalSize(-1, -1);
        return picture;
    }
    DialogDriver driver;
    std::filesystem::path dir;
};

// The control must exist. The result is null if its widget is no QLabel.
QLabel* Label(CWnd* dlg, int id) { return qobject_cast<QLabel*>(dlg->GetDlgItem(id)->Widget()); }

// The colour in the middle of a picture static.
QRgb Middle(CWnd* dlg, int id) {
    const QImage shown = Label(dlg, id)->pixmap().toImage();
    // An empty static gives 0, which is transparent black. qRgb always sets full opacity, so 0 can
    // match none of the expected colours.
    return shown.isNull() ? 0 : shown.pixel(shown.width() / 2, shown.height() / 2);
}

}  // namespace

// The grey of 100 is raised by 30 through the edit. The test follows the value into the slider and
// the preview, and after OK into the picture's own bytes.
TEST_F(ImageDialogs, BrightnessPreviewFollowsTheValueAndOkAddsItOnce) {
    DriverScope scope(&driver);
    ScopedWorkBuffer buffer;
    auto picture = MakePicture(100);
    const std::vector<BYTE> first = picture->m_dib;
    QRgb target = 0, preview = 0;
    int slider = 0;
    qint64 shownKey = 0, keyAfterSameSlider = 0;
    QSize shownSize;
    CRect staticRect;
    // The script runs inside DoModal and writes to the locals above by reference, because the
    // controls can be read only while the dialog is open.
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1076), "30");
        slider = static_cast<CSliderCtrl*>(w->GetDlgItem(1045))->GetPos();
        target = Middle(w, 1085);
        preview = Middle(w, 1086);
        shownSize = Label(w, 1086)->pixmap().size();
        w->GetDlgItem(1086)->GetClientRect(&staticRect);
        // The cache key changes when a pixmap is replaced or drawn on, so two equal keys show that
        // the preview was left alone.
        shownKey = Label(w, 1086)->pixmap().cacheKey();
        // The slider put where the value already is: the preview stays.
        static_cast<CSliderCtrl*>(w->GetDlgItem(1045))->SetPos(30);
        // The dialog hears of the slider through this scroll message, which names the slider as
        // its sender, as it would after a drag by hand.
        w->SendMessage(WM_HSCROLL, TB_THUMBPOSITION, reinterpret_cast<LPARAM>(w->GetDlgItem(1045)));
        keyAfterSameSlider = Label(w, 1086)->pixmap().cacheKey();
        Click(w->GetDlgItem(IDOK));
    });
    CBrightnessDlg dlg(nullptr, picture.get());
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(30, slider);
    // The target keeps the picture's grey of 100, and only the preview takes the change: 100 + 30
    // = 130.
    EXPECT_EQ(qRgb(100, 100, 100), target);
    EXPECT_EQ(qRgb(130, 130, 130), preview);
    EXPECT_EQ(QSize(staticRect.Width(), staticRect.Height()), shownSize);
    EXPECT_EQ(shownKey, keyAfterSameSlider);
    // Every colour byte up by 30 once.
    const std::size_t row = bmpfixture::RowBytes(40, 24);
    // m_dib has no file header, so its pixels start at 40 and not at 54. Each row has 40 * 3 = 120
    // colour bytes. The value must be 130: 160 would mean that the 30 was added twice, once for
    // the preview and once on OK.
    for (std::size_t y = 0; y < 28; ++y)
        for (std::size_t x = 0; x < 120; ++x) ASSERT_EQ(130, picture->m_dib[40 + y * row + x]) << y << "," << x;
}

// 300 is typed, the edit is left for the slider and the dialog is cancelled. All of this together
// may give one message only, and the picture's bytes must be the same as before.
TEST_F(ImageDialogs, BrightnessEditTellsAValueOutOfRange) {
    DriverScope scope(&driver);
    ScopedWorkBuffer buffer;
    auto picture = MakePicture(100);
    const std::vector<BYTE> first = picture->m_dib;
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1076), "300");
        w->GetDlgItem(1045)->SetFocus();
        Click(w->GetDlgItem(IDCANCEL));
    });
    CBrightnessDlg dlg(nullptr, picture.get());
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1u, driver.boxes.size());
    EXPECT_EQ(first, picture->m_dib);
}

// ---------------------------------------------------------------- picture sheet

namespace {

// Reads the number at the start of a control's text. A text without one gives 0.
double Value(CWnd* page, int id) { return std::atof(page->GetDlgItem(id)->GetWindowText().c_str()); }

// Runs the picture's sheet with the script on its page.
int RunSheet(DialogDriver& driver, CImageSheet& sheet, const std::function<void(CWnd* sheet, CWnd* page)>& script) {
    // The page is asked for when the script runs, because the sheet has an active page only once
    // it is open. Holding the script by reference is enough, since DoModal returns before this
    // function does.
    driver.scripts.push_back([&](CWnd* w) { script(w, static_cast<CPropertySheet*>(w)->GetActivePage()); });
    return static_cast<int>(sheet.DoModal());
}

}  // namespace

TEST_F(ImageDialogs, SheetWidthWithKeepRatioFollowsInPercentAndHeight) {
    DriverScope scope(&driver);
    auto picture = MakePicture(100);
    // The bounds are in hundredths of a millimetre, so 40 x 28 mm is 4000 x 2800. The assertions
    // fix the start from which the percentages below are worked out.
    ASSERT_EQ(4000, picture->m_header.bounds.right - picture->m_header.bounds.left);
    ASSERT_EQ(2800, picture->m_header.bounds.bottom - picture->m_header.bounds.top);
    const double cx = picture->m_header.centreX, cy = picture->m_header.centreY;
    CImageSheet sheet(nullptr, picture.get(), 1);
    std::string caption;
    double widthPercent = 0, heightPercent = 0, height = 0;
    ASSERT_EQ(IDOK, RunSheet(driver, sheet, [&](CWnd* w, CWnd* page) {
                  caption = w->GetWindowText().c_str();
                  // This box keeps the ratio and must be on before the width is typed. 80 mm is
                  // 200 percent of 40, so the height follows to 200 percent, which is 56 mm.
                  Click(page->GetDlgItem(1257));
                  TypeInto(page->GetDlgItem(1103), "80");
                  widthPercent = Value(page, 1104);
                  heightPercent = Value(page, 1106);
                  height = Value(page, 1105);
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ("图象", caption);
    EXPECT_DOUBLE_EQ(200.0, widthPercent);
    EXPECT_DOUBLE_EQ(200.0, heightPercent);
    EXPECT_DOUBLE_EQ(56.0, height);
    const RECT& b = picture->m_header.bounds;
    // The bounds are whole numbers, so rounding may shift them by one. The centre is held as a
    // double and must stay where it was, since the picture grows about it.
    EXPECT_NEAR(8000, b.right - b.left, 1);
    EXPECT_NEAR(5600, b.bottom - b.top, 1);
    EXPECT_NEAR(cx, picture->m_header.centreX, 1e-6);
    EXPECT_NEAR(cy, picture->m_header.centreY, 1e-6);
}

// Moves the picture with one Apply, mirrors it with a second and then presses OK. Each Apply must
// use up its change, so that OK finds nothing left to do.
TEST_F(ImageDialogs, SheetApplyActsAtOnceAndOkAddsNothingMore) {
    DriverScope scope(&driver);
    auto picture = MakePicture(100);
    const RECT first = picture->m_header.bounds;
    CImageSheet sheet(nullptr, picture.get(), 1);
    RECT applied{}, mirrored{};
    int mirrorBox = -1;
    AffineMatrix mirror{};
    ASSERT_EQ(IDOK, RunSheet(driver, sheet, [&](CWnd* w, CWnd* page) {
                  // The centre goes to 100 mm across, which is 10000 in the bounds. The width must
                  // not change with it.
                  TypeInto(page->GetDlgItem(1107), "100");
                  Click(w->GetDlgItem(ID_APPLY_NOW));
                  applied = picture->m_header.bounds;
                  // The matrix is copied because the second Apply changes the one in the picture.
                  // The copy is what the mirrored matrix is compared with.
                  MatrixCopy(mirror, picture->m_transform);
                  Click(page->GetDlgItem(1000));
                  Click(w->GetDlgItem(ID_APPLY_NOW));
                  // The box must be off again after Apply. If it stayed on, OK would mirror the
                  // picture a second time and turn it back.
                  mirrorBox = static_cast<CDialog*>(page)->IsDlgButtonChecked(1000);
                  mirrored = picture->m_header.bounds;
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ(10000, (applied.left + applied.right) / 2);
    EXPECT_EQ(first.right - first.left, applied.right - applied.left);
    // Mirrored about its centre: the frame stays, the picture's x axis turns.
    EXPECT_EQ(applied.left, mirrored.left);
    EXPECT_EQ(applied.right, mirrored.right);
    EXPECT_NEAR(-mirror.m[0][0], picture->m_transform.m[0][0], 1e-9);
    EXPECT_EQ(0, mirrorBox);
    EXPECT_EQ(mirrored.left, picture->m_header.bounds.left);
    EXPECT_EQ(mirrored.top, picture->m_header.bounds.top);
    EXPECT_EQ(mirrored.right, picture->m_header.bounds.right);
    EXPECT_EQ(mirrored.bottom, picture->m_header.bounds.bottom);
    AffineMatrix identity;
    MatrixIdentity(identity);
    // With both changes applied, the page's result must be the identity, the transform that
    // changes nothing.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(identity.m[r][c], sheet.m_page.m_result.m[r][c], 1e-9);
}

// Here the sheet only works out a transform for its caller. The change comes back in the matrix,
// and the picture's own bounds must stay as they were.
TEST_F(ImageDialogs, ContainerRowGivesApplyAndOkAsOneTransformAndKeepsThePicture) {
    DriverScope scope(&driver);
    auto picture = MakePicture(100);
    const RECT first = picture->m_header.bounds;
    AffineMatrix change;
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
        TypeInto(page->GetDlgItem(1104), "200");
        Click(w->GetDlgItem(ID_APPLY_NOW));
        // This centre is typed after Apply and then cancelled, so it must not be part of the
        // result.
        TypeInto(page->GetDlgItem(1107), "0");
        Click(w->GetDlgItem(IDCANCEL));
    });
    // The answer is IDOK although the sheet was closed with Cancel, because Apply had already
    // produced a change for the caller.
    ASSERT_EQ(IDOK, EditContainerPropertiesSheet(picture.get(), nullptr, &change));
    EXPECT_EQ(first.left, picture->m_header.bounds.left);
    EXPECT_EQ(first.right, picture->m_header.bounds.right);
    // Twice as wide about the first centre (20 mm, 14 mm).
    DPoint left{0.0, 1400.0};
    // The left edge lies 2000 to the left of the centre at 2000. Twice as wide makes that 4000, so
    // the edge lands at -2000. The height is not scaled, so 1400 stays.
    TransformPointD(left, change);
    EXPECT_NEAR(-2000.0, left.x, 1e-6);
    EXPECT_NEAR(1400.0, left.y, 1e-6);

    // OK with nothing edited gives IDCANCEL, which tells the caller that there is no transform to
    // use.
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    EXPECT_EQ(IDCANCEL, EditContainerPropertiesSheet(picture.get(), nullptr, &change));
}

TEST_F(ImageDialogs, SheetScalesAZeroWidthFrameByOneAndRefusesAWideTurn) {
    DriverScope scope(&driver);
    auto picture = MakePicture(100);
    // A frame without width offers nothing to work a ratio out from. The scale across must then be
    // 1, while the height can still be doubled.
    picture->m_header.bounds.right = picture->m_header.bounds.left;
    CImageSheet sheet(nullptr, picture.get(), 1);
    // With this off, the change is still in m_result after OK, and the checks at the end read it
    // there.
    sheet.m_page.m_bApplyOnOK = 0;
    bool stillOpen = false;
    ASSERT_EQ(IDOK, RunSheet(driver, sheet, [&](CWnd* w, CWnd* page) {
                  // OK must refuse this turn with one message and leave the sheet open. The script
                  // can therefore correct the turn to 0, set the height to 200 percent and press
                  // OK again.
                  TypeInto(page->GetDlgItem(1109), "3600001");
                  Click(w->GetDlgItem(IDOK));
                  stillOpen = w->IsWindowVisible() != FALSE;
                  TypeInto(page->GetDlgItem(1109), "0");
                  TypeInto(page->GetDlgItem(1106), "200");
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(1u, driver.boxes.size());
    EXPECT_NEAR(1.0, sheet.m_page.m_result.m[0][0], 1e-9);
    EXPECT_NEAR(2.0, sheet.m_page.m_result.m[1][1], 1e-9);
}

// ---------------------------------------------------------------- look

TEST_F(ImageDialogs, LooksAsItsTemplateSays) {
    DriverScope scope(&driver);
    ScopedWorkBuffer buffer;
    auto picture = MakePicture(100);
    // One check serves the three dialogs. An ASSERT that fails in it leaves only the lambda, so
    // the calling script still goes on to close its dialog.
    const auto check = [&](CDialog& dlg, UINT id, bool previews) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
        const std::string name = "dialog_" + std::to_string(id);
        CheckDialogLook(dlg, t.cx, t.cy, name.c_str());
        // The brightness edit gives the right of its place to the arrows
        // that sit on it.
        if (id != CBrightnessDlg::IDD) CheckControlsAtTemplateRects(dlg, t);
        if (previews) {
            for (int control : {1085, 1086}) EXPECT_FALSE(Label(&dlg, control)->pixmap().isNull()) << control;
        }
    };
    // Each script is queued just before its own dialog opens, so every dialog meets the script
    // meant for it.
    driver.scripts.push_back([&](CWnd* w) {
        check(*static_cast<CDialog*>(w), 229, true);
        Click(w->GetDlgItem(IDCANCEL));
    });
    CBrightnessDlg brightness(nullptr, picture.get());
    brightness.DoModal();
    driver.scripts.push_back([&](CWnd* w) {
        // For the sheet it is the page that is measured against the template, not the window
        // around it.
        check(*static_cast<CDialog*>(static_cast<CPropertySheet*>(w)->GetActivePage()), 276, false);
        Click(w->GetDlgItem(IDCANCEL));
    });
    CImageSheet sheet(nullptr, picture.get(), 1);
    sheet.DoModal();
    driver.scripts.push_back([&](CWnd* w) {
        check(*static_cast<CDialog*>(w), 137, false);
        w->SendMessage(WM_CLOSE);
    });
    // No scanner: SANE reads an empty list of backends of the test's own.
    std::filesystem::create_directories(dir / "sane");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the dialog opens.
    std::ofstream(dir / "sane" / "dll.conf") << "";
    // SANE looks for its configuration in the folder this variable names, so it must be set before
    // the dialog opens. It is removed afterwards so that later tests do not inherit it.
    setenv("SANE_CONFIG_DIR", (dir / "sane").c_str(), 1);
    CScanDlg scan(nullptr);
    scan.DoModal();
    unsetenv("SANE_CONFIG_DIR");
}

}  // namespace test_file_ui_imagedialogs_test
