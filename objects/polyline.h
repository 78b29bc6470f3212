// CPolyLine: the outline of straight node runs (type 11). Only what the stitch
// containers need to hand their needle points over as an outline is declared
// so far: the node list, the bounds and the role word.
#pragma once
#include "foundation/enginepoint.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CPolyLine : public CObject {
    DECLARE_DYNAMIC(CPolyLine)
public:
    static constexpr int kTypeCode = 11;

    CPolyLine() = default;

    // Every node becomes a line node with cleared flags, node editing ends,
    // and the bounds and the centre are recomputed.
    void ResetNodes();

    int GetNodeCount() const { return static_cast<int>(m_nodes.GetSize()); }

    CArray<CurveNode, const CurveNode&> m_nodes;
    CRect m_rcBounds;
    double m_dCenterX = 0.0;
    double m_dCenterY = 0.0;
    int m_nRole = 0;  // 1: outline or rail
    int m_nRoleFlag = 0;  // the role's second word (entry and exit points: 1 when in use)
    int m_bNodeEditing = 0;
};
