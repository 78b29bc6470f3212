// For the fuzz targets whose reader takes a path: the input written as a
// file of this process's own (its process id in the name) in /tmp, removed
// again when the object goes.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class FuzzTempFile {
public:
    // The file /tmp/stitchora_<name>_<pid><extension>.
    FuzzTempFile(const char* name, const char* extension, const uint8_t* data, size_t size)
        : m_path(std::string("/tmp/stitchora_") + name + "_" + std::to_string(::getpid()) + extension) {
        if (FILE* f = std::fopen(m_path.c_str(), "wb")) {
            if (size) std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    }
    ~FuzzTempFile() { std::remove(m_path.c_str()); }
    FuzzTempFile(const FuzzTempFile&) = delete;
    FuzzTempFile& operator=(const FuzzTempFile&) = delete;
    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
};
