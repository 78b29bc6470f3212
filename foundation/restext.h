// Texts from the string table of the active language, menu-text clean-up, and
// the file-type codes with which the open and save dialogs, the file
// dispatcher and machine output name their formats.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CStringArray;

// File-type codes.
enum FileTypeCode {
    kFileDesign = 0,  // HVD (and the sibling KVD)
    kFileDXF = 202,
    kFileWMF = 203,
    kFileEMF = 204,
    kFilePLT = 206,
    kFileBMP = 1000,
    kFileGIF = 1001,
    kFilePCX = 1002,
    kFileTGA = 1003,
    kFileTIF = 1004,
    kFileJPG = 1005,
    kFileNC = 2000,
    kFileDAT = 2001,
    kFilePEX = 2002,
    kFileZRT = 2003,
    kFilePLD = 2004,
    kFileDST = 2200,
};

// The machine formats written with the extension DAT (the quilting text
// format and the schiffli formats).
constexpr bool IsDatFormatCode(int code) { return code == kFileDAT || code == 2104 || code == 2106 || code == 2111; }

// Machine kinds.
enum MachineKind { kMachineEmbroidery = 0, kMachineSchiffli = 1, kMachineQuilting = 2 };

// When set, the design type's pattern also offers the sibling design files
// ("HVD; *.KVD"). The open command sets it, the save command clears it.
extern int g_bDesignFilterWithSibling;

// The text of id: part 1 before the first "\n", part 2 after it (each the
// whole text when there is no "\n"), any other part the whole text. Empty
// when the id has no text.
CString LoadResString(UINT id, int part);
// Loads id and replaces every "%1" in it by text; false (text unchanged) when
// the id has no text.
bool FormatResString1(CString& text, UINT id);
// Cuts a menu text at its first tab (the shortcut part goes).
void StripAccelerator(CString& text);
// "打开(&O)" -> "打开", "&Open" -> "Open".
void RemoveMnemonic(CString& text);

CString GetFileTypeFilter(int type);
int GetFileTypeFromPath(const char* path);
bool IsIconFileExt(const char* ext);
CString GetFileTypeName(int type);
// "(*.EXT) name" and, unless withoutPattern, "|*.EXT".
CString GetFileTypeFilterEntry(int type, bool withoutPattern);
CString GetFileTypeFilterText(int type);
int FilterEntryToTypeCode(const char* entry);
// "name|pattern" of the index-th entry of a "name|pattern|...||" filter.
CString GetFilterEntry(const char* filter, int index);
CString GetFilterExtension(const char* filter, int index);
void AddMachineFileFilter(int machineKind, CStringArray& filters);
int MachineFilterToTypeCode(const char* text);
// The dispatcher's category of a type (-1 unknown); *outPointer is set to
// null and *machineKind to the machine kind (-1 for none) when given.
int GetFileTypeCategory(int type, void** outPointer = nullptr, int* machineKind = nullptr);
bool IsCodeSupportedByFormat(int format, BYTE code, int flag);
bool IsSelectedOutputFormat(int format);

CString GetMachineKindName(int machineKind);
void GetQuiltMachineTypeNames(CStringArray& names);
CString GetQuiltMachineTypeName(int type);
CString GetPaperSizeName(int paperSize);

// Reads the (GBK) character that starts at index: a single byte, or
// lead × 256 + trail with index moved onto the trail byte. False for an empty
// text, an index outside it, a lead byte at the end or before a non-trail byte.
bool GetMbcsCharAt(const CString& text, int& index, UINT& ch);
