// Reading and writing background pictures by extension: which reader serves
// a file and with which resolution, pictures saved as drawn, types without
// a writer, and a stored bitmap saved through every writer and read back.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "image/dibmp.h"
#include "image/image.h"
#include "image/picturereaders.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dib.h"
#include "tests/image/bmpfixture.h"
#include "tests/image/picturefiles.h"

namespace test_file_image_picturedispatch_test {

using namespace picturefiles;
constexpr double kPi = 3.14159265358979323846;

BITMAPINFOHEADER HeaderOf(const CImage& picture) {
    BITMAPINFOHEADER h{};
    picture.GetDibHeader(h);
    return h;
}

// A packed 24-bit bitmap of the size at 100 dots per inch.
std::vector<BYTE> Packed(int width, int height, int bits = 24, int palette = 0) {
    std::vector<BYTE> dib = bmpfixture::Make({width, height, bits, palette, 40, 3937});
    dib.erase(dib.begin(), dib.begin() + 14);
    return dib;
}

class PictureDispatchTest : public ScratchFolder {};

TEST_F(PictureDispatchTest, ExtensionChoosesTheReaderAndItsResolution) {
    // Density 300 × 150 dots per centimetre: the raster class (.JPG) and the
    // system loader (.JPEG) read the same resolution.
    JpegSpec spec;
    spec.densityUnit = 2;
    spec.densityX = 300;
    spec.densityY = 150;
    WriteJpeg(Path("x.JPG"), spec);
    fs::copy_file(Path("x.JPG"), Path("x.JPEG"));
    CImage jpg, jpeg, png;
    ASSERT_EQ(jpg.LoadPictureFile(Path("x.JPG").c_str()), 1);
    EXPECT_EQ(HeaderOf(jpg).biXPelsPerMeter, std::lround(762 * 39.370079));
    EXPECT_EQ(HeaderOf(jpg).biYPelsPerMeter, std::lround(381 * 39.370079));
    ASSERT_EQ(jpeg.LoadPictureFile(Path("x.JPEG").c_str()), 1);
    EXPECT_NEAR(HeaderOf(jpeg).biXPelsPerMeter, HeaderOf(jpg).biXPelsPerMeter, 20);
    EXPECT_NEAR(HeaderOf(jpeg).biYPelsPerMeter, HeaderOf(jpg).biYPelsPerMeter, 20);
    EXPECT_EQ(HeaderOf(jpeg).biWidth, 8);

    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(2953);
    ASSERT_TRUE(image.save(QString::fromStdString(Path("x.png")), "PNG"));
    ASSERT_EQ(png.LoadPictureFile(Path("x.png").c_str()), 1);
    const BITMAPINFOHEADER h = HeaderOf(png);
    EXPECT_EQ(h.biWidth, 7);
    EXPECT_EQ(h.biHeight, 5);
    EXPECT_NEAR(h.biXPelsPerMeter, 5906, 1);
    EXPECT_NEAR(h.biYPelsPerMeter, 2953, 1);
}

// A picture whose file gives no resolution (a JFIF density that is only an
// aspect ratio, none at all, or one too low to be a resolution) is placed at
// the screen's resolution, as a bitmap without one is; a real density is
// kept, whichever reader serves the file.
TEST_F(PictureDispatchTest, APictureWithoutARealResolutionTakesTheScreens) {
    const double keptScale = g_dScreenMMPerPixel;
    g_dScreenMMPerPixel = 0.25;  // 4000 pixels per metre
    struct Row {
        const char* name;
        int unit, x, y;
        double mmWide;  // 480 pixels across
    } rows[] = {
        {"aspect.jpg", 0, 1, 1, 120.0},      {"aspect.jpeg", 0, 1, 1, 120.0}, {"aspect2.jpg", 0, 2, 1, 120.0},
        {"one.jpg", 1, 1, 1, 120.0},         {"two.jpg", 1, 2, 2, 120.0},    {"zero.jpg", 1, 0, 0, 120.0},
        {"screen96.jpg", 1, 96, 96, 127.0}, {"cm.jpg", 2, 40, 40, 480 / 102.0 * 25.4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        JpegSpec spec;
        spec.width = 480;
        spec.height = 360;
        spec.densityUnit = r.unit;
        spec.densityX = r.x;
        spec.densityY = r.y;
        WriteJpeg(Path(r.name), spec);
        CImage picture;
        ASSERT_EQ(picture.LoadPictureFile(Path(r.name).c_str()), 1);
        const RECT frame = picture.m_header.bounds;
        EXPECT_NEAR((frame.right - frame.left) * g_dDesignUnitMM, r.mmWide, 0.1);
        EXPECT_NEAR((frame.bottom - frame.top) * g_dDesignUnitMM, r.mmWide * 360 / 480, 0.1);
    }
    // A PNG at the toolkit's own default resolution keeps it; without its
    // resolution chunk it has none.
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(image.save(QString::fromStdString(Path("stated.png")), "PNG"));
    Bytes png = ReadAll(Path("stated.png"));
    const auto phys = std::search(png.begin(), png.end(), std::begin("pHYs"), std::end("pHYs") - 1);
    ASSERT_NE(phys, png.end());
    const double statedMm = 480 * 1000.0 / image.dotsPerMeterX();
    png.erase(phys - 4, phys + 4 + 9 + 4);
    WriteAll(Path("none.png"), png);
    for (const auto& [name, mm] : {std::pair{"stated.png", statedMm}, std::pair{"none.png", 120.0}}) {
        SCOPED_TRACE(name);
        CImage picture;
        ASSERT_EQ(picture.LoadPictureFile(Path(name).c_str()), 1);
        const RECT frame = picture.m_header.bounds;
        EXPECT_NEAR((frame.right - frame.left) * g_dDesignUnitMM, mm, 0.2);
    }
    g_dScreenMMPerPixel = keptScale;
}

TEST_F(PictureDispatchTest, PicturesAreSavedAsDrawnAndTypesWithoutWriterWriteNothing) {
    const std::vector<BYTE> dib = Packed(6, 4);
    CImage picture;
    ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    RotateObject(&picture, kPi / 2);
    for (const char* name : {"r.bmp", "r.tga", "r.pcx"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(picture.SavePictureFile(Path(name).c_str()), 1);
        CImage back;
        ASSERT_EQ(back.LoadPictureFile(Path(name).c_str()), 1);
        EXPECT_EQ(HeaderOf(back).biWidth, 4);
        EXPECT_EQ(HeaderOf(back).biHeight, 6);
    }
    EXPECT_EQ(picture.SavePictureFile(Path("x.ico").c_str()), 0);
    EXPECT_FALSE(fs::exists(Path("x.ico")));
    EXPECT_FALSE(CImage::CanSaveType(GetFileTypeFromPath("x.ico")));
}

TEST_F(PictureDispatchTest, AnUnturnedPictureIsHandedOverUnchanged) {
    const std::vector<BYTE> dib = Packed(5, 3, 8, 256);
    CImage picture;
    ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    picture.Offset(300, -200);
    for (const char* name : {"u.gif", "u.tif", "u.tga", "u.pcx"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(picture.SavePictureFile(Path(name).c_str()), 1);
        CImage back;
        ASSERT_EQ(back.LoadPictureFile(Path(name).c_str()), 1);
        ASSERT_EQ(back.m_dib.size(), picture.m_dib.size());
        EXPECT_TRUE(std::equal(back.m_dib.begin() + 40, back.m_dib.end(), picture.m_dib.begin() + 40));
    }
}

TEST_F(PictureDispatchTest, StoredBitmapsAreSavedByTheirExtension) {
    CDibmp stored;
    ASSERT_TRUE(stored.CopyFrom(Packed(5, 3)));
    for (const char* name : {"s.jpg", "s.tif", "s.tga", "s.pcx", "s.bmp", "s.gif"}) {
        SCOPED_TRACE(name);
        const bool gif = std::string(name) == "s.gif";
        EXPECT_EQ(stored.SaveToFile(Path(name).c_str()), gif ? 0 : 1) << "GIF takes 8 bits or fewer";
        if (gif) continue;
        if (std::string(name) == "s.tif") {
            // JPEG-coded: read back by the library (the picture reader takes
            // only uncompressed and PackBits data).
            TIFF* tif = OpenTiff(Path(name));
            ASSERT_NE(tif, nullptr);
            uint32_t width = 0;
            TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
            EXPECT_EQ(width, 5u);
            TIFFClose(tif);
            continue;
        }
        CImage back;
        ASSERT_EQ(back.LoadPictureFile(Path(name).c_str()), 1);
        EXPECT_EQ(HeaderOf(back).biWidth, 5);
    }
    const Bytes jpeg = ReadAll(Path("s.jpg"));
    EXPECT_EQ(Bytes(jpeg.begin(), jpeg.begin() + 2), (Bytes{0xFF, 0xD8}));
}

}  // namespace test_file_image_picturedispatch_test
