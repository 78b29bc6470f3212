/*
 * Keeps a tape's needle points in a stitch container and mirrors their bounds in the object
 * header. Drawing and hit tests start from that header rectangle, so whatever changes the points
 * must move or recompute it as well. The finer hit tests build a temporary region from the needle
 * points once the rectangle matches. Their results pass through UpdateSelection, which applies the
 * selection mode.
 */
#include "stitchobjects/tape.h"

#include <memory>

#include "document/designinfo.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "foundation/progress.h"
#include "foundation/records_stitch.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "geometry/rectvisible.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/archive.h"
#include "view/drawcontext.h"

IMPLEMENT_SERIAL(CTape, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Search kind of a pick request that tests only the inside.
constexpr int kSearchInsideOnly = 100;

}  // namespace

CTape::CTape() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    m_stitch.SetOwner(this);
}

CTape::CTape(CNeedleStitch* block, BOOL bounds) : CTape() {
    if (block) m_stitch.Blocks().AddTail(block);
    // Without bounds the header rectangle does not cover the block yet, so UpdateBounds has to run
    // before the tape is hit-tested.
    if (bounds) UpdateBounds(1);
}

CTape::~CTape() {
    DeleteHistoryList(m_history);
    m_recognised.RemoveAndDeleteAll();
}

void CTape::Serialize(CArchive& ar) {
    // A tape of another version would be read out of step with the rest of
    // the design.
    CCurve::ExchangeVersion(ar, kStoredVersion, "CTape");
    // The order of these calls is the stored layout for loading and storing alike. Moving or
    // inserting a record would put existing designs out of step.
    SerializeDrawObjectHeader(ar, m_header);
    SerializeLinkLineParams(ar, m_link);
    SerializeCompensationParams(ar, m_compensation);
    m_stitch.Serialize(ar);
    SerializeTapeFlag(ar, m_byTapeFlag);
    ++ar.m_nObjectCounter;
    ShowObjectStorageProgress(ar);
}

CTape* CTape::Clone() const {
    auto* t = new CTape;
    t->CopyFrom(this);
    return t;
}

// A null source or the tape itself changes nothing. Selection, editing state, recognised objects
// and history are not copied, so a clone starts unselected and without undo steps, while an
// existing target keeps its own.
void CTape::CopyFrom(const CTape* source) {
    if (!source || source == this) return;
    m_header = source->m_header;
    m_link = source->m_link;
    m_compensation = source->m_compensation;
    m_stitch.CopyFrom(source->m_stitch);
    m_nSequinCodeMode = source->m_nSequinCodeMode;
    // Nothing here reads the flag, but a copy must write back what was read.
    m_byTapeFlag = source->m_byTapeFlag;
}

void CTape::CopyCompensation(const CTape* source) {
    if (source) m_compensation = source->m_compensation;
}

RECT CTape::UpdateBounds(int withHandle) {
    m_stitch.RecalcBounds();
    m_header.bounds = m_stitch.GetBounds();
    DrawObjectHeader::UpdateCentre(&m_header, withHandle);
    return m_header.bounds;
}

// Skips the walk over the points that UpdateBounds makes, so the container's bounds must already
// be current; otherwise the header takes over an outdated rectangle.
RECT CTape::TakeStitchBounds(int withHandle) {
    m_header.bounds = m_stitch.GetBounds();
    DrawObjectHeader::UpdateCentre(&m_header, withHandle);
    return m_header.bounds;
}

int CTape::SetVisibleState(int flag) {
    if (flag) {
        m_header.bounds = {0, 0, 0, 0};
        m_stitch.SetVisibleState(flag);
    } else {
        UpdateBounds(1);
    }
    return 1;
}

