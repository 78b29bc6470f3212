// What the punching tools' classes share.
#include "view/tools/punching/punchtool.h"

#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchrun.h"
#include "view/drawcontext.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/punching/punchinput.h"

namespace {

constexpr UINT kIdFinishLinePrompt = 61990;  // "回车或右键结束此线"
constexpr UINT kIdFinishStepPrompt = 61991;  // "回车或右键结束此步"

}  // namespace

CObject* CPunchTool::Object() { return m_ctx.Punch().Slot(m_type); }

CStitchRun* CPunchTool::Run() { return dynamic_cast<CStitchRun*>(Object()); }

void CPunchTool::RemoveLastGuide(CStitchRun* run) {
    m_ctx.DrawInverted([run](DrawContext* dc) { run->RemoveLastGuide(dc); });
}

void CPunchTool::End() { m_ctx.EndPunchObject(m_type); }

void CPunchTool::PaintOverlay(CDC* dc) {
    if (!dc) return;
    if (CObject* obj = Object())
        m_ctx.DrawOverlay(
            [obj](DrawContext* ctx) {
                if (ctx->bToolOverlayHidden) return;
                ctx->bXorDrawing = 1;
                DrawObjectGuides(obj, ctx);
            },
            dc);
    // The guide under input: the tool's own line or point, or an outline
    // of the node input.
    CLinePointTool::PaintOverlay(dc);
    m_ctx.NodeInput().PaintOverlay(dc);
}

bool CPunchTool::PointStepDone(int result, bool enter, bool esc, bool backspace) {
    CStitchRun* run = Run();
    if (!run) return false;
    if (result == kResultDone) {
        if (run->CountGuidesOfRole(kRoleExitPoint) == 1) {
            End();
            return true;
        }
        NextStep();
        return false;
    }
    if (result == kResultEnded) {
        if (run->CountGuidesOfRole(kRoleOutline)) return false;
        End();
        return true;
    }
    if (result != kResultNone) return false;
    if (enter) {
        if (!OutlineReady(run)) {
            End();
            return true;
        }
        const int role = m_ctx.GuideRole();
        if (CPOINT* made = run->CreateEntryExitPoints(role, 1, nullptr, 1))
            m_ctx.DrawInverted([made](DrawContext* dc) { made->DrawAllNodeMarks(dc); });
        if (role == kRoleEntryPoint) {
            NextStep();
            return false;
        }
        End();
        return true;
    }
    if (esc || backspace) return GuideStepDone(kResultNone, false, esc, backspace);
    return false;
}

void CPunchTool::AppendFinishPrompt(POINT design) {
    if (!Object() && !m_ctx.GuideInputOpen()) return;
    m_ctx.AppendPromptAt(LoadResString(m_ctx.GuideInputOpen() ? kIdFinishLinePrompt : kIdFinishStepPrompt, 0), design);
}
