// The parts of a stitch object by part id: its records, stitches, lists and
// the sub-records of its class's parameter block, by their byte position in
// the stored block.
#include <cstddef>

#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshapes.h"

namespace {

// One sub-record: part id and its byte position in the class's block; -1:
// the whole block.
struct PartAt {
    int part;
    int offset;
};

constexpr int kWholeBlock = -1;
constexpr int kPartDensity = 6;

// The satin block places its records at these positions.
static_assert(offsetof(SatinParams, minStep) == 8 && offsetof(SatinParams, repeat) == 16);
static_assert(offsetof(SatinParams, density) == 24 && offsetof(SatinParams, split) == 280);
static_assert(offsetof(SatinParams, insert) == 336 && offsetof(SatinParams, underlay) == 536);
static_assert(offsetof(SatinParams, auxA) == 568 && offsetof(SatinParams, auxB) == 584);
static_assert(offsetof(DensityParams, spacing) == 24);
static_assert(offsetof(TatamiParams, density) == 16 && offsetof(TatamiParams, insert) == 80);
static_assert(offsetof(TatamiParams, underlay) == 280);
static_assert(offsetof(EStitchParams, step) == 16 && offsetof(EStitchParams, auxA) == 48);
static_assert(offsetof(RunParams, maxStep) == 8 && offsetof(RunParams, repeat) == 28);
static_assert(offsetof(ManualParams, minStep) == 8);

constexpr PartAt kManualParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {9, 8}};
constexpr PartAt kRunParts[] = {{0, kWholeBlock}, {7, kWholeBlock}, {8, 8}, {9, 16}, {10, 28}};
constexpr PartAt kSatinParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {2, 536}, {3, 24}, {4, 280}, {5, 336},
                                  {9, 8},           {10, 16},          {11, 568}, {12, 584}};
constexpr PartAt kECharParts[] = {{0, kWholeBlock}, {6, kWholeBlock}, {7, 16}, {8, 24}, {9, 32}, {10, 40}, {11, 48}};
static_assert(offsetof(BirdShapeParams, step) == 16 && offsetof(BirdShapeParams, repeat) == 32);
static_assert(offsetof(WaveShapeParams, step) == 16 && offsetof(WaveShapeParams, repeat) == 32);
static_assert(offsetof(LinksShapeParams, step) == 16 && offsetof(LinksShapeParams, repeat) == 24);
constexpr PartAt kBirdWaveParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {7, 16}, {9, 8}, {10, 32}};
constexpr PartAt kLinksParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {7, 16}, {9, 8}, {10, 24}};
static_assert(offsetof(MaltShapeParams, densityA) == 24 && offsetof(MaltShapeParams, repeat) == 40);
static_assert(offsetof(SpecialShapeParams, step) == 16 && offsetof(SpecialShapeParams, repeat) == 28);
constexpr PartAt kMaltParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {6, 24}, {7, 16}, {9, 8}, {10, 40}};
static_assert(offsetof(AstroidShapeParams, repeat) == 32);
constexpr PartAt kAstroidParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {9, 8}, {10, 32}};
constexpr PartAt kCrossParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {9, 8}};
constexpr PartAt kSquareParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {7, 16}, {9, 8}, {10, 28}};
constexpr int At(size_t offset) { return static_cast<int>(offset); }
constexpr PartAt kJumpSatinParts[] = {{0, kWholeBlock},
                                      {8, kWholeBlock},
                                      {9, At(offsetof(JumpSatinParams, minStep))},
                                      {3, At(offsetof(JumpSatinParams, density))},
                                      {5, At(offsetof(JumpSatinParams, insert))},
                                      {2, At(offsetof(JumpSatinParams, underlay))},
                                      {11, At(offsetof(JumpSatinParams, auxA))},
                                      {12, At(offsetof(JumpSatinParams, auxB))}};
static_assert(offsetof(JumpSatinParams, density) == 24 && offsetof(JumpSatinParams, underlay) == 480);
static_assert(offsetof(JumpSatinParams, auxA) == 512 && offsetof(JumpSatinParams, auxB) == 528);
static_assert(offsetof(StereoParams, density) == 16 && offsetof(StereoParams, auxA) == 32);
static_assert(offsetof(SatinTatamiParams, density) == 16 && offsetof(SatinTatamiParams, split) == 272);
static_assert(offsetof(SatinTatamiParams, insert) == 328 && offsetof(SatinTatamiParams, underlay) == 552);
static_assert(offsetof(SatinTatamiParams, auxA) == 584 && offsetof(SatinTatamiParams, auxB) == 600);
static_assert(offsetof(CurveTatamiParams, density) == 16 && offsetof(CurveTatamiParams, insert) == 24);
static_assert(offsetof(CurveTatamiParams, underlay) == 224);
static_assert(offsetof(DupFillParams, step) == 16 && offsetof(DupFillParams, spacing) == 24);
static_assert(offsetof(HelicalParams, maxStep) == 8 && offsetof(HelicalParams, density) == 32);
constexpr PartAt kStereoParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {6, 16}, {9, 8}, {11, 32}};
constexpr PartAt kTurnCeedParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {2, 552}, {3, 16}, {4, 272},
                                     {5, 328},          {9, 8},            {11, 584}, {12, 600}};
