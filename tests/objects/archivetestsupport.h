// Storing objects into bytes and reading them back, for the storage tests.
#pragma once
#include <cstring>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"

namespace archivetest {

using Bytes = std::vector<BYTE>;

inline Bytes Store(const CObject* obj) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(obj);
        ar.Close();
    }
    const auto n = static_cast<UINT>(file.GetLength());
    Bytes out(n);
    file.SeekToBegin();
    file.Read(out.data(), n);
    return out;
}

inline CObject* Load(Bytes bytes, const CRuntimeClass* cls) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(cls);
}

inline Bytes Int(int v) {
    Bytes b(4);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
    return b;
}

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline Bytes ClassTag(const char* name) {
    Bytes b{0xFF, 0xFF, 0x00, 0x00, static_cast<BYTE>(std::strlen(name)), 0x00};
    b.insert(b.end(), name, name + std::strlen(name));
    return b;
}

}  // namespace archivetest
