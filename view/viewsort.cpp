// The two reordering commands of the view: the colour-sort dialog on the
// design's runs of one thread colour, or on its objects one by one. A
// design with nothing to reorder gets a warning instead of an empty dialog.
#include "document/colorblocks.h"
#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/win/winapp.h"
#include "platform/win/winmsg.h"
#include "ui/colorsortdlg.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdNoColouredObjects = 4353;
constexpr UINT kIdNoObjects = 4354;

bool AnyColoured(const ColorBlockList& blocks) {
    for (POSITION p = blocks.GetHeadPosition(); p;)
        if (static_cast<const ColorBlock*>(blocks.GetNext(p))->colourIndex >= 0) return true;
    return false;
}

// The dialog reorders the design itself when the user confirms.
void RunSortDialog(CDrawingView* view, const ColorBlockList& blocks, int mode) {
    CProfileAccess profile;
    CColorSortDlg dlg(profile, view);
    dlg.m_nMode = mode;
    dlg.SetBlocks(blocks);
    dlg.DoModal();
}

}  // namespace

void CDrawingView::OnSortByColour() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || !CanInterruptTool(1)) return;
    ColorBlockList blocks;
    doc->BuildColorBlocks(blocks);
    if (!AnyColoured(blocks)) {
        AfxMessageBox(LoadResString(kIdNoColouredObjects, 0), MB_ICONWARNING);
        return;
    }
    RunSortDialog(this, blocks, CColorSortDlg::kColourBlocks);
}

void CDrawingView::OnSortObjects() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || !CanInterruptTool(1)) return;
    ColorBlockList blocks;
    doc->BuildSingleObjectBlocks(blocks);
    if (blocks.IsEmpty()) {
        AfxMessageBox(LoadResString(kIdNoObjects, 0), MB_ICONWARNING);
        return;
    }
    RunSortDialog(this, blocks, CColorSortDlg::kSingleObjects);
}
