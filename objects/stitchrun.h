// CStitchRun: the common part of the stitch objects: the header, the
// link-line and compensation records, the stitch range and the stitches.
#pragma once
#include <vector>

#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchcontainer.h"

// One step of an object's own history list.
struct ObjectHistoryStep {
    int level = 0;
    int commandId = 0;
    CObject* saved = nullptr;
};

class CStitchRun : public CObject {
    DECLARE_DYNAMIC(CStitchRun)
public:
    static constexpr int kManualType = 200;
    static constexpr int kRunType = 201;

    explicit CStitchRun(int typeCode = kRunType);
    ~CStitchRun() override;
    CStitchRun(const CStitchRun&) = delete;
    CStitchRun& operator=(const CStitchRun&) = delete;

    // A full copy; the history list stays behind.
    CStitchRun* Clone() const;
    // Bounds and centre from the stitches.
    void RecalcBounds();
    // Saves a copy of other (or of this) as one history step: steps of the
    // same or a higher level are dropped first. 0 for a negative level.
    int SaveHistoryStep(int level, int commandId, const CStitchRun* other);
    int GetHistoryCount() const { return static_cast<int>(m_history.size()); }
    const ObjectHistoryStep& GetHistoryStep(int i) const { return m_history.at(static_cast<size_t>(i)); }

    DrawObjectHeader m_header;
    LinkLineParams m_link;
    CompensationParams m_compensation;
    double m_dStitchRange[2] = {0.0, 1.0};  // start and end fraction of the point count
    CStitch m_stitch;
    int m_bSelected = 0;  // the object is selected
    int m_bEditing = 0;   // its nodes are being edited

private:
    void ClearHistory(size_t from);
    std::vector<ObjectHistoryStep> m_history;
};
