/*
 * Keeps the patterns of a fill object and the links by which its guides point to them. A link is a
 * POSITION in m_patterns and has a meaning in that one list, so storing and copying first turn
 * links into indices and turn them back once the target list is filled. The object owns its
 * patterns; code that takes a guide out follows up with one of the two removal functions, which
 * delete what is no longer linked. The lookups for motifs and textures go through the same links,
 * starting from the guides.
 */
#include "objects/stitchfill.h"

#include "foundation/objectlist.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CStitchFill, CStitchRun, 0)

namespace {

constexpr int kCopyFillType = 210;
constexpr int kMotifFillType = 211;

// The style record of a guide that links a pattern (motifs included).
ObjectStyle* PatternLinkOf(CObject* guide) {
    ObjectStyle* s = GetObjectRoleField(guide);
    return s && IsPatternRecord(&s->role, 1) ? s : nullptr;
}

// A curve without nodes has nothing to draw and merely carries a link to a pattern.
// GetSlantTexture uses this test to tell it from a drawn guide.
bool IsPlaceholder(const CObject* guide) {
    return ObjectTypeOf(guide) == ObjectType::Curve && IsEmptyCurve(guide);
}

}  // namespace

CStitchFill::~CStitchFill() { DeleteAllObjects(m_patterns); }

// Valid links stay in place beside their index, so the object remains usable afterwards. A link
// that is not in m_patterns gets index -1 and is cleared.
void CStitchFill::LinksToIndices() {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        ObjectStyle* s = PatternLinkOf(m_guides.GetNext(pos));
        if (!s) continue;
        s->patternIndex = IndexOfPosition(m_patterns, s->patternLink);
        if (s->patternIndex < 0) s->patternLink = nullptr;
    }
}

// FindIndex gives null for an index past the end of the list. With three patterns, index 2 finds
// the last one, while index 3 ends as a null link and index -1.
void CStitchFill::LinksFromIndices() {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        ObjectStyle* s = PatternLinkOf(m_guides.GetNext(pos));
        if (!s) continue;
        s->patternLink = s->patternIndex >= 0 ? m_patterns.FindIndex(s->patternIndex) : nullptr;
        if (!s->patternLink) s->patternIndex = -1;
    }
}

// The order of the calls is the stored layout and must be the same for writing and reading.
// Indices have to be ready before the guides are written, and links can be resolved after the
// patterns have been read.
void CStitchFill::Serialize(CArchive& ar) {
    SerializeRecords(ar);
    if (ar.IsStoring()) LinksToIndices();
    SerializeObjectList(ar, m_guides);
    SerializeObjectList(ar, m_patterns);
    LinksFromIndices();
    SerializeStitchesAndRange(ar);
}

void CStitchFill::CopyGuidesAndPatternsFrom(const CStitchFill* source) {
    if (!source || source == this) return;
    // The const is cast away because the source's own style records receive the indices that its
    // copied guides take along. The last call sets the source's links again from those indices.
    auto* src = const_cast<CStitchFill*>(source);
    src->LinksToIndices();
    CopyObjectList(m_guides, source->m_guides);
    CopyObjectList(m_patterns, source->m_patterns);
    LinksFromIndices();
    src->LinksFromIndices();
}

void CStitchFill::CopyFillFrom(const CStitchFill* source) {
    if (!source || source == this) return;
    m_link = source->m_link;
    m_compensation = source->m_compensation;
    m_header = source->m_header;
    CopyGuidesAndPatternsFrom(source);
    m_stitch.CopyFrom(source->m_stitch);
    m_dStitchRange[0] = source->m_dStitchRange[0];
    m_dStitchRange[1] = source->m_dStitchRange[1];
}

void CStitchFill::CopyFrom(const CStitchRun* source) {
    // A null source also fails this cast and goes on to the base copy.
    if (const auto* fill = dynamic_cast<const CStitchFill*>(source)) {
        CopyFillFrom(fill);
        return;
    }
    // Cloned guides would still point into another object's pattern list.
    CStitchRun::CopyFrom(source);
    // The list is emptied first on purpose: no index can then be resolved, so LinksFromIndices
    // clears the links of the copied pattern guides.
    DeleteAllObjects(m_patterns);
    LinksFromIndices();
}

