/*
 * Stores and loads collections as a count followed by the elements, and deletes the objects of
 * collections that own them. An object just read belongs to the loader until the collection has
 * taken its pointer. Deletion frees the objects first, then empties the collection that pointed to
 * them.
 */
#include "platform/base/collections.h"

#include <unordered_set>

#include "platform/base/archive.h"

IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_DYNAMIC(CStringArray, CObject)

void ThrowNullListPosition() { throw std::out_of_range("CList: null position or empty list"); }

namespace {
// Every tagged object takes at least its 2-byte tag.
constexpr UINT kMinObjectBytes = 2;
// Every stored text takes at least its 1-byte length.
constexpr UINT kMinStringBytes = 1;

// Hands each a deleter to call on its pointers. The set compares addresses alone, so a repeated
// pointer is not followed after its object is gone: A, B, A, null deletes A and B once.
template <class Each>
void DeleteDistinct(INT_PTR count, Each each) {
    std::unordered_set<CObject*> seen;
    each([&](CObject* p) {
        if (p && seen.insert(p).second) delete p;
    });
}
// A read that names no element class would create any registered class.
void RequireElementClass(const CRuntimeClass* pElementClass) {
    if (!pElementClass)
        AfxThrowArchiveException(CArchiveException::badClass, nullptr, "object list read without its element class");
}

// Elements of a typed collection are objects: a null element would reach
// code that never expects one.
CObject* ReadElement(CArchive& ar, const CRuntimeClass* pElementClass) {
    CObject* p = ar.ReadOwnedObject(pElementClass);
    if (!p) AfxThrowArchiveException(CArchiveException::badClass, nullptr, "null element in an object list");
    return p;
}
}  // namespace

void CObList::Serialize(CArchive& ar, const CRuntimeClass* pElementClass) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;) ar.WriteObject(GetNext(pos));
    } else {
        RequireElementClass(pElementClass);
        DWORD n = ar.ReadCount(kMinObjectBytes);
        // Appends behind elements already in the list, which loading does not clear.
        for (DWORD i = 0; i < n; ++i) {
            CObject* p = ReadElement(ar, pElementClass);
            // AddTail may fail to allocate a node; the object is then in no list and would leak.
            try {
                AddTail(p);
            } catch (...) {
                delete p;
                throw;
            }
        }
    }
}

void CObList::RemoveAndDeleteAll() {
    DeleteDistinct(GetCount(), [this](auto del) {
        for (POSITION pos = GetHeadPosition(); pos;) del(GetNext(pos));
    });
    RemoveAll();
}

void CObArray::Serialize(CArchive& ar, const CRuntimeClass* pElementClass) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) ar.WriteObject(GetAt(i));
    } else {
        RequireElementClass(pElementClass);
        DWORD n = ar.ReadCount(kMinObjectBytes);
        // Comes after the class check and the count, so a throw from either leaves the old
        // elements in place. It drops pointers only and deletes no objects.
        RemoveAll();
        for (DWORD i = 0; i < n; ++i) {
            // A null keeps its slot so that indexes survive: A, null, B loads with B still at 2.
            CObject* p = ar.ReadOwnedObject(pElementClass);
            try {
                Add(p);
            } catch (...) {
                delete p;
                throw;
            }
        }
    }
}

void CObArray::RemoveAndDeleteAll() {
    DeleteDistinct(GetSize(), [this](auto del) {
        for (INT_PTR i = 0; i < GetSize(); ++i) del(GetAt(i));
    });
    RemoveAll();
}

void CStringArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
    } else {
        DWORD n = ar.ReadCount(kMinStringBytes);
        RemoveAll();
        // Texts are held by value, so a throw here leaves nothing to delete by hand.
        for (DWORD i = 0; i < n; ++i) Add(ar.ReadString());
    }
}
