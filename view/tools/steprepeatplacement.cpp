// The step-and-repeat placement of the pick tool (sub-states 10013-10015):
// the unit in the main frame's object clipboard is put down as a free
// copy, a grid of rows and columns or copies around a centre. A click
// gives the base point B, the mouse the second point P while every copy's
// frame and ghosts follow in XOR, and the last click inserts the copies as
// one undo step. The free arrangement stays for further copies until Esc
// or the right button.
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/objectdispatch.h"
#include "objects/objectstitches.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdBasePoint = 3856;        // "输入基点"
constexpr UINT kIdSecondPoint = 3857;      // "输入第二点"
constexpr UINT kIdAngleLabel = 3860;       // "角度"
constexpr UINT kIdSizeLabel = 3864;        // "尺寸"
constexpr UINT kIdCentreLabel = 3881;      // "圆心"
constexpr UINT kIdRadiusLabel = 3883;      // "半径"
constexpr UINT kIdCentreShort = 4147;
constexpr UINT kIdRadiusShort = 4149;

constexpr int kRepaintMargin = 5;
constexpr int kFree = 0;
constexpr int kRectangular = 1;
constexpr int kPolar = 2;
constexpr int kUnitMillimetre = 1;
constexpr int kUnitDesign = 5;

CString Str(UINT id) { return LoadResString(id, 0); }

CString Length(double v) { return FormatDisplayLength(v, true); }

bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

double Distance(POINT a, POINT b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The direction point: P, or P held to 45-degree steps around B.
POINT DirectionPoint(POINT b, POINT p, int snap45) {
    POINT d = p;
    if (snap45) SnapDirectionTo45Degrees(d, b, p);
    return d;
}

// Screen-counterclockwise angle of B->D; 0 when the two coincide.
double DirectionOf(POINT b, POINT d) {
    const double a = AngleOfVectorY(d.x - b.x, d.y - b.y, 2);
    return a > -1.0 ? a : 0.0;
}

// Translation of reference point u onto t, then a turn by angle about t.
AffineMatrix CopyMatrix(POINT u, POINT t, double angle) {
    AffineMatrix m;
    MatrixTranslate(m, t.x - u.x, t.y - u.y);
    AffineMatrix r;
    MatrixRotateAbout(r, angle, t.x, t.y);
    MatrixMultiply(m, r);
    return m;
}

// One step along a rectangular dimension: the given spacing, or the
// second point's distance shared among the gaps (truncated to whole units).
double GridStep(int spacingGiven, double spacingMM, int n, int extent) {
    if (spacingGiven) return spacingMM * UnitRatio(kUnitMillimetre, kUnitDesign);
    return n >= 2 ? double(extent / (n - 1)) : 0.0;
}

}  // namespace

// ---------------------------------------------------------------- geometry

