// Font-library files: one file per face, "<face>.CFL", holding per character
// the stitched strokes of its glyph with the reference size at which it was
// digitised.
//
// File layout (little-endian int32 unless stated):
//   0   14  "CORVANTIS_FONT"
//   14  5   "SATIN"
//   19  25  zero bytes
//   44  ... character records, one after another: code, length (the bytes
//           of the record after this field), 0, box width, box height, box
//           left, -box top, reference width, reference height, spacing (%),
//           stroke count, then the strokes (object records ended by -1).
//
// Libraries live per user in $XDG_DATA_HOME/Stitchora/FontLib/; a shipped,
// read-only library of the same name is read when the user has none, and a
// write into it writes the user's copy. A library name is a bare face name
// (no "/", "\", "..", control characters); any other names no library.
//
// A record whose length is below 36 or runs past the end of the file makes
// the library corrupt: lookups find nothing and writes are refused. A write
// builds the new library beside the old one and renames it over it.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CFile;
class CWord;

constexpr int kFontLibHeaderBytes = 44;
constexpr int kFontLibTagBytes = 14;
constexpr int kFontLibRecordHeaderBytes = 44;
// The smallest record length: the nine header fields after the length.
constexpr int kFontLibMinRecordLength = 36;
// The largest record a write makes (its arena).
constexpr int kFontLibRecordBuffer = 65536;

struct FontLibRecordHeader {
    int code = 0;
    int length = 0;
    int reserved = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int negTop = 0;
    int refWidth = 0;
    int refHeight = 0;
    int spacing = 0;
    int strokeCount = 0;
};

// Reads the 11 header fields; false on a short read.
bool ReadFontLibRecordHeader(CFile& file, FontLibRecordHeader& header);

// One record of a library: where it starts and its header words.
struct FontLibRecordPos {
    long long offset = 0;
    int code = 0;
    int length = 0;
};

// The records of an open library file in order; false when the file is not
// a library or is corrupt (then records is empty).
bool ScanFontLibrary(CFile& file, std::vector<FontLibRecordPos>& records);

// Whether a face name may name a library file.
bool IsBareLibraryName(const CString& face);
// The user's library folder ($XDG_DATA_HOME/Stitchora/FontLib).
CString UserFontLibFolder();
// The folder of the shipped libraries (set by the program or a test; by
// default $STITCHORA_RESOURCES/FontLib or resources/FontLib near the
// program).
CString ShippedFontLibFolder();
void SetShippedFontLibFolder(const CString& folder);
// The user's library path of a face; false (empty) for a name that is not
// bare or a path that leaves the folder.
bool UserFontLibPath(const CString& face, CString& path);
// The library file that is read for a face: the user's, else the shipped
// one; false when neither exists as a regular file.
bool ReadableFontLibPath(const CString& face, CString& path);
// The names of the libraries found (user and shipped, each once, sorted).
std::vector<CString> ListFontLibraries();
// The face that typed lettering takes in place of one that can be neither
// drawn (not installed) nor stitched as satin (no library): the first
// library whose face is installed. Any other face is kept, and so is this
// one when no library names an installed face.
CString SatinLetterFaceFor(const CString& face);

// The values the save dialog (278, "存入挨针字母库") collects: library
// name, letter code, reference point relative to the glyph box's top-left
// corner, reference height and width (mm) and the letter spacing (%).
struct SaveLetterValues {
    CString face;
    int code = 0;
    double refX = 0.0;
    double refY = 0.0;
    double refHeight = 0.0;
    double refWidth = 0.0;
    int spacing = 0;
};

// The dialog is filled in by the windowed part; tests put a stand-in.
class ISaveLetterDialog {
public:
    virtual ~ISaveLetterDialog() = default;
    // Shows the dialog on the cell (values carry the proposals); true when
    // the user confirmed, with the values.
    virtual bool Run(CWord& cell, SaveLetterValues& values) = 0;
};
void SetSaveLetterDialog(ISaveLetterDialog* dialog);
ISaveLetterDialog* GetSaveLetterDialog();

// Rewrites the reference values of every record of a library from the
// installed face of the same name; true when at least one was rewritten.
bool RefreshLibraryRecords(CWord& scratch, const CString& library);
