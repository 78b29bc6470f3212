/*
 * Reads a design from a machine floppy disk and hands it back as a tape with the format and
 * machine kind that belong to it. The path's extension picks a row of a table, and that row
 * decides the road. Three kinds are copied whole into the global work buffer and interpreted from
 * there, so each such read overwrites what the buffer held. The ZSS kind is read straight from the
 * disk through a small CFile adapter. Both roads end in one count, and the result is filled in
 * only when that count is positive.
 */
#include "document/diskdesign.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "foundation/progress.h"
#include "foundation/restext.h"
#include "machine/disks.h"
#include "platform/base/file.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/tape.h"

namespace {

constexpr UINT kIdDiskLoading = 3677;       // "装载: %1"
constexpr UINT kIdDiskInterpreting = 3678;  // "解释: %1"
// Bytes zeroed in front of a disk file's data in the work buffer: they
// stand for the file header the tape readers skip.
constexpr int kDiskHeaderRoom = 512;
constexpr int kFormatZss = 2108;

// One row carries a kind from disk bytes to document codes. An FDR file of 1000 bytes loses its
// 256 header bytes, leaving 744; with the 512 zeroed bytes in front, the tape reader gets 1256.
struct DiskDesignKind {
    const char* ext;
    int skip;         // the machine's own header in front of the stitches
    int readAs;       // the tape reader's format
    int format;       // the document's data format afterwards
    int machineType;  // and its machine kind
};

// FDR and FMC share a reader format but differ in the document's format, so neither code can be
// derived from the other.
constexpr DiskDesignKind kDiskDesignKinds[] = {
    {"FDR", 256, 2201, 2203, 0},
    {"FMC", 126, 2201, 2204, 0},
    {"ZSK", 2, 2202, 2205, 0},
    {"ZSS", 0, kFormatZss, kFormatZss, 1},
};

CString DiskStatusText(UINT id, const char* diskPath) {
    CString text = LoadResString(id, 0);
    text.Replace("%1", diskPath);
    return text;
}

// The open file of a machine disk seen as a read-only file, for the record
// readers that take a file.
class DiskFileStream : public CFile {
public:
    // Keeps a reference only: the disk must outlive the stream and already have its file open.
    explicit DiskFileStream(CMachineDisk& disk) : m_disk(disk) {}
    ~DiskFileStream() override = default;

    // The request is cut to what is left of the file: at position 900 of 1000, asking for 300
    // gives 100, and the next call gives 0. The position advances by the bytes really delivered.
    UINT Read(void* buf, UINT count) override {
        if (!buf || count == 0) return 0;
        const long left = std::max<long>(0, m_disk.GetOpenFileSize() - m_position);
        const int want = static_cast<int>(std::min<long>(std::min<long>(count, left), 0x7FFFFFFF));
        const int got = want > 0 ? m_disk.ReadRaw(buf, want) : 0;
        if (got > 0) m_position += got;
        return got > 0 ? static_cast<UINT>(got) : 0;
    }
    void Write(const void*, UINT) override { AfxThrowFileException(CFileException::accessDenied, -1, "disk"); }
    // The target is held within the file, so moving 200 on from 900 in a 1000-byte file stops at
    // 1000. The disk is always sought from an absolute position.
    ULONGLONG Seek(LONGLONG offset, UINT from) override {
        const long size = m_disk.GetOpenFileSize();
        LONGLONG target = offset;
        if (from == current) target = m_position + offset;
        else if (from == end) target = size + offset;
        target = std::clamp<LONGLONG>(target, 0, size);
        const long at = m_disk.Seek(static_cast<long>(target), 1);
        m_position = at >= 0 ? at : 0;
        return static_cast<ULONGLONG>(m_position);
    }
    ULONGLONG GetLength() const override { return static_cast<ULONGLONG>(std::max<long>(0, m_disk.GetOpenFileSize())); }
    ULONGLONG GetPosition() const override { return static_cast<ULONGLONG>(m_position); }
    void SetLength(ULONGLONG) override { AfxThrowFileException(CFileException::accessDenied, -1, "disk"); }
    void Flush() override {}
    // The disk file stays open here; closing it belongs to the code that opened it.
    void Close() override {}
    void Abort() override {}

private:
    CMachineDisk& m_disk;
    long m_position = 0;
};

// FDR, FMC and ZSK: the file's data after its header into the work buffer
// behind the zeroed room; the data's length, or -1.
long ReadDiskFileIntoWorkBuffer(CMachineDisk& disk, const DiskFileName& file, const DiskDesignKind& kind,
                                const char* diskPath) {
    // Checked before the disk file is opened, so this exit has nothing to close.
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData || g_mainWorkBuffer.nSize <= kDiskHeaderRoom) return -1;
    if (!disk.Open(file.name, 1, file.number)) return -1;
    auto* buffer = static_cast<BYTE*>(g_mainWorkBuffer.pData);
    const long size = disk.GetOpenFileSize();
    disk.Seek(kind.skip, 1);
    // The buffer is shared and may hold earlier data, so the room must be cleared on each read.
    std::memset(buffer, 0, kDiskHeaderRoom);
    const long length = size - kind.skip;
    // A file claiming more than the buffer holds is not read at all.
    const long room = static_cast<long>(std::min<size_t>(g_mainWorkBuffer.nSize - kDiskHeaderRoom, 0x7FFFFFFF));
    // A file no longer than its own header gives a length below 1 and is refused too.
    if (length < 1 || length > room) {
        disk.Close();
        return -1;
    }
    int got = 0;
    {
        // The inner block ends the loading status before the caller shows the interpreting one.
        StatusProgressScope status(DiskStatusText(kIdDiskLoading, diskPath));
        got = disk.Read(buffer + kDiskHeaderRoom, static_cast<int>(length));
        disk.Close();
    }
    // A short read counts as failure, since the rest of the buffer would be stale bytes.
    return got == length ? length : -1;
}

}  // namespace

