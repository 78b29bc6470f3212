// The step-and-repeat placement (see steprepeatplacement.h).
#include "view/tools/placement/steprepeatplacement.h"

#include <cmath>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "platform/win/keystate.h"

namespace {

constexpr UINT kIdBasePoint = 3856;        // "输入基点"
constexpr UINT kIdSecondPoint = 3857;      // "输入第二点"
constexpr UINT kIdAngleLabel = 3860;       // "角度"
constexpr UINT kIdSizeLabel = 3864;        // "尺寸"
constexpr UINT kIdCentreLabel = 3881;      // "圆心"
constexpr UINT kIdRadiusLabel = 3883;      // "半径"
constexpr UINT kIdCentreShort = 4147;
constexpr UINT kIdRadiusShort = 4149;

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
POINT DirectionPoint(POINT b, POINT p, bool snap45) {
    POINT d = p;
    // The snap turns the direction from b to p; callers that need the drag's length take it from p
    // instead.
    if (snap45) SnapDirectionTo45Degrees(d, b, p);
    return d;
}

// Screen-counterclockwise angle of B->D; 0 when the two coincide.
double DirectionOf(POINT b, POINT d) {
    const double a = AngleOfVectorY(d.x - b.x, d.y - b.y, 2);
    // Results of -1.0 and below count as no direction and become 0, so a drag of no length leaves
    // a copy unturned.
    return a > -1.0 ? a : 0.0;
}

// Translation of reference point u onto t, then a turn by angle about t.
AffineMatrix CopyMatrix(POINT u, POINT t, double angle) {
    // After the translation u lies on t, and the turn is about t, so the reference point stays
    // exactly on its target whatever the angle.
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
    // A given spacing is converted from millimetres and keeps its fraction; the drag then has no
    // influence on the step. Otherwise the integer division drops the remainder: an extent of 100
    // over 4 columns gives 33, so the last column lands at 99. A single row or column has no gap
    // and gets 0, which also avoids dividing by zero.
    if (spacingGiven) return spacingMM * UnitRatio(kUnitMillimetre, kUnitDesign);
    return n >= 2 ? double(extent / (n - 1)) : 0.0;
}

}  // namespace

// ---------------------------------------------------------------- geometry

void StepRepeatMatrices(const StepRepeatParams& s, POINT b, POINT p, bool snap45, bool rotate,
                        std::vector<AffineMatrix>& out) {
    // Arrangements without a row, column or count return with an empty list, so callers have to
    // cope with no matrices.
    out.clear();
    const POINT u = s.ref1;
    if (s.arrangement == kRectangular) {
        const double columnStep = GridStep(s.columnSpacingGiven, s.columnSpacing, s.columns, p.x - b.x);
        const double rowStep = GridStep(s.rowSpacingGiven, s.rowSpacing, s.rows, p.y - b.y);
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.columns; ++c) {
                // Each target is rounded from the base point plus the whole multiple of the step,
                // so rounding errors do not add up along a row.
                const POINT t = {RoundToNearest(b.x + c * columnStep), RoundToNearest(b.y + r * rowStep)};
                out.push_back(CopyMatrix(u, t, s.refAngle));
            }
        return;
    }
    if (s.arrangement == kPolar) {
        // A count of zero would otherwise reach the division for a closed circle.
        if (s.count <= 0) return;
        const double radius = Distance(b, p);
        const double sweep = AngleSweep(s.startAngle, s.endAngle, s.direction);
        // A sweep of zero stands for the full circle. It is divided by the count, not by the gaps,
        // so that the last copy does not fall on the first: 4 copies lie 90 degrees apart. An open
        // sweep of 180 degrees with 5 copies has 4 gaps of 45 degrees.
        const int closed = sweep == 0.0 ? 1 : 0;
        double step = closed ? g_twoPi / s.count : (s.count >= 2 ? sweep / (s.count - 1) : sweep);
        // The copies always go the turning direction's way along the sweep.
        if (s.direction == 0) step = -step;
        for (int i = 0; i < s.count; ++i) {
            // The last copy of an open sweep takes the end angle itself and not a multiple of the
            // step, so it sits where the settings say.
            const double t = (!closed && i > 0 && i == s.count - 1) ? s.endAngle : s.startAngle + i * step;
            const POINT target = {RoundToNearest(b.x + radius * std::cos(t)), RoundToNearest(b.y - radius * std::sin(t))};
            // Every copy is turned along with its place on the circle. One whose angle equals the
            // reference angle is not turned at all.
            out.push_back(CopyMatrix(u, target, t - s.refAngle));
        }
        return;
    }
    // Free: one copy at B turned by the drag direction.
    const POINT d = DirectionPoint(b, p, snap45);
    // With rotate false the free copy is only moved, though the scale and mirror keys below still
    // apply.
    double a = rotate ? DirectionOf(b, d) : 0.0;
    // The unit's own reference angle is taken off so that it ends up along the drag: a drag at 90
    // degrees with a reference of 30 turns the copy by 60.
    if (rotate && s.refAngleGiven) a -= s.refAngle;
    AffineMatrix m;
    MatrixTranslate(m, b.x - u.x, b.y - u.y);
    if (rotate) {
        AffineMatrix r;
        MatrixRotateAbout(r, a, b.x, b.y);
        MatrixMultiply(m, r);
    }
    // Ctrl and Alt are read when the matrices are built, so two calls with the same points can
    // give different results. XorPreview allows for this when it erases.
    if (KeyHeld(VK_CONTROL)) {
        // The unit's reference distance spans the drag.
        double size = 0.0;
        if (s.ref2Given) {
            size = Distance(u, s.ref2);
        } else {
            const RECT& r = s.unit;
            // Without a second reference point the size is the largest distance from the first one
            // to a side of the unit's rectangle. With sides 10, 40, 5 and 20 away it is 40, and a
            // drag of 80 doubles the copy.
            for (int v : {u.x - r.left, u.x - r.right, u.y - r.top, u.y - r.bottom})
                size = std::max(size, std::fabs(double(v)));
        }
        // Below one design unit the factor would be huge or a division by zero, so the copy keeps
        // its size.
        if (size >= 1.0) {
            const double k = Distance(b, p) / size;
            AffineMatrix sc;
            MatrixScaleAbout(sc, k, k, b.x, b.y);
            MatrixMultiply(m, sc);
        }
    }
    // The mirror line runs through b and d and needs two distinct points. It is applied last, to
    // the turned and scaled copy, and like those steps it leaves the base point in place.
    if (KeyHeld(VK_MENU) && Distance(b, d) >= 1.0) {
        AffineMatrix mirror;
        MatrixMirrorLine(mirror, b.x, b.y, d.x, d.y);
        MatrixMultiply(m, mirror);
    }
    out.push_back(m);
}

