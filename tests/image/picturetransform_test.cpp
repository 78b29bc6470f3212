// Turning, scaling and mirroring a picture: the resampled copy, a full
// circle of quarter turns, the refusal to turn run-length data, going back
// to the upright picture, and brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "image/image.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/shapecommon.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/workbuffer.h"
#include "view/drawcontext.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "tests/support/dialog_driver.h"

namespace test_file_image_picturetransform_test {

using Bytes = std::vector<BYTE>;
constexpr double kPi = 3.14159265358979323846;

// Drops the 14-byte file header, so the result starts at the 40-byte info header. The offsets of
// 40 used throughout these tests rely on that.
Bytes Packed(const bmpfixture::Spec& spec) {
    const Bytes file = bmpfixture::Make(spec);
    return Bytes(file.begin() + 14, file.end());
}

// The three bytes of pixel (x, y), y from the top, of a 24-bit bitmap.
Bytes PixelOf(const Bytes& dib, int width, int height, int x, int y) {
    // Rows are stored bottom-up, so y is flipped, and each row takes its padded length. In a 3 × 2
    // picture, pixel (2, 0) starts at 40 + 12 * 1 + 2 * 3 = 58. This holds only where no colour
    // table follows the header.
    const size_t at = 40 + bmpfixture::RowBytes(width, 24) * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
    return Bytes(dib.begin() + static_cast<long>(at), dib.begin() + static_cast<long>(at) + 3);
}

// Each test starts with a fresh upright picture of 3 × 2 pixels. Its frame is 300 × 200 design
// units, and the numbers expected further down derive from that.
class PictureTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Bytes dib = Packed({3, 2, 24, 0, 40, 1000});
        ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    }
    CImage picture;
    testsupport::DialogDriver driver;
    // Declared after the driver because it takes its address. Members are destroyed in reverse
    // order, so the scope ends while the driver still exists.
    testsupport::DriverScope scope{&driver};
};

// The source of pixel (i, j) in the turned copy is (2 - j, i). So the copy's top left (0, 0) comes
// from (2, 0), the source's top right, and its bottom left (0, 2) comes from the source's top
// left. m_dib stays 3 × 2 throughout; only m_rotDib holds the turned pixels.
TEST_F(PictureTransformTest, AQuarterTurnTurnsThePixels) {
    RotateObject(&picture, kPi / 2);
    ASSERT_EQ(picture.m_bRotated, 1);
    BITMAPINFOHEADER h{};
    // Passing true gives the header of the turned copy, hence 2 × 3 here and not the 3 × 2 of
    // m_dib.
    ASSERT_TRUE(picture.GetDibHeader(h, true));
    EXPECT_EQ(h.biWidth, 2);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(picture.m_nWidth, 2);
    EXPECT_EQ(picture.m_nHeight, 3);
    // Counter-clockwise: the right column becomes the top row.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(PixelOf(picture.m_rotDib, 2, 3, i, j), PixelOf(picture.m_dib, 3, 2, 2 - j, i)) << i << "," << j;
}

