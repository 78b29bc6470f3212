// CRun: the running-stitch object (type 201), as far as the run engine reads
// it along a text guide: its guide list, its run record, and the stitch
// container and link record of every stitch object.
#pragma once
#include "foundation/records_stitch.h"
#include "objects/stitchrun.h"
#include "platform/base/collections.h"

class CRun : public CStitchRun {
public:
    CRun() : CStitchRun(kRunType) {}
    // Deletes its guides.
    ~CRun() override;
    CRun(const CRun&) = delete;
    CRun& operator=(const CRun&) = delete;

    CObList m_guides;  // guide objects (owned)
    RunParams m_runParams;
    int m_nAttr = 0;  // attribute word of its needle-stitch blocks
};
