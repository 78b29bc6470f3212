// Raw access to the 3.5-inch floppies of embroidery and quilting machines:
// 256-byte sectors that no operating system reads as files. CFloppyDisk
// passes BIOS-style disk requests (read or write one sector, format one
// track, reset) to a floppy driver, recognises which machine file system a
// disk carries and formats disks; the four file systems derive from it.
//
// The driver here serves disk-image files: drives A: and B: are the image
// paths kept in the profile (section "MACHINE_DISK_DRIVES", keys "DriveA"
// and "DriveB"). An image holds 80 cylinders of 2 heads of 18 sectors of 256
// bytes (737,280 bytes); images of 655,360 bytes hold 16 sectors a track.
// An image file without any write permission is a write-protected disk;
// an image keeps its size (sectors past its end are missing ones).
#pragma once
#include <cstdint>
#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CProgressCtrl;

// What the last kind detection found on a disk.
enum DiskKind : int {
    kDiskKindFdr = 1,    // no marker: any readable disk that is none of the others
    kDiskKindFmc = 2,    // "FILE    DIR" at bytes 1 to 11 of cylinder 2, head 0, sector 1
    kDiskKindZskKs = 3,  // "ZSK-DISK  KS" at bytes 0 to 11 of cylinder 0, head 0, sector 11
    kDiskKindZskNc = 4,  // "ZSK-DISK  NC" there
    kDiskKindUnknown = 5
};

// Driver requests.
constexpr DWORD kFloppyFormatTrackRequest = 111;  // AX 0x0501
constexpr DWORD kFloppyCommandRequest = 112;      // reset AX 0, disk type AX 0x1704, media type AX 0x1800
constexpr DWORD kFloppyTransferRequest = 113;     // read AX 0x0201, write AX 0x0301

constexpr int kFloppyCylinders = 80;
constexpr int kFloppyHeads = 2;
constexpr int kFloppySectorBytes = 256;
// A sector buffer handed to the driver; only its first 256 bytes count.
constexpr int kFloppySectorBuffer = 512;
// Sectors a track of a formatted disk holds (the address-field list).
constexpr int kFloppyTrackSectors = 18;
// The BIOS status of a write-protected disk.
constexpr int kFloppyStatusWriteProtected = 3;

// The 36-byte register block of one request (nine 32-bit words). The data
// buffer travels beside it: an address does not fit the 32-bit field.
struct FloppyRegisters {
    DWORD reserved[4] = {0, 0, 0, 0};
    DWORD buffer = 0;
    DWORD dx = 0;     // head << 8 | drive
    DWORD cx = 0;     // cylinder << 8 | sector
    DWORD ax = 0;     // function << 8 | count; on return the status in bits 8 to 15
    DWORD flags = 0;  // on return bit 0 set: the request failed
};
static_assert(sizeof(FloppyRegisters) == 36);

// A floppy driver: carries out one request on the registers, with the
// 512-byte sector buffer (113) or the 18 address fields (111) as data.
class IFloppyDriver {
public:
    virtual ~IFloppyDriver() = default;
    virtual void Request(DWORD code, FloppyRegisters& regs, BYTE* data) = 0;
};

// The driver over disk-image files, one per drive (empty: no drive).
class CFloppyImageDriver : public IFloppyDriver {
public:
    CFloppyImageDriver(const CString& imageA, const CString& imageB);
    ~CFloppyImageDriver() override;
    void Request(DWORD code, FloppyRegisters& regs, BYTE* data) override;

private:
    struct Image {
        CString path;
        int fd = -1;
        bool tried = false;
        bool readOnly = false;
        bool device = false;
        int trackSectors = kFloppyTrackSectors;
        long long bytes = 0;
    };
    Image* Attach(int drive);
    Image m_images[2];
};

// The image path of drive 0 (A:) or 1 (B:) from the profile; empty when none.
CString GetFloppyImagePath(int drive);

// What opening the driver makes; the image driver unless a test replaces it.
using FloppyDriverMaker = std::unique_ptr<IFloppyDriver> (*)();
FloppyDriverMaker SetFloppyDriverMaker(FloppyDriverMaker maker);
bool IsFloppyDriverOpen();

class CFloppyDisk {
public:
    CFloppyDisk() = default;
    // Closes the driver when it is open.
    virtual ~CFloppyDisk();
    CFloppyDisk(const CFloppyDisk&) = delete;
    CFloppyDisk& operator=(const CFloppyDisk&) = delete;

    // 0 for A:, 1 for B:.
    void SetDrive(int drive) { m_nDrive = drive; }
    int GetDrive() const { return m_nDrive; }

    BOOL OpenDriver();
    static void CloseDriver();

    // One 256-byte sector into or from a 512-byte buffer: 0 done, -1 failed,
    // -2 the disk is write-protected. Three tries with a reset between.
    int ReadSector(int cylinder, int head, int sector, BYTE* buffer);
    int WriteSector(int cylinder, int head, int sector, const BYTE* buffer);
    int FormatTrack(int cylinder, int head);
    // Mode 1 runs the full format (every track formatted and read back,
    // then the empty file system of the kind written); any other mode
    // formats track by track and leaves the file system to the caller.
    // The progress bar, when given, goes from 0 to 100 by cylinder.
    int Format(CProgressCtrl* progress, int mode, int expectedKind);
    int RunFormatTool(int kind);
    // False (kind 5) when a marker sector cannot be read.
    BOOL DetectKind();
    int GetKind() const { return m_nKind; }

protected:
    int SendCommand(DWORD ax, DWORD cx = 0);
    void SaveAndSetDriveType();
    void RestoreDriveType();
    int Transfer(DWORD function, int cylinder, int head, int sector, BYTE* buffer);
    int ResetUpToThreeTimes();
    int DetectUpToThreeTimes(int expectedKind);

    int m_nDrive = 0;
    int m_nKind = kDiskKindUnknown;
    BYTE m_savedDriveTypes = 0;
    int m_bSaved = 0;
    CProgressCtrl* m_pProgress = nullptr;
};

// Writes the empty file system of the kind (1 to 4) on a freshly formatted
// disk: 0, or the result of the first failing write. Kinds without a file
// system write nothing.
int WriteEmptyFileSystem(CFloppyDisk& disk, int kind);

// Formats an ordinary MS-DOS floppy on the image of the drive with mkfs.fat:
// format 0 is 1.44 MB, 5 is 720 KB; mode 1 first clears the whole image.
// 6 when done, -1 for a write-protected image, 0 for any other failure.
int FormatDosDisk(int drive, int formatId, int mode);
