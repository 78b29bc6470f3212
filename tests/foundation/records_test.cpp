// Stored forms of the object header, style, matrix and parameter records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/records_header.h"
#include "foundation/records_lettering.h"
#include "foundation/records_stitch.h"
#include "foundation/settings.h"
#include "geometry/matrix.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/support/archivebytes.h"

namespace test_file_foundation_records_test {

namespace {

using testsupport::Bytes;

using testsupport::Store;

// Loads bytes into r; the archive must have been read to its end.
template <class R>
void Load(void (*serialize)(CArchive&, R&), Bytes bytes, R& r) {
    // A reader that leaves a field unread fails here even when the values checked later are right.
    // Exceptions thrown by the reader come out of this call, which is what lets CauseOf wrap it.
    EXPECT_EQ(testsupport::LoadWith(std::move(bytes), [&](CArchive& ar) { serialize(ar, r); }), 0u);
}

// Copies instead of casting, since stored fields are packed and can fall on odd offsets, such as
// 17 in the style record. The offset is not checked against the size: the tests assert the size of
// the bytes before they read from them.
int IntAt(const Bytes& b, size_t off) {
    int v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}
double DoubleAt(const Bytes& b, size_t off) {
    double v;
    std::memcpy(&v, b.data() + off, 8);
    return v;
}

// Builds a stored form by hand.
struct Writer {
    // Each call appends its value without padding and returns the writer, so a chain reads in file
    // order; the closing .b copies the bytes out before the temporary goes away.
    Bytes b;
    Writer& I(int v) {
        BYTE x[4];
        std::memcpy(x, &v, 4);
        b.insert(b.end(), x, x + 4);
        return *this;
    }
    Writer& D(double v) {
        BYTE x[8];
        std::memcpy(x, &v, 8);
        b.insert(b.end(), x, x + 8);
        return *this;
    }
    Writer& Raw(std::initializer_list<int> bytes) {
        for (int v : bytes) b.push_back(static_cast<BYTE>(v));
        return *this;
    }
    Writer& Zeros(int n) {
        b.insert(b.end(), static_cast<size_t>(n), 0);
        return *this;
    }
    Writer& Append(const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// -1 stands for a run without an archive exception; exceptions of other types pass through and
// fail the test.
int CauseOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// asin(1) is half of pi. The angles are compared for exact equality, so this has to come out as
// the same double that the records use for pi / 36 and pi / 10.
const double kPi = 2.0 * std::asin(1.0);

}  // namespace

// ---- object header ----

TEST(DrawObjectHeaderRecord, NewHeaderIsSixtyExactBytes) {
    // The sizes add up as 4 + 4 + 4 + 16 + 16 + 8 + 4 + 4 = 60. The gap is part of the stored form
    // and is written as zeros; it puts the centre 8 bytes past the type.
    DrawObjectHeader h;
    DrawObjectHeader::Init(&h);
    const Bytes expected = Writer()
                               .I(0)           // version
                               .I(-1)          // type
                               .Zeros(4)       // gap
                               .D(0.0).D(0.0)  // centre
                               .Zeros(16)      // bounds
                               .I(0).I(0)      // reference point
                               .Raw({1, 1, 1, 0})
                               .Zeros(4)
                               .b;
    EXPECT_EQ(Store(SerializeDrawObjectHeader, h), expected);
}

TEST(DrawObjectHeaderRecord, FlagsCentreAndOffset) {
    DrawObjectHeader h;
    // With a header as second argument the result holds the asked bits that are on; with null it
    // holds those that are off. A null first header gives 0. Bit 8 works in reverse on the locked
    // byte: it is on while the object is unlocked, so clearing it sets locked to 1.
    EXPECT_EQ(DrawObjectHeader::GetFlagMask(&h, &h, 15), 15);
    EXPECT_EQ(DrawObjectHeader::GetFlagMask(&h, nullptr, 15), 0);
    EXPECT_EQ(DrawObjectHeader::GetFlagMask(nullptr, &h, 15), 0);
    DrawObjectHeader::SetFlags(&h, 0, 8);
    EXPECT_EQ(h.locked, 1);
    EXPECT_EQ(DrawObjectHeader::GetFlagMask(&h, &h, 8), 0);
    EXPECT_EQ(DrawObjectHeader::GetFlagMask(&h, nullptr, 8), 8);
    DrawObjectHeader::SetFlags(&h, 0, 7);
    EXPECT_EQ(DrawObjectHeader::GetFlagMask(&h, nullptr, 15), 15);
    DrawObjectHeader::SetFlags(&h, 1, 15);
    EXPECT_EQ(DrawObjectHeader::GetFlagMask(&h, &h, 15), 15);

    // (-3 + 0) / 2 is -1.5 for the centre, while the integer reference point drops the fraction
    // towards zero and becomes -1, not -2.
    h.bounds = {-3, -3, 0, 0};
    DrawObjectHeader::UpdateCentre(&h, 1);
    EXPECT_EQ(h.centreX, -1.5);
    EXPECT_EQ(h.centreY, -1.5);
    EXPECT_EQ(h.refX, -1);
    EXPECT_EQ(h.refY, -1);

    // Bounds, centre and reference point move together: left -3 + 10 = 7, bottom 0 + 20 = 20,
    // centre -1.5 + 10 = 8.5, reference y -1 + 20 = 19.
    DrawObjectHeader::Offset(&h, 10, 20);
    EXPECT_EQ(h.bounds.left, 7);
    EXPECT_EQ(h.bounds.bottom, 20);
    EXPECT_EQ(h.centreX, 8.5);
    EXPECT_EQ(h.refY, 19);
    DrawObjectHeader::Offset(nullptr, 1, 1);  // nothing happens

    DrawObjectHeader layer;
    layer.visible = 0;
    layer.printable = 0;
    layer.editable = 0;
    DrawObjectHeader obj;
    // The mask bits differ from those of SetFlags: 8 picks visible here, but acts on locked there.
    // Flags outside the mask keep the object's own value, so the layer's zeros for printable and
    // editable arrive only with the second call.
    DrawObjectHeader::ApplyLayerFlags(&obj, &layer, 8);  // visible only
    EXPECT_EQ(obj.visible, 0);
    EXPECT_EQ(obj.printable, 1);
    EXPECT_EQ(obj.editable, 1);
    DrawObjectHeader::ApplyLayerFlags(&obj, &layer, 2 | 4);
    EXPECT_EQ(obj.printable, 0);
    EXPECT_EQ(obj.editable, 0);
}

// ---- object style ----

TEST(ObjectStyleRecord, DefaultIsFiftyNineBytes) {
    // The fields follow one another without padding, so the one-byte style A at 16 pushes the pen
    // part to the odd offset 17. Besides the leading version, the first part, the pen and the fill
    // each carry one of their own, at 4, 17 and 47.
    ObjectStyle s;
    const Bytes b = Store(SerializeObjectStyle, s);
    ASSERT_EQ(b.size(), 59u);
    EXPECT_EQ(IntAt(b, 0), 1);                                // version
    EXPECT_EQ(IntAt(b, 4), 0);                                // first part version
    EXPECT_EQ(IntAt(b, 8), 0);                                // role
    EXPECT_EQ(IntAt(b, 12), -1);                              // pattern index
    EXPECT_EQ(b[16], 0);                                      // style A
    EXPECT_EQ(IntAt(b, 17), 0);                               // pen part version
    EXPECT_EQ(DoubleAt(b, 21), 1.0);                          // line width
    EXPECT_EQ(Bytes(b.begin() + 29, b.begin() + 33), (Bytes{0xFF, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(IntAt(b, 33), -1);                              // palette index
    EXPECT_EQ(IntAt(b, 37), 0);                               // style B
    EXPECT_EQ(b[41], 1);                                      // style C
    EXPECT_EQ(b[42], 0);                                      // style D
    EXPECT_EQ(IntAt(b, 43), 0);                               // reserved
    EXPECT_EQ(IntAt(b, 47), 0);                               // fill part version
    EXPECT_EQ(IntAt(b, 51), 0);                               // filled
    EXPECT_EQ(IntAt(b, 55), 0);                               // fill colour
}

TEST(ObjectStyleRecord, VersionZeroBlock) {
    // The version is followed by one block of 40 bytes that includes padding. The four bytes at
    // the link's place are junk here and must not reach patternLink, which has to be null
    // afterwards.
    const Bytes old = Writer()
                          .I(0)
                          .I(15)                        // role
                          .Raw({0xDE, 0xAD, 0xBE, 0xEF})  // old link place
                          .I(2)                         // pattern index
                          .Raw({7, 0xAA, 0xAA, 0xAA})   // style A and padding
                          .D(2.5)
                          .I(0x00123456)
                          .I(42)
                          .I(9)
                          .Raw({3, 4, 0xAA, 0xAA})
                          .b;
    ASSERT_EQ(old.size(), 44u);
    ObjectStyle s;
    // Version 0 has no fill fields. These two are set beforehand to show that loading leaves them
    // alone instead of resetting them.
    s.filled = 1;
    s.fillColour = 0x00ABCDEF;
    Load(SerializeObjectStyle, old, s);
    EXPECT_EQ(s.patternLink, nullptr);
    EXPECT_EQ(s.role, 15);
    EXPECT_EQ(s.patternIndex, 2);
    EXPECT_EQ(s.styleA, 7);
    EXPECT_EQ(s.lineWidth, 2.5);
    EXPECT_EQ(s.colour, 0x00123456u);
    EXPECT_EQ(s.paletteIndex, 42);
    EXPECT_EQ(s.styleB, 9);
    EXPECT_EQ(s.styleC, 3);
    EXPECT_EQ(s.styleD, 4);
    EXPECT_EQ(s.filled, 1);
    EXPECT_EQ(s.fillColour, 0x00ABCDEFu);
}

TEST(ObjectStyleRecord, UnknownPartVersionFailsAndKeepsTheStyle) {
    ObjectStyle s;
    s.role = 1;
    Bytes b = Store(SerializeObjectStyle, s);
    // This is the low byte of the four at offset 17. The role stands earlier in the stream, at 8,
    // so keeping 700 requires the reader to hold its values back until the versions of the parts
    // have been accepted.
    b[17] = 1;  // pen part version
    ObjectStyle back;
    back.role = 700;
    EXPECT_EQ(CauseOf([&] { Load(SerializeObjectStyle, b, back); }), CArchiveException::badVersion);
    EXPECT_EQ(back.role, 700);
}

TEST(ObjectStyleRecord, CopyChangedTakesPenAndFillOnly) {
    ObjectStyle a, b;
    a.role = 15;
    a.styleA = 3;
    b.role = 1;
    b.lineWidth = 3.0;
    b.colour = 0x10;
    b.paletteIndex = 5;
    b.filled = 1;
    b.fillColour = 0x20;
    b.styleB = 77;
    // Line width, colour, palette index and the two fill fields go from b to a; role, styleA and
    // styleB stay as they were. The answer is 1 here, where the five copied fields differ.
    EXPECT_EQ(ObjectStyle::CopyChanged(&a, &b), 1);
    EXPECT_EQ(a.role, 15);
    EXPECT_EQ(a.styleA, 3);
    EXPECT_EQ(a.styleB, 0);
    EXPECT_EQ(a.lineWidth, 3.0);
    EXPECT_EQ(a.colour, 0x10u);
    EXPECT_EQ(a.paletteIndex, 5);
    EXPECT_EQ(a.filled, 1);
    EXPECT_EQ(a.fillColour, 0x20u);
}

TEST(MatrixRecord, NineDoublesInRowOrder) {
    AffineMatrix m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.m[r][c] = r * 3 + c + 0.5;
    // Entry [r][c] holds r * 3 + c + 0.5, so [1][2] is 5.5 and must appear at offset 5 * 8 = 40.
    // The 72 bytes are the nine doubles alone, with no version in front.
    const Bytes b = Store(SerializeMatrix, m);
    ASSERT_EQ(b.size(), 72u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(DoubleAt(b, 8 * i), i + 0.5);
}

// ---- page size ----

TEST(PageSizeRecord, Presets) {
    PageSize p;
    // A preset number out of range, 9 here and -1 further down, falls back to preset 3: 609.6 by
    // 457.2 mm, or 24 by 18 inches.
    PageSize::SetPreset(&p, 9, 1);
    EXPECT_EQ(p.preset, 3);
    EXPECT_DOUBLE_EQ(p.width, 609.6);
    EXPECT_DOUBLE_EQ(p.height, 457.2);
    EXPECT_EQ(p.unit, 1);
    PageSize::SetPreset(&p, 0, 0);
    EXPECT_EQ(p.preset, 0);
    // Unit 0 counts tenths of a millimetre: 15240 is 1524 mm or 60 inches, and 11176 is 44 inches.
    EXPECT_EQ(p.width, 15240.0);
    EXPECT_EQ(p.height, 11176.0);
    EXPECT_EQ(p.unit, 0);
    PageSize::SetPreset(&p, 6, 4);
    EXPECT_DOUBLE_EQ(p.width, 10.0);  // 254 mm in inches
    EXPECT_EQ(p.unit, 4);
    PageSize::SetPreset(&p, -1, 7);  // unknown unit counts as mm
    EXPECT_EQ(p.preset, 3);
    EXPECT_EQ(p.unit, 7);
    EXPECT_DOUBLE_EQ(p.width, 609.6);
}

TEST(PageSizeRecord, SameUnitScale) {
    PageSize a, b;
    PageSize::SetPreset(&a, 5, 0);
    b = a;
    EXPECT_EQ(SameUnitScale(a, b), 1);
    b.height += 1.0;
    EXPECT_EQ(SameUnitScale(a, b), 0);
    PageSize c;
    c.unit = 5;  // design units: 0.1 mm is 10 of them
    c.width = a.width * 10.0;
    c.height = a.height * 10.0;
    // Sizes are compared after conversion, so different units with the same real extent count as
    // equal.
    EXPECT_EQ(SameUnitScale(a, c), 1);
}

// ---- stitch records ----

TEST(SatinRecord, NewRecordWrittenAtOnce) {
    // SatinParams::Init takes its compensation from the global settings. They get values by which
    // the block at 672 can be recognised, and are put back directly after Init, before a failed
    // assertion can leave the test.
    const CompensationParams saved = g_embroiderySysParams.compensation;
    g_embroiderySysParams.compensation.bOn = 1;
    g_embroiderySysParams.compensation.dLen = 0.25;
    SatinParams p;
    SatinParams::Init(p);
    g_embroiderySysParams.compensation = saved;

    const Bytes b = Store(SerializeSatinParams, p);
    // The blocks lie end to end: 28 bytes of leading fields, density 248, split 76, insertion 204,
    // underlay 36, auxiliary 80 and compensation 20, together 692. A field added to one block
    // moves the offsets of those behind it, including the byte at 556 that a later test patches.
    ASSERT_EQ(b.size(), 692u);
    EXPECT_EQ(IntAt(b, 0), 2);
    EXPECT_EQ(DoubleAt(b, 4), 12.1);
    EXPECT_EQ(DoubleAt(b, 12), 0.5);
    EXPECT_EQ(IntAt(b, 20), 1);   // repeat
    EXPECT_EQ(IntAt(b, 24), 0);   // word B
    // density at 28
    EXPECT_EQ(IntAt(b, 28), 0);
    EXPECT_EQ(IntAt(b, 36), 1);   // measure
    EXPECT_EQ(DoubleAt(b, 44), 0.15);
    EXPECT_EQ(DoubleAt(b, 52), 0.5);
    EXPECT_EQ(IntAt(b, 60), 12);
    EXPECT_EQ(DoubleAt(b, 64), 0.1);
    EXPECT_EQ(DoubleAt(b, 72), 0.54);
    // Rows start at 64 and take 16 bytes each, two doubles with the spacing second; this is the
    // spacing of row 11, the last, at 248.
    EXPECT_EQ(DoubleAt(b, 64 + 11 * 16 + 8), 0.33);
    EXPECT_EQ(DoubleAt(b, 260), 2.0);
    EXPECT_EQ(DoubleAt(b, 268), 0.4);
    // split at 276
    EXPECT_EQ(IntAt(b, 276), 2);
    EXPECT_EQ(IntAt(b, 280), 0);
    EXPECT_EQ(IntAt(b, 284), 2);
    EXPECT_EQ(IntAt(b, 288), 1);
    EXPECT_EQ(IntAt(b, 308), 0);  // gap
    // The split lengths are stored in two copies between 312 and 344; the SplitRecord test shows
    // that the first is ignored on reading.
    EXPECT_EQ(DoubleAt(b, 312), 3.0);
    EXPECT_EQ(DoubleAt(b, 336), 3.0);
    EXPECT_EQ(IntAt(b, 344), 0);
    EXPECT_EQ(IntAt(b, 348), 1);
    // insertion at 352
    EXPECT_EQ(IntAt(b, 352), 0);
    EXPECT_EQ(IntAt(b, 356), 1);
    EXPECT_EQ(DoubleAt(b, 364), 0.4);
    EXPECT_EQ(DoubleAt(b, 372), 0.25);
    EXPECT_EQ(IntAt(b, 380), 1);
    EXPECT_EQ(IntAt(b, 384), 2);
    EXPECT_EQ(DoubleAt(b, 388), -0.2);
    // Each edge has ten ratios of 8 bytes with two words before them, which puts the second edge's
    // first ratio at 388 + 80 + 8 = 476.
    EXPECT_EQ(DoubleAt(b, 476), -0.2);  // second edge, first ratio
    // underlay block at 556
    EXPECT_EQ(IntAt(b, 556), 0);
    EXPECT_EQ(IntAt(b, 560), 0);
    EXPECT_EQ(IntAt(b, 564), 0);
    EXPECT_EQ(DoubleAt(b, 568), 0.2);
    EXPECT_EQ(DoubleAt(b, 576), 1.0);
    EXPECT_EQ(DoubleAt(b, 584), 3.0);
    // auxiliary blocks
    EXPECT_EQ(IntAt(b, 592), 0);
    EXPECT_EQ(DoubleAt(b, 604), 0.33);
    EXPECT_EQ(IntAt(b, 612), 0);
    EXPECT_EQ(DoubleAt(b, 624), 75.0);
    EXPECT_EQ(DoubleAt(b, 632), 0.5);
    EXPECT_EQ(DoubleAt(b, 648), 45.0);
    EXPECT_EQ(IntAt(b, 656), 1);
    EXPECT_EQ(IntAt(b, 660), 0);
    EXPECT_EQ(DoubleAt(b, 664), 8.0);
    // compensation from the global settings
    EXPECT_EQ(IntAt(b, 672), 0);
    EXPECT_EQ(IntAt(b, 676), 1);
    EXPECT_EQ(IntAt(b, 680), 0);
    EXPECT_EQ(DoubleAt(b, 684), 0.25);
}

TEST(SatinRecord, TaSatinInitKeepsWordB) {
    // InitTA resets repeat from 9 to 1 but leaves the 5 in wordB, while the plain Init clears
    // wordB too. A caller of InitTA has to see to wordB itself.
    SatinParams p;
    p.wordB = 5;
    p.repeat = 9;
    SatinParams::InitTA(p);
    EXPECT_EQ(p.wordB, 5);
    EXPECT_EQ(p.repeat, 1);
    SatinParams::Init(p);
    EXPECT_EQ(p.wordB, 0);
}

TEST(DensityRecord, RowCountOutOfRangeIsWrittenAsTwelve) {
    // Storing changes the record here: a count out of range is corrected to 12 in the record
    // itself, not just in the bytes. The form with 12 rows has 248 bytes; rows past the count are
    // not stored, so a count of 3 saves 9 * 16 = 144 bytes and leaves 104.
    for (int count : {40, -1}) {
        DensityParams d;
        d.rowCount = count;
        const Bytes b = Store(SerializeDensityParams, d);
        EXPECT_EQ(d.rowCount, 12);
        ASSERT_EQ(b.size(), 248u);
        EXPECT_EQ(IntAt(b, 32), 12);
    }
    DensityParams d;
    d.rowCount = 3;
    EXPECT_EQ(Store(SerializeDensityParams, d).size(), 248u - 9 * 16);
}

TEST(DensityRecord, ReadCountOutOfRangeReadsTwelveRows) {
    DensityParams d;
    Bytes b = Store(SerializeDensityParams, d);
    // The patch lies over the count at offset 32. The stream still holds 12 rows with
    // gradientSpacing2 behind them, so its 0.4 shows that exactly 12 were consumed.
    std::memcpy(b.data() + 32, "\x28\0\0\0", 4);  // 40
    DensityParams back;
    Load(SerializeDensityParams, b, back);
    EXPECT_EQ(back.rowCount, 12);
    EXPECT_EQ(back.gradientSpacing2, 0.4);
}

TEST(DensityRecord, Scale) {
    // Scale multiplies just the spacings of the mode in use and holds the results within 0.05 to
    // 12.7: mode 0 has the single spacing, mode 1 the rows, mode 2 the two gradient spacings, and
    // mode 3 changes neither the spacing nor the rows. Factor 100 would turn the first row's 0.54
    // into 54, so 12.7 is kept; factor 0.01 would give 0.0054, so 0.05 is. The record is changed
    // in place, hence the Init calls in between.
    DensityParams d;
    d.mode = 1;
    DensityParams::Scale(d, 100.0);
    for (const DensityRow& r : d.rows) EXPECT_EQ(r.spacing, 12.7);
    DensityParams::Init(d);
    d.mode = 1;
    DensityParams::Scale(d, 0.01);
    for (const DensityRow& r : d.rows) EXPECT_EQ(r.spacing, 0.05);
    EXPECT_EQ(d.spacing, 0.5);  // mode 0's spacing is not in use

    DensityParams::Init(d);
    d.mode = 1;
    // Rows past rowCount stay untouched: row 1 doubles from 0.52 to 1.04, row 2 keeps 0.49.
    d.rowCount = 2;
    DensityParams::Scale(d, 2.0);
    EXPECT_EQ(d.rows[1].spacing, 1.04);
    EXPECT_EQ(d.rows[2].spacing, 0.49);

    DensityParams::Init(d);
    DensityParams::Scale(d, 2.0);
    EXPECT_EQ(d.spacing, 1.0);
    // A factor that is not a number must not get into the record; the lower limit takes its place.
    DensityParams::Scale(d, std::nan(""));
    EXPECT_EQ(d.spacing, 0.05);

    DensityParams::Init(d);
    d.mode = 2;
    DensityParams::Scale(d, 10.0);
    EXPECT_EQ(d.gradientSpacing1, 12.7);
    EXPECT_EQ(d.gradientSpacing2, 4.0);

    DensityParams::Init(d);
    d.mode = 3;
    DensityParams::Scale(d, 10.0);
    EXPECT_EQ(d.spacing, 0.5);
    EXPECT_EQ(d.rows[0].spacing, 0.54);
}

TEST(RunRecord, OlderVersions) {
    // Version 1: three doubles and the words at 24, 28, 32, 40, 44.
    RunParams p;
    // The word at offset 36, insertJump, is missing from this version, and so is the fidelity
    // angle, which keeps its initial pi / 36, or 5 degrees. The words 7, 2, 1, 3 and 0 all differ,
    // so a shift by one word would show.
    Load(SerializeRunParams, Writer().I(1).D(3.0).D(10.0).D(0.4).I(7).I(2).I(1).I(3).I(0).b, p);
    EXPECT_EQ(p.step, 3.0);
    EXPECT_EQ(p.wordA, 7);
    EXPECT_EQ(p.repeat, 2);
    EXPECT_EQ(p.wholeRepeat, 1);
    EXPECT_EQ(p.division, 3);
    EXPECT_EQ(p.keepVertices, 0);
    EXPECT_EQ(p.insertJump, 0);
    EXPECT_EQ(p.fidelityAngle, kPi / 36.0);

    // Version 2: no jump insertion word.
    RunParams q;
    Load(SerializeRunParams, Writer().I(2).D(3.0).D(10.0).D(0.4).I(0).I(2).I(0).I(2).I(1).I(1).D(0.2).b, q);
    EXPECT_EQ(q.insertJump, 0);
    EXPECT_EQ(q.variableLength, 1);
    EXPECT_EQ(q.fidelityAngle, 0.2);

    // Version 0: three doubles and the words at 28, 40, 44.
    RunParams r;
    Load(SerializeRunParams, Writer().I(0).D(3.0).D(10.0).D(0.4).I(4).I(2).I(0).b, r);
    EXPECT_EQ(r.repeat, 4);
    EXPECT_EQ(r.division, 2);
    EXPECT_EQ(r.keepVertices, 0);

    // The peculiar version 0: one 40-byte block, four words, the last unused.
    const int saved = g_bPeculiarVersion1;
    g_bPeculiarVersion1 = 1;
    RunParams s;
    Load(SerializeRunParams, Writer().I(0).D(3.0).D(10.0).D(0.4).I(5).I(3).I(0).I(99).b, s);
    g_bPeculiarVersion1 = saved;
    EXPECT_EQ(s.repeat, 5);
    EXPECT_EQ(s.division, 3);
    EXPECT_EQ(s.keepVertices, 0);
    EXPECT_EQ(s.wordA, 0);
}

TEST(RunRecord, CurrentFormIsSixtyFourBytes) {
    RunParams p;
    const Bytes b = Store(SerializeRunParams, p);
    // 4 bytes for the version, 24 for three doubles, 28 for seven words and 8 for the fidelity
    // angle.
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(IntAt(b, 0), 3);
    EXPECT_EQ(DoubleAt(b, 4), 2.0);
    EXPECT_EQ(IntAt(b, 32), 1);  // repeat
    EXPECT_EQ(IntAt(b, 44), 1);  // division
    EXPECT_EQ(DoubleAt(b, 56), kPi / 36.0);
}

TEST(TatamiRecord, OlderVersionsKeepTheirDefaults) {
    // The fresh record takes recognisable compensation values from the global settings, and each
    // older form is loaded into a copy of it. Neither form carries a compensation block, so the
    // 0.3 found afterwards is what the record held before the load.
    const CompensationParams saved = g_embroiderySysParams.compensation;
    g_embroiderySysParams.compensation.bOn = 1;
    g_embroiderySysParams.compensation.dLen = 0.3;
    TatamiParams fresh;
    TatamiParams::Init(fresh);
    g_embroiderySysParams.compensation = saved;

    SatinInsertParams insert;
    SatinInsertParams::Init(insert, 1);
    UnderlayParams underlay;
    const Bytes insertBytes = Store(SerializeSatinInsertParams, insert);
    const Bytes underlayBytes = Store(SerializeUnderlayParams, underlay);

    const Bytes v1 = Writer()
                         .I(1).D(10.0).D(0.4).D(0.5).I(100).I(200).I(2).I(0)
                         .D(0.5).D(0.9).I(0).D(0.3).D(0.6)
                         .Append(insertBytes).Append(underlayBytes).b;
    TatamiParams a = fresh;
    Load(SerializeTatamiParams, v1, a);
    EXPECT_EQ(a.refX, 100);
    EXPECT_EQ(a.refY, 200);
    EXPECT_EQ(a.angle, 0.5);
    EXPECT_EQ(a.compensation.bOn, 1);
    EXPECT_EQ(a.compensation.dLen, 0.3);

    // Without angle and valueB this form is 16 bytes shorter than version 1; pi / 10, which is 18
    // degrees, and 0.8 come from the fresh record. boundaryType and wordC are in the stream and
    // are read.
    const Bytes v0 = Writer()
                         .I(0).D(10.0).D(0.4).D(0.5).I(100).I(200).I(2).I(0)
                         .I(0).D(0.3).D(0.6)
                         .Append(insertBytes).Append(underlayBytes).b;
    TatamiParams b = fresh;
    Load(SerializeTatamiParams, v0, b);
    EXPECT_EQ(b.boundaryType, 2);
    EXPECT_EQ(b.wordC, 0);
    EXPECT_EQ(b.angle, kPi / 10.0);
    EXPECT_EQ(b.valueB, 0.8);
    EXPECT_EQ(b.compensation.dLen, 0.3);
}

TEST(SplitRecord, OlderVersionsAndSecondLengthCopy) {
    SatinSplitParams p;
    p.fixedLength1 = 1.5;
    Bytes b = Store(SerializeSatinSplitParams, p);
    ASSERT_EQ(b.size(), 76u);
    // The first copy of the lengths is ignored on reading.
    const double other = 9.0;
    // Puts 9 over fixedLength1 in the first copy, 36 bytes into the block. Getting 1.5 back shows
    // that the second copy is the one that counts.
    std::memcpy(b.data() + 12 + 24, &other, 8);
    SatinSplitParams back;
    Load(SerializeSatinSplitParams, b, back);
    EXPECT_EQ(back.fixedLength1, 1.5);

    // Each older form is the current one with its last words cut off: version 1 lacks staggering,
    // version 0 lacks staggered as well. The targets are preset to the opposite of the initial
    // values, so that a reader filling in defaults would be noticed.
    Bytes v1(b.begin(), b.end() - 4);
    v1[0] = 1;
    SatinSplitParams s1;
    s1.staggering = 0;
    Load(SerializeSatinSplitParams, v1, s1);
    EXPECT_EQ(s1.staggering, 0);

    Bytes v0(b.begin(), b.end() - 8);
    v0[0] = 0;
    SatinSplitParams s0;
    s0.staggered = 1;
    Load(SerializeSatinSplitParams, v0, s0);
    EXPECT_EQ(s0.staggered, 1);
}

TEST(StereoAndEStitchRecords, VersionZeroTakesTheTrailingCompensation) {
    CompensationParams c;
    c.bOn = 1;
    c.dLen = 0.4;
    // Sixteen old bytes sit between the fields and the compensation. They have to be skipped:
    // their 0.9 must not turn up in auxA.value, which keeps 0.33, and without the skip the
    // compensation would be read from the wrong place. The second record follows the same scheme.
    const Bytes v0 = Writer()
                         .I(0).D(10.0).D(0.4).D(0.7).I(5).I(0)
                         .I(1).I(0).D(0.9)  // old bytes 32..47
                         .Append(Store(SerializeCompensationParams, c)).b;
    StereoParams s;
    Load(SerializeStereoParams, v0, s);
    EXPECT_EQ(s.density, 0.7);
    EXPECT_EQ(s.segments, 5);
    EXPECT_EQ(s.auxA.value, 0.33);
    EXPECT_EQ(s.compensation.bOn, 1);
    EXPECT_EQ(s.compensation.dLen, 0.4);

    const Bytes e0 = Writer()
                         .I(0).D(0.8).I(2).I(0).D(3.0).D(10.0).D(0.4).I(4).I(0)
                         .Zeros(16)  // old bytes 48..63
                         .Append(Store(SerializeCompensationParams, c)).b;
    EStitchParams e;
    Load(SerializeEStitchParams, e0, e);
    EXPECT_EQ(e.density, 0.8);
    EXPECT_EQ(e.singleCount, 2);
    EXPECT_EQ(e.minStep, 0.4);
    EXPECT_EQ(e.repeat, 4);
    EXPECT_EQ(e.auxA.value, 0.33);
    EXPECT_EQ(e.compensation.dLen, 0.4);
}

TEST(ShapeRecords, OlderFormsAndSizes) {
    CrossShapeParams cross;
    const Bytes c = Store(SerializeCrossShapeParams, cross);
    EXPECT_EQ(c, Writer().I(0).D(12.1).D(0.5).D(0.0).D(0.0).D(0.0).D(4.0).I(0).b);
    EXPECT_EQ(c.size(), 56u);

    AstroidShapeParams a;
    Load(SerializeAstroidShapeParams, Writer().I(0).D(10.0).D(0.4).I(1).D(3.0).I(2).b, a);
    EXPECT_EQ(a.jump, 1);
    EXPECT_EQ(a.repeat, 2);
    EXPECT_EQ(a.wholeRepeat, 0);

    DupFillParams d;
    // Version 0 lacks remainderDivision and keepCodes, which keep their initial 0 and 1. The one
    // division word is 0 where the initial value is 1, so it is seen to be read.
    Load(SerializeDupFillParams,
         Writer().I(0).D(10.0).D(0.4).D(3.0).D(3.0).I(0).I(1).I(2).I(3).I(4).D(2.0).D(0.5).I(1).b, d);
    EXPECT_EQ(d.baseDivision, 0);
    EXPECT_EQ(d.remainderDivision, 0);
    EXPECT_EQ(d.words[3], 4);
    EXPECT_EQ(d.mirror, 1);
    EXPECT_EQ(d.keepCodes, 1);
}

TEST(LetteringRecords, InitialValues) {
    TextFontSpec f;
    f.face = "x";
    TextFontSpec::Init(f);
    EXPECT_EQ(f.face, CString("Courier New"));
    InputMapping m;
    EXPECT_EQ(m.refPoints[1].x, 10000);
    EXPECT_EQ(m.refPoints[3].x, 10000);
    const Bytes b = Store(SerializeInputMapping, m);
    EXPECT_EQ(b.size(), 4u + 4 + 16 + 32 + 4 + 8 + 4 + 16);
    PageLayoutState s;
    PageLayoutState::Init(s);
    EXPECT_EQ(s.scale, 1.0);
    EXPECT_EQ(s.value, 0.3);
    EXPECT_EQ(s.word6, 1);
}

// ---- every record: round trip, truncation, unknown version ----

namespace {

// Hides the record's type behind functions over bytes, so that one loop can run the same checks
// over records of unlike types. Each function builds a new record when called, so the cases share
// no state and their order does not matter.
struct RecordCase {
    std::string name;
    std::function<Bytes()> store;           // a changed record, stored
    std::function<Bytes(const Bytes&)> reload;  // read into a new record and store again
    // Reads bytes into a record holding the changed values: the archive
    // error's cause (-1 for none) and the record stored again afterwards.
    std::function<std::pair<int, Bytes>(const Bytes&)> tryLoad;
};

// R is spelled out at the call, which also selects the right function where one name serves two
// types, as SerializeWaveShapeParams does for the wave and bird records.
template <class R>
RecordCase MakeCase(const char* name, void (*serialize)(CArchive&, R&), std::function<void(R&)> change) {
    RecordCase c;
    c.name = name;
    c.store = [=] {
        R r;
        change(r);
        return Store(serialize, r);
    };
    c.reload = [=](const Bytes& b) {
        R r;
        Load(serialize, b, r);
        return Store(serialize, r);
    };
    // Starts from the changed values, unlike reload, and stores the record whether or not the load
    // failed. A reader that reset the record before failing would then show as a difference from
    // the bytes of store().
    c.tryLoad = [=](const Bytes& b) {
        R r;
        change(r);
        int cause = -1;
        try {
            Bytes copy = b;
            // An empty vector may hand out a null data pointer; reserving a byte gives the memory
            // file a real address even for zero length.
            if (copy.empty()) copy.reserve(1);
            CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
            CArchive ar(&file, CArchive::load);
            serialize(ar, r);
        } catch (const CArchiveException& ex) {
            cause = ex.m_cause;
        }
        return std::make_pair(cause, Store(serialize, r));
    };
    return c;
}

// The changes move fields off their initial values but stay inside the ranges applied on reading;
// a value outside them would come back altered and break the byte-exact round trip. A new record
// type gets the three checks below through one more entry here.
std::vector<RecordCase> AllRecords() {
    return {
        MakeCase<DrawObjectHeader>("DrawObjectHeader", SerializeDrawObjectHeader, [](DrawObjectHeader& h) {
            h.type = 202;
            h.bounds = {1, 2, 3, 4};
            h.centreX = 2.5;
            h.refY = -7;
            h.locked = 1;
        }),
        MakeCase<ObjectStyle>("ObjectStyle", SerializeObjectStyle, [](ObjectStyle& s) {
            s.role = 15;
            s.patternIndex = 3;
            s.styleA = 9;
            s.lineWidth = 2.0;
            s.styleD = 5;
            s.filled = 1;
            s.fillColour = 0x00112233;
        }),
        MakeCase<GroupAttr>("GroupAttr", SerializeGroupAttr, [](GroupAttr& g) { g.words[1] = 8; }),
        MakeCase<AffineMatrix>("AffineMatrix", SerializeMatrix, [](AffineMatrix& m) { MatrixScale(m, 2.0, -3.0); }),
        MakeCase<DensityParams>("DensityParams", SerializeDensityParams, [](DensityParams& d) {
            d.mode = 2;
            // Five rows make index 4 the last one stored; a change to a higher row would not reach
            // the bytes.
            d.rowCount = 5;
            d.rows[4].spacing = 0.77;
            d.gradientSpacing2 = 0.9;
        }),
        MakeCase<SatinSplitParams>("SatinSplitParams", SerializeSatinSplitParams, [](SatinSplitParams& s) {
            s.ratios[4] = 7;
            s.fixedLength2 = 4.5;
            s.staggering = 0;
        }),
        MakeCase<SatinInsertParams>("SatinInsertParams", SerializeSatinInsertParams, [](SatinInsertParams& p) {
            p.method = 2;
            p.edge2.ratios[9] = -0.5;
        }),
        MakeCase<UnderlayParams>("UnderlayParams", SerializeUnderlayParams, [](UnderlayParams& u) {
            u.type = 7;
            u.density = 1.5;
        }),
        MakeCase<ManualParams>("ManualParams", SerializeManualParams, [](ManualParams& m) { m.jump = 1; }),
        MakeCase<RunParams>("RunParams", SerializeRunParams, [](RunParams& r) {
            r.insertJump = 1;
            r.variableLength = 1;
            r.fidelityAngle = 0.3;
        }),
        MakeCase<SatinParams>("SatinParams", SerializeSatinParams, [](SatinParams& s) {
            s.wordB = 4;
            s.density.rowCount = 7;
            s.auxB.value2 = 6.5;
            s.compensation.dLen = 0.5;
        }),
        MakeCase<SatinParams>("TASatinParams", SerializeTASatinParams, [](SatinParams& s) {
            s.repeat = 3;
            s.split.type = 2;
            s.compensation.bOn = 1;
        }),
        MakeCase<JumpSatinParams>("JumpSatinParams", SerializeJumpSatinParams, [](JumpSatinParams& j) {
            j.jumpStep = 5.0;
            j.auxA.word = 2;
            j.compensation.bOn = 1;
        }),
        MakeCase<SatinTatamiParams>("SatinTatamiParams", SerializeSatinTatamiParams, [](SatinTatamiParams& t) {
            t.boundaryType = 3;
            t.boundaryMinStep = 1.1;
            t.underlay.type = 2;
            t.compensation.dLen = 0.2;
        }),
        MakeCase<StereoParams>("StereoParams", SerializeStereoParams, [](StereoParams& s) {
            s.segments = 4;
            s.auxA.value = 0.1;
            s.compensation.bOn = 1;
        }),
        MakeCase<EStitchParams>("EStitchParams", SerializeEStitchParams, [](EStitchParams& e) {
            e.singleCount = 3;
            e.repeat = 2;
            e.compensation.dLen = 0.9;
        }),
        MakeCase<CurveTatamiParams>("CurveTatamiParams", SerializeCurveTatamiParams, [](CurveTatamiParams& c) {
            c.density = 0.7;
            c.compensation.bOn = 1;
        }),
        MakeCase<TatamiParams>("TatamiParams", SerializeTatamiParams, [](TatamiParams& t) {
            t.refX = -40;
            t.valueB = 0.6;
            t.underlayStep = 0.9;
            t.compensation.bOn = 1;
        }),
        MakeCase<DupFillParams>("DupFillParams", SerializeDupFillParams, [](DupFillParams& d) {
            d.remainderDivision = 2;
            d.words[1] = 5;
            d.keepCodes = 0;
        }),
        MakeCase<MotifFillParams>("MotifFillParams", SerializeMotifFillParams, [](MotifFillParams& m) {
            m.stopRotation = 1;
        }),
        MakeCase<HelicalParams>("HelicalParams", SerializeHelicalParams, [](HelicalParams& h) {
            h.clockwise = 0;
            h.density.wordD = 3;
        }),
        MakeCase<BYTE>("TapeFlag", SerializeTapeFlag, [](BYTE& f) { f = 0x5A; }),
        MakeCase<MaltShapeParams>("MaltShapeParams", SerializeMaltShapeParams, [](MaltShapeParams& m) { m.repeat = 2; }),
        MakeCase<WaveShapeParams>("WaveShapeParams", SerializeWaveShapeParams, [](WaveShapeParams& w) { w.repeat = 4; }),
        MakeCase<BirdShapeParams>("BirdShapeParams", SerializeWaveShapeParams, [](BirdShapeParams& b) { b.drops = 1; }),
        MakeCase<SpecialShapeParams>("SpecialShapeParams", SerializeSpecialShapeParams,
                                     [](SpecialShapeParams& s) { s.repeat = 3; }),
        MakeCase<LinksShapeParams>("LinksShapeParams", SerializeLinksShapeParams, [](LinksShapeParams& l) { l.repeat = 6; }),
        MakeCase<AstroidShapeParams>("AstroidShapeParams", SerializeAstroidShapeParams,
                                     [](AstroidShapeParams& a) { a.wholeRepeat = 1; }),
        MakeCase<CrossShapeParams>("CrossShapeParams", SerializeCrossShapeParams, [](CrossShapeParams& c) { c.type = 1; }),
        MakeCase<SlantTextureParams>("SlantTextureParams", SerializeSlantTextureParams,
                                     [](SlantTextureParams& s) { s.refY = -3; }),
        MakeCase<PatternHeader>("PatternHeader", SerializePatternHeader, [](PatternHeader& p) {
            p.name = "主题";
            p.name3 = "c";
            p.reserved = 1.25;
            p.p2 = {-5, 6};
        }),
        MakeCase<TextFontSpec>("TextFontSpec", SerializeTextFontParams, [](TextFontSpec& f) {
            f.face = "宋体";
            f.extra[2] = 2.0;
        }),
        MakeCase<TextLayoutParams>("TextLayoutParams", SerializeTextLayoutParams, [](TextLayoutParams& l) { l.flag = 0; }),
        MakeCase<InputMapping>("InputMapping", SerializeInputMapping, [](InputMapping& m) {
            m.refPoints[2] = {7, 8};
            m.inputArea = {1, 2, 300, 400};
        }),
    };
}

}  // namespace

TEST(AllRecords, RoundTripIsByteExact) {
    for (const RecordCase& c : AllRecords()) {
        SCOPED_TRACE(c.name);
        const Bytes b = c.store();
        // The bytes pass through a record with initial values, so a changed field that is written
        // but not taken over on reading falls back to its initial value and the bytes differ.
        EXPECT_EQ(c.reload(b), b);
    }
}

TEST(AllRecords, EveryTruncationFailsAndKeepsTheRecord) {
    for (const RecordCase& c : AllRecords()) {
        SCOPED_TRACE(c.name);
        const Bytes b = c.store();
        // Cuts the stream at each length from 0 to one byte short of complete, so the end falls
        // inside fields as well as between them. The cause has to be endOfFile even where the cut
        // leaves part of a version, and the record has to store the same bytes as before.
        for (size_t n = 0; n < b.size(); ++n) {
            const auto [cause, after] = c.tryLoad(Bytes(b.begin(), b.begin() + static_cast<long>(n)));
            EXPECT_EQ(cause, CArchiveException::endOfFile) << "length " << n;
            EXPECT_EQ(after, b) << "length " << n;
        }
    }
}

TEST(AllRecords, UnknownVersionFailsWithBadVersion) {
    for (const RecordCase& c : AllRecords()) {
        if (c.name == "AffineMatrix") continue;  // stored without a version
        SCOPED_TRACE(c.name);
        const Bytes b = c.store();
        Bytes bad = b;
        // 99 in the low byte and zeros above make the leading version exactly 99. The rest of the
        // stream is complete, so the refusal cannot come from running out of data.
        bad[0] = 99;
        bad[1] = bad[2] = bad[3] = 0;
        const auto [cause, after] = c.tryLoad(bad);
        EXPECT_EQ(cause, CArchiveException::badVersion);
        EXPECT_EQ(after, b);
    }
}

// Values no page accepts, as a damaged or foreign file holds them: read into
// the pages' ranges, and never a value that is not a number.
TEST(RecordBounds, ValuesOutsideThePagesRangesAreBoundedWhenRead) {
    // Two rules are checked field by field. A finite number outside the range ends at the nearer
    // limit: density 1e11 becomes 12.7 and minStep -1 becomes 0. NaN and the infinities give the
    // record's initial value instead, so the angle HUGE_VAL does not end at a limit.
    const double nan = std::nan("");
    {
        TatamiParams t;
        t.density = 1e11;
        t.maxStep = nan;
        t.minStep = -1.0;
        t.angle = HUGE_VAL;
        t.boundaryType = 9;
        t.underlayStep = 0.0;
        t.underlay.step = 1e9;
        t.insert.threshold = nan;
        TatamiParams back;
        Load(SerializeTatamiParams, Store(SerializeTatamiParams, t), back);
        EXPECT_EQ(back.density, 12.7);
        EXPECT_EQ(back.maxStep, TatamiParams{}.maxStep);
        EXPECT_EQ(back.minStep, 0.0);
        EXPECT_EQ(back.angle, TatamiParams{}.angle);
        EXPECT_EQ(back.boundaryType, 3);
        EXPECT_EQ(back.underlayStep, 0.01);
        EXPECT_EQ(back.underlay.step, 12.7);
        EXPECT_EQ(back.insert.threshold, SatinInsertParams{}.threshold);
    }
    {
        SatinParams s;
        // Limits belong to the field: a satin maxStep may go up to 9999, while the spacings stop
        // at 12.7.
        s.maxStep = 1e300;
        s.repeat = -5;
        s.density.spacing = 0.0;
        s.density.rows[3].spacing = nan;
        s.density.gradientSpacing1 = 1e11;
        s.compensation.dLen = nan;
        s.underlay.density = -HUGE_VAL;
        SatinParams back;
        back.compensation.dLen = 0.25;
        Load(SerializeSatinParams, Store(SerializeSatinParams, s), back);
        EXPECT_EQ(back.maxStep, 9999.0);
        EXPECT_EQ(back.repeat, 1);
        EXPECT_EQ(back.density.spacing, 0.01);
        EXPECT_EQ(back.density.rows[3].spacing, DensityParams{}.rows[3].spacing);
        EXPECT_EQ(back.density.gradientSpacing1, 12.7);
        EXPECT_TRUE(std::isfinite(back.compensation.dLen));
        EXPECT_EQ(back.underlay.density, UnderlayParams{}.density);
    }
    {
        RunParams r;
        r.step = nan;
        r.maxStep = 0.0;
        r.repeat = 1000000;
        r.fidelityAngle = nan;
        RunParams back;
        Load(SerializeRunParams, Store(SerializeRunParams, r), back);
        EXPECT_EQ(back.step, RunParams{}.step);
        EXPECT_EQ(back.maxStep, 0.01);
        EXPECT_EQ(back.repeat, 10000);
        EXPECT_EQ(back.fidelityAngle, RunParams{}.fidelityAngle);
    }
    {
        // Values within the ranges come back as they were.
        CurveTatamiParams c;
        c.density = 0.05;
        c.maxStep = 7.5;
        c.minStep = 12.7;
        CurveTatamiParams back;
        Load(SerializeCurveTatamiParams, Store(SerializeCurveTatamiParams, c), back);
        EXPECT_EQ(back.density, 0.05);
        EXPECT_EQ(back.maxStep, 7.5);
        EXPECT_EQ(back.minStep, 12.7);
    }
}

TEST(AllRecords, FailedReadLeavesTheRecordAsItWas) {
    // A satin record whose underlay block has an unknown sub-version: nothing
    // of what came before it may reach the record.
    SatinParams p;
    p.maxStep = 7.0;
    Bytes b = Store(SerializeSatinParams, p);
    // Offset 556 holds the underlay block's version, as the layout test has it. maxStep lies far
    // ahead of it, at offset 4, with 7.0 in the stream, so a reader writing straight into the
    // record would leave 7.0 where 11.0 has to remain.
    b[556] = 3;
    SatinParams back;
    back.maxStep = 11.0;
    EXPECT_EQ(CauseOf([&] { Load(SerializeSatinParams, b, back); }), CArchiveException::badVersion);
    EXPECT_EQ(back.maxStep, 11.0);

    // A truncated header leaves the header untouched.
    DrawObjectHeader h;
    h.type = 5;
    Bytes hb = Store(SerializeDrawObjectHeader, h);
    // 30 of 60 bytes: the type at offset 4 is complete in the stream and says 5, yet the header
    // has to keep its -1.
    hb.resize(30);
    DrawObjectHeader hback;
    EXPECT_EQ(CauseOf([&] { Load(SerializeDrawObjectHeader, hb, hback); }), CArchiveException::endOfFile);
    EXPECT_EQ(hback.type, -1);
}

namespace {

// Golden bytes of the current stored forms of the shape, texture and
// lettering records, as each initialiser leaves them: the int32 version, then
// the fields in their documented order with their documented initial values.
template <class R>
Bytes InitialForm(void (*init)(R&), void (*serialize)(CArchive&, R&)) {
    // The braces settle members that an initialiser leaves alone, as InitTA does with wordB, so
    // the compared bytes do not depend on leftovers.
    R r{};
    init(r);
    return Store(serialize, r);
}

// Pins the stored forms against bytes written out by hand, which a round trip cannot do: a field
// order changed in writing and reading alike would still round trip, but would no longer read
// existing files.
TEST(RecordGoldenBytes, InitialRecordsInTheirDocumentedLayout) {
    struct Case {
        const char* name;
        Bytes stored;
        Bytes expected;
    };
    const Case cases[] = {
        {"MaltShapeParams", InitialForm(MaltShapeParams::Init, SerializeMaltShapeParams),
         Writer().I(0).D(12.1).D(0.5).D(2.0).D(1.0).D(0.4).I(1).b},
        {"WaveShapeParams", InitialForm(WaveShapeParams::Init, SerializeWaveShapeParams),
         Writer().I(0).D(12.1).D(0.5).D(1.0).I(3).I(2).I(1).b},
        {"BirdShapeParams", InitialForm(BirdShapeParams::Init, SerializeWaveShapeParams),
         Writer().I(0).D(12.1).D(0.5).D(2.0).I(0).I(3).I(1).b},
        {"SpecialShapeParams", InitialForm(SpecialShapeParams::Init, SerializeSpecialShapeParams),
         Writer().I(0).D(12.1).D(0.5).D(2.0).I(0).I(1).b},
        {"LinksShapeParams", InitialForm(LinksShapeParams::Init, SerializeLinksShapeParams),
         Writer().I(0).D(12.1).D(0.5).D(2.0).I(1).b},
        {"AstroidShapeParams", InitialForm(AstroidShapeParams::Init, SerializeAstroidShapeParams),
         Writer().I(1).D(12.1).D(0.5).I(0).D(2.0).I(1).I(0).b},
        {"CrossShapeParams", InitialForm(CrossShapeParams::Init, SerializeCrossShapeParams),
         Writer().I(0).D(12.1).D(0.5).D(0.0).D(0.0).D(0.0).D(4.0).I(0).b},
        {"SlantTextureParams", InitialForm(SlantTextureParams::Init, SerializeSlantTextureParams),
         Writer().I(0).D(2.0).D(0.2).D(0.2).I(1).I(0).I(0).b},
        {"TextFontParams", InitialForm(TextFontParams::Init, SerializeTextFontParams),
         Writer().I(0).Raw({11, 'C', 'o', 'u', 'r', 'i', 'e', 'r', ' ', 'N', 'e', 'w'}).D(10.0).D(1.0).I(0).I(0).I(0)
             .D(0.0).D(0.0).D(0.0).b},
        {"TextLayoutParams", InitialForm(TextLayoutParams::Init, SerializeTextLayoutParams),
         Writer().I(0).I(0).D(0.1).D(1.0).D(0.5).I(1).b},
    };
    for (const Case& c : cases) {
        // Sizes come first, because the loop indexes expected by the stored size. A mismatch ends
        // the test, so the cases after it are not compared.
        ASSERT_EQ(c.stored.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.stored.size(); ++i)
            EXPECT_EQ(c.stored[i], c.expected[i]) << c.name << " byte " << i;
    }
}

}  // namespace

namespace {

// The shared sub-records in their own stored forms (pinned byte by byte by
// the satin record's test), for composing the fill records.
Bytes InsertForm(int tatami) {
    SatinInsertParams p;
    SatinInsertParams::Init(p, tatami);
    return Store(SerializeSatinInsertParams, p);
}
Bytes UnderlayForm() {
    UnderlayParams p;
    UnderlayParams::Init(p);
    return Store(SerializeUnderlayParams, p);
}

TEST(RecordGoldenBytes, FillAndHelicalRecordsInTheirDocumentedLayout) {
    // Distinct global compensation values show where the block lands.
    const CompensationParams saved = g_embroiderySysParams.compensation;
    g_embroiderySysParams.compensation.bOn = 1;
    g_embroiderySysParams.compensation.dLen = 0.25;
    // Both initialisers read the global compensation, so these two records are built while it is
    // set and the remaining ones after it has been put back.
    const Bytes curve = InitialForm(CurveTatamiParams::Init, SerializeCurveTatamiParams);
    const Bytes tatami = InitialForm(TatamiParams::Init, SerializeTatamiParams);
    g_embroiderySysParams.compensation = saved;
    // The 20-byte block that closes both records: version 0, bOn 1, a zero word, then dLen.
    const Bytes compensation = Writer().I(0).I(1).I(0).D(0.25).b;

    DensityParams helicalDensity;
    DensityParams::Init(helicalDensity);
    // The helical record starts its density block with spacing 2.0 where DensityParams::Init gives
    // 0.5; the rest of the block is as that Init leaves it.
    helicalDensity.spacing = 2.0;

    struct Case {
        const char* name;
        Bytes stored;
        Bytes expected;
    };
    const Case cases[] = {
        {"CurveTatamiParams", curve,
         Writer().I(1).D(12.1).D(0.5).D(0.6).Append(InsertForm(1)).Append(UnderlayForm()).Append(compensation).b},
        {"TatamiParams", tatami,
         Writer().I(2).D(12.1).D(0.5).D(0.4).I(0).I(0).I(0).I(0).D(kPi / 10.0).D(0.8).I(1).D(0.3).D(0.6)
             .Append(InsertForm(1)).Append(UnderlayForm()).Append(compensation).b},
        {"DupFillParams", InitialForm(DupFillParams::Init, SerializeDupFillParams),
         Writer().I(1).D(12.1).D(0.5).D(2.0).D(2.0).I(1).I(0).Zeros(16).D(1.0).D(0.0).I(0).I(1).b},
        {"MotifFillParams", InitialForm(MotifFillParams::Init, SerializeMotifFillParams),
         Writer().I(0).D(12.1).D(0.5).D(0.3).D(0.6).I(1).I(0).b},
        {"HelicalParams", InitialForm(HelicalParams::Init, SerializeHelicalParams),
         Writer().I(0).D(2.0).D(12.1).D(0.5).I(1).Append(Store(SerializeDensityParams, helicalDensity)).b},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.stored.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.stored.size(); ++i)
            EXPECT_EQ(c.stored[i], c.expected[i]) << c.name << " byte " << i;
    }
}

TEST(RecordGoldenBytes, PatternHeaderFieldsInTheirDocumentedOrder) {
    // Every number distinct, so that two swapped fields show.
    PatternHeader h;
    h.name = "draw";
    h.name3 = "c";
    h.word = 7;
    h.width = 1.5;
    h.height = 2.5;
    h.rowSpacing = 3.5;
    h.rowOffset = 4.5;
    h.columnSpacing = 5.5;
    h.columnOffset = 6.5;
    h.reserved = 7.5;
    h.refPoint = {11, 12};
    h.p1 = {13, 14};
    h.p2 = {-15, 16};
    // Each name has its length in one byte before it, and the 0 between the two texts is the
    // length of a name left empty. The total is 4 + 8 + 4 + 7 * 8 + 6 * 4 = 96 bytes.
    const Bytes stored = Store(SerializePatternHeader, h);
    const Bytes expected = Writer()
                               .I(0)
                               .Raw({4, 'd', 'r', 'a', 'w', 0, 1, 'c'})
                               .I(7)
                               .D(1.5).D(2.5).D(3.5).D(4.5).D(5.5).D(6.5).D(7.5)
                               .I(11).I(12).I(13).I(14).I(-15).I(16)
                               .b;
    ASSERT_EQ(stored.size(), expected.size());
    for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], expected[i]) << "byte " << i;
}

}  // namespace

}  // namespace test_file_foundation_records_test
