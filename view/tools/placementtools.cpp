// The tools that put something down at a point chosen with the mouse: the
// merge placement tool (39) for a pending file source, the read-in
// placement tool (51) for a new text or picture, and the start-point tool
// (40). Each returns to the tool that was current before it.
#include <memory>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "lettering/text.h"
#include "machine/outputparams.h"
#include "objects/objectdispatch.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "ui/placementdlg.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tooltable.h"

int ShowToolCursorResource(int id);

namespace {

constexpr int kKeyCancelled = 22;
constexpr int kKeyDialog = 1000;
constexpr int kLabelSize = 8;
constexpr UINT kIdStartPointPrompt = 3863;  // "输入起绗点"
constexpr UINT kIdInsertTextStep = 3963;    // "插入文字"
constexpr int kInsertTextType = 1000;
constexpr int kInsertTextCommand = 32953;
constexpr int kTextType = 17;
constexpr int kReadInText = 1;
constexpr int kReadInPicture = 2;
constexpr int kKindTape = 0;

bool HasExtent(const RECT& r) { return r.right - r.left >= 1 || r.bottom - r.top >= 1; }

void ShowSizeAllCursor() {
    if (HCURSOR c = LoadStandardCursor(IDC_SIZEALL)) ::SetCursor(c);
}

bool IsDesignKind(int kind) { return kind >= 1 && kind <= 3; }

// The mouse pointer's place in the view's client area, as its last move
// brought it.
POINT CursorInClient(const CDrawingView& v) { return v.m_ptMouse; }

}  // namespace

// ---------------------------------------------------------------- tool 39

namespace {

// The pending source's outline with its reference point at a design point,
// and the label with the coordinates and the file's name; drawn again, it
// goes.
void DrawMergeOutline(CDrawingView& v, CDC* dc, POINT at) {
    RECT r = v.m_pending.placedRect;
    ::OffsetRect(&r, at.x, at.y);
    v.DrawXorFrame(dc, 1, r.left, r.top, r.right, r.bottom, 1);
    CString label = v.FormatPointLabel(at.x, at.y);
    if (!v.m_strMergeFileName.IsEmpty()) label += " " + v.m_strMergeFileName;
    v.DrawTrackLabel(dc, at, label, kLabelSize);
}

POINT EventDesignPoint(CDrawingView& v, UINT flags, int x, int y) {
    if (v.IsSnapped()) return v.m_snap.design;
    POINT d;
    v.InputPointFromDigitizer(static_cast<int>(flags), x, y, d);
    return d;
}

}  // namespace

void CDrawingView::MergePlacementMouseMove(UINT nFlags, int x, int y) {
    SetSnapHold(1);
    if (GetCapture() != this) {
        if (!m_bPlacementPending) return;
        SetCapture();
    }
    if (!m_bPlacementPending || !HasExtent(m_pending.placedRect)) return;
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    CClientDC dc(this);
    if (!m_track.shown) {
        Invalidate(FALSE);
        UpdateWindow();
        ShowSizeAllCursor();
        BeginRubberBand(static_cast<int>(nFlags), x, y, 1);
        m_track.shown = 1;
        m_track.previousDesign = m_track.anchorDesign;
    } else {
        m_track.currentWindow = {x, y};
        m_track.currentDesign = EventDesignPoint(*this, nFlags, x, y);
        DrawMergeOutline(*this, &dc, m_track.previousDesign);
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(x, y, &scrolled)) {
            m_track.anchorWindow.x -= scrolled.cx;
            m_track.anchorWindow.y -= scrolled.cy;
        }
        m_track.previousDesign = m_track.currentDesign;
        m_track.previousWindow = m_track.currentWindow;
    }
    DrawMergeOutline(*this, &dc, m_track.previousDesign);
}

void CDrawingView::MergePlacementLButtonDown(UINT nFlags, int x, int y) {
    if (GetCapture() != this) {
        if (!m_bPlacementPending) return;
        SetCapture();
    }
    POINT at = EventDesignPoint(*this, nFlags, x, y);
    POINT ref;
    const RECT& r = m_pending.sourceRect;
    if (GetPlacementReferencePoint(m_nPlacementKind, r.left, r.top, r.right, r.bottom, ref) >= 0) {
        at.x -= ref.x;
        at.y -= ref.y;
    }
    MergePlacementFinish(nFlags, at.x, at.y, 0, 1);
}

