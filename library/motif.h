// CMotif: a motif of the motif library, as far as stitch fills hold one in
// their pattern lists: its mode word (1 in a copy fill, 0 in a motif fill).
#pragma once
#include "platform/base/cobject.h"

class CMotif : public CObject {
    DECLARE_DYNAMIC(CMotif)
public:
    CMotif* Clone() const;

    int m_nMode = 0;
};