TEST_F(PictureTransformTest, ATurnedPictureCoversItsQuadrilateralNotItsFrame) {
    // Upright, the frame and the picture are one: its corners are inside.
    const RECT upright = picture.m_header.bounds;
    EXPECT_EQ(picture.IsPointInside(upright.left, upright.top), 1);
    // The right and bottom edges count as inside; one unit further right is outside.
    EXPECT_EQ(picture.IsPointInside(upright.right, upright.bottom), 1);
    EXPECT_EQ(picture.IsPointInside(upright.right + 1, upright.bottom), 0);
    RotateObject(&picture, kPi / 6);
    // A reference taken after the turn, so it reads the enlarged box: a 300 × 200 picture turned
    // by 30° needs about 360 × 323 units. The four corners of that box are therefore empty.
    const RECT& f = picture.m_header.bounds;
    POINT corners[4];
    picture.GetCorners(corners);
    const POINT centre = {(f.left + f.right) / 2, (f.top + f.bottom) / 2};
    // Beside the middle of the top edge, a twentieth of the way from it
    // towards and away from the centre.
    const POINT mid = {(corners[0].x + corners[1].x) / 2, (corners[0].y + corners[1].y) / 2};
    // Points outwards, from the centre to the middle of the top edge, so subtracting it goes into
    // the picture and adding it leaves it. That middle is 100 units from the centre, which makes
    // the step roughly 5 units long, enough to survive the integer division.
    const POINT step = {(mid.x - centre.x) / 20, (mid.y - centre.y) / 20};
    struct Probe {
        POINT p;
        int inside;
    };
    const Probe probes[] = {
        {centre, 1},
        // The frame's corners lie outside the turned picture.
        {{f.left + 2, f.top + 2}, 0},
        {{f.right - 2, f.top + 2}, 0},
        {{f.left + 2, f.bottom - 2}, 0},
        {{f.right - 2, f.bottom - 2}, 0},
        {corners[0], 1},
        {corners[2], 1},
        {{mid.x - step.x, mid.y - step.y}, 1},
        {{mid.x + step.x, mid.y + step.y}, 0},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(picture.IsPointInside(probe.p.x, probe.p.y), probe.inside) << probe.p.x << "," << probe.p.y;
}

TEST_F(PictureTransformTest, ATurnedPictureIsOutlinedAndPickedByItsTurnedFrame) {
    RotateObject(&picture, kPi / 6);
    POINT corners[4];
    picture.GetCorners(corners);
    CObList outline;
    picture.AddOutlinePolygon(outline);
    ASSERT_EQ(outline.GetCount(), 1);
    // The list holds plain pointers and does not delete its objects, so the polyline is taken out
    // and owned here.
    std::unique_ptr<CPolyLine> poly(static_cast<CPolyLine*>(outline.RemoveHead()));
    std::vector<POINT> nodes;
    for (POSITION pos = poly->m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = poly->m_nodes.GetNext(pos);
        nodes.push_back(POINT{n.x, n.y});
    }
    // Four corners plus the first one again, which closes the outline. The modulo below compares
    // node 4 with corner 0.
    ASSERT_EQ(nodes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Node and corner may differ by one unit, which leaves room for rounding.
        EXPECT_NEAR(nodes[i].x, corners[i % 4].x, 1) << i;
        EXPECT_NEAR(nodes[i].y, corners[i % 4].y, 1) << i;
    }
    // The edge pick: on the middle of the turned top edge it picks; on the
    // upright box's top edge, beside its corner, there is no picture.
    ScopedWorkBuffer buffer;  // the outline is flattened in it
    const RECT f = picture.m_header.bounds;
    PickRequest edge;
    edge.searchMode = 1;
    // A reference into the request itself, so the values set through it are the ones HitTestPoint
    // receives.
    HitTolerance& tolerance = edge.hit.tolerance;
    // A hundredth of the box width, but at least 1: about 3.6 units for a box 360 wide.
    tolerance.nodePickDistance = tolerance.curvePickDistance = std::max(1.0, (f.right - f.left) / 100.0);
    tolerance.curveTolerance = 1.0;
    const POINT mid = {(corners[0].x + corners[1].x) / 2, (corners[0].y + corners[1].y) / 2};
    RECT out;
    EXPECT_EQ(picture.HitTestPoint(mid.x, mid.y, &out, shape::kSelectTestOnly, &edge), 1);
    // A twentieth along the box's top edge is about 18 units from its corner, while the turned
    // picture's nearest edge is more than 70 units away. A pick that still used the upright box
    // would report a hit here.
    EXPECT_EQ(picture.HitTestPoint(f.left + (f.right - f.left) / 20, f.top, &out, shape::kSelectTestOnly, &edge), 0);
}

TEST_F(PictureTransformTest, AnUprightFrameIsPickedWithinTheToleranceOnEveryEdge) {
    ScopedWorkBuffer buffer;  // the outline is flattened in it
    const RECT f = picture.m_header.bounds;
    // The frame must be large compared with the tolerance of 5 used below, or the probe in the
    // middle could hit an edge and prove nothing.
    ASSERT_GT(f.right - f.left, 100);
    ASSERT_GT(f.bottom - f.top, 100);
    const int midX = (f.left + f.right) / 2, midY = (f.top + f.bottom) / 2;
    struct Probe {
        const char* name;
        int searchMode;
        POINT p;
        int hit;
    };
    // Mode 1 picks edges only, mode 2 also accepts the inside, and mode 100 tests the content.
    // With a tolerance of 5, a point 3 units outside an edge hits and one 20 units outside misses.
    // The content test ignores the tolerance: on the edge it hits, 3 units outside it does not.
    const Probe probes[] = {
        {"on the right edge", 1, {f.right, midY}, 1},
        {"on the bottom edge", 1, {midX, f.bottom}, 1},
        {"just outside the left edge", 1, {f.left - 3, midY}, 1},
        {"just above the top edge", 1, {midX, f.top - 3}, 1},
        {"beyond the tolerance", 1, {f.left - 20, midY}, 0},
        {"inside, away from the edges", 1, {midX, midY}, 0},
        {"inside, with the inside test", 2, {midX, midY}, 1},
        {"on the right edge, content test", 100, {f.right, midY}, 1},
        {"outside, content test", 100, {f.right + 3, midY}, 0},
    };
    for (const Probe& probe : probes) {
        // A new request for each probe, so nothing written during one pick carries over into the
        // next.
        PickRequest request;
        request.searchMode = probe.searchMode;
        HitTolerance& tolerance = request.hit.tolerance;
        tolerance.nodePickDistance = tolerance.curvePickDistance = 5.0;
        tolerance.curveTolerance = 1.0;
        RECT out;
        EXPECT_EQ(picture.HitTestPoint(probe.p.x, probe.p.y, &out, shape::kSelectTestOnly, &request), probe.hit)
            << probe.name;
    }
}

TEST_F(PictureTransformTest, FourQuarterTurnsDropTheCopyAtTheNextDraw) {
    for (int i = 0; i < 4; ++i) RotateObject(&picture, kPi / 2);
    EXPECT_TRUE(MatrixIsAxisAligned(picture.m_transform, 0));
    // Turning back to upright does not clear the flag by itself; the copy is kept until Draw finds
    // the matrix aligned again.
    EXPECT_EQ(picture.m_bRotated, 1);
    CRecordingDC dc(40, 40);
    DisplaySwitches switches;
    DrawContext ctx;
    // The context holds plain pointers to the two locals above, which must outlive the call to
    // Draw.
    ctx.pDC = &dc;
    ctx.pSwitches = &switches;
    picture.Draw(&ctx);
    EXPECT_EQ(picture.m_bRotated, 0);
    EXPECT_TRUE(picture.m_rotDib.empty());
    EXPECT_EQ(picture.m_nWidth, 3);
}

TEST_F(PictureTransformTest, RunLengthPicturesAreNotTurned) {
    // 2 × 2 at 8 bits, run-length coded: two runs and the end mark.
    const Bytes dib = bmpfixture::RunLength(2, 2, 8, {2, 5, 0, 0, 2, 7, 0, 0, 0, 1});
    CImage rle;
    ASSERT_EQ(rle.SetFromDib(dib.data(), dib.size()), 1);
    // Matrix and frame are copied before the attempt, because a refused turn must leave both
    // exactly as they were, along with the bitmap bytes.
    const AffineMatrix before = rle.m_transform;
    const RECT frame = rle.m_header.bounds;
    RotateObject(&rle, kPi / 6);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "不能变换压缩的图象数据");
    EXPECT_EQ(rle.m_bRotated, 0);
    EXPECT_TRUE(rle.m_rotDib.empty());
    // Compares bytes, not values, so even a rounding difference in the matrix would fail.
    EXPECT_EQ(std::memcmp(&rle.m_transform, &before, sizeof before), 0);
    EXPECT_TRUE(EqualRect(&rle.m_header.bounds, &frame));
    EXPECT_EQ(rle.m_dib, dib);
    // Moves and upright scales are still allowed.
    picture.Offset(0, 0);
    ScaleObjectAboutCentre(&rle, 2, 2);
    // Still the single box from the refused turn: scaling without turning raises no message.
    EXPECT_EQ(driver.boxes.size(), 1u);
}

