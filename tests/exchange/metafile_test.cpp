// Metafiles: the records the recording device context writes, and the
// reader's objects from EMF and WMF records, fitting, joining, and
// records that claim more than they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "document/layer.h"
#include "exchange/vectorreaders.h"
#include "lettering/text.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/curves/curve.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metafiledc.h"
#include "tests/exchange/importfixture.h"

namespace test_file_exchange_metafile_test {

namespace {

using exchange_test::ImportedDrawing;

// Little-endian record bytes.
struct Bytes {
    std::string s;
    Bytes& U32(unsigned v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& I32(int v) { return U32(static_cast<unsigned>(v)); }
    Bytes& U16(unsigned v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& I16(int v) { return U16(static_cast<unsigned>(v) & 0xFFFF); }
    Bytes& F32(float f) {
        unsigned v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
};

// An enhanced metafile of the frame with the records; record sizes as
// given (0: the true size).
struct EmfBuilder {
    std::vector<std::string> records;
    RECT frame;

    explicit EmfBuilder(RECT f = {0, 0, 10000, 5000}) : frame(f) {}
    // One record: type, its body, and a size that may lie.
    EmfBuilder& Record(unsigned type, const std::string& body, unsigned size = 0) {
        Bytes r;
        r.U32(type).U32(size ? size : static_cast<unsigned>(8 + body.size()));
        r.s += body;
        records.push_back(r.s);
        return *this;
    }
    EmfBuilder& Poly16(unsigned type, std::initializer_list<POINT> pts, int claimed = -1) {
        Bytes b;
        b.I32(0).I32(0).I32(0).I32(0);
        b.U32(claimed < 0 ? static_cast<unsigned>(pts.size()) : static_cast<unsigned>(claimed));
        for (POINT p : pts) b.I16(p.x).I16(p.y);
        while (b.s.size() % 4) b.s.push_back(0);
        return Record(type, b.s);
    }
    EmfBuilder& Pen(COLORREF colour) {
        Bytes b;
        b.U32(1).U32(0).I32(1).I32(0).U32(colour);
        return Record(EMR_CREATEPEN, b.s);
    }
    EmfBuilder& Box(unsigned type, RECT r, std::initializer_list<int> more = {}) {
        Bytes b;
        b.I32(r.left).I32(r.top).I32(r.right).I32(r.bottom);
        for (int v : more) b.I32(v);
        return Record(type, b.s);
    }
    std::string Build() const {
        Bytes h;
        h.U32(EMR_HEADER).U32(88);
        h.I32(0).I32(0).I32(0).I32(0);
        h.I32(frame.left).I32(frame.top).I32(frame.right).I32(frame.bottom);
        h.U32(kEmfSignature).U32(0x10000).U32(0).U32(static_cast<unsigned>(records.size() + 2));
        h.U16(1).U16(0).U32(0).U32(0).U32(0);
        h.I32(1920).I32(1080).I32(508).I32(286);
        std::string out = h.s;
        for (const std::string& r : records) out += r;
        Bytes eof;
        eof.U32(EMR_EOF).U32(20).U32(0).U32(16).U32(20);
        return out + eof.s;
    }
};

class MetafileTest : public exchange_test::ImportReaderTest {
protected:
    void Read(const std::string& bytes, bool windows, ImportedDrawing& out) {
        out.read = CMetafileReader("", &dc).ReadBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(),
                                                      windows, out.layers, out.extent);
    }
    // The nodes of a curve-family object (empty for other objects).
    static std::vector<POINT> Nodes(CObject* obj) {
        std::vector<POINT> out;
        if (CCurveNodeList* list = GetCurvePointList(obj))
            for (POSITION p = list->GetHeadPosition(); p;) {
                const CurveNode& n = list->GetNext(p);
                out.push_back(POINT{n.x, n.y});
            }
        return out;
    }
    static std::vector<int> Kinds(CObject* obj) {
        std::vector<int> out;
        if (CCurveNodeList* list = GetCurvePointList(obj))
            for (POSITION p = list->GetHeadPosition(); p;) out.push_back(list->GetNext(p).code);
        return out;
    }

    CRecordingDC dc;
};

bool Near(POINT a, POINT b, int tolerance = 1) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

}  // namespace

// ---- writer ---------------------------------------------------------------------------

TEST(MetaFileDC, EnhancedHeaderCountsAndRecords) {
    CMetaFileDC dc;
    dc.Create(RECT{0, 0, 3000, 2000}, CString("标题"));
    const POINT pts[] = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}};
    dc.Polyline(pts, 5);
    dc.MoveTo(10, 10);
    dc.LineTo(40000, 10);  // beyond 16 bits: a 32-bit point record
    const std::vector<BYTE> b = dc.GetEnhancedBits();
    auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned>(b[at + 3]) << 24; };
    ASSERT_GE(b.size(), 108u);
    EXPECT_EQ(u32(0), 1u);
    EXPECT_EQ(u32(24), 0u);
    EXPECT_EQ(u32(28), 0u);
    EXPECT_EQ(u32(32), 3000u);
    EXPECT_EQ(u32(36), 2000u);
    EXPECT_EQ(u32(40), 0x464D4520u);
    EXPECT_EQ(u32(48), b.size());
    // rclBounds covers what was drawn.
    EXPECT_EQ(u32(16), 40000u);
    // The description in UTF-16 after the fixed header.
    EXPECT_EQ(u32(64), 108u);
    EXPECT_EQ(b[108] | b[109] << 8, 0x6807);
    // Walk the records: count them, find the last.
    size_t at = u32(4);
    unsigned records = 1, last = 0;
    std::vector<unsigned> types;
    while (at + 8 <= b.size()) {
        last = u32(at);
        types.push_back(last);
        ++records;
        at += u32(at + 4);
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(u32(52), records);
    EXPECT_EQ(last, static_cast<unsigned>(EMR_EOF));
    EXPECT_NE(std::find(types.begin(), types.end(), EMR_CREATEPEN), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), EMR_POLYLINE16), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), EMR_MOVETOEX), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), EMR_LINETO), types.end());
}