namespace {

// The points dialog 340 offers: of the current design, and of the pending
// source by its kind.
void FillPlacementDialog(CDrawingView& v, CFilePlacementDlg& dlg) {
    CDrawingDoc* doc = v.GetDrawingDoc();
    CFilePlacementDlg::Points& ref = dlg.m_reference;
    const OutputMachinePart& out = doc->m_output.machine;
    ref.hasStart = out.bStartPoint ? 1 : 0;
    ref.start = out.ptStart;
    if (const NeedlePoint* p = v.m_cursor.GetFirstStitchPoint()) {
        ref.hasFirst = 1;
        ref.first = {p->x, p->y};
    }
    if (const NeedlePoint* p = v.m_cursor.GetLastStitchPoint()) {
        ref.hasLast = 1;
        ref.last = {p->x, p->y};
    }
    auto centreOf = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const RECT extent = doc->m_header.m_rcExtent;
    ref.centre = centreOf(extent);
    ref.topLeft = {extent.left, extent.top};
    RECT page;
    doc->GetPageRect(page);
    ref.pageCentre = centreOf(page);
    ref.pageTopLeft = {page.left, page.top};

    const int kind = v.m_nPlacementKind;
    dlg.m_nKind = kind;
    CFilePlacementDlg::Points& placed = dlg.m_placed;
    RECT rect = v.m_pending.sourceRect;
    if (kind == kKindTape && v.m_pending.tape) {
        if (const CStitch* stitch = GetObjectStitch(v.m_pending.tape.get())) {
            if (const NeedlePoint* p = stitch->GetFirstPoint(1)) {
                placed.hasFirst = 1;
                placed.first = {p->x, p->y};
            }
            if (const NeedlePoint* p = stitch->GetLastPoint(1)) {
                placed.hasLast = 1;
                placed.last = {p->x, p->y};
            }
        }
    } else if (IsDesignKind(kind) && v.m_pending.design) {
        CDrawingDoc& design = *v.m_pending.design;
        placed.hasStart = design.m_output.machine.bStartPoint ? 1 : 0;
        placed.start = design.m_output.machine.ptStart;
        ObjectPath path;
        if (const NeedlePoint* p = design.PathToFirstStitch(path) ? design.GetPointAtPath(path) : nullptr) {
            placed.hasFirst = 1;
            placed.first = {p->x, p->y};
        }
        if (const NeedlePoint* p = design.PathToLastStitch(path) ? design.GetPointAtPath(path) : nullptr) {
            placed.hasLast = 1;
            placed.last = {p->x, p->y};
        }
        rect = design.m_header.m_rcExtent;
        RECT theirPage;
        design.GetPageRect(theirPage);
        placed.pageCentre = centreOf(theirPage);
        placed.pageTopLeft = {theirPage.left, theirPage.top};
    }
    placed.centre = centreOf(rect);
    placed.topLeft = {rect.left, rect.top};
}

}  // namespace

void CDrawingView::MergePlacementKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_ESCAPE) {
        m_nKeyResult = kKeyCancelled;
        const POINT p = CursorInClient(*this);
        MergePlacementFinish(0, p.x, p.y, 1, 0);
        return;
    }
    CDrawingDoc* doc = GetDrawingDoc();
    if (nChar != 'D' || !m_bPlacementPending || !doc) return;
    doc->UpdateOutputOrigin();
    doc->RecalcExtent(nullptr, 1, 0);
    m_nKeyResult = kKeyDialog;
    CFilePlacementDlg dlg(this);
    FillPlacementDialog(*this, dlg);
    if (GetCapture() == this) ReleaseCapture();
    const INT_PTR answer = dlg.DoModal();
    if (GetSafeHwnd()) SetCapture();
    if (answer == IDOK) {
        MergePlacementFinish(0, dlg.m_nResultX, dlg.m_nResultY, 0, 1);
        return;
    }
    ShowSizeAllCursor();
}

