// The older designs as the document's own objects: segments converted into
// stitch objects with their records, guides and stitches, and the five-byte
// record stream read into generated objects.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "exchange/legacyimport.h"
#include "foundation/records_stitch.h"
#include "foundation/threadrecord.h"
#include "machine/outputparams.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/stitchrun.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/tape.h"
#include "tests/exchange/importfixture.h"

namespace test_file_exchange_legacyconvert_test {

namespace {

using Bytes = std::vector<BYTE>;

// Built from iterators, so zero bytes inside a record are kept instead of ending the string.
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Both importers put their objects into the last layer, so the tests look there. The document
// needs at least one layer, and it keeps ownership of the result.
CLayer* LastLayer(CDrawingDoc& doc) { return static_cast<CLayer*>(doc.m_layers.GetTail()); }

std::vector<CObject*> Objects(CDrawingDoc& doc) {
    std::vector<CObject*> out;
    CLayer* layer = LastLayer(doc);
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) out.push_back(layer->m_objects.GetNext(p));
    return out;
}

// The blocks come in list order and still belong to the stitch object, so the pointers hold only
// as long as the document lives.
std::vector<CNeedleStitch*> Blocks(CStitchRun& obj) {
    std::vector<CNeedleStitch*> out;
    CObList& list = obj.m_stitch.Blocks();
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(static_cast<CNeedleStitch*>(list.GetNext(p)));
    return out;
}

// A segment of the kind with a point per position (flags 0) and an outline
// hole through the same positions.
WSegment* Segment(int kind, const std::vector<POINT>& points, int colour = 1) {
    // The colour number counts from 1, while stitch blocks carry an attribute counting from 0; the
    // default 1 therefore stands for attribute 0.
    auto* s = new WSegment(kind);
    s->m_nColour = static_cast<short>(colour);
    for (const POINT& p : points) {
        LegacyPoint lp;
        lp.x = p.x;
        lp.y = p.y;
        s->m_points.m_points.push_back(lp);
    }
    auto* hole = new WHole;
    hole->m_points.m_points = s->m_points.m_points;
    s->m_holes.AddTail(hole);
    return s;
}

// Adds a further hole behind the outline that Segment made, so the outline stays at the head of
// the list.
WHole* Hole(WSegment& s, int role, const std::vector<POINT>& points, int closed = 0) {
    auto* hole = new WHole;
    hole->m_nRole = static_cast<short>(role);
    hole->m_bClosed = static_cast<short>(closed);
    for (const POINT& p : points) {
        LegacyPoint lp;
        lp.x = p.x;
        lp.y = p.y;
        hole->m_points.m_points.push_back(lp);
    }
    s.m_holes.AddTail(hole);
    return hole;
}

// Queues the segment in the process-wide import state, which ConvertLegacySegments later empties.
// Order matters: a function code acts on the object converted before it.
void Hand(WSegment* s) { GetLegacyImportState().segments.AddTail(s); }

const std::vector<POINT> kLine = {{0, 0}, {500, 0}, {1000, 200}};

// The import state is global, so it is cleared on both sides of a test. The second clearing
// matters when an ASSERT ends a test before the conversion has consumed its segments.
class LegacyConvertTest : public exchange_test::ImportReaderTest {
protected:
    void SetUp() override {
        ImportReaderTest::SetUp();
        GetLegacyImportState().Clear();
    }
    void TearDown() override {
        GetLegacyImportState().Clear();
        ImportReaderTest::TearDown();
    }
};

// ---------------------------------------------------------------- the stream records

Bytes Point(int x, int y, int kind = 0) {
    // File units are 1/60 mm; only the first quadrant's form is needed.
    const int fx = x, fy = y;
    // Each coordinate is split into two base-128 digits, high one first: 600 gives 4 and 88, as 4
    // * 128 + 88 = 600. Coordinates must be from 0 to 16383 for both digits to stay below 128. The
    // kind goes into the low bits of the first byte.
    return {static_cast<BYTE>(0x80 | kind), static_cast<BYTE>(fx / 128), static_cast<BYTE>(fx % 128),
            static_cast<BYTE>(fy / 128), static_cast<BYTE>(fy % 128)};
}

// Records follow each other without separators; the fixed length of five bytes is what tells them
// apart.
Bytes Join(const std::vector<Bytes>& records) {
    Bytes out;
    for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
    return out;
}

// Two identical points, a run of three, a colour advance and a run of two.
Bytes StreamFile() {
    // Eight records, 40 bytes. The doubled point (600, 600) yields no object of its own but
    // becomes the start point, and the colour advance splits the other five points into two runs.
    return Join({Point(600, 600), Point(600, 600), Point(60, 0), Point(120, 0), Point(120, 60),
                 {0x87, 0x09, 0x00, 0x00, 0x00}, Point(180, 0), Point(240, 0)});
}

TEST(StreamRecords, DecodeToPositionsKindsAndControls) {
    struct Case {
        Bytes record;
        int answer, r0, x, y, d, e;
    };
    // A coordinate is (high * 128 + low) * 10 / 6, cut to a whole number: 0x01, 0x02 gives 130 and
    // then 216. Bit 0x10 first adds 16368 to x; bit 0x08 does so for y, but not when 0x10 is set
    // too, as the 0x98 row shows. Bit 0x40 makes x negative, and y is negative unless 0x20 is set.
    // So 0xAC with y digits 0 and 3 gives (16368 + 3) * 10 / 6 = 27285.
    const std::vector<Case> cases = {
        {{0xAC, 0x01, 0x02, 0x00, 0x03}, 1, 0xA4, 216, 27285, 10, 4},
        {{0xD1, 0x00, 0x05, 0x01, 0x00}, 1, 0xC1, -27288, -213, 12, 1},
        {{0x80, 0x00, 0x01, 0x00, 0x02}, 1, 0x80, 1, -3, 8, 0},
        {{0x98, 0x00, 0x00, 0x00, 0x00}, 1, 0x88, 16368 * 10 / 6, 0, 8, 8},
        {{0x89, 0x00, 0x00, 0x00, 0x00}, 1, 0x81, 0, -(16368 * 10 / 6), 8, 1},
        {{0x87, 0x1D, 0x00, 0x00, 0x00}, 0, 0x87, 7, 7, 8, 7},
        {{0x40, 0x00, 0x00, 0x00, 0x00}, 0, 0x40, 7, 7, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0]);
        // Decoding clears the offset bit it used in the first byte, 0xAC becoming 0xA4, so it
        // works on a copy of the constant case.
        Bytes r = c.record;
        // The starting values reveal what is written: a control record, or one without the top
        // bit, leaves x and y at 7 but still fills flags, d and e. The last two are the high and
        // low half of the resulting first byte, 10 and 4 for 0xA4.
        int x = 7, y = 7, flags = -1, d = -1, e = -1;
        EXPECT_EQ(DecodeStreamRecord(r.data(), &x, &y, &flags, &d, &e), c.answer);
        EXPECT_EQ(r[0], c.r0);
        EXPECT_EQ(flags, c.r0);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(e, c.e);
    }
    Bytes r = {0xAC, 0x01, 0x02, 0x00, 0x03};
    // Every output pointer may be null; the answer is the same.
    EXPECT_EQ(DecodeStreamRecord(r.data(), nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(LegacyConvertTest, TheStreamReaderBuildsGeneratedRunsAndMovesTheDesign) {
    const std::string path = Write("design.bin", AsString(StreamFile()));
    CDrawingDoc doc;
    // Cleared first, so the 1 expected below can only come from the import.
    doc.m_output.machine.bStartPoint = 0;
    ASSERT_EQ(doc.ImportStreamDesign(path.c_str()), 1);
    const auto objects = Objects(doc);
    ASSERT_EQ(objects.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* run = dynamic_cast<CRun*>(objects[i]);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->CountGuidesOfRole(1), 1);
        EXPECT_GT(run->m_stitch.GetPointCount(), 1);
        // The first run has attribute 0 and the colour advance moves the second to 1, which
        // happens to equal the loop index.
        for (CNeedleStitch* b : Blocks(*run)) EXPECT_EQ(b->GetAttr(), i);
        EXPECT_DOUBLE_EQ(run->m_params.step, 3.0);
        EXPECT_EQ(run->m_params.division, 1);
        EXPECT_EQ(run->m_params.keepVertices, 1);
    }
    // (600, 600) in 1/60 mm is (1000, -1000); the runs span x 100..400 and
    // y -100..0 before the design moves by (900, 1100).
    const OutputMachinePart& m = doc.m_output.machine;
    EXPECT_EQ(m.bStartPoint, 1);
    EXPECT_EQ(m.nStartAlign, 0);
    // The leftmost point, 60 * 10 / 6 = 100, moves by 900 to 1000; the top, -100, moves by 1100 to
    // 1000.
    EXPECT_EQ(doc.m_header.m_rcExtent.left, 1000);
    EXPECT_EQ(doc.m_header.m_rcExtent.top, 1000);
    auto* first = static_cast<CCurve*>(static_cast<CRun*>(objects[0])->GetGuideOfRole(1));
    ASSERT_EQ(first->GetNodeCount(), 3);
    // The first guide node was (100, 0) before the move, so the differences measure the shift
    // actually applied. The start point has to travel with the design: (1000, -1000) moved by
    // (900, 1100) is (1900, 100).
    const int dx = first->GetNodeAt(first->m_nodes.GetHeadPosition()).x - 100;
    const int dy = first->GetNodeAt(first->m_nodes.GetHeadPosition()).y - 0;
    EXPECT_EQ(m.ptStart.x, 1000 + dx);
    EXPECT_EQ(m.ptStart.y, -1000 + dy);
    // An import leaves the document unmodified, although it has added objects and changed the
    // machine settings.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetCurrentLayer(), LastLayer(doc));

    // Too short a file, or no layer, adds nothing.
    CDrawingDoc shortDoc;
    EXPECT_EQ(shortDoc.ImportStreamDesign(Write("short.bin", "\x80\x00\x01\x00").c_str()), 0);
    EXPECT_TRUE(LastLayer(shortDoc)->m_objects.IsEmpty());
    CDrawingDoc bare;
    while (!bare.m_layers.IsEmpty()) delete bare.m_layers.RemoveTail();
    // The stored position pointed into the list just emptied, so it has to be reset with it;
    // otherwise the import would start from a dangling position.
    bare.m_posCurrentLayer = nullptr;
    EXPECT_EQ(bare.ImportStreamDesign(path.c_str()), 0);
    EXPECT_TRUE(bare.m_layers.IsEmpty());
}

TEST_F(LegacyConvertTest, EveryTruncationOfTheStreamReadsWithoutHarm) {
    const Bytes whole = StreamFile();
    // Cuts fall inside records as well as between them, from the empty file up to all 40 bytes.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        CDrawingDoc doc;
        const int read = doc.ImportStreamDesign(Write("cut.bin", AsString(Bytes(whole.begin(), whole.begin() + cut))).c_str());
        // The answer and the result must agree at each length: nonzero exactly when at least one
        // object was added.
        EXPECT_EQ(read != 0, !LastLayer(doc)->m_objects.IsEmpty()) << cut;
    }
}

TEST_F(LegacyConvertTest, SatinsAndFillsOfTheStreamCarryTheirGuides) {
    // A satin between two sides, then a tatami fill with its four guide
    // points and a closed outline.
    const Bytes file = Join({Point(100, 100), Point(100, 100, 2), Point(100, 160, 2), Point(200, 100, 2),
                             Point(200, 160, 2), {0x87, 0x1D, 0, 0, 0}, {0x87, 0x07, 0x04, 0x00, 0x32},
                             Point(300, 300), Point(400, 300), Point(300, 300), Point(420, 420), Point(300, 300),
                             Point(400, 300), Point(400, 400), Point(300, 400, 3)});
    CDrawingDoc doc;
    ASSERT_EQ(doc.ImportStreamDesign(Write("shapes.bin", AsString(file)).c_str()), 1);
    const auto objects = Objects(doc);
    ASSERT_EQ(objects.size(), 2u);
    auto* satin = dynamic_cast<CSatin*>(objects[0]);
    ASSERT_NE(satin, nullptr);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 1);
    auto* fill = dynamic_cast<CCeed*>(objects[1]);
    ASSERT_NE(fill, nullptr);
    EXPECT_DOUBLE_EQ(fill->m_params.density, 0.5);
    // The outline and the fill's guide points end up under separate roles, one guide for each.
    for (int role : {1, 13, 14, 15}) EXPECT_EQ(fill->CountGuidesOfRole(role), 1) << role;
    EXPECT_EQ(fill->m_patterns.GetCount(), 1);
}