void CStitchFill::SetPullCompensation(int, double) {}

int CStitchFill::GetGuideCount() const { return CountListElements(m_patterns) + CountListElements(m_guides); }

void CStitchFill::AddPattern(CObject* pattern, int kind) {
    if (!pattern) return;
    // The motif's mode follows the type of this object: 1 for type 210 and 0 for 211. Other types
    // leave the mode as it came.
    if (kind == kTypeMotif && ObjectTypeOf(pattern) == ObjectType::Motif) {
        auto* motif = static_cast<CMotif*>(pattern);
        if (m_header.type == kCopyFillType) motif->m_nMode = 1;
        else if (m_header.type == kMotifFillType) motif->m_nMode = 0;
    }
    AddObjectWithPatternLink(m_guides, m_patterns, pattern, kind);
}

CMotif* CStitchFill::GetMotifPattern() const {
    if (m_guides.IsEmpty() || m_patterns.IsEmpty()) return nullptr;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        const CObject* guide = m_guides.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(guide);
        if (!style || style->role != kTypeMotif || ObjectTypeOf(guide) != ObjectType::Curve) continue;
        // A guide without a header counts as visible; one that is hidden is passed over and the
        // search goes on.
        const DrawObjectHeader* header = GetObjectHeader(guide);
        if (header && !header->visible) continue;
        // Only a link into this object's own list counts.
        if (!style->patternLink || IndexOfPosition(m_patterns, style->patternLink) < 0) continue;
        auto* motif = dynamic_cast<CMotif*>(m_patterns.GetAt(style->patternLink));
        if (motif) return motif;
    }
    return nullptr;
}

// The pattern goes in before the guide is examined. On a 0 answer the list owns the pattern, but
// the guide was not added and remains the caller's.
int CStitchFill::AddPatternWithGuide(CObject* guide, CObject* pattern, int kind) {
    const POSITION link = m_patterns.AddTail(pattern);
    ObjectStyle* s = GetObjectRoleField(guide);
    if (!s) return 0;
    s->role = kind;
    s->patternLink = link;
    m_guides.AddTail(guide);
    return 1;
}

void CStitchFill::RemoveOrphanPatterns() {
    for (POSITION pos = m_patterns.GetHeadPosition(); pos;) {
        // The position is kept because GetNext moves pos on. Removing the element at the kept
        // position then does not disturb the walk.
        const POSITION at = pos;
        CObject* pattern = m_patterns.GetNext(pos);
        bool linked = false;
        for (POSITION g = m_guides.GetHeadPosition(); g && !linked;) {
            const ObjectStyle* s = PatternLinkOf(m_guides.GetNext(g));
            linked = s && s->patternLink == at;
        }
        if (linked) continue;
        m_patterns.RemoveAt(at);
        delete pattern;
    }
}

// Call this after the guide has left m_guides but before it is deleted. While it is still in the
// list, the loop finds its own link and keeps the pattern.
void CStitchFill::RemovePatternLinkedBy(const CObject* removedGuide) {
    const ObjectStyle* removed = PatternLinkOf(const_cast<CObject*>(removedGuide));
    if (!removed || IndexOfPosition(m_patterns, removed->patternLink) < 0) return;
    for (POSITION g = m_guides.GetHeadPosition(); g;) {
        const ObjectStyle* s = PatternLinkOf(m_guides.GetNext(g));
        if (s && s->patternLink == removed->patternLink) return;
    }
    delete m_patterns.GetAt(removed->patternLink);
    m_patterns.RemoveAt(removed->patternLink);
}

