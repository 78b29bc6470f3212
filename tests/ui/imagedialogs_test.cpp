// The picture's dialogs driven as a person would: the brightness dialog
// with its preview, the picture sheet with its one page, and their look.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <memory>
#include <string>

#include "image/image.h"
#include "platform/win/commctrl.h"
#include "platform/win/propsheet.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "ui/brightnessdlg.h"

namespace test_file_ui_imagedialogs_test {

using namespace testsupport;

namespace {

class ImageDialogs : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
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
        const std::size_t row = bmpfixture::RowBytes(w, 24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 3; ++x) bytes[54 + static_cast<std::size_t>(y) * row + x] = std::uint8_t(value);
        const std::string path = (dir / "grey.bmp").string();
        bmpfixture::Write(path, bytes);
        auto picture = std::make_unique<CImage>();
        EXPECT_EQ(picture->LoadPictureFile(path.c_str()), 1);
        picture->SetPhysicalSize(-1, -1);
        return picture;
    }
    DialogDriver driver;
    std::filesystem::path dir;
};

QLabel* Label(CWnd* dlg, int id) { return qobject_cast<QLabel*>(dlg->GetDlgItem(id)->Widget()); }

// The colour in the middle of a picture static.
QRgb Middle(CWnd* dlg, int id) {
    const QImage shown = Label(dlg, id)->pixmap().toImage();
    return shown.isNull() ? 0 : shown.pixel(shown.width() / 2, shown.height() / 2);
}

}  // namespace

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
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1076), "30");
        slider = static_cast<CSliderCtrl*>(w->GetDlgItem(1045))->GetPos();
        target = Middle(w, 1085);
        preview = Middle(w, 1086);
        shownSize = Label(w, 1086)->pixmap().size();
        w->GetDlgItem(1086)->GetClientRect(&staticRect);
        shownKey = Label(w, 1086)->pixmap().cacheKey();
        // The slider put where the value already is: the preview stays.
        static_cast<CSliderCtrl*>(w->GetDlgItem(1045))->SetPos(30);
        w->SendMessage(WM_HSCROLL, TB_THUMBPOSITION, reinterpret_cast<LPARAM>(w->GetDlgItem(1045)));
        keyAfterSameSlider = Label(w, 1086)->pixmap().cacheKey();
        Click(w->GetDlgItem(IDOK));
    });
    CBrightnessDlg dlg(nullptr, picture.get());
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(30, slider);
    EXPECT_EQ(qRgb(100, 100, 100), target);
    EXPECT_EQ(qRgb(130, 130, 130), preview);
    EXPECT_EQ(QSize(staticRect.Width(), staticRect.Height()), shownSize);
    EXPECT_EQ(shownKey, keyAfterSameSlider);
    // Every colour byte up by 30 once.
    const std::size_t row = bmpfixture::RowBytes(40, 24);
    for (std::size_t y = 0; y < 28; ++y)
        for (std::size_t x = 0; x < 120; ++x) ASSERT_EQ(130, picture->m_dib[40 + y * row + x]) << y << "," << x;
}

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

}  // namespace test_file_ui_imagedialogs_test
