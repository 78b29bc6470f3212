// CIntArray: a growable array of ints stored as a count followed by int32
// elements.
#pragma once
#include "platform/base/collections.h"

class CIntArray : public CArray<int, int> {
public:
    // The count in the class library's count encoding, then the elements. A
    // count larger than the bytes left fails before anything is allocated.
    void Serialize(CArchive& ar) override;
    void Copy(const CIntArray& other);
};
