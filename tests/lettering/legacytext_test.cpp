/*
 * Builds stored text records byte by byte and loads them through the archive to check the fields,
 * the nested letter library, the trailing boxes and the failure causes. Writer appends primitive
 * values, TextHead writes a record up to its font, and Library adds the letters that follow; a box
 * count must come after them to complete the record. Read returns what LoadWith reports, the
 * number of bytes left unread, so 0 means the record was consumed exactly. CauseOf turns the
 * outcome of a load into a number for the failing records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exchange/wsegment.h"
#include "lettering/legacytext.h"
#include "platform/base/archive.h"
#include "tests/support/archivebytes.h"

namespace test_file_lettering_legacytext_test {

namespace {

using Bytes = std::vector<BYTE>;
using testsupport::LoadWith;

// The stored layouts written by hand, field by field.
struct Writer {
    Bytes b;
    Writer& U8(unsigned v) {
        b.push_back(static_cast<BYTE>(v));
        return *this;
    }
    // Low byte first: 0x1234 is stored as 34 12.
    Writer& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Writer& I32(int v) {
        // The cast to unsigned makes the shift well defined for negative values; -1 becomes four
        // FF bytes.
        for (int i = 0; i < 4; ++i) U8(static_cast<unsigned>(v) >> (8 * i) & 0xFF);
        return *this;
    }
    Writer& F64(double v) {
        BYTE raw[8];
        // Copies the double as it lies in memory, so the stored byte order is that of the machine
        // running the test.
        std::memcpy(raw, &v, 8);
        b.insert(b.end(), raw, raw + 8);
        return *this;
    }
    Writer& Fill(size_t n, BYTE v = 0) {
        b.insert(b.end(), n, v);
        return *this;
    }
    Writer& Count(unsigned n) {
        // 0xFFFF is the escape for the long form, so 65534 is the largest count that fits in two
        // bytes; 65535 already takes six.
        if (n < 0xFFFF) return U16(n);
        return U16(0xFFFF).I32(static_cast<int>(n));
    }
    // A new class: tag, schema, name length, name.
    Writer& NewClass(const char* name, unsigned schema = 1) {
        // The name is stored with its length and no terminating zero.
        U16(0xFFFF).U16(schema).U16(static_cast<unsigned>(std::strlen(name)));
        b.insert(b.end(), name, name + std::strlen(name));
        return *this;
    }
    // The high bit marks a reference to a class already stored: index 3 gives 0x8003, written 03
    // 80.
    Writer& ClassRef(unsigned index) { return U16(0x8000 | index); }
    // A LOGFONT with the height given and face "Arial".
    Writer& Font(int height) {
        // Five 32-bit fields, 8 single bytes and a 32-byte face name make 60 bytes. The array pads
        // "Arial" with zeros to its full size.
        I32(height).I32(0).I32(0).I32(0).I32(400);
        Fill(8);
        const char face[32] = "Arial";
        b.insert(b.end(), face, face + 32);
        return *this;
    }
    // Each coordinate is 16.16 fixed point with the fraction stored first, so -1 with fraction
    // 0x8000 reads as -1 + 0.5 = -0.5. A point takes 10 bytes.
    Writer& Point(int xInteger, unsigned xFraction, int yInteger, unsigned yFraction, unsigned kind, unsigned pad) {
        return U16(xFraction).U16(static_cast<unsigned>(xInteger) & 0xFFFF).U16(yFraction)
            .U16(static_cast<unsigned>(yInteger) & 0xFFFF).U8(kind).U8(pad);
    }
};

// The fields of a text record up to the font (empty string first).
Writer TextHead(unsigned blockFlag) {
    // After the one-byte empty string come 73 bytes of fields and the 60-byte font, 133 in all.
    // The numbers mostly count upwards so that a field read from the wrong place shows a wrong
    // value.
    Writer w;
    w.U8(0);                                       // empty text
    w.I32(3);                                      // character count
    w.I32(1).I32(2).I32(3).I32(4);                 // outline extent
    w.I32(5).I32(6).I32(7).I32(8);                 // layout box
    w.I32(9).I32(10);                              // adjust point
    w.U16(12).U16(0).U16(0).U16(2);                // shape and three words
    w.F64(0.25);                                   // angle
    w.I32(50);
    // A non-zero flag announces a block of 2416 bytes after the font, which the caller must append
    // itself.
    w.U8(blockFlag);
    w.I32(0).I32(0);
    w.Font(200);
    return w;
}

// A library with the given letters, each of one element of one contour.
void Library(Writer& w, int height, int letters) {
    w.Font(height);
    w.Count(static_cast<unsigned>(letters));
    for (int i = 0; i < letters; ++i) {
        // Letter: class 1 first, then its reference; objects are numbered
        // after their classes in order of appearance.
        if (i == 0) w.NewClass("CLetterModel");
        else w.ClassRef(1);
        // Codes differ by letter, which lets a test tell the order of the list.
        w.U16(0xB0A1 + i).U16(0).U16(0);
        w.Count(1);
        // The first letter's class and object take numbers 1 and 2, this class and its element 3
        // and 4, and the contour's class 5. Nesting a further class here would shift the
        // references used for later letters.
        if (i == 0) w.NewClass("CPatternElement");
        else w.ClassRef(3);
        // The zero byte is the element's block flag, so its contour count follows directly.
        w.U16(100).U16(0).U8(0);
        w.Count(1);
        if (i == 0) w.NewClass("CThread");
        else w.ClassRef(5);
        w.U16(7);
        w.Count(2).Point(-1, 0x8000, 2, 0, 1, 0x55).Point(3, 0, 4, 0x4000, 0, 0);
        // These empty lists belong to the element, not to the contour, which ends with its points.
        w.Count(0).Count(0);
    }
}

UINT Read(CPunchingText& text, const Bytes& bytes) {
    return LoadWith(bytes, [&](CArchive& ar) { text.Serialize(ar); });
}

// Returns the archive cause, -2 for a file exception and -1 when the record loads. Each call uses
// a fresh text, so no state passes from one record to the next.
int CauseOf(const Bytes& bytes) {
    CPunchingText text;
    try {
        Read(text, bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    } catch (const CFileException&) {
        return -2;
    }
    return -1;
}

TEST(LegacyTextRecord, StartingValues) {
    CPunchingText text;
    EXPECT_EQ(2, text.m_nValue50);
    EXPECT_EQ(50, text.m_nValue60);
    EXPECT_EQ(200, text.m_font.height);
    EXPECT_EQ(1, text.m_font.charSet);
    EXPECT_STREQ("Arial", text.m_font.faceName);
    EXPECT_EQ(-400, text.m_library.m_font.height);
    EXPECT_EQ(134, text.m_library.m_font.charSet);
    EXPECT_TRUE(text.m_library.IsEmpty());
    CPatternElement element;
    EXPECT_EQ(100, element.m_nFirst);
    EXPECT_EQ(0, element.m_bBlock);
}

TEST(LegacyTextRecord, AnEmptyStringIsTheByteZeroAndTheLibraryStartsAt133) {
    Writer w = TextHead(0);
    ASSERT_EQ(1u + 133u, w.b.size()) << "the library starts 133 bytes after the string";
    // The unusual height serves as a marker: a library read from the wrong offset would not yield
    // -123.
    Library(w, -123, 2);
    w.Count(2).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8);
    CPunchingText text;
    EXPECT_EQ(0u, Read(text, w.b));
    EXPECT_TRUE(text.m_strText.IsEmpty());
    EXPECT_EQ(3, text.m_nCharCount);
    EXPECT_EQ(4, text.m_rcOutline.bottom);
    EXPECT_EQ(10, text.m_ptAdjust.y);
    EXPECT_EQ(12, text.m_nShape);
    EXPECT_DOUBLE_EQ(0.25, text.m_dAngle);
    EXPECT_EQ(-123, text.m_library.m_font.height);
    ASSERT_EQ(2, text.m_library.m_letters.GetCount());
    // The cast relies on the loader having refused objects of other classes in this list.
    auto* second = static_cast<CLetterModel*>(text.m_library.m_letters.GetTail());
    EXPECT_EQ(0xB0A2, second->m_nCode);
    auto* element = static_cast<CPatternElement*>(static_cast<CLetterModel*>(text.m_library.m_letters.GetHead())->m_elements.GetHead());
    auto* contour = static_cast<CThread*>(element->m_contours.GetHead());
    ASSERT_EQ(2u, contour->m_points.size());
    EXPECT_DOUBLE_EQ(-0.5, contour->m_points[0].X()) << "integer -1, fraction 0x8000";
    EXPECT_DOUBLE_EQ(2.0, contour->m_points[0].Y());
    // The fraction 0x4000 is a quarter of 0x10000, hence 4 + 0.25.
    EXPECT_DOUBLE_EQ(4.25, contour->m_points[1].Y());
    ASSERT_EQ(2u, text.m_boxes.size());
    EXPECT_EQ(8, text.m_boxes[1].bottom);

    // Read again: only what was read stays.
    Writer again = TextHead(0);
    // One letter and no boxes replace two of each, so entries left from the first load would show
    // in the counts.
    Library(again, -1, 1);
    again.Count(0);
    EXPECT_EQ(0u, Read(text, again.b));
    EXPECT_EQ(1, text.m_library.m_letters.GetCount());
    EXPECT_TRUE(text.m_boxes.empty());
}

TEST(LegacyTextRecord, WithABlockTheLibraryStartsAt2549) {
    Writer w = TextHead(7);
    // The block moves the library from 133 to 133 + 2416 = 2549 bytes after the string.
    w.Fill(2416, 0xAB);
    ASSERT_EQ(1u + 2549u, w.b.size());
    Library(w, -77, 0);
    w.Count(0);
    CPunchingText text;
    EXPECT_EQ(0u, Read(text, w.b));
    EXPECT_EQ(-77, text.m_library.m_font.height);
    EXPECT_EQ(2416u, text.m_block.size());
    EXPECT_TRUE(text.m_library.IsEmpty());
}

// The text is never read for its meaning: its characters are taken in each
// length form, and bytes that are no GBK text do not stop the record.
TEST(LegacyTextRecord, TheTextStringIsReadInEachLengthFormWhateverItsBytes) {
    struct Row {
        const char* name;
        std::string stored;  // length prefix and characters
        std::string text;
    };
    // 300 characters exceed what a one-byte length can hold; 300 is 0x012C, stored as 2C 01 after
    // the escape bytes.
    const std::string a300(300, 'a');
    // The explicit sizes keep the zero bytes of the 32-bit length, where a plain literal would end
    // early. In GBK, E9 needs a second byte and FF starts no character, so each becomes a question
    // mark in the UTF-8 result.
    const Row rows[] = {
        {"GBK text", std::string("\x04" "\xB0\xA1" "ab", 5), "\xE5\x95\x8A" "ab"},
        {"a Latin-1 letter at the end", std::string("\x04" "Caf\xE9", 5), "Caf?"},
        {"a byte that starts no character", std::string("\x03" "\xFF" "ok", 4), "?ok"},
        {"16-bit length", std::string("\xFF\x2C\x01", 3) + a300, a300},
        {"32-bit length", std::string("\xFF\xFF\xFF\x2C\x01\x00\x00", 7) + a300, a300},
    };
    for (const Row& row : rows) {
        Writer w;
        w.b.assign(row.stored.begin(), row.stored.end());
        const Writer head = TextHead(0);
        // TextHead begins with its own one-byte string, which has to be dropped because the row's
        // string takes its place.
        w.b.insert(w.b.end(), head.b.begin() + 1, head.b.end());  // after its empty string
        Library(w, -1, 1);
        w.Count(1).I32(1).I32(2).I32(3).I32(4);
        CPunchingText text;
        EXPECT_EQ(0u, Read(text, w.b)) << row.name;
        EXPECT_EQ(row.text, text.m_strText.str()) << row.name;
        // The stored count stays 3 even for 300 characters: it is a field of its own and is not
        // derived from the string.
        EXPECT_EQ(3, text.m_nCharCount) << row.name;
        EXPECT_EQ(1, text.m_library.m_letters.GetCount()) << row.name;
        ASSERT_EQ(1u, text.m_boxes.size()) << row.name;
        EXPECT_EQ(4, text.m_boxes[0].bottom) << row.name;
    }
}

TEST(LegacyOutlineLibrary, ALongCountIsFFFFAndA32BitCount) {
    Writer w;
    // 65535 is the smallest count needing the long form. The leading 16-bit value fills bytes 0
    // and 1, so the escape is at 2 and 3 and the count at 4 to 7.
    w.U16(7).Count(65535);
    ASSERT_EQ(0xFF, w.b[2]);
    ASSERT_EQ(0xFF, w.b[3]);
    ASSERT_EQ(65535, static_cast<int>(w.b[4] | w.b[5] << 8 | w.b[6] << 16 | w.b[7] << 24));
    // The mask keeps the integer part within the positive 16-bit range: 40000 becomes 7232.
    for (int i = 0; i < 65535; ++i) w.Point(i & 0x7FFF, 0, 0, 0, 0, 0);
    CThread contour;
    EXPECT_EQ(0u, LoadWith(w.b, [&](CArchive& ar) { contour.Serialize(ar); }));
    EXPECT_EQ(65535u, contour.m_points.size());
}

TEST(LegacyOutlineLibrary, AnElementWithABlockFlagReadsTheBlock) {
    Writer w;
    // The block sits between the flag and the three lists: no contours, one first point, and an
    // empty last list.
    w.U16(1).U16(2).U8(1).Fill(2416, 3).Count(0).Count(1).Point(0, 0, 0, 0, 0, 0).Count(0);
    CPatternElement element;
    EXPECT_EQ(0u, LoadWith(w.b, [&](CArchive& ar) { element.Serialize(ar); }));
    EXPECT_EQ(2416u, element.m_block.size());
    EXPECT_EQ(1u, element.m_firstPoints.size());
}

TEST(LegacyTextRecord, HostileRecordsFailCleanly) {
    struct Row {
        const char* name;
        Bytes bytes;
        int cause;
    };
    std::vector<Row> rows;
    {
        Writer w = TextHead(0);
        Library(w, -1, 0);
        // No box follows, so the count must be checked against the remaining bytes before reading;
        // running into the end would give another cause than badCount.
        w.U16(0xFFFF).I32(0x7FFFFFFF);
        rows.push_back({"box count past the bytes left", w.b, CArchiveException::badCount});
    }
    {
        Writer w = TextHead(0);
        // 0xFFF0 is below the escape value and so tests the same check through the two-byte form.
        w.Font(-1).Count(0xFFF0);
        rows.push_back({"letter count past the bytes left", w.b, CArchiveException::badCount});
    }
    {
        Writer w = TextHead(0);
        // Tag 0 stands for a null object, which an archive can hold but this list refuses.
        w.Font(-1).Count(1).U16(0);
        rows.push_back({"null letter", w.b, CArchiveException::badClass});
    }
    {
        Writer w = TextHead(0);
        // The class is known and its object complete; the refusal comes from its type being wrong
        // for the list.
        w.Font(-1).Count(1).NewClass("CThread").U16(0).Count(0);
        rows.push_back({"a contour in the letter list", w.b, CArchiveException::badClass});
    }
    {
        Writer w = TextHead(0);
        w.Font(-1).Count(1).NewClass("CLetterModel", 2);
        rows.push_back({"schema 2", w.b, CArchiveException::badSchema});
    }
    {
        Writer w = TextHead(0);
        w.Font(-1).Count(1).NewClass("CNoSuchClass");
        rows.push_back({"unknown class", w.b, CArchiveException::badClass});
    }
    {
        Writer w = TextHead(0);
        // The bad count lies deep in the nesting, in the first point list of an element inside a
        // letter, and uses the long form because 100000 exceeds 65534.
        w.Font(-1).Count(1).NewClass("CLetterModel").U16(1).U16(0).U16(0).Count(1).NewClass("CPatternElement");
        w.U16(100).U16(0).U8(0).Count(0).U16(0xFFFF).I32(100000);
        rows.push_back({"point count past the bytes left", w.b, CArchiveException::badCount});
    }
    {
        // The flag promises 2416 bytes but 100 follow. The row's -3 is a marker that CauseOf does
        // not return; it accepts whichever archive cause is raised.
        Writer w = TextHead(1);
        w.Fill(100);
        rows.push_back({"block cut short", w.b, -3});
    }
    for (const Row& row : rows) {
        const int cause = CauseOf(row.bytes);
        if (row.cause == -3) EXPECT_GE(cause, 0) << row.name;
        else EXPECT_EQ(row.cause, cause) << row.name;
    }
    // Every truncation of a valid record fails with an archive error.
    Writer w = TextHead(0);
    Library(w, -1, 2);
    w.Count(1).I32(1).I32(2).I32(3).I32(4);
    // The loop stops one byte before the full size, since the whole record would load and return
    // -1. Requiring 0 or more also rules out a file exception, which gives -2.
    for (size_t cut = 0; cut < w.b.size(); ++cut) {
        const int cause = CauseOf(Bytes(w.b.begin(), w.b.begin() + static_cast<long>(cut)));
        EXPECT_GE(cause, 0) << cut;
    }
}

TEST(LegacyTextRecord, ATextSegmentReadsItsRecordAfterTheHeaders) {
    Writer w;
    // The kind and two zero-filled stretches make 136 bytes ahead of the text record.
    w.U16(14).Fill(54).Fill(80);
    Writer t = TextHead(0);
    Library(t, -5, 1);
    t.Count(0);
    w.b.insert(w.b.end(), t.b.begin(), t.b.end());
    w.I32(0x12345678);  // the segment's lists follow
    WSegment segment;
    // Exactly the four bytes of the trailing value stay unread, which shows that loading stops at
    // the end of the text record.
    EXPECT_EQ(4u, LoadWith(w.b, [&](CArchive& ar) { segment.ReadHeadersAndText(ar); }));
    EXPECT_EQ(14, segment.m_nKind);
    EXPECT_EQ(1, segment.m_text.m_library.m_letters.GetCount());
}

}  // namespace

}  // namespace test_file_lettering_legacytext_test
