#include "stitchobjects/run.h"

IMPLEMENT_DYNAMIC(CManual, CStitchRun)
IMPLEMENT_DYNAMIC(CRun, CStitchRun)

void CManual::CopyFrom(const CStitchRun* source) {
    CStitchRun::CopyFrom(source);
    if (const auto* manual = dynamic_cast<const CManual*>(source)) m_manualParams = manual->m_manualParams;
}

void CRun::CopyFrom(const CStitchRun* source) {
    CStitchRun::CopyFrom(source);
    if (const auto* run = dynamic_cast<const CRun*>(source)) {
        m_runParams = run->m_runParams;
        m_nAttr = run->m_nAttr;
    }
}