void CDrawingView::GetStepRepeatMatrices(POINT b, POINT p, std::vector<AffineMatrix>& out, int rotate) {
    out.clear();
    const StepRepeatParams& s = m_stepRepeat;
    const POINT u = s.ref1;
    if (s.arrangement == kRectangular) {
        const double columnStep = GridStep(s.columnSpacingGiven, s.columnSpacing, s.columns, p.x - b.x);
        const double rowStep = GridStep(s.rowSpacingGiven, s.rowSpacing, s.rows, p.y - b.y);
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.columns; ++c) {
                const POINT t = {RoundToNearest(b.x + c * columnStep), RoundToNearest(b.y + r * rowStep)};
                out.push_back(CopyMatrix(u, t, s.refAngle));
            }
        return;
    }
    if (s.arrangement == kPolar) {
        if (s.count <= 0) return;
        const double radius = Distance(b, p);
        const double sweep = AngleSweep(s.startAngle, s.endAngle, s.direction);
        const int closed = sweep == 0.0 ? 1 : 0;
        double step = closed ? g_twoPi / s.count : (s.count >= 2 ? sweep / (s.count - 1) : sweep);
        // The copies always go the turning direction's way along the sweep.
        if (s.direction == 0) step = -step;
        for (int i = 0; i < s.count; ++i) {
            const double t = (!closed && i > 0 && i == s.count - 1) ? s.endAngle : s.startAngle + i * step;
            const POINT target = {RoundToNearest(b.x + radius * std::cos(t)), RoundToNearest(b.y - radius * std::sin(t))};
            out.push_back(CopyMatrix(u, target, t - s.refAngle));
        }
        return;
    }
    // Free: one copy at B turned by the drag direction.
    const POINT d = DirectionPoint(b, p, m_b45Degree);
    double a = rotate ? DirectionOf(b, d) : 0.0;
    if (rotate && s.refAngleGiven) a -= s.refAngle;
    AffineMatrix m;
    MatrixTranslate(m, b.x - u.x, b.y - u.y);
    if (rotate) {
        AffineMatrix r;
        MatrixRotateAbout(r, a, b.x, b.y);
        MatrixMultiply(m, r);
    }
    if (KeyHeld(VK_CONTROL)) {
        // The unit's reference distance spans the drag.
        double size = 0.0;
        if (s.ref2Given) {
            size = Distance(u, s.ref2);
        } else {
            const RECT& r = s.unit;
            for (int v : {u.x - r.left, u.x - r.right, u.y - r.top, u.y - r.bottom})
                size = std::max(size, std::fabs(double(v)));
        }
        if (size >= 1.0) {
            const double k = Distance(b, p) / size;
            AffineMatrix sc;
            MatrixScaleAbout(sc, k, k, b.x, b.y);
            MatrixMultiply(m, sc);
        }
    }
    if (KeyHeld(VK_MENU) && Distance(b, d) >= 1.0) {
        AffineMatrix mirror;
        MatrixMirrorLine(mirror, b.x, b.y, d.x, d.y);
        MatrixMultiply(m, mirror);
    }
    out.push_back(m);
}

CString CDrawingView::GetStepRepeatPrompt() {
    const StepRepeatParams& s = m_stepRepeat;
    const POINT b = m_track.anchorDesign;
    const POINT p = m_track.currentDesign;
    CString text = Str(kIdSecondPoint) + "[";
    if (s.arrangement == kRectangular) {
        text += Str(kIdSizeLabel) + ":" + Length(std::abs(p.x - b.x)) + "x" + Length(std::abs(p.y - b.y)) +
                GetCurrentUnitName();
    } else if (s.arrangement == kPolar) {
        CMainFrame* frame = GetMainFrame();
        const bool abbreviated = frame && frame->IsStatusAbbreviation();
        text += Str(abbreviated ? kIdCentreShort : kIdCentreLabel) + "(" + Length(b.x) + "," + Length(b.y) + ")" +
                "," + Str(abbreviated ? kIdRadiusShort : kIdRadiusLabel) + ":" + Length(Distance(b, p)) +
                GetCurrentUnitName();
    } else {
        const POINT d = DirectionPoint(b, p, m_b45Degree);
        double degrees = DirectionOf(b, d) * -180.0 / g_pi;
        NormalizeDegrees(degrees);
        degrees += 0.0;  // no "-0.0"
        CString number;
        number.Format("%5.1f", degrees);
        CString angle = Str(kIdAngleLabel) + ":" + number;
        RemoveBlanks(angle);
        text += angle;
    }
    return text + "]";
}

// ---------------------------------------------------------------- preview

void CDrawingView::XorStepRepeatPreview(CDC* dc, int erase) {
    const POINT b = m_track.anchorDesign;
    const POINT p = m_track.currentDesign;
    DrawContext ctx;
    PrepareDrawContext(ctx, dc, 1, 0);
    if (m_stepRepeat.arrangement == kFree && erase) {
        // Drawn a second time, the stored frame and ghosts vanish.
        XorQuadFrame(dc, 1, m_modeQuad.corners, 0, 0);
        DrawOutlinePreview(ctx);
    } else {
        std::vector<AffineMatrix> copies;
        GetStepRepeatMatrices(b, p, copies);
        SelectionQuad quad;
        for (const AffineMatrix& m : copies) {
            quad.SetFromRect(m_stepRepeat.unit, m);
            XorQuadFrame(dc, 1, quad.corners, 0, 0);
            TransformOutlinePreview(m);
            DrawOutlinePreview(ctx);
        }
        if (m_stepRepeat.arrangement == kFree) m_modeQuad = quad;
    }
    XorLine(dc, 1, b.x, b.y, p.x, p.y, 0, 0);
}

