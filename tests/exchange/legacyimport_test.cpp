// The older segment designs: the record and point files, the segment and
// outline objects with their storage, the segment archive and the entry
// points of the document.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/wclipboard.h"
#include "exchange/legacyimport.h"
#include "foundation/randomsource.h"
#include "foundation/restext.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "stitchobjects/run.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "foundation/profileaccess.h"
#include "tests/exchange/importfixture.h"
#include "tests/support/archivebytes.h"

namespace test_file_exchange_legacyimport_test {

namespace {

using Bytes = std::vector<BYTE>;
using testsupport::LoadWith;
using testsupport::StoreWith;

struct Put {
    Bytes b;
    Put& U8(int v) {
        b.push_back(static_cast<BYTE>(v));
        return *this;
    }
    Put& I16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Put& I32(int v) { return I16(v & 0xFFFF).I16((static_cast<unsigned>(v) >> 16) & 0xFFFF); }
    Put& Raw(const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    Put& Fill(size_t n, BYTE v = 0) {
        b.insert(b.end(), n, v);
        return *this;
    }
};

// A 48-byte record of the type with its first length byte, stitch count and
// outline slot counts.
Bytes Record(int type, int firstLength = 0, int stitches = 0, int outline1 = 0, int outline2 = 0) {
    Bytes r(48, 0);
    r[2] = static_cast<BYTE>(type);
    r[5] = static_cast<BYTE>(firstLength);
    auto i16 = [&](int at, int v) {
        r[at] = static_cast<BYTE>(v & 0xFF);
        r[at + 1] = static_cast<BYTE>((v >> 8) & 0xFF);
    };
    i16(16, stitches);
    i16(20, outline1);
    i16(22, outline2);
    return r;
}

// A 28-byte tail with the start point and origin.
Bytes Tail(int x0 = 0, int y0 = 0, int sx = 0, int sy = 0) {
    Put t;
    t.Fill(6).I16(sx).I16(sy).Fill(14).I16(x0).I16(y0);
    return t.b;
}

Bytes RecordFile(const std::vector<Bytes>& records, const Bytes& tail, int version = 3) {
    Put f;
    f.U8(version);
    for (const Bytes& r : records) f.Raw(r);
    f.Raw(tail);
    return f.b;
}

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Values that repeat: Next gives the numbers from start on.
class CountingSource : public RandomSource {
public:
    explicit CountingSource(int start) : m_next(start) {}
    void Reseed() override {}
    int Next() override { return m_next++ % 32768; }

private:
    int m_next;
};

std::vector<WSegment*> Segments() {
    std::vector<WSegment*> out;
    CObList& list = GetLegacyImportState().segments;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(static_cast<WSegment*>(list.GetNext(p)));
    return out;
}

std::vector<WHole*> Holes(WSegment& s) {
    std::vector<WHole*> out;
    for (POSITION p = s.m_holes.GetHeadPosition(); p;) out.push_back(static_cast<WHole*>(s.m_holes.GetNext(p)));
    return out;
}

void ExpectSameSegments(WSegment& a, WSegment& b) {
    EXPECT_EQ(a.m_nKind, b.m_nKind);
    EXPECT_EQ(a.m_nColour, b.m_nColour);
    EXPECT_EQ(a.m_nStitchCount, b.m_nStitchCount);
    EXPECT_EQ(0, std::memcmp(&a.m_rcBounds, &b.m_rcBounds, sizeof(RECT)));
    EXPECT_EQ(0, std::memcmp(a.m_further, b.m_further, sizeof a.m_further));
    EXPECT_EQ(0, std::memcmp(a.m_block, b.m_block, WSegment::BlockBytes(a.m_nKind)));
    EXPECT_EQ(a.m_points.m_points, b.m_points.m_points);
    EXPECT_EQ(a.m_bFill, b.m_bFill);
    const auto ha = Holes(a), hb = Holes(b);
    ASSERT_EQ(ha.size(), hb.size());
    for (size_t i = 0; i < ha.size(); ++i) {
        EXPECT_EQ(ha[i]->m_nRole, hb[i]->m_nRole);
        EXPECT_EQ(ha[i]->m_bClosed, hb[i]->m_bClosed);
        EXPECT_EQ(ha[i]->m_points.m_points, hb[i]->m_points.m_points);
    }
}

class LegacyImportTest : public exchange_test::ImportReaderTest {
protected:
    void SetUp() override {
        ImportReaderTest::SetUp();
        profilePath = (dir / "Stitchora.ini").string();
        SetProfilePath(profilePath.c_str());
        GetLegacyImportState().Clear();
        GetLegacyImportState().bArchiveMachine = 0;
    }
    void TearDown() override {
        GetLegacyImportState().Clear();
        SetRandomSource(nullptr);
        SetProfilePath("");
        ImportReaderTest::TearDown();
    }
    void SetMachineFlag(int type) {
        CProfileAccess profile;
        profile.SetStartupComplete(true);
        profile.WriteProfileIntText("OTPD_NCMACHINE", "nType", type);
    }
    // The record file and its point file; the record file's path.
    std::string Design(const Bytes& records, const Bytes& points, const char* name = "design.SEG") {
        const std::string path = Write(name, AsString(records));
        Write((std::string(name).substr(0, std::strlen(name) - 3) + "DAT").c_str(), AsString(points));
        return path;
    }
    std::string profilePath;
};

// ---------------------------------------------------------------- the record file

TEST_F(LegacyImportTest, RecordFileLayoutFollowsTheFirstByte) {
    struct Case {
        int version;
        size_t length;
        int records;
        int recordBytes;
    } cases[] = {{3, 125, 2, 48}, {4, 205, 3, 48}, {0, 88, 2, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Put f;
        if (c.version) f.U8(c.version);
        for (int i = 0; i < c.records; ++i) {
            Bytes r = Record(1, 10 + i);
            r.resize(c.recordBytes);
            if (!c.version && i == 0) r[0] = 0;  // the old record's first byte
            f.Raw(r);
        }
        const size_t tailBytes = c.version == 4 ? 60 : 28;
        Bytes tail(tailBytes, 0);
        // Origin x0 = 400 in the tail's last four bytes gives an offset of 100.
        tail[tailBytes - 4] = 400 & 0xFF;
        tail[tailBytes - 3] = 400 >> 8;
        tail[tailBytes - 6] = 0;
        f.Raw(tail);
        ASSERT_EQ(f.b.size(), c.length);
        if (c.version == 3) { EXPECT_EQ(c.length - 28, 97u); }
        GetLegacyImportState().Clear();
        ASSERT_EQ(ReadSegmentFile(Design(f.b, {}).c_str()), 1);
        const auto segs = Segments();
        ASSERT_EQ(static_cast<int>(segs.size()), c.records);
        for (int i = 0; i < c.records; ++i) {
            EXPECT_EQ(segs[i]->m_nKind, WSegment::kRun);
            EXPECT_DOUBLE_EQ(segs[i]->GetBlockDouble(0), (10 + i) * 0.1);
        }
        // The start point (0, 0) less the origin offset of 100.
        EXPECT_EQ(GetLegacyImportState().header.GetInt(SegmentFileHeader::kStartX), -1000);
    }
    // Shorter than its tail: no record, and the entry point answers 0.
    CDrawingDoc doc;
    const std::string path = Design(Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {});
    GetLegacyImportState().Clear();
    ASSERT_EQ(ReadSegmentFile(path.c_str()), 1);
    EXPECT_TRUE(GetLegacyImportState().segments.IsEmpty());
    EXPECT_EQ(doc.ImportSegmentFile(path.c_str()), 0);
}

TEST_F(LegacyImportTest, StitchesAreReadRelativeToTheOrigin) {
    // x0 = -50 gives ox = -350; y0 = 200 gives no offset.
    Put points;
    points.I16(100).I16(30).U8(5).U8(-3 & 0xFF).U8(0x80).I16(300).I16(-20);
    ASSERT_EQ(ReadSegmentFile(Design(RecordFile({Record(1, 0, 3)}, Tail(-50, 200)), points.b).c_str()), 1);
    auto segs = Segments();
    ASSERT_EQ(segs.size(), 1u);
    const std::vector<std::pair<int, int>> expected = {{4500, 300}, {4550, 270}, {7550, 70}};
    ASSERT_EQ(segs[0]->m_points.m_points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(segs[0]->m_points.m_points[i].x, expected[i].first);
        EXPECT_EQ(segs[0]->m_points.m_points[i].y, expected[i].second);
        EXPECT_EQ(segs[0]->m_points.m_points[i].flags, 0);
    }
    EXPECT_EQ(segs[0]->m_nFirstStitch, 1);

    // -128 with a dx of -32767 skips one more word and makes no stitch.
    GetLegacyImportState().Clear();
    Put skip;
    skip.I16(100).I16(30).U8(0x80).I16(-32767).I16(1234).U8(5).U8(-3 & 0xFF);
    ASSERT_EQ(ReadSegmentFile(Design(RecordFile({Record(1, 0, 3)}, Tail(-50, 200)), skip.b).c_str()), 1);
    segs = Segments();
    ASSERT_EQ(segs[0]->m_points.m_points.size(), 2u);
    EXPECT_EQ(segs[0]->m_points.m_points[1].x, 4550);
    EXPECT_EQ(segs[0]->m_points.m_points[1].y, 270);
}

TEST_F(LegacyImportTest, RecordTypesGiveColoursCodesAndJumpRuns) {
    auto jump = [](int x, int y) {
        Bytes r = Record(-1);
        r[3] = static_cast<BYTE>(x & 0xFF);
        r[4] = static_cast<BYTE>(x >> 8);
        r[5] = static_cast<BYTE>(y & 0xFF);
        r[6] = static_cast<BYTE>(y >> 8);
        return r;
    };
    const std::vector<Bytes> records = {Record(1),   Record(-7),  Record(1),   Record(-22), Record(-40),
                                        Record(-14), Record(-14), Record(-15), jump(1, 2),  jump(3, 4),
                                        jump(5, 6)};
    ASSERT_EQ(ReadSegmentFile(Design(RecordFile(records, Tail()), {}).c_str()), 1);
    const auto segs = Segments();
    ASSERT_EQ(segs.size(), 9u);
    EXPECT_EQ(segs[0]->m_nColour, 1);
    EXPECT_EQ(segs[1]->m_nColour, 2);
    EXPECT_EQ(segs[2]->m_nColour, 2);
    EXPECT_EQ(segs[7]->m_nColour, 2);
    EXPECT_EQ(LegacySegmentFunctionCode(segs[1]->m_nKind), 4);
    EXPECT_EQ(LegacySegmentFunctionCode(segs[3]->m_nKind), 31);
    EXPECT_EQ(LegacySegmentFunctionCode(segs[4]->m_nKind), 42);
    EXPECT_EQ(LegacySegmentFunctionCode(segs[5]->m_nKind), 38);
    EXPECT_EQ(LegacySegmentFunctionCode(segs[6]->m_nKind), 255);
    EXPECT_EQ(LegacySegmentFunctionCode(segs[7]->m_nKind), 39);
    WSegment& jumps = *segs[8];
    EXPECT_EQ(jumps.m_nKind, WSegment::kJumpPoint);
    EXPECT_EQ(jumps.m_nStitchCount, 3);
    ASSERT_EQ(jumps.m_points.m_points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(jumps.m_points.m_points[i].flags, 1);
        EXPECT_EQ(jumps.m_points.m_points[i].x, (1 + 2 * i) * 10);
        EXPECT_EQ(jumps.m_points.m_points[i].y, (2 + 2 * i) * 10);
    }
}

TEST_F(LegacyImportTest, OutlineSlotsSkipToTheNextBlockAndSatinHolesBecomeCrossLines) {
    Put slots;
    for (int i = 0; i < 120; ++i) {
        if (i == 3 || (i > 3 && i < 100)) slots.I16(-30000).I16(i);  // the skipped slots would end holes
        else slots.I16(i).I16(1);
    }
    ASSERT_EQ(ReadSegmentFile(Design(RecordFile({Record(1, 0, 0, 120)}, Tail()), slots.b).c_str()), 1);
    auto holes = Holes(*Segments()[0]);
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[0]->m_points.m_points.size(), 3u);
    EXPECT_EQ(holes[1]->m_points.m_points.size(), 20u);
    EXPECT_EQ(holes[1]->m_points.m_points[0].x, 1000);

    // A satin: two rails and a third outline of six points.
    GetLegacyImportState().Clear();
    Put satin;
    satin.I16(0).I16(0).I16(10).I16(0).I16(-30000).I16(0);
    satin.I16(0).I16(50).I16(10).I16(50).I16(-30000).I16(0);
    for (int p = 0; p < 6; ++p) satin.I16(p).I16(20 + p);
    ASSERT_EQ(ReadSegmentFile(Design(RecordFile({Record(4, 0, 0, 12)}, Tail()), satin.b).c_str()), 1);
    WSegment& s = *Segments()[0];
    EXPECT_EQ(s.m_nKind, WSegment::kSatin);
    holes = Holes(s);
    ASSERT_EQ(holes.size(), 5u);
    EXPECT_EQ(holes[0]->m_nRole, 0);
    EXPECT_EQ(holes[1]->m_nRole, 0);
    const int firstOfPair[3] = {4, 2, 0};
    for (int k = 0; k < 3; ++k) {
        WHole& cross = *holes[2 + k];
        EXPECT_EQ(cross.m_nRole, WHole::kCrossLine);
        ASSERT_EQ(cross.m_points.m_points.size(), 2u);
        EXPECT_EQ(cross.m_points.m_points[0].x, firstOfPair[k] * 10);
        EXPECT_EQ(cross.m_points.m_points[1].x, (firstOfPair[k] + 1) * 10);
    }
}

TEST_F(LegacyImportTest, TruncatedFilesReadWithoutHarm) {
    Put points;
    for (int i = 0; i < 12; ++i) points.I16(i).I16(i);
    points.I16(100).I16(30).U8(5).U8(3).U8(0x80).I16(300).I16(-20);
    const std::vector<Bytes> records = {Record(5, 2, 3, 6, 6), Record(-7), Record(4, 0, 0, 0), Record(-1)};
    const Bytes file = RecordFile(records, Tail(-50, 20));
    for (size_t cut = 0; cut <= file.size(); cut += 7) {
        GetLegacyImportState().Clear();
        EXPECT_EQ(ReadSegmentFile(Design(Bytes(file.begin(), file.begin() + cut), points.b).c_str()), 1);
    }
    for (size_t cut = 0; cut <= points.b.size(); ++cut) {
        GetLegacyImportState().Clear();
        EXPECT_EQ(ReadSegmentFile(Design(file, Bytes(points.b.begin(), points.b.begin() + cut)).c_str()), 1);
        EXPECT_EQ(GetLegacyImportState().segments.GetCount(), 4);
    }
}

// ---------------------------------------------------------------- storage

TEST_F(LegacyImportTest, AClosedHoleIsStoredWithItsRoleMarkerValuesPointsAndFiller) {
    CountingSource random(7);
    SetRandomSource(&random);
    WHole hole;
    hole.m_nRole = WHole::kFillDirection;
    hole.m_bClosed = 1;
    hole.SetFillDirection(0.5, 2.0, 2.0, 3);
    LegacyPoint p;
    p.x = 10;
    p.y = -20;
    p.flags = 2;
    hole.m_points.m_points = {p, p};
    const Bytes bytes = StoreWith([&](CArchive& ar) { hole.Serialize(ar); });
    Put head;
    head.I32(3).I16(0).I16(0x00FF);
    ASSERT_GE(bytes.size(), 72u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), head.b);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 8, hole.m_values, 64));
    EXPECT_EQ(bytes[72], 2);  // the point count
    const int filler = 7 % 10;
    ASSERT_EQ(bytes.size(), 72u + 2 + 24 + 4 + 12u * filler);
    EXPECT_EQ(bytes[98], filler);

