/*
 * Finds a file's size by seeking to its end, and the running program's folder from the
 * /proc/self/exe link.
 */
#include "shell/appfiles.h"

#include <cstdio>

long long GetFileLength(const char* path) {
    if (!path || !*path) return -1;
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    long long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::fclose(f);
    return size;
}

#include <unistd.h>

#include <string>

#include "platform/base/cstring.h"

void GetModuleFolder(CString& folder) {
    constexpr size_t kPathMax = 4096;
    std::string exe(kPathMax, '\0');
    // readlink writes no terminator, so its count sets the length; on failure the string becomes
    // empty and the folder "./".
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    exe.resize(n > 0 ? static_cast<size_t>(n) : 0);
    const size_t slash = exe.rfind('/');
    folder = slash == std::string::npos ? CString("./") : CString(exe.substr(0, slash + 1));
}
