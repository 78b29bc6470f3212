/*
 * Gives the stitch parameter records their starting values, scales densities and defines the
 * stored forms. A Serialize function hands SerializeRecord the record, a name and a form, and the
 * forms of the sub-records are shared, so a change to DensityForm or InsertForm alters every kind
 * that embeds it. The same form runs for reading and writing, which makes the order of the io
 * calls the file layout. Where a form asks for a version, the result decides which fields are
 * present. The Init functions of kinds with compensation copy it from the global settings, so
 * those must be set up first.
 */
#include "foundation/records_stitch.h"

#include <cmath>

#include "foundation/records_bounds.h"
#include "foundation/recordio.h"
#include "foundation/settings.h"

double RecordPi() { return 2.0 * std::asin(1.0); }

// The local static is worked out on the first call, so the factor is ready even when a static
// initialiser elsewhere asks for it early.
double RecordRadiansPerDegree() {
    static const double factor = RecordPi() * (1.0 / 180.0);
    return factor;
}

// Only the state differs from a plain SatinInsertParams. The tatami records use this as a member
// initialiser, so a default-constructed fill already starts at state 0 without a call to
// SatinInsertParams::Init.
SatinInsertParams TatamiInsertDefaults() {
    SatinInsertParams p;
    p.state = 0;
    return p;
}

// Mode stays 0, the mode that uses this single spacing; the row table and the gradient pair keep
// the DensityParams defaults.
DensityParams HelicalDensityDefaults() {
    DensityParams d;
    d.spacing = 2.0;
    return d;
}

namespace {

// The stitch records start from the pull compensation the user set globally.
CompensationParams GlobalCompensation() { return g_embroiderySysParams.compensation; }

// Forces a spacing into 0.05 to 12.7: 0.005 comes back as 0.05 and 15 as 12.7. The first test is
// negated on purpose, because v < 0.05 is false for NaN, which would then pass both tests and be
// returned.
double ClampSpacing(double v) {
    if (!(v >= 0.05)) return 0.05;  // NaN too
    return v > 12.7 ? 12.7 : v;
}

// A count of 0 is valid and means an empty table.
bool RowCountValid(int n) { return n >= 0 && n <= DensityParams::kMaxRows; }

}  // namespace

// ---- initialisers ----

void DensityParams::Init(DensityParams& p) { p = DensityParams(); }
void SatinSplitParams::Init(SatinSplitParams& p) { p = SatinSplitParams(); }
// Any non-zero tatami value gives state 0. The reset has to come first, since it puts the state
// back to 1.
void SatinInsertParams::Init(SatinInsertParams& p, int tatami) {
    p = SatinInsertParams();
    p.state = tatami ? 0 : 1;
}
void UnderlayParams::Init(UnderlayParams& p) { p = UnderlayParams(); }
void ManualParams::Init(ManualParams& p) { p = ManualParams(); }
void RunParams::Init(RunParams& p) { p = RunParams(); }

// The whole-record assignment overwrites the compensation too, so the global value goes in after
// it. A record that is only default-constructed does not have the user's compensation; the same
// holds for the other kinds that call GlobalCompensation.
void SatinParams::Init(SatinParams& p) {
    p = SatinParams();
    p.compensation = GlobalCompensation();
}

// Init resets every field, so word B is saved around the call. A record that comes in with word B
// at 7 leaves with 7 and starting values everywhere else.
void SatinParams::InitTA(SatinParams& p) {
    const int wordB = p.wordB;
    Init(p);
    p.wordB = wordB;
}

void JumpSatinParams::Init(JumpSatinParams& p) {
    p = JumpSatinParams();
    p.compensation = GlobalCompensation();
}

void SatinTatamiParams::Init(SatinTatamiParams& p) {
    p = SatinTatamiParams();
    p.compensation = GlobalCompensation();
}

void StereoParams::Init(StereoParams& p) {
    p = StereoParams();
    p.compensation = GlobalCompensation();
}

void EStitchParams::Init(EStitchParams& p) {
    p = EStitchParams();
    p.compensation = GlobalCompensation();
}

