// CDrawingView: the tool prompt and the status-bar panes, and what the
// property bar shows for the selection, the current object or the tool.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframe.h"
#include "stitchobjects/shapes/specialshape.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"
#include "view/viewstatus.h"

namespace {

constexpr char kPromptSeparator[] = " | ";
// Pane 0 may be busy (a menu tracking): the text is offered this often.
constexpr int kMessageTries = 10;
// Width of a blank-padded coordinate.
constexpr int kCoordinateWidth = 10;
constexpr UINT kIdsObjectCount = 6107;  // "个对象"
// Bit of the object pane's mask that adds the object's layer name.
constexpr int kObjectPaneLayerName = 2;

// Tools of the bar's decisions.
constexpr int kToolFirstNavigation = 2;
constexpr int kToolLastNavigation = 5;
constexpr int kToolZoom = 38;
constexpr int kToolSpecialArc = 54;

// The object kind whose default a drawing tool shows on the bar; -1 for
// tools without one.
int ToolDefaultKind(int tool) {
    struct Row {
        int tool;
        int kind;
    };
    static constexpr Row kRows[] = {
        {8, kTypeRectangle}, {9, kTypeEllipse},  {10, kTypePolygon}, {11, kTypeSpiral},  {12, kTypeMesh},
        {13, kTypeText},     {15, kTypeBezier},  {16, kTypePolyLine}, {17, kTypeEdCurve}, {18, kTypeArc3},
        {19, kTypeCircle},   {20, kTypeSpline},  {21, kTypeCurve},   {22, kTypeManual},  {23, kTypeRun}, {28, 202},
        {54, kTypeSpecialShape}, {55, kTypeSpecialShape}, {57, kTypeTrapezia},
    };
    for (const Row& r : kRows)
        if (r.tool == tool) return r.kind;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- prompts

int CViewStatus::SetToolPrompt(const char* text) {
    if (m_nPromptLock) return 0;
    m_strToolPrompt = text ? text : "";
    m_bPromptSet = 1;
    m_bPromptAnchored = 0;
    return 1;
}

int CViewStatus::SetToolPromptAt(const char* text, int x, int y) {
    if (!SetToolPrompt(text)) return 0;
    m_bPromptAnchored = 1;
    m_ptPromptAnchor = POINT{x, y};
    return 1;
}

int CViewStatus::AppendToolPromptAt(const char* text, int x, int y) {
    if (!m_bPromptSet) return SetToolPromptAt(text, x, y);
    if (m_nPromptLock) return 0;
    m_strToolPrompt += kPromptSeparator;
    m_strToolPrompt += text ? text : "";
    m_bPromptAnchored = 1;
    m_ptPromptAnchor = POINT{x, y};
    return 1;
}

int CViewStatus::SendPaneText(const char* text) {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return 0;
    for (int i = 0; i < kMessageTries; ++i)
        if (frame->SendMessageString(text)) return 1;
    return 0;
}

int CViewStatus::ShowToolPromptNow(int) {
    const CMainFrame* frame = GetMainFrame();
    if (!frame || !m_bPromptSet) return 0;
    CString text = m_strToolPrompt;
    // The anchor goes with the prompt only where the bar shows coordinates.
    if (m_bPromptAnchored && frame->ShowsCoordinates())
        text += kPromptSeparator + FormatPointLabel(m_ptPromptAnchor.x, m_ptPromptAnchor.y);
    return SendPaneText(text);
}

void CViewStatus::ShowToolPromptWithCoordinates(const char* text, int x, int y, int) {
    if (SetToolPromptAt(text, x, y)) ShowToolPromptNow(0);
}

void CViewStatus::ShowMoveStatus(POINT design) {
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->ShowsCoordinates()) frame->SetCoordinateText(FormatPointLabel(design.x, design.y));
    ShowStepPrompt();
}

void CViewStatus::ShowStepPrompt() {
    // A locked prompt stays as it is, and so does pane 0.
    if (m_nPromptLock) return;
    if (m_bPromptSet) {
        m_bPromptShown = ShowToolPromptNow(0);
    } else if (m_bPromptShown) {
        // The prompt belonged to the last move only.
        SendPaneText("");
        m_bPromptShown = 0;
    }
    m_bPromptSet = 0;
    m_bPromptAnchored = 0;
    m_strToolPrompt.Empty();
}

CString CViewStatus::FormatCoordinate(int value) const {
    CString text = FormatDisplayLength(value, true);
    const CMainFrame* frame = GetMainFrame();
    if (frame && frame->m_nCoordIndicatorID == 1 && text.GetLength() < kCoordinateWidth)
        text = CString(' ', kCoordinateWidth - text.GetLength()) + text;
    return text;
}

CString CViewStatus::FormatPointLabel(int x, int y) const {
    CString label = "[" + FormatCoordinate(x) + "," + FormatCoordinate(y) + "]";
    const CMainFrame* frame = GetMainFrame();
    if (frame && frame->m_bShowUnitName) label += GetCurrentUnitName();
    return label;
}

void CViewStatus::ShowStatusMessage(const char* text, int highlight) {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    frame->SetStatusHighlight(highlight);
    SendPaneText(text ? text : "");
}

// ---------------------------------------------------------------- panes

void CViewStatus::UpdateStatusPanes() {
    UpdateObjectInfoPane();
    UpdateStitchInfoPane();
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    frame->SetStatusLockSwitches(m_view.m_bGridSnap, m_view.m_bGuideSnap, m_view.m_bObjectSnap);
    frame->RefreshKeyPanes();
}

void CViewStatus::UpdateObjectInfoPane() {
    CMainFrame* frame = GetMainFrame();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!frame || m_bSuppressObjectPane) return;
    CString objectText, detailText;
    CObject* obj = nullptr;
    ObjectPos at;
    if (doc && m_view.m_nSelCount == 1) {
        obj = doc->GetCurrentObject();
        doc->GetCurrentPos(at);
    } else if (doc && m_view.m_nSelCount <= 0 && m_view.m_curObject.object) {
        obj = doc->GetObjectAtPos(m_view.m_curObject);
        at = m_view.m_curObject;
    }
    if (obj) {
        DescribeObject(obj, objectText, detailText, frame->m_nObjIndicatorID, frame->m_nObjDetIndicatorID);
        if (const CLayer* layer = (frame->m_nObjIndicatorID & kObjectPaneLayerName) ? doc->GetLayerAt(at.layer) : nullptr) {
            if (!objectText.IsEmpty()) objectText += " ";
            objectText += layer->GetDisplayName();
        }
    } else if (m_view.m_nSelCount > 1) {
        objectText.Format("%d", m_view.m_nSelCount);
        objectText += LoadResString(kIdsObjectCount, 0);
        const CRect r = NormalizedRect(m_view.m_rcSelection);
        detailText = FormatDisplayLength(r.Width(), true) + "x" + FormatDisplayLength(r.Height(), true);
    }
    frame->SetObjectTexts(objectText, detailText);
}

