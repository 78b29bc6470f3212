// The page a property sheet reopens on: remembered per sheet under its own
// key of the profile section shared by the sheets.
#pragma once

// The stored page when it lies within 0..pageCount-1, else 0.
int StoredSheetStartPage(const char* key, int pageCount);
void StoreSheetStartPage(const char* key, int page);