void CurveTatamiParams::Init(CurveTatamiParams& p) {
    p = CurveTatamiParams();
    p.compensation = GlobalCompensation();
}

void TatamiParams::Init(TatamiParams& p) {
    p = TatamiParams();
    p.compensation = GlobalCompensation();
}

void DupFillParams::Init(DupFillParams& p) { p = DupFillParams(); }
void MotifFillParams::Init(MotifFillParams& p) { p = MotifFillParams(); }
// The density comes from HelicalDensityDefaults with spacing 2.0. Calling DensityParams::Init on
// it afterwards would bring the spacing down to 0.5.
void HelicalParams::Init(HelicalParams& p) { p = HelicalParams(); }
void MaltShapeParams::Init(MaltShapeParams& p) { p = MaltShapeParams(); }
void WaveShapeParams::Init(WaveShapeParams& p) { p = WaveShapeParams(); }
void BirdShapeParams::Init(BirdShapeParams& p) { p = BirdShapeParams(); }
void SpecialShapeParams::Init(SpecialShapeParams& p) { p = SpecialShapeParams(); }
void LinksShapeParams::Init(LinksShapeParams& p) { p = LinksShapeParams(); }
void AstroidShapeParams::Init(AstroidShapeParams& p) { p = AstroidShapeParams(); }
void CrossShapeParams::Init(CrossShapeParams& p) { p = CrossShapeParams(); }
void SlantTextureParams::Init(SlantTextureParams& p) { p = SlantTextureParams(); }

// Changes only the spacings of the current mode; those of the other modes stay unscaled and show
// up so if the mode is switched later. Clamping makes the operation irreversible: 0.33 scaled by
// 0.1 becomes 0.05, and scaling that by 10 gives 0.5.
void DensityParams::Scale(DensityParams& p, double factor) {
    switch (p.mode) {
        case 0:
            p.spacing = ClampSpacing(p.spacing * factor);
            break;
        case 1: {
            // An unusable count falls back to all 12 rows, which keeps the loop inside the array.
            // The stored count itself is not corrected here.
            const int n = RowCountValid(p.rowCount) ? p.rowCount : kMaxRows;
            // The row widths are the lookup side of the table and stay as they are: with factor 2
            // the first row goes from 0.54 to 1.08 at width 0.1.
            for (int i = 0; i < n; ++i) p.rows[i].spacing = ClampSpacing(p.rows[i].spacing * factor);
            break;
        }
        case 2:
            p.gradientSpacing1 = ClampSpacing(p.gradientSpacing1 * factor);
            p.gradientSpacing2 = ClampSpacing(p.gradientSpacing2 * factor);
            break;
        // An unknown mode leaves the record unchanged.
        default:
            break;
    }
}

// ---- forms of the sub-records, shared by the kind records ----

