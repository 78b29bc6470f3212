#include "view/stitchcursor.h"

#include "foundation/restext.h"
#include "shell/mainframe.h"

namespace {

// Stitch-information switches of the main frame.
constexpr int kSwitchLabel = 1;
constexpr int kSwitchCount = 2;
constexpr UINT kIdsStitchLabel = 3647;  // "针迹"

}  // namespace

void CStitchCursor::GetStatusText(CString& out) const {
    const CMainFrame* frame = GetMainFrame();
    const int switches = frame ? frame->m_nStitchIndicatorID : CMainFrame::kDefaultStitchIndicator;
    out.Empty();
    if (switches & kSwitchCount) out.Format("%d/%d", m_state.current, m_state.total);
    // The items after the count describe the point at the current path,
    // which the cursor cannot resolve until it walks the stitches.
    if (switches & kSwitchLabel) out = LoadResString(kIdsStitchLabel, 0) + ": " + out;
}
