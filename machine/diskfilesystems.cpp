// The four machine-disk file systems over raw floppy access.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "foundation/progress.h"
#include "machine/disks.h"
#include "platform/win/winapp.h"

namespace {

// 128 entries of 32 bytes are 4096 bytes, which fill the 16 directory sectors at 256 bytes each.
// The FMC directory uses the same three sizes.
constexpr int kFdrDirectorySectors = 16;
constexpr int kFdrEntries = 128;
constexpr int kDiskEntryBytes = 32;
// 640 two-byte words take 1280 bytes, so the table fills the five sectors 11 to 15, right behind
// the label in sector 10. Directory block 8 starts at logical sector 32, four sectors to a block.
constexpr int kZskTableFirstSector = 11;
constexpr int kZskTableSectors = 5;
constexpr int kZskBlocks = 640;
constexpr int kZskLabelSector = 10;
constexpr int kZskFirstDirectoryBlock = 8;
constexpr int kZskKsRecordBytes = 20;
constexpr int kZskNcRecordBytes = 40;

// Disk words are low byte first; building them byte by byte makes the result independent of the
// machine's own byte order and alignment.
uint16_t ReadDiskWord(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void PutDiskWord(BYTE* p, uint16_t v) {
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>(v >> 8);
}

}  // namespace

// ---------------------------------------------------------------- shared reading

BOOL CMachineDisk::Open(const char*, int, int) { return FALSE; }

// Shared by the FDR and FMC forms. The tables are cleared before the first read, so a failed read
// leaves no files and m_bDirectoryRead FALSE, and the next Open reads the directory again.
BOOL CMachineDisk::ReadDirectorySectors(std::vector<BYTE>& directory, int sectors) {
    ResetTables();
    // Blocks 0 and 1 form a closed chain of their own; both parsers accept file blocks only from 2
    // on.
    m_chain[0] = 1;
    m_chain[1] = -1;
    directory.assign(static_cast<size_t>(sectors) * kFloppySectorBytes, 0);
    BYTE buffer[kFloppySectorBuffer];
    for (int s = 0; s < sectors; ++s) {
        if (ReadLogical(s, buffer) != 0) return FALSE;
        std::memcpy(directory.data() + s * kFloppySectorBytes, buffer, kFloppySectorBytes);
    }
    return TRUE;
}

// In m_chain, -2 marks a block that no chain has claimed and -1 the end of a chain. The open file
// is forgotten as well, because m_nOpen is an index into the list emptied here.
void CMachineDisk::ResetTables() {
    const Layout layout = GetLayout();
    m_files.clear();
    m_chain.assign(static_cast<size_t>(layout.blockCount), -2);
    m_nOpen = -1;
    m_nPosition = 0;
    m_nBufferedSector = -2;
    m_bBufferValid = FALSE;
    m_nCachedStep = -1;
    m_nCachedBlock = -1;
    m_bDirectoryRead = FALSE;
}

// Returns an index because the next push_back may move the entries. A caller that takes a
// reference to the new entry has to finish with it before adding another file.
int CMachineDisk::AddFile(const char* name, size_t nameLength) {
    DiskFileEntry entry;
    std::memcpy(entry.name, name, std::min<size_t>(nameLength, 11));
    m_files.push_back(entry);
    return static_cast<int>(m_files.size()) - 1;
}

void CMachineDisk::AppendBlock(DiskFileEntry& file, int block) {
    if (block < 0 || block >= static_cast<int>(m_chain.size())) return;
    // file.lastBlock must still name the previous block here, as that is the block whose link is
    // set; it moves on only after the new block has been marked as the end.
    if (file.blockCount == 0 || file.firstBlock < 0) file.firstBlock = block;
    else if (file.lastBlock >= 0 && file.lastBlock < static_cast<int>(m_chain.size()))
        m_chain[static_cast<size_t>(file.lastBlock)] = block;
    m_chain[static_cast<size_t>(block)] = -1;
    file.lastBlock = block;
    ++file.blockCount;
}

// Follows steps links from first. In the chain 5, 9, 12 with last = 12, two steps give 12 and
// three give -1, because the walk may not leave the last block. No steps give first itself if it
// is in range.
int CMachineDisk::WalkChain(int first, int last, int steps) const {
    const int blocks = static_cast<int>(m_chain.size());
    // A chain that loops or runs past its own end ends the walk: never more
    // steps than the disk has blocks.
    if (steps >= blocks) return -1;
    int block = first;
    for (int i = 0; i < steps; ++i) {
        if (block < 0 || block >= blocks || block == last) return -1;
        block = m_chain[static_cast<size_t>(block)];
    }
    return (block >= 0 && block < blocks) ? block : -1;
}

int CMachineDisk::CountChain(int first, int* last) const {
    const Layout layout = GetLayout();
    int count = 0;
    int block = first;
    if (last) *last = -2;
    // The end marks -1 and -2 fail the range test like any stray link. The limit on count ends a
    // chain that loops back on itself, which would otherwise never stop.
    while (block >= layout.firstFileBlock && block < layout.blockCount && count < layout.blockCount) {
        ++count;
        if (last) *last = block;
        block = m_chain[static_cast<size_t>(block)];
    }
    return count;
}

BOOL CMachineDisk::OpenIndex(int index) {
    // One file can be open at a time; a second is refused until Close. The position and both
    // caches start afresh, since they describe the file open before.
    if (m_nOpen >= 0 || index < 0 || index >= GetFileCount()) return FALSE;
    m_nOpen = index;
    m_nPosition = 0;
    m_nBufferedSector = -2;
    m_bBufferValid = FALSE;
    m_nCachedStep = -1;
    m_nCachedBlock = -1;
    return TRUE;
}

long CMachineDisk::GetOpenFileSize() {
    return m_nOpen >= 0 ? static_cast<long>(m_files[static_cast<size_t>(m_nOpen)].size) : 0;
}

// The disk's own mapping from logical to physical sectors is applied here and in WriteLogical, so
// the code above them can count in logical sectors. A result of 0 means success.
int CMachineDisk::ReadLogical(int logical, BYTE* buffer) {
    int cylinder = 0, head = 0, sector = 0;
    LogicalToPhysical(logical, cylinder, head, sector);
    return ReadSector(cylinder, head, sector, buffer);
}

int CMachineDisk::WriteLogical(int logical, const BYTE* buffer) {
    int cylinder = 0, head = 0, sector = 0;
    LogicalToPhysical(logical, cylinder, head, sector);
    return WriteSector(cylinder, head, sector, buffer);
}

// Returns the byte at the position, or -1 both at the end of the file and on a failure, which a
// caller can't tell apart. The position moves on only after a successful read.
int CMachineDisk::ReadByte() {
    if (m_nOpen < 0) return -1;
    const DiskFileEntry& file = m_files[static_cast<size_t>(m_nOpen)];
    if (file.blockCount <= 0 || file.size == 0 || file.firstBlock < 0) return -1;
    if (m_nPosition < 0 || static_cast<unsigned long>(m_nPosition) >= file.size) return -1;
    const Layout layout = GetLayout();
    const int step = static_cast<int>(m_nPosition / layout.blockBytes);
    int block = -1;
    // Reading in order costs at most one link per block: the same block comes from the cache and
    // the next one is a single step from it. A jump elsewhere walks the chain from the first
    // block.
    if (step == m_nCachedStep) block = m_nCachedBlock;
    else if (m_nCachedStep >= 0 && step == m_nCachedStep + 1) block = WalkChain(m_nCachedBlock, file.lastBlock, 1);
    else block = WalkChain(file.firstBlock, file.lastBlock, step);
    if (block < layout.firstFileBlock || block >= layout.blockCount) return -1;
    m_nCachedStep = step;
    m_nCachedBlock = block;
    const int within = static_cast<int>(m_nPosition % layout.blockBytes);
    // With 1024-byte blocks and 256-byte sectors, position 2600 is step 2 of the chain and byte
    // 552 within that block. If that block is number 20, the sector is 20 * 4 + 2 = 82 and the
    // byte in it is 40.
    const int logical = block * (layout.blockBytes / kFloppySectorBytes) + within / kFloppySectorBytes;
    if (!m_bBufferValid || logical != m_nBufferedSector) {
        // The buffer is marked invalid before the read, so a read that fails part way cannot leave
        // mixed data that passes for the old sector.
        m_bBufferValid = FALSE;
        if (ReadLogical(logical, m_sector) != 0) return -1;
        m_nBufferedSector = logical;
        m_bBufferValid = TRUE;
    }
    const int value = m_sector[within % kFloppySectorBytes];
    ++m_nPosition;
    return value;
}

// Returns the number of bytes stored, which is less than count when ReadByte meets the end of the
// file or an error. ReadRaw does the same without showing progress.
int CMachineDisk::Read(void* buffer, int count) {
    if (!buffer) return 0;
    auto* out = static_cast<BYTE*>(buffer);
    int done = 0;
    while (done < count) {
        const int value = ReadByte();
        if (value < 0) break;
        out[done++] = static_cast<BYTE>(value);
        ShowProgressRatio(done, count);
        // The frame's progress counts in groups of three bytes.
        StepFrameProgress(done / 3, count / 3);
    }
    return done;
}

int CMachineDisk::ReadRaw(void* buffer, int count) {
    if (!buffer) return 0;
    auto* out = static_cast<BYTE*>(buffer);
    int done = 0;
    while (done < count) {
        const int value = ReadByte();
        if (value < 0) break;
        out[done++] = static_cast<BYTE>(value);
    }
    return done;
}

// The origins differ from those of fseek: 1 is the start, 2 the end and 3 the current position;
// any other value leaves the position alone. In a file of 1000 bytes, offset -100 from the end
// gives 900. The result is held within 0..size, and at size itself ReadByte returns -1.
long CMachineDisk::Seek(long offset, int origin) {
    if (m_nOpen < 0) return 0;
    const DiskFileEntry& file = m_files[static_cast<size_t>(m_nOpen)];
    if (file.blockCount <= 0 || file.size == 0) {
        m_nPosition = 0;
        return 0;
    }
    const long long size = file.size;
    long long at = m_nPosition;
    if (origin == 1) at = offset;
    else if (origin == 2) at = size + offset;
    else if (origin == 3) at = m_nPosition + static_cast<long long>(offset);
    at = std::clamp<long long>(at, 0, size);
    // Leaving the sector drops the buffer. The cached block can stay, because ReadByte compares
    // its step with the new position before using it.
    if (m_bBufferValid && (at / kFloppySectorBytes) != (m_nPosition / kFloppySectorBytes)) m_bBufferValid = FALSE;
    m_nPosition = static_cast<long>(at);
    return m_nPosition;
}

// The file list and chains stay, so another file can be opened without reading the directory
// again.
void CMachineDisk::Close() {
    m_nOpen = -1;
    m_nPosition = 0;
    m_bBufferValid = FALSE;
    m_nBufferedSector = -2;
    m_nCachedStep = -1;
    m_nCachedBlock = -1;
}

// ---------------------------------------------------------------- FDR

void CFdrDisk::MapSector(int logical, int& cylinder, int& head, int& sector) {
    // Logical sectors 0 to 31 lie on cylinder 40; the rest start at cylinder 0 and skip it. Sector
    // 1311 is the last on cylinder 39, and sector 1312 goes to cylinder 41.
    if (logical < 32) {
        cylinder = 40;
        head = logical / 16;
    } else {
        const int k = logical - 32;
        cylinder = k / 32;
        if (cylinder >= 40) ++cylinder;  // cylinder 40 holds the directory
        head = (k / 16) % 2;
    }
    // Neighbouring logical sectors lie five apart on the track: 1, 6, 11, 16, 5 and so on. As 5
    // and 16 have no common factor, the 16 sectors of a track are each used once.
    sector = ((logical % 16) * 5 % 16) + 1;
}

BOOL CFdrDisk::ReadDirectory() {
    if (!DetectKind() || GetKind() != kDiskKindFdr) return FALSE;
    if (!ReadDirectorySectors(m_directory, kFdrDirectorySectors)) return FALSE;
    // Parsing adds to m_files and m_chain, so it relies on ReadDirectorySectors having just
    // emptied them.
    ParseDirectory();
    m_bDirectoryRead = TRUE;
    return TRUE;
}

void CFdrDisk::ParseDirectory() {
    // A first byte of 0x80 or more is negative as a signed char and marks an entry as unused, as
    // does a first block below 2.
    const auto inUse = [](const BYTE* e) { return static_cast<signed char>(e[0]) >= 0 && ReadDiskWord(e + 12) > 1; };
    // An entry lists up to eight block numbers from byte 12 on, ended early by one outside 2..319.
    // The word at byte 28 is added to the size, so a file with several entries ends up with their
    // sum.
    const auto addBlocks = [this](DiskFileEntry& file, const BYTE* e) {
        for (int i = 0; i < 8; ++i) {
            const int block = ReadDiskWord(e + 12 + 2 * i);
            if (block < 2 || block > 319) break;
            AppendBlock(file, block);
        }
        file.size += ReadDiskWord(e + 28);
    };
    // The first pass creates a file for each entry numbered 0 and notes the highest continuation
    // number. The second appends the continuations in number order, wherever they stand in the
    // directory, because AppendBlock links blocks in the order it gets them.
    int highest = 0;
    for (int e = 0; e < kFdrEntries; ++e) {
        const BYTE* entry = m_directory.data() + e * kDiskEntryBytes;
        if (!inUse(entry)) continue;
        if (entry[0] == 0) {
            DiskFileEntry& file = m_files[static_cast<size_t>(AddFile(reinterpret_cast<const char*>(entry + 1), 11))];
            addBlocks(file, entry);
        } else {
            highest = std::max<int>(highest, entry[0]);
        }
    }
    for (int n = 1; n <= highest; ++n) {
        for (int e = 0; e < kFdrEntries; ++e) {
            const BYTE* entry = m_directory.data() + e * kDiskEntryBytes;
            if (!inUse(entry) || entry[0] != n) continue;
            auto found = std::find_if(m_files.begin(), m_files.end(),
                                      [&](const DiskFileEntry& f) { return std::memcmp(f.name, entry + 1, 11) == 0; });
            if (found == m_files.end()) {
                // A continuation whose first entry is absent has no file to join; it is skipped,
                // with a message unless m_bQuiet is set.
                if (!m_bQuiet) AfxMessageBox("Warning", MB_OK);
                continue;
            }
            addBlocks(*found, entry);
        }
    }
}

BOOL CFdrDisk::Open(const char* name, int mode, int) {
    if (mode != 1 || !name) return FALSE;
    if (!m_bDirectoryRead && !ReadDirectory()) return FALSE;
    if (m_nOpen >= 0) return FALSE;
    char wanted[11];
    // Names on disk are 11 bytes without a terminator, filled up with blanks. The wanted name is
    // brought to that form, cut if longer, and compared byte for byte, so case matters.
    std::memset(wanted, ' ', sizeof wanted);
    std::memcpy(wanted, name, std::min<size_t>(std::strlen(name), 11));
    for (int i = 0; i < GetFileCount(); ++i)
        if (std::memcmp(m_files[static_cast<size_t>(i)].name, wanted, 11) == 0) return OpenIndex(i);
    return FALSE;
}

int CFdrDisk::WriteEmptyFileSystem(CFloppyDisk& disk) {
    BYTE buffer[kFloppySectorBuffer];
    // 0xFF in the first byte makes each entry unused for ParseDirectory.
    std::memset(buffer, 0xFF, sizeof buffer);
    for (int s = 0; s < kFdrDirectorySectors; ++s) {
        int cylinder = 0, head = 0, sector = 0;
        MapSector(s, cylinder, head, sector);
        const int result = disk.WriteSector(cylinder, head, sector, buffer);
        if (result != 0) return result;
    }
    return 0;
}

int CFdrDisk::Format(CProgressCtrl* progress, int mode) {
    const int result = CFloppyDisk::Format(progress, mode, kDiskKindFdr);
    // The empty directory is written only after a successful format, and not in mode 1.
    if (result != 0 || mode == 1) return result;
    return WriteEmptyFileSystem(*this);
}

// ---------------------------------------------------------------- FMC

void CFmcDisk::MapSector(int logical, int& cylinder, int& head, int& sector) {
    // Logical sectors start on cylinder 2 and wrap round: sector 2496 is the first on cylinder 0.
    // The step of 3 along the track gives 1, 4, 7, 10, 13, 16, 3 and so on, again using each
    // sector once.
    cylinder = (logical / 32 + 2) % 80;
    head = (logical / 16) % 2;
    sector = ((logical % 16) * 3 % 16) + 1;
}

BOOL CFmcDisk::ReadDirectory() {
    // An unmarked disk is read as FMC too.
    if (!DetectKind() || (GetKind() != kDiskKindFmc && GetKind() != kDiskKindFdr)) return FALSE;
    if (!ReadDirectorySectors(m_directory, kFdrDirectorySectors)) return FALSE;
    ParseDirectory();
    m_bDirectoryRead = TRUE;
    return TRUE;
}

void CFmcDisk::ParseDirectory() {
    // Entry 0 is the directory's own, as WriteEmptyFileSystem writes it, so files start at entry
    // 1.
    for (int e = 1; e < kFdrEntries; ++e) {
        const BYTE* entry = m_directory.data() + e * kDiskEntryBytes;
        if (entry[0] != 0 || entry[16] < 2 || entry[16] > 159) continue;
        auto found = std::find_if(m_files.begin(), m_files.end(),
                                  [&](const DiskFileEntry& f) { return std::memcmp(f.name, entry + 1, 11) == 0; });
        DiskFileEntry& file =
            found != m_files.end() ? *found : m_files[static_cast<size_t>(AddFile(reinterpret_cast<const char*>(entry + 1), 11))];
        // Block numbers are single bytes here, sixteen to an entry, and the first one outside
        // 2..159 ends the list.
        for (int i = 0; i < 16; ++i) {
            const int block = entry[16 + i];
            if (block < 2 || block > 159) break;
            AppendBlock(file, block);
        }
        // The size is set, not added to, so the last entry read for a name decides it. A 10 in
        // byte 15 and a 1 in byte 12 give 1280 + 16384 = 17664 bytes.
        file.size = static_cast<uint32_t>(entry[15]) * 128u + static_cast<uint32_t>(entry[12]) * 16384u;
    }
}

BOOL CFmcDisk::Open(const char* name, int mode, int number) {
    if (mode != 1 || !name) return FALSE;
    if (!m_bDirectoryRead && !ReadDirectory()) return FALSE;
    if (m_nOpen >= 0) return FALSE;
    (void)number;
    char wanted[11];
    std::memset(wanted, ' ', sizeof wanted);
    std::memcpy(wanted, name, std::min<size_t>(std::strlen(name), 11));
    for (int i = 0; i < GetFileCount(); ++i)
        if (std::memcmp(m_files[static_cast<size_t>(i)].name, wanted, 11) == 0) return OpenIndex(i);
    return FALSE;
}

int CFmcDisk::WriteEmptyFileSystem(CFloppyDisk& disk) {
    BYTE buffer[kFloppySectorBuffer];
    // ParseDirectory skips entries filled with 0xE5, since their first byte is not 0. The one real
    // entry names block 1, which is below the first file block.
    std::memset(buffer, 0xE5, sizeof buffer);
    std::memset(buffer, 0, kDiskEntryBytes);
    std::memcpy(buffer + 1, "FILE    DIR", 11);
    buffer[15] = 0x0A;
    buffer[16] = 1;
    int cylinder = 0, head = 0, sector = 0;
    MapSector(0, cylinder, head, sector);
    return disk.WriteSector(cylinder, head, sector, buffer);
}

int CFmcDisk::Format(CProgressCtrl* progress, int mode) {
    const int result = CFloppyDisk::Format(progress, mode, kDiskKindFmc);
    if (result != 0 || mode == 1) return result;
    return WriteEmptyFileSystem(*this);
}

// ---------------------------------------------------------------- ZSK

void CZskDisk::MapSector(int logical, int& cylinder, int& head, int& sector) {
    // There is no interleave here: label sector 10 is simply sector 11 on cylinder 0, head 0.
    cylinder = logical / 32;
    head = (logical / 16) % 2;
    sector = (logical % 16) + 1;
}

void CZskDisk::TextToBcd(const char* text, BYTE out[4]) {
    char digits[8];
    std::memset(digits, '0', sizeof digits);
    const size_t length = text ? std::min<size_t>(std::strlen(text), 8) : 0;
    // The text is set to the right behind leading zeros: "112" becomes "00000112" and is packed as
    // 0x12 0x01 0x00 0x00. Text beyond eight characters is cut, and characters that are not digits
    // count as 0.
    std::memcpy(digits + (8 - length), text, length);
    for (int i = 0; i < 4; ++i) {
        // Byte 0 holds the last pair; the low nibble the less significant digit.
        const char high = digits[6 - 2 * i];
        const char low = digits[7 - 2 * i];
        const int h = (high >= '0' && high <= '9') ? high - '0' : 0;
        const int l = (low >= '0' && low <= '9') ? low - '0' : 0;
        out[i] = static_cast<BYTE>((h << 4) | l);
    }
}

// Undoes TextToBcd by starting from the last byte, so 0x12 0x01 0x00 0x00 gives "00000112". The
// result always has eight digits; a nibble above 9 becomes '0'.
CString CZskDisk::BcdToText(const BYTE in[4]) {
    char text[9];
    for (int i = 0; i < 4; ++i) {
        const int h = in[3 - i] >> 4;
        const int l = in[3 - i] & 0x0F;
        text[2 * i] = static_cast<char>(h > 9 ? '0' : '0' + h);
        text[2 * i + 1] = static_cast<char>(l > 9 ? '0' : '0' + l);
    }
    text[8] = 0;
    return CString(text);
}

std::vector<uint16_t> CZskDisk::FreshBlockTable() {
    std::vector<uint16_t> table(kZskBlocks, 0);
    // The first three words describe the chain built below: 631 blocks, from 9 to 639.
    // ReadDirectory takes words 3 and 4 as the directory's block count and first block. Words 8
    // and 639 stay 0, which ends both chains.
    table[0] = 631;
    table[1] = 9;
    table[2] = 639;
    table[3] = 1;
    table[4] = 8;
    table[5] = 8;
    for (int b = 9; b < 639; ++b) table[static_cast<size_t>(b)] = static_cast<uint16_t>(b + 1);
    return table;
}

BOOL CZskDisk::ReadDirectory() {
    if (!DetectKind() || GetKind() != ExpectedKind()) return FALSE;
    ResetTables();
    BYTE buffer[kFloppySectorBuffer];
    std::vector<BYTE> raw(static_cast<size_t>(kZskTableSectors) * kFloppySectorBytes);
    for (int s = 0; s < kZskTableSectors; ++s) {
        if (ReadLogical(kZskTableFirstSector + s, buffer) != 0) return FALSE;
        std::memcpy(raw.data() + s * kFloppySectorBytes, buffer, kFloppySectorBytes);
    }
    m_table.assign(kZskBlocks, 0);
    for (int w = 0; w < kZskBlocks; ++w) m_table[static_cast<size_t>(w)] = ReadDiskWord(raw.data() + 2 * w);
    // The low words of the table hold counts and block numbers rather than links, so blocks 0 to 7
    // get a chain made up here. From block 8 on the table's links are used, with its end mark 0
    // turned into -1.
    for (int b = 0; b < 7; ++b) m_chain[static_cast<size_t>(b)] = b + 1;
    m_chain[7] = -1;
    for (int b = kZskFirstDirectoryBlock; b < kZskBlocks; ++b) {
        const int next = m_table[static_cast<size_t>(b)];
        m_chain[static_cast<size_t>(b)] = next == 0 ? -1 : next;
    }
    const int directoryBlocks = m_table[3];
    std::vector<BYTE> directory;
    // A block count of 0 or above 640 skips the directory, and the disk then reads as one without
    // files.
    if (directoryBlocks > 0 && directoryBlocks <= kZskBlocks) {
        directory.reserve(static_cast<size_t>(directoryBlocks) * 1024);
        int block = m_table[4];
        for (int i = 0; i < directoryBlocks; ++i) {
            if (block < kZskFirstDirectoryBlock || block >= kZskBlocks) return FALSE;  // the chain ends early
            for (int s = 0; s < 4; ++s) {
                if (ReadLogical(block * 4 + s, buffer) != 0) return FALSE;
                directory.insert(directory.end(), buffer, buffer + kFloppySectorBytes);
            }
            block = m_chain[static_cast<size_t>(block)];
        }
        ParseDirectory(directory);
    }
    m_bDirectoryRead = TRUE;
    return TRUE;
}

BOOL CZskDisk::Open(const char*, int mode, int number) {
    if (mode != 1) return FALSE;
    if (!m_bDirectoryRead && !ReadDirectory()) return FALSE;
    // The name is not used: number is the index of the file in the order ParseDirectory added it.
    return OpenIndex(number);
}

void CZskKsDisk::ParseDirectory(const std::vector<BYTE>& directory) {
    const size_t size = directory.size();
    // Word offsets to the records start at byte 4. The list ends at a zero, which is what an empty
    // disk has there, or at a record that would run past the directory.
    for (size_t at = 4; at + 2 <= size && m_files.size() < static_cast<size_t>(kZskBlocks); at += 2) {
        const size_t offset = ReadDiskWord(directory.data() + at);
        if (offset == 0 || offset + kZskKsRecordBytes > size) break;
        const BYTE* record = directory.data() + offset;
        // The text made by BcdToText lives until the end of this statement, by which time AddFile
        // has copied its eight digits.
        DiskFileEntry& file = m_files[static_cast<size_t>(AddFile(BcdToText(record + 10), 8))];
        file.firstBlock = ReadDiskWord(record + 6);
        file.lastBlock = ReadDiskWord(record + 8);
        // A count the chain cannot hold is cut to the chain: the file is read
        // into a buffer sized by it.
        const int chainBlocks = CountChain(file.firstBlock, nullptr);
        file.blockCount = std::min<int>(ReadDiskWord(record + 4), chainBlocks);
        // The size is known in whole blocks only: three blocks count as 3072 bytes, however many
        // of them the design fills.
        file.size = static_cast<uint32_t>(file.blockCount) * 1024u;
    }
}

void CZskNcDisk::ParseDirectory(const std::vector<BYTE>& directory) {
    const size_t size = directory.size();
    if (size < 4) return;
    // The count on the disk is limited to the records the directory has room for, so the loops
    // below cannot read past its end.
    const size_t count = std::min<size_t>({ReadDiskWord(directory.data() + 2), static_cast<size_t>(kZskBlocks),
                                           (size - 4) / kZskNcRecordBytes});
    std::vector<std::array<BYTE, 6>> headers(count, std::array<BYTE, 6>{});
    BYTE buffer[kFloppySectorBuffer];
    // Each record leads to a first block whose opening six bytes hold the file's length and the
    // start of its data. They are gathered before any file is added; a zero header gives a file of
    // size 0.
    for (size_t i = 0; i < count; ++i) {
        const int block = ReadDiskWord(directory.data() + 4 + i * kZskNcRecordBytes);
        if (block < kZskFirstDirectoryBlock || block >= kZskBlocks) continue;
        if (ReadLogical(block * 4, buffer) != 0) break;  // the files behind it keep a zero header
        std::memcpy(headers[i].data(), buffer, 6);
    }
    for (size_t i = 0; i < count; ++i) {
        const BYTE* record = directory.data() + 4 + i * kZskNcRecordBytes;
        // Bytes 2 to 5 form a 32-bit value, low byte first, with the file number above its lowest
        // five bits: 0x40 0x06 0x00 0x00 is 1600, which gives the name "50".
        const uint32_t number = (static_cast<uint32_t>(record[2]) | (static_cast<uint32_t>(record[3]) << 8) |
                                 (static_cast<uint32_t>(record[4]) << 16) | (static_cast<uint32_t>(record[5]) << 24)) >>
                                5;
        char name[16];
        std::snprintf(name, sizeof name, "%u", number);
        DiskFileEntry& file = m_files[static_cast<size_t>(AddFile(name, std::min<size_t>(std::strlen(name), 8)))];
        const BYTE* header = headers[i].data();
        const int first = ReadDiskWord(header + 4);
        int last = -2;
        file.blockCount = CountChain(first, &last);
        file.firstBlock = file.blockCount > 0 ? first : -2;
        file.lastBlock = last;
        const uint64_t records = static_cast<uint64_t>(header[0]) | (static_cast<uint64_t>(header[1]) << 8) |
                                 (static_cast<uint64_t>(header[2]) << 16) | (static_cast<uint64_t>(header[3]) << 24);
        // No more than the chain holds.
        file.size = static_cast<uint32_t>(std::min<uint64_t>(records * 4, static_cast<uint64_t>(file.blockCount) * 1024));
    }
}

int CZskDisk::WriteEmptyFileSystem(CFloppyDisk& disk, int kind) {
    BYTE buffer[kFloppySectorBuffer] = {};
    // The lambda refers to the shared buffer, so it writes whatever the buffer holds at the time
    // of the call; each sector has to be filled in first.
    const auto write = [&disk, &buffer](int logical) {
        int cylinder = 0, head = 0, sector = 0;
        MapSector(logical, cylinder, head, sector);
        return disk.WriteSector(cylinder, head, sector, buffer);
    };
    std::memcpy(buffer, kind == kDiskKindZskNc ? "ZSK-DISK  NC" : "ZSK-DISK  KS", 12);
    TextToBcd("00000112", buffer + 12);
    PutDiskWord(buffer + 16, 1);
    PutDiskWord(buffer + 18, 1);
    int result = write(kZskLabelSector);
    if (result != 0) return result;
    const std::vector<uint16_t> table = FreshBlockTable();
    for (int s = 0; s < kZskTableSectors; ++s) {
        std::memset(buffer, 0, sizeof buffer);
        // 128 words fill one sector, and five sectors take the 640 words of the table.
        for (int w = 0; w < 128; ++w) PutDiskWord(buffer + 2 * w, table[static_cast<size_t>(s * 128 + w)]);
        result = write(kZskTableFirstSector + s);
        if (result != 0) return result;
    }
    // The first sector of directory block 8: an empty directory.
    if (kind == kDiskKindZskNc) {
        std::memset(buffer, 0, sizeof buffer);
        // The word at byte 2 stays 0, which CZskNcDisk::ParseDirectory reads as no files.
        PutDiskWord(buffer, 0x4001);
    } else {
        std::memset(buffer, 0xE5, sizeof buffer);
        PutDiskWord(buffer, 0x4000);
        PutDiskWord(buffer + 2, 6);
        // A zero as the first offset ends the list at once in CZskKsDisk::ParseDirectory, so the
        // 0xE5 filling behind it is never taken for offsets.
        PutDiskWord(buffer + 4, 0);
    }
    return write(kZskFirstDirectoryBlock * 4);
}

int CZskKsDisk::Format(CProgressCtrl* progress, int mode) {
    const int result = CFloppyDisk::Format(progress, mode, kDiskKindZskKs);
    if (result != 0 || mode == 1) return result;
    // The kind selects the label and the form of the empty directory, so it has to match the one
    // just formatted.
    return WriteEmptyFileSystem(*this, kDiskKindZskKs);
}

int CZskNcDisk::Format(CProgressCtrl* progress, int mode) {
    const int result = CFloppyDisk::Format(progress, mode, kDiskKindZskNc);
    if (result != 0 || mode == 1) return result;
    return WriteEmptyFileSystem(*this, kDiskKindZskNc);
}

int WriteEmptyFileSystem(CFloppyDisk& disk, int kind) {
    switch (kind) {
    case kDiskKindFdr: return CFdrDisk::WriteEmptyFileSystem(disk);
    case kDiskKindFmc: return CFmcDisk::WriteEmptyFileSystem(disk);
    case kDiskKindZskKs:
    case kDiskKindZskNc: return CZskDisk::WriteEmptyFileSystem(disk, kind);
    // For any other kind nothing is written, and the result is still 0.
    default: return 0;
    }
}