TEST(MetaFileDC, WindowsUnitDivisorBringsTheFrameWithin16Bits) {
    struct Row {
        RECT frame;
        int k;
    } rows[] = {
        {{0, 0, 3000, 2000}, 1},
        {{0, 0, 32767, 100}, 1},
        {{0, 0, 32768, 100}, 2},
        {{0, 0, 40000, 20000}, 2},  // a 400 mm design
        {{0, 0, 100, 70000}, 3},
    };
    for (const Row& r : rows) EXPECT_EQ(CMetaFileDC::WindowsUnitDivisor(r.frame), r.k) << r.frame.right;
}

TEST(MetaFileDC, WindowsMetafileHeaderMappingAndEnd) {
    CMetaFileDC dc;
    dc.Create(RECT{0, 0, 40000, 20000}, CString("t"));
    const POINT pts[] = {{0, 0}, {40000, 0}, {40000, 20000}};
    dc.Polyline(pts, 3);
    const std::vector<BYTE> b = dc.GetWindowsBits();
    const std::vector<BYTE> start = {1, 0, 9, 0, 0, 3};
    ASSERT_GT(b.size(), 18u);
    EXPECT_TRUE(std::equal(start.begin(), start.end(), b.begin()));
    const std::vector<BYTE> end = {3, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(end.begin(), end.end(), b.end() - 6));
    auto u16 = [&](size_t at) { return static_cast<unsigned>(b[at] | b[at + 1] << 8); };
    EXPECT_EQ(u16(6) | u16(8) << 16, b.size() / 2);
    // SETMAPMODE 8, SETWINDOWORG (0, 0), SETWINDOWEXT (20000, 10000).
    EXPECT_EQ(u16(22), 0x0103u);
    EXPECT_EQ(u16(24), 8u);
    EXPECT_EQ(u16(30), 0x020Bu);
    EXPECT_EQ(u16(40), 0x020Cu);
    EXPECT_EQ(u16(42), 10000u);
    EXPECT_EQ(u16(44), 20000u);
}

