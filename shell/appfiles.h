// File questions of the application shell.
#pragma once

// The file's size in bytes, or -1 when it cannot be opened.
long long GetFileLength(const char* path);

class CString;
// The folder of the running program, ending in '/'; read-only to the program.
void GetModuleFolder(CString& folder);
// The path of a sibling program of this kind (3: the CAD program beside
// this one); empty for kinds without one.
CString GetSiblingProgramPath(int kind);
