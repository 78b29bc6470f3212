// The pick tool's handle drags: moving, scaling, rotating and skewing the
// selection by the handles of its frame, and moving the rotation centre.
// During the drag the transformed frame and outline copies are drawn
// inverted; the release applies the transform as one undo step.
#include <cmath>
#include <numbers>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "lettering/text.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "view/drawingview.h"
#include "view/tools/nodeinput.h"

int ShowToolCursorResource(int id);

namespace {

constexpr int kHandleMove = 1;
constexpr int kHandleRotationCentre = 10;
constexpr int kHandleTextRotation = 19;

constexpr int kOpTransform = 1;
constexpr int kCmdTransform = 1;
constexpr UINT kIdTransformName = 3959;  // "通用变换"
constexpr UINT kIdCopyHere = 5027;

constexpr UINT kIdAngleLabel = 3860;     // "角度"
constexpr UINT kIdCentreLabel = 3641;    // "中心"
constexpr UINT kIdSizeLabel = 3864;      // "尺寸"
constexpr UINT kIdOffsetLabel = 4352;    // "位移"
constexpr UINT kIdRotationCentre = 2124; // "旋转中心"

constexpr int kKeyCopyCursor = 3;
constexpr int kKeyProportional = 4;
constexpr int kKeyConstrainAngle = 5;
constexpr int kKeyCancelled = 22;
constexpr int kKeyCentreScale = 26;
constexpr int kKeyConstrainMove = 31;

constexpr int kCursorCopy = 188;

bool IsScaleHandle(int h) { return h >= 2 && h <= 9; }
bool IsCornerScaleHandle(int h) { return h == 2 || h == 4 || h == 7 || h == 9; }
bool IsRotateHandle(int h) { return h == 11 || h == 13 || h == 16 || h == 18; }

// "(" x "," y ")" in the display unit.
CString FormatPair(double x, double y) {
    CString s = "(";
    s += FormatDisplayLength(x, true);
    s += ",";
    s += FormatDisplayLength(y, true);
    s += ")";
    return s;
}

// label "(" x "," y ")" "," "位移" distance "(" dx "," dy ")" unit
CString FormatPointAndOffset(UINT label, POINT at, int dx, int dy) {
    CString s = LoadResString(label, 0);
    s += FormatPair(at.x, at.y);
    s += ",";
    s += LoadResString(kIdOffsetLabel, 0);
    s += FormatDisplayLength(std::hypot(double(dx), double(dy)), true);
    s += FormatPair(dx, dy);
    s += GetCurrentUnitName();
    return s;
}

// The angle the quad's first edge turned, counted counter-clockwise as
// seen, 0 to 360.
double QuadTurnDegrees(const SelectionQuad& q) {
    const double dx = double(q.corners[1].x) - q.corners[0].x;
    const double dy = double(q.corners[1].y) - q.corners[0].y;
    double a = -std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (a < 0.0) a += 360.0;
    if (a >= 359.95) a = 0.0;
    return a;
}

CString TransformPrompt(int handle, const HandleTransform& t, int dx, int dy) {
    CString s;
    if (IsRotateHandle(handle)) {
        s = LoadResString(kIdAngleLabel, 0);
        CString a;
        a.Format("%5.1f", QuadTurnDegrees(t.quad));
        s += a;
    } else if (handle == kHandleMove) {
        const POINT middle = {(t.frame.left + t.frame.right) / 2 + dx, (t.frame.top + t.frame.bottom) / 2 + dy};
        s = FormatPointAndOffset(kIdCentreLabel, middle, dx, dy);
    } else {
        int l = t.quad.corners[0].x, r = l, tp = t.quad.corners[0].y, b = tp;
        for (const POINT& c : t.quad.corners) {
            l = std::min<int>(l, c.x);
            r = std::max<int>(r, c.x);
            tp = std::min<int>(tp, c.y);
            b = std::max<int>(b, c.y);
        }
        s = LoadResString(kIdSizeLabel, 0);
        s += FormatDisplayLength(r - l, true);
        s += "x";
        s += FormatDisplayLength(b - tp, true);
        s += GetCurrentUnitName();
    }
    return s;
}

}  // namespace

