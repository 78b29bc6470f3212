// Cutting a tape at its trims, recognition of its stitches, the tidying of
// the resulting objects, the needle layers and the tape's document requests.
#include "stitchobjects/tape/tapesplit.h"

#include <memory>

#include "document/layer.h"
#include "document/objectparamset.h"
#include "engines/stitchrecognizer.h"
#include "foundation/objectcriteria.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "geometry/matrix.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/tape.h"
#include "view/drawcontext.h"

namespace {

// Empties a tape block by block into new tapes, cutting ahead of a run of at least n jumps, so
// that the jumps open the following piece. Two things are shared across the blocks: the design's
// final jump, looked up before the blocks are drained, and a flag that stays set once the first
// long run or a remainder with a needle point has gone by. The pieces are tidied before the split
// returns. Recognition leaves the tape in place and hands back new objects, called directly or
// through the document request switch.
constexpr int kSatinType = 202;
constexpr int kJumpSatinType = 205;
constexpr int kCutAtTrim = 1;
constexpr double kRecognitionScale = 10.0;
// Layer names: "针头", the needle number, "层"; objects without a needle.
constexpr UINT kIdsNeedle = 3649;
constexpr UINT kIdsLayer = 3721;
constexpr UINT kIdsNoNeedleLayer = 4117;
constexpr UINT kIdsRecognizing = 2095;

// A new tape of the points before at, moved out of block.
CTape* CutBefore(CNeedleStitch& block, POSITION at) {
    auto* piece = new CNeedleStitch(block.GetAttr());
    CNeedleStitch::PointList& pts = block.Points();
    while (!pts.IsEmpty() && pts.GetHeadPosition() != at) piece->Points().AddTail(pts.RemoveHead());
    auto* tape = new CTape(piece, TRUE);
    // The cut is recorded on the piece that ends at it; the block left behind keeps its own link.
    tape->m_link.CutMode = kCutAtTrim;
    return tape;
}

bool HasNeedlePointBefore(const CNeedleStitch::PointList& pts, POSITION at) {
    for (POSITION p = pts.GetHeadPosition(); p && p != at;)
        if (pts.GetNext(p).IsStitchOrJump()) return true;
    return false;
}

// The last jump of the design when no stitch follows it; null otherwise.
const NeedlePoint* FindFinalJump(const CStitch& stitch) {
    // Walks backwards over blocks and points, so function codes after the last jump do not hide
    // it. The result points into the list node itself, since SplitBlock recognises the jump by its
    // address.
    const CObList& blocks = stitch.Blocks();
    for (POSITION b = blocks.GetTailPosition(); b;) {
        const CNeedleStitch::PointList& pts = CStitch::BlockAt(blocks, b)->Points();
        blocks.GetPrev(b);
        for (POSITION p = pts.GetTailPosition(); p;) {
            const NeedlePoint& pt = pts.GetPrev(p);
            if (pt.IsIgnored()) continue;
            if (pt.kind == kPointStitch) return nullptr;
            if (pt.kind == kPointJump) return &pt;
        }
    }
    return nullptr;
}

// Cuts one block at its runs of n jumps into tapes appended to out.
void SplitBlock(CNeedleStitch* block, int n, const NeedlePoint* finalJump, bool& emitted, CObList& out) {
    // With n = 3 and the points S S J J J S S J J J ending the design, the first run cuts off S S.
    // The second run ends at finalJump and is not cut, so J J J S S J J J stays together as the
    // last tape.
    CNeedleStitch::PointList& pts = block->Points();
    int run = 0;
    POSITION runStart = nullptr;
    const NeedlePoint* runEnd = nullptr;
    auto endRun = [&]() {
        if (run >= n) {
            bool cut = true;
            const bool atFirst = runStart == pts.GetHeadPosition();
            // The first long run of the design is special: with no stitch or jump ahead of it in
            // its block it is the way to the first stitch, and any codes before it stay with it.
            if (!emitted) {
                emitted = true;
                if (atFirst || !HasNeedlePointBefore(pts, runStart)) cut = false;
            }
            // A run at the head of the block has nothing before it, and cutting there would append
            // an empty tape.
            if (cut && runEnd != finalJump && !atFirst) out.AddTail(CutBefore(*block, runStart));
        }
        run = 0;
        runStart = nullptr;
    };
    for (POSITION p = pts.GetHeadPosition(); p;) {
        const POSITION at = p;
        const NeedlePoint& pt = pts.GetNext(p);
        // Ignored points neither count towards a run nor break it; a point of another kind than a
        // jump ends it.
        if (pt.IsIgnored()) continue;
        if (pt.kind == kPointJump) {
            if (run++ == 0) runStart = at;
            runEnd = &pt;
            continue;
        }
        endRun();
    }
    // A run reaching the end of the block has no later point to close it.
    endRun();
    // A cut leaves its run in the block, so this is met only by a block that arrived empty.
    if (pts.IsEmpty()) {
        delete block;
        return;
    }
    auto* rest = new CTape(block, TRUE);
    if (rest->m_stitch.GetFirstPoint(1)) emitted = true;
    out.AddTail(rest);
}

CStitch* StitchOf(CObject* obj) { return GetObjectStitch(obj); }

}  // namespace