CSlantTexture* CStitchFill::GetSlantTexture(int mode) const {
    if (m_patterns.IsEmpty()) return nullptr;
    if (mode == 0) {
        for (POSITION pos = m_patterns.GetHeadPosition(); pos;) {
            CObject* p = m_patterns.GetNext(pos);
            if (ObjectTypeOf(p) == ObjectType::SlantTexture) return static_cast<CSlantTexture*>(p);
        }
        return nullptr;
    }
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* g = m_guides.GetNext(pos);
        const ObjectStyle* s = PatternLinkOf(g);
        if (!s || s->role != kTypeSlantTexture || !s->patternLink) continue;
        // Mode 1 skips drawn guides, and the other nonzero modes skip placeholders.
        if ((mode == 1) != IsPlaceholder(g)) continue;
        CObject* p = m_patterns.GetAt(s->patternLink);
        if (ObjectTypeOf(p) == ObjectType::SlantTexture) return static_cast<CSlantTexture*>(p);
    }
    return nullptr;
}

// Mode 0 gives the head of the list whatever its type, unlike GetSlantTexture, which looks for the
// first slant texture.
CObject* CStitchFill::GetPatternByRole(int mode) const {
    if (mode == 0) return m_patterns.IsEmpty() ? nullptr : m_patterns.GetHead();
    return GetSlantTexture(mode);
}

int CStitchFill::SetAllSlantTextures(const CSlantTexture* texture, int regenerate) {
    if (!texture) return 0;
    int changed = 0;
    for (POSITION pos = m_patterns.GetHeadPosition(); pos;) {
        CObject* p = m_patterns.GetNext(pos);
        if (ObjectTypeOf(p) != ObjectType::SlantTexture) continue;
        static_cast<CSlantTexture*>(p)->CopyFrom(texture);
        changed = 1;
    }
    // Stitches are made once, after the last texture has been set. The answer 1 means that a
    // texture was found, not that its values differed.
    if (changed && regenerate) GenerateStitches();
    return changed;
}

int CStitchFill::IsTwoRailType() const { return IsTwoRailStitchType(m_header.type); }

// The answer is the position of the placeholder itself. To search on, start from the position
// after it, or the same one is found again.
POSITION FindPatternPlaceholder(const CObList* list, const CObList* second, POSITION start) {
    if (!list || !second || list->IsEmpty() || second->IsEmpty()) return nullptr;
    for (POSITION pos = start; pos;) {
        const POSITION at = pos;
        CObject* guide = list->GetNext(pos);
        const ObjectStyle* s = IsPlaceholder(guide) ? PatternLinkOf(guide) : nullptr;
        if (s && s->patternLink) return at;
    }
    return nullptr;
}

POSITION FindFirstPatternPlaceholder(const CObList* list, const CObList* second) {
    if (!list || list->IsEmpty()) return nullptr;
    return FindPatternPlaceholder(list, second, list->GetHeadPosition());
}

CPOINT* CStitchFill::CreateGuideFromRails(CStitchRun* obj, int which, int nodeEdit, const RECT* rect, int add) {
    constexpr int kEntryRole = 13, kExitRole = 14, kBoth = 27;
    if (!obj || (which != kEntryRole && which != kExitRole && which != kBoth)) return nullptr;
    if (!add) return obj->CreateEntryExitPoints(which, nodeEdit, rect, 0);
    // The places come from the object's own rule (rail ends, or the
    // rectangle for a text rail); a role that already has a guide keeps it.
    CPOINT* last = nullptr;
    for (const int role : {kEntryRole, kExitRole}) {
        if ((which != kBoth && which != role) || obj->GetGuideOfRole(role)) continue;
        // The point is requested without add and added here, so NeedsEntryExit decides instead of
        // the addable bits, and a role that is already filled stays untouched.
        CPOINT* made = obj->CreateEntryExitPoints(role, nodeEdit, rect, 0);
        if (!made) continue;
        obj->AddGuide(made, role);
        last = made;
    }
    // For both roles this is the exit point if one was made, otherwise the entry point. Null also
    // covers the case that both roles were already filled.
    return last;
}