namespace {

// Inverts the transformed quad and the outline copies: drawn once they
// show, drawn again they are gone.
void XorHandleOverlay(CDrawingView& v) {
    CClientDC dc(&v);
    v.XorQuadFrame(&dc, 1, v.m_handleTransform.quad.corners, 0, 0);
    ToolDraw td(v);
    v.DrawOutlinePreview(td.ctx);
}

bool IsTextFrame(const CDrawingView& v) { return v.m_bTextFourCorner && v.m_nSelCount == 1; }

// A single text's drag: the offset is taken into the text's box, the
// handle transform worked out there and turned back with the text. The
// record then holds the design matrix and the turned quad; the prompt is
// that of the box.
void ComputeTextFrameDrag(CDrawingView& v, POINT offset) {
    HandleTransform& t = v.m_handleTransform;
    AffineMatrix inverse;
    if (!MatrixInverse(v.m_textFrame, inverse)) MatrixIdentity(inverse);
    DPoint a = {double(v.m_track.anchorDesign.x), double(v.m_track.anchorDesign.y)};
    DPoint b = {a.x + offset.x, a.y + offset.y};
    TransformPointD(a, inverse);
    TransformPointD(b, inverse);
    const POINT local = {static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
    v.ComputeHandleTransform(v.m_nGrabbedHandle, local.x, local.y, t, t.proportional, t.constrain);
    const CString prompt = TransformPrompt(v.m_nGrabbedHandle, t, offset.x, offset.y);
    AffineMatrix turned = t.matrix;
    MatrixMultiply(turned, v.m_textFrame);
    t.quad.SetFromRect(v.m_rcTextBox, turned);
    AffineMatrix design = inverse;
    MatrixMultiply(design, turned);
    t.matrix = design;
    v.SetToolPromptAt(prompt, v.m_track.currentDesign.x, v.m_track.currentDesign.y);
}

// The transform for the track's current point, with its quad and copies.
void ComputeHandleDrag(CDrawingView& v) {
    HandleTransform& t = v.m_handleTransform;
    const TrackState& tr = v.m_track;
    POINT offset = {tr.currentDesign.x - tr.anchorDesign.x, tr.currentDesign.y - tr.anchorDesign.y};
    if (v.m_nGrabbedHandle == kHandleMove && t.constrain)
        offset = v.SnapOffsetTo45Degrees(tr.anchorDesign.x, tr.anchorDesign.y, tr.currentDesign.x, tr.currentDesign.y);
    if (IsTextFrame(v)) {
        ComputeTextFrameDrag(v, offset);
        return;
    }
    v.ComputeHandleTransform(v.m_nGrabbedHandle, offset.x, offset.y, t, t.proportional, t.constrain);
    v.TransformOutlinePreview(t.matrix);
    v.SetToolPromptAt(TransformPrompt(v.m_nGrabbedHandle, t, offset.x, offset.y), tr.currentDesign.x,
                      tr.currentDesign.y);
}

// The frame back on the screen after a drag hid it.
void ShowFrameAgain(CDrawingView& v) {
    v.SetSelectionFrameHidden(0);
    v.DrawSelectionFrame();
}

}  // namespace

void CDrawingView::DragFrameHandle(UINT flags, int x, int y) {
    TrackState& t = m_track;
    const int handle = m_nGrabbedHandle;
    POINT window = {x, y};
    if (!t.shown && IsTinyDrag(t.anchorWindow, window)) return;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    const bool text = IsTextFrame(*this);
    if (!text) SnapHandleToGrid(handle, window, design, m_handleTransform.frame, t.anchorDesign.x, t.anchorDesign.y);
    const bool first = !t.shown;
    if (handle == kHandleRotationCentre) {
        EraseSelectionFrame();
    } else if (first) {
        EraseSelectionFrame();
        SetSelectionFrameHidden(1);
        if (!text) BeginOutlinePreview(0);
    } else {
        XorHandleOverlay(*this);
    }
    t.shown = 1;
    SIZE scrolled = {0, 0};
    if (AutoScrollAtEdge(window.x, window.y, &scrolled)) {
        t.anchorWindow.x -= scrolled.cx;
        t.anchorWindow.y -= scrolled.cy;
    }
    t.currentWindow = window;
    t.currentDesign = design;
    if (handle == kHandleRotationCentre) {
        m_ptRotationCentre.x += design.x - t.previousDesign.x;
        m_ptRotationCentre.y += design.y - t.previousDesign.y;
        DrawSelectionFrame();
        const POINT start = m_handleTransform.rotationCentre;
        SetToolPromptAt(FormatPointAndOffset(kIdRotationCentre, m_ptRotationCentre, m_ptRotationCentre.x - start.x,
                                             m_ptRotationCentre.y - start.y),
                        design.x, design.y);
    } else {
        ComputeHandleDrag(*this);
        XorHandleOverlay(*this);
    }
    t.previousWindow = window;
    t.previousDesign = design;
}

void CDrawingView::DragFrameHandleKey(UINT key) {
    const int handle = m_nGrabbedHandle;
    HandleTransform& t = m_handleTransform;
    if (key == VK_ESCAPE) {
        m_nKeyResult = kKeyCancelled;
        PickCancelDrag();
        return;
    }
    if (!handle || m_nSelCount <= 0) return;
    if (key == VK_CONTROL && handle == kHandleMove) {
        m_nKeyResult = kKeyCopyCursor;
        ShowToolCursorResource(kCursorCopy);
    } else if (key == VK_SHIFT && handle == kHandleMove) {
        m_nKeyResult = kKeyConstrainMove;
        t.constrain = !t.constrain;
    } else if (key == VK_CONTROL && IsScaleHandle(handle)) {
        // Auto-repeat sends Ctrl again and again: the switch is made once.
        if (m_bCentreScaleShown || !m_track.shown) return;
        m_nKeyResult = kKeyCentreScale;
        m_bCentreScaleShown = 1;
        m_bCentreScale = 1;
        XorHandleOverlay(*this);
        ComputeHandleDrag(*this);
        XorHandleOverlay(*this);
    } else if (key == VK_SHIFT && IsCornerScaleHandle(handle)) {
        m_nKeyResult = kKeyProportional;
        t.proportional = !t.proportional;
    } else if (key == VK_SHIFT && IsRotateHandle(handle)) {
        m_nKeyResult = kKeyConstrainAngle;
        t.constrain = !t.constrain;
    }
}

void CDrawingView::DragFrameHandleKeyUp(UINT key) {
    if (key != VK_CONTROL) return;
    if (m_nGrabbedHandle == kHandleMove) {
        if (HCURSOR c = LoadStandardCursor(IDC_SIZEALL)) ::SetCursor(c);
    } else if (IsScaleHandle(m_nGrabbedHandle) && m_bCentreScale) {
        m_bCentreScaleShown = 0;
        m_bCentreScale = 0;
        if (!m_track.shown) return;
        XorHandleOverlay(*this);
        ComputeHandleDrag(*this);
        XorHandleOverlay(*this);
    }
}

void CDrawingView::EndFrameHandleDrag(UINT flags, int, int) {
    const int handle = m_nGrabbedHandle;
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    if (handle == kHandleRotationCentre) {
        // The centre put for one object stays with it.
        if (m_nSelCount == 1) doc->SetObjectRotationCentre(m_ptRotationCentre);
        return;
    }
    XorHandleOverlay(*this);
    DeleteTemporaryObjects();
    const TrackState& t = m_track;
    if (handle == kHandleMove && (flags & MK_CONTROL)) {
        int mergeFrom = -1;
        if (m_bUndoMergePending) {
            mergeFrom = static_cast<int>(m_undoList.GetCount());
            m_bUndoMergePending = 0;
        }
        POINT end = t.currentDesign;
        if (m_handleTransform.constrain) {
            const POINT o = SnapOffsetTo45Degrees(t.anchorDesign.x, t.anchorDesign.y, end.x, end.y);
            end = POINT{t.anchorDesign.x + o.x, t.anchorDesign.y + o.y};
        }
        m_dropDrag.start = t.anchorDesign;
        m_dropDrag.end = end;
        m_dropDrag.constrain = m_handleTransform.constrain;
        m_dropDrag.pressedHandle = handle;
        SendMessage(WM_COMMAND, kIdCopyHere);
        ShowFrameAgain(*this);
        if (mergeFrom >= 0) {
            UpdatePropertyBar();
            UpdateStatusPanes();
            m_bUndoMergePending = 1;
            FinishCopyByOffset(0, mergeFrom);
        }
        return;
    }
    // The text's own rotation handle turns nothing by itself.
    const bool text = IsTextFrame(*this);
    if ((handle == kHandleMove && (flags & MK_SHIFT) && !text) || handle == kHandleTextRotation) {
        ShowFrameAgain(*this);
        return;
    }
    const bool keepCount = g_bKeepStitchNumber != 0 && !text;
    const bool single = m_nSelCount == 1;
    DesignInfo before;
    if (keepCount) {
        CObjectPosArray positions;
        doc->CollectSelectedPositions(positions);
        doc->CollectDesignInfoFor(positions, before);
    }
    doc->SetUndoContext(1, kOpTransform, kCmdTransform);
    doc->SetUndoName(LoadResString(kIdTransformName, 0));
    ApplyTransformToSelection(m_handleTransform, 1);
    doc->SetUndoContext(0, 0, 0);
    // A rotation centre put somewhere else travels with the objects.
    if (m_nFrameMode == 1) TransformPoint(m_ptRotationCentre, m_handleTransform.matrix);
    if (keepCount) {
        const int total = GetDesignStatistic(before, 1, nullptr);
        if (single) ScaleStitchCountTo(total);
        else ScaleSelectionStitchCountTo(total);
    }
    ShowFrameAgain(*this);
}

void CDrawingView::PickCancelDrag() {
    const int handle = m_nGrabbedHandle;
    TrackState& t = m_track;
    if (GetCapture() == this) ReleaseCapture();
    if (handle == kHandleTextRotation) {
        TextFrameCancelRotate();
    } else if (handle && handle != kHandleRotationCentre && t.shown) {
        XorHandleOverlay(*this);
        DeleteTemporaryObjects();
        ShowFrameAgain(*this);
        if (m_bTextFourCorner) UpdateTextQuadFrame();
    } else if (!handle && t.shown && m_bRightDrag) {
        CClientDC dc(this);
        const RECT& r = m_rcSelection;
        const int dx = t.previousDesign.x - t.anchorDesign.x;
        const int dy = t.previousDesign.y - t.anchorDesign.y;
        DrawXorFrame(&dc, 1, r.left + dx, r.top + dy, r.right + dx, r.bottom + dy, 0);
        ToolDraw td(*this);
        DrawOutlinePreview(td.ctx);
        DeleteTemporaryObjects();
    } else if (!handle && t.shown) {
        CClientDC dc(this);
        DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, t.previousWindow.x, t.previousWindow.y, 1);
    }
    InitTrackState(m_track, 0, 0, 0, 0);
    m_nGrabbedHandle = 0;
    m_bRightDrag = 0;
    m_bCentreScale = 0;
    m_bCentreScaleShown = 0;
}

