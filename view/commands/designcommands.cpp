// The design commands: bending the design's stitches into the fan of a cap
// trapezium, setting the design's start point, and the block head state the
// edit menu asks for.
#include <cstdlib>
#include <iterator>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/trapezium.h"
#include "machine/outputparams.h"
#include "platform/win/winapp.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "ui/dialogs/designinfodlg.h"
#include "view/commands/designcommands.h"

namespace {

constexpr UINT kIdNoTrapezium = 57346;
constexpr int kHandleReach = 5;  // window pixels

// Bends every needle point inside the fan; the count bent.
int BendIntoFan(CStitch& stitch, const FanGeometry& fan) {
    int bent = 0;
    const CObList& blocks = stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b; blocks.GetNext(b)) {
        auto& points = CStitch::BlockAt(blocks, b)->Points();
        for (POSITION n = points.GetHeadPosition(); n;) {
            NeedlePoint& p = points.GetNext(n);
            POINT out;
            if (!CTrapezia::MapPointIntoFan({p.x, p.y}, &out, fan)) continue;
            p.x = out.x;
            p.y = out.y;
            ++bent;
        }
    }
    return bent;
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewDesignCommands, CCmdTarget)
    // Cap conversion is offered only by other windows; the handler stays.
    ON_COMMAND(CommandId::ConvertToCapEmbroidery, &CViewDesignCommands::OnConvertToCapEmbroidery)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToCapEmbroidery, &CViewDesignCommands::OnUpdateAlwaysDisabled)
    ON_COMMAND(CommandId::FileDesignInfo, &CViewDesignCommands::OnDesignInfo)
    ON_UPDATE_COMMAND_UI(CommandId::FileDesignInfo, &CViewDesignCommands::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

void CViewDesignCommands::OnConvertToCapEmbroidery() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    auto* fan = doc ? DYNAMIC_DOWNCAST(CTrapezia, doc->GetCurrentObject()) : nullptr;
    if (!fan) {
        AfxMessageBox(LoadResString(kIdNoTrapezium, 0), MB_ICONWARNING);
        return;
    }
    fan->FillFanGeometry();
    const FanGeometry geometry = fan->m_fan;
    int bent = 0;
    for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc->m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;) {
            CStitch* stitch = GetObjectStitch(objects.GetNext(p));
            // Bent stitches change the object's extent, and the design must
            // ask to be saved, or the conversion is lost at close.
            if (stitch && BendIntoFan(*stitch, geometry) > 0) {
                stitch->RecalcBounds();
                ++bent;
            }
        }
    }
    if (bent > 0) doc->RecalcExtent(nullptr, 1, 1);
    m_view.Invalidate(FALSE);
}

void CViewDesignCommands::SetDesignStartPoint(int x, int y) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    OutputMachinePart& output = doc->m_output.machine;
    output.bStartPoint = 1;
    output.ptStart = {x, y};
    output.nStartAlign = 0;
    const RECT frame = doc->m_rcStitch;
    const bool stitched = !::IsRectEmpty(&frame) && !::IsRectEmpty(&doc->m_header.m_rcExtent);
    if (g_embroiderySysParams.bWSES_ShowKeyPt && stitched) {
        const int midX = (frame.left + frame.right) / 2;
        const int midY = (frame.top + frame.bottom) / 2;
        // Codes 1-9 in the order of the output's start alignment.
        const POINT handles[] = {{frame.left, frame.top},    {midX, frame.top},       {frame.right, frame.top},
                                 {frame.left, midY},         {frame.right, midY},     {frame.left, frame.bottom},
                                 {midX, frame.bottom},       {frame.right, frame.bottom}, {midX, midY}};
        POINT at = {x, y};
        m_view.Viewport().DesignToDevice(at);
        for (int i = 0; i < static_cast<int>(std::size(handles)); ++i) {
            POINT h = handles[i];
            m_view.Viewport().DesignToDevice(h);
            if (std::abs(h.x - at.x) <= kHandleReach && std::abs(h.y - at.y) <= kHandleReach) {
                output.nStartAlign = i + 1;
                break;
            }
        }
    }
    m_view.Invalidate(FALSE);
}

BOOL CViewDesignCommands::GetBlockHeadState(int& hasOne) const {
    hasOne = 0;
    return FALSE;
}

void CViewDesignCommands::OnDesignInfo() {
    CDocInfoDlg dlg(&m_view, m_view.GetDrawingDoc());
    dlg.DoModal();
}