void CDrawingView::MergePlacementFinish(UINT nFlags, int x, int y, int cancel, int given) {
    if (GetCapture() == this) ReleaseCapture();
    if (!m_bPlacementPending) return;
    m_bPlacementPending = 0;
    if (!HasExtent(m_pending.placedRect)) {
        m_pending.Clear();
        PopTool();
        return;
    }
    if (m_track.shown && GetSafeHwnd()) {
        CClientDC dc(this);
        DrawMergeOutline(*this, &dc, m_track.previousDesign);
    }
    POINT offset = {x, y};
    if (!given) offset = EventDesignPoint(*this, nFlags, x, y);
    const int kind = m_nPlacementKind;
    if (!cancel) {
        if (kind == kKindTape) InsertPlacedTape(offset.x, offset.y, 1);
        else if (IsDesignKind(kind)) InsertPlacedDesign(offset.x, offset.y, kind);
        else InsertPlacedObjects(offset.x, offset.y, kind);
    }
    // Whatever was not taken (cancelled or refused) goes.
    m_pending.Clear();
    BeginRubberBand(0, 0, 0, 0);
    PopTool();
}

// ---------------------------------------------------------------- tool 51

namespace {

void DrawReadInObject(CDrawingView& v, CDC* dc, POINT at, int withText) {
    CObject* obj = v.m_pReadInObject.get();
    RECT r;
    if (!obj || !GetObjectRect(obj, r)) return;
    v.DrawXorFrame(dc, 1, r.left, r.top, r.right, r.bottom, 1);
    CString label = v.FormatPointLabel(at.x, at.y);
    if (v.m_nReadInKind == kReadInPicture && !v.m_strMergeFileName.IsEmpty()) label += " " + v.m_strMergeFileName;
    v.DrawTrackLabel(dc, at, label, kLabelSize);
    if (withText && v.m_nReadInKind == kReadInText) {
        if (auto* text = dynamic_cast<CText*>(obj)) {
            DrawContext ctx;
            v.PrepareDrawContext(ctx, dc, 1, 0);
            ctx.bXorDrawing = 1;
            text->Draw(&ctx);
        }
    }
}

// Moves the object so that its rectangle's top-left lies on the point.
void MoveTopLeftTo(CObject* obj, POINT at) {
    RECT r;
    if (!obj || !GetObjectRect(obj, r)) return;
    OffsetObject(obj, at.x - r.left, at.y - r.top);
}

}  // namespace

int CDrawingView::BeginReadInPlacement(CObject* obj, int kind) {
    if (!obj || kind == 0 || m_pReadInObject) return 0;
    RECT r;
    if (!GetObjectRect(obj, r) || (r.right - r.left < 1 && r.bottom - r.top < 1)) return 0;
    ClearSelectionOrCurrent();
    if (GetSafeHwnd()) SetCapture();
    ShowSizeAllCursor();
    BeginRubberBand(0, 0, 0, 0);
    m_pReadInObject.reset(obj);
    m_nReadInKind = kind;
    PushTool();
    m_nTool = toolid::kReadInPlacement;
    m_nToolState = 0;
    return 1;
}

void CDrawingView::ReadInPlacementMouseMove(UINT nFlags, int x, int y) {
    SetSnapHold(1);
    CObject* obj = m_pReadInObject.get();
    if (!obj) return;
    if (GetCapture() != this) SetCapture();
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    RECT r;
    if (!GetObjectRect(obj, r) || ::IsRectEmpty(&r)) return;
    CClientDC dc(this);
    if (!m_track.shown) {
        Invalidate(FALSE);
        UpdateWindow();
        ShowSizeAllCursor();
        BeginRubberBand(static_cast<int>(nFlags), x, y, 1);
        m_track.shown = 1;
        MoveTopLeftTo(obj, m_track.anchorDesign);
        m_track.previousDesign = m_track.anchorDesign;
    } else {
        m_track.currentWindow = {x, y};
        m_track.currentDesign = EventDesignPoint(*this, nFlags, x, y);
        DrawReadInObject(*this, &dc, m_track.previousDesign, 1);
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(x, y, &scrolled)) {
            m_track.anchorWindow.x -= scrolled.cx;
            m_track.anchorWindow.y -= scrolled.cy;
        }
        MoveTopLeftTo(obj, m_track.currentDesign);
        m_track.previousDesign = m_track.currentDesign;
        m_track.previousWindow = m_track.currentWindow;
    }
    DrawReadInObject(*this, &dc, m_track.previousDesign, 1);
}