void CDrawingView::DrawHandleDragOverlay(CDC* dc) {
    const int handle = m_nGrabbedHandle;
    if (!dc || !handle || handle == kHandleRotationCentre || !m_track.shown || GetCapture() != this) return;
    XorQuadFrame(dc, 1, m_handleTransform.quad.corners, 0, 0);
    DrawContext ctx;
    PrepareDrawContext(ctx, dc, 0, 0);
    ctx.bXorDrawing = 1;
    DrawOutlinePreview(ctx);
}

// ---------------------------------------------------------------- single text

namespace {

// The one selected object when it is a text.
CText* SelectedText(CDrawingView& v) {
    CDrawingDoc* doc = v.GetDrawingDoc();
    if (!doc || v.m_nSelCount != 1) return nullptr;
    CObjectPosArray selected;
    doc->CollectSelectedPositions(selected);
    return selected.GetSize() == 1 ? dynamic_cast<CText*>(doc->GetObjectAtPos(selected[0])) : nullptr;
}

// The straightened copy inverted: drawn once it shows, again it is gone.
void XorTextRotateCopy(CDrawingView& v) {
    if (!v.m_pTextRotateCopy) return;
    ToolDraw td(v);
    v.m_pTextRotateCopy->Draw(&td.ctx);
}

void SetTextReference(CText& text, POINT p) {
    text.m_header.refX = p.x;
    text.m_header.refY = p.y;
}

}  // namespace

