// The stitch-fill classes: each pairs the fill base with one parameter
// record of its own, copies it with the object and stores it behind the
// fill as the class version and the record's own form. The generation comes
// with each class's own engine (until then GenerateStitches answers 0).
#pragma once
#include "foundation/records_stitch.h"
#include "objects/curves/curve.h"
#include "objects/stitchfill.h"

class CMemArena;
class CNeedleStitch;
class CStroke;

// A stitch fill with one parameter record.
template <class Params, void (*StoreParams)(CArchive&, Params&)>
class CParamStitchFill : public CStitchFill {
public:
    static constexpr int kClassVersion = 0;
    using ParamsType = Params;

    // The record's initialiser, not just its member defaults: records with a
    // compensation block start from the user's global pull compensation, and
    // older files whose record lacks the block keep it.
    explicit CParamStitchFill(int typeCode) : CStitchFill(typeCode) { Params::Init(m_params); }
    // A sibling: a fresh base that takes only the record and the link-line
    // block of source.
    CParamStitchFill(int typeCode, const CParamStitchFill& source) : CStitchFill(typeCode) {
        m_params = source.m_params;
        m_link = source.m_link;
    }
    void CopyFillFrom(const CStitchFill* source) override {
        CStitchFill::CopyFillFrom(source);
        if (const auto* same = dynamic_cast<const CParamStitchFill*>(source)) m_params = same->m_params;
    }
    // The record and the link-line block of source, nothing else; 1.
    virtual int SetParams(const CParamStitchFill& source, int regenerate) {
        m_params = source.m_params;
        m_link = source.m_link;
        if (regenerate) GenerateStitches();
        return 1;
    }
    // Records that end in a compensation block take the pair; the others
    // keep the base's, which ignores it.
    void SetPullCompensation(int on, double length) override {
        if constexpr (requires(Params p) { p.compensation; }) {
            m_params.compensation.bOn = on;
            m_params.compensation.dLen = length;
        }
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

// One class of the family: its type code, its stored name, its clone and
// any further members.
#define STITCH_FILL_CLASS(Name, Base, Type, ...)                                 \
    class Name : public Base {                                                  \
        DECLARE_SERIAL(Name)                                                    \
    public:                                                                     \
        static constexpr int kType = Type;                                      \
        Name();                                                                 \
        explicit Name(const Name& source) : Base(kType, source) {}              \
        CStitchRun* Clone() const override { return CloneInto(new Name); }      \
        __VA_ARGS__                                                             \
    }

using CSatinBase = CParamStitchFill<SatinParams, SerializeSatinParams>;
using CTASatinBase = CParamStitchFill<SatinParams, SerializeTASatinParams>;
using CStereoBase = CParamStitchFill<StereoParams, SerializeStereoParams>;
using CJumpSatBase = CParamStitchFill<JumpSatinParams, SerializeJumpSatinParams>;
using CEStitchBase = CParamStitchFill<EStitchParams, SerializeEStitchParams>;
using CTurnCeedBase = CParamStitchFill<SatinTatamiParams, SerializeSatinTatamiParams>;
using CCurveCeedBase = CParamStitchFill<CurveTatamiParams, SerializeCurveTatamiParams>;
using CCeedBase = CParamStitchFill<TatamiParams, SerializeTatamiParams>;
using CMotifFillBase = CParamStitchFill<MotifFillParams, SerializeMotifFillParams>;
using CHelicedBase = CParamStitchFill<HelicalParams, SerializeHelicalParams>;

class CSatin : public CSatinBase {
    DECLARE_SERIAL(CSatin)
public:
    static constexpr int kType = 202;
    CSatin() : CSatinBase(kType) {}
    explicit CSatin(const CSatin& source) : CSatinBase(kType, source) {}
    // From the role-1, 15, 13 and 14 objects of a list (clones), with the
    // record and link-line block of the template; generates when asked and
    // the list held something.
    CSatin(const CObList* guides, const CSatin& templ, int generate);
    CStitchRun* Clone() const override { return CloneInto(new CSatin); }
    // Along a text rail the lettering, else one satin column.
    int GenerateStitches() override;
    // One satin block per stroke of every visible character of the text rail.
    int GenerateFromTextGuide() override;
    // A text becoming the rail is laid out for satin; a cross line given
    // while a text is the rail goes to its strokes (null when none took it,
    // the line then deleted).
    POSITION AddGuide(CObject* guide, int role) override;

protected:
    // One stroke of the text rail in a fresh arena over the work buffer;
    // the block appended, or null (nothing stored).
    CNeedleStitch* GenerateStroke(CMemArena& arena, CStroke& stroke, const POINT& start, const POINT& end);
    // The entry and exit guides joined to the first and last blocks.
    void AddEntryAndExit();

    CSatin(int typeCode, const CSatin& source) : CSatinBase(typeCode, source) {}
    explicit CSatin(int typeCode) : CSatinBase(typeCode) {}
};

STITCH_FILL_CLASS(CTASatin, CTASatinBase, 203, int GenerateStitches() override;);
STITCH_FILL_CLASS(CStereo, CStereoBase, 204, int GenerateStitches() override;);
STITCH_FILL_CLASS(CJumpSat, CJumpSatBase, 205, int GenerateStitches() override;);
STITCH_FILL_CLASS(CEChar, CEStitchBase, 206, int GenerateStitches() override;);
STITCH_FILL_CLASS(CTurnCeed, CTurnCeedBase, 207, int GenerateStitches() override;);
STITCH_FILL_CLASS(CCurveCeed, CCurveCeedBase, 208, int GenerateStitches() override;);
STITCH_FILL_CLASS(CMotifFill, CMotifFillBase, 211, int GenerateStitches() override;);

class CCurve;

// A column stitched as a chain of loops, one around every rung.
class CHelicedShape : public CHelicedBase {
    DECLARE_SERIAL(CHelicedShape)
public:
    static constexpr int kType = 221;
    CHelicedShape();
    explicit CHelicedShape(const CHelicedShape& source) : CHelicedBase(kType, source) {}
    CStitchRun* Clone() const override { return CloneInto(new CHelicedShape); }
    // The loops stitched as one running-stitch path.
    int GenerateStitches() override;
    // The loops as a Bezier outline owned by the caller; null without at
    // least three rungs.
    CCurve* BuildHelixCurve() const;
    // The loops from the rung pairs q[0..n) (n even, at least 6), each loop
    // turning the way clockwise asks.
    static CCurve* HelixCurveFromRungs(const POINT* q, int n, int clockwise);
};

class CCeed : public CCeedBase {
    DECLARE_SERIAL(CCeed)
public:
    static constexpr int kType = 209;
    CCeed() : CCeedBase(kType) {}
    // Generates once, which without guides changes nothing.
    explicit CCeed(const CCeed& source) : CCeedBase(kType, source) { GenerateStitches(); }
    CStitchRun* Clone() const override { return CloneInto(new CCeed); }
    // One block of rows over the whole region (a text outline: per
    // character); 1 when a block was stored.
    int GenerateStitches() override;
    // One block per visible character of the text guide, joined by
    // connections; 1 when a character produced stitches.
    int GenerateFromTextGuide() override;
};

