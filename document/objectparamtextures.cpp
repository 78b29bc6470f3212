// The texture defaults that the satin-like stitch defaults carry: texture
// edit curves (role-1 offset-curve guides), main textures (placeholder-linked
// slant textures) and the ceed's inner-hole texture with its circle.
#include <iterator>
#include <memory>

#include "document/objectparamset.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "platform/base/archive.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/shapes/specialshape.h"

namespace {

constexpr int kEdgeSatType = 212;
constexpr int kCeedType = 209;
constexpr int kMainTextureMode = 1;
constexpr int kCeedHoleMode = 2;
constexpr double kCeedHoleRadius = 10.0;

// Tags 4000 onwards name these defaults in order.
constexpr int kTextureCurveTag = 4000;
constexpr int kTextureCurveTagTypes[] = {202, 203, 205, 206, 204, 207, 208, 213, 214, 215, 216, 217, 218, 223};
// Tags 5000 onwards of the old texture file, and the defaults with a main
// texture, in the same order; 5006 is the ceed's inner-hole texture.
constexpr int kLegacyTextureTag = 5000;
constexpr int kMainTextureTypes[] = {202, 212, 203, 207, 208, 209};
constexpr int kCeedHoleTag = 5006;
// The defaults that get a texture edit curve when they lack one.
constexpr int kEnsureCurveTypes[] = {202, 203, 205, 206, 204, 207, 208, 213, 214, 215, 216, 217, 223, 218, 221};
// The curves whose offset settings another set passes on, in this order.
constexpr int kCopyCurveTypes[] = {212, 202, 203, 205, 206, 204, 207, 208, 213, 214, 215, 216, 217, 223, 218};

template <size_t N>
bool Contains(const int (&types)[N], int type) {
    for (int t : types)
        if (t == type) return true;
    return false;
}

bool HasTextureCurveType(int type) {
    return (type >= 202 && type <= 208) || (type >= 213 && type <= 218) || type == 221 || type == 223;
}

CStitchFill* AsFill(CObject* obj) { return dynamic_cast<CStitchFill*>(obj); }

CSlantTexture* TextureOfMode(CObject* obj, int mode) {
    CStitchFill* fill = AsFill(obj);
    return fill ? dynamic_cast<CSlantTexture*>(fill->GetPatternByRole(mode)) : nullptr;
}

// The curve is added as it is, without the rail handling some classes give
// their outlines.
void AddTextureCurve(CObject* obj, CEdCurve* curve) {
    auto* run = dynamic_cast<CStitchRun*>(obj);
    if (run) run->CStitchRun::AddGuide(curve, kRoleOutline);
    else delete curve;
}

void AddCeedHoleTexture(CObject* ceed, CSlantTexture* texture) {
    CStitchFill* fill = AsFill(ceed);
    if (!fill) {
        delete texture;
        return;
    }
    auto* circle = new CCircle(0, 0, kCeedHoleRadius);
    if (!fill->AddPatternWithGuide(circle, texture, kTypeSlantTexture)) delete circle;
}

}  // namespace

CEdCurve* GetStitchObjectEdCurve(const CObject* obj) {
    if (!obj) return nullptr;
    const ObjectType type = ObjectTypeOf(obj);
    if (type == ObjectType::EdgeSat) {
        const auto* edge = dynamic_cast<const CEdgeSat*>(obj);
        return edge ? edge->m_pEdge.get() : nullptr;
    }
    const auto* run = dynamic_cast<const CStitchRun*>(obj);
    if (!run || !HasTextureCurveType(ToTypeCode(type))) return nullptr;
    for (POSITION pos = run->m_guides.GetHeadPosition(); pos;) {
        CObject* guide = run->m_guides.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(guide);
        if (style && style->role == kRoleOutline && ObjectTypeOf(guide) == ObjectType::EdCurve)
            return static_cast<CEdCurve*>(guide);
    }
    return nullptr;
}

CEdCurve* CObjectParamSet::GetTextureCurve(int type) const {
    if (type != kEdgeSatType && !HasTextureCurveType(type)) return nullptr;
    return GetStitchObjectEdCurve(GetDefaultObject(type));
}

CSlantTexture* CObjectParamSet::GetTextureFor(int type) const {
    return Contains(kMainTextureTypes, type) ? TextureOfMode(GetDefaultObject(type), kMainTextureMode) : nullptr;
}

CSlantTexture* CObjectParamSet::GetCeedTexture(int type) const {
    return type == kCeedType ? TextureOfMode(GetDefaultObject(kCeedType), kCeedHoleMode) : nullptr;
}

void CObjectParamSet::EnsureDefaultTextures(int mode) {
    const bool all = mode == kEnsureEverything || mode == kEnsureAll;
    if (all || mode == kEnsureCurves) {
        for (int type : kEnsureCurveTypes)
            if (CObject* obj = GetDefaultObject(type); obj && !GetTextureCurve(type))
                AddTextureCurve(obj, new CEdCurve);
    }
    if (all || mode == kEnsureMainTextures) {
        for (int type : kMainTextureTypes)
            if (CStitchFill* fill = AsFill(GetDefaultObject(type)); fill && !GetTextureFor(type))
                fill->AddPattern(new CSlantTexture, kTypeSlantTexture);
    }
    if ((all || mode == kEnsureCeedHole) && GetDefaultObject(kCeedType) && !GetCeedTexture(kCeedType))
        AddCeedHoleTexture(GetDefaultObject(kCeedType), new CSlantTexture);
}

void CObjectParamSet::CopyTextureCurvesFrom(const CObjectParamSet& other, int ensure) {
    if (ensure) EnsureDefaultTextures(kEnsureCurves);
    for (int type : kCopyCurveTypes) {
        CEdCurve* mine = GetTextureCurve(type);
        const CEdCurve* theirs = other.GetTextureCurve(type);
        if (mine && theirs) mine->CopyOffsetParams(theirs, FALSE);
    }
}

bool CObjectParamSet::ReadTextureCurveRecord(CArchive& ar, int tag) {
    // The tag comes from the file: it is compared before any arithmetic on it.
    constexpr int kTagCount = static_cast<int>(std::size(kTextureCurveTagTypes));
    if (tag < kTextureCurveTag || tag >= kTextureCurveTag + kTagCount) return false;
    const int index = tag - kTextureCurveTag;
    CEdCurve scratch;
    scratch.Serialize(ar);
    const int type = kTextureCurveTagTypes[index];
    if (CObject* obj = GetDefaultObject(type); obj && !GetTextureCurve(type)) AddTextureCurve(obj, scratch.Clone());
    return true;
}

bool CObjectParamSet::ReadLegacyTextureRecord(CArchive& ar, int tag) {
    if (tag < kLegacyTextureTag || tag > kCeedHoleTag) return false;
    const int index = tag - kLegacyTextureTag;
    CSlantTexture scratch;
    scratch.Serialize(ar);
    if (tag == kCeedHoleTag) {
        if (GetDefaultObject(kCeedType) && !GetCeedTexture(kCeedType))
            AddCeedHoleTexture(GetDefaultObject(kCeedType), scratch.Clone());
        return true;
    }
    const int type = kMainTextureTypes[index];
    if (CStitchFill* fill = AsFill(GetDefaultObject(type)); fill && !GetTextureFor(type))
        fill->AddPattern(scratch.Clone(), kTypeSlantTexture);
    return true;
}
