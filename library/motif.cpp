#include "library/motif.h"

IMPLEMENT_DYNAMIC(CMotif, CObject)

CMotif* CMotif::Clone() const {
    auto* copy = new CMotif;
    copy->m_nMode = m_nMode;
    return copy;
}
