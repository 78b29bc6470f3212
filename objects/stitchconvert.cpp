// Stitch-type conversion: a new object of the wanted type is filled from the
// source, which is only read. Each target type has one step: it tests the
// target's bit in the source's convertible mask, then hands over outlines,
// patterns, the parameter sub-records both types have, the link line and
// colour, entry and exit points and cross lines as that type needs them.
#include <cstring>
#include <memory>
#include <vector>

#include "document/objectparamset.h"
#include "foundation/linkline.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/fillpatterns.h"
#include "objects/group.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchfill.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"

namespace {

constexpr int kTapeType = 600;
constexpr int kCircleType = 15;
constexpr int kMaxColourNumber = 99;
constexpr int kPatternVector = 700;
constexpr int kPatternBitmap = 701;
constexpr int kPatternTexture = 703;
constexpr int kPatternMotif = 704;

// Sizes of the parameter sub-records by part number.
std::size_t PartSize(int part) {
    switch (part) {
    case 2: return 32;
    case 3: return 256;
    case 4: return 56;
    case 5: return 200;
    case 6: case 7: case 8: case 9: return sizeof(double);
    case 10: return sizeof(int);
    default: return 0;
    }
}

bool IsSatinFamily(int t) { return t == 202 || t == 203 || t == 205 || t == 207 || t == 208 || t == 212; }
bool IsTatamiFamily(int t) { return t == 209 || t == 211; }

// The first int of part 2 between the satin and the tatami families.
int MapPart2Mode(int from, int to, int mode) {
    static constexpr int kSatinToTatami[] = {0, 2, 2, 3, 1, 4, 5, 1};
    static constexpr int kTatamiToSatin[] = {0, 7, 2, 3, 5, 6};
    if (IsSatinFamily(from) && to == 209 && mode >= 0 && mode <= 7) return kSatinToTatami[mode];
    if (IsTatamiFamily(from) && IsSatinFamily(to) && mode >= 0 && mode <= 5) return kTatamiToSatin[mode];
    return mode;
}

int RoleOf(const CObject* g) {
    const ObjectStyle* s = GetObjectRoleField(g);
    return s ? s->role : 0;
}

// One conversion: the source (only read) and the target being filled.
class Conversion {
public:
    Conversion(const CStitchRun& source, CObject* target)
        : m_src(source), m_target(target), m_dst(dynamic_cast<CStitchRun*>(target)),
          m_from(GetObjectType(&source)), m_to(GetObjectType(target)) {}

    int Bits(int allowPatterns) const { return m_src.GetConvertibleTypes(allowPatterns); }
    int From() const { return m_from; }
    int To() const { return m_to; }
    CStitchRun* Target() const { return m_dst; }

