// The pick tool's handle drags: moving, scaling, rotating and skewing the
// selection by the handles of its frame, moving the rotation centre, and a
// single text's turned frame and its own rotation handle.
// During the drag the transformed frame and outline copies are drawn
// inverted; the release applies the transform as one undo step.
#include "view/tools/editing/picktool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "lettering/text.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"

namespace {

constexpr int kHandleMove = 1;
constexpr int kHandleRotationCentre = 10;
constexpr int kHandleTextRotation = 19;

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

// The straightened copy of a text and the text keep their reference point.
void SetTextReference(CText& text, POINT p) {
    text.m_header.refX = p.x;
    text.m_header.refY = p.y;
}

}  // namespace

bool CPickTool::TextFrame() { return m_ctx.SingleTextFrame(); }

void CPickTool::SetCentreScale(bool centre) {
    m_centreScale = centre;
    m_ctx.SetCentreScale(centre);
}

// Inverts the transformed quad and the outline copies: drawn once they
// show, drawn again they are gone.
void CPickTool::XorHandleOverlay() { m_ctx.XorTransformedFrame(m_transform.quad.corners); }

// The frame back on the screen after a drag hid it.
void CPickTool::ShowFrameAgain() {
    m_ctx.HideSelectionFrame(false);
    m_ctx.DrawSelectionFrame();
}

// The text's box, its turning matrix and the rotation centre seen in the
// box: the handle transform is worked out there.
void CPickTool::BeginTextFrameDrag() {
    CDrawingDoc* doc = m_ctx.Document();
    CObjectPosArray selected;
    if (doc) doc->CollectSelectedPositions(selected);
    const auto* text = selected.GetSize() == 1 ? dynamic_cast<const CText*>(doc->GetObjectAtPos(selected[0])) : nullptr;
    AffineMatrix inverse;
    if (!text || IsRectEmpty(&text->m_rcRef) || !MatrixInverse(text->m_mxFrame, inverse)) {
        m_textBox = m_transform.frame;
        MatrixIdentity(m_textFrame);
        return;
    }
    const RECT& ref = text->m_rcRef;
    m_textBox = RECT{std::min(ref.left, ref.right), std::min(ref.top, ref.bottom), std::max(ref.left, ref.right),
                     std::max(ref.top, ref.bottom)};
    m_textFrame = text->m_mxFrame;
    HandleTransform& t = m_transform;
    t.frame = m_textBox;
    t.quad.SetFromRect(t.frame, m_textFrame);
    TransformPoint(t.rotationCentre, inverse);
}

