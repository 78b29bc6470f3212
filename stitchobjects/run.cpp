#include "stitchobjects/run.h"

IMPLEMENT_DYNAMIC(CManual, CStitchRun)
IMPLEMENT_DYNAMIC(CRun, CStitchRun)

void CRun::CopyFrom(const CStitchRun* source) {
    CStitchRun::CopyFrom(source);
    if (const auto* run = dynamic_cast<const CRun*>(source)) {
        m_runParams = run->m_runParams;
        m_nAttr = run->m_nAttr;
    }
}