void CViewStatus::UpdateLayerInfoPane() {
    CMainFrame* frame = GetMainFrame();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!frame || !doc || m_bSuppressLayerPane) return;
    CString text;
    doc->GetLayerInfoText(text, frame->m_nDocIndicatorID);
    frame->SetDocumentText(text);
}

void CViewStatus::UpdateStitchInfoPane() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    CString text;
    m_view.m_cursor.GetStatusText(text);
    frame->SetStitchText(text);
}

// ---------------------------------------------------------------- property bar

void CViewStatus::ShowPageBar() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    frame->PreparePropertyBarGroup(CPropertyBar::kGroupPage, -1, 1);
    if (CPropertyBar* bar = frame->GetPropertyBar()) bar->ShowPagePanel(m_view.GetDrawingDoc(), &m_view);
}

int CViewStatus::ShowObjectOnBar(CObject* obj, int enable) {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return 0;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, obj, 1);
    // The frame may have made a new bar: ask for it after preparing.
    CPropertyBar* bar = frame->GetPropertyBar();
    return bar ? bar->ShowObject(&m_view, obj, frame, enable) : 0;
}

void CViewStatus::UpdatePropertyBar() {
    CMainFrame* frame = GetMainFrame();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!frame) return;
    if (m_view.m_nSelCount > 1) {
        frame->PreparePropertyBarGroup(CPropertyBar::kGroupGeneral, -1, 1);
        const int holdsGroup = doc ? doc->HasSelectedGroup() : 0;
        if (CPropertyBar* bar = frame->GetPropertyBar()) bar->ShowGeneralPanel(&m_view, m_view.m_rcSelection, 1, holdsGroup, holdsGroup);
        return;
    }
    CObject* obj = nullptr;
    if (doc && m_view.m_nSelCount == 1) obj = doc->GetCurrentObject();
    else if (doc && m_view.m_nSelCount == 0 && m_view.m_curObject.object) obj = doc->GetObjectAtPos(m_view.m_curObject);
    if (obj) {
        if (!ShowObjectOnBar(obj, 1)) ShowPageBar();
        return;
    }
    // A negative count, or one selected without a current object.
    if (m_view.m_nSelCount != 0) {
        ShowPageBar();
        return;
    }
    ShowToolDefaultOnBar();
}

// The same decisions as UpdatePropertyBar: the bar has one way to show the
// view's state.
void CViewStatus::RefreshPropertyBar() { UpdatePropertyBar(); }

int CViewStatus::ShowToolDefaultOnBar() {
    if (m_view.m_nToolState != 0 || m_view.Tools().IsTextEditingWithText(m_view)) return 0;
    CMainFrame* frame = GetMainFrame();
    if (!frame) return 1;
    if (m_view.m_nTool >= kToolFirstNavigation && m_view.m_nTool <= kToolLastNavigation) return 1;
    if (m_view.m_nTool == kToolZoom) {
        frame->PreparePropertyBarGroup(CPropertyBar::kGroupZoom, -1, 1);
        if (CPropertyBar* bar = frame->GetPropertyBar()) bar->ShowZoomPanel(&m_view);
        return 1;
    }
    const int kind = ToolDefaultKind(m_view.m_nTool);
    // The special-shape tools' defaults are kept by mode, not by type code:
    // tool 54 draws vector figures, tool 55 stitch objects.
    CObjectParamSet& params = GetObjectParamsIf(&m_view);
    const int specialMode = m_view.m_nTool == kToolSpecialArc ? CSpecialShape::kVectorMode : CSpecialShape::kStitchMode;
    CObject* def = kind == kTypeSpecialShape ? params.GetSpecialShapeDefault(specialMode)
                   : kind >= 0               ? params.GetDefaultObject(kind)
                                             : nullptr;
    // A kind whose default the parameter set does not hold shows the page
    // bar rather than an empty panel.
    if (!def) {
        ShowPageBar();
        return 1;
    }
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, def, 1);
    if (CPropertyBar* bar = frame->GetPropertyBar()) bar->ShowKindPanel(kind, &m_view, def, frame, 0);
    return 1;
}