// ---------------------------------------------------------------- events

void CDrawingView::StepRepeatModeMouseMove(UINT flags, int x, int y, int) {
    if (!m_track.released) {
        POINT at = {x, y};
        InputPointFromDigitizer(static_cast<int>(flags), x, y, at);
        SetToolPromptAt(Str(kIdBasePoint), at.x, at.y);
        return;
    }
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    CClientDC dc(this);
    const int drawn = m_track.shown;
    m_track.shown = 1;
    if (drawn) {
        POINT design = {x, y};
        POINT window = {x, y};
        if (IsSnapped()) {
            design = m_snap.design;
            window = m_snap.window;
            SetSnapHold(1);
        } else {
            InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
        }
        XorStepRepeatPreview(&dc, 1);
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(window.x, window.y, &scrolled)) {
            POINT base = m_track.anchorDesign;
            DesignToDevice(base);
            m_track.anchorWindow = base;
        }
        m_track.previousDesign = m_track.currentDesign;
        m_track.previousWindow = m_track.currentWindow;
        m_track.currentDesign = design;
        m_track.currentWindow = window;
    } else {
        BeginOutlinePreview(2);
    }
    XorStepRepeatPreview(&dc, 0);
    SetToolPromptAt(GetStepRepeatPrompt(), m_track.currentDesign.x, m_track.currentDesign.y);
}

void CDrawingView::StepRepeatModeLButtonDown(UINT flags, int x, int y, int variant) {
    const StepRepeatParams& s = m_stepRepeat;
    if (!m_track.released) {
        BeginRubberBand(static_cast<int>(flags), x, y, 1);
        m_track.released = 1;
        m_track.shown = 0;
        const bool complete = s.arrangement == kRectangular && (s.rows == 1 || s.rowSpacingGiven) &&
                              (s.columns == 1 || s.columnSpacingGiven);
        ShowToolPromptWithCoordinates(Str(kIdSecondPoint), m_track.anchorDesign.x, m_track.anchorDesign.y, 0);
        if (GetCapture() != this) SetCapture();
        if (complete) {
            StepRepeatModeMouseMove(flags, x, y, variant);
            EndStepRepeatMode(variant, 0);
            return;
        }
        if (s.arrangement == kFree && s.autoToRef2) {
            // The second point proposed one unit further on.
            const POINT b = m_track.anchorDesign;
            POINT g = s.ref2Given ? POINT{b.x + s.ref2.x - s.ref1.x, b.y + s.ref2.y - s.ref1.y}
                                  : POINT{b.x + (s.unit.right - s.unit.left), b.y};
            EnsurePointVisible(g.x, g.y, 0);
            DesignToDevice(g);
            POINT screen = g;
            ClientToScreen(&screen);
            SetCursorPos(screen.x, screen.y);
            SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(g.x, g.y));
        }
        return;
    }
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    StepRepeatModeMouseMove(flags, x, y, variant);
    EndStepRepeatMode(variant, 0);
}