TEST_F(LegacyConvertTest, ALonePointOfTheStreamIsARunOfOneNeedlePoint) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::string> classes;
        int cut;  // the lone run's cut mode
    };
    const Bytes end = {0x87, 0x1D, 0, 0, 0}, cut = {0x87, 0x06, 0, 0, 0}, colour = {0x87, 0x2D, 0, 0, 0};
    // Each file starts with the same point, and what follows it decides where the lone run ends.
    // Before a satin there are two plain points, yet the run keeps just one: the point directly
    // before the first kind 2 record already belongs to the satin.
    const std::vector<Case> cases = {
        {"end of run", Join({Point(60, 0), end, Point(120, 60), Point(240, 60)}), {"CRun", "CRun"}, 0},
        {"cut", Join({Point(60, 0), cut, Point(120, 60), Point(240, 60)}), {"CRun", "CRun"}, 1},
        {"colour", Join({Point(60, 0), colour, Point(120, 60), Point(240, 60)}), {"CRun", "CRun"}, 0},
        {"before a satin", Join({Point(60, 0), Point(120, 0), Point(120, 60, 2), Point(240, 0, 2), Point(240, 60, 2)}),
         {"CRun", "CSatin"}, 0},
        {"at the end", Join({Point(60, 0)}), {"CRun"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawingDoc doc;
        ASSERT_EQ(doc.ImportStreamDesign(Write("lone.bin", AsString(c.file)).c_str()), 1);
        const auto objects = Objects(doc);
        ASSERT_EQ(objects.size(), c.classes.size());
        // Comparing runtime class names demands the exact class, where dynamic_cast would also
        // accept a derived one.
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(std::string(objects[i]->GetRuntimeClass()->m_lpszClassName), c.classes[i]) << i;
        auto* lone = dynamic_cast<CRun*>(objects[0]);
        ASSERT_NE(lone, nullptr);
        // A single point is not dropped for being too short to form a line; it stays as one needle
        // point.
        EXPECT_EQ(lone->m_stitch.GetPointCount(), 1);
        EXPECT_EQ(lone->m_link.CutMode, c.cut);
        // A cut is recorded in the link of the object before it and switches the link mode as
        // well.
        if (c.cut) {
            EXPECT_EQ(lone->m_link.LinkMode, 1);
        }
    }
}

// ---------------------------------------------------------------- the segments

TEST_F(LegacyConvertTest, ARunSegmentTakesItsValuesByByteOffset) {
    WSegment* s = Segment(WSegment::kRun, kLine);
    // The parameter block is addressed by byte offset: three doubles at 0, 8 and 16, then three
    // ints at 24, 28 and 32. Moving one of them would make the conversion read a different value.
    s->SetBlockDouble(0, 2.5);
    s->SetBlockDouble(8, 12.1);
    s->SetBlockDouble(16, 0.3);
    s->SetBlockInt(24, 3);
    s->SetBlockInt(28, 2);
    s->SetBlockInt(32, 0);
    Hand(s);
    CDrawingDoc doc;
    ASSERT_EQ(doc.ConvertLegacySegments(), 1);
    const auto objects = Objects(doc);
    ASSERT_EQ(objects.size(), 1u);
    auto* run = dynamic_cast<CRun*>(objects[0]);
    ASSERT_NE(run, nullptr);
    // Starts from the defaults and changes just the six values the block supplies. The remaining
    // fields are compared too, which shows that the conversion leaves them at their defaults.
    RunParams expected;
    expected.step = 2.5;
    expected.maxStep = 12.1;
    expected.minStep = 0.3;
    expected.repeat = 3;
    expected.division = 2;
    expected.keepVertices = 0;
    const RunParams& p = run->m_params;
    // Exact comparison is right here, since the doubles are carried over and not computed.
    EXPECT_EQ(p.step, expected.step);
    EXPECT_EQ(p.maxStep, expected.maxStep);
    EXPECT_EQ(p.minStep, expected.minStep);
    EXPECT_EQ(p.wordA, expected.wordA);
    EXPECT_EQ(p.repeat, expected.repeat);
    EXPECT_EQ(p.wholeRepeat, expected.wholeRepeat);
    EXPECT_EQ(p.insertJump, expected.insertJump);
    EXPECT_EQ(p.division, expected.division);
    EXPECT_EQ(p.keepVertices, expected.keepVertices);
    EXPECT_EQ(p.variableLength, expected.variableLength);
    // asin(1) * 2 is pi, so this is pi / 36, or 5 degrees.
    EXPECT_DOUBLE_EQ(p.fidelityAngle, std::asin(1.0) * 2 / 36);
    const auto blocks = Blocks(*run);
    ASSERT_EQ(blocks.size(), 1u);
    // One stitch for each of the three points in kLine: the positions are taken as they are, not
    // divided again by the step.
    EXPECT_EQ(blocks[0]->CountPoints(), 3);
    EXPECT_EQ(run->CountGuidesOfRole(1), 1);
    // The conversion consumes the queue, so a second call would not add the same objects again.
    EXPECT_TRUE(GetLegacyImportState().segments.IsEmpty());
}

TEST_F(LegacyConvertTest, SatinSubRecordsAreTakenWithinTheirRanges) {
    struct Case {
        int segmentation, sideMode;
        int wantType, wantState;
    };
    // The first case is out of range in both values: segmentation 6 ends as type 0 and side mode 5
    // as state 1. The second is within range, and 2 and 3 arrive unchanged.
    for (const Case& c : {Case{6, 5, 0, 1}, Case{2, 3, 2, 3}}) {
        SCOPED_TRACE(c.segmentation);
        WSegment* s = Segment(WSegment::kSatin, kLine);
        // The segmentation record starts at 256 and fills 48 bytes, so the side record follows at
        // 304. Its count of 4 is taken even when the type beside it is refused.
        s->SetBlockInt(256, c.segmentation);
        s->SetBlockInt(256 + 4, 4);
        s->SetBlockInt(256 + 48 - 8, 0);  // nothing said about the staggering
        s->SetBlockInt(304, c.sideMode);
        s->SetBlockInt(304 + 4, 1);
        s->SetBlockDouble(304 + 32, 1.5);
        s->SetBlockDouble(304 + 40, 9.0);  // beyond 5 mm: not taken
        s->SetBlockInt(40, 0);
        // The spacing lies 12 bytes into the density record, at offset 52. That is no multiple of
        // 8, so the block is packed and does not match a naturally aligned struct.
        s->SetBlockDouble(40 + 12, 0.35);
        Hand(s);
        CDrawingDoc doc;
        ASSERT_EQ(doc.ConvertLegacySegments(), 1);
        const auto objects = Objects(doc);
        ASSERT_EQ(objects.size(), 1u);
        auto* satin = dynamic_cast<CSatin*>(objects[0]);
        ASSERT_NE(satin, nullptr);
        const SatinParams& p = satin->m_params;
        EXPECT_EQ(p.split.type, c.wantType);
        EXPECT_EQ(p.split.count, 4);
        EXPECT_EQ(p.split.staggered, 1);
        EXPECT_EQ(p.split.staggering, 1);
        EXPECT_EQ(p.density.mode, 0);
        EXPECT_DOUBLE_EQ(p.density.spacing, 0.35);
        EXPECT_EQ(p.insert.state, c.wantState);
        const SatinInsertParams defaults;
        // A refused side mode discards the whole side record, so method 1 and ratio 1.5 are
        // ignored as well. With a valid mode each value is judged by itself: 1.5 is taken while
        // 9.0 leaves its default in place.
        if (c.sideMode == 5) {
            EXPECT_EQ(p.insert.method, defaults.method);
            EXPECT_DOUBLE_EQ(p.insert.edge1.ratios[0], defaults.edge1.ratios[0]);
        } else {
            EXPECT_EQ(p.insert.method, 1);
            EXPECT_DOUBLE_EQ(p.insert.edge1.ratios[0], 1.5);
            EXPECT_DOUBLE_EQ(p.insert.edge1.ratios[1], defaults.edge1.ratios[1]);
        }
    }
}

TEST_F(LegacyConvertTest, AnAstroidGetsItsCircleAndUnconvertedKindsGiveNothing) {
    WSegment* astroid = Segment(21, kLine);
    // Without holes there is no outline to convert, so the guide can come only from the numbers in
    // the block.
    astroid->DeleteHoles();
    // Centre (1000, 2000) and a point on the circle at (1300, 2400): the distances 300 and 400
    // give a radius of 500.
    astroid->SetBlockInt(24, 1000);
    astroid->SetBlockInt(28, 2000);
    astroid->SetBlockInt(32, 1300);
    astroid->SetBlockInt(36, 2400);
    Hand(astroid);
    // These two kinds are passed over without an object and without making the conversion answer
    // no.
    Hand(Segment(WSegment::kCopyFill, kLine));
    Hand(Segment(WSegment::kPicture, kLine));
    CDrawingDoc doc;
    ASSERT_EQ(doc.ConvertLegacySegments(), 1);
    const auto objects = Objects(doc);
    ASSERT_EQ(objects.size(), 1u);
    auto* shape = dynamic_cast<CAstroidShape*>(objects[0]);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->CountGuidesOfRole(1), 1);
    auto* circle = dynamic_cast<CCircle*>(shape->GetGuideOfRole(1));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->m_cx, 1000);
    EXPECT_EQ(circle->m_cy, 2000);
    EXPECT_DOUBLE_EQ(circle->m_radius, 500.0);
    EXPECT_EQ(shape->m_params.jump, 0);
    EXPECT_EQ(shape->m_params.repeat, 1);
}

