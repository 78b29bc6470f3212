// The stitch-fill classes of the satin and tatami families as far as they
// are built so far: each holds and stores its parameter record; the
// generation comes with each class's own engine (until then
// GenerateStitches answers 0).
#pragma once
#include "foundation/records_stitch.h"
#include "objects/curve.h"
#include "objects/stitchfill.h"

// A stitch fill with one parameter record, copied with the object and
// stored behind the fill as the class version and the record's own form.
template <class Params, void (*StoreParams)(CArchive&, Params&)>
class CParamStitchFill : public CStitchFill {
public:
    static constexpr int kClassVersion = 0;

    explicit CParamStitchFill(int typeCode) : CStitchFill(typeCode) {}
    void CopyFillFrom(const CStitchFill* source) override {
        CStitchFill::CopyFillFrom(source);
        if (const auto* same = dynamic_cast<const CParamStitchFill*>(source)) m_params = same->m_params;
    }
    void Serialize(CArchive& ar) override {
        CStitchFill::Serialize(ar);
        // Any class version but 0 fails the load: the record would be read
        // out of step.
        CCurve::ExchangeVersion(ar, kClassVersion, GetRuntimeClass()->m_lpszClassName);
        StoreParams(ar, m_params);
        ShowObjectStorageProgress(ar);
    }

    Params m_params;
};

class CSatin : public CParamStitchFill<SatinParams, SerializeSatinParams> {
    DECLARE_SERIAL(CSatin)
public:
    static constexpr int kType = 202;
    CSatin() : CParamStitchFill(kType) {}
    CStitchRun* Clone() const override { return CloneInto(new CSatin); }
};

class CTASatin : public CParamStitchFill<SatinParams, SerializeTASatinParams> {
    DECLARE_SERIAL(CTASatin)
public:
    static constexpr int kType = 203;
    CTASatin() : CParamStitchFill(kType) { SatinParams::InitTA(m_params); }
    CStitchRun* Clone() const override { return CloneInto(new CTASatin); }
};

class CEChar : public CParamStitchFill<EStitchParams, SerializeEStitchParams> {
    DECLARE_SERIAL(CEChar)
public:
    static constexpr int kType = 206;
    CEChar() : CParamStitchFill(kType) {}
    CStitchRun* Clone() const override { return CloneInto(new CEChar); }
};

class CCeed : public CParamStitchFill<TatamiParams, SerializeTatamiParams> {
    DECLARE_SERIAL(CCeed)
public:
    static constexpr int kType = 209;
    CCeed() : CParamStitchFill(kType) {}
    CStitchRun* Clone() const override { return CloneInto(new CCeed); }
};
