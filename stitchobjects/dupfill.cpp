// Copy fill generation: the motif's shapes become shape copies among the
// guides, or the motif's stitches are copied along the guide into the
// object's stitches. Both run the copy-fill engine over a work buffer of
// their own.
#include "stitchobjects/dupfill.h"

#include <memory>
#include <new>

#include "engines/dupfill.h"
#include "foundation/memarena.h"
#include "foundation/records_header.h"
#include "library/motif.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitch/needlestitch.h"
#include "stitch/resample.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/dupfillbuffer.h"
#include "stitchobjects/generationframe.h"

namespace {

// The stitch-length pass after the copies: short stitches dropped, long
// ones cut into equal pieces whose inserted points are jumps.
constexpr int kDropShort = 1;
constexpr int kSplitLong = 1;
constexpr int kEqualPieces = 0;
constexpr double kSplitFactor = 0.3;
constexpr int kSplitAsJumps = 1;

bool IsCopy(const CObject* guide) {
    const ObjectStyle* style = GetObjectRoleField(guide);
    return style && style->role == CDupFill::kRoleCopy;
}

}  // namespace

// The mode is decided anew on each call from the first pattern and the guides, so exchanging the
// motif can switch it.
int CDupFill::GenerateStitches() {
    return HasVectorCopies() ? ReplaceShapeCopies() : GenerateCopiedStitches();
}

// The old copies are removed before the new ones are built. Their colour is saved on the way,
// because afterwards no copy is left to read it from; where the old copies differ, the last one in
// the list decides.
int CDupFill::ReplaceShapeCopies() {
    bool removed = false;
    COLORREF colour = 0;
    int colourIndex = -1;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the node at the remembered position is removed, so the walk
        // never continues from a freed node.
        const POSITION at = pos;
        CObject* guide = m_guides.GetNext(pos);
        if (!IsCopy(guide)) continue;
        const ObjectStyle* style = GetObjectRoleField(guide);
        colour = style->colour;
        colourIndex = style->paletteIndex;
        removed = true;
        m_guides.RemoveAt(at);
        delete guide;
    }
    CGroup* group = BuildObjectCopies();
    if (!group) return 0;
    int result = 0;
    if (!group->m_members.IsEmpty()) {
        // Recoloured copies keep their colour through the regeneration.
        if (removed) group->SetColor(colour, colourIndex);
        while (!group->m_members.IsEmpty()) {
            // The member leaves the group before the guides take it over, so it is never held by
            // both.
            CObject* member = group->m_members.RemoveHead();
            ObjectInfo info;
            GetObjectInfo(member, info);
            if (info.kind == 0 && AddGuide(member, kRoleCopy))
                result = 1;
            else
                delete member;
        }
    }
    delete group;
    // The bounds are renewed even when no copy was added, since the removal alone may have shrunk
    // them.
    RecalcBounds(1);
    return result;
}

int CDupFill::GenerateCopiedStitches() {
    const DupFillParams& p = m_params;
    return RunGenerationFrameOwnMemory(*this, [&] {
        // The result turns to stored only as the last step of the work. An early return, a missing
        // buffer or an exhausted arena all leave it at nothing, so the return value of
        // RunCopyEngine need not be looked at.
        GenerationStep result = kStepNothing;
        RunCopyEngine(*this, kStitchBufferSize, [&](CDupFillEngine& engine, CMemArena& arena) {
            int n = 0;
            if (engine.KeepFunctionCodes()) {
                StitchRecord* records = engine.GenerateStitchRecords(&n);
                if (!records || n < 1) return;
                // The returned pointer replaces the old one, as the block may now lie elsewhere.
                // Resampling takes n by address and can change it, hence the second test for an
                // empty result.
                records = static_cast<StitchRecord*>(arena.KeepBlockAtBase(records, sizeof(StitchRecord) * n, true));
                records = ResampleStitchRecords(arena, records, &n, kDropShort, p.minStep, kSplitLong, p.maxStep,
                                                kEqualPieces, kSplitFactor, kSplitAsJumps);
                if (!records || n < 1) return;
                m_stitch.AppendFromStitchRecords(records, n);
            } else {
                EnginePoint* points = engine.GenerateStitchPoints(&n);
                if (!points || n < 1) return;
                points = static_cast<EnginePoint*>(arena.KeepBlockAtBase(points, sizeof(EnginePoint) * n, true));
                points = ResampleEnginePoints(arena, points, &n, kDropShort, p.minStep, kSplitLong, p.maxStep,
                                              kEqualPieces, kSplitFactor, kSplitAsJumps);
                if (!points || n < 1) return;
                // The points are stored as a single new block, which is given the container's
                // leading attribute.
                m_stitch.Blocks().AddTail(new CNeedleStitch(points, n, m_stitch.GetLeadingAttr()));
            }
            result = kStepStored;
        });
        return result;
    });
}

CGroup* CDupFill::BuildObjectCopies() {
    // This finds a colour only while old copies are still among the guides. ReplaceShapeCopies has
    // already removed them when it calls, which is why it recolours the group itself.
    const ObjectStyle* first = HasVectorCopies() ? GetFirstCopyStyle() : nullptr;
    const bool found = first != nullptr;
    const COLORREF colour = found ? first->colour : 0;
    const int colourIndex = found ? first->paletteIndex : -1;
    // The group is created before the engine runs and returned in any case. Without a buffer it
    // comes back empty, not null.
    auto* group = new CGroup;
    RunCopyEngine(*this, kCopyBufferSize,
                  [&](CDupFillEngine& engine, CMemArena&) { engine.GenerateObjectCopies(group); });
    group->RecalcBounds();
    if (found) group->SetColor(colour, colourIndex);
    return group;
}

void CDupFill::SetLengthFromMotif(int both) {
    const CMotif* motif = GetMotifPattern();
    if (!motif) return;
    const double length = motif->GetRepeatLength();
    // The step always takes the length, the spacing only when both is set. Without a motif neither
    // changes.
    m_params.step = length;
    if (both) m_params.spacing = length;
}

BOOL CDupFill::HasVectorCopies() const {
    if (m_patterns.IsEmpty() || m_guides.IsEmpty()) return FALSE;
    const CObject* pattern = m_patterns.GetHead();
    // The type test must come first, because the static cast to CMotif below relies on it. Only
    // the first pattern counts.
    if (GetPatternType(pattern) != kTypeMotif) return FALSE;
    return static_cast<const CMotif*>(pattern)->GetCommonCategory() == 0 ? TRUE : FALSE;
}

const ObjectStyle* CDupFill::GetFirstCopyStyle() const {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        const CObject* guide = m_guides.GetNext(pos);
        if (IsCopy(guide)) return GetObjectRoleField(guide);
    }
    return nullptr;
}

BOOL CDupFill::SetCopiesParam(COLORREF colour, int colourIndex) {
    BOOL changed = FALSE;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* guide = m_guides.GetNext(pos);
        if (!IsCopy(guide)) continue;
        // The record is copied by value because SetObjectColor may rewrite the one behind the
        // pointer. Comparing through the pointer would then set the new state against itself and
        // miss the change.
        const ObjectStyle before = *GetObjectRoleField(guide);
        SetObjectColor(guide, colour, colourIndex);
        const ObjectStyle* after = GetObjectRoleField(guide);
        if (after->colour != before.colour || after->paletteIndex != before.paletteIndex) changed = TRUE;
    }
    return changed;
}
