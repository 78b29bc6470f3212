// One file loaded into a document for another program's request: plain
// files by their extension, designs on machine floppies through the disk
// images of drives A: and B:, and never a message on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "document/drawingdoc.h"
#include "exchange/legacyimport.h"
#include "document/layer.h"
#include "image/image.h"
#include "machine/disks.h"
#include "machine/outputparams.h"
#include "platform/win/messageboxcount.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/tape.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/diskimages.h"
#include "tests/support/tempprofile.h"
#include "tests/support/workbuffer.h"

namespace test_file_document_docimport_test {

namespace {

using Bytes = std::vector<uint8_t>;

// DSZ (and ZSK) records: a stitch of 1 mm right and up, repeated.
Bytes DszStitches(int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), {0x0A, 0x0A, 0x80});
    return b;
}

// DSB (FDR and FMC) records.
Bytes DsbStitches(int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), {0x80, 0x0A, 0x0A});
    b.insert(b.end(), {0x90, 0x00, 0x00});
    return b;
}

class DocImportTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        m_shown = stitchora::win::MessageBoxCount();
    }
    std::string Write(const char* name, const Bytes& bytes) {
        const auto file = dir / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::string PutImage(diskimage::Image& image, int drive) {
        const std::string file = (dir / (drive ? "b.img" : "a.img")).string();
        image.Write(file);
        app.WriteProfileText("MACHINE_DISK_DRIVES", drive ? "DriveB" : "DriveA", file.c_str());
        return file;
    }
    // The objects beyond those a new design holds.
    static int CountObjects(const CDrawingDoc& doc) {
        static const int kFresh = Count(CDrawingDoc());
        return Count(doc) - kFresh;
    }
    static int Count(const CDrawingDoc& doc) {
        int n = 0;
        for (POSITION p = doc.m_layers.GetHeadPosition(); p;)
            n += static_cast<int>(static_cast<CLayer*>(doc.m_layers.GetNext(p))->m_objects.GetCount());
        return n;
    }
    static CObject* LastObject(const CDrawingDoc& doc) {
        if (doc.m_layers.IsEmpty()) return nullptr;
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetTail())->m_objects;
        return objects.IsEmpty() ? nullptr : objects.GetTail();
    }
    // A KS disk of eight files of one block each on blocks 9 to 16 (file n
    // holding the design number 10 + n); file 7 holds the bytes given.
    static void KsDisk(diskimage::Image& image, const Bytes& seventh, int claimedBlocks = 1,
                       std::vector<int> chain = {16}) {
        image.ZskLabel("ZSK-DISK  KS");
        std::vector<std::vector<uint8_t>> records;
        for (int n = 0; n < 8; ++n) {
            BYTE bcd[4];
            CZskKsDisk::TextToBcd(std::to_string(10 + n).c_str(), bcd);
            const std::vector<int> blocks = n == 7 ? chain : std::vector<int>{9 + n};
            image.ZskBlocks(blocks, n == 7 ? seventh : Bytes(1024, 0));
            records.push_back(diskimage::Image::KsRecord(n == 7 ? claimedBlocks : 1, blocks.front(), blocks.back(), bcd));
        }
        image.ZskDirectory({8}, diskimage::Image::KsDirectory(records));
    }

    ScopedWorkBuffer m_buffer;
    unsigned m_shown = 0;
};

}  // namespace