void CDrawingView::ReadInPlacementLButtonDown(UINT nFlags, int x, int y) {
    if (!m_pReadInObject) return;
    if (GetCapture() != this) SetCapture();
    EnterPointByDialog(x, y, nullptr);
    const POINT at = EventDesignPoint(*this, nFlags, x, y);
    ReadInPlacementFinish(nFlags, at.x, at.y, 0, 1);
}

void CDrawingView::ReadInPlacementKeyDown(UINT nChar, UINT, UINT) {
    if (nChar != VK_ESCAPE) return;
    m_nKeyResult = kKeyCancelled;
    const POINT p = CursorInClient(*this);
    ReadInPlacementFinish(0, p.x, p.y, 1, 0);
}

void CDrawingView::ReadInPlacementFinish(UINT nFlags, int x, int y, int cancel, int given) {
    if (GetCapture() == this) ReleaseCapture();
    if (!m_pReadInObject) return;
    if (m_track.shown && GetSafeHwnd()) {
        CClientDC dc(this);
        DrawReadInObject(*this, &dc, m_track.previousDesign, 1);
    }
    BeginRubberBand(0, 0, 0, 0);
    PopTool();
    std::unique_ptr<CObject> obj = std::move(m_pReadInObject);
    const int kind = m_nReadInKind;
    m_nReadInKind = 0;
    if (cancel) return;
    POINT at = {x, y};
    if (!given) at = EventDesignPoint(*this, nFlags, x, y);
    MoveTopLeftTo(obj.get(), at);
    int taken = 0;
    if (kind == kReadInText) taken = InsertPlacedText(obj.get());
    else if (kind == kReadInPicture) taken = InsertPlacedPicture(obj.get());
    if (taken) (void)obj.release();
}

int CDrawingView::InsertPlacedText(CObject* obj) {
    if (!obj || ObjectTypeOf(obj) != ObjectType::Text) return 0;
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return 0;
    SelectPickTool();
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kInsertTextType, kInsertTextCommand);
    doc->SetUndoName(LoadResString(kIdInsertTextStep, 0));
    const int placed = PlacePastedObjects(obj, 0);
    doc->RestoreUndoContext(outer);
    return placed;
}

// ---------------------------------------------------------------- tool 40

namespace {

void DrawStartMarkAt(CDrawingView& v, POINT design) {
    if (!v.GetSafeHwnd()) return;
    CClientDC dc(&v);
    DrawContext ctx;
    v.PrepareDrawContext(ctx, &dc, 1, 0);
    v.DrawStartPointMark(ctx, design, 1);
}

bool NeedleKeyHeld() { return ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState('M') < 0; }

}  // namespace

void CDrawingView::OnSetStartPoint() {
    if (m_nTool == toolid::kStartPoint) return;
    if (m_bStartPointInput && IsNavigationTool(m_nTool)) {
        CancelNavigationTool();
        return;
    }
    ClearSelectionOrCurrent();
    if (!(::GetKeyState(VK_SCROLL) & 1) && GetSafeHwnd()) SetCapture();
    BeginRubberBand(0, 0, 0, 0);
    m_nKeyPointMask = 0;
    PushTool();
    m_nTool = toolid::kStartPoint;
    m_nToolState = 0;
    m_bStartPointInput = 1;
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        DrawContext ctx;
        PrepareDrawContext(ctx, &dc, 1, 0);
        DrawStartPointMarkAtCursor(ctx);
    }
}

void CDrawingView::OnClearStartPoint() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    doc->m_output.machine.bStartPoint = 0;
    Invalidate(FALSE);
}

void CDrawingView::OnUpdateSetStartPoint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nToolState == 0); }

