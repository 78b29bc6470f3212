// Helpers for the stitch storage tests: build a point, and write an object
// to bytes or read it back through an archive over memory.
#pragma once
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "tests/support/archivebytes.h"

namespace stitchtest {

inline NeedlePoint Pt(int kind, int code, int x, int y, BYTE flags = 0) {
    NeedlePoint p(kind, code);
    p.x = x;
    p.y = y;
    p.flags = flags;
    return p;
}

using testsupport::Store;

inline void Load(CObject& ob, std::vector<BYTE> bytes) {
    CMemFile f(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&f, CArchive::load);
    ob.Serialize(ar);
}

}  // namespace stitchtest