int CTape::GetEndPoints(POINT* first, POINT* last) const {
    const NeedlePoint* a = m_stitch.GetFirstPoint(1);
    const NeedlePoint* b = m_stitch.GetLastPoint(1);
    // Both ends are found before either output is written, so a result of 0 leaves the caller's
    // points unchanged.
    if (!a || !b) return 0;
    if (first) *first = POINT{a->x, a->y};
    if (last) *last = POINT{b->x, b->y};
    return 1;
}

int CTape::AddToStatistics(DesignInfo& info) const {
    info.stats.AddStitchObject(kTypeCode, m_stitch.GetPointCount(), 0, false);
    m_stitch.AddToStatistics(info);
    return 1;
}

int CTape::ReverseStitches() {
    m_stitch.Reverse(1);
    return 1;
}

// ---- geometry ----

void CTape::Transform(const AffineMatrix& m, int x, int y, int useGivenHandle) {
    // Saved first, because UpdateBounds(1) below resets the handle to the centre.
    const POINT oldHandle{m_header.refX, m_header.refY};
    // The comparison is exact: a matrix even slightly off the identity takes the general path. A
    // shift of (12.4, -3.6) moves each point by (12, -4), which keeps the distances between
    // stitches unchanged.
    const bool translation = m.m[0][0] == 1.0 && m.m[0][1] == 0.0 && m.m[1][0] == 0.0 && m.m[1][1] == 1.0;
    if (translation) {
        const int dx = RoundToNearest(m.m[2][0]);
        const int dy = RoundToNearest(m.m[2][1]);
        m_stitch.Offset(dx, dy);
        DrawObjectHeader::Offset(&m_header, dx, dy);
    } else {
        m_stitch.Transform(m);
        UpdateBounds(1);
    }
    DrawObjectHeader::UpdateCentre(&m_header, 0);
    if (useGivenHandle) {
        m_header.refX = x;
        m_header.refY = y;
    } else {
        // Starts from the saved handle, not the header's current one, which may already have
        // moved. With a shift of 5, a handle at 10 must end at 15, not 20.
        POINT h = oldHandle;
        TransformPoint(h, m);
        m_header.refX = h.x;
        m_header.refY = h.y;
    }
}

void CTape::Offset(double dx, double dy) {
    // Rounded once, so stitches and header move by the same amount. Fractions are not carried
    // over: two moves by 0.4 change nothing, while one by 0.8 moves a unit.
    const int x = RoundToNearest(dx), y = RoundToNearest(dy);
    m_stitch.Offset(x, y);
    DrawObjectHeader::Offset(&m_header, x, y);
}

// ---- drawing ----

void CTape::Draw(DrawContext& c) {
    DisplaySwitches* sw = c.pSwitches;
    // Tested first, so in this view neither the outline setting, the visibility test nor an
    // aborted slow draw holds back the stitches.
    if (sw && sw->stitchesOnly) {
        m_stitch.Draw(c, m_bSelected, m_bEditing);
        return;
    }
    if (c.nOutlineOnly == 1) return;
    const bool stop = sw && sw->slowAborted;
    if (IsObjectDrawable(&m_header, nullptr, &c) && IsRectVisibleInContext(c, m_header.bounds, 1)) {
        if (stop) return;
        m_stitch.DrawWithPointMarks(c, m_bSelected, m_bEditing);
        m_stitch.UpdateDrawEnd(this, c, m_bSelected || m_bEditing);
        return;
    }
    if (stop) return;
    // A tape that is not painted still passes its drawing state on, so that the objects drawn
    // after it continue from the right place.
    m_stitch.DrawPassThrough(c, m_bSelected, m_bEditing);
    m_stitch.UpdateDrawEnd(this, c, m_bSelected || m_bEditing);
    m_stitch.TrackSchiffliState(c);
}

// ---- selection ----

