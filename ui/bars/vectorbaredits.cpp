// What the vector panels' own controls and the general bar's edits do to
// the shown object: a design object changes through the view with one undo
// step, a drawing tool's default object (enable 0) takes the value as it is.
// A text that is no number changes nothing and the shown value returns.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/mesh.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/meshspiralbarpanel.h"
#include "ui/bars/rectanglebarpanel.h"
#include "ui/bars/vectorbarpanels.h"
#include "view/drawingview.h"

namespace {

constexpr int kVectorParamStep = 300;
constexpr UINT kVectorSideFirst = 1, kVectorSideSecond = 2;

// The whole text of the edit as a number; false for "", "-", letters.
bool ReadVectorEdit(const CWnd& edit, double& value) {
    return edit.GetSafeHwnd() && ReadWholeNumber(edit.GetWindowText().c_str(), value);
}

void ShowVectorInt(CWnd& edit, int value) {
    if (!edit.GetSafeHwnd()) return;
    CString text;
    text.Format("%d", value);
    edit.SetWindowText(text);
}

// A value of a shown object that a slider and its value edit carry: how it
// is read, written straight into an object, and set through the view
// (with or without an undo step).
struct VectorSliderValue {
    int (*get)(const CObject& object);
    void (*write)(CObject& object, int value);
    int (*viewSet)(CDrawingView& view, CObject* object, int value, int undo);
};

int CornerOf(const CObject& o) { return static_cast<const CRectangle&>(o).m_nCornerPercent; }
void WriteCorner(CObject& o, int v) { static_cast<CRectangle&>(o).SetCornerPercent(v); }
int SetRectangleCorner(CDrawingView& view, CObject* o, int v, int undo) {
    return view.Editing().SetRectangleCornerSmoothness(o, &v, 0, undo);
}
int SetTrapeziumCorner(CDrawingView& view, CObject* o, int v, int undo) {
    return view.Editing().SetTrapeziumCornerSmoothness(o, &v, 0, undo);
}
int StarParamOf(const CObject& o) { return static_cast<const CPolygon&>(o).m_nStarParam; }
// A default polygon keeps the value whatever its form; a polygon of the
// design rebuilds its outline (which only a star has a use for).
void WriteStarParam(CObject& o, int v) {
    auto& polygon = static_cast<CPolygon&>(o);
    if (polygon.m_nStarMode == 1 && !polygon.m_nodes.IsEmpty()) polygon.SetStarParam(v);
    else polygon.m_nStarParam = v;
}
int SetStarParam(CDrawingView& view, CObject* o, int v, int undo) { return view.Editing().SetPolygonParam(o, &v, 2, undo); }

const VectorSliderValue kRectangleCorner = {CornerOf, WriteCorner, SetRectangleCorner};
const VectorSliderValue kTrapeziumCorner = {CornerOf, WriteCorner, SetTrapeziumCorner};
const VectorSliderValue kPolygonStarParam = {StarParamOf, WriteStarParam, SetStarParam};

// The slider moved: the value edit shows the position; a default object
// takes it at once, a design object through the view without a step, and
// the drag's end records one step "修改参数" whose undo gives back the value
// before the drag. Without a copy or a record the object is put back.
void MoveVectorSlider(CSliderCtrl& slider, CWnd& valueEdit, CDrawingView* view, CObject* object, int enable,
                      const VectorSliderValue& value) {
    if (!object || !slider.GetSafeHwnd()) return;
    const int position = slider.GetPos();
    ShowVectorInt(valueEdit, position);
    if (!enable) {
        value.write(*object, position);
        return;
    }
    if (!view) return;
    CPropertyBar::SliderDrag& drag = CPropertyBar::Drag();
    if (drag.state == 1) drag.before = value.get(*object);
    value.viewSet(*view, object, position, 0);
    if (drag.state != 3 || drag.before == drag.end) return;
    CDrawingDoc* doc = view->GetDrawingDoc();
    std::unique_ptr<CObject> copy(CloneObject(object));
    CUndoRecord* record = nullptr;
    if (copy && doc) {
        value.write(*copy, drag.before);
        record = view->Editing().CreateUndoForSelection(kVectorParamStep, 0, copy.get());
    }
    if (record) {
        doc->PushUndo(record);
        doc->SetUndoContext(0, 0, 0);
    } else if (!value.viewSet(*view, object, drag.before, 0)) {
        // The view no longer takes the object as its target: the value goes
        // back all the same, so that nothing changed without a step.
        value.write(*object, drag.before);
        if (view->GetSafeHwnd()) view->Invalidate(FALSE);
    }
}

// The typed value of a slider's edit: the slider follows, and the object
// takes it (through the view's setter with one step, or straight for a
// default object). Held to the slider's range.
void TypeVectorSliderValue(CSliderCtrl& slider, CWnd& valueEdit, CDrawingView* view, CObject* object, int enable,
                           const VectorSliderValue& value) {
    if (!object) return;
    double typed = 0;
    if (!ReadVectorEdit(valueEdit, typed)) {
        ShowVectorInt(valueEdit, value.get(*object));
        return;
    }
    int n = static_cast<int>(std::trunc(std::clamp(typed, -1e9, 1e9)));
    if (slider.GetSafeHwnd()) {
        n = std::clamp(n, slider.GetRangeMin(), slider.GetRangeMax());
        slider.SetPos(n);
    }
    if (n != static_cast<int>(typed)) ShowVectorInt(valueEdit, n);
    if (n == value.get(*object)) return;
    if (enable) {
        if (view) value.viewSet(*view, object, n, 1);
    } else {
        value.write(*object, n);
    }
}

// A change made on the object in place, then handed to the view with the
// copy taken before: one step "修改参数".
template <class Change>
void ChangeVectorObject(CDrawingView* view, CObject* object, Change change) {
    if (!view || !object) return;
    const std::unique_ptr<CObject> before(CloneObject(object));
    if (!before) return;
    change();
    view->Editing().ApplyToSelection(before.get(), 1);
}

// A typed length of the edit in design units; false when the text is no
// number (the shown value comes back) or matches the shown one.
bool ReadTypedLength(CEditEx& edit, double designValue, double& out) {
    double v = 0;
    if (!ReadVectorEdit(edit, v)) {
        edit.SetValue(DesignToDisplayUnits(designValue, true));
        return false;
    }
    if (edit.ShowsValue(DesignToDisplayUnits(designValue, true), v)) return false;
    DisplayToDesignUnits(v);
    out = v;
    return true;
}

// A typed value taken as it stands; false when no number (the old value
// comes back) or the old value as the edit shows it.
bool ReadTypedValue(CEditEx& edit, double old, double& out) {
    double v = 0;
    if (!ReadVectorEdit(edit, v)) {
        edit.SetValue(old);
        return false;
    }
    if (edit.ShowsValue(old, v)) return false;
    out = v;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- general bar

bool CGeneralBarPanel::OnControlNotify(UINT id, UINT code) {
    if (m_bDestroying) return false;
    return m_common.OnCommonNotify(id, code, m_pView, m_bReady) || CBarPanelTarget::OnControlNotify(id, code);
}

// ---------------------------------------------------------------- rectangle and trapezium

bool CRectangleBarPanel::OnKindNotify(UINT id, UINT code) {
    const VectorSliderValue& value = GetPanelKind() == kTypeTrapezia ? kTrapeziumCorner : kRectangleCorner;
    if (id == kCornerSlider && code == CBarPanelTarget::kSliderMoved) {
        MoveVectorSlider(m_sldCorner, m_editCorner, m_pView, m_pObject, m_bEnable, value);
        return true;
    }
    if (id == kCornerEdit && code == EN_KILLFOCUS) {
        TypeVectorSliderValue(m_sldCorner, m_editCorner, m_pView, m_pObject, m_bEnable, value);
        return true;
    }
    return CVectorBarPanel::OnKindNotify(id, code);
}

// ---------------------------------------------------------------- polygon

bool CPolygonBarPanel::OnKindNotify(UINT id, UINT code) {
    if (id == kSmoothSlider && code == CBarPanelTarget::kSliderMoved) {
        MoveVectorSlider(m_sldSmooth, m_editSmooth, m_pView, m_pObject, m_bEnable, kPolygonStarParam);
        return true;
    }
    if (code != EN_KILLFOCUS) return CVectorBarPanel::OnKindNotify(id, code);
    if (id == kSmoothEdit) TypeVectorSliderValue(m_sldSmooth, m_editSmooth, m_pView, m_pObject, m_bEnable, kPolygonStarParam);
    else if (id == kVertices) ApplyVertexCount();
    else return CVectorBarPanel::OnKindNotify(id, code);
    return true;
}

void CPolygonBarPanel::ApplyVertexCount() {
    if (!m_pObject) return;
    double typed = 0;
    if (!ReadVectorEdit(m_editVertices, typed)) {
        ShowVectorInt(m_editVertices, m_pObject->m_nVertexCount);
        return;
    }
    const int n = static_cast<int>(std::clamp(std::trunc(typed), double{kMinVertices}, double{kMaxVertices}));
    if (n != typed) ShowVectorInt(m_editVertices, n);
    if (n == m_pObject->m_nVertexCount) return;
    ApplyStarRule(n);
    // A default star whose count allows none becomes a plain polygon with a
    // smoothness the plain form can take.
    if (!m_bEnable && !m_bStar && m_pObject->m_nStarMode) {
        m_pObject->m_nStarMode = 0;
        if (m_pObject->m_nStarParam < 0 || m_pObject->m_nStarParam > kSmoothMaximum) m_pObject->m_nStarParam = 0;
        ShowVectorInt(m_editSmooth, m_pObject->m_nStarParam);
        if (m_sldSmooth.GetSafeHwnd()) m_sldSmooth.SetPos(m_pObject->m_nStarParam);
    }
    SwitchButtonPictures(m_bStar ? kStarBitmap : kPolygonBitmap);
    if (m_bEnable) {
        if (m_pView) m_pView->Editing().SetPolygonParam(m_pObject, &n, 0, 1);
    } else {
        m_pObject->m_nVertexCount = n;
    }
}

// ---------------------------------------------------------------- ellipse

bool CEllipseBarPanel::OnKindNotify(UINT id, UINT code) {
    if (code != EN_KILLFOCUS || (id != kStartAngle && id != kEndAngle) || !m_pObject)
        return CVectorBarPanel::OnKindNotify(id, code);
    const bool start = id == kStartAngle;
    double& angle = start ? m_pObject->m_dStartAngle : m_pObject->m_dEndAngle;
    CEditEx& edit = start ? m_editStartAngle : m_editEndAngle;
    double v = 0;
    if (!ReadVectorEdit(edit, v)) {
        edit.SetValue(angle);
        return true;
    }
    if (edit.ShowsValue(angle, v)) return true;
    if (!m_bEnable) {
        angle = v;
        return true;
    }
    CEllipse* ellipse = m_pObject;
    ChangeVectorObject(m_pView, ellipse, [&] {
        angle = v;
        ellipse->RebuildNodes();
    });
    return true;
}

// ---------------------------------------------------------------- offset curve

bool CEdCurveBarPanel::OnKindNotify(UINT id, UINT code) {
    if (!m_pObject) return CVectorBarPanel::OnKindNotify(id, code);
    if (id == kSideCombo && code == CBN_SELCHANGE) {
        int index = m_cmbType.GetCurSel();
        if (index < 0) {
            m_cmbType.SetCurSel(0);
            index = 0;
        }
        const int side = SideFromComboIndex(index);
        if (side == m_pObject->m_nSideMode) return true;
        if (m_bEnable) {
            const double value = side;
            if (m_pView) m_pView->Editing().SetEdCurveParam(m_pObject, &value, 0);
        } else {
            m_pObject->m_nSideMode = static_cast<BYTE>(side);
        }
        return true;
    }
    if (code != EN_KILLFOCUS || (id != kSide1 && id != kSide2)) return CVectorBarPanel::OnKindNotify(id, code);
    const bool first = id == kSide1;
    double& width = first ? m_pObject->m_dWidth1 : m_pObject->m_dWidth2;
    double v = 0;
    if (!ReadTypedLength(first ? m_editSide1 : m_editSide2, width, v)) return true;
    if (m_bEnable) {
        if (m_pView) m_pView->Editing().SetEdCurveParam(m_pObject, &v, first ? kVectorSideFirst : kVectorSideSecond);
    } else {
        width = v;
    }
    return true;
}

// ---------------------------------------------------------------- 3-point arc

// The type and its values belong to the arc tool's default arc only: an arc
// of the design is never changed here.
bool CArc3BarPanel::OnKindNotify(UINT id, UINT code) {
    const bool mine = (id == kTypeCombo && code == CBN_SELCHANGE) ||
                      ((id == kLength || id == kHeight) && code == EN_KILLFOCUS);
    if (!mine) return CVectorBarPanel::OnKindNotify(id, code);
    if (m_bEnable || !m_pObject) return true;
    if (id == kTypeCombo) {
        int index = m_cmbType.GetCurSel();
        if (index < 0) {
            m_cmbType.SetCurSel(0);
            index = 0;
        }
        SetArcType(index);
        return true;
    }
    const int mode = m_pObject->m_nArcMode;
    const bool length = id == kLength;
    const bool stored = length ? mode == CArc3::kModeSLine || mode == CArc3::kModeWave
                               : mode >= CArc3::kModeSLine && mode <= CArc3::kModeArch;
    double v = 0;
    if (!stored ||
        !ReadTypedValue(length ? m_editTypeLength : m_editTypeHeight,
                        length ? m_pObject->GetModeParam1() : m_pObject->GetModeParam2(), v))
        return true;
    ArcModeParams& params = m_pObject->m_params[mode - 1];
    (length ? params.length : params.heightRatio) = v;
    return true;
}

// ---------------------------------------------------------------- circle

bool CCircleBarPanel::OnKindNotify(UINT id, UINT code) {
    CShapeBarPanel& c = m_common;
    if (code == EN_CHANGE) {
        // Width and height step together; a stepped percentage shows the
        // size it gives on both and is copied to the other percentage.
        if (!m_bReady || !m_pObject) return id == kIds.width || id == kIds.height || id == kIds.scaleX || id == kIds.scaleY;
        if ((id == kIds.width && c.m_spinWidth.m_bPressed) || (id == kIds.height && c.m_spinHeight.m_bPressed)) {
            CEditEx& from = id == kIds.width ? c.m_editWidth : c.m_editHeight;
            CEditEx& to = id == kIds.width ? c.m_editHeight : c.m_editWidth;
            m_bReady = 0;
            to.SetWindowText(from.GetWindowText());
            m_bReady = 1;
            return true;
        }
        if ((id == kIds.scaleX && c.m_spinScaleX.m_bPressed) || (id == kIds.scaleY && c.m_spinScaleY.m_bPressed)) {
            CEditEx& percent = id == kIds.scaleX ? c.m_editScaleX : c.m_editScaleY;
            CEditEx& other = id == kIds.scaleX ? c.m_editScaleY : c.m_editScaleX;
            const double p = percent.GetValue();
            const RECT& r = m_pObject->m_header.bounds;
            const double size = DesignToDisplayUnits(p * (r.right - r.left), true) * 0.01;
            m_bReady = 0;
            c.m_editWidth.SetValue(size);
            c.m_editHeight.SetValue(size);
            other.SetWindowText(percent.GetWindowText());
            m_bReady = 1;
            return true;
        }
        return id == kIds.width || id == kIds.height || id == kIds.scaleX || id == kIds.scaleY;
    }
    if (code != EN_KILLFOCUS || (id != kRadius && id != kStartAngle) || !m_pObject)
        return CVectorBarPanel::OnKindNotify(id, code);
    if (id == kRadius) {
        double v = 0;
        // The radius edit serves circles of the design only.
        if (ReadTypedLength(m_editRadius, m_pObject->m_radius, v) && m_bEnable && m_pView)
            m_pView->Editing().SetCircleParam(m_pObject, &v, 0);
        return true;
    }
    double v = 0;
    if (!ReadTypedValue(m_editStartAngle, m_pObject->m_startAngle, v)) return true;
    if (m_bEnable) {
        if (m_pView) m_pView->Editing().SetCircleParam(m_pObject, &v, 2);
    } else {
        m_pObject->m_startAngle = v;
    }
    return true;
}

// ---------------------------------------------------------------- mesh and spiral

// The counts shape the objects the grid and spiral tools draw next: only a
// tool's default takes them. Counts below 1 become 1 and above the limit
// the limit; the edit shows what was taken.
bool CMeshSpiralBarPanel::OnControlNotify(UINT id, UINT code) {
    if (m_bTearingDown) return false;
    if (id == kFactorSlider && code == CBarPanelTarget::kSliderMoved) {
        if (m_pSpiral && !m_bObjectFlag && m_sldFactor.GetSafeHwnd()) {
            const int position = std::clamp(m_sldFactor.GetPos(), 1, kMaxFactor);
            ShowVectorInt(m_editFactor, position);
            m_pSpiral->m_nFactor = position;
        }
        return true;
    }
    if (code != EN_KILLFOCUS) return CBarPanelTarget::OnControlNotify(id, code);
    int* field = nullptr;
    CIntEdit* edit = nullptr;
    int limit = 0;
    if (m_pMesh && (id == kColumns || id == kRows)) {
        field = id == kColumns ? &m_pMesh->m_nColumns : &m_pMesh->m_nRows;
        edit = id == kColumns ? &m_editColumns : &m_editRows;
        limit = kMaxCount;
    } else if (m_pSpiral && (id == kTurns || id == kFactor)) {
        field = id == kTurns ? &m_pSpiral->m_nTurns : &m_pSpiral->m_nFactor;
        edit = id == kTurns ? &m_editTurns : &m_editFactor;
        limit = id == kTurns ? kMaxTurns : kMaxFactor;
    }
    if (!field) return CBarPanelTarget::OnControlNotify(id, code);
    double typed = 0;
    // A count of the design's object stays; so does one that is no number.
    if (m_bObjectFlag || !ReadVectorEdit(*edit, typed)) {
        ShowVectorInt(*edit, *field);
        return true;
    }
    const int n = static_cast<int>(std::clamp(std::trunc(typed), 1.0, static_cast<double>(limit)));
    if (n != typed) ShowVectorInt(*edit, n);
    *field = n;
    if (id == kFactor && m_sldFactor.GetSafeHwnd()) m_sldFactor.SetPos(n);
    return true;
}
