/*
 * Takes a machine floppy path apart and builds the disk object for its family. ParseDiskPath fills
 * a DiskFileName, from which CreateMachineDisk uses just the extension and the drive; opening the
 * file is left to the caller. The maker function is one shared pointer, so replacing it affects
 * every later creation.
 */
#include "machine/disks.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kShortestPath = 10;
// The part of the path without extension that holds the name (1-based
// characters 4 to 14), and of the numbered families (4 to 11, then the
// three characters of the file number).
constexpr int kNameStart = 3;
constexpr int kNameChars = 11;
constexpr int kNumberedNameChars = 8;
constexpr int kNumberDigits = 3;

std::unique_ptr<CMachineDisk> MakeByExtension(const CString& ext) {
    if (ext == "FDR") return std::make_unique<CFdrDisk>();
    if (ext == "FMC") return std::make_unique<CFmcDisk>();
    if (ext == "ZSK") return std::make_unique<CZskKsDisk>();
    if (ext == "ZSS") return std::make_unique<CZskNcDisk>();
    return nullptr;
}

MachineDiskMaker g_maker = &MakeByExtension;

bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Dot and backslash are missing here, so a second dot or a subfolder makes the path fail.
    return u >= 0x80 || std::isalnum(u) || c == '_' || c == '-' || c == ' ' || c == '$' || c == '~';
}

}  // namespace


// A false return can leave out partly filled, so its fields count only after true.
bool ParseDiskPath(const char* path, DiskFileName& out) {
    if (!path) return false;
    const CString p(path);
    const int length = p.GetLength();
    if (length < kShortestPath) return false;
    if (!std::isalpha(static_cast<unsigned char>(p[0])) || p[1] != ':' || p[2] != '\\') return false;
    const int dot = p.ReverseFind('.');
    // Covers both no dot (-1) and an empty name (dot at 3).
    if (dot <= kNameStart) return false;
    for (int i = kNameStart; i < dot; ++i)
        if (!IsNameChar(p[i])) return false;
    CString ext = p.Mid(dot + 1);
    ext.MakeUpper();
    if (ext != "FDR" && ext != "FMC" && ext != "ZSK" && ext != "ZSS") return false;
    const CString stem = p.Left(dot);
    out.drive = (p[0] == 'A' || p[0] == 'a') ? 0 : 1;
    out.extension = ext;
    if (ext == "FDR" || ext == "FMC") {
        // Longer names are cut: LONGDESIGN12 gives LONGDESIGN1.
        out.name = stem.Mid(kNameStart, kNameChars);
        out.number = -1;
        return !out.name.IsEmpty();
    }
    // The numbered families: the last three characters before the dot are
    // the file number, right-aligned (leading blanks), the at most eight
    // characters before them the name.
    if (stem.GetLength() < kNameStart + kNumberDigits + 1) return false;
    // For "A:\DESIGN  7.ZSK" these are two blanks and 7, giving number 7 and name DESIGN.
    const CString digits = stem.Right(kNumberDigits);
    int number = 0;
    bool anyDigit = false;
    for (int i = 0; i < digits.GetLength(); ++i) {
        // Blanks count only before the first digit; "1 2" fails at the next test.
        if (digits[i] == ' ' && !anyDigit) continue;
        if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return false;
        anyDigit = true;
        number = number * 10 + (digits[i] - '0');
    }
    if (!anyDigit) return false;
    // With more than eight characters before the number the first eight are kept: ABCDEFGHIJ012
    // gives ABCDEFGH and 12.
    const int nameChars = std::min(kNumberedNameChars, stem.GetLength() - kNameStart - kNumberDigits);
    out.name = stem.Mid(kNameStart, nameChars);
    out.number = number;
    return true;
}

std::unique_ptr<CMachineDisk> CreateMachineDisk(const DiskFileName& file) {
    std::unique_ptr<CMachineDisk> disk = g_maker ? g_maker(file.extension) : nullptr;
    if (disk) disk->SetDrive(file.drive);
    return disk;
}

MachineDiskMaker SetMachineDiskMaker(MachineDiskMaker maker) {
    MachineDiskMaker old = g_maker;
    // Null restores the built-in maker; the returned old one lets a caller put it back.
    g_maker = maker ? maker : &MakeByExtension;
    return old;
}
