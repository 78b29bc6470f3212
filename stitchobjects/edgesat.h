// CEdgeSat (type 212): a satin followed by an embedded offset curve that
// carries the edge settings (side mode and the two widths).
#pragma once
#include <memory>

#include "objects/curves/edcurve.h"
#include "stitchobjects/fillobjects.h"

class CCurve;
class CText;

class CEdgeSat : public CSatin {
    DECLARE_SERIAL(CEdgeSat)
public:
    static constexpr int kType = 212;
    static constexpr double kEdgeWidth = 30.0;  // 0.3 mm in design units

    CEdgeSat();
    // Default-constructed, then the satin record, link-line block and edge
    // settings of source.
    explicit CEdgeSat(const CEdgeSat& source);
    // Conversions (templ gives the satin record, links and edge settings):
    // an offset curve over the curve becomes the rail; the guides of a font
    // stroke (its offset-curve rails, ends and cross lines) are copied; a
    // text becomes the rail. Entry and exit points at the rail ends when the
    // option asks for them.
    CEdgeSat(const CCurve& source, const CEdgeSat& templ, BOOL generate);
    CEdgeSat(const CObList* strokeGuides, const CEdgeSat& templ, BOOL generate);
    CEdgeSat(CText* text, const CEdgeSat& templ, BOOL generate);
    CStitchRun* Clone() const override { return CloneInto(new CEdgeSat); }
    void CopyFillFrom(const CStitchFill* source) override;
    int SetParams(const CSatinBase& source, int regenerate) override;
    // Satin part, then its own class version and the edge curve.
    void Serialize(CArchive& ar) override;
    // A first role-1 offset-curve guide (without a text guide) takes the edge
    // settings and regenerates.
    void UpdateLinkedEdgeCurve();
    // A rail outline becomes an offset curve with the edge settings; a text
    // rail takes them for its strokes.
    POSITION AddGuide(CObject* guide, int role) override;
    // The edge settings of source; apply: the rail (or the text's strokes)
    // takes them at once.
    void SetEdgeParams(const CEdCurve& source, BOOL apply, BOOL regenerate);
    // The offset-curve rail, null with a text rail or another rail.
    CEdCurve* GetEdgeCurveGuide() const;

    std::unique_ptr<CEdCurve> m_pEdge;

private:
    // The settings of templ, as every conversion starts.
    void TakeTemplate(const CEdgeSat& templ);
};
