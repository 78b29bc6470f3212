// The background picture's panel of the property bar on the bar's test
// host: its items, steps and limits, its title, its refresh and its look.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "foundation/units.h"
#include "image/image.h"
#include "platform/win/docview.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/uicheck.h"
#include "ui/bars/imagebarpanel.h"

namespace test_file_ui_imagebarpanel_test {

namespace {

// Each test gets a visible frame and a 40 x 28 mm picture, then builds its own bar and panel as
// locals. Those locals end with the test body, so the panel and the bar are gone before TearDown
// destroys the frame they were built on.
class ImageBarPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        // 40 x 28 pixels of a millimetre each: 40 x 28 mm from the origin.
        bmpfixture::Spec spec{40, 28, 24, 0};
        spec.pelsPerMetre = 1000;
        const std::vector<std::uint8_t> file = bmpfixture::Make(spec);
        // SetFromDib takes the picture from its info header on, so the 14 bytes of the BMP file
        // header are left out of both the pointer and the size.
        ASSERT_EQ(1, picture.SetFromDib(file.data() + 14, file.size() - 14));
        picture.SetPhysicalSize(-1, -1);
        g_nDisplayUnit = kUnitMM;
    }
    void TearDown() override {
        frame->DestroyWindow();
        // No event loop runs between the tests, so whatever Qt was told to delete later is deleted
        // here and does not live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads an item as a number. An item that is missing gives -12345, which no test expects, so
    // the comparison fails and no null pointer is followed.
    double Value(CPropertyBar& bar, UINT id) {
        auto* edit = static_cast<CEditEx*>(bar.GetDlgItem(static_cast<int>(id)));
        return edit ? edit->GetValue() : -12345.0;
    }
    CFrameWnd* frame = nullptr;
    CImage picture;
};

}  // namespace

TEST_F(ImageBarPanelTest, ShowsThePictureWithItsStepsAndButtons) {
    CPropertyBar bar(frame);
    CImageBarPanel panel(&bar);
    ASSERT_EQ(1, panel.Create(nullptr, &picture, nullptr, 1));
    // A maximum or divisor of -1 means that the row does not check it, as for the width and the
    // height.
    struct Row {
        UINT id;
        double value, minimum, maximum, divisor;
    };
    // The centre is half the size from the origin: 40 / 2 = 20 and 28 / 2 = 14. A picture just
    // shown stands at 100 percent and no turn.
    const Row rows[] = {
        {CImageBarPanel::kCentreX, 20.0, -1000000, 1000000, 10.0},
        {CImageBarPanel::kCentreY, 14.0, -1000000, 1000000, 10.0},
        {CImageBarPanel::kWidth, 40.0, 0, -1, -1},
        {CImageBarPanel::kHeight, 28.0, 0, -1, -1},
        {CImageBarPanel::kScaleX, 100.0, 0, 99999, 0.2},
        {CImageBarPanel::kScaleY, 100.0, 0, 99999, 0.2},
        {CImageBarPanel::kRotate, 0.0, -359, 359, 0.2},
    };
    for (const Row& r : rows) {
        auto* edit = static_cast<CEditEx*>(bar.GetDlgItem(static_cast<int>(r.id)));
        ASSERT_NE(edit, nullptr) << r.id;
        EXPECT_DOUBLE_EQ(r.value, edit->GetValue()) << r.id;
        EXPECT_DOUBLE_EQ(r.minimum, edit->m_dMinimum) << r.id;
        if (r.maximum >= 0) { EXPECT_DOUBLE_EQ(r.maximum, edit->m_dMaximum) << r.id; }
        if (r.divisor >= 0) { EXPECT_DOUBLE_EQ(r.divisor, edit->m_dSpinDivisor) << r.id; }
    }
    for (UINT id : {CImageBarPanel::kMirrorH, CImageBarPanel::kMirrorV})
        EXPECT_NE(bar.GetDlgItem(static_cast<int>(id)), nullptr) << id;
    // The count is asserted first, because the next lines read items by their position.
    ASSERT_EQ(CImageBarPanel::kItemCount, bar.GetCount());
    EXPECT_EQ(CImageBarPanel::kBrightness, bar.GetItemID(15));
    EXPECT_EQ(CImageBarPanel::kRestore, bar.GetItemID(16));
    EXPECT_EQ(CImageBarPanel::kLock, bar.GetItemID(17));
    EXPECT_EQ(CString("属性条: 图象"), bar.GetTitle());
    EXPECT_TRUE(CPropertyBar::HasKindPanel(CImage::kTypeCode));
    testsupport::CheckControlsApartAndWhole(bar.Widget(), "image_bar_panel");
}

TEST_F(ImageBarPanelTest, UpdateRewritesCentreAndSizeAndKeepsPercentAndTurn) {
    CPropertyBar bar(frame);
    CImageBarPanel panel(&bar);
    ASSERT_EQ(1, panel.Create(nullptr, &picture, nullptr, 1));
    // 150 and 30 differ from the 100 and 0 that Create shows, so an Update that rewrote the
    // percent or the turn would be noticed.
    panel.m_common.m_editScaleX.SetValue(150);
    panel.m_common.m_editRotate.SetValue(30);
    AffineMatrix move;
    // The matrix works in hundredths of a millimetre: 1000 and 500 move the centre by 10 and 5 mm,
    // from (20, 14) to (30, 19). A plain move leaves the width at 40.
    MatrixTranslateD(move, 1000, 500);
    picture.Transform(move);
    panel.Update(nullptr, &picture, nullptr, 1);
    EXPECT_DOUBLE_EQ(30.0, Value(bar, CImageBarPanel::kCentreX));
    EXPECT_DOUBLE_EQ(19.0, Value(bar, CImageBarPanel::kCentreY));
    EXPECT_DOUBLE_EQ(40.0, Value(bar, CImageBarPanel::kWidth));
    EXPECT_DOUBLE_EQ(150.0, Value(bar, CImageBarPanel::kScaleX));
    EXPECT_DOUBLE_EQ(30.0, Value(bar, CImageBarPanel::kRotate));
}

TEST_F(ImageBarPanelTest, ThePropertyBarShowsThePanelForAPicture) {
    CPropertyBar bar(frame);
    ASSERT_EQ(1, bar.ShowObject(nullptr, &picture, nullptr, 1));
    int group = -1, kind = -1;
    // The cast gives null for a missing panel as well as for a panel of another type, so this one
    // check covers both.
    EXPECT_NE(nullptr, dynamic_cast<CImageBarPanel*>(bar.GetActivePanel(group, kind)));
    EXPECT_EQ(CImage::kTypeCode, kind);
}

}  // namespace test_file_ui_imagebarpanel_test
