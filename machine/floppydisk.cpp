/*
 * Moves 256-byte sectors between a caller's buffer and a disk image, recognises and formats
 * machine disks, and formats MS-DOS images with mkfs.fat. ReadSector and WriteSector go through
 * Transfer, which packs BIOS-style registers and hands them to one shared driver;
 * CFloppyImageDriver turns cylinder, head and sector into a file offset and answers through bit 0
 * of the flags and a status in AX. The driver is opened on demand and shared by the CFloppyDisk
 * objects, so destroying one of them closes it for the others too. FormatDosDisk bypasses the
 * driver and works on the image file itself.
 */
#include "machine/floppydisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/profileaccess.h"
#include "platform/base/launch.h"
#include "platform/win/docview.h"
#include "stitch/portio.h"

namespace {

// CMOS memory is reached in two steps: the register number goes to port 0x70, then its byte is
// read or written at port 0x71.
constexpr unsigned short kCmosIndexPort = 0x70;
constexpr unsigned short kCmosDataPort = 0x71;
// The CMOS register with both floppy types: drive A: in the high four bits, drive B: in the low
// four.
constexpr int kCmosDriveTypes = 0x10;
constexpr int kTries = 3;
// Passes over the whole disk in the track-by-track format. With kTries requests in each pass, a
// track that keeps failing is tried nine times before Format gives up.
constexpr int kFormatPasses = 3;
// 80 cylinders x 2 heads x 16 sectors x 256 bytes. An image of exactly this size switches Attach
// from 18 to 16 sectors a track.
constexpr long long kSixteenSectorImageBytes = 655360;
constexpr BYTE kFormatFill = 0xF6;
// BIOS statuses of the image driver.
constexpr DWORD kStatusBadCommand = 0x01;
constexpr DWORD kStatusSectorNotFound = 0x04;
constexpr DWORD kStatusNotReady = 0x80;

// The profile is read each time a driver is made, so a changed image path takes effect at the next
// OpenDriver, not while a driver is open.
std::unique_ptr<IFloppyDriver> MakeImageDriver() {
    return std::make_unique<CFloppyImageDriver>(GetFloppyImagePath(0), GetFloppyImagePath(1));
}

FloppyDriverMaker g_floppyDriverMaker = &MakeImageDriver;
// One driver serves the whole program; empty while it is closed.
std::unique_ptr<IFloppyDriver> g_floppyDriver;

// Puts the status in bits 8 to 15 of AX, leaving the other bits, and sets the failure bit: AX
// 0x0201 with status 0x04 becomes 0x0401. Callers look at the status only when bit 0 of the flags
// is set.
void FailRequest(FloppyRegisters& regs, DWORD status) {
    regs.ax = (regs.ax & 0xFFFF00FFu) | (status << 8);
    regs.flags |= 1u;
}

// Loops because pwrite may take fewer bytes than asked or be interrupted by a signal. On false,
// part of the data may already be in the file.
bool WriteAllAt(int fd, const BYTE* data, size_t size, off_t at) {
    while (size) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

bool ReadAllAt(int fd, BYTE* data, size_t size, off_t at) {
    while (size) {
        const ssize_t n = ::pread(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the end of the file: a sector that is only partly there counts as a
        // failed read.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

// A file with no write permission for anyone is a disk with its
// write-protect tab open, for every user alike.
bool IsWriteProtectedFile(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace

// ---------------------------------------------------------------- image driver

CFloppyImageDriver::CFloppyImageDriver(const CString& imageA, const CString& imageB) {
    m_images[0].path = imageA;
    m_images[1].path = imageB;
}

// Closing the driver destroys this object, which is what releases the image files.
CFloppyImageDriver::~CFloppyImageDriver() {
    for (Image& image : m_images)
        if (image.fd >= 0) ::close(image.fd);
}

// Returns the image of drive 0 or 1, opened on first use, or null when the drive has no usable
// disk. The pointer refers to a member and lives as long as the driver.
CFloppyImageDriver::Image* CFloppyImageDriver::Attach(int drive) {
    if (drive < 0 || drive > 1) return nullptr;
    Image& image = m_images[drive];
    // One attempt per driver lifetime: an image file created after a failed attempt is seen only
    // once the driver has been closed and opened again.
    if (!image.tried) {
        image.tried = true;
        if (image.path.IsEmpty()) return nullptr;
        struct stat st;
        // An image file (or a floppy device set up by hand) stands for a
        // disk; a missing one is an empty drive.
        if (::stat(image.path, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))) return nullptr;
        image.device = S_ISBLK(st.st_mode);
        // Permission bits are judged for regular files only. A protected file is never opened for
        // writing, so a user whom the permission bits do not stop cannot write to it either.
        image.readOnly = !image.device && IsWriteProtectedFile(st);
        if (!image.readOnly) image.fd = ::open(image.path, O_RDWR | O_CLOEXEC);
        // Reached for a protected file and also when opening for writing failed; the disk then
        // still reads, and writes report write protection.
        if (image.fd < 0) {
            image.readOnly = true;
            image.fd = ::open(image.path, O_RDONLY | O_CLOEXEC);
        }
        // The track layout is fixed here, at opening; a later change of size alters the byte count
        // below but not the sectors per track.
        if (image.fd >= 0 && ::lseek(image.fd, 0, SEEK_END) == kSixteenSectorImageBytes) image.trackSectors = 16;
    }
    if (image.fd < 0) return nullptr;
    // The file may have changed size since it was opened.
    const off_t end = ::lseek(image.fd, 0, SEEK_END);
    image.bytes = end > 0 ? static_cast<long long>(end) : 0;
    return &image;
}

// Carries out one request and reports through the registers. Success clears bit 0 of the flags and
// leaves AX as it came. The drive is attached before the request code is looked at, so even a
// reset fails with "not ready" when there is no disk.
void CFloppyImageDriver::Request(DWORD code, FloppyRegisters& regs, BYTE* data) {
    regs.flags &= ~1u;
    const int drive = static_cast<int>(regs.dx & 0xFF);
    const int head = static_cast<int>((regs.dx >> 8) & 0xFF);
    const int cylinder = static_cast<int>((regs.cx >> 8) & 0xFF);
    const int sector = static_cast<int>(regs.cx & 0xFF);
    const DWORD function = (regs.ax >> 8) & 0xFF;
    Image* image = Attach(drive);
    if (!image) return FailRequest(regs, kStatusNotReady);
    // Tracks lie in the file as cylinder 0 head 0, cylinder 0 head 1, cylinder 1 head 0 and so on.
    // Cylinder 2, head 0 starts at 4 x 18 x 256 = 18432, or at 16384 with 16 sectors a track. The
    // value is used only after the range checks below.
    const off_t trackAt = static_cast<off_t>((2 * cylinder + head) * image->trackSectors) * kFloppySectorBytes;
    switch (code) {
    case kFloppyCommandRequest:
        // Reset, disk type and media type have nothing to do on an image: they succeed without
        // touching the file.
        if (function != 0x00 && function != 0x17 && function != 0x18) FailRequest(regs, kStatusBadCommand);
        return;
    case kFloppyTransferRequest: {
        if (!data || (function != 0x02 && function != 0x03)) return FailRequest(regs, kStatusBadCommand);
        if (cylinder >= kFloppyCylinders || head >= kFloppyHeads || sector < 1 || sector > image->trackSectors)
            return FailRequest(regs, kStatusSectorNotFound);
        // Sector numbers start at 1: sector 11 of the first track lies at 10 x 256 = 2560.
        const off_t at = trackAt + static_cast<off_t>(sector - 1) * kFloppySectorBytes;
        if (function == 0x02) {
            if (!ReadAllAt(image->fd, data, kFloppySectorBytes, at)) FailRequest(regs, kStatusSectorNotFound);
            return;
        }
        if (image->readOnly) return FailRequest(regs, kFloppyStatusWriteProtected);
        // An image keeps its size: a sector past its end is missing, as on a
        // damaged disk.
        if (at + kFloppySectorBytes > image->bytes || !WriteAllAt(image->fd, data, kFloppySectorBytes, at))
            FailRequest(regs, kStatusSectorNotFound);
        return;
    }
    // Fills the whole track with the format byte, using the image's own sector count; the address
    // fields passed as data are not looked at.
    case kFloppyFormatTrackRequest: {
        if (function != 0x05 || cylinder >= kFloppyCylinders || head >= kFloppyHeads)
            return FailRequest(regs, kStatusBadCommand);
        if (image->readOnly) return FailRequest(regs, kFloppyStatusWriteProtected);
        const std::vector<BYTE> track(static_cast<size_t>(image->trackSectors) * kFloppySectorBytes, kFormatFill);
        if (trackAt + static_cast<off_t>(track.size()) > image->bytes ||
            !WriteAllAt(image->fd, track.data(), track.size(), trackAt))
            FailRequest(regs, kStatusSectorNotFound);
        return;
    }
    default:
        FailRequest(regs, kStatusBadCommand);
    }
}

CString GetFloppyImagePath(int drive) {
    if (drive != 0 && drive != 1) return CString();
    CProfileAccess profile;
    return profile.GetProfileText("MACHINE_DISK_DRIVES", drive == 0 ? "DriveA" : "DriveB", "");
}

// Null brings the image driver back. The open driver is closed so that the next OpenDriver uses
// the new maker; the former maker is returned so that the caller can put it back.
FloppyDriverMaker SetFloppyDriverMaker(FloppyDriverMaker maker) {
    FloppyDriverMaker old = g_floppyDriverMaker;
    g_floppyDriverMaker = maker ? maker : &MakeImageDriver;
    CFloppyDisk::CloseDriver();
    return old;
}

bool IsFloppyDriverOpen() { return g_floppyDriver != nullptr; }

// ---------------------------------------------------------------- CFloppyDisk

CFloppyDisk::~CFloppyDisk() { CloseDriver(); }

// Does nothing when a driver is already open. Methods that must leave the driver as they found it
// note beforehand whether it was open.
BOOL CFloppyDisk::OpenDriver() {
    if (g_floppyDriver) return TRUE;
    g_floppyDriver = g_floppyDriverMaker ? g_floppyDriverMaker() : nullptr;
    return g_floppyDriver != nullptr;
}

void CFloppyDisk::CloseDriver() { g_floppyDriver.reset(); }

// Sends a request without data to the selected drive: 0 when it succeeded, -1 when it failed or no
// driver could be opened. The status in AX is not passed on.
int CFloppyDisk::SendCommand(DWORD ax, DWORD cx) {
    const bool openedHere = !g_floppyDriver;
    if (!OpenDriver()) return -1;
    FloppyRegisters regs;
    regs.ax = ax;
    regs.cx = cx;
    regs.dx = static_cast<DWORD>(m_nDrive & 0xFF);
    g_floppyDriver->Request(kFloppyCommandRequest, regs, nullptr);
    // A reset on its own opens the driver for that one request.
    if (openedHere && ax == 0) CloseDriver();
    return (regs.flags & 1u) ? -1 : 0;
}

// Saves the CMOS byte only the first time, so a second call before RestoreDriveType cannot replace
// the original with the changed value. With 0x44 saved, drive A: gives 0x34 and drive B: 0x43; the
// other drive keeps its type.
void CFloppyDisk::SaveAndSetDriveType() {
    if (!m_bSaved) {
        WritePortByte(kCmosIndexPort, kCmosDriveTypes);
        m_savedDriveTypes = static_cast<BYTE>(ReadPortByte(kCmosDataPort));
        m_bSaved = 1;
    }
    // The selected drive becomes a 720 KB 3.5-inch drive (type 3).
    const BYTE set = m_nDrive == 0 ? static_cast<BYTE>((m_savedDriveTypes & 0x0F) | 0x30)
                                   : static_cast<BYTE>((m_savedDriveTypes & 0xF0) | 0x03);
    WritePortByte(kCmosIndexPort, kCmosDriveTypes);
    WritePortByte(kCmosDataPort, set);
}

void CFloppyDisk::RestoreDriveType() {
    if (!m_bSaved) return;
    WritePortByte(kCmosIndexPort, kCmosDriveTypes);
    WritePortByte(kCmosDataPort, m_savedDriveTypes);
    m_bSaved = 0;
}

// Common path of sector reads and writes. The driver stays open afterwards, and the CMOS byte is
// put back whether or not the transfer worked.
int CFloppyDisk::Transfer(DWORD function, int cylinder, int head, int sector, BYTE* buffer) {
    if (!OpenDriver()) return -1;
    SaveAndSetDriveType();
    // The results of the two set-up commands are not looked at; the transfer itself decides
    // between success and failure.
    SendCommand(0x1704);
    SendCommand(0x1800, 0x4F09);
    int result = -1;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // The driver is already open here, so this reset does not close it; the request below
        // relies on that.
        if (attempt > 0) SendCommand(0x0000);
        FloppyRegisters regs;
        regs.ax = (function << 8) | 0x01;
        // Cylinder 2, head 1, sector 5 on drive A: gives CX 0x0205 and DX 0x0100.
        regs.cx = (static_cast<DWORD>(cylinder & 0xFF) << 8) | static_cast<DWORD>(sector & 0xFF);
        regs.dx = (static_cast<DWORD>(head & 0xFF) << 8) | static_cast<DWORD>(m_nDrive & 0xFF);
        g_floppyDriver->Request(kFloppyTransferRequest, regs, buffer);
        if (!(regs.flags & 1u)) {
            result = 0;
            break;
        }
        // The last try decides the code. Write protection does not end the loop early: it too is
        // tried three times.
        result = ((regs.ax >> 8) & 0xFF) == kFloppyStatusWriteProtected ? -2 : -1;
    }
    RestoreDriveType();
    return result;
}

int CFloppyDisk::ReadSector(int cylinder, int head, int sector, BYTE* buffer) {
    if (!buffer) return -1;
    return Transfer(0x02, cylinder, head, sector, buffer);
}

int CFloppyDisk::WriteSector(int cylinder, int head, int sector, const BYTE* buffer) {
    if (!buffer) return -1;
    // The driver takes a whole sector buffer; only the first 256 bytes go out.
    BYTE copy[kFloppySectorBuffer] = {};
    // Only 256 bytes are read from the caller; the rest of the copy stays zero. The copy also lets
    // the driver have a writable pointer while the caller's buffer stays const.
    std::memcpy(copy, buffer, kFloppySectorBytes);
    return Transfer(0x03, cylinder, head, sector, copy);
}

// Formats one track with up to three tries and returns the same codes as a sector transfer. It
// does not set the drive type; Format does that around its track loop.
int CFloppyDisk::FormatTrack(int cylinder, int head) {
    const bool openedHere = !g_floppyDriver;
    if (!OpenDriver()) return -1;
    BYTE fields[kFloppyTrackSectors * 4];
    for (int s = 0; s < kFloppyTrackSectors; ++s) {
        // Four bytes per sector: cylinder, head, sector number from 1, size code. Cylinder 2, head
        // 1 starts 02 01 01 01, 02 01 02 01.
        fields[4 * s] = static_cast<BYTE>(cylinder);
        fields[4 * s + 1] = static_cast<BYTE>(head);
        fields[4 * s + 2] = static_cast<BYTE>(s + 1);
        fields[4 * s + 3] = 1;  // 256-byte sectors
    }
    int result = -1;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0) SendCommand(0x0000);
        FloppyRegisters regs;
        regs.ax = 0x0501;
        regs.cx = (static_cast<DWORD>(cylinder & 0xFF) << 8) | 1u;
        regs.dx = (static_cast<DWORD>(head & 0xFF) << 8) | static_cast<DWORD>(m_nDrive & 0xFF);
        g_floppyDriver->Request(kFloppyFormatTrackRequest, regs, fields);
        if (!(regs.flags & 1u)) {
            result = 0;
            break;
        }
        result = ((regs.ax >> 8) & 0xFF) == kFloppyStatusWriteProtected ? -2 : -1;
    }
    if (openedHere) CloseDriver();
    return result;
}

// With the driver closed, each try opens it for that one reset and closes it again.
int CFloppyDisk::ResetUpToThreeTimes() {
    for (int attempt = 0; attempt < kTries; ++attempt)
        if (SendCommand(0x0000) == 0) return 0;
    // A drive that answers no reset is formatted all the same: the track
    // requests then say what is wrong.
    return -1;
}

// Stops early only at the expected kind; a readable disk of another kind is looked at three times.
// The result is what the last look found.
int CFloppyDisk::DetectUpToThreeTimes(int expectedKind) {
    for (int attempt = 0; attempt < kTries; ++attempt)
        if (DetectKind() && m_nKind == expectedKind) break;
    return m_nKind;
}

// The marker on cylinder 2 is tested first and wins over those in sector 11. A disk freshly filled
// with 0xF6 matches no marker and so counts as kind 1.
BOOL CFloppyDisk::DetectKind() {
    BYTE buffer[kFloppySectorBuffer] = {};
    if (ReadSector(2, 0, 1, buffer) != 0) {
        m_nKind = kDiskKindUnknown;
        return FALSE;
    }
    if (std::memcmp(buffer + 1, "FILE    DIR", 11) == 0) {
        m_nKind = kDiskKindFmc;
        return TRUE;
    }
    if (ReadSector(0, 0, 11, buffer) != 0) {
        m_nKind = kDiskKindUnknown;
        return FALSE;
    }
    if (std::memcmp(buffer, "ZSK-DISK  KS", 12) == 0) m_nKind = kDiskKindZskKs;
    else if (std::memcmp(buffer, "ZSK-DISK  NC", 12) == 0) m_nKind = kDiskKindZskNc;
    else m_nKind = kDiskKindFdr;
    return TRUE;
}

// Returns 0, -1 for a failure or -2 for a write-protected disk. In mode 1 a file system that is
// not recognised afterwards is a failure too; in other modes the kind found does not affect the
// result.
int CFloppyDisk::Format(CProgressCtrl* progress, int mode, int expectedKind) {
    m_pProgress = progress;
    if (mode == 1) {
        ResetUpToThreeTimes();
        std::fflush(nullptr);
        const int result = RunFormatTool(expectedKind);
        m_pProgress = nullptr;
        if (result != 0) return result;
        const bool openedHere = !g_floppyDriver;
        // A full format counts only when the disk then shows the kind it was
        // formatted for.
        if (!OpenDriver()) return -1;
        const int kind = DetectUpToThreeTimes(expectedKind);
        if (openedHere) CloseDriver();
        return kind == expectedKind ? 0 : -1;
    }
    m_pProgress = nullptr;
    if (!OpenDriver()) return -1;
    SaveAndSetDriveType();
    ResetUpToThreeTimes();
    SendCommand(0x1704);
    SendCommand(0x1800, 0x4F09);
    int result = 0;
    // A pass ends at its first failing track and the next one starts again at cylinder 0, so the
    // progress bar starts again as well. Cylinder 40 shows 50.
    for (int pass = 0; pass < kFormatPasses; ++pass) {
        result = 0;
        for (int cylinder = 0; cylinder < kFloppyCylinders && result == 0; ++cylinder) {
            if (progress) progress->SetPos(cylinder * 100 / kFloppyCylinders);
            for (int head = 0; head < kFloppyHeads && result == 0; ++head) result = FormatTrack(cylinder, head);
        }
        if (result != -1) break;  // done, or write-protected: no further pass
    }
    RestoreDriveType();
    SendCommand(0x0000);
    CloseDriver();
    if (result != 0) return result;
    const bool openedHere = !g_floppyDriver;
    // The tracks are already formatted, so neither a driver that does not reopen nor the kind
    // found changes the result; detection only updates m_nKind.
    if (!OpenDriver()) return 0;
    DetectUpToThreeTimes(expectedKind);
    if (openedHere) CloseDriver();
    return 0;
}

// Stops at the first track that cannot be formatted or read back and returns that code, so the
// file system is written only on a disk that passed throughout.
int CFloppyDisk::RunFormatTool(int kind) {
    // The full format: every track formatted and read back, then the empty
    // file system of the kind.
    if (!OpenDriver()) return -1;
    BYTE buffer[kFloppySectorBuffer];
    for (int cylinder = 0; cylinder < kFloppyCylinders; ++cylinder) {
        if (m_pProgress) m_pProgress->SetPos(cylinder * 100 / kFloppyCylinders);
        for (int head = 0; head < kFloppyHeads; ++head) {
            const int formatted = FormatTrack(cylinder, head);
            if (formatted != 0) return formatted;
            // Sectors 1 to 16 exist in both image layouts; asking a 655,360-byte image for sector
            // 17 would fail.
            for (int sector = 1; sector <= 16; ++sector) {
                const int read = ReadSector(cylinder, head, sector, buffer);
                if (read != 0) return read;
            }
        }
    }
    return WriteEmptyFileSystem(*this, kind);
}

// ---------------------------------------------------------------- MS-DOS disks

int FormatDosDisk(int drive, int formatId, int mode) {
    const CString path = GetFloppyImagePath(drive);
    if (path.IsEmpty()) return 0;
    struct stat st;
    if (::stat(path, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))) return 0;
    const bool device = S_ISBLK(st.st_mode);
    // Tested before opening, because a privileged user could open such a file for writing.
    if (!device && IsWriteProtectedFile(st)) return -1;
    // 80 cylinders x 2 heads x 9 or 18 sectors x 512 bytes.
    const long long bytes = formatId == 5 ? 737280LL : 1474560LL;
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return (errno == EACCES || errno == EROFS || errno == EPERM) ? -1 : 0;
    // An image takes the size of the capacity; a device has its own.
    bool ready = device || ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    if (ready && mode == 1 && !device) {
        // The full format clears every sector first.
        const std::vector<BYTE> zeros(64 * 1024, 0);
        // The last block may be shorter: 737,280 bytes are eleven blocks of 65,536 and one of
        // 16,384.
        for (long long at = 0; ready && at < bytes; at += static_cast<long long>(zeros.size()))
            ready = WriteAllAt(fd, zeros.data(), static_cast<size_t>(std::min<long long>(zeros.size(), bytes - at)),
                               static_cast<off_t>(at));
    }
    ::close(fd);
    // A failed resize or clearing ends here, before the tool runs. The "--" below keeps a path
    // that starts with a dash from being read as an option.
    if (!ready) return 0;
    // The configured path is the only argument the tool takes from outside.
    return RunProgramAndWait({CString("mkfs.fat"), CString("--"), path}) == 0 ? 6 : 0;
}
