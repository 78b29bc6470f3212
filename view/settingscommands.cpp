// The view's settings commands: display colours, the machine and output
// parameters of the design, the options sheet and the language. They live
// on the view because afterwards the view repaints, the machine bar follows
// the design and the options reach the selected objects.
#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "objects/objectdispatch.h"
#include "objects/stitchfill.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "ui/ncmachinebar.h"
#include "ui/optionsheet.h"
#include "ui/outputdlgs.h"
#include "ui/settingsdlgs.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdOptionsCaption = 4049;  // "选项"
// Stitch types whose objects keep a pull compensation of their own.
constexpr int kFirstCompensatedType = 202;
constexpr int kLastCompensatedType = 209;

// The language items and the language code each stands for.
struct LanguageCommand {
    UINT id;
    int code;
};
constexpr LanguageCommand kLanguageCommands[] = {
    {5109, kLangEnglish},
    {5110, kLangSimplifiedChinese},
    {5112, kLangTraditionalChinese},
    {33138, kLangSpanish},
};

int LanguageOf(UINT id) {
    for (const LanguageCommand& c : kLanguageCommands)
        if (c.id == id) return c.code;
    return -1;
}

// The curve kinds the options may switch off.
bool CurveKindsChanged(const GraphSettings& a, const GraphSettings& b) {
    return a.bLine != b.bLine || a.bSpline != b.bSpline || a.bArc != b.bArc || a.bQBezier != b.bQBezier ||
           a.bTBezier != b.bTBezier;
}

// The output-parameter dialog of a machine kind on the record; -1 for a
// kind without one.
INT_PTR RunOutputParamsDialog(CWnd* parent, int kind, OutputParams* params) {
    switch (kind) {
    case kMachineEmbroidery: return COutputEmbroideryDlg(parent, params).DoModal();
    case kMachineSchiffli: return COutputSchiffliDlg(parent, params).DoModal();
    case kMachineQuilting: return COutputQuiltingDlg(parent, params).DoModal();
    default: return -1;
    }
}

}  // namespace

// ---------------------------------------------------------------- display colours

void CDrawingView::OnDisplayColors() {
    CDisplayColorDlg dlg(this);
    if (dlg.DoModal() != IDOK) return;
    if (const CDrawingDoc* doc = GetDrawingDoc()) RecreateDisplayPens(static_cast<COLORREF>(doc->m_header.m_window.color));
    if (GetSafeHwnd()) Invalidate();
}

// ---------------------------------------------------------------- machine and output parameters

void CDrawingView::ApplyMachineChange() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    if (CMainFrame* frame = GetMainFrame())
        if (CNcMachineBar* bar = frame->GetMachineBar()) bar->LoadFromDoc(doc);
    // The page becomes the machine's square also when nothing changed.
    CNcMachineBar::ResetMachinePage(doc);
    if (GetSafeHwnd()) Invalidate();
}

void CDrawingView::OnSetMachine() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    CSetMachineDlg dlg(this);
    dlg.m_params = doc->m_output;
    if (dlg.DoModal() != IDOK) return;
    doc->m_output = dlg.m_params;
    ApplyMachineChange();
}

void CDrawingView::OnOutputParams() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    if (RunOutputParamsDialog(this, doc->m_output.machine.nType, &doc->m_output) != IDOK) return;
    ApplyMachineChange();
}

// ---------------------------------------------------------------- options

void CDrawingView::OnOptions() { ShowOptionSheet(COptionSheet::kAllPages); }

void CDrawingView::OnUpdateOptions(CCmdUI* pCmdUI) { pCmdUI->Enable(!g_bAutoSaving); }

void CDrawingView::ShowOptionSheet(int selector) {
    const int monitorType = m_nMonitorType;
    const GraphSettings graph = g_graphSettings;
    {
        COptionSheet sheet(LoadResString(kIdOptionsCaption, 0), this, 0, selector);
        if (sheet.DoModal() != IDOK) return;
    }
    ComputeScreenScale(GetSystemMetrics(SM_CXSCREEN));
    CDrawingDoc* doc = GetDrawingDoc();
    if (m_nMonitorType != monitorType) {
        // The true-size simulated picture hangs on the screen scale.
        if (!m_bPrinting && m_display.shadedPicture && doc) {
            CWaitCursor wait;
            ReleaseSimulatedSample();
            CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
            RefreshSimulatedSample(0);
            UpdatePropertyBar();
        }
        if (CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame() : nullptr) frame->OnUpdateFrameTitle(TRUE);
    }
    if (!m_bAutoSave || g_nAutoSaveMinutes >= m_nAutoSaveInterval) g_nAutoSaveMinutes = 0;
    g_bAutoSaving = 0;
    if (CurveKindsChanged(graph, g_graphSettings)) SelectEnabledMode(m_nCurveNodeKind);
    if (!doc) return;
    const CompensationParams& compensation = g_embroiderySysParams.compensation;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    for (int i = 0; i < positions.GetSize(); ++i) {
        CObject* obj = doc->GetObjectAtPos(positions[i]);
        const ObjectType type = ObjectTypeOf(obj);
        if (type < ObjectType::Satin || type > ObjectType::Ceed) continue;
        if (auto* fill = dynamic_cast<CStitchFill*>(obj)) fill->SetPullCompensation(compensation.bOn, compensation.dLen);
    }
    GenerateStitches();
    UpdatePropertyBar();
    if (GetSafeHwnd()) Invalidate();
}

// ---------------------------------------------------------------- language

void CDrawingView::OnLanguage(UINT id) {
    const int code = LanguageOf(id);
    CStitchoraApp* app = GetStitchoraApp();
    if (code < 0 || !app) return;
    app->SetLanguage(code, FALSE);
}

void CDrawingView::OnUpdateLanguage(CCmdUI* pCmdUI) {
    const CStitchoraApp* app = GetStitchoraApp();
    const int code = LanguageOf(pCmdUI->m_nID);
    // Only the languages the program can switch to are offered.
    pCmdUI->Enable(app && code >= 0 && app->LoadCatalogue(code));
    pCmdUI->SetCheck(app && code == app->GetCurrentLanguage() ? 1 : 0);
}
