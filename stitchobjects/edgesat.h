// CEdgeSat (type 212): a satin followed by an embedded offset curve that
// carries the edge settings (side mode and the two widths).
#pragma once
#include <memory>

#include "objects/edcurve.h"
#include "stitchobjects/fillobjects.h"

class CEdgeSat : public CSatin {
    DECLARE_SERIAL(CEdgeSat)
public:
    static constexpr int kType = 212;
    static constexpr double kEdgeWidth = 30.0;  // 0.3 mm in design units

    CEdgeSat();
    // Default-constructed, then the satin record, link-line block and edge
    // settings of source.
    explicit CEdgeSat(const CEdgeSat& source);
    CStitchRun* Clone() const override { return CloneInto(new CEdgeSat); }
    void CopyFillFrom(const CStitchFill* source) override;
    int SetParams(const CSatinBase& source, int regenerate) override;
    // Satin part, then its own class version and the edge curve.
    void Serialize(CArchive& ar) override;
    // A first role-1 offset-curve guide (without a text guide) takes the edge
    // settings and regenerates.
    void UpdateLinkedEdgeCurve();

    std::unique_ptr<CEdCurve> m_pEdge;
};
