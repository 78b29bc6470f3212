// The file systems of machine floppy disks, one class per machine family,
// over raw floppy access: each reads its directory into the file table,
// opens one file by name (FDR, FMC) or by its number in the table (ZSK),
// reads and seeks in it, and writes its empty file system after a format.
// An object serves one task and closes the floppy driver when it goes.
#pragma once
#include <memory>
#include <vector>

#include "machine/floppydisk.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// One file of a machine-disk directory.
struct DiskFileEntry {
    char name[12] = {};     // 8 name and 3 extension characters (ZSK: the design number)
    int32_t firstBlock = -2;
    int32_t lastBlock = -2;
    int32_t blockCount = 0;
    uint32_t size = 0;      // bytes
};

class CMachineDisk : public CFloppyDisk {
public:
    ~CMachineDisk() override = default;

    virtual BOOL ReadDirectory() { return FALSE; }
    // mode 1 opens for reading: by the 11-character name, or for the
    // numbered families by number (its 0-based place in the file table).
    virtual BOOL Open(const char* name, int mode, int number = -1);
    // The size of the open file, 0 when none.
    virtual long GetOpenFileSize();
    // Origin 1: from the start, 2: from the end, 3: from the read position;
    // clamped to the file. Answers the new position.
    virtual long Seek(long offset, int origin);
    // Bytes read into buffer, reporting progress; fewer at a read error.
    virtual int Read(void* buffer, int count);
    // As Read, without progress reports.
    int ReadRaw(void* buffer, int count);
    virtual void Close();
    // Formats the disk and writes the empty file system (quick mode).
    virtual int Format(CProgressCtrl* progress, int mode) { return CFloppyDisk::Format(progress, mode, kDiskKindUnknown); }

    int GetFileCount() const { return static_cast<int>(m_files.size()); }
    const DiskFileEntry& GetFile(int index) const { return m_files[static_cast<size_t>(index)]; }
    BOOL IsDirectoryRead() const { return m_bDirectoryRead; }
    // Quiet objects show no message (the services for other programs).
    void SetQuiet(bool quiet) { m_bQuiet = quiet; }

protected:
    // The layout of a family: bytes a block, the blocks files may use, and
    // where a logical sector lies.
    struct Layout {
        int blockBytes;
        int firstFileBlock;
        int blockCount;
    };
    virtual Layout GetLayout() const = 0;
    virtual void LogicalToPhysical(int logical, int& cylinder, int& head, int& sector) const = 0;
    int ReadLogical(int logical, BYTE* buffer);
    int WriteLogical(int logical, const BYTE* buffer);

    // Clears the file table, the open file and the chain (every block free).
    void ResetTables();
    // Clears the tables, marks blocks 0 and 1 as the directory's and reads
    // the first logical sectors into the directory; FALSE when one fails.
    BOOL ReadDirectorySectors(std::vector<BYTE>& directory, int sectors);
    // Adds a file whose blocks are listed; returns its index.
    int AddFile(const char* name, size_t nameLength);
    // Appends blocks to a file's chain.
    void AppendBlock(DiskFileEntry& file, int block);
    // Walks the chain from a block: the block steps further on, or -1 when
    // the chain ends first (also on a cycle: never more steps than blocks).
    int WalkChain(int first, int last, int steps) const;
    // Blocks of the chain from first (bounded), with its last block.
    int CountChain(int first, int* last) const;
    BOOL OpenIndex(int index);
    // One byte of the open file at the read position; -1 at its end or at
    // a read error.
    int ReadByte();

    std::vector<DiskFileEntry> m_files;
    std::vector<int> m_chain;  // next block, -1 last, -2 free
    BOOL m_bDirectoryRead = FALSE;
    bool m_bQuiet = false;
    // The open file.
    int m_nOpen = -1;
    long m_nPosition = 0;
    int m_nBufferedSector = -2;
    BOOL m_bBufferValid = FALSE;
    BYTE m_sector[kFloppySectorBuffer] = {};
    // The block of the last located step, so that a sequential read does not
    // walk the chain again for every byte.
    int m_nCachedStep = -1;
    int m_nCachedBlock = -1;
};

