// A background picture inside a design file, opened and saved as a person
// does: the stored bytes of a turned picture, the compressed "ZipFile"
// block, the repairs made on reading, and designs whose picture is damaged
// failing with a message that names the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "tests/image/bmpfixture.h"
#include "tests/image/picturedesign.h"
#include "tests/support/archivebytes.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "tests/support/dialog_driver.h"

namespace test_file_image_picturefile_test {

using Bytes = std::vector<BYTE>;
namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;
constexpr int kPelsPerMetre = 1000;  // pixels of 1 mm: 100 design units

struct ViewedDoc {
    CDrawingDoc doc;
    CDrawingView view;
    ViewedDoc() { doc.AddView(&view); }
};

Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

using picturedesign::Find;

void PutInt32(Bytes& b, size_t at, std::uint32_t v) { bmpfixture::Put32(b, at, v); }

// A 3 × 2 24-bit packed bitmap with six different pixels.
Bytes SixPixels() { return picturedesign::Packed({3, 2, 24, 0, 40, kPelsPerMetre}); }

// The colour of pixel (x, y), y counted from the top, of SixPixels.
COLORREF SourceColour(int x, int y) {
    const int row = 1 - y;
    const size_t at = static_cast<size_t>(x) * 3;
    return RGB(bmpfixture::PixelByte(row, at + 2), bmpfixture::PixelByte(row, at + 1), bmpfixture::PixelByte(row, at));
}

CImage* FirstPicture(CDrawingDoc& doc) {
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetNext(lp));
        for (POSITION op = layer->m_objects.GetHeadPosition(); op;) {
            CObject* obj = layer->m_objects.GetNext(op);
            if (GetObjectType(obj) == CImage::kTypeCode) return static_cast<CImage*>(obj);
        }
    }
    return nullptr;
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stitchora_picturefile_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A design holding the six-pixel picture, turned by angle, saved; the
    // file's bytes.
    Bytes SaveDesign(const fs::path& path, double angle, Bytes* objectBytes = nullptr) {
        ViewedDoc a;
        auto* layer = new CLayer(CString("图片"));
        a.doc.m_layers.AddTail(layer);
        auto* picture = new CImage;
        const Bytes dib = SixPixels();
        EXPECT_EQ(picture->SetFromDib(dib.data(), dib.size()), 1);
        if (angle != 0) RotateObject(picture, angle);
        layer->AddObject(picture);
        if (objectBytes) *objectBytes = testsupport::StoreWith([&](CArchive& ar) { picture->Serialize(ar); });
        EXPECT_TRUE(a.doc.OnSaveDocument(path.c_str()));
        return ReadAll(path);
    }
    // Opening fails with one message naming the file, and the document
    // that was to receive it keeps what it had.
    void ExpectRefused(const Bytes& bad, const std::string& what) {
        const fs::path path = dir / "bad.hvd";
        WriteAll(path, bad);
        ViewedDoc target;
        const int layers = static_cast<int>(target.doc.m_layers.GetCount());
        driver.boxes.clear();
        EXPECT_FALSE(target.doc.OnOpenDocument(path.c_str())) << what;
        ASSERT_EQ(driver.boxes.size(), 1u) << what;
        EXPECT_NE(driver.boxes[0].find(path.string()), std::string::npos) << what << ": " << driver.boxes[0];
        EXPECT_EQ(static_cast<int>(target.doc.m_layers.GetCount()), layers) << what;
        EXPECT_EQ(FirstPicture(target.doc), nullptr) << what;
        EXPECT_EQ(ReadAll(path), bad) << what;
    }
    fs::path dir;
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope{&driver};
};

