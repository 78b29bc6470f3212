// CTape: an object that holds needle points themselves, as read from machine
// files or cut out of other stitch objects; it has no generator.
#pragma once
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchcontainer.h"

struct DesignInfo;

class CTape : public CObject {
    DECLARE_DYNAMIC(CTape)
public:
    static constexpr int kTypeCode = 600;

    CTape();
    ~CTape() override;
    CTape(const CTape&) = delete;
    CTape& operator=(const CTape&) = delete;

    // Same header, link-line and compensation records and a copy of the
    // stitches.
    CTape* Clone() const;
    // Everything but the history list from source.
    void CopyFrom(const CTape* source);
    // Bounds from the stitches; setCentre also moves the centre there.
    void UpdateBounds(int setCentre);
    // Counts the tape in its pair (not as a stitch object) and lets the
    // stitches widen the extent; 1.
    int AddToStatistics(DesignInfo& info) const;

    DrawObjectHeader m_header;
    LinkLineParams m_link;
    CompensationParams m_compensation;
    CStitch m_stitch;
    CObList m_recognised;  // objects recognised from the stitches
    int m_bSelected = 0;
    CObList m_history;  // CUndoRecord steps (owned)
};
