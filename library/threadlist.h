// Thread-list library files (".TLB"): one named thread table per file.
//
//   0 "TALVENMOORE THREAD LIST FILE" (28 ASCII bytes, no terminator)
//   28 int32 version 1   32 int32 count 1..100
//   36 count records of 124 bytes (foundation/threadrecord.h)
//
// The library is the user's folder $XDG_DATA_HOME/Stitchora/ThreadLib; the
// libraries that come with the program are copied into it when it is first
// prepared. The name of a library table is its file title.
#pragma once
#include "foundation/threadrecord.h"
#include "platform/base/collections.h"

constexpr int kMaxThreadListCount = 100;

// Writes list to path (replacing a file only when the whole list was
// written). False, writing nothing, for an empty list or a file that cannot
// be written.
bool WriteThreadListFile(const char* path, const ThreadList& list);
// Reads a thread-list file into list; true when at least one record was
// read. A refused header leaves list as it was; a valid header followed by
// no whole record leaves it empty. A record cut short ends the list.
bool ReadThreadListFile(const char* path, ThreadList& list);

// The user's library folder (no trailing separator).
CString ThreadLibraryFolder();
// Creates the library folder when missing and copies into it the ".TLB"
// files of shipped that it does not hold yet. False when the folder cannot
// be made.
bool PrepareThreadLibraryFolder(const CString& shipped);
// The library file of a table name.
CString ThreadLibraryPath(const CString& title);
// The titles of the library's files that read as thread lists, sorted by
// name; ".TLB" matches in any case, folders are left out.
void EnumerateThreadLibrary(CStringArray& names);