// ---------------------------------------------------------------- the tool

void CStepRepeatTool::Reset() {
    m_step = Step::Base;
    m_shown = false;
    m_base = m_current = POINT{0, 0};
}

CString CStepRepeatTool::Prompt() const {
    const StepRepeatParams& s = m_ctx.StepRepeatSettings();
    const POINT b = m_base;
    const POINT p = m_current;
    CString text = Str(kIdSecondPoint) + "[";
    if (s.arrangement == kRectangular) {
        // The sizes are absolute, so a drag to the left or upwards reads the same as its opposite.
        text += Str(kIdSizeLabel) + ":" + Length(std::abs(p.x - b.x)) + "x" + Length(std::abs(p.y - b.y)) +
                GetCurrentUnitName();
    } else if (s.arrangement == kPolar) {
        const bool abbreviated = m_ctx.AbbreviatedPrompts();
        text += Str(abbreviated ? kIdCentreShort : kIdCentreLabel) + "(" + Length(b.x) + "," + Length(b.y) + ")" +
                "," + Str(abbreviated ? kIdRadiusShort : kIdRadiusLabel) + ":" + Length(Distance(b, p)) +
                GetCurrentUnitName();
    } else {
        const POINT d = DirectionPoint(b, p, m_ctx.Snap45());
        double degrees = DirectionOf(b, d) * -180.0 / g_pi;
        NormalizeDegrees(degrees);
        degrees += 0.0;  // no "-0.0"
        CString number;
        number.Format("%5.1f", degrees);
        CString angle = Str(kIdAngleLabel) + ":" + number;
        // The format pads to five characters, so 45.0 arrives with a leading blank that is taken
        // out here.
        RemoveBlanks(angle);
        text += angle;
    }
    return text + "]";
}

// Erasing works by repeating the last drawing exactly. For rows and circles the matrices are built
// again, so m_current must still be the point drawn with. A free copy also depends on keys that
// may have changed since, so its stored frame is used instead.
void CStepRepeatTool::XorPreview(bool erase) {
    const StepRepeatParams& s = m_ctx.StepRepeatSettings();
    if (s.arrangement == kFree && erase) {
        // Drawn a second time, the stored frame and ghosts vanish.
        m_ctx.XorQuad(m_quad.corners);
        m_ctx.XorModifyPreview();
    } else {
        std::vector<AffineMatrix> copies;
        StepRepeatMatrices(s, m_base, m_current, m_ctx.Snap45(), true, copies);
        SelectionQuad quad;
        for (const AffineMatrix& m : copies) {
            quad.SetFromRect(s.unit, m);
            m_ctx.XorQuad(quad.corners);
            m_ctx.TransformOutlinePreview(m);
            m_ctx.XorModifyPreview();
        }
        // Kept for the next erase; the free arrangement yields a single matrix, so one quad is
        // enough.
        if (s.arrangement == kFree) m_quad = quad;
    }
    m_ctx.XorLine(m_base, m_current);
}