TEST_F(PictureFileTest, ATurnedPictureIsStoredUnturnedAndDrawsTheSameAfterOpening) {
    const fs::path path = dir / "turned.hvd";
    Bytes object;
    const Bytes file = SaveDesign(path, kPi / 2, &object);
    const size_t at = Find(file, object);
    ASSERT_NE(at, std::string::npos) << "the picture's stored form is in the file";

    // Version, header (type 100), style, origin, width 2 and height 3 of the
    // turned copy, rotated 1, the matrix, picture version 0, n, the DIB.
    const Bytes dib = SixPixels();
    EXPECT_EQ(Bytes(object.begin(), object.begin() + 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(object[4 + 4], 100) << "the header's type code follows its version";
    const size_t tail = object.size() - dib.size() - 8 - 72 - 12 - 8;
    const auto word = [&](size_t k) {
        std::int32_t v;
        std::memcpy(&v, object.data() + tail + 4 * k, 4);
        return v;
    };
    EXPECT_EQ(word(2), 2);
    EXPECT_EQ(word(3), 3);
    EXPECT_EQ(word(4), 1);
    const size_t blockAt = object.size() - dib.size() - 8;
    EXPECT_EQ(Bytes(object.begin() + static_cast<long>(blockAt), object.begin() + static_cast<long>(blockAt) + 4),
              (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(object[blockAt + 4], dib.size());
    EXPECT_EQ(Bytes(object.end() - static_cast<long>(dib.size()), object.end()), dib);

    ViewedDoc b;
    ASSERT_TRUE(b.doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(driver.boxes.empty());
    CImage* picture = FirstPicture(b.doc);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_dib, dib);
    EXPECT_EQ(picture->m_bRotated, 1);

    // 10 device pixels a picture pixel; the turned frame is 2 × 3 pixels.
    CRecordingDC dc(80, 80);
    DisplaySwitches switches;
    DrawContext ctx;
    ctx.pDC = &dc;
    ctx.pSwitches = &switches;
    ctx.mapping.zoomNum = 1;
    ctx.mapping.zoomDen = 10;
    ctx.mapping.originX = 20;
    ctx.mapping.originY = 20;
    picture->Draw(&ctx);
    const RECT& f = picture->m_header.bounds;
    EXPECT_EQ(f.right - f.left, 200);
    EXPECT_EQ(f.bottom - f.top, 300);
    const int left = 20 + f.left / 10, top = 20 + f.top / 10;
    // Turned a quarter counter-clockwise: the right column comes on top.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(dc.GetPixel(left + i * 10 + 5, top + j * 10 + 5), SourceColour(2 - j, i)) << i << "," << j;
}

TEST_F(PictureFileTest, ACompressedBlockIsReadAndSavedAgainPlain) {
    const fs::path path = dir / "plain.hvd";
    const Bytes file = SaveDesign(path, 0);
    const Bytes dib = SixPixels();
    const size_t dibAt = Find(file, dib);
    ASSERT_NE(dibAt, std::string::npos);

    // The same picture as a "ZipFile" block.
    const Bytes zipped = picturedesign::WithZipBlock(file, dib);
    ASSERT_FALSE(zipped.empty());
    const fs::path zipPath = dir / "zipped.hvd";
    WriteAll(zipPath, zipped);

    ViewedDoc b;
    ASSERT_TRUE(b.doc.OnOpenDocument(zipPath.c_str()));
    ASSERT_NE(FirstPicture(b.doc), nullptr);
    EXPECT_EQ(FirstPicture(b.doc)->m_dib, dib);
    const fs::path again = dir / "again.hvd";
    ASSERT_TRUE(b.doc.OnSaveDocument(again.c_str()));
    const Bytes saved = ReadAll(again);
    EXPECT_NE(Find(saved, dib), std::string::npos);
    EXPECT_EQ(Find(saved, Bytes{'Z', 'i', 'p', 'F', 'i', 'l', 'e'}), std::string::npos);

    // A picture stored without a resolution takes the screen's.
    Bytes noResolution = file;
    PutInt32(noResolution, dibAt + 24, 0);
    PutInt32(noResolution, dibAt + 28, 0);
    const fs::path zeroPath = dir / "zero.hvd";
    WriteAll(zeroPath, noResolution);
    ViewedDoc c;
    ASSERT_TRUE(c.doc.OnOpenDocument(zeroPath.c_str()));
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(FirstPicture(c.doc)->GetDibHeader(h));
    // Whatever scale an earlier window left for the screen.
    const long screen = std::lround(1000.0 / g_dScreenMMPerPixel);
    EXPECT_EQ(h.biXPelsPerMeter, screen);
    EXPECT_EQ(h.biYPelsPerMeter, screen);
}

TEST_F(PictureFileTest, DamagedPicturesFailTheOpen) {
    const fs::path path = dir / "good.hvd";
    Bytes object;
    const Bytes file = SaveDesign(path, kPi / 6, &object);
    const size_t at = Find(file, object);
    ASSERT_NE(at, std::string::npos);
    const Bytes dib = SixPixels();
    const size_t dibAt = Find(file, dib);
    const size_t countAt = dibAt - 4;
    // Where the picture's frame and its origin are stored.
    size_t frameAt = std::string::npos, originAt = std::string::npos;
    {
        ViewedDoc good;
        ASSERT_TRUE(good.doc.OnOpenDocument(path.c_str()));
        const CImage* read = FirstPicture(good.doc);
        ASSERT_NE(read, nullptr);
        const auto bytesOf = [](const void* p, size_t n) {
            const auto* b = static_cast<const BYTE*>(p);
            return Bytes(b, b + n);
        };
        const LONG origin[2] = {read->m_nOriginX, read->m_nOriginY};
        frameAt = Find(object, bytesOf(&read->m_header.bounds, sizeof(RECT)));
        ASSERT_NE(frameAt, std::string::npos);
        // The origin follows the frame (and may repeat its corner).
        const Bytes after(object.begin() + static_cast<long>(frameAt + sizeof(RECT)), object.end());
        originAt = Find(after, bytesOf(origin, sizeof origin));
        ASSERT_NE(originAt, std::string::npos);
        originAt += at + frameAt + sizeof(RECT);
        frameAt += at;
    }

    struct Row {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    const Row rows[] = {
        {"picture version 1", [&](Bytes& b) { PutInt32(b, at, 1); }},
        {"picture block version 1", [&](Bytes& b) { PutInt32(b, countAt - 4, 1); }},
        {"block count 6", [&](Bytes& b) { PutInt32(b, countAt, 6); }},
        {"block count beyond the file", [&](Bytes& b) { PutInt32(b, countAt, 0x7FFFFFFF); }},
        {"width 0x7FFFFFFF", [&](Bytes& b) { PutInt32(b, dibAt + 4, 0x7FFFFFFF); }},
        {"width 0", [&](Bytes& b) { PutInt32(b, dibAt + 4, 0); }},
        {"top-down", [&](Bytes& b) { PutInt32(b, dibAt + 8, static_cast<std::uint32_t>(-2)); }},
        {"bit count 7", [&](Bytes& b) { bmpfixture::Put16(b, dibAt + 14, 7); }},
        {"planes 2", [&](Bytes& b) { bmpfixture::Put16(b, dibAt + 12, 2); }},
        {"header size 12", [&](Bytes& b) { PutInt32(b, dibAt, 12); }},
        {"rows beyond n", [&](Bytes& b) { PutInt32(b, dibAt + 8, 3); }},
        // The placement beyond the design's reach: origin plus frame size
        // would pass the int limit when drawn.
        {"origin x near the int limit", [&](Bytes& b) { PutInt32(b, originAt, 0x7FFFFFF0); }},
        {"origin y near the int limit", [&](Bytes& b) { PutInt32(b, originAt + 4, 0x80000010); }},
        {"frame right near the int limit", [&](Bytes& b) { PutInt32(b, frameAt + 8, 0x7FFFFFF0); }},
        // 4-bit run-length rows of 1,793 x 65,531 pixels in 1,122 bytes.
        {"run-length rows that cannot fill the picture", [&](Bytes& b) {
             Bytes stream;
             for (int row = 0; row < 140; ++row) stream.insert(stream.end(), {255, 1, 255, 2, 255, 3, 0, 0});
             stream.insert(stream.end(), {0, 1});
             Bytes bomb = bmpfixture::RunLength(1, 1, 4, stream);
             PutInt32(bomb, 4, 1793);
             PutInt32(bomb, 8, 65531);
             Bytes out(b.begin(), b.begin() + static_cast<long>(countAt));
             Bytes count(4);
             PutInt32(count, 0, static_cast<std::uint32_t>(bomb.size()));
             out.insert(out.end(), count.begin(), count.end());
             out.insert(out.end(), bomb.begin(), bomb.end());
             out.insert(out.end(), b.begin() + static_cast<long>(dibAt + dib.size()), b.end());
             b = out;
         }},
        // A compressed block of zero bits: it decodes to spaces, no bitmap.
        {"a compressed block of zeros", [&](Bytes& b) {
             Bytes block = {'Z', 'i', 'p', 'F', 'i', 'l', 'e', static_cast<BYTE>(dib.size()), 0, 0, 0};
             block.resize(dib.size(), 0);
             std::copy(block.begin(), block.end(), b.begin() + static_cast<long>(dibAt));
         }},
    };
    for (const Row& row : rows) {
        Bytes bad = file;
        row.spoil(bad);
        ExpectRefused(bad, row.what);
    }
    // Cut anywhere inside the picture.
    for (size_t cut = at; cut < at + object.size(); ++cut)
        ExpectRefused(Bytes(file.begin(), file.begin() + static_cast<long>(cut)), "cut at " + std::to_string(cut));
}

}  // namespace test_file_image_picturefile_test
