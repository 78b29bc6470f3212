// Reads arbitrary bytes as a machine floppy through each file system: the
// directory, then the files in it. The bytes are repeated to fill a disk
// image (inputs of a whole image or more are taken as they are, so that
// their missing sectors stay missing); the ZSK file systems read the image
// once more with their marker in place.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/tempfile_fuzz_common.h"
#include "machine/disks.h"

namespace {

constexpr size_t kImageBytes = 737280;
const char* g_fuzzImagePath = nullptr;

std::unique_ptr<IFloppyDriver> MakeFuzzImageDriver() {
    return std::make_unique<CFloppyImageDriver>(CString(g_fuzzImagePath), CString());
}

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
    else
        for (size_t at = 0; at < kImageBytes; at += size)
            image.insert(image.end(), data, data + std::min(size, kImageBytes - at));
    const FloppyDriverMaker old = SetFloppyDriverMaker(&MakeFuzzImageDriver);
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) Stamp(image, "ZSK-DISK  KS");
        if (pass == 2) Stamp(image, "ZSK-DISK  NC");
        FuzzTempFile file("disks", ".img", image.data(), image.size());
        g_fuzzImagePath = file.Path();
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
    return 0;
}
