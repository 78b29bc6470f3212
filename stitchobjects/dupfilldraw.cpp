// The copy fill on screen: its shape copies after its stitches, the grey
// frames of where the copies go, and the handle (the first copy's end)
// whose drag scales and turns the motif about the first copy's start.
#include <cmath>

#include "engines/dupfill.h"
#include "foundation/colors.h"
#include "foundation/hittest.h"
#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "foundation/records_header.h"
#include "foundation/viewmapping.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/rectvisible.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/dupfillbuffer.h"
#include "view/drawcontext.h"
#include "view/pointmarker.h"

namespace {

constexpr COLORREF kFrameColour = RGB(192, 192, 192);
// Device half size of the handle's square marker.
constexpr int kHandleHalfSize = 3;
// The hit kind of the handle (no guide position).
constexpr int kHitHandle = 3;
// A drag nearer than this to the pivot changes nothing.
constexpr double kMinDragLength = 1.0;

// A guide without a style record counts as a copy here, unlike in IsCopy of the generation code.
// Draw takes the guides that pass this test and DrawGuidesWithFrames those that fail it, so the
// two divide the guides between them.
bool IsCopyOrPlain(const CObject* guide) {
    const ObjectStyle* style = GetObjectRoleField(guide);
    return !style || style->role == CDupFill::kRoleCopy;
}

// The words hold two points one after the other: 100, 200, 400, 200 means a start at (100, 200)
// and an end at (400, 200).
POINT FirstCopyStart(const DupFillParams& p) { return POINT{p.words[0], p.words[1]}; }
POINT FirstCopyEnd(const DupFillParams& p) { return POINT{p.words[2], p.words[3]}; }

// A hit on a guide carries its list position in hitObject, so the handle is known by a null
// position together with its kind.
bool IsHandleHit(const HitTestInfo* hit) { return hit && !hit->hitObject && hit->hitKind == kHitHandle; }

// Drawn twice, the preview leaves the picture as it was.
void DrawXor(CCurve* curve, DrawContext* ctx) {
    if (!curve || !ctx || !ctx->pDC) return;
    CROP2Guard rop(ctx->pDC, R2_XORPEN);
    curve->Draw(ctx, FALSE);
}

}  // namespace

void CDupFill::Draw(DrawContext* ctx) {
    CDupFillBase::Draw(ctx);
    if (!ctx || !HasVectorCopies() || ctx->nOutlineOnly == 1) return;
    // An editing copy fill shows its copies outside the normal paint; any
    // other hides them while the outline display is on.
    if (m_bEditing ? ctx->normalPaint != 0 : (ctx->pSwitches && ctx->pSwitches->showOutlines != 0)) return;
    if (!IsObjectDrawable(&m_header, nullptr, ctx) || !IsRectVisibleInContext(*ctx, m_header.bounds, 1)) return;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* guide = m_guides.GetNext(pos);
        if (IsCopyOrPlain(guide)) DrawObject(guide, ctx);
    }
}

int CDupFill::DrawGuidesWithFrames(DrawContext* ctx, int frames) {
    if (m_guides.IsEmpty()) return 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* guide = m_guides.GetNext(pos);
        if (!IsCopyOrPlain(guide)) DrawObjectGuides(guide, ctx);
    }
    int result = frames ? DrawCopyFrames(ctx) : 0;
    if (m_pDragPreview) {
        m_pDragPreview->Draw(ctx, FALSE);
        result = 1;
    }
    return result;
}

int CDupFill::DrawCopyFrames(DrawContext* ctx) {
    // A list that already exists is kept, so during a drag, with m_bKeepFrames set, the frames are
    // computed once and reused at each redraw. Otherwise they are deleted right after drawing and
    // computed afresh next time.
    ComputeCopyFrames();
    if (m_pFrameList) {
        for (POSITION pos = m_pFrameList->GetHeadPosition(); pos;) {
            auto* frame = static_cast<CCurve*>(m_pFrameList->GetNext(pos));
            frame->SetNodeEditMode(TRUE);
            frame->SetColor(kFrameColour, -1);
            frame->Draw(ctx, FALSE);
        }
        if (!m_bKeepFrames) {
            DeleteAllObjects(*m_pFrameList);
            delete m_pFrameList;
            m_pFrameList = nullptr;
        }
    }
    if (!ctx || !ctx->pDC) return 0;
    CDC* dc = ctx->pDC;
    CBrush brush;
    brush.CreateSolidBrush(m_BaseHandColor);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&g_penBaseHand);
    // Outside editing the mode is only read, so that the restoring call below fits both cases. In
    // editing the marker is drawn with XOR, and drawing it again at the same place removes it.
    const int oldRop = m_bEditing ? dc->SetROP2(R2_XORPEN) : dc->GetROP2();
    POINT handle = FirstCopyEnd(m_params);
    MapDocToClientEx(handle, ctx->bMapWithScroll != 0, ctx->mapping);
    DrawPointMarker(dc, handle.x, handle.y, kHandleHalfSize, kHandleHalfSize, 0, 1);
    dc->SetROP2(oldRop);
    // The old pen and brush go back first, because GDI objects must not be deleted while selected
    // into a device context. The shared pen is left alone.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    return brush.DeleteObject();
}

