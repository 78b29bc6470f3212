// CArc3: the three-point arc (type 14), a chain of circular arcs each given
// by start, a point on the arc and end (node kinds 0, 2, 0, 2, 0 ...). It
// keeps an arc mode that shapes the chain once into an S-line, a wave line
// or an arch when RebuildNodes runs, and then returns to plain.
#pragma once
#include "objects/curves/curve.h"

class CGroup;

// Step length (mm), bulge height over step length, and the side of the
// (first) bulge: 1 left of the direction of travel as displayed, 0 right.
struct ArcModeParams {
    double length;
    double heightRatio;
    int forward;
};

struct DesignStatistics;

// The pieces of a split (owned) when they are more than one, the group has
// extent and every piece is at least one unit wide or high; the pieces then
// take the style's colour. Otherwise the group is deleted and null answered.
CGroup* AcceptArcPieces(CGroup* pieces, const ObjectStyle& style);

class CArc3 : public CCurve {
    DECLARE_SERIAL(CArc3)
public:
    static constexpr int kTypeCode = 14;
    static constexpr int kCurrentVersion = 0;
    enum { kModePlain = 0, kModeSLine = 1, kModeWave = 2, kModeArch = 3, kShapedModes = 3 };
    // String ids of the mode list ("普通型", "S型线", "波浪线", "拱型线"); the
    // list position is the mode.
    static constexpr UINT kModeNameIds[kShapedModes + 1] = {2524, 2405, 2428, 2429};

    CArc3();
    // A new arc with the template's style, mode and parameters (no nodes).
    explicit CArc3(const CArc3& templ);
    CArc3& operator=(const CArc3&) = delete;

    void Serialize(CArchive& ar) override;

    // ---- copying and parameters --------------------------------------------------
    using CCurve::CopyFrom;
    void CopyFrom(const CArc3* source);
    CArc3* Clone() const;
    // Counts the object, its class and its nodes into the design statistics.
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;
    // Takes the style, then a different mode with all records, or else the
    // first differing field of the current mode's record; whether anything
    // changed.
    int CopyParamsChanged(const CArc3* source, int flag);
    void ResetArcParams();
    double GetModeParam1() const;
    double GetModeParam2() const;
    int GetModeForward() const;

    // ---- shaping ------------------------------------------------------------------
    // Completes an unfinished last arc, applies the mode once, returns to
    // mode 0 and recomputes the bounds.
    void RebuildNodes();
    // Points about length (mm) apart along the chain, from a run of stitches;
    // false (list empty) when fewer than two come back.
    bool SampleByRunStitch(CCurveNodeList& list, double length) const;
    // The S-line (mode 1) or wave line (mode 2) through the samples; false
    // (nodes unchanged) with fewer than two samples.
    bool RebuildFromSamples(int mode, const CCurveNodeList& samples);

    // ---- input and drawing -------------------------------------------------------
    CurveNode* AppendNode(int x, int y, int kind, int flags) override;
    CurveNode* UpdateLastNode(int x, int y, int kind, int flags) override;
    int IsLastNodeCorner() override;
    int CompleteArcInput(DrawContext* ctx, int side) override;
    int CompleteCurveInput(DrawContext* ctx, int side) override;
    int GetSegmentRange(POSITION node, POSITION* first, POSITION* last) override;
    void DrawRubberBand(DrawContext* ctx, POSITION first, POSITION last) override;
    void SetLastNodeKindRaw(int kind);
    void RemoveLastNode();
    int RedrawLastSegment(DrawContext* ctx, BOOL eraseMark);
    void DrawAll(DrawContext* ctx);
    void DrawRange(DrawContext* ctx, POSITION first, POSITION last);
    using CCurve::DrawRange;

    // ---- splitting -------------------------------------------------------------------
    // 0 < f < 1: cut at that fraction of the length; f >= 2: into int(f)
    // pieces of equal length. A new group of new arcs (owned by the caller)
    // or null; the source is not changed.
    CGroup* SplitAtFraction(double f) const;

    int m_nArcMode = kModePlain;
    ArcModeParams m_params[kShapedModes];

private:
    void ApplyMode();
    CGroup* SplitOnce(double f) const;
};