    WHole back;
    EXPECT_EQ(LoadWith(bytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.m_nRole, 3);
    EXPECT_EQ(back.m_bClosed, 1);
    EXPECT_EQ(back.m_nCount, 2);
    EXPECT_EQ(back.m_points.m_points, hole.m_points.m_points);
    EXPECT_DOUBLE_EQ(back.GetValueDouble(0), 0.5);
    EXPECT_EQ(back.GetValueInt(24), 3);
}

TEST_F(LegacyImportTest, ASegmentStoredTwiceDiffersOnlyByFillerAndReadsBackEqual) {
    EXPECT_NE(CRuntimeClass::FromName("WSegment"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("WHole"), nullptr);
    CountingSource random(3);
    SetRandomSource(&random);
    WSegment segment(WSegment::kTatami);
    segment.m_nColour = 4;
    for (int i = 0; i < 128; ++i) segment.m_block[i] = static_cast<BYTE>(i * 3);
    LegacyPoint p;
    p.x = 5;
    segment.m_points.m_points = {p};
    auto* hole = new WHole;
    hole->m_points.m_points = {p, p, p};
    segment.m_holes.AddTail(hole);
    segment.m_bFill = 1;
    auto store = [&] {
        return StoreWith([&](CArchive& ar) {
            ar.WriteCount(1);
            ar.WriteObject(&segment);
        });
    };
    const Bytes first = store();
    const Bytes second = store();
    EXPECT_NE(first.size(), second.size());
    EXPECT_EQ((first.size() > second.size() ? first.size() - second.size() : second.size() - first.size()) % 12, 0u);
    for (const Bytes* bytes : {&first, &second}) {
        CObList read;
        LoadWith(*bytes, [&](CArchive& ar) {
            ar.ReadCount(2);
            read.AddTail(ar.ReadOwnedObject(RUNTIME_CLASS(WSegment)));
        });
        ASSERT_EQ(read.GetCount(), 1);
        auto* back = static_cast<WSegment*>(read.GetHead());
        ExpectSameSegments(*back, segment);
        EXPECT_EQ(back->m_bFill, 1);
        delete back;
    }
}

// ---------------------------------------------------------------- the archive

// An archive: header, picture, threads, the discarded list, the segments
// and the clipboard list.
struct ArchiveParts {
    int startX = 1234;
    int startY = -567;
    Bytes picture = Put().U8('B').U8('M').I32(14).Fill(8).b;
    int threadCount = 3;
    size_t threadBytes = 3 * 124;
    std::vector<CObject*> segments;
    const char* segmentClass = nullptr;  // a foreign class in the segment list

    Bytes Build() const {
        return StoreWith([&](CArchive& ar) {
            BYTE header[168] = {};
            Put start;
            start.I32(startX).I32(startY);
            std::memcpy(header + 84, start.b.data(), 8);
            ar.Write(header, sizeof header);
            ar.Write(picture.data(), static_cast<UINT>(picture.size()));
            ar << threadCount;
            Bytes threads(threadBytes, 0x41);
            if (!threads.empty()) ar.Write(threads.data(), static_cast<UINT>(threads.size()));
            ar.WriteCount(0);
            ar.WriteCount(static_cast<DWORD>(segments.size()));
            for (CObject* s : segments) ar.WriteObject(s);
            ar.WriteCount(0);
        });
    }
};

// The archive's reader alone, for a document (the import entry point would
// convert the segments and clear the state at once).
int ReadArchiveInto(CDrawingDoc& doc, const std::string& path) {
    GetLegacyImportState().Clear();
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) return 0;
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    return ReadSegmentArchive(ar);
}

TEST_F(LegacyImportTest, AnArchiveSatinBecomesAJumpSatinAndTheDocumentTakesTheHeader) {
    WSegment satin(WSegment::kSatin);
    for (int i = 0; i < 552; ++i) satin.m_block[i] = static_cast<BYTE>(i % 251);
    ArchiveParts parts;
    parts.segments = {&satin};
    const std::string path = Write("old.arc", AsString(parts.Build()));
    CDrawingDoc doc;
    doc.m_output.machine.bStartPoint = 0;
    EXPECT_EQ(ReadArchiveInto(doc, path), 1);
    LegacyImportState& state = GetLegacyImportState();
    EXPECT_TRUE(state.picture.empty());
    EXPECT_EQ(state.threadCount, 3);
    EXPECT_EQ(state.threads.size(), 3u * 124);
    EXPECT_EQ(doc.m_output.machine.nType, kMachineEmbroidery);
    EXPECT_EQ(doc.m_output.machine.nDataFormat, kFileDST);
    EXPECT_EQ(doc.m_output.machine.ptStart.x, 1234);
    EXPECT_EQ(doc.m_output.machine.ptStart.y, -567);
    const auto segs = Segments();
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0]->m_nKind, WSegment::kJumpSatin);
    Bytes expected;
    for (int i = 24; i < 40; ++i) expected.push_back(static_cast<BYTE>(i % 251));
    const double six = 6.0;
    expected.insert(expected.end(), reinterpret_cast<const BYTE*>(&six), reinterpret_cast<const BYTE*>(&six) + 8);
    for (int i = 40; i < 256; ++i) expected.push_back(static_cast<BYTE>(i % 251));
    for (int i = 304; i < 504; ++i) expected.push_back(static_cast<BYTE>(i % 251));
    for (int i = 504; i < 536; ++i) expected.push_back(static_cast<BYTE>(i % 251));
    for (int i = 548; i < 552; ++i) expected.push_back(static_cast<BYTE>(i % 251));
    expected.resize(552, 0);
    EXPECT_EQ(Bytes(segs[0]->m_block, segs[0]->m_block + 552), expected);
    // The whole import hands the segments over and leaves the state empty.
    const int before = state.conversions;
    CDrawingDoc imported;
    EXPECT_EQ(imported.ImportSegmentArchive(path.c_str()), 1);
    EXPECT_EQ(state.conversions, before + 1);
    EXPECT_TRUE(state.segments.IsEmpty());
}