namespace {

// The records of metafile bytes: offset and type of each, EMF (32-bit type
// and size) or WMF (32-bit size in words, 16-bit function).
struct Record {
    size_t at;
    unsigned type;
    size_t size;
};
unsigned Get32(const std::vector<BYTE>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned>(b[at + 3]) << 24;
}
unsigned Get16(const std::vector<BYTE>& b, size_t at) { return b[at] | b[at + 1] << 8; }
std::vector<Record> EmfRecords(const std::vector<BYTE>& b) {
    std::vector<Record> out;
    for (size_t at = 0; at + 8 <= b.size() && Get32(b, at + 4) >= 8; at += Get32(b, at + 4))
        out.push_back({at, Get32(b, at), Get32(b, at + 4)});
    return out;
}
std::vector<Record> WmfRecords(const std::vector<BYTE>& b) {
    std::vector<Record> out;
    for (size_t at = 18; at + 6 <= b.size() && Get32(b, at) >= 3; at += 2 * static_cast<size_t>(Get32(b, at)))
        out.push_back({at, Get16(b, at + 4), 2 * static_cast<size_t>(Get32(b, at))});
    return out;
}
const Record* Find(const std::vector<Record>& rs, unsigned type, int nth = 0) {
    for (const Record& r : rs)
        if (r.type == type && nth-- == 0) return &r;
    return nullptr;
}

// A 2 x 2 bitmap of 24 bits, rows bottom-up and padded to 8 bytes.
struct SmallDib {
    std::vector<BYTE> info = std::vector<BYTE>(40, 0);
    std::vector<BYTE> bits = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    SmallDib() {
        info[0] = 40;
        info[4] = 2;
        info[8] = 2;
        info[12] = 1;
        info[14] = 24;
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// A metafile DC that drew a text in a chosen font and colour, a DIB and a
// 3 x 2 blit from another device context.
struct TextAndPictures {
    CMetaFileDC dc;
    SmallDib dib;
    CRecordingDC source{3, 2, RGB(0, 128, 255)};

    TextAndPictures() {
        dc.Create(RECT{0, 0, 1000, 1000}, CString("t"));
        CFont font;
        font.CreateFont(-200, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
        CFontGuard selected(&dc, &font);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(100, 200, CString("Ab"));
        dc.StretchDIBits(10, 20, 200, 100, 0, 0, 2, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
        dc.BitBlt(300, 400, 3, 2, &source, 0, 0, SRCCOPY);
    }
};

}  // namespace

TEST(MetaFileDC, TextsCarryTheirFontAndColour) {
    TextAndPictures drawn;
    const std::vector<BYTE> b = drawn.dc.GetEnhancedBits();
    const std::vector<Record> rs = EmfRecords(b);
    const Record* font = Find(rs, EMR_EXTCREATEFONTINDIRECTW);
    const Record* text = Find(rs, EMR_EXTTEXTOUTW);
    ASSERT_TRUE(font && text);
    // The font as a LOGFONTW in handle 3, selected before the text.
    EXPECT_EQ(font->size, 104u);
    EXPECT_EQ(Get32(b, font->at + 8), 3u);
    EXPECT_EQ(static_cast<int>(Get32(b, font->at + 12)), -200);
    EXPECT_EQ(Get32(b, font->at + 28), 700u);
    EXPECT_EQ(b[font->at + 35], DEFAULT_CHARSET);
    EXPECT_EQ(Get16(b, font->at + 40), 0x5B8Bu);  // 宋
    EXPECT_EQ(Get16(b, font->at + 42), 0x4F53u);  // 体
    EXPECT_EQ(Get16(b, font->at + 44), 0u);
    const Record& select = *(font + 1);
    EXPECT_EQ(select.type, static_cast<unsigned>(EMR_SELECTOBJECT));
    EXPECT_EQ(Get32(b, select.at + 8), 3u);
    const Record* colour = Find(rs, EMR_SETTEXTCOLOR);
    const Record* mode = Find(rs, EMR_SETBKMODE);
    ASSERT_TRUE(colour && mode);
    EXPECT_EQ(colour->size, 12u);
    EXPECT_EQ(Get32(b, colour->at + 8), 0x0000FFu);
    EXPECT_EQ(Get32(b, mode->at + 8), static_cast<unsigned>(TRANSPARENT));
    EXPECT_LT(font->at, text->at);
    EXPECT_LT(colour->at, text->at);
    // EMRTEXT: the reference point, two characters at offString.
    EXPECT_EQ(Get32(b, text->at + 36), 100u);
    EXPECT_EQ(Get32(b, text->at + 40), 200u);
    EXPECT_EQ(Get32(b, text->at + 44), 2u);
    const size_t str = text->at + Get32(b, text->at + 48);
    EXPECT_EQ(Get16(b, str), static_cast<unsigned>('A'));
    EXPECT_EQ(Get16(b, str + 2), static_cast<unsigned>('b'));
    // Handles: the metafile's own, pen, brush, font.
    EXPECT_EQ(Get16(b, 56), 4u);
}

TEST(MetaFileDC, PicturesBecomeStretchDibitsRecords) {
    TextAndPictures drawn;
    const std::vector<BYTE> b = drawn.dc.GetEnhancedBits();
    const std::vector<Record> rs = EmfRecords(b);
    const Record* given = Find(rs, EMR_STRETCHDIBITS, 0);
    const Record* blit = Find(rs, EMR_STRETCHDIBITS, 1);
    ASSERT_TRUE(given && blit);
    // 80 fixed bytes, the 40-byte header, 16 bytes of rows.
    EXPECT_EQ(given->size, 136u);
    const unsigned fields[] = {10, 20, 0, 0, 2, 2, 80, 40, 120, 16, DIB_RGB_COLORS, SRCCOPY, 200, 100};
    for (size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(Get32(b, given->at + 24 + 4 * i), fields[i]) << i;
    // rclBounds: the destination's pixels.
    EXPECT_EQ(Get32(b, given->at + 8), 10u);
    EXPECT_EQ(Get32(b, given->at + 20), 119u);
    EXPECT_TRUE(std::equal(drawn.dib.bits.begin(), drawn.dib.bits.end(), b.begin() + static_cast<long>(given->at + 120)));
    // The blit carries the copied pixels of its source: 3 x 2 at 24 bits.
    EXPECT_EQ(Get32(b, blit->at + 24), 300u);
    EXPECT_EQ(Get32(b, blit->at + 40), 3u);
    EXPECT_EQ(Get32(b, blit->at + 44), 2u);
    EXPECT_EQ(Get32(b, blit->at + 72), 3u);
    EXPECT_EQ(Get32(b, blit->at + 76), 2u);
    const size_t info = blit->at + Get32(b, blit->at + 48);
    EXPECT_EQ(Get16(b, info + 14), 24u);
    const size_t bits = blit->at + Get32(b, blit->at + 56);
    EXPECT_EQ(Get32(b, blit->at + 60), 24u);  // rows of 9 bytes padded to 12
    EXPECT_EQ(b[bits], 255);  // blue, green, red
    EXPECT_EQ(b[bits + 1], 128);
    EXPECT_EQ(b[bits + 2], 0);
    // The header's counts still cover everything.
    EXPECT_EQ(Get32(b, 48), b.size());
    EXPECT_EQ(Get32(b, 52), rs.size());
}

TEST(MetaFileDC, WindowsMetafileHoldsTheFontAndPictures) {
    TextAndPictures drawn;
    const std::vector<BYTE> b = drawn.dc.GetWindowsBits();
    const std::vector<Record> rs = WmfRecords(b);
    const Record* font = Find(rs, META_CREATEFONTINDIRECT);
    const Record* picture = Find(rs, META_STRETCHDIB);
    ASSERT_TRUE(font && picture);
    // 3 words of record head, 9 of sizes and flags, 16 of face name.
    EXPECT_EQ(font->size, 56u);
    EXPECT_EQ(static_cast<short>(Get16(b, font->at + 6)), -200);
    EXPECT_EQ(Get16(b, font->at + 14), 700u);
    EXPECT_EQ(b[font->at + 24], 0xCB);  // 宋 in GBK
    EXPECT_EQ(b[font->at + 25], 0xCE);
    // 3 words of head, raster operation, usage, eight 16-bit values, the DIB.
    EXPECT_EQ(picture->size, 28u + 40u + 16u);
    EXPECT_EQ(Get32(b, picture->at + 6), SRCCOPY);
    const unsigned values[] = {DIB_RGB_COLORS, 2, 2, 0, 0, 100, 200, 20, 10};
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(Get16(b, picture->at + 10 + 2 * i), values[i]) << i;
    EXPECT_NE(Find(rs, META_SETTEXTCOLOR), nullptr);
    EXPECT_NE(Find(rs, META_EXTTEXTOUT), nullptr);
    EXPECT_EQ(Get16(b, 10), 1u);  // the font, the one object made
}

// ---- reader: records ----------------------------------------------------------------------

TEST_F(MetafileTest, PolylineIsScaledToTheFrameAndCentred) {
    // Frame 10000 x 5000 (0.01 mm) over a drawing 200 x 100 units.
    const std::string emf = EmfBuilder().Poly16(EMR_POLYLINE16, {{0, 0}, {200, 0}, {200, 100}}).Build();
    ImportedDrawing d;
    Read(emf, false, d);
    ASSERT_TRUE(d.read);
    ASSERT_EQ(d.Layers().size(), 1u);
    EXPECT_EQ(d.Layers()[0]->m_strName, CString("EMF File"));
    ASSERT_EQ(d.Objects().size(), 1u);
    const std::vector<POINT> n = Nodes(d.Objects()[0]);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_TRUE(Near(n[0], {-5000, -2500}));
    EXPECT_TRUE(Near(n[1], {5000, -2500}));
    EXPECT_TRUE(Near(n[2], {5000, 2500}));
}

TEST_F(MetafileTest, PiecesDrawnEndToEndInOnePenBecomeOneClosedCurve) {
    const std::string emf = EmfBuilder(RECT{0, 0, 100, 100})
                                .Poly16(EMR_POLYLINE16, {{0, 0}, {100, 0}})
                                .Poly16(EMR_POLYLINE16, {{100, 0}, {100, 100}, {0, 100}, {0, 0}})
                                .Build();
    ImportedDrawing d;
    Read(emf, false, d);
    ASSERT_EQ(d.Objects().size(), 1u);
    CObject* obj = d.Objects()[0];
    EXPECT_EQ(GetObjectType(obj), CCurve::kTypeCode);
    EXPECT_TRUE(IsObjectClosed(obj));
    EXPECT_EQ(Nodes(obj).size(), 5u);
}

TEST_F(MetafileTest, LinesInTwoPenColoursStaySeparate) {
    Bytes move, l1, l2;
    move.I32(0).I32(0);
    l1.I32(10).I32(0);
    l2.I32(10).I32(10);
    const std::string emf = EmfBuilder(RECT{0, 0, 10, 10})
                                .Record(EMR_MOVETOEX, move.s)
                                .Pen(RGB(255, 0, 0))
                                .Record(EMR_LINETO, l1.s)
                                .Pen(RGB(0, 0, 255))
                                .Record(EMR_LINETO, l2.s)
                                .Build();
    ImportedDrawing d;
    Read(emf, false, d);
    EXPECT_EQ(d.Objects().size(), 2u);
}

TEST_F(MetafileTest, APenOfTheBackgroundColourDrawsInTheForegroundColour) {
    const std::string emf =
        EmfBuilder(RECT{0, 0, 100, 100}).Pen(RGB(255, 255, 255)).Poly16(EMR_POLYLINE16, {{0, 0}, {100, 100}}).Build();
    ImportedDrawing d;
    Read(emf, false, d);
    ASSERT_EQ(d.Objects().size(), 1u);
    const ObjectStyle* style = GetObjectRoleField(d.Objects()[0]);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->colour, m_sysForeColor);
}

TEST_F(MetafileTest, AngleArcGivesAThreePointArc) {
    // A frame of 0 keeps the metafile units; the arc is then only centred,
    // so its nodes are compared relative to its centre.
    Bytes b;
    b.I32(100).I32(100).U32(50).F32(0.0f).F32(90.0f);
    const std::string emf = EmfBuilder(RECT{0, 0, 0, 0}).Record(EMR_ANGLEARC, b.s).Build();
    ImportedDrawing d;
    Read(emf, false, d);
    ASSERT_EQ(d.Objects().size(), 1u);
    CObject* arc = d.Objects()[0];
    EXPECT_EQ(GetObjectType(arc), CArc3::kTypeCode);
    // Before placement: (150,100), (135,65), (100,50); the layer's box
    // (100,50)-(150,100) was moved by its centre (125,75).
    const std::vector<POINT> n = Nodes(arc);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_TRUE(Near(n[0], {150 - 125, 100 - 75}, 0));
    EXPECT_TRUE(Near(n[1], {135 - 125, 65 - 75}, 0));
    EXPECT_TRUE(Near(n[2], {100 - 125, 50 - 75}, 0));
    EXPECT_EQ(Kinds(arc), (std::vector<int>{0, 2, 0}));
}

TEST_F(MetafileTest, ShapesOfBoxRecords) {
    ImportedDrawing rr;
    Read(EmfBuilder(RECT{0, 0, 0, 0}).Box(EMR_ROUNDRECT, {0, 0, 200, 100}, {40, 40}).Build(), false, rr);
    ASSERT_EQ(rr.Objects().size(), 1u);
    ASSERT_EQ(GetObjectType(rr.Objects()[0]), 6);
    EXPECT_EQ(static_cast<CRectangle*>(rr.Objects()[0])->m_nCornerPercent, 10);

    ImportedDrawing chord;
    Read(EmfBuilder(RECT{0, 0, 0, 0}).Box(EMR_CHORD, {0, 0, 200, 200}, {200, 100, 100, 0}).Build(), false, chord);
    ASSERT_EQ(chord.Objects().size(), 1u);
    EXPECT_EQ(GetObjectType(chord.Objects()[0]), CCurve::kTypeCode);
    EXPECT_TRUE(IsObjectClosed(chord.Objects()[0]));

    ImportedDrawing pie;
    Read(EmfBuilder(RECT{0, 0, 0, 0}).Box(EMR_PIE, {0, 0, 200, 200}, {200, 100, 100, 0}).Build(), false, pie);
    ASSERT_EQ(pie.Objects().size(), 1u);
    ASSERT_EQ(GetObjectType(pie.Objects()[0]), CEllipse::kTypeCode);
    EXPECT_EQ(static_cast<CEllipse*>(pie.Objects()[0])->GetArcKind(), CEllipse::kPie);
}

TEST_F(MetafileTest, BezierOfSevenPointsHasItsControlPoints) {
    const std::string emf =
        EmfBuilder(RECT{0, 0, 0, 0})
            .Poly16(EMR_POLYBEZIER16, {{0, 0}, {10, 20}, {20, 20}, {30, 0}, {40, -20}, {50, -20}, {60, 0}})
            .Build();
    ImportedDrawing d;
    Read(emf, false, d);
    ASSERT_EQ(d.Objects().size(), 1u);
    EXPECT_EQ(GetObjectType(d.Objects()[0]), 13);
    EXPECT_EQ(Kinds(d.Objects()[0]), (std::vector<int>{0, 4, 4, 0, 4, 4, 0}));
}

// ---- reader: Windows metafiles ------------------------------------------------------------

namespace {

// A Windows metafile with the records (function, parameters in words),
// optionally behind a placeable header of the box and units per inch.
std::string Wmf(std::initializer_list<std::pair<unsigned, std::vector<int>>> records, bool placeable = false,
                RECT box = {0, 0, 0, 0}, unsigned inch = 0) {
    Bytes b;
    if (placeable) {
        b.U32(kPlaceableWmfKey).U16(0).I16(box.left).I16(box.top).I16(box.right).I16(box.bottom).U16(inch);
        b.U32(0).U16(0);
    }
    b.U16(1).U16(9).U16(0x300).U32(0).U16(0).U32(0).U16(0);
    for (const auto& [function, words] : records) {
        b.U32(static_cast<unsigned>(3 + words.size())).U16(function);
        for (int w : words) b.I16(w);
    }
    b.U32(3).U16(0);
    return b.s;
}

}  // namespace

TEST_F(MetafileTest, TextTakesTheFaceOfTheDeviceContextAndTheBoxOfItsRecord) {
    // A frame of 10000 x 5000 filled by a rectangle, so that the fitting
    // only centres; the text "AB" at (1000, 1000) with bounds 3000 x 1000.
    EmfBuilder emf;
    emf.Box(EMR_RECTANGLE, {0, 0, 10000, 5000});
    Bytes font;
    font.U32(1).I32(-300).I32(0).I32(0).I32(0).I32(400).U32(0).U32(0);
    for (int i = 0; i < 32; ++i) font.U16(i < 5 ? "Arial"[i] : 0);
    emf.Record(EMR_EXTCREATEFONTINDIRECTW, font.s);
    emf.Record(EMR_SELECTOBJECT, Bytes().U32(1).s);
    Bytes text;
    text.I32(1000).I32(1000).I32(4000).I32(2000);  // rclBounds
    text.U32(1).F32(0).F32(0);
    text.I32(1000).I32(1000).U32(2).U32(76).U32(0);  // reference, nChars, offString, options
    text.I32(0).I32(0).I32(-1).I32(-1).U32(80);      // rcl, offDx
    text.U16('A').U16('B').U32(0).U32(0);
    emf.Record(EMR_EXTTEXTOUTW, text.s);
    const std::string bytes = emf.Build();

    // The device context has a face: the record becomes a text in it.
    CFont face;
    face.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    {
        CFontGuard selected(&dc, &face);
        ImportedDrawing d;
        Read(bytes, false, d);
        ASSERT_TRUE(d.read);
        const std::vector<CObject*> objects = d.Objects();
        ASSERT_EQ(objects.size(), 2u);
        ASSERT_EQ(GetObjectType(objects[1]), CText::kTypeCode);
        auto* made = static_cast<CText*>(objects[1]);
        EXPECT_EQ(std::string(made->GetText().c_str()), "AB");
        // Its box is the record's, moved with the drawing's centre to the
        // origin.
        RECT r = {0, 0, 0, 0};
        GetObjectRect(made, r);
        EXPECT_NEAR(r.left, -4000, 30);
        EXPECT_NEAR(r.top, -1500, 30);
        EXPECT_NEAR(r.right, -1000, 30);
        EXPECT_NEAR(r.bottom, -500, 30);
    }
    // A record whose bounds are (0, 0, -1, -1) gives none: the text keeps
    // its own size.
    {
        EmfBuilder unbounded;
        unbounded.Box(EMR_RECTANGLE, {0, 0, 10000, 5000});
        std::string record = text.s;
        Bytes none;
        none.I32(0).I32(0).I32(-1).I32(-1);
        record.replace(0, 16, none.s);
        unbounded.Record(EMR_EXTTEXTOUTW, record);
        ImportedDrawing d;
        Read(unbounded.Build(), false, d);
        ASSERT_TRUE(d.read);
        ASSERT_EQ(d.Objects().size(), 2u);
        RECT r = {0, 0, 0, 0};
        GetObjectRect(d.Objects()[1], r);
        EXPECT_GT(r.bottom - r.top, 500) << "a 10 mm text, not one shrunk to a point";
        EXPECT_LT(r.bottom - r.top, 2000);
    }
    // With nothing selected the device context's own font gives the face:
    // an installed one, so the text is made all the same.
    ImportedDrawing plain;
    Read(bytes, false, plain);
    ASSERT_TRUE(plain.read);
    ASSERT_EQ(plain.Objects().size(), 2u);
    ASSERT_EQ(GetObjectType(plain.Objects()[1]), CText::kTypeCode);
    EXPECT_EQ(std::string(static_cast<CText*>(plain.Objects()[1])->GetText().c_str()), "AB");
}

TEST_F(MetafileTest, PlainWindowsMetafileKeepsItsUnits) {
    // POLYLINE of 5 points: a 3000 x 2000 rectangle returning to its start.
    const std::string wmf =
        Wmf({{META_POLYLINE, {5, 0, 0, 3000, 0, 3000, 2000, 0, 2000, 0, 0}}});
    ImportedDrawing d;
    Read(wmf, true, d);
    ASSERT_TRUE(d.read);
    ASSERT_EQ(d.Layers().size(), 1u);
    EXPECT_EQ(d.Layers()[0]->m_strName, CString("WMF File"));
    const RECT r = d.Layers()[0]->m_header.bounds;
    EXPECT_EQ(r.right - r.left, 3000);
    EXPECT_EQ(r.bottom - r.top, 2000);
}

TEST_F(MetafileTest, PlaceableBoxGivesThePhysicalSize) {
    // 1000 units per inch, a drawing filling a box 500 wide: 12.7 mm.
    const std::string wmf = Wmf({{META_MOVETO, {0, 0}}, {META_LINETO, {250, 500}}}, true, {0, 0, 500, 250}, 1000);
    ImportedDrawing d;
    Read(wmf, true, d);
    ASSERT_EQ(d.Layers().size(), 1u);
    const RECT r = d.Layers()[0]->m_header.bounds;
    EXPECT_NEAR(r.right - r.left, 1270, 1);
    EXPECT_NEAR(r.bottom - r.top, 635, 1);
}

TEST_F(MetafileTest, WindowsArcParametersAreReversed) {
    // ARC: yEnd, xEnd, yStart, xStart, bottom, right, top, left.
    const std::string wmf = Wmf({{META_ARC, {0, 100, 100, 200, 200, 200, 0, 0}}});
    ImportedDrawing d;
    Read(wmf, true, d);
    ASSERT_EQ(d.Objects().size(), 1u);
    EXPECT_EQ(GetObjectType(d.Objects()[0]), CArc3::kTypeCode);
    // From (200,100) counter-clockwise on screen to (100,0): the middle at
    // 45 degrees up and right of the centre (100,100).
    const std::vector<POINT> n = Nodes(d.Objects()[0]);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[1].x - n[0].x, 171 - 200);
    EXPECT_EQ(n[1].y - n[0].y, 29 - 100);
}

// ---- reader: hostile input ------------------------------------------------------------------

TEST_F(MetafileTest, RecordsThatClaimMoreThanTheyHoldEndTheWalk) {
    struct Row {
        const char* name;
        std::function<void(EmfBuilder&)> bad;
    } rows[] = {
        {"nSize past the end", [](EmfBuilder& b) { b.Record(EMR_LINETO, std::string(8, '\0'), 4000); }},
        {"POLYLINE16 cptl overruns", [](EmfBuilder& b) { b.Poly16(EMR_POLYLINE16, {{0, 0}, {5, 5}}, 100000); }},
        {"POLYPOLYGON counts above cptl",
         [](EmfBuilder& b) {
             Bytes p;
             p.I32(0).I32(0).I32(0).I32(0).U32(2).U32(3).U32(3).U32(3);
             for (int i = 0; i < 3; ++i) p.I16(i).I16(i);
             p.U16(0);
             b.Record(EMR_POLYPOLYGON16, p.s);
         }},
        {"EXTTEXTOUTW string past nSize",
         [](EmfBuilder& b) {
             Bytes t;
             t.I32(0).I32(0).I32(10).I32(10).U32(1).F32(1).F32(1);
             t.I32(0).I32(0).U32(1000).U32(76).U32(0).I32(0).I32(0).I32(0).I32(0).U32(0);
             t.U16('A').U16(0);
             b.Record(EMR_EXTTEXTOUTW, t.s);
         }},
        {"size not a multiple of four", [](EmfBuilder& b) { b.Record(EMR_LINETO, std::string(8, '\0'), 15); }},
    };
    for (const Row& r : rows) {
        EmfBuilder b(RECT{0, 0, 0, 0});
        b.Poly16(EMR_POLYLINE16, {{0, 0}, {100, 0}});
        r.bad(b);
        b.Poly16(EMR_POLYLINE16, {{500, 500}, {600, 700}});
        ImportedDrawing d;
        Read(b.Build(), false, d);
        EXPECT_TRUE(d.read) << r.name;
        // The object before the bad record, nothing after it.
        ASSERT_EQ(d.Objects().size(), 1u) << r.name;
        const RECT box = d.Layers()[0]->m_header.bounds;
        EXPECT_EQ(box.right - box.left, 100) << r.name;
    }
}

TEST_F(MetafileTest, BytesThatAreNoMetafileAnswerZeroAndAddNothing) {
    std::string noise;
    unsigned seed = 12345;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(seed >> 16));
    }
    const std::string path = Write("noise.emf", noise);
    ImportedDrawing d;
    d.read = CMetafileReader(path.c_str(), &dc).Read(d.layers, d.extent);
    EXPECT_FALSE(d.read);
    EXPECT_TRUE(d.layers.IsEmpty());
    ImportedDrawing w;
    Read(noise, true, w);
    EXPECT_FALSE(w.read);
    EXPECT_TRUE(w.layers.IsEmpty());
    ImportedDrawing none;
    none.read = CMetafileReader(path.c_str(), nullptr).Read(none.layers, none.extent);
    EXPECT_FALSE(none.read);
}

TEST_F(MetafileTest, CoordinatesAtTheIntegerLimitsAreHeld) {
    // A box and a frame spanning the whole 32-bit range: read without
    // overflow and shrunk to the longest side an import may make.
    const std::string emf = EmfBuilder(RECT{-2000000000, -2000000000, 2000000000, 2000000000})
                                .Box(EMR_ELLIPSE, {-2107857785, -1125448771, 2107857785, 1125448771})
                                .Poly16(EMR_POLYLINE16, {{0, 0}, {1, 1}})
                                .Build();
    ImportedDrawing d;
    Read(emf, false, d);
    ASSERT_TRUE(d.read);
    ASSERT_EQ(d.Layers().size(), 1u);
    const RECT r = d.Layers()[0]->m_header.bounds;
    EXPECT_LE(r.right - r.left, 327600 + 1);
    EXPECT_LE(r.bottom - r.top, 327600 + 1);
}

TEST_F(MetafileTest, WindowsRecordsThatOverrunEndTheWalk) {
    // A POLYLINE claiming 1000 points in a 5-word record, then a good one.
    std::string wmf = Wmf({{META_MOVETO, {0, 0}}, {META_LINETO, {0, 100}}, {META_POLYLINE, {1000, 5, 5}},
                           {META_LINETO, {900, 900}}});
    ImportedDrawing d;
    Read(wmf, true, d);
    ASSERT_EQ(d.Objects().size(), 1u);
    // A record whose size runs past the end.
    Bytes b;
    b.U16(1).U16(9).U16(0x300).U32(0).U16(0).U32(0).U16(0);
    b.U32(5).U16(META_LINETO).I16(10).I16(10);
    b.U32(0x7FFFFFFF).U16(META_LINETO).I16(20).I16(20);
    ImportedDrawing e;
    Read(b.s, true, e);
    EXPECT_TRUE(e.read);
    EXPECT_EQ(e.Objects().size(), 1u);
}

// ---- writer and reader together -----------------------------------------------------------

TEST_F(MetafileTest, WrittenRecordsReadBack) {
    CMetaFileDC mdc;
    mdc.Create(RECT{0, 0, 3000, 2000}, CString("t"));
    const POINT pts[] = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}};
    mdc.Polyline(pts, 5);
    for (bool windows : {false, true}) {
        const std::vector<BYTE> bits = windows ? mdc.GetWindowsBits() : mdc.GetEnhancedBits();
        ImportedDrawing d;
        d.read = CMetafileReader("", &dc).ReadBytes(bits.data(), bits.size(), windows, d.layers, d.extent);
        ASSERT_TRUE(d.read);
        ASSERT_EQ(d.Objects().size(), 1u);
        const RECT r = d.Layers()[0]->m_header.bounds;
        EXPECT_NEAR(r.left, -1500, 1) << windows;
        EXPECT_NEAR(r.right, 1500, 1) << windows;
        EXPECT_NEAR(r.top, -1000, 1) << windows;
        EXPECT_NEAR(r.bottom, 1000, 1) << windows;
    }
}

}  // namespace test_file_exchange_metafile_test
