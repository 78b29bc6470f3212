// What a picture read from a file may cost (image/picturecost.h): pictures
// out of all proportion to their files, beyond the memory one picture may
// take, or of more scans than coders write are refused before anything
// grows with them, each with its reason; real pictures of every coding
// still read, pixel for pixel as the library decodes them; a GIF's bitmap
// grows only with its LZW data. The fuzz seeds of these roads are made here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/picturecost.h"
#include "image/picturereaders.h"
#include "image/rasterimage.h"
#include "platform/gdi/dib.h"
#include "tests/image/hostilepictures.h"
#include "tests/image/picturefiles.h"
#include "../support/heappeak.h"

namespace test_file_image_picturecost_test {

using namespace picturefiles;
using hostilepictures::JpegCoding;
using testsupport::HeapPeak;

namespace {

// The tests compare these texts whole, so a change of wording in the program must be made here
// too. The GIF text is the reason for a file that passes the cost checks and then fails in its LZW
// data.
const std::string kTooLargeForFile = "图象太大: 文件中的数据远不足以构成这样大的图象";
const std::string kTooLargeForMemory = "图象太大: 超出了程序允许一幅图象使用的内存";
const std::string kTooManyScans = "图象文件的扫描多于 100 次, 不是正常的 JPEG 图象";
const std::string kGifDataFails = "Image is defective, decoding aborted";
const fs::path kHostile = fs::path(STITCHORA_TEST_DATA) / "hostile";

// One value for every sample keeps the coded data tiny, so the declared size dwarfs the file.
std::uint8_t Flat(int, int, int) { return 128; }

// A small picture of the coding, declaring width × height, padded to size.
Bytes Declared(J_COLOR_SPACE space, bool arithmetic, bool progressive, int width, int height, size_t paddedTo = 0) {
    // Only 8 × 8 pixels are really coded; width and height go into the declaration alone. Padding
    // decides which limit is met: 16384 × 16384 at 24 bits is 805,306,368 bytes, which at 8,192
    // per file byte asks for 98,304, so a file padded to 1,580,000 passes for proportion and is
    // refused for memory.
    JpegCoding c;
    c.width = c.height = 8;
    c.space = space;
    c.arithmetic = arithmetic;
    c.progressive = progressive;
    c.sample = Flat;
    return hostilepictures::PaddedTo(hostilepictures::DeclaredJpeg(c, width, height), paddedTo);
}

Bytes ManyScans() {
    // The dimensions stay at their defaults, so that the number of scans alone brings the refusal.
    JpegCoding c;
    c.scanPerCoefficient = true;
    return hostilepictures::EncodeJpeg(c);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need scratch files use
// this name and the others use PictureCost.
class PictureCostTest : public ScratchFolder {};

}  // namespace

// The rows sit close to the limits on both sides. 1024 × 1024 at 8 bits is 1,048,576 bytes, 8,192
// times 128, so 129 file bytes pass and 128 do not. Exactly 2^28 pixels of one bit pass, while one
// row more is refused. A width of 65,536 is refused although its single row is small.
TEST(PictureCost, JudgesSizeProportionAndBudget) {
    // A fileBytes of -1 leaves proportion out of the judgement. workBytes is the decoder's memory
    // beside the bitmap, here two bytes a coefficient: 8000 × 6000 × 3 × 2 = 288e6. That row fits
    // with 432e6 bytes in all, yet 268,435,456 bytes of bitmap alone are refused, so bitmap and
    // total do not share one limit.
    struct Row {
        const char* what;
        double width, height;
        int depth;
        double fileBytes, workBytes;
        PictureCost cost;
    } rows[] = {
        {"photograph 8000 x 6000", 8000, 6000, 24, 7086332, 0, PictureCost::kFits},
        {"progressive 8000 x 6000 without subsampling", 8000, 6000, 24, 6738335, 288e6, PictureCost::kFits},
        {"600 dpi A4 scan", 4960, 7016, 24, 2860051, 0, PictureCost::kFits},
        {"8,192 bytes a file byte", 1024, 1024, 8, 129, 0, PictureCost::kFits},
        {"just beyond", 1024, 1024, 8, 128, 0, PictureCost::kTooLargeForFile},
        {"122-byte 16384 x 16384", 16384, 16384, 8, 122, 0, PictureCost::kTooLargeForFile},
        {"padded 16384 x 16384 colour", 16384, 16384, 24, 1580000, 0, PictureCost::kTooLargeForMemory},
        {"16384 x 16384 grey, 16 bytes over", 16384, 16384, 8, -1, 0, PictureCost::kTooLargeForMemory},
        {"16000 x 16000 grey fits", 16000, 16000, 8, -1, 0, PictureCost::kFits},
        {"its coefficients do not", 16000, 16000, 8, -1, 512e6, PictureCost::kTooLargeForMemory},
        {"65,536 wide", 65536, 1, 1, -1, 0, PictureCost::kTooLargeForMemory},
        {"2^28 pixels and one row", 16384, 16385, 1, -1, 0, PictureCost::kTooLargeForMemory},
        {"2^28 pixels of one bit", 16384, 16384, 1, -1, 0, PictureCost::kFits},
        {"no width", 0, 5, 8, 100, 0, PictureCost::kNoPicture},
    };
    for (const Row& r : rows)
        EXPECT_EQ(JudgePictureCost(r.width, r.height, r.depth, r.fileBytes, r.workBytes), r.cost) << r.what;
    // The std::string on the right makes this a comparison of text, not of pointers.
    EXPECT_EQ(PictureCostReason(PictureCost::kTooLargeForFile).c_str(), kTooLargeForFile);
    EXPECT_EQ(PictureCostReason(PictureCost::kTooLargeForMemory).c_str(), kTooLargeForMemory);
    EXPECT_EQ(PictureCostReason(PictureCost::kTooManyScans).c_str(), kTooManyScans);
    // An accepted picture has an empty reason, so callers can tell it from a refusal by the text
    // as well.
    EXPECT_TRUE(PictureCostReason(PictureCost::kFits).IsEmpty());
}

// Each is refused as 读入图象 reads it, with the reason the user is told,
// holding far less than the picture it declares (the old reader took
// 0.5-1.8 GB for the JPEGs and 268 MB for the GIF).
TEST_F(PictureCostTest, PicturesThatCostMoreThanTheirBytesAreRefusedWithTheirReason) {
    // A file can break several limits, and the reason shows which counts first. The 100-byte GIF
    // of 2^28 pixels and a row is also out of proportion, but is refused for memory. At 16384 ×
    // 16384 and 256 colours, 17,000 file bytes allow 139,264,000 bytes of bitmap and fail on
    // proportion; 40,000 allow 327,680,000 and fail on memory.
    struct Row {
        const char* name;
        Bytes file;
        std::string reason;
    } rows[] = {
        {"arith-grey.jpg", Declared(JCS_GRAYSCALE, true, false, 16384, 16384), kTooLargeForFile},
        {"arith-rgb.jpg", Declared(JCS_RGB, true, false, 16384, 16384), kTooLargeForFile},
        {"arith-progressive.jpg", Declared(JCS_RGB, true, true, 16384, 16384), kTooLargeForFile},
        {"arith-cmyk.jpg", Declared(JCS_CMYK, true, false, 16384, 16384), kTooLargeForFile},
        {"progressive-padded.jpg", Declared(JCS_RGB, false, true, 16384, 16384, 1580000), kTooLargeForMemory},
        {"cmyk-padded.jpg", Declared(JCS_CMYK, false, false, 16384, 16384, 2100000), kTooLargeForMemory},
        {"grey-progressive-coefficients.jpg", Declared(JCS_GRAYSCALE, false, true, 16000, 16000, 600000),
         kTooLargeForMemory},
        {"scan-per-coefficient.jpg", ManyScans(), kTooManyScans},
        {"no-lzw-data.gif", hostilepictures::GifWithoutData(16384, 16384, 17000), kGifDataFails},
        {"256-colours-no-data.gif", hostilepictures::GifWithoutData(16384, 16384, 17000, 8), kTooLargeForFile},
        {"256-colours-40-kb.gif", hostilepictures::GifWithoutData(16384, 16384, 40000, 8), kTooLargeForMemory},
        {"2^28-pixels-and-a-row.gif", hostilepictures::GifWithoutData(16384, 16385, 100), kTooLargeForMemory},
        {"gif-declares-huge.gif", ReadAll(kHostile / "gif-declares-huge.gif"), kTooLargeForFile},
        {"tiff-declares-huge.tif", ReadAll(kHostile / "tiff-declares-huge.tif"), kTooLargeForFile},
        {"jpeg-cmyk-declares-huge.jpg", ReadAll(kHostile / "jpeg-cmyk-declares-huge.jpg"), "Premature end of JPEG file"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.file.empty());
        WriteAll(Path(r.name), r.file);
        // Created after the file is written and before the picture exists, so that it covers the
        // loading.
        HeapPeak heap;
        CImage picture;
        EXPECT_EQ(picture.LoadPictureFile(Path(r.name).c_str()), 0);
        EXPECT_FALSE(picture.HasPicture());
        EXPECT_EQ(picture.LoadFailure().c_str(), r.reason);
        if (HeapPeak::Available()) {
            // The bound is 52,428,800 bytes, under a fifth of the 268,435,456 that a grey 16384 ×
            // 16384 bitmap takes.
            EXPECT_LT(heap.Peak(), 50LL << 20) << "bytes held at once";
        }
    }
}

// Grey, colour and CMYK pictures, Huffman- and arithmetic-coded, sequential
// and progressive (10 scans, 6 for grey), read pixel for pixel as the
// library decodes them; CMYK as each of C, M, Y times K / 255.
TEST_F(PictureCostTest, CodedPicturesOfEveryKindStillRead) {
    const J_COLOR_SPACE spaces[] = {JCS_GRAYSCALE, JCS_RGB, JCS_CMYK};
    for (const J_COLOR_SPACE space : spaces)
        for (int coding = 0; coding < 4; ++coding) {
            // The two bits of coding give the four combinations: 0 is sequential Huffman, 1
            // arithmetic, 2 progressive and 3 both. Neither 37 nor 23 is a multiple of 8, so the
            // blocks at the right and bottom edges are partly filled.
            JpegCoding c;
            c.width = 37;
            c.height = 23;
            c.space = space;
            c.arithmetic = coding & 1;
            c.progressive = coding & 2;
            SCOPED_TRACE(::testing::Message() << "space " << space << ", coding " << coding);
            WriteAll(Path("coded.jpg"), hostilepictures::EncodeJpeg(c));
            // JPEG loses detail, so the reference is the library's decoding of the same file, not
            // the samples that were encoded.
            const JpegFacts decoded = ReadJpeg(Path("coded.jpg"));
            CRasterImage image;
            ASSERT_TRUE(image.LoadFromFile(Path("coded.jpg").c_str(), kRasterJpeg)) << image.GetLastError();
            ASSERT_EQ(image.Width(), 37);
            ASSERT_EQ(image.Height(), 23);
            ASSERT_EQ(image.Bits(), space == JCS_GRAYSCALE ? 8 : 24);
            const int n = decoded.components;
            int wrong = 0;
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 37; ++x) {
                    const std::uint8_t* s = &decoded.samples[(static_cast<size_t>(y) * 37 + x) * n];
                    // The decoded samples start with the top row, while GetColorAt counts rows
                    // from the bottom: y = 0 is row 22.
                    const RGBQUAD q = image.GetColorAt(x, 22 - y);
                    int r = s[0], g = n == 1 ? s[0] : s[1], b = n == 1 ? s[0] : s[2];
                    if (n == 4) {
                        // The integer division truncates: 200 with a K of 128 gives 25600 / 255 =
                        // 100. A K of 255 leaves the colour as it is.
                        r = s[0] * s[3] / 255;
                        g = s[1] * s[3] / 255;
                        b = s[2] * s[3] / 255;
                    }
                    // Counting gives one failure for a broken picture instead of up to 851.
                    if (q.rgbRed != r || q.rgbGreen != g || q.rgbBlue != b) ++wrong;
                }
            EXPECT_EQ(wrong, 0);
        }
}

TEST(PictureCost, CmykRowsBecomeBlueGreenRedExactly) {
    std::vector<BYTE> cmyk;
    // Every value of C and of M meets every K, 65,536 pixels in one row, so a rounding shortcut
    // that is off for a single pair shows up.
    for (int v = 0; v < 256; ++v)
        for (int k = 0; k < 256; ++k) cmyk.insert(cmyk.end(), {BYTE(v), BYTE(255 - v), BYTE(v / 2), BYTE(k)});
    const size_t pixels = cmyk.size() / 4;
    // The extra byte at the end keeps its 0xAB only if the conversion stops after three bytes a
    // pixel.
    std::vector<BYTE> bgr(pixels * 3 + 1, 0xAB);
    CRasterJpeg::CmykToBgr(cmyk.data(), bgr.data(), pixels);
    int wrong = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const BYTE* s = &cmyk[4 * i];
        const BYTE* d = &bgr[3 * i];
        // The order turns round: blue comes from the third sample, green from the second and red
        // from the first.
        if (d[0] != s[2] * s[3] / 255 || d[1] != s[1] * s[3] / 255 || d[2] != s[0] * s[3] / 255) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(bgr.back(), 0xAB) << "nothing written beyond the row";
}

// The rows a GIF's data gives, in order or by interlace pass, land in their
// places at every depth and height.
TEST(PictureCost, GifRowsLandInTheirPlacesAtEveryDepth) {
    // The three colour counts need 1, 4 and 8 bits a pixel. Interlace passes start at rows 0, 4, 2
    // and 1, so a height of 1 leaves three passes empty, 2 leaves the middle two empty, and 9
    // gives the first pass a second row.
    for (const int colours : {2, 16, 256})
        for (const bool interlace : {false, true})
            for (const int height : {1, 2, 9, 37}) {
                SCOPED_TRACE(::testing::Message() << colours << " colours, interlaced " << interlace << ", " << height);
                GifSpec spec;
                spec.width = 13;
                spec.height = height;
                spec.colours = colours;
                spec.interlace = interlace;
                // Neighbouring rows differ, so a row stored one place off is noticed. With 16
                // colours, x = 3 and y = 2 give 33 % 16 = 1. The same function supplies the
                // expected values below.
                spec.index = [colours](int x, int y) { return (x * 7 + y * 3 + x * y) % colours; };
                CGifImage reader;
                ASSERT_EQ(reader.ReadGifBytes(MakeGif(spec)), 1);
                CRasterImage image;
                ASSERT_TRUE(image.CreateFromGlobalDib(reader.m_dib));
                int wrong = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < 13; ++x)
                        if (image.GetIndexAt(x, height - 1 - y) != spec.index(x, y)) ++wrong;
                EXPECT_EQ(wrong, 0);
            }
}

