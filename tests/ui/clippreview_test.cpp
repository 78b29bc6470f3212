// The clipboards' millimetre text and an item's thumbnail.
#include <gtest/gtest.h>

#include <string>

#include "library/motif.h"
#include "objects/shapes/rectangle.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "ui/controls/clippreview.h"

namespace test_file_ui_clippreview_test {

// Checks the text made from a length in millimetres and the small picture drawn for a clipboard
// item. The first test runs a table through FormatMillimetres; the second renders a motif into a
// bitmap and counts the pixels that differ from the background.
TEST(ClipPreview, MillimetresShowTwoDecimalsCutNotRounded) {
    struct Row {
        double mm;
        const char* text;
    };
    // Further digits are dropped towards zero, so -0.995 gives -0.99. A value within a hair of the
    // next hundredth still counts as reaching it: 0.999999999 gives 1.00, where a plain cut would
    // give 0.99.
    const Row rows[] = {{12.3456, "12.34"}, {0.5, "0.50"},   {-0.25, "-0.25"}, {0.0995, "0.09"},
                        {-0.995, "-0.99"},  {0.999999999, "1.00"}, {0.05, "0.05"}, {3, "3.00"}};
    for (const Row& r : rows) EXPECT_EQ(std::string(FormatMillimetres(r.mm).c_str()), r.text) << r.mm;
}

TEST(ClipPreview, AThumbnailCentresTheItemInItsInnerArea) {
    CMotif motif(new CRectangle(0, 0, 1000, 500), 0);
    ASSERT_EQ(motif.m_dWidth, 1000.0);
    ASSERT_EQ(motif.m_dHeight, 500.0);
    const COLORREF background = RGB(64, 128, 128);
    CDC ref;
    ASSERT_TRUE(ref.CreateCompatibleDC(nullptr));
    CBitmap thumbnail;
    RenderClipThumbnail(&ref, thumbnail, &motif, background);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&ref));
    CSelectGuard<CBitmap> sel(&dc, &thumbnail);
    int drawn = 0, outside = 0;
    for (int y = 0; y < kClipThumbHeight; ++y)
        for (int x = 0; x < kClipThumbWidth; ++x) {
            if (dc.GetPixel(x, y) == background) continue;
            ++drawn;
            // The 1000 by 500 motif shrinks by 25 to 40 by 20, which spans columns 4 to 44 and
            // rows 8 to 28.
            if (x < 4 || x > 44 || y < 8 || y > 28) ++outside;
        }
    EXPECT_GT(drawn, 40) << "the outline is drawn";
    EXPECT_EQ(outside, 0) << "nothing beyond (4, 8) to (44, 28)";
    // The corners of the outline land on the area's corners.
    EXPECT_NE(dc.GetPixel(4, 8), background);
    EXPECT_NE(dc.GetPixel(44, 28), background);
}

}  // namespace test_file_ui_clippreview_test