TEST_F(LegacyImportTest, BadArchivesChangeNothing) {
    WSegment run(WSegment::kRun);
    auto* kept = new CCurve;
    ArchiveParts good;
    good.segments = {&run};

    std::vector<std::pair<const char*, ArchiveParts>> cases;
    ArchiveParts threads = good;
    threads.threadCount = 1000;
    cases.push_back({"thread count", threads});
    ArchiveParts past = good;
    past.picture = Put().U8('B').U8('M').I32(1 << 20).Fill(8).b;
    cases.push_back({"picture past the end", past});
    ArchiveParts colours = good;
    colours.picture = Put().U8('B').U8('M').I32(14 + 40 + 8).Fill(8).I32(40).I32(1).I32(1).I16(1).I16(8).I32(0).I32(0)
                          .I32(0).I32(0).I32(200).I32(0).Fill(8).b;
    cases.push_back({"colour count", colours});
    CLayer layer(CString("x"));
    ArchiveParts foreign = good;
    foreign.segments = {&layer};
    cases.push_back({"CLayer among the segments", foreign});

    for (auto& [what, parts] : cases) {
        SCOPED_TRACE(what);
        GetObjectClipboard().m_objects.AddTail(kept);
        const std::string path = Write("bad.arc", AsString(parts.Build()));
        CDrawingDoc doc;
        const OutputMachinePart before = doc.m_output.machine;
        EXPECT_EQ(ImportOlderDesign(doc, path.c_str(), kFileSegmentArchive), 0);
        EXPECT_EQ(doc.m_output.machine.nType, before.nType);
        EXPECT_EQ(doc.m_output.machine.nDataFormat, before.nDataFormat);
        EXPECT_EQ(doc.m_output.machine.bStartPoint, before.bStartPoint);
        EXPECT_EQ(doc.m_output.machine.ptStart.x, before.ptStart.x);
        ASSERT_EQ(GetObjectClipboard().m_objects.GetCount(), 1);
        EXPECT_EQ(GetObjectClipboard().m_objects.GetHead(), kept);
        EXPECT_TRUE(GetLegacyImportState().segments.IsEmpty());
        // The next import starts from an empty state.
        GetObjectClipboard().m_objects.RemoveAll();
        CDrawingDoc next;
        EXPECT_EQ(next.ImportSegmentArchive(Write("good.arc", AsString(good.Build())).c_str()), 1);
    }
    delete kept;

    // Every truncation of a good archive reads without harm.
    const Bytes whole = good.Build();
    CDrawingDoc doc;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        EXPECT_EQ(ImportOlderDesign(doc, Write("cut.arc", AsString(Bytes(whole.begin(), whole.begin() + cut))).c_str(),
                                    kFileSegmentArchive),
                  0);
    }
}

