/*
 * Checks the floppy disk classes at two levels. The first fixture swaps in a port device and a
 * driver that log what they are asked in the global g_script, so tests can pin down register
 * values, retries and the CMOS byte. The second works on image files: a test builds an image, Put
 * stores it and enters its path in the profile, and a disk object set to the same drive then
 * lists, reads or formats it. Sectors of a signed image start with their own cylinder, head and
 * sector, which shows where a read landed. ReadDirectory has to come before GetFile and Open,
 * which work on the list it fills.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "machine/disks.h"
#include "stitch/portio.h"
#include "tests/support/diskimages.h"
#include "tests/support/tempprofile.h"

namespace test_file_machine_disks_test {

namespace {

// ---------------------------------------------------------------- recording driver

struct Request {
    DWORD code, ax, cx, dx;
    int driveTypes;  // the CMOS drive-type byte while the request ran
};

// The CMOS drive-type register behind ports 0x70 and 0x71.
class RecordingPorts : public IPortDevice {
public:
    // Any other port or register reads as 0, so the index must have been written to port 0x70
    // first, as with the real CMOS.
    int Read(unsigned short port) override { return port == 0x71 && index == 0x10 ? driveTypes : 0; }
    void Write(unsigned short port, int value) override {
        if (port == 0x70) index = value;
        else if (port == 0x71 && index == 0x10) driveTypes = value;
    }
    int index = 0;
    // Both nibbles start at 4, a 1.44 MB drive, with A: in the high nibble and B: in the low one.
    // Switching one drive to type 3 therefore shows as 0x34 or 0x43.
    int driveTypes = 0x44;
};

struct DriverScript {
    std::vector<Request> requests;
    // Counts down with each failed transfer. At 0 transfers succeed again, so a value of 2 means
    // fail, fail, succeed.
    int failTransfers = 0;  // this many sector transfers fail
    int failFormats = 0;    // this many track formats fail
    DWORD status = 0x04;    // the status they fail with
    RecordingPorts* ports = nullptr;
};
// The maker is a plain function without arguments and its driver objects belong to the code under
// test, so script and log live in a global that outlasts them.
DriverScript g_script;

class RecordingDriver : public IFloppyDriver {
public:
    void Request(DWORD code, FloppyRegisters& regs, BYTE* data) override {
        // Logged before success or failure is decided, so failed tries count too and keep the
        // registers they were sent with. The braces build the element without naming its type,
        // because inside this class the name Request means the method.
        g_script.requests.push_back({code, regs.ax, regs.cx, regs.dx, g_script.ports ? g_script.ports->driveTypes : -1});
        regs.flags = 0;
        // Requests with other codes get a null pointer here, so resets and type settings succeed
        // whatever the script says.
        int* fail = code == kFloppyTransferRequest ? &g_script.failTransfers
                    : code == kFloppyFormatTrackRequest ? &g_script.failFormats
                                                        : nullptr;
        if (fail && *fail > 0) {
            --*fail;
            // A failure is reported the BIOS way: the status replaces AH, AL stays and the carry
            // flag is set. With status 0x03 an AX of 0x0201 comes back as 0x0301.
            regs.ax = (regs.ax & 0xFF) | (g_script.status << 8);
            regs.flags = 1;
            return;
        }
        // Function 2 in AH is a read. It clears 256 bytes, one sector of these disks, so the
        // 512-byte buffers of the tests are filled in their first half.
        if (code == kFloppyTransferRequest && data && (regs.ax >> 8) == 2) std::memset(data, 0, 256);
    }
};
std::unique_ptr<IFloppyDriver> MakeRecordingDriver() { return std::make_unique<RecordingDriver>(); }

class FloppyRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first: it drops the log and failure counts of the previous test, but also
        // the ports pointer, which the next line sets again.
        g_script = DriverScript{};
        g_script.ports = &ports;
        oldPorts = SetPortDevice(&ports);
        oldMaker = SetFloppyDriverMaker(&MakeRecordingDriver);
    }
    void TearDown() override {
        SetFloppyDriverMaker(oldMaker);
        // The installed device is a member of this fixture and dies with it, so the former one
        // must be back before that.
        SetPortDevice(oldPorts);
    }
    // Keeps the order of sending, so element 0 is the first try and the size is the number of
    // tries.
    std::vector<Request> Of(DWORD code) const {
        std::vector<Request> out;
        for (const Request& r : g_script.requests)
            if (r.code == code) out.push_back(r);
        return out;
    }
    RecordingPorts ports;
    IPortDevice* oldPorts = nullptr;
    FloppyDriverMaker oldMaker = nullptr;
};

TEST_F(FloppyRequestTest, ASectorReadNamesItsPlaceAndSetsOnlyItsDrivesType) {
    CFloppyDisk disk;
    disk.SetDrive(1);
    BYTE buffer[512];
    EXPECT_EQ(disk.ReadSector(5, 1, 7, buffer), 0);
    const auto transfers = Of(kFloppyTransferRequest);
    ASSERT_EQ(transfers.size(), 1u);
    // BIOS register layout: AH 2 is a read and AL 1 its sector count, CH 5 and CL 7 are cylinder
    // and sector, DH 1 and DL 1 are head and drive.
    EXPECT_EQ(transfers[0].ax, 0x0201u);
    EXPECT_EQ(transfers[0].cx, 0x0507u);
    EXPECT_EQ(transfers[0].dx, 0x0101u);
    EXPECT_EQ(transfers[0].driveTypes, 0x43) << "B: becomes a 720 KB drive in the low nibble";
    EXPECT_EQ(ports.driveTypes, 0x44) << "written back after the request";
    // The disk-type and media-type requests go first.
    ASSERT_GE(g_script.requests.size(), 3u);
    // AH 0x17 sets the disk type and AH 0x18 the media type. CX 0x4F09 of the latter holds the
    // highest cylinder, 0x4F = 79, and 9 sectors a track.
    EXPECT_EQ(g_script.requests[0].ax, 0x1704u);
    EXPECT_EQ(g_script.requests[1].ax, 0x1800u);
    EXPECT_EQ(g_script.requests[1].cx, 0x4F09u);

    // Without this the first transfer found below would be the read from above.
    g_script.requests.clear();
    disk.SetDrive(0);
    EXPECT_EQ(disk.WriteSector(0, 0, 1, buffer), 0);
    EXPECT_EQ(Of(kFloppyTransferRequest)[0].ax, 0x0301u);
    EXPECT_EQ(Of(kFloppyTransferRequest)[0].driveTypes, 0x34);
    EXPECT_EQ(ports.driveTypes, 0x44);
}

TEST_F(FloppyRequestTest, FailuresAreTriedThreeTimesWithAResetBetween) {
    struct Row {
        int failures;
        DWORD status;
        int result;
        size_t transfers;
    };
    // Two failures leave the third try to succeed. Three use up the tries, and then the status
    // picks the result: 0x03, write protected, gives -2 and 0x04 gives -1. Five failures still
    // lead to three transfers, so the limit lies in the disk class and not in the script.
    for (const Row& row : {Row{2, 0x04, 0, 3}, Row{3, 0x04, -1, 3}, Row{3, 0x03, -2, 3}, Row{5, 0x03, -2, 3}}) {
        g_script.requests.clear();
        g_script.failTransfers = row.failures;
        g_script.status = row.status;
        CFloppyDisk disk;
        BYTE buffer[512];
        EXPECT_EQ(disk.ReadSector(1, 0, 1, buffer), row.result) << row.failures << " " << row.status;
        EXPECT_EQ(Of(kFloppyTransferRequest).size(), row.transfers);
        // Between two transfers a reset (AX 0).
        std::vector<DWORD> sequence;
        // A transfer is noted as 1 and a reset as 0. Comparing the whole list also rules out a
        // reset before the first try or after the last.
        for (const Request& r : g_script.requests)
            if (r.code == kFloppyTransferRequest || r.ax == 0) sequence.push_back(r.code == kFloppyTransferRequest ? 1 : 0);
        EXPECT_EQ(sequence, (std::vector<DWORD>{1, 0, 1, 0, 1}));
    }
    g_script.requests.clear();
    g_script.failFormats = 3;
    g_script.status = 0x03;
    CFloppyDisk disk;
    EXPECT_EQ(disk.FormatTrack(3, 1), -2);
    ASSERT_EQ(Of(kFloppyFormatTrackRequest).size(), 3u);
    // Function 5 formats a track: CX 0x0301 is cylinder 3 with sector 1, and DX 0x0100 is head 1
    // of drive 0, the drive of a disk object on which SetDrive was not called.
    EXPECT_EQ(Of(kFloppyFormatTrackRequest)[0].ax, 0x0501u);
    EXPECT_EQ(Of(kFloppyFormatTrackRequest)[0].cx, 0x0301u);
    EXPECT_EQ(Of(kFloppyFormatTrackRequest)[0].dx, 0x0100u);
    EXPECT_FALSE(IsFloppyDriverOpen()) << "a track format closes the driver it opened";
}

// With 1000 failures scripted the script never runs dry, so the request counts show the limits of
// Format itself. Result -2 ends it after 3 requests, while -1 lets it start over: 3 passes x 3
// tries = 9.
TEST_F(FloppyRequestTest, AWriteProtectedFormatStopsWithoutASecondPass) {
    g_script.failFormats = 1000;
    g_script.status = 0x03;
    CFloppyDisk disk;
    EXPECT_EQ(disk.Format(nullptr, 0, kDiskKindFdr), -2);
    EXPECT_EQ(Of(kFloppyFormatTrackRequest).size(), 3u) << "three tries of the first track, no further pass";
    g_script.requests.clear();
    g_script.failFormats = 1000;
    g_script.status = 0x04;
    EXPECT_EQ(disk.Format(nullptr, 0, kDiskKindFdr), -1);
    EXPECT_EQ(Of(kFloppyFormatTrackRequest).size(), 9u) << "three passes of three tries";
}

// ---------------------------------------------------------------- images

class DiskImageTest : public TempProfileTest {
protected:
    // Stores the image in the test's own directory and enters its path as DriveA for drive 0 and
    // as DriveB otherwise. A disk object sees it only after SetDrive with the same number. A
    // second call with the same name replaces the file. The path is returned for tests that resize
    // the file or look at its raw bytes.
    std::string Put(diskimage::Image& image, int drive = 1, const char* name = "disk.img") {
        const std::string file = (dir / name).string();
        image.Write(file);
        app.WriteProfileText("MACHINE_DISK_DRIVES", drive == 0 ? "DriveA" : "DriveB", file.c_str());
        return file;
    }
    template <class Disk>
    std::vector<uint8_t> ReadWhole(Disk& disk, int index, long* size = nullptr) {
        // An EXPECT is used because ASSERT macros return without a value and do not compile in a
        // function that returns one. The caller must have closed any file on this disk, as a
        // second Open is refused.
        EXPECT_TRUE(disk.Open(disk.GetFile(index).name, 1, index));
        const long n = disk.GetOpenFileSize();
        if (size) *size = n;
        std::vector<uint8_t> out(static_cast<size_t>(n));
        // The buffer is made for the size the directory claims and then cut to what Read
        // delivered. The two differ on purpose in some tests: 5000 claimed, 2048 read.
        out.resize(static_cast<size_t>(disk.Read(out.data(), static_cast<int>(n))));
        disk.Close();
        return out;
    }
};

TEST_F(DiskImageTest, KindsComeFromTheMarkers) {
    struct Row {
        bool fmc;
        const char* zsk;
        bool truncated;
        BOOL detected;
        int kind;
    };
    // The rows follow the order of precedence: FMC label, then ZSK label, then FDR for a readable
    // disk without either. The last row shows that an unreadable label sector means no kind at
    // all, not FDR.
    const Row rows[] = {
        {true, "ZSK-DISK  KS", false, TRUE, kDiskKindFmc},   // the FMC label wins
        {false, "ZSK-DISK  KS", false, TRUE, kDiskKindZskKs},
        {false, "ZSK-DISK  NC", false, TRUE, kDiskKindZskNc},
        {false, nullptr, false, TRUE, kDiskKindFdr},          // readable, unmarked
        {false, nullptr, true, FALSE, kDiskKindUnknown},     // C0 H0 S11 unreadable
    };
    for (const Row& row : rows) {
        diskimage::Image image;
        if (row.fmc) image.FmcLabel();
        if (row.zsk) image.ZskLabel(row.zsk);
        const std::string file = Put(image);
        if (row.truncated) {
            // Cylinder 0 head 0 ends after sector 10; cylinder 2 is gone too,
            // so the FMC test fails first.
            std::filesystem::resize_file(file, 10 * 256);
        }
        CFloppyDisk disk;
        disk.SetDrive(1);
        EXPECT_EQ(disk.DetectKind(), row.detected) << row.kind;
        EXPECT_EQ(disk.GetKind(), row.kind);
    }
    // Without a configured image the drive reads nothing and writes nothing.
    app.WriteProfileText("MACHINE_DISK_DRIVES", "DriveB", (dir / "missing.img").string().c_str());
    CFdrDisk disk;
    disk.SetDrive(1);
    EXPECT_FALSE(disk.ReadDirectory());
    // Only a nonzero result is asked for, but the file must not appear: formatting does not create
    // a missing image.
    EXPECT_NE(disk.Format(nullptr, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.img"));
}

TEST_F(DiskImageTest, FdrFilesFollowTheirBlocksAcrossTheSkippedCylinder) {
    diskimage::Image image;
    image.Sign();
    image.FdrEmptyDirectory();
    // Blocks hold 8 sectors, and 32 sectors of a cylinder are used. Block 160 starts at sector 160
    // x 8 - 32 = 1248, cylinder 39. Block 164 gives 1280 / 32 = 40, which is the directory
    // cylinder, so its data lies on 41.
    image.FdrEntry(0, 0, "BIG     FDR", {160, 164}, 4096);
    image.FdrEntry(1, 0, "SMALL   FDR", {4, 5}, 100);
    image.FdrEntry(2, 0, "SHORT   FDR", {6}, 5000);
    // Continuation entries join by sequence number, not by place.
    image.FdrEntry(3, 2, "JOINED  FDR", {9}, 10);
    // Sorted by their second argument the three entries give blocks 7, 8, 9 and a size of 2048 +
    // 2048 + 10 = 4106, although the last part comes first in the directory.
    image.FdrEntry(4, 0, "JOINED  FDR", {7}, 2048);
    image.FdrEntry(5, 1, "JOINED  FDR", {8}, 2048);
    Put(image);
    CFdrDisk disk;
    disk.SetDrive(1);
    disk.SetQuiet(true);
    ASSERT_TRUE(disk.ReadDirectory());
    ASSERT_EQ(disk.GetFileCount(), 4);
    EXPECT_STREQ(disk.GetFile(0).name, "BIG     FDR");

    const std::vector<uint8_t> big = ReadWhole(disk, 0);
    ASSERT_EQ(big.size(), 4096u);
    EXPECT_EQ((std::vector<uint8_t>(big.begin(), big.begin() + 3)), (std::vector<uint8_t>{39, 0, 1}));
    EXPECT_EQ((std::vector<uint8_t>(big.begin() + 2048, big.begin() + 2051)), (std::vector<uint8_t>{41, 0, 1}));
    // Logical sector 1 of a block: the fifth physical sector on (interleave 5).
    EXPECT_EQ((std::vector<uint8_t>(big.begin() + 256, big.begin() + 259)), (std::vector<uint8_t>{39, 0, 6}));

    ASSERT_TRUE(disk.Open("SMALL   FDR", 1));
    EXPECT_EQ(disk.GetOpenFileSize(), 100);
    // The size is 100, so 10 back from the end is 90. Going 500 on from there stops at the end,
    // 100, and 5 back with origin 3 gives 95. No result leaves the range of the file.
    EXPECT_EQ(disk.Seek(-10, 2), 90);
    EXPECT_EQ(disk.Seek(500, 1), 100);
    EXPECT_EQ(disk.Seek(-5, 3), 95);
    EXPECT_FALSE(disk.Open("SMALL   FDR", 1)) << "one file open at a time";
    disk.Close();

    long size = 0;
    EXPECT_EQ(ReadWhole(disk, 2, &size).size(), 2048u) << "a block promising 5,000 bytes ends with the block";
    EXPECT_EQ(size, 5000);

    const std::vector<uint8_t> joined = ReadWhole(disk, 3);
    ASSERT_EQ(joined.size(), 4106u);
    // Block 7 starts at sector 24: cylinder 0, second half, hence head 1. Block 9 starts at 40:
    // cylinder 1, sector 8 of head 0. With interleave 5, logical sector 8 is 8 x 5 = 40, 40 mod 16
    // = 8, which is sector 9 when counted from 1.
    const int c7 = (7 * 8 - 32) / 32, c9 = (9 * 8 - 32) / 32;
    // Blocks 7 and 9 start in the middle of a track: logical sector 8 of it
    // lies on physical sector 9.
    EXPECT_EQ((std::vector<uint8_t>(joined.begin(), joined.begin() + 3)), (std::vector<uint8_t>{uint8_t(c7), 1, 9}));
    EXPECT_EQ((std::vector<uint8_t>(joined.begin() + 4096, joined.begin() + 4099)), (std::vector<uint8_t>{uint8_t(c9), 0, 9}));
    EXPECT_FALSE(disk.Open("NONE    FDR", 1));
}

TEST_F(DiskImageTest, FdrQuickFormatLeavesAnEmptyDirectory) {
    diskimage::Image image(18, 0);
    const std::string file = Put(image);
    CFdrDisk disk;
    disk.SetDrive(1);
    EXPECT_EQ(disk.Format(nullptr, 0), 0);
    ASSERT_TRUE(disk.ReadDirectory());
    EXPECT_EQ(disk.GetFileCount(), 0);
    const std::vector<uint8_t> bytes = diskimage::ReadFile(file);
    ASSERT_EQ(bytes.size(), 737280u);
    EXPECT_EQ(bytes[0], 0xF6) << "formatted tracks are filled";
    // Two heads times 40 cylinders are 80 tracks of 18 sectors before the directory, so its first
    // byte is at 1440 x 256 = 368640.
    EXPECT_EQ(bytes[((2 * 40) * 18) * 256], 0xFF) << "the directory on cylinder 40";
}

TEST_F(DiskImageTest, FmcSizesComeFromTheLastExtent) {
    diskimage::Image image;
    image.Sign();
    image.FmcLabel();
    image.FmcEntry(1, "ONE     DST", 1, 10, {157, 5});
    // Sizes are extent x 16384 + records x 128, taken from the entry that comes last in the
    // directory and not from the highest extent. ONE has 16384 + 10 x 128 = 17664, TWO has 16384 +
    // 7 x 128 = 17280. The blocks of TWO are 10 and 11; the 12 behind the 160 is not counted.
    image.FmcEntry(2, "TWO     DST", 2, 4, {10});
    image.FmcEntry(3, "TWO     DST", 1, 7, {11, 160, 12});  // 160 ends the list
    image.FmcEntry(4, "FREE    DST", 0, 1, {1});             // first block 1: not in use
    Put(image);
    CFmcDisk disk;
    disk.SetDrive(1);
    ASSERT_TRUE(disk.ReadDirectory());
    ASSERT_EQ(disk.GetFileCount(), 2);
    EXPECT_EQ(disk.GetFile(0).size, 17664u);
    EXPECT_EQ(disk.GetFile(1).size, 17280u);
    EXPECT_EQ(disk.GetFile(1).blockCount, 2);

    ASSERT_TRUE(disk.Open("ONE     DST", 1));
    std::vector<uint8_t> bytes(8192);
    EXPECT_EQ(disk.Read(bytes.data(), 8192), 8192);
    // A block fills one track with 4096 bytes, counted from cylinder 2. Block 157 is 78 cylinders
    // and one head further, and cylinder 80 wraps to 0. Byte 4352 is 256 into block 5, so it is
    // the second sector of cylinder 4, head 1, found on physical sector 4.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3)), (std::vector<uint8_t>{0, 1, 1}));
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 4352, bytes.begin() + 4355)), (std::vector<uint8_t>{4, 1, 4}));
    EXPECT_EQ(disk.Read(bytes.data(), 10), 0) << "no block past the chain";
    disk.Close();
}

TEST_F(DiskImageTest, FmcQuickFormatWritesTheLabelEntry) {
    diskimage::Image image(18, 0);
    const std::string file = Put(image);
    CFmcDisk disk;
    disk.SetDrive(1);
    EXPECT_EQ(disk.Format(nullptr, 0), 0);
    const std::vector<uint8_t> bytes = diskimage::ReadFile(file);
    const uint8_t* label = bytes.data() + (2 * 2 * 18) * 256;  // cylinder 2, head 0, sector 1
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(label + 1), 11), "FILE    DIR");
    EXPECT_EQ(label[0], 0);
    EXPECT_EQ(label[15], 0x0A);
    EXPECT_EQ(label[16], 1);
    // The label takes the first 32 bytes of the sector; the remaining 224 are filled with 0xE5,
    // and the listing below finds no file in them.
    EXPECT_EQ(std::vector<uint8_t>(label + 32, label + 256), std::vector<uint8_t>(224, 0xE5));
    ASSERT_TRUE(disk.ReadDirectory());
    EXPECT_EQ(disk.GetKind(), kDiskKindFmc);
    EXPECT_EQ(disk.GetFileCount(), 0);
}

TEST(ZskNumbers, PackedDecimal) {
    struct Row {
        const char* text;
        std::vector<BYTE> packed;
    };
    // Two digits share a byte, the lowest pair first. Characters that are no digits become 0, so
    // the AB in 12AB34 gives 0x00. Of nine digits the first eight are kept: 123456789 packs as
    // 12345678.
    for (const Row& row : {Row{"5", {0x05, 0, 0, 0}}, Row{"12AB34", {0x34, 0x00, 0x12, 0x00}},
                           Row{"00000112", {0x12, 0x01, 0, 0}}, Row{"112", {0x12, 0x01, 0, 0}},
                           Row{"123456789", {0x78, 0x56, 0x34, 0x12}}}) {
        // Prefilled with 9 so that a byte TextToBcd fails to write shows up in the comparison.
        BYTE out[4] = {9, 9, 9, 9};
        CZskKsDisk::TextToBcd(row.text, out);
        EXPECT_EQ(std::vector<BYTE>(out, out + 4), row.packed) << row.text;
    }
    // The nibble F is no decimal digit and comes out as 0, which makes the text 07654321.
    const BYTE a[4] = {0x21, 0x43, 0x65, 0xF7};
    EXPECT_STREQ(CZskKsDisk::BcdToText(a), "07654321");
    const BYTE b[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_STREQ(CZskKsDisk::BcdToText(b), "12345678");
}

TEST_F(DiskImageTest, ZskFormatWritesAFreshBlockTable) {
    for (const auto& [kind, marker] : {std::pair{1, "ZSK-DISK  KS"}, std::pair{2, "ZSK-DISK  NC"}}) {
        diskimage::Image image(18, 0);
        const std::string file = Put(image);
        std::unique_ptr<CMachineDisk> disk;
        if (kind == 1) disk = std::make_unique<CZskKsDisk>();
        else disk = std::make_unique<CZskNcDisk>();
        disk->SetDrive(1);
        EXPECT_EQ(disk->Format(nullptr, 0), 0) << marker;
        ASSERT_TRUE(disk->ReadDirectory()) << marker;
        EXPECT_EQ(disk->GetFileCount(), 0);
        const std::vector<uint8_t> bytes = diskimage::ReadFile(file);
        const uint8_t* label = bytes.data() + 10 * 256;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(label), 12), marker);
        // The first four bytes are the number 112 in packed decimal, lowest pair first; two 16-bit
        // words of value 1 follow.
        EXPECT_EQ(std::vector<uint8_t>(label + 12, label + 20), (std::vector<uint8_t>{0x12, 0x01, 0, 0, 1, 0, 1, 0}));
        const uint8_t* table = bytes.data() + 11 * 256;
        std::vector<int> words;
        for (int w = 0; w < 640; ++w) words.push_back(table[2 * w] | (table[2 * w + 1] << 8));
        // Blocks 9 to 639 are chained as free: 631 of them, with the first and last number behind
        // the count. From word 8 on a word belongs to the block of its number and names the next
        // one, with 0 as the end. So 9 leads to 10, 638 to 639, and block 8, the directory, stands
        // alone.
        EXPECT_EQ(std::vector<int>(words.begin(), words.begin() + 8), (std::vector<int>{631, 9, 639, 1, 8, 8, 0, 0}));
        EXPECT_EQ(words[8], 0);
        EXPECT_EQ(words[9], 10);
        EXPECT_EQ(words[638], 639);
        EXPECT_EQ(words[639], 0);
        const uint8_t* directory = bytes.data() + 2 * 18 * 256;  // cylinder 1, head 0, sector 1
        EXPECT_EQ(directory[0] | (directory[1] << 8), kind == 1 ? 0x4000 : 0x4001);
        // The KS directory counts its used bytes, 6 for the head alone; the NC directory counts
        // files, so it starts at 0.
        EXPECT_EQ(directory[2], kind == 1 ? 6 : 0);
        EXPECT_EQ(directory[255], kind == 1 ? 0xE5 : 0x00);
    }
}

TEST_F(DiskImageTest, ZskKsFilesAreWholeBlocksOfTheirChain) {
    diskimage::Image image;
    image.Sign();
    image.ZskLabel("ZSK-DISK  KS");
    BYTE n7[4], n8[4], n9[4];
    CZskKsDisk::TextToBcd("7", n7);
    CZskKsDisk::TextToBcd("8", n8);
    CZskKsDisk::TextToBcd("9", n9);
    image.ZskBlocks({9, 10}, {});
    image.ZskBlocks({11, 12}, {});
    // This local hides the fixture's directory path of the same name. Put is a member function and
    // still uses the path. The arguments of KsRecord are block count, first block, last block and
    // number.
    const auto dir = diskimage::Image::KsDirectory({diskimage::Image::KsRecord(2, 9, 10, n7),
                                                    diskimage::Image::KsRecord(30000, 11, 12, n8),
                                                    diskimage::Image::KsRecord(1, 11, 11, n9)});
    // 6 bytes of head and three records of 22 bytes make 72.
    EXPECT_EQ(dir[2] | (dir[3] << 8), 72);
    image.ZskDirectory({8}, dir);
    Put(image);
    CZskKsDisk disk;
    disk.SetDrive(1);
    ASSERT_TRUE(disk.ReadDirectory());
    ASSERT_EQ(disk.GetFileCount(), 3);
    EXPECT_STREQ(disk.GetFile(0).name, "00000007");
    EXPECT_EQ(disk.GetFile(0).size, 2048u);
    EXPECT_EQ(disk.GetFile(1).size, 2048u) << "30,000 blocks claimed over a chain of two";
    const std::vector<uint8_t> seven = ReadWhole(disk, 0);
    ASSERT_EQ(seven.size(), 2048u);
    // Blocks have 1024 bytes, eight to a cylinder. Block 9 is the second on cylinder 1 and starts
    // at sector 5, block 10 at sector 9.
    EXPECT_EQ((std::vector<uint8_t>(seven.begin() + 1024, seven.begin() + 1027)), (std::vector<uint8_t>{1, 0, 9}));
    EXPECT_EQ((std::vector<uint8_t>(seven.begin(), seven.begin() + 3)), (std::vector<uint8_t>{1, 0, 5}));
    EXPECT_EQ(ReadWhole(disk, 1).size(), 2048u);
    EXPECT_FALSE(disk.Open(nullptr, 1, 3)) << "number equal to the file count";
    EXPECT_FALSE(disk.Open(nullptr, 1, -1));
}

TEST_F(DiskImageTest, ZskNcNamesAndSizesComeFromTheHeaderBlock) {
    diskimage::Image image;
    image.Sign();
    image.ZskLabel("ZSK-DISK  NC");
    std::vector<uint8_t> header(256, 0);
    // The directory entry names block 12, which holds this header. The size is 100 x 4 = 400
    // bytes, and the data begins at block 13, so firstBlock must not be 12.
    header[0] = 100;  // 100 records of 4 bytes
    header[4] = 13;   // data from block 13
    image.ZskBlocks({12}, header);
    image.ZskBlocks({13}, {});
    std::vector<uint8_t> dir(1024, 0);
    diskimage::Image::PutWord(dir.data(), 0x4001);
    diskimage::Image::PutWord(dir.data() + 2, 1);
    diskimage::Image::PutWord(dir.data() + 4, 12);
    // The name is the number without its low five bits: 57 x 32 + 5 = 1829, and 1829 / 32 = 57.
    const uint32_t number = 57 * 32 + 5;
    std::memcpy(dir.data() + 6, &number, 4);
    image.ZskDirectory({8}, dir);
    Put(image);
    CZskNcDisk disk;
    disk.SetDrive(1);
    ASSERT_TRUE(disk.ReadDirectory());
    ASSERT_EQ(disk.GetFileCount(), 1);
    EXPECT_STREQ(disk.GetFile(0).name, "57");
    EXPECT_EQ(disk.GetFile(0).size, 400u);
    EXPECT_EQ(disk.GetFile(0).firstBlock, 13);
    ASSERT_TRUE(disk.Open(nullptr, 1, 0));
    BYTE bytes[400];
    EXPECT_EQ(disk.ReadRaw(bytes, 400), 400);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 4 * (13 % 4) + 1);
    // After 400 raw bytes the position Seek reports is still 0, so ReadRaw does not move it.
    EXPECT_EQ(disk.Seek(0, 1), 0);
    EXPECT_FALSE(CFdrDisk().ReadDirectory()) << "drive A: has no image";
}

TEST_F(DiskImageTest, AWriteProtectedImageRefusesEveryWrite) {
    diskimage::Image image;
    const std::string file = Put(image);
    // Must follow Put, which has to write the file first. The bytes are compared with the earlier
    // copy after both groups of calls, since a refusal that had already changed a sector would
    // still return the right code.
    diskimage::Image::Protect(file);
    const std::vector<uint8_t> before = diskimage::ReadFile(file);
    CZskKsDisk disk;
    disk.SetDrive(1);
    BYTE buffer[512] = {};
    EXPECT_EQ(disk.ReadSector(0, 0, 1, buffer), 0);
    EXPECT_EQ(disk.WriteSector(0, 0, 1, buffer), -2);
    EXPECT_EQ(disk.FormatTrack(0, 0), -2);
    EXPECT_EQ(disk.Format(nullptr, 0), -2);
    EXPECT_EQ(disk.Format(nullptr, 1), -2);
    EXPECT_EQ(diskimage::ReadFile(file), before);
    EXPECT_EQ(FormatDosDisk(1, 0, 0), -1);
    EXPECT_EQ(diskimage::ReadFile(file), before);
}

TEST_F(DiskImageTest, FullFormatChecksEveryTrackAndTheKind) {
    diskimage::Image image(18, 0);
    const std::string file = Put(image);
    CZskKsDisk disk;
    disk.SetDrive(1);
    EXPECT_EQ(disk.Format(nullptr, 1), 0);
    ASSERT_TRUE(disk.ReadDirectory());
    EXPECT_EQ(disk.GetKind(), kDiskKindZskKs);
    EXPECT_EQ(disk.GetFileCount(), 0);
    // A disk whose last track is missing: the full format fails.
    std::filesystem::resize_file(file, 737280 - 256);
    CFmcDisk fmc;
    fmc.SetDrive(1);
    EXPECT_EQ(fmc.Format(nullptr, 1), -1);
}

TEST_F(DiskImageTest, MsDosDisksAreMadeByMkfsFat) {
    diskimage::Image image;
    const std::string file = Put(image, 0, "a.img");
    // The result 6 goes with a disk that was made, 0 with a drive without image, and -1 with the
    // protected image of the earlier test.
    EXPECT_EQ(FormatDosDisk(0, 0, 0), 6);
    const std::vector<uint8_t> bytes = diskimage::ReadFile(file);
    ASSERT_EQ(bytes.size(), 1474560u);
    EXPECT_EQ(bytes[510], 0x55);
    EXPECT_EQ(bytes[511], 0xAA);
    // Bytes 19 and 20 of a FAT boot sector hold the sector count, low byte first: 2880 x 512 =
    // 1474560. The second format shrinks the same file to 737280, so the size follows the
    // arguments and not the old image.
    EXPECT_EQ(bytes[19] | (bytes[20] << 8), 2880);
    EXPECT_EQ(FormatDosDisk(0, 5, 1), 6);
    EXPECT_EQ(std::filesystem::file_size(file), 737280u);
    EXPECT_EQ(FormatDosDisk(1, 0, 0), 0) << "no image for B:";
}

TEST_F(DiskImageTest, HostileImagesListAndReadWithoutHarm) {
    // Cyclic chains: an FDR file whose blocks repeat, a KS directory chain
    // that loops and a KS file chain that loops.
    {
        diskimage::Image image;
        image.FdrEmptyDirectory();
        image.FdrEntry(0, 0, "LOOP    FDR", {4, 5, 4, 5}, 60000);
        image.FdrEntry(1, 1, "LOOP    FDR", {5, 4}, 60000);
        Put(image);
        CFdrDisk disk;
        disk.SetDrive(1);
        disk.SetQuiet(true);
        ASSERT_TRUE(disk.ReadDirectory());
        // The bounds are whole disks: 320 blocks of 2048 bytes here, and 640 of 1024 for KS below.
        // What matters is that reading a looping chain ends.
        EXPECT_LE(ReadWhole(disk, 0).size(), 320u * 2048u);
    }
    {
        diskimage::Image image;
        image.ZskLabel("ZSK-DISK  KS");
        BYTE n[4] = {1, 0, 0, 0};
        image.ZskTableWord(9, 10);
        image.ZskTableWord(10, 9);
        // The record names 639 as its last block, which the loop 9, 10, 9 never reaches, so
        // waiting for the last block cannot be what ends the walk.
        image.ZskDirectory({8}, diskimage::Image::KsDirectory({diskimage::Image::KsRecord(640, 9, 639, n)}));
        Put(image);
        CZskKsDisk disk;
        disk.SetDrive(1);
        ASSERT_TRUE(disk.ReadDirectory());
        EXPECT_LE(ReadWhole(disk, 0).size(), 640u * 1024u);
        // Word 3 is 1 in a freshly formatted table with one directory block. The result of
        // ReadDirectory is left open here; only the length of the list is limited.
        image.ZskTableWord(3, 600);
        image.ZskTableWord(8, 8);  // the directory chain loops on itself
        Put(image);
        CZskKsDisk looped;
        looped.SetDrive(1);
        looped.ReadDirectory();
        EXPECT_LE(looped.GetFileCount(), 640);
    }
    // Random directories over each file system, and truncated images.
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        diskimage::Image image;
        for (uint8_t& b : image.Bytes()) b = static_cast<uint8_t>(random());
        static const char* const markers[] = {nullptr, nullptr, "ZSK-DISK  KS", "ZSK-DISK  NC"};
        if (round % 4 == 1) image.FmcLabel();
        if (markers[round % 4]) image.ZskLabel(markers[round % 4]);
        // Random words would seldom be usable here, so small values let the directory walk begin:
        // round 2 sets 3 and 10. The comma keeps both calls under the if.
        if (round % 4 >= 2) image.ZskTableWord(3, 1 + round), image.ZskTableWord(4, 8 + round);
        const std::string file = Put(image);
        if (round >= 8) std::filesystem::resize_file(file, static_cast<uintmax_t>(random() % 737280));
        std::unique_ptr<CMachineDisk> disks[] = {std::make_unique<CFdrDisk>(), std::make_unique<CFmcDisk>(),
                                                 std::make_unique<CZskKsDisk>(), std::make_unique<CZskNcDisk>()};
        // The image is given to all four classes, not just the one its label fits. Nothing is
        // expected of the results; the test passes if the calls return. Eight files per disk keep
        // it short.
        for (auto& disk : disks) {
            disk->SetDrive(1);
            disk->SetQuiet(true);
            if (!disk->ReadDirectory()) continue;
            for (int i = 0; i < disk->GetFileCount() && i < 8; ++i) {
                if (!disk->Open(disk->GetFile(i).name, 1, i)) continue;
                std::vector<uint8_t> bytes(4096);
                disk->Read(bytes.data(), 4096);
                disk->Seek(-1, 2);
                disk->Close();
            }
        }
    }
}

}  // namespace

}  // namespace test_file_machine_disks_test
