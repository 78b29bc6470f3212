// The resource-string table: texts by number, loaded from the built-in table
// (Simplified Chinese) or from a language file chosen at start-up.
#pragma once
#include "platform/base/wintypes.h"

class CString;

namespace stitchora::detail {
struct StringTableEntry {
    unsigned id;
    const char* text;  // UTF-8
};
}  // namespace stitchora::detail

// The text of string id, or nullptr when the table has none.
const char* FindResourceString(UINT id);
// The built-in text of id whatever language file is active, or nullptr.
const char* FindBuiltinResourceString(UINT id);

// Replaces the active table by a language file ("<id>\t<text>" lines, the same
// escapes as the built-in table); ids missing there fall back to the built-in
// text. Returns false (and keeps the active table) when the file is unreadable
// or malformed.
bool LoadLanguageStringTable(const char* path);
// Back to the built-in table.
void ResetLanguageStringTable();

// AfxLoadString: copies the text into buf (at most size-1 bytes, always
// terminated) and returns its length, 0 when the id is unknown.
int AfxLoadString(UINT id, char* buf, UINT size);
