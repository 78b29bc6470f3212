#include "objects/wduplicate.h"

#include <algorithm>

#include "foundation/objectlist.h"
#include "platform/base/archive.h"
#include "platform/base/exceptions.h"

IMPLEMENT_SERIAL(WDuplicate, CObject, 1)

WDuplicate::~WDuplicate() { DeleteAllObjects(m_objects); }

void WDuplicate::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.Write(m_data, kDataBytes);
        m_objects.Serialize(ar, nullptr);
        return;
    }
    BYTE data[kDataBytes];
    if (ar.Read(data, kDataBytes) != kDataBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, "WDuplicate");
    CObList objects;
    try {
        ReadDrawingObjectList(ar, objects);
    } catch (...) {
        DeleteAllObjects(objects);
        throw;
    }
    DeleteAllObjects(m_objects);
    std::copy(data, data + kDataBytes, m_data);
    while (!objects.IsEmpty()) m_objects.AddTail(objects.RemoveHead());
}
