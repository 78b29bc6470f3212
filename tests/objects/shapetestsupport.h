// The record of one shape without its class tag, reading it back, and an
// arena over a small buffer for exchange records.
#pragma once
#include <cstring>
#include <vector>

#include "foundation/hittest.h"
#include "foundation/memarena.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/objects/archivetestsupport.h"

namespace shapetest {

using archivetest::Bytes;

inline Bytes Record(CObject& obj) { return testsupport::Store(obj); }

// Reads a record into obj; false when the archive refuses it.
inline bool ReadRecord(CObject& obj, Bytes bytes) {
    try {
        testsupport::LoadWith(std::move(bytes), [&](CArchive& ar) { obj.Serialize(ar); });
    } catch (const CArchiveException&) {
        return false;
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

// A hit record naming node index of owner.
inline HitTestInfo NodeHit(CObject* owner, int index) {
    HitTestInfo hit;
    hit.Init(owner);
    hit.hitKind = 1;
    hit.nodeIndex = index;
    return hit;
}

inline int IntAt(const Bytes& b, size_t at) {
    unsigned u = 0;
    for (size_t i = 0; i < 4; ++i) u |= static_cast<unsigned>(b[at + i]) << (8 * i);
    return static_cast<int>(u);
}

struct ArenaBuffer {
    std::vector<BYTE> bytes = std::vector<BYTE>(256);
    CMemArena arena;
    ArenaBuffer() { arena.Init(bytes.data(), bytes.size()); }
    std::vector<int> Ints() const {
        const auto* base = bytes.data();
        const auto n = static_cast<size_t>(static_cast<const BYTE*>(arena.GetTop()) - base) / 4;
        std::vector<int> out(n);
        if (n) std::memcpy(out.data(), base, n * 4);
        return out;
    }
};

}  // namespace shapetest
