// The file systems of machine floppy disks, one class per machine family:
// each opens a named file (with a file number where the family numbers
// its files) on drive A (0) or B (1) and reads it. Until a block device or
// a disk image is attached, opening answers that nothing can be read.
#pragma once
#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CMachineDisk {
public:
    virtual ~CMachineDisk() = default;
    void SetDrive(int drive) { m_nDrive = drive; }
    int GetDrive() const { return m_nDrive; }
    // mode 1 reads; number -1 for families without file numbers.
    virtual BOOL Open(const char* name, int mode, int number = -1);
    virtual long GetOpenFileSize();
    // Moves the read position by count bytes (from 1: the current place).
    virtual long Seek(long count, int from);
    // Bytes read into buffer.
    virtual int Read(void* buffer, int count);
    virtual void Close();

protected:
    int m_nDrive = 0;
};

class CFdrDisk : public CMachineDisk {};
class CFmcDisk : public CMachineDisk {};
class CZskKsDisk : public CMachineDisk {};
class CZskNcDisk : public CMachineDisk {};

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
