// CDupFill (type 210): the copy fill, with the frame members its frame
// editing uses; copies never carry the frames over.
#pragma once
#include "stitchobjects/fillobjects.h"

using CDupFillBase = CParamStitchFill<DupFillParams, SerializeDupFillParams>;

class CDupFill : public CDupFillBase {
    DECLARE_SERIAL(CDupFill)
public:
    static constexpr int kType = 210;
    CDupFill() : CDupFillBase(kType) {}
    // A sibling at scale 1 and angle 0, without frames.
    explicit CDupFill(const CDupFill& source);
    ~CDupFill() override;
    CStitchRun* Clone() const override { return CloneInto(new CDupFill); }
    // The fill copy, then the frames are dropped.
    void CopyFillFrom(const CStitchFill* source) override;
    void DeleteFrames();

    int m_bKeepFrames = 0;
    CCurve* m_pFramePreview = nullptr;  // owned
    CCurve* m_pDragPreview = nullptr;   // owned
    CObList* m_pFrameList = nullptr;    // owned, with its objects
};