    // ---- outlines ----
    // A copy of an outline; a text with its own link line is switched to the
    // representation the target stitches: its contours for run and region
    // fills, strokes with the edge satin's edge settings for edge satin.
    CObject* OutlineClone(const CObject* g) const {
        CObject* copy = CloneObject(g);
        auto* text = ObjectTypeOf(copy) == ObjectType::Text ? static_cast<CText*>(copy) : nullptr;
        if (!text || !text->HasLinkLine()) return copy;
        if (m_to == 201 || m_to == 209 || m_to == 210 || m_to == 211)
            text->SetStitchMode(CWord::kOutlineMode, 1, nullptr);
        else if (m_to == 212)
            text->SetStitchMode(CWord::kStitchMode, 1, GetGlobalObjectParams().GetTextureCurve(212));
        return copy;
    }
    void CloneOutlines() const {
        for (POSITION pos = m_src.m_guides.GetHeadPosition(); pos;) {
            const CObject* g = m_src.m_guides.GetNext(pos);
            if (RoleOf(g) != kRoleOutline) continue;
            if (CObject* copy = OutlineClone(g)) m_dst->AddGuide(copy, kRoleOutline);
        }
    }
    // A helical shape is followed along its helix, the path its own
    // stitches take; false when it yields none.
    bool AddHelicalPath() const {
        const auto* helical = dynamic_cast<const CHelicedShape*>(&m_src);
        CCurve* path = helical ? helical->BuildHelixCurve() : nullptr;
        if (!path) return false;
        m_dst->AddGuide(path, kRoleOutline);
        return true;
    }
    // The run takes the helical shape's step and stitches the path once,
    // split evenly, without keeping the path's vertices.
    void TakeHelicalRunSettings() const {
        const auto* helical = dynamic_cast<const CHelicedShape*>(&m_src);
        auto* run = dynamic_cast<CRun*>(m_dst);
        if (!helical || !run) return;
        run->m_params.step = helical->m_params.step;
        run->m_params.wordA = 0;
        run->m_params.repeat = 1;
        run->m_params.division = 1;
        run->m_params.keepVertices = 0;
    }
    // Two rails become one closed curve; one outline is cloned.
    void CloneOrJoinOutlines() const {
        if (m_src.CountGuidesOfRole(kRoleOutline) == 2) AddJoined();
        else CloneOutlines();
    }
    void AddJoined() const {
        auto* joined = new CCurve(m_src.GetNthGuideOfRole(kRoleOutline, 0), m_src.GetNthGuideOfRole(kRoleOutline, 1), 2,
                                  TRUE, FALSE);
        m_dst->AddGuide(joined, kRoleOutline);
    }
    // A region fill covers the area an offset-curve outline (an edge
    // satin's) was drawn around: its base line, not the thin band between
    // its two sides.
    CObject* AreaOutlineClone(const CObject* g) const {
        const auto* edge = dynamic_cast<const CEdCurve*>(g);
        if (!edge) return OutlineClone(g);
        std::unique_ptr<CEdCurve> copy(edge->Clone());
        CCurve* base = copy ? copy->ConvertToCurve() : nullptr;
        return base ? base : OutlineClone(g);
    }
    void CloneClosedFirst() const {
        int closed = 0;
        for (POSITION pos = m_src.m_guides.GetHeadPosition(); pos;) {
            const CObject* g = m_src.m_guides.GetNext(pos);
            if (RoleOf(g) != kRoleOutline || !IsObjectClosed(g)) continue;
            if (CObject* copy = AreaOutlineClone(g)) {
                m_dst->AddGuide(copy, kRoleOutline);
                ++closed;
            }
        }
        if (closed == 0) {
            if (m_src.CountGuidesOfRole(kRoleOutline) == 2) AddJoined();
            return;
        }
        for (POSITION pos = m_src.m_guides.GetHeadPosition(); pos;) {
            const CObject* g = m_src.m_guides.GetNext(pos);
            if (RoleOf(g) != kRoleOutline || IsObjectClosed(g)) continue;
            CObject* copy = AreaOutlineClone(g);
            if (copy && CloseObjectOutline(copy)) m_dst->AddGuide(copy, kRoleOutline);
            else delete copy;
        }
    }
    // The first outline alone (run sources).
    const CObject* FirstOutline() const { return m_src.GetGuideOfRole(kRoleOutline); }
    CObject* FirstOutlineClone() const {
        const CObject* g = FirstOutline();
        return g ? OutlineClone(g) : nullptr;
    }

    // ---- patterns ----
    // Clones of the source's vector, bitmap and texture patterns with their
    // kinds; motifs stay behind. Whether one was carried.
    bool CarryPatterns() const {
        const auto* fill = dynamic_cast<const CStitchFill*>(&m_src);
        auto* target = dynamic_cast<CStitchFill*>(m_dst);
        if (!fill || !target) return false;
        bool carried = false;
        for (POSITION pos = FindFirstPatternPlaceholder(&fill->m_guides, &fill->m_patterns); pos;
             pos = NextPlaceholder(fill, pos)) {
            const ObjectStyle* s = GetObjectRoleField(fill->m_guides.GetAt(pos));
            if (!IsPatternRecord(&s->role, 0)) continue;
            if (CObject* copy = CloneObject(fill->m_patterns.GetAt(s->patternLink))) {
                target->AddPattern(copy, s->role);
                carried = true;
            }
        }
        return carried;
    }
    void AddNewTexture(int forType) const { AddTwillTexture(m_dst, forType, GetGlobalObjectParams()); }
    void CarryPatternsOrTexture() const {
        if (!CarryPatterns()) AddNewTexture(m_to);
    }
    static int AddCurrentMotif(CObject* target) { return AddCurrentMotifPattern(target); }

