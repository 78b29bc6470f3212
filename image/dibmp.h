// CDibmp: a device-independent bitmap kept as its packed bytes (info header,
// colour table, pixels), as the design file's preview pictures hold it.
#pragma once
#include <vector>

#include "platform/base/wintypes.h"

class CDibmp {
public:
    bool IsEmpty() const { return m_bytes.empty(); }
    void Empty() { m_bytes.clear(); }
    std::vector<BYTE> m_bytes;
};