// A single text's drag: the offset is taken into the text's box, the
// handle transform worked out there and turned back with the text. The
// record then holds the design matrix and the turned quad; the prompt is
// that of the box.
void CPickTool::ComputeTextFrameDrag(POINT offset) {
    HandleTransform& t = m_transform;
    AffineMatrix inverse;
    if (!MatrixInverse(m_textFrame, inverse)) MatrixIdentity(inverse);
    DPoint a = {double(m_drag.anchorDesign.x), double(m_drag.anchorDesign.y)};
    DPoint b = {a.x + offset.x, a.y + offset.y};
    TransformPointD(a, inverse);
    TransformPointD(b, inverse);
    const POINT local = {static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
    m_ctx.ComputeHandleTransform(m_handle, local, t);
    const CString prompt = TransformPrompt(m_handle, t, offset.x, offset.y);
    AffineMatrix turned = t.matrix;
    MatrixMultiply(turned, m_textFrame);
    t.quad.SetFromRect(m_textBox, turned);
    AffineMatrix design = inverse;
    MatrixMultiply(design, turned);
    t.matrix = design;
    m_ctx.SetPromptAt(prompt, m_drag.currentDesign);
}

// The transform for the drag's current point, with its quad and copies.
void CPickTool::ComputeHandleDrag() {
    HandleTransform& t = m_transform;
    const Drag& d = m_drag;
    POINT offset = {d.currentDesign.x - d.anchorDesign.x, d.currentDesign.y - d.anchorDesign.y};
    if (m_handle == kHandleMove && t.constrain) offset = m_ctx.SnapOffsetTo45(d.anchorDesign, d.currentDesign);
    if (TextFrame()) {
        ComputeTextFrameDrag(offset);
        return;
    }
    m_ctx.ComputeHandleTransform(m_handle, offset, t);
    m_ctx.TransformOutlinePreview(t.matrix);
    m_ctx.SetPromptAt(TransformPrompt(m_handle, t, offset.x, offset.y), d.currentDesign);
}

void CPickTool::DragHandle(UINT flags, POINT client) {
    Drag& t = m_drag;
    const int handle = m_handle;
    POINT window = client;
    if (!t.shown && m_ctx.IsTinyDrag(t.anchorClient, window)) return;
    POINT design = m_ctx.ToDesign(flags, client);
    const bool text = TextFrame();
    if (!text) m_ctx.SnapHandle(handle, window, design, m_transform.frame, t.anchorDesign);
    const bool first = !t.shown;
    if (handle == kHandleRotationCentre) {
        m_ctx.EraseSelectionFrame();
    } else if (first) {
        m_ctx.EraseSelectionFrame();
        m_ctx.HideSelectionFrame(true);
        if (!text) m_ctx.BeginOutlinePreview();
    } else {
        XorHandleOverlay();
    }
    t.shown = true;
    const SIZE scrolled = m_ctx.AutoScroll(window);
    t.anchorClient.x -= scrolled.cx;
    t.anchorClient.y -= scrolled.cy;
    t.currentDesign = design;
    if (handle == kHandleRotationCentre) {
        POINT centre = m_ctx.RotationCentre();
        centre.x += design.x - t.previousDesign.x;
        centre.y += design.y - t.previousDesign.y;
        m_ctx.SetRotationCentre(centre);
        m_ctx.DrawSelectionFrame();
        const POINT start = m_transform.rotationCentre;
        m_ctx.SetPromptAt(
            FormatPointAndOffset(kIdRotationCentre, centre, centre.x - start.x, centre.y - start.y), design);
    } else {
        ComputeHandleDrag();
        XorHandleOverlay();
    }
    t.previousClient = window;
    t.previousDesign = design;
}

void CPickTool::HandleKeyDown(UINT key) {
    const int handle = m_handle;
    HandleTransform& t = m_transform;
    if (key == VK_ESCAPE) {
        m_ctx.SetKeyResult(kKeyCancelled);
        CancelDrag();
        return;
    }
    if (!handle || m_ctx.SelectionCount() <= 0) return;
    if (key == VK_CONTROL && handle == kHandleMove) {
        m_ctx.SetKeyResult(kKeyCopyCursor);
        m_ctx.ShowCursor(kCursorCopy);
    } else if (key == VK_SHIFT && handle == kHandleMove) {
        m_ctx.SetKeyResult(kKeyConstrainMove);
        t.constrain = !t.constrain;
    } else if (key == VK_CONTROL && IsScaleHandle(handle)) {
        // Auto-repeat sends Ctrl again and again: the switch is made once.
        if (m_centreScaleShown || !m_drag.shown) return;
        m_ctx.SetKeyResult(kKeyCentreScale);
        m_centreScaleShown = true;
        SetCentreScale(true);
        XorHandleOverlay();
        ComputeHandleDrag();
        XorHandleOverlay();
    } else if (key == VK_SHIFT && IsCornerScaleHandle(handle)) {
        m_ctx.SetKeyResult(kKeyProportional);
        t.proportional = !t.proportional;
    } else if (key == VK_SHIFT && IsRotateHandle(handle)) {
        m_ctx.SetKeyResult(kKeyConstrainAngle);
        t.constrain = !t.constrain;
    }
}

void CPickTool::HandleKeyUp(UINT key) {
    if (key != VK_CONTROL) return;
    if (m_handle == kHandleMove) {
        if (HCURSOR c = LoadStandardCursor(IDC_SIZEALL)) ::SetCursor(c);
    } else if (IsScaleHandle(m_handle) && m_centreScale) {
        m_centreScaleShown = false;
        SetCentreScale(false);
        if (!m_drag.shown) return;
        XorHandleOverlay();
        ComputeHandleDrag();
        XorHandleOverlay();
    }
}

void CPickTool::EndHandleDrag(UINT flags) {
    const int handle = m_handle;
    if (handle == kHandleRotationCentre) {
        // The centre put for one object stays with it.
        CDrawingDoc* doc = m_ctx.Document();
        if (doc && m_ctx.SelectionCount() == 1) doc->SetObjectRotationCentre(m_ctx.RotationCentre());
        return;
    }
    XorHandleOverlay();
    m_ctx.DropOutlinePreview();
    const Drag& t = m_drag;
    if (handle == kHandleMove && (flags & MK_CONTROL)) {
        POINT end = t.currentDesign;
        if (m_transform.constrain) {
            const POINT o = m_ctx.SnapOffsetTo45(t.anchorDesign, end);
            end = POINT{t.anchorDesign.x + o.x, t.anchorDesign.y + o.y};
        }
        m_ctx.CopySelectionByDrag(t.anchorDesign, end, m_transform.constrain != 0, handle);
        return;
    }
    // The text's own rotation handle turns nothing by itself.
    const bool text = TextFrame();
    if ((handle == kHandleMove && (flags & MK_SHIFT) && !text) || handle == kHandleTextRotation) {
        ShowFrameAgain();
        return;
    }
    m_ctx.TransformSelection(m_transform, g_bKeepStitchNumber != 0 && !text);
    ShowFrameAgain();
}

void CPickTool::CancelDrag() {
    const int handle = m_handle;
    const Drag& t = m_drag;
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    if (handle == kHandleTextRotation) {
        CancelTextRotate();
    } else if (handle && handle != kHandleRotationCentre && t.shown) {
        XorHandleOverlay();
        m_ctx.DropOutlinePreview();
        ShowFrameAgain();
        m_ctx.UpdateTextFrame();
    } else if (!handle && t.shown && m_rightMoved) {
        XorMovedFrame(POINT{t.previousDesign.x - t.anchorDesign.x, t.previousDesign.y - t.anchorDesign.y});
        m_ctx.DropOutlinePreview();
    } else if (!handle && t.shown) {
        m_ctx.XorWindowFrame(t.anchorClient, t.previousClient);
    }
    Reset();
    SetCentreScale(false);
    m_centreScaleShown = false;
}

// ---------------------------------------------------------------- single text

// The one selected object when it is a text.
CText* CPickTool::SelectedText() {
    CDrawingDoc* doc = m_ctx.Document();
    if (!doc || m_ctx.SelectionCount() != 1) return nullptr;
    CObjectPosArray selected;
    doc->CollectSelectedPositions(selected);
    return selected.GetSize() == 1 ? dynamic_cast<CText*>(doc->GetObjectAtPos(selected[0])) : nullptr;
}

// The straightened copy inverted: drawn once it shows, again it is gone.
void CPickTool::XorTextCopy() {
    if (!m_textCopy) return;
    CText* copy = m_textCopy.get();
    m_ctx.DrawInverted([copy](DrawContext* dc) {
        if (dc) copy->Draw(dc);
    });
}

// A single text's own rotation handle moves the text's reference point and
// shows the text straightened.
void CPickTool::DragTextReference(UINT flags, POINT client) {
    if (!m_ctx.HasCapture()) return;
    Drag& t = m_drag;
    if (!t.shown && m_ctx.IsTinyDrag(t.anchorClient, client)) return;
    CText* text = SelectedText();
    if (!text) return;
    const POINT design = m_ctx.ToDesign(flags, client);
    if (!m_textCopy) {
        m_textRefStart = text->GetHandlePoint();
        m_textCopy.reset(text->Clone());
        m_textCopy->Unrotate(nullptr);
        // Straightening lays the copy out anew; the point stays the text's.
        SetTextReference(*m_textCopy, m_textRefStart);
        m_ctx.EraseSelectionFrame();
        m_ctx.HideSelectionFrame(true);
    } else {
        XorTextCopy();
    }
    t.shown = true;
    const int dx = design.x - t.previousDesign.x;
    const int dy = design.y - t.previousDesign.y;
    for (CText* each : {text, m_textCopy.get()})
        SetTextReference(*each, POINT{each->m_header.refX + dx, each->m_header.refY + dy});
    XorTextCopy();
    t.previousClient = client;
    t.currentDesign = t.previousDesign = design;
}

void CPickTool::EndTextReferenceDrag() {
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    CText* text = SelectedText();
    if (m_textCopy && text) {
        XorTextCopy();
        text->CopyFrom(m_textCopy.get());
        m_ctx.SelectedTextMoved(*text);
    } else if (m_textCopy) {
        CancelTextRotate();
    }
    m_textCopy.reset();
    Reset();
}

// The copy erased and dropped; the text keeps its place and turn.
void CPickTool::CancelTextRotate() {
    if (!m_textCopy) return;
    XorTextCopy();
    if (CText* text = SelectedText()) SetTextReference(*text, m_textRefStart);
    m_textCopy.reset();
    ShowFrameAgain();
}