int CDupFill::ComputeCopyFrames() {
    if (m_pFrameList) return 1;
    RunCopyEngine(*this, kCopyBufferSize,
                  [&](CDupFillEngine& engine, CMemArena&) { m_pFrameList = engine.GenerateCopyFrames(); });
    return m_pFrameList ? 1 : 0;
}

int CDupFill::PickGuideNode(int x, int y, int* hitKind, const ViewMapping* mapping, HitTestInfo& info, int flags) {
    info.Init(this);
    if (m_guides.IsEmpty()) return -1;
    const POINT handle = FirstCopyEnd(m_params);
    const HitTolerance& t = info.tolerance;
    // The handle is tested before the guides, so it wins where both lie under the point.
    if (t.mode == 0 && PtInHitBox(x, y, t.nodePickDistance, t.nodePickDistance, handle.x, handle.y, 0)) {
        info.owner = this;
        info.hitObject = nullptr;
        info.hitKind = kHitHandle;
        info.pickedX = x;
        info.pickedY = y;
        info.tolerance.ResetFoundCode();
        if (hitKind) *hitKind = kHitHandle;
        return 0;
    }
    POSITION at = nullptr;
    const int result = HitTestObjectList(m_guides, x, y, hitKind, mapping, info, &at, flags);
    // The guide is reported by its list position, which EditNode later hands to GetAt.
    info.hitObject = at;
    return result;
}

int CDupFill::GuideNodeOpKeep(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    // The flag keeps the frame list alive over the redraws of a drag, until GuideNodeOp clears it.
    m_bKeepFrames = 1;
    ComputeCopyFrames();
    return CDupFillBase::GuideNodeOpKeep(ctx, hit, x, y);
}

int CDupFill::EditNode(DrawContext* ctx, HitTestInfo* hit, int x, int y, int x2, int y2) {
    if (m_guides.IsEmpty()) return 0;
    if (hit && hit->hitObject) return EditObjectNode(ctx, m_guides.GetAt(hit->hitObject), hit, x, y, x2, y2);
    const CMotif* motif = GetMotifPattern();
    if (!IsHandleHit(hit) || !motif) return 0;
    const int mirror = m_params.mirror == CDupFillEngine::kMirrorAll || m_params.mirror == CDupFillEngine::kMirrorEven;
    AffineMatrix drag;
    double ratio = 0.0, turn = 0.0;
    const POINT start = FirstCopyStart(m_params);
    // A drag too close to the start returns 1 and leaves the last preview standing.
    if (!ComputeHandleTransform(start, FirstCopyEnd(m_params), POINT{x2, y2}, &ratio, &turn, mirror, drag)) return 1;
    // The first move builds the frame at the place of the present first copy. Later moves start
    // again from this unchanged frame, so each drag matrix applies to the same base and rounding
    // does not add up.
    if (!m_pFramePreview) {
        m_pFramePreview = BuildMotifFrame(motif);
        if (!m_pFramePreview) return 0;
        const POINT refStart = motif->m_refStart, refEnd = motif->m_refEnd;
        // The transform takes the turn in the opposite sense: a rotation of a quarter turn is
        // passed as three quarters. Zero stays zero and does not become a full turn.
        const double angle = m_params.rotation != 0.0 ? g_twoPi - m_params.rotation : 0.0;
        AffineMatrix m;
        CDupFillEngine::BuildMotifTransform(m, refStart.x, refStart.y, refEnd.x, refEnd.y, m_params.scale, angle, 0);
        m_pFramePreview->Transform(&m, 0, 0, FALSE);
        const POINT end = FirstCopyEnd(m_params);
        // With a step, the motif's reference points are mapped to the first copy's start and end.
        // Without one the frame is only shifted: a reference start of (10, 20) and a start of
        // (110, 70) give an offset of 100 and 50.
        if (m_params.step != 0.0)
            CDupFillEngine::MapReferenceToSegment(m, start.x, start.y, end.x, end.y, refStart.x, refStart.y,
                                                  refEnd.x, refEnd.y);
        else
            MatrixTranslateD(m, double(start.x) - refStart.x, double(start.y) - refStart.y);
        m_pFramePreview->Transform(&m, 0, 0, FALSE);
        m_pDragPreview = CCurve::CreateCopy(m_pFramePreview);
        m_pDragPreview->SetNodeEditMode(TRUE);
        m_pDragPreview->SetColor(InvertColor(kFrameColour), -1);
    } else {
        // The old preview has to be wiped before its points change. Drawn afterwards, the XOR
        // would miss the old lines and leave them on the screen.
        DrawXor(m_pDragPreview, ctx);
        m_pDragPreview->CopyFrom(m_pFramePreview);
        m_pDragPreview->SetNodeEditMode(TRUE);
        m_pDragPreview->SetColor(InvertColor(kFrameColour), -1);
    }
    m_pDragPreview->Transform(&drag, 0, 0, FALSE);
    DrawXor(m_pDragPreview, ctx);
    return 1;
}