TEST_F(DocImportTest, PlainFilesByTheirExtension) {
    // DAT: a line of 10 mm on the quilting machine's needle row.
    const std::string dat = Write("q.dat", Bytes{'0', ' ', '0', ' ', '0', ' ', '1', '0', '0', ' ', '0', ' ', '0', ' ',
                                                '0', ' ', '0', ' ', '3', '0', '0', '\n'});
    CDrawingDoc datDoc;
    const int layersBefore = static_cast<int>(datDoc.m_layers.GetCount());
    ASSERT_TRUE(datDoc.ImportFile(dat.c_str(), -1, 0));
    EXPECT_GT(static_cast<int>(datDoc.m_layers.GetCount()), layersBefore);
    const OutputParams& out = datDoc.m_output;
    EXPECT_EQ(out.machine.nType, 2);
    EXPECT_EQ(out.machine.nDataFormat, 2001);
    EXPECT_DOUBLE_EQ(out.machine.dPrecision, 0.1);
    EXPECT_EQ(out.quilting.nRowNum, 1);
    EXPECT_EQ(out.quilting.NeedlePeriod[0].NeedlePeriodID[0], 'L');
    for (int i = 1; i < NeedlePeriodRecord::kLetters; ++i)
        ASSERT_EQ(static_cast<BYTE>(out.quilting.NeedlePeriod[0].NeedlePeriodID[i]), 0xFF) << i;

    // PLD: a version-2 header with needle rows 0 and 1 (row 2 ended at its
    // first flag) and one line record of 10 mm: an open outline on a new
    // layer, and the file's machine taken over.
    Bytes pldBytes(100 + 56, 0);
    auto put32 = [&](size_t at, int v) {
        for (int k = 0; k < 4; ++k) pldBytes[at + k] = static_cast<uint8_t>(static_cast<unsigned>(v) >> (8 * k));
    };
    put32(0, 2);
    put32(40, 1000);
    put32(48, 1);
    pldBytes[52] = 1;
    pldBytes[52 + 16] = 1;
    pldBytes[52 + 32] = 0xFF;  // row 2 unused
    put32(100 + 8, 1000);
    put32(100 + 32, 1);
    CDrawingDoc pldDoc;
    const int pldLayersBefore = static_cast<int>(pldDoc.m_layers.GetCount());
    ASSERT_TRUE(pldDoc.ImportFile(Write("q.pld", pldBytes).c_str(), -1, 0));
    ASSERT_EQ(static_cast<int>(pldDoc.m_layers.GetCount()), pldLayersBefore + 1);
    auto* pldLayer = static_cast<CLayer*>(pldDoc.m_layers.GetTail());
    EXPECT_EQ(pldLayer->m_strName, CString("第0层"));
    EXPECT_EQ(pldLayer->m_objects.GetCount(), 1);
    EXPECT_EQ(pldDoc.m_output.machine.nType, 2);
    EXPECT_EQ(pldDoc.m_output.machine.nDataFormat, 2004);
    EXPECT_DOUBLE_EQ(pldDoc.m_output.machine.dPrecision, 0.01);
    EXPECT_EQ(pldDoc.m_output.quilting.nRowNum, 2);
    EXPECT_EQ(pldDoc.m_output.quilting.NeedlePeriod[0].NeedlePeriodID[0], 'L');
    EXPECT_EQ(pldDoc.m_output.quilting.NeedlePeriod[0].NeedlePeriodID[1], 'O');

    // An unknown extension without a hint: nothing, the output kept.
    CDrawingDoc unknown;
    unknown.m_output.machine.nType = 2;
    unknown.m_output.machine.nDataFormat = 2004;
    const std::string odd = Write("odd.xyz", Bytes(16, 1));
    EXPECT_FALSE(unknown.ImportFile(odd.c_str(), -1, 0));
    EXPECT_EQ(unknown.m_output.machine.nDataFormat, 2004);
    EXPECT_EQ(CountObjects(unknown), 0);

    // An older segment design named by the request's code: its record file
    // (one run of two stitches) and the point file beside it.
    Bytes records(1 + 48 + 28, 0);
    records[0] = 3;
    records[1 + 2] = 1;
    records[1 + 16] = 2;
    const std::string segments = Write("old.seg", records);
    Write("old.DAT", Bytes{100, 0, 30, 0, 5, 3});
    const int conversions = GetLegacyImportState().conversions;
    CDrawingDoc older;
    EXPECT_TRUE(older.ImportFile(segments.c_str(), kFileSegmentDesign, 0));
    EXPECT_EQ(GetLegacyImportState().conversions, conversions + 1);
    EXPECT_FALSE(older.ImportFile(odd.c_str(), kFileSegmentArchive, 0));
    GetLegacyImportState().Clear();

    // A known code that fails still sets the output (a DST of one byte).
    CDrawingDoc broken;
    const std::string shortDst = Write("short.dst", Bytes{0x00});
    EXPECT_FALSE(broken.ImportFile(shortDst.c_str(), -1, 0));
    EXPECT_EQ(broken.m_output.machine.nType, 0);
    EXPECT_EQ(broken.m_output.machine.nDataFormat, 2200);

    // A DST: one tape in the last layer.
    Bytes dstBytes(512, 0);
    for (int i = 0; i < 4; ++i) dstBytes.insert(dstBytes.end(), {0x01, 0x01, 0x03});
    dstBytes.insert(dstBytes.end(), {0x00, 0x00, 0xF3});
    CDrawingDoc dstDoc;
    ASSERT_TRUE(dstDoc.ImportFile(Write("a.dst", dstBytes).c_str(), -1, 0));
    EXPECT_NE(dynamic_cast<CTape*>(LastObject(dstDoc)), nullptr);

    // A picture and the layers of a DXF.
    CDrawingDoc picture;
    const std::string bmp = (dir / "p.bmp").string();
    bmpfixture::Write(bmp, bmpfixture::Make(bmpfixture::Spec{}));
    ASSERT_TRUE(picture.ImportFile(bmp.c_str(), -1, 0));
    EXPECT_NE(dynamic_cast<CImage*>(LastObject(picture)), nullptr);
    CDrawingDoc dxf;
    const int dxfLayers = static_cast<int>(dxf.m_layers.GetCount());
    ASSERT_TRUE(dxf.ImportFile(STITCHORA_TEST_DATA "/dxf/layers.dxf", -1, 0));
    EXPECT_GT(static_cast<int>(dxf.m_layers.GetCount()), dxfLayers);
    EXPECT_GT(dxf.m_header.m_rcExtent.right, dxf.m_header.m_rcExtent.left);

    EXPECT_EQ(stitchora::win::MessageBoxCount(), m_shown) << "an import shows nothing";
}