int CTape::UpdateSelection(int hit, RECT* rectOut, int mode) {
    // Mode -1 returns the hit without touching the flag or rectOut. In the other modes rectOut is
    // written only if the tape ends up selected, so callers must not read it after a 0.
    switch (mode) {
    case -1: return hit;
    case 0: m_bSelected = hit ? 1 : 0; break;
    case 1:
        if (!m_bSelected) m_bSelected = hit ? 1 : 0;
        break;
    // Toggling needs a hit: a selected tape that is hit becomes unselected, and a miss leaves the
    // flag as it was.
    case 2: m_bSelected = (m_bSelected != 0) != (hit != 0) ? 1 : 0; break;
    default: break;
    }
    if (m_bSelected && rectOut) *rectOut = m_header.bounds;
    return m_bSelected;
}

int CTape::HitTestPoint(int x, int y, RECT* rectOut, int mode, PickRequest* request) {
    // Returns before UpdateSelection, so a tape that may not be picked keeps its flag even in mode
    // 0.
    if (!IsObjectSelectable(this, request)) return 0;
    // Mode 1 never clears the flag, so the costlier region test can be left out.
    if (mode == 1 && m_bSelected) return UpdateSelection(1, rectOut, mode);
    const POINT p{x, y};
    int hit = PtInRect(&m_header.bounds, p) ? 1 : 0;
    // Without a request, or with search mode 0, a point in the rectangle is enough. Other modes
    // refine a hit, never a miss.
    if (hit && request && request->searchMode != 0) {
        if (request->searchMode == kSearchInsideOnly) {
            hit = 0;  // a tape has no outline to be inside of
        } else {
            std::unique_ptr<CPolyLine> region(m_stitch.BuildHitRegion());
            int kind = 0;
            // Inside the region or on its outline both count. The outline test runs only when the
            // inside test fails, so request->hit is not handed on for a point inside.
            hit = region && (region->PtInPolygon(x, y) || region->HitTest(x, y, &kind, 0, &request->hit, -1) >= 0)
                      ? 1
                      : 0;
        }
    }
    return UpdateSelection(hit, rectOut, mode);
}

// Leaves the selection alone. The rectangle test spares building the region for distant points,
// and a tape that yields no region contains no point.
int CTape::PtInside(int x, int y) const {
    const POINT p{x, y};
    if (!PtInRect(&m_header.bounds, p)) return 0;
    std::unique_ptr<CPolyLine> region(m_stitch.BuildHitRegion());
    return region && region->PtInPolygon(x, y) ? 1 : 0;
}

int CTape::HitTestBounds(int x, int y, RECT* rectOut, int mode) {
    const POINT p{x, y};
    return UpdateSelection(PtInRect(&m_header.bounds, p) ? 1 : 0, rectOut, mode);
}

int CTape::SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode) {
    if (!lasso || !IsHeaderVisible(&m_header)) return 0;
    if (mode == 1 && m_bSelected) return UpdateSelection(1, rectOut, mode);
    int hit = 0;
    // A lasso clear of the bounds skips the region but still reaches UpdateSelection, since mode 0
    // must unselect a missed tape.
    if (RectsIntersect(lasso->m_header.bounds, m_header.bounds)) {
        std::unique_ptr<CPolyLine> region(m_stitch.BuildHitRegion());
        hit = region && CPolyLine::IsInsidePolygon(region.get(), lasso, lassoData ? lassoData[0] : 0) ? 1 : 0;
    }
    return UpdateSelection(hit, rectOut, mode);
}

int CTape::HitTestRect(const RECT& area, RECT* rectOut, int mode, PickRequest* request) {
    if (!IsObjectSelectable(this, request)) return 0;
    int hit = 0;
    if (RectsIntersect(area, m_header.bounds)) {
        std::unique_ptr<CPolyLine> region(m_stitch.BuildHitRegion());
        // The region decides, not the bounds: an area that only touches an empty corner of the
        // rectangle need not select the tape.
        hit = region && region->SelectInRect(&area, nullptr, -1) ? 1 : 0;
    }
    return UpdateSelection(hit, rectOut, mode);
}
