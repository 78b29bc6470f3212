// The stitch-fill classes of the satin and tatami families as far as they
// are built so far: each holds its parameter record; the generation comes
// with each class's own engine (until then GenerateStitches answers 0).
#pragma once
#include "foundation/records_stitch.h"
#include "objects/stitchfill.h"

// A stitch fill with one parameter record, copied with the object.
template <class Params>
class CParamStitchFill : public CStitchFill {
public:
    explicit CParamStitchFill(int typeCode) : CStitchFill(typeCode) {}
    void CopyFillFrom(const CStitchFill* source) override {
        CStitchFill::CopyFillFrom(source);
        if (const auto* same = dynamic_cast<const CParamStitchFill*>(source)) m_params = same->m_params;
    }

    Params m_params;
};

class CSatin : public CParamStitchFill<SatinParams> {
    DECLARE_DYNAMIC(CSatin)
public:
    static constexpr int kType = 202;
    CSatin() : CParamStitchFill(kType) {}
    CStitchRun* Clone() const override { return CloneInto(new CSatin); }
};

class CTASatin : public CParamStitchFill<SatinParams> {
    DECLARE_DYNAMIC(CTASatin)
public:
    static constexpr int kType = 203;
    CTASatin() : CParamStitchFill(kType) { SatinParams::InitTA(m_params); }
    CStitchRun* Clone() const override { return CloneInto(new CTASatin); }
};

class CEChar : public CParamStitchFill<EStitchParams> {
    DECLARE_DYNAMIC(CEChar)
public:
    static constexpr int kType = 206;
    CEChar() : CParamStitchFill(kType) {}
    CStitchRun* Clone() const override { return CloneInto(new CEChar); }
};

class CCeed : public CParamStitchFill<TatamiParams> {
    DECLARE_DYNAMIC(CCeed)
public:
    static constexpr int kType = 209;
    CCeed() : CParamStitchFill(kType) {}
    CStitchRun* Clone() const override { return CloneInto(new CCeed); }
};
