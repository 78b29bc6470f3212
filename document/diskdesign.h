// Designs on machine floppy disks read into a tape: the one road from a disk
// path ("A:\" or "B:\", the disk file's name, "." and FDR, FMC, ZSK or ZSS)
// to stitches, shared by the view's placement and the document's import.
#pragma once
#include <memory>

#include "platform/base/cstring.h"

class CTape;
struct OutputParams;

struct DiskDesign {
    std::unique_ptr<CTape> tape;
    int machineType = -1;  // the machine kind the disk's family writes for
    int format = -1;       // the data-format code the document takes
};

// The disk path named by a path of the disk browser: its folder part ends in
// "@ A:\\" or "@ B:\\" (after a '/' or at the start), the name with its
// extension follows; "A:\\" or "B:\\" and the name. False for any other path.
bool DiskPathFromBrowserPath(const char* path, CString& diskPath);

// Opens the disk file, reads it (the FDR, FMC and ZSK files into the main
// frame's work buffer behind 512 zero bytes, the ZSS file through its record
// reader) and makes the tape, showing "装载: %1" and "解释: %1" in the status
// bar while it works. readerSettings (may be null) receives the ZSS reader's
// settings. False on any failure, with no tape; quiet keeps back even the
// disk's own warnings about a damaged directory.
bool ReadDiskDesign(const char* diskPath, DiskDesign& out, OutputParams* readerSettings, bool quiet);
