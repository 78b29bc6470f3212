// What every stitch-punching tool shares: the object under input of each
// stitch type, the cursor of the step, the middle button and the insertion
// of the finished object as one undo step.
#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "objects/altercurve.h"
#include "objects/edcurve.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/tools/inputmethods.h"

namespace {

constexpr int kFirstType = 200;
constexpr int kLastType = 223;
constexpr int kCreateStep = 1000;
constexpr UINT kIdCreateName = 3938;  // "创建"
constexpr UINT kIdRunStitchTool = 600;
constexpr int kRunType = 201;

}  // namespace

CDrawingView::PunchState::~PunchState() {
    delete offsetCurve;
    delete alterCurve;
    for (CObject*& o : objects) {
        delete o;
        o = nullptr;
    }
}

CObject*& CDrawingView::PunchSlot(int type) {
    static CObject* none = nullptr;
    none = nullptr;
    if (type < kFirstType || type > kLastType) return none;
    return m_punch.objects[type - kFirstType];
}

void CDrawingView::UpdateToolCursor(int columnCursor, int hitKind, int mode) {
    UINT id = 0;
    switch (m_nToolState) {
    case 6: id = hitKind == 0 ? 152 : hitKind == 1 ? 162 : hitKind == 2 ? 176 : 0; break;
    case 16: id = 164; break;
    case 17:
    case 21:
    case 42: SetCurveNodeKindCursor(); return;
    case 36: id = 177; break;
    case 37: id = m_nGuideRole == 13 ? 185 : m_nGuideRole == 14 ? 186 : 0; break;
    default:
        if (columnCursor == 0) id = 180;
        else if (mode == 3) id = 245;
        else if (m_nTwoLineInput >= 0 && m_nTwoLineInput <= 2) id = 230 + static_cast<UINT>(m_nTwoLineInput);
        break;
    }
    if (!id) return;
    if (HCURSOR c = LoadCursorResource(id)) ::SetCursor(c);
}

int CDrawingView::IsGuideInputActive() const {
    switch (m_nToolState) {
    case 16: return m_nodeInput.polyline ? 1 : 0;
    case 17: return m_punch.offsetCurve ? 1 : 0;
    case 21: return m_nodeInput.curve ? 1 : 0;
    case 42: return m_punch.alterCurve ? 1 : 0;
    case 36: return m_linePoint.line ? 1 : 0;
    case 37: return m_linePoint.point ? 1 : 0;
    default: return 0;
    }
}

int CDrawingView::EndStitchTypeInput(int type) {
    CObject*& slot = PunchSlot(type);
    if (GetSafeHwnd() && GetCapture() == this) ReleaseCapture();
    if (!slot) return 0;
    SetToolOverlayHidden(1);
    auto* run = dynamic_cast<CStitchRun*>(slot);
    if (run && run->CountGuidesOfRole(1) > 0) {
        FinishStitchInput(slot, 1);
    } else {
        delete slot;
        slot = nullptr;
        FinishStitchInput(slot, 0);
    }
    return 1;
}

void CDrawingView::FinishStitchInput(CObject*& slot, int keep) {
    CObject* obj = keep ? slot : nullptr;
    int type = 0;
    if (obj) {
        type = GetObjectType(obj);
        slot = nullptr;
        int index = 0;
        COLORREF colour = 0;
        if (GetCurrentColorIndex(index) && GetCurrentThreadColor(colour)) SetObjectColor(obj, colour, index);
        SetObjectEditing(obj, 0, nullptr);
        CDrawingDoc* doc = GetDrawingDoc();
        if (!doc) {
            delete obj;
            obj = nullptr;
        } else {
            UndoContext outer;
            doc->GetUndoContext(outer);
            doc->SetUndoContext(1, kCreateStep, 0);
            doc->SetUndoName(LoadResString(kIdCreateName, 0));
            GenerateObjectStitches(obj, nullptr);
            ObjectPos pos;
            if (!doc->InsertObject(obj, pos, 0, 1)) {
                delete obj;
                obj = nullptr;
            }
            doc->SetUndoContext(0, 0, 0);
            doc->RestoreUndoContext(outer);
            if (obj && GetSafeHwnd()) Invalidate(FALSE);
            UpdateStitchInfoPane();
        }
    }
    // The tool stays; its next press starts a new object.
    m_nToolState = 0;
    slot = nullptr;
    m_nGuideRole = 0;
    delete m_pPendingPattern;
    m_pPendingPattern = nullptr;
    m_punch.nodeEditObject = nullptr;
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    UpdateToolCursor(0, 0, 2);
    if (!obj || type == kRunType || !g_embroiderySysParams.bRunAfterInputOther) return;
    m_punch.savedNodeKind = m_nCurveNodeKind;
    SendMessage(WM_COMMAND, kIdRunStitchTool);
    if (g_embroiderySysParams.bRunLineAfterInputOther) {
        const GraphSettings& g = g_graphSettings;
        const int enabled[5] = {g.bLine, g.bSpline, g.bArc, g.bQBezier, g.bTBezier};
        for (int k = 0; k < 5; ++k)
            if (enabled[k]) {
                m_nCurveNodeKind = static_cast<BYTE>(k);
                break;
            }
    }
}

int CDrawingView::MiddleButtonToKey(int message) {
    const int method = g_nPunchInputMethod;
    if (method == 0 || message == 521) return 0;
    const WPARAM key = method == 3 ? VK_BACK : VK_RETURN;
    if (message == 519) SendMessage(WM_KEYDOWN, key, 0);
    else if (message == 520) SendMessage(WM_KEYUP, key, 0);
    else return 0;
    return 1;
}