int CTape::SplitTapeAtTrims(CObList& out, int n) {
    CObList& blocks = m_stitch.Blocks();
    if (blocks.IsEmpty()) return 0;
    const NeedlePoint* finalJump = FindFinalJump(m_stitch);
    bool emitted = false;
    while (!blocks.IsEmpty()) {
        auto* block = static_cast<CNeedleStitch*>(blocks.RemoveHead());
        // A block with fewer than n points cannot hold a run of n jumps. With n zero or negative
        // nothing is cut and each block becomes one tape.
        if (n <= 0 || block->CountPoints() < n) {
            out.AddTail(new CTape(block, TRUE));
            continue;
        }
        SplitBlock(block, n, finalJump, emitted, out);
    }
    // The blocks have left this tape, so its flags and bounds must stop describing them.
    m_stitch.RecalcFlags();
    m_stitch.EmptyBounds();
    MergeCodeOnlyObjects(out);
    return 1;
}

// ---- tidying helpers ----

void MergeCodeOnlyObjects(CObList& list) {
    // A lone object has no neighbour to take its codes, and is left untouched even when it holds
    // nothing else.
    if (list.GetCount() < 2) return;
    bool realSeen = false;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CObject* obj = list.GetNext(pos);
        CStitch* stitch = StitchOf(obj);
        if (!stitch) continue;
        // Must come before the count: an object made of nothing but trailing colour changes can
        // then drop to zero points and be deleted.
        stitch->DropTrailingColourChanges(1);
        if (stitch->GetPointCount() == 0) {
            list.RemoveAt(here);
            delete obj;
            continue;
        }
        if (!stitch->HasOnlyCodePoints()) {
            realSeen = true;
            continue;
        }
        POSITION before = here;
        list.GetPrev(before);
        // Codes go back to the previous object once one with needle points has been seen, or when
        // this is the last entry; otherwise they go forward. GetPrev has made before null if this
        // is the head.
        const bool toPrevious = (realSeen || !pos) && before;
        CObject* receiver = toPrevious ? list.GetAt(before) : (pos ? list.GetAt(pos) : nullptr);
        CStitch* target = receiver ? StitchOf(receiver) : nullptr;
        if (!target) continue;
        target->AppendBlocksFrom(*stitch);
        list.RemoveAt(here);
        delete obj;
        if (!toPrevious) list.GetNext(pos);  // the receiver is passed over
    }
}

void RefreshStitchAttributes(CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        if (CStitch* stitch = StitchOf(list.GetNext(pos))) stitch->TakeFirstDrawnAttr();
    }
}

// The recognised stitches are the point of the object: they go along.
int ConvertSatinToJumpSatin(CStitchFill* satin, CStitchFill* jumpSatin) {
    if (!satin || !jumpSatin) return 0;
    return satin->ChangeStitchType(jumpSatin, 1);
}

int ConvertMultiJumpSatins(CObList& list, SatinConversion convert) {
    int replaced = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CObject* obj = list.GetNext(pos);
        if (ObjectTypeOf(obj) != ObjectType::Satin) continue;
        auto* satin = static_cast<CStitchFill*>(obj);
        // One jump is still an ordinary satin; conversion starts at two.
        if (satin->m_stitch.CountPointsOfKind(kPointJump, 0) <= 1) continue;
        const auto* templ = dynamic_cast<const CJumpSat*>(GetGlobalObjectParams().GetDefaultObject(kJumpSatinType));
        // Starts from the default jump satin's settings if there is one of that class. Until
        // release() the pointer owns the new object, so a refused conversion frees it and the
        // satin stays in the list.
        std::unique_ptr<CJumpSat> jumpSatin(templ ? new CJumpSat(*templ) : new CJumpSat);
        if (!convert || !convert(satin, jumpSatin.get())) continue;
        // The satin's place and flags; the new object keeps its own type.
        const int type = jumpSatin->m_header.type;
        jumpSatin->m_header = satin->m_header;
        jumpSatin->m_header.type = type;
        list.SetAt(here, jumpSatin.release());
        delete satin;
        replaced = 1;
    }
    return replaced;
}

// ---- needle layers ----

namespace {

int NeedleOf(CObject* obj) {
    // Falls back to a second lookup for category 1 objects and groups; a negative result means no
    // needle.
    int needle = GetGroupOrStitchAttr(obj, 1, 0);
    if (needle >= 0) return needle;
    const ObjectType t = ObjectTypeOf(obj);
    if (GetObjectCategory(t) != 1 && t != ObjectType::Group) return -1;
    needle = GetGroupOrStitchAttr(obj, 0, 0);
    return needle;
}

CString NeedleLayerName(int needle) {
    CString number;
    // Needles count from 0 inside and from 1 in the name: needle 0 gives a layer numbered 1.
    number.Format("%d", needle + 1);
    return LoadResString(kIdsNeedle, 0) + " " + number + " " + LoadResString(kIdsLayer, 0);
}

}  // namespace

