// The two reordering commands of the view: the colour-sort dialog on the
// design's runs of one thread colour, or on its objects one by one. A
// design with nothing to reorder gets a warning instead of an empty dialog;
// the selection, or the current object, is taken up again afterwards.
#include "document/colorblocks.h"
#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "platform/win/winmsg.h"
#include "ui/threads/colorsortdlg.h"
#include "view/drawingview.h"
#include "view/viewediting.h"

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

void CViewEditing::OnSortByColour() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !m_view.ToolFrame().CanInterruptTool(1)) return;
    ColorBlockList blocks;
    doc->BuildColorBlocks(blocks);
    if (!AnyColoured(blocks)) {
        AfxMessageBox(LoadResString(kIdNoColouredObjects, 0), MB_ICONWARNING);
        return;
    }
    // The order changes under every object: nothing stays picked or under
    // node editing while it does.
    m_view.Selection().SelectPickTool();
    RunSortDialog(&m_view, blocks, CColorSortDlg::kColourBlocks);
}

void CViewEditing::OnSortObjects() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !m_view.ToolFrame().CanInterruptTool(1)) return;
    ColorBlockList blocks;
    doc->BuildSingleObjectBlocks(blocks);
    if (blocks.IsEmpty()) {
        AfxMessageBox(LoadResString(kIdNoObjects, 0), MB_ICONWARNING);
        return;
    }
    // The dialog runs under the pick tool, but the selection (or the current
    // object) stays marked in the design while it does.
    const int selCount = m_view.m_nSelCount;
    const bool hadCurrent = m_view.HasCurrentObject();
    CObArray kept;
    doc->GetSelectedObjects(kept);
    m_view.Selection().SelectPickTool();
    for (INT_PTR i = 0; i < kept.GetSize(); ++i)
        SetObjectSelectEdit(kept[i], selCount > 0, 1, hadCurrent, 1, nullptr);

    RunSortDialog(&m_view, blocks, CColorSortDlg::kSingleObjects);

    // Only objects still in the design are taken up again.
    CObArray objects;
    for (INT_PTR i = 0; i < kept.GetSize(); ++i)
        if (doc->FindObjectPos(kept[i]).object) objects.Add(kept[i]);
    if (objects.IsEmpty()) return;
    PickRequest filter;
    StitchPickSettings stitchFilter;
    PrepareDisplayFilterRequest(filter, stitchFilter);
    if (selCount > 0) {
        for (INT_PTR i = 0; i < objects.GetSize(); ++i) SetObjectSelected(objects[i], 1, nullptr, nullptr, &filter);
        m_view.Selection().UpdateSelectionState(0);
        if (m_view.m_nSelCount > 0) {
            m_view.Selection().DrawSelectionFrame();
            if (m_view.GetSafeHwnd()) m_view.Invalidate();
            m_view.Status().UpdateObjectInfoPane();
            m_view.Status().UpdatePropertyBar();
        }
    } else if (hadCurrent) {
        if (m_view.GetSafeHwnd()) m_view.SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolNodeEdit));
        CObject* object = objects[0];
        if (SetObjectEditing(object, 1, &filter)) m_view.Selection().SetCurrentObject(object, -1);
    }
}
