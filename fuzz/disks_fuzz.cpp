// Reads arbitrary bytes as a machine floppy through each file system: the
// directory, then the files in it. The bytes are repeated to fill a disk
// image (inputs of a whole image or more are taken as they are, so that
// their missing sectors stay missing); the ZSK file systems read the image
// once more with their marker in place.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "machine/disks.h"

namespace {

constexpr size_t kImageBytes = 737280;
constexpr size_t kSixteenSectorImageBytes = 655360;
constexpr DWORD kStatusBadCommand = 0x01;
constexpr DWORD kStatusSectorNotFound = 0x04;
constexpr DWORD kStatusNotReady = 0x80;
constexpr DWORD kStatusWriteProtected = 0x03;

const std::vector<uint8_t>* g_fuzzImage = nullptr;

// The image in memory, served as the image driver serves an image file in
// drive A: (18 sectors a track, 16 for an image of 655,360 bytes; sectors
// past the end missing) and write-protected. Writing each input three times
// as a file of 720 KB cost more than every reading of it.
class MemoryFloppyDriver : public IFloppyDriver {
public:
    void Request(DWORD code, FloppyRegisters& regs, BYTE* data) override {
        regs.flags &= ~1u;
        const int drive = static_cast<int>(regs.dx & 0xFF);
        const int head = static_cast<int>((regs.dx >> 8) & 0xFF);
        const int cylinder = static_cast<int>((regs.cx >> 8) & 0xFF);
        const int sector = static_cast<int>(regs.cx & 0xFF);
        const DWORD function = (regs.ax >> 8) & 0xFF;
        if (drive != 0 || !g_fuzzImage) return Fail(regs, kStatusNotReady);
        const std::vector<uint8_t>& image = *g_fuzzImage;
        const int trackSectors = image.size() == kSixteenSectorImageBytes ? 16 : 18;
        switch (code) {
        case kFloppyCommandRequest:
            if (function != 0x00 && function != 0x17 && function != 0x18) Fail(regs, kStatusBadCommand);
            return;
        case kFloppyTransferRequest: {
            if (!data || (function != 0x02 && function != 0x03)) return Fail(regs, kStatusBadCommand);
            if (cylinder >= kFloppyCylinders || head >= kFloppyHeads || sector < 1 || sector > trackSectors)
                return Fail(regs, kStatusSectorNotFound);
            if (function == 0x03) return Fail(regs, kStatusWriteProtected);
            const size_t at = (static_cast<size_t>(2 * cylinder + head) * trackSectors + (sector - 1)) * kFloppySectorBytes;
            if (at + kFloppySectorBytes > image.size()) return Fail(regs, kStatusSectorNotFound);
            std::memcpy(data, image.data() + at, kFloppySectorBytes);
            return;
        }
        case kFloppyFormatTrackRequest:
            if (function != 0x05 || cylinder >= kFloppyCylinders || head >= kFloppyHeads)
                return Fail(regs, kStatusBadCommand);
            return Fail(regs, kStatusWriteProtected);
        default: Fail(regs, kStatusBadCommand);
        }
    }

private:
    static void Fail(FloppyRegisters& regs, DWORD status) {
        regs.ax = (regs.ax & 0xFFFF00FFu) | (status << 8);
        regs.flags |= 1u;
    }
};

std::unique_ptr<IFloppyDriver> MakeMemoryDriver() { return std::make_unique<MemoryFloppyDriver>(); }

void ReadEveryFile(CMachineDisk& disk) {
    disk.SetQuiet(true);
    if (!disk.ReadDirectory()) return;
    std::vector<uint8_t> bytes(16384);
    // A directory may promise hundreds of files of hundreds of blocks; a few
    // of each are enough to walk every path.
    for (int i = 0; i < std::min(disk.GetFileCount(), 24); ++i) {
        if (!disk.Open(disk.GetFile(i).name, 1, i)) continue;
        disk.Read(bytes.data(), static_cast<int>(bytes.size()));
        disk.Seek(-3000, 2);
        disk.ReadRaw(bytes.data(), 3000);
        disk.Close();
    }
}

void Stamp(std::vector<uint8_t>& image, const char* marker) {
    // Cylinder 0, head 0, sector 11.
    if (image.size() >= 11 * 256) std::memcpy(image.data() + 10 * 256, marker, 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> image;
    if (size >= kImageBytes) image.assign(data, data + size);
    else {
        image.resize(kImageBytes);
        std::memcpy(image.data(), data, size);
        for (size_t at = size; at < kImageBytes; at *= 2)
            std::memcpy(image.data() + at, image.data(), std::min(at, kImageBytes - at));
    }
    g_fuzzImage = &image;
    const FloppyDriverMaker old = SetFloppyDriverMaker(&MakeMemoryDriver);
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) Stamp(image, "ZSK-DISK  KS");
        if (pass == 2) Stamp(image, "ZSK-DISK  NC");
        if (pass == 0) {
            CFdrDisk fdr;
            ReadEveryFile(fdr);
            CFmcDisk fmc;
            ReadEveryFile(fmc);
        } else if (pass == 1) {
            CZskKsDisk ks;
            ReadEveryFile(ks);
        } else {
            CZskNcDisk nc;
            ReadEveryFile(nc);
        }
    }
    SetFloppyDriverMaker(old);
    g_fuzzImage = nullptr;
    return 0;
}
