// File questions of the application shell.
#pragma once

// The file's size in bytes, or -1 when it cannot be opened.
long long GetFileLength(const char* path);
