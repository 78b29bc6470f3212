// The edge satin's conversions and rail handling: every outline that becomes
// its rail is turned into an offset curve with the object's edge settings.
#include "foundation/linkline.h"
#include "lettering/textguide.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/edgesat.h"

namespace {
constexpr int kEntryAndExit = 27;  // both point guides in one request
}  // namespace

void CEdgeSat::TakeTemplate(const CEdgeSat& templ) {
    CSatinBase::SetParams(templ, 0);
    m_pEdge->CopyOffsetParams(templ.m_pEdge.get(), FALSE);
}

CEdgeSat::CEdgeSat(const CCurve& source, const CEdgeSat& templ, BOOL generate) : CEdgeSat() {
    TakeTemplate(templ);
    AddGuide(new CEdCurve(source, *m_pEdge), kRoleOutline);
    if (g_embroiderySysParams.bSatinEntryPt) CreateEntryExitPoints(kEntryAndExit, 0, nullptr, 1);
    if (g_embroiderySysParams.bCreateDefaultDirection) CreateDefaultCrossLines(0, nullptr);
    if (generate) GenerateStitches();
}

CEdgeSat::CEdgeSat(const CObList* strokeGuides, const CEdgeSat& templ, BOOL generate) : CEdgeSat() {
    TakeTemplate(templ);
    if (!strokeGuides || strokeGuides->IsEmpty()) return;
    for (POSITION pos = strokeGuides->GetHeadPosition(); pos;) {
        const CObject* guide = strokeGuides->GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(guide);
        if (!style) continue;
        const int role = style->role;
        if (role == kRoleOutline && ObjectTypeOf(guide) == ObjectType::EdCurve)
            CStitchRun::AddGuide(static_cast<const CEdCurve*>(guide)->Clone(), kRoleOutline);
        else if (role == kRoleEntryPoint || role == kRoleExitPoint || role == kRoleCrossLine)
            if (CObject* copy = CloneObject(guide)) CStitchRun::AddGuide(copy, role);
    }
    if (generate) GenerateStitches();
}

// The text becomes the rail whatever the entry option says: otherwise the
// converted text would be lost. An object on a text refuses entry and exit
// guides (each character is entered at its own entry point), so the
// request only makes them for an object left without a rail.
CEdgeSat::CEdgeSat(CText* text, const CEdgeSat& templ, BOOL generate) : CEdgeSat() {
    TakeTemplate(templ);
    if (text) AddGuide(text, kRoleOutline);
    CreateEntryExitPoints(kEntryAndExit, 0, nullptr, 1);
    if (generate) GenerateStitches();
}

POSITION CEdgeSat::AddGuide(CObject* guide, int role) {
    if (role == kRoleCrossLine && HasTextGuide()) return CSatin::AddGuide(guide, role);
    if (role != kRoleOutline || !guide) return CStitchRun::AddGuide(guide, role);
    const ObjectType type = ObjectTypeOf(guide);
    if (type == ObjectType::EdCurve) return CStitchRun::AddGuide(guide, role);
    if (type == ObjectType::Text) {
        static_cast<CText*>(guide)->ApplyEdgeCurve(*m_pEdge);
        return CStitchRun::AddGuide(guide, role);
    }
    if (type == ObjectType::Curve) {
        auto* edge = new CEdCurve(*static_cast<CCurve*>(guide), *m_pEdge);
        delete guide;
        return CStitchRun::AddGuide(edge, role);
    }
    CCurve* outline = GetClosedOutline(guide);
    if (!outline) return CStitchRun::AddGuide(guide, role);
    delete guide;
    auto* edge = new CEdCurve(*outline, *m_pEdge);
    delete outline;
    return CStitchRun::AddGuide(edge, role);
}

void CEdgeSat::SetEdgeParams(const CEdCurve& source, BOOL apply, BOOL regenerate) {
    m_pEdge->CopyOffsetParams(&source, FALSE);
    if (apply) {
        if (CText* text = GetTextGuide()) text->SetStrokeEdgeParams(*m_pEdge);
        else UpdateLinkedEdgeCurve();
    }
    if (regenerate) GenerateStitches();
}

CEdCurve* CEdgeSat::GetEdgeCurveGuide() const {
    if (HasTextGuide()) return nullptr;
    CObject* rail = GetGuideOfRole(kRoleOutline);
    return ObjectTypeOf(rail) == ObjectType::EdCurve ? static_cast<CEdCurve*>(rail) : nullptr;
}