// A single text's frame drags with the same handles; its turned quad is
// the plain frame while the text is not turned. Its own rotation handle
// moves the text's reference point and shows the text straightened.
void CDrawingView::TextFrameDrag(UINT flags, int x, int y) {
    if (m_nGrabbedHandle != kHandleTextRotation) {
        PickDrag(flags, x, y);
        return;
    }
    if (GetCapture() != this) return;
    TrackState& t = m_track;
    const POINT window = {x, y};
    if (!t.shown && IsTinyDrag(t.anchorWindow, window)) return;
    CText* text = SelectedText(*this);
    if (!text) return;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    if (!m_pTextRotateCopy) {
        m_ptTextRefStart = text->GetHandlePoint();
        m_pTextRotateCopy = text->Clone();
        m_pTextRotateCopy->Unrotate(nullptr);
        // Straightening lays the copy out anew; the point stays the text's.
        SetTextReference(*m_pTextRotateCopy, m_ptTextRefStart);
        EraseSelectionFrame();
        SetSelectionFrameHidden(1);
    } else {
        XorTextRotateCopy(*this);
    }
    t.shown = 1;
    const int dx = design.x - t.previousDesign.x;
    const int dy = design.y - t.previousDesign.y;
    for (CText* each : {text, m_pTextRotateCopy})
        SetTextReference(*each, POINT{each->m_header.refX + dx, each->m_header.refY + dy});
    XorTextRotateCopy(*this);
    t.currentWindow = t.previousWindow = window;
    t.currentDesign = t.previousDesign = design;
}