TEST_F(LegacyConvertTest, GuidesCodesColoursAndThreadsFollowTheSegments) {
    // A function code before any object adds nothing.
    Hand(new WSegment(-7));
    // Attributes are (number - 1) modulo 100, so 101 wraps round to 0.
    WSegment* run = Segment(WSegment::kRun, kLine, 101);
    // A hole 6000 mm tall is dropped; the outline becomes the guide.
    Hand(run);
    // The height of 600000 is in units of 0.01 mm. Only this hole is dropped; its segment is still
    // converted.
    Hole(*run, 2, {{0, 0}, {10, 600000}});
    // After an object, the same code appends a block holding nothing but a colour change, whose
    // attribute is one above that of the object.
    Hand(new WSegment(-7));
    WSegment* second = Segment(WSegment::kRun, kLine, 100);
    Hand(second);
    Hand(new WSegment(-7));
    LegacyImportState& state = GetLegacyImportState();
    // One thread more than the document takes: the count ends at 100 and the last record is left
    // out.
    state.threadCount = 101;
    state.threads.assign(101 * LegacyImportState::kThreadRecordBytes, 0);
    for (int i = 0; i < 101; ++i) {
        ThreadRecord t;
        t.number = i + 1;
        // A different colour for each thread, so a record read from the wrong place would be
        // noticed.
        t.color = static_cast<COLORREF>(0x010203 * (i + 1));
        EncodeThreadRecord(t, state.threads.data() + i * LegacyImportState::kThreadRecordBytes);
    }
    CDrawingDoc doc;
    doc.SetCurrentLayerByIndex(0);
    ASSERT_EQ(doc.ConvertLegacySegments(), 1);
    const auto objects = Objects(doc);
    ASSERT_EQ(objects.size(), 2u);
    auto* first = static_cast<CRun*>(objects[0]);
    EXPECT_EQ(first->CountGuidesOfRole(1), 1);
    EXPECT_EQ(first->CountGuidesOfRole(16), 0);
    // Colour number 101 is attribute 0; the colour change after it gives 1.
    auto blocks = Blocks(*first);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->GetAttr(), 0);
    EXPECT_TRUE(blocks[1]->IsColourChangeOnly());
    EXPECT_EQ(blocks[1]->GetAttr(), 1);
    // Colour number 100 is attribute 99; a colour change after it gives 0.
    blocks = Blocks(*static_cast<CRun*>(objects[1]));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->GetAttr(), 99);
    EXPECT_EQ(blocks[1]->GetAttr(), 0);
    EXPECT_EQ(doc.m_threads.count, 100);
    EXPECT_EQ(doc.m_threads.slots[99].number, 100);
    // Slots count from 0 and thread numbers from 1, so index 5 holds the colour of thread 6.
    EXPECT_EQ(doc.m_threadColors[5], static_cast<COLORREF>(0x010203 * 6));
    EXPECT_TRUE(state.segments.IsEmpty());
    // The thread records are consumed together with the segments, so they cannot leak into the
    // next import.
    EXPECT_EQ(state.threadCount, 0);
    EXPECT_EQ(doc.GetCurrentLayer(), LastLayer(doc));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(LegacyConvertTest, StitchPointsCarryJumpsCodesAndColourChanges) {
    WSegment* s = new WSegment(WSegment::kStitchData);
    s->m_nColour = 3;
    // Only x varies; y keeps its default. The spare field matters for the colour change code,
    // where it carries the new colour number.
    auto add = [&](int x, int flags, int code = 0, int spare = 0) {
        LegacyPoint p;
        p.x = x;
        p.flags = static_cast<BYTE>(flags);
        p.code = static_cast<BYTE>(code);
        p.spare = static_cast<short>(spare);
        s->m_points.m_points.push_back(p);
    };
    // The first block gets five points: the stitch at 0, the jump at 10, the stitch at 20, its
    // trim and the stitch at 30. The colour change then closes that block, and the stitch at 40
    // opens another.
    add(0, 0);
    add(10, 1);
    add(20, 0, 245);     // a stitch, then a trim
    add(30, 0, 249, 8);  // a stitch, then a colour change to attribute 7
    add(40, 0);
    // As a signed byte 0x80 is -128, hence negative. The point is skipped, and the last block
    // keeps one point.
    add(50, 0x80);       // negative flags: nothing
    Hand(s);
    CDrawingDoc doc;
    ASSERT_EQ(doc.ConvertLegacySegments(), 1);
    const auto objects = Objects(doc);
    ASSERT_EQ(objects.size(), 1u);
    auto* tape = dynamic_cast<CTape*>(objects[0]);
    ASSERT_NE(tape, nullptr);
    std::vector<CNeedleStitch*> blocks;
    for (POSITION p = tape->m_stitch.Blocks().GetHeadPosition(); p;)
        blocks.push_back(static_cast<CNeedleStitch*>(tape->m_stitch.Blocks().GetNext(p)));
    ASSERT_EQ(blocks.size(), 3u);
    // Colour number 3 is attribute 2. The change further on names number 8, hence attribute 7,
    // both for the change block and for the stitches after it.
    EXPECT_EQ(blocks[0]->GetAttr(), 2);
    EXPECT_EQ(blocks[0]->CountPoints(), 5);
    EXPECT_TRUE(blocks[1]->IsColourChangeOnly());
    EXPECT_EQ(blocks[1]->GetAttr(), 7);
    EXPECT_EQ(blocks[2]->GetAttr(), 7);
    EXPECT_EQ(blocks[2]->CountPoints(), 1);
    // The trim is counted among the block's points but is not of the jump kind.
    EXPECT_EQ(tape->m_stitch.CountPointsOfKind(kPointJump, -1), 1);
}

TEST_F(LegacyConvertTest, FarOffPositionsStopAtTheBorder) {
    // An archive may hold any 32-bit position: they stop 100 m out.
    Hand(Segment(WSegment::kRun, {{INT_MIN, 0}, {INT_MAX, INT_MAX}, {0, INT_MIN}}));
    CDrawingDoc doc;
    ASSERT_EQ(doc.ConvertLegacySegments(), 1);
    const auto objects = Objects(doc);
    ASSERT_EQ(objects.size(), 1u);
    const RECT r = static_cast<CRun*>(objects[0])->m_stitch.GetBounds();
    // In units of 0.01 mm, 10000000 is 100 m. With both sides limited to it, the width is at most
    // 20000000, which an int holds easily.
    EXPECT_GE(r.left, -10000000);
    EXPECT_LE(r.right, 10000000);
    EXPECT_GE(r.top, -10000000);
    EXPECT_LE(r.bottom, 10000000);
}

}  // namespace

}  // namespace test_file_exchange_legacyconvert_test
