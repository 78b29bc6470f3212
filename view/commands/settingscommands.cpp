// The view's settings commands: display colours, the machine and output
// parameters of the design, the options sheet and the language. They live
// on the view because afterwards the view repaints, the machine bar follows
// the design and the options reach the selected objects.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/commandid.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/options/optionsheet.h"
#include "ui/output/outputdlgs.h"
#include "ui/dialogs/settingsdlgs.h"
#include "view/commands/settingscommands.h"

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

}  // namespace

BEGIN_MESSAGE_MAP(CViewSettingsCommands, CCmdTarget)
    ON_COMMAND(CommandId::SetDisplayColours, &CViewSettingsCommands::OnDisplayColors)
    ON_UPDATE_COMMAND_UI(CommandId::SetDisplayColours, &CViewSettingsCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::SetMachine, &CViewSettingsCommands::OnSetMachine)
    ON_UPDATE_COMMAND_UI(CommandId::SetMachine, &CViewSettingsCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::SetOutputParameters, &CViewSettingsCommands::OnOutputParams)
    ON_UPDATE_COMMAND_UI(CommandId::SetOutputParameters, &CViewSettingsCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::SetOptions, &CViewSettingsCommands::OnOptions)
    ON_UPDATE_COMMAND_UI(CommandId::SetOptions, &CViewSettingsCommands::OnUpdateOptions)
    ON_COMMAND_RANGE(CommandId::LanguageEnglish, CommandId::LanguageSimplifiedChinese, &CViewSettingsCommands::OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::LanguageEnglish, CommandId::LanguageSimplifiedChinese, &CViewSettingsCommands::OnUpdateLanguage)
    ON_COMMAND_RANGE(CommandId::LanguageTraditionalChinese, CommandId::LanguageTraditionalChinese, &CViewSettingsCommands::OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::LanguageTraditionalChinese, CommandId::LanguageTraditionalChinese, &CViewSettingsCommands::OnUpdateLanguage)
    ON_COMMAND_RANGE(CommandId::LanguageSpanish, CommandId::LanguageSpanish, &CViewSettingsCommands::OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::LanguageSpanish, CommandId::LanguageSpanish, &CViewSettingsCommands::OnUpdateLanguage)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- display colours

void CViewSettingsCommands::OnDisplayColors() {
    CDisplayColorDlg dlg(&m_view);
    if (dlg.DoModal() != IDOK) return;
    if (const CDrawingDoc* doc = m_view.GetDrawingDoc())
        RecreateDisplayPens(static_cast<COLORREF>(doc->m_header.m_window.color));
    if (m_view.GetSafeHwnd()) m_view.Invalidate();
}

// ---------------------------------------------------------------- machine and output parameters

void CViewSettingsCommands::ApplyMachineChange() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    if (CMainFrame* frame = GetMainFrame())
        if (CNcMachineBar* bar = frame->GetMachineBar()) bar->LoadFromDoc(doc);
    // The page becomes the machine's square also when nothing changed.
    CNcMachineBar::ResetMachinePage(doc);
    if (m_view.GetSafeHwnd()) m_view.Invalidate();
}

void CViewSettingsCommands::OnSetMachine() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const std::vector<BYTE> before = doc->StoredSettingsBytes();
    CSetMachineDlg dlg(&m_view);
    dlg.m_params = doc->m_output;
    if (dlg.DoModal() != IDOK) return;
    doc->m_output = dlg.m_params;
    ApplyMachineChange();
    doc->MarkModifiedIfSettingsChanged(before);
}

void CViewSettingsCommands::OnOutputParams() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // The dialog writes into the design's record itself.
    const std::vector<BYTE> before = doc->StoredSettingsBytes();
    if (::RunOutputParamsDialog(doc, &m_view) != IDOK) return;
    ApplyMachineChange();
    doc->MarkModifiedIfSettingsChanged(before);
}

// ---------------------------------------------------------------- options

void CViewSettingsCommands::OnOptions() { ShowOptionSheet(COptionSheet::kAllPages); }

void CViewSettingsCommands::OnUpdateOptions(CCmdUI* pCmdUI) { pCmdUI->Enable(!g_bAutoSaving); }

void CViewSettingsCommands::ShowOptionSheet(int selector) {
    const int monitorType = m_nMonitorType;
    const GraphSettings graph = g_graphSettings;
    {
        COptionSheet sheet(LoadResString(kIdOptionsCaption, 0), &m_view, 0, selector);
        if (sheet.DoModal() != IDOK) return;
    }
    ComputeScreenScale(GetSystemMetrics(SM_CXSCREEN));
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (m_nMonitorType != monitorType) {
        // The true-size simulated picture hangs on the screen scale.
        if (!m_view.m_bPrinting && m_view.m_display.shadedPicture && doc) {
            CWaitCursor wait;
            m_view.Renderer().ReleaseSimulatedSample();
            m_view.Renderer().CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
            m_view.Renderer().RefreshSimulatedSample(0);
            m_view.Status().UpdatePropertyBar();
        }
        if (CFrameWnd* frame = m_view.GetSafeHwnd() ? m_view.GetParentFrame() : nullptr)
            frame->OnUpdateFrameTitle(TRUE);
    }
    if (!m_bAutoSave || g_nAutoSaveMinutes >= m_nAutoSaveInterval) g_nAutoSaveMinutes = 0;
    g_bAutoSaving = 0;
    if (CurveKindsChanged(graph, g_graphSettings)) SelectEnabledMode(m_view.ToolChoice().m_nCurveNodeKind);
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
    m_view.CommandGroups().StitchNav().GenerateStitches();
    m_view.Status().UpdatePropertyBar();
    if (m_view.GetSafeHwnd()) m_view.Invalidate();
}

// ---------------------------------------------------------------- language

void CViewSettingsCommands::OnLanguage(UINT id) {
    const int code = LanguageOf(id);
    CStitchoraApp* app = GetStitchoraApp();
    if (code < 0 || !app) return;
    app->SetLanguage(code, FALSE);
}

void CViewSettingsCommands::OnUpdateLanguage(CCmdUI* pCmdUI) {
    const CStitchoraApp* app = GetStitchoraApp();
    const int code = LanguageOf(pCmdUI->m_nID);
    // Only the languages the program can switch to are offered.
    pCmdUI->Enable(app && code >= 0 && app->LoadCatalogue(code));
    pCmdUI->SetCheck(app && code == app->GetCurrentLanguage() ? 1 : 0);
}