namespace {

// The single spacing, the table and the gradient pair are all stored whatever the mode. Only
// rowCount rows are in the file, so the length varies: with a count of 3, word D follows directly
// after the third pair, and the remaining rows are not touched by this form.
void DensityForm(RecordIO& io, DensityParams& d) {
    io.Version0();
    io.Int(d.mode);
    io.Int(d.measure);
    io.Int(d.fineTune);
    io.Double(d.fineTuneFactor);
    io.Double(d.spacing);
    // Out-of-range counts become 12 before they size the table, in both directions.
    if (!RowCountValid(d.rowCount)) d.rowCount = DensityParams::kMaxRows;
    io.Int(d.rowCount);
    // The check before the call covers a count about to be written, this one a count just read.
    // Without it a stored 50 would run the loop past the 12 rows of the array.
    if (!RowCountValid(d.rowCount)) d.rowCount = DensityParams::kMaxRows;
    for (int i = 0; i < d.rowCount; ++i) {
        io.Double(d.rows[i].width);
        io.Double(d.rows[i].spacing);
    }
    io.Int(d.wordD);
    io.Double(d.gradientSpacing1);
    io.Double(d.gradientSpacing2);
}

void SplitForm(RecordIO& io, SatinSplitParams& s) {
    // Version 0 ends after the second copy of the lengths, version 1 adds staggered, and version 2
    // adds staggering behind it. This form assigns nothing to a field that an older version lacks.
    const int v = io.Version(2, {0, 1, 2});
    io.Int(s.type);
    io.Int(s.count);
    // The five ratios fill bytes 0 to 19. The first length starts at 24, a multiple of 8, so bytes
    // 20 to 23 belong to no field, and two doubles complete the 40 bytes.
    io.Raw(40, [&](RecordBlock& b) {
        for (int i = 0; i < 5; ++i) b.Int(4 * i, s.ratios[i]);
        b.Double(24, s.fixedLength1);
        b.Double(32, s.fixedLength2);
    });
    // The lengths follow once more; reading keeps this second copy.
    io.Double(s.fixedLength1);
    io.Double(s.fixedLength2);
    if (v >= 1) io.Int(s.staggered);
    if (v >= 2) io.Int(s.staggering);
}

// Makes no version call of its own, so its layout is tied to the version InsertForm asks for. All
// ten ratios are stored, whatever the count says.
void EdgeInsertForm(RecordIO& io, EdgeInsertParams& e) {
    io.Int(e.type);
    io.Int(e.count);
    io.Raw(80, [&](RecordBlock& b) {
        for (int i = 0; i < 10; ++i) b.Double(8 * i, e.ratios[i]);
    });
}

// Both edge records are stored for every state, including 0, so the form has a fixed sequence.
void InsertForm(RecordIO& io, SatinInsertParams& p) {
    io.Version0();
    io.Int(p.state);
    io.Int(p.method);
    io.Double(p.threshold);
    io.Double(p.valueB);
    EdgeInsertForm(io, p.edge1);
    EdgeInsertForm(io, p.edge2);
}

// The type takes the first four bytes and the doubles start at 8, leaving bytes 4 to 7 without a
// field; three doubles then reach 32.
void UnderlayForm(RecordIO& io, UnderlayParams& u) {
    io.Block(32, [&](RecordBlock& b) {
        b.Int(0, u.type);
        b.Double(8, u.inset);
        b.Double(16, u.step);
        b.Double(24, u.density);
    });
}

void AuxAForm(RecordIO& io, SatinAuxParamsA& a) {
    io.Block(16, [&](RecordBlock& b) {
        b.Int(0, a.word);
        b.Double(8, a.value);
    });
}

// The ints at 24 and 40 each have four bytes behind them that no field uses, which puts the next
// doubles at 32 and 48. The first two words share bytes 0 to 7 and leave no gap.
void AuxBForm(RecordIO& io, SatinAuxParamsB& a) {
    io.Block(56, [&](RecordBlock& b) {
        b.Int(0, a.word1);
        b.Int(4, a.word2);
        b.Double(8, a.angleA);
        b.Double(16, a.value1);
        b.Int(24, a.word3);
        b.Double(32, a.angleB);
        b.Int(40, a.word4);
        b.Double(48, a.value2);
    });
}

// The compensation block is laid out by its own module.
void CompensationForm(RecordIO& io, CompensationParams& c) {
    // The order inside the block matters in both directions. Writing must encode into raw before
    // Bytes takes it, and reading must let Bytes fill raw before it is decoded; otherwise an
    // uninitialised buffer would be stored or decoded.
    io.Block(kCompensationBlockSize, [&](RecordBlock& b) {
        BYTE raw[kCompensationBlockSize];
        if (!b.IsLoading()) EncodeCompensationParams(c, raw);
        b.Bytes(0, raw, kCompensationBlockSize);
        if (b.IsLoading()) DecodeCompensationParams(raw, c);
    });
}

// Density, split, insertion, underlay and both auxiliary blocks: the common
// tail of the satin records.
template <class R>
void SatinBodyForm(RecordIO& io, R& p) {
    // Used by both SatinParams forms and by SatinTatamiParams. JumpSatinParams has no split member
    // and lists the other parts itself, so a new common part has to be added there as well.
    DensityForm(io, p.density);
    SplitForm(io, p.split);
    InsertForm(io, p.insert);
    UnderlayForm(io, p.underlay);
    AuxAForm(io, p.auxA);
    AuxBForm(io, p.auxB);
}

}  // namespace