TEST_F(PictureTransformTest, BackToTheUprightPictureKeepsTheTopLeftAndTheSmallerScale) {
    AffineMatrix m;
    // Frame and scales work out as follows: 300 × 200 stretched by 2 and 3 becomes 600 × 600.
    // Restoring applies the smaller factor, 2, to both directions, which gives the 600 × 400
    // expected below.
    MatrixScale(m, 2, 3);
    picture.Transform(m);
    MatrixFlipHorizontal(m, 300);
    picture.Transform(m);
    ASSERT_EQ(picture.m_bRotated, 1);
    ASSERT_FALSE(picture.m_rotDib.empty());
    // A copy, not a reference, since RestoreInitialState changes the bounds it is compared with.
    const RECT frame = picture.m_header.bounds;
    ASSERT_EQ(picture.RestoreInitialState(1), 1);
    const RECT& f = picture.m_header.bounds;
    EXPECT_EQ(f.left, frame.left);
    EXPECT_EQ(f.top, frame.top);
    EXPECT_EQ(f.right - f.left, 600);
    EXPECT_EQ(f.bottom - f.top, 400);
    EXPECT_EQ(picture.m_bRotated, 0);
    EXPECT_TRUE(picture.m_rotDib.empty());
    EXPECT_EQ(picture.m_nWidth, 3);
    EXPECT_EQ(picture.m_nOriginX, f.left);
}

