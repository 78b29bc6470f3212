#include "document/objectposlist.h"

#include "platform/base/archive.h"

IMPLEMENT_DYNAMIC(CObjectPosList, CObject)

namespace {
constexpr UINT kPairBytes = 8;
}

void CObjectPosList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;) {
            const ObjectIndexPair& p = GetNext(pos);
            ar << p.layer << p.object;
        }
        return;
    }
    const DWORD n = ar.ReadCount(kPairBytes);
    for (DWORD i = 0; i < n; ++i) {
        ObjectIndexPair p;
        ar >> p.layer >> p.object;
        AddTail(p);
    }
}
