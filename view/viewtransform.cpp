// Moves, scales, turns and mirrors of the selection or the current object:
// the property bar's requests, the keyboard nudge and the frame drags all
// end in ApplyMatrixToSelection.
#include <cmath>

#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "objects/objectdispatch.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"

namespace {
constexpr int kTransformStep = 1;
constexpr UINT kIdTransformStepName = 3959;
// Scaling is skipped only when both factors are within this distance of 1; factors of 1 and 2
// still build a matrix.
constexpr double kUnitScaleEpsilon = 1e-15;
constexpr int kCapsLockFactor = 10;
enum { kMove = 0, kScale = 1, kRotate = 2, kMirrorLeftRight = 3, kMirrorTopBottom = 4 };

// The matrix of one request; false when it changes nothing.
bool BuildRequestMatrix(const TransformRequest& r, POINT rotationCentre, AffineMatrix& m) {
    MatrixIdentity(m);
    // The slots of values depend on the kind: a turn reads its angle from values[0], while scaling
    // and mirroring take their centre from values[1] and values[2]. A turn ignores these two here
    // and uses rotationCentre.
    const double cx = r.values[1];
    const double cy = r.values[2];
    switch (r.kind) {
    case kMove:
        if (IsNearZero(r.offsetX) && IsNearZero(r.offsetY)) return false;
        MatrixTranslateD(m, r.offsetX, r.offsetY);
        return true;
    case kScale:
        if (std::fabs(r.scaleX - 1.0) < kUnitScaleEpsilon && std::fabs(r.scaleY - 1.0) < kUnitScaleEpsilon)
            return false;
        MatrixScaleAboutD(m, r.scaleX, r.scaleY, cx, cy);
        return true;
    case kRotate:
        if (IsNearZero(r.values[0])) return false;
        // The design's y axis points down: a positive angle turns
        // counter-clockwise on the screen.
        MatrixRotateAboutD(m, -r.values[0], rotationCentre.x, rotationCentre.y);
        return true;
    case kMirrorLeftRight: MatrixFlipHorizontal(m, cx); return true;
    case kMirrorTopBottom: MatrixFlipVertical(m, cy); return true;
    default: return false;
    }
}

}  // namespace

// Works on the whole selection unless currentOnly is set or nothing is selected; then the current
// object is transformed alone. Returns 0 when there was neither. newCentre is stored as given, so
// the caller must already have put it through the same matrix.
int CDrawingView::ApplyMatrixToSelection(CDC* client, const AffineMatrix& m, POINT newCentre, int currentOnly) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return 0;
    CWaitCursor wait;
    int changed = 0;
    if (!currentOnly && m_nSelCount > 0) {
        RECT out = {0, 0, 0, 0};
        doc->TransformSelection(out, m, 0, 0);
        changed = 1;
    } else if (CObject* obj = doc->GetObjectAtPos(m_curObject)) {
        // The clone has to be taken before TransformObject changes the object in place. Without
        // undo recording it stays null, and it is freed at the end of this block.
        std::unique_ptr<CObject> before(doc->m_bUndoRecording ? CloneObject(obj) : nullptr);
        RECT out = {0, 0, 0, 0};
        TransformObject(obj, &m, &out, 0, 0, 0, 0);
        RecordEditStep(obj, m_curObject, before.get());
        doc->RecalcExtent(nullptr, 1, 1);
        changed = 1;
    }
    if (!changed) return 0;
    (void)client;
    // Stitch objects made anew by the transform count their stitches again.
    m_cursor.Resync(m_cursor.GetCurrent());
    UpdateStitchInfoPane();
    RecalcSelectionFrame(1);
    m_ptSelCentre = newCentre;
    if (GetSafeHwnd()) Invalidate(FALSE);
    return 1;
}

int CDrawingView::ApplyTransformToSelection(HandleTransform& rec, int flag) {
    // The frame has to go while the view still holds its old position; a nonzero flag skips this.
    if (!flag) EraseSelectionFrame();
    POINT centre = m_ptSelCentre;
    TransformPoint(centre, rec.matrix);
    return ApplyMatrixToSelection(nullptr, rec.matrix, centre, m_nSelCount > 0 ? 0 : 1);
}

int CDrawingView::TransformSelection(const TransformRequest& request) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return 0;
    const bool selection = m_nSelCount > 0;
    CObject* current = selection ? nullptr : doc->GetObjectAtPos(m_curObject);
    if (!selection && !current) return 0;
    // Only a turn uses this point. A selection in frame mode turns about the view's rotation
    // centre; otherwise the requested centre is rounded to whole units, so 10.5 becomes 11 and
    // -10.5 becomes -11.
    const POINT about = selection && m_nFrameMode
                            ? m_ptRotationCentre
                            : POINT{static_cast<int>(std::lround(request.values[1])),
                                    static_cast<int>(std::lround(request.values[2]))};
    AffineMatrix m;
    // Leaving here, before the undo context is touched, keeps a request without effect from adding
    // a step.
    if (!BuildRequestMatrix(request, about, m)) return 0;
    POINT centre = m_ptSelCentre;
    TransformPoint(centre, m);
    // Both branches below must restore this context, or later edits would be recorded under the
    // transform's settings.
    UndoContext outer;
    doc->GetUndoContext(outer);
    if (selection) {
        doc->SetUndoContext(1, kTransformStep, 0);
        doc->SetUndoName(LoadResString(kIdTransformStepName, 0));
        ApplyMatrixToSelection(nullptr, m, centre, 0);
        doc->RestoreUndoContext(outer);
    } else {
        // The snapshot is of the object transformed: the view's current
        // object, which the document's current position need not still name.
        CUndoRecord* record = CreateUndoRecord(current, m_curObject.layer, m_curObject.object, kTransformStep, 0, 0);
        RECT out = {0, 0, 0, 0};
        TransformObject(current, &m, &out, 0, 0, 0, 0);
        // Without a record the object is still transformed, but no step is pushed.
        if (record) doc->PushUndo(record);
        doc->RestoreUndoContext(outer);
        RecalcSelectionFrame(1);
    }
    doc->RecalcExtent(nullptr, 1, 1);
    UpdatePropertyBar();
    UpdateStatusPanes();
    return 1;
}

// A nonzero axis nudges along y, where a positive step goes down the screen. With a converted step
// of 5, Caps Lock gives 50, and a negative direction makes it -50; direction 0 counts as positive.
int CDrawingView::StepSelection(int direction, int capsLock, int axis) {
    double step = axis ? ::m_dSmallMoveDeltay : ::m_dSmallMoveDeltax;
    // Converts the local copy in place, so the setting itself stays in millimetres.
    MmToDesign(step);
    if (capsLock) step *= kCapsLockFactor;
    TransformRequest request;
    TransformRequest::Init(request);
    request.kind = kMove;
    (axis ? request.offsetY : request.offsetX) = direction < 0 ? -step : step;
    return TransformSelection(request);
}