void CDrawingView::EndStepRepeatMode(int, int cancel) {
    const int stage = m_track.released;
    const int arrangement = m_stepRepeat.arrangement;
    if (stage) {
        const int drawn = m_track.shown;
        if (drawn && GetSafeHwnd()) {
            CClientDC dc(this);
            XorStepRepeatPreview(&dc, 1);
        }
        if (!cancel) {
            std::vector<AffineMatrix> copies;
            GetStepRepeatMatrices(m_track.anchorDesign, m_track.currentDesign, copies, drawn);
            if (arrangement == kFree) {
                if (!copies.empty()) InsertTransformedUnitCopy(copies.front());
            } else {
                CWaitCursor wait;
                CMainFrame* frame = GetMainFrame();
                if (frame) frame->BeginStatusProgress("");
                const int saved = m_nUndoDone;
                const int total = static_cast<int>(copies.size());
                for (int i = 0; i < total; ++i) {
                    InsertTransformedUnitCopy(copies[i]);
                    if (frame) frame->StepStatusProgress(i + 1, total);
                }
                MergeUndoRecordsAfter(saved);
                if (frame) frame->EndStatusProgress();
            }
        }
        m_track.released = 0;
        m_track.shown = 0;
        if (GetCapture() == this) ReleaseCapture();
    }
    if (stage && !cancel && arrangement == kFree) return;  // ready for the next copy
    if (GetCapture() == this) ReleaseCapture();
    BeginRubberBand(0, 0, 0, 0);
    PopTool();
    DeleteTemporaryObjects();
    if (CMainFrame* frame = GetMainFrame()) frame->ClearClipObjects();
    ClearObjectArray();
}

// ---------------------------------------------------------------- insertion

int CDrawingView::InsertTransformedUnitCopy(const AffineMatrix& m) {
    CDrawingDoc* doc = GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame || HasCurrentObject() || frame->m_clipObjects.IsEmpty()) return 0;
    const int hadSelection = m_nSelCount > 0;
    // Where the copy goes: after the last selected object, else at the end
    // of the active layer.
    POSITION layerPos = doc->m_posCurrentLayer;
    POSITION insertAfter = nullptr;
    if (hadSelection) {
        ObjectPos last;
        if (!doc->FindLastSelectedPos(last) || !last.layer || !last.object) return 0;
        if (!doc->DeselectAll()) return 0;
        layerPos = last.layer;
        insertAfter = last.object;
        EraseSelectionFrame();
        RECT old = m_rcSelection;
        m_nSelCount = 0;
        UpdateSelectionState(0);
        if (GetSafeHwnd()) {
            DesignRectToDevice(old);
            old = NormalizedRect(old);
            InflateRect(&old, kRepaintMargin, kRepaintMargin);
            InvalidateRepeatCopies(&old);
        }
    }
    if (!layerPos || !doc->GetLayerAt(layerPos)) return 0;
    std::vector<CObject*> unit;
    int unitPoints = 0;
    for (POSITION pos = frame->m_clipObjects.GetHeadPosition(); pos;) {
        CObject* member = frame->m_clipObjects.GetNext(pos);
        unit.push_back(member);
        unitPoints += GetGroupOrStitchCount(member);
    }
    StitchCursorState saved;
    m_cursor.SaveState(saved);
    if (unitPoints > 0) {
        m_cursor.StoreSnapshot();
        m_cursor.MarkCurrent(0);
    }
    const CopyRun run = InsertTransformedClones(unit, 0, m, POINT{0, 0}, 0, layerPos, insertAfter, saved);
    const int counted = run.counted;
    m_nSelCount = counted;
    if (counted > 0) {
        doc->m_curPos = run.firstCounted;
        doc->RecalcExtent(nullptr, 1, 1);
        UpdateSelectionState(0);
    } else if (run.inserted > 0) {
        doc->RecalcExtent(nullptr, 1, 1);
    }
    if (unitPoints == 0) {
        if (counted > 0 && GetSafeHwnd()) {
            RECT r = m_rcSelection;
            DesignRectToDevice(r);
            r = NormalizedRect(r);
            InflateRect(&r, kRepaintMargin, kRepaintMargin);
            InvalidateRepeatCopies(&r);
            DrawSelectionFrame();
        }
        if (counted > 0 || hadSelection) {
            UpdatePropertyBar();
            UpdateObjectInfoPane();
        }
    } else {
        m_cursor.MarkCurrent(1);
        m_cursor.Reset(1);
        UpdatePropertyBar();
    }
    return run.points;
}
