/*
 * Registers the fill classes for MFC serialization, defines default constructors that hand each
 * type code to its parameter base, and builds a satin from a list of guides.
 */
#include "stitchobjects/fillobjects.h"

#include "objects/dispatch/objectdispatch.h"

IMPLEMENT_SERIAL(CSatin, CStitchFill, 0)
IMPLEMENT_SERIAL(CTASatin, CStitchFill, 0)
IMPLEMENT_SERIAL(CStereo, CStitchFill, 0)
IMPLEMENT_SERIAL(CJumpSat, CStitchFill, 0)
IMPLEMENT_SERIAL(CEChar, CStitchFill, 0)
IMPLEMENT_SERIAL(CTurnCeed, CStitchFill, 0)
IMPLEMENT_SERIAL(CCurveCeed, CStitchFill, 0)
IMPLEMENT_SERIAL(CCeed, CStitchFill, 0)
IMPLEMENT_SERIAL(CMotifFill, CStitchFill, 0)
IMPLEMENT_SERIAL(CHelicedShape, CStitchFill, 0)

CTASatin::CTASatin() : CTASatinBase(kType) { SatinParams::InitTA(m_params); }
CStereo::CStereo() : CStereoBase(kType) {}
CJumpSat::CJumpSat() : CJumpSatBase(kType) {}
CEChar::CEChar() : CEStitchBase(kType) {}
CTurnCeed::CTurnCeed() : CTurnCeedBase(kType) {}
CCurveCeed::CCurveCeed() : CCurveCeedBase(kType) {}
CMotifFill::CMotifFill() : CMotifFillBase(kType) {}
CHelicedShape::CHelicedShape() : CHelicedBase(kType) {}

namespace {
constexpr int kSatinGuideRoles[] = {kRoleOutline, 15, 13, 14};
}

// The caller's list and its objects stay untouched, because each wanted guide is cloned and the
// clone goes to AddGuide in list order. AddGuide and GenerateStitches run here as CSatin's own
// versions even when a derived object is being built, since virtual calls in a constructor do not
// reach further down.
CSatin::CSatin(const CObList* guides, const CSatin& templ, int generate) : CSatinBase(kType, templ) {
    if (!guides || guides->IsEmpty()) return;
    for (POSITION pos = guides->GetHeadPosition(); pos;) {
        const CObject* obj = guides->GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(const_cast<CObject*>(obj));
        if (!style) continue;
        const int role = style->role;
        bool wanted = false;
        for (int r : kSatinGuideRoles) wanted = wanted || r == role;
        if (!wanted) continue;
        // A guide that cannot be cloned is left out and the rest still go in.
        if (CObject* copy = CloneObject(obj)) AddGuide(copy, role);
    }
    if (generate) GenerateStitches();
}