    // ---- parts ----
    void CopyPart(int part) const {
        void* from = GetObjectPart(const_cast<CStitchRun*>(&m_src), part);
        void* to = GetObjectPart(m_target, part);
        if (!from || !to) return;
        if (part == kPartLinkLine) {
            *static_cast<LinkLineParams*>(to) = *static_cast<const LinkLineParams*>(from);
            return;
        }
        std::memcpy(to, from, PartSize(part));
        if (part == 2) *static_cast<int*>(to) = MapPart2Mode(m_from, m_to, *static_cast<int*>(to));
    }
    void CopyParts(std::initializer_list<int> parts) const {
        for (int p : parts) CopyPart(p);
    }
    // Sub-record 3 when the source has it, else sub-record 6.
    void CopyDensity() const {
        if (GetObjectPart(const_cast<CStitchRun*>(&m_src), 3)) CopyPart(3);
        else CopyPart(6);
    }
    void CopyLinkAndColour() const {
        CopyPart(kPartLinkLine);
        CStitch* stitch = GetObjectStitch(m_target);
        const int attr = m_src.m_stitch.GetFirstAttr();
        if (stitch && attr >= 0 && attr <= kMaxColourNumber) stitch->SetLeadingAttr(attr);
    }

    // ---- entry, exit and cross lines ----
    void CopyEntryExit() const {
        for (int role : {kRoleEntryPoint, kRoleExitPoint})
            if (const CObject* g = m_src.GetGuideOfRole(role))
                if (CObject* copy = CloneObject(g)) m_dst->AddGuide(copy, role);
    }
    void CopyOrMakeEntryExit() const {
        CopyEntryExit();
        for (int role : {kRoleEntryPoint, kRoleExitPoint})
            if (!m_dst->GetGuideOfRole(role)) m_dst->CreateEntryExitPoints(role, 0, nullptr, 1);
    }
    void MakeEntryExit() const { m_dst->CreateEntryExitPoints(27, 0, nullptr, 1); }
    // All the source's cross lines, or (the option on) the default ones.
    void CopyOrDefaultCrossLines() const {
        int copied = 0;
        for (POSITION pos = m_src.m_guides.GetHeadPosition(); pos;) {
            const CObject* g = m_src.m_guides.GetNext(pos);
            if (RoleOf(g) != kRoleCrossLine) continue;
            if (CObject* copy = CloneObject(g)) {
                m_dst->AddGuide(copy, kRoleCrossLine);
                ++copied;
            }
        }
        if (!copied) DefaultCrossLines();
    }
    void FirstOrDefaultCrossLine() const {
        const CObject* g = m_src.GetGuideOfRole(kRoleCrossLine);
        CObject* copy = g ? CloneObject(g) : nullptr;
        if (copy) m_dst->AddGuide(copy, kRoleCrossLine);
        else m_dst->CreateDefaultCrossLines(0, nullptr);
    }
    void DefaultCrossLines() const {
        if (g_embroiderySysParams.bCreateDefaultDirection) m_dst->CreateDefaultCrossLines(0, nullptr);
    }

private:
    static POSITION NextPlaceholder(const CStitchFill* fill, POSITION pos) {
        fill->m_guides.GetNext(pos);
        return FindPatternPlaceholder(&fill->m_guides, &fill->m_patterns, pos);
    }