void CDrawingView::OnUpdateInsertText(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nToolState == 0); }

void CDrawingView::OnUpdateClearStartPoint(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = GetDrawingDoc();
    pCmdUI->Enable(doc && doc->m_output.machine.bStartPoint);
}

void CDrawingView::StartPointMouseMove(UINT nFlags, int x, int y) {
    SetSnapHold(1);
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    if (!m_track.shown) {
        BeginRubberBand(static_cast<int>(nFlags), x, y, 0);
        m_track.shown = 1;
    } else {
        DrawStartMarkAt(*this, m_track.previousDesign);
        POINT d;
        InputPointFromDigitizer(static_cast<int>(nFlags), x, y, d);
        m_track.currentWindow = m_track.previousWindow = {x, y};
        m_track.currentDesign = m_track.previousDesign = d;
    }
    DrawStartMarkAt(*this, m_track.previousDesign);
    SetToolPromptAt(LoadResString(kIdStartPointPrompt, 0), m_track.previousDesign.x, m_track.previousDesign.y);
}

void CDrawingView::StartPointLButtonDown(UINT nFlags, int x, int y) {
    EnterPointByDialog(x, y, nullptr);
    StartPointFinish(nFlags, x, y, 0);
}

void CDrawingView::StartPointKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_CONTROL || nChar == 'M') {
        const POINT cursor = CursorInClient(*this);
        const NeedlePoint* p = FindObjectPointNear(cursor.x, cursor.y);
        if (!p) return;
        POINT w = {p->x, p->y};
        DesignToDevice(w);
        if (w.x == cursor.x && w.y == cursor.y) return;
        POINT screen = w;
        ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(w.x, w.y));
        return;
    }
    if (nChar == VK_ESCAPE) {
        m_nKeyResult = kKeyCancelled;
        const POINT p = CursorInClient(*this);
        StartPointFinish(0, p.x, p.y, 1);
    }
}

void CDrawingView::StartPointFinish(UINT nFlags, int x, int y, int cancel) {
    if (GetCapture() == this) ReleaseCapture();
    if (m_track.shown) DrawStartMarkAt(*this, m_track.previousDesign);
    POINT at;
    const NeedlePoint* needle = NeedleKeyHeld() ? FindObjectPointNear(x, y) : nullptr;
    if (needle) at = {needle->x, needle->y};
    else at = EventDesignPoint(*this, nFlags, x, y);
    if (!cancel) SetDesignStartPoint(at.x, at.y);
    BeginRubberBand(0, 0, 0, 0);
    if (m_nTool == toolid::kStartPoint) PopTool();
    m_bStartPointInput = 0;
}

// ---------------------------------------------------------------- rows

namespace {

int SizeAllCursor(CDrawingView&, UINT) {
    ShowSizeAllCursor();
    return 1;
}

int EndsWithRightButton(CDrawingView&, UINT, POINT) { return 1; }

}  // namespace

void RegisterPlacementToolRows() {
    ToolRow merge;
    merge.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.MergePlacementMouseMove(f, p.x, p.y); };
    merge.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.MergePlacementLButtonDown(f, p.x, p.y); };
    merge.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.MergePlacementKeyDown(k, r, f); };
    merge.rButtonUp = &EndsWithRightButton;
    merge.setCursor = &SizeAllCursor;
    RegisterToolRow(toolid::kMergePlacement, merge);

    ToolRow readIn;
    readIn.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.ReadInPlacementMouseMove(f, p.x, p.y); };
    readIn.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.ReadInPlacementLButtonDown(f, p.x, p.y); };
    readIn.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.ReadInPlacementKeyDown(k, r, f); };
    readIn.rButtonUp = &EndsWithRightButton;
    readIn.setCursor = &SizeAllCursor;
    RegisterToolRow(toolid::kReadInPlacement, readIn);

    ToolRow start;
    start.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.StartPointMouseMove(f, p.x, p.y); };
    start.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.StartPointLButtonDown(f, p.x, p.y); };
    start.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.StartPointKeyDown(k, r, f); };
    start.rButtonUp = &EndsWithRightButton;
    RegisterToolRow(toolid::kStartPoint, start);
}