// For "x/@ A:\ROSE.FDR" the cut falls after the backslash, the folder part contains "@ A:\", and
// the result is "A:\ROSE.FDR". With an empty name diskPath is already written when false is
// returned, so use it only on true.
bool DiskPathFromBrowserPath(const char* path, CString& diskPath) {
    if (!path) return false;
    const std::string text(path);
    // The folder part runs to the last separator of either kind.
    const size_t cut = text.find_last_of("/\\");
    if (cut == std::string::npos) return false;
    const std::string folder = text.substr(0, cut + 1);
    const std::string name = text.substr(cut + 1);
    for (const char* drive : {"A", "B"}) {
        const std::string marker = std::string("@ ") + drive + ":\\";
        if (folder.find(marker) == std::string::npos) continue;
        diskPath = CString((std::string(drive) + ":\\" + name).c_str());
        return !name.empty();
    }
    return false;
}

bool ReadDiskDesign(const char* diskPath, DiskDesign& out, OutputParams* readerSettings, bool quiet) {
    // Resetting first means every failure below leaves no tape and both codes at -1.
    out = DiskDesign{};
    DiskFileName file;
    if (!diskPath || !ParseDiskPath(diskPath, file)) return false;
    const DiskDesignKind* kind = nullptr;
    for (const DiskDesignKind& k : kDiskDesignKinds)
        if (file.extension == k.ext) kind = &k;
    if (!kind) return false;
    std::unique_ptr<CMachineDisk> disk = CreateMachineDisk(file);
    if (!disk) return false;
    disk->SetQuiet(quiet);
    auto tape = std::make_unique<CTape>();
    // The readers need these, but their final values are not passed on.
    int x = 0, y = 0, colour = 0;
    int read = 0;
    try {
        if (kind->format == kFormatZss) {
            if (!disk->Open(file.name, 1, file.number)) return false;
            StatusProgressScope status(DiskStatusText(kIdDiskLoading, diskPath));
            DiskFileStream stream(*disk);
            read = tape->ImportSchiffliFile(stream, kFormatZss, &x, &y, &colour, readerSettings);
            disk->Close();
        } else {
            const long length = ReadDiskFileIntoWorkBuffer(*disk, file, *kind, diskPath);
            if (length < 0) return false;
            StatusProgressScope status(DiskStatusText(kIdDiskInterpreting, diskPath));
            read = tape->ImportTape(kind->readAs, static_cast<const BYTE*>(g_mainWorkBuffer.pData),
                                    static_cast<int>(length + kDiskHeaderRoom), &x, &y, &colour, 0);
        }
    } catch (const CException&) {
        // An exception ends like a reader that found nothing, through the count test below.
        read = 0;
    } catch (const std::bad_alloc&) {
        read = 0;
    }
    if (read <= 0) return false;
    out.tape = std::move(tape);
    out.machineType = kind->machineType;
    out.format = kind->format;
    return true;
}
