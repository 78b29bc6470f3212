#pragma once
// SANE's test backend can lose its reader's 64 KB buffer when a scan is
// closed just as its reader thread ends (a race inside the backend, seen
// under load). The leak checker exempts that library (leakcheck.cpp), but
// it can name the library only while it is loaded, and SANE's exit unloads
// its backends: the tests that scan through it keep it loaded for the
// process's life.
#include <dlfcn.h>

namespace testsupport {

inline void KeepSaneTestBackendLoaded() {
    static void* const handle = [] {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1",
                                 "/usr/lib/aarch64-linux-gnu/sane/libsane-test.so.1", "/usr/lib/sane/libsane-test.so.1",
                                 "/usr/lib64/sane/libsane-test.so.1"})
            if (void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL)) return h;
        return static_cast<void*>(nullptr);
    }();
    (void)handle;
}

}  // namespace testsupport