int CDupFill::GuideNodeOp(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    // With the flag cleared, the next DrawCopyFrames deletes the kept list after drawing it. The
    // second call below therefore computes new frames from the changed scale and rotation.
    m_bKeepFrames = 0;
    const bool regenerate = g_embroiderySysParams.bInstantCreateStitch != 0;
    if (!regenerate) DrawCopyFrames(ctx);
    if (IsHandleHit(hit) && m_pDragPreview) {
        DrawXor(m_pDragPreview, ctx);
        AffineMatrix unused;
        double ratio = 0.0, turn = 0.0;
        // The matrix is not needed here, and ratio and turn do not depend on the mirror argument,
        // so 0 will do.
        if (ComputeHandleTransform(FirstCopyStart(m_params), FirstCopyEnd(m_params), POINT{x, y}, &ratio, &turn, 0,
                                   unused)) {
            // Both values are relative to the state before the drag. At scale 1.5, pulling the
            // handle from 100 to 200 units away gives ratio 2 and a new scale of 3.
            m_params.scale *= ratio;
            m_params.rotation += turn;
        }
    }
    if (!regenerate) DrawCopyFrames(ctx);
    CObList* frames = m_pFrameList;
    m_pFrameList = nullptr;
    if (frames) {
        DeleteAllObjects(*frames);
        delete frames;
    }
    delete m_pFramePreview;
    m_pFramePreview = nullptr;
    delete m_pDragPreview;
    m_pDragPreview = nullptr;
    // The base comes last, so whatever it does already sees the new scale and rotation and no
    // preview.
    return CDupFillBase::GuideNodeOp(ctx, hit, x, y);
}

CCurve* CDupFill::BuildMotifFrame(const CMotif* motif) { return CDupFillEngine::BuildFrameCurve(motif); }

bool CDupFill::ComputeHandleTransform(POINT start, POINT oldEnd, POINT newPoint, double* ratio, double* turn,
                                      int mirror, AffineMatrix& m) {
    const double b = PointToPointDistance(start, oldEnd);
    const double c = PointToPointDistance(start, newPoint);
    // The old distance is the divisor below, and a new point almost on the start would give no
    // usable direction and a scale near zero.
    if (b < kMinDragLength || c < kMinDragLength) return false;
    *ratio = c / b;
    // The y difference is taken the other way round from the x difference, which flips the y axis
    // for the angle.
    const double from = AngleOfVector(oldEnd.x - start.x, start.y - oldEnd.y);
    const double to = AngleOfVector(newPoint.x - start.x, start.y - newPoint.y);
    double t = from - to;
    // This keeps the turn from being negative: angles of 1 and 2 radians give -1, which becomes
    // about 5.28.
    if (t < 0.0) t += g_twoPi;
    *turn = t;
    // The matrix gets the full turn less t, the same reversal that EditNode applies to the stored
    // rotation.
    CDupFillEngine::BuildMotifTransform(m, start.x, start.y, oldEnd.x, oldEnd.y, *ratio, g_twoPi - t, mirror);
    return true;
}
