// Byte helpers of the stitch-object storage tests.
#pragma once
#include <cstring>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/support/archivebytes.h"
#include "stitch/stitchrecord.h"

namespace stitchtest {

using testsupport::Bytes;

// What obj.Serialize writes, without a class tag.
template <class T>
Bytes StoreBody(T& obj) {
    return testsupport::Store(obj);
}

// Reads obj back from bytes written by StoreBody.
template <class T>
void LoadBody(T& obj, Bytes bytes) {
    testsupport::LoadWith(std::move(bytes), [&](CArchive& ar) { obj.Serialize(ar); });
}

inline Bytes Sub(const Bytes& b, size_t from, size_t n) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

inline StitchRecord Rec(int kind, int code, int value, int x, int y) {
    StitchRecord r;
    StitchRecord::Init(r, kind, code, value);
    r.x = x;
    r.y = y;
    return r;
}

}  // namespace stitchtest
