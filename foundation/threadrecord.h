// One thread of a thread table: number, code, brand, description, colour and
// density. In memory the texts are UTF-8; the stored form is one 124-byte
// record whose texts are GBK, NUL-terminated inside their fields (a text
// that fills its field exactly has no terminator and is kept whole):
//
//   0 int32 number   4 code[16]   20 brand[32]   52 description[64]
//   116 COLORREF colour   120 int32 density class 0..3
//
// The same record is the unit of the design file's thread table and of the
// thread-list library files.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

struct ThreadRecord {
    int number = 0;
    CString code;
    CString brand;
    CString explain;
    COLORREF color = 0;
    int density = 0;

    // Stored field widths, terminator included.
    static constexpr int kCodeBytes = 16;
    static constexpr int kBrandBytes = 32;
    static constexpr int kExplainBytes = 64;
    static constexpr int kBytes = 124;

    bool operator==(const ThreadRecord&) const = default;
};

// An ordered list of thread records, as a table or a library file holds it.
using ThreadList = std::vector<ThreadRecord>;

// The longest beginning of a UTF-8 text whose GBK form fits into a field of
// fieldBytes bytes with its terminator; the cut falls between characters.
// Characters GBK cannot hold end the text there.
CString FitThreadText(const CString& text, int fieldBytes);
// Cuts code, brand and description to their fields.
void FitThreadTexts(ThreadRecord& record);

// The stored form of a record (out: kBytes bytes).
void EncodeThreadRecord(const ThreadRecord& record, BYTE* out);
// A record from its stored form (in: kBytes bytes). A text field that is not
// valid GBK reads as empty text.
void DecodeThreadRecord(const BYTE* in, ThreadRecord& record);

// "A" to "D" for density classes 0 to 3, "A" for any other value.
CString DensityLetter(int density);