TEST(PictureBrightness, ShiftsSaturatesAndLeavesDeepPicturesAlone) {
    struct Row {
        int bits, palette, delta;
        bool changes;
    };
    // Covers a plain shift, saturation at both ends and indexed pictures with 256 and 16 colours.
    // The 16-bit and 32-bit pictures and a delta of 0 must leave every byte alone.
    const Row rows[] = {{24, 0, 60, true}, {24, 0, 200, true}, {24, 0, -200, true}, {8, 256, 60, true},
                        {4, 16, -60, true}, {16, 0, 60, false},  {32, 0, 60, false},  {24, 0, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.bits) + " bits, delta " + std::to_string(row.delta));
        const Bytes dib = Packed({4, 2, row.bits, row.palette});
        CImage picture;
        ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
        const Bytes before = picture.m_dib;
        picture.AdjustBrightness(row.delta);
        if (!row.changes) {
            EXPECT_EQ(picture.m_dib, before);
            continue;
        }
        // The colour table of an indexed picture, the pixel bytes of a
        // 24-bit one; the reserved byte of table entries and the row
        // padding stay.
        const size_t table = static_cast<size_t>(row.palette) * 4;
        const size_t row24 = bmpfixture::RowBytes(4, 24);
        for (size_t at = 40; at < before.size(); ++at) {
            const bool isTable = at < 40 + table;
            // Table entries are four bytes, blue, green, red and reserved, so a remainder of 3
            // marks the reserved byte. With 256 colours the table covers offsets 40 to 1063, and
            // the indices after it must not change. At 24 bits, the 12 colour bytes of each
            // four-pixel row shift.
            const bool shifts = row.bits == 24 ? (at - 40) % row24 < 12 : isTable && (at - 40) % 4 != 3;
            // The sum is computed as int, so it is clamped and cannot wrap: 100 + 200 gives 255,
            // and 100 - 200 gives 0.
            EXPECT_EQ(picture.m_dib[at], shifts ? std::clamp(before[at] + row.delta, 0, 255) : before[at]) << at;
        }
        if (row.delta == 200) {
            // Makes sure the top of the range is really reached, which takes at least one source
            // byte of 55 or more.
            EXPECT_EQ(*std::max_element(picture.m_dib.begin() + 40, picture.m_dib.end()), 255);
        }
    }
}

}  // namespace test_file_image_picturetransform_test