TEST_F(LegacyImportTest, TheArchiveSeedsOfTheFuzzTargetReadWhole) {
    const std::filesystem::path corpus = std::filesystem::path(STITCHORA_TEST_DATA) / "../../fuzz/corpus/segarchive_fuzz";
    for (const char* name : {"satin_holes", "picture_run"}) {
        SCOPED_TRACE(name);
        CDrawingDoc doc;
        EXPECT_EQ(doc.ImportSegmentArchive((corpus / name).string().c_str()), 1);
        EXPECT_EQ(ReadArchiveInto(doc, (corpus / name).string()), 1);
    }
    EXPECT_EQ(GetLegacyImportState().palette.entries.size(), 2u);
    EXPECT_EQ(GetLegacyImportState().segments.GetCount(), 2);
}

// ---------------------------------------------------------------- entry points

TEST_F(LegacyImportTest, TheSegmentDesignEntryPointSetsTheMachineAndHandsOverOnce) {
    Put points;
    points.I16(100).I16(30).U8(5).U8(3);
    const std::string path = Design(RecordFile({Record(1, 0, 2)}, Tail()), points.b);
    for (int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        SetMachineFlag(flag);
        CDrawingDoc doc;
        doc.m_output.machine.bStartPoint = 1;
        const int before = GetLegacyImportState().conversions;
        EXPECT_EQ(ImportOlderDesign(doc, path.c_str(), kFileSegmentDesign), 1);
        EXPECT_EQ(GetLegacyImportState().conversions, before + 1);
        // The document's machine as setting machine type 1, or type 0 and
        // the DST format, leaves it.
        CDrawingDoc reference;
        reference.SetOutputMachine(flag ? kMachineSchiffli : kMachineEmbroidery, flag ? -1 : kFileDST, -1.0);
        EXPECT_EQ(doc.m_output.machine.nType, reference.m_output.machine.nType);
        if (!flag) { EXPECT_EQ(doc.m_output.machine.nDataFormat, kFileDST); }
        EXPECT_EQ(doc.m_output.machine.bStartPoint, 0);
        // The run's two stitches became a run object of the last layer.
        EXPECT_TRUE(Segments().empty());
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetTail())->m_objects;
        ASSERT_EQ(objects.GetCount(), 1);
        auto* run = dynamic_cast<CRun*>(objects.GetHead());
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->m_stitch.GetPointCount(), 2);
    }
    // The point file in lower case is found too.
    const std::string lower = Write("lower.seg", AsString(RecordFile({Record(1, 0, 2)}, Tail())));
    Write("lower.dat", AsString(points.b));
    CDrawingDoc doc;
    EXPECT_EQ(doc.ImportSegmentFile(lower.c_str()), 1);
    EXPECT_EQ(doc.ImportSegmentFile(Write("alone.SEG", AsString(RecordFile({Record(1)}, Tail()))).c_str()), 0);

    EXPECT_EQ(GetFileTypeCategory(kFileSegmentArchive), 3);
    EXPECT_EQ(GetFileTypeCategory(kFileSegmentDesign), 2);
    EXPECT_EQ(GetFileTypeCategory(kFileStreamDesign), 3);
    for (const char* name : {"a.SEG", "a.DAT", "a.BIN", "a", "a.*"})
        for (int code : {kFileSegmentArchive, kFileSegmentDesign, kFileStreamDesign})
            EXPECT_NE(GetFileTypeFromPath(name), code) << name;
}

}  // namespace

}  // namespace test_file_exchange_legacyimport_test