// This and the next three functions store a sub-record on its own, with the same form the kind
// records embed.
void SerializeDensityParams(CArchive& ar, DensityParams& p) {
    SerializeRecord(ar, p, "DensityParams", DensityForm);
}
void SerializeSatinSplitParams(CArchive& ar, SatinSplitParams& p) {
    SerializeRecord(ar, p, "SatinSplitParams", SplitForm);
}
void SerializeSatinInsertParams(CArchive& ar, SatinInsertParams& p) {
    SerializeRecord(ar, p, "SatinInsertParams", InsertForm);
}
void SerializeUnderlayParams(CArchive& ar, UnderlayParams& p) {
    SerializeRecord(ar, p, "UnderlayParams", UnderlayForm);
}

// ---- kind records of the manual, run and satin family ----

void SerializeManualParams(CArchive& ar, ManualParams& params) {
    SerializeRecord(ar, params, "ManualParams", [](RecordIO& io, ManualParams& p) {
        // The jump flag ends at byte 20; the last four bytes of the 24 hold no field.
        io.Block(24, [&](RecordBlock& b) {
            b.Double(0, p.maxStep);
            b.Double(8, p.minStep);
            b.Int(16, p.jump);
        });
    });
}

void SerializeRunParams(CArchive& ar, RunParams& params) {
    SerializeRecord(ar, params, "RunParams", [](RecordIO& io, RunParams& p) {
        // The later fields are not all at the end. Version 1 puts in word A and wholeRepeat,
        // version 2 appends the last two fields, and version 3 puts insertJump between wholeRepeat
        // and division. Each condition must keep its place: in a version 2 file, division follows
        // wholeRepeat directly.
        const int v = io.Version(3, {0, 1, 2, 3});
        // Version 0 exists in two layouts that the number cannot tell apart: single fields, or
        // this one 40-byte block. The global flag picks between them, so it must be set before the
        // record is read.
        if (v == 0 && io.IsLoading() && g_bPeculiarVersion1) {
            io.Raw(40, [&](RecordBlock& b) {
                b.Double(0, p.step);
                b.Double(8, p.maxStep);
                b.Double(16, p.minStep);
                b.Int(24, p.repeat);
                b.Int(28, p.division);
                b.Int(32, p.keepVertices);
            });
            // The block already held the whole record; going on would take the same fields again
            // from the data behind it.
            return;
        }
        io.Double(p.step);
        io.Double(p.maxStep);
        io.Double(p.minStep);
        if (v >= 1) io.Int(p.wordA);
        io.Int(p.repeat);
        if (v >= 1) io.Int(p.wholeRepeat);
        if (v >= 3) io.Int(p.insertJump);
        io.Int(p.division);
        io.Int(p.keepVertices);
        if (v >= 2) {
            io.Int(p.variableLength);
            io.Double(p.fidelityAngle);
        }
    });
}

void SerializeSatinParams(CArchive& ar, SatinParams& params) {
    SerializeRecord(ar, params, "SatinParams", [](RecordIO& io, SatinParams& p) {
        // Version 1 adds word B ahead of the shared body, version 2 adds the compensation behind
        // it.
        const int v = io.Version(2, {0, 1, 2});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Int(p.repeat);
        if (v >= 1) io.Int(p.wordB);
        SatinBodyForm(io, p);
        if (v >= 2) CompensationForm(io, p.compensation);
    });
}

void SerializeTASatinParams(CArchive& ar, SatinParams& params) {
    SerializeRecord(ar, params, "SatinParams", [](RecordIO& io, SatinParams& p) {
        // Uses the same record type and name as CSatin's form but counts versions separately.
        // Version 1 here means compensation without word B, while CSatin's version 1 means word B
        // without compensation, so the two functions are not interchangeable. Word B is never
        // stored here, and InitTA leaves it alone.
        const int v = io.Version(1, {0, 1});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Int(p.repeat);
        SatinBodyForm(io, p);
        if (v >= 1) CompensationForm(io, p.compensation);
    });
}

