// CManual and CRun: the manual stitch object (type 200) and the running
// stitch object (type 201), each with its parameter record stored behind the
// base as the class version and the record's own form.
#pragma once
#include "foundation/records_stitch.h"
#include "objects/curves/curve.h"
#include "objects/stitchrun.h"

class CMemArena;
struct EnginePoint;

template <class Params, void (*StoreParams)(CArchive&, Params&)>
class CParamStitchRun : public CStitchRun {
public:
    static constexpr int kClassVersion = 0;

    explicit CParamStitchRun(int typeCode) : CStitchRun(typeCode) {}
    // A sibling: a fresh base with the record and link-line block of source.
    CParamStitchRun(int typeCode, const CParamStitchRun& source) : CStitchRun(typeCode) {
        m_params = source.m_params;
        m_link = source.m_link;
    }
    void CopyFrom(const CStitchRun* source) override {
        CStitchRun::CopyFrom(source);
        if (const auto* same = dynamic_cast<const CParamStitchRun*>(source)) m_params = same->m_params;
    }
    // The record and the link-line block of source, nothing else; 1.
    int SetParams(const CParamStitchRun& source, int regenerate) {
        m_params = source.m_params;
        m_link = source.m_link;
        if (regenerate) GenerateStitches();
        return 1;
    }
    void Serialize(CArchive& ar) override {
        CStitchRun::Serialize(ar);
        CCurve::ExchangeVersion(ar, kClassVersion, GetRuntimeClass()->m_lpszClassName);
        StoreParams(ar, m_params);
        ShowObjectStorageProgress(ar);
    }

    Params m_params;
};

class CManual : public CParamStitchRun<ManualParams, SerializeManualParams> {
    DECLARE_SERIAL(CManual)
public:
    static constexpr int kType = kManualType;
    CManual() : CParamStitchRun(kType) {}
    explicit CManual(const CManual& source) : CParamStitchRun(kType, source) {}
    CStitchRun* Clone() const override { return CloneInto(new CManual); }
    // The placed positions of the first guide, too close ones dropped and
    // long steps divided by jumps.
    int GenerateStitches() override;
};

class CRun : public CParamStitchRun<RunParams, SerializeRunParams> {
    DECLARE_SERIAL(CRun)
public:
    static constexpr int kType = kRunType;
    CRun() : CParamStitchRun(kType) {}
    // Generates once, which without guides changes nothing.
    explicit CRun(const CRun& source) : CParamStitchRun(kType, source) { GenerateStitches(); }
    CStitchRun* Clone() const override { return CloneInto(new CRun); }
    void CopyFrom(const CStitchRun* source) override;
    // The run engine along the first guide: the whole path, or run by run
    // with the curve runs simplified when the length is variable.
    int GenerateStitches() override;
    // Along a text guide: one run per visible character, joined by link
    // stitches.
    int GenerateFromTextGuide() override;
    // Merges the fine points of one curve run into stitches within the chord
    // tolerance; a new array (the caller frees it with delete[]) or null.
    // outCount: the points of the block (the last accepted one is left out).
    static EnginePoint* SimplifyCurveRun(const EnginePoint* points, int* count, const RunParams& params,
                                         int* outCount);

    int m_nAttr = 0;  // attribute word of its needle-stitch blocks

private:
    int GenerateWholePath(CMemArena& arena);
    int GenerateRunByRun(CMemArena& arena);
};

// The sequin run: stored and generated as the run, under a name of its own.
class CSequinRunStitch : public CRun {
    DECLARE_SERIAL(CSequinRunStitch)
public:
    CStitchRun* Clone() const override { return CloneInto(new CSequinRunStitch); }
};

// Distance of p from the straight line through a and b (0 when two of the
// three coincide).
long double PointToChordDistance(const POINT& a, const POINT& p, const POINT& b);