TEST_F(DocImportTest, ZskDesignOfDriveB) {
    Bytes file = {0x12, 0x34};
    const Bytes stitches = DszStitches(300);
    file.insert(file.end(), stitches.begin(), stitches.end());
    file.resize(1024, 0x00);
    diskimage::Image image;
    KsDisk(image, file);
    PutImage(image, 1);
    CDrawingDoc doc;
    ASSERT_TRUE(doc.ImportFile("@ B:\\00000017  7.ZSK", -1, 0));
    auto* tape = dynamic_cast<CTape*>(LastObject(doc));
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(CountObjects(doc), 1);
    EXPECT_EQ(doc.m_output.machine.nType, 0);
    EXPECT_EQ(doc.m_output.machine.nDataFormat, 2200);
    // The work buffer: 512 zero bytes, then the file after its 2-byte header.
    const auto* buffer = static_cast<const uint8_t*>(g_mainWorkBuffer.pData);
    EXPECT_EQ(Bytes(buffer, buffer + 512), Bytes(512, 0));
    EXPECT_EQ(Bytes(buffer + 512, buffer + 512 + 1022), Bytes(file.begin() + 2, file.end()));

    // File 8 is not on the disk; drive A: has no image.
    CDrawingDoc none;
    EXPECT_FALSE(none.ImportFile("@ B:\\00000017  8.ZSK", -1, 0));
    EXPECT_FALSE(none.ImportFile("@ A:\\00000017  7.ZSK", -1, 0));
    EXPECT_EQ(CountObjects(none), 0);
    EXPECT_EQ(stitchora::win::MessageBoxCount(), m_shown);
}