void SerializeJumpSatinParams(CArchive& ar, JumpSatinParams& params) {
    SerializeRecord(ar, params, "JumpSatinParams", [](RecordIO& io, JumpSatinParams& p) {
        const int v = io.Version(1, {0, 1});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Double(p.jumpStep);
        // The parts are listed one by one because SatinBodyForm would also ask for a split.
        DensityForm(io, p.density);
        InsertForm(io, p.insert);
        UnderlayForm(io, p.underlay);
        AuxAForm(io, p.auxA);
        AuxBForm(io, p.auxB);
        if (v >= 1) CompensationForm(io, p.compensation);
    });
}

void SerializeSatinTatamiParams(CArchive& ar, SatinTatamiParams& params) {
    SerializeRecord(ar, params, "SatinTatamiParams", [](RecordIO& io, SatinTatamiParams& p) {
        const int v = io.Version(2, {0, 1, 2});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Int(p.boundaryType);
        io.Int(p.wordB);
        // The two boundary limits arrived with version 1 and sit ahead of the shared body. The
        // stored order differs from the declaration, where density, split and insert come before
        // the boundary fields.
        if (v >= 1) {
            io.Double(p.boundaryMaxAngle);
            io.Double(p.boundaryMinStep);
        }
        SatinBodyForm(io, p);
        if (v >= 2) CompensationForm(io, p.compensation);
    });
}

// Version 0 of the stereo and E-stitch records was one raw block followed by a
// compensation block. The block's last 16 bytes held no auxiliary values of
// today's layout, so the auxiliary record keeps its values and the trailing
// block becomes the record's compensation.
void SerializeStereoParams(CArchive& ar, StereoParams& params) {
    SerializeRecord(ar, params, "StereoParams", [](RecordIO& io, StereoParams& p) {
        if (io.Version(1, {0, 1}) == 0) {
            // The fields end at byte 28. The rest of the 48 bytes is passed over: four bytes
            // behind segments and the sixteen described above.
            io.Raw(48, [&](RecordBlock& b) {
                b.Double(0, p.maxStep);
                b.Double(8, p.minStep);
                b.Double(16, p.density);
                b.Int(24, p.segments);
            });
        } else {
            io.Double(p.maxStep);
            io.Double(p.minStep);
            io.Double(p.density);
            io.Int(p.segments);
            AuxAForm(io, p.auxA);
        }
        // Stands outside the branch because the compensation closes both versions.
        CompensationForm(io, p.compensation);
    });
}

void SerializeEStitchParams(CArchive& ar, EStitchParams& params) {
    SerializeRecord(ar, params, "EStitchParams", [](RecordIO& io, EStitchParams& p) {
        if (io.Version(1, {0, 1}) == 0) {
            // Bytes 12 to 15 and 44 to 47 follow an int and hold no field; the last sixteen, from
            // 48 on, are the ones not taken over as auxiliary values.
            io.Raw(64, [&](RecordBlock& b) {
                b.Double(0, p.density);
                b.Int(8, p.singleCount);
                b.Double(16, p.step);
                b.Double(24, p.maxStep);
                b.Double(32, p.minStep);
                b.Int(40, p.repeat);
            });
        } else {
            io.Double(p.density);
            io.Int(p.singleCount);
            io.Double(p.step);
            io.Double(p.maxStep);
            io.Double(p.minStep);
            io.Int(p.repeat);
            AuxAForm(io, p.auxA);
        }
        CompensationForm(io, p.compensation);
    });
}

// ---- fills, helical stitch and tape ----

void SerializeCurveTatamiParams(CArchive& ar, CurveTatamiParams& params) {
    SerializeRecord(ar, params, "CurveTatamiParams", [](RecordIO& io, CurveTatamiParams& p) {
        const int v = io.Version(1, {0, 1});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        // The density is a plain double here, not a DensityParams, so DensityForm must not be
        // used.
        io.Double(p.density);
        InsertForm(io, p.insert);
        UnderlayForm(io, p.underlay);
        if (v >= 1) CompensationForm(io, p.compensation);
    });
}