namespace test_file_image_picturetransform_test {

// The rotated copy of pictures of odd sizes and every depth, turned,
// mirrored, sheared and stretched: its bytes (header, table, rows with
// padding) are held by their FNV-1a digest, so any change in which source
// pixel lands where shows.
std::uint64_t Digest(const Bytes& bytes) {
    // The 64-bit FNV-1a start value. Each byte is XORed in before the multiplication, whose
    // unsigned overflow is part of the algorithm. The result depends on byte order, so swapped
    // pixels change it too.
    std::uint64_t h = 14695981039346656037ull;
    for (BYTE b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(PictureRotatedCopy, KeepsItsPixelsAcrossAnglesSizesAndDepths) {
    enum Extra { kNone, kMirror, kShear, kStretch };
    struct Case {
        int width, height, bits, palette;
        double degrees;
        Extra extra;
        std::uint64_t digest;
    };
    // The digests cover the exact output bytes, so a change in rounding or in the size of the copy
    // fails here even if the picture looks the same. A mismatch does not tell which pixel moved.
    // The 180° case is upright again but still expects a copy, as nothing is drawn in this test.
    const Case cases[] = {
        {7, 5, 24, 0, 30, kNone, 0xfe60375d3e40717full},       {13, 9, 24, 0, 45, kNone, 0x9206507f597e9481ull},     {33, 17, 24, 0, 137.5, kNone, 0x078bde78d5a16d5cull},
        {1, 1, 24, 0, 30, kNone, 0x239c7ddda56a82ceull},       {2, 9, 24, 0, -17, kNone, 0x83c577ade58ae7deull},     {31, 23, 24, 0, 1, kNone, 0xec605f244c2c4f1bull},
        {31, 23, 24, 0, 90, kNone, 0x3094969460d2262aull},     {31, 23, 24, 0, 180, kNone, 0xee9b1c3def685cbaull},   {31, 23, 24, 0, 270, kNone, 0xf1a148e57b290bc2ull},
        {29, 11, 32, 0, 30, kNone, 0x5c377c2c0d62b246ull},     {29, 11, 16, 0, 200, kNone, 0xf8aa5a251496f6e9ull},   {29, 11, 8, 256, 30, kNone, 0x45f0969824332147ull},
        {37, 13, 8, 256, 359, kNone, 0x90a6388d5f728e34ull},   {29, 11, 4, 16, 30, kNone, 0x6ca286bfea4adefeull},    {35, 19, 4, 16, 77, kNone, 0x21ba342d96250805ull},
        {29, 11, 1, 2, 30, kNone, 0xdea9e869e74c6a84ull},      {45, 21, 1, 2, 123, kNone, 0xa2a8aff7ecfcbda7ull},    {17, 15, 24, 0, 30, kMirror, 0xd1303373caa18d3dull},
        {17, 15, 8, 256, 60, kMirror, 0x5b38467312e4bca8ull},  {17, 15, 24, 0, 0, kShear, 0xf5a69cae30160737ull},    {19, 14, 4, 16, 10, kShear, 0xe9dbc89147118445ull},
        {17, 15, 24, 0, 25, kStretch, 0x37e466aab57b7a38ull},  {23, 7, 1, 2, 300, kStretch, 0xc4c911ab84a5e3b2ull},  {64, 48, 24, 0, 33.3, kNone, 0x8915ce08de8bcd3aull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.bits) +
                     " bits, " + std::to_string(c.degrees) + " degrees, extra " + std::to_string(c.extra));
        const Bytes dib = Packed({c.width, c.height, c.bits, c.palette});
        CImage picture;
        ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
        AffineMatrix m;
        // Stretch and shear come before the turn and the mirror after it. Matrix products depend
        // on their order, so moving one of these steps would change the digests.
        if (c.extra == kStretch) {
            MatrixScale(m, 2, 1.3);
            picture.Transform(m);
        }
        if (c.extra == kShear) {
            MatrixShearX(m, 70 * kPi / 180, 0);
            picture.Transform(m);
        }
        // The shear case with 0 degrees skips the turn, so there the shear alone must produce the
        // copy.
        if (c.degrees != 0) RotateObject(&picture, c.degrees * kPi / 180);
        if (c.extra == kMirror) {
            MatrixFlipHorizontal(m, 100);
            picture.Transform(m);
        }
        ASSERT_EQ(picture.m_bRotated, 1);
        ASSERT_FALSE(picture.m_rotDib.empty());
        // On failure the actual digest is printed in the same notation as the table.
        EXPECT_EQ(Digest(picture.m_rotDib), c.digest) << std::hex << "0x" << Digest(picture.m_rotDib) << "ull";
    }
}

}  // namespace test_file_image_picturetransform_test