TEST_F(DocImportTest, AZskFileClaimingMoreBlocksThanItsChainReadsTheChain) {
    Bytes file = {0x12, 0x34};
    const Bytes stitches = DszStitches(600);
    file.insert(file.end(), stitches.begin(), stitches.end());
    file.resize(2048, 0x00);
    diskimage::Image image;
    KsDisk(image, file, 30000, {16, 17});
    PutImage(image, 1);
    // A buffer that 30,000 blocks would overrun: the chain's two are read.
    ScopedWorkBuffer small(4096);
    std::memset(g_mainWorkBuffer.pData, 0x77, 4096);
    CDrawingDoc doc;
    ASSERT_TRUE(doc.ImportFile("@ B:\\00000017  7.ZSK", -1, 0));
    const auto* buffer = static_cast<const uint8_t*>(g_mainWorkBuffer.pData);
    EXPECT_EQ(Bytes(buffer + 512, buffer + 512 + 2046), Bytes(file.begin() + 2, file.end()));
    EXPECT_EQ(buffer[512 + 2046], 0x77) << "2,046 data bytes after the header, no more";
}

TEST_F(DocImportTest, FdrDesignsInAnyCaseAndTooShortFiles) {
    diskimage::Image image;
    image.FdrEmptyDirectory();
    Bytes design(256, 0x20);
    const Bytes stitches = DsbStitches(20);
    design.insert(design.end(), stitches.begin(), stitches.end());
    image.FdrEntry(0, 0, "TULIP   DST", {4}, static_cast<int>(design.size()));
    image.FdrEntry(1, 0, "EMPTY   DST", {5}, 256);
    for (size_t at = 0; at < design.size(); at += 256)
        std::memcpy(image.FdrLogical(32 + static_cast<int>(at / 256)), design.data() + at,
                    std::min<size_t>(256, design.size() - at));
    PutImage(image, 0);
    struct Row {
        const char* path;
        bool read;
    };
    const Row rows[] = {
        {"@ A:\\TULIP   DST.FDR", true},
        {"@ A:\\TULIP   DST.fdr", true},
        {"@ A:\\EMPTY   DST.FDR", false},  // the header and no stitches
        {"@ A:\\NOTHERE DST.FDR", false},
    };
    for (const Row& row : rows) {
        CDrawingDoc doc;
        EXPECT_EQ(doc.ImportFile(row.path, -1, 0) != FALSE, row.read) << row.path;
        EXPECT_EQ(CountObjects(doc), row.read ? 1 : 0) << row.path;
        if (row.read) { EXPECT_EQ(doc.m_output.machine.nDataFormat, 2200) << row.path; }
    }
    EXPECT_EQ(stitchora::win::MessageBoxCount(), m_shown);
}

TEST_F(DocImportTest, TheFdrWarningAboutAnOrphanEntryIsKeptBack) {
    diskimage::Image image;
    image.FdrEmptyDirectory();
    Bytes design(256, 0x20);
    const Bytes stitches = DsbStitches(20);
    design.insert(design.end(), stitches.begin(), stitches.end());
    image.FdrEntry(0, 0, "TULIP   DST", {4}, static_cast<int>(design.size()));
    image.FdrEntry(1, 1, "ORPHAN  DST", {6}, 100);
    for (size_t at = 0; at < design.size(); at += 256)
        std::memcpy(image.FdrLogical(32 + static_cast<int>(at / 256)), design.data() + at,
                    std::min<size_t>(256, design.size() - at));
    PutImage(image, 1);
    CDrawingDoc doc;
    ASSERT_TRUE(doc.ImportFile("@ B:\\TULIP   DST.FDR", -1, 1));
    EXPECT_GE(CountObjects(doc), 1);
    EXPECT_EQ(stitchora::win::MessageBoxCount(), m_shown);
}

}  // namespace test_file_document_docimport_test
