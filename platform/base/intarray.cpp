/*
 * Stores and loads an int array through an archive, and copies one array into another element by
 * element.
 */
#include "platform/base/intarray.h"

#include "platform/base/archive.h"

void CIntArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
        return;
    }
    // Loading replaces the old elements; a count of 0 leaves the array empty.
    RemoveAll();
    const DWORD n = ar.ReadCount(sizeof(int));
    SetSize(static_cast<INT_PTR>(n));
    for (DWORD i = 0; i < n; ++i) ar >> ElementAt(static_cast<INT_PTR>(i));
}

void CIntArray::Copy(const CIntArray& other) {
    SetSize(other.GetSize());
    for (INT_PTR i = 0; i < other.GetSize(); ++i) SetAt(i, other.GetAt(i));
}
