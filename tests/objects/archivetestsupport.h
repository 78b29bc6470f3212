// Storing objects into bytes and reading them back, for the storage tests.
#pragma once
#include <cstring>
#include <vector>

#include "platform/base/archive.h"
#include "tests/support/archivebytes.h"

namespace archivetest {

using testsupport::Bytes;

inline Bytes Store(const CObject* obj) {
    return testsupport::StoreWith([&](CArchive& ar) { ar.WriteObject(obj); });
}

inline CObject* Load(Bytes bytes, const CRuntimeClass* cls) {
    CObject* obj = nullptr;
    testsupport::LoadWith(std::move(bytes), [&](CArchive& ar) { obj = ar.ReadObject(cls); });
    return obj;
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
