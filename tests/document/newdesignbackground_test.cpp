// A new design takes the page background that the page setup saved as the
// default.
#include <gtest/gtest.h>

#include "document/bkimage.h"
#include "document/drawingdoc.h"
#include "tests/support/tempprofile.h"

namespace test_file_document_newdesignbackground_test {

using NewDesignBackground = TempProfileTest;

// Only the constructor of the document runs between the save and the checks, so every value
// checked has to come from the saved default.
TEST_F(NewDesignBackground, StartsFromTheSavedDefault) {
    BackgroundImageSettings saved;
    saved.iMode = BackgroundImageSettings::kModePicture;
    // No file of this name is created here. The path must therefore come back unchanged even
    // though there is no picture to load for it.
    saved.image.sFilePath = (dir / "missing.bmp").string().c_str();
    saved.image.tlpt = {-250, 300};
    saved.image.iSourceMode = 1;
    saved.image.iDisplayMode = BackgroundImageSettings::kDisplayTiled;
    saved.image.bScale = 1;
    SaveBkImageSettings(saved);

    CDrawingDoc doc;
    const BackgroundImageSettings& bk = doc.m_bkImage;
    EXPECT_EQ(bk.iMode, BackgroundImageSettings::kModePicture);
    EXPECT_EQ(std::string(bk.image.sFilePath.c_str()), std::string(saved.image.sFilePath.c_str()));
    EXPECT_EQ(bk.image.tlpt.x, -250);
    EXPECT_EQ(bk.image.tlpt.y, 300);
    EXPECT_EQ(bk.image.iSourceMode, 1);
    EXPECT_EQ(bk.image.iDisplayMode, BackgroundImageSettings::kDisplayTiled);
    EXPECT_EQ(bk.image.bScale, 1);
    // A picture file that cannot be read leaves no picture.
    EXPECT_EQ(bk.image.pImage, nullptr);
}

// Nothing is saved in this test, so it depends on a profile without a background default. One left
// behind by another test would give a different mode or path here.
TEST_F(NewDesignBackground, WithoutASavedDefaultThePageIsPlain) {
    CDrawingDoc doc;
    EXPECT_EQ(doc.m_bkImage.iMode, BackgroundImageSettings::kModeColour);
    EXPECT_TRUE(doc.m_bkImage.image.sFilePath.IsEmpty());
    EXPECT_EQ(doc.m_bkImage.image.pImage, nullptr);
}

}  // namespace test_file_document_newdesignbackground_test