class CFdrDisk : public CMachineDisk {
public:
    BOOL ReadDirectory() override;
    BOOL Open(const char* name, int mode, int number = -1) override;
    int Format(CProgressCtrl* progress, int mode) override;
    static int WriteEmptyFileSystem(CFloppyDisk& disk);
    // The physical place of logical sector s (cylinder 40 first, interleave 5).
    static void MapSector(int logical, int& cylinder, int& head, int& sector);

protected:
    Layout GetLayout() const override { return {2048, 2, 320}; }
    void LogicalToPhysical(int logical, int& cylinder, int& head, int& sector) const override {
        MapSector(logical, cylinder, head, sector);
    }
    void ParseDirectory();
    std::vector<BYTE> m_directory;
};

class CFmcDisk : public CMachineDisk {
public:
    BOOL ReadDirectory() override;
    BOOL Open(const char* name, int mode, int number = -1) override;
    int Format(CProgressCtrl* progress, int mode) override;
    static int WriteEmptyFileSystem(CFloppyDisk& disk);
    // The physical place of logical sector s (from cylinder 2, interleave 3).
    static void MapSector(int logical, int& cylinder, int& head, int& sector);

protected:
    Layout GetLayout() const override { return {4096, 2, 160}; }
    void LogicalToPhysical(int logical, int& cylinder, int& head, int& sector) const override {
        MapSector(logical, cylinder, head, sector);
    }
    void ParseDirectory();
    std::vector<BYTE> m_directory;
};

// What the two ZSK families share: the block table and its chain.
class CZskDisk : public CMachineDisk {
public:
    BOOL ReadDirectory() override;
    BOOL Open(const char* name, int mode, int number = -1) override;
    static void MapSector(int logical, int& cylinder, int& head, int& sector);
    // The packed-decimal design numbers: 8 digits, the last pair first.
    static void TextToBcd(const char* text, BYTE out[4]);
    static CString BcdToText(const BYTE in[4]);
    // The block table of a freshly formatted disk (640 words).
    static std::vector<uint16_t> FreshBlockTable();
    static int WriteEmptyFileSystem(CFloppyDisk& disk, int kind);

protected:
    Layout GetLayout() const override { return {1024, 8, 640}; }
    void LogicalToPhysical(int logical, int& cylinder, int& head, int& sector) const override {
        MapSector(logical, cylinder, head, sector);
    }
    virtual int ExpectedKind() const = 0;
    virtual void ParseDirectory(const std::vector<BYTE>& directory) = 0;
    std::vector<uint16_t> m_table;
};

class CZskKsDisk : public CZskDisk {
public:
    int Format(CProgressCtrl* progress, int mode) override;

protected:
    int ExpectedKind() const override { return kDiskKindZskKs; }
    void ParseDirectory(const std::vector<BYTE>& directory) override;
};

class CZskNcDisk : public CZskDisk {
public:
    int Format(CProgressCtrl* progress, int mode) override;

protected:
    int ExpectedKind() const override { return kDiskKindZskNc; }
    void ParseDirectory(const std::vector<BYTE>& directory) override;
};

// A path of a machine floppy, "X:\NAME.EXT", taken apart.
struct DiskFileName {
    int drive = 0;        // 0 for A, 1 for B
    CString name;         // the file's name on the disk
    int number = -1;      // the file number of the families that number files
    CString extension;    // upper case: FDR, FMC, ZSK or ZSS
};

// Takes the path apart; false for anything that is not a drive letter,
// ":\", a name, "." and one of the four extensions, or a path of fewer than
// 10 characters.
bool ParseDiskPath(const char* path, DiskFileName& out);

// The file system of the extension (drive set), or null. Tests replace the
// maker to watch what is opened.
using MachineDiskMaker = std::unique_ptr<CMachineDisk> (*)(const CString& extension);
std::unique_ptr<CMachineDisk> CreateMachineDisk(const DiskFileName& file);
MachineDiskMaker SetMachineDiskMaker(MachineDiskMaker maker);
