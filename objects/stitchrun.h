// CStitchRun: the common part of the stitch objects: the header, the
// link-line and compensation records, the stitch range, the stitches, the
// guide objects and the object's own history list.
#pragma once
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchcontainer.h"

class CStitchRun : public CObject {
    DECLARE_DYNAMIC(CStitchRun)
public:
    static constexpr int kStitchRunType = 150;
    static constexpr int kManualType = 200;
    static constexpr int kRunType = 201;

    // typeCode: the header's stored type word.
    explicit CStitchRun(int typeCode = kStitchRunType);
    // Deletes its guides, its history and its stitches.
    ~CStitchRun() override;
    CStitchRun(const CStitchRun&) = delete;
    CStitchRun& operator=(const CStitchRun&) = delete;

    // A full copy of the same class (guides included); the history list
    // stays behind.
    virtual CStitchRun* Clone() const;
    // Copies everything but the history list from source.
    virtual void CopyFrom(const CStitchRun* source);
    void SetSelected(int on) { m_bSelected = on ? 1 : 0; }
    void SetEditing(int on) { m_bEditing = on ? 1 : 0; }
    // Nonzero empties the bounds, 0 recomputes them.
    void SetVisibleState(int state);
    int GetGuideCount() const { return static_cast<int>(m_guides.GetCount()); }
    // Bounds and centre from the stitches.
    void RecalcBounds();

    DrawObjectHeader m_header;
    LinkLineParams m_link;
    CompensationParams m_compensation;
    double m_dStitchRange[2] = {0.0, 1.0};  // start and end fraction of the point count
    CStitch m_stitch;
    int m_bSelected = 0;  // the object is selected
    int m_bEditing = 0;   // its nodes are being edited
    CObList m_guides;     // guide objects (owned)
    CObList m_history;    // CUndoRecord steps (owned)

protected:
    // Fills an empty object of the caller's class with a copy of this one.
    CStitchRun* CloneInto(CStitchRun* copy) const;
};
