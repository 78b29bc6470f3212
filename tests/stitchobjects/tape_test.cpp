// The tape object: its stored form, transforms, bounds and selection.
#include "tests/stitchobjects/tapetestsupport.h"

#include <cstring>

#include "geometry/matrix.h"
#include "platform/base/archive.h"
#include "tests/support/archivebytes.h"

namespace test_file_stitchobjects_tape_test {

using namespace tapetest;

namespace {

// Reads six three-byte records behind a 512-byte header into a new tape, which the caller owns;
// the tests hold it in a unique_ptr. The bounds are updated here because the tests read them from
// the header.
CTape* DstTape() {
    const Bytes file = WithHeader(512, {0x00, 0x00, 0x83, 0x04, 0x00, 0x03, 0x00, 0x80, 0x03,
                                        0x00, 0x00, 0xC3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xF3});
    auto* tape = new CTape;
    Read(*tape, 2200, file);
    tape->UpdateBounds(1);
    return tape;
}

int Int32At(const Bytes& b, size_t at) {
    // The low byte comes first. The top byte is made unsigned before the shift, since 0x80 or more
    // shifted by 24 would not fit an int. There is no range check, so four bytes must follow from
    // the given position.
    return static_cast<int>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<unsigned>(b[at + 3]) << 24));
}

TEST(Tape, StoredFormAndRoundTrip) {
    std::unique_ptr<CTape> tape(DstTape());
    tape->m_link.CutMode = 1;
    tape->m_compensation.bOn = 1;
    tape->m_byTapeFlag = 0x5A;
    tape->m_nSequinCodeMode = 3;
    const Bytes bytes = testsupport::Store(*tape);
    const Bytes stitchBytes = testsupport::Store(tape->m_stitch);
    // version, header, link-line and compensation records, the stitches,
    // the flag byte
    ASSERT_EQ(bytes.size(), 4 + (4 + 56) + (4 + 96) + (4 + 16) + stitchBytes.size() + 5);
    // The offsets add up from the record sizes above: the header starts at 4, the link line at 4 +
    // 60 = 64, compensation at 64 + 100 = 164 and the stitches at 164 + 20 = 184. Each of the
    // three records opens with its own zero int.
    EXPECT_EQ(Int32At(bytes, 0), 0);
    EXPECT_EQ(Int32At(bytes, 4), 0);
    EXPECT_EQ(Int32At(bytes, 8), CTape::kTypeCode);
    EXPECT_EQ(Int32At(bytes, 64), 0);
    EXPECT_EQ(Int32At(bytes, 164), 0);
    EXPECT_EQ(Int32At(bytes, 168), 1);  // compensation on
    EXPECT_TRUE(std::equal(stitchBytes.begin(), stitchBytes.end(), bytes.begin() + 184));
    EXPECT_EQ(Int32At(bytes, bytes.size() - 5), 0);
    EXPECT_EQ(bytes.back(), 0x5A);

    CTape back;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(BlocksOf(back.m_stitch), BlocksOf(tape->m_stitch));
    EXPECT_EQ(std::memcmp(&back.m_header.bounds, &tape->m_header.bounds, sizeof(RECT)), 0);
    EXPECT_EQ(back.m_header.centreX, tape->m_header.centreX);
    EXPECT_EQ(back.m_link.CutMode, 1);
    EXPECT_EQ(back.m_compensation.bOn, 1);
    EXPECT_EQ(back.m_byTapeFlag, 0x5A);
    // The sequin mode was set to 3 before storing but is not part of the stored form, so a loaded
    // tape has 0.
    EXPECT_EQ(back.m_nSequinCodeMode, 0);
    EXPECT_EQ(testsupport::Store(back), bytes);
    // A copy (clipboard, undo) is stored as the original was.
    std::unique_ptr<CTape> copy(tape->Clone());
    EXPECT_EQ(testsupport::Store(*copy), bytes);

    Bytes version1 = bytes;
    // Changes the low byte of the leading version int, which turns version 0 into 1.
    version1[0] = 1;
    int cause = CArchiveException::none;
    CTape bad;
    try {
        testsupport::LoadWith(version1, [&](CArchive& ar) { bad.Serialize(ar); });
    } catch (const CArchiveException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CArchiveException::badVersion);
}

TEST(Tape, TransformsAndBounds) {
    std::unique_ptr<CTape> tape(DstTape());
    const RECT before = tape->m_header.bounds;
    AffineMatrix m;
    MatrixIdentity(m);
    m.m[2][0] = 10.5;
    m.m[2][1] = -10.5;
    tape->Transform(m, 0, 0, 0);
    EXPECT_EQ(tape->m_header.bounds.left, before.left + 11);
    EXPECT_EQ(tape->m_header.bounds.bottom, before.bottom - 11);
    // Halves round away from zero: 90 + 10.5 becomes 101 and 0 - 10.5 becomes -11.
    EXPECT_EQ(BlocksOf(tape->m_stitch)[0].points[1], S(101, -11));

    AffineMatrix turn;
    MatrixIdentity(turn);
    turn.m[0][0] = 0;
    turn.m[0][1] = 1;
    turn.m[1][0] = -1;
    turn.m[1][1] = 0;
    tape->Transform(turn, 7, 8, 1);
    EXPECT_EQ(tape->m_header.refX, 7);
    EXPECT_EQ(tape->m_header.refY, 8);
    const RECT& r = tape->m_header.bounds;
    // The quarter turn maps x to -y, so the new left edge is the negated largest y, which was the
    // bottom edge after the first move.
    EXPECT_EQ(r.left, -(before.bottom - 11));

    CTape codes;
    codes.m_stitch.Blocks().AddTail(new CNeedleStitch(3, 4));
    codes.UpdateBounds(1);
    EXPECT_TRUE(IsRectEmpty(&codes.m_header.bounds));
    POINT a, b;
    EXPECT_EQ(codes.GetEndPoints(&a, &b), 0);
}

TEST(Tape, SelectionModes) {
    std::unique_ptr<CTape> tape(DstTape());
    RECT out{};
    // The hit also selects the tape, and the next call depends on that, so the order of these
    // calls matters.
    EXPECT_EQ(tape->HitTestBounds(50, -10, &out, 0), 1);
    EXPECT_EQ(tape->HitTestBounds(50, -10, &out, 2), 0);  // selected and hit: deselected
    EXPECT_EQ(tape->HitTestBounds(5000, 0, &out, 2), 0);
    tape->m_bSelected = 1;
    EXPECT_EQ(tape->HitTestPoint(5000, 0, &out, 1, nullptr), 1);  // kept without a test
    // Mode -1 answers 0 for a miss but leaves the selection as it was.
    EXPECT_EQ(tape->HitTestBounds(5000, 0, &out, -1), 0);
    EXPECT_EQ(tape->m_bSelected, 1);
}

}  // namespace

}  // namespace test_file_stitchobjects_tape_test