void SerializeTatamiParams(CArchive& ar, TatamiParams& params) {
    SerializeRecord(ar, params, "TatamiParams", [](RecordIO& io, TatamiParams& p) {
        // Version 1 puts angle and value B in the middle, between word A and word C, and version 2
        // adds the compensation at the end. For a version 0 record this form gives the two middle
        // fields no value; their declared defaults are pi / 10 and 0.8.
        const int v = io.Version(2, {0, 1, 2});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Double(p.density);
        io.Raw(8, [&](RecordBlock& b) {
            b.Int(0, p.refX);
            b.Int(4, p.refY);
        });
        io.Int(p.boundaryType);
        io.Int(p.wordA);
        if (v >= 1) {
            io.Double(p.angle);
            io.Double(p.valueB);
        }
        io.Int(p.wordC);
        io.Double(p.underlayInset);
        io.Double(p.underlayStep);
        InsertForm(io, p.insert);
        UnderlayForm(io, p.underlay);
        if (v >= 2) CompensationForm(io, p.compensation);
    });
}

void SerializeDupFillParams(CArchive& ar, DupFillParams& params) {
    SerializeRecord(ar, params, "DupFillParams", [](RecordIO& io, DupFillParams& p) {
        // Version 1 adds two fields in different places: remainderDivision directly behind
        // baseDivision, and keepCodes at the very end.
        const int v = io.Version(1, {0, 1});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Double(p.step);
        io.Double(p.spacing);
        io.Int(p.baseDivision);
        if (v >= 1) io.Int(p.remainderDivision);
        // The four words go out as two pairs of 8 bytes: g = 0 takes words 0 and 1, g = 1 takes
        // words 2 and 3.
        for (int g = 0; g < 2; ++g)
            io.Raw(8, [&](RecordBlock& b) {
                b.Int(0, p.words[2 * g]);
                b.Int(4, p.words[2 * g + 1]);
            });
        io.Double(p.scale);
        io.Double(p.rotation);
        io.Int(p.mirror);
        if (v >= 1) io.Int(p.keepCodes);
    });
}

void SerializeMotifFillParams(CArchive& ar, MotifFillParams& params) {
    SerializeRecord(ar, params, "MotifFillParams", [](RecordIO& io, MotifFillParams& p) {
        io.Version0();
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Double(p.underlayInset);
        io.Double(p.underlayStep);
        io.Int(p.clip);
        io.Int(p.stopRotation);
    });
}

void SerializeHelicalParams(CArchive& ar, HelicalParams& params) {
    SerializeRecord(ar, params, "HelicalParams", [](RecordIO& io, HelicalParams& p) {
        io.Version0();
        io.Double(p.step);
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Int(p.clockwise);
        // The density brings its own version number, separate from the one at the front of this
        // record.
        DensityForm(io, p.density);
    });
}

// Even this single byte is stored as a full record with a version in front, so it cannot be
// exchanged for a bare byte read.
void SerializeTapeFlag(CArchive& ar, BYTE& flag) {
    SerializeRecord(ar, flag, "CTape", [](RecordIO& io, BYTE& f) {
        io.Version0();
        io.Byte(f);
    });
}

// ---- special shapes, slant textures and pattern headers ----

void SerializeMaltShapeParams(CArchive& ar, MaltShapeParams& params) {
    SerializeRecord(ar, params, "MaltShapeParams", [](RecordIO& io, MaltShapeParams& p) {
        io.Version0();
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Double(p.step);
        io.Double(p.densityA);
        io.Double(p.densityB);
        io.Int(p.repeat);
    });
}

namespace {

// Three doubles and three words: the wave and the bird share this form.
template <class R>
void ThreeStepThreeWordForm(RecordIO& io, R& p, int& w1, int& w2, int& w3) {
    // The three words are passed in separately because the two records name them differently,
    // while the steps have the same names in both.
    io.Version0();
    io.Double(p.maxStep);
    io.Double(p.minStep);
    io.Double(p.step);
    io.Int(w1);
    io.Int(w2);
    io.Int(w3);
}

}  // namespace