    const CStitchRun& m_src;
    CObject* m_target;
    CStitchRun* m_dst;
    int m_from;
    int m_to;
};

int TapeStep(const Conversion& c, int bits) {
    if (!(bits & GetStitchTypeBit(kTapeType))) return 0;
    c.CopyLinkAndColour();
    return 1;
}

// The steps of a fill-family source.
int FillStep(const Conversion& c, int bits) {
    const int to = c.To();
    if (to == kTapeType) return TapeStep(c, bits);
    // Edge satin is offered with run, the helical stitch with E-stitch.
    const int tested = to == 212 ? GetStitchTypeBit(201) : to == 221 ? GetStitchTypeBit(206) : GetStitchTypeBit(to);
    if (!(bits & tested) || !c.Target()) return 0;
    if ((to == 210 || to == 211) && !GetCurMotifClip()) return 0;
    switch (to) {
    case 201:
        if (c.From() == 221) {
            if (!c.AddHelicalPath()) return 0;
            c.TakeHelicalRunSettings();
        } else {
            c.CloneOrJoinOutlines();
        }
        c.CopyParts({8, 9, 10});
        break;
    case 202: case 203:
        c.CloneOutlines(); c.CarryPatterns(); c.CopyDensity(); c.CopyParts({4, 5, 8, 9, 2, 10});
        break;
    case 204: c.CloneOutlines(); c.CopyParts({6, 8, 9}); break;
    case 205: c.CloneOutlines(); c.CopyDensity(); c.CopyParts({5, 8, 9, 2}); break;
    case 206: c.CloneOutlines(); c.CopyParts({8, 9, 10}); break;  // the target keeps its own density
    case 207:
        c.CloneOutlines(); c.CarryPatternsOrTexture(); c.CopyDensity(); c.CopyParts({4, 5, 8, 9, 2});
        break;
    case 208: c.CloneOutlines(); c.CarryPatternsOrTexture(); c.CopyParts({6, 8, 9, 2}); break;
    case 209:
        c.CloneClosedFirst();
        // An edge satin's texture and density are those of its narrow edge:
        // the area it covers is filled as its outline would be.
        if (c.From() == CEdgeSat::kType) {
            c.AddNewTexture(209);
            c.CopyParts({8, 9, 2});
        } else {
            c.CarryPatternsOrTexture();
            c.CopyParts({6, 8, 9, 2});
        }
        break;
    case 210: c.CloneOrJoinOutlines(); Conversion::AddCurrentMotif(c.Target()); c.CopyParts({8, 9}); break;
    case 211: c.CloneClosedFirst(); Conversion::AddCurrentMotif(c.Target()); c.CopyParts({8, 9}); break;
    case 212:
        c.CloneOrJoinOutlines(); c.CarryPatterns(); c.CopyDensity(); c.CopyParts({4, 5, 8, 9, 2, 10});
        break;
    case 213: case 214: case 215: case 216: case 217: case 218: case 223:
        c.CloneOutlines(); c.CopyParts({6, 8, 9, 7, 10});
        break;
    case 219: {
        // An astroid is drawn inside a circle: only a circle outline serves.
        const CObject* first = c.FirstOutline();
        if (!first || ObjectTypeOf(first) != ObjectType::Circle) return 0;
        CObject* circle = c.OutlineClone(first);
        if (!circle) return 0;
        c.Target()->AddGuide(circle, kRoleOutline);
        c.CopyParts({8, 9, 10, 6});
        break;
    }
    case 221: c.CloneOutlines(); c.CopyDensity(); c.CopyParts({8, 9}); break;
    default: return 0;
    }
    c.CopyLinkAndColour();
    switch (to) {
    case 202: case 203: case 205: case 207: case 212: c.CopyEntryExit(); break;
    case 209: case 211: c.CopyOrMakeEntryExit(); break;
    default: break;
    }
    switch (to) {
    case 202: case 203: case 204: case 205: case 206: case 207: case 221: c.CopyOrDefaultCrossLines(); break;
    case 209: c.FirstOrDefaultCrossLine(); break;
    case 212: c.DefaultCrossLines(); break;
    default: break;
    }
    return 1;
}

// The steps of a run-family source: the outline is the first role-1 guide.
int RunStep(const Conversion& c, int bits) {
    const int to = c.To();
    if (to == kTapeType) return TapeStep(c, bits);
    const bool served = (to >= 202 && to <= 219) || to == 223;
    if (!served || !(bits & GetStitchTypeBit(to)) || !c.Target()) return 0;
    if ((to == 210 || to == 211) && !GetCurMotifClip()) return 0;
    CObject* outline = c.FirstOutlineClone();
    if (!outline) return 0;
    if (to == 219 && ObjectTypeOf(outline) != ObjectType::Circle) {
        delete outline;
        return 0;
    }
    CStitchRun* t = c.Target();
    if (to == 209 || to == 210 || to == 211 || to == 212 || to == 219) {
        t->AddGuide(outline, kRoleOutline);
    } else if (!AddGuideToStitchObject(t, outline, kRoleOutline, nullptr, nullptr, 0)) {
        delete outline;
        return 0;
    }
    switch (to) {
    case 207: case 208: c.AddNewTexture(to); break;
    case 209: c.AddNewTexture(209); break;
    case 210: case 211: Conversion::AddCurrentMotif(t); break;
    default: break;
    }
    if (to == 209 || to == 210 || to == 211) {
        c.CopyParts({8, 9});
    } else if (to == 212) {
        c.CopyParts({8, 9, 10});
    } else if (to == 219) {
        c.CopyParts({8, 9, 10, 6});
    } else {
        c.CopyParts({6, 8, 9, 7});
        c.CopyPart(kPartLinkLine);
        c.CopyPart(10);
    }
    c.CopyLinkAndColour();
    if (to == 209 || to == 211) c.MakeEntryExit();
    if (to == 209) t->CreateDefaultCrossLines(0, nullptr);
    else if ((to >= 202 && to <= 208) || (to >= 212 && to <= 218) || to == 223) c.DefaultCrossLines();
    return 1;
}

// The frame shared by both families.
template <class Step>
int RunConversion(const CStitchRun& source, CObject* target, int keepStitches, Step step) {
    if (!target) return 0;
    if (ObjectTypeOf(&source) == ObjectTypeOf(target)) {
        CopyObjectParams(target, &source);
        return 1;
    }
    Conversion c(source, target);
    const int answer = step(c, c.Bits(GetCurMotifClip() ? 1 : 0));
    CStitch* stitch = GetObjectStitch(target);
    if (answer && keepStitches && stitch && !source.m_stitch.Blocks().IsEmpty()) stitch->CopyFrom(source.m_stitch);
    return answer;
}

}  // namespace

