// The main frame's commands and enabling of the vector panels' buttons and
// controls on the property bar, as data: each row names the panel kind,
// what the button does (its role), its id and how its enabling is decided
// (its rule). One command per role and one update per rule serve every kind.
#include <memory>
#include <vector>

#include "foundation/helpers.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "platform/win/cmdtarget.h"
#include "shell/mainframe.h"
#include "ui/bars/curvebarpanel.h"
#include "ui/bars/meshspiralbarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/rectanglebarpanel.h"
#include "ui/bars/vectorbarpanels.h"
#include "view/drawingview.h"

namespace {

// View commands the order and convert buttons send.
constexpr UINT kVectorToFront = 5002, kVectorToBack = 5004, kVectorToCurve = 5000;

enum class VectorRole {
    kNone,  // its control notifies the bar; the frame only enables it
    kMirrorH, kMirrorV, kViewCommand, kClose, kStarToggle, kEllipseKind, kOtherHalf, kArcForward,
    kCircleDirection, kSpiralKind,
};

enum class VectorRule {
    kDefault,      // the object's panel (enable 1) with a view
    kEnable,       // enable 1, whatever the panel's view
    kPanelView,    // the panel has a view
    kActive,       // a view is active
    kOpenCurve,    // enable 1 and the curve open
    kStar,         // a star is possible; checked while it is one
    kSmooth,       // the smoothness may be moved
    kEllipseKind,  // checked for the kind of arg
    kOtherHalf,    // checked with the other-half flag
    kSide1, kSide2,
    kArcType, kArcLength, kArcHeight, kArcForward,  // the arc tool's default only
    kOff,          // never offered
    kDirection,    // checked while clockwise
    kShowsMesh, kShowsSpiral, kExpanding, kSpiralKind,
};

struct VectorRow {
    int kind;
    VectorRole role;
    UINT id;
    VectorRule rule;
    int arg = 0;
};

// The common part's rows of one kind: the edits by the geometry rule, the
// mirrors by their own.
void AddCommonRows(std::vector<VectorRow>& rows, int kind, const ShapeBarIds& ids, VectorRule geometry,
                   VectorRule rotation, VectorRule mirror) {
    for (UINT id : {ids.x, ids.y, ids.width, ids.height, ids.scaleX, ids.scaleY})
        rows.push_back({kind, VectorRole::kNone, id, geometry});
    rows.push_back({kind, VectorRole::kNone, ids.rotate, rotation});
    rows.push_back({kind, VectorRole::kMirrorH, ids.mirrorH, mirror});
    rows.push_back({kind, VectorRole::kMirrorV, ids.mirrorV, mirror});
}

void AddOrderRows(std::vector<VectorRow>& rows, int kind, UINT front, UINT back, UINT convert, VectorRule rule) {
    if (front) rows.push_back({kind, VectorRole::kViewCommand, front, rule, static_cast<int>(kVectorToFront)});
    if (back) rows.push_back({kind, VectorRole::kViewCommand, back, rule, static_cast<int>(kVectorToBack)});
    if (convert) rows.push_back({kind, VectorRole::kViewCommand, convert, rule, static_cast<int>(kVectorToCurve)});
}

std::vector<VectorRow> BuildVectorRows() {
    std::vector<VectorRow> rows;
    using R = VectorRule;
    // The trapezium's panel is a rectangle panel and carries its ids.
    for (int kind : {kTypeRectangle, kTypeTrapezia}) {
        AddCommonRows(rows, kind, CRectangleBarPanel::kIds, R::kDefault, R::kDefault, R::kDefault);
        AddOrderRows(rows, kind, CRectangleBarPanel::kFront, CRectangleBarPanel::kBack, CRectangleBarPanel::kConvert,
                     R::kDefault);
        rows.push_back({kind, VectorRole::kNone, CRectangleBarPanel::kCornerSlider, R::kPanelView});
        rows.push_back({kind, VectorRole::kNone, CRectangleBarPanel::kCornerEdit, R::kPanelView});
    }
    for (const CCurveBarPanel::KindRow* curve : {&CCurveBarPanel::kBezierRow, &CCurveBarPanel::kPolyLineRow,
                                                 &CCurveBarPanel::kSplineRow, &CCurveBarPanel::kCurveRow}) {
        AddCommonRows(rows, curve->kind, curve->ids, R::kDefault, R::kDefault, R::kDefault);
        rows.push_back({curve->kind, VectorRole::kClose, curve->closeButton, R::kOpenCurve});
    }
    AddCommonRows(rows, kTypeArc3, CArc3BarPanel::kIds, R::kDefault, R::kDefault, R::kDefault);
    rows.push_back({kTypeArc3, VectorRole::kClose, CArc3BarPanel::kClose, R::kOpenCurve});
    rows.push_back({kTypeArc3, VectorRole::kNone, CArc3BarPanel::kTypeCombo, R::kArcType});
    rows.push_back({kTypeArc3, VectorRole::kNone, CArc3BarPanel::kLength, R::kArcLength});
    rows.push_back({kTypeArc3, VectorRole::kNone, CArc3BarPanel::kHeight, R::kArcHeight});
    rows.push_back({kTypeArc3, VectorRole::kArcForward, CArc3BarPanel::kForward, R::kArcForward});

    AddCommonRows(rows, kTypeEdCurve, CEdCurveBarPanel::kIds, R::kDefault, R::kDefault, R::kDefault);
    rows.push_back({kTypeEdCurve, VectorRole::kClose, CEdCurveBarPanel::kClose, R::kOpenCurve});
    rows.push_back({kTypeEdCurve, VectorRole::kNone, CEdCurveBarPanel::kSideCombo, R::kPanelView});
    rows.push_back({kTypeEdCurve, VectorRole::kNone, CEdCurveBarPanel::kSide1, R::kSide1});
    rows.push_back({kTypeEdCurve, VectorRole::kNone, CEdCurveBarPanel::kSide2, R::kSide2});

    AddCommonRows(rows, kTypePolygon, CPolygonBarPanel::kIds, R::kEnable, R::kEnable, R::kEnable);
    AddOrderRows(rows, kTypePolygon, CPolygonBarPanel::kFront, CPolygonBarPanel::kBack, 0, R::kEnable);
    rows.push_back({kTypePolygon, VectorRole::kStarToggle, CPolygonBarPanel::kStarToggle, R::kStar});
    rows.push_back({kTypePolygon, VectorRole::kNone, CPolygonBarPanel::kSmoothSlider, R::kSmooth});
    rows.push_back({kTypePolygon, VectorRole::kNone, CPolygonBarPanel::kSmoothEdit, R::kSmooth});
    rows.push_back({kTypePolygon, VectorRole::kNone, CPolygonBarPanel::kVertices, R::kActive});

    AddCommonRows(rows, kTypeEllipse, CEllipseBarPanel::kIds, R::kEnable, R::kEnable, R::kEnable);
    AddOrderRows(rows, kTypeEllipse, CEllipseBarPanel::kFront, CEllipseBarPanel::kBack, CEllipseBarPanel::kConvert,
                 R::kEnable);
    rows.push_back({kTypeEllipse, VectorRole::kNone, CEllipseBarPanel::kStartAngle, R::kActive});
    rows.push_back({kTypeEllipse, VectorRole::kNone, CEllipseBarPanel::kEndAngle, R::kActive});
    rows.push_back({kTypeEllipse, VectorRole::kEllipseKind, CEllipseBarPanel::kEllipse, R::kEllipseKind,
                    CEllipse::kFullEllipse});
    rows.push_back({kTypeEllipse, VectorRole::kEllipseKind, CEllipseBarPanel::kPie, R::kEllipseKind, CEllipse::kPie});
    rows.push_back({kTypeEllipse, VectorRole::kEllipseKind, CEllipseBarPanel::kArc, R::kEllipseKind, CEllipse::kArc});
    rows.push_back({kTypeEllipse, VectorRole::kOtherHalf, CEllipseBarPanel::kOtherHalf, R::kOtherHalf});

    // A circle stays a circle: never turned or mirrored.
    AddCommonRows(rows, kTypeCircle, CCircleBarPanel::kIds, R::kDefault, R::kOff, R::kOff);
    AddOrderRows(rows, kTypeCircle, CCircleBarPanel::kFront, CCircleBarPanel::kBack, CCircleBarPanel::kConvert,
                 R::kDefault);
    rows.push_back({kTypeCircle, VectorRole::kNone, CCircleBarPanel::kRadius, R::kDefault});
    rows.push_back({kTypeCircle, VectorRole::kNone, CCircleBarPanel::kStartAngle, R::kPanelView});
    rows.push_back({kTypeCircle, VectorRole::kCircleDirection, CCircleBarPanel::kDirection, R::kDirection});

    for (int kind : {kTypeSpiral, kTypeMesh}) {
        rows.push_back({kind, VectorRole::kNone, CMeshSpiralBarPanel::kColumns, R::kShowsMesh});
        rows.push_back({kind, VectorRole::kNone, CMeshSpiralBarPanel::kRows, R::kShowsMesh});
        rows.push_back({kind, VectorRole::kNone, CMeshSpiralBarPanel::kTurns, R::kShowsSpiral});
        rows.push_back({kind, VectorRole::kNone, CMeshSpiralBarPanel::kFactorSlider, R::kExpanding});
        rows.push_back({kind, VectorRole::kNone, CMeshSpiralBarPanel::kFactor, R::kExpanding});
        rows.push_back({kind, VectorRole::kSpiralKind, CMeshSpiralBarPanel::kEquidistant, R::kSpiralKind,
                        CSpiral::kEquidistant});
        rows.push_back({kind, VectorRole::kSpiralKind, CMeshSpiralBarPanel::kExpanding, R::kSpiralKind,
                        CSpiral::kExpanding});
    }
    return rows;
}

const std::vector<VectorRow>& VectorRows() {
    static const std::vector<VectorRow> rows = BuildVectorRows();
    return rows;
}

// The object a vector panel shows; null for none.
CObject* VectorPanelObject(CBarPanelTarget* panel) {
    if (auto* p = dynamic_cast<CRectangleBarPanel*>(panel)) return p->m_pObject;
    if (auto* p = dynamic_cast<CCurveBarPanel*>(panel)) return p->m_pObject;
    if (auto* p = dynamic_cast<CArc3BarPanel*>(panel)) return p->m_pObject;
    if (auto* p = dynamic_cast<CEdCurveBarPanel*>(panel)) return p->m_pObject;
    if (auto* p = dynamic_cast<CPolygonBarPanel*>(panel)) return p->m_pObject;
    if (auto* p = dynamic_cast<CEllipseBarPanel*>(panel)) return p->m_pObject;
    if (auto* p = dynamic_cast<CCircleBarPanel*>(panel)) return p->m_pObject;
    return nullptr;
}

struct VectorPanelAt {
    const VectorRow* row = nullptr;
    CBarPanelTarget* panel = nullptr;
};

// The row of the id whose panel the bar holds.
VectorPanelAt FindVectorRow(CMainFrame& frame, UINT id) {
    CPropertyBar* bar = frame.GetPropertyBar();
    if (!bar) return {};
    for (const VectorRow& row : VectorRows()) {
        if (row.id != id) continue;
        CBarPanelTarget* panel = bar->GetKindPanel(row.kind);
        // The mesh and the spiral share one panel, which names the kind it shows.
        if (panel && panel->GetPanelKind() == row.kind) return {&row, panel};
    }
    return {};
}

// ---- enabling ----

void UpdateVectorControl(CMainFrame& frame, const VectorPanelAt& at, CCmdUI& ui) {
    const VectorRow& row = *at.row;
    if (!frame.GetActiveMDIView()) {
        ui.Enable(FALSE);
        return;
    }
    auto* vector = dynamic_cast<CVectorBarPanel*>(at.panel);
    auto* meshSpiral = dynamic_cast<CMeshSpiralBarPanel*>(at.panel);
    const bool hasView = vector ? vector->m_pView != nullptr : meshSpiral && meshSpiral->m_pView != nullptr;
    const int enable = vector ? vector->m_bEnable : 0;
    CObject* object = VectorPanelObject(at.panel);
    switch (row.rule) {
    case VectorRule::kDefault:
        if (hasView) ui.Enable(enable == 1);
        return;
    case VectorRule::kEnable: ui.Enable(enable == 1); return;
    case VectorRule::kPanelView: ui.Enable(hasView); return;
    case VectorRule::kActive: ui.Enable(TRUE); return;
    case VectorRule::kOpenCurve:
        if (hasView) ui.Enable(enable == 1 && object && !IsObjectClosed(object));
        return;
    case VectorRule::kStar:
        if (auto* p = dynamic_cast<CPolygonBarPanel*>(at.panel)) {
            ui.Enable(!p->m_bNoStar);
            ui.SetCheck(p->m_bStar ? 1 : 0);
        }
        return;
    case VectorRule::kSmooth:
        if (auto* p = dynamic_cast<CPolygonBarPanel*>(at.panel)) ui.Enable(!p->m_bSmoothLocked);
        return;
    case VectorRule::kEllipseKind:
    case VectorRule::kOtherHalf:
        ui.Enable(TRUE);
        if (auto* e = dynamic_cast<CEllipse*>(object))
            ui.SetCheck(row.rule == VectorRule::kOtherHalf ? (e->m_nDirection ? 1 : 0)
                                                           : (e->GetArcKind() == row.arg ? 1 : 0));
        return;
    case VectorRule::kSide1:
    case VectorRule::kSide2:
        if (auto* c = dynamic_cast<CEdCurve*>(object))
            ui.Enable(c->m_nSideMode != (row.rule == VectorRule::kSide1 ? CEdCurve::kSecondSide : CEdCurve::kFirstSide));
        return;
    case VectorRule::kArcType:
    case VectorRule::kArcLength:
    case VectorRule::kArcHeight:
    case VectorRule::kArcForward: {
        auto* arc = dynamic_cast<CArc3*>(object);
        const int mode = arc ? arc->m_nArcMode : -1;
        bool on = hasView && enable == 0 && arc;
        if (row.rule == VectorRule::kArcLength) on = on && (mode == CArc3::kModeSLine || mode == CArc3::kModeWave);
        if (row.rule == VectorRule::kArcHeight || row.rule == VectorRule::kArcForward)
            on = on && mode >= CArc3::kModeSLine && mode <= CArc3::kModeArch;
        ui.Enable(on);
        if (row.rule == VectorRule::kArcForward) ui.SetCheck(on && arc->GetModeForward() ? 1 : 0);
        return;
    }
    case VectorRule::kOff: ui.Enable(FALSE); return;
    case VectorRule::kDirection:
        ui.Enable(hasView);
        if (auto* c = dynamic_cast<CCircle*>(object)) ui.SetCheck(c->m_bClockwise ? 1 : 0);
        return;
    case VectorRule::kShowsMesh: ui.Enable(meshSpiral && meshSpiral->m_pMesh); return;
    case VectorRule::kShowsSpiral: ui.Enable(meshSpiral && meshSpiral->m_pSpiral); return;
    case VectorRule::kExpanding:
        ui.Enable(meshSpiral && meshSpiral->m_pSpiral && meshSpiral->m_pSpiral->m_nKind == CSpiral::kExpanding);
        return;
    case VectorRule::kSpiralKind: {
        CSpiral* spiral = meshSpiral ? meshSpiral->m_pSpiral : nullptr;
        ui.Enable(spiral != nullptr);
        ui.SetCheck(spiral && spiral->m_nKind == row.arg ? 1 : 0);
        return;
    }
    }
}

// ---- commands ----

// A change of the shown object made in place and handed to the view with
// the copy taken before: one step "修改参数".
template <class Change>
void ChangeShownObject(CDrawingView* view, CObject* object, Change change) {
    if (!view || !object) return;
    const std::unique_ptr<CObject> before(CloneObject(object));
    if (!before) return;
    change();
    view->Editing().ApplyToSelection(before.get(), 1);
}

void MirrorShown(CVectorBarPanel& panel, bool leftRight) {
    const DrawObjectHeader* header = panel.m_common.m_pHeader;
    if (!header || !panel.m_pView) return;
    TransformRequest request;
    TransformRequest::Init(request);
    request.kind = leftRight ? 3 : 4;
    request.values[1] = header->centreX;
    request.values[2] = header->centreY;
    panel.m_pView->Editing().TransformSelection(request);
}

void ToggleStar(CPolygonBarPanel& panel) {
    CPolygon* polygon = panel.m_pObject;
    if (!polygon) return;
    panel.m_bStar = panel.m_bStar ? 0 : 1;
    panel.ApplyStarRule();
    if (panel.m_bEnable) {
        const int star = panel.m_bStar;
        if (panel.m_pView) panel.m_pView->Editing().SetPolygonParam(polygon, &star, 1, 1);
        return;
    }
    polygon->m_nStarMode = panel.m_bStar;
    const int top = panel.m_sldSmooth.GetSafeHwnd() ? panel.m_sldSmooth.GetRangeMax() : CPolygonBarPanel::kSmoothMaximum;
    if (polygon->m_nStarParam < 0 || polygon->m_nStarParam > top) polygon->m_nStarParam = 0;
    if (panel.m_editSmooth.GetSafeHwnd()) panel.m_editSmooth.SetInt(polygon->m_nStarParam);
    if (panel.m_sldSmooth.GetSafeHwnd()) panel.m_sldSmooth.SetPos(polygon->m_nStarParam);
    // The bar's pictures follow the form (the view refreshes them for an
    // object of the design).
    panel.Update(panel.m_pView, polygon, 0);
}

void SetEllipseKind(CEllipseBarPanel& panel, int kind) {
    CEllipse* e = panel.m_pObject;
    if (!e || e->GetArcKind() == kind) return;
    const auto change = [e, kind] {
        if (kind == CEllipse::kFullEllipse) {
            e->m_bClosed = 1;
            e->m_dEndAngle = e->m_dStartAngle;
            return;
        }
        const bool whole = e->GetArcKind() == CEllipse::kFullEllipse;
        e->m_bClosed = kind == CEllipse::kPie ? 1 : 0;
        if (whole) {
            e->m_dStartAngle = 0;
            e->m_dEndAngle = 270;
        }
    };
    if (panel.m_bEnable) {
        ChangeShownObject(panel.m_pView, e, [&] {
            change();
            e->RebuildNodes();
        });
        return;
    }
    change();
    if (kind == CEllipse::kFullEllipse) e->m_dStartAngle = e->m_dEndAngle = 90;
    panel.Update(panel.m_pView, e, 0);
}

void ToggleOtherHalf(CEllipseBarPanel& panel) {
    CEllipse* e = panel.m_pObject;
    if (!e) return;
    if (panel.m_bEnable) {
        ChangeShownObject(panel.m_pView, e, [e] {
            e->m_nDirection = e->m_nDirection ? 0 : 1;
            e->RebuildNodes();
        });
        return;
    }
    e->m_nDirection = e->m_nDirection ? 0 : 1;
    panel.SetHalfBitmap(e->m_nDirection);
}

// The arc tool's default only: the side of the current type's bulge.
void ToggleArcForward(CArc3BarPanel& panel) {
    CArc3* arc = panel.m_pObject;
    if (!arc || panel.m_bEnable) return;
    const int mode = arc->m_nArcMode;
    if (mode < CArc3::kModeSLine || mode > CArc3::kModeArch) return;
    ArcModeParams& params = arc->m_params[mode - 1];
    params.forward = params.forward ? 0 : 1;
    if (panel.m_chkForward.GetSafeHwnd()) panel.m_chkForward.SetCheck(params.forward);
}

void ToggleCircleDirection(CCircleBarPanel& panel) {
    CCircle* circle = panel.m_pObject;
    if (!circle) return;
    if (panel.m_bEnable) {
        const double clockwise = circle->m_bClockwise ? 0 : 1;
        if (panel.m_pView) panel.m_pView->Editing().SetCircleParam(circle, &clockwise, 1);
        return;
    }
    circle->m_bClockwise = circle->m_bClockwise ? 0 : 1;
    panel.SetDirectionBitmap(circle->m_bClockwise);
}

void RunVectorCommand(const VectorPanelAt& at) {
    const VectorRow& row = *at.row;
    auto* vector = dynamic_cast<CVectorBarPanel*>(at.panel);
    switch (row.role) {
    case VectorRole::kNone: return;
    case VectorRole::kMirrorH:
    case VectorRole::kMirrorV:
        if (vector) MirrorShown(*vector, row.role == VectorRole::kMirrorH);
        return;
    case VectorRole::kViewCommand:
        if (vector && vector->m_pView) vector->m_pView->SendMessage(WM_COMMAND, static_cast<WPARAM>(row.arg));
        return;
    case VectorRole::kClose:
        if (vector && vector->m_pView) {
            CObject* object = VectorPanelObject(at.panel);
            if (dynamic_cast<CEdCurve*>(object)) {
                const double closed = 1;
                vector->m_pView->Editing().SetEdCurveParam(object, &closed, 3);
            } else if (object) {
                const int closed = 1;
                vector->m_pView->Editing().CloseCurve(object, &closed, 0);
            }
        }
        return;
    case VectorRole::kStarToggle:
        if (auto* p = dynamic_cast<CPolygonBarPanel*>(at.panel)) ToggleStar(*p);
        return;
    case VectorRole::kEllipseKind:
        if (auto* p = dynamic_cast<CEllipseBarPanel*>(at.panel)) SetEllipseKind(*p, row.arg);
        return;
    case VectorRole::kOtherHalf:
        if (auto* p = dynamic_cast<CEllipseBarPanel*>(at.panel)) ToggleOtherHalf(*p);
        return;
    case VectorRole::kArcForward:
        if (auto* p = dynamic_cast<CArc3BarPanel*>(at.panel)) ToggleArcForward(*p);
        return;
    case VectorRole::kCircleDirection:
        if (auto* p = dynamic_cast<CCircleBarPanel*>(at.panel)) ToggleCircleDirection(*p);
        return;
    case VectorRole::kSpiralKind:
        // The kind shapes the spirals the tool draws next: a spiral of the
        // design keeps its own.
        if (auto* p = dynamic_cast<CMeshSpiralBarPanel*>(at.panel); p && p->m_pSpiral && !p->m_bObjectFlag) {
            p->m_pSpiral->m_nKind = row.arg;
            p->Update(p->m_pView, p->m_pSpiral, 0);
        }
        return;
    }
}

}  // namespace

BOOL CMainFrame::OnVectorPanelCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
    const VectorPanelAt at = FindVectorRow(*this, nID);
    if (!at.row) return FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        if (pExtra) UpdateVectorControl(*this, at, *static_cast<CCmdUI*>(pExtra));
    } else if (!pHandlerInfo) {
        RunVectorCommand(at);
    }
    return TRUE;
}
