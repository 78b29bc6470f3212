// Writing to and reading from an archive over memory, for the storage tests
// of every suite.
#pragma once
#include <utility>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"

namespace testsupport {

using Bytes = std::vector<BYTE>;

// The bytes that write(archive) stores.
template <class Write>
Bytes StoreWith(Write&& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const BYTE* data = file.GetData();
    return Bytes(data, data + file.GetLength());
}

inline Bytes Store(CObject& ob) {
    return StoreWith([&](CArchive& ar) { ob.Serialize(ar); });
}

// A record through its serialiser.
template <class R>
Bytes Store(void (*serialize)(CArchive&, R&), R& r) {
    return StoreWith([&](CArchive& ar) { serialize(ar, r); });
}

// Runs read(archive) over the bytes; returns the bytes left unread.
template <class Read>
UINT LoadWith(Bytes bytes, Read&& read) {
    if (bytes.empty()) bytes.reserve(1);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
    return static_cast<UINT>(ar.GetBytesLeft());
}

}  // namespace testsupport