int AddTwillTexture(CObject* target, int type, const CObjectParamSet& set) {
    auto* fill = dynamic_cast<CStitchFill*>(target);
    if (!fill) return 0;
    const CSlantTexture* model = set.GetTextureFor(type);
    if (!model) model = set.GetDefaultTexture();
    fill->AddPattern(model ? model->Clone() : new CSlantTexture, kPatternTexture);
    return 1;
}

int AddCurrentMotifPattern(CObject* target) {
    CMotif* motif = GetCurMotifClip();
    return motif ? AddPatternToStitchObject(target, motif->Clone(), kPatternMotif, nullptr, nullptr, 0) : 0;
}

CStitchRun* CStitchRun::CloneWithGuide(CObject* guide) const {
    auto* sibling = dynamic_cast<CStitchRun*>(NewObjectOfSameType(this));
    if (!sibling || !guide) {
        delete sibling;
        return nullptr;
    }
    // Both rails of a column split together come as one group: each piece
    // becomes a rail of its own.
    std::vector<CObject*> pieces;
    if (auto* group = dynamic_cast<CGroup*>(guide)) {
        for (POSITION pos = group->m_members.GetHeadPosition(); pos;) pieces.push_back(group->m_members.GetNext(pos));
        group->m_members.RemoveAll();
        delete group;
    } else {
        pieces.push_back(guide);
    }
    for (CObject* piece : pieces)
        if (!AddGuideToStitchObject(sibling, piece, kRoleOutline, nullptr, nullptr, 0)) sibling->AddGuide(piece, kRoleOutline);
    return sibling;
}

int CStitchRun::ConvertTo(CObject* target, int keepStitches) const {
    return RunConversion(*this, target, keepStitches, RunStep);
}

int CStitchFill::ChangeStitchType(CObject* target, int keepStitches) const {
    return RunConversion(*this, target, keepStitches, FillStep);
}