void DistributeToNeedleLayers(CObList& objects, CObList& layers, const COLORREF* colours) {
    // Layers follow the order of the objects, not the set of needles: needles 0, 0, 1, 0 give
    // three layers, numbered 1, 2 and 1. Sewing order would be lost if equal needles were
    // gathered.
    int last = -1;
    CLayer* current = nullptr;
    const CString noNeedle = LoadResString(kIdsNoNeedleLayer, 0);
    while (!objects.IsEmpty()) {
        CObject* obj = objects.RemoveHead();
        const int needle = NeedleOf(obj);
        if (needle < 0) {
            if (!current || current->m_strName != noNeedle) {
                current = new CLayer(noNeedle);
                layers.AddTail(current);
            }
            current->AddObject(obj);
            // Forgetting the needle makes the next object with one open a new layer, even if it
            // has the same needle as before the gap.
            last = -1;
            continue;
        }
        if (!current || needle != last) {
            current = new CLayer(NeedleLayerName(needle));
            // The bound keeps the needle inside the colour table; beyond it the layer keeps its
            // default colour.
            if (colours && needle <= CNeedleStitch::kMaxAttr) {
                current->m_colour = colours[needle];
                current->RecreatePen();
            }
            layers.AddTail(current);
        }
        current->AddObject(obj);
        last = needle;
    }
}

// ---- recognition and requests ----

CObject* CTape::Recognize() {
    BeginStatusProgress(LoadResString(kIdsRecognizing, 0));
    CObList results;
    try {
        std::unique_ptr<CStitchRecognizer> recognizer = MakeStitchRecognizer(nullptr, m_stitch.GetMaxBlockSize());
        recognizer->SetScale(1, kRecognitionScale);
        recognizer->RecognizeTape(this, results);
    } catch (...) {
        // Objects already recognised belong to this list until they are returned, so a failure
        // frees them and closes the progress display before passing the exception on.
        results.RemoveAndDeleteAll();
        EndStatusProgress();
        throw;
    }
    EndStatusProgress();
    if (results.IsEmpty()) return nullptr;
    // The tape's link describes what follows its last stitch, so it goes to the last result alone:
    // of A, B and C, C receives it, with the cut mode set when the tape was split.
    if (auto* link = static_cast<LinkLineParams*>(GetObjectPart(results.GetTail(), kPartLinkLine))) *link = m_link;
    if (results.GetCount() == 1) return results.RemoveHead();
    auto* group = new CGroup;
    while (!results.IsEmpty()) group->AddObject(results.RemoveHead());
    return group;
}

CObject* CTape::ApplyDocOp(DocOpRequest& r, int testOnly) {
    if (!IsObjectSelectable(this, r.pFilter)) return nullptr;
    const int op = r.op;
    constexpr int kOpLinkLine = 3, kOpRecognize = 202;
    // A test answers for these operations without looking at the pointers, so a real run may still
    // return null, for example for a missing matrix. The other operations run the same either way.
    if (testOnly && (op == DocOpRequest::kOpTransform || op == kOpLinkLine || op == DocOpRequest::kOpCopyParams ||
                     op == kOpRecognize || op == DocOpRequest::kOpCopy))
        return this;
    switch (op) {
    case DocOpRequest::kOpTransform: {
        const auto* m = static_cast<const AffineMatrix*>(r.pointers[0]);
        if (!m) return nullptr;
        Transform(*m, 0, 0, 0);
        return this;
    }
    case kOpLinkLine:
        if (!r.pointers[0]) return nullptr;
        m_link = *static_cast<const LinkLineParams*>(r.pointers[0]);
        return this;
    case DocOpRequest::kOpCopyParams: {
        auto* source = static_cast<CObject*>(r.pointers[0]);
        const auto* comp = source ? static_cast<CompensationParams*>(GetObjectPart(source, kPartCompensation)) : nullptr;
        if (!comp) return nullptr;
        m_compensation = *comp;
        return this;
    }
    // Unlike the other operations, this returns a new object in place of this, or null if nothing
    // was recognised.
    case kOpRecognize: return Recognize();
    case DocOpRequest::kOpCopy: {
        auto* source = dynamic_cast<CTape*>(static_cast<CObject*>(r.pointers[0]));
        if (!source) return nullptr;
        CopyFrom(source);
        return this;
    }
    case DocOpRequest::kOpUniteBounds: r.rect = m_header.bounds; return this;
    case DocOpRequest::kOpMatchType:
        // On another type pResult is left as it was.
        if (r.word != kTypeCode) return nullptr;
        r.pResult = this;
        return this;
    case DocOpRequest::kOpMatchAny: r.pResult = this; return this;
    default: return nullptr;
    }
}
