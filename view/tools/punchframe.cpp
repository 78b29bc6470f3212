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
#include "stitch/stitchcontainer.h"
#include "machine/outputparams.h"
#include "foundation/settings.h"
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

namespace {

// The sequin devices in the order they are asked: mask bit, sequin-on code
// and the command that switches the device.
struct SequinDevice {
    int bit;
    int code;
    UINT command;
};
constexpr SequinDevice kSequinDevices[] = {{0x1, 15, 32979},  {0x2, 51, 33077},  {0x4, 54, 33118}, {0x8, 55, 33119},
                                           {0x10, 56, 33120}, {0x20, 57, 33121}, {0x100, 83, 33131}};

// The first device switched on whose code the design's machine format
// takes, while sequins may be switched; null otherwise.
const SequinDevice* SequinDeviceToApply(int mask, const CDrawingDoc* doc) {
    if (!mask || !g_autoSequinParams.bStatusPermitted || !doc) return nullptr;
    for (const SequinDevice& d : kSequinDevices) {
        if (!(mask & d.bit)) continue;
        const int format = doc->m_output.machine.nDataFormat;
        return IsCodeSupportedByFormat(format, static_cast<BYTE>(d.code), 0) ? &d : nullptr;
    }
    return nullptr;
}

bool HasNeedlePoints(const CStitchRun* run) { return run && run->m_stitch.GetPointCount() > 0; }

// A tie-in or tie-off that needs the neighbouring objects: made only once the
// object stands in the design.
bool NeedsNeighbours(const CStitchRun* run) { return run && (run->m_link.LockMode == 2 || run->m_link.FixMode == 2); }

}  // namespace

void CDrawingView::FinishStitchInput(CObject*& slot, int keep) {
    CObject* obj = keep ? slot : nullptr;
    int type = 0;
    const SequinDevice* sequin = nullptr;
    int sequinApplied = 0;
    if (obj) {
        type = GetObjectType(obj);
        slot = nullptr;
        int index = 0;
        COLORREF colour = 0;
        if (GetCurrentColorIndex(index) && GetCurrentThreadColor(colour)) SetObjectColor(obj, colour, index);
        SetObjectEditing(obj, 0, nullptr);
        auto* run = dynamic_cast<CStitchRun*>(obj);
        if (run && m_bGlobalLinkPara) run->m_link = g_linkLineParams;
        CDrawingDoc* doc = GetDrawingDoc();
        sequin = SequinDeviceToApply(m_nSequinDeviceMask, doc);
        if (!doc) {
            delete obj;
            obj = nullptr;
        } else {
            UndoContext outer;
            doc->GetUndoContext(outer);
            doc->SetUndoContext(1, kCreateStep, 0);
            doc->SetUndoName(LoadResString(kIdCreateName, 0));
            const bool later = NeedsNeighbours(run);
            if (!later) {
                GenerateObjectStitches(obj, nullptr);
                if (sequin && HasNeedlePoints(run)) {
                    if (!run->GetAutoSequinParams()) run->SetAutoSequinParams(&g_autoSequinParams);
                    sequinApplied = run->m_stitch.ApplySequinCode(sequin->code, run->GetAutoSequinParams());
                }
            }
            ObjectPos pos;
            if (!doc->InsertObject(obj, pos, 0, 1)) {
                delete obj;
                obj = nullptr;
            }
            doc->SetUndoContext(0, 0, 0);
            doc->RestoreUndoContext(outer);
            if (obj && later) {
                // The tie stitches come from the neighbours: made in place.
                RegenerateStitchObject(obj, pos.layer, pos.object, nullptr);
                if (sequin && HasNeedlePoints(run))
                    sequinApplied = run->m_stitch.ApplySequinCode(sequin->code, &g_autoSequinParams);
            }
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
    if (!obj) return;
    if (sequinApplied && g_autoSequinParams.iMode == 0) {
        // "手工": the device switches off again after one object.
        SendMessage(WM_COMMAND, sequin->command);
        return;
    }
    if (type == kRunType || !g_embroiderySysParams.bRunAfterInputOther) return;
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
