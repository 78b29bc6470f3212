// The art-text shape page, shown in a sheet and answered by the driver.
#include <gtest/gtest.h>

#include <functional>

#include "lettering/text.h"
#include "platform/win/winres.h"
#include "tests/support/dialog_driver.h"
#include "ui/sheets/artshapepage.h"

namespace test_file_ui_artshapepage_test {

using namespace testsupport;

namespace {

// Each test builds a page on a text, passes Run a script that reads or clicks the page while the
// sheet is open, then checks the text after the sheet has closed.
class ArtShapePage : public TemplateTest {
protected:
    // Runs the page in a sheet of its own; the script sees the page.
    int Run(CArtTextShapePage& page, const std::function<void(CArtTextShapePage&)>& script, UINT button = IDOK) {
        CPropertySheet sheet("");
        sheet.AddPage(&page);
        // Queued before DoModal, which does not return until the sheet closes. The captured
        // references stay valid because Run returns only after that.
        driver.scripts.push_back([&](CWnd* w) {
            script(page);
            // The closing click comes after the script, so the script still finds the page's
            // buttons in place.
            Click(w->GetDlgItem(static_cast<int>(button)));
        });
        return static_cast<int>(sheet.DoModal());
    }
    // The shape whose button is pushed; -1 for none, -2 for more than one.
    static int PushedShape(CArtTextShapePage& page) {
        int found = -1;
        for (int shape = 0; shape < CArtTextShapePage::kShapeCount; ++shape) {
            auto* b = static_cast<CButton*>(page.GetDlgItem(CArtTextShapePage::ButtonIdOfShape(shape)));
            // The second pushed button turns the result into -2, and it stays -2 for further ones
            // because only -1 can become a shape.
            if (b && (b->GetState() & BST_PUSHED)) found = found == -1 ? shape : -2;
        }
        return found;
    }
    DialogDriver driver;
    // Declared after driver, whose address it takes, so it is destroyed first.
    DriverScope scope{&driver};
};

TEST_F(ArtShapePage, OpensWithTheTextsShapePushed) {
    // A plain text opens on shape 0 even when 31 is stored, and 45 lies past the last shape, so
    // nothing is pushed. Ids do not simply count up with the shape: 0 has 1077, but 31 has 1100.
    struct Row {
        int artText;
        int shape;
        int pushed;
        UINT pushedId;
    } rows[] = {{1, 31, 31, 1100}, {1, 0, 0, 1077}, {1, 39, 39, 1108}, {0, 31, 0, 1077}, {1, 45, -1, 0}};
    for (const Row& r : rows) {
        CText text;
        text.m_bArtText = r.artText;
        text.m_nArtShape = r.shape;
        CArtTextShapePage page(&text);
        // PushedShape never gives -3, so a script that did not run fails the comparison.
        int pushed = -3;
        Run(page, [&](CArtTextShapePage& p) { pushed = PushedShape(p); }, IDCANCEL);
        EXPECT_EQ(r.pushed, pushed) << "art " << r.artText << " shape " << r.shape;
        if (r.pushedId) {
            EXPECT_EQ(r.pushedId, CArtTextShapePage::ButtonIdOfShape(r.pushed));
        }
    }
}

TEST_F(ArtShapePage, FortyButtonsInFiveRowsOfEightShowTheirShapesPictures) {
    CArtTextShapePage page(nullptr);
    Run(page, [&](CArtTextShapePage& p) {
        CRect origin;
        p.GetWindowRect(&origin);
        for (int shape = 0; shape < CArtTextShapePage::kShapeCount; ++shape) {
            auto* b = static_cast<CButton*>(p.GetDlgItem(CArtTextShapePage::ButtonIdOfShape(shape)));
            // A failed ASSERT leaves only the script; Run still clicks its button and the sheet
            // closes.
            ASSERT_NE(b, nullptr) << shape;
            // Shape 13 is column 5 of row 1: x = 127, y = 31 in dialog units.
            const int x = 7 + 24 * (shape % 8), y = 7 + 24 * (shape / 8);
            CRect r;
            b->GetWindowRect(&r);
            r.OffsetRect(-origin.left, -origin.top);
            EXPECT_EQ(stitchora::win::DialogUnitsToPixels(CRect(x, y, x + 24, y + 24), CSize(6, 13)), r) << shape;
            // The ids skip 265: shape 36 has 264 and shape 37 has 266.
            const UINT bitmapId = shape <= 36 ? 228 + shape : 229 + shape;
            CBitmap expected;
            ASSERT_TRUE(LoadBitmapResource(expected, bitmapId)) << bitmapId;
            ASSERT_NE(b->GetBitmap(), nullptr) << shape;
            EXPECT_EQ(CSize(24, 24), b->GetBitmap()->GetBitmapDimension()) << shape;
            EXPECT_TRUE(*b->GetBitmap()->Image() == *expected.Image()) << shape;
        }
        EXPECT_FALSE(p.GetDlgItem(CArtTextShapePage::kFocusButton)->GetStyle() & WS_VISIBLE);
    });
    // Each shape has a picture of its own.
    CBitmap a, b;
    // The pictures of shapes 36 and 37, on either side of the skipped id.
    ASSERT_TRUE(LoadBitmapResource(a, 264));
    ASSERT_TRUE(LoadBitmapResource(b, 266));
    EXPECT_FALSE(*a.Image() == *b.Image());
}

TEST_F(ArtShapePage, PressingAButtonMovesThePushAndOkWritesOnlyAnArtText) {
    struct Row {
        int artText;
        int clicks;  // the same button pressed this often
        // A second press keeps shape 5 pushed instead of releasing it. On a plain text the push
        // moves too, but OK leaves the default shape stored.
        int expectedShape;
    } rows[] = {{1, 2, 5}, {0, 1, CText::kDefaultArtShape}};
    for (const Row& r : rows) {
        CText text;
        text.m_bArtText = r.artText;
        int pushed = -3;
        {
            CArtTextShapePage page(&text);
            Run(page, [&](CArtTextShapePage& p) {
                for (int i = 0; i < r.clicks; ++i) Click(p.GetDlgItem(CArtTextShapePage::ButtonIdOfShape(5)));
                pushed = PushedShape(p);
            });
        }
        EXPECT_EQ(5, pushed) << r.artText;
        EXPECT_EQ(r.expectedShape, text.m_nArtShape) << r.artText;
        EXPECT_EQ(r.artText, text.m_bArtText);
    }
    // Cancel writes nothing.
    CText text;
    text.m_bArtText = 1;
    text.m_nArtShape = 3;
    CArtTextShapePage page(&text);
    Run(page, [&](CArtTextShapePage& p) { Click(p.GetDlgItem(CArtTextShapePage::ButtonIdOfShape(9))); }, IDCANCEL);
    EXPECT_EQ(3, text.m_nArtShape);
}

}  // namespace

}  // namespace test_file_ui_artshapepage_test