void SerializeWaveShapeParams(CArchive& ar, WaveShapeParams& params) {
    SerializeRecord(ar, params, "WaveShapeParams", [](RecordIO& io, WaveShapeParams& p) {
        // The arguments stand in stored order. All three are ints, so swapping two would compile
        // and silently exchange their values in existing files.
        ThreeStepThreeWordForm(io, p, p.backAndForth, p.stitchesBetween, p.repeat);
    });
}

// Shares its name with the wave's function; the BirdShapeParams argument selects this overload.
void SerializeWaveShapeParams(CArchive& ar, BirdShapeParams& params) {
    SerializeRecord(ar, params, "BirdShapeParams", [](RecordIO& io, BirdShapeParams& p) {
        ThreeStepThreeWordForm(io, p, p.kind, p.drops, p.repeat);
    });
}

void SerializeSpecialShapeParams(CArchive& ar, SpecialShapeParams& params) {
    SerializeRecord(ar, params, "SpecialShapeParams", [](RecordIO& io, SpecialShapeParams& p) {
        io.Version0();
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Double(p.step);
        io.Int(p.variant);
        io.Int(p.repeat);
    });
}

void SerializeLinksShapeParams(CArchive& ar, LinksShapeParams& params) {
    SerializeRecord(ar, params, "LinksShapeParams", [](RecordIO& io, LinksShapeParams& p) {
        io.Version0();
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Double(p.step);
        io.Int(p.repeat);
    });
}

void SerializeAstroidShapeParams(CArchive& ar, AstroidShapeParams& params) {
    SerializeRecord(ar, params, "AstroidShapeParams", [](RecordIO& io, AstroidShapeParams& p) {
        // Only wholeRepeat depends on the version; a version 0 record ends after repeat.
        const int v = io.Version(1, {0, 1});
        io.Double(p.maxStep);
        io.Double(p.minStep);
        io.Int(p.jump);
        io.Double(p.density);
        io.Int(p.repeat);
        if (v >= 1) io.Int(p.wholeRepeat);
    });
}

void SerializeCrossShapeParams(CArchive& ar, CrossShapeParams& params) {
    SerializeRecord(ar, params, "CrossShapeParams", [](RecordIO& io, CrossShapeParams& p) {
        io.Version0();
        io.Double(p.maxStep);
        io.Double(p.minStep);
        // The reference point is two doubles here, unlike the pair of ints in one 8-byte unit that
        // the tatami and slant texture records use.
        io.Double(p.refX);
        io.Double(p.refY);
        io.Double(p.angle);
        io.Double(p.size);
        io.Int(p.type);
    });
}

void SerializeSlantTextureParams(CArchive& ar, SlantTextureParams& params) {
    SerializeRecord(ar, params, "SlantTextureParams", [](RecordIO& io, SlantTextureParams& p) {
        io.Version0();
        io.Double(p.step);
        io.Double(p.offsetA);
        io.Double(p.offsetB);
        io.Int(p.repeat);
        io.Raw(8, [&](RecordBlock& b) {
            b.Int(0, p.refX);
            b.Int(4, p.refY);
        });
    });
}

void SerializePatternHeader(CArchive& ar, PatternHeader& header) {
    SerializeRecord(ar, header, "PatternHeader", [](RecordIO& io, PatternHeader& h) {
        // The three names come first and vary in length, so the numbers behind them have no fixed
        // offset in the file.
        io.Version0();
        io.String(h.name);
        io.String(h.name2);
        io.String(h.name3);
        io.Int(h.word);
        io.Double(h.width);
        io.Double(h.height);
        io.Double(h.rowSpacing);
        io.Double(h.rowOffset);
        io.Double(h.columnSpacing);
        io.Double(h.columnOffset);
        io.Double(h.reserved);
        // The list holds pointers so that reading fills the header's own points. A list of POINT
        // values would be copies, and the loaded coordinates would be lost.
        for (POINT* pt : {&h.refPoint, &h.p1, &h.p2})
            io.Raw(8, [&](RecordBlock& b) {
                b.Int(0, pt->x);
                b.Int(4, pt->y);
            });
    });
}
