// File names up to the system's 255-byte limit save like any other: the
// design, a machine file, a picture and the profile, each written beside
// its target under a temporary name that fits the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/drawingdoc.h"
#include "image/rasterimage.h"
#include "machine/exportdesign.h"
#include "platform/base/profile.h"
#include "tests/document/outputtestsupport.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"

namespace test_file_document_longnames_test {

using namespace outputtest;

namespace {

class LongNames : public OutputFixture {};

// A name of n bytes ending in the extension; thai fills it with three-byte
// characters as far as they go.
std::string NameOf(size_t n, const std::string& extension, bool thai) {
    std::string name;
    const std::string unit = thai ? "ล" : "n";
    while (name.size() + unit.size() + extension.size() <= n) name += unit;
    while (name.size() + extension.size() < n) name += "x";
    return name + extension;
}

}  // namespace

TEST_F(LongNames, NamesOfTheLongestLengthSaveAsEveryKindOfFile) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CDrawingView view;
    m_doc.AddView(&view);
    AddTape(m_doc, 0, {{0, 0}, {1000, 0}, {1000, 1000}});
    CRasterImage picture;
    ASSERT_NE(picture.Allocate(8, 8, 24, 0), nullptr);

    for (size_t length : {248u, 255u}) {
        for (bool thai : {false, true}) {
            SCOPED_TRACE(std::to_string(length) + (thai ? " Thai" : ""));
            const std::string design = Path(NameOf(length, ".HVD", thai).c_str());
            const std::string dst = Path(NameOf(length, ".DST", thai).c_str());
            const std::string jpeg = Path(NameOf(length, ".jpg", thai).c_str());
            const std::string profile = Path(NameOf(length, ".ini", thai).c_str());
            ASSERT_EQ(std::filesystem::path(design).filename().string().size(), length);
            EXPECT_TRUE(m_doc.OnSaveDocument(design.c_str()));
            EXPECT_EQ(ExportDesign(&m_doc, dst.c_str(), 2200), 1);
            EXPECT_TRUE(picture.SaveToFile(jpeg.c_str(), kRasterJpeg)) << picture.GetLastError();
            EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", profile.c_str()));
            for (const std::string& file : {design, dst, jpeg, profile})
                EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
        }
    }
    EXPECT_TRUE(driver.boxes.empty()) << driver.boxes.front();
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir)) {
        ++files;
        EXPECT_EQ(e.path().filename().string().find(".stitchora-"), std::string::npos) << "a temporary was left";
    }
    EXPECT_EQ(files, 16u);
    m_doc.RemoveView(&view);
}

}  // namespace test_file_document_longnames_test