// The seeds of the jpeg, picture and gif fuzz targets that reach the
// arithmetic-coded, progressive and CMYK roads and the refusals of this
// file. With STITCHORA_WRITE_FUZZ_SEEDS=1 the test writes them afresh into
// fuzz/corpus/ (the installed libjpeg gives the same bytes); otherwise each
// seed must be read, or refused with its reason, as the row says.
TEST(PictureCost, FuzzSeedsReachTheCodedAndHostileRoads) {
    JpegCoding small;
    small.width = 24;
    small.height = 16;
    auto coded = [small](J_COLOR_SPACE space, bool arithmetic, bool progressive) {
        JpegCoding c = small;
        c.space = space;
        c.arithmetic = arithmetic;
        c.progressive = progressive;
        return hostilepictures::EncodeJpeg(c);
    };
    auto file = [](Bytes b) {
        // This byte belongs to the fuzz target's input, not to the picture, and is taken off again
        // before the seed is loaded below.
        b.insert(b.begin(), 0);  // the picture target's file road
        return b;
    };
    // The bytes matter only when seeds are written; the checks run on what is in the corpus. After
    // a change to a row's bytes the seeds must be written again, or the old ones are still tested.
    struct Seed {
        const char* target;
        const char* name;
        Bytes bytes;
        std::string reason;  // empty: read
    } seeds[] = {
        {"jpeg_fuzz", "arithmetic-grey.jpg", coded(JCS_GRAYSCALE, true, false), ""},
        {"jpeg_fuzz", "arithmetic-rgb.jpg", coded(JCS_RGB, true, false), ""},
        {"jpeg_fuzz", "arithmetic-cmyk.jpg", coded(JCS_CMYK, true, false), ""},
        {"jpeg_fuzz", "progressive-rgb.jpg", coded(JCS_RGB, false, true), ""},
        {"jpeg_fuzz", "progressive-cmyk.jpg", coded(JCS_CMYK, false, true), ""},
        {"jpeg_fuzz", "arithmetic-progressive-grey.jpg", coded(JCS_GRAYSCALE, true, true), ""},
        {"jpeg_fuzz", "arithmetic-grey-declares-huge.jpg", Declared(JCS_GRAYSCALE, true, false, 16384, 16384),
         kTooLargeForFile},
        {"jpeg_fuzz", "arithmetic-progressive-declares-huge.jpg", Declared(JCS_RGB, true, true, 16384, 16384),
         kTooLargeForFile},
        {"jpeg_fuzz", "arithmetic-cmyk-declares-huge.jpg", Declared(JCS_CMYK, true, false, 16384, 16384),
         kTooLargeForFile},
        {"jpeg_fuzz", "scan-per-coefficient.jpg", ManyScans(), kTooManyScans},
        {"picture_fuzz", "file-arithmetic-rgb.jpg", file(coded(JCS_RGB, true, false)), ""},
        {"picture_fuzz", "file-progressive-rgb.jpg", file(coded(JCS_RGB, false, true)), ""},
        {"picture_fuzz", "file-arithmetic-cmyk.jpg", file(coded(JCS_CMYK, true, false)), ""},
        {"picture_fuzz", "file-arithmetic-progressive-declares-huge.jpg",
         file(Declared(JCS_RGB, true, true, 16384, 16384)), kTooLargeForFile},
        {"picture_fuzz", "file-gif-interlaced.gif", file(MakeGif({13, 9, 16, true})), ""},
        {"gif_fuzz", "no-lzw-data.gif", hostilepictures::GifWithoutData(16384, 16384, 17000), kGifDataFails},
        {"gif_fuzz", "256-colours-declares-huge.gif", hostilepictures::GifWithoutData(16384, 16385, 100, 8),
         kTooLargeForMemory},
    };
    const fs::path corpus = fs::path(STITCHORA_TEST_DATA) / ".." / ".." / "fuzz" / "corpus";
    // Only a value that begins with 1 turns writing on; an unset variable gives null, which is
    // tested before it is read.
    const char* write = std::getenv("STITCHORA_WRITE_FUZZ_SEEDS");
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("stitchora_seed_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.name);
        const fs::path path = corpus / s.target / s.name;
        if (write && *write == '1') WriteAll(path, s.bytes);
        // Read back even when just written, so both modes check the stored seed.
        Bytes seed = ReadAll(path);
        ASSERT_FALSE(seed.empty());
        // The limit is 20,480 bytes, which the 17,000-byte GIF still meets.
        EXPECT_LE(seed.size(), 20u * 1024) << "a small seed";
        if (std::string(s.target) == "picture_fuzz") seed.erase(seed.begin());
        // The extension is kept because it chooses the reader. Seeds with the same extension
        // overwrite each other's copy, which is harmless as each is loaded before the next is
        // written.
        const fs::path copy = scratch / (std::string("seed") + fs::path(s.name).extension().string());
        WriteAll(copy, seed);
        CImage picture;
        EXPECT_EQ(picture.LoadPictureFile(copy.c_str()), s.reason.empty() ? 1 : 0);
        // For a seed that must be read the expected reason is empty, so this also checks that a
        // successful load reports no failure.
        EXPECT_EQ(picture.LoadFailure().c_str(), s.reason);
    }
    fs::remove_all(scratch);
}

}  // namespace test_file_image_picturecost_test
