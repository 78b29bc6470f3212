// The readers and writers of other file formats that the document opens and
// saves by extension. Each format's module registers its handler under the
// format code; a format without one answers that it is not supported yet.
#pragma once

class CDrawingDoc;
class CDrawingView;
struct TapeReadReport;

// The code under which a reader of designs on machine floppies registers.
constexpr int kDiskDesignCode = -1000;

// Writes the design as the format; 1 on success.
using DesignFileWriter = int (*)(CDrawingDoc& doc, const char* path, int code);
// Reads the file into the view's document; 1 on success.
using DesignFileReader = int (*)(CDrawingView& view, const char* path, int code, int flag);

// A null handler removes the format's handler.
void RegisterDesignFileWriter(int code, DesignFileWriter writer);
void RegisterDesignFileReader(int code, DesignFileReader reader);
// The registered handler, or a message naming the path and the answer 0.
int WriteDesignFileAs(CDrawingDoc& doc, const char* path, int code);
// The writer registered for the format, null when none.
DesignFileWriter FindDesignFileWriter(int code);
// Tells the user that the format cannot be written; 0.
int ReportNoDesignFileWriter(const char* path);
int ReadDesignFileAs(CDrawingView& view, const char* path, int code, int flag);

// Registers the reading of machine files into tapes for every machine format
// a tape takes (done once at start-up; callable again to restore them).
void RegisterMachineFileImport();

// Whether a machine file was read only in part: no end mark, and the data
// cut off or a record not understood. Callers count the stitches read for
// the warning only then: on a large design the count is a pass of its own.
bool IsMachineFileIncomplete(const TapeReadReport& report);
// Warns that a machine file read into tapes ended early (cut off, or bytes
// that are no record) without its end mark; stitches: how many were read.
void WarnIfMachineFileIncomplete(const char* path, const TapeReadReport& report, int stitches);