void CStepRepeatTool::OnMove(UINT flags, POINT client) {
    if (m_step == Step::Base) {
        m_ctx.SetPromptAt(Str(kIdBasePoint), m_ctx.ToDesign(flags, client));
        return;
    }
    // A move that finds the capture lost just takes it again; the preview follows from the next
    // move on.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    const bool drawn = m_shown;
    m_shown = true;
    if (drawn) {
        POINT design = client;
        POINT window = client;
        if (m_ctx.Snapped(design, window)) m_ctx.HoldSnap();
        else design = m_ctx.ToDesign(flags, client);
        // The erase comes before m_current changes and before the view scrolls; in any other order
        // the old lines would stay on the screen.
        XorPreview(true);
        m_ctx.AutoScroll(window);
        m_current = design;
    } else {
        // The first move has nothing to erase. It prepares the preview and draws it at the
        // m_current the first press left.
        m_ctx.BeginUnitPreview();
    }
    XorPreview(false);
    m_ctx.SetPromptAt(Prompt(), m_current);
}

// The first press fixes the base point, the second puts the copies down. Both finish through
// OnMove and End, so the preview is always drawn and erased by the same code.
void CStepRepeatTool::OnPress(UINT flags, POINT client) {
    const StepRepeatParams& s = m_ctx.StepRepeatSettings();
    if (m_step == Step::Base) {
        // B: the snapped point of the press, else the snap point found for
        // it, else the press itself.
        POINT design = client;
        POINT window = client;
        const bool withDocument = m_ctx.Document() != nullptr;
        if (!withDocument || !m_ctx.Snapped(design, window)) {
            design = m_ctx.ToDesign(flags, client);
            POINT found = design;
            if (withDocument && m_ctx.FindSnap(flags, client, found)) design = found;
        }
        m_base = m_current = design;
        m_step = Step::Second;
        m_shown = false;
        // When each dimension has a given spacing or a single row or column, a second point would
        // change nothing. One row of 5 columns with a given column spacing is therefore placed at
        // the first press.
        const bool complete = s.arrangement == kRectangular && (s.rows == 1 || s.rowSpacingGiven) &&
                              (s.columns == 1 || s.columnSpacingGiven);
        m_ctx.ShowPromptWithCoordinates(Str(kIdSecondPoint), m_base);
        // The capture must be held before OnMove is called below, which would otherwise take it
        // and return without a preview.
        if (!m_ctx.HasCapture()) m_ctx.Capture();
        if (complete) {
            OnMove(flags, client);
            End(false);
            return;
        }
        if (s.arrangement == kFree && s.autoToRef2) {
            // The second point proposed one unit further on.
            const POINT b = m_base;
            // The proposal repeats the offset between the two reference points, or else the unit's
            // width to the right. With the base at (100, 100) and references (0, 0) and (50, 0) it
            // is (150, 100).
            const POINT g = s.ref2Given ? POINT{b.x + s.ref2.x - s.ref1.x, b.y + s.ref2.y - s.ref1.y}
                                        : POINT{b.x + (s.unit.right - s.unit.left), b.y};
            m_ctx.EnsureVisible(g);
            // The client position is worked out after EnsureVisible, since scrolling would change
            // it.
            m_ctx.WarpPointer(m_ctx.ToClient(g));
        }
        return;
    }
    // A press without the capture only regains it and puts nothing down.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    OnMove(flags, client);
    End(false);
}

void CStepRepeatTool::End(bool cancel) {
    // Noted before m_step is reset, because the choice at the end between staying and leaving
    // depends on it.
    const bool stage = m_step == Step::Second;
    const int arrangement = m_ctx.StepRepeatSettings().arrangement;
    if (stage) {
        const bool drawn = m_shown;
        // The preview goes while the step, the points and the settings are still those it was
        // drawn with, and before copies enter the document.
        if (drawn) XorPreview(true);
        if (!cancel) {
            std::vector<AffineMatrix> copies;
            // A free copy that was never previewed is put down unturned, since the flag for the
            // preview is passed on as rotate.
            StepRepeatMatrices(m_ctx.StepRepeatSettings(), m_base, m_current, m_ctx.Snap45(), drawn, copies);
            if (arrangement == kFree) {
                if (!copies.empty()) m_ctx.InsertUnitCopy(copies.front());
            } else {
                m_ctx.InsertUnitCopies(copies);
            }
        }
        m_step = Step::Base;
        m_shown = false;
        m_ctx.ReleaseCapture();
    }
    // After a free copy the tool and its unit stay for another base point. A cancel, or a finished
    // row or circle arrangement, goes on to leave the tool and drop the unit.
    if (stage && !cancel && arrangement == kFree) return;  // ready for the next copy
    m_ctx.ReleaseCapture();
    Reset();
    m_ctx.ReturnToPreviousTool();
    m_ctx.DropStepRepeatUnit();
}