constexpr PartAt kCurveCeedParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {2, 224}, {5, 24}, {6, 16}, {9, 8}};
constexpr PartAt kDupFillParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {6, 24}, {7, 16}, {9, 8}};
constexpr PartAt kMotifFillParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {9, 8}};
constexpr PartAt kHelicalParts[] = {{0, kWholeBlock},
                                    {7, kWholeBlock},
                                    {8, At(offsetof(HelicalParams, maxStep))},
                                    {9, At(offsetof(HelicalParams, minStep))},
                                    {3, At(offsetof(HelicalParams, density))}};
constexpr PartAt kCeedParts[] = {{0, kWholeBlock}, {8, kWholeBlock}, {2, 280}, {5, 80}, {6, 16}, {9, 8}};

template <size_t N>
void* PartOfBlock(void* block, const PartAt (&table)[N], int part) {
    for (const PartAt& p : table)
        if (p.part == part) return p.offset == kWholeBlock ? block : static_cast<BYTE*>(block) + p.offset;
    return nullptr;
}

// The density of a column exists only while its density mode is a single
// value.
template <class Params, size_t N>
void* ColumnPart(Params& params, const PartAt (&table)[N], int part) {
    if (part == kPartDensity) return params.density.mode == 0 ? &params.density.spacing : nullptr;
    return PartOfBlock(&params, table, part);
}

void* SatinPart(SatinParams& params, int part) { return ColumnPart(params, kSatinParts, part); }

// The parameter block and its sub-records of each stitch class.
void* ClassPart(CStitchRun* s, int type, int part) {
    switch (type) {
    case 200: if (auto* c = dynamic_cast<CManual*>(s)) return PartOfBlock(&c->m_params, kManualParts, part); break;
    case 201: if (auto* c = dynamic_cast<CRun*>(s)) return PartOfBlock(&c->m_params, kRunParts, part); break;
    case 202: if (auto* c = dynamic_cast<CSatin*>(s)) return SatinPart(c->m_params, part); break;
    case 203: if (auto* c = dynamic_cast<CTASatin*>(s)) return SatinPart(c->m_params, part); break;
    case 204: if (auto* c = dynamic_cast<CStereo*>(s)) return PartOfBlock(&c->m_params, kStereoParts, part); break;
    case 205: if (auto* c = dynamic_cast<CJumpSat*>(s)) return ColumnPart(c->m_params, kJumpSatinParts, part); break;
    case 207: if (auto* c = dynamic_cast<CTurnCeed*>(s)) return ColumnPart(c->m_params, kTurnCeedParts, part); break;
    case 208: if (auto* c = dynamic_cast<CCurveCeed*>(s)) return PartOfBlock(&c->m_params, kCurveCeedParts, part); break;
    case 210: if (auto* c = dynamic_cast<CDupFill*>(s)) return PartOfBlock(&c->m_params, kDupFillParts, part); break;
    case 211: if (auto* c = dynamic_cast<CMotifFill*>(s)) return PartOfBlock(&c->m_params, kMotifFillParts, part); break;
    case 206: if (auto* c = dynamic_cast<CEChar*>(s)) return PartOfBlock(&c->m_params, kECharParts, part); break;
    case 209: if (auto* c = dynamic_cast<CCeed*>(s)) return PartOfBlock(&c->m_params, kCeedParts, part); break;
    case 213: if (auto* c = dynamic_cast<CMaltShape*>(s)) return PartOfBlock(&c->m_params, kMaltParts, part); break;
    case 214: if (auto* c = dynamic_cast<CWaveShape*>(s)) return PartOfBlock(&c->m_params, kBirdWaveParts, part); break;
    case 215: case 216:
        if (auto* c = dynamic_cast<CSquareShapeBase*>(s)) return PartOfBlock(&c->m_params, kSquareParts, part);
        break;
    case 217: if (auto* c = dynamic_cast<CLinksShape*>(s)) return PartOfBlock(&c->m_params, kLinksParts, part); break;
    case 218: if (auto* c = dynamic_cast<CBirdShape*>(s)) return PartOfBlock(&c->m_params, kBirdWaveParts, part); break;
    case 219: if (auto* c = dynamic_cast<CAstroidShape*>(s)) return PartOfBlock(&c->m_params, kAstroidParts, part); break;
    case 220: if (auto* c = dynamic_cast<CCrossShape*>(s)) return PartOfBlock(&c->m_params, kCrossParts, part); break;
    case 212: if (auto* c = dynamic_cast<CSatin*>(s)) return SatinPart(c->m_params, part); break;
    case 221: if (auto* c = dynamic_cast<CHelicedShape*>(s)) return PartOfBlock(&c->m_params, kHelicalParts, part); break;
    case 223: if (auto* c = dynamic_cast<CTwoLinksShape*>(s)) return PartOfBlock(&c->m_params, kLinksParts, part); break;
    default: break;
    }
    return nullptr;
}

bool IsFillCode(int t) { return t == kTypeStitchFill || (t >= 202 && t <= 218) || t == 221 || t == 223; }

}  // namespace

void* GetStitchObjectPart(CObject* obj, int type, int part) {
    auto* s = static_cast<CStitchRun*>(obj);
    switch (part) {
    case kPartLinkLine: return &s->m_link;
    case kPartCompensation: return &s->m_compensation;
    case kPartStitch: return &s->m_stitch;
    case kPartGuides: return &s->m_guides;
    case kPartStitchObject: return s;
    case kPartPatterns: return IsFillCode(type) ? &static_cast<CStitchFill*>(s)->m_patterns : nullptr;
    case kPartStitchFill: return IsFillCode(type) ? s : nullptr;
    default: break;
    }
    // The two bases have no parameter block.
    if (type == kTypeStitchRun || type == kTypeStitchFill) return nullptr;
    return ClassPart(s, type, part);
}