void CDrawingView::TextFrameEndDrag(UINT flags, int x, int y) {
    if (m_nGrabbedHandle != kHandleTextRotation) {
        PickEndDrag(flags, x, y);
        return;
    }
    if (GetCapture() == this) ReleaseCapture();
    CText* text = SelectedText(*this);
    if (m_pTextRotateCopy && text) {
        XorTextRotateCopy(*this);
        RECT before = m_rcSelection;
        text->CopyFrom(m_pTextRotateCopy);
        m_rcSelection = text->m_header.bounds;
        m_ptSelCentre = POINT{static_cast<int>(std::lround(text->m_header.centreX)),
                              static_cast<int>(std::lround(text->m_header.centreY))};
        if (m_nFrameMode == 0) m_ptRotationCentre = m_ptSelCentre;
        RECT after = m_rcSelection;
        for (RECT* r : {&before, &after}) {
            DesignRectToDevice(*r);
            *r = NormalizedRect(*r);
            InflateRect(r, 4 * m_nGenHandW2 + 2, 4 * m_nGenHandW2 + 2);
            InvalidateRect(r, FALSE);
        }
        if (CDrawingDoc* doc = GetDrawingDoc()) doc->SetModifiedFlag(TRUE);
        SetSelectionFrameHidden(0);
        UpdateTextQuadFrame();
        DrawSelectionFrame();
    } else if (m_pTextRotateCopy) {
        TextFrameCancelRotate();
    }
    delete m_pTextRotateCopy;
    m_pTextRotateCopy = nullptr;
    InitTrackState(m_track, 0, 0, 0, 0);
    m_nGrabbedHandle = 0;
}

// The copy erased and dropped; the text keeps its place and turn.
void CDrawingView::TextFrameCancelRotate() {
    if (!m_pTextRotateCopy) return;
    XorTextRotateCopy(*this);
    if (CText* text = SelectedText(*this)) SetTextReference(*text, m_ptTextRefStart);
    delete m_pTextRotateCopy;
    m_pTextRotateCopy = nullptr;
    ShowFrameAgain(*this);
}
