// WDuplicate: a record that design archives may hold in a layer's object
// list. It carries 168 bytes that the program keeps without interpreting
// them and an owned list of drawing objects. Nothing creates one except
// reading an archive that names the class; it is kept so that such files
// load and are written back unchanged. It is never drawn, picked or counted.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/cobject.h"

class WDuplicate : public CObject {
    DECLARE_SERIAL(WDuplicate)
public:
    static constexpr UINT kDataBytes = 168;

    WDuplicate() = default;
    ~WDuplicate() override;
    WDuplicate(const WDuplicate&) = delete;
    WDuplicate& operator=(const WDuplicate&) = delete;

    // The bytes as they are, then the class-tagged object list. Reading
    // accepts only drawing objects in the list; a short record, a count
    // beyond the data, a null element or another class fails the read.
    void Serialize(CArchive& ar) override;

    BYTE m_data[kDataBytes] = {};
    CObList m_objects;  // owned
};
