// CManual and CRun: the manual stitch object (type 200) and the running
// stitch object (type 201), as far as they are read so far: the run's
// parameter record and the attribute word of its needle-stitch blocks.
#pragma once
#include "foundation/records_stitch.h"
#include "objects/stitchrun.h"

class CManual : public CStitchRun {
    DECLARE_DYNAMIC(CManual)
public:
    CManual() : CStitchRun(kManualType) {}
    CStitchRun* Clone() const override { return CloneInto(new CManual); }
    void CopyFrom(const CStitchRun* source) override;

    ManualParams m_manualParams;
};

class CRun : public CStitchRun {
    DECLARE_DYNAMIC(CRun)
public:
    CRun() : CStitchRun(kRunType) {}
    CStitchRun* Clone() const override { return CloneInto(new CRun); }
    void CopyFrom(const CStitchRun* source) override;

    RunParams m_runParams;
    int m_nAttr = 0;  // attribute word of its needle-stitch blocks
};
